#pragma once

#include "hladanie.h"
#include "kontakt.h"
#include "zoznam.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The whole card kept beside a record, "Karty/kon<N>.vcf": UTF-8 vCard text made by the
// exchange layer with everything the eleven fields do not hold. The store keeps it as it
// is, adding only lines of its own that tie it to its record, which it removes again on
// reading. A copy of the program that knows nothing of the cards may change the records at
// any time, so a card names the record it belongs to by a fingerprint of its lines and is
// matched again by it.

// A hash of each of the record's eleven lines as they read back from its file. Two
// fingerprints equal in every line name the same record; a few lines equal tell an edit.
using OtlacokZaznamu = std::array<std::uint32_t, PocetPoliKontaktu>;

OtlacokZaznamu OtlacokRiadkov(const std::array<std::string_view, PocetPoliKontaktu>& riadky);
// The fingerprint of a record file's bytes, its lines read by the rules of a record file.
OtlacokZaznamu OtlacokZaznamuZBajtov(std::string bajty);
// A fingerprint as CifierOtlacku hexadecimal digits, and back; nothing for any other text.
inline constexpr std::size_t CifierOtlacku = 8 * PocetPoliKontaktu;
std::string HexOtlacku(const OtlacokZaznamu& otlacok);
std::optional<OtlacokZaznamu> OtlacokZHex(std::string_view text);
// One number for a fingerprint, to look records up by it.
std::uint64_t KlucOtlacku(const OtlacokZaznamu& otlacok);

// The name of record N's card, "kon<N>.vcf".
std::string NazovKarty(int n);
// N of a card's name in that one spelling, or 0 for any other name.
int CisloKarty(std::string_view nazov);

// What the store last left of the records' numbering, kept beside the cards: the count of
// records and the last one's fingerprint (all zero for none). A copy of the program that
// knows nothing of the cards edits records in place; when it deletes or adds, the count or
// the last record no longer agree with what was left.
struct PoradieZaznamov {
    int pocet = 0;
    OtlacokZaznamu posledny{};

    bool operator==(const PoradieZaznamov&) const = default;
};
inline constexpr std::string_view NazovPoradia = "poradie.txt";
std::string ZakodujPoradie(const PoradieZaznamov& poradie);
// Nothing for bytes that are not exactly what ZakodujPoradie writes.
std::optional<PoradieZaznamov> DekodujPoradie(std::string_view bajty);

// The property that ties a card to a record; one line per record the card may belong to.
inline constexpr std::string_view VlastnostZaznamu = "X-TOBREL-ZAZNAM";

// The bytes of a card file: the card without any tie lines it brought, and one tie line
// for each fingerprint (the first the record's as it is now) before its END:VCARD.
std::string ZakodujKartu(std::string_view karta, std::span<const OtlacokZaznamu> otlacky);

// A card file's content taken apart: the card as the layer above gave it, and the records
// it may belong to, the current one first. Tie lines that do not read are dropped.
struct UlozenaKarta {
    std::string karta;
    std::vector<OtlacokZaznamu> otlacky;

    bool Patri(const OtlacokZaznamu& zaznam) const;
};
UlozenaKarta DekodujKartu(std::string_view bajty);

// What the search looks at in a card: the values of its TEL, EMAIL, ORG and NOTE lines,
// unfolded, with their escapes undone, and the telephones apart for their digits.
struct HodnotyKarty {
    std::vector<std::string> texty;
    std::vector<std::string> telefony;
};
HodnotyKarty HodnotyNaHladanie(std::string_view karta);
// Adds those values of `karta` to a contact's search entry.
void PridajKartuDoZaznamu(ZaznamHladania& zaznam, std::string_view karta);
// The search entry of k with the values of its card.
ZaznamHladania ZaznamSKartou(const Kontakt& k, std::string_view karta);
// The list row of k with its card; a row without a card for an empty `karta`.
ZoznamKontaktov::Riadok RiadokSKartou(const Kontakt& k, std::string_view karta);

// Whether the record `zaznam` is the record `karty` was tied to, edited in a few fields by
// a copy of the program that does not keep the card's tie up to date: the first name and
// surname unchanged and not both empty, at most two other fields changed, and at least one
// more non-empty field unchanged. Two people of one name and address pass too: the list
// build trusts it only where nothing shows that the records moved.
bool UpravenyZaznam(const OtlacokZaznamu& karty, const OtlacokZaznamu& zaznam);
