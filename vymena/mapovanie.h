#pragma once

#include "karta.h"
#include "kontakt.h"

#include <string>
#include <vector>

// A card in Tobrel's eleven fields, with what the fields have no place for.
struct MapovanyKontakt {
    Kontakt kontakt;
    // One kind per value that is not kept ("organizácia", "ďalšie telefónne čísla"...).
    std::vector<std::string> nezachovane;
};

// Values without control characters (but the tab), told once per card as "riadiace
// znaky", and without the spaces around them. First name and surname from N, else from FN
// (an organisation's FN whole as the surname), else the organisation's name as the
// surname; the nickname (Android's X-ANDROID-CUSTOM one too), job title, the preferred,
// else home, else first address; the first telephone that is no mobile, fax or pager (a
// preferred one first) and the first mobile, each field taking a second number of the
// other kind when it has none of its own; the preferred, else first e-mail; the first web
// page.
MapovanyKontakt Mapuj(Karta karta);
