// Searching the store: the folding of every character the store can hold, the queries a
// person types against a small store, narrowing while typing, and the search entries
// following every change of the store.
#include "chyba_suboru.h"
#include "hladanie.h"
#include "kodovanie.h"
#include "sklad.h"
#include "subory.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using namespace std::string_literals;

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

const std::vector<Kontakt> Kontakty = {
    {"Ján", "Kováč", "Janko", "riaditeľ", "Štúrova 12", "Košice", "040 01", "0905 123 456",
     "jan.kovac@azet.sk", "", ""},
    {"Ľubomír", "Šilhavý", "Ľubo", "", "Hlavná 5", "Žilina", "010 01", "+421 905/123 789",
     "lubo@post.sk", "", "0911-222-333"},
    {"Eva", "Kovac", "", "", "Mierová 3", "Bratislava", "811 01", "(02) 123.45.67", "eva@x.sk",
     "www.kovac.sk", "+421 944 555 666"},
    {"Peter", "Chrenko", "", "", "Ďumbierska 7", "Banská Bystrica", "974 01", "048/414 22 33", "",
     "", "0905 999 000"},
};

std::vector<int> Hladaj(const ZoznamKontaktov& zoznam, const std::string& text) {
    HladanieKontaktov hladanie;
    return hladanie.Hladaj(zoznam, text);
}

// Words between single spaces.
void PridajSlovo(std::string& text, const std::string& slovo) {
    if (slovo.empty())
        return;
    if (!text.empty())
        text += ' ';
    text += slovo;
}

// The contacts whose folded fields hold every word of a query of words between single
// spaces, each word looked for on its own.
std::vector<int> KazdeSlovo(const ZoznamKontaktov& zoznam, const std::string& dotaz) {
    std::vector<std::string> slova;
    const std::string skladany = SkladajText(dotaz);
    for (std::size_t i = 0; i <= skladany.size();) {
        const std::size_t koniec = std::min(skladany.find(' ', i), skladany.size());
        if (koniec > i)
            slova.push_back(skladany.substr(i, koniec - i));
        i = koniec + 1;
    }
    std::vector<int> najdene;
    for (int n = 1; n <= zoznam.PocetKontaktovychRiadkov(); ++n) {
        const std::string_view polia = zoznam.Zaznam(n).Polia();
        if (std::all_of(slova.begin(), slova.end(),
                        [&](const std::string& slovo) { return polia.find(slovo) != polia.npos; }))
            najdene.push_back(n);
    }
    return najdene;
}

// What Qt makes of a character: the canonical decomposition without its marks, folded.
QString SkladaneQt(QChar znak) {
    QString bezZnamienok;
    for (const QChar c : QString(znak).normalized(QString::NormalizationForm_D))
        if (!c.isMark())
            bezZnamienok += c;
    return bezZnamienok.toCaseFolded();
}

} // namespace

class TestHladanie : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    fs::path koren_;

    // The small store, added through the store and read back by a list build, so that
    // both ways of making the entries are searched.
    Sklad NaplnenyAPrecitany() {
        {
            Sklad sklad(koren_);
            for (const Kontakt& k : Kontakty)
                sklad.PridajKontakt(k);
        }
        Sklad sklad(koren_);
        sklad.Obnov();
        return sklad;
    }

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        static int poradie = 0;
        koren_ = fs::path(dir_.path().toStdString()) / std::to_string(++poradie);
        VytvorPrazdnySklad(koren_);
    }

    // Every letter of the code page that has a base letter folds to it, small; through
    // the text rule and through the byte table of the list build alike.
    void skladaniePismen_data() {
        QTest::addColumn<QString>("pismeno");
        QTest::addColumn<std::string>("skladane");
        static const std::pair<const char*, const char*> Pismena[] = {
            {"Á", "a"}, {"á", "a"}, {"Â", "a"}, {"â", "a"}, {"Ă", "a"},  {"ă", "a"}, {"Ä", "a"},
            {"ä", "a"}, {"Ą", "a"}, {"ą", "a"}, {"Ć", "c"}, {"ć", "c"},  {"Ç", "c"}, {"ç", "c"},
            {"Č", "c"}, {"č", "c"}, {"Ď", "d"}, {"ď", "d"}, {"Đ", "d"},  {"đ", "d"}, {"É", "e"},
            {"é", "e"}, {"Ę", "e"}, {"ę", "e"}, {"Ë", "e"}, {"ë", "e"},  {"Ě", "e"}, {"ě", "e"},
            {"Í", "i"}, {"í", "i"}, {"Î", "i"}, {"î", "i"}, {"Ĺ", "l"},  {"ĺ", "l"}, {"Ľ", "l"},
            {"ľ", "l"}, {"Ł", "l"}, {"ł", "l"}, {"Ń", "n"}, {"ń", "n"},  {"Ň", "n"}, {"ň", "n"},
            {"Ó", "o"}, {"ó", "o"}, {"Ô", "o"}, {"ô", "o"}, {"Ő", "o"},  {"ő", "o"}, {"Ö", "o"},
            {"ö", "o"}, {"Ŕ", "r"}, {"ŕ", "r"}, {"Ř", "r"}, {"ř", "r"},  {"Ś", "s"}, {"ś", "s"},
            {"Ş", "s"}, {"ş", "s"}, {"Š", "s"}, {"š", "s"}, {"ß", "ss"}, {"Ţ", "t"}, {"ţ", "t"},
            {"Ť", "t"}, {"ť", "t"}, {"Ú", "u"}, {"ú", "u"}, {"Ů", "u"},  {"ů", "u"}, {"Ű", "u"},
            {"ű", "u"}, {"Ü", "u"}, {"ü", "u"}, {"Ý", "y"}, {"ý", "y"},  {"Ź", "z"}, {"ź", "z"},
            {"Ż", "z"}, {"ż", "z"}, {"Ž", "z"}, {"ž", "z"},
        };
        QString vTabulke;
        for (const auto& [pismeno, skladane] : Pismena) {
            QTest::newRow(pismeno) << QString::fromUtf8(pismeno) << std::string(skladane);
            vTabulke += QString::fromUtf8(pismeno);
        }
        // The table holds every such letter: each non-ASCII letter of the code page other
        // than the micro sign, which is a letter of no alphabet, and the caron standing alone.
        for (int b = 0x80; b < 256; ++b) {
            const QChar znak =
                QString::fromStdString(ZCp1250(std::string(1, static_cast<char>(b)))).front();
            if (znak.isLetter() && znak.category() != QChar::Letter_Modifier && znak != QChar(0xB5))
                QVERIFY2(vTabulke.contains(znak), qPrintable(QString(znak)));
        }
    }
    void skladaniePismen() {
        QFETCH(QString, pismeno);
        QFETCH(std::string, skladane);
        const std::string utf8 = pismeno.toStdString();
        QCOMPARE(SkladajText(utf8), skladane);
        QCOMPARE(SkladajHodnotu(" " + utf8 + "  " + utf8), skladane + " " + skladane);
        const std::string bajt = DoCp1250(utf8).value();
        QCOMPARE(SkladanieBajtov()[static_cast<unsigned char>(bajt[0])], skladane);
        std::array<std::string_view, PocetPoliKontaktu> riadky{};
        riadky[0] = bajt;
        QCOMPARE(ZaznamNaHladanie(riadky, 2).Polia(),
                 skladane + std::string(PocetPoliKontaktu, '\n'));
    }

    // A character that is no letter folds as Qt folds it; decomposed input loses its marks,
    // and a letter the code page lacks stays.
    void skladanieZnakov() {
        for (int b = 0; b < 256; ++b) {
            const std::string znak = ZCp1250(std::string(1, static_cast<char>(b)));
            const QChar qznak = QString::fromStdString(znak).front();
            if (qznak.isLetter() && qznak.unicode() >= 0x80)
                continue;
            const QString ocakavane = SkladaneQt(qznak);
            QCOMPARE(QString::fromStdString(SkladanieBajtov()[static_cast<std::size_t>(b)]),
                     ocakavane);
            QCOMPARE(QString::fromStdString(SkladajText(znak)), ocakavane);
        }
        QCOMPARE(SkladajText("Kova\u0301c\u030C"), "kovac"s);
        QCOMPARE(SkladajText("Ωmega Ā"), "Ωmega Ā"s);
        QCOMPARE(SkladajHodnotu("\tJán\u00A0 Novák "), "jan novak"s);
    }

    // A name with a stroked letter and ß is found typed plain, whether its entry came from
    // a record file or from an add.
    void pismenaSTahom() {
        const Kontakt k{"Łukasz", "Weiß", "", "", "", "Đakovo", "", "", "", "", ""};
        std::array<std::string, PocetPoliKontaktu> bajty;
        std::array<std::string_view, PocetPoliKontaktu> riadky;
        for (std::size_t i = 0; i < PoliaKontaktu.size(); ++i) {
            bajty[i] = DoCp1250(k.*PoliaKontaktu[i]).value();
            riadky[i] = bajty[i];
        }
        for (const char* dotaz : {"lukasz weiss", "ŁUKASZ WEISS", "dakovo"}) {
            QVERIFY2(Zodpoveda(ZaznamNaHladanie(k), RozoberDotaz(dotaz)), dotaz);
            QVERIFY2(Zodpoveda(ZaznamNaHladanie(riadky, k.meno.size()), RozoberDotaz(dotaz)),
                     dotaz);
        }
    }

    void dotazy_data() {
        QTest::addColumn<std::string>("dotaz");
        QTest::addColumn<std::vector<int>>("najdene");
        using V = std::vector<int>;
        QTest::newRow("without diacritics") << "kovac"s << V{1, 3};
        QTest::newRow("with diacritics") << "Kováč"s << V{1, 3};
        QTest::newRow("capitals") << "ĽUBO"s << V{2};
        QTest::newRow("surname typed plain") << "silhavy"s << V{2};
        QTest::newRow("town") << "kosice"s << V{1};
        QTest::newRow("ch is two letters here") << "ch"s << V{4};
        QTest::newRow("several words") << "ján  košice"s << V{1};
        QTest::newRow("words in different contacts") << "eva zilina"s << V{};
        QTest::newRow("only in the street") << "dumbierska"s << V{4};
        QTest::newRow("only in the job title") << "RIADITEL"s << V{1};
        QTest::newRow("only in the web page") << "www.kovac"s << V{3};
        QTest::newRow("postal code") << "974 01"s << V{4};
        QTest::newRow("phone run together") << "0905123"s << V{1, 2};
        QTest::newRow("phone with spaces") << "0905 123 456"s << V{1};
        QTest::newRow("phone international") << "+421 905 123 456"s << V{1};
        QTest::newRow("phone with 00") << "00421905123"s << V{1, 2};
        QTest::newRow("phone slash and brackets") << "02/1234567"s << V{3};
        QTest::newRow("mobile with dashes") << "0911222333"s << V{2};
        QTest::newRow("mobile national form") << "0944 555"s << V{3};
        QTest::newRow("no match") << "xyz"s << V{};
        QTest::newRow("empty") << ""s << V{1, 2, 3, 4};
        QTest::newRow("spaces only") << "   "s << V{1, 2, 3, 4};
    }
    void dotazy() {
        QFETCH(std::string, dotaz);
        QFETCH(std::vector<int>, najdene);
        const Sklad precitany = NaplnenyAPrecitany();
        QCOMPARE(Hladaj(precitany.Zoznam(), dotaz), najdene);

        Sklad pridany(koren_ / "pridany");
        fs::create_directories(pridany.PriecinokKontaktov());
        for (const Kontakt& k : Kontakty)
            pridany.PridajKontakt(k);
        QCOMPARE(Hladaj(pridany.Zoznam(), dotaz), najdene);
    }

    // Typing a query key by key, and taking keys back, finds what a fresh search finds.
    void pisanieZuzuje_data() {
        QTest::addColumn<std::string>("dotaz");
        QTest::newRow("name") << "Ľubo šilh"s;
        QTest::newRow("international number") << "+421 905 123 4"s;
        QTest::newRow("00 prefix") << "00421 911"s;
        QTest::newRow("bracket first") << "(02) 123.4"s;
        QTest::newRow("digits then letters") << "0905a"s;
        QTest::newRow("more words than are looked for one by one")
            << "ján kováč janko riaditeľ štúrova košice 040 01 azet kov"s;
    }
    void pisanieZuzuje() {
        QFETCH(std::string, dotaz);
        const Sklad sklad = NaplnenyAPrecitany();
        HladanieKontaktov hladanie;
        std::vector<std::string> predpony;
        for (std::size_t i = 0; i <= dotaz.size(); ++i)
            if (i == dotaz.size() || (static_cast<unsigned char>(dotaz[i]) & 0xC0) != 0x80)
                predpony.push_back(dotaz.substr(0, i));
        for (const auto& text : predpony)
            QCOMPARE(hladanie.Hladaj(sklad.Zoznam(), text), Hladaj(sklad.Zoznam(), text));
        for (auto it = predpony.rbegin(); it != predpony.rend(); ++it)
            QCOMPARE(hladanie.Hladaj(sklad.Zoznam(), *it), Hladaj(sklad.Zoznam(), *it));
    }

    void kazdePole_data() {
        QTest::addColumn<int>("pole");
        for (int p = 0; p < PocetPoliKontaktu; ++p)
            QTest::newRow(std::to_string(p).c_str()) << p;
    }

    // A word that only one field holds finds its contact by each way the entries are made:
    // the list build, an add and an overwrite.
    void kazdePole() {
        QFETCH(int, pole);
        const auto sJedinymPolom = [&](const std::string& text) {
            Kontakt k;
            k.*PoliaKontaktu[static_cast<std::size_t>(pole)] = text;
            return k;
        };
        Sklad sklad = NaplnenyAPrecitany();
        sklad.PrepisKontakt(2, sJedinymPolom("Prepisané 7311"));
        sklad.PridajKontakt(sJedinymPolom("Pridané 7322"));
        QCOMPARE(Hladaj(sklad.Zoznam(), "prepisane 7311"), std::vector<int>{2});
        QCOMPARE(Hladaj(sklad.Zoznam(), "pridane 7322"), std::vector<int>{5});

        Sklad precitany(koren_);
        precitany.Obnov();
        QCOMPARE(Hladaj(precitany.Zoznam(), "prepisane 7311"), std::vector<int>{2});
        QCOMPARE(Hladaj(precitany.Zoznam(), "pridane 7322"), std::vector<int>{5});
    }

    // A word is found at every place of a text, however its ends fall on the blocks the
    // search reads at once, and a place where only its first and last letters stand is not
    // taken for it.
    void slovoNaKazdomMieste() {
        for (std::size_t dlzkaSlova = 1; dlzkaSlova <= 20; ++dlzkaSlova) {
            std::string slovo;
            for (std::size_t i = 0; i < dlzkaSlova; ++i)
                slovo += static_cast<char>('b' + i % 24);
            std::string skoro = slovo;
            if (dlzkaSlova > 2)
                skoro[dlzkaSlova / 2] = 'a';
            const Dotaz dotaz = RozoberDotaz(slovo);
            for (std::size_t dlzka = dlzkaSlova; dlzka <= 50; ++dlzka)
                for (std::size_t miesto = 0; miesto + dlzkaSlova <= dlzka; ++miesto) {
                    ZaznamHladania zaznam;
                    zaznam.text = std::string(dlzka, 'a');
                    zaznam.text.replace(miesto, dlzkaSlova, slovo);
                    zaznam.zaciatokCislic = static_cast<std::uint32_t>(zaznam.text.size());
                    QVERIFY2(Zodpoveda(zaznam, dotaz), zaznam.text.c_str());
                    zaznam.text.replace(miesto, dlzkaSlova, skoro);
                    QCOMPARE(Zodpoveda(zaznam, dotaz), dlzkaSlova <= 2);
                }
        }
    }

    // A word typed or pasted again, or one that another word of the query holds, is looked
    // for once, and the query finds what its remaining words find.
    void opakovaneSlova_data() {
        QTest::addColumn<std::string>("dotaz");
        QTest::addColumn<QStringList>("slova");
        QTest::addColumn<std::string>("rovnakoAko");
        std::string vlozeny;
        while (vlozeny.size() < 30000)
            vlozeny += "Kováč kovac ";
        QTest::newRow("the same word in three spellings")
            << "kovac Kovac KOVÁČ"s << QStringList{"kovac"} << "kovac"s;
        QTest::newRow("words held by another")
            << "kov ova kovac ac"s << QStringList{"kovac"} << "kovac"s;
        QTest::newRow("longest first")
            << "ján jan košice ko ice"s << QStringList{"kosice", "jan"} << "jan kosice"s;
        QTest::newRow("30,000 characters pasted") << vlozeny << QStringList{"kovac"} << "kovac"s;
    }
    void opakovaneSlova() {
        QFETCH(std::string, dotaz);
        QFETCH(QStringList, slova);
        QFETCH(std::string, rovnakoAko);
        QStringList hladane;
        for (const std::string& slovo : RozoberDotaz(dotaz).slova)
            hladane << QString::fromStdString(slovo);
        QCOMPARE(hladane, slova);
        const Sklad sklad = NaplnenyAPrecitany();
        QCOMPARE(Hladaj(sklad.Zoznam(), dotaz), Hladaj(sklad.Zoznam(), rovnakoAko));
    }

    // Queries of many words, as a paste makes them, find exactly the contacts whose fields
    // hold every word. The contacts are made of a few syllables, so that the words of a
    // query overlap, hold one another and occur in many contacts.
    void mnohoSlov() {
        const std::array<std::string, 9> slabiky = {"ko", "va", "č", "ová", "an",
                                                    "ľa", "k",  "ß", "ab"};
        std::mt19937 nahoda(21);
        const auto cislo = [&](int od, int po) {
            return std::uniform_int_distribution<int>(od, po)(nahoda);
        };
        const auto slovo = [&] {
            std::string text;
            for (int i = cislo(1, 4); i > 0; --i)
                text += slabiky[static_cast<std::size_t>(
                    cislo(0, static_cast<int>(slabiky.size()) - 1))];
            return text;
        };
        ZoznamKontaktov zoznam;
        for (int n = 0; n < 300; ++n) {
            Kontakt k;
            for (const auto pole : PoliaKontaktu)
                for (int i = cislo(0, 3); i > 0; --i)
                    PridajSlovo(k.*pole, slovo());
            zoznam.Pridaj(k);
        }
        // A piece of a contact's folded fields, cut between characters and not across a
        // space or a field's end; empty when the place holds none.
        const auto kusKontaktu = [&](int n) {
            const std::string_view polia = zoznam.Zaznam(n).Polia();
            const auto hranica = [&](std::size_t i) {
                return i == polia.size() || (static_cast<unsigned char>(polia[i]) & 0xC0) != 0x80;
            };
            auto zaciatok = static_cast<std::size_t>(cislo(0, static_cast<int>(polia.size()) - 1));
            while (!hranica(zaciatok))
                --zaciatok;
            std::size_t koniec = zaciatok;
            for (int i = cislo(1, 6);
                 i > 0 && koniec < polia.size() && polia[koniec] != ' ' && polia[koniec] != '\n';
                 --i) {
                ++koniec;
                while (!hranica(koniec))
                    ++koniec;
            }
            return std::string(polia.substr(zaciatok, koniec - zaciatok));
        };
        int najdenych = 0;
        for (int pokus = 0; pokus < 400; ++pokus) {
            const int n = cislo(1, zoznam.PocetKontaktovychRiadkov());
            std::string dotaz;
            for (int i = cislo(1, 40); i > 0; --i) {
                const std::string kus = pokus % 4 == 0 && i == 1 ? slovo() : kusKontaktu(n);
                PridajSlovo(dotaz, kus);
            }
            if (pokus % 50 == 0)
                while (dotaz.size() < 30000)
                    PridajSlovo(dotaz, kusKontaktu(n));
            const std::vector<int> ocakavane = KazdeSlovo(zoznam, dotaz);
            najdenych += !ocakavane.empty();
            QCOMPARE(Hladaj(zoznam, dotaz), ocakavane);
        }
        // Most of the queries find something, so that what is found is compared.
        QVERIFY(najdenych > 300);
    }

    // A store large enough to be searched in parts finds each contact once and in store
    // order, whether the query searches the whole store or narrows the last result, and
    // whether it finds all, some, only those at the ends or none.
    void velkySklad_data() {
        QTest::addColumn<std::string>("dotaz");
        QTest::newRow("every contact") << "jan"s;
        QTest::newRow("every seventh") << "kovac"s;
        QTest::newRow("the first and the last") << "okraj"s;
        QTest::newRow("none") << "kovacq"s;
    }
    void velkySklad() {
        QFETCH(std::string, dotaz);
        constexpr int Pocet = 50000;
        std::vector<Kontakt> kontakty(Pocet);
        for (int n = 1; n <= Pocet; ++n) {
            Kontakt& k = kontakty[static_cast<std::size_t>(n - 1)];
            k.meno = "Ján";
            k.priezvisko = n % 7 == 0 ? "Kováč" : "Novák";
            if (n == 1 || n == Pocet)
                k.prezyvka = "Okrajový";
        }
        ZoznamKontaktov zoznam;
        zoznam.Pridaj(std::span<const Kontakt>(kontakty));
        HladanieKontaktov hladanie;
        for (std::size_t i = 1; i <= dotaz.size(); ++i) {
            const std::string predpona = dotaz.substr(0, i);
            const std::vector<int> ocakavane = KazdeSlovo(zoznam, predpona);
            QCOMPARE(hladanie.Hladaj(zoznam, predpona), ocakavane);
            QCOMPARE(hladanie.Obnov(zoznam), ocakavane);
        }
    }

    void indexSledujeSklad() {
        Sklad sklad = NaplnenyAPrecitany();
        HladanieKontaktov hladanie;
        QCOMPARE(hladanie.Hladaj(sklad.Zoznam(), "kovac"), (std::vector<int>{1, 3}));

        // A narrowing query after a change searches the changed store.
        sklad.PrepisKontakt(2, {"Ján", "Kováčik", "", "", "", "", "", "", "", "", ""});
        QCOMPARE(hladanie.Hladaj(sklad.Zoznam(), "kovac"), (std::vector<int>{1, 2, 3}));
        sklad.OdstranKontakt(1);
        QCOMPARE(hladanie.Hladaj(sklad.Zoznam(), "kovac"), (std::vector<int>{1, 2}));
        sklad.PridajKontakt({"", "", "", "", "", "", "", "", "", "", "+421 911 KOVAC"});
        QCOMPARE(hladanie.Obnov(sklad.Zoznam()), (std::vector<int>{1, 2, 4}));
        QCOMPARE(Hladaj(sklad.Zoznam(), "0911"), std::vector<int>{4});

        Sklad iny(koren_);
        iny.NastavPocetKontaktov(iny.NacitajPocet());
        iny.OdstranKontakt(2);
        sklad.Obnov();
        QCOMPARE(hladanie.Hladaj(sklad.Zoznam(), "kovac"), (std::vector<int>{1, 3}));
        QCOMPARE(sklad.Zoznam().PocetKontaktovychRiadkov(), 3);

        sklad.OdstranVsetky();
        QCOMPARE(hladanie.Hladaj(sklad.Zoznam(), ""), std::vector<int>{});
        QCOMPARE(sklad.Zoznam().PocetKontaktovychRiadkov(), 0);
    }

    // A delete that stops halfway leaves the entries where the list leaves the rows:
    // contact 2 has moved to number 1, number 2 is empty.
    void indexPriPolovicnomOdstraneni() {
        Sklad sklad = NaplnenyAPrecitany();
        fs::remove(sklad.CestaKontaktu(3));
        QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.OdstranKontakt(1));
        QCOMPARE(Hladaj(sklad.Zoznam(), "silhavy"), std::vector<int>{1});
        QCOMPARE(Hladaj(sklad.Zoznam(), "kovac"), std::vector<int>{3});
        QCOMPARE(sklad.Zoznam().Zaznam(2).text, ZaznamNaHladanie(Kontakt{}).text);
    }
};

QTEST_GUILESS_MAIN(TestHladanie)
#include "tst_hladanie.moc"
