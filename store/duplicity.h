#pragma once

#include "kontakt.h"

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Contacts that are probably one person, entered twice in ways a reader takes for the same:
// names compared as the search folds them (no case, no diacritics, any word order, spaces
// run together), telephone and mobile numbers by their canonical digits (national and
// international forms alike), e-mail addresses folded the same way.

// How sure a group is, strongest first.
enum class SilaDuplicity {
    // The same name and a telephone or e-mail of both.
    Silna,
    // The same e-mail alone, or the same telephone where no two of the contacts holding it
    // have different names (a company's number shared by its people is no match).
    Stredna,
    // The same name alone.
    Slaba,
};

struct SkupinaDuplicit {
    SilaDuplicity sila = SilaDuplicity::Slaba;
    // Why the contacts are taken for one person: "rovnaké meno a telefón"...
    std::string dovod;
    // The contacts' numbers, ascending; two or more.
    std::vector<int> cisla;
};

// What identifies a contact when the person has said that two are not the same: its folded
// name, telephone digits and e-mails, so that it survives renumbering.
std::string OdtlacokKontaktu(const Kontakt& k);

// Whether `text` has the form OdtlacokKontaktu gives: a name, the digits and the e-mails.
bool JeOdtlacok(std::string_view text);

// Pairs of fingerprints the person marked as different people, the smaller first.
using NieDuplicity = std::set<std::pair<std::string, std::string>>;
std::pair<std::string, std::string> ParOdtlackov(std::string a, std::string b);

// The groups among `kontakty` (contact i + 1 at index i), strongest first, then by their
// first number. A contact is in one group at most, its strongest; two contacts whose pair
// is in `nie` are never joined directly. Every key is hashed once: the store's size costs
// one pass.
std::vector<SkupinaDuplicit> NajdiDuplicity(std::span<const Kontakt> kontakty,
                                            const NieDuplicity& nie = {});

// Keys as the finder compares them, for code that shows or measures them: the name's
// folded words in order, each telephone's canonical digits, each e-mail folded.
struct KluceDuplicity {
    std::string meno;
    std::vector<std::string> telefony;
    std::vector<std::string> emaily;
};
KluceDuplicity KluceKontaktu(const Kontakt& k);

// Fewer digits than this are an extension or a fragment, not a number that tells a person.
inline constexpr std::size_t NajmenejCislicTelefonu = 6;

// One field of a group to merge: what its contacts hold there, and which value is kept.
struct VolbaPola {
    std::string Kontakt::*pole = nullptr;
    // The values the contacts hold, each text once, in the order of their numbers; for a
    // field that can hold several numbers or addresses (telephone, mobile, e-mail, web
    // page) and differs, the last one is all of them together, ", " between.
    std::vector<std::string> hodnoty;
    // The kept value's index; the fuller one (the longest text, of the lowest number when
    // two are as long) to begin with, and for the first name and the surname both those of
    // the contact whose name is the fullest. -1 when no contact holds anything there.
    int vybrana = -1;

    bool Rozne() const { return hodnoty.size() > 1; }
};

// The eleven fields of `kontakty` (the group's contacts by ascending number) in
// record-file order.
std::vector<VolbaPola> VolbyZlucenia(std::span<const Kontakt> kontakty);

// What a merge writes: the kept contact with the chosen values, and every value of the
// group that is not among them. These are what the kept contact's whole card takes as
// further values of their kind; where no card is kept they are not written, so the window
// lists them before the merge.
struct PlanZlucenia {
    Kontakt zluceny;
    std::vector<std::pair<std::string Kontakt::*, std::string>> nevybrane;
};
PlanZlucenia ZostavZlucenie(std::span<const VolbaPola> volby);

class Sklad;

// Merges one group: the lowest number rewritten with `zluceny` and, when given, `karta` as
// its whole card (the cards of all of them made one), then the others deleted from the
// highest down, so that the numbers still to delete keep their contacts. Each step is the
// store's own crash-safe edit or delete: a kill between them leaves every contact's data in
// the store, in the rewritten contact or still in its own record and card. The cards of the
// contacts merged away are set aside, never deleted.
void ZlucKontakty(Sklad& sklad, std::vector<int> cisla, const Kontakt& zluceny,
                  const std::optional<std::string>& karta = std::nullopt);
