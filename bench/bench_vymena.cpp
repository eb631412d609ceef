// Measures the import of 10,000 contacts from one vCard 3.0 file:
//   - into an empty store (the file read, the plan made, the contacts added) against
//     writing and syncing the same 10,000 record files with plain system calls; goal:
//     within 1.5 times;
//   - into a store of 100,000 contacts, as the import command does it: the contacts
//     already there read for the duplicate check, the plan made against them, the new
//     ones added; against the raw read of the 100,000 record files on as many threads as
//     the list build uses plus the same writes and syncs; goal: within 1.5 times;
//   - 10,000 cards that each carry properties the fields do not hold (organisation,
//     birthday, note, groups, a second e-mail and telephone, an address with its country,
//     an instant-messaging handle, a UID): the plan made, each kept card's text written
//     and the record and card files written and synced with plain system calls, against
//     writing and syncing the same record and card files alone; goal: within 1.5 times;
//   - the parsing alone (the plan made from the file in memory, its parts read on as many
//     threads as the import takes); goal: 100 MB/s, shown as the time that speed allows,
//     beside one pass over the bytes counting the lines;
//   - the peak memory of the plan of a 64 MB file of tiny cards and of a 64 MB CSV of tiny
//     rows, each made in a process of its own, less that of the plan of an empty file, per
//     byte of the file; goal: 4.
// The kinds run interleaved, and each figure is printed as the minimum and the median of
// its rounds, with the ratio and its verdict.
#include "operacie_suborov.h"
#include "plan_importu.h"
#include "poradove_citanie.h"
#include "sklad.h"
#include "spolocne.h"
#include "surove_subory.h"
#include "textovy_subor.h"
#include "vcard_zapis.h"
#include "vzorove_kontakty.h"
#include "zachovana_karta.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int PocetKontaktov = 10000;
constexpr int PocetExistujucich = 100000;
constexpr int KolaImportu = NajmenejKol;
constexpr int KolaCitania = 9;
constexpr double CielImportu = 1.5;
constexpr double CielCitania = 100.0; // MB/s
constexpr std::size_t VelkostVelkehoSuboru = std::size_t{64} << 20;
constexpr double CielPamate = 4.0; // bytes per byte of the file

constexpr std::array<const char*, 8> Mena = {"Ján",   "Mária", "Ľubomír", "Zuzana",
                                             "Peter", "Eva",   "Štefan",  "Katarína"};
constexpr std::array<const char*, 8> Priezviska = {"Kováč",   "Horváthová", "Ďuriš", "Tóth",
                                                   "Kráľová", "Šimko",      "Nagy",  "Ružičková"};
constexpr std::array<const char*, 6> Mesta = {"Bratislava", "Košice",          "Žilina",
                                              "Nitra",      "Banská Bystrica", "Prešov"};

// Contact i of the file: Slovak names and places, digits that differ from contact to
// contact, and a number in the surname, so that none is a duplicate of a stored one.
Kontakt VzorovyKontakt(int i) {
    const auto n = static_cast<std::size_t>(i);
    const std::string cislo = std::to_string(100000 + (i * 7919) % 900000);
    std::string psc = "0";
    psc += std::to_string(10 + i % 90);
    psc += " 01";
    return {Mena[n % Mena.size()],
            std::string(Priezviska[(n / 8) % Priezviska.size()]) + " " + std::to_string(i),
            i % 3 == 0 ? "Ďuri" : "",
            i % 4 == 0 ? "vedúci predajne" : "",
            std::string("Štúrova ").append(std::to_string(i % 200 + 1)),
            Mesta[n % Mesta.size()],
            psc,
            std::string("02 ").append(cislo),
            std::string("kontakt").append(std::to_string(i)).append("@azet.sk"),
            i % 5 == 0 ? std::string("http://www.example.sk/").append(std::to_string(i)) : "",
            std::string("0905 ").append(cislo)};
}

fs::path PrazdnySklad(const fs::path& zaklad, int kolo, const char* druh) {
    const fs::path koren = zaklad / (std::string(druh) + std::to_string(kolo));
    fs::create_directories(koren / "Kontakty");
    surove::ZapisSoSynchronizaciou(koren / "config.cfg", "0\r\n");
    return koren;
}

// The contacts a store holds, read as the import command reads them before its plan.
std::vector<Kontakt> ExistujuceKontakty(const Sklad& sklad) {
    std::vector<Kontakt> existujuce;
    existujuce.reserve(static_cast<std::size_t>(sklad.PocetKontaktov()));
    sklad.CitajKontakty([&](Kontakt&& k) { existujuce.push_back(std::move(k)); });
    return existujuce;
}

// The import of the file into the store: the contacts there read, the plan, the adds.
void Importuj(Sklad& sklad, const fs::path& subor) {
    const std::vector<Kontakt> existujuce = ExistujuceKontakty(sklad);
    const std::vector cesty{subor};
    const PlanImportu plan = ZostavPlan(std::span<const fs::path>(cesty), existujuce);
    if (sklad.PridajKontakty(plan.NaZapis(false)) != PocetKontaktov)
        Zlyhaj("the import did not add every contact");
}

// The records the import wrote, compared in a sample with the raw ones.
void OverZaznamy(const fs::path& koren, int prvy, const std::vector<std::string>& zaznamy) {
    for (int i = 1; i <= PocetKontaktov; i += 997)
        if (NacitajSubor(koren / "Kontakty" / ("kon" + std::to_string(prvy + i - 1) + ".jdb")) !=
            zaznamy[static_cast<std::size_t>(i - 1)])
            Zlyhaj("an imported record differs from its raw copy");
}

double ZapisSuroveZaznamy(const fs::path& koren, const std::vector<std::string>& zaznamy) {
    return Zmeraj([&] {
        for (int i = 0; i < PocetKontaktov; ++i)
            surove::ZapisSoSynchronizaciou(koren / "Kontakty" /
                                               ("kon" + std::to_string(i + 1) + ".jdb"),
                                           zaznamy[static_cast<std::size_t>(i)]);
    });
}

void MerajImportDoPrazdneho(const fs::path& zaklad, const fs::path& subor,
                            const std::vector<std::string>& zaznamy) {
    int kolo = 0;
    const auto import = [&] {
        const fs::path koren = PrazdnySklad(zaklad, kolo++, "import");
        const double ms = Zmeraj([&] {
            Sklad sklad(koren);
            Importuj(sklad, subor);
        });
        OverZaznamy(koren, 1, zaznamy);
        fs::remove_all(koren);
        return ms;
    };
    const auto surove = [&] {
        const fs::path koren = PrazdnySklad(zaklad, kolo++, "surove");
        const double ms = ZapisSuroveZaznamy(koren, zaznamy);
        fs::remove_all(koren);
        return ms;
    };
    const auto merania = MerajStridavo(KolaImportu, {import, surove}, Zahriatie::Nie);
    VypisPomer("import 10000 into an empty store (read, plan, add)", merania[0],
               "write+fsync of the records", merania[1], CielImportu);
}

void MerajImportDoPlneho(const fs::path& zaklad, const fs::path& subor,
                         const std::vector<std::string>& zaznamy) {
    const fs::path koren = zaklad / "plny";
    const std::vector<std::string> existujuce = vzorove::VzoroveZaznamy(PocetExistujucich);
    vzorove::VytvorSklad(koren, existujuce, PocetExistujucich);
    std::size_t bajtyExistujucich = 0;
    for (const std::string& zaznam : existujuce)
        bajtyExistujucich += zaznam.size();
    vzorove::SynchronizujSystem(koren);

    int kolo = 0;
    const auto import = [&] {
        // The store as the program holds it when the import starts: its list built.
        Sklad sklad(koren);
        sklad.NacitajPocetKontaktov();
        sklad.NacitajZoznam();
        const double ms = Zmeraj([&] { Importuj(sklad, subor); });
        if (sklad.Zoznam().PocetKontaktovychRiadkov() != PocetExistujucich + PocetKontaktov)
            Zlyhaj("the import left the list with a wrong number of rows");
        OverZaznamy(koren, PocetExistujucich + 1, zaznamy);
        // Back to the 100,000 for the next round, as taking back an import does it.
        sklad.OdstranPosledne(PocetKontaktov);
        return ms;
    };
    const auto surove = [&] {
        const fs::path ciel = PrazdnySklad(zaklad, kolo++, "surove");
        std::size_t precitane = 0;
        const double citanie = Zmeraj([&] {
            precitane = surove::CitajSubory(koren / "Kontakty", PocetExistujucich,
                                            PocetCitacov(PocetExistujucich));
        });
        if (precitane != bajtyExistujucich)
            Zlyhaj("the raw read read a different number of bytes");
        const double ms = citanie + ZapisSuroveZaznamy(ciel, zaznamy);
        fs::remove_all(ciel);
        return ms;
    };
    const auto merania = MerajStridavo(KolaImportu, {import, surove}, Zahriatie::Nie);
    VypisPomer("import 10000 into a store of 100000 (existing read, plan, add)", merania[0],
               "raw read of the 100000 records + write+fsync of the new", merania[1], CielImportu);
    fs::remove_all(koren);
}

// What card i keeps beside its fields.
ZachovanaKarta VzorovaZachovana(int i) {
    const std::string cislo = std::to_string(100000 + (i * 7919) % 900000);
    const auto vlastnost = [](std::string nazov, std::vector<std::string> typy,
                              std::vector<std::string> hodnoty) {
        Vlastnost v;
        v.nazov = std::move(nazov);
        v.typy = std::move(typy);
        v.hodnoty = std::move(hodnoty);
        return v;
    };
    ZachovanaKarta karta;
    karta.uid = "urn:uuid:00000000-0000-4000-8000-" + std::to_string(100000000000 + i);
    karta.vlastnosti = {
        vlastnost("ORG", {}, {"Stavby Sever, a.s.", "Predaj"}),
        vlastnost("BDAY", {}, {"19" + std::to_string(50 + i % 50) + "-03-12"}),
        vlastnost("NOTE", {}, {"Stretnutie v pondelok; prinesie kľúče od chaty č. " +
                               std::to_string(i)}),
        vlastnost("CATEGORIES", {}, {"Rodina", "Práca"}),
        vlastnost("EMAIL", {"work"}, {"predaj" + std::to_string(i) + "@stavby.sk"}),
        vlastnost("TEL", {"work", "voice"}, {"02 5" + cislo}),
        vlastnost("ADR", {"work"},
                  {"", "", "Priemyselná 8", "Nitra", "", "949 01", "Slovensko"}),
        vlastnost("IMPP", {}, {"xmpp:kontakt" + std::to_string(i) + "@jabber.sk"}),
    };
    return karta;
}

// The records and kept cards of the plan's contacts, as the store would write them.
struct ZapisImportu {
    std::vector<std::string> zaznamy;
    std::vector<std::string> karty;
};
ZapisImportu NaZapis(const PlanImportu& plan) {
    ZapisImportu zapis;
    const std::vector<Kontakt> kontakty = plan.NaZapis(false);
    const std::vector<ZachovanaKarta> karty = plan.KartyNaZapis(false);
    for (std::size_t i = 0; i < kontakty.size(); ++i) {
        std::array<std::string, PocetPoliKontaktu> riadky;
        for (std::size_t p = 0; p < riadky.size(); ++p)
            riadky[p] = kontakty[i].*PoliaKontaktu[p];
        zapis.zaznamy.push_back(ZakodujRiadky(riadky, "kon.jdb"));
        zapis.karty.push_back(TextZachovanejKarty(karty[i]));
    }
    return zapis;
}

void ZapisSubory(const fs::path& koren, const ZapisImportu& zapis) {
    fs::create_directories(koren / "Karty");
    for (std::size_t i = 0; i < zapis.zaznamy.size(); ++i) {
        const std::string meno = "kon" + std::to_string(i + 1);
        surove::ZapisSoSynchronizaciou(koren / "Kontakty" / (meno + ".jdb"), zapis.zaznamy[i]);
        surove::ZapisSoSynchronizaciou(koren / "Karty" / (meno + ".vcf"), zapis.karty[i]);
    }
}

void MerajImportZachovanych(const fs::path& zaklad) {
    std::string vcard;
    for (int i = 1; i <= PocetKontaktov; ++i)
        vcard += KartaVcard(VzorovyKontakt(i), i, VerziaVcard::V30, VzorovaZachovana(i));
    const fs::path subor = zaklad / "zachovane.vcf";
    surove::ZapisSoSynchronizaciou(subor, vcard);
    const std::vector cesty{subor};
    const ZapisImportu ocakavany = NaZapis(ZostavPlan(std::span<const fs::path>(cesty), {}));
    if (ocakavany.karty.size() != PocetKontaktov ||
        ocakavany.karty.back() != TextZachovanejKarty(VzorovaZachovana(PocetKontaktov)))
        Zlyhaj("the plan did not keep every card as it came");

    int kolo = 0;
    const auto import = [&] {
        const fs::path koren = PrazdnySklad(zaklad, kolo++, "zachovane");
        ZapisImportu zapis;
        const double ms = Zmeraj([&] {
            zapis = NaZapis(ZostavPlan(std::span<const fs::path>(cesty), {}));
            ZapisSubory(koren, zapis);
        });
        if (zapis.karty != ocakavany.karty || zapis.zaznamy != ocakavany.zaznamy)
            Zlyhaj("an import wrote other files than the first");
        fs::remove_all(koren);
        return ms;
    };
    const auto surove = [&] {
        const fs::path koren = PrazdnySklad(zaklad, kolo++, "surove");
        const double ms = Zmeraj([&] { ZapisSubory(koren, ocakavany); });
        fs::remove_all(koren);
        return ms;
    };
    const auto merania = MerajStridavo(KolaImportu, {import, surove}, Zahriatie::Nie);
    char popis[160];
    std::snprintf(popis, sizeof popis,
                  "import 10000 cards with kept properties, %.1f MB (plan, card texts, record "
                  "and card files written)",
                  static_cast<double>(vcard.size()) / 1e6);
    VypisPomer(popis, merania[0], "write+fsync of the record and card files", merania[1],
               CielImportu);
}

void MerajCitanie(const std::string& vcard, std::size_t pocet) {
    const auto citanie = [&] {
        return Zmeraj([&] {
            const SuborImportu vstup{"kontakty.vcf", vcard};
            if (ZostavPlan(std::span(&vstup, 1), {}).polozky.size() != pocet)
                Zlyhaj("the plan lost contacts");
        });
    };
    const auto prechod = [&] {
        std::size_t riadkov = 0;
        const double ms = Zmeraj([&] { riadkov = std::count(vcard.begin(), vcard.end(), '\n'); });
        if (riadkov == 0)
            Zlyhaj("the vCard file has no lines");
        return ms;
    };
    const auto merania = MerajStridavo(KolaCitania, {citanie, prechod});
    const double megabajty = static_cast<double>(vcard.size()) / 1e6;
    char popis[200];
    std::snprintf(popis, sizeof popis,
                  "parsing %.1f MB of vCard 3.0 (the plan from the file in memory, on %u "
                  "threads; %.0f MB/s at the median, %.0f MB/s at the minimum; goal %.0f MB/s)",
                  megabajty, PocetVlakien(INT64_MAX), megabajty / (merania[0].Median() / 1000.0),
                  megabajty / (merania[0].Min() / 1000.0), CielCitania);
    VypisCiel(popis, merania[0], megabajty / CielCitania * 1000.0);
    VypisPorovnanie("one pass over the bytes counting the lines", merania[1]);
}

// A file of tiny contacts, `zaciatok` and then `zaznam(i)` until it has `velkost` bytes.
fs::path DrobnyObsah(const fs::path& cesta, const std::string& zaciatok,
                     const std::function<std::string(int)>& zaznam, std::size_t velkost) {
    std::string text = zaciatok;
    for (int i = 1; text.size() < velkost; ++i)
        text += zaznam(i);
    vzorove::ZapisSubor(cesta, text);
    return cesta;
}

// The child's part: the plan of `subor` made, its peak memory written to `vysledok`.
int UrobPlan(const fs::path& subor, const fs::path& vysledok) {
    const std::vector cesty{subor};
    const PlanImportu plan = ZostavPlan(std::span<const fs::path>(cesty), {});
    if (!plan.chybneSubory.empty() && plan.chybneSubory[0].dovod != "Súbor je prázdny.")
        return 1;
    vzorove::ZapisSubor(vysledok, std::to_string(NajviacPamate()));
    return 0;
}

// The plan of `subor` made in a child process (this program, run again); its peak
// resident memory in bytes.
double PamatPlanu(const fs::path& subor, const fs::path& vysledok) {
    fs::remove(vysledok);
    const pid_t dieta = ::fork();
    if (dieta < 0)
        Zlyhaj("cannot fork");
    if (dieta == 0) {
        ::execl("/proc/self/exe", "bench_vymena", "--plan", subor.c_str(), vysledok.c_str(),
                nullptr);
        ::_exit(127);
    }
    int stav = 0;
    if (::waitpid(dieta, &stav, 0) != dieta || !WIFEXITED(stav) || WEXITSTATUS(stav) != 0)
        Zlyhaj("the plan of " + subor.string() + " failed");
    return std::stod(NacitajSubor(vysledok));
}

// The plan's peak memory for files of tiny contacts, where it holds the most beside each
// byte, against the file's size; the plan of an empty file, in the same rounds, is what
// the process holds without any.
void MerajPamatPlanu(const fs::path& zaklad) {
    const fs::path vysledok = zaklad / "pamat.txt";
    const fs::path prazdny = zaklad / "prazdny.vcf";
    vzorove::ZapisSubor(prazdny, "");
    const fs::path karty = DrobnyObsah(
        zaklad / "drobne.vcf", "",
        [](int i) {
            return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ján " + std::to_string(i) + "\r\nTEL:0905 " +
                   std::to_string(100000 + i % 900000) + "\r\nEND:VCARD\r\n";
        },
        VelkostVelkehoSuboru);
    const fs::path riadky = DrobnyObsah(
        zaklad / "drobne.csv", "Given Name,Family Name,Phone 1 - Value\r\n",
        [](int i) {
            return "Ján,K" + std::to_string(i) + ",0905 " + std::to_string(100000 + i % 900000) +
                   "\r\n";
        },
        VelkostVelkehoSuboru);
    const auto merania = MerajStridavo(NajmenejKol,
                                       {[&] { return PamatPlanu(prazdny, vysledok); },
                                        [&] { return PamatPlanu(karty, vysledok); },
                                        [&] { return PamatPlanu(riadky, vysledok); }},
                                       Zahriatie::Nie);
    const auto naBajt = [&](const Merania& plan, const fs::path& subor) {
        Merania pomer;
        for (std::size_t i = 0; i < plan.hodnoty.size(); ++i)
            pomer.hodnoty.push_back((plan.hodnoty[i] - merania[0].hodnoty[i]) /
                                    static_cast<double>(fs::file_size(subor)));
        return pomer;
    };
    VypisCiel("peak memory of the plan of 64 MB of tiny cards, less an empty file's, per byte "
              "of the file",
              naBajt(merania[1], karty), CielPamate, Pomer);
    VypisCiel("peak memory of the plan of 64 MB of tiny rows, less an empty file's, per byte "
              "of the file",
              naBajt(merania[2], riadky), CielPamate, Pomer);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--plan")
        return UrobPlan(argv[2], argv[3]);
    const char* program = argv[0];
    // The parsing alone, for trying a change to the readers quickly.
    const bool lenCitanie = argc > 1 && std::string(argv[1]) == "--parsing-only";
    if (lenCitanie) {
        --argc;
        ++argv;
    }
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [--parsing-only] [folder for the temporary stores]\n",
                     program);
        return 2;
    }
    try {
        const DocasnyPriecinok priecinok(argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path());
        const fs::path& zaklad = priecinok.Cesta();
#ifndef NDEBUG
        std::printf("note: not a Release build, the figures do not show the program's speed\n");
#endif

        std::vector<Kontakt> kontakty;
        std::string vcard;
        std::vector<std::string> zaznamy;
        for (int i = 1; i <= PocetKontaktov; ++i) {
            kontakty.push_back(VzorovyKontakt(i));
            vcard += KartaVcard(kontakty.back(), i, VerziaVcard::V30);
            std::array<std::string, PocetPoliKontaktu> riadky;
            for (std::size_t p = 0; p < riadky.size(); ++p)
                riadky[p] = kontakty.back().*PoliaKontaktu[p];
            zaznamy.push_back(ZakodujRiadky(riadky, "kon.jdb"));
        }
        const fs::path subor = zaklad / "kontakty.vcf";
        surove::ZapisSoSynchronizaciou(subor, vcard);
        std::printf("%d contacts, %.1f MB of vCard 3.0, in %s, %d rounds or more\n", PocetKontaktov,
                    static_cast<double>(vcard.size()) / 1e6, zaklad.c_str(), NajmenejKol);
        std::fflush(stdout);

        if (lenCitanie) {
            MerajCitanie(vcard, kontakty.size());
            return 0;
        }
        MerajImportDoPrazdneho(zaklad, subor, zaznamy);
        MerajImportDoPlneho(zaklad, subor, zaznamy);
        MerajImportZachovanych(zaklad);
        MerajCitanie(vcard, kontakty.size());
        MerajPamatPlanu(zaklad);
    } catch (const std::exception& chyba) {
        std::fprintf(stderr, "bench_vymena: %s\n", chyba.what());
        return 1;
    }
    return 0;
}
