/*
 * Connects the designed form's two buttons to the shared confirmation base.
 */
#include "del1.h"
#include "ui_del1.h"

TDelJeden::TDelJeden(QWidget* rodic) : TPotvrdenie(rodic), ui(std::make_unique<Ui::TDelJeden>()) {
    ui->setupUi(this);
    Priprav(*ui->Ano, *ui->Nie);
}

TDelJeden::~TDelJeden() = default;
