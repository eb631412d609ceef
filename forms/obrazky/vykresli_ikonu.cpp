// Draws an SVG picture as PNG files of the given square sizes, for the desktop's icon theme:
//   vykresli_ikonu PICTURE.svg FOLDER NAME SIZE...
// writes FOLDER/<SIZE>x<SIZE>/apps/NAME.png for each size.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Exit code 2 stands for wrong arguments, 1 for a picture that cannot be read or a file that
// cannot be written. Sizes are checked one at a time as they are drawn, so the PNG files written
// before a bad size stay on disk.
int main(int argc, char* argv[]) {
    QGuiApplication aplikacia(argc, argv);
    const QStringList argumenty = QGuiApplication::arguments();
    if (argumenty.size() < 5) {
        std::fprintf(stderr, "usage: vykresli_ikonu PICTURE.svg FOLDER NAME SIZE...\n");
        return 2;
    }
    QSvgRenderer obrazok(argumenty.at(1));
    if (!obrazok.isValid()) {
        std::fprintf(stderr, "vykresli_ikonu: cannot read %s\n", qPrintable(argumenty.at(1)));
        return 1;
    }
    for (qsizetype i = 4; i < argumenty.size(); ++i) {
        bool cislo = false;
        const int velkost = argumenty.at(i).toInt(&cislo);
        if (!cislo || velkost <= 0) {
            std::fprintf(stderr, "vykresli_ikonu: not a size: %s\n", qPrintable(argumenty.at(i)));
            return 2;
        }
        QImage ikona(velkost, velkost, QImage::Format_ARGB32_Premultiplied);
        // A new QImage starts with uninitialised pixels, so it is cleared before the picture is
        // drawn over it.
        ikona.fill(Qt::transparent);
        QPainter kreslic(&ikona);
        obrazok.render(&kreslic);
        // The painter has to let go of the image before it is saved.
        kreslic.end();
        // Size 48 under the folder "icons" gives "icons/48x48/apps".
        const QString priecinok = QStringLiteral("%1/%2x%2/apps").arg(argumenty.at(2)).arg(velkost);
        const QString subor = QStringLiteral("%1/%2.png").arg(priecinok, argumenty.at(3));
        if (!QDir().mkpath(priecinok) || !ikona.save(subor, "PNG")) {
            std::fprintf(stderr, "vykresli_ikonu: cannot write %s\n", qPrintable(subor));
            return 1;
        }
    }
    return 0;
}
