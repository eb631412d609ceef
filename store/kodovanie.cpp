/*
 * Converts between code page 1250 and UTF-8 one character at a time. Reading looks upper bytes up
 * in a table of 128 characters; writing searches the same pairs sorted by character, a table built
 * from the first at compile time so that the two cannot drift apart. One strict decoder serves
 * every function here that reads UTF-8, and their loops end because it moves the index on each
 * call, also on malformed input.
 */
#include "kodovanie.h"

#include <algorithm>
#include <array>

namespace {

// Code page 1250, bytes 0x80 to 0xFF. The five bytes the code page leaves undefined map to
// the C1 control of the same value, so every byte reads to one character and back.
constexpr std::array<char16_t, 128> HornaPolovica = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // 0xF8
};

// Sixteen bits are enough, since every character of the table lies below 0x10000.
struct ZnakNaBajt {
    char16_t znak;
    unsigned char bajt;
};

// Ascending order is what the binary search in BajtZnaku needs. The characters must also differ
// from each other, or one of two equal ones would write back as the other's byte.
constexpr std::array<ZnakNaBajt, 128> ZoradeneZnaky = [] {
    std::array<ZnakNaBajt, 128> tabulka{};
    for (std::size_t i = 0; i < 128; ++i)
        tabulka[i] = {HornaPolovica[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(tabulka.begin(), tabulka.end(),
              [](const ZnakNaBajt& a, const ZnakNaBajt& b) { return a.znak < b.znak; });
    return tabulka;
}();

std::optional<unsigned char> BajtZnaku(char32_t znak) {
    // The lower half is the same in both encodings and is not in the table.
    if (znak < 0x80)
        return static_cast<unsigned char>(znak);
    const auto it =
        std::lower_bound(ZoradeneZnaky.begin(), ZoradeneZnaky.end(), znak,
                         [](const ZnakNaBajt& z, char32_t hladany) { return z.znak < hladany; });
    // lower_bound stops at the first character not below the one sought, which may be a neighbour:
    // U+00C0 stops at U+00C1 and gives nothing.
    if (it == ZoradeneZnaky.end() || it->znak != znak)
        return std::nullopt;
    return it->bajt;
}

} // namespace

// text[i] is read without a check, so i must be below text.size().
std::optional<char32_t> ZnakUtf8(std::string_view text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80)
        return b0;
    int pokracovania;
    char32_t znak;
    // Bytes 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could begin only overlong forms,
    // and those from 0xF5 up only values past U+10FFFF; they all end in the last branch.
    if (b0 >= 0xC2 && b0 < 0xE0) {
        pokracovania = 1;
        znak = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 < 0xF0) {
        pokracovania = 2;
        znak = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 < 0xF5) {
        pokracovania = 3;
        znak = b0 & 0x07;
    } else {
        return std::nullopt;
    }
    // A failure returns to here, just past the first byte, so a good character after a cut
    // sequence is still read.
    const std::size_t zaciatok = i;
    for (int n = 0; n < pokracovania; ++n) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            i = zaciatok;
            return std::nullopt;
        }
        // Each step adds six bits: "\xC4\x8D" starts with 4 and gives 4 * 64 + 13 = 0x10D.
        znak = (znak << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // An overlong form ("\xC1\x81" for "A") is malformed too; taken as its character, it
    // would be written as a byte that reads back as a different text.
    constexpr char32_t Najmensi[] = {0, 0x80, 0x800, 0x10000};
    // The number of continuation bytes picks the smallest value allowed: three bytes that yield
    // less than 0x800 are refused. "\xF4\x90\x80\x80" yields 0x110000 and fails the upper limit.
    if (znak < Najmensi[pokracovania] || znak > 0x10FFFF || (znak >= 0xD800 && znak < 0xE000)) {
        i = zaciatok;
        return std::nullopt;
    }
    return znak;
}

char32_t DalsiZnakUtf8(std::string_view text, std::size_t& i) {
    return ZnakUtf8(text, i).value_or(NahradnyZnak);
}

// The value is not checked, so the caller must not pass a surrogate or anything above U+10FFFF.
void PridajZnakUtf8(std::string& ciel, char32_t znak) {
    if (znak < 0x80) {
        ciel += static_cast<char>(znak);
    } else if (znak < 0x800) {
        ciel += static_cast<char>(0xC0 | (znak >> 6));
        ciel += static_cast<char>(0x80 | (znak & 0x3F));
    } else if (znak < 0x10000) {
        // U+20AC becomes 0xE2 0x82 0xAC.
        ciel += static_cast<char>(0xE0 | (znak >> 12));
        ciel += static_cast<char>(0x80 | ((znak >> 6) & 0x3F));
        ciel += static_cast<char>(0x80 | (znak & 0x3F));
    } else {
        ciel += static_cast<char>(0xF0 | (znak >> 18));
        ciel += static_cast<char>(0x80 | ((znak >> 12) & 0x3F));
        ciel += static_cast<char>(0x80 | ((znak >> 6) & 0x3F));
        ciel += static_cast<char>(0x80 | (znak & 0x3F));
    }
}

std::string ZCp1250(std::string_view bajty) {
    std::string text;
    // Only an estimate: an upper byte grows to two or three bytes, and the string grows further if
    // needed.
    text.reserve(bajty.size() + bajty.size() / 4);
    for (const char c : bajty) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            text += c;
        else
            PridajZnakUtf8(text, HornaPolovica[b - 0x80]);
    }
    return text;
}

std::optional<std::string> DoCp1250(std::string_view text) {
    std::string bajty;
    bajty.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto znak = ZnakUtf8(text, i);
        // Malformed input and a character without a byte end alike, and the bytes gathered so far
        // are dropped.
        const auto bajt = znak ? BajtZnaku(*znak) : std::nullopt;
        if (!bajt)
            return std::nullopt;
        bajty += static_cast<char>(*bajt);
    }
    return bajty;
}

std::optional<std::string> PrvyZnakMimoCp1250(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t zaciatok = i;
        const auto znak = ZnakUtf8(text, i);
        // On malformed input i has moved by one byte, so the result is that byte alone and not
        // valid UTF-8. When nothing is returned, DoCp1250 converts the same text.
        if (!znak || !BajtZnaku(*znak))
            return std::string(text.substr(zaciatok, i - zaciatok));
    }
    return std::nullopt;
}
