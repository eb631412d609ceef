/*
 * Turns a kept card into vCard 4.0 text and back, and carries an edit of the contact record into
 * the kept properties that hold its fields. TextPoUprave runs the whole path: it parses the text,
 * has PrepisZastupujuce change the card, and writes it again. Which property belongs to a field is
 * decided by value, through PresnyKontakt, TextPola and ZastupujePole, so the matching has to be
 * done against the old record, before the card changes.
 */
#include "zachovana_karta.h"

#include "najblizsi_tvar.h"
#include "vcard_citanie.h"
#include "vcard_zapis.h"

#include "ascii.h"

#include <QUuid>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// Each field's name in its property, in record order.
constexpr std::array<std::string_view, PocetPoliKontaktu> NazvyPoli = {
    "MENO",  "PRIEZVISKO", "PREZYVKA", "FUNKCIA", "ULICA", "MESTO",
    "PSC",   "TELEFON",    "EMAIL",    "WEB",     "MOBIL",
};

} // namespace

// 36 characters: hexadecimal digits in groups of 8, 4, 4, 4 and 12, joined by "-".
std::string NovyUid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

// Finds the name by position, so NazvyPoli has to stay in step with PoliaKontaktu; a member that
// is not in PoliaKontaktu gives an empty name.
std::string NazovPresnehoTextu(std::string Kontakt::*pole) {
    for (std::size_t i = 0; i < PoliaKontaktu.size(); ++i)
        if (PoliaKontaktu[i] == pole)
            return std::string(PredponaVlastnychVlastnosti) + "PRESNE-" + std::string(NazvyPoli[i]);
    return {};
}

// An exact text counts only while its closest windows-1250 form equals the record's field. Once
// the field is edited the two differ, and the record's own text stands.
Kontakt PresnyKontakt(const Kontakt& zaznam, const ZachovanaKarta& karta) {
    Kontakt presny = zaznam;
    for (const auto pole : PoliaKontaktu) {
        const std::string nazov = NazovPresnehoTextu(pole);
        for (const Vlastnost& v : karta.vlastnosti)
            if (v.nazov == nazov && NajblizsiTvarCp1250(v.Hodnota()) == zaznam.*pole) {
                presny.*pole = v.Hodnota();
                // The first text that fits wins; later ones of the same name are not looked at.
                break;
            }
    }
    return presny;
}

std::string TextPola(const Vlastnost& v) {
    if (v.nazov == "NICKNAME" || v.nazov == "X-NICKNAME") {
        const auto prva = std::find_if(v.hodnoty.begin(), v.hodnoty.end(),
                                       [](const std::string& h) { return !h.empty(); });
        return prva == v.hodnoty.end() ? std::string() : *prva;
    }
    // Only the value's letters are lowered for the comparison, as the prefix is lower case
    // already: with `uri` set, "TEL: 123" gives "123".
    constexpr std::string_view predpona = "tel:";
    const std::string& hodnota = v.Hodnota();
    if (v.nazov == "TEL" && v.uri && hodnota.size() >= predpona.size() &&
        std::equal(predpona.begin(), predpona.end(), hodnota.begin(),
                   [](char a, char b) { return a == MalePismenoAscii(b); }))
        return std::string(BezMedzierOkolo(std::string_view(hodnota).substr(predpona.size())));
    return hodnota;
}

bool ZastupujePole(const Vlastnost& v, const Kontakt& presny) {
    if (v.binarna)
        return false;
    // An empty field matches nothing, or a property without a value would stand for it.
    const auto je = [&](const std::string& pole) { return !pole.empty() && TextPola(v) == pole; };
    if (v.nazov == "TEL")
        return je(presny.telefon) || je(presny.mobil);
    if (v.nazov == "EMAIL")
        return je(presny.email);
    if (v.nazov == "URL")
        return je(presny.web);
    if (v.nazov == "TITLE")
        return je(presny.funkcia);
    // Further components are not compared, so a name with a middle name or a title still stands
    // for the two fields.
    if (v.nazov == "N")
        return v.Hodnota(0) == presny.priezvisko && v.Hodnota(1) == presny.meno;
    // Without the first condition an address of a post box alone would match a record that has no
    // address.
    if (v.nazov == "ADR")
        return (!presny.ulica.empty() || !presny.mesto.empty() || !presny.psc.empty()) &&
               v.Hodnota(2) == presny.ulica && v.Hodnota(3) == presny.mesto &&
               v.Hodnota(5) == presny.psc;
    if (v.nazov == "NICKNAME")
        return !presny.prezyvka.empty() && v.Hodnota() == presny.prezyvka;
    return false;
}

// A property is found by the exact old texts, but a change is judged between the two records. A
// field left alone therefore keeps its property untouched, with characters the record could not
// hold.
void PrepisZastupujuce(ZachovanaKarta& karta, const Kontakt& stary, const Kontakt& novy) {
    const Kontakt presny = PresnyKontakt(stary, karta);
    std::vector<Vlastnost> vlastnosti;
    for (Vlastnost& v : karta.vlastnosti) {
        if (!ZastupujePole(v, presny)) {
            vlastnosti.push_back(std::move(v));
            continue;
        }
        // Grows a short list first: an address of four values gets six before the postcode is set
        // at index 5.
        const auto hodnota = [&](std::size_t i) -> std::string& {
            if (v.hodnoty.size() <= i)
                v.hodnoty.resize(i + 1);
            return v.hodnoty[i];
        };
        const auto zmenene = [&](std::initializer_list<std::string Kontakt::*> polia) {
            return std::any_of(polia.begin(), polia.end(),
                               [&](auto p) { return stary.*p != novy.*p; });
        };
        // The one value of a property that holds one field, and that field now; a URI
        // keeps its "tel:".
        const auto jedno = [&](std::string Kontakt::*pole) {
            if (!zmenene({pole}))
                return true;
            // False drops the whole property, with its parameters and group.
            if ((novy.*pole).empty())
                return false;
            const std::string text = TextPola(v);
            hodnota(0) = hodnota(0).substr(0, hodnota(0).size() - text.size()) + novy.*pole;
            return true;
        };
        bool zostava = true;
        if (v.nazov == "TEL")
            zostava =
                jedno(!presny.telefon.empty() && TextPola(v) == presny.telefon ? &Kontakt::telefon
                                                                               : &Kontakt::mobil);
        else if (v.nazov == "EMAIL")
            zostava = jedno(&Kontakt::email);
        else if (v.nazov == "URL")
            zostava = jedno(&Kontakt::web);
        else if (v.nazov == "TITLE")
            zostava = jedno(&Kontakt::funkcia);
        else if (v.nazov == "NICKNAME")
            zostava = jedno(&Kontakt::prezyvka);
        else if (v.nazov == "N" && zmenene({&Kontakt::priezvisko, &Kontakt::meno})) {
            // Only these two components are replaced; the others stay, and the property remains
            // even when both names are now empty.
            hodnota(0) = novy.priezvisko;
            hodnota(1) = novy.meno;
        } else if (v.nazov == "ADR" && zmenene({&Kontakt::ulica, &Kontakt::mesto, &Kontakt::psc})) {
            hodnota(2) = novy.ulica;
            hodnota(3) = novy.mesto;
            hodnota(5) = novy.psc;
            // An address goes once all three fields are empty, whatever its other components hold.
            zostava = !novy.ulica.empty() || !novy.mesto.empty() || !novy.psc.empty();
        }
        if (zostava)
            vlastnosti.push_back(std::move(v));
    }
    karta.vlastnosti = std::move(vlastnosti);
}

std::optional<std::string> TextPoUprave(std::string_view text, const Kontakt& stary,
                                        const Kontakt& novy) {
    ZachovanaKarta karta = CitajZachovanuKartu(text);
    // Both sides of the comparison come from the same writer, so a `text` merely folded or ordered
    // differently is not taken for an edit.
    const std::string pred = TextZachovanejKarty(karta);
    PrepisZastupujuce(karta, stary, novy);
    std::string po = TextZachovanejKarty(karta);
    if (po == pred)
        return std::nullopt;
    return po;
}

std::string TextZachovanejKarty(const ZachovanaKarta& karta) {
    std::string text = "BEGIN:VCARD\r\nVERSION:4.0\r\n";
    if (!karta.uid.empty()) {
        Vlastnost uid;
        uid.nazov = "UID";
        uid.hodnoty = {karta.uid};
        PridajVlastnost(text, uid, VerziaVcard::V40);
    }
    for (const Vlastnost& v : karta.vlastnosti)
        PridajVlastnost(text, v, VerziaVcard::V40);
    text += "END:VCARD\r\n";
    return text;
}

// Takes the first card alone and drops the reader's notices; text without a readable card gives an
// empty one. The first non-empty UID becomes the card's, and any after it stays among the
// properties.
ZachovanaKarta CitajZachovanuKartu(std::string_view text) {
    ObsahSuboru obsah = CitajVcard(text);
    ZachovanaKarta karta;
    if (obsah.karty.empty())
        return karta;
    for (Vlastnost& v : obsah.karty.front().vlastnosti) {
        if (v.nazov == "UID" && karta.uid.empty())
            karta.uid = v.Hodnota();
        else
            karta.vlastnosti.push_back(std::move(v));
    }
    return karta;
}

void ZlucKarty(ZachovanaKarta& karta, ZachovanaKarta&& dalsia) {
    for (Vlastnost& v : dalsia.vlastnosti) {
        // Parameters, types and group are not compared: the same number kept as HOME and arriving
        // as WORK stays HOME. The list searched grows as the loop runs, so repeats within `dalsia`
        // are dropped too.
        if (std::none_of(karta.vlastnosti.begin(), karta.vlastnosti.end(), [&](const Vlastnost& w) {
                return w.nazov == v.nazov && w.hodnoty == v.hodnoty;
            }))
            karta.vlastnosti.push_back(std::move(v));
    }
    // A UID already there wins, so the merged card keeps its identity.
    if (karta.uid.empty())
        karta.uid = std::move(dalsia.uid);
}
