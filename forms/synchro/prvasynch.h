#pragma once

#include "typy_synchronizacie.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TPrvaSynchronizacia;
}

// The window "Prvá synchronizácia": before the first sync of a store and an address book
// that both hold contacts writes anything, what it will add on each side, link and store
// here in the nearest form, as the import's summary shows its plan.
class TPrvaSynchronizacia : public QDialog {
    Q_OBJECT

public:
    explicit TPrvaSynchronizacia(QWidget* rodic = nullptr);
    ~TPrvaSynchronizacia() override;

    // Shows the plan modally; true when the person chose "Synchronizovať".
    bool Spusti(const PlanPrvejSynchronizacie& plan, const QString& server);

private:
    std::unique_ptr<Ui::TPrvaSynchronizacia> ui;
};
