#pragma once

#include <string>
#include <string_view>

// Letter case of ASCII alone: names of files, headers, properties and character sets,
// which are ASCII whatever the text around them.

constexpr char MalePismenoAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char VelkePismenoAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string MaleAscii(std::string_view text) {
    std::string male(text);
    for (char& c : male)
        c = MalePismenoAscii(c);
    return male;
}

// The value of a hexadecimal digit in either letter case; -1 for any other character.
constexpr int HodnotaHexCislice(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
