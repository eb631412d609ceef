#pragma once

#include "hladanie.h"
#include "kontakt.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The texts of one contact row in one block of their own: one allocation per row and the
// bytes the texts take, where five strings took 32 bytes each and an allocation for each
// longer text. The block holds each text's length (7 bits a byte, the lowest first, the
// top bit telling that more follow) and then the texts one after another. The row of a
// record that could not be read has no block and so no texts, not even empty ones.
class TextyRiadku {
public:
    static constexpr std::size_t PocetTextov = 5;

    TextyRiadku() = default;
    explicit TextyRiadku(const std::array<std::string_view, PocetTextov>& texty);
    TextyRiadku(const TextyRiadku& iny);
    TextyRiadku& operator=(const TextyRiadku& iny);
    TextyRiadku(TextyRiadku&&) noexcept = default;
    TextyRiadku& operator=(TextyRiadku&&) noexcept = default;

    // Text i, 0 to 4; empty without texts.
    std::string_view operator[](std::size_t i) const;
    bool MaTexty() const { return blok_ != nullptr; }

private:
    // The block's bytes; only of a row that holds one.
    std::size_t Velkost() const;

    std::unique_ptr<char[]> blok_;
};

// A delete as the contact numbers see it: contact `odstraneny` goes and contacts
// odstraneny + 1 .. posledny move down by one number over it. A delete carried through
// ends at the last number, which goes with it; one stopped halfway leaves number
// posledny to an unread record and the count as it was.
struct Precislovanie {
    int odstraneny;
    int posledny;
    bool dokoncene;

    // The number contact `cislo` has after the delete, 0 for the one that went.
    int NoveCislo(int cislo) const {
        if (cislo == odstraneny)
            return 0;
        return cislo > odstraneny && cislo <= posledny ? cislo - 1 : cislo;
    }
    // The same for anything kept per contact by number, contact n at place n - 1. Places
    // past the end of `miesta` are contacts nothing is kept for yet; the place left to an
    // unread record gets `prazdne`.
    template <class T> void Uplatni(std::vector<T>& miesta, T prazdne = T{}) const {
        const int koniec = std::min(posledny, static_cast<int>(miesta.size()));
        if (odstraneny < 1 || koniec < odstraneny)
            return;
        const auto prvy = miesta.begin() + (odstraneny - 1);
        const auto zaPoslednym = miesta.begin() + koniec;
        std::move(prvy + 1, zaPoslednym, prvy);
        if (dokoncene)
            miesta.erase(zaPoslednym - 1);
        else
            *(zaPoslednym - 1) = std::move(prazdne);
    }
};

// Told about every change of the contact list right after it (a rebuild also right before
// it), each observer in the order it was added: so that what is kept per contact beside the
// list (sort keys, a view's rows and selection) follows each contact through the numbers a
// delete shifts, and a later observer finds the earlier ones up to date. Numbers are those
// of contacts, 1 to N; the list has changed by the time an observer is told.
class PozorovatelZoznamu {
public:
    virtual ~PozorovatelZoznamu() = default;
    // Contacts prvy .. posledny are new, after all the others.
    virtual void PoPridani(int /*prvy*/, int /*posledny*/) {}
    // Contact n has new texts and a new search entry.
    virtual void PoNahradeni(int /*n*/) {}
    // Contact `precislovanie.odstraneny` is gone and the contacts above it renumbered, by
    // a delete carried through or one stopped halfway.
    virtual void PoOdstraneni(const Precislovanie& /*precislovanie*/) {}
    // Every contact may change: the list is built anew, shortened or emptied.
    virtual void PredPrestavbou() {}
    virtual void PoPrestavbe() {}
};

// The contact list: a header row, one row per contact N (row N), and an always empty last
// row. Six columns: the number "N.", first name and surname, nickname, town, telephone,
// e-mail. Each contact row holds the five texts it shows and the contact's search entry,
// which every change of the list changes together; the header and the numbers follow
// from the row. A record that could not be read keeps its number with a row that is no
// contact, so that every row below still shows its own number.
class ZoznamKontaktov {
public:
    static constexpr int PocetStlpcov = 6;
    // The characters of one field a cell holds at most, more than any screen is wide; the
    // dialogs show the whole field.
    static constexpr std::size_t NajdlhsiaBunka = 256;
    static const std::array<std::string, PocetStlpcov> Hlavicka;

    static_assert(TextyRiadku::PocetTextov == PocetStlpcov - 1);
    // All the list keeps of one contact: what is added here follows the contact through
    // every change of the list without a step of its own.
    struct Riadok {
        // Without texts for a record that could not be read.
        TextyRiadku texty;
        ZaznamHladania zaznam;
        // The contact keeps a whole card beside its record, whose values the search entry
        // holds too.
        bool karta = false;
    };
    static TextyRiadku TextyKontaktu(const Kontakt& k);
    // The row of a record that could not be read: no texts, and a search entry that no
    // query but the empty one finds.
    static Riadok Neprecitany();

    ZoznamKontaktov() = default;
    // The observers belong to this list only: it is moved, as a store is, before any are
    // added, and never copied.
    ZoznamKontaktov(const ZoznamKontaktov&) = delete;
    ZoznamKontaktov& operator=(const ZoznamKontaktov&) = delete;
    ZoznamKontaktov(ZoznamKontaktov&&) = default;
    ZoznamKontaktov& operator=(ZoznamKontaktov&&) = default;

    // Header, contact rows and the trailing empty row.
    int PocetRiadkov() const { return static_cast<int>(riadky_.size()) + 2; }
    int PocetKontaktovychRiadkov() const { return static_cast<int>(riadky_.size()); }
    std::string Text(int riadok, int stlpec) const;
    // Row n shows a contact whose texts were read; the trailing empty row and the row of an
    // unread record do not.
    bool JeKontakt(int riadok) const;
    // The search entry of contact n, 1 to PocetKontaktovychRiadkov.
    const ZaznamHladania& Zaznam(int n) const {
        return riadky_[static_cast<std::size_t>(n - 1)].zaznam;
    }
    // Contact n keeps a whole card, as the last build or change left it.
    bool MaKartu(int n) const {
        return n >= 1 && n <= PocetKontaktovychRiadkov() &&
               riadky_[static_cast<std::size_t>(n - 1)].karta;
    }
    // Grows with every change, so that a result computed before one is known to be stale.
    std::uint64_t Verzia() const { return verzia_; }

    // Told of every change from now on, after the observers added before it; an observer
    // is removed before it goes.
    void PridajPozorovatela(PozorovatelZoznamu* pozorovatel);
    void OdoberPozorovatela(PozorovatelZoznamu* pozorovatel);

    // The contact k becomes a new row before the trailing empty one.
    void Pridaj(const Kontakt& k);
    // The same with a row made already, one whose entry holds more than the eleven fields.
    void Pridaj(Riadok riadok);
    void Pridaj(std::vector<Riadok> riadky);
    // The contacts become new rows before the trailing empty one, told as one change.
    void Pridaj(std::span<const Kontakt> kontakty);
    // A new row for a number whose record is not there to read.
    void PridajNeprecitany();
    // Contact row n takes the texts and the search entry of k.
    void Nahrad(int n, const Kontakt& k);
    void Nahrad(int n, Riadok riadok);
    // Contact n's card is no longer beside it (a move of cards was cut short); its entry
    // keeps the card's values until the next build.
    void ZabudniKartu(int n);
    // Rows n + 1 and up move up by one over row n, and the list loses its last row.
    void Odstran(int n);
    // Rows prvy .. posledny - 1 take the contents of the row below them; row posledny is
    // left to an unread record. The number of rows stays.
    void PosunHore(int prvy, int posledny);
    // Only the header and the empty row remain.
    void Vyprazdni();
    // Keeps the first `pocet` contact rows and drops the rest.
    void Skrat(int pocet);
    // The contact rows are replaced as a whole, as by a new build from the store.
    void Nastav(std::vector<Riadok> riadky);

private:
    // The row of contact k: its texts and its search entry.
    static Riadok RiadokKontaktu(const Kontakt& k);
    void PridajRiadok(Riadok riadok);
    void Precisluj(const Precislovanie& precislovanie);
    // Every row may change: told before and after.
    template <class Zmena> void Prestav(Zmena zmena) {
        Povedz([](PozorovatelZoznamu& p) { p.PredPrestavbou(); });
        zmena();
        ++verzia_;
        Povedz([](PozorovatelZoznamu& p) { p.PoPrestavbe(); });
    }
    template <class Udalost> void Povedz(Udalost udalost) {
        for (PozorovatelZoznamu* pozorovatel : pozorovatelia_)
            udalost(*pozorovatel);
    }

    std::vector<Riadok> riadky_;
    std::uint64_t verzia_ = 0;
    std::vector<PozorovatelZoznamu*> pozorovatelia_;
};
