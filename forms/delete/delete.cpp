#include "delete.h"
#include "ui_delete.h"

#include "okna.h"

namespace {

// Numbers in the wrapped line stay whole on one line.
QString Cislo(int cislo) {
    return CisloSMedzerami(cislo, QChar(0x00A0));
}

// "Odstránia sa oba kontakty", "Odstránia sa všetky 3 kontakty", "Odstráni sa všetkých 13
// kontaktov": the numeral decides the verb's number and the noun's case.
QString OdstraniaSaVsetky(int pocet) {
    if (pocet == 2)
        return QStringLiteral("Odstránia sa oba kontakty");
    if (pocet <= 4)
        return QStringLiteral("Odstránia sa všetky %1 kontakty").arg(Cislo(pocet));
    return QStringLiteral("Odstráni sa všetkých %1 kontaktov").arg(Cislo(pocet));
}

// The line that names the contacts a search hides, 0 < skryte <= pocet.
QString VetaOSkrytych(int pocet, int skryte) {
    if (skryte < pocet)
        return OdstraniaSaVsetky(pocet) +
               (skryte == 1 ? QStringLiteral(", aj 1, ktorý hľadanie práve nezobrazuje.")
                            : QStringLiteral(", aj %1, ktoré hľadanie práve nezobrazuje.")
                                  .arg(Cislo(skryte)));
    if (pocet == 1)
        return QStringLiteral("Odstráni sa jediný kontakt, hoci ho hľadanie práve nezobrazuje.");
    return OdstraniaSaVsetky(pocet) +
           QStringLiteral(", hoci hľadanie práve nezobrazuje ani jeden.");
}

} // namespace

TDelKontakt::TDelKontakt(QWidget* rodic)
    : TPotvrdenie(rodic), ui(std::make_unique<Ui::TDelKontakt>()) {
    ui->setupUi(this);
    Priprav(*ui->Ano, *ui->Nie);
    velkost_ = size();
    tlacidlaHore_ = ui->Ano->y();
}

TDelKontakt::~TDelKontakt() = default;

bool TDelKontakt::Potvrdene(int pocet, int skryte) {
    UkazSkryte(pocet, skryte);
    return Opytaj(skryte > 0 ? *ui->Nie : *ui->Ano);
}

void TDelKontakt::UkazSkryte(int pocet, int skryte) {
    const bool ukaz = skryte > 0;
    int posun = 0;
    if (ukaz) {
        QLabel& riadok = *ui->Label2;
        riadok.setText(VetaOSkrytych(pocet, skryte));
        riadok.resize(riadok.width(), riadok.heightForWidth(riadok.width()));
        posun = riadok.geometry().bottom() - ui->Label1->geometry().bottom();
    }
    ui->Label2->setVisible(ukaz);
    for (QPushButton* tlacidlo : {ui->Ano, ui->Nie})
        tlacidlo->move(tlacidlo->x(), tlacidlaHore_ + posun);
    setFixedSize(velkost_.width(), velkost_.height() + posun);
}
