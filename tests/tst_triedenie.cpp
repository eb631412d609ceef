// The list's order: Slovak collation by each column, "Meno" by surname, empty values last,
// the order searched again and its keys following the contacts through every change.
#include "model_zoznamu.h"
#include "sklad.h"
#include "subory.h"

#include <QAbstractItemModelTester>
#include <QCollator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <filesystem>
#include <numeric>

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

// Names that collation tells apart only by case, marks, "ch" or a space, some repeated
// exactly, some with the surname or both parts empty.
Kontakt Meno(unsigned nahoda) {
    static constexpr std::array<const char*, 12> Priezviska = {
        "Šimko",  "Simko", "šimko",    "Chovan",    "Hovan", "Cibula",
        "Čibula", "Novák", "Nováková", "Novák Ml.", "",      "Žiak"};
    static constexpr std::array<const char*, 8> Mena = {"Eva", "eva",   "Éva", "Ján",
                                                        "Jan", "Peter", "",    "Ábel"};
    Kontakt k;
    k.priezvisko = Priezviska[nahoda % Priezviska.size()];
    k.meno = Mena[nahoda / 16 % Mena.size()];
    // Most names differ in a third part, as in a real address book.
    if (nahoda % 3 != 0 && !k.priezvisko.empty())
        k.priezvisko += std::to_string(nahoda / 128 % 1000);
    return k;
}

// The order the sort must give, from the collator's own comparison of the texts: surname
// and first name, first name alone, nothing; equal ones by number.
std::vector<int> OcakavanePodlaMena(const std::vector<Kontakt>& kontakty,
                                    const std::vector<int>& cisla, bool zostupne) {
    const QCollator kolator(QLocale(QLocale::Slovak, QLocale::Slovakia));
    const auto trieda = [&](int n) {
        const Kontakt& k = kontakty[static_cast<std::size_t>(n - 1)];
        return !k.priezvisko.empty() ? 0 : !k.meno.empty() ? 1 : 2;
    };
    const auto text = [&](int n) {
        const Kontakt& k = kontakty[static_cast<std::size_t>(n - 1)];
        return QString::fromStdString(k.priezvisko.empty() ? k.meno : k.priezvisko + " " + k.meno);
    };
    std::vector<int> poradie = cisla;
    std::sort(poradie.begin(), poradie.end(), [&](int a, int b) {
        if (trieda(a) != trieda(b))
            return trieda(a) < trieda(b);
        const int porovnanie = kolator.compare(text(a), text(b));
        if (porovnanie != 0)
            return zostupne ? porovnanie > 0 : porovnanie < 0;
        return a < b;
    });
    return poradie;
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
        ModelZoznamu model(sklad_->Zoznam());
        model.NastavTriedenie(stlpec, zostupne);
        QCOMPARE(Poradie(model), cisla);
        QCOMPARE(model.rowCount(), 12);
        QCOMPARE(model.index(0, 0).data().toString(), QString::number(cisla.front()) + ".");
        QCOMPARE(model.index(11, 1).data().toString(), QString());
    }

    void hladanieAPoradie() {
        ModelZoznamu model(sklad_->Zoznam());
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

    // Enough contacts for the keys to be made on several threads; the ranks kept from
    // sort to sort must give the collator's order after every kind of change.
    void mnohoKontaktov() {
        ZoznamKontaktov zoznam;
        TriedenieKontaktov triedenie(zoznam);
        std::vector<Kontakt> kontakty;
        unsigned nahoda = 12345;
        const auto dalsia = [&] {
            nahoda = nahoda * 1103515245u + 12345u;
            return nahoda >> 8;
        };
        for (int n = 1; n <= 12000; ++n)
            kontakty.push_back(Meno(dalsia()));
        kontakty[1] = Osoba("Ján", "Chovanová", "", "");
        zoznam.Pridaj(kontakty);
        triedenie.NastavStlpec(1);
        const auto over = [&](const std::vector<int>& cisla, bool zostupne) {
            std::vector<int> zoradene = cisla;
            triedenie.Zorad(zoradene, zostupne);
            QCOMPARE(zoradene, OcakavanePodlaMena(kontakty, cisla, zostupne));
        };
        const auto vsetky = [&] {
            std::vector<int> cisla(kontakty.size());
            std::iota(cisla.begin(), cisla.end(), 1);
            return cisla;
        };

        over(vsetky(), false);
        over(vsetky(), true);

        // A name no contact has any more, then again.
        kontakty[2] = kontakty[1];
        kontakty[1] = Meno(dalsia());
        for (const int n : {2, 3})
            zoznam.Nahrad(n, kontakty[static_cast<std::size_t>(n - 1)]);
        over(vsetky(), false);

        // New names between the kept ones, and the names of the contacts just below.
        for (int n = 5; n <= 12000; n += 97) {
            Kontakt& k = kontakty[static_cast<std::size_t>(n - 1)];
            k = n % 2 ? Meno(dalsia()) : kontakty[static_cast<std::size_t>(n - 2)];
            zoznam.Nahrad(n, k);
        }
        // Some of the contacts sorted: the changed ones among them get their keys now, the
        // others at the next sort.
        std::vector<int> kazdyTreti;
        for (int n = 1; n <= 12000; n += 3)
            kazdyTreti.push_back(n);
        over(kazdyTreti, false);
        over(vsetky(), true);

        // Deletes renumber the contacts above; a move up leaves the last one empty.
        for (const int n : {1, 500, 11000}) {
            kontakty.erase(kontakty.begin() + (n - 1));
            zoznam.Odstran(n);
        }
        std::rotate(kontakty.begin() + 99, kontakty.begin() + 100, kontakty.begin() + 400);
        kontakty[399] = Kontakt{};
        zoznam.PosunHore(100, 400);
        kontakty.push_back(Meno(7));
        zoznam.Pridaj(kontakty.back());
        over(vsetky(), false);
        over(vsetky(), true);
    }

    // The keys follow the list on their own, with no model to pass its changes on: a delete
    // that stopped halfway moves them down over the contacts added since the last sort too.
    void posunBezModelu() {
        ZoznamKontaktov zoznam;
        TriedenieKontaktov triedenie(zoznam);
        triedenie.NastavStlpec(3);
        for (const char* mesto : {"Dunajská Streda", "Bardejov", "Cífer"})
            zoznam.Pridaj(Osoba("", "", "", mesto));
        std::vector<int> cisla = {1, 2, 3};
        triedenie.Zorad(cisla, false);
        QCOMPARE(cisla, (std::vector<int>{2, 3, 1}));

        zoznam.Pridaj(Osoba("", "", "", "Ábelová"));
        zoznam.Pridaj(Osoba("", "", "", "Zvolen"));
        // Cífer, Ábelová and Zvolen move down to 2, 3 and 4; number 5 is left unread.
        zoznam.PosunHore(2, 5);
        cisla = {1, 2, 3, 4, 5};
        triedenie.Zorad(cisla, false);
        QCOMPARE(cisla, (std::vector<int>{3, 2, 1, 4, 5}));

        // A delete renumbers them again: Ábelová 2, Zvolen 3.
        zoznam.Odstran(2);
        cisla = {1, 2, 3, 4};
        triedenie.Zorad(cisla, true);
        QCOMPARE(cisla, (std::vector<int>{3, 1, 2, 4}));
    }
};

QTEST_GUILESS_MAIN(TestTriedenie)
#include "tst_triedenie.moc"
