#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The file operations the store and the settings are built on: reading with a limit,
// replacing a file whole, renaming without replacing, removing, and syncing folders.

// No file of the store or the settings is larger: a contact holds at most this much, and
// reading stops here, so a huge file or a device behind a link never takes all memory.
inline constexpr std::size_t NajvacsiSubor = std::size_t{1} << 20;

inline constexpr const char* SpravaNieObycajnySubor = "Položka nie je obyčajný súbor.";

// The first bytes of a file and what tells it from another name of the same file.
struct PrecitanySubor {
    std::string bajty;
    // The file holds more than `bajty`.
    bool vacsi = false;
    std::uint64_t zariadenie = 0;
    std::uint64_t uzol = 0;
    std::uint64_t odkazov = 0;
};

// Reads a file from its start: at most `najviac` bytes, and no further than the end of
// line `riadkov` (a CR) or a byte 0x1A. It opens without waiting, so a FIFO or a device
// never blocks; anything but a regular file raises ChybaSuboru, as does every failure.
// Nothing when the name does not exist. A plain function of the path: it shares no state.
std::optional<PrecitanySubor> PrecitajSubor(const std::filesystem::path& cesta,
                                            std::size_t najviac = NajvacsiSubor,
                                            std::size_t riadkov = SIZE_MAX);

// A folder held open, so that the files in it are found by name alone; many files of one
// folder are read faster so. Any number of threads may read through it at once.
class OtvorenyPriecinok {
public:
    // Raises ChybaSuboru when the folder cannot be reached.
    explicit OtvorenyPriecinok(std::filesystem::path cesta);
    ~OtvorenyPriecinok();
    OtvorenyPriecinok(const OtvorenyPriecinok&) = delete;
    OtvorenyPriecinok& operator=(const OtvorenyPriecinok&) = delete;

    const std::filesystem::path& Cesta() const { return cesta_; }
    int Deskriptor() const { return fd_; }

private:
    std::filesystem::path cesta_;
    int fd_;
};

// PrecitajSubor for the file `nazov` in `priecinok`.
std::optional<PrecitanySubor> PrecitajSubor(const OtvorenyPriecinok& priecinok,
                                            const std::string& nazov,
                                            std::size_t najviac = NajvacsiSubor,
                                            std::size_t riadkov = SIZE_MAX);

// The content of a file up to NajvacsiSubor; a missing file raises ChybaSuboru too.
std::string NacitajSubor(const std::filesystem::path& cesta);

// Whether the name exists; a failure to tell reads as no.
bool CestaExistuje(const std::filesystem::path& cesta);
// The error the last failed system call left in errno.
std::error_code PoslednaChyba();
// Makes a folder of personal data, its owner's only as the records are; true when it was
// made, false when it was there. Any other failure raises ChybaSuboru.
bool VytvorSukromnyPriecinok(const std::filesystem::path& cesta);
// Removes a file; a name that is already gone is no failure.
std::error_code OdstranAkExistuje(const std::filesystem::path& cesta);

// The folders whose entries an operation changed. Each is made durable once, at the end of
// the operation or where a later step must not become durable before it.
class ZmenenePriecinky {
public:
    void Pridaj(const std::filesystem::path& priecinok);
    // Syncs every folder noted and forgets them; the first failure is raised after all
    // were tried.
    void Synchronizuj();

private:
    std::vector<std::filesystem::path> priecinky_;
};

// Replaces the file with `obsah` so that a crash or a failure at any moment leaves either
// the old file or the new one, never a part: a temporary file is written, flushed to disk
// and renamed over the target. The temporary file goes in `priecinokDocasneho` (by default
// the target's own folder; it must be on the same file system, else the target's folder
// is used after all). A link is followed and its target replaced. A new file is readable
// by its owner only; a replaced one keeps its mode, and its owner and group where the
// process may set them. With `nahradit` false an existing name is never replaced: the
// name is made by a rename that refuses an existing target. On failure nothing has
// changed: the temporary file is removed and ChybaSuboru raised. The folders whose entries
// changed are added to `zmenene`; they are not synced here.
void NahradSubor(const std::filesystem::path& cesta, std::string_view obsah,
                 const std::filesystem::path& priecinokDocasneho, bool nahradit,
                 ZmenenePriecinky& zmenene);

// A file's new content for NahradSubory.
struct NovyObsahSuboru {
    std::filesystem::path cesta;
    std::string_view obsah;
};

// NahradSubor, replacing, for many files at once, each temporary file in its target's
// folder: all are written and their write-back started, then each is synced, then each is
// renamed over its target in order, so that their syncs share the disk's commits. A crash
// at any moment leaves each file either old or new. `nahradene` counts the files replaced,
// from the first, also when ChybaSuboru is raised; a temporary file not renamed is
// removed. The folders whose entries changed are added to `zmenene`. Each file is open
// until the renames: the caller keeps the batch to a few hundred.
void NahradSubory(std::span<const NovyObsahSuboru> subory, ZmenenePriecinky& zmenene,
                  std::size_t& nahradene);

// NahradSubor, then the folders it changed synced.
void ZapisSuborAtomicky(const std::filesystem::path& cesta, std::string_view obsah,
                        const std::filesystem::path& priecinokDocasneho = {});

// Temporary files of ZapisSuborAtomicky start with this prefix; one that a crash left
// behind is removed by OdstranDocasneSubory, which tells whether it removed any.
inline constexpr std::string_view PredponaDocasnehoSuboru = ".tobrel-";
// A name for a new temporary file in `priecinok` on its way to `cesta`, unique in this
// process and among processes.
std::filesystem::path NazovDocasnehoSuboru(const std::filesystem::path& cesta,
                                           const std::filesystem::path& priecinok);
// Writes all of `obsah` to `fd`, going on after interruptions; false with errno set when a
// write fails.
bool ZapisVsetko(int fd, std::string_view obsah);
bool JeDocasnySubor(std::string_view nazov);
bool OdstranDocasneSubory(const std::filesystem::path& priecinok);

// Makes the renames and removals done in the folder durable. Raises ChybaSuboru.
void SynchronizujPriecinok(const std::filesystem::path& priecinok);

// Renames a file without ever replacing an existing target; an existing target fails
// with errc::file_exists. Where the file system lacks such a rename, a hard link makes the
// new name and the old one is removed; a crash between the two leaves one file under both
// names, which the list build mends. Where it lacks hard links too, the target is checked
// and the file renamed, which only one program per folder makes safe.
std::error_code PremenujBezNahradenia(const std::filesystem::path& zdroj,
                                      const std::filesystem::path& ciel);
