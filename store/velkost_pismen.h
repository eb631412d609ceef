#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A folder copied from a system that ignores letter case may spell the store's names
// otherwise ("CONFIG.CFG", "kontakty", "KON1.JDB"); here those names are found and given
// their one spelling.

struct Premenovanie {
    std::filesystem::path z;
    std::filesystem::path na;
};

// The renames that give the working folder's names their right spelling: "config.cfg",
// "Kontakty" and "Nastavenia" in the working folder, the record files "kon<N>.jdb" in the
// record folder and the ".cfg" files in the settings folder, each only where the right name
// is missing and another spelling of it is there. A folder comes before what it holds, whose
// paths already name the folder as it will be. Nothing is changed.
std::vector<Premenovanie> NajdiInakPisaneNazvy(const std::filesystem::path& koren);

// Does the renames in order, never replacing a file, and makes them durable. The first one
// that fails raises ChybaSuboru; the ones before it stay done.
void PremenujNaSpravneNazvy(const std::vector<Premenovanie>& premenovania);
