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
