/*
 * Finds contacts that share a name, telephone or e-mail and merges the ones picked. NajdiDuplicity
 * reduces each contact to its keys and searches them in three passes, strong to weak; a contact
 * taken by one pass is left out of the later ones, so the order of passes decides the result. The
 * same keys, written as a fingerprint, recognise the pairs marked as different people. For a
 * merge, VolbyZlucenia lists the values of every field, ZostavZlucenie turns the choices into one
 * contact and the values left over, and ZlucKontakty writes it to the store. The first two must
 * agree on which fields end with a joined value.
 */
#include "duplicity.h"

#include "sklad.h"
#include "skladanie.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace {

// Splits `text` at any of `oddelovace`, leaving out empty words.
template <class Funkcia>
void PreSlova(std::string_view text, std::string_view oddelovace, Funkcia&& slovo) {
    std::size_t zaciatok = 0;
    while (zaciatok < text.size()) {
        std::size_t koniec = text.find_first_of(oddelovace, zaciatok);
        if (koniec == std::string_view::npos)
            koniec = text.size();
        if (koniec > zaciatok)
            slovo(text.substr(zaciatok, koniec - zaciatok));
        zaciatok = koniec + 1;
    }
}

// Keeps the order of first appearance. For keys it also means that a contact with one number in
// both telephone fields does not count as two holders of it.
void PridajRaz(std::vector<std::string>& zoznam, std::string_view hodnota) {
    if (std::find(zoznam.begin(), zoznam.end(), hodnota) == zoznam.end())
        zoznam.emplace_back(hodnota);
}

// Runs with fewer than NajmenejCislicTelefonu digits are dropped, so a short extension links
// nobody.
void PridajTelefony(std::vector<std::string>& telefony, const std::string& pole) {
    PreSlova(CisliceTelefonu(pole), " ", [&](std::string_view cislice) {
        if (cislice.size() >= NajmenejCislicTelefonu)
            PridajRaz(telefony, cislice);
    });
}

// A set of contacts joined by what they share, with what that was.
class Spojenia {
public:
    explicit Spojenia(std::size_t pocet) : rodic_(pocet), druhy_(pocet, 0) {
        std::iota(rodic_.begin(), rodic_.end(), 0);
    }

    // Halves the path while climbing: each step hangs `i` on its grandparent. With 2 under 1 under
    // 0, Koren(2) sets the parent of 2 to 0 and returns 0.
    int Koren(int i) {
        while (rodic_[i] != i) {
            rodic_[i] = rodic_[rodic_[i]];
            i = rodic_[i];
        }
        return i;
    }

    // The smaller root always becomes the parent, so a root is the lowest index of its set.
    // Hladanie::Zober relies on this.
    void Spoj(int a, int b, unsigned druh) {
        a = Koren(a);
        b = Koren(b);
        if (a != b)
            rodic_[std::max(a, b)] = std::min(a, b);
        // Runs even when both already had one root, so a second kind of link is added: joined by
        // telephone (1) and then by e-mail (2), the root holds 3.
        druhy_[std::min(a, b)] |= druh | druhy_[std::max(a, b)];
    }

    unsigned Druhy(int i) { return druhy_[Koren(i)]; }

private:
    // The parent of each contact; a root is its own parent.
    std::vector<int> rodic_;
    // Bits of the Podla constants, up to date at the root alone, so read them through Druhy.
    std::vector<unsigned> druhy_;
};

// Single bits, as the kinds of one set are combined with OR.
constexpr unsigned PodlaTelefonu = 1;
constexpr unsigned PodlaEmailu = 2;
constexpr unsigned PodlaMena = 4;

// Contacts by the keys they hold: each distinct key once in a hash table, its holders
// chained in the order they came.
class Zhody {
public:
    // `odhad` only reserves room in the table; more keys than that still fit.
    explicit Zhody(std::size_t odhad) { prvy_.reserve(odhad); }

    // Only a view of `kluc` is kept: the string behind it must neither move nor change while this
    // object is in use.
    void Pridaj(std::string_view kluc, int kontakt) {
        // A new key first gets the index of its occurrence; the branch below replaces it with the
        // number of its group. Adding "a" for 5, "b" for 6 and "a" for 7 gives groups 0 and 1, and
        // occurrence 0 points on to occurrence 2.
        const auto [it, novy] = prvy_.try_emplace(kluc, static_cast<int>(vyskyty_.size()));
        vyskyty_.push_back({kontakt, -1});
        if (novy) {
            posledny_.push_back(it->second);
            it->second = static_cast<int>(posledny_.size() - 1);
            hlavy_.push_back(static_cast<int>(vyskyty_.size() - 1));
        } else {
            const int skupina = it->second;
            vyskyty_[static_cast<std::size_t>(posledny_[skupina])].dalsi =
                static_cast<int>(vyskyty_.size() - 1);
            posledny_[skupina] = static_cast<int>(vyskyty_.size() - 1);
        }
    }

    // Calls `skupina(držitelia)` for each key held by two contacts or more.
    template <class Funkcia> void PreSpolocne(Funkcia&& skupina) const {
        std::vector<int> drzitelia;
        // Goes through the groups by number and not through the hash table, so the order of calls
        // follows the input and is the same on every run.
        for (std::size_t s = 0; s < hlavy_.size(); ++s) {
            const int hlava = hlavy_[s];
            if (vyskyty_[static_cast<std::size_t>(hlava)].dalsi < 0)
                continue;
            drzitelia.clear();
            for (int v = hlava; v >= 0; v = vyskyty_[static_cast<std::size_t>(v)].dalsi)
                drzitelia.push_back(vyskyty_[static_cast<std::size_t>(v)].kontakt);
            // The vector is reused for the next key, so the callee must copy what it wants to
            // keep.
            skupina(static_cast<const std::vector<int>&>(drzitelia));
        }
    }

private:
    struct Vyskyt {
        int kontakt;
        // The index of the next occurrence of the same key; -1 ends the chain.
        int dalsi;
    };
    // From a key to its group number, the index into hlavy_ and posledny_, which hold the group's
    // first and last occurrence.
    std::unordered_map<std::string_view, int> prvy_;
    std::vector<Vyskyt> vyskyty_;
    std::vector<int> hlavy_;
    std::vector<int> posledny_;
};

// One search over one list of contacts. It refers to the caller's marked pairs, so it must not
// outlive them, and Najdi moves the result out, so it is called once.
class Hladanie {
public:
    Hladanie(std::span<const Kontakt> kontakty, const NieDuplicity& nie)
        : nie_(nie), kluce_(kontakty.size()), vSkupine_(kontakty.size(), false) {
        for (std::size_t i = 0; i < kontakty.size(); ++i)
            kluce_[i] = KluceKontaktu(kontakty[i]);
        // Fingerprints serve only to look up marked pairs, so without any pair their cost is
        // spared.
        if (!nie_.empty()) {
            odtlacky_.reserve(kontakty.size());
            for (const Kontakt& k : kontakty)
                odtlacky_.push_back(OdtlacokKontaktu(k));
        }
    }

    std::vector<SkupinaDuplicit> Najdi() {
        NajdiSilne();
        NajdiStredne();
        NajdiSlabe();
        return std::move(skupiny_);
    }

private:
    // ParOdtlackov puts the two in a fixed order, so it does not matter which contact comes first.
    bool Odmietnute(int a, int b) const {
        return !nie_.empty() && nie_.contains(ParOdtlackov(odtlacky_[static_cast<std::size_t>(a)],
                                                           odtlacky_[static_cast<std::size_t>(b)]));
    }

    // Joins all of `drzitelia`; with pairs marked as different, each to every one before it
    // that it may be joined with, so that a marked pair keeps no third contact out.
    void Spoj(Spojenia& spojenia, const std::vector<int>& drzitelia, unsigned druh) {
        for (std::size_t i = 1; i < drzitelia.size(); ++i) {
            if (nie_.empty()) {
                spojenia.Spoj(drzitelia[0], drzitelia[i], druh);
                continue;
            }
            // With A and B marked as different and C sharing the key, B is not joined to A, but C
            // is joined to both.
            for (std::size_t j = 0; j < i; ++j)
                if (spojenia.Koren(drzitelia[j]) != spojenia.Koren(drzitelia[i]) &&
                    !Odmietnute(drzitelia[j], drzitelia[i]))
                    spojenia.Spoj(drzitelia[j], drzitelia[i], druh);
        }
    }

    std::vector<int> Volni(const std::vector<int>& drzitelia) const {
        std::vector<int> volni;
        for (const int i : drzitelia)
            if (!vSkupine_[static_cast<std::size_t>(i)])
                volni.push_back(i);
        return volni;
    }

    // The groups of two or more that `spojenia` made among the contacts not yet in one.
    void Zober(Spojenia& spojenia, SilaDuplicity sila) {
        // Groups from here on belong to this pass; the partition below must not move the stronger
        // ones before them.
        const std::size_t pred = skupiny_.size();
        // The index in skupiny_ of each root's group, -1 until its first member turns up.
        std::vector<int> cisloSkupiny(kluce_.size(), -1);
        for (std::size_t i = 0; i < kluce_.size(); ++i) {
            if (vSkupine_[i])
                continue;
            const int koren = spojenia.Koren(static_cast<int>(i));
            // A root is either alone or is added with its first member. As it is the lowest index,
            // members follow in ascending order.
            if (koren == static_cast<int>(i))
                continue;
            int& s = cisloSkupiny[static_cast<std::size_t>(koren)];
            if (s < 0) {
                s = static_cast<int>(skupiny_.size());
                // Indices count from 0, contact numbers from 1. Root 2 joined with 4 gives the
                // numbers 3 and 5.
                skupiny_.push_back({sila, Dovod(sila, spojenia.Druhy(koren)), {koren + 1}});
                vSkupine_[static_cast<std::size_t>(koren)] = true;
            }
            skupiny_[static_cast<std::size_t>(s)].cisla.push_back(static_cast<int>(i) + 1);
            vSkupine_[i] = true;
        }
        // Within one strength, the groups that share both a telephone and an e-mail first.
        std::stable_partition(skupiny_.begin() + static_cast<long>(pred), skupiny_.end(),
                              [&](const SkupinaDuplicit& s) {
                                  // The first number of a group is its root plus one.
                                  const unsigned druhy = spojenia.Druhy(s.cisla.front() - 1);
                                  return (druhy & PodlaTelefonu) && (druhy & PodlaEmailu);
                              });
    }

    static std::string Dovod(SilaDuplicity sila, unsigned druhy) {
        const bool telefon = druhy & PodlaTelefonu, email = druhy & PodlaEmailu;
        switch (sila) {
        case SilaDuplicity::Silna:
            return telefon && email ? "rovnaké meno, telefón a e-mail"
                   : telefon        ? "rovnaké meno a telefón"
                                    : "rovnaké meno a e-mail";
        case SilaDuplicity::Stredna:
            return telefon && email ? "rovnaký e-mail a telefón"
                   : telefon        ? "rovnaký telefón"
                                    : "rovnaký e-mail";
        case SilaDuplicity::Slaba:
            break;
        }
        return "rovnaké meno";
    }

    // Each key includes the name, so contacts join here only when both the name and a number or
    // address agree. Contacts without a name are left to the next pass.
    void NajdiSilne() {
        // The name and one telephone or e-mail together as one key.
        std::vector<std::string> spolocne;
        std::vector<std::pair<int, unsigned>> drzitel;
        for (std::size_t i = 0; i < kluce_.size(); ++i) {
            const KluceDuplicity& k = kluce_[i];
            if (k.meno.empty())
                continue;
            for (const std::string& t : k.telefony) {
                // The separator and the letter after it keep telephone keys apart from e-mail
                // keys, so all holders of one key have the same kind.
                spolocne.push_back(k.meno + "\x1Ft" + t);
                drzitel.emplace_back(static_cast<int>(i), PodlaTelefonu);
            }
            for (const std::string& e : k.emaily) {
                spolocne.push_back(k.meno + "\x1F@" + e);
                drzitel.emplace_back(static_cast<int>(i), PodlaEmailu);
            }
        }
        Zhody zhody(spolocne.size());
        // Only after `spolocne` is complete, as its growth would move the strings the views point
        // to. The value stored is the position in `spolocne`, which `drzitel` turns back into the
        // contact and the kind.
        for (std::size_t v = 0; v < spolocne.size(); ++v)
            zhody.Pridaj(spolocne[v], static_cast<int>(v));
        Spojenia spojenia(kluce_.size());
        std::vector<int> drzitelia;
        zhody.PreSpolocne([&](const std::vector<int>& vyskyty) {
            drzitelia.clear();
            for (const int v : vyskyty)
                drzitelia.push_back(drzitel[static_cast<std::size_t>(v)].first);
            Spoj(spojenia, drzitelia, drzitel[static_cast<std::size_t>(vyskyty[0])].second);
        });
        Zober(spojenia, SilaDuplicity::Silna);
    }

    // A shared e-mail joins contacts whatever their names; a shared telephone only when its
    // holders do not have different names.
    void NajdiStredne() {
        Zhody telefony(kluce_.size()), emaily(kluce_.size());
        for (std::size_t i = 0; i < kluce_.size(); ++i) {
            for (const std::string& t : kluce_[i].telefony)
                telefony.Pridaj(t, static_cast<int>(i));
            for (const std::string& e : kluce_[i].emaily)
                emaily.Pridaj(e, static_cast<int>(i));
        }
        Spojenia spojenia(kluce_.size());
        emaily.PreSpolocne([&](const std::vector<int>& drzitelia) {
            Spoj(spojenia, Volni(drzitelia), PodlaEmailu);
        });
        telefony.PreSpolocne([&](const std::vector<int>& drzitelia) {
            // A number held under two different names is a shared one (a company's, a
            // household's): only the contacts without a name may then be its owner's.
            const std::string* meno = nullptr;
            bool roznaMena = false;
            // Looks at all holders, including those already grouped, since their names also show
            // that the number is shared. If "jan novak", "eva novak" and two nameless contacts
            // hold it, only the nameless two are joined.
            for (const int i : drzitelia) {
                const std::string& m = kluce_[static_cast<std::size_t>(i)].meno;
                if (m.empty())
                    continue;
                if (!meno)
                    meno = &m;
                else if (*meno != m)
                    roznaMena = true;
            }
            std::vector<int> volni = Volni(drzitelia);
            if (roznaMena)
                std::erase_if(volni, [&](int i) {
                    return !kluce_[static_cast<std::size_t>(i)].meno.empty();
                });
            Spoj(spojenia, volni, PodlaTelefonu);
        });
        Zober(spojenia, SilaDuplicity::Stredna);
    }

    // Joins only contacts still free: if 1 and 2 are already a strong group and 3 shares just
    // their name, 3 is left alone and forms no group.
    void NajdiSlabe() {
        Zhody mena(kluce_.size());
        for (std::size_t i = 0; i < kluce_.size(); ++i)
            if (!kluce_[i].meno.empty())
                mena.Pridaj(kluce_[i].meno, static_cast<int>(i));
        Spojenia spojenia(kluce_.size());
        mena.PreSpolocne([&](const std::vector<int>& drzitelia) {
            Spoj(spojenia, Volni(drzitelia), PodlaMena);
        });
        Zober(spojenia, SilaDuplicity::Slaba);
    }

    const NieDuplicity& nie_;
    std::vector<KluceDuplicity> kluce_;
    std::vector<std::string> odtlacky_;
    // The contact is in a group already, a stronger one.
    std::vector<bool> vSkupine_;
    std::vector<SkupinaDuplicit> skupiny_;
};

} // namespace

// Telephone and mobile go into one list, so a number matches whichever field it was typed in.
KluceDuplicity KluceKontaktu(const Kontakt& k) {
    KluceDuplicity kluce;
    std::vector<std::string_view> slova;
    const std::string meno = SkladajHodnotu(k.meno + " " + k.priezvisko);
    PreSlova(meno, " ", [&](std::string_view slovo) { slova.push_back(slovo); });
    // Sorting the words makes the name independent of their order and of the field they stand in.
    // The views point into `meno`, which must live until they are joined.
    std::sort(slova.begin(), slova.end());
    for (const std::string_view slovo : slova) {
        if (!kluce.meno.empty())
            kluce.meno += ' ';
        kluce.meno.append(slovo);
    }
    PridajTelefony(kluce.telefony, k.telefon);
    PridajTelefony(kluce.telefony, k.mobil);
    // The field may hold several addresses; a piece without "@" is no key.
    PreSlova(SkladajHodnotu(k.email), " ,;", [&](std::string_view adresa) {
        if (adresa.find('@') != std::string_view::npos)
            PridajRaz(kluce.emaily, adresa);
    });
    return kluce;
}

// Sorted lists make the text independent of the order of fields. The name "jan novak" with the
// number 0905123456 and no e-mail gives "jan novak | 0905123456 |". An edit that changes a key
// changes the fingerprint, and a pair marked before no longer matches.
std::string OdtlacokKontaktu(const Kontakt& k) {
    KluceDuplicity kluce = KluceKontaktu(k);
    std::sort(kluce.telefony.begin(), kluce.telefony.end());
    std::sort(kluce.emaily.begin(), kluce.emaily.end());
    std::string odtlacok = kluce.meno;
    for (const auto* zoznam : {&kluce.telefony, &kluce.emaily}) {
        odtlacok += " |";
        for (const std::string& hodnota : *zoznam)
            odtlacok.append(" ").append(hodnota);
    }
    return odtlacok;
}

// Checks the shape only: two separators, digits and spaces between them, and a space before
// whatever follows each. The name is not examined.
bool JeOdtlacok(std::string_view text) {
    // Searched from the end, as a name may itself contain " |".
    const std::size_t emaily = text.rfind(" |");
    // A separator at 0 leaves no room for the other one, and `emaily - 1` below would wrap around.
    if (emaily == std::string_view::npos || emaily == 0)
        return false;
    const std::size_t telefony = text.rfind(" |", emaily - 1);
    if (telefony == std::string_view::npos)
        return false;
    const std::string_view cislice = text.substr(telefony + 2, emaily - telefony - 2);
    const std::string_view adresy = text.substr(emaily + 2);
    return std::all_of(cislice.begin(), cislice.end(),
                       [](char c) { return c == ' ' || JeCislica(c); }) &&
           (cislice.empty() || cislice.front() == ' ') && (adresy.empty() || adresy.front() == ' ');
}

// The smaller text comes first, so (a, b) and (b, a) are one entry among the marked pairs.
std::pair<std::string, std::string> ParOdtlackov(std::string a, std::string b) {
    if (b < a)
        std::swap(a, b);
    return {std::move(a), std::move(b)};
}

std::vector<SkupinaDuplicit> NajdiDuplicity(std::span<const Kontakt> kontakty,
                                            const NieDuplicity& nie) {
    return Hladanie(kontakty, nie).Najdi();
}

namespace {

// The fields that can hold several values at once. VolbyZlucenia and ZostavZlucenie must both ask
// here, or a joined value would be taken for a contact's own.
bool ViacHodnot(std::string Kontakt::*pole) {
    return pole == &Kontakt::telefon || pole == &Kontakt::mobil || pole == &Kontakt::email ||
           pole == &Kontakt::web;
}

} // namespace

std::vector<VolbaPola> VolbyZlucenia(std::span<const Kontakt> kontakty) {
    // The name is offered whole from one contact, as two spellings of it may have its
    // words in either field ("Ján Novák" and "Novák Ján"): the fuller of each field alone
    // could make "Novák Novák".
    const Kontakt* celeMeno = nullptr;
    // Compares sizes in bytes; on a tie the earlier contact stays.
    for (const Kontakt& k : kontakty)
        if (!celeMeno || k.meno.size() + k.priezvisko.size() >
                             celeMeno->meno.size() + celeMeno->priezvisko.size())
            celeMeno = &k;
    std::vector<VolbaPola> volby;
    for (std::string Kontakt::*pole : PoliaKontaktu) {
        VolbaPola volba;
        volba.pole = pole;
        for (const Kontakt& k : kontakty) {
            const std::string& hodnota = k.*pole;
            if (hodnota.empty())
                continue;
            PridajRaz(volba.hodnoty, hodnota);
            // The longest value is preselected, the first one on a tie.
            if (volba.vybrana < 0 ||
                hodnota.size() > volba.hodnoty[static_cast<std::size_t>(volba.vybrana)].size())
                volba.vybrana = static_cast<int>(
                    std::find(volba.hodnoty.begin(), volba.hodnoty.end(), hodnota) -
                    volba.hodnoty.begin());
        }
        // Replaces the longest value by that of the contact chosen above. The search always
        // succeeds, as the loop has added each value that is not empty.
        if ((pole == &Kontakt::meno || pole == &Kontakt::priezvisko) && celeMeno &&
            !(celeMeno->*pole).empty())
            volba.vybrana = static_cast<int>(
                std::find(volba.hodnoty.begin(), volba.hodnoty.end(), celeMeno->*pole) -
                volba.hodnoty.begin());
        if (volba.Rozne() && ViacHodnot(pole)) {
            std::string vsetky;
            for (const std::string& hodnota : volba.hodnoty)
                vsetky.append(vsetky.empty() ? "" : ", ").append(hodnota);
            // Added last, so the index already in `vybrana` stays right: "111" and "222" are
            // followed by "111, 222".
            volba.hodnoty.push_back(std::move(vsetky));
        }
        volby.push_back(std::move(volba));
    }
    return volby;
}

PlanZlucenia ZostavZlucenie(std::span<const VolbaPola> volby) {
    PlanZlucenia plan;
    for (const VolbaPola& volba : volby) {
        // With no valid choice the field stays as a new Kontakt has it, and its values are not
        // reported as left out.
        if (volba.vybrana < 0 || static_cast<std::size_t>(volba.vybrana) >= volba.hodnoty.size())
            continue;
        const std::string& vybrana = volba.hodnoty[static_cast<std::size_t>(volba.vybrana)];
        plan.zluceny.*volba.pole = vybrana;
        // All values together are the last choice and leave none out.
        const bool vsetky = ViacHodnot(volba.pole) && volba.Rozne() &&
                            static_cast<std::size_t>(volba.vybrana) + 1 == volba.hodnoty.size();
        if (vsetky)
            continue;
        // Leaves out the joined value at the end. Of "111", "222" and "111, 222", choosing the
        // first reports only "222" as not chosen.
        const std::size_t vlastnych =
            volba.hodnoty.size() - (ViacHodnot(volba.pole) && volba.Rozne());
        for (std::size_t i = 0; i < vlastnych; ++i)
            if (i != static_cast<std::size_t>(volba.vybrana))
                plan.nevybrane.emplace_back(volba.pole, volba.hodnoty[i]);
    }
    return plan;
}

// The lowest number keeps the merged contact. For 5, 2, 5, 3 contact 2 is rewritten, then 5 and 3
// are removed.
void ZlucKontakty(Sklad& sklad, std::vector<int> cisla, const Kontakt& zluceny,
                  const std::optional<std::string>& karta) {
    std::sort(cisla.begin(), cisla.end());
    cisla.erase(std::unique(cisla.begin(), cisla.end()), cisla.end());
    if (cisla.empty())
        return;
    // Written before anything is removed: if this or the card raises an error, the other contacts
    // are all still there.
    sklad.PrepisKontakt(cisla.front(), zluceny);
    if (karta)
        sklad.UlozKartu(cisla.front(), *karta);
    // From the highest number down, so that a removal cannot shift the numbers still to be
    // removed; the loop stops before the first, which was kept.
    for (auto it = cisla.rbegin(); it + 1 != cisla.rend(); ++it)
        sklad.OdstranZlucenyKontakt(*it);
}
