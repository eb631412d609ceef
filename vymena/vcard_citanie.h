#pragma once

#include "karta.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// True when the file, after any byte order mark, starts with BEGIN:VCARD in any letter
// case, or has it on a line of its first 4 KiB after lines of other text without a quote.
bool JeVcard(std::string_view subor);

// Reads every card of a vCard 2.1, 3.0 or 4.0 file (without VERSION by the rules of 3.0,
// with the forms of 2.1). What is wrong in a card costs the line, not the card: a line
// that is no property is left out, a value not valid in its character set is read in
// windows-1250, a card without END:VCARD ends where the next begins or the file ends; each
// is told in `upozornenia` with its line, as is the first text outside the cards. Only a
// card with no property at all is reported among the cards not read.
// A line break in a value (the escape "\n", a CR or LF of quoted-printable, a bare CR) is
// read as one LF.
// With `prijem` each card goes there as it is read, not into the result's cards.
ObsahSuboru CitajVcard(std::string_view subor, PrijemKariet prijem = {});

// A part of a vCard file read on its own: its cards (when no PrijemKariet took them), the
// cards not read and every notice, with lines numbered from the part's first.
struct PrecitanaCast {
    ObsahSuboru obsah;
    int riadkov = 0;
    // Which of the notices tells the first text outside the cards, told once a file.
    std::optional<std::size_t> textMimoKariet;
};

// A vCard file cut into parts of about `velkost` bytes (at least one) that each read
// alone exactly as they read within the whole file: every part but the last ends with a
// line END:VCARD before a line BEGIN:VCARD. The parts may be read at once on several
// threads; SpojenieCasti joins them in order into what CitajVcard gives.
class CastiVcard {
public:
    CastiVcard(std::string_view subor, std::size_t velkost);
    ~CastiVcard();
    CastiVcard(const CastiVcard&) = delete;
    CastiVcard& operator=(const CastiVcard&) = delete;

    std::size_t size() const { return zaciatky_.size(); }
    std::size_t Bajtov(std::size_t i) const;
    PrecitanaCast Citaj(std::size_t i, PrijemKariet prijem = {}) const;

private:
    std::string_view Text(std::size_t i) const;

    struct Subor;
    // The bytes with the byte order mark taken off, which the parts view.
    std::unique_ptr<Subor> subor_;
    std::vector<std::size_t> zaciatky_;
};

// The parts of a file, taken in order, as the content of the whole file: lines numbered
// in the file, text outside the cards told once, the notices listed as far as
// ObsahSuboru lists them.
class SpojenieCasti {
public:
    explicit SpojenieCasti(PrijemKariet prijem = {});
    // Takes the next part; returns how many lines the parts before it had, to add to the
    // lines of what its PrijemKariet took.
    int Pripoj(PrecitanaCast&& cast);
    ObsahSuboru Obsah() &&;

private:
    ObsahSuboru obsah_;
    int riadkovPred_ = 0;
    bool textMimoKariet_ = false;
};
