#include "pridajk.h"
#include "ui_pridajk.h"

#include "hostitel.h"
#include "okna.h"
#include "sklad.h"
#include "texts.h"

TAddKontakt::TAddKontakt(QWidget* rodic)
    : QDialog(rodic), ui(std::make_unique<Ui::TAddKontakt>()), polia_(PostavFormular(*ui, this)) {
    NastavPevneOkno(*this, TlacidlaOkna::ZavrietAMinimalizovat);
    NastavPozadieOkna(*ui->vsetko);
    connect(ui->Pridat, &QPushButton::clicked, this, &TAddKontakt::PridatClick);
    connect(ui->Vynulovat, &QPushButton::clicked, this, &TAddKontakt::VynulovatClick);
    connect(ui->Zrusit, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* pole : {ui->meno, ui->priezvisko, ui->ulica, ui->Mesto, ui->psc})
        connect(pole, &QLineEdit::textChanged, this, &TAddKontakt::VyplnVsetko);
}

TAddKontakt::~TAddKontakt() = default;

void TAddKontakt::Spusti(Sklad& sklad, Hostitel& hostitel) {
    // The tab order starts at the street at every opening, not where the focus was left.
    ui->ulica->setFocus();
    pridavanie_.emplace(Pridavanie{sklad, hostitel});
    const int odpoved = exec();
    pridavanie_.reset();
    if (odpoved != QDialog::Accepted)
        return;
    polia_.Vynuluj();
    // Also when every field was empty already and no change recomputed it.
    VyplnVsetko();
}

void TAddKontakt::PridatClick() {
    if (!pridavanie_)
        return;
    Sklad& sklad = pridavanie_->sklad;
    const int pred = sklad.PocetKontaktov();
    VykonajBezpecne(pridavanie_->hostitel, this,
                    [this, &sklad] { sklad.PridajKontakt(polia_.Precitaj()); });
    // A failure after the record was put in place still leaves the contact stored; another
    // try would store it twice.
    const bool ulozeny = sklad.PocetKontaktov() > pred && sklad.KontaktExistuje(pred + 1);
    if (ulozeny)
        accept();
}

void TAddKontakt::VynulovatClick() {
    polia_.Vynuluj();
}

void TAddKontakt::VyplnVsetko() {
    ui->vsetko->setText(QString::fromStdString(SuhrnAdresy(polia_.Precitaj())));
    ui->vsetko->setCursorPosition(0);
}
