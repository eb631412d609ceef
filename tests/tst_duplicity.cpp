// Contacts that are probably one person: which pairs are found and which must not be, the
// order of the groups, pairs the person marked as different, and the merge in the store.
#include "duplicity.h"
#include "sklad.h"
#include "subory.h"
#include "vzor.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

Q_DECLARE_METATYPE(Kontakt)

namespace {

Kontakt Osoba(std::string meno, std::string priezvisko, std::string telefon = {},
              std::string email = {}, std::string mobil = {}) {
    Kontakt k;
    k.meno = std::move(meno);
    k.priezvisko = std::move(priezvisko);
    k.telefon = std::move(telefon);
    k.email = std::move(email);
    k.mobil = std::move(mobil);
    return k;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

class TestDuplicity : public QObject {
    Q_OBJECT

private slots:
    void dvojice_data() {
        QTest::addColumn<Kontakt>("a");
        QTest::addColumn<Kontakt>("b");
        // Empty when the pair must not be found.
        QTest::addColumn<QString>("dovod");
        QTest::addColumn<int>("sila");
        const int silna = static_cast<int>(SilaDuplicity::Silna);
        const int stredna = static_cast<int>(SilaDuplicity::Stredna);
        const int slaba = static_cast<int>(SilaDuplicity::Slaba);

        QTest::newRow("name and telephone, diacritics, order, +421")
            << Osoba("Ján", "Novák", "0905 123 456") << Osoba("Novak", "Jan", "+421905123456")
            << "rovnaké meno a telefón" << silna;
        QTest::newRow("name and telephone, 00421 in the mobile")
            << Osoba("Ján", "Novák", "0905/123-456")
            << Osoba("JAN", "NOVAK", "", "", "00421905123456") << "rovnaké meno a telefón" << silna;
        QTest::newRow("name and e-mail, letter case, extra spaces")
            << Osoba("Ján", "Novák", "", "Jan.Novak@Example.sk")
            << Osoba("  ján ", "  novák", "", "jan.novak@example.sk") << "rovnaké meno a e-mail"
            << silna;
        QTest::newRow("name, telephone and e-mail")
            << Osoba("Mária", "Kováčová", "02/123 45 67", "maria@k.sk")
            << Osoba("Maria", "Kovacova", "0212345 67", "MARIA@K.SK")
            << "rovnaké meno, telefón a e-mail" << silna;
        QTest::newRow("e-mail alone, names differ")
            << Osoba("Ján", "Novák", "", "jnovak@example.sk")
            << Osoba("J.", "Novák", "", "JNovak@example.sk") << "rovnaký e-mail" << stredna;
        QTest::newRow("telephone alone, one without a name")
            << Osoba("Ján", "Novák", "0905 123 456") << Osoba("", "", "", "", "+421 905 123 456")
            << "rovnaký telefón" << stredna;
        QTest::newRow("name alone")
            << Osoba("Ján", "Novák", "0905 123 456") << Osoba("Novák", "Ján", "0911 222 333")
            << "rovnaké meno" << slaba;

        QTest::newRow("same surname only") << Osoba("Ján", "Novák", "0905 123 456")
                                           << Osoba("Peter", "Novák", "0911 222 333") << "" << 0;
        Kontakt kosice1 = Osoba("Ján", "Novák"), kosice2 = Osoba("Eva", "Horváthová");
        kosice1.mesto = kosice2.mesto = "Košice";
        kosice1.psc = kosice2.psc = "040 01";
        QTest::newRow("same town") << kosice1 << kosice2 << "" << 0;
        QTest::newRow("a company telephone, different names")
            << Osoba("Ján", "Novák", "02/5020 1111") << Osoba("Eva", "Horváthová", "02 50201111")
            << "" << 0;
        QTest::newRow("another country's number")
            << Osoba("", "", "+420 905 123 456") << Osoba("", "", "0905 123 456") << "" << 0;
        QTest::newRow("a short number is no telephone")
            << Osoba("", "", "kl. 25") << Osoba("", "", "25") << "" << 0;
        QTest::newRow("empty contacts") << Kontakt{} << Kontakt{} << "" << 0;
    }

    void dvojice() {
        QFETCH(Kontakt, a);
        QFETCH(Kontakt, b);
        QFETCH(QString, dovod);
        QFETCH(int, sila);
        for (const bool obratene : {false, true}) {
            const std::vector<Kontakt> kontakty = obratene ? std::vector<Kontakt>{Vzor(1), b, a}
                                                           : std::vector<Kontakt>{Vzor(1), a, b};
            const auto skupiny = NajdiDuplicity(kontakty);
            if (dovod.isEmpty()) {
                QVERIFY2(skupiny.empty(), skupiny.empty() ? "" : skupiny.front().dovod.c_str());
                continue;
            }
            QCOMPARE(skupiny.size(), std::size_t{1});
            QCOMPARE(Text(skupiny[0].dovod), dovod);
            QCOMPARE(static_cast<int>(skupiny[0].sila), sila);
            QCOMPARE(skupiny[0].cisla, (std::vector<int>{2, 3}));
        }
    }

    // The strongest group first; a contact stays in its strongest group, and a group
    // joins all who share with any of its contacts.
    void poradieSkupin() {
        const std::vector<Kontakt> kontakty = {
            Osoba("Eva", "Malá"),                                 // 1: name alone with 6
            Osoba("Ján", "Novák", "", "jan@x.sk"),                // 2: e-mail alone with 4
            Osoba("Peter", "Horváth", "0905 111 222"),            // 3: strong with 5 and 7
            Osoba("", "", "", "JAN@x.sk"),                        // 4
            Osoba("Horváth", "Peter", "+421905111222", "p@h.sk"), // 5
            Osoba("eva", "mala"),                                 // 6
            Osoba("Peter", "Horvath", "", "P@H.sk"),              // 7
            Osoba("Peter", "Horváth"),                            // 8: name alone, but the
                                                                  //    name's group is taken
        };
        const auto skupiny = NajdiDuplicity(kontakty);
        QCOMPARE(skupiny.size(), std::size_t{3});
        QCOMPARE(skupiny[0].cisla, (std::vector<int>{3, 5, 7}));
        QCOMPARE(Text(skupiny[0].dovod), QStringLiteral("rovnaké meno, telefón a e-mail"));
        QCOMPARE(skupiny[1].cisla, (std::vector<int>{2, 4}));
        QCOMPARE(Text(skupiny[1].dovod), QStringLiteral("rovnaký e-mail"));
        QCOMPARE(skupiny[2].cisla, (std::vector<int>{1, 6}));
        QCOMPARE(Text(skupiny[2].dovod), QStringLiteral("rovnaké meno"));
        // Contact 8 shares only the name with the strong group: it is offered again once
        // that group is merged, not joined to it now.
    }

    // A number under two different names is shared: a contact without a name that holds it
    // is not joined to either person.
    void zdielanyTelefon() {
        const std::vector<Kontakt> kontakty = {
            Osoba("Ján", "Novák", "02/5020 1111"),
            Osoba("Eva", "Horváthová", "02 5020 1111"),
            Osoba("", "", "025020 1111"),
            Osoba("", "", "", "", "+421 2 5020 1111"),
        };
        const auto skupiny = NajdiDuplicity(kontakty);
        QCOMPARE(skupiny.size(), std::size_t{1});
        QCOMPARE(skupiny[0].cisla, (std::vector<int>{3, 4}));
    }

    // A pair marked as different people stays apart, whatever numbers the contacts have
    // later; another contact matching one of them is still offered.
    void nieDuplicity() {
        const Kontakt a = Osoba("Ján", "Novák", "0905 123 456");
        const Kontakt b = Osoba("Jan", "Novak", "+421 905 123 456", "jn@x.sk");
        const NieDuplicity nie{ParOdtlackov(OdtlacokKontaktu(b), OdtlacokKontaktu(a))};
        QVERIFY(NajdiDuplicity(std::vector{a, b}, nie).empty());
        QVERIFY(NajdiDuplicity(std::vector{Vzor(1), b, Vzor(2), a}, nie).empty());
        QCOMPARE(NajdiDuplicity(std::vector{a, b}).size(), std::size_t{1});

        // A fingerprint reads back as one whatever the name holds.
        for (const Kontakt& k : {a, b, Kontakt{}, Osoba("a |", "| 1 |", "", "x@y |")})
            QVERIFY2(JeOdtlacok(OdtlacokKontaktu(k)), OdtlacokKontaktu(k).c_str());
        QVERIFY(!JeOdtlacok("jan novak"));

        const Kontakt c = Osoba("Novák", "Ján", "0905123456", "", "0911 000 111");
        const auto skupiny = NajdiDuplicity(std::vector{a, b, c}, nie);
        QCOMPARE(skupiny.size(), std::size_t{1});
        QCOMPARE(skupiny[0].cisla, (std::vector<int>{1, 2, 3}));
    }

    // Each field offers what the contacts hold there, the fuller value chosen; a telephone
    // or an e-mail may keep all of them; whatever is not chosen is listed, not dropped.
    void volbyZlucenia() {
        Kontakt a = Osoba("Jan", "Novak", "0905 123 456", "jan@x.sk");
        a.mesto = "Nitra";
        a.psc = "949 01";
        Kontakt b = Osoba("Novák", "Ján", "+421905123456", "", "0911 222 333");
        b.mesto = "Nitra";
        b.psc = "94901";
        Kontakt c = Osoba("Ján", "", "0905123456", "J@X.SK");
        c.ulica = "Dlhá 5";
        const auto volby = VolbyZlucenia(std::vector{a, b, c});
        QCOMPARE(volby.size(), std::size_t{PocetPoliKontaktu});
        const auto volba = [&](std::string Kontakt::*pole) -> const VolbaPola& {
            for (const VolbaPola& v : volby)
                if (v.pole == pole)
                    return v;
            qFatal("no field");
        };
        using Hodnoty = std::vector<std::string>;
        // The name of one contact, the fullest, even in the other order: not "Novák Novak".
        QCOMPARE(volba(&Kontakt::meno).hodnoty, (Hodnoty{"Jan", "Novák", "Ján"}));
        QCOMPARE(volba(&Kontakt::meno).vybrana, 1);
        QCOMPARE(volba(&Kontakt::priezvisko).hodnoty, (Hodnoty{"Novak", "Ján"}));
        QCOMPARE(volba(&Kontakt::priezvisko).vybrana, 1);
        QCOMPARE(volba(&Kontakt::mesto).hodnoty, (Hodnoty{"Nitra"}));
        QVERIFY(!volba(&Kontakt::mesto).Rozne());
        QCOMPARE(volba(&Kontakt::ulica).hodnoty, (Hodnoty{"Dlhá 5"}));
        QCOMPARE(volba(&Kontakt::prezyvka).vybrana, -1);
        // A postal code is one value: no choice of both.
        QCOMPARE(volba(&Kontakt::psc).hodnoty, (Hodnoty{"949 01", "94901"}));
        QCOMPARE(volba(&Kontakt::telefon).hodnoty,
                 (Hodnoty{"0905 123 456", "+421905123456", "0905123456",
                          "0905 123 456, +421905123456, 0905123456"}));
        QCOMPARE(volba(&Kontakt::telefon).vybrana, 1);
        QCOMPARE(volba(&Kontakt::email).hodnoty,
                 (Hodnoty{"jan@x.sk", "J@X.SK", "jan@x.sk, J@X.SK"}));
        QCOMPARE(volba(&Kontakt::mobil).hodnoty, (Hodnoty{"0911 222 333"}));

        std::vector<VolbaPola> vybrane = volby;
        for (VolbaPola& v : vybrane)
            if (v.pole == &Kontakt::email)
                v.vybrana = 2;
        const PlanZlucenia plan = ZostavZlucenie(vybrane);
        Kontakt ocakavany =
            Osoba("Novák", "Ján", "+421905123456", "jan@x.sk, J@X.SK", "0911 222 333");
        ocakavany.ulica = "Dlhá 5";
        ocakavany.mesto = "Nitra";
        ocakavany.psc = "949 01";
        QVERIFY(plan.zluceny == ocakavany);
        using Nevybrane = std::vector<std::pair<std::string Kontakt::*, std::string>>;
        QVERIFY(plan.nevybrane == (Nevybrane{{&Kontakt::meno, "Jan"},
                                             {&Kontakt::meno, "Ján"},
                                             {&Kontakt::priezvisko, "Novak"},
                                             {&Kontakt::psc, "94901"},
                                             {&Kontakt::telefon, "0905 123 456"},
                                             {&Kontakt::telefon, "0905123456"}}));
    }

    // The kept contact takes the lowest number; the others go, and the contacts between and
    // above them move down as after any delete.
    void zlucenie() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const fs::path koren = dir.path().toStdString();
        VytvorPrazdnySklad(koren);
        Sklad sklad(koren);
        for (int i = 1; i <= 6; ++i)
            sklad.PridajKontakt(Vzor(i));
        Kontakt zluceny = Vzor(2);
        zluceny.mobil = Vzor(5).mobil;
        ZlucKontakty(sklad, {5, 2, 4}, zluceny);
        QCOMPARE(sklad.PocetKontaktov(), 4);
        QCOMPARE(Citaj(sklad.CestaPoctu()), std::string("4\r\n"));
        const std::vector<Kontakt> ocakavane = {Vzor(1), zluceny, Vzor(3), Vzor(6)};
        for (int n = 1; n <= 4; ++n)
            QVERIFY2(sklad.OtvorKontakt(n) == ocakavane[static_cast<std::size_t>(n - 1)],
                     std::to_string(n).c_str());
        QVERIFY(!fs::exists(sklad.CestaKontaktu(5)));
    }
};

QTEST_GUILESS_MAIN(TestDuplicity)
#include "tst_duplicity.moc"
