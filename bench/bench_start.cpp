// Measures the program's start: the time from the start of a process to the main window
// shown with its list built, for stores of 0, 10,000 and 100,000 contacts, beside the
// store's list build alone in a process of its own, and the start with an empty store
// beside a process that shows a bare QMainWindow. Every figure is taken in a fresh child
// process of this executable, the kinds alternating, and the median of the rounds is
// printed with its baseline, the ratio and the goal.
//
// The children run this same executable with "--dieta MODE RESULT" in the store's folder:
//   okno     everything main.cpp makes, shown; a zero-time timer after the show notes the
//            time and quits
//   zoznam   the store alone: the count read, then the list build timed
//   prazdne  QApplication and a bare QMainWindow, shown, then the same timer
#include "aplikacia.h"
#include "hostitel.h"
#include "kontakt.h"
#include "program.h"
#include "sklad.h"
#include "spolocne.h"
#include "textovy_subor.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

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
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr int Kola = 7;
constexpr int KolaStudene = 3;
constexpr std::array<int, 3> Velkosti = {0, 10000, 100000};
constexpr double CielOkna = 1.20;
constexpr double CielPrazdneho = 1.50;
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

// Notes the time and the list's size once the event loop runs after the show, and quits.
void UkonciPoZobrazeni(const char* subor, const Sklad* sklad) {
    QTimer::singleShot(0, [subor, sklad] {
        const long long cas = Teraz();
        ZapisVysledok(subor,
                      std::to_string(cas) + " " +
                          std::to_string(sklad ? sklad->Zoznam().PocetKontaktovychRiadkov() : 0));
        QApplication::quit();
    });
}

// What tobrel/main.cpp does, step for step, with the timer that ends it after the show.
int DietaOkno(int argc, char** argv, const char* subor) {
    QApplication aplikacia(argc, argv);
    PripravAplikaciu(aplikacia);

    Sklad sklad(".");
    QtHostitel hostitel;

    VsetkyOknaProgramu okna(sklad, hostitel);
    if (okna.KoniecProgramu())
        return 1;
    okna.Zobraz();
    UkonciPoZobrazeni(subor, &sklad);
    return QApplication::exec();
}

int DietaPrazdne(int argc, char** argv, const char* subor) {
    QApplication aplikacia(argc, argv);
    QMainWindow okno;
    okno.show();
    UkonciPoZobrazeni(subor, nullptr);
    return QApplication::exec();
}

int DietaZoznam(const char* subor) {
    Sklad sklad(".");
    sklad.NastavPocetKontaktov(sklad.NacitajPocet());
    const long long zaciatok = Teraz();
    sklad.NacitajZoznam();
    const long long trvanie = Teraz() - zaciatok;
    ZapisVysledok(subor, std::to_string(trvanie) + " " +
                             std::to_string(sklad.Zoznam().PocetKontaktovychRiadkov()));
    return 0;
}

int Dieta(int argc, char** argv) {
    alarm(NajdlhsieDieta);
    const std::string druh = argv[2];
    const char* subor = argv[3];
    if (druh == "okno")
        return DietaOkno(argc, argv, subor);
    if (druh == "prazdne")
        return DietaPrazdne(argc, argv, subor);
    if (druh == "zoznam")
        return DietaZoznam(subor);
    Zlyhaj("unknown child " + druh);
}

// Sample contacts with Slovak texts, different from one number to the next.
Kontakt VzorovyKontakt(int i) {
    static constexpr std::array<const char*, 8> Mena = {"Ján",    "Ľubomír",  "Štefan",  "Mária",
                                                        "Zuzana", "Katarína", "Ľudmila", "Tomáš"};
    static constexpr std::array<const char*, 8> Priezviska = {
        "Kováč", "Horváthová", "Šimko", "Ďurišová", "Kráľ", "Čierna", "Ružička", "Baláž"};
    static constexpr std::array<const char*, 6> Mesta = {
        "Bratislava", "Košice", "Banská Bystrica", "Žilina", "Prešov", "Liptovský Mikuláš"};
    const auto vyber = [i](const auto& zoznam, int krok) {
        return zoznam[static_cast<std::size_t>((i * krok + i / 7) %
                                               static_cast<int>(zoznam.size()))];
    };
    const std::string cislo = std::to_string(i);
    Kontakt k;
    k.meno = vyber(Mena, 3);
    k.priezvisko = vyber(Priezviska, 5);
    k.prezyvka = "Prezývka " + cislo;
    k.funkcia = "riaditeľ";
    k.ulica = "Štúrova " + cislo;
    k.mesto = vyber(Mesta, 7);
    k.psc = "010 01";
    k.telefon = "041/" + cislo;
    k.email = "kontakt" + cislo + "@example.sk";
    k.web = i % 3 == 0 ? "www.example.sk/" + cislo : "";
    k.mobil = "+421 905 " + cislo;
    return k;
}

void ZapisSubor(const fs::path& cesta, const std::string& obsah) {
    std::ofstream vystup(cesta, std::ios::binary | std::ios::trunc);
    vystup << obsah;
    if (!vystup.flush())
        Zlyhaj("cannot write " + cesta.string());
}

// A store as the program finds it on a second start: the count, the records and the
// window's place, so that no message box stops the start.
void VytvorSklad(const fs::path& koren, int pocet) {
    fs::create_directories(koren / "Kontakty");
    fs::create_directories(koren / "Nastavenia");
    for (int i = 1; i <= pocet; ++i) {
        const Kontakt k = VzorovyKontakt(i);
        std::array<std::string, PocetPoliKontaktu> riadky;
        for (std::size_t p = 0; p < riadky.size(); ++p)
            riadky[p] = k.*PoliaKontaktu[p];
        const std::string meno = "kon" + std::to_string(i) + ".jdb";
        ZapisSubor(koren / "Kontakty" / meno, ZakodujRiadky(riadky, meno));
    }
    ZapisSubor(koren / "config.cfg", std::to_string(pocet) + "\r\n");
    ZapisSubor(koren / "Nastavenia" / "window.cfg", "100\r\n80\r\n628\r\n484\r\n");
}

// Pushes the set-up to disk, so that its writeback never falls inside a measured span.
void SynchronizujSystem(const fs::path& priecinok) {
    const int fd = ::open(priecinok.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0)
        Zlyhaj("cannot sync " + priecinok.string());
    ::close(fd);
}

struct Beh {
    fs::path program;
    fs::path pracovny;
};

struct Vysledok {
    double ms;
    int riadky;
};

// Runs one child in `priecinok` and returns its figure: for "zoznam" the build it timed,
// for the others the time from just before the process was made to its note after the show.
Vysledok SpustiDieta(const Beh& beh, const std::string& druh, const fs::path& priecinok) {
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
    long long hodnota = 0;
    int riadky = -1;
    if (!WIFEXITED(stav) || WEXITSTATUS(stav) != 0 || !(vstup >> hodnota >> riadky)) {
        std::ifstream log(zaznam);
        std::stringstream text;
        text << log.rdbuf();
        Zlyhaj("the child \"" + druh + "\" in " + priecinok.string() + " failed:\n" + text.str());
    }
    const long long ns = druh == "zoznam" ? hodnota : hodnota - zaciatok;
    return {static_cast<double>(ns) / 1e6, riadky};
}

void VypisPomer(const std::string& co, double meranie, const std::string& zaklad, double zakladMs,
                const char* ciel) {
    std::printf("%s: %s, %s %s, ratio %.2f (%s)\n", co.c_str(), Trvanie(meranie).c_str(),
                zaklad.c_str(), Trvanie(zakladMs).c_str(), meranie / zakladMs, ciel);
    std::fflush(stdout);
}

// The kinds of child for one store, run alternately, round after round; the first round
// only warms the caches.
std::vector<std::vector<double>> MerajStridavo(const Beh& beh, const fs::path& sklad,
                                               const std::vector<std::string>& druhy, int pocet) {
    std::vector<std::vector<double>> casy(druhy.size());
    for (int kolo = 0; kolo <= Kola; ++kolo) {
        for (std::size_t j = 0; j < druhy.size(); ++j) {
            const std::size_t d = (j + static_cast<std::size_t>(kolo)) % druhy.size();
            const Vysledok v = SpustiDieta(beh, druhy[d], sklad);
            if (druhy[d] != "prazdne" && v.riadky != pocet)
                Zlyhaj("the child \"" + druhy[d] + "\" built " + std::to_string(v.riadky) +
                       " rows, not " + std::to_string(pocet));
            if (kolo > 0)
                casy[d].push_back(v.ms);
        }
    }
    return casy;
}

// The same with the page cache emptied before each measured child, as after switching the
// computer on; the program started once in the empty store brings its own files, Qt and
// the fonts back first, so that what comes from the disk is the store's files, which the
// list build alone reads too.
std::vector<std::vector<double>> MerajStudene(const Beh& beh, const fs::path& sklad,
                                              const fs::path& prazdny,
                                              const std::vector<std::string>& druhy, int pocet) {
    std::vector<std::vector<double>> casy(druhy.size());
    for (int kolo = 0; kolo < KolaStudene; ++kolo) {
        for (std::size_t j = 0; j < druhy.size(); ++j) {
            const std::size_t d = (j + static_cast<std::size_t>(kolo)) % druhy.size();
            if (!ZahodVyrovnavaciuPamat())
                Zlyhaj("cannot drop the page cache");
            SpustiDieta(beh, "okno", prazdny);
            const Vysledok v = SpustiDieta(beh, druhy[d], sklad);
            if (v.riadky != pocet)
                Zlyhaj("the child \"" + druhy[d] + "\" built " + std::to_string(v.riadky) +
                       " rows, not " + std::to_string(pocet));
            casy[d].push_back(v.ms);
        }
    }
    return casy;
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
    std::printf("working in %s, Qt platform %s, median of %d rounds\n", pracovny.Cesta().c_str(),
                std::getenv("QT_QPA_PLATFORM"), Kola);
    std::fflush(stdout);

    for (const int pocet : Velkosti)
        VytvorSklad(pracovny.Cesta() / ("sklad" + std::to_string(pocet)), pocet);
    SynchronizujSystem(pracovny.Cesta());

    for (const int pocet : Velkosti) {
        const fs::path sklad = pracovny.Cesta() / ("sklad" + std::to_string(pocet));
        const bool prazdny = pocet == 0;
        std::vector<std::string> druhy = {"okno", "zoznam"};
        if (prazdny)
            druhy.push_back("prazdne");
        const auto casy = MerajStridavo(beh, sklad, druhy, pocet);
        const double okno = Median(casy[0]);
        const double zoznam = Median(casy[1]);
        char ciel[64];
        if (pocet == Velkosti.back())
            std::snprintf(ciel, sizeof ciel, "goal <= %.2f", CielOkna);
        else
            std::snprintf(ciel, sizeof ciel, "window adds %s", Trvanie(okno - zoznam).c_str());
        VypisPomer("start " + std::to_string(pocet), okno, "list build", zoznam, ciel);
        if (prazdny) {
            std::snprintf(ciel, sizeof ciel, "goal <= %.2f", CielPrazdneho);
            VypisPomer("start empty store", okno, "empty Qt main window", Median(casy[2]), ciel);
        }
    }

    const int najviac = Velkosti.back();
    if (!ZahodVyrovnavaciuPamat()) {
        std::printf("cold start: skipped, the page cache cannot be dropped (needs root)\n");
        return 0;
    }
    const auto casy = MerajStudene(beh, pracovny.Cesta() / ("sklad" + std::to_string(najviac)),
                                   pracovny.Cesta() / "sklad0", {"okno", "zoznam"}, najviac);
    char ciel[64];
    std::snprintf(ciel, sizeof ciel, "goal <= %.2f", CielOkna);
    VypisPomer("start " + std::to_string(najviac) + " (cold, median of " +
                   std::to_string(KolaStudene) + ")",
               Median(casy[0]), "list build", Median(casy[1]), ciel);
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
