// The main window on real files: the start-up sequence with its messages and settings
// files, the view toggles, the list following the store, the resize rule, the menus
// and how the window looks; the folder's lock and the Slovak texts of Qt's own dialogs.
#include "aplikacia.h"
#include "chyba_suboru.h"
#include "del1.h"
#include "delete.h"
#include "hostitel.h"
#include "klavesnica.h"
#include "odovzdanie_suborov.h"
#include "odstranene_kontakty.h"
#include "pridajk.h"
#include "program.h"
#include "sklad.h"
#include "strazca_modalnych.h"
#include "subory.h"
#include "sukromny_cups.h"
#include "telo.h"
#include "testovaci_hostitel.h"
#include "ulozenie.h"
#include "vzor.h"
#include "zamok_priecinka.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QTreeView>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(Odovzdanie)

namespace {

using Druh = TestovaciHostitel::Druh;

const QString NenajdenyConfig = QStringLiteral("Súbor CONFIG.CFG nenájdený!");
const QString Vytvaram = QStringLiteral("Vytváram štandardnú konfiguráciu...");
const QString BezPoctu = QStringLiteral("Súbor \"config.cfg\" sa nedá otvoriť!");
const QString Koniec = QStringLiteral("Koniec programu");
const QString ChybaCitania = QStringLiteral("Chyba pri čítaní z disku.");

template <class T> T& Prvok(const QObject& okno, const char* meno) {
    T* prvok = okno.findChild<T*>(QString::fromLatin1(meno));
    if (!prvok)
        qFatal("the main window has no %s", meno);
    return *prvok;
}

// One run of the program: its store, the host double and the main window made as the
// program entry makes it. The host outlives the run, so that cleanup can check it.
struct Program {
    Program(const fs::path& koren, TestovaciHostitel& hostitel)
        : sklad(koren), hostitel(hostitel), okno(sklad, hostitel) {}

    QTableView& Zoznam() { return Prvok<QTableView>(okno, "Zoznam"); }
    QAbstractItemModel& Model() { return *Zoznam().model(); }
    QString Text(int riadok, int stlpec) {
        return Model().index(riadok - 1, stlpec).data().toString();
    }
    QAction& Akcia(const char* meno) { return Prvok<QAction>(okno, meno); }
    QStringList Informacie() const { return hostitel.Texty(Druh::Informacia); }
    QStringList Chyby() const { return hostitel.Texty(Druh::Chyba); }
    void Vyber(int riadok) {
        Zoznam().setCurrentIndex(Model().index(riadok - 1, 1));
        QCOMPARE(okno.VybranyRiadok(), riadok);
    }
    // Selects a row of what the list shows while it searches or sorts.
    void VyberZobrazeny(int riadok) { Zoznam().setCurrentIndex(Model().index(riadok - 1, 1)); }
    bool Zobraz() {
        okno.show();
        return QTest::qWaitForWindowExposed(&okno);
    }

    Sklad sklad;
    TestovaciHostitel& hostitel;
    THlavneOkno okno;
};

// Remembers every text looked up for translation that none of the program's catalogues
// translates: what a user would see in English. Installed last, it is asked first.
class NeprelozeneTexty : public QTranslator {
public:
    explicit NeprelozeneTexty(QList<QTranslator*> katalogy) : katalogy_(std::move(katalogy)) {}

    QString translate(const char* kontext, const char* zdroj, const char* rozlisenie,
                      int n) const override {
        for (const QTranslator* katalog : katalogy_)
            if (!katalog->translate(kontext, zdroj, rozlisenie, n).isEmpty())
                return {};
        texty_.insert(QString::fromUtf8(zdroj));
        return {};
    }
    bool isEmpty() const override { return false; }

    const QSet<QString>& Texty() const { return texty_; }

private:
    QList<QTranslator*> katalogy_;
    mutable QSet<QString> texty_;
};

// Every text a window and what it holds can show: captions, labels, buttons and their tips,
// list entries, tabs, actions, the cells and headers of its lists.
QStringList TextyOkna(const QWidget& okno) {
    QStringList texty{okno.windowTitle()};
    for (const QWidget* prvok : okno.findChildren<QWidget*>()) {
        texty << prvok->toolTip() << prvok->windowTitle();
        if (auto* napis = qobject_cast<const QLabel*>(prvok))
            texty << napis->text();
        if (auto* tlacidlo = qobject_cast<const QAbstractButton*>(prvok))
            texty << tlacidlo->text();
        if (auto* skupina = qobject_cast<const QGroupBox*>(prvok))
            texty << skupina->title();
        if (auto* pole = qobject_cast<const QLineEdit*>(prvok))
            texty << pole->placeholderText();
        if (auto* vyber = qobject_cast<const QComboBox*>(prvok))
            for (int i = 0; i < vyber->count(); ++i)
                texty << vyber->itemText(i);
        if (auto* karty = qobject_cast<const QTabWidget*>(prvok))
            for (int i = 0; i < karty->count(); ++i)
                texty << karty->tabText(i);
        if (auto* zoznam = qobject_cast<const QAbstractItemView*>(prvok);
            zoznam && zoznam->model()) {
            const QAbstractItemModel& model = *zoznam->model();
            for (int s = 0; s < model.columnCount(zoznam->rootIndex()); ++s) {
                texty << model.headerData(s, Qt::Horizontal).toString();
                for (int r = 0; r < model.rowCount(zoznam->rootIndex()); ++r)
                    texty << model.index(r, s, zoznam->rootIndex()).data().toString();
            }
        }
    }
    for (const QAction* akcia : okno.findChildren<QAction*>())
        texty << akcia->text() << akcia->toolTip();
    texty.removeAll(QString());
    texty.removeDuplicates();
    return texty;
}

Kontakt Osoba(const char* meno, const char* priezvisko, const char* mesto) {
    return {meno, priezvisko, "", "", "", mesto, "", "", "", "", ""};
}

const std::vector<Kontakt> Osoby = {
    Osoba("Ján", "Novák", "Žilina"),   Osoba("Eva", "Kováčová", "Košice"),
    Osoba("Peter", "Novák", "Košice"), Osoba("Mária", "Horváthová", "Žilina"),
    Osoba("Jozef", "Novák", "Prešov"),
};

// The contact numbers the rows show, the empty last row left out.
QStringList Cisla(QAbstractItemModel& model) {
    QStringList cisla;
    for (int r = 0; r + 1 < model.rowCount(); ++r)
        cisla.append(model.index(r, 0).data().toString());
    return cisla;
}

// A vCard file of one contact, Ján with the number i, beside the test's folders.
fs::path KartaSuboru(const fs::path& priecinok, int i) {
    const fs::path cesta = priecinok / ("karta" + std::to_string(i) + ".vcf");
    Zapis(cesta,
          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Novák;Ján" + std::to_string(i) + ";;;\r\nEND:VCARD\r\n");
    return cesta;
}

// Runs `prace` on a thread of its own while this one goes on serving events, as the
// program that listens must, until the result is there.
template <class Prace> auto PocasUdalosti(Prace prace) {
    auto vysledok = std::async(std::launch::async, std::move(prace));
    while (vysledok.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QTest::qWait(10);
    return vysledok.get();
}

int SirkaStlpcov(QHeaderView& hlavicka, int od, int po) {
    int sirka = 0;
    for (int s = od; s <= po; ++s)
        sirka += hlavicka.sectionSize(s);
    return sirka;
}

} // namespace

class TestHlavneOkno : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    fs::path koren_;
    // The hosts of this test's runs of the program.
    std::list<TestovaciHostitel> hostitelia_;
    // Where the machine has CUPS, the print dialogs list printers of a scheduler of its own.
    std::unique_ptr<SukromnyCups> cups_;
    std::unique_ptr<StrazcaModalnych> strazca_;

    fs::path PriecinokNastaveni() const { return koren_ / "Nastavenia"; }

    // A store as installed, with `pocet` contacts added through the store itself.
    void Naplnit(int pocet) {
        Sklad sklad(koren_);
        for (int i = 1; i <= pocet; ++i)
            sklad.PridajKontakt(Vzor(i));
    }

    // `otazky` answers the questions the start asks.
    std::unique_ptr<Program> Spusti(const QList<bool>& otazky = {}) {
        TestovaciHostitel& hostitel = hostitelia_.emplace_back();
        hostitel.odpovedeOtazka.append(otazky);
        return std::make_unique<Program>(koren_, hostitel);
    }

    void NaplnitOsobami() {
        Sklad sklad(koren_);
        for (const Kontakt& k : Osoby)
            sklad.PridajKontakt(k);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        if (SukromnyCups::Dostupny()) {
            cups_ = std::make_unique<SukromnyCups>();
            const QString chyba = cups_->Spusti();
            QVERIFY2(chyba.isEmpty(), qPrintable(chyba));
        }
        PripravAplikaciu(*qApp);
    }

    void init() {
        strazca_ = std::make_unique<StrazcaModalnych>();
        static int poradie = 0;
        koren_ = fs::path(dir_.path().toStdString()) / std::to_string(++poradie);
        VytvorPrazdnySklad(koren_);
        fs::create_directories(PriecinokNastaveni());
    }

    void cleanup() {
        while (QWidget* ponuka = QApplication::activePopupWidget())
            ponuka->close();
        const QStringList nezodpovedane = std::exchange(strazca_, nullptr)->zatvorene;
        QVERIFY2(nezodpovedane.isEmpty(),
                 qPrintable("unanswered dialogs: " + nezodpovedane.join(QStringLiteral("; "))));
        for (TestovaciHostitel& hostitel : hostitelia_)
            hostitel.Overenie();
        hostitelia_.clear();
    }

    void start_data() {
        QTest::addColumn<std::string>("okno"); // window.cfg; empty: missing
        QTest::addColumn<bool>("pocet");       // config.cfg present
        QTest::addColumn<bool>("priecinok");   // Nastavenia present
        QTest::addColumn<QStringList>("informacie");
        QTest::addColumn<QString>("chyba"); // part of the error box's text; empty: none
        QTest::addColumn<int>("kontakty");
        QTest::addColumn<QRect>("poloha"); // empty: centred as on a first start

        const QStringList prvy{NenajdenyConfig, Vytvaram};
        const std::string ulozene = "10\r\n20\r\n700\r\n500\r\n";
        QTest::newRow("first start") << ""s << true << true << prvy << QString() << 2 << QRect();
        QTest::newRow("saved place") << ulozene << true << true << QStringList() << QString() << 2
                                     << QRect(10, 20, 700, 500);
        QTest::newRow("no config.cfg") << ulozene << false << true << QStringList{BezPoctu, Koniec}
                                       << QString() << 0 << QRect(10, 20, 700, 500);
        QTest::newRow("no config.cfg, first start")
            << ""s << false << true << (prvy + QStringList{BezPoctu, Koniec}) << QString() << 0
            << QRect();
        // A settings file that fails is told, its default is used and the start goes on:
        // the count is read and the list built.
        QTest::newRow("no Nastavenia")
            << ""s << true << false << prvy << "window.cfg" << 2 << QRect();
        QTest::newRow("letters in window.cfg")
            << "10\r\nhore\r\n700\r\n500\r\n"s << true << true << QStringList()
            << "Súbor neobsahuje platné číslo. Použije sa predvolená hodnota." << 2 << QRect();
    }
    void start() {
        QFETCH(std::string, okno);
        QFETCH(bool, pocet);
        QFETCH(bool, priecinok);
        QFETCH(QStringList, informacie);
        QFETCH(QString, chyba);
        QFETCH(int, kontakty);
        QFETCH(QRect, poloha);

        Naplnit(2);
        if (!okno.empty())
            Zapis(PriecinokNastaveni() / "window.cfg", okno);
        if (!pocet)
            fs::remove(koren_ / "config.cfg");
        // A write that a crash cut short is cleaned up at start.
        const fs::path docasny = PriecinokNastaveni() / ".tobrel-01.cfg-1-0";
        Zapis(docasny, "0");
        if (!priecinok)
            fs::remove_all(PriecinokNastaveni());

        auto program = Spusti();
        QCOMPARE(program->Informacie(), informacie);
        QCOMPARE(program->Chyby().size(), chyba.isEmpty() ? 0 : 1);
        if (!chyba.isEmpty())
            QVERIFY2(program->Chyby().front().contains(chyba),
                     qPrintable(program->Chyby().front()));
        QCOMPARE(program->okno.KoniecProgramu(), !pocet);
        QVERIFY(!fs::exists(docasny));
        QVERIFY(!priecinok || fs::exists(PriecinokNastaveni() / "window.cfg"));
        QCOMPARE(fs::exists(PriecinokNastaveni()), priecinok);

        if (poloha.isNull()) {
            const QSize obrazovka = QGuiApplication::primaryScreen()->size();
            const int vlavo = obrazovka.width() / 2 - 628 / 2;
            const int hore = obrazovka.height() / 2 - 484 / 2;
            // Made on a first start; a damaged one is set aside and written anew.
            if (priecinok)
                QCOMPARE(Citaj(PriecinokNastaveni() / "window.cfg"),
                         std::to_string(vlavo) + "\r\n" + std::to_string(hore) +
                             "\r\n628\r\n484\r\n");
            poloha = QRect(vlavo, hore, 628, 484);
        }
        const fs::path poskodeny = PriecinokNastaveni() / "window.cfg.poskodeny";
        if (!okno.empty() && chyba.isEmpty())
            QCOMPARE(Citaj(PriecinokNastaveni() / "window.cfg"), okno);
        QCOMPARE(fs::exists(poskodeny), !okno.empty() && !chyba.isEmpty());
        if (fs::exists(poskodeny)) {
            QCOMPARE(Citaj(poskodeny), okno);
            // Told once: the next start opens at the same place without a word.
            const auto druhy = Spusti();
            QCOMPARE(druhy->hostitel.vyzvy.size(), 0);
            QCOMPARE(druhy->okno.frameGeometry(), poloha);
        }
        QCOMPARE(program->okno.frameGeometry(), poloha);
        if (!pocet)
            return;

        program->hostitel.Vycisti();
        QVERIFY(program->Zobraz());
        QCOMPARE(program->hostitel.vyzvy.size(), 0);
        // The outer frame keeps the size once the window has one.
        QCOMPARE(program->okno.frameGeometry(), poloha);
        QCOMPARE(program->sklad.PocetKontaktov(), kontakty);
        QCOMPARE(program->Model().rowCount(), kontakty + 1);
        QCOMPARE(program->okno.VybranyRiadok(), 1);
    }

    void druhyStart() {
        const auto prvy = Spusti();
        QCOMPARE(prvy->Informacie(), (QStringList{NenajdenyConfig, Vytvaram}));
        const QRect poloha = prvy->okno.frameGeometry();

        const auto druhy = Spusti();
        QCOMPARE(druhy->hostitel.vyzvy.size(), 0);
        QCOMPARE(druhy->okno.frameGeometry(), poloha);
        QVERIFY(druhy->Zobraz());
        QCOMPARE(druhy->okno.frameGeometry(), poloha);

        // Moving and resizing alone saves nothing; the menu item saves the new place.
        const QSize ramec = druhy->okno.frameGeometry().size() - druhy->okno.size();
        druhy->okno.move(30, 40);
        druhy->okno.resize(QSize(640, 500) - ramec);
        QTRY_COMPARE(druhy->okno.frameGeometry(), QRect(30, 40, 640, 500));
        const std::string ulozene = Citaj(PriecinokNastaveni() / "window.cfg");
        QVERIFY(ulozene.starts_with(std::to_string(poloha.x()) + "\r\n"));
        druhy->Akcia("Uloipozciuokna1").trigger();
        QCOMPARE(Citaj(PriecinokNastaveni() / "window.cfg"), "30\r\n40\r\n640\r\n500\r\n"s);

        const auto treti = Spusti();
        QCOMPARE(treti->okno.frameGeometry(), QRect(30, 40, 640, 500));
        QCOMPARE(treti->hostitel.vyzvy.size(), 0);
    }

    void zobrazenieNaZaciatku_data() {
        QTest::addColumn<std::string>("stavovy"); // 01.cfg; empty: missing
        QTest::addColumn<std::string>("panel");   // 02.cfg; empty: missing
        QTest::addColumn<bool>("stavovyZobrazeny");
        QTest::addColumn<bool>("panelZobrazeny");
        QTest::newRow("both missing") << ""s
                                      << ""s << true << true;
        QTest::newRow("01.cfg 0") << "0\r\n"s
                                  << ""s << false << true;
        QTest::newRow("01.cfg 5") << "5\r\n"s
                                  << ""s << true << true;
        QTest::newRow("02.cfg 0") << ""s
                                  << "0\r\n"s << true << false;
        QTest::newRow("02.cfg 1") << "1\r\n"s
                                  << "1\r\n"s << true << true;
        QTest::newRow("both 0") << "0\r\n"s
                                << "0\r\n"s << false << false;
        // A damaged file is told and counts as shown; the other one and the count still
        // apply.
        QTest::newRow("letters in 01.cfg") << "áno\r\n"s
                                           << "0\r\n"s << true << false;
        QTest::newRow("letters in 02.cfg") << "0\r\n"s
                                           << "nie\r\n"s << false << true;
    }
    void zobrazenieNaZaciatku() {
        QFETCH(std::string, stavovy);
        QFETCH(std::string, panel);
        QFETCH(bool, stavovyZobrazeny);
        QFETCH(bool, panelZobrazeny);
        Zapis(PriecinokNastaveni() / "window.cfg", "10\r\n20\r\n628\r\n484\r\n");
        if (!stavovy.empty())
            Zapis(PriecinokNastaveni() / "01.cfg", stavovy);
        if (!panel.empty())
            Zapis(PriecinokNastaveni() / "02.cfg", panel);

        Naplnit(2);

        auto program = Spusti();
        QVERIFY(program->Zobraz());
        QStringList chyby;
        std::string stavovyPo = stavovy;
        std::string panelPo = panel;
        for (auto& [subor, obsah, po] :
             {std::tuple{"01.cfg", stavovy, &stavovyPo}, std::tuple{"02.cfg", panel, &panelPo}})
            if (!obsah.empty() && !std::isdigit(static_cast<unsigned char>(obsah.front()))) {
                chyby << QStringLiteral("Súbor neobsahuje platné číslo. Použije sa predvolená "
                                        "hodnota. Poškodený súbor je odložený ako „%1.poskodeny“. "
                                        "(%2)")
                             .arg(subor, QString::fromStdString(
                                             (PriecinokNastaveni() / subor).generic_string()));
                QCOMPARE(Citaj(PriecinokNastaveni() / (subor + ".poskodeny"s)), obsah);
                *po = "1\r\n";
            }
        QCOMPARE(program->Chyby(), chyby);
        QCOMPARE(program->hostitel.vyzvy.size(), chyby.size());
        QCOMPARE(program->Model().rowCount(), 3);
        QCOMPARE(Prvok<QStatusBar>(program->okno, "DolnyPanel").isVisible(), stavovyZobrazeny);
        QCOMPARE(program->Akcia("ZobrazDolu").isChecked(), stavovyZobrazeny);
        QCOMPARE(Prvok<QToolBar>(program->okno, "ToolBar").isVisible(), panelZobrazeny);
        QCOMPARE(program->Akcia("ZobrPanely").isChecked(), panelZobrazeny);
        QVERIFY(Prvok<QToolBar>(program->okno, "ToolBar2").isVisible());
        // Start-up only reads them; a damaged one is written anew as shown.
        QCOMPARE(Citaj(PriecinokNastaveni() / "01.cfg"), stavovyPo);
        QCOMPARE(Citaj(PriecinokNastaveni() / "02.cfg"), panelPo);
    }

    void prepinace_data() {
        QTest::addColumn<QString>("akcia");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<std::string>("subor");
        QTest::addColumn<int>("vyska");
        QTest::newRow("status line") << "ZobrazDolu"
                                     << "DolnyPanel"
                                     << "01.cfg"s << 19;
        QTest::newRow("toolbar") << "ZobrPanely"
                                 << "ToolBar"
                                 << "02.cfg"s << 42;
    }
    void prepinace() {
        QFETCH(QString, akcia);
        QFETCH(QString, lista);
        QFETCH(std::string, subor);
        QFETCH(int, vyska);
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        program->hostitel.Vycisti();
        QAction& polozka = *program->okno.findChild<QAction*>(akcia);
        QWidget& pruh = *program->okno.findChild<QWidget*>(lista);
        QWidget& tenky = Prvok<QToolBar>(program->okno, "ToolBar2");
        const int vyskaZoznamu = program->Zoznam().height();
        QCOMPARE(pruh.height(), vyska);

        polozka.trigger();
        QVERIFY(!polozka.isChecked());
        QVERIFY(!pruh.isVisible());
        QCOMPARE(Citaj(PriecinokNastaveni() / subor), "0\r\n"s);
        // The list takes the freed height; the thin bar stays.
        QTRY_COMPARE(program->Zoznam().height(), vyskaZoznamu + vyska);
        QVERIFY(tenky.isVisible());

        polozka.trigger();
        QVERIFY(polozka.isChecked());
        QVERIFY(pruh.isVisible());
        QCOMPARE(Citaj(PriecinokNastaveni() / subor), "1\r\n"s);
        QTRY_COMPARE(program->Zoznam().height(), vyskaZoznamu);
        QCOMPARE(program->hostitel.vyzvy.size(), 0);
    }

    void zapisBezPriecinka() {
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        program->hostitel.Vycisti();
        fs::remove_all(PriecinokNastaveni());

        // The bar is hidden before the file fails; the error is told and nothing is made.
        program->Akcia("ZobrazDolu").trigger();
        QVERIFY(!Prvok<QStatusBar>(program->okno, "DolnyPanel").isVisible());
        program->Akcia("Uloipozciuokna1").trigger();
        QCOMPARE(program->Chyby().size(), 2);
        QVERIFY(program->Chyby()[0].contains("01.cfg"));
        QVERIFY(program->Chyby()[1].contains("window.cfg"));
        QVERIFY(!fs::exists(PriecinokNastaveni()));
        QVERIFY(program->okno.isVisible());
    }

    void zmenaVelkosti_data() {
        QTest::addColumn<int>("tahanyStlpec"); // column dragged to 150 first; -1: none
        QTest::addColumn<int>("sirka");        // change of the window's width
        QTest::addColumn<int>("zmena");        // of column 5
        QTest::newRow("wider by 100") << -1 << 100 << 100;
        QTest::newRow("narrower by 100") << -1 << -100 << -100;
        // Column 2 is 37 wider than it was when column 5 was last fitted.
        QTest::newRow("dragged column kept") << 2 << 100 << 63;
        QTest::newRow("narrower than columns 0 to 4") << -1 << -400 << 0;
    }
    void zmenaVelkosti() {
        QFETCH(int, tahanyStlpec);
        QFETCH(int, sirka);
        QFETCH(int, zmena);
        Zapis(PriecinokNastaveni() / "window.cfg", "10\r\n20\r\n628\r\n484\r\n");
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        QTableView& zoznam = program->Zoznam();
        QHeaderView& hlavicka = *zoznam.horizontalHeader();
        QCOMPARE(hlavicka.sectionSize(0), 25);
        for (int s = 1; s <= 4; ++s)
            QCOMPARE(hlavicka.sectionSize(s), 113);
        QCOMPARE(SirkaStlpcov(hlavicka, 0, 5), zoznam.viewport()->width());

        if (tahanyStlpec >= 0)
            hlavicka.resizeSection(tahanyStlpec, 150);
        const int stlpce0az4 = SirkaStlpcov(hlavicka, 0, 4);
        const int stlpec5 = hlavicka.sectionSize(5);
        const int sirkaZoznamu = zoznam.width();

        program->okno.resize(program->okno.width() + sirka, program->okno.height());
        QTRY_COMPARE(zoznam.width(), sirkaZoznamu + sirka);
        QCOMPARE(SirkaStlpcov(hlavicka, 0, 4), stlpce0az4);
        QCOMPARE(hlavicka.sectionSize(5), stlpec5 + zmena);
        if (zmena != 0)
            QCOMPARE(SirkaStlpcov(hlavicka, 0, 5), zoznam.viewport()->width());
        else
            QVERIFY(zoznam.viewport()->width() <= stlpce0az4);
    }

    void stavovyRiadok() {
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        QStatusBar& panel = Prvok<QStatusBar>(program->okno, "DolnyPanel");

        QWidget& zoznam = *program->Zoznam().viewport();
        QTest::mouseMove(&zoznam, zoznam.rect().center());
        QTRY_COMPARE(panel.currentMessage(), QStringLiteral("Zoznam"));

        QMenu& kontakty = Prvok<QMenu>(program->okno, "Kontakty1");
        kontakty.popup(program->okno.mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(&kontakty));
        const QRect polozka = kontakty.actionGeometry(&program->Akcia("Vymazavetkykontakty1"));
        QTest::mouseMove(&kontakty, polozka.center());
        QTRY_COMPARE(panel.currentMessage(), QStringLiteral("Zmaže databázu kontaktov"));
    }

    void obnovenie() {
        Naplnit(2);
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        program->hostitel.Vycisti();
        program->Vyber(2);

        // Another program adds a contact: the toolbar button shows it.
        Sklad iny(koren_);
        iny.NastavPocetKontaktov(iny.NacitajPocet());
        iny.PridajKontakt(Vzor(3));
        QCOMPARE(program->Model().rowCount(), 3);
        QWidget* obnovit = Prvok<QToolBar>(program->okno, "ToolBar")
                               .widgetForAction(&program->Akcia("ToolButton8"));
        QTest::mouseClick(obnovit, Qt::LeftButton);
        QCOMPARE(program->Model().rowCount(), 4);
        QCOMPARE(program->Text(3, 0), QStringLiteral("3."));
        QCOMPARE(program->Text(3, 1), QStringLiteral("Meno3 Priezvisko3"));
        QCOMPARE(program->Text(4, 0), QString());
        QCOMPARE(program->okno.VybranyRiadok(), 2);
        QCOMPARE(program->hostitel.vyzvy.size(), 0);

        // The last record file deleted by hand: F5 from the list tells it once and the
        // count follows.
        fs::remove(koren_ / "Kontakty" / "kon3.jdb");
        QTest::keyClick(&program->Zoznam(), Qt::Key_F5);
        QCOMPARE(program->Informacie(), QStringList{ChybaCitania});
        QCOMPARE(program->Model().rowCount(), 3);
        QCOMPARE(Citaj(koren_ / "config.cfg"), "2\r\n"s);
        QCOMPARE(program->okno.VybranyRiadok(), 2);

        // Without the count file the list stays as it was.
        program->hostitel.Vycisti();
        fs::remove(koren_ / "config.cfg");
        program->Akcia("Obnovi1").trigger();
        QCOMPARE(program->Informacie(), QStringList{BezPoctu});
        QCOMPARE(program->Model().rowCount(), 3);
        QCOMPARE(program->sklad.PocetKontaktov(), 2);
        QCOMPARE(program->Text(2, 1), QStringLiteral("Meno2 Priezvisko2"));
    }

    // A count file lower than the records: the start and F5 ask whether to raise it. "Nie"
    // leaves the list as it is, and an add refused then keeps the add dialog open with what
    // was typed.
    void pocetNizsiAkoZaznamy() {
        Naplnit(13);
        Zapis(PriecinokNastaveni() / "window.cfg", "10\r\n20\r\n628\r\n484\r\n");
        Zapis(koren_ / "config.cfg", "10\r\n");
        const auto pred = Obsah(koren_);
        const QString otazka = QStringLiteral(
            "V priečinku je viac kontaktov (13), ako uvádza config.cfg (10). Opraviť počet?");

        auto program = Spusti({false});
        DialogyProgramu dialogy(program->hostitel, program->okno);
        program->okno.NastavOkna(dialogy.Pozicaj());
        QVERIFY(program->Zobraz());
        QCOMPARE(program->hostitel.Texty(Druh::Otazka), QStringList{otazka});
        QCOMPARE(program->hostitel.vyzvy.size(), 1);
        QCOMPARE(program->Model().rowCount(), 11);
        QCOMPARE(Obsah(koren_), pred);

        program->hostitel.Vycisti();
        const auto pridaj = [&](bool odmietnute) {
            bool otvorene = false;
            QTimer::singleShot(0, &program->okno, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                otvorene = true;
                QLineEdit& meno = Prvok<QLineEdit>(*dialog, "meno");
                if (odmietnute)
                    Napis(&meno, QStringLiteral("Nový"));
                else
                    QCOMPARE(meno.text(), QStringLiteral("Nový"));
                dialog->findChild<QPushButton*>(QStringLiteral("Pridat"))->click();
                QCOMPARE(dialog->isVisible(), odmietnute);
                if (!odmietnute)
                    return;
                QCOMPARE(program->Chyby().size(), 1);
                QVERIFY(program->Chyby().front().contains(QStringLiteral("kon11.jdb")));
                QCOMPARE(meno.text(), QStringLiteral("Nový"));
                dialog->reject();
            });
            program->Akcia("Pridaniekontaktu1").trigger();
            QVERIFY(otvorene);
        };
        pridaj(true);
        QCOMPARE(Obsah(koren_), pred);

        // Agreed at F5: the records above the count are shown and the count follows them.
        program->hostitel.Vycisti();
        program->hostitel.odpovedeOtazka << true;
        program->Akcia("Obnovi1").trigger();
        QCOMPARE(program->hostitel.Texty(Druh::Otazka), QStringList{otazka});
        QCOMPARE(program->hostitel.vyzvy.size(), 1);
        QCOMPARE(Citaj(koren_ / "config.cfg"), "13\r\n"s);
        QCOMPARE(program->Model().rowCount(), 14);
        QCOMPARE(program->Text(13, 1), QStringLiteral("Meno13 Priezvisko13"));

        // The contact typed before goes in now, after the others; a refresh asks nothing.
        program->hostitel.Vycisti();
        pridaj(false);
        QCOMPARE(Citaj(koren_ / "config.cfg"), "14\r\n"s);
        QCOMPARE(program->sklad.OtvorKontakt(14).meno, "Nový"s);
        program->Akcia("Obnovi1").trigger();
        QCOMPARE(program->hostitel.vyzvy.size(), 0);
    }

    // The question comes after the list build's own notices, which may have lowered the
    // count; the raised count's build closes the gap the missing record left.
    void pocetNizsiPoOznamoch() {
        Naplnit(13);
        Zapis(PriecinokNastaveni() / "window.cfg", "10\r\n20\r\n628\r\n484\r\n");
        Zapis(koren_ / "config.cfg", "11\r\n");
        fs::remove(koren_ / "Kontakty" / "kon11.jdb");

        auto program = Spusti({true});
        QVERIFY(program->Zobraz());
        QCOMPARE(program->hostitel.vyzvy.size(), 3);
        QCOMPARE(program->hostitel.vyzvy[0].text, ChybaCitania);
        QCOMPARE(program->hostitel.vyzvy[1].druh, Druh::Otazka);
        QCOMPARE(program->hostitel.vyzvy[1].text,
                 QStringLiteral("V priečinku je viac kontaktov (13), ako uvádza config.cfg (10). "
                                "Opraviť počet?"));
        QCOMPARE(program->hostitel.vyzvy[2].text, ChybaCitania);
        QCOMPARE(Citaj(koren_ / "config.cfg"), "12\r\n"s);
        QCOMPARE(program->Model().rowCount(), 13);
        QCOMPARE(program->Text(12, 1), QStringLiteral("Meno13 Priezvisko13"));
    }

    // A folder copied from Windows: the start offers to rename, and until the user agrees
    // nothing in the folder changes, no contact is read and no change of the store is made.
    void inakPisanyPriecinok() {
        Naplnit(2);
        Zapis(PriecinokNastaveni() / "window.cfg", "10\r\n20\r\n628\r\n484\r\n");
        fs::rename(koren_ / "Kontakty" / "kon1.jdb", koren_ / "Kontakty" / "KON1.JDB");
        fs::rename(koren_ / "Kontakty", koren_ / "KONTAKTY");
        fs::rename(PriecinokNastaveni(), koren_ / "nastavenia");
        const auto pred = Obsah(koren_);

        auto program = Spusti({false});
        QVERIFY(program->Zobraz());
        const QStringList otazky = program->hostitel.Texty(Druh::Otazka);
        QCOMPARE(otazky.size(), 1);
        for (const char* premenovanie :
             {"KONTAKTY → Kontakty", "Kontakty/KON1.JDB → Kontakty/kon1.jdb",
              "nastavenia → Nastavenia"})
            QVERIFY2(otazky.front().contains(QString::fromUtf8(premenovanie)),
                     qPrintable(otazky.front()));
        QCOMPARE(Obsah(koren_), pred);
        QVERIFY(!program->sklad.PocetZnamy());
        QCOMPARE(program->Model().rowCount(), 1);
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, program->sklad.OdstranVsetky());

        // F5 asks again; declined, it reads nothing.
        program->hostitel.Vycisti();
        program->hostitel.odpovedeOtazka << false << true;
        program->Akcia("Obnovi1").trigger();
        QCOMPARE(program->hostitel.Texty(Druh::Otazka).size(), 1);
        QCOMPARE(Obsah(koren_), pred);
        program->Akcia("Obnovi1").trigger();
        QCOMPARE(program->Model().rowCount(), 3);
        QCOMPARE(program->Text(1, 1), QStringLiteral("Meno1 Priezvisko1"));
        QVERIFY(program->sklad.PocetZnamy());
        QVERIFY(fs::exists(koren_ / "Kontakty" / "kon1.jdb"));
        QCOMPARE(Citaj(koren_ / "config.cfg"), "2\r\n"s);

        // Agreed at the start, the renames come before the settings and the count are read.
        program.reset();
        fs::rename(koren_ / "Kontakty", koren_ / "kontakty");
        fs::rename(PriecinokNastaveni(), koren_ / "NASTAVENIA");
        program = Spusti({true});
        QVERIFY(program->Zobraz());
        QCOMPARE(program->hostitel.Texty(Druh::Otazka).size(), 1);
        QCOMPARE(program->hostitel.vyzvy.size(), 1);
        QCOMPARE(program->okno.frameGeometry(), QRect(10, 20, 628, 484));
        QCOMPARE(program->Model().rowCount(), 3);
        QVERIFY(fs::is_directory(koren_ / "Kontakty"));
        QVERIFY(fs::is_directory(PriecinokNastaveni()));
    }

    // Declined at the start, the renames leave one message that says what stays unread,
    // and the window opens on nothing read and nothing written, not even its place.
    void odmietnutePremenovanie() {
        Naplnit(2);
        Zapis(PriecinokNastaveni() / "window.cfg", "10\r\n20\r\n628\r\n484\r\n");
        fs::rename(koren_ / "config.cfg", koren_ / "CONFIG.CFG");
        fs::rename(koren_ / "Kontakty/kon1.jdb", koren_ / "Kontakty/KON1.JDB");
        fs::rename(koren_ / "Kontakty/kon2.jdb", koren_ / "Kontakty/KON2.JDB");
        fs::rename(koren_ / "Kontakty", koren_ / "KONTAKTY");
        fs::rename(PriecinokNastaveni() / "window.cfg", PriecinokNastaveni() / "WINDOW.CFG");
        fs::rename(PriecinokNastaveni(), koren_ / "NASTAVENIA");
        const auto pred = Obsah(koren_);

        auto program = Spusti({false});
        QVERIFY(!program->okno.KoniecProgramu());
        QVERIFY(program->Zobraz());
        QCOMPARE(program->hostitel.vyzvy.size(), 2);
        QCOMPARE(program->hostitel.vyzvy[0].druh, Druh::Otazka);
        QCOMPARE(program->Informacie(),
                 QStringList{QStringLiteral(
                     "Názvy sa nepremenovali, a tak program nečíta kontakty ani nastavenia: "
                     "hľadá ich len pod názvami s takými veľkými a malými písmenami, aké sám "
                     "používa. Zoznam kontaktov ostane prázdny a kontakty sa nedajú pridávať "
                     "ani meniť; okno má predvolenú polohu a vzhľad. Žiadny súbor sa nezmenil. "
                     "Premenovanie sa ponúkne znova po stlačení F5 a pri ďalšom spustení; názvy "
                     "môžete premenovať aj sami.")});
        QCOMPARE(program->Model().rowCount(), 1);
        try {
            program->sklad.PridajKontakt(Vzor(3));
            QFAIL("an add while the names stay spelled otherwise");
        } catch (const ChybaSuboru& chyba) {
            QCOMPARE(chyba.sprava(), std::string(SpravaNespravneNazvy));
        }
        QCOMPARE(Obsah(koren_), pred);
    }

    // A record spelled otherwise where the others are right is not offered by the start's
    // quick look, but the list build asks before it would close the gap over it: agreed,
    // the record keeps its number; declined, nothing moves and nothing is read.
    void inakPisanyZaznamPredOpravou() {
        Naplnit(3);
        Zapis(PriecinokNastaveni() / "window.cfg", "10\r\n20\r\n628\r\n484\r\n");
        fs::rename(koren_ / "Kontakty/kon2.jdb", koren_ / "Kontakty/KON2.JDB");
        auto program = Spusti({true});
        QVERIFY(program->Zobraz());
        const QStringList otazky = program->hostitel.Texty(Druh::Otazka);
        QCOMPARE(otazky.size(), 1);
        QVERIFY2(otazky.front().contains(QStringLiteral("Kontakty/KON2.JDB → Kontakty/kon2.jdb")),
                 qPrintable(otazky.front()));
        QCOMPARE(program->hostitel.vyzvy.size(), 1);
        QCOMPARE(program->Model().rowCount(), 4);
        QCOMPARE(program->Text(2, 1), QStringLiteral("Meno2 Priezvisko2"));
        QCOMPARE(program->Text(3, 1), QStringLiteral("Meno3 Priezvisko3"));

        program.reset();
        fs::rename(koren_ / "Kontakty/kon2.jdb", koren_ / "Kontakty/KON2.JDB");
        const auto pred = Obsah(koren_);
        program = Spusti({false});
        QVERIFY(program->Zobraz());
        QCOMPARE(program->hostitel.vyzvy.size(), 2);
        QCOMPARE(program->Informacie(),
                 QStringList{QStringLiteral(
                     "Názvy sa nepremenovali, a tak program nečíta kontakty: hľadá ich len pod "
                     "názvami s takými veľkými a malými písmenami, aké sám používa. Zoznam "
                     "kontaktov ostane prázdny a kontakty sa nedajú pridávať ani meniť. Žiadny "
                     "súbor sa nezmenil. Premenovanie sa ponúkne znova po stlačení F5 a pri "
                     "ďalšom spustení; názvy môžete premenovať aj sami.")});
        QCOMPARE(program->Model().rowCount(), 1);
        QCOMPARE(Obsah(koren_), pred);
    }

    // Names spelled otherwise beside the right ones are found after the window shows, by a
    // listing that does not hold the start, and the person is told what to do with them.
    void nazvyVedlaSpravnych() {
        Naplnit(1);
        Zapis(PriecinokNastaveni() / "window.cfg", "10\r\n20\r\n628\r\n484\r\n");
        Zapis(koren_ / "Kontakty/KON1.JDB", "Stará\r\n");
        fs::create_directory(koren_ / "kontakty");
        Zapis(koren_ / "kontakty/kon2.jdb", "Iná\r\n");
        const auto pred = Obsah(koren_);
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        QCOMPARE(program->Model().rowCount(), 2);
        QTRY_COMPARE(program->Informacie(),
                     QStringList{QStringLiteral(
                         "Tieto názvy sa od tých, ktoré program číta, líšia len veľkými a malými "
                         "písmenami, a preto ich program nečíta:\n\nkontakty (číta sa "
                         "Kontakty)\nKontakty/KON1.JDB (číta sa Kontakty/kon1.jdb)\n\nAk je v "
                         "nich niečo, čo chcete zachovať, porovnajte ich so súbormi so správnymi "
                         "názvami a chýbajúce údaje zapíšte do kontaktov v programe. Potom ich z "
                         "priečinka presuňte inam alebo vymažte; program ich nemení.")});
        QCOMPARE(program->hostitel.vyzvy.size(), 1);
        QCOMPARE(Obsah(koren_), pred);
    }

    // A count file that cannot be read: its error, an empty list, and changes refused until
    // F5 reads a mended file.
    void neznamyPocetNaZaciatku() {
        Naplnit(3);
        Zapis(koren_ / "config.cfg", "99999999999\r\n");
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        QCOMPARE(program->Chyby().size(), 1);
        QVERIFY(program->Chyby().front().contains(QStringLiteral("config.cfg")));
        QCOMPARE(program->Model().rowCount(), 1);
        try {
            program->sklad.OdstranVsetky();
            QFAIL("delete-all with the count unknown");
        } catch (const ChybaSuboru& chyba) {
            QCOMPARE(QString::fromUtf8(chyba.what()),
                     QStringLiteral("%1 (%2)").arg(
                         QString::fromUtf8(SpravaNeznamyPocet),
                         QString::fromStdString((koren_ / "config.cfg").generic_string())));
        }
        QVERIFY(fs::exists(koren_ / "Kontakty" / "kon3.jdb"));

        Zapis(koren_ / "config.cfg", "3\r\n");
        program->Akcia("Obnovi1").trigger();
        QVERIFY(program->sklad.PocetZnamy());
        QCOMPARE(program->Model().rowCount(), 4);
    }

    // A start on a folder whose lock is held by another program, or whose lock's name a
    // folder or a link takes, says why and ends at once: it reads, cleans up and writes
    // nothing, not even the temporary files the other program may be writing.
    void zamokPriecinka_data() {
        QTest::addColumn<std::string>("polozka");
        QTest::addColumn<QString>("sprava");
        QTest::newRow("held") << "held"s << QString::fromUtf8(SpravaPriecinokZamknuty);
        QTest::newRow("folder") << "folder"s
                                << QStringLiteral("Priečinok sa nedá uzamknúť: .tobrel.lock je "
                                                  "priečinok, nie súbor zámku. Ak v ňom nie je "
                                                  "nič, čo potrebujete, odstráňte ho a spustite "
                                                  "program znova.");
        QTest::newRow("link to nowhere")
            << "link to nowhere"s
            << QStringLiteral("Priečinok sa nedá uzamknúť: .tobrel.lock je symbolický odkaz na "
                              "„/nikam/.tobrel.lock“, ktorý neexistuje, nie súbor zámku. "
                              "Odstráňte odkaz a spustite program znova.");
    }
    void zamokPriecinka() {
        QFETCH(std::string, polozka);
        QFETCH(QString, sprava);
        const fs::path zamok = koren_ / SuborZamku;
        std::optional<ZamokPriecinka> iny;
        if (polozka == "held")
            QVERIFY(iny.emplace(koren_).Drzany());
        else if (polozka == "folder")
            fs::create_directory(zamok);
        else
            fs::create_symlink("/nikam/.tobrel.lock", zamok);
        Zapis(koren_ / ".tobrel-config.cfg-4194304-0", "1\r\n");
        Zapis(koren_ / "Kontakty/.tobrel-kon1.jdb-4194304-1", "Ján\r\n");
        Zapis(PriecinokNastaveni() / ".tobrel-01.cfg-4194304-2", "0\r\n");
        const Snimka pred = Obsah(koren_);

        TestovaciHostitel& hostitel = hostitelia_.emplace_back();
        // Should the start get past the lock, its event loop must not keep the test.
        QTimer koniec;
        koniec.setSingleShot(true);
        connect(&koniec, &QTimer::timeout, qApp, &QCoreApplication::quit);
        koniec.start(0);
        QCOMPARE(SpustiProgram(hostitel, koren_), 1);
        QCOMPARE(hostitel.vyzvy.size(), 1);
        QCOMPARE(hostitel.Texty(Druh::Informacia), QStringList{sprava});
        QCOMPARE(Obsah(koren_), pred);
    }

    // Deleting every contact of a large store shows its progress, with the busy pointer only
    // until the progress shows; "Zrušiť" stops it, and the contacts with the lowest numbers
    // that were not yet deleted stay, whole, with their count.
    void odstranenieVsetkychSPriebehom_data() {
        QTest::addColumn<bool>("zrusit");
        QTest::newRow("to the end") << false;
        QTest::newRow("cancelled part way") << true;
    }
    void odstranenieVsetkychSPriebehom() {
        QFETCH(bool, zrusit);
        {
            const PriebehPrace priebeh(nullptr, QStringLiteral("Práca"), QStringLiteral("..."), 10,
                                       60000);
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!QApplication::overrideCursor());

        constexpr int Pocet = 500;
        {
            Sklad sklad(koren_);
            std::vector<Kontakt> kontakty;
            for (int i = 1; i <= Pocet; ++i)
                kontakty.push_back(Vzor(i));
            sklad.PridajKontakty(kontakty);
        }
        Zapis(PriecinokNastaveni() / "window.cfg", "10\r\n10\r\n628\r\n484\r\n");
        const Snimka pred = Obsah(koren_ / "Kontakty");
        auto program = Spusti();
        DialogyProgramu dialogy(program->hostitel, program->okno);
        program->okno.NastavOkna(dialogy.Pozicaj());
        TDelKontakt& potvrdenie = dialogy.DelKontakt();
        program->okno.NastavOneskoreniePriebehu(0);
        QVERIFY(program->Zobraz());

        bool potvrdene = false;
        QString titulok;
        QString text;
        bool ukazovatel = true;
        QTimer odpoved;
        connect(&odpoved, &QTimer::timeout, this, [&] {
            if (QApplication::activeModalWidget() == &potvrdenie) {
                potvrdene = true;
                potvrdenie.accept();
                return;
            }
            auto* priebeh = program->okno.findChild<QProgressDialog*>();
            if (!priebeh || !priebeh->isVisible() || !titulok.isEmpty())
                return;
            titulok = priebeh->windowTitle();
            text = priebeh->labelText();
            ukazovatel = QApplication::overrideCursor() != nullptr;
            if (zrusit)
                for (QPushButton* tlacidlo : priebeh->findChildren<QPushButton*>())
                    if (tlacidlo->text() == QStringLiteral("Zrušiť"))
                        tlacidlo->click();
        });
        odpoved.start(0);
        program->Akcia("Vymazavetkykontakty1").trigger();
        odpoved.stop();
        QVERIFY(potvrdene);
        QCOMPARE(titulok, QStringLiteral("Odstránenie kontaktov"));
        QCOMPARE(text, QStringLiteral("Odstraňujú sa kontakty..."));
        QVERIFY2(!ukazovatel, "the busy pointer stayed over the progress window");
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!program->okno.findChild<QProgressDialog*>());

        const int zostava = program->sklad.PocetKontaktov();
        if (zrusit) {
            QVERIFY2(zostava > 0 && zostava < Pocet, qPrintable(QString::number(zostava)));
            QCOMPARE(program->Informacie(),
                     QStringList{QStringLiteral(
                                     "Odstraňovanie sa zrušilo; v adresári zostalo kontaktov: %1.")
                                     .arg(zostava)});
        } else {
            QCOMPARE(zostava, 0);
            QCOMPARE(program->Informacie(), QStringList());
        }
        QCOMPARE(Citaj(koren_ / "config.cfg"), std::to_string(zostava) + "\r\n");
        Snimka ostali;
        for (const auto& [cesta, obsah] : pred)
            if (std::stoi(cesta.substr(3)) <= zostava)
                ostali.insert({cesta, obsah});
        QCOMPARE(Obsah(koren_ / "Kontakty"), ostali);
        QCOMPARE(program->Model().rowCount(), zostava + 1);
    }

    // Files to import from outside open their summary once the window shows and the start
    // has said all it has to, each arrival in a summary of its own and in order, and never
    // inside an open dialog; the window comes to the front for them.
    void prijateSubory() {
        Naplnit(1);
        // No window.cfg: two messages before the window shows. A name beside the right one:
        // one message after it shows, from the search that runs then.
        Zapis(koren_ / "Kontakty" / "KON1.JDB", "x\r\n");
        const fs::path prvy = KartaSuboru(koren_.parent_path(), 1);
        const fs::path druhy = KartaSuboru(koren_.parent_path(), 2);
        auto program = Spusti();
        THlavneOkno& okno = program->okno;
        okno.PrijmiSubory({QString::fromStdString(prvy.string())});

        // What each summary showed, and the messages told before it opened.
        QStringList suhrny;
        QList<QStringList> spravyPred;
        QTimer odpoved;
        connect(&odpoved, &QTimer::timeout, this, [&] {
            auto* suhrn = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!suhrn || suhrn->windowTitle() != QStringLiteral("Import kontaktov"))
                return;
            suhrny << Prvok<QLabel>(*suhrn, "Pridaju").text();
            spravyPred << program->Informacie();
            suhrn->reject();
        });
        odpoved.start(10);
        QVERIFY(program->Zobraz());
        QTRY_COMPARE(suhrny.size(), 1);
        QCOMPARE(suhrny.front(), QStringLiteral("Pridá sa kontaktov: 1"));
        QCOMPARE(spravyPred.front().size(), 3);
        QCOMPARE(spravyPred.front().mid(0, 2), (QStringList{NenajdenyConfig, Vytvaram}));
        QVERIFY2(spravyPred.front()[2].contains(QStringLiteral("KON1.JDB")),
                 qPrintable(spravyPred.front()[2]));

        // Files that come while a dialog is open wait for it; a minimised window comes back.
        okno.showMinimized();
        QTRY_VERIFY(okno.isMinimized());
        QDialog ine(&okno);
        int suhrnovPocas = -1;
        QTimer::singleShot(0, &ine, [&] {
            okno.PrijmiSubory(
                {QString::fromStdString(druhy.string()), QString::fromStdString(prvy.string())});
            QTest::qWait(300);
            suhrnovPocas = static_cast<int>(suhrny.size());
            ine.reject();
        });
        ine.exec();
        QCOMPARE(suhrnovPocas, 1);
        QVERIFY(!okno.isMinimized());
        QTRY_COMPARE(suhrny.size(), 2);
        QCOMPARE(suhrny.back(), QStringLiteral("Pridá sa kontaktov: 2"));
        QCOMPARE(program->sklad.PocetKontaktov(), 1);
    }

    // The files of a later start reach the program that listens for the same folder, by any
    // path to the folder; the socket is the owner's alone, in a folder that is too.
    void odovzdanieSuborov() {
        const auto prijimac = std::make_unique<PrijimacSuborov>(koren_);
        QVERIFY(prijimac->Pocuva());
        const QByteArray nazov = QFile::encodeName(NazovZasuvky(koren_));
        struct stat zasuvka {};
        QCOMPARE(::lstat(nazov.constData(), &zasuvka), 0);
        QVERIFY(S_ISSOCK(zasuvka.st_mode));
        QCOMPARE(zasuvka.st_mode & 077, 0u);
        QCOMPARE(zasuvka.st_uid, ::geteuid());
        struct stat priecinok {};
        QCOMPARE(::lstat(fs::path(nazov.toStdString()).parent_path().c_str(), &priecinok), 0);
        QCOMPARE(priecinok.st_mode & 077, 0u);
        QCOMPARE(priecinok.st_uid, ::geteuid());

        QSignalSpy prijate(prijimac.get(), &PrijimacSuborov::Prijate);
        const QStringList subory{QStringLiteral("/tmp/karty/Ján Novák.vcf"),
                                 QStringLiteral("/tmp/karta.vcf")};
        QCOMPARE(PocasUdalosti([&] { return OdovzdajSubory(koren_ / "Kontakty" / "..", subory); }),
                 Odovzdanie::Odovzdane);
        QCOMPARE(prijate.size(), 1);
        QCOMPARE(prijate.front().front().toStringList(), subory);
    }

    // Files are not handed to another user's program, to a folder where nothing listens,
    // nor to a program too busy to answer: the start tells which.
    void neodovzdaneSubory_data() {
        QTest::addColumn<QString>("prijimac");
        QTest::addColumn<Odovzdanie>("vysledok");
        QTest::newRow("another user's") << "another user" << Odovzdanie::NikToNeprijima;
        QTest::newRow("none") << "none" << Odovzdanie::NikToNeprijima;
        QTest::newRow("busy") << "busy" << Odovzdanie::Neodpoveda;
    }
    void neodovzdaneSubory() {
        QFETCH(QString, prijimac);
        QFETCH(Odovzdanie, vysledok);
        std::optional<PrijimacSuborov> pocuva;
        if (prijimac != QLatin1String("none"))
            pocuva.emplace(koren_,
                           prijimac == QLatin1String("busy") ? ::geteuid() : ::geteuid() + 1);
        std::optional<QSignalSpy> prijate;
        if (pocuva)
            prijate.emplace(&*pocuva, &PrijimacSuborov::Prijate);
        const QStringList subory{QStringLiteral("/tmp/karta.vcf")};
        // A busy program serves no events while the start waits for it.
        const Odovzdanie odovzdanie =
            prijimac == QLatin1String("busy")
                ? OdovzdajSubory(koren_, subory, 300)
                : PocasUdalosti([&] { return OdovzdajSubory(koren_, subory, 3000); });
        QCOMPARE(odovzdanie, vysledok);
        QTest::qWait(100);
        QVERIFY(!prijate || prijate->isEmpty());
    }

    // What the program that listens takes from its socket is a whole message of absolute
    // paths and nothing else; anything else is cut off unheard.
    void chybnaSprava_data() {
        QTest::addColumn<QByteArray>("sprava");
        // Each text with its NUL bytes, without the one that ends the literal.
        const auto bajty = [](const auto& text) { return QByteArray(text, sizeof(text) - 1); };
        QTest::newRow("a relative path") << bajty("karta.vcf\0\0");
        QTest::newRow("more after the end") << bajty("/a.vcf\0\0/b.vcf\0\0");
        QTest::newRow("a path without end") << QByteArray("/") + QByteArray(5 << 20, 'a');
    }
    void chybnaSprava() {
        QFETCH(QByteArray, sprava);
        PrijimacSuborov prijimac(koren_);
        QSignalSpy prijate(&prijimac, &PrijimacSuborov::Prijate);
        QLocalSocket spojenie;
        spojenie.connectToServer(NazovZasuvky(koren_));
        QVERIFY(spojenie.waitForConnected(1000));
        QTRY_VERIFY(spojenie.bytesAvailable() > 0);
        spojenie.write(sprava);
        QTRY_COMPARE(spojenie.state(), QLocalSocket::UnconnectedState);
        QVERIFY(!spojenie.readAll().contains("prijate"));
        QVERIFY(prijate.isEmpty());
    }

    // A start with files on a folder whose program listens hands the files over and ends
    // at once, without a word; where nothing takes them it says so beside the lock's
    // message, after waiting a moment for a program that is starting or ending.
    void druheSpustenieSoSubormi_data() {
        QTest::addColumn<bool>("pocuva");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QStringList>("spravy");
        QTest::newRow("handed over") << true << 0 << QStringList();
        QTest::newRow("not taken")
            << false << 1
            << QStringList{QString::fromUtf8(SpravaPriecinokZamknuty) +
                           QStringLiteral("\n\nSúbory na import sa mu nepodarilo odovzdať, lebo "
                                          "od iného spustenia súbory neprijíma. Otvorte ich v ňom "
                                          "príkazom „Importovať kontakty...“ v ponuke "
                                          "„Kontakty“.")};
    }
    void druheSpustenieSoSubormi() {
        QFETCH(bool, pocuva);
        QFETCH(int, kod);
        QFETCH(QStringList, spravy);
        const ZamokPriecinka iny(koren_);
        QVERIFY(iny.Drzany());
        std::optional<PrijimacSuborov> prijimac;
        if (pocuva)
            prijimac.emplace(koren_);
        std::optional<QSignalSpy> prijate;
        if (prijimac)
            prijate.emplace(&*prijimac, &PrijimacSuborov::Prijate);
        const Snimka pred = Obsah(koren_);
        TestovaciHostitel& hostitel = hostitelia_.emplace_back();
        const QStringList subory{QStringLiteral("/tmp/karta.vcf")};
        QCOMPARE(PocasUdalosti([&] { return SpustiProgram(hostitel, koren_, subory); }), kod);
        QCOMPARE(hostitel.Texty(Druh::Informacia), spravy);
        QCOMPARE(hostitel.vyzvy.size(), spravy.size());
        if (prijate) {
            QCOMPARE(prijate->size(), 1);
            QCOMPARE(prijate->front().front().toStringList(), subory);
        }
        QCOMPARE(Obsah(koren_), pred);
    }

    // The program started with files opens their summary once its window shows, and
    // takes the files a later start hands over while it runs; its socket goes with it.
    void spustenieSoSubormi() {
        Naplnit(1);
        Zapis(PriecinokNastaveni() / "window.cfg", "10\r\n10\r\n628\r\n484\r\n");
        const QString prvy = QString::fromStdString(KartaSuboru(koren_.parent_path(), 1).string());
        const QString druhy = QString::fromStdString(KartaSuboru(koren_.parent_path(), 2).string());
        QStringList suhrny;
        std::future<Odovzdanie> odovzdanie;
        QTimer odpoved;
        connect(&odpoved, &QTimer::timeout, this, [&] {
            auto* suhrn = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!suhrn || suhrn->windowTitle() != QStringLiteral("Import kontaktov"))
                return;
            suhrny << Prvok<QLabel>(*suhrn, "Pridaju").text();
            suhrn->reject();
            if (suhrny.size() == 1)
                odovzdanie =
                    std::async(std::launch::async, [&] { return OdovzdajSubory(koren_, {druhy}); });
            else
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        });
        odpoved.start(10);
        // Should the summaries not come, the event loop must not keep the test.
        QTimer koniec;
        koniec.setSingleShot(true);
        connect(&koniec, &QTimer::timeout, qApp, &QCoreApplication::quit);
        koniec.start(20000);
        TestovaciHostitel& hostitel = hostitelia_.emplace_back();
        QCOMPARE(SpustiProgram(hostitel, koren_, {prvy}), 0);
        QCOMPARE(suhrny, (QStringList{"Pridá sa kontaktov: 1", "Pridá sa kontaktov: 1"}));
        QVERIFY(odovzdanie.valid());
        QCOMPARE(odovzdanie.get(), Odovzdanie::Odovzdane);
        QVERIFY(!QFile::exists(NazovZasuvky(koren_)));
        QCOMPARE(hostitel.vyzvy.size(), 0);
    }

    // Qt's own dialogs the program shows speak Slovak, and their file list writes sizes and
    // dates the Slovak way.
    void dialogyPoSlovensky_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("save") << "save";
        QTest::newRow("replace question") << "question";
        QTest::newRow("print") << "print";
        QTest::newRow("printer setup") << "setup";
    }
    void dialogyPoSlovensky() {
        QFETCH(QString, dialog);
        const fs::path povodny = fs::current_path();
        fs::current_path(koren_);
        Zapis(koren_ / "kontakt.txt", std::string(2000, 'x'));

        NeprelozeneTexty neprelozene(qApp->findChildren<QTranslator*>());
        QApplication::installTranslator(&neprelozene);
        QtHostitel qt;
        QPrinter tlaciaren(QPrinter::HighResolution);
        QStringList texty;
        QStringList subory; // the save dialog's entry for kontakt.txt
        const auto precitaj = [&](QWidget& okno) {
            texty << TextyOkna(okno);
            if (auto* tlacidlo = okno.findChild<QPushButton*>(QStringLiteral("properties"))) {
                QTimer::singleShot(0, this, [&] {
                    QWidget* vlastnosti = QApplication::activeModalWidget();
                    texty << TextyOkna(*vlastnosti);
                    qobject_cast<QDialog*>(vlastnosti)->reject();
                });
                tlacidlo->click();
            }
            if (auto* zoznam = okno.findChild<QTreeView*>(QStringLiteral("treeView"))) {
                QTRY_VERIFY(zoznam->model()->rowCount(zoznam->rootIndex()) > 0);
                const QModelIndexList najdene =
                    zoznam->model()->match(zoznam->model()->index(0, 0, zoznam->rootIndex()),
                                           Qt::DisplayRole, QStringLiteral("kontakt.txt"));
                QCOMPARE(najdene.size(), 1);
                for (int s = 1; s <= 3; s += 2)
                    subory << najdene.front().siblingAtColumn(s).data().toString();
                texty << TextyOkna(okno);
            }
            qobject_cast<QDialog*>(&okno)->reject();
        };
        QTimer::singleShot(0, this, [&] { precitaj(*QApplication::activeModalWidget()); });
        if (dialog == "save")
            qt.UlozitAko(nullptr, QStringLiteral("Uložiť ako text"),
                         QStringLiteral("Textový dokument (*.txt)"));
        else if (dialog == "question")
            qt.Otazka(nullptr,
                      QStringLiteral("Súbor „kontakt.txt“ už existuje. Chcete ho nahradiť?"));
        else if (dialog == "print")
            qt.Tlac(nullptr, tlaciaren);
        else
            qt.NastavenieTlace(nullptr, tlaciaren);
        QApplication::removeTranslator(&neprelozene);
        fs::current_path(povodny);

        QVERIFY(!texty.isEmpty());
        QStringList anglicke;
        for (const QString& text : std::as_const(texty))
            if (neprelozene.Texty().contains(text))
                anglicke << text;
        anglicke.removeDuplicates();
        QVERIFY2(anglicke.isEmpty(), qPrintable(anglicke.join(QStringLiteral(" | "))));
        if (dialog == "save") {
            const QLocale slovensky(QLocale::Slovak, QLocale::Slovakia);
            const QDateTime zmena =
                QFileInfo(QString::fromStdString((koren_ / "kontakt.txt").string())).lastModified();
            QCOMPARE(subory, (QStringList{slovensky.formattedDataSize(2000),
                                          slovensky.toString(zmena, QLocale::ShortFormat)}));
            QVERIFY2(subory.front().contains(u','), qPrintable(subory.front()));
        }
    }

    void zoznamSleduje() {
        Naplnit(3);
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        program->hostitel.Vycisti();
        QAbstractItemModelTester kontrola(&program->Model(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
        QItemSelectionModel& vyber = *program->Zoznam().selectionModel();
        const auto vybrane = [&] {
            const QModelIndexList riadky = vyber.selectedRows();
            return riadky.size() == 1 ? riadky.front().row() + 1 : -1;
        };
        program->Vyber(2);

        program->sklad.PridajKontakt(Vzor(4));
        QCOMPARE(program->Model().rowCount(), 5);
        QCOMPARE(program->Text(4, 0), QStringLiteral("4."));
        QCOMPARE(program->Text(4, 5), QStringLiteral("e4@x.sk"));
        QCOMPARE(program->Text(5, 1), QString());
        QCOMPARE(program->okno.VybranyRiadok(), 2);
        QCOMPARE(vybrane(), 2);

        // Deleting contact 1 moves the texts up under the selection, which stays on row 2.
        program->sklad.OdstranKontakt(1);
        QCOMPARE(program->Model().rowCount(), 4);
        QCOMPARE(program->Text(1, 1), QStringLiteral("Meno2 Priezvisko2"));
        QCOMPARE(program->Text(2, 1), QStringLiteral("Meno3 Priezvisko3"));
        QCOMPARE(program->Text(3, 0), QStringLiteral("3."));
        QCOMPARE(program->Text(4, 0), QString());
        QCOMPARE(program->okno.VybranyRiadok(), 2);
        QCOMPARE(vybrane(), 2);

        // The selected empty last row goes with the last contact: the selection moves to
        // the new last row.
        program->Vyber(4);
        program->sklad.OdstranKontakt(3);
        QCOMPARE(program->Model().rowCount(), 3);
        QCOMPARE(program->okno.VybranyRiadok(), 3);
        QCOMPARE(program->Text(3, 1), QString());

        program->sklad.OdstranVsetky();
        QCOMPARE(program->Model().rowCount(), 1);
        QCOMPARE(program->okno.VybranyRiadok(), 1);
        QCOMPARE(vybrane(), 1);
        QCOMPARE(program->hostitel.vyzvy.size(), 0);
    }

    void vyberNezmizne_data() {
        QTest::addColumn<QString>("sposob");
        QTest::newRow("a click below the last row") << "klik";
        QTest::newRow("Ctrl+click on the selected row") << "ctrl";
        QTest::newRow("a drag over no row") << "tahanie";
    }

    // One whole row stays selected and highlighted, and the commands act on it.
    void vyberNezmizne() {
        QFETCH(QString, sposob);
        Naplnit(3);
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        QTableView& zoznam = program->Zoznam();
        QWidget& plocha = *zoznam.viewport();
        const auto stred = [&](int riadok) {
            return zoznam.visualRect(program->Model().index(riadok - 1, 1)).center();
        };
        const QPoint podRiadkami(stred(1).x(),
                                 zoznam.visualRect(program->Model().index(3, 1)).bottom() + 30);
        QVERIFY(plocha.rect().contains(podRiadkami));
        QTest::mouseClick(&plocha, Qt::LeftButton, {}, stred(2));
        QCOMPARE(program->okno.VybranyRiadok(), 2);

        if (sposob == "klik") {
            QTest::mouseClick(&plocha, Qt::LeftButton, {}, podRiadkami);
        } else if (sposob == "ctrl") {
            QTest::mouseClick(&plocha, Qt::LeftButton, Qt::ControlModifier, stred(2));
        } else {
            QTest::mousePress(&plocha, Qt::LeftButton, {}, podRiadkami);
            QMouseEvent tah(QEvent::MouseMove, podRiadkami + QPoint(40, 20),
                            plocha.mapToGlobal(podRiadkami + QPoint(40, 20)), Qt::NoButton,
                            Qt::LeftButton, {});
            QApplication::sendEvent(&plocha, &tah);
            QTest::mouseRelease(&plocha, Qt::LeftButton, {}, podRiadkami + QPoint(40, 20));
        }
        const QModelIndexList vybrane = zoznam.selectionModel()->selectedRows();
        QCOMPARE(vybrane.size(), 1);
        QCOMPARE(vybrane.front().row(), 1);
        QCOMPARE(zoznam.selectionModel()->selectedIndexes().size(), 6);
        QCOMPARE(program->okno.VybranyRiadok(), 2);

        // Down goes on from the row that is seen.
        QTest::keyClick(&zoznam, Qt::Key_Down);
        QCOMPARE(zoznam.selectionModel()->selectedRows().front().row(), 2);
        QCOMPARE(program->okno.VybranyRiadok(), 3);
    }

    // "19996." cut to "1999" would read as another contact's number.
    void stlpecCisla() {
        Zapis(PriecinokNastaveni() / "window.cfg", "10\r\n20\r\n628\r\n484\r\n");
        const int pocet = 10000;
        for (int i = 1; i <= pocet; ++i)
            Zapis(koren_ / "Kontakty" / ("kon" + std::to_string(i) + ".jdb"),
                  "Meno\r\nPriezvisko\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
        // Sorted by name, this one comes first, or last in descending order.
        Zapis(koren_ / "Kontakty" / "kon1.jdb", "Meno\r\nAdam\r\n");
        Zapis(koren_ / "config.cfg", std::to_string(pocet) + "\r\n");
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        QTableView& zoznam = program->Zoznam();
        QHeaderView& hlavicka = *zoznam.horizontalHeader();
        const auto sirkaTextu = [&](const QString& text) {
            return zoznam.fontMetrics().horizontalAdvance(text);
        };
        const auto vyplna = [&] {
            return SirkaStlpcov(hlavicka, 0, 5) == zoznam.viewport()->width();
        };

        QCOMPARE(program->Text(pocet, 0), QStringLiteral("10000."));
        QVERIFY(hlavicka.sectionSize(0) >= sirkaTextu("10000.") + 3);
        QVERIFY(sirkaTextu("10000.") + 3 > 25);
        for (int s = 1; s <= 4; ++s)
            QCOMPARE(hlavicka.sectionSize(s), 113);
        QVERIFY(vyplna());

        // Back to 9999 contacts: narrower, and still wide enough.
        const int pre10000 = hlavicka.sectionSize(0);
        program->sklad.OdstranKontakt(pocet);
        QVERIFY(hlavicka.sectionSize(0) < pre10000);
        QVERIFY(hlavicka.sectionSize(0) >= sirkaTextu("9999.") + 3);
        QVERIFY(vyplna());

        // Sorted so that a short number is last, the widest one still fits.
        program->okno.HlavickaClick(1);
        program->okno.HlavickaClick(1);
        QCOMPARE(program->Text(pocet - 1, 0), QStringLiteral("1."));
        QCOMPARE(hlavicka.sectionSize(0), pre10000 - (sirkaTextu("10000.") - sirkaTextu("9999.")));
        QVERIFY(hlavicka.sectionSize(0) >= sirkaTextu("9999.") + 3);
        program->okno.HlavickaClick(0);

        // A short list has the column's own 25 pixels again.
        program->sklad.OdstranVsetky();
        for (int i = 1; i <= 3; ++i)
            program->sklad.PridajKontakt(Vzor(i));
        QCOMPARE(hlavicka.sectionSize(0), 25);
        QVERIFY(vyplna());
    }

    void altVPonuke_data() {
        QTest::addColumn<QString>("ponuka"); // the open menu
        QTest::addColumn<int>("pismeno");
        QTest::addColumn<QString>("otvorena"); // the menu open afterwards
        QTest::newRow("Alt+K in Kontakty › Tlačiť") << "Edit1" << int(Qt::Key_K) << "Kontakty1";
        QTest::newRow("Alt+N in Kontakty › Tlačiť") << "Edit1" << int(Qt::Key_N) << "Nastavenia1";
        QTest::newRow("Alt+K in Kontakty") << "Kontakty1" << int(Qt::Key_K) << "Kontakty1";
        QTest::newRow("Alt+P in Nastavenia") << "Nastavenia1" << int(Qt::Key_P) << "Pomocnk1";
        QTest::newRow("Alt+X in Kontakty › Tlačiť") << "Edit1" << int(Qt::Key_X) << "Kontakty1";
    }

    // Alt with a letter switches menus; it never picks an item, so never "Skončiť".
    void altVPonuke() {
        QFETCH(QString, ponuka);
        QFETCH(int, pismeno);
        QFETCH(QString, otvorena);
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        program->hostitel.Vycisti();
        QMenuBar& lista = *program->okno.menuBar();
        QMenu& kontakty = Prvok<QMenu>(program->okno, "Kontakty1");
        QMenu& tlacit = Prvok<QMenu>(program->okno, "Edit1");
        QMenu& nastavenia = Prvok<QMenu>(program->okno, "Nastavenia1");
        QSignalSpy skoncit(&program->Akcia("Skoni1"), &QAction::triggered);

        QMenu& horna = ponuka == "Nastavenia1" ? nastavenia : kontakty;
        lista.setActiveAction(horna.menuAction());
        QTRY_VERIFY(horna.isVisible());
        if (ponuka == "Edit1") {
            kontakty.setActiveAction(tlacit.menuAction());
            QTest::keyClick(&kontakty, Qt::Key_Right);
            QTRY_VERIFY(tlacit.isVisible());
        }
        QMenu& otvorenaPonuka = ponuka == "Edit1" ? tlacit : horna;
        // Through the platform's path, where shortcuts are looked up before the menu sees
        // the key.
        QTest::keyClick(otvorenaPonuka.windowHandle(), Qt::Key(pismeno), Qt::AltModifier);
        QCoreApplication::processEvents();

        QCOMPARE(skoncit.size(), 0);
        QVERIFY(program->okno.isVisible());
        QVERIFY(lista.activeAction());
        QCOMPARE(lista.activeAction()->menu()->objectName(), otvorena);
        QTRY_VERIFY(lista.activeAction()->menu()->isVisible());
        QTRY_COMPARE(tlacit.isVisible(), false);
        QCOMPARE(program->hostitel.vyzvy.size(), 0);
    }

    void minimalizaciaModalneho_data() {
        QTest::addColumn<bool>("sTlacidlom"); // the dialog offers a minimise box
        QTest::newRow("a confirmation, with the close box only") << false;
        QTest::newRow("the add dialog, with a minimise box") << true;
    }

    // A modal dialog is never minimised away from the main window it blocks.
    void minimalizaciaModalneho() {
        QFETCH(bool, sTlacidlom);
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        THlavneOkno& okno = program->okno;
        TDelJeden potvrdenie(&okno);
        TAddKontakt pridanie(&okno);
        bool otvorene = false;
        QTimer::singleShot(0, &okno, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            otvorene = true;
            QCOMPARE(dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), sTlacidlom);
            dialog->showMinimized();
            if (sTlacidlom) {
                QTRY_VERIFY(okno.isMinimized());
                QVERIFY(dialog->isMinimized());
                okno.setWindowState(okno.windowState() & ~Qt::WindowMinimized);
            }
            QTRY_VERIFY(!dialog->isMinimized());
            QVERIFY(!okno.isMinimized());
            QVERIFY(dialog->isVisible());
            dialog->reject();
        });
        if (sTlacidlom)
            pridanie.Spusti(program->sklad, program->hostitel);
        else
            potvrdenie.Potvrdene();
        QVERIFY(otvorene);
        QVERIFY(!okno.isMinimized());
    }

    // A delete tells on the status line how to undo it, Ctrl+Z undoes it, and the trash
    // window brings back, finds and removes for good what later deletes left there.
    void spatAOdstraneneKontakty() {
        Naplnit(3);
        auto program = Spusti();
        DialogyProgramu dialogy(program->hostitel, program->okno);
        program->okno.NastavOkna(dialogy.Pozicaj());
        QVERIFY(program->Zobraz());
        QAction& spat = program->Akcia("Spat1");
        QVERIFY(!spat.isEnabled());
        QCOMPARE(spat.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        const auto odstran = [&](int riadok) {
            program->Vyber(riadok);
            QTimer::singleShot(0, &program->okno, [] {
                auto* potvrdenie = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                QVERIFY(potvrdenie);
                potvrdenie->accept();
            });
            program->Akcia("Vymazakontakt1").trigger();
        };
        odstran(2);
        QCOMPARE(program->sklad.PocetKontaktov(), 2);
        QCOMPARE(Prvok<QStatusBar>(program->okno, "DolnyPanel").currentMessage(),
                 QStringLiteral("Kontakt Meno2 Priezvisko2 bol odstránený. Ctrl+Z ho vráti."));
        QVERIFY(spat.isEnabled());
        QCOMPARE(spat.text(), QStringLiteral("S&päť: odstránenie kontaktu Meno2 Priezvisko2"));
        program->okno.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&program->okno));
        QTest::keyClick(program->okno.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(program->sklad.PocetKontaktov(), 3);
        QCOMPARE(program->Text(2, 1), QStringLiteral("Meno2 Priezvisko2"));
        QVERIFY(!spat.isEnabled());

        odstran(1);
        odstran(1);
        QCOMPARE(program->Text(1, 1), QStringLiteral("Meno3 Priezvisko3"));
        bool otvorene = false;
        QTimer::singleShot(0, &program->okno, [&] {
            auto* okno = qobject_cast<TOdstraneneKontakty*>(QApplication::activeModalWidget());
            QVERIFY(okno);
            auto& zoznam = Prvok<QTreeWidget>(*okno, "Zoznam");
            const auto riadky = [&] {
                QStringList mena;
                for (int r = 0; r < zoznam.topLevelItemCount(); ++r)
                    mena << zoznam.topLevelItem(r)->text(0);
                return mena;
            };
            QCOMPARE(riadky(), (QStringList{"Meno2 Priezvisko2", "Meno1 Priezvisko1"}));
            QCOMPARE(zoznam.topLevelItem(0)->text(1), QStringLiteral("Mesto2"));
            QCOMPARE(zoznam.topLevelItem(0)->text(2), QStringLiteral("Tel2"));
            QVERIFY(Prvok<QLabel>(*okno, "Velkost").text().endsWith(QStringLiteral(" B.")));
            // Found by any field, folded as the main list folds: "riaditeľ1" by "RIADITEL1".
            Prvok<QLineEdit>(*okno, "Hladanie").setText(QStringLiteral("RIADITEL1"));
            QCOMPARE(riadky(), QStringList{"Meno1 Priezvisko1"});
            zoznam.topLevelItem(0)->setSelected(true);
            Prvok<QPushButton>(*okno, "Obnovit").click();
            QCOMPARE(riadky(), QStringList());
            Prvok<QLineEdit>(*okno, "Hladanie").clear();
            QCOMPARE(riadky(), QStringList{"Meno2 Priezvisko2"});
            zoznam.topLevelItem(0)->setSelected(true);
            // Declined, it stays; confirmed, it is gone.
            program->hostitel.odpovedeOtazka.append({false, true});
            Prvok<QPushButton>(*okno, "OdstranitNatrvalo").click();
            QCOMPARE(riadky(), QStringList{"Meno2 Priezvisko2"});
            zoznam.topLevelItem(0)->setSelected(true);
            Prvok<QPushButton>(*okno, "OdstranitNatrvalo").click();
            QCOMPARE(riadky(), QStringList());
            QCOMPARE(Prvok<QLabel>(*okno, "Velkost").text(),
                     QStringLiteral("Odstránené kontakty zaberajú 0 B."));
            otvorene = true;
            Prvok<QPushButton>(*okno, "Zavriet").click();
        });
        program->Akcia("Odstranene1").trigger();
        QVERIFY(otvorene);
        QCOMPARE(program->sklad.PocetKontaktov(), 2);
        QCOMPARE(program->Text(2, 1), QStringLiteral("Meno1 Priezvisko1"));
        QCOMPARE(program->sklad.OtvorKontakt(2), Vzor(1));
        // Restoring and removing took the deletes' steps with them.
        QVERIFY(!spat.isEnabled());
        QCOMPARE(program->Chyby(), QStringList());
    }

    void ponuky() {
        Naplnit(3);
        Zapis(PriecinokNastaveni() / "window.cfg", "40\r\n30\r\n628\r\n484\r\n");
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        QTableView& zoznam = program->Zoznam();

        // A right click opens the context menu and leaves the selection on row 1. The
        // click goes through the window, as the platform's does, so that Qt makes the
        // context-menu event from it.
        const auto klikni = [&](QWidget* kam, QPoint miesto, Qt::MouseButton tlacidlo) {
            QTest::mouseClick(program->okno.windowHandle(), tlacidlo, {},
                              kam->mapTo(&program->okno, miesto));
        };
        klikni(zoznam.viewport(), zoznam.visualRect(program->Model().index(2, 1)).center(),
               Qt::RightButton);
        QMenu& kontextova = Prvok<QMenu>(program->okno, "PopupMenu");
        QTRY_VERIFY(kontextova.isVisible());
        QCOMPARE(program->okno.VybranyRiadok(), 1);
        kontextova.close();

        // The print button opens its menu at a fixed place in the window, a right click
        // on it at the mouse.
        QMenu& tlac = Prvok<QMenu>(program->okno, "PopupPrint");
        QWidget* tlacit = Prvok<QToolBar>(program->okno, "ToolBar")
                              .widgetForAction(&program->Akcia("ToolButton5"));
        klikni(tlacit, tlacit->rect().center(), Qt::LeftButton);
        QTRY_VERIFY(tlac.isVisible());
        QCOMPARE(tlac.pos(), QPoint(40 + 247, 30 + 82));
        tlac.close();
        klikni(tlacit, QPoint(10, 12), Qt::RightButton);
        QTRY_VERIFY(tlac.isVisible());
        QCOMPARE(tlac.pos(), tlacit->mapToGlobal(QPoint(10, 12)));
        tlac.close();

        // Skončiť closes the window without a word.
        program->Akcia("Skoni1").trigger();
        QVERIFY(!program->okno.isVisible());
        QCOMPARE(program->hostitel.vyzvy.size(), 0);
    }

    // Every item the program adds to the menus has a letter of its own in its menu, so that
    // Alt+K and a letter reach it; the program's original items keep their captions.
    void pismenaPoloziek() {
        Naplnit(2);
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        program->hostitel.Vycisti();
        // The original items and menus, with their letter where they have one.
        const QHash<QString, QString> urcene = {
            {"Kontakty1", "K"},
            {"Pridaniekontaktu1", ""},
            {"Editovakonatkt1", ""},
            {"Koprovakontakt1", ""},
            {"Vymazakontakt1", ""},
            {"Vymazavetkykontakty1", ""},
            {"Uloiakotext1", ""},
            {"Nastavenietlae1", ""},
            {"Edit1", ""},
            {"Object1", ""},
            {"Celdatabza1", ""},
            {"Nhad1", ""},
            {"Vlastnosti1", ""},
            {"Skoni1", "K"},
            {"Nastavenia1", "N"},
            {"ZobrazDolu", ""},
            {"ZobrPanely", ""},
            {"Uloipozciuokna1", ""},
            {"Obnovi1", ""},
            {"Pomocnk1", "P"},
            {"TARVIKsoftwarevsietiWWW1", ""},
            {"OprogrameTobrel1", ""},
            {"Koprova1", ""},
            {"Odstrni1", ""},
            {"Tlai1", ""},
            {"Editova1", ""},
            {"Uloiakotext2", ""},
            {"Vlastnosti2", ""},
            {"Vybrankontakt1", ""},
            {"Celdatabza2", ""},
            {"Nhad2", ""},
        };
        QStringList pridane;
        std::function<void(const QWidget&)> prejdi = [&](const QWidget& ponuka) {
            QStringList pismena;
            for (const QAction* akcia : ponuka.actions()) {
                if (akcia->isSeparator())
                    continue;
                const QString meno =
                    akcia->menu() ? akcia->menu()->objectName() : akcia->objectName();
                const QString pismeno =
                    QKeySequence::mnemonic(akcia->text()).toString().remove(QStringLiteral("Alt+"));
                if (urcene.contains(meno)) {
                    QCOMPARE(pismeno, urcene.value(meno));
                } else {
                    pridane << meno;
                    QVERIFY2(!pismeno.isEmpty(), qPrintable(meno + " has no letter"));
                }
                if (!pismeno.isEmpty()) {
                    QVERIFY2(!pismena.contains(pismeno),
                             qPrintable(meno + " shares its letter " + pismeno));
                    pismena << pismeno;
                }
                if (akcia->menu())
                    prejdi(*akcia->menu());
            }
        };
        prejdi(*program->okno.menuBar());
        prejdi(Prvok<QMenu>(program->okno, "PopupMenu"));
        prejdi(Prvok<QMenu>(program->okno, "PopupPrint"));
        QVERIFY(pridane.contains(QStringLiteral("Importovatkontakty1")));
        QVERIFY(pridane.contains(QStringLiteral("Exportvsetky1")));

        // Reached by the keys: Alt+K, E for the export menu, C for the whole address book.
        program->hostitel.odpovedeUlozitAkoTyp.enqueue({});
        QMenu& kontakty = Prvok<QMenu>(program->okno, "Kontakty1");
        QMenu& vyvoz = Prvok<QMenu>(program->okno, "Exportovatdovcard1");
        QVERIFY(QTest::qWaitForWindowActive(&program->okno));
        QTest::keyClick(program->okno.windowHandle(), Qt::Key_K, Qt::AltModifier);
        QTRY_VERIFY(kontakty.isVisible());
        QTest::keyClick(kontakty.windowHandle(), Qt::Key_E);
        QTRY_VERIFY(vyvoz.isVisible());
        QTest::keyClick(vyvoz.windowHandle(), Qt::Key_C);
        QTRY_COMPARE(program->hostitel.Texty(Druh::UlozitAkoTyp).size(), 1);
        QVERIFY(program->hostitel.Texty(Druh::UlozitAkoTyp)
                    .front()
                    .startsWith(QStringLiteral("Exportovať do vCard")));
    }

    // "Odstrániť všetky" during a search deletes every contact, also those the list does not
    // show; its question then says how many go, and Enter answers no.
    void odstranenieVsetkychPriHladani() {
        Naplnit(13);
        auto program = Spusti();
        DialogyProgramu dialogy(program->hostitel, program->okno);
        program->okno.NastavOkna(dialogy.Pozicaj());
        QVERIFY(program->Zobraz());
        program->hostitel.Vycisti();
        QLineEdit& hladanie = Prvok<QLineEdit>(program->okno, "Hladanie");
        const auto pred = Obsah(koren_);

        QString riadok;
        const auto odstran = [&](const QString& dotaz, const QString& odpoved) {
            hladanie.setText(dotaz);
            riadok = QStringLiteral("<not asked>");
            QTimer::singleShot(0, &program->okno, [&] {
                auto* okno = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                QVERIFY(okno);
                // Keys go to the focus, which the window has only once it is active.
                const auto zavri = qScopeGuard([okno] {
                    if (okno->isVisible())
                        okno->reject();
                });
                QVERIFY(QTest::qWaitForWindowActive(okno));
                const auto& label = Prvok<QLabel>(*okno, "Label2");
                riadok = label.isVisible() ? label.text() : QString();
                if (odpoved == "Áno")
                    Prvok<QPushButton>(*okno, "Ano").click();
                else
                    QTest::keyClick(QApplication::focusWidget(),
                                    odpoved == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
            });
            program->Akcia("Vymazavetkykontakty1").trigger();
        };
        // Without a query, and with one that finds all, the plain question; Escape says no.
        odstran(QString(), "Escape");
        QCOMPARE(riadok, QString());
        odstran(QStringLiteral("meno"), "Escape");
        QCOMPARE(riadok, QString());
        odstran(QStringLiteral("meno13"), "Enter");
        QCOMPARE(Prvok<QLabel>(program->okno, "Najdene").text(), QStringLiteral("Nájdené: 1 z 13"));
        QCOMPARE(riadok, QStringLiteral("Odstráni sa všetkých 13 kontaktov, aj 12, ktoré hľadanie "
                                        "práve nezobrazuje."));
        QCOMPARE(Obsah(koren_), pred);
        QCOMPARE(program->Model().rowCount(), 2);

        // "Áno" deletes them all.
        odstran(QStringLiteral("meno13"), "Áno");
        QCOMPARE(Citaj(koren_ / "config.cfg"), "0\r\n"s);
        QVERIFY(fs::is_empty(koren_ / "Kontakty"));
        QCOMPARE(program->Model().rowCount(), 1);
        QCOMPARE(program->hostitel.vyzvy.size(), 0);
    }

    void hladanieKlavesy() {
        NaplnitOsobami();
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        program->hostitel.Vycisti();
        QVERIFY(QTest::qWaitForWindowActive(&program->okno));
        QLineEdit& hladanie = Prvok<QLineEdit>(program->okno, "Hladanie");
        QLabel& najdene = Prvok<QLabel>(program->okno, "Najdene");
        QCOMPARE(hladanie.placeholderText(), QStringLiteral("Hľadať (Ctrl+F)"));
        QCOMPARE(najdene.text(), QString());
        program->VyberZobrazeny(2);

        QTest::keyClick(&program->Zoznam(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), &hladanie);
        Napis(&hladanie, QStringLiteral("KOSICE"));
        QCOMPARE(Cisla(program->Model()), (QStringList{"2.", "3."}));
        QCOMPARE(najdene.text(), QStringLiteral("Nájdené: 2 z 5"));
        // The selected contact is among those found: the selection stays on it.
        QCOMPARE(program->okno.VybranyRiadok(), 2);

        // Ctrl+F again selects the query, so that typing replaces it.
        program->Zoznam().setFocus();
        QTest::keyClick(&program->Zoznam(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(hladanie.selectedText(), QStringLiteral("KOSICE"));
        Napis(&hladanie, QStringLiteral("novak"));
        QCOMPARE(Cisla(program->Model()), (QStringList{"1.", "3.", "5."}));
        QCOMPARE(program->okno.VybranyRiadok(), 1);
        program->VyberZobrazeny(3);
        QCOMPARE(program->okno.VybranyRiadok(), 5);

        // The window's keys act from the box as from the list: Ctrl+Ins copies the selected
        // contact, not the text selected in the box, which stays.
        hladanie.setFocus();
        hladanie.selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("pred"));
        QTest::keyClick(&hladanie, Qt::Key_Insert, Qt::ControlModifier);
        QVERIFY2(QGuiApplication::clipboard()->text().contains(QStringLiteral("Jozef Novák")),
                 qPrintable(QGuiApplication::clipboard()->text()));
        QCOMPARE(hladanie.text(), QStringLiteral("novak"));

        // Down goes to the first found row, Escape empties the box and shows all again.
        QTest::keyClick(&hladanie, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), &program->Zoznam());
        QCOMPARE(program->okno.VybranyRiadok(), 1);
        program->VyberZobrazeny(2);
        QTest::keyClick(&program->Zoznam(), Qt::Key_F, Qt::ControlModifier);
        QTest::keyClick(&hladanie, Qt::Key_Escape);
        QCOMPARE(hladanie.text(), QString());
        QCOMPARE(QApplication::focusWidget(), &program->Zoznam());
        QCOMPARE(program->Model().rowCount(), 6);
        QCOMPARE(program->okno.VybranyRiadok(), 3);
        QCOMPARE(najdene.text(), QString());
        QCOMPARE(program->hostitel.vyzvy.size(), 0);
    }

    // Every command takes the contact of the selected row: here the delete, from the box.
    void odstranenieNajdeneho() {
        NaplnitOsobami();
        auto program = Spusti();
        DialogyProgramu dialogy(program->hostitel, program->okno);
        program->okno.NastavOkna(dialogy.Pozicaj());
        QVERIFY(program->Zobraz());
        program->hostitel.Vycisti();
        QVERIFY(QTest::qWaitForWindowActive(&program->okno));
        QLineEdit& hladanie = Prvok<QLineEdit>(program->okno, "Hladanie");
        hladanie.setFocus();
        Napis(&hladanie, QStringLiteral("novák"));
        program->VyberZobrazeny(2);
        QCOMPARE(program->okno.VybranyRiadok(), 3);

        hladanie.setFocus();
        QTimer::singleShot(0, [] {
            QWidget* okno = QApplication::activeModalWidget();
            if (okno && okno->objectName() == QStringLiteral("TDelJeden"))
                okno->findChild<QPushButton*>(QStringLiteral("Ano"))->click();
        });
        QTest::keyClick(&hladanie, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(hladanie.text(), QStringLiteral("novák"));
        QCOMPARE(Citaj(koren_ / "config.cfg"), "4\r\n"s);
        QVERIFY(!fs::exists(koren_ / "Kontakty" / "kon5.jdb"));
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(program->sklad.OtvorKontakt(n),
                     Osoby[static_cast<std::size_t>(n < 3 ? n - 1 : n)]);
        // Searched again: Jozef is contact 4 now and has taken the deleted row.
        QCOMPARE(Cisla(program->Model()), (QStringList{"1.", "4."}));
        QCOMPARE(program->okno.VybranyRiadok(), 4);
        QCOMPARE(Prvok<QLabel>(program->okno, "Najdene").text(), QStringLiteral("Nájdené: 2 z 4"));
    }

    void hladanieZnovaPoZmene() {
        NaplnitOsobami();
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        program->hostitel.Vycisti();
        Prvok<QLineEdit>(program->okno, "Hladanie").setText(QStringLiteral("nov"));
        program->VyberZobrazeny(3);
        QCOMPARE(program->okno.VybranyRiadok(), 5);

        // An add that matches is shown; the selection stays on its contact.
        program->sklad.PridajKontakt(Osoba("Adam", "Nový", "Nitra"));
        QCOMPARE(Cisla(program->Model()), (QStringList{"1.", "3.", "5.", "6."}));
        QCOMPARE(program->okno.VybranyRiadok(), 5);
        // An edit that no longer matches drops the contact.
        program->sklad.PrepisKontakt(1, Osoba("Ján", "Kráľ", "Žilina"));
        QCOMPARE(Cisla(program->Model()), (QStringList{"3.", "5.", "6."}));
        QCOMPARE(program->okno.VybranyRiadok(), 5);
        // A delete below it renumbers the selected contact and keeps it selected.
        program->sklad.OdstranKontakt(2);
        QCOMPARE(Cisla(program->Model()), (QStringList{"2.", "4.", "5."}));
        QCOMPARE(program->okno.VybranyRiadok(), 4);
        // Edited out of the query, its row goes to the contact that takes its place.
        program->sklad.PrepisKontakt(4, Osoba("Jozef", "Hudec", "Prešov"));
        QCOMPARE(Cisla(program->Model()), (QStringList{"2.", "5."}));
        QCOMPARE(program->okno.VybranyRiadok(), 5);
        QCOMPARE(program->hostitel.vyzvy.size(), 0);
    }

    void triedenieHlavickou() {
        NaplnitOsobami();
        const fs::path subor = PriecinokNastaveni() / "03.cfg";
        {
            auto program = Spusti();
            QVERIFY(program->Zobraz());
            program->hostitel.Vycisti();
            program->hostitel.Vycisti();
            QHeaderView& hlavicka = *program->Zoznam().horizontalHeader();
            const auto klikni = [&](int stlpec) {
                QTest::mouseClick(hlavicka.viewport(), Qt::LeftButton, {},
                                  QPoint(hlavicka.sectionViewportPosition(stlpec) + 5, 8));
            };
            program->VyberZobrazeny(4);
            klikni(3);
            QCOMPARE(Cisla(program->Model()), (QStringList{"2.", "3.", "5.", "1.", "4."}));
            QVERIFY(hlavicka.isSortIndicatorShown());
            QCOMPARE(hlavicka.sortIndicatorSection(), 3);
            QCOMPARE(hlavicka.sortIndicatorOrder(), Qt::AscendingOrder);
            QCOMPARE(Citaj(subor), "3\r\n0\r\n"s);
            QCOMPARE(program->okno.VybranyRiadok(), 4);
            klikni(3);
            QCOMPARE(Cisla(program->Model()), (QStringList{"1.", "4.", "5.", "2.", "3."}));
            QCOMPARE(hlavicka.sortIndicatorOrder(), Qt::DescendingOrder);
            QCOMPARE(Citaj(subor), "3\r\n1\r\n"s);
            // Sorted and searched together.
            Prvok<QLineEdit>(program->okno, "Hladanie").setText(QStringLiteral("novak"));
            QCOMPARE(Cisla(program->Model()), (QStringList{"1.", "5.", "3."}));
            klikni(1);
            QCOMPARE(Cisla(program->Model()), (QStringList{"1.", "5.", "3."}));
            QCOMPARE(Citaj(subor), "1\r\n0\r\n"s);
            klikni(0);
            QCOMPARE(Cisla(program->Model()), (QStringList{"1.", "3.", "5."}));
            QVERIFY(!hlavicka.isSortIndicatorShown());
            QCOMPARE(Citaj(subor), "0\r\n0\r\n"s);
        }

        // The next start sorts as the file says; a damaged file is the store's order.
        Zapis(subor, "1\r\n1\r\n");
        {
            auto program = Spusti();
            QVERIFY(program->Zobraz());
            program->hostitel.Vycisti();
            program->hostitel.Vycisti();
            QCOMPARE(Cisla(program->Model()), (QStringList{"3.", "5.", "1.", "2.", "4."}));
            QCOMPARE(program->Zoznam().horizontalHeader()->sortIndicatorSection(), 1);
            QCOMPARE(program->okno.VybranyRiadok(), 3);
        }
        // A damaged file is told, set aside and written anew as the store's order.
        Zapis(subor, "1\r\nzostupne\r\n");
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        QCOMPARE(program->Chyby().size(), 1);
        QVERIFY2(program->Chyby().front().contains("Použije sa predvolená hodnota."),
                 qPrintable(program->Chyby().front()));
        program->hostitel.Vycisti();
        QCOMPARE(Cisla(program->Model()), (QStringList{"1.", "2.", "3.", "4.", "5."}));
        QVERIFY(!program->Zoznam().horizontalHeader()->isSortIndicatorShown());
        QCOMPARE(Citaj(subor), "0\r\n0\r\n"s);
        QCOMPARE(Citaj(subor.string() + ".poskodeny"), "1\r\nzostupne\r\n"s);
    }

    // Thousands are set apart by a space.
    void pocetNajdenych() {
        for (int i = 1; i <= 1250; ++i)
            Zapis(koren_ / "Kontakty" / ("kon" + std::to_string(i) + ".jdb"),
                  "Meno" + std::to_string(i) + "\r\n");
        Zapis(koren_ / "config.cfg", "1250\r\n");
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        program->hostitel.Vycisti();
        QLabel& najdene = Prvok<QLabel>(program->okno, "Najdene");
        Prvok<QLineEdit>(program->okno, "Hladanie").setText(QStringLiteral("meno"));
        QCOMPARE(najdene.text(), QStringLiteral("Nájdené: 1 250 z 1 250"));
        Prvok<QLineEdit>(program->okno, "Hladanie").setText(QStringLiteral("meno12"));
        QCOMPARE(najdene.text(), QStringLiteral("Nájdené: 62 z 1 250"));
    }

    void vzhlad() {
        Naplnit(3);
        auto program = Spusti();
        QVERIFY(program->Zobraz());
        THlavneOkno& okno = program->okno;

        QToolBar& panel = Prvok<QToolBar>(okno, "ToolBar");
        QCOMPARE(panel.height(), 42);
        QCOMPARE(panel.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        for (QAction* akcia : panel.actions()) {
            const QWidget* tlacidlo = panel.widgetForAction(akcia);
            if (akcia->isSeparator()) {
                QCOMPARE(tlacidlo->width(), 8);
            } else {
                QCOMPARE(tlacidlo->size(), QSize(59, 40));
                // The compiled-in pictures are there without any set-up call.
                QVERIFY2(!akcia->icon().pixmap(QSize(52, 20)).isNull(),
                         qPrintable(akcia->objectName()));
            }
        }
        // Edge lines on the left, top and right: a shadow line outside a light one.
        const QImage obrazPanela = panel.grab().toImage();
        const QRgb tien = panel.palette().color(QPalette::Dark).rgb();
        const QRgb svetlo = panel.palette().color(QPalette::Light).rgb();
        const int stred = obrazPanela.height() / 2;
        const int vpravo = obrazPanela.width() - 1;
        QCOMPARE(obrazPanela.pixel(0, stred), tien);
        QCOMPARE(obrazPanela.pixel(1, stred), svetlo);
        QCOMPARE(obrazPanela.pixel(vpravo / 2, 0), tien);
        QCOMPARE(obrazPanela.pixel(vpravo / 2, 1), svetlo);
        QCOMPARE(obrazPanela.pixel(vpravo - 1, stred), tien);
        QCOMPARE(obrazPanela.pixel(vpravo, stred), svetlo);
        QToolBar& tenky = Prvok<QToolBar>(okno, "ToolBar2");
        QCOMPARE(tenky.height(), 8);
        QVERIFY(tenky.y() >= panel.geometry().bottom());
        QTableView& zoznam = program->Zoznam();
        QStatusBar& dolny = Prvok<QStatusBar>(okno, "DolnyPanel");
        QCOMPARE(dolny.height(), 19);
        // The search box has its own line between the thin bar and the list.
        const QWidget& hladanie = Prvok<QWidget>(okno, "Hladanie");
        QCOMPARE(hladanie.mapTo(&okno, QPoint(0, 0)).y(), tenky.geometry().bottom() + 1);
        QCOMPARE(hladanie.width(), zoznam.width());
        QCOMPARE(zoznam.mapTo(&okno, QPoint(0, 0)).y(),
                 hladanie.mapTo(&okno, QPoint(0, hladanie.height())).y());
        QCOMPARE(zoznam.mapTo(&okno, QPoint(0, zoznam.height())).y(), dolny.y());
        QCOMPARE(zoznam.horizontalHeader()->height(), 17);
        QCOMPARE(zoznam.rowHeight(0), 17);

        const QImage snimka = okno.grab().toImage();
        QVERIFY(!snimka.isNull());
        QCOMPARE(snimka.size(), okno.size() * okno.devicePixelRatio());
        // Something was drawn: a window of one colour has no text and no pictures.
        QVERIFY(snimka.pixel(5, 5) != snimka.pixel(snimka.width() / 2, zoznam.y() + 25));
        const QString priecinok = QCoreApplication::applicationDirPath() + "/snimky";
        QVERIFY(QDir().mkpath(priecinok));
        QVERIFY(snimka.save(priecinok + "/hlavne_okno.png"));
    }
};

QTEST_MAIN(TestHlavneOkno)
#include "tst_telo.moc"
