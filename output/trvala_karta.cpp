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

// Contact n's kept card into `vystup`; one without a UID gets a new one, and the card's
// text with it is returned to be saved. Nothing when there is nothing to save, or when the
// card's text takes no UID line (then uidNeulozeny).
std::optional<std::string> CitajSNovymUid(const Sklad& sklad, int n, KartaNaVystup& vystup) {
    const std::optional<std::string> text = sklad.CitajKartu(n);
    vystup.karta = text ? CitajZachovanuKartu(*text) : ZachovanaKarta{};
    if (!vystup.karta.uid.empty())
        return std::nullopt;
    vystup.karta.uid = NovyUid();
    std::optional<std::string> novy =
        text ? SUidom(*text, vystup.karta.uid) : TextZachovanejKarty(vystup.karta);
    vystup.uidNeulozeny = !novy;
    return novy;
}

} // namespace

std::vector<std::optional<KartaNaVystup>> KartyKontaktovNaVystup(Sklad& sklad,
                                                                 std::span<const int> cisla) {
    std::vector<std::optional<KartaNaVystup>> vystupy(cisla.size());
    // The cards that get a UID now, with their texts to save.
    std::vector<std::size_t> nove;
    std::vector<int> cislaNovych;
    std::vector<std::string> texty;
    for (std::size_t i = 0; i < cisla.size(); ++i) {
        try {
            KartaNaVystup vystup;
            if (std::optional<std::string> novy = CitajSNovymUid(sklad, cisla[i], vystup)) {
                nove.push_back(i);
                cislaNovych.push_back(cisla[i]);
                texty.push_back(std::move(*novy));
            }
            vystupy[i] = std::move(vystup);
        } catch (const ChybaSuboru&) {
            // Left out; the others go out all the same.
        }
    }
    if (nove.empty())
        return vystupy;
    std::vector<bool> ulozene(nove.size(), false);
    try {
        ulozene = sklad.UlozKarty(cislaNovych, texty);
    } catch (const ChybaSuboru&) {
        // None saved: each goes out with the UID made now.
    }
    for (std::size_t k = 0; k < nove.size(); ++k)
        vystupy[nove[k]]->uidNeulozeny = !ulozene[k];
    return vystupy;
}

KartaNaVystup KartaKontaktuNaVystup(Sklad& sklad, int n) {
    KartaNaVystup vystup;
    const std::optional<std::string> novy = CitajSNovymUid(sklad, n, vystup);
    if (!novy)
        return vystup;
    try {
        sklad.UlozKartu(n, *novy);
    } catch (const ChybaSuboru&) {
        vystup.uidNeulozeny = true;
    }
    return vystup;
}
