#include "chyba_suboru.h"
#include "kos.h"
#include "sklad.h"
#include "subory.h"
#include "vzor.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

Q_DECLARE_METATYPE(std::function<void(Kos&, Sklad&)>)
Q_DECLARE_METATYPE(std::function<void(const fs::path&)>)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

std::string KartaVzoru(int i) {
    return "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:urn:uuid:kos-" + std::to_string(i) +
           "\r\nNOTE:poznámka " + std::to_string(i) + "\r\nEND:VCARD\r\n";
}

// The records, the count and the cards: what an undo must give back byte for byte.
Snimka Zaznamy(const fs::path& koren) {
    Snimka snimka = Obsah(koren / "Kontakty");
    snimka["config.cfg"] = Citaj(koren / "config.cfg");
    if (fs::exists(koren / "Karty"))
        for (const auto& [cesta, obsah] : Obsah(koren / "Karty"))
            if (cesta.ends_with(".vcf"))
                snimka["Karty/" + cesta] = obsah;
    return snimka;
}

} // namespace

class TestKos : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    fs::path koren_;
    std::vector<std::string> oznamy_;
    std::unique_ptr<Sklad> sklad_;
    std::unique_ptr<Kos> kos_;

    // The store opened as the program opens it at its start, with its trash.
    void Otvor() {
        kos_.reset();
        sklad_ = std::make_unique<Sklad>(koren_);
        sklad_->NastavOznamovanie([this](const std::string& t) { oznamy_.push_back(t); });
        sklad_->NacitajPocetKontaktov();
        sklad_->NacitajZoznam();
        kos_ = std::make_unique<Kos>(*sklad_);
    }

    // `pocet` sample contacts, the even ones with a card.
    void Naplnene(int pocet) {
        Otvor();
        for (int i = 1; i <= pocet; ++i)
            sklad_->PridajKontakt(Vzor(i), i % 2 ? std::string() : KartaVzoru(i));
    }

    std::vector<std::string> Mena() const {
        std::vector<std::string> mena;
        for (int i = 1; i <= sklad_->PocetKontaktov(); ++i)
            mena.push_back(sklad_->OtvorKontakt(i).meno);
        return mena;
    }

    static std::vector<std::string> MenaVzorov(const std::vector<int>& cisla) {
        std::vector<std::string> mena;
        for (const int i : cisla)
            mena.push_back(Vzor(i).meno);
        return mena;
    }

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        const char* riadok = QTest::currentDataTag();
        koren_ = fs::path(dir_.path().toStdString()) /
                 (std::string(QTest::currentTestFunction()) + (riadok ? riadok : ""));
        fs::remove_all(koren_);
        VytvorPrazdnySklad(koren_);
        oznamy_.clear();
    }

    void cleanup() {
        kos_.reset();
        sklad_.reset();
    }

    // Each change is undone exactly: every record, the count and every card as before, at
    // their numbers, also when the program was closed in between.
    void spatVratiPresne_data() {
        QTest::addColumn<std::function<void(Kos&, Sklad&)>>("zmena");
        QTest::addColumn<bool>("restart");
        QTest::addColumn<QString>("nazov");
        const std::function<void(Kos&, Sklad&)> tretiZDesiatich = [](Kos& k, Sklad&) {
            k.OdstranKontakt(3);
        };
        const std::function<void(Kos&, Sklad&)> sKartou = [](Kos& k, Sklad&) {
            k.OdstranKontakt(4);
        };
        const std::function<void(Kos&, Sklad&)> posledny = [](Kos& k, Sklad&) {
            k.OdstranKontakt(10);
        };
        const std::function<void(Kos&, Sklad&)> vsetky = [](Kos& k, Sklad&) { k.OdstranVsetky(); };
        const std::function<void(Kos&, Sklad&)> uprava = [](Kos& k, Sklad&) {
            k.PrepisKontakt(4, Vzor(40));
        };
        const std::function<void(Kos&, Sklad&)> upravaKarty = [](Kos& k, Sklad&) {
            k.PrepisKontakt(4, Vzor(40), KartaVzoru(40));
        };
        // Contact 2 keeps its card, 4 has one and 7 none; the merged one gets a card of its own.
        const std::function<void(Kos&, Sklad&)> zlucenie = [](Kos& k, Sklad&) {
            k.ZlucKontakty({7, 2, 4}, Vzor(50), KartaVzoru(50));
        };
        const std::function<void(Kos&, Sklad&)> zlucenieBezKarty = [](Kos& k, Sklad&) {
            k.ZlucKontakty({3, 5}, Vzor(50), KartaVzoru(50));
        };
        for (const bool restart : {false, true}) {
            const char* r = restart ? " after restart" : "";
            QTest::addRow("delete 3 of 10%s", r)
                << tretiZDesiatich << restart << "Meno3 Priezvisko3";
            QTest::addRow("delete with card%s", r) << sKartou << restart << "Meno4 Priezvisko4";
            QTest::addRow("delete last%s", r) << posledny << restart << "Meno10 Priezvisko10";
            QTest::addRow("delete all%s", r) << vsetky << restart << "";
            QTest::addRow("edit with card%s", r) << uprava << restart << "Meno40 Priezvisko40";
            QTest::addRow("edit of fields and card%s", r)
                << upravaKarty << restart << "Meno40 Priezvisko40";
            QTest::addRow("merge%s", r) << zlucenie << restart << "Meno50 Priezvisko50";
            QTest::addRow("merge into one without card%s", r)
                << zlucenieBezKarty << restart << "Meno50 Priezvisko50";
        }
    }
    void spatVratiPresne() {
        QFETCH(std::function<void(Kos&, Sklad&)>, zmena);
        QFETCH(bool, restart);
        QFETCH(QString, nazov);
        Naplnene(10);
        const Snimka pred = Zaznamy(koren_);
        zmena(*kos_, *sklad_);
        QVERIFY(Zaznamy(koren_) != pred);
        QVERIFY(!fs::exists(koren_ / "Kontakty/Odstranene"));
        if (restart)
            Otvor();
        QCOMPARE(kos_->Kroky().size(), 1u);
        QCOMPARE(QString::fromStdString(kos_->Kroky().back().meno), nazov);
        QVERIFY(kos_->Spat());
        QCOMPARE(Zaznamy(koren_), pred);
        QCOMPARE(Mena(), MenaVzorov({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        QVERIFY(sklad_->MaKartu(4) && !sklad_->MaKartu(3));
        QCOMPARE(sklad_->CitajKartu(4).value_or(""), KartaVzoru(4));
        QVERIFY(kos_->Kroky().empty());
        QVERIFY(kos_->Obsah().empty());
        // Nothing is kept for a step undone, but the history.
        QCOMPARE(std::distance(fs::directory_iterator(kos_->Priecinok()), {}), 1);
        QVERIFY(oznamy_.empty());
    }

    // An import is undone by its contacts going to the trash, with their cards.
    void spatImportu() {
        Naplnene(3);
        const Snimka pred = Zaznamy(koren_);
        const std::vector<Kontakt> nove = {Vzor(4), Vzor(5)};
        const std::vector<std::string> karty = {KartaVzoru(4), ""};
        sklad_->PridajKontakty(nove, karty);
        kos_->ZaznamenajImport(4, 2);
        Otvor();
        QVERIFY(kos_->Spat());
        QCOMPARE(Zaznamy(koren_), pred);
        const auto obsah = kos_->Obsah();
        QCOMPARE(obsah.size(), 2u);
        QCOMPARE(obsah[0].kontakt, Vzor(4));
        QCOMPARE(obsah[0].karta, KartaVzoru(4));
        QCOMPARE(obsah[1].kontakt, Vzor(5));
    }

    // Another copy of the program changes only the records and the count. A step whose
    // records are no longer as it left them is dropped and nothing changes; one they still
    // fit is undone around what the other copy did.
    void spatPoZmeneInymProgramom_data() {
        QTest::addColumn<std::function<void(const fs::path&)>>("zmena");
        QTest::addColumn<bool>("plati");
        QTest::addColumn<std::vector<int>>("potom");
        const auto prepis = [](int n, int vzor) {
            return [n, vzor](const fs::path& koren) {
                Sklad s(koren);
                s.UlozKontakt(n, Vzor(vzor));
            };
        };
        QTest::newRow("record moved down edited")
            << std::function<void(const fs::path&)>(prepis(3, 40)) << false << std::vector<int>{};
        QTest::newRow("last record edited")
            << std::function<void(const fs::path&)>(prepis(9, 40)) << false << std::vector<int>{};
        QTest::newRow("other record edited")
            << std::function<void(const fs::path&)>(prepis(1, 40)) << true
            << std::vector<int>{40, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("last deleted")
            << std::function<void(const fs::path&)>([](const fs::path& k) {
                   fs::remove(k / "Kontakty/kon9.jdb");
                   Zapis(k / "config.cfg", "8\r\n");
               })
            << false << std::vector<int>{};
        QTest::newRow("one added") << std::function<void(const fs::path&)>([](const fs::path& k) {
            Sklad s(k);
            s.UlozKontakt(10, Vzor(11));
            Zapis(k / "config.cfg", "10\r\n");
        }) << true << std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        QTest::newRow("one deleted and one added")
            << std::function<void(const fs::path&)>([](const fs::path& k) {
                   Sklad s(k);
                   s.NacitajPocetKontaktov();
                   s.NacitajZoznam();
                   s.OdstranKontakt(5);
                   s.PridajKontakt(Vzor(11));
               })
            << false << std::vector<int>{};
    }
    void spatPoZmeneInymProgramom() {
        QFETCH(std::function<void(const fs::path&)>, zmena);
        QFETCH(bool, plati);
        QFETCH(std::vector<int>, potom);
        Naplnene(10);
        kos_->OdstranKontakt(3);
        kos_.reset();
        sklad_.reset();
        zmena(koren_);
        Otvor();
        const Snimka pred = Zaznamy(koren_);
        QCOMPARE(kos_->Spat(), plati);
        if (plati) {
            QCOMPARE(Mena(), MenaVzorov(potom));
        } else {
            QCOMPARE(Zaznamy(koren_), pred);
            // The contact stays in the trash, to be brought back from there.
            QCOMPARE(kos_->Obsah().size(), 1u);
            QCOMPARE(kos_->Obsah().front().kontakt, Vzor(3));
        }
        QVERIFY(kos_->Kroky().empty());
    }

    // Steps go back one by one as far as the history reaches; older deletes stay in the
    // trash.
    void spatKrokZaKrokom() {
        Naplnene(Kos::NajviacKrokov + 3);
        for (std::size_t i = 0; i <= Kos::NajviacKrokov; ++i)
            kos_->OdstranKontakt(1);
        kos_->OdstranVsetky();
        Otvor();
        QCOMPARE(kos_->Kroky().size(), Kos::NajviacKrokov);
        while (!kos_->Kroky().empty())
            QVERIFY(kos_->Spat());
        QCOMPARE(sklad_->PocetKontaktov(), static_cast<int>(Kos::NajviacKrokov) + 1);
        QCOMPARE(Mena().front(), Vzor(3).meno);
        const auto obsah = kos_->Obsah();
        QCOMPARE(obsah.size(), 2u);
        // Restored at the end, then moved to their old places one by one.
        kos_->Obnov(obsah);
        QCOMPARE(Mena().back(), Vzor(1).meno);
    }

    // Restoring adds at the end with new numbers and the cards; removing for good after
    // that leaves nothing; neither leaves a step that would bring a contact back twice.
    void obnovAOdstranNatrvalo() {
        Naplnene(5);
        kos_->OdstranKontakt(2);
        kos_->OdstranKontakt(3);
        auto obsah = kos_->Obsah();
        QCOMPARE(obsah.size(), 2u);
        QCOMPARE(obsah[0].kontakt, Vzor(4));
        QCOMPARE(obsah[1].kontakt, Vzor(2));
        QVERIFY(obsah[0].velkost > fs::file_size(sklad_->CestaKontaktu(1)));
        kos_->Obnov({obsah.data(), 1});
        QCOMPARE(Mena(), MenaVzorov({1, 3, 5, 4}));
        QCOMPARE(sklad_->CitajKartu(4).value_or(""), KartaVzoru(4));
        QCOMPARE(kos_->Kroky().size(), 1u);
        kos_->OdstranNatrvalo({obsah.data() + 1, 1});
        QVERIFY(kos_->Obsah().empty());
        QVERIFY(kos_->Kroky().empty());
        Otvor();
        QCOMPARE(Mena(), MenaVzorov({1, 3, 5, 4}));
        QCOMPARE(sklad_->CitajKartu(4).value_or(""), KartaVzoru(4));
        QVERIFY(oznamy_.empty());

        // A contact merged away and brought back from the trash takes the merge's step and
        // what it kept with it.
        kos_->ZlucKontakty({1, 3}, Vzor(50), std::nullopt);
        kos_->Obnov(kos_->Obsah());
        QCOMPARE(Mena(), MenaVzorov({50, 3, 4, 5}));
        QVERIFY(kos_->Kroky().empty());
        QCOMPARE(std::distance(fs::directory_iterator(kos_->Priecinok()), {}), 1);
    }

    // A damaged history is told and read as empty; the trash keeps its contacts.
    void poskodenaHistoria() {
        Naplnene(3);
        kos_->OdstranKontakt(2);
        Zapis(kos_->CestaHistorie(), "TOBREL-SPAT 1\r\n1\r\nodstranenie ../x 2 1 2\r\n");
        Otvor();
        QVERIFY(kos_->Kroky().empty());
        QCOMPARE(oznamy_, std::vector<std::string>{SpravaPoskodenaHistoria});
        QCOMPARE(kos_->Obsah().size(), 1u);
    }

    void historiaTamASpat() {
        KrokSpat k;
        k.druh = KrokSpat::Druh::OdstranenieVsetkych;
        k.priecinok = "d1700000000-2";
        k.cislo = 4;
        k.pocet = 1250;
        k.pocetPo = 3;
        k.naCisle[0] = 7;
        k.posledny[10] = 0xffffffff;
        k.meno = "Ľubomír Šťastný";
        KrokSpat i;
        i.druh = KrokSpat::Druh::Import;
        i.cislo = 1;
        i.pocet = 2;
        const std::vector<KrokSpat> kroky = {k, i};
        const std::string bajty = ZakodujHistoriu(kroky, "historia.txt");
        QCOMPARE(DekodujHistoriu(bajty).value_or(std::vector<KrokSpat>{}), kroky);
        QVERIFY(!DekodujHistoriu(bajty + "x").has_value());
        QVERIFY(!DekodujHistoriu(bajty.substr(0, bajty.size() - 40)).has_value());
    }
};

QTEST_GUILESS_MAIN(TestKos)
#include "tst_kos.moc"
