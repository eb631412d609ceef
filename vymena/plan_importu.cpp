#include "plan_importu.h"

#include "chyba_suboru.h"
#include "csv_citanie.h"
#include "kodovanie.h"
#include "mapovanie.h"
#include "operacie_suborov.h"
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
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace {

bool JePrazdny(const Kontakt& k) {
    return k == Kontakt{};
}

bool JeTelefon(std::string Kontakt::*pole) {
    return pole == &Kontakt::telefon || pole == &Kontakt::mobil;
}

// A field as it is compared: folded; a telephone number by its canonical digits, when it
// has any.
std::string ZlozenePole(const Kontakt& k, std::string Kontakt::*pole) {
    if (JeTelefon(pole))
        if (std::string cislice = CisliceTelefonu(k.*pole); !cislice.empty())
            return cislice;
    return SkladajHodnotu(k.*pole);
}

// The eleven fields as they are compared, in one string: a plan holds one per card, and
// eleven strings each would take far more than the card's text.
class ZlozenyKontakt {
public:
    explicit ZlozenyKontakt(const Kontakt& k) {
        for (std::size_t i = 0; i < PoliaKontaktu.size(); ++i) {
            text_ += ZlozenePole(k, PoliaKontaktu[i]);
            konce_[i] = static_cast<std::uint32_t>(text_.size());
        }
        text_.shrink_to_fit();
    }

    std::size_t size() const { return PocetPoliKontaktu; }
    std::string_view operator[](std::size_t i) const {
        const std::uint32_t zaciatok = i == 0 ? 0 : konce_[i - 1];
        return std::string_view(text_).substr(zaciatok, konce_[i] - zaciatok);
    }

private:
    std::string text_;
    std::array<std::uint32_t, PocetPoliKontaktu> konce_{};
};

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

// Every field of `novy` is in `ulozeny`, and none differs; a telephone number may be in
// either of the two fields for numbers.
bool Obsiahnuty(const ZlozenyKontakt& novy, const ZlozenyKontakt& ulozeny) {
    for (std::size_t i = 0; i < novy.size(); ++i) {
        if (novy[i].empty() || novy[i] == ulozeny[i])
            continue;
        if ((i != PoleTelefon && i != PoleMobil) ||
            novy[i] != ulozeny[i == PoleTelefon ? PoleMobil : PoleTelefon])
            return false;
    }
    return true;
}

// A contact as it is compared, folded once.
struct Porovnavany {
    ZlozenyKontakt polia;

    explicit Porovnavany(const Kontakt& k) : polia(k) {}

    // The same name, and the same e-mail or the same digits of a number in either field.
    bool RovnakyClovek(const Porovnavany& iny) const {
        if (polia[PoleMeno] != iny.polia[PoleMeno] ||
            polia[PolePriezvisko] != iny.polia[PolePriezvisko])
            return false;
        if (!polia[PoleEmail].empty() && polia[PoleEmail] == iny.polia[PoleEmail])
            return true;
        for (const std::size_t a : {PoleTelefon, PoleMobil})
            for (const std::size_t b : {PoleTelefon, PoleMobil})
                if (JeCislo(polia[a]) && polia[a] == iny.polia[b])
                    return true;
        return false;
    }

private:
    // A number folded to its digits, not a text without any.
    static bool JeCislo(std::string_view pole) {
        return !pole.empty() && pole[0] >= '0' && pole[0] <= '9';
    }
};

// The contacts under one key, the first kept inline: most keys have one.
class Kandidati {
public:
    explicit Kandidati(std::size_t prvy) : prvy_(prvy) {}

    void Pridaj(std::size_t i) {
        if (Posledny() != i)
            dalsi_.push_back(i);
    }
    std::size_t Pocet() const { return 1 + dalsi_.size(); }

    template <class Funkcia> std::optional<std::size_t> Najdi(Funkcia vyhovuje) const {
        if (vyhovuje(prvy_))
            return prvy_;
        for (const std::size_t i : dalsi_)
            if (vyhovuje(i))
                return i;
        return std::nullopt;
    }

private:
    std::size_t Posledny() const { return dalsi_.empty() ? prvy_ : dalsi_.back(); }

    std::size_t prvy_;
    std::vector<std::size_t> dalsi_;
};

// Contacts known so far, numbered from 0 in the order added, and the one a new card
// repeats. They are looked up by what names them and how they are reached; a card with
// none of that (a town and a job title only...) is compared with each of them.
class Zhody {
public:
    struct Zhoda {
        std::size_t kontakt = 0;
        bool obsahujeVsetko = false; // it has every field of the card
    };

    // Room in the index for n contacts more, so that it is not rehashed as they come.
    void Rezervuj(std::size_t n) { index_.reserve(index_.size() + n * std::size(HladanePolia)); }

    void Pridaj(Porovnavany k) {
        kontakty_.push_back(std::move(k));
        Zarad(kontakty_.size() - 1, nullptr);
    }

    // Contact i, after fields of it were filled.
    void Obnov(std::size_t i, Porovnavany k) {
        std::swap(kontakty_[i], k);
        Zarad(i, &k.polia);
    }

    std::optional<Zhoda> Najdi(const Porovnavany& k) const {
        if (kontakty_.empty())
            return std::nullopt;
        if (const auto i = Obsahujuci(k.polia))
            return Zhoda{*i, true};
        // The same name, and the same e-mail or number.
        std::optional<std::size_t> najskorsi;
        for (const std::size_t pole : {PoleEmail, PoleTelefon, PoleMobil}) {
            const Kandidati* kandidati = SHodnotou(pole, k.polia[pole]);
            if (!kandidati)
                continue;
            const auto i =
                kandidati->Najdi([&](std::size_t i) { return kontakty_[i].RovnakyClovek(k); });
            if (i && (!najskorsi || *i < *najskorsi))
                najskorsi = i;
        }
        if (najskorsi)
            return Zhoda{*najskorsi, false};
        return std::nullopt;
    }

private:
    static constexpr std::size_t HladanePolia[] = {PoleMeno, PolePriezvisko, PoleTelefon, PoleEmail,
                                                   PoleMobil};

    // Contact i under the values it did not have before.
    void Zarad(std::size_t i, const ZlozenyKontakt* predtym) {
        for (const std::size_t pole : HladanePolia) {
            const std::string_view hodnota = kontakty_[i].polia[pole];
            if (hodnota.empty() || (predtym && hodnota == (*predtym)[pole]))
                continue;
            if (const auto [it, novy] = index_.try_emplace(Kluc(pole, hodnota), i); !novy)
                it->second.Pridaj(i);
        }
    }

    // A field's value by its hash, which the comparison of the candidates makes exact; both
    // fields for numbers share their values' keys.
    static std::size_t Kluc(std::size_t pole, std::string_view hodnota) {
        const std::size_t h = std::hash<std::string_view>{}(hodnota);
        return h ^ ((pole == PoleMobil ? PoleTelefon : pole) + 0x9E3779B97F4A7C15u + (h << 6) +
                    (h >> 2));
    }

    // The contacts whose field holds the value; nothing when none does or it is empty.
    const Kandidati* SHodnotou(std::size_t pole, std::string_view hodnota) const {
        if (hodnota.empty())
            return nullptr;
        const auto it = index_.find(Kluc(pole, hodnota));
        return it == index_.end() ? nullptr : &it->second;
    }

    // Looked for among the contacts that share the card's rarest value.
    std::optional<std::size_t> Obsahujuci(const ZlozenyKontakt& z) const {
        const auto obsahuje = [&](std::size_t i) { return Obsiahnuty(z, kontakty_[i].polia); };
        const Kandidati* najmenej = nullptr;
        for (const std::size_t pole : HladanePolia) {
            if (z[pole].empty())
                continue;
            const Kandidati* kandidati = SHodnotou(pole, z[pole]);
            if (!kandidati)
                return std::nullopt;
            if (!najmenej || kandidati->Pocet() < najmenej->Pocet())
                najmenej = kandidati;
        }
        if (najmenej)
            return najmenej->Najdi(obsahuje);
        for (std::size_t i = 0; i < kontakty_.size(); ++i)
            if (obsahuje(i))
                return i;
        return std::nullopt;
    }

    std::deque<Porovnavany> kontakty_; // grows without a second copy
    std::unordered_map<std::size_t, Kandidati> index_;
};

bool RovnakeCislo(const Kontakt& a, std::string Kontakt::*pa, const Kontakt& b,
                  std::string Kontakt::*pb) {
    return ZlozenePole(a, pa) == ZlozenePole(b, pb);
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

class Zostavovac {
public:
    Zostavovac(std::span<const Kontakt> existujuce, const HladaniePriradenia& priradenia)
        : priradenia_(priradenia) {
        vAdresari_.Rezervuj(existujuce.size());
        for (const Kontakt& k : existujuce)
            vAdresari_.Pridaj(Porovnavany(k));
    }

    void Subor(const SuborImportu& subor) {
        if (subor.obsah.find_first_not_of(" \t\r\n") == std::string::npos) {
            plan_.chybneSubory.push_back({subor.nazov, "Súbor je prázdny."});
            return;
        }
        // Each card is planned as it is read: the cards of a large file are never all
        // held at once.
        PrijemKariet prijem = [&](Karta&& karta) { Pridaj(subor.nazov, std::move(karta)); };
        const ObsahSuboru obsah = JeVcard(subor.obsah)
                                      ? CitajVcard(subor.obsah, std::move(prijem))
                                      : CitajCsv(subor.obsah, std::move(prijem), priradenia_);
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
    void Pridaj(const std::string& subor, Karta karta) {
        const int riadok = karta.riadok;
        MapovanyKontakt m = Mapuj(std::move(karta));
        if (JePrazdny(m.kontakt) && !m.presny) {
            ++plan_.prazdnych;
            return;
        }
        // Of a contact of nothing but characters the code page lacks (emoji...) the record
        // would hold nothing: it cannot be stored.
        if (JePrazdny(m.kontakt)) {
            std::string dovod = "znaky, ktoré súbor kontaktu nemôže obsahovať: ";
            const auto znaky = ZnakyMimoZaznamu(*m.presny);
            for (std::size_t i = 0; i < znaky.size(); ++i)
                dovod += (i ? ", " : "") + Popis(znaky[i]);
            plan_.odmietnute.push_back({NazovKontaktu(*m.presny), dovod, subor, riadok});
            return;
        }
        for (const std::string& druh : m.nezachovane)
            Nezachovane(druh);
        if (!KontaktSaZmesti(m.kontakt)) {
            plan_.odmietnute.push_back(
                {NazovKontaktu(m.kontakt), SpravaVelkyKontakt, subor, riadok});
            return;
        }
        if (m.presny)
            plan_.priblizne.push_back(
                {NazovKontaktu(*m.presny), NazovKontaktu(m.kontakt), subor, riadok});
        Porovnavany porovnavany(m.kontakt);
        if (const auto zhoda = vImporte_.Najdi(porovnavany)) {
            if (!zhoda->obsahujeVsetko)
                ZlucDoPolozky(zhoda->kontakt, m.kontakt);
            ZlucKarty(plan_.polozky[zhoda->kontakt].karta, std::move(m.karta));
            plan_.opakovane.push_back({NazovKontaktu(m.kontakt), subor, riadok, zhoda->kontakt});
            return;
        }
        const auto vAdresari = vAdresari_.Najdi(porovnavany);
        vImporte_.Pridaj(std::move(porovnavany));
        plan_.polozky.push_back({std::move(m.kontakt), std::move(m.karta), vAdresari.has_value(),
                                 vAdresari && !vAdresari->obsahujeVsetko, subor, riadok});
    }

    // The repeated card's data into item i; whether the store holds it is asked anew.
    void ZlucDoPolozky(std::size_t i, const Kontakt& opakovany) {
        PolozkaImportu& polozka = plan_.polozky[i];
        Kontakt zlucene = polozka.kontakt;
        ZlucenieKarty zlucenie = Zluc(zlucene, opakovany);
        // A contact that would grow past what the store takes keeps what it had.
        if (!KontaktSaZmesti(zlucene)) {
            Nezachovane("údaje opakovaných kariet, s ktorými by sa kontakt nedal uložiť");
            return;
        }
        polozka.kontakt = std::move(zlucene);
        for (const std::string& druh : zlucenie.nezachovane)
            Nezachovane(druh);
        ZlucKarty(polozka.karta, ZachovanaKarta{{}, std::move(zlucenie.dalsie)});
        Porovnavany porovnavany(polozka.kontakt);
        const auto vAdresari = vAdresari_.Najdi(porovnavany);
        vImporte_.Obnov(i, std::move(porovnavany));
        polozka.duplicitny = vAdresari.has_value();
        polozka.sInymiUdajmi = vAdresari && !vAdresari->obsahujeVsetko;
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
    Zhody zhody;
    zhody.Rezervuj(adresar.size());
    for (const Kontakt& k : adresar)
        zhody.Pridaj(Porovnavany(k));
    std::vector<std::optional<std::size_t>> najdene;
    najdene.reserve(kontakty.size());
    for (const Kontakt& k : kontakty) {
        const auto zhoda = zhody.Najdi(Porovnavany(k));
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

int PlanImportu::PocetNovych() const {
    return static_cast<int>(std::count_if(polozky.begin(), polozky.end(),
                                          [](const PolozkaImportu& p) { return !p.duplicitny; }));
}

int PlanImportu::PocetDuplicitnych() const {
    return static_cast<int>(polozky.size()) - PocetNovych();
}

std::vector<Kontakt> PlanImportu::NaZapis(bool ajDuplicitne) const {
    std::vector<Kontakt> kontakty;
    kontakty.reserve(polozky.size());
    for (const PolozkaImportu& p : polozky)
        if (ajDuplicitne || !p.duplicitny)
            kontakty.push_back(p.kontakt);
    return kontakty;
}

std::vector<ZachovanaKarta> PlanImportu::KartyNaZapis(bool ajDuplicitne) const {
    std::vector<ZachovanaKarta> karty;
    karty.reserve(polozky.size());
    for (const PolozkaImportu& p : polozky)
        if (ajDuplicitne || !p.duplicitny)
            karty.push_back(p.karta);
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
