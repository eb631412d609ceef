// The contact store: the text-file rules, the code page, the record and count files, the
// store operations and the contact list, on real files in a temporary folder.
#include "chyba_suboru.h"
#include "duplicity.h"
#include "hladanie.h"
#include "karty.h"
#include "kodovanie.h"
#include "sklad.h"
#include "subory.h"
#include "textovy_subor.h"
#include "velkost_pismen.h"
#include "vzor.h"
#include "zamok_priecinka.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

// QTest::addColumn and QFETCH carry values through Qt's metatype system, so a column type Qt does
// not know has to be declared first. The macro specialises a Qt template and must therefore stand
// at global scope, outside the unnamed namespace below. A new column type needs its own line here,
// or the test that uses it does not compile.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::errc)

// Contacts as a test expects them, each with the sample card it keeps (0 for none).
using KontaktySKartami = std::vector<std::pair<Kontakt, int>>;
// The alias is what makes this line possible: the preprocessor would take the comma inside
// std::pair<Kontakt, int> as the end of a macro argument.
Q_DECLARE_METATYPE(KontaktySKartami)
Q_DECLARE_METATYPE(std::function<void(Sklad&)>)
Q_DECLARE_METATYPE(std::function<void(const std::filesystem::path&)>)
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(Kontakt)

namespace {

// Writes down each change of the list it is told of, under its own name, with what the
// list holds by then at the number told: the row's name and its search entry's first
// field, so that a row whose texts and entry went apart shows.
struct Zaznam : PozorovatelZoznamu {
    // Held by reference, so the list must outlive the observer. Reading it at the moment of the
    // call is what shows whether texts and search entry were already changed.
    const ZoznamKontaktov& zoznam;
    std::string meno;
    // One vector shared by the observers of a test: entries of "A" and "B" interleave in the order
    // of the calls, so the order of notification is compared along with the contents.
    std::vector<std::string>& udalosti;

    Zaznam(const ZoznamKontaktov& z, std::string m, std::vector<std::string>& u)
        : zoznam(z), meno(std::move(m)), udalosti(u) {}
    // Builds one line such as "A+5:5 Meno5 Priezvisko5 | meno5": observer, event, name column of
    // row n, then the first field of the search entry of row n. The number n must belong to a row
    // that still exists when the event arrives.
    void Zapis(const std::string& udalost, int n) {
        // The fields of a search entry are separated by line feeds. Without one, find gives npos
        // and substr takes the whole entry, so a single field needs no special case.
        const std::string_view polia = zoznam.Zaznam(n).Polia();
        udalosti.push_back(meno + udalost + " " + zoznam.Text(n, 1) + " | " +
                           std::string(polia.substr(0, polia.find('\n'))));
    }
    // Looks at the last number of the added range, b. A single add comes with both ends equal, as
    // in "+5:5".
    void PoPridani(int a, int b) override {
        Zapis("+" + std::to_string(a) + ":" + std::to_string(b), b);
    }
    void PoNahradeni(int n) override { Zapis("~" + std::to_string(n), n); }
    // "-" marks a finished delete and "^" one that stopped on the way. The row looked at is the
    // number that was deleted, which by now shows the contact that moved into it: after deleting 2
    // of 5, "-2:5" is followed by the former contact 3.
    void PoOdstraneni(const Precislovanie& p) override {
        Zapis((p.dokoncene ? "-" : "^") + std::to_string(p.odstraneny) + ":" +
                  std::to_string(p.posledny),
              p.odstraneny);
    }
    // The two rebuild events come without a number, so no row is read for them, and only their
    // order is recorded.
    void PredPrestavbou() override { udalosti.push_back(meno + " before rebuild"); }
    void PoPrestavbe() override { udalosti.push_back(meno + " rebuilt"); }
};

} // namespace

// Runs the store against real files. Qt calls init() before each test and each data row, which
// gives every row an empty store in a folder of its own; the helpers then open stores on that
// folder, and a test usually compares three things: the store in memory, a snapshot of the folder
// from before against one from after, and the notices collected. A second Sklad opened on the same
// folder stands for the next start of the program. Functions ending in _data supply the rows and
// run before init(), so they must not use the folder.
class TestSklad : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The store's folder for the current row, set by init(). Inside a _data function it is still
    // unset or belongs to an earlier test.
    fs::path koren_;
    // Notices from stores made by NovySklad(), in the order they came. A Sklad constructed
    // directly, or one given another callback, adds nothing here. Emptied by init() and by tests
    // that want the notices of a later step alone.
    std::vector<std::string> oznamy_;

    // Opens the folder without reading the count or building the list; a test that starts from
    // existing files has to do both itself. The callback captures the test object and not the
    // local store, so it stays valid when the store is returned by value.
    Sklad NovySklad() {
        Sklad sklad(koren_);
        sklad.NastavOznamovanie([this](const std::string& t) { oznamy_.push_back(t); });
        return sklad;
    }

    // A store as installed, with `pocet` contacts added through the store itself.
    Sklad Naplneny(int pocet) {
        Sklad sklad = NovySklad();
        // Numbering starts at 1 in the empty folder, so sample i becomes contact i. Many tests
        // rely on that equality to tell from a contact's data which number it once had.
        for (int i = 1; i <= pocet; ++i)
            sklad.PridajKontakt(Vzor(i));
        return sklad;
    }

    // The whole card of sample contact i, with a value of each kind the search looks at
    // and some it does not.
    static std::string KartaVzoru(int i) {
        // The telephone is filled up to four digits, so i = 2 gives "+421 2 5555 0002". The
        // subtraction is unsigned, hence i may have at most four digits. The note holds a comma
        // escaped as the vCard format wants it, which lets the search test show that values are
        // unescaped before they are compared.
        const auto s = std::to_string(i);
        return "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:0000-" + s + "\r\nORG:Firma" + s +
               ";Odbyt\r\nTEL;TYPE=work:+421 2 5555 " + std::string(4 - s.size(), '0') + s +
               "\r\nEMAIL;TYPE=work:kolega" + s + "@firma.sk\r\nNOTE:Stretnutie v Žiline\\, " + s +
               ".\r\nBDAY:19800312\r\nEND:VCARD\r\n";
    }

    // Five sample contacts added as an import adds them, with cards on all but the third.
    Sklad SKartami() {
        Sklad sklad = NovySklad();
        std::vector<Kontakt> kontakty;
        std::vector<std::string> karty;
        // Contacts and cards are parallel: the same index belongs to the same contact. An empty
        // string keeps the place of contact 3 while saying that it has no card; leaving the
        // element out would shift the cards of 4 and 5.
        for (int i = 1; i <= 5; ++i) {
            kontakty.push_back(Vzor(i));
            karty.push_back(i == 3 ? "" : KartaVzoru(i));
        }
        sklad.PridajKontakty(kontakty, karty, {}, 2);
        return sklad;
    }

    // Turns pairs of sample numbers into an expected state. {20, 2} reads as a contact with the
    // data of sample 20 that holds the card of sample 2, so a record that was rewritten can be
    // told from a card that went astray. The position in the list is the contact's number.
    static KontaktySKartami Vzory(std::vector<std::pair<int, int>> cisla) {
        KontaktySKartami vzory;
        for (const auto& [kontakt, karta] : cisla)
            vzory.emplace_back(Vzor(kontakt), karta);
        return vzory;
    }

    // The store holds exactly these contacts with their cards, and its card folder no other
    // card, beside the record of the numbering.
    void OverKarty(Sklad& sklad, const KontaktySKartami& ocakavane) {
        // Compared first because the loop below indexes the expected list up to the store's count.
        // Note that a failed QCOMPARE returns from this helper alone: the test is marked as
        // failed, but the caller runs on.
        QCOMPARE(sklad.PocetKontaktov(), static_cast<int>(ocakavane.size()));
        std::set<std::string> nazvy;
        for (int i = 1; i <= sklad.PocetKontaktov(); ++i) {
            // Contacts count from 1 and the vector from 0.
            const auto& [kontakt, karta] = ocakavane[static_cast<std::size_t>(i - 1)];
            QCOMPARE(sklad.OtvorKontakt(i), kontakt);
            // The placeholder turns an absent card into a text, so one comparison covers both
            // cases and a failure shows which of the two was found. A card that is present but
            // empty would differ from it.
            QCOMPARE(sklad.CitajKartu(i).value_or("<none>"), karta ? KartaVzoru(karta) : "<none>"s);
            // Asked separately from reading the card, so that the quick answer and the file cannot
            // disagree unnoticed.
            QCOMPARE(sklad.MaKartu(i), karta != 0);
            if (karta)
                nazvy.insert("kon" + std::to_string(i) + ".vcf");
        }
        // Compares the file names really present with those the contacts call for, as sets,
        // because a folder is listed in no fixed order. This catches a card left at an old number,
        // which the loop above cannot see. The subfolder of cards set aside and the record of the
        // numbering are skipped, and a missing folder counts as holding no card.
        std::set<std::string> najdene;
        if (fs::exists(sklad.PriecinokKariet()))
            for (const auto& polozka : fs::directory_iterator(sklad.PriecinokKariet()))
                if (!polozka.is_directory() && polozka.path() != sklad.CestaPoradia())
                    najdene.insert(polozka.path().filename().string());
        QCOMPARE(najdene, nazvy);
    }

    // Counts the cards set aside. A missing folder gives 0 by the check, since constructing an
    // iterator on it would throw; the store need not create the folder until it sets something
    // aside.
    int Odlozene() const {
        const fs::path odlozene = koren_ / "Karty/Odlozene";
        return fs::exists(odlozene)
                   ? static_cast<int>(std::distance(fs::directory_iterator(odlozene), {}))
                   : 0;
    }

    // Repeats the start of the program: the count first, because the list is built up to it, then
    // the list. Notices raised on the way land in oznamy_.
    Sklad Otvoreny() {
        Sklad sklad = NovySklad();
        sklad.NacitajPocetKontaktov();
        sklad.NacitajZoznam();
        return sklad;
    }

    // Collects one column over all rows, with the heading in row 0 and the empty row after the
    // last contact. One contact therefore gives three texts, such as "P.č.", "1." and "".
    std::vector<std::string> Stlpec(const Sklad& sklad, int stlpec) {
        std::vector<std::string> texty;
        for (int r = 0; r < sklad.Zoznam().PocetRiadkov(); ++r)
            texty.push_back(sklad.Zoznam().Text(r, stlpec));
        return texty;
    }

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        // Static, so it keeps counting across rows: folders "1", "2" and so on are created under
        // one temporary folder, and no row finds files of an earlier one. The QTemporaryDir
        // removes the whole tree when the test object goes.
        static int poradie = 0;
        koren_ = fs::path(dir_.path().toStdString()) / std::to_string(++poradie);
        VytvorPrazdnySklad(koren_);
        // The vector outlives a row, so without this a test that expects no notice would see those
        // of the row before it.
        oznamy_.clear();
    }

    void citanieRiadkov_data() {
        QTest::addColumn<std::string>("obsah");
        QTest::addColumn<std::vector<std::string>>("riadky");
        using V = std::vector<std::string>;
        // The rows name more lines than the text has, and the surplus ones are empty: reading past
        // the end gives "" again and again instead of an error. Here "a" and "b" are followed by
        // two such reads.
        QTest::newRow("crlf") << "a\r\nb\r\n"s << V{"a", "b", "", ""};
        QTest::newRow("cr alone ends a line") << "a\rb"s << V{"a", "b", ""};
        QTest::newRow("lone lf stays in the line") << "a\nb\r\nc"s << V{"a\nb", "c", ""};
        // A CR takes one LF with it and no more. The second LF therefore opens the next line,
        // which reads as "\nb".
        QTest::newRow("lf after cr only once") << "a\r\n\nb\r\n"s << V{"a", "\nb", ""};
        // The literal is split on purpose. A hex escape runs on as long as hex digits follow, so
        // "\x1Ac" in one piece would be a single, too large character and not 0x1A followed by
        // "c". After the end mark neither the rest of the line nor the later line is read.
        QTest::newRow("0x1A ends the file") << "a\r\nb\x1A"
                                               "c\r\nd\r\n"s
                                            << V{"a", "b", ""};
        QTest::newRow("empty lines") << "\r\n\r\nx"s << V{"", "", "x", ""};
        QTest::newRow("spaces kept") << "   \r\n"s << V{"   ", ""};
        QTest::newRow("empty file") << ""s << V{"", ""};
    }
    // Reads exactly as many lines as the row expects, and turns each into a string of its own
    // before the next one is read.
    void citanieRiadkov() {
        QFETCH(std::string, obsah);
        QFETCH(std::vector<std::string>, riadky);
        CitacTextu citac(obsah, "x");
        std::vector<std::string> precitane;
        for (std::size_t i = 0; i < riadky.size(); ++i)
            precitane.emplace_back(citac.CitajRiadok());
        QCOMPARE(precitane, riadky);
    }

    // The column dalsiRiadok is the line read after the number. It shows that a number uses up the
    // rest of its line, so that whatever is read next starts at the beginning of a line.
    void citanieCisla_data() {
        QTest::addColumn<std::string>("obsah");
        QTest::addColumn<bool>("platne");
        QTest::addColumn<int>("cislo");
        QTest::addColumn<std::string>("dalsiRiadok");
        QTest::newRow("plain") << "12\r\nx"s << true << 12 << "x"s;
        QTest::newRow("spaces around") << " 12 \r\nx\r\n"s << true << 12 << "x"s;
        // Text after a space is dropped together with the line: 7 is read, and the next line is
        // "x". Compare "12abc" below, where the letters touch the digits and the whole number is
        // refused.
        QTest::newRow("rest of line skipped") << "7 abc\r\nx"s << true << 7 << "x"s;
        // Empty lines and tabs before the digits are passed over, so the number may stand several
        // lines down.
        QTest::newRow("line ends and tabs first") << "\r\n\t\r\n 3\r\nx"s << true << 3 << "x"s;
        QTest::newRow("signed") << "-5\r\n"s << true << -5 << ""s;
        QTest::newRow("plus") << "+5\r\n"s << true << 5 << ""s;
        // Running out of text before a digit is not an error but the value 0, the same as for an
        // empty file. Letters in that place are an error.
        QTest::newRow("end of file is 0") << "  \r\n"s << true << 0 << ""s;
        QTest::newRow("empty file is 0") << ""s << true << 0 << ""s;
        QTest::newRow("largest") << "2147483647"s << true << 2147483647 << ""s;
        QTest::newRow("letters") << "abc\r\n"s << false << 0 << ""s;
        QTest::newRow("digits then letters") << "12abc\r\n"s << false << 0 << ""s;
        // One above the largest int, and refused instead of wrapping round to a negative number.
        // The row "largest" above is the last value accepted.
        QTest::newRow("overflow") << "2147483648\r\n"s << false << 0 << ""s;
        QTest::newRow("sign alone") << "-\r\n"s << false << 0 << ""s;
        // Two details of the literal matter. The split after \xFE keeps the digit 1 out of the hex
        // escape, and the s suffix keeps the zero bytes, at which a plain C string would end.
        QTest::newRow("utf-16 with bom") << "\xFF\xFE"
                                            "1\0\r\0\n\0"s
                                         << false << 0 << ""s;
        QTest::newRow("33 digits") << std::string(33, '1') << false << 0 << ""s;
    }
    // For the refused rows the columns cislo and dalsiRiadok are fillers. The test stops after the
    // exception, since the reader's position after an error is not specified here.
    void citanieCisla() {
        QFETCH(std::string, obsah);
        QFETCH(bool, platne);
        QFETCH(int, cislo);
        QFETCH(std::string, dalsiRiadok);
        CitacTextu citac(obsah, "config.cfg");
        if (!platne) {
            QVERIFY_THROWS_EXCEPTION(ChybaSuboru, citac.CitajCislo());
            return;
        }
        QCOMPARE(citac.CitajCislo(), cislo);
        QCOMPARE(std::string(citac.CitajRiadok()), dalsiRiadok);
    }

    // Every byte from 1 to 255 has to survive the way to UTF-8 and back. This holds only if each
    // byte has a character of its own, including the bytes for which the code page defines none.
    void kodovaStranka() {
        std::string vsetkyBajty;
        for (int b = 1; b < 256; ++b)
            vsetkyBajty += static_cast<char>(b);
        const std::string text = ZCp1250(vsetkyBajty);
        QCOMPARE(DoCp1250(text).value(), vsetkyBajty);

        QCOMPARE(ZCp1250("\x8A\x9A\xC8\xE8\xBC\xBE\x8D\x9D\xDD\xFD\xE4\xF4\xF2\xE5"),
                 "ŠšČčĽľŤťÝýäôňĺ"s);
        // Ž becomes 8E, the euro sign 80, the low quote 84, ú FA and the closing quote 93: five
        // characters of two or three bytes in UTF-8, one byte each here.
        QCOMPARE(DoCp1250("Žilina € „ú“").value(), "\x8Eilina \x80 \x84\xFA\x93"s);
        // The five bytes the code page leaves undefined read as the C1 controls.
        QCOMPARE(ZCp1250("\x81\x83\x88\x90\x98"), "\u0081\u0083\u0088\u0090\u0098"s);

        // One character outside the code page refuses the whole text: there is no partial result
        // and no question mark in its place.
        QVERIFY(!DoCp1250("Peking 北京").has_value());
        QVERIFY(!DoCp1250("😀").has_value());
        QVERIFY(!DoCp1250("\xC3").has_value()); // cut-off UTF-8
        // Gives back the whole character, not its first byte, so it can be shown to the user. The
        // á before it is passed over, as the code page has it.
        QCOMPARE(PrvyZnakMimoCp1250("Ján 北京").value(), "北"s);
        QVERIFY(!PrvyZnakMimoCp1250("Ján Novák").has_value());
    }

    // A record is one line per field in a fixed order, eleven in all, each closed by CR LF. Empty
    // fields and fields of spaces keep their line, because on reading the position alone tells
    // which field a line is.
    void zaznamTamASpat() {
        Sklad sklad = NovySklad();
        Kontakt k{"Ján",          "Novák",           "  ",      "",
                  "Hlavná 5",     "Žilina",          "010 01",  "+421 41",
                  "jan@novak.sk", "http://novak.sk", "0905 123"};
        sklad.UlozKontakt(10, k);
        // The number in a record's name is written without leading zeros, and "kon010.jdb" would
        // be another name.
        QVERIFY(fs::exists(koren_ / "Kontakty/kon10.jdb"));
        QVERIFY(!fs::exists(koren_ / "Kontakty/kon010.jdb"));
        QCOMPARE(Citaj(koren_ / "Kontakty/kon10.jdb"),
                 "J\xE1n\r\nNov\xE1k\r\n  \r\n\r\nHlavn\xE1 5\r\n\x8Eilina\r\n010 01\r\n"
                 "+421 41\r\njan@novak.sk\r\nhttp://novak.sk\r\n0905 123\r\n"s);
        QCOMPARE(sklad.OtvorKontakt(10), k);
        // Opening a contact also makes it the current one.
        QCOMPARE(sklad.AktualnyKontakt(), k);
    }

    void zaznamZvlastnyTvar_data() {
        QTest::addColumn<std::string>("obsah");
        QTest::addColumn<std::string>("meno");
        QTest::addColumn<std::string>("priezvisko");
        QTest::addColumn<std::string>("mobil");
        // Lines that are missing at the end read as empty fields, so a record with two lines still
        // opens.
        QTest::newRow("short record") << "A\r\nB\r\n"s
                                      << "A"s
                                      << "B"s
                                      << ""s;
        // The eleventh line, "M", is the mobile number and the last one used. The twelfth is
        // ignored.
        QTest::newRow("extra lines ignored")
            << "A\r\nB\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\nM\r\nextra\r\n"s
            << "A"s
            << "B"s
            << "M"s;
        // A bare LF does not end a line, so the whole file is the first field and the others stay
        // empty.
        QTest::newRow("bare lf all in meno") << "A\nB\nC\n"s
                                             << "A\nB\nC\n"s
                                             << ""s
                                             << ""s;
        QTest::newRow("empty file") << ""s
                                    << ""s
                                    << ""s
                                    << ""s;
    }
    void zaznamZvlastnyTvar() {
        QFETCH(std::string, obsah);
        // Written past the store, since the store itself would not produce these shapes.
        Zapis(koren_ / "Kontakty/kon1.jdb", obsah);
        Sklad sklad = NovySklad();
        const Kontakt& k = sklad.OtvorKontakt(1);
        // QTEST compares with the column of that name in the current row.
        QTEST(k.meno, "meno");
        QTEST(k.priezvisko, "priezvisko");
        QTEST(k.mobil, "mobil");
    }

    void chybajuciZaznamJeChyba() {
        Sklad sklad = NovySklad();
        QVERIFY(!sklad.KontaktExistuje(1));
        QVERIFY(!sklad.KontaktExistuje(0));
        // Caught by hand and not with the macro, because path and message are looked at as well.
        // QFAIL catches the case that no exception came.
        try {
            sklad.OtvorKontakt(1);
            QFAIL("no error for a missing record");
        } catch (const ChybaSuboru& chyba) {
            QCOMPARE(chyba.cesta(), koren_ / "Kontakty/kon1.jdb");
            QCOMPARE(chyba.sprava(), "Súbor alebo priečinok neexistuje"s);
        }
    }

    // A field that would read back differently is refused before anything is written.
    void nezapisatelnePoleOdmietnute_data() {
        QTest::addColumn<std::string>("pole");
        QTest::newRow("cr") << "a\rb"s;
        QTest::newRow("lf") << "a\nb"s;
        QTest::newRow("end of file byte") << "a\x1A"s;
        QTest::newRow("not in the code page") << "Ελλάδα"s;
    }
    void nezapisatelnePoleOdmietnute() {
        QFETCH(std::string, pole);
        Sklad sklad = Naplneny(1);
        const auto pred = Obsah(koren_);
        Kontakt k = Vzor(9);
        k.web = pole;
        // Tried both as an overwrite and as an add, since each has its own way to the disk. The
        // snapshot taken before must match afterwards, which also rules out a record half written,
        // a raised count and a temporary file.
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.UlozKontakt(1, k));
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.PridajKontakt(k));
        QCOMPARE(Obsah(koren_), pred);
        QCOMPARE(sklad.PocetKontaktov(), 1);
    }

    void pocet() {
        Sklad sklad = NovySklad();
        // Only the first number of the file counts; the spaces round it and the second line with 5
        // are ignored.
        Zapis(koren_ / "config.cfg", " 12 \r\n5\r\n");
        QCOMPARE(sklad.NacitajPocet(), 12);
        // The number reader accepts a minus sign, so it is the count that has to refuse a negative
        // value.
        Zapis(koren_ / "config.cfg", "-1\r\n");
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.NacitajPocet());
        // This is 2 to the power of 32 plus 1. Cut to 32 bits it would be a harmless-looking 1, so
        // it has to be refused by its size.
        Zapis(koren_ / "config.cfg", "4294967297\r\n");
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.NacitajPocet());
        // Setting the count changes memory; the file follows with UlozPocet().
        sklad.NastavPocetKontaktov(37);
        sklad.UlozPocet();
        QCOMPARE(Citaj(koren_ / "config.cfg"), "37\r\n"s);
    }

    void pridanieDoPrazdneho() {
        Sklad sklad = Naplneny(1);
        QCOMPARE(Citaj(koren_ / "config.cfg"), "1\r\n"s);
        QCOMPARE(sklad.OtvorKontakt(1), Vzor(1));
        // Row 0 holds the headings, and the list ends with an empty row beyond the contacts.
        QCOMPARE(Stlpec(sklad, 0), (std::vector<std::string>{"P.č.", "1.", ""}));
        QCOMPARE(Stlpec(sklad, 1), (std::vector<std::string>{"Meno", "Meno1 Priezvisko1", ""}));
        QCOMPARE(Stlpec(sklad, 5), (std::vector<std::string>{"E-mail", "e1@x.sk", ""}));
    }

    void pridanieNeprepiseExistujuci() {
        Sklad sklad = Naplneny(2);
        // The count file now says 1 although record 2 exists. The next add would go to number 2,
        // so it has to notice the file and stop. The error names that record, and both the folder
        // and the count in memory stay as they were.
        Zapis(koren_ / "config.cfg", "1\r\n");
        sklad.NastavPocetKontaktov(sklad.NacitajPocet());
        const auto pred = Obsah(koren_);
        try {
            sklad.PridajKontakt(Vzor(7));
            QFAIL("an add replaced an existing record");
        } catch (const ChybaSuboru& chyba) {
            QCOMPARE(chyba.cesta(), koren_ / "Kontakty/kon2.jdb");
        }
        QCOMPARE(Obsah(koren_), pred);
        QCOMPARE(sklad.PocetKontaktov(), 1);
    }

    void odstranenie_data() {
        // The column zostavajuce holds the original numbers of the contacts that stay, in their
        // new order. For "2 of 4" it is 1, 3, 4: contact 2 must afterwards hold the data of sample
        // 3.
        QTest::addColumn<int>("pocet");
        QTest::addColumn<int>("n");
        QTest::addColumn<std::vector<int>>("zostavajuce");
        QTest::newRow("2 of 4") << 4 << 2 << std::vector<int>{1, 3, 4};
        QTest::newRow("last of 3") << 3 << 3 << std::vector<int>{1, 2};
        QTest::newRow("first of 3") << 3 << 1 << std::vector<int>{2, 3};
        QTest::newRow("the only one") << 1 << 1 << std::vector<int>{};
        // With two contacts, number 3 is the empty row at the end of the list. Deleting there is
        // no error and changes nothing.
        QTest::newRow("trailing row does nothing") << 2 << 3 << std::vector<int>{1, 2};
    }
    void odstranenie() {
        QFETCH(int, pocet);
        QFETCH(int, n);
        QFETCH(std::vector<int>, zostavajuce);
        Sklad sklad = Naplneny(pocet);
        sklad.OdstranKontakt(n);

        const int novy = static_cast<int>(zostavajuce.size());
        QCOMPARE(sklad.PocetKontaktov(), novy);
        QCOMPARE(Citaj(koren_ / "config.cfg"), std::to_string(novy) + "\r\n");
        std::vector<std::string> cisla{"P.č."}, mena{"Meno"};
        for (int i = 1; i <= novy; ++i) {
            // Sample i was stored as contact i, so the data alone show which record was moved
            // here.
            const Kontakt povodny = Vzor(zostavajuce[static_cast<std::size_t>(i - 1)]);
            QCOMPARE(sklad.OtvorKontakt(i), povodny);
            cisla.push_back(std::to_string(i) + ".");
            mena.push_back(povodny.meno + " " + povodny.priezvisko);
        }
        cisla.push_back("");
        mena.push_back("");
        // The highest old number must be free again. A record left there would block the next add,
        // which does not replace an existing file.
        QVERIFY(!sklad.KontaktExistuje(novy + 1));
        QCOMPARE(Stlpec(sklad, 0), cisla);
        QCOMPARE(Stlpec(sklad, 1), mena);
    }

    // The numbering a delete leaves, which the rows, the sort keys and the selection all
    // follow: of five contacts, what is kept for the first ones (each place holding its
    // contact's number, 0 for none) and the new number of contacts 1 to 5.
    void precislovanie_data() {
        QTest::addColumn<int>("odstraneny");
        QTest::addColumn<int>("posledny");
        QTest::addColumn<bool>("dokoncene");
        QTest::addColumn<std::vector<int>>("miesta");
        QTest::addColumn<std::vector<int>>("potom");
        QTest::addColumn<std::vector<int>>("noveCisla");
        const std::vector<int> vsetky = {1, 2, 3, 4, 5};
        // A finished delete shortens the list by one: places 2 to 5 move to 1 to 4. The new number
        // 0 stands for the contact that is gone.
        QTest::newRow("the first") << 1 << 5 << true << vsetky << std::vector<int>{2, 3, 4, 5}
                                   << std::vector<int>{0, 1, 2, 3, 4};
        QTest::newRow("the last") << 5 << 5 << true << vsetky << std::vector<int>{1, 2, 3, 4}
                                  << std::vector<int>{1, 2, 3, 4, 0};
        // Values may be kept for fewer contacts than there are. Of three kept places the second
        // goes, which leaves {1, 3}; the value of contact 4 was never kept, so nothing moves in
        // behind it. The new numbers still cover all five.
        QTest::newRow("kept for fewer")
            << 2 << 5 << true << std::vector<int>{1, 2, 3} << std::vector<int>{1, 3}
            << std::vector<int>{1, 0, 2, 3, 4};
        QTest::newRow("kept for none") << 2 << 5 << true << std::vector<int>{} << std::vector<int>{}
                                       << std::vector<int>{1, 0, 2, 3, 4};
        // A delete that stopped with 4 as its last number has moved 3 to 2 and 4 to 3. Place 4 is
        // then empty, and 5 keeps both its place and its number, so the length does not change.
        QTest::newRow("halfway") << 2 << 4 << false << vsetky << std::vector<int>{1, 3, 4, 0, 5}
                                 << std::vector<int>{1, 0, 2, 3, 5};
        // Place 3 should receive the value of contact 4, for which none was kept, so it becomes 0
        // and does not go on holding the value of contact 3.
        QTest::newRow("halfway past the kept")
            << 2 << 4 << false << std::vector<int>{1, 2, 3} << std::vector<int>{1, 3, 0}
            << std::vector<int>{1, 0, 2, 3, 5};
        // Stopped before the first move: the deleted number is empty and no other contact has
        // changed its place.
        QTest::newRow("halfway at once")
            << 3 << 3 << false << vsetky << std::vector<int>{1, 2, 0, 4, 5}
            << std::vector<int>{1, 2, 0, 4, 5};
    }
    void precislovanie() {
        QFETCH(int, odstraneny);
        QFETCH(int, posledny);
        QFETCH(bool, dokoncene);
        QFETCH(std::vector<int>, miesta);
        QFETCH(std::vector<int>, potom);
        QFETCH(std::vector<int>, noveCisla);
        const Precislovanie precislovanie{odstraneny, posledny, dokoncene};
        // Works on the vector in place, while NoveCislo() below answers for one number. The two
        // must describe the same renumbering, as the rows and the selection each use their own
        // way.
        precislovanie.Uplatni(miesta);
        QCOMPARE(miesta, potom);
        std::vector<int> cisla;
        for (int n = 1; n <= 5; ++n)
            cisla.push_back(precislovanie.NoveCislo(n));
        QCOMPARE(cisla, noveCisla);
    }

    // Every observer is told of each change, in the order they came, once the row's texts
    // and its search entry have both changed: an add, an overwrite, a delete that
    // renumbers, a delete stopped halfway and a delete of all.
    void zmenyZoznamuPozorovatelom() {
        Sklad sklad = Naplneny(4);
        std::vector<std::string> udalosti;
        // Both observers write to one vector, and "A" is registered first, so each change must
        // appear as an A line followed by the matching B line. They are registered by address and
        // have to stay alive while changes are made.
        Zaznam prvy(sklad.Zoznam(), "A", udalosti);
        Zaznam druhy(sklad.Zoznam(), "B", udalosti);
        sklad.Zoznam().PridajPozorovatela(&prvy);
        sklad.Zoznam().PridajPozorovatela(&druhy);
        sklad.PridajKontakt(Vzor(5));
        sklad.PrepisKontakt(2, Vzor(9));
        // Contact 2 was just overwritten with sample 9. Its row goes, sample 3 moves up from
        // number 3, and the event therefore reads "-2:5" with the name of sample 3.
        sklad.OdstranKontakt(2);
        // Contacts 1, 3, 4, 5 as 1 to 4; the record of 3 is missing, so the delete of 1
        // moves 3 to number 1 and stops.
        fs::remove(sklad.CestaKontaktu(3));
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.OdstranKontakt(1));
        // From here on only B reports, which proves that an observer can leave without disturbing
        // the others.
        sklad.Zoznam().OdoberPozorovatela(&prvy);
        // Deleting all is reported as one rebuild with an event before and one after it, not as a
        // series of single deletes.
        sklad.OdstranVsetky();
        QCOMPARE(udalosti, (std::vector<std::string>{
                               "A+5:5 Meno5 Priezvisko5 | meno5",
                               "B+5:5 Meno5 Priezvisko5 | meno5",
                               "A~2 Meno9 Priezvisko9 | meno9",
                               "B~2 Meno9 Priezvisko9 | meno9",
                               "A-2:5 Meno3 Priezvisko3 | meno3",
                               "B-2:5 Meno3 Priezvisko3 | meno3",
                               "A^1:2 Meno3 Priezvisko3 | meno3",
                               "B^1:2 Meno3 Priezvisko3 | meno3",
                               "B before rebuild",
                               "B rebuilt",
                           }));
    }

    void prepisanieNemeniOstatne() {
        Sklad sklad = Naplneny(4);
        const auto pred = Obsah(koren_);
        sklad.PrepisKontakt(3, Vzor(30));
        auto po = Obsah(koren_);
        QCOMPARE(sklad.OtvorKontakt(3), Vzor(30));
        QCOMPARE(sklad.Zoznam().Text(3, 3), "Mesto30"s);
        // The overwritten record is taken out of both snapshots, and the rest must be equal. That
        // covers the other records and the count file, and shows that no temporary file stayed
        // behind.
        po.erase("Kontakty/kon3.jdb");
        auto ocakavane = pred;
        ocakavane.erase("Kontakty/kon3.jdb");
        QCOMPARE(po, ocakavane);
    }

    void odstranenieVsetkych() {
        Sklad sklad = Naplneny(5);
        // A record above the count does not belong to the store's contacts, so deleting all five
        // must leave it alone.
        Zapis(koren_ / "Kontakty/kon6.jdb", "stray\r\n");
        sklad.OdstranVsetky();
        QCOMPARE(Citaj(koren_ / "config.cfg"), "0\r\n"s);
        for (int i = 1; i <= 5; ++i)
            QVERIFY(!sklad.KontaktExistuje(i));
        QVERIFY(sklad.KontaktExistuje(6));
        // The heading and the empty last row remain when there are no contacts.
        QCOMPARE(sklad.Zoznam().PocetRiadkov(), 2);
        QCOMPARE(sklad.Zoznam().Text(1, 0), ""s);
    }

    // The last contacts go as an import is taken back: the rest and a stray record above
    // the count stay as they were, the count and the list follow; more than there are
    // deletes them all.
    void odstraneniePoslednych_data() {
        QTest::addColumn<int>("pocet");
        QTest::addColumn<int>("zostava");
        QTest::newRow("the last 2 of 5") << 2 << 3;
        QTest::newRow("the last one") << 1 << 4;
        QTest::newRow("none") << 0 << 5;
        QTest::newRow("all 5") << 5 << 0;
        QTest::newRow("more than there are") << 7 << 0;
    }
    void odstraneniePoslednych() {
        QFETCH(int, pocet);
        QFETCH(int, zostava);
        Sklad sklad = Naplneny(5);
        Zapis(koren_ / "Kontakty/kon6.jdb", "stray\r\n");
        // The expected folder is worked out from the snapshot: the records above zostava are taken
        // away and the count is replaced. For "the last 2 of 5" records 4 and 5 go and the count
        // becomes 3, while the stray record 6 stays in the comparison.
        auto ocakavane = Obsah(koren_);
        for (int i = zostava + 1; i <= 5; ++i)
            ocakavane.erase("Kontakty/kon" + std::to_string(i) + ".jdb");
        ocakavane["config.cfg"] = std::to_string(zostava) + "\r\n";
        sklad.OdstranPosledne(pocet);
        QCOMPARE(Obsah(koren_), ocakavane);
        QCOMPARE(sklad.PocetKontaktov(), zostava);
        // The contacts, the heading and the empty last row.
        QCOMPARE(sklad.Zoznam().PocetRiadkov(), zostava + 2);
        for (int i = 1; i <= zostava; ++i)
            QCOMPARE(sklad.Zoznam().Text(i, 1), Vzor(i).meno + " " + Vzor(i).priezvisko);
        QCOMPARE(sklad.Zoznam().Text(zostava + 1, 0), ""s);
    }

    // A record the host refuses to delete (here a folder in its place) stops the delete
    // before anything else changes.
    void odstranenieZlyhaloNicNezmenilo() {
        Sklad sklad = Naplneny(3);
        fs::remove(koren_ / "Kontakty/kon2.jdb");
        // The folder gets a child because an empty folder could be removed like a file. With
        // something inside, the removal fails whatever rights the test runs with.
        fs::create_directories(koren_ / "Kontakty/kon2.jdb/x");
        const auto pred = Obsah(koren_);
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.OdstranKontakt(2));
        QCOMPARE(Obsah(koren_), pred);
        QCOMPARE(sklad.PocetKontaktov(), 3);
        QCOMPARE(sklad.Zoznam().Text(3, 1), "Meno3 Priezvisko3"s);

        // Delete all stops at the same record and keeps the contacts below it counted.
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.OdstranVsetky());
        // The records are removed from the highest number down: 3 is gone, 2 refuses, 1 is
        // untouched. The count of 2 then covers exactly the numbers that are still taken, which
        // removing from the bottom could not ensure.
        QVERIFY(!sklad.KontaktExistuje(3));
        QCOMPARE(sklad.PocetKontaktov(), 2);
        QCOMPARE(Citaj(koren_ / "config.cfg"), "2\r\n"s);
        QCOMPARE(sklad.OtvorKontakt(1), Vzor(1));
        // The heading, two contacts and the empty last row.
        QCOMPARE(sklad.Zoznam().PocetRiadkov(), 4);
    }

    // So does the delete of the last contacts: those below the record stay counted.
    void odstraneniePoslednychZlyhalo() {
        Sklad sklad = Naplneny(5);
        fs::remove(koren_ / "Kontakty/kon3.jdb");
        fs::create_directories(koren_ / "Kontakty/kon3.jdb/x");
        // Four of five are asked for. Records 5 and 4 go, 3 refuses, and the count settles at 3,
        // in the file as well as in memory.
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.OdstranPosledne(4));
        QCOMPARE(sklad.PocetKontaktov(), 3);
        QCOMPARE(Citaj(koren_ / "config.cfg"), "3\r\n"s);
        QVERIFY(!sklad.KontaktExistuje(4) && !sklad.KontaktExistuje(5));
        QCOMPARE(sklad.OtvorKontakt(2), Vzor(2));
        QCOMPARE(sklad.Zoznam().PocetRiadkov(), 5);
    }

    // A row keeps each of its texts whole beside texts of every length, also when the rows
    // are copied and moved up.
    void textyRiadku() {
        // Repeats a whole character and not a byte: "á" takes two bytes, so a name of 64
        // characters has 128 bytes. The byte lengths of the name and of the nickname thus differ
        // within one row.
        const auto opakuj = [](const std::string& text, std::size_t krat) {
            std::string vysledok;
            for (std::size_t i = 0; i < krat; ++i)
                vysledok += text;
            return vysledok;
        };
        ZoznamKontaktov zoznam;
        std::vector<Kontakt> kontakty;
        // The lengths lie on both sides of 64, 128 and 8192 and go up to a very long text. The
        // e-mail adds 127 to each, so it crosses the boundary of 128 bytes at other rows than the
        // nickname does.
        for (const std::size_t dlzka : {0, 1, 63, 64, 127, 128, 8191, 8192, 200000}) {
            Kontakt k;
            k.meno = opakuj("á", dlzka);
            k.prezyvka = std::string(dlzka, 'p');
            k.telefon = std::string(128, '1');
            k.email = opakuj("e", dlzka + 127);
            kontakty.push_back(k);
            zoznam.Pridaj(k);
        }
        // Checks every contact row, with prvy as the original number of the contact now in row 1.
        // For prvy = 2 and n = 1 the index is 2 + 1 - 2 = 1, the second contact added.
        const auto over = [&](int prvy) {
            for (int n = 1; n <= zoznam.PocetKontaktovychRiadkov(); ++n) {
                const Kontakt& k = kontakty[static_cast<std::size_t>(prvy + n - 2)];
                // The name column joins first name and surname with a space. The surname is empty
                // here, so the space stays at the end.
                QCOMPARE(zoznam.Text(n, 1), k.meno + " ");
                QCOMPARE(zoznam.Text(n, 2), k.prezyvka);
                QCOMPARE(zoznam.Text(n, 3), ""s);
                QCOMPARE(zoznam.Text(n, 4), k.telefon);
                QCOMPARE(zoznam.Text(n, 5), k.email);
            }
        };
        over(1);
        // The steps build on one another: the ninth row is cut off, then row 1 is deleted and the
        // second contact leads, then rows 2 to 7 move up by one and leave row 7 empty.
        zoznam.Skrat(8);
        over(1);
        zoznam.Odstran(1);
        over(2);
        zoznam.PosunHore(1, 7);
        // The emptied place is still a row, but it no longer counts as a contact and shows empty
        // texts. It has to be cut off before over() runs, which would otherwise compare it with a
        // contact.
        QVERIFY(!zoznam.JeKontakt(7));
        QCOMPARE(zoznam.Text(7, 2), ""s);
        zoznam.Skrat(6);
        over(3);
    }

    void zoznamZoSkladu() {
        // The returned store is dropped at once; what matters is the files it leaves for the store
        // opened next.
        Naplneny(3);
        Sklad sklad = NovySklad();
        sklad.NastavPocetKontaktov(sklad.NacitajPocet());
        sklad.NacitajZoznam();
        QCOMPARE(Stlpec(sklad, 0), (std::vector<std::string>{"P.č.", "1.", "2.", "3.", ""}));
        QCOMPARE(Stlpec(sklad, 2),
                 (std::vector<std::string>{"Prezývka", "Prez1", "Prez2", "Prez3", ""}));
        QCOMPARE(Stlpec(sklad, 4),
                 (std::vector<std::string>{"Telefón", "Tel1", "Tel2", "Tel3", ""}));
        // A complete set of records is read without a single notice.
        QVERIFY(oznamy_.empty());

        // A record changed behind the store's back shows up after a refresh. With both names
        // empty, the name column is just the space between them.
        Zapis(koren_ / "Kontakty/kon1.jdb", "\r\n\r\nnick\r\n");
        sklad.Obnov();
        QCOMPARE(sklad.Zoznam().Text(1, 1), " "s);
        QCOMPARE(sklad.Zoznam().Text(1, 2), "nick"s);
    }

    void zoznamOpraviChybajuce_data() {
        QTest::addColumn<int>("pocet");
        QTest::addColumn<std::vector<int>>("subory");
        QTest::addColumn<int>("oznamov");
        // The notices are counted per run of missing numbers and not per number. In "two gaps and
        // tail" the runs are 1, 4 to 5 and 7 to 9, which makes three notices for six missing
        // records.
        QTest::newRow("last missing") << 3 << std::vector<int>{1, 2} << 1;
        QTest::newRow("tail run missing") << 6 << std::vector<int>{1, 2} << 1;
        QTest::newRow("gap closes") << 5 << std::vector<int>{1, 4, 5} << 1;
        QTest::newRow("two gaps and tail") << 9 << std::vector<int>{2, 3, 6} << 3;
        QTest::newRow("none at all") << 4 << std::vector<int>{} << 1;
        // The run from 4 up to the largest int brings a single notice, like any other run. The gap
        // at 2 brings the first one.
        QTest::newRow("huge count") << 2147483647 << std::vector<int>{1, 3} << 2;
    }
    void zoznamOpraviChybajuce() {
        QFETCH(int, pocet);
        QFETCH(std::vector<int>, subory);
        QFETCH(int, oznamov);
        // Just the first line is written, so the surname reads as empty and the name column ends
        // with a space.
        for (const int i : subory)
            Zapis(koren_ / ("Kontakty/kon" + std::to_string(i) + ".jdb"), Vzor(i).meno + "\r\n");
        Zapis(koren_ / "config.cfg", std::to_string(pocet) + "\r\n");
        // Zero with a leading zero is not a name the store gives to a record. Such a file must
        // neither be read as a contact nor be renamed or deleted while the gaps close.
        Zapis(koren_ / "Kontakty/kon00.jdb", "not canonical\r\n");
        Sklad sklad = NovySklad();
        sklad.Obnov();

        const int n = static_cast<int>(subory.size());
        QCOMPARE(oznamy_,
                 std::vector<std::string>(static_cast<std::size_t>(oznamov), SpravaChybaCitania));
        QCOMPARE(sklad.PocetKontaktov(), n);
        QCOMPARE(Citaj(koren_ / "config.cfg"), std::to_string(n) + "\r\n");
        QCOMPARE(sklad.Zoznam().PocetRiadkov(), n + 2);
        for (int i = 1; i <= n; ++i) {
            // After the repair number i holds the i-th file that existed. With files 1, 4 and 5,
            // contact 2 is sample 4.
            const auto meno = Vzor(subory[static_cast<std::size_t>(i - 1)]).meno;
            QCOMPARE(sklad.OtvorKontakt(i).meno, meno);
            QCOMPARE(sklad.Zoznam().Text(i, 1), meno + " ");
        }
        QVERIFY(!sklad.KontaktExistuje(n + 1));
        QVERIFY(fs::exists(koren_ / "Kontakty/kon00.jdb"));
    }

    void zaznamyNadPoctom_data() {
        QTest::addColumn<int>("pocet"); // in config.cfg
        QTest::addColumn<std::vector<int>>("subory");
        QTest::addColumn<int>("najvyssi");
        QTest::addColumn<int>("poZvyseni"); // the count once raised and the list built
        QTest::addColumn<int>("oznamov");

        const auto poradie = [](int od, int po) {
            std::vector<int> cisla;
            for (int i = od; i <= po; ++i)
                cisla.push_back(i);
            return cisla;
        };
        QTest::newRow("none above") << 3 << poradie(1, 3) << 3 << 3 << 0;
        // The count is lower than the records, as after a count file that was put back from an
        // older state. The run above it is found to its end.
        QTest::newRow("13 records, a count of 10") << 10 << poradie(1, 13) << 13 << 13 << 0;
        QTest::newRow("13 records, a count of 0") << 0 << poradie(1, 13) << 13 << 13 << 0;
        QTest::newRow("a long run above") << 1 << poradie(1, 1000) << 1000 << 1000 << 0;
        // The build lowers a count over missing records at its end; what lies a few numbers
        // farther is still found, and the raised count's build closes the gap.
        std::vector<int> sMedzerou = poradie(1, 2);
        sMedzerou.insert(sMedzerou.end(), {6, 7});
        // The count of 4 drops to 2, as 3 and 4 are missing at the end. Number 7 is found beyond
        // the gap, the count is raised to 7, and the build closes 3 to 5 in one go: four contacts
        // and one notice.
        QTest::newRow("a gap just above") << 4 << sMedzerou << 7 << 4 << 1;
        // Found by looking up names, not by listing the folder.
        QTest::newRow("a record far above") << 2 << std::vector<int>{1, 2, 400} << 2 << 2 << 0;
    }
    void zaznamyNadPoctom() {
        QFETCH(int, pocet);
        QFETCH(std::vector<int>, subory);
        QFETCH(int, najvyssi);
        QFETCH(int, poZvyseni);
        QFETCH(int, oznamov);
        for (const int i : subory)
            Zapis(koren_ / ("Kontakty/kon" + std::to_string(i) + ".jdb"), Vzor(i).meno + "\r\n");
        Zapis(koren_ / "config.cfg", std::to_string(pocet) + "\r\n");
        Sklad sklad = NovySklad();
        sklad.Obnov();
        // The first build may already have lowered the count from the file, so later steps are
        // measured against this value and not against pocet.
        const int poStarte = sklad.PocetKontaktov();
        // Leaves out the notices of the first build; the column oznamov counts those of the raise
        // alone.
        oznamy_.clear();
        QCOMPARE(sklad.NajvyssiZaznamNadPoctom(), najvyssi);
        const auto pred = Obsah(koren_);

        // A lower number changes nothing.
        sklad.ZvysPocet(poStarte - 1);
        QCOMPARE(sklad.PocetKontaktov(), poStarte);
        QCOMPARE(Obsah(koren_), pred);

        sklad.ZvysPocet(najvyssi);
        QCOMPARE(sklad.PocetKontaktov(), poZvyseni);
        QCOMPARE(Citaj(koren_ / "config.cfg"), std::to_string(poZvyseni) + "\r\n");
        QCOMPARE(sklad.Zoznam().PocetRiadkov(), poZvyseni + 2);
        QCOMPARE(sklad.Zoznam().Text(poZvyseni, 0), std::to_string(poZvyseni) + ".");
        // The last contact must come from the last file. In the row with the gap, contact 4 is the
        // file that was number 7.
        QCOMPARE(sklad.OtvorKontakt(poZvyseni).meno,
                 Vzor(subory[static_cast<std::size_t>(poZvyseni - 1)]).meno);
        // The raise goes through renames and a new count file, so the folder is searched for
        // temporary names left over.
        const auto nazvy = Obsah(koren_);
        QVERIFY(std::none_of(nazvy.begin(), nazvy.end(), [](const auto& polozka) {
            return polozka.first.find(".tobrel") != std::string::npos;
        }));
        QCOMPARE(static_cast<int>(std::count(oznamy_.begin(), oznamy_.end(), SpravaChybaCitania)),
                 oznamov);
    }

    // At the top of the numbers' range the look-ups stop at the largest number.
    void zaznamyNadPoctomNaKonciRozsahu() {
        // Two records occupy the last numbers an int can hold. Looking further must stop there,
        // because adding one more would overflow. With the count already at the top there is
        // nothing above it, and the count itself is the answer.
        const int najvacsie = std::numeric_limits<int>::max();
        for (const int i : {najvacsie - 1, najvacsie})
            Zapis(koren_ / ("Kontakty/kon" + std::to_string(i) + ".jdb"), "\r\n");
        Sklad sklad = NovySklad();
        sklad.NastavPocetKontaktov(najvacsie - 2);
        QCOMPARE(sklad.NajvyssiZaznamNadPoctom(), najvacsie);
        sklad.NastavPocetKontaktov(najvacsie);
        QCOMPARE(sklad.NajvyssiZaznamNadPoctom(), najvacsie);
    }

    // Without a count file, or with one that cannot be read, there is no count to raise.
    void zaznamyNadPoctomBezPoctu() {
        Sklad sklad = Naplneny(2);
        Zapis(koren_ / "Kontakty/kon3.jdb", "Tretí\r\n");
        fs::remove(koren_ / "config.cfg");
        sklad.Obnov();
        // Record 3 lies above the count but is not offered, because no count file confirms what
        // the count ought to be. The answer is the count in memory, which the caller can take as
        // "nothing above".
        QCOMPARE(sklad.NajvyssiZaznamNadPoctom(), 2);

        Zapis(koren_ / "config.cfg", "dva\r\n");
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.Obnov());
        // The refresh failed, and the question still gets an answer: again the count itself, with
        // no exception.
        QCOMPARE(sklad.NajvyssiZaznamNadPoctom(), sklad.PocetKontaktov());
    }

    void obnovenieBezPoctu() {
        Sklad sklad = Naplneny(2);
        fs::remove(koren_ / "config.cfg");
        sklad.Obnov();
        // A missing count file is announced with a notice of its own and does not reset the store:
        // the count held in memory goes on being used.
        QCOMPARE(oznamy_, std::vector<std::string>{SpravaChybaPoctu});
        QCOMPARE(sklad.PocetKontaktov(), 2);
        QCOMPARE(sklad.Zoznam().PocetRiadkov(), 4);
    }

    // Behind each notice the list shows the contacts read so far.
    void obnovenieZmazanehoNaKonci() {
        Sklad sklad = Naplneny(5);
        fs::remove(koren_ / "Kontakty/kon3.jdb");
        fs::remove(koren_ / "Kontakty/kon5.jdb");
        std::vector<int> riadkyPriOznamoch;
        // Replaces the collector with one that looks at the list at the very moment of a notice.
        // It refers to the local store, so the store must not be moved or outlived.
        sklad.NastavOznamovanie([&](const std::string&) {
            riadkyPriOznamoch.push_back(sklad.Zoznam().PocetKontaktovychRiadkov());
        });
        sklad.Obnov();
        // The first notice comes at the gap of 3, with contacts 1 and 2 in the list. The second
        // comes at the missing 5, by which time record 4 has become contact 3.
        QCOMPARE(riadkyPriOznamoch, (std::vector<int>{2, 3}));
        QCOMPARE(sklad.Zoznam().PocetRiadkov(), 5);
        QCOMPARE(sklad.Zoznam().Text(3, 1), "Meno4 Priezvisko4"s);
    }

    // A crash leaves its temporary files in the working folder, where the next start
    // removes them; the record folder gets them only when it lies on another file system.
    void docasneSuboryUpratane() {
        Sklad sklad = Naplneny(1);
        // The file for the count holds 9 and must not be mistaken for the count: after the refresh
        // there is still one contact.
        Zapis(koren_ / ".tobrel-kon1.jdb-1-0", "half");
        Zapis(koren_ / ".tobrel-config.cfg-1-0", "9");
        Zapis(koren_ / "Kontakty/.tobrel-kon2.jdb-1-0", "half");
        sklad.Obnov();
        QVERIFY(!fs::exists(koren_ / ".tobrel-kon1.jdb-1-0"));
        QVERIFY(!fs::exists(koren_ / ".tobrel-config.cfg-1-0"));
        QCOMPARE(sklad.PocetKontaktov(), 1);

        sklad.OdstranVsetky();
        sklad.Obnov();
        QVERIFY(!fs::exists(koren_ / "Kontakty/.tobrel-kon2.jdb-1-0"));
    }

    void chybajuciPriecinok() {
        Sklad sklad = Naplneny(2);
        fs::rename(koren_ / "Kontakty", koren_ / "Presunute");
        // A missing folder must not be read as a folder without records. Otherwise the repair
        // would take both contacts for deleted and write a count of 0 that outlives the moved
        // folder.
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.Obnov());
        QCOMPARE(Citaj(koren_ / "config.cfg"), "2\r\n"s);
    }

    // A full disk at every length of a record write and a count write: the old files stay
    // whole and no temporary file is left.
    void plnyDisk() {
        Sklad sklad = Naplneny(1);
        const auto pred = Obsah(koren_);
        const std::size_t dlzkaZaznamu = Citaj(koren_ / "Kontakty/kon1.jdb").size();
        // Stops at each byte short of a complete record. The full disk is confined to the inner
        // block, so the snapshot and the later rounds run with normal limits.
        for (rlim_t limit = 0; limit < dlzkaZaznamu; ++limit) {
            {
                PlnyDisk plny(limit);
                // Writes the data that are already there. The write must still be attempted and
                // fail, and it must not have emptied the old file first.
                QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.PrepisKontakt(1, Vzor(1)));
                QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.PridajKontakt(Vzor(2)));
            }
            QCOMPARE(Obsah(koren_), pred);
            QCOMPARE(sklad.PocetKontaktov(), 1);
        }
        {
            PlnyDisk plny(2);
            QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.PridajKontakt(Vzor(2)));
        }
        QCOMPARE(Obsah(koren_), pred);
    }

    void suborNamiestoPriecinka() {
        Sklad sklad = NovySklad();
        // Works because the record folder is still empty; remove does not take away a folder with
        // entries.
        fs::remove(koren_ / "Kontakty");
        Zapis(koren_ / "Kontakty", "");
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.PridajKontakt(Vzor(1)));
        QCOMPARE(Citaj(koren_ / "config.cfg"), "0\r\n"s);
        QCOMPARE(sklad.PocetKontaktov(), 0);
    }

    // The error box speaks Slovak for what a file operation commonly meets, and names the
    // file from the working folder without "./".
    void chybaPoSlovensky_data() {
        QTest::addColumn<std::errc>("kod");
        QTest::addColumn<std::string>("text");
        QTest::newRow("denied") << std::errc::permission_denied
                                << "Prístup bol odmietnutý (config.cfg)"s;
        QTest::newRow("read-only") << std::errc::read_only_file_system
                                   << "Súborový systém je iba na čítanie (config.cfg)"s;
        QTest::newRow("no space") << std::errc::no_space_on_device
                                  << "Na disku nie je voľné miesto (config.cfg)"s;
        QTest::newRow("too large")
            << std::errc::file_too_large << "Súbor je príliš veľký (config.cfg)"s;
        QTest::newRow("is a folder")
            << std::errc::is_a_directory << "Je to priečinok (config.cfg)"s;
        QTest::newRow("i/o") << std::errc::io_error << "Chyba vstupu alebo výstupu (config.cfg)"s;
        QTest::newRow("too many open")
            << std::errc::too_many_files_open << "Príliš veľa otvorených súborov (config.cfg)"s;
        // The expected text is asked of the system while the test runs, since its wording is not
        // the program's and may differ between systems.
        QTest::newRow("other: the system's text")
            << std::errc::cross_device_link
            << std::make_error_code(std::errc::cross_device_link).message() + " (config.cfg)";
    }
    void chybaPoSlovensky() {
        QFETCH(std::errc, kod);
        QFETCH(std::string, text);
        // The text is the message followed by the path in parentheses, and "./config.cfg" is shown
        // as "config.cfg".
        QCOMPARE(std::string(ChybaSuboru(std::make_error_code(kod), "./config.cfg").what()), text);
    }

    // The program works in "." and reads a record that is not there.
    void chybaBezBodkyNaZaciatku() {
        // The working folder belongs to the whole process, so it has to be put back for the tests
        // that follow. In the handler this happens before the comparison, because a failed
        // QCOMPARE returns at once.
        const fs::path povodny = fs::current_path();
        fs::current_path(koren_);
        Sklad sklad(".");
        try {
            sklad.OtvorKontakt(12);
            QFAIL("no error for a missing record");
        } catch (const ChybaSuboru& chyba) {
            fs::current_path(povodny);
            QCOMPARE(std::string(chyba.what()),
                     "Súbor alebo priečinok neexistuje (Kontakty/kon12.jdb)"s);
        }
        fs::current_path(povodny);
    }

    // A count that cannot be read leaves the count unknown: no change of the store is made
    // on the count in memory, each names the count file, and a refresh after the count file
    // is mended makes the store usable again.
    void neznamyPocetOdmietaZmeny() {
        Naplneny(3);
        // Too large for an int, so the read fails and no count is taken over.
        Zapis(koren_ / "config.cfg", "99999999999\r\n");
        Sklad sklad = NovySklad();
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.NacitajPocetKontaktov());
        QVERIFY(!sklad.PocetZnamy());
        // The list is built although the count is unknown. This must not repair anything: the
        // snapshot on the next line is the state the refused changes have to leave behind.
        sklad.NacitajZoznam();
        const auto pred = Obsah(koren_);
        // The four ways to change the contacts, run through the same check. An operation added to
        // the store that relies on the count belongs in this list.
        const std::vector<std::function<void()>> zmeny{
            [&] { sklad.PridajKontakt(Vzor(4)); }, [&] { sklad.PrepisKontakt(1, Vzor(9)); },
            [&] { sklad.OdstranKontakt(1); }, [&] { sklad.OdstranVsetky(); }};
        for (const auto& zmena : zmeny) {
            try {
                zmena();
                QFAIL("a change was made while the count is unknown");
            } catch (const ChybaSuboru& chyba) {
                // The error points to the count file and not to the record that was about to be
                // changed, since the count file is what the user has to mend.
                QCOMPARE(chyba.cesta(), koren_ / "config.cfg");
                QCOMPARE(chyba.sprava(), std::string(SpravaNeznamyPocet));
            }
        }
        QCOMPARE(Obsah(koren_), pred);

        // A refresh that still cannot read it keeps refusing.
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.Obnov());
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.OdstranVsetky());
        Zapis(koren_ / "config.cfg", "3\r\n");
        sklad.Obnov();
        QVERIFY(sklad.PocetZnamy());
        QCOMPARE(sklad.Zoznam().PocetKontaktovychRiadkov(), 3);
        // A change goes through again, which proves that the refusal was lifted and not just the
        // flag.
        sklad.OdstranVsetky();
        QVERIFY(!fs::exists(koren_ / "Kontakty/kon1.jdb"));
    }

    // The folder's lock: taken where nothing or a dead program's lock file is, and then the
    // owner's alone and gone at the end; refused with its own reason where a folder, a link
    // or another kind of entry has the lock's name, and where the folder is missing. A
    // refused lock changes nothing.
    void zamokPriecinka_data() {
        QTest::addColumn<std::string>("polozka");
        // An empty reason means that the lock is expected to be held; the test derives both
        // expectations from this one column.
        QTest::addColumn<std::string>("dovod");
        const std::string nedaSa = "Priečinok sa nedá uzamknúť: ";
        QTest::newRow("nothing") << "nothing"s
                                 << ""s;
        QTest::newRow("left by a dead program") << "file"s
                                                << ""s;
        QTest::newRow("folder") << "folder"s
                                << nedaSa + ".tobrel.lock je priečinok, nie súbor zámku. Ak v "
                                            "ňom nie je nič, čo potrebujete, odstráňte ho a "
                                            "spustite program znova.";
        QTest::newRow("link to nowhere")
            << "link to nowhere"s
            << nedaSa + ".tobrel.lock je symbolický odkaz na „nikam“, ktorý neexistuje, nie "
                        "súbor zámku. Odstráňte odkaz a spustite program znova.";
        QTest::newRow("link to a file")
            << "link to a file"s
            << nedaSa + ".tobrel.lock je symbolický odkaz na „config.cfg“, nie súbor zámku. "
                        "Odstráňte odkaz a spustite program znova.";
        QTest::newRow("FIFO") << "FIFO"s
                              << nedaSa + ".tobrel.lock nie je obyčajný súbor, ale iný druh "
                                          "položky. Odstráňte ho a spustite program znova.";
        QTest::newRow("no folder") << "no folder"s << nedaSa + "súbor alebo priečinok neexistuje.";
    }
    void zamokPriecinka() {
        QFETCH(std::string, polozka);
        QFETCH(std::string, dovod);
        const fs::path zamok = koren_ / SuborZamku;
        if (polozka == "file") {
            // Left over with other contents and readable by others. Taking the lock must replace
            // the contents and narrow the rights, both of which are checked below.
            Zapis(zamok, "4194304\nTobrel\nstroj\n");
            fs::permissions(zamok, fs::perms::owner_read | fs::perms::owner_write |
                                       fs::perms::group_read | fs::perms::others_read);
        } else if (polozka == "folder") {
            fs::create_directory(zamok);
        } else if (polozka == "link to nowhere") {
            // The target does not exist, so a check that follows links would report that nothing
            // is there. The reason has to name the link itself.
            fs::create_symlink("nikam", zamok);
        } else if (polozka == "link to a file") {
            fs::create_symlink("config.cfg", zamok);
        } else if (polozka == "FIFO") {
            QCOMPARE(::mkfifo(zamok.c_str(), 0600), 0);
        } else if (polozka == "no folder") {
            fs::remove_all(koren_);
        }
        // In the row without a folder there is nothing to take a snapshot of, and an empty one
        // stands in for it before and after.
        const bool bolPriecinok = fs::exists(koren_);
        const Snimka pred = bolPriecinok ? Obsah(koren_) : Snimka{};
        // Whatever the process's mask lets through, the file is for its owner only.
        const mode_t maska = ::umask(0);
        // Held in an optional so that the test can release the lock in the middle with reset() and
        // then look at the folder.
        std::optional<ZamokPriecinka> prvy;
        prvy.emplace(koren_);
        ::umask(maska);
        QCOMPARE(prvy->Dovod(), dovod);
        QCOMPARE(prvy->Drzany(), dovod.empty());
        if (!dovod.empty()) {
            prvy.reset();
            QCOMPARE(bolPriecinok ? Obsah(koren_) : Snimka{}, pred);
            return;
        }
        // lstat does not follow a link, so S_ISREG is true only for a real file at this name. The
        // mask 07777 drops the file type from the mode and leaves the permission bits.
        struct stat stav {};
        QCOMPARE(::lstat(zamok.c_str(), &stav), 0);
        QVERIFY(S_ISREG(stav.st_mode));
        QCOMPARE(stav.st_mode & 07777, mode_t{0600});
        QCOMPARE(Citaj(zamok), std::to_string(::getpid()) + "\n");

        // A second program is refused and changes nothing; once the first is gone, the
        // next one takes the lock.
        const std::string drzany = Citaj(zamok);
        {
            // The second lock is made in the same process as the first and still has to be
            // refused, so the lock may not depend on which process asks.
            const ZamokPriecinka druhy(koren_);
            QVERIFY(!druhy.Drzany());
            QCOMPARE(druhy.Dovod(), std::string(SpravaPriecinokZamknuty));
        }
        QCOMPARE(Citaj(zamok), drzany);
        prvy.reset();
        // symlink_status looks at the name itself, so a dangling link in its place would count as
        // existing.
        QVERIFY(!fs::exists(fs::symlink_status(zamok)));
        // The temporary lives to the end of this statement: the lock is taken, asked and given
        // back, and the next line finds the file gone.
        QVERIFY(ZamokPriecinka(koren_).Drzany());
        QVERIFY(!fs::exists(fs::symlink_status(zamok)));
    }

    // Names spelled otherwise by a system that ignores letter case: what is found for each
    // layout, and the folder after the renames. Right names are never replaced, and names
    // that are not the store's stay as they are.
    void inakPisaneNazvy_data() {
        using Nazvy = std::vector<std::string>;
        QTest::addColumn<Nazvy>("subory"); // relative paths; a trailing "/" makes a folder
        QTest::addColumn<Nazvy>("premenovania");
        QTest::addColumn<Nazvy>("potom");
        // The column potom lists folders and files in the sorted order of the snapshot, where
        // capitals come before small letters.
        QTest::newRow("all right")
            << Nazvy{"config.cfg", "Kontakty/kon1.jdb", "Nastavenia/01.cfg"} << Nazvy{}
            << Nazvy{"Kontakty", "Kontakty/kon1.jdb", "Nastavenia", "Nastavenia/01.cfg",
                     "config.cfg"};
        // The renames are compared in their exact order, as they build on each other: the folder
        // goes first, and the files after it are already named by the new folder. Record 2 comes
        // before record 1. KON.JDB has no number, KON01.JDB has a leading zero and Zaloha.TXT is
        // not a name the store uses, so these three stay.
        QTest::newRow("from Windows")
            << Nazvy{"CONFIG.CFG",           "kontakty/KON1.JDB",  "kontakty/Kon2.jdb",
                     "kontakty/KON.JDB",     "kontakty/KON01.JDB", "NASTAVENIA/WINDOW.CFG",
                     "NASTAVENIA/Zaloha.TXT"}
            << Nazvy{"CONFIG.CFG>config.cfg",
                     "kontakty>Kontakty",
                     "Kontakty/Kon2.jdb>Kontakty/kon2.jdb",
                     "Kontakty/KON1.JDB>Kontakty/kon1.jdb",
                     "NASTAVENIA>Nastavenia",
                     "Nastavenia/WINDOW.CFG>Nastavenia/window.cfg"}
            << Nazvy{"Kontakty",
                     "Kontakty/KON.JDB",
                     "Kontakty/KON01.JDB",
                     "Kontakty/kon1.jdb",
                     "Kontakty/kon2.jdb",
                     "Nastavenia",
                     "Nastavenia/Zaloha.TXT",
                     "Nastavenia/window.cfg",
                     "config.cfg"};
        // The right folder is there: the other one is left alone, the right one's files are
        // put right, and a right name beside its other spelling wins.
        QTest::newRow("both spellings")
            << Nazvy{"config.cfg",        "CONFIG.CFG",        "Kontakty/KON1.JDB",
                     "Kontakty/kon2.jdb", "Kontakty/KON2.JDB", "kontakty/kon3.jdb"}
            << Nazvy{"Kontakty/KON1.JDB>Kontakty/kon1.jdb"}
            << Nazvy{"CONFIG.CFG",        "Kontakty",   "Kontakty/KON2.JDB", "Kontakty/kon1.jdb",
                     "Kontakty/kon2.jdb", "config.cfg", "kontakty",          "kontakty/kon3.jdb"};
        // One right name can be given to one file only. KON1.JDB is taken, as O sorts before o,
        // and the other spelling stays where it is.
        QTest::newRow("two other spellings: the first")
            << Nazvy{"config.cfg", "Kontakty/KON1.JDB", "Kontakty/Kon1.jdb"}
            << Nazvy{"Kontakty/KON1.JDB>Kontakty/kon1.jdb"}
            << Nazvy{"Kontakty", "Kontakty/Kon1.jdb", "Kontakty/kon1.jdb", "config.cfg"};
    }
    void inakPisaneNazvy() {
        using Nazvy = std::vector<std::string>;
        QFETCH(Nazvy, subory);
        QFETCH(Nazvy, premenovania);
        QFETCH(Nazvy, potom);
        // init() has already made a store with the right names, which would settle the question
        // before it is asked, so the row starts from a bare folder.
        fs::remove_all(koren_);
        fs::create_directories(koren_);
        for (const std::string& subor : subory) {
            fs::create_directories((koren_ / subor).parent_path());
            // A file's contents are its own first path, which makes it traceable after the
            // renames.
            Zapis(koren_ / subor, subor);
        }
        const auto pred = Obsah(koren_);
        const std::vector<Premenovanie> najdene = NajdiInakPisaneNazvy(koren_);
        // The search on its own only proposes; the folder must be the same before and after it.
        QCOMPARE(Obsah(koren_), pred);
        Nazvy texty;
        for (const Premenovanie& p : najdene)
            texty.push_back(p.z.lexically_relative(koren_).generic_string() + ">" +
                            p.na.lexically_relative(koren_).generic_string());
        QCOMPARE(texty, premenovania);

        PremenujNaSpravneNazvy(najdene);
        const auto po = Obsah(koren_);
        Nazvy mena;
        for (const auto& [cesta, obsah] : po)
            mena.push_back(cesta);
        QCOMPARE(mena, potom);
        // Each file keeps its bytes, which here are its first name.
        for (const auto& [cesta, obsah] : po)
            if (obsah != "<folder>")
                QVERIFY(std::find(subory.begin(), subory.end(), obsah) != subory.end());
        // A second search has nothing to offer, even in the rows where other spellings stay beside
        // the right ones. Otherwise the user would be asked again at each start.
        QVERIFY(NajdiInakPisaneNazvy(koren_).empty());
    }

    // A rename whose right name appeared meanwhile fails and replaces nothing.
    void premenovanieNeprepise() {
        Zapis(koren_ / "Kontakty/KON1.JDB", "stary");
        const auto najdene = NajdiInakPisaneNazvy(koren_);
        QCOMPARE(najdene.size(), std::size_t(1));
        // The right name appears between search and rename, so the rename itself has to notice it.
        // A plain rename would silently replace this file.
        Zapis(koren_ / "Kontakty/kon1.jdb", "novy");
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, PremenujNaSpravneNazvy(najdene));
        QCOMPARE(Citaj(koren_ / "Kontakty/kon1.jdb"), "novy"s);
        QCOMPARE(Citaj(koren_ / "Kontakty/KON1.JDB"), "stary"s);
    }

    // A list build that would close a gap first lists the record folder, and a folder
    // beside it that spells "Kontakty" otherwise, for the missing records under another
    // spelling. Agreed, they get their names and the numbering stays theirs; declined, or
    // with nobody to ask, nothing moves, the count stays and the store is left unread.
    void inakPisaneZaznamyPredOpravou_data() {
        using Nazvy = std::vector<std::string>;
        QTest::addColumn<Nazvy>("subory"); // each holds its own path as the first name
        QTest::addColumn<int>("pocet");
        QTest::addColumn<std::string>("odpoved"); // "yes", "no" or "nobody"
        QTest::addColumn<Nazvy>("ponuknute");
        QTest::addColumn<Nazvy>("zoznam"); // the files the rows show after "yes"
        QTest::addColumn<int>("oznamov");  // notices after "yes"
        // Makes three rows of one layout, one for each answer. The last two arguments describe the
        // outcome after "yes" and are not looked at for the other answers.
        const auto pridaj = [](const char* meno, const Nazvy& subory, int pocet,
                               const Nazvy& ponuknute, const Nazvy& zoznam, int oznamov) {
            for (const char* odpoved : {"yes", "no", "nobody"})
                QTest::addRow("%s: %s", meno, odpoved)
                    << subory << pocet << std::string(odpoved) << ponuknute << zoznam << oznamov;
        };
        pridaj("one record in capitals",
               {"Kontakty/kon1.jdb", "Kontakty/KON2.JDB", "Kontakty/kon3.jdb"}, 3,
               {"Kontakty/KON2.JDB>Kontakty/kon2.jdb"},
               {"Kontakty/kon1.jdb", "Kontakty/KON2.JDB", "Kontakty/kon3.jdb"}, 0);
        pridaj("in a second record folder",
               {"Kontakty/kon1.jdb", "kontakty/kon2.jdb", "Kontakty/kon3.jdb"}, 3,
               {"kontakty/kon2.jdb>Kontakty/kon2.jdb"},
               {"Kontakty/kon1.jdb", "kontakty/kon2.jdb", "Kontakty/kon3.jdb"}, 0);
        // Three files could become record 2, but just one is offered, so that agreeing cannot set
        // two files against each other. The others stay out of the list.
        pridaj("two spellings of one record",
               {"Kontakty/kon1.jdb", "Kontakty/Kon2.jdb", "Kontakty/KON2.JDB", "kontakty/kon2.jdb"},
               2, {"Kontakty/KON2.JDB>Kontakty/kon2.jdb"},
               {"Kontakty/kon1.jdb", "Kontakty/KON2.JDB"}, 0);
        // A gap that no spelling fills is still closed once the others have their names.
        pridaj("a real gap after it",
               {"Kontakty/kon1.jdb", "Kontakty/KON3.JDB", "Kontakty/kon4.jdb"}, 4,
               {"Kontakty/KON3.JDB>Kontakty/kon3.jdb"},
               {"Kontakty/kon1.jdb", "Kontakty/KON3.JDB", "Kontakty/kon4.jdb"}, 1);
    }
    void inakPisaneZaznamyPredOpravou() {
        using Nazvy = std::vector<std::string>;
        QFETCH(Nazvy, subory);
        QFETCH(int, pocet);
        QFETCH(std::string, odpoved);
        QFETCH(Nazvy, ponuknute);
        QFETCH(Nazvy, zoznam);
        QFETCH(int, oznamov);
        for (const std::string& subor : subory) {
            fs::create_directories((koren_ / subor).parent_path());
            // The path is written as the first line of the record, so the first name of a contact
            // tells which file it was read from.
            Zapis(koren_ / subor, subor + "\r\n");
        }
        Zapis(koren_ / "config.cfg", std::to_string(pocet) + "\r\n");
        const Snimka pred = Obsah(koren_);

        Sklad sklad = NovySklad();
        std::vector<Nazvy> otazky;
        // Without a question set, the store has nobody to ask, and the result has to be the same
        // as after "no".
        if (odpoved != "nobody")
            sklad.NastavOtazkuPremenovania([&](const std::vector<Premenovanie>& premenovania) {
                Nazvy texty;
                for (const Premenovanie& p : premenovania)
                    texty.push_back(p.z.lexically_relative(koren_).generic_string() + ">" +
                                    p.na.lexically_relative(koren_).generic_string());
                // Each question is kept as an element of its own, so the later comparison also
                // shows that it was asked exactly once.
                otazky.push_back(texty);
                return odpoved == "yes";
            });
        sklad.Obnov();
        if (odpoved != "nobody")
            QCOMPARE(otazky, std::vector<Nazvy>{ponuknute});

        // The declined store is not merely unchanged on disk. Its list has just the heading and
        // the empty row, its count is unknown, and an add is refused with the message about the
        // names, which keeps a new contact from taking a number that belongs to a misspelled
        // record.
        if (odpoved != "yes") {
            QCOMPARE(Obsah(koren_), pred);
            QCOMPARE(oznamy_, std::vector<std::string>{});
            QCOMPARE(sklad.Zoznam().PocetRiadkov(), 2);
            QVERIFY(!sklad.PocetZnamy());
            try {
                sklad.PridajKontakt(Vzor(1));
                QFAIL("an add while names spelled otherwise stay");
            } catch (const ChybaSuboru& chyba) {
                QCOMPARE(chyba.sprava(), std::string(SpravaNespravneNazvy));
            }
            QCOMPARE(Obsah(koren_), pred);
            return;
        }
        QCOMPARE(oznamy_,
                 std::vector<std::string>(static_cast<std::size_t>(oznamov), SpravaChybaCitania));
        const int n = static_cast<int>(zoznam.size());
        QCOMPARE(sklad.PocetKontaktov(), n);
        QCOMPARE(Citaj(koren_ / "config.cfg"), std::to_string(n) + "\r\n");
        // The expected list gives the original files in the order of their new numbers. In "a real
        // gap after it" record 2 is missing altogether, so KON3.JDB ends up as contact 2.
        for (int i = 1; i <= n; ++i)
            QCOMPARE(sklad.OtvorKontakt(i).meno, zoznam[static_cast<std::size_t>(i - 1)]);
        QVERIFY(sklad.PocetZnamy());
        // Nothing spelled otherwise is left where a record was missing.
        QVERIFY(NajdiInakPisaneZaznamy(koren_, n).empty());
    }

    // Names spelled otherwise beside their right spelling: found in each folder, the
    // second record folder as a whole; a name whose right spelling is missing is none of
    // them, nor is a name the program does not use.
    void nazvyVedlaSpravnych() {
        // Needs a file system that tells letter case apart, as both spellings lie side by side.
        // CONFIG.CFG has its counterpart from init(). KON2.JDB and WINDOW.CFG have none and are
        // not reported; Kon01.jdb, Zaloha.TXT and Poznamky.TXT are not names of the program.
        for (const char* subor :
             {"CONFIG.CFG", "Kontakty/kon1.jdb", "Kontakty/KON1.JDB", "Kontakty/KON2.JDB",
              "Kontakty/Kon01.jdb", "kontakty/kon3.jdb", "Nastavenia/01.cfg", "Nastavenia/01.CFG",
              "Nastavenia/WINDOW.CFG", "Nastavenia/Zaloha.TXT", "Poznamky.TXT"}) {
            fs::create_directories((koren_ / subor).parent_path());
            Zapis(koren_ / subor, subor);
        }
        const Snimka pred = Obsah(koren_);
        std::vector<std::string> texty;
        for (const Premenovanie& p : NajdiNazvyVedlaSpravnych(koren_))
            texty.push_back(p.z.lexically_relative(koren_).generic_string() + ">" +
                            p.na.lexically_relative(koren_).generic_string());
        QCOMPARE(texty, (std::vector<std::string>{"CONFIG.CFG>config.cfg", "kontakty>Kontakty",
                                                  "Kontakty/KON1.JDB>Kontakty/kon1.jdb",
                                                  "Nastavenia/01.CFG>Nastavenia/01.cfg"}));
        QCOMPARE(Obsah(koren_), pred);

        // The other half of the check: a store with right names throughout reports nothing.
        fs::remove_all(koren_);
        VytvorPrazdnySklad(koren_);
        Naplneny(3);
        fs::create_directory(koren_ / "Nastavenia");
        Zapis(koren_ / "Nastavenia/01.cfg", "1\r\n");
        QVERIFY(NajdiNazvyVedlaSpravnych(koren_).empty());
    }

    // Every operation of the program takes a contact's card along: in memory at once and
    // on disk, as a fresh start finds it, with no card left at an old number.
    void kartyVlastnymiOperaciami_data() {
        using Op = std::function<void(Sklad&)>;
        QTest::addColumn<Op>("operacia");
        QTest::addColumn<KontaktySKartami>("ocakavane");
        // Changes nothing and so checks the starting state itself. If this row fails, the fault
        // lies in the import and not in the operations below.
        QTest::newRow("as imported")
            << Op([](Sklad&) {}) << Vzory({{1, 1}, {2, 2}, {3, 0}, {4, 4}, {5, 5}});
        // The card of 4 has to move to kon3.vcf and that of 5 to kon4.vcf, while kon2.vcf becomes
        // free, because contact 3 had no card to move there.
        QTest::newRow("delete 2 of 5")
            << Op([](Sklad& s) { s.OdstranKontakt(2); }) << Vzory({{1, 1}, {3, 0}, {4, 4}, {5, 5}});
        QTest::newRow("delete the one without a card")
            << Op([](Sklad& s) { s.OdstranKontakt(3); }) << Vzory({{1, 1}, {2, 2}, {4, 4}, {5, 5}});
        QTest::newRow("delete the first")
            << Op([](Sklad& s) { s.OdstranKontakt(1); }) << Vzory({{2, 2}, {3, 0}, {4, 4}, {5, 5}});
        QTest::newRow("edit keeps the card") << Op([](Sklad& s) { s.PrepisKontakt(2, Vzor(20)); })
                                             << Vzory({{1, 1}, {20, 2}, {3, 0}, {4, 4}, {5, 5}});
        QTest::newRow("edit of one without a card")
            << Op([](Sklad& s) { s.PrepisKontakt(3, Vzor(30)); })
            << Vzory({{1, 1}, {2, 2}, {30, 0}, {4, 4}, {5, 5}});
        QTest::newRow("card given later") << Op([](Sklad& s) { s.UlozKartu(3, KartaVzoru(3)); })
                                          << Vzory({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
        QTest::newRow("card replaced") << Op([](Sklad& s) { s.UlozKartu(2, KartaVzoru(9)); })
                                       << Vzory({{1, 1}, {2, 9}, {3, 0}, {4, 4}, {5, 5}});
        // The answers come in the order of the numbers passed in, here 3 and then 2, and not in
        // the order of the contacts.
        QTest::newRow("cards given and replaced in one batch") << Op([](Sklad& s) {
            QCOMPARE(s.UlozKarty(std::vector{3, 2}, std::vector{KartaVzoru(3), KartaVzoru(9)}),
                     (std::vector<bool>{true, true}));
        }) << Vzory({{1, 1}, {2, 9}, {3, 3}, {4, 4}, {5, 5}});
        // Three cards in batches of two leave a last batch of one, and the numbers go down, so
        // neither a full batch nor a rising order may be assumed.
        QTest::newRow("cards in batches of two") << Op([](Sklad& s) {
            QCOMPARE(s.UlozKarty(std::vector{5, 3, 1},
                                 std::vector{KartaVzoru(7), KartaVzoru(3), KartaVzoru(8)}, 2),
                     (std::vector<bool>{true, true, true}));
        }) << Vzory({{1, 8}, {2, 2}, {3, 3}, {4, 4}, {5, 7}});
        QTest::newRow("import taken back")
            << Op([](Sklad& s) { s.OdstranPosledne(2); }) << Vzory({{1, 1}, {2, 2}, {3, 0}});
        // Number 1 is used again after everything was deleted. The new contact must get the card
        // given with it, and the second one must not inherit the old card of number 2.
        QTest::newRow("delete all, then add") << Op([](Sklad& s) {
            s.OdstranVsetky();
            s.PridajKontakt(Vzor(6), KartaVzoru(6));
            s.PridajKontakt(Vzor(7));
        }) << Vzory({{6, 6}, {7, 0}});
        // Contact 6 is edited and then moves down to number 5. Its card has to survive both steps
        // and end as kon5.vcf.
        QTest::newRow("add, edit, delete below") << Op([](Sklad& s) {
            s.PridajKontakt(Vzor(6), KartaVzoru(6));
            s.PrepisKontakt(6, Vzor(60));
            s.OdstranKontakt(1);
        }) << Vzory({{2, 2}, {3, 0}, {4, 4}, {5, 5}, {60, 6}});
    }
    void kartyVlastnymiOperaciami() {
        QFETCH(std::function<void(Sklad&)>, operacia);
        QFETCH(KontaktySKartami, ocakavane);
        Sklad sklad = SKartami();
        operacia(sklad);
        OverKarty(sklad, ocakavane);
        // A second store reads the files afresh, so a card that was right in memory alone is found
        // out. No card set aside and no notice means that the program's own operations left
        // nothing to repair.
        Sklad znova = Otvoreny();
        OverKarty(znova, ocakavane);
        QCOMPARE(Odlozene(), 0);
        QCOMPARE(oznamy_, std::vector<std::string>{});
    }

    // A copy of the program that knows nothing of the cards changes the records alone; the
    // next start takes each card to its contact again, or sets it aside with a notice, and
    // never gives a card to another contact.
    void kartyPoStarejKopii_data() {
        using Op = std::function<void(const fs::path&)>;
        QTest::addColumn<Op>("zmena");
        QTest::addColumn<KontaktySKartami>("ocakavane");
        QTest::addColumn<int>("odlozene");
        // The helpers get the folder as a parameter because the rows are built before init() has
        // made the folder they will work on. They touch records and count directly and leave the
        // cards where they are, as a copy without cards would.
        const auto zaznam = [](const fs::path& k, int n) {
            return k / ("Kontakty/kon" + std::to_string(n) + ".jdb");
        };
        const auto pocet = [](const fs::path& k, int n) {
            Zapis(k / "config.cfg", std::to_string(n) + "\r\n");
        };
        // Moves the records down in rising order, so the name each one takes has just become free.
        // With n = 2 and z = 5, record 2 goes, 3, 4 and 5 become 2, 3 and 4, and the count is 4.
        // The cards still lie at 1, 2, 4 and 5.
        const auto odstran = [=](const fs::path& k, int n, int z) {
            fs::remove(zaznam(k, n));
            for (int i = n + 1; i <= z; ++i)
                fs::rename(zaznam(k, i), zaznam(k, i - 1));
            pocet(k, z - 1);
        };
        const auto uloz = [=](const fs::path& k, int n, const Kontakt& kontakt) {
            Zapis(zaznam(k, n), ZakodujKontakt(kontakt, zaznam(k, n)));
        };
        // This program's own operations before the other copy's.
        const auto vlastne = [](const fs::path& k, const std::function<void(Sklad&)>& op) {
            Sklad sklad(k);
            sklad.NacitajPocetKontaktov();
            sklad.NacitajZoznam();
            op(sklad);
        };
        Kontakt inyTelefon = Vzor(2);
        inyTelefon.telefon = "0905 000 000";
        // The card of the deleted contact 2 is set aside. The cards at 4 and 5 no longer match the
        // records there and go to 3 and 4, where their records now are.
        QTest::newRow("delete with renumbering") << Op([=](const fs::path& k) { odstran(k, 2, 5); })
                                                 << Vzory({{1, 1}, {3, 0}, {4, 4}, {5, 5}}) << 1;
        QTest::newRow("delete of one without a card")
            << Op([=](const fs::path& k) { odstran(k, 3, 5); })
            << Vzory({{1, 1}, {2, 2}, {4, 4}, {5, 5}}) << 0;
        // One field differs and the name is the same, so the card stays with the record. In the
        // next row the name differs as well, and the card is set aside.
        QTest::newRow("edit of a telephone")
            << Op([=](const fs::path& k) { uloz(k, 2, inyTelefon); })
            << KontaktySKartami{{Vzor(1), 1},
                                {inyTelefon, 2},
                                {Vzor(3), 0},
                                {Vzor(4), 4},
                                {Vzor(5), 5}}
            << 0;
        QTest::newRow("another person in the record")
            << Op([=](const fs::path& k) { uloz(k, 2, Vzor(20)); })
            << Vzory({{1, 1}, {20, 0}, {3, 0}, {4, 4}, {5, 5}}) << 1;
        QTest::newRow("add") << Op([=](const fs::path& k) {
            uloz(k, 6, Vzor(6));
            pocet(k, 6);
        }) << Vzory({{1, 1}, {2, 2}, {3, 0}, {4, 4}, {5, 5}, {6, 0}})
                             << 0;
        QTest::newRow("delete all") << Op([=](const fs::path& k) {
            for (int i = 1; i <= 5; ++i)
                fs::remove(zaznam(k, i));
            pocet(k, 0);
        }) << KontaktySKartami{} << 4;
        // The new contact takes number 1, where a card still lies. The card names another record,
        // so it goes aside with the other three.
        QTest::newRow("delete all, then add") << Op([=](const fs::path& k) {
            for (int i = 1; i <= 5; ++i)
                fs::remove(zaznam(k, i));
            uloz(k, 1, Vzor(7));
            pocet(k, 1);
        }) << Vzory({{7, 0}}) << 4;
        // The card that followed neither step is set aside, not guessed.
        QTest::newRow("delete, then edit the one moved down") << Op([=](const fs::path& k) {
            odstran(k, 1, 5);
            uloz(k, 1, inyTelefon);
        }) << KontaktySKartami{{inyTelefon, 0}, {Vzor(3), 0}, {Vzor(4), 4}, {Vzor(5), 5}}
                                                              << 2;
        // Contact 3 is the same name at the same address; the cards above moving down tell
        // that 2 was deleted, not edited.
        Kontakt menovec = Vzor(2);
        // The name-alike differs from sample 2 in two fields only, which on its own would pass as
        // an edit of the same person. That is what makes the following rows hard: the record alone
        // cannot decide.
        menovec.email = "syn@x.sk";
        menovec.mobil = "0911 000 000";
        QTest::newRow("delete, and the next one only shares a name") << Op([=](const fs::path& k) {
            uloz(k, 3, menovec);
            odstran(k, 2, 5);
        }) << KontaktySKartami{{Vzor(1), 1}, {menovec, 0}, {Vzor(4), 4}, {Vzor(5), 5}}
                                                                     << 1;
        // A move cut between its link and the removal of the old name leaves a copy.
        QTest::newRow("a copy of a card at a name-alike's number") << Op([=](const fs::path& k) {
            uloz(k, 3, menovec);
            fs::copy_file(k / "Karty/kon2.vcf", k / "Karty/kon3.vcf");
        }) << KontaktySKartami{{Vzor(1), 1}, {Vzor(2), 2}, {menovec, 0}, {Vzor(4), 4}, {Vzor(5), 5}}
                                                                   << 1;
        // Every card moves along a chain of numbers that each card still holds.
        QTest::newRow("delete, then add the same person again") << Op([=](const fs::path& k) {
            odstran(k, 1, 5);
            uloz(k, 5, Vzor(1));
            pocet(k, 5);
        }) << Vzory({{2, 2}, {3, 0}, {4, 4}, {5, 5}, {1, 1}}) << 0;
        // The same person imported twice, the second without a card, and no card above:
        // only the count and the last record tell that 2 was deleted, not edited.
        const auto dvakrat = [=](const fs::path& k) {
            vlastne(k, [&](Sklad& s) {
                s.PrepisKontakt(3, menovec);
                s.OdstranPosledne(2);
            });
        };
        QTest::newRow("delete, and the next one is the same person again")
            << Op([=](const fs::path& k) {
                   dvakrat(k);
                   odstran(k, 2, 3);
               })
            << KontaktySKartami{{Vzor(1), 1}, {menovec, 0}} << 1;
        // The add brings the count back to 3, so the count shows nothing. That record 3 now holds
        // somebody else is the only sign left that the numbering has moved.
        QTest::newRow("delete and add, and the next one is the same person again")
            << Op([=](const fs::path& k) {
                   dvakrat(k);
                   odstran(k, 2, 3);
                   uloz(k, 3, Vzor(8));
                   pocet(k, 3);
               })
            << KontaktySKartami{{Vzor(1), 1}, {menovec, 0}, {Vzor(8), 0}} << 1;
        // An operation here after the other copy's change, with the list not built again,
        // does not record that change as this program's own.
        QTest::newRow("delete and add while open, then a card given here")
            << Op([=](const fs::path& k) {
                   dvakrat(k);
                   // This store reads its state before the outside delete and writes a card after
                   // it. If that write noted the current records as the store's own numbering, the
                   // next start would take the name-alike at number 2 for an edit and leave it the
                   // deleted contact's card.
                   Sklad otvoreny(k);
                   otvoreny.NacitajPocetKontaktov();
                   otvoreny.NacitajZoznam();
                   odstran(k, 2, 3);
                   uloz(k, 3, Vzor(8));
                   pocet(k, 3);
                   otvoreny.UlozKartu(1, KartaVzoru(1));
               })
            << KontaktySKartami{{Vzor(1), 1}, {menovec, 0}, {Vzor(8), 0}} << 1;
        // Without what the store last left of the numbering, no edit is taken on trust.
        QTest::newRow("edit, the numbering record gone") << Op([=](const fs::path& k) {
            fs::remove(k / "Karty/poradie.txt");
            uloz(k, 2, inyTelefon);
        }) << KontaktySKartami{{Vzor(1), 1}, {inyTelefon, 0}, {Vzor(3), 0}, {Vzor(4), 4}, {Vzor(5), 5}}
                                                         << 1;
        QTest::newRow("edit, the numbering record cut to its count")
            << Op([=](const fs::path& k) {
                   Zapis(k / "Karty/poradie.txt", "5\r\n");
                   uloz(k, 2, inyTelefon);
               })
            << KontaktySKartami{{Vzor(1), 1}, {inyTelefon, 0}, {Vzor(3), 0}, {Vzor(4), 4}, {Vzor(5), 5}}
            << 1;
        // This program's own changes of the numbering keep the record of it up to date.
        QTest::newRow("own delete, then an edit") << Op([=](const fs::path& k) {
            vlastne(k, [](Sklad& s) { s.OdstranKontakt(1); });
            uloz(k, 1, inyTelefon);
        }) << KontaktySKartami{{inyTelefon, 2}, {Vzor(3), 0}, {Vzor(4), 4}, {Vzor(5), 5}}
                                                  << 0;
        QTest::newRow("own add, then an edit") << Op([=](const fs::path& k) {
            vlastne(k, [](Sklad& s) { s.PridajKontakt(Vzor(6)); });
            uloz(k, 2, inyTelefon);
        }) << KontaktySKartami{{Vzor(1), 1}, {inyTelefon, 2}, {Vzor(3), 0}, {Vzor(4), 4},
                               {Vzor(5), 5}, {Vzor(6), 0}}
                                               << 0;
        // The card is written without the line that names its record. Contact 4 has not changed,
        // but nothing says any longer that the card belongs to it, so it is set aside.
        QTest::newRow("card whose tie was edited away")
            << Op([](const fs::path& k) { Zapis(k / "Karty/kon4.vcf", KartaVzoru(4)); })
            << Vzory({{1, 1}, {2, 2}, {3, 0}, {4, 0}, {5, 5}}) << 1;
    }
    void kartyPoStarejKopii() {
        QFETCH(std::function<void(const fs::path&)>, zmena);
        QFETCH(KontaktySKartami, ocakavane);
        QFETCH(int, odlozene);
        // Makes the files and closes the store; the change then happens while no program has the
        // folder open.
        SKartami();
        zmena(koren_);
        Sklad sklad = Otvoreny();
        OverKarty(sklad, ocakavane);
        QCOMPARE(Odlozene(), odlozene);
        // One notice covers the whole start and states how many cards were set aside. With none
        // set aside there is no notice at all.
        QCOMPARE(oznamy_, odlozene ? std::vector<std::string>{SpravaOdlozeneKarty(odlozene)}
                                   : std::vector<std::string>{});
        // Settled: the next start finds nothing to do.
        oznamy_.clear();
        Sklad znova = Otvoreny();
        OverKarty(znova, ocakavane);
        QCOMPARE(oznamy_, std::vector<std::string>{});
    }

    // The search finds the telephones, e-mails, organisation and notes of a card, as the
    // contact was added and as a start reads it; not the card's other properties.
    void hladanieVKarte_data() {
        QTest::addColumn<std::string>("dotaz");
        QTest::addColumn<std::vector<int>>("najdene");
        QTest::newRow("organisation") << "firma2"s << std::vector<int>{2};
        QTest::newRow("department") << "odbyt"s << std::vector<int>{1, 2};
        // Finds "Žiline\, 2." of the card: the backslash of the escape is gone, and the capital Ž
        // matches the small one.
        QTest::newRow("note, unescaped") << "žiline, 2."s << std::vector<int>{2};
        QTest::newRow("e-mail") << "KOLEGA1@"s << std::vector<int>{1};
        // The card has "+421 2 5555 0002". The query leaves out the country code and starts with 0
        // in its place, and still finds it.
        QTest::newRow("telephone digits") << "0255550002"s << std::vector<int>{2};
        QTest::newRow("telephone, international") << "+421 2 5555 0001"s << std::vector<int>{1};
        // The word stands in the UID line of the cards, which is not among the searched
        // properties.
        QTest::newRow("a property not searched") << "uuid"s << std::vector<int>{};
        QTest::newRow("the record's own fields") << "mesto3"s << std::vector<int>{3};
    }
    void hladanieVKarte() {
        QFETCH(std::string, dotaz);
        QFETCH(std::vector<int>, najdene);
        Sklad sklad = NovySklad();
        // One contact is added singly and two by the import, as both ways have to put the card's
        // values into the search entry. The third has no card and is found by its own fields.
        sklad.PridajKontakt(Vzor(1), KartaVzoru(1));
        sklad.PridajKontakty(std::vector<Kontakt>{Vzor(2), Vzor(3)},
                             std::vector<std::string>{KartaVzoru(2), ""});
        HladanieKontaktov hladanie;
        QCOMPARE(hladanie.Hladaj(sklad.Zoznam(), dotaz), najdene);
        const Sklad znova = Otvoreny();
        QCOMPARE(HladanieKontaktov().Hladaj(znova.Zoznam(), dotaz), najdene);
        // An edit keeps the card's values searchable.
        sklad.PrepisKontakt(1, Vzor(1));
        QCOMPARE(HladanieKontaktov().Hladaj(sklad.Zoznam(), dotaz), najdene);
    }

    // A card read back is the card given, whatever lines of the store's own it carried; the
    // store's lines name the records given.
    void kartaTamASpat_data() {
        QTest::addColumn<std::string>("karta");
        QTest::addColumn<std::string>("ulozena");
        QTest::newRow("CR LF") << KartaVzoru(1) << KartaVzoru(1);
        // The line ends of the card are kept as they came, and its end is recognised in small
        // letters too.
        QTest::newRow("LF, lower-case end") << "BEGIN:VCARD\nNOTE:a\nend:vcard\n"s
                                            << "BEGIN:VCARD\nNOTE:a\nend:vcard\n"s;
        QTest::newRow("no line end at the end") << "BEGIN:VCARD\r\nNOTE:a\r\nEND:VCARD"s
                                                << "BEGIN:VCARD\r\nNOTE:a\r\nEND:VCARD"s;
        // A line continues where the next one begins with a space, so " 34" belongs to the second
        // of these lines and goes with it. The property name is matched without regard to letter
        // case.
        QTest::newRow("tie lines brought along are dropped")
            << "BEGIN:VCARD\r\nx-tobrel-zaznam:0\r\nNOTE:a\r\nX-TOBREL-ZAZNAM:12\r\n 34\r\nEND:VCARD\r\n"s
            << "BEGIN:VCARD\r\nNOTE:a\r\nEND:VCARD\r\n"s;
        // Only the name at the start of a line makes a property; the same word inside a value
        // belongs to the user's text.
        QTest::newRow("a note naming the property stays")
            << "BEGIN:VCARD\r\nNOTE:X-TOBREL-ZAZNAM:1\r\nEND:VCARD\r\n"s
            << "BEGIN:VCARD\r\nNOTE:X-TOBREL-ZAZNAM:1\r\nEND:VCARD\r\n"s;
    }
    void kartaTamASpat() {
        QFETCH(std::string, karta);
        QFETCH(std::string, ulozena);
        const OtlacokZaznamu prvy = OtlacokZaznamuZBajtov(ZakodujKontakt(Vzor(1), "kon1.jdb"));
        const OtlacokZaznamu druhy = OtlacokZaznamuZBajtov(ZakodujKontakt(Vzor(2), "kon2.jdb"));
        // One card can name several records. Both must come back in the order given, and either
        // one is enough for the card to belong to a record.
        const std::array oba{prvy, druhy};
        const UlozenaKarta precitana = DekodujKartu(ZakodujKartu(karta, oba));
        QCOMPARE(precitana.karta, ulozena);
        QVERIFY(precitana.otlacky == std::vector<OtlacokZaznamu>(oba.begin(), oba.end()));
        QVERIFY(precitana.Patri(druhy));
        QVERIFY(!precitana.Patri(OtlacokZaznamuZBajtov(ZakodujKontakt(Vzor(3), "kon3.jdb"))));
    }

    // Which edits by another copy leave the card with its record: the same person with a
    // field or two changed, never one who only shares a name.
    void upravenyZaznam_data() {
        QTest::addColumn<Kontakt>("zmeneny");
        QTest::addColumn<bool>("upraveny");
        // Returns sample 1 with a single field replaced, chosen by a pointer to member, so each
        // row below shows just what it changes.
        const auto s = [](auto pole, std::string text) {
            Kontakt k = Vzor(1);
            k.*pole = std::move(text);
            return k;
        };
        Kontakt dve = s(&Kontakt::telefon, "1");
        dve.email = "a@b.sk";
        Kontakt tri = dve;
        tri.mesto = "Inde";
        Kontakt lenMeno;
        lenMeno.meno = "Meno1";
        lenMeno.priezvisko = "Priezvisko1";
        QTest::newRow("telephone") << s(&Kontakt::telefon, "0905") << true;
        QTest::newRow("two fields") << dve << true;
        // The limit lies between two and three changed fields: telephone and e-mail may differ,
        // but with the city as well the record counts as another person.
        QTest::newRow("three fields") << tri << false;
        QTest::newRow("first name") << s(&Kontakt::meno, "Iné") << false;
        QTest::newRow("surname") << s(&Kontakt::priezvisko, "Iné") << false;
        // The name is the same and all other fields are empty, which is too little in common to
        // keep the card.
        QTest::newRow("only the name is left") << lenMeno << false;
    }
    void upravenyZaznam() {
        QFETCH(Kontakt, zmeneny);
        QFETCH(bool, upraveny);
        const auto otlacok = [](const Kontakt& k) {
            return OtlacokZaznamuZBajtov(ZakodujKontakt(k, "kon1.jdb"));
        };
        QCOMPARE(UpravenyZaznam(otlacok(Vzor(1)), otlacok(zmeneny)), upraveny);
        // With both names empty, one changed field is already too much. There is no name to show
        // that it is the same person.
        Kontakt bezMena = Vzor(1);
        bezMena.meno.clear();
        bezMena.priezvisko.clear();
        Kontakt bezMenaZmeneny = bezMena;
        bezMenaZmeneny.telefon = "1";
        QVERIFY(!UpravenyZaznam(otlacok(bezMena), otlacok(bezMenaZmeneny)));
    }

    // A merge keeps the card of the contact it rewrites and sets the others' cards aside
    // whole, as their data has not gone into the merged contact.
    void zlucenieOdlozi() {
        Sklad sklad = SKartami();
        // The merged contact keeps the lower number 2 and the card there, although 4 is named
        // first. Contact 4 goes, its card is kept aside whole, and contact 5 moves to 4 together
        // with its own card.
        ZlucKontakty(sklad, {4, 2}, Vzor(24));
        OverKarty(sklad, Vzory({{1, 1}, {24, 2}, {3, 0}, {5, 5}}));
        QCOMPARE(DekodujKartu(Citaj(koren_ / "Karty/Odlozene/kon4.vcf")).karta, KartaVzoru(4));
        QCOMPARE(Odlozene(), 1);
        Sklad znova = Otvoreny();
        OverKarty(znova, Vzory({{1, 1}, {24, 2}, {3, 0}, {5, 5}}));
    }

    // A disk that fills while a card is written leaves every record and card as it was.
    void plnyDiskSKartou() {
        Sklad sklad = SKartami();
        const auto pred = Obsah(koren_);
        const std::size_t dlzkaKarty = Citaj(koren_ / "Karty/kon1.vcf").size();
        // Steps of 23 bytes sample the length of a card instead of trying each byte, as five
        // operations run at each limit.
        for (rlim_t limit = 0; limit < dlzkaKarty; limit += 23) {
            {
                PlnyDisk plny(limit);
                QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.PrepisKontakt(2, Vzor(20)));
                QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.PridajKontakt(Vzor(6), KartaVzoru(6)));
                QVERIFY_THROWS_EXCEPTION(
                    ChybaSuboru,
                    sklad.PridajKontakty(std::vector<Kontakt>{Vzor(6), Vzor(7)},
                                         std::vector<std::string>{KartaVzoru(6), KartaVzoru(7)}));
                QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.UlozKartu(3, KartaVzoru(3)));
                // The batch reports a failure per card with false, whereas the single calls above
                // throw.
                QCOMPARE(
                    sklad.UlozKarty(std::vector{3, 2}, std::vector{KartaVzoru(3), KartaVzoru(9)}),
                    (std::vector<bool>{false, false}));
            }
            QCOMPARE(Obsah(koren_), pred);
            OverKarty(sklad, Vzory({{1, 1}, {2, 2}, {3, 0}, {4, 4}, {5, 5}}));
        }
    }

    // A batch of cards saves every one it can: one too large or of no record is not saved,
    // the others are, and a stray card where one goes is set aside, not overwritten.
    void kartyVDavkeBezZlych() {
        Sklad sklad = SKartami();
        // The note alone is as long as the largest file allowed, and the lines around it take the
        // card over the limit.
        const std::string velka =
            "BEGIN:VCARD\r\nNOTE:" + std::string(NajvacsiSubor, 'a') + "\r\nEND:VCARD\r\n";
        // Without its record contact 5 cannot be tied to a card. The new card is refused, and the
        // card already there must stay, as checked below.
        fs::remove(koren_ / "Kontakty/kon5.jdb");
        Zapis(koren_ / "Karty/kon3.vcf", KartaVzoru(30));
        // Number 1 is too large, 5 has lost its record and 9 is no contact, while 3 and 2 are
        // saved. A refusal at the front must not stop the ones after it.
        QCOMPARE(sklad.UlozKarty(std::vector{1, 5, 3, 2, 9},
                                 std::vector{velka, KartaVzoru(6), KartaVzoru(3), KartaVzoru(9),
                                             KartaVzoru(7)}),
                 (std::vector<bool>{false, false, true, true, false}));
        QCOMPARE(Citaj(koren_ / "Karty/Odlozene/kon3.vcf"), KartaVzoru(30));
        QCOMPARE(oznamy_, std::vector<std::string>{SpravaOdlozeneKarty(1)});
        QCOMPARE(sklad.CitajKartu(1), std::optional(KartaVzoru(1)));
        QCOMPARE(sklad.CitajKartu(2), std::optional(KartaVzoru(9)));
        QCOMPARE(sklad.CitajKartu(3), std::optional(KartaVzoru(3)));
        QCOMPARE(DekodujKartu(Citaj(koren_ / "Karty/kon3.vcf")).karta, KartaVzoru(3));
        QCOMPARE(DekodujKartu(Citaj(koren_ / "Karty/kon5.vcf")).karta, KartaVzoru(5));
        QVERIFY(!fs::exists(koren_ / "Karty/kon9.vcf"));
    }

    // A card the store cannot keep is refused before anything is written; one left at the
    // number of a new contact is set aside, never taken by it.
    void kartaOdmietnutaAleboOdlozena() {
        Sklad sklad = SKartami();
        const auto pred = Obsah(koren_);
        const std::string velka =
            "BEGIN:VCARD\r\nNOTE:" + std::string(NajvacsiSubor, 'a') + "\r\nEND:VCARD\r\n";
        // True only for the error about the card's size. Another file error, or none, gives false,
        // so an add that fails for the wrong reason does not pass.
        const auto odmietnute = [&](const std::function<void()>& operacia) {
            try {
                operacia();
            } catch (const ChybaSuboru& c) {
                return std::string(c.what()).find(SpravaVelkaKarta) != std::string::npos;
            }
            return false;
        };
        QVERIFY(odmietnute([&] { sklad.PridajKontakt(Vzor(6), velka); }));
        // The first card would fit, but the import is refused as a whole, so the sizes have to be
        // checked before the first contact is written.
        QVERIFY(odmietnute([&] {
            sklad.PridajKontakty(std::vector<Kontakt>{Vzor(6), Vzor(7)},
                                 std::vector<std::string>{KartaVzoru(6), velka});
        }));
        QVERIFY(odmietnute([&] { sklad.UlozKartu(3, velka); }));
        QCOMPARE(Obsah(koren_), pred);
        OverKarty(sklad, Vzory({{1, 1}, {2, 2}, {3, 0}, {4, 4}, {5, 5}}));

        // Two cards without an owner wait at the next free numbers. The contact without a card
        // must not take the first one over, and the card brought by contact 7 must not overwrite
        // the second.
        Zapis(koren_ / "Karty/kon6.vcf", KartaVzoru(60));
        Zapis(koren_ / "Karty/kon7.vcf", KartaVzoru(70));
        sklad.PridajKontakt(Vzor(6));
        sklad.PridajKontakty(std::vector<Kontakt>{Vzor(7)},
                             std::vector<std::string>{KartaVzoru(7)});
        OverKarty(sklad, Vzory({{1, 1}, {2, 2}, {3, 0}, {4, 4}, {5, 5}, {6, 0}, {7, 7}}));
        QCOMPARE(Citaj(koren_ / "Karty/Odlozene/kon6.vcf"), KartaVzoru(60));
        QCOMPARE(Citaj(koren_ / "Karty/Odlozene/kon7.vcf"), KartaVzoru(70));
        // One notice for each of the two calls, with one card each.
        QCOMPARE(oznamy_,
                 (std::vector<std::string>{SpravaOdlozeneKarty(1), SpravaOdlozeneKarty(1)}));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSklad)
#include "tst_store.moc"
