#pragma once

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

// The name of the file of record N, "kon<N>.jdb": N in decimal without leading zeros.

inline std::string NazovZaznamu(int n) {
    return "kon" + std::to_string(n) + ".jdb";
}

// Whether a name is a record file's in that one spelling, whatever the size of N.
inline bool JeNazovZaznamu(std::string_view nazov) {
    if (!nazov.starts_with("kon") || !nazov.ends_with(".jdb") || nazov.size() <= 7)
        return false;
    const std::string_view cislice = nazov.substr(3, nazov.size() - 7);
    return cislice.front() != '0' &&
           std::all_of(cislice.begin(), cislice.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// N of a record file name in that one spelling, or 0 where it is none or N is larger than
// an int holds.
inline int CisloZaznamu(std::string_view nazov) {
    if (!JeNazovZaznamu(nazov))
        return 0;
    int cislo = 0;
    const char* koniec = nazov.data() + nazov.size() - 4;
    const auto [zastavene, chyba] = std::from_chars(nazov.data() + 3, koniec, cislo);
    return chyba == std::errc() && zastavene == koniec ? cislo : 0;
}
