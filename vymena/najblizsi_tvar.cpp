#include "najblizsi_tvar.h"

#include "kodovanie.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <stdexcept>

namespace {

bool JeMedzera(char c) {
    return c == ' ' || c == '\t';
}

bool VCp1250(char32_t znak) {
    std::string text;
    PridajZnakUtf8(text, znak);
    return DoCp1250(text).has_value();
}

// A letter or a mark of one: what a word is written in, unlike a symbol or an emoji.
bool JePismeno(char32_t znak) {
    return u_isalpha(static_cast<UChar32>(znak)) ||
           (U_GET_GC_MASK(static_cast<UChar32>(znak)) & U_GC_M_MASK) != 0;
}

// Any script to Latin letters, and those to the plain ones.
icu::Transliterator& DoLatinky() {
    // One per thread: a transliterator keeps state while it works.
    thread_local const std::unique_ptr<icu::Transliterator> prevod = [] {
        UErrorCode stav = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
            "Any-Latin; Latin-ASCII", UTRANS_FORWARD, stav));
        if (U_FAILURE(stav) || !t)
            throw std::runtime_error(std::string("ICU: ") + u_errorName(stav));
        return t;
    }();
    return *prevod;
}

bool JeMedzerouInejSirky(char32_t znak) {
    return (U_GET_GC_MASK(static_cast<UChar32>(znak)) & U_GC_ZS_MASK) != 0;
}

// The characters of `slovo` that the code page holds, a space of another width as a space.
std::string LenCp1250(std::string_view slovo) {
    std::string vysledok;
    for (std::size_t i = 0; i < slovo.size();) {
        const std::size_t zaciatok = i;
        const auto znak = ZnakUtf8(slovo, i);
        if (znak && VCp1250(*znak))
            vysledok.append(slovo.substr(zaciatok, i - zaciatok));
        else if (znak && JeMedzerouInejSirky(*znak))
            vysledok += ' ';
    }
    return vysledok;
}

std::string TvarSlova(std::string_view slovo) {
    bool pismenoMimo = false;
    bool nieco = false;
    for (std::size_t i = 0; i < slovo.size();) {
        const auto znak = ZnakUtf8(slovo, i);
        if (znak && VCp1250(*znak))
            continue;
        nieco = true;
        pismenoMimo = pismenoMimo || (znak && JePismeno(*znak));
    }
    if (!nieco)
        return std::string(slovo);
    if (!pismenoMimo)
        return LenCp1250(slovo);
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(slovo.data(), static_cast<int32_t>(slovo.size())));
    DoLatinky().transliterate(text);
    std::string latinkou;
    text.toUTF8String(latinkou);
    return LenCp1250(latinkou);
}

} // namespace

std::string NajblizsiTvarCp1250(std::string_view text) {
    if (DoCp1250(text))
        return std::string(text);
    std::string vysledok;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t koniec = i;
        while (koniec < text.size() && !JeMedzera(text[koniec]))
            ++koniec;
        const std::string slovo = TvarSlova(text.substr(i, koniec - i));
        std::size_t dalsie = koniec;
        while (dalsie < text.size() && JeMedzera(text[dalsie]))
            ++dalsie;
        // A word left out takes the blanks after it along.
        if (!slovo.empty() || koniec == i) {
            vysledok += slovo;
            vysledok.append(text.substr(koniec, dalsie - koniec));
        }
        i = dalsie;
    }
    // A word left out at either end leaves the blanks beside it, and so does a word written
    // in Latin letters that begins or ends with a space.
    while (!vysledok.empty() && JeMedzera(vysledok.back()) && !JeMedzera(text.back()))
        vysledok.pop_back();
    std::size_t zaciatok = 0;
    while (zaciatok < vysledok.size() && JeMedzera(vysledok[zaciatok]) && !JeMedzera(text.front()))
        ++zaciatok;
    vysledok.erase(0, zaciatok);
    return vysledok;
}
