#include "hladanie.h"

#include "kodovanie.h"
#include "zoznam.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <numeric>
#include <string.h> // memmem
#include <system_error>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char KoniecPola = '\n';

// The same table as fixed-size entries, for the list build: each entry is copied whole
// and the output moves on by its length.
struct SkladanyBajt {
    std::array<char, 3> bajty;
    std::uint8_t dlzka;
};

const std::array<SkladanyBajt, 256> RychleSkladanie = [] {
    std::array<SkladanyBajt, 256> tabulka{};
    for (std::size_t i = 0; i < tabulka.size(); ++i) {
        const std::string& znak = SkladanieBajtov()[i];
        // No byte of the code page folds to more than three bytes of UTF-8 ("€").
        if (znak.size() > tabulka[i].bajty.size())
            std::abort();
        std::copy(znak.begin(), znak.end(), tabulka[i].bajty.begin());
        tabulka[i].dlzka = static_cast<std::uint8_t>(znak.size());
    }
    return tabulka;
}();
static_assert(sizeof(SkladanyBajt) == 4);

// Writes the folded bytes at `ciel`, which has room for 3 bytes more than they take.
char* PisSkladane(char* ciel, std::string_view bajty) {
    for (const char c : bajty) {
        const SkladanyBajt& znak = RychleSkladanie[static_cast<unsigned char>(c)];
        std::memcpy(ciel, &znak, sizeof znak);
        ciel += znak.dlzka;
    }
    return ciel;
}

// A number's canonical digits, and a Slovak number's in the international form too
// ("0905..." and "421905..."), so that a query in either form finds it.
void PridajTvaryCisla(std::string& ciel, const CisloTelefonu& cislo) {
    const std::size_t zaciatok = ciel.size();
    PridajKanonickeCislice(ciel, cislo);
    const std::size_t dlzka = ciel.size() - zaciatok;
    ciel += KoniecPola;
    if (dlzka > 1 && ciel[zaciatok] == '0' && ciel[zaciatok + 1] != '0') {
        ciel.append(SlovenskaPredvolba);
        ciel.append(ciel, zaciatok + 1, dlzka - 1);
        ciel += KoniecPola;
    }
}

// The numbers a field holds, each in both its forms.
void PridajCislaPola(std::string& ciel, std::string_view pole) {
    PreCislaPola(pole, [&](const CisloTelefonu& cislo) { PridajTvaryCisla(ciel, cislo); });
}

bool Obsahuje(std::string_view text, std::string_view hladany) {
    const std::size_t m = hladany.size();
    if (m < 2 || m > text.size())
        return ::memmem(text.data(), text.size(), hladany.data(), m) != nullptr;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen places at a time: only where the word's first and last bytes both stand is
    // the rest compared. Most texts hold few such places, so a short word costs far less
    // than memmem's per-call setup and hashing.
    const __m128i prvy = _mm_set1_epi8(hladany.front());
    const __m128i posledny = _mm_set1_epi8(hladany.back());
    for (; i + m - 1 + 16 <= text.size(); i += 16) {
        const auto* zaciatok = reinterpret_cast<const __m128i*>(text.data() + i);
        const auto* koniec = reinterpret_cast<const __m128i*>(text.data() + i + m - 1);
        const __m128i zhoda = _mm_and_si128(_mm_cmpeq_epi8(prvy, _mm_loadu_si128(zaciatok)),
                                            _mm_cmpeq_epi8(posledny, _mm_loadu_si128(koniec)));
        auto miesta = static_cast<unsigned>(_mm_movemask_epi8(zhoda));
        while (miesta != 0) {
            const auto j = static_cast<std::size_t>(__builtin_ctz(miesta));
            if (std::memcmp(text.data() + i + j + 1, hladany.data() + 1, m - 2) == 0)
                return true;
            miesta &= miesta - 1;
        }
    }
#endif
    // The places left, fewer than sixteen.
    return ::memmem(text.data() + i, text.size() - i, hladany.data(), m) != nullptr;
}

bool JeMedzeraDotazu(std::string_view text, std::size_t i) {
    const char c = text[i];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' ||
           (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0');
}

std::vector<std::string> Slova(std::string_view text) {
    std::vector<std::string> slova;
    std::string slovo;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!JeMedzeraDotazu(text, i)) {
            slovo += text[i];
            continue;
        }
        if (text[i] == '\xC2')
            ++i;
        if (!slovo.empty())
            slova.push_back(std::move(slovo));
        slovo.clear();
    }
    if (!slovo.empty())
        slova.push_back(std::move(slovo));
    return slova;
}

// So many words of a query, the longest, are looked for one by one with memmem, which is
// faster for each of them; when a query has more, all are looked for at once too.
constexpr std::size_t NajviacSlovJednotlivo = 8;

// The digits of a query written as one telephone number, without its "+" or "00", or
// nothing for any other query: typed so far, "+42" is the start of "421 905...".
std::string CisliceDotazu(std::string_view text) {
    if (!std::all_of(text.begin(), text.end(),
                     [](char c) { return JeCislica(c) || JeOddelovacCisla(c); }))
        return {};
    std::string cislice;
    PreCislaPola(text, [&](const CisloTelefonu& cislo) { cislice = cislo.cislice; });
    return cislice;
}

// Below this many contacts a thread of its own gains nothing: most take a few tens of
// nanoseconds, and a thread costs about as much as a thousand of them.
constexpr std::size_t NajmenejKontaktovNaVlakno = 2048;
constexpr unsigned NajviacVlakien = 16;
// How many entries ahead of the one compared their texts are fetched.
constexpr std::size_t NaprocCitania = 16;

// The contacts kandidat(0) .. kandidat(pocet - 1), ascending, that the query finds, in
// the same order. Many are cut into consecutive parts, each looked through on a thread of
// its own and the parts joined in order, so that a keystroke over the whole store takes
// a fraction of a frame.
template <class Kandidat>
std::vector<int> Vyber(std::size_t pocet, const Kandidat& kandidat, const ZoznamKontaktov& zoznam,
                       const Dotaz& dotaz) {
    const auto vyberCast = [&](std::size_t od, std::size_t po, std::vector<int>& ciel) {
        for (std::size_t i = od; i < po; ++i) {
            // Each entry's text lies on the heap of its own: the ones a few places on are
            // asked for now, so that the memory brings many at once and each compare finds
            // its text at hand.
            if (i + 2 * NaprocCitania < po)
                __builtin_prefetch(&zoznam.Zaznam(kandidat(i + 2 * NaprocCitania)));
            if (i + NaprocCitania < po) {
                const char* text = zoznam.Zaznam(kandidat(i + NaprocCitania)).text.data();
                __builtin_prefetch(text);
                __builtin_prefetch(text + 64);
            }
            const int n = kandidat(i);
            if (Zodpoveda(zoznam.Zaznam(n), dotaz))
                ciel.push_back(n);
        }
    };
    const auto vlakna = static_cast<unsigned>(
        std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()),
                               pocet / NajmenejKontaktovNaVlakno, NajviacVlakien}));
    if (vlakna <= 1) {
        std::vector<int> najdene;
        vyberCast(0, pocet, najdene);
        return najdene;
    }
    const auto hranica = [&](unsigned cast) { return pocet * cast / vlakna; };
    std::vector<std::vector<int>> casti(vlakna);
    std::vector<std::exception_ptr> chyby(vlakna);
    const auto spracuj = [&](unsigned cast) {
        try {
            vyberCast(hranica(cast), hranica(cast + 1), casti[cast]);
        } catch (...) {
            chyby[cast] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> pomocnici;
        for (unsigned cast = 1; cast < vlakna; ++cast) {
            // A part no thread can be made for is looked through here.
            try {
                pomocnici.emplace_back(spracuj, cast);
            } catch (const std::system_error&) {
                spracuj(cast);
            }
        }
        spracuj(0);
    }
    for (const std::exception_ptr& chyba : chyby)
        if (chyba)
            std::rethrow_exception(chyba);
    std::size_t spolu = 0;
    for (const std::vector<int>& cast : casti)
        spolu += cast.size();
    std::vector<int> najdene;
    najdene.reserve(spolu);
    for (const std::vector<int>& cast : casti)
        najdene.insert(najdene.end(), cast.begin(), cast.end());
    return najdene;
}

} // namespace

ZaznamHladania ZaznamNaHladanie(const Kontakt& k) {
    ZaznamHladania zaznam;
    for (const auto pole : PoliaKontaktu) {
        zaznam.text += SkladajText(k.*pole);
        zaznam.text += KoniecPola;
    }
    zaznam.zaciatokCislic = static_cast<std::uint32_t>(zaznam.text.size());
    PridajCislaPola(zaznam.text, k.telefon);
    PridajCislaPola(zaznam.text, k.mobil);
    zaznam.dlzkaMena = static_cast<std::uint32_t>(k.meno.size());
    return zaznam;
}

ZaznamHladania ZaznamNaHladanie(const std::array<std::string_view, PocetPoliKontaktu>& riadky,
                                std::size_t dlzkaMena) {
    // Folded into a buffer kept from record to record, with room for the longest fold of
    // every byte, and copied out once at its exact length.
    thread_local std::string pracovny;
    std::size_t najviac = sizeof(SkladanyBajt);
    for (const auto riadok : riadky)
        najviac += 3 * riadok.size() + 1;
    if (pracovny.size() < najviac)
        pracovny.resize(2 * najviac);
    char* koniec = pracovny.data();
    for (const auto riadok : riadky) {
        koniec = PisSkladane(koniec, riadok);
        *koniec++ = KoniecPola;
    }
    const auto dlzkaPoli = static_cast<std::size_t>(koniec - pracovny.data());
    thread_local std::string cislice;
    cislice.clear();
    PridajCislaPola(cislice, riadky[PoradiePola(&Kontakt::telefon)]);
    PridajCislaPola(cislice, riadky[PoradiePola(&Kontakt::mobil)]);

    ZaznamHladania zaznam;
    zaznam.text.reserve(dlzkaPoli + cislice.size());
    zaznam.text.append(pracovny.data(), dlzkaPoli);
    zaznam.text.append(cislice);
    zaznam.zaciatokCislic = static_cast<std::uint32_t>(dlzkaPoli);
    zaznam.dlzkaMena = static_cast<std::uint32_t>(dlzkaMena);
    return zaznam;
}

void PridajDoZaznamu(ZaznamHladania& zaznam, std::span<const std::string> texty,
                     std::span<const std::string> telefony) {
    std::string cislice = zaznam.text.substr(zaznam.zaciatokCislic);
    zaznam.text.resize(zaznam.zaciatokCislic);
    for (const std::string& text : texty) {
        zaznam.text += SkladajText(text);
        zaznam.text += KoniecPola;
    }
    for (const std::string& telefon : telefony) {
        zaznam.text += SkladajText(telefon);
        zaznam.text += KoniecPola;
        PridajCislaPola(cislice, telefon);
    }
    zaznam.zaciatokCislic = static_cast<std::uint32_t>(zaznam.text.size());
    zaznam.text += cislice;
}

AutomatSlov::AutomatSlov(std::vector<std::string> slova) {
    std::sort(slova.begin(), slova.end());
    slova.erase(std::unique(slova.begin(), slova.end()), slova.end());

    // The trie of the words. They come in byte order, so a node's child for a byte, when
    // there is one, is the one it got last.
    std::vector<std::vector<Prechod>> deti(1);
    std::vector<std::int32_t> vlastne(1, -1);
    for (std::size_t w = 0; w < slova.size(); ++w) {
        std::uint32_t uzol = 0;
        for (const char c : slova[w]) {
            const auto bajt = static_cast<unsigned char>(c);
            if (!deti[uzol].empty() && deti[uzol].back().bajt == bajt) {
                uzol = deti[uzol].back().ciel;
                continue;
            }
            const auto nove = static_cast<std::uint32_t>(deti.size());
            deti[uzol].push_back({bajt, nove});
            deti.emplace_back();
            vlastne.push_back(-1);
            uzol = nove;
        }
        vlastne[uzol] = static_cast<std::int32_t>(w);
    }
    uzly_.resize(deti.size());
    for (std::size_t u = 0; u < deti.size(); ++u) {
        uzly_[u].prvyPrechod = static_cast<std::uint32_t>(prechody_.size());
        uzly_[u].pocetPrechodov = static_cast<std::uint32_t>(deti[u].size());
        prechody_.insert(prechody_.end(), deti[u].begin(), deti[u].end());
    }
    for (const Prechod& p : deti[0])
        zKorena_[p.bajt] = p.ciel;

    // The failure links, breadth first, and with them the longest word that ends at each
    // node (its own, else its failure node's).
    std::vector<std::uint32_t> poradie{0};
    std::vector<std::int32_t> najdlhsie(deti.size(), -1);
    for (std::size_t i = 0; i < poradie.size(); ++i) {
        const std::uint32_t u = poradie[i];
        for (const Prechod& p : deti[u]) {
            uzly_[p.ciel].zlyhanie = u == 0 ? 0 : Dalsi(uzly_[u].zlyhanie, p.bajt);
            najdlhsie[p.ciel] =
                vlastne[p.ciel] >= 0 ? vlastne[p.ciel] : najdlhsie[uzly_[p.ciel].zlyhanie];
            poradie.push_back(p.ciel);
        }
    }

    // A word that ends somewhere inside another is held by it. Marking the longest such
    // word at each place of each word marks them all: a shorter one that ends there ends
    // at the end of the longer one, so going through that word marks it, or a longer one
    // again that holds it.
    std::vector<char> drzane(slova.size(), 0);
    for (std::size_t w = 0; w < slova.size(); ++w) {
        std::uint32_t uzol = 0;
        for (const char c : slova[w]) {
            uzol = Dieta(uzol, static_cast<unsigned char>(c));
            std::int32_t x = najdlhsie[uzol];
            if (x == static_cast<std::int32_t>(w))
                x = najdlhsie[uzly_[uzol].zlyhanie];
            if (x >= 0)
                drzane[static_cast<std::size_t>(x)] = 1;
        }
    }

    // The words kept, longest first, each at its own node. A kept word is reached only
    // there: were it the end of a longer path, it would be held by the word that path
    // begins.
    std::vector<std::size_t> ponechane;
    for (std::size_t w = 0; w < slova.size(); ++w)
        if (!drzane[w])
            ponechane.push_back(w);
    std::stable_sort(ponechane.begin(), ponechane.end(), [&](std::size_t a, std::size_t b) {
        return slova[a].size() > slova[b].size();
    });
    std::vector<std::int32_t> noveCislo(slova.size(), -1);
    for (std::size_t i = 0; i < ponechane.size(); ++i) {
        noveCislo[ponechane[i]] = static_cast<std::int32_t>(i);
        slova_.push_back(std::move(slova[ponechane[i]]));
    }
    for (std::size_t u = 0; u < uzly_.size(); ++u)
        if (vlastne[u] >= 0)
            uzly_[u].slovo = noveCislo[static_cast<std::size_t>(vlastne[u])];
}

std::uint32_t AutomatSlov::Dieta(std::uint32_t uzol, unsigned char bajt) const {
    const Uzol& u = uzly_[uzol];
    for (std::uint32_t i = u.prvyPrechod; i < u.prvyPrechod + u.pocetPrechodov; ++i)
        if (prechody_[i].bajt == bajt)
            return prechody_[i].ciel;
    return 0;
}

std::uint32_t AutomatSlov::Dalsi(std::uint32_t uzol, unsigned char bajt) const {
    while (uzol != 0) {
        if (const std::uint32_t dieta = Dieta(uzol, bajt))
            return dieta;
        uzol = uzly_[uzol].zlyhanie;
    }
    return zKorena_[bajt];
}

bool AutomatSlov::ObsahujeVsetky(std::string_view text) const {
    // Each place of the text ends one word at most.
    if (slova_.size() > text.size())
        return false;
    std::vector<char> najdene(slova_.size(), 0);
    std::size_t zostava = slova_.size();
    std::uint32_t uzol = 0;
    for (const char c : text) {
        uzol = Dalsi(uzol, static_cast<unsigned char>(c));
        const std::int32_t w = uzly_[uzol].slovo;
        if (w >= 0 && !najdene[static_cast<std::size_t>(w)]) {
            najdene[static_cast<std::size_t>(w)] = 1;
            if (--zostava == 0)
                return true;
        }
    }
    return zostava == 0;
}

Dotaz RozoberDotaz(std::string_view text) {
    Dotaz dotaz;
    dotaz.skladany = SkladajText(text);
    auto automat = std::make_shared<const AutomatSlov>(Slova(dotaz.skladany));
    dotaz.slova = automat->Slova();
    if (!dotaz.slova.empty())
        dotaz.cislice = CisliceDotazu(dotaz.skladany);
    if (dotaz.slova.size() > NajviacSlovJednotlivo)
        dotaz.automat = std::move(automat);
    return dotaz;
}

bool Zodpoveda(const ZaznamHladania& zaznam, const Dotaz& dotaz) {
    if (!dotaz.cislice.empty() && Obsahuje(zaznam.Cislice(), dotaz.cislice))
        return true;
    // The longest words one by one, which turns most contacts away at the first; the
    // automaton, when the query has more, then looks for all of them in one pass.
    const std::string_view polia = zaznam.Polia();
    const auto jednotlivo =
        dotaz.slova.begin() +
        static_cast<std::ptrdiff_t>(std::min(dotaz.slova.size(), NajviacSlovJednotlivo));
    return std::all_of(dotaz.slova.begin(), jednotlivo,
                       [&](const std::string& slovo) { return Obsahuje(polia, slovo); }) &&
           (!dotaz.automat || dotaz.automat->ObsahujeVsetky(polia));
}

bool Zuzuje(const Dotaz& novy, const Dotaz& predosly) {
    // Each word of the longer query holds a word of the shorter one; the digits are
    // looked for only when both are telephone numbers, the longer with more digits.
    return novy.skladany.starts_with(predosly.skladany) &&
           novy.cislice.empty() == predosly.cislice.empty() &&
           novy.cislice.starts_with(predosly.cislice);
}

const std::vector<int>& HladanieKontaktov::Hladaj(const ZoznamKontaktov& zoznam,
                                                  std::string_view text) {
    Dotaz novy = RozoberDotaz(text);
    const bool zuzit = platne_ && verzia_ == zoznam.Verzia() && Zuzuje(novy, dotaz_);
    dotaz_ = std::move(novy);
    if (!zuzit)
        return Obnov(zoznam);
    najdene_ = Vyber(
        najdene_.size(), [&](std::size_t i) { return najdene_[i]; }, zoznam, dotaz_);
    return najdene_;
}

const std::vector<int>& HladanieKontaktov::Najdene(const ZoznamKontaktov& zoznam) {
    if (platne_ && verzia_ == zoznam.Verzia())
        return najdene_;
    return Obnov(zoznam);
}

const std::vector<int>& HladanieKontaktov::Obnov(const ZoznamKontaktov& zoznam) {
    najdene_.clear();
    const int pocet = zoznam.PocetKontaktovychRiadkov();
    if (dotaz_.Prazdny()) {
        najdene_.resize(static_cast<std::size_t>(pocet));
        std::iota(najdene_.begin(), najdene_.end(), 1);
    } else {
        najdene_ = Vyber(
            static_cast<std::size_t>(pocet), [](std::size_t i) { return static_cast<int>(i) + 1; },
            zoznam, dotaz_);
    }
    verzia_ = zoznam.Verzia();
    platne_ = true;
    return najdene_;
}
