#include "sklad.h"

#include "chyba_suboru.h"
#include "kodovanie.h"
#include "poradove_citanie.h"
#include "textovy_subor.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <limits>
#include <unistd.h>

namespace {

constexpr const char* PriecinokZaznamov = "Kontakty";
constexpr const char* SuborPoctu = "config.cfg";

std::error_code PoslednaChyba() {
    return {errno, std::generic_category()};
}

// The number N of a record file name "kon<N>.jdb" in its one canonical spelling, or 0.
int CisloZaznamu(std::string_view nazov) {
    if (!nazov.starts_with("kon") || !nazov.ends_with(".jdb"))
        return 0;
    const std::string_view cislice = nazov.substr(3, nazov.size() - 7);
    if (cislice.empty() || cislice.front() == '0')
        return 0;
    int cislo = 0;
    const auto [koniec, chyba] =
        std::from_chars(cislice.data(), cislice.data() + cislice.size(), cislo);
    if (chyba != std::errc() || koniec != cislice.data() + cislice.size())
        return 0;
    return cislo;
}

std::string ZakodujKontakt(const Kontakt& k, const std::filesystem::path& cesta) {
    std::array<std::string, PocetPoliKontaktu> riadky;
    for (std::size_t i = 0; i < riadky.size(); ++i)
        riadky[i] = k.*PoliaKontaktu[i];
    return ZakodujRiadky(riadky, cesta);
}

// The list row of a record: only the first ten lines are read, as the list shows nothing
// of the eleventh.
ZoznamKontaktov::Riadok RiadokZoznamu(std::string obsah, const std::filesystem::path& cesta) {
    CitacTextu citac(std::move(obsah), cesta);
    Kontakt k;
    for (std::size_t i = 0; i < PocetPoliKontaktu - 1; ++i)
        k.*PoliaKontaktu[i] = ZCp1250(citac.CitajRiadok());
    return ZoznamKontaktov::RiadokKontaktu(k);
}

} // namespace

Sklad::Sklad(std::filesystem::path koren)
    : koren_(std::move(koren)), predponaKontaktu_((koren_ / PriecinokZaznamov / "kon").string()) {}

void Sklad::NastavOznamovanie(std::function<void(const std::string&)> oznam) {
    oznam_ = std::move(oznam);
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
    return predponaKontaktu_ + std::to_string(n) + ".jdb";
}

bool Sklad::PocetExistuje() const {
    std::error_code chyba;
    return std::filesystem::exists(CestaPoctu(), chyba);
}

int Sklad::NacitajPocet() const {
    const auto cesta = CestaPoctu();
    const int pocet = CitacTextu(NacitajSubor(cesta), cesta).CitajCislo();
    if (pocet < 0)
        throw ChybaSuboru("Súbor neobsahuje platné číslo.", cesta);
    return pocet;
}

void Sklad::UlozPocet() const {
    ZapisSuborAtomicky(CestaPoctu(), std::to_string(pocet_) + "\r\n");
}

const Kontakt& Sklad::OtvorKontakt(int n) {
    const auto cesta = CestaKontaktu(n);
    CitacTextu citac(NacitajSubor(cesta), cesta);
    Kontakt k;
    for (const auto pole : PoliaKontaktu)
        k.*pole = ZCp1250(citac.CitajRiadok());
    aktualny_ = std::move(k);
    return aktualny_;
}

void Sklad::UlozKontakt(int n, const Kontakt& k) const {
    const auto cesta = CestaKontaktu(n);
    ZapisSuborAtomicky(cesta, ZakodujKontakt(k, cesta), koren_);
}

bool Sklad::KontaktExistuje(int n) const {
    if (n < 1)
        return false;
    std::error_code chyba;
    return std::filesystem::exists(CestaKontaktu(n), chyba);
}

bool Sklad::KontaktNaVyber(int n) const {
    return n <= pocet_ && KontaktExistuje(n);
}

void Sklad::PridajKontakt(const Kontakt& k) {
    // A count at the top of its range is one the start could not repair; it must not wrap.
    if (pocet_ == std::numeric_limits<int>::max())
        throw ChybaSuboru(std::make_error_code(std::errc::value_too_large), CestaPoctu());
    const int novy = pocet_ + 1;
    const auto cesta = CestaKontaktu(novy);
    const std::string zaznam = ZakodujKontakt(k, cesta);
    std::error_code chyba;
    if (std::filesystem::symlink_status(cesta, chyba).type() !=
        std::filesystem::file_type::not_found)
        throw ChybaSuboru("Súbor už existuje a nový kontakt by ho prepísal; počet kontaktov "
                          "v súbore config.cfg je nižší, ako by mal byť.",
                          cesta);

    pocet_ = novy;
    try {
        UlozPocet();
    } catch (...) {
        pocet_ = novy - 1;
        throw;
    }
    try {
        ZapisSuborAtomicky(cesta, zaznam, koren_);
    } catch (...) {
        // Take the count back so that the failed add leaves the store as it was.
        pocet_ = novy - 1;
        try {
            UlozPocet();
        } catch (const ChybaSuboru&) {
            // The next list build lowers a count that runs past the last record.
        }
        throw;
    }
    zoznam_.Pridaj(k);
}

void Sklad::PrepisKontakt(int n, const Kontakt& k) {
    UlozKontakt(n, k);
    zoznam_.Nahrad(n, k);
}

void Sklad::OdstranKontakt(int n) {
    if (n < 1 || n > pocet_)
        return;
    const auto odstranovany = CestaKontaktu(n);
    if (::unlink(odstranovany.c_str()) != 0 && errno != ENOENT)
        throw ChybaSuboru(PoslednaChyba(), odstranovany);

    const int stary = pocet_;
    for (int f = n + 1; f <= stary; ++f) {
        if (const auto chyba = PremenujBezNahradenia(CestaKontaktu(f), CestaKontaktu(f - 1))) {
            // Records n .. f - 2 have moved down and number f - 1 is free; the count stays,
            // so no record lies above it, and the next build closes the gap.
            zoznam_.PosunHore(n, f - 1);
            SynchronizujPriecinok(PriecinokKontaktov());
            throw ChybaSuboru(chyba, CestaKontaktu(f));
        }
    }
    pocet_ = stary - 1;
    zoznam_.Odstran(n);
    SynchronizujPriecinok(PriecinokKontaktov());
    UlozPocet();
}

void Sklad::OdstranVsetky() {
    // From the top down, so that a record that cannot be deleted leaves a dense store of
    // the contacts below it and nothing above the count.
    for (int i = pocet_; i >= 1; --i) {
        const auto cesta = CestaKontaktu(i);
        if (::unlink(cesta.c_str()) != 0 && errno != ENOENT) {
            const auto chyba = PoslednaChyba();
            pocet_ = i;
            zoznam_.Skrat(i);
            UlozPocet();
            throw ChybaSuboru(chyba, cesta);
        }
    }
    pocet_ = 0;
    zoznam_.Vyprazdni();
    UlozPocet();
}

std::vector<int> Sklad::CislaZaznamov(int najvyssie) {
    std::vector<int> cisla;
    std::error_code chyba;
    std::filesystem::directory_iterator it(PriecinokKontaktov(), chyba);
    for (const std::filesystem::directory_iterator koniec; !chyba && it != koniec;
         it.increment(chyba)) {
        const std::string nazov = it->path().filename().string();
        if (JeDocasnySubor(nazov)) {
            std::error_code ignorovana;
            std::filesystem::remove(it->path(), ignorovana);
            continue;
        }
        const int cislo = CisloZaznamu(nazov);
        if (cislo >= 1 && cislo <= najvyssie)
            cisla.push_back(cislo);
    }
    if (chyba)
        throw ChybaSuboru(chyba, PriecinokKontaktov());
    std::sort(cisla.begin(), cisla.end());
    return cisla;
}

void Sklad::NacitajZoznam() {
    // What a crash left half-written goes first, also from an empty store: the first add
    // killed while writing the count leaves a temporary file beside a count of 0. Records
    // are written through temporary files in the working folder, so the record folder
    // need not be listed for them.
    OdstranDocasneSubory(koren_);
    if (pocet_ <= 0) {
        OdstranDocasneSubory(PriecinokKontaktov());
        zoznam_.Vyprazdni();
        return;
    }

    // The rows are built aside and shown as a whole: at the end of the pass, and before
    // each notice, so that the list behind a notice shows the contacts read so far.
    std::vector<ZoznamKontaktov::Riadok> riadky;
    riadky.reserve(static_cast<std::size_t>(std::min(pocet_, 1 << 20)));
    bool presunute = false;
    const auto ukonci = [&] {
        zoznam_.Nastav(std::move(riadky));
        if (presunute)
            SynchronizujPriecinok(PriecinokKontaktov());
    };
    const auto precitane = [&] { return static_cast<int>(riadky.size()); };
    const auto oznamChybu = [&] {
        zoznam_.Nastav(riadky);
        Oznam(SpravaChybaCitania);
    };
    try {
        // Records 1, 2, ... while they are there: a sound store is read without listing
        // its folder.
        using Precitany = std::optional<ZoznamKontaktov::Riadok>;
        CitajPoradovo<Precitany>(
            pocet_, citace_ ? citace_ : PocetCitacov(pocet_),
            [this](std::int64_t i) -> Precitany {
                const auto cesta = CestaKontaktu(static_cast<int>(i));
                auto obsah = NacitajSuborAkExistuje(cesta);
                if (!obsah)
                    return std::nullopt;
                return RiadokZoznamu(std::move(*obsah), cesta);
            },
            [&](std::int64_t, Precitany&& riadok) {
                if (!riadok)
                    return false;
                riadky.push_back(std::move(*riadok));
                return true;
            });
        if (precitane() < pocet_) {
            // A record is missing; the folder tells which of the rest are there. A run of
            // missing records is told once, and the records above it move down so that
            // the numbering is dense again.
            const int suvisle = precitane();
            int predosle = suvisle;
            for (const int cislo : CislaZaznamov(pocet_)) {
                if (cislo <= suvisle)
                    continue;
                if (cislo != predosle + 1)
                    oznamChybu();
                predosle = cislo;
                const int ocakavane = precitane() + 1;
                if (cislo != ocakavane) {
                    if (const auto chyba =
                            PremenujBezNahradenia(CestaKontaktu(cislo), CestaKontaktu(ocakavane)))
                        throw ChybaSuboru(chyba, CestaKontaktu(cislo));
                    presunute = true;
                }
                const auto cesta = CestaKontaktu(ocakavane);
                riadky.push_back(RiadokZoznamu(NacitajSubor(cesta), cesta));
            }
            if (predosle < pocet_)
                oznamChybu();
        }
    } catch (...) {
        ukonci();
        throw;
    }
    const int najdene = precitane();
    ukonci();
    if (najdene != pocet_) {
        pocet_ = najdene;
        UlozPocet();
    }
}

void Sklad::Obnov() {
    if (!PocetExistuje()) {
        Oznam(SpravaChybaPoctu);
        return;
    }
    pocet_ = NacitajPocet();
    zoznam_.Vyprazdni();
    NacitajZoznam();
}
