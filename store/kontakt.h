#pragma once

#include <array>
#include <string>

// One contact: eleven free single-line texts, UTF-8 in memory. The member order is the
// order of the lines in a record file and must not change.
struct Kontakt {
    std::string meno;
    std::string priezvisko;
    std::string prezyvka;
    std::string funkcia;
    std::string ulica;
    std::string mesto;
    std::string psc;
    std::string telefon;
    std::string email;
    std::string web;
    std::string mobil;

    bool operator==(const Kontakt&) const = default;
};

inline constexpr int PocetPoliKontaktu = 11;
// A field added to Kontakt must be added to the count and to PoliaKontaktu as well.
static_assert(sizeof(Kontakt) == PocetPoliKontaktu * sizeof(std::string),
              "PocetPoliKontaktu must count every field of Kontakt");

// The fields in record-file order, for code that walks all of them.
inline constexpr std::array<std::string Kontakt::*, PocetPoliKontaktu> PoliaKontaktu = {
    &Kontakt::meno,  &Kontakt::priezvisko, &Kontakt::prezyvka, &Kontakt::funkcia,
    &Kontakt::ulica, &Kontakt::mesto,      &Kontakt::psc,      &Kontakt::telefon,
    &Kontakt::email, &Kontakt::web,        &Kontakt::mobil,
};
