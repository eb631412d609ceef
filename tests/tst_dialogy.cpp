// The contact dialogs, the delete confirmations and the about box, driven through their
// real buttons and keys as a user would, on a store in a temporary folder.
#include "about.h"
#include "adresy.h"
#include "chyba_suboru.h"
#include "del1.h"
#include "delete.h"
#include "edit.h"
#include "klavesnica.h"
#include "odolnost/porucha.h"
#include "pridajk.h"
#include "sklad.h"
#include "subory.h"
#include "testovaci_hostitel.h"
#include "trvala_karta.h"
#include "vlast.h"
#include "vzor.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdlib.h>

namespace fs = std::filesystem;

// Failure messages name every field.
char* toString(const Kontakt& k) {
    // QCOMPARE releases the returned text with delete[], so the joined string goes through
    // QTest::toString, which allocates it that way. A pointer into the QStringList would be gone
    // by the time the failure message is printed.
    QStringList polia;
    for (const auto pole : PoliaKontaktu)
        polia << QString::fromStdString(k.*pole);
    return QTest::toString(polia.join(" | "));
}

namespace {

using Druh = TestovaciHostitel::Druh;

// fromStdString reads the bytes as UTF-8, which is what lets store texts with Slovak letters be
// compared with QString values taken from the widgets.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// No field is left empty, so a field that a dialog drops or swaps with another shows up in a
// comparison. The initialisers follow the member order of Kontakt: name, surname, nickname,
// position, street, town, postcode, telephone, e-mail, web, mobile. The clipboard text expected in
// vlastnosti() is built from these values, so a change here has to be made there too.
const Kontakt Jan = {
    "Ján",         "Novák",  "Jano",          "riaditeľ",          "Hlavná 5",
    "Žilina",      "010 01", "041/123 45 67", "jan@novak.example", "http://www.novak.example",
    "0903 123 456"};

Kontakt Vynulovany() {
    Kontakt k;
    k.email = "@";
    k.web = "http://";
    return k;
}

// The dialogs' field names in record-file order.
using MenaPoli = std::array<const char*, PocetPoliKontaktu>;
// Shared by the add and edit dialogs. Vypis and Obsah pair entry i with PoliaKontaktu[i], so the
// order here is what ties a widget to its field: swapping two names would make the tests type and
// read the wrong values without an error.
constexpr MenaPoli PoliaUpravy = {"meno", "priezvisko", "prezyvka", "Funkcia", "ulica", "Mesto",
                                  "psc",  "telefon",    "email",    "web",     "Mobil"};
// The properties dialog names its fields with other capitals ("Meno" for "meno", "mobil" for
// "Mobil"). findChild compares object names with case, so one table could not serve both forms.
constexpr MenaPoli PoliaVlastnosti = {"Meno", "Priezvisko", "Prezyvka", "Funkcia", "Ulica", "Mesto",
                                      "Psc",  "Telefon",    "Email",    "Web",     "mobil"};

// Callers use the result without a check. A missing field therefore ends the whole run through
// qFatal, with its name in the message, instead of crashing later on a null pointer.
QLineEdit* Pole(QWidget& okno, const char* meno) {
    auto* pole = okno.findChild<QLineEdit*>(meno);
    if (!pole)
        qFatal("no field %s", meno);
    return pole;
}

// Compares the caption without its mnemonic sign, so tests can write the text as the user reads
// it. The whole caption has to match, and with two equal captions the first one found is taken. No
// return is needed at the end because qFatal does not come back.
QPushButton* Tlacidlo(QWidget& okno, const QString& text) {
    for (auto* tlacidlo : okno.findChildren<QPushButton*>())
        if (tlacidlo->text().remove(u'&') == text)
            return tlacidlo;
    qFatal("no button %s", qPrintable(text));
}

// Sends a real press and release to the middle of the button, so the slot runs before this
// returns. After a button that closes the dialog, the rest of the step still runs with the dialog
// object alive but hidden.
void Klikni(QWidget& okno, const QString& text) {
    QTest::mouseClick(Tlacidlo(okno, text), Qt::LeftButton);
}

// Replaces a field's text as a user does: select all, then type over it.
void Prepis(QLineEdit* pole, const QString& text) {
    // Runs inside an Odpoved step, where the window is known to be active; the focus could not
    // move to the field in an inactive one.
    pole->setFocus();
    QTest::keyClick(pole, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty text would press no key and leave the selected old text in place, so it is
    // deleted explicitly. Writing Kontakt{} through Vypis needs this to empty fields that start
    // with a text of their own.
    if (text.isEmpty())
        QTest::keyClick(pole, Qt::Key_Delete);
    Napis(pole, text);
}

// Overwrites all eleven fields, the empty ones of the contact included, so nothing from before is
// left in the form. The text goes in as key presses, and handlers that react to typing, such as
// the summary of the add dialog, run as they would for a user.
void Vypis(QWidget& okno, const MenaPoli& mena, const Kontakt& k) {
    for (std::size_t i = 0; i < mena.size(); ++i)
        Prepis(Pole(okno, mena[i]), Q(k.*PoliaKontaktu[i]));
}

// The reverse of Vypis. It reads the widgets and not the store, so it also works on a dialog
// object after it was closed, which several tests use to see what the form was left with.
Kontakt Obsah(QWidget& okno, const MenaPoli& mena) {
    Kontakt k;
    for (std::size_t i = 0; i < mena.size(); ++i)
        k.*PoliaKontaktu[i] = Pole(okno, mena[i])->text().toStdString();
    return k;
}

// Closes a dialog without its OK answer: its "Zrušiť" button, the close box or Escape.
void Zavri(QDialog& okno, const QString& sposob) {
    // The names are the values of the "sposob" data columns. Escape is sent to the widget with the
    // focus and not to the dialog, so it takes the user's path: the field sees the key first and
    // the dialog gets it only if the field lets it through. An unknown name ends the run, as a
    // misspelt data row would otherwise close nothing.
    if (sposob == "Zrušiť")
        Klikni(okno, sposob);
    else if (sposob == "zatváracie tlačidlo")
        okno.close();
    else if (sposob == "Escape")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        qFatal("no way to close: %s", qPrintable(sposob));
}

// Acts on the next modal dialog from inside its event loop, as the user would. A dialog
// the step leaves open is closed, so that a failed check cannot hang the test.
class Odpoved {
public:
    // Has to be constructed before the call that opens the dialog, because that call blocks until
    // the dialog closes. The zero timer cannot fire until an event loop runs, and the first one to
    // run is the dialog's own. One object answers one dialog; a second opening needs a second
    // object. The step is moved into the timer's callback, so it outlives the constructor's
    // argument.
    explicit Odpoved(std::function<void(QDialog&)> krok) {
        QTimer::singleShot(0, &kontext_, [this, krok = std::move(krok)] {
            auto* okno = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Nothing was opened: the step is skipped and otvorene_ stays false, which the test
            // learns from Otvorene().
            if (!okno)
                return;
            otvorene_ = true;
            // Keys go to the focus, which a window has only once it is active.
            if (!QTest::qWaitForWindowActive(okno)) {
                // Without this the dialog's event loop would go on with nobody to end it. QFAIL
                // records the failure and returns from this callback alone; the test function
                // continues after its blocking call.
                okno->reject();
                QFAIL("the dialog did not become active");
            }
            // A failed QVERIFY or QCOMPARE in the step returns from the step and not from the
            // test, so control comes back here with the dialog possibly still open. The visibility
            // check below then ends it.
            krok(*okno);
            if (okno->isVisible()) {
                okno->reject();
                QFAIL("the dialog was left open");
            }
        });
    }

    // Whether a dialog was open when the answer was due.
    bool Otvorene() {
        // Lets a timer that is still waiting fire now. When the tested call returned without
        // opening a dialog no event loop has run yet, and the leftover answer would otherwise go
        // to the next dialog. With no modal window present it finds nothing, and false is
        // returned.
        QCoreApplication::processEvents();
        return otvorene_;
    }

private:
    // The context of the single-shot timer: if this object goes away before the timer fires, Qt
    // drops the callback, so the captured "this" is not used after its end.
    QObject kontext_;
    bool otvorene_ = false;
};

// A file where the record folder should be, so that every record write fails, until the
// folder is given back.
class ZablokovanyPriecinok {
public:
    // The folder keeps its contents under a neighbouring name in the same parent, so moving it
    // there and back is a plain rename: "Kontakty" waits as "Kontakty.odlozeny".
    explicit ZablokovanyPriecinok(fs::path priecinok)
        : priecinok_(std::move(priecinok)), odlozeny_(priecinok_.string() + ".odlozeny") {
        // The folder has to leave first, as the file takes over its name. From here until the
        // destructor no path below the folder can be read or written, so a test that wants to look
        // at a record has to end the blockade before.
        fs::rename(priecinok_, odlozeny_);
        std::ofstream(priecinok_) << "x";
    }
    // Undoes the constructor in reverse: the file goes first, because a folder cannot be renamed
    // onto an existing file. Tests hold the object in a std::optional, so reset() gives the folder
    // back in the middle of a step, and leaving the test early gives it back as well.
    ~ZablokovanyPriecinok() {
        fs::remove(priecinok_);
        fs::rename(odlozeny_, priecinok_);
    }

private:
    // Declared before odlozeny_, whose initial value is built from it. Members are initialised in
    // the order of declaration, so swapping the two would read an unset path.
    fs::path priecinok_;
    fs::path odlozeny_;
};

// A picture of the given size as the bytes of a PNG file.
QByteArray Png(QSize velkost) {
    // A new QImage has undefined pixels, hence the fill: the same size then gives the same picture
    // each time. Tests look at the size alone, not at the colour.
    QImage obrazok(velkost, QImage::Format_RGB32);
    obrazok.fill(Qt::darkCyan);
    QByteArray bajty;
    QBuffer subor(&bajty);
    subor.open(QIODevice::WriteOnly);
    obrazok.save(&subor, "PNG");
    return bajty;
}

// A kept card of the given lines, as vCard 4.0 text.
std::string KeptCard(const QStringList& riadky) {
    // Callers pass the properties alone. Each line ends in CR LF as vCard asks: join() puts the
    // line ends between the properties, and the closing text adds the one after the last. Long
    // lines are not folded, so a photo goes in as one very long line.
    return ("BEGIN:VCARD\r\nVERSION:4.0\r\n" + riadky.join("\r\n") + "\r\nEND:VCARD\r\n")
        .toStdString();
}

// The items of "Ďalšie údaje" as shown, top to bottom: "label value", the photo as its
// picture's size.
QStringList DalsieUdaje(QWidget& okno) {
    // Reads the section through its grid layout, so the order is the one on the screen and not the
    // order in which the widgets were made. A dialog without the section gives an empty list, the
    // same result as a section with no rows.
    QStringList riadky;
    auto* udaje = okno.findChild<QWidget*>("Udaje");
    if (!udaje)
        return riadky;
    auto* mriezka = qobject_cast<QGridLayout*>(udaje->layout());
    for (int r = 0; r < mriezka->rowCount(); ++r) {
        QLayoutItem* popis = mriezka->itemAtPosition(r, 0);
        QLayoutItem* pole = mriezka->itemAtPosition(r, 1);
        // A grid can count rows that hold no items, for which itemAtPosition returns null.
        if (!popis || !pole)
            continue;
        // A sentence over both columns in place of the items.
        if (popis == pole) {
            // An item that spans both columns is returned for either of them, so equal pointers
            // mean a single sentence, such as the one saying that the card could not be read.
            riadky << qobject_cast<QLabel*>(popis->widget())->text();
            continue;
        }
        // The widget's type tells the kind of value: a line edit for a single line, a text edit
        // for text that may wrap, a label for the photo. A photo label without a picture carries a
        // message, which is then taken as the value.
        QString hodnota;
        if (auto* riadok = qobject_cast<QLineEdit*>(pole->widget()))
            hodnota = riadok->text();
        else if (auto* text = qobject_cast<QTextEdit*>(pole->widget()))
            hodnota = text->toPlainText();
        else if (auto* obrazok = qobject_cast<QLabel*>(pole->widget()))
            hodnota = obrazok->pixmap().isNull() ? obrazok->text()
                                                 : QStringLiteral("%1x%2")
                                                       .arg(obrazok->pixmap().width())
                                                       .arg(obrazok->pixmap().height());
        // The colon belongs to the label's own text, so a space is enough here: "Telefón (domov):"
        // and "02 123 456" give "Telefón (domov): 02 123 456".
        riadky << qobject_cast<QLabel*>(popis->widget())->text() + ' ' + hodnota;
    }
    return riadky;
}

// Where every control of the form is, to show that the section moves none of them.
std::map<QString, QRect> Rozlozenie(QWidget& okno) {
    // Looks at direct children alone, so the widgets inside the section do not count, and leaves
    // out the section itself, as it is the one thing allowed to appear. The map is keyed by object
    // name: controls with the same name share one entry, the last one found.
    std::map<QString, QRect> miesta;
    for (QWidget* ovladac : okno.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (ovladac->objectName() != "DalsieUdaje")
            miesta[ovladac->objectName()] = ovladac->geometry();
    return miesta;
}

} // namespace

// Each data row gets its own folder, store and host from init(), and cleanup() lets the host judge
// the prompts. The tests share one pattern: fill the store, queue the host's answers, construct an
// Odpoved with the user's steps, make the call that blocks while the dialog is open, then check
// Otvorene() and what the store holds. Checks inside a step run while the dialog is open; values
// needed afterwards are copied to variables of the test.
class TestDialogy : public QObject {
    Q_OBJECT

private:
    // Deletes its folder when it is destroyed. Members are destroyed in reverse order, so when the
    // test object ends the store goes before the folder it works in.
    std::unique_ptr<QTemporaryDir> priecinok_;
    std::unique_ptr<Sklad> sklad_;
    std::unique_ptr<TestovaciHostitel> hostitel_;

    fs::path Koren() const { return sklad_->Koren(); }

    // Goes through the store's own add, so the records, the count file and the list agree. The
    // contacts are numbered from 1 and carry their number in the texts: Vzor(2) is "Meno2
    // Priezvisko2". Zero leaves the store empty.
    void NaplnSklad(int pocet) {
        for (int i = 1; i <= pocet; ++i)
            sklad_->PridajKontakt(Vzor(i));
    }

    // What every file of the store holds, to show that a command wrote nothing.
    std::map<std::string, std::string> ObsahSkladu() const {
        // Maps the path relative to the store's root to the file's bytes. Folders are entered too,
        // with a fixed text, so that even an empty folder made by a command shows as a difference.
        // Times of change are not looked at: a file rewritten with the same bytes counts as
        // unchanged.
        std::map<std::string, std::string> obsah;
        for (const auto& polozka : fs::recursive_directory_iterator(Koren()))
            obsah[fs::relative(polozka.path(), Koren()).generic_string()] =
                polozka.is_regular_file() ? Citaj(polozka.path()) : "<folder>";
        return obsah;
    }

    // Opens a dialog through its entry point, as the main window's handlers do.
    void Otvor(const QString& dialog, int n = 1) {
        // The call blocks until the dialog is closed, so the Odpoved has to exist before it. Each
        // call makes a new dialog object; tests about what a dialog remembers between openings
        // keep one of their own. The number n matters to the edit and properties dialogs alone.
        if (dialog == "AddKontakt")
            TAddKontakt().Spusti(*sklad_, *hostitel_);
        else if (dialog == "Editovanie")
            TEditovanie().Spusti(*sklad_, *hostitel_, n);
        else if (dialog == "Vlastnosti")
            TVlastnosti(*hostitel_).Spusti(*sklad_, n);
        else if (dialog == "DelJeden")
            TDelJeden().Potvrdene();
        else if (dialog == "DelKontakt")
            TDelKontakt().Potvrdene(0, 0);
        else if (dialog == "AboutBox")
            TAboutBox(*hostitel_).Zobraz();
        else
            qFatal("no dialog %s", qPrintable(dialog));
    }

private slots:
    void initTestCase() {
        // Set before the first dialog is made: the tests compare sizes and text widths in pixels,
        // which depend on the font. Where the named family is not installed, its substitute is
        // used.
        QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans"});
        QApplication::setFont(QFont("MS Sans Serif", 8));
    }

    void init() {
        priecinok_ = std::make_unique<QTemporaryDir>();
        QVERIFY(priecinok_->isValid());
        const fs::path koren = priecinok_->path().toStdString();
        // The smallest store: a count file saying 0 and an empty record folder, written before the
        // store is opened on them. Binary mode keeps the line end as the exact bytes CR LF, which
        // later comparisons of config.cfg rely on.
        std::ofstream(koren / "config.cfg", std::ios::binary) << "0\r\n";
        fs::create_directory(koren / "Kontakty");
        sklad_ = std::make_unique<Sklad>(koren);
        hostitel_ = std::make_unique<TestovaciHostitel>();
    }

    void cleanup() {
        // Runs after each data row. It empties the queues and the record, and it fails the row for
        // an error box whose text the test did not read, so a test that expects an error has to
        // ask for Texty(Druh::Chyba) itself.
        hostitel_->Overenie();
        // A modal window left over would be picked up by the Odpoved of the next test in place of
        // its own dialog.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // "miesto" without a value means that the position is not compared, and "vStrede" asks for the
    // middle of the screen instead. The add dialog has neither, so its place is left open.
    void vzhlad_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QSize>("velkost");
        QTest::addColumn<QString>("titulok");
        QTest::addColumn<bool>("minimalizacia");
        QTest::addColumn<std::optional<QPoint>>("miesto");
        QTest::addColumn<bool>("vStrede");
        QTest::addColumn<QString>("fokus");

        const std::optional<QPoint> kdekolvek;
        QTest::newRow("AddKontakt") << "AddKontakt" << QSize(518, 343) << "Pridať kontakt" << true
                                    << kdekolvek << false << "ulica";
        QTest::newRow("Editovanie")
            << "Editovanie" << QSize(498, 317) << "Editovanie - Meno1 Priezvisko1" << false
            << std::optional(QPoint(257, 146)) << false << "Ulozit";
        QTest::newRow("Vlastnosti")
            << "Vlastnosti" << QSize(527, 362) << "Vlastnosti - Meno1 Priezvisko1" << true
            << kdekolvek << true << "Button1";
        QTest::newRow("DelJeden") << "DelJeden" << QSize(318, 114) << "Oznam" << false
                                  << std::optional(QPoint(269, 227)) << false << "Ano";
        QTest::newRow("DelKontakt") << "DelKontakt" << QSize(318, 110) << "Oznam" << false
                                    << std::optional(QPoint(269, 227)) << false << "Ano";
        QTest::newRow("AboutBox") << "AboutBox" << QSize(366, 146) << "About" << false << kdekolvek
                                  << true << "SpeedButton1";
    }

    void vzhlad() {
        QFETCH(QString, dialog);
        QFETCH(QSize, velkost);
        QFETCH(QString, titulok);
        QFETCH(bool, minimalizacia);
        QFETCH(std::optional<QPoint>, miesto);
        QFETCH(bool, vStrede);
        QFETCH(QString, fokus);

        // The edit and properties dialogs open on contact 1, which therefore has to exist; its
        // name is also where the two titles with "Meno1 Priezvisko1" come from.
        NaplnSklad(1);
        Odpoved odpoved([&](QDialog& okno) {
            QCOMPARE(okno.size(), velkost);
            // Equal least and greatest sizes are what makes the window fixed, so both are compared
            // beside the current size.
            QCOMPARE(okno.minimumSize(), velkost);
            QCOMPARE(okno.maximumSize(), velkost);
            QCOMPARE(okno.windowTitle(), titulok);
            const Qt::WindowFlags priznaky = okno.windowFlags();
            QVERIFY(priznaky.testFlag(Qt::WindowCloseButtonHint));
            QCOMPARE(priznaky.testFlag(Qt::WindowMinimizeButtonHint), minimalizacia);
            QVERIFY(!priznaky.testFlag(Qt::WindowMaximizeButtonHint));
            QVERIFY(!priznaky.testFlag(Qt::WindowContextHelpButtonHint));
            if (miesto)
                QCOMPARE(okno.pos(), *miesto);
            if (vStrede) {
                // Exact for the frame once it is known, which is not before the first showing.
                const QPoint odchylka =
                    okno.frameGeometry().center() - okno.screen()->geometry().center();
                // The allowed distance from the middle is what the window frame adds. If the frame
                // adds 30 pixels to the height, the centre may be up to 30 pixels off vertically;
                // with no frame the difference is zero and the position has to be exact.
                const QSize ram = okno.frameGeometry().size() - okno.size();
                QVERIFY(qAbs(odchylka.x()) <= ram.width() && qAbs(odchylka.y()) <= ram.height());
            }
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), fokus);
            okno.reject();
        });
        Otvor(dialog);
        // Proves that the step ran. Had no dialog opened, none of the checks above would have been
        // made and the test would pass for nothing.
        QVERIFY(odpoved.Otvorene());
    }

    void fokusPriKazdomOtvoreni_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("pole"); // where the focus is left at the first opening
        QTest::addColumn<QString>("fokus");
        QTest::newRow("AddKontakt") << "AddKontakt"
                                    << "meno"
                                    << "ulica";
        QTest::newRow("Editovanie") << "Editovanie"
                                    << "Mesto"
                                    << "Ulozit";
        QTest::newRow("Vlastnosti") << "Vlastnosti"
                                    << "Mesto"
                                    << "Button1";
    }

    // The same dialog opened again starts at its own focus, not where the focus was left:
    // a key typed then would replace that field's text.
    void fokusPriKazdomOtvoreni() {
        QFETCH(QString, dialog);
        QFETCH(QString, pole);
        QFETCH(QString, fokus);

        NaplnSklad(2);
        // The objects live across both openings, which is the point of the test: a new dialog for
        // the second one would have no old focus to return to. Only the one named by the row is
        // opened.
        TAddKontakt pridanie;
        TEditovanie editovanie;
        TVlastnosti vlastnosti(*hostitel_);
        const auto otvor = [&](int n) {
            if (dialog == "AddKontakt")
                pridanie.Spusti(*sklad_, *hostitel_);
            else if (dialog == "Editovanie")
                editovanie.Spusti(*sklad_, *hostitel_, n);
            else
                vlastnosti.Spusti(*sklad_, n);
        };
        Odpoved prve([&](QDialog& okno) {
            // Moves the focus away from the start as a click would, and the next line confirms
            // that it moved. Escape then closes the form with the focus still there. Nothing was
            // typed, so the edit dialog has no reason to ask, and no answer is queued.
            Pole(okno, qPrintable(pole))->setFocus(Qt::MouseFocusReason);
            QCOMPARE(QApplication::focusWidget()->objectName(), pole);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        otvor(1);
        QVERIFY(prve.Otvorene());
        // Filled inside the step and compared after the dialog is closed, so that a wrong focus is
        // reported with both names by the test itself.
        QString zaciatok;
        Odpoved druhe([&](QDialog& okno) {
            QVERIFY(QApplication::focusWidget());
            zaciatok = QApplication::focusWidget()->objectName();
            okno.reject();
        });
        otvor(2);
        QVERIFY(druhe.Otvorene());
        QCOMPARE(zaciatok, fokus);
    }

    void poradieTabulatora_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("poradie");

        // The name of the first control stands at the end again, so the row also proves that Tab
        // goes round to where it began. The read-only summary "vsetko" is one of the stops.
        QTest::newRow("AddKontakt")
            << "AddKontakt"
            << QStringList{"ulica",     "Mesto",      "psc",      "telefon", "email", "web",
                           "meno",      "priezvisko", "prezyvka", "Funkcia", "Mobil", "Pridat",
                           "Vynulovat", "Zrusit",     "vsetko",   "ulica"};
        QTest::newRow("Editovanie")
            << "Editovanie" << QStringList{"Ulozit",  "Zrusit", "meno",  "prezyvka",  "priezvisko",
                                           "Funkcia", "ulica",  "Mesto", "psc",       "telefon",
                                           "Mobil",   "email",  "web",   "Vynulovat", "Ulozit"};
    }

    void poradieTabulatora() {
        QFETCH(QString, dialog);
        QFETCH(QStringList, poradie);

        NaplnSklad(1);
        QStringList navstivene;
        Odpoved odpoved([&](QDialog& okno) {
            // Notes the control that has the focus and then presses Tab, so the first entry is the
            // starting focus. The Tab after the last entry has no effect on the result.
            for (qsizetype i = 0; i < poradie.size(); ++i) {
                QWidget* fokus = QApplication::focusWidget();
                QVERIFY(fokus);
                navstivene << fokus->objectName();
                QTest::keyClick(fokus, Qt::Key_Tab);
            }
            okno.reject();
        });
        Otvor(dialog);
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(navstivene, poradie);
    }

    void pridanie_data() {
        QTest::addColumn<Kontakt>("kontakt");
        QTest::newRow("every field") << Jan;
        QTest::newRow("an entirely empty contact") << Kontakt{};
    }

    void pridanie() {
        QFETCH(Kontakt, kontakt);

        // Kept as a variable because the form is read once more after it has closed.
        TAddKontakt dialog;
        Odpoved odpoved([&](QDialog& okno) {
            Vypis(okno, PoliaUpravy, kontakt);
            Klikni(okno, "Pridať kontakt");
        });
        dialog.Spusti(*sklad_, *hostitel_);
        QVERIFY(odpoved.Otvorene());

        // The count in memory, the count file and the record are compared separately, as an add
        // has to change all three.
        QCOMPARE(sklad_->PocetKontaktov(), 1);
        QCOMPARE(Citaj(Koren() / "config.cfg"), "1\r\n");
        QCOMPARE(sklad_->OtvorKontakt(1), kontakt);
        // Ready for the next contact, the summary included.
        QCOMPARE(Obsah(dialog, PoliaUpravy), Vynulovany());
        QCOMPARE(Pole(dialog, "vsetko")->text(), " , ,  ");
    }

    void pridanieZrusene_data() {
        QTest::addColumn<QString>("sposob");
        QTest::newRow("Zrušiť") << "Zrušiť";
        QTest::newRow("close box") << "zatváracie tlačidlo";
        QTest::newRow("Escape") << "Escape";
    }

    void pridanieZrusene() {
        QFETCH(QString, sposob);

        // Taken before the dialog opens, so even a file written by the opening itself would be
        // noticed.
        const auto pred = ObsahSkladu();
        TAddKontakt dialog;
        Odpoved prve([&](QDialog& okno) {
            Napis(Pole(okno, "meno"), "Ján");
            Zavri(okno, sposob);
        });
        dialog.Spusti(*sklad_, *hostitel_);
        QVERIFY(prve.Otvorene());
        QCOMPARE(ObsahSkladu(), pred);
        QCOMPARE(sklad_->PocetKontaktov(), 0);

        // A cancelled add keeps what was typed in the dialog object: the second opening has to
        // show the same first name, unlike the opening after a successful add, which starts from
        // the cleared form.
        QString priDruhom;
        Odpoved druhe([&](QDialog& okno) {
            priDruhom = Pole(okno, "meno")->text();
            Klikni(okno, "Zrušiť");
        });
        dialog.Spusti(*sklad_, *hostitel_);
        QVERIFY(druhe.Otvorene());
        QCOMPARE(priDruhom, "Ján");
    }

    void pridanieZlyhane_data() {
        QTest::addColumn<QString>("porucha");
        QTest::newRow("the record folder cannot be written") << "priečinok";
        // The count file says fewer contacts than there are records.
        QTest::newRow("a record above the count") << "záznam nad počtom";
        QTest::newRow("the count cannot be made durable") << "synchronizácia koreňa";
    }

    // Nothing typed is lost: after the error box the dialog is still open with the text
    // that could not be added, and "Pridať kontakt" adds it once the cause is gone.
    void pridanieZlyhane() {
        QFETCH(QString, porucha);

        // The path of record 1 while the count is still 0. In the row about a record above the
        // count a foreign file is put there, and the add must not write over it.
        const fs::path cudzi = sklad_->CestaKontaktu(1);
        if (porucha == "záznam nad počtom")
            Zapis(cudzi, "Cudzí\r\n");
        // One of the two obstacles is set at most, according to the row. Both are optionals so
        // that the step can end them between the two clicks, and so that they also end when the
        // test stops early.
        std::optional<ZablokovanyPriecinok> blok;
        if (porucha == "priečinok")
            blok.emplace(Koren() / "Kontakty");
        std::optional<Porucha> synchronizacia;
        // The fault is aimed at the store's root folder and lasts as long as the object. The path
        // is given in canonical form, with links resolved.
        if (porucha == "synchronizácia koreňa")
            synchronizacia.emplace("TOBREL_FSYNC_EIO", fs::canonical(Koren()).string());
        TAddKontakt dialog;
        Odpoved odpoved([&](QDialog& okno) {
            Vypis(okno, PoliaUpravy, Jan);
            Klikni(okno, "Pridať kontakt");
            // One prompt in total and one error box together mean that nothing else was shown.
            // Reading the error texts also marks them as expected for Overenie().
            QCOMPARE(hostitel_->vyzvy.size(), 1);
            QCOMPARE(hostitel_->Texty(Druh::Chyba).size(), 1);
            QVERIFY(okno.isVisible());
            QCOMPARE(Obsah(okno, PoliaUpravy), Jan);
            // Ends whichever obstacle was set; reset() on an empty optional does nothing.
            blok.reset();
            synchronizacia.reset();
            if (porucha == "záznam nad počtom") {
                // The message has to point at the count file, and both the foreign record and the
                // count have to be as they were before the failed add. The count is then raised to
                // 1, which takes the foreign record in, and the second click can use number 2.
                QVERIFY(hostitel_->Texty(Druh::Chyba).front().contains("config.cfg"));
                QCOMPARE(Citaj(cudzi), "Cudzí\r\n");
                QCOMPARE(Citaj(Koren() / "config.cfg"), "0\r\n");
                // The repair the start offers for such a count.
                sklad_->ZvysPocet(1);
            }
            Klikni(okno, "Pridať kontakt");
        });
        const int pred = porucha == "záznam nad počtom" ? 1 : 0;
        dialog.Spusti(*sklad_, *hostitel_);
        QVERIFY(odpoved.Otvorene());
        // A count raised without its record leaves its number to the next list build.
        const int novy = porucha == "synchronizácia koreňa" ? pred + 2 : pred + 1;
        QCOMPARE(sklad_->PocetKontaktov(), novy);
        QCOMPARE(sklad_->OtvorKontakt(novy), Jan);
        QCOMPARE(Obsah(dialog, PoliaUpravy), Vynulovany());
    }

    // Once the record is in place the contact is stored, also when a later step fails: the
    // error is told and the dialog closes as after an add, so that another try cannot
    // store it twice.
    void pridanieUlozeneNapriekChybe() {
        // Resolved while the folder is in place; the fault below is limited to this folder and
        // does not touch the store's root.
        const fs::path kontakty = fs::canonical(Koren() / "Kontakty");
        TAddKontakt dialog;
        Odpoved odpoved([&](QDialog& okno) {
            Vypis(okno, PoliaUpravy, Jan);
            // Made after the typing and before the click, and gone at the end of the step. The
            // dialog has to close in spite of the error, otherwise Odpoved reports that it was
            // left open.
            Porucha synchronizacia("TOBREL_FSYNC_EIO", kontakty.string());
            Klikni(okno, "Pridať kontakt");
        });
        dialog.Spusti(*sklad_, *hostitel_);
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(hostitel_->Texty(Druh::Chyba).size(), 1);
        QCOMPARE(sklad_->PocetKontaktov(), 1);
        QCOMPARE(sklad_->OtvorKontakt(1), Jan);
        // The absence of record 2 shows that the error did not lead to a second copy of the
        // contact.
        QVERIFY(!sklad_->KontaktExistuje(2));
        QCOMPARE(Obsah(dialog, PoliaUpravy), Vynulovany());
    }

    void suhrn() {
        TAddKontakt dialog;
        Odpoved odpoved([&](QDialog& okno) {
            QLineEdit* vsetko = Pole(okno, "vsetko");
            QVERIFY(vsetko->isReadOnly());
            // The six fields that are no part of the summary. They are typed into first, while the
            // summary is still empty: even the bare separators may not appear until one of its own
            // five fields changes.
            const auto ine = {"telefon", "prezyvka", "Funkcia", "Mobil", "email", "web"};
            for (const char* pole : ine) {
                Napis(Pole(okno, pole), "9");
                QCOMPARE(vsetko->text(), "");
            }
            Napis(Pole(okno, "meno"), "Ján");
            // The separators stay when the parts are empty. The text is first name, space,
            // surname, comma and space, street, comma and space, postcode, space, town; with "Ján"
            // alone that leaves "Ján , ,  " with two spaces at the end, and with nothing " , ,  ".
            QCOMPARE(vsetko->text(), "Ján , ,  ");
            Napis(Pole(okno, "priezvisko"), "Novák");
            Napis(Pole(okno, "ulica"), "Hlavná 5");
            Napis(Pole(okno, "psc"), "010 01");
            Napis(Pole(okno, "Mesto"), "Žilina");
            const QString suhrn = "Ján Novák, Hlavná 5, 010 01 Žilina";
            QCOMPARE(vsetko->text(), suhrn);
            // The same six fields once more, now with a complete summary, which has to stay as it
            // is.
            for (const char* pole : ine) {
                Napis(Pole(okno, pole), "9");
                QCOMPARE(vsetko->text(), suhrn);
            }
            Klikni(okno, "Zrušiť");
        });
        dialog.Spusti(*sklad_, *hostitel_);
        QVERIFY(odpoved.Otvorene());
    }

    void vynulovaniePridania() {
        TAddKontakt dialog;
        Odpoved odpoved([&](QDialog& okno) {
            Vypis(okno, PoliaUpravy, Jan);
            // No answer is queued in the host, so neither the reset nor closing the add dialog
            // afterwards may ask: a question would fail the test in Overenie().
            Klikni(okno, "Vynulovať");
            QVERIFY(okno.isVisible());
            QCOMPARE(Obsah(okno, PoliaUpravy), Vynulovany());
            QCOMPARE(Pole(okno, "vsetko")->text(), " , ,  ");
            Klikni(okno, "Zrušiť");
        });
        dialog.Spusti(*sklad_, *hostitel_);
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(sklad_->PocetKontaktov(), 0);
    }

    void vynulovanieEditovania() {
        NaplnSklad(1);
        const auto pred = ObsahSkladu();
        TEditovanie dialog;
        // The reset counts as a change, so closing the dialog asks whether to throw it away. The
        // queued yes lets it close, and the files have to be as they were: the reset clears the
        // form and not the record.
        hostitel_->odpovedeOtazka.enqueue(true);
        Odpoved odpoved([&](QDialog& okno) {
            Klikni(okno, "Vynulovať");
            QVERIFY(okno.isVisible());
            QCOMPARE(Obsah(okno, PoliaUpravy), Vynulovany());
            Klikni(okno, "Zrušiť");
        });
        dialog.Spusti(*sklad_, *hostitel_, 1);
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(ObsahSkladu(), pred);
    }

    // Edits the middle one of three contacts, so that a save under a number one too low or too
    // high would damage a neighbour and be seen. The title and the fields are checked before the
    // typing, to show that record 2 was loaded.
    void editovanie() {
        NaplnSklad(3);
        TEditovanie dialog;
        Odpoved odpoved([&](QDialog& okno) {
            QCOMPARE(okno.windowTitle(), "Editovanie - Meno2 Priezvisko2");
            QCOMPARE(Obsah(okno, PoliaUpravy), Vzor(2));
            Prepis(Pole(okno, "Mesto"), "Žilina");
            Klikni(okno, "Uložiť zmeny");
        });
        dialog.Spusti(*sklad_, *hostitel_, 2);
        QVERIFY(odpoved.Otvorene());

        Kontakt zmeneny = Vzor(2);
        zmeneny.mesto = "Žilina";
        QCOMPARE(sklad_->OtvorKontakt(2), zmeneny);
        // Column 3 of the list holds the town. The row has to show the new value without the list
        // being built again by the test.
        QCOMPARE(Q(sklad_->Zoznam().Text(2, 3)), "Žilina");
        QCOMPARE(sklad_->OtvorKontakt(1), Vzor(1));
        QCOMPARE(sklad_->OtvorKontakt(3), Vzor(3));
    }

    // A kept property that held the edited field takes its new value in its place, group
    // and label kept; the old number is nowhere left beside the new one.
    void editovanieSKartou() {
        NaplnSklad(2);
        const std::string stary = Vzor(2).telefon;
        // The grouped telephone has the same value as the record's own field, which is what links
        // the two. The label in the same group and the note have no counterpart among the eleven
        // fields and have to survive the save.
        sklad_->UlozKartu(2, "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:u2\r\nitem1.TEL:" + stary +
                                 "\r\nitem1.X-ABLABEL:Chata\r\nNOTE:Poznámka\r\nEND:VCARD\r\n");
        TEditovanie dialog;
        Odpoved odpoved([&](QDialog& okno) {
            Prepis(Pole(okno, "telefon"), "0900 111 222");
            Klikni(okno, "Uložiť zmeny");
        });
        dialog.Spusti(*sklad_, *hostitel_, 2);
        QVERIFY(odpoved.Otvorene());

        // A lost card becomes an empty text, so the first search below fails with a message
        // instead of the test reading an empty optional.
        const std::string karta = sklad_->CitajKartu(2).value_or("");
        QVERIFY2(karta.find("item1.TEL:0900 111 222\r\n") != std::string::npos, karta.c_str());
        QVERIFY2(karta.find(stary) == std::string::npos, karta.c_str());
        QVERIFY(karta.find("item1.X-ABLABEL:Chata") != std::string::npos);
        QVERIFY(karta.find("NOTE:Poznámka") != std::string::npos);
        QCOMPARE(sklad_->OtvorKontakt(2).telefon, "0900 111 222");
    }

    // A record from elsewhere (here UTF-8 bytes, with a tab and the undefined byte 0x88
    // that "ň" leaves in code page 1250) saved again unchanged is the same file.
    void editovanieCudziehoZaznamu() {
        NaplnSklad(1);
        // Eleven line ends, one for each field of a record: two lines with text and nine empty
        // ones. The file is put in place after the store has added its contact, so the dialog has
        // to take the bytes from the disk.
        const std::string zaznam = "J\xC3\xA1n\tNov\xC3\xA1k\r\nKo\xC5\x88\xC3\xA1k\r\n\r\n\r\n"
                                   "\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
        Zapis(Koren() / "Kontakty/kon1.jdb", zaznam);
        TEditovanie dialog;
        Odpoved odpoved([&](QDialog& okno) { Klikni(okno, "Uložiť zmeny"); });
        dialog.Spusti(*sklad_, *hostitel_, 1);
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(Citaj(Koren() / "Kontakty/kon1.jdb"), zaznam);
    }

    void editovanieBezUlozenia_data() {
        QTest::addColumn<QString>("sposob");
        QTest::newRow("Zrušiť") << "Zrušiť";
        QTest::newRow("close box") << "zatváracie tlačidlo";
        QTest::newRow("Escape") << "Escape";
    }

    // Also right after an earlier save through the same dialog.
    void editovanieBezUlozenia() {
        QFETCH(QString, sposob);

        NaplnSklad(2);
        TEditovanie dialog;
        // The first pass saves through the same object. The text of that save is what the second,
        // cancelled pass has to leave in the file and in the list.
        Odpoved ulozenie([&](QDialog& okno) {
            Prepis(Pole(okno, "Mesto"), "Prvé");
            Klikni(okno, "Uložiť zmeny");
        });
        dialog.Spusti(*sklad_, *hostitel_, 2);
        QVERIFY(ulozenie.Otvorene());
        const auto poUlozeni = ObsahSkladu();

        // The yes to throwing the changes away. It is queued after the first pass, which must not
        // ask; had that pass taken it, the second question would have been answered with a cancel.
        hostitel_->odpovedeOtazka.enqueue(true);
        Odpoved zrusenie([&](QDialog& okno) {
            Prepis(Pole(okno, "Mesto"), "Druhé");
            Zavri(okno, sposob);
        });
        dialog.Spusti(*sklad_, *hostitel_, 2);
        QVERIFY(zrusenie.Otvorene());
        QCOMPARE(hostitel_->Texty(Druh::Otazka), QStringList{"Zahodiť neuložené zmeny kontaktu?"});
        QCOMPARE(ObsahSkladu(), poUlozeni);
        QCOMPARE(Q(sklad_->Zoznam().Text(2, 3)), "Prvé");
    }

    void zahodenieZmien_data() {
        QTest::addColumn<QString>("sposob");
        QTest::addColumn<QString>("zmena");
        QTest::addColumn<bool>("otazka"); // asked whether to throw the changes away

        // Three ways to close times four kinds of change make twelve rows. Typing the old text
        // back gives no question, so a comparison with the loaded contact decides, and not whether
        // a key was pressed.
        for (const char* sposob : {"Zrušiť", "zatváracie tlačidlo", "Escape"}) {
            const auto riadok = [&](const char* zmena, bool otazka) {
                QTest::addRow("%s, %s", sposob, zmena) << sposob << zmena << otazka;
            };
            riadok("nothing typed", false);
            riadok("a field changed", true);
            riadok("a field changed and typed back", false);
            riadok("Vynulovať", true);
        }
    }

    // Changes typed in the edit dialog are thrown away only when the user says so: "Nie"
    // keeps the dialog open with them, to be saved. Nothing changed, it closes at once.
    void zahodenieZmien() {
        QFETCH(QString, sposob);
        QFETCH(QString, zmena);
        QFETCH(bool, otazka);

        NaplnSklad(2);
        const auto pred = ObsahSkladu();
        // The queued no keeps the dialog open. It is queued just for the rows that expect the
        // question, because an answer nobody took fails the test as well.
        if (otazka)
            hostitel_->odpovedeOtazka.enqueue(false);
        TEditovanie dialog;
        bool otvorenePoOtazke = false;
        Kontakt poOtazke;
        Odpoved odpoved([&](QDialog& okno) {
            if (zmena == "a field changed") {
                Prepis(Pole(okno, "Mesto"), "Nové Mesto");
            } else if (zmena == "a field changed and typed back") {
                Prepis(Pole(okno, "Mesto"), "Nové Mesto");
                Prepis(Pole(okno, "Mesto"), Q(Vzor(2).mesto));
            } else if (zmena == "Vynulovať") {
                Klikni(okno, "Vynulovať");
            }
            // The form before the attempt to close. It has to read the same afterwards in both
            // cases, as the dialog object keeps its fields when it is closed.
            const Kontakt napisane = Obsah(okno, PoliaUpravy);
            Zavri(okno, sposob);
            otvorenePoOtazke = okno.isVisible();
            poOtazke = Obsah(okno, PoliaUpravy);
            QCOMPARE(poOtazke, napisane);
            // The question was answered with no, so the dialog is still there and the kept changes
            // are saved. In the other rows the window is gone and there is nothing to click.
            if (okno.isVisible())
                Klikni(okno, "Uložiť zmeny");
        });
        dialog.Spusti(*sklad_, *hostitel_, 2);
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(hostitel_->Texty(Druh::Otazka),
                 otazka ? QStringList{"Zahodiť neuložené zmeny kontaktu?"} : QStringList());
        QCOMPARE(otvorenePoOtazke, otazka);
        // After a question the record has to equal what was in the form, for "Vynulovať" the
        // cleared contact. Without one no file may have changed.
        if (otazka)
            QCOMPARE(sklad_->OtvorKontakt(2), poOtazke);
        else
            QCOMPARE(ObsahSkladu(), pred);
    }

    void editovanieStrazca_data() {
        QTest::addColumn<int>("pocet");
        QTest::addColumn<int>("n");
        QTest::newRow("the trailing empty row") << 2 << 3;
        QTest::newRow("an empty store") << 0 << 1;
    }

    void editovanieStrazca() {
        QFETCH(int, pocet);
        QFETCH(int, n);

        NaplnSklad(pocet);
        const auto pred = ObsahSkladu();
        // The step is there for the failing case alone: should a dialog open after all, it is
        // closed and the check below reports it instead of the test waiting for ever.
        Odpoved odpoved([](QDialog& okno) { okno.reject(); });
        TEditovanie().Spusti(*sklad_, *hostitel_, n);
        QVERIFY(!odpoved.Otvorene());
        QCOMPARE(ObsahSkladu(), pred);
    }

    void editovanieChybajuciSubor() {
        NaplnSklad(2);
        // The count still includes the record whose file is gone. The edit dialog reports this to
        // its caller by an exception before any window opens, while the properties dialog in
        // vlastnostiStrazca() returns quietly in the same situation.
        fs::remove(sklad_->CestaKontaktu(2));
        Odpoved odpoved([](QDialog& okno) { okno.reject(); });
        TEditovanie dialog;
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, dialog.Spusti(*sklad_, *hostitel_, 2));
        QVERIFY(!odpoved.Otvorene());
    }

    // Nothing typed is lost: after the error box the dialog is still open with the text
    // that could not be saved, and "Uložiť zmeny" saves it once the folder is back.
    void editovanieZlyhaneUlozenie() {
        NaplnSklad(2);
        const std::string povodny = Citaj(sklad_->CestaKontaktu(2));
        TEditovanie dialog;
        std::optional<ZablokovanyPriecinok> blok;
        QString poChybe;
        Odpoved odpoved([&](QDialog& okno) {
            Prepis(Pole(okno, "Mesto"), "Nové Mesto");
            // Blocked once the dialog is open, since opening it has to read the record from this
            // folder.
            blok.emplace(Koren() / "Kontakty");
            Klikni(okno, "Uložiť zmeny");
            QCOMPARE(hostitel_->vyzvy.size(), 1);
            QCOMPARE(hostitel_->Texty(Druh::Chyba).size(), 1);
            QVERIFY(okno.isVisible());
            poChybe = Pole(okno, "Mesto")->text();
            // The folder comes back before the record is read, as its path leads through the
            // blocking file until then. The next line shows that the failed save left the old
            // bytes untouched.
            blok.reset();
            QCOMPARE(Citaj(sklad_->CestaKontaktu(2)), povodny);
            Klikni(okno, "Uložiť zmeny");
        });
        dialog.Spusti(*sklad_, *hostitel_, 2);
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(poChybe, "Nové Mesto");
        QCOMPARE(Q(sklad_->OtvorKontakt(2).mesto), "Nové Mesto");
        QCOMPARE(Q(sklad_->Zoznam().Text(2, 3)), "Nové Mesto");
    }

    void vlastnosti() {
        // Jan is second, so a dialog that used the first contact, or a number one off, would show
        // other texts.
        sklad_->PridajKontakt(Vzor(1));
        sklad_->PridajKontakt(Jan);
        const auto pred = ObsahSkladu();
        TVlastnosti dialog(*hostitel_);
        QString karta;
        QString vcard;
        bool html = true;
        Odpoved odpoved([&](QDialog& okno) {
            QCOMPARE(okno.windowTitle(), "Vlastnosti - Ján Novák");
            QCOMPARE(Obsah(okno, PoliaVlastnosti), Jan);
            for (const char* meno : PoliaVlastnosti)
                QVERIFY(Pole(okno, meno)->isReadOnly());
            // The mobile number sits on its own line between telephone and e-mail.
            QLineEdit* mobil = Pole(okno, "mobil");
            QVERIFY(Pole(okno, "Telefon")->y() < mobil->y());
            QVERIFY(mobil->y() < Pole(okno, "Email")->y());
            // The field's rectangle stretched far to the left. A label that lies wholly inside
            // stands on the same line, so the search below proves that "Mobil:" belongs to this
            // field and not to the line above or below.
            const QRect riadok = mobil->geometry().adjusted(-1000, 0, 0, 0);
            bool popis = false;
            for (const QLabel* label : okno.findChildren<QLabel*>())
                popis |= label->text() == "Mobil:" && riadok.contains(label->geometry());
            QVERIFY(popis);

            // One click puts two forms of the contact on the clipboard: plain text to read and a
            // vCard. They are copied out here, while the dialog is open, and compared later.
            Klikni(okno, "Kopírovať");
            karta = QGuiApplication::clipboard()->text();
            html = QGuiApplication::clipboard()->mimeData()->hasHtml();
            vcard = QString::fromUtf8(QGuiApplication::clipboard()->mimeData()->data("text/vcard"));
            QVERIFY(okno.isVisible());
            Klikni(okno, "OK");
        });
        dialog.Spusti(*sklad_, 2);
        QVERIFY(odpoved.Otvorene());
        // The lines are divided by CR LF and the last one has no line end. The address joins
        // street, postcode and town, and empty brackets or labels would show here as an exact
        // difference.
        QCOMPARE(karta, "Meno: Ján Novák\r\n"
                        "Prezývka: Jano\r\n"
                        "Funkcia: riaditeľ\r\n"
                        "Adresa: Hlavná 5, 010 01 Žilina\r\n"
                        "Telefón: 041/123 45 67\r\n"
                        "Mobil: 0903 123 456\r\n"
                        "E-mail: jan@novak.example\r\n"
                        "Web: http://www.novak.example");
        QVERIFY(!html);
        // The card that went out gave the contact its permanent UID, kept with it and the
        // same the next time; nothing else is written.
        const QRegularExpressionMatch uid =
            QRegularExpression(QStringLiteral("\r\nUID:([0-9a-f-]{36})\r\n")).match(vcard);
        // The pattern takes 36 characters, the length of a UUID with its hyphens. The whole card
        // is printed on failure.
        QVERIFY2(uid.hasMatch(), qPrintable(vcard));
        QVERIFY(Q(sklad_->CitajKartu(2).value_or("")).contains("UID:" + uid.captured(1)));
        QCOMPARE(Q(KartaKontaktuNaVystup(*sklad_, 2).karta.uid), uid.captured(1));
        // Takes the permitted changes out of the new state and compares the rest with the old one.
        // The kept card has to be there, hence the check for one erased entry; the order file and
        // the folder are taken out whether they exist or not.
        auto po = ObsahSkladu();
        QVERIFY(po.erase("Karty/kon2.vcf") == 1);
        po.erase("Karty/poradie.txt");
        po.erase("Karty");
        QCOMPARE(po, pred);
    }

    void vlastnostiKopirovaniePola_data() {
        QTest::addColumn<QString>("akcia");
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("poradie");

        // Paired by position with PoliaVlastnosti. The eleventh name and its caption begin with a
        // small letter, and the test asks for exactly that, so the two odd spellings must stay.
        const std::array<const char*, PocetPoliKontaktu> akcie = {
            "Koprova1", "Koprova2", "Koprova3", "Koprova4",  "Koprova5", "Koprova6",
            "Koprova7", "Koprova8", "Koprova9", "Koprova10", "koprova11"};
        for (int i = 0; i < PocetPoliKontaktu; ++i)
            QTest::newRow(akcie[i])
                << akcie[i] << PoliaVlastnosti[i] << (i == 10 ? "kopírovať" : "Kopírovať") << i;
    }

    void vlastnostiKopirovaniePola() {
        QFETCH(QString, akcia);
        QFETCH(QString, pole);
        QFETCH(QString, text);
        QFETCH(int, poradie);

        sklad_->PridajKontakt(Jan);
        QString schranka;
        Odpoved odpoved([&](QDialog& okno) {
            QLineEdit* ovladac = Pole(okno, qPrintable(pole));
            QCOMPARE(ovladac->contextMenuPolicy(), Qt::ActionsContextMenu);
            // The copy item first; the e-mail and the web page add a group of their own.
            const QList<QAction*> polozky = ovladac->actions();
            // Three entries are the copy item, a separator and the item that opens the link; the
            // other nine fields have the copy item alone.
            QCOMPARE(polozky.size(), pole == "Email" || pole == "Web" ? 3 : 1);
            QVERIFY(polozky.size() == 1 || polozky[1]->isSeparator());
            QAction* polozka = polozky.constFirst();
            QCOMPARE(polozka->objectName(), akcia);
            QCOMPARE(polozka->text(), text);
            // Emptied first, so that a text left by an earlier row cannot pass for the copied one.
            QGuiApplication::clipboard()->clear();
            polozka->trigger();
            schranka = QGuiApplication::clipboard()->text();
            // As UTF-8 only, never as the Latin-1 targets a listed "text/plain" gets on X11.
            QVERIFY(!QGuiApplication::clipboard()->mimeData()->formats().contains("text/plain"));
            Klikni(okno, "OK");
        });
        TVlastnosti(*hostitel_).Spusti(*sklad_, 1);
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(schranka, Q(Jan.*PoliaKontaktu[poradie]));
    }

    void vlastnostiStrazca_data() {
        QTest::addColumn<int>("pocet");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("bezSuboru");
        QTest::newRow("the trailing empty row") << 2 << 3 << false;
        QTest::newRow("an empty store") << 0 << 1 << false;
        QTest::newRow("a record file deleted by hand") << 2 << 2 << true;
    }

    // In all three rows the call has to return without a window, an exception or a prompt, and
    // without touching a file.
    void vlastnostiStrazca() {
        QFETCH(int, pocet);
        QFETCH(int, n);
        QFETCH(bool, bezSuboru);

        NaplnSklad(pocet);
        if (bezSuboru)
            fs::remove(sklad_->CestaKontaktu(n));
        const auto pred = ObsahSkladu();
        Odpoved odpoved([](QDialog& okno) { okno.reject(); });
        TVlastnosti(*hostitel_).Spusti(*sklad_, n);
        QVERIFY(!odpoved.Otvorene());
        QCOMPARE(ObsahSkladu(), pred);
    }

    void vlastnostiWeb_data() {
        QTest::addColumn<bool>("podarene");
        QTest::newRow("the browser opens") << true;
        QTest::newRow("the shell fails") << false;
    }

    // The maker's page about the program, not the contact's own web address.
    void vlastnostiWeb() {
        QFETCH(bool, podarene);

        sklad_->PridajKontakt(Jan);
        // The host's answer stands for whether the address could be opened: true leaves no
        // message, false leads to the error box that is compared at the end.
        hostitel_->odpovedeOtvorAdresu.enqueue(podarene);
        Odpoved odpoved([&](QDialog& okno) {
            QLineEdit* web = Pole(okno, "Web");
            QCOMPARE(web->cursor().shape(), Qt::PointingHandCursor);
            QVERIFY(web->font().underline());
            QCOMPARE(web->palette().color(QPalette::Text), QColor(Qt::blue));
            QTest::mouseClick(web, Qt::LeftButton);
            Klikni(okno, "OK");
        });
        TVlastnosti(*hostitel_).Spusti(*sklad_, 1);
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(hostitel_->Texty(Druh::OtvorAdresu), QStringList{WebVlastnosti});
        QCOMPARE(hostitel_->Texty(Druh::Chyba),
                 podarene ? QStringList() : QStringList{"Nastala chyba "});
    }

    void odkazyKontaktu_data() {
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("stranka");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("posta");
        QTest::newRow("full") << "https://www.novak.example/a?b=1"
                              << "https://www.novak.example/a?b=1"
                              << "jan@novak.example"
                              << "mailto:jan@novak.example";
        QTest::newRow("without scheme, spaces around") << " www.novak.example "
                                                       << "http://www.novak.example"
                                                       << " Jan.Novak@Novak.example "
                                                       << "mailto:Jan.Novak@Novak.example";
        // The texts the form starts with are not addresses yet, so both functions give an empty
        // QUrl, whose text is empty.
        QTest::newRow("the add dialog's defaults") << "http://"
                                                   << ""
                                                   << "@"
                                                   << "";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
        QTest::newRow("half an address") << "https://"
                                         << ""
                                         << "jan@"
                                         << "";
        QTest::newRow("no name before @") << "www"
                                          << "http://www"
                                          << "@novak.example"
                                          << "";
        // A scheme other than that of a web page is refused and not turned into a link, and a
        // space inside an e-mail address makes it no address. Spaces at the ends, as in the second
        // row, are merely trimmed.
        QTest::newRow("other schemes, spaces inside") << "file:///etc/passwd"
                                                      << ""
                                                      << "jan novak@novak.example"
                                                      << "";
        // In a mailto link a question mark begins header fields, so an address that contains one
        // would set more than the recipient; such an address gives no link.
        QTest::newRow("a script, a header in the address") << "javascript://alert(1)"
                                                           << ""
                                                           << "jan@novak.example?subject=x"
                                                           << "";
    }

    // The contact's own page and e-mail as the desktop opens them; the rest is no link.
    void odkazyKontaktu() {
        QFETCH(QString, web);
        QFETCH(QString, stranka);
        QFETCH(QString, email);
        QFETCH(QString, posta);
        QCOMPARE(OdkazNaStranku(web).toString(), stranka);
        QCOMPARE(OdkazNaEmail(email).toString(), posta);
    }

    // A click on the e-mail address opens the mail program; the Web field's own click stays
    // the maker's page and its context menu opens the contact's page.
    void vlastnostiOdkazyKontaktu() {
        sklad_->PridajKontakt(Jan);
        Kontakt bezOdkazov = Jan;
        bezOdkazov.email = "@";
        bezOdkazov.web = "http://";
        sklad_->PridajKontakt(bezOdkazov);
        // The answers are taken in the order of the clicks: the e-mail link succeeds and the page
        // fails. That is why a single error is expected and why it names the page.
        hostitel_->odpovedeOtvorAdresu.enqueue(true);
        hostitel_->odpovedeOtvorAdresu.enqueue(false);
        TVlastnosti vlastnosti(*hostitel_);
        Odpoved odpoved([&](QDialog& okno) {
            QLineEdit* email = Pole(okno, "Email");
            QVERIFY(email->font().underline());
            QCOMPARE(email->cursor().shape(), Qt::PointingHandCursor);
            QTest::mouseClick(email, Qt::LeftButton);
            auto* stranka = okno.findChild<QAction*>(QStringLiteral("OtvoritStranku1"));
            QVERIFY(stranka && stranka->isEnabled());
            QVERIFY(Pole(okno, "Web")->actions().contains(stranka));
            stranka->trigger();
            Klikni(okno, "OK");
        });
        vlastnosti.Spusti(*sklad_, 1);
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(hostitel_->Texty(Druh::OtvorAdresu),
                 (QStringList{"mailto:jan@novak.example", "http://www.novak.example"}));
        QCOMPARE(hostitel_->Texty(Druh::Chyba),
                 QStringList{"Odkaz http://www.novak.example sa nepodarilo otvoriť."});

        // The same dialog object now shows a contact without links, so the underline and the
        // enabled menu items of the first one have to be taken back.
        Odpoved bez([&](QDialog& okno) {
            QLineEdit* email = Pole(okno, "Email");
            QVERIFY(!email->font().underline());
            QTest::mouseClick(email, Qt::LeftButton);
            QVERIFY(!okno.findChild<QAction*>(QStringLiteral("OtvoritStranku1"))->isEnabled());
            QVERIFY(!okno.findChild<QAction*>(QStringLiteral("NapisatEmail1"))->isEnabled());
            Klikni(okno, "OK");
        });
        vlastnosti.Spusti(*sklad_, 2);
        QVERIFY(bez.Otvorene());
        // Still the two addresses of the first contact, as the record was not emptied in between:
        // the click on the field without an address opened nothing.
        QCOMPARE(hostitel_->Texty(Druh::OtvorAdresu).size(), 2);
    }

    // What else a kept card says, beside the eleven fields: in Slovak, each item with its
    // own copy, and every control of the form where it was.
    void vlastnostiDalsieUdaje() {
        sklad_->PridajKontakt(Jan);
        // The lines mix what the form has no field for: dates with and without a year, types, a
        // group with its own label, an address, a note with an escaped line break and a photo. The
        // card is handed to Spusti directly and not stored, so the files can be compared with
        // "pred" at the end.
        const std::string karta = KeptCard({
            "UID:urn:uuid:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1",
            "BDAY:19800312",
            "ANNIVERSARY:--0618",
            "ORG:Novák a syn;Predaj",
            "TEL;TYPE=work,voice:+421 2 1234 5678",
            "TEL;TYPE=fax:+421 2 1234 5679",
            "TEL;TYPE=pager:0905 111 222",
            "item1.TEL:0911 000 111",
            "item1.X-ABLABEL:chata",
            "EMAIL;TYPE=home:jan@domov.example",
            "ADR;TYPE=home:;;Dlhá 3;Košice;;040 01;Slovensko",
            "URL;TYPE=work:https://novak.example/praca",
            "NOTE:Volať po 17.\\nNie cez víkend.",
            "CATEGORIES:Rodina,Priatelia",
            "PHOTO:data:image/png;base64," + Png(QSize(40, 30)).toBase64(),
        });
        const auto pred = ObsahSkladu();
        TVlastnosti dialog(*hostitel_);
        std::map<QString, QRect> bezKarty;
        // The first opening, without a card, gives the places of the controls against which the
        // opening with the card is measured.
        Odpoved bez([&](QDialog& okno) {
            bezKarty = Rozlozenie(okno);
            okno.reject();
        });
        dialog.Spusti(*sklad_, 1);
        QVERIFY(bez.Otvorene());

        const QStringList udaje{"Narodeniny: 12. 3. 1980",
                                "Výročie: 18. 6.",
                                "Organizácia: Novák a syn",
                                "Oddelenie: Predaj",
                                "Telefón (práca): +421 2 1234 5678",
                                "Telefón (fax): +421 2 1234 5679",
                                "Telefón (pager): 0905 111 222",
                                "Telefón (chata): 0911 000 111",
                                "E-mail (domov): jan@domov.example",
                                "Adresa (domov): Dlhá 3, 040 01 Košice, Slovensko",
                                "Web (práca): https://novak.example/praca",
                                "Poznámka: Volať po 17.\nNie cez víkend.",
                                "Skupiny: Rodina, Priatelia"};
        QStringList hodnoty;
        // Takes what follows the first ": ", so the label is cut off and the value stays whole.
        // The "://" of the web address does not match, as it has no space.
        for (const QString& udaj : udaje)
            hodnoty << udaj.section(": ", 1);
        QStringList skopirovane;
        Odpoved odpoved([&](QDialog& okno) {
            QCOMPARE(Obsah(okno, PoliaVlastnosti), Jan);
            QCOMPARE(Rozlozenie(okno), bezKarty);
            auto* sekcia = okno.findChild<QGroupBox*>("DalsieUdaje");
            QVERIFY(sekcia->isVisible());
            QCOMPARE(sekcia->title(), "Ďalšie údaje");
            // The section lies inside the window while the height stays 362, so the window makes
            // room for it without becoming taller. It also remains fixed in size.
            QVERIFY(okno.rect().contains(sekcia->geometry()));
            QCOMPARE(okno.height(), 362);
            QCOMPARE(okno.minimumSize(), okno.maximumSize());
            QCOMPARE(QApplication::focusWidget()->objectName(), "Button1");
            QCOMPARE(DalsieUdaje(okno), QStringList{"Fotografia: 40x30"} + udaje);
            // Each box copies its own whole value, read-only, as the fields do.
            for (int i = 1;; ++i) {
                auto* pole = okno.findChild<QWidget*>(QStringLiteral("Udaj%1").arg(i));
                if (!pole)
                    break;
                QCOMPARE(pole->contextMenuPolicy(), Qt::ActionsContextMenu);
                QCOMPARE(pole->actions().size(), 1);
                QCOMPARE(pole->actions().constFirst()->text(), "Kopírovať");
                if (auto* riadok = qobject_cast<QLineEdit*>(pole))
                    QVERIFY(riadok->isReadOnly());
                else
                    QVERIFY(qobject_cast<QTextEdit*>(pole)->isReadOnly());
                QGuiApplication::clipboard()->clear();
                pole->actions().constFirst()->trigger();
                skopirovane << QGuiApplication::clipboard()->text();
            }
            auto* fotografia = okno.findChild<QLabel*>("Fotografia");
            // The photo is copied as an image and not as text. Its size is compared with the size
            // of the picture in the card.
            QGuiApplication::clipboard()->clear();
            fotografia->actions().constFirst()->trigger();
            QCOMPARE(
                qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData()).size(),
                QSize(40, 30));

            // The keyboard reaches every item after the buttons, then goes round to Meno.
            QStringList poradie;
            for (int i = 0; i < 4; ++i) {
                poradie << QApplication::focusWidget()->objectName();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            QCOMPARE(poradie, (QStringList{"Button1", "Fotografia", "Udaj1", "Udaj2"}));
            // Jumps to the last item rather than pressing Tab through all thirteen; the next Tab
            // has to leave the section and come to the first field.
            okno.findChild<QWidget*>("Udaj13")->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), "Meno");
            Klikni(okno, "OK");
        });
        dialog.Spusti(*sklad_, 1, karta);
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(skopirovane, hodnoty);

        // The same dialog for a contact without a kept card is the window of the fields
        // again, with nothing left of the card before.
        Odpoved znova([&](QDialog& okno) {
            // The plain window has its old width back, and the boxes are gone as objects and not
            // merely hidden, so a later search for "Udaj1" cannot find a stale one.
            QCOMPARE(okno.size(), QSize(527, 362));
            QVERIFY(!okno.findChild<QGroupBox*>("DalsieUdaje")->isVisible());
            QCOMPARE(DalsieUdaje(okno), QStringList());
            QVERIFY(!okno.findChild<QWidget*>("Udaj1"));
            okno.reject();
        });
        dialog.Spusti(*sklad_, 1);
        QVERIFY(znova.Otvorene());
        QCOMPARE(ObsahSkladu(), pred);
    }

    void vlastnostiBezDalsichUdajov_data() {
        QTest::addColumn<QString>("karta");
        QTest::addColumn<QStringList>("udaje");
        QTest::newRow("only what says nothing to a person")
            << QString::fromStdString(KeptCard({"UID:urn:uuid:1", "PRODID:-//Iný//SK",
                                                "REV:20240101T000000Z", "X-ABUID:12:ABPerson"}))
            << QStringList();
        // These two rows have a card text that could not be read, which is told in one sentence,
        // while the row above is a readable card with nothing worth showing, which adds no
        // section.
        QTest::newRow("no card in the text")
            << "toto nie je vizitka"
            << QStringList{"Ďalšie údaje kontaktu sa nepodarilo prečítať."};
        QTest::newRow("empty text")
            << "" << QStringList{"Ďalšie údaje kontaktu sa nepodarilo prečítať."};
        QTest::newRow("a damaged line is left out, the rest shown")
            << QString::fromStdString(
                   KeptCard({"TEL;TYPE=cell:0903 000 000", "nezmysel bez dvojbodky"}))
            << QStringList{"Telefón (mobil): 0903 000 000"};
    }

    // A kept card with nothing to show leaves the window as the fields alone; one that
    // cannot be read says so rather than showing nothing.
    void vlastnostiBezDalsichUdajov() {
        QFETCH(QString, karta);
        QFETCH(QStringList, udaje);

        sklad_->PridajKontakt(Jan);
        QStringList ukazane;
        QSize velkost;
        Odpoved odpoved([&](QDialog& okno) {
            velkost = okno.size();
            ukazane = DalsieUdaje(okno);
            okno.reject();
        });
        TVlastnosti(*hostitel_).Spusti(*sklad_, 1, karta.toStdString());
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(ukazane, udaje);
        // The window has its plain size exactly when there is nothing to show, so this one
        // comparison covers both kinds of row.
        QCOMPARE(velkost == QSize(527, 362), udaje.isEmpty());
    }

    // Forty telephones and a long note: the section scrolls to the last item, the note
    // scrolls inside its own box, and the window keeps its size.
    void vlastnostiDlhaKarta() {
        // The items are numbered in the order shown: the telephones are Udaj1 to Udaj40, the web
        // address is Udaj41 and the note Udaj42. Changing the number of telephones shifts the two
        // names used below.
        sklad_->PridajKontakt(Jan);
        QStringList riadky;
        for (int i = 1; i <= 40; ++i)
            riadky << QStringLiteral("TEL;TYPE=work:+421 2 %1").arg(1000 + i);
        QStringList poznamka;
        for (int i = 0; i < 200; ++i)
            poznamka
                << QStringLiteral("Riadok poznámky %1, ktorý je dosť dlhý na zalomenie.").arg(i);
        const QString web = "https://novak.example/" + QString(100, u'a');
        // The note's lines are joined with a backslash and an "n", the vCard form of a line break.
        // A real line end here would break the property apart.
        riadky << "URL:" + web << "NOTE:" + poznamka.join("\\n");
        QSize velkost;
        Odpoved odpoved([&](QDialog& okno) {
            velkost = okno.size();
            auto* zoznam = okno.findChild<QScrollArea*>("ZoznamUdajov");
            // The scroll bar appears once the layout has been worked out in the event loop, so the
            // check is repeated until it holds. The measurements after it depend on that layout.
            QTRY_VERIFY(zoznam->verticalScrollBar()->isVisible());
            QCOMPARE(zoznam->horizontalScrollBar()->maximum(), 0);
            auto* poznamkaPole = qobject_cast<QTextEdit*>(okno.findChild<QWidget*>("Udaj42"));
            QVERIFY(poznamkaPole);
            zoznam->verticalScrollBar()->setValue(zoznam->verticalScrollBar()->maximum());
            // The box's corner is converted to the coordinates of the visible part, so the
            // rectangle shows whether the whole note box can be seen after scrolling to the end.
            QVERIFY(zoznam->viewport()->rect().contains(QRect(
                poznamkaPole->mapTo(zoznam->viewport(), QPoint(0, 0)), poznamkaPole->size())));
            QVERIFY(poznamkaPole->height() < zoznam->viewport()->height() / 2);
            QVERIFY(poznamkaPole->verticalScrollBar()->maximum() > 0);
            // A note keeps its line breaks.
            QCOMPARE(poznamkaPole->toPlainText(), poznamka.join('\n'));

            // The long address wraps within the section instead of widening it, and its few
            // lines show whole.
            auto* webPole = qobject_cast<QTextEdit*>(okno.findChild<QWidget*>("Udaj41"));
            QVERIFY(webPole);
            QCOMPARE(webPole->toPlainText(), web);
            QCOMPARE(webPole->verticalScrollBar()->maximum(), 0);
            // Compares the right edges of the box and of the list, both in the window's
            // coordinates. A hundred letters without a space would push the box past the edge if
            // it broke lines at words alone.
            QVERIFY(webPole->mapTo(&okno, QPoint(webPole->width(), 0)).x() <=
                    zoznam->mapTo(&okno, QPoint(zoznam->width(), 0)).x());
            okno.reject();
        });
        TVlastnosti(*hostitel_).Spusti(*sklad_, 1, KeptCard(riadky));
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(velkost.height(), 362);
    }

    void vlastnostiFotografia_data() {
        QTest::addColumn<QByteArray>("bajty");
        QTest::addColumn<QString>("ukazana");
        // The longer side is limited to 96 and the ratio kept: 1600x1200 becomes 96x72. A strip
        // 3000x10 would be 0.32 high, so the shorter side is held at one pixel. A smaller picture
        // is not enlarged, as 1x1 shows.
        QTest::newRow("one pixel") << Png(QSize(1, 1)) << "Fotografia: 1x1";
        QTest::newRow("a wide strip") << Png(QSize(3000, 10)) << "Fotografia: 96x1";
        QTest::newRow("a tall strip") << Png(QSize(12, 2400)) << "Fotografia: 1x96";
        QTest::newRow("large") << Png(QSize(1600, 1200)) << "Fotografia: 96x72";
        QTest::newRow("not a picture") << QByteArray("\xff\xd8\xff\xe0 nie je to JPEG")
                                       << "Fotografia: Fotografiu sa nepodarilo zobraziť.";
    }

    // A photo of any size fits its box and moves nothing else; bytes that are no picture
    // say so, with nothing to copy.
    void vlastnostiFotografia() {
        QFETCH(QByteArray, bajty);
        QFETCH(QString, ukazana);

        sklad_->PridajKontakt(Jan);
        // Without bytes the photo line is left out, which gives the same card for the comparison.
        // The telephone is Udaj1 in both, as the photo does not take a number.
        const auto karta = [&](const QByteArray& fotografia) {
            QStringList riadky{"TEL;TYPE=home:02 123 456"};
            if (!fotografia.isEmpty())
                riadky.prepend("PHOTO:data:image/png;base64," + fotografia.toBase64());
            return KeptCard(riadky);
        };
        TVlastnosti dialog(*hostitel_);
        QRect bezFotografie;
        Odpoved bez([&](QDialog& okno) {
            bezFotografie = okno.findChild<QWidget*>("Udaj1")->geometry();
            okno.reject();
        });
        dialog.Spusti(*sklad_, 1, karta({}));
        QVERIFY(bez.Otvorene());

        Odpoved odpoved([&](QDialog& okno) {
            QCOMPARE(DalsieUdaje(okno), (QStringList{ukazana, "Telefón (domov): 02 123 456"}));
            auto* fotografia = okno.findChild<QLabel*>("Fotografia");
            // Either there is no picture, in the row with the unreadable bytes, or its label fits
            // the box of 96 by 96.
            QVERIFY(fotografia->pixmap().isNull() ||
                    (fotografia->width() <= 96 && fotografia->height() <= 96));
            // The left edge and the width are compared but not the vertical place.
            QCOMPARE(okno.findChild<QWidget*>("Udaj1")->width(), bezFotografie.width());
            QCOMPARE(okno.findChild<QWidget*>("Udaj1")->x(), bezFotografie.x());
            // The copy action exists exactly when there is a picture to copy.
            QCOMPARE(fotografia->actions().isEmpty(), fotografia->pixmap().isNull());
            okno.reject();
        });
        dialog.Spusti(*sklad_, 1, karta(bajty));
        QVERIFY(odpoved.Otvorene());
    }

    void doslovnyText() {
        // Each field holds characters that rich text or a caption would treat specially: tags,
        // entities, quotes and single ampersands. They have to come through the titles, the fields
        // and a save unchanged, so "&amp;" must not turn into "&".
        const Kontakt znacky = {
            "<b>Ján</b>", "&amp; \"Novák\" <i>", "<br>", "&lt;", "a & b", "<u>x</u>", "'", "<>",
            "\"",         "<a href=x>y</a>",     "&"};
        sklad_->PridajKontakt(znacky);
        const QString meno = "<b>Ján</b> &amp; \"Novák\" <i>";

        Odpoved editovanie([&](QDialog& okno) {
            QCOMPARE(okno.windowTitle(), "Editovanie - " + meno);
            QCOMPARE(Obsah(okno, PoliaUpravy), znacky);
            Klikni(okno, "Uložiť zmeny");
        });
        TEditovanie().Spusti(*sklad_, *hostitel_, 1);
        QVERIFY(editovanie.Otvorene());
        QCOMPARE(sklad_->OtvorKontakt(1), znacky);

        Odpoved vlastnosti([&](QDialog& okno) {
            QCOMPARE(okno.windowTitle(), "Vlastnosti - " + meno);
            QCOMPARE(Obsah(okno, PoliaVlastnosti), znacky);
            Klikni(okno, "OK");
        });
        TVlastnosti(*hostitel_).Spusti(*sklad_, 1);
        QVERIFY(vlastnosti.Otvorene());

        Odpoved pridanie([&](QDialog& okno) {
            Napis(Pole(okno, "meno"), "<b>Ján</b>");
            QCOMPARE(Pole(okno, "vsetko")->text(), "<b>Ján</b> , ,  ");
            Klikni(okno, "Zrušiť");
        });
        TAddKontakt().Spusti(*sklad_, *hostitel_);
        QVERIFY(pridanie.Otvorene());
    }

    void potvrdenie_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("odpovede");
        QTest::addColumn<bool>("ano");

        // Both questions run through the same rows. "odpovede" is a series of answers given to one
        // dialog object, and "ano" is the result of the last. The series of two shows that after a
        // no the next opening starts on "Áno" again.
        for (const char* dialog : {"DelJeden", "DelKontakt"}) {
            const auto riadok = [&](const char* nazov, QStringList odpovede, bool ano) {
                QTest::addRow("%s: %s", dialog, nazov) << dialog << odpovede << ano;
            };
            riadok("Áno", {"Áno"}, true);
            riadok("Nie", {"Nie"}, false);
            riadok("key N", {"N"}, false);
            riadok("Alt+N", {"Alt+N"}, false);
            riadok("Enter", {"Enter"}, true);
            riadok("Escape", {"Escape"}, false);
            riadok("close box", {"zatváracie tlačidlo"}, false);
            riadok("Enter after an earlier Nie", {"Nie", "Enter"}, true);
        }
    }

    // DelKontakt asks whatever the store holds; the test store is empty.
    void potvrdenie() {
        QFETCH(QString, dialog);
        QFETCH(QStringList, odpovede);
        QFETCH(bool, ano);

        TDelJeden jeden;
        TDelKontakt vsetky;
        // Starts as the opposite of the expected result, so the test cannot pass unless the dialog
        // really gave an answer.
        bool potvrdene = !ano;
        for (const QString& odpoved : odpovede) {
            QString fokus;
            Odpoved krok([&](QDialog& okno) {
                QCOMPARE(okno.windowTitle(), "Oznam");
                const auto obrazky = okno.findChildren<QLabel*>();
                // Some label has to carry a picture, the icon beside the question. Which picture
                // it is does not matter here.
                QVERIFY(std::any_of(obrazky.begin(), obrazky.end(),
                                    [](const QLabel* l) { return !l->pixmap().isNull(); }));
                QWidget* ovladac = QApplication::focusWidget();
                QVERIFY(ovladac);
                fokus = ovladac->objectName();
                if (odpoved == "Áno" || odpoved == "Nie")
                    Klikni(okno, odpoved);
                else if (odpoved == "N")
                    QTest::keyClick(ovladac, Qt::Key_N);
                else if (odpoved == "Alt+N") {
                    // The mnemonic presses the button visibly, so the click comes a moment later.
                    QTest::keyClick(ovladac, Qt::Key_N, Qt::AltModifier);
                    // Waits in the event loop for the delayed click. Without it the step would end
                    // with the dialog still visible, and Odpoved would reject it and report a
                    // failure.
                    QTRY_VERIFY(!okno.isVisible());
                } else if (odpoved == "Enter")
                    QTest::keyClick(ovladac, Qt::Key_Return);
                else
                    Zavri(okno, odpoved);
            });
            potvrdene = dialog == "DelJeden" ? jeden.Potvrdene() : vsetky.Potvrdene(0, 0);
            QVERIFY(krok.Otvorene());
            QCOMPARE(fokus, "Ano");
        }
        QCOMPARE(potvrdene, ano);
    }

    void potvrdenieSoSkrytymi_data() {
        QTest::addColumn<int>("pocet");
        QTest::addColumn<int>("skryte");
        QTest::addColumn<QString>("veta");

        const auto riadok = [](int pocet, int skryte, const QString& veta) {
            QTest::addRow("%d of which %d hidden", pocet, skryte) << pocet << skryte << veta;
        };
        // The rows follow the Slovak number forms: a plural for 2 to 4, with "oba" for two,
        // another form from 5 up, and "jediný" for one. The part about the hidden contacts has its
        // own forms for one and for more, and a different ending when the search hides all of
        // them.
        riadok(13, 12,
               "Odstráni sa všetkých 13 kontaktov, aj 12, ktoré hľadanie práve nezobrazuje.");
        riadok(5, 1, "Odstráni sa všetkých 5 kontaktov, aj 1, ktorý hľadanie práve nezobrazuje.");
        riadok(4, 3, "Odstránia sa všetky 4 kontakty, aj 3, ktoré hľadanie práve nezobrazuje.");
        riadok(3, 2, "Odstránia sa všetky 3 kontakty, aj 2, ktoré hľadanie práve nezobrazuje.");
        riadok(2, 1, "Odstránia sa oba kontakty, aj 1, ktorý hľadanie práve nezobrazuje.");
        riadok(1, 1, "Odstráni sa jediný kontakt, hoci ho hľadanie práve nezobrazuje.");
        riadok(2, 2, "Odstránia sa oba kontakty, hoci hľadanie práve nezobrazuje ani jeden.");
        riadok(13, 13,
               "Odstráni sa všetkých 13 kontaktov, hoci hľadanie práve nezobrazuje ani jeden.");
        // Numbers are never broken across the lines.
        riadok(20000, 19999,
               "Odstráni sa všetkých 20\u00A0000 kontaktov, aj 19\u00A0999, ktoré hľadanie práve "
               "nezobrazuje.");
    }

    // While a search hides contacts, the delete-all question says how many go: a line under
    // it, in a window grown to hold it, and Enter answers no. The next plain question is the
    // window as it always was.
    void potvrdenieSoSkrytymi() {
        QFETCH(int, pocet);
        QFETCH(int, skryte);
        QFETCH(QString, veta);

        // One object for both questions, so the second one shows whether the size, the buttons and
        // the default answer of the first were taken back.
        TDelKontakt vsetky;
        QString fokus;
        Odpoved skryta([&](QDialog& okno) {
            auto* riadok = okno.findChild<QLabel*>("Label2");
            QVERIFY(riadok);
            QVERIFY(riadok->isVisible());
            QCOMPARE(riadok->text(), veta);
            // The whole text inside the window, between the question and the buttons.
            QVERIFY(riadok->heightForWidth(riadok->width()) <= riadok->height());
            QVERIFY(okno.rect().contains(riadok->geometry()));
            QVERIFY(riadok->y() > okno.findChild<QLabel*>("Label1")->geometry().bottom());
            for (const char* meno : {"Ano", "Nie"}) {
                auto* tlacidlo = okno.findChild<QPushButton*>(meno);
                QVERIFY(tlacidlo->y() > riadok->geometry().bottom());
                QVERIFY(okno.rect().contains(tlacidlo->geometry()));
            }
            QCOMPARE(okno.width(), 318);
            QCOMPARE(okno.minimumSize(), okno.maximumSize());
            QCOMPARE(okno.pos(), QPoint(269, 227));
            fokus = QApplication::focusWidget()->objectName();
            QVERIFY(okno.findChild<QPushButton*>("Nie")->isDefault());
            // For one row a picture of the window is saved in a folder beside the test program. It
            // is not compared with anything; the test fails only if it cannot be written.
            if (pocet == 13 && skryte == 12) {
                const QString priecinok = QCoreApplication::applicationDirPath() + "/snimky";
                QVERIFY(QDir().mkpath(priecinok));
                QVERIFY(okno.grab().save(priecinok + "/odstranit_vsetky_pri_hladani.png"));
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        // Enter was pressed on "Nie", so the result has to be false. With hidden contacts the
        // careless key keeps the contacts, while the plain question below takes the same key as a
        // yes.
        QVERIFY(!vsetky.Potvrdene(pocet, skryte));
        QVERIFY(skryta.Otvorene());
        QCOMPARE(fokus, "Nie");

        Odpoved obycajna([&](QDialog& okno) {
            QVERIFY(!okno.findChild<QLabel*>("Label2")->isVisible());
            QCOMPARE(okno.size(), QSize(318, 110));
            QCOMPARE(okno.minimumSize(), okno.maximumSize());
            QCOMPARE(okno.findChild<QPushButton*>("Ano")->pos(), QPoint(67, 67));
            QCOMPARE(okno.findChild<QPushButton*>("Nie")->pos(), QPoint(163, 67));
            fokus = QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        // The same number of contacts with none hidden: the second argument alone decides which
        // form of the question appears.
        QVERIFY(vsetky.Potvrdene(pocet, 0));
        QVERIFY(obycajna.Otvorene());
        QCOMPARE(fokus, "Ano");
    }

    void spravy_data() {
        QTest::addColumn<QString>("druh");
        QTest::addColumn<QString>("text");
        QTest::newRow("information") << "Informacia"
                                     << "Nastala chyba ";
        QTest::newRow("error") << "Chyba"
                               << "Chyba pri čítaní z disku.";
        QTest::newRow("question") << "Otazka"
                                  << "Súbor už existuje. Nahradiť?";
    }

    // The real message boxes: a close box only, a fixed size, and room in the title bar for
    // the whole caption beside the window's icon and boxes, also for a short text.
    void spravy() {
        QFETCH(QString, druh);
        QFETCH(QString, text);

        QApplication::setApplicationDisplayName("Tobrel 3.0");
        // The real host and not the recording one, because the boxes themselves are examined here.
        // The calls below block until the step has rejected the box.
        QtHostitel qt;
        Odpoved odpoved([&](QDialog& okno) {
            QCOMPARE(okno.windowTitle(), "Tobrel 3.0");
            QFont pismo = okno.font();
            pismo.setBold(true);
            // The caption is measured in bold, the wider case, and 100 pixels are added for the
            // icon and the boxes of the title bar. The message text has no say in this width, so a
            // short one is the case that could fail.
            const int titulok = QFontMetrics(pismo).horizontalAdvance(okno.windowTitle());
            QVERIFY2(
                okno.width() >= titulok + 100,
                qPrintable(QString("%1 wide for a caption of %2").arg(okno.width()).arg(titulok)));
            const Qt::WindowFlags priznaky = okno.windowFlags();
            QVERIFY(priznaky.testFlag(Qt::CustomizeWindowHint));
            QVERIFY(priznaky.testFlag(Qt::WindowCloseButtonHint));
            QVERIFY(!priznaky.testFlag(Qt::WindowMinimizeButtonHint));
            QVERIFY(!priznaky.testFlag(Qt::WindowMaximizeButtonHint));
            QCOMPARE(okno.minimumSize(), okno.maximumSize());
            okno.reject();
        });
        // The answer of the question is not used, since the step rejects each box after looking at
        // it.
        if (druh == "Informacia")
            qt.Informacia(nullptr, text);
        else if (druh == "Chyba")
            qt.Chyba(nullptr, text);
        else
            qt.Otazka(nullptr, text);
        QVERIFY(odpoved.Otvorene());
    }

    void textPamate_data() {
        QTest::addColumn<quint64>("bajty");
        QTest::addColumn<QString>("text");

        // The figure is kilobytes rounded to the nearest: 511 bytes give 0, which is shown as no
        // digits at all before " kB", and 512 give 1. Thousands are divided by the given
        // separator, so 4 GiB, 4194304 kB, reads "4'194'304 kB".
        QTest::newRow("nothing") << Q_UINT64_C(0) << " kB";
        QTest::newRow("below half a kilobyte") << Q_UINT64_C(511) << " kB";
        QTest::newRow("half a kilobyte rounds up") << Q_UINT64_C(512) << "1 kB";
        QTest::newRow("999 kB") << Q_UINT64_C(999 * 1024) << "999 kB";
        QTest::newRow("1000 kB") << Q_UINT64_C(1000 * 1024) << "1'000 kB";
        QTest::newRow("4 GiB") << (Q_UINT64_C(4) << 30) << "4'194'304 kB";
        QTest::newRow("4 GiB and 1 MiB") << ((Q_UINT64_C(4) << 30) + (1 << 20)) << "4'195'328 kB";
        QTest::newRow("24 GiB") << (Q_UINT64_C(24) << 30) << "25'165'824 kB";
        // 2^64 - 1 bytes round up to 2^54 kB. Adding 512 before dividing would overflow 64 bits
        // and give 0, so this row guards the way the rounding is done.
        QTest::newRow("the largest figure") << ~Q_UINT64_C(0) << "18'014'398'509'481'984 kB";
    }

    void textPamate() {
        QFETCH(quint64, bajty);
        QFETCH(QString, text);
        QCOMPARE(TextPamate(bajty, "'"), text);
    }

    // The name and version keep their fixed texts while the version comes from the build.
    void oProgrameVerzia() {
        // The labels are read from a dialog that was not opened, so the texts have to be there
        // once it is constructed. The first has two spaces before the number.
        TAboutBox dialog(*hostitel_);
        QCOMPARE(dialog.findChild<QLabel*>("Label1")->text(), "Tobrel  3.0");
        QCOMPARE(dialog.findChild<QLabel*>("Label3")->text(), "ver 01.08.00");
    }

    // Each opening asks the host anew.
    void oPrograme() {
        // The box uses the separator of the system's locale, so the expected texts are built with
        // the same one and hold on any machine.
        const QString s = QLocale::system().groupSeparator();
        TAboutBox dialog(*hostitel_);
        QStringList zobrazene;
        for (const quint64 pamat : {Q_UINT64_C(24) << 30, Q_UINT64_C(2) << 30}) {
            // Changed between two openings of one dialog object. 24 GiB is 25165824 kB and 2 GiB
            // is 2097152 kB, so a figure kept from the first opening would show up in the second.
            hostitel_->pamat = pamat;
            Odpoved odpoved([&](QDialog& okno) {
                zobrazene << okno.findChild<QLabel*>("DostupnaPamat")->text();
                Klikni(okno, "OK");
            });
            dialog.Zobraz();
            QVERIFY(odpoved.Otvorene());
        }
        QCOMPARE(zobrazene,
                 QStringList({"25" + s + "165" + s + "824 kB", "2" + s + "097" + s + "152 kB"}));
    }

    void strankaVyrobcu_data() {
        QTest::addColumn<bool>("zOkna");
        QTest::addColumn<bool>("podarene");
        QTest::newRow("about box link, the browser opens") << true << true;
        QTest::newRow("about box link, the shell fails") << true << false;
        QTest::newRow("Help menu, the browser opens") << false << true;
        QTest::newRow("Help menu, the shell fails") << false << false;
    }

    void strankaVyrobcu() {
        QFETCH(bool, zOkna);
        QFETCH(bool, podarene);

        // Both ways lead to one address request, for which the host's answer is queued. The
        // expected address and message are the same whether the link or the menu's function was
        // used.
        hostitel_->odpovedeOtvorAdresu.enqueue(podarene);
        if (zOkna) {
            Odpoved odpoved([&](QDialog& okno) {
                auto* odkaz = okno.findChild<QLabel*>("Label4");
                QCOMPARE(odkaz->text(), WebVyrobcu);
                QCOMPARE(odkaz->textFormat(), Qt::PlainText);
                QCOMPARE(odkaz->cursor().shape(), Qt::PointingHandCursor);
                QVERIFY(odkaz->font().underline());
                QTest::mouseClick(odkaz, Qt::LeftButton);
                Klikni(okno, "OK");
            });
            TAboutBox(*hostitel_).Zobraz();
            QVERIFY(odpoved.Otvorene());
        } else {
            // What the Help menu calls, without a window: the parent is null and the host takes
            // the request directly.
            OtvorStrankuVyrobcu(*hostitel_, nullptr, WebVyrobcu);
        }
        QCOMPARE(hostitel_->Texty(Druh::OtvorAdresu), QStringList{WebVyrobcu});
        QCOMPARE(hostitel_->Texty(Druh::Chyba),
                 podarene ? QStringList() : QStringList{"Nastala chyba "});
    }
};

// QTEST_MAIN creates a QApplication, which widgets need. The include after it brings in the
// generated meta-object code; it belongs in this file because the class with Q_OBJECT is defined
// here and not in a header.
QTEST_MAIN(TestDialogy)
#include "tst_dialogy.moc"
