#pragma once

// The whole card the crash test's driver gives a contact: its name, unique over every run,
// is all it holds, so that a card found with another contact shows.

#include <string>

inline std::string KartaHavarie(const std::string& nazov) {
    return "BEGIN:VCARD\r\nVERSION:4.0\r\nNOTE:karta " + nazov + "\r\nEND:VCARD\r\n";
}

// The name of such a card, "?" for any other text.
inline std::string NazovKartyHavarie(const std::string& karta) {
    const std::string zaciatok = KartaHavarie("");
    const std::string koniec = "\r\nEND:VCARD\r\n";
    const std::size_t predpona = zaciatok.size() - koniec.size();
    if (karta.size() <= zaciatok.size() || karta.compare(0, predpona, zaciatok, 0, predpona) != 0 ||
        !karta.ends_with(koniec))
        return "?";
    return karta.substr(predpona, karta.size() - zaciatok.size());
}
