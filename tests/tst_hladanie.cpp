// Searching the store: the folding of every character the store can hold, the queries a
// person types against a small store, narrowing while typing, and the search entries
// following every change of the store.
#include "chyba_suboru.h"
#include "hladanie.h"
#include "kodovanie.h"
#include "sklad.h"
#include "subory.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;
using namespace std::string_literals;

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

const std::vector<Kontakt> Kontakty = {
    {"Ján", "Kováč", "Janko", "riaditeľ", "Štúrova 12", "Košice", "040 01", "0905 123 456",
     "jan.kovac@azet.sk", "", ""},
    {"Ľubomír", "Šilhavý", "Ľubo", "", "Hlavná 5", "Žilina", "010 01", "+421 905/123 789",
     "lubo@post.sk", "", "0911-222-333"},
    {"Eva", "Kovac", "", "", "Mierová 3", "Bratislava", "811 01", "(02) 123.45.67", "eva@x.sk",
     "www.kovac.sk", "+421 944 555 666"},
    {"Peter", "Chrenko", "", "", "Ďumbierska 7", "Banská Bystrica", "974 01", "048/414 22 33", "",
     "", "0905 999 000"},
};

std::vector<int> Hladaj(const IndexHladania& index, const std::string& text) {
    HladanieKontaktov hladanie;
    return hladanie.Hladaj(index, text);
}

// What Qt makes of a character: the canonical decomposition without its marks, folded.
QString SkladaneQt(QChar znak) {
    QString bezZnamienok;
    for (const QChar c : QString(znak).normalized(QString::NormalizationForm_D))
        if (!c.isMark())
            bezZnamienok += c;
    return bezZnamienok.toCaseFolded();
}

} // namespace

class TestHladanie : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    fs::path koren_;

    // The small store, added through the store and read back by a list build, so that
    // both ways of making the entries are searched.
    Sklad NaplnenyAPrecitany() {
        {
            Sklad sklad(koren_);
            for (const Kontakt& k : Kontakty)
                sklad.PridajKontakt(k);
        }
        Sklad sklad(koren_);
        sklad.Obnov();
        return sklad;
    }

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        static int poradie = 0;
        koren_ = fs::path(dir_.path().toStdString()) / std::to_string(++poradie);
        VytvorPrazdnySklad(koren_);
    }

    void skladanieAkoQt() {
        for (int b = 0; b < 256; ++b) {
            const std::string znak = ZCp1250(std::string(1, static_cast<char>(b)));
            const QString ocakavane = SkladaneQt(QString::fromStdString(znak).front());
            const auto skladane = SkladanieZnakov[static_cast<std::size_t>(b)];
            QCOMPARE(QString::fromUtf8(skladane.data(), static_cast<qsizetype>(skladane.size())),
                     ocakavane);
            QCOMPARE(SkladajText(znak), std::string(skladane));
        }
        // Decomposed input and characters the code page lacks.
        QCOMPARE(SkladajText("Kova\u0301c\u030C"), "kovac"s);
        QCOMPARE(SkladajText("Ωmega Ā"), "Ωmega Ā"s);
    }

    void dotazy_data() {
        QTest::addColumn<std::string>("dotaz");
        QTest::addColumn<std::vector<int>>("najdene");
        using V = std::vector<int>;
        QTest::newRow("without diacritics") << "kovac"s << V{1, 3};
        QTest::newRow("with diacritics") << "Kováč"s << V{1, 3};
        QTest::newRow("capitals") << "ĽUBO"s << V{2};
        QTest::newRow("surname typed plain") << "silhavy"s << V{2};
        QTest::newRow("town") << "kosice"s << V{1};
        QTest::newRow("ch is two letters here") << "ch"s << V{4};
        QTest::newRow("several words") << "ján  košice"s << V{1};
        QTest::newRow("words in different contacts") << "eva zilina"s << V{};
        QTest::newRow("only in the street") << "dumbierska"s << V{4};
        QTest::newRow("only in the job title") << "RIADITEL"s << V{1};
        QTest::newRow("only in the web page") << "www.kovac"s << V{3};
        QTest::newRow("postal code") << "974 01"s << V{4};
        QTest::newRow("phone run together") << "0905123"s << V{1, 2};
        QTest::newRow("phone with spaces") << "0905 123 456"s << V{1};
        QTest::newRow("phone international") << "+421 905 123 456"s << V{1};
        QTest::newRow("phone with 00") << "00421905123"s << V{1, 2};
        QTest::newRow("phone slash and brackets") << "02/1234567"s << V{3};
        QTest::newRow("mobile with dashes") << "0911222333"s << V{2};
        QTest::newRow("mobile national form") << "0944 555"s << V{3};
        QTest::newRow("no match") << "xyz"s << V{};
        QTest::newRow("empty") << ""s << V{1, 2, 3, 4};
        QTest::newRow("spaces only") << "   "s << V{1, 2, 3, 4};
    }
    void dotazy() {
        QFETCH(std::string, dotaz);
        QFETCH(std::vector<int>, najdene);
        const Sklad precitany = NaplnenyAPrecitany();
        QCOMPARE(Hladaj(precitany.Index(), dotaz), najdene);

        Sklad pridany(koren_ / "pridany");
        fs::create_directories(pridany.PriecinokKontaktov());
        for (const Kontakt& k : Kontakty)
            pridany.PridajKontakt(k);
        QCOMPARE(Hladaj(pridany.Index(), dotaz), najdene);
    }

    // Typing a query key by key, and taking keys back, finds what a fresh search finds.
    void pisanieZuzuje_data() {
        QTest::addColumn<std::string>("dotaz");
        QTest::newRow("name") << "Ľubo šilh"s;
        QTest::newRow("international number") << "+421 905 123 4"s;
        QTest::newRow("00 prefix") << "00421 911"s;
        QTest::newRow("bracket first") << "(02) 123.4"s;
        QTest::newRow("digits then letters") << "0905a"s;
    }
    void pisanieZuzuje() {
        QFETCH(std::string, dotaz);
        const Sklad sklad = NaplnenyAPrecitany();
        HladanieKontaktov hladanie;
        std::vector<std::string> predpony;
        for (std::size_t i = 0; i <= dotaz.size(); ++i)
            if (i == dotaz.size() || (static_cast<unsigned char>(dotaz[i]) & 0xC0) != 0x80)
                predpony.push_back(dotaz.substr(0, i));
        for (const auto& text : predpony)
            QCOMPARE(hladanie.Hladaj(sklad.Index(), text), Hladaj(sklad.Index(), text));
        for (auto it = predpony.rbegin(); it != predpony.rend(); ++it)
            QCOMPARE(hladanie.Hladaj(sklad.Index(), *it), Hladaj(sklad.Index(), *it));
    }

    void kazdePole_data() {
        QTest::addColumn<int>("pole");
        for (int p = 0; p < PocetPoliKontaktu; ++p)
            QTest::newRow(std::to_string(p).c_str()) << p;
    }

    // A word that only one field holds finds its contact by each way the entries are made:
    // the list build, an add and an overwrite.
    void kazdePole() {
        QFETCH(int, pole);
        const auto sJedinymPolom = [&](const std::string& text) {
            Kontakt k;
            k.*PoliaKontaktu[static_cast<std::size_t>(pole)] = text;
            return k;
        };
        Sklad sklad = NaplnenyAPrecitany();
        sklad.PrepisKontakt(2, sJedinymPolom("Prepisané 7311"));
        sklad.PridajKontakt(sJedinymPolom("Pridané 7322"));
        QCOMPARE(Hladaj(sklad.Index(), "prepisane 7311"), std::vector<int>{2});
        QCOMPARE(Hladaj(sklad.Index(), "pridane 7322"), std::vector<int>{5});

        Sklad precitany(koren_);
        precitany.Obnov();
        QCOMPARE(Hladaj(precitany.Index(), "prepisane 7311"), std::vector<int>{2});
        QCOMPARE(Hladaj(precitany.Index(), "pridane 7322"), std::vector<int>{5});
    }

    void indexSledujeSklad() {
        Sklad sklad = NaplnenyAPrecitany();
        HladanieKontaktov hladanie;
        QCOMPARE(hladanie.Hladaj(sklad.Index(), "kovac"), (std::vector<int>{1, 3}));

        // A narrowing query after a change searches the changed store.
        sklad.PrepisKontakt(2, {"Ján", "Kováčik", "", "", "", "", "", "", "", "", ""});
        QCOMPARE(hladanie.Hladaj(sklad.Index(), "kovac"), (std::vector<int>{1, 2, 3}));
        sklad.OdstranKontakt(1);
        QCOMPARE(hladanie.Hladaj(sklad.Index(), "kovac"), (std::vector<int>{1, 2}));
        sklad.PridajKontakt({"", "", "", "", "", "", "", "", "", "", "+421 911 KOVAC"});
        QCOMPARE(hladanie.Obnov(sklad.Index()), (std::vector<int>{1, 2, 4}));
        QCOMPARE(Hladaj(sklad.Index(), "0911"), std::vector<int>{4});

        Sklad iny(koren_);
        iny.NastavPocetKontaktov(iny.NacitajPocet());
        iny.OdstranKontakt(2);
        sklad.Obnov();
        QCOMPARE(hladanie.Hladaj(sklad.Index(), "kovac"), (std::vector<int>{1, 3}));
        QCOMPARE(sklad.Index().Pocet(), 3);

        sklad.OdstranVsetky();
        QCOMPARE(hladanie.Hladaj(sklad.Index(), ""), std::vector<int>{});
        QCOMPARE(sklad.Index().Pocet(), 0);
    }

    // A delete that stops halfway leaves the entries where the list leaves the rows:
    // contact 2 has moved to number 1, number 2 is empty.
    void indexPriPolovicnomOdstraneni() {
        Sklad sklad = NaplnenyAPrecitany();
        fs::remove(sklad.CestaKontaktu(3));
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.OdstranKontakt(1));
        QCOMPARE(sklad.Index().Pocet(), sklad.Zoznam().PocetKontaktovychRiadkov());
        QCOMPARE(Hladaj(sklad.Index(), "silhavy"), std::vector<int>{1});
        QCOMPARE(Hladaj(sklad.Index(), "kovac"), std::vector<int>{3});
        QCOMPARE(sklad.Index().Zaznam(2).text, ZaznamNaHladanie(Kontakt{}).text);
    }
};

QTEST_GUILESS_MAIN(TestHladanie)
#include "tst_hladanie.moc"
