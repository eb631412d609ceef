#pragma once

#include "karta.h"
#include "kontakt.h"
#include "zachovana_karta.h"

#include <optional>
#include <string>
#include <vector>

// A card in Tobrel's eleven fields, and the rest of it kept with the contact.
struct MapovanyKontakt {
    Kontakt kontakt;
    // The card's UID and every property the fields do not hold.
    ZachovanaKarta karta;
    // The exact fields, when some field holds the closest form code page 1250 has of a
    // text it cannot hold (the exact text is kept with the card).
    std::optional<Kontakt> presny;
    // What cannot be kept, one kind per card: "riadiace znaky" (a vCard cannot carry
    // them), the properties of a card too large to keep.
    std::vector<std::string> nezachovane;
};

// Values without control characters (but the tab, and the line breaks of the properties
// kept), told once per card as "riadiace znaky", and without the spaces around them; a
// line break in what a field takes is a space. First name and surname from N, else from
// FN (an organisation's FN, or one with a comma, whole as the surname), else the
// organisation's name as the surname; the nickname (Android's X-ANDROID-CUSTOM one too),
// job title, the preferred, else home, else first address; the first telephone that is no
// mobile, fax or pager and the first mobile (a preferred one first), each field taking a
// second number of the other kind when it has none of its own; the preferred, else first
// e-mail; the first web page. Every other property is kept with the card, and the UID
// (X-ANNIVERSARY as the ANNIVERSARY of the kept 4.0 card); a name, nicknames or an address
// with more parts than the fields take, and a property of a group, are kept whole, and so
// is a display name other than the one the fields give. A field code page 1250 cannot
// hold gets its closest form and its exact text is kept. A card whose kept properties
// would take more than NajvacsiaZachovanaKarta keeps none of them.
MapovanyKontakt Mapuj(Karta karta);
