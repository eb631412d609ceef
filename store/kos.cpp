/*
 * Keeps deleted, merged and overwritten contacts in time-stamped folders under the store and
 * undoes the latest steps from a history file. A change makes its folder, lets the old files be
 * moved or copied there, and ends in Pridaj, which stamps the step with the count and fingerprints
 * the store then has. Spat takes the newest step, applies it only while Plati finds those marks
 * still true, and saves the shortened history before files move. Listing, restoring and final
 * removal work on the folders directly and give up the step a folder belonged to. The steps are
 * loaded on first use, so Kroky must run before kroky_ is touched.
 */
#include "kos.h"

#include "chyba_suboru.h"
#include "duplicity.h"
#include "kodovanie.h"
#include "nazov_zaznamu.h"
#include "operacie_suborov.h"
#include "sklad.h"
#include "textovy_subor.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// This and the two names below are found again on disk, so changing one cuts off the folders or
// history already there.
constexpr const char* PriecinokKosa = "Odstranene";
constexpr const char* SuborHistorie = "historia.txt";
constexpr std::string_view HlavickaHistorie = "TOBREL-SPAT 1";

// "d<seconds>-<k>": when the delete was, and k to tell deletes of one second apart.
std::optional<std::int64_t> CasPriecinka(std::string_view nazov) {
    if (!nazov.starts_with('d'))
        return std::nullopt;
    // The first dash ends the seconds, so "d1700000000-2" gives 1700000000 and "d-1" has no digits
    // to read and is refused.
    const std::size_t pomlcka = nazov.find('-');
    if (pomlcka == std::string_view::npos || pomlcka + 1 == nazov.size())
        return std::nullopt;
    std::int64_t kedy = 0;
    const auto [za, chyba] = std::from_chars(nazov.data() + 1, nazov.data() + pomlcka, kedy);
    if (chyba != std::errc() || za != nazov.data() + pomlcka)
        return std::nullopt;
    const auto k = nazov.substr(pomlcka + 1);
    // k is only checked and not converted, so its length does not matter; an empty k, which all_of
    // would let pass, was refused above.
    if (!std::all_of(k.begin(), k.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return kedy;
}

// The fingerprint of record n, all zero when it is not there.
OtlacokZaznamu OtlacokCisla(const Sklad& sklad, int n) {
    // Zero also stands for the last record of an empty store, where Pridaj asks for number 0.
    if (n < 1)
        return {};
    // A read error is not caught here; Plati turns it into a refusal.
    auto subor = PrecitajSubor(sklad.CestaKontaktu(n));
    return subor ? OtlacokZaznamuZBajtov(std::move(subor->bajty)) : OtlacokZaznamu{};
}

// The names in a folder.
std::vector<std::string> NazvyVPriecinku(const std::filesystem::path& priecinok) {
    // The names come in no set order, so callers that need one sort them.
    std::vector<std::string> nazvy;
    std::error_code chyba;
    std::filesystem::directory_iterator it(priecinok, chyba);
    for (const std::filesystem::directory_iterator koniec; !chyba && it != koniec;
         it.increment(chyba))
        nazvy.push_back(it->path().filename().string());
    // Covers a failed open as well as a failed step. A partial list is not returned, because Plati
    // counts the names to decide whether a merge can be undone.
    if (chyba)
        throw ChybaSuboru(chyba, priecinok);
    return nazvy;
}

// The place here is the value of KrokSpat::Druh, both on writing and on reading. The two must keep
// the same order, and the words are stored in the history.
constexpr const char* Druhy[] = {"odstranenie", "vsetky", "import", "uprava", "zlucenie"};
// The record's bytes from before an edit or a merge.
constexpr const char* PredUpravou = "predtym.jdb";
// Absent when the contact had no card, or when an edit left the card alone.
constexpr const char* KartaPredUpravou = "predtym.vcf";

// "Ján Novák", as the list's name column shows it, on one line.
std::string MenoKontaktu(const Kontakt& k) {
    // With one name empty the space is left out, so the text neither begins nor ends with one.
    std::string meno = k.meno.empty() || k.priezvisko.empty() ? k.meno + k.priezvisko
                                                              : k.meno + " " + k.priezvisko;
    // A lone LF stays inside a record's line, but no line of the history holds one.
    std::replace(meno.begin(), meno.end(), '\n', ' ');
    return meno;
}

} // namespace

std::string ZakodujHistoriu(std::span<const KrokSpat> kroky, const std::filesystem::path& cesta) {
    std::vector<std::string> riadky{std::string(HlavickaHistorie), std::to_string(kroky.size())};
    for (const KrokSpat& k : kroky) {
        // The head has five parts parted by spaces, such as "odstranenie d1700000000-1 3 1 9":
        // contact 3 deleted, one in all, nine left. An import has no folder, and "-" holds its
        // place so that the count of parts stays five.
        riadky.push_back(std::string(Druhy[static_cast<int>(k.druh)]) + " " +
                         (k.priecinok.empty() ? "-" : k.priecinok) + " " + std::to_string(k.cislo) +
                         " " + std::to_string(k.pocet) + " " + std::to_string(k.pocetPo));
        riadky.push_back(HexOtlacku(k.naCisle));
        riadky.push_back(HexOtlacku(k.posledny));
        riadky.push_back(k.meno);
    }
    return ZakodujRiadky(riadky, cesta);
}

std::optional<std::vector<KrokSpat>> DekodujHistoriu(std::string bajty) {
    CitacTextu citac(std::move(bajty), {});
    if (citac.CitajRiadok() != HlavickaHistorie)
        return std::nullopt;
    // The whole text must be a number; from_chars reads a minus, so the sign is tested apart.
    // `hodnota` may have been set even when the result is false.
    const auto cislo = [](std::string_view text, int& hodnota) {
        const auto [za, chyba] = std::from_chars(text.data(), text.data() + text.size(), hodnota);
        return chyba == std::errc() && za == text.data() + text.size() && hodnota >= 0;
    };
    int pocet = 0;
    if (!cislo(citac.CitajRiadok(), pocet))
        return std::nullopt;
    std::vector<KrokSpat> kroky;
    for (int i = 0; i < pocet; ++i) {
        // A count larger than the steps that follow ends here instead of yielding empty steps.
        if (citac.Koniec())
            return std::nullopt;
        std::vector<std::string_view> casti;
        const std::string_view hlava = citac.CitajRiadok();
        // For "a b" the parts start at 0 and 2, then od is 4 and the loop ends. Two spaces in a
        // row give an empty part, which spoils the count of five or the number it stands for.
        for (std::size_t od = 0; od <= hlava.size();) {
            const std::size_t medzera = std::min(hlava.find(' ', od), hlava.size());
            casti.push_back(hlava.substr(od, medzera - od));
            od = medzera + 1;
        }
        KrokSpat k;
        const auto druh =
            casti.empty() ? nullptr : std::find(std::begin(Druhy), std::end(Druhy), casti[0]);
        // The count is tested first, so the parts are indexed only when all five are there.
        if (casti.size() != 5 || druh == std::end(Druhy) || !cislo(casti[2], k.cislo) ||
            !cislo(casti[3], k.pocet) || !cislo(casti[4], k.pocetPo))
            return std::nullopt;
        k.druh = static_cast<KrokSpat::Druh>(druh - std::begin(Druhy));
        const bool mimoKosa = k.druh == KrokSpat::Druh::Import;
        // "-" goes with an import and with nothing else. Other folder names must have the form of
        // CasPriecinka, so no path separator from the file gets into the paths built from them.
        if (mimoKosa != (casti[1] == "-") || (!mimoKosa && !CasPriecinka(casti[1])))
            return std::nullopt;
        if (!mimoKosa)
            k.priecinok = std::string(casti[1]);
        // The two lines must be read in the order ZakodujHistoriu writes them.
        const auto naCisle = OtlacokZHex(citac.CitajRiadok());
        const auto posledny = OtlacokZHex(citac.CitajRiadok());
        // Numbers of contacts start at 1 and a step covers at least one; pocetPo may be 0, as
        // after deleting all.
        if (!naCisle || !posledny || k.cislo < 1 || k.pocet < 1)
            return std::nullopt;
        k.naCisle = *naCisle;
        k.posledny = *posledny;
        k.meno = ZCp1250(citac.CitajRiadok());
        kroky.push_back(std::move(k));
    }
    // Text after the last step means that the count is wrong, and the whole history is refused.
    if (!citac.Koniec())
        return std::nullopt;
    return kroky;
}

// Holds only a reference, so the store must outlive this object. Nothing is read until Kroky is
// first called.
Kos::Kos(Sklad& sklad) : sklad_(sklad) {}

std::filesystem::path Kos::Priecinok() const {
    return sklad_.Koren() / PriecinokKosa;
}

std::filesystem::path Kos::CestaHistorie() const {
    return Priecinok() / SuborHistorie;
}

const std::vector<KrokSpat>& Kos::Kroky() {
    if (kroky_)
        return *kroky_;
    // Set before the read, so a history that cannot be read counts as empty from then on and is
    // reported once, not at each call.
    kroky_.emplace();
    std::optional<PrecitanySubor> subor;
    try {
        subor = PrecitajSubor(CestaHistorie());
    } catch (const ChybaSuboru&) {
        sklad_.Oznam(SpravaPoskodenaHistoria);
        return *kroky_;
    }
    if (!subor)
        return *kroky_;
    // A file marked vacsi is not decoded and counts as damaged. It stays on disk until the next
    // Uloz replaces it.
    if (auto kroky = subor->vacsi ? std::nullopt : DekodujHistoriu(std::move(subor->bajty)))
        kroky_ = std::move(*kroky);
    else
        sklad_.Oznam(SpravaPoskodenaHistoria);
    return *kroky_;
}

// Needs kroky_ loaded, since it writes out the whole list each time.
void Kos::Uloz() {
    // A folder just made is an entry of the store's root, so the root is synchronized for the
    // entry to last.
    if (VytvorSukromnyPriecinok(Priecinok()))
        SynchronizujPriecinok(sklad_.Koren());
    // What a kill left of an earlier write.
    OdstranDocasneSubory(Priecinok());
    ZapisSuborAtomicky(CestaHistorie(), ZakodujHistoriu(*kroky_, CestaHistorie()));
}

std::filesystem::path Kos::NovyPriecinok(std::string& nazov) const {
    const auto kos = Priecinok();
    if (VytvorSukromnyPriecinok(kos))
        SynchronizujPriecinok(sklad_.Koren());
    const std::string cas = "d" + std::to_string(static_cast<std::int64_t>(std::time(nullptr)));
    // A false result is taken as a name already in use: with "d1700000000-1" there, the next try
    // is "d1700000000-2".
    for (int k = 1;; ++k) {
        nazov = cas + "-" + std::to_string(k);
        if (VytvorSukromnyPriecinok(kos / nazov)) {
            // The new folder's entry is synchronized before any contact is put into it.
            SynchronizujPriecinok(kos);
            return kos / nazov;
        }
    }
}

// To be called once the change is done, because the marks Plati later compares are read from the
// store as it is now.
void Kos::Pridaj(KrokSpat krok) {
    // Loads the older steps first; otherwise the save below would replace them with this one
    // alone.
    Kroky();
    krok.pocetPo = sklad_.PocetKontaktov();
    // After the last contacts are deleted nothing stands at that number: deleting 5 of 5 leaves 4,
    // and zero is kept instead of a fingerprint.
    krok.naCisle = krok.cislo <= krok.pocetPo ? OtlacokCisla(sklad_, krok.cislo) : OtlacokZaznamu{};
    krok.posledny = OtlacokCisla(sklad_, krok.pocetPo);
    kroky_->push_back(std::move(krok));
    std::vector<KrokSpat> stare;
    if (kroky_->size() > NajviacKrokov) {
        // The oldest steps are at the front. They are copied out because their folders are still
        // needed by name after the erase.
        stare.assign(kroky_->begin(), kroky_->end() - NajviacKrokov);
        kroky_->erase(kroky_->begin(), kroky_->end() - NajviacKrokov);
    }
    Uloz();
    // Only after the save: if Uloz throws, the history on disk still finds the files its old steps
    // need.
    for (const KrokSpat& k : stare)
        Zahod(k);
}

void Kos::Zahod(const KrokSpat& krok) {
    // The folder of a delete holds the deleted contacts themselves, which stay listed and can be
    // restored. Only the copies kept for undoing an edit or a merge lose their use with the step.
    if (krok.druh != KrokSpat::Druh::Uprava && krok.druh != KrokSpat::Druh::Zlucenie)
        return;
    const auto priecinok = Priecinok() / krok.priecinok;
    OdstranAkExistuje(priecinok / PredUpravou);
    OdstranAkExistuje(priecinok / KartaPredUpravou);
    // The contacts a merge moved here stay, as any deleted contact.
    ::rmdir(priecinok.c_str());
}

void Kos::ZlucKontakty(std::vector<int> cisla, const Kontakt& zluceny,
                       const std::optional<std::string>& karta) {
    // unique drops only neighbours, so the sort must come first; it also puts the surviving
    // contact at the front. {7, 3, 7} becomes {3, 7}: 3 survives and 7 is merged away.
    std::sort(cisla.begin(), cisla.end());
    cisla.erase(std::unique(cisla.begin(), cisla.end()), cisla.end());
    sklad_.OverPocet();
    // Input that is no merge of two or more existing contacts goes to the free function of the
    // same name, and no step is recorded.
    if (cisla.size() < 2 || cisla.front() < 1 || cisla.back() > sklad_.PocetKontaktov()) {
        ::ZlucKontakty(sklad_, cisla, zluceny, karta);
        return;
    }
    const int n = cisla.front();
    // Read before anything changes, since the rewrite below replaces this file.
    auto pred = PrecitajSubor(sklad_.CestaKontaktu(n));
    if (!pred || pred->vacsi) {
        ::ZlucKontakty(sklad_, cisla, zluceny, karta);
        return;
    }
    KrokSpat krok;
    krok.druh = KrokSpat::Druh::Zlucenie;
    krok.cislo = n;
    // The contacts merged away, without the survivor; Plati compares this with the records left in
    // the folder.
    krok.pocet = static_cast<int>(cisla.size()) - 1;
    krok.meno = MenoKontaktu(zluceny);
    const auto priecinok = NovyPriecinok(krok.priecinok);
    try {
        // Both copies are written before the survivor is rewritten, so a failure here leaves the
        // store as it was.
        ZapisSuborAtomicky(priecinok / PredUpravou, pred->bajty);
        if (const auto staraKarta = sklad_.CitajKartu(n))
            ZapisSuborAtomicky(priecinok / KartaPredUpravou, *staraKarta);
        // The survivor has the lowest number, so taking out the higher ones does not move it; the
        // loop below stops just before it.
        sklad_.PrepisKontakt(n, zluceny);
        if (karta)
            sklad_.UlozKartu(n, *karta);
        // From the highest down, so that the numbers still to move keep their contacts.
        for (auto it = cisla.rbegin(); it + 1 != cisla.rend(); ++it)
            sklad_.OdstranCislo(*it, false, &priecinok);
    } catch (...) {
        // What was done stays as the store's own steps left it; no step undoes a part.
        Zahod(krok);
        throw;
    }
    Pridaj(std::move(krok));
}

void Kos::VratZlucenie(const KrokSpat& krok) {
    Sklad& s = sklad_;
    const auto priecinok = Priecinok() / krok.priecinok;
    // The old numbers are taken from the file names, because the step keeps only how many there
    // were.
    std::vector<int> cisla;
    for (const std::string& nazov : NazvyVPriecinku(priecinok))
        if (const int cislo = CisloZaznamu(nazov))
            cisla.push_back(cislo);
    std::sort(cisla.begin(), cisla.end());
    // The copies are read before the step is dropped, so one that cannot be read throws with the
    // history still whole.
    const Kontakt pred = DekodujKontakt(NacitajSubor(priecinok / PredUpravou));
    std::optional<std::string> staraKarta;
    if (CestaExistuje(priecinok / KartaPredUpravou))
        staraKarta = NacitajSubor(priecinok / KartaPredUpravou);
    // Asked before the records move; the answer is handed to ZapisPoradie at the end, when it
    // could no longer be found out.
    const bool poradieSedi = s.PoradieSedi();
    kroky_->pop_back();
    Uloz();
    // The contacts merged away back at their numbers, the lowest first, each as the undo
    // of its delete; then the merged contact as it was, with its card or none.
    try {
        for (const int cislo : cisla) {
            // Merging 2, 5 and 7 took out 7 and then 5. Returning 5 and then 7 is the reverse, so
            // each number is right again at the moment it is filled.
            VratZaznamy(priecinok, cislo, 1);
            // VratZaznamy moves files but does not touch the list, and the next round asks the
            // store about records whose numbers have just changed.
            s.NacitajZoznam();
        }
        s.PrepisKontakt(krok.cislo, pred);
        if (staraKarta) {
            s.UlozKartu(krok.cislo, *staraKarta);
        } else if (s.MaKartu(krok.cislo)) {
            if (const auto kod = OdstranAkExistuje(s.CestaKarty(krok.cislo)))
                throw ChybaSuboru(kod, s.CestaKarty(krok.cislo));
            SynchronizujPriecinok(s.PriecinokKariet());
        }
    } catch (...) {
        // Some contacts may be back already, so the list is read again from what is on disk before
        // the first error goes on.
        try {
            s.NacitajZoznam();
        } catch (const ChybaSuboru&) {
            // The step that failed is the error to tell.
        }
        throw;
    }
    // Reached only on success; after a failure the old record and card are still in the folder.
    Zahod(krok);
    s.NacitajZoznam();
    s.ZapisPoradie(poradieSedi);
}

void Kos::PrepisKontakt(int n, const Kontakt& k, const std::optional<std::string>& karta) {
    sklad_.OverPocet();
    auto pred = PrecitajSubor(sklad_.CestaKontaktu(n));
    // A record too large to rewrite is refused by the store as it is.
    if (!pred || pred->vacsi) {
        sklad_.PrepisKontakt(n, k);
        if (karta)
            sklad_.UlozKartu(n, *karta);
        return;
    }
    KrokSpat krok;
    krok.druh = KrokSpat::Druh::Uprava;
    krok.cislo = n;
    krok.pocet = 1;
    krok.meno = MenoKontaktu(k);
    const auto priecinok = NovyPriecinok(krok.priecinok);
    try {
        // The raw bytes are kept, not the contact decoded and encoded again, so the copy is exact.
        ZapisSuborAtomicky(priecinok / PredUpravou, pred->bajty);
        // Without a new card the edit leaves the card alone, and there is nothing to keep. The old
        // one must be read before UlozKartu replaces it.
        if (karta)
            if (const auto staraKarta = sklad_.CitajKartu(n))
                ZapisSuborAtomicky(priecinok / KartaPredUpravou, *staraKarta);
        sklad_.PrepisKontakt(n, k);
        if (karta)
            sklad_.UlozKartu(n, *karta);
    } catch (...) {
        // The edit is not recorded, so its copies have no step to serve.
        Zahod(krok);
        throw;
    }
    Pridaj(std::move(krok));
}

void Kos::VratUpravu(const KrokSpat& krok) {
    const auto priecinok = Priecinok() / krok.priecinok;
    // Both copies are read before the step is dropped; an error here leaves the history unchanged.
    const Kontakt pred = DekodujKontakt(NacitajSubor(priecinok / PredUpravou));
    std::optional<std::string> staraKarta;
    if (CestaExistuje(priecinok / KartaPredUpravou))
        staraKarta = NacitajSubor(priecinok / KartaPredUpravou);
    kroky_->pop_back();
    Uloz();
    // The store is called directly and not this class's PrepisKontakt, which would record the undo
    // as a new step.
    sklad_.PrepisKontakt(krok.cislo, pred);
    if (staraKarta)
        sklad_.UlozKartu(krok.cislo, *staraKarta);
    Zahod(krok);
}

void Kos::OdstranKontakt(int n) {
    sklad_.OverPocet();
    // A number outside the list is ignored without an error and without a step.
    if (n < 1 || n > sklad_.PocetKontaktov())
        return;
    KrokSpat krok;
    {
        // The name for the history has to be read while the record is still in its place.
        auto subor = PrecitajSubor(sklad_.CestaKontaktu(n));
        if (!subor)
            throw ChybaSuboru(std::make_error_code(std::errc::no_such_file_or_directory),
                              sklad_.CestaKontaktu(n));
        krok.meno = MenoKontaktu(DekodujKontakt(std::move(subor->bajty)));
    }
    const auto priecinok = NovyPriecinok(krok.priecinok);
    try {
        // If this throws, rmdir removes the new folder only when it is empty, so a contact that
        // was already moved stays there and can be listed.
        sklad_.OdstranCislo(n, false, &priecinok);
    } catch (...) {
        ::rmdir(priecinok.c_str());
        throw;
    }
    krok.druh = KrokSpat::Druh::Odstranenie;
    krok.cislo = n;
    krok.pocet = 1;
    Pridaj(std::move(krok));
}

void Kos::OdstranVsetky(const std::function<bool(int odstranene)>& pokracuj) {
    sklad_.OverPocet();
    const int pocet = sklad_.PocetKontaktov();
    if (pocet == 0)
        return;
    KrokSpat krok;
    krok.druh = KrokSpat::Druh::OdstranenieVsetkych;
    const auto priecinok = NovyPriecinok(krok.priecinok);
    // What was moved before a failure or a cancel is a step too.
    const auto zaznamenaj = [&] {
        // The contacts go from the end, so the first one taken follows those that remain: of 10
        // with 7 left, cislo is 8 and pocet 3.
        krok.cislo = sklad_.PocetKontaktov() + 1;
        krok.pocet = pocet - sklad_.PocetKontaktov();
        // With nothing moved there is no step, and the empty folder goes.
        if (krok.pocet > 0)
            Pridaj(krok);
        else
            ::rmdir(priecinok.c_str());
    };
    try {
        sklad_.OdstranPosledneDo(pocet, pokracuj, &priecinok);
    } catch (...) {
        // Recording can fail too; its error is swallowed so that the throw below still passes on
        // the first one.
        try {
            zaznamenaj();
        } catch (const ChybaSuboru&) {
            // The failure of the delete is the one to tell.
        }
        throw;
    }
    zaznamenaj();
}

// To be called after the import, because Pridaj reads the count and the last record as the import
// left them. No folder is made; Spat makes one if the import is undone.
void Kos::ZaznamenajImport(int prvy, int pocet) {
    if (pocet < 1)
        return;
    KrokSpat krok;
    krok.druh = KrokSpat::Druh::Import;
    krok.cislo = prvy;
    krok.pocet = pocet;
    Pridaj(std::move(krok));
}

bool Kos::Plati(const KrokSpat& k) const {
    // Without a known count or a complete list the marks cannot be compared.
    if (!sklad_.PocetZnamy() || sklad_.zoznamNeuplny_)
        return false;
    // A delete that left 9 contacts can still be undone when there are 11, but an import that left
    // 12 cannot when there are 13.
    const int pocet = sklad_.PocetKontaktov();
    // Contacts added after a delete stay after the ones it brings back; an import is
    // undone only while its contacts are the last.
    if (k.druh == KrokSpat::Druh::Import ? pocet != k.pocetPo : pocet < k.pocetPo)
        return false;
    try {
        // The contact that was last after the step must still have its number and text. This shows
        // deletes, shifts and edits that reached it, even with new contacts behind it.
        if (OtlacokCisla(sklad_, k.pocetPo) != k.posledny)
            return false;
        // Checks the contact now standing where the step took place. Above pocetPo there was none:
        // after deleting 5 of 5 a newly added 5 must not count against the step.
        if (k.cislo <= k.pocetPo && OtlacokCisla(sklad_, k.cislo) != k.naCisle)
            return false;
    } catch (const ChybaSuboru&) {
        return false;
    }
    if (k.druh == KrokSpat::Druh::Import)
        return true;
    const auto priecinok = Priecinok() / k.priecinok;
    if (k.druh == KrokSpat::Druh::Uprava)
        return CestaExistuje(priecinok / PredUpravou);
    if (k.druh == KrokSpat::Druh::Zlucenie) {
        // Contacts merged away had higher numbers than the survivor. If one has since been
        // restored or removed for good, the count falls short and the merge can no longer be
        // undone whole.
        int zostalo = 0;
        try {
            for (const std::string& nazov : NazvyVPriecinku(priecinok))
                zostalo += CisloZaznamu(nazov) > k.cislo ? 1 : 0;
        } catch (const ChybaSuboru&) {
            return false;
        }
        return zostalo == k.pocet && CestaExistuje(priecinok / PredUpravou);
    }
    // Only the two ends of the range are looked at; for a single contact they are the same file.
    return CestaExistuje(priecinok / NazovZaznamu(k.cislo)) &&
           CestaExistuje(priecinok / NazovZaznamu(k.cislo + k.pocet - 1));
}

bool Kos::Spat() {
    Kroky();
    // Having nothing to undo counts as success; false is kept for a step that was dropped because
    // the store no longer fits it.
    if (kroky_->empty())
        return true;
    // A store that cannot be changed, or a list that stopped short, tells nothing of the
    // step: it stays for when they are put right.
    sklad_.OverPocet();
    if (sklad_.zoznamNeuplny_)
        throw ChybaSuboru(SpravaNeuplnyZoznamSpat, sklad_.PriecinokKontaktov());
    // A copy, because the functions below remove the last element of kroky_ and go on using the
    // step.
    const KrokSpat krok = kroky_->back();
    if (!Plati(krok)) {
        // Only this step is dropped; the ones before it wait for the next call and are checked
        // then.
        kroky_->pop_back();
        Uloz();
        Zahod(krok);
        return false;
    }
    if (krok.druh == KrokSpat::Druh::Uprava) {
        VratUpravu(krok);
        return true;
    }
    if (krok.druh == KrokSpat::Druh::Zlucenie) {
        VratZlucenie(krok);
        return true;
    }
    if (krok.druh == KrokSpat::Druh::Import) {
        std::string nazov;
        // Undoing an import moves its contacts into a new folder instead of erasing them. No step
        // is recorded, but Obsah lists them.
        const auto priecinok = NovyPriecinok(nazov);
        // Dropped first: a failure leaves the import's remaining contacts as they are.
        kroky_->pop_back();
        Uloz();
        // Plati has just confirmed that the count is the one the import left, so the last
        // krok.pocet contacts are the imported ones.
        sklad_.OdstranPosledneDo(krok.pocet, {}, &priecinok);
        return true;
    }
    VratOdstranenie(krok);
    return true;
}

void Kos::VratOdstranenie(const KrokSpat& krok) {
    Sklad& s = sklad_;
    s.OverPocet();
    // Must be asked before the records move, for ZapisPoradie at the end.
    const bool poradieSedi = s.PoradieSedi();
    const auto priecinok = Priecinok() / krok.priecinok;
    // Dropped first: a step cut by a failure never applies again to what it left.
    kroky_->pop_back();
    Uloz();
    try {
        VratZaznamy(priecinok, krok.cislo, krok.pocet);
    } catch (...) {
        try {
            // Part of the contacts may be back, so count and list are taken anew from the disk.
            s.NacitajZoznam();
        } catch (const ChybaSuboru&) {
            // The step that failed is the error to tell.
        }
        throw;
    }
    ::rmdir(priecinok.c_str());
    // VratZaznamy changes files and the count but not the list, which is built again here.
    s.NacitajZoznam();
    s.ZapisPoradie(poradieSedi);
}

// Opens a gap of `posun` numbers at `cislo` and fills it from the folder. With 4 contacts, cislo 2
// and posun 1, record 4 goes to 5, 3 to 4 and 2 to 3, and the old 2 comes back. The caller must
// rebuild the list afterwards, also when this throws.
void Kos::VratZaznamy(const std::filesystem::path& priecinok, int cislo, int posun) {
    Sklad& s = sklad_;
    const int stary = s.pocet_;
    const int koniec = cislo + posun - 1;
    // Gathers the folders whose entries change, so that they are synchronized together and not
    // after each rename.
    ZmenenePriecinky zmenene;
    zmenene.Pridaj(s.PriecinokKontaktov());
    zmenene.Pridaj(priecinok);
    // The count goes first, so that no record is ever above it; until the records are
    // in place, the next build lowers it again.
    s.pocet_ = stary + posun;
    s.UlozPocet();
    const bool kartyBoli = CestaExistuje(s.PriecinokKariet());
    if (kartyBoli)
        zmenene.Pridaj(s.PriecinokKariet());
    // The contacts above make room from the top down; a kill between leaves a gap that
    // the next build closes, as after the delete.
    for (int f = stary; f >= cislo; --f) {
        // From the top down each target is free, since its former holder has already moved;
        // upwards, the first rename would meet the next record.
        if (const auto kod = PremenujBezNahradenia(s.CestaKontaktu(f), s.CestaKontaktu(f + posun)))
            throw ChybaSuboru(kod, s.CestaKontaktu(f));
        if (s.MaKartu(f)) {
            const auto kod = PremenujBezNahradenia(s.CestaKarty(f), s.CestaKarty(f + posun));
            // A card that is missing although the list knows of one does not stop the move.
            if (kod && kod != std::errc::no_such_file_or_directory)
                throw ChybaSuboru(kod, s.CestaKarty(f));
        }
    }
    // The gap is on disk before the first returning file is put into it.
    zmenene.Synchronizuj();
    // Without a folder for cards one is made only if a returning contact brings a card.
    if (!kartyBoli) {
        for (const std::string& nazov : NazvyVPriecinku(priecinok)) {
            if (CisloKarty(nazov)) {
                s.VytvorPriecinokKariet(zmenene);
                zmenene.Pridaj(s.PriecinokKariet());
                break;
            }
        }
    }
    // Each card goes before its record, so that the record is never back without it.
    const bool karty = CestaExistuje(s.PriecinokKariet());
    for (int i = cislo; i <= koniec; ++i) {
        if (karty) {
            const auto kod = PremenujBezNahradenia(priecinok / NazovKarty(i), s.CestaKarty(i));
            // A contact deleted without a card has none here, which is no error.
            if (kod && kod != std::errc::no_such_file_or_directory)
                throw ChybaSuboru(kod, priecinok / NazovKarty(i));
        }
        if (const auto kod = PremenujBezNahradenia(priecinok / NazovZaznamu(i), s.CestaKontaktu(i)))
            throw ChybaSuboru(kod, priecinok / NazovZaznamu(i));
    }
    zmenene.Synchronizuj();
}

std::vector<OdstranenyKontakt> Kos::Obsah() const {
    std::vector<OdstranenyKontakt> obsah;
    const auto kos = Priecinok();
    // The folder is made with the first step, so its absence means an empty trash.
    if (!CestaExistuje(kos))
        return obsah;
    for (const std::string& nazov : NazvyVPriecinku(kos)) {
        const auto kedy = CasPriecinka(nazov);
        std::error_code chyba;
        const auto priecinok = kos / nazov;
        // symlink_status does not follow links, so a link is not entered even if its name has the
        // right form.
        if (!kedy ||
            !std::filesystem::is_directory(std::filesystem::symlink_status(priecinok, chyba)))
            continue;
        for (const std::string& polozka : NazvyVPriecinku(priecinok)) {
            // Cards and the copies kept for undo give 0 here; a card is read together with its
            // record below.
            const int cislo = CisloZaznamu(polozka);
            if (!cislo)
                continue;
            auto subor = PrecitajSubor(priecinok / polozka);
            // A record that has gone since the names were read is passed over.
            if (!subor)
                continue;
            OdstranenyKontakt o;
            o.priecinok = nazov;
            o.cislo = cislo;
            o.kedy = *kedy;
            // The size is taken before the bytes are moved into DekodujKontakt.
            o.velkost = subor->bajty.size();
            o.kontakt = DekodujKontakt(std::move(subor->bajty));
            if (auto karta = PrecitajSubor(priecinok / NazovKarty(cislo))) {
                o.velkost += karta->bajty.size();
                // The tie lines are left out, so this is the card's own text, while velkost counts
                // the whole file.
                o.karta = DekodujKartu(karta->bajty).karta;
            }
            obsah.push_back(std::move(o));
        }
    }
    std::sort(obsah.begin(), obsah.end(),
              [](const OdstranenyKontakt& a, const OdstranenyKontakt& b) {
                  if (a.kedy != b.kedy)
                      return a.kedy > b.kedy;
                  // Within one second the longer name has the larger k, so "d1700000000-10" comes
                  // before "d1700000000-9"; comparing the text alone would put 9 first.
                  if (a.priecinok != b.priecinok)
                      return a.priecinok.size() != b.priecinok.size()
                                 ? a.priecinok.size() > b.priecinok.size()
                                 : a.priecinok > b.priecinok;
                  return a.cislo < b.cislo;
              });
    return obsah;
}

void Kos::Opusti(const std::string& priecinok) {
    Kroky();
    std::vector<KrokSpat> opustene;
    // The matching steps are copied out while being erased, so that Zahod can run after the
    // shortened history is saved.
    std::erase_if(*kroky_, [&](const KrokSpat& k) {
        if (k.priecinok != priecinok)
            return false;
        opustene.push_back(k);
        return true;
    });
    if (!opustene.empty())
        Uloz();
    for (const KrokSpat& k : opustene)
        Zahod(k);
    // Removed only when nothing is left in it.
    if (::rmdir((Priecinok() / priecinok).c_str()) == 0)
        SynchronizujPriecinok(Priecinok());
}

// Each contact is finished before the next begins, so an error leaves the earlier ones restored. A
// contact comes back at the end of the list, not at its old number.
void Kos::Obnov(std::span<const OdstranenyKontakt> kontakty) {
    Sklad& s = sklad_;
    for (const OdstranenyKontakt& o : kontakty) {
        s.OverPocet();
        if (s.zoznamNeuplny_)
            throw ChybaSuboru(SpravaNeuplnyZoznam, s.PriecinokKontaktov());
        // The step it came from no longer has all its contacts to bring back.
        Opusti(o.priecinok);
        const auto priecinok = Priecinok() / o.priecinok;
        const auto zaznam = priecinok / NazovZaznamu(o.cislo);
        const auto karta = priecinok / NazovKarty(o.cislo);
        const bool poradieSedi = s.PoradieSedi();
        const int novy = s.pocet_ + 1;
        // Tested before any file moves or the count changes.
        if (CestaExistuje(s.CestaKontaktu(novy)))
            throw ChybaSuboru(SpravaZaznamExistuje, s.CestaKontaktu(novy));
        // As an add: the card first, a card left at the new number set aside, then the
        // count, then the record.
        ZmenenePriecinky zmenene;
        zmenene.Pridaj(priecinok);
        // The listing must have shown a card and the file must still be there.
        const bool sKartou = !o.karta.empty() && CestaExistuje(karta);
        if (sKartou) {
            const bool odlozena = CestaExistuje(s.CestaKarty(novy));
            s.VytvorPriecinokKariet(zmenene);
            if (odlozena)
                s.OdlozKartu(novy, zmenene);
            if (const auto kod = PremenujBezNahradenia(karta, s.CestaKarty(novy)))
                throw ChybaSuboru(kod, karta);
            zmenene.Pridaj(s.PriecinokKariet());
            zmenene.Synchronizuj();
            if (odlozena)
                s.Oznam(SpravaOdlozeneKarty(1));
        }
        // Takes the card back to its folder when a later step fails; its own result is ignored, as
        // the first error is the one thrown.
        const auto vratKartu = [&] {
            if (sKartou)
                PremenujBezNahradenia(s.CestaKarty(novy), karta);
        };
        s.pocet_ = novy;
        try {
            s.UlozPocet();
        } catch (...) {
            // The count in memory returns to the last real record before the error goes on.
            s.pocet_ = novy - 1;
            vratKartu();
            throw;
        }
        // If the record does not move, the count, the card and the saved count are put back in
        // turn, and the contact stays in the trash.
        if (const auto kod = PremenujBezNahradenia(zaznam, s.CestaKontaktu(novy))) {
            s.pocet_ = novy - 1;
            vratKartu();
            try {
                s.UlozPocet();
            } catch (const ChybaSuboru&) {
                // The next list build lowers a count that runs past the last record.
            }
            throw ChybaSuboru(kod, zaznam);
        }
        zmenene.Pridaj(s.PriecinokKontaktov());
        // The row goes at the end to match the new number, so the list needs no rebuilding.
        s.zoznam_.Pridaj(
            RiadokSKartou(o.kontakt, sKartou ? std::string_view(o.karta) : std::string_view()));
        zmenene.Synchronizuj();
        s.ZapisPoradie(poradieSedi);
        // The first call could not remove the folder while the contact was in it; this one does if
        // nothing else is left.
        Opusti(o.priecinok);
    }
}

void Kos::OdstranNatrvalo(std::span<const OdstranenyKontakt> kontakty) {
    for (const OdstranenyKontakt& o : kontakty) {
        const auto priecinok = Priecinok() / o.priecinok;
        // The card first: a kill between leaves the record, still listed here.
        for (const auto& cesta :
             {priecinok / NazovKarty(o.cislo), priecinok / NazovZaznamu(o.cislo)})
            if (const auto kod = OdstranAkExistuje(cesta))
                throw ChybaSuboru(kod, cesta);
        // Synchronized before Opusti, which may remove the folder itself.
        SynchronizujPriecinok(priecinok);
        // The step can no longer bring back all its contacts, so it leaves the history. The folder
        // goes with the last file in it.
        Opusti(o.priecinok);
    }
}
