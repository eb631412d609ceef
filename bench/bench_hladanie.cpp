// Measures search and sort with 100,000 contacts in the real main window:
//   - one keystroke in the search box, from the text change to the list laid out and
//     painted: the first letter typed, a letter that narrows the query, a query that
//     finds every contact, one that finds none and a letter deleted, in the store's order
//     and sorted by name; against the goal of one frame at 120 Hz, 8 ms, alone;
//   - a query of 30,000 characters pasted into the search box, as the window shows it:
//     one word repeated, the fields of the first contacts, and signs and digits that most
//     contacts hold; and an edit in the middle of the second; beside a raw memmem scan of
//     the folded texts for "kova" that lays out and paints the same list too; goal:
//     within 4 times;
//   - sorting by name with the keys kept, and the first sort, which makes them, beside
//     std::sort of the same QCollator sort keys made beforehand; goals: within 1.5 and 3
//     times.
// The kinds run interleaved, and each figure is printed as the minimum and the median of
// its rounds, with its verdict. The window runs on the offscreen platform unless
// QT_QPA_PLATFORM says otherwise.
#include "aplikacia.h"
#include "hostitel.h"
#include "sklad.h"
#include "spolocne.h"
#include "telo.h"
#include "triedenie.h"
#include "vzorove_kontakty.h"

#include <QApplication>
#include <QCollator>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QTableView>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <numeric>
#include <set>
#include <string.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int Pocet = 100000;
constexpr int KolaKlavesov = 9;
constexpr int KolaVlozenia = 7;
constexpr int KolaTriedenia = 9;
constexpr double CielKlavesu = 8.0;
constexpr double CielVlozenia = 4.0;
constexpr double CielTriedenia = 1.5;
constexpr double CielPrvehoTriedenia = 3.0;

// The raw scan: the folded texts scanned for the word, the numbers kept.
std::size_t SuroveHladanie(const ZoznamKontaktov& zoznam, std::string_view slovo) {
    std::vector<int> najdene;
    for (int n = 1; n <= zoznam.PocetKontaktovychRiadkov(); ++n) {
        const std::string_view text = zoznam.Zaznam(n).Polia();
        if (::memmem(text.data(), text.size(), slovo.data(), slovo.size()))
            najdene.push_back(n);
    }
    return najdene.size();
}

// The list shown as the user sees it: laid out and painted.
void Vykresli(QTableView& zoznam) {
    zoznam.doItemsLayout();
    zoznam.viewport()->repaint();
}

void Napis(QLineEdit& hladanie, QTableView& zoznam, const QString& text) {
    hladanie.setText(text);
    Vykresli(zoznam);
}

struct Okno {
    QLineEdit& hladanie;
    QTableView& zoznam;
    const ZoznamKontaktov& kontakty;
};

// What the window must find for a query of words between single spaces: the contacts
// that hold each different word, looked for one by one.
std::size_t PocetSoVsetkymiSlovami(const ZoznamKontaktov& zoznam, const std::string& dotaz) {
    std::vector<std::string> slova;
    for (std::size_t i = 0; i < dotaz.size();) {
        const std::size_t koniec = std::min(dotaz.find(' ', i), dotaz.size());
        if (koniec > i)
            slova.push_back(dotaz.substr(i, koniec - i));
        i = koniec + 1;
    }
    std::sort(slova.begin(), slova.end());
    slova.erase(std::unique(slova.begin(), slova.end()), slova.end());
    std::size_t pocet = 0;
    for (int n = 1; n <= zoznam.PocetKontaktovychRiadkov(); ++n) {
        const std::string_view text = zoznam.Zaznam(n).Polia();
        pocet += std::all_of(slova.begin(), slova.end(), [&](const std::string& slovo) {
            return ::memmem(text.data(), text.size(), slovo.data(), slovo.size()) != nullptr;
        });
    }
    return pocet;
}

// One change of the search box's text, from `pred` (set unmeasured) to `dotaz`; the list
// must show what the words of `dotaz` find.
struct Zmena {
    std::string popis;
    std::string pred;
    std::string dotaz;
};

double ZmerajZmenu(const Okno& okno, const Zmena& zmena, std::size_t najdene) {
    Napis(okno.hladanie, okno.zoznam, QString::fromStdString(zmena.pred));
    QCoreApplication::processEvents();
    const QString dotaz = QString::fromStdString(zmena.dotaz);
    const double ms = Zmeraj([&] { Napis(okno.hladanie, okno.zoznam, dotaz); });
    QCoreApplication::processEvents();
    if (okno.zoznam.model()->rowCount() != static_cast<int>(najdene) + 1)
        Zlyhaj("the window found another number of contacts than each word looked for: " +
               zmena.popis);
    return ms;
}

// The keystrokes, interleaved, each against the goal alone.
void MerajKlavesy(const Okno& okno, const char* poradie) {
    const std::vector<Zmena> zmeny = {
        {"the first letter typed, \"\" to \"k\"", "", "k"},
        {"a letter that narrows, \"kov\" to \"kova\"", "kov", "kova"},
        {"a query that finds every contact, \"kova\" to \"a\"", "kova", "a"},
        {"a query that finds none, \"kova\" to \"kovaq\"", "kova", "kovaq"},
        {"a letter deleted, \"kova\" to \"kov\"", "kova", "kov"},
    };
    std::vector<std::function<double()>> druhy;
    std::vector<std::size_t> najdene;
    for (const Zmena& zmena : zmeny)
        najdene.push_back(PocetSoVsetkymiSlovami(okno.kontakty, zmena.dotaz));
    for (std::size_t i = 0; i < zmeny.size(); ++i)
        druhy.push_back([&, i] { return ZmerajZmenu(okno, zmeny[i], najdene[i]); });
    const auto merania = MerajStridavo(KolaKlavesov, druhy);
    for (std::size_t i = 0; i < zmeny.size(); ++i)
        VypisCiel("keystroke, " + zmeny[i].popis + ", " + poradie + " (" +
                      std::to_string(najdene[i]) + " of " + std::to_string(Pocet) + " found)",
                  merania[i], CielKlavesu);
}

// A long query put into the search box at once, as a paste puts it, beside the raw scan
// for one word, the one the keystrokes above end with, that then paints the same list.
void MerajVlozenie(const Okno& okno, const Zmena& zmena) {
    const std::size_t najdene = PocetSoVsetkymiSlovami(okno.kontakty, zmena.dotaz);
    const std::string slovo = "kova";
    const auto vlozenie = [&] { return ZmerajZmenu(okno, zmena, najdene); };
    const auto surove = [&] {
        // The list left as the paste left it, so that the same rows are painted.
        ZmerajZmenu(okno, zmena, najdene);
        return Zmeraj([&] {
            SuroveHladanie(okno.kontakty, slovo);
            Vykresli(okno.zoznam);
        });
    };
    const auto merania = MerajStridavo(KolaVlozenia, {vlozenie, surove});
    VypisPomer(zmena.popis + " (" + std::to_string(zmena.dotaz.size()) + " characters, " +
                   std::to_string(najdene) + " of " + std::to_string(Pocet) + " found)",
               merania[0], "raw memmem scan for \"" + slovo + "\" and the same paint", merania[1],
               CielVlozenia);
}

// The pasted queries: one word again and again; the fields of the first contacts one
// after another, as a paste of an exported list brings them; and the signs and digits
// that most contacts hold somewhere, so that every word is looked for in most of them.
// Each is as the search folds it already, its words between single spaces.
void MerajVlozenia(const Okno& okno) {
    constexpr std::size_t Dlzka = 30000;
    std::string opakovane;
    while (opakovane.size() < Dlzka)
        opakovane += "kova ";
    opakovane.pop_back();
    std::string znaky;
    while (znaky.size() < Dlzka)
        znaky += "@ . / + 0 1 2 3 4 5 6 7 8 9 ";
    znaky.pop_back();
    std::string zoznamKontaktov;
    for (int n = 1; zoznamKontaktov.size() < Dlzka; ++n) {
        const Kontakt k = vzorove::VzorovyKontakt(n);
        for (const auto pole : PoliaKontaktu)
            if (!(k.*pole).empty()) {
                if (!zoznamKontaktov.empty())
                    zoznamKontaktov += ' ';
                zoznamKontaktov += SkladajText(k.*pole);
            }
    }
    MerajVlozenie(okno, {"pasted: one word repeated", "", opakovane});
    MerajVlozenie(okno, {"pasted: the first contacts", "", zoznamKontaktov});
    MerajVlozenie(okno, {"pasted: signs and digits", "", znaky});
    // One character taken out in the middle: the query no longer narrows the last one.
    std::string upraveny = zoznamKontaktov;
    upraveny.erase(upraveny.size() / 2, 1);
    MerajVlozenie(okno, {"an edit of it in the middle", zoznamKontaktov, upraveny});
}

// The contacts in the order of the baseline's keys, ties by number: what every sort by
// name must give.
void OverPoradie(const std::vector<int>& cisla, const std::vector<QCollatorSortKey>& kluce,
                 bool zostupne) {
    if (cisla.size() != kluce.size())
        Zlyhaj("the sort by name lost contacts");
    for (std::size_t i = 0; i + 1 < cisla.size(); ++i) {
        const int a = cisla[i];
        const int b = cisla[i + 1];
        int porovnanie =
            kluce[static_cast<std::size_t>(a - 1)].compare(kluce[static_cast<std::size_t>(b - 1)]);
        if (zostupne)
            porovnanie = -porovnanie;
        if (porovnanie > 0 || (porovnanie == 0 && a > b))
            Zlyhaj("the sort by name left two contacts out of order");
    }
}

// Contact i with a surname few others have: three syllables, with the letters Slovak
// collation puts apart ("ch" after "h", "č" after "c").
Kontakt RoznyKontakt(int i) {
    static constexpr std::array<const char*, 40> Slabiky = {
        "ko", "vá", "čik", "ho", "ra", "chov", "ši", "ľa", "mo", "ná",  "ba", "lá",  "žík", "tu",
        "ro", "ďu", "ri",  "ša", "ka", "cha",  "ne", "že", "ma", "tej", "pa", "vel", "ce",  "ch",
        "du", "ľo", "bo",  "ja", "no", "šík",  "ďa", "ťa", "ze", "ló",  "hu", "bár"};
    Kontakt k = vzorove::VzorovyKontakt(i);
    std::string priezvisko;
    for (unsigned slabika = 0; slabika < 3; ++slabika)
        priezvisko += Slabiky[vzorove::Cislice(i, 20 + slabika, 4) % Slabiky.size()];
    // The first letter a capital one: the syllables begin with ASCII or a two-byte letter.
    if (priezvisko[0] >= 'a' && priezvisko[0] <= 'z')
        priezvisko[0] = static_cast<char>(priezvisko[0] - 'a' + 'A');
    k.priezvisko = priezvisko;
    return k;
}

// Sorting by name with the keys kept and the first sort, which makes them, each beside
// std::sort of the same QCollator keys made beforehand.
void MerajTriedenie(ZoznamKontaktov& zoznam, const std::function<Kontakt(int)>& kontakt) {
    // The baseline's keys: surname and first name, as the sort itself joins them.
    const QCollator kolator(QLocale(QLocale::Slovak, QLocale::Slovakia));
    std::vector<QCollatorSortKey> kluce;
    kluce.reserve(Pocet);
    std::set<std::string> mena;
    for (int i = 1; i <= Pocet; ++i) {
        const Kontakt k = kontakt(i);
        mena.insert(k.priezvisko + " " + k.meno);
        kluce.push_back(kolator.sortKey(QString::fromStdString(k.priezvisko + " " + k.meno)));
    }
    const std::string ktore = std::to_string(mena.size()) + " different names";
    std::vector<int> cisla(Pocet);
    const auto zorad = [&](TriedenieKontaktov& triedenie, bool zostupne) {
        std::iota(cisla.begin(), cisla.end(), 1);
        const double ms = Zmeraj([&] { triedenie.Zorad(cisla, zostupne); });
        OverPoradie(cisla, kluce, zostupne);
        return ms;
    };

    TriedenieKontaktov sKlucmi(zoznam);
    sKlucmi.NastavStlpec(1);
    bool zostupne = false;
    const auto sKlucmiDruh = [&] {
        // Each way in turn, as clicks on the header sort.
        zostupne = !zostupne;
        return zorad(sKlucmi, zostupne);
    };
    const auto prve = [&] {
        TriedenieKontaktov nove(zoznam);
        nove.NastavStlpec(1);
        return zorad(nove, false);
    };
    const auto zaklad = [&] {
        std::vector<QCollatorSortKey> kopia = kluce;
        return Zmeraj([&] {
            std::sort(kopia.begin(), kopia.end(),
                      [](const QCollatorSortKey& a, const QCollatorSortKey& b) {
                          return a.compare(b) < 0;
                      });
        });
    };
    const auto merania = MerajStridavo(KolaTriedenia, {sKlucmiDruh, prve, zaklad});
    const std::string triedenie = "sort by name " + std::to_string(Pocet) + ", " + ktore;
    const std::string zakladText = "std::sort of the keys";
    VypisPomer(triedenie + ", the keys kept", merania[0], zakladText, merania[2], CielTriedenia);
    VypisPomer(triedenie + ", the first, which makes the keys", merania[1], zakladText, merania[2],
               CielPrvehoTriedenia);

    Merania pamat;
    for (int kolo = 0; kolo < NajmenejKol; ++kolo) {
        const std::size_t pred = HaldaVPouziti();
        TriedenieKontaktov nove(zoznam);
        nove.NastavStlpec(1);
        std::iota(cisla.begin(), cisla.end(), 1);
        nove.Zorad(cisla, false);
        pamat.hodnoty.push_back((static_cast<double>(HaldaVPouziti()) - static_cast<double>(pred)) /
                                Pocet);
    }
    VypisPorovnanie("heap of the name keys per contact, " + ktore, pamat, Bajty);
}

// The same with 100,000 contacts of which hardly two share a name, kept in memory only.
void MerajTriedenieRoznych() {
    ZoznamKontaktov zoznam;
    for (int i = 1; i <= Pocet; ++i)
        zoznam.Pridaj(RoznyKontakt(i));
    MerajTriedenie(zoznam, RoznyKontakt);
}

// The offscreen platform tells of every window size it cannot pass on; nothing else is
// dropped.
QtMessageHandler povodneHlasenia = nullptr;

void BezHlaseniOffscreen(QtMsgType druh, const QMessageLogContext& kontext, const QString& text) {
    if (povodneHlasenia && !text.contains(QLatin1String("propagateSizeHints")))
        povodneHlasenia(druh, kontext, text);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [folder for the temporary store]\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    povodneHlasenia = qInstallMessageHandler(BezHlaseniOffscreen);
    try {
        const DocasnyPriecinok pracovny(argc == 2 ? fs::path(argv[1]) : fs::temp_directory_path());
#ifndef NDEBUG
        std::printf("note: not a Release build, the figures do not show the program's speed\n");
#endif
        const fs::path koren = pracovny.Cesta() / "sklad";
        vzorove::VytvorSklad(koren, vzorove::VzoroveZaznamy(Pocet), Pocet);
        fs::create_directories(koren / "Nastavenia");
        vzorove::ZapisSubor(koren / "Nastavenia" / "window.cfg", "0\r\n0\r\n628\r\n484\r\n");

        int argcQt = 1;
        QApplication aplikacia(argcQt, argv);
        PripravAplikaciu(aplikacia);
        Sklad sklad(koren);
        QtHostitel hostitel;
        THlavneOkno hlavne(sklad, hostitel);
        hlavne.show();
        QCoreApplication::processEvents();
        if (sklad.Zoznam().PocetKontaktovychRiadkov() != Pocet)
            Zlyhaj("the window did not show the store");
        auto* hladanie = hlavne.findChild<QLineEdit*>(QStringLiteral("Hladanie"));
        auto* zoznam = hlavne.findChild<QTableView*>(QStringLiteral("Zoznam"));
        if (!hladanie || !zoznam)
            Zlyhaj("the window has no search box or no list");
        const Okno okno{*hladanie, *zoznam, sklad.Zoznam()};
        std::printf("%d contacts, %d rounds or more\n", Pocet, NajmenejKol);
        MerajKlavesy(okno, "in the store's order");
        // The same with the list sorted by name, as a click on "Meno" sorts it.
        emit zoznam->horizontalHeader()->sectionClicked(1);
        MerajKlavesy(okno, "sorted by name");
        Napis(*hladanie, *zoznam, QString());
        // The pastes in the store's order again.
        emit zoznam->horizontalHeader()->sectionClicked(0);
        MerajVlozenia(okno);
        Napis(*hladanie, *zoznam, QString());
        MerajTriedenie(sklad.Zoznam(), vzorove::VzorovyKontakt);
        MerajTriedenieRoznych();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_hladanie: %s\n", e.what());
        return 1;
    }
    return 0;
}
