#include "edit.h"
#include "ui_edit.h"

#include "okna.h"
#include "sklad.h"
#include "texts.h"

TEditovanie::TEditovanie(QWidget* rodic)
    : QDialog(rodic), ui(std::make_unique<Ui::TEditovanie>()), polia_(PostavFormular(*ui, this)) {
    NastavPevneOkno(*this, TlacidlaOkna::Zavriet);
    move(257, 146);
    ui->Ulozit->setFocus();
    connect(ui->Ulozit, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Vynulovat, &QPushButton::clicked, this, &TEditovanie::VynulovatClick);
    connect(ui->Zrusit, &QPushButton::clicked, this, &QDialog::reject);
}

TEditovanie::~TEditovanie() = default;

void TEditovanie::Spusti(Sklad& sklad, int n) {
    if (!sklad.CisloVZozname(n))
        return;
    const Kontakt zaznam = sklad.OtvorKontakt(n);
    const bool znova = neulozene_ && neulozene_->cislo == n && neulozene_->zaznam == zaznam;
    if (!znova)
        polia_.Vypln(zaznam);
    setWindowTitle(QString::fromStdString(TitulokEditovania(zaznam)));
    neulozene_.reset();
    if (exec() != QDialog::Accepted)
        return;
    neulozene_ = Neulozene{n, zaznam};
    sklad.PrepisKontakt(n, polia_.Precitaj());
    neulozene_.reset();
}

void TEditovanie::VynulovatClick() {
    polia_.Vynuluj();
}
