#include "sklad.h"

#include "chyba_suboru.h"
#include "hladanie.h"
#include "kodovanie.h"
#include "nazov_zaznamu.h"
#include "operacie_suborov.h"
#include "poradove_citanie.h"
#include "textovy_subor.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char* PriecinokZaznamov = "Kontakty";
constexpr const char* SuborPoctu = "config.cfg";
constexpr const char* PriecinokKariet = "Karty";

} // namespace

bool KontaktSaZmesti(const Kontakt& k) {
    // Each field is a line ended by CR LF; a character takes no more bytes in code page
    // 1250 than in UTF-8, so most contacts are told without encoding them. A character
    // the code page lacks is counted as UTF-8: such a contact is refused for it anyway.
    constexpr std::size_t KoniecRiadka = 2;
    std::size_t utf8 = 0;
    for (const auto pole : PoliaKontaktu)
        utf8 += (k.*pole).size() + KoniecRiadka;
    if (utf8 <= NajvacsiSubor)
        return true;
    std::size_t bajtov = 0;
    for (const auto pole : PoliaKontaktu) {
        const auto zakodovane = DoCp1250(k.*pole);
        bajtov += (zakodovane ? zakodovane->size() : (k.*pole).size()) + KoniecRiadka;
    }
    return bajtov <= NajvacsiSubor;
}

// Reading lines never fails, so the reader needs no name.
Kontakt DekodujKontakt(std::string bajty) {
    CitacTextu citac(std::move(bajty), {});
    Kontakt k;
    for (const auto pole : PoliaKontaktu)
        k.*pole = ZCp1250(citac.CitajRiadok());
    return k;
}

namespace {

// A record's bytes as its list row: the texts, each field cut to what a cell shows, and
// the search entry, which looks at all eleven fields whole; and the record's fingerprint.
ZoznamKontaktov::Riadok DekodujPreZoznam(std::string bajty, OtlacokZaznamu& otlacok) {
    CitacTextu citac(std::move(bajty), {});
    std::array<std::string_view, PocetPoliKontaktu> riadky;
    for (auto& riadok : riadky)
        riadok = citac.CitajRiadok();
    otlacok = OtlacokRiadkov(riadky);
    Kontakt k;
    for (const auto pole : {&Kontakt::meno, &Kontakt::priezvisko, &Kontakt::prezyvka,
                            &Kontakt::mesto, &Kontakt::telefon, &Kontakt::email})
        k.*pole = ZCp1250(riadky[PoradiePola(pole)].substr(0, ZoznamKontaktov::NajdlhsiaBunka));
    return {ZoznamKontaktov::TextyKontaktu(k), ZaznamNaHladanie(riadky, k.meno.size())};
}

// What a reader thread hands over of one record: the file and its decoded row, nothing
// for a name that does not exist, or that it did not read.
struct CitanyZaznam {
    std::optional<PrecitanySubor> subor;
    std::optional<ZoznamKontaktov::Riadok> riadok;
    bool necitatelny = false;
    OtlacokZaznamu otlacok{};
    // Such a card that names other records too, or this one not as its current.
    std::optional<std::string> naPreviazanie;
};

// Whether the card at number n, whose record `citany` holds, names it; its values go to
// the record's search entry then. A card that does not read is left to PriradKarty.
void OverKartu(const OtvorenyPriecinok& karty, int n, CitanyZaznam& citany) {
    std::optional<PrecitanySubor> subor;
    try {
        subor = PrecitajSubor(karty, NazovKarty(n));
    } catch (const ChybaSuboru&) {
        return;
    }
    if (!subor || subor->vacsi)
        return;
    UlozenaKarta ulozena = DekodujKartu(subor->bajty);
    if (!ulozena.Patri(citany.otlacok))
        return;
    citany.riadok->karta = true;
    PridajKartuDoZaznamu(citany.riadok->zaznam, ulozena.karta);
    if (ulozena.otlacky.size() != 1)
        citany.naPreviazanie = std::move(ulozena.karta);
}

// The bytes of record n the list and the search need, or nothing when the name does not
// exist.
std::optional<PrecitanySubor> CitajPreZoznam(const OtvorenyPriecinok& kontakty, int n) {
    return PrecitajSubor(kontakty, NazovZaznamu(n), NajvacsiSubor, PocetPoliKontaktu);
}

// A file under two record names is a move that a crash cut between the hard link and the
// removal of the old name (PremenujBezNahradenia's fallback). Moves go down to the number
// right after the record before them, so the second name is the old one.
bool DruhaPolovicaPresunu(const PrecitanySubor& subor,
                          const std::optional<PrecitanySubor>& predosly) {
    return subor.odkazov > 1 && predosly && predosly->zariadenie == subor.zariadenie &&
           predosly->uzol == subor.uzol;
}

} // namespace

std::string ZakodujKontakt(const Kontakt& k, const std::filesystem::path& cesta) {
    std::array<std::string, PocetPoliKontaktu> riadky;
    for (std::size_t i = 0; i < riadky.size(); ++i)
        riadky[i] = k.*PoliaKontaktu[i];
    std::string bajty = ZakodujRiadky(riadky, cesta);
    if (bajty.size() > NajvacsiSubor)
        throw ChybaSuboru(SpravaVelkyKontakt, cesta);
    return bajty;
}

// The rows of a list build so far and what the build has changed and met.
struct Sklad::Zostavenie {
    std::optional<OtvorenyPriecinok> kontakty;
    std::vector<ZoznamKontaktov::Riadok> riadky;
    // The last record read, to tell a second name of it.
    std::optional<PrecitanySubor> predosly;
    ZmenenePriecinky zmenene;
    // The first record that is there but would not read.
    std::optional<ChybaSuboru> chyba;
    // The sequential read removed the old name of a cut move.
    bool odstranenaPolovica = false;
    // The card folder held open while cards are there, their numbers, and for each number
    // up to the count whether a card is there.
    std::optional<OtvorenyPriecinok> karty;
    std::vector<int> cislaKariet;
    std::vector<std::uint8_t> kartaNaCisle;
    // For each row its record's fingerprint.
    std::vector<OtlacokZaznamu> otlacky;
    // Cards that name their record and others too, to be tied to it alone.
    std::vector<std::pair<int, std::string>> naPreviazanie;
    // What the store last left of the numbering, nothing when it is missing or damaged.
    std::optional<PoradieZaznamov> poradie;

    int Precitane() const { return static_cast<int>(riadky.size()); }
    ZoznamKontaktov::Riadok& Riadok(int n) { return riadky[static_cast<std::size_t>(n - 1)]; }
    bool Neprecitany(int n) { return !Riadok(n).texty.MaTexty(); }
    bool KartaNaCisle(std::int64_t n) const {
        return n < static_cast<std::int64_t>(kartaNaCisle.size()) &&
               kartaNaCisle[static_cast<std::size_t>(n)];
    }
    void Pridaj(ZoznamKontaktov::Riadok riadok, const OtlacokZaznamu& otlacok) {
        riadky.push_back(std::move(riadok));
        otlacky.push_back(otlacok);
    }
    void PridajNeprecitany() {
        riadky.push_back(ZoznamKontaktov::Neprecitany());
        otlacky.emplace_back();
    }
};

Sklad::Sklad(std::filesystem::path koren)
    : koren_(std::move(koren)), predponaKontaktu_((koren_ / PriecinokZaznamov).string() + "/") {}

void Sklad::NastavOznamovanie(std::function<void(const std::string&)> oznam) {
    oznam_ = std::move(oznam);
}

void Sklad::NastavOtazkuPremenovania(std::function<bool(const std::vector<Premenovanie>&)> otazka) {
    otazkaPremenovania_ = std::move(otazka);
}

void Sklad::Oznam(const std::string& text) const {
    if (oznam_)
        oznam_(text);
}

std::filesystem::path Sklad::CestaPoctu() const {
    return koren_ / SuborPoctu;
}

std::filesystem::path Sklad::PriecinokKontaktov() const {
    return koren_ / PriecinokZaznamov;
}

std::filesystem::path Sklad::CestaKontaktu(int n) const {
    return predponaKontaktu_ + NazovZaznamu(n);
}

std::filesystem::path Sklad::PriecinokKariet() const {
    return koren_ / ::PriecinokKariet;
}

std::filesystem::path Sklad::CestaKarty(int n) const {
    return PriecinokKariet() / NazovKarty(n);
}

bool Sklad::PocetExistuje() const {
    return CestaExistuje(CestaPoctu());
}

int Sklad::NacitajPocet() const {
    const auto cesta = CestaPoctu();
    const int pocet = CitacTextu(NacitajSubor(cesta), cesta).CitajCislo();
    if (pocet < 0)
        throw ChybaSuboru("Súbor neobsahuje platné číslo.", cesta);
    return pocet;
}

void Sklad::NacitajPocetKontaktov() {
    pocetZnamy_ = false;
    nazvyNespravne_ = false;
    pocet_ = NacitajPocet();
    pocetZnamy_ = true;
}

void Sklad::ZabudniZoznam() {
    zoznam_.Vyprazdni();
    pocetZnamy_ = false;
    nazvyNespravne_ = true;
    zoznamNeuplny_ = true;
}

void Sklad::OverPocet() const {
    if (nazvyNespravne_)
        throw ChybaSuboru(SpravaNespravneNazvy, PriecinokKontaktov());
    if (!pocetZnamy_)
        throw ChybaSuboru(SpravaNeznamyPocet, CestaPoctu());
}

void Sklad::UlozPocet() const {
    ZapisSuborAtomicky(CestaPoctu(), RiadkyCisel({pocet_}));
}

const Kontakt& Sklad::OtvorKontakt(int n) {
    const auto cesta = CestaKontaktu(n);
    auto subor = PrecitajSubor(cesta);
    if (!subor)
        throw ChybaSuboru(std::make_error_code(std::errc::no_such_file_or_directory), cesta);
    aktualny_ = DekodujKontakt(std::move(subor->bajty));
    if (subor->vacsi)
        Oznam(SpravaVelkyZaznam);
    return aktualny_;
}

int Sklad::CitajKontakty(const std::function<void(Kontakt&& k)>& pouzi) const {
    return CitajCislovaneKontakty([&pouzi](int, Kontakt&& k) { pouzi(std::move(k)); });
}

int Sklad::CitajCislovaneKontakty(const std::function<void(int n, Kontakt&& k)>& pouzi) const {
    const int pocet = std::min(pocet_, zoznam_.PocetKontaktovychRiadkov());
    if (pocet <= 0)
        return 0;
    const OtvorenyPriecinok kontakty(PriecinokKontaktov());
    int vynechane = 0;
    CitajPoradovo<std::optional<Kontakt>>(
        pocet, citace_ ? citace_ : PocetCitacov(pocet),
        [&kontakty](std::int64_t i) -> std::optional<Kontakt> {
            try {
                if (auto subor = PrecitajSubor(kontakty, NazovZaznamu(static_cast<int>(i))))
                    return DekodujKontakt(std::move(subor->bajty));
            } catch (const ChybaSuboru&) {
            }
            return std::nullopt;
        },
        [&](std::int64_t i, std::optional<Kontakt>&& k) {
            if (k)
                pouzi(static_cast<int>(i), std::move(*k));
            else
                ++vynechane;
            return true;
        });
    return vynechane;
}

void Sklad::ZapisZaznam(int n, const Kontakt& k, ZmenenePriecinky& zmenene) const {
    const auto cesta = CestaKontaktu(n);
    // What was read of such a record is only its start: k may hold it, cut.
    struct stat stav {};
    if (::stat(cesta.c_str(), &stav) == 0 && S_ISREG(stav.st_mode) &&
        static_cast<std::uintmax_t>(stav.st_size) > NajvacsiSubor)
        throw ChybaSuboru(SpravaVelkyZaznamNeulozeny, cesta);
    const std::string zaznam = ZakodujKontakt(k, cesta);
    NahradSubor(cesta, zaznam, koren_, true, zmenene);
}

void Sklad::UlozKontakt(int n, const Kontakt& k) const {
    ZmenenePriecinky zmenene;
    ZapisZaznam(n, k, zmenene);
    zmenene.Synchronizuj();
}

bool Sklad::KontaktExistuje(int n) const {
    return n >= 1 && CestaExistuje(CestaKontaktu(n));
}

bool Sklad::CisloVZozname(int n) const {
    return n >= 1 && n <= pocet_ && n <= zoznam_.PocetKontaktovychRiadkov();
}

bool Sklad::KontaktNaVyber(int n) const {
    return n <= pocet_ && zoznam_.JeKontakt(n) && KontaktExistuje(n);
}

void Sklad::PridajKontakt(const Kontakt& k, std::string_view karta) {
    OverPocet();
    if (zoznamNeuplny_)
        throw ChybaSuboru(SpravaNeuplnyZoznam, PriecinokKontaktov());
    // A count at the top of its range is one the start could not repair; it must not wrap.
    if (pocet_ == std::numeric_limits<int>::max())
        throw ChybaSuboru(std::make_error_code(std::errc::value_too_large), CestaPoctu());
    const bool poradieSedi = PoradieSedi();
    const int novy = pocet_ + 1;
    const auto cesta = CestaKontaktu(novy);
    const std::string zaznam = ZakodujKontakt(k, cesta);
    std::error_code chyba;
    if (std::filesystem::symlink_status(cesta, chyba).type() !=
        std::filesystem::file_type::not_found)
        throw ChybaSuboru(SpravaZaznamExistuje, cesta);

    // The card goes first, so that the record is never there without it. Until the record
    // is, a failure takes the card back. A card left at the new number belongs to no
    // contact of this store: it is set aside, whatever the new contact brings.
    {
        ZmenenePriecinky kartove;
        const bool odlozena = CestaExistuje(CestaKarty(novy));
        if (odlozena)
            OdlozKartu(novy, kartove);
        if (!karta.empty()) {
            const OtlacokZaznamu otlacok = OtlacokZaznamuZBajtov(zaznam);
            ZapisKartu(novy, karta, {&otlacok, 1}, false, kartove);
        }
        kartove.Synchronizuj();
        if (odlozena)
            Oznam(SpravaOdlozeneKarty(1));
    }
    const auto odstranKartu = [&] {
        if (!karta.empty())
            OdstranAkExistuje(CestaKarty(novy));
    };

    // The count goes to disk before the record, so that no record is ever above it.
    ZmenenePriecinky korenovy;
    pocet_ = novy;
    try {
        NahradSubor(CestaPoctu(), RiadkyCisel({novy}), {}, true, korenovy);
    } catch (...) {
        pocet_ = novy - 1;
        odstranKartu();
        throw;
    }
    try {
        korenovy.Synchronizuj();
    } catch (...) {
        // The count file says novy: its row stays without a record until the next build.
        odstranKartu();
        zoznam_.PridajNeprecitany();
        throw;
    }

    ZmenenePriecinky zmenene;
    try {
        NahradSubor(cesta, zaznam, koren_, false, zmenene);
    } catch (const ChybaSuboru& c) {
        // Take the count back so that the failed add leaves the store as it was.
        pocet_ = novy - 1;
        odstranKartu();
        try {
            UlozPocet();
        } catch (const ChybaSuboru&) {
            // The next list build lowers a count that runs past the last record.
        }
        if (c.kod() == std::errc::file_exists)
            throw ChybaSuboru(SpravaZaznamExistuje, cesta);
        throw;
    }
    // The record is in place: whatever the syncs say, the contact is stored.
    zoznam_.Pridaj(RiadokSKartou(k, karta));
    zmenene.Synchronizuj();
    ZapisPoradie(poradieSedi);
}

void Sklad::PrepisKontakt(int n, const Kontakt& k) {
    OverPocet();
    const bool poslednyZaznam = n == pocet_;
    const bool poradieSedi = poslednyZaznam && PoradieSedi();
    ZmenenePriecinky zmenene;
    std::optional<UlozenaKarta> karta;
    if (MaKartu(n))
        karta = CitajUlozenuKartu(n);
    if (!karta || karta->otlacky.empty()) {
        ZapisZaznam(n, k, zmenene);
        zoznam_.Nahrad(n, k);
        zmenene.Synchronizuj();
        if (poslednyZaznam)
            ZapisPoradie(poradieSedi);
        return;
    }
    // While the record changes, its card names the record both as it was and as it will
    // be, so that a kill at any moment leaves the card matching it.
    const OtlacokZaznamu novy = OtlacokZaznamuZBajtov(ZakodujKontakt(k, CestaKontaktu(n)));
    const std::array<OtlacokZaznamu, 2> oba = {novy, karta->otlacky.front()};
    ZapisKartu(n, karta->karta, oba, true, zmenene);
    zmenene.Synchronizuj();
    ZapisZaznam(n, k, zmenene);
    zoznam_.Nahrad(n, RiadokSKartou(k, karta->karta));
    zmenene.Synchronizuj();
    // The edit is stored; a card still naming both records is tied again by the next build.
    try {
        ZapisKartu(n, karta->karta, {&novy, 1}, true, zmenene);
        zmenene.Synchronizuj();
    } catch (const ChybaSuboru&) {
    }
    if (poslednyZaznam)
        ZapisPoradie(poradieSedi);
}

void Sklad::OdstranKontakt(int n) {
    OdstranCislo(n, false, nullptr);
}

void Sklad::OdstranZlucenyKontakt(int n) {
    OdstranCislo(n, true, nullptr);
}

void Sklad::OdstranCislo(int n, bool odlozitKartu, const std::filesystem::path* kos) {
    OverPocet();
    if (n < 1 || n > pocet_)
        return;
    const bool poradieSedi = PoradieSedi();
    const auto odstranovany = CestaKontaktu(n);
    if (kos) {
        if (const auto chyba = PremenujBezNahradenia(odstranovany, *kos / NazovZaznamu(n)))
            throw ChybaSuboru(chyba, odstranovany);
    } else if (const auto chyba = OdstranAkExistuje(odstranovany)) {
        throw ChybaSuboru(chyba, odstranovany);
    }

    ZmenenePriecinky zmenene;
    zmenene.Pridaj(PriecinokKontaktov());
    if (kos)
        zmenene.Pridaj(*kos);
    const int stary = pocet_;
    // Rows n .. posledny - 1 have their contacts' records, posledny has none; the count
    // stays, so no record lies above it, and the next build closes the gap and takes each
    // card that did not move to its record.
    const auto prerusene = [&](std::error_code chyba, const std::filesystem::path& cesta,
                               int posledny) {
        zoznam_.PosunHore(n, posledny);
        try {
            zmenene.Synchronizuj();
        } catch (const ChybaSuboru&) {
            // The step that failed is the error to tell.
        }
        throw ChybaSuboru(chyba, cesta);
    };
    // The card goes after its record, so that a kill between leaves a card of no record,
    // which the next build sets aside, and never a contact without its card.
    if (CestaExistuje(PriecinokKariet()))
        zmenene.Pridaj(PriecinokKariet());
    if (MaKartu(n) && odlozitKartu) {
        try {
            OdlozKartu(n, zmenene);
        } catch (const ChybaSuboru& c) {
            // A card removed by hand leaves nothing to set aside.
            if (c.kod() != std::errc::no_such_file_or_directory)
                prerusene(c.kod(), CestaKarty(n), n);
        }
    } else if (MaKartu(n) && kos) {
        // The card goes with its record, so that the contact comes back whole.
        const auto chyba = PremenujBezNahradenia(CestaKarty(n), *kos / NazovKarty(n));
        if (chyba && chyba != std::errc::no_such_file_or_directory)
            prerusene(chyba, CestaKarty(n), n);
    } else if (MaKartu(n)) {
        if (const auto chyba = OdstranAkExistuje(CestaKarty(n)))
            prerusene(chyba, CestaKarty(n), n);
    }
    for (int f = n + 1; f <= stary; ++f) {
        if (const auto chyba = PremenujBezNahradenia(CestaKontaktu(f), CestaKontaktu(f - 1)))
            prerusene(chyba, CestaKontaktu(f), f - 1);
        if (MaKartu(f)) {
            const auto chyba = PremenujBezNahradenia(CestaKarty(f), CestaKarty(f - 1));
            // A card removed by hand leaves nothing to move; one that did not move is
            // taken to its record, moved already, by the next build.
            if (chyba)
                zoznam_.ZabudniKartu(f);
            if (chyba && chyba != std::errc::no_such_file_or_directory)
                prerusene(chyba, CestaKarty(f), f);
        }
    }
    pocet_ = stary - 1;
    zoznam_.Odstran(n);
    // The moves must be durable before the lower count is; a failing sync is told once
    // the count follows the files.
    std::optional<ChybaSuboru> chybaSynchronizacie;
    try {
        zmenene.Synchronizuj();
    } catch (const ChybaSuboru& chyba) {
        chybaSynchronizacie = chyba;
    }
    UlozPocet();
    ZapisPoradie(poradieSedi);
    if (chybaSynchronizacie)
        throw *chybaSynchronizacie;
}

void Sklad::OdstranVsetky(const std::function<bool(int odstranene)>& pokracuj) {
    OdstranPosledne(pocet_, pokracuj);
}

void Sklad::OdstranPosledne(int pocet, const std::function<bool(int odstranene)>& pokracuj) {
    OdstranPosledneDo(pocet, pokracuj, nullptr);
}

void Sklad::OdstranPosledneDo(int pocet, const std::function<bool(int odstranene)>& pokracuj,
                              const std::filesystem::path* kos) {
    constexpr int Davka = 100;
    OverPocet();
    const int spodok = pocet_ - std::clamp(pocet, 0, pocet_);
    const bool poradieSedi = PoradieSedi();
    ZmenenePriecinky zmenene;
    zmenene.Pridaj(PriecinokKontaktov());
    // From the top down, so that a record that cannot be deleted leaves a dense store of
    // the contacts below it and nothing above the count.
    int zostava = spodok;
    std::optional<ChybaSuboru> chyba;
    if (CestaExistuje(PriecinokKariet()))
        zmenene.Pridaj(PriecinokKariet());
    if (kos)
        zmenene.Pridaj(*kos);
    // Into the trash a record and its card move under their names; a card removed by hand
    // leaves nothing to move.
    const auto odstranZaznam = [&](int i) {
        const auto cesta = CestaKontaktu(i);
        return kos ? PremenujBezNahradenia(cesta, *kos / NazovZaznamu(i))
                   : OdstranAkExistuje(cesta);
    };
    const auto odstranKartu = [&](int i) {
        if (!MaKartu(i))
            return std::error_code();
        if (!kos)
            return OdstranAkExistuje(CestaKarty(i));
        const auto kod = PremenujBezNahradenia(CestaKarty(i), *kos / NazovKarty(i));
        return kod == std::errc::no_such_file_or_directory ? std::error_code() : kod;
    };
    for (int i = pocet_; i > spodok && !chyba; --i) {
        const auto cesta = CestaKontaktu(i);
        // The card goes after its record: a kill between leaves a card of no record, which
        // the next build sets aside, never a contact without its card.
        if (const auto kod = odstranZaznam(i)) {
            zostava = i;
            chyba = ChybaSuboru(kod, cesta);
        } else if (const auto kodKarty = odstranKartu(i)) {
            zostava = i - 1;
            chyba = ChybaSuboru(kodKarty, CestaKarty(i));
        } else if (const int odstranene = pocet_ - i + 1;
                   pokracuj && odstranene % Davka == 0 && !pokracuj(odstranene)) {
            zostava = i - 1;
            break;
        }
    }
    pocet_ = zostava;
    if (zostava == 0)
        zoznam_.Vyprazdni();
    else
        zoznam_.Skrat(zostava);
    // The removals must be durable before the lower count is, or a power loss could bring
    // records back above it.
    try {
        zmenene.Synchronizuj();
    } catch (const ChybaSuboru& c) {
        if (!chyba)
            chyba = c;
    }
    UlozPocet();
    ZapisPoradie(poradieSedi);
    if (chyba)
        throw *chyba;
}

std::vector<int> Sklad::CislaZaznamov(int najvyssie) const {
    std::vector<int> cisla;
    std::error_code chyba;
    std::filesystem::directory_iterator it(PriecinokKontaktov(), chyba);
    for (const std::filesystem::directory_iterator koniec; !chyba && it != koniec;
         it.increment(chyba)) {
        const int cislo = CisloZaznamu(it->path().filename().string());
        if (cislo >= 1 && cislo <= najvyssie)
            cisla.push_back(cislo);
    }
    if (chyba)
        throw ChybaSuboru(chyba, PriecinokKontaktov());
    std::sort(cisla.begin(), cisla.end());
    return cisla;
}

// Records 1, 2, ... while they read: a sound store is read without listing its folder.
// Several threads read and decode the records ahead; each is taken here in number order.
void Sklad::CitajPoRade(Zostavenie& z) {
    const OtvorenyPriecinok& kontakty = *z.kontakty;
    CitajPoradovo<CitanyZaznam>(
        pocet_, citace_ ? citace_ : PocetCitacov(pocet_),
        [&kontakty, &z](std::int64_t i) {
            CitanyZaznam citany;
            try {
                citany.subor = CitajPreZoznam(kontakty, static_cast<int>(i));
            } catch (const ChybaSuboru&) {
                citany.necitatelny = true;
            }
            if (citany.subor) {
                citany.riadok = DekodujPreZoznam(std::move(citany.subor->bajty), citany.otlacok);
                if (z.KartaNaCisle(i))
                    OverKartu(*z.karty, static_cast<int>(i), citany);
            }
            return citany;
        },
        [&](std::int64_t i, CitanyZaznam&& citany) {
            // A record that does not read gets its row from the folder's listing.
            if (citany.necitatelny || !citany.subor)
                return false;
            if (DruhaPolovicaPresunu(*citany.subor, z.predosly)) {
                const auto cesta = CestaKontaktu(static_cast<int>(i));
                if (const auto chyba = OdstranAkExistuje(cesta))
                    throw ChybaSuboru(chyba, cesta);
                z.zmenene.Pridaj(PriecinokKontaktov());
                z.odstranenaPolovica = true;
                return false;
            }
            z.Pridaj(std::move(*citany.riadok), citany.otlacok);
            if (citany.naPreviazanie)
                z.naPreviazanie.emplace_back(static_cast<int>(i), std::move(*citany.naPreviazanie));
            z.predosly = std::move(citany.subor);
            return true;
        });
}

// Before a repair moves a record or lowers the count: a missing record may be there under
// another spelling, and once its number is taken it could never be given its name.
bool Sklad::PremenujInakPisaneZaznamy() {
    const std::vector<Premenovanie> premenovania = NajdiInakPisaneZaznamy(koren_, pocet_);
    if (premenovania.empty())
        return true;
    if (!otazkaPremenovania_ || !otazkaPremenovania_(premenovania))
        return false;
    PremenujNaSpravneNazvy(premenovania);
    return true;
}

// A record is missing or unreadable; the folder tells which of the rest are there. A run
// of missing records is told once, and the records above it move down so that the
// numbering is dense again. A record that is there but does not read keeps an empty row.
bool Sklad::OpravMedzery(Zostavenie& z) {
    if (!PremenujInakPisaneZaznamy())
        return false;
    if (OdstranDocasneSubory(PriecinokKontaktov()))
        z.zmenene.Pridaj(PriecinokKontaktov());
    const auto oznamChybu = [&] {
        zoznam_.Nastav(z.riadky);
        Oznam(SpravaChybaCitania);
    };
    const int suvisle = z.Precitane();
    // The old name of a cut move stands where the record it duplicates has moved.
    int predosle = suvisle + (z.odstranenaPolovica ? 1 : 0);
    for (const int cislo : CislaZaznamov(pocet_)) {
        if (cislo <= suvisle)
            continue;
        if (cislo != predosle + 1)
            oznamChybu();
        predosle = cislo;
        const auto cesta = CestaKontaktu(cislo);
        std::optional<PrecitanySubor> subor;
        std::optional<ChybaSuboru> chyba;
        try {
            subor = CitajPreZoznam(*z.kontakty, cislo);
        } catch (const ChybaSuboru& c) {
            chyba = c;
        }
        if (subor && DruhaPolovicaPresunu(*subor, z.predosly)) {
            if (const auto kod = OdstranAkExistuje(cesta))
                throw ChybaSuboru(kod, cesta);
            z.zmenene.Pridaj(PriecinokKontaktov());
            continue;
        }
        // A name in the listing with nothing to open behind it is a link to nowhere.
        if (!subor && !chyba)
            chyba = ChybaSuboru(std::make_error_code(std::errc::no_such_file_or_directory), cesta);
        std::optional<ZoznamKontaktov::Riadok> riadok;
        OtlacokZaznamu otlacok{};
        if (subor) {
            riadok = DekodujPreZoznam(std::move(subor->bajty), otlacok);
            z.predosly = std::move(subor);
        } else {
            if (!z.chyba)
                z.chyba = chyba;
            z.predosly.reset();
        }
        const int ocakavane = z.Precitane() + 1;
        if (cislo != ocakavane) {
            if (const auto chyba = PremenujBezNahradenia(cesta, CestaKontaktu(ocakavane)))
                throw ChybaSuboru(chyba, cesta);
            z.zmenene.Pridaj(PriecinokKontaktov());
        }
        if (riadok)
            z.Pridaj(std::move(*riadok), otlacok);
        else
            z.PridajNeprecitany();
    }
    if (predosle < pocet_)
        oznamChybu();
    return true;
}

void Sklad::NacitajZoznam() {
    // What a crash left half-written goes first, also from an empty store: the first add
    // killed while writing the count leaves a temporary file beside a count of 0. Records
    // are written through temporary files in the working folder, so the record folder
    // need not be listed for them.
    Zostavenie z;
    if (OdstranDocasneSubory(koren_))
        z.zmenene.Pridaj(koren_);
    zoznamNeuplny_ = true;
    // A card folder that cannot be read leaves every card where it is; the contacts are
    // shown without them and the failure is told once the list is built.
    std::optional<ChybaSuboru> chybaKariet;
    try {
        NajdiKarty(z);
    } catch (const ChybaSuboru& c) {
        chybaKariet = c;
        z.karty.reset();
        z.cislaKariet.clear();
        z.kartaNaCisle.clear();
    }
    // A build that went through the cards leaves the numbering it found recorded beside
    // them, for the next build to tell a change by another copy.
    const auto zapisPoradie = [&] {
        if (!z.karty || chybaKariet)
            return;
        const int riadkov = z.Precitane();
        if (riadkov > 0 && z.Neprecitany(riadkov)) {
            ZapisPoradie(true);
            return;
        }
        const PoradieZaznamov najdene{riadkov, riadkov ? z.otlacky.back() : OtlacokZaznamu{}};
        if (z.poradie != najdene)
            ZapisPoradie(true);
    };
    // What the cards of a whole build came to, told once the list stands.
    const auto dokonciKarty = [&] {
        int odlozene = 0;
        if (z.karty && !chybaKariet) {
            try {
                odlozene = PriradKarty(z);
            } catch (const ChybaSuboru& c) {
                chybaKariet = c;
            }
        }
        return odlozene;
    };
    if (pocet_ <= 0) {
        if (OdstranDocasneSubory(PriecinokKontaktov()))
            z.zmenene.Pridaj(PriecinokKontaktov());
        const int odlozene = dokonciKarty();
        zoznam_.Nastav(std::move(z.riadky));
        zoznamNeuplny_ = false;
        z.zmenene.Synchronizuj();
        zapisPoradie();
        if (odlozene > 0)
            Oznam(SpravaOdlozeneKarty(odlozene));
        if (chybaKariet)
            throw *chybaKariet;
        return;
    }

    // The rows are built aside and shown as a whole: at the end of the pass, and before
    // each notice, so that the list behind a notice shows the contacts read so far.
    z.riadky.reserve(static_cast<std::size_t>(std::min(pocet_, 1 << 20)));
    z.otlacky.reserve(z.riadky.capacity());
    bool opravene = true;
    try {
        z.kontakty.emplace(PriecinokKontaktov());
        CitajPoRade(z);
        if (z.Precitane() < pocet_)
            opravene = OpravMedzery(z);
    } catch (...) {
        zoznam_.Nastav(std::move(z.riadky));
        try {
            z.zmenene.Synchronizuj();
        } catch (const ChybaSuboru&) {
            // The error that stopped the build is the one to tell.
        }
        throw;
    }
    if (!opravene) {
        ZabudniZoznam();
        z.zmenene.Synchronizuj();
        return;
    }
    const int najdene = z.Precitane();
    const int odlozene = dokonciKarty();
    zoznam_.Nastav(std::move(z.riadky));
    zoznamNeuplny_ = false;
    // The moves must be durable before a lower count is.
    z.zmenene.Synchronizuj();
    if (najdene != pocet_) {
        pocet_ = najdene;
        UlozPocet();
    }
    zapisPoradie();
    if (odlozene > 0)
        Oznam(SpravaOdlozeneKarty(odlozene));
    if (z.chyba)
        throw *z.chyba;
    if (chybaKariet)
        throw *chybaKariet;
}

void Sklad::NajdiKarty(Zostavenie& z) {
    z.cislaKariet = CislaKariet(z.zmenene);
    if (z.cislaKariet.empty())
        return;
    z.karty.emplace(PriecinokKariet());
    try {
        const auto subor = PrecitajSubor(*z.karty, std::string(NazovPoradia), 256);
        if (subor && !subor->vacsi)
            z.poradie = DekodujPoradie(subor->bajty);
    } catch (const ChybaSuboru&) {
        // Unread, it shows nothing: the cards are matched as after a change by another copy.
    }
    const auto poPocet = std::upper_bound(z.cislaKariet.begin(), z.cislaKariet.end(), pocet_);
    if (poPocet != z.cislaKariet.begin())
        z.kartaNaCisle.assign(static_cast<std::size_t>(*std::prev(poPocet)) + 1, 0);
    for (auto it = z.cislaKariet.begin(); it != poPocet; ++it)
        z.kartaNaCisle[static_cast<std::size_t>(*it)] = 1;
}

int Sklad::PriradKarty(Zostavenie& z) {
    const int riadkov = z.Precitane();
    const auto index = [](int n) { return static_cast<std::size_t>(n - 1); };
    const auto vZozname = [&](int n) { return n >= 1 && n <= riadkov && !z.Neprecitany(n); };
    const auto prirad = [&](int n, const std::string& karta) {
        z.Riadok(n).karta = true;
        PridajKartuDoZaznamu(z.Riadok(n).zaznam, karta);
    };
    // A card tied to its record and others keeps only its record's tie.
    const auto previaz = [&](int n, const std::string& karta) {
        ZapisKartu(n, karta, {&z.otlacky[index(n)], 1}, true, z.zmenene);
    };
    for (const auto& [n, karta] : z.naPreviazanie)
        previaz(n, karta);

    struct Cakajuca {
        int n = 0;
        std::optional<UlozenaKarta> ulozena;
        // The row it goes to, 0 for none.
        int ciel = 0;
        // It names a record of the store exactly.
        bool menujeIny = false;
        bool hotova = false;
    };
    std::vector<Cakajuca> cakajuce;
    for (const int n : z.cislaKariet) {
        if (n <= riadkov && (z.Riadok(n).karta || z.Neprecitany(n)))
            continue;
        Cakajuca c;
        c.n = n;
        try {
            auto subor = PrecitajSubor(*z.karty, NazovKarty(n));
            if (!subor)
                continue;
            if (!subor->vacsi)
                c.ulozena = DekodujKartu(subor->bajty);
        } catch (const ChybaSuboru&) {
            // Set aside unread, as it cannot be told whose it is.
        }
        if (c.ulozena && vZozname(n) && c.ulozena->Patri(z.otlacky[index(n)])) {
            prirad(n, c.ulozena->karta);
            if (c.ulozena->otlacky.size() != 1)
                previaz(n, c.ulozena->karta);
            continue;
        }
        cakajuce.push_back(std::move(c));
    }
    if (cakajuce.empty())
        return 0;
    // The numbers that hold a card while the cards move.
    std::unordered_set<int> obsadene;
    for (const int n : z.cislaKariet)
        if (n <= riadkov && (z.Riadok(n).karta || z.Neprecitany(n)))
            obsadene.insert(n);
    for (const Cakajuca& c : cakajuce)
        obsadene.insert(c.n);

    // Each card goes to a row without a card whose record it names, the first such it
    // names; else it stays with the record at its number when that one was only edited,
    // unless it names a record that has its card (a copy a cut move left).
    std::unordered_multimap<std::uint64_t, int> zaznamy;
    for (int m = 1; m <= riadkov; ++m)
        if (!z.Neprecitany(m))
            zaznamy.emplace(KlucOtlacku(z.otlacky[index(m)]), m);
    std::unordered_set<int> ziadane;
    for (Cakajuca& c : cakajuce) {
        if (!c.ulozena)
            continue;
        for (const OtlacokZaznamu& otlacok : c.ulozena->otlacky) {
            const auto [od, po] = zaznamy.equal_range(KlucOtlacku(otlacok));
            for (auto it = od; it != po && !c.ciel; ++it) {
                if (z.otlacky[index(it->second)] != otlacok)
                    continue;
                c.menujeIny = true;
                if (!z.Riadok(it->second).karta && !ziadane.contains(it->second))
                    c.ciel = it->second;
            }
            if (c.ciel) {
                ziadane.insert(c.ciel);
                break;
            }
        }
    }
    // An edit and a delete that moved the next contact down look alike at one number. Where
    // the records moved, a count or a last record other than the store left, a card above
    // the last contact or one moving down over a number tells so, and no card stays with a
    // record at such a number only because it is alike.
    const bool poradieZachovane =
        z.poradie && z.poradie->pocet == pocet_ && riadkov == pocet_ &&
        (riadkov == 0 || (!z.Neprecitany(riadkov) && z.poradie->posledny == z.otlacky.back()));
    const bool zaznamySaPohli = !poradieZachovane || cakajuce.back().n > riadkov;
    // For each number, how many moves go down over it: from above it to it or below.
    std::vector<int> ponad(static_cast<std::size_t>(riadkov) + 2, 0);
    for (const Cakajuca& c : cakajuce) {
        if (c.ciel && c.ciel < c.n) {
            ++ponad[static_cast<std::size_t>(c.ciel)];
            --ponad[static_cast<std::size_t>(std::min(c.n, riadkov + 1))];
        }
    }
    for (std::size_t i = 1; i < ponad.size(); ++i)
        ponad[i] += ponad[i - 1];
    const auto presunPonad = [&](int n) { return ponad[static_cast<std::size_t>(n)] > 0; };
    for (Cakajuca& c : cakajuce) {
        if (c.ciel || c.menujeIny || !c.ulozena || c.ulozena->otlacky.empty() || !vZozname(c.n) ||
            z.Riadok(c.n).karta || ziadane.contains(c.n) || zaznamySaPohli || presunPonad(c.n))
            continue;
        if (UpravenyZaznam(c.ulozena->otlacky.front(), z.otlacky[index(c.n)])) {
            c.ciel = c.n;
            ziadane.insert(c.n);
        }
    }

    // What goes nowhere is set aside first, so that its number is free for a card to come.
    int odlozene = 0;
    const auto odloz = [&](Cakajuca& c) {
        OdlozKartu(c.n, z.zmenene);
        obsadene.erase(c.n);
        c.hotova = true;
        ++odlozene;
    };
    for (Cakajuca& c : cakajuce)
        if (!c.ciel)
            odloz(c);
    for (Cakajuca& c : cakajuce) {
        if (c.ciel == c.n) {
            previaz(c.n, c.ulozena->karta);
            prirad(c.n, c.ulozena->karta);
            c.hotova = true;
        }
    }
    // A card moves once the card at its new number has moved on.
    for (bool presunute = true; presunute;) {
        presunute = false;
        for (Cakajuca& c : cakajuce) {
            if (c.hotova || obsadene.contains(c.ciel))
                continue;
            if (const auto kod = PremenujBezNahradenia(CestaKarty(c.n), CestaKarty(c.ciel))) {
                if (kod != std::errc::file_exists)
                    throw ChybaSuboru(kod, CestaKarty(c.n));
                obsadene.insert(c.ciel);
                continue;
            }
            z.zmenene.Pridaj(PriecinokKariet());
            obsadene.erase(c.n);
            obsadene.insert(c.ciel);
            if (c.ulozena->otlacky.size() != 1 ||
                c.ulozena->otlacky.front() != z.otlacky[index(c.ciel)])
                previaz(c.ciel, c.ulozena->karta);
            prirad(c.ciel, c.ulozena->karta);
            c.hotova = true;
            presunute = true;
        }
    }
    // Cards that would take each other's numbers in a ring.
    for (Cakajuca& c : cakajuce)
        if (!c.hotova)
            odloz(c);
    return odlozene;
}

int Sklad::NajvyssiZaznamNadPoctom() const {
    if (!pocetZnamy_ || zoznamNeuplny_ || !PocetExistuje())
        return pocet_;
    // The numbers a list build may leave free above the count, when it lowers the count
    // over missing records, are stepped over.
    constexpr std::int64_t Blizke = 16;
    const auto existuje = [this](std::int64_t n) {
        return n <= std::numeric_limits<int>::max() && KontaktExistuje(static_cast<int>(n));
    };
    const std::int64_t pocet = pocet_;
    std::int64_t najvyssi = pocet;
    for (std::int64_t n = pocet + 1; n <= pocet + Blizke; ++n)
        if (existuje(n))
            najvyssi = n;
    if (najvyssi == pocet)
        return pocet_;
    // The end of the run beyond: steps that double until a number is missing, then halving
    // between the last number there (`najvyssi`) and the missing one (`chybajuci`).
    std::int64_t krok = 1;
    while (existuje(najvyssi + krok)) {
        najvyssi += krok;
        krok *= 2;
    }
    std::int64_t chybajuci = najvyssi + krok;
    while (chybajuci - najvyssi > 1) {
        const std::int64_t stred = najvyssi + (chybajuci - najvyssi) / 2;
        if (existuje(stred))
            najvyssi = stred;
        else
            chybajuci = stred;
    }
    return static_cast<int>(najvyssi);
}

void Sklad::ZvysPocet(int pocet) {
    OverPocet();
    if (pocet <= pocet_)
        return;
    const int stary = pocet_;
    pocet_ = pocet;
    try {
        UlozPocet();
    } catch (...) {
        pocet_ = stary;
        throw;
    }
    NacitajZoznam();
}

void Sklad::Obnov() {
    if (!PocetExistuje()) {
        Oznam(SpravaChybaPoctu);
        return;
    }
    NacitajPocetKontaktov();
    zoznam_.Vyprazdni();
    NacitajZoznam();
}
