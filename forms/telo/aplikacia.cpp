#include "aplikacia.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

void PripravObrazky() {
    static const bool pripravene = [] {
        Q_INIT_RESOURCE(obrazky);
        return true;
    }();
    Q_UNUSED(pripravene);
}

void PripravAplikaciu(QApplication& aplikacia) {
    PripravObrazky();
    // The title is the application's name rather than its display name: Qt appends a
    // display name to every window title, and the dialogs' captions must stand alone.
    QApplication::setApplicationName(QStringLiteral("Tobrel 3.0"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/obrazky/tobrel.svg")));

    auto* preklad = new QTranslator(&aplikacia);
    if (preklad->load(QLocale(QLocale::Slovak), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(preklad);

    // The windows' fixed positions were laid out for MS Sans Serif; hosts without it get
    // a font of the same metrics, then whatever sans serif the system has.
    const QString pismo = QStringLiteral("MS Sans Serif");
    QFont::insertSubstitutions(pismo,
                               {QStringLiteral("Liberation Sans"),
                                QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    QApplication::setFont(QFont(pismo, 8));
}
