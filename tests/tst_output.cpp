// Taking contacts out: the clipboard, the text file and printing, on a real store in a
// temporary folder; prints go to PDF files that poppler's tools read back.
#include "chyba_suboru.h"
#include "sklad.h"
#include "subory.h"
#include "sukromny_cups.h"
#include "testovaci_hostitel.h"
#include "textovy_subor.h"
#include "texts.h"
#include "vystup.h"
#include "vyvoz_vcard.h"
#include "vzor.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using namespace std::string_literals;

Q_DECLARE_METATYPE(Kontakt)

namespace {

// Goes through UTF-8 bytes, which std::filesystem takes as they are on Unix, so names with Slovak
// letters survive.
fs::path Cesta(const QString& cesta) {
    return cesta.toStdString();
}

// The values follow the order of Kontakt's members, with the mobile number last. They are all
// strings, so a member moved in Kontakt would put them in the wrong fields without a compile
// error.
Kontakt Slovensky() {
    return {"Ján",    "Novák",        "Jano",         "riaditeľ",     "Hlavná 5",    "Žilina",
            "010 01", "041 555 1234", "jan@novak.sk", "www.novak.sk", "0905 123 456"};
}

// Values a rich-text reader would take for markup, and runs of spaces it would fold.
Kontakt SoZnackami() {
    Kontakt k = Slovensky();
    k.meno = "<b>Ján</b>";
    // Has to come back as the five characters of the entity and not as a lone ampersand.
    k.priezvisko = "&amp; Novák";
    // Two spaces, then three: a reader that folds them would give "a b c".
    k.funkcia = "a  <i>b</i>   c";
    k.web = "<a href=\"x\">\"www\"</a>";
    return k;
}

// A web address far wider than the page, made of words so that it wraps between them.
Kontakt SDlhymWebom() {
    Kontakt k = Slovensky();
    // The address is then slovo1 to slovo60, 471 characters counting a space after each word. The
    // space left at the end does no harm, as printed text is compared word by word.
    k.web.clear();
    for (int i = 1; i <= 60; ++i)
        k.web += "slovo" + std::to_string(i) + " ";
    return k;
}

// Takes a span so that one card and a whole listing can both be passed in. The strings are read as
// UTF-8.
QStringList NaZoznam(std::span<const std::string> riadky) {
    QStringList zoznam;
    for (const auto& riadok : riadky)
        zoznam << QString::fromStdString(riadok);
    return zoznam;
}

// Joins the lines and splits them again at white space, so where a line wraps and how far it is
// indented no longer count. Two texts compare equal when they have the same words in the same
// order.
QStringList Slova(const QStringList& riadky) {
    return riadky.join(u' ').split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// Returns what the program wrote to its standard output. A failure comes back as a text in angle
// brackets instead of stopping the test, so the comparison that follows fails and shows the
// reason, or is tried again where the caller polls.
QString Spusti(const QString& program, const QStringList& argumenty) {
    QProcess proces;
    proces.start(program, argumenty);
    // The wait also gives false when the program could not be started, so a missing tool ends up
    // here as well.
    if (!proces.waitForFinished(30000) || proces.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(proces.readAllStandardError()));
    return QString::fromUtf8(proces.readAllStandardOutput());
}

// The printed text page by page, as pdftotext lays it out.
QStringList StranyPdf(const QString& pdf) {
    // The last "-" sends the text to standard output. Every page ends with a form feed, so the
    // split leaves one empty piece after the last page.
    QStringList strany =
        Spusti(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(u'\f');
    // Two pages come as "A\fB\f" and split into A, B and an empty piece, which is dropped here. A
    // single piece goes, so a blank page printed at the end would still be counted.
    if (!strany.isEmpty() && strany.last().trimmed().isEmpty())
        strany.removeLast();
    return strany;
}

// Folding the spaces takes out the padding that the -layout option puts in to imitate the page.
QStringList NeprazdneRiadky(const QStringList& strany) {
    QStringList riadky;
    for (const QString& strana : strany)
        for (const QString& riadok : strana.split(u'\n'))
            if (!riadok.trimmed().isEmpty())
                riadky << riadok.simplified();
    return riadky;
}

// Treats the expected lines the same way as the printed ones above, so that the two lists can be
// compared directly.
QStringList NeprazdneRiadky(std::span<const std::string> riadky) {
    QStringList neprazdne;
    for (const QString& riadok : NaZoznam(riadky))
        if (!riadok.trimmed().isEmpty())
            neprazdne << riadok.simplified();
    return neprazdne;
}

// One printed line as poppler sees it: its page, its top and left in points, its right end.
struct RiadokPdf {
    // Counted from 0 in the order of the document.
    int strana;
    // Measured down from the top of the page. It is the top of the word that opened the line;
    // words joined to it later do not move it.
    double hore;
    double vlavo;
    double vpravo;
};

// The page size is overwritten at each page, so it ends up as that of the last one. The lines of
// all pages stand in one list, told apart by their page number.
struct RozlozeniePdf {
    QSizeF strana;
    QList<RiadokPdf> riadky;
};

// The -bbox output lists words with their boxes and knows no lines, so the lines are put together
// here from words that share a page and a height.
RozlozeniePdf Rozlozenie(const QString& pdf) {
    const QString html =
        Spusti(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // One pattern with two alternatives keeps pages and words in the order they stand in the
    // output. Groups 1 and 2 are a page's size, groups 3 to 5 a word's left, top and right.
    static const QRegularExpression vzor(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"|"
                       "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\""));
    RozlozeniePdf rozlozenie;
    // The first page element raises this to 0 before its words are read.
    int strana = -1;
    for (const auto& zhoda : vzor.globalMatch(html)) {
        // Group 1 is empty when the match is a word, as only the page alternative fills it.
        if (!zhoda.captured(1).isEmpty()) {
            ++strana;
            rozlozenie.strana = {zhoda.captured(1).toDouble(), zhoda.captured(2).toDouble()};
            continue;
        }
        const double vlavo = zhoda.captured(3).toDouble();
        const double hore = zhoda.captured(4).toDouble();
        const double vpravo = zhoda.captured(5).toDouble();
        auto& riadky = rozlozenie.riadky;
        // Tops at 30.0 and 30.3 make one line, while the next line lies some 9 points lower and
        // starts a new one. The page is compared too, because lines on two pages can have the same
        // height.
        if (!riadky.isEmpty() && riadky.last().strana == strana &&
            qAbs(riadky.last().hore - hore) < 0.5) {
            // The widest extent is kept, so the result does not depend on the words coming from
            // left to right.
            riadky.last().vpravo = qMax(riadky.last().vpravo, vpravo);
            riadky.last().vlavo = qMin(riadky.last().vlavo, vlavo);
        } else {
            riadky.append({strana, hore, vlavo, vpravo});
        }
    }
    return rozlozenie;
}

} // namespace

// QTest runs init() and cleanup() around every data row, so the folder, the store and the host are
// fresh each time. The print queue alone lasts for the whole run. The object under test is
// declared after the store and the host it is given, and so is destroyed before them.
class TstVystup : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Kept apart from the export folder, so that the store's own files never appear among the
    // exported ones.
    fs::path koren_;
    QString export_;
    std::unique_ptr<Sklad> sklad_;
    // Answers prompts from queues filled by the tests, lets a hook change the printer, and records
    // the prompts for checking afterwards.
    std::unique_ptr<TestovaciHostitel> hostitel_;
    std::unique_ptr<VystupKontaktov> vystup_;
    // Where the machine has CUPS, every test here runs beside a default queue of its own,
    // as on a desktop with a printer.
    std::unique_ptr<SukromnyCups> cups_;

    // Contacts get their numbers in the order of the list, from 1 in a new store. The tests count
    // on this when they pass a number to a command.
    void Naplnit(const QList<Kontakt>& kontakty) {
        for (const Kontakt& k : kontakty)
            sklad_->PridajKontakt(k);
    }

    // Record i holds Vzor(i), so a test can work out the expected listing without reading the
    // store.
    void Naplnit(int pocet) {
        for (int i = 1; i <= pocet; ++i)
            sklad_->PridajKontakt(Vzor(i));
    }

    // Lies in a folder made anew for every row, so if the file exists, the current test has
    // printed it.
    QString Pdf() const { return dir_->filePath(QStringLiteral("tlac.pdf")); }

    // Has to be called before the command. It prepares one accepted print dialog and turns the
    // printer to a PDF file in the hook, as a user would by choosing a file there.
    void TlacDoPdf() {
        const QString pdf = Pdf();
        hostitel_->odpovedeTlac.enqueue(true);
        // The path is captured by value because the hook runs after this function has returned.
        hostitel_->priTlaci = [pdf](QPrinter& tlaciaren) {
            tlaciaren.setOutputFormat(QPrinter::PdfFormat);
            tlaciaren.setOutputFileName(pdf);
        };
    }

    // Hidden files are listed as well, so that a temporary file left behind under a dotted name
    // also fails a test.
    QStringList Exportovane() const { return QDir(export_).entryList(QDir::Files | QDir::Hidden); }

private slots:
    void initTestCase() {
        // As the program does at start-up; the application font stays Qt's own, so a print
        // in any font but the card buffer's shows in the PDF's font list.
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans")});
        // Without CUPS the pointer stays null, and the tests that need a queue look at it and skip
        // themselves.
        if (!SukromnyCups::Dostupny())
            return;
        cups_ = std::make_unique<SukromnyCups>();
        // An empty text means success, otherwise it says what went wrong. A failure here keeps
        // QTest from running the tests at all.
        const QString chyba = cups_->Spusti();
        QVERIFY2(chyba.isEmpty(), qPrintable(chyba));
    }

    void cleanupTestCase() { cups_.reset(); }

    // The empty store is laid out on disk before Sklad is built on it, and the object under test
    // comes last because it needs both the store and the host.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        koren_ = Cesta(dir_->filePath(QStringLiteral("koren")));
        VytvorPrazdnySklad(koren_);
        export_ = dir_->filePath(QStringLiteral("texty"));
        QVERIFY(QDir().mkpath(export_));
        sklad_ = std::make_unique<Sklad>(koren_);
        hostitel_ = std::make_unique<TestovaciHostitel>();
        vystup_ = std::make_unique<VystupKontaktov>(*sklad_, *hostitel_);
    }

    // Runs after a failed test as well, when a command may have been left halfway.
    void cleanup() {
        // Every command ends with the normal pointer and the buffer empty; a fault here is
        // undone so that it fails this test only.
        const bool ukazovatelObnoveny = QApplication::overrideCursor() == nullptr;
        // Override pointers stack up, so they are taken off until none is left. This comes before
        // the checks because a failed QVERIFY returns at once and would leave the pointer to the
        // next test.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        QVERIFY(ukazovatelObnoveny);
        QVERIFY(vystup_->Schranka().isEmpty());
        hostitel_->Overenie();
    }

    // The empty contact shows that a card keeps its labels when there is nothing to put after
    // them.
    void kopirovanie_data() {
        QTest::addColumn<Kontakt>("kontakt");
        QTest::newRow("slovak letters") << Slovensky();
        QTest::newRow("markup and runs of spaces") << SoZnackami();
        QTest::newRow("every field empty") << Kontakt{};
    }

    void kopirovanie() {
        QFETCH(Kontakt, kontakt);
        // Two other contacts stand before the one copied, so a wrong number would bring a
        // different card.
        Naplnit({Vzor(1), Vzor(2), kontakt});

        vystup_->KopirujKontakt(3);

        // The expected lines come from KartaKontaktu, so this test is about how they travel. Their
        // wording is pinned down byte by byte in ulozenie().
        const auto karta = KartaKontaktu(kontakt);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasText() && data->hasHtml());
        QCOMPARE(data->text(), QString::fromStdString(SpojRiadky(karta)));
        QVERIFY(data->text().endsWith(QString::fromStdString(karta[7])));
        QVERIFY(data->text().startsWith(QStringLiteral("Meno: ")));
        // What a rich-text reader makes of the HTML is the card exactly as stored.
        QTextDocument precitane;
        precitane.setHtml(data->html());
        QCOMPARE(precitane.toPlainText(), NaZoznam(karta).join(u'\n'));
        // Plain HTML, which takes the font of the text it is pasted into.
        for (const char* vzhlad : {"font", "style", "size"})
            QVERIFY2(!data->html().contains(QLatin1String(vzhlad), Qt::CaseInsensitive),
                     qPrintable(data->html()));
        // The text only as UTF-8: a listed "text/plain" is offered on X11 as Latin-1 too.
        QVERIFY2(!data->formats().contains(QStringLiteral("text/plain")),
                 qPrintable(data->formats().join(u' ')));
        // Two names for the same UTF-8 bytes, the second being the one X11 programs ask for.
        for (const char* typ : {"text/plain;charset=utf-8", "UTF8_STRING"}) {
            QVERIFY(data->formats().contains(QLatin1String(typ)));
            QCOMPARE(data->data(QLatin1String(typ)), data->text().toUtf8());
        }
    }

    // A record edited by hand may hold control characters: every format on the clipboard
    // shows each of them by its code, so that no escape sequence reaches what the card is
    // pasted into; the tab and the card's line breaks stay.
    void riadiaceZnaky() {
        // The control characters are spread over several fields, and come from both ranges, below
        // U+0020 and from U+007F up.
        Kontakt k = Slovensky();
        k.meno = "J\x1B[31mán";
        // The zero is added as a single character, since a plain literal turned into a string
        // would end at it.
        k.priezvisko = "Nov\x07"s + '\0' + "ák";
        k.prezyvka = "Ja\x0Bno\x0C";
        k.funkcia = "riadi\tteľ\x7F";
        k.mesto = "\xC2\x90Žilina"; // U+0090, what the code page's undefined byte 0x90 reads to
        Naplnit({k});
        // Shows first that the store gives the characters back unchanged, so a difference found
        // below comes from the clipboard.
        QCOMPARE(sklad_->OtvorKontakt(1), k);

        vystup_->KopirujKontakt(1);

        // Builds the expected text: the character 0x1B becomes the six characters U+001B, while
        // tab, CR and LF pass through.
        const auto kodom = [](const QString& text) {
            QString vysledok;
            for (const QChar znak : text)
                if (znak.category() == QChar::Other_Control && znak != u'\t' && znak != u'\r' &&
                    znak != u'\n')
                    vysledok += QString::asprintf("U+%04X", znak.unicode());
                else
                    vysledok += znak;
            return vysledok;
        };
        // The opposite check, for formats whose exact content is not compared: it is enough that
        // no such character is left.
        const auto bezRiadiacich = [](const QString& text) {
            return std::none_of(text.begin(), text.end(), [](QChar znak) {
                return znak.category() == QChar::Other_Control && znak != u'\t' && znak != u'\r' &&
                       znak != u'\n';
            });
        };
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        const QString karta = QString::fromStdString(SpojRiadky(KartaKontaktu(k)));
        QCOMPARE(data->text(), kodom(karta));
        // Written out by hand, so that a mistake shared by kodom and the tested code would still
        // be noticed. The harmless rest of the escape sequence, "[31m", stays as text.
        QVERIFY(data->text().contains(QStringLiteral("Meno: JU+001B[31mán NovU+0007U+0000ák")));
        QVERIFY(data->text().contains(QStringLiteral("riadi\tteľU+007F")));
        QTextDocument precitane;
        precitane.setHtml(data->html());
        // A reader of HTML takes the tab for a space between words.
        QCOMPARE(precitane.toPlainText(),
                 kodom(NaZoznam(KartaKontaktu(k)).join(u'\n')).replace(u'\t', u' '));
        const QString vcard = QString::fromUtf8(data->data(QStringLiteral("text/vcard")));
        // A vCard cannot carry the C0 controls at all: they are left out of it.
        QVERIFY2(vcard.contains(QStringLiteral("N:Novák;J[31mán;;;")), qPrintable(vcard));
        // Goes through whatever formats are offered, so one added later is checked without
        // touching this test.
        for (const QString& typ : data->formats())
            QVERIFY2(bezRiadiacich(QString::fromUtf8(data->data(typ))), qPrintable(typ));
        QVERIFY(bezRiadiacich(data->html()));

        // Whatever else a window adds to the clipboard's data goes out the same way.
        QMimeData* ina = NovyTextSchranky(QStringLiteral("a\x1B[2J"));
        ina->setHtml(QStringLiteral("<p>b\x07</p>"));
        // Data set from outside gets the codes even as a vCard, whereas the card's own vCard above
        // has the characters left out. The closing CR and LF stay.
        ina->setData(QStringLiteral("text/vcard"), QByteArray("FN:c\x1B]0;x\x07\r\n"));
        QCOMPARE(ina->text(), QStringLiteral("aU+001B[2J"));
        QCOMPARE(ina->html(), QStringLiteral("<p>bU+0007</p>"));
        QCOMPARE(ina->data(QStringLiteral("text/vcard")), QByteArray("FN:cU+001B]0;xU+0007\r\n"));
        // The clipboard would take ownership of the data, but this object is never handed to it.
        delete ina;
    }

    // The second copy has to replace the first in full, in the plain text and in the HTML.
    void druheKopirovanie() {
        Kontakt prvy;
        // Fills the contact through the table of its fields with Prvy0, Prvy1 and so on, so one
        // search for "Prvy" finds a remnant of whichever field it came from.
        for (std::size_t i = 0; i < PoliaKontaktu.size(); ++i)
            prvy.*PoliaKontaktu[i] = "Prvy" + std::to_string(i);
        Naplnit({prvy, Vzor(2)});

        vystup_->KopirujKontakt(1);
        vystup_->KopirujKontakt(2);

        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(data->text(), QString::fromStdString(SpojRiadky(KartaKontaktu(Vzor(2)))));
        QVERIFY2(!data->text().contains(QStringLiteral("Prvy")), qPrintable(data->text()));
        QVERIFY2(!data->html().contains(QStringLiteral("Prvy")), qPrintable(data->html()));
        QTextDocument precitane;
        precitane.setHtml(data->html());
        QCOMPARE(precitane.toPlainText(), NaZoznam(KartaKontaktu(Vzor(2))).join(u'\n'));
    }

    // The first export gives every contact without a UID one, saved with its card in
    // batches that cross the export's hundreds; a UID a card has stays, and so does the
    // rest of the card. The next export gives the same UIDs.
    void prvyVyvoz() {
        Naplnit(150);
        // Contact 5 brings its own UID, which has to appear unchanged in the export.
        sklad_->UlozKartu(5, "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:5\r\nEND:VCARD\r\n");
        // Contact 120 has a card without a UID, so one has to be added and the note kept. It also
        // lies past the first hundred.
        sklad_->UlozKartu(120, "BEGIN:VCARD\r\nVERSION:4.0\r\nNOTE:poznámka\r\nEND:VCARD\r\n");
        std::vector<int> cisla;
        for (int i = 1; i <= 150; ++i)
            cisla.push_back(i);

        const TextVyvozu prvy = TextVyvozuVcard(*sklad_, cisla, VerziaVcard::V30);
        QVERIFY(prvy.vynechane.empty());
        // Zero says that no UID was given out without also being saved.
        QCOMPARE(prvy.bezUlozenehoUid, 0);
        QStringList uidy;
        const QString text = QString::fromStdString(prvy.text);
        // Line breaks on both sides let just a whole UID line match, and not the same letters
        // inside another property.
        for (const auto& zhoda :
             QRegularExpression(QStringLiteral("\r\nUID:([^\r]*)\r\n")).globalMatch(text))
            uidy << zhoda.captured(1);
        QCOMPARE(uidy.size(), 150);
        // A set drops duplicates, so 150 left in it means that no two contacts share a UID.
        QCOMPARE(QSet<QString>(uidy.begin(), uidy.end()).size(), 150);
        // The list counts from 0 and the contacts from 1, so this is contact 5.
        QCOMPARE(uidy[4], QStringLiteral("urn:uuid:5"));
        for (int i = 1; i <= 150; ++i) {
            // A contact with no card reads as an empty text, which then fails the check below with
            // a message.
            const std::string karta = sklad_->CitajKartu(i).value_or("");
            QVERIFY2(QString::fromStdString(karta).contains("UID:" + uidy[i - 1]), karta.c_str());
        }
        QVERIFY(sklad_->CitajKartu(120).value_or("").find("NOTE:poznámka") != std::string::npos);
        // The second export is compared whole, so neither the UIDs nor anything else may change
        // between the two.
        QCOMPARE(TextVyvozuVcard(*sklad_, cisla, VerziaVcard::V30).text, prvy.text);
    }

    // The ending .txt is kept in whatever case it was typed. Another ending does not count, so
    // "kontakt.text" becomes "kontakt.text.txt".
    void ulozenie_data() {
        QTest::addColumn<QString>("zvolene");
        QTest::addColumn<QString>("subor");
        QTest::newRow("name without ending") << "kontakt"
                                             << "kontakt.txt";
        QTest::newRow("name with ending") << "kontakt.txt"
                                          << "kontakt.txt";
        QTest::newRow("ending in capitals") << "KONTAKT.TXT"
                                            << "KONTAKT.TXT";
        QTest::newRow("another ending") << "kontakt.text"
                                        << "kontakt.text.txt";
        QTest::newRow("ending inside the name") << "kontakt.txt.bak"
                                                << "kontakt.txt.bak.txt";
    }

    void ulozenie() {
        QFETCH(QString, zvolene);
        QFETCH(QString, subor);
        Naplnit({Vzor(1), Slovensky()});
        hostitel_->odpovedeUlozitAko.enqueue(QDir(export_).filePath(zvolene));

        vystup_->UlozAkoText(nullptr, 2);

        QCOMPARE(hostitel_->Texty(TestovaciHostitel::Druh::UlozitAko),
                 QStringList{QStringLiteral("Uložiť ako text | Textový dokument (*.txt)")});
        // Exactly one file, under the completed name: nothing may be left under the name as it was
        // typed.
        QCOMPARE(Exportovane(), QStringList{subor});
        // The file is in Windows-1250, one byte a letter: \xBE is ľ and \x8E is Ž. Every line ends
        // with CR and LF, the last one too. The mobile number follows the telephone, although it
        // is the last member of Kontakt, and the address joins street, postcode and town.
        QCOMPARE(Citaj(Cesta(QDir(export_).filePath(subor))),
                 "Meno: J\xE1n Nov\xE1k\r\n"
                 "Prez\xFDvka: Jano\r\n"
                 "Funkcia: riadite\xBE\r\n"
                 "Adresa: Hlavn\xE1 5, 010 01 \x8Eilina\r\n"
                 "Telef\xF3n: 041 555 1234\r\n"
                 "Mobil: 0905 123 456\r\n"
                 "E-mail: jan@novak.sk\r\n"
                 "Web: www.novak.sk\r\n"s);
    }

    // In the last two rows the typed name does not exist, but the name with its ending does, so
    // the question has to be about the latter.
    void nahradenie_data() {
        QTest::addColumn<QString>("zvolene");
        QTest::addColumn<QString>("existujuci");
        QTest::addColumn<bool>("odpoved");
        QTest::newRow("no keeps the file") << "kontakt.txt"
                                           << "kontakt.txt" << false;
        QTest::newRow("yes replaces it") << "kontakt.txt"
                                         << "kontakt.txt" << true;
        QTest::newRow("asked about the name with its ending") << "kontakt"
                                                              << "kontakt.txt" << false;
        QTest::newRow("ending added, then replaced") << "kontakt"
                                                     << "kontakt.txt" << true;
    }

    void nahradenie() {
        QFETCH(QString, zvolene);
        QFETCH(QString, existujuci);
        QFETCH(bool, odpoved);
        Naplnit({Vzor(1)});
        const fs::path cesta = Cesta(QDir(export_).filePath(existujuci));
        // Known old content, by which a refused replacement can be told from one that went
        // through.
        Zapis(cesta, "stary obsah");
        hostitel_->odpovedeUlozitAko.enqueue(QDir(export_).filePath(zvolene));
        hostitel_->odpovedeOtazka.enqueue(odpoved);

        vystup_->UlozAkoText(nullptr, 1);

        QCOMPARE(
            hostitel_->Texty(TestovaciHostitel::Druh::Otazka),
            QStringList{
                QStringLiteral("Súbor „%1“ už existuje. Chcete ho nahradiť?").arg(existujuci)});
        // After "no" the old bytes have to be there untouched, after "yes" the whole encoded card
        // and nothing of the old text.
        QCOMPARE(QByteArray::fromStdString(Citaj(cesta)),
                 QByteArray::fromStdString(odpoved ? ZakodujRiadky(KartaKontaktu(Vzor(1)), cesta)
                                                   : "stary obsah"s));
        QCOMPARE(Exportovane(), QStringList{existujuci});
    }

    void zrusenieUlozenia() {
        Naplnit(1);
        // An empty name is how the host reports a cancelled dialog.
        hostitel_->odpovedeUlozitAko.enqueue(QString());

        vystup_->UlozAkoText(nullptr, 1);

        QCOMPARE(Exportovane(), QStringList());
        // The save dialog was the only prompt: no question about replacing a file may follow it.
        QCOMPARE(hostitel_->vyzvy.size(), 1);
    }

    void neulozitelnyRiadok() {
        // A lone LF stays inside a field when read, and must not split the exported line.
        Zapis(koren_ / "Kontakty" / "kon1.jdb", "Ján\nMária\r\nNovák\r\n");
        // The record was written straight to disk, past the store, so the count is set by hand and
        // the list read again before the command can find the contact.
        sklad_->NastavPocetKontaktov(1);
        sklad_->NacitajZoznam();
        const QString nazov = QDir(export_).filePath(QStringLiteral("kontakt.txt"));
        hostitel_->odpovedeUlozitAko.enqueue(nazov);

        // QFAIL returns from the test, so it is reached only when nothing was thrown.
        try {
            vystup_->UlozAkoText(nullptr, 1);
            QFAIL("saved a line break inside a line");
        } catch (const ChybaSuboru& chyba) {
            // The error names the file that was to be saved, not the record that holds the odd
            // line.
            QCOMPARE(chyba.cesta(), Cesta(nazov));
        }
        // Not even an empty or partly written file may remain.
        QCOMPARE(Exportovane(), QStringList());
    }

    void tlacKontaktu_data() {
        QTest::addColumn<Kontakt>("kontakt");
        QTest::newRow("slovak letters") << Slovensky();
        QTest::newRow("markup prints as it is") << SoZnackami();
        QTest::newRow("line wider than the page") << SDlhymWebom();
    }

    void tlacKontaktu() {
        QFETCH(Kontakt, kontakt);
        Naplnit({Vzor(1), kontakt});
        TlacDoPdf();

        vystup_->TlacKontakt(nullptr, 2);

        QCOMPARE(hostitel_->Texty(TestovaciHostitel::Druh::Tlac).size(), 1);
        const auto karta = KartaKontaktu(kontakt);
        const QStringList strany = StranyPdf(Pdf());
        QCOMPARE(strany.size(), 1);
        // Compared by words, because the long web address is allowed to wrap.
        QCOMPARE(Slova(strany), Slova(NaZoznam(karta)));
        // The font name comes from the substitution made in initTestCase(), so finding it here
        // shows that the print asked for MS Sans Serif.
        QVERIFY(Spusti(QStringLiteral("pdffonts"), {Pdf()}).contains(u"LiberationSans"));
        // Looks for a title line with something after the colon, so a title that is missing or
        // empty passes. The multiline option lets the pattern start at any line of the output.
        QVERIFY(!Spusti(QStringLiteral("pdfinfo"), {Pdf()})
                     .contains(QRegularExpression(QStringLiteral("^Title: *\\S"),
                                                  QRegularExpression::MultilineOption)));

        // From the top-left corner of the printable area, 8-point lines, nothing past the
        // right edge.
        const RozlozeniePdf rozlozenie = Rozlozenie(Pdf());
        // In points, the unit that pdftotext reports, so the two can be compared without
        // conversion.
        const QRectF plocha = vystup_->Tlaciaren().pageLayout().paintRect(QPageLayout::Point);
        // At least eight and not exactly eight, as a wrapped line is counted more than once.
        QVERIFY(rozlozenie.riadky.size() >= 8);
        const RiadokPdf& prvy = rozlozenie.riadky[0];
        QVERIFY2(qAbs(prvy.vlavo - plocha.left()) < 1.5, qPrintable(QString::number(prvy.vlavo)));
        QVERIFY2(qAbs(prvy.hore - plocha.top()) < 2, qPrintable(QString::number(prvy.hore)));
        const double krok = rozlozenie.riadky[1].hore - prvy.hore;
        // Lines of an 8-point font stand a little more than 8 points apart, so the range leaves
        // room for its spacing but not for a clearly larger font.
        QVERIFY2(krok > 8.5 && krok < 10, qPrintable(QString::number(krok)));
        for (const RiadokPdf& riadok : rozlozenie.riadky)
            QVERIFY(riadok.vpravo <= plocha.right() + 0.5);
    }

    void tlacDatabazy() {
        Naplnit(30);
        TlacDoPdf();
        bool normalnyUkazovatel = false;
        // The hook set by TlacDoPdf is kept and called from the new one, which also notes the
        // pointer at the moment the dialog would be open. A command that changed the pointer has
        // to put it back before asking.
        const auto doPdf = hostitel_->priTlaci;
        hostitel_->priTlaci = [&](QPrinter& tlaciaren) {
            normalnyUkazovatel = QApplication::overrideCursor() == nullptr;
            doPdf(tlaciaren);
        };

        vystup_->TlacDatabazu(nullptr);

        QVERIFY(normalnyUkazovatel);
        const auto vypis = VypisDatabazy(30, [](int k) { return Vzor(k); });
        const QStringList strany = StranyPdf(Pdf());
        // With three pages there are at least two page breaks for the check of positions below.
        QVERIFY2(strany.size() >= 3, qPrintable(QString::number(strany.size())));
        const QStringList vytlacene = NeprazdneRiadky(strany);
        QCOMPARE(vytlacene, NeprazdneRiadky(vypis));
        QCOMPARE(vytlacene.last(), QStringLiteral("Printed by Tobrel 3.0"));

        // The empty line after each card takes its place on the page, and every page
        // starts at the top of the printable area.
        const RozlozeniePdf rozlozenie = Rozlozenie(Pdf());
        // Printed lines and boxes have to match one to one, because the loop below uses the same
        // index for both.
        QCOMPARE(rozlozenie.riadky.size(), vytlacene.size());
        // Taken as the height of one document line, by which all the positions below are reckoned.
        const double krok = rozlozenie.riadky[1].hore - rozlozenie.riadky[0].hore;
        const QRectF plocha = vystup_->Tlaciaren().pageLayout().paintRect(QPageLayout::Point);
        // Empty lines leave no text in the PDF and have to be counted from the listing. For the
        // lines A, B, empty, C this holds 0, 1, 3.
        std::vector<int> cisla; // document line of each printed line
        for (int i = 0; i < static_cast<int>(vypis.size()); ++i)
            if (!vypis[static_cast<std::size_t>(i)].empty())
                cisla.push_back(i);
        int zaciatok = 0; // document line at the top of the page
        for (qsizetype i = 0; i < rozlozenie.riadky.size(); ++i) {
            const RiadokPdf& riadok = rozlozenie.riadky[i];
            const int cislo = cisla[static_cast<std::size_t>(i)];
            // The first line of a page sets the reference for the rest of that page.
            if (i == 0 || riadok.strana != rozlozenie.riadky[i - 1].strana) {
                // A page may open with the empty lines that no longer fit on the last one.
                const double pred = (riadok.hore - plocha.top()) / krok;
                const int prazdne = i == 0 ? 0 : cislo - cisla[static_cast<std::size_t>(i - 1)] - 1;
                // The gap above the first text has to be a whole number of lines, and no more of
                // them than the document has empty ones at that place.
                QVERIFY(qAbs(pred - qRound(pred)) < 0.1 && qRound(pred) <= prazdne);
                zaciatok = cislo - qRound(pred);
            }
            QVERIFY2(qAbs(riadok.hore - plocha.top() - (cislo - zaciatok) * krok) < 1,
                     qPrintable(vytlacene[i]));
        }
    }

    void zrusenaTlac_data() {
        QTest::addColumn<bool>("databaza");
        QTest::newRow("one contact") << false;
        QTest::newRow("whole store") << true;
    }

    void zrusenaTlac() {
        QFETCH(bool, databaza);
        Naplnit(2);
        // The printer is turned to a file beforehand, so a command that printed in spite of the
        // refusal would leave that file behind.
        vystup_->Tlaciaren().setOutputFormat(QPrinter::PdfFormat);
        vystup_->Tlaciaren().setOutputFileName(Pdf());
        hostitel_->odpovedeTlac.enqueue(false);

        if (databaza)
            vystup_->TlacDatabazu(nullptr);
        else
            vystup_->TlacKontakt(nullptr, 1);

        QCOMPARE(hostitel_->Texty(TestovaciHostitel::Druh::Tlac).size(), 1);
        QVERIFY(!QFile::exists(Pdf()));
        // Checked here as well as in cleanup(), so that the failure is reported at the cancelled
        // print itself.
        QVERIFY(vystup_->Schranka().isEmpty());
    }

    void chybajuciZaznam() {
        Naplnit(3);
        // Removed behind the store's back: it still counts three contacts and meets the gap only
        // when it reads the second.
        fs::remove(koren_ / "Kontakty" / "kon2.jdb");

        try {
            vystup_->TlacDatabazu(nullptr);
            QFAIL("printed a store with a missing record");
        } catch (const ChybaSuboru& chyba) {
            QCOMPARE(chyba.cesta(), koren_ / "Kontakty" / "kon2.jdb");
        }
        // The error comes before the print dialog, so the user is not asked about a print that
        // cannot be made.
        QCOMPARE(hostitel_->vyzvy.size(), 0);
    }

    void chybaTlace() {
        Naplnit(1);
        // The folder "chyba" is never created, so the file cannot be opened for writing.
        const QString pdf = dir_->filePath(QStringLiteral("chyba/tlac.pdf"));
        hostitel_->odpovedeTlac.enqueue(true);
        hostitel_->priTlaci = [pdf](QPrinter& tlaciaren) {
            tlaciaren.setOutputFormat(QPrinter::PdfFormat);
            tlaciaren.setOutputFileName(pdf);
        };
        // Qt prints this warning when painting cannot start. Announcing it keeps it out of the
        // log, and the test fails if it does not come.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");

        try {
            vystup_->TlacKontakt(nullptr, 1);
            QFAIL("a print that could not be written went unnoticed");
        } catch (const ChybaSuboru& chyba) {
            QCOMPARE(chyba.cesta(), Cesta(pdf));
        }
    }

    void nastavenieTlace() {
        Naplnit(1);
        const QString pdf = Pdf();
        // Just the setup hook changes the printer and none is set for printing, so the print comes
        // out right only if the settings last from one command to the next.
        hostitel_->priNastaveni = [pdf](QPrinter& tlaciaren) {
            tlaciaren.setOutputFormat(QPrinter::PdfFormat);
            tlaciaren.setOutputFileName(pdf);
            tlaciaren.setPageOrientation(QPageLayout::Landscape);
        };
        hostitel_->odpovedeTlac.enqueue(true);

        vystup_->NastavenieTlace(nullptr);
        vystup_->TlacKontakt(nullptr, 1);

        QCOMPARE(hostitel_->Texty(TestovaciHostitel::Druh::NastavenieTlace).size(), 1);
        const RozlozeniePdf rozlozenie = Rozlozenie(pdf);
        // A page wider than it is high shows that the orientation got through as well as the file
        // name.
        QVERIFY(rozlozenie.strana.width() > rozlozenie.strana.height());
        QCOMPARE(Slova(StranyPdf(pdf)), Slova(NaZoznam(KartaKontaktu(Vzor(1)))));
    }

    // Without a printer chosen the program prints to the default queue.
    void tlacCezFrontu() {
        // The pointer is set in initTestCase(), and only where CUPS is present.
        if (!cups_)
            QSKIP("no CUPS on this machine: printing through a queue not tried");
        Naplnit(2);
        // Nothing has turned the printer to a file, so it has to stand on the default queue from
        // the start.
        QCOMPARE(vystup_->Tlaciaren().outputFormat(), QPrinter::NativeFormat);
        QCOMPARE(vystup_->Tlaciaren().printerName(), SukromnyCups::Fronta);
        hostitel_->odpovedeTlac.enqueue(true);

        vystup_->TlacKontakt(nullptr, 2);

        // The queue works in its own time, so the result is read again and again for up to a
        // minute. While the file is missing or unfinished, the tool's failure text or a part of
        // the words does not match and the wait goes on.
        QTRY_COMPARE_WITH_TIMEOUT(Slova(StranyPdf(cups_->Vystup())),
                                  Slova(NaZoznam(KartaKontaktu(Vzor(2)))), 60000);
    }

    void dialogyTlaceQt_data() {
        QTest::addColumn<bool>("nastavenie");
        QTest::addColumn<QString>("titulok");
        QTest::newRow("printer setup") << true << QStringLiteral("Nastavenie tlače");
        QTest::newRow("print") << false << QStringLiteral("Print");
    }

    // The program's printer setup is the print dialog, so that the printer itself can be
    // chosen; what is chosen there stays with the program's printer. A PDF file chosen
    // before is what either dialog opens on, also where the machine has printers.
    void dialogyTlaceQt() {
        QFETCH(bool, nastavenie);
        QFETCH(QString, titulok);
        QtHostitel qt;
        QPrinter tlaciaren;
        tlaciaren.setOutputFormat(QPrinter::PdfFormat);
        tlaciaren.setOutputFileName(Pdf());
        tlaciaren.setPageOrientation(QPageLayout::Landscape);
        // The timer's function only notes what it saw and the checks come after the dialog has
        // closed. A failed check inside it would return from that function alone and leave the
        // dialog open.
        QString zobrazene;
        QString zobrazenaTlaciaren;
        bool tlacovyDialog = false;
        QTimer odpoved;
        odpoved.setSingleShot(true);
        // The dialog blocks the test until it is closed, so it has to be answered from its own
        // event loop. The timer is therefore started before the dialog is opened.
        connect(&odpoved, &QTimer::timeout, this, [&] {
            QWidget* okno = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QPrintDialog*>(okno);
            tlacovyDialog = dialog != nullptr;
            if (okno)
                zobrazene = okno->windowTitle();
            // "printers" is the object name of the list of printers inside Qt's dialog.
            if (auto* tlaciarne =
                    okno ? okno->findChild<QComboBox*>(QStringLiteral("printers")) : nullptr)
                zobrazenaTlaciaren = tlaciarne->currentText();
            // Some other window is closed too, since the test would otherwise wait for it without
            // end.
            if (dialog)
                dialog->accept();
            else if (okno)
                okno->close();
        });
        odpoved.start(0);

        if (nastavenie)
            qt.NastavenieTlace(nullptr, tlaciaren);
        else
            QVERIFY(qt.Tlac(nullptr, tlaciaren));

        QVERIFY(tlacovyDialog);
        QCOMPARE(zobrazene, titulok);
        QVERIFY2(zobrazenaTlaciaren.contains(QStringLiteral("PDF")),
                 qPrintable(zobrazenaTlaciaren));
        // Accepting the dialog without a change has to leave the format, the file and the
        // orientation as they were.
        QCOMPARE(tlaciaren.outputFormat(), QPrinter::PdfFormat);
        QCOMPARE(tlaciaren.outputFileName(), Pdf());
        QCOMPARE(tlaciaren.pageLayout().orientation(), QPageLayout::Landscape);
    }

    // The program's printer keeps the printer or PDF file chosen last, in print and printer
    // setup alike, and each dialog opens on it.
    void tlaciarenPoslednaVolba() {
        if (!cups_)
            QSKIP("no CUPS on this machine: choosing between printers not tried");
        // The first step expects the dialog to open on this queue, so it is made sure of before
        // the steps begin.
        QCOMPARE(QPrinterInfo::defaultPrinterName(), QString::fromLatin1(SukromnyCups::Fronta));
        // Translated in the dialog's own context, so that it equals the entry in the list whatever
        // the language.
        const QString subor = QPrintDialog::tr("Print to File (PDF)");
        struct Krok {
            bool nastavenie; // printer setup, else print
            // What the dialog has to show when it opens, before anything is picked in it.
            QString otvorena;
            // What to pick in the dialog; empty accepts it as it opened.
            QString volba;
            bool zrusit = false; // cancelled: the last choice stays
        };
        const QString kancelaria = QString::fromLatin1(SukromnyCups::Fronta);
        const QString chodba = QString::fromLatin1(SukromnyCups::DruhaFronta);
        // Every step opens on what the ones before it left. The first picks the second queue, so
        // the next opens there. The two cancelled steps pick the first queue in vain, and the step
        // after them still opens on the file.
        const QList<Krok> kroky{{false, kancelaria, chodba},     {true, chodba, subor},
                                {false, subor, QString()},       {false, subor, kancelaria, true},
                                {true, subor, kancelaria, true}, {true, subor, chodba},
                                {false, chodba, QString()}};
        QtHostitel qt;
        QPrinter& tlaciaren = vystup_->Tlaciaren();
        // The page chosen goes along with the printer.
        tlaciaren.setPageOrientation(QPageLayout::Landscape);
        for (const Krok& krok : kroky) {
            QString otvorena;
            QString nazovSuboru;
            // Armed anew for each step, before its dialog opens. The references stay good because
            // the dialog is answered within the same turn of the loop.
            QTimer::singleShot(0, this, [&] {
                auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                auto* tlaciarne = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
                auto* nazov = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
                // Read before anything is picked, or it would show the new choice and not the one
                // the dialog opened on.
                otvorena = tlaciarne->currentText();
                nazovSuboru = nazov->text();
                if (!krok.volba.isEmpty())
                    tlaciarne->setCurrentIndex(tlaciarne->findText(krok.volba));
                // The name can be filled in once the file entry has been picked.
                if (krok.volba == subor)
                    nazov->setText(Pdf());
                if (krok.zrusit)
                    dialog->reject();
                else
                    dialog->accept();
            });
            if (krok.nastavenie)
                qt.NastavenieTlace(nullptr, tlaciaren);
            else
                QCOMPARE(qt.Tlac(nullptr, tlaciaren), !krok.zrusit);
            QCOMPARE(otvorena, krok.otvorena);
            if (otvorena == subor)
                QCOMPARE(nazovSuboru, Pdf());
            // The pick counts only if there was one and the dialog was accepted. Otherwise the
            // printer has to stay on what the dialog opened with.
            const QString zvolena =
                krok.volba.isEmpty() || krok.zrusit ? krok.otvorena : krok.volba;
            if (zvolena == subor) {
                QCOMPARE(tlaciaren.outputFormat(), QPrinter::PdfFormat);
                QCOMPARE(tlaciaren.outputFileName(), Pdf());
            } else {
                // Going back from a file to a queue has to undo the PDF format too, not just
                // change the name of the printer.
                QCOMPARE(tlaciaren.outputFormat(), QPrinter::NativeFormat);
                QCOMPARE(tlaciaren.printerName(), zvolena);
            }
            QCOMPARE(tlaciaren.pageLayout().orientation(), QPageLayout::Landscape);
        }
    }

    // More than 50 pages are asked about first; the answer says how many. Pages here are so
    // short that each line of the document takes one.
    void dlhaTlac_data() {
        QTest::addColumn<int>("kontakty"); // 0: the card of contact 1
        QTest::addColumn<bool>("pokracovat");
        // Finds the largest store whose listing has at most 50 lines, so the rows stay right at
        // the limit even if the listing changes its length.
        int najviac = 1;
        while (VypisDatabazy(najviac + 1, Vzor).size() <= 50)
            ++najviac;
        QTest::newRow("card") << 0 << false;
        QTest::newRow("50 pages") << najviac << false;
        QTest::newRow("51 pages and more, printed") << najviac + 1 << true;
        QTest::newRow("51 pages and more, declined") << najviac + 1 << false;
        // Enough contacts for the page count to need the space between thousands and hundreds.
        QTest::newRow("thousands, declined") << 120 << false;
    }
    void dlhaTlac() {
        QFETCH(int, kontakty);
        QFETCH(bool, pokracovat);
        // Zero stands for printing one card, which still needs a contact in the store.
        Naplnit(std::max(kontakty, 1));
        TlacDoPdf();
        const auto doPdf = hostitel_->priTlaci;
        // The page is made 5 mm high, about 14 points: one line of some 9 points fits on it and
        // two do not. The size is set in the hook, as if chosen in the dialog, so the pages have
        // to be counted after that.
        hostitel_->priTlaci = [&](QPrinter& tlaciaren) {
            doPdf(tlaciaren);
            tlaciaren.setPageSize(QPageSize(QSizeF(100, 5), QPageSize::Millimeter));
            tlaciaren.setPageMargins(QMarginsF(0, 0, 0, 0));
        };
        // A card has eight lines. In the listing the empty lines count too, as each of them takes
        // a page here.
        const int strany = kontakty == 0 ? 8 : int(VypisDatabazy(kontakty, Vzor).size());
        const bool otazka = strany > 50;
        // An answer is queued only where a question is due.
        if (otazka)
            hostitel_->odpovedeOtazka.enqueue(pokracovat);

        if (kontakty == 0)
            vystup_->TlacKontakt(nullptr, 1);
        else
            vystup_->TlacDatabazu(nullptr);

        QString cislo = QString::number(strany);
        // 1080 becomes "1 080".
        if (strany >= 1000)
            cislo.insert(cislo.size() - 3, u' ');
        QCOMPARE(hostitel_->Texty(TestovaciHostitel::Druh::Otazka),
                 otazka
                     ? QStringList{QStringLiteral("Tlač bude mať %1 strán. Pokračovať?").arg(cislo)}
                     : QStringList());
        // The file is missing only after a declined question.
        QCOMPARE(QFile::exists(Pdf()), !otazka || pokracovat);
        if (QFile::exists(Pdf())) {
            const QString info = Spusti(QStringLiteral("pdfinfo"), {Pdf()});
            // The line end after the number keeps 8 pages from being found in 80.
            QVERIFY2(
                info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(strany))),
                qPrintable(info));
        }
    }

    // Each command is tried with a row past the last contact, with a record file that the count
    // does not include, with an empty store and with row 0.
    void straze_data() {
        QTest::addColumn<QString>("prikaz");
        QTest::addColumn<int>("zaznamy"); // record files on disk
        QTest::addColumn<int>("pocet");
        QTest::addColumn<int>("n");
        for (const QString& prikaz :
             {QStringLiteral("copy"), QStringLiteral("save"), QStringLiteral("print")}) {
            const QByteArray p = prikaz.toUtf8();
            QTest::addRow("%s: trailing empty row", p.data()) << prikaz << 2 << 2 << 3;
            QTest::addRow("%s: record file past the count", p.data()) << prikaz << 3 << 2 << 3;
            QTest::addRow("%s: no contacts", p.data()) << prikaz << 1 << 0 << 1;
            QTest::addRow("%s: header row", p.data()) << prikaz << 2 << 2 << 0;
        }
        QTest::addRow("whole store: no contacts") << QStringLiteral("store") << 1 << 0 << 1;
    }

    void straze() {
        QFETCH(QString, prikaz);
        QFETCH(int, zaznamy);
        QFETCH(int, pocet);
        QFETCH(int, n);
        // The records are written first and the count is set apart from them. That is how record 3
        // can exist on disk while the store counts two contacts.
        Naplnit(zaznamy);
        sklad_->NastavPocetKontaktov(pocet);
        // A mark that has to survive: if the clipboard holds something else at the end, the
        // command has touched it.
        QGuiApplication::clipboard()->setText(QStringLiteral("pred"));
        // Answers ready for every prompt, so that only the guard can stop the command.
        hostitel_->odpovedeUlozitAko.enqueue(QDir(export_).filePath(QStringLiteral("k")));
        TlacDoPdf();

        if (prikaz == u"copy")
            vystup_->KopirujKontakt(n);
        else if (prikaz == u"save")
            vystup_->UlozAkoText(nullptr, n);
        else if (prikaz == u"print")
            vystup_->TlacKontakt(nullptr, n);
        else
            vystup_->TlacDatabazu(nullptr);

        QCOMPARE(hostitel_->vyzvy.size(), 0);
        // The answers still waiting in the queues show that no dialog took them.
        QCOMPARE(hostitel_->odpovedeUlozitAko.size(), 1);
        QCOMPARE(hostitel_->odpovedeTlac.size(), 1);
        // Taken out by hand, so that cleanup() does not meet answers left over on purpose.
        hostitel_->odpovedeUlozitAko.clear();
        hostitel_->odpovedeTlac.clear();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("pred"));
        QCOMPARE(Exportovane(), QStringList());
        QVERIFY(!QFile::exists(Pdf()));
    }
};

// Creates the QApplication that the clipboard, the dialogs and the override pointer need, then
// runs the private slots as tests.
QTEST_MAIN(TstVystup)
#include "tst_output.moc"
