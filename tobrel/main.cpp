/*
 * Prepares the Qt application before making the host, then exits with SpustiProgram's result.
 */
#include "aplikacia.h"
#include "hostitel.h"
#include "program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication aplikacia(argc, argv);
    PripravAplikaciu(aplikacia);
    QtHostitel hostitel;
    return SpustiProgram(hostitel, ".");
}
