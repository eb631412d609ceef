#include "triedenie.h"

#include <QLocale>

#include <algorithm>
#include <exception>
#include <thread>

namespace {

constexpr int StlpecMena = 1;

// Below this many keys to make a thread of its own gains nothing; a key takes about a
// microsecond.
constexpr std::size_t NajmenejKlucovNaVlakno = 4096;

unsigned PocetVlakien(std::size_t klucov) {
    const auto podlaPoctu =
        static_cast<unsigned>(std::min<std::size_t>(klucov / NajmenejKlucovNaVlakno, 16));
    return std::max(1u, std::min(std::thread::hardware_concurrency(), podlaPoctu));
}

QCollator SlovenskyKolator() {
    return QCollator(QLocale(QLocale::Slovak, QLocale::Slovakia));
}

} // namespace

struct TriedenieKontaktov::NovyKluc {
    const QCollatorSortKey* kluc;
    int n;
    Trieda trieda;
};

TriedenieKontaktov::TriedenieKontaktov(ZoznamKontaktov& zoznam) : zoznam_(zoznam) {
    zoznam_.PridajPozorovatela(this);
}

TriedenieKontaktov::~TriedenieKontaktov() {
    zoznam_.OdoberPozorovatela(this);
}

void TriedenieKontaktov::NastavStlpec(int stlpec) {
    if (stlpec == stlpec_)
        return;
    stlpec_ = stlpec;
    ZahodKluce();
}

QCollator& TriedenieKontaktov::Kolator() {
    if (!kolator_)
        kolator_.emplace(SlovenskyKolator());
    return *kolator_;
}

std::pair<TriedenieKontaktov::Trieda, QString> TriedenieKontaktov::TextKluca(int n) const {
    const std::string text = zoznam_.Text(n, stlpec_);
    if (stlpec_ != StlpecMena)
        return {text.empty() ? Trieda::Prazdna : Trieda::Hodnota, QString::fromStdString(text)};
    // The name column shows "meno priezvisko"; the search entry knows where the first name
    // ends. A space sorts before every letter, so "Novák Peter" comes before "Nováková Eva".
    const std::size_t dlzkaMena = std::min<std::size_t>(zoznam_.Zaznam(n).dlzkaMena, text.size());
    const std::string_view meno = std::string_view(text).substr(0, dlzkaMena);
    const std::string_view priezvisko =
        std::string_view(text).substr(std::min(dlzkaMena + 1, text.size()));
    if (priezvisko.empty())
        return {meno.empty() ? Trieda::Prazdna : Trieda::LenMeno,
                QString::fromUtf8(meno.data(), static_cast<qsizetype>(meno.size()))};
    std::string obratene;
    obratene.reserve(text.size() + 1);
    obratene.append(priezvisko).append(1, ' ').append(meno);
    return {Trieda::Hodnota, QString::fromStdString(obratene)};
}

void TriedenieKontaktov::VytvorKluce(const std::vector<int>& cisla,
                                     std::vector<std::vector<QCollatorSortKey>>& kluce,
                                     std::vector<NovyKluc>& nove) {
    const unsigned vlakna = PocetVlakien(cisla.size());
    kluce.resize(vlakna);
    nove.resize(cisla.size());
    const auto hranica = [&](unsigned cast) { return cisla.size() * cast / vlakna; };
    const auto podlaKluca = [](const NovyKluc& a, const NovyKluc& b) {
        return a.kluc->compare(*b.kluc) < 0;
    };
    // Each part makes its keys into a vector of its own, reserved whole, so that the
    // keys stay where the entries point, and sorts its entries.
    const auto vytvorCast = [&](unsigned cast, QCollator& kolator) {
        std::vector<QCollatorSortKey>& mojeKluce = kluce[cast];
        mojeKluce.reserve(hranica(cast + 1) - hranica(cast));
        for (std::size_t i = hranica(cast); i < hranica(cast + 1); ++i) {
            auto [trieda, text] = TextKluca(cisla[i]);
            mojeKluce.push_back(kolator.sortKey(text));
            nove[i] = {&mojeKluce.back(), cisla[i], trieda};
        }
        std::sort(nove.begin() + static_cast<std::ptrdiff_t>(hranica(cast)),
                  nove.begin() + static_cast<std::ptrdiff_t>(hranica(cast + 1)), podlaKluca);
    };
    if (vlakna == 1) {
        vytvorCast(0, Kolator());
        return;
    }
    std::vector<std::exception_ptr> chyby(vlakna);
    {
        // A collator of its own for each thread: one collator is not to be shared.
        std::vector<std::jthread> pomocnici;
        for (unsigned cast = 1; cast < vlakna; ++cast)
            pomocnici.emplace_back([&, cast] {
                try {
                    QCollator kolator = SlovenskyKolator();
                    vytvorCast(cast, kolator);
                } catch (...) {
                    chyby[cast] = std::current_exception();
                }
            });
        try {
            vytvorCast(0, Kolator());
        } catch (...) {
            chyby[0] = std::current_exception();
        }
    }
    for (const std::exception_ptr& chyba : chyby)
        if (chyba)
            std::rethrow_exception(chyba);
    // The sorted parts merged pairwise, into one order.
    for (unsigned sirka = 1; sirka < vlakna; sirka *= 2)
        for (unsigned cast = 0; cast + sirka < vlakna; cast += 2 * sirka)
            std::inplace_merge(nove.begin() + static_cast<std::ptrdiff_t>(hranica(cast)),
                               nove.begin() + static_cast<std::ptrdiff_t>(hranica(cast + sirka)),
                               nove.begin() + static_cast<std::ptrdiff_t>(
                                                  hranica(std::min(cast + 2 * sirka, vlakna))),
                               podlaKluca);
}

void TriedenieKontaktov::ZaradKluce(const std::vector<int>& cisla) {
    std::vector<std::vector<QCollatorSortKey>> kluce;
    std::vector<NovyKluc> nove;
    VytvorKluce(cisla, kluce, nove);

    // The keys some contact still has; the others are left out of the merge.
    std::vector<char> pouzity(kluce_.size(), 0);
    for (const Miesto& miesto : miesta_)
        if (miesto.poradie != BezKluca)
            pouzity[miesto.poradie] = 1;

    // Both orders merged into one, equal keys once; the new rank of each old key and of
    // each new contact's key.
    std::vector<QCollatorSortKey> spolu;
    spolu.reserve(kluce_.size() + nove.size());
    std::vector<std::uint32_t> noveZoStareho(kluce_.size(), BezKluca);
    std::vector<std::uint32_t> poradieNoveho(nove.size());
    std::size_t stary = 0;
    const auto prevezmiStare = [&](std::size_t koniec) {
        for (; stary < koniec; ++stary)
            if (pouzity[stary]) {
                noveZoStareho[stary] = static_cast<std::uint32_t>(spolu.size());
                spolu.push_back(kluce_[stary]);
            }
    };
    for (std::size_t i = 0; i < nove.size(); ++i) {
        const QCollatorSortKey& kluc = *nove[i].kluc;
        if (spolu.empty() || spolu.back().compare(kluc) != 0) {
            const auto miesto =
                std::lower_bound(kluce_.begin() + static_cast<std::ptrdiff_t>(stary), kluce_.end(),
                                 kluc, [](const QCollatorSortKey& a, const QCollatorSortKey& b) {
                                     return a.compare(b) < 0;
                                 });
            prevezmiStare(static_cast<std::size_t>(miesto - kluce_.begin()));
            if (stary < kluce_.size() && kluce_[stary].compare(kluc) == 0) {
                pouzity[stary] = 1;
                prevezmiStare(stary + 1);
            } else {
                spolu.push_back(kluc);
            }
        }
        poradieNoveho[i] = static_cast<std::uint32_t>(spolu.size() - 1);
    }
    prevezmiStare(kluce_.size());

    for (Miesto& miesto : miesta_)
        if (miesto.poradie != BezKluca)
            miesto.poradie = noveZoStareho[miesto.poradie];
    for (std::size_t i = 0; i < nove.size(); ++i)
        miesta_[static_cast<std::size_t>(nove[i].n - 1)] = {poradieNoveho[i], nove[i].trieda};
    kluce_ = std::move(spolu);
}

void TriedenieKontaktov::Zorad(std::vector<int>& cisla, bool zostupne) {
    miesta_.resize(static_cast<std::size_t>(zoznam_.PocetKontaktovychRiadkov()));
    std::vector<int> bezKluca;
    for (const int n : cisla)
        if (miesta_[static_cast<std::size_t>(n - 1)].poradie == BezKluca)
            bezKluca.push_back(n);
    if (!bezKluca.empty()) {
        // A contact listed twice gets its key once.
        std::sort(bezKluca.begin(), bezKluca.end());
        bezKluca.erase(std::unique(bezKluca.begin(), bezKluca.end()), bezKluca.end());
        ZaradKluce(bezKluca);
    }

    // Class, rank and number in one integer each, so that the sort compares integers:
    // ranks are fewer than 2^30, as every contact takes far more than a byte.
    const auto posledne = static_cast<std::uint32_t>(kluce_.size() - 1);
    std::vector<std::uint64_t> poradie;
    poradie.reserve(cisla.size());
    for (const int n : cisla) {
        const Miesto& miesto = miesta_[static_cast<std::size_t>(n - 1)];
        const std::uint64_t rank = zostupne ? posledne - miesto.poradie : miesto.poradie;
        poradie.push_back(static_cast<std::uint64_t>(miesto.trieda) << 62 | rank << 32 |
                          static_cast<std::uint32_t>(n));
    }
    std::sort(poradie.begin(), poradie.end());
    for (std::size_t i = 0; i < cisla.size(); ++i)
        cisla[i] = static_cast<int>(static_cast<std::uint32_t>(poradie[i]));
}

void TriedenieKontaktov::PoNahradeni(int n) {
    if (n >= 1 && static_cast<std::size_t>(n) <= miesta_.size())
        miesta_[static_cast<std::size_t>(n - 1)] = {};
}

void TriedenieKontaktov::PoOdstraneni(const Precislovanie& precislovanie) {
    precislovanie.Uplatni(miesta_);
}

void TriedenieKontaktov::PoPrestavbe() {
    ZahodKluce();
}

void TriedenieKontaktov::ZahodKluce() {
    miesta_.clear();
    kluce_.clear();
}
