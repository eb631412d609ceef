// The settings files: what is read from them, the bytes written, and the failures.
#include "chyba_suboru.h"
#include "nastavenia.h"
#include "operacie_suborov.h"
#include "subory.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace std::string_literals;

// Runs the settings class Nastavenia against real files under a temporary folder and compares what
// it returns, the exact bytes it leaves and the names found in the folder afterwards. Where a slot
// has a partner ending in _data, Qt Test calls the partner first to fill a table, then runs the
// slot once per row, and QFETCH takes the row's values by column name. init gives every such run
// an empty root folder, so the outcome does not depend on the order of tests. The metatype
// declarations let the tables carry std::string, PolohaOkna and Triedenie, and the toString
// overloads let a failed QCOMPARE print the last two.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(PolohaOkna)
Q_DECLARE_METATYPE(Triedenie)

namespace {

// Bare names, not paths, of everything directly inside the folder, subfolders included. A missing
// folder makes directory_iterator throw, so callers need the folder to exist.
std::vector<std::string> Subory(const fs::path& priecinok) {
    std::vector<std::string> mena;
    for (const auto& polozka : fs::directory_iterator(priecinok))
        mena.push_back(polozka.path().filename().string());
    // The iterator's order is unspecified, so the lists in the tests can be compared only after
    // sorting. A shorter name comes before a longer one it begins: 06.cfg, then 06.cfg.poskodeny.
    std::sort(mena.begin(), mena.end());
    return mena;
}

// A place no test file holds, for the reads that need one to fall back to.
constexpr PolohaOkna Stred{7, 8, 628, 484};

// The setting a file holds, read through the reader of that file and told as text.
std::string Nastavenie(const Nastavenia& nastavenia, const std::string& subor) {
    // One textual form for all files lets the table tests hold a single expected column whatever
    // type the reader returns. Stred goes in as the fallback here, so a damaged window.cfg comes
    // out as "7 8 628 484".
    if (subor == "window.cfg") {
        const PolohaOkna p = nastavenia.NacitajOkno(Stred);
        return std::to_string(p.vlavo) + " " + std::to_string(p.hore) + " " +
               std::to_string(p.sirka) + " " + std::to_string(p.vyska);
    }
    if (subor == "01.cfg")
        return nastavenia.StavovyRiadokZobrazeny() ? "shown" : "hidden";
    if (subor == "02.cfg")
        return nastavenia.PanelZobrazeny() ? "shown" : "hidden";
    // Only the number of remembered choices is told; their content is compared in
    // priradeniaStlpcov.
    if (subor == "06.cfg")
        return std::to_string(nastavenia.NacitajPriradeniaStlpcov().size()) + " headers";
    if (subor == "07.cfg")
        return nastavenia.NacitajUcet() ? "an account" : "no account";
    // Every name without a branch above ends here, so a new settings file needs its own branch or
    // its test would read the sort order instead.
    const Triedenie t = nastavenia.NacitajTriedenie();
    return std::to_string(t.stlpec) + (t.zostupne ? " down" : " up");
}

} // namespace

// Text for QCOMPARE's failure message, such as "(7, 8, 628x484)". The returned buffer is allocated
// by QTest::toString and released by Qt Test, so it must not point to a local or static string.
char* toString(const PolohaOkna& p) {
    return QTest::toString(
        QStringLiteral("(%1, %2, %3x%4)").arg(p.vlavo).arg(p.hore).arg(p.sirka).arg(p.vyska));
}

// Triedenie{5, true} is printed as "(5, down)". The buffer is handed over as in the overload
// above.
char* toString(const Triedenie& t) {
    return QTest::toString(
        QStringLiteral("(%1, %2)").arg(t.stlpec).arg(t.zostupne ? "down" : "up"));
}

// A single object serves the whole run, so its members outlive each test: dir_ is deleted with its
// content when the object goes, while koren_ is pointed elsewhere before each test.
class TestNastavenia : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The root given to Nastavenia; the settings files themselves lie one level lower, in its
    // subfolder "Nastavenia".
    fs::path koren_;

private slots:
    // Qt Test calls this slot by its name before each test and before each row of a table. Tests
    // that compare the whole folder listing depend on it, since files of an earlier row would
    // otherwise appear in theirs.
    void init() {
        QVERIFY(dir_.isValid());
        // Static, so the count goes on across calls: the first run gets folder 1, the next one 2,
        // all inside the same temporary folder.
        static int poradie = 0;
        koren_ = fs::path(dir_.path().toStdString()) / std::to_string(++poradie);
        // The subfolder has to be made here because saving does not create it; bezPriecinka
        // removes it again to show that.
        fs::create_directories(koren_ / "Nastavenia");
    }

    void standardnaPoloha_data() {
        QTest::addColumn<QSize>("obrazovka");
        QTest::addColumn<PolohaOkna>("poloha");
        // Half the screen less half the window: 400 - 314 = 86 across and 300 - 242 = 58 down.
        QTest::newRow("800x600") << QSize(800, 600) << PolohaOkna{86, 58, 628, 484};
        // Each size is halved on its own: 512 - 313, not (1024 - 627) / 2.
        QTest::newRow("odd window") << QSize(1024, 768) << PolohaOkna{199, 142, 627, 485};
        // Halves are rounded down: 1025 / 2 = 512 and 512 - 314 = 198; 767 / 2 = 383 and 383 - 242
        // = 141.
        QTest::newRow("odd screen") << QSize(1025, 767) << PolohaOkna{198, 141, 628, 484};
        // The position may go negative and is not clamped to the screen: 300 - 314 = -14 and 200 -
        // 242 = -42.
        QTest::newRow("screen smaller than window")
            << QSize(600, 400) << PolohaOkna{-14, -42, 628, 484};
    }
    // The window size is taken from the expected value and the whole result is compared, so the
    // function must also hand back the width and height unchanged.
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
        // The order of lines is the file format: left, top, width, height, each ended by CR LF. A
        // negative left edge is written with its sign.
        QCOMPARE(Citaj(koren_ / "Nastavenia" / "window.cfg"), "-5\r\n58\r\n628\r\n484\r\n"s);
        // With window.cfg alone in the folder, saving has left no temporary file behind.
        QCOMPARE(Subory(koren_ / "Nastavenia"), std::vector<std::string>{"window.cfg"});
        QCOMPARE(nastavenia.NacitajOkno(Stred), (PolohaOkna{-5, 58, 628, 484}));
    }

    // Files that are accepted without a report, in contrast to those in poskodeny_data. None of
    // the expected positions equals Stred, so a reader that used the fallback here would be
    // noticed.
    void citanieOkna_data() {
        QTest::addColumn<std::string>("obsah");
        QTest::addColumn<PolohaOkna>("poloha");
        QTest::newRow("four lines")
            << "10\r\n20\r\n700\r\n500\r\n"s << PolohaOkna{10, 20, 700, 500};
        // Only the number at the start of a line counts, so "500 x 600" gives a height of 500.
        QTest::newRow("rest of each line skipped")
            << "10 left\r\n20 top\r\n700\r\n500 x 600\r\n"s << PolohaOkna{10, 20, 700, 500};
        QTest::newRow("fewer than four read as 0") << "10\r\n20\r\n"s << PolohaOkna{10, 20, 0, 0};
        // An existing file with no bytes is not a missing one: it gives an empty position, not the
        // fallback.
        QTest::newRow("empty") << ""s << PolohaOkna{};
    }
    void citanieOkna() {
        QFETCH(std::string, obsah);
        QFETCH(PolohaOkna, poloha);
        const Nastavenia nastavenia(koren_);
        Zapis(nastavenia.CestaOkna(), obsah);
        QVERIFY(nastavenia.OknoExistuje());
        QCOMPARE(nastavenia.NacitajOkno(Stred), poloha);
        // Reading must not tidy up the file: the text after the numbers and the missing lines stay
        // as they were.
        QCOMPARE(Citaj(nastavenia.CestaOkna()), obsah);
    }

    // A damaged file is told once: the report adds that the default is used and where the
    // damaged bytes went, the file then holds the default and reads without a word.
    void poskodeny_data() {
        // The columns are filled by position, so each row must stream its values in this order:
        // file, content, report, new content, setting.
        QTest::addColumn<std::string>("subor");
        QTest::addColumn<std::string>("obsah");
        QTest::addColumn<std::string>("chyba");
        QTest::addColumn<std::string>("nove");       // the file written anew
        QTest::addColumn<std::string>("nastavenie"); // what is read from it
        // Two different reports: this one when a line holds no usable number, the next one when
        // the numbers can be read but lie outside the permitted column or direction.
        const std::string cislo = "Súbor neobsahuje platné číslo.";
        const std::string triedenie = "Súbor neobsahuje platný stĺpec a smer triedenia.";
        const std::string okno = "7\r\n8\r\n628\r\n484\r\n";
        // One bad line discards the whole position. The sound 10, 700 and 500 are not kept, and
        // all four numbers come from Stred.
        QTest::newRow("window.cfg letters")
            << "window.cfg"s
            << "10\r\nhore\r\n700\r\n500\r\n"s << cislo << okno << "7 8 628 484"s;
        // 99999999999 is above 2147483647, the largest signed 32-bit value, and is reported as no
        // valid number instead of being cut to fit.
        QTest::newRow("window.cfg beyond 32 bits")
            << "window.cfg"s
            << "10\r\n20\r\n99999999999\r\n500\r\n"s << cislo << okno << "7 8 628 484"s;
        QTest::newRow("01.cfg letters") << "01.cfg"s
                                        << "áno\r\n"s << cislo << "1\r\n"s
                                        << "shown"s;
        QTest::newRow("02.cfg letters") << "02.cfg"s
                                        << "nie\r\n"s << cislo << "1\r\n"s
                                        << "shown"s;
        QTest::newRow("03.cfg letters") << "03.cfg"s
                                        << "meno\r\n0\r\n"s << cislo << "0\r\n0\r\n"s
                                        << "0 up"s;
        QTest::newRow("03.cfg number too long") << "03.cfg"s
                                                << "99999999999\r\n0\r\n"s << cislo << "0\r\n0\r\n"s
                                                << "0 up"s;
        // Column 6 is refused, while triedenie_data shows column 5 accepted.
        QTest::newRow("03.cfg no such column") << "03.cfg"s
                                               << "6\r\n0\r\n"s << triedenie << "0\r\n0\r\n"s
                                               << "0 up"s;
        QTest::newRow("03.cfg negative column") << "03.cfg"s
                                                << "-1\r\n0\r\n"s << triedenie << "0\r\n0\r\n"s
                                                << "0 up"s;
        // The direction has to be 0 or 1. A wrong one resets the column too, so the sound column 2
        // becomes 0.
        QTest::newRow("03.cfg no such direction") << "03.cfg"s
                                                  << "2\r\n2\r\n"s << triedenie << "0\r\n0\r\n"s
                                                  << "0 up"s;
        const std::string priradenia = "Súbor priradení stĺpcov je poškodený: ";
        // The first line must be a count of headers, so a name there gives the general number
        // report. The default for this file is no bytes at all, hence the empty new content.
        QTest::newRow("06.cfg no count") << "06.cfg"s
                                         << "Vorname\r\n1\r\nVorname\r\n"s << cislo << ""s
                                         << "0 headers"s;
        QTest::newRow("06.cfg count of none")
            << "06.cfg"s
            << "0\r\n1\r\nVorname\r\n"s << priradenia + "počet stĺpcov nie je kladné číslo."
            << ""s
            << "0 headers"s;
        // 13 is one past the last permitted target, 12.
        QTest::newRow("06.cfg no such target")
            << "06.cfg"s
            << "1\r\n13\r\nVorname\r\n"s << priradenia + "cieľ stĺpca nie je číslo od 0 do 12."
            << ""s
            << "0 headers"s;
        // Two headers are announced, but after target 1 the file ends where the second name should
        // stand.
        QTest::newRow("06.cfg cut after a target")
            << "06.cfg"s
            << "2\r\n0\r\nVorname\r\n1\r\n"s << priradenia + "končí uprostred priradenia."
            << ""s
            << "0 headers"s;
        // The first choice, one header "Vorname" with target 0, is complete; the second announces
        // two headers and ends after "A". Nothing is salvaged: the sound first choice goes from
        // 06.cfg as well and remains only in the copy set aside.
        QTest::newRow("06.cfg cut before a column")
            << "06.cfg"s
            << "1\r\n0\r\nVorname\r\n2\r\n0\r\nA\r\n"s << priradenia + "končí uprostred priradenia."
            << ""s
            << "0 headers"s;
        const std::string ucet = "Súbor účtu synchronizácie je poškodený: ";
        // The leading line break ends the server line written before it. The 64 digits without
        // colons form a fingerprint of full length, so rows that use it fail for another reason.
        const std::string odtlacok = "\r\n"s + std::string(64, 'A') + "\r\n";
        // All rows for 07.cfg share the same outcome: the account report with its own ending, an
        // empty new file and no account. Only the name, the content and that ending differ.
        const auto radUctu = [&](const char* nazov, const std::string& obsah, const char* co) {
            QTest::newRow(nazov) << "07.cfg"s << obsah << ucet + co + "."
                                 << ""s
                                 << "no account"s;
        };
        // The lines are server address, user, contacts address, automatic choice, number of
        // certificates, then a server and a fingerprint for each certificate. The empty third line
        // is no error: the rows below have it too and are reported for something later.
        radUctu("07.cfg no address", "\r\njana\r\n\r\n0\r\n0\r\n", "chýba adresa servera");
        // A missing line counts as damage here, unlike in window.cfg, where missing numbers read
        // as 0.
        radUctu("07.cfg cut before the choice", "https://dav.sk/\r\njana\r\n\r\n",
                "končí pred voľbou automatickej synchronizácie");
        radUctu("07.cfg choice of 2", "https://dav.sk/\r\njana\r\n\r\n2\r\n0\r\n",
                "voľba automatickej synchronizácie nie je 0 ani 1");
        radUctu("07.cfg negative count", "https://dav.sk/\r\njana\r\n\r\n1\r\n-1\r\n",
                "počet dôveryhodných certifikátov je záporný");
        // Two certificates are announced and one follows.
        radUctu("07.cfg fewer certificates",
                "https://dav.sk/\r\njana\r\n\r\n1\r\n2\r\ndav.sk:443" + odtlacok,
                "končí uprostred dôveryhodných certifikátov");
        radUctu("07.cfg short fingerprint",
                "https://dav.sk/\r\njana\r\n\r\n1\r\n1\r\ndav.sk:443\r\nAB:CD\r\n",
                "certifikát nemá server alebo platný odtlačok SHA-256");
        // With nothing written before odtlacok, its leading line break leaves the server line
        // empty.
        radUctu("07.cfg certificate of no server",
                "https://dav.sk/\r\njana\r\n\r\n1\r\n1\r\n" + odtlacok,
                "certifikát nemá server alebo platný odtlačok SHA-256");
        // One certificate is announced and read, so the line "x" is left over. Surplus lines are
        // damage, not ignored.
        radUctu("07.cfg more certificates",
                "https://dav.sk/\r\njana\r\n\r\n1\r\n1\r\ndav.sk:443" + odtlacok + "x\r\n",
                "za posledným certifikátom nasledujú ďalšie riadky");
    }
    // The order matters: the first read must throw and repair, then the folder is checked, and
    // only then is the file read a second time.
    void poskodeny() {
        QFETCH(std::string, subor);
        QFETCH(std::string, obsah);
        QFETCH(std::string, chyba);
        QFETCH(std::string, nove);
        QFETCH(std::string, nastavenie);
        const Nastavenia nastavenia(koren_);
        const fs::path cesta = koren_ / "Nastavenia" / subor;
        Zapis(cesta, obsah);
        try {
            Nastavenie(nastavenia, subor);
            // Reached when the reader did not throw. QFAIL records the failure and returns from
            // the test, so the checks below do not run on a file that was never repaired.
            QFAIL("a damaged settings file went untold");
        } catch (const ChybaSuboru& c) {
            QCOMPARE(c.sprava(), chyba +
                                     " Použije sa predvolená hodnota. Poškodený súbor je "
                                     "odložený ako „" +
                                     subor + ".poskodeny“.");
            QCOMPARE(c.cesta(), cesta);
        }
        // Exactly two files: the one written anew under the old name and the copy with the suffix.
        // A left-over temporary file would fail here.
        QCOMPARE(Subory(koren_ / "Nastavenia"),
                 (std::vector<std::string>{subor, subor + ".poskodeny"}));
        QCOMPARE(Citaj(cesta.string() + ".poskodeny"), obsah);
        QCOMPARE(Citaj(cesta), nove);
        // An exception from this second read would fail the test, so the written default must
        // itself be valid for its reader, the empty 06.cfg and 07.cfg included.
        QCOMPARE(Nastavenie(nastavenia, subor), nastavenie);
        QCOMPARE(Citaj(cesta), nove);
    }

    // The account as the file holds it, read back whole; written readable by its owner alone,
    // also over a file that others could read; forgotten by removing the file.
    void ucet() {
        const Nastavenia nastavenia(koren_);
        const fs::path cesta = nastavenia.CestaUctu();
        // A missing file means no account and is not an error.
        QVERIFY(!nastavenia.NacitajUcet());
        const std::string odtlacok =
            "0A:1B:2C:3D:4E:5F:60:71:82:93:A4:B5:C6:D7:E8:F9:0A:1B:2C:3D:4E:5F:60:71:82:93:A4:"
            "B5:C6:D7:E8:F9";
        // Both kinds of server name are covered, a host and an IP address, each with its port,
        // along with a user name that is not plain ASCII.
        const UcetSynchronizacie ucet{
            "https://dav.example.sk/",
            "Júlia",
            "https://dav.example.sk/julia/kontakty/",
            true,
            {{"dav.example.sk:443", odtlacok}, {"127.0.0.1:8443", odtlacok}}};
        Zapis(cesta, "");
        // The permissions are widened on purpose before saving. On a newly made file the check
        // below could pass without showing that UlozUcet narrows those of an existing one.
        fs::permissions(cesta, fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read | fs::perms::others_read);
        // An empty file reads as no account, the same as a missing one. The default written after
        // damage depends on this.
        QVERIFY(!nastavenia.NacitajUcet());
        nastavenia.UlozUcet(ucet);
        // The user name is stored in one byte per character, ú as FA, not as the UTF-8 of this
        // source. The line "2" is the number of certificates that follow.
        QCOMPARE(Citaj(cesta), "https://dav.example.sk/\r\nJ\xFAlia\r\n"
                               "https://dav.example.sk/julia/kontakty/\r\n1\r\n2\r\n"
                               "dav.example.sk:443\r\n" +
                                   odtlacok + "\r\n127.0.0.1:8443\r\n" + odtlacok + "\r\n");
        // The mask keeps the nine read, write and execute bits and drops special ones such as the
        // sticky bit, so the comparison is about access alone.
        QCOMPARE(fs::status(cesta).permissions() & fs::perms::all,
                 fs::perms::owner_read | fs::perms::owner_write);
        QVERIFY(nastavenia.NacitajUcet() == ucet);

        // A user name the file cannot hold leaves the account as it was.
        UcetSynchronizacie cyrilikou = ucet;
        // Cyrillic letters have no byte in code page 1250, so the save must be refused before the
        // old file is touched.
        cyrilikou.pouzivatel = "Юлия";
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, nastavenia.UlozUcet(cyrilikou));
        QVERIFY(nastavenia.NacitajUcet() == ucet);

        nastavenia.OdstranUcet();
        QVERIFY(!nastavenia.NacitajUcet());
        QVERIFY(Subory(koren_ / "Nastavenia").empty());
        // Removing an account that is already gone must not throw.
        nastavenia.OdstranUcet();
    }

    void odtlacok_data() {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<std::string>("odtlacok"); // empty: none
        // Upper and lower case are mixed on purpose: the same 64 digits must come out in capitals.
        const std::string hex = "00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF";
        // The normal form: 32 pairs of capital digits with a colon between each two pairs.
        const std::string spravny = "00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF:00:11:22:33:"
                                    "44:55:66:77:88:99:AA:BB:CC:DD:EE:FF";
        QTest::newRow("digits alone") << hex << spravny;
        // A fingerprint already in normal form comes back unchanged, so normalizing twice does no
        // harm.
        QTest::newRow("colons") << spravny << spravny;
        QTest::newRow("spaces, lower case") << "00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff "
                                               "00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff"s
                                            << spravny;
        // 63 digits; the next row has 65. Neither is padded or cut to 64.
        QTest::newRow("one digit short") << hex.substr(1) << ""s;
        QTest::newRow("one digit more") << hex + "0"
                                        << ""s;
        // The length is right, 64 characters, so only the letter g can be the cause of refusal.
        QTest::newRow("not a digit") << "g" + hex.substr(1) << ""s;
        QTest::newRow("SHA-1 length") << hex.substr(0, 40) << ""s;
    }
    void odtlacok() {
        QFETCH(std::string, text);
        QFETCH(std::string, odtlacok);
        // value_or turns a refusal into empty text, which is how the rows with an empty second
        // column expect it.
        QCOMPARE(NormalizovanyOdtlacok(text).value_or(""), odtlacok);
    }

    // The choice for a CSV header is kept as the file holds it, in place of an older choice
    // for the same header; every other header's choice stays as it was.
    void priradeniaStlpcov() {
        const Nastavenia nastavenia(koren_);
        using C = CielStlpca;
        // The two lists run in parallel, header by header. A column with an empty name is a legal
        // header and must survive writing and reading.
        const PriradenieStlpcov nemecke{{"Vorname", "Nachname", "Straße privat", ""},
                                        {C::Meno, C::Priezvisko, C::Ulica, C::Nepreniest}};
        const PriradenieStlpcov madarske{{"Utónév", "Mobiltelefon"}, {C::Meno, C::Mobil}};
        // The same headers with other targets. The header list alone decides whether a choice is
        // replaced, so this one must take the place of nemecke.
        const PriradenieStlpcov nemeckeZnova{nemecke.hlavicky,
                                             {C::Priezvisko, C::Meno, C::DalsieUdaje, C::Web}};
        QVERIFY(nastavenia.NacitajPriradeniaStlpcov().empty());
        nastavenia.UlozPriradenieStlpcov(nemecke);
        nastavenia.UlozPriradenieStlpcov(madarske);
        // Each choice is a count, then a target and a name per column: 4, then 0 Vorname, 1
        // Nachname, 4 Straße privat, 12 and an empty line. The literal is broken after \xDF
        // because the following e would otherwise be read as another hexadecimal digit.
        QCOMPARE(Citaj(nastavenia.CestaPriradeniStlpcov()),
                 "4\r\n0\r\nVorname\r\n1\r\nNachname\r\n4\r\nStra\xDF"
                 "e privat\r\n12\r\n\r\n2\r\n0\r\nUt\xF3n\xE9v\r\n10\r\nMobiltelefon\r\n"s);
        QCOMPARE(nastavenia.NacitajPriradeniaStlpcov(),
                 (std::vector<PriradenieStlpcov>{nemecke, madarske}));
        nastavenia.UlozPriradenieStlpcov(nemeckeZnova);
        // The replaced choice is not updated in place: the old one is dropped and the new one goes
        // to the end, so madarske is now first.
        QCOMPARE(nastavenia.NacitajPriradeniaStlpcov(),
                 (std::vector<PriradenieStlpcov>{madarske, nemeckeZnova}));
        QCOMPARE(Subory(koren_ / "Nastavenia"), (std::vector<std::string>{"06.cfg"}));
    }

    // A header the file cannot hold is not kept, and the file stays as it was; so does a
    // file that is damaged when a choice is to be added to it, set aside with its report.
    void priradenieNezapisane() {
        const Nastavenia nastavenia(koren_);
        const fs::path cesta = nastavenia.CestaPriradeniStlpcov();
        const PriradenieStlpcov madarske{{"Utónév"}, {CielStlpca::Meno}};
        nastavenia.UlozPriradenieStlpcov(madarske);
        // The bytes before the refused saves; each round of the loop must find them unchanged.
        const std::string pred = Citaj(cesta);
        // Two kinds of refusal: letters with no byte in code page 1250, and the control character
        // 1A, which has a byte but is refused all the same. The report must name the offending
        // header, not the sound "Vorname" before it.
        for (const std::string& hlavicka : {"Имя"s, "Name\x1A"s}) {
            try {
                nastavenia.UlozPriradenieStlpcov(
                    {{"Vorname", hlavicka}, {CielStlpca::Meno, CielStlpca::Meno}});
                QFAIL("a header the file cannot hold was written");
            } catch (const ChybaSuboru& c) {
                QCOMPARE(c.sprava(), "Stĺpec „" + hlavicka +
                                         "“ má znaky, ktoré súbor nastavení nemôže obsahovať; "
                                         "priradenie stĺpcov sa nezapamätá.");
            }
            QCOMPARE(Citaj(cesta), pred);
        }
        // Adding a choice first reads those already kept, so damage in the file comes to light
        // during a save as well.
        Zapis(cesta, "x\r\n");
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, nastavenia.UlozPriradenieStlpcov(madarske));
        QCOMPARE(Citaj(cesta.string() + ".poskodeny"), "x\r\n"s);
    }

    // A copy set aside earlier is never replaced: the next one takes the first free name,
    // and when none is left the damaged file stays where it is.
    void poskodenyZnova() {
        const Nastavenia nastavenia(koren_);
        const fs::path cesta = nastavenia.CestaStavovehoRiadku();
        // The first copy has no number and the second ends in 2, so koniec is "" or a number from
        // 2 up.
        const auto poskodeny = [&](const std::string& koniec) {
            return fs::path(cesta.string() + ".poskodeny" + koniec);
        };
        // The first two names are taken in advance, so the next copy has to become .poskodeny3.
        Zapis(poskodeny(""), "prvy\r\n");
        Zapis(poskodeny("2"), "druhy\r\n");
        Zapis(cesta, "treti\r\n");
        try {
            nastavenia.StavovyRiadokZobrazeny();
            QFAIL("a damaged 01.cfg went untold");
        } catch (const ChybaSuboru& c) {
            QVERIFY2(c.sprava().ends_with(" Poškodený súbor je odložený ako „01.cfg.poskodeny3“."),
                     c.what());
        }
        QCOMPARE(Citaj(poskodeny("")), "prvy\r\n"s);
        QCOMPARE(Citaj(poskodeny("2")), "druhy\r\n"s);
        QCOMPARE(Citaj(poskodeny("3")), "treti\r\n"s);
        // The damaged content was moved away and the default, shown, written in its place.
        QCOMPARE(Citaj(cesta), "1\r\n"s);

        // Together with the plain name, 2 and the 3 made above, this takes every name up to 99,
        // the point where the search for a free one gives up.
        for (int i = 4; i <= 99; ++i)
            Zapis(poskodeny(std::to_string(i)), "stary\r\n");
        Zapis(cesta, "posledny\r\n");
        // Taken after the damaged file is written, so the last comparison also covers 01.cfg: it
        // must still hold "posledny" and not the default, as no copy of it could be made.
        const Snimka pred = Obsah(koren_);
        try {
            nastavenia.StavovyRiadokZobrazeny();
            QFAIL("a damaged 01.cfg went untold");
        } catch (const ChybaSuboru& c) {
            // The first two sentences are the usual ones; the last gives the reason the copy
            // failed in place of its name.
            QCOMPARE(c.sprava(), "Súbor neobsahuje platné číslo. Použije sa predvolená hodnota. "
                                 "Poškodený súbor sa nedá odložiť: Súbor už existuje."s);
        }
        QCOMPARE(Obsah(koren_), pred);
    }

    // Only 0 hides the bar or panel. Any other number, 5 and -1 included, shows it, and so does a
    // missing file.
    void prepinace_data() {
        QTest::addColumn<std::string>("subor");
        // As empty content stands for a missing file, the row for a file without a number has to
        // hold a bare line break.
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
        // Only the file under test is ever written, so the other switch has no file and must give
        // its default, true.
        if (!obsah.empty())
            Zapis(koren_ / "Nastavenia" / subor, obsah);
        const bool stavovy = subor == "01.cfg";
        QCOMPARE(stavovy ? nastavenia.StavovyRiadokZobrazeny() : nastavenia.PanelZobrazeny(),
                 zobrazene);
        // The other file is not read for this one.
        QCOMPARE(stavovy ? nastavenia.PanelZobrazeny() : nastavenia.StavovyRiadokZobrazeny(), true);
    }

    // The two switches get opposite values and are then swapped, so a save that went to the wrong
    // file would show in either half.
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
        // The missing second line reads as 0, which means ascending, and is not reported as
        // damage.
        QTest::newRow("direction missing") << "3\r\n"s << Triedenie{3, false};
        // Column 0 is the store's own order, which has no direction, so the 1 for descending is
        // dropped on reading. The file keeps it, as the last check of triedenie shows.
        QTest::newRow("store order") << "0\r\n1\r\n"s << Triedenie{};
    }
    void triedenie() {
        QFETCH(std::string, obsah);
        QFETCH(Triedenie, triedenie);
        const Nastavenia nastavenia(koren_);
        // Without a file the final comparison expects Citaj to give empty text, which also shows
        // that reading did not create 03.cfg.
        if (!obsah.empty())
            Zapis(nastavenia.CestaTriedenia(), obsah);
        QCOMPARE(nastavenia.NacitajTriedenie(), triedenie);
        // Reading a sound file leaves it as it is.
        QCOMPARE(Citaj(nastavenia.CestaTriedenia()), obsah);
    }

    void triedenieZapisAVPriecinku() {
        const Nastavenia nastavenia(koren_);
        nastavenia.UlozTriedenie({4, true});
        QCOMPARE(Citaj(koren_ / "Nastavenia" / "03.cfg"), "4\r\n1\r\n"s);
        QCOMPARE(nastavenia.NacitajTriedenie(), (Triedenie{4, true}));
        // The default is written out as two zeros; the file is neither removed nor left empty.
        nastavenia.UlozTriedenie({});
        QCOMPARE(Citaj(koren_ / "Nastavenia" / "03.cfg"), "0\r\n0\r\n"s);

        // A folder in its place reads as the store's order; writing it fails with a message.
        fs::remove(nastavenia.CestaTriedenia());
        // A folder under the file's name makes both reading and writing fail without any change of
        // permissions.
        fs::create_directory(nastavenia.CestaTriedenia());
        QCOMPARE(nastavenia.NacitajTriedenie(), Triedenie{});
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, nastavenia.UlozTriedenie({1, false}));
    }

    // The pairs read back as written, the bytes in code page 1250, a pair once whichever
    // contact came first.
    void nieDuplicity() {
        const Nastavenia nastavenia(koren_);
        QVERIFY(nastavenia.NacitajNieDuplicity().empty());
        // Both pairs are built from two fingerprints of name, number and e-mail parts split by
        // bars. The first is given with the later name in front, so the file shows whether the
        // pair puts its halves in order.
        const NieDuplicity nie{ParOdtlackov("novak jan | 0905123456 |", "jan novak | | jn@x.sk"),
                               ParOdtlackov(" | 0211111111 |", "horvathova ľuba | |")};
        nastavenia.UlozNieDuplicity(nie);
        // Two lines per pair, with no mark between pairs. The order is sorted twice: within a pair
        // "jan novak" precedes "novak jan", and the pair starting with a space precedes the one
        // starting with j.
        QCOMPARE(Citaj(nastavenia.CestaNieDuplicit()),
                 " | 0211111111 |\r\nhorvathova \xBEuba | |\r\njan novak | | jn@x.sk\r\nnovak "
                 "jan | 0905123456 |\r\n"s);
        QVERIFY(nastavenia.NacitajNieDuplicity() == nie);
    }

    // A damaged file is told and left as it is: it holds what the person decided.
    void nieDuplicityPoskodene_data() {
        QTest::addColumn<std::string>("obsah");
        // A pair needs two lines, so a single one has no partner.
        QTest::newRow("a pair cut short") << "jan novak | 0905123456 |\r\n"s;
        // The number of lines is even here, so the fault lies in the second line, which has no
        // bars.
        QTest::newRow("not a fingerprint") << "jan novak | 0905123456 |\r\nhocico\r\n"s;
        QTest::newRow("letters among the digits") << "a | 09x |\r\nb | |\r\n"s;
        // Both lines are well formed, so only the size can be at fault: two halves of
        // NajvacsiSubor plus 12 bytes for the bars, spaces and line breaks.
        QTest::newRow("larger than any settings file")
            << std::string(NajvacsiSubor / 2, 'a') + " | |\r\n" +
                   std::string(NajvacsiSubor / 2, 'b') + " | |\r\n";
    }

    void nieDuplicityPoskodene() {
        QFETCH(std::string, obsah);
        const Nastavenia nastavenia(koren_);
        Zapis(nastavenia.CestaNieDuplicit(), obsah);
        try {
            nastavenia.NacitajNieDuplicity();
            QFAIL("a damaged file read");
        } catch (const ChybaSuboru& chyba) {
            QCOMPARE(chyba.sprava(), std::string(SpravaPoskodeneNieDuplicity));
        }
        // QVERIFY keeps the content, very long in the last row, out of the failure message.
        QVERIFY(Citaj(nastavenia.CestaNieDuplicit()) == obsah);
        // No copy with the suffix .poskodeny may appear: unlike the files in poskodeny, 05.cfg is
        // neither moved nor replaced by a default.
        QCOMPARE(Subory(nastavenia.Priecinok()), std::vector<std::string>{"05.cfg"});
    }

    // A file that cannot be read is no damaged file: it is told (03.cfg only falls back to
    // the store's order) and stays where it is.
    void citanieNeprecitatelneho_data() {
        // The second column tells whether the reader must throw; 03.cfg is the one that must not.
        QTest::addColumn<std::string>("subor");
        QTest::addColumn<bool>("chyba");
        QTest::newRow("window.cfg") << "window.cfg"s << true;
        QTest::newRow("01.cfg") << "01.cfg"s << true;
        QTest::newRow("02.cfg") << "02.cfg"s << true;
        QTest::newRow("03.cfg") << "03.cfg"s << false;
    }
    void citanieNeprecitatelneho() {
        QFETCH(std::string, subor);
        QFETCH(bool, chyba);
        const Nastavenia nastavenia(koren_);
        const fs::path cesta = koren_ / "Nastavenia" / subor;
        fs::create_directory(cesta);
        // The file inside makes the folder non-empty, so the snapshot would also show a reader
        // that moved it, emptied it or put a default in its place.
        Zapis(cesta / "vnutri", "0\r\n");
        const Snimka pred = Obsah(koren_);
        if (chyba) {
            try {
                Nastavenie(nastavenia, subor);
                QFAIL("a folder was read as a settings file");
            } catch (const ChybaSuboru& c) {
                // The plain system report, without the sentences about a default and a copy set
                // aside, since neither happened.
                QCOMPARE(c.sprava(), "Je to priečinok"s);
                QCOMPARE(c.cesta(), cesta);
            }
        } else {
            QCOMPARE(Nastavenie(nastavenia, subor), "0 up"s);
        }
        QCOMPARE(Obsah(koren_), pred);
    }

    void bezPriecinka() {
        // The root stays and only the subfolder goes, so this is a missing settings folder, not a
        // missing root.
        fs::remove_all(koren_ / "Nastavenia");
        const Nastavenia nastavenia(koren_);
        QVERIFY(!nastavenia.OknoExistuje());
        // Without the folder a read behaves as with a missing file and gives the default without
        // an error.
        QVERIFY(nastavenia.StavovyRiadokZobrazeny());
        try {
            nastavenia.UlozOkno({1, 2, 3, 4});
            QFAIL("window.cfg was written without its folder");
        } catch (const ChybaSuboru& chyba) {
            // The error must name window.cfg itself, the file the caller asked to save, not a
            // temporary one.
            QCOMPARE(chyba.cesta(), nastavenia.CestaOkna());
        }
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, nastavenia.UlozPanel(true));
        // Neither the reads nor the failed saves may create the folder as a side effect.
        QVERIFY(!fs::exists(koren_ / "Nastavenia"));
    }

    void docasneSubory() {
        const Nastavenia nastavenia(koren_);
        // A name of the kind an interrupted save would leave behind: the prefix .tobrel-, the
        // target file and two numbers. Cleaning must remove it and spare the real 01.cfg beside
        // it.
        Zapis(koren_ / "Nastavenia" / ".tobrel-window.cfg-77-0", "10\r\n");
        Zapis(koren_ / "Nastavenia" / "01.cfg", "0\r\n");
        nastavenia.OdstranDocasneSubory();
        QCOMPARE(Subory(koren_ / "Nastavenia"), std::vector<std::string>{"01.cfg"});
    }
};

QTEST_APPLESS_MAIN(TestNastavenia)
#include "tst_settings.moc"
