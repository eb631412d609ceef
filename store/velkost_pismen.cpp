#include "velkost_pismen.h"

#include "chyba_suboru.h"
#include "operacie_suborov.h"

#include <algorithm>
#include <dirent.h>
#include <functional>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

std::string MalymiPismenami(std::string nazov) {
    std::transform(nazov.begin(), nazov.end(), nazov.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return nazov;
}

bool Neexistuje(const fs::path& cesta) {
    std::error_code chyba;
    return fs::symlink_status(cesta, chyba).type() == fs::file_type::not_found;
}

// The names in `priecinok`, sorted, so that of two other spellings the same one is taken at
// every start.
std::vector<std::string> Nazvy(const fs::path& priecinok) {
    std::vector<std::string> nazvy;
    std::error_code chyba;
    for (fs::directory_iterator it(priecinok, chyba), koniec; !chyba && it != koniec;
         it.increment(chyba))
        nazvy.push_back(it->path().filename().string());
    std::sort(nazvy.begin(), nazvy.end());
    return nazvy;
}

// The other spelling of `spravny` in `priecinok`, when `spravny` itself is missing.
std::optional<std::string> InySposobPisania(const fs::path& priecinok, const std::string& spravny) {
    if (!Neexistuje(priecinok / spravny))
        return std::nullopt;
    const std::string hladany = MalymiPismenami(spravny);
    for (const std::string& nazov : Nazvy(priecinok))
        if (MalymiPismenami(nazov) == hladany)
            return nazov;
    return std::nullopt;
}

bool JeNazovZaznamu(const std::string& male) {
    if (!male.starts_with("kon") || !male.ends_with(".jdb") || male.size() <= 7)
        return false;
    const std::string cislice = male.substr(3, male.size() - 7);
    return cislice.front() != '0' &&
           std::all_of(cislice.begin(), cislice.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool JeNazovNastavenia(const std::string& male) {
    return male.ends_with(".cfg") && !JeDocasnySubor(male);
}

// The files of the folder (found at `teraz`, named `neskor` once it is renamed) whose
// lower-case spelling is one the program uses and is missing. Only names with capitals are
// looked at closely.
void PridajSubory(const fs::path& teraz, const fs::path& neskor,
                  const std::function<bool(const std::string&)>& spravny,
                  std::vector<Premenovanie>& premenovania) {
    std::vector<std::string> ine;
    if (DIR* priecinok = ::opendir(teraz.c_str())) {
        while (const dirent* polozka = ::readdir(priecinok)) {
            const std::string_view nazov = polozka->d_name;
            if (std::any_of(nazov.begin(), nazov.end(),
                            [](char c) { return c >= 'A' && c <= 'Z'; }))
                ine.emplace_back(nazov);
        }
        ::closedir(priecinok);
    }
    // Sorted, so that of two other spellings of one name the same one is taken at every start.
    std::sort(ine.begin(), ine.end());
    std::set<std::string> obsadene;
    for (const std::string& nazov : ine) {
        const std::string male = MalymiPismenami(nazov);
        if (!spravny(male) || !Neexistuje(teraz / male) || !obsadene.insert(male).second)
            continue;
        premenovania.push_back({neskor / nazov, neskor / male});
    }
}

} // namespace

std::vector<Premenovanie> NajdiInakPisaneNazvy(const fs::path& koren) {
    std::vector<Premenovanie> premenovania;
    if (const auto pocet = InySposobPisania(koren, "config.cfg"))
        premenovania.push_back({koren / *pocet, koren / "config.cfg"});
    // `spravnyPrvy`, when there in its own spelling, says the folder's files are spelled as
    // the program spells them: the program writes every name alike, and a copy from another
    // system changes all or none. So a sound store of many records is not listed at every
    // start.
    const auto priecinok = [&](const std::string& spravny,
                               const std::function<bool(const std::string&)>& subor,
                               const char* spravnyPrvy) {
        fs::path teraz = koren / spravny;
        const auto iny = InySposobPisania(koren, spravny);
        if (iny) {
            teraz = koren / *iny;
            premenovania.push_back({teraz, koren / spravny});
        }
        if (iny || !spravnyPrvy || Neexistuje(teraz / spravnyPrvy))
            PridajSubory(teraz, koren / spravny, subor, premenovania);
    };
    priecinok("Kontakty", JeNazovZaznamu, "kon1.jdb");
    priecinok("Nastavenia", JeNazovNastavenia, nullptr);
    return premenovania;
}

void PremenujNaSpravneNazvy(const std::vector<Premenovanie>& premenovania) {
    std::set<fs::path> zmenene;
    for (const Premenovanie& p : premenovania) {
        if (const auto chyba = PremenujBezNahradenia(p.z, p.na))
            throw ChybaSuboru(chyba, p.z);
        zmenene.insert(p.na.parent_path());
    }
    for (const fs::path& priecinok : zmenene)
        SynchronizujPriecinok(priecinok);
}
