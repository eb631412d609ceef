#include "vcard_zapis.h"

#include "znaky.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace {

constexpr std::size_t NajdlhsiRiadok = 75;
constexpr std::size_t NajdlhsiRiadokQp = 76;

// 3.0 and 4.0 have "\n" for a line break and no other way to carry one: a raw CR or LF
// would end the property and start another, so CR LF, CR and LF are each written "\n".
// 2.1 has no such escape; its line breaks go out in quoted-printable.
std::string Escapovane(std::string_view text, VerziaVcard verzia) {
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
        if (c == '\\' || c == ';' || (c == ',' && verzia != VerziaVcard::V21))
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

class Zapisovac {
public:
    explicit Zapisovac(VerziaVcard verzia) : verzia_(verzia) {}

    // One property; the parts are escaped and joined by ";".
    void Vlastnost(std::string_view hlavicka, std::initializer_list<std::string_view> casti) {
        std::string hodnota;
        bool prva = true;
        for (const std::string_view cast : casti) {
            if (!prva)
                hodnota += ';';
            prva = false;
            hodnota += Escapovane(cast, verzia_);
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

    void Riadok(std::string_view riadok) {
        text_.append(riadok);
        text_ += "\r\n";
    }

    std::string Text() && { return std::move(text_); }

private:
    VerziaVcard verzia_;
    std::string text_;
};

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

} // namespace

std::string KartaVcard(const Kontakt& k, int n, VerziaVcard verzia) {
    const bool v30 = verzia == VerziaVcard::V30;
    const std::string email = k.email == "@" ? std::string() : k.email;
    const std::string web = k.web == "http://" ? std::string() : k.web;

    Zapisovac z(verzia);
    z.Riadok("BEGIN:VCARD");
    z.Riadok(verzia == VerziaVcard::V21 ? "VERSION:2.1" : v30 ? "VERSION:3.0" : "VERSION:4.0");
    z.Vlastnost("FN", {ZobrazovaneMeno(k, email, n)});
    z.Vlastnost("N", {k.priezvisko, k.meno, "", "", ""});
    if (!k.prezyvka.empty())
        z.Vlastnost("NICKNAME", {k.prezyvka});
    if (!k.funkcia.empty())
        z.Vlastnost("TITLE", {k.funkcia});
    if (!k.ulica.empty() || !k.mesto.empty() || !k.psc.empty())
        z.Vlastnost("ADR;TYPE=HOME", {"", "", k.ulica, k.mesto, "", k.psc, ""});
    // A 4.0 telephone could be taken for a URI; one that starts like one says it is text.
    const auto tel = [&](const std::string& cislo, const char* typ) {
        const bool akoUri = verzia == VerziaVcard::V40 && cislo.size() >= 4 &&
                            (cislo[0] | 0x20) == 't' && (cislo[1] | 0x20) == 'e' &&
                            (cislo[2] | 0x20) == 'l' && cislo[3] == ':';
        z.Vlastnost(std::string(akoUri ? "TEL;VALUE=text;TYPE=" : "TEL;TYPE=") + typ, {cislo});
    };
    if (!k.telefon.empty())
        tel(k.telefon, v30 ? "HOME,VOICE" : "VOICE");
    if (!k.mobil.empty())
        tel(k.mobil, "CELL");
    if (!email.empty())
        z.Vlastnost(v30 ? "EMAIL;TYPE=INTERNET" : "EMAIL", {email});
    if (!web.empty())
        z.Vlastnost("URL", {web});
    z.Riadok("END:VCARD");
    return std::move(z).Text();
}
