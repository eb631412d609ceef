// Measures the duplicate finder with 100,000 contacts in memory: NajdiDuplicity against one
// pass that folds every contact's name, takes its telephone digits and folds its e-mails
// the same way, and puts each of those keys into a hash set. Goal: within 2 times.
//
// The contacts are the benchmarks' sample ones, whose 224 names repeat hundreds of times
// each, with an e-mail address of each one's own; every twentieth of them comes once more
// as another program would have written it: the name's words the other way round and
// without diacritics, the number in the international form, the e-mail in capitals.
#include "duplicity.h"
#include "skladanie.h"
#include "spolocne.h"
#include "vzorove_kontakty.h"

#include <cctype>
#include <cstdio>
#include <exception>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr int Pocet = 100000;
constexpr int Kol = 9;
constexpr double Ciel = 2.0;

// Another program's spelling of the same person.
Kontakt InakZapisany(const Kontakt& k) {
    Kontakt inak;
    inak.meno = SkladajText(k.priezvisko);
    inak.priezvisko = SkladajText(k.meno);
    const std::string cislice = CisliceTelefonu(k.telefon);
    inak.telefon = "+421" + cislice.substr(1);
    for (const char c : k.email)
        inak.email += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return inak;
}

std::vector<Kontakt> Kontakty() {
    std::vector<Kontakt> kontakty;
    kontakty.reserve(Pocet);
    for (int i = 1; static_cast<int>(kontakty.size()) < Pocet; ++i) {
        kontakty.push_back(vzorove::VzorovyKontakt(i));
        std::string& email = kontakty.back().email;
        email.insert(email.find('@'), std::to_string(i));
        if (i % 20 == 0 && static_cast<int>(kontakty.size()) < Pocet)
            kontakty.push_back(InakZapisany(kontakty.back()));
    }
    return kontakty;
}

// The baseline: every key of every contact made and hashed once.
std::size_t JedenPrechod(const std::vector<Kontakt>& kontakty) {
    std::unordered_set<std::string> mena, telefony, emaily;
    mena.reserve(kontakty.size());
    telefony.reserve(kontakty.size() * 2);
    emaily.reserve(kontakty.size());
    for (const Kontakt& k : kontakty) {
        const KluceDuplicity kluce = KluceKontaktu(k);
        mena.insert(kluce.meno);
        telefony.insert(kluce.telefony.begin(), kluce.telefony.end());
        emaily.insert(kluce.emaily.begin(), kluce.emaily.end());
    }
    return mena.size() + telefony.size() + emaily.size();
}

} // namespace

int main() {
    try {
        const std::vector<Kontakt> kontakty = Kontakty();
        std::size_t skupin = 0, kluce = 0;
        const auto merania = MerajStridavo(
            Kol, {[&] { return Zmeraj([&] { skupin = NajdiDuplicity(kontakty).size(); }); },
                  [&] { return Zmeraj([&] { kluce = JedenPrechod(kontakty); }); }});
        std::printf("%d contacts: %zu groups, %zu distinct keys\n", Pocet, skupin, kluce);
        VypisPomer("finding the duplicates", merania[0], "one pass folding and hashing the keys",
                   merania[1], Ciel);
    } catch (const std::exception& chyba) {
        std::fprintf(stderr, "%s\n", chyba.what());
        return 1;
    }
    return 0;
}
