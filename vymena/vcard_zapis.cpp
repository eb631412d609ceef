#include "vcard_zapis.h"

#include "ascii.h"
#include "znaky.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>

std::string BezNepovolenychVParametri(std::string_view hodnota) {
    std::string cista;
    cista.reserve(hodnota.size());
    for (const char c : hodnota) {
        const auto b = static_cast<unsigned char>(c);
        if (c != '"' && (b >= 0x20 || c == '\t') && b != 0x7F)
            cista += c;
    }
    return cista;
}

namespace {

constexpr std::size_t NajdlhsiRiadok = 75;
constexpr std::size_t NajdlhsiRiadokQp = 76;

// 3.0 and 4.0 have "\n" for a line break and no other way to carry one: a raw CR or LF
// would end the property and start another, so CR LF, CR and LF are each written "\n".
// 2.1 has no such escape; its line breaks go out in quoted-printable. 2.1 escapes a comma
// only in a list, which it writes as 3.0 does.
std::string Escapovane(std::string_view text, VerziaVcard verzia, bool zoznam) {
    std::string vysledok;
    vysledok.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (verzia != VerziaVcard::V21 && (c == '\r' || c == '\n')) {
            vysledok += "\\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        if (c == '\\' || c == ';' || (c == ',' && (zoznam || verzia != VerziaVcard::V21)))
            vysledok += '\\';
        vysledok += c;
    }
    return vysledok;
}

bool PotrebujeQuotedPrintable(std::string_view hodnota) {
    for (const char c : hodnota) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x7F || b < 0x20)
            return true;
    }
    return false;
}

// Whether the character at riadok[i] shows: not a blank, a control or a UTF-8
// continuation byte.
bool JeViditelny(std::string_view riadok, std::size_t i) {
    if ((static_cast<unsigned char>(riadok[i]) & 0xC0) == 0x80)
        return false;
    const char32_t znak = DalsiZnakUtf8(riadok, i);
    return znak > 0x20 && !(znak >= 0x7F && znak <= 0xA0) && znak != 0x1680 &&
           !(znak >= 0x2000 && znak <= 0x200A) && znak != 0x2028 && znak != 0x2029 &&
           znak != 0x202F && znak != 0x205F && znak != 0x3000;
}

// Where a line longer than `miesto` octets is cut, never before `najskor`: before the last
// character within them that shows, else before the first one after them; riadok.size()
// when none follows.
// A continuation line that holds nothing but blanks and controls is taken by readers for
// an empty line, and what follows it for a broken property.
std::size_t MiestoZlozenia(std::string_view riadok, std::size_t miesto, std::size_t najskor) {
    for (std::size_t rez = miesto; rez >= std::max<std::size_t>(najskor, 1); --rez)
        if (JeViditelny(riadok, rez))
            return rez;
    for (std::size_t rez = std::max(miesto + 1, najskor); rez < riadok.size(); ++rez)
        if (JeViditelny(riadok, rez))
            return rez;
    return riadok.size();
}

// Content line folded at 75 octets, never inside a UTF-8 sequence; a continuation line
// starts with one space and then a character that shows.
void PridajZlozeny(std::string& ciel, std::string_view riadok, std::size_t koniecHlavicky) {
    std::size_t miesto = NajdlhsiRiadok;
    // The first cut comes after the colon: a reader may take the name and parameters from
    // the first line alone.
    std::size_t najskor = koniecHlavicky + 1;
    while (riadok.size() > miesto) {
        const std::size_t rez = MiestoZlozenia(riadok, miesto, najskor);
        if (rez == riadok.size())
            break;
        ciel.append(riadok.substr(0, rez));
        ciel += "\r\n ";
        riadok.remove_prefix(rez);
        miesto = NajdlhsiRiadok - 1;
        najskor = 1;
    }
    ciel.append(riadok);
    ciel += "\r\n";
}

// "NAME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" and the value's bytes, "=XX" for every
// byte that is not printable ASCII, for "=" and for blanks, with soft line breaks of at
// most 76 characters that never split an "=XX".
void PridajQuotedPrintable(std::string& ciel, std::string_view hlavicka, std::string_view hodnota) {
    static constexpr char Cislice[] = "0123456789ABCDEF";
    std::string riadok(hlavicka);
    riadok += ";CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:";
    for (std::size_t i = 0; i < hodnota.size(); ++i) {
        const char c = hodnota[i];
        const auto b = static_cast<unsigned char>(c);
        char znak[3] = {c, 0, 0};
        std::size_t dlzka = 1;
        if (b <= 0x20 || b >= 0x7F || c == '=') {
            znak[0] = '=';
            znak[1] = Cislice[b >> 4];
            znak[2] = Cislice[b & 0xF];
            dlzka = 3;
        }
        // A line that goes on keeps one place for its "=".
        const std::size_t rezerva = i + 1 < hodnota.size() ? 1 : 0;
        if (riadok.size() + dlzka + rezerva > NajdlhsiRiadokQp) {
            ciel += riadok;
            ciel += "=\r\n";
            riadok.clear();
            // A continuation that reads "END:VCARD" would be taken for the card's end.
            if (c == 'E' || c == 'e') {
                riadok = c == 'E' ? "=45" : "=65";
                continue;
            }
        }
        riadok.append(znak, dlzka);
    }
    ciel += riadok;
    ciel += "\r\n";
}

// C0 control characters but the tab and the line breaks, which the escapes and
// quoted-printable carry: a vCard value cannot hold them, and a server that stores one
// serves a broken address book. Whether there was one.
bool VynechajRiadiaceC0(std::string& text) {
    const auto riadiaci = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && c != '\t' && c != '\r' && c != '\n';
    };
    const auto koniec = std::remove_if(text.begin(), text.end(), riadiaci);
    const bool vynechane = koniec != text.end();
    text.erase(koniec, text.end());
    return vynechane;
}

class Zapisovac {
public:
    explicit Zapisovac(VerziaVcard verzia) : verzia_(verzia) {}

    // One property; the parts are escaped and joined by `oddelovac`.
    template <class Casti>
    void Vlastnost(std::string_view hlavicka, const Casti& casti, char oddelovac = ';') {
        std::string hodnota;
        bool prva = true;
        for (const std::string_view cast : casti) {
            if (!prva)
                hodnota += oddelovac;
            prva = false;
            std::string text(cast);
            bezRiadiacich_ = VynechajRiadiaceC0(text) || bezRiadiacich_;
            hodnota += Escapovane(text, verzia_, oddelovac == ',');
        }
        if (verzia_ == VerziaVcard::V21) {
            if (PotrebujeQuotedPrintable(hodnota)) {
                PridajQuotedPrintable(text_, hlavicka, hodnota);
            } else {
                text_.append(hlavicka);
                text_ += ':';
                text_ += hodnota;
                text_ += "\r\n";
            }
            return;
        }
        PridajZlozeny(text_, std::string(hlavicka) + ":" + hodnota, hlavicka.size());
    }
    void Vlastnost(std::string_view hlavicka, std::initializer_list<std::string_view> casti) {
        Vlastnost<std::initializer_list<std::string_view>>(hlavicka, casti);
    }

    // A value written as it is (base64, a data: URI), folded; 2.1 ends base64 with an
    // empty line.
    void Surova(std::string_view hlavicka, std::string_view hodnota) {
        PridajZlozeny(text_, std::string(hlavicka) + ":" + std::string(hodnota), hlavicka.size());
        if (verzia_ == VerziaVcard::V21)
            text_ += "\r\n";
    }

    void Riadok(std::string_view riadok) {
        text_.append(riadok);
        text_ += "\r\n";
    }

    // Content lines written elsewhere.
    void Text(std::string_view riadky) { text_.append(riadky); }

    VerziaVcard Verzia() const { return verzia_; }
    bool BezRiadiacich() const { return bezRiadiacich_; }
    std::string Text() && { return std::move(text_); }

private:
    VerziaVcard verzia_;
    std::string text_;
    bool bezRiadiacich_ = false;
};

// How the parts of a value are joined, as the reader splits them: the components of a
// structured value by ";", the values of a list by "," where the version has lists, and
// CATEGORIES, which 2.1 has only as 3.0 writes it.
char OddelovacCasti(std::string_view nazov, VerziaVcard verzia) {
    if (nazov == "N" || nazov == "ADR" || nazov == "ORG" || nazov == "X-ANDROID-CUSTOM")
        return ';';
    if (nazov == "CATEGORIES" ||
        (verzia != VerziaVcard::V21 && (nazov == "NICKNAME" || nazov == "X-NICKNAME")))
        return ',';
    return ';';
}

// The top-level media type of a binary property's data.
std::string_view DruhMedii(std::string_view nazov) {
    if (nazov == "SOUND")
        return "audio";
    if (nazov == "KEY")
        return "application";
    return "image";
}

// A parameter's value as BezNepovolenychVParametri leaves it, in double quotes where it
// holds what would end it: ":" or ";", and where the version has lists "," but in a type,
// which has none; and where it starts or ends in a space or a tab, which a reader takes
// off a value not quoted.
std::string HodnotaParametra(std::string_view hodnota, VerziaVcard verzia, bool typ = false) {
    const std::string cista = BezNepovolenychVParametri(hodnota);
    if (cista.find_first_of(verzia == VerziaVcard::V21 || typ ? ":;" : ":;,") ==
            std::string::npos &&
        BezMedzierOkolo(cista).size() == cista.size())
        return cista;
    std::string vUvodzovkach;
    vUvodzovkach.reserve(cista.size() + 2);
    vUvodzovkach += '"';
    vUvodzovkach += cista;
    vUvodzovkach += '"';
    return vUvodzovkach;
}

// A property's or parameter's name: letters, digits and "-".
bool JeNazov(std::string_view nazov) {
    return !nazov.empty() && std::all_of(nazov.begin(), nazov.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '-';
    });
}

bool JeDataUri(std::string_view text) {
    return text.size() >= 5 && RovnakeBezVelkostiAscii(text.substr(0, 5), "data:");
}

// A base64 value and what it is, from a data: URI ("data:image/jpeg;base64,/9j/...").
struct DataUri {
    std::string podtyp; // "jpeg"
    std::string_view base64;
};
std::optional<DataUri> CitajDataUri(std::string_view uri) {
    constexpr std::string_view Schema = "data:";
    constexpr std::string_view Base64 = ";base64,";
    if (!JeDataUri(uri))
        return std::nullopt;
    const std::size_t ciarka = uri.find(',');
    if (ciarka == std::string_view::npos || ciarka + 1 < Schema.size() + Base64.size() ||
        !RovnakeBezVelkostiAscii(uri.substr(ciarka + 1 - Base64.size(), Base64.size()), Base64))
        return std::nullopt;
    std::string_view typ = uri.substr(Schema.size(), ciarka + 1 - Base64.size() - Schema.size());
    typ = typ.substr(0, typ.find(';'));
    const std::size_t lomka = typ.find('/');
    return DataUri{lomka == std::string_view::npos ? std::string() : MaleAscii(typ.substr(lomka + 1)),
                   uri.substr(ciarka + 1)};
}

} // namespace

bool PridajVlastnost(std::string& ciel, const Vlastnost& v, VerziaVcard verzia) {
    const bool v40 = verzia == VerziaVcard::V40;
    std::string hlavicka = v.skupina.empty() ? std::string() : v.skupina + ".";
    hlavicka += verzia == VerziaVcard::V21 && v.nazov == "ANNIVERSARY" ? "X-ANNIVERSARY" : v.nazov;

    // A type with a comma is the list it reads as, without blanks around it; an empty one
    // is none.
    std::vector<std::string> typy;
    for (const std::string& zoznam : v.typy)
        for (std::size_t zaciatok = 0; zaciatok <= zoznam.size();) {
            const std::size_t koniec = std::min(zoznam.find(',', zaciatok), zoznam.size());
            std::string typ = BezNepovolenychVParametri(zoznam.substr(zaciatok, koniec - zaciatok));
            typ.erase(0, std::min(typ.find_first_not_of(" \t"), typ.size()));
            typ.erase(std::min(typ.find_last_not_of(" \t") + 1, typ.size()));
            if (!typ.empty() && !(v40 && typ == "pref"))
                typy.push_back(std::move(typ));
            zaciatok = koniec + 1;
        }
    if (!v40 && v.preferencia > 0 && std::find(typy.begin(), typy.end(), "pref") == typy.end())
        typy.emplace_back("pref");

    // A binary value goes as base64 with its type in 2.1 and 3.0, as a data: URI in 4.0.
    std::string surova;
    bool base64 = false;
    if (v.binarna) {
        const std::string& hodnota = v.Hodnota();
        const bool uri = JeDataUri(hodnota);
        const std::optional<DataUri> data = CitajDataUri(hodnota);
        // Another property's base64 stays base64 in 4.0 too, as only these read as data.
        const bool akoDataUri = JeVlastnostDat(v.nazov);
        if (v40 && !uri && akoDataUri) {
            std::string podtyp = typy.empty() ? std::string() : MaleAscii(typy.front());
            if (!typy.empty())
                typy.erase(typy.begin());
            surova = "data:" + std::string(DruhMedii(v.nazov)) + "/" +
                     (podtyp.empty() ? std::string("octet-stream") : podtyp) + ";base64," +
                     hodnota;
        } else if (!v40 && data) {
            if (!data->podtyp.empty() &&
                std::none_of(typy.begin(), typy.end(), [&](const std::string& t) {
                    return RovnakeBezVelkostiAscii(t, data->podtyp);
                }))
                typy.insert(typy.begin(), data->podtyp);
            surova = data->base64;
            base64 = true;
        } else {
            surova = hodnota;
            base64 = !uri && (!v40 || !akoDataUri);
        }
    }

    bool typHodnoty = false;
    for (const auto& [nazov, hodnota] : v.parametre) {
        // The value is written afresh in the version's own encoding; a name that is no
        // name would break the line.
        if (nazov == "ENCODING" || nazov == "CHARSET" || (base64 && nazov == "VALUE") ||
            !JeNazov(nazov))
            continue;
        typHodnoty = typHodnoty || nazov == "VALUE";
        hlavicka += ";" + nazov + "=" + HodnotaParametra(hodnota, verzia);
    }
    // Whether a "tel:..." telephone is a URI is what 4.0 assumes and the others do not: it
    // is said where the reader would take it otherwise.
    if (v.nazov == "TEL" && !typHodnoty && v.uri != v40 && !v.binarna &&
        v.Hodnota().size() >= 4 && RovnakeBezVelkostiAscii(std::string_view(v.Hodnota()).substr(0, 4), "tel:"))
        hlavicka += v.uri ? ";VALUE=uri" : ";VALUE=text";
    if (base64)
        hlavicka += verzia == VerziaVcard::V21 ? ";ENCODING=BASE64" : ";ENCODING=b";
    if (!typy.empty()) {
        hlavicka += ";TYPE=";
        for (std::size_t i = 0; i < typy.size(); ++i) {
            if (i > 0)
                hlavicka += verzia == VerziaVcard::V21 ? ";TYPE=" : ",";
            hlavicka += HodnotaParametra(v40 ? typy[i] : VelkeAscii(typy[i]), verzia, true);
        }
    }
    if (v40 && v.preferencia > 0)
        hlavicka += ";PREF=" + std::to_string(v.preferencia);

    Zapisovac z(verzia);
    if (v.binarna) {
        z.Surova(hlavicka, surova);
    } else if (verzia == VerziaVcard::V21 && (v.nazov == "NICKNAME" || v.nazov == "X-NICKNAME")) {
        // 2.1 has no lists: each nickname is a property of its own.
        for (const std::string& hodnota : v.hodnoty)
            z.Vlastnost(hlavicka, {hodnota});
    } else {
        z.Vlastnost(hlavicka, v.hodnoty, OddelovacCasti(v.nazov, verzia));
    }
    const bool bezRiadiacich = z.BezRiadiacich();
    ciel += std::move(z).Text();
    return bezRiadiacich;
}

namespace {

std::string ZobrazovaneMeno(const Kontakt& k, const std::string& email, int n) {
    if (!k.meno.empty() && !k.priezvisko.empty())
        return k.meno + " " + k.priezvisko;
    if (!k.meno.empty() || !k.priezvisko.empty())
        return k.meno + k.priezvisko;
    if (!k.prezyvka.empty())
        return k.prezyvka;
    if (!email.empty())
        return email;
    return "Kontakt " + std::to_string(n);
}

// Properties a card has once, written from the fields, and Tobrel's own.
bool PisanaZPoli(const Vlastnost& v) {
    return v.nazov == "N" || v.nazov == "FN" || v.nazov == "UID" || v.nazov == "VERSION" ||
           v.nazov.starts_with(PredponaVlastnychVlastnosti);
}

} // namespace

VcardKontaktu ZapisVcard(const Kontakt& zaznam, int n, VerziaVcard verzia,
                         const ZachovanaKarta& karta) {
    const Kontakt k = PresnyKontakt(zaznam, karta);
    const bool v30 = verzia == VerziaVcard::V30;
    const std::string email = k.email == "@" ? std::string() : k.email;
    const std::string web = k.web == "http://" ? std::string() : k.web;
    VcardKontaktu vysledok;

    Zapisovac z(verzia);
    const auto pridaj = [&](const Vlastnost& v) {
        std::string text;
        vysledok.bezRiadiacich = PridajVlastnost(text, v, verzia) || vysledok.bezRiadiacich;
        z.Text(text);
    };
    // A kept property that stands for the field of that value goes in its place, once.
    std::vector<const Vlastnost*> vMiestePola;
    const auto zastupca = [&](std::string_view nazov, const std::string& hodnota,
                              bool (*druh)(const Vlastnost&) = nullptr) {
        for (const Vlastnost& v : karta.vlastnosti)
            if (v.nazov == nazov && ZastupujePole(v, k) &&
                (hodnota.empty() || TextPola(v) == hodnota) && (!druh || druh(v)) &&
                std::find(vMiestePola.begin(), vMiestePola.end(), &v) == vMiestePola.end()) {
                vMiestePola.push_back(&v);
                pridaj(v);
                return true;
            }
        return false;
    };
    z.Riadok("BEGIN:VCARD");
    z.Riadok(verzia == VerziaVcard::V21 ? "VERSION:2.1" : v30 ? "VERSION:3.0" : "VERSION:4.0");
    const std::string fn = ZobrazovaneMeno(k, email, n);
    const Vlastnost* vlastneFn = nullptr;
    bool fnPlati = false;
    for (const Vlastnost& v : karta.vlastnosti) {
        if (v.nazov == "FN" && !vlastneFn)
            vlastneFn = &v;
        fnPlati = fnPlati || (v.nazov == NazovMenaZobrazovaneho && v.Hodnota() == fn);
    }
    if (vlastneFn && fnPlati)
        pridaj(*vlastneFn);
    else
        z.Vlastnost("FN", {fn});
    if (!zastupca("N", {}))
        z.Vlastnost("N", {k.priezvisko, k.meno, "", "", ""});
    if (!k.prezyvka.empty() && !zastupca("NICKNAME", {}))
        z.Vlastnost("NICKNAME", {k.prezyvka});
    if (!k.funkcia.empty() && !zastupca("TITLE", k.funkcia))
        z.Vlastnost("TITLE", {k.funkcia});
    if ((!k.ulica.empty() || !k.mesto.empty() || !k.psc.empty()) && !zastupca("ADR", {}))
        z.Vlastnost("ADR;TYPE=HOME", {"", "", k.ulica, k.mesto, "", k.psc, ""});
    // A kept number goes in a field's place only when it is of the field's kind, so that
    // it comes back to the same field. A 4.0 telephone could be taken for a URI; one that
    // starts like one says it is text.
    const auto tel = [&](const std::string& cislo, const char* typ, bool (*druh)(const Vlastnost&)) {
        if (zastupca("TEL", cislo, druh))
            return;
        const bool akoUri = verzia == VerziaVcard::V40 && cislo.size() >= 4 &&
                            (cislo[0] | 0x20) == 't' && (cislo[1] | 0x20) == 'e' &&
                            (cislo[2] | 0x20) == 'l' && cislo[3] == ':';
        z.Vlastnost(std::string(akoUri ? "TEL;VALUE=text;TYPE=" : "TEL;TYPE=") + typ, {cislo});
    };
    if (!k.telefon.empty())
        tel(k.telefon, v30 ? "HOME,VOICE" : "VOICE",
            [](const Vlastnost& v) { return !JeMobil(v) && !JeInyTelefon(v); });
    if (!k.mobil.empty())
        tel(k.mobil, "CELL", JeMobil);
    if (!email.empty() && !zastupca("EMAIL", email))
        z.Vlastnost(v30 ? "EMAIL;TYPE=INTERNET" : "EMAIL", {email});
    if (!web.empty() && !zastupca("URL", web))
        z.Vlastnost("URL", {web});
    // The field's number, e-mail or address is the preferred one: a kept one marked so
    // would take its place in the next import. Where the fields hold none of its kind, the
    // kept one marked so is the one the fields were taken from (an address of a post box
    // alone...) and keeps its mark, or another would fill them in the next import.
    const auto poliaDruhu = [&](const std::string& nazov) {
        if (nazov == "TEL")
            return !k.telefon.empty() || !k.mobil.empty();
        if (nazov == "EMAIL")
            return !email.empty();
        return nazov == "ADR" && (!k.ulica.empty() || !k.mesto.empty() || !k.psc.empty());
    };
    for (const Vlastnost& v : karta.vlastnosti) {
        if (std::find(vMiestePola.begin(), vMiestePola.end(), &v) != vMiestePola.end() ||
            PisanaZPoli(v))
            continue;
        if (poliaDruhu(v.nazov) && (v.preferencia > 0 || v.MaTyp("pref"))) {
            Vlastnost bezPreferencie = v;
            bezPreferencie.preferencia = 0;
            std::erase(bezPreferencie.typy, "pref");
            pridaj(bezPreferencie);
        } else {
            pridaj(v);
        }
    }
    if (!karta.uid.empty())
        z.Vlastnost("UID", {karta.uid});
    z.Riadok("END:VCARD");
    vysledok.bezRiadiacich = z.BezRiadiacich() || vysledok.bezRiadiacich;
    vysledok.text = std::move(z).Text();
    return vysledok;
}

std::string ZobrazovaneMenoVcard(const Kontakt& k, int n) {
    return ZobrazovaneMeno(k, k.email == "@" ? std::string() : k.email, n);
}

std::string KartaVcard(const Kontakt& k, int n, VerziaVcard verzia, const ZachovanaKarta& karta) {
    return ZapisVcard(k, n, verzia, karta).text;
}
