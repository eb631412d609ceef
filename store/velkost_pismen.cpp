#include "velkost_pismen.h"

#include "ascii.h"
#include "chyba_suboru.h"
#include "nazov_zaznamu.h"
#include "operacie_suborov.h"

#include <algorithm>
#include <charconv>
#include <dirent.h>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace {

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
    const std::string hladany = MaleAscii(spravny);
    for (const std::string& nazov : Nazvy(priecinok))
        if (MaleAscii(nazov) == hladany)
            return nazov;
    return std::nullopt;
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
        const std::string male = MaleAscii(nazov);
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
        if (!iny && spravnyPrvy && !Neexistuje(teraz / spravnyPrvy))
            return;
        const auto prve = static_cast<std::ptrdiff_t>(premenovania.size());
        PridajSubory(teraz, koren / spravny, subor, premenovania);
        // The name that tells the folder is right is given last: while it is missing, the
        // folder is listed again.
        if (spravnyPrvy)
            std::stable_partition(
                premenovania.begin() + prve, premenovania.end(),
                [&](const Premenovanie& p) { return p.na.filename() != spravnyPrvy; });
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

std::vector<Premenovanie> NajdiInakPisaneZaznamy(const fs::path& koren, int najvyssie) {
    const fs::path kontakty = koren / "Kontakty";
    std::vector<fs::path> priecinky{kontakty};
    for (const std::string& nazov : Nazvy(koren)) {
        std::error_code chyba;
        if (nazov != "Kontakty" && MaleAscii(nazov) == "kontakty" &&
            fs::is_directory(koren / nazov, chyba))
            priecinky.push_back(koren / nazov);
    }
    std::map<int, fs::path> najdene;
    for (const fs::path& priecinok : priecinky) {
        const bool spravnyPriecinok = priecinok == kontakty;
        for (const std::string& nazov : Nazvy(priecinok)) {
            const std::string male = MaleAscii(nazov);
            if (spravnyPriecinok && nazov == male)
                continue;
            const int cislo = CisloZaznamu(male);
            if (cislo < 1 || cislo > najvyssie || najdene.contains(cislo) ||
                !Neexistuje(kontakty / male))
                continue;
            najdene.emplace(cislo, priecinok / nazov);
        }
    }
    std::vector<Premenovanie> premenovania;
    for (const auto& [cislo, cesta] : najdene)
        premenovania.push_back({cesta, kontakty / ("kon" + std::to_string(cislo) + ".jdb")});
    return premenovania;
}

std::vector<Premenovanie> NajdiNazvyVedlaSpravnych(const fs::path& koren) {
    std::vector<Premenovanie> vedla;
    const auto pridaj =
        [&](const fs::path& priecinok,
            const std::function<std::optional<std::string>(const std::string&)>& spravnyNazov) {
            for (const std::string& nazov : Nazvy(priecinok)) {
                const auto spravny = spravnyNazov(MaleAscii(nazov));
                if (spravny && *spravny != nazov && !Neexistuje(priecinok / *spravny))
                    vedla.push_back({priecinok / nazov, priecinok / *spravny});
            }
        };
    pridaj(koren, [](const std::string& male) -> std::optional<std::string> {
        for (const char* spravny : {"config.cfg", "Kontakty", "Nastavenia"})
            if (male == MaleAscii(spravny))
                return spravny;
        return std::nullopt;
    });
    pridaj(koren / "Kontakty", [](const std::string& male) -> std::optional<std::string> {
        if (JeNazovZaznamu(male))
            return male;
        return std::nullopt;
    });
    pridaj(koren / "Nastavenia", [](const std::string& male) -> std::optional<std::string> {
        if (JeNazovNastavenia(male))
            return male;
        return std::nullopt;
    });
    return vedla;
}
