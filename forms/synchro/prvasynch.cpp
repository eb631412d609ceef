/*
 * Shows the numbers of a first sync's plan and turns the person's choice into true or false. The
 * constructor makes the buttons once, and each Spusti fills all the labels anew, so one window can
 * serve several plans.
 */
#include "prvasynch.h"
#include "ui_prvasynch.h"

#include "okna.h"

#include <QPushButton>

TPrvaSynchronizacia::TPrvaSynchronizacia(QWidget* rodic)
    : QDialog(rodic), ui(std::make_unique<Ui::TPrvaSynchronizacia>()) {
    ui->setupUi(this);
    QPushButton* synchronizovat =
        ui->Tlacidla->addButton(QStringLiteral("Synchronizovať"), QDialogButtonBox::AcceptRole);
    // Spusti finds the button again by this name, so the two must stay the same.
    synchronizovat->setObjectName(QStringLiteral("Synchronizovat"));
    QPushButton* zrusit =
        ui->Tlacidla->addButton(QStringLiteral("Zrušiť"), QDialogButtonBox::RejectRole);
    zrusit->setObjectName(QStringLiteral("Zrusit"));
    connect(ui->Tlacidla, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->Tlacidla, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TPrvaSynchronizacia::~TPrvaSynchronizacia() = default;

bool TPrvaSynchronizacia::Spusti(const PlanPrvejSynchronizacie& plan, const QString& server) {
    // Without a server name the sentence leaves it out rather than showing a gap.
    ui->Nadpis->setText(
        (server.isEmpty() ? QStringLiteral("Adresár tu aj adresár na serveri už majú kontakty.")
                          : QStringLiteral("Adresár tu aj adresár na serveri %1 už majú kontakty.")
                                .arg(server)) +
        QStringLiteral(" Kým nezvolíte Synchronizovať, nezapíše sa nič."));
    ui->NaServer->setText(
        QStringLiteral("Na server sa pridá: %1").arg(CisloSMedzerami(plan.naServer)));
    ui->DoAdresara->setText(
        QStringLiteral("Do adresára sa pridá: %1").arg(CisloSMedzerami(plan.doAdresara)));
    ui->Prepoja->setText(
        QStringLiteral("Rovnaké kontakty sa prepoja: %1").arg(CisloSMedzerami(plan.prepoja)));
    ui->NajblizsiaPodoba->setText(
        QStringLiteral("Kontakty so znakmi, ktoré sa tu uložia v najbližšej podobe: %1")
            .arg(CisloSMedzerami(plan.najblizsiaPodoba)));
    // The window may be shown again, so the focus is put back on this button each time.
    findChild<QPushButton*>(QStringLiteral("Synchronizovat"))->setFocus();
    // The texts differ in length, so the size is settled first and the centring works with the
    // final one.
    adjustSize();
    CentrujNaObrazovke(*this);
    // Closing the window or pressing Esc rejects the dialog, so it counts as a no.
    return exec() == QDialog::Accepted;
}
