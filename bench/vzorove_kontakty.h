/*
 * Turns a contact's number into a complete made-up contact and writes store folders from such
 * contacts. The same number gives the same contact on each run, because no random source or clock
 * is involved, so separate runs work on equal data. VzoroveZaznamy encodes the contacts once in
 * memory, and VytvorSklad can then write folders of different sizes from that one vector.
 * SynchronizujSystem belongs after the folders are written and before a measurement starts.
 */
#pragma once

// Contacts with Slovak names, towns, streets and numbers, and the store folders made of
// them, shared by the benchmarks that read a large store.

#include "kontakt.h"
#include "spolocne.h"
#include "textovy_subor.h"

#include <algorithm>
#include <array>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace vzorove {

namespace fs = std::filesystem;

// `ascii` is the first name as the e-mail address needs it, without diacritics; `zena` decides
// which form of the surname goes with the name.
struct Osoba {
    const char* meno;
    const char* ascii;
    const char* prezyvka;
    bool zena;
};

constexpr std::array<Osoba, 16> Osoby = {{
    {"Ján", "jan", "Janko", false},
    {"Peter", "peter", "Peťo", false},
    {"Ľubomír", "lubomir", "Ľubo", false},
    {"Štefan", "stefan", "Števo", false},
    {"Jozef", "jozef", "Jožko", false},
    {"Michal", "michal", "Mišo", false},
    {"Tomáš", "tomas", "Tomi", false},
    {"Juraj", "juraj", "Ďuri", false},
    {"Mária", "maria", "Majka", true},
    {"Zuzana", "zuzana", "Zuzka", true},
    {"Katarína", "katarina", "Katka", true},
    {"Ľudmila", "ludmila", "Ľuda", true},
    {"Božena", "bozena", "Boža", true},
    {"Jana", "jana", "Janka", true},
    {"Eva", "eva", "Evka", true},
    {"Veronika", "veronika", "Veronka", true},
}};

// Both forms are stored rather than derived, since the feminine one follows no single rule: Varga
// gives Vargová, but Čierny gives Čierna.
struct Priezvisko {
    const char* muz;
    const char* zena;
    const char* asciiMuz;
    const char* asciiZena;
};

constexpr std::array<Priezvisko, 14> Priezviska = {{
    {"Kováč", "Kováčová", "kovac", "kovacova"},
    {"Horváth", "Horváthová", "horvath", "horvathova"},
    {"Varga", "Vargová", "varga", "vargova"},
    {"Tóth", "Tóthová", "toth", "tothova"},
    {"Nagy", "Nagyová", "nagy", "nagyova"},
    {"Baláž", "Balážová", "balaz", "balazova"},
    {"Szabó", "Szabóová", "szabo", "szaboova"},
    {"Molnár", "Molnárová", "molnar", "molnarova"},
    {"Šimko", "Šimková", "simko", "simkova"},
    {"Lukáč", "Lukáčová", "lukac", "lukacova"},
    {"Kráľ", "Kráľová", "kral", "kralova"},
    {"Ďuriš", "Ďurišová", "duris", "durisova"},
    {"Čierny", "Čierna", "cierny", "cierna"},
    {"Ružička", "Ružičková", "ruzicka", "ruzickova"},
}};

// Postcode and dialling code sit beside the town, so one draw keeps the three consistent in a
// contact.
struct Mesto {
    const char* nazov;
    const char* psc;
    const char* predvolba;
};

constexpr std::array<Mesto, 12> Mesta = {{
    {"Bratislava", "811 01", "02"},
    {"Košice", "040 01", "055"},
    {"Banská Bystrica", "974 01", "048"},
    {"Žilina", "010 01", "041"},
    {"Prešov", "080 01", "051"},
    {"Nitra", "949 01", "037"},
    {"Trnava", "917 01", "033"},
    {"Trenčín", "911 01", "032"},
    {"Liptovský Mikuláš", "031 01", "044"},
    {"Piešťany", "921 01", "033"},
    {"Spišská Nová Ves", "052 01", "053"},
    {"Ružomberok", "034 01", "044"},
}};

constexpr std::array<const char*, 10> Ulice = {
    "Štúrova",     "Hlavná",      "Námestie SNP",   "Ružová dolina", "Hurbanova",
    "Kpt. Jaroša", "Pri Šajbách", "Ľudovíta Fullu", "Mierová",       "Žitná",
};

// The empty last entry leaves some contacts without a function, so empty fields occur in the data
// too.
constexpr std::array<const char*, 10> Funkcie = {
    "riaditeľ",        "účtovníčka",  "konateľ spoločnosti", "učiteľ", "lekárka",
    "vedúci predajne", "programátor", "sekretárka",          "kuchár", "",
};

constexpr std::array<const char*, 5> Domeny = {"gmail.com", "azet.sk", "zoznam.sk", "centrum.sk",
                                               "post.sk"};

// Digits that differ from contact to contact without any pattern a cache could exploit.
inline unsigned Cislice(int i, unsigned druh, unsigned pocet) {
    // Unsigned arithmetic wraps on overflow by definition, so the multiplications are well defined
    // for large `i`. `druh` shifts the start value, which gives one contact a separate draw for
    // each field.
    unsigned x = static_cast<unsigned>(i) * 2654435761u + druh * 40503u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    // `mod` becomes 10 to the power `pocet`, so 3 gives results 0 to 999. With a 32-bit unsigned,
    // `pocet` must not exceed 9, or the power itself wraps.
    unsigned mod = 1;
    for (unsigned k = 0; k < pocet; ++k)
        mod *= 10;
    return x % mod;
}

// Pads with zeros on the left: 7 at width 3 gives "007". A longer number stays whole, and the max
// with 0 keeps a negative difference from turning into a huge unsigned length.
inline std::string NaCislice(unsigned hodnota, int sirka) {
    std::string text = std::to_string(hodnota);
    return std::string(static_cast<std::size_t>(std::max(0, sirka - static_cast<int>(text.size()))),
                       '0') +
           text;
}

// Each draw below passes its own `druh`, 1 to 13; two fields sharing one would be tied to each
// other. Changing a `druh` or a table's length changes the contacts that come out.
inline Kontakt VzorovyKontakt(int i) {
    // A draw of 0 to 9999 is reduced to a table index: 4321 % 16 is 1, which picks Peter.
    const Osoba& osoba = Osoby[Cislice(i, 1, 4) % Osoby.size()];
    const Priezvisko& priezvisko = Priezviska[Cislice(i, 2, 4) % Priezviska.size()];
    const Mesto& mesto = Mesta[Cislice(i, 3, 4) % Mesta.size()];
    const std::string asciiPriezvisko = osoba.zena ? priezvisko.asciiZena : priezvisko.asciiMuz;

    Kontakt k;
    k.meno = osoba.meno;
    k.priezvisko = osoba.zena ? priezvisko.zena : priezvisko.muz;
    k.prezyvka = osoba.prezyvka;
    k.funkcia = Funkcie[Cislice(i, 4, 4) % Funkcie.size()];
    // Two digits plus one give house numbers 1 to 100, never 0.
    k.ulica = std::string(Ulice[Cislice(i, 5, 4) % Ulice.size()]) + " " +
              std::to_string(1 + Cislice(i, 6, 2));
    k.mesto = mesto.nazov;
    k.psc = mesto.psc;
    k.telefon = std::string(mesto.predvolba) + "/" + NaCislice(Cislice(i, 7, 3), 3) + " " +
                NaCislice(Cislice(i, 8, 2), 2) + " " + NaCislice(Cislice(i, 9, 2), 2);
    k.email = std::string(osoba.ascii) + "." + asciiPriezvisko + "@" +
              Domeny[Cislice(i, 10, 4) % Domeny.size()];
    // Only numbers divisible by three get a web page; in the others the field keeps its initial
    // value.
    if (i % 3 == 0)
        k.web = "www." + asciiPriezvisko + ".sk";
    // Draws of 5, 42 and 7 give "+421 905 042 007"; without the padding the groups would vary in
    // length.
    k.mobil = "+421 9" + NaCislice(Cislice(i, 11, 2), 2) + " " + NaCislice(Cislice(i, 12, 3), 3) +
              " " + NaCislice(Cislice(i, 13, 3), 3);
    return k;
}

// Replaces a file that already exists and does not sync it, which keeps the making of a large
// folder quick. A short write counts as a failure.
inline void ZapisSubor(const fs::path& cesta, const std::string& obsah) {
    const int fd = ::open(cesta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, obsah.data(), obsah.size()) != static_cast<ssize_t>(obsah.size()) ||
        ::close(fd) != 0)
        Zlyhaj("cannot write " + cesta.string());
}

// Pushes everything written so far to disk, so that writeback of the set-up never falls
// inside a measured span.
inline void SynchronizujSystem(const fs::path& priecinok) {
    // syncfs flushes the whole file system that holds the opened folder, so any folder on the
    // store's file system will do.
    const int fd = ::open(priecinok.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0)
        Zlyhaj("cannot sync " + priecinok.string());
    ::close(fd);
}

// The record files of contacts 1 .. pocet in code page 1250, made once.
inline std::vector<std::string> VzoroveZaznamy(int pocet) {
    std::vector<std::string> zaznamy;
    zaznamy.reserve(static_cast<std::size_t>(pocet));
    for (int i = 1; i <= pocet; ++i) {
        const Kontakt k = VzorovyKontakt(i);
        std::array<std::string, PocetPoliKontaktu> riadky;
        for (std::size_t p = 0; p < riadky.size(); ++p)
            riadky[p] = k.*PoliaKontaktu[p];
        // Record i lands at index i - 1, which is where VytvorSklad looks for it.
        zaznamy.push_back(ZakodujRiadky(riadky, "kon" + std::to_string(i) + ".jdb"));
    }
    return zaznamy;
}

// A store folder holding the first `pocet` records and a count file that says so.
inline void VytvorSklad(const fs::path& koren, const std::vector<std::string>& zaznamy, int pocet) {
    // `zaznamy` must hold at least `pocet` records. An existing folder is accepted, and record
    // files above `pocet` from an earlier, larger store stay in it.
    fs::create_directories(koren / "Kontakty");
    for (int i = 1; i <= pocet; ++i)
        ZapisSubor(koren / "Kontakty" / ("kon" + std::to_string(i) + ".jdb"),
                   zaznamy[static_cast<std::size_t>(i - 1)]);
    ZapisSubor(koren / "config.cfg", std::to_string(pocet) + "\r\n");
}

} // namespace vzorove
