#pragma once

#include "kontakt.h"
#include "skladanie.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The place of a field among the lines of a record.
constexpr std::size_t PoradiePola(std::string Kontakt::*pole) {
    std::size_t i = 0;
    while (i < PoliaKontaktu.size() && PoliaKontaktu[i] != pole)
        ++i;
    return i;
}

// Searching the contacts: every field folded so that letter case and diacritics do not
// count, and the telephone numbers reduced to their digits.

// One contact as the search sees it: the eleven fields folded, one line each, and then
// the digits of its telephone and mobile numbers.
struct ZaznamHladania {
    std::string text;
    // Where the digits begin in `text`.
    std::uint32_t zaciatokCislic = 0;
    // Bytes of the first name in the list's name column ("meno priezvisko"), so that a
    // sort by surname can take the two apart.
    std::uint32_t dlzkaMena = 0;

    std::string_view Polia() const { return std::string_view(text).substr(0, zaciatokCislic); }
    std::string_view Cislice() const { return std::string_view(text).substr(zaciatokCislic); }
};

ZaznamHladania ZaznamNaHladanie(const Kontakt& k);
// The same from the eleven lines of a record file, still in code page 1250; `dlzkaMena`
// is the first name's length in UTF-8.
ZaznamHladania ZaznamNaHladanie(const std::array<std::string_view, PocetPoliKontaktu>& riadky,
                                std::size_t dlzkaMena);
// Adds what else a contact holds (the values of its kept card) to its entry: each text as a
// field of its own, so that search finds it as it finds the eleven, and each telephone's
// digits among the numbers.
void PridajDoZaznamu(ZaznamHladania& zaznam, std::span<const std::string> texty,
                     std::span<const std::string> telefony);

// Many words looked for in one pass over a text, however many they are (an Aho-Corasick
// automaton). A word that another of them holds is left out: a text that holds "kovac"
// holds "kov" too.
class AutomatSlov {
public:
    explicit AutomatSlov(std::vector<std::string> slova);

    // Each different word once, none held by another, the longest first.
    const std::vector<std::string>& Slova() const { return slova_; }
    // Whether every word occurs in `text`, in time proportional to the text's length.
    bool ObsahujeVsetky(std::string_view text) const;

private:
    struct Uzol {
        std::uint32_t prvyPrechod = 0;
        std::uint32_t pocetPrechodov = 0;
        std::uint32_t zlyhanie = 0;
        // The word kept whose end this node is, or -1.
        std::int32_t slovo = -1;
    };
    struct Prechod {
        unsigned char bajt;
        std::uint32_t ciel;
    };

    std::uint32_t Dieta(std::uint32_t uzol, unsigned char bajt) const;
    std::uint32_t Dalsi(std::uint32_t uzol, unsigned char bajt) const;

    std::vector<std::string> slova_;
    std::vector<Uzol> uzly_;
    std::vector<Prechod> prechody_;
    std::array<std::uint32_t, 256> zKorena_{};
};

// A query taken apart: its folded words, each of which must occur in some field, and,
// when it is written like a telephone number, the digits to find among the numbers.
struct Dotaz {
    std::string skladany;
    // Each different word once, none that another word holds, the longest first: a word
    // typed or pasted twice is looked for once.
    std::vector<std::string> slova;
    std::string cislice;
    // All the words at once, when there are more than are looked for one by one: however
    // long a query is, a contact then costs a few scans and one pass over its text.
    std::shared_ptr<const AutomatSlov> automat;

    bool Prazdny() const { return slova.empty(); }
};

Dotaz RozoberDotaz(std::string_view text);
bool Zodpoveda(const ZaznamHladania& zaznam, const Dotaz& dotaz);
// Whether every contact `novy` finds is one `predosly` finds too.
bool Zuzuje(const Dotaz& novy, const Dotaz& predosly);

class ZoznamKontaktov;

// The contacts the current query finds, as contact numbers in store order, by the search
// entries of the contact list.
class HladanieKontaktov {
public:
    // A query that narrows the previous one over an unchanged list filters the previous
    // result; any other searches the whole list. An empty query finds every contact.
    const std::vector<int>& Hladaj(const ZoznamKontaktov& zoznam, std::string_view text);
    // The last query searched again over the list as it is now.
    const std::vector<int>& Obnov(const ZoznamKontaktov& zoznam);

    // What the last query finds in the list as it is now; searched again only when the
    // list has changed since.
    const std::vector<int>& Najdene(const ZoznamKontaktov& zoznam);
    const Dotaz& AktualnyDotaz() const { return dotaz_; }

private:
    Dotaz dotaz_;
    std::vector<int> najdene_;
    std::uint64_t verzia_ = 0;
    bool platne_ = false;
};
