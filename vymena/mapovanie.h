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

// First name and surname from N, else from FN; the nickname, job title, the preferred,
// else home, else first address; the first telephone that is no mobile, fax or pager
// (a preferred one first); the first mobile; the preferred, else first e-mail; the first
// web page.
MapovanyKontakt Mapuj(const Karta& karta);
