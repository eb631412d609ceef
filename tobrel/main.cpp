#include "aplikacia.h"
#include "hostitel.h"
#include "program.h"
#include "sklad.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication aplikacia(argc, argv);
    PripravAplikaciu(aplikacia);

    Sklad sklad(".");
    QtHostitel hostitel;
    VsetkyOknaProgramu okna(sklad, hostitel);
    if (okna.KoniecProgramu())
        return 1;
    okna.Zobraz();
    return QApplication::exec();
}
