#pragma once

// The sample contact of the tests: every field of contact i differs from its other fields
// and from the same field of every other contact, so a field or a record mixed up shows;
// two fields hold letters that need code page 1250.

#include "kontakt.h"

#include <string>

inline Kontakt Vzor(int i) {
    const auto s = std::to_string(i);
    return {"Meno" + s,        "Priezvisko" + s, "Prez" + s, "riaditeľ" + s,
            "Hlavná " + s,     "Mesto" + s,      "PSC" + s,  "Tel" + s,
            "e" + s + "@x.sk", "w" + s + ".sk",  "Mob" + s};
}
