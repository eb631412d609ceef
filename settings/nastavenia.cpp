/*
 * Keeps the program's settings as small text files in one folder under the root, one file for each
 * setting. Nothing is cached: a load reads its file and a save writes it whole through
 * ZapisSuborAtomicky. Loads that go through CitajObsah treat content they cannot take as damage:
 * the file is set aside, a new one is written with the value in use, and ChybaSuboru reports it,
 * so the caller gets an exception now and a later load reads the new file. The not-duplicate pairs
 * and the folder used last skip that path and leave their file where it is.
 */
#include "nastavenia.h"

#include "ascii.h"
#include "chyba_suboru.h"
#include "kodovanie.h"
#include "operacie_suborov.h"
#include "textovy_subor.h"
#include "zoznam.h"

#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace {

constexpr const char* PriecinokNastaveni = "Nastavenia";
// So many damaged copies of one file are kept beside it; a file damaged yet again is then
// left in its place.
constexpr int NajviacOdlozenych = 99;

// Moves the damaged file to the first free name of "<name>.poskodeny", "<name>.poskodeny2",
// ..., so that no copy set aside before is replaced.
std::error_code OdlozPoskodeny(const std::filesystem::path& cesta,
                               std::filesystem::path& odlozeny) {
    for (int poradie = 1; poradie <= NajviacOdlozenych; ++poradie) {
        odlozeny = cesta;
        odlozeny += PriponaPoskodeneho;
        if (poradie > 1)
            odlozeny += std::to_string(poradie);
        const std::error_code kod = PremenujBezNahradenia(cesta, odlozeny);
        // Only a taken name moves the search on. Success, which is an empty code, and any other
        // failure end it at once, with `odlozeny` holding the name just tried. With two copies
        // already kept, a damaged "03.cfg" becomes "03.cfg.poskodeny3".
        if (kod != std::errc::file_exists)
            return kod;
    }
    return std::make_error_code(std::errc::file_exists);
}

// A file whose content is damaged is set aside and written anew with the value in use,
// so that it is reported once; the report says what became of it.
[[noreturn]] void NahradPoskodeny(const std::filesystem::path& cesta, const std::string& chyba,
                                  std::string_view predvolene) {
    std::string sprava = chyba + " " + SpravaPredvolenaHodnota;
    std::filesystem::path odlozeny;
    // The damaged file has to be out of the way before the new one is written. When it cannot be
    // moved, the report is raised here, before the write, so its content is not overwritten.
    if (const std::error_code kod = OdlozPoskodeny(cesta, odlozeny)) {
        sprava += " Poškodený súbor sa nedá odložiť: " + TextChyby(kod) + ".";
        throw ChybaSuboru(sprava, cesta);
    }
    sprava += " Poškodený súbor je odložený ako „" + odlozeny.filename().string() + "“.";
    // A failed write only lengthens the report: the original damage and the name of the copy set
    // aside must still reach the caller.
    try {
        ZapisSuborAtomicky(cesta, predvolene);
    } catch (const ChybaSuboru& zapis) {
        sprava += " Nový súbor sa nedá zapísať: " + zapis.sprava() + ".";
    }
    throw ChybaSuboru(sprava, cesta);
}

// Reads the content of a settings file with `citaj`, which raises ChybaSuboru on what it
// cannot take; `predvolene` is the file's content for the value then used.
template <class Citaj>
std::invoke_result_t<Citaj, CitacTextu&> CitajObsah(const std::filesystem::path& cesta,
                                                    std::string obsah, Citaj&& citaj,
                                                    std::string_view predvolene) {
    CitacTextu citac(std::move(obsah), cesta);
    // Only what `citaj` raises counts as damage. Callers read the bytes before this call, so a
    // failure to read the file never gets here and sets nothing aside. NahradPoskodeny does not
    // return, so no value is needed after it.
    try {
        return citaj(citac);
    } catch (const ChybaSuboru& chyba) {
        NahradPoskodeny(cesta, chyba.sprava(), predvolene);
    }
}

// The order of the numbers is the file format; NacitajOkno reads them back in the same order.
std::string ObsahOkna(const PolohaOkna& poloha) {
    return RiadkyCisel({poloha.vlavo, poloha.hore, poloha.sirka, poloha.vyska});
}

// Column 3 in descending order is stored as the numbers 3 and 1.
std::string ObsahTriedenia(const Triedenie& triedenie) {
    return RiadkyCisel({triedenie.stlpec, triedenie.zostupne ? 1 : 0});
}

// A switch that has no file yet is on. A number other than 0 also reads as on, and a damaged file
// is replaced by one holding 1, so the fallbacks agree.
bool NacitajPrepinac(const std::filesystem::path& cesta) {
    if (!CestaExistuje(cesta))
        return true;
    return CitajObsah(
        cesta, NacitajSubor(cesta), [](CitacTextu& citac) { return citac.CitajCislo() != 0; },
        RiadkyCisel({1}));
}

// A SHA-256 digest has 32 bytes, written as 64 hexadecimal digits.
constexpr std::size_t BajtovOdtlacku = 32;

// Five lines, then two for each certificate, so an account with one certificate takes seven.
// NacitajUcet relies on this order and on the count standing before the certificates.
std::vector<std::string> RiadkyUctu(const UcetSynchronizacie& ucet) {
    std::vector<std::string> riadky{ucet.adresa, ucet.pouzivatel, ucet.adresar,
                                    ucet.automaticky ? "1" : "0",
                                    std::to_string(ucet.doverovane.size())};
    for (const DoverovanyCertifikat& d : ucet.doverovane) {
        riadky.push_back(d.server);
        riadky.push_back(d.odtlacok);
    }
    return riadky;
}

} // namespace

// Brings a fingerprint to one form, upper-case pairs joined by colons, so that two spellings of
// the same one compare equal as text. Colons and spaces in the input are skipped wherever they
// stand; another character that is not a hexadecimal digit, or a number of digits other than 64,
// gives nullopt.
std::optional<std::string> NormalizovanyOdtlacok(std::string_view text) {
    std::string odtlacok;
    std::size_t cislic = 0;
    for (const char znak : text) {
        if (znak == ':' || znak == ' ')
            continue;
        if (HodnotaHexCislice(znak) < 0 || ++cislic > 2 * BajtovOdtlacku)
            return std::nullopt;
        // A colon goes before each odd digit but the first: for "abcd" the third digit, "c",
        // brings it, which makes "AB:CD". A full result is 95 characters, 64 digits and 31 colons.
        if (cislic > 1 && cislic % 2 == 1)
            odtlacok += ':';
        odtlacok += VelkePismenoAscii(znak);
    }
    if (cislic != 2 * BajtovOdtlacku)
        return std::nullopt;
    return odtlacok;
}

// Centres the window. Each half is rounded on its own: a window 801 wide on a screen 1920 wide
// starts at 960 - 400 = 560. A window larger than the screen gets a negative position, so 1000 on
// 800 starts at -100.
PolohaOkna StandardnaPoloha(int sirkaObrazovky, int vyskaObrazovky, int sirkaOkna, int vyskaOkna) {
    return {sirkaObrazovky / 2 - sirkaOkna / 2, vyskaObrazovky / 2 - vyskaOkna / 2, sirkaOkna,
            vyskaOkna};
}

Nastavenia::Nastavenia(std::filesystem::path koren) : koren_(std::move(koren)) {}

std::filesystem::path Nastavenia::Priecinok() const {
    return koren_ / PriecinokNastaveni;
}

std::filesystem::path Nastavenia::CestaOkna() const {
    return Priecinok() / "window.cfg";
}

std::filesystem::path Nastavenia::CestaStavovehoRiadku() const {
    return Priecinok() / "01.cfg";
}

std::filesystem::path Nastavenia::CestaPanelu() const {
    return Priecinok() / "02.cfg";
}

std::filesystem::path Nastavenia::CestaTriedenia() const {
    return Priecinok() / "03.cfg";
}

std::filesystem::path Nastavenia::CestaPriecinkaSuborov() const {
    return Priecinok() / "04.cfg";
}

std::filesystem::path Nastavenia::CestaNieDuplicit() const {
    return Priecinok() / "05.cfg";
}

std::filesystem::path Nastavenia::CestaPriradeniStlpcov() const {
    return Priecinok() / "06.cfg";
}

std::filesystem::path Nastavenia::CestaUctu() const {
    return Priecinok() / "07.cfg";
}

bool Nastavenia::OknoExistuje() const {
    return CestaExistuje(CestaOkna());
}

// `predvolena` is not returned on damage; it is only what the new file will hold. The caller gets
// ChybaSuboru and has to use the default itself.
PolohaOkna Nastavenia::NacitajOkno(const PolohaOkna& predvolena) const {
    const auto cesta = CestaOkna();
    return CitajObsah(
        cesta, NacitajSubor(cesta),
        [](CitacTextu& citac) {
            PolohaOkna poloha;
            poloha.vlavo = citac.CitajCislo();
            poloha.hore = citac.CitajCislo();
            poloha.sirka = citac.CitajCislo();
            poloha.vyska = citac.CitajCislo();
            return poloha;
        },
        ObsahOkna(predvolena));
}

void Nastavenia::UlozOkno(const PolohaOkna& poloha) const {
    ZapisSuborAtomicky(CestaOkna(), ObsahOkna(poloha));
}

bool Nastavenia::StavovyRiadokZobrazeny() const {
    return NacitajPrepinac(CestaStavovehoRiadku());
}

void Nastavenia::UlozStavovyRiadok(bool zobrazeny) const {
    ZapisSuborAtomicky(CestaStavovehoRiadku(), RiadkyCisel({zobrazeny ? 1 : 0}));
}

bool Nastavenia::PanelZobrazeny() const {
    return NacitajPrepinac(CestaPanelu());
}

void Nastavenia::UlozPanel(bool zobrazeny) const {
    ZapisSuborAtomicky(CestaPanelu(), RiadkyCisel({zobrazeny ? 1 : 0}));
}

Triedenie Nastavenia::NacitajTriedenie() const {
    const auto cesta = CestaTriedenia();
    std::string obsah;
    // A sort order that is missing or cannot be read from the disk falls back to the default
    // without a report. Content that was read but makes no sense is still reported by CitajObsah
    // below.
    try {
        if (!CestaExistuje(cesta))
            return {};
        obsah = NacitajSubor(cesta);
    } catch (const ChybaSuboru&) {
        return {};
    }
    return CitajObsah(
        cesta, std::move(obsah),
        [&cesta](CitacTextu& citac) -> Triedenie {
            const int stlpec = citac.CitajCislo();
            const int smer = citac.CitajCislo();
            if (stlpec < 0 || stlpec >= ZoznamKontaktov::PocetStlpcov || smer < 0 || smer > 1)
                throw ChybaSuboru("Súbor neobsahuje platný stĺpec a smer triedenia.", cesta);
            // Column 0 drops the direction, so the stored numbers 0 and 1 give the same default as
            // 0 and 0.
            if (stlpec == 0)
                return {};
            return {stlpec, smer == 1};
        },
        ObsahTriedenia({}));
}

void Nastavenia::UlozTriedenie(const Triedenie& triedenie) const {
    ZapisSuborAtomicky(CestaTriedenia(), ObsahTriedenia(triedenie));
}

std::optional<std::string> Nastavenia::NacitajPriecinokSuborov() const {
    const auto cesta = CestaPriecinkaSuborov();
    if (!CestaExistuje(cesta))
        return std::nullopt;
    // The folder is only a convenience for the dialogs, so an unreadable or damaged file counts as
    // no folder remembered, with no report and no replacement.
    try {
        CitacTextu citac(NacitajSubor(cesta), cesta);
        const std::string priecinok = ZCp1250(citac.CitajRiadok());
        if (priecinok.empty())
            return std::nullopt;
        return priecinok;
    } catch (const ChybaSuboru&) {
        return std::nullopt;
    }
}

void Nastavenia::UlozPriecinokSuborov(const std::string& priecinok) const {
    // A folder that Windows-1250 cannot express, or that holds a character not allowed in a line,
    // is silently not saved, and the folder stored before stays.
    if (!DoCp1250(priecinok) || priecinok.find_first_of(NepovoleneVRiadku) != std::string::npos)
        return;
    const auto cesta = CestaPriecinkaSuborov();
    ZapisSuborAtomicky(cesta, ZakodujRiadky(std::span(&priecinok, 1), cesta));
}

// Damage here is raised without setting the file aside or writing a new one, so the pairs still in
// it are not lost to an empty default. No partial set is returned either: one bad pair fails the
// whole load.
NieDuplicity Nastavenia::NacitajNieDuplicity() const {
    const auto cesta = CestaNieDuplicit();
    const std::optional<PrecitanySubor> subor = PrecitajSubor(cesta);
    if (!subor)
        return {};
    if (subor->vacsi)
        throw ChybaSuboru(SpravaPoskodeneNieDuplicity, cesta);
    CitacTextu citac(subor->bajty, cesta);
    NieDuplicity nie;
    while (!citac.Koniec()) {
        const std::string prvy = ZCp1250(citac.CitajRiadok());
        // Pairs take two lines each, so an end after the first line means the file was cut or
        // edited.
        if (citac.Koniec())
            throw ChybaSuboru(SpravaPoskodeneNieDuplicity, cesta);
        const std::string druhy = ZCp1250(citac.CitajRiadok());
        if (!JeOdtlacok(prvy) || !JeOdtlacok(druhy))
            throw ChybaSuboru(SpravaPoskodeneNieDuplicity, cesta);
        nie.insert(ParOdtlackov(prvy, druhy));
    }
    return nie;
}

void Nastavenia::UlozNieDuplicity(const NieDuplicity& nie) const {
    std::vector<std::string> riadky;
    // Two lines go out for each pair, three pairs making six lines.
    riadky.reserve(nie.size() * 2);
    for (const auto& [prvy, druhy] : nie) {
        riadky.push_back(prvy);
        riadky.push_back(druhy);
    }
    const auto cesta = CestaNieDuplicit();
    ZapisSuborAtomicky(cesta, ZakodujRiadky(riadky, cesta));
}

std::vector<PriradenieStlpcov> Nastavenia::NacitajPriradeniaStlpcov() const {
    const auto cesta = CestaPriradeniStlpcov();
    if (!CestaExistuje(cesta))
        return {};
    // The replacement content is empty, which the loop below reads as no mappings at all.
    return CitajObsah(
        cesta, NacitajSubor(cesta),
        [&cesta](CitacTextu& citac) {
            const auto poskodeny = [&](const char* co) {
                return ChybaSuboru(std::string("Súbor priradení stĺpcov je poškodený: ") + co + ".",
                                   cesta);
            };
            std::vector<PriradenieStlpcov> priradenia;
            while (!citac.Koniec()) {
                const int stlpcov = citac.CitajCislo();
                // A mapping without columns is stored as a lone 0. Saving puts the newest mapping
                // last, and this check drops the 0 on the next load, so a 0 with more lines after
                // it can only be damage and fails the check below.
                if (stlpcov == 0 && citac.Koniec())
                    break;
                if (stlpcov < 1)
                    throw poskodeny("počet stĺpcov nie je kladné číslo");
                PriradenieStlpcov priradenie;
                for (int i = 0; i < stlpcov; ++i) {
                    if (citac.Koniec())
                        throw poskodeny("končí uprostred priradenia");
                    const int ciel = citac.CitajCislo();
                    if (ciel < 0 || ciel >= PocetCielovStlpca)
                        throw poskodeny("cieľ stĺpca nie je číslo od 0 do 12");
                    // Each column takes two lines, its target and then its heading, so the file
                    // must not end between them.
                    if (citac.Koniec())
                        throw poskodeny("končí uprostred priradenia");
                    priradenie.ciele.push_back(static_cast<CielStlpca>(ciel));
                    priradenie.hlavicky.push_back(ZCp1250(citac.CitajRiadok()));
                }
                priradenia.push_back(std::move(priradenie));
            }
            return priradenia;
        },
        "");
}

void Nastavenia::UlozPriradenieStlpcov(const PriradenieStlpcov& priradenie) const {
    const auto cesta = CestaPriradeniStlpcov();
    // The headings are checked before the stored mappings are read, so a refused mapping leaves
    // the file untouched.
    for (const std::string& hlavicka : priradenie.hlavicky)
        if (!DoCp1250(hlavicka) || hlavicka.find_first_of(NepovoleneVRiadku) != std::string::npos)
            throw ChybaSuboru("Stĺpec „" + hlavicka +
                                  "“ má znaky, ktoré súbor nastavení nemôže obsahovať; "
                                  "priradenie stĺpcov sa nezapamätá.",
                              cesta);
    // If the stored file is damaged, this raises ChybaSuboru after setting it aside, and the new
    // mapping is not saved this time; saving it again starts from the new file.
    std::vector<PriradenieStlpcov> priradenia = NacitajPriradeniaStlpcov();
    // The headings, in their order, are the key: a mapping for the same ones replaces the old one
    // and moves to the end.
    std::erase_if(priradenia,
                  [&](const PriradenieStlpcov& p) { return p.hlavicky == priradenie.hlavicky; });
    priradenia.push_back(priradenie);
    std::vector<std::string> riadky;
    for (const PriradenieStlpcov& p : priradenia) {
        riadky.push_back(std::to_string(p.hlavicky.size()));
        for (std::size_t i = 0; i < p.hlavicky.size(); ++i) {
            riadky.push_back(std::to_string(static_cast<int>(p.ciele[i])));
            riadky.push_back(p.hlavicky[i]);
        }
    }
    ZapisSuborAtomicky(cesta, ZakodujRiadky(riadky, cesta));
}

std::optional<UcetSynchronizacie> Nastavenia::NacitajUcet() const {
    const auto cesta = CestaUctu();
    if (!CestaExistuje(cesta))
        return std::nullopt;
    return CitajObsah(
        cesta, NacitajSubor(cesta),
        [&cesta](CitacTextu& citac) -> std::optional<UcetSynchronizacie> {
            // An empty file means no account. It is also what CitajObsah writes in place of a
            // damaged one, so after the report the next load finds no account rather than the same
            // error.
            if (citac.Koniec())
                return std::nullopt;
            const auto poskodeny = [&](const char* co) {
                return ChybaSuboru(
                    std::string("Súbor účtu synchronizácie je poškodený: ") + co + ".", cesta);
            };
            UcetSynchronizacie ucet;
            ucet.adresa = ZCp1250(citac.CitajRiadok());
            if (ucet.adresa.empty())
                throw poskodeny("chýba adresa servera");
            ucet.pouzivatel = ZCp1250(citac.CitajRiadok());
            ucet.adresar = ZCp1250(citac.CitajRiadok());
            // The user and the address book may be empty lines, but the switch must follow them,
            // so a file that stops here is reported as cut short.
            if (citac.Koniec())
                throw poskodeny("končí pred voľbou automatickej synchronizácie");
            const int automaticky = citac.CitajCislo();
            if (automaticky < 0 || automaticky > 1)
                throw poskodeny("voľba automatickej synchronizácie nie je 0 ani 1");
            ucet.automaticky = automaticky == 1;
            const int doverovanych = citac.CitajCislo();
            if (doverovanych < 0)
                throw poskodeny("počet dôveryhodných certifikátov je záporný");
            for (int i = 0; i < doverovanych; ++i) {
                if (citac.Koniec())
                    throw poskodeny("končí uprostred dôveryhodných certifikátov");
                DoverovanyCertifikat certifikat;
                certifikat.server = ZCp1250(citac.CitajRiadok());
                // The fingerprint is brought to the common form on reading too, so one typed into
                // the file by hand in lower case or without colons still matches.
                const std::optional<std::string> odtlacok =
                    NormalizovanyOdtlacok(ZCp1250(citac.CitajRiadok()));
                if (certifikat.server.empty() || !odtlacok)
                    throw poskodeny("certifikát nemá server alebo platný odtlačok SHA-256");
                certifikat.odtlacok = *odtlacok;
                ucet.doverovane.push_back(std::move(certifikat));
            }
            // Lines left over mean that the count and the certificates disagree, so the whole
            // account is refused rather than loaded with some of them missing.
            if (!citac.Koniec())
                throw poskodeny("za posledným certifikátom nasledujú ďalšie riadky");
            return ucet;
        },
        "");
}

void Nastavenia::UlozUcet(const UcetSynchronizacie& ucet) const {
    const auto cesta = CestaUctu();
    // The text is encoded first, so that a failure in it leaves both the mode and the content of
    // the file as they were.
    const std::string obsah = ZakodujRiadky(RiadkyUctu(ucet), cesta);
    // A replaced file keeps its mode, so one that was opened to others is closed first.
    std::error_code kod;
    // `replace` sets exactly these two bits, so a file with mode 0644 becomes 0600 before the new
    // content is written.
    std::filesystem::permissions(
        cesta, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace, kod);
    // A missing file is no error, since the first save has nothing to close. Any other failure
    // stops the save before the account is written.
    if (kod && kod != std::errc::no_such_file_or_directory)
        throw ChybaSuboru(kod, cesta);
    ZapisSuborAtomicky(cesta, obsah);
}

void Nastavenia::OdstranUcet() const {
    const auto cesta = CestaUctu();
    if (const std::error_code kod = OdstranAkExistuje(cesta))
        throw ChybaSuboru(kod, cesta);
    // The folder is synced after the removal so that the removal itself reaches the disk and the
    // account does not come back after a crash.
    SynchronizujPriecinok(Priecinok());
}

void Nastavenia::OdstranDocasneSubory() const {
    ::OdstranDocasneSubory(Priecinok());
}
