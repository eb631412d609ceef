#include "aplikacia.h"
#include "hostitel.h"
#include "program.h"
#include "sklad.h"

#include <QApplication>
#include <QLockFile>

int main(int argc, char* argv[]) {
    QApplication aplikacia(argc, argv);
    PripravAplikaciu(aplikacia);
    QtHostitel hostitel;

    // Before any file of the folder is touched: a second program would clean up what the
    // first is writing and number its contacts after a count that is no longer true.
    QLockFile zamok(QString::fromLatin1(SuborZamku));
    if (!ZamkniPriecinok(zamok)) {
        hostitel.Informacia(nullptr, QString::fromUtf8(SpravaPriecinokZamknuty));
        return 1;
    }

    Sklad sklad(".");
    VsetkyOknaProgramu okna(sklad, hostitel);
    if (okna.KoniecProgramu())
        return 1;
    okna.Zobraz();
    return QApplication::exec();
}
