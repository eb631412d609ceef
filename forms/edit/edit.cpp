/*
 * Runs the modal editing of one stored contact. Spusti loads the record into the form and sets
 * uprava_ for as long as exec() runs; the button handlers take the store, the trash and the
 * contact's number from there. UlozitClick writes the fields back, and reject compares them with
 * the same snapshot before it lets changes go.
 */
#include "edit.h"
#include "ui_edit.h"

#include "hostitel.h"
#include "kos.h"
#include "okna.h"
#include "sklad.h"
#include "texts.h"
#include "zachovana_karta.h"

TEditovanie::TEditovanie(QWidget* rodic)
    : QDialog(rodic), ui(std::make_unique<Ui::TEditovanie>()), polia_(PostavFormular(*ui, this)) {
    NastavPevneOkno(*this, TlacidlaOkna::Zavriet);
    move(257, 146);
    connect(ui->Ulozit, &QPushButton::clicked, this, &TEditovanie::UlozitClick);
    connect(ui->Vynulovat, &QPushButton::clicked, this, &TEditovanie::VynulovatClick);
    connect(ui->Zrusit, &QPushButton::clicked, this, &QDialog::reject);
}

TEditovanie::~TEditovanie() = default;

void TEditovanie::Spusti(Sklad& sklad, Hostitel& hostitel, int n, Kos* kos) {
    if (!sklad.CisloVZozname(n))
        return;
    const Kontakt zaznam = sklad.OtvorKontakt(n);
    polia_.Vypln(zaznam);
    setWindowTitle(QString::fromStdString(TitulokEditovania(zaznam)));
    // Left in a field, the focus would have the next key replace that field's text.
    ui->Ulozit->setFocus();
    // The snapshot is read back from the form, not taken from zaznam, so a value that the form
    // shows otherwise than it is stored does not count as a change made by the user.
    uprava_.emplace(Uprava{sklad, hostitel, kos, n, polia_.Precitaj()});
    exec();
    uprava_.reset();
}

void TEditovanie::UlozitClick() {
    if (!uprava_)
        return;
    VykonajBezpecne(uprava_->hostitel, this, [this] {
        const Kontakt novy = polia_.Precitaj();
        const int n = uprava_->cislo;
        // The kept card's properties behind the changed fields change with them, so that it
        // never holds the old value beside the new one.
        std::optional<std::string> karta;
        if (const auto text = uprava_->sklad.CitajKartu(n))
            karta = TextPoUprave(*text, uprava_->povodny, novy);
        if (uprava_->kos) {
            uprava_->kos->PrepisKontakt(n, novy, karta);
        } else {
            uprava_->sklad.PrepisKontakt(n, novy);
            if (karta)
                uprava_->sklad.UlozKartu(n, *karta);
        }
        // Reached only when no write threw; otherwise the dialog stays open and uprava_ stays set
        // for another try.
        accept();
    });
}

void TEditovanie::reject() {
    if (uprava_ && polia_.Precitaj() != uprava_->povodny &&
        !uprava_->hostitel.Otazka(this, QStringLiteral("Zahodiť neuložené zmeny kontaktu?")))
        return;
    // The base class is named because a plain reject() would call this override again.
    QDialog::reject();
}

void TEditovanie::VynulovatClick() {
    polia_.Vynuluj();
}
