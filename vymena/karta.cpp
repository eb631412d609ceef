/*
 * Helpers for reading contacts: lookups in a property, stepping over line ends, and a capped list
 * of notices, where Upozorni counts those past the cap for DokonciUpozornenia to report at the
 * end.
 */
#include "karta.h"

#include <algorithm>

bool Vlastnost::MaTyp(std::string_view typ) const {
    return std::find(typy.begin(), typy.end(), typ) != typy.end();
}

const std::string& Vlastnost::Hodnota(std::size_t i) const {
    // Static, so that the reference returned for a missing part outlives the call.
    static const std::string prazdna;
    return i < hodnoty.size() ? hodnoty[i] : prazdna;
}

std::size_t KoniecRiadka(std::string_view text, std::size_t i) {
    // CR LF counts as one line end: from its CR the result is i + 2.
    if (i < text.size() && text[i] == '\r')
        return i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
    return i < text.size() && text[i] == '\n' ? i + 1 : i;
}

void ObsahSuboru::Upozorni(int riadok, std::string text) {
    if (upozornenia.size() < NajviacUpozorneni) {
        upozornenia.push_back({riadok, std::move(text)});
        return;
    }
    // With 100 listed, the 101st sets the line that the closing notice names.
    if (nevypisanych_++ == 0)
        prvyNevypisany_ = riadok;
}

void ObsahSuboru::DokonciUpozornenia() {
    // Pushed directly, since Upozorni at its cap would only count it.
    if (nevypisanych_ > 0)
        upozornenia.push_back({prvyNevypisany_, "ďalšie upozornenia od tohto riadka sa už "
                                                "neuvádzajú (počet: " +
                                                    std::to_string(nevypisanych_) + ")"});
}

bool JeMobil(const Vlastnost& v) {
    return v.MaTyp("cell") || v.MaTyp("mobile") || v.MaTyp("iphone");
}

bool JeInyTelefon(const Vlastnost& v) {
    return v.MaTyp("fax") || v.MaTyp("pager");
}

bool JeVlastnostDat(std::string_view nazov) {
    return nazov == "PHOTO" || nazov == "LOGO" || nazov == "SOUND" || nazov == "KEY";
}
