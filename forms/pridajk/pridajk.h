#pragma once

#include "polia_formulara.h"

#include <QDialog>

#include <memory>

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

    // The add command: shows the dialog modally with the focus in the street and, when it
    // is closed with "Pridať kontakt", adds the eleven fields as a new contact and resets
    // them. A failed add raises ChybaSuboru and leaves the typed text in place for another
    // try.
    void Spusti(Sklad& sklad);

private slots:
    void VynulovatClick();
    // The one-line summary of name and address at the top.
    void VyplnVsetko();

private:
    std::unique_ptr<Ui::TAddKontakt> ui;
    PoliaFormulara polia_;
};
