/*
 * Turns contacts and numbers into text. The eight-line card is the base: the preview indents it
 * and the store listing strings cards together, while card, titles and summary share one name
 * helper. Nothing is kept between calls.
 */
#include "texts.h"

#include <algorithm>

namespace {

constexpr const char* KoniecRiadku = "\r\n";
constexpr const char* Paticka = "Printed by Tobrel 3.0";

std::string MenoAPriezvisko(const Kontakt& k) {
    return k.meno + " " + k.priezvisko;
}

} // namespace

std::array<std::string, 8> KartaKontaktu(const Kontakt& k) {
    return {
        "Meno: " + MenoAPriezvisko(k), "Prezývka: " + k.prezyvka,
        "Funkcia: " + k.funkcia,       "Adresa: " + k.ulica + ", " + k.psc + " " + k.mesto,
        "Telefón: " + k.telefon,       "Mobil: " + k.mobil,
        "E-mail: " + k.email,          "Web: " + k.web,
    };
}

std::array<std::string, 10> NahladKontaktu(const Kontakt& k) {
    std::array<std::string, 10> nahlad;
    const auto karta = KartaKontaktu(k);
    // Two empty lines plus eight card lines fill the array exactly; a longer card would write past
    // its end.
    std::transform(karta.begin(), karta.end(), nahlad.begin() + 2,
                   [](const std::string& riadok) { return " " + riadok; });
    return nahlad;
}

std::string SpojRiadky(std::span<const std::string> riadky) {
    std::string text;
    for (std::size_t i = 0; i < riadky.size(); ++i) {
        if (i > 0) {
            text += KoniecRiadku;
        }
        text += riadky[i];
    }
    return text;
}

std::vector<std::string> VypisDatabazy(int pocet, const std::function<Kontakt(int)>& kontakt) {
    std::vector<std::string> vypis;
    for (int k = 1; k <= pocet; ++k) {
        const auto karta = KartaKontaktu(kontakt(k));
        vypis.insert(vypis.end(), karta.begin(), karta.end());
        // With pocet 2 this gives 8 + 1 + 8 lines and the trailer; with 0, the trailer alone.
        if (k < pocet) {
            vypis.emplace_back();
        }
    }
    vypis.emplace_back(Paticka);
    return vypis;
}

std::string SuhrnAdresy(const Kontakt& k) {
    return MenoAPriezvisko(k) + ", " + k.ulica + ", " + k.psc + " " + k.mesto;
}

std::string TitulokEditovania(const Kontakt& k) {
    return "Editovanie - " + MenoAPriezvisko(k);
}

std::string TitulokVlastnosti(const Kontakt& k) {
    return "Vlastnosti - " + MenoAPriezvisko(k);
}

std::string CisloVSkupinach(long long cislo, std::string_view medzera) {
    std::string text = std::to_string(cislo);
    const std::size_t znamienko = cislo < 0 ? 1 : 0;
    // Works from the right, so an insertion never shifts the digits still to be split. The sign is
    // not counted as a digit: -1250 has i go from 5 to 2, giving "-1 250", while -125 stays whole.
    for (std::size_t i = text.size(); i > znamienko + 3;) {
        i -= 3;
        text.insert(i, medzera);
    }
    return text;
}
