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
// The record folder's files are listed only where "kon1.jdb" is missing or the folder is
// spelled otherwise, so that a sound store of many records is not listed at every start;
// the rename to "kon1.jdb" therefore comes last, and renames cut part way are found again.
std::vector<Premenovanie> NajdiInakPisaneNazvy(const std::filesystem::path& koren);

// The renames that give the missing records 1 .. `najvyssie` their right name
// "Kontakty/kon<N>.jdb": a record file spelled otherwise in the record folder, or in a
// folder beside it that spells "Kontakty" otherwise. One per number, in number order; the
// record folder's own file first. Lists the folders whole. Nothing is changed.
std::vector<Premenovanie> NajdiInakPisaneZaznamy(const std::filesystem::path& koren, int najvyssie);

// The names spelled otherwise that stand beside their right spelling, which the program
// reads in their place: "CONFIG.CFG" beside "config.cfg", a folder "kontakty" beside
// "Kontakty", "KON1.JDB" beside "kon1.jdb" and the same in the settings folder. `z` is the
// name spelled otherwise and `na` the right one. Lists every folder whole; a plain function
// of the path that shares no state, so it may run on any thread.
std::vector<Premenovanie> NajdiNazvyVedlaSpravnych(const std::filesystem::path& koren);

// Does the renames in order, never replacing a file, and makes them durable. The first one
// that fails raises ChybaSuboru; the ones before it stay done.
void PremenujNaSpravneNazvy(const std::vector<Premenovanie>& premenovania);
