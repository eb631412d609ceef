#include "trvala_karta.h"

#include "ascii.h"
#include "chyba_suboru.h"
#include "sklad.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

// The card's text with a UID line before its last END:VCARD; nothing when it has none.
std::optional<std::string> SUidom(std::string_view text, std::string_view uid) {
    std::optional<std::size_t> koniecKarty;
    for (std::size_t riadok = 0; riadok < text.size();) {
        std::size_t dalsi = text.find('\n', riadok);
        dalsi = dalsi == std::string_view::npos ? text.size() : dalsi + 1;
        std::string_view obsah = text.substr(riadok, dalsi - riadok);
        while (!obsah.empty() && (obsah.back() == '\n' || obsah.back() == '\r'))
            obsah.remove_suffix(1);
        if (RovnakeBezVelkostiAscii(obsah, "END:VCARD"))
            koniecKarty = riadok;
        riadok = dalsi;
    }
    if (!koniecKarty)
        return std::nullopt;
    return std::string(text.substr(0, *koniecKarty)) + "UID:" + std::string(uid) + "\r\n" +
           std::string(text.substr(*koniecKarty));
}

} // namespace

KartaNaVystup KartaKontaktuNaVystup(Sklad& sklad, int n) {
    const std::optional<std::string> text = sklad.CitajKartu(n);
    KartaNaVystup vystup{text ? CitajZachovanuKartu(*text) : ZachovanaKarta{}};
    if (!vystup.karta.uid.empty())
        return vystup;
    vystup.karta.uid = NovyUid();
    const std::optional<std::string> novy =
        text ? SUidom(*text, vystup.karta.uid) : TextZachovanejKarty(vystup.karta);
    if (!novy) {
        vystup.uidNeulozeny = true;
        return vystup;
    }
    try {
        sklad.UlozKartu(n, *novy);
    } catch (const ChybaSuboru&) {
        vystup.uidNeulozeny = true;
    }
    return vystup;
}
