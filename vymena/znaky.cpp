/*
 * Brings bytes in various character sets to UTF-8, and strips control characters from text or
 * spells them out as codes. The decoding rests on one test, JePlatneUtf8: what passes it is kept
 * as it is, and the guessing functions read what fails it in code page 1250, whole or stretch by
 * stretch, while Dekoduj reports failure instead. Both functions for control characters step
 * through the text with DlzkaRiadiaceho, so they agree on what one is. The functions share no
 * state.
 */
#include "znaky.h"

#include "ascii.h"
#include "kodovanie.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Joins byte pairs into units and surrogate pairs into one character: D83D DE00 gives 0x10000 +
// (0x3D << 10) + 0x200 = U+1F600. Malformed input never fails, it gives NahradnyZnak.
std::string ZUtf16(std::string_view bajty, bool velkyKoniec) {
    std::string text;
    text.reserve(bajty.size());
    const auto jednotka = [&](std::size_t i) -> char16_t {
        const auto a = static_cast<unsigned char>(bajty[i]);
        const auto b = static_cast<unsigned char>(bajty[i + 1]);
        return static_cast<char16_t>(velkyKoniec ? (a << 8) | b : (b << 8) | a);
    };
    for (std::size_t i = 0; i + 1 < bajty.size(); i += 2) {
        char32_t znak = jednotka(i);
        if (znak >= 0xD800 && znak < 0xDC00 && i + 3 < bajty.size()) {
            const char16_t druha = jednotka(i + 2);
            if (druha >= 0xDC00 && druha < 0xE000) {
                znak = 0x10000 + ((znak - 0xD800) << 10) + (druha - 0xDC00);
                i += 2;
            } else {
                // Only the high half is replaced here. i has not moved past the second unit, so
                // that one is read on its own in the next round and an ordinary letter there is
                // not lost.
                znak = NahradnyZnak;
            }
        } else if (znak >= 0xD800 && znak < 0xE000) {
            znak = NahradnyZnak;
        }
        PridajZnakUtf8(text, znak);
    }
    // An odd last byte is half a unit, so it shows as one replacement character.
    if (bajty.size() % 2 != 0)
        PridajZnakUtf8(text, NahradnyZnak);
    return text;
}

} // namespace

BajtySuboru BezZnackyPoradia(std::string_view subor) {
    if (subor.starts_with("\xEF\xBB\xBF"))
        return {subor.substr(3), std::nullopt, true};
    if (subor.starts_with("\xFF\xFE"))
        return {{}, ZUtf16(subor.substr(2), false), true};
    if (subor.starts_with("\xFE\xFF"))
        return {{}, ZUtf16(subor.substr(2), true), true};
    return {subor, std::nullopt, false};
}

namespace {

// The first byte beyond ASCII from i on, or the end; eight bytes are looked at at once, as
// most text of a file is ASCII.
std::size_t ZaAscii(std::string_view bajty, std::size_t i) {
    constexpr std::uint64_t HorneBity = 0x8080808080808080u;
    for (std::uint64_t osem = 0; i + sizeof osem <= bajty.size(); i += sizeof osem) {
        // Copied, since the position need not be aligned for a 64-bit read. The test for a high
        // bit in any byte does not depend on byte order.
        std::memcpy(&osem, bajty.data() + i, sizeof osem);
        if (osem & HorneBity)
            break;
    }
    // Finds the exact byte within the eight that stopped the loop above, and covers a tail shorter
    // than eight.
    while (i < bajty.size() && static_cast<unsigned char>(bajty[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

bool JeAscii(std::string_view bajty) {
    return ZaAscii(bajty, 0) == bajty.size();
}

bool JePlatneUtf8(std::string_view bajty) {
    for (std::size_t i = ZaAscii(bajty, 0); i < bajty.size(); i = ZaAscii(bajty, i))
        if (!ZnakUtf8(bajty, i))
            return false;
    return true;
}

std::string Utf8AleboCp1250(std::string_view bajty) {
    if (JePlatneUtf8(bajty))
        return std::string(bajty);
    return ZCp1250(bajty);
}

std::string Utf8PoUsekoch(std::string_view bajty) {
    std::string text;
    text.reserve(bajty.size() * 2);
    for (std::size_t i = 0; i < bajty.size();) {
        if (static_cast<unsigned char>(bajty[i]) < 0x80) {
            text += bajty[i++];
            continue;
        }
        const std::size_t zaciatok = i;
        while (i < bajty.size() && static_cast<unsigned char>(bajty[i]) >= 0x80)
            ++i;
        // A stretch is judged as a whole: C3 A1 between ASCII letters stays "á", but C3 A1 E1 is
        // not valid UTF-8, so all three bytes are read in code page 1250.
        text += Utf8AleboCp1250(bajty.substr(zaciatok, i - zaciatok));
    }
    return text;
}

bool JeVacsinouUtf8(std::string_view bajty) {
    long long platnych = 0;
    long long neplatnych = 0;
    for (std::size_t i = ZaAscii(bajty, 0); i < bajty.size(); i = ZaAscii(bajty, i)) {
        const std::size_t zaciatok = i;
        while (i < bajty.size() && static_cast<unsigned char>(bajty[i]) >= 0x80)
            ++i;
        ++(JePlatneUtf8(bajty.substr(zaciatok, i - zaciatok)) ? platnych : neplatnych);
    }
    // A tie counts as UTF-8, and so does text that is empty or all ASCII, with 0 against 0.
    return platnych >= neplatnych;
}

std::optional<std::string> Dekoduj(std::string_view bajty, std::string_view znakovaSada,
                                   std::string& chyba) {
    const std::string nazov = MaleAscii(znakovaSada);
    if (nazov == "utf-8" || nazov == "utf8") {
        if (JePlatneUtf8(bajty))
            return std::string(bajty);
        chyba = "text nie je platný v znakovej sade " + std::string(znakovaSada);
        return std::nullopt;
    }
    if (JeAscii(bajty) && nazov != "utf-16" && nazov != "utf-32")
        return std::string(bajty);
    // The store's own table is exact for all 256 bytes, where a general converter leaves
    // the five undefined ones as errors.
    if (nazov == "windows-1250" || nazov == "cp1250" || nazov == "x-cp1250")
        return ZCp1250(bajty);
    // Stateless makes a sequence cut off at the end of the bytes an error, instead of being held
    // back for a next call that never comes.
    QStringDecoder dekoder(std::string(znakovaSada).c_str(), QStringConverter::Flag::Stateless);
    if (!dekoder.isValid()) {
        chyba = "neznáma znaková sada " + std::string(znakovaSada);
        return std::nullopt;
    }
    const QString text = dekoder.decode(QByteArrayView(bajty.data(), bajty.size()));
    if (dekoder.hasError()) {
        chyba = "text nie je platný v znakovej sade " + std::string(znakovaSada);
        return std::nullopt;
    }
    return text.toStdString();
}

namespace {

bool JeRiadiaci(char32_t znak) {
    return znak < 0x20 || (znak >= 0x7F && znak <= 0x9F);
}

// The bytes of the control character at text[i] (1 for C0 and DEL, 2 for C1 in UTF-8), or
// 0 when none starts there; `znak` is set to it.
std::size_t DlzkaRiadiaceho(std::string_view text, std::size_t i, char32_t& znak) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
        znak = b;
        return JeRiadiaci(znak) ? 1 : 0;
    }
    // U+0080 to U+009F are C2 80 to C2 9F in UTF-8, so the second byte equals the code itself. C2
    // A0, the no-break space, passes this test but is no control character and gives 0 below.
    if (b != 0xC2 || i + 1 >= text.size() ||
        (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80)
        return 0;
    znak = static_cast<unsigned char>(text[i + 1]);
    return JeRiadiaci(znak) ? 2 : 0;
}

std::string Kod(char32_t znak) {
    // Holds the longest result: "U+", eight hexadecimal digits and the closing zero make 11.
    char kod[12];
    std::snprintf(kod, sizeof kod, "U+%04X", static_cast<unsigned>(znak));
    return kod;
}

} // namespace

bool VynechajRiadiaceZnaky(std::string& text) {
    // Most values hold no byte a control character starts with: one plain pass tells.
    if (std::none_of(text.begin(), text.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b < 0x20 || b == 0x7F || b == 0xC2;
        }))
        return false;
    // The text is compacted in place: ciel never runs ahead of i, so no byte is overwritten before
    // it is read.
    std::size_t ciel = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t znak = 0;
        const std::size_t dlzka = DlzkaRiadiaceho(text, i, znak);
        // Other characters are copied byte by byte. Their continuation bytes are 80 to BF, never
        // C2, so none is taken for the start of a control character.
        if (dlzka == 0 || znak == '\t')
            text[ciel++] = text[i++];
        else
            i += dlzka;
    }
    const bool vynechane = ciel < text.size();
    text.resize(ciel);
    return vynechane;
}

std::string RiadiaceZnakyKodom(std::string_view text) {
    std::string vysledok;
    vysledok.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t znak = 0;
        const std::size_t dlzka = DlzkaRiadiaceho(text, i, znak);
        if (dlzka == 0 || znak == '\t' || znak == '\r' || znak == '\n') {
            vysledok += text[i++];
            continue;
        }
        vysledok += Kod(znak);
        i += dlzka;
    }
    return vysledok;
}

std::string UkazkaTextu(std::string_view text) {
    constexpr std::size_t NajviacZnakov = 40;
    std::string ukazka;
    std::size_t i = 0;
    // The limit counts characters of the source, not of the result: one written as "U+001B" counts
    // as one, so the sample can be longer than 40.
    for (std::size_t znakov = 0; i < text.size() && znakov < NajviacZnakov; ++znakov)
        ukazka += NazovZnaku(DalsiZnakUtf8(text, i));
    // Exactly 40 characters leave i at the end and get no "…".
    return i < text.size() ? ukazka + "…" : ukazka;
}

std::string NazovZnaku(char32_t znak) {
    // isPrint alone would let through combining marks, which would attach to the character before
    // them, and spaces such as U+00A0, which look like the plain one.
    if (znak == ' ' || (QChar::isPrint(znak) && !QChar::isMark(znak) && !QChar::isSpace(znak))) {
        std::string text;
        PridajZnakUtf8(text, znak);
        return text;
    }
    return Kod(znak);
}
