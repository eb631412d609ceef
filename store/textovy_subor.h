#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

// The rules every text file of the program follows: code page 1250, lines ended by CR LF
// when written; when read, a line ends at CR (an LF right after it belongs to that line
// end), a lone LF stays inside the line, and a byte 0x1A ends the file.

// Reads one file's bytes from memory, line by line or number by number.
class CitacTextu {
public:
    // `cesta` only names the file in error messages.
    CitacTextu(std::string obsah, std::filesystem::path cesta);

    bool Koniec() const { return pozicia_ >= obsah_.size(); }

    // The next line's bytes without its line end; at the end of the file the empty text.
    std::string_view CitajRiadok();

    // Skips spaces, tabs and line ends, takes up to 32 characters to the next blank and
    // reads them as a signed decimal that fits 32 bits; then skips the rest of the line.
    // At the end of the file the number is 0. Anything else raises ChybaSuboru.
    std::int32_t CitajCislo();

private:
    void PreskocZvysokRiadka();

    std::string obsah_;
    std::size_t pozicia_ = 0;
    std::filesystem::path cesta_;
};

// The whole content of a file; raises ChybaSuboru when it cannot be read.
std::string NacitajSubor(const std::filesystem::path& cesta);
// The same, but nothing when the file does not exist.
std::optional<std::string> NacitajSuborAkExistuje(const std::filesystem::path& cesta);

// UTF-8 lines as the bytes of a text file: each line in code page 1250 followed by CR LF.
// A line holding CR, LF or 0x1A, or a character the code page lacks, raises ChybaSuboru
// naming `cesta`, so nothing that would read back differently is ever written.
std::string ZakodujRiadky(std::span<const std::string> riadky, const std::filesystem::path& cesta);

// Replaces the file with `obsah` so that a crash or a failure at any moment leaves either
// the old file or the new one, never a part: a temporary file is written, flushed to disk
// and renamed over the target. The temporary file goes in `priecinokDocasneho` (by default
// the target's own folder; it must be on the same file system, else the target's folder
// is used after all). On failure the temporary file is removed and ChybaSuboru raised.
void ZapisSuborAtomicky(const std::filesystem::path& cesta, std::string_view obsah,
                        const std::filesystem::path& priecinokDocasneho = {});

// Temporary files of ZapisSuborAtomicky start with this prefix; one that a crash left
// behind is removed by OdstranDocasneSubory.
inline constexpr std::string_view PredponaDocasnehoSuboru = ".tobrel-";
bool JeDocasnySubor(std::string_view nazov);
void OdstranDocasneSubory(const std::filesystem::path& priecinok);

// Makes the renames and removals done in the folder durable. Raises ChybaSuboru.
void SynchronizujPriecinok(const std::filesystem::path& priecinok);

// Renames a file without ever replacing an existing target; an existing target fails
// with errc::file_exists.
std::error_code PremenujBezNahradenia(const std::filesystem::path& zdroj,
                                      const std::filesystem::path& ciel);
