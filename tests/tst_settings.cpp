// The settings files: what is read from them, the bytes written, and the failures.
#include "chyba_suboru.h"
#include "nastavenia.h"
#include "subory.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace std::string_literals;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(PolohaOkna)
Q_DECLARE_METATYPE(Triedenie)

namespace {

std::vector<std::string> Subory(const fs::path& priecinok) {
    std::vector<std::string> mena;
    for (const auto& polozka : fs::directory_iterator(priecinok))
        mena.push_back(polozka.path().filename().string());
    std::sort(mena.begin(), mena.end());
    return mena;
}

} // namespace

char* toString(const PolohaOkna& p) {
    return QTest::toString(
        QStringLiteral("(%1, %2, %3x%4)").arg(p.vlavo).arg(p.hore).arg(p.sirka).arg(p.vyska));
}

char* toString(const Triedenie& t) {
    return QTest::toString(
        QStringLiteral("(%1, %2)").arg(t.stlpec).arg(t.zostupne ? "down" : "up"));
}

class TestNastavenia : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    fs::path koren_;

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        static int poradie = 0;
        koren_ = fs::path(dir_.path().toStdString()) / std::to_string(++poradie);
        fs::create_directories(koren_ / "Nastavenia");
    }

    void standardnaPoloha_data() {
        QTest::addColumn<QSize>("obrazovka");
        QTest::addColumn<PolohaOkna>("poloha");
        QTest::newRow("800x600") << QSize(800, 600) << PolohaOkna{86, 58, 628, 484};
        // Each size is halved on its own: 512 - 313, not (1024 - 627) / 2.
        QTest::newRow("odd window") << QSize(1024, 768) << PolohaOkna{199, 142, 627, 485};
        QTest::newRow("odd screen") << QSize(1025, 767) << PolohaOkna{198, 141, 628, 484};
        QTest::newRow("screen smaller than window")
            << QSize(600, 400) << PolohaOkna{-14, -42, 628, 484};
    }
    void standardnaPoloha() {
        QFETCH(QSize, obrazovka);
        QFETCH(PolohaOkna, poloha);
        QCOMPARE(
            StandardnaPoloha(obrazovka.width(), obrazovka.height(), poloha.sirka, poloha.vyska),
            poloha);
    }

    void ulozenieOkna() {
        const Nastavenia nastavenia(koren_);
        nastavenia.UlozOkno({-5, 58, 628, 484});
        QCOMPARE(Citaj(koren_ / "Nastavenia" / "window.cfg"), "-5\r\n58\r\n628\r\n484\r\n"s);
        QCOMPARE(Subory(koren_ / "Nastavenia"), std::vector<std::string>{"window.cfg"});
        QCOMPARE(nastavenia.NacitajOkno(), (PolohaOkna{-5, 58, 628, 484}));
    }

    void citanieOkna_data() {
        QTest::addColumn<std::string>("obsah");
        QTest::addColumn<bool>("platne");
        QTest::addColumn<PolohaOkna>("poloha");
        QTest::newRow("four lines")
            << "10\r\n20\r\n700\r\n500\r\n"s << true << PolohaOkna{10, 20, 700, 500};
        QTest::newRow("rest of each line skipped")
            << "10 left\r\n20 top\r\n700\r\n500 x 600\r\n"s << true << PolohaOkna{10, 20, 700, 500};
        QTest::newRow("fewer than four read as 0")
            << "10\r\n20\r\n"s << true << PolohaOkna{10, 20, 0, 0};
        QTest::newRow("empty") << ""s << true << PolohaOkna{};
        QTest::newRow("letters") << "10\r\nhore\r\n700\r\n500\r\n"s << false << PolohaOkna{};
        QTest::newRow("beyond 32 bits")
            << "10\r\n20\r\n99999999999\r\n500\r\n"s << false << PolohaOkna{};
    }
    void citanieOkna() {
        QFETCH(std::string, obsah);
        QFETCH(bool, platne);
        QFETCH(PolohaOkna, poloha);
        const Nastavenia nastavenia(koren_);
        Zapis(nastavenia.CestaOkna(), obsah);
        QVERIFY(nastavenia.OknoExistuje());
        if (!platne) {
            try {
                nastavenia.NacitajOkno();
                QFAIL("a malformed window.cfg was read");
            } catch (const ChybaSuboru& chyba) {
                QCOMPARE(chyba.cesta(), nastavenia.CestaOkna());
            }
            return;
        }
        QCOMPARE(nastavenia.NacitajOkno(), poloha);
    }

    void prepinace_data() {
        QTest::addColumn<std::string>("subor");
        QTest::addColumn<std::string>("obsah"); // empty: the file is missing
        QTest::addColumn<bool>("zobrazene");
        for (const auto& subor : {"01.cfg"s, "02.cfg"s}) {
            const QByteArray s = QByteArray::fromStdString(subor);
            QTest::newRow(s + " missing") << subor << ""s << true;
            QTest::newRow(s + " 0") << subor << "0\r\n"s << false;
            QTest::newRow(s + " 1") << subor << "1\r\n"s << true;
            QTest::newRow(s + " 5") << subor << "5\r\n"s << true;
            QTest::newRow(s + " -1") << subor << "-1\r\n"s << true;
            // An existing file without a number reads the number at its end: 0.
            QTest::newRow(s + " empty file") << subor << "\r\n"s << false;
        }
    }
    void prepinace() {
        QFETCH(std::string, subor);
        QFETCH(std::string, obsah);
        QFETCH(bool, zobrazene);
        const Nastavenia nastavenia(koren_);
        if (!obsah.empty())
            Zapis(koren_ / "Nastavenia" / subor, obsah);
        const bool stavovy = subor == "01.cfg";
        QCOMPARE(stavovy ? nastavenia.StavovyRiadokZobrazeny() : nastavenia.PanelZobrazeny(),
                 zobrazene);
        // The other file is not read for this one.
        QCOMPARE(stavovy ? nastavenia.PanelZobrazeny() : nastavenia.StavovyRiadokZobrazeny(), true);
    }

    void ulozeniePrepinacov() {
        const Nastavenia nastavenia(koren_);
        nastavenia.UlozStavovyRiadok(false);
        nastavenia.UlozPanel(true);
        QCOMPARE(Citaj(koren_ / "Nastavenia" / "01.cfg"), "0\r\n"s);
        QCOMPARE(Citaj(koren_ / "Nastavenia" / "02.cfg"), "1\r\n"s);
        nastavenia.UlozStavovyRiadok(true);
        nastavenia.UlozPanel(false);
        QCOMPARE(Citaj(koren_ / "Nastavenia" / "01.cfg"), "1\r\n"s);
        QCOMPARE(Citaj(koren_ / "Nastavenia" / "02.cfg"), "0\r\n"s);
        QCOMPARE(Subory(koren_ / "Nastavenia"), (std::vector<std::string>{"01.cfg", "02.cfg"}));
    }

    void triedenie_data() {
        QTest::addColumn<std::string>("obsah"); // empty: the file is missing
        QTest::addColumn<Triedenie>("triedenie");
        QTest::newRow("missing") << ""s << Triedenie{};
        QTest::newRow("name up") << "1\r\n0\r\n"s << Triedenie{1, false};
        QTest::newRow("e-mail down") << "5\r\n1\r\n"s << Triedenie{5, true};
        QTest::newRow("direction missing") << "3\r\n"s << Triedenie{3, false};
        QTest::newRow("store order") << "0\r\n1\r\n"s << Triedenie{};
        QTest::newRow("no such column") << "6\r\n0\r\n"s << Triedenie{};
        QTest::newRow("negative column") << "-1\r\n0\r\n"s << Triedenie{};
        QTest::newRow("no such direction") << "2\r\n2\r\n"s << Triedenie{};
        QTest::newRow("letters") << "meno\r\n0\r\n"s << Triedenie{};
        QTest::newRow("number too long") << "99999999999\r\n0\r\n"s << Triedenie{};
    }
    void triedenie() {
        QFETCH(std::string, obsah);
        QFETCH(Triedenie, triedenie);
        const Nastavenia nastavenia(koren_);
        if (!obsah.empty())
            Zapis(nastavenia.CestaTriedenia(), obsah);
        QCOMPARE(nastavenia.NacitajTriedenie(), triedenie);
        // Reading never repairs the file.
        QCOMPARE(Citaj(nastavenia.CestaTriedenia()), obsah);
    }

    void triedenieZapisAVPriecinku() {
        const Nastavenia nastavenia(koren_);
        nastavenia.UlozTriedenie({4, true});
        QCOMPARE(Citaj(koren_ / "Nastavenia" / "03.cfg"), "4\r\n1\r\n"s);
        QCOMPARE(nastavenia.NacitajTriedenie(), (Triedenie{4, true}));
        nastavenia.UlozTriedenie({});
        QCOMPARE(Citaj(koren_ / "Nastavenia" / "03.cfg"), "0\r\n0\r\n"s);

        // A folder in its place reads as the store's order; writing it fails with a message.
        fs::remove(nastavenia.CestaTriedenia());
        fs::create_directory(nastavenia.CestaTriedenia());
        QCOMPARE(nastavenia.NacitajTriedenie(), Triedenie{});
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, nastavenia.UlozTriedenie({1, false}));
    }

    void citanieNeprecitatelneho() {
        // A folder where the file should be cannot be read: an error, not "shown".
        const Nastavenia nastavenia(koren_);
        fs::create_directory(nastavenia.CestaStavovehoRiadku());
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, nastavenia.StavovyRiadokZobrazeny());
    }

    void bezPriecinka() {
        fs::remove_all(koren_ / "Nastavenia");
        const Nastavenia nastavenia(koren_);
        QVERIFY(!nastavenia.OknoExistuje());
        QVERIFY(nastavenia.StavovyRiadokZobrazeny());
        try {
            nastavenia.UlozOkno({1, 2, 3, 4});
            QFAIL("window.cfg was written without its folder");
        } catch (const ChybaSuboru& chyba) {
            QCOMPARE(chyba.cesta(), nastavenia.CestaOkna());
        }
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, nastavenia.UlozPanel(true));
        QVERIFY(!fs::exists(koren_ / "Nastavenia"));
    }

    void docasneSubory() {
        const Nastavenia nastavenia(koren_);
        Zapis(koren_ / "Nastavenia" / ".tobrel-window.cfg-77-0", "10\r\n");
        Zapis(koren_ / "Nastavenia" / "01.cfg", "0\r\n");
        nastavenia.OdstranDocasneSubory();
        QCOMPARE(Subory(koren_ / "Nastavenia"), std::vector<std::string>{"01.cfg"});
    }
};

QTEST_APPLESS_MAIN(TestNastavenia)
#include "tst_settings.moc"
