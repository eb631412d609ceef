#pragma once

#include "kontakt.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Told about every change of the contact list as it happens, so that a view can follow
// it row by row and keep its selection on the row the user chose. Each Pred* call comes
// right before the change and its Po* call right after it.
class PozorovatelZoznamu {
public:
    virtual ~PozorovatelZoznamu() = default;
    virtual void PredPridanimRiadku(int riadok) = 0;
    virtual void PoPridaniRiadku() = 0;
    virtual void PredOdstranenimRiadku(int riadok) = 0;
    virtual void PoOdstraneniRiadku() = 0;
    virtual void RiadkyZmenene(int prvy, int posledny) = 0;
    virtual void PredPrestavbou() = 0;
    virtual void PoPrestavbe() = 0;
};

// The texts of one contact row in one block of their own: one allocation per row and the
// bytes the texts take, where five strings took 32 bytes each and an allocation for each
// longer text. The block holds each text's length (7 bits a byte, the lowest first, the
// top bit telling that more follow) and then the texts one after another.
class TextyRiadku {
public:
    static constexpr std::size_t PocetTextov = 5;

    explicit TextyRiadku(const std::array<std::string_view, PocetTextov>& texty);
    TextyRiadku(const TextyRiadku& iny);
    TextyRiadku& operator=(const TextyRiadku& iny);
    TextyRiadku(TextyRiadku&&) noexcept = default;
    TextyRiadku& operator=(TextyRiadku&&) noexcept = default;

    // Text i, 0 to 4.
    std::string_view operator[](std::size_t i) const;

private:
    // The block's bytes; only of a row that holds one.
    std::size_t Velkost() const;

    std::unique_ptr<char[]> blok_;
};

// The contact list: a header row, one row per contact N (row N), and an always empty last
// row. Six columns: the number "N.", first name and surname, nickname, town, telephone,
// e-mail. Only the five texts of each contact row are kept; the header and the numbers
// follow from the row. A record that could not be read keeps its number with an empty
// row that is no contact, so that every row below still shows its own number.
class ZoznamKontaktov {
public:
    static constexpr int PocetStlpcov = 6;
    // The characters of one field a cell holds at most, more than any screen is wide; the
    // dialogs show the whole field.
    static constexpr std::size_t NajdlhsiaBunka = 256;
    static const std::array<std::string, PocetStlpcov> Hlavicka;

    using Riadok = TextyRiadku;
    static_assert(Riadok::PocetTextov == PocetStlpcov - 1);
    // The texts of a contact row, or nothing for a record that could not be read.
    using Polozka = std::optional<Riadok>;
    static Riadok RiadokKontaktu(const Kontakt& k);

    // Header, contact rows and the trailing empty row.
    int PocetRiadkov() const { return static_cast<int>(riadky_.size()) + 2; }
    int PocetKontaktovychRiadkov() const { return static_cast<int>(riadky_.size()); }
    std::string Text(int riadok, int stlpec) const;
    // Row n shows a contact whose texts were read; the trailing empty row and the row of an
    // unread record do not.
    bool JeKontakt(int riadok) const;

    void NastavPozorovatela(PozorovatelZoznamu* pozorovatel) { pozorovatel_ = pozorovatel; }

    // The contact k becomes a new row before the trailing empty one.
    void Pridaj(const Kontakt& k);
    // The contacts become new rows before the trailing empty one, told as one change.
    void Pridaj(std::span<const Kontakt> kontakty);
    // A new row for a number whose record is not there to read.
    void PridajNeprecitany();
    // Columns 1 to 5 of contact row n take the texts of k.
    void Nahrad(int n, const Kontakt& k);
    // Rows n + 1 and up move up by one over row n, and the list loses its last row.
    void Odstran(int n);
    // Rows prvy .. posledny - 1 take the texts of the row below them; row posledny is
    // left empty and no contact. The number of rows stays.
    void PosunHore(int prvy, int posledny);
    // Only the header and the empty row remain.
    void Vyprazdni();
    // Keeps the first `pocet` contact rows and drops the rest.
    void Skrat(int pocet);
    // The contact rows are replaced as a whole, as by a new build from the store.
    void Nastav(std::vector<Polozka> riadky);

private:
    void PridajRiadok(Polozka riadok);

    std::vector<Polozka> riadky_;
    PozorovatelZoznamu* pozorovatel_ = nullptr;
};
