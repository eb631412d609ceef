/*
 * Fixes a dialog's frame and size, centres windows, recolours boxes and formats counts for the
 * dialogs. The helpers keep no state, but order matters: NastavPevneOkno freezes the size as it
 * stands, so the form must be built first, and it belongs before showing, as setWindowFlags hides
 * a visible window.
 */
#include "okna.h"

#include "texts.h"

#include <QDialog>
#include <QScreen>

void NastavPevneOkno(QDialog& dialog, TlacidlaOkna tlacidla) {
    Qt::WindowFlags priznaky = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (tlacidla == TlacidlaOkna::ZavrietAMinimalizovat)
        priznaky |= Qt::WindowMinimizeButtonHint;
    dialog.setWindowFlags(priznaky);
    dialog.setFixedSize(dialog.size());
}

void CentrujNaObrazovke(QWidget& okno) {
    // Before the first showing the window manager has not told the frame yet; the frame it
    // drew around the main window stands in for it.
    QRect ram = okno.frameGeometry();
    const QWidget* hlavne = okno.parentWidget() ? okno.parentWidget()->window() : nullptr;
    // Equal sizes mean that no frame is known yet. With a main window border of 2 and a title bar
    // of 30, a 400 by 300 dialog is centred as 404 by 332.
    if (ram.size() == okno.size() && hlavne) {
        const QRect vonku = hlavne->frameGeometry();
        const QRect dnu = hlavne->geometry();
        ram = okno.geometry().marginsAdded(
            QMargins(dnu.left() - vonku.left(), dnu.top() - vonku.top(),
                     vonku.right() - dnu.right(), vonku.bottom() - dnu.bottom()));
    }
    ram.moveCenter(okno.screen()->geometry().center());
    okno.move(ram.topLeft());
}

void NastavPozadieOkna(QWidget& pole) {
    QPalette paleta = pole.palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Window));
    pole.setPalette(paleta);
}

QString CisloSMedzerami(qint64 cislo, QChar medzera) {
    // The separator travels as a UTF-8 string, where a no-break space takes two bytes.
    return QString::fromStdString(CisloVSkupinach(cislo, QString(medzera).toStdString()));
}
