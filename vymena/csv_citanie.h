#pragma once

#include "karta.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The choice made before for a CSV header of exactly these column names, if any: one
// target per column.
using HladaniePriradenia =
    std::function<std::optional<std::vector<CielStlpca>>(const std::vector<std::string>& hlavicky)>;

// Reads a CSV export of contacts (Google Contacts, Outlook in English, Slovak or Czech,
// Thunderbird): comma, semicolon or tab separated, as the header shows; quoted fields
// with doubled quotes and line breaks, a quote that closes nowhere a value could end read
// as a character; UTF-16 with a byte order mark, else UTF-8 or code page 1250 decided for
// each value (valid UTF-8 is UTF-8 unless the file is code page 1250 throughout), so that
// a stray byte costs no more than its value. Each row becomes one card of the properties
// its columns describe; a value in another character set than the file's, a quoted value
// over several lines and a quote read as a character are told in `upozornenia` with
// their line and column. A header with no name, telephone or e-mail column the reader
// knows is read by the choice `priradenia` remembers for exactly those column names;
// without one nothing is read and `naPriradenie` lists the columns with their first
// values and a guess of each, for the person to choose (a header of no names at all
// leaves the file unread with a message); a file that is no text with a header
// row (a picture, a PDF...) is left unread with a message that says so.
// With `prijem` each row's card goes there as it is read, not into the result's cards.
ObsahSuboru CitajCsv(std::string_view subor, PrijemKariet prijem = {},
                     const HladaniePriradenia& priradenia = {});

// Where each column most likely goes, by the words of its header (Outlook's in English,
// Slovak, Czech, German, Hungarian and Polish, Google's, Thunderbird's), else by its values
// (an e-mail, a web address, a postal code, a telephone number); what neither tells is
// kept with the card. `ukazky` holds some values of each column.
std::vector<CielStlpca> OdhadniCiele(const std::vector<std::string>& hlavicky,
                                     const std::vector<std::vector<std::string>>& ukazky);
