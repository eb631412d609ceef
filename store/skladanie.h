#pragma once

#include <array>
#include <string>
#include <string_view>

// How texts are compared: search, the duplicates of an import, and whatever else asks
// whether two contacts say the same.

// UTF-8 text folded so that letter case and diacritics do not count: a letter of the
// code page or of Latin-1 to its base letter in small ("Š" and "š" to "s"), a letter with
// a stroke without it ("Ł" to "l", "Đ" to "d"), "ß" to "ss", "Æ" to "ae"; a combining
// mark is dropped (a decomposed "á" folds as "a"); any other character stays as it is.
std::string SkladajText(std::string_view utf8);

// The same with spaces, tabs and no-break spaces run together into one space and none at
// the ends: names and other values compared whole.
std::string SkladajHodnotu(std::string_view utf8);

// What each byte of code page 1250 folds to, as UTF-8, by the same rule: the list build
// folds the record bytes through it without decoding them.
const std::array<std::string, 256>& SkladanieBajtov();

// One telephone number as written: its digits without the separators between them, and
// whether it was written in the international form ("+421 905..." or "00421 905...",
// then without the "+" or "00").
struct CisloTelefonu {
    std::string cislice;
    bool medzinarodne = false;
};

// What a telephone number may hold between its digits without meaning anything.
constexpr bool JeOddelovacCisla(char c) {
    return c == ' ' || c == '/' || c == '-' || c == '.' || c == '(' || c == ')' || c == '+';
}

constexpr bool JeCislica(char c) {
    return c >= '0' && c <= '9';
}

// Calls `cislo(const CisloTelefonu&)` for each number a field holds: runs of digits and
// separators, each run one number. The bytes looked at are ASCII, the same in code page
// 1250 and in UTF-8.
template <class Funkcia> void PreCislaPola(std::string_view pole, Funkcia&& cislo) {
    thread_local CisloTelefonu aktualne;
    aktualne.cislice.clear();
    aktualne.medzinarodne = false;
    const auto ukonci = [&] {
        if (!aktualne.medzinarodne && aktualne.cislice.starts_with("00")) {
            aktualne.cislice.erase(0, 2);
            aktualne.medzinarodne = true;
        }
        if (!aktualne.cislice.empty())
            cislo(static_cast<const CisloTelefonu&>(aktualne));
        aktualne.cislice.clear();
        aktualne.medzinarodne = false;
    };
    for (const char c : pole) {
        if (JeCislica(c))
            aktualne.cislice += c;
        else if (c == '+' && aktualne.cislice.empty())
            aktualne.medzinarodne = true;
        else if (!JeOddelovacCisla(c))
            ukonci();
    }
    ukonci();
}

inline constexpr std::string_view SlovenskaPredvolba = "421";

// A number's digits in one form whichever way it was written: a Slovak number in the
// national form ("0905 123 456", "+421 905 123 456" and "00421905123456" all
// "0905123456"), another country's as "00" and its digits.
std::string KanonickeCislice(const CisloTelefonu& cislo);
// The same appended to `ciel`.
void PridajKanonickeCislice(std::string& ciel, const CisloTelefonu& cislo);

// The canonical digits of each number a field holds, between single spaces; nothing for a
// field without digits.
std::string CisliceTelefonu(std::string_view pole);
