#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// The rules every text file of the program follows: code page 1250, lines ended by CR LF
// when written; when read, a line ends at CR (an LF right after it belongs to that line
// end), a lone LF stays inside the line, and a byte 0x1A ends the file.

// The byte that ends a text file when read.
inline constexpr char KoniecSuboru = 0x1A;
// The bytes no line can hold: its end, CR or LF, and the end of the file.
inline constexpr std::string_view NepovoleneVRiadku = "\r\n\x1A";

// Reads one file's bytes from memory, line by line or number by number.
class CitacTextu {
public:
    // `cesta` only names the file in error messages.
    CitacTextu(std::string obsah, std::filesystem::path cesta);

    bool Koniec() const { return pozicia_ >= obsah_.size(); }

    // The next line's bytes without its line end; at the end of the file the empty text.
    std::string_view CitajRiadok();

    // Skips spaces, tabs and line ends, takes up to 32 characters to the next blank and
    // reads them as a signed decimal that fits 32 bits; then skips the rest of the line.
    // At the end of the file the number is 0. Anything else raises ChybaSuboru.
    std::int32_t CitajCislo();

private:
    void PreskocZvysokRiadka();

    std::string obsah_;
    std::size_t pozicia_ = 0;
    std::filesystem::path cesta_;
};

// UTF-8 lines as the bytes of a text file: each line in code page 1250 followed by CR LF.
// A line holding CR, LF or 0x1A, or a character the code page lacks, raises ChybaSuboru
// naming `cesta`, so nothing that would read back differently is ever written.
std::string ZakodujRiadky(std::span<const std::string> riadky, const std::filesystem::path& cesta);

// The bytes of a file of numbers, one a line.
std::string RiadkyCisel(std::initializer_list<int> cisla);
