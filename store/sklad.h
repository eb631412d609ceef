#pragma once

#include "karty.h"
#include "kontakt.h"
#include "operacie_suborov.h"
#include "velkost_pismen.h"
#include "zoznam.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The contact store rooted at one working folder: the count file "config.cfg", one record
// file "Kontakty/kon<N>.jdb" per contact N = 1 .. PocetKontaktov, and the contact list
// built from them. Every operation writes its changes to disk at once; a failure raises
// ChybaSuboru and leaves each file either as it was or as the completed step left it.
class Sklad {
public:
    explicit Sklad(std::filesystem::path koren);

    // Where the program's own notices go ("Chyba pri čítaní z disku." and the like);
    // the program shows each in an information box before the operation goes on.
    void NastavOznamovanie(std::function<void(const std::string&)> oznam);
    // Asked before a list build closes a gap while a missing record is there under another
    // spelling, which the repair would hide for good: true when the person agrees to the
    // renames. Declined, or with no question set, the store is left unread (ZabudniZoznam).
    void NastavOtazkuPremenovania(std::function<bool(const std::vector<Premenovanie>&)> otazka);

    const std::filesystem::path& Koren() const { return koren_; }
    std::filesystem::path CestaPoctu() const;
    std::filesystem::path PriecinokKontaktov() const;
    std::filesystem::path CestaKontaktu(int n) const;
    // Where the kept whole cards live: "Karty/kon<N>.vcf", and the cards that could not be
    // matched to any record again, set aside and never deleted.
    std::filesystem::path PriecinokKariet() const;
    std::filesystem::path CestaKarty(int n) const;
    std::filesystem::path PriecinokOdlozenychKariet() const;
    // Beside the cards, what the store last left of the records' numbering (see
    // PoradieZaznamov); rewritten by every change of the count or the last record.
    std::filesystem::path CestaPoradia() const;

    int PocetKontaktov() const { return pocet_; }
    void NastavPocetKontaktov(int pocet) { pocet_ = pocet; }
    // False from a count that could not be read until one that could: every change of the
    // store is then refused, as a write would rest on a count that is not the stored one.
    bool PocetZnamy() const { return pocetZnamy_; }
    // While names spelled otherwise stay: the list is empty and every change is refused
    // until a count is read again.
    void ZabudniZoznam();
    // PocetKontaktov = NacitajPocet(), and the count known only when that succeeded.
    void NacitajPocetKontaktov();

    bool PocetExistuje() const;
    // The count stored in "config.cfg"; a negative or malformed count raises ChybaSuboru.
    int NacitajPocet() const;
    // Writes PocetKontaktov to "config.cfg".
    void UlozPocet() const;

    // Fills AktualnyKontakt from record n; missing trailing lines read as empty fields. Of
    // a record larger than any contact only its start is read, and a notice tells so.
    const Kontakt& OtvorKontakt(int n);
    const Kontakt& AktualnyKontakt() const { return aktualny_; }
    // The contacts the list holds, read again whole from their records by several threads
    // and handed to `pouzi` in number order, as an import compares its cards with every
    // field. A record that does not read is left out; returns how many were.
    int CitajKontakty(const std::function<void(Kontakt&& k)>& pouzi) const;
    // The same with each contact's number, for code that acts on the contacts it read.
    int CitajCislovaneKontakty(const std::function<void(int n, Kontakt&& k)>& pouzi) const;
    // Writes record n. A record larger than any contact is never rewritten, as it was
    // only read in part.
    void UlozKontakt(int n, const Kontakt& k) const;
    bool KontaktExistuje(int n) const;
    // Row n of the list stands for contact n: 1 to PocetKontaktov and a row the list holds.
    // After a build that stopped at an error the list may end early; the rows past its end,
    // the trailing empty one among them, are no contacts then either.
    bool CisloVZozname(int n) const;
    // The guard of the commands on the selected row: the list shows contact n with its
    // texts and its record file exists. The trailing empty row never is, even with a stray
    // record file just past the last contact, and neither is the row of an unread record.
    bool KontaktNaVyber(int n) const;

    // Appends k as contact PocetKontaktov + 1, with its whole card when `karta` is not
    // empty. Refused while the list ended early, as the new row could not carry its number.
    // The card is written before the record, so a kill between leaves a card with no
    // record, which the next list build sets aside, and never a contact without its card.
    void PridajKontakt(const Kontakt& k, std::string_view karta = {});
    // Appends the contacts as PocetKontaktov + 1, + 2, ... in their order, in batches: the
    // records of a batch are written and synced as temporary files, the count is raised
    // for the batch, each record is renamed into its place without replacing any file, and
    // the record folder is synced once per batch. After each batch `pokracuj(pridane)` may
    // stop the rest. Returns how many were added. A kill at any moment leaves every
    // earlier contact and a first part of these, each whole; the count may then run past
    // the records, which the next list build lowers. A failure raises ChybaSuboru with the
    // count matching the contacts added so far.
    int PridajKontakty(std::span<const Kontakt> kontakty,
                       const std::function<bool(int pridane)>& pokracuj = {},
                       int velkostDavky = 100);
    // The same with each contact's whole card, karty[i] for kontakty[i] (empty: none; an
    // empty span: none for any). A batch's cards are renamed into place before its count
    // and records; a card left at one of the new numbers is set aside first, with a notice.
    int PridajKontakty(std::span<const Kontakt> kontakty, std::span<const std::string> karty,
                       const std::function<bool(int pridane)>& pokracuj = {},
                       int velkostDavky = 100);
    // Rewrites record n with k and its list row; count and numbering stay. Its card stays
    // too: while the record changes, the card names both the old and the new record.
    void PrepisKontakt(int n, const Kontakt& k);

    // The whole card of contact n: a vCard as the exchange layer made it, without the
    // store's own lines. Nothing for a contact without one, and for a card that no longer
    // belongs to record n as it is on disk.
    std::optional<std::string> CitajKartu(int n) const;
    // Sets or replaces the whole card of contact n, whose record must exist. A card larger
    // than any record may be is refused.
    void UlozKartu(int n, std::string_view karta);
    // The same for many contacts, karty[i] for contact cisla[i] (numbers each once), in
    // batches of `velkostDavky`: a batch's cards are written and synced as temporary files,
    // renamed over their places, and their folder synced once. A kill at any moment leaves
    // each card either old or new. Returns for each whether it was saved: one whose record
    // is missing or does not read, or that is too large, is not, nor are the cards of a
    // batch the disk refused; the others are.
    std::vector<bool> UlozKarty(std::span<const int> cisla, std::span<const std::string> karty,
                                int velkostDavky = 100);
    // Contact n has a card of its own, as the last build or operation left it.
    bool MaKartu(int n) const;
    // Deletes contact n; contacts above it move down by one number.
    void OdstranKontakt(int n);
    // The same for a contact merged into another: its card is set aside, not deleted, as
    // what it holds beyond the eleven fields has not gone into the merged contact.
    void OdstranZlucenyKontakt(int n);
    // Deletes every contact as OdstranPosledne deletes them, `pokracuj` as there.
    void OdstranVsetky(const std::function<bool(int odstranene)>& pokracuj = {});
    // Deletes the last `pocet` contacts (all of them when there are fewer), as taking back
    // an import does: from the top down, so that a kill or a record that cannot be deleted
    // leaves a dense store of whole records below it, and the lower count is written once
    // the removals are durable. After every 100 records `pokracuj(odstranene)` may stop the
    // rest, which then stay. A failure raises ChybaSuboru with PocetKontaktov counting the
    // contacts that stay.
    void OdstranPosledne(int pocet, const std::function<bool(int odstranene)>& pokracuj = {});

    // Builds the list from records 1 .. PocetKontaktov, closing any gap in the numbering. A
    // record that cannot be read keeps its number and an empty row, and the first such
    // failure is raised once the list is built. Where the folder cannot be listed or a
    // record moved, the build stops and the list ends early.
    // A card that does not name the record at its number (the records were changed by a
    // copy of the program that does not keep the cards, or a kill cut an operation) moves
    // to the one record it names; one whose record was edited in a few fields stays (see
    // UpravenyZaznam) while count and last record are as the store left them; any other is
    // set aside in PriecinokOdlozenychKariet, and a notice tells how many were.
    // The records are read by several threads; what they read is applied here, in number
    // order, exactly as one reader would.
    void NacitajZoznam();
    // How many threads read the records of a build; 0, the default, chooses by the store's
    // size and the machine's cores.
    void NastavPocetCitacov(unsigned citace) { citace_ = citace; }
    // Re-reads the count file and rebuilds the list; without "config.cfg" it only tells.
    void Obnov();
    // The highest record number found above PocetKontaktov, for a count file lower than
    // the records: the next few numbers are looked up one by one, then the run beyond them
    // by doubling steps and halving back, so a store of any size costs a few look-ups and
    // no listing of the folder. PocetKontaktov when none is there, and while the count is
    // unknown, its file is missing or the list was not built whole.
    int NajvyssiZaznamNadPoctom() const;
    // Raises the count to `pocet` (above PocetKontaktov), writes it to "config.cfg" and
    // rebuilds the list, so that the records up to `pocet` are shown.
    void ZvysPocet(int pocet);

    // The contacts' rows and their search entries.
    ZoznamKontaktov& Zoznam() { return zoznam_; }
    const ZoznamKontaktov& Zoznam() const { return zoznam_; }

private:
    friend class Kos;
    struct Zostavenie;

    void Oznam(const std::string& text) const;
    // Raises ChybaSuboru naming "config.cfg" while the count is unknown.
    void OverPocet() const;
    std::vector<int> CislaZaznamov(int najvyssie) const;
    void ZapisZaznam(int n, const Kontakt& k, ZmenenePriecinky& zmenene) const;
    // Record n and its card are removed, or moved into the folder `kos` when it is given.
    void OdstranCislo(int n, bool odlozitKartu, const std::filesystem::path* kos);
    void OdstranPosledneDo(int pocet, const std::function<bool(int odstranene)>& pokracuj,
                           const std::filesystem::path* kos);
    // The numbers of the cards in their folder, none when there is no folder; temporary
    // files a kill left there are removed.
    std::vector<int> CislaKariet(ZmenenePriecinky& zmenene) const;
    void VytvorPriecinokKariet(ZmenenePriecinky& zmenene) const;
    // Writes card n tied to the records `otlacky` name.
    void ZapisKartu(int n, std::string_view karta, std::span<const OtlacokZaznamu> otlacky,
                    bool nahradit, ZmenenePriecinky& zmenene) const;
    std::optional<UlozenaKarta> CitajUlozenuKartu(int n) const;
    // Whether the record of the numbering tells the store as it is: the count in memory and
    // in its file and the last record as it says, or no cards at all. Asked before an
    // operation, so that one coming after another copy's change never records that change
    // as the store's own.
    bool PoradieSedi() const;
    // Records the count and the last record as they now are, where there are cards and the
    // record told the store as it was before the operation (`sedelo`); else, and when
    // writing fails, the record is removed, so that no build trusts one out of date.
    void ZapisPoradie(bool sedelo) const;
    // Moves card n to the set-aside folder under a name no other card there has.
    void OdlozKartu(int n, ZmenenePriecinky& zmenene) const;
    // After the records of a build are in place: the cards not yet found to name the
    // record at their number are matched, moved or set aside; returns how many were set
    // aside.
    int PriradKarty(Zostavenie& z);
    // The list build's first step for the cards: which numbers have one.
    void NajdiKarty(Zostavenie& z);
    void CitajPoRade(Zostavenie& z);
    // False when a missing record is there under another spelling and the renames were
    // declined: nothing is repaired then.
    bool OpravMedzery(Zostavenie& z);
    bool PremenujInakPisaneZaznamy();

    std::filesystem::path koren_;
    // "<koren>/Kontakty/", to which a record's name is appended.
    std::string predponaKontaktu_;
    int pocet_ = 0;
    bool pocetZnamy_ = true;
    // The count is unknown because names spelled otherwise were not renamed.
    bool nazvyNespravne_ = false;
    // The last list build stopped before the end of the store.
    bool zoznamNeuplny_ = false;
    // Reader threads of a build; 0 chooses by the store's size and the machine's cores.
    unsigned citace_ = 0;
    Kontakt aktualny_;
    ZoznamKontaktov zoznam_;
    std::function<void(const std::string&)> oznam_;
    std::function<bool(const std::vector<Premenovanie>&)> otazkaPremenovania_;
};

// Whether the record of k stays within the size of any record (NajvacsiSubor), which every
// write checks: what an import plans to add must pass it too.
bool KontaktSaZmesti(const Kontakt& k);

inline constexpr const char* SpravaChybaCitania = "Chyba pri čítaní z disku.";
inline constexpr const char* SpravaNeznamyPocet =
    "Počet kontaktov sa nedá prečítať, preto sa kontakty nedajú meniť. Opravte súbor a "
    "stlačte F5.";
inline constexpr const char* SpravaNespravneNazvy =
    "Niektoré názvy súborov majú iné veľké a malé písmená, než program očakáva, a kým sa "
    "nepremenujú, kontakty sa nedajú meniť. Stlačte F5 a premenovanie sa ponúkne znova.";
inline constexpr const char* SpravaChybaPoctu = "Súbor \"config.cfg\" sa nedá otvoriť!";
inline constexpr const char* SpravaVelkyZaznam =
    "Záznam kontaktu je väčší ako 1 MB, aký žiadny kontakt byť nemôže. Ukazuje sa len jeho "
    "začiatok a zmeny v ňom sa neuložia, aby sa zvyšok nestratil.";
inline constexpr const char* SpravaVelkyZaznamNeulozeny =
    "Záznam kontaktu je väčší ako 1 MB a prečítal sa len jeho začiatok; uložením by sa zvyšok "
    "stratil, preto sa zmeny neuložili.";
inline constexpr const char* SpravaVelkyKontakt =
    "Kontakt by mal viac ako 1 MB, a taký sa nedá uložiť.";

// The bytes of a contact's record file, the file `cesta` names; a character the code page
// lacks, or a record larger than any record may be, raises ChybaSuboru.
std::string ZakodujKontakt(const Kontakt& k, const std::filesystem::path& cesta);
// A record's bytes as a contact; missing trailing lines read as empty fields.
Kontakt DekodujKontakt(std::string bajty);

inline constexpr const char* SpravaVelkaKarta =
    "Ďalšie údaje kontaktu majú viac ako 1 MB, a také sa nedajú uložiť.";
// How many cards a list build set aside.
std::string SpravaOdlozeneKarty(int pocet);

inline constexpr const char* SpravaZaznamExistuje =
    "Súbor už existuje a nový kontakt by ho prepísal; počet kontaktov v súbore config.cfg je "
    "nižší, ako by mal byť.";
inline constexpr const char* SpravaNeuplnyZoznam =
    "Zoznam kontaktov sa nenačítal celý, preto sa nový kontakt nepridal. Odstráňte príčinu "
    "chyby a obnovte zoznam (F5).";
