#include "delete.h"
#include "ui_delete.h"

TDelKontakt::TDelKontakt(QWidget* rodic)
    : TPotvrdenie(rodic), ui(std::make_unique<Ui::TDelKontakt>()) {
    ui->setupUi(this);
    Priprav(*ui->Ano, *ui->Nie);
}

TDelKontakt::~TDelKontakt() = default;
