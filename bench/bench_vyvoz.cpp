// Measures the first export of 10,000 contacts that have no UID yet, which gives each its
// UID and saves it with its card: the export's text made (TextVyvozuVcard) with the 10,000
// cards saved in the store's batches, against writing and syncing the same 10,000 card
// files one by one with plain system calls; goal: within 1.5 times. Each round runs on a
// fresh store. The kinds run interleaved, and each figure is printed as the minimum and the
// median of its rounds, with the ratio and its verdict.
#include "operacie_suborov.h"
#include "sklad.h"
#include "spolocne.h"
#include "surove_subory.h"
#include "vyvoz_vcard.h"
#include "vzorove_kontakty.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int PocetKontaktov = 10000;
constexpr double CielVyvozu = 1.5;

std::string NazovKarty(int n) {
    return "kon" + std::to_string(n) + ".vcf";
}

void MerajPrvyVyvoz(const fs::path& zaklad) {
    const std::vector<std::string> zaznamy = vzorove::VzoroveZaznamy(PocetKontaktov);
    std::vector<int> cisla(PocetKontaktov);
    std::iota(cisla.begin(), cisla.end(), 1);
    // The cards as the first export saved them, for the raw writes.
    std::vector<std::string> karty;
    int kolo = 0;
    const auto vyvoz = [&] {
        const fs::path koren = zaklad / ("vyvoz" + std::to_string(kolo++));
        vzorove::VytvorSklad(koren, zaznamy, PocetKontaktov);
        vzorove::SynchronizujSystem(koren);
        Sklad sklad(koren);
        sklad.NacitajPocetKontaktov();
        sklad.NacitajZoznam();
        TextVyvozu text;
        const double ms = Zmeraj([&] { text = TextVyvozuVcard(sklad, cisla, VerziaVcard::V30); });
        if (!text.vynechane.empty() || text.bezUlozenehoUid != 0)
            Zlyhaj("the export did not save every UID");
        if (karty.empty())
            for (const int n : cisla)
                karty.push_back(NacitajSubor(koren / "Karty" / NazovKarty(n)));
        for (int n = 1; n <= PocetKontaktov; n += 997)
            if (!sklad.MaKartu(n) || !sklad.CitajKartu(n))
                Zlyhaj("a contact has no card after the export");
        fs::remove_all(koren);
        return ms;
    };
    const auto surove = [&] {
        const fs::path priecinok = zaklad / ("surove" + std::to_string(kolo++));
        fs::create_directories(priecinok);
        const double ms = Zmeraj([&] {
            for (const int n : cisla)
                surove::ZapisSoSynchronizaciou(priecinok / NazovKarty(n),
                                               karty[static_cast<std::size_t>(n - 1)]);
        });
        fs::remove_all(priecinok);
        return ms;
    };
    // One export before the rounds makes the cards the raw writes write.
    vyvoz();
    const auto merania = MerajStridavo(NajmenejKol, {vyvoz, surove}, Zahriatie::Nie);
    VypisPomer("first export of 10000 contacts without a UID (text made, UIDs saved with the "
               "cards)",
               merania[0], "write+fsync of the same card files", merania[1], CielVyvozu);
}

} // namespace

int main(int argc, char** argv) {
    return SpustiMeranie(argc, argv, MerajPrvyVyvoz);
}
