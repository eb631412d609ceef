#pragma once

#include "kodovanie.h"

#include <optional>
#include <string>
#include <string_view>

// Character sets of files from other programs, and characters named for the user.
// Everything leaves here as UTF-8.

// A file's bytes with a byte order mark taken off: UTF-16 (either order) is converted to
// UTF-8. `unicode` tells that a mark said what the bytes are. Other bytes are not copied:
// they are read where they lie, which must outlive this.
struct BajtySuboru {
    std::string_view subor;
    std::optional<std::string> zUtf16;
    bool unicode = false;

    std::string_view Bajty() const { return zUtf16 ? std::string_view(*zUtf16) : subor; }
};
BajtySuboru BezZnackyPoradia(std::string_view subor);

bool JePlatneUtf8(std::string_view bajty);
bool JeAscii(std::string_view bajty);

// Text without a named character set: UTF-8 when it is valid UTF-8, else code page 1250.
std::string Utf8AleboCp1250(std::string_view bajty);

// Text that is not valid in the character set it should be in: each stretch of bytes
// beyond ASCII that is valid UTF-8 read as UTF-8, every other one in code page 1250, which
// reads every byte. A stray byte in UTF-8 text leaves the letters around it as they are.
std::string Utf8PoUsekoch(std::string_view bajty);

// Whether text of no stated character set is mostly UTF-8: no fewer of its stretches of
// bytes beyond ASCII are valid UTF-8 than are not. Text in code page 1250 is hardly ever
// valid UTF-8 by chance, so a stray byte in UTF-8 text leaves it UTF-8, while text in code
// page 1250 throughout is told as such even where a few of its letters form UTF-8.
bool JeVacsinouUtf8(std::string_view bajty);

// Bytes in the character set of that name (any name Qt knows, in any letter case). Nothing
// when the name is unknown or the bytes are not valid in it; `chyba` then says which.
std::optional<std::string> Dekoduj(std::string_view bajty, std::string_view znakovaSada,
                                   std::string& chyba);

// Control characters are C0 (U+0000 to U+001F), DEL and C1 (U+0080 to U+009F): they draw
// nothing, and a terminal or a reader of the text takes some of them for commands.

// Leaves every control character but the tab out of a UTF-8 text; whether there was one.
bool VynechajRiadiaceZnaky(std::string& text);

// The text with every control character but the tab and the line breaks (CR, LF) written
// as its code, "U+001B": shown, but never acted on by what it is pasted into. Malformed
// UTF-8 stays as it is.
std::string RiadiaceZnakyKodom(std::string_view text);

// The start of a UTF-8 text for a message: at most 40 characters, never cut inside one,
// "…" after a longer text, and every character that draws nothing named by its code.
std::string UkazkaTextu(std::string_view text);

// A character as a message names it: itself, or "U+FE0F" for one that draws nothing of
// its own (a control, format or private-use character, a mark without its letter, a
// space other than the plain one, an unassigned code).
std::string NazovZnaku(char32_t znak);
