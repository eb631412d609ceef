#pragma once

#include "polia_formulara.h"

#include <QDialog>

#include <memory>
#include <optional>

class Hostitel;
class Sklad;

namespace Ui {
class TAddKontakt;
}

// The add dialog. It is made once and reused: what the user typed stays in its fields
// until a contact is added or "Vynulovať" is pressed.
class TAddKontakt : public QDialog {
    Q_OBJECT

public:
    explicit TAddKontakt(QWidget* rodic = nullptr);
    ~TAddKontakt() override;

    // The add command: shows the dialog modally with the focus in the street. "Pridať
    // kontakt" adds the eleven fields as a new contact, closes the dialog and resets the
    // fields. When the add fails, the error box is shown and the dialog stays open with
    // the typed text, for another try or "Zrušiť".
    void Spusti(Sklad& sklad, Hostitel& hostitel);

private slots:
    void PridatClick();
    void VynulovatClick();
    // The one-line summary of name and address at the top.
    void VyplnVsetko();

private:
    // The store the contact goes to, while the dialog is open.
    struct Pridavanie {
        Sklad& sklad;
        Hostitel& hostitel;
    };

    std::unique_ptr<Ui::TAddKontakt> ui;
    PoliaFormulara polia_;
    std::optional<Pridavanie> pridavanie_;
};
