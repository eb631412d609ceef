#pragma once

#include "kontakt.h"
#include "zoznam.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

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

    const std::filesystem::path& Koren() const { return koren_; }
    std::filesystem::path CestaPoctu() const;
    std::filesystem::path PriecinokKontaktov() const;
    std::filesystem::path CestaKontaktu(int n) const;

    int PocetKontaktov() const { return pocet_; }
    void NastavPocetKontaktov(int pocet) { pocet_ = pocet; }

    bool PocetExistuje() const;
    // The count stored in "config.cfg"; a negative or malformed count raises ChybaSuboru.
    int NacitajPocet() const;
    // Writes PocetKontaktov to "config.cfg".
    void UlozPocet() const;

    // Fills AktualnyKontakt from record n; missing trailing lines read as empty fields.
    const Kontakt& OtvorKontakt(int n);
    const Kontakt& AktualnyKontakt() const { return aktualny_; }
    void UlozKontakt(int n, const Kontakt& k) const;
    bool KontaktExistuje(int n) const;
    // The guard of the commands on the selected row: n is a stored contact (1 to
    // PocetKontaktov) and its record file exists. The trailing empty row never is, even
    // with a stray record file just past the last contact.
    bool KontaktNaVyber(int n) const;

    // Appends k as contact PocetKontaktov + 1.
    void PridajKontakt(const Kontakt& k);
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
    // Rewrites record n with k and its list row; count and numbering stay.
    void PrepisKontakt(int n, const Kontakt& k);
    // Deletes contact n; contacts above it move down by one number.
    void OdstranKontakt(int n);
    void OdstranVsetky();

    // Builds the list from records 1 .. PocetKontaktov, closing any gap in the numbering.
    void NacitajZoznam();
    // Re-reads the count file and rebuilds the list; without "config.cfg" it only tells.
    void Obnov();

    ZoznamKontaktov& Zoznam() { return zoznam_; }
    const ZoznamKontaktov& Zoznam() const { return zoznam_; }

private:
    void Oznam(const std::string& text) const;
    std::vector<int> CislaZaznamov(int najvyssie);

    std::filesystem::path koren_;
    // "<koren>/Kontakty/kon", to which a record's number and ".jdb" are appended.
    std::string predponaKontaktu_;
    int pocet_ = 0;
    Kontakt aktualny_;
    ZoznamKontaktov zoznam_;
    std::function<void(const std::string&)> oznam_;
};

inline constexpr const char* SpravaChybaCitania = "Chyba pri čítaní z disku.";
inline constexpr const char* SpravaChybaPoctu = "Súbor \"config.cfg\" sa nedá otvoriť!";
