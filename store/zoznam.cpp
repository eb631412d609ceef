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
    const Polozka& polozka = riadky_[static_cast<std::size_t>(riadok - 1)];
    return polozka ? (*polozka)[static_cast<std::size_t>(stlpec - 1)] : std::string();
}

bool ZoznamKontaktov::JeKontakt(int riadok) const {
    return riadok >= 1 && riadok <= PocetKontaktovychRiadkov() &&
           riadky_[static_cast<std::size_t>(riadok - 1)].has_value();
}

void ZoznamKontaktov::Pridaj(const Kontakt& k) {
    PridajRiadok(RiadokKontaktu(k));
}

void ZoznamKontaktov::Pridaj(std::span<const Kontakt> kontakty) {
    if (kontakty.empty())
        return;
    const int prvy = PocetKontaktovychRiadkov() + 1;
    if (pozorovatel_)
        pozorovatel_->PredPridanimRiadku(prvy + 1);
    for (const Kontakt& k : kontakty)
        riadky_.emplace_back(RiadokKontaktu(k));
    if (pozorovatel_) {
        pozorovatel_->PoPridaniRiadku();
        pozorovatel_->RiadkyZmenene(prvy, PocetKontaktovychRiadkov());
    }
}

void ZoznamKontaktov::PridajNeprecitany() {
    PridajRiadok(std::nullopt);
}

void ZoznamKontaktov::PridajRiadok(Polozka riadok) {
    // The list grows by a new empty last row, and the former empty row gets the contact.
    const int novy = PocetKontaktovychRiadkov() + 1;
    if (pozorovatel_)
        pozorovatel_->PredPridanimRiadku(novy + 1);
    riadky_.push_back(std::move(riadok));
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
    *(koniec - 1) = std::nullopt;
    if (pozorovatel_)
        pozorovatel_->RiadkyZmenene(prvy, posledny);
}

void ZoznamKontaktov::Vyprazdni() {
    Nastav({});
}

void ZoznamKontaktov::Skrat(int pocet) {
    if (pocet < 0 || pocet >= PocetKontaktovychRiadkov())
        return;
    std::vector<Polozka> zvysok(riadky_.begin(), riadky_.begin() + pocet);
    Nastav(std::move(zvysok));
}

void ZoznamKontaktov::Nastav(std::vector<Polozka> riadky) {
    if (pozorovatel_)
        pozorovatel_->PredPrestavbou();
    riadky_ = std::move(riadky);
    if (pozorovatel_)
        pozorovatel_->PoPrestavbe();
}
