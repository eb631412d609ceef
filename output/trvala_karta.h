#pragma once

#include "zachovana_karta.h"

#include <optional>
#include <span>
#include <vector>

class Sklad;

// The kept card of a contact as it goes out (an export, the clipboard), with the UID that
// is its permanent identity.
struct KartaNaVystup {
    ZachovanaKarta karta;
    // The UID was made now and could not be kept with the card (a full or read-only disk,
    // a card that does not read): the next time the contact goes out it gets another.
    bool uidNeulozeny = false;
};

// Contact n's kept card. A contact that has no UID yet gets one now, kept with its card
// (made for it when it has none), so that it goes out with the same UID ever after. The
// text of a card is never replaced for this: the UID is added to it as a line of its own.
KartaNaVystup KartaKontaktuNaVystup(Sklad& sklad, int n);

// The same for several contacts at once (the numbers each once), their new UIDs saved
// together in batches (Sklad::UlozKarty). A contact whose record or card cannot be read
// has none: nullopt in its place.
std::vector<std::optional<KartaNaVystup>> KartyKontaktovNaVystup(Sklad& sklad,
                                                                 std::span<const int> cisla);
