// Whole syncs against real CardDAV servers started on loopback (Radicale with a login,
// Xandikos), with the test playing the phone by plain HTTP; each case checked on both
// sides.
#include "carddav_server.h"
#include "klient_carddav.h"
#include "sklad.h"
#include "stav_synchronizacie.h"
#include "synchronizacia.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>

namespace {

using namespace carddav;

// A phone's card with what Tobrel has no field for.
QByteArray KartaTelefonu(const QString& uid, const QString& meno,
                         const QString& mobil = "+421 905 111 222") {
    // The three-argument arg() fills the places in one pass, and %2 is used twice, so "telefon-1"
    // and "Иван" give UID:telefon-1, FN:Иван Петров and N:Петров;Иван. Only the CELL number varies
    // by argument; the other lines are the same in each call, which lets a case change one number
    // and know that nothing else on the card moved.
    return QString("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%1\r\nFN:%2 Петров\r\nN:Петров;%2;;;\r\n"
                   "TEL;TYPE=CELL:%3\r\nTEL;TYPE=WORK:02 1234 5678\r\n"
                   "item1.TEL:+421 911 333 444\r\nitem1.X-ABLABEL:Chata\r\n"
                   "ORG:Firma s.r.o.\r\nNOTE:Poznámka z telefónu\r\n"
                   "PHOTO;ENCODING=b;TYPE=PNG:iVBORw0KGgo=\r\nEND:VCARD\r\n")
        .arg(uid, meno, mobil)
        .toUtf8();
}

// Fills telefon, not mobil. The phone's CELL number arrives in mobil, so a contact made here and a
// number from the server do not meet in one field.
Kontakt Osoba(std::string meno, std::string priezvisko, std::string telefon) {
    Kontakt k;
    k.meno = std::move(meno);
    k.priezvisko = std::move(priezvisko);
    k.telefon = std::move(telefon);
    return k;
}

} // namespace

// Each case starts its own server with Spusti and works on the fresh store that init() makes.
// Synchronizuj() runs one complete sync between the two, and the case then looks at the store
// through Tu() and PocetKontaktov() and at the server through Karty() or a plain GET. Changes of
// "the phone" go to the server by PUT and DELETE, past the code under test. The questions a sync
// asks are answered from the members below, so a case sets them before it syncs.
class TestSyncServery : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Declared after dir_, so when the test object is destroyed the store goes before the
    // directory it lies in.
    std::unique_ptr<Sklad> sklad_;
    // Counts the questions of all three kinds together, over all the syncs of one case. A case
    // that expects no question checks for 0, which also covers its first sync.
    int otazok_ = 0;
    // The answers of the person, and what the phone does while asked.
    bool odstranit_ = true;
    // One answer for every differing value of a sync: true keeps the value from here, false takes
    // the server's.
    bool hodnotaTu_ = true;
    std::function<void()> medzitym_;
    QStringList oznamy_;

    // One sync; its outcome.
    std::tuple<bool, QString, bool> Synchronizuj(const Server& s, const QString& heslo = Heslo) {
        // The three callbacks stand for the person. Each counts itself in otazok_ before it
        // answers, and the first-sync plan is always accepted, so a case can refuse only a
        // deletion.
        Rozhodovanie r;
        r.potvrdPrvu = [&](const PlanPrvejSynchronizacie&) { return ++otazok_, true; };
        r.potvrdOdstranenie = [&](int, bool) { return ++otazok_, odstranit_; };
        r.vyberHodnoty = [&](const std::vector<RozdielnaHodnota>& rozdiely) {
            ++otazok_;
            // Once: the phone's change meets the sync's next round unasked.
            if (auto medzitym = std::exchange(medzitym_, {}))
                medzitym();
            return std::vector<bool>(rozdiely.size(), hodnotaTu_);
        };
        // Both the sync and the callbacks live only for this call, so each call begins with a new
        // object, and what one sync remembers for the next has to come from the store's directory.
        Synchronizacia sync(*sklad_, r);
        // Notices are gathered over all syncs of a case, and a size of 1 therefore means that no
        // earlier sync gave one either.
        connect(&sync, &Synchronizacia::Oznam, this, [&](const QString& t) { oznamy_ << t; });
        // The spy is attached before Spusti(), so an end signalled from inside that call is
        // recorded too.
        QSignalSpy koniec(&sync, &Synchronizacia::Skoncila);
        // The same address is given twice, as the server and as the chosen address book, so no
        // search for address books is needed. The empty list holds the trusted certificate
        // fingerprints.
        sync.Spusti({s.adresar.toString(), "jana", s.adresar.toString(), {}}, heslo);
        // wait() notices only signals that come after it is called. If the sync had already ended
        // inside Spusti(), waiting would last the whole 60 seconds and then report a failure, so
        // the spy is looked at first.
        if (koniec.isEmpty() && !koniec.wait(60000))
            return {false, "nedokončená", false};
        // The signal carries success, the message, and whether the password was refused, in this
        // order.
        return {koniec[0][0].toBool(), koniec[0][1].toString(), koniec[0][2].toBool()};
    }

    // The cards on the server.
    QList<QByteArray> Karty(const Server& s) {
        // Asks the server itself for the card texts, independently of the client being tested, so
        // an error in the client's own reading cannot hide here.
        const Odpoved o =
            Poziadaj("REPORT", s.adresar,
                     "<?xml version=\"1.0\"?><c:addressbook-query xmlns:d=\"DAV:\" "
                     "xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:prop><c:address-data/></d:prop>"
                     "</c:addressbook-query>",
                     "application/xml");
        QList<QByteArray> karty;
        // Cuts the cards out of the raw XML: each piece runs from BEGIN:VCARD up to, but not
        // including, END:VCARD, and the search goes on one byte after the last start. The text
        // stays as the XML carries it, so a case should look for strings that need no escaping. A
        // reply with no card gives an empty list.
        for (qsizetype i = o.telo.indexOf("BEGIN:VCARD"); i >= 0;
             i = o.telo.indexOf("BEGIN:VCARD", i + 1))
            karty << o.telo.mid(i, o.telo.indexOf("END:VCARD", i) - i);
        return karty;
    }

private slots:
    // Qt Test calls this before every data row, not only before every function, so no row sees the
    // contacts, answers or notices of another.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        const std::filesystem::path koren = dir_->path().toStdString();
        std::filesystem::create_directory(koren / "Kontakty");
        sklad_ = std::make_unique<Sklad>(koren);
        // The store is given its count on disk first and then reads its list, so it starts as a
        // valid store with no contacts.
        sklad_->UlozPocet();
        sklad_->NacitajZoznam();
        otazok_ = 0;
        odstranit_ = hodnotaTu_ = true;
        medzitym_ = {};
        oznamy_.clear();
    }

    // A helper, though it stands among the slots: Qt Test runs only slots without parameters that
    // return void. Numbers begin at 1, and the call also makes contact n the current one in the
    // store.
    Kontakt Tu(int n) {
        sklad_->OtvorKontakt(n);
        return sklad_->AktualnyKontakt();
    }

    // Each case from one linked contact here and on the server, the phone's card.
    void pripady_data() {
        // The two loops give 2 × 7 = 14 rows, named like "radicale: same field asked", so one case
        // can be run alone by its row name.
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("pripad");
        for (const char* server : {"radicale", "xandikos"})
            for (const char* pripad : {"merge of different fields", "same field asked",
                                       "deleted here, changed there", "deleted there, changed here",
                                       "mass deletion asked", "412 meanwhile", "lost sync token"})
                QTest::newRow(qPrintable(QString("%1: %2").arg(server, pripad)))
                    << server << pripad;
    }

    // The part before the branches brings both sides to one linked contact. Each branch then
    // changes one or both sides, syncs and checks, and the common end syncs once more to show that
    // the result is stable.
    void pripady() {
        QFETCH(QString, server);
        QFETCH(QString, pripad);
        auto s = Spusti(server);
        QVERIFY2(s, "the server did not start");
        // resolved() adds the file name to the address book's path only because that path ends
        // with a slash; without it the last part of the path would be replaced.
        const QUrl karta = s->adresar.resolved(QUrl("telefon-1.vcf"));
        // Dividing by 100 accepts any success code, such as 201 for a new card or 204 for a
        // replaced one.
        QCOMPARE(Poziadaj("PUT", karta, KartaTelefonu("telefon-1", "Иван")).kod / 100, 2);
        // The store is empty, so this sync only brings the card in, and it asks nothing. The third
        // value, heslo, is the flag for a refused password, not a password.
        auto [uspech, sprava, heslo] = Synchronizuj(*s);
        QVERIFY2(uspech, qPrintable(sprava));
        QCOMPARE(sklad_->PocetKontaktov(), 1);
        const Kontakt povodny = Tu(1);
        // Same UID and same address as the first card with only the mobile number different, so
        // the server sees a changed card and not a new one.
        const QByteArray zmenenaNaServeri = KartaTelefonu("telefon-1", "Иван", "+421 944 444 444");
        Kontakt k = povodny;

        // The e-mail changes here and the mobile number on the server. Since no field changed on
        // both sides, both changes must reach both sides without a question.
        if (pripad == "merge of different fields") {
            k.email = "ivan@example.sk";
            sklad_->PrepisKontakt(1, k);
            Poziadaj("PUT", karta, zmenenaNaServeri);
            std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
            QVERIFY2(uspech, qPrintable(sprava));
            QCOMPARE(Tu(1).email, std::string("ivan@example.sk"));
            QCOMPARE(Tu(1).mobil, std::string("+421 944 444 444"));
            const QByteArray naServeri = Poziadaj("GET", karta).telo;
            QVERIFY(naServeri.contains("ivan@example.sk"));
            QVERIFY(naServeri.contains("+421 944 444 444"));
            QCOMPARE(otazok_, 0);
        } else if (pripad == "same field asked" || pripad == "412 meanwhile") {
            // Now the mobile number differs on both sides from what they last agreed on: 000 000
            // here, 444 444 there. Only the person can choose, and the value from here is chosen.
            k.mobil = "+421 900 000 000";
            sklad_->PrepisKontakt(1, k);
            Poziadaj("PUT", karta, zmenenaNaServeri);
            hodnotaTu_ = true;
            if (pripad == "412 meanwhile")
                medzitym_ = [&] {
                    // Runs while the sync waits for the person's answer and writes a third version
                    // of the card, so the version the sync has read is out of date when it writes.
                    // The note becomes "Nové Poznámka z telefónu"; the number is still 444 444.
                    QByteArray dalsia = zmenenaNaServeri;
                    dalsia.replace("NOTE:", "NOTE:Nové ");
                    Poziadaj("PUT", karta, dalsia);
                };
            std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
            QVERIFY2(uspech, qPrintable(sprava));
            // One question even when the card changed meanwhile: the answer already given must
            // serve the next round, since the number in dispute is still the same.
            QCOMPARE(otazok_, 1);
            QCOMPARE(Tu(1).mobil, std::string("+421 900 000 000"));
            const QByteArray naServeri = Poziadaj("GET", karta).telo;
            QVERIFY2(naServeri.contains("+421 900 000 000"), naServeri.constData());
            QVERIFY(!naServeri.contains("+421 944 444 444"));
            // The later note must survive next to the number from here. A sync that simply wrote
            // its first merge over the server's card would lose it.
            if (pripad == "412 meanwhile")
                QVERIFY2(naServeri.contains("NOTE:Nové"), naServeri.constData());
        } else if (pripad == "deleted here, changed there") {
            // A change wins over a deletion: the contact comes back with the server's new number,
            // and the person gets one notice instead of a question.
            sklad_->OdstranKontakt(1);
            Poziadaj("PUT", karta, zmenenaNaServeri);
            std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
            QVERIFY2(uspech, qPrintable(sprava));
            QCOMPARE(sklad_->PocetKontaktov(), 1);
            QCOMPARE(Tu(1).mobil, std::string("+421 944 444 444"));
            QCOMPARE(oznamy_.size(), 1);
            QCOMPARE(Karty(*s).size(), 1);
        } else if (pripad == "deleted there, changed here") {
            // The mirror of the case above: the contact edited here is put back on the server with
            // its new e-mail, again with a single notice.
            k.email = "ivan@example.sk";
            sklad_->PrepisKontakt(1, k);
            Poziadaj("DELETE", karta);
            std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
            QVERIFY2(uspech, qPrintable(sprava));
            QCOMPARE(oznamy_.size(), 1);
            QCOMPARE(Karty(*s).size(), 1);
            QVERIFY(Karty(*s).front().contains("ivan@example.sk"));
            QCOMPARE(sklad_->PocetKontaktov(), 1);
        } else if (pripad == "mass deletion asked") {
            // Names and numbers all differ, from "0905 000 110" for i = 0 to "0905 000 120" for i
            // = 10, so no two contacts can be taken for the same person. With the phone's card
            // this makes 12.
            for (int i = 0; i < 11; ++i)
                sklad_->PridajKontakt(
                    Osoba("Osoba", std::to_string(i), "0905 000 1" + std::to_string(10 + i)));
            std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
            QVERIFY2(uspech, qPrintable(sprava));
            QCOMPARE(Karty(*s).size(), 12);
            sklad_->OdstranVsetky();
            // A refused deletion ends the sync as failed and must leave all 12 cards on the
            // server. The store stays empty, so the next sync meets the same deletion and has to
            // ask again.
            odstranit_ = false;
            std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
            QVERIFY(!uspech);
            QCOMPARE(Karty(*s).size(), 12);
            odstranit_ = true;
            std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
            QVERIFY2(uspech, qPrintable(sprava));
            QCOMPARE(Karty(*s).size(), 0);
            // One question for the refusal and one for the consent; sending the 11 new contacts
            // asked nothing.
            QCOMPARE(otazok_, 2);
        } else if (pripad == "lost sync token") {
            // The saved token is replaced by one the server never gave out, while the rest of the
            // state is kept. The sync must then do without the token and compare everything.
            auto stav = CitajStav(sklad_->Koren());
            QVERIFY(stav && !stav->token.empty());
            stav->token = "http://radicale.org/ns/sync/neznamy";
            UlozStav(sklad_->Koren(), *stav);
            const QUrl dalsia = s->adresar.resolved(QUrl("telefon-2.vcf"));
            Poziadaj("PUT", dalsia, KartaTelefonu("telefon-2", "Петр", "+421 955 555 555"));
            std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
            QVERIFY2(uspech, qPrintable(sprava));
            QCOMPARE(sklad_->PocetKontaktov(), 2);
            QCOMPARE(Karty(*s).size(), 2);
            // The whole contact is compared: finding the second card must not rewrite or copy the
            // first, which did not change.
            QVERIFY(Tu(1) == povodny);
        } else if (pripad == "one card imported twice") {
            const std::string karta = "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:dvakrat\r\nEND:VCARD\r\n";
            sklad_->PridajKontakt(Osoba("Eva", "Malá", "0905 000 002"), karta);
            sklad_->PridajKontakt(Osoba("Eva", "Malá", "0905 000 003"), karta);
            std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
            QVERIFY2(uspech, qPrintable(sprava));
            QCOMPARE(Karty(*s).size(), 3);
            QCOMPARE(Karty(*s).join().count("UID:dvakrat"), 1);
            QCOMPARE(sklad_->PocetKontaktov(), 3);
        }
        // A further sync finds both sides equal and changes nothing.
        const int pocet = sklad_->PocetKontaktov();
        // Compares the full text of the cards and their order, so even a card rewritten with a
        // small difference would fail here.
        const auto karty = Karty(*s);
        std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
        QVERIFY2(uspech, qPrintable(sprava));
        QCOMPARE(sklad_->PocetKontaktov(), pocet);
        QCOMPARE(Karty(*s), karty);
    }

    void prvaSynchronizacia_data() { scenare_data(); }

    // Into an empty store, then with an overlap: the same person is linked, never copied.
    void prvaSynchronizacia() {
        QFETCH(QString, server);
        auto s = Spusti(server);
        QVERIFY2(s, "the server did not start");
        // Each side knows something the other lacks: the server's Ján has a mobile number and no
        // town, the one here a town and no number. Their name and e-mail agree, which is what they
        // can be linked by, as their UIDs were never shared.
        Poziadaj("PUT", s->adresar.resolved(QUrl("a.vcf")),
                 "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:a\r\nFN:Ján Kráľ\r\nN:Kráľ;Ján;;;\r\n"
                 "EMAIL:jan@example.sk\r\nTEL;TYPE=CELL:0905 123 456\r\nEND:VCARD\r\n");
        Kontakt jan = Osoba("Ján", "Kráľ", "");
        jan.email = "jan@example.sk";
        jan.mesto = "Nitra";
        sklad_->PridajKontakt(jan);
        sklad_->PridajKontakt(Osoba("Eva", "Malá", "0905 000 002"));
        auto [uspech, sprava, heslo] = Synchronizuj(*s);
        QVERIFY2(uspech, qPrintable(sprava));
        // The only question is the consent to a first sync; fields that are empty on one side are
        // filled without asking.
        QCOMPARE(otazok_, 1);
        QCOMPARE(sklad_->PocetKontaktov(), 2);
        // Ján is one contact and one card, and Eva is sent to the server, so both sides hold two.
        // A copied Ján would make three.
        QCOMPARE(Karty(*s).size(), 2);
        QCOMPARE(Tu(1).mobil, std::string("0905 123 456"));
        QCOMPARE(Tu(1).mesto, std::string("Nitra"));
        QVERIFY(Poziadaj("GET", s->adresar.resolved(QUrl("a.vcf"))).telo.contains("Nitra"));
    }

    // From the server's root, and from the address RFC 6764 names (Radicale redirects it).
    void najdiAdresare_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("cesta");
        for (const char* server : {"radicale", "xandikos"})
            for (const char* cesta : {"/", "/.well-known/carddav"})
                QTest::newRow(qPrintable(QString("%1 %2").arg(server, cesta))) << server << cesta;
    }

    void najdiAdresare() {
        QFETCH(QString, server);
        QFETCH(QString, cesta);
        auto s = Spusti(server);
        QVERIFY2(s, "the server did not start");
        QUrl koren = s->adresar;
        // Keeps the server's host and port and replaces only the path, so the search starts
        // without knowing where the address book lies.
        koren.setPath(cesta);
        std::vector<NajdenyAdresar> najdene;
        // A mark that no answer has come yet. Success is reported by an empty text, so an empty
        // start value could not be told from a finished search.
        QString chyba = "nič";
        NajdiAdresare(
            {koren.toString(), "jana", {}, {}}, Heslo,
            [&](std::vector<NajdenyAdresar> a, QString c) {
                najdene = std::move(a);
                chyba = c;
            },
            this);
        // Runs the event loop until the callback has replaced the mark, for at most 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(chyba != "nič", 30000);
        QVERIFY2(chyba.isEmpty(), qPrintable(chyba));
        QCOMPARE(int(najdene.size()), 1);
        QCOMPARE(QUrl(najdene.front().url).path(), s->adresar.path());
    }

    void scenare_data() {
        QTest::addColumn<QString>("server");
        QTest::newRow("radicale") << "radicale";
        QTest::newRow("xandikos") << "xandikos";
    }

    // One long story on one store and one server: every step starts from what the step before
    // left, so the steps cannot be reordered or left out without changing the expected counts and
    // numbers.
    void scenare() {
        QFETCH(QString, server);
        auto s = Spusti(server);
        QVERIFY2(s, "the server did not start");

        // First sync into an empty server.
        sklad_->PridajKontakt(Osoba("Ján", "Kráľ", "0905 000 001"));
        sklad_->PridajKontakt(Osoba("Eva", "Malá", "0905 000 002"));
        auto [uspech, sprava, heslo] = Synchronizuj(*s);
        QVERIFY2(uspech, qPrintable(sprava));
        QCOMPARE(Karty(*s).size(), 2);
        // The cards must be written as vCard 3.0.
        QVERIFY(Karty(*s).join().contains("VERSION:3.0"));

        // Nothing changed: nothing moves.
        std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
        QVERIFY2(uspech, qPrintable(sprava));
        QCOMPARE(Karty(*s).size(), 2);
        QCOMPARE(sklad_->PocetKontaktov(), 2);

        // The phone adds a full card.
        const QUrl telefonu = s->adresar.resolved(QUrl("telefon-1.vcf"));
        QCOMPARE(Poziadaj("PUT", telefonu, KartaTelefonu("telefon-1", "Иван")).kod / 100, 2);
        std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
        QVERIFY2(uspech, qPrintable(sprava));
        QCOMPARE(sklad_->PocetKontaktov(), 3);
        // The phone's card joins after the two contacts made here and so has number 3.
        sklad_->OtvorKontakt(3);
        QCOMPARE(sklad_->AktualnyKontakt().mobil, std::string("+421 905 111 222"));

        // Edited here: the server's card changes that number and keeps everything else.
        Kontakt k = sklad_->AktualnyKontakt();
        k.mobil = "+421 905 999 999";
        sklad_->PrepisKontakt(3, k);
        std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
        QVERIFY2(uspech, qPrintable(sprava));
        const QByteArray karta = Poziadaj("GET", telefonu).telo;
        QVERIFY2(karta.contains("+421 905 999 999"), karta.constData());
        QVERIFY(!karta.contains("+421 905 111 222"));
        // What must come through the edit untouched: fields that have no place here, the other
        // numbers, the surname and the UID. Had the card been rebuilt from the contact alone, they
        // would be gone.
        for (const char* ostava : {"X-ABLABEL:Chata", "+421 911 333 444", "02 1234 5678",
                                   "Firma s.r.o.", "PHOTO", "Петров", "UID:telefon-1"})
            QVERIFY2(karta.contains(ostava), ostava);
        QCOMPARE(Karty(*s).size(), 3);

        // Deleted here (contact 1, renumbering the rest): deleted on the server only.
        sklad_->OdstranKontakt(1);
        std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
        QVERIFY2(uspech, qPrintable(sprava));
        QCOMPARE(Karty(*s).size(), 2);
        // Looks for the surname as well as the count: after the renumbering, a sync that went by
        // contact numbers could delete the wrong card and still leave two.
        QVERIFY(!Karty(*s).join().contains("Kráľ"));
        QVERIFY(Karty(*s).join().contains("+421 905 999 999"));

        // The phone deletes its card: gone here, the other stays.
        QCOMPARE(Poziadaj("DELETE", telefonu).kod / 100, 2);
        std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
        QVERIFY2(uspech, qPrintable(sprava));
        QCOMPARE(sklad_->PocetKontaktov(), 1);
        sklad_->OtvorKontakt(1);
        // Eva was contact 2 at the start and is now 1, the only one left.
        QCOMPARE(sklad_->AktualnyKontakt().meno, std::string("Eva"));
        QCOMPARE(Karty(*s).size(), 1);

        // A sync with the state forgotten links by UID again and copies nothing twice.
        std::filesystem::remove_all(dir_->path().toStdString() + "/Synchronizacia");
        std::tie(uspech, sprava, heslo) = Synchronizuj(*s);
        QVERIFY2(uspech, qPrintable(sprava));
        QCOMPARE(sklad_->PocetKontaktov(), 1);
        QCOMPARE(Karty(*s).size(), 1);
    }

    void zleHeslo() {
        auto s = Spusti("radicale");
        QVERIFY2(s, "the server did not start");
        sklad_->PridajKontakt(Osoba("Ján", "Kráľ", "0905 000 001"));
        const auto [uspech, sprava, chybneHeslo] = Synchronizuj(*s, "zle");
        QVERIFY(!uspech);
        // The flag must be set, so a refused password can be told from other failures. The message
        // names the server but must not repeat the password.
        QVERIFY(chybneHeslo);
        QVERIFY(sprava.contains("127.0.0.1"));
        QVERIFY(!sprava.contains("zle"));
    }

    void serverZastaveny() {
        auto s = Spusti("xandikos");
        QVERIFY2(s, "the server did not start");
        // The address is copied first, because s is null after reset().
        const QUrl adresar = s->adresar;
        s.reset();
        sklad_->PridajKontakt(Osoba("Ján", "Kráľ", "0905 000 001"));
        // Synchronizuj() reads only adresar, so a Server with nothing else filled in is enough.
        Server mrtvy;
        mrtvy.adresar = adresar;
        const auto [uspech, sprava, chybneHeslo] = Synchronizuj(mrtvy);
        QVERIFY(!uspech);
        QVERIFY2(sprava.contains("127.0.0.1"), qPrintable(sprava));
        QCOMPARE(sklad_->PocetKontaktov(), 1);
    }

    void hesloLenNaLoopback_data() {
        QTest::addColumn<QString>("adresa");
        QTest::addColumn<bool>("povolena");
        QTest::newRow("https") << "https://dav.example.sk/" << true;
        QTest::newRow("http elsewhere") << "http://dav.example.sk/" << false;
        QTest::newRow("http loopback") << "http://127.0.0.1:5232/" << true;
        QTest::newRow("http localhost") << "http://localhost/" << true;
        QTest::newRow("other scheme") << "ftp://dav.example.sk/" << false;
    }

    // ChybaAdresy() returns an empty text for an address that may be used. Plain http is allowed
    // only to the loopback, by number or by name.
    void hesloLenNaLoopback() {
        QFETCH(QString, adresa);
        QFETCH(bool, povolena);
        QCOMPARE(KlientCardDav::ChybaAdresy(QUrl(adresa)).isEmpty(), povolena);
    }

    // A certificate the system does not trust is refused, naming the server and its
    // fingerprint, and used only when that fingerprint is trusted.
    void neduveryhodnyCertifikat() {
        QTemporaryDir dir;
        const QString kluc = dir.path() + "/kluc.pem", cert = dir.path() + "/cert.pem";
        QProcess openssl;
        // Makes a self-signed certificate for one day. With -nodes the key file is not encrypted,
        // so QSslKey can read it below without a passphrase. The case needs the openssl program on
        // the path.
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", kluc,
                                  "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1"});
        QVERIFY(openssl.waitForFinished(30000) && openssl.exitCode() == 0);
        QFile k(kluc), c(cert);
        QVERIFY(k.open(QIODevice::ReadOnly) && c.open(QIODevice::ReadOnly));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPrivateKey(QSslKey(k.readAll(), QSsl::Rsa));
        const QSslCertificate certifikat(c.readAll());
        tls.setLocalCertificate(certifikat);
        QSslServer server;
        server.setSslConfiguration(tls);
        // With no port given the system picks a free one, which serverPort() reports below.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // Every request gets an empty address book.
        connect(&server, &QSslServer::pendingConnectionAvailable, this, [&] {
            // nextPendingConnection() returns a QTcpSocket pointer, but QSslServer makes its
            // connections as QSslSocket, so the cast holds.
            auto* spojenie = static_cast<QSslSocket*>(server.nextPendingConnection());
            connect(spojenie, &QSslSocket::readyRead, spojenie, [spojenie] {
                // Waits for the piece of the request that has a closing XML tag. Headers that
                // arrive alone get no answer, so a request split into headers and body is not
                // answered twice.
                if (!spojenie->readAll().contains("</"))
                    return;
                const QByteArray telo = "<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\">"
                                        "<sync-token>t</sync-token></multistatus>";
                spojenie->write("HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\n"
                                "Content-Length: " +
                                QByteArray::number(telo.size()) + "\r\n\r\n" + telo);
            });
        });
        // SHA-256 as 64 lower-case hex digits without colons; both the trusted list and the check
        // of the message use this form.
        const QString odtlacok =
            QString::fromLatin1(certifikat.digest(QCryptographicHash::Sha256).toHex());
        const QString url = QString("https://127.0.0.1:%1/kontakty/").arg(server.serverPort());

        // The same server and certificate both times; only the list of trusted fingerprints
        // differs, so success must equal doverovany.
        for (const bool doverovany : {false, true}) {
            Synchronizacia sync(*sklad_, {});
            QSignalSpy koniec(&sync, &Synchronizacia::Skoncila);
            sync.Spusti({url, "jana", url, doverovany ? QStringList{odtlacok} : QStringList{}},
                        Heslo);
            QVERIFY(koniec.wait(30000));
            QCOMPARE(koniec[0][0].toBool(), doverovany);
            if (!doverovany) {
                QVERIFY2(koniec[0][1].toString().contains(odtlacok),
                         qPrintable(koniec[0][1].toString()));
                QVERIFY(koniec[0][1].toString().contains("127.0.0.1"));
            }
        }
    }

    // Cancelled, or its object gone, while the server answers: nothing is called after,
    // and what was here stays.
    void zrusenie() {
        auto s = Spusti("xandikos");
        QVERIFY2(s, "the server did not start");
        sklad_->PridajKontakt(Osoba("Ján", "Kráľ", "0905 000 001"));
        const UcetServera ucet{s->adresar.toString(), "jana", s->adresar.toString(), {}};
        {
            Synchronizacia sync(*sklad_, {});
            QSignalSpy koniec(&sync, &Synchronizacia::Skoncila);
            sync.Spusti(ucet, Heslo);
            // Spusti() returns with the sync still under way, which is what makes the cancelling
            // below a real one.
            QVERIFY(sync.Bezi());
            sync.Zrus();
            // The end is checked without running the event loop, so Zrus() must signal it itself,
            // once and as a failure.
            QCOMPARE(koniec.size(), 1);
            QVERIFY(!koniec[0][0].toBool());
            QVERIFY(!sync.Bezi());
        }
        {
            auto sync = std::make_unique<Synchronizacia>(*sklad_, Rozhodovanie{});
            sync->Spusti(ucet, Heslo);
            sync.reset();
            // Lets the event loop run after the object is gone, so that a late reply of the server
            // would still be delivered and a call into the destroyed sync would show.
            QTest::qWait(300);
        }
        QCOMPARE(sklad_->PocetKontaktov(), 1);
        // Neither of the two broken-off syncs may have sent Ján's card.
        QCOMPARE(Karty(*s).size(), 0);
    }
};

// Needs no window system: this main makes a QCoreApplication, whose event loop is enough for the
// network. The moc file is included below because the class is declared in this source file.
QTEST_GUILESS_MAIN(TestSyncServery)
#include "tst_sync_servery.moc"
