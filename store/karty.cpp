/*
 * Ties the vCard text kept beside a contact to its record by hashes of the record's lines, and
 * takes from that text the values search needs. Decoding and searching share one walker that
 * unfolds lines and one splitter that finds a property's name and value. Encoding decodes first,
 * so ties already in the text go before new ones are written. The functions keep no state between
 * calls; they share only the hash of an empty line, which the comparison of an edited record uses
 * to recognize empty fields.
 */
#include "karty.h"

#include "ascii.h"
#include "hladanie.h"
#include "textovy_subor.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

// FNV-1a, its 64 bits folded to 32 after a final mix: fingerprints only need to tell
// lines apart, never to stand against a crafted collision.
std::uint32_t HashRiadku(std::string_view riadok) {
    // The products wrap modulo 2^64, as unsigned arithmetic defines. The results are written into
    // card files and compared on later runs, so a change of a constant, a cast or the order makes
    // existing ties match nothing.
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const char c : riadok) {
        // Without the cast, bytes from 0x80 up would be sign-extended where char is signed, and
        // the hash would depend on the platform.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    // Each shift brings high bits down to where the next product can spread them; the last fold
    // lets both halves count in the 32 bits returned.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

// A field whose hash equals this is taken as empty.
const std::uint32_t HashPrazdneho = HashRiadku({});

// vCard lines are folded to 75 octets.
constexpr std::size_t NajdlhsiRiadok = 75;

// One logical line of a card: its physical lines as they stand in the text, and the line
// unfolded (continuations without their line end and leading blank), which is a part of
// the text itself unless the line was folded.
struct LogickyRiadok {
    // Keeps its line ends and folds, so that appending it copies the card byte for byte.
    std::string_view povodny;
    // For a folded line this views a buffer the walker reuses, so it holds only during the
    // callback; what is kept must be copied.
    std::string_view rozvinuty;
};

// Calls `riadok(const LogickyRiadok&)` for each logical line. Lines end in LF, a CR before
// it belonging to the end; a line that starts with a space or a tab continues the one
// before.
template <class Funkcia> void PreRiadkyKarty(std::string_view karta, Funkcia&& riadok) {
    std::string zlozeny;
    std::size_t i = 0;
    // The physical line at i without its end; i moves past the end.
    const auto fyzicky = [&] {
        std::size_t koniec = karta.find('\n', i);
        // Worked out before koniec is replaced, because afterwards npos can no longer be told from
        // a real position. Without a last LF, i moves to the end and the walk stops.
        const std::size_t dalsi = koniec == std::string_view::npos ? karta.size() : koniec + 1;
        if (koniec == std::string_view::npos)
            koniec = karta.size();
        std::string_view text = karta.substr(i, koniec - i);
        // One CR at most belongs to the line end; another before it stays in the line.
        if (text.ends_with('\r'))
            text.remove_suffix(1);
        i = dalsi;
        return text;
    };
    const auto pokracuje = [&] {
        return i < karta.size() && (karta[i] == ' ' || karta[i] == '\t');
    };
    while (i < karta.size()) {
        const std::size_t zaciatok = i;
        LogickyRiadok logicky;
        // A blank at the very start of the card has no line before it to continue, so that line is
        // read here as one of its own.
        logicky.rozvinuty = fyzicky();
        if (pokracuje()) {
            // "TEL:+421", then " 900", gives "TEL:+421900".
            zlozeny.assign(logicky.rozvinuty);
            // pokracuje has seen a blank at i, so the physical line has at least one character and
            // substr(1) cannot throw; a line of the blank alone adds nothing.
            while (pokracuje())
                zlozeny.append(fyzicky().substr(1));
            logicky.rozvinuty = zlozeny;
        }
        // i is past the continuations by now, so the pieces of successive calls join up to the
        // whole of `karta` with no gap.
        logicky.povodny = karta.substr(zaciatok, i - zaciatok);
        riadok(static_cast<const LogickyRiadok&>(logicky));
    }
}

// The name of a property line without its group, and where its value begins (past the
// colon that is not inside a quoted parameter), or nothing for a line that is no property.
struct CastiVlastnosti {
    // In the letter case of the card; JeNazov evens it out.
    std::string_view nazov;
    std::size_t zaciatokHodnoty;
};

// In `item1.TEL;TYPE="a:b":123` the name ends at the semicolon, the group up to the last dot goes
// and leaves TEL, the colon inside the quotes is passed over, and the value begins at index 21.
std::optional<CastiVlastnosti> RozdelVlastnost(std::string_view riadok) {
    const std::size_t koniecNazvu = riadok.find_first_of(";:");
    if (koniecNazvu == std::string_view::npos)
        return std::nullopt;
    std::size_t dvojbodka = koniecNazvu;
    bool vUvodzovkach = false;
    for (; dvojbodka < riadok.size(); ++dvojbodka) {
        if (riadok[dvojbodka] == '"')
            vUvodzovkach = !vUvodzovkach;
        else if (riadok[dvojbodka] == ':' && !vUvodzovkach)
            break;
    }
    // A quote left open hides the colons after it, so such a line counts as no property.
    if (dvojbodka >= riadok.size())
        return std::nullopt;
    std::string_view nazov = riadok.substr(0, koniecNazvu);
    if (const std::size_t bodka = nazov.rfind('.'); bodka != std::string_view::npos)
        nazov.remove_prefix(bodka + 1);
    // For an empty value this is the line's size, which substr still accepts, giving an empty
    // view.
    return CastiVlastnosti{nazov, dvojbodka + 1};
}

// Only `nazov` goes through VelkePismenoAscii, so `hladany` must be written in capitals.
bool JeNazov(std::string_view nazov, std::string_view hladany) {
    return nazov.size() == hladany.size() &&
           std::equal(nazov.begin(), nazov.end(), hladany.begin(),
                      [](char a, char b) { return VelkePismenoAscii(a) == b; });
}

// A value with its backslash escapes undone; with `zlozky` a bare ';' between the
// components of a structured value becomes a space. Line breaks and tabs become spaces,
// so that a value stays one line of a search entry.
std::string BezEscapovania(std::string_view hodnota, bool zlozky) {
    std::string text;
    text.reserve(hodnota.size());
    for (std::size_t i = 0; i < hodnota.size(); ++i) {
        char c = hodnota[i];
        // An escaped character skips the test for ';' below, so with `zlozky` "A\;B;C" becomes
        // "A;B C". A backslash at the very end has nothing to escape and stays.
        if (c == '\\' && i + 1 < hodnota.size()) {
            c = hodnota[++i];
            if (c == 'n' || c == 'N')
                c = ' ';
        } else if (c == ';' && zlozky) {
            c = ' ';
        }
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
        text += c;
    }
    return text;
}

} // namespace

// Each hash takes eight digits, the highest first and zeros kept, so 0x1a gives "0000001a";
// OtlacokZHex relies on that fixed width.
std::string HexOtlacku(const OtlacokZaznamu& otlacok) {
    static constexpr char cislice[] = "0123456789abcdef";
    std::string text;
    text.reserve(CifierOtlacku);
    for (const std::uint32_t h : otlacok)
        for (int posun = 28; posun >= 0; posun -= 4)
            text += cislice[(h >> posun) & 0xF];
    return text;
}

std::optional<OtlacokZaznamu> OtlacokZHex(std::string_view text) {
    // The exact length keeps each eight-character step below inside the text.
    if (text.size() != CifierOtlacku)
        return std::nullopt;
    OtlacokZaznamu otlacok{};
    for (std::size_t i = 0; i < otlacok.size(); ++i) {
        const char* zaciatok = text.data() + 8 * i;
        // from_chars takes no blank, sign or "0x" for an unsigned number, and the check of koniec
        // refuses a group that stops early. Eight digits cannot overflow 32 bits.
        const auto [koniec, chyba] = std::from_chars(zaciatok, zaciatok + 8, otlacok[i], 16);
        if (chyba != std::errc() || koniec != zaciatok + 8)
            return std::nullopt;
    }
    return otlacok;
}

// Each hash keeps the place of its line, so a text moved from one field to another still shows as
// a change.
OtlacokZaznamu OtlacokRiadkov(const std::array<std::string_view, PocetPoliKontaktu>& riadky) {
    OtlacokZaznamu otlacok{};
    for (std::size_t i = 0; i < riadky.size(); ++i)
        otlacok[i] = HashRiadku(riadky[i]);
    return otlacok;
}

// The lines are hashed while the reader that owns the bytes is alive; only numbers leave the
// function.
OtlacokZaznamu OtlacokZaznamuZBajtov(std::string bajty) {
    CitacTextu citac(std::move(bajty), {});
    std::array<std::string_view, PocetPoliKontaktu> riadky;
    for (auto& riadok : riadky)
        riadok = citac.CitajRiadok();
    return OtlacokRiadkov(riadky);
}

// The order of the hashes counts. Eleven 32-bit hashes shrink to 64 bits, so different
// fingerprints can share a key, and equal keys alone do not prove equal records.
std::uint64_t KlucOtlacku(const OtlacokZaznamu& otlacok) {
    std::uint64_t kluc = 0;
    for (const std::uint32_t h : otlacok)
        kluc = (kluc ^ h) * 0x9E3779B97F4A7C15ULL;
    return kluc;
}

std::string ZakodujPoradie(const PoradieZaznamov& poradie) {
    return std::to_string(poradie.pocet) + "\r\n" + HexOtlacku(poradie.posledny) + "\r\n";
}

std::optional<PoradieZaznamov> DekodujPoradie(std::string_view bajty) {
    // A count of 12 puts the first CRLF at 2, and the whole must then be 2 + 2 + 88 + 2 = 94
    // bytes.
    const std::size_t koniecPoctu = bajty.find("\r\n");
    if (koniecPoctu == std::string_view::npos || koniecPoctu == 0 ||
        bajty.size() != koniecPoctu + 2 + CifierOtlacku + 2 || !bajty.ends_with("\r\n"))
        return std::nullopt;
    PoradieZaznamov poradie;
    const char* koniec = bajty.data() + koniecPoctu;
    // Stopping before koniec refuses "12a"; the sign needs its own test, because from_chars reads
    // "-5" into an int.
    const auto [za, chyba] = std::from_chars(bajty.data(), koniec, poradie.pocet);
    if (chyba != std::errc() || za != koniec || poradie.pocet < 0)
        return std::nullopt;
    const auto otlacok = OtlacokZHex(bajty.substr(koniecPoctu + 2, CifierOtlacku));
    if (!otlacok)
        return std::nullopt;
    poradie.posledny = *otlacok;
    return poradie;
}

std::string NazovKarty(int n) {
    return "kon" + std::to_string(n) + ".vcf";
}

int CisloKarty(std::string_view nazov) {
    // "kon.vcf" has seven characters and no number. A leading zero is refused, so "kon07.vcf"
    // gives 0 while "kon12.vcf" gives 12.
    if (!nazov.starts_with("kon") || !nazov.ends_with(".vcf") || nazov.size() <= 7 ||
        nazov[3] == '0')
        return 0;
    int cislo = 0;
    const char* koniec = nazov.data() + nazov.size() - 4;
    const auto [zastavene, chyba] = std::from_chars(nazov.data() + 3, koniec, cislo);
    // A number too large for an int comes back as an error and gives 0, as does a negative one.
    return chyba == std::errc() && zastavene == koniec && cislo > 0 ? cislo : 0;
}

// The match is exact in all eleven lines; a card without ties belongs to no record.
bool UlozenaKarta::Patri(const OtlacokZaznamu& zaznam) const {
    return std::find(otlacky.begin(), otlacky.end(), zaznam) != otlacky.end();
}

UlozenaKarta DekodujKartu(std::string_view bajty) {
    UlozenaKarta ulozena;
    ulozena.karta.reserve(bajty.size());
    PreRiadkyKarty(bajty, [&](const LogickyRiadok& riadok) {
        const auto casti = RozdelVlastnost(riadok.rozvinuty);
        // Other lines are copied from the original text, folds included, so the card comes back in
        // its own order and bytes.
        if (!casti || !JeNazov(casti->nazov, VlastnostZaznamu)) {
            ulozena.karta.append(riadok.povodny);
            return;
        }
        if (const auto otlacok = OtlacokZHex(riadok.rozvinuty.substr(casti->zaciatokHodnoty)))
            ulozena.otlacky.push_back(*otlacok);
    });
    return ulozena;
}

std::string ZakodujKartu(std::string_view karta, std::span<const OtlacokZaznamu> otlacky) {
    // Old ties go first, so encoding a card that already carries some does not pile them up.
    std::string vlastna = DekodujKartu(karta).karta;
    std::string riadky;
    for (const OtlacokZaznamu& otlacok : otlacky) {
        const std::string riadok = std::string(VlastnostZaznamu) + ":" + HexOtlacku(otlacok);
        // A tie is 15 + 1 + 88 = 104 characters: 75 on the first line, and the other 29 after a
        // blank on the second.
        riadky.append(riadok, 0, NajdlhsiRiadok).append("\r\n");
        // The leading blank takes one of the 75 octets, hence the step of 74.
        for (std::size_t i = NajdlhsiRiadok; i < riadok.size(); i += NajdlhsiRiadok - 1)
            riadky.append(" ").append(riadok, i, NajdlhsiRiadok - 1).append("\r\n");
    }
    // Before the last line when it is the card's end; the lines are read wherever they are.
    constexpr std::string_view Koniec = "END:VCARD";
    std::size_t miesto = vlastna.size();
    std::string_view bezKonca(vlastna);
    // Only the view is shortened; the line ends after END:VCARD stay in the card.
    while (bezKonca.ends_with('\n') || bezKonca.ends_with('\r'))
        bezKonca.remove_suffix(1);
    // The size test comes first, because the subtraction would wrap on a shorter text.
    if (bezKonca.size() >= Koniec.size() &&
        JeNazov(bezKonca.substr(bezKonca.size() - Koniec.size()), Koniec)) {
        const std::size_t zaciatokRiadka = bezKonca.size() - Koniec.size();
        // The text must start a line: "NOTE:END:VCARD" ends alike but does not close the card.
        if (zaciatokRiadka == 0 || vlastna[zaciatokRiadka - 1] == '\n')
            miesto = zaciatokRiadka;
    }
    // Without this break the first tie would run on from an unfinished last line and not be read
    // back as a property.
    if (miesto == vlastna.size() && !vlastna.empty() && !vlastna.ends_with('\n'))
        riadky.insert(0, "\r\n");
    vlastna.insert(miesto, riadky);
    return vlastna;
}

HodnotyKarty HodnotyNaHladanie(std::string_view karta) {
    HodnotyKarty hodnoty;
    PreRiadkyKarty(karta, [&](const LogickyRiadok& riadok) {
        const auto casti = RozdelVlastnost(riadok.rozvinuty);
        if (!casti)
            return;
        const std::string_view hodnota = riadok.rozvinuty.substr(casti->zaciatokHodnoty);
        // BezEscapovania returns strings of its own, so the values outlive the walker's buffer.
        if (JeNazov(casti->nazov, "TEL"))
            hodnoty.telefony.push_back(BezEscapovania(hodnota, false));
        else if (JeNazov(casti->nazov, "EMAIL") || JeNazov(casti->nazov, "NOTE"))
            hodnoty.texty.push_back(BezEscapovania(hodnota, false));
        else if (JeNazov(casti->nazov, "ORG"))
            hodnoty.texty.push_back(BezEscapovania(hodnota, true));
    });
    return hodnoty;
}

void PridajKartuDoZaznamu(ZaznamHladania& zaznam, std::string_view karta) {
    const HodnotyKarty hodnoty = HodnotyNaHladanie(karta);
    if (!hodnoty.texty.empty() || !hodnoty.telefony.empty())
        PridajDoZaznamu(zaznam, hodnoty.texty, hodnoty.telefony);
}

ZaznamHladania ZaznamSKartou(const Kontakt& k, std::string_view karta) {
    // The eleven fields have to be in the entry before the card's values are added to it.
    ZaznamHladania zaznam = ZaznamNaHladanie(k);
    PridajKartuDoZaznamu(zaznam, karta);
    return zaznam;
}

ZoznamKontaktov::Riadok RiadokSKartou(const Kontakt& k, std::string_view karta) {
    return {ZoznamKontaktov::TextyKontaktu(k), ZaznamSKartou(k, karta), !karta.empty()};
}

bool UpravenyZaznam(const OtlacokZaznamu& karty, const OtlacokZaznamu& zaznam) {
    constexpr std::size_t Meno = PoradiePola(&Kontakt::meno);
    constexpr std::size_t Priezvisko = PoradiePola(&Kontakt::priezvisko);
    if (karty[Meno] != zaznam[Meno] || karty[Priezvisko] != zaznam[Priezvisko])
        return false;
    // Records without any name agree in both lines, so the match would say nothing about whose
    // they are.
    if (zaznam[Meno] == HashPrazdneho && zaznam[Priezvisko] == HashPrazdneho)
        return false;
    int zmenene = 0;
    int rovnakeNeprazdne = 0;
    for (std::size_t i = 0; i < zaznam.size(); ++i) {
        if (i == Meno || i == Priezvisko)
            continue;
        // A field empty on both sides counts neither as changed nor as proof.
        if (karty[i] != zaznam[i])
            ++zmenene;
        else if (zaznam[i] != HashPrazdneho)
            ++rovnakeNeprazdne;
    }
    // A new telephone and email with the same town pass (2 changed, 1 kept); a third change fails,
    // and so does a record with nothing but its name in common.
    return zmenene <= 2 && rovnakeNeprazdne >= 1;
}
