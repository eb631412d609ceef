/*
 * Turns a parsed card into labelled rows in Slovak for showing to a person, plus the bytes of one
 * embedded photo. A builder object first collects the labels of property groups, then sends each
 * property to a branch that formats it and files it under a kind. The rows are handed out kind by
 * kind, with card order kept inside a kind. Constant tables give the Slovak words, and a name or
 * type missing from them is shown as the card has it. The date, type and address formatters at the
 * end also work on their own; a date they cannot interpret comes back as written, apart from
 * surrounding whitespace.
 */
#include "udaje_karty.h"

#include "ascii.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace {

// One row of a lookup table, from the card's word to the word shown. Najdi compares exactly, so a
// key must be in the letter case the caller passes.
struct Preklad {
    std::string_view z;
    std::string_view na;
};

// Several keys may share one word, as "cell" and "mobile" do; DruhySlovensky removes the repeats
// after translating.
constexpr Preklad Druhy[] = {
    {"work", "práca"},
    {"home", "domov"},
    {"cell", "mobil"},
    {"mobile", "mobil"},
    {"fax", "fax"},
    {"pager", "pager"},
    {"other", "iné"},
    {"text", "SMS"},
    {"video", "video"},
    {"textphone", "textový telefón"},
    {"car", "auto"},
    {"isdn", "ISDN"},
    {"modem", "modem"},
    {"bbs", "modem"},
    {"msg", "odkazovač"},
    {"main", "hlavné"},
    {"intl", "zahraničná"},
    {"dom", "vnútroštátna"},
    {"postal", "poštová"},
    {"parcel", "balíky"},
    {"spouse", "manžel/manželka"},
    {"child", "dieťa"},
    {"parent", "rodič"},
    {"sibling", "súrodenec"},
    {"friend", "priateľ"},
    {"colleague", "kolega"},
    {"co-worker", "kolega"},
    {"neighbor", "sused"},
    {"kin", "príbuzný"},
    {"emergency", "v núdzi"},
};

// Types that every such property has, or that only order them.
constexpr std::string_view BezvyznamneDruhy[] = {"voice", "internet", "pref"};

// The labels Apple's programs write in a group's X-ABLabel.
constexpr Preklad MenovkyApple[] = {
    {"Mobile", "mobil"},
    {"iPhone", "iPhone"},
    {"Home", "domov"},
    {"Work", "práca"},
    {"Main", "hlavné"},
    {"HomeFAX", "fax domov"},
    {"WorkFAX", "fax práca"},
    {"OtherFAX", "iný fax"},
    {"Pager", "pager"},
    {"Other", "iné"},
    {"HomePage", "domovská stránka"},
    {"Anniversary", "výročie"},
    {"Father", "otec"},
    {"Mother", "matka"},
    {"Parent", "rodič"},
    {"Brother", "brat"},
    {"Sister", "sestra"},
    {"Child", "dieťa"},
    {"Friend", "priateľ"},
    {"Spouse", "manžel/manželka"},
    {"Partner", "partner"},
    {"Assistant", "asistent"},
    {"Manager", "nadriadený"},
};

// Instant messaging, by the scheme of an IMPP address or the X- property of older cards.
constexpr Preklad SchemySprav[] = {
    {"xmpp", "XMPP"},         {"skype", "Skype"}, {"aim", "AIM"},     {"icq", "ICQ"},
    {"msnim", "MSN"},         {"msn", "MSN"},     {"ymsgr", "Yahoo"}, {"sip", "SIP"},
    {"gtalk", "Google Talk"}, {"irc", "IRC"},     {"qq", "QQ"},       {"gg", "Gadu-Gadu"},
    {"matrix", "Matrix"},
};
// Here the property name itself tells the service, unlike IMPP, where the scheme in the value
// does.
constexpr Preklad VlastnostiSprav[] = {
    {"X-AIM", "AIM"},
    {"X-ICQ", "ICQ"},
    {"X-JABBER", "XMPP"},
    {"X-MSN", "MSN"},
    {"X-YAHOO", "Yahoo"},
    {"X-SKYPE", "Skype"},
    {"X-SKYPE-USERNAME", "Skype"},
    {"X-GADUGADU", "Gadu-Gadu"},
    {"X-GOOGLE-TALK", "Google Talk"},
    {"X-QQ", "QQ"},
    {"X-TWITTER", "Twitter"},
};

// These are all shown under the one label "Výročie", with the value read as a date.
constexpr std::string_view VlastnostiVyrocia[] = {"ANNIVERSARY", "X-ANNIVERSARY",
                                                  "X-EVOLUTION-ANNIVERSARY", "X-MS-ANNIVERSARY",
                                                  "X-KADDRESSBOOK-X-ANNIVERSARY"};

// N is the name in parts, which the fields and the full name (FN) show already.
constexpr std::string_view Skryte[] = {
    "VERSION", "PRODID",  "REV",        "UID",         "KIND",           "SOURCE",    "CLIENTPIDMAP",
    "XML",     "X-ABUID", "X-ABSHOWAS", "X-IRMC-LUID", "X-MOZILLA-HTML", "X-ABLABEL", "N"};

// Names for properties without a branch of their own in Pridaj; one not listed here is shown under
// its raw property name.
constexpr Preklad MenaInych[] = {
    {"FN", "Celé meno"},
    {"RELATED", "Vzťah"},
    {"NICKNAME", "Prezývka"},
    {"TITLE", "Funkcia"},
    {"ROLE", "Rola"},
};

// Indexed by month minus one; used just for dates that have a year and a month but no day.
constexpr std::string_view Mesiace[] = {"január",    "február", "marec",    "apríl",
                                        "máj",       "jún",     "júl",      "august",
                                        "september", "október", "november", "december"};

// Linear search that returns the first match. The result views the table's own text, which lives
// as long as the program, so it stays valid even when `z` was a temporary.
template <std::size_t N>
std::optional<std::string_view> Najdi(const Preklad (&tabulka)[N], std::string_view z) {
    for (const Preklad& p : tabulka)
        if (p.z == z)
            return p.na;
    return std::nullopt;
}

template <std::size_t N> bool Obsahuje(const std::string_view (&zoznam)[N], std::string_view x) {
    return std::find(std::begin(zoznam), std::end(zoznam), x) != std::end(zoznam);
}

// False for empty text, which callers rely on: a missing month is refused, and an empty post box
// gets no "P. O. Box" prefix.
bool SuCislice(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects digits already checked by SuCislice and has no overflow check; callers here pass at most
// four digits.
int Cislo(std::string_view cislice) {
    int n = 0;
    for (char c : cislice)
        n = n * 10 + (c - '0');
    return n;
}

// The month must be 1 to 12, as it indexes the array; DatumSlovensky tests that first. Year 0
// stands for an unknown year and allows 29 February, so a birthday "--0229" is accepted, while
// 1900 gives 28 and 2000 gives 29.
int DniVMesiaci(int mesiac, int rok) {
    constexpr int dni[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mesiac == 2 && rok != 0 && !(rok % 4 == 0 && (rok % 100 != 0 || rok % 400 == 0)))
        return 28;
    return dni[mesiac - 1];
}

// "1430", "143000", "14:30", "14:30:00", each perhaps followed by "Z" or a zone; the
// zone is not shown. Nothing when it is not a time; "" for midnight.
std::optional<std::string> CasSlovensky(std::string_view cas) {
    // Everything from the first zone character on is cut off unchecked; without one, npos makes
    // substr take the whole text.
    const std::size_t zona = cas.find_first_of("Z+-");
    std::string cislice;
    for (char c : cas.substr(0, zona))
        if (c != ':')
            cislice += c;
    // Four digits are hours and minutes, six add seconds. Checking this first keeps the substr and
    // Cislo calls below within digits.
    if (!SuCislice(cislice) || (cislice.size() != 4 && cislice.size() != 6))
        return std::nullopt;
    const int hodiny = Cislo(cislice.substr(0, 2));
    const int minuty = Cislo(cislice.substr(2, 2));
    const int sekundy = cislice.size() == 6 ? Cislo(cislice.substr(4, 2)) : 0;
    // Second 60 is let through, as a leap second is written that way.
    if (hodiny > 23 || minuty > 59 || sekundy > 60)
        return std::nullopt;
    // An empty string differs from nullopt: the time is valid, but the caller shows the date
    // alone.
    if (hodiny == 0 && minuty == 0 && sekundy == 0)
        return std::string();
    // The hour loses its leading zero, the minutes keep theirs and seconds are not shown: "090530"
    // becomes "9:05".
    std::string text = std::to_string(hodiny) + ':' + cislice.substr(2, 2);
    return text;
}

// A label of Apple's form "_$!<Mobile>!$_" in Slovak; one of the person's own as written.
std::string MenovkaSkupiny(std::string_view menovka) {
    // The wrapper takes four characters on each side, so more than 8 means there is something
    // inside. An inner label missing from the table is shown without its wrapper.
    if (menovka.size() > 8 && menovka.substr(0, 4) == "_$!<" &&
        menovka.substr(menovka.size() - 4) == ">!$_") {
        const std::string_view vnutri = menovka.substr(4, menovka.size() - 8);
        return std::string(Najdi(MenovkyApple, vnutri).value_or(vnutri));
    }
    return std::string(BezMedzierOkolo(menovka));
}

// Gives "Telefón (práca)" for a known type and plain "Telefón" when `druh` is empty.
std::string SNazvom(std::string nazov, const std::string& druh) {
    if (!druh.empty())
        nazov += " (" + druh + ')';
    return nazov;
}

// Blank parts are skipped before the separator is added, so a missing middle part leaves no
// doubled or trailing separator.
std::string Spoj(const std::vector<std::string>& casti, std::string_view medzi) {
    std::string text;
    for (const std::string& cast : casti) {
        const std::string_view c = BezMedzierOkolo(cast);
        if (c.empty())
            continue;
        if (!text.empty())
            text += medzi;
        text += c;
    }
    return text;
}

// Accepts both the standard alphabet and the URL one, where '-' and '_' stand for '+' and '/'.
// Returns -1 for any other character, including '='.
int HodnotaBase64(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+' || c == '-')
        return 62;
    if (c == '/' || c == '_')
        return 63;
    return -1;
}

// Whitespace (left by folding) is skipped; a character outside base64 gives nothing.
std::optional<std::string> ZBase64(std::string_view text) {
    std::string bajty;
    bajty.reserve(text.size() / 4 * 3);
    // Bits wait here until a whole byte is ready. Four characters of 6 bits give 3 bytes: "TWFu"
    // becomes "Man".
    unsigned zasobnik = 0;
    int bitov = 0;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        // Padding ends the data: nothing after it is looked at, and leftover bits that do not fill
        // a byte are dropped. Missing padding is therefore accepted too.
        if (c == '=')
            break;
        const int h = HodnotaBase64(c);
        if (h < 0)
            return std::nullopt;
        // Bits already written out are shifted off the top, which is well defined because the type
        // is unsigned; just the lowest `bitov` bits still matter.
        zasobnik = (zasobnik << 6) | static_cast<unsigned>(h);
        bitov += 6;
        if (bitov >= 8) {
            bitov -= 8;
            bajty += static_cast<char>((zasobnik >> bitov) & 0xFF);
        }
    }
    return bajty;
}

// Decodes "a%20b" to "a b". A '%' without two hex digits after it is kept as a plain character,
// and '+' is not turned into a space.
std::string ZPercent(std::string_view text) {
    std::string bajty;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HodnotaHexCislice(text[i + 1]) >= 0 &&
            HodnotaHexCislice(text[i + 2]) >= 0) {
            bajty += static_cast<char>(HodnotaHexCislice(text[i + 1]) * 16 + HodnotaHexCislice(text[i + 2]));
            i += 2;
        } else {
            bajty += text[i];
        }
    }
    return bajty;
}

// The bytes of "data:image/jpeg;base64,..." (or of a data: URI without base64).
std::optional<std::string> ZDataUri(std::string_view uri) {
    // The first comma ends the header; later ones belong to the data. Without a comma there is no
    // data to decode.
    const std::size_t ciarka = uri.find(',');
    if (ciarka == std::string_view::npos)
        return std::nullopt;
    // Lowered so that ";BASE64" is recognised as well.
    const std::string hlavicka = MaleAscii(uri.substr(0, ciarka));
    const std::string_view data = uri.substr(ciarka + 1);
    // The length test must come first, or the subtraction would wrap around and substr would throw
    // for a short header.
    if (hlavicka.size() >= 7 && hlavicka.substr(hlavicka.size() - 7) == ";base64")
        return ZBase64(data);
    return ZPercent(data);
}

bool JeDataUri(std::string_view hodnota) {
    return ZacinaBezVelkostiAscii(BezMedzierOkolo(hodnota), "data:");
}

// An Apple card writes a date without a year with the year it stands for in
// X-APPLE-OMIT-YEAR ("1604-03-12", X-APPLE-OMIT-YEAR=1604).
std::string DatumVlastnosti(const Vlastnost& v) {
    // When the year matches the parameter, it is replaced by the "--" form for dates without a
    // year: "1604-03-12" becomes "--03-12" and is shown as "12. 3.". Otherwise the made-up year
    // would appear as a real one.
    std::string hodnota(BezMedzierOkolo(v.Hodnota()));
    for (const auto& [nazov, rok] : v.parametre)
        if (nazov == "X-APPLE-OMIT-YEAR" && rok.size() == 4 && hodnota.size() >= 8 &&
            hodnota.compare(0, 4, rok) == 0 && hodnota[4] == '-')
            return DatumSlovensky("--" + hodnota.substr(5));
    return DatumSlovensky(hodnota);
}

// Where each kind of item goes in the list.
enum Poradie : std::size_t {
    // The values index `zoznam_`, so their order here is the order in which the rows are shown.
    Narodeniny,
    Vyrocie,
    Organizacia,
    Telefon,
    Email,
    Adresa,
    Web,
    Spravy,
    Poznamka,
    Skupiny,
    Ine,
    // Must stay last: its value is the number of kinds and sets the size of `zoznam_`.
    PocetPoradi
};

// The constructor does all the sorting and formatting, and Vysledok then moves the result out.
class Zostavovac {
public:
    // Labels need a pass of their own, because a group's label may come after the property it
    // names. Group names are lowered here and in Druh, so "Item1" and "item1" meet; if a group has
    // several labels, the last one counts.
    explicit Zostavovac(const Karta& karta) {
        for (const Vlastnost& v : karta.vlastnosti)
            if (v.nazov == "X-ABLABEL" && !v.skupina.empty() && !BezMedzierOkolo(v.Hodnota()).empty())
                menovky_[MaleAscii(v.skupina)] = MenovkaSkupiny(v.Hodnota());
        for (const Vlastnost& v : karta.vlastnosti)
            Pridaj(v);
    }

    // Callable just on an rvalue, since it empties the object. The groups become a row here, once
    // all CATEGORIES have been gathered, and this must precede the loop that moves the rows out.
    UdajeKarty Vysledok() && {
        UdajeKarty udaje;
        Ukaz(Skupiny, "Skupiny", Spoj(zoznamSkupin_, ", "));
        for (auto& druh : zoznam_)
            for (UdajKarty& u : druh)
                udaje.udaje.push_back(std::move(u));
        udaje.fotografia = std::move(fotografia_);
        return udaje;
    }

private:
    void Pridaj(const Vlastnost& v) {
        const std::string& nazov = v.nazov;
        // rfind with position 0 tests only the start of the name, so this is a prefix check.
        if (Obsahuje(Skryte, nazov) || nazov.rfind("X-TOBREL-", 0) == 0)
            return;
        // Handled before the binary test below, which would otherwise drop an embedded photo.
        if (nazov == "PHOTO") {
            PridajFotografiu(v);
            return;
        }
        // Other embedded bytes, such as a sound or a logo, would make no readable row.
        if (v.binarna || JeDataUri(v.Hodnota()))
            return;
        const std::string druh = Druh(v);
        // The first matching branch wins. The last one shows any other property under its name
        // with its values joined, so data without a special format stays in view.
        if (nazov == "BDAY")
            Ukaz(Narodeniny, SNazvom("Narodeniny", druh), DatumVlastnosti(v));
        else if (Obsahuje(VlastnostiVyrocia, nazov))
            Ukaz(Vyrocie, SNazvom("Výročie", druh), DatumVlastnosti(v));
        else if (nazov == "ORG")
            PridajOrganizaciu(v, druh);
        else if (nazov == "TEL")
            Ukaz(Telefon, SNazvom("Telefón", druh), BezSchemy(v.Hodnota(), "tel:"));
        else if (nazov == "EMAIL")
            Ukaz(Email, SNazvom("E-mail", druh), BezSchemy(v.Hodnota(), "mailto:"));
        else if (nazov == "ADR")
            Ukaz(Adresa, SNazvom("Adresa", druh), AdresaSlovensky(v.hodnoty));
        else if (nazov == "URL")
            Ukaz(Web, SNazvom("Web", druh), v.Hodnota());
        else if (nazov == "IMPP")
            PridajSpravy(v, druh);
        else if (const auto sluzba = Najdi(VlastnostiSprav, nazov))
            Ukaz(Spravy, SNazvom("Okamžité správy", Spolu(std::string(*sluzba), druh)),
                 v.Hodnota());
        else if (nazov == "NOTE")
            Ukaz(Poznamka, SNazvom("Poznámka", druh), v.Hodnota());
        else if (nazov == "CATEGORIES")
            PridajSkupiny(v);
        else
            Ukaz(Ine, SNazvom(std::string(Najdi(MenaInych, nazov).value_or(nazov)), druh),
                 Spoj(v.hodnoty, ", "));
    }

    // A label given to the group takes precedence over the TYPE values: a "cell" number whose
    // group is labelled "_$!<Work>!$_" is shown as "práca".
    std::string Druh(const Vlastnost& v) const {
        if (!v.skupina.empty())
            if (const auto menovka = menovky_.find(MaleAscii(v.skupina)); menovka != menovky_.end())
                return menovka->second;
        return DruhySlovensky(v.typy);
    }

    // Puts the service before the type, as in "Skype, domov".
    static std::string Spolu(std::string prvy, const std::string& druhy) {
        if (!druhy.empty())
            prvy += ", " + druhy;
        return prvy;
    }

    // Trims first, so that leading whitespace does not hide the scheme: " TEL:112" gives "112".
    // Text after the scheme, parameters included, is kept.
    static std::string BezSchemy(std::string_view hodnota, std::string_view schema) {
        hodnota = BezMedzierOkolo(hodnota);
        if (ZacinaBezVelkostiAscii(hodnota, schema))
            hodnota.remove_prefix(schema.size());
        return std::string(hodnota);
    }

    // The rows are added only through here, so callers need not test for blank values: those make
    // no row. The value itself is stored as passed, not trimmed.
    void Ukaz(Poradie kam, std::string nazov, std::string hodnota) {
        if (BezMedzierOkolo(hodnota).empty())
            return;
        zoznam_[kam].push_back({std::move(nazov), std::move(hodnota)});
    }

    // The first value of ORG is the organisation and the rest are its units: "Firma;Predaj;Export"
    // gives the rows "Firma" and "Predaj, Export".
    void PridajOrganizaciu(const Vlastnost& v, const std::string& druh) {
        Ukaz(Organizacia, SNazvom("Organizácia", druh), std::string(BezMedzierOkolo(v.Hodnota())));
        // Also guards `begin() + 1`, which would be invalid on an empty list.
        if (v.hodnoty.size() > 1)
            Ukaz(Organizacia, SNazvom("Oddelenie", druh),
                 Spoj({v.hodnoty.begin() + 1, v.hodnoty.end()}, ", "));
    }

    // "xmpp:jan@jabber.sk" as "jan@jabber.sk" of the service XMPP; an address of a scheme
    // not known here is shown whole.
    void PridajSpravy(const Vlastnost& v, const std::string& druh) {
        const std::string_view adresa = BezMedzierOkolo(v.Hodnota());
        const std::size_t dvojbodka = adresa.find(':');
        // The scheme is lowered to match the table's keys. An address without a colon goes
        // straight to the row below.
        if (dvojbodka != std::string_view::npos)
            if (const auto sluzba = Najdi(SchemySprav, MaleAscii(adresa.substr(0, dvojbodka)))) {
                std::string_view ucet = adresa.substr(dvojbodka + 1);
                if (ucet.substr(0, 2) == "//")
                    ucet.remove_prefix(2);
                Ukaz(Spravy, SNazvom("Okamžité správy", Spolu(std::string(*sluzba), druh)),
                     std::string(ucet));
                return;
            }
        Ukaz(Spravy, SNazvom("Okamžité správy", druh), std::string(adresa));
    }

    // Every CATEGORIES of the card in one item, each group once.
    void PridajSkupiny(const Vlastnost& v) {
        // Names are compared exactly after trimming, so two that differ in letter case both stay,
        // in order of first appearance.
        for (const std::string& skupina : v.hodnoty) {
            const std::string meno(BezMedzierOkolo(skupina));
            if (!meno.empty() &&
                std::find(zoznamSkupin_.begin(), zoznamSkupin_.end(), meno) == zoznamSkupin_.end())
                zoznamSkupin_.push_back(meno);
        }
    }

    // The first embedded photo, or the preferred one; a photo at an address is shown as
    // the address.
    void PridajFotografiu(const Vlastnost& v) {
        const std::string_view hodnota = BezMedzierOkolo(v.Hodnota());
        // An empty PHOTO counts as no photo at all, unlike one whose data fails to decode.
        if (hodnota.empty())
            return;
        const bool vlozena = v.binarna || JeDataUri(hodnota);
        // A photo given by address becomes a row and leaves the embedded photo and its preference
        // untouched.
        if (!vlozena) {
            Ukaz(Ine, SNazvom("Fotografia", Druh(v)), std::string(hodnota));
            return;
        }
        // Preference 0 means none was given, and a lower number is better. With photos of
        // preference 0, 2, 1 and 1 in turn, the second and third each replace the one before; the
        // fourth does not, as 1 is not below 1.
        const bool lepsia = v.preferencia != 0 &&
                            (preferenciaFotografie_ == 0 || v.preferencia < preferenciaFotografie_);
        if (fotografia_ && !lepsia)
            return;
        // Bytes that are no base64 leave an empty photo: there is one, but it cannot be shown.
        fotografia_ =
            (JeDataUri(hodnota) ? ZDataUri(hodnota) : ZBase64(hodnota)).value_or(std::string());
        // Stored together with the photo, as the next one is compared with it.
        preferenciaFotografie_ = v.preferencia;
    }

    // From a lowered group name to its label as shown; complete before the first call of Pridaj.
    std::map<std::string, std::string> menovky_;
    // One list of rows for each value of Poradie.
    std::array<std::vector<UdajKarty>, PocetPoradi> zoznam_;
    std::vector<std::string> zoznamSkupin_;
    // Nothing when the card embeds no photo; an empty string when there is one that could not be
    // decoded.
    std::optional<std::string> fotografia_;
    int preferenciaFotografie_ = 0;
};

} // namespace

// The temporary builder is what allows the call of Vysledok, which needs an rvalue.
UdajeKarty UdajeNaUkazanie(const Karta& karta) {
    return Zostavovac(karta).Vysledok();
}

// Reads full dates, dates without a year and a year with a month, with an optional time:
// "1985-03-12T1430" becomes "12. 3. 1985 14:30". Anything else is returned trimmed but otherwise
// unchanged, so free text in a date property is still shown.
std::string DatumSlovensky(std::string_view hodnota) {
    const std::string_view text = BezMedzierOkolo(hodnota);
    // A "t" inside ordinary words also splits the text here; what follows then fails as a time,
    // and the whole text is returned.
    const std::size_t t = text.find_first_of("Tt");
    const std::string_view datum = text.substr(0, t);
    std::string cas;
    if (t != std::string_view::npos) {
        const auto c = CasSlovensky(text.substr(t + 1));
        if (!c)
            return std::string(text);
        if (!c->empty())
            cas = ' ' + *c;
    }

    // These view parts of `hodnota`. `rok` stays empty for the "--" forms, which is how the code
    // below knows there is no year.
    std::string_view rok, mesiac, den;
    // The length is tested first in each branch, so that indexing and substr stay inside the text.
    if (datum.size() == 8 && SuCislice(datum)) {
        rok = datum.substr(0, 4), mesiac = datum.substr(4, 2), den = datum.substr(6, 2);
    } else if (datum.size() == 10 && datum[4] == '-' && datum[7] == '-') {
        rok = datum.substr(0, 4), mesiac = datum.substr(5, 2), den = datum.substr(8, 2);
    } else if (datum.size() == 6 && datum.substr(0, 2) == "--") {
        mesiac = datum.substr(2, 2), den = datum.substr(4, 2);
    } else if (datum.size() == 7 && datum.substr(0, 2) == "--" && datum[4] == '-') {
        mesiac = datum.substr(2, 2), den = datum.substr(5, 2);
    } else if (datum.size() == 7 && datum[4] == '-' && SuCislice(datum.substr(0, 4)) &&
               SuCislice(datum.substr(5)) && cas.empty()) {
        // "1985-03" becomes "marec 1985". With a time to show, this branch is not taken and the
        // text stays as written.
        const int m = Cislo(datum.substr(5));
        if (m >= 1 && m <= 12)
            return std::string(Mesiace[m - 1]) + ' ' + std::string(datum.substr(0, 4));
        return std::string(text);
    } else {
        return std::string(text);
    }
    // The dashed forms were matched by length and dashes alone, so their parts may still hold
    // letters; Cislo must not see those.
    if ((!rok.empty() && !SuCislice(rok)) || !SuCislice(mesiac) || !SuCislice(den))
        return std::string(text);
    const int r = rok.empty() ? 0 : Cislo(rok);
    const int m = Cislo(mesiac);
    const int d = Cislo(den);
    // The month is tested before DniVMesiaci uses it as an index. "1985-02-29" fails here and is
    // returned as written, while "--0229" passes.
    if (m < 1 || m > 12 || d < 1 || d > DniVMesiaci(m, r))
        return std::string(text);
    // Day and month lose their leading zeros through the numbers; the year is copied as text and
    // keeps its four digits.
    std::string vysledok = std::to_string(d) + ". " + std::to_string(m) + '.';
    if (!rok.empty())
        vysledok += ' ' + std::string(rok);
    return vysledok + cas;
}

std::string DruhySlovensky(const std::vector<std::string>& typy) {
    std::vector<std::string> druhy;
    for (const std::string& typ : typy) {
        std::string_view t = BezMedzierOkolo(typ);
        // Stripped before the lookup, so "x-work" is translated like "work", and an unknown
        // "x-boat" is shown as "boat".
        if (t.substr(0, 2) == "x-")
            t.remove_prefix(2);
        if (t.empty() || Obsahuje(BezvyznamneDruhy, t))
            continue;
        std::string druh(Najdi(Druhy, t).value_or(t));
        // Compared after translation, so "cell" with "mobile" gives "mobil" once.
        if (std::find(druhy.begin(), druhy.end(), druh) == druhy.end())
            druhy.push_back(std::move(druh));
    }
    return Spoj(druhy, ", ");
}

// ADR lists post box, extended address, street, city, region, postcode and country. The rows put
// the street first and the postcode before the city: "12", "", "Hlavná 5", "Košice", "", "04001",
// "Slovensko" gives "Hlavná 5, P. O. Box 12, 04001 Košice, Slovensko".
std::string AdresaSlovensky(const std::vector<std::string>& casti) {
    const auto cast = [&](std::size_t i) {
        // A part the card left off the end counts as empty, so a short ADR needs no special case.
        return i < casti.size() ? std::string(BezMedzierOkolo(casti[i])) : std::string();
    };
    const std::string schranka = cast(0);
    std::vector<std::string> riadky = {cast(2),
                                       cast(1),
                                       SuCislice(schranka) ? "P. O. Box " + schranka : schranka,
                                       Spoj({cast(5), cast(3)}, " "),
                                       cast(4),
                                       cast(6)};
    // A card of more parts than ADR has keeps them all in view.
    for (std::size_t i = 7; i < casti.size(); ++i)
        riadky.push_back(cast(i));
    // Spoj drops the empty rows, so absent parts leave no stray commas.
    return Spoj(riadky, ", ");
}
