#include "csv_citanie.h"

#include "ascii.h"
#include "kodovanie.h"
#include "znaky.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <string>

namespace {

// Where a column's value goes: a part of one property of the row. Columns of one
// telephone, one address or one Google entry share the group and so the property.
struct Stlpec {
    std::string skupina;
    std::string nazov;   // "TEL", "ADR", "N", "ORG"...; a column of unknown kind: its header
    int zlozka = 0;      // the part of N or ADR
    bool stitok = false; // Google's label of an entry ("* Mobile"), giving its types
    std::vector<std::string> typy;
};

constexpr int ZlozkyMena = 5;
constexpr int ZlozkyAdresy = 7;
// N: family; given; additional; prefix; suffix. ADR: P. O. box; extended; street;
// locality; region; postal code; country.
enum { Priezvisko = 0, Meno = 1, StredneMeno = 2, TitulPred = 3, TitulZa = 4 };
enum { Schranka = 0, Rozsirena = 1, Ulica = 2, Mesto = 3, Kraj = 4, Psc = 5, Stat = 6 };
// ORG: the organisation's name; its units, and anything else Tobrel keeps no field for.
constexpr int ZlozkyOrganizacie = 2;
enum { Organizacia = 0, Oddelenie = 1 };

struct Jednoduchy {
    std::string_view hlavicka;
    std::string_view nazov;
    int zlozka;
};

// Columns that stand alone, in the headers of every producer and language the reader
// knows (lower case). Street lines 2 and 3 go with the street.
constexpr Jednoduchy JednoducheStlpce[] = {
    {"first name", "N", Meno},
    {"given name", "N", Meno},
    {"meno", "N", Meno},
    {"krstné meno", "N", Meno},
    {"jméno", "N", Meno},
    {"křestní jméno", "N", Meno},
    {"middle name", "N", StredneMeno},
    {"additional name", "N", StredneMeno},
    {"stredné meno", "N", StredneMeno},
    {"druhé meno", "N", StredneMeno},
    {"druhé jméno", "N", StredneMeno},
    {"last name", "N", Priezvisko},
    {"family name", "N", Priezvisko},
    {"surname", "N", Priezvisko},
    {"priezvisko", "N", Priezvisko},
    {"příjmení", "N", Priezvisko},
    {"title", "N", TitulPred},
    {"name prefix", "N", TitulPred},
    {"titul", "N", TitulPred},
    {"suffix", "N", TitulZa},
    {"name suffix", "N", TitulZa},
    {"prípona", "N", TitulZa},
    {"přípona", "N", TitulZa},
    {"name", "FN", 0},
    {"display name", "FN", 0},
    {"full name", "FN", 0},
    {"zobrazované meno", "FN", 0},
    {"zobrazované jméno", "FN", 0},
    {"nickname", "NICKNAME", 0},
    {"prezývka", "NICKNAME", 0},
    {"přezdívka", "NICKNAME", 0},
    {"job title", "TITLE", 0},
    {"organization title", "TITLE", 0},
    {"funkcia", "TITLE", 0},
    {"pracovná pozícia", "TITLE", 0},
    {"funkce", "TITLE", 0},
    {"pracovní pozice", "TITLE", 0},
    {"company", "ORG", Organizacia},
    {"organization", "ORG", Organizacia},
    {"organization name", "ORG", Organizacia},
    {"spoločnosť", "ORG", Organizacia},
    {"společnost", "ORG", Organizacia},
    {"firma", "ORG", Organizacia},
    {"department", "ORG", Oddelenie},
    {"organization department", "ORG", Oddelenie},
    {"oddelenie", "ORG", Oddelenie},
    {"oddělení", "ORG", Oddelenie},
    {"notes", "NOTE", 0},
    {"poznámky", "NOTE", 0},
    {"poznámka", "NOTE", 0},
    {"birthday", "BDAY", 0},
    {"narodeniny", "BDAY", 0},
    {"narozeniny", "BDAY", 0},
    {"birth year", "BDAY", 0},
    {"birth month", "BDAY", 0},
    {"birth day", "BDAY", 0},
    {"anniversary", "ANNIVERSARY", 0},
    {"výročie", "ANNIVERSARY", 0},
    {"výročí", "ANNIVERSARY", 0},
    {"photo", "PHOTO", 0},
    {"categories", "CATEGORIES", 0},
    {"kategórie", "CATEGORIES", 0},
    {"kategorie", "CATEGORIES", 0},
    {"screen name", "IMPP", 0},
    {"gender", "GENDER", 0},
    {"pohlavie", "GENDER", 0},
    {"pohlaví", "GENDER", 0},
};

// Columns that only describe others or the export itself.
constexpr std::string_view PomocneStlpce[] = {
    "group membership",
    "labels",
    "e-mail type",
    "e-mail display name",
    "e-mail 2 type",
    "e-mail 2 display name",
    "e-mail 3 type",
    "e-mail 3 display name",
    "file as",
    "yomi name",
    "sensitivity",
    "priority",
    "private",
    "typ e-mailu",
    "zobrazované meno e-mailu",
    "zobrazovaný název e-mailu",
};

struct Telefon {
    std::string_view hlavicka;
    std::string_view typy; // comma separated
};

constexpr Telefon TelefonneStlpce[] = {
    {"primary phone", "pref"},
    {"home phone", "home,voice"},
    {"home phone 2", "home,voice"},
    {"business phone", "work,voice"},
    {"business phone 2", "work,voice"},
    {"work phone", "work,voice"},
    {"mobile phone", "cell"},
    {"mobile number", "cell"},
    {"other phone", "voice"},
    {"car phone", "car"},
    {"company main phone", "work"},
    {"assistant's phone", "work"},
    {"callback", "voice"},
    {"isdn", "isdn"},
    {"radio phone", "voice"},
    {"telex", "voice"},
    {"tty/tdd phone", "voice"},
    {"business fax", "work,fax"},
    {"home fax", "home,fax"},
    {"other fax", "fax"},
    {"fax number", "fax"},
    {"pager", "pager"},
    {"pager number", "pager"},
    {"primárny telefón", "pref"},
    {"telefón domov", "home,voice"},
    {"telefón domov 2", "home,voice"},
    {"telefón do práce", "work,voice"},
    {"telefón do práce 2", "work,voice"},
    {"telefón do zamestnania", "work,voice"},
    {"mobilný telefón", "cell"},
    {"mobil", "cell"},
    {"iný telefón", "voice"},
    {"telefón v aute", "car"},
    {"fax do práce", "work,fax"},
    {"fax domov", "home,fax"},
    {"iný fax", "fax"},
    {"primární telefon", "pref"},
    {"telefon domů", "home,voice"},
    {"telefon domů 2", "home,voice"},
    {"telefon do zaměstnání", "work,voice"},
    {"telefon do zaměstnání 2", "work,voice"},
    {"mobilní telefon", "cell"},
    {"jiný telefon", "voice"},
    {"telefon do auta", "car"},
    {"fax do zaměstnání", "work,fax"},
    {"fax domů", "home,fax"},
    {"jiný fax", "fax"},
    {"telefón", "voice"},
    {"telefon", "voice"},
};

constexpr std::string_view EmailoveStlpce[] = {
    "e-mail address",
    "e-mail 2 address",
    "e-mail 3 address",
    "primary email",
    "secondary email",
    "e-mailová adresa",
    "e-mailová adresa 2",
    "e-mailová adresa 3",
    "e-mail",
    "email",
    "e-mail 2",
    "e-mail 3",
};

constexpr std::string_view WeboveStlpce[] = {
    "web page",
    "web page 1",
    "web page 2",
    "personal web page",
    "business web page",
    "webová stránka",
    "osobná webová stránka",
    "osobní webová stránka",
    "webová stránka 2",
};

struct CastAdresy {
    std::string_view nazov;
    int zlozka;
};

// Outlook and Thunderbird address columns: "<place> <part>" in English.
constexpr std::string_view MiestaAdresy[] = {"home", "business", "work", "other"};
constexpr CastAdresy CastiAdresy[] = {
    {"street", Ulica},    {"street 2", Ulica}, {"street 3", Ulica},      {"address", Ulica},
    {"address 2", Ulica}, {"city", Mesto},     {"state", Kraj},          {"postal code", Psc},
    {"zipcode", Psc},     {"zip code", Psc},   {"country/region", Stat}, {"country", Stat},
    {"po box", Schranka},
};
// Slovak and Czech: "<part> (<place>)".
constexpr CastAdresy CastiAdresyPreklad[] = {
    {"ulica", Ulica},
    {"ulica 2", Ulica},
    {"ulica 3", Ulica},
    {"ulice", Ulica},
    {"ulice 2", Ulica},
    {"ulice 3", Ulica},
    {"mesto", Mesto},
    {"město", Mesto},
    {"psč", Psc},
    {"kraj", Kraj},
    {"štát", Stat},
    {"krajina", Stat},
    {"země", Stat},
    {"země/oblast", Stat},
    {"krajina/oblasť", Stat},
    {"p. o. box", Schranka},
    {"poštová priehradka", Schranka},
    {"poštovní přihrádka", Schranka},
};
constexpr std::pair<std::string_view, std::string_view> MiestaPreklad[] = {
    {"domov", "home"},      {"domů", "home"},  {"práca", "work"}, {"zamestnanie", "work"},
    {"zaměstnání", "work"}, {"firma", "work"}, {"iná", "other"},  {"iné", "other"},
    {"jiná", "other"},      {"jiné", "other"},
};

// Google's numbered entries: "<kind> <n> - <part>".
struct DruhGoogle {
    std::string_view druh;
    std::string_view nazov;
};
constexpr DruhGoogle DruhyGoogle[] = {
    {"phone", "TEL"},
    {"e-mail", "EMAIL"},
    {"address", "ADR"},
    {"website", "URL"},
    {"organization", "ORG"},
    {"im", "IMPP"},
    {"relation", "RELATED"},
    {"event", "X-ABDATE"},
    {"custom field", "vlastné polia"},
    {"external id", "externé identifikátory"},
};

std::vector<std::string> Typy(std::string_view zoznam) {
    std::vector<std::string> typy;
    while (!zoznam.empty()) {
        const auto ciarka = std::min(zoznam.find(','), zoznam.size());
        typy.emplace_back(zoznam.substr(0, ciarka));
        zoznam.remove_prefix(std::min(ciarka + 1, zoznam.size()));
    }
    return typy;
}

std::string Male(std::string_view text) {
    std::string male = MaleAscii(text);
    // The Slovak, Czech, German, Hungarian and Polish capitals of the headers.
    for (const auto& [velke, male_] :
         {std::pair{"Ú", "ú"}, {"Ä", "ä"}, {"Ö", "ö"}, {"Ü", "ü"}, {"Ő", "ő"}, {"Ű", "ű"},
          {"Ł", "ł"},          {"Ś", "ś"}, {"Ź", "ź"}, {"Ż", "ż"}, {"Ń", "ń"}, {"Ć", "ć"},
          {"Ę", "ę"},          {"Ą", "ą"}, {"Ĺ", "ĺ"}, {"Ŕ", "ŕ"}, {"Č", "č"}, {"Š", "š"},
          {"Ž", "ž"},          {"Ř", "ř"}, {"Í", "í"}, {"É", "é"}, {"Á", "á"}, {"Ľ", "ľ"},
          {"Ť", "ť"},          {"Ď", "ď"}, {"Ň", "ň"}, {"Ý", "ý"}, {"Ó", "ó"}, {"Ô", "ô"},
          {"Ě", "ě"},          {"Ů", "ů"}})
        for (std::size_t i; (i = male.find(velke)) != std::string::npos;)
            male.replace(i, std::string_view(velke).size(), male_);
    return male;
}

std::optional<Stlpec> Google(std::string_view h) {
    for (const DruhGoogle& d : DruhyGoogle) {
        if (!h.starts_with(d.druh) || h.size() <= d.druh.size() || h[d.druh.size()] != ' ')
            continue;
        std::string_view zvysok = h.substr(d.druh.size() + 1);
        const auto pomlcka = zvysok.find(" - ");
        if (pomlcka == std::string_view::npos)
            continue;
        int cislo = 0;
        const auto [koniec, chyba] = std::from_chars(zvysok.data(), zvysok.data() + pomlcka, cislo);
        if (chyba != std::errc() || koniec != zvysok.data() + pomlcka)
            continue;
        const std::string_view cast = zvysok.substr(pomlcka + 3);
        Stlpec s;
        s.skupina = std::string(h.substr(0, d.druh.size() + 1 + pomlcka));
        s.nazov = d.nazov;
        if (cast == "label" || cast == "type") {
            s.stitok = true;
            return s;
        }
        if (d.nazov == "ADR") {
            static constexpr CastAdresy Casti[] = {
                {"street", Ulica},
                {"city", Mesto},
                {"po box", Schranka},
                {"region", Kraj},
                {"postal code", Psc},
                {"country", Stat},
                {"extended address", Rozsirena},
            };
            const auto it = std::find_if(std::begin(Casti), std::end(Casti),
                                         [&](const CastAdresy& c) { return c.nazov == cast; });
            if (it == std::end(Casti))
                return Stlpec{}; // "formatted" repeats the parts
            s.zlozka = it->zlozka;
            return s;
        }
        if (d.nazov == "ORG" && cast == "title") {
            s.nazov = "TITLE";
            s.skupina += " title";
        } else if (d.nazov == "ORG" && cast == "department") {
            s.zlozka = Oddelenie;
        } else if (d.nazov == "ORG" && cast != "name") {
            s.skupina += " " + std::string(cast);
            s.zlozka = Oddelenie;
        } else if (d.nazov != "ORG" && cast != "value") {
            return Stlpec{};
        }
        return s;
    }
    return std::nullopt;
}

std::optional<Stlpec> Adresa(std::string_view h) {
    for (const std::string_view miesto : MiestaAdresy) {
        if (!h.starts_with(miesto) || h.size() <= miesto.size() || h[miesto.size()] != ' ')
            continue;
        const std::string_view cast = h.substr(miesto.size() + 1);
        for (const CastAdresy& c : CastiAdresy)
            if (c.nazov == cast)
                return Stlpec{"adresa " + std::string(miesto),
                              "ADR",
                              c.zlozka,
                              false,
                              {miesto == "business" ? "work" : std::string(miesto)}};
    }
    const auto zatvorka = h.find(" (");
    if (zatvorka == std::string_view::npos || !h.ends_with(')'))
        return std::nullopt;
    const std::string_view cast = h.substr(0, zatvorka);
    const std::string_view miesto = h.substr(zatvorka + 2, h.size() - zatvorka - 3);
    const auto c = std::find_if(std::begin(CastiAdresyPreklad), std::end(CastiAdresyPreklad),
                                [&](const CastAdresy& x) { return x.nazov == cast; });
    const auto m = std::find_if(std::begin(MiestaPreklad), std::end(MiestaPreklad),
                                [&](const auto& x) { return x.first == miesto; });
    if (c == std::end(CastiAdresyPreklad) || m == std::end(MiestaPreklad))
        return std::nullopt;
    return Stlpec{
        "adresa " + std::string(m->second), "ADR", c->zlozka, false, {std::string(m->second)}};
}

// What a column holds, by its header; nothing for a column the reader does not know.
std::optional<Stlpec> RozpoznajStlpec(std::string_view hlavicka) {
    const std::string h = Male(hlavicka);
    for (const Jednoduchy& j : JednoducheStlpce)
        if (j.hlavicka == h)
            // The parts of one name and of one organisation are one property.
            return Stlpec{j.nazov == "N"     ? std::string("meno")
                          : j.nazov == "ORG" ? std::string("organizácia")
                                             : h,
                          std::string(j.nazov),
                          j.zlozka,
                          false,
                          {}};
    if (std::find(std::begin(PomocneStlpce), std::end(PomocneStlpce), h) != std::end(PomocneStlpce))
        return Stlpec{};
    for (const Telefon& t : TelefonneStlpce)
        if (t.hlavicka == h)
            return Stlpec{h, "TEL", 0, false, Typy(t.typy)};
    if (std::find(std::begin(EmailoveStlpce), std::end(EmailoveStlpce), h) !=
        std::end(EmailoveStlpce))
        return Stlpec{h, "EMAIL", 0, false, {}};
    if (std::find(std::begin(WeboveStlpce), std::end(WeboveStlpce), h) != std::end(WeboveStlpce))
        return Stlpec{h, "URL", 0, false, {}};
    if (auto s = Google(h))
        return s;
    return Adresa(h);
}

bool JeMenoAleboSpojenie(const Stlpec& s) {
    return s.nazov == "N" || s.nazov == "FN" || s.nazov == "TEL" || s.nazov == "EMAIL";
}

// How a header's words tell a column: a stem anywhere in it (German runs words together:
// "Mobiltelefon", "Postleitzahl"), or a whole word of it.
struct SlovoHlavicky {
    std::string_view slovo;
    bool celeSlovo;
    CielStlpca ciel;
};

using C = CielStlpca;

// In the order they are tried: what only describes another column first, then the kinds
// whose words others contain ("Mobiltelefon" before "telefon", "E-mail cím" before "cím").
constexpr SlovoHlavicky SlovaHlavicky[] = {
    {"typ", true, C::Nepreniest},
    {"type", true, C::Nepreniest},
    {"angezeigt", false, C::Nepreniest},
    {"anzeigename", false, C::Nepreniest},
    {"display", false, C::Nepreniest},
    {"megjelen", false, C::Nepreniest},
    {"wyświetl", false, C::Nepreniest},
    {"geburtstag", false, C::DalsieUdaje},
    {"jahrestag", false, C::DalsieUdaje},
    {"birthday", false, C::DalsieUdaje},
    {"születés", false, C::DalsieUdaje},
    {"urodzin", false, C::DalsieUdaje},
    {"fax", false, C::DalsieUdaje},
    {"faks", false, C::DalsieUdaje},
    {"pager", false, C::DalsieUdaje},
    {"személyhívó", false, C::DalsieUdaje},
    {"telex", false, C::DalsieUdaje},
    {"isdn", false, C::DalsieUdaje},
    {"assist", false, C::DalsieUdaje},
    {"asszisztens", false, C::DalsieUdaje},
    {"asystent", false, C::DalsieUdaje},
    {"rückmeldung", false, C::DalsieUdaje},
    {"callback", false, C::DalsieUdaje},
    {"postfach", false, C::DalsieUdaje},
    {"skrytka", false, C::DalsieUdaje},
    {"postafiók", false, C::DalsieUdaje},
    {"land", true, C::DalsieUdaje},
    {"bundesland", false, C::DalsieUdaje},
    {"region", false, C::DalsieUdaje},
    {"country", false, C::DalsieUdaje},
    {"state", true, C::DalsieUdaje},
    {"ország", false, C::DalsieUdaje},
    {"megye", false, C::DalsieUdaje},
    {"państwo", false, C::DalsieUdaje},
    {"województwo", false, C::DalsieUdaje},
    {"kraj", true, C::DalsieUdaje},
    {"weitere vorname", false, C::DalsieUdaje},
    {"middle", false, C::DalsieUdaje},
    {"középső", false, C::DalsieUdaje},
    {"második", false, C::DalsieUdaje},
    {"drugie", false, C::DalsieUdaje},
    {"stredné", false, C::DalsieUdaje},
    {"druhé", false, C::DalsieUdaje},
    {"anrede", false, C::DalsieUdaje},
    {"titel", true, C::DalsieUdaje},
    {"title", true, C::DalsieUdaje},
    {"tytuł", false, C::DalsieUdaje},
    {"előtag", false, C::DalsieUdaje},
    {"utótag", false, C::DalsieUdaje},
    {"suffix", false, C::DalsieUdaje},
    {"sufiks", false, C::DalsieUdaje},
    {"mobil", false, C::Mobil},
    {"handy", false, C::Mobil},
    {"cell", false, C::Mobil},
    {"komórk", false, C::Mobil},
    {"komork", false, C::Mobil},
    {"e-mail", false, C::Email},
    {"email", false, C::Email},
    {"mail", true, C::Email},
    {"web", false, C::Web},
    {"homepage", false, C::Web},
    {"internet", false, C::Web},
    {"honlap", false, C::Web},
    {"www", false, C::Web},
    {"url", true, C::Web},
    {"telef", false, C::Telefon},
    {"phone", false, C::Telefon},
    {"tel", true, C::Telefon},
    {"postleitzahl", false, C::Psc},
    {"plz", true, C::Psc},
    {"postal", false, C::Psc},
    {"postcode", false, C::Psc},
    {"zip", false, C::Psc},
    {"psč", false, C::Psc},
    {"irányítószám", false, C::Psc},
    {"kod pocztowy", false, C::Psc},
    {"city", false, C::Mesto},
    {"town", true, C::Mesto},
    {"ort", true, C::Mesto},
    {"wohnort", false, C::Mesto},
    {"stadt", false, C::Mesto},
    {"mesto", true, C::Mesto},
    {"město", true, C::Mesto},
    {"obec", true, C::Mesto},
    {"város", false, C::Mesto},
    {"település", false, C::Mesto},
    {"miasto", false, C::Mesto},
    {"miejscowość", false, C::Mesto},
    {"straße", false, C::Ulica},
    {"strasse", false, C::Ulica},
    {"street", false, C::Ulica},
    {"ulica", false, C::Ulica},
    {"ulice", false, C::Ulica},
    {"utca", false, C::Ulica},
    {"address", false, C::Ulica},
    {"adres", false, C::Ulica},
    {"cím", false, C::Ulica},
    {"vorname", false, C::Meno},
    {"forename", false, C::Meno},
    {"first", false, C::Meno},
    {"given", false, C::Meno},
    {"utónév", false, C::Meno},
    {"keresztnév", false, C::Meno},
    {"imię", false, C::Meno},
    {"imie", true, C::Meno},
    {"meno", true, C::Meno},
    {"jméno", true, C::Meno},
    {"křestní", false, C::Meno},
    {"krstné", false, C::Meno},
    {"nachname", false, C::Priezvisko},
    {"familienname", false, C::Priezvisko},
    {"last", true, C::Priezvisko},
    {"surname", false, C::Priezvisko},
    {"family", false, C::Priezvisko},
    {"vezetéknév", false, C::Priezvisko},
    {"családnév", false, C::Priezvisko},
    {"nazwisko", false, C::Priezvisko},
    {"priezvisko", false, C::Priezvisko},
    {"příjmení", false, C::Priezvisko},
    {"spitzname", false, C::Prezyvka},
    {"rufname", false, C::Prezyvka},
    {"nickname", false, C::Prezyvka},
    {"becenév", false, C::Prezyvka},
    {"pseudonim", false, C::Prezyvka},
    {"ksywa", false, C::Prezyvka},
    {"prezývka", false, C::Prezyvka},
    {"přezdívka", false, C::Prezyvka},
    {"position", false, C::Funkcia},
    {"occupation", false, C::Funkcia},
    {"profession", false, C::Funkcia},
    {"beruf", false, C::Funkcia},
    {"job", false, C::Funkcia},
    {"beosztás", false, C::Funkcia},
    {"munkakör", false, C::Funkcia},
    {"stanowisko", false, C::Funkcia},
    {"funkcia", false, C::Funkcia},
    {"funkce", false, C::Funkcia},
    {"pozícia", false, C::Funkcia},
    {"pozice", false, C::Funkcia},
};

// Whether `slovo` stands in `h` as a word of its own: between the ends and any character
// that is no letter or digit.
bool MaSlovo(std::string_view h, std::string_view slovo) {
    const auto oddeluje = [](char c) {
        return static_cast<unsigned char>(c) < 0x80 && !std::isalnum(static_cast<unsigned char>(c));
    };
    for (std::size_t i = h.find(slovo); i != std::string_view::npos; i = h.find(slovo, i + 1)) {
        const std::size_t za = i + slovo.size();
        if ((i == 0 || oddeluje(h[i - 1])) && (za == h.size() || oddeluje(h[za])))
            return true;
    }
    return false;
}

// The place an address column names, in any of the languages, as the type of its address;
// empty when it names none.
std::string_view MiestoAdresy(std::string_view h) {
    constexpr std::pair<std::string_view, std::string_view> Miesta[] = {
        {"privat", "home"},       {"private", "home"},  {"home", "home"},     {"domov", "home"},
        {"domů", "home"},         {"domow", "home"},    {"lakcím", "home"},   {"otthon", "home"},
        {"geschäftlich", "work"}, {"business", "work"}, {"work", "work"},     {"práca", "work"},
        {"práce", "work"},        {"zamestn", "work"},  {"zaměstn", "work"},  {"służbow", "work"},
        {"munkahely", "work"},    {"firm", "work"},     {"weitere", "other"}, {"other", "other"},
        {"iná", "other"},         {"jiná", "other"},    {"inny", "other"},    {"inne", "other"},
        {"egyéb", "other"},
    };
    for (const auto& [slovo, miesto] : Miesta)
        if (h.find(slovo) != std::string_view::npos)
            return miesto;
    return {};
}

// The target a column the reader knows stands for, when the rest of its header is not known.
CielStlpca CielRozpoznaneho(const Stlpec& s) {
    if (s.nazov.empty() || s.stitok)
        return C::Nepreniest;
    const auto maTyp = [&](std::string_view typ) {
        return std::find(s.typy.begin(), s.typy.end(), typ) != s.typy.end();
    };
    if (s.nazov == "N")
        return s.zlozka == Meno ? C::Meno : s.zlozka == Priezvisko ? C::Priezvisko : C::DalsieUdaje;
    if (s.nazov == "NICKNAME")
        return C::Prezyvka;
    if (s.nazov == "TITLE")
        return C::Funkcia;
    if (s.nazov == "URL")
        return C::Web;
    if (s.nazov == "EMAIL")
        return C::Email;
    if (s.nazov == "TEL")
        return maTyp("cell")                    ? C::Mobil
               : maTyp("fax") || maTyp("pager") ? C::DalsieUdaje
                                                : C::Telefon;
    if (s.nazov == "ADR")
        return s.zlozka == Ulica   ? C::Ulica
               : s.zlozka == Mesto ? C::Mesto
               : s.zlozka == Psc   ? C::Psc
                                   : C::DalsieUdaje;
    return C::DalsieUdaje;
}

bool JeEmail(std::string_view v) {
    const auto zavinac = v.find('@');
    return zavinac != std::string_view::npos && zavinac > 0 &&
           v.find('@', zavinac + 1) == std::string_view::npos &&
           v.find('.', zavinac + 2) != std::string_view::npos && v.back() != '.' &&
           v.find_first_of(" \t,;") == std::string_view::npos;
}

bool JeWebovaAdresa(std::string_view v) {
    const std::string m = MaleAscii(v);
    return (m.starts_with("http://") || m.starts_with("https://") || m.starts_with("www.")) &&
           m.find(' ') == std::string::npos;
}

bool JeCislica(char c) {
    return c >= '0' && c <= '9';
}

// Whether `v` has the shape of `vzor`, where 9 stands for any digit.
bool MaTvar(std::string_view v, std::string_view vzor) {
    return v.size() == vzor.size() &&
           std::equal(v.begin(), v.end(), vzor.begin(),
                      [](char c, char z) { return z == '9' ? JeCislica(c) : c == z; });
}

// "010 01", "01001" (Slovak, Czech, German), "1052" (Hungarian), "00-950" (Polish).
bool JePsc(std::string_view v) {
    return MaTvar(v, "999 99") || MaTvar(v, "99999") || MaTvar(v, "9999") || MaTvar(v, "99-999");
}

// Digits with the marks numbers are written with, and enough of them; not a date.
bool JeTelefon(std::string_view v) {
    std::size_t cislic = 0;
    for (const char c : v)
        if (JeCislica(c))
            ++cislic;
        else if (std::string_view(" +-/()").find(c) == std::string_view::npos)
            return false;
    return cislic >= 7 && cislic <= 17 && !MaTvar(v, "9999-99-99");
}

CielStlpca OdhadStlpca(const std::string& hlavicka, const std::vector<std::string>& ukazky) {
    if (const auto s = RozpoznajStlpec(hlavicka))
        return CielRozpoznaneho(*s);
    const std::string h = Male(hlavicka);
    for (const SlovoHlavicky& s : SlovaHlavicky)
        if (s.celeSlovo ? MaSlovo(h, s.slovo) : h.find(s.slovo) != std::string::npos)
            return s.ciel;
    const auto vsetky = [&](bool (*je)(std::string_view)) {
        return !ukazky.empty() && std::all_of(ukazky.begin(), ukazky.end(),
                                              [&](const std::string& v) { return je(v); });
    };
    if (vsetky(JeEmail))
        return C::Email;
    if (vsetky(JeWebovaAdresa))
        return C::Web;
    if (vsetky(JePsc))
        return C::Psc;
    if (vsetky(JeTelefon))
        return C::Telefon;
    return C::DalsieUdaje;
}

// Where the person's target puts a column: one of the fields as the property the mapping
// takes it from, with the parts of one address by the place its header names as one
// property; kept with the card as the column the reader knows it for, else by its header;
// or nowhere.
std::optional<Stlpec> StlpecPreCiel(const std::string& hlavicka, std::size_t stlpec,
                                    CielStlpca ciel) {
    // A column of a property of its own.
    const std::string vlastna = "stĺpec " + std::to_string(stlpec);
    const std::optional<Stlpec> rozpoznany = RozpoznajStlpec(hlavicka);
    const auto adresa = [&](int zlozka) {
        if (rozpoznany && rozpoznany->nazov == "ADR")
            return Stlpec{rozpoznany->skupina, "ADR", zlozka, false, rozpoznany->typy};
        // The parts of the address of one place are one property.
        const std::string_view miesto = MiestoAdresy(Male(hlavicka));
        Stlpec s{"adresa " + std::string(miesto), "ADR", zlozka, false, {}};
        if (!miesto.empty())
            s.typy.emplace_back(miesto);
        return s;
    };
    switch (ciel) {
    case C::Meno:
        return Stlpec{"N", "N", Meno, false, {}};
    case C::Priezvisko:
        return Stlpec{"N", "N", Priezvisko, false, {}};
    case C::Prezyvka:
        return Stlpec{vlastna, "NICKNAME", 0, false, {}};
    case C::Funkcia:
        return Stlpec{vlastna, "TITLE", 0, false, {}};
    case C::Ulica:
        return adresa(Ulica);
    case C::Mesto:
        return adresa(Mesto);
    case C::Psc:
        return adresa(Psc);
    case C::Telefon:
        return Stlpec{vlastna, "TEL", 0, false, {"voice"}};
    case C::Email:
        return Stlpec{vlastna, "EMAIL", 0, false, {}};
    case C::Web:
        return Stlpec{vlastna, "URL", 0, false, {}};
    case C::Mobil:
        return Stlpec{vlastna, "TEL", 0, false, {"cell"}};
    case C::DalsieUdaje:
        if (rozpoznany && CielRozpoznaneho(*rozpoznany) == C::DalsieUdaje)
            return rozpoznany;
        // A number that no field takes is still a telephone, of its kind.
        for (const auto& [slovo, typ] : {std::pair{"fax", "fax"},
                                         {"faks", "fax"},
                                         {"pager", "pager"},
                                         {"személyhívó", "pager"}})
            if (Male(hlavicka).find(slovo) != std::string::npos)
                return Stlpec{vlastna, "TEL", 0, false, {typ}};
        return std::nullopt;
    case C::Nepreniest:
        break;
    }
    return Stlpec{};
}

bool JeKoniecRiadka(char c) {
    return c == '\r' || c == '\n';
}

bool LenMedzery(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

// One field of a row as the file holds it, not yet decoded.
struct Pole {
    std::string bajty;
    int riadok = 0;         // the line it starts on
    int poslednyRiadok = 0; // the line it ends on, a later one when quotes joined lines
    bool zatulana = false;  // its opening quote closes nowhere it could: read as a character
};

// The rows of the file as fields. A quote at the start of a field opens a quoted value, in
// which a doubled quote is one quote and a line break a space. A quote that would run over
// a line end is a stray one, read as a character, unless it closes where a value can end
// (before a separator or a line end) and the lines it would join do not each read as a row
// of the header's columns: so a stray quote takes no row with it.
class CitacRiadkov {
public:
    CitacRiadkov(std::string_view text, char oddelovac) : text_(text), oddelovac_(oddelovac) {}

    bool Koniec() const { return i_ >= text_.size(); }

    // The columns of the header, which the rows of an export all have.
    void NastavStlpce(std::size_t pocet) { stlpcov_ = pocet; }

    // The next row's fields, and the line it starts on.
    void Dalsi(std::vector<Pole>& polia, int& zaciatok) {
        polia.assign(1, NovePole());
        zaciatok = riadok_;
        bool citovane = false; // the field's quoted part is behind
        while (i_ < text_.size()) {
            const char c = text_[i_];
            if (JeKoniecRiadka(c)) {
                i_ = ZaKoncomRiadka(i_);
                return;
            }
            if (c == oddelovac_) {
                polia.push_back(NovePole());
                citovane = false;
                ++i_;
            } else if (c == '"' && !citovane && LenMedzery(polia.back().bajty)) {
                citovane = true;
                Uvodzovky(polia.back());
            } else {
                polia.back().bajty += c;
                ++i_;
            }
        }
    }

private:
    Pole NovePole() const { return {{}, riadok_, riadok_, false}; }

    // Past the line end at text_[i], counting the line.
    std::size_t ZaKoncomRiadka(std::size_t i) {
        i = KoniecRiadka(text_, i);
        ++riadok_;
        zaciatokRiadka_ = i;
        return i;
    }

    // The quoted value that the quote at i_ opens, or the quote as a character.
    void Uvodzovky(Pole& pole) {
        bool cezRiadky = false;
        const std::size_t zatvaracia = Zatvaracia(i_, cezRiadky);
        if (zatvaracia == std::string_view::npos ||
            (cezRiadky && (!MozeKoncitHodnotu(zatvaracia) || SuRiadkamiTabulky(zatvaracia)))) {
            pole.bajty += '"';
            pole.zatulana = true;
            ++i_;
            return;
        }
        pole.bajty.clear(); // the blanks before the quote
        for (std::size_t i = i_ + 1; i < zatvaracia;) {
            const char c = text_[i];
            if (c == '"') {
                pole.bajty += c;
                i += 2;
            } else if (JeKoniecRiadka(c)) {
                pole.bajty += ' ';
                i = ZaKoncomRiadka(i);
            } else {
                pole.bajty += c;
                ++i;
            }
        }
        pole.poslednyRiadok = riadok_;
        i_ = zatvaracia + 1;
    }

    // The quote that closes the one at `otvaracia` (one not doubled), or npos; whether a
    // line end comes before it.
    std::size_t Zatvaracia(std::size_t otvaracia, bool& cezRiadky) const {
        for (std::size_t i = otvaracia + 1; i < text_.size(); ++i) {
            if (JeKoniecRiadka(text_[i]))
                cezRiadky = true;
            else if (text_[i] == '"' && i + 1 < text_.size() && text_[i + 1] == '"')
                ++i;
            else if (text_[i] == '"')
                return i;
        }
        return std::string_view::npos;
    }

    // After the quote at i, blanks at most and then a separator, a line end or the end.
    bool MozeKoncitHodnotu(std::size_t i) const {
        i = std::min(text_.find_first_not_of(" \t", i + 1), text_.size());
        return i == text_.size() || text_[i] == oddelovac_ || JeKoniecRiadka(text_[i]);
    }

    // Whether every line from the current one to the one holding text_[koniec], each read
    // as a row of its own, has the header's number of fields.
    bool SuRiadkamiTabulky(std::size_t koniec) const {
        if (stlpcov_ == 0)
            return false;
        for (std::size_t zaciatok = zaciatokRiadka_; zaciatok <= koniec;) {
            std::size_t za = zaciatok;
            while (za < text_.size() && !JeKoniecRiadka(text_[za]))
                ++za;
            if (PoliRiadka(text_.substr(zaciatok, za - zaciatok)) != stlpcov_)
                return false;
            zaciatok = KoniecRiadka(text_, za);
            if (zaciatok == za)
                break;
        }
        return true;
    }

    // The fields of one line read alone: a quote that does not close on it is a character.
    std::size_t PoliRiadka(std::string_view riadok) const {
        std::size_t poli = 1;
        bool prazdne = true;
        bool citovane = false;
        for (std::size_t i = 0; i < riadok.size(); ++i) {
            const char c = riadok[i];
            if (c == oddelovac_) {
                ++poli;
                prazdne = true;
                citovane = false;
                continue;
            }
            if (c == '"' && prazdne && !citovane) {
                citovane = true;
                std::size_t j = i + 1;
                for (; j < riadok.size(); ++j) {
                    if (riadok[j] != '"')
                        continue;
                    if (j + 1 < riadok.size() && riadok[j + 1] == '"')
                        ++j;
                    else
                        break;
                }
                if (j < riadok.size())
                    i = j;
            }
            prazdne = prazdne && (c == ' ' || c == '\t');
        }
        return poli;
    }

    std::string_view text_;
    char oddelovac_;
    std::size_t stlpcov_ = 0;
    std::size_t i_ = 0;
    std::size_t zaciatokRiadka_ = 0;
    int riadok_ = 1;
};

// The separator the header line uses most, outside quotes: comma, semicolon or tab. A quote
// that the line does not close is a character.
char Oddelovac(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of("\r\n"), text.size()));
    const std::string_view riadok =
        text.substr(0, std::min(text.find_first_of("\r\n"), text.size()));
    const auto spocitaj = [&](bool uvodzovky) {
        std::array<int, 3> pocty{};
        bool vUvodzovkach = false;
        for (const char c : riadok) {
            if (uvodzovky && c == '"')
                vUvodzovkach = !vUvodzovkach;
            if (vUvodzovkach)
                continue;
            pocty[0] += c == ',';
            pocty[1] += c == ';';
            pocty[2] += c == '\t';
        }
        return vUvodzovkach ? std::nullopt : std::optional(pocty);
    };
    const std::array<int, 3> pocty = spocitaj(true).value_or(*spocitaj(false));
    const auto najviac = std::max_element(pocty.begin(), pocty.end()) - pocty.begin();
    return ",;\t"[najviac];
}

std::vector<std::string> RozdelHodnoty(const std::string& text) {
    std::vector<std::string> hodnoty;
    std::size_t zaciatok = 0;
    for (std::size_t i; (i = text.find(" ::: ", zaciatok)) != std::string::npos; zaciatok = i + 5)
        hodnoty.push_back(text.substr(zaciatok, i - zaciatok));
    hodnoty.push_back(text.substr(zaciatok));
    return hodnoty;
}

// Google's label: "* " marks the primary entry; the words are its types.
void PridajStitok(Vlastnost& v, std::string_view stitok) {
    if (stitok.starts_with("* ")) {
        v.preferencia = 1;
        stitok.remove_prefix(2);
    }
    const std::string male = Male(stitok);
    std::size_t zaciatok = 0;
    while (zaciatok < male.size()) {
        const auto medzera = std::min(male.find(' ', zaciatok), male.size());
        if (medzera > zaciatok)
            v.typy.push_back(male.substr(zaciatok, medzera - zaciatok));
        zaciatok = medzera + 1;
    }
}

// A blank line, or a row of separators only, as spreadsheets leave at the end.
bool JePrazdny(const std::vector<std::string>& polia) {
    return std::all_of(polia.begin(), polia.end(), [](const std::string& pole) {
        return pole.find_first_not_of(" \t") == std::string::npos;
    });
}

// Rows to cards, by what the header said of each column.
class Prevod {
public:
    Prevod(std::vector<std::optional<Stlpec>> stlpce, std::vector<std::string> nazvy)
        : stlpce_(std::move(stlpce)), nazvy_(std::move(nazvy)) {}

    Karta Riadok(const std::vector<std::string>& polia, int riadok) const {
        Karta karta{riadok, {}};
        std::map<std::string, std::size_t> skupiny;
        std::vector<std::pair<Vlastnost, std::vector<std::string>>> vlastnosti;
        for (std::size_t i = 0; i < polia.size(); ++i) {
            if (polia[i].empty())
                continue;
            if (i >= stlpce_.size()) {
                PridajInyStlpec(vlastnosti, i, "stĺpec bez hlavičky", polia[i]);
                continue;
            }
            const std::optional<Stlpec>& s = stlpce_[i];
            if (!s) {
                PridajInyStlpec(vlastnosti, i, nazvy_[i], polia[i]);
                continue;
            }
            if (s->nazov.empty())
                continue;
            auto [it, nova] = skupiny.try_emplace(s->skupina, vlastnosti.size());
            if (nova) {
                Vlastnost v;
                v.nazov = s->nazov;
                v.typy = s->typy;
                if (std::find(v.typy.begin(), v.typy.end(), "pref") != v.typy.end())
                    v.preferencia = 1;
                v.hodnoty.resize(s->nazov == "N"     ? ZlozkyMena
                                 : s->nazov == "ADR" ? ZlozkyAdresy
                                 : s->nazov == "ORG" ? ZlozkyOrganizacie
                                                     : 1);
                vlastnosti.push_back({std::move(v), {}});
            }
            auto& [v, stitky] = vlastnosti[it->second];
            if (s->stitok) {
                stitky = RozdelHodnoty(polia[i]);
                continue;
            }
            std::string& cast = v.hodnoty[static_cast<std::size_t>(s->zlozka)];
            cast += cast.empty() ? polia[i] : ", " + polia[i];
        }
        for (auto& [v, stitky] : vlastnosti) {
            // Google puts several values of one entry into one field.
            const auto hodnoty =
                v.hodnoty.size() == 1 ? RozdelHodnoty(v.hodnoty[0]) : std::vector<std::string>{};
            if (hodnoty.size() <= 1) {
                if (!stitky.empty())
                    PridajStitok(v, stitky.front());
                karta.vlastnosti.push_back(std::move(v));
                continue;
            }
            for (std::size_t j = 0; j < hodnoty.size(); ++j) {
                Vlastnost kopia = v;
                kopia.hodnoty = {hodnoty[j]};
                if (!stitky.empty())
                    PridajStitok(kopia, stitky[std::min(j, stitky.size() - 1)]);
                karta.vlastnosti.push_back(std::move(kopia));
            }
        }
        return karta;
    }

private:
    // A column that no field and no property stands for is kept as what a vCard has for
    // such data: an X-CSV value in a group of its own ("stlpec7"), the header its
    // X-ABLABEL, as vCard writers label a property.
    static void PridajInyStlpec(std::vector<std::pair<Vlastnost, std::vector<std::string>>>& vlastnosti,
                                std::size_t stlpec, const std::string& hlavicka,
                                const std::string& hodnota) {
        const std::string skupina = "stlpec" + std::to_string(stlpec + 1);
        Vlastnost v{"X-CSV", {}, 0, {hodnota}, false};
        v.skupina = skupina;
        Vlastnost stitok{"X-ABLABEL", {}, 0, {hlavicka}, false};
        stitok.skupina = skupina;
        vlastnosti.push_back({std::move(v), {}});
        vlastnosti.push_back({std::move(stitok), {}});
    }

    std::vector<std::optional<Stlpec>> stlpce_;
    std::vector<std::string> nazvy_;
};

// A control character: what text has none of, and binary files have plenty of.
bool JeRiadiaci(unsigned char b) {
    return (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != '\v') || b == 0x7F;
}

// Text with a header row: no control character in the first line that holds anything,
// and hardly any elsewhere: a stray one in a note does not make a file binary, while in a
// picture, a compressed PDF or random bytes about one byte in nine is one.
bool JeTextSHlavickou(std::string_view bajty) {
    const auto zaciatok = bajty.find_first_not_of(" \t\r\n");
    if (zaciatok == std::string_view::npos)
        return true;
    const auto koniec = std::min(bajty.find_first_of("\r\n", zaciatok), bajty.size());
    const std::string_view hlavicka = bajty.substr(zaciatok, koniec - zaciatok);
    if (std::any_of(hlavicka.begin(), hlavicka.end(),
                    [](char c) { return JeRiadiaci(static_cast<unsigned char>(c)); }))
        return false;
    const auto riadiacich = std::count_if(bajty.begin(), bajty.end(), [](char c) {
        return JeRiadiaci(static_cast<unsigned char>(c));
    });
    return static_cast<std::size_t>(riadiacich) * 20 <= bajty.size();
}

// The fields of the rows decoded one by one, so that a value in another character set
// than the file's costs no more than itself; what the person should check is told.
class Dekodovanie {
public:
    // `utf8` is what the file is: UTF-8 by its byte order mark or by most of its text.
    Dekodovanie(bool utf8, std::vector<UpozornenieCitania>& upozornenia)
        : utf8_(utf8), upozornenia_(upozornenia) {}

    // The header's names, which the notices of the rows name their columns by.
    void NastavNazvy(std::vector<std::string> nazvy) { nazvy_ = std::move(nazvy); }

    // The fields' values; their bytes are taken.
    void Hodnoty(std::vector<Pole>& polia, std::vector<std::string>& hodnoty) {
        hodnoty.resize(polia.size());
        for (std::size_t i = 0; i < polia.size(); ++i)
            hodnoty[i] = Hodnota(polia[i], i);
    }

    // After the last row: how many notices were not listed.
    void Dokonci() {
        if (nevypisanych_ > 0)
            upozornenia_.push_back(
                {prvyNevypisany_, "ďalšie upozornenia od tohto riadka sa už neuvádzajú "
                                  "(počet: " +
                                      std::to_string(nevypisanych_) + ")"});
    }

private:
    std::string Hodnota(Pole& pole, std::size_t stlpec) {
        const std::string_view bajty = pole.bajty;
        std::string text;
        std::string_view inaSada;
        if (JeAscii(bajty) || (utf8_ && JePlatneUtf8(bajty))) {
            text = std::move(pole.bajty);
        } else {
            text = ZCp1250(bajty);
            if (utf8_)
                inaSada = "hodnota nie je v UTF-8 ako zvyšok súboru, prečítala sa v kódovaní "
                          "windows-1250";
            else if (JePlatneUtf8(bajty))
                inaSada = "hodnota by mohla byť v UTF-8, prečítala sa však v kódovaní "
                          "windows-1250 ako zvyšok súboru";
        }
        if (pole.poslednyRiadok > pole.riadok)
            Upozorni(pole, stlpec,
                     "hodnota v úvodzovkách spája riadky " + std::to_string(pole.riadok) + "–" +
                         std::to_string(pole.poslednyRiadok),
                     text);
        if (pole.zatulana)
            Upozorni(pole, stlpec,
                     "úvodzovka na začiatku hodnoty nie je uzavretá, prečítala sa ako znak", text);
        if (!inaSada.empty())
            Upozorni(pole, stlpec, inaSada, text);
        return text;
    }

    // Enough to show what the file is like; a file of many thousand rows with a value over
    // several lines in each would otherwise list every one of them.
    static constexpr std::size_t NajviacUpozorneni = 100;

    void Upozorni(const Pole& pole, std::size_t stlpec, std::string_view co,
                  const std::string& text) {
        if (upozornenia_.size() >= NajviacUpozorneni) {
            if (nevypisanych_++ == 0)
                prvyNevypisany_ = pole.riadok;
            return;
        }
        std::string kde = "stĺpec " + std::to_string(stlpec + 1);
        if (nazvy_.empty())
            kde = "hlavička, " + kde;
        else if (stlpec < nazvy_.size() && !nazvy_[stlpec].empty())
            kde += " („" + nazvy_[stlpec] + "“)";
        upozornenia_.push_back(
            {pole.riadok, kde + ": " + std::string(co) + ": „" + UkazkaTextu(text) + "“"});
    }

    bool utf8_;
    std::vector<UpozornenieCitania>& upozornenia_;
    std::vector<std::string> nazvy_;
    std::size_t nevypisanych_ = 0;
    int prvyNevypisany_ = 0;
};

std::string SpravaNeznamychStlpcov(const std::vector<std::string>& nazvy) {
    std::string zoznam;
    for (const std::string& nazov : nazvy)
        if (!nazov.empty())
            zoznam += (zoznam.empty() ? "" : ", ") + ("„" + nazov + "“");
    return "Súbor CSV nemá stĺpce s menami, telefónmi ani e-mailmi, ktoré by Tobrel poznal. "
           "Stĺpce v súbore: " +
           (zoznam.empty() ? std::string("žiadne") : zoznam) + ".";
}

// The columns of a header the reader does not know, with the first values of each from
// the rows after it, and the guesses.
StlpceNaPriradenie NaPriradenie(CitacRiadkov& citac, Dekodovanie& dekodovanie,
                                const std::vector<std::string>& nazvy) {
    constexpr std::size_t Ukazok = 3;
    StlpceNaPriradenie stlpce{nazvy, std::vector<std::vector<std::string>>(nazvy.size()), {}};
    std::vector<Pole> polia;
    std::vector<std::string> hodnoty;
    int riadok = 0;
    std::size_t plnych = 0; // columns with all their values
    while (!citac.Koniec() && plnych < nazvy.size()) {
        citac.Dalsi(polia, riadok);
        dekodovanie.Hodnoty(polia, hodnoty);
        for (std::size_t i = 0; i < std::min(hodnoty.size(), nazvy.size()); ++i) {
            auto& ukazky = stlpce.ukazky[i];
            if (ukazky.size() < Ukazok && !LenMedzery(hodnoty[i])) {
                ukazky.push_back(std::move(hodnoty[i]));
                plnych += ukazky.size() == Ukazok;
            }
        }
    }
    stlpce.odhad = OdhadniCiele(stlpce.hlavicky, stlpce.ukazky);
    return stlpce;
}

} // namespace

std::vector<CielStlpca> OdhadniCiele(const std::vector<std::string>& hlavicky,
                                     const std::vector<std::vector<std::string>>& ukazky) {
    std::vector<CielStlpca> ciele;
    for (std::size_t i = 0; i < hlavicky.size(); ++i)
        ciele.push_back(
            OdhadStlpca(hlavicky[i], i < ukazky.size() ? ukazky[i] : std::vector<std::string>{}));
    return ciele;
}

ObsahSuboru CitajCsv(std::string_view subor, PrijemKariet prijem,
                     const HladaniePriradenia& priradenia) {
    const BajtySuboru bajty = BezZnackyPoradia(subor);
    const std::string_view text = bajty.Bajty();
    ObsahSuboru obsah;
    if (!JeTextSHlavickou(text)) {
        obsah.chybaSuboru = "Súbor nie je vCard ani CSV s kontaktmi.";
        return obsah;
    }
    obsah.prijem = std::move(prijem);
    Dekodovanie dekodovanie(bajty.unicode || JeVacsinouUtf8(text), obsah.upozornenia);
    CitacRiadkov citac(text, Oddelovac(text));

    std::vector<Pole> polia;
    std::vector<std::string> hodnoty;
    int riadok = 0;
    do {
        citac.Dalsi(polia, riadok);
        dekodovanie.Hodnoty(polia, hodnoty);
    } while (!citac.Koniec() && JePrazdny(hodnoty));
    citac.NastavStlpce(hodnoty.size());
    std::vector<std::optional<Stlpec>> stlpce;
    std::vector<std::string> nazvy;
    bool zname = false;
    for (const std::string& hodnota : hodnoty) {
        const auto orezane = hodnota.substr(0, hodnota.find_last_not_of(" \t") + 1);
        nazvy.push_back(orezane.substr(std::min(orezane.find_first_not_of(" \t"), orezane.size())));
        stlpce.push_back(RozpoznajStlpec(nazvy.back()));
        zname = zname || (stlpce.back() && JeMenoAleboSpojenie(*stlpce.back()));
    }
    dekodovanie.NastavNazvy(nazvy);
    if (!zname) {
        const auto ciele = priradenia ? priradenia(nazvy) : std::nullopt;
        if (!ciele || ciele->size() != nazvy.size()) {
            StlpceNaPriradenie naPriradenie = NaPriradenie(citac, dekodovanie, nazvy);
            // The rows are told when the file is read by the person's choice.
            obsah.upozornenia.clear();
            // A table has two columns at least, and a row under its header: a text of
            // another kind, or a header alone, is nothing to choose columns for.
            const auto pomenovanych = std::count_if(
                nazvy.begin(), nazvy.end(), [](const std::string& n) { return !n.empty(); });
            const bool bezHodnot =
                std::all_of(naPriradenie.ukazky.begin(), naPriradenie.ukazky.end(),
                            [](const auto& ukazky) { return ukazky.empty(); });
            if (pomenovanych < 2 || bezHodnot)
                obsah.chybaSuboru = SpravaNeznamychStlpcov(nazvy);
            else
                obsah.naPriradenie = std::move(naPriradenie);
            return obsah;
        }
        for (std::size_t i = 0; i < nazvy.size(); ++i)
            stlpce[i] = StlpecPreCiel(nazvy[i], i, (*ciele)[i]);
    }
    const Prevod prevod(std::move(stlpce), std::move(nazvy));
    while (!citac.Koniec()) {
        citac.Dalsi(polia, riadok);
        dekodovanie.Hodnoty(polia, hodnoty);
        if (JePrazdny(hodnoty))
            continue;
        obsah.Pridaj(prevod.Riadok(hodnoty, riadok));
    }
    dekodovanie.Dokonci();
    return obsah;
}
