// Measures the store against the plain system calls it stands on: the list build against
// opening, reading and closing the same record files, the delete of contact 1 against the
// same renames, and the heap the list takes per contact. Each pair runs alternately on a
// warm cache and the median of the rounds is printed with the ratio and its goal.
#include "kontakt.h"
#include "poradove_citanie.h"
#include "sklad.h"
#include "spolocne.h"
#include "vzorove_kontakty.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using vzorove::SynchronizujSystem;
using vzorove::VytvorSklad;
using vzorove::VzoroveZaznamy;
using vzorove::VzorovyKontakt;

constexpr int KolaZoznamu = 7;
constexpr int KolaOdstranenia = 5;
// Each cold round reads every file from the disk three times.
constexpr int KolaStudene = 3;
constexpr int KontaktyOdstranenia = 10000;
constexpr std::array<int, 2> VelkostiZoznamu = {10000, 100000};
constexpr double CielPomeru = 1.30;
constexpr double CielPamate = 1024.0;

void VypisPomer(const std::string& co, double meranie, const std::string& zaklad, double zakladMs) {
    std::printf("%s: %s, %s %s, ratio %.2f (goal <= %.2f)\n", co.c_str(), Trvanie(meranie).c_str(),
                zaklad.c_str(), Trvanie(zakladMs).c_str(), meranie / zakladMs, CielPomeru);
    std::fflush(stdout);
}

// One record file opened, read whole and closed; its size.
std::size_t CitajSurovySubor(const std::string& predpona, std::int64_t i) {
    char cesta[4096];
    char blok[16384];
    std::snprintf(cesta, sizeof cesta, "%s%lld.jdb", predpona.c_str(), static_cast<long long>(i));
    const int fd = ::open(cesta, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Zlyhaj(std::string("cannot open ") + cesta);
    std::size_t spolu = 0;
    ssize_t precitane;
    while ((precitane = ::read(fd, blok, sizeof blok)) > 0)
        spolu += static_cast<std::size_t>(precitane);
    ::close(fd);
    if (precitane < 0)
        Zlyhaj(std::string("cannot read ") + cesta);
    return spolu;
}

// The baseline of the list build: each record file opened, read whole and closed, by
// `vlakna` threads that take the files in blocks of 32, in no particular order.
std::size_t CitajSuroveSubory(const fs::path& priecinok, int pocet, unsigned vlakna) {
    const std::string predpona = (priecinok / "kon").string();
    if (vlakna <= 1) {
        std::size_t spolu = 0;
        for (int i = 1; i <= pocet; ++i)
            spolu += CitajSurovySubor(predpona, i);
        return spolu;
    }
    std::atomic<std::int64_t> dalsi{1};
    std::atomic<std::size_t> spolu{0};
    std::atomic<bool> zlyhalo{false};
    {
        std::vector<std::jthread> citace;
        for (unsigned v = 0; v < vlakna; ++v)
            citace.emplace_back([&] {
                try {
                    std::size_t moje = 0;
                    for (;;) {
                        const std::int64_t od = dalsi.fetch_add(32);
                        if (od > pocet)
                            break;
                        for (std::int64_t i = od; i < od + 32 && i <= pocet; ++i)
                            moje += CitajSurovySubor(predpona, i);
                    }
                    spolu += moje;
                } catch (const std::exception&) {
                    zlyhalo = true;
                }
            });
    }
    if (zlyhalo)
        Zlyhaj("the parallel raw read failed");
    return spolu;
}

// The baseline of the delete: kon(f) renamed to kon(f - 1) for f = 2 .. pocet, then one
// sync of the folder.
void PremenujSuroveSubory(const fs::path& priecinok, int pocet) {
    const std::string predpona = (priecinok / "kon").string();
    char zdroj[4096];
    char ciel[4096];
    for (int f = 2; f <= pocet; ++f) {
        std::snprintf(zdroj, sizeof zdroj, "%s%d.jdb", predpona.c_str(), f);
        std::snprintf(ciel, sizeof ciel, "%s%d.jdb", predpona.c_str(), f - 1);
        if (::rename(zdroj, ciel) != 0)
            Zlyhaj(std::string("cannot rename ") + zdroj);
    }
    const int fd = ::open(priecinok.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        Zlyhaj("cannot sync " + priecinok.string());
    ::close(fd);
}

void OverZoznam(const Sklad& sklad, int pocet) {
    const Kontakt prvy = VzorovyKontakt(1);
    const Kontakt posledny = VzorovyKontakt(pocet);
    const ZoznamKontaktov& zoznam = sklad.Zoznam();
    if (zoznam.PocetKontaktovychRiadkov() != pocet ||
        zoznam.Text(1, 1) != prvy.meno + " " + prvy.priezvisko ||
        zoznam.Text(pocet, 5) != posledny.email)
        Zlyhaj("the list build read the records wrong");
}

// The list build against the raw read with the same number of threads (the goal) and
// against the raw read of one thread (for comparison), alternating; cold rounds empty the
// page cache before each measured run.
void MerajZoznam(const fs::path& koren, int pocet, std::size_t ocakavaneBajty, bool studene) {
    const fs::path kontakty = koren / "Kontakty";
    const unsigned vlakna = PocetCitacov(pocet);
    std::vector<double> sklad;
    std::vector<double> paralelne;
    std::vector<double> postupne;
    const auto priprav = [&] {
        if (studene && !ZahodVyrovnavaciuPamat())
            Zlyhaj("cannot drop the page cache");
    };
    const auto merajSurove = [&](unsigned citace, std::vector<double>* vysledky) {
        std::size_t bajty = 0;
        priprav();
        const double ms = Zmeraj([&] { bajty = CitajSuroveSubory(kontakty, pocet, citace); });
        if (bajty != ocakavaneBajty)
            Zlyhaj("the raw read read a different number of bytes");
        if (vysledky)
            vysledky->push_back(ms);
    };
    const auto merajSklad = [&](std::vector<double>* vysledky) {
        Sklad s(koren);
        priprav();
        const double ms = Zmeraj([&] {
            s.NastavPocetKontaktov(pocet);
            s.NacitajZoznam();
        });
        OverZoznam(s, pocet);
        if (vysledky)
            vysledky->push_back(ms);
    };
    const int kola = studene ? KolaStudene : KolaZoznamu;
    merajSurove(vlakna, nullptr);
    merajSklad(nullptr);
    for (int i = 0; i < kola; ++i) {
        if (i % 2 == 0) {
            merajSurove(vlakna, &paralelne);
            merajSklad(&sklad);
            merajSurove(1, &postupne);
        } else {
            merajSurove(1, &postupne);
            merajSklad(&sklad);
            merajSurove(vlakna, &paralelne);
        }
    }
    const std::string druh = studene ? " (cold)" : " (warm)";
    const std::string citace = std::to_string(vlakna) + (vlakna == 1 ? " thread" : " threads");
    VypisPomer("list build " + std::to_string(pocet) + druh + ", " + citace, Median(sklad),
               "raw read with " + citace, Median(paralelne));
    std::printf("    for comparison: raw read with one thread %s, ratio %.2f\n",
                Trvanie(Median(postupne)).c_str(), Median(sklad) / Median(postupne));
    std::fflush(stdout);
}

void MerajOdstranenie(const fs::path& pracovny, const std::vector<std::string>& zaznamy) {
    const int pocet = KontaktyOdstranenia;
    std::vector<double> sklad;
    std::vector<double> surove;
    int poradie = 0;
    const auto merajJedno = [&](bool cezSklad) {
        const fs::path koren = pracovny / ("odstranenie" + std::to_string(poradie++));
        const fs::path kontakty = koren / "Kontakty";
        VytvorSklad(koren, zaznamy, pocet);
        double ms = 0;
        if (cezSklad) {
            Sklad s(koren);
            s.NastavPocetKontaktov(pocet);
            s.NacitajZoznam();
            SynchronizujSystem(koren);
            ms = Zmeraj([&] { s.OdstranKontakt(1); });
            if (s.PocetKontaktov() != pocet - 1 || s.NacitajPocet() != pocet - 1 ||
                s.Zoznam().PocetKontaktovychRiadkov() != pocet - 1)
                Zlyhaj("the delete left a wrong count");
            sklad.push_back(ms);
        } else {
            SynchronizujSystem(koren);
            ms = Zmeraj([&] { PremenujSuroveSubory(kontakty, pocet); });
            surove.push_back(ms);
        }
        if (fs::exists(kontakty / ("kon" + std::to_string(pocet) + ".jdb")))
            Zlyhaj("the delete left the last record in place");
        fs::remove_all(koren);
    };
    for (int i = 0; i < KolaOdstranenia; ++i) {
        merajJedno(i % 2 == 0);
        merajJedno(i % 2 != 0);
    }
    VypisPomer("delete 1 of " + std::to_string(pocet), Median(sklad), "raw renames",
               Median(surove));
}

// Bytes the heap hands out at the moment, small and mapped blocks alike.
std::size_t HaldaVPouziti() {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

void MerajPamat(const fs::path& koren, int pocet) {
    const std::size_t pred = HaldaVPouziti();
    Sklad s(koren);
    s.NastavPocetKontaktov(pocet);
    s.NacitajZoznam();
    const std::size_t po = HaldaVPouziti();
    OverZoznam(s, pocet);
    if (po <= pred) {
        std::printf("list memory %d: not measured, this build's allocator keeps no malloc "
                    "statistics\n",
                    pocet);
        return;
    }
    std::printf("list memory %d: %.0f bytes per contact (goal <= %.0f)\n", pocet,
                static_cast<double>(po - pred) / pocet, CielPamate);
}

std::size_t SpoluBajtov(const std::vector<std::string>& zaznamy, int pocet) {
    std::size_t spolu = 0;
    for (int i = 0; i < pocet; ++i)
        spolu += zaznamy[static_cast<std::size_t>(i)].size();
    return spolu;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [folder for the temporary store]\n", argv[0]);
        return 2;
    }
    try {
        const DocasnyPriecinok pracovny(argc == 2 ? fs::path(argv[1]) : fs::temp_directory_path());
#ifndef NDEBUG
        std::printf("note: not a Release build, the figures do not show the program's speed\n");
#endif
        std::printf("working in %s\n", pracovny.Cesta().c_str());
        std::fflush(stdout);

        const int najviac = *std::max_element(VelkostiZoznamu.begin(), VelkostiZoznamu.end());
        const std::vector<std::string> zaznamy = VzoroveZaznamy(najviac);
        for (const int pocet : VelkostiZoznamu)
            VytvorSklad(pracovny.Cesta() / ("zoznam" + std::to_string(pocet)), zaznamy, pocet);
        SynchronizujSystem(pracovny.Cesta());

        std::printf("cores: %u\n", std::thread::hardware_concurrency());
        for (const int pocet : VelkostiZoznamu)
            MerajZoznam(pracovny.Cesta() / ("zoznam" + std::to_string(pocet)), pocet,
                        SpoluBajtov(zaznamy, pocet), false);
        if (ZahodVyrovnavaciuPamat())
            MerajZoznam(pracovny.Cesta() / ("zoznam" + std::to_string(najviac)), najviac,
                        SpoluBajtov(zaznamy, najviac), true);
        else
            std::printf(
                "cold list build: skipped, the page cache cannot be dropped (needs root)\n");
        MerajOdstranenie(pracovny.Cesta(), zaznamy);
        MerajPamat(pracovny.Cesta() / ("zoznam" + std::to_string(najviac)), najviac);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_sklad: %s\n", e.what());
        return 1;
    }
    return 0;
}
