// Measures the trash against the plain renames it stands on: the delete of contact 1 of
// 100,000 into the trash against the same delete without it, and the delete of all
// 100,000 into the trash and its undo against renaming the same record files into a folder
// and back, with one sync of each folder. The kinds run interleaved, each on a store of
// its own made for the round, and each figure is printed as the minimum and the median of
// its rounds, with the ratio and its verdict.
#include "kos.h"
#include "sklad.h"
#include "spolocne.h"
#include "vzorove_kontakty.h"

#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using vzorove::SynchronizujSystem;
using vzorove::VytvorSklad;
using vzorove::VzoroveZaznamy;

constexpr int Kontaktov = 100000;
constexpr int Kol = NajmenejKol;
constexpr double CielOdstranenia = 1.10;
constexpr double CielVsetkych = 1.20;

void Synchronizuj(const fs::path& priecinok) {
    const int fd = ::open(priecinok.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0)
        Zlyhaj("cannot sync " + priecinok.string());
    ::close(fd);
}

// The baseline: records 1 .. pocet renamed from one folder to the other, then both synced.
void PremenujVsetky(const fs::path& z, const fs::path& do_, int pocet) {
    for (int i = 1; i <= pocet; ++i) {
        const std::string nazov = "kon" + std::to_string(i) + ".jdb";
        if (::rename((z / nazov).c_str(), (do_ / nazov).c_str()) != 0)
            Zlyhaj("cannot rename " + (z / nazov).string());
    }
    Synchronizuj(z);
    Synchronizuj(do_);
}

Sklad Otvoreny(const fs::path& koren) {
    Sklad s(koren);
    s.NacitajPocetKontaktov();
    s.NacitajZoznam();
    return s;
}

void MerajOdstranenie(const fs::path& pracovny, const std::vector<std::string>& zaznamy) {
    int poradie = 0;
    const auto zmeraj = [&](bool doKosa) {
        const fs::path koren = pracovny / ("jeden" + std::to_string(poradie++));
        VytvorSklad(koren, zaznamy, Kontaktov);
        Sklad s = Otvoreny(koren);
        Kos kos(s);
        SynchronizujSystem(koren);
        const double ms = Zmeraj([&] {
            if (doKosa)
                kos.OdstranKontakt(1);
            else
                s.OdstranKontakt(1);
        });
        if (s.PocetKontaktov() != Kontaktov - 1 || s.NacitajPocet() != Kontaktov - 1 ||
            doKosa != (kos.Obsah().size() == 1))
            Zlyhaj("the delete left a wrong store");
        fs::remove_all(koren);
        return ms;
    };
    const auto merania = MerajStridavo(
        Kol, {[&] { return zmeraj(true); }, [&] { return zmeraj(false); }}, Zahriatie::Nie);
    VypisPomer("delete 1 of " + std::to_string(Kontaktov) + " into the trash", merania[0],
               "the same delete without it", merania[1], CielOdstranenia);
}

void MerajVsetky(const fs::path& pracovny, const std::vector<std::string>& zaznamy) {
    int poradie = 0;
    Merania odstranenie, spat, premenovanie, spatnePremenovanie;
    const auto sKosom = [&] {
        const fs::path koren = pracovny / ("vsetky" + std::to_string(poradie++));
        VytvorSklad(koren, zaznamy, Kontaktov);
        Sklad s = Otvoreny(koren);
        Kos kos(s);
        SynchronizujSystem(koren);
        odstranenie.hodnoty.push_back(Zmeraj([&] { kos.OdstranVsetky(); }));
        if (s.PocetKontaktov() != 0)
            Zlyhaj("the delete of all left contacts");
        SynchronizujSystem(koren);
        spat.hodnoty.push_back(Zmeraj([&] {
            if (!kos.Spat())
                Zlyhaj("the delete of all was not undone");
        }));
        if (s.PocetKontaktov() != Kontaktov || s.Zoznam().PocetKontaktovychRiadkov() != Kontaktov)
            Zlyhaj("the undo left a wrong store");
        fs::remove_all(koren);
        return 0.0;
    };
    const auto surove = [&] {
        const fs::path koren = pracovny / ("surove" + std::to_string(poradie++));
        VytvorSklad(koren, zaznamy, Kontaktov);
        const fs::path kos = koren / "Odstranene";
        fs::create_directories(kos);
        SynchronizujSystem(koren);
        premenovanie.hodnoty.push_back(
            Zmeraj([&] { PremenujVsetky(koren / "Kontakty", kos, Kontaktov); }));
        SynchronizujSystem(koren);
        spatnePremenovanie.hodnoty.push_back(
            Zmeraj([&] { PremenujVsetky(kos, koren / "Kontakty", Kontaktov); }));
        fs::remove_all(koren);
        return 0.0;
    };
    MerajStridavo(Kol, {sKosom, surove}, Zahriatie::Nie);
    VypisPomer("delete all of " + std::to_string(Kontaktov) + " into the trash", odstranenie,
               "raw renames into a folder", premenovanie, CielVsetkych);
    VypisPomer("its undo, the list built again", spat, "raw renames back", spatnePremenovanie,
               CielVsetkych);
}

} // namespace

int main(int argc, char** argv) {
    return SpustiMeranie(argc, argv, [](const fs::path& pracovny) {
        std::printf("working in %s, %u cores, %d rounds\n", pracovny.c_str(),
                    std::thread::hardware_concurrency(), Kol);
        std::fflush(stdout);
        const std::vector<std::string> zaznamy = VzoroveZaznamy(Kontaktov);
        MerajOdstranenie(pracovny, zaznamy);
        MerajVsetky(pracovny, zaznamy);
    });
}
