// Measures search and sort with 100,000 contacts, each beside a baseline taken in the same
// run, printed with the ratio and the goal:
//   - one keystroke in the main window's search box, from the text change to the list
//     view laid out and painted, for a query that narrows the previous one and for a
//     fresh one-letter query that finds most of the store, in the store's order and sorted
//     by name; beside a bare memmem scan of the same folded texts; goal: one frame, 16 ms;
//   - a query of 30,000 characters pasted into the search box, as the window shows it:
//     one word repeated, the fields of the first contacts, and signs and digits that most
//     contacts hold; and an edit in the middle of the second; beside the raw memmem scan
//     for "kova"; goal: within 4 times;
//   - sorting by name with the keys kept, beside std::sort of the same QCollator sort
//     keys made beforehand; goal: within 2 times; the first sort, which makes the keys,
//     is printed too;
//   - the heap the list, its search entries and the name keys take per contact; goal:
//     1 KiB.
// The window runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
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

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <malloc.h>
#include <numeric>
#include <string.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int Pocet = 100000;
constexpr int Kola = 15;
constexpr double CielKlavesu = 16.0;
constexpr double CielTriedenia = 2.0;
constexpr double CielPamate = 1024.0;
constexpr int KolaVlozenia = 7;
constexpr double CielVlozenia = 4.0;

std::size_t HaldaVPouziti() {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The baseline of a keystroke: the folded texts scanned for the word, the numbers kept.
std::vector<int> SuroveHladanie(const IndexHladania& index, std::string_view slovo) {
    std::vector<int> najdene;
    for (int n = 1; n <= index.Pocet(); ++n) {
        const std::string_view text = index.Zaznam(n).Polia();
        if (::memmem(text.data(), text.size(), slovo.data(), slovo.size()))
            najdene.push_back(n);
    }
    return najdene;
}

// The text typed, and the list shown as the user sees it: laid out and painted.
void Napis(QLineEdit& hladanie, QTableView& zoznam, const QString& text) {
    hladanie.setText(text);
    zoznam.doItemsLayout();
    zoznam.viewport()->repaint();
}

void MerajKlaves(QLineEdit& hladanie, QTableView& zoznam, const IndexHladania& index,
                 const QString& pred, const QString& dotaz, const char* popis) {
    std::vector<double> okno;
    std::vector<double> surove;
    std::size_t najdene = 0;
    for (int kolo = 0; kolo <= Kola; ++kolo) {
        Napis(hladanie, zoznam, pred);
        QCoreApplication::processEvents();
        const double ms = Zmeraj([&] { Napis(hladanie, zoznam, dotaz); });
        QCoreApplication::processEvents();
        const std::string slovo = dotaz.toStdString();
        const double zaklad = Zmeraj([&] { najdene = SuroveHladanie(index, slovo).size(); });
        if (zoznam.model()->rowCount() != static_cast<int>(najdene) + 1)
            Zlyhaj("the window found another number of contacts than the scan");
        if (kolo == 0)
            continue;
        okno.push_back(ms);
        surove.push_back(zaklad);
    }
    const double median = Median(okno);
    std::printf("keystroke %s (%zu of %d found): %s (goal <= %.0f ms), raw memmem scan %s, "
                "ratio %.2f\n",
                popis, najdene, Pocet, Trvanie(median).c_str(), CielKlavesu,
                Trvanie(Median(surove)).c_str(), median / Median(surove));
    std::fflush(stdout);
}

// What the window must find for a query of words between single spaces: the contacts
// that hold each different word, looked for one by one.
std::size_t PocetSoVsetkymiSlovami(const IndexHladania& index, const std::string& dotaz) {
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
    for (int n = 1; n <= index.Pocet(); ++n) {
        const std::string_view text = index.Zaznam(n).Polia();
        pocet += std::all_of(slova.begin(), slova.end(), [&](const std::string& slovo) {
            return ::memmem(text.data(), text.size(), slovo.data(), slovo.size()) != nullptr;
        });
    }
    return pocet;
}

// A long query put into the search box at once, as a paste puts it, from the text `pred`;
// beside the raw scan for one word, the one the keystrokes above end with. `dotaz` is
// as the search folds it already, its words between single spaces.
void MerajVlozenie(QLineEdit& hladanie, QTableView& zoznam, const IndexHladania& index,
                   const std::string& pred, const std::string& dotaz, const char* popis) {
    const std::size_t najdene = PocetSoVsetkymiSlovami(index, dotaz);
    const std::string slovo = "kova";
    std::vector<double> okno;
    std::vector<double> surove;
    for (int kolo = 0; kolo <= KolaVlozenia; ++kolo) {
        Napis(hladanie, zoznam, QString::fromStdString(pred));
        QCoreApplication::processEvents();
        const double ms = Zmeraj([&] { Napis(hladanie, zoznam, QString::fromStdString(dotaz)); });
        QCoreApplication::processEvents();
        const double zaklad = Zmeraj([&] { SuroveHladanie(index, slovo); });
        if (zoznam.model()->rowCount() != static_cast<int>(najdene) + 1)
            Zlyhaj("the window found another number of contacts than each word looked for");
        if (kolo == 0)
            continue;
        okno.push_back(ms);
        surove.push_back(zaklad);
    }
    std::printf("%s (%zu characters, %zu of %d found): min %s, median %s; raw memmem scan "
                "for \"%s\": min %s, median %s; ratio of the medians %.2f (goal <= %.0f)\n",
                popis, dotaz.size(), najdene, Pocet,
                Trvanie(*std::min_element(okno.begin(), okno.end())).c_str(),
                Trvanie(Median(okno)).c_str(), slovo.c_str(),
                Trvanie(*std::min_element(surove.begin(), surove.end())).c_str(),
                Trvanie(Median(surove)).c_str(), Median(okno) / Median(surove), CielVlozenia);
    std::fflush(stdout);
}

// The pasted queries: one word again and again; the fields of the first contacts one
// after another, as a paste of an exported list brings them; and the signs and digits
// that most contacts hold somewhere, so that every word is looked for in most of them.
void MerajVlozenia(QLineEdit& hladanie, QTableView& zoznam, const IndexHladania& index) {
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
    MerajVlozenie(hladanie, zoznam, index, "", opakovane, "pasted: one word repeated");
    MerajVlozenie(hladanie, zoznam, index, "", zoznamKontaktov, "pasted: the first contacts");
    MerajVlozenie(hladanie, zoznam, index, "", znaky, "pasted: signs and digits");
    // One character taken out in the middle: the query no longer narrows the last one.
    std::string upraveny = zoznamKontaktov;
    upraveny.erase(upraveny.size() / 2, 1);
    MerajVlozenie(hladanie, zoznam, index, zoznamKontaktov, upraveny,
                  "an edit of it in the middle");
}

void MerajTriedenie(const Sklad& sklad) {
    TriedenieKontaktov triedenie(sklad.Zoznam(), sklad.Index());
    triedenie.NastavStlpec(1);
    std::vector<int> cisla(Pocet);
    std::iota(cisla.begin(), cisla.end(), 1);
    const double prve = Zmeraj([&] { triedenie.Zorad(cisla, false); });

    // The baseline keys: surname and first name, as the sort itself joins them.
    const QCollator kolator(QLocale(QLocale::Slovak, QLocale::Slovakia));
    std::vector<QCollatorSortKey> kluce;
    kluce.reserve(Pocet);
    for (int i = 1; i <= Pocet; ++i) {
        const Kontakt k = vzorove::VzorovyKontakt(i);
        kluce.push_back(kolator.sortKey(QString::fromStdString(k.priezvisko + " " + k.meno)));
    }

    std::vector<double> s;
    std::vector<double> surove;
    for (int kolo = 0; kolo < Kola; ++kolo) {
        std::iota(cisla.begin(), cisla.end(), 1);
        s.push_back(Zmeraj([&] { triedenie.Zorad(cisla, kolo % 2 != 0); }));
        std::vector<QCollatorSortKey> kopia = kluce;
        surove.push_back(Zmeraj([&] {
            std::sort(kopia.begin(), kopia.end(),
                      [](const QCollatorSortKey& a, const QCollatorSortKey& b) {
                          return a.compare(b) < 0;
                      });
        }));
    }
    for (std::size_t i = 0; i + 1 < cisla.size(); ++i)
        if (kluce[static_cast<std::size_t>(cisla[i] - 1)].compare(
                kluce[static_cast<std::size_t>(cisla[i + 1] - 1)]) > 0)
            Zlyhaj("the sort by name left two contacts out of order");
    std::printf("sort by name %d: %s with the keys kept (the first sort, which makes them: %s), "
                "std::sort of the keys %s, ratio %.2f (goal <= %.2f)\n",
                Pocet, Trvanie(Median(s)).c_str(), Trvanie(prve).c_str(),
                Trvanie(Median(surove)).c_str(), Median(s) / Median(surove), CielTriedenia);
    std::fflush(stdout);
}

void MerajPamat(const fs::path& koren) {
    const std::size_t pred = HaldaVPouziti();
    Sklad sklad(koren);
    sklad.NastavPocetKontaktov(Pocet);
    sklad.NacitajZoznam();
    const std::size_t poZozname = HaldaVPouziti();
    TriedenieKontaktov triedenie(sklad.Zoznam(), sklad.Index());
    triedenie.NastavStlpec(1);
    std::vector<int> cisla(Pocet);
    std::iota(cisla.begin(), cisla.end(), 1);
    triedenie.Zorad(cisla, false);
    cisla = {};
    const std::size_t poKlucoch = HaldaVPouziti();
    std::printf("memory %d: %.0f bytes per contact for the list and its search entries, "
                "%.0f with the name keys (goal <= %.0f)\n",
                Pocet, static_cast<double>(poZozname - pred) / Pocet,
                static_cast<double>(poKlucoch - pred) / Pocet, CielPamate);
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
        MerajPamat(koren);

        int argcQt = 1;
        QApplication aplikacia(argcQt, argv);
        PripravAplikaciu(aplikacia);
        Sklad sklad(koren);
        QtHostitel hostitel;
        THlavneOkno okno(sklad, hostitel);
        okno.show();
        QCoreApplication::processEvents();
        if (sklad.Zoznam().PocetKontaktovychRiadkov() != Pocet)
            Zlyhaj("the window did not show the store");
        auto* hladanie = okno.findChild<QLineEdit*>(QStringLiteral("Hladanie"));
        auto* zoznam = okno.findChild<QTableView*>(QStringLiteral("Zoznam"));
        MerajKlaves(*hladanie, *zoznam, sklad.Index(), QStringLiteral("kov"),
                    QStringLiteral("kova"), "\"kov\" to \"kova\"");
        MerajKlaves(*hladanie, *zoznam, sklad.Index(), QStringLiteral("kova"), QStringLiteral("a"),
                    "\"kova\" to \"a\"");
        // The same with the list sorted by name, as a click on "Meno" sorts it.
        emit zoznam->horizontalHeader()->sectionClicked(1);
        MerajKlaves(*hladanie, *zoznam, sklad.Index(), QStringLiteral("kov"),
                    QStringLiteral("kova"), "\"kov\" to \"kova\", sorted by name");
        MerajKlaves(*hladanie, *zoznam, sklad.Index(), QStringLiteral("kova"), QStringLiteral("a"),
                    "\"kova\" to \"a\", sorted by name");
        Napis(*hladanie, *zoznam, QString());
        // The pastes in the store's order again.
        emit zoznam->horizontalHeader()->sectionClicked(0);
        MerajVlozenia(*hladanie, *zoznam, sklad.Index());
        Napis(*hladanie, *zoznam, QString());
        MerajTriedenie(sklad);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_hladanie: %s\n", e.what());
        return 1;
    }
    return 0;
}
