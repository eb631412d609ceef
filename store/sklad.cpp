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

namespace {

constexpr const char* PriecinokZaznamov = "Kontakty";
constexpr const char* SuborPoctu = "config.cfg";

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

namespace {

// A record's bytes as a contact. Reading lines never fails, so the reader needs no name.
Kontakt DekodujKontakt(std::string bajty) {
    CitacTextu citac(std::move(bajty), {});
    Kontakt k;
    for (const auto pole : PoliaKontaktu)
        k.*pole = ZCp1250(citac.CitajRiadok());
    return k;
}

// A record's bytes as its list row: the texts, each field cut to what a cell shows, and
// the search entry, which looks at all eleven fields whole.
ZoznamKontaktov::Riadok DekodujPreZoznam(std::string bajty) {
    CitacTextu citac(std::move(bajty), {});
    std::array<std::string_view, PocetPoliKontaktu> riadky;
    for (auto& riadok : riadky)
        riadok = citac.CitajRiadok();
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
};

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

    int Precitane() const { return static_cast<int>(riadky.size()); }
    void Pridaj(ZoznamKontaktov::Riadok riadok) { riadky.push_back(std::move(riadok)); }
    void PridajNeprecitany() { riadky.push_back(ZoznamKontaktov::Neprecitany()); }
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

void Sklad::PridajKontakt(const Kontakt& k) {
    OverPocet();
    if (zoznamNeuplny_)
        throw ChybaSuboru(SpravaNeuplnyZoznam, PriecinokKontaktov());
    // A count at the top of its range is one the start could not repair; it must not wrap.
    if (pocet_ == std::numeric_limits<int>::max())
        throw ChybaSuboru(std::make_error_code(std::errc::value_too_large), CestaPoctu());
    const int novy = pocet_ + 1;
    const auto cesta = CestaKontaktu(novy);
    const std::string zaznam = ZakodujKontakt(k, cesta);
    std::error_code chyba;
    if (std::filesystem::symlink_status(cesta, chyba).type() !=
        std::filesystem::file_type::not_found)
        throw ChybaSuboru(SpravaZaznamExistuje, cesta);

    // The count goes to disk before the record, so that no record is ever above it.
    ZmenenePriecinky korenovy;
    pocet_ = novy;
    try {
        NahradSubor(CestaPoctu(), RiadkyCisel({novy}), {}, true, korenovy);
    } catch (...) {
        pocet_ = novy - 1;
        throw;
    }
    try {
        korenovy.Synchronizuj();
    } catch (...) {
        // The count file says novy: its row stays without a record until the next build.
        zoznam_.PridajNeprecitany();
        throw;
    }

    ZmenenePriecinky zmenene;
    try {
        NahradSubor(cesta, zaznam, koren_, false, zmenene);
    } catch (const ChybaSuboru& c) {
        // Take the count back so that the failed add leaves the store as it was.
        pocet_ = novy - 1;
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
    zoznam_.Pridaj(k);
    zmenene.Synchronizuj();
}

void Sklad::PrepisKontakt(int n, const Kontakt& k) {
    OverPocet();
    ZmenenePriecinky zmenene;
    ZapisZaznam(n, k, zmenene);
    zoznam_.Nahrad(n, k);
    zmenene.Synchronizuj();
}

void Sklad::OdstranKontakt(int n) {
    OverPocet();
    if (n < 1 || n > pocet_)
        return;
    const auto odstranovany = CestaKontaktu(n);
    if (const auto chyba = OdstranAkExistuje(odstranovany))
        throw ChybaSuboru(chyba, odstranovany);

    ZmenenePriecinky zmenene;
    zmenene.Pridaj(PriecinokKontaktov());
    const int stary = pocet_;
    for (int f = n + 1; f <= stary; ++f) {
        if (const auto chyba = PremenujBezNahradenia(CestaKontaktu(f), CestaKontaktu(f - 1))) {
            // Records n .. f - 2 have moved down and number f - 1 is free; the count stays,
            // so no record lies above it, and the next build closes the gap.
            zoznam_.PosunHore(n, f - 1);
            try {
                zmenene.Synchronizuj();
            } catch (const ChybaSuboru&) {
                // The move that failed is the error to tell.
            }
            throw ChybaSuboru(chyba, CestaKontaktu(f));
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
    if (chybaSynchronizacie)
        throw *chybaSynchronizacie;
}

void Sklad::OdstranVsetky(const std::function<bool(int odstranene)>& pokracuj) {
    OdstranPosledne(pocet_, pokracuj);
}

void Sklad::OdstranPosledne(int pocet, const std::function<bool(int odstranene)>& pokracuj) {
    constexpr int Davka = 100;
    OverPocet();
    const int spodok = pocet_ - std::clamp(pocet, 0, pocet_);
    ZmenenePriecinky zmenene;
    zmenene.Pridaj(PriecinokKontaktov());
    // From the top down, so that a record that cannot be deleted leaves a dense store of
    // the contacts below it and nothing above the count.
    int zostava = spodok;
    std::optional<ChybaSuboru> chyba;
    for (int i = pocet_; i > spodok && !chyba; --i) {
        const auto cesta = CestaKontaktu(i);
        if (const auto kod = OdstranAkExistuje(cesta)) {
            zostava = i;
            chyba = ChybaSuboru(kod, cesta);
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
        [&kontakty](std::int64_t i) {
            CitanyZaznam citany;
            try {
                citany.subor = CitajPreZoznam(kontakty, static_cast<int>(i));
            } catch (const ChybaSuboru&) {
                citany.necitatelny = true;
            }
            if (citany.subor)
                citany.riadok = DekodujPreZoznam(std::move(citany.subor->bajty));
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
            z.Pridaj(std::move(*citany.riadok));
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
        if (subor) {
            riadok = DekodujPreZoznam(std::move(subor->bajty));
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
            z.Pridaj(std::move(*riadok));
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
    if (pocet_ <= 0) {
        if (OdstranDocasneSubory(PriecinokKontaktov()))
            z.zmenene.Pridaj(PriecinokKontaktov());
        zoznam_.Vyprazdni();
        zoznamNeuplny_ = false;
        z.zmenene.Synchronizuj();
        return;
    }

    // The rows are built aside and shown as a whole: at the end of the pass, and before
    // each notice, so that the list behind a notice shows the contacts read so far.
    z.riadky.reserve(static_cast<std::size_t>(std::min(pocet_, 1 << 20)));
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
    zoznam_.Nastav(std::move(z.riadky));
    zoznamNeuplny_ = false;
    // The moves must be durable before a lower count is.
    z.zmenene.Synchronizuj();
    if (najdene != pocet_) {
        pocet_ = najdene;
        UlozPocet();
    }
    if (z.chyba)
        throw *z.chyba;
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
