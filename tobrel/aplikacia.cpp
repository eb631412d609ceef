#include "aplikacia.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QTranslator>
#include <QWidget>

namespace {

// The host's style, except that the buttons of message boxes and Qt's own dialogs carry
// only their text: an information box shows no picture at all.
class StylProgramu : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint napoveda, const QStyleOption* moznost, const QWidget* ovladac,
                  QStyleHintReturn* vysledok) const override {
        if (napoveda == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(napoveda, moznost, ovladac, vysledok);
    }
};

// Shift+F10 opens the context menu of the control that has the focus, where the Menu key
// opens it: many keyboards have no Menu key, and screen reader users know Shift+F10.
class PonukaZKlavesnice : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override {
        QWidget* ovladac = QApplication::focusWidget();
        if (udalost->type() != QEvent::KeyPress || !ovladac || objekt != ovladac)
            return false;
        const auto* klaves = static_cast<QKeyEvent*>(udalost);
        if (klaves->key() != Qt::Key_F10 || klaves->modifiers() != Qt::ShiftModifier)
            return false;
        const QPoint miesto = ovladac->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent ponuka(QContextMenuEvent::Keyboard, miesto, ovladac->mapToGlobal(miesto),
                                 klaves->modifiers());
        QApplication::sendEvent(ovladac, &ponuka);
        return true;
    }
};

} // namespace

void PripravAplikaciu(QApplication& aplikacia) {
    QApplication::setStyle(new StylProgramu(QApplication::style()->name()));
    // The title is the application's name rather than its display name: Qt appends a
    // display name to every window title, and the dialogs' captions must stand alone.
    QApplication::setApplicationName(QStringLiteral("Tobrel 3.0"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/obrazky/tobrel.svg")));

    aplikacia.installEventFilter(new PonukaZKlavesnice(&aplikacia));

    // Qt's own dialogs in Slovak: Qt's catalogue, then the program's own for the texts Qt's
    // lacks; numbers and dates in them as Slovak writes them.
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    auto* preklad = new QTranslator(&aplikacia);
    if (preklad->load(QLocale(QLocale::Slovak), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(preklad);
    auto* doplnok = new QTranslator(&aplikacia);
    if (doplnok->load(QStringLiteral(":/preklady/tobrel_sk.qm")))
        QApplication::installTranslator(doplnok);

    // The windows' fixed positions were laid out for MS Sans Serif; hosts without it get
    // a font of the same metrics, then whatever sans serif the system has.
    const QString pismo = QStringLiteral("MS Sans Serif");
    QFont::insertSubstitutions(pismo,
                               {QStringLiteral("Liberation Sans"),
                                QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    QApplication::setFont(QFont(pismo, 8));
}
