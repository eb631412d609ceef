#include "pridajk.h"
#include "ui_pridajk.h"

#include "okna.h"
#include "sklad.h"
#include "texts.h"

TAddKontakt::TAddKontakt(QWidget* rodic)
    : QDialog(rodic), ui(std::make_unique<Ui::TAddKontakt>()), polia_(PostavFormular(*ui, this)) {
    NastavPevneOkno(*this, TlacidlaOkna::ZavrietAMinimalizovat);
    NastavPozadieOkna(*ui->vsetko);
    connect(ui->Pridat, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Vynulovat, &QPushButton::clicked, this, &TAddKontakt::VynulovatClick);
    connect(ui->Zrusit, &QPushButton::clicked, this, &QDialog::reject);
    for (QLineEdit* pole : {ui->meno, ui->priezvisko, ui->ulica, ui->Mesto, ui->psc})
        connect(pole, &QLineEdit::textChanged, this, &TAddKontakt::VyplnVsetko);
}

TAddKontakt::~TAddKontakt() = default;

void TAddKontakt::Spusti(Sklad& sklad) {
    // The tab order starts at the street at every opening, not where the focus was left.
    ui->ulica->setFocus();
    if (exec() != QDialog::Accepted)
        return;
    sklad.PridajKontakt(polia_.Precitaj());
    polia_.Vynuluj();
    // Also when every field was empty already and no change recomputed it.
    VyplnVsetko();
}

void TAddKontakt::VynulovatClick() {
    polia_.Vynuluj();
}

void TAddKontakt::VyplnVsetko() {
    ui->vsetko->setText(QString::fromStdString(SuhrnAdresy(polia_.Precitaj())));
    ui->vsetko->setCursorPosition(0);
}
