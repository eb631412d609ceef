#include "plan_importu.h"

#include "chyba_suboru.h"
#include "csv_citanie.h"
#include "kodovanie.h"
#include "mapovanie.h"
#include "operacie_suborov.h"
#include "poradove_citanie.h"
#include "sklad.h"
#include "skladanie.h"
#include "textovy_subor.h"
#include "vcard_citanie.h"
#include "znaky.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace {

bool JePrazdny(const Kontakt& k) {
    return k == Kontakt{};
}

constexpr std::size_t PoleMeno = 0;
constexpr std::size_t PolePriezvisko = 1;
constexpr std::size_t PoleTelefon = 7;
constexpr std::size_t PoleEmail = 8;
constexpr std::size_t PoleMobil = 10;
static_assert(PoliaKontaktu[PoleMeno] == &Kontakt::meno &&
              PoliaKontaktu[PolePriezvisko] == &Kontakt::priezvisko &&
              PoliaKontaktu[PoleTelefon] == &Kontakt::telefon &&
              PoliaKontaktu[PoleEmail] == &Kontakt::email &&
              PoliaKontaktu[PoleMobil] == &Kontakt::mobil);

bool JeTelefon(std::size_t pole) {
    return pole == PoleTelefon || pole == PoleMobil;
}

// A field as it is compared: folded; a telephone number by its canonical digits, when it
// has any.
std::string ZlozenePole(std::string_view text, std::size_t pole) {
    if (JeTelefon(pole))
        if (std::string cislice = CisliceTelefonu(text); !cislice.empty())
            return cislice;
    return SkladajHodnotu(text);
}

// The fields by which contacts are looked up: what names them and how they are reached.
constexpr std::size_t HladanePolia[] = {PoleMeno, PolePriezvisko, PoleTelefon, PoleEmail,
                                        PoleMobil};
constexpr std::size_t PocetHladanych = std::size(HladanePolia);

// Both fields for numbers share their values.
std::size_t DruhPola(std::size_t pole) {
    return pole == PoleMobil ? PoleTelefon : pole;
}

std::uint64_t HashHodnoty(std::size_t pole, std::string_view hodnota) {
    const std::uint64_t h = std::hash<std::string_view>{}(hodnota);
    return h ^ (DruhPola(pole) + 0x9E3779B97F4A7C15u + (h << 6) + (h >> 2));
}

// The place of a field in HladanePolia.
constexpr std::size_t MiestoHladaneho(std::size_t pole) {
    std::size_t m = 0;
    while (HladanePolia[m] != pole)
        ++m;
    return m;
}

// The eleven fields of a card as they are compared, folded once, in one run of text, and
// the hashes of those it is looked up by.
class ZlozenyKontakt {
public:
    explicit ZlozenyKontakt(const Kontakt& k) {
        for (std::size_t i = 0; i < PoliaKontaktu.size(); ++i) {
            text_ += ZlozenePole(k.*PoliaKontaktu[i], i);
            konce_[i] = static_cast<std::uint32_t>(text_.size());
        }
        for (std::size_t m = 0; m < PocetHladanych; ++m)
            hashe_[m] = HashHodnoty(HladanePolia[m], (*this)[HladanePolia[m]]);
    }

    std::size_t size() const { return PocetPoliKontaktu; }
    std::string_view operator[](std::size_t i) const {
        const std::uint32_t od = i == 0 ? 0 : konce_[i - 1];
        return std::string_view(text_).substr(od, konce_[i] - od);
    }
    // Of a field of HladanePolia.
    std::uint64_t Hash(std::size_t pole) const { return hashe_[MiestoHladaneho(pole)]; }

private:
    std::string text_;
    std::array<std::uint32_t, PocetPoliKontaktu> konce_{};
    std::array<std::uint64_t, PocetHladanych> hashe_{};
};

// Where the contacts compared with come from: field `pole` of contact `kontakt` as the
// record holds it. They are folded when compared, not kept folded: a plan of millions of
// tiny cards would hold them twice.
using PoleKontaktu = std::function<std::string_view(std::size_t kontakt, std::size_t pole)>;

// A contact compared with, its fields folded as they are asked for.
class Porovnavany {
public:
    Porovnavany(const PoleKontaktu& pole, std::size_t kontakt) : pole_(pole), kontakt_(kontakt) {}

    std::string_view operator[](std::size_t i) {
        if (!zlozene_[i])
            zlozene_[i] = ZlozenePole(pole_(kontakt_, i), i);
        return *zlozene_[i];
    }

private:
    const PoleKontaktu& pole_;
    std::size_t kontakt_;
    std::array<std::optional<std::string>, PocetPoliKontaktu> zlozene_;
};

// A number folded to its digits, not a text without any.
bool JeCislo(std::string_view pole) {
    return !pole.empty() && pole[0] >= '0' && pole[0] <= '9';
}

// Every field of `novy` is in `ulozeny`, and none differs; a telephone number may be in
// either of the two fields for numbers.
bool Obsiahnuty(const ZlozenyKontakt& novy, Porovnavany& ulozeny) {
    for (std::size_t i = 0; i < novy.size(); ++i) {
        if (novy[i].empty() || novy[i] == ulozeny[i])
            continue;
        if (!JeTelefon(i) || novy[i] != ulozeny[i == PoleTelefon ? PoleMobil : PoleTelefon])
            return false;
    }
    return true;
}

// The same name, and the same e-mail or the same digits of a number in either field.
bool RovnakyClovek(Porovnavany& ulozeny, const ZlozenyKontakt& k) {
    if (ulozeny[PoleMeno] != k[PoleMeno] || ulozeny[PolePriezvisko] != k[PolePriezvisko])
        return false;
    if (!ulozeny[PoleEmail].empty() && ulozeny[PoleEmail] == k[PoleEmail])
        return true;
    for (const std::size_t a : {PoleTelefon, PoleMobil})
        for (const std::size_t b : {PoleTelefon, PoleMobil})
            if (JeCislo(ulozeny[a]) && ulozeny[a] == k[b])
                return true;
    return false;
}

// Contacts known so far, numbered from 0 in the order added, and the one a new card
// repeats. They are looked up by what names them and how they are reached; a card with
// none of that (a town and a job title only...) is compared with each of them.
class Zhody {
public:
    struct Zhoda {
        std::size_t kontakt = 0;
        bool obsahujeVsetko = false; // it has every field of the card
    };

    explicit Zhody(PoleKontaktu pole) : pole_(std::move(pole)) {}

    // Room in the index for n contacts more, so that it is not rehashed as they come.
    void Rezervuj(std::size_t n) { RezervujHodnoty(n * PocetHladanych); }

    // Room for that many values more, of contacts whose number is not known.
    void RezervujHodnoty(std::size_t hodnot) {
        for (Tabulka& t : tabulky_)
            Rozsir(t, t.obsadenych + hodnot / PocetTabuliek + 1);
    }

    // The different values the contacts hold.
    std::size_t Hodnot() const {
        std::size_t hodnot = 0;
        for (const Tabulka& t : tabulky_)
            hodnot += t.obsadenych;
        return hodnot;
    }

    // The next contact, whose fields folded are `z`; its fields must already be what
    // the source gives for it, as its values are told apart by them.
    void Pridaj(const ZlozenyKontakt& z) { Zarad(pocet_++, z, nullptr); }

    // Contact i, after fields of it that were empty were filled; a field once filled keeps
    // its value.
    void Obnov(std::size_t i, const ZlozenyKontakt& z, const ZlozenyKontakt& predtym) {
        Zarad(i, z, &predtym);
    }

    std::optional<Zhoda> Najdi(const ZlozenyKontakt& k) const {
        if (pocet_ == 0)
            return std::nullopt;
        if (const auto i = Obsahujuci(k))
            return Zhoda{*i, true};
        // The same name, and the same e-mail or number.
        std::optional<std::size_t> najskorsi;
        for (const std::size_t pole : {PoleEmail, PoleTelefon, PoleMobil}) {
            const std::uint32_t hodnota = SHodnotou(pole, k);
            if (hodnota == 0)
                continue;
            const auto i = NajdiPodHodnotou(hodnota, [&](std::size_t i) {
                Porovnavany ulozeny(pole_, i);
                return RovnakyClovek(ulozeny, k);
            });
            if (i && (!najskorsi || *i < *najskorsi))
                najskorsi = i;
        }
        if (najskorsi)
            return Zhoda{*najskorsi, false};
        return std::nullopt;
    }

private:
    static constexpr std::uint32_t Nic = UINT32_MAX;
    // A slot of a value only one contact holds keeps that contact's place (contact ×
    // PocetHladanych + the field's place in HladanePolia) with this bit; most values of a
    // large file are such.
    static constexpr std::uint32_t Jedina = 1u << 31;

    // A value several contacts hold: the chain of their places through clanky_, in the
    // order they came under it.
    struct Viacero {
        std::uint32_t prvy = 0;
        std::uint32_t posledny = 0;
        std::uint32_t pocet = 0;
    };
    struct Clanok {
        std::uint32_t miesto = 0;
        std::uint32_t dalsi = Nic;
    };

    // The values in tables of open addressing, each value in the one its hash picks: a
    // table grows alone, so that the slots of all are never held twice at once.
    struct Tabulka {
        // 0 for an empty slot, Jedina with the place of the one contact that holds the
        // value, else 1 + the value's place in viacero_.
        std::vector<std::uint32_t> sloty;
        std::vector<std::uint8_t> znacky; // Znacka of each slot's value
        std::size_t obsadenych = 0;
    };
    static constexpr std::size_t PocetTabuliek = 64;

    Tabulka& TabulkaHashu(std::uint64_t hash) { return tabulky_[(hash >> 48) % PocetTabuliek]; }
    const Tabulka& TabulkaHashu(std::uint64_t hash) const {
        return tabulky_[(hash >> 48) % PocetTabuliek];
    }

    // The top byte of the hash, kept beside each slot, so that a value is read from its
    // contact only when the two agree.
    static std::uint8_t Znacka(std::uint64_t hash) { return static_cast<std::uint8_t>(hash >> 56); }

    // The place of the first contact under the value of slot content `hodnota`.
    std::uint32_t PrveMiesto(std::uint32_t hodnota) const {
        return (hodnota & Jedina) ? hodnota & ~Jedina : clanky_[viacero_[hodnota - 1].prvy].miesto;
    }
    std::uint32_t PosledneMiesto(std::uint32_t hodnota) const {
        return (hodnota & Jedina) ? hodnota & ~Jedina
                                  : clanky_[viacero_[hodnota - 1].posledny].miesto;
    }
    std::uint32_t Pocet(std::uint32_t hodnota) const {
        return (hodnota & Jedina) ? 1 : viacero_[hodnota - 1].pocet;
    }

    // The field at `miesto`, folded as it is compared.
    std::string ZlozeneNaMieste(std::uint32_t miesto) const {
        const std::size_t pole = HladanePolia[miesto % PocetHladanych];
        return ZlozenePole(pole_(miesto / PocetHladanych, pole), pole);
    }

    // Contact i under the values it did not have before.
    void Zarad(std::size_t i, const ZlozenyKontakt& z, const ZlozenyKontakt* predtym) {
        for (std::size_t m = 0; m < PocetHladanych; ++m) {
            const std::size_t pole = HladanePolia[m];
            const std::string_view hodnota = z[pole];
            if (hodnota.empty() || (predtym && !(*predtym)[pole].empty()))
                continue;
            const std::uint64_t hash = z.Hash(pole);
            Tabulka& t = TabulkaHashu(hash);
            if (4 * (t.obsadenych + 1) > 3 * t.sloty.size())
                Rozsir(t, t.obsadenych + 1);
            const std::size_t s = Slot(t, hash, pole, hodnota);
            std::uint32_t& slot = t.sloty[s];
            const auto miesto = static_cast<std::uint32_t>(i * PocetHladanych + m);
            if (slot == 0) {
                slot = Jedina | miesto;
                t.znacky[s] = Znacka(hash);
                ++t.obsadenych;
                continue;
            }
            // A number in both fields is under its value once.
            if (PosledneMiesto(slot) / PocetHladanych == i)
                continue;
            if (slot & Jedina) {
                clanky_.push_back({slot & ~Jedina, Nic});
                const auto prvy = static_cast<std::uint32_t>(clanky_.size() - 1);
                viacero_.push_back({prvy, prvy, 1});
                slot = static_cast<std::uint32_t>(viacero_.size());
            }
            Viacero& v = viacero_[slot - 1];
            clanky_.push_back({miesto, Nic});
            const auto novy = static_cast<std::uint32_t>(clanky_.size() - 1);
            clanky_[v.posledny].dalsi = novy;
            v.posledny = novy;
            ++v.pocet;
        }
    }

    // The slot of the value: its own, or the empty one where it would go.
    std::size_t Slot(const Tabulka& t, std::uint64_t hash, std::size_t pole,
                     std::string_view hodnota) const {
        const std::uint8_t znacka = Znacka(hash);
        const std::size_t maska = t.sloty.size() - 1;
        for (std::size_t s = Zaciatok(hash, maska);; s = (s + 1) & maska) {
            const std::uint32_t obsah = t.sloty[s];
            if (obsah == 0)
                return s;
            if (t.znacky[s] != znacka)
                continue;
            const std::uint32_t miesto = PrveMiesto(obsah);
            if (DruhPola(HladanePolia[miesto % PocetHladanych]) == DruhPola(pole) &&
                ZlozeneNaMieste(miesto) == hodnota)
                return s;
        }
    }

    // The low bits of the hash feed the slot; mixed, so that values whose hashes differ
    // only above do not crowd together.
    static std::size_t Zaciatok(std::uint64_t hash, std::size_t maska) {
        return static_cast<std::size_t>(hash ^ (hash >> 29) ^ (hash >> 47)) & maska;
    }

    // Room in table t for `hodnot` values with its slots at most three quarters full. The
    // values are hashed anew from their contacts' fields.
    void Rozsir(Tabulka& t, std::size_t hodnot) {
        std::size_t velkost = std::max<std::size_t>(t.sloty.size(), 16);
        while (3 * velkost < 4 * hodnot)
            velkost *= 2;
        if (velkost == t.sloty.size())
            return;
        std::vector<std::uint32_t> sloty(velkost, 0);
        std::vector<std::uint8_t> znacky(velkost, 0);
        for (const std::uint32_t obsah : t.sloty) {
            if (obsah == 0)
                continue;
            const std::uint32_t miesto = PrveMiesto(obsah);
            const std::uint64_t hash =
                HashHodnoty(HladanePolia[miesto % PocetHladanych], ZlozeneNaMieste(miesto));
            std::size_t s = Zaciatok(hash, velkost - 1);
            while (sloty[s] != 0)
                s = (s + 1) & (velkost - 1);
            sloty[s] = obsah;
            znacky[s] = Znacka(hash);
        }
        t.sloty = std::move(sloty);
        t.znacky = std::move(znacky);
    }

    // What the slot of the field's value holds; 0 when no contact holds it or it is empty.
    std::uint32_t SHodnotou(std::size_t pole, const ZlozenyKontakt& z) const {
        const std::string_view hodnota = z[pole];
        if (hodnota.empty())
            return 0;
        const std::uint64_t hash = z.Hash(pole);
        const Tabulka& t = TabulkaHashu(hash);
        return t.sloty.empty() ? 0 : t.sloty[Slot(t, hash, pole, hodnota)];
    }

    // The first contact under the value, in the order they came, that `vyhovuje`.
    template <class Funkcia>
    std::optional<std::size_t> NajdiPodHodnotou(std::uint32_t hodnota, Funkcia vyhovuje) const {
        if (hodnota & Jedina) {
            const std::size_t i = (hodnota & ~Jedina) / PocetHladanych;
            return vyhovuje(i) ? std::optional(i) : std::nullopt;
        }
        for (std::uint32_t c = viacero_[hodnota - 1].prvy; c != Nic; c = clanky_[c].dalsi) {
            const std::size_t i = clanky_[c].miesto / PocetHladanych;
            if (vyhovuje(i))
                return i;
        }
        return std::nullopt;
    }

    // Looked for among the contacts that share the card's rarest value.
    std::optional<std::size_t> Obsahujuci(const ZlozenyKontakt& z) const {
        const auto obsahuje = [&](std::size_t i) {
            Porovnavany ulozeny(pole_, i);
            return Obsiahnuty(z, ulozeny);
        };
        std::uint32_t najmenej = 0;
        for (const std::size_t pole : HladanePolia) {
            if (z[pole].empty())
                continue;
            const std::uint32_t hodnota = SHodnotou(pole, z);
            if (hodnota == 0)
                return std::nullopt;
            if (najmenej == 0 || Pocet(hodnota) < Pocet(najmenej))
                najmenej = hodnota;
        }
        if (najmenej != 0)
            return NajdiPodHodnotou(najmenej, obsahuje);
        for (std::size_t i = 0; i < pocet_; ++i)
            if (obsahuje(i))
                return i;
        return std::nullopt;
    }

    PoleKontaktu pole_;
    std::size_t pocet_ = 0; // contacts
    std::array<Tabulka, PocetTabuliek> tabulky_;
    std::deque<Viacero> viacero_;
    std::deque<Clanok> clanky_;
};

bool RovnakeCislo(const Kontakt& a, std::string Kontakt::*pa, const Kontakt& b,
                  std::string Kontakt::*pb) {
    return ZlozenePole(a.*pa, PoleTelefon) == ZlozenePole(b.*pb, PoleTelefon);
}

Vlastnost NovaVlastnost(std::string nazov, std::vector<std::string> typy,
                        std::vector<std::string> hodnoty) {
    Vlastnost v;
    v.nazov = std::move(nazov);
    v.typy = std::move(typy);
    v.hodnoty = std::move(hodnoty);
    return v;
}

// What a repeated card has beside the fields the contact already fills.
struct ZlucenieKarty {
    std::vector<Vlastnost> dalsie; // to keep with the card: another e-mail, address...
    std::vector<std::string> nezachovane; // what has no place: another name
};

// Fills the fields of `ciel` still empty from `opakovany`, a card of the same contact; a
// value that finds its field taken by another is kept with the card as the property it
// came in, another name, which a card has once, is told by kind. An address goes in whole
// or not at all, so that no address mixes two.
ZlucenieKarty Zluc(Kontakt& ciel, const Kontakt& opakovany) {
    ZlucenieKarty zlucenie;
    const auto pole = [&](std::string Kontakt::*p, const char* nazov) {
        if ((opakovany.*p).empty() || SkladajHodnotu(opakovany.*p) == SkladajHodnotu(ciel.*p))
            return;
        if ((ciel.*p).empty())
            ciel.*p = opakovany.*p;
        else if (nazov)
            zlucenie.dalsie.push_back(NovaVlastnost(nazov, {}, {opakovany.*p}));
        else
            zlucenie.nezachovane.emplace_back("ďalšie mená");
    };
    pole(&Kontakt::meno, nullptr);
    pole(&Kontakt::priezvisko, nullptr);
    pole(&Kontakt::prezyvka, "NICKNAME");
    pole(&Kontakt::funkcia, "TITLE");
    pole(&Kontakt::email, "EMAIL");
    pole(&Kontakt::web, "URL");

    constexpr std::string Kontakt::*Adresa[] = {&Kontakt::ulica, &Kontakt::mesto, &Kontakt::psc};
    const bool inaAdresa = std::any_of(std::begin(Adresa), std::end(Adresa), [&](auto p) {
        return !(opakovany.*p).empty() && !(ciel.*p).empty() &&
               SkladajHodnotu(opakovany.*p) != SkladajHodnotu(ciel.*p);
    });
    if (inaAdresa)
        zlucenie.dalsie.push_back(NovaVlastnost(
            "ADR", {}, {"", "", opakovany.ulica, opakovany.mesto, "", opakovany.psc, ""}));
    else
        for (const auto p : Adresa)
            if ((ciel.*p).empty())
                ciel.*p = opakovany.*p;

    // A mobile number goes to Mobil first, any other to Telefón first.
    for (const auto& [z, prve, druhe] :
         {std::tuple{&Kontakt::mobil, &Kontakt::mobil, &Kontakt::telefon},
          std::tuple{&Kontakt::telefon, &Kontakt::telefon, &Kontakt::mobil}}) {
        if ((opakovany.*z).empty() || RovnakeCislo(opakovany, z, ciel, &Kontakt::telefon) ||
            RovnakeCislo(opakovany, z, ciel, &Kontakt::mobil))
            continue;
        if ((ciel.*prve).empty())
            ciel.*prve = opakovany.*z;
        else if ((ciel.*druhe).empty())
            ciel.*druhe = opakovany.*z;
        else
            zlucenie.dalsie.push_back(NovaVlastnost(
                "TEL", {z == &Kontakt::mobil ? "cell" : "voice"}, {opakovany.*z}));
    }
    return zlucenie;
}

std::string Popis(const std::string& znak) {
    std::size_t i = 0;
    return NazovZnaku(DalsiZnakUtf8(znak, i));
}

// The characters of k that a record file cannot hold, each once, in order.
std::vector<std::string> ZnakyMimoZaznamu(const Kontakt& k) {
    std::vector<std::string> znaky;
    const auto pridaj = [&](std::string znak) {
        if (std::find(znaky.begin(), znaky.end(), znak) == znaky.end())
            znaky.push_back(std::move(znak));
    };
    for (const auto pole : PoliaKontaktu) {
        const std::string& text = k.*pole;
        if (DoCp1250(text) && text.find_first_of(NepovoleneVRiadku) == std::string::npos)
            continue;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t zaciatok = i;
            DalsiZnakUtf8(text, i);
            const std::string znak = text.substr(zaciatok, i - zaciatok);
            if ((znak.size() == 1 && NepovoleneVRiadku.find(znak[0]) != std::string_view::npos) ||
                PrvyZnakMimoCp1250(znak))
                pridaj(znak);
        }
    }
    return znaky;
}

// The size of the parts of a vCard file read at once: enough cards that handing them out
// costs nothing beside reading them, few enough that the parts read ahead of the plan
// take little memory.
constexpr std::size_t VelkostCastiVcard = std::size_t{32} << 10;

class Zostavovac {
public:
    Zostavovac(std::span<const Kontakt> existujuce, const HladaniePriradenia& priradenia)
        : priradenia_(priradenia),
          vAdresari_([existujuce](std::size_t i, std::size_t pole) -> std::string_view {
              return existujuce[i].*PoliaKontaktu[pole];
          }),
          vImporte_([this](std::size_t i, std::size_t pole) { return plan_.polozky.Pole(i, pole); }) {
        vAdresari_.Rezervuj(existujuce.size());
        for (const Kontakt& k : existujuce)
            vAdresari_.Pridaj(ZlozenyKontakt(k));
    }
    // vImporte_ reads this one's plan.
    Zostavovac(const Zostavovac&) = delete;
    Zostavovac& operator=(const Zostavovac&) = delete;

    void Subor(const SuborImportu& subor) {
        if (subor.obsah.find_first_not_of(" \t\r\n") == std::string::npos) {
            plan_.chybneSubory.push_back({subor.nazov, "Súbor je prázdny."});
            return;
        }
        // Each card is planned as it is read: the cards of a large file are never all
        // held at once.
        const ObsahSuboru obsah =
            JeVcard(subor.obsah)
                ? CitajVcardPoCastiach(subor)
                : CitajCsv(
                      subor.obsah,
                      [&](Karta&& karta) { Pridaj(subor.nazov, Priprav(std::move(karta))); },
                      priradenia_);
        if (obsah.naPriradenie) {
            plan_.naPriradenie.push_back({subor.nazov, *obsah.naPriradenie});
            return;
        }
        if (!obsah.chybaSuboru.empty()) {
            plan_.chybneSubory.push_back({subor.nazov, obsah.chybaSuboru});
            return;
        }
        for (const ChybaKarty& chyba : obsah.chyby)
            plan_.necitatelne.push_back({subor.nazov, chyba.riadok, chyba.dovod});
        for (const UpozornenieCitania& u : obsah.upozornenia)
            plan_.upozornenia.push_back({subor.nazov, u.riadok, u.text});
    }

    PlanImportu Plan() && { return std::move(plan_); }

private:
    // A card mapped to the fields, judged, folded and looked up in the store: what needs
    // nothing of the plan, and so may be done for many cards at once. It holds only what
    // the plan takes of it, as the cards of several parts are held at once.
    struct PripravenaKarta {
        enum class Druh {
            Prazdna,   // fills no field
            BezZnakov, // would fill none: all it has are characters the code page lacks
            Velka,     // larger than a record takes
            Kontakt,
        };
        int riadok = 0;
        Druh druh = Druh::Kontakt;
        std::vector<std::string> nezachovane;
        // Of a contact refused: its name, and of BezZnakov why.
        std::string nazov;
        std::string dovod;
        // Of Druh::Kontakt: the contact as the items keep it, its kept card, its fields
        // folded, the contact of the store it repeats, and both its names when a field
        // holds the closest form of a text.
        std::string texty;
        ZachovanaKarta karta;
        std::optional<ZlozenyKontakt> zlozeny;
        std::optional<Zhody::Zhoda> vAdresari;
        std::optional<PribliznyKontakt> priblizny;
    };

    PripravenaKarta Priprav(Karta karta) const {
        using Druh = PripravenaKarta::Druh;
        PripravenaKarta p;
        p.riadok = karta.riadok;
        MapovanyKontakt m = Mapuj(std::move(karta));
        p.nezachovane = std::move(m.nezachovane);
        if (JePrazdny(m.kontakt) && !m.presny) {
            p.druh = Druh::Prazdna;
        } else if (JePrazdny(m.kontakt)) {
            p.druh = Druh::BezZnakov;
            p.nazov = NazovKontaktu(*m.presny);
            p.dovod = "znaky, ktoré súbor kontaktu nemôže obsahovať: ";
            const auto znaky = ZnakyMimoZaznamu(*m.presny);
            for (std::size_t i = 0; i < znaky.size(); ++i)
                p.dovod += (i ? ", " : "") + Popis(znaky[i]);
        } else if (!KontaktSaZmesti(m.kontakt)) {
            p.druh = Druh::Velka;
            p.nazov = NazovKontaktu(m.kontakt);
        } else {
            if (m.presny)
                p.priblizny = {NazovKontaktu(*m.presny), NazovKontaktu(m.kontakt), {}, 0};
            p.zlozeny.emplace(m.kontakt);
            p.vAdresari = vAdresari_.Najdi(*p.zlozeny);
            p.texty = PolozkyImportu::Zakoduj(m.kontakt);
            p.karta = std::move(m.karta);
        }
        return p;
    }

    // The parts of a vCard file are read and their cards prepared on several threads,
    // and planned here in file order. A few parts at a time are in memory.
    ObsahSuboru CitajVcardPoCastiach(const SuborImportu& subor) {
        struct PripravenaCast {
            PrecitanaCast cast;
            std::vector<PripravenaKarta> karty;
        };
        const CastiVcard casti(subor.obsah, VelkostCastiVcard);
        SpojenieCasti spojenie;
        const auto pocet = static_cast<std::int64_t>(casti.size());
        std::size_t bajtov = 0;
        for (std::size_t i = 0; i < casti.size(); ++i)
            bajtov += casti.Bajtov(i);
        CitajPoradovo<PripravenaCast>(
            pocet, PocetVlakien(pocet),
            [&](std::int64_t i) {
                PripravenaCast p;
                p.cast = casti.Citaj(static_cast<std::size_t>(i - 1), [&](Karta&& karta) {
                    p.karty.push_back(Priprav(std::move(karta)));
                });
                return p;
            },
            [&](std::int64_t i, PripravenaCast&& p) {
                const int posun = spojenie.Pripoj(std::move(p.cast));
                for (PripravenaKarta& karta : p.karty) {
                    karta.riadok += posun;
                    Pridaj(subor.nazov, std::move(karta));
                }
                // The cards of a file are much alike: room in the index for as many values
                // as the first part's promise, so that it is not rehashed, each value
                // folded anew, as it grows.
                if (i == 1 && pocet > 1)
                    vImporte_.RezervujHodnoty(vImporte_.Hodnot() * (bajtov - casti.Bajtov(0)) /
                                              std::max<std::size_t>(casti.Bajtov(0), 1));
                return true;
            },
            {.velkostBloku = 1, .uvolnujuCitace = true});
        return std::move(spojenie).Obsah();
    }

    void Pridaj(const std::string& subor, PripravenaKarta&& karta) {
        using Druh = PripravenaKarta::Druh;
        const int riadok = karta.riadok;
        if (karta.druh == Druh::Prazdna) {
            ++plan_.prazdnych;
            return;
        }
        // Of a contact of nothing but characters the code page lacks (emoji...) the record
        // would hold nothing: it cannot be stored.
        if (karta.druh == Druh::BezZnakov) {
            plan_.odmietnute.push_back(
                {std::move(karta.nazov), std::move(karta.dovod), subor, riadok});
            return;
        }
        for (const std::string& druh : karta.nezachovane)
            Nezachovane(druh);
        if (karta.druh == Druh::Velka) {
            plan_.odmietnute.push_back({std::move(karta.nazov), SpravaVelkyKontakt, subor, riadok});
            return;
        }
        if (karta.priblizny) {
            karta.priblizny->subor = subor;
            karta.priblizny->riadok = riadok;
            plan_.priblizne.push_back(std::move(*karta.priblizny));
        }
        const ZlozenyKontakt& zlozeny = *karta.zlozeny;
        if (const auto zhoda = vImporte_.Najdi(zlozeny)) {
            const Kontakt kontakt = PolozkyImportu::Rozkoduj(karta.texty);
            if (!zhoda->obsahujeVsetko)
                ZlucDoPolozky(zhoda->kontakt, kontakt);
            if (!karta.karta.JePrazdna())
                ZlucKarty(plan_.polozky.Karta(zhoda->kontakt), std::move(karta.karta));
            plan_.opakovane.push_back({NazovKontaktu(kontakt), subor, riadok, zhoda->kontakt});
            return;
        }
        const auto& vAdresari = karta.vAdresari;
        plan_.polozky.PridajZakodovanu(karta.texty, std::move(karta.karta), vAdresari.has_value(),
                                       vAdresari && !vAdresari->obsahujeVsetko, subor, riadok);
        vImporte_.Pridaj(zlozeny);
    }

    // The repeated card's data into item i; whether the store holds it is asked anew.
    void ZlucDoPolozky(std::size_t i, const Kontakt& opakovany) {
        const Kontakt predtym = plan_.polozky.KontaktPolozky(i);
        Kontakt zlucene = predtym;
        ZlucenieKarty zlucenie = Zluc(zlucene, opakovany);
        // A contact that would grow past what the store takes keeps what it had.
        if (!KontaktSaZmesti(zlucene)) {
            Nezachovane("údaje opakovaných kariet, s ktorými by sa kontakt nedal uložiť");
            return;
        }
        for (const std::string& druh : zlucenie.nezachovane)
            Nezachovane(druh);
        if (!zlucenie.dalsie.empty())
            ZlucKarty(plan_.polozky.Karta(i), ZachovanaKarta{{}, std::move(zlucenie.dalsie)});
        if (zlucene == predtym)
            return;
        plan_.polozky.NastavKontakt(i, zlucene);
        const ZlozenyKontakt zlozeny(zlucene);
        const auto vAdresari = vAdresari_.Najdi(zlozeny);
        vImporte_.Obnov(i, zlozeny, ZlozenyKontakt(predtym));
        plan_.polozky.NastavDuplicitu(i, vAdresari.has_value(),
                                      vAdresari && !vAdresari->obsahujeVsetko);
    }

    void Nezachovane(const std::string& druh) {
        auto& zoznam = plan_.nezachovane;
        const auto it = std::find_if(zoznam.begin(), zoznam.end(),
                                     [&](const NezachovaneUdaje& n) { return n.druh == druh; });
        if (it == zoznam.end())
            zoznam.push_back({druh, 1});
        else
            ++it->pocet;
    }

    const HladaniePriradenia& priradenia_;
    PlanImportu plan_;
    Zhody vAdresari_;
    Zhody vImporte_; // numbered as plan_.polozky
};

} // namespace

std::vector<std::optional<std::size_t>> NajdiVAdresari(std::span<const Kontakt> kontakty,
                                                       std::span<const Kontakt> adresar) {
    Zhody zhody([adresar](std::size_t i, std::size_t pole) -> std::string_view {
        return adresar[i].*PoliaKontaktu[pole];
    });
    zhody.Rezervuj(adresar.size());
    for (const Kontakt& k : adresar)
        zhody.Pridaj(ZlozenyKontakt(k));
    std::vector<std::optional<std::size_t>> najdene;
    najdene.reserve(kontakty.size());
    for (const Kontakt& k : kontakty) {
        const auto zhoda = zhody.Najdi(ZlozenyKontakt(k));
        najdene.push_back(zhoda ? std::optional(zhoda->kontakt) : std::nullopt);
    }
    return najdene;
}

std::string NazovKontaktu(const Kontakt& k) {
    std::string nazov = k.meno;
    if (!k.priezvisko.empty())
        nazov += (nazov.empty() ? "" : " ") + k.priezvisko;
    for (const std::string* ine : {&k.prezyvka, &k.email, &k.telefon, &k.mobil})
        if (nazov.empty())
            nazov = *ine;
    return nazov.empty() ? "(bez mena)" : nazov;
}

namespace {

constexpr std::size_t VelkostBloku = std::size_t{1} << 20;

void PridajDlzku(std::string& kam, std::size_t dlzka) {
    while (dlzka >= 0x80) {
        kam += static_cast<char>(0x80 | (dlzka & 0x7F));
        dlzka >>= 7;
    }
    kam += static_cast<char>(dlzka);
}

std::size_t CitajDlzku(const char*& text) {
    std::size_t dlzka = 0;
    for (int posun = 0;; posun += 7) {
        const auto bajt = static_cast<unsigned char>(*text++);
        dlzka |= static_cast<std::size_t>(bajt & 0x7F) << posun;
        if (bajt < 0x80)
            return dlzka;
    }
}

} // namespace

PolozkaImportu PolozkyImportu::operator[](std::size_t i) const {
    const Ulozena& u = polozky_[i];
    const ZachovanaKarta* karta = KartaPolozky(i);
    return {KontaktPolozky(i), karta ? *karta : ZachovanaKarta{}, (u.blok & Duplicitna) != 0,
            (u.blok & SInymiUdajmi) != 0, SuborPolozky(i), u.riadok};
}

PolozkaImportu PolozkyImportu::at(std::size_t i) const {
    if (i >= size())
        throw std::out_of_range("PolozkyImportu::at");
    return (*this)[i];
}

const std::string& PolozkyImportu::SuborPolozky(std::size_t i) const {
    const auto za = std::upper_bound(subory_.begin(), subory_.end(), i,
                                     [](std::size_t i, const auto& subor) { return i < subor.first; });
    return std::prev(za)->second;
}

void PolozkyImportu::push_back(PolozkaImportu polozka) {
    PridajZakodovanu(Zakoduj(polozka.kontakt), std::move(polozka.karta), polozka.duplicitny,
                     polozka.sInymiUdajmi, polozka.subor, polozka.riadok);
}

void PolozkyImportu::PridajZakodovanu(std::string_view texty, ZachovanaKarta&& karta,
                                      bool duplicitny, bool sInymiUdajmi, const std::string& subor,
                                      int riadok) {
    if (subory_.empty() || subory_.back().second != subor)
        subory_.emplace_back(size(), subor);
    Ulozena u{0, 0, riadok};
    UlozTexty(u, texty);
    if (!karta.JePrazdna()) {
        karty_.emplace(size(), std::move(karta));
        u.blok |= SKartou;
    }
    polozky_.push_back(u);
    NastavDuplicitu(size() - 1, duplicitny, sInymiUdajmi);
}

std::string PolozkyImportu::Zakoduj(const Kontakt& k) {
    std::string texty;
    std::size_t velkost = 2;
    for (const auto pole : PoliaKontaktu)
        velkost += (k.*pole).size() + sizeof(std::size_t) + 1;
    texty.reserve(velkost);
    // Which fields hold anything, two bytes; then each of those, its length and its bytes.
    std::uint32_t plne = 0;
    for (std::size_t p = 0; p < PoliaKontaktu.size(); ++p)
        plne |= (k.*PoliaKontaktu[p]).empty() ? 0 : 1u << p;
    texty += static_cast<char>(plne & 0xFF);
    texty += static_cast<char>(plne >> 8);
    for (const auto pole : PoliaKontaktu) {
        if ((k.*pole).empty())
            continue;
        PridajDlzku(texty, (k.*pole).size());
        texty += k.*pole;
    }
    return texty;
}

void PolozkyImportu::UlozTexty(Ulozena& u, std::string_view texty) {
    if (bloky_.empty() || bloky_.back().capacity() - bloky_.back().size() < texty.size()) {
        bloky_.emplace_back();
        bloky_.back().reserve(std::max(VelkostBloku, texty.size()));
    }
    std::string& blok = bloky_.back();
    u.blok = (u.blok & ~Blok) | static_cast<std::uint32_t>(bloky_.size() - 1);
    u.miesto = static_cast<std::uint32_t>(blok.size());
    blok += texty;
}

const char* PolozkyImportu::Texty(const Ulozena& u) const {
    return bloky_[u.blok & Blok].data() + u.miesto;
}

namespace {

static_assert(PocetPoliKontaktu <= 16, "the fields that hold anything are marked in two bytes");

// The fields that hold anything, from the start of a contact's texts, which it passes.
std::uint32_t PlnePolia(const char*& text) {
    const std::uint32_t plne = static_cast<unsigned char>(text[0]) |
                               static_cast<std::uint32_t>(static_cast<unsigned char>(text[1])) << 8;
    text += 2;
    return plne;
}

} // namespace

Kontakt PolozkyImportu::KontaktPolozky(std::size_t i) const {
    return Rozkoduj(Texty(polozky_[i]));
}

Kontakt PolozkyImportu::Rozkoduj(const char* text) {
    Kontakt k;
    const std::uint32_t plne = PlnePolia(text);
    for (std::size_t p = 0; p < PoliaKontaktu.size(); ++p) {
        if (!((plne >> p) & 1))
            continue;
        const std::size_t dlzka = CitajDlzku(text);
        (k.*PoliaKontaktu[p]).assign(text, dlzka);
        text += dlzka;
    }
    return k;
}

std::string_view PolozkyImportu::Pole(std::size_t i, std::size_t pole) const {
    const char* text = Texty(polozky_[i]);
    const std::uint32_t plne = PlnePolia(text);
    if (!((plne >> pole) & 1))
        return {};
    for (std::size_t p = 0;; ++p) {
        if (!((plne >> p) & 1))
            continue;
        const std::size_t dlzka = CitajDlzku(text);
        if (p == pole)
            return {text, dlzka};
        text += dlzka;
    }
}

void PolozkyImportu::NastavKontakt(std::size_t i, const Kontakt& k) {
    UlozTexty(polozky_[i], Zakoduj(k));
}

void PolozkyImportu::NastavDuplicitu(std::size_t i, bool duplicitny, bool sInymiUdajmi) {
    std::uint32_t& blok = polozky_[i].blok;
    blok &= ~(Duplicitna | SInymiUdajmi);
    blok |= (duplicitny ? Duplicitna : 0) | (sInymiUdajmi ? SInymiUdajmi : 0);
}

ZachovanaKarta& PolozkyImportu::Karta(std::size_t i) {
    polozky_[i].blok |= SKartou;
    return karty_[i];
}

const ZachovanaKarta* PolozkyImportu::KartaPolozky(std::size_t i) const {
    if ((polozky_[i].blok & SKartou) == 0)
        return nullptr;
    return &karty_.at(i);
}

int PlanImportu::PocetNovych() const {
    int novych = 0;
    for (std::size_t i = 0; i < polozky.size(); ++i)
        novych += polozky.Duplicitny(i) ? 0 : 1;
    return novych;
}

int PlanImportu::PocetDuplicitnych() const {
    return static_cast<int>(polozky.size()) - PocetNovych();
}

std::vector<Kontakt> PlanImportu::NaZapis(bool ajDuplicitne) const {
    std::vector<Kontakt> kontakty;
    kontakty.reserve(polozky.size());
    for (std::size_t i = 0; i < polozky.size(); ++i)
        if (ajDuplicitne || !polozky.Duplicitny(i))
            kontakty.push_back(polozky.KontaktPolozky(i));
    return kontakty;
}

std::vector<ZachovanaKarta> PlanImportu::KartyNaZapis(bool ajDuplicitne) const {
    std::vector<ZachovanaKarta> karty;
    karty.reserve(polozky.size());
    for (std::size_t i = 0; i < polozky.size(); ++i)
        if (ajDuplicitne || !polozky.Duplicitny(i)) {
            const ZachovanaKarta* karta = polozky.KartaPolozky(i);
            karty.push_back(karta ? *karta : ZachovanaKarta{});
        }
    return karty;
}

PlanImportu ZostavPlan(std::span<const SuborImportu> subory, std::span<const Kontakt> existujuce,
                       const HladaniePriradenia& priradenia) {
    Zostavovac zostavovac(existujuce, priradenia);
    for (const SuborImportu& subor : subory)
        zostavovac.Subor(subor);
    return std::move(zostavovac).Plan();
}

std::size_t NajvacsiSuborPrePamat(std::uint64_t pamat) {
    if (pamat == 0)
        return NajvacsiSuborImportu;
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(NajvacsiSuborImportu, pamat / 2 / NajviacPamatePlanuNaBajt));
}

PlanImportu ZostavPlan(std::span<const std::filesystem::path> cesty,
                       std::span<const Kontakt> existujuce, std::size_t najvacsi,
                       const HladaniePriradenia& priradenia) {
    // Told in whole megabytes, rounded down, so that a file of the size told is taken.
    const std::string velkySubor =
        "Súbor je väčší ako " + std::to_string(najvacsi >> 20) + " MB, preto sa nenačítal.";
    Zostavovac zostavovac(existujuce, priradenia);
    std::vector<ChybnySubor> necitatelne;
    for (const auto& cesta : cesty) {
        const std::string nazov = cesta.filename().string();
        try {
            // Refused by its size before a byte is read: a huge (or sparse) file would
            // otherwise be read up to the limit first.
            std::error_code chybaVelkosti;
            if (std::filesystem::is_regular_file(cesta, chybaVelkosti) &&
                std::filesystem::file_size(cesta, chybaVelkosti) > najvacsi)
                throw ChybaSuboru(velkySubor, cesta);
            // Read whole: a file cut anywhere would lose its last contacts, or import half
            // a card.
            auto subor = PrecitajSubor(cesta, najvacsi);
            if (!subor)
                throw ChybaSuboru(std::make_error_code(std::errc::no_such_file_or_directory),
                                  cesta);
            if (subor->vacsi)
                throw ChybaSuboru(velkySubor, cesta);
            zostavovac.Subor({nazov, std::move(subor->bajty)});
        } catch (const ChybaSuboru& chyba) {
            necitatelne.push_back({nazov, chyba.sprava()});
        }
    }
    PlanImportu plan = std::move(zostavovac).Plan();
    plan.chybneSubory.insert(plan.chybneSubory.begin(), necitatelne.begin(), necitatelne.end());
    return plan;
}
