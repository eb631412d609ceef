#include "mapovanie.h"

#include "ascii.h"
#include "skladanie.h"
#include "kodovanie.h"
#include "najblizsi_tvar.h"
#include "vcard_zapis.h"
#include "znaky.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// Properties of the card as a file, not of the contact: the kept card has its own, and
// BEGIN and END are its bounds.
bool OPodobeKarty(std::string_view nazov) {
    return nazov == "VERSION" || nazov == "PRODID" || nazov == "REV" || nazov == "BEGIN" ||
           nazov == "END";
}

bool JePrazdna(const Vlastnost& v) {
    return !v.binarna && std::all_of(v.hodnoty.begin(), v.hodnoty.end(),
                                     [](const std::string& h) { return h.empty(); });
}

// The property a field takes: the one marked most preferred, else the first that
// `prednostna` accepts, else the first of all; nullptr when there is none.
template <class Podmienka>
const Vlastnost* Vyber(const std::vector<const Vlastnost*>& kandidati, Podmienka prednostna) {
    const Vlastnost* najlepsia = nullptr;
    for (const Vlastnost* v : kandidati)
        if (v->preferencia > 0 && (!najlepsia || v->preferencia < najlepsia->preferencia))
            najlepsia = v;
    if (najlepsia)
        return najlepsia;
    for (const Vlastnost* v : kandidati)
        if (prednostna(*v))
            return v;
    return kandidati.empty() ? nullptr : kandidati.front();
}

const auto Ziadna = [](const Vlastnost&) { return false; };

// The first of `kandidati` that is not `okrem`.
const Vlastnost* PrvaIna(const std::vector<const Vlastnost*>& kandidati, const Vlastnost* okrem) {
    for (const Vlastnost* v : kandidati)
        if (v != okrem)
            return v;
    return nullptr;
}

void Orez(std::string& text) {
    if (const std::string_view orezany = BezMedzierOkolo(text); orezany.size() < text.size())
        text = std::string(orezany);
}

// What Android keeps beyond vCard 2.1 it writes as X-ANDROID-CUSTOM, its kind of data
// first: "vnd.android.cursor.item/nickname;Jano;1;;;".
constexpr std::string_view PredponaAndroidu = "vnd.android.cursor.item/";

// The property as Tobrel reads it: its values without control characters (but the tab)
// and without the spaces around them, and Android's nickname as a NICKNAME. Whether
// control characters were left out.
// Properties whose values the fields take, or which tell how to take them.
bool JeVlastnostPola(std::string_view nazov) {
    static constexpr std::string_view Nazvy[] = {
        "N",   "FN",  "NICKNAME", "X-NICKNAME", "TITLE",      "URL",
        "ADR", "TEL", "EMAIL",    "ORG",        "X-ABSHOWAS", "KIND",
        "X-ANDROID-CUSTOM",
    };
    return std::find(std::begin(Nazvy), std::end(Nazvy), nazov) != std::end(Nazvy);
}

// Every control character but the tab and the line break (LF) left out; whether there
// was one.
bool VynechajRiadiaceOkremZlomov(std::string& text) {
    if (text.find('\n') == std::string::npos)
        return VynechajRiadiaceZnaky(text);
    bool vynechane = false;
    std::string vysledok;
    std::size_t zaciatok = 0;
    for (std::size_t koniec = 0; koniec != std::string::npos; zaciatok = koniec + 1) {
        koniec = text.find('\n', zaciatok);
        std::string riadok = text.substr(zaciatok, koniec - zaciatok);
        vynechane = VynechajRiadiaceZnaky(riadok) || vynechane;
        vysledok += riadok;
        if (koniec != std::string::npos)
            vysledok += '\n';
    }
    text = std::move(vysledok);
    return vynechane;
}

bool Uprav(Vlastnost& v) {
    bool riadiace = false;
    // A field is one line: a line break in what a field takes is a space. The kept
    // properties (a note...) keep theirs.
    const bool doPola = JeVlastnostPola(v.nazov);
    for (std::string& hodnota : v.hodnoty) {
        if (doPola)
            std::replace(hodnota.begin(), hodnota.end(), '\n', ' ');
        riadiace = VynechajRiadiaceOkremZlomov(hodnota) || riadiace;
        Orez(hodnota);
    }
    if (v.nazov == "X-ANNIVERSARY")
        // What a 2.1 card has for it; the kept card is a 4.0 one, which has it as such.
        v.nazov = "ANNIVERSARY";
    if (v.nazov != "X-ANDROID-CUSTOM")
        return riadiace;
    if (std::all_of(v.hodnoty.begin() + std::min<std::size_t>(1, v.hodnoty.size()), v.hodnoty.end(),
                    [](const std::string& h) { return h.empty(); }))
        v.hodnoty.clear();
    else if (v.Hodnota() == std::string(PredponaAndroidu) + "nickname")
        v = Vlastnost{"NICKNAME", {}, 0, {v.Hodnota(1)}, false, false};
    return riadiace;
}

// A display name that only repeats the nickname or the e-mail, or is the placeholder
// "Kontakt N" that Tobrel writes for a contact without a name, names nobody.
bool JeNahradneMeno(const std::string& fn, const Kontakt& k) {
    if (fn == k.prezyvka || fn == k.email)
        return true;
    constexpr std::string_view Predpona = "Kontakt ";
    return fn.size() > Predpona.size() && fn.starts_with(Predpona) &&
           std::all_of(fn.begin() + Predpona.size(), fn.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

void MenoZoZobrazovaneho(const std::string& fn, Kontakt& k) {
    const auto zaciatok = fn.find_first_not_of(" \t");
    if (zaciatok == std::string::npos)
        return;
    const auto medzera = fn.find_first_of(" \t", zaciatok);
    k.meno =
        fn.substr(zaciatok, medzera == std::string::npos ? std::string::npos : medzera - zaciatok);
    if (medzera == std::string::npos)
        return;
    const auto zvysok = fn.find_first_not_of(" \t", medzera);
    if (zvysok != std::string::npos)
        k.priezvisko = fn.substr(zvysok);
}


// A display name that a first name and a surname cannot be told apart in: a comma joins
// what a space must not split ("Firma, a.s.", "Novák, Ján").
bool JeCelymMenom(const std::string& fn) {
    return fn.find(',') != std::string::npos;
}

// How many octets a property takes in the kept card, near enough to keep cards of at most
// NajvacsiaZachovanaKarta.
std::size_t Velkost(const Vlastnost& v) {
    std::size_t velkost = v.nazov.size() + v.skupina.size() + 3;
    for (const auto& [nazov, hodnota] : v.parametre)
        velkost += nazov.size() + hodnota.size() + 2;
    for (const std::string& typ : v.typy)
        velkost += typ.size() + 1;
    for (const std::string& hodnota : v.hodnoty)
        velkost += hodnota.size() + 1;
    return velkost;
}

// The fields of k that code page 1250 cannot hold get their closest form; each one's exact
// text goes with the card. The exact fields, when any was changed.
std::optional<Kontakt> Pribliz(Kontakt& k, ZachovanaKarta& karta) {
    std::optional<Kontakt> presny;
    for (const auto pole : PoliaKontaktu) {
        // Asked without making the field's bytes in the code page.
        if (!PrvyZnakMimoCp1250(k.*pole))
            continue;
        if (!presny)
            presny = k;
        Vlastnost v;
        v.nazov = NazovPresnehoTextu(pole);
        v.hodnoty = {k.*pole};
        karta.vlastnosti.push_back(std::move(v));
        k.*pole = NajblizsiTvarCp1250(k.*pole);
    }
    return presny;
}

} // namespace

MapovanyKontakt Mapuj(Karta karta) {
    MapovanyKontakt vysledok;
    Kontakt& k = vysledok.kontakt;
    std::vector<std::string>& nezachovane = vysledok.nezachovane;

    std::vector<Vlastnost>& vlastnosti = karta.vlastnosti;
    bool riadiace = false;
    for (Vlastnost& v : vlastnosti)
        riadiace = Uprav(v) || riadiace;
    // They draw nothing, a terminal takes them for commands and a vCard cannot hold them:
    // the card is told once.
    if (riadiace)
        nezachovane.emplace_back("riadiace znaky");

    std::vector<const Vlastnost*> adresy, telefony, mobily, emaily, organizacie;
    const Vlastnost* meno = nullptr;
    const Vlastnost* zobrazovane = nullptr;
    const Vlastnost* prezyvka = nullptr;
    const Vlastnost* funkcia = nullptr;
    const Vlastnost* web = nullptr;
    // The card says it is an organisation's (vCard 4.0's KIND, Apple's X-ABShowAs).
    bool firma = false;
    for (const Vlastnost& v : vlastnosti) {
        // Compared as a view: its length first, no strlen of the literal.
        const std::string_view nazov = v.nazov;
        if ((nazov == "KIND" && SkladajHodnotu(v.Hodnota()) == "org") ||
            (nazov == "X-ABSHOWAS" && SkladajHodnotu(v.Hodnota()) == "company"))
            firma = true;
        if (nazov == "UID" && vysledok.karta.uid.empty())
            vysledok.karta.uid = v.Hodnota();
        if (JePrazdna(v) && nazov != "N")
            continue;
        const auto prva = [&](const Vlastnost*& miesto) {
            if (!miesto)
                miesto = &v;
        };
        if (nazov == "N")
            prva(meno);
        else if (nazov == "FN")
            prva(zobrazovane);
        else if (nazov == "NICKNAME" || nazov == "X-NICKNAME")
            prva(prezyvka);
        else if (nazov == "TITLE")
            prva(funkcia);
        else if (nazov == "URL")
            prva(web);
        else if (nazov == "ADR")
            adresy.push_back(&v);
        else if (nazov == "TEL")
            (JeMobil(v) ? mobily : telefony).push_back(&v);
        else if (nazov == "EMAIL")
            emaily.push_back(&v);
        else if (nazov == "ORG")
            organizacie.push_back(&v);
    }

    // What the fields hold whole: it is not kept again. A name, nicknames or an address of
    // more parts than the fields take are kept whole, and so is a property of a group (its
    // label is another property of the group); they are written back in their place.
    std::vector<const Vlastnost*> vPoliach{zobrazovane};
    const auto pouzi = [&](const Vlastnost* v, bool celaVPoliach) {
        if (v && celaVPoliach && v->skupina.empty())
            vPoliach.push_back(v);
    };
    const auto neprazdnych = [](const Vlastnost& v) {
        return std::count_if(v.hodnoty.begin(), v.hodnoty.end(),
                             [](const std::string& h) { return !h.empty(); });
    };

    if (prezyvka) {
        k.prezyvka = TextPola(*prezyvka);
        pouzi(prezyvka, neprazdnych(*prezyvka) <= 1 && prezyvka->hodnoty.size() <= 1);
    }
    if (funkcia) {
        k.funkcia = funkcia->Hodnota();
        pouzi(funkcia, true);
    }
    if (web) {
        k.web = web->Hodnota();
        pouzi(web, true);
    }

    if (const Vlastnost* adresa =
            Vyber(adresy, [](const Vlastnost& v) { return v.MaTyp("home"); })) {
        // P. O. box; extended address; street; locality; region; postal code; country.
        k.ulica = adresa->Hodnota(2);
        k.mesto = adresa->Hodnota(3);
        k.psc = adresa->Hodnota(5);
        bool ibaPolia = adresa->hodnoty.size() <= 7;
        for (const std::size_t i : {0, 1, 4, 6})
            ibaPolia = ibaPolia && adresa->Hodnota(i).empty();
        pouzi(adresa, ibaPolia);
    }

    std::vector<const Vlastnost*> hlasove;
    for (const Vlastnost* v : telefony)
        if (!JeInyTelefon(*v))
            hlasove.push_back(v);
    const Vlastnost* telefon = Vyber(hlasove, Ziadna);
    const Vlastnost* mobil = Vyber(mobily, Ziadna);
    // A number of the other kind fills a field still empty before it is kept as another.
    if (!mobil)
        mobil = PrvaIna(hlasove, telefon);
    if (!telefon)
        telefon = PrvaIna(mobily, mobil);
    if (telefon) {
        k.telefon = TextPola(*telefon);
        pouzi(telefon, true);
    }
    if (mobil) {
        k.mobil = TextPola(*mobil);
        pouzi(mobil, true);
    }

    if (const Vlastnost* email = Vyber(emaily, Ziadna)) {
        k.email = email->Hodnota();
        pouzi(email, true);
    }

    if (meno) {
        k.meno = meno->Hodnota(1);
        k.priezvisko = meno->Hodnota(0);
        bool ibaPolia = meno->hodnoty.size() <= 5;
        for (const std::size_t i : {2, 3, 4})
            ibaPolia = ibaPolia && meno->Hodnota(i).empty();
        pouzi(meno, ibaPolia);
    }
    const auto organizacia = std::find_if(organizacie.begin(), organizacie.end(),
                                          [](const Vlastnost* v) { return !v->Hodnota().empty(); });
    const std::string nazovOrganizacie =
        organizacia == organizacie.end() ? std::string() : (*organizacia)->Hodnota();
    if (k.meno.empty() && k.priezvisko.empty()) {
        const std::string fn = zobrazovane && !JeNahradneMeno(zobrazovane->Hodnota(), k)
                                   ? zobrazovane->Hodnota()
                                   : std::string();
        // An organisation's name is one name: it is not split into a first name and a
        // surname.
        if (!fn.empty() &&
            (firma || JeCelymMenom(fn) ||
             (!nazovOrganizacie.empty() && SkladajHodnotu(fn) == SkladajHodnotu(nazovOrganizacie))))
            k.priezvisko = fn;
        else if (!fn.empty())
            MenoZoZobrazovaneho(fn, k);
        else
            k.priezvisko = nazovOrganizacie;
    }

    // Everything else goes with the card as it came: the organisation too, which the
    // surname may repeat but which is more than a name.
    ZachovanaKarta& zachovana = vysledok.karta;
    std::size_t velkost = 0;
    for (Vlastnost& v : vlastnosti) {
        if (std::find(vPoliach.begin(), vPoliach.end(), &v) != vPoliach.end() ||
            (JePrazdna(v) && v.nazov != "N") || OPodobeKarty(v.nazov) || v.nazov == "UID")
            continue;
        velkost += Velkost(v);
        zachovana.vlastnosti.push_back(std::move(v));
    }
    // A display name of the card's own ("Ing. Peter Horváth") goes out again while the
    // fields give the name they gave here.
    if (zobrazovane && (!k.meno.empty() || !k.priezvisko.empty()) &&
        zobrazovane->Hodnota() != ZobrazovaneMenoVcard(k, 0)) {
        zachovana.vlastnosti.push_back(*zobrazovane);
        Vlastnost meno;
        meno.nazov = NazovMenaZobrazovaneho;
        meno.hodnoty = {ZobrazovaneMenoVcard(k, 0)};
        zachovana.vlastnosti.push_back(std::move(meno));
    }
    if (velkost > NajvacsiaZachovanaKarta) {
        zachovana.vlastnosti.clear();
        nezachovane.emplace_back("ďalšie údaje karty väčšej ako 1 MB");
    }
    vysledok.presny = Pribliz(k, zachovana);
    return vysledok;
}
