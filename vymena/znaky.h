#pragma once

#include "kodovanie.h"

#include <optional>
#include <string>
#include <string_view>

// Character sets of files from other programs, and characters named for the user.
// Everything leaves here as UTF-8.

// A file's bytes with a byte order mark taken off: UTF-16 (either order) is converted to
// UTF-8. `unicode` tells that a mark said what the bytes are.
struct BajtySuboru {
    std::string bajty;
    bool unicode = false;
};
BajtySuboru BezZnackyPoradia(std::string_view subor);

bool JePlatneUtf8(std::string_view bajty);
bool JeAscii(std::string_view bajty);

// Text without a named character set: UTF-8 when it is valid UTF-8, else code page 1250.
std::string Utf8AleboCp1250(std::string_view bajty);

// Bytes in the character set of that name (any name Qt knows, in any letter case). Nothing
// when the name is unknown or the bytes are not valid in it; `chyba` then says which.
std::optional<std::string> Dekoduj(std::string_view bajty, std::string_view znakovaSada,
                                   std::string& chyba);

// A character as a message names it: itself, or "U+FE0F" for one that draws nothing of
// its own (a control, format or private-use character, a mark without its letter, a
// space other than the plain one, an unassigned code).
std::string NazovZnaku(char32_t znak);
