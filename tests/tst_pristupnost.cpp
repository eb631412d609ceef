// What a screen reader and the keyboard alone get from the program's windows: every
// control named through the accessibility interface, the list's rows read out as
// contacts, the focus walked through each window with Tab, and the commands that a mouse
// would otherwise be needed for.
#include "adresy.h"
#include "aplikacia.h"
#include "program.h"
#include "sklad.h"
#include "subory.h"
#include "testovaci_hostitel.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

using Druh = TestovaciHostitel::Druh;

const Kontakt Jan = {"Ján",    "Novák", "Jano",       "", "Hlavná 5",    "Žilina",
                     "010 01", "041",   "j@novak.sk", "", "0903 123 456"};
const Kontakt Maria = {"Mária", "Kováčová", "Majka",  "riaditeľka",  "", "Košice",
                       "",      "0905",     "m@k.sk", "http://m.sk", ""};

// The command that opens each dialog from the main window, with contact 1 selected.
QString PrikazOkna(const QString& okno) {
    if (okno == "AddKontakt")
        return "Pridaniekontaktu1";
    if (okno == "Editovanie")
        return "Editovakonatkt1";
    if (okno == "Vlastnosti")
        return "Vlastnosti1";
    if (okno == "Preview")
        return "Nhad1";
    if (okno == "DelJeden")
        return "Vymazakontakt1";
    if (okno == "DelKontakt")
        return "Vymazavetkykontakty1";
    if (okno == "AboutBox")
        return "OprogrameTobrel1";
    qFatal("no window %s", qPrintable(okno));
}

// Roles of what a user acts on or reads as one thing; a screen reader has nothing to say
// about such a control without its name. Cells are the list's content, not controls.
bool PotrebujeNazov(QAccessible::Role rola) {
    switch (rola) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::ColumnHeader:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::Link:
    case QAccessible::Graphic:
        return true;
    default:
        return false;
    }
}

QString Popis(QAccessibleInterface* rozhranie) {
    const QObject* objekt = rozhranie->object();
    return QStringLiteral("%1 (role %2)")
        .arg(objekt ? objekt->objectName() + u' ' + objekt->metaObject()->className()
                    : QStringLiteral("?"))
        .arg(rozhranie->role());
}

// The controls under `rozhranie` that are shown and have no name.
void ZbierajBezNazvu(QAccessibleInterface* rozhranie, QStringList& bezNazvu) {
    if (!rozhranie || rozhranie->state().invisible)
        return;
    if (PotrebujeNazov(rozhranie->role()) && rozhranie->text(QAccessible::Name).trimmed().isEmpty())
        bezNazvu << Popis(rozhranie);
    for (int i = 0; i < rozhranie->childCount(); ++i)
        ZbierajBezNazvu(rozhranie->child(i), bezNazvu);
}

// The items of a menu and its submenus without a name; menus are read while closed,
// which is when a screen reader learns what they hold.
void ZbierajPolozkyBezNazvu(QMenu& ponuka, QStringList& bezNazvu) {
    QAccessibleInterface* rozhranie = QAccessible::queryAccessibleInterface(&ponuka);
    for (int i = 0; i < rozhranie->childCount(); ++i) {
        QAccessibleInterface* polozka = rozhranie->child(i);
        if (polozka->role() != QAccessible::Separator &&
            polozka->text(QAccessible::Name).trimmed().isEmpty())
            bezNazvu << ponuka.objectName() + u'/' + QString::number(i);
    }
    for (QAction* akcia : ponuka.actions())
        if (akcia->menu())
            ZbierajPolozkyBezNazvu(*akcia->menu(), bezNazvu);
}

// The controls of a window that Tab is to reach.
QList<QWidget*> Zastavky(QWidget& okno) {
    QList<QWidget*> zastavky;
    for (QWidget* ovladac : okno.findChildren<QWidget*>())
        if (ovladac->window() == &okno && ovladac->isVisible() && ovladac->isEnabled() &&
            !ovladac->focusProxy() && (ovladac->focusPolicy() & Qt::TabFocus))
            zastavky << ovladac;
    return zastavky;
}

QStringList Mena(const QList<QWidget*>& ovladace) {
    QStringList mena;
    for (const QWidget* ovladac : ovladace)
        mena << (ovladac ? ovladac->objectName() : QStringLiteral("<none>"));
    return mena;
}

// Where the focus is, and where it goes at each of `pocet` presses of Tab (or Shift+Tab).
QList<QWidget*> Prejdi(int pocet, Qt::Key klaves) {
    QList<QWidget*> navstivene{QApplication::focusWidget()};
    for (int i = 0; i < pocet && navstivene.back(); ++i) {
        QTest::keyClick(navstivene.back(), klaves);
        navstivene << QApplication::focusWidget();
    }
    return navstivene;
}

// Runs `krok` on the next menu that pops up, from inside the event loop that shows it.
void VPonuke(std::function<void(QMenu&)> krok) {
    QTimer::singleShot(0, qApp, [krok = std::move(krok)] {
        auto* ponuka = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!ponuka)
            return;
        krok(*ponuka);
        if (ponuka->isVisible())
            ponuka->close();
    });
}

} // namespace

class TestPristupnost : public QObject {
    Q_OBJECT

    // One run of the program, with all its windows, on a store of two contacts.
    struct Program {
        explicit Program(const fs::path& koren) : sklad(koren), okna(sklad, hostitel) {
            okna.Zobraz();
        }
        Sklad sklad;
        TestovaciHostitel hostitel;
        VsetkyOknaProgramu okna;
    };

    QTemporaryDir dir_;
    std::unique_ptr<Program> program_;

    THlavneOkno& Hlavne() { return program_->okna.HlavneOkno; }
    QTableView& Zoznam() { return *Hlavne().findChild<QTableView*>("Zoznam"); }

    void Vyber(int riadok) {
        Zoznam().setCurrentIndex(Zoznam().model()->index(riadok - 1, 1));
        Zoznam().setFocus();
    }

    // Runs `krok` in the window as the user has it: the main window as it is, a dialog
    // opened through its command and shown modally. Returns whether the window was there.
    bool VOkne(const QString& okno, const std::function<void(QWidget&)>& krok) {
        if (okno == "HlavneOkno") {
            krok(Hlavne());
            return true;
        }
        bool otvorene = false;
        QObject kontext;
        QTimer::singleShot(0, &kontext, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            otvorene = true;
            // Keys go to the focus, which the dialog has once it is the active window.
            if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) {
                dialog->reject();
                QFAIL("the dialog did not become active");
            }
            krok(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        Vyber(1);
        Hlavne().findChild<QAction*>(PrikazOkna(okno))->trigger();
        QCoreApplication::processEvents();
        return otvorene;
    }

    void Okna() {
        QTest::addColumn<QString>("okno");
        for (const char* okno : {"HlavneOkno", "AddKontakt", "Editovanie", "Vlastnosti", "Preview",
                                 "DelJeden", "DelKontakt", "AboutBox"})
            QTest::newRow(okno) << okno;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        PripravAplikaciu(*qApp);
    }

    void init() {
        static int poradie = 0;
        const fs::path koren = fs::path(dir_.path().toStdString()) / std::to_string(++poradie);
        fs::create_directories(koren / "Kontakty");
        fs::create_directories(koren / "Nastavenia");
        Zapis(koren / "Nastavenia" / "window.cfg", "10\r\n20\r\n700\r\n500\r\n");
        Zapis(koren / "config.cfg", "0\r\n");
        {
            Sklad sklad(koren);
            sklad.PridajKontakt(Jan);
            sklad.PridajKontakt(Maria);
        }
        program_ = std::make_unique<Program>(koren);
        QVERIFY(QTest::qWaitForWindowActive(&Hlavne()));
    }

    void cleanup() {
        while (QWidget* ponuka = QApplication::activePopupWidget())
            ponuka->close();
        if (!program_)
            return;
        program_->hostitel.Overenie();
        program_.reset();
    }

    void kazdyOvladacMaNazov_data() { Okna(); }

    // Read as a screen reader reads a window: no control is left without a name, and
    // every field is named and described by its own label and hint.
    void kazdyOvladacMaNazov() {
        QFETCH(QString, okno);

        const bool otvorene = VOkne(okno, [&](QWidget& w) {
            QStringList bezNazvu;
            ZbierajBezNazvu(QAccessible::queryAccessibleInterface(&w), bezNazvu);
            for (QMenu* ponuka : w.findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
                ZbierajPolozkyBezNazvu(*ponuka, bezNazvu);
            if (QMenuBar* lista = w.findChild<QMenuBar*>())
                for (QAction* akcia : lista->actions())
                    ZbierajPolozkyBezNazvu(*akcia->menu(), bezNazvu);
            QCOMPARE(bezNazvu, QStringList());

            for (QLineEdit* pole : w.findChildren<QLineEdit*>()) {
                // The summary and the search box are named without a label of their own.
                if (pole->window() != &w || pole->objectName() == "vsetko" ||
                    pole->objectName() == "Hladanie")
                    continue;
                QLabel* menovka = nullptr;
                for (QLabel* l : w.findChildren<QLabel*>())
                    if (l->buddy() == pole)
                        menovka = l;
                QVERIFY2(menovka, qPrintable(pole->objectName() + " has no label"));
                QAccessibleInterface* rozhranie = QAccessible::queryAccessibleInterface(pole);
                QVERIFY(menovka->text().endsWith(u':'));
                QCOMPARE(rozhranie->text(QAccessible::Name), menovka->text().chopped(1));
                QCOMPARE(rozhranie->text(QAccessible::Description), pole->toolTip());
                QList<QObject*> menovky;
                for (const auto& [ina, vztah] : rozhranie->relations(QAccessible::Label))
                    menovky << ina->object();
                QVERIFY(menovky.contains(menovka));
            }
        });
        QVERIFY(otvorene);
    }

    void nazvyAPopisy_data() {
        QTest::addColumn<QString>("okno");
        QTest::addColumn<QString>("ovladac");
        QTest::addColumn<QString>("nazov");
        QTest::addColumn<QString>("popis");

        QTest::newRow("the list") << "HlavneOkno"
                                  << "Zoznam"
                                  << "Zoznam kontaktov"
                                  << "Zoznam";
        QTest::newRow("the search box") << "HlavneOkno"
                                        << "Hladanie"
                                        << "Hľadať" << "Hľadať (Ctrl+F)";
        QTest::newRow("the summary") << "AddKontakt"
                                     << "vsetko"
                                     << "Súhrn adresy" << QString();
        QTest::newRow("add: street") << "AddKontakt"
                                     << "ulica"
                                     << "Ulica, č.domu"
                                     << "Sem napíšte bydlisko";
        QTest::newRow("properties: e-mail") << "Vlastnosti"
                                            << "Email"
                                            << "E- mail" << QString();
        QTest::newRow("the preview's text") << "Preview"
                                            << "RichEdit"
                                            << "Náhľad kontaktu" << QString();
        QTest::newRow("the warning picture") << "DelJeden"
                                             << "Image1"
                                             << "Upozornenie" << QString();
    }

    void nazvyAPopisy() {
        QFETCH(QString, okno);
        QFETCH(QString, ovladac);
        QFETCH(QString, nazov);
        QFETCH(QString, popis);

        const bool otvorene = VOkne(okno, [&](QWidget& w) {
            auto* prvok = w.findChild<QWidget*>(ovladac);
            QVERIFY(prvok);
            QAccessibleInterface* rozhranie = QAccessible::queryAccessibleInterface(prvok);
            QCOMPARE(rozhranie->text(QAccessible::Name), nazov);
            QCOMPARE(rozhranie->text(QAccessible::Description), popis);
        });
        QVERIFY(otvorene);
    }

    // The toolbar's buttons are read by their captions; their commands are all in the
    // menus too, which the keyboard opens.
    void panelNastrojov() {
        QStringList nazvy;
        QAccessibleInterface* panel =
            QAccessible::queryAccessibleInterface(Hlavne().findChild<QToolBar*>("ToolBar"));
        QCOMPARE(panel->text(QAccessible::Name), "Panel s nástrojmi");
        for (int i = 0; i < panel->childCount(); ++i)
            if (panel->child(i)->role() == QAccessible::Button &&
                !panel->child(i)->state().invisible)
                nazvy << panel->child(i)->text(QAccessible::Name);
        QCOMPARE(nazvy, (QStringList{"Pridať", "Editovať", "Kopírovať", "Odstrániť", "Tlačiť",
                                     "Vlastnosti", "Obnoviť"}));
    }

    // The status line reads as the hint it shows, which is where a screen reader finds the
    // menu items' hints.
    void stavovyRiadok() {
        Hlavne().findChild<QAction*>("Vymazavetkykontakty1")->showStatusText(&Hlavne());
        QAccessibleInterface* riadok =
            QAccessible::queryAccessibleInterface(Hlavne().findChild<QStatusBar*>("DolnyPanel"));
        QCOMPARE(riadok->text(QAccessible::Name), "Zmaže databázu kontaktov");
    }

    void riadkyZoznamu_data() {
        QTest::addColumn<Kontakt>("kontakt");
        QTest::addColumn<QString>("riadok");

        QTest::newRow("every column")
            << Kontakt{"Eva", "Malá", "Evka", "", "", "Nitra", "", "037", "eva@m.sk", "", ""}
            << "3. Eva Malá, Evka, Nitra, 037, eva@m.sk";
        QTest::newRow("empty columns left out")
            << Kontakt{"Eva", "", "", "", "", "Nitra", "", "", "eva@m.sk", "", ""}
            << "3. Eva, Nitra, eva@m.sk";
        QTest::newRow("only the surname")
            << Kontakt{"", "Malá", "", "", "", "", "", "", "", "", ""} << "3. Malá";
        QTest::newRow("an empty contact") << Kontakt{} << "3.";
    }

    // Each row's header, which screen readers announce on the row, is the contact's number,
    // name and the rest of its row; the trailing empty row says nothing.
    void riadkyZoznamu() {
        QFETCH(Kontakt, kontakt);
        QFETCH(QString, riadok);

        program_->sklad.PridajKontakt(kontakt);
        QAccessibleTableInterface* tabulka =
            QAccessible::queryAccessibleInterface(&Zoznam())->tableInterface();
        QVERIFY(tabulka);
        const auto hlavicka = [&](int r) {
            const auto bunky = tabulka->cellAt(r, 1)->tableCellInterface()->rowHeaderCells();
            return bunky.size() == 1 ? bunky.front()->text(QAccessible::Name) : QString("?");
        };
        QCOMPARE(hlavicka(1), "2. Mária Kováčová, Majka, Košice, 0905, m@k.sk");
        QCOMPARE(hlavicka(2), riadok);
        QCOMPARE(hlavicka(3), QString());
    }

    // Moving down the list with the arrow key lands on the next contact's row: the cell
    // with the focus is the name, and its row reads as that contact.
    void sipkouPoZozname() {
        Vyber(1);
        QTest::keyClick(&Zoznam(), Qt::Key_Down);
        QAccessibleInterface* zoznam = QAccessible::queryAccessibleInterface(&Zoznam());
        QAccessibleInterface* fokus = zoznam->focusChild();
        QVERIFY(fokus);
        QVERIFY(fokus->state().focused);
        QCOMPARE(fokus->text(QAccessible::Name), "Mária Kováčová");
        QAccessibleTableCellInterface* bunka = fokus->tableCellInterface();
        QCOMPARE(bunka->rowIndex(), 1);
        QCOMPARE(bunka->rowHeaderCells().front()->text(QAccessible::Name),
                 "2. Mária Kováčová, Majka, Košice, 0905, m@k.sk");
        QCOMPARE(bunka->columnHeaderCells().front()->text(QAccessible::Name), "Meno");
        QStringList cely;
        for (int stlpec = 0; stlpec < zoznam->tableInterface()->columnCount(); ++stlpec)
            cely << zoznam->tableInterface()->cellAt(1, stlpec)->text(QAccessible::Name);
        QCOMPARE(cely, (QStringList{"2.", "Mária Kováčová", "Majka", "Košice", "0905", "m@k.sk"}));
    }

    void tabulatorom_data() { Okna(); }

    // Tab takes the focus through every control of the window once and back to where it
    // started; Shift+Tab goes the same way back.
    void tabulatorom() {
        QFETCH(QString, okno);

        const bool otvorene = VOkne(okno, [&](QWidget& w) {
            const QList<QWidget*> zastavky = Zastavky(w);
            QVERIFY(!zastavky.isEmpty());
            QWidget* zaciatok = QApplication::focusWidget();
            QVERIFY(zastavky.contains(zaciatok));

            const QList<QWidget*> dopredu = Prejdi(zastavky.size(), Qt::Key_Tab);
            QCOMPARE(dopredu.back(), zaciatok);
            QStringList navstivene = Mena(dopredu.mid(0, zastavky.size()));
            QStringList vsetky = Mena(zastavky);
            navstivene.sort();
            vsetky.sort();
            QCOMPARE(navstivene, vsetky);

            QList<QWidget*> dozadu = Prejdi(zastavky.size(), Qt::Key_Backtab);
            std::reverse(dozadu.begin(), dozadu.end());
            QCOMPARE(Mena(dozadu), Mena(dopredu));
        });
        QVERIFY(otvorene);
    }

    void predvoleneTlacidlo_data() {
        QTest::addColumn<QString>("okno");
        QTest::addColumn<QString>("tlacidlo");
        QTest::newRow("AddKontakt") << "AddKontakt"
                                    << "Pridat";
        QTest::newRow("Editovanie") << "Editovanie"
                                    << "Ulozit";
        QTest::newRow("Vlastnosti") << "Vlastnosti"
                                    << "Button1";
        QTest::newRow("Preview") << "Preview"
                                 << "Button1";
        QTest::newRow("DelJeden") << "DelJeden"
                                  << "Ano";
        QTest::newRow("DelKontakt") << "DelKontakt"
                                    << "Ano";
        QTest::newRow("AboutBox") << "AboutBox"
                                  << "SpeedButton1";
    }

    // Each dialog has one default button, and Enter where the focus is at the opening
    // answers with it.
    void predvoleneTlacidlo() {
        QFETCH(QString, okno);
        QFETCH(QString, tlacidlo);

        int vysledok = -1;
        const bool otvorene = VOkne(okno, [&](QWidget& w) {
            QStringList predvolene;
            for (QPushButton* t : w.findChildren<QPushButton*>())
                if (t->isDefault())
                    predvolene << t->objectName();
            QCOMPARE(predvolene, QStringList{tlacidlo});
            auto& dialog = static_cast<QDialog&>(w);
            connect(&dialog, &QDialog::finished, &dialog, [&](int r) { vysledok = r; });
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
        });
        QVERIFY(otvorene);
        // The preview's "OK" closes it without an answer of its own.
        QCOMPARE(vysledok, okno == "Preview" ? int(QDialog::Rejected) : int(QDialog::Accepted));
    }

    void kopirovaniePolaKlavesnicou_data() {
        QTest::addColumn<QString>("pole");
        QTest::addColumn<QString>("polozka");
        QTest::addColumn<QString>("text");
        QTest::newRow("first name") << "Meno"
                                    << "Kopírovať"
                                    << "Ján";
        QTest::newRow("mobile") << "mobil"
                                << "kopírovať"
                                << "0903 123 456";
    }

    // Shift+F10 opens a field's own menu in the properties dialog, as the Menu key does,
    // and its item copies the field.
    void kopirovaniePolaKlavesnicou() {
        QFETCH(QString, pole);
        QFETCH(QString, polozka);
        QFETCH(QString, text);

        QGuiApplication::clipboard()->clear();
        QStringList polozky;
        const bool otvorene = VOkne("Vlastnosti", [&](QWidget& w) {
            auto* ovladac = w.findChild<QLineEdit*>(pole);
            ovladac->setFocus(Qt::TabFocusReason);
            VPonuke([&](QMenu& ponuka) {
                QAccessibleInterface* rozhranie = QAccessible::queryAccessibleInterface(&ponuka);
                for (int i = 0; i < rozhranie->childCount(); ++i)
                    polozky << rozhranie->child(i)->text(QAccessible::Name);
                QTest::keyClick(&ponuka, Qt::Key_Down);
                QTest::keyClick(&ponuka, Qt::Key_Return);
            });
            QTest::keyClick(ovladac, Qt::Key_F10, Qt::ShiftModifier);
        });
        QVERIFY(otvorene);
        QCOMPARE(polozky, QStringList{polozka});
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    // Space on the properties dialog's Web field opens the page a click opens; Enter there
    // is still the dialog's "OK".
    void odkazKlavesnicou() {
        program_->hostitel.odpovedeOtvorAdresu.enqueue(true);
        const bool otvorene = VOkne("Vlastnosti", [&](QWidget& w) {
            auto* web = w.findChild<QLineEdit*>("Web");
            web->setFocus(Qt::TabFocusReason);
            QTest::keyClick(web, Qt::Key_Space);
            QCOMPARE(program_->hostitel.Texty(Druh::OtvorAdresu),
                     QStringList{QString::fromLatin1(WebVlastnosti)});
            QVERIFY(w.isVisible());
            QTest::keyClick(web, Qt::Key_Return);
            QVERIFY(!w.isVisible());
        });
        QVERIFY(otvorene);
    }

    // Shift+F10 in the list opens its context menu at the selected row, and the keys
    // choose from it: the last item shows that row's contact.
    void ponukaZoznamuKlavesnicou() {
        Vyber(2);
        QString titulok;
        QRect ponukaNa;
        VPonuke([&](QMenu& ponuka) {
            ponukaNa = ponuka.geometry();
            QCOMPARE(ponuka.objectName(), "PopupMenu");
            QTimer::singleShot(0, qApp, [&] {
                if (QWidget* dialog = QApplication::activeModalWidget()) {
                    titulok = dialog->windowTitle();
                    dialog->close();
                }
            });
            QTest::keyClick(&ponuka, Qt::Key_Up);
            QTest::keyClick(&ponuka, Qt::Key_Return);
        });
        QTest::keyClick(&Zoznam(), Qt::Key_F10, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QCOMPARE(titulok, "Vlastnosti - Mária Kováčová");
        const QRect riadok = Zoznam().visualRect(Zoznam().currentIndex());
        const QRect riadokNa(Zoznam().viewport()->mapToGlobal(riadok.topLeft()), riadok.size());
        QVERIFY2(qAbs(ponukaNa.top() - riadokNa.bottom()) <= 2 * riadok.height(),
                 qPrintable(QStringLiteral("menu at %1, row at %2")
                                .arg(ponukaNa.top())
                                .arg(riadokNa.bottom())));
    }
};

QTEST_MAIN(TestPristupnost)
#include "tst_pristupnost.moc"
