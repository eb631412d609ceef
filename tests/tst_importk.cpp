// Contacts in and out through the main window: the import with its summary window, files
// dropped on the list, the import taken back after a cancel or a failure part way (faults
// from zlyhania.cpp), the export of the selected contact or the whole store, where the
// file dialogs start, and the vCard the copy commands put on the clipboard.
#include "aplikacia.h"
#include "chyba_suboru.h"
#include "hladanie.h"
#include "importk.h"
#include "odolnost/porucha.h"
#include "odpoved_dialogu.h"
#include "prikazy_vymeny.h"
#include "sklad.h"
#include "subory.h"
#include "telo.h"
#include "testovaci_hostitel.h"
#include "vcard_zapis.h"
#include "vlast.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

namespace fs = std::filesystem;

Q_DECLARE_METATYPE(std::function<void()>)

namespace {

using Druh = TestovaciHostitel::Druh;

QString Fixture(const char* nazov) {
    return QString::fromUtf8(qgetenv("TOBREL_FIXTURES")) + "/" + nazov;
}

template <class T> T& Prvok(const QObject& okno, const char* meno) {
    T* prvok = okno.findChild<T*>(QString::fromLatin1(meno));
    if (!prvok)
        qFatal("no %s", meno);
    return *prvok;
}

QPushButton& Tlacidlo(QDialog& okno, const QString& text) {
    for (QPushButton* tlacidlo : okno.findChildren<QPushButton*>())
        if (tlacidlo->text() == text)
            return *tlacidlo;
    qFatal("no button %s", qPrintable(text));
}

// Clicks "Zrušiť" in the import's progress window as soon as it shows, at the first
// moment the import lets events through; `priZruseni` runs just before.
class ZrusenieImportu {
public:
    ZrusenieImportu(QWidget& okno, std::function<void()> priZruseni) {
        QObject::connect(&casovac_, &QTimer::timeout, &casovac_, [this, &okno, priZruseni] {
            auto* priebeh = okno.findChild<QProgressDialog*>();
            if (!priebeh || !priebeh->isVisible())
                return;
            casovac_.stop();
            QCOMPARE(priebeh->windowTitle(), QStringLiteral("Import kontaktov"));
            QCOMPARE(priebeh->labelText(), QStringLiteral("Pridávajú sa kontakty..."));
            priZruseni();
            Tlacidlo(*priebeh, QStringLiteral("Zrušiť")).click();
        });
        casovac_.start(0);
    }

private:
    QTimer casovac_;
};

struct Program {
    explicit Program(const fs::path& koren) : sklad(koren), okno(sklad, hostitel) {
        hostitel.Vycisti();
    }
    QAction& Akcia(const char* meno) { return Prvok<QAction>(okno, meno); }
    // The import's commands of the main window, with the progress shown at once.
    PrikazyVymeny& Vymena() {
        auto* vymena = okno.findChild<PrikazyVymeny*>();
        if (!vymena)
            qFatal("no PrikazyVymeny");
        vymena->NastavOneskoreniePriebehu(0);
        return *vymena;
    }
    void Vyber(int riadok) {
        QTableView& zoznam = Prvok<QTableView>(okno, "Zoznam");
        zoznam.setCurrentIndex(zoznam.model()->index(riadok - 1, 1));
    }

    Sklad sklad;
    TestovaciHostitel hostitel;
    THlavneOkno okno;
};

Kontakt Vzor(int i) {
    const auto s = std::to_string(i);
    return {"Ján" + s,
            "Novák",
            "",
            "",
            "Hlavná " + s,
            "Žilina",
            "010 01",
            "041 " + s,
            "jan" + s + "@novak.sk",
            "http://",
            ""};
}

// The card the export writes for Vzor(n), n a single digit, written out by hand; version
// 2.1 writes its non-ASCII values quoted-printable.
std::string KartaVzoru(int n, VerziaVcard verzia) {
    const std::string s = std::to_string(n);
    switch (verzia) {
    case VerziaVcard::V21:
        return "BEGIN:VCARD\r\nVERSION:2.1\r\n"
               "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=A1n" +
               s +
               "=20Nov=C3=A1k\r\n"
               "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Nov=C3=A1k;J=C3=A1n" +
               s +
               ";;;\r\n"
               "ADR;TYPE=HOME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:;;Hlavn=C3=A1=20" +
               s +
               ";=C5=\r\n=BDilina;;010=2001;\r\n"
               "TEL;TYPE=VOICE:041 " +
               s + "\r\nEMAIL:jan" + s + "@novak.sk\r\nEND:VCARD\r\n";
    case VerziaVcard::V30:
        return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ján" + s + " Novák\r\nN:Novák;Ján" + s +
               ";;;\r\nADR;TYPE=HOME:;;Hlavná " + s +
               ";Žilina;;010 01;\r\nTEL;TYPE=HOME,VOICE:041 " + s + "\r\nEMAIL;TYPE=INTERNET:jan" +
               s + "@novak.sk\r\nEND:VCARD\r\n";
    case VerziaVcard::V40:
        return "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ján" + s + " Novák\r\nN:Novák;Ján" + s +
               ";;;\r\nADR;TYPE=HOME:;;Hlavná " + s + ";Žilina;;010 01;\r\nTEL;TYPE=VOICE:041 " +
               s + "\r\nEMAIL:jan" + s + "@novak.sk\r\nEND:VCARD\r\n";
    }
    return {};
}

} // namespace

class TestImport : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    fs::path koren_;
    QString domov_;

    // Exported cards without their UID lines, once the cards of contacts `cisla` are found
    // to carry, in order, the UIDs kept with those contacts; else what is wrong.
    static std::string BezUid(const std::string& text, const Sklad& sklad,
                              const std::vector<int>& cisla) {
        static const QRegularExpression riadokUid(QStringLiteral("UID:([0-9a-f-]{36})\r\n"));
        QString karty = QString::fromStdString(text);
        QStringList uid;
        for (auto zhoda = riadokUid.globalMatch(karty); zhoda.hasNext();)
            uid << zhoda.next().captured(1);
        if (uid.size() != static_cast<qsizetype>(cisla.size()))
            return "UID: " + uid.join(' ').toStdString();
        for (std::size_t i = 0; i < cisla.size(); ++i)
            if (!QString::fromStdString(sklad.CitajKartu(cisla[i]).value_or(""))
                     .contains("UID:" + uid[static_cast<qsizetype>(i)]))
                return "UID kontaktu " + std::to_string(cisla[i]) + " sa neuložil";
        return karty.remove(riadokUid).toStdString();
    }

    // The summary's details of an import of `subory`, cancelled then; nothing when no
    // summary opened.
    std::optional<QString> PodrobnostiSuhrnu(Program& program, const QStringList& subory) {
        program.hostitel.odpovedeOtvoritSubory.enqueue(subory);
        QString podrobnosti;
        Odpoved odpoved([&](QDialog& okno) {
            podrobnosti = Prvok<QPlainTextEdit>(okno, "Podrobnosti").toPlainText();
            Tlacidlo(okno, "Zrušiť").click();
        });
        program.Akcia("Importovatkontakty1").trigger();
        if (!odpoved.Otvorene())
            return std::nullopt;
        return podrobnosti;
    }

    std::unique_ptr<Program> Spusti(int kontaktov) {
        Sklad sklad(koren_);
        for (int i = 1; i <= kontaktov; ++i)
            sklad.PridajKontakt(Vzor(i));
        auto program = std::make_unique<Program>(koren_);
        program->okno.show();
        return program;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        PripravAplikaciu(*qApp);
    }

    void init() {
        static int poradie = 0;
        koren_ = fs::path(dir_.path().toStdString()) / std::to_string(++poradie);
        VytvorSkladProgramu(koren_);
        // A home of the test's own, without a documents folder yet.
        domov_ = dir_.filePath(QStringLiteral("domov%1").arg(poradie));
        QVERIFY(QDir().mkpath(domov_));
        qputenv("HOME", QFile::encodeName(domov_));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(domov_ + "/.config"));
    }

    // A vCard file of `pocet` contacts none of which the store holds.
    QString Karty(int pocet) {
        std::string text;
        for (int i = 1; i <= pocet; ++i)
            text += KartaVcard(Vzor(1000 + i), i, VerziaVcard::V30);
        const fs::path cesta = koren_.parent_path() / (koren_.filename().string() + "-karty.vcf");
        Zapis(cesta, text);
        return QString::fromStdString(cesta.string());
    }

    // Picks the import of `subor` through the menu and confirms its summary.
    void Importuj(Program& program, const QString& subor) {
        program.hostitel.odpovedeOtvoritSubory.enqueue({subor});
        Odpoved suhrn([&](QDialog& okno) { Tlacidlo(okno, "Importovať").click(); });
        program.Akcia("Importovatkontakty1").trigger();
        QVERIFY(suhrn.Otvorene());
    }

    // The store holds contacts 1 .. 3 as before and then `pridane` of the import, whole;
    // its count, list and search entries agree, and no temporary file is left.
    void OverSklad(Program& program, int pridane) {
        const int pocet = 3 + pridane;
        Sklad& sklad = program.sklad;
        QCOMPARE(sklad.PocetKontaktov(), pocet);
        QCOMPARE(Citaj(sklad.CestaPoctu()), std::to_string(pocet) + "\r\n");
        QCOMPARE(sklad.Zoznam().PocetRiadkov(), pocet + 2);
        for (int n = 1; n <= pocet; ++n)
            QCOMPARE(sklad.OtvorKontakt(n).meno, Vzor(n <= 3 ? n : 1000 + n - 3).meno);
        QVERIFY(!sklad.KontaktExistuje(pocet + 1));
        for (const auto& priecinok : {koren_, koren_ / "Kontakty"})
            for (const auto& polozka : fs::directory_iterator(priecinok))
                QVERIFY2(!polozka.path().filename().string().starts_with(".tobrel-"),
                         polozka.path().c_str());
        const QAbstractItemModel& model = *Prvok<QTableView>(program.okno, "Zoznam").model();
        QCOMPARE(model.rowCount(), pocet + 1);
    }

    // The new items are a group of their own between the properties and the sync's group
    // before the exit.
    void ponuka() {
        const auto program = Spusti(0);
        QStringList texty;
        for (QAction* akcia : Prvok<QMenu>(program->okno, "Kontakty1").actions())
            texty << (akcia->isSeparator() ? "-" : akcia->text());
        QCOMPARE(
            texty.mid(texty.size() - 9),
            (QStringList{"Vlastnosti", "-", "&Importovať kontakty...", "&Exportovať do vCard...",
                         "Nájsť &duplicitné...", "-", "&Synchronizovať", "-", "S&končiť"}));
        QStringList vyvoz;
        for (QAction* akcia : Prvok<QMenu>(program->okno, "Exportovatdovcard1").actions())
            vyvoz << akcia->text();
        QCOMPARE(vyvoz, (QStringList{"&Vybraný kontakt", "&Nájdené kontakty", "&Celý adresár"}));
    }

    // The summary decides: new contacts are added after the existing ones; those already
    // there only when asked; nothing when cancelled.
    void importovanie_data() {
        QTest::addColumn<QStringList>("subory");
        QTest::addColumn<QString>("tlacidlo");
        QTest::addColumn<bool>("ajDuplicitne");
        QTest::addColumn<QString>("suhrn");
        QTest::addColumn<int>("pocet");
        QTest::addColumn<QStringList>("spravy");
        const QStringList dva{Fixture("google_30.vcf"), Fixture("thunderbird.csv")};
        QTest::newRow("added") << dva << "Importovať" << false << "Pridá sa kontaktov: 2" << 5
                               << QStringList{"Pridané kontakty: 2."};
        QTest::newRow("cancelled")
            << dva << "Zrušiť" << false << "Pridá sa kontaktov: 2" << 3 << QStringList{};
        const QStringList dvakrat{Fixture("google_30.vcf"), Fixture("google_30.vcf")};
        QTest::newRow("a repeat skipped")
            << dvakrat << "Importovať" << false << "Pridá sa kontaktov: 1" << 4
            << QStringList{"Pridané kontakty: 1."};
        const QStringList uzTam{Fixture("google_30.vcf"), Fixture("novak.vcf")};
        QTest::newRow("already there, added anyway")
            << uzTam << "Importovať" << true << "Pridá sa kontaktov: 1" << 5
            << QStringList{"Pridané kontakty: 2."};
    }
    void importovanie() {
        QFETCH(QStringList, subory);
        QFETCH(QString, tlacidlo);
        QFETCH(bool, ajDuplicitne);
        QFETCH(QString, suhrn);
        QFETCH(int, pocet);
        QFETCH(QStringList, spravy);
        const auto program = Spusti(3);
        program->hostitel.odpovedeOtvoritSubory.enqueue(subory);
        Odpoved odpoved([&](QDialog& okno) {
            QCOMPARE(okno.windowTitle(), QStringLiteral("Import kontaktov"));
            QCOMPARE(Prvok<QLabel>(okno, "Pridaju").text(), suhrn);
            if (ajDuplicitne)
                Prvok<QCheckBox>(okno, "AjDuplicitne").click();
            Tlacidlo(okno, tlacidlo).click();
        });
        program->Akcia("Importovatkontakty1").trigger();
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(program->hostitel.Texty(Druh::OtvoritSubory),
                 QStringList{"Importovať kontakty | Kontakty (*.vcf *.vcard *.csv);;vCard "
                             "(*.vcf *.vcard);;CSV (*.csv);;Všetky súbory (*)"});
        QCOMPARE(program->hostitel.Texty(Druh::Informacia), spravy);
        QCOMPARE(program->sklad.PocetKontaktov(), pocet);
        QCOMPARE(Citaj(koren_ / "config.cfg"), std::to_string(pocet) + "\r\n");
        QCOMPARE(program->sklad.Zoznam().PocetRiadkov(), pocet + 2);
        QCOMPARE(program->sklad.OtvorKontakt(3), Vzor(3));
        if (pocet > 3) {
            QCOMPARE(program->sklad.OtvorKontakt(4).meno, std::string("Jana"));
            // The list shows the new contacts at once.
            const QAbstractItemModel& model = *Prvok<QTableView>(program->okno, "Zoznam").model();
            QCOMPARE(model.index(3, 1).data().toString(), QStringLiteral("Jana Nováková"));
        }
        QVERIFY(program->hostitel.necakane.isEmpty());
    }

    // Zrušiť in the progress window part way takes the import back: the address book is
    // as before it, and the same file imported again adds every contact, each once.
    void zrusenie() {
        const auto program = Spusti(3);
        program->Vymena();
        const QString subor = Karty(250);
        const Snimka pred = Obsah(koren_ / "Kontakty");
        int pocasZrusenia = 0;
        {
            ZrusenieImportu zrusenie(program->okno,
                                     [&] { pocasZrusenia = program->sklad.PocetKontaktov(); });
            Importuj(*program, subor);
        }
        QVERIFY2(pocasZrusenia > 3 && pocasZrusenia < 253, "the cancel came part way");
        QCOMPARE(program->hostitel.Texty(Druh::Informacia),
                 QStringList{"Import sa zrušil; adresár je ako pred ním."});
        QCOMPARE(Obsah(koren_ / "Kontakty"), pred);
        OverSklad(*program, 0);

        program->hostitel.Vycisti();
        program->hostitel.odpovedeOtvoritSubory.enqueue({subor});
        Odpoved suhrn([&](QDialog& okno) {
            QCOMPARE(Prvok<QLabel>(okno, "Pridaju").text(),
                     QStringLiteral("Pridá sa kontaktov: 250"));
            QCOMPARE(Prvok<QLabel>(okno, "Duplicitne").text(),
                     QStringLiteral("Už sú v adresári a preskočia sa: 0"));
            Tlacidlo(okno, "Importovať").click();
        });
        program->Akcia("Importovatkontakty1").trigger();
        QVERIFY(suhrn.Otvorene());
        QCOMPARE(program->hostitel.Texty(Druh::Informacia), QStringList{"Pridané kontakty: 250."});
        OverSklad(*program, 250);
    }

    // A failure part way (a full disk at one record of the second batch of 100, or at the
    // first record) takes back what was added and says how many; where the removal fails
    // too, the message says which contacts stay, and the store holds exactly those.
    void zlyhaniePocasImportu_data() {
        QTest::addColumn<bool>("zrusit");
        QTest::addColumn<int>("plnyDisk");   // the record whose write finds the disk full
        QTest::addColumn<int>("neodstrani"); // the record that cannot be removed
        QTest::addColumn<QString>("sprava"); // %1 the record folder, %2 added
        QTest::addColumn<int>("zostava");    // contacts of the import left
        const QString plny = "Na disku nie je voľné miesto (%1/kon150.jdb)\n";
        QTest::newRow("a full disk part way")
            << false << 150 << 0
            << plny + "Import sa nedokončil. Pridané kontakty: 100; znova sa odstránili a "
                      "adresár je ako pred ním."
            << 0;
        QTest::newRow("a full disk at the first contact")
            << false << 4 << 0
            << "Na disku nie je voľné miesto (%1/kon4.jdb)\nImport sa nedokončil. Nepridal sa "
               "žiadny kontakt; adresár je ako pred ním."
            << 0;
        const QString neodstranil = " Pridané kontakty: %2; pri ich odstraňovaní nastala chyba:\n"
                                    "Chyba vstupu alebo výstupu (%1/kon60.jdb)\n"
                                    "Z tohto importu zostali v adresári kontakty 4 až 60 (57).";
        QTest::newRow("a full disk, and the removal fails")
            << false << 150 << 60 << plny + "Import sa nedokončil." + neodstranil << 57;
        QTest::newRow("cancelled, and the removal fails")
            << true << 0 << 60 << "Import sa zrušil." + neodstranil << 57;
        QTest::newRow("the removal fails at the first contact")
            << false << 150 << 4
            << plny + "Import sa nedokončil. Pridané kontakty: 100; pri ich odstraňovaní nastala "
                      "chyba:\nChyba vstupu alebo výstupu (%1/kon4.jdb)\nZ tohto importu zostal v "
                      "adresári kontakt 4."
            << 1;
    }
    void zlyhaniePocasImportu() {
        QFETCH(bool, zrusit);
        QFETCH(int, plnyDisk);
        QFETCH(int, neodstrani);
        QFETCH(QString, sprava);
        QFETCH(int, zostava);
        const auto program = Spusti(3);
        program->Vymena();
        const QString subor = Karty(250);
        int pocasZrusenia = 0;
        {
            std::optional<Porucha> zapis, odstranenie;
            if (plnyDisk)
                zapis.emplace("TOBREL_WRITE_ENOSPC",
                              ".tobrel-kon" + std::to_string(plnyDisk) + ".jdb-");
            if (neodstrani)
                odstranenie.emplace("TOBREL_UNLINK_EIO",
                                    program->sklad.CestaKontaktu(neodstrani).string());
            std::optional<ZrusenieImportu> zrusenie;
            if (zrusit)
                zrusenie.emplace(program->okno,
                                 [&] { pocasZrusenia = program->sklad.PocetKontaktov(); });
            Importuj(*program, subor);
        }
        const QString priecinok =
            QString::fromStdString(program->sklad.PriecinokKontaktov().string());
        QCOMPARE(program->hostitel.Texty(Druh::Chyba),
                 QStringList{sprava.arg(priecinok).arg(zrusit ? pocasZrusenia - 3 : 100)});
        QCOMPARE(program->hostitel.Texty(Druh::Informacia), QStringList{});
        OverSklad(*program, zostava);
    }

    // What will not be imported, and what was read otherwise than written, is listed as
    // text by file and line.
    void suhrn() {
        const auto program = Spusti(0);
        program->hostitel.odpovedeOtvoritSubory.enqueue(
            {Fixture("pokazene.vcf"), Fixture("neexistuje.csv"), Fixture("android_21.vcf")});
        QString podrobnosti;
        bool duplicitne = true;
        bool importovat = false;
        Odpoved odpoved([&](QDialog& okno) {
            podrobnosti = Prvok<QPlainTextEdit>(okno, "Podrobnosti").toPlainText();
            duplicitne = Prvok<QCheckBox>(okno, "AjDuplicitne").isEnabled();
            importovat = Tlacidlo(okno, "Importovať").isEnabled();
            Tlacidlo(okno, "Zrušiť").click();
        });
        program->Akcia("Importovatkontakty1").trigger();
        QVERIFY(odpoved.Otvorene());
        QVERIFY(!duplicitne);
        QVERIFY(importovat);
        for (const char* riadok :
             {"Karty, ktoré sa nedajú prečítať (1):",
              "  pokazene.vcf, riadok 25: karta nemá ani jednu vlastnosť vCard",
              "  pokazene.vcf, riadok 16: vynechaný, nie je vlastnosť vCard: „toto nie je "
              "vlastnosť“",
              "Súbory, z ktorých sa nič neprenesie (1):"})
            QVERIFY2(podrobnosti.split('\n').contains(QString::fromUtf8(riadok)), riadok);
        // The photos and the other numbers are kept with their cards.
        QVERIFY2(!podrobnosti.contains(QStringLiteral("Údaje, pre ktoré Tobrel nemá pole")),
                 qPrintable(podrobnosti));
        QCOMPARE(program->sklad.PocetKontaktov(), 0);
    }

    // A CSV header the importer does not know opens a step of its own: each column with
    // its first values and the target guessed for it, which the person may change; then
    // the summary of the file read by that choice. The choice is remembered, so that the
    // same header next time goes straight to the summary.
    void priradenieStlpcov() {
        const auto program = Spusti(3);
        const QString subor = Fixture("outlook_de.csv");
        program->hostitel.odpovedeOtvoritSubory.enqueue({subor});
        const auto riadok = [](const QTableWidget& tabulka, int r) {
            const auto* volba = qobject_cast<QComboBox*>(tabulka.cellWidget(r, 2));
            return tabulka.item(r, 0)->text() + " | " + tabulka.item(r, 1)->text() + " | " +
                   (volba ? volba->currentText() : QString());
        };
        Odpoved odpoved([&](QDialog& okno) {
            const QStackedWidget& kroky = Prvok<QStackedWidget>(okno, "Kroky");
            QCOMPARE(kroky.currentWidget()->objectName(), QStringLiteral("StranaPriradenia"));
            QCOMPARE(Prvok<QLabel>(okno, "PriradenieNadpis").text(),
                     QStringLiteral("Súbor „outlook_de.csv“ má stĺpce, ktoré Tobrel nepozná. "
                                    "Skontrolujte, kam sa prenesie každý z nich, a zmeňte, čo "
                                    "nesedí."));
            QTableWidget& tabulka = Prvok<QTableWidget>(okno, "Priradenie");
            QCOMPARE(tabulka.rowCount(), 24);
            QCOMPARE(riadok(tabulka, 1), QStringLiteral("Vorname | Hans · Anna · Jörg | Meno"));
            QCOMPARE(riadok(tabulka, 7),
                     QStringLiteral("Straße geschäftlich | Hauptstraße 5 · Marktplatz 1 | "
                                    "Ulica, č.domu"));
            QCOMPARE(riadok(tabulka, 15),
                     QStringLiteral("Telefon geschäftlich | +49 30 1234567 · +49 221 998877 | "
                                    "Telefón"));
            QCOMPARE(riadok(tabulka, 17),
                     QStringLiteral("Mobiltelefon | +49 171 2345678 | Mobilný telefón"));
            QCOMPARE(riadok(tabulka, 19), QStringLiteral("E-Mail-Typ | SMTP · SMTP | Nepreniesť"));
            QCOMPARE(riadok(tabulka, 23),
                     QStringLiteral("Notizen | Kunde seit 2010 | Ďalšie údaje"));
            QVERIFY(!Tlacidlo(okno, "Importovať").isVisible());
            QVERIFY(Tlacidlo(okno, "Ďalej").isDefault());
            const QString snimky = QCoreApplication::applicationDirPath() + "/snimky";
            QVERIFY(QDir().mkpath(snimky));
            QVERIFY(okno.grab().save(snimky + "/import_priradenie_stlpcov.png"));

            auto& telefon = *qobject_cast<QComboBox*>(tabulka.cellWidget(15, 2));
            telefon.setCurrentIndex(telefon.findText(QStringLiteral("Nepreniesť")));
            Tlacidlo(okno, "Ďalej").click();
            QCOMPARE(kroky.currentWidget()->objectName(), QStringLiteral("StranaSuhrnu"));
            QVERIFY(!Tlacidlo(okno, "Ďalej").isVisible());
            QCOMPARE(Prvok<QLabel>(okno, "Pridaju").text(),
                     QStringLiteral("Pridá sa kontaktov: 3"));
            Tlacidlo(okno, "Importovať").click();
        });
        program->Akcia("Importovatkontakty1").trigger();
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(program->hostitel.Texty(Druh::Informacia), QStringList{"Pridané kontakty: 3."});
        const Kontakt hans = program->sklad.OtvorKontakt(4);
        QCOMPARE(hans.priezvisko, std::string("Müller"));
        QCOMPARE(hans.ulica, std::string("Gartenweg 12"));
        QCOMPARE(hans.telefon, std::string("+49 331 765432"));
        QCOMPARE(program->sklad.OtvorKontakt(6).telefon, std::string());

        program->hostitel.Vycisti();
        Odpoved znova([&](QDialog& okno) {
            QCOMPARE(Prvok<QStackedWidget>(okno, "Kroky").currentWidget()->objectName(),
                     QStringLiteral("StranaSuhrnu"));
            QCOMPARE(Prvok<QLabel>(okno, "Duplicitne").text(),
                     QStringLiteral("Už sú v adresári a preskočia sa: 3"));
            Tlacidlo(okno, "Zrušiť").click();
        });
        program->hostitel.odpovedeOtvoritSubory.enqueue({subor});
        program->Akcia("Importovatkontakty1").trigger();
        QVERIFY(znova.Otvorene());
        QVERIFY(program->hostitel.necakane.isEmpty());
    }

    // Files of headers the importer does not know: a step for each header, in file order;
    // a later file of a header already chosen for takes that choice. A summary cancelled
    // remembers no choice.
    void priradenieViacerychSuborov() {
        const auto program = Spusti(0);
        const fs::path kopia = koren_.parent_path() / (koren_.filename().string() + "-kopia.csv");
        fs::copy_file(Fixture("outlook_de.csv").toStdString(), kopia);
        program->hostitel.odpovedeOtvoritSubory.enqueue(
            {Fixture("outlook_de.csv"), Fixture("nezname.csv"), QString::fromStdString(kopia)});
        QStringList nadpisy;
        QString pridaju;
        Odpoved odpoved([&](QDialog& okno) {
            const QStackedWidget& kroky = Prvok<QStackedWidget>(okno, "Kroky");
            while (kroky.currentWidget()->objectName() == QStringLiteral("StranaPriradenia")) {
                nadpisy << Prvok<QLabel>(okno, "PriradenieNadpis").text();
                Tlacidlo(okno, "Ďalej").click();
            }
            pridaju = Prvok<QLabel>(okno, "Pridaju").text();
            Tlacidlo(okno, "Zrušiť").click();
        });
        program->Akcia("Importovatkontakty1").trigger();
        QVERIFY(odpoved.Otvorene());
        const QString nadpis = QStringLiteral("Súbor „%1“ má stĺpce, ktoré Tobrel nepozná. "
                                              "Skontrolujte, kam sa prenesie každý z nich, a "
                                              "zmeňte, čo nesedí. (Súbor %2 z 2.)");
        QCOMPARE(nadpisy, (QStringList{nadpis.arg("outlook_de.csv").arg(1),
                                       nadpis.arg("nezname.csv").arg(2)}));
        // Three of the first file and one of the second; the copy repeats the first.
        QCOMPARE(pridaju, QStringLiteral("Pridá sa kontaktov: 4"));
        QVERIFY(!fs::exists(koren_ / "Nastavenia" / "06.cfg"));
        QCOMPARE(program->sklad.PocetKontaktov(), 0);
        QVERIFY(program->hostitel.necakane.isEmpty());
    }

    // A damaged file of remembered choices is told and set aside; the import goes on and
    // asks for the columns.
    void poskodenePriradenia() {
        const auto program = Spusti(0);
        const fs::path cesta = koren_ / "Nastavenia" / "06.cfg";
        Zapis(cesta, "priradenia\r\n");
        program->hostitel.odpovedeOtvoritSubory.enqueue({Fixture("outlook_de.csv")});
        QString krok;
        Odpoved odpoved([&](QDialog& okno) {
            krok = Prvok<QStackedWidget>(okno, "Kroky").currentWidget()->objectName();
            Tlacidlo(okno, "Zrušiť").click();
        });
        program->Akcia("Importovatkontakty1").trigger();
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(krok, QStringLiteral("StranaPriradenia"));
        QCOMPARE(program->hostitel.Texty(Druh::Chyba),
                 QStringList{QStringLiteral("Súbor neobsahuje platné číslo. Použije sa predvolená "
                                            "hodnota. Poškodený súbor je odložený ako "
                                            "„06.cfg.poskodeny“. (%1)")
                                 .arg(QString::fromStdString(cesta.string()))});
        QCOMPARE(Citaj(cesta.string() + ".poskodeny"), std::string("priradenia\r\n"));
        QCOMPARE(program->sklad.PocetKontaktov(), 0);
    }

    // What the reader had to guess is listed for the person to check: here one value in
    // another character set than the rest of its file.
    void upozorneniaVSuhrne() {
        const auto program = Spusti(0);
        const fs::path cesta = koren_.parent_path() / (koren_.filename().string() + "-zmes.csv");
        Zapis(cesta, "First Name,Last Name\r\nJán,Kováč\r\nÚna,Šťastná\r\nEva,Ďurčová\r\n"
                     "M\xE1ria,Hor\xE1kov\xE1\r\n");
        const std::optional<QString> suhrn =
            PodrobnostiSuhrnu(*program, {QString::fromStdString(cesta.string())});
        QVERIFY(suhrn);
        const QString& podrobnosti = *suhrn;
        const QStringList riadky = podrobnosti.split('\n');
        const qsizetype nadpis =
            riadky.indexOf(QStringLiteral("Skontrolujte, či sa prečítali správne (2):"));
        QVERIFY2(nadpis >= 0, qPrintable(podrobnosti));
        QVERIFY2(riadky.value(nadpis + 1).contains(QStringLiteral("riadok 5")),
                 qPrintable(podrobnosti));
        QVERIFY2(podrobnosti.contains(QStringLiteral("Hor\u00e1kov\u00e1")),
                 qPrintable(podrobnosti));
    }

    // A record that no longer reads does not stop the import: the other contacts of the
    // store are still found as duplicates, and the summary tells what was not compared.
    void necitatelnyZaznamVAdresari() {
        const auto program = Spusti(3);
        fs::remove(koren_ / "Kontakty" / "kon2.jdb");
        fs::create_directory(koren_ / "Kontakty" / "kon2.jdb");
        const fs::path cesta = koren_.parent_path() / (koren_.filename().string() + "-dup.vcf");
        Zapis(cesta, KartaVcard(Vzor(3), 1, VerziaVcard::V30) +
                         KartaVcard(Vzor(1001), 2, VerziaVcard::V30));
        program->hostitel.odpovedeOtvoritSubory.enqueue({QString::fromStdString(cesta.string())});
        QString pridaju;
        QString podrobnosti;
        Odpoved odpoved([&](QDialog& okno) {
            pridaju = Prvok<QLabel>(okno, "Pridaju").text();
            podrobnosti = Prvok<QPlainTextEdit>(okno, "Podrobnosti").toPlainText();
            Tlacidlo(okno, "Zrušiť").click();
        });
        program->Akcia("Importovatkontakty1").trigger();
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(pridaju, QStringLiteral("Pridá sa kontaktov: 1"));
        QVERIFY2(podrobnosti.contains(QStringLiteral(
                     "Kontakty adresára, ktoré sa nedajú prečítať, a preto sa s nimi karty "
                     "neporovnali: 1.")),
                 qPrintable(podrobnosti));
        fs::remove(koren_ / "Kontakty" / "kon2.jdb");
    }

    // A file whose plan could take more than half the machine's memory is refused by its
    // size, before it is read.
    void suborVacsiAkoPamat() {
        const auto program = Spusti(0);
        program->hostitel.pamat = quint64{128} << 20;
        const fs::path cesta = koren_.parent_path() / (koren_.filename().string() + "-velky.vcf");
        Zapis(cesta, "BEGIN:VCARD\r\n");
        fs::resize_file(cesta, std::uintmax_t{3} << 20);
        const std::optional<QString> suhrn =
            PodrobnostiSuhrnu(*program, {QString::fromStdString(cesta.string())});
        QVERIFY(suhrn);
        const QString& podrobnosti = *suhrn;
        QVERIFY2(podrobnosti.split('\n').contains(
                     QString::fromStdString("  " + cesta.filename().string() +
                                            ": Súbor je väčší ako 2 MB, preto sa nenačítal.")),
                 qPrintable(podrobnosti));
    }

    // A failure that is no file error reaches the person in Slovak, never as a library's
    // own text; the program's own messages stay as they are.
    void textChyby_data() {
        QTest::addColumn<std::function<void()>>("chyba");
        QTest::addColumn<QString>("sprava");
        QTest::newRow("memory") << std::function<void()>([] { throw std::bad_alloc(); })
                                << "Na dokončenie príkazu nie je dosť pamäte.";
        QTest::newRow("library") << std::function<void()>([] {
            throw std::length_error("basic_string::_M_create");
        }) << "Príkaz sa nedokončil pre neočakávanú chybu programu.";
        QTest::newRow("file") << std::function<void()>([] {
            throw ChybaSuboru("Chyba pri čítaní z disku.", "/a/b.jdb");
        }) << "Chyba pri čítaní z disku. (/a/b.jdb)";
        QTest::newRow("own") << std::function<void()>([] {
            throw ChybaPrikazu("Na tlačiarni „X“ sa nedá tlačiť.");
        }) << "Na tlačiarni „X“ sa nedá tlačiť.";
    }
    void textChyby() {
        QFETCH(std::function<void()>, chyba);
        QFETCH(QString, sprava);
        TestovaciHostitel hostitel;
        VykonajBezpecne(hostitel, nullptr, chyba);
        QCOMPARE(hostitel.Texty(Druh::Chyba), QStringList{sprava});
    }

    // The same person twice in one file is one contact, the repeat told, and what did not
    // fit is listed: the summary does not say that nothing is lost.
    void opakovanieVSuhrne() {
        const auto program = Spusti(0);
        program->hostitel.odpovedeOtvoritSubory.enqueue({Fixture("opakovanie.vcf")});
        QString pridaju, duplicitne, podrobnosti;
        Odpoved odpoved([&](QDialog& okno) {
            pridaju = Prvok<QLabel>(okno, "Pridaju").text();
            duplicitne = Prvok<QLabel>(okno, "Duplicitne").text();
            podrobnosti = Prvok<QPlainTextEdit>(okno, "Podrobnosti").toPlainText();
            Tlacidlo(okno, "Importovať").click();
        });
        program->Akcia("Importovatkontakty1").trigger();
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(pridaju, QStringLiteral("Pridá sa kontaktov: 1"));
        QCOMPARE(duplicitne, QStringLiteral("Už sú v adresári a preskočia sa: 0"));
        QCOMPARE(podrobnosti.split('\n'),
                 (QStringList{"Karty, ktoré sa opakujú a spoja sa s prvou (1):",
                              "  Ivan Vary – opakuje sa v súbore (opakovanie.vcf, riadok 9; "
                              "prvýkrát opakovanie.vcf, riadok 1)"}));
        QCOMPARE(program->sklad.PocetKontaktov(), 1);
        const Kontakt ivan = program->sklad.OtvorKontakt(1);
        QCOMPARE(ivan.telefon, std::string("02 4444 1111"));
        QCOMPARE(ivan.mobil, std::string("0908 555 666"));
        QCOMPARE(ivan.ulica, std::string("Horná 1"));
        QCOMPARE(program->hostitel.Texty(Druh::Informacia), QStringList{"Pridané kontakty: 1."});
    }

    // A contact already there with data the store lacks is listed while it is to be
    // skipped, and no longer once it is to be added.
    void duplicitneSInymiUdajmi() {
        const auto program = Spusti(3);
        program->hostitel.odpovedeOtvoritSubory.enqueue({Fixture("novak.vcf")});
        QString pred, po;
        Odpoved odpoved([&](QDialog& okno) {
            pred = Prvok<QPlainTextEdit>(okno, "Podrobnosti").toPlainText();
            Prvok<QCheckBox>(okno, "AjDuplicitne").click();
            po = Prvok<QPlainTextEdit>(okno, "Podrobnosti").toPlainText();
            Tlacidlo(okno, "Zrušiť").click();
        });
        program->Akcia("Importovatkontakty1").trigger();
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(pred.split('\n'),
                 (QStringList{"Už sú v adresári, ale s údajmi, ktoré v ňom nie sú (1):",
                              "  Ján2 Novák (novak.vcf, riadok 1)"}));
        QCOMPARE(po, QStringLiteral("Nič – všetky kontakty sa prenesú celé."));
        QCOMPARE(program->sklad.PocetKontaktov(), 3);
    }

    // Neither a character that draws nothing nor the bytes of a file that holds no
    // contacts reach the summary as they are; a name the record can hold only in part is
    // listed in both forms.
    void nezobrazitelneVSuhrne() {
        const auto program = Spusti(0);
        const fs::path obrazok = koren_ / "obrazok.jpg";
        Zapis(obrazok, std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00"
                                   "\x01\x00\x00\xFF\xDB\x00\x43\x00\x08\x06\x06\x07\x06\x05",
                                   32));
        const fs::path srdce = koren_ / "srdce.vcf";
        Zapis(srdce, "BEGIN:VCARD\r\nVERSION:3.0\r\nN:;❤️;;;\r\nEND:VCARD\r\n");
        const std::optional<QString> suhrn = PodrobnostiSuhrnu(
            *program, {Fixture("mamka.vcf"), QString::fromStdString(srdce.string()),
                       QString::fromStdString(obrazok.string())});
        QVERIFY(suhrn);
        const QString& podrobnosti = *suhrn;
        QCOMPARE(podrobnosti.split('\n'),
                 (QStringList{
                     "Nedajú sa uložiť (1):",
                     "  ❤️ – znaky, ktoré súbor kontaktu nemôže obsahovať: ❤, U+FE0F "
                     "(srdce.vcf, riadok 1)",
                     "", "Súbory, z ktorých sa nič neprenesie (1):",
                     "  obrazok.jpg: Súbor nie je vCard ani CSV s kontaktmi.", "",
                     "Uložia sa v tvare, aký záznam kontaktu dokáže obsahovať; presný "
                     "text zostane s kartou kontaktu (1):",
                     "  Mamka ❤️ → Mamka (mamka.vcf, riadok 1)"}));
    }

    // Files dropped on the list go through the same summary.
    void pretiahnutie() {
        const auto program = Spusti(1);
        QWidget* plocha = Prvok<QTableView>(program->okno, "Zoznam").viewport();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(Fixture("v40.vcf"))});
        QDragEnterEvent vstup(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(plocha, &vstup);
        QVERIFY(vstup.isAccepted());
        QDropEvent pustenie(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        Odpoved odpoved([&](QDialog& okno) { Tlacidlo(okno, "Importovať").click(); });
        QApplication::sendEvent(plocha, &pustenie);
        QTRY_VERIFY(odpoved.Otvorene());
        QTRY_COMPARE(program->sklad.PocetKontaktov(), 2);
        QCOMPARE(program->sklad.OtvorKontakt(2).meno, std::string("Eva"));
        QCOMPARE(program->hostitel.Texty(Druh::Informacia), QStringList{"Pridané kontakty: 1."});
    }

    // The chosen version, ".vcf" added, the question before a file is replaced.
    void vyvoz_data() {
        QTest::addColumn<QString>("akcia");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("nazov");
        QTest::addColumn<bool>("existuje");
        QTest::addColumn<bool>("nahradit");
        QTest::addColumn<int>("verzia");
        QTest::newRow("selected, 3.0") << "Exportvybrany1"
                                       << "vCard 3.0 (*.vcf)"
                                       << "jan" << false << false << 30;
        QTest::newRow("all, 4.0") << "Exportvsetky1"
                                  << "vCard 4.0 (*.vcf)"
                                  << "vsetci.vcf" << false << false << 40;
        QTest::newRow("all, 2.1, replaced") << "Exportvsetky1"
                                            << "vCard 2.1 (*.vcf)"
                                            << "stary.VCF" << true << true << 21;
        QTest::newRow("all, kept") << "Exportvsetky1"
                                   << "vCard 3.0 (*.vcf)"
                                   << "stary.vcf" << true << false << 0;
    }
    void vyvoz() {
        QFETCH(QString, akcia);
        QFETCH(QString, filter);
        QFETCH(QString, nazov);
        QFETCH(bool, existuje);
        QFETCH(bool, nahradit);
        QFETCH(int, verzia);
        const auto program = Spusti(3);
        program->Vyber(2);
        const QString cesta = QString::fromStdString((koren_ / "..").string()) + "/" +
                              QString::number(QDateTime::currentMSecsSinceEpoch()) + nazov;
        const QString ciel = cesta.endsWith(".vcf", Qt::CaseInsensitive) ? cesta : cesta + ".vcf";
        if (existuje)
            Zapis(ciel.toStdString(), "povodny");
        program->hostitel.odpovedeUlozitAkoTyp.enqueue({cesta, filter});
        if (existuje)
            program->hostitel.odpovedeOtazka.enqueue(nahradit);
        program->Akcia(akcia.toLatin1().constData()).trigger();
        QCOMPARE(program->hostitel.Texty(Druh::UlozitAkoTyp),
                 QStringList{"Exportovať do vCard | vCard 3.0 (*.vcf);;vCard 4.0 (*.vcf);;vCard "
                             "2.1 (*.vcf)"});
        QVERIFY(program->hostitel.necakane.isEmpty());
        if (verzia == 0) {
            QCOMPARE(Citaj(ciel.toStdString()), std::string("povodny"));
            return;
        }
        const VerziaVcard v = verzia == 21   ? VerziaVcard::V21
                              : verzia == 30 ? VerziaVcard::V30
                                             : VerziaVcard::V40;
        std::string ocakavane;
        std::vector<int> cisla;
        for (int n = akcia == "Exportvybrany1" ? 2 : 1; n <= (akcia == "Exportvybrany1" ? 2 : 3);
             ++n) {
            ocakavane += KartaVzoru(n, v);
            cisla.push_back(n);
        }
        QCOMPARE(BezUid(Citaj(ciel.toStdString()), program->sklad, cisla), ocakavane);
    }

    // The file dialogs start in the home folder, in the documents folder once there is one,
    // and then in the folder used last while it is there; a folder that the settings file
    // cannot hold is used but not kept. After an export a message names the file.
    void priecinokDialogov() {
        const auto program = Spusti(3);
        TestovaciHostitel& hostitel = program->hostitel;
        const auto importuj = [&] {
            hostitel.odpovedeOtvoritSubory.enqueue({});
            program->Akcia("Importovatkontakty1").trigger();
            return hostitel.zaciatkyDialogov.constLast();
        };
        QCOMPARE(importuj(), domov_);

        const QString dokumenty = domov_ + "/Documents";
        QVERIFY(QDir().mkpath(dokumenty));
        const QString ciel =
            dir_.filePath(QStringLiteral("Vývoz č. %1").arg(koren_.filename().c_str()));
        QVERIFY(QDir().mkpath(ciel));
        hostitel.odpovedeUlozitAkoTyp.enqueue({ciel + "/vsetci", "vCard 3.0 (*.vcf)"});
        program->Akcia("Exportvsetky1").trigger();
        QCOMPARE(hostitel.zaciatkyDialogov.constLast(), dokumenty + "/Kontakty.vcf");
        QCOMPARE(hostitel.Texty(Druh::Informacia),
                 QStringList{"Exportované kontakty: 3 (súbor " + ciel + "/vsetci.vcf)"});
        const fs::path nastavenie = koren_ / "Nastavenia" / "04.cfg";
        QCOMPARE(Citaj(nastavenie), dir_.path().toStdString() + "/V\xFDvoz \xE8. " +
                                        koren_.filename().string() + "\r\n");
        QCOMPARE(importuj(), ciel);

        program->Vyber(2);
        const QString cudzi =
            dir_.filePath(QStringLiteral("日本%1").arg(koren_.filename().c_str()));
        QVERIFY(QDir().mkpath(cudzi));
        hostitel.odpovedeUlozitAkoTyp.enqueue({cudzi + "/jan.vcf", "vCard 3.0 (*.vcf)"});
        program->Akcia("Exportvybrany1").trigger();
        QCOMPARE(hostitel.zaciatkyDialogov.constLast(), ciel + "/Ján2 Novák.vcf");
        QCOMPARE(hostitel.Texty(Druh::Informacia).constLast(),
                 "Exportované kontakty: 1 (súbor " + cudzi + "/jan.vcf)");
        QVERIFY(fs::exists(fs::path(cudzi.toStdString()) / "jan.vcf"));
        QCOMPARE(importuj(), ciel);

        QVERIFY(QDir(ciel).removeRecursively());
        QCOMPARE(importuj(), dokumenty);
    }

    // "Celý adresár" leaves out the records that cannot be read (a folder in a record's
    // place reads as no file can) and names them in its message; with none readable it
    // writes nothing, and a file it was to replace stays.
    void vyvozBezNecitatelnych_data() {
        QTest::addColumn<int>("kontaktov");
        QTest::addColumn<QList<int>>("necitatelne");
        QTest::addColumn<QStringList>("mena"); // the names of the cards written
        QTest::addColumn<QString>("sprava");   // %1 the file
        QTest::newRow("one") << 3 << QList<int>{2} << QStringList{"Ján1 Novák", "Ján3 Novák"}
                             << "Exportované kontakty: 2 (súbor %1). Nečitateľný kontakt sa "
                                "vynechal: 2.";
        QTest::newRow("more than are listed")
            << 13 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13} << QStringList{"Ján12 Novák"}
            << "Exportované kontakty: 1 (súbor %1). Nečitateľné kontakty sa vynechali: 1, 2, 3, "
               "4, 5, 6, 7, 8, 9, 10 a ďalšie (2).";
        QTest::newRow("none readable")
            << 2 << QList<int>{1, 2} << QStringList{}
            << "Žiadny kontakt sa nedal prečítať, preto sa súbor %1 nezapísal. Nečitateľné "
               "kontakty sa vynechali: 1, 2.";
    }
    void vyvozBezNecitatelnych() {
        QFETCH(int, kontaktov);
        QFETCH(QList<int>, necitatelne);
        QFETCH(QStringList, mena);
        QFETCH(QString, sprava);
        const auto program = Spusti(kontaktov);
        for (const int n : necitatelne) {
            const fs::path zaznam = koren_ / "Kontakty" / ("kon" + std::to_string(n) + ".jdb");
            fs::remove(zaznam);
            fs::create_directory(zaznam);
        }
        const QString ciel =
            dir_.filePath(QStringLiteral("vsetci%1.vcf").arg(koren_.filename().c_str()));
        Zapis(ciel.toStdString(), "povodny");
        program->hostitel.odpovedeUlozitAkoTyp.enqueue({ciel, "vCard 3.0 (*.vcf)"});
        program->hostitel.odpovedeOtazka.enqueue(true);
        program->Akcia("Exportvsetky1").trigger();

        const bool zapisane = !mena.isEmpty();
        QCOMPARE(program->hostitel.Texty(zapisane ? Druh::Informacia : Druh::Chyba),
                 QStringList{sprava.arg(ciel)});
        QVERIFY(program->hostitel.Texty(zapisane ? Druh::Chyba : Druh::Informacia).isEmpty());
        const QString obsah = QString::fromStdString(Citaj(ciel.toStdString()));
        if (!zapisane) {
            QCOMPARE(obsah, QStringLiteral("povodny"));
            return;
        }
        QStringList zapisaneMena;
        for (const QString& riadok : obsah.split(QStringLiteral("\r\n")))
            if (riadok.startsWith(QStringLiteral("FN:")))
                zapisaneMena << riadok.mid(3);
        QCOMPARE(zapisaneMena, mena);
        QCOMPARE(obsah.count(QStringLiteral("BEGIN:VCARD\r\n")), mena.size());
    }

    // The name the export suggests for one contact, made safe for a file name.
    void navrhNazvu_data() {
        QTest::addColumn<QStringList>("polia"); // first name, surname, nickname
        QTest::addColumn<QString>("navrh");
        QTest::newRow("name") << QStringList{"Ján", "Novák", "Jano"} << "Ján Novák.vcf";
        QTest::newRow("surname only") << QStringList{"", "Nováková", ""} << "Nováková.vcf";
        QTest::newRow("nickname without a name") << QStringList{" ", "", "Jano"} << "Jano.vcf";
        QTest::newRow("no name") << QStringList{"", "", ""} << "Kontakty.vcf";
        QTest::newRow("only dots") << QStringList{"..", ".", ""} << "Kontakty.vcf";
        QTest::newRow("separators and reserved characters")
            << QStringList{"A/B:C", "*x?\"<y>|\\", ""} << "A_B_C _x___y___.vcf";
        QTest::newRow("control characters")
            << QStringList{"Ján\t\x1b[31m", "Novák", ""} << "Ján__[31m Novák.vcf";
        QTest::newRow("hidden, trailing dots and spaces")
            << QStringList{" .skrytý", "Novák. ", ""} << "skrytý Novák.vcf";
        QTest::newRow("longer than a file name may be")
            << QStringList{QString(300, u'ž'), "", ""} << QString(125, u'ž') + ".vcf";
    }
    void navrhNazvu() {
        QFETCH(QStringList, polia);
        QFETCH(QString, navrh);
        {
            Sklad sklad(koren_);
            Kontakt k;
            k.meno = polia[0].toStdString();
            k.priezvisko = polia[1].toStdString();
            k.prezyvka = polia[2].toStdString();
            sklad.PridajKontakt(k);
        }
        const auto program = Spusti(0);
        program->Vyber(1);
        program->hostitel.odpovedeUlozitAkoTyp.enqueue({});
        program->Akcia("Exportvybrany1").trigger();
        QCOMPARE(program->hostitel.zaciatkyDialogov, QStringList{domov_ + "/" + navrh});
    }

    // A control character the record holds cannot go into a vCard: the export leaves it out
    // and says once how many contacts had one; the record keeps it.
    void vyvozRiadiacichZnakov() {
        {
            Sklad sklad(koren_);
            Kontakt k = Vzor(1);
            k.prezyvka = "Pre\x01z";
            sklad.PridajKontakt(k);
            sklad.PridajKontakt(Vzor(2));
        }
        auto program = std::make_unique<Program>(koren_);
        program->okno.show();
        const std::string ciel = (koren_ / ".." / "riadiace.vcf").string();
        program->hostitel.odpovedeUlozitAkoTyp.enqueue(
            {QString::fromStdString(ciel), QStringLiteral("vCard 3.0 (*.vcf)")});
        program->Akcia("Exportvsetky1").trigger();
        QCOMPARE(program->hostitel.Texty(Druh::Informacia),
                 QStringList{QStringLiteral("Exportované kontakty: 2 (súbor %1). Kontakty s "
                                            "riadiacimi znakmi, ktoré vCard nemôže obsahovať: 1; "
                                            "znaky sa vynechali.")
                                 .arg(QString::fromStdString(ciel))});
        QVERIFY(Citaj(ciel).find("\r\nNICKNAME:Prez\r\n") != std::string::npos);
        QCOMPARE(program->sklad.OtvorKontakt(1).prezyvka, std::string("Pre\x01z"));
    }

    // What a card brings beyond the eleven fields stays with its contact through the main
    // window's import, is searched, and goes out again with the contact's own UID, its exact
    // name and nothing of the program's own bookkeeping.
    void celaKarta() {
        const auto program = Spusti(3);
        program->hostitel.odpovedeOtvoritSubory.enqueue({Fixture("zachovane.vcf")});
        Odpoved odpoved([&](QDialog& okno) { Tlacidlo(okno, "Importovať").click(); });
        program->Akcia("Importovatkontakty1").trigger();
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(program->sklad.PocetKontaktov(), 4);
        QCOMPARE(program->sklad.OtvorKontakt(4).meno, std::string("Helene"));
        const std::string karta = program->sklad.CitajKartu(4).value_or("");
        for (const char* vlastnost : {"BDAY:19800312", "X-SKYPE:helene.dupre", "IMPP"})
            QVERIFY2(karta.find(vlastnost) != std::string::npos, vlastnost);
        QVERIFY(!program->sklad.CitajKartu(3));

        HladanieKontaktov hladanie;
        QCOMPARE(hladanie.Hladaj(program->sklad.Zoznam(), "stavby"), std::vector<int>{4});

        program->Vyber(4);
        const std::string ciel = (koren_ / ".." / "helene.vcf").string();
        program->hostitel.odpovedeUlozitAkoTyp.enqueue(
            {QString::fromStdString(ciel), QStringLiteral("vCard 4.0 (*.vcf)")});
        program->Akcia("Exportvybrany1").trigger();
        const std::string vyvoz = Citaj(ciel);
        for (const char* riadok : {"\r\nUID:urn:uuid:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1\r\n",
                                   "\r\nN:Dupré;Hélène;Marie;Dr.;\r\n", "\r\nBDAY:19800312\r\n",
                                   "\r\nANNIVERSARY:20050618\r\n", "\r\nitem1.TEL:035 777 888\r\n"})
            QVERIFY2(vyvoz.find(riadok) != std::string::npos, riadok);
        QVERIFY2(vyvoz.find("X-TOBREL") == std::string::npos, vyvoz.c_str());
        QCOMPARE(program->sklad.CitajKartu(4).value_or(""), karta);
    }

    // Copy puts the card on the clipboard as a vCard too, from the list and from the
    // properties window.
    void schranka() {
        const auto program = Spusti(2);
        program->Vyber(2);
        program->Akcia("Koprovakontakt1").trigger();
        const std::string vcard = KartaVzoru(2, VerziaVcard::V30);
        const auto naSchranke = [&] {
            return BezUid(
                QGuiApplication::clipboard()->mimeData()->data("text/vcard").toStdString(),
                program->sklad, {2});
        };
        QCOMPARE(naSchranke(), vcard);
        const std::optional<std::string> karta = program->sklad.CitajKartu(2);
        QVERIFY(QGuiApplication::clipboard()->text().contains("Ján2"));

        QGuiApplication::clipboard()->clear();
        TVlastnosti vlastnosti(program->hostitel);
        Odpoved odpoved([&](QDialog& okno) {
            Prvok<QPushButton>(okno, "Button2").click();
            okno.accept();
        });
        vlastnosti.Spusti(program->sklad, 2);
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(naSchranke(), vcard);
        // The UID made by the first copy is the one every later copy carries.
        QCOMPARE(program->sklad.CitajKartu(2), karta);
    }
};

QTEST_MAIN(TestImport)
#include "tst_importk.moc"
