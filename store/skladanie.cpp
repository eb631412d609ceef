/*
 * Folds UTF-8 text for comparison and turns telephone numbers into one canonical run of digits.
 * Both text folds walk the input one character at a time and pass the code, with its original
 * bytes, to one shared helper, so they differ only in how they treat blanks. The byte table is
 * filled through the same fold. The telephone functions take numbers already split by PreCislaPola
 * and share one appending routine.
 */
#include "skladanie.h"

#include "ascii.h"
#include "kodovanie.h"

#include <algorithm>

namespace {

struct SkladanyZnak {
    char32_t znak;
    std::string_view skladany;
};

// The letters of code page 1250 and of Latin-1 that are not ASCII, each with its fold, in
// the order of their codes.
constexpr SkladanyZnak Pismena[] = {
    {0xB5, "μ"},  {0xC0, "a"},  {0xC1, "a"},  {0xC2, "a"},  {0xC3, "a"},  {0xC4, "a"},
    {0xC5, "a"},  {0xC6, "ae"}, {0xC7, "c"},  {0xC8, "e"},  {0xC9, "e"},  {0xCA, "e"},
    {0xCB, "e"},  {0xCC, "i"},  {0xCD, "i"},  {0xCE, "i"},  {0xCF, "i"},  {0xD0, "d"},
    {0xD1, "n"},  {0xD2, "o"},  {0xD3, "o"},  {0xD4, "o"},  {0xD5, "o"},  {0xD6, "o"},
    {0xD8, "o"},  {0xD9, "u"},  {0xDA, "u"},  {0xDB, "u"},  {0xDC, "u"},  {0xDD, "y"},
    {0xDE, "þ"},  {0xDF, "ss"}, {0xE0, "a"},  {0xE1, "a"},  {0xE2, "a"},  {0xE3, "a"},
    {0xE4, "a"},  {0xE5, "a"},  {0xE6, "ae"}, {0xE7, "c"},  {0xE8, "e"},  {0xE9, "e"},
    {0xEA, "e"},  {0xEB, "e"},  {0xEC, "i"},  {0xED, "i"},  {0xEE, "i"},  {0xEF, "i"},
    {0xF0, "d"},  {0xF1, "n"},  {0xF2, "o"},  {0xF3, "o"},  {0xF4, "o"},  {0xF5, "o"},
    {0xF6, "o"},  {0xF8, "o"},  {0xF9, "u"},  {0xFA, "u"},  {0xFB, "u"},  {0xFC, "u"},
    {0xFD, "y"},  {0xFF, "y"},  {0x102, "a"}, {0x103, "a"}, {0x104, "a"}, {0x105, "a"},
    {0x106, "c"}, {0x107, "c"}, {0x10C, "c"}, {0x10D, "c"}, {0x10E, "d"}, {0x10F, "d"},
    {0x110, "d"}, {0x111, "d"}, {0x118, "e"}, {0x119, "e"}, {0x11A, "e"}, {0x11B, "e"},
    {0x139, "l"}, {0x13A, "l"}, {0x13D, "l"}, {0x13E, "l"}, {0x141, "l"}, {0x142, "l"},
    {0x143, "n"}, {0x144, "n"}, {0x147, "n"}, {0x148, "n"}, {0x150, "o"}, {0x151, "o"},
    {0x154, "r"}, {0x155, "r"}, {0x158, "r"}, {0x159, "r"}, {0x15A, "s"}, {0x15B, "s"},
    {0x15E, "s"}, {0x15F, "s"}, {0x160, "s"}, {0x161, "s"}, {0x162, "t"}, {0x163, "t"},
    {0x164, "t"}, {0x165, "t"}, {0x16E, "u"}, {0x16F, "u"}, {0x170, "u"}, {0x171, "u"},
    {0x178, "y"}, {0x179, "z"}, {0x17A, "z"}, {0x17B, "z"}, {0x17C, "z"}, {0x17D, "z"},
    {0x17E, "z"},
};
// The lookup in PridajSkladany is a binary search, so an entry added out of order stops the build
// here instead of making letters unfindable.
static_assert(std::is_sorted(std::begin(Pismena), std::end(Pismena),
                             [](const SkladanyZnak& a, const SkladanyZnak& b) {
                                 return a.znak < b.znak;
                             }));

// The combining marks of the blocks that hold them.
bool JeKombinujuciZnak(char32_t kod) {
    return (kod >= 0x0300 && kod <= 0x036F) || (kod >= 0x1AB0 && kod <= 0x1AFF) ||
           (kod >= 0x1DC0 && kod <= 0x1DFF) || (kod >= 0x20D0 && kod <= 0x20FF) ||
           (kod >= 0xFE20 && kod <= 0xFE2F);
}

// Appends the fold of the character that `znak` (its UTF-8 bytes) is.
void PridajSkladany(std::string& ciel, char32_t kod, std::string_view znak) {
    if (kod < 0x80) {
        ciel += MalePismenoAscii(static_cast<char>(kod));
        return;
    }
    // Nothing is appended, so "a" followed by U+0301 leaves just "a", and text made only of such
    // marks folds to nothing.
    if (JeKombinujuciZnak(kod))
        return;
    // The search gives the first entry not below `kod`, which may be another letter: 0xD7 lands on
    // 0xD8. Hence the equality test, and without a match the original bytes are kept.
    const auto it =
        std::lower_bound(std::begin(Pismena), std::end(Pismena), kod,
                         [](const SkladanyZnak& p, char32_t hladany) { return p.znak < hladany; });
    if (it != std::end(Pismena) && it->znak == kod)
        ciel.append(it->skladany);
    else
        ciel.append(znak);
}

bool JeMedzera(char32_t znak) {
    return znak == ' ' || znak == '\t' || znak == 0xA0;
}

} // namespace

std::string SkladajText(std::string_view utf8) {
    std::string ciel;
    // Enough for well-formed input: each letter in the table takes two bytes in UTF-8 and its fold
    // at most two.
    ciel.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t zaciatok = i;
        const char32_t kod = DalsiZnakUtf8(utf8, i);
        PridajSkladany(ciel, kod, utf8.substr(zaciatok, i - zaciatok));
    }
    return ciel;
}

std::string SkladajHodnotu(std::string_view utf8) {
    std::string ciel;
    ciel.reserve(utf8.size());
    bool medzera = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t zaciatok = i;
        const char32_t kod = DalsiZnakUtf8(utf8, i);
        if (JeMedzera(kod)) {
            // A blank is only remembered here and written before the next character, so a run
            // gives one space and blanks ending the input give none. While `ciel` is empty it is
            // forgotten: " Ján \t Novák " becomes "jan novak".
            medzera = !ciel.empty();
            continue;
        }
        if (medzera)
            ciel += ' ';
        medzera = false;
        PridajSkladany(ciel, kod, utf8.substr(zaciatok, i - zaciatok));
    }
    return ciel;
}

const std::array<std::string, 256>& SkladanieBajtov() {
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference.
    static const std::array<std::string, 256> tabulka = [] {
        std::array<std::string, 256> t;
        // The counter is wider than a byte, since an unsigned char would wrap at 255 and never end
        // the loop. SkladajText is used because SkladajHodnotu would turn a lone space into an
        // empty entry.
        for (std::size_t b = 0; b < t.size(); ++b)
            t[b] = SkladajText(ZCp1250(std::string(1, static_cast<char>(b))));
        return t;
    }();
    return tabulka;
}

void PridajKanonickeCislice(std::string& ciel, const CisloTelefonu& cislo) {
    // National digits pass unchanged, even when they begin with "421"; only the flag makes that a
    // country prefix.
    if (!cislo.medzinarodne) {
        ciel.append(cislo.cislice);
    } else if (cislo.cislice.starts_with(SlovenskaPredvolba)) {
        // The prefix gives way to the trunk zero: "421905123456" becomes "0905123456".
        ciel += '0';
        ciel.append(cislo.cislice, SlovenskaPredvolba.size());
    } else {
        // PreCislaPola took the "00" or "+" off, so it is put back as "00" to keep foreign numbers
        // apart from national ones.
        ciel.append("00");
        ciel.append(cislo.cislice);
    }
}

std::string KanonickeCislice(const CisloTelefonu& cislo) {
    std::string kanonicke;
    PridajKanonickeCislice(kanonicke, cislo);
    return kanonicke;
}

std::string CisliceTelefonu(std::string_view pole) {
    std::string cislice;
    // `cislo` refers to a buffer that PreCislaPola reuses for the next number, so its digits are
    // copied out within the call. "0905 123 456, +421 2 123" gives "0905123456 02123".
    PreCislaPola(pole, [&](const CisloTelefonu& cislo) {
        if (!cislice.empty())
            cislice += ' ';
        PridajKanonickeCislice(cislice, cislo);
    });
    return cislice;
}
