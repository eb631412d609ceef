// Measures the store against the plain system calls it stands on: the list build against
// opening, reading and closing the same record files on as many threads, warm and cold,
// also with half the contacts keeping a whole card, the delete of contact 1 against the
// same renames, and the add of contacts with cards against writing and syncing the same
// files; and shows the heap the list's rows take per contact. The kinds run interleaved,
// and each figure is printed as the minimum and the median of its rounds, with the ratio and its
// verdict.
#include "karty.h"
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
constexpr int KontaktyPridania = 10000;
constexpr int KolaPridania = NajmenejKol;
constexpr double CielPridania = 1.50;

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

// A whole card as an import keeps it for contact i: an organisation, a birthday, a second
// telephone and e-mail, an address, a web page and a note.
std::string VzorovaKarta(int i, const Kontakt& k) {
    return "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:5f0c1a2e-0000-4000-8000-" +
           vzorove::NaCislice(static_cast<unsigned>(i), 12) + "\r\nORG:Stavebná firma " +
           std::to_string(i % 997) + " s.r.o.;Obchod\r\nBDAY:19" +
           vzorove::NaCislice(50 + vzorove::Cislice(i, 20, 2) % 50, 2) + "0" +
           std::to_string(1 + vzorove::Cislice(i, 21, 1) % 9) + "1" +
           std::to_string(vzorove::Cislice(i, 22, 1)) + "\r\nTEL;TYPE=work,voice:+421 2 " +
           vzorove::NaCislice(vzorove::Cislice(i, 23, 4), 4) + " " +
           vzorove::NaCislice(vzorove::Cislice(i, 24, 4), 4) + "\r\nEMAIL;TYPE=work:" + k.email +
           ".praca@firma.sk\r\nADR;TYPE=work:;;Priemyselná " + std::to_string(i % 50) + ";" +
           k.mesto + ";;" + k.psc + ";Slovensko\r\nURL:https://firma" + std::to_string(i % 997) +
           ".sk\r\nNOTE:Stretnutie v apríli\\, zavolať pred obedom.\r\n"
           "CATEGORIES:Práca,Dodávatelia\r\nEND:VCARD\r\n";
}

// A store of `pocet` contacts, each odd one with its card tied to its record; the bytes of
// the records and cards.
std::size_t VytvorSkladSKartami(const fs::path& koren, const std::vector<std::string>& zaznamy,
                                int pocet) {
    VytvorSklad(koren, zaznamy, pocet);
    fs::create_directories(koren / "Karty");
    std::size_t bajty = 0;
    for (int i = 1; i <= pocet; ++i) {
        const std::string& zaznam = zaznamy[static_cast<std::size_t>(i - 1)];
        bajty += zaznam.size();
        if (i % 2 == 0)
            continue;
        const OtlacokZaznamu otlacok = OtlacokZaznamuZBajtov(zaznam);
        const std::string karta = ZakodujKartu(VzorovaKarta(i, VzorovyKontakt(i)), {&otlacok, 1});
        vzorove::ZapisSubor(koren / "Karty" / NazovKarty(i), karta);
        bajty += karta.size();
    }
    return bajty;
}

// The list build of a store whose odd contacts keep a card against the raw read of the
// same records and cards with as many threads.
void MerajZoznamSKartami(const fs::path& koren, int pocet, std::size_t ocakavaneBajty) {
    const unsigned vlakna = PocetCitacov(pocet);
    const auto surove = [&] {
        std::size_t bajty = 0;
        const double ms = Zmeraj([&] {
            bajty = surove::CitajSubory(koren / "Kontakty", pocet, vlakna, koren / "Karty");
        });
        if (bajty != ocakavaneBajty)
            Zlyhaj("the raw read read a different number of bytes");
        return ms;
    };
    const auto sklad = [&] {
        Sklad s(koren);
        int odlozene = 0;
        s.NastavOznamovanie([&](const std::string&) { ++odlozene; });
        const double ms = Zmeraj([&] {
            s.NastavPocetKontaktov(pocet);
            s.NacitajZoznam();
        });
        OverZoznam(s, pocet);
        if (odlozene > 0 || !s.MaKartu(1) || s.MaKartu(2) || !s.MaKartu(pocet - 1))
            Zlyhaj("the list build did not find the cards");
        return ms;
    };
    const auto merania = MerajStridavo(KolaZoznamu, {sklad, surove});
    VypisPomer("list build " + std::to_string(pocet) + ", half with cards (warm)", merania[0],
               "raw read of records and cards with " + std::to_string(vlakna) + " threads",
               merania[1], CielPomeru);
}

// An import's add of contacts that each bring a card, in the store's batches, against
// writing and syncing the same record and card files one by one; each on a fresh store.
void MerajPridanieSKartami(const fs::path& pracovny, const std::vector<std::string>& zaznamy) {
    const int pocet = KontaktyPridania;
    std::vector<Kontakt> kontakty;
    std::vector<std::string> karty;
    std::vector<std::string> subory;
    for (int i = 1; i <= pocet; ++i) {
        kontakty.push_back(VzorovyKontakt(i));
        karty.push_back(VzorovaKarta(i, kontakty.back()));
        const OtlacokZaznamu otlacok =
            OtlacokZaznamuZBajtov(zaznamy[static_cast<std::size_t>(i - 1)]);
        subory.push_back(ZakodujKartu(karty.back(), {&otlacok, 1}));
    }
    int poradie = 0;
    const auto novySklad = [&] {
        const fs::path koren = pracovny / ("pridanie" + std::to_string(poradie++));
        VytvorSklad(koren, zaznamy, 0);
        SynchronizujSystem(koren);
        return koren;
    };
    const auto sklad = [&] {
        const fs::path koren = novySklad();
        Sklad s(koren);
        s.NacitajPocetKontaktov();
        s.NacitajZoznam();
        const double ms = Zmeraj([&] {
            if (s.PridajKontakty(kontakty, karty) != pocet)
                Zlyhaj("the add stopped early");
        });
        if (!s.MaKartu(pocet) || s.CitajKartu(1) != karty.front())
            Zlyhaj("the add did not keep the cards");
        fs::remove_all(koren);
        return ms;
    };
    const auto surove = [&] {
        const fs::path koren = novySklad();
        fs::create_directories(koren / "Karty");
        const double ms = Zmeraj([&] {
            for (int i = 1; i <= pocet; ++i) {
                const auto miesto = static_cast<std::size_t>(i - 1);
                surove::ZapisSoSynchronizaciou(
                    koren / "Kontakty" / ("kon" + std::to_string(i) + ".jdb"), zaznamy[miesto]);
                surove::ZapisSoSynchronizaciou(koren / "Karty" / NazovKarty(i), subory[miesto]);
            }
        });
        fs::remove_all(koren);
        return ms;
    };
    const auto merania = MerajStridavo(KolaPridania, {sklad, surove}, Zahriatie::Nie);
    VypisPomer("add of " + std::to_string(pocet) + " contacts, each with a card", merania[0],
               "write+fsync of the records and cards", merania[1], CielPridania);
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
    return SpustiMeranie(argc, argv, [](const fs::path& pracovny) {
        std::printf("working in %s, %u cores, %d rounds or more\n", pracovny.c_str(),
                    std::thread::hardware_concurrency(), NajmenejKol);
        std::fflush(stdout);

        const int najviac = *std::max_element(VelkostiZoznamu.begin(), VelkostiZoznamu.end());
        const std::vector<std::string> zaznamy = VzoroveZaznamy(najviac);
        for (const int pocet : VelkostiZoznamu)
            VytvorSklad(pracovny / ("zoznam" + std::to_string(pocet)), zaznamy, pocet);
        const fs::path sKartami = pracovny / "karty";
        const std::size_t bajtySKartami = VytvorSkladSKartami(sKartami, zaznamy, najviac);
        SynchronizujSystem(pracovny);

        for (const int pocet : VelkostiZoznamu)
            MerajZoznam(pracovny / ("zoznam" + std::to_string(pocet)), pocet,
                        SpoluBajtov(zaznamy, pocet), false);
        MerajZoznamSKartami(sKartami, najviac, bajtySKartami);
        if (ZahodVyrovnavaciuPamat())
            MerajZoznam(pracovny / ("zoznam" + std::to_string(najviac)), najviac,
                        SpoluBajtov(zaznamy, najviac), true);
        else
            std::printf(
                "list build (cold): skipped, the page cache cannot be dropped (needs root)\n");
        MerajOdstranenie(pracovny, zaznamy);
        MerajPridanieSKartami(pracovny, zaznamy);
        MerajPamat(pracovny / ("zoznam" + std::to_string(najviac)), najviac);
    });
}
