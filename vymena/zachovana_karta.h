#pragma once

#include "karta.h"
#include "kontakt.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a contact keeps beside its eleven fields: its permanent identity and every property
// of its card that the fields do not hold, with its group and parameters as it came. The
// store keeps it as the text of a vCard 4.0 (TextZachovanejKarty).
struct ZachovanaKarta {
    std::string uid;
    std::vector<Vlastnost> vlastnosti;

    bool JePrazdna() const { return uid.empty() && vlastnosti.empty(); }
};

// A new permanent identity: a random UUID ("0f8fad5b-d9cb-469f-a165-70867728950e").
std::string NovyUid();

// The largest card kept: the properties of a larger one (a photo of megabytes...) are not.
inline constexpr std::size_t NajvacsiaZachovanaKarta = std::size_t{1} << 20;

// The property that keeps a field's exact text while the record holds the closest form
// code page 1250 has: "X-TOBREL-PRESNE-" and the field's name ("X-TOBREL-PRESNE-MENO").
std::string NazovPresnehoTextu(std::string Kontakt::*pole);
// Properties of Tobrel's own, which no other program is given.
inline constexpr std::string_view PredponaVlastnychVlastnosti = "X-TOBREL-";
// Beside a kept FN: the display name the fields gave when it was kept. While they give it
// still, the kept FN is written in its place.
inline constexpr std::string_view NazovMenaZobrazovaneho = "X-TOBREL-MENO-FN";

// The contact as the world outside the record sees it: each field the exact text kept with
// the card while the record still holds its closest form (the field was not edited here
// since), else the record's value.
Kontakt PresnyKontakt(const Kontakt& zaznam, const ZachovanaKarta& karta);

// What a field takes of a property: a telephone's number without the "tel:" of a URI and
// the spaces after it, the first nickname of a list that holds any, else its first value.
std::string TextPola(const Vlastnost& v);

// Whether a kept property holds the value of a field of `presny` (a name, an address or
// nicknames with more parts than the fields take, a property of a group): it is written in
// the field's place.
bool ZastupujePole(const Vlastnost& v, const Kontakt& presny);

// The record's fields `stary` edited to `novy`: each kept property that held the value of a
// field that changed (ZastupujePole for the exact `stary`) takes the new value in its
// place, so that the card keeps its group, label and parameters; one whose field is now
// empty is removed. Properties of unchanged fields stay exactly as they are.
void PrepisZastupujuce(ZachovanaKarta& karta, const Kontakt& stary, const Kontakt& novy);
// The same on a kept card's text: the text as the edit leaves it, or nothing when no
// property of it held a field that changed, so that the card is then not written again.
std::optional<std::string> TextPoUprave(std::string_view text, const Kontakt& stary,
                                        const Kontakt& novy);

// "BEGIN:VCARD", "VERSION:4.0", "UID:", every kept property, "END:VCARD", CR LF line ends,
// folded at 75 octets.
std::string TextZachovanejKarty(const ZachovanaKarta& karta);

// A kept card's text read back; empty for a text that holds no card.
ZachovanaKarta CitajZachovanuKartu(std::string_view text);

// Two cards of one person made one (a card repeated in an import, contacts merged): the
// properties of `dalsia` that `karta` lacks (none of its own has that name and those
// values) go into it, and its UID where `karta` has none.
void ZlucKarty(ZachovanaKarta& karta, ZachovanaKarta&& dalsia);
