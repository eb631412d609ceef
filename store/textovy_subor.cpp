#include "textovy_subor.h"

#include "chyba_suboru.h"
#include "kodovanie.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char KoniecSuboru = 0x1A;
constexpr std::size_t NajdlhsieCislo = 32;

bool JeMedzera(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::error_code PoslednaChyba() {
    return {errno, std::generic_category()};
}

class Deskriptor {
public:
    explicit Deskriptor(int fd) : fd_(fd) {}
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    ~Deskriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int fd() const { return fd_; }
    // Closes now, reporting the result that a destructor would have to ignore.
    int Zatvor() {
        const int vysledok = ::close(fd_);
        fd_ = -1;
        return vysledok;
    }

private:
    int fd_;
};

bool ZapisVsetko(int fd, std::string_view obsah) {
    while (!obsah.empty()) {
        const ssize_t zapisane = ::write(fd, obsah.data(), obsah.size());
        if (zapisane < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        obsah.remove_prefix(static_cast<std::size_t>(zapisane));
    }
    return true;
}

std::filesystem::path PriecinokSuboru(const std::filesystem::path& cesta) {
    const auto priecinok = cesta.parent_path();
    return priecinok.empty() ? std::filesystem::path(".") : priecinok;
}

std::filesystem::path NazovDocasnehoSuboru(const std::filesystem::path& cesta,
                                           const std::filesystem::path& priecinok) {
    static std::atomic<unsigned> poradie{0};
    const std::string nazov = std::string(PredponaDocasnehoSuboru) + cesta.filename().string() +
                              "-" + std::to_string(::getpid()) + "-" +
                              std::to_string(poradie.fetch_add(1));
    return priecinok / nazov;
}

// Writes the temporary file and renames it over the target; the error code of the first
// step that failed, with nothing left behind.
std::error_code ZapisANahrad(const std::filesystem::path& cesta, std::string_view obsah,
                             const std::filesystem::path& priecinok) {
    std::filesystem::path docasny;
    int fd = -1;
    do {
        docasny = NazovDocasnehoSuboru(cesta, priecinok);
        fd = ::open(docasny.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0)
        return PoslednaChyba();

    Deskriptor subor(fd);
    const auto zlyhanie = [&] {
        const auto kod = PoslednaChyba();
        ::unlink(docasny.c_str());
        return kod;
    };
    if (!ZapisVsetko(subor.fd(), obsah) || ::fsync(subor.fd()) != 0)
        return zlyhanie();
    if (subor.Zatvor() != 0)
        return zlyhanie();
    if (std::rename(docasny.c_str(), cesta.c_str()) != 0)
        return zlyhanie();
    return {};
}

} // namespace

CitacTextu::CitacTextu(std::string obsah, std::filesystem::path cesta)
    : obsah_(std::move(obsah)), cesta_(std::move(cesta)) {
    if (const auto koniec = obsah_.find(KoniecSuboru); koniec != std::string::npos)
        obsah_.resize(koniec);
}

std::string_view CitacTextu::CitajRiadok() {
    const std::size_t zaciatok = pozicia_;
    const std::size_t cr = obsah_.find('\r', zaciatok);
    const std::size_t koniec = cr == std::string::npos ? obsah_.size() : cr;
    pozicia_ = koniec;
    PreskocZvysokRiadka();
    return std::string_view(obsah_).substr(zaciatok, koniec - zaciatok);
}

void CitacTextu::PreskocZvysokRiadka() {
    const std::size_t cr = obsah_.find('\r', pozicia_);
    if (cr == std::string::npos) {
        pozicia_ = obsah_.size();
        return;
    }
    pozicia_ = cr + 1;
    if (pozicia_ < obsah_.size() && obsah_[pozicia_] == '\n')
        ++pozicia_;
}

std::int32_t CitacTextu::CitajCislo() {
    while (pozicia_ < obsah_.size() && JeMedzera(obsah_[pozicia_]))
        ++pozicia_;
    if (Koniec())
        return 0;
    const std::size_t zaciatok = pozicia_;
    while (pozicia_ < obsah_.size() && pozicia_ - zaciatok < NajdlhsieCislo &&
           !JeMedzera(obsah_[pozicia_]))
        ++pozicia_;
    std::string_view slovo = std::string_view(obsah_).substr(zaciatok, pozicia_ - zaciatok);
    if (slovo.size() > 1 && slovo.front() == '+' && slovo[1] != '-')
        slovo.remove_prefix(1);
    std::int32_t cislo = 0;
    const auto [koniec, chyba] = std::from_chars(slovo.data(), slovo.data() + slovo.size(), cislo);
    if (chyba != std::errc() || koniec != slovo.data() + slovo.size())
        throw ChybaSuboru("Súbor neobsahuje platné číslo.", cesta_);
    PreskocZvysokRiadka();
    return cislo;
}

std::string NacitajSubor(const std::filesystem::path& cesta) {
    auto obsah = NacitajSuborAkExistuje(cesta);
    if (!obsah)
        throw ChybaSuboru(std::make_error_code(std::errc::no_such_file_or_directory), cesta);
    return std::move(*obsah);
}

std::optional<std::string> NacitajSuborAkExistuje(const std::filesystem::path& cesta) {
    Deskriptor subor(::open(cesta.c_str(), O_RDONLY | O_CLOEXEC));
    if (subor.fd() < 0 && errno == ENOENT)
        return std::nullopt;
    if (subor.fd() < 0)
        throw ChybaSuboru(PoslednaChyba(), cesta);
    std::string obsah;
    char blok[16384];
    for (;;) {
        const ssize_t precitane = ::read(subor.fd(), blok, sizeof blok);
        if (precitane < 0) {
            if (errno == EINTR)
                continue;
            throw ChybaSuboru(PoslednaChyba(), cesta);
        }
        if (precitane == 0)
            break;
        obsah.append(blok, static_cast<std::size_t>(precitane));
    }
    return obsah;
}

std::string ZakodujRiadky(std::span<const std::string> riadky, const std::filesystem::path& cesta) {
    std::string bajty;
    for (const std::string& riadok : riadky) {
        if (riadok.find_first_of("\r\n\x1A") != std::string::npos)
            throw ChybaSuboru("Text obsahuje zalomenie riadka alebo znak konca súboru, "
                              "preto sa nedá uložiť.",
                              cesta);
        const auto zakodovany = DoCp1250(riadok);
        if (!zakodovany)
            throw ChybaSuboru("Znak „" + PrvyZnakMimoCp1250(riadok).value_or("?") +
                                  "“ sa nedá uložiť v kódovej stránke 1250.",
                              cesta);
        bajty += *zakodovany;
        bajty += "\r\n";
    }
    return bajty;
}

void ZapisSuborAtomicky(const std::filesystem::path& cesta, std::string_view obsah,
                        const std::filesystem::path& priecinokDocasneho) {
    const auto priecinok = PriecinokSuboru(cesta);
    auto chyba =
        ZapisANahrad(cesta, obsah, priecinokDocasneho.empty() ? priecinok : priecinokDocasneho);
    if (chyba == std::errc::cross_device_link)
        chyba = ZapisANahrad(cesta, obsah, priecinok);
    if (chyba)
        throw ChybaSuboru(chyba, cesta);
    SynchronizujPriecinok(priecinok);
}

bool JeDocasnySubor(std::string_view nazov) {
    return nazov.starts_with(PredponaDocasnehoSuboru);
}

void OdstranDocasneSubory(const std::filesystem::path& priecinok) {
    std::error_code chyba;
    for (std::filesystem::directory_iterator it(priecinok, chyba), koniec; !chyba && it != koniec;
         it.increment(chyba)) {
        if (JeDocasnySubor(it->path().filename().string()))
            std::filesystem::remove(it->path(), chyba);
    }
}

void SynchronizujPriecinok(const std::filesystem::path& priecinok) {
    Deskriptor adresar(::open(priecinok.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (adresar.fd() < 0 || ::fsync(adresar.fd()) != 0)
        throw ChybaSuboru(PoslednaChyba(), priecinok);
}

std::error_code PremenujBezNahradenia(const std::filesystem::path& zdroj,
                                      const std::filesystem::path& ciel) {
    if (::renameat2(AT_FDCWD, zdroj.c_str(), AT_FDCWD, ciel.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    if (errno != EINVAL && errno != ENOSYS)
        return PoslednaChyba();
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing target.
    if (::link(zdroj.c_str(), ciel.c_str()) != 0)
        return PoslednaChyba();
    if (::unlink(zdroj.c_str()) != 0) {
        const auto kod = PoslednaChyba();
        ::unlink(ciel.c_str());
        return kod;
    }
    return {};
}
