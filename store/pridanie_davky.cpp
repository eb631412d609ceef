#include "chyba_suboru.h"
#include "sklad.h"
#include "textovy_subor.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace {

std::error_code PoslednaChyba() {
    return {errno, std::generic_category()};
}

// Writes a record as a synced temporary file in the working folder (where the start
// removes what a crash leaves) and renames it to `cesta`, which must not exist. Unlike an
// atomic replace, the folder is not synced here: the batch syncs it once.
void ZapisNovyZaznam(const std::filesystem::path& cesta, std::string_view obsah,
                     const std::filesystem::path& koren) {
    static std::atomic<unsigned> poradie{0};
    const auto docasny =
        koren / (std::string(PredponaDocasnehoSuboru) + cesta.filename().string() + "-" +
                 std::to_string(::getpid()) + "-d" + std::to_string(poradie.fetch_add(1)));
    const int fd = ::open(docasny.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        throw ChybaSuboru(PoslednaChyba(), cesta);
    const auto zlyhanie = [&](std::error_code kod) {
        ::unlink(docasny.c_str());
        throw ChybaSuboru(kod, cesta);
    };
    while (!obsah.empty()) {
        const ssize_t zapisane = ::write(fd, obsah.data(), obsah.size());
        if (zapisane < 0 && errno == EINTR)
            continue;
        if (zapisane < 0) {
            const auto kod = PoslednaChyba();
            ::close(fd);
            zlyhanie(kod);
        }
        obsah.remove_prefix(static_cast<std::size_t>(zapisane));
    }
    if (::fsync(fd) != 0) {
        const auto kod = PoslednaChyba();
        ::close(fd);
        zlyhanie(kod);
    }
    if (::close(fd) != 0)
        zlyhanie(PoslednaChyba());
    if (const auto kod = PremenujBezNahradenia(docasny, cesta))
        zlyhanie(kod);
}

} // namespace

int Sklad::PridajKontakty(std::span<const Kontakt> kontakty,
                          const std::function<bool(int pridane)>& pokracuj, int velkostDavky) {
    int pridane = 0;
    const int spolu = static_cast<int>(kontakty.size());
    while (pridane < spolu) {
        const int velkost = std::min(std::max(velkostDavky, 1), spolu - pridane);
        if (pocet_ > std::numeric_limits<int>::max() - velkost)
            throw ChybaSuboru(std::make_error_code(std::errc::value_too_large), CestaPoctu());
        const int stary = pocet_;

        // Everything is checked before the count moves: a record that cannot be encoded,
        // or a file in the place of a new record, stops the import with nothing of the
        // batch written.
        std::vector<std::string> zaznamy;
        zaznamy.reserve(static_cast<std::size_t>(velkost));
        for (int i = 0; i < velkost; ++i) {
            const Kontakt& k = kontakty[static_cast<std::size_t>(pridane + i)];
            const auto cesta = CestaKontaktu(stary + 1 + i);
            std::array<std::string, PocetPoliKontaktu> riadky;
            for (std::size_t p = 0; p < riadky.size(); ++p)
                riadky[p] = k.*PoliaKontaktu[p];
            zaznamy.push_back(ZakodujRiadky(riadky, cesta));
            std::error_code chyba;
            if (std::filesystem::symlink_status(cesta, chyba).type() !=
                std::filesystem::file_type::not_found)
                throw ChybaSuboru("Súbor už existuje a nový kontakt by ho prepísal; počet "
                                  "kontaktov v súbore config.cfg je nižší, ako by mal byť.",
                                  cesta);
        }

        pocet_ = stary + velkost;
        try {
            UlozPocet();
        } catch (...) {
            pocet_ = stary;
            throw;
        }
        int zapisane = 0;
        try {
            for (; zapisane < velkost; ++zapisane) {
                ZapisNovyZaznam(CestaKontaktu(stary + 1 + zapisane),
                                zaznamy[static_cast<std::size_t>(zapisane)], koren_);
                zoznam_.Pridaj(kontakty[static_cast<std::size_t>(pridane + zapisane)]);
            }
            SynchronizujPriecinok(PriecinokKontaktov());
        } catch (...) {
            pocet_ = stary + zapisane;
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
    return pridane;
}
