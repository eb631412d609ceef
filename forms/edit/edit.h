#pragma once

#include "polia_formulara.h"

#include <QDialog>

#include <memory>
#include <optional>

class Hostitel;
class Kos;
class Sklad;

namespace Ui {
class TEditovanie;
}

// The edit dialog: the eleven fields of one contact, saved only by "Uložiť zmeny".
class TEditovanie : public QDialog {
    Q_OBJECT

public:
    explicit TEditovanie(QWidget* rodic = nullptr);
    ~TEditovanie() override;

    // The edit command for contact n: nothing for a row that stands for no contact number
    // (the trailing empty row, or past the end of a list whose build stopped); otherwise
    // reads the record (a missing file raises ChybaSuboru before the dialog opens) and
    // shows it modally with the focus on "Uložiť zmeny". "Uložiť zmeny" overwrites
    // contact n with the fields; when that fails, the error box is shown and the dialog
    // stays open with the typed text, for another try or "Zrušiť". With `kos`, the edit
    // is a step that Späť undoes.
    void Spusti(Sklad& sklad, Hostitel& hostitel, int n, Kos* kos = nullptr);

    // "Zrušiť", Escape and the close box: with fields that differ from the contact as it
    // was opened, the user is asked first whether the changes are to be thrown away.
    void reject() override;

private slots:
    void UlozitClick();
    void VynulovatClick();

private:
    // The contact being edited, while the dialog is open.
    struct Uprava {
        Sklad& sklad;
        Hostitel& hostitel;
        Kos* kos;
        int cislo;
        // The fields as the dialog showed them at the opening.
        Kontakt povodny;
    };

    std::unique_ptr<Ui::TEditovanie> ui;
    PoliaFormulara polia_;
    std::optional<Uprava> uprava_;
};
