#include "karta.h"

#include <algorithm>

bool Vlastnost::MaTyp(std::string_view typ) const {
    return std::find(typy.begin(), typy.end(), typ) != typy.end();
}

const std::string& Vlastnost::Hodnota(std::size_t i) const {
    static const std::string prazdna;
    return i < hodnoty.size() ? hodnoty[i] : prazdna;
}

std::size_t KoniecRiadka(std::string_view text, std::size_t i) {
    if (i < text.size() && text[i] == '\r')
        return i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
    return i < text.size() && text[i] == '\n' ? i + 1 : i;
}
