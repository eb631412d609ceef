// Store files damaged from outside: each gives a clear error or a sensible reading, never a
// crash, a hang or a lost record. The damaged file replaces one file of a store of three
// contacts, which is then started as the program starts it.
#include "chyba_suboru.h"
#include "kodovanie.h"
#include "operacie_suborov.h"
#include "sklad.h"
#include "subory.h"
#include "vzor.h"

#include <QTemporaryDir>
#include <QTest>

#include <climits>

namespace fs = std::filesystem;
using namespace std::string_literals;

Q_DECLARE_METATYPE(std::string)

namespace {

// A field as a list cell shows it.
std::string Bunka(const std::string& pole) {
    return ZCp1250(DoCp1250(pole).value().substr(0, ZoznamKontaktov::NajdlhsiaBunka));
}

std::string MegabajtRiadkov() {
    std::string text;
    while (text.size() < 1024 * 1024)
        text += "Hlavná " + std::to_string(text.size()) + "\n";
    text.resize(1024 * 1024);
    return text;
}

} // namespace

class TestPoskodene : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    fs::path koren_;
    std::vector<std::string> oznamy_;

    Sklad NovySklad() {
        Sklad sklad(koren_);
        sklad.NastavOznamovanie([this](const std::string& t) { oznamy_.push_back(t); });
        return sklad;
    }

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        static int poradie = 0;
        koren_ = fs::path(dir_.path().toStdString()) / std::to_string(++poradie);
        VytvorPrazdnySklad(koren_);
        Sklad sklad(koren_);
        for (int i = 1; i <= 3; ++i)
            sklad.PridajKontakt(Vzor(i));
        oznamy_.clear();
    }

    // A damaged record reads as a contact whose fields are its bytes in code page 1250, and
    // the list shows each field cut to what a cell holds; saving it back unchanged gives
    // the file back, or is refused when a field holds a line break or the record would be
    // larger than any contact, so an edit never silently rewrites what it cannot show.
    void poskodenyZaznam_data() {
        QTest::addColumn<std::string>("obsah");
        QTest::addColumn<std::string>("meno");
        QTest::addColumn<std::string>("priezvisko");
        QTest::addColumn<bool>("ulozitelny");
        const std::string bezCr(1024 * 1024, 'a');
        QTest::newRow("one megabyte without line ends") << bezCr << ZCp1250(bezCr) << ""s << false;
        const std::string lf = MegabajtRiadkov();
        QTest::newRow("one megabyte of LF line ends") << lf << ZCp1250(lf) << ""s << false;
        const std::string utf8 = "Ján\r\nŠťastný\r\n\r\n\r\n\r\nŽilina\r\n\r\n\r\n\r\n\r\n\r\n";
        QTest::newRow("UTF-8 instead of code page 1250") << utf8 << "JĂˇn"s
                                                         << "Ĺ\u00A0ĹĄastnĂ˝"s << true;
        QTest::newRow("UTF-8 with a byte-order mark") << "\xEF\xBB\xBF" + utf8 << "ď»żJĂˇn"s
                                                      << "Ĺ\u00A0ĹĄastnĂ˝"s << true;
        QTest::newRow("empty") << ""s
                               << ""s
                               << ""s << true;
        QTest::newRow("one megabyte of CR") << std::string(1024 * 1024, '\r') << ""s
                                            << ""s << true;
        QTest::newRow("NUL bytes") << "a\0b\r\n\0\r\n"s
                                   << "a\0b"s
                                   << "\0"s << true;
    }
    void poskodenyZaznam() {
        QFETCH(std::string, obsah);
        QFETCH(std::string, meno);
        QFETCH(std::string, priezvisko);
        QFETCH(bool, ulozitelny);
        const fs::path cesta = koren_ / "Kontakty/kon2.jdb";
        Zapis(cesta, obsah);
        const Snimka pred = Obsah(koren_);

        Sklad sklad = NovySklad();
        sklad.NastavPocetKontaktov(sklad.NacitajPocet());
        sklad.NacitajZoznam();
        QVERIFY(oznamy_.empty());
        QCOMPARE(sklad.PocetKontaktov(), 3);
        QCOMPARE(sklad.Zoznam().Text(2, 1), Bunka(meno) + " " + Bunka(priezvisko));
        QCOMPARE(sklad.Zoznam().Text(3, 1), "Meno3 Priezvisko3"s);
        QCOMPARE(Obsah(koren_), pred);

        const Kontakt k = sklad.OtvorKontakt(2);
        QCOMPARE(k.meno, meno);
        QCOMPARE(k.priezvisko, priezvisko);
        QCOMPARE(sklad.OtvorKontakt(3), Vzor(3));

        if (!ulozitelny) {
            QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.PrepisKontakt(2, k));
            QCOMPARE(Obsah(koren_), pred);
            return;
        }
        sklad.PrepisKontakt(2, k);
        QCOMPARE(sklad.OtvorKontakt(2), k);
        // A record of eleven CR LF lines comes back byte for byte.
        std::size_t crlf = 0;
        for (std::size_t i = obsah.find("\r\n"); i != std::string::npos;
             i = obsah.find("\r\n", i + 2))
            ++crlf;
        if (crlf == PocetPoliKontaktu && obsah.ends_with("\r\n"))
            QCOMPARE(Citaj(cesta), obsah);
    }

    // A damaged count is a clear error that changes nothing, or a count the start repairs.
    void poskodenyPocet_data() {
        QTest::addColumn<std::string>("obsah");
        QTest::addColumn<bool>("platny");
        QTest::addColumn<int>("oznamov");
        QTest::newRow("UTF-16 with a byte-order mark") << "\xFF\xFE"
                                                          "3\0\r\0\n\0"s
                                                       << false << 0;
        QTest::newRow("UTF-16 big-endian") << "\xFE\xFF\0"
                                              "3\0\r\0\n"s
                                           << false << 0;
        QTest::newRow("UTF-8 with a byte-order mark") << "\xEF\xBB\xBF"
                                                         "3\r\n"s
                                                      << false << 0;
        QTest::newRow("2147483647") << "2147483647\r\n"s << true << 1;
        QTest::newRow("one megabyte of digits") << std::string(1024 * 1024, '7') << false << 0;
    }
    void poskodenyPocet() {
        QFETCH(std::string, obsah);
        QFETCH(bool, platny);
        QFETCH(int, oznamov);
        Zapis(koren_ / "config.cfg", obsah);
        const Snimka pred = Obsah(koren_);

        Sklad sklad = NovySklad();
        sklad.NastavPocetKontaktov(3);
        sklad.NacitajZoznam();
        if (!platny) {
            try {
                sklad.Obnov();
                QFAIL("a damaged count read as a number");
            } catch (const ChybaSuboru& chyba) {
                QCOMPARE(chyba.sprava(), "Súbor neobsahuje platné číslo."s);
                QCOMPARE(chyba.cesta(), koren_ / "config.cfg");
            }
            QCOMPARE(Obsah(koren_), pred);
            QCOMPARE(sklad.PocetKontaktov(), 3);
            QCOMPARE(sklad.Zoznam().PocetRiadkov(), 5);
            return;
        }
        sklad.Obnov();
        QCOMPARE(oznamy_.size(), static_cast<std::size_t>(oznamov));
        QCOMPARE(sklad.PocetKontaktov(), 3);
        QCOMPARE(Citaj(koren_ / "config.cfg"), "3\r\n"s);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(sklad.OtvorKontakt(i), Vzor(i));
    }

    // When the start cannot repair the largest count (its list build stops), an add is
    // refused and must not wrap the count round to a negative number.
    void najvacsiPocetBezOpravy() {
        Zapis(koren_ / "config.cfg", std::to_string(INT_MAX) + "\r\n");
        fs::remove_all(koren_ / "Kontakty");
        Zapis(koren_ / "Kontakty", "not a folder\r\n");
        const Snimka pred = Obsah(koren_);
        Sklad sklad = NovySklad();
        sklad.NastavPocetKontaktov(sklad.NacitajPocet());
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.NacitajZoznam());
        QCOMPARE(sklad.PocetKontaktov(), INT_MAX);
        // The list ended before contact 1: no row stands for a contact.
        QCOMPARE(sklad.Zoznam().PocetRiadkov(), 2);
        QVERIFY(!sklad.CisloVZozname(1));
        QVERIFY(!sklad.KontaktNaVyber(1));

        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.PridajKontakt(Vzor(4)));
        QCOMPARE(Obsah(koren_), pred);
        QCOMPARE(sklad.PocetKontaktov(), INT_MAX);

        Sklad bezZoznamu = NovySklad();
        bezZoznamu.NastavPocetKontaktov(INT_MAX);
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, bezZoznamu.PridajKontakt(Vzor(4)));
        QCOMPARE(Obsah(koren_), pred);
    }

    // A record larger than any contact is read only in part: the list takes its first
    // lines cut to a cell, the dialogs its first megabyte with a notice, and a save, which
    // would cut the record, is refused with the file left as it is.
    void velkyZaznam_data() {
        QTest::addColumn<std::string>("tvar");
        QTest::newRow("300 MB of nothing") << "sparse"s;
        QTest::newRow("a megabyte and a byte in one line") << "one line"s;
        QTest::newRow("a long first field, then ten lines") << "long field"s;
    }
    void velkyZaznam() {
        QFETCH(std::string, tvar);
        const fs::path cesta = koren_ / "Kontakty/kon2.jdb";
        char znak = '\0';
        if (tvar == "sparse") {
            Zapis(cesta, "");
            fs::resize_file(cesta, 300u << 20);
        } else if (tvar == "one line") {
            znak = 'a';
            Zapis(cesta, std::string((1u << 20) + 1, znak));
        } else {
            // The surname lies past the first megabyte, where no reading goes.
            znak = 'b';
            Zapis(cesta, std::string(2u << 20, znak) + "\r\nNovák\r\n");
        }
        const auto velkost = fs::file_size(cesta);

        Sklad sklad = NovySklad();
        sklad.NastavPocetKontaktov(sklad.NacitajPocet());
        sklad.NacitajZoznam();
        QVERIFY(oznamy_.empty());
        QCOMPARE(sklad.PocetKontaktov(), 3);
        const std::string bunka = sklad.Zoznam().Text(2, 1);
        QCOMPARE(bunka, ZCp1250(std::string(ZoznamKontaktov::NajdlhsiaBunka, znak)) + " ");
        QCOMPARE(sklad.Zoznam().Text(3, 1), "Meno3 Priezvisko3"s);

        const Kontakt k = sklad.OtvorKontakt(2);
        QCOMPARE(oznamy_, std::vector<std::string>{SpravaVelkyZaznam});
        QCOMPARE(k.meno, ZCp1250(std::string(NajvacsiSubor, znak)));
        QCOMPARE(k.priezvisko, ""s);
        try {
            sklad.PrepisKontakt(2, k);
            QFAIL("a record read in part was rewritten");
        } catch (const ChybaSuboru& chyba) {
            QCOMPARE(chyba.sprava(), std::string(SpravaVelkyZaznamNeulozeny));
            QCOMPARE(chyba.cesta(), cesta);
        }
        QCOMPARE(fs::file_size(cesta), velkost);
        QCOMPARE(sklad.Zoznam().Text(2, 1), bunka);
    }

    // No contact larger than a record may be is written, as it could not be read back whole.
    void velkyKontaktOdmietnuty() {
        Sklad sklad = NovySklad();
        sklad.NastavPocetKontaktov(3);
        const Snimka pred = Obsah(koren_);
        Kontakt k = Vzor(4);
        k.ulica = std::string(NajvacsiSubor, 'u');
        try {
            sklad.PridajKontakt(k);
            QFAIL("a contact over the limit was written");
        } catch (const ChybaSuboru& chyba) {
            QCOMPARE(chyba.sprava(), std::string(SpravaVelkyKontakt));
        }
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.PrepisKontakt(1, k));
        QCOMPARE(Obsah(koren_), pred);
        QCOMPARE(sklad.PocetKontaktov(), 3);
    }
};

QTEST_GUILESS_MAIN(TestPoskodene)
#include "tst_poskodene.moc"
