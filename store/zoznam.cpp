/*
 * Keeps the contact rows of a list in memory, packs the five texts of each into a single block and
 * tells observers what changed. A row comes from RiadokKontaktu for a contact that was read, or
 * from Neprecitany for one that was not, and goes into riadky_. Adding, replacing and deleting
 * follow one order: the rows first, then verzia_, then the observers; a rebuild through Prestav
 * also tells them beforehand. Contact n stands at riadky_[n - 1], and the changing methods ignore
 * a number out of range.
 */
#include "zoznam.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// Writes a length at `ciel`, 7 bits a byte; the end of what it wrote.
char* ZapisDlzku(char* ciel, std::size_t dlzka) {
    // 300 becomes the bytes 0xAC 0x02: its low seven bits 0x2C with the top bit set, then 300 >> 7
    // = 2. A length under 128, zero included, skips the loop and takes one byte.
    while (dlzka >= 0x80) {
        *ciel++ = static_cast<char>(0x80 | (dlzka & 0x7F));
        dlzka >>= 7;
    }
    *ciel++ = static_cast<char>(dlzka);
    return ciel;
}

// Reads a length written by ZapisDlzku, moving `zdroj` past it.
std::size_t CitajDlzku(const char*& zdroj) {
    std::size_t dlzka = 0;
    // Only a byte with a clear top bit ends the loop, so `zdroj` must stand at a whole length.
    // 0xAC 0x02 gives 0x2C + (2 << 7) = 300.
    for (unsigned posun = 0;; posun += 7) {
        const auto bajt = static_cast<unsigned char>(*zdroj++);
        dlzka |= static_cast<std::size_t>(bajt & 0x7F) << posun;
        if ((bajt & 0x80) == 0)
            return dlzka;
    }
}

// The bits of a size_t divided by seven, rounded up: (64 + 6) / 7 = 10 bytes when it has 64 bits.
constexpr std::size_t NajdlhsiaDlzka = (sizeof(std::size_t) * 8 + 6) / 7;

} // namespace

TextyRiadku::TextyRiadku(const std::array<std::string_view, PocetTextov>& texty) {
    // The lengths are encoded on the stack first, because the block's size is known only when all
    // of them are.
    char dlzky[PocetTextov * NajdlhsiaDlzka];
    char* koniecDlzok = dlzky;
    std::size_t bajtovTextov = 0;
    for (const std::string_view text : texty) {
        koniecDlzok = ZapisDlzku(koniecDlzok, text.size());
        bajtovTextov += text.size();
    }
    const auto bajtovDlzok = static_cast<std::size_t>(koniecDlzok - dlzky);
    blok_ = std::make_unique_for_overwrite<char[]>(bajtovDlzok + bajtovTextov);
    char* ciel = std::copy(dlzky, koniecDlzok, blok_.get());
    for (const std::string_view text : texty)
        ciel = std::copy(text.begin(), text.end(), ciel);
}

TextyRiadku::TextyRiadku(const TextyRiadku& iny) {
    // A copy of a row without texts stays without them; Velkost would read through a null pointer.
    if (!iny.blok_)
        return;
    const std::size_t velkost = iny.Velkost();
    blok_ = std::make_unique_for_overwrite<char[]>(velkost);
    std::memcpy(blok_.get(), iny.blok_.get(), velkost);
}

TextyRiadku& TextyRiadku::operator=(const TextyRiadku& iny) {
    // The copy is complete before it is moved in, so a failed allocation leaves the old texts in
    // place.
    if (this != &iny)
        *this = TextyRiadku(iny);
    return *this;
}

std::size_t TextyRiadku::Velkost() const {
    const char* zdroj = blok_.get();
    std::size_t bajtovTextov = 0;
    for (std::size_t i = 0; i < PocetTextov; ++i)
        bajtovTextov += CitajDlzku(zdroj);
    // After the five lengths `zdroj` stands at the first text, so its distance from the start is
    // the size of the lengths.
    return static_cast<std::size_t>(zdroj - blok_.get()) + bajtovTextov;
}

std::string_view TextyRiadku::operator[](std::size_t i) const {
    // A row without texts, or moved away from, holds nothing.
    if (!blok_)
        return {};
    const char* zdroj = blok_.get();
    std::size_t pred = 0;
    std::size_t dlzka = 0;
    // The lengths after text i are read too, because the texts begin only behind the last one.
    // With lengths 3, 0, 5, 2, 4 and i = 2, `pred` is 3 and `dlzka` 5.
    for (std::size_t j = 0; j < PocetTextov; ++j) {
        const std::size_t d = CitajDlzku(zdroj);
        if (j < i)
            pred += d;
        else if (j == i)
            dlzka = d;
    }
    // The view points into the block, so it must not outlive the row's texts.
    return {zdroj + pred, dlzka};
}

const std::array<std::string, ZoznamKontaktov::PocetStlpcov> ZoznamKontaktov::Hlavicka = {
    "P.č.", "Meno", "Prezývka", "Mesto", "Telefón", "E-mail"};

TextyRiadku ZoznamKontaktov::TextyKontaktu(const Kontakt& k) {
    const std::string meno = k.meno + " " + k.priezvisko;
    return TextyRiadku({meno, k.prezyvka, k.mesto, k.telefon, k.email});
}

ZoznamKontaktov::Riadok ZoznamKontaktov::RiadokKontaktu(const Kontakt& k) {
    return {TextyKontaktu(k), ZaznamNaHladanie(k)};
}

ZoznamKontaktov::Riadok ZoznamKontaktov::Neprecitany() {
    static const ZaznamHladania prazdny = ZaznamNaHladanie(Kontakt{});
    return {TextyRiadku(), prazdny};
}

std::string ZoznamKontaktov::Text(int riadok, int stlpec) const {
    if (stlpec < 0 || stlpec >= PocetStlpcov)
        return {};
    if (riadok == 0)
        return Hlavicka[static_cast<std::size_t>(stlpec)];
    // The trailing empty row, one past the last contact, ends here as well.
    if (riadok < 1 || riadok > PocetKontaktovychRiadkov())
        return {};
    if (stlpec == 0)
        return std::to_string(riadok) + ".";
    return std::string(
        riadky_[static_cast<std::size_t>(riadok - 1)].texty[static_cast<std::size_t>(stlpec - 1)]);
}

bool ZoznamKontaktov::JeKontakt(int riadok) const {
    return riadok >= 1 && riadok <= PocetKontaktovychRiadkov() &&
           riadky_[static_cast<std::size_t>(riadok - 1)].texty.MaTexty();
}

// Adding the same observer twice has no effect, so it is told once. The list does not own it.
// Povedz walks this vector, so an observer must not add or remove one while it is being told.
void ZoznamKontaktov::PridajPozorovatela(PozorovatelZoznamu* pozorovatel) {
    if (std::find(pozorovatelia_.begin(), pozorovatelia_.end(), pozorovatel) ==
        pozorovatelia_.end())
        pozorovatelia_.push_back(pozorovatel);
}

void ZoznamKontaktov::OdoberPozorovatela(PozorovatelZoznamu* pozorovatel) {
    std::erase(pozorovatelia_, pozorovatel);
}

void ZoznamKontaktov::Pridaj(const Kontakt& k) {
    PridajRiadok(RiadokKontaktu(k));
}

void ZoznamKontaktov::Pridaj(std::span<const Kontakt> kontakty) {
    // An empty batch must not raise the version or announce a range whose first number is past its
    // last.
    if (kontakty.empty())
        return;
    // Taken before the rows go in: two contacts added to three are told as 4 to 5.
    const int prvy = PocetKontaktovychRiadkov() + 1;
    for (const Kontakt& k : kontakty)
        riadky_.push_back(RiadokKontaktu(k));
    ++verzia_;
    const int posledny = PocetKontaktovychRiadkov();
    Povedz([&](PozorovatelZoznamu& p) { p.PoPridani(prvy, posledny); });
}

void ZoznamKontaktov::Pridaj(Riadok riadok) {
    PridajRiadok(std::move(riadok));
}

void ZoznamKontaktov::Pridaj(std::vector<Riadok> riadky) {
    if (riadky.empty())
        return;
    const int prvy = PocetKontaktovychRiadkov() + 1;
    std::move(riadky.begin(), riadky.end(), std::back_inserter(riadky_));
    ++verzia_;
    const int posledny = PocetKontaktovychRiadkov();
    Povedz([&](PozorovatelZoznamu& p) { p.PoPridani(prvy, posledny); });
}

void ZoznamKontaktov::PridajNeprecitany() {
    PridajRiadok(Neprecitany());
}

void ZoznamKontaktov::PridajRiadok(Riadok riadok) {
    riadky_.push_back(std::move(riadok));
    ++verzia_;
    const int novy = PocetKontaktovychRiadkov();
    Povedz([&](PozorovatelZoznamu& p) { p.PoPridani(novy, novy); });
}

void ZoznamKontaktov::Nahrad(int n, const Kontakt& k) {
    if (n < 1 || n > PocetKontaktovychRiadkov())
        return;
    // RiadokKontaktu leaves `karta` false, so this also clears the card mark; the overload with a
    // Riadok takes the mark it is given.
    riadky_[static_cast<std::size_t>(n - 1)] = RiadokKontaktu(k);
    ++verzia_;
    Povedz([&](PozorovatelZoznamu& p) { p.PoNahradeni(n); });
}

void ZoznamKontaktov::Nahrad(int n, Riadok riadok) {
    if (n < 1 || n > PocetKontaktovychRiadkov())
        return;
    riadky_[static_cast<std::size_t>(n - 1)] = std::move(riadok);
    ++verzia_;
    Povedz([&](PozorovatelZoznamu& p) { p.PoNahradeni(n); });
}

// Neither the version nor the observers hear of this: the texts and the search entry stay as they
// were.
void ZoznamKontaktov::ZabudniKartu(int n) {
    if (n >= 1 && n <= PocetKontaktovychRiadkov())
        riadky_[static_cast<std::size_t>(n - 1)].karta = false;
}

void ZoznamKontaktov::Odstran(int n) {
    if (n < 1 || n > PocetKontaktovychRiadkov())
        return;
    // With five contacts, Odstran(2) moves 3 to 5 into places 2 to 4 and drops the fifth place.
    Precisluj({n, PocetKontaktovychRiadkov(), true});
}

void ZoznamKontaktov::PosunHore(int prvy, int posledny) {
    if (prvy < 1 || posledny < prvy || posledny > PocetKontaktovychRiadkov())
        return;
    // With five contacts, PosunHore(2, 4) moves 3 and 4 into places 2 and 3, makes 4 unread and
    // leaves 5 alone.
    Precisluj({prvy, posledny, false});
}

void ZoznamKontaktov::Precisluj(const Precislovanie& precislovanie) {
    precislovanie.Uplatni(riadky_, Neprecitany());
    ++verzia_;
    // Observers get the same Precislovanie the rows went through, so they can shift their own data
    // with its Uplatni.
    Povedz([&](PozorovatelZoznamu& p) { p.PoOdstraneni(precislovanie); });
}

void ZoznamKontaktov::Vyprazdni() {
    Nastav({});
}

void ZoznamKontaktov::Skrat(int pocet) {
    if (pocet < 0 || pocet >= PocetKontaktovychRiadkov())
        return;
    Prestav([&] { riadky_.erase(riadky_.begin() + pocet, riadky_.end()); });
}

void ZoznamKontaktov::Nastav(std::vector<Riadok> riadky) {
    // PredPrestavbou still finds the old rows. Vyprazdni comes through here too, so a rebuild is
    // told even when the list was already empty.
    Prestav([&] { riadky_ = std::move(riadky); });
}
