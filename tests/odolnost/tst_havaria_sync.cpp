// A sync survives being killed at any moment. Each contact belongs to one side, here or
// the phone, which alone edits and deletes it; between kills of the driver `havaria_sync`
// both sides change, so that every kind of step is cut somewhere. At the end two syncs run
// whole, and both sides must hold exactly the contacts the changes left: none twice, none
// lost, every change there.
#include "carddav_server.h"
#include "mapovanie.h"
#include "sklad.h"
#include "vcard_citanie.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <map>
#include <random>

using namespace carddav;

namespace {

// A contact as it is compared on both sides.
QString Riadok(const Kontakt& k) {
    // These four fields are all that is compared, as in "Tu|Č1|v0|0905 100001". Anything else on a
    // card needs a check of its own.
    return QString::fromStdString(k.meno + "|" + k.priezvisko + "|" + k.funkcia + "|" + k.mobil);
}

QByteArray KartaTelefonu(const QString& uid, const Kontakt& k) {
    // The second phone number, its label and the photo are data outside the compared fields; the
    // end of the test looks for the label and the photo on the server. One arg call fills the
    // places together, so a "%" inside a value is not taken for a place.
    return QString("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:%1\r\nFN:%2 %3\r\nN:%3;%2;;;\r\n"
                   "TITLE:%4\r\nTEL;TYPE=CELL:%5\r\nitem1.TEL:02 5555\r\nitem1.X-ABLABEL:Chata\r\n"
                   "PHOTO;ENCODING=b;TYPE=PNG:iVBORw0KGgo=\r\nEND:VCARD\r\n")
        .arg(uid, QString::fromStdString(k.meno), QString::fromStdString(k.priezvisko),
             QString::fromStdString(k.funkcia), QString::fromStdString(k.mobil))
        .toUtf8();
}

Kontakt Osoba(const std::string& meno, int i) {
    Kontakt k;
    k.meno = meno;
    // The number comes from one counter shared by both sides, so a surname is unique and can be
    // the key of the expected contacts.
    k.priezvisko = "Č" + std::to_string(i);
    k.funkcia = "v0";
    k.mobil = "0905 " + std::to_string(100000 + i);
    return k;
}

// What one side holds beyond the other, for the failure message.
QString Rozdiel(const QStringList& a, const QStringList& b) {
    QStringList navyse;
    // Counts are compared, not mere presence: with a row twice in a and once in b, both copies are
    // listed, so a doubled contact shows in the message.
    for (const QString& r : a)
        if (a.count(r) > b.count(r))
            navyse << r;
    return navyse.join(", ");
}

} // namespace

class TestHavariaSync : public QObject {
    Q_OBJECT

private slots:
    void havaria() {
        auto s = Spusti("radicale");
        QVERIFY2(s, "the server did not start");
        QTemporaryDir dir;
        const std::filesystem::path koren = dir.path().toStdString();
        std::filesystem::create_directory(koren / "Kontakty");
        {
            Sklad sklad(koren);
            sklad.UlozPocet();
        }
        const quint32 semienko = qEnvironmentVariableIsSet("TOBREL_SEMIENKO")
                                     ? qEnvironmentVariableIntValue("TOBREL_SEMIENKO")
                                     : QRandomGenerator::global()->generate();
        qInfo() << "TOBREL_SEMIENKO" << semienko;
        std::mt19937 nahoda(semienko);
        // What each side should hold at the end: by surname, the fields.
        std::map<std::string, Kontakt> ocakavane;
        // Its keys are also keys of ocakavane: a phone contact enters and leaves both maps
        // together, and the phone's edit below relies on that.
        std::map<std::string, QUrl> telefonu; // the phone's own contacts and their cards
        int dalsi = 0;

        // Gives 9 after a kill, -1 when no output came within 30 seconds, otherwise the driver's
        // exit code. A negative argument means no kill.
        const auto spusti = [&](int zabiPoMs) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("TOBREL_HESLO", Heslo);
            p.setProcessEnvironment(env);
            UkonciSRodicom(p);
            p.start(HAVARIA_SYNC, {dir.path(), s->adresar.toString()});
            if (!p.waitForReadyRead(30000))
                return -1;
            // The delay runs from the driver's first output, so starting the process does not use
            // it up. With 250, a sync that ends after 100 ms is not killed and gives its exit
            // code.
            if (zabiPoMs >= 0 && !p.waitForFinished(zabiPoMs)) {
                p.kill();
                p.waitForFinished();
                return 9;
            }
            p.waitForFinished(60000);
            if (p.exitCode() != 0)
                qWarning() << p.readAllStandardError();
            return p.exitCode();
        };

        for (int kolo = 0; kolo < 30; ++kolo) {
            // A new Sklad each round, because the driver of the round before worked on the files
            // from its own process and may have been cut midway.
            Sklad sklad(koren);
            sklad.NacitajPocetKontaktov();
            sklad.NacitajZoznam();
            // Here: add two, edit one of ours, delete one of ours.
            for (int i = 0; i < 2; ++i) {
                const Kontakt k = Osoba("Tu", ++dalsi);
                sklad.PridajKontakt(k);
                ocakavane[k.priezvisko] = k;
            }
            // Collected again after the adds of each round, since a delete shifts the numbers of
            // the records behind it.
            std::vector<int> nase;
            sklad.CitajCislovaneKontakty([&](int n, Kontakt&& k) {
                if (k.meno == "Tu")
                    nase.push_back(n);
            });
            if (!nase.empty()) {
                const int n = nase[nahoda() % nase.size()];
                Kontakt k = sklad.OtvorKontakt(n);
                k.funkcia = "v" + std::to_string(kolo + 1);
                sklad.PrepisKontakt(n, k);
                ocakavane[k.priezvisko] = k;
            }
            if (nase.size() > 3 && nahoda() % 2) {
                const int n = nase[nahoda() % nase.size()];
                // The surname is read before the delete, because afterwards n may belong to
                // another contact. The edit above rewrote its record in place, so the numbers in
                // nase still hold.
                ocakavane.erase(sklad.OtvorKontakt(n).priezvisko);
                sklad.OdstranKontakt(n);
            }
            // The phone: add two, edit one, delete one of its own.
            for (int i = 0; i < 2; ++i) {
                const Kontakt k = Osoba("Telefon", ++dalsi);
                const QString uid = QString("telefon-%1").arg(dalsi);
                const QUrl url = s->adresar.resolved(QUrl(uid + ".vcf"));
                // Any 2xx code will do: a server may answer 201 to a new card and 204 to a
                // replaced one.
                QCOMPARE(Poziadaj("PUT", url, KartaTelefonu(uid, k)).kod / 100, 2);
                telefonu[k.priezvisko] = url;
                ocakavane[k.priezvisko] = k;
            }
            if (telefonu.size() > 2) {
                auto it = std::next(telefonu.begin(), long(nahoda() % telefonu.size()));
                // A reference, so the edit changes the expected contact and the card sent below in
                // one go.
                Kontakt& k = ocakavane[it->first];
                k.funkcia = "t" + std::to_string(kolo + 1);
                // "telefon-7.vcf" without its last four characters is "telefon-7", so the edited
                // card goes up under the UID it had.
                const QString uid = it->second.fileName().chopped(4);
                QCOMPARE(Poziadaj("PUT", it->second, KartaTelefonu(uid, k)).kod / 100, 2);
            }
            if (telefonu.size() > 3 && nahoda() % 2) {
                auto it = std::next(telefonu.begin(), long(nahoda() % telefonu.size()));
                QCOMPARE(Poziadaj("DELETE", it->second).kod / 100, 2);
                // The key is used before the next line erases the entry and makes the iterator
                // invalid.
                ocakavane.erase(it->first);
                telefonu.erase(it);
            }
            // The kill comes after 0 to 399 ms. The result is not checked here, since a cut run is
            // expected; the two whole runs below must give 0.
            spusti(int(nahoda() % 400));
        }
        QCOMPARE(spusti(-1), 0);
        QCOMPARE(spusti(-1), 0);

        QStringList ocakavaneRiadky;
        for (const auto& [_, k] : ocakavane)
            ocakavaneRiadky << Riadok(k);
        // Sorting both lists makes the comparison independent of order while a contact held twice
        // still counts twice.
        ocakavaneRiadky.sort();

        Sklad sklad(koren);
        sklad.NacitajPocetKontaktov();
        sklad.NacitajZoznam();
        QStringList tu;
        sklad.CitajKontakty([&](Kontakt&& k) { tu << Riadok(k); });
        tu.sort();
        QVERIFY2(tu == ocakavaneRiadky,
                 qPrintable("here beyond: " + Rozdiel(tu, ocakavaneRiadky) +
                            "; missing here: " + Rozdiel(ocakavaneRiadky, tu)));

        const Odpoved o =
            Poziadaj("REPORT", s->adresar,
                     "<?xml version=\"1.0\"?><c:addressbook-query xmlns:d=\"DAV:\" "
                     "xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:prop><c:address-data/></d:prop>"
                     "</c:addressbook-query>",
                     "application/xml");
        QStringList naServeri;
        for (qsizetype i = o.telo.indexOf("BEGIN:VCARD"); i >= 0;
             i = o.telo.indexOf("BEGIN:VCARD", i + 1)) {
            // The 9 is the length of "END:VCARD": a card from 100 whose end mark is at 300 gives
            // 209 bytes, the mark included.
            const QByteArray karta = o.telo.mid(i, o.telo.indexOf("END:VCARD", i) + 9 - i);
            ObsahSuboru obsah = CitajVcard(karta.toStdString());
            QVERIFY(!obsah.karty.empty());
            naServeri << Riadok(Mapuj(std::move(obsah.karty.front())).kontakt);
            // What the phone wrote beside the fields stays on its cards.
            if (karta.contains("UID:telefon-"))
                QVERIFY(karta.contains("X-ABLABEL:Chata") && karta.contains("PHOTO"));
        }
        naServeri.sort();
        QVERIFY2(naServeri == ocakavaneRiadky,
                 qPrintable("on the server beyond: " + Rozdiel(naServeri, ocakavaneRiadky) +
                            "; missing there: " + Rozdiel(ocakavaneRiadky, naServeri)));
    }
};

QTEST_GUILESS_MAIN(TestHavariaSync)
#include "tst_havaria_sync.moc"
