#pragma once

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

// The host's message for a failure a file operation meets, in Slovak for the common ones
// and in the system's own words otherwise.
inline std::string TextChyby(std::error_code kod) {
    if (kod.category() == std::generic_category() || kod.category() == std::system_category()) {
        switch (kod.value()) {
        case EACCES:
            return "Prístup bol odmietnutý";
        case EPERM:
            return "Operácia nie je povolená";
        case EROFS:
            return "Súborový systém je iba na čítanie";
        case ENOSPC:
            return "Na disku nie je voľné miesto";
        case EDQUOT:
            return "Kvóta diskového priestoru je vyčerpaná";
        case EFBIG:
            return "Súbor je príliš veľký";
        case ENOENT:
            return "Súbor alebo priečinok neexistuje";
        case ENOTDIR:
            return "Nie je to priečinok";
        case EISDIR:
            return "Je to priečinok";
        case EEXIST:
            return "Súbor už existuje";
        case EMFILE:
        case ENFILE:
            return "Príliš veľa otvorených súborov";
        case ENAMETOOLONG:
            return "Názov súboru je príliš dlhý";
        case EIO:
            return "Chyba vstupu alebo výstupu";
        case EMLINK:
            return "Príliš veľa odkazov";
        case ELOOP:
            return "Príliš veľa úrovní symbolických odkazov";
        default:
            break;
        }
    }
    return kod.message();
}

// A path as the user reads it: relative to the working folder without a leading "./".
inline std::string CestaNaZobrazenie(const std::filesystem::path& cesta) {
    std::string text = cesta.generic_string();
    while (text.starts_with("./") && text.size() > 2)
        text.erase(0, 2);
    return text;
}

// The one error every file operation of the store and the settings raises: the message for
// the failure and the file it concerns, and the system's code where the system failed.
// The program shows what() in its error box and goes on.
class ChybaSuboru : public std::runtime_error {
public:
    ChybaSuboru(std::string sprava, std::filesystem::path cesta)
        : std::runtime_error(sprava + " (" + CestaNaZobrazenie(cesta) + ")"),
          sprava_(std::move(sprava)), cesta_(std::move(cesta)) {}

    ChybaSuboru(std::error_code kod, std::filesystem::path cesta)
        : ChybaSuboru(TextChyby(kod), std::move(cesta)) {
        kod_ = kod;
    }

    const std::string& sprava() const { return sprava_; }
    const std::filesystem::path& cesta() const { return cesta_; }
    // Empty for the program's own messages.
    std::error_code kod() const { return kod_; }

private:
    std::string sprava_;
    std::filesystem::path cesta_;
    std::error_code kod_;
};
