#include "zoznam.h"

#include <algorithm>

const std::array<std::string, ZoznamKontaktov::PocetStlpcov> ZoznamKontaktov::Hlavicka = {
    "P.č.", "Meno", "Prezývka", "Mesto", "Telefón", "E-mail"};

ZoznamKontaktov::Riadok ZoznamKontaktov::RiadokKontaktu(const Kontakt& k) {
    return {k.meno + " " + k.priezvisko, k.prezyvka, k.mesto, k.telefon, k.email};
}

std::string ZoznamKontaktov::Text(int riadok, int stlpec) const {
    if (stlpec < 0 || stlpec >= PocetStlpcov)
        return {};
    if (riadok == 0)
        return Hlavicka[static_cast<std::size_t>(stlpec)];
    if (riadok < 1 || riadok > PocetKontaktovychRiadkov())
        return {};
    if (stlpec == 0)
        return std::to_string(riadok) + ".";
    return riadky_[static_cast<std::size_t>(riadok - 1)][static_cast<std::size_t>(stlpec - 1)];
}

void ZoznamKontaktov::Pridaj(const Kontakt& k) {
    // The list grows by a new empty last row, and the former empty row gets the contact.
    const int novy = PocetKontaktovychRiadkov() + 1;
    if (pozorovatel_)
        pozorovatel_->PredPridanimRiadku(novy + 1);
    riadky_.push_back(RiadokKontaktu(k));
    if (pozorovatel_) {
        pozorovatel_->PoPridaniRiadku();
        pozorovatel_->RiadkyZmenene(novy, novy);
    }
}

void ZoznamKontaktov::Nahrad(int n, const Kontakt& k) {
    if (n < 1 || n > PocetKontaktovychRiadkov())
        return;
    riadky_[static_cast<std::size_t>(n - 1)] = RiadokKontaktu(k);
    if (pozorovatel_)
        pozorovatel_->RiadkyZmenene(n, n);
}

void ZoznamKontaktov::Odstran(int n) {
    const int posledny = PocetKontaktovychRiadkov();
    if (n < 1 || n > posledny)
        return;
    // The texts move up while the rows stay, so a view keeps its selection on row n.
    if (pozorovatel_)
        pozorovatel_->PredOdstranenimRiadku(posledny + 1);
    riadky_.erase(riadky_.begin() + (n - 1));
    if (pozorovatel_) {
        pozorovatel_->PoOdstraneniRiadku();
        pozorovatel_->RiadkyZmenene(n, posledny);
    }
}

void ZoznamKontaktov::PosunHore(int prvy, int posledny) {
    if (prvy < 1 || posledny < prvy || posledny > PocetKontaktovychRiadkov())
        return;
    const auto zaciatok = riadky_.begin() + (prvy - 1);
    const auto koniec = riadky_.begin() + posledny;
    std::move(zaciatok + 1, koniec, zaciatok);
    *(koniec - 1) = Riadok{};
    if (pozorovatel_)
        pozorovatel_->RiadkyZmenene(prvy, posledny);
}

void ZoznamKontaktov::Vyprazdni() {
    Nastav({});
}

void ZoznamKontaktov::Skrat(int pocet) {
    if (pocet < 0 || pocet >= PocetKontaktovychRiadkov())
        return;
    std::vector<Riadok> zvysok(riadky_.begin(), riadky_.begin() + pocet);
    Nastav(std::move(zvysok));
}

void ZoznamKontaktov::Nastav(std::vector<Riadok> riadky) {
    if (pozorovatel_)
        pozorovatel_->PredPrestavbou();
    riadky_ = std::move(riadky);
    if (pozorovatel_)
        pozorovatel_->PoPrestavbe();
}
