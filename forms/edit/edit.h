#pragma once

#include "kontakt.h"
#include "polia_formulara.h"

#include <QDialog>

#include <memory>
#include <optional>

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
    // reads the record (a missing file raises ChybaSuboru before the dialog opens), shows
    // it modally and, on "Uložiť zmeny", overwrites contact n with the fields.
    // When the save raises ChybaSuboru, the typed text is kept: the next edit of the same
    // contact, while its record is still the one that was being edited, opens with it.
    void Spusti(Sklad& sklad, int n);

private slots:
    void VynulovatClick();

private:
    struct Neulozene {
        int cislo;
        Kontakt zaznam;
    };

    std::unique_ptr<Ui::TEditovanie> ui;
    PoliaFormulara polia_;
    std::optional<Neulozene> neulozene_;
};
