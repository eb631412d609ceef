#include "chyba_suboru.h"
#include "karty.h"
#include "operacie_suborov.h"
#include "sklad.h"
#include "textovy_subor.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The records of one batch as temporary files in the working folder, where the start
// removes what a crash leaves. All are written first and their write-back started
// together, so that the syncs that follow mostly find their data on the disk already;
// then each is renamed to its record, in order. Whatever is not renamed is removed.
class DocasneZaznamy {
public:
    explicit DocasneZaznamy(std::filesystem::path koren) : koren_(std::move(koren)) {}
    DocasneZaznamy(const DocasneZaznamy&) = delete;
    DocasneZaznamy& operator=(const DocasneZaznamy&) = delete;
    ~DocasneZaznamy() {
        for (Subor& s : subory_) {
            if (s.fd >= 0)
                ::close(s.fd);
            if (!s.premenovany)
                ::unlink(s.docasny.c_str());
        }
    }

    void Zapis(const std::filesystem::path& cesta, std::string_view obsah) {
        Subor s{cesta, NazovDocasnehoSuboru(cesta, koren_)};
        // Personal data: readable by its owner only, as every new record.
        s.fd = ::open(s.docasny.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (s.fd < 0)
            throw ChybaSuboru(PoslednaChyba(), cesta);
        subory_.push_back(s);
        if (!ZapisVsetko(s.fd, obsah))
            throw ChybaSuboru(PoslednaChyba(), cesta);
        // Only a hint to start writing; the sync below is what counts.
        ::sync_file_range(s.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }

    // Every file durable and closed.
    void Synchronizuj() {
        for (Subor& s : subory_) {
            if (::fsync(s.fd) != 0 || ::close(std::exchange(s.fd, -1)) != 0)
                throw ChybaSuboru(PoslednaChyba(), s.ciel);
        }
    }

    std::size_t Pocet() const { return subory_.size(); }

    // File i becomes its record; the record must not exist yet.
    void Premenuj(std::size_t i) {
        Subor& s = subory_[i];
        if (const auto kod = PremenujBezNahradenia(s.docasny, s.ciel))
            throw ChybaSuboru(kod, s.ciel);
        s.premenovany = true;
    }

private:
    struct Subor {
        std::filesystem::path ciel;
        std::filesystem::path docasny;
        int fd = -1;
        bool premenovany = false;
    };

    std::filesystem::path koren_;
    std::vector<Subor> subory_;
};

} // namespace

int Sklad::PridajKontakty(std::span<const Kontakt> kontakty,
                          const std::function<bool(int pridane)>& pokracuj, int velkostDavky) {
    return PridajKontakty(kontakty, {}, pokracuj, velkostDavky);
}

int Sklad::PridajKontakty(std::span<const Kontakt> kontakty, std::span<const std::string> karty,
                          const std::function<bool(int pridane)>& pokracuj, int velkostDavky) {
    OverPocet();
    if (zoznamNeuplny_)
        throw ChybaSuboru(SpravaNeuplnyZoznam, PriecinokKontaktov());
    const auto karta = [&](int i) -> std::string_view {
        return karty.empty() ? std::string_view() : karty[static_cast<std::size_t>(i)];
    };
    if (!karty.empty() && karty.size() != kontakty.size())
        throw ChybaSuboru(std::make_error_code(std::errc::invalid_argument), PriecinokKariet());
    const bool poradieSedi = PoradieSedi();
    int pridane = 0;
    const int spolu = static_cast<int>(kontakty.size());
    while (pridane < spolu) {
        const int velkost = std::min(std::max(velkostDavky, 1), spolu - pridane);
        if (pocet_ > std::numeric_limits<int>::max() - velkost)
            throw ChybaSuboru(std::make_error_code(std::errc::value_too_large), CestaPoctu());
        const int stary = pocet_;

        // Everything is checked and made durable before the count moves: a record that
        // cannot be encoded, a file in the place of a new record or a full disk stops the
        // import with nothing of the batch in the store.
        DocasneZaznamy zaznamy(koren_);
        DocasneZaznamy kartove(PriecinokKariet());
        ZmenenePriecinky zmeneneKarty;
        // A card left at a new number belongs to no contact of this store.
        int odlozene = 0;
        const bool suKarty = CestaExistuje(PriecinokKariet());
        for (int i = 0; i < velkost; ++i) {
            const int novy = stary + 1 + i;
            const Kontakt& k = kontakty[static_cast<std::size_t>(pridane + i)];
            const auto cesta = CestaKontaktu(novy);
            std::error_code chyba;
            if (std::filesystem::symlink_status(cesta, chyba).type() !=
                std::filesystem::file_type::not_found)
                throw ChybaSuboru(SpravaZaznamExistuje, cesta);
            const std::string zaznam = ZakodujKontakt(k, cesta);
            if (suKarty && CestaExistuje(CestaKarty(novy))) {
                OdlozKartu(novy, zmeneneKarty);
                ++odlozene;
            }
            if (const std::string_view text = karta(pridane + i); !text.empty()) {
                const OtlacokZaznamu otlacok = OtlacokZaznamuZBajtov(zaznam);
                const std::string bajty = ZakodujKartu(text, {&otlacok, 1});
                if (bajty.size() > NajvacsiSubor)
                    throw ChybaSuboru(SpravaVelkaKarta, CestaKarty(novy));
                if (kartove.Pocet() == 0)
                    VytvorPriecinokKariet(zmeneneKarty);
                kartove.Zapis(CestaKarty(novy), bajty);
            }
            zaznamy.Zapis(cesta, zaznam);
        }
        zaznamy.Synchronizuj();
        kartove.Synchronizuj();
        // The cards go in place before the count and the records, so that no record is
        // there without its card; until the records are, a failure takes them back.
        for (std::size_t i = 0; i < kartove.Pocet(); ++i)
            kartove.Premenuj(i);
        if (kartove.Pocet() > 0)
            zmeneneKarty.Pridaj(PriecinokKariet());
        const auto odstranKarty = [&](int od) {
            for (int i = od; i < velkost; ++i)
                if (!karta(pridane + i).empty())
                    OdstranAkExistuje(CestaKarty(stary + 1 + i));
        };
        try {
            zmeneneKarty.Synchronizuj();
        } catch (...) {
            odstranKarty(0);
            throw;
        }
        if (odlozene > 0)
            Oznam(SpravaOdlozeneKarty(odlozene));

        // The count first, so that no record ever lies above it; a kill before the last
        // rename leaves a count past the records, which the next list build lowers.
        pocet_ = stary + velkost;
        try {
            UlozPocet();
        } catch (...) {
            pocet_ = stary;
            odstranKarty(0);
            throw;
        }
        int premenovane = 0;
        // The contacts renamed into place join the list in one change, so that a view
        // searching or sorting it does so once per batch.
        const auto ukaz = [&] {
            const auto nove = kontakty.subspan(static_cast<std::size_t>(pridane),
                                               static_cast<std::size_t>(premenovane));
            if (karty.empty()) {
                zoznam_.Pridaj(nove);
                return;
            }
            std::vector<ZoznamKontaktov::Riadok> riadky;
            riadky.reserve(nove.size());
            for (int i = 0; i < premenovane; ++i)
                riadky.push_back(
                    RiadokSKartou(nove[static_cast<std::size_t>(i)], karta(pridane + i)));
            zoznam_.Pridaj(std::move(riadky));
        };
        // The renames take entries from the working folder into the record folder.
        ZmenenePriecinky zmenene;
        zmenene.Pridaj(koren_);
        zmenene.Pridaj(PriecinokKontaktov());
        try {
            for (; premenovane < velkost; ++premenovane)
                zaznamy.Premenuj(static_cast<std::size_t>(premenovane));
            ukaz();
            zmenene.Synchronizuj();
        } catch (...) {
            if (premenovane < velkost) {
                ukaz();
                odstranKarty(premenovane);
            }
            pocet_ = stary + premenovane;
            try {
                UlozPocet();
            } catch (const ChybaSuboru&) {
                // The next list build lowers a count that runs past the last record.
            }
            throw;
        }
        pridane += velkost;
        if (pokracuj && !pokracuj(pridane))
            break;
    }
    ZapisPoradie(poradieSedi);
    return pridane;
}
