#include "delete.h"
#include "ui_delete.h"

#include "okna.h"

TDelKontakt::TDelKontakt(QWidget* rodic) : QDialog(rodic), ui(std::make_unique<Ui::TDelKontakt>()) {
    ui->setupUi(this);
    PripravPotvrdenie(*this, *ui->Ano, *ui->Nie);
}

TDelKontakt::~TDelKontakt() = default;

bool TDelKontakt::Potvrdene() {
    return Potvrd(*this, *ui->Ano);
}
