#pragma once

#include "karty.h"
#include "kontakt.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Sklad;

// The trash and the history of changes that can be undone, in "Odstranene/" beside
// "Kontakty/". Every delete moves its records and their cards there by rename, into a
// folder of its own ("d<seconds>-<k>/", under their names "kon<N>.jdb" and "kon<N>.vcf"
// from before the delete); an edit and a merge keep the record as it was before in one, as
// "predtym.jdb", and a merge its card as "predtym.vcf", which the trash does not list. The history
// "Odstranene/historia.txt" lists the steps, the last last. A copy of the program that knows
// neither may change the records at any time, so each step keeps the fingerprints of the records it
// left and is undone only while they are still there.

// What one change left for its undo.
struct KrokSpat {
    enum class Druh { Odstranenie, OdstranenieVsetkych, Import, Uprava, Zlucenie };
    Druh druh = Druh::Odstranenie;
    // The step's folder in the trash; empty for an import.
    std::string priecinok;
    // The contacts the step removed, or an import added: cislo .. cislo + pocet - 1. An edit
    // and a merge concern contact `cislo`; a merge removed `pocet` contacts above it, kept
    // in its folder under their numbers.
    int cislo = 0;
    int pocet = 0;
    // The count after the step, and the fingerprints of the records then at `cislo` and at
    // that count (all zero where there was none).
    int pocetPo = 0;
    OtlacokZaznamu naCisle{};
    OtlacokZaznamu posledny{};
    // The name of the contact a delete of one removed or an edit left, "Ján Novák".
    std::string meno;

    bool operator==(const KrokSpat&) const = default;
};

// The history file's bytes, in code page 1250; a name the code page lacks raises
// ChybaSuboru naming `cesta`.
std::string ZakodujHistoriu(std::span<const KrokSpat> kroky, const std::filesystem::path& cesta);
// Nothing for bytes that are not exactly what ZakodujHistoriu writes.
std::optional<std::vector<KrokSpat>> DekodujHistoriu(std::string bajty);

// A contact kept in the trash.
struct OdstranenyKontakt {
    // The folder of the delete that moved it there, and its number before.
    std::string priecinok;
    int cislo = 0;
    // When it was deleted, in seconds since 1970.
    std::int64_t kedy = 0;
    Kontakt kontakt;
    // Its whole card; empty for none.
    std::string karta;
    // The bytes its record and card take.
    std::uintmax_t velkost = 0;
};

inline constexpr const char* SpravaNeplatnyKrok =
    "Zmenu už nemožno vrátiť, lebo kontakty sa medzitým zmenili inak. Odstránené kontakty "
    "zostávajú v okne Odstránené kontakty.";
inline constexpr const char* SpravaNeuplnyZoznamSpat =
    "Zoznam kontaktov sa nenačítal celý, preto sa zmena nevrátila. Odstráňte príčinu chyby a "
    "obnovte zoznam (F5).";
inline constexpr const char* SpravaPoskodenaHistoria =
    "História zmien sa nedá prečítať, preto sa zmeny nedajú vrátiť. Odstránené kontakty "
    "zostávajú v okne Odstránené kontakty.";

class Kos {
public:
    // At least this many steps are kept; an older one leaves its contacts in the trash.
    static constexpr std::size_t NajviacKrokov = 20;

    explicit Kos(Sklad& sklad);

    std::filesystem::path Priecinok() const;
    std::filesystem::path CestaHistorie() const;

    // The steps that can be undone, the last last; the history is read at the first call.
    // A history that does not read is told once and taken as empty.
    const std::vector<KrokSpat>& Kroky();

    // Deletes contact n into the trash, as Sklad::OdstranKontakt deletes it.
    void OdstranKontakt(int n);
    // Deletes every contact into the trash, `pokracuj` as Sklad::OdstranVsetky takes it.
    void OdstranVsetky(const std::function<bool(int odstranene)>& pokracuj = {});
    // Rewrites contact n with k, as Sklad::PrepisKontakt does, keeping the record as it was;
    // with `karta`, the contact's card becomes it, the card as it was kept too.
    void PrepisKontakt(int n, const Kontakt& k, const std::optional<std::string>& karta = {});
    // Merges the contacts `cisla` as ::ZlucKontakty does, the contacts merged away going to
    // the trash with their cards.
    void ZlucKontakty(std::vector<int> cisla, const Kontakt& zluceny,
                      const std::optional<std::string>& karta);
    // Notes that contacts prvy .. prvy + pocet - 1 were just added by an import.
    void ZaznamenajImport(int prvy, int pocet);

    // Undoes the last step. False when the records are no longer as it left them: the
    // step is dropped then, with nothing changed, and the next may be tried.
    bool Spat();
    // Whether the records are still as the step left them, so that it can be undone.
    bool Plati(const KrokSpat& krok) const;

    // Every contact in the trash, the last deleted first.
    std::vector<OdstranenyKontakt> Obsah() const;
    // Adds the contacts at the end of the list, in their order, each with its card.
    void Obnov(std::span<const OdstranenyKontakt> kontakty);
    // Removes the contacts from the trash for good.
    void OdstranNatrvalo(std::span<const OdstranenyKontakt> kontakty);

private:
    void VratOdstranenie(const KrokSpat& krok);
    void VratUpravu(const KrokSpat& krok);
    void VratZlucenie(const KrokSpat& krok);
    // Moves the records cislo .. cislo + posun - 1 back from the trash folder `priecinok`
    // to their numbers, the contacts from `cislo` up making room; the list is not built.
    void VratZaznamy(const std::filesystem::path& priecinok, int cislo, int posun);
    // Removes what a step no longer undoable keeps that is no deleted contact.
    void Zahod(const KrokSpat& krok);
    // A new folder for the records of one delete.
    std::filesystem::path NovyPriecinok(std::string& nazov) const;
    // The step with the count and the records as they are now after it.
    void Pridaj(KrokSpat krok);
    void Uloz();
    // Drops the steps whose contacts were taken out of the trash folder `priecinok`, and
    // removes the folder once it is empty.
    void Opusti(const std::string& priecinok);

    Sklad& sklad_;
    std::optional<std::vector<KrokSpat>> kroky_;
};
