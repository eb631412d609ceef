#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// ASCII alone: the letter case of names of files, headers, properties and character sets,
// which are ASCII whatever the text around them, and the blanks around a value.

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

inline std::string VelkeAscii(std::string_view text) {
    std::string velke(text);
    for (char& c : velke)
        c = VelkePismenoAscii(c);
    return velke;
}

constexpr bool RovnakeBezVelkostiAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (MalePismenoAscii(a[i]) != MalePismenoAscii(b[i]))
            return false;
    return true;
}

constexpr bool ZacinaBezVelkostiAscii(std::string_view text, std::string_view zaciatok) {
    return text.size() >= zaciatok.size() &&
           RovnakeBezVelkostiAscii(text.substr(0, zaciatok.size()), zaciatok);
}

// The text without the spaces and tabs at its ends.
constexpr std::string_view BezMedzierOkolo(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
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
