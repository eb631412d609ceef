// Measures the store against the plain system calls it stands on: the list build against
// opening, reading and closing the same record files on as many threads, warm and cold,
// and the delete of contact 1 against the same renames; and shows the heap the list's
// rows take per contact. The kinds run interleaved, and each figure is printed as the
// minimum and the median of its rounds, with the ratio and its verdict.
#include "kontakt.h"
#include "poradove_citanie.h"
#include "sklad.h"
#include "spolocne.h"
#include "surove_subory.h"
#include "vzorove_kontakty.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <functional>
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
// Each cold round reads every file from the disk twice.
constexpr int KolaStudene = NajmenejKol;
constexpr int KolaPamate = NajmenejKol;
constexpr int KontaktyOdstranenia = 10000;
constexpr std::array<int, 2> VelkostiZoznamu = {10000, 100000};
constexpr double CielPomeru = 1.30;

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

// The list build against the raw read with as many threads (the goal), and warm also
// against the raw read of one thread (for comparison); cold rounds empty the page cache
// before each run.
void MerajZoznam(const fs::path& koren, int pocet, std::size_t ocakavaneBajty, bool studene) {
    const fs::path kontakty = koren / "Kontakty";
    const unsigned vlakna = PocetCitacov(pocet);
    const auto priprav = [&] {
        if (studene && !ZahodVyrovnavaciuPamat())
            Zlyhaj("cannot drop the page cache");
    };
    const auto surove = [&](unsigned citace) {
        return [&, citace] {
            std::size_t bajty = 0;
            priprav();
            const double ms = Zmeraj([&] { bajty = surove::CitajSubory(kontakty, pocet, citace); });
            if (bajty != ocakavaneBajty)
                Zlyhaj("the raw read read a different number of bytes");
            return ms;
        };
    };
    const auto sklad = [&] {
        Sklad s(koren);
        priprav();
        const double ms = Zmeraj([&] {
            s.NastavPocetKontaktov(pocet);
            s.NacitajZoznam();
        });
        OverZoznam(s, pocet);
        return ms;
    };
    std::vector<std::function<double()>> druhy = {sklad, surove(vlakna)};
    if (!studene)
        druhy.push_back(surove(1));
    const auto merania = MerajStridavo(studene ? KolaStudene : KolaZoznamu, druhy,
                                       studene ? Zahriatie::Nie : Zahriatie::Ano);
    const std::string citace = std::to_string(vlakna) + (vlakna == 1 ? " thread" : " threads");
    VypisPomer("list build " + std::to_string(pocet) + (studene ? " (cold)" : " (warm)"),
               merania[0], "raw read with " + citace, merania[1], CielPomeru);
    if (!studene)
        VypisPorovnanie("raw read with one thread", merania[2]);
}

void MerajOdstranenie(const fs::path& pracovny, const std::vector<std::string>& zaznamy) {
    const int pocet = KontaktyOdstranenia;
    int poradie = 0;
    const auto novySklad = [&] {
        const fs::path koren = pracovny / ("odstranenie" + std::to_string(poradie++));
        VytvorSklad(koren, zaznamy, pocet);
        return koren;
    };
    const auto overAZmaz = [&](const fs::path& koren) {
        if (fs::exists(koren / "Kontakty" / ("kon" + std::to_string(pocet) + ".jdb")))
            Zlyhaj("the delete left the last record in place");
        fs::remove_all(koren);
    };
    const auto sklad = [&] {
        const fs::path koren = novySklad();
        Sklad s(koren);
        s.NastavPocetKontaktov(pocet);
        s.NacitajZoznam();
        SynchronizujSystem(koren);
        const double ms = Zmeraj([&] { s.OdstranKontakt(1); });
        if (s.PocetKontaktov() != pocet - 1 || s.NacitajPocet() != pocet - 1 ||
            s.Zoznam().PocetKontaktovychRiadkov() != pocet - 1)
            Zlyhaj("the delete left a wrong count");
        overAZmaz(koren);
        return ms;
    };
    const auto surove = [&] {
        const fs::path koren = novySklad();
        SynchronizujSystem(koren);
        const double ms = Zmeraj([&] { PremenujSuroveSubory(koren / "Kontakty", pocet); });
        overAZmaz(koren);
        return ms;
    };
    const auto merania = MerajStridavo(KolaOdstranenia, {sklad, surove}, Zahriatie::Nie);
    VypisPomer("delete 1 of " + std::to_string(pocet), merania[0], "raw renames", merania[1],
               CielPomeru);
}

// Where the heap of a built list goes: its rows, texts and search entries together, taken
// away at the end. The goal for all the memory a contact takes is bench_start's.
void MerajPamat(const fs::path& koren, int pocet) {
    Merania riadky;
    Merania spolu;
    for (int kolo = 0; kolo < KolaPamate; ++kolo) {
        const std::size_t pred = HaldaVPouziti();
        Sklad s(koren);
        s.NastavPocetKontaktov(pocet);
        s.NacitajZoznam();
        OverZoznam(s, pocet);
        const std::size_t po = HaldaVPouziti();
        s.Zoznam().Vyprazdni();
        const std::size_t bezRiadkov = HaldaVPouziti();
        if (po <= pred) {
            std::printf("list memory: not measured, this build's allocator keeps no malloc "
                        "statistics\n");
            return;
        }
        const auto naKontakt = [&](std::size_t viac, std::size_t menej) {
            return (static_cast<double>(viac) - static_cast<double>(menej)) / pocet;
        };
        riadky.hodnoty.push_back(naKontakt(po, bezRiadkov));
        spolu.hodnoty.push_back(naKontakt(po, pred));
    }
    const std::string pri = " per contact of " + std::to_string(pocet);
    VypisPorovnanie("heap of the list's rows, texts and search entries" + pri, riadky, Bajty);
    VypisPorovnanie("heap of the whole list build" + pri, spolu, Bajty);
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
        std::printf("working in %s, %u cores, %d rounds or more\n", pracovny.Cesta().c_str(),
                    std::thread::hardware_concurrency(), NajmenejKol);
        std::fflush(stdout);

        const int najviac = *std::max_element(VelkostiZoznamu.begin(), VelkostiZoznamu.end());
        const std::vector<std::string> zaznamy = VzoroveZaznamy(najviac);
        for (const int pocet : VelkostiZoznamu)
            VytvorSklad(pracovny.Cesta() / ("zoznam" + std::to_string(pocet)), zaznamy, pocet);
        SynchronizujSystem(pracovny.Cesta());

        for (const int pocet : VelkostiZoznamu)
            MerajZoznam(pracovny.Cesta() / ("zoznam" + std::to_string(pocet)), pocet,
                        SpoluBajtov(zaznamy, pocet), false);
        if (ZahodVyrovnavaciuPamat())
            MerajZoznam(pracovny.Cesta() / ("zoznam" + std::to_string(najviac)), najviac,
                        SpoluBajtov(zaznamy, najviac), true);
        else
            std::printf(
                "list build (cold): skipped, the page cache cannot be dropped (needs root)\n");
        MerajOdstranenie(pracovny.Cesta(), zaznamy);
        MerajPamat(pracovny.Cesta() / ("zoznam" + std::to_string(najviac)), najviac);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_sklad: %s\n", e.what());
        return 1;
    }
    return 0;
}
