// The list build with several reader threads: the ordered hand-over itself, and builds of
// damaged stores that must come out exactly as with one reader.
#include "chyba_suboru.h"
#include "poradove_citanie.h"
#include "sklad.h"
#include "subory.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string Meno(int i) {
    return "Meno" + std::to_string(i);
}

std::string Zaznam(int i) {
    return Meno(i) + "\r\nPriezvisko\r\nPrez\r\n\r\n\r\nMesto\r\n\r\nTel\r\ne@x\r\n\r\nMob\r\n";
}

// How a store was made before the build.
using Priprava = std::function<void(const fs::path& koren)>;

void Naplnit(const fs::path& koren, int pocet, int zapisanych) {
    fs::create_directories(koren / "Kontakty");
    for (int i = 1; i <= zapisanych; ++i)
        Zapis(koren / ("Kontakty/kon" + std::to_string(i) + ".jdb"), Zaznam(i));
    Zapis(koren / "config.cfg", std::to_string(pocet) + "\r\n");
}

fs::path Zaznamu(const fs::path& koren, int i) {
    return koren / ("Kontakty/kon" + std::to_string(i) + ".jdb");
}

// Everything a build shows and leaves: each notice with the rows behind it, the error,
// the rows, the count, and the files.
struct Vysledok {
    std::vector<std::string> udalosti;
    std::vector<std::string> riadky;
    int pocet = 0;
    Snimka subory;
};

Vysledok Zostav(const fs::path& koren, unsigned citace) {
    Vysledok vysledok;
    Sklad sklad(koren);
    sklad.NastavPocetCitacov(citace);
    sklad.NastavOznamovanie([&](const std::string& text) {
        vysledok.udalosti.push_back(text + " @" +
                                    std::to_string(sklad.Zoznam().PocetKontaktovychRiadkov()));
    });
    try {
        sklad.Obnov();
    } catch (const ChybaSuboru& chyba) {
        vysledok.udalosti.push_back(std::string("error: ") + chyba.what() + " @" +
                                    std::to_string(sklad.Zoznam().PocetKontaktovychRiadkov()));
    }
    for (int r = 1; r <= sklad.Zoznam().PocetKontaktovychRiadkov(); ++r)
        vysledok.riadky.push_back(sklad.Zoznam().Text(r, 0) + sklad.Zoznam().Text(r, 1));
    vysledok.pocet = sklad.PocetKontaktov();
    vysledok.subory = Obsah(koren);
    return vysledok;
}

} // namespace

Q_DECLARE_METATYPE(Priprava)

class TestCitace : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    int poradie_ = 0;

    fs::path NovyKoren() { return fs::path(dir_.path().toStdString()) / std::to_string(++poradie_); }

private slots:
    void poradieAZastavenie_data() {
        QTest::addColumn<unsigned>("vlakna");
        QTest::addColumn<std::int64_t>("blok");
        QTest::addColumn<bool>("uvolnujuCitace");
        QTest::newRow("1") << 1u << std::int64_t{32} << false;
        QTest::newRow("2") << 2u << std::int64_t{32} << false;
        QTest::newRow("8") << 8u << std::int64_t{32} << false;
        QTest::newRow("8, one a block, freed by the readers") << 8u << std::int64_t{1} << true;
    }
    // The results arrive in order, whole whoever frees them; a stop early in a huge range
    // reads only a window more.
    void poradieAZastavenie() {
        QFETCH(unsigned, vlakna);
        QFETCH(std::int64_t, blok);
        QFETCH(bool, uvolnujuCitace);
        // Longer than any string held in place, so that each result is on the heap.
        const auto text = [](std::int64_t i) {
            return "výsledok čítania číslo " + std::to_string(i);
        };
        std::vector<std::int64_t> pouzite;
        std::atomic<std::int64_t> precitanych{0};
        CitajPoradovo<std::string>(
            std::int64_t{1} << 40, vlakna,
            [&](std::int64_t i) {
                ++precitanych;
                return text(i * 3);
            },
            [&](std::int64_t i, std::string&& hodnota) {
                if (hodnota != text(i * 3))
                    throw std::logic_error("a result was handed over with another number");
                pouzite.push_back(i);
                return i < 5000;
            },
            {.velkostBloku = blok, .uvolnujuCitace = uvolnujuCitace});
        QCOMPARE(pouzite.size(), std::size_t{5000});
        QCOMPARE(pouzite.back(), std::int64_t{5000});
        QVERIFY(std::is_sorted(pouzite.begin(), pouzite.end()));
        QVERIFY(precitanych.load() < 5000 + 4 * 32 * 16 + 32 * 16);
    }

    // An exception from a reader reaches the caller after every number below it was used,
    // and none above it.
    void chybaCitaca() {
        for (const unsigned vlakna : {1u, 2u, 8u}) {
            std::int64_t posledne = 0;
            QVERIFY_THROWS_EXCEPTION(
                std::runtime_error,
                (CitajPoradovo<std::int64_t>(
                    3000, vlakna,
                    [](std::int64_t i) {
                        if (i == 777)
                            throw std::runtime_error("unreadable");
                        return i;
                    },
                    [&](std::int64_t i, std::int64_t&&) {
                        posledne = i;
                        return true;
                    })));
            QCOMPARE(posledne, std::int64_t{776});
        }
    }

    void pocetCitacov() {
        QCOMPARE(PocetCitacov(10), 1u);
        QVERIFY(PocetCitacov(100000) >= 2 && PocetCitacov(100000) <= 16);
    }

    void akoJedenCitac_data() {
        QTest::addColumn<unsigned>("vlakna");
        QTest::addColumn<Priprava>("priprava");
        const std::vector<std::pair<const char*, Priprava>> sklady = {
            {"sound", [](const fs::path& k) { Naplnit(k, 900, 900); }},
            {"count past the records", [](const fs::path& k) { Naplnit(k, 950, 900); }},
            {"gaps",
             [](const fs::path& k) {
                 Naplnit(k, 900, 900);
                 fs::remove(Zaznamu(k, 10));
                 fs::remove(Zaznamu(k, 500));
                 fs::remove(Zaznamu(k, 501));
             }},
            {"unreadable in the middle",
             [](const fs::path& k) {
                 Naplnit(k, 900, 900);
                 fs::remove(Zaznamu(k, 400));
                 fs::create_directory(Zaznamu(k, 400));
             }},
            {"unreadable after a gap",
             [](const fs::path& k) {
                 Naplnit(k, 900, 900);
                 fs::remove(Zaznamu(k, 100));
                 fs::remove(Zaznamu(k, 700));
                 fs::create_directory(Zaznamu(k, 700));
             }},
        };
        for (const unsigned vlakna : {2u, 8u})
            for (const auto& [nazov, priprava] : sklady)
                QTest::addRow("%u threads, %s", vlakna, nazov) << vlakna << priprava;
    }
    // The same notices with the same rows behind them, the same error, rows, count and
    // files as the build with one reader.
    void akoJedenCitac() {
        QFETCH(unsigned, vlakna);
        QFETCH(Priprava, priprava);
        const fs::path jeden = NovyKoren();
        const fs::path viac = NovyKoren();
        priprava(jeden);
        priprava(viac);
        const Vysledok ocakavany = Zostav(jeden, 1);
        const Vysledok vysledok = Zostav(viac, vlakna);
        QCOMPARE(vysledok.udalosti.size(), ocakavany.udalosti.size());
        for (std::size_t i = 0; i < ocakavany.udalosti.size(); ++i) {
            // The error names the record's own path, which differs by folder.
            std::string text = vysledok.udalosti[i];
            if (const auto miesto = text.find(viac.string()); miesto != std::string::npos)
                text.replace(miesto, viac.string().size(), jeden.string());
            QCOMPARE(text, ocakavany.udalosti[i]);
        }
        QCOMPARE(vysledok.riadky, ocakavany.riadky);
        QCOMPARE(vysledok.pocet, ocakavany.pocet);
        QCOMPARE(vysledok.subory, ocakavany.subory);
    }

    // A record deleted while the readers run: the build either has read it or sees it
    // missing; either way the list and the count agree with each other and the rows are
    // the records' own texts in order.
    void zaznamZmiznePocasCitania() {
        const fs::path koren = NovyKoren();
        Naplnit(koren, 20000, 20000);
        Sklad sklad(koren);
        sklad.NastavPocetCitacov(8);
        std::vector<std::string> oznamy;
        sklad.NastavOznamovanie([&](const std::string& text) { oznamy.push_back(text); });
        std::jthread mazanie([&] { fs::remove(Zaznamu(koren, 15000)); });
        sklad.Obnov();
        mazanie.join();
        const int riadkov = sklad.Zoznam().PocetKontaktovychRiadkov();
        QCOMPARE(sklad.PocetKontaktov(), riadkov);
        QVERIFY(riadkov == 20000 || riadkov == 19999);
        QCOMPARE(oznamy.size(), std::size_t(riadkov == 20000 ? 0 : 1));
        int zaznam = 0;
        for (int r = 1; r <= riadkov; ++r) {
            ++zaznam;
            if (riadkov == 19999 && zaznam == 15000)
                ++zaznam;
            QCOMPARE(sklad.Zoznam().Text(r, 1), Meno(zaznam) + " Priezvisko");
        }
    }
};

QTEST_GUILESS_MAIN(TestCitace)
#include "tst_citace.moc"
