// The store survives being killed at any moment. The driver program `havaria` runs random
// store operations, merges of duplicates among them, and logs each one; it is killed with SIGKILL
// hundreds of times, and after each kill a copy of the store is opened as the program opens it on
// start and compared with a model replayed from the log. The driver itself goes on with the
// original, so its own start-up repairs are killed now and then too. Half the contacts keep
// a whole card, and each must be found with its own contact after every kill. Every contact
// deleted into the trash is found either in the list or in the trash, never in both and
// never in neither, whatever the kill cut. A third of the runs
// move records as on a file system without RENAME_NOREPLACE (a hard link, then the old name
// removed), and another third as on one without hard links either (zlyhania.cpp).
#include "karta_havarie.h"
#include "kontakt.h"
#include "kos.h"
#include "operacie_suborov.h"
#include "sklad.h"
#include "subory.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <map>
#include <optional>
#include <poll.h>
#include <random>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A contact and the name of its card, empty for none.
struct KontaktSKartou {
    Kontakt k;
    std::string karta;

    bool operator==(const KontaktSKartou&) const = default;
};
using Kontakty = std::vector<KontaktSKartou>;

struct Operacia {
    char druh = 0; // P add, I import, R import taken back, U overwrite, L merge, K cards
                   // given in a batch, O delete, V delete all, D delete into the trash,
                   // W delete all into it, B undo, N restore from the trash, T remove from
                   // it for good
    // What an undo does: 'x' nothing, 'i' an import taken back, 'd' a delete undone.
    char spat = 0;
    int n = 0;
    KontaktSKartou k;
    std::vector<int> cisla;         // the contacts of a merge or of a batch of cards
    std::vector<std::string> karty; // the names of a batch's cards, for cisla
    Kontakty dovoz;                 // the contacts of an import, or those an undo brings back
    bool odstranuje = false; // an import taken back has begun to remove what it added
};

struct Dennik {
    std::vector<Operacia> dokoncene;
    std::optional<Operacia> prerusena;
};

std::optional<std::string> ZHex(const std::string& slovo) {
    if (slovo.empty() || slovo[0] != 'x' || slovo.size() % 2 == 0)
        return std::nullopt;
    std::string bajty;
    for (std::size_t i = 1; i < slovo.size(); i += 2) {
        unsigned hodnota = 0;
        const auto [koniec, chyba] =
            std::from_chars(slovo.data() + i, slovo.data() + i + 2, hodnota, 16);
        if (chyba != std::errc() || koniec != slovo.data() + i + 2)
            return std::nullopt;
        bajty += static_cast<char>(hodnota);
    }
    return bajty;
}

std::optional<Kontakt> CitajPolia(std::istringstream& slova) {
    Kontakt k;
    for (const auto pole : PoliaKontaktu) {
        std::string slovo;
        slova >> slovo;
        const auto text = ZHex(slovo);
        if (!text)
            return std::nullopt;
        k.*pole = *text;
    }
    return k;
}

std::optional<KontaktSKartou> CitajPridany(std::istringstream& slova) {
    const auto k = CitajPolia(slova);
    std::string karta;
    if (!k || !(slova >> karta) || !karta.starts_with('k'))
        return std::nullopt;
    return KontaktSKartou{*k, karta.substr(1)};
}

std::optional<Operacia> CitajOperaciu(const std::string& riadok) {
    std::istringstream slova(riadok);
    std::string z, druh;
    slova >> z >> druh;
    if (z != "Z" || druh.size() != 1)
        return std::nullopt;
    Operacia op;
    op.druh = druh[0];
    bool dovoz = op.druh == 'I' || op.druh == 'R';
    if (op.druh == 'B') {
        std::string spat;
        if (!(slova >> spat) || spat.size() != 1 ||
            std::string_view("xid").find(spat[0]) == std::string_view::npos)
            return std::nullopt;
        op.spat = spat[0];
        int pocet = 0;
        if ((op.spat == 'i' && !(slova >> op.n)) || (op.spat == 'd' && !(slova >> op.n >> pocet)))
            return std::nullopt;
        for (int i = 0; i < pocet; ++i) {
            const auto k = CitajPridany(slova);
            if (!k)
                return std::nullopt;
            op.dovoz.push_back(*k);
        }
        return op;
    }
    if ((op.druh == 'U' || op.druh == 'O' || op.druh == 'D' || op.druh == 'L' || op.druh == 'K' ||
         dovoz) &&
        !(slova >> op.n))
        return std::nullopt;
    for (int i = 0; op.druh == 'L' && i < op.n; ++i)
        if (!(slova >> op.cisla.emplace_back()))
            return std::nullopt;
    for (int i = 0; op.druh == 'K' && i < op.n; ++i) {
        std::string karta;
        if (!(slova >> op.cisla.emplace_back() >> karta) || !karta.starts_with('k'))
            return std::nullopt;
        op.karty.push_back(karta.substr(1));
    }
    if (op.druh == 'P' || op.druh == 'N' || op.druh == 'T') {
        const auto k = CitajPridany(slova);
        if (!k)
            return std::nullopt;
        op.k = *k;
    } else if (op.druh == 'U' || op.druh == 'L') {
        const auto k = CitajPolia(slova);
        if (!k)
            return std::nullopt;
        op.k.k = *k;
    }
    for (int i = 0; dovoz && i < op.n; ++i) {
        const auto k = CitajPridany(slova);
        if (!k)
            return std::nullopt;
        op.dovoz.push_back(*k);
    }
    return op;
}

// A line cut short by the kill (no newline yet) was never written for the driver either:
// the operation it announces has not started.
Dennik CitajDennik(const fs::path& cesta, std::vector<std::string>& chyby) {
    const std::string obsah = Citaj(cesta);
    Dennik dennik;
    std::size_t zaciatok = 0;
    for (std::size_t koniec; (koniec = obsah.find('\n', zaciatok)) != std::string::npos;
         zaciatok = koniec + 1) {
        const std::string riadok = obsah.substr(zaciatok, koniec - zaciatok);
        if (riadok == "H" && dennik.prerusena) {
            dennik.dokoncene.push_back(*dennik.prerusena);
            dennik.prerusena.reset();
        } else if (riadok == "S" && dennik.prerusena && dennik.prerusena->druh == 'R' &&
                   !dennik.prerusena->odstranuje) {
            dennik.prerusena->odstranuje = true;
        } else if (const auto op = CitajOperaciu(riadok); op && !dennik.prerusena) {
            dennik.prerusena = op;
        } else {
            chyby.push_back("log line out of place: " + riadok);
        }
    }
    return dennik;
}

// Takes the contact of these fields out of the trash.
bool ZKosa(Kontakty& kos, const Kontakt& k) {
    const auto it = std::find_if(kos.begin(), kos.end(), [&](const auto& o) { return o.k == k; });
    if (it == kos.end())
        return false;
    kos.erase(it);
    return true;
}

bool Vykonaj(Kontakty& zoznam, Kontakty& kos, const Operacia& op) {
    const auto n = static_cast<std::size_t>(op.n);
    switch (op.druh) {
    case 'D':
        if (n < 1 || n > zoznam.size())
            return false;
        kos.push_back(zoznam[n - 1]);
        zoznam.erase(zoznam.begin() + op.n - 1);
        return true;
    case 'W':
        kos.insert(kos.end(), zoznam.begin(), zoznam.end());
        zoznam.clear();
        return true;
    case 'N':
        if (!ZKosa(kos, op.k.k))
            return false;
        zoznam.push_back(op.k);
        return true;
    case 'T':
        return ZKosa(kos, op.k.k);
    case 'B':
        if (op.spat == 'i') {
            if (n > zoznam.size())
                return false;
            kos.insert(kos.end(), zoznam.end() - op.n, zoznam.end());
            zoznam.resize(zoznam.size() - n);
        } else if (op.spat == 'd') {
            if (n < 1 || n - 1 > zoznam.size())
                return false;
            for (std::size_t i = 0; i < op.dovoz.size(); ++i) {
                if (!ZKosa(kos, op.dovoz[i].k))
                    return false;
                zoznam.insert(zoznam.begin() + static_cast<long>(n - 1 + i), op.dovoz[i]);
            }
        }
        return true;
    case 'P':
        zoznam.push_back(op.k);
        return true;
    case 'I':
        zoznam.insert(zoznam.end(), op.dovoz.begin(), op.dovoz.end());
        return true;
    case 'R':
        return true;
    case 'U':
        if (n < 1 || n > zoznam.size())
            return false;
        // The card stays with the contact.
        zoznam[n - 1].k = op.k.k;
        return true;
    case 'O':
        if (n < 1 || n > zoznam.size())
            return false;
        zoznam.erase(zoznam.begin() + op.n - 1);
        return true;
    case 'V':
        zoznam.clear();
        return true;
    case 'L': {
        std::vector<int> cisla = op.cisla;
        std::sort(cisla.begin(), cisla.end());
        if (cisla.size() < 2 || cisla.front() < 1 ||
            static_cast<std::size_t>(cisla.back()) > zoznam.size())
            return false;
        zoznam[static_cast<std::size_t>(cisla.front() - 1)].k = op.k.k;
        for (auto it = cisla.rbegin(); it + 1 != cisla.rend(); ++it)
            zoznam.erase(zoznam.begin() + (*it - 1));
        return true;
    }
    case 'K':
        for (std::size_t j = 0; j < op.cisla.size(); ++j) {
            if (op.cisla[j] < 1 || static_cast<std::size_t>(op.cisla[j]) > zoznam.size())
                return false;
            zoznam[static_cast<std::size_t>(op.cisla[j] - 1)].karta = op.karty[j];
        }
        return true;
    }
    return false;
}

// What the store may hold after `op` was killed part way: the contact it concerns in its
// old or its new state. Delete-all removes the records from the top, so there any leading
// part of the old list may remain; an import adds any first part of its contacts, and an
// import taken back leaves the same, as its removal goes from the top down.
std::vector<Kontakty> MozneStavy(const Kontakty& pred, const Kontakty& kos, const Operacia& op) {
    std::vector<Kontakty> stavy{pred};
    // An undo of a delete brings its contacts back in their order, the first ones first; an
    // undo of an import takes its contacts away from the top down.
    if (op.druh == 'B' && op.spat == 'd') {
        Kontakty po = pred;
        for (std::size_t i = 0; i < op.dovoz.size() && op.n >= 1 &&
                                static_cast<std::size_t>(op.n) - 1 + i <= po.size();
             ++i) {
            po.insert(po.begin() + op.n - 1 + static_cast<long>(i), op.dovoz[i]);
            stavy.push_back(po);
        }
        return stavy;
    }
    if (op.druh == 'B' && op.spat == 'i') {
        Kontakty po = pred;
        for (int i = 0; i < op.n && !po.empty(); ++i) {
            po.pop_back();
            stavy.push_back(po);
        }
        return stavy;
    }
    if (op.druh == 'I' || op.druh == 'R') {
        for (std::size_t n = 1; n <= op.dovoz.size(); ++n) {
            stavy.push_back(pred);
            stavy.back().insert(stavy.back().end(), op.dovoz.begin(),
                                op.dovoz.begin() + static_cast<long>(n));
        }
        return stavy;
    }
    if (op.druh == 'L') {
        // The kept contact rewritten, then the others deleted from the highest down: every
        // contact's data stays, in the kept one or still in its own record.
        std::vector<int> cisla = op.cisla;
        std::sort(cisla.begin(), cisla.end());
        if (cisla.size() < 2 || cisla.front() < 1 ||
            static_cast<std::size_t>(cisla.back()) > pred.size())
            return stavy;
        Kontakty po = pred;
        po[static_cast<std::size_t>(cisla.front() - 1)].k = op.k.k;
        stavy.push_back(po);
        for (auto it = cisla.rbegin(); it + 1 != cisla.rend(); ++it) {
            po.erase(po.begin() + (*it - 1));
            stavy.push_back(po);
        }
        return stavy;
    }
    if (op.druh == 'K') {
        // Each card either old or new.
        stavy.clear();
        for (std::size_t nove = 0; nove < (std::size_t{1} << op.cisla.size()); ++nove) {
            Kontakty po = pred;
            for (std::size_t j = 0; j < op.cisla.size(); ++j)
                if ((nove >> j) & 1) {
                    if (op.cisla[j] < 1 || static_cast<std::size_t>(op.cisla[j]) > po.size())
                        return {pred};
                    po[static_cast<std::size_t>(op.cisla[j] - 1)].karta = op.karty[j];
                }
            stavy.push_back(std::move(po));
        }
        return stavy;
    }
    if (op.druh == 'V' || op.druh == 'W') {
        for (std::size_t n = 0; n < pred.size(); ++n)
            stavy.emplace_back(pred.begin(), pred.begin() + static_cast<long>(n));
        return stavy;
    }
    Kontakty po = pred;
    Kontakty poKos = kos;
    if (Vykonaj(po, poKos, op))
        stavy.push_back(std::move(po));
    return stavy;
}

// Expected contacts not found at their number with all eleven fields byte-exact.
int Stratene(const Kontakty& ocakavane, const Kontakty& najdene) {
    int stratene = 0;
    for (std::size_t i = 0; i < ocakavane.size(); ++i)
        if (i >= najdene.size() || najdene[i] != ocakavane[i])
            ++stratene;
    return stratene;
}

int CisloZaznamu(const std::string& nazov) {
    if (!nazov.starts_with("kon") || !nazov.ends_with(".jdb") || nazov.size() < 8 ||
        nazov[3] == '0')
        return 0;
    int cislo = 0;
    const auto [koniec, chyba] =
        std::from_chars(nazov.data() + 3, nazov.data() + nazov.size() - 4, cislo);
    return chyba == std::errc() && koniec == nazov.data() + nazov.size() - 4 ? cislo : 0;
}

std::vector<std::string> Nazvy(const fs::path& priecinok) {
    std::vector<std::string> nazvy;
    for (const auto& polozka : fs::directory_iterator(priecinok))
        nazvy.push_back(polozka.path().filename().string());
    return nazvy;
}

struct Kontrola {
    std::vector<std::string> chyby;
    int oznamov = 0;
    // Notices of cards set aside.
    int odlozenych = 0;
    // Kills that left one record file under two names.
    int dvojmien = 0;
};

// A copy of the store that keeps hard links, as a kill between a link and the removal of
// the old name leaves one file under two names.
void Kopiruj(const fs::path& zdroj, const fs::path& ciel) {
    std::map<std::pair<dev_t, ino_t>, fs::path> skopirovane;
    fs::create_directories(ciel);
    for (const auto& polozka : fs::recursive_directory_iterator(zdroj)) {
        const fs::path kopia = ciel / fs::relative(polozka.path(), zdroj);
        if (polozka.is_directory()) {
            fs::create_directories(kopia);
            continue;
        }
        struct stat stav {};
        if (::stat(polozka.path().c_str(), &stav) != 0)
            throw std::runtime_error("stat " + polozka.path().string());
        const auto [it, novy] = skopirovane.emplace(std::pair{stav.st_dev, stav.st_ino}, kopia);
        if (novy)
            fs::copy_file(polozka.path(), kopia);
        else
            fs::create_hard_link(it->second, kopia);
    }
}

// The files as the kill left them: only the count, the records, the cards and temporary
// files, and no record above the count, since the start-up pass would never see it.
void SkontrolujPoZabiti(const fs::path& koren, Kontrola& kontrola) {
    for (const auto& nazov : Nazvy(koren))
        if (nazov != "config.cfg" && nazov != "Kontakty" && nazov != "Karty" &&
            nazov != "Odstranene" && !JeDocasnySubor(nazov))
            kontrola.chyby.push_back("unexpected file " + nazov);
    if (fs::exists(koren / "Karty"))
        for (const auto& nazov : Nazvy(koren / "Karty"))
            if (nazov != "Odlozene" && nazov != NazovPoradia && !nazov.ends_with(".vcf") &&
                !JeDocasnySubor(nazov))
                kontrola.chyby.push_back("unexpected file Karty/" + nazov);
    int pocet = 0;
    try {
        pocet = Sklad(koren).NacitajPocet();
    } catch (const std::exception& chyba) {
        kontrola.chyby.push_back(std::string("count unreadable after a kill: ") + chyba.what());
        return;
    }
    for (const auto& nazov : Nazvy(koren / "Kontakty")) {
        const int cislo = CisloZaznamu(nazov);
        if (fs::hard_link_count(koren / "Kontakty" / nazov) > 1)
            ++kontrola.dvojmien;
        if (cislo > pocet)
            kontrola.chyby.push_back(nazov + " lies above the count " + std::to_string(pocet));
        else if (cislo == 0 && !JeDocasnySubor(nazov))
            kontrola.chyby.push_back("unexpected file Kontakty/" + nazov);
    }
}

// Opens the store as the program does on start and returns its contacts; after the
// start-up pass the store is dense, the count file says so, and no temporary file is left.
Kontakty OtvorAkoProgram(const fs::path& koren, Kontrola& kontrola) {
    Sklad sklad(koren);
    sklad.NastavOznamovanie([&](const std::string& text) {
        ++kontrola.oznamov;
        // A kill between a contact's card and its record, or between a record's removal
        // and its card's, leaves a card of no contact.
        const std::string odlozene = SpravaOdlozeneKarty(1);
        if (text.starts_with(odlozene.substr(0, odlozene.find('('))))
            ++kontrola.odlozenych;
        else if (text != SpravaChybaCitania)
            kontrola.chyby.push_back("unexpected notice " + text);
    });
    try {
        sklad.NastavPocetKontaktov(sklad.NacitajPocet());
        sklad.NacitajZoznam();
    } catch (const std::exception& chyba) {
        kontrola.chyby.push_back(std::string("start-up failed: ") + chyba.what());
        return {};
    }
    const int pocet = sklad.PocetKontaktov();
    if (Citaj(sklad.CestaPoctu()) != std::to_string(pocet) + "\r\n")
        kontrola.chyby.push_back("config.cfg does not hold " + std::to_string(pocet));

    std::set<std::string> ocakavane, karty;
    for (int i = 1; i <= pocet; ++i) {
        ocakavane.insert("kon" + std::to_string(i) + ".jdb");
        if (sklad.MaKartu(i))
            karty.insert("kon" + std::to_string(i) + ".vcf");
    }
    std::set<std::string> vKoreni{"config.cfg", "Kontakty"};
    if (fs::exists(koren / "Odstranene"))
        vKoreni.insert("Odstranene");
    std::vector<std::pair<fs::path, std::set<std::string>>> priecinky{
        {koren, vKoreni}, {sklad.PriecinokKontaktov(), ocakavane}};
    // The cards are those of the contacts, and the set-aside ones.
    if (fs::exists(sklad.PriecinokKariet())) {
        priecinky[0].second.insert("Karty");
        if (fs::exists(sklad.PriecinokOdlozenychKariet()))
            karty.insert("Odlozene");
        if (fs::exists(sklad.CestaPoradia()))
            karty.insert(std::string(NazovPoradia));
        priecinky.emplace_back(sklad.PriecinokKariet(), karty);
    } else if (!karty.empty()) {
        kontrola.chyby.push_back("cards without their folder");
    }
    for (const auto& [priecinok, nazvy] : priecinky) {
        for (const auto& nazov : Nazvy(priecinok))
            if (!nazvy.contains(nazov))
                kontrola.chyby.push_back("left after start-up: " + nazov);
        for (const auto& nazov : nazvy)
            if (!fs::exists(priecinok / nazov))
                kontrola.chyby.push_back("missing after start-up: " + nazov);
    }

    Kontakty kontakty;
    const ZoznamKontaktov& zoznam = sklad.Zoznam();
    if (zoznam.PocetRiadkov() != pocet + 2)
        kontrola.chyby.push_back("the list has " + std::to_string(zoznam.PocetRiadkov()) +
                                 " rows for " + std::to_string(pocet) + " contacts");
    for (int i = 1; i <= pocet && kontrola.chyby.empty(); ++i) {
        const auto karta = sklad.CitajKartu(i);
        if (karta.has_value() != sklad.MaKartu(i))
            kontrola.chyby.push_back("contact " + std::to_string(i) + " has a card unread");
        kontakty.push_back({sklad.OtvorKontakt(i), karta ? NazovKartyHavarie(*karta) : ""});
        const auto riadok = ZoznamKontaktov::TextyKontaktu(kontakty.back().k);
        for (int stlpec = 1; stlpec < ZoznamKontaktov::PocetStlpcov; ++stlpec)
            if (zoznam.Text(i, stlpec) != riadok[static_cast<std::size_t>(stlpec - 1)])
                kontrola.chyby.push_back("list row " + std::to_string(i) + " differs");
    }
    return kontakty;
}

// The contacts in the trash as the program finds them.
Kontakty VKose(const fs::path& koren, std::vector<std::string>& chyby) {
    Sklad sklad(koren);
    Kontakty kos;
    try {
        for (const OdstranenyKontakt& o : Kos(sklad).Obsah())
            kos.push_back({o.kontakt, o.karta.empty() ? "" : NazovKartyHavarie(o.karta)});
    } catch (const std::exception& chyba) {
        chyby.push_back(std::string("the trash does not read: ") + chyba.what());
    }
    return kos;
}

// The fields of the contacts, in an order of their own: a card set aside by a kill in a
// move to or from the trash leaves its contact there without it.
std::vector<std::vector<std::string>> Polia(const Kontakty& a, const Kontakty& b = {}) {
    std::vector<std::vector<std::string>> polia;
    for (const Kontakty* kontakty : {&a, &b})
        for (const KontaktSKartou& k : *kontakty) {
            auto& p = polia.emplace_back();
            for (const auto pole : PoliaKontaktu)
                p.push_back(k.k.*pole);
        }
    std::sort(polia.begin(), polia.end());
    return polia;
}

class Beh {
public:
    Beh(const fs::path& koren, const fs::path& dennik, const fs::path& chyby, unsigned seed,
        const std::vector<std::string>& poruchy) {
        int rura[2];
        if (::pipe2(rura, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t akcie;
        posix_spawn_file_actions_init(&akcie);
        posix_spawn_file_actions_adddup2(&akcie, rura[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&akcie, STDERR_FILENO, chyby.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string k = koren.string(), d = dennik.string(), s = std::to_string(seed);
        std::string program = HAVARIA, operacii = "100000";
        char* argumenty[] = {program.data(),
                             const_cast<char*>(k.c_str()),
                             const_cast<char*>(d.c_str()),
                             const_cast<char*>(s.c_str()),
                             operacii.data(),
                             nullptr};
        std::vector<std::string> premenne(poruchy);
        for (char** p = environ; *p; ++p)
            premenne.emplace_back(*p);
        std::vector<char*> prostredie;
        for (auto& premenna : premenne)
            prostredie.push_back(premenna.data());
        prostredie.push_back(nullptr);
        const int chyba =
            posix_spawn(&pid_, HAVARIA, &akcie, nullptr, argumenty, prostredie.data());
        posix_spawn_file_actions_destroy(&akcie);
        ::close(rura[1]);
        citanie_ = rura[0];
        if (chyba != 0)
            throw std::runtime_error("cannot start " HAVARIA);
    }
    ~Beh() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(citanie_);
    }
    Beh(const Beh&) = delete;
    Beh& operator=(const Beh&) = delete;

    // True once the driver has opened the store and begun its operations.
    bool CakajNaStart() {
        pollfd p{citanie_, POLLIN, 0};
        char znak = 0;
        return ::poll(&p, 1, 20000) == 1 && ::read(citanie_, &znak, 1) == 1 && znak == 'r';
    }

    // Waits until the operation the driver announced last is of the given kind; false when
    // none came in time.
    bool CakajNaOperaciu(char druh, std::chrono::milliseconds najdlhsie) {
        const auto koniec = std::chrono::steady_clock::now() + najdlhsie;
        for (;;) {
            const auto zostava = std::chrono::duration_cast<std::chrono::milliseconds>(
                koniec - std::chrono::steady_clock::now());
            pollfd p{citanie_, POLLIN, 0};
            if (zostava.count() <= 0 || ::poll(&p, 1, static_cast<int>(zostava.count())) != 1)
                return false;
            char blok[256];
            const ssize_t n = ::read(citanie_, blok, sizeof blok);
            if (n <= 0)
                return false;
            if (blok[n - 1] == druh)
                return true;
        }
    }

    // Kills the driver and returns its wait status.
    int Zabi() {
        ::kill(pid_, SIGKILL);
        int stav = 0;
        ::waitpid(pid_, &stav, 0);
        pid_ = -1;
        return stav;
    }

private:
    pid_t pid_ = -1;
    int citanie_ = -1;
};

int PocetZabiti() {
    const QByteArray hodnota = qgetenv("TOBREL_HAVARIE");
    return hodnota.isEmpty() ? 500 : hodnota.toInt();
}

} // namespace

class TestHavaria : public QObject {
    Q_OBJECT

private slots:
    void zabijanie() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const fs::path zaklad = dir.path().toStdString();
        const fs::path koren = zaklad / "sklad", kopia = zaklad / "kopia";
        const fs::path dennik = zaklad / "dennik", chybovy = zaklad / "stderr";
        fs::create_directories(koren / "Kontakty");
        Zapis(koren / "config.cfg", "0\r\n");

        const int ciel = PocetZabiti();
        std::mt19937 nahoda(20240611);
        Kontakty model, kos;
        int zabiti = 0, pocasStartu = 0, dokoncenych = 0, oznamov = 0, dvojmien = 0;
        int odlozenych = 0;
        std::map<char, int> prerusene;
        int stratene = 0;
        std::vector<std::string> chyby;
        for (unsigned beh = 0; zabiti < ciel && chyby.empty(); ++beh) {
            int stav = 0;
            fs::remove(dennik);
            // Pairs of runs share their kind of moves, so that each kind meets each kind of
            // kill below.
            const std::array<std::vector<std::string>, 3> druhyPresunov = {
                std::vector<std::string>{},
                {"TOBREL_BEZ_RENAMEAT2=1"},
                {"TOBREL_BEZ_RENAMEAT2=1", "TOBREL_LINK_ZLYHA=" + std::to_string(EPERM)}};
            {
                Beh driver(koren, dennik, chybovy, 7919 * beh + 1, druhyPresunov[(beh / 2) % 3]);
                // One kill in eight comes at any moment of start-up, often inside the
                // driver's own repair of what the last kill left. The rest come while it
                // works: after a pause of a varying scale, or aimed at an operation of one
                // kind, just after it has begun, as the short steps of a delete would
                // seldom meet a kill by chance.
                if (beh % 8 == 0) {
                    std::this_thread::sleep_for(std::chrono::microseconds(
                        std::uniform_int_distribution<int>(0, 4000)(nahoda)));
                } else if (!driver.CakajNaStart()) {
                    chyby.push_back("the driver did not start: " + Citaj(chybovy));
                    break;
                } else if (beh % 2 == 0) {
                    const int mierka = std::array{500, 3000, 15000}[beh % 3];
                    std::this_thread::sleep_for(std::chrono::microseconds(
                        std::uniform_int_distribution<int>(0, mierka)(nahoda)));
                } else {
                    const char druh =
                        std::array{'P', 'U', 'O', 'D', 'V', 'W', 'I', 'R', 'S', 'L',
                                   'L', 'K', 'D', 'B', 'B', 'N', 'T', 'W', 'N'}[beh % 19];
                    driver.CakajNaOperaciu(druh, std::chrono::milliseconds(150));
                    const int mierka = std::array{100, 400, 1500}[beh % 3];
                    std::this_thread::sleep_for(std::chrono::microseconds(
                        std::uniform_int_distribution<int>(0, mierka)(nahoda)));
                }
                stav = driver.Zabi();
            }
            if (WIFSIGNALED(stav) && WTERMSIG(stav) == SIGKILL)
                ++zabiti;
            else if (!WIFEXITED(stav) || WEXITSTATUS(stav) != 0)
                chyby.push_back("the driver failed: " + Citaj(chybovy));

            const Dennik zaznam = CitajDennik(dennik, chyby);
            if (Citaj(dennik).empty())
                ++pocasStartu;
            for (const Operacia& op : zaznam.dokoncene)
                if (!Vykonaj(model, kos, op))
                    chyby.push_back("logged operation does not fit the store");
            dokoncenych += static_cast<int>(zaznam.dokoncene.size());
            if (zaznam.prerusena)
                ++prerusene[zaznam.prerusena->odstranuje ? 'S' : zaznam.prerusena->druh];

            fs::remove_all(kopia);
            Kopiruj(koren, kopia);
            Kontrola kontrola;
            SkontrolujPoZabiti(kopia, kontrola);
            const Kontakty najdene = OtvorAkoProgram(kopia, kontrola);
            const Kontakty najdeneVKose = VKose(kopia, kontrola.chyby);
            oznamov += kontrola.oznamov;
            odlozenych += kontrola.odlozenych;
            dvojmien += kontrola.dvojmien;
            chyby.insert(chyby.end(), kontrola.chyby.begin(), kontrola.chyby.end());

            const auto stavy = zaznam.prerusena ? MozneStavy(model, kos, *zaznam.prerusena)
                                                : std::vector<Kontakty>{model};
            // What moves between the list and the trash is in one of them; anything else
            // leaves the trash as it was, but for the one contact removed for good.
            const char druh = zaznam.prerusena ? zaznam.prerusena->druh : 0;
            if (std::string_view("DWBN").find(druh) != std::string_view::npos && druh != 0) {
                if (Polia(najdene, najdeneVKose) != Polia(model, kos))
                    chyby.push_back("after kill " + std::to_string(zabiti) +
                                    " contacts moved to or from the trash are lost or twice");
            } else {
                Kontakty bezOdstraneneho = kos;
                if (druh == 'T')
                    ZKosa(bezOdstraneneho, zaznam.prerusena->k.k);
                if (Polia(najdeneVKose) != Polia(kos) &&
                    (druh != 'T' || Polia(najdeneVKose) != Polia(bezOdstraneneho)))
                    chyby.push_back("after kill " + std::to_string(zabiti) +
                                    " the trash changed unasked");
            }
            if (std::find(stavy.begin(), stavy.end(), najdene) == stavy.end()) {
                // Measured against the nearest state the store may hold.
                std::pair najblizsi{std::numeric_limits<int>::max(), 0};
                for (const Kontakty& s : stavy)
                    najblizsi =
                        std::min(najblizsi, std::pair{Stratene(s, najdene),
                                                      std::max(0, static_cast<int>(najdene.size()) -
                                                                      static_cast<int>(s.size()))});
                stratene += najblizsi.first;
                chyby.push_back("after kill " + std::to_string(zabiti) + " the store holds " +
                                std::to_string(najdene.size()) +
                                " contacts: " + std::to_string(najblizsi.first) +
                                " expected ones missing or altered, " +
                                std::to_string(najblizsi.second) + " unexpected");
            }
            // The interrupted operation has now settled one way; the driver will find the
            // same when it repairs the original on its next start.
            model = najdene;
            kos = najdeneVKose;
        }

        // The original, repaired in place, is what the model says.
        Kontrola kontrola;
        SkontrolujPoZabiti(koren, kontrola);
        if (OtvorAkoProgram(koren, kontrola) != model)
            chyby.push_back("the store itself differs from the checked copy");
        chyby.insert(chyby.end(), kontrola.chyby.begin(), kontrola.chyby.end());

        std::printf("kills: %d, contacts or cards lost or misplaced: %d; notices of cards set "
                    "aside: %d\n",
                    zabiti, stratene, odlozenych);
        std::printf(
            "kills during an add: %d, an import: %d, an import taken back while adding: "
            "%d, while removing: %d, an overwrite: %d, a merge: %d, a batch of cards: %d, a "
            "delete: %d, a delete-all: %d, before any operation: %d; operations "
            "completed: %d; repair notices: %d; records left under two names: %d\n",
            prerusene['P'], prerusene['I'], prerusene['R'], prerusene['S'], prerusene['U'],
            prerusene['L'], prerusene['K'], prerusene['O'], prerusene['V'], pocasStartu,
            dokoncenych, oznamov, dvojmien);
        std::printf("kills during a delete into the trash: %d, a delete of all into it: %d, an "
                    "undo: %d, a restore: %d, a removal for good: %d; contacts in the trash at "
                    "the end: %zu\n",
                    prerusene['D'], prerusene['W'], prerusene['B'], prerusene['N'], prerusene['T'],
                    kos.size());
        std::fflush(stdout);
        for (const auto& chyba : chyby)
            qWarning("%s", chyba.c_str());
        QVERIFY(chyby.empty());
        QCOMPARE(stratene, 0);
        QCOMPARE(zabiti, ciel);
        // Kills that meet no operation would prove nothing.
        for (const char druh :
             {'P', 'I', 'R', 'S', 'U', 'L', 'K', 'O', 'V', 'D', 'W', 'B', 'N', 'T'})
            QVERIFY(prerusene[druh] > 0);
        QVERIFY(dokoncenych > 0);
    }
};

QTEST_GUILESS_MAIN(TestHavaria)
#include "tst_havaria.moc"
