/*
 * Checks the functions that turn a contact, a list of lines or a number into display text, by
 * comparing their output with exact strings. Qt Test feeds each test from the "_data" slot that
 * shares its name, one run per row; the contacts come from the small builders at the top. Expected
 * texts are written out by hand for cards, previews, summaries and titles, while the full listing
 * is checked against the card function, so it relies on the card rows being right. The listing is
 * driven through a reader callback that records which contact numbers it was asked for.
 */
#include "chyba_suboru.h"
#include "kontakt.h"
#include "texts.h"

#include <QtTest>

#include <numeric>
#include <string>
#include <vector>

// A test data column needs a metatype for its type. The macro has to stand at global scope and
// before the first addColumn or QFETCH that uses Kontakt.
Q_DECLARE_METATYPE(Kontakt)

namespace {

// Characters that HTML would treat specially, including a ready-made entity. The rows using them
// expect the same characters back, so escaping or unescaping anywhere in the texts fails.
const std::string Znacky = "<b>&amp;\"";

// A template, so it takes whatever container of std::string a function returns. Comparing
// QStringLists lets QCOMPARE report the first differing index.
template <typename Riadky> QStringList NaZoznam(const Riadky& riadky) {
    QStringList zoznam;
    for (const auto& riadok : riadky) {
        zoznam << QString::fromStdString(riadok);
    }
    return zoznam;
}

Kontakt Plny() {
    // Values go in by the order of the fields in Kontakt: town before postcode, and the mobile
    // number last. The card prints them in another order, so moving a field in Kontakt silently
    // shifts these values.
    return {"Ján",    "Novák",        "Jano",         "riaditeľ",     "Hlavná 5",    "Žilina",
            "010 01", "041 555 1234", "jan@novak.sk", "www.novak.sk", "0905 123 456"};
}

Kontakt Priklad() {
    Kontakt k;
    k.meno = "Ján";
    k.priezvisko = "Novák";
    k.ulica = "Hlavná 5";
    k.psc = "010 01";
    k.mesto = "Žilina";
    return k;
}

// Leading and trailing spaces, which the texts keep as they are.
Kontakt SMedzerami() {
    Kontakt k;
    k.meno = " Ján";
    k.priezvisko = "Novák ";
    k.ulica = " Hlavná 5 ";
    k.psc = "010 01 ";
    k.mesto = " Žilina";
    k.telefon = "  ";
    return k;
}

Kontakt VsadeZnacky() {
    Kontakt k;
    for (auto pole : PoliaKontaktu) {
        // Sets each field through its pointer to member. A field missing from PoliaKontaktu would
        // stay empty here and fail the rows that expect the marks in it.
        k.*pole = Znacky;
    }
    return k;
}

// Every field of contact k differs from every other field of every contact, so a card put
// in the wrong place or built from the wrong contact shows.
Kontakt CislovanyKontakt(int k) {
    Kontakt kontakt;
    for (std::size_t i = 0; i < PoliaKontaktu.size(); ++i) {
        // Field 0 of contact 2 becomes "k2p0".
        kontakt.*PoliaKontaktu[i] = "k" + std::to_string(k) + "p" + std::to_string(i);
    }
    return kontakt;
}

} // namespace

class TstTexts : public QObject {
    Q_OBJECT

private slots:
    void karta_data();
    void karta();
    void nahlad_data();
    void nahlad();
    void suhrnATituly_data();
    void suhrnATituly();
    void spojenie_data();
    void spojenie();
    void vypis_data();
    void vypis();
    void vypisPustiChybuCitania();
    void cisloVSkupinach_data();
    void cisloVSkupinach();
};

void TstTexts::karta_data() {
    QTest::addColumn<Kontakt>("kontakt");
    QTest::addColumn<QStringList>("karta");

    // Separators stay even when the fields around them are empty: the name keeps its joining
    // space, and the address keeps the comma and both spaces.
    QTest::newRow("prázdny") << Kontakt{}
                             << QStringList{"Meno:  ",   "Prezývka: ", "Funkcia: ", "Adresa: ,  ",
                                            "Telefón: ", "Mobil: ",    "E-mail: ",  "Web: "};
    QTest::newRow("príklad") << Priklad()
                             << QStringList{"Meno: Ján Novák", "Prezývka: ",
                                            "Funkcia: ",       "Adresa: Hlavná 5, 010 01 Žilina",
                                            "Telefón: ",       "Mobil: ",
                                            "E-mail: ",        "Web: "};
    QTest::newRow("plný") << Plny()
                          << QStringList{"Meno: Ján Novák",       "Prezývka: Jano",
                                         "Funkcia: riaditeľ",     "Adresa: Hlavná 5, 010 01 Žilina",
                                         "Telefón: 041 555 1234", "Mobil: 0905 123 456",
                                         "E-mail: jan@novak.sk",  "Web: www.novak.sk"};
    // Spaces in the fields add to the joining ones: "010 01 " plus " " plus " Žilina" gives three
    // spaces in a row.
    QTest::newRow("medzery ostávajú")
        << SMedzerami() << QStringList{"Meno:  Ján Novák ", "Prezývka: ",
                                       "Funkcia: ",         "Adresa:  Hlavná 5 , 010 01   Žilina",
                                       "Telefón:   ",       "Mobil: ",
                                       "E-mail: ",          "Web: "};
    const QString z = QString::fromStdString(Znacky);
    QTest::newRow("značky") << VsadeZnacky()
                            << QStringList{
                                   "Meno: " + z + " " + z, "Prezývka: " + z,
                                   "Funkcia: " + z,        "Adresa: " + z + ", " + z + " " + z,
                                   "Telefón: " + z,        "Mobil: " + z,
                                   "E-mail: " + z,         "Web: " + z};
}

void TstTexts::karta() {
    QFETCH(Kontakt, kontakt);
    QFETCH(QStringList, karta);
    QCOMPARE(NaZoznam(KartaKontaktu(kontakt)), karta);
}

// A preview is the card with two empty lines in front and one space before each card line, so it
// has ten lines.
void TstTexts::nahlad_data() {
    QTest::addColumn<Kontakt>("kontakt");
    QTest::addColumn<QStringList>("nahlad");

    QTest::newRow("prázdny") << Kontakt{} << QStringList{"",           "",
                                                         " Meno:  ",   " Prezývka: ",
                                                         " Funkcia: ", " Adresa: ,  ",
                                                         " Telefón: ", " Mobil: ",
                                                         " E-mail: ",  " Web: "};
    QTest::newRow("plný") << Plny()
                          << QStringList{"",
                                         "",
                                         " Meno: Ján Novák",
                                         " Prezývka: Jano",
                                         " Funkcia: riaditeľ",
                                         " Adresa: Hlavná 5, 010 01 Žilina",
                                         " Telefón: 041 555 1234",
                                         " Mobil: 0905 123 456",
                                         " E-mail: jan@novak.sk",
                                         " Web: www.novak.sk"};
}

void TstTexts::nahlad() {
    QFETCH(Kontakt, kontakt);
    QFETCH(QStringList, nahlad);
    QCOMPARE(NaZoznam(NahladKontaktu(kontakt)), nahlad);
}

void TstTexts::suhrnATituly_data() {
    QTest::addColumn<Kontakt>("kontakt");
    QTest::addColumn<QString>("suhrn");
    QTest::addColumn<QString>("editovanie");
    QTest::addColumn<QString>("vlastnosti");

    // With everything empty only the joins remain: a space for the name, ", ", ", " and the space
    // between postcode and town.
    QTest::newRow("prázdny") << Kontakt{} << " , ,  "
                             << "Editovanie -  "
                             << "Vlastnosti -  ";
    QTest::newRow("príklad") << Priklad() << "Ján Novák, Hlavná 5, 010 01 Žilina"
                             << "Editovanie - Ján Novák"
                             << "Vlastnosti - Ján Novák";
    // The other fields must not leak into these texts.
    QTest::newRow("plný") << Plny() << "Ján Novák, Hlavná 5, 010 01 Žilina"
                          << "Editovanie - Ján Novák"
                          << "Vlastnosti - Ján Novák";
    QTest::newRow("medzery ostávajú") << SMedzerami() << " Ján Novák ,  Hlavná 5 , 010 01   Žilina"
                                      << "Editovanie -  Ján Novák "
                                      << "Vlastnosti -  Ján Novák ";
    const QString z = QString::fromStdString(Znacky);
    // The + binds tighter than <<, so each sum fills one column.
    QTest::newRow("značky") << VsadeZnacky() << z + " " + z + ", " + z + ", " + z + " " + z
                            << "Editovanie - " + z + " " + z << "Vlastnosti - " + z + " " + z;
}

void TstTexts::suhrnATituly() {
    QFETCH(Kontakt, kontakt);
    QFETCH(QString, suhrn);
    QFETCH(QString, editovanie);
    QFETCH(QString, vlastnosti);
    QCOMPARE(QString::fromStdString(SuhrnAdresy(kontakt)), suhrn);
    QCOMPARE(QString::fromStdString(TitulokEditovania(kontakt)), editovanie);
    QCOMPARE(QString::fromStdString(TitulokVlastnosti(kontakt)), vlastnosti);
}

void TstTexts::spojenie_data() {
    QTest::addColumn<QStringList>("riadky");
    QTest::addColumn<QByteArray>("spojene");

    // CR LF goes between lines and not after the last one. Four lines "", "", "x", "" therefore
    // give three breaks, and the final break only separates "x" from the empty last line.
    QTest::newRow("žiadny riadok") << QStringList{} << QByteArray("");
    QTest::newRow("jeden") << QStringList{"Meno: Ján"} << QByteArray("Meno: Ján");
    QTest::newRow("tri") << QStringList{"a", "b", "c"} << QByteArray("a\r\nb\r\nc");
    QTest::newRow("prázdne riadky") << QStringList{"", "", "x", ""} << QByteArray("\r\n\r\nx\r\n");
    QTest::newRow("značky") << QStringList{QString::fromStdString(Znacky), " y "}
                            << QByteArray(Znacky.c_str()) + "\r\n y ";
}

void TstTexts::spojenie() {
    QFETCH(QStringList, riadky);
    QFETCH(QByteArray, spojene);
    // The column holds a QStringList, which already has a metatype, and is converted to standard
    // strings here. The result is compared as bytes, so the line breaks are checked exactly.
    std::vector<std::string> vstup;
    for (const auto& riadok : riadky) {
        vstup.push_back(riadok.toStdString());
    }
    QCOMPARE(QByteArray::fromStdString(SpojRiadky(vstup)), spojene);
}

void TstTexts::vypis_data() {
    QTest::addColumn<int>("pocet");
    QTest::addColumn<int>("pocetRiadkov");

    // A card takes 8 lines, an empty line separates two cards and one closing line ends the
    // listing. Two contacts give 8 + 1 + 8 + 1 = 18, in general 9 per contact; with none, just the
    // closing line is left.
    QTest::newRow("žiadny kontakt") << 0 << 1;
    QTest::newRow("jeden") << 1 << 9;
    QTest::newRow("dva") << 2 << 18;
    QTest::newRow("tridsať") << 30 << 270;
}

void TstTexts::vypis() {
    QFETCH(int, pocet);
    QFETCH(int, pocetRiadkov);

    std::vector<int> volania;
    const auto vypis = VypisDatabazy(pocet, [&volania](int k) {
        volania.push_back(k);
        return CislovanyKontakt(k);
    });

    // Contacts must be read once each, in the order 1 to pocet; for zero the reader must not be
    // called, and both vectors are empty.
    std::vector<int> poradie(pocet);
    std::iota(poradie.begin(), poradie.end(), 1);
    QCOMPARE(volania, poradie);

    // A failed QCOMPARE leaves the test function, so a listing of the wrong length never reaches
    // the indexing below.
    QCOMPARE(vypis.size(), std::size_t(pocetRiadkov));
    QCOMPARE(QString::fromStdString(vypis.back()), QStringLiteral("Printed by Tobrel 3.0"));
    for (int k = 1; k <= pocet; ++k) {
        // Card k starts at 9 * (k - 1): contact 3 at index 18, with its separator at 26.
        const std::size_t zaciatok = 9 * std::size_t(k - 1);
        const auto karta = KartaKontaktu(CislovanyKontakt(k));
        for (std::size_t i = 0; i < karta.size(); ++i) {
            QCOMPARE(QString::fromStdString(vypis[zaciatok + i]), QString::fromStdString(karta[i]));
        }
        // After the last card, offset 8 holds the closing line instead of an empty one.
        if (k < pocet) {
            QCOMPARE(QString::fromStdString(vypis[zaciatok + 8]), QString());
        }
    }
}

void TstTexts::vypisPustiChybuCitania() {
    std::vector<int> volania;
    const auto citaj = [&volania](int k) {
        volania.push_back(k);
        // Failing at the third of five contacts leaves some read before the error and some that
        // must not be read after it.
        if (k == 3) {
            throw ChybaSuboru("Permission denied", "kontakty/3.txt");
        }
        return CislovanyKontakt(k);
    };

    try {
        VypisDatabazy(5, citaj);
        QFAIL("the read error was swallowed");
    } catch (const ChybaSuboru& chyba) {
        // The path shows that the reader's own error arrives; generic_string gives forward slashes
        // on every platform.
        QCOMPARE(QString::fromStdString(chyba.cesta().generic_string()),
                 QStringLiteral("kontakty/3.txt"));
    }
    // Contacts 4 and 5 are not asked for and 3 is not retried. The extra parentheses keep the
    // commas of the braces from splitting the macro's arguments.
    QCOMPARE(volania, (std::vector<int>{1, 2, 3}));
}

// Groups of three digits from the right; a minus sign is no digit of a group.
void TstTexts::cisloVSkupinach_data() {
    // Values streamed into a row must have exactly the column's type, hence the LL suffixes.
    QTest::addColumn<qlonglong>("cislo");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0LL << "0";
    QTest::newRow("three digits") << 999LL << "999";
    QTest::newRow("four digits") << 1000LL << "1 000";
    QTest::newRow("seven digits") << 1234567LL << "1 234 567";
    QTest::newRow("negative, three digits") << -123LL << "-123";
    QTest::newRow("negative, four digits") << -1234LL << "-1 234";
}

void TstTexts::cisloVSkupinach() {
    QFETCH(qlonglong, cislo);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(CisloVSkupinach(cislo, " ")), text);
    // A no-break space takes two bytes in UTF-8, so this checks a separator longer than one char.
    // The expected text is the same row with its spaces swapped, made on a copy.
    QCOMPARE(QString::fromStdString(CisloVSkupinach(cislo, "\u00A0")),
             QString(text).replace(u' ', QChar(0xA0)));
}

// No application object is created, as these tests only handle strings. The .moc include after it
// supplies the meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_APPLESS_MAIN(TstTexts)
#include "tst_texts.moc"
