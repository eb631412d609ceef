#pragma once

#include <string>
#include <string_view>

// The closest form of a UTF-8 text that code page 1250 holds, for a record. A word with a
// letter the code page lacks is written in Latin letters without marks as a whole, so that
// it reads as one word ("Hélène" → "Helene", "Peña" → "Pena", "Ølstad" → "Olstad", "Иван" →
// "Ivan", "王小明" → "wang xiao ming"); other words keep their letters. Symbols and emoji
// that the code page lacks are left out, with the space a word of nothing but them leaves;
// a space of another width is a space.
// A text the code page holds is returned as it is.
std::string NajblizsiTvarCp1250(std::string_view text);
