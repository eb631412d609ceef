#pragma once

#include <optional>
#include <string>
#include <string_view>

// Files are code page 1250; memory is UTF-8. Both directions are exact: every byte reads
// to one character and that character writes back to the same byte.

// Bytes of a file to UTF-8 text. Never fails.
std::string ZCp1250(std::string_view bajty);

// The character of UTF-8 text at text[i], i moved past it; on malformed bytes (a bad or cut
// sequence, an overlong form, a surrogate) nothing, and i moves past one byte.
std::optional<char32_t> ZnakUtf8(std::string_view text, std::size_t& i);

inline constexpr char32_t NahradnyZnak = 0xFFFD;

// The same with each malformed byte as U+FFFD.
char32_t DalsiZnakUtf8(std::string_view text, std::size_t& i);

// Appends the character as UTF-8.
void PridajZnakUtf8(std::string& ciel, char32_t znak);

// UTF-8 text to file bytes, or nothing when a character (or malformed UTF-8) has no byte
// in the code page. Nothing is ever replaced by '?' or dropped.
std::optional<std::string> DoCp1250(std::string_view text);

// The first character of text that the code page cannot hold, as UTF-8, for messages and
// for text boxes that refuse such input.
std::optional<std::string> PrvyZnakMimoCp1250(std::string_view text);
