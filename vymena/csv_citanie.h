#pragma once

#include "karta.h"

#include <string_view>

// Reads a CSV export of contacts (Google Contacts, Outlook in English, Slovak or Czech,
// Thunderbird): comma, semicolon or tab separated, as the header shows; quoted fields
// with doubled quotes and line breaks; UTF-8 with or without a byte order mark, UTF-16
// with one, else code page 1250. Each row becomes one card of the properties its columns
// describe. A header with no column the reader knows leaves the file unread, with a
// message naming the columns found; a file that is no text with a header row (a picture,
// a PDF...) is left unread with a message that says so.
// With `prijem` each row's card goes there as it is read, not into the result's cards.
ObsahSuboru CitajCsv(std::string_view subor, PrijemKariet prijem = {});
