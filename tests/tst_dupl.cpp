// The window "Duplicitné kontakty" through the main window: groups merged with the values
// chosen in it and the numbers of the rest following the deletes, pairs marked as different
// people remembered across a restart, a damaged file of such pairs told and kept, a merge
// failing part way (faults from zlyhania.cpp), and contacts changed by another copy of the
// program after the window read them.
#include "aplikacia.h"
#include "kos.h"
#include "nastavenia.h"
#include "odolnost/porucha.h"
#include "odpoved_dialogu.h"
#include "sklad.h"
#include "subory.h"
#include "telo.h"
#include "testovaci_hostitel.h"
#include "zachovana_karta.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>

namespace fs = std::filesystem;
using namespace std::string_literals;

Q_DECLARE_METATYPE(std::vector<Kontakt>)

namespace {

using Druh = TestovaciHostitel::Druh;

template <class T> T& Prvok(const QObject& okno, const char* meno) {
    T* prvok = okno.findChild<T*>(QString::fromLatin1(meno));
    if (!prvok)
        qFatal("no %s", meno);
    return *prvok;
}

struct Program {
    explicit Program(const fs::path& koren) : sklad(koren), okno(sklad, hostitel) {
        hostitel.Vycisti();
        okno.show();
    }
    // Opens the window and runs `krok` in it; false when it did not open.
    bool Duplicity(const std::function<void(QDialog&)>& krok) {
        Odpoved odpoved(krok);
        Prvok<QAction>(okno, "Najstduplicitne1").trigger();
        return odpoved.Otvorene();
    }

    Sklad sklad;
    TestovaciHostitel hostitel;
    THlavneOkno okno;
};

Kontakt Osoba(std::string meno, std::string priezvisko, std::string telefon,
              std::string mesto = {}) {
    Kontakt k;
    k.meno = std::move(meno);
    k.priezvisko = std::move(priezvisko);
    k.telefon = std::move(telefon);
    k.mesto = std::move(mesto);
    return k;
}

QStringList Skupiny(QDialog& okno) {
    QStringList texty;
    const QListWidget& skupiny = Prvok<QListWidget>(okno, "Skupiny");
    for (int i = 0; i < skupiny.count(); ++i)
        texty << skupiny.item(i)->text();
    return texty;
}

} // namespace

class TestDuplicitneKontakty : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    fs::path koren_;

    void Napln(const std::vector<Kontakt>& kontakty) {
        Sklad sklad(koren_);
        for (const Kontakt& k : kontakty)
            sklad.PridajKontakt(k);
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
    }

    // Two groups, the stronger first; the first merged with a telephone of each and the
    // fuller name; the second, whose numbers moved down meanwhile, merged as offered.
    void zlucenie() {
        Kontakt jan1 = Osoba("Jan", "Novák", "0905 123 456", "Nitra");
        jan1.email = "jan@novak.sk";
        Kontakt jan2 = Osoba("Novak", "Ján", "+421905123456");
        jan2.ulica = "Dlhá 5";
        jan2.email = "Jan@Novak.sk";
        const Kontakt eva1 = Osoba("Eva", "Malá", "02 1111 2222");
        const Kontakt eva2 = Osoba("eva", "mala", "", "Trnava");
        const Kontakt peter = Osoba("Peter", "Horváth", "0911 000 000");
        Napln({eva1, jan1, peter, jan2, eva2});
        Program program(koren_);

        QStringList poZluceni;
        QVERIFY(program.Duplicity([&](QDialog& okno) {
            QCOMPARE(okno.windowTitle(), QStringLiteral("Duplicitné kontakty"));
            // Enter in the list is no "Zlúčiť".
            QTest::keyClick(&Prvok<QListWidget>(okno, "Skupiny"), Qt::Key_Return);
            QVERIFY(okno.isVisible());
            QCOMPARE(program.sklad.PocetKontaktov(), 5);
            QCOMPARE(Skupiny(okno),
                     (QStringList{"2: Jan Novák, 4: Novak Ján – rovnaké meno, telefón a e-mail",
                                  "1: Eva Malá, 5: eva mala – rovnaké meno"}));
            QVERIFY(Prvok<QLabel>(okno, "Upozornenie").text().contains("kontakt 4 odstráni"));
            // Meno, priezvisko, ulica, mesto, telefón and e-mail differ; the rest is alike.
            QCOMPARE(Prvok<QComboBox>(okno, "Vyber0").currentText(), QStringLiteral("Jan"));
            QCOMPARE(Prvok<QComboBox>(okno, "Vyber1").currentText(), QStringLiteral("Novák"));
            auto& telefon = Prvok<QComboBox>(okno, "Vyber7");
            QCOMPARE(telefon.currentText(), QStringLiteral("+421905123456"));
            telefon.setCurrentIndex(telefon.count() - 1);
            Prvok<QComboBox>(okno, "Vyber8").setCurrentText(QStringLiteral("Jan@Novak.sk"));
            QVERIFY(!okno.findChild<QComboBox*>(QStringLiteral("Vyber4")));
            QCOMPARE(Prvok<QTableWidget>(okno, "Porovnanie").item(4, 2)->text(),
                     QStringLiteral("Dlhá 5"));
            QCOMPARE(Prvok<QLabel>(okno, "Nevybrane").text(),
                     QStringLiteral("Tieto hodnoty zostanú v ďalších údajoch zlúčeného kontaktu: "
                                    "Meno „Novak“, Priezvisko „Ján“, E-mail „jan@novak.sk“."));
            Prvok<QPushButton>(okno, "Zlucit").click();
            poZluceni = Skupiny(okno);
            Prvok<QPushButton>(okno, "Zlucit").click();
            QVERIFY(!Prvok<QPushButton>(okno, "Zlucit").isEnabled());
            Prvok<QPushButton>(okno, "Zavriet").click();
        }));
        QCOMPARE(poZluceni, QStringList{"1: Eva Malá, 4: eva mala – rovnaké meno"});

        Kontakt jan = Osoba("Jan", "Novák", "0905 123 456, +421905123456", "Nitra");
        jan.ulica = "Dlhá 5";
        jan.email = "Jan@Novak.sk";
        Kontakt eva = eva1;
        eva.mesto = "Trnava";
        const std::vector<Kontakt> ocakavane{eva, jan, peter};
        QCOMPARE(program.sklad.PocetKontaktov(), 3);
        QCOMPARE(Citaj(program.sklad.CestaPoctu()), "3\r\n"s);
        Sklad znova(koren_);
        znova.NacitajPocetKontaktov();
        znova.NacitajZoznam();
        for (int n = 1; n <= 3; ++n)
            QVERIFY2(znova.OtvorKontakt(n) == ocakavane[static_cast<std::size_t>(n - 1)],
                     std::to_string(n).c_str());
        QVERIFY(!fs::exists(znova.CestaKontaktu(4)));
        // The list shows the merged contact in its row.
        const auto riadok = ZoznamKontaktov::TextyKontaktu(jan);
        for (int stlpec = 1; stlpec < ZoznamKontaktov::PocetStlpcov; ++stlpec)
            QCOMPARE(program.sklad.Zoznam().Text(2, stlpec),
                     riadok[static_cast<std::size_t>(stlpec - 1)]);
        QVERIFY(program.hostitel.vyzvy.isEmpty());
    }

    // A merge loses nothing of the cards kept beside the records: the kept contact's card
    // takes what the other's card holds, and the values the fields do not keep.
    void zlucenieKariet() {
        Napln({Osoba("Ján", "Novák", "0905 123 456"), Osoba("Jan", "Novak", "0905123456")});
        {
            Sklad sklad(koren_);
            sklad.NacitajPocetKontaktov();
            sklad.NacitajZoznam();
            sklad.UlozKartu(1, "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:1\r\n"
                               "BDAY:19800312\r\nEND:VCARD\r\n");
            sklad.UlozKartu(2, "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:2\r\n"
                               "ORG:Stavby\\, a.s.\r\nBDAY:19800312\r\nEND:VCARD\r\n");
        }
        Program program(koren_);
        QVERIFY(program.Duplicity([&](QDialog& okno) {
            Prvok<QPushButton>(okno, "Zlucit").click();
            Prvok<QPushButton>(okno, "Zavriet").click();
        }));
        QCOMPARE(program.sklad.PocetKontaktov(), 1);
        const ZachovanaKarta karta = CitajZachovanuKartu(program.sklad.CitajKartu(1).value_or(""));
        QCOMPARE(karta.uid, "urn:uuid:1"s);
        QStringList vlastnosti;
        for (const Vlastnost& v : karta.vlastnosti)
            vlastnosti << QString::fromStdString(v.nazov + ":" + v.Hodnota());
        QCOMPARE(vlastnosti, (QStringList{"BDAY:19800312", "ORG:Stavby, a.s.", "NOTE:Meno: Jan",
                                          "NOTE:Priezvisko: Novak", "TEL:0905123456"}));
        // The contact merged away goes to the trash with its whole card, never deleted, and
        // Späť brings both back as they were.
        QCOMPARE(Kos(program.sklad).Obsah().size(), 1u);
        QCOMPARE(CitajZachovanuKartu(Kos(program.sklad).Obsah().front().karta).uid, "urn:uuid:2"s);
        QAction& spat = Prvok<QAction>(program.okno, "Spat1");
        QCOMPARE(spat.text(), QStringLiteral("S&päť: zlúčenie kontaktov do Ján Novák"));
        spat.trigger();
        QCOMPARE(program.sklad.PocetKontaktov(), 2);
        QCOMPARE(program.sklad.OtvorKontakt(2).priezvisko, "Novak"s);
        QCOMPARE(CitajZachovanuKartu(program.sklad.CitajKartu(1).value_or("")).vlastnosti.size(),
                 1u);
        QCOMPARE(CitajZachovanuKartu(program.sklad.CitajKartu(2).value_or("")).uid, "urn:uuid:2"s);
        QVERIFY(Kos(program.sklad).Obsah().empty());
    }

    // "Nie je to duplicita" keeps the pair apart after a restart; "Preskočiť" only moves on.
    void nieDuplicita() {
        Napln({Osoba("Ján", "Novák", "0905 123 456"), Osoba("Jan", "Novak", "0905123456"),
               Osoba("Eva", "Malá", ""), Osoba("Eva", "Mala", "")});
        {
            Program program(koren_);
            QVERIFY(program.Duplicity([&](QDialog& okno) {
                auto& skupiny = Prvok<QListWidget>(okno, "Skupiny");
                Prvok<QPushButton>(okno, "Preskocit").click();
                QCOMPARE(skupiny.currentRow(), 1);
                Prvok<QPushButton>(okno, "Preskocit").click();
                QCOMPARE(skupiny.currentRow(), 0);
                Prvok<QPushButton>(okno, "NieDuplicita").click();
                QCOMPARE(Skupiny(okno), QStringList{"3: Eva Malá, 4: Eva Mala – rovnaké meno"});
                Prvok<QPushButton>(okno, "Zavriet").click();
            }));
            QCOMPARE(program.sklad.PocetKontaktov(), 4);
        }
        Program program(koren_);
        QVERIFY(program.Duplicity([&](QDialog& okno) {
            QCOMPARE(Skupiny(okno), QStringList{"3: Eva Malá, 4: Eva Mala – rovnaké meno"});
            Prvok<QPushButton>(okno, "NieDuplicita").click();
            QVERIFY(!Prvok<QPushButton>(okno, "NieDuplicita").isEnabled());
            Prvok<QPushButton>(okno, "Zavriet").click();
        }));
        QVERIFY(!program.Duplicity([](QDialog&) {}));
        QCOMPARE(program.hostitel.Texty(Druh::Informacia),
                 QStringList{"Duplicitné kontakty sa nenašli."});
    }

    // A damaged file of pairs is told, the window still works, and the file stays as it was.
    void poskodeneNieDuplicity() {
        Napln({Osoba("Ján", "Novák", ""), Osoba("Jan", "Novak", "")});
        const fs::path subor = Nastavenia(koren_).CestaNieDuplicit();
        Zapis(subor, "jan novak | |\r\n");
        Program program(koren_);
        QVERIFY(program.Duplicity([&](QDialog& okno) {
            Prvok<QPushButton>(okno, "NieDuplicita").click();
            QCOMPARE(Skupiny(okno).size(), 1);
            Prvok<QPushButton>(okno, "Zavriet").click();
        }));
        const QStringList chyby = program.hostitel.Texty(Druh::Chyba);
        QCOMPARE(chyby.size(), 2);
        QVERIFY2(chyby[0].contains(SpravaPoskodeneNieDuplicity), qPrintable(chyby[0]));
        QCOMPARE(chyby[1], QString::fromUtf8(SpravaPoskodeneNieDuplicity));
        QCOMPARE(Citaj(subor), "jan novak | |\r\n"s);
    }

    // A failure part way is told, and the window shows the store as the failure left it:
    // every contact's data still there, in the kept contact or in its own record.
    void zlyhanieZlucenia_data() {
        QTest::addColumn<QString>("porucha");
        QTest::addColumn<QString>("hodnota");
        QTest::addColumn<bool>("prepisany");
        QTest::newRow("the kept contact not rewritten, a full disk")
            << "TOBREL_WRITE_ENOSPC"
            << ".tobrel-kon1.jdb-" << false;
        // The contact merged away goes to the trash by a rename.
        QTest::newRow("the other contact not deleted") << "TOBREL_RENAME_EIO"
                                                       << "Kontakty/kon3.jdb" << true;
    }

    void zlyhanieZlucenia() {
        QFETCH(QString, porucha);
        QFETCH(QString, hodnota);
        QFETCH(bool, prepisany);
        const Kontakt a = Osoba("Ján", "Novák", "0905 123 456", "Nitra");
        const Kontakt peter = Osoba("Peter", "Horváth", "0911 000 000");
        const Kontakt b = Osoba("Jan", "Novak", "+421 905 123 456", "Levice");
        Napln({a, peter, b});
        Program program(koren_);
        QStringList poChybe;
        QString mestoPrveho;
        QVERIFY(program.Duplicity([&](QDialog& okno) {
            {
                const std::string cesta = porucha == "TOBREL_RENAME_EIO"
                                              ? (koren_ / hodnota.toStdString()).string()
                                              : hodnota.toStdString();
                Porucha zlyhanie(qPrintable(porucha), cesta);
                Prvok<QPushButton>(okno, "Zlucit").click();
            }
            poChybe = Skupiny(okno);
            mestoPrveho = Prvok<QTableWidget>(okno, "Porovnanie").item(5, 0)->text();
            Prvok<QPushButton>(okno, "Zavriet").click();
        }));
        QCOMPARE(program.hostitel.Texty(Druh::Chyba).size(), 1);
        Kontakt zluceny = a;
        zluceny.telefon = "+421 905 123 456";
        zluceny.mesto = "Levice";
        QCOMPARE(program.sklad.PocetKontaktov(), 3);
        QVERIFY(program.sklad.OtvorKontakt(1) == (prepisany ? zluceny : a));
        QVERIFY(program.sklad.OtvorKontakt(2) == peter);
        QVERIFY(program.sklad.OtvorKontakt(3) == b);
        QCOMPARE(poChybe, QStringList{"1: Ján Novák, 3: Jan Novak – rovnaké meno a telefón"});
        QCOMPARE(mestoPrveho, prepisany ? QStringLiteral("Levice") : QStringLiteral("Nitra"));
    }

    // A record another copy of the program changed after the window read it is not merged
    // over: the window tells, finds the groups again and merges only what it shows.
    void zmeneneMedzitym() {
        Napln({Osoba("Ján", "Novák", "0905 123 456"), Osoba("Jan", "Novak", "0905123456")});
        Program program(koren_);
        const Kontakt zmeneny = Osoba("Jan", "Novak", "0905123456", "Levice");
        QVERIFY(program.Duplicity([&](QDialog& okno) {
            Sklad(koren_).UlozKontakt(2, zmeneny);
            Prvok<QPushButton>(okno, "Zlucit").click();
            QCOMPARE(program.hostitel.Texty(Druh::Informacia).size(), 1);
            QCOMPARE(Prvok<QTableWidget>(okno, "Porovnanie").item(5, 1)->text(),
                     QStringLiteral("Levice"));
            Prvok<QPushButton>(okno, "Zlucit").click();
            Prvok<QPushButton>(okno, "Zavriet").click();
        }));
        QCOMPARE(program.sklad.PocetKontaktov(), 1);
        Kontakt ocakavany = Osoba("Ján", "Novák", "0905 123 456", "Levice");
        QVERIFY(program.sklad.OtvorKontakt(1) == ocakavany);
    }
};

QTEST_MAIN(TestDuplicitneKontakty)
#include "tst_dupl.moc"
