#include "mapovanie.h"

#include "ascii.h"
#include "skladanie.h"
#include "znaky.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace {

// Kinds of data Tobrel has no field for, by property name.
const std::map<std::string_view, std::string_view> DruhyUdajov = {
    {"NOTE", "poznámka"},
    {"BDAY", "narodeniny"},
    {"ANNIVERSARY", "výročie"},
    {"X-ANNIVERSARY", "výročie"},
    {"PHOTO", "fotografia"},
    {"LOGO", "logo"},
    {"SOUND", "zvuk"},
    {"KEY", "kľúč"},
    {"ROLE", "úloha"},
    {"CATEGORIES", "skupiny"},
    {"IMPP", "okamžité správy"},
    {"X-AIM", "okamžité správy"},
    {"X-ICQ", "okamžité správy"},
    {"X-JABBER", "okamžité správy"},
    {"X-SKYPE", "okamžité správy"},
    {"X-SKYPE-USERNAME", "okamžité správy"},
    {"X-MSN", "okamžité správy"},
    {"X-YAHOO", "okamžité správy"},
    {"X-GOOGLE-TALK", "okamžité správy"},
    {"X-QQ", "okamžité správy"},
    {"GEO", "poloha"},
    {"TZ", "časové pásmo"},
    {"GENDER", "pohlavie"},
    {"X-GENDER", "pohlavie"},
    {"RELATED", "vzťahy"},
    {"X-ABRELATEDNAMES", "vzťahy"},
    {"X-SPOUSE", "vzťahy"},
    {"X-SOCIALPROFILE", "profily na sociálnych sieťach"},
    {"X-PHONETIC-FIRST-NAME", "fonetické mená"},
    {"X-PHONETIC-LAST-NAME", "fonetické mená"},
    {"X-PHONETIC-MIDDLE-NAME", "fonetické mená"},
    {"X-ABDATE", "dátumy"},
};

// Properties that hold nothing of the contact itself.
bool JePomocna(std::string_view nazov) {
    static constexpr std::string_view Pomocne[] = {
        "FN",           "VERSION",     "PRODID",         "REV",
        "UID",          "X-ABLABEL",   "X-ABUID",        "KIND",
        "LABEL",        "SORT-STRING", "SOURCE",         "NAME",
        "CLASS",        "MAILER",      "PROFILE",        "X-ABSHOWAS",
        "CLIENTPIDMAP", "X-ABADR",     "X-MOZILLA-HTML", "X-MS-OL-DEFAULT-POSTAL-ADDRESS",
        "X-WAB-GENDER",
    };
    return std::find(std::begin(Pomocne), std::end(Pomocne), nazov) != std::end(Pomocne);
}

bool JePrazdna(const Vlastnost& v) {
    return !v.binarna && std::all_of(v.hodnoty.begin(), v.hodnoty.end(),
                                     [](const std::string& h) { return h.empty(); });
}

bool JeMobil(const Vlastnost& v) {
    return v.MaTyp("cell") || v.MaTyp("mobile") || v.MaTyp("iphone");
}

bool JeInyTelefon(const Vlastnost& v) {
    return v.MaTyp("fax") || v.MaTyp("pager");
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
    const auto medzera = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t koniec = text.size();
    while (koniec > 0 && medzera(text[koniec - 1]))
        --koniec;
    std::size_t zaciatok = 0;
    while (zaciatok < koniec && medzera(text[zaciatok]))
        ++zaciatok;
    if (zaciatok > 0 || koniec < text.size())
        text = text.substr(zaciatok, koniec - zaciatok);
}

// What Android keeps beyond vCard 2.1 it writes as X-ANDROID-CUSTOM, its kind of data
// first: "vnd.android.cursor.item/nickname;Jano;1;;;".
constexpr std::string_view PredponaAndroidu = "vnd.android.cursor.item/";
const std::map<std::string_view, std::string_view> DruhyAndroidu = {
    {"relation", "vzťahy"},
    {"contact_event", "dátumy"},
    {"im", "okamžité správy"},
    {"note", "poznámka"},
    {"organization", "organizácia"},
    {"photo", "fotografia"},
    {"group_membership", "skupiny"},
    {"sip_address", "adresy SIP"},
    {"website", "ďalšie stránky WWW"},
};

// The property as Tobrel reads it: its values without control characters (but the tab)
// and without the spaces around them, and Android's nickname as a NICKNAME. Whether
// control characters were left out.
bool Uprav(Vlastnost& v) {
    bool riadiace = false;
    for (std::string& hodnota : v.hodnoty) {
        riadiace = VynechajRiadiaceZnaky(hodnota) || riadiace;
        Orez(hodnota);
    }
    if (v.nazov != "X-ANDROID-CUSTOM")
        return riadiace;
    if (std::all_of(v.hodnoty.begin() + std::min<std::size_t>(1, v.hodnoty.size()), v.hodnoty.end(),
                    [](const std::string& h) { return h.empty(); }))
        v.hodnoty.clear();
    else if (v.Hodnota() == std::string(PredponaAndroidu) + "nickname")
        v = Vlastnost{"NICKNAME", {}, 0, {v.Hodnota(1)}, false, false};
    return riadiace;
}

std::string DruhAndroidu(const Vlastnost& v) {
    std::string_view druh = v.Hodnota();
    if (druh.starts_with(PredponaAndroidu))
        druh.remove_prefix(PredponaAndroidu.size());
    if (const auto it = DruhyAndroidu.find(druh); it != DruhyAndroidu.end())
        return std::string(it->second);
    return "iné údaje (Android: " + std::string(druh) + ")";
}

// "tel:+421 2 1234" of a URI value without its scheme.
std::string Telefon(const Vlastnost& v) {
    constexpr std::string_view predpona = "tel:";
    const std::string& hodnota = v.Hodnota();
    if (v.uri && hodnota.size() >= predpona.size() &&
        std::equal(predpona.begin(), predpona.end(), hodnota.begin(),
                   [](char a, char b) { return a == MalePismenoAscii(b); }))
        return hodnota.substr(predpona.size());
    return hodnota;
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

} // namespace

MapovanyKontakt Mapuj(Karta karta) {
    MapovanyKontakt vysledok;
    Kontakt& k = vysledok.kontakt;
    std::vector<std::string>& nezachovane = vysledok.nezachovane;

    std::vector<Vlastnost>& vlastnosti = karta.vlastnosti;
    bool riadiace = false;
    for (Vlastnost& v : vlastnosti)
        riadiace = Uprav(v) || riadiace;
    // They draw nothing, and a terminal takes them for commands; the card is told once.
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
        if ((v.nazov == "KIND" && SkladajHodnotu(v.Hodnota()) == "org") ||
            (v.nazov == "X-ABSHOWAS" && SkladajHodnotu(v.Hodnota()) == "company"))
            firma = true;
        if (JePrazdna(v) && v.nazov != "N")
            continue;
        const auto prva = [&](const Vlastnost*& miesto, std::string_view druh) {
            if (!miesto)
                miesto = &v;
            else
                nezachovane.emplace_back(druh);
        };
        if (v.nazov == "N")
            prva(meno, "ďalšie mená");
        else if (v.nazov == "FN")
            zobrazovane = zobrazovane ? zobrazovane : &v;
        else if (v.nazov == "NICKNAME" || v.nazov == "X-NICKNAME")
            prva(prezyvka, "ďalšie prezývky");
        else if (v.nazov == "TITLE")
            prva(funkcia, "ďalšie funkcie");
        else if (v.nazov == "URL")
            prva(web, "ďalšie stránky WWW");
        else if (v.nazov == "ADR")
            adresy.push_back(&v);
        else if (v.nazov == "TEL")
            (JeMobil(v) ? mobily : telefony).push_back(&v);
        else if (v.nazov == "EMAIL")
            emaily.push_back(&v);
        else if (v.nazov == "ORG")
            organizacie.push_back(&v);
        else if (v.nazov == "X-ANDROID-CUSTOM")
            nezachovane.push_back(DruhAndroidu(v));
        else if (const auto druh = DruhyUdajov.find(v.nazov); druh != DruhyUdajov.end())
            nezachovane.emplace_back(druh->second);
        else if (!JePomocna(v.nazov))
            nezachovane.push_back("iné údaje (" + v.nazov + ")");
    }

    if (prezyvka) {
        k.prezyvka = prezyvka->Hodnota();
        if (std::count_if(prezyvka->hodnoty.begin(), prezyvka->hodnoty.end(),
                          [](const std::string& h) { return !h.empty(); }) > 1)
            nezachovane.emplace_back("ďalšie prezývky");
    }
    if (funkcia)
        k.funkcia = funkcia->Hodnota();
    if (web)
        k.web = web->Hodnota();

    if (const Vlastnost* adresa =
            Vyber(adresy, [](const Vlastnost& v) { return v.MaTyp("home"); })) {
        // P. O. box; extended address; street; locality; region; postal code; country.
        k.ulica = adresa->Hodnota(2);
        k.mesto = adresa->Hodnota(3);
        k.psc = adresa->Hodnota(5);
        for (const std::size_t i : {0, 1, 4, 6})
            if (!adresa->Hodnota(i).empty()) {
                nezachovane.emplace_back("časti adresy (štát, kraj, P. O. Box)");
                break;
            }
        if (adresa->hodnoty.size() > 7)
            nezachovane.emplace_back("časti adresy (štát, kraj, P. O. Box)");
        for (std::size_t i = 1; i < adresy.size(); ++i)
            nezachovane.emplace_back("ďalšie adresy");
    }

    std::vector<const Vlastnost*> hlasove;
    for (const Vlastnost* v : telefony)
        if (!JeInyTelefon(*v))
            hlasove.push_back(v);
    const Vlastnost* telefon = Vyber(hlasove, Ziadna);
    const Vlastnost* mobil = mobily.empty() ? nullptr : mobily.front();
    // A number of the other kind fills a field still empty before it counts as extra.
    if (!mobil)
        mobil = PrvaIna(hlasove, telefon);
    if (!telefon)
        telefon = PrvaIna(mobily, mobil);
    if (telefon)
        k.telefon = Telefon(*telefon);
    if (mobil)
        k.mobil = Telefon(*mobil);
    const std::size_t telefonov = telefony.size() + mobily.size();
    for (std::size_t i = (telefon ? 1 : 0) + (mobil ? 1 : 0); i < telefonov; ++i)
        nezachovane.emplace_back("ďalšie telefónne čísla");

    if (const Vlastnost* email = Vyber(emaily, Ziadna)) {
        k.email = email->Hodnota();
        for (std::size_t i = 1; i < emaily.size(); ++i)
            nezachovane.emplace_back("ďalšie e-mailové adresy");
    }

    if (meno) {
        k.meno = meno->Hodnota(1);
        k.priezvisko = meno->Hodnota(0);
        for (const std::size_t i : {2, 3, 4})
            if (!meno->Hodnota(i).empty()) {
                nezachovane.emplace_back("stredné mená a tituly");
                break;
            }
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
        if (!fn.empty() && (firma || (!nazovOrganizacie.empty() &&
                                      SkladajHodnotu(fn) == SkladajHodnotu(nazovOrganizacie))))
            k.priezvisko = fn;
        else if (!fn.empty())
            MenoZoZobrazovaneho(fn, k);
        else
            k.priezvisko = nazovOrganizacie;
    }
    for (auto it = organizacie.begin(); it != organizacie.end(); ++it) {
        const Vlastnost& v = **it;
        const bool jeMenom = it == organizacia && k.meno.empty() &&
                             SkladajHodnotu(v.Hodnota()) == SkladajHodnotu(k.priezvisko);
        const bool maDalsieCasti =
            v.hodnoty.size() > 1 && std::any_of(v.hodnoty.begin() + 1, v.hodnoty.end(),
                                                [](const std::string& h) { return !h.empty(); });
        if (!jeMenom || maDalsieCasti)
            nezachovane.emplace_back("organizácia");
    }
    return vysledok;
}
