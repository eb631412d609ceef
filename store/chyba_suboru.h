#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

// The one error every file operation of the store and the settings raises: the host's
// message for the failure and the file it concerns. The program shows what() in its
// error box and goes on.
class ChybaSuboru : public std::runtime_error {
public:
    ChybaSuboru(std::string sprava, std::filesystem::path cesta)
        : std::runtime_error(sprava + " (" + cesta.generic_string() + ")"),
          sprava_(std::move(sprava)), cesta_(std::move(cesta)) {}

    ChybaSuboru(std::error_code kod, std::filesystem::path cesta)
        : ChybaSuboru(kod.message(), std::move(cesta)) {}

    const std::string& sprava() const { return sprava_; }
    const std::filesystem::path& cesta() const { return cesta_; }

private:
    std::string sprava_;
    std::filesystem::path cesta_;
};
