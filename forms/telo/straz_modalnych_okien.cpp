/*
 * Keeps a minimised modal window in step with its owner: the filter defers each window state
 * change to the event loop, where Zosulad minimises the owner too or has ObnovModalne bring the
 * windows back.
 */
#include "straz_modalnych_okien.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void ObnovModalne(QWidget& modalne) {
    // Clearing only the minimised bit leaves a maximised window maximised.
    for (QWidget* okno = modalne.parentWidget(); okno; okno = okno->parentWidget())
        if (okno->isWindow() && okno->isMinimized())
            okno->setWindowState(okno->windowState() & ~Qt::WindowMinimized);
    modalne.setWindowState(modalne.windowState() & ~Qt::WindowMinimized);
    modalne.raise();
    modalne.activateWindow();
}

namespace {} // namespace

bool StrazModalnychOkien::eventFilter(QObject* objekt, QEvent* udalost) {
    // Acted on once the change is complete, not from inside it.
    if (udalost->type() == QEvent::WindowStateChange && objekt->isWidgetType())
        QTimer::singleShot(0, this, [okno = QPointer(static_cast<QWidget*>(objekt))] {
            // Null when the window was destroyed before the timer fired.
            if (okno)
                Zosulad(*okno);
        });
    return false;
}

void StrazModalnychOkien::Zosulad(QWidget& zmenene) {
    QWidget* modalne = QApplication::activeModalWidget();
    if (!modalne || !modalne->isMinimized())
        return;
    QWidget* vlastnik = modalne->parentWidget() ? modalne->parentWidget()->window() : nullptr;
    const bool sTlacidlom = modalne->windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
    // The owner's own change then arrives with it minimised, so neither branch runs; restoring the
    // owner later takes the second and brings the modal window back.
    if (&zmenene == modalne && sTlacidlom && vlastnik)
        vlastnik->setWindowState(vlastnik->windowState() | Qt::WindowMinimized);
    else if (&zmenene == modalne || (&zmenene == vlastnik && !vlastnik->isMinimized()))
        ObnovModalne(*modalne);
}
