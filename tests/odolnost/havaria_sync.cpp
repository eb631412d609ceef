// Runs one sync of a store with an address book until it ends or is killed; the crash test
// of the sync kills it at random moments.
//
//   havaria_sync <store folder> <address book URL>    (the password in TOBREL_HESLO)
//
// It opens the store as Tobrel does on start, writes "r" to stdout, syncs answering yes to
// every question and keeping the values here, and exits 0 when the sync succeeded.
#include "sklad.h"
#include "synchronizacia.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    Sklad sklad(argv[1]);
    sklad.NacitajPocetKontaktov();
    sklad.NacitajZoznam();
    Rozhodovanie r;
    r.potvrdPrvu = [](const PlanPrvejSynchronizacie&) { return true; };
    r.potvrdOdstranenie = [](int, bool) { return true; };
    r.vyberHodnoty = [](const std::vector<RozdielnaHodnota>& rozdiely) {
        return std::vector<bool>(rozdiely.size(), true);
    };
    Synchronizacia sync(sklad, r);
    int vysledok = 1;
    QObject::connect(&sync, &Synchronizacia::Skoncila, &app,
                     [&](bool uspech, const QString& sprava, bool) {
                         if (!uspech)
                             std::fprintf(stderr, "%s\n", qPrintable(sprava));
                         vysledok = uspech ? 0 : 1;
                         app.quit();
                     });
    std::fputs("r", stdout);
    std::fflush(stdout);
    const QString url = QString::fromLocal8Bit(argv[2]);
    sync.Spusti({url, "jana", url, {}}, qEnvironmentVariable("TOBREL_HESLO"));
    if (sync.Bezi())
        app.exec();
    return vysledok;
}
