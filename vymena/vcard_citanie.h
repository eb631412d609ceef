#pragma once

#include "karta.h"

#include <string_view>

// True when the file, after any byte order mark and blank lines, starts with BEGIN:VCARD
// in any letter case.
bool JeVcard(std::string_view subor);

// Reads every card of a vCard 2.1, 3.0 or 4.0 file. A card that cannot be read (an unknown
// character set, a line that is no property, a missing END) is reported with the line it
// starts on, and the cards around it are read as usual.
// With `prijem` each card goes there as it is read, not into the result's cards.
ObsahSuboru CitajVcard(std::string_view subor, PrijemKariet prijem = {});
