#pragma once

#include "plan_synchronizacie.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What a sync keeps between runs, beside the records: "Synchronizacia/stav.txt", a text
// file by the rules of every file of the program. It names the address book it belongs to,
// the server's sync token and each link (UID, href, ETag, whether the contact here is still to be
// checked, the eleven fields last synced). Contacts are found by their UID in the kept card, never
// by number, so a renumbering here or by a copy of the program that knows nothing of the links ties
// no contact to another's card.
struct StavSynchronizacie {
    std::string adresar; // the address book's URL
    std::string token;   // empty: none yet
    std::vector<Odkaz> odkazy;
};

std::filesystem::path PriecinokSynchronizacie(const std::filesystem::path& koren);
std::filesystem::path CestaStavu(const std::filesystem::path& koren);

// The bytes of the state file; a field the code page cannot hold raises ChybaSuboru.
std::string ZakodujStav(const StavSynchronizacie& stav, const std::filesystem::path& cesta);
// Nothing for bytes that are not what ZakodujStav writes.
std::optional<StavSynchronizacie> DekodujStav(std::string_view bajty);

// The kept state: an empty one when there is none yet, nothing when the file does not
// read as one (damaged by hand...); a failure to read raises ChybaSuboru.
std::optional<StavSynchronizacie> CitajStav(const std::filesystem::path& koren);
// The link to the address book ended: the state goes, the contacts stay. The next sync
// links them again by their UIDs and the import's rule.
void ZabudniStav(const std::filesystem::path& koren);
// Replaces the state file atomically, making its folder when needed.
void UlozStav(const std::filesystem::path& koren, const StavSynchronizacie& stav);
