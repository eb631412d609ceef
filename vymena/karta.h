#pragma once

#include "ciel_stlpca.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One property of a contact as another program wrote it, decoded to UTF-8 and unescaped:
// a vCard line, or what a CSV row's columns say of one telephone, address, name...
struct Vlastnost {
    std::string nazov; // upper case, without its group: "TEL", "ADR", "N"...
    // Lower case: "cell", "home", "voice"... from TYPE= lists and bare 2.1 types.
    std::vector<std::string> typy;
    // PREF=n, or 1 for a "pref" type; 0 when the property is not marked preferred.
    int preferencia = 0;
    // The value's parts: the components of N and ADR, the values of NICKNAME and
    // CATEGORIES, otherwise the one value.
    std::vector<std::string> hodnoty;
    // The value is a URI ("tel:+421..."): VALUE=uri, or a 4.0 value of no stated type.
    bool uri = false;
    // A base64 value (a photo, a key...) or a data: URI: the one value holds the base64
    // text or the URI as written, without the whitespace of its folding.
    bool binarna = false;
    // The group before the name ("item1" of "item1.TEL"), as written; empty without one.
    std::string skupina = {};
    // Every parameter but TYPE and PREF, in the order written: name upper case, value as
    // written (unquoted), so that a kept property is written back as it came.
    std::vector<std::pair<std::string, std::string>> parametre = {};

    bool MaTyp(std::string_view typ) const;
    const std::string& Hodnota(std::size_t i = 0) const;
    bool operator==(const Vlastnost&) const = default;
};

// PHOTO, LOGO, SOUND and KEY: the properties whose value may be the data itself, which 4.0
// writes as a data: URI.
bool JeVlastnostDat(std::string_view nazov);

// A telephone of a mobile: of the type cell, mobile or iphone.
bool JeMobil(const Vlastnost& v);
// A telephone that is no number to call: a fax or a pager.
bool JeInyTelefon(const Vlastnost& v);

// One contact as read: a vCard card or a CSV row, with the line it starts on.
struct Karta {
    int riadok = 0;
    std::vector<Vlastnost> vlastnosti;
    bool operator==(const Karta&) const = default;
};

// A card or a row that could not be read, and why.
struct ChybaKarty {
    int riadok = 0;
    std::string dovod;
    bool operator==(const ChybaKarty&) const = default;
};

// Where a reader hands each card as soon as it is read, so that the cards of a large file
// are never all held at once.
using PrijemKariet = std::function<void(Karta&& karta)>;

// Something read in a way the file did not plainly say, for the person to check: a value
// of another character set, a quoted value over several lines, a quote read as a character.
struct UpozornenieCitania {
    int riadok = 0;
    std::string text;
    bool operator==(const UpozornenieCitania&) const = default;
};

// A CSV header the reader does not know, for the person to say where each column goes:
// each column's name, its first three values that hold anything, and the guess.
struct StlpceNaPriradenie {
    std::vector<std::string> hlavicky;
    std::vector<std::vector<std::string>> ukazky;
    std::vector<CielStlpca> odhad;
};

struct ObsahSuboru {
    // The cards read, when no PrijemKariet took them.
    std::vector<Karta> karty;
    std::vector<ChybaKarty> chyby;
    std::vector<UpozornenieCitania> upozornenia;
    // Set when the file as a whole cannot be read (a CSV header of unknown columns...);
    // nothing of it is imported then.
    // It is set before any card is handed on.
    std::string chybaSuboru;
    // Set, with no card read, when the CSV header is one the reader does not know and no
    // remembered choice fits it.
    std::optional<StlpceNaPriradenie> naPriradenie;
    PrijemKariet prijem;

    void Pridaj(Karta&& karta) {
        if (prijem)
            prijem(std::move(karta));
        else
            karty.push_back(std::move(karta));
    }

    // Enough notices to show what the file is like; of a file of many thousand cards with
    // the same quirk in each, the rest are only counted.
    static constexpr std::size_t NajviacUpozorneni = 100;
    void Upozorni(int riadok, std::string text);
    // After the last card: how many notices were not listed, if any.
    void DokonciUpozornenia();

private:
    std::size_t nevypisanych_ = 0;
    int prvyNevypisany_ = 0;
};

// Past the line end (CR LF, LF or CR) at text[i], if one is there.
std::size_t KoniecRiadka(std::string_view text, std::size_t i);
