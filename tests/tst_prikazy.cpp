// Every command of the main window reached as a user reaches it, through the whole set of
// the program's windows: each menu item, toolbar button, context-menu item, print-popup
// item and key, with all that it did. A command wired to another handler shows as the
// other handler's effect.
#include "program.h"
#include "sklad.h"
#include "subory.h"
#include "testovaci_hostitel.h"
#include "vzor.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

using Druh = TestovaciHostitel::Druh;

// Looks through all descendants by object name, actions as well as widgets. A missing name ends
// the whole run with a message, since a reference cannot be null. The window keeps ownership.
template <class T> T& Prvok(const QObject& okno, const QString& meno) {
    T* prvok = okno.findChild<T*>(meno);
    if (!prvok)
        qFatal("the main window has no %s", qPrintable(meno));
    return *prvok;
}

// The card lines that name a contact, in the order a print put them on paper.
QStringList VytlaceneMena(const QString& pdf) {
    QProcess pdftotext;
    // The dash sends the text to standard output, so no second file is written.
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // This also fails when the tool cannot be started. The marker equals no expected name, so the
    // comparison fails and shows the reason.
    if (!pdftotext.waitForFinished(30000))
        return {QStringLiteral("<pdftotext failed>")};
    QStringList mena;
    for (const QString& riadok : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\n'))
        if (riadok.startsWith(QStringLiteral("Meno:")))
            mena << riadok.trimmed();
    return mena;
}

// Without a CR, find() gives npos and substr() returns the whole text.
QString PrvyRiadok(const std::string& text) {
    return QString::fromStdString(text.substr(0, text.find('\r')));
}

// Closes every modal dialog the moment it runs, and keeps which it was.
class ZavieracDialogov {
public:
    // A dialog run modally blocks the command that opened it, so it is closed from a timer that
    // its own event loop keeps serving. Several dialogs in a row are each caught at a later tick.
    // The timer is a member, so the closing ends with this object.
    ZavieracDialogov() {
        QObject::connect(&casovac_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                // Name and title are noted before reject(). Rejecting counts as cancelling, so the
                // effect expected of such a command is the dialog itself.
                otvorene << "okno " + dialog->objectName() + ": " + dialog->windowTitle();
                dialog->reject();
            }
        });
        casovac_.start(10);
    }

    QStringList otvorene;

private:
    QTimer casovac_;
};

} // namespace

// A command's expected effects are a list of lines, and that list works twice: PripravOdpovede()
// reads from it which prompts to answer, and Ucinky() builds the same kind of list from what
// happened, to be compared with it. Vykonaj() runs the command in between. The host is shared by
// all rows, while init() makes the folder and store anew.
class TestPrikazy : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    fs::path koren_;
    TestovaciHostitel hostitel_;

    // The PDF and the folder of saved texts lie beside koren_, not in it, so they do not count as
    // changes to the store.
    QString Pdf() const { return dir_->filePath(QStringLiteral("tlac.pdf")); }
    QString Texty() const { return dir_->filePath(QStringLiteral("texty")); }

    // Answers the prompts the command is expected to ask, as a user would go on.
    void PripravOdpovede(const QStringList& ucinky) {
        for (const QString& ucinok : ucinky) {
            // Tested before the general "uložiť ako:" below, which is also a prefix of this one.
            // The vCard prompt takes a pair, the path and the chosen file type, from a queue of
            // its own.
            if (ucinok.startsWith(QStringLiteral("uložiť ako: Exportovať do vCard")))
                hostitel_.odpovedeUlozitAkoTyp.enqueue(
                    {Texty() + QStringLiteral("/kontakty"), QStringLiteral("vCard 3.0 (*.vcf)")});
            else if (ucinok.startsWith(QStringLiteral("uložiť ako:")))
                hostitel_.odpovedeUlozitAko.enqueue(Texty() + QStringLiteral("/kontakt"));
            else if (ucinok.startsWith(QStringLiteral("otvoriť:")))
                hostitel_.odpovedeOtvoritSubory.enqueue({});
            else if (ucinok.startsWith(QStringLiteral("tlač:")))
                hostitel_.odpovedeTlac.enqueue(true);
            else if (ucinok.startsWith(QStringLiteral("adresa:")))
                hostitel_.odpovedeOtvorAdresu.enqueue(true);
        }
        // The path is captured by value, because the function stays in the host after this method
        // returns.
        const QString pdf = Pdf();
        // Turns the print into a PDF file, from which VytlaceneMena() later reads what came out on
        // paper.
        hostitel_.priTlaci = [pdf](QPrinter& tlaciaren) {
            tlaciaren.setOutputFormat(QPrinter::PdfFormat);
            tlaciaren.setOutputFileName(pdf);
        };
    }

    // Everything the command left behind that a user could see.
    QStringList Ucinky(VsetkyOknaProgramu& okna, const Snimka& pred, const QStringList& dialogy) {
        // The order of the steps below is part of the comparison: dialogs, prompts, clipboard,
        // saved files, store files, list, open menu, closed window, focus. Expected rows must name
        // their effects in this order.
        QStringList ucinky = dialogy;
        for (const auto& vyzva : hostitel_.vyzvy) {
            switch (vyzva.druh) {
            case Druh::Informacia:
                // The test's own folder varies from run to run.
                ucinky << "informácia: " +
                              QString(vyzva.text).replace(Texty(), QStringLiteral("<texty>"));
                break;
            case Druh::Chyba:
                ucinky << "chyba: " + vyzva.text;
                break;
            case Druh::Otazka:
                ucinky << "otázka: " + vyzva.text;
                break;
            case Druh::UlozitAko:
            case Druh::UlozitAkoTyp:
                ucinky << "uložiť ako: " + vyzva.text;
                break;
            case Druh::OtvoritSubory:
                ucinky << "otvoriť: " + vyzva.text;
                break;
            case Druh::Tlac:
                // The effect is taken from the printed pages and not from the prompt, so printing
                // the wrong contacts shows even when the prompt was right.
                ucinky << "tlač: " + VytlaceneMena(Pdf()).join(QStringLiteral(" / "));
                break;
            case Druh::NastavenieTlace:
                ucinky << QStringLiteral("nastavenie tlače");
                break;
            case Druh::OtvorAdresu:
                ucinky << "adresa: " + vyzva.text;
                break;
            }
        }
        // An error box is one of the effects compared here, not a prompt nobody read.
        hostitel_.Texty(Druh::Chyba);
        // prikaz() puts "pred" on the clipboard before the command; anything else there is the
        // command's work, of which the first line is enough.
        const QString schranka = QGuiApplication::clipboard()->text();
        if (schranka != QStringLiteral("pred"))
            ucinky << "schránka: " + schranka.section(QStringLiteral("\r\n"), 0, 0);
        // entryList() sorts by name, so the order of several files does not depend on the file
        // system.
        for (const QString& subor : QDir(Texty()).entryList(QDir::Files)) {
            // A .vcf file is compared card by card in MenaKariet(); of any other file just the
            // first line is kept.
            const std::string obsah = Citaj(fs::path(Texty().toStdString()) / subor.toStdString());
            if (subor.endsWith(QStringLiteral(".vcf")))
                ucinky << "vcard " + subor + ": " + MenaKariet(obsah).join(QStringLiteral(" / "));
            else
                ucinky << "text " + subor + ": " + PrvyRiadok(obsah);
        }
        // The contents of the store's folder are compared with the snapshot taken before the
        // command, so a file written by a wrong handler shows up here by its path.
        for (const std::string& cesta : Zmenene(pred, Obsah(koren_)))
            ucinky << "súbor: " + QString::fromStdString(cesta);
        const int riadky =
            Prvok<QTableView>(okna.HlavneOkno, QStringLiteral("Zoznam")).model()->rowCount();
        // The list has one row more than it has contacts: two give 3 rows, which is the normal
        // state and is not reported. With a third contact loaded it has 4, and with one found by a
        // search 2.
        if (riadky != 3)
            ucinky << QStringLiteral("zoznam: %1 riadky").arg(riadky);
        // A menu still open is noted and then closed, so it does not stay in front of the next
        // command.
        if (QWidget* ponuka = QApplication::activePopupWidget()) {
            ucinky << "ponuka " + ponuka->objectName();
            ponuka->close();
        }
        if (!okna.HlavneOkno.isVisible())
            ucinky << QStringLiteral("zatvorené");
        // Typing would now go to the search field; that is all the search command does.
        if (QWidget* fokus = QApplication::focusWidget();
            fokus && fokus->objectName() == QStringLiteral("Hladanie"))
            ucinky << QStringLiteral("hľadanie");
        return ucinky;
    }

    // The vCard 3.0 card of Vzor(n), written out by hand.
    static std::string KartaVzoru(const std::string& n) {
        // The order of the properties and the CR LF ends matter, because MenaKariet() compares the
        // whole text. For n = "2" the name line is "FN:Meno2 Priezvisko2".
        return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Meno" + n + " Priezvisko" + n +
               "\r\nN:Priezvisko" + n + ";Meno" + n + ";;;\r\nNICKNAME:Prez" + n +
               "\r\nTITLE:riaditeľ" + n + "\r\nADR;TYPE=HOME:;;Hlavná " + n + ";Mesto" + n +
               ";;PSC" + n + ";\r\nTEL;TYPE=HOME,VOICE:Tel" + n + "\r\nTEL;TYPE=CELL:Mob" + n +
               "\r\nEMAIL;TYPE=INTERNET:e" + n + "@x.sk\r\nURL:w" + n + ".sk\r\nEND:VCARD\r\n";
    }

    // The names (FN) of the cards of an exported file, in order; a file that is not
    // exactly the cards of the sample contacts of those names is shown whole after them.
    // Each card also carries its contact's UID, a random one, and is compared without it.
    static QStringList MenaKariet(const std::string& obsah) {
        QStringList mena;
        std::string ocakavane;
        QStringList bezUid;
        int uid = 0;
        // A UID line counts only as exactly 36 lower-case hex digits and hyphens. One of another
        // shape stays in the text and makes the comparison fail.
        const QRegularExpression tvarUid(QStringLiteral("^UID:[0-9a-f-]{36}$"));
        // The last CR LF leaves an empty last piece, which the join below turns back into the
        // final line end.
        for (const QString& riadok : QString::fromStdString(obsah).split(QStringLiteral("\r\n"))) {
            if (tvarUid.match(riadok).hasMatch()) {
                ++uid;
                continue;
            }
            bezUid << riadok;
            if (riadok.startsWith(QStringLiteral("FN:"))) {
                mena << riadok.mid(3);
                // The expected card is chosen by the number in the name: "FN:Meno2 Priezvisko2"
                // after "Meno" is "2 Priezvisko2", whose first word is "2". A wrong field anywhere
                // in the card then differs from the sample.
                ocakavane += KartaVzoru(
                    riadok.section(QStringLiteral("Meno"), 1).section(' ', 0, 0).toStdString());
            }
        }
        // Besides the text, there must be as many UID lines as names. On any difference the full
        // content joins the list, so the failure message shows it.
        if (bezUid.join(QStringLiteral("\r\n")).toStdString() != ocakavane || uid != mena.size())
            mena << "iný obsah: " + QString::fromStdString(obsah);
        return mena;
    }

    // A click on the item of an open menu.
    static void KlikniVPonuke(QMenu& ponuka, QAction& akcia) {
        // The menu has to be on screen before the click. A failed check here marks the test as
        // failed but leaves just this helper; the caller goes on.
        QVERIFY(QTest::qWaitForWindowExposed(&ponuka));
        // Prvok() finds an action anywhere in the window; this makes sure that the item is in the
        // very menu the row names.
        QVERIFY2(ponuka.actions().contains(&akcia), qPrintable(akcia.objectName()));
        QTest::mouseClick(&ponuka, Qt::LeftButton, {}, ponuka.actionGeometry(&akcia).center());
    }

    // Runs one command the way the row names: through a menu, a toolbar button, the
    // context menu, the print popup, a key on the list or a double click on row 2.
    static void Vykonaj(VsetkyOknaProgramu& okna, const QString& miesto, const QString& akcia) {
        THlavneOkno& okno = okna.HlavneOkno;
        QTableView& zoznam = Prvok<QTableView>(okno, QStringLiteral("Zoznam"));
        QToolBar& panel = Prvok<QToolBar>(okno, QStringLiteral("ToolBar"));
        // Sends the click to the native window at the point mapped from the widget, so Qt itself
        // finds the widget under the mouse, as with a real click.
        const auto klikni = [&](QWidget* kam, QPoint miesto, Qt::MouseButton tlacidlo) {
            QTest::mouseClick(okno.windowHandle(), tlacidlo, {}, kam->mapTo(&okno, miesto));
        };
        if (miesto == u"kláves") {
            // The row's text, such as "Ctrl+Del", is parsed into one key combination and split
            // into key and modifiers.
            const QKeySequence klaves(akcia);
            QTest::keyClick(&zoznam, klaves[0].key(), klaves[0].keyboardModifiers());
        } else if (miesto == u"dvojklik") {
            // Model rows count from 0, so index 1 is row 2, the selected contact.
            const QPoint riadok2 = zoznam.visualRect(zoznam.model()->index(1, 1)).center();
            QTest::mouseDClick(okno.windowHandle(), Qt::LeftButton, {},
                               zoznam.viewport()->mapTo(&okno, riadok2));
        } else if (miesto == u"ToolBar") {
            QAction& tlacidlo = Prvok<QAction>(okno, akcia);
            // The action may exist in the window without being on the toolbar, and
            // widgetForAction() would then give null.
            QVERIFY(panel.actions().contains(&tlacidlo));
            QTest::mouseClick(panel.widgetForAction(&tlacidlo), Qt::LeftButton);
        } else if (miesto == u"PopupMenu") {
            // The right click lands on row 3, while row 2 is selected. The effects expected of
            // this menu name contact 2, so its commands must go by the selection, and the click
            // must not move it.
            klikni(zoznam.viewport(), zoznam.visualRect(zoznam.model()->index(2, 1)).center(),
                   Qt::RightButton);
            KlikniVPonuke(Prvok<QMenu>(okno, miesto), Prvok<QAction>(okno, akcia));
        } else if (miesto == u"PopupPrint") {
            // The print popup is opened by its toolbar button, as a user opens it, so each
            // PopupPrint row also checks that button.
            QWidget* tlacit =
                panel.widgetForAction(&Prvok<QAction>(okno, QStringLiteral("ToolButton5")));
            klikni(tlacit, tlacit->rect().center(), Qt::LeftButton);
            KlikniVPonuke(Prvok<QMenu>(okno, miesto), Prvok<QAction>(okno, akcia));
        } else {
            QMenu& ponuka = Prvok<QMenu>(okno, miesto);
            // popup() returns at once, where exec() would block before the item could be clicked.
            ponuka.popup(okno.mapToGlobal(QPoint(20, 20)));
            KlikniVPonuke(ponuka, Prvok<QAction>(okno, akcia));
        }
    }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        koren_ = fs::path(dir_->filePath(QStringLiteral("koren")).toStdString());
        // The store is laid down first, then the settings file and the folder for saved texts; the
        // program's windows are opened later, in the test itself.
        VytvorPrazdnySklad(koren_);
        fs::create_directories(koren_ / "Nastavenia");
        Zapis(koren_ / "Nastavenia" / "window.cfg", "40\r\n30\r\n628\r\n484\r\n");
        QVERIFY(QDir().mkpath(Texty()));
        // A local store that ends with init(): the test opens its own and reads these two contacts
        // from disk.
        Sklad sklad(koren_);
        sklad.PridajKontakt(Vzor(1));
        sklad.PridajKontakt(Vzor(2));
    }

    void cleanup() {
        // Closing one popup can bring up the one beneath it, so this repeats until none is left.
        while (QWidget* ponuka = QApplication::activePopupWidget())
            ponuka->close();
        // The host outlives the row, so it is checked after each one and nothing left in it passes
        // unnoticed to the next.
        hostitel_.Overenie();
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Each row names the place, the item and the full list of effects, so a command that does
    // something extra fails as well. Places that lead to the same command share one list, which
    // ties menu, toolbar, context menu and key to the same result.
    void prikaz_data() {
        QTest::addColumn<QString>("miesto"); // a menu, ToolBar, a popup, "kláves" or "dvojklik"
        QTest::addColumn<QString>("akcia");  // the item's name, or the key
        QTest::addColumn<QStringList>("ucinky");

        const QStringList pridanie{"okno TAddKontakt: Pridať kontakt"};
        const QStringList editovanie{"okno TEditovanie: Editovanie - Meno2 Priezvisko2"};
        // The card that goes out gives the contact its UID, kept with its card. What the
        // store left of the numbering is kept beside the cards only while it agrees with the
        // records: the second card of "Exportvsetky1" finds the contact the other copy added.
        const QStringList kopirovanie{"schránka: Meno: Meno2 Priezvisko2", "súbor: Karty",
                                      "súbor: Karty/kon2.vcf", "súbor: Karty/poradie.txt"};
        const QStringList odstranenie{"okno TDelJeden: Oznam"};
        const QStringList ulozenie{"uložiť ako: Uložiť ako text | Textový dokument (*.txt)",
                                   "text kontakt.txt: Meno: Meno2 Priezvisko2"};
        // The two kinds of print differ in the names on paper: contact 2 alone, or both contacts
        // in the order of the list.
        const QStringList tlacKontaktu{"tlač: Meno: Meno2 Priezvisko2"};
        const QStringList tlacDatabazy{"tlač: Meno: Meno1 Priezvisko1 / Meno: Meno2 Priezvisko2"};
        const QStringList nahlad{"okno Preview: Náhľad pred tlačou"};
        const QStringList vlastnosti{"okno TVlastnosti: Vlastnosti - Meno2 Priezvisko2"};
        // Another copy of the program has added contact 3 meanwhile.
        const QStringList obnovenie{"zoznam: 4 riadky"};
        // The row's name is built from place and item, so a failure tells which way to the command
        // broke.
        const auto riadok = [](const char* miesto, const char* akcia, const QStringList& ucinky) {
            QTest::addRow("%s %s", miesto, akcia) << miesto << akcia << ucinky;
        };

        riadok("Kontakty1", "Pridaniekontaktu1", pridanie);
        riadok("Kontakty1", "Editovakonatkt1", editovanie);
        riadok("Kontakty1", "Koprovakontakt1", kopirovanie);
        riadok("Kontakty1", "Vymazakontakt1", odstranenie);
        riadok("Kontakty1", "Vymazavetkykontakty1", {"okno TDelKontakt: Oznam"});
        riadok("Kontakty1", "Uloiakotext1", ulozenie);
        riadok("Kontakty1", "Nastavenietlae1", {"nastavenie tlače"});
        riadok("Edit1", "Object1", tlacKontaktu);
        riadok("Edit1", "Celdatabza1", tlacDatabazy);
        riadok("Edit1", "Nhad1", nahlad);
        riadok("Kontakty1", "Vlastnosti1", vlastnosti);
        riadok("Kontakty1", "Skoni1", {"zatvorené"});
        // Settings show as the file they write; a swap with the item below would show as 02.cfg.
        riadok("Nastavenia1", "ZobrazDolu", {"súbor: Nastavenia/01.cfg"});
        riadok("Nastavenia1", "ZobrPanely", {"súbor: Nastavenia/02.cfg"});
        riadok("Nastavenia1", "Uloipozciuokna1", {"súbor: Nastavenia/window.cfg"});
        riadok("Nastavenia1", "Obnovi1", obnovenie);
        riadok("Kontakty1", "Hladat1", {"hľadanie"});
        riadok("Kontakty1", "Importovatkontakty1",
               {"otvoriť: Importovať kontakty | Kontakty (*.vcf *.vcard *.csv);;vCard (*.vcf "
                "*.vcard);;CSV (*.csv);;Všetky súbory (*)"});
        // The prompt's text joins the title and the file types with a bar, so a changed order of
        // the vCard versions also fails.
        const QString exportovanie =
            QStringLiteral("uložiť ako: Exportovať do vCard | vCard 3.0 (*.vcf);;vCard 4.0 "
                           "(*.vcf);;vCard 2.1 (*.vcf)");
        riadok("Exportovatdovcard1", "Exportvybrany1",
               {exportovanie, "informácia: Exportované kontakty: 1 (súbor <texty>/kontakty.vcf)",
                "vcard kontakty.vcf: Meno2 Priezvisko2", "súbor: Karty", "súbor: Karty/kon2.vcf",
                "súbor: Karty/poradie.txt", "súbor: Nastavenia/04.cfg"});
        // Without a query there is nothing found to export: the item does nothing and its
        // menu stays open.
        riadok("Exportovatdovcard1", "Exportnajdene1", {"ponuka Exportovatdovcard1"});
        riadok("Exportovatdovcard1", "Exportvsetky1",
               {exportovanie, "informácia: Exportované kontakty: 2 (súbor <texty>/kontakty.vcf)",
                "vcard kontakty.vcf: Meno1 Priezvisko1 / Meno2 Priezvisko2", "súbor: Karty",
                "súbor: Karty/kon1.vcf", "súbor: Karty/kon2.vcf", "súbor: Nastavenia/04.cfg"});
        riadok("Pomocnk1", "TARVIKsoftwarevsietiWWW1", {"adresa: https://www.tarvik.example/"});
        riadok("Pomocnk1", "OprogrameTobrel1", {"okno TAboutBox: About"});

        riadok("ToolBar", "ToolButton1", pridanie);
        riadok("ToolBar", "ToolButton2", editovanie);
        riadok("ToolBar", "ToolButton3", kopirovanie);
        riadok("ToolBar", "ToolButton4", odstranenie);
        // The button does nothing but open its menu, which Ucinky() finds still open.
        riadok("ToolBar", "ToolButton5", {"ponuka PopupPrint"});
        riadok("ToolBar", "ToolButton9", vlastnosti);
        riadok("ToolBar", "ToolButton8", obnovenie);

        riadok("PopupMenu", "Koprova1", kopirovanie);
        riadok("PopupMenu", "Odstrni1", odstranenie);
        riadok("PopupMenu", "Tlai1", tlacKontaktu);
        riadok("PopupMenu", "Editova1", editovanie);
        riadok("PopupMenu", "Uloiakotext2", ulozenie);
        riadok("PopupMenu", "Vlastnosti2", vlastnosti);

        riadok("PopupPrint", "Vybrankontakt1", tlacKontaktu);
        riadok("PopupPrint", "Celdatabza2", tlacDatabazy);
        riadok("PopupPrint", "Nhad2", nahlad);

        // Ins and Enter are no commands of the list.
        riadok("kláves", "Ins", {});
        riadok("kláves", "Ctrl+Ins", kopirovanie);
        riadok("kláves", "Ctrl+Del", odstranenie);
        riadok("kláves", "F5", obnovenie);
        riadok("kláves", "Return", {});
        riadok("kláves", "Ctrl+F", {"hľadanie"});
        // A double click needs no item, so "row 2" is just a label for the row's name.
        riadok("dvojklik", "row 2", editovanie);
    }

    // On a store of two contacts with row 2 selected.
    void prikaz() {
        QFETCH(QString, miesto);
        QFETCH(QString, akcia);
        QFETCH(QStringList, ucinky);

        Sklad sklad(koren_);
        VsetkyOknaProgramu okna(sklad, hostitel_);
        // Start-up must not have decided to end the program; otherwise there would be no window to
        // work with.
        QVERIFY(!okna.KoniecProgramu());
        okna.Zobraz();
        QVERIFY(QTest::qWaitForWindowExposed(&okna.HlavneOkno));
        QTableView& zoznam = Prvok<QTableView>(okna.HlavneOkno, QStringLiteral("Zoznam"));
        // Index 1 is the second contact, which the window counts as row 2.
        zoznam.setCurrentIndex(zoznam.model()->index(1, 1));
        QCOMPARE(okna.HlavneOkno.VybranyRiadok(), 2);
        // No prompt came up during start-up, so those found afterwards are the command's own.
        QCOMPARE(hostitel_.vyzvy.size(), 0);

        // A second store on the same folder plays the other copy. It takes over the count from
        // disk before adding, so the new contact follows the two already there. The open window
        // still shows two until it is refreshed.
        Sklad iny(koren_);
        iny.NastavPocetKontaktov(iny.NacitajPocet());
        iny.PridajKontakt(Vzor(3));
        // Removed before the snapshot, so that saving the window's position shows as a change even
        // if it writes the same numbers.
        fs::remove(koren_ / "Nastavenia" / "window.cfg");
        // Taken after the third contact is added, so that record is not counted among the
        // command's effects.
        const Snimka pred = Obsah(koren_);
        QGuiApplication::clipboard()->setText(QStringLiteral("pred"));
        PripravOdpovede(ucinky);

        QStringList dialogy;
        {
            // The block limits the closing of dialogs to the command itself; the list is copied
            // out before the closer is destroyed.
            ZavieracDialogov zaviera;
            Vykonaj(okna, miesto, akcia);
            dialogy = zaviera.otvorene;
        }
        // Both lists are joined into one string, so a failure shows them whole and not just the
        // first item that differs.
        QCOMPARE(Ucinky(okna, pred, dialogy).join(QStringLiteral(" | ")),
                 ucinky.join(QStringLiteral(" | ")));
        // No command may move the selection, not even a refresh that loads another contact.
        QCOMPARE(okna.HlavneOkno.VybranyRiadok(), 2);
    }

    // With a query typed, the export of the found contacts writes those and no other.
    void exportNajdenych() {
        Sklad sklad(koren_);
        VsetkyOknaProgramu okna(sklad, hostitel_);
        okna.Zobraz();
        QVERIFY(QTest::qWaitForWindowExposed(&okna.HlavneOkno));
        // Taken before the query is typed, so a file written by the search itself would also
        // count.
        const Snimka pred = Obsah(koren_);
        QLineEdit& hladanie = Prvok<QLineEdit>(okna.HlavneOkno, QStringLiteral("Hladanie"));
        // Typed in lower case, it must still find "Priezvisko2"; the digit keeps contact 1 out.
        QTest::keyClicks(&hladanie, QStringLiteral("priezvisko2"));
        // Without a query this item does nothing, as a row of prikaz_data() shows; with matches it
        // must be enabled before it is clicked.
        QVERIFY(Prvok<QAction>(okna.HlavneOkno, QStringLiteral("Exportnajdene1")).isEnabled());
        // One contact is found, so there is one card and the list shows 1 + 1 = 2 rows. The search
        // stays in force after the export.
        const QStringList ucinky{
            "uložiť ako: Exportovať do vCard | vCard 3.0 (*.vcf);;vCard 4.0 (*.vcf);;vCard 2.1 "
            "(*.vcf)",
            "informácia: Exportované kontakty: 1 (súbor <texty>/kontakty.vcf)",
            "vcard kontakty.vcf: Meno2 Priezvisko2",
            "súbor: Karty",
            "súbor: Karty/kon2.vcf",
            "súbor: Karty/poradie.txt", "súbor: Nastavenia/04.cfg",
            "zoznam: 2 riadky"};
        PripravOdpovede(ucinky);
        Vykonaj(okna, QStringLiteral("Exportovatdovcard1"), QStringLiteral("Exportnajdene1"));
        // No dialog is expected here and no closer runs, so the list of dialogs is empty.
        QCOMPARE(Ucinky(okna, pred, {}), ucinky);
    }
};

QTEST_MAIN(TestPrikazy)
#include "tst_prikazy.moc"
