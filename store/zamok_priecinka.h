#pragma once

#include <filesystem>
#include <string>

// The lock of the working folder, in the folder itself: one running program per folder.
inline constexpr const char* SuborZamku = ".tobrel.lock";
inline constexpr const char* SpravaPriecinokZamknuty = "Tobrel už beží s týmto priečinkom.";

// Held for the whole run: while one program holds it, a second one on the same folder is
// refused before it touches any file. The file is locked with the kernel's advisory locks,
// which end with the process, so a lock a dead program left is taken over. Without the
// lock the program must not run: it could not tell whether another one is changing the
// same files.
class ZamokPriecinka {
public:
    // Tries to take the lock of `priecinok`; never raises.
    explicit ZamokPriecinka(const std::filesystem::path& priecinok);
    // Removes the lock file and lets it go.
    ~ZamokPriecinka();
    ZamokPriecinka(const ZamokPriecinka&) = delete;
    ZamokPriecinka& operator=(const ZamokPriecinka&) = delete;

    bool Drzany() const { return fd_ >= 0; }
    // Why the lock is not held, as the person is told it; empty when it is held.
    const std::string& Dovod() const { return dovod_; }

private:
    std::filesystem::path cesta_;
    int fd_ = -1;
    std::string dovod_;
};
