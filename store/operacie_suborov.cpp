/*
 * Reads files whole or in part, and replaces them so that their name leads to either the old
 * content or the complete new one. A replacement goes through ZapisDocasny, which writes a
 * temporary file with the mode and owner of the old one; that file is synced, closed and renamed
 * over the target. The rename outlasts a power failure only once its folder is synced too, so the
 * folders gather in ZmenenePriecinky and the caller runs Synchronizuj after its last change, as
 * ZapisSuborAtomicky does for a single file. Failures travel inside as error codes taken from
 * errno and leave mostly as ChybaSuboru naming the path the caller gave.
 */
#include "operacie_suborov.h"

#include "chyba_suboru.h"
#include "textovy_subor.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Owns one descriptor and closes it on scope exit. It may hold -1 from a failed open, which the
// destructor leaves alone, so callers test fd() after construction.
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
        // Linux gives the descriptor up even when close fails, so fd_ becomes -1 either way; a
        // second close could hit a number already reused elsewhere.
        const int vysledok = ::close(fd_);
        fd_ = -1;
        return vysledok;
    }

private:
    int fd_;
};

std::filesystem::path PriecinokSuboru(const std::filesystem::path& cesta) {
    const auto priecinok = cesta.parent_path();
    // A bare name such as "kon5.jdb" has an empty parent, which open would reject, so it becomes
    // ".".
    return priecinok.empty() ? std::filesystem::path(".") : priecinok;
}

// Where a name leads: the name itself, or for a link the file it points to at last.
std::filesystem::path CielOdkazov(const std::filesystem::path& cesta) {
    // One reading is spent on finding that the last name is no link, so chains of up to 39 links
    // resolve; a ring of links ends in the error below.
    constexpr int NajviacOdkazov = 40;
    std::filesystem::path ciel = cesta;
    for (int i = 0; i < NajviacOdkazov; ++i) {
        std::error_code chyba;
        const auto odkaz = std::filesystem::read_symlink(ciel, chyba);
        // A name that is no link, or does not exist yet, fails here too, and that ends the chain.
        if (chyba)
            return ciel;
        // A relative link counts from the folder of the link itself: "a/x" pointing to "../b/y"
        // leads to "a/../b/y".
        ciel = odkaz.is_absolute() ? odkaz : PriecinokSuboru(ciel) / odkaz;
    }
    throw ChybaSuboru(std::make_error_code(std::errc::too_many_symbolic_link_levels), cesta);
}

// The mode, owner and group a new file takes over from the one it replaces.
struct Vlastnosti {
    // Without a file to replace, the new one is readable and writable by its owner only, and no
    // change of owner is tried.
    mode_t mod = S_IRUSR | S_IWUSR;
    std::optional<std::pair<uid_t, gid_t>> vlastnik;
};

// Errors name `cesta`, the name the caller knows, rather than where its links lead.
Vlastnosti VlastnostiNahradzaneho(const std::filesystem::path& ciel,
                                  const std::filesystem::path& cesta) {
    struct stat stav {};
    if (::lstat(ciel.c_str(), &stav) != 0) {
        // No file there yet is no error: the defaults of Vlastnosti apply.
        if (errno == ENOENT)
            return {};
        throw ChybaSuboru(PoslednaChyba(), cesta);
    }
    if (S_ISDIR(stav.st_mode))
        throw ChybaSuboru(std::make_error_code(std::errc::is_a_directory), cesta);
    if (!S_ISREG(stav.st_mode))
        throw ChybaSuboru(SpravaNieObycajnySubor, cesta);
    // The mask drops the file type and keeps the permissions with the set-id and sticky bits,
    // which is what fchmod takes.
    return {static_cast<mode_t>(stav.st_mode & 07777), std::pair{stav.st_uid, stav.st_gid}};
}

// Opens a new temporary file in `priecinok` for `ciel` with the mode and owner it takes
// over, and writes `obsah` to it; the error code of the first step that failed, with
// nothing left behind. On success `fd` is open and the file not yet synced.
std::error_code ZapisDocasny(const std::filesystem::path& ciel, std::string_view obsah,
                             const std::filesystem::path& priecinok, const Vlastnosti& vlastnosti,
                             std::filesystem::path& docasny, int& fd) {
    // O_EXCL refuses a name already taken, perhaps left by an earlier process with the same
    // number; each round draws a new name, so the loop moves on.
    do {
        docasny = NazovDocasnehoSuboru(ciel, priecinok);
        fd = ::open(docasny.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0)
        return PoslednaChyba();
    const auto zlyhanie = [&] {
        // Taken first, since close and unlink may overwrite errno.
        const std::error_code kod = PoslednaChyba();
        ::close(std::exchange(fd, -1));
        ::unlink(docasny.c_str());
        return kod;
    };
    // The owner first: changing it may clear the mode's set-id bits. Only root may give a
    // file away, so a refusal leaves the file this process's own.
    if (vlastnosti.vlastnik &&
        ::fchown(fd, vlastnosti.vlastnik->first, vlastnosti.vlastnik->second) != 0 &&
        errno != EPERM)
        return zlyhanie();
    // fchmod sets the mode exactly, where the one given to open is cut by the umask. The content
    // follows only after owner and mode are set.
    if (::fchmod(fd, vlastnosti.mod) != 0 || !ZapisVsetko(fd, obsah))
        return zlyhanie();
    return {};
}

// Writes the temporary file and renames it to the target; the error code of the first
// step that failed, with nothing left behind.
std::error_code ZapisANahrad(const std::filesystem::path& ciel, std::string_view obsah,
                             const std::filesystem::path& priecinok, const Vlastnosti& vlastnosti,
                             bool nahradit) {
    std::filesystem::path docasny;
    int fd = -1;
    if (const auto kod = ZapisDocasny(ciel, obsah, priecinok, vlastnosti, docasny, fd))
        return kod;
    Deskriptor subor(fd);
    const auto zlyhanie = [&](std::error_code kod) {
        ::unlink(docasny.c_str());
        return kod;
    };
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an empty or partial file.
    if (::fsync(subor.fd()) != 0)
        return zlyhanie(PoslednaChyba());
    // Some file systems report a failed write only at close, so its result still decides whether
    // the target is touched.
    if (subor.Zatvor() != 0)
        return zlyhanie(PoslednaChyba());
    if (nahradit) {
        if (std::rename(docasny.c_str(), ciel.c_str()) != 0)
            return zlyhanie(PoslednaChyba());
    } else if (const auto kod = PremenujBezNahradenia(docasny, ciel)) {
        return zlyhanie(kod);
    }
    return {};
}

// The file `nazov` relative to the folder descriptor `priecinok`; errors name
// `cestaPriecinka / nazov`, made only then.
std::optional<PrecitanySubor> PrecitajVPriecinku(int priecinok,
                                                 const std::filesystem::path& cestaPriecinka,
                                                 const char* nazov, std::size_t najviac,
                                                 std::size_t riadkov) {
    const auto chyba = [&](auto&& sprava) {
        return ChybaSuboru(std::forward<decltype(sprava)>(sprava), cestaPriecinka / nazov);
    };
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one; both are then refused as not regular.
    Deskriptor subor(::openat(priecinok, nazov, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (subor.fd() < 0 && errno == ENOENT)
        return std::nullopt;
    struct stat stav {};
    if (subor.fd() < 0 || ::fstat(subor.fd(), &stav) != 0)
        throw chyba(PoslednaChyba());
    if (S_ISDIR(stav.st_mode))
        throw chyba(std::make_error_code(std::errc::is_a_directory));
    if (!S_ISREG(stav.st_mode))
        throw chyba(SpravaNieObycajnySubor);

    PrecitanySubor precitany;
    // Judged by the size at opening; a file that grows past the limit during the reading is caught
    // by the extra byte read in the loop.
    precitany.vacsi = static_cast<std::uintmax_t>(stav.st_size) > najviac;
    precitany.zariadenie = stav.st_dev;
    precitany.uzol = stav.st_ino;
    precitany.odkazov = stav.st_nlink;
    std::string& obsah = precitany.bajty;
    // Room for the whole file and one byte more, which shows where it ends; a file that grew
    // since gets more room up to the limit.
    obsah.resize(std::min<std::uintmax_t>(najviac, static_cast<std::uintmax_t>(stav.st_size) + 1));
    std::size_t dlzka = 0;
    std::size_t koncovRiadkov = 0;
    // A file of 100 bytes with a limit of 1000 gets room for 101: the first read usually brings
    // 100, the next brings 0 and ends the loop. If it has grown and fills the 101, the room
    // doubles to 202, and so on up to 1000.
    for (;;) {
        if (dlzka == obsah.size()) {
            if (dlzka == najviac) {
                // The limit is reached, so one byte is tried outside the buffer: getting it means
                // there is more than `najviac`, and it is not kept.
                char navyse = 0;
                precitany.vacsi = precitany.vacsi || ::read(subor.fd(), &navyse, 1) == 1;
                break;
            }
            obsah.resize(std::min(najviac, 2 * dlzka));
        }
        const ssize_t precitane = ::read(subor.fd(), obsah.data() + dlzka, obsah.size() - dlzka);
        if (precitane < 0) {
            if (errno == EINTR)
                continue;
            throw chyba(PoslednaChyba());
        }
        if (precitane == 0)
            break;
        const std::string_view nove(obsah.data() + dlzka, static_cast<std::size_t>(precitane));
        dlzka += nove.size();
        // SIZE_MAX asks for the whole file, so the search for an early end is skipped.
        if (riadkov == SIZE_MAX)
            continue;
        // The early end is found per block read, not per byte: what follows KoniecSuboru or the
        // last wanted line in the same block stays in the result, and the caller must expect it.
        if (nove.find(KoniecSuboru) != std::string_view::npos)
            break;
        koncovRiadkov += static_cast<std::size_t>(std::count(nove.begin(), nove.end(), '\r'));
        if (koncovRiadkov >= riadkov)
            break;
    }
    // Cuts off the room that was not filled.
    obsah.resize(dlzka);
    return precitany;
}

} // namespace

// A write may take only part of the bytes, so the rest is offered again, and an interrupted one is
// repeated. On false errno still holds the reason, and part of the content may be written.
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

// For "kon5.jdb" in process 1234 the first name is the prefix followed by "kon5.jdb-1234-0". The
// process number separates programs and the atomic counter threads and repeated attempts; the
// prefix is what JeDocasnySubor recognises later.
std::filesystem::path NazovDocasnehoSuboru(const std::filesystem::path& cesta,
                                           const std::filesystem::path& priecinok) {
    static std::atomic<unsigned> poradie{0};
    const std::string nazov = std::string(PredponaDocasnehoSuboru) + cesta.filename().string() +
                              "-" + std::to_string(::getpid()) + "-" +
                              std::to_string(poradie.fetch_add(1));
    return priecinok / nazov;
}

std::optional<PrecitanySubor> PrecitajSubor(const std::filesystem::path& cesta, std::size_t najviac,
                                            std::size_t riadkov) {
    // AT_FDCWD makes a relative path count from the working directory, and the empty folder path
    // leaves `cesta` unchanged in errors.
    return PrecitajVPriecinku(AT_FDCWD, {}, cesta.c_str(), najviac, riadkov);
}

// O_PATH only marks the place for openat, so the folder needs no read permission, but such a
// descriptor cannot be synced. Later reads stay in this same folder even if it is renamed
// meanwhile.
OtvorenyPriecinok::OtvorenyPriecinok(std::filesystem::path cesta)
    : cesta_(std::move(cesta)), fd_(::open(cesta_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0)
        throw ChybaSuboru(PoslednaChyba(), cesta_);
}

// No check is needed: a constructor that throws leaves no object to destroy.
OtvorenyPriecinok::~OtvorenyPriecinok() {
    ::close(fd_);
}

std::optional<PrecitanySubor> PrecitajSubor(const OtvorenyPriecinok& priecinok,
                                            const std::string& nazov, std::size_t najviac,
                                            std::size_t riadkov) {
    return PrecitajVPriecinku(priecinok.Deskriptor(), priecinok.Cesta(), nazov.c_str(), najviac,
                              riadkov);
}

// For files that must be there: the absence PrecitajSubor reports as an empty optional becomes an
// error here.
std::string NacitajSubor(const std::filesystem::path& cesta) {
    auto subor = PrecitajSubor(cesta);
    if (!subor)
        throw ChybaSuboru(std::make_error_code(std::errc::no_such_file_or_directory), cesta);
    return std::move(subor->bajty);
}

// Follows links, so one leading nowhere counts as absent, as does a path that cannot be examined.
bool CestaExistuje(const std::filesystem::path& cesta) {
    std::error_code chyba;
    return std::filesystem::exists(cesta, chyba);
}

// Call it right after the failed system call, before anything else can change errno.
std::error_code PoslednaChyba() {
    return {errno, std::generic_category()};
}

bool VytvorSukromnyPriecinok(const std::filesystem::path& cesta) {
    if (::mkdir(cesta.c_str(), 0700) == 0)
        return true;
    if (errno != EEXIST)
        throw ChybaSuboru(PoslednaChyba(), cesta);
    // The name is taken, though not necessarily by a folder.
    return false;
}

std::error_code OdstranAkExistuje(const std::filesystem::path& cesta) {
    if (::unlink(cesta.c_str()) != 0 && errno != ENOENT)
        return PoslednaChyba();
    return {};
}

// Compares the paths as written, so one folder spelled in two ways is synced twice, which costs
// only time.
void ZmenenePriecinky::Pridaj(const std::filesystem::path& priecinok) {
    if (std::find(priecinky_.begin(), priecinky_.end(), priecinok) == priecinky_.end())
        priecinky_.push_back(priecinok);
}

// One failing folder does not keep the others from being synced; the first error is thrown at the
// end. The list is emptied even then, so a second call does not try again.
void ZmenenePriecinky::Synchronizuj() {
    std::optional<ChybaSuboru> prva;
    for (const auto& priecinok : priecinky_) {
        try {
            SynchronizujPriecinok(priecinok);
        } catch (const ChybaSuboru& chyba) {
            if (!prva)
                prva = chyba;
        }
    }
    priecinky_.clear();
    if (prva)
        throw *prva;
}

void NahradSubor(const std::filesystem::path& cesta, std::string_view obsah,
                 const std::filesystem::path& priecinokDocasneho, bool nahradit,
                 ZmenenePriecinky& zmenene) {
    // A name that must not be replaced is never followed: a link there is in the way too.
    const auto ciel = nahradit ? CielOdkazov(cesta) : cesta;
    // The defaults are enough where nothing may be replaced: a file already there makes the rename
    // fail with its error.
    const Vlastnosti vlastnosti = nahradit ? VlastnostiNahradzaneho(ciel, cesta) : Vlastnosti{};
    const auto priecinok = PriecinokSuboru(ciel);
    auto docasnych = priecinokDocasneho.empty() ? priecinok : priecinokDocasneho;
    auto chyba = ZapisANahrad(ciel, obsah, docasnych, vlastnosti, nahradit);
    // A rename cannot cross file systems. The first attempt has removed its temporary file, so the
    // content is written anew beside the target.
    if (chyba == std::errc::cross_device_link) {
        docasnych = priecinok;
        chyba = ZapisANahrad(ciel, obsah, docasnych, vlastnosti, nahradit);
    }
    if (chyba)
        throw ChybaSuboru(chyba, cesta);
    // Both folders changed: one gained the name and the other lost the temporary one. The sync is
    // left to the caller, who may join several changes into one.
    zmenene.Pridaj(priecinok);
    zmenene.Pridaj(docasnych);
}

// Works in three passes: write all temporary files, sync them all, then rename. A full disk or a
// refused file thus shows up while the old files are still untouched. Only a failed rename can
// leave part of them replaced, and `nahradene` tells the caller how many, counted from the start
// of `subory`, even when this throws.
void NahradSubory(std::span<const NovyObsahSuboru> subory, ZmenenePriecinky& zmenene,
                  std::size_t& nahradene) {
    nahradene = 0;
    struct Docasny {
        std::filesystem::path ciel;
        std::filesystem::path docasny;
        int fd = -1;
    };
    std::vector<Docasny> docasne;
    // With the room reserved, push_back cannot fail for memory and lose a temporary file just
    // made, before Upratanie knows of it.
    docasne.reserve(subory.size());
    // Whatever is not renamed is removed, on every way out.
    struct Upratanie {
        std::vector<Docasny>& docasne;
        const std::size_t& nahradene;
        // If the second of three renames fails, `nahradene` is 1: the first file is in place, and
        // the temporary files at indexes 1 and 2 are removed.
        ~Upratanie() {
            for (std::size_t i = 0; i < docasne.size(); ++i) {
                if (docasne[i].fd >= 0)
                    ::close(docasne[i].fd);
                if (i >= nahradene)
                    ::unlink(docasne[i].docasny.c_str());
            }
        }
    } upratanie{docasne, nahradene};
    for (const NovyObsahSuboru& subor : subory) {
        Docasny d{CielOdkazov(subor.cesta), {}, -1};
        const Vlastnosti vlastnosti = VlastnostiNahradzaneho(d.ciel, subor.cesta);
        if (const auto kod = ZapisDocasny(d.ciel, subor.obsah, PriecinokSuboru(d.ciel), vlastnosti,
                                          d.docasny, d.fd))
            throw ChybaSuboru(kod, subor.cesta);
        // Only a hint to start writing; the sync below is what counts.
        ::sync_file_range(d.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        docasne.push_back(std::move(d));
    }
    // The descriptor is set to -1 before the result of close is looked at, so Upratanie does not
    // close it again.
    for (std::size_t i = 0; i < docasne.size(); ++i)
        if (::fsync(docasne[i].fd) != 0 || ::close(std::exchange(docasne[i].fd, -1)) != 0)
            throw ChybaSuboru(PoslednaChyba(), subory[i].cesta);
    for (std::size_t i = 0; i < docasne.size(); ++i) {
        if (std::rename(docasne[i].docasny.c_str(), docasne[i].ciel.c_str()) != 0)
            throw ChybaSuboru(PoslednaChyba(), subory[i].cesta);
        ++nahradene;
        zmenene.Pridaj(PriecinokSuboru(docasne[i].ciel));
    }
}

void ZapisSuborAtomicky(const std::filesystem::path& cesta, std::string_view obsah,
                        const std::filesystem::path& priecinokDocasneho) {
    ZmenenePriecinky zmenene;
    NahradSubor(cesta, obsah, priecinokDocasneho, true, zmenene);
    // If this throws, the new content is already under its name; only its lasting through a power
    // failure is in doubt.
    zmenene.Synchronizuj();
}

bool JeDocasnySubor(std::string_view nazov) {
    return nazov.starts_with(PredponaDocasnehoSuboru);
}

// Goes by the prefix alone, whichever process made the file, so it belongs where no write is under
// way in the folder. True when at least one was removed; a folder that cannot be opened gives
// false.
bool OdstranDocasneSubory(const std::filesystem::path& priecinok) {
    bool odstranene = false;
    std::error_code chyba;
    for (std::filesystem::directory_iterator it(priecinok, chyba), koniec; !chyba && it != koniec;
         it.increment(chyba)) {
        // An error from remove is overwritten by the increment that follows, so one stubborn file
        // does not stop the walk.
        if (JeDocasnySubor(it->path().filename().string()))
            odstranene |= std::filesystem::remove(it->path(), chyba);
    }
    return odstranene;
}

void SynchronizujPriecinok(const std::filesystem::path& priecinok) {
    Deskriptor adresar(::open(priecinok.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (adresar.fd() < 0 || ::fsync(adresar.fd()) != 0)
        throw ChybaSuboru(PoslednaChyba(), priecinok);
}

// Tries three ways, from the strictest down, moving on only when the system or file system does
// not support the one before. A taken target gives file_exists in each of them.
std::error_code PremenujBezNahradenia(const std::filesystem::path& zdroj,
                                      const std::filesystem::path& ciel) {
    if (::renameat2(AT_FDCWD, zdroj.c_str(), AT_FDCWD, ciel.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    // ENOSYS means the kernel lacks the call, EINVAL that the file system does not know the flag;
    // any other error, a taken target included, is final.
    if (errno != EINVAL && errno != ENOSYS)
        return PoslednaChyba();
    // A hard link fails on an existing target.
    if (::link(zdroj.c_str(), ciel.c_str()) == 0) {
        if (::unlink(zdroj.c_str()) != 0) {
            // The file now has two names; taking the new one away again leaves the source as it
            // was.
            const auto kod = PoslednaChyba();
            ::unlink(ciel.c_str());
            return kod;
        }
        return {};
    }
    // File systems without hard links answer with these, and a folder gives EPERM too, so both go
    // on to the plain rename.
    if (errno != EPERM && errno != EOPNOTSUPP)
        return PoslednaChyba();
    // rename would silently replace a file, so the target is looked for first; lstat also sees a
    // link that leads nowhere.
    struct stat stav {};
    if (::lstat(ciel.c_str(), &stav) == 0)
        return std::make_error_code(std::errc::file_exists);
    if (errno != ENOENT)
        return PoslednaChyba();
    if (std::rename(zdroj.c_str(), ciel.c_str()) != 0)
        return PoslednaChyba();
    return {};
}
