#pragma once

#include "karta.h"

#include <string_view>

// True when the file, after any byte order mark, starts with BEGIN:VCARD in any letter
// case, or has it on a line of its first 4 KiB after lines of other text without a quote.
bool JeVcard(std::string_view subor);

// Reads every card of a vCard 2.1, 3.0 or 4.0 file (without VERSION by the rules of 3.0,
// with the forms of 2.1). What is wrong in a card costs the line, not the card: a line
// that is no property is left out, a value not valid in its character set is read in
// windows-1250, a card without END:VCARD ends where the next begins or the file ends; each
// is told in `upozornenia` with its line, as is the first text outside the cards. Only a
// card with no property at all is reported among the cards not read.
// A line break in a value (the escape "\n", a CR or LF of quoted-printable, a bare CR) is
// read as one LF.
// With `prijem` each card goes there as it is read, not into the result's cards.
ObsahSuboru CitajVcard(std::string_view subor, PrijemKariet prijem = {});
