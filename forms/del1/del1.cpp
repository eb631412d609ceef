#include "del1.h"
#include "ui_del1.h"

#include "okna.h"

TDelJeden::TDelJeden(QWidget* rodic) : QDialog(rodic), ui(std::make_unique<Ui::TDelJeden>()) {
    ui->setupUi(this);
    PripravPotvrdenie(*this, *ui->Ano, *ui->Nie);
}

TDelJeden::~TDelJeden() = default;

bool TDelJeden::Potvrdene() {
    return Potvrd(*this, *ui->Ano);
}
