#pragma once

#include "kontakt.h"

// Where a column of another program's table goes on import: one of the eleven fields (in
// record-file order, as PoliaKontaktu), kept with the card beside them, or left out.
enum class CielStlpca {
    Meno,
    Priezvisko,
    Prezyvka,
    Funkcia,
    Ulica,
    Mesto,
    Psc,
    Telefon,
    Email,
    Web,
    Mobil,
    DalsieUdaje,
    Nepreniest,
};

inline constexpr int PocetCielovStlpca = PocetPoliKontaktu + 2;
static_assert(static_cast<int>(CielStlpca::DalsieUdaje) == PocetPoliKontaktu &&
                  static_cast<int>(CielStlpca::Nepreniest) + 1 == PocetCielovStlpca,
              "the fields come first, in record-file order");
