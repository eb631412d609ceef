#pragma once

#include "ciel_stlpca.h"
#include "duplicity.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The main window's place on the screen: left, top, outer width and outer height.
struct PolohaOkna {
    int vlavo = 0;
    int hore = 0;
    int sirka = 0;
    int vyska = 0;

    bool operator==(const PolohaOkna&) const = default;
};

// The place of a window of the given size centred on a screen of the given size, halved
// in whole pixels the way the first start has always computed it.
PolohaOkna StandardnaPoloha(int sirkaObrazovky, int vyskaObrazovky, int sirkaOkna, int vyskaOkna);

// How the contact list is sorted: by a column 1 to 5, or in the store's order (0).
struct Triedenie {
    int stlpec = 0;
    bool zostupne = false;

    bool operator==(const Triedenie&) const = default;
};

// Where the columns of one CSV header go: a target for each column name, in file order.
struct PriradenieStlpcov {
    std::vector<std::string> hlavicky;
    std::vector<CielStlpca> ciele;

    bool operator==(const PriradenieStlpcov&) const = default;
};

// A server certificate the person trusted although the system does not: the server as its
// host and port ("dav.example.sk:443") and the certificate's SHA-256 fingerprint.
struct DoverovanyCertifikat {
    std::string server;
    // 32 bytes as two uppercase hexadecimal digits each, separated by colons.
    std::string odtlacok;

    bool operator==(const DoverovanyCertifikat&) const = default;
};

// The link to a CardDAV server. The password is never part of it.
struct UcetSynchronizacie {
    // The server's or the address book's address as typed, made a full URL.
    std::string adresa;
    std::string pouzivatel;
    // The URL of the address book chosen among those found; empty until one is chosen.
    std::string adresar;
    bool automaticky = false;
    std::vector<DoverovanyCertifikat> doverovane;

    bool operator==(const UcetSynchronizacie&) const = default;
};

// A SHA-256 fingerprint in the form the account keeps (see DoverovanyCertifikat) from 64
// hexadecimal digits of either case, the pairs set apart by colons, spaces or nothing;
// nothing when the text is no such fingerprint.
std::optional<std::string> NormalizovanyOdtlacok(std::string_view text);

// The sentence a damaged settings file's report adds to what is wrong with it.
inline constexpr const char* SpravaPredvolenaHodnota = "Použije sa predvolená hodnota.";
// The ending of the name a damaged settings file is kept under beside its own.
inline constexpr const char* PriponaPoskodeneho = ".poskodeny";

inline constexpr const char* SpravaPoskodeneNieDuplicity =
    "Súbor s dvojicami kontaktov, ktoré nie sú duplicitné, je poškodený. Nezmení sa, kým ho "
    "neopravíte alebo neodstránite, a dovtedy sa ďalšie dvojice nezapamätajú.";

// The settings files in the folder "Nastavenia" of the working folder: "window.cfg" (the
// main window's place), "01.cfg" (status line shown), "02.cfg" (toolbar shown) and
// "03.cfg" (the list's sort column and direction), "04.cfg" (the folder the import and
// export dialogs used last), "05.cfg" (the pairs of contacts marked as different people) and
// "06.cfg" (where the columns of CSV headers the import does not know go, as the person
// chose) and "07.cfg" (the account of the sync, readable by its owner alone). Every failure raises
// ChybaSuboru; nothing here creates the folder.
//
// A file whose content cannot be read as its setting is damaged: it is renamed to
// "<name>.poskodeny" (or "<name>.poskodeny2" and on, never over a copy kept before), the
// file is written anew with the value then used, and ChybaSuboru tells what was wrong,
// that the default is used and where the damaged copy is, so that the next start is
// quiet. A file that cannot be read at all (an I/O error, a folder or a device in its
// place) is left where it is.
class Nastavenia {
public:
    explicit Nastavenia(std::filesystem::path koren);

    std::filesystem::path Priecinok() const;
    std::filesystem::path CestaOkna() const;
    std::filesystem::path CestaStavovehoRiadku() const;
    std::filesystem::path CestaPanelu() const;
    std::filesystem::path CestaTriedenia() const;
    std::filesystem::path CestaPriecinkaSuborov() const;
    std::filesystem::path CestaNieDuplicit() const;
    std::filesystem::path CestaPriradeniStlpcov() const;
    std::filesystem::path CestaUctu() const;

    bool OknoExistuje() const;
    // Four numbers, each followed by the rest of its line; numbers missing at the end of
    // the file read as 0. A damaged file is replaced by `predvolena`, the place then used.
    PolohaOkna NacitajOkno(const PolohaOkna& predvolena) const;
    void UlozOkno(const PolohaOkna& poloha) const;

    // A missing file means shown, a file holding 0 hidden, any other number shown; a
    // damaged one is replaced by shown.
    bool StavovyRiadokZobrazeny() const;
    void UlozStavovyRiadok(bool zobrazeny) const;
    bool PanelZobrazeny() const;
    void UlozPanel(bool zobrazeny) const;

    // Two numbers: the column and 1 for descending. A missing or unreadable file is the
    // store's order without a word; a damaged one, or one naming no column or direction,
    // is replaced by the store's order.
    Triedenie NacitajTriedenie() const;
    void UlozTriedenie(const Triedenie& triedenie) const;

    // One line: the folder, UTF-8 in memory. A missing, unreadable or empty file is no
    // folder; it never raises.
    std::optional<std::string> NacitajPriecinokSuborov() const;
    // A folder whose name code page 1250 cannot hold, or that holds a line end, is not
    // kept: the file stays as it is.
    void UlozPriecinokSuborov(const std::string& priecinok) const;

    // Two lines a pair, each a fingerprint of one contact (OdtlacokKontaktu). A missing file
    // holds no pair. Unlike the other files a damaged one is neither set aside nor written
    // anew, as what it holds is the person's own work: ChybaSuboru tells what is wrong and
    // the file stays as it is.
    NieDuplicity NacitajNieDuplicity() const;
    void UlozNieDuplicity(const NieDuplicity& nie) const;
    // For each header, its number of columns, then for each column its target's number
    // and its name, each on a line of its own. A missing file holds none; a damaged one is
    // set aside and replaced by an empty one.
    std::vector<PriradenieStlpcov> NacitajPriradeniaStlpcov() const;
    // Keeps `priradenie` in place of one for the same header, after the others as the file
    // holds them now. A column name code page 1250 cannot hold, or one holding a line end,
    // raises ChybaSuboru and the file stays as it is.
    void UlozPriradenieStlpcov(const PriradenieStlpcov& priradenie) const;

    // The address, the user, the address book, 1 for the automatic sync, the number of
    // trusted certificates and for each its server and fingerprint, each on a line of its
    // own. A missing or empty file is no account; a damaged one is set aside and replaced
    // by an empty one.
    std::optional<UcetSynchronizacie> NacitajUcet() const;
    // The file is made readable and writable by its owner alone before it is replaced. A
    // text code page 1250 cannot hold, or one holding a line end, raises ChybaSuboru and
    // the file stays as it is.
    void UlozUcet(const UcetSynchronizacie& ucet) const;
    // Forgets the account: the file is removed.
    void OdstranUcet() const;

    // Removes what an interrupted write left in the folder.
    void OdstranDocasneSubory() const;

private:
    std::filesystem::path koren_;
};
