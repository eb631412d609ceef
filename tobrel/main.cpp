#include "aplikacia.h"
#include "hostitel.h"
#include "program.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char* argv[]) {
    QApplication aplikacia(argc, argv);
    PripravAplikaciu(aplikacia);
    QtHostitel hostitel;
    // Every argument Qt leaves is a file to import; a relative one is the caller's, from
    // the folder the program starts in.
    QStringList subory;
    for (const QString& argument : QApplication::arguments().mid(1))
        subory << QFileInfo(argument).absoluteFilePath();
    return SpustiProgram(hostitel, ".", subory);
}
