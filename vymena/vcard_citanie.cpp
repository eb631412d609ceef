#include "vcard_citanie.h"

#include "ascii.h"
#include "znaky.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

std::string VelkymiPismenami(std::string_view text) {
    std::string vysledok(text);
    std::transform(vysledok.begin(), vysledok.end(), vysledok.begin(), VelkePismenoAscii);
    return vysledok;
}

bool RovnakeBezVelkosti(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return VelkePismenoAscii(x) == VelkePismenoAscii(y);
           });
}

std::string_view Orezane(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::string_view BezUvodzoviek(std::string_view text) {
    text = Orezane(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

// Hands each part of `text` split at `oddelovac` outside double quotes to `urob`, without
// collecting them: a header is split once per line of the file.
template <typename Urob> void ZaKazdouCastou(std::string_view text, char oddelovac, Urob&& urob) {
    bool vUvodzovkach = false;
    std::size_t zaciatok = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            vUvodzovkach = !vUvodzovkach;
        else if (text[i] == oddelovac && !vUvodzovkach) {
            urob(text.substr(zaciatok, i - zaciatok));
            zaciatok = i + 1;
        }
    }
    urob(text.substr(zaciatok));
}

enum class Kodovanie { Ziadne, QuotedPrintable, Base64 };

// The name and parameters before a line's value.
struct Hlavicka {
    std::string nazov;
    std::vector<std::string> typy;
    int preferencia = 0;
    Kodovanie kodovanie = Kodovanie::Ziadne;
    std::string znakovaSada;
    std::string typHodnoty; // VALUE=
};

void PridajTypy(Hlavicka& h, std::string_view zoznam) {
    ZaKazdouCastou(BezUvodzoviek(zoznam), ',', [&](std::string_view typ) {
        std::string male = MaleAscii(BezUvodzoviek(typ));
        if (male.empty())
            return;
        if (male == "pref" && h.preferencia == 0)
            h.preferencia = 1;
        h.typy.push_back(std::move(male));
    });
}

bool NastavKodovanie(Hlavicka& h, std::string_view hodnota) {
    if (RovnakeBezVelkosti(hodnota, "QUOTED-PRINTABLE"))
        h.kodovanie = Kodovanie::QuotedPrintable;
    else if (RovnakeBezVelkosti(hodnota, "BASE64") || RovnakeBezVelkosti(hodnota, "B"))
        h.kodovanie = Kodovanie::Base64;
    else if (RovnakeBezVelkosti(hodnota, "8BIT") || RovnakeBezVelkosti(hodnota, "7BIT"))
        h.kodovanie = Kodovanie::Ziadne;
    else
        return false;
    return true;
}

// "item1.TEL;TYPE=cell,voice;PREF=1" or "TEL;CELL;VOICE;ENCODING=QUOTED-PRINTABLE".
Hlavicka CitajHlavicku(std::string_view text) {
    Hlavicka h;
    bool prva = true;
    ZaKazdouCastou(text, ';', [&](std::string_view cast) {
        if (prva) {
            prva = false;
            std::string_view nazov = Orezane(cast);
            if (const auto bodka = nazov.rfind('.'); bodka != std::string_view::npos)
                nazov.remove_prefix(bodka + 1);
            h.nazov = VelkymiPismenami(nazov);
            return;
        }
        const std::string_view parameter = Orezane(cast);
        const auto rovnasa = parameter.find('=');
        if (rovnasa == std::string_view::npos) {
            if (!NastavKodovanie(h, parameter))
                PridajTypy(h, parameter);
            return;
        }
        const std::string kluc = VelkymiPismenami(Orezane(parameter.substr(0, rovnasa)));
        const std::string_view hodnota = BezUvodzoviek(parameter.substr(rovnasa + 1));
        if (kluc == "TYPE") {
            PridajTypy(h, hodnota);
        } else if (kluc == "ENCODING") {
            NastavKodovanie(h, hodnota);
        } else if (kluc == "VALUE") {
            h.typHodnoty = hodnota;
        } else if (kluc == "CHARSET") {
            h.znakovaSada = hodnota;
        } else if (kluc == "PREF") {
            int poradie = 0;
            const auto [koniec, chyba] =
                std::from_chars(hodnota.data(), hodnota.data() + hodnota.size(), poradie);
            h.preferencia = chyba == std::errc() && poradie >= 1 && poradie <= 100 ? poradie : 1;
        }
    });
    return h;
}

// The colon that ends the name and parameters, outside double quotes.
std::size_t KoniecHlavicky(std::string_view riadok) {
    bool vUvodzovkach = false;
    for (std::size_t i = 0; i < riadok.size(); ++i) {
        if (riadok[i] == '"')
            vUvodzovkach = !vUvodzovkach;
        else if (riadok[i] == ':' && !vUvodzovkach)
            return i;
    }
    return std::string_view::npos;
}

int HodnotaCislice(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Soft line breaks are gone by now; "=XX" becomes its byte, any other "=" stays.
std::string ZQuotedPrintable(std::string_view text) {
    std::string bajty;
    bajty.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size() && HodnotaCislice(text[i + 1]) >= 0 &&
            HodnotaCislice(text[i + 2]) >= 0) {
            bajty +=
                static_cast<char>(HodnotaCislice(text[i + 1]) * 16 + HodnotaCislice(text[i + 2]));
            i += 2;
        } else {
            bajty += text[i];
        }
    }
    return bajty;
}

bool JeBase64(std::string_view riadok) {
    return !riadok.empty() && std::all_of(riadok.begin(), riadok.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '/' || c == '=' || c == ' ' || c == '\t';
    });
}

// The parts of a value: split at `oddelovac` where it is not escaped, each part unescaped.
// 3.0 and 4.0 know "\\ \, \; \n \N"; 2.1 only escapes ";" (and so "\" and ","). A line
// break inside a value becomes a space, as a field is one line.
std::vector<std::string> Casti(std::string&& text, char oddelovac, bool verzia21) {
    std::vector<std::string> casti(1);
    // Most values have nothing to split or unescape; they are kept as they are, uncopied.
    if (std::none_of(text.begin(), text.end(), [&](char c) {
            return c == '\\' || c == '\r' || c == '\n' || (oddelovac != 0 && c == oddelovac);
        })) {
        casti.front() = std::move(text);
        return casti;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            const char d = text[i + 1];
            if (d == '\\' || d == ',' || d == ';' || (!verzia21 && d == ':')) {
                casti.back() += d;
                ++i;
                continue;
            }
            if (!verzia21 && (d == 'n' || d == 'N')) {
                casti.back() += ' ';
                ++i;
                continue;
            }
        }
        if (oddelovac != 0 && c == oddelovac) {
            casti.emplace_back();
        } else if (c == '\r' || c == '\n') {
            casti.back() += ' ';
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            casti.back() += c;
        }
    }
    return casti;
}

// The start of a line for a message, readable whatever its bytes.
std::string Ukazka(std::string_view riadok) {
    return UkazkaTextu(Utf8AleboCp1250(riadok));
}

// 2.1 has no lists of values separated by commas.
char OddelovacCasti(const std::string& nazov, bool verzia21) {
    if (nazov == "N" || nazov == "ADR" || nazov == "ORG" || nazov == "X-ANDROID-CUSTOM")
        return ';';
    if (!verzia21 && (nazov == "NICKNAME" || nazov == "X-NICKNAME" || nazov == "CATEGORIES"))
        return ',';
    return 0;
}

class CitacVcard {
public:
    CitacVcard(std::string_view subor, PrijemKariet prijem) : subor_(BezZnackyPoradia(subor)) {
        obsah_.prijem = std::move(prijem);
    }

    ObsahSuboru Citaj() {
        const std::string_view text = subor_.bajty;
        int cislo = 0;
        for (std::size_t i = 0; i < text.size();) {
            std::size_t koniec = i;
            while (koniec < text.size() && text[koniec] != '\r' && text[koniec] != '\n')
                ++koniec;
            Riadok(text.substr(i, koniec - i), ++cislo);
            i = KoniecRiadka(text, koniec);
        }
        DokonciLogicky();
        if (vKarte_)
            Neukoncena();
        return std::move(obsah_);
    }

private:
    void Riadok(std::string_view riadok, int cislo) {
        if (maLogicky_) {
            if (hlavicka_.kodovanie == Kodovanie::QuotedPrintable && !hodnota_.empty() &&
                hodnota_.back() == '=' && !RovnakeBezVelkosti(Orezane(riadok), "END:VCARD")) {
                hodnota_.pop_back();
                if (!riadok.empty() && (riadok.front() == ' ' || riadok.front() == '\t'))
                    riadok.remove_prefix(1);
                hodnota_ += riadok;
                return;
            }
            if (!riadok.empty() && (riadok.front() == ' ' || riadok.front() == '\t')) {
                if (hlavicka_.kodovanie != Kodovanie::Base64)
                    hodnota_ += riadok.substr(1);
                return;
            }
            if (hlavicka_.kodovanie == Kodovanie::Base64 && JeBase64(riadok))
                return;
            DokonciLogicky();
        }
        if (Orezane(riadok).empty())
            return;
        const std::size_t dvojbodka = KoniecHlavicky(riadok);
        if (dvojbodka == std::string_view::npos || Orezane(riadok.substr(0, dvojbodka)).empty()) {
            Chyba(cislo, "riadok nie je vlastnosť vCard: " + Ukazka(riadok));
            return;
        }
        maLogicky_ = true;
        riadokLogickeho_ = cislo;
        hlavicka_ = CitajHlavicku(riadok.substr(0, dvojbodka));
        hodnota_.assign(riadok.substr(dvojbodka + 1));
    }

    void Chyba(int riadok, std::string dovod) {
        if (vKarte_) {
            if (chybaKarty_.dovod.empty())
                chybaKarty_ = {riadok, std::move(dovod)};
        } else if (!mimoKarty_) {
            obsah_.chyby.push_back({riadok, "text mimo karty vCard"});
            mimoKarty_ = true;
        }
    }

    void Neukoncena() {
        obsah_.chyby.push_back({karta_.riadok, chybaKarty_.dovod.empty()
                                                   ? "karta nie je ukončená riadkom END:VCARD"
                                                   : chybaKarty_.dovod});
        vKarte_ = false;
    }

    void DokonciLogicky() {
        if (!maLogicky_)
            return;
        maLogicky_ = false;
        const std::string& nazov = hlavicka_.nazov;
        if (nazov == "BEGIN" && RovnakeBezVelkosti(Orezane(hodnota_), "VCARD")) {
            if (vKarte_)
                Neukoncena();
            vKarte_ = true;
            mimoKarty_ = false;
            karta_ = Karta{riadokLogickeho_, {}};
            // The cards of a file are much alike: room for as many properties as the last
            // one had, so that they are not moved again and again as the card grows.
            karta_.vlastnosti.reserve(vlastnostiPredoslej_);
            chybaKarty_ = {};
            verzia21_ = false;
            verzia40_ = false;
            return;
        }
        if (!vKarte_) {
            Chyba(riadokLogickeho_, {});
            return;
        }
        if (nazov == "END" && RovnakeBezVelkosti(Orezane(hodnota_), "VCARD")) {
            vlastnostiPredoslej_ = karta_.vlastnosti.size();
            if (chybaKarty_.dovod.empty())
                obsah_.Pridaj(std::move(karta_));
            else
                obsah_.chyby.push_back(std::move(chybaKarty_));
            vKarte_ = false;
            return;
        }
        if (nazov == "VERSION") {
            verzia21_ = Orezane(hodnota_) == "2.1";
            verzia40_ = Orezane(hodnota_) == "4.0";
            return;
        }
        Vlastnost v;
        v.nazov = nazov;
        v.typy = std::move(hlavicka_.typy);
        v.preferencia = hlavicka_.preferencia;
        v.uri = RovnakeBezVelkosti(hlavicka_.typHodnoty, "uri") ||
                (verzia40_ && hlavicka_.typHodnoty.empty());
        if (hlavicka_.kodovanie == Kodovanie::Base64) {
            v.binarna = true;
        } else {
            auto text = Text();
            if (!text)
                return;
            v.hodnoty = Casti(std::move(*text), OddelovacCasti(nazov, verzia21_), verzia21_);
        }
        karta_.vlastnosti.push_back(std::move(v));
    }

    // The value as UTF-8 text, or nothing when the card is to be reported.
    std::optional<std::string> Text() {
        const bool qp = hlavicka_.kodovanie == Kodovanie::QuotedPrintable;
        std::string bajty = qp ? ZQuotedPrintable(hodnota_) : std::move(hodnota_);
        if (JeAscii(bajty) || (subor_.unicode && !qp))
            return bajty;
        if (hlavicka_.znakovaSada.empty())
            return Utf8AleboCp1250(bajty);
        std::string chyba;
        auto text = Dekoduj(bajty, hlavicka_.znakovaSada, chyba);
        if (!text)
            Chyba(riadokLogickeho_, chyba);
        return text;
    }

    BajtySuboru subor_;
    ObsahSuboru obsah_;
    bool vKarte_ = false;
    bool mimoKarty_ = false;
    bool verzia21_ = false;
    bool verzia40_ = false;
    Karta karta_;
    std::size_t vlastnostiPredoslej_ = 0;
    ChybaKarty chybaKarty_;
    bool maLogicky_ = false;
    int riadokLogickeho_ = 0;
    Hlavicka hlavicka_;
    std::string hodnota_;
};

} // namespace

bool JeVcard(std::string_view subor) {
    const BajtySuboru bajty = BezZnackyPoradia(subor.substr(0, 4096));
    std::string_view text = bajty.bajty;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                             text.front() == '\n'))
        text.remove_prefix(1);
    const std::size_t koniec = std::min(text.find_first_of("\r\n"), text.size());
    return RovnakeBezVelkosti(Orezane(text.substr(0, koniec)), "BEGIN:VCARD");
}

ObsahSuboru CitajVcard(std::string_view subor, PrijemKariet prijem) {
    return CitacVcard(subor, std::move(prijem)).Citaj();
}
