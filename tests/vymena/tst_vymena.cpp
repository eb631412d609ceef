// vCard and CSV import and vCard export: files as their producers write them, the quirks
// of each format one by one, the plan of an import, the writer's exact output, the round
// trip through a store, and every exported file read back by Python's vobject.
#include "csv_citanie.h"
#include "kodovanie.h"
#include "mapovanie.h"
#include "operacie_suborov.h"
#include "plan_importu.h"
#include "sklad.h"
#include "subory.h"
#include "vcard_citanie.h"
#include "vcard_zapis.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// The eleven fields in record order: first name, surname, nickname, job title, street,
// town, postal code, telephone, e-mail, web, mobile.
Kontakt K(const QStringList& polia) {
    // Fills the fields from the list by position. A short list leaves the rest empty and strings
    // past the eleventh are ignored, so K({"", "", "Jožko"}) is a contact of a nickname alone.
    // PoliaKontaktu holds pointers to members in record order, and the field indexes used in the
    // tests below rest on that order.
    Kontakt k;
    for (int i = 0; i < PocetPoliKontaktu && i < polia.size(); ++i)
        k.*PoliaKontaktu[static_cast<std::size_t>(i)] = polia[i].toStdString();
    return k;
}

// The reverse of K. The list has an entry for each field, empty ones too, so it equals an expected
// list only when that one is written out in full; opakovanie sends its short lists through K and
// back for this reason.
QStringList Polia(const Kontakt& k) {
    QStringList polia;
    for (const auto pole : PoliaKontaktu)
        polia << QString::fromStdString(k.*pole);
    return polia;
}

// The directory of the test files comes from the environment variable TOBREL_FIXTURES. Unset, it
// gives an empty path, and the bare name is looked up in the current directory.
fs::path Fixture(const char* nazov) {
    return fs::path(qgetenv("TOBREL_FIXTURES").toStdString()) / nazov;
}

// The targets of columns as letters: the eleven fields in record order (Meno, Priezvisko,
// prezývka Z, Funkcia, Ulica, meSto, psČ, Telefón, E-mail, Web, mObil), D kept with the
// card, "-" not imported.
QString Ciele(const std::vector<CielStlpca>& ciele) {
    // The number of each CielStlpca value picks its letter, so the string has to keep the order of
    // the enum. A value inserted there without its letter here would shift the letters after it,
    // and one past the thirteenth letter would read beyond the string.
    QString pismena;
    for (const CielStlpca c : ciele)
        pismena += QLatin1Char("MPZFUSCTEWOD-"[static_cast<int>(c)]);
    return pismena;
}

std::vector<std::string> Retazce(const QStringList& texty) {
    std::vector<std::string> retazce;
    for (const QString& t : texty)
        retazce.push_back(t.toStdString());
    return retazce;
}

// One card of the properties given.
QByteArray TextKarty(const QByteArray& vnutro, const QByteArray& verzia = "3.0") {
    return "BEGIN:VCARD\r\nVERSION:" + verzia + "\r\n" + vnutro + "\r\nEND:VCARD\r\n";
}

// Plans an import of one file held in memory. CSV texts pass through here too, under the name
// test.vcf, so these tests depend on the format being told from the content. The plan is read
// after subor is gone, which is why it has to own what it reports.
PlanImportu PlanTextu(const std::string& text, std::span<const Kontakt> existujuce = {}) {
    const SuborImportu subor{"test.vcf", text};
    return ZostavPlan(std::span(&subor, 1), existujuce);
}

// Zero stands for a kind that is not listed, so a test that allows no other kind also checks the
// size of nezachovane itself.
int Pocet(const PlanImportu& plan, const std::string& druh) {
    for (const auto& n : plan.nezachovane)
        if (n.druh == druh)
            return n.pocet;
    return 0;
}

// Bytes of a literal, NUL bytes in it too.
template <std::size_t N> QByteArray Bajty(const char (&text)[N]) {
    // N counts the closing NUL of the literal, which is left off. Building the array from a plain
    // char pointer would stop at the first NUL inside, and a test of NUL bytes would lose the rest
    // of its text.
    return QByteArray(text, N - 1);
}

// The kept properties of a card as the kept card's text writes them, one content line each,
// and its UID first as "UID:...".
QStringList Zachovane(const ZachovanaKarta& karta) {
    // Folded lines are joined first, by removing each line end followed by a space; splitting
    // before that would break a long property into two entries. The lines of the frame are then
    // removed, so what remains is the UID, if there is one, and the properties in the order of the
    // card.
    QStringList riadky = QString::fromStdString(TextZachovanejKarty(karta))
                             .replace(QStringLiteral("\r\n "), QString())
                             .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    riadky.removeAll(QStringLiteral("BEGIN:VCARD"));
    riadky.removeAll(QStringLiteral("VERSION:4.0"));
    riadky.removeAll(QStringLiteral("END:VCARD"));
    return riadky;
}

// What the plan asks the person to check, as "line: text".
QStringList Upozornenia(const PlanImportu& plan) {
    // The name of the file is left out, which is enough for tests of one file; pokazenaKarta and
    // viacriadkoveExporty check the name on their own.
    QStringList upozornenia;
    for (const auto& u : plan.upozornenia)
        upozornenia << QString::number(u.riadok) + ": " + QString::fromStdString(u.text);
    return upozornenia;
}

// What a reader read, a line each: every card with its line and its properties, the cards
// not read and the notices.
QStringList Obsah(const ObsahSuboru& obsah) {
    // Puts the result of a reader into text, with groups, parameters, types, preference, the uri
    // and binary marks and the values, so that two readings can be compared and a difference is
    // printed readably. A member added to a property but not written here would escape the
    // comparison in castiVcard.
    QStringList riadky;
    for (const Karta& karta : obsah.karty) {
        QString opis = QString::number(karta.riadok) + ":";
        for (const Vlastnost& v : karta.vlastnosti) {
            opis += QString::fromStdString(" " + v.skupina + "." + v.nazov);
            for (const auto& [nazov, hodnota] : v.parametre)
                opis += QString::fromStdString(";" + nazov + "=" + hodnota);
            for (const std::string& typ : v.typy)
                opis += QString::fromStdString(";" + typ);
            opis += QString::fromStdString(";" + std::to_string(v.preferencia) +
                                           (v.uri ? ";uri" : "") + (v.binarna ? ";bin" : ""));
            for (const std::string& hodnota : v.hodnoty)
                opis += QString::fromStdString("|" + hodnota);
        }
        riadky << opis;
    }
    for (const ChybaKarty& chyba : obsah.chyby)
        riadky << "chyba " + QString::number(chyba.riadok) + ": " +
                      QString::fromStdString(chyba.dovod);
    for (const UpozornenieCitania& u : obsah.upozornenia)
        riadky << QString::number(u.riadok) + ": " + QString::fromStdString(u.text);
    return riadky;
}

// The first name, surname and third field given of each contact to add, "/" between them.
QStringList Mena(const PlanImportu& plan, int tretie = 2) {
    // The number tretie is an index in record order: 2 is the nickname, 3 the job title, 4 the
    // street, 7 the telephone, 8 the e-mail and 10 the mobile. With 10, a contact reads as
    // "Ján/Horák/0905 1"; an empty field leaves its place empty, as in "Adam/Prvý/".
    QStringList mena;
    for (const auto& p : plan.polozky)
        mena << QStringList(Polia(p.kontakt).mid(0, 2) << Polia(p.kontakt)[tretie]).join(u'/');
    return mena;
}

// Any byte a record can hold: all of code page 1250 but the line ends and the end-of-file
// byte, so also the five bytes the code page leaves undefined and the C1 controls.
std::string NahodnePole(std::mt19937& nahoda) {
    // Lengths below three become 0 and the others shrink by two, so three draws in fifteen give an
    // empty field and the rest one to twelve bytes. Records with gaps are thus common among the
    // random ones. A byte that is not allowed is drawn again, so the length holds.
    std::uniform_int_distribution<int> dlzka(0, 14), bajt(1, 255);
    int n = dlzka(nahoda);
    n = n < 3 ? 0 : n - 2;
    std::string bajty;
    while (static_cast<int>(bajty.size()) < n) {
        const int b = bajt(nahoda);
        if (b != '\r' && b != '\n' && b != 0x1A)
            bajty += static_cast<char>(b);
    }
    return ZCp1250(bajty);
}

std::vector<Kontakt> Zaznamy() {
    // Sixty records: four made by hand and random ones up to that number. The tests of batches
    // count on it, with steps of 25, 50 and 60 and a final count of 63, so a change of the size
    // means a change there.
    std::vector<Kontakt> kontakty;
    std::string vsetky;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != 0x1A)
            vsetky += static_cast<char>(b);
    // Every byte, the undefined ones and the C1 controls in a field of their own, and
    // what the format escapes or folds.
    kontakty.push_back(
        K({QString::fromStdString(ZCp1250(vsetky)), "Kováč; \\ , ml.",
           QString::fromStdString(ZCp1250("\x81\x83\x88\x90\x98")), "", QString(200, QChar(u'č')),
           " medzery ", "\t", "tel:+421 2", "a,b@c", "http://x.sk/?a=1;b=2", "=0D=0A"}));
    // The next three have no first name or surname, so the display name has to come from the
    // nickname, from the e-mail and, for a telephone alone, from the number of the contact.
    kontakty.push_back(K({"", "", "Jožko"}));
    kontakty.push_back(K({"", "", "", "", "", "", "", "", "jozef@example.sk"}));
    kontakty.push_back(K({"", "", "", "", "", "", "", "0905 000 111"}));
    // A fixed seed gives the same records in each run, so a failure can be repeated.
    std::mt19937 nahoda(1250);
    while (kontakty.size() < 60) {
        Kontakt k;
        for (const auto pole : PoliaKontaktu)
            k.*pole = NahodnePole(nahoda);
        // What the writer leaves out on purpose, and a contact of nothing at all.
        if (k.web == "http://" || k.email == "@" || k == Kontakt{})
            continue;
        kontakty.push_back(k);
    }
    return kontakty;
}

// A field as an import makes it: a line break a space, every control character but the
// tab left out, no blanks around it.
std::string Importovane(const std::string& pole) {
    // States what is expected of the importer, apart from its own code. The order counts: CR LF is
    // replaced before single CR and LF, or a pair would give two spaces, and blanks are cut last,
    // because dropping a control character can bring a blank to the edge.
    QString text = QString::fromStdString(pole);
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    QString bez;
    for (const QChar znak : text)
        if (znak == u'\t' || znak.category() != QChar::Other_Control)
            bez += znak;
    const auto medzera = [](QChar znak) { return znak == u' ' || znak == u'\t'; };
    while (!bez.isEmpty() && medzera(bez.back()))
        bez.chop(1);
    while (!bez.isEmpty() && medzera(bez.front()))
        bez.remove(0, 1);
    return bez.toStdString();
}

// A field as a vCard carries it: without the C0 controls but the tab and the line breaks.
std::string BezRiadiacichC0(std::string pole) {
    // The cast to unsigned keeps the bytes of UTF-8 letters: where char is signed they are
    // negative and would count as below 0x20. DEL and the C1 controls are not C0 and stay, so the
    // tests that export such fields still expect the import to report control characters.
    std::erase_if(pole, [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n';
    });
    return pole;
}

// Whether a field holds a control character that an import leaves out.
bool MaRiadiace(const std::string& pole) {
    // Works on characters rather than bytes, so it also sees the C1 controls, which are two bytes
    // in UTF-8. CR and LF count as controls here; the round trip asks only about records of
    // Zaznamy, which have neither.
    const QString text = QString::fromStdString(pole);
    return std::any_of(text.begin(), text.end(), [](QChar znak) {
        return znak != u'\t' && znak.category() == QChar::Other_Control;
    });
}

// "first surname", else the nickname, the e-mail or "Kontakt N".
std::string ZobrazovaneMeno(const Kontakt& k, int n) {
    // The FN expected of the writer. With both names it joins them by a space; otherwise it takes
    // the first filled one of first name, surname, nickname and e-mail. The number n counts
    // contacts from 1 and shows only when those four are empty, as in "Kontakt 7".
    if (!k.meno.empty() && !k.priezvisko.empty())
        return k.meno + " " + k.priezvisko;
    for (const std::string* text : {&k.meno, &k.priezvisko, &k.prezyvka, &k.email})
        if (!text->empty())
            return *text;
    return "Kontakt " + std::to_string(n);
}

// One text of many cards. Each contact passes its position from 1, the same number VlastnostiKarty
// gets, since it can appear in FN.
std::string Export(const std::vector<Kontakt>& kontakty, VerziaVcard verzia) {
    std::string text;
    for (std::size_t i = 0; i < kontakty.size(); ++i)
        text += KartaVcard(kontakty[i], static_cast<int>(i) + 1, verzia);
    return text;
}

// Runs the Python script over one file and parses its output, JSON with an array for each card. A
// run that fails or takes over a minute only puts a warning in the log; the result is then
// whatever the output parses to, an empty array if it is no JSON.
QJsonArray Vobject(const fs::path& subor) {
    QProcess python;
    python.start(qEnvironmentVariable("TOBREL_PYTHON"),
                 {qEnvironmentVariable("TOBREL_VOBJECT"), QString::fromStdString(subor.string())});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        qWarning("vobject: %s", python.readAllStandardError().constData());
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// What vobject reads of contact n's card: every property the writer makes, in its order,
// each value as `hodnota` says vobject reads that field's text.
QJsonArray VlastnostiKarty(const Kontakt& k, int n, VerziaVcard verzia,
                           const std::function<std::string(const std::string&)>& hodnota) {
    // Each text passes through hodnota before it is compared, because what vobject returns is not
    // always what the contact holds: the writer leaves out the C0 controls, and in 3.0 and 4.0 a
    // CR comes back as a line break. N is expected as two parts and ADR as three, empty ones
    // included.
    const auto s = [&](const std::string& t) { return QString::fromStdString(hodnota(t)); };
    QJsonArray vlastnosti{QJsonArray{"VERSION", verzia == VerziaVcard::V21   ? "2.1"
                                                : verzia == VerziaVcard::V30 ? "3.0"
                                                                             : "4.0"}};
    vlastnosti.append(QJsonArray{"FN", s(ZobrazovaneMeno(k, n))});
    vlastnosti.append(QJsonArray{"N", QJsonArray{s(k.priezvisko), s(k.meno)}});
    if (!k.prezyvka.empty())
        vlastnosti.append(QJsonArray{"NICKNAME", s(k.prezyvka)});
    if (!k.funkcia.empty())
        vlastnosti.append(QJsonArray{"TITLE", s(k.funkcia)});
    if (!k.ulica.empty() || !k.mesto.empty() || !k.psc.empty())
        vlastnosti.append(QJsonArray{"ADR", QJsonArray{s(k.ulica), s(k.mesto), s(k.psc)}});
    if (!k.telefon.empty())
        vlastnosti.append(QJsonArray{"TEL", s(k.telefon)});
    if (!k.mobil.empty())
        vlastnosti.append(QJsonArray{"TEL", s(k.mobil)});
    if (!k.email.empty())
        vlastnosti.append(QJsonArray{"EMAIL", s(k.email)});
    if (!k.web.empty())
        vlastnosti.append(QJsonArray{"URL", s(k.web)});
    return vlastnosti;
}

} // namespace

Q_DECLARE_METATYPE(VerziaVcard)

class TestVymena : public QObject {
    Q_OBJECT

private slots:
    // Files as phones, web mail and desktop programs write them.
    void subory_data() {
        // Each row names a file, the position of a card in it and the eleven fields that card must
        // give. The expected lists are complete, empty fields included, so a value in a wrong
        // field is noticed as well as a lost one.
        QTest::addColumn<QString>("subor");
        QTest::addColumn<int>("poradie");
        QTest::addColumn<QStringList>("polia");
        QTest::newRow("Android 2.1, quoted-printable with soft breaks, long photo")
            << "android_21.vcf" << 0 << QStringList{"Mária",  "Štefániková",  "Majka",
                                                    "",       "Hlavná 12",    "Banská Bystrica",
                                                    "974 01", "02 1234 5678", "maria@example.sk",
                                                    "",       "+421905123456"};
        QTest::newRow("Android 2.1, base64 lines without indent")
            << "android_21.vcf" << 1
            << QStringList{"Ondrej", "Král", "", "", "", "", "", "", "", "", "0911 000 111"};
        QTest::newRow("Outlook 2.1 in windows-1250, preferred work address")
            << "outlook_21_cp1250.vcf" << 0 << QStringList{"Ľubomír",
                                                           "Kováč",
                                                           "",
                                                           "Vedúci oddelenia",
                                                           "Pracovná 1",
                                                           "Žilina",
                                                           "010 01",
                                                           "+421 2 5555 1111",
                                                           "lubo@firma.sk",
                                                           "",
                                                           "0905 111 222"};
        QTest::newRow("Google 3.0, item groups, X-ABLabel, escapes")
            << "google_30.vcf" << 0
            << QStringList{"Jana",
                           "Nováková",
                           "Janka",
                           "",
                           "Dlhá 5, byt 3",
                           "Trnava",
                           "917 01",
                           "02/123 456",
                           "jana@example.com",
                           "https://jana.example.com",
                           "+421 911 222 333"};
        QTest::newRow("iOS 3.0, type=pref, LF line ends") << "ios_30.vcf" << 0
                                                          << QStringList{"Peter",
                                                                         "Horváth",
                                                                         "",
                                                                         "Stavbyvedúci",
                                                                         "Priemyselná 8",
                                                                         "Nitra",
                                                                         "949 01",
                                                                         "+421 2 3333 4444",
                                                                         "peter@example.sk",
                                                                         "",
                                                                         "+421 903 444 555"};
        QTest::newRow("4.0, tel: URIs, PREF") << "v40.vcf" << 0
                                              << QStringList{"Eva",
                                                             "Malá",
                                                             "",
                                                             "",
                                                             "Domová 1",
                                                             "Prešov",
                                                             "080 05",
                                                             "+421-2-3333-4444",
                                                             "eva@example.sk",
                                                             "https://eva.example.sk",
                                                             "+421-905-000-111"};
        QTest::newRow("Google CSV, primary marks, ::: values, line break in quotes")
            << "google.csv" << 0 << QStringList{"Zuzana",
                                                "Bieliková",
                                                "Zuzka",
                                                "Učiteľka",
                                                "Lipová 4",
                                                "Senec",
                                                "903 01",
                                                "02 5555 6666",
                                                "zuzana@example.sk",
                                                "https://zuzka.example.sk",
                                                "+421 915 111 222"};
        // The row ends before the header does; the columns it does not reach count as empty, and
        // what stands before them is read as usual.
        QTest::newRow("Google CSV, short row")
            << "google.csv" << 1
            << QStringList{"Milan", "Černý",       "", "", "", "", "", "02 1111 2222", "",
                           "",      "0907 333 444"};
        QTest::newRow("Google CSV, older headers")
            << "google_stary.csv" << 0
            << QStringList{"Róbert",          "Sýkora",  "Robo",        "",
                           "Horná 1",         "Pezinok", "902 01",      "02 4444 3333",
                           "robert@firma.sk", "",        "0918 555 666"};
        QTest::newRow("Outlook CSV, Slovak headers, windows-1250, semicolons")
            << "outlook_sk_cp1250.csv" << 0
            << QStringList{"Ľudmila",
                           "Šťastná",
                           "",
                           "Referentka",
                           "Ružová 7, byt 12",
                           "Žilina",
                           "010 04",
                           "041 555 1111",
                           "ludmila@urad.sk",
                           "www.example.sk/lucka",
                           "0905 999 888"};
        QTest::newRow("Outlook CSV, English headers, home address before business")
            << "outlook_en.csv" << 0
            << QStringList{"Anna",
                           "Smith",
                           "",
                           "Sales Manager",
                           "22 Oak Road",
                           "Redmond",
                           "98052",
                           "425-555-0100",
                           "anna@contoso.com",
                           "http://contoso.com/anna",
                           "425-555-0122"};
        QTest::newRow("Outlook CSV, Czech headers, UTF-16, tabs")
            << "outlook_cz_utf16.csv" << 0
            << QStringList{"Jiří",           "Dvořák",      "",
                           "Sládek",         "Křižíkova 5", "Plzeň",
                           "301 00",         "377 111 222", "jiri@example.cz",
                           "www.example.cz", "602 555 666"};
        QTest::newRow("Thunderbird CSV, quoted line break, trailing comma")
            << "thunderbird.csv" << 0 << QStringList{"Karol",
                                                     "Dlhý",
                                                     "Kajo",
                                                     "Programátor",
                                                     "Dlhá 10 vchod A",
                                                     "Martin",
                                                     "036 01",
                                                     "02 6666 7777",
                                                     "karol@example.sk",
                                                     "https://karol.example.sk",
                                                     "0944 123 456"};
    }
    void subory() {
        QFETCH(QString, subor);
        QFETCH(int, poradie);
        QFETCH(QStringList, polia);
        // The span names its element type, which picks the ZostavPlan that reads files from disk;
        // PlanTextu uses the one for texts in memory. The errors are checked before the fields,
        // and the number of contacts before the index, so a failure shows its cause and the index
        // stays in range.
        const std::vector cesty{Fixture(subor.toUtf8().constData())};
        const PlanImportu plan = ZostavPlan(std::span<const fs::path>(cesty), {});
        QVERIFY(plan.chybneSubory.empty());
        QVERIFY(plan.necitatelne.empty());
        QVERIFY(static_cast<int>(plan.polozky.size()) > poradie);
        QCOMPARE(Polia(plan.polozky[static_cast<std::size_t>(poradie)].kontakt), polia);
    }

    // What the fields do not hold is kept with the card as it came: its group, its
    // parameters, a photo; a name or an address of more parts than the fields take whole.
    void zachovane() {
        // Two files give three contacts: the card of the first, then both rows of the second. The
        // items of a plan follow the order of the files and of the cards in them.
        const std::vector cesty{Fixture("ios_30.vcf"), Fixture("google.csv")};
        const PlanImportu plan = ZostavPlan(std::span<const fs::path>(cesty), {});
        QVERIFY(plan.nezachovane.empty());
        QCOMPARE(plan.polozky.size(), std::size_t{3});
        QStringList ios = Zachovane(plan.polozky[0].karta);
        // The count is checked before takeAt(9), which needs at least ten entries. The photo is
        // taken out and only its start compared, as its base64 text is long; eleven lines are left
        // for the list below.
        QCOMPARE(ios.size(), 12);
        QVERIFY(ios.takeAt(9).startsWith("PHOTO:data:image/jpeg;base64,/9j/4AAQSkZJRgABAQAAAQ"));
        // N is kept whole because of "Ing.", which has no field, and the addresses because of the
        // country. Types come out in lower case, and the mark of preference is written as PREF=1.
        // A number that a field holds whole is not repeated here; the one listed is a further
        // mobile.
        QCOMPARE(ios, (QStringList{"N:Horváth;Peter;;Ing.;", "ORG:Stavby a.s.;",
                                   "EMAIL;TYPE=internet,work:horvath@stavby.sk",
                                   "TEL;TYPE=iphone,cell,voice:+421 903 666 777",
                                   "item1.ADR;TYPE=work;PREF=1:;;Priemyselná 8;Nitra;;949 01;Slovensko",
                                   "item1.X-ABADR:sk",
                                   "item2.ADR;TYPE=home:;;Záhradná 3 vchod B;Nitra;;949 11;Slovensko",
                                   "item2.X-ABADR:sk", "BDAY:1980-05-17",
                                   "FN:Ing. Peter Horváth", "X-TOBREL-MENO-FN:Peter Horváth"}));
        QCOMPARE(Zachovane(plan.polozky[1].karta),
                 (QStringList{"ORG:Škola;", "BDAY:1985-03-02",
                              "EMAIL;TYPE=home;PREF=1:zuzka@example.com",
                              "EMAIL;TYPE=work:bielikova@skola.sk", "TEL;TYPE=home:02 5555 7777",
                              "ADR;TYPE=home:;;Lipová 4;Senec;;903 01;Slovensko"}));
    }

    // A CSV's other columns are kept as the vCard properties they stand for, and a column
    // nothing stands for under its header.
    void zachovaneCsv_data() {
        // A column the reader knows becomes its vCard property. Any other becomes a pair in a
        // group named after its position from 1: X-CSV with the value and X-ABLABEL with the
        // header, so the third column gives stlpec3. Both are escaped as vCard text, which is why
        // one backslash in the file is expected as two.
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("zachovane");
        QTest::newRow("known columns without a field")
            << QByteArray("First Name,Last Name,Birthday,Notes,Company,E-mail Address,E-mail 2 "
                          "Address\r\nEva,Malá,1990-01-02,stará známa,Firma s.r.o.,eva@a.sk,"
                          "eva@b.sk\r\n")
            << QStringList{"BDAY:1990-01-02", "NOTE:stará známa", "ORG:Firma s.r.o.;",
                           "EMAIL:eva@b.sk"};
        QTest::newRow("a column of another program")
            << QByteArray("First Name,Last Name,Vlastné pole; druhé\r\nEva,Malá,a\\b\r\n")
            << QStringList{"stlpec3.X-CSV:a\\\\b", "stlpec3.X-ABLABEL:Vlastné pole\\; druhé"};
        // The row has three values under two headers. The third is still kept, with a label saying
        // that its column has no header.
        QTest::newRow("a value past the header")
            << QByteArray("First Name,Last Name\r\nEva,Malá,navyše\r\n")
            << QStringList{"stlpec3.X-CSV:navyše", "stlpec3.X-ABLABEL:stĺpec bez hlavičky"};
    }
    void zachovaneCsv() {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, zachovane);
        const PlanImportu plan = PlanTextu(csv.toStdString());
        QVERIFY(plan.chybneSubory.empty());
        QVERIFY(plan.nezachovane.empty());
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        QCOMPARE(Zachovane(plan.polozky[0].karta), zachovane);
        // The kept card is written as text and read again, since that text is the form in which a
        // card is stored. Losing an escape, a group or the order would give another list.
        const ZachovanaKarta precitana =
            CitajZachovanuKartu(TextZachovanejKarty(plan.polozky[0].karta));
        QCOMPARE(Zachovane(precitana), zachovane);
    }

    // One quirk per row: the text of one card and the field it must fill.
    void citanie_data() {
        // The column pole is the index of the field in record order, so 0 is the first name, 1 the
        // surname, 3 the job title and 10 the mobile. A row looks at one field alone; what the
        // card gives besides it is left to the tests of whole cards.
        QTest::addColumn<QByteArray>("vcard");
        QTest::addColumn<int>("pole");
        QTest::addColumn<QString>("hodnota");
        QTest::newRow("letter case")
            << QByteArray("begin:vcard\nversion:3.0\nn:Malý;Ján;;;\nEnd:VCard\n") << 0 << "Ján";
        QTest::newRow("CR line ends")
            << QByteArray("BEGIN:VCARD\rVERSION:3.0\rN:A;Bohuš;;;\rEND:VCARD\r") << 0 << "Bohuš";
        QTest::newRow("UTF-8 byte order mark")
            << "\xEF\xBB\xBF" + TextKarty("N:Ďurica;Ďuro;;;") << 1 << "Ďurica";
        // Both byte orders are made from one text. The encoder writes no byte order mark unless
        // asked, so the mark is put in front by hand, and it has to be the one of the same order,
        // or the text would be read as other characters.
        for (const auto& [nazov, kodek] :
             {std::pair{"UTF-16 LE", "UTF-16LE"}, {"UTF-16 BE", "UTF-16BE"}}) {
            QByteArray utf16 =
                QStringEncoder(kodek)(QString::fromUtf8(TextKarty("N:Ďurica;Ďuro;;;")));
            QTest::newRow(nazov) << (std::string_view(kodek) == "UTF-16LE" ? "\xFF\xFE"
                                                                           : "\xFE\xFF") +
                                        utf16
                                 << 0 << "Ďuro";
        }
        QTest::newRow("folded with a tab") << TextKarty("N:Dlho;Me\r\n\tno;;;") << 0 << "Meno";
        // The folds fall between the two bytes of ľ (C4 BE) and of á (C3 A1). Lines therefore have
        // to be joined as bytes before they are decoded; decoding each line first would give
        // broken characters on both sides.
        QTest::newRow("folded inside a UTF-8 sequence")
            << TextKarty("TITLE:Riadite\xC4\r\n \xBE\xC3\r\n \xA1 \xC5\xA1koly") << 3
            << "Riaditeľá školy";
        // The = at the end joins the next line, whose leading space is dropped too: "Nov" and "ák"
        // give "Novák", not "Nov ák".
        QTest::newRow("soft break, next line indented")
            << TextKarty("N;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Nov=\r\n =C3=A1k;J=C3=A1n;;;",
                         "2.1")
            << 1 << "Novák";
        QTest::newRow("bare QUOTED-PRINTABLE, no charset, UTF-8 bytes")
            << TextKarty("TITLE;QUOTED-PRINTABLE:=C5=A0of=C3=A9r", "2.1") << 3 << "Šofér";
        // The byte FD is no valid UTF-8 and no character set is named, so the value is read in
        // windows-1250, where it is ý. The encoded CR LF gives a single space, because a field is
        // one line.
        QTest::newRow("quoted-printable line break becomes a space")
            << TextKarty("TITLE;ENCODING=QUOTED-PRINTABLE:prv=FD=0D=0Adruh=FD", "2.1") << 3
            << "prvý druhý";
        QTest::newRow("8BIT without charset, not UTF-8: windows-1250")
            << TextKarty("N;ENCODING=8BIT:Kov\xE1\xE8;J\xE1n", "2.1") << 1 << "Kováč";
        QTest::newRow("8-bit UTF-8 without charset")
            << TextKarty("N:Kováč;Ján", "2.1") << 1 << "Kováč";
        // B9 is š in ISO-8859-2 but ą in windows-1250, so the row fails if the named set is
        // ignored in favour of the usual one.
        QTest::newRow("ISO-8859-2")
            << TextKarty("TITLE;CHARSET=ISO-8859-2:Ko\xB9ick\xFD", "2.1") << 3 << "Košický";
        QTest::newRow("windows-1252")
            << TextKarty("TITLE;CHARSET=windows-1252:Jos\xE9 \x80", "2.1") << 3 << "José €";
        QTest::newRow("ISO-8859-1")
            << TextKarty("TITLE;CHARSET=iso-8859-1:M\xFCller", "2.1") << 3 << "Müller";
        QTest::newRow("windows-1257, a name Qt knows")
            << TextKarty("TITLE;CHARSET=windows-1257:Ko\xF0ice", "2.1") << 3 << "Košice";
        // A backslash before a comma, a semicolon or another backslash gives that character, and
        // \n or \N a line break, which the field shows as a space. In 2.1 there is no escape for a
        // line break, so C:\new in the next row keeps its backslash and its n.
        QTest::newRow("3.0 escapes")
            << TextKarty("TITLE:a\\,b\\;c\\\\d\\ne\\Nf") << 3 << "a,b;c\\d e f";
        QTest::newRow("2.1 keeps \\n") << TextKarty("TITLE:C:\\new", "2.1") << 3 << "C:\\new";
        QTest::newRow("2.1 escaped semicolon")
            << TextKarty("N:Nov\\;ák;Ján", "2.1") << 1 << "Nov;ák";
        QTest::newRow("group") << TextKarty(
                                      "item1.EMAIL;type=INTERNET:a@b.sk\r\nitem1.X-ABLabel:iné")
                               << 8 << "a@b.sk";
        // Four rows write the same kind in different ways: a list, a quoted list, a repeated
        // parameter and a bare word. Each has to reach the mobile field.
        QTest::newRow("TYPE list") << TextKarty("TEL;TYPE=cell,voice:1") << 10 << "1";
        QTest::newRow("TYPE list in quotes") << TextKarty("TEL;TYPE=\"cell,voice\":2") << 10 << "2";
        QTest::newRow("repeated TYPE") << TextKarty("TEL;TYPE=HOME;TYPE=CELL:3") << 10 << "3";
        QTest::newRow("bare 2.1 types")
            << TextKarty("TEL;CELL;VOICE:4\r\nTEL;VOICE:5", "2.1") << 10 << "4";
        // A fax and a pager do not count even though they come first and Telefón is empty; the
        // work number behind them fills it.
        QTest::newRow("fax and pager are no telephone")
            << TextKarty("TEL;TYPE=FAX:1\r\nTEL;TYPE=PAGER:2\r\nTEL;TYPE=WORK:3") << 7 << "3";
        QTest::newRow("PREF=1") << TextKarty("TEL;TYPE=HOME:1\r\nTEL;TYPE=WORK;PREF=1:2", "4.0")
                                << 7 << "2";
        QTest::newRow("TYPE=pref")
            << TextKarty("EMAIL:a@b\r\nEMAIL;TYPE=INTERNET,pref:c@d") << 8 << "c@d";
        QTest::newRow("home address before the first")
            << TextKarty("ADR;TYPE=WORK:;;Práca 1;A;;1;\r\nADR;TYPE=HOME:;;Domov 2;B;;2;") << 4
            << "Domov 2";
        QTest::newRow("more than seven address parts")
            << TextKarty("ADR:;;Ulica 1;Mesto;kraj;123;SK;navyše") << 6 << "123";
        // In a 4.0 card tel: is the scheme of a URI and is taken off. In the 3.0 row below nothing
        // says that the value is a URI, so the same letters are text and stay; with VALUE=uri,
        // further down, they are taken off in 3.0 as well.
        QTest::newRow("tel: of a 4.0 URI")
            << TextKarty("TEL;TYPE=voice:tel:+421-2-555", "4.0") << 7 << "+421-2-555";
        QTest::newRow("tel: of a 3.0 text stays") << TextKarty("TEL:tel:55") << 7 << "tel:55";
        QTest::newRow("the first nickname of a list that starts empty")
            << TextKarty("N:Malá;Eva;;;\r\nNICKNAME:,Majka,Evka") << 2 << "Majka";
        QTest::newRow("tel: and a space of a URI")
            << TextKarty("TEL;VALUE=uri:tel: 02 555") << 7 << "02 555";
        QTest::newRow("X-NICKNAME") << TextKarty("X-NICKNAME:Ďuri", "2.1") << 2 << "Ďuri";
        QTest::newRow("first of several nicknames")
            << TextKarty("NICKNAME:Jano,Janko") << 2 << "Jano";
        QTest::newRow("first web page")
            << TextKarty("URL:http://a.sk\r\nURL:http://b.sk") << 9 << "http://a.sk";
        // Without N the display name is split at its first space: "Ján" is the first name and
        // "Peter Novák" the surname. An N of empty parts counts as no N, as the next row shows.
        QTest::newRow("FN without N: first word, rest")
            << TextKarty("FN:Ján Peter Novák") << 1 << "Peter Novák";
        QTest::newRow("FN with an empty N") << TextKarty("N:;;;;\r\nFN:Ján Novák") << 0 << "Ján";
        QTest::newRow("rich text stays text") << TextKarty("TITLE:<b>šéf</b>") << 3 << "<b>šéf</b>";
        QTest::newRow("spaces around a surname")
            << TextKarty("N:  Okolo ;  Medzery ") << 1 << "Okolo";
        QTest::newRow("spaces around a first name")
            << TextKarty("N:  Okolo ;  Medzery ") << 0 << "Medzery";
        QTest::newRow("spaces around a number")
            << TextKarty("TEL: 0905 888 888 ") << 7 << "0905 888 888";
        QTest::newRow("spaces around a CSV value")
            << QByteArray("First Name,E-mail\r\n  Eva ,\t eva@x.sk \r\n") << 8 << "eva@x.sk";
        QTest::newRow("doubled quotes inside a CSV name")
            << QByteArray("First Name,Last Name\r\n\"Ján \"\"Ďuri\"\"\",Novák\r\n") << 0
            << "Ján \"Ďuri\"";
    }
    void citanie() {
        QFETCH(QByteArray, vcard);
        QFETCH(int, pole);
        QFETCH(QString, hodnota);
        // A single contact is required before the index. The quirks checked here must not make the
        // reader give up the card, hence the check that nothing was left unread.
        const PlanImportu plan = PlanTextu(vcard.toStdString());
        QVERIFY(plan.necitatelne.empty());
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        QCOMPARE(Polia(plan.polozky[0].kontakt)[pole], hodnota);
    }

    // A number fills whichever of the two fields for numbers is still empty, a mobile one
    // Mobil first (the preferred one before the others), any other Telefón first; only then
    // is it kept with the card.
    void telefony_data() {
        // The column navyse lists the properties expected to stay with the card. The name that
        // karta puts in front of the numbers adds no line there, since the fields hold it whole.
        QTest::addColumn<QByteArray>("subor");
        QTest::addColumn<QString>("telefon");
        QTest::addColumn<QString>("mobil");
        QTest::addColumn<QStringList>("navyse");
        const auto karta = [](const QByteArray& telefony) {
            return TextKarty("N:Skúšková;Eva;;;\r\n" + telefony);
        };
        QTest::newRow("two mobiles")
            << karta("TEL;TYPE=CELL:0905 1\r\nTEL;TYPE=CELL:0905 2") << "0905 2"
            << "0905 1" << QStringList{};
        QTest::newRow("three mobiles")
            << karta("TEL;TYPE=CELL:0905 1\r\nTEL;TYPE=CELL:0905 2\r\nTEL;TYPE=CELL:0905 3")
            << "0905 2"
            << "0905 1" << QStringList{"TEL;TYPE=cell:0905 3"};
        // The second number is preferred and takes Mobil first. The first then finds Mobil full
        // and goes to Telefón, and the third is kept with the card. Without the mark, as in the
        // row before, the first would have Mobil and the second Telefón.
        QTest::newRow("the preferred of three mobiles")
            << karta("TEL;TYPE=CELL:0905 1\r\nTEL;TYPE=CELL;TYPE=PREF:0905 2\r\n"
                     "TEL;TYPE=CELL:0905 3")
            << "0905 1"
            << "0905 2" << QStringList{"TEL;TYPE=cell:0905 3"};
        QTest::newRow("two home numbers")
            << karta("TEL;TYPE=HOME:02 1\r\nTEL;TYPE=HOME:02 2") << "02 1"
            << "02 2" << QStringList{};
        // The home number has Telefón, so the number without a type goes to Mobil. Although it
        // fills a field it is kept as well, together with the label of its group, which the record
        // has no place for.
        QTest::newRow("a number without a type in an item group")
            << karta("TEL;TYPE=HOME:02 1\r\nitem1.TEL:0905 3\r\nitem1.X-ABLabel:mobil") << "02 1"
            << "0905 3" << QStringList{"item1.TEL:0905 3", "item1.X-ABLABEL:mobil"};
        // The mark ::: separates several values in one column. Both have the label Mobile, so they
        // are placed as two mobile numbers of a vCard are.
        QTest::newRow("Google's two values in one column")
            << QByteArray("First Name,Phone 1 - Label,Phone 1 - Value\r\nEva,Mobile,0905 1 ::: "
                          "0905 2\r\n")
            << "0905 2"
            << "0905 1" << QStringList{};
        QTest::newRow("a fax is no telephone") << karta("TEL;TYPE=FAX:02 9") << ""
                                               << "" << QStringList{"TEL;TYPE=fax:02 9"};
    }
    void telefony() {
        QFETCH(QByteArray, subor);
        QFETCH(QString, telefon);
        QFETCH(QString, mobil);
        QFETCH(QStringList, navyse);
        const PlanImportu plan = PlanTextu(subor.toStdString());
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(plan.polozky[0].kontakt.telefon), telefon);
        QCOMPARE(QString::fromStdString(plan.polozky[0].kontakt.mobil), mobil);
        QCOMPARE(Zachovane(plan.polozky[0].karta), navyse);
        QVERIFY(plan.nezachovane.empty());
    }

    // An organisation's card without N keeps its name whole, in the surname, and so does a
    // display name with a comma; a person's display name is still split. The organisation
    // is kept with the card.
    void firmy_data() {
        // An empty first name beside a filled surname is the sign that the name was taken as an
        // organisation's and not split. The rows reach it by different clues: a display name equal
        // to ORG, a comma in it, X-ABShowAs, KIND:org, or an organisation with no name at all. A
        // filled N overrules them, even when FN equals ORG.
        QTest::addColumn<QByteArray>("subor");
        QTest::addColumn<QString>("meno");
        QTest::addColumn<QString>("priezvisko");
        QTest::newRow("the display name is the organisation's")
            << TextKarty("FN:Slovenská pošta\\, a.s.\r\nORG:Slovenská pošta\\, a.s.\r\nTEL:02 1")
            << ""
            << "Slovenská pošta, a.s.";
        QTest::newRow("an organisation's display name with a comma, no ORG")
            << TextKarty("FN:Firma\\, a.s.\r\nTEL:02 1") << ""
            << "Firma, a.s.";
        QTest::newRow("shown as a company, no N")
            << TextKarty("FN:Stavby Sever\r\nX-ABShowAs:COMPANY\r\nTEL:02 1") << ""
            << "Stavby Sever";
        QTest::newRow("the organisation only") << TextKarty("ORG:Len firma\r\nTEL:02 1") << ""
                                               << "Len firma";
        QTest::newRow("KIND:org") << TextKarty("KIND:org\r\nFN:Mestský úrad Nitra", "4.0") << ""
                                  << "Mestský úrad Nitra";
        QTest::newRow("shown as a company, an empty N")
            << TextKarty(
                   "N:;;;;\r\nFN:Pekáreň Klas\r\nORG:Pekáreň Klas s.r.o.\r\nX-ABShowAs:COMPANY")
            << ""
            << "Pekáreň Klas";
        QTest::newRow("a unit of the organisation")
            << TextKarty("ORG:Firma s.r.o.;Účtovníctvo") << ""
            << "Firma s.r.o.";
        QTest::newRow("a person's display name") << TextKarty("FN:Ján Novák\r\nORG:Firma") << "Ján"
                                                 << "Novák";
        QTest::newRow("a person's N")
            << TextKarty("N:Novák;Ján;;;\r\nFN:Firma\r\nORG:Firma") << "Ján"
            << "Novák";
        QTest::newRow("Outlook's company row")
            << QByteArray("First Name,Last Name,Company,Department,Business Phone\r\n,,Firma "
                          "s.r.o.,Predaj,02 1\r\n")
            << ""
            << "Firma s.r.o.";
        QTest::newRow("Google's organisation")
            << QByteArray("Name,Organization 1 - Name,Organization 1 - Department,Phone 1 - "
                          "Value\r\n,Firma s.r.o.,,02 1\r\n")
            << ""
            << "Firma s.r.o.";
    }
    void firmy() {
        QFETCH(QByteArray, subor);
        QFETCH(QString, meno);
        QFETCH(QString, priezvisko);
        const PlanImportu plan = PlanTextu(subor.toStdString());
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(plan.polozky[0].kontakt.meno), meno);
        QCOMPARE(QString::fromStdString(plan.polozky[0].kontakt.priezvisko), priezvisko);
        QVERIFY(plan.nezachovane.empty());
    }

    // Android's nickname is the nickname; its other kinds are kept with the card as they
    // came.
    void android_data() {
        // The parts of X-ANDROID-CUSTOM are separated by semicolons: the first names the kind and
        // the second holds its value. Of the kinds tested only the nickname has a field. Kept
        // values are expected decoded, without the CHARSET and ENCODING they arrived with, so
        // V=C3=BDro=C4=8Die is kept as "Výročie".
        QTest::addColumn<QByteArray>("riadok");
        QTest::addColumn<QString>("prezyvka");
        QTest::addColumn<QStringList>("zachovane");
        QTest::newRow("nickname") << QByteArray("X-ANDROID-CUSTOM:vnd.android.cursor.item/"
                                                "nickname;Jano;1;;;;;;;;;;;;;")
                                  << "Jano" << QStringList{};
        QTest::newRow("nickname in quoted-printable")
            << QByteArray("X-ANDROID-CUSTOM;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:vnd.android."
                          "cursor.item/nickname;=C4=8Euri;1;;;;;;;;;;;;;")
            << "Ďuri" << QStringList{};
        QTest::newRow("relation")
            << QByteArray("X-ANDROID-CUSTOM:vnd.android.cursor.item/relation;Eva;14;;;;;;;;;;;;;")
            << ""
            << QStringList{"X-ANDROID-CUSTOM:vnd.android.cursor.item/relation;Eva;14;;;;;;;;;;;;;"};
        QTest::newRow("event in quoted-printable")
            << QByteArray("X-ANDROID-CUSTOM;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:vnd.android."
                          "cursor.item/contact_event;V=C3=BDro=C4=8Die;1;;;")
            << ""
            << QStringList{"X-ANDROID-CUSTOM:vnd.android.cursor.item/contact_event;Výročie;1;;;"};
    }
    void android() {
        QFETCH(QByteArray, riadok);
        QFETCH(QString, prezyvka);
        QFETCH(QStringList, zachovane);
        const PlanImportu plan =
            PlanTextu(TextKarty("N:Skúšková;Eva;;;\r\n" + riadok, "2.1").toStdString());
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(plan.polozky[0].kontakt.prezyvka), prezyvka);
        QCOMPARE(Zachovane(plan.polozky[0].karta), zachovane);
        QVERIFY(plan.nezachovane.empty());
    }

    // A file that is no vCard and no text with a header row is told so, and nothing of its
    // bytes is shown as columns; a stray control character in a CSV's note is no reason.
    void nieKontakty_data() {
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<bool>("citany");
        // The seed is fixed, so the random rows hold the same bytes in each run. They share one
        // generator: a row that draws from it, put in between, changes the bytes of the rows after
        // it.
        std::mt19937 nahoda(20);
        const auto nahodne = [&](int dlzka) {
            QByteArray bajty;
            std::uniform_int_distribution<int> bajt(0, 255);
            for (int i = 0; i < dlzka; ++i)
                bajty += static_cast<char>(bajt(nahoda));
            return bajty;
        };
        QTest::newRow("PDF") << "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<</Length 900/Filter/"
                                "FlateDecode>>\nstream\n" +
                                    nahodne(900) + "\nendstream\nendobj\n%%EOF\n"
                             << false;
        // The length is given because the header holds NUL bytes, at which a plain literal would
        // end: 13 bytes up to the last \x01.
        QTest::newRow("JPEG") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01", 13) +
                                     nahodne(2000) + "\xFF\xD9"
                              << false;
        QTest::newRow("random bytes") << nahodne(1 << 20) << false;
        QTest::newRow("a control character in a note")
            << QByteArray("First Name,Last Name,Notes\r\nEva,Malá,stará poznámka \x01 z "
                          "iného programu\r\n")
            << true;
    }
    void nieKontakty() {
        QFETCH(QByteArray, obsah);
        QFETCH(bool, citany);
        const PlanImportu plan = PlanTextu(obsah.toStdString());
        QCOMPARE(plan.polozky.size(), citany ? std::size_t{1} : std::size_t{0});
        // A file that was read ends the test here. Otherwise the file must be refused as a whole,
        // with one reason for the file and no cards listed as unread.
        if (citany) {
            QVERIFY(plan.chybneSubory.empty());
            return;
        }
        QCOMPARE(plan.chybneSubory.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(plan.chybneSubory[0].dovod),
                 "Súbor nie je vCard ani CSV s kontaktmi.");
        QVERIFY(plan.necitatelne.empty());
    }

    // A text code page 1250 cannot hold goes into the record in its closest form, the
    // summary lists both, and its exact text is kept with the card and exported again.
    void priblizne_data() {
        // The third column is the name as the record gives it back. A change can reach further
        // than the letter that causes it: "Hélène" loses é as well, though the code page has it,
        // while "Dupré" beside it keeps its own. A sign with no near letter, such as an emoji,
        // goes away together with the blank it would leave.
        QTest::addColumn<QString>("meno");
        QTest::addColumn<QString>("priezvisko");
        QTest::addColumn<QString>("zaznam"); // first name and surname as the record holds them
        QTest::newRow("a letter with a mark the code page lacks")
            << "Hélène" << "Dupré" << "Helene Dupré";
        QTest::newRow("ñ") << "José" << "Peña" << "José Pena";
        QTest::newRow("Ø") << "Ingrid" << "Ølstad" << "Ingrid Olstad";
        QTest::newRow("Cyrillic") << "Иван" << "Петров" << "Ivan Petrov";
        QTest::newRow("Chinese") << "" << "王小明" << "wang xiao ming";
        QTest::newRow("an emoji after a word") << "Mamka ❤️" << "" << "Mamka";
        QTest::newRow("an emoji between words") << "Rodina 👨‍👩 Nová" << "" << "Rodina Nová";
        QTest::newRow("a mark without its letter") << "Rene\u0301" << "" << "Rene";
        QTest::newRow("a wide space") << "Eva\u2003Malá" << "" << "Eva Malá";
    }
    void priblizne() {
        QFETCH(QString, meno);
        QFETCH(QString, priezvisko);
        QFETCH(QString, zaznam);
        // A nickname with a sign the code page lacks goes along in each row, so two fields of the
        // contact are approximated at once, yet the summary must list the contact just once, by
        // its name.
        const std::string text =
            TextKarty("N:" + priezvisko.toUtf8() + ";" + meno.toUtf8() + ";;;\r\n"
                      "NICKNAME:☎ Teta").toStdString();
        const PlanImportu plan = PlanTextu(text);
        QVERIFY(plan.odmietnute.empty());
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        const PolozkaImportu& p = plan.polozky[0];
        QCOMPARE(QString::fromStdString(NazovKontaktu(p.kontakt)), zaznam);
        QCOMPARE(QString::fromStdString(p.kontakt.prezyvka), "Teta");
        for (const auto pole : PoliaKontaktu)
            QVERIFY(DoCp1250(p.kontakt.*pole));
        const QString presne = QStringList{meno, priezvisko}.join(u' ').trimmed();
        QCOMPARE(plan.priblizne.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(plan.priblizne[0].presne), presne);
        QCOMPARE(QString::fromStdString(plan.priblizne[0].priblizne), zaznam);
        QCOMPARE(plan.priblizne[0].riadok, 1);

        // The exact texts go out again, in every version, and read back the same.
        const Kontakt presny = PresnyKontakt(p.kontakt, p.karta);
        QCOMPARE(QString::fromStdString(presny.meno), meno);
        QCOMPARE(QString::fromStdString(presny.priezvisko), priezvisko);
        QCOMPARE(QString::fromStdString(presny.prezyvka), "☎ Teta");
        // Names that start with X-TOBREL must not reach an exported file, whose name and nickname
        // carry the exact texts instead. Reading the file again gives both forms: presny with the
        // exact texts and kontakt with the approximated record, equal to that of the first import.
        for (const VerziaVcard verzia : {VerziaVcard::V21, VerziaVcard::V30, VerziaVcard::V40}) {
            const std::string vcard = KartaVcard(p.kontakt, 1, verzia, p.karta);
            QVERIFY(vcard.find("X-TOBREL") == std::string::npos);
            const ObsahSuboru obsah = CitajVcard(vcard);
            QCOMPARE(obsah.karty.size(), std::size_t{1});
            const MapovanyKontakt znova = Mapuj(obsah.karty[0]);
            QVERIFY(znova.presny.has_value());
            QCOMPARE(*znova.presny, presny);
            QCOMPARE(znova.kontakt, p.kontakt);
        }
        // A field edited here since holds what was typed: the kept text is not given back.
        Kontakt upraveny = p.kontakt;
        upraveny.prezyvka = "Tetuška";
        QCOMPARE(QString::fromStdString(PresnyKontakt(upraveny, p.karta).prezyvka), "Tetuška");
    }

    // A contact of nothing but characters the code page lacks would be an empty record: it
    // is refused, the characters named.
    void lenZnakyMimoStranky() {
        // The heart in the name is two code points, the sign and an invisible variation selector.
        // The second cannot be shown, so the reason names it by its code, U+FE0F. The sign in the
        // nickname is listed after those of the name.
        const PlanImportu plan = PlanTextu(TextKarty("N:;❤️;;;\r\nNICKNAME:☎").toStdString());
        QVERIFY(plan.polozky.empty());
        QCOMPARE(plan.odmietnute.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(plan.odmietnute[0].dovod),
                 "znaky, ktoré súbor kontaktu nemôže obsahovať: ❤, U+FE0F, ☎");
    }

    // A line that is no property is quoted with its invisible characters by their codes.
    void ukazkaRiadka() {
        const PlanImportu plan = PlanTextu("BEGIN:VCARD\r\nVERSION:3.0\r\nN:A;B;;;\r\n\x01\x7F"
                                           "zvy\xC2\xA0\xC5\xA1ok\r\nEND:VCARD\r\n");
        // The card itself comes in. The line quoted is the fourth, after BEGIN, VERSION and N; in
        // it U+0001, U+007F and the no-break space U+00A0 stand as codes, while the letters stay
        // letters.
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        QCOMPARE(Upozornenia(plan),
                 QStringList{"4: vynechaný, nie je vlastnosť vCard: „U+0001U+007FzvyU+00A0šok“"});
    }

    // What is wrong in a card costs the line, not the card: each card of the file with
    // anything to read comes in, and what was read otherwise than written is told with its
    // line.
    void pokazenaKarta() {
        const std::vector cesty{Fixture("pokazene.vcf")};
        const PlanImportu plan = ZostavPlan(std::span<const fs::path>(cesty), {});
        QStringList mena;
        for (const auto& p : plan.polozky)
            mena << QString::fromStdString(p.kontakt.meno);
        QCOMPARE(mena, (QStringList{"Adam", "Boris", "Cyril", "Dušan", "Emil", "František"}));
        QCOMPARE(plan.necitatelne.size(), std::size_t{1});
        QCOMPARE(plan.necitatelne[0].riadok, 25);
        QCOMPARE(plan.necitatelne[0].dovod, std::string("karta nemá ani jednu vlastnosť vCard"));
        QCOMPARE(
            Upozornenia(plan),
            (QStringList{"7: N: neznáma znaková sada x-neznama, hodnota sa prečítala v "
                         "kódovaní windows-1250: „Druhý;Boris“",
                         "16: vynechaný, nie je vlastnosť vCard: „toto nie je vlastnosť“",
                         "18: karta nie je ukončená riadkom END:VCARD, prečítala sa po "
                         "ďalší riadok BEGIN:VCARD",
                         "27: vynechaný, nie je vlastnosť vCard: „ani toto nie je vlastnosť“"}));
        QCOMPARE(plan.upozornenia[0].subor, std::string("pokazene.vcf"));
    }

    // Files as real programs write them, each with one quirk that once cost the whole card:
    // the contact comes in, what it holds is read, and what was left out or read in another
    // way is told with its line. A card is not read only when nothing of it can be.
    void zvlastnostiVcard_data() {
        // Line numbers in the notices count from the start of the file, not of the card. An empty
        // list in the last two columns is a demand as well: the quirk of that row must be read
        // without a word to the person.
        QTest::addColumn<QByteArray>("subor");
        QTest::addColumn<int>("tretie"); // the field shown after the names
        QTest::addColumn<QStringList>("mena");
        QTest::addColumn<QStringList>("upozornenia");
        QTest::addColumn<QStringList>("necitatelne");
        // The file ends its lines in CR LF, so a CR alone belongs to the value and becomes a space
        // in the title. In the next row no line ends otherwise, and there the same byte is a line
        // end, with folding as usual: "Kr" and "átky" give "Krátky".
        QTest::newRow("a bare CR inside a value")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nN:Malá;Eva\r\nX-Poznamka:prvý\rdruhý\r\n"
                          "TITLE:Účtovníčka\rpre firmu\r\nTEL;CELL:0905 111 222\r\nEND:VCARD\r\n")
            << 3 << QStringList{"Eva/Malá/Účtovníčka pre firmu"} << QStringList{} << QStringList{};
        QTest::newRow("lines that all end in a bare CR, one folded")
            << QByteArray("BEGIN:VCARD\rVERSION:3.0\rN:Kr\r átky;Bohuš;;;\rTEL:02 1\rEND:VCARD\r")
            << 7 << QStringList{"Bohuš/Krátky/02 1"} << QStringList{} << QStringList{};
        QTest::newRow("a line before BEGIN:VCARD")
            << QByteArray("Exportované z programu Pošta\r\nBEGIN:VCARD\r\nVERSION:3.0\r\n"
                          "N:Horák;Ján;;;\r\nTEL;TYPE=CELL:0905 1\r\nEND:VCARD\r\n")
            << 10 << QStringList{"Ján/Horák/0905 1"}
            << QStringList{"1: text mimo karty vCard sa vynechal: „Exportované z programu Pošta“"}
            << QStringList{};
        QTest::newRow("text between and after the cards, told once")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Prvý;Adam;;;\r\nEND:VCARD\r\n"
                          "--- ďalší kontakt ---\r\n\r\nBEGIN:VCARD\r\nVERSION:3.0\r\n"
                          "N:Druhý;Boris;;;\r\nEND:VCARD\r\nkoniec\r\n \r\n")
            << 2 << QStringList{"Adam/Prvý/", "Boris/Druhý/"}
            << QStringList{"5: text mimo karty vCard sa vynechal: „--- ďalší kontakt ---“"}
            << QStringList{};
        QTest::newRow("blank lines around the cards are no text")
            << QByteArray("\r\n \r\nBEGIN:VCARD\r\nVERSION:3.0\r\nN:Prvý;Adam;;;\r\nEND:VCARD\r\n"
                          "\r\n\t\r\n")
            << 2 << QStringList{"Adam/Prvý/"} << QStringList{} << QStringList{};
        QTest::newRow("a parameter list folded after a tab")
            << TextKarty("N:Veľký;Ivan;;;\r\nTEL;TYPE=VOICE,M\r\n\tSG,WORK:+421 2 5555 1111") << 7
            << QStringList{"Ivan/Veľký/+421 2 5555 1111"} << QStringList{} << QStringList{};
        // A fold may fall inside the name of the property or in a parameter as well: "AD" and "R"
        // give ADR, "HO" and "ME" give HOME.
        QTest::newRow("an address folded in the middle of words")
            << TextKarty("N:Dlhá;Oľga;;;\r\nAD\r\n R;TYPE=HO\r\n ME:;;Hlav\r\n ná 12;Bratis\r\n "
                         "lava;;811 01;")
            << 4 << QStringList{"Oľga/Dlhá/Hlavná 12"} << QStringList{} << QStringList{};
        // One byte of one value is wrong, and that value alone is read in windows-1250, where FC
        // is ü. The name stays UTF-8, though its line names the same character set.
        QTest::newRow("Latin-1 bytes in one label of a UTF-8 card")
            << TextKarty("N;CHARSET=UTF-8:Šimková;Žofia\r\nitem1.TEL;CHARSET=UTF-8:02 333\r\n"
                         "item1.X-ABLabel;CHARSET=UTF-8:B\xFCro\r\nEMAIL:zofia@example.sk",
                         "2.1")
            << 8 << QStringList{"Žofia/Šimková/zofia@example.sk"}
            << QStringList{"5: X-ABLABEL: text nie je platný v znakovej sade UTF-8, hodnota sa "
                           "prečítala v kódovaní windows-1250: „Büro“"}
            << QStringList{};
        QTest::newRow("Latin-1 bytes in a file marked UTF-8")
            << "\xEF\xBB\xBF" + TextKarty("N:Šimková;Žofia;;;\r\nTITLE:Vedúca, B\xFCro") << 3
            << QStringList{"Žofia/Šimková/Vedúca, Büro"}
            << QStringList{"4: TITLE: hodnota nie je v UTF-8 ako zvyšok súboru, prečítala sa v "
                           "kódovaní windows-1250: „Vedúca, Büro“"}
            << QStringList{};
        QTest::newRow("a line with no colon")
            << TextKarty("N:Malý;Ján;;;\r\nstratený kus textu\r\nTEL:02 1") << 7
            << QStringList{"Ján/Malý/02 1"}
            << QStringList{"4: vynechaný, nie je vlastnosť vCard: „stratený kus textu“"}
            << QStringList{};
        // These three lines have a colon and are still no properties: one has no name before its
        // parameters, one has a group without a name, and one has a name with spaces. The
        // telephone after them is read, so the reader goes on past each.
        QTest::newRow("an empty name and a name that is no name")
            << TextKarty("N:Malý;Ján;;;\r\n;TYPE=CELL:0905 1\r\nitem2.:x\r\nPoznámka k "
                         "číslu: volať večer\r\nTEL:02 1")
            << 7 << QStringList{"Ján/Malý/02 1"}
            << QStringList{"4: vynechaný, nie je vlastnosť vCard: „;TYPE=CELL:0905 1“",
                           "5: vynechaný, nie je vlastnosť vCard: „item2.:x“",
                           "6: vynechaný, nie je vlastnosť vCard: „Poznámka k číslu: volať "
                           "večer“"}
            << QStringList{};
        // No version is named, so forms of both kinds have to work in one card: quoted-printable
        // with a soft break and a bare CELL as in 2.1, and an escaped comma as in 3.0.
        QTest::newRow("no VERSION, with 2.1 forms")
            << QByteArray("BEGIN:VCARD\r\nN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Kov=C3=A1=\r\n"
                          "=C4=8D;J=C3=A1n\r\nTEL;CELL:0905 2\r\nTITLE:a\\, b\r\nEND:VCARD\r\n")
            << 3 << QStringList{"Ján/Kováč/a, b"} << QStringList{} << QStringList{};
        QTest::newRow("no END:VCARD at the end of the file")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Posledný;Peter;;;\r\nTEL:02 9\r\n") << 7
            << QStringList{"Peter/Posledný/02 9"}
            << QStringList{"1: karta nie je ukončená riadkom END:VCARD, prečítala sa po koniec "
                           "súboru"}
            << QStringList{};
        QTest::newRow("a card with nothing to read")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nlen text\r\nEND:VCARD\r\nBEGIN:VCARD\r\n"
                          "VERSION:3.0\r\nN:Ďalší;Jozef;;;\r\nEND:VCARD\r\n")
            << 2 << QStringList{"Jozef/Ďalší/"}
            << QStringList{"3: vynechaný, nie je vlastnosť vCard: „len text“"}
            << QStringList{"1: karta nemá ani jednu vlastnosť vCard"};
    }
    void zvlastnostiVcard() {
        QFETCH(QByteArray, subor);
        QFETCH(int, tretie);
        QFETCH(QStringList, mena);
        QFETCH(QStringList, upozornenia);
        QFETCH(QStringList, necitatelne);
        const PlanImportu plan = PlanTextu(subor.toStdString());
        // No card may be refused or cost the file. After that the contacts, the notices and the
        // unread cards are compared as whole lists, so an extra entry fails as well.
        QVERIFY(plan.chybneSubory.empty());
        QVERIFY(plan.odmietnute.empty());
        QCOMPARE(Mena(plan, tretie), mena);
        QCOMPARE(Upozornenia(plan), upozornenia);
        QStringList necitane;
        for (const auto& n : plan.necitatelne)
            necitane << QString::number(n.riadok) + ": " + QString::fromStdString(n.dovod);
        QCOMPARE(necitane, necitatelne);
    }

    // Of a file with the same broken line in every card, the first notices are listed and
    // the rest counted.
    void mnohoVynechanychRiadkov() {
        std::string text;
        for (int i = 1; i <= 150; ++i)
            text += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Novák;Jano " + std::to_string(i) +
                    ";;;\r\nzvyšok\r\nEND:VCARD\r\n";
        const PlanImportu plan = PlanTextu(text);
        QCOMPARE(plan.polozky.size(), std::size_t{150});
        QCOMPARE(plan.upozornenia.size(), std::size_t{101});
        QCOMPARE(Upozornenia(plan).back(),
                 "504: ďalšie upozornenia od tohto riadka sa už neuvádzajú (počet: 50)");
    }

    // A file read in parts and joined reads exactly as whole, wherever it is cut: the same
    // cards on the same lines, the same cards not read, the same notices (text outside the
    // cards told once, the first hundred listed and the rest counted). It is cut only
    // after a line END:VCARD before a line BEGIN:VCARD.
    void castiVcard_data() {
        QTest::addColumn<QByteArray>("subor");
        QTest::addColumn<int>("casti"); // parts when cut wherever it may be

        // A card without a quirk, to stand between the odd ones. It starts with BEGIN:VCARD and
        // ends with END:VCARD and a line end, so two in a row make one place to cut.
        const QByteArray karta = TextKarty("N:Malý;Ján;;;\r\nTEL:02 1");
        // Two places to cut make three parts: after the second and after the third whole card. The
        // first END:VCARD is followed by other text, and the card without an end has no END:VCARD
        // before the next BEGIN:VCARD.
        QTest::newRow("text outside the cards in several parts, a card never ended")
            << QByteArray("Export\r\n" + karta + "medzi kartami\r\n" + karta + karta +
                          "BEGIN:VCARD\r\nN:Bez;Konca;;;\r\n" + karta + "koniec\r\n")
            << 3;
        QTest::newRow("a soft line break, a folded line, a base64 line and a broken one")
            << QByteArray(TextKarty("N;ENCODING=QUOTED-PRINTABLE:Kov=C3=A1=\r\n=C4=8D;Jo", "2.1") +
                          TextKarty("NOTE;ENCODING=QUOTED-PRINTABLE:koniec=", "2.1") +
                          TextKarty("PHOTO;ENCODING=BASE64;TYPE=JPEG:AAAA\r\nBBBB", "2.1") +
                          TextKarty("N:Dl\r\n há;Oľga;;;\r\nlen text") + TextKarty("len text") +
                          karta)
            << 6;
        // The two cuts are after the first card's own END line and after the plain card behind it.
        // An indented END:VCARD continues the line before it, and next to begin:vcard or end:vcard
        // in lower case no cut is made.
        QTest::newRow("END:VCARD folded, indented or in lower case is no place to cut")
            << QByteArray(TextKarty("NOTE:a\r\n END:VCARD") + karta +
                          "BEGIN:VCARD\r\nN:Malý;Ján;;;\r\n END:VCARD\r\n" + karta +
                          "begin:vcard\r\nn:Malý;Ján;;;\r\nend:vcard\r\n" + karta)
            << 3;
        QTest::newRow("lines ending in a bare CR")
            << QByteArray(karta + karta + "text\r" + karta).replace("\r\n", "\r") << 2;
        QTest::newRow("lines ending in LF, one in CR LF")
            << QByteArray(karta + karta).replace("\r\n", "\n").append(karta) << 3;
        // Lines here end in LF, so the CR between END:VCARD and BEGIN:VCARD is part of a line and
        // no place to cut; the LF after the second END:VCARD is one.
        QTest::newRow("a bare CR before BEGIN:VCARD in a file of LF lines")
            << QByteArray("BEGIN:VCARD\nN:A;B;;;\nEND:VCARD\rBEGIN:VCARD\nN:C;D;;;\nEND:VCARD\n"
                          "BEGIN:VCARD\nN:E;F;;;\nEND:VCARD\n")
            << 2;
        QByteArray mnoho;
        for (int i = 1; i <= 150; ++i)
            mnoho += TextKarty("N:Novák;Jano " + QByteArray::number(i) + ";;;\r\nzvyšok");
        QTest::newRow("a broken line in each of 150 cards") << mnoho << 150;
        // The text has one place to cut, between its first two cards, and must be cut there in
        // UTF-16 as well. The encoder adds no mark of its own, so FF FE is put in front.
        const QByteArray utf16 = QStringEncoder(QStringEncoder::Utf16LE)(
            QString::fromUtf8(karta + karta + "text\r\n" + karta));
        QTest::newRow("UTF-16 with its byte order mark") << QByteArray("\xFF\xFE" + utf16) << 2;
    }
    void castiVcard() {
        QFETCH(QByteArray, subor);
        QFETCH(int, casti);
        const std::string text = subor.toStdString();
        const QStringList cely = Obsah(CitajVcard(text));
        // The size asked of a part goes from nothing, which cuts at each allowed place, through 40
        // to the whole text. The number of parts is given only for the first, and for the others
        // the comparison sets the number against itself; what counts there is the joined result.
        for (const std::size_t velkost : {std::size_t{0}, std::size_t{40}, text.size()}) {
            const CastiVcard castiSuboru(text, velkost);
            QCOMPARE(castiSuboru.size(), velkost == 0 ? std::size_t(casti) : castiSuboru.size());
            // Parts are joined in the order of the file, since line numbers, the single notice of
            // text outside the cards and the limit of a hundred notices depend on what came
            // before. Obsah is called on the moved object, so spojenie is not used after it.
            SpojenieCasti spojenie;
            for (std::size_t i = 0; i < castiSuboru.size(); ++i)
                spojenie.Pripoj(castiSuboru.Citaj(i));
            QCOMPARE(Obsah(std::move(spojenie).Obsah()), cely);
        }
    }

    // A file of many parts is planned as one: its cards in file order with their lines, a
    // card repeating one of another part merged into it, those the store holds found, the
    // notices numbered in the file.
    void planPoCastiach() {
        // The second half repeats the first: card 1501 has the name and number of card 1 and adds
        // a town. The first 200 contacts also stand in the address book. riadky gets the line each
        // card begins on, for the checks below.
        std::string text;
        std::vector<int> riadky;
        std::vector<Kontakt> vAdresari;
        int riadok = 1;
        const int pocet = 3000;
        const int ulozenych = 200;
        for (int i = 1; i <= pocet; ++i) {
            const int cislo = i > pocet / 2 ? i - pocet / 2 : i;
            const Kontakt k =
                K({"Jano", QString("Novák %1").arg(cislo), "", "", "",
                   i > pocet / 2 ? "Košice" : "", "", QString("02 %1").arg(100000 + cislo)});
            if (i <= ulozenych)
                vAdresari.push_back(k);
            std::string karta = KartaVcard(k, i, VerziaVcard::V30);
            // The last card alone gets a line that is no property, right before its END:VCARD. A
            // notice with the right number shows that lines are counted through the parts and not
            // anew in each.
            if (i == pocet)
                karta.insert(karta.find("END:VCARD"), "zvyšok\r\n");
            riadky.push_back(riadok);
            riadok += static_cast<int>(std::count(karta.begin(), karta.end(), '\n'));
            text += karta;
        }
        // Asks that the text is long enough for at least four parts of 32 KiB, so that a later
        // change of the cards does not turn this into a test of a single part.
        QVERIFY(CastiVcard(text, std::size_t{32} << 10).size() >= 4);
        const PlanImportu plan = PlanTextu(text, vAdresari);
        QCOMPARE(plan.polozky.size(), std::size_t(pocet / 2));
        QCOMPARE(plan.opakovane.size(), std::size_t(pocet / 2));
        QCOMPARE(plan.PocetDuplicitnych(), ulozenych);
        // A step of 97 takes samples from the whole range. The first 200 are in the store; the
        // line is that of the card in the first half; the town came with the repeat in the second
        // half, whose line stands in opakovane at the same index.
        for (std::size_t i = 0; i < plan.polozky.size(); i += 97) {
            QCOMPARE(plan.polozky.Duplicitny(i), i < std::size_t(ulozenych));
            QCOMPARE(plan.polozky.RiadokPolozky(i), riadky[i]);
            QCOMPARE(plan.polozky[i].kontakt.priezvisko, "Novák " + std::to_string(i + 1));
            QCOMPARE(plan.polozky[i].kontakt.mesto, std::string("Košice"));
            const OpakovanaKarta& opakovana = plan.opakovane[i];
            QCOMPARE(opakovana.polozka, i);
            QCOMPARE(opakovana.riadok, riadky[i + pocet / 2]);
        }
        // After the loop riadok is one past the last line. END:VCARD stands at riadok - 1 and the
        // added line at riadok - 2.
        QCOMPARE(Upozornenia(plan), QStringList{QString::number(riadok - 2) +
                                                ": vynechaný, nie je vlastnosť vCard: „zvyšok“"});
    }

    // Each property keeps what the fields do not hold, for writing it back as it came: its
    // group, its other parameters as written, and a picture or a key whole.
    void vlastnostiKarty_data() {
        // TYPE and PREF are taken out of the parameters: types go to typy in lower case, the
        // preference to a member of its own. The other parameters keep their order and value, with
        // the name in capitals.
        QTest::addColumn<QByteArray>("subor");
        QTest::addColumn<QString>("skupina");
        QTest::addColumn<QStringList>("parametre");
        QTest::addColumn<QStringList>("typy");
        QTest::addColumn<bool>("binarna");
        QTest::addColumn<QStringList>("hodnoty");
        // The quotes around LABEL go away, but \n inside it stays as two characters, since a
        // parameter is kept as written. The list a,b of an unknown parameter is not split either.
        QTest::newRow("group, quoted and unknown parameters")
            << TextKarty("item1.ADR;TYPE=HOME;LABEL=\"Hlavná 1\\nBratislava\";PREF=1;x-Moje=a,b:"
                         ";;Hlavná 1;Bratislava;;;")
            << "item1" << QStringList{"LABEL=Hlavná 1\\nBratislava", "X-MOJE=a,b"}
            << QStringList{"home"} << false
            << QStringList{"", "", "Hlavná 1", "Bratislava", "", "", ""};
        QTest::newRow("2.1 encoding and character set")
            << TextKarty("TEL;WORK;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:02=20333", "2.1") << ""
            << QStringList{"ENCODING=QUOTED-PRINTABLE", "CHARSET=UTF-8"} << QStringList{"work"}
            << false << QStringList{"02 333"};
        QTest::newRow("bare 2.1 encoding") << TextKarty("NOTE;QUOTED-PRINTABLE:a=3Db", "2.1") << ""
                                           << QStringList{"ENCODING=QUOTED-PRINTABLE"}
                                           << QStringList{} << false << QStringList{"a=b"};
        QTest::newRow("a parameter list folded after a tab")
            << TextKarty("TEL;TYPE=VOICE,M\r\n\tSG,WORK;X-A=\"b:c\":1") << ""
            << QStringList{"X-A=b:c"} << QStringList{"voice", "msg", "work"} << false
            << QStringList{"1"};
        // In 2.1 a base64 value may go on over lines without an indent, so the reader has to take
        // the next lines as part of the value. They are joined into one text and not decoded;
        // blanks inside, as in the row after, are dropped.
        QTest::newRow("2.1 base64, lines without indent")
            << TextKarty("PHOTO;ENCODING=BASE64;TYPE=JPEG:/9j/4AAQ\r\nSkZJRg==\r\n", "2.1") << ""
            << QStringList{"ENCODING=BASE64"} << QStringList{"jpeg"} << true
            << QStringList{"/9j/4AAQSkZJRg=="};
        QTest::newRow("2.1 base64, indented lines")
            << TextKarty("PHOTO;BASE64;JPEG:\r\n  /9j/4AAQ\r\n  SkZJ Rg==\r\n", "2.1") << ""
            << QStringList{"ENCODING=BASE64"} << QStringList{"jpeg"} << true
            << QStringList{"/9j/4AAQSkZJRg=="};
        QTest::newRow("3.0 ENCODING=b, folded")
            << TextKarty("KEY;ENCODING=b;TYPE=PGP:mQIN\r\n BF==") << "" << QStringList{"ENCODING=b"}
            << QStringList{"pgp"} << true << QStringList{"mQINBF=="};
        // A data: URI counts as binary by its content, without an ENCODING parameter, and keeps
        // its prefix.
        QTest::newRow("4.0 data: URI, folded")
            << TextKarty("PHOTO;MEDIATYPE=image/png:data:image/png;base64,iVBO\r\n Rw0K", "4.0")
            << "" << QStringList{"MEDIATYPE=image/png"} << QStringList{} << true
            << QStringList{"data:image/png;base64,iVBORw0K"};
        QTest::newRow("a broken base64 value with bytes beyond ASCII, read as text")
            << TextKarty("N;ENCODING=b:Kov\xE1\xE8") << "" << QStringList{"ENCODING=b"}
            << QStringList{} << true << QStringList{"Kováč"};
        QTest::newRow("a type with a byte beyond ASCII, read as text")
            << TextKarty("TEL;TYPE=C\xB2LL:1") << "" << QStringList{} << QStringList{"c˛ll"}
            << false << QStringList{"1"};
        QTest::newRow("a type with control characters, read without them")
            << Bajty("BEGIN:VCARD\r\nVERSION:3.0\r\nTEL;TYPE=CE\x01LL\x00:1\r\nEND:VCARD\r\n") << ""
            << QStringList{} << QStringList{"cell"} << false << QStringList{"1"};
        QTest::newRow("a photo's web address is no picture")
            << TextKarty("PHOTO;VALUE=uri:https://example.sk/a.jpg") << ""
            << QStringList{"VALUE=uri"} << QStringList{} << false
            << QStringList{"https://example.sk/a.jpg"};
    }
    void vlastnostiKarty() {
        QFETCH(QByteArray, subor);
        QFETCH(QString, skupina);
        QFETCH(QStringList, parametre);
        QFETCH(QStringList, typy);
        QFETCH(bool, binarna);
        QFETCH(QStringList, hodnoty);
        const ObsahSuboru obsah = CitajVcard(subor.toStdString());
        QVERIFY(obsah.upozornenia.empty());
        QCOMPARE(obsah.karty.size(), std::size_t{1});
        QCOMPARE(obsah.karty[0].vlastnosti.size(), std::size_t{1});
        const Vlastnost& v = obsah.karty[0].vlastnosti[0];
        const auto texty = [](const auto& zoznam) {
            QStringList texty;
            for (const auto& t : zoznam)
                texty << QString::fromStdString(t);
            return texty;
        };
        QStringList citaneParametre;
        for (const auto& [nazov, hodnota] : v.parametre)
            citaneParametre << QString::fromStdString(nazov + "=" + hodnota);
        QCOMPARE(QString::fromStdString(v.skupina), skupina);
        QCOMPARE(citaneParametre, parametre);
        QCOMPARE(texty(v.typy), typy);
        QCOMPARE(v.binarna, binarna);
        QCOMPARE(texty(v.hodnoty), hodnoty);
    }

    // A value in another character set than the rest of a CSV costs no more than itself, and
    // is told with its line and column; a file in windows-1250 throughout stays so.
    void znakoveSadyCsv_data() {
        QTest::addColumn<QByteArray>("subor");
        QTest::addColumn<QStringList>("mena");
        QTest::addColumn<QStringList>("upozornenia");
        const QByteArray hlavicka = "First Name,Last Name,Nickname,Labels\r\n";
        QTest::newRow("a stray byte in a column not imported")
            << hlavicka + "Ján,Kováč,,x\xE1y\r\nMária,Nováková,Majka,\r\n"
            << QStringList{"Ján/Kováč/", "Mária/Nováková/Majka"}
            << QStringList{"2: stĺpec 4 („Labels“): hodnota nie je v UTF-8 ako zvyšok súboru, "
                           "prečítala sa v kódovaní windows-1250: „xáy“"};
        // The value ends in C3 A1, a valid á in UTF-8, but the stray E1 before it spoils the
        // whole. A value is decoded as one piece, so C3 and A1 are read in windows-1250 too and
        // become Ă and ˇ; the notice shows the result for the person to check.
        QTest::newRow("a stray byte in a name")
            << hlavicka + "Ján,Kováč,,\r\nMária,Nov\xE1kov\xC3\xA1,Majka,\r\n"
            << QStringList{"Ján/Kováč/", "Mária/NovákovĂˇ/Majka"}
            << QStringList{"3: stĺpec 2 („Last Name“): hodnota nie je v UTF-8 ako zvyšok súboru, "
                           "prečítala sa v kódovaní windows-1250: „NovákovĂˇ“"};
        QTest::newRow("a stray byte after a byte order mark")
            << "\xEF\xBB\xBF" + hlavicka + "Ján,Kováč,\x9Aibal,\r\n"
            << QStringList{"Ján/Kováč/šibal"}
            << QStringList{"2: stĺpec 3 („Nickname“): hodnota nie je v UTF-8 ako zvyšok súboru, "
                           "prečítala sa v kódovaní windows-1250: „šibal“"};
        // E9 9A 9D happens to be a valid UTF-8 character, and in windows-1250 the same bytes are
        // éšť. Other values of the file cannot be UTF-8, so the file counts as windows-1250 and
        // this one value is reported.
        QTest::newRow("windows-1250 throughout, a word of it UTF-8 by chance")
            << QByteArray("First Name;Last Name;Nickname\r\nJ\xE1n;Kov\xE1\xE8;M\xE9\x9A\x9D"
                          "an\r\n"
                          "\x8Atefan;Kr\xE1\xBE;\r\n")
            << QStringList{"Ján/Kováč/Méšťan", "Štefan/Kráľ/"}
            << QStringList{"2: stĺpec 3 („Nickname“): hodnota by mohla byť v UTF-8, prečítala sa "
                           "však v kódovaní windows-1250 ako zvyšok súboru: „Méšťan“"};
        QTest::newRow("UTF-8 throughout") << hlavicka + "Ján,Kováč,Ďuri,\r\n"
                                          << QStringList{"Ján/Kováč/Ďuri"} << QStringList{};
    }
    void znakoveSadyCsv() {
        QFETCH(QByteArray, subor);
        QFETCH(QStringList, mena);
        QFETCH(QStringList, upozornenia);
        const PlanImportu plan = PlanTextu(subor.toStdString());
        QVERIFY(plan.necitatelne.empty());
        QCOMPARE(Mena(plan), mena);
        QCOMPARE(Upozornenia(plan), upozornenia);
    }

    // A quote that opens a value and closes nowhere a value can end, or whose lines each
    // read as a row of the header's columns, is a character: it takes no row with it. A
    // quoted value over several lines stays one, and is told with the lines it joins.
    void uvodzovkyCsv_data() {
        QTest::addColumn<QByteArray>("subor");
        QTest::addColumn<int>("tretie"); // the field shown after the name
        QTest::addColumn<QStringList>("mena");
        QTest::addColumn<QStringList>("upozornenia");
        // The number of columns matters below: a quoted value whose lines each split into three
        // values reads as rows, and its quote is then a character.
        const QByteArray hlavicka = "First Name,Last Name,Mobile Phone\r\n";
        const QString zatulana =
            "2: stĺpec 1 („First Name“): úvodzovka na začiatku hodnoty nie je uzavretá, prečítala "
            "sa ako znak: „\"Jano“";
        // The next quote stands before Veľký, after a comma and before a letter, where a value
        // opens and cannot end. Taking it for the closing one would swallow the row of Eva.
        QTest::newRow("a stray quote, a quoted value further on")
            << hlavicka + "\"Jano,Novák,0905 1\r\nEva,Malá,0905 2\r\nIvan,\"Veľký\",0905 3\r\n"
            << 10 << QStringList{"\"Jano/Novák/0905 1", "Eva/Malá/0905 2", "Ivan/Veľký/0905 3"}
            << QStringList{zatulana};
        // Here the second quote stands at the end of a row, where a value could close. The lines
        // up to it have three values each, so they are taken as rows and both quotes stay in the
        // values. Only the quote that opens a value is told.
        QTest::newRow("two stray quotes at the ends of rows' values")
            << hlavicka + "\"Jano,Novák,0905 1\r\nEva,Malá,0905 2\"\r\nIvan,Veľký,0905 3\r\n"
            << 10 << QStringList{"\"Jano/Novák/0905 1", "Eva/Malá/0905 2\"", "Ivan/Veľký/0905 3"}
            << QStringList{zatulana};
        QTest::newRow("a quote that closes nowhere")
            << hlavicka + "\"Jano,Novák,0905 1\r\nEva,Malá,0905 2\r\n"
            << 10 << QStringList{"\"Jano/Novák/0905 1", "Eva/Malá/0905 2"} << QStringList{zatulana};
        QTest::newRow("a stray quote without a line end after it")
            << hlavicka + "Eva,Malá,0905 2\r\nIvan,\"Veľký,0905 3" << 10
            << QStringList{"Eva/Malá/0905 2", "Ivan/\"Veľký/0905 3"}
            << QStringList{"3: stĺpec 2 („Last Name“): úvodzovka na začiatku hodnoty nie je "
                           "uzavretá, prečítala sa ako znak: „\"Veľký“"};
        QTest::newRow("a note over three lines, every value quoted")
            << QByteArray("\"First Name\",\"Last Name\",\"Notes\"\r\n\"Ján\",\"Novák\",\"prvý "
                          "riadok\r\ndruhý, tretí\r\nštvrtý\"\r\n\"Eva\",\"Malá\",\"\"\r\n")
            << 10 << QStringList{"Ján/Novák/", "Eva/Malá/"}
            << QStringList{"2: stĺpec 3 („Notes“): hodnota v úvodzovkách spája riadky 2–4: „prvý "
                           "riadok druhý, tretí štvrtý“"};
        // Split at the commas, the first line gives three values and the second three, fewer than
        // the four columns, so the lines are no rows and the quotes hold.
        QTest::newRow("an address over two lines with commas, before other values")
            << QByteArray("First Name,Home Street,Home City,Mobile Phone\r\nJán,\"Hlavná 1, byt "
                          "2\r\nvchod B\",Nitra,0905 1\r\nEva,,Senec,0905 2\r\n")
            << 4 << QStringList{"Ján//Hlavná 1, byt 2 vchod B", "Eva//"}
            << QStringList{"2: stĺpec 2 („Home Street“): hodnota v úvodzovkách spája riadky 2–3: "
                           "„Hlavná 1, byt 2 vchod B“"};
    }
    void uvodzovkyCsv() {
        QFETCH(QByteArray, subor);
        QFETCH(int, tretie);
        QFETCH(QStringList, mena);
        QFETCH(QStringList, upozornenia);
        const PlanImportu plan = PlanTextu(subor.toStdString());
        QVERIFY(plan.necitatelne.empty());
        QCOMPARE(Mena(plan, tretie), mena);
        QCOMPARE(Upozornenia(plan), upozornenia);
    }

    // A file with a notice in every row lists the first hundred and how many more follow.
    void mnohoUpozorneni() {
        std::string text = "First Name,Last Name\r\n";
        for (int i = 1; i <= 150; ++i)
            text += "\"Jano " + std::to_string(i) + ",Novák\r\n";
        const PlanImportu plan = PlanTextu(text);
        QCOMPARE(plan.polozky.size(), std::size_t{150});
        QCOMPARE(plan.upozornenia.size(), std::size_t{101});
        QCOMPARE(plan.upozornenia[99].riadok, 101);
        QCOMPARE(Upozornenia(plan).back(),
                 "102: ďalšie upozornenia od tohto riadka sa už neuvádzajú (počet: 50)");
    }

    // The values over several lines of real exports are told, and nothing else.
    void viacriadkoveExporty() {
        const std::vector cesty{Fixture("google.csv"), Fixture("thunderbird.csv"),
                                Fixture("outlook_en.csv")};
        const PlanImportu plan = ZostavPlan(std::span<const fs::path>(cesty), {});
        // Built here rather than by Upozornenia, because with three files the name belongs to the
        // check. Nothing is expected from the third file.
        QStringList upozornenia;
        for (const auto& u : plan.upozornenia)
            upozornenia << QString::fromStdString(u.subor) + ", " + QString::number(u.riadok) +
                               ": " + QString::fromStdString(u.text);
        QCOMPARE(upozornenia,
                 (QStringList{"google.csv, 2: stĺpec 27 („Address 1 - Formatted“): hodnota v "
                              "úvodzovkách spája riadky 2–3: „Lipová 4 Senec“",
                              "thunderbird.csv, 2: stĺpec 13 („Home Address“): hodnota v "
                              "úvodzovkách spája riadky 2–3: „Dlhá 10 vchod A“",
                              "thunderbird.csv, 3: stĺpec 37 („Notes“): hodnota v úvodzovkách "
                              "spája riadky 3–4: „Prvý riadok druhý riadok“"}));
    }

    // Control characters are left out of what an import keeps, the tab stays; the contacts
    // they were in are counted among the data not kept.
    void riadiaceZnakyImportu_data() {
        // Escape sequences are not understood as such: of ESC and [31m only ESC is a control
        // character, so "[31m" stays in the name. A nickname of control characters alone ends up
        // empty, and the tab in the title survives.
        QTest::addColumn<QByteArray>("subor");
        QTest::addColumn<QStringList>("polia");
        const QStringList polia{"J[31mán", "Novák",    "",       "a\tb", "Hlavná 1", "",
                                "",        "0905 111", "a@b.sk", "",     ""};
        // The text passes through Bajty because of the NUL in the number. C2 85 in the street is a
        // C1 control in UTF-8 and goes away like the others.
        QTest::newRow("vCard 3.0")
            << TextKarty(Bajty("N:Nov\x07ák;J\x1B[31mán;;;\r\nNICKNAME:\x07\x7F\r\n"
                               "TITLE:a\tb\x7F\r\nADR:;;Hlavn\x1A\xC2\x85á 1;;;;\r\n"
                               "TEL:0905\x00 111\r\nEMAIL:a\x0B@b\x0C.sk"))
            << polia;
        QTest::newRow("vCard 2.1 in quoted-printable")
            << TextKarty("N;ENCODING=QUOTED-PRINTABLE:Nov=07=C3=A1k;J=1B[31m=C3=A1n\r\n"
                         "TITLE:a\tb\r\nADR;ENCODING=QUOTED-PRINTABLE:;;Hlavn=1A=C3=A1 1\r\n"
                         "TEL;ENCODING=QUOTED-PRINTABLE:0905=00 111\r\nEMAIL:a\x0B@b\x0C.sk",
                         "2.1")
            << polia;
        QTest::newRow("CSV")
            << Bajty("First Name,Last Name,Job Title,Home Street,Mobile Phone,E-mail "
                     "Address,Notes\r\nJ\x1B[31mán,Nov\x07ák,a\tb,Hlavn\x1Aá 1,0905\x00 "
                     "111,a\x0B@b\x0C.sk,dlhá poznámka bez riadiacich znakov\r\n")
            << QStringList{"J[31mán", "Novák", "",       "a\tb", "Hlavná 1", "",
                           "",        "",      "a@b.sk", "",     "0905 111"};
    }
    void riadiaceZnakyImportu() {
        QFETCH(QByteArray, subor);
        QFETCH(QStringList, polia);
        const PlanImportu plan = PlanTextu(subor.toStdString());
        QVERIFY(plan.odmietnute.empty());
        QVERIFY(plan.necitatelne.empty());
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        QCOMPARE(Polia(plan.polozky[0].kontakt), polia);
        QCOMPARE(Pocet(plan, "riadiace znaky"), 1);
    }

    // Rows of separators only, as a spreadsheet leaves them, are no cards.
    void prazdneRiadky() {
        const PlanImportu plan = PlanTextu(
            "First Name;Last Name;Mobile Phone\r\nEva;Nov\xE1;0905\r\n;;\r\n ; ;\r\n\r\n");
        // The rows of separators give nothing at all, not even a card counted as empty: prazdnych
        // is for cards that were read and filled no field, like the one with only a note in the
        // test plan.
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        QCOMPARE(plan.polozky[0].kontakt.priezvisko, std::string("Nová"));
        QCOMPARE(plan.prazdnych, 0);
    }

    // A file larger than any store file is read whole: every card of it comes in.
    void velkySubor() {
        QTemporaryDir dir;
        const fs::path subor = fs::path(dir.path().toStdString()) / "velky.vcf";
        const int pocet = 8000;
        std::string text;
        for (int i = 1; i <= pocet; ++i)
            text += KartaVcard({"Meno", "Priezvisko" + std::to_string(i), "", "",
                                "Štúrova " + std::to_string(i), "Košice", "040 01",
                                "055 " + std::to_string(i), "", "", ""},
                               i, VerziaVcard::V30);
        // Guards the test itself: the text must be over the limit for files of the store, or
        // reading it whole would prove nothing. The stream in the next line is a temporary and
        // closes at once, so the file is complete before the import opens it.
        QVERIFY(text.size() > NajvacsiSubor);
        std::ofstream(subor, std::ios::binary) << text;
        const std::vector cesty{subor};
        const PlanImportu plan = ZostavPlan(std::span<const fs::path>(cesty), {});
        QVERIFY(plan.chybneSubory.empty());
        QCOMPARE(plan.polozky.size(), std::size_t(pocet));
        QCOMPARE(plan.polozky.back().kontakt.priezvisko, "Priezvisko" + std::to_string(pocet));
    }

    // A file over the import's limit is refused by its size: not a byte of it is read, not
    // even of a sparse file of 100 GB.
    void prilisVelkySubor() {
        QTemporaryDir dir;
        const fs::path subor = fs::path(dir.path().toStdString()) / "obrovsky.vcf";
        std::ofstream(subor, std::ios::binary) << "BEGIN:VCARD\r\n";
        // The file is stretched to 100 GiB without writing the rest, so it takes almost no space
        // on a file system that supports holes. It starts as a card does, so its first line gives
        // no other reason to refuse it.
        fs::resize_file(subor, std::uintmax_t{100} << 30);
        // On Linux, rchar in /proc/self/io counts the bytes the process has read through system
        // calls. The difference around the import must stay under 1 MiB, which leaves room for
        // reading the counter itself.
        const auto precitane = [] {
            std::ifstream io("/proc/self/io");
            std::string nazov;
            std::uint64_t hodnota = 0;
            while (io >> nazov >> hodnota)
                if (nazov == "rchar:")
                    return hodnota;
            return std::uint64_t{0};
        };
        const std::vector cesty{subor};
        const std::uint64_t pred = precitane();
        const PlanImportu plan = ZostavPlan(std::span<const fs::path>(cesty), {});
        QVERIFY(precitane() - pred < std::uint64_t{1} << 20);
        QVERIFY(plan.polozky.empty());
        QCOMPARE(plan.chybneSubory.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(plan.chybneSubory[0].dovod),
                 "Súbor je väčší ako 256 MB, preto sa nenačítal.");
    }

    // Headers as the programs write them, in each language: where each column goes.
    void odhadHlavicky_data() {
        // Each letter of ciele stands for the column at the same position. Several columns may aim
        // at one field, such as two streets or two telephones; which of them fills it is settled
        // for each contact when the file is read, as priradenieCsv shows.
        QTest::addColumn<QString>("hlavicka");
        QTest::addColumn<QString>("ciele");
        QTest::newRow("Outlook, German")
            << "Anrede,Vorname,Weitere Vornamen,Nachname,Suffix,Firma,Abteilung,Position,Straße "
               "geschäftlich,Ort geschäftlich,Region geschäftlich,Postleitzahl geschäftlich,"
               "Land/Region geschäftlich,Straße privat,Postleitzahl privat,Fax geschäftlich,"
               "Telefon geschäftlich,Telefon privat,Mobiltelefon,Pager,E-Mail-Adresse,E-Mail-Typ,"
               "E-Mail: Angezeigter Name,Webseite,Geburtstag,Spitzname"
            << "DMDPDDDFUSDCDUCDTTODE--WDZ";
        QTest::newRow("Outlook, Hungarian")
            << "Előtag,Utónév,Középső név,Vezetéknév,Utótag,Cég,Részleg,Beosztás,Munkahelyi cím "
               "utca,Munkahelyi cím város,Munkahelyi cím irányítószám,Lakcím utca,Lakcím város,"
               "Lakcím irányítószám,Munkahelyi telefon,Otthoni telefon,Mobiltelefon,Munkahelyi "
               "fax,E-mail cím,Weblap,Születésnap,Becenév,Megjegyzések"
            << "DMDPDDDFUSCUSCTTODEWDZD";
        QTest::newRow("Outlook, Polish")
            << "Tytuł,Imię,Drugie imię,Nazwisko,Sufiks,Firma,Dział,Stanowisko,Ulica (służbowy),"
               "Miasto (służbowy),Kod pocztowy (służbowy),Kraj/region (służbowy),Ulica (domowy),"
               "Miasto (domowy),Kod pocztowy (domowy),Telefon służbowy,Telefon domowy,Telefon "
               "komórkowy,Faks służbowy,Adres e-mail,Strona sieci Web,Urodziny,Pseudonim,Notatki"
            << "DMDPDDDFUSCDUSCTTODEWDZD";
        QTest::newRow("English")
            << "Forename,Surname,Mobile,Telephone,E-mail Address,Address Line 1,Town/City,"
               "Postcode,County,Website,Occupation"
            << "MPOTEUSCDWF";
        QTest::newRow("Slovak")
            << "Titul,Krstné meno,Priezvisko,Prezývka,Pozícia,Ulica,Mesto,PSČ,Telefón domov,"
               "Mobil,E-mail,Webová stránka"
            << "DMPZFUSCTOEW";
        QTest::newRow("Czech") << "Titul,Jméno,Příjmení,Přezdívka,Funkce,Ulice,Obec,PSČ,Telefon,"
                                  "Mobil,E-mail,Web"
                               << "DMPZFUSCTOEW";
        // A label only describes the value beside it, and the formatted address repeats its parts,
        // so these columns are expected as not imported; the middle name and the birthday have no
        // field and are kept with the card.
        QTest::newRow("Google")
            << "First Name,Middle Name,Last Name,Nickname,Organization Title,Phone 1 - Label,"
               "Phone 1 - Value,E-mail 1 - Value,Address 1 - Street,Address 1 - City,Address 1 - "
               "Postal Code,Address 1 - Formatted,Website 1 - Value,Birthday"
            << "MDPZF-TEUSC-WD";
        QTest::newRow("Thunderbird")
            << "First Name,Last Name,Display Name,Nickname,Primary Email,Secondary Email,Work "
               "Phone,Home Phone,Fax Number,Pager Number,Mobile Number,Home Address,Home City,"
               "Home ZipCode,Web Page 1,Job Title"
            << "MPDZEETTDDOUSCWF";
    }
    void odhadHlavicky() {
        QFETCH(QString, hlavicka);
        QFETCH(QString, ciele);
        QCOMPARE(Ciele(OdhadniCiele(Retazce(hlavicka.split(',')), {})), ciele);
    }

    // A header that tells nothing: the values do, when all of them agree.
    void odhadHodnot_data() {
        // Headers such as "Pole 1" say nothing, so the guess rests on the values. One value of
        // another kind is enough to fall back to D, which keeps the column with the card instead
        // of putting it in a wrong field.
        QTest::addColumn<QString>("hlavicka");
        QTest::addColumn<QStringList>("hodnoty");
        QTest::addColumn<QString>("ciel");
        QTest::newRow("e-mails") << "Pole 1" << QStringList{"jan@novak.sk", "eva.mala@firma.cz"}
                                 << "E";
        QTest::newRow("web addresses")
            << "Pole 2" << QStringList{"https://novak.sk", "www.firma.cz", "HTTP://X.SK/a"} << "W";
        QTest::newRow("postal codes")
            << "Pole 3" << QStringList{"010 01", "81102", "1052", "00-950"} << "C";
        QTest::newRow("telephones")
            << "Pole 4" << QStringList{"+421 905 123 456", "02/123 45 67", "(041) 562 11 22"}
            << "T";
        QTest::newRow("a town among them") << "Pole 5" << QStringList{"010 01", "Žilina"} << "D";
        QTest::newRow("an e-mail and a sentence")
            << "" << QStringList{"jan@novak.sk", "píšte na jan@novak.sk"} << "D";
        // Digits alone do not make a telephone: these two are not both postal codes and have too
        // few digits for a number, while the dates in the next row have enough digits but another
        // form.
        QTest::newRow("too few digits") << "Pole 6" << QStringList{"12 34", "123 456"} << "D";
        QTest::newRow("dates") << "Pole 8" << QStringList{"1970-04-01", "1.4.1970"} << "D";
        QTest::newRow("no values") << "Pole 7" << QStringList{} << "D";
        QTest::newRow("the header first") << "Telefon privat" << QStringList{"jan@novak.sk"} << "T";
    }
    void odhadHodnot() {
        QFETCH(QString, hlavicka);
        QFETCH(QStringList, hodnoty);
        QFETCH(QString, ciel);
        QCOMPARE(Ciele(OdhadniCiele({hlavicka.toStdString()}, {Retazce(hodnoty)})), ciel);
    }

    // A CSV header of no name, telephone or e-mail column the reader knows is not refused:
    // its columns come with their first values and guesses, and the file is read by the
    // person's choice: each field from one address, the home one first; the telephone from
    // the first column that has one.
    void priradenieCsv() {
        const std::vector cesty{Fixture("outlook_de.csv"), Fixture("nezname.csv")};
        const PlanImportu bez = ZostavPlan(std::span<const fs::path>(cesty), {});
        QVERIFY(bez.polozky.empty());
        QVERIFY(bez.chybneSubory.empty());
        QVERIFY(bez.upozornenia.empty());
        QCOMPARE(bez.naPriradenie.size(), std::size_t{2});
        QCOMPARE(bez.naPriradenie[0].subor, std::string("outlook_de.csv"));
        const StlpceNaPriradenie& stlpce = bez.naPriradenie[0].stlpce;
        QCOMPARE(stlpce.hlavicky.size(), std::size_t{24});
        QCOMPARE(stlpce.hlavicky[7], std::string("Straße geschäftlich"));
        // Samples leave out empty values: three first names are listed but just two business
        // streets, although the file has three contacts.
        QCOMPARE(stlpce.ukazky[1], (std::vector<std::string>{"Hans", "Anna", "Jörg"}));
        QCOMPARE(stlpce.ukazky[7], (std::vector<std::string>{"Hauptstraße 5", "Marktplatz 1"}));
        QCOMPARE(Ciele(stlpce.odhad), QString("DMDPDDFUSCDUSCDTTOE--WDD"));
        const StlpceNaPriradenie& nezname = bez.naPriradenie[1].stlpce;
        QCOMPARE(nezname.hlavicky,
                 (std::vector<std::string>{"Meno a priezvisko", "Adresa bydliska", "Poznámka"}));
        QCOMPARE(nezname.ukazky[0], std::vector<std::string>{"Jozef Starý"});

        // The checks below run twice, with the guess as it is and with the business telephone not
        // imported. The two expectations differ in the telephone alone: Hans then gets the number
        // of another column, and Jörg, who has only the business one, gets none.
        std::vector<CielStlpca> zmenene = stlpce.odhad;
        zmenene[15] = CielStlpca::Nepreniest; // "Telefon geschäftlich"
        for (const auto& [ciele, prvy, treti] :
             {std::tuple{stlpce.odhad,
                         QStringList{"Hans", "Müller", "", "Verkaufsleiter", "Gartenweg 12",
                                     "Potsdam", "14467", "+49 30 1234567",
                                     "hans.mueller@example.de", "www.mueller-soehne.de",
                                     "+49 171 2345678"},
                         QStringList{"Jörg", "Weiß", "", "Einkauf", "Marktplatz 1", "Köln", "50667",
                                     "+49 221 998877", "", "", ""}},
              std::tuple{zmenene,
                         QStringList{"Hans", "Müller", "", "Verkaufsleiter", "Gartenweg 12",
                                     "Potsdam", "14467", "+49 331 765432",
                                     "hans.mueller@example.de", "www.mueller-soehne.de",
                                     "+49 171 2345678"},
                         QStringList{"Jörg", "Weiß", "", "Einkauf", "Marktplatz 1", "Köln", "50667",
                                     "", "", "", ""}}}) {
            // The choice is found by the header, not by the file name. The answer nullopt for the
            // other header leaves that file waiting, so one import can hold files that are read
            // and files still to be asked about.
            const auto volba = [&](const std::vector<std::string>& hlavicky)
                -> std::optional<std::vector<CielStlpca>> {
                if (hlavicky == stlpce.hlavicky)
                    return ciele;
                return std::nullopt;
            };
            const PlanImportu plan =
                ZostavPlan(std::span<const fs::path>(cesty), {}, NajvacsiSuborImportu, volba);
            QCOMPARE(plan.naPriradenie.size(), std::size_t{1});
            QCOMPARE(plan.naPriradenie[0].subor, std::string("nezname.csv"));
            QCOMPARE(plan.polozky.size(), std::size_t{3});
            QCOMPARE(Polia(plan.polozky[0].kontakt), prvy);
            QCOMPARE(Polia(plan.polozky[1].kontakt),
                     (QStringList{"Anna", "Schmidt", "", "", "Lindenallee 3", "Hamburg", "20095",
                                  "+49 40 555123", "anna.schmidt@example.de", "", ""}));
            // The third contact gets the business street, Marktplatz 1, in both runs, having no
            // home address to put before it; Hans and Anna get their home ones.
            QCOMPARE(Polia(plan.polozky[2].kontakt), treti);
        }
    }

    // A column kept with the card stays the property it is: a fax a telephone of its kind,
    // a company the organisation, anything else a value labelled with its header.
    void dalsieUdajeCsv() {
        const std::string text = "Vorname;Fax geschäftlich;Firma;Hobby\r\n"
                                 "Hans;+49 30 1234568;Müller GmbH;Segeln\r\n";
        // Keeps each column with the card, even the first name, so no field is filled and each
        // column shows as the property it turns into.
        const auto volba = [](const std::vector<std::string>& hlavicky) {
            return std::optional(std::vector<CielStlpca>(hlavicky.size(), CielStlpca::DalsieUdaje));
        };
        const ObsahSuboru obsah = CitajCsv(text, {}, volba);
        QCOMPARE(obsah.karty.size(), std::size_t{1});
        QStringList vlastnosti;
        for (const Vlastnost& v : obsah.karty[0].vlastnosti) {
            QStringList hodnoty;
            for (const std::string& h : v.hodnoty)
                hodnoty << QString::fromStdString(h);
            vlastnosti << QString::fromStdString(v.skupina.empty() ? "" : v.skupina + ".") +
                              QString::fromStdString(v.nazov) + "(" +
                              QString::fromStdString(v.typy.empty() ? "" : v.typy[0]) +
                              "): " + hodnoty.join(';');
        }
        // The known columns lose their header and become real properties; the others keep it as a
        // label in the group of their column, 1 and 4. ORG ends in a semicolon because its second
        // part, the department, is there but empty.
        QCOMPARE(vlastnosti,
                 (QStringList{"stlpec1.X-CSV(): Hans", "stlpec1.X-ABLABEL(): Vorname",
                              "TEL(fax): +49 30 1234568", "ORG(): Müller GmbH;",
                              "stlpec4.X-CSV(): Segeln", "stlpec4.X-ABLABEL(): Hobby"}));
    }

    // A choice that does not fit the header, by its number of columns, is not used; a
    // header the reader knows is read as always, and no choice is asked for.
    void priradenieNepouzite() {
        // The choice has one target too many for the header. spytane shows that the question was
        // asked and the answer then dropped, which leaves the file waiting as if no choice had
        // been made.
        bool spytane = false;
        const auto volba = [&](const std::vector<std::string>& hlavicky)
            -> std::optional<std::vector<CielStlpca>> {
            spytane = true;
            return std::vector<CielStlpca>(hlavicky.size() + 1, CielStlpca::Meno);
        };
        const std::vector nezname{Fixture("nezname.csv")};
        const PlanImportu plan =
            ZostavPlan(std::span<const fs::path>(nezname), {}, NajvacsiSuborImportu, volba);
        QVERIFY(spytane);
        QVERIFY(plan.polozky.empty());
        QCOMPARE(plan.naPriradenie.size(), std::size_t{1});
        // Set back before the second run, where a header the reader knows must not lead to the
        // question at all.
        spytane = false;
        const std::vector zname{Fixture("thunderbird.csv")};
        QCOMPARE(ZostavPlan(std::span<const fs::path>(zname), {}, NajvacsiSuborImportu, volba)
                     .polozky.size(),
                 std::size_t{1});
        QVERIFY(!spytane);
    }

    // What is no table of contacts is refused as before, naming its columns: a header of no
    // names, a text of one column, a header without a row under it.
    void nieTabulka_data() {
        // Three texts that are no table: nothing but empty headers, a single column, and headers
        // with no filled row below. They differ from an unknown header with rows, which waits for
        // the person's choice and does not land among the errors.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("stlpce");
        QTest::newRow("no names") << QByteArray(";;\r\n;;\r\n") << "žiadne";
        QTest::newRow("one column")
            << QByteArray("Zavolať Petrovi.\nA potom Eve.\n") << "„Zavolať Petrovi.“";
        QTest::newRow("a header alone")
            << QByteArray("Vorname;Nachname\r\n;\r\n") << "„Vorname“, „Nachname“";
    }
    void nieTabulka() {
        QFETCH(QByteArray, text);
        QFETCH(QString, stlpce);
        const PlanImportu plan = PlanTextu(text.toStdString());
        QVERIFY(plan.naPriradenie.empty());
        QCOMPARE(plan.chybneSubory.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(plan.chybneSubory[0].dovod),
                 "Súbor CSV nemá stĺpce s menami, telefónmi ani e-mailmi, ktoré by Tobrel "
                 "poznal. Stĺpce v súbore: " +
                     stlpce + ".");
    }

    // Already in the store, repeated, not storable, empty: each is told, none is written.
    void plan() {
        const std::vector<Kontakt> existujuce{
            K({"Ján", "Novák", "", "", "", "", "", "", "jan@x.sk"}),
            K({"Mária", "Kováčová", "", "", "", "", "", "0905 111 222"}),
        };
        const std::string text =
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:NOVÁK;JÁN;;;\r\nEMAIL:Jan@X.sk\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kovacova;Maria;;;\r\nTEL;TYPE=CELL:0905111222\r\nEND:"
            "VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Novák;Ján;;;\r\nEMAIL:iny@x.sk\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Novák;Ján;;;\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Kim;Min;;;\r\nTITLE:김 😀 김\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:Len pozn.\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Novák;Ján;;;\r\nEMAIL:iny@x.sk\r\nEND:VCARD\r\n";
        // Seven cards: the first two are in the store, the third is new, the fourth repeats the
        // first by its name alone, the fifth is new with a title outside the code page, the sixth
        // has only a note and counts as empty, the seventh repeats the third. Four items are left,
        // two of them new.
        const PlanImportu plan = PlanTextu(text, existujuce);
        QCOMPARE(plan.PocetNovych(), 2);
        QCOMPARE(plan.PocetDuplicitnych(), 2);
        QCOMPARE(plan.prazdnych, 1);
        // The name alone repeats the first card, the last the third.
        QCOMPARE(plan.opakovane.size(), std::size_t{2});
        // Lines are those of BEGIN:VCARD. Cards of one property after N have five lines and those
        // with a single property four, so the cards start at 1, 6, 11, 16, 20, 25 and 29. polozka
        // is the index of the contact the card was joined to.
        QCOMPARE(plan.opakovane[0].riadok, 16);
        QCOMPARE(plan.opakovane[0].polozka, std::size_t{0});
        QCOMPARE(plan.opakovane[1].riadok, 29);
        QCOMPARE(plan.opakovane[1].polozka, std::size_t{2});
        QVERIFY(plan.odmietnute.empty());
        QCOMPARE(plan.priblizne.size(), std::size_t{1});
        QCOMPARE(plan.priblizne[0].riadok, 20);
        // With false the contacts already in the store are left out, with true they are added as
        // well. Repeats are in neither list, as they are part of their first contact.
        const auto nove = plan.NaZapis(false);
        QCOMPARE(nove.size(), std::size_t{2});
        QCOMPARE(nove[0].email, std::string("iny@x.sk"));
        QStringList vsetky;
        for (const Kontakt& k : plan.NaZapis(true))
            vsetky << QString::fromStdString(k.priezvisko + "/" + k.email + k.mobil + k.funkcia);
        QCOMPARE(vsetky, (QStringList{"NOVÁK/Jan@X.sk", "Kovacova/0905111222", "Novák/iny@x.sk",
                                      "Kim/gim gim"}));
        // Each contact's kept card goes with it, in the same order.
        const auto karty = plan.KartyNaZapis(true);
        QCOMPARE(karty.size(), std::size_t{4});
        QCOMPARE(PresnyKontakt(plan.NaZapis(true)[3], karty[3]).funkcia, std::string("김 😀 김"));
        QCOMPARE(plan.KartyNaZapis(false).size(), std::size_t{2});
        // The number is in the store, only in the other field.
        QVERIFY(!plan.polozky[1].sInymiUdajmi);
    }

    // A contact the store would refuse for its size is refused by the plan, listed, and
    // a repeat that would make one too large leaves it as it was.
    void velkyKontakt() {
        // The first street is as large as a whole store file may be, so its record cannot fit with
        // anything else in it. Each polovica is just over half: one fits, two together do not.
        const std::string ulica(NajvacsiSubor, 'u');
        const std::string polovica(NajvacsiSubor / 2 + 1, 'p');
        const std::string text =
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Veľký;Ján;;;\r\nADR:;;" + ulica +
            ";Košice;;;\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Malá;Eva;;;\r\nEMAIL:eva@x.sk\r\nTITLE:" +
            polovica +
            "\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Malá;Eva;;;\r\nEMAIL:eva@x.sk\r\nADR:;;" +
            polovica + ";;;;\r\nEND:VCARD\r\n";
        const PlanImportu plan = PlanTextu(text);
        QCOMPARE(plan.odmietnute.size(), std::size_t{1});
        QCOMPARE(plan.odmietnute[0].nazov, std::string("Ján Veľký"));
        QCOMPARE(plan.odmietnute[0].dovod, std::string(SpravaVelkyKontakt));
        QCOMPARE(plan.odmietnute[0].riadok, 1);
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        // The title of Eva came with the first card, so the street of the repeat would make her
        // record too large. The street is left out and counted, and the card is still listed as a
        // repeat.
        QCOMPARE(plan.polozky[0].kontakt.ulica, std::string());
        QCOMPARE(plan.opakovane.size(), std::size_t{1});
        QCOMPARE(Pocet(plan, "údaje opakovaných kariet, s ktorými by sa kontakt nedal uložiť"), 1);
        for (const Kontakt& k : plan.NaZapis(true))
            QVERIFY(KontaktSaZmesti(k));
    }

    // Already in the address book: every field of the card in one stored contact, none
    // that differs; or the same name with the same e-mail or number.
    void duplicity_data() {
        QTest::addColumn<QStringList>("ulozeny");
        QTest::addColumn<QByteArray>("karta");
        QTest::addColumn<bool>("duplicitny");
        QTest::addColumn<bool>("sInymiUdajmi");
        // This contact has neither number nor e-mail, so only a comparison of the filled fields
        // can find it. A list shorter than eleven leaves the rest empty.
        const QStringList riaditel{"Ján", "Novák", "", "Riaditeľ", "", "Žilina"};
        QTest::newRow("no number and no e-mail, imported again")
            << riaditel << QByteArray("N:Novák;Ján;;;\r\nTITLE:Riaditeľ\r\nADR:;;;Žilina;;;")
            << true << false;
        QTest::newRow("equal after folding")
            << riaditel << QByteArray("N:NOVAK;JAN;;;\r\nTITLE:riaditel\r\nADR:;;;ZILINA;;;")
            << true << false;
        QTest::newRow("every field in a fuller contact")
            << QStringList{"Ján",    "Novák",  "Janko", "Riaditeľ", "Hlavná 1",
                           "Žilina", "010 01", "",      "",         "http://jan.sk"}
            << QByteArray("N:Novák;Ján;;;\r\nADR:;;Hlavná 1;Žilina;;;") << true << false;
        // A card without a name can be found too, as long as one stored contact holds each of its
        // fields.
        QTest::newRow("no name, every field in a stored contact")
            << QStringList{"Ján", "Novák", "", "", "", "Žilina", "", "", "", "http://jan.sk"}
            << QByteArray("URL:http://jan.sk\r\nADR:;;;Žilina;;;") << true << false;
        QTest::newRow("what the add dialog starts with")
            << QStringList{"Ján", "Novák", "", "", "", "Žilina", "", "", "@", "http://"}
            << QByteArray("N:Novák;Ján;;;\r\nADR:;;;Žilina;;;") << true << false;
        QTest::newRow("the number in the other field")
            << QStringList{"Eva", "Malá", "", "", "", "", "", "0905 111 222"}
            << QByteArray("N:Malá;Eva;;;\r\nTEL;TYPE=CELL:0905111222") << true << false;
        QTest::newRow("a field that differs")
            << riaditel << QByteArray("N:Novák;Ján;;;\r\nTITLE:Riaditeľ\r\nADR:;;;Košice;;;")
            << false << false;
        // The street is new to the store, and there is no e-mail or number to tie the card to the
        // contact, so it is no duplicate. With the name and an e-mail in common, as in the next
        // row, it is one, marked as bringing other data.
        QTest::newRow("more than the stored contact")
            << riaditel
            << QByteArray("N:Novák;Ján;;;\r\nTITLE:Riaditeľ\r\nADR:;;Hlavná 1;Žilina;;;") << false
            << false;
        QTest::newRow("the same name and e-mail, another number")
            << QStringList{"Ján", "Novák", "", "", "", "", "", "", "jan@x.sk"}
            << QByteArray("N:NOVÁK;JÁN;;;\r\nEMAIL:Jan@X.sk\r\nTEL:02 123") << true << true;
        const QStringList eva{"Eva", "Malá", "", "", "", "", "", "0905 111 222"};
        // Numbers are compared by what they dial, not by how they are written: +421 905, 00421905
        // and 0905 are one number. The prefix +420 belongs to another country and makes another
        // number, although the rest is equal.
        QTest::newRow("the number in the international form")
            << eva << QByteArray("N:Malá;Eva;;;\r\nTEL:+421 905 111 222") << true << false;
        QTest::newRow("the number with 00")
            << eva << QByteArray("N:Malá;Eva;;;\r\nTEL:00421905111222") << true << false;
        QTest::newRow("another country's number is another number")
            << eva << QByteArray("N:Malá;Eva;;;\r\nTEL:+420 905 111 222") << false << false;
        // Ł, Đ and ß do not come apart into a letter and a mark in Unicode, so folding has to know
        // them singly; ß equals two letters S.
        QTest::newRow("stroked letters and ß typed plain")
            << QStringList{"Łukasz", "Weiß", "", "", "", "Đakovo"}
            << QByteArray("N:WEISS;Lukasz;;;\r\nADR:;;;Dakovo;;;") << true << false;
        const QStringList jan{"Ján", "Novák", "", "", "", "", "", "02 123 456", "jan@x.sk"};
        // A shared number or e-mail is not enough: in this row and the next the name differs, and
        // the result is two people.
        QTest::newRow("a family's shared landline")
            << jan << QByteArray("N:Nováková;Eva;;;\r\nTEL;TYPE=HOME:02 123 456") << false << false;
        QTest::newRow("the same first name and e-mail, another surname")
            << jan << QByteArray("N:Kráľ;Ján;;;\r\nEMAIL:jan@x.sk") << false << false;
    }
    void duplicity() {
        QFETCH(QStringList, ulozeny);
        QFETCH(QByteArray, karta);
        QFETCH(bool, duplicitny);
        QFETCH(bool, sInymiUdajmi);
        // The first stored contact shares only the town with some of the cards. It would bring a
        // false match if the fields were looked for across several contacts or if one shared field
        // sufficed.
        const std::vector<Kontakt> existujuce{K({"Iný", "Človek", "", "", "", "Žilina"}),
                                              K(ulozeny)};
        const PlanImportu plan = PlanTextu(TextKarty(karta).toStdString(), existujuce);
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        QCOMPARE(plan.polozky[0].duplicitny, duplicitny);
        QCOMPARE(plan.polozky[0].sInymiUdajmi, sInymiUdajmi);
        QCOMPARE(plan.PocetNovych(), duplicitny ? 0 : 1);
    }

    // A card that repeats an earlier one of the same import fills that contact's empty
    // fields; what finds its field taken is kept with the card, once.
    void opakovanie_data() {
        QTest::addColumn<QByteArray>("prva");
        QTest::addColumn<QByteArray>("druha");
        QTest::addColumn<QStringList>("polia");
        QTest::addColumn<QStringList>("zachovane"); // what the fields had no place for
        // In each row but the last both cards carry this name and e-mail, which tie them together;
        // the last row has the name alone in its second card.
        const QByteArray ivan = "N:Vary;Ivan;;;\r\nEMAIL:ivan@vary.sk\r\n";
        // Ends in CR LF so that it can stand before other lines. As the last property it loses
        // them with chopped(2), because TextKarty adds its own line end.
        const QByteArray horna = "ADR:;;Horná 1;Trnava;;917 01;\r\n";
        // The second address does not agree with the first, so it is kept whole beside it; filling
        // single fields from it would mix two addresses. The mobile finds its field empty and goes
        // in.
        QTest::newRow("another number and address")
            << ivan + horna + "TEL;TYPE=HOME:02 1"
            << ivan + "TEL;TYPE=CELL:0908 2\r\nADR:;;Dolná 9;Nitra;;949 01;"
            << QStringList{"Ivan", "Vary",         "", "",      "Horná 1", "Trnava", "917 01",
                           "02 1", "ivan@vary.sk", "", "0908 2"}
            << QStringList{"ADR:;;Dolná 9;Nitra;;949 01;"};
        QTest::newRow("an address where the first has none")
            << ivan + "TEL:02 1" << ivan + horna.chopped(2)
            << QStringList{"Ivan", "Vary",        "", "", "Horná 1", "Trnava", "917 01",
                           "02 1", "ivan@vary.sk"}
            << QStringList{};
        // Here the town is the same and the first address has nothing more, so the second
        // completes it with a street and a postal code and nothing is left to keep.
        QTest::newRow("more of the same address")
            << ivan + "ADR:;;;Trnava;;;" << ivan + horna.chopped(2)
            << QStringList{"Ivan", "Vary",        "", "", "Horná 1", "Trnava", "917 01",
                           "",     "ivan@vary.sk"}
            << QStringList{};
        // The third number has no empty field left. It came without a type and is kept with
        // TYPE=voice.
        QTest::newRow("both number fields taken")
            << ivan + "TEL;TYPE=HOME:02 1\r\nTEL;TYPE=CELL:0908 2" << ivan + "TEL:02 3"
            << QStringList{"Ivan", "Vary", "", "", "", "", "", "02 1", "ivan@vary.sk", "", "0908 2"}
            << QStringList{"TEL;TYPE=voice:02 3"};
        QTest::newRow("a second mobile to Telefón")
            << ivan + "TEL;TYPE=CELL:0908 2" << ivan + "TEL;TYPE=CELL:0908 3"
            << QStringList{"Ivan",   "Vary",         "", "",      "", "", "",
                           "0908 3", "ivan@vary.sk", "", "0908 2"}
            << QStringList{};
        // Numbers are compared without spaces and strokes, so the mobile of the second card is the
        // telephone the contact already has, and Mobil stays empty.
        QTest::newRow("the same number written otherwise")
            << ivan + "TEL:02/123 456" << ivan + "TEL;TYPE=CELL:02 123 456"
            << QStringList{"Ivan", "Vary", "", "", "", "", "", "02/123 456", "ivan@vary.sk"} << QStringList{};
        QTest::newRow("another nickname")
            << ivan + "NICKNAME:Ivko" << ivan + "NICKNAME:Vany"
            << QStringList{"Ivan", "Vary", "Ivko", "", "", "", "", "", "ivan@vary.sk"}
            << QStringList{"NICKNAME:Vany"};
        // Each text is kept once: of the three notes in the second card one is in the first card
        // already and another stands there twice.
        QTest::newRow("a note of each, and the same note again")
            << ivan + "NOTE:prvá" << ivan + "NOTE:druhá\r\nNOTE:prvá\r\nNOTE:druhá"
            << QStringList{"Ivan", "Vary", "", "", "", "", "", "", "ivan@vary.sk"}
            << QStringList{"NOTE:prvá", "NOTE:druhá"};
        QTest::newRow("the name alone")
            << ivan + "TEL:02 1" << QByteArray("N:VARY;IVAN;;;")
            << QStringList{"Ivan", "Vary", "", "", "", "", "", "02 1", "ivan@vary.sk"} << QStringList{};
    }
    void opakovanie() {
        QFETCH(QByteArray, prva);
        QFETCH(QByteArray, druha);
        QFETCH(QStringList, polia);
        QFETCH(QStringList, zachovane);
        const QByteArray text = TextKarty(prva) + TextKarty(druha);
        const PlanImportu plan = PlanTextu(text.toStdString());
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        QCOMPARE(plan.PocetDuplicitnych(), 0);
        QCOMPARE(Polia(plan.polozky[0].kontakt), Polia(K(polia)));
        QCOMPARE(plan.opakovane.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(plan.opakovane[0].nazov).toLower(), "ivan vary");
        // The second card begins on the line after the last line end of the first. The name above
        // is compared in lower case because the repeat may be written in capitals.
        QCOMPARE(plan.opakovane[0].riadok, static_cast<int>(TextKarty(prva).count('\n')) + 1);
        QCOMPARE(plan.opakovane[0].polozka, std::size_t{0});
        QCOMPARE(Zachovane(plan.polozky[0].karta), zachovane);
        QVERIFY(plan.nezachovane.empty());
    }

    // Two people of one family in one file, with the same landline, are two contacts.
    void spolocnyTelefonVJednomSubore() {
        const QByteArray text = TextKarty("N:Nováková;Eva;;;\r\nTEL;TYPE=HOME:02 123 456") +
                                TextKarty("N:Novák;Ján;;;\r\nTEL;TYPE=HOME:+421 2 123 456");
        const PlanImportu plan = PlanTextu(text.toStdString());
        QCOMPARE(plan.polozky.size(), std::size_t{2});
        QVERIFY(plan.opakovane.empty());
        QCOMPARE(plan.PocetNovych(), 2);
    }

    // Among thousands of contacts, with values held by one contact and values many share,
    // each repeat finds its contact: by every field, by name and number, and by an e-mail
    // it brought to the contact earlier; a contact of the store is found the same way.
    void opakovanieMedziTisickami() {
        constexpr int pocet = 3000;
        std::string csv = "Given Name,Family Name,Phone 1 - Value,E-mail\r\n";
        // The number ends in i % 700, so 3000 contacts share 700 numbers, four or five to each. A
        // search by number alone gives several candidates, and the surname has to decide between
        // them.
        const auto riadok = [](int i, const std::string& email) {
            return "Ján,K" + std::to_string(i) + ",0905 " + std::to_string(i % 700) + "," +
                   email + "\r\n";
        };
        for (int i = 0; i < pocet; ++i)
            csv += riadok(i, "");
        std::vector<int> opakovane;
        // Each contact chosen is repeated three times: as it was, with an e-mail added, and with
        // the name in other letter case and that e-mail alone, in capitals. The third is matched
        // by what the second brought, so what a contact is found by has to grow as cards are
        // joined to it.
        for (int i = 5; i < pocet; i += 97) {
            csv += riadok(i, "");
            csv += riadok(i, "k" + std::to_string(i) + "@x.sk");
            csv += "JAN,k" + std::to_string(i) + ",,K" + std::to_string(i) + "@X.SK\r\n";
            opakovane.insert(opakovane.end(), 3, i);
        }
        // 1500 % 700 is 100, so the second stored contact is the one at index 1500, which is not
        // among those repeated. The first fits none of the rows.
        const std::vector<Kontakt> existujuce{
            K({"Eva", "Malá", "", "", "", "", "", "02 1"}),
            K({"Ján", "K1500", "", "", "", "", "", "0905 100"})};
        const SuborImportu subor{"test.csv", csv};
        const PlanImportu plan = ZostavPlan(std::span(&subor, 1), existujuce);
        QCOMPARE(plan.polozky.size(), std::size_t{pocet});
        QCOMPARE(plan.opakovane.size(), opakovane.size());
        for (std::size_t r = 0; r < opakovane.size(); ++r)
            QCOMPARE(plan.opakovane[r].polozka, std::size_t(opakovane[r]));
        QCOMPARE(plan.polozky[5].kontakt.email, std::string("k5@x.sk"));
        QVERIFY(plan.polozky[6].kontakt.email.empty());
        QCOMPARE(plan.PocetDuplicitnych(), 1);
        QVERIFY(plan.polozky[1500].duplicitny);
    }

    // A contact repeated across the files of one import is one contact, also when it is in
    // the store already and added anyway; the data the repeat brought is what the stored
    // one lacks.
    void opakovanieVoViacerychSuboroch() {
        const std::vector<Kontakt> existujuce{
            K({"Ivan", "Vary", "", "", "", "", "", "", "ivan@vary.sk"})};
        const std::vector cesty{Fixture("opakovanie.vcf"), Fixture("opakovanie.vcf")};
        const PlanImportu plan = ZostavPlan(std::span<const fs::path>(cesty), existujuce);
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        QCOMPARE(plan.opakovane.size(), std::size_t{3});
        QCOMPARE(plan.opakovane[2].riadok, 9);
        QVERIFY(plan.polozky[0].duplicitny);
        QVERIFY(plan.polozky[0].sInymiUdajmi);
        // Adding the contact in spite of the match writes one record and not four, with the mobile
        // that a card of the file brought.
        QCOMPARE(plan.NaZapis(true).size(), std::size_t{1});
        QCOMPARE(plan.NaZapis(true)[0].mobil, std::string("0908 555 666"));
    }

    // The writer's exact form in each version.
    void zapis_data() {
        // Each text is the whole card, byte for byte, line ends included, and shows where the
        // versions part: 3.0 writes HOME,VOICE and an INTERNET type, 4.0 does without them, and
        // 2.1 turns to quoted-printable for letters outside ASCII.
        QTest::addColumn<VerziaVcard>("verzia");
        QTest::addColumn<QByteArray>("vcard");
        QTest::newRow("3.0") << VerziaVcard::V30
                             << QByteArray(
                                    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ján Kováč\\, ml.\r\n"
                                    "N:Kováč\\, ml.;Ján;;;\r\nNICKNAME:Jano\\;Janko\r\n"
                                    "TITLE:Riaditeľ\r\nADR;TYPE=HOME:;;Hlavná 1;Nitra;;949 01;\r\n"
                                    "TEL;TYPE=HOME,VOICE:037 123\r\nTEL;TYPE=CELL:0905 1\r\n"
                                    "EMAIL;TYPE=INTERNET:jan@x.sk\r\nURL:http://x.sk\r\n"
                                    "END:VCARD\r\n");
        QTest::newRow("4.0") << VerziaVcard::V40
                             << QByteArray(
                                    "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ján Kováč\\, ml.\r\n"
                                    "N:Kováč\\, ml.;Ján;;;\r\nNICKNAME:Jano\\;Janko\r\n"
                                    "TITLE:Riaditeľ\r\nADR;TYPE=HOME:;;Hlavná 1;Nitra;;949 01;\r\n"
                                    "TEL;TYPE=VOICE:037 123\r\nTEL;TYPE=CELL:0905 1\r\n"
                                    "EMAIL:jan@x.sk\r\nURL:http://x.sk\r\nEND:VCARD\r\n");
        // Only values with characters beyond ASCII are encoded here; NICKNAME and the numbers stay
        // plain. In N and ADR the semicolons between parts are left as they are, since they
        // separate, while spaces in the parts become =20. A = at the end of a line is a soft
        // break, which is why Nitra is cut into "Nit=" and "ra".
        QTest::newRow("2.1")
            << VerziaVcard::V21
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\n"
                          "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=A1n=20Kov=C3=A1=C4=8D,="
                          "20ml.\r\n"
                          "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Kov=C3=A1=C4=8D,=20ml.;J=C3="
                          "A1n;;;\r\n"
                          "NICKNAME:Jano\\;Janko\r\n"
                          "TITLE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Riadite=C4=BE\r\n"
                          "ADR;TYPE=HOME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:;;Hlavn=C3=A1=201;"
                          "Nit=\r\n"
                          "ra;;949=2001;\r\n"
                          "TEL;TYPE=VOICE:037 123\r\nTEL;TYPE=CELL:0905 1\r\n"
                          "EMAIL:jan@x.sk\r\nURL:http://x.sk\r\nEND:VCARD\r\n");
    }
    void zapis() {
        QFETCH(VerziaVcard, verzia);
        QFETCH(QByteArray, vcard);
        const Kontakt k = K({"Ján", "Kováč, ml.", "Jano;Janko", "Riaditeľ", "Hlavná 1", "Nitra",
                             "949 01", "037 123", "jan@x.sk", "http://x.sk", "0905 1"});
        QCOMPARE(QByteArray::fromStdString(KartaVcard(k, 1, verzia)), vcard);
    }

    // A kept property as each version writes it, converted where the version lacks it.
    void zapisZachovanych_data() {
        // zachovana is one line of the kept card, which is 4.0; zapisana is the line expected in
        // the exported card. The contact and the UID around it are the same in each row.
        QTest::addColumn<VerziaVcard>("verzia");
        QTest::addColumn<QByteArray>("zachovana"); // as the kept card holds it
        QTest::addColumn<QByteArray>("zapisana");
        const QByteArray foto = "data:image/png;base64,iVBORw0KGgo=";
        QTest::newRow("2.1 anniversary") << VerziaVcard::V21 << QByteArray("ANNIVERSARY:20050618")
                                         << QByteArray("X-ANNIVERSARY:20050618");
        QTest::newRow("3.0 anniversary") << VerziaVcard::V30 << QByteArray("ANNIVERSARY:20050618")
                                         << QByteArray("ANNIVERSARY:20050618");
        // The data: URI comes apart: its media type gives TYPE=PNG and its base64 text the value.
        // The line end that closes the expectation, with the one the test adds, is the empty line
        // that ends a base64 value in 2.1.
        QTest::newRow("2.1 photo") << VerziaVcard::V21 << "PHOTO:" + foto
                                   << QByteArray("PHOTO;ENCODING=BASE64;TYPE=PNG:iVBORw0KGgo=\r\n");
        QTest::newRow("3.0 photo") << VerziaVcard::V30 << "PHOTO:" + foto
                                   << QByteArray("PHOTO;ENCODING=b;TYPE=PNG:iVBORw0KGgo=");
        QTest::newRow("4.0 photo") << VerziaVcard::V40 << "PHOTO:" + foto << "PHOTO:" + foto;
        QTest::newRow("4.0 base64 of a property that is no photo")
            << VerziaVcard::V40 << QByteArray("X-OBRAZOK;ENCODING=b:iVBORw0KGgo=")
            << QByteArray("X-OBRAZOK;ENCODING=b:iVBORw0KGgo=");
        QTest::newRow("2.1 group and types")
            << VerziaVcard::V21 << QByteArray("item1.TEL;TYPE=cell,voice:0905 3")
            << QByteArray("item1.TEL;TYPE=CELL;TYPE=VOICE:0905 3");
        QTest::newRow("2.1 categories")
            << VerziaVcard::V21 << QByteArray("CATEGORIES:Rodina,a\\,b")
            << QByteArray("CATEGORIES:Rodina,a\\,b");
        QTest::newRow("3.0 a kept e-mail is not the preferred")
            << VerziaVcard::V30 << QByteArray("EMAIL;TYPE=work;PREF=1:eva@b.sk")
            << QByteArray("EMAIL;TYPE=WORK:eva@b.sk");
        QTest::newRow("3.0 a kept address keeps its mark where the fields hold none")
            << VerziaVcard::V30 << QByteArray("ADR;TYPE=work;PREF=1:P.O. Box 12;;;;;;")
            << QByteArray("ADR;TYPE=WORK,PREF:P.O. Box 12;;;;;;");
        QTest::newRow("4.0 a parameter that needs quotes")
            << VerziaVcard::V40 << QByteArray("X-A;X-P=\"a:b\":v") << QByteArray("X-A;X-P=\"a:b\":v");
        QTest::newRow("4.0 a parameter that starts with a tab")
            << VerziaVcard::V40 << QByteArray("X-A;X-P=\"\tb\":v")
            << QByteArray("X-A;X-P=\"\tb\":v");
        QTest::newRow("2.1 a parameter that needs quotes")
            << VerziaVcard::V21 << QByteArray("X-A;X-P=\"a:b,c\":v") << QByteArray("X-A;X-P=\"a:b,c\":v");
        // In 3.0 a telephone is text unless told otherwise, so the URI needs VALUE=uri to be read
        // back as one.
        QTest::newRow("3.0 a URI telephone")
            << VerziaVcard::V30 << QByteArray("TEL:tel:+421-2-555")
            << QByteArray("TEL;VALUE=uri:tel:+421-2-555");
        QTest::newRow("4.0 a telephone of text that starts like a URI")
            << VerziaVcard::V40 << QByteArray("TEL;VALUE=text:tel:55") << QByteArray("TEL;VALUE=text:tel:55");
        // With a control character in it the first parameter has no valid name, so the whole
        // parameter is dropped; X-B behind it stays.
        QTest::newRow("3.0 a parameter without a name of letters")
            << VerziaVcard::V30 << Bajty("X-A;X\x01Y=1;X-B=2:v") << QByteArray("X-A;X-B=2:v");
        QTest::newRow("3.0 a note's line break")
            << VerziaVcard::V30 << QByteArray("NOTE:a\\nb") << QByteArray("NOTE:a\\nb");
        QTest::newRow("2.1 a note's line break")
            << VerziaVcard::V21 << QByteArray("NOTE:a\\nb")
            << QByteArray("NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:a=0Ab");
    }
    void zapisZachovanych() {
        QFETCH(VerziaVcard, verzia);
        QFETCH(QByteArray, zachovana);
        QFETCH(QByteArray, zapisana);
        ZachovanaKarta karta = CitajZachovanuKartu(
            ("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:u-1\r\n" + zachovana + "\r\nEND:VCARD\r\n")
                .toStdString());
        QCOMPARE(karta.uid, std::string("u-1"));
        QCOMPARE(karta.vlastnosti.size(), std::size_t{1});
        const QByteArray text =
            QByteArray::fromStdString(KartaVcard(K({"Eva", "Malá", "", "", "", "", "", "", "eva@a.sk"}),
                                                 1, verzia, karta));
        // The line ends on both sides make the match a whole line, so a longer line that merely
        // contains the text does not pass. The second check puts UID last, right before END:VCARD.
        QVERIFY2(text.contains("\r\n" + zapisana + "\r\n"), text.constData());
        QVERIFY2(text.endsWith("\r\nUID:u-1\r\nEND:VCARD\r\n"), text.constData());
    }

    // A display name of the card's own goes out again until the name is edited here.
    void vlastneZobrazovaneMeno() {
        const PlanImportu plan =
            PlanTextu(TextKarty("FN:Ing. Peter Horváth\r\nN:Horváth;Peter;;;").toStdString());
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        const PolozkaImportu& p = plan.polozky[0];
        const ZachovanaKarta karta = CitajZachovanuKartu(TextZachovanejKarty(p.karta));
        const std::string vcard = KartaVcard(p.kontakt, 1, VerziaVcard::V30, karta);
        QVERIFY2(vcard.find("\r\nFN:Ing. Peter Horváth\r\n") != std::string::npos, vcard.c_str());
        // Searches for a second FN after the first: the card's own display name replaces the one
        // made of the fields and does not join it.
        QCOMPARE(vcard.find("FN:", vcard.find("FN:") + 1), std::string::npos);
        Kontakt upraveny = p.kontakt;
        upraveny.meno = "Pavol";
        // With Pavol as the first name the old display name no longer fits, so FN is made of the
        // fields again and the title "Ing." is gone.
        const std::string poUprave = KartaVcard(upraveny, 1, VerziaVcard::V30, karta);
        QVERIFY2(poUprave.find("\r\nFN:Pavol Horváth\r\n") != std::string::npos, poUprave.c_str());
        QCOMPARE(poUprave.find("Ing."), std::string::npos);
    }

    // The properties of a card over 1 MiB are not kept, and the summary says so; its fields,
    // its UID and the exact texts of its fields are.
    void velkaKarta() {
        // The photo alone is one byte over the limit. The short note is then dropped with it, so
        // the limit is for the set of properties and not for the largest one; the UID and the
        // exact first name remain.
        const std::string foto(NajvacsiaZachovanaKarta + 1, 'A');
        const PlanImportu plan =
            PlanTextu("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:u-2\r\nN:Dupré;Hélène;;;\r\n"
                      "NOTE:pozn.\r\nPHOTO;ENCODING=b;TYPE=JPEG:" + foto + "\r\nEND:VCARD\r\n");
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        const PolozkaImportu& p = plan.polozky[0];
        QCOMPARE(p.kontakt.meno, std::string("Helene"));
        QCOMPARE(p.karta.uid, std::string("u-2"));
        QCOMPARE(Zachovane(p.karta), (QStringList{"UID:u-2", "X-TOBREL-PRESNE-MENO:Hélène"}));
        QCOMPARE(plan.nezachovane.size(), std::size_t{1});
        QCOMPARE(Pocet(plan, "ďalšie údaje karty väčšej ako 1 MB"), 1);
    }

    // FN when there is no name, and what the add dialog starts with is not exported.
    void zobrazovaneMeno_data() {
        QTest::addColumn<QStringList>("polia");
        QTest::addColumn<QString>("fn");
        QTest::newRow("surname only") << QStringList{"", "Novák"} << "FN:Novák";
        QTest::newRow("nickname") << QStringList{"", "", "Ďuri", "", "", "", "", "", "a@b"}
                                  << "FN:Ďuri";
        QTest::newRow("e-mail") << QStringList{"", "", "", "", "", "", "", "", "a@b"} << "FN:a@b";
        QTest::newRow("number") << QStringList{"", "", "", "", "", "", "", "", "@", "http://", "1"}
                                << "FN:Kontakt 7";
    }
    void zobrazovaneMeno() {
        QFETCH(QStringList, polia);
        QFETCH(QString, fn);
        const std::string karta = KartaVcard(K(polia), 7, VerziaVcard::V30);
        QVERIFY(karta.find("\r\n" + fn.toStdString() + "\r\n") != std::string::npos);
        // A card may have EMAIL only when the field is more than "@". value(8) gives an empty text
        // for a list too short to reach the e-mail, where a plain index would be out of range.
        QVERIFY(karta.find("EMAIL") == std::string::npos || polia.value(8) != "@");
        QVERIFY(karta.find("URL") == std::string::npos);
    }

    // Lines of 75 octets at most, never cut inside a character.
    void skladanie() {
        // ž takes two bytes and € three, and the single "a" between them shifts where the
        // characters fall against the limit, so a fold at a fixed byte would land inside one. The
        // 501 bytes need several lines.
        const Kontakt k =
            K({"", "", "", QString(100, QChar(u'ž')) + "a" + QString(100, QChar(u'€'))});
        for (const VerziaVcard verzia : {VerziaVcard::V30, VerziaVcard::V40}) {
            const std::string karta = KartaVcard(k, 1, verzia);
            std::size_t zaciatok = 0;
            for (std::size_t koniec; (koniec = karta.find("\r\n", zaciatok)) != std::string::npos;
                 zaciatok = koniec + 2) {
                // The space that starts a continued line counts towards the 75 octets and is
                // skipped only for the next check. A first byte of the form 10xxxxxx, found by the
                // masks 0xC0 and 0x80, would be the rest of a character cut in two.
                const std::string_view riadok(karta.data() + zaciatok, koniec - zaciatok);
                QVERIFY(riadok.size() <= 75);
                const std::string_view obsah = riadok.starts_with(' ') ? riadok.substr(1) : riadok;
                QVERIFY((static_cast<unsigned char>(obsah[0]) & 0xC0) != 0x80);
            }
            QCOMPARE(PlanTextu(karta).polozky.at(0).kontakt, k);
        }
    }

    // Export the store and import it into an empty one: every record file is the same, but
    // for the spaces and tabs around a value, which an import leaves out.
    void kolobeh_data() {
        QTest::addColumn<VerziaVcard>("verzia");
        QTest::newRow("2.1") << VerziaVcard::V21;
        QTest::newRow("3.0") << VerziaVcard::V30;
        QTest::newRow("4.0") << VerziaVcard::V40;
    }
    void kolobeh() {
        QFETCH(VerziaVcard, verzia);
        QTemporaryDir dir;
        const fs::path povodny = fs::path(dir.path().toStdString()) / "a";
        const fs::path novy = fs::path(dir.path().toStdString()) / "b";
        // Two empty stores side by side, each made of a Kontakty directory and a config.cfg of 0.
        // What is exported later is read back from the first of them, so the test compares records
        // and not the generated contacts.
        for (const auto& koren : {povodny, novy}) {
            fs::create_directories(koren / "Kontakty");
            Zapis(koren / "config.cfg", "0\r\n");
        }
        Sklad a(povodny);
        const auto zaznamy = Zaznamy();
        for (const Kontakt& k : zaznamy)
            a.PridajKontakt(k);
        std::vector<Kontakt> ulozene;
        for (int n = 1; n <= a.PocetKontaktov(); ++n)
            ulozene.push_back(a.OtvorKontakt(n));
        const fs::path vcf = fs::path(dir.path().toStdString()) / "export.vcf";
        Zapis(vcf, Export(ulozene, verzia));

        const std::vector cesty{vcf};
        const PlanImportu plan = ZostavPlan(std::span<const fs::path>(cesty), {});
        QVERIFY(plan.necitatelne.empty());
        QVERIFY(plan.odmietnute.empty());
        Sklad b(novy);
        b.PridajKontakty(plan.NaZapis(true));
        std::vector<Kontakt> ocakavane;
        int sRiadiacimi = 0;
        // The expectation is worked out field by field. The writer drops the C0 controls, so only
        // those left after that can be met by the import and counted. A contact with nothing left
        // in it does not come in, so it is skipped before it is counted.
        for (Kontakt k : ulozene) {
            bool riadiace = false;
            for (const auto pole : PoliaKontaktu) {
                riadiace = riadiace || MaRiadiace(BezRiadiacichC0(k.*pole));
                k.*pole = Importovane(k.*pole);
            }
            if (k == Kontakt{})
                continue;
            ocakavane.push_back(k);
            sRiadiacimi += riadiace;
        }
        QVERIFY(ocakavane.size() < ulozene.size() || ocakavane != ulozene); // some were trimmed
        // The control characters are the one kind of data not kept, told once per contact.
        QVERIFY(sRiadiacimi > 0);
        QCOMPARE(plan.nezachovane.size(), std::size_t{1});
        QCOMPARE(Pocet(plan, "riadiace znaky"), sRiadiacimi);
        // The counts are compared before the records, so the loop does not go past the end of
        // ocakavane. The contacts are expected in the order in which they were exported.
        QCOMPARE(b.PocetKontaktov(), static_cast<int>(ocakavane.size()));
        for (int n = 1; n <= b.PocetKontaktov(); ++n)
            QCOMPARE(b.OtvorKontakt(n), ocakavane[static_cast<std::size_t>(n - 1)]);
    }

    // The contacts go after the existing ones, batch by batch, each record whole.
    void davky() {
        QTemporaryDir dir;
        const fs::path koren = dir.path().toStdString();
        fs::create_directories(koren / "Kontakty");
        Zapis(koren / "config.cfg", "0\r\n");
        Sklad sklad(koren);
        // Three contacts first, so the new ones begin at number 4 and the old files can be
        // compared with pred afterwards.
        for (int i = 0; i < 3; ++i)
            sklad.PridajKontakt(K({QString::number(i)}));
        const Snimka pred = Obsah(koren / "Kontakty");
        const auto kontakty = Zaznamy();
        // A view of the list is told of each batch once, not of each contact.
        struct Pridania : PozorovatelZoznamu {
            int pocet = 0;
            void PoPridani(int, int) override { ++pocet; }
        } pridania;
        sklad.Zoznam().PridajPozorovatela(&pridania);
        // The callback gets the number added so far after each batch, and true lets the import go
        // on. Sixty contacts by 25 make 25, 50 and 60, the last batch being of ten.
        std::vector<int> hlasenia;
        const int pridane = sklad.PridajKontakty(
            kontakty,
            [&](int n) {
                hlasenia.push_back(n);
                return true;
            },
            25);
        // The observer is a local object, so it is taken off the list once the batches are done;
        // the list would otherwise hold a pointer to an object that is gone.
        sklad.Zoznam().OdoberPozorovatela(&pridania);
        QCOMPARE(pridane, 60);
        QCOMPARE(hlasenia, (std::vector<int>{25, 50, 60}));
        QCOMPARE(pridania.pocet, 3);
        QCOMPARE(Citaj(sklad.CestaPoctu()), std::string("63\r\n"));
        QCOMPARE(sklad.Zoznam().PocetRiadkov(), 65);
        for (const auto& [cesta, obsah] : pred)
            QCOMPARE(Citaj(koren / "Kontakty" / cesta), obsah);
        for (int n = 4; n <= 63; ++n)
            QCOMPARE(sklad.OtvorKontakt(n), kontakty[static_cast<std::size_t>(n - 4)]);
        QCOMPARE(Obsah(koren).size(), std::size_t{2 + 63});
    }

    // Cancelled after a batch, or stopped by what the next batch meets: what was written
    // stays, the count says so, and the next add goes on from there.
    void davkaPrerusena_data() {
        QTest::addColumn<int>("prekazka"); // 1 a file in the way, 2 a contact with a line break
        QTest::addColumn<bool>("zrusit");
        QTest::newRow("cancelled") << 0 << true;
        QTest::newRow("a file in the way") << 1 << false;
        QTest::newRow("a field with a line break") << 2 << false;
    }
    void davkaPrerusena() {
        QFETCH(int, prekazka);
        QFETCH(bool, zrusit);
        QTemporaryDir dir;
        const fs::path koren = dir.path().toStdString();
        fs::create_directories(koren / "Kontakty");
        Zapis(koren / "config.cfg", "0\r\n");
        Sklad sklad(koren);
        auto kontakty = Zaznamy();
        // Number 40 belongs to the second batch, 26 to 50, and so does kontakty[30], which would
        // be number 31. In either case the first batch is written and the second fails.
        if (prekazka == 1)
            Zapis(sklad.CestaKontaktu(40), "cudzí");
        if (prekazka == 2)
            kontakty[30].ulica = "dva\nriadky";
        // Stays -1 when PridajKontakty throws, which tells a failure from a cancelled run, where
        // the number added is returned.
        int pridane = -1;
        try {
            pridane = sklad.PridajKontakty(
                kontakty, [&](int) { return !zrusit; }, 25);
        } catch (const std::exception&) {
            QVERIFY(prekazka != 0);
        }
        QCOMPARE(pridane, zrusit ? 25 : -1);
        // A batch is all or nothing: the count stays at 25 and number 26 does not exist, though it
        // comes before either obstacle.
        QCOMPARE(sklad.PocetKontaktov(), 25);
        QCOMPARE(Citaj(sklad.CestaPoctu()), std::string("25\r\n"));
        QVERIFY(!fs::exists(sklad.CestaKontaktu(26)));
        // The file in the way is not the store's own and keeps its content.
        if (prekazka == 1)
            QCOMPARE(Citaj(sklad.CestaKontaktu(40)), std::string("cudzí"));
        for (const auto& polozka : fs::directory_iterator(koren))
            QVERIFY(!polozka.path().filename().string().starts_with(".tobrel-"));
        sklad.PridajKontakt(K({"ďalší"}));
        QCOMPARE(sklad.OtvorKontakt(26).meno, std::string("ďalší"));
    }

    // An independent parser reads every exported file: FN, N and each property's value.
    void vobject_data() { kolobeh_data(); }
    void vobject() {
        QFETCH(VerziaVcard, verzia);
        QTemporaryDir dir;
        const fs::path vcf = fs::path(dir.path().toStdString()) / "export.vcf";
        const auto zaznamy = Zaznamy();
        Zapis(vcf, Export(zaznamy, verzia));
        const QJsonArray karty = Vobject(vcf);
        // The number of cards comes first: a value that broke out of its line could end a card
        // early or begin another.
        QCOMPARE(karty.size(), static_cast<qsizetype>(zaznamy.size()));
        for (std::size_t i = 0; i < zaznamy.size(); ++i)
            QCOMPARE(karty[static_cast<qsizetype>(i)].toArray(),
                     VlastnostiKarty(zaznamy[i], static_cast<int>(i) + 1, verzia, BezRiadiacichC0));
    }

    // Control bytes and line breaks in any field, a whole forged card among them: each
    // field stays one property with its own value, for vobject and for our own import.
    void zlozenieNeviditelnejHodnoty_data() {
        QTest::addColumn<int>("verzia");
        QTest::newRow("2.1") << static_cast<int>(VerziaVcard::V21);
        QTest::newRow("3.0") << static_cast<int>(VerziaVcard::V30);
        QTest::newRow("4.0") << static_cast<int>(VerziaVcard::V40);
    }

    // A long value of characters that draw nothing is folded after the colon, never inside
    // the name and parameters, so that the card reads back.
    void zlozenieNeviditelnejHodnoty() {
        QFETCH(int, verzia);
        Kontakt k;
        k.meno = "Ján";
        k.priezvisko = "Novák";
        // Sixty no-break spaces take 120 bytes and sixty zero-width spaces 180, so neither value
        // fits on one line of 75 octets.
        for (int i = 0; i < 60; ++i) {
            k.email += "\xC2\xA0";
            k.web += "\xE2\x80\x8B";
        }
        const std::string text = KartaVcard(k, 1, static_cast<VerziaVcard>(verzia));
        const ObsahSuboru obsah = CitajVcard(text);
        QVERIFY2(obsah.chyby.empty(), text.c_str());
        QCOMPARE(obsah.karty.size(), std::size_t{1});
        for (const std::string& riadok : {std::string("\r\nEMAIL"), std::string("\r\nURL")}) {
            // The colon has to come before the first fold after the start of the property. If no
            // line end followed by a space is found, find gives npos, the largest value, and the
            // check passes; a soft break of quoted-printable without an indent is no such fold.
            const std::size_t zaciatok = text.find(riadok);
            QVERIFY(zaciatok != std::string::npos);
            QVERIFY2(text.find(':', zaciatok) < text.find("\r\n ", zaciatok), text.c_str());
        }
    }

    // A card with every kind of property the fields do not hold, exported in each version
    // from its kept card's text: imported again it is the same contact with the same kept
    // card, and vobject reads every property that came in with the same value.
    void zachovaneVoVerziach_data() { kolobeh_data(); }
    void zachovaneVoVerziach() {
        QFETCH(VerziaVcard, verzia);
        const std::vector cesty{Fixture("zachovane.vcf")};
        const PlanImportu plan = ZostavPlan(std::span<const fs::path>(cesty), {});
        QVERIFY(plan.nezachovane.empty());
        QCOMPARE(plan.polozky.size(), std::size_t{1});
        const PolozkaImportu& p = plan.polozky[0];
        QCOMPARE(p.karta.uid, std::string("urn:uuid:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1"));
        QCOMPARE(QString::fromStdString(p.kontakt.meno), "Helene");
        // The card is exported from its text form read back, not from the object the import made,
        // so a loss in either step shows.
        const ZachovanaKarta ulozena = CitajZachovanuKartu(TextZachovanejKarty(p.karta));
        QCOMPARE(ulozena.uid, p.karta.uid);
        QCOMPARE(Zachovane(ulozena), Zachovane(p.karta));

        const std::string vcard = KartaVcard(p.kontakt, 1, verzia, ulozena);
        const PlanImportu znova = PlanTextu(vcard);
        QCOMPARE(znova.polozky.size(), std::size_t{1});
        QCOMPARE(znova.polozky[0].kontakt, p.kontakt);
        // What stands for a field goes out in the field's place: the order of the
        // properties is another, which in a vCard says nothing.
        QStringList precitane = Zachovane(znova.polozky[0].karta);
        QStringList povodne = Zachovane(p.karta);
        precitane.sort();
        povodne.sort();
        QCOMPARE(precitane, povodne);

        QTemporaryDir dir;
        const fs::path vcf = fs::path(dir.path().toStdString()) / "export.vcf";
        Zapis(vcf, vcard);
        // vobject reads both files, the one imported and the one exported. The first sets what is
        // expected, so the test also sees a value that this program's own reader and writer would
        // get wrong in the same way.
        QJsonArray vonku = Vobject(vcf).at(0).toArray();
        const QJsonArray dnu = Vobject(Fixture("zachovane.vcf")).at(0).toArray();
        // 2.1 has no ANNIVERSARY and no lists (what vobject reads of a 2.1 line joins its
        // components; CATEGORIES goes as 3.0 writes it); 2.1 and 3.0 carry the photo as
        // base64. vobject reads a 4.0 data: URI only up to its comma.
        const QString fotografia = QStringLiteral(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
        // Each property of the file that came in is first rewritten to what the version can carry
        // and then looked for in the export. A match is erased, so two equal properties need two
        // matches. Properties that the export has in addition are not looked at.
        for (const QJsonValue& prisla : dnu) {
            QString nazov = prisla[0].toString();
            QJsonValue hodnota = prisla[1];
            if (nazov == "VERSION")
                continue;
            if (verzia == VerziaVcard::V21 && nazov == "ANNIVERSARY")
                nazov = "X-ANNIVERSARY";
            // An array is what vobject gives for a value of several parts. For 2.1 the parts are
            // joined, with a comma for CATEGORIES and with nothing between them for the others; N
            // and ADR stay arrays.
            if (verzia == VerziaVcard::V21 && hodnota.isArray() && nazov != "N" && nazov != "ADR") {
                QString spolu;
                for (const QJsonValue& cast : hodnota.toArray())
                    spolu += (spolu.isEmpty() || nazov != "CATEGORIES" ? "" : ",") + cast.toString();
                hodnota = spolu;
            }
            if (verzia != VerziaVcard::V40 && nazov == "PHOTO")
                hodnota = fotografia;
            const QJsonArray ocakavana{nazov, hodnota};
            const auto najdena = std::find(vonku.begin(), vonku.end(), ocakavana);
            QVERIFY2(najdena != vonku.end(),
                     QJsonDocument(ocakavana).toJson(QJsonDocument::Compact).constData());
            vonku.erase(najdena);
        }
    }

    void riadiaceZnaky_data() { kolobeh_data(); }
    void riadiaceZnaky() {
        QFETCH(VerziaVcard, verzia);
        // Characters 0 to 0x1F and DEL, added one at a time, since a string made from a literal
        // would end at the NUL.
        std::string riadiace;
        for (int b = 0; b < 0x20; ++b)
            riadiace += static_cast<char>(b);
        riadiace += '\x7F';
        // A run of blanks longer than two lines, so that a fold inside it could leave a
        // line of nothing but blanks.
        const std::string hodnota = "x" + riadiace +
                                    "\nEMAIL:attacker@evil.example\r\nTEL:+19005550100\n"
                                    "END:VCARD\nBEGIN:VCARD\nFN:cudzí\r" +
                                    riadiace + std::string(160, ' ') + riadiace + "y";
        // Thirteen contacts: eleven with the value in one field each, one with it in all fields,
        // and one whose fields hold only controls and blanks.
        std::vector<Kontakt> kontakty;
        for (const auto pole : PoliaKontaktu) {
            Kontakt k = K({"Ján", "Novák"});
            k.*pole = hodnota;
            kontakty.push_back(k);
        }
        // Every field that value, and every field nothing that shows.
        Kontakt vsade, neviditelne;
        for (const auto pole : PoliaKontaktu) {
            vsade.*pole = hodnota;
            neviditelne.*pole = riadiace + std::string(160, ' ') + riadiace;
        }
        kontakty.push_back(vsade);
        kontakty.push_back(neviditelne);

        const std::string text = Export(kontakty, verzia);
        // The writer says in bezRiadiacich that it left control characters out. The tab is not one
        // of those, so the contact with a tab in its surname must give false.
        for (const Kontakt& k : kontakty)
            QVERIFY(ZapisVcard(k, 1, verzia).bezRiadiacich);
        QVERIFY(!ZapisVcard(K({"Ján", "Novák\t ml."}), 1, verzia).bezRiadiacich);
        QTemporaryDir dir;
        const fs::path vcf = fs::path(dir.path().toStdString()) / "export.vcf";
        Zapis(vcf, text);
        // The C0 controls but the tab and the line breaks are left out. 2.1 carries the rest
        // in quoted-printable; 3.0 and 4.0 have only "\n", so a CR is a line break there.
        const auto vobjectCita = [verzia](std::string t) {
            t = BezRiadiacichC0(std::move(t));
            if (verzia == VerziaVcard::V21)
                return t;
            // A CR LF pair or a CR alone becomes one LF. The search goes on from the same
            // position, where the LF now stands, so the loop moves forward.
            for (std::size_t i = 0; (i = t.find('\r', i)) != std::string::npos;)
                t.replace(i, i + 1 < t.size() && t[i + 1] == '\n' ? 2 : 1, "\n");
            return t;
        };
        const QJsonArray karty = Vobject(vcf);
        // Text in the value that looks like the end of one card and the beginning of another must
        // not raise the number of cards.
        QCOMPARE(karty.size(), static_cast<qsizetype>(kontakty.size()));
        for (std::size_t i = 0; i < kontakty.size(); ++i)
            QCOMPARE(karty[static_cast<qsizetype>(i)].toArray(),
                     VlastnostiKarty(kontakty[i], static_cast<int>(i) + 1, verzia, vobjectCita));

        // A field is one line, so the import reads a line break as a space, and it leaves the
        // other controls out.
        const ObsahSuboru obsah = CitajVcard(text);
        QVERIFY(obsah.chyby.empty());
        QCOMPARE(obsah.karty.size(), kontakty.size());
        // The writer does not leave DEL out, so it reaches the import, which drops it and reports
        // the kind once for the contact, however many fields had it.
        for (std::size_t i = 0; i < kontakty.size(); ++i) {
            const MapovanyKontakt precitany = Mapuj(obsah.karty[i]);
            for (const auto pole : PoliaKontaktu)
                QCOMPARE(precitany.kontakt.*pole, Importovane(kontakty[i].*pole));
            QCOMPARE(precitany.nezachovane, std::vector<std::string>{"riadiace znaky"});
        }
    }

    // An edit of the fields changes the kept properties that held them in their place
    // (group, label, "tel:" kept) and nothing else; a property of an unchanged field
    // keeps its exact text.
    void prepisZastupujucich_data() {
        QTest::addColumn<QByteArray>("vlastnosti");
        QTest::addColumn<QStringList>("stary");
        QTest::addColumn<QStringList>("novy");
        QTest::addColumn<QByteArray>("ocakavane");
        // The contact has more filled fields than the kept text of a row has properties. Fields
        // without a property there must not have one added.
        const QStringList jan = {
            "Ján",    "Kráľ",           "", "",        "Hlavná 1", "Nitra", "949 01",
            "02 111", "jan@example.sk", "", "0905 111"};
        QStringList inyMobil = jan;
        inyMobil[10] = "0905 999";
        QStringList bezMobilu = jan;
        bezMobilu[10] = "";
        QStringList inaUlica = jan;
        inaUlica[4] = "Dlhá 2";
        QTest::newRow("a grouped telephone keeps its label")
            << QByteArray("item1.TEL;TYPE=CELL:0905 111\r\nitem1.X-ABLABEL:Chata\r\n") << jan
            << inyMobil << QByteArray("item1.TEL;TYPE=CELL:0905 999\r\nitem1.X-ABLABEL:Chata\r\n");
        // The field holds the bare number; the prefix belongs to the property and has to stand in
        // front of the new number too.
        QTest::newRow("a URI keeps its tel:")
            << QByteArray("item1.TEL;VALUE=uri:tel:0905 111\r\n") << jan << inyMobil
            << QByteArray("item1.TEL;VALUE=uri:tel:0905 999\r\n");
        QTest::newRow("an emptied field loses its property")
            << QByteArray("item1.TEL:0905 111\r\nNOTE:ostáva\r\n") << jan << bezMobilu
            << QByteArray("NOTE:ostáva\r\n");
        QTest::newRow("another field's edit leaves it")
            << QByteArray("item1.TEL:0905 111\r\n") << jan << inaUlica
            << QByteArray("item1.TEL:0905 111\r\n");
        // Only the street part is replaced. The region and the country have no field and would be
        // lost if the address were built anew from the fields.
        QTest::newRow("an address of more parts keeps the others")
            << QByteArray("ADR;TYPE=HOME:;;Hlavná 1;Nitra;Nitriansky kraj;949 01;Slovensko\r\n")
            << jan << inaUlica
            << QByteArray("ADR;TYPE=HOME:;;Dlhá 2;Nitra;Nitriansky kraj;949 01;Slovensko\r\n");
    }

    void prepisZastupujucich() {
        QFETCH(QByteArray, vlastnosti);
        QFETCH(QStringList, stary);
        QFETCH(QStringList, novy);
        QFETCH(QByteArray, ocakavane);
        // The expected card goes through the same reader and writer as the changed one, so the
        // comparison is of content and not of how a line was folded or written.
        const auto karta = [](const QByteArray& v) {
            return CitajZachovanuKartu("BEGIN:VCARD\r\nVERSION:4.0\r\nUID:u\r\n" + v.toStdString() +
                                       "END:VCARD\r\n");
        };
        // PrepisZastupujuce changes the card in place and takes the contact as it was before the
        // edit as well as after: what changed between the two decides which properties are
        // touched.
        ZachovanaKarta k = karta(vlastnosti);
        PrepisZastupujuce(k, K(stary), K(novy));
        QCOMPARE(QString::fromStdString(TextZachovanejKarty(k)),
                 QString::fromStdString(TextZachovanejKarty(karta(ocakavane))));
    }
};

// The macro makes a core application object, enough for running the Python process, and no display
// is needed.
QTEST_GUILESS_MAIN(TestVymena)
#include "tst_vymena.moc"
