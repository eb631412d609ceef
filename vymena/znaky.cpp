#include "znaky.h"

#include "kodovanie.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cstdio>

namespace {

constexpr char32_t Nahradny = 0xFFFD;

std::string Male(std::string_view text) {
    std::string male(text);
    std::transform(male.begin(), male.end(), male.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
    return male;
}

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
                znak = Nahradny;
            }
        } else if (znak >= 0xD800 && znak < 0xE000) {
            znak = Nahradny;
        }
        PridajZnakUtf8(text, znak);
    }
    if (bajty.size() % 2 != 0)
        PridajZnakUtf8(text, Nahradny);
    return text;
}

struct Rozlozenie {
    char32_t zaklad;
    const char* bez;
};

// Latin letters with diacritics of the languages the contacts come in, folded to their
// base letters; upper case folds to lower case.
constexpr Rozlozenie Diakritika[] = {
    {0xC0, "a"},  {0xC1, "a"},  {0xC2, "a"},  {0xC3, "a"},  {0xC4, "a"},  {0xC5, "a"},
    {0xC6, "ae"}, {0xC7, "c"},  {0xC8, "e"},  {0xC9, "e"},  {0xCA, "e"},  {0xCB, "e"},
    {0xCC, "i"},  {0xCD, "i"},  {0xCE, "i"},  {0xCF, "i"},  {0xD0, "d"},  {0xD1, "n"},
    {0xD2, "o"},  {0xD3, "o"},  {0xD4, "o"},  {0xD5, "o"},  {0xD6, "o"},  {0xD8, "o"},
    {0xD9, "u"},  {0xDA, "u"},  {0xDB, "u"},  {0xDC, "u"},  {0xDD, "y"},  {0xDF, "ss"},
    {0xE0, "a"},  {0xE1, "a"},  {0xE2, "a"},  {0xE3, "a"},  {0xE4, "a"},  {0xE5, "a"},
    {0xE6, "ae"}, {0xE7, "c"},  {0xE8, "e"},  {0xE9, "e"},  {0xEA, "e"},  {0xEB, "e"},
    {0xEC, "i"},  {0xED, "i"},  {0xEE, "i"},  {0xEF, "i"},  {0xF0, "d"},  {0xF1, "n"},
    {0xF2, "o"},  {0xF3, "o"},  {0xF4, "o"},  {0xF5, "o"},  {0xF6, "o"},  {0xF8, "o"},
    {0xF9, "u"},  {0xFA, "u"},  {0xFB, "u"},  {0xFC, "u"},  {0xFD, "y"},  {0xFF, "y"},
    {0x102, "a"}, {0x103, "a"}, {0x104, "a"}, {0x105, "a"}, {0x106, "c"}, {0x107, "c"},
    {0x10C, "c"}, {0x10D, "c"}, {0x10E, "d"}, {0x10F, "d"}, {0x110, "d"}, {0x111, "d"},
    {0x118, "e"}, {0x119, "e"}, {0x11A, "e"}, {0x11B, "e"}, {0x139, "l"}, {0x13A, "l"},
    {0x13D, "l"}, {0x13E, "l"}, {0x141, "l"}, {0x142, "l"}, {0x143, "n"}, {0x144, "n"},
    {0x147, "n"}, {0x148, "n"}, {0x150, "o"}, {0x151, "o"}, {0x154, "r"}, {0x155, "r"},
    {0x158, "r"}, {0x159, "r"}, {0x15A, "s"}, {0x15B, "s"}, {0x15E, "s"}, {0x15F, "s"},
    {0x160, "s"}, {0x161, "s"}, {0x162, "t"}, {0x163, "t"}, {0x164, "t"}, {0x165, "t"},
    {0x16E, "u"}, {0x16F, "u"}, {0x170, "u"}, {0x171, "u"}, {0x178, "y"}, {0x179, "z"},
    {0x17A, "z"}, {0x17B, "z"}, {0x17C, "z"}, {0x17D, "z"}, {0x17E, "z"},
};

} // namespace

namespace {

// One UTF-8 sequence at text[i]; on malformed bytes nothing, and i moves past one byte.
std::optional<char32_t> Sekvencia(std::string_view text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i++]);
    if (b0 < 0x80)
        return b0;
    int pokracovania;
    char32_t znak;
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
    const std::size_t zaciatok = i;
    for (int n = 0; n < pokracovania; ++n) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            i = zaciatok;
            return std::nullopt;
        }
        znak = (znak << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    constexpr char32_t Najmensi[] = {0, 0x80, 0x800, 0x10000};
    if (znak < Najmensi[pokracovania] || znak > 0x10FFFF || (znak >= 0xD800 && znak < 0xE000)) {
        i = zaciatok;
        return std::nullopt;
    }
    return znak;
}

} // namespace

char32_t DalsiZnakUtf8(std::string_view text, std::size_t& i) {
    return Sekvencia(text, i).value_or(Nahradny);
}

BajtySuboru BezZnackyPoradia(std::string_view subor) {
    if (subor.starts_with("\xEF\xBB\xBF"))
        return {std::string(subor.substr(3)), true};
    if (subor.starts_with("\xFF\xFE"))
        return {ZUtf16(subor.substr(2), false), true};
    if (subor.starts_with("\xFE\xFF"))
        return {ZUtf16(subor.substr(2), true), true};
    return {std::string(subor), false};
}

bool JeAscii(std::string_view bajty) {
    return std::all_of(bajty.begin(), bajty.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool JePlatneUtf8(std::string_view bajty) {
    for (std::size_t i = 0; i < bajty.size();) {
        if (static_cast<unsigned char>(bajty[i]) < 0x80)
            ++i;
        else if (!Sekvencia(bajty, i))
            return false;
    }
    return true;
}

std::string Utf8AleboCp1250(std::string_view bajty) {
    if (JePlatneUtf8(bajty))
        return std::string(bajty);
    return ZCp1250(bajty);
}

bool JeVacsinouUtf8(std::string_view bajty) {
    long long platnych = 0;
    long long neplatnych = 0;
    for (std::size_t i = 0; i < bajty.size();) {
        if (static_cast<unsigned char>(bajty[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t zaciatok = i;
        while (i < bajty.size() && static_cast<unsigned char>(bajty[i]) >= 0x80)
            ++i;
        ++(JePlatneUtf8(bajty.substr(zaciatok, i - zaciatok)) ? platnych : neplatnych);
    }
    return platnych >= neplatnych;
}

std::optional<std::string> Dekoduj(std::string_view bajty, std::string_view znakovaSada,
                                   std::string& chyba) {
    const std::string nazov = Male(znakovaSada);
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

std::string Zlozene(std::string_view text) {
    std::string vysledok;
    vysledok.reserve(text.size());
    bool medzera = false;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t znak = DalsiZnakUtf8(text, i);
        if (znak == ' ' || znak == '\t' || znak == 0xA0) {
            medzera = !vysledok.empty();
            continue;
        }
        if (medzera)
            vysledok += ' ';
        medzera = false;
        if (znak >= 'A' && znak <= 'Z') {
            vysledok += static_cast<char>(znak + ('a' - 'A'));
            continue;
        }
        if (znak < 0x80) {
            vysledok += static_cast<char>(znak);
            continue;
        }
        const auto it = std::lower_bound(
            std::begin(Diakritika), std::end(Diakritika), znak,
            [](const Rozlozenie& r, char32_t hladany) { return r.zaklad < hladany; });
        if (it != std::end(Diakritika) && it->zaklad == znak)
            vysledok += it->bez;
        else
            PridajZnakUtf8(vysledok, znak);
    }
    return vysledok;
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
    if (b != 0xC2 || i + 1 >= text.size() ||
        (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80)
        return 0;
    znak = static_cast<unsigned char>(text[i + 1]);
    return JeRiadiaci(znak) ? 2 : 0;
}

std::string Kod(char32_t znak) {
    char kod[12];
    std::snprintf(kod, sizeof kod, "U+%04X", static_cast<unsigned>(znak));
    return kod;
}

} // namespace

bool VynechajRiadiaceZnaky(std::string& text) {
    std::size_t ciel = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t znak = 0;
        const std::size_t dlzka = DlzkaRiadiaceho(text, i, znak);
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
    for (std::size_t znakov = 0; i < text.size() && znakov < NajviacZnakov; ++znakov)
        ukazka += NazovZnaku(DalsiZnakUtf8(text, i));
    return i < text.size() ? ukazka + "…" : ukazka;
}

std::string NazovZnaku(char32_t znak) {
    if (znak == ' ' || (QChar::isPrint(znak) && !QChar::isMark(znak) && !QChar::isSpace(znak))) {
        std::string text;
        PridajZnakUtf8(text, znak);
        return text;
    }
    return Kod(znak);
}
