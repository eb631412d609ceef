// The list's order: Slovak collation by each column, "Meno" by surname, empty values last,
// the order searched again and its keys following the contacts through every change.
#include "model_zoznamu.h"
#include "sklad.h"
#include "subory.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

namespace fs = std::filesystem;

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

Kontakt Osoba(const char* meno, const char* priezvisko, const char* prezyvka, const char* mesto) {
    return {meno, priezvisko, prezyvka, "", "", mesto, "", "", "", "", ""};
}

const std::vector<Kontakt> Kontakty = {
    Osoba("Ivan", "Žiak", "", "Čierny Balog"),
    Osoba("Hana", "Chrenko", "Ch", "Cífer"),
    Osoba("Adam", "Hudec", "", "Zvolen"),
    Osoba("Eva", "Cibula", "", ""),
    Osoba("Peter", "Čierny", "", "Žilina"),
    Osoba("Ábel", "", "", "Humenné"),
    Osoba("", "", "x", ""),
    Osoba("Zora", "Zeman", "", "Ilava"),
    Osoba("Andrej", "Čierny", "", ""),
    Osoba("Ján", "Ivan", "", ""),
    Osoba("Adam", "", "", ""),
};

// The contact numbers the rows show, the empty last row left out.
std::vector<int> Poradie(const ModelZoznamu& model) {
    std::vector<int> cisla;
    for (int r = 0; r + 1 < model.rowCount(); ++r)
        cisla.push_back(model.CisloKontaktu(r));
    return cisla;
}

} // namespace

class TestTriedenie : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<Sklad> sklad_;

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        static int poradie = 0;
        const fs::path koren = fs::path(dir_.path().toStdString()) / std::to_string(++poradie);
        fs::create_directories(koren / "Kontakty");
        Zapis(koren / "config.cfg", "0\r\n");
        sklad_ = std::make_unique<Sklad>(koren);
        for (const Kontakt& k : Kontakty)
            sklad_->PridajKontakt(k);
    }

    void poradie_data() {
        QTest::addColumn<int>("stlpec");
        QTest::addColumn<bool>("zostupne");
        QTest::addColumn<std::vector<int>>("cisla");
        using V = std::vector<int>;
        // Surnames, then first names alone, then nothing; ch after h, č after c, ž after z.
        QTest::newRow("name") << 1 << false << V{4, 9, 5, 3, 2, 10, 8, 1, 6, 11, 7};
        QTest::newRow("name reversed") << 1 << true << V{1, 8, 10, 2, 3, 5, 9, 4, 11, 6, 7};
        QTest::newRow("nickname") << 2 << false << V{2, 7, 1, 3, 4, 5, 6, 8, 9, 10, 11};
        QTest::newRow("town") << 3 << false << V{2, 1, 6, 8, 3, 5, 4, 7, 9, 10, 11};
        QTest::newRow("town reversed") << 3 << true << V{5, 3, 8, 6, 1, 2, 4, 7, 9, 10, 11};
        QTest::newRow("store order") << 0 << true << V{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    }
    void poradie() {
        QFETCH(int, stlpec);
        QFETCH(bool, zostupne);
        QFETCH(std::vector<int>, cisla);
        ModelZoznamu model(sklad_->Zoznam(), sklad_->Index());
        model.NastavTriedenie(stlpec, zostupne);
        QCOMPARE(Poradie(model), cisla);
        QCOMPARE(model.rowCount(), 12);
        QCOMPARE(model.index(0, 0).data().toString(), QString::number(cisla.front()) + ".");
        QCOMPARE(model.index(11, 1).data().toString(), QString());
    }

    void hladanieAPoradie() {
        ModelZoznamu model(sklad_->Zoznam(), sklad_->Index());
        QAbstractItemModelTester kontrola(&model,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.NastavTriedenie(1, false);
        model.NastavDotaz(QStringLiteral("cierny"));
        QCOMPARE(Poradie(model), (std::vector<int>{9, 5, 1}));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("9."));
        QCOMPARE(model.RiadokKontaktu(5), 1);
        QCOMPARE(model.RiadokKontaktu(4), -1);

        // An edit moves the contact to its new place; its old key is not used.
        Kontakt k = Kontakty[8];
        k.priezvisko = "Čiernik";
        sklad_->PrepisKontakt(9, k);
        QCOMPARE(Poradie(model), (std::vector<int>{5, 1}));
        model.NastavDotaz(QStringLiteral("ciern"));
        QCOMPARE(Poradie(model), (std::vector<int>{9, 5, 1}));
        k.priezvisko = "Čiernyová";
        sklad_->PrepisKontakt(9, k);
        QCOMPARE(Poradie(model), (std::vector<int>{5, 9, 1}));

        // Deleting contact 2 renumbers those above it; the keys go with them.
        sklad_->OdstranKontakt(2);
        QCOMPARE(Poradie(model), (std::vector<int>{4, 8, 1}));
        model.NastavDotaz(QString());
        QCOMPARE(Poradie(model), (std::vector<int>{3, 4, 8, 2, 9, 7, 1, 5, 10, 6}));
        sklad_->PridajKontakt(Osoba("Ema", "Adamová", "", ""));
        QCOMPARE(Poradie(model).front(), 11);

        // A refresh reads the records anew.
        sklad_->Obnov();
        QCOMPARE(Poradie(model), (std::vector<int>{11, 3, 4, 8, 2, 9, 7, 1, 5, 10, 6}));
        model.NastavTriedenie(0, false);
        QCOMPARE(model.Vyber(), false);
        QCOMPARE(model.rowCount(), 12);
        QCOMPARE(model.CisloKontaktu(11), 0);
    }
};

QTEST_GUILESS_MAIN(TestTriedenie)
#include "tst_triedenie.moc"
