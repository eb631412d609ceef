#pragma once

#include "kontakt.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The texts the program shows, copies and prints about contacts. Field values go in exactly
// as stored; every label stays even when its field is empty, so the lines keep their shape.

// The eight-line card: name, nickname, function, address, telephone, mobile, e-mail, web.
std::array<std::string, 8> KartaKontaktu(const Kontakt& k);

// The ten-line preview: two empty lines, then the card with one space before each label.
std::array<std::string, 10> NahladKontaktu(const Kontakt& k);

// Lines joined by CR LF with no line end after the last one (the clipboard form).
std::string SpojRiadky(std::span<const std::string> riadky);

// The whole-store print document for contacts 1..pocet: each contact's card followed by an
// empty line, except that the last card is followed by the trailer instead. kontakt(k) reads
// contact k; whatever it throws propagates.
std::vector<std::string> VypisDatabazy(int pocet, const std::function<Kontakt(int)>& kontakt);

// Name and address on one line.
std::string SuhrnAdresy(const Kontakt& k);

std::string TitulokEditovania(const Kontakt& k);
std::string TitulokVlastnosti(const Kontakt& k);

// A number as Slovak writes it, the groups of three digits set apart by `medzera`
// ("1 250").
std::string CisloVSkupinach(long long cislo, std::string_view medzera);
