#pragma once

// File helpers of the tests: whole files in and out, and a snapshot of a folder that
// shows which files an operation changed.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/resource.h>
#include <vector>

inline std::string Citaj(const std::filesystem::path& cesta) {
    std::ifstream subor(cesta, std::ios::binary);
    return {std::istreambuf_iterator<char>(subor), {}};
}

inline void Zapis(const std::filesystem::path& cesta, const std::string& obsah) {
    std::ofstream(cesta, std::ios::binary) << obsah;
}

// A store as installed and empty: the count file holding 0 and the record folder.
inline void VytvorPrazdnySklad(const std::filesystem::path& koren) {
    std::filesystem::create_directories(koren / "Kontakty");
    Zapis(koren / "config.cfg", "0\r\n");
}

// The same with the main window's place already kept, so that its first start shows no
// message about it.
inline void VytvorSkladProgramu(const std::filesystem::path& koren) {
    VytvorPrazdnySklad(koren);
    std::filesystem::create_directories(koren / "Nastavenia");
    Zapis(koren / "Nastavenia" / "window.cfg", "10\r\n10\r\n600\r\n400\r\n");
}

using Snimka = std::map<std::string, std::string>;

// Every file and folder under `priecinok` by its relative path, with its bytes; a link by
// where it points and anything else by its kind, as reading it might never end.
inline Snimka Obsah(const std::filesystem::path& priecinok) {
    namespace fs = std::filesystem;
    Snimka obsah;
    for (const auto& polozka : fs::recursive_directory_iterator(priecinok)) {
        std::string& zapis = obsah[fs::relative(polozka.path(), priecinok).generic_string()];
        switch (polozka.symlink_status().type()) {
        case fs::file_type::directory:
            zapis = "<folder>";
            break;
        case fs::file_type::regular:
            zapis = Citaj(polozka.path());
            break;
        case fs::file_type::symlink:
            zapis = "<link> " + fs::read_symlink(polozka.path()).string();
            break;
        default:
            zapis = "<special>";
        }
    }
    return obsah;
}

// The paths whose bytes differ between two snapshots, or that are in only one of them.
inline std::vector<std::string> Zmenene(const Snimka& pred, const Snimka& po) {
    std::vector<std::string> zmenene;
    for (const auto& [cesta, obsah] : pred) {
        const auto it = po.find(cesta);
        if (it == po.end() || it->second != obsah)
            zmenene.push_back(cesta);
    }
    for (const auto& [cesta, obsah] : po)
        if (!pred.contains(cesta))
            zmenene.push_back(cesta);
    return zmenene;
}

// RLIMIT_FSIZE caps every file the process writes; with SIGXFSZ ignored a write past the
// cap fails with EFBIG as it would on a full disk.
class PlnyDisk {
public:
    explicit PlnyDisk(rlim_t bajty) {
        getrlimit(RLIMIT_FSIZE, &povodny_);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = povodny_;
        limit.rlim_cur = bajty;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~PlnyDisk() { setrlimit(RLIMIT_FSIZE, &povodny_); }
    PlnyDisk(const PlnyDisk&) = delete;
    PlnyDisk& operator=(const PlnyDisk&) = delete;

private:
    rlimit povodny_{};
};
