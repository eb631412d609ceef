// What a kept card shows in the properties window: its dates, kinds and addresses in
// Slovak, every item a person brought and none of the bookkeeping, and the photo's bytes.
#include "udaje_karty.h"
#include "vcard_citanie.h"

#include <QTest>

namespace {

// Builds one property from its name, value parts, types and group; the last two are empty unless
// given. The other members keep their defaults, so a test of parameters, preference or binary data
// sets those on the returned object.
Vlastnost V(std::string nazov, std::vector<std::string> hodnoty, std::vector<std::string> typy = {},
            std::string skupina = {}) {
    Vlastnost v;
    v.nazov = std::move(nazov);
    v.hodnoty = std::move(hodnoty);
    v.typy = std::move(typy);
    v.skupina = std::move(skupina);
    return v;
}

QStringList Polozky(const UdajeKarty& udaje) {
    QStringList polozky;
    for (const UdajKarty& u : udaje.udaje)
        polozky << QString::fromStdString(u.nazov + ": " + u.hodnota);
    return polozky;
}

} // namespace

class TestUdajeKarty : public QObject {
    Q_OBJECT

private slots:
    // The rows are of two kinds: values that parse, shown in the Slovak form, and values that do
    // not, which come back letter for letter. A date that does not exist is not rolled over to a
    // near one, since that would show something the card does not say.
    void datumy_data() {
        QTest::addColumn<QString>("hodnota");
        QTest::addColumn<QString>("datum");
        QTest::newRow("4.0 basic") << "19800312"
                                   << "12. 3. 1980";
        QTest::newRow("extended") << "1980-03-12"
                                  << "12. 3. 1980";
        QTest::newRow("no year") << "--0312"
                                 << "12. 3.";
        QTest::newRow("no year, extended") << "--03-12"
                                           << "12. 3.";
        QTest::newRow("year and month") << "1980-03"
                                        << "marec 1980";
        // A time of exactly midnight counts as no time, so the date stands alone; 14:30:00 in the
        // next row is shown, without its seconds.
        QTest::newRow("3.0 date-time at midnight") << "1980-03-12T00:00:00Z"
                                                   << "12. 3. 1980";
        QTest::newRow("a time of day") << "19800312T143000"
                                       << "12. 3. 1980 14:30";
        QTest::newRow("29 February of a leap year") << "2000-02-29"
                                                    << "29. 2. 2000";
        // Without a year there is nothing to tell a leap year by, so --0229 is accepted, while
        // 1999-02-29 in the next row is not, because February 1999 has 28 days.
        QTest::newRow("29 February without a year") << "--0229"
                                                    << "29. 2.";
        QTest::newRow("29 February of another year") << "1999-02-29"
                                                     << "1999-02-29";
        QTest::newRow("no such month") << "19801312"
                                       << "19801312";
        QTest::newRow("day 0") << "1980-03-00"
                               << "1980-03-00";
        QTest::newRow("text value") << "krátko po Vianociach"
                                    << "krátko po Vianociach";
        QTest::newRow("year alone") << "1980"
                                    << "1980";
        // The date before the T is valid, yet the whole value comes back as text: what follows the
        // T is no time, and the date alone would hide it.
        QTest::newRow("not a time") << "1980-03-12Tpoludnie"
                                    << "1980-03-12Tpoludnie";
        QTest::newRow("spaces around") << " 1980-03-12 "
                                       << "12. 3. 1980";
    }

    void datumy() {
        QFETCH(QString, hodnota);
        QFETCH(QString, datum);
        QCOMPARE(QString::fromStdString(DatumSlovensky(hodnota.toStdString())), datum);
    }

    // Type names become Slovak words joined by ", " in the order given. Names that tell a person
    // nothing add no word, so internet beside home gives just "domov".
    void druhy_data() {
        QTest::addColumn<QStringList>("typy");
        QTest::addColumn<QString>("druh");
        QTest::newRow("work") << QStringList{"work"} << "práca";
        QTest::newRow("home") << QStringList{"home"} << "domov";
        QTest::newRow("mobile") << QStringList{"cell"} << "mobil";
        QTest::newRow("work fax") << QStringList{"work", "fax"} << "práca, fax";
        QTest::newRow("pager") << QStringList{"pager"} << "pager";
        QTest::newRow("other") << QStringList{"other"} << "iné";
        QTest::newRow("x-other") << QStringList{"x-other"} << "iné";
        QTest::newRow("voice and pref say nothing") << QStringList{"voice", "pref"} << "";
        QTest::newRow("3.0 e-mail") << QStringList{"internet", "home"} << "domov";
        QTest::newRow("a type of the person's own") << QStringList{"x-chata"} << "chata";
        // Both cell and x-mobile translate to "mobil", so repeats have to be recognised among the
        // translated words; comparing the type names would give "mobil, mobil".
        QTest::newRow("the same kind once") << QStringList{"cell", "x-mobile"} << "mobil";
        QTest::newRow("spouse") << QStringList{"spouse"} << "manžel/manželka";
        QTest::newRow("none") << QStringList{} << "";
    }

    void druhy() {
        QFETCH(QStringList, typy);
        QFETCH(QString, druh);
        std::vector<std::string> t;
        for (const QString& typ : typy)
            t.push_back(typ.toStdString());
        QCOMPARE(QString::fromStdString(DruhySlovensky(t)), druh);
    }

    // The seven parts follow ADR: post office box, extended address, street, town, region, postal
    // code, country. The text has them in another order, with the postal code right before its
    // town, and an empty part leaves no separator behind.
    void adresy_data() {
        QTest::addColumn<QStringList>("casti");
        QTest::addColumn<QString>("adresa");
        QTest::newRow("street, town, code, country")
            << QStringList{"", "", "Hlavná 5", "Košice", "", "040 01", "Slovensko"}
            << "Hlavná 5, 040 01 Košice, Slovensko";
        QTest::newRow("extended address after the street")
            << QStringList{"", "byt 12", "Hlavná 5", "Košice", "", "040 01", ""}
            << "Hlavná 5, byt 12, 040 01 Košice";
        // A box of digits alone gets "P. O. Box " in front; the row after it has the words already
        // and must not get them twice.
        QTest::newRow("post office box by number")
            << QStringList{"12", "", "", "Žilina", "", "010 01", ""}
            << "P. O. Box 12, 010 01 Žilina";
        QTest::newRow("post office box written out")
            << QStringList{"P.O. Box 7", "", "", "Nitra", "", "", ""} << "P.O. Box 7, Nitra";
        QTest::newRow("region after the town")
            << QStringList{"", "", "1 Main St", "Springfield", "IL", "62701", "USA"}
            << "1 Main St, 62701 Springfield, IL, USA";
        QTest::newRow("postal code alone")
            << QStringList{"", "", "", "", "", "811 01", ""} << "811 01";
        // The list may be shorter or longer than seven: parts that are not there count as empty,
        // and an eighth goes to the end instead of being lost.
        QTest::newRow("fewer parts than ADR has") << QStringList{"", "", "Dlhá 3"} << "Dlhá 3";
        QTest::newRow("more parts than ADR has")
            << QStringList{"", "", "Dlhá 3", "Senec", "", "", "", "navyše"}
            << "Dlhá 3, Senec, navyše";
        QTest::newRow("empty") << QStringList{"", "", "", "", "", "", ""} << "";
    }

    void adresy() {
        QFETCH(QStringList, casti);
        QFETCH(QString, adresa);
        std::vector<std::string> c;
        for (const QString& cast : casti)
            c.push_back(cast.toStdString());
        QCOMPARE(QString::fromStdString(AdresaSlovensky(c)), adresa);
    }

    // A card of every kind of item: each is shown once, in the order a person reads them,
    // labelled with its kind.
    void bohataKarta() {
        // Twenty-five properties give eighteen items: ORG splits into two, the two CATEGORIES join
        // into one with a single "Priatelia", the label goes into the telephone of its group, and
        // UID, X-TOBREL-MENO, PRODID, REV, X-ABUID and the empty NOTE leave nothing.
        Karta karta;
        karta.vlastnosti = {
            V("UID", {"urn:uuid:5f0c"}),
            V("X-TOBREL-MENO", {"Hélène"}),
            V("NOTE", {"Stretli sme sa v Tatrách"}),
            V("TEL", {"+421 2 1234 5678"}, {"work", "voice"}),
            V("TEL", {"tel:+421905111222"}, {"cell"}),
            V("TEL", {"02 5555 6666"}, {"work", "fax"}),
            V("TEL", {"0911 000 111"}, {}, "item1"),
            V("X-ABLABEL", {"_$!<Other>!$_"}, {}, "item1"),
            V("EMAIL", {"jan@praca.example"}, {"internet", "work"}),
            V("ORG", {"Firma, a.s.", "Účtovníctvo", "Mzdy"}),
            V("BDAY", {"19800312"}),
            V("ANNIVERSARY", {"--0612"}),
            V("ADR", {"", "", "Hlavná 5", "Košice", "", "040 01", "Slovensko"}, {"home"}),
            V("URL", {"https://firma.example"}, {"work"}),
            V("IMPP", {"xmpp:jan@jabber.example"}),
            V("IMPP", {"web:jan"}, {"home"}),
            V("X-SKYPE", {"jan.novak"}),
            V("CATEGORIES", {"Rodina", "Priatelia"}),
            V("CATEGORIES", {"Priatelia", "Tatry"}),
            V("RELATED", {"Eva"}, {"spouse"}),
            V("X-SPOUSE", {"Eva Nováková"}),
            V("PRODID", {"-//Iný program//SK"}),
            V("REV", {"20240101T000000Z"}),
            V("X-ABUID", {"ABC:ABPerson"}),
            V("NOTE", {""}),
        };
        const UdajeKarty udaje = UdajeNaUkazanie(karta);
        // The word in brackets has several sources. The telephone in item1 has no type, so the
        // X-ABLABEL of its group gives "iné"; xmpp: is cut off the address and becomes the kind,
        // while web: stays in the value. X-SPOUSE has no Slovak label and appears under its own
        // name.
        QCOMPARE(Polozky(udaje), (QStringList{
                                     "Narodeniny: 12. 3. 1980",
                                     "Výročie: 12. 6.",
                                     "Organizácia: Firma, a.s.",
                                     "Oddelenie: Účtovníctvo, Mzdy",
                                     "Telefón (práca): +421 2 1234 5678",
                                     "Telefón (mobil): +421905111222",
                                     "Telefón (práca, fax): 02 5555 6666",
                                     "Telefón (iné): 0911 000 111",
                                     "E-mail (práca): jan@praca.example",
                                     "Adresa (domov): Hlavná 5, 040 01 Košice, Slovensko",
                                     "Web (práca): https://firma.example",
                                     "Okamžité správy (XMPP): jan@jabber.example",
                                     "Okamžité správy (domov): web:jan",
                                     "Okamžité správy (Skype): jan.novak",
                                     "Poznámka: Stretli sme sa v Tatrách",
                                     "Skupiny: Rodina, Priatelia, Tatry",
                                     "Vzťah (manžel/manželka): Eva",
                                     "X-SPOUSE: Eva Nováková",
                                 }));
        QVERIFY(!udaje.fotografia);
    }

    // A kept card as the store holds it, read back by the vCard reader: escaped commas stay
    // in their part, and the parts of ORG, ADR and CATEGORIES arrive apart.
    void ulozenaKarta() {
        // Of the name properties only FN is expected as an item, and as the last one; N and UID
        // give none. The escaped comma does not split the company but the semicolon does, so ORG
        // gives two items.
        const ObsahSuboru obsah = CitajVcard("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:1\r\n"
                                             "N:Dupré;Hélène;Marie;Dr.;\r\n"
                                             "FN:Dr. Hélène Marie Dupré\r\n"
                                             "ORG:Firma\\, a.s.;Predaj\r\n"
                                             "BDAY:--0312\r\n"
                                             "ADR;TYPE=work:;;Mlynská 2;Trnava;;917 01;\r\n"
                                             "CATEGORIES:Práca,Golf\r\n"
                                             "NOTE:Volať ráno\\, nie večer\r\n"
                                             "END:VCARD\r\n");
        QCOMPARE(obsah.karty.size(), std::size_t(1));
        QCOMPARE(Polozky(UdajeNaUkazanie(obsah.karty.front())),
                 (QStringList{"Narodeniny: 12. 3.", "Organizácia: Firma, a.s.", "Oddelenie: Predaj",
                              "Adresa (práca): Mlynská 2, 917 01 Trnava",
                              "Poznámka: Volať ráno, nie večer", "Skupiny: Práca, Golf",
                              "Celé meno: Dr. Hélène Marie Dupré"}));
    }

    void datumBezRokuApple() {
        Vlastnost v = V("BDAY", {"1604-03-12"});
        // The parameter names the year that stands for no year. It equals the year of the value,
        // so the date shows as if it were written --0312.
        v.parametre = {{"X-APPLE-OMIT-YEAR", "1604"}};
        QCOMPARE(Polozky(UdajeNaUkazanie({0, {v}})), QStringList{"Narodeniny: 12. 3."});
    }

    void fotografia_data() {
        // The column bajty holds the decoded photo: iVBORw0K is eight base64 characters and so six
        // bytes. The column polozky stays empty wherever the value counts as a photo.
        QTest::addColumn<bool>("binarna");
        QTest::addColumn<QString>("hodnota");
        QTest::addColumn<QByteArray>("bajty");
        QTest::addColumn<QStringList>("polozky");
        QTest::newRow("4.0 data URI") << false << "data:image/png;base64,iVBORw0K"
                                      << QByteArray("\x89PNG\r\n", 6) << QStringList{};
        QTest::newRow("4.0 data URI, marked binary as the reader reads it")
            << true << "data:image/png;base64,iVBORw0K" << QByteArray("\x89PNG\r\n", 6)
            << QStringList{};
        QTest::newRow("3.0 base64, folded")
            << true << "iVBO Rw0K" << QByteArray("\x89PNG\r\n", 6) << QStringList{};
        // A star is no base64 character. The photo still counts as present, with no bytes, so its
        // text does not turn up among the items.
        QTest::newRow("not base64: a photo that cannot be shown")
            << true << "iVBO*Rw0K" << QByteArray() << QStringList{};
        QTest::newRow("at an address: shown as it, never fetched")
            << false << "https://foto.example/jan.jpg" << QByteArray()
            << QStringList{"Fotografia: https://foto.example/jan.jpg"};
    }

    void fotografia() {
        QFETCH(bool, binarna);
        QFETCH(QString, hodnota);
        QFETCH(QByteArray, bajty);
        QFETCH(QStringList, polozky);
        Vlastnost v = V("PHOTO", {hodnota.toStdString()});
        v.binarna = binarna;
        const UdajeKarty udaje = UdajeNaUkazanie({0, {v}});
        QCOMPARE(Polozky(udaje), polozky);
        // Each row has a single PHOTO, which must end up in just one place: as the photo or, for a
        // web address, as a text item.
        QCOMPARE(udaje.fotografia.has_value(), polozky.isEmpty());
        if (udaje.fotografia)
            QCOMPARE(QByteArray::fromStdString(*udaje.fotografia), bajty);
    }

    // Of several photos the preferred one is shown; other binary values are not text.
    void fotografiaPreferovana() {
        // QUFB decodes to AAA and QkJC to BBB, so the bytes tell which photo was taken. The
        // preferred one stands second, which rules out simply taking the first.
        Vlastnost prva = V("PHOTO", {"data:image/png;base64,QUFB"});
        Vlastnost preferovana = V("PHOTO", {"data:image/png;base64,QkJC"});
        preferovana.preferencia = 1;
        Vlastnost kluc = V("KEY", {"data:application/pgp-keys;base64,QUFB"});
        const UdajeKarty udaje = UdajeNaUkazanie({0, {prva, preferovana, kluc}});
        QCOMPARE(udaje.fotografia, std::optional<std::string>("BBB"));
        QCOMPARE(Polozky(udaje), QStringList{});
    }

    void prazdnaKarta() {
        // The card has three properties, all bookkeeping, and must still count as empty.
        const Karta karta{0, {V("UID", {"x"}), V("X-TOBREL-POLE", {"y"}), V("VERSION", {"4.0"})}};
        QVERIFY(UdajeNaUkazanie(karta).Prazdne());
    }
};

// No application object is made: these tests call plain functions and need neither an event loop
// nor a display.
QTEST_APPLESS_MAIN(TestUdajeKarty)
#include "tst_udaje_karty.moc"
