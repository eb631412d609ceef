#include "triedenie.h"

#include <QLocale>

#include <algorithm>

namespace {

constexpr int StlpecMena = 1;

} // namespace

TriedenieKontaktov::TriedenieKontaktov(const ZoznamKontaktov& zoznam, const IndexHladania& index)
    : zoznam_(zoznam), index_(index) {}

void TriedenieKontaktov::NastavStlpec(int stlpec) {
    if (stlpec == stlpec_)
        return;
    stlpec_ = stlpec;
    kluce_.clear();
}

TriedenieKontaktov::Kluc TriedenieKontaktov::VytvorKluc(int n) {
    if (!kolator_)
        kolator_.emplace(QLocale(QLocale::Slovak, QLocale::Slovakia));
    const std::string& text = zoznam_.Text(n, stlpec_);
    if (stlpec_ != StlpecMena) {
        const QString hodnota = QString::fromStdString(text);
        return {hodnota.isEmpty() ? Trieda::Prazdna : Trieda::Hodnota, kolator_->sortKey(hodnota)};
    }
    // The name column shows "meno priezvisko"; the index knows where the first name ends.
    // A space sorts before every letter, so "Novák Peter" comes before "Nováková Eva".
    const std::size_t dlzkaMena = std::min<std::size_t>(index_.Zaznam(n).dlzkaMena, text.size());
    const QString meno = QString::fromUtf8(text.data(), static_cast<qsizetype>(dlzkaMena));
    const QString priezvisko =
        QString::fromStdString(text.substr(std::min(dlzkaMena + 1, text.size())));
    if (!priezvisko.isEmpty())
        return {Trieda::Hodnota, kolator_->sortKey(priezvisko + u' ' + meno)};
    return {meno.isEmpty() ? Trieda::Prazdna : Trieda::LenMeno, kolator_->sortKey(meno)};
}

void TriedenieKontaktov::Zorad(std::vector<int>& cisla, bool zostupne) {
    kluce_.resize(static_cast<std::size_t>(index_.Pocet()));
    for (const int n : cisla) {
        auto& kluc = kluce_[static_cast<std::size_t>(n - 1)];
        if (!kluc)
            kluc = VytvorKluc(n);
    }
    std::sort(cisla.begin(), cisla.end(), [&](int a, int b) {
        const Kluc& ka = *kluce_[static_cast<std::size_t>(a - 1)];
        const Kluc& kb = *kluce_[static_cast<std::size_t>(b - 1)];
        if (ka.trieda != kb.trieda)
            return ka.trieda < kb.trieda;
        const int porovnanie = ka.kluc.compare(kb.kluc);
        if (porovnanie != 0)
            return zostupne ? porovnanie > 0 : porovnanie < 0;
        return a < b;
    });
}

void TriedenieKontaktov::KontaktPridany() {
    if (kluce_.size() + 1 == static_cast<std::size_t>(index_.Pocet()))
        kluce_.emplace_back();
}

void TriedenieKontaktov::KontaktZmeneny(int n) {
    if (n >= 1 && static_cast<std::size_t>(n) <= kluce_.size())
        kluce_[static_cast<std::size_t>(n - 1)].reset();
}

void TriedenieKontaktov::KontaktOdstraneny(int n) {
    if (n >= 1 && static_cast<std::size_t>(n) <= kluce_.size())
        kluce_.erase(kluce_.begin() + (n - 1));
}

void TriedenieKontaktov::KontaktyPosunute(int prvy, int posledny) {
    if (prvy < 1 || posledny < prvy || static_cast<std::size_t>(posledny) > kluce_.size())
        return;
    const auto zaciatok = kluce_.begin() + (prvy - 1);
    const auto koniec = kluce_.begin() + posledny;
    std::move(zaciatok + 1, koniec, zaciatok);
    (koniec - 1)->reset();
}

void TriedenieKontaktov::IndexPrestavany() {
    kluce_.clear();
}
