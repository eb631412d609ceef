// Measures the program's start: the time from the start of a process to the main window
// shown with its list built, and the memory it then holds.
//   - the start with an empty store beside a bare QMainWindow that loads the same fonts
//     and translations and shows a text in that font; goal: within 1.5 times;
//   - the start with 10,000 and 100,000 contacts beside the empty start plus a parallel
//     raw read of the same record files, each from the same round; goal: within 1.2
//     times; at 100,000 also cold, with the page cache emptied before each;
//   - the memory per contact: the peak resident size of the start with 100,000 contacts
//     less that of the empty start, over 100,000; goal: 400 B.
// Every start is a fresh child process of this executable; the kinds run interleaved and
// each figure is printed as the minimum and the median of its rounds, with the ratio and
// its verdict.
//
// The children run this same executable with "--dieta MODE RESULT" in the store's folder:
//   okno     what main.cpp runs, shown; a zero-time timer once it shows notes the time,
//            the rows and the peak resident size, and quits
//   prazdne  QApplication, the program's translations and font, and a bare QMainWindow
//            showing one text in that font, then the same timer
#include "aplikacia.h"
#include "hostitel.h"
#include "poradove_citanie.h"
#include "program.h"
#include "spolocne.h"
#include "surove_subory.h"
#include "vzorove_kontakty.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTableView>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int Kola = 7;
constexpr int KolaStudene = NajmenejKol;
constexpr int Najviac = 100000;
constexpr std::array<int, 2> Velkosti = {10000, Najviac};
constexpr double CielStartu = 1.20;
constexpr double CielPrazdneho = 1.50;
constexpr double CielPamate = 400.0;
// A child that hangs (a message box nobody answers) ends instead of stopping the run.
constexpr unsigned NajdlhsieDieta = 120;

// Nanoseconds of the monotonic clock, which parent and children share.
long long Teraz() {
    timespec cas{};
    clock_gettime(CLOCK_MONOTONIC, &cas);
    return static_cast<long long>(cas.tv_sec) * 1000000000LL + cas.tv_nsec;
}

void ZapisVysledok(const char* subor, const std::string& text) {
    std::ofstream vystup(subor, std::ios::trunc);
    vystup << text << '\n';
    if (!vystup.flush())
        Zlyhaj(std::string("cannot write ") + subor);
}

// Notes the time, the rows the list shows and the peak memory once the event loop runs
// with the window shown, and quits. `riadky` tells them, or nothing while the window is
// not shown yet; the check then waits for the next turn of the loop.
void UkonciPoZobrazeni(const char* subor, std::function<std::optional<int>()> riadky) {
    QTimer::singleShot(0, [subor, riadky] {
        const long long cas = Teraz();
        const std::optional<int> zobrazene = riadky();
        if (!zobrazene) {
            UkonciPoZobrazeni(subor, riadky);
            return;
        }
        ZapisVysledok(subor, std::to_string(cas) + " " + std::to_string(*zobrazene) + " " +
                                 std::to_string(NajviacPamate()));
        QApplication::quit();
    });
}

// The contacts the shown main window lists: its list's rows but the empty last one.
std::optional<int> RiadkyHlavnehoOkna() {
    for (QWidget* okno : QApplication::topLevelWidgets())
        if (okno->isVisible())
            if (const auto* zoznam = okno->findChild<QTableView*>(QStringLiteral("Zoznam")))
                return zoznam->model()->rowCount() - 1;
    return std::nullopt;
}

// What tobrel/main.cpp does, with no file to import, and the timer that ends it once the
// window shows.
int DietaOkno(int argc, char** argv, const char* subor) {
    QApplication aplikacia(argc, argv);
    PripravAplikaciu(aplikacia);
    QtHostitel hostitel;
    UkonciPoZobrazeni(subor, RiadkyHlavnehoOkna);
    return SpustiProgram(hostitel, ".");
}

// A bare window with what every window of the program needs: Qt's and the program's
// Slovak catalogues and the program's font, which the one text it shows loads.
int DietaPrazdne(int argc, char** argv, const char* subor) {
    QApplication aplikacia(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Slovak, QLocale::Slovakia));
    QTranslator qt;
    if (qt.load(QLocale(QLocale::Slovak), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt);
    QTranslator program;
    if (program.load(QStringLiteral(":/preklady/tobrel_sk.qm")))
        QApplication::installTranslator(&program);
    const QString pismo = QStringLiteral("MS Sans Serif");
    QFont::insertSubstitutions(pismo,
                               {QStringLiteral("Liberation Sans"),
                                QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    QApplication::setFont(QFont(pismo, 8));
    QMainWindow okno;
    okno.setCentralWidget(new QLabel(QStringLiteral("Tobrel 3.0")));
    okno.show();
    UkonciPoZobrazeni(subor, [&okno]() -> std::optional<int> {
        if (!okno.isVisible())
            return std::nullopt;
        return 0;
    });
    return QApplication::exec();
}

int Dieta(int argc, char** argv) {
    alarm(NajdlhsieDieta);
    const std::string druh = argv[2];
    const char* subor = argv[3];
    if (druh == "okno")
        return DietaOkno(argc, argv, subor);
    if (druh == "prazdne")
        return DietaPrazdne(argc, argv, subor);
    Zlyhaj("unknown child " + druh);
}

// A store as the program finds it on a second start: the count, the records and the
// window's place, so that no message box stops the start.
void VytvorSklad(const fs::path& koren, const std::vector<std::string>& zaznamy, int pocet) {
    vzorove::VytvorSklad(koren, zaznamy, pocet);
    fs::create_directories(koren / "Nastavenia");
    vzorove::ZapisSubor(koren / "Nastavenia" / "window.cfg", "100\r\n80\r\n628\r\n484\r\n");
}

struct Beh {
    fs::path program;
    fs::path pracovny;
};

struct Start {
    double ms;
    int riadky;
    long long pamat;
};

// Runs one child in `priecinok`: the time from just before its process was made to its
// note after the show, the rows it built and its peak memory.
Start SpustiDieta(const Beh& beh, const std::string& druh, const fs::path& priecinok) {
    const fs::path subor = beh.pracovny / "vysledok.txt";
    const fs::path zaznam = beh.pracovny / "dieta.log";
    fs::remove(subor);
    const std::string program = beh.program.string();
    const std::string cesta = subor.string();
    std::vector<std::string> argumenty = {program, "--dieta", druh, cesta};
    std::vector<char*> argv;
    for (std::string& argument : argumenty)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t akcie;
    posix_spawn_file_actions_init(&akcie);
    posix_spawn_file_actions_addopen(&akcie, 1, zaznam.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&akcie, 1, 2);
    posix_spawn_file_actions_addchdir_np(&akcie, priecinok.c_str());
    pid_t pid = 0;
    const long long zaciatok = Teraz();
    const int chyba = posix_spawn(&pid, program.c_str(), &akcie, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&akcie);
    if (chyba != 0)
        Zlyhaj("cannot start " + program + ": " + std::strerror(chyba));
    int stav = 0;
    while (waitpid(pid, &stav, 0) < 0)
        if (errno != EINTR)
            Zlyhaj("cannot wait for the child");

    std::ifstream vstup(subor);
    long long koniec = 0;
    Start start{};
    if (!WIFEXITED(stav) || WEXITSTATUS(stav) != 0 ||
        !(vstup >> koniec >> start.riadky >> start.pamat)) {
        std::ifstream log(zaznam);
        std::stringstream text;
        text << log.rdbuf();
        Zlyhaj("the child \"" + druh + "\" in " + priecinok.string() + " failed:\n" + text.str());
    }
    start.ms = static_cast<double>(koniec - zaciatok) / 1e6;
    return start;
}

// The program's start in a store of `pocet` contacts, checked to show them all.
Start SpustiStart(const Beh& beh, const fs::path& sklad, int pocet) {
    const Start start = SpustiDieta(beh, "okno", sklad);
    if (start.riadky != pocet)
        Zlyhaj("the start built " + std::to_string(start.riadky) + " rows, not " +
               std::to_string(pocet));
    return start;
}

// The baseline's second half: the store's record files read whole on as many threads as
// the list build uses.
double CitajZaznamy(const fs::path& sklad, int pocet, std::size_t bajty) {
    std::size_t precitane = 0;
    const double ms = Zmeraj(
        [&] { precitane = surove::CitajSubory(sklad / "Kontakty", pocet, PocetCitacov(pocet)); });
    if (precitane != bajty)
        Zlyhaj("the raw read read a different number of bytes");
    return ms;
}

// Figure by figure, round by round, the sum of two kinds: the empty start and the read.
Merania Sucet(const Merania& a, const Merania& b) {
    Merania sucet;
    for (std::size_t i = 0; i < a.hodnoty.size(); ++i)
        sucet.hodnoty.push_back(a.hodnoty[i] + b.hodnoty[i]);
    return sucet;
}

std::string Mebibajty(double bajty) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", bajty / (1024.0 * 1024.0));
    return text;
}

std::size_t SpoluBajtov(const std::vector<std::string>& zaznamy, int pocet) {
    std::size_t spolu = 0;
    for (int i = 0; i < pocet; ++i)
        spolu += zaznamy[static_cast<std::size_t>(i)].size();
    return spolu;
}

int Rodic(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [folder for the temporary stores]\n", argv[0]);
        return 2;
    }
    // The children draw nowhere unless told which display to use.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const DocasnyPriecinok pracovny(argc == 2 ? fs::path(argv[1]) : fs::temp_directory_path());
    const Beh beh{fs::read_symlink("/proc/self/exe"), pracovny.Cesta()};
#ifndef NDEBUG
    std::printf("note: not a Release build, the figures do not show the program's speed\n");
#endif
    std::printf("working in %s, Qt platform %s, %d rounds (%d cold)\n", pracovny.Cesta().c_str(),
                std::getenv("QT_QPA_PLATFORM"), Kola, KolaStudene);
    std::fflush(stdout);

    const std::vector<std::string> zaznamy = vzorove::VzoroveZaznamy(Najviac);
    const fs::path prazdny = pracovny.Cesta() / "sklad0";
    VytvorSklad(prazdny, zaznamy, 0);
    for (const int pocet : Velkosti)
        VytvorSklad(pracovny.Cesta() / ("sklad" + std::to_string(pocet)), zaznamy, pocet);
    vzorove::SynchronizujSystem(pracovny.Cesta());

    const auto prazdnyStart = [&] { return SpustiStart(beh, prazdny, 0).ms; };
    const auto holeOkno = [&] { return SpustiDieta(beh, "prazdne", prazdny).ms; };
    const auto prazdne = MerajStridavo(Kola, {prazdnyStart, holeOkno});
    VypisPomer("start empty store", prazdne[0], "bare Qt window, same fonts and translations",
               prazdne[1], CielPrazdneho);

    Merania pamat;
    double najviacPlneho = 0;
    double najviacPrazdneho = 0;
    for (const int pocet : Velkosti) {
        const fs::path sklad = pracovny.Cesta() / ("sklad" + std::to_string(pocet));
        const std::size_t bajty = SpoluBajtov(zaznamy, pocet);
        Merania pamatPlneho;
        Merania pamatPrazdneho;
        const auto start = [&] {
            const Start s = SpustiStart(beh, sklad, pocet);
            pamatPlneho.hodnoty.push_back(static_cast<double>(s.pamat));
            return s.ms;
        };
        const auto prazdnyAPamat = [&] {
            const Start s = SpustiStart(beh, prazdny, 0);
            pamatPrazdneho.hodnoty.push_back(static_cast<double>(s.pamat));
            return s.ms;
        };
        const auto citanie = [&] { return CitajZaznamy(sklad, pocet, bajty); };
        const auto m = MerajStridavo(Kola, {start, prazdnyAPamat, citanie});
        VypisPomer("start " + std::to_string(pocet) + " (warm)", m[0],
                   "empty start + raw read of the records", Sucet(m[1], m[2]), CielStartu);
        if (pocet == Najviac) {
            // The warming round's figure is the first of each kind; the rest pair up round
            // by round.
            pamatPlneho.hodnoty.erase(pamatPlneho.hodnoty.begin());
            pamatPrazdneho.hodnoty.erase(pamatPrazdneho.hodnoty.begin());
            for (std::size_t i = 0; i < pamatPlneho.hodnoty.size(); ++i)
                pamat.hodnoty.push_back((pamatPlneho.hodnoty[i] - pamatPrazdneho.hodnoty[i]) /
                                        pocet);
            najviacPlneho = pamatPlneho.Median();
            najviacPrazdneho = pamatPrazdneho.Median();
        }
    }
    VypisCiel("memory per contact at " + std::to_string(Najviac) +
                  " (peak resident, less the empty start's; " + Mebibajty(najviacPlneho) + " at " +
                  std::to_string(Najviac) + ", " + Mebibajty(najviacPrazdneho) + " empty, medians)",
              pamat, CielPamate, Bajty);

    if (!ZahodVyrovnavaciuPamat()) {
        std::printf("start (cold): skipped, the page cache cannot be dropped (needs root)\n");
        return 0;
    }
    // Cold: the page cache emptied before each kind, then the program started once in the
    // empty store, which brings its own files, Qt and the fonts back; what comes from the
    // disk is then the store's files, for the start and for the raw read alike.
    const fs::path sklad = pracovny.Cesta() / ("sklad" + std::to_string(Najviac));
    const auto zoStudena = [&] {
        if (!ZahodVyrovnavaciuPamat())
            Zlyhaj("cannot drop the page cache");
        SpustiStart(beh, prazdny, 0);
    };
    const auto start = [&] {
        zoStudena();
        return SpustiStart(beh, sklad, Najviac).ms;
    };
    const auto zaklad = [&] {
        zoStudena();
        const double prazdnyStart = SpustiStart(beh, prazdny, 0).ms;
        return prazdnyStart + CitajZaznamy(sklad, Najviac, SpoluBajtov(zaznamy, Najviac));
    };
    const auto m = MerajStridavo(KolaStudene, {start, zaklad}, Zahriatie::Nie);
    VypisPomer("start " + std::to_string(Najviac) + " (cold)", m[0],
               "empty start + raw read of the records (cold)", m[1], CielStartu);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::strcmp(argv[1], "--dieta") == 0)
            return Dieta(argc, argv);
        return Rodic(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_start: %s\n", e.what());
        return 1;
    }
}
