#pragma once

#include "karta.h"

#include <string_view>

// Reads a CSV export of contacts (Google Contacts, Outlook in English, Slovak or Czech,
// Thunderbird): comma, semicolon or tab separated, as the header shows; quoted fields
// with doubled quotes and line breaks, a quote that closes nowhere a value could end read
// as a character; UTF-16 with a byte order mark, else UTF-8 or code page 1250 decided for
// each value (valid UTF-8 is UTF-8 unless the file is code page 1250 throughout), so that
// a stray byte costs no more than its value. Each row becomes one card of the properties
// its columns describe; a value in another character set than the file's, a quoted value
// over several lines and a quote read as a character are told in `upozornenia` with
// their line and column. A header with no column the reader knows leaves the file
// unread, with a message naming the columns found; a file that is no text with a header
// row (a picture, a PDF...) is left unread with a message that says so.
// With `prijem` each row's card goes there as it is read, not into the result's cards.
ObsahSuboru CitajCsv(std::string_view subor, PrijemKariet prijem = {});
