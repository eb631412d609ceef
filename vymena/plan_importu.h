#pragma once

#include "csv_citanie.h"
#include "kontakt.h"
#include "zachovana_karta.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The plan of an import, made before anything is written: what will be added, what is
// already in the store, what cannot be stored and why, what could not be read, which
// contacts the record holds in the closest form code page 1250 has, and what cannot be
// kept. The summary window shows it; the store applies
// NaZapis.

struct SuborImportu {
    std::string nazov; // as the messages name it
    std::string obsah;
};

struct PolozkaImportu {
    Kontakt kontakt;
    // Its UID (empty when the card had none) and what the fields do not hold.
    ZachovanaKarta karta;
    // The store already holds this contact.
    bool duplicitny = false;
    // A contact the store holds, but with data the stored one lacks: skipped, that data
    // is not kept.
    bool sInymiUdajmi = false;
    std::string subor;
    int riadok = 0;
};

// A card that repeats an earlier card of the same import: its data went into that one's
// contact, into the fields still empty, and the rest is told among what is not kept.
struct OpakovanaKarta {
    std::string nazov;
    std::string subor;
    int riadok = 0;
    std::size_t polozka = 0; // the item in PlanImportu::polozky it went into
};

struct OdmietnutyKontakt {
    std::string nazov; // the contact's name, or what else identifies it
    std::string dovod;
    std::string subor;
    int riadok = 0;
};

// A contact whose record holds the closest form code page 1250 has of a text it cannot
// hold, the exact text kept with its card: "Hélène Dupré" → "Helene Dupré".
struct PribliznyKontakt {
    std::string presne;    // the contact's name as the card has it
    std::string priblizne; // and as the record holds it
    std::string subor;
    int riadok = 0;
};

struct NecitatelnaKarta {
    std::string subor;
    int riadok = 0;
    std::string dovod;
};

// What a reader read otherwise than the file plainly said, for the person to check: a
// value in another character set than the rest, a quoted value that joins lines, a quote
// read as a character.
struct UpozornenieImportu {
    std::string subor;
    int riadok = 0;
    std::string text;
};

// A file of which nothing is imported: unreadable, empty, or a CSV without column names.
struct ChybnySubor {
    std::string subor;
    std::string dovod;
};

// A CSV file of a header the importer does not know: nothing of it is planned until the
// person says where each column goes.
struct CsvNaPriradenie {
    std::string subor;
    StlpceNaPriradenie stlpce;
};

struct NezachovaneUdaje {
    std::string druh;
    int pocet = 0;
};

// The items of a plan in file order, kept compact, as a plan of millions of tiny cards
// holds one beside each card: the texts of each contact in one run of bytes, the kept card
// only when there is one, the file's name once. An item is handed out as a PolozkaImportu
// made when asked for. Nothing is moved into a second, larger copy as the items grow.
class PolozkyImportu {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = PolozkaImportu;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = PolozkaImportu;

        Iterator() = default;
        Iterator(const PolozkyImportu* polozky, std::size_t i) : polozky_(polozky), i_(i) {}
        PolozkaImportu operator*() const { return (*polozky_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator predtym = *this;
            ++i_;
            return predtym;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const PolozkyImportu* polozky_ = nullptr;
        std::size_t i_ = 0;
    };

    std::size_t size() const { return polozky_.size(); }
    bool empty() const { return polozky_.empty(); }
    PolozkaImportu operator[](std::size_t i) const;
    PolozkaImportu at(std::size_t i) const;
    PolozkaImportu front() const { return (*this)[0]; }
    PolozkaImportu back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    void push_back(PolozkaImportu polozka);
    // The same of a contact whose texts Zakoduj made.
    void PridajZakodovanu(std::string_view texty, ZachovanaKarta&& karta, bool duplicitny,
                          bool sInymiUdajmi, const std::string& subor, int riadok);

    // A contact's texts as an item keeps them: the fields that hold anything, and their
    // lengths and bytes in turn. Rozkoduj makes the contact of them again.
    static std::string Zakoduj(const Kontakt& k);
    static Kontakt Rozkoduj(const char* texty);
    static Kontakt Rozkoduj(const std::string& texty) { return Rozkoduj(texty.data()); }

    // Item i's contact, and one of its fields as the record would hold it.
    Kontakt KontaktPolozky(std::size_t i) const;
    std::string_view Pole(std::size_t i, std::size_t pole) const;
    void NastavKontakt(std::size_t i, const Kontakt& k);
    // The marks of item i, without making the item.
    bool Duplicitny(std::size_t i) const { return (polozky_[i].blok & Duplicitna) != 0; }
    bool SInymiUdajmiPolozky(std::size_t i) const { return (polozky_[i].blok & SInymiUdajmi) != 0; }
    const std::string& SuborPolozky(std::size_t i) const;
    int RiadokPolozky(std::size_t i) const { return polozky_[i].riadok; }
    void NastavDuplicitu(std::size_t i, bool duplicitny, bool sInymiUdajmi);
    // The kept card of item i, made empty for it when it has none.
    ZachovanaKarta& Karta(std::size_t i);
    const ZachovanaKarta* KartaPolozky(std::size_t i) const;

private:
    // Twelve bytes an item: where its contact's texts start (a block and the place in
    // it), the line, and the marks in the block's top bits.
    struct Ulozena {
        std::uint32_t blok = 0;
        std::uint32_t miesto = 0;
        int riadok = 0;
    };
    static constexpr std::uint32_t Duplicitna = 1u << 31;
    static constexpr std::uint32_t SInymiUdajmi = 1u << 30;
    static constexpr std::uint32_t SKartou = 1u << 29;
    static constexpr std::uint32_t Blok = SKartou - 1;

    // Sets where item u's texts start, keeping its marks.
    void UlozTexty(Ulozena& u, std::string_view texty);
    const char* Texty(const Ulozena& u) const;

    std::deque<Ulozena> polozky_;
    std::unordered_map<std::size_t, ZachovanaKarta> karty_;
    // Each file's name with its first item, in their order.
    std::vector<std::pair<std::size_t, std::string>> subory_;
    // The contacts' texts as Zakoduj makes them, in blocks whose room is taken once, so
    // that they never move.
    std::vector<std::string> bloky_;
};

struct PlanImportu {
    PolozkyImportu polozky;
    std::vector<OpakovanaKarta> opakovane;
    std::vector<OdmietnutyKontakt> odmietnute;
    std::vector<PribliznyKontakt> priblizne; // in file order
    std::vector<NecitatelnaKarta> necitatelne;
    std::vector<UpozornenieImportu> upozornenia; // in file order
    std::vector<ChybnySubor> chybneSubory;
    std::vector<CsvNaPriradenie> naPriradenie; // in file order
    std::vector<NezachovaneUdaje> nezachovane; // in order of first appearance
    int prazdnych = 0;                         // cards that would fill none of the eleven fields
    // Records of the store that could not be read, with which no card was compared: a card
    // that repeats one of them is taken for a new contact.
    int neprecitanychVAdresari = 0;

    int PocetNovych() const;
    int PocetDuplicitnych() const;
    // The contacts to add, in file order; the duplicates among them when asked for.
    std::vector<Kontakt> NaZapis(bool ajDuplicitne) const;
    // Their kept cards, in the same order.
    std::vector<ZachovanaKarta> KartyNaZapis(bool ajDuplicitne) const;
};

// The contact's name, or what else identifies it, for the messages.
std::string NazovKontaktu(const Kontakt& k);

// The format of each file is recognised from its content. `existujuce` are the contacts
// the store holds, for finding those already there: a contact with every field of the
// card and no field that differs (folded, telephone numbers by their digits), or one of
// the same first name and surname after folding with the same e-mail or the same
// telephone or mobile digits. A card that the same way repeats an earlier card of the
// import goes into that one's contact. A CSV header the reader does not know is read by the
// choice `priradenia` gives for it, else listed in naPriradenie.
PlanImportu ZostavPlan(std::span<const SuborImportu> subory, std::span<const Kontakt> existujuce,
                       const HladaniePriradenia& priradenia = {});

// For each of `kontakty`, the index of the contact of `adresar` an import takes it for
// (the rule of ZostavPlan), or nothing when it finds none.
std::vector<std::optional<std::size_t>> NajdiVAdresari(std::span<const Kontakt> kontakty,
                                                       std::span<const Kontakt> adresar);

// The largest file an import reads: far more than any address book, and far less than
// the memory of a machine it runs on.
inline constexpr std::size_t NajvacsiSuborImportu = std::size_t{256} << 20;
// The most memory a plan takes per byte of its file, for a file of the tiniest contacts
// (bench_vymena measures it).
inline constexpr std::size_t NajviacPamatePlanuNaBajt = 32;

// The largest file whose plan takes at most half of `pamat` bytes of memory, and never
// more than NajvacsiSuborImportu; NajvacsiSuborImportu when the memory is not known (0).
std::size_t NajvacsiSuborPrePamat(std::uint64_t pamat);

// The same for files on disk; a file that cannot be read, or is larger than `najvacsi`,
// is told in chybneSubory and nothing of it is imported. A larger file is refused by its
// size before any of it is read.
PlanImportu ZostavPlan(std::span<const std::filesystem::path> cesty,
                       std::span<const Kontakt> existujuce,
                       std::size_t najvacsi = NajvacsiSuborImportu,
                       const HladaniePriradenia& priradenia = {});
