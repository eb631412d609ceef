// Fuzz target of the vCard and CSV readers: one input is read as a file to import (its
// format recognised from the content, a CSV header it does not know also read with every
// target chosen for its columns), as a vCard file and as a CSV file. Every contact
// the plan would add must be storable, hold no control character but the tab, and come
// back unchanged through the writer and the reader in each vCard version, alone and with
// its kept card, which reads back from its own text unchanged. Read in parts, cut wherever
// it may be, a vCard file reads exactly as whole. A broken property prints its name and
// aborts.
#include "csv_citanie.h"
#include "kodovanie.h"
#include "plan_importu.h"
#include "vcard_citanie.h"
#include "vcard_zapis.h"
#include "zachovana_karta.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Over(bool podmienka, const char* vlastnost) {
    if (!podmienka) {
        std::fprintf(stderr, "property broken: %s\n", vlastnost);
        std::abort();
    }
}

// No control character but the tab: C0, DEL, or C1 in UTF-8.
bool BezRiadiacich(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const auto d = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((b < 0x20 && b != '\t') || b == 0x7F || (b == 0xC2 && d >= 0x80 && d <= 0x9F))
            return false;
    }
    return true;
}

void OverKontakt(const Kontakt& k, int n) {
    for (const auto pole : PoliaKontaktu) {
        Over(BezRiadiacich(k.*pole), "a contact to add holds no control character but the tab");
        Over(DoCp1250(k.*pole).has_value(), "a contact to add holds only code page characters");
        Over((k.*pole).find_first_of("\r\n\x1A") == std::string::npos,
             "a contact to add holds no line break and no end-of-file byte");
    }
    Over(!(k == Kontakt{}), "a contact to add has a field filled");
    if (k.web == "http://" || k.email == "@")
        return;
    for (const VerziaVcard verzia : {VerziaVcard::V21, VerziaVcard::V30, VerziaVcard::V40}) {
        const SuborImportu subor{"export.vcf", KartaVcard(k, n, verzia)};
        const PlanImportu plan = ZostavPlan(std::span(&subor, 1), {});
        Over(plan.necitatelne.empty() && plan.polozky.size() == 1,
             "an exported contact reads back as one card");
        Over(plan.polozky.front().kontakt == k, "an exported contact reads back unchanged");
    }
}

void OverZachovanuKartu(const PolozkaImportu& p, int n) {
    const std::string text = TextZachovanejKarty(p.karta);
    const ZachovanaKarta precitana = CitajZachovanuKartu(text);
    Over(TextZachovanejKarty(precitana) == text, "a kept card reads back from its text unchanged");
    if (p.kontakt.web == "http://" || p.kontakt.email == "@")
        return;
    for (const VerziaVcard verzia : {VerziaVcard::V21, VerziaVcard::V30, VerziaVcard::V40}) {
        const SuborImportu subor{"export.vcf", KartaVcard(p.kontakt, n, verzia, precitana)};
        const PlanImportu plan = ZostavPlan(std::span(&subor, 1), {});
        Over(plan.necitatelne.empty() && plan.polozky.size() == 1,
             "a contact exported with its kept card reads back as one card");
        Over(plan.polozky.front().kontakt == p.kontakt,
             "a contact exported with its kept card reads back unchanged");
        Over(plan.polozky.front().karta.uid == p.karta.uid,
             "a contact exported with its kept card keeps its UID");
    }
}

void OverCasti(const std::string& bajty) {
    const ObsahSuboru cely = CitajVcard(bajty);
    const CastiVcard casti(bajty, 0);
    SpojenieCasti spojenie;
    for (std::size_t i = 0; i < casti.size(); ++i)
        spojenie.Pripoj(casti.Citaj(i));
    const ObsahSuboru poCastiach = std::move(spojenie).Obsah();
    Over(poCastiach.karty == cely.karty, "the parts of a file read the cards of the whole");
    Over(poCastiach.chyby == cely.chyby,
         "the parts of a file read the cards not read of the whole");
    Over(poCastiach.upozornenia == cely.upozornenia,
         "the parts of a file read the notices of the whole");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bajty(reinterpret_cast<const char*>(data), size);
    OverCasti(bajty);
    if (const auto stlpce = CitajCsv(bajty).naPriradenie) {
        Over(stlpce->ukazky.size() == stlpce->hlavicky.size() &&
                 stlpce->odhad.size() == stlpce->hlavicky.size(),
             "every column of a header to choose for has its values and its guess");
        for (const auto& ukazky : stlpce->ukazky)
            Over(ukazky.size() <= 3, "a column shows three values at most");
    }
    // A header the reader does not know read once as it is, once with every target
    // chosen for its columns in turn.
    const HladaniePriradenia vsetkyCiele = [](const std::vector<std::string>& hlavicky) {
        std::vector<CielStlpca> ciele;
        for (std::size_t i = 0; i < hlavicky.size(); ++i)
            ciele.push_back(static_cast<CielStlpca>(i % PocetCielovStlpca));
        return std::optional(ciele);
    };
    const SuborImportu subor{"vstup", bajty};
    for (const HladaniePriradenia& priradenia : {HladaniePriradenia{}, vsetkyCiele}) {
        const PlanImportu plan = ZostavPlan(std::span(&subor, 1), {}, priradenia);
        int n = 0;
        for (const PolozkaImportu& p : plan.polozky) {
            OverKontakt(p.kontakt, ++n);
            OverZachovanuKartu(p, n);
        }
    }
    return 0;
}
