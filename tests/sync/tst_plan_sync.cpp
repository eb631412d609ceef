// The plan of a sync: each change on each side, merges, deletion against change, the first
// sync's links, the guard before mass deletions, and the state file read back.
#include "klient_carddav.h"
#include "plan_synchronizacie.h"
#include "stav_synchronizacie.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Fields that aren't passed stay as a default-constructed Kontakt has them, so two people built
// here differ only in these four.
Kontakt Osoba(std::string meno, std::string priezvisko, std::string telefon = {},
              std::string email = {}) {
    Kontakt k;
    k.meno = std::move(meno);
    k.priezvisko = std::move(priezvisko);
    k.telefon = std::move(telefon);
    k.email = std::move(email);
    return k;
}

// The contents both sides last agreed on: the rows store it in the link, and an edit is whatever
// differs from it. Its phone and email are spelled out in the expected steps, so changing them
// here means changing those texts too.
const Kontakt Zaklad = Osoba("Ján", "Kráľ", "0905 111 222", "jan@example.sk");

// The contact is taken by value, so Zaklad itself stays as it is. S(&Kontakt::mesto, "Nitra") is
// Zaklad with only the town changed.
Kontakt S(std::string Kontakt::*pole, std::string hodnota, Kontakt k = Zaklad) {
    k.*pole = std::move(hodnota);
    return k;
}

// The UID goes into the card and not into the contact, which is how a row can give the two sides
// the same person under different UIDs.
KartaNaServeri NaServeri(std::string href, std::string etag, Kontakt k, std::string uid) {
    KartaNaServeri s;
    s.href = std::move(href);
    s.etag = std::move(etag);
    s.kontakt = std::move(k);
    s.karta.uid = std::move(uid);
    return s;
}

// The steps as one line each: kind, contact, and the fields of a merge.
QStringList Popis(const PlanSynchronizacie& plan) {
    QStringList riadky;
    for (const Krok& k : plan.kroky) {
        // Indexed by the enum's number, so the names must stand in the order in which DruhKroku
        // declares its values.
        static const char* druhy[] = {"NaServer", "Spoj",      "OdstranNaServeri",
                                      "PridajTu", "OdstranTu", "Zabudni"};
        QString r = QString("%1 %2").arg(druhy[int(k.druh)]).arg(k.cislo);
        // Only these two kinds print contents; for the others a row checks just the kind and the
        // number. Of the fields, first name, phone and email are shown, so a wrong surname or town
        // would not fail a row.
        if (k.druh == DruhKroku::Spoj || k.druh == DruhKroku::PridajTu)
            r += " " + QString::fromStdString(k.kontakt.meno + "|" + k.kontakt.telefon + "|" +
                                              k.kontakt.email);
        // The number of fields left to ask about: " ?1" when both sides changed the email
        // differently.
        if (!k.rozdiely.empty())
            r += QString(" ?%1").arg(k.rozdiely.size());
        // Shown when the step gives a contact already here another UID than the one it was seen
        // with. Steps with number 0 have no contact here yet and print none.
        if (k.cislo && k.uid != k.videnyUid)
            r += " uid " + QString::fromStdString(k.uid);
        riadky << r;
    }
    return riadky;
}

} // namespace

// QTest keeps the columns as QVariant values, so these types must be known to the meta-type
// system. The macro has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(std::vector<Odkaz>)
Q_DECLARE_METATYPE(std::vector<KontaktTu>)
Q_DECLARE_METATYPE(ZmenyServera)

class TestPlanSync : public QObject {
    Q_OBJECT

private slots:
    void plan_data() {
        QTest::addColumn<std::vector<Odkaz>>("odkazy");
        QTest::addColumn<std::vector<KontaktTu>>("tu");
        QTest::addColumn<ZmenyServera>("server");
        QTest::addColumn<QStringList>("kroky");
        QTest::addColumn<int>("oznamov");

        // UID, address on the server, etag and contents as of the last sync. Rows starting from
        // this link test later syncs; rows with an empty list test the first one.
        const std::vector<Odkaz> link = {{"u1", "/a/u1.vcf", "e1", Zaklad}};
        // The number can be set apart from the UID: rows with 4 and 2 show that a step carries the
        // contact's own number and not its position in the list.
        const auto tu = [](Kontakt k, int n = 1, std::string uid = "u1") {
            return std::vector<KontaktTu>{{n, std::move(uid), std::move(k), {}}};
        };
        // The default etag "e2" differs from the link's "e1", as after a change on the server;
        // passing "e1" lists the very version the link already knows.
        const auto zmena = [](Kontakt k, std::string etag = "e2") {
            return ZmenyServera{{NaServeri("/a/u1.vcf", std::move(etag), std::move(k), "u1")}, {}};
        };
        // The first list holds new or changed cards, the second the addresses of removed ones.
        const ZmenyServera odstranena{{}, {"/a/u1.vcf"}};

        QTest::newRow("nothing changed")
            << link << tu(Zaklad) << ZmenyServera{} << QStringList{} << 0;
        QTest::newRow("own put listed again")
            << link << tu(Zaklad) << zmena(Zaklad, "e1") << QStringList{} << 0;
        QTest::newRow("edited here")
            << link << tu(S(&Kontakt::email, "novy@example.sk")) << ZmenyServera{}
            << QStringList{"Spoj 1 Ján|0905 111 222|novy@example.sk"} << 0;
        QTest::newRow("edited on the server")
            << link << tu(Zaklad, 4) << zmena(S(&Kontakt::telefon, "0911 000 000"))
            << QStringList{"Spoj 4 Ján|0911 000 000|jan@example.sk"} << 0;
        // A merge of three versions: against Zaklad the email changed only here and the phone only
        // on the server, so the result takes both and asks nothing.
        QTest::newRow("different fields merge")
            << link << tu(S(&Kontakt::email, "novy@example.sk"))
            << zmena(S(&Kontakt::telefon, "0911 000 000"))
            << QStringList{"Spoj 1 Ján|0911 000 000|novy@example.sk"} << 0;
        // The value from here stands in the step until the question is answered;
        // volbaPlatiPreObeStrany covers the answer.
        QTest::newRow("same field asked")
            << link << tu(S(&Kontakt::email, "tu@example.sk"))
            << zmena(S(&Kontakt::email, "server@example.sk"))
            << QStringList{"Spoj 1 Ján|0905 111 222|tu@example.sk ?1"} << 0;
        QTest::newRow("same field same value")
            << link << tu(S(&Kontakt::email, "x@example.sk"))
            << zmena(S(&Kontakt::email, "x@example.sk"))
            << QStringList{"Spoj 1 Ján|0905 111 222|x@example.sk"} << 0;
        QTest::newRow("deleted here") << link << std::vector<KontaktTu>{} << ZmenyServera{}
                                      << QStringList{"OdstranNaServeri 0"} << 0;
        QTest::newRow("deleted on the server")
            << link << tu(Zaklad, 2) << odstranena << QStringList{"OdstranTu 2"} << 0;
        QTest::newRow("deleted on both")
            << link << std::vector<KontaktTu>{} << odstranena << QStringList{"Zabudni 0"} << 0;
        // A change outweighs a deletion: the contact comes back under number 0, as it has none
        // here yet, and one notice tells of it.
        QTest::newRow("deleted here, changed on the server")
            << link << std::vector<KontaktTu>{} << zmena(S(&Kontakt::mesto, "Nitra"))
            << QStringList{"PridajTu 0 Ján|0905 111 222|jan@example.sk"} << 1;
        QTest::newRow("deleted on the server, changed here")
            << link << tu(S(&Kontakt::mesto, "Nitra")) << odstranena << QStringList{"NaServer 1"}
            << 1;
        // Number 1 now belongs to Eva and the linked contact moved to 2. Matched by number, Ján
        // would look edited into Eva; matched by UID, only Eva is new and goes to the server.
        QTest::newRow("renumbered: linked by UID, not number")
            << link
            << std::vector<KontaktTu>{{1, "iny", Osoba("Eva", "Malá"), {}}, {2, "u1", Zaklad, {}}}
            << ZmenyServera{} << QStringList{"NaServer 1"} << 0;
        // Without a link, a contact missing on the server counts as new here and not as deleted
        // there.
        QTest::newRow("new here") << std::vector<Odkaz>{} << tu(Zaklad) << ZmenyServera{}
                                  << QStringList{"NaServer 1"} << 0;
        QTest::newRow("new on the server")
            << std::vector<Odkaz>{} << std::vector<KontaktTu>{}
            << ZmenyServera{{NaServeri("/a/x.vcf", "e", Osoba("Eva", "Malá"), "x")}, {}}
            << QStringList{"PridajTu 0 Eva||"} << 0;
        QTest::newRow("first sync links by UID")
            << std::vector<Odkaz>{} << tu(Zaklad)
            << ZmenyServera{{NaServeri("/a/u1.vcf", "e", Zaklad, "u1")}, {}}
            << QStringList{"Spoj 1 Ján|0905 111 222|jan@example.sk"} << 0;
        // The UIDs differ, but name and email agree. The empty phone is filled from the server
        // without a question, and the contact takes over the card's UID.
        QTest::newRow("first sync links by the import's rule, fills empty fields")
            << std::vector<Odkaz>{} << tu(Osoba("Ján", "Kráľ", "", "jan@example.sk"), 1, "tu")
            << ZmenyServera{{NaServeri("/a/p.vcf", "e", Zaklad, "telefon")}, {}}
            << QStringList{"Spoj 1 Ján|0905 111 222|jan@example.sk uid telefon"} << 0;
        QTest::newRow("first sync, other people")
            << std::vector<Odkaz>{} << tu(Zaklad, 1, "tu")
            << ZmenyServera{{NaServeri("/a/p.vcf", "e", Osoba("Eva", "Malá"), "p")}, {}}
            << QStringList{"NaServer 1", "PridajTu 0 Eva||"} << 0;
    }

    void plan() {
        QFETCH(std::vector<Odkaz>, odkazy);
        QFETCH(std::vector<KontaktTu>, tu);
        QFETCH(ZmenyServera, server);
        QFETCH(QStringList, kroky);
        QFETCH(int, oznamov);
        const PlanSynchronizacie plan = ZostavPlanSynchronizacie(odkazy, tu, server);
        // Compares the order of the steps as well as their contents. The notices are only counted,
        // so their wording is not checked.
        QCOMPARE(Popis(plan), kroky);
        QCOMPARE(int(plan.oznamy.size()), oznamov);
    }

    void volbaPlatiPreObeStrany() {
        const std::vector<Odkaz> link = {{"u1", "/a/u1.vcf", "e1", Zaklad}};
        PlanSynchronizacie plan = ZostavPlanSynchronizacie(
            link, {{1, "u1", S(&Kontakt::email, "tu@example.sk"), {}}},
            {{NaServeri("/a/u1.vcf", "e2", S(&Kontakt::email, "server@example.sk"), "u1")}, {}});
        // One answer for the one disputed field; false takes the server's value in place of the
        // one from here.
        PouziVolby(plan, {false});
        QCOMPARE(plan.kroky.front().kontakt.email, std::string("server@example.sk"));
    }

    // Either limit alone is enough to ask: 11 of 1000 is far below a third but above ten, and 4 of
    // 9 is below ten but above a third. Exactly ten, or exactly a third as with 3 of 9, passes
    // without a question.
    void hromadneOdstranenie_data() {
        QTest::addColumn<int>("odstranit");
        QTest::addColumn<int>("pocet");
        QTest::addColumn<bool>("pytat");
        QTest::newRow("one of many") << 1 << 100 << false;
        QTest::newRow("ten of many") << 10 << 1000 << false;
        QTest::newRow("eleven") << 11 << 1000 << true;
        QTest::newRow("a third") << 3 << 9 << false;
        QTest::newRow("more than a third") << 4 << 9 << true;
        QTest::newRow("none") << 0 << 0 << false;
    }

    void hromadneOdstranenie() {
        QFETCH(int, odstranit);
        QFETCH(int, pocet);
        QFETCH(bool, pytat);
        QCOMPARE(VelkeOdstranenie(odstranit, pocet), pytat);
    }

    void hrefZUid() {
        QCOMPARE(HrefKarty("/a/", "0f8f-ad5b"), std::string("/a/0f8f-ad5b.vcf"));
        // Slashes, dots and spaces from the UID are percent-encoded, so it stays a single name
        // inside the address book and cannot form a path of its own.
        QCOMPARE(HrefKarty("/a/", "x/../y z"), std::string("/a/x%2F%2E%2E%2Fy%20z.vcf"));
    }

    // A property a member lacks (404 in its own propstat) says nothing of the member.
    void multistatus() {
        const QByteArray xml =
            "<?xml version='1.0'?><multistatus xmlns=\"DAV:\" "
            "xmlns:C=\"urn:ietf:params:xml:ns:carddav\">"
            "<response><href>/a/</href><propstat><prop><getetag>\"k\"</getetag>"
            "<sync-token>t-1</sync-token><resourcetype><C:addressbook/><collection/>"
            "</resourcetype></prop><status>HTTP/1.1 200 OK</status></propstat></response>"
            "<response><href>/a/x%20y.vcf</href><propstat><prop><getetag>\"1\"</getetag>"
            "</prop><status>HTTP/1.1 200 OK</status></propstat><propstat><prop><sync-token/>"
            "</prop><status>HTTP/1.1 404 Not Found</status></propstat></response>"
            "<response><href>/a/z.vcf</href><status>HTTP/1.1 404 Not Found</status></response>"
            "</multistatus>";
        Multistatus ms;
        QVERIFY(CitajMultistatus(xml, ms));
        // The second response names an empty sync-token under its 404 part; it must not overwrite
        // the one read from the first.
        QCOMPARE(ms.token, QString("t-1"));
        QCOMPARE(int(ms.odpovede.size()), 3);
        QVERIFY(ms.odpovede[0].jeAdresar);
        // The address is compared decoded: "%20" in the XML has become a space.
        QCOMPARE(ms.odpovede[1].href, QString("/a/x y.vcf"));
        QCOMPARE(ms.odpovede[1].stav, 200);
        QCOMPARE(ms.odpovede[1].etag, QString("\"1\""));
        // This response has no propstat; its own status line is what marks the member as gone.
        QCOMPARE(ms.odpovede[2].stav, 404);
        // Well-formed XML with another root element is refused too.
        QVERIFY(!CitajMultistatus("<html/>", ms));
    }

    void stavSaCitaSpat() {
        QTemporaryDir dir;
        // The line break in the token, like the spaces, quotes and percent sign in the links
        // below, must come back unchanged.
        StavSynchronizacie stav{"https://dav.example.sk/a/", "token 1\r\n", {}};
        stav.odkazy.push_back({"u 1", "/a/u%201.vcf", "\"e\"", Osoba("Ján", "Kráľ", "0905")});
        // Fills the fields the first link leaves at their defaults, with a different surname in
        // each contact so that swapped ones would show.
        stav.odkazy.push_back({"u2", "/a/u2.vcf", "", Kontakt{}, true, Osoba("Eva", "Malá"),
                               Osoba("Eva", "Stará"), Osoba("Eva", "Veľká"), "\"e0\""});
        UlozStav(dir.path().toStdString(), stav);
        const auto precitany = CitajStav(dir.path().toStdString());
        QVERIFY(precitany);
        QCOMPARE(precitany->token, stav.token);
        QCOMPARE(precitany->adresar, stav.adresar);
        QVERIFY(precitany->odkazy == stav.odkazy);
        // A damaged file reads as none, never as a part.
        const std::string bajty = ZakodujStav(stav, "stav.txt");
        QVERIFY(!DekodujStav(bajty.substr(0, bajty.size() - 5)));
        QVERIFY(!DekodujStav("iný súbor\r\n"));
        // Unlinked, the state is gone and the next one starts empty.
        ZabudniStav(dir.path().toStdString());
        // A missing state reads as an empty one, unlike a damaged one, which gives no value at
        // all.
        const auto po = CitajStav(dir.path().toStdString());
        QVERIFY(po && po->odkazy.empty() && po->token.empty());
        // Nothing is left to remove by now; an exception from this second call would fail the
        // test.
        ZabudniStav(dir.path().toStdString());
    }
};

// Creates only a QCoreApplication, so the test runs without a display and must not use widgets.
QTEST_GUILESS_MAIN(TestPlanSync)
#include "tst_plan_sync.moc"
