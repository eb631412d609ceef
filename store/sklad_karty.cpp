/*
 * Stores a full card file beside a contact's record and ties it to the record by a fingerprint of
 * the record's bytes, so a card that ended up beside the wrong record can be told apart. Reading
 * compares that fingerprint with the record as it is on disk; saving takes it from the record,
 * replaces the card file and then refreshes the contact's list row. Both saving methods ask
 * PoradieSedi before they write anything and hand the answer to ZapisPoradie once the cards are
 * done. Folders whose entries change are gathered in a ZmenenePriecinky, which must be
 * synchronized before a change counts as durable.
 */
#include "chyba_suboru.h"
#include "operacie_suborov.h"
#include "sklad.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

// The notice in SpravaOdlozeneKarty spells this folder name out in its text, so the two must
// change together.
constexpr const char* PriecinokOdlozenych = "Odlozene";

} // namespace

std::string SpravaOdlozeneKarty(int pocet) {
    return "Ďalšie údaje niektorých kontaktov sa už nedali priradiť k ich záznamom, preto sa "
           "odložili do priečinka \"Karty/Odlozene\" (počet: " +
           std::to_string(pocet) + ").";
}

std::filesystem::path Sklad::PriecinokOdlozenychKariet() const {
    return PriecinokKariet() / PriecinokOdlozenych;
}

std::filesystem::path Sklad::CestaPoradia() const {
    return PriecinokKariet() / NazovPoradia;
}

bool Sklad::PoradieSedi() const {
    // Without a card folder the answer is true, which lets the operation that creates the folder
    // with its first card write the first numbering record afterwards.
    if (!CestaExistuje(PriecinokKariet()))
        return true;
    try {
        const auto subor = PrecitajSubor(CestaPoradia(), 256);
        // A file longer than the 256 bytes read is treated like a missing or undecodable one.
        const auto poradie = subor && !subor->vacsi ? DekodujPoradie(subor->bajty) : std::nullopt;
        // Three counts must agree: the recorded one, the one in memory and the one in the count
        // file. With 12 in memory and 13 in the file, the answer is false even if the record also
        // says 12.
        if (!poradie || poradie->pocet != pocet_ || NacitajPocet() != pocet_)
            return false;
        // An empty store has no last record to compare, so the counts alone decide.
        if (pocet_ == 0)
            return true;
        auto posledny = PrecitajSubor(CestaKontaktu(pocet_));
        return posledny && OtlacokZaznamuZBajtov(std::move(posledny->bajty)) == poradie->posledny;
    } catch (const ChybaSuboru&) {
        return false;
    }
}

void Sklad::ZapisPoradie(bool sedelo) const {
    if (!CestaExistuje(PriecinokKariet()))
        return;
    const auto cesta = CestaPoradia();
    if (!sedelo) {
        OdstranAkExistuje(cesta);
        return;
    }
    try {
        PoradieZaznamov poradie{pocet_, {}};
        if (pocet_ > 0) {
            auto posledny = PrecitajSubor(CestaKontaktu(pocet_));
            if (!posledny)
                throw ChybaSuboru(std::make_error_code(std::errc::no_such_file_or_directory),
                                  CestaKontaktu(pocet_));
            // The fingerprint comes from the file just read, so it describes the last record as
            // stored, not as some contact in memory.
            poradie.posledny = OtlacokZaznamuZBajtov(std::move(posledny->bajty));
        }
        const std::string bajty = ZakodujPoradie(poradie);
        // Most operations leave count and last record as they were: nothing to write then.
        if (const auto subor = PrecitajSubor(cesta, 256); subor && subor->bajty == bajty)
            return;
        ZapisSuborAtomicky(cesta, bajty);
    } catch (const ChybaSuboru&) {
        // Without the record the next build matches every card exactly or sets it aside.
        OdstranAkExistuje(cesta);
    }
}

// Answers from the list row, not from the disk. The saving methods rely on the difference: a card
// file at n that the list does not know is set aside instead of overwritten.
bool Sklad::MaKartu(int n) const {
    return zoznam_.MaKartu(n);
}

std::vector<int> Sklad::CislaKariet(ZmenenePriecinky& zmenene) const {
    std::vector<int> cisla;
    const auto priecinok = PriecinokKariet();
    // Read with readdir: a store of many cards lists them at every start.
    const std::unique_ptr<DIR, int (*)(DIR*)> zoznam(::opendir(priecinok.c_str()), ::closedir);
    if (!zoznam) {
        // No folder means that no card was saved yet, which is an empty result and not an error.
        if (errno == ENOENT)
            return cisla;
        throw ChybaSuboru(PoslednaChyba(), priecinok);
    }
    for (;;) {
        // readdir returns null both at the end and on failure, and only errno tells them apart. It
        // is cleared before each call because the work on the previous entry may have set it.
        errno = 0;
        const dirent* polozka = ::readdir(zoznam.get());
        if (!polozka) {
            if (errno != 0)
                throw ChybaSuboru(PoslednaChyba(), priecinok);
            break;
        }
        const std::string_view nazov = polozka->d_name;
        if (JeDocasnySubor(nazov)) {
            const auto cesta = priecinok / nazov;
            if (const auto kod = OdstranAkExistuje(cesta))
                throw ChybaSuboru(kod, cesta);
            zmenene.Pridaj(priecinok);
        } else if (const int cislo = CisloKarty(nazov)) {
            cisla.push_back(cislo);
        }
    }
    // readdir gives the entries in no particular order.
    std::sort(cisla.begin(), cisla.end());
    return cisla;
}

void Sklad::VytvorPriecinokKariet(ZmenenePriecinky& zmenene) const {
    // A newly made folder is an entry of its parent, so the parent is what needs syncing.
    if (VytvorSukromnyPriecinok(PriecinokKariet()))
        zmenene.Pridaj(koren_);
}

void Sklad::ZapisKartu(int n, std::string_view karta, std::span<const OtlacokZaznamu> otlacky,
                       bool nahradit, ZmenenePriecinky& zmenene) const {
    const std::string bajty = ZakodujKartu(karta, otlacky);
    // The limit applies to the encoded bytes, fingerprints included, so a card slightly below it
    // can still be refused. Checking before the folder is made means a refused card leaves nothing
    // behind.
    if (bajty.size() > NajvacsiSubor)
        throw ChybaSuboru(SpravaVelkaKarta, CestaKarty(n));
    VytvorPriecinokKariet(zmenene);
    NahradSubor(CestaKarty(n), bajty, {}, nahradit, zmenene);
}

std::optional<UlozenaKarta> Sklad::CitajUlozenuKartu(int n) const {
    const auto cesta = CestaKarty(n);
    const auto subor = PrecitajSubor(cesta);
    if (!subor)
        return std::nullopt;
    // Not one the program wrote; rewriting what was read of it would lose the rest.
    if (subor->vacsi)
        throw ChybaSuboru(SpravaVelkaKarta, cesta);
    return DekodujKartu(subor->bajty);
}

void Sklad::OdlozKartu(int n, ZmenenePriecinky& zmenene) const {
    const auto odlozene = PriecinokOdlozenychKariet();
    if (VytvorSukromnyPriecinok(odlozene))
        zmenene.Pridaj(PriecinokKariet());
    const auto cesta = CestaKarty(n);
    // Card 7 becomes "kon7.vcf", or "kon7-2.vcf", then "kon7-3.vcf" when the earlier names are
    // taken. The rename itself reports a taken name, so no separate check can go stale in between;
    // any other error ends the search.
    for (int pokus = 1;; ++pokus) {
        std::string nazov = "kon" + std::to_string(n);
        if (pokus > 1)
            nazov.append("-").append(std::to_string(pokus));
        nazov += ".vcf";
        const auto kod = PremenujBezNahradenia(cesta, odlozene / nazov);
        if (!kod)
            break;
        if (kod != std::errc::file_exists)
            throw ChybaSuboru(kod, cesta);
    }
    // One folder lost an entry and the other gained one, so both are noted; syncing them is left
    // to the caller.
    zmenene.Pridaj(PriecinokKariet());
    zmenene.Pridaj(odlozene);
}

std::optional<std::string> Sklad::CitajKartu(int n) const {
    if (n < 1)
        return std::nullopt;
    auto ulozena = CitajUlozenuKartu(n);
    if (!ulozena)
        return std::nullopt;
    // The record is read anew for the comparison, and a missing record hides the card just as a
    // mismatch does.
    auto zaznam = PrecitajSubor(CestaKontaktu(n));
    if (!zaznam || !ulozena->Patri(OtlacokZaznamuZBajtov(std::move(zaznam->bajty))))
        return std::nullopt;
    return std::move(ulozena->karta);
}

void Sklad::UlozKartu(int n, std::string_view karta) {
    OverPocet();
    const bool poradieSedi = PoradieSedi();
    const auto cesta = CestaKontaktu(n);
    // A record file outside the list's numbers is treated as missing, so a stray file past the
    // last contact gets no card.
    auto zaznam = CisloVZozname(n) ? PrecitajSubor(cesta) : std::nullopt;
    if (!zaznam)
        throw ChybaSuboru(std::make_error_code(std::errc::no_such_file_or_directory), cesta);
    // The bytes are not moved away here, since the list row is decoded from them further down.
    const OtlacokZaznamu otlacok = OtlacokZaznamuZBajtov(zaznam->bajty);
    ZmenenePriecinky zmenene;
    // Whatever lies at n and is not its card is not overwritten.
    const bool odlozena = !MaKartu(n) && CestaExistuje(CestaKarty(n));
    if (odlozena)
        OdlozKartu(n, zmenene);
    ZapisKartu(n, karta, {&otlacok, 1}, true, zmenene);
    // The new card is already in place, so the row is refreshed before the sync, which may still
    // fail.
    zoznam_.Nahrad(n, RiadokSKartou(DekodujKontakt(std::move(zaznam->bajty)), karta));
    zmenene.Synchronizuj();
    ZapisPoradie(poradieSedi);
    // The notice waits until the changes are synced and the numbering is recorded.
    if (odlozena)
        Oznam(SpravaOdlozeneKarty(1));
}

std::vector<bool> Sklad::UlozKarty(std::span<const int> cisla, std::span<const std::string> karty,
                                   int velkostDavky) {
    if (karty.size() != cisla.size())
        throw ChybaSuboru(std::make_error_code(std::errc::invalid_argument), PriecinokKariet());
    OverPocet();
    const bool poradieSedi = PoradieSedi();
    std::vector<bool> ulozene(cisla.size(), false);
    int odlozene = 0;
    // At least 1, as a step of 0 would never end the loop. With 250 cards and batches of 100, the
    // batches start at 0, 100 and 200, and the last one holds 50.
    const std::size_t davka = static_cast<std::size_t>(std::max(velkostDavky, 1));
    for (std::size_t od = 0; od < cisla.size(); od += davka) {
        // Skipped cards leave no entry, so a position in `pripravene` differs from `i`, which is
        // the index into `cisla`, `karty` and `ulozene`.
        struct Pripravena {
            std::size_t i;
            Kontakt kontakt;
            std::string bajty;
        };
        std::vector<Pripravena> pripravene;
        ZmenenePriecinky zmenene;
        try {
            for (std::size_t i = od; i < std::min(cisla.size(), od + davka); ++i) {
                const int n = cisla[i];
                // A card that cannot be saved is not; the rest of the batch still is.
                try {
                    auto zaznam = CisloVZozname(n) ? PrecitajSubor(CestaKontaktu(n)) : std::nullopt;
                    if (!zaznam)
                        continue;
                    const OtlacokZaznamu otlacok = OtlacokZaznamuZBajtov(zaznam->bajty);
                    std::string bajty = ZakodujKartu(karty[i], {&otlacok, 1});
                    if (bajty.size() > NajvacsiSubor)
                        continue;
                    // Whatever lies at n and is not its card is not overwritten.
                    if (!MaKartu(n) && CestaExistuje(CestaKarty(n))) {
                        OdlozKartu(n, zmenene);
                        ++odlozene;
                    }
                    pripravene.push_back(
                        {i, DekodujKontakt(std::move(zaznam->bajty)), std::move(bajty)});
                } catch (const ChybaSuboru&) {
                }
            }
            if (pripravene.empty())
                continue;
            VytvorPriecinokKariet(zmenene);
            std::vector<NovyObsahSuboru> subory;
            subory.reserve(pripravene.size());
            for (const Pripravena& p : pripravene)
                subory.push_back({CestaKarty(cisla[p.i]), p.bajty});
            // Counts the files renamed so far and stays valid when NahradSubory throws. As
            // `subory` follows the order of `pripravene`, a count of 3 out of 5 means that the
            // first three entries are in place.
            std::size_t nahradene = 0;
            try {
                NahradSubory(subory, zmenene, nahradene);
            } catch (const ChybaSuboru&) {
                // The cards renamed before the failure are in place all the same.
            }
            // The list shows every card renamed into place, durable or not.
            for (std::size_t k = 0; k < nahradene; ++k)
                zoznam_.Nahrad(cisla[pripravene[k].i],
                               RiadokSKartou(pripravene[k].kontakt, karty[pripravene[k].i]));
            // Must come before the marking below: if it throws, the whole batch stays false in the
            // result although its rows already show the new cards.
            zmenene.Synchronizuj();
            for (std::size_t k = 0; k < nahradene; ++k)
                ulozene[pripravene[k].i] = true;
        } catch (const ChybaSuboru&) {
            // The batch's cards are not told as saved: a failed folder sync may lose them.
        }
    }
    // As the cards saved one by one would leave it: from the second on, each finds the
    // record of the numbering the first wrote, which no longer agrees once another copy of
    // the program changed the count.
    const auto pocetSedi = [&] {
        try {
            return NacitajPocet() == pocet_;
        } catch (const ChybaSuboru&) {
            // A count that cannot be read is taken as changed, which makes ZapisPoradie remove the
            // numbering record.
            return false;
        }
    };
    // With at most one card saved the answer from the start is enough. If three were saved while
    // the count file went from 40 to 41, the second check fails and the numbering record is
    // removed.
    ZapisPoradie(poradieSedi &&
                 (std::count(ulozene.begin(), ulozene.end(), true) <= 1 || pocetSedi()));
    // One notice covers the whole call, with the cards set aside in all batches added up.
    if (odlozene > 0)
        Oznam(SpravaOdlozeneKarty(odlozene));
    return ulozene;
}
