#include "znaky.h"

#include "ascii.h"
#include "kodovanie.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cstdio>

namespace {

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
                znak = NahradnyZnak;
            }
        } else if (znak >= 0xD800 && znak < 0xE000) {
            znak = NahradnyZnak;
        }
        PridajZnakUtf8(text, znak);
    }
    if (bajty.size() % 2 != 0)
        PridajZnakUtf8(text, NahradnyZnak);
    return text;
}

} // namespace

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
        else if (!ZnakUtf8(bajty, i))
            return false;
    }
    return true;
}

std::string Utf8AleboCp1250(std::string_view bajty) {
    if (JePlatneUtf8(bajty))
        return std::string(bajty);
    return ZCp1250(bajty);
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

std::string NazovZnaku(char32_t znak) {
    if (znak == ' ' || (QChar::isPrint(znak) && !QChar::isMark(znak) && !QChar::isSpace(znak))) {
        std::string text;
        PridajZnakUtf8(text, znak);
        return text;
    }
    char kod[12];
    std::snprintf(kod, sizeof kod, "U+%04X", static_cast<unsigned>(znak));
    return kod;
}
