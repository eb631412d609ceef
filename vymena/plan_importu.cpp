#include "plan_importu.h"

#include "chyba_suboru.h"
#include "csv_citanie.h"
#include "kodovanie.h"
#include "mapovanie.h"
#include "operacie_suborov.h"
#include "textovy_subor.h"
#include "vcard_citanie.h"
#include "znaky.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace {

std::string Cislice(const std::string& text) {
    std::string cislice;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            cislice += c;
    return cislice;
}

std::string MaleAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    });
    const auto zaciatok = text.find_first_not_of(" \t");
    if (zaciatok == std::string::npos)
        return {};
    return text.substr(zaciatok, text.find_last_not_of(" \t") + 1 - zaciatok);
}

bool OstatnePrazdne(const Kontakt& k) {
    for (const auto pole : PoliaKontaktu)
        if (pole != &Kontakt::meno && pole != &Kontakt::priezvisko && !(k.*pole).empty())
            return false;
    return true;
}

bool JePrazdny(const Kontakt& k) {
    return k == Kontakt{};
}

// What identifies a contact when it is found again: its folded name, and its e-mail and
// telephone digits.
struct Odtlacok {
    std::string email;
    std::string telefon;
    std::string mobil;

    explicit Odtlacok(const Kontakt& k)
        : email(MaleAscii(k.email)), telefon(Cislice(k.telefon)), mobil(Cislice(k.mobil)) {}

    bool Zhoda(const Odtlacok& iny) const {
        const auto rovnake = [](const std::string& a, const std::string& b) {
            return !a.empty() && a == b;
        };
        return rovnake(email, iny.email) || rovnake(telefon, iny.telefon) ||
               rovnake(telefon, iny.mobil) || rovnake(mobil, iny.telefon) ||
               rovnake(mobil, iny.mobil);
    }
};

class Duplicity {
public:
    void Pridaj(const Kontakt& k) { podlaMena_[Kluc(k)].emplace_back(k); }

    bool Obsahuje(const Kontakt& k) const {
        const auto it = podlaMena_.find(Kluc(k));
        if (it == podlaMena_.end())
            return false;
        if (OstatnePrazdne(k))
            return true;
        const Odtlacok odtlacok(k);
        return std::any_of(it->second.begin(), it->second.end(),
                           [&](const Odtlacok& o) { return o.Zhoda(odtlacok); });
    }

private:
    static std::string Kluc(const Kontakt& k) {
        return Zlozene(k.meno) + '\x1F' + Zlozene(k.priezvisko);
    }

    std::unordered_map<std::string, std::vector<Odtlacok>> podlaMena_;
};

std::string NazovKontaktu(const Kontakt& k) {
    std::string nazov = k.meno;
    if (!k.priezvisko.empty())
        nazov += (nazov.empty() ? "" : " ") + k.priezvisko;
    for (const std::string* ine : {&k.prezyvka, &k.email, &k.telefon, &k.mobil})
        if (nazov.empty())
            nazov = *ine;
    return nazov.empty() ? "(bez mena)" : nazov;
}

std::string Popis(const std::string& znak) {
    const auto b = static_cast<unsigned char>(znak[0]);
    if (znak.size() == 1 && b < 0x20) {
        char kod[8];
        std::snprintf(kod, sizeof kod, "U+%04X", b);
        return kod;
    }
    return znak;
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
    explicit Zostavovac(std::span<const Kontakt> existujuce) {
        for (const Kontakt& k : existujuce)
            duplicity_.Pridaj(k);
    }

    void Subor(const SuborImportu& subor) {
        if (subor.obsah.find_first_not_of(" \t\r\n") == std::string::npos) {
            plan_.chybneSubory.push_back({subor.nazov, "Súbor je prázdny."});
            return;
        }
        const ObsahSuboru obsah =
            JeVcard(subor.obsah) ? CitajVcard(subor.obsah) : CitajCsv(subor.obsah);
        if (!obsah.chybaSuboru.empty()) {
            plan_.chybneSubory.push_back({subor.nazov, obsah.chybaSuboru});
            return;
        }
        for (const ChybaKarty& chyba : obsah.chyby)
            plan_.necitatelne.push_back({subor.nazov, chyba.riadok, chyba.dovod});
        for (const Karta& karta : obsah.karty)
            Pridaj(subor.nazov, karta);
    }

    PlanImportu Plan() && { return std::move(plan_); }

private:
    void Pridaj(const std::string& subor, const Karta& karta) {
        MapovanyKontakt m = Mapuj(karta);
        if (JePrazdny(m.kontakt)) {
            ++plan_.prazdnych;
            return;
        }
        for (const std::string& druh : m.nezachovane)
            Nezachovane(druh);
        if (const auto znaky = ZnakyMimoZaznamu(m.kontakt); !znaky.empty()) {
            std::string dovod = "znaky, ktoré súbor kontaktu nemôže obsahovať: ";
            for (std::size_t i = 0; i < znaky.size(); ++i)
                dovod += (i ? ", " : "") + Popis(znaky[i]);
            plan_.odmietnute.push_back({NazovKontaktu(m.kontakt), dovod, subor, karta.riadok});
            return;
        }
        const bool duplicitny = duplicity_.Obsahuje(m.kontakt);
        duplicity_.Pridaj(m.kontakt);
        plan_.polozky.push_back({std::move(m.kontakt), duplicitny});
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

    PlanImportu plan_;
    Duplicity duplicity_;
};

} // namespace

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

PlanImportu ZostavPlan(std::span<const SuborImportu> subory, std::span<const Kontakt> existujuce) {
    Zostavovac zostavovac(existujuce);
    for (const SuborImportu& subor : subory)
        zostavovac.Subor(subor);
    return std::move(zostavovac).Plan();
}

PlanImportu ZostavPlan(std::span<const std::filesystem::path> cesty,
                       std::span<const Kontakt> existujuce) {
    Zostavovac zostavovac(existujuce);
    std::vector<ChybnySubor> necitatelne;
    for (const auto& cesta : cesty) {
        const std::string nazov = cesta.filename().string();
        try {
            // Read whole: a file cut anywhere would lose its last contacts, or import half
            // a card.
            auto subor = PrecitajSubor(cesta, NajvacsiSuborImportu);
            if (!subor)
                throw ChybaSuboru(std::make_error_code(std::errc::no_such_file_or_directory),
                                  cesta);
            if (subor->vacsi)
                throw ChybaSuboru("Súbor je väčší ako 256 MB, preto sa nenačítal.", cesta);
            zostavovac.Subor({nazov, std::move(subor->bajty)});
        } catch (const ChybaSuboru& chyba) {
            necitatelne.push_back({nazov, chyba.sprava()});
        }
    }
    PlanImportu plan = std::move(zostavovac).Plan();
    plan.chybneSubory.insert(plan.chybneSubory.begin(), necitatelne.begin(), necitatelne.end());
    return plan;
}
