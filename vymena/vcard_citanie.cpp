#include "vcard_citanie.h"

#include "ascii.h"
#include "vcard_zapis.h"
#include "znaky.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <utility>

namespace {

std::string_view BezUvodzoviek(std::string_view text) {
    text = BezMedzierOkolo(text);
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
    std::string skupina;
    std::vector<std::pair<std::string, std::string>> parametre;
    std::vector<std::string> typy;
    int preferencia = 0;
    Kodovanie kodovanie = Kodovanie::Ziadne;
    std::string znakovaSada;
    std::string typHodnoty; // VALUE=
};

// A parameter, a type, a group or a base64 value as UTF-8, whatever the bytes of the file: every
// text of a property is UTF-8, also one that is not what it claims to be.
std::string AkoUtf8(std::string_view bajty) {
    return JeAscii(bajty) ? std::string(bajty) : Utf8AleboCp1250(bajty);
}

void PridajTypy(Hlavicka& h, std::string_view zoznam) {
    ZaKazdouCastou(BezUvodzoviek(zoznam), ',', [&](std::string_view typ) {
        std::string male = BezNepovolenychVParametri(MaleAscii(AkoUtf8(BezUvodzoviek(typ))));
        if (male.empty())
            return;
        if (male == "pref" && h.preferencia == 0)
            h.preferencia = 1;
        h.typy.push_back(std::move(male));
    });
}

bool NastavKodovanie(Hlavicka& h, std::string_view hodnota) {
    if (RovnakeBezVelkostiAscii(hodnota, "QUOTED-PRINTABLE"))
        h.kodovanie = Kodovanie::QuotedPrintable;
    else if (RovnakeBezVelkostiAscii(hodnota, "BASE64") || RovnakeBezVelkostiAscii(hodnota, "B"))
        h.kodovanie = Kodovanie::Base64;
    else if (RovnakeBezVelkostiAscii(hodnota, "8BIT") || RovnakeBezVelkostiAscii(hodnota, "7BIT"))
        h.kodovanie = Kodovanie::Ziadne;
    else
        return false;
    return true;
}

// "item1.TEL;TYPE=cell,voice;PREF=1" or "TEL;CELL;VOICE;ENCODING=QUOTED-PRINTABLE". Every
// parameter but TYPE and PREF is also kept as written, for writing the property back.
Hlavicka CitajHlavicku(std::string_view text) {
    Hlavicka h;
    bool prva = true;
    ZaKazdouCastou(text, ';', [&](std::string_view cast) {
        if (prva) {
            prva = false;
            std::string_view nazov = BezMedzierOkolo(cast);
            if (const auto bodka = nazov.rfind('.'); bodka != std::string_view::npos) {
                h.skupina = AkoUtf8(nazov.substr(0, bodka));
                nazov.remove_prefix(bodka + 1);
            }
            h.nazov = VelkeAscii(nazov);
            return;
        }
        const std::string_view parameter = BezMedzierOkolo(cast);
        const auto rovnasa = parameter.find('=');
        if (rovnasa == std::string_view::npos) {
            if (NastavKodovanie(h, parameter))
                h.parametre.emplace_back("ENCODING", AkoUtf8(parameter));
            else
                PridajTypy(h, parameter);
            return;
        }
        std::string kluc = VelkeAscii(BezMedzierOkolo(parameter.substr(0, rovnasa)));
        const std::string_view hodnota = BezUvodzoviek(parameter.substr(rovnasa + 1));
        if (kluc == "TYPE") {
            PridajTypy(h, hodnota);
            return;
        }
        if (kluc == "PREF") {
            int poradie = 0;
            const auto [koniec, chyba] =
                std::from_chars(hodnota.data(), hodnota.data() + hodnota.size(), poradie);
            h.preferencia = chyba == std::errc() && poradie >= 1 && poradie <= 100 ? poradie : 1;
            return;
        }
        if (kluc == "ENCODING")
            NastavKodovanie(h, hodnota);
        else if (kluc == "VALUE")
            h.typHodnoty = hodnota;
        else if (kluc == "CHARSET")
            h.znakovaSada = hodnota;
        h.parametre.emplace_back(std::move(kluc), AkoUtf8(hodnota));
    });
    return h;
}

// A name or a group: letters, digits and hyphens (and the underscores some programs
// write). Anything else is a line of text, not a property.
bool JeNazovVlastnosti(std::string_view nazov) {
    return std::all_of(nazov.begin(), nazov.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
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

// The value of a base64 property: its text without the spaces and line ends of folding.
std::string BezMedzier(std::string_view text) {
    std::string vysledok;
    vysledok.reserve(text.size());
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            vysledok += c;
    return vysledok;
}

// PHOTO:data:image/jpeg;base64,... of 4.0 (and of some 3.0 writers): the picture itself.
bool JeDataUri(std::string_view nazov, std::string_view hodnota) {
    return JeVlastnostDat(nazov) && hodnota.size() >= 5 && RovnakeBezVelkostiAscii(hodnota.substr(0, 5), "data:") &&
           hodnota.find(',') != std::string_view::npos;
}

// Soft line breaks are gone by now; "=XX" becomes its byte, any other "=" stays.
std::string ZQuotedPrintable(std::string_view text) {
    std::string bajty;
    bajty.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size() && HodnotaHexCislice(text[i + 1]) >= 0 &&
            HodnotaHexCislice(text[i + 2]) >= 0) {
            bajty +=
                static_cast<char>(HodnotaHexCislice(text[i + 1]) * 16 + HodnotaHexCislice(text[i + 2]));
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
    // What lies between the characters that need care is taken whole.
    std::size_t zaciatok = 0;
    const auto pridajBeh = [&](std::size_t po) {
        casti.back().append(text, zaciatok, po - zaciatok);
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            const char d = text[i + 1];
            char znak = 0;
            if (d == '\\' || d == ',' || d == ';' || (!verzia21 && d == ':'))
                znak = d;
            else if (!verzia21 && (d == 'n' || d == 'N'))
                znak = '\n';
            // Any other backslash is a character of the value.
            if (znak != 0) {
                pridajBeh(i);
                casti.back() += znak;
                zaciatok = ++i + 1;
            }
            continue;
        }
        if (oddelovac != 0 && c == oddelovac) {
            pridajBeh(i);
            casti.emplace_back();
            zaciatok = i + 1;
        } else if (c == '\r' || c == '\n') {
            pridajBeh(i);
            casti.back() += '\n';
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            zaciatok = i + 1;
        }
    }
    pridajBeh(text.size());
    return casti;
}

// The start of a line for a message, readable whatever its bytes.
std::string Ukazka(std::string_view riadok) {
    return UkazkaTextu(Utf8AleboCp1250(riadok));
}

// 2.1 has no lists of values separated by commas.
char OddelovacCasti(std::string_view nazov, bool verzia21) {
    if (nazov == "N" || nazov == "ADR" || nazov == "ORG" || nazov == "X-ANDROID-CUSTOM")
        return ';';
    // 2.1 has no lists, nor CATEGORIES: a card that has them writes them as 3.0 does.
    if (nazov == "CATEGORIES" ||
        (!verzia21 && (nazov == "NICKNAME" || nazov == "X-NICKNAME")))
        return ',';
    return 0;
}

// Whether the file's lines end in a bare CR: its first line end is one. Elsewhere a CR
// without an LF is a character of a value, as some programs write in their own fields.
bool KonciaCr(std::string_view text) {
    const std::size_t koniec = text.find_first_of("\r\n");
    return koniec != std::string_view::npos && text[koniec] == '\r' &&
           (koniec + 1 == text.size() || text[koniec + 1] != '\n');
}

// What the reader needs to know of the whole file to read any part of it.
struct PovahaSuboru {
    // The file is UTF-8: by its byte order mark, or by most of its text.
    bool utf8 = false;
    bool konciaCr = false;
};

PovahaSuboru Povaha(const BajtySuboru& subor) {
    return {subor.unicode || JeVacsinouUtf8(subor.Bajty()), KonciaCr(subor.Bajty())};
}

class CitacVcard {
public:
    // A part of a file is read with every notice listed, as the notices of the whole are
    // counted when the parts are joined.
    enum class Rozsah { Subor, Cast };

    CitacVcard(std::string_view text, PovahaSuboru povaha, Rozsah rozsah, PrijemKariet prijem)
        : text_(text), povaha_(povaha), cast_(rozsah == Rozsah::Cast) {
        obsah_.prijem = std::move(prijem);
    }

    ObsahSuboru Citaj() {
        const bool konciaCr = povaha_.konciaCr;
        for (std::size_t i = 0; i < text_.size();) {
            std::size_t koniec = konciaCr ? text_.find_first_of("\r\n", i) : text_.find('\n', i);
            if (koniec == std::string_view::npos)
                koniec = text_.size();
            std::string_view riadok = text_.substr(i, koniec - i);
            if (!konciaCr && !riadok.empty() && riadok.back() == '\r')
                riadok.remove_suffix(1);
            Riadok(riadok, ++riadkov_);
            i = konciaCr ? KoniecRiadka(text_, koniec) : koniec + 1;
        }
        DokonciLogicky();
        if (vKarte_)
            Neukoncena("prečítala sa po koniec súboru");
        if (!cast_)
            obsah_.DokonciUpozornenia();
        return std::move(obsah_);
    }

    int Riadkov() const { return riadkov_; }
    std::optional<std::size_t> TextMimoKariet() const { return textMimoKariet_; }

private:
    // A physical line: the start of a property, or the continuation of the one before.
    void Riadok(std::string_view riadok, int cislo) {
        if (maLogicky_) {
            if (Pokracuje(riadok))
                return;
            DokonciLogicky();
        }
        if (BezMedzierOkolo(riadok).empty())
            return;
        maLogicky_ = true;
        riadokLogickeho_ = cislo;
        zlozeny_ = false;
        logicky_ = riadok;
        NajdiHlavicku();
    }

    // Whether the line continues the property before: folded (also inside its name and
    // parameters), a soft line break of quoted-printable, or a 2.1 base64 line.
    bool Pokracuje(std::string_view riadok) {
        const bool odsadeny = !riadok.empty() && (riadok.front() == ' ' || riadok.front() == '\t');
        if (dvojbodka_ == std::string_view::npos) {
            if (!odsadeny)
                return false;
            Pripoj(riadok.substr(1));
            NajdiHlavicku();
            return true;
        }
        if (hlavicka_.kodovanie == Kodovanie::QuotedPrintable && logicky_.size() > dvojbodka_ + 1 &&
            logicky_.back() == '=' && !RovnakeBezVelkostiAscii(BezMedzierOkolo(riadok), "END:VCARD")) {
            OdoberPosledny();
            Pripoj(odsadeny ? riadok.substr(1) : riadok);
            return true;
        }
        if (odsadeny) {
            Pripoj(riadok.substr(1));
            return true;
        }
        if (hlavicka_.kodovanie == Kodovanie::Base64 && JeBase64(riadok)) {
            Pripoj(riadok);
            return true;
        }
        return false;
    }

    // A line unfolded is a view of the file; only a folded one is copied together.
    void Pripoj(std::string_view cast) {
        if (!zlozeny_) {
            zlozenyText_.assign(logicky_);
            zlozeny_ = true;
        }
        zlozenyText_ += cast;
        logicky_ = zlozenyText_;
    }

    void OdoberPosledny() {
        if (zlozeny_) {
            zlozenyText_.pop_back();
            logicky_ = zlozenyText_;
        } else {
            logicky_.remove_suffix(1);
        }
    }

    void NajdiHlavicku() {
        dvojbodka_ = KoniecHlavicky(logicky_);
        if (dvojbodka_ != std::string_view::npos)
            hlavicka_ = CitajHlavicku(logicky_.substr(0, dvojbodka_));
    }

    void Upozorni(int riadok, std::string text) {
        if (cast_)
            obsah_.upozornenia.push_back({riadok, std::move(text)});
        else
            obsah_.Upozorni(riadok, std::move(text));
    }

    // A line that is no property: inside a card it alone is left out, outside the cards
    // the first one of the file is told.
    void Vynechany() {
        if (vKarte_) {
            ++vynechanychVKarte_;
            Upozorni(riadokLogickeho_,
                     "vynechaný, nie je vlastnosť vCard: „" + Ukazka(logicky_) + "“");
        } else {
            MimoKarty();
        }
    }

    void MimoKarty() {
        if (mimoKarty_)
            return;
        mimoKarty_ = true;
        textMimoKariet_ = obsah_.upozornenia.size();
        Upozorni(riadokLogickeho_, "text mimo karty vCard sa vynechal: „" + Ukazka(logicky_) + "“");
    }

    void Neukoncena(std::string_view ako) {
        Upozorni(karta_.riadok, "karta nie je ukončená riadkom END:VCARD, " + std::string(ako));
        UzavriKartu();
    }

    void UzavriKartu() {
        vlastnostiPredoslej_ = karta_.vlastnosti.size();
        if (karta_.vlastnosti.empty() && vynechanychVKarte_ > 0)
            obsah_.chyby.push_back({karta_.riadok, "karta nemá ani jednu vlastnosť vCard"});
        else
            obsah_.Pridaj(std::move(karta_));
        vKarte_ = false;
    }

    void DokonciLogicky() {
        if (!maLogicky_)
            return;
        maLogicky_ = false;
        if (dvojbodka_ == std::string_view::npos) {
            // A quote never closed: the first colon still ends the name and parameters.
            dvojbodka_ = logicky_.find(':');
            if (dvojbodka_ != std::string_view::npos)
                hlavicka_ = CitajHlavicku(logicky_.substr(0, dvojbodka_));
        }
        if (dvojbodka_ == std::string_view::npos || hlavicka_.nazov.empty() ||
            !JeNazovVlastnosti(hlavicka_.nazov) || !JeNazovVlastnosti(hlavicka_.skupina)) {
            Vynechany();
            return;
        }
        const std::string_view nazov = hlavicka_.nazov;
        const std::string_view hodnota = logicky_.substr(dvojbodka_ + 1);
        if (nazov == "BEGIN" && RovnakeBezVelkostiAscii(BezMedzierOkolo(hodnota), "VCARD")) {
            if (vKarte_)
                Neukoncena("prečítala sa po ďalší riadok BEGIN:VCARD");
            vKarte_ = true;
            karta_ = Karta{riadokLogickeho_, {}};
            // The cards of a file are much alike: room for as many properties as the last
            // one had, so that they are not moved again and again as the card grows.
            karta_.vlastnosti.reserve(vlastnostiPredoslej_);
            vynechanychVKarte_ = 0;
            verzia21_ = false;
            verzia40_ = false;
            return;
        }
        if (!vKarte_) {
            MimoKarty();
            return;
        }
        if (nazov == "END" && RovnakeBezVelkostiAscii(BezMedzierOkolo(hodnota), "VCARD")) {
            UzavriKartu();
            return;
        }
        if (nazov == "VERSION") {
            verzia21_ = BezMedzierOkolo(hodnota) == "2.1";
            verzia40_ = BezMedzierOkolo(hodnota) == "4.0";
            return;
        }
        Vlastnost v;
        v.nazov = nazov;
        v.skupina = std::move(hlavicka_.skupina);
        v.parametre = std::move(hlavicka_.parametre);
        v.typy = std::move(hlavicka_.typy);
        v.preferencia = hlavicka_.preferencia;
        v.uri = RovnakeBezVelkostiAscii(hlavicka_.typHodnoty, "uri") ||
                (verzia40_ && hlavicka_.typHodnoty.empty());
        if (hlavicka_.kodovanie == Kodovanie::Base64) {
            v.binarna = true;
            v.hodnoty.push_back(AkoUtf8(BezMedzier(hodnota)));
        } else if (JeDataUri(nazov, BezMedzierOkolo(hodnota))) {
            v.binarna = true;
            v.hodnoty.push_back(AkoUtf8(BezMedzierOkolo(hodnota)));
        } else {
            v.hodnoty = Casti(Text(hodnota), OddelovacCasti(nazov, verzia21_), verzia21_);
        }
        karta_.vlastnosti.push_back(std::move(v));
    }

    // The value as UTF-8 text. Bytes that are not valid in the character set the line
    // names, or in the UTF-8 of the rest of the file, are read in windows-1250 and told.
    std::string Text(std::string_view hodnota) {
        const bool qp = hlavicka_.kodovanie == Kodovanie::QuotedPrintable;
        std::string bajty = qp ? ZQuotedPrintable(hodnota) : std::string(hodnota);
        if (JeAscii(bajty))
            return bajty;
        if (!hlavicka_.znakovaSada.empty()) {
            std::string chyba;
            if (auto text = Dekoduj(bajty, hlavicka_.znakovaSada, chyba))
                return std::move(*text);
            return Nahradny(bajty, chyba);
        }
        if (qp || !povaha_.utf8)
            return Utf8AleboCp1250(bajty);
        if (JePlatneUtf8(bajty))
            return bajty;
        std::string text = Utf8PoUsekoch(bajty);
        Upozorni(riadokLogickeho_, hlavicka_.nazov +
                                       ": hodnota nie je v UTF-8 ako zvyšok súboru, prečítala "
                                       "sa v kódovaní windows-1250: „" +
                                       UkazkaTextu(text) + "“");
        return text;
    }

    // A value its character set cannot read: what of it is UTF-8 as that, the rest in
    // windows-1250.
    std::string Nahradny(const std::string& bajty, const std::string& chyba) {
        const bool utf8 = JePlatneUtf8(bajty);
        std::string text = Utf8PoUsekoch(bajty);
        Upozorni(riadokLogickeho_, hlavicka_.nazov + ": " + chyba + ", hodnota sa prečítala " +
                                       (utf8 ? "v UTF-8" : "v kódovaní windows-1250") + ": „" +
                                       UkazkaTextu(text) + "“");
        return text;
    }

    std::string_view text_;
    PovahaSuboru povaha_;
    bool cast_;
    ObsahSuboru obsah_;
    int riadkov_ = 0;
    bool vKarte_ = false;
    // Text outside the cards was told: once a file is enough.
    bool mimoKarty_ = false;
    std::optional<std::size_t> textMimoKariet_;
    bool verzia21_ = false;
    bool verzia40_ = false;
    Karta karta_;
    std::size_t vlastnostiPredoslej_ = 0;
    int vynechanychVKarte_ = 0;
    // The property being read, over one line or more.
    bool maLogicky_ = false;
    int riadokLogickeho_ = 0;
    std::string_view logicky_;
    bool zlozeny_ = false;
    std::string zlozenyText_;
    std::size_t dvojbodka_ = std::string_view::npos;
    Hlavicka hlavicka_;
};

} // namespace

bool JeVcard(std::string_view subor) {
    const BajtySuboru bajty = BezZnackyPoradia(subor.substr(0, 4096));
    std::string_view text = bajty.Bajty();
    // Some programs write a line of their own before the first card. A quote before it
    // tells a CSV with a card in one of its values.
    while (!text.empty()) {
        const std::size_t koniec = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view riadok = text.substr(0, koniec);
        if (RovnakeBezVelkostiAscii(BezMedzierOkolo(riadok), "BEGIN:VCARD"))
            return true;
        if (riadok.find('"') != std::string_view::npos)
            return false;
        text.remove_prefix(koniec);
        while (!text.empty() && (text.front() == '\r' || text.front() == '\n'))
            text.remove_prefix(1);
    }
    return false;
}

ObsahSuboru CitajVcard(std::string_view subor, PrijemKariet prijem) {
    const BajtySuboru bajty = BezZnackyPoradia(subor);
    return CitacVcard(bajty.Bajty(), Povaha(bajty), CitacVcard::Rozsah::Subor, std::move(prijem))
        .Citaj();
}

namespace {

constexpr std::string_view ZaciatokKarty = "BEGIN:VCARD";
constexpr std::string_view KoniecKarty = "END:VCARD";

bool JeKoniecRiadka(char c, bool konciaCr) {
    return c == '\n' || (konciaCr && c == '\r');
}

// Whether a part may start at `i`, a BEGIN:VCARD there: it is a line of its own, and the
// line before is END:VCARD. That line ends its property whatever the line before it was
// (no quoted-printable line continues into END:VCARD, no base64 one takes its colon) and
// closes any card, so the part after it starts as the whole file would be at that place.
bool MozeZacatCast(std::string_view text, std::size_t i, bool konciaCr) {
    const std::size_t za = i + ZaciatokKarty.size();
    if (i < 2 || (za < text.size() && text[za] != '\r' && text[za] != '\n') ||
        !JeKoniecRiadka(text[i - 1], konciaCr))
        return false;
    std::size_t koniecRiadka = i - 1;
    if (text[koniecRiadka] == '\n' && text[koniecRiadka - 1] == '\r')
        --koniecRiadka;
    if (koniecRiadka < KoniecKarty.size())
        return false;
    const std::size_t zaciatokRiadka = koniecRiadka - KoniecKarty.size();
    return text.substr(zaciatokRiadka, KoniecKarty.size()) == KoniecKarty &&
           (zaciatokRiadka == 0 || JeKoniecRiadka(text[zaciatokRiadka - 1], konciaCr));
}

} // namespace

struct CastiVcard::Subor {
    BajtySuboru bajty;
    PovahaSuboru povaha;
};

CastiVcard::CastiVcard(std::string_view subor, std::size_t velkost)
    : subor_(std::make_unique<Subor>()) {
    subor_->bajty = BezZnackyPoradia(subor);
    subor_->povaha = Povaha(subor_->bajty);
    const std::string_view text = subor_->bajty.Bajty();
    zaciatky_.push_back(0);
    for (std::size_t i = velkost; i < text.size();) {
        i = text.find(ZaciatokKarty, i);
        if (i == std::string_view::npos)
            break;
        if (MozeZacatCast(text, i, subor_->povaha.konciaCr)) {
            zaciatky_.push_back(i);
            i += std::max(velkost, ZaciatokKarty.size());
        } else {
            i += ZaciatokKarty.size();
        }
    }
}

CastiVcard::~CastiVcard() = default;

std::string_view CastiVcard::Text(std::size_t i) const {
    const std::string_view text = subor_->bajty.Bajty();
    const std::size_t od = zaciatky_[i];
    const std::size_t po = i + 1 < zaciatky_.size() ? zaciatky_[i + 1] : text.size();
    return text.substr(od, po - od);
}

std::size_t CastiVcard::Bajtov(std::size_t i) const {
    return Text(i).size();
}

PrecitanaCast CastiVcard::Citaj(std::size_t i, PrijemKariet prijem) const {
    CitacVcard citac(Text(i), subor_->povaha, CitacVcard::Rozsah::Cast, std::move(prijem));
    PrecitanaCast cast;
    cast.obsah = citac.Citaj();
    cast.riadkov = citac.Riadkov();
    cast.textMimoKariet = citac.TextMimoKariet();
    return cast;
}

SpojenieCasti::SpojenieCasti(PrijemKariet prijem) {
    obsah_.prijem = std::move(prijem);
}

int SpojenieCasti::Pripoj(PrecitanaCast&& cast) {
    const int posun = riadkovPred_;
    for (Karta& karta : cast.obsah.karty) {
        karta.riadok += posun;
        obsah_.Pridaj(std::move(karta));
    }
    for (ChybaKarty& chyba : cast.obsah.chyby) {
        chyba.riadok += posun;
        obsah_.chyby.push_back(std::move(chyba));
    }
    for (std::size_t u = 0; u < cast.obsah.upozornenia.size(); ++u) {
        if (u == cast.textMimoKariet && std::exchange(textMimoKariet_, true))
            continue;
        UpozornenieCitania& upozornenie = cast.obsah.upozornenia[u];
        obsah_.Upozorni(upozornenie.riadok + posun, std::move(upozornenie.text));
    }
    riadkovPred_ += cast.riadkov;
    return posun;
}

ObsahSuboru SpojenieCasti::Obsah() && {
    obsah_.DokonciUpozornenia();
    return std::move(obsah_);
}
