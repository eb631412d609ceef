#include "zamok_priecinka.h"

#include "ascii.h"
#include "chyba_suboru.h"
#include "operacie_suborov.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* Nedauzamknut = "Priečinok sa nedá uzamknúť: ";

// The host's message for an error inside a sentence: "na disku nie je voľné miesto".
std::string TextVoVete(int chyba) {
    std::string text = TextChyby({chyba, std::generic_category()});
    if (!text.empty())
        text.front() = MalePismenoAscii(text.front());
    return text;
}

std::string PreChybu(int chyba) {
    return Nedauzamknut + TextVoVete(chyba) + ".";
}

bool TenIstySubor(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// What stands at the lock's name when it is something no lock is made in; empty for a
// regular file or none. A link is never followed: the lock would land wherever it points.
std::string NieJeSuborZamku(const fs::path& cesta) {
    struct stat stav {};
    if (::lstat(cesta.c_str(), &stav) != 0 || S_ISREG(stav.st_mode))
        return {};
    const std::string nazov = cesta.filename().string();
    if (S_ISDIR(stav.st_mode))
        return Nedauzamknut + nazov +
               " je priečinok, nie súbor zámku. Ak v ňom nie je nič, čo potrebujete, odstráňte "
               "ho a spustite program znova.";
    if (S_ISLNK(stav.st_mode)) {
        std::error_code chyba;
        const fs::path ciel = fs::read_symlink(cesta, chyba);
        const bool vedieNikam = fs::status(cesta, chyba).type() == fs::file_type::not_found;
        return Nedauzamknut + nazov + " je symbolický odkaz na „" + ciel.string() + "“" +
               (vedieNikam ? ", ktorý neexistuje" : "") +
               ", nie súbor zámku. Odstráňte odkaz a spustite program znova.";
    }
    return Nedauzamknut + nazov +
           " nie je obyčajný súbor, ale iný druh položky. Odstráňte ho a spustite program znova.";
}

} // namespace

ZamokPriecinka::ZamokPriecinka(const fs::path& priecinok) : cesta_(priecinok / SuborZamku) {
    // Another program may remove or replace the file between the steps; each try starts
    // over on what is there then.
    constexpr int Pokusov = 100;
    for (int pokus = 0; pokus < Pokusov; ++pokus) {
        dovod_ = NieJeSuborZamku(cesta_);
        if (!dovod_.empty())
            return;
        struct stat pred {};
        const bool existoval = ::lstat(cesta_.c_str(), &pred) == 0;
        const int fd = ::open(cesta_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd < 0) {
            const int chyba = errno;
            if (chyba == ELOOP)
                continue;
            if (existoval && (chyba == EACCES || chyba == EPERM))
                dovod_ = Nedauzamknut + std::string("súbor zámku ") + cesta_.filename().string() +
                         " sa nedá otvoriť (" + TextVoVete(chyba) +
                         "). Ak ho nedrží program iného používateľa, odstráňte ho a spustite "
                         "program znova.";
            else
                dovod_ = PreChybu(chyba);
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int chyba = errno;
            ::close(fd);
            drziIny_ = chyba == EWOULDBLOCK;
            dovod_ = drziIny_ ? std::string(SpravaPriecinokZamknuty) : PreChybu(chyba);
            return;
        }
        // The program that held the lock may have removed its file meanwhile: a lock on a
        // file that no longer has the name locks nothing.
        struct stat otvoreny {};
        struct stat teraz {};
        if (::fstat(fd, &otvoreny) != 0 || ::lstat(cesta_.c_str(), &teraz) != 0 ||
            !TenIstySubor(otvoreny, teraz) || !S_ISREG(otvoreny.st_mode)) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        // A lock a dead program left may have another mode; the file is the owner's alone.
        // Its content only tells a person which process holds it: the kernel's lock is the
        // lock, so a full disk that refuses the few bytes changes nothing.
        static_cast<void>(::fchmod(fd_, S_IRUSR | S_IWUSR));
        if (::ftruncate(fd_, 0) == 0)
            static_cast<void>(ZapisVsetko(fd_, std::to_string(::getpid()) + "\n"));
        dovod_.clear();
        return;
    }
    drziIny_ = true;
    dovod_ = SpravaPriecinokZamknuty;
}

ZamokPriecinka::~ZamokPriecinka() {
    if (fd_ < 0)
        return;
    // Removed while still locked, and only when the name is still this file.
    struct stat otvoreny {};
    struct stat teraz {};
    if (::fstat(fd_, &otvoreny) == 0 && ::lstat(cesta_.c_str(), &teraz) == 0 &&
        TenIstySubor(otvoreny, teraz))
        ::unlink(cesta_.c_str());
    ::close(fd_);
}
