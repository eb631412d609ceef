#pragma once

#include "kontakt.h"

#include <array>

class QDialog;
class QLineEdit;

// The eleven text boxes of a contact dialog in record-file order, so that every dialog
// fills, reads and resets them alike.
class PoliaFormulara {
public:
    explicit PoliaFormulara(const std::array<QLineEdit*, PocetPoliKontaktu>& polia)
        : polia_(polia) {}

    Kontakt Precitaj() const;
    // Each box shows the start of its text, as long texts are read from the left.
    void Vypln(const Kontakt& k) const;
    // What "Vynulovať" leaves: empty boxes, "@" for the e-mail, "http://" for the web page.
    void Vynuluj() const;

private:
    std::array<QLineEdit*, PocetPoliKontaktu> polia_;
};

// Builds an editing form (the add and the edit dialog name their boxes alike) and hands
// out its boxes in record-file order.
template <class Formular>
std::array<QLineEdit*, PocetPoliKontaktu> PostavFormular(Formular& ui, QDialog* dialog) {
    ui.setupUi(dialog);
    return {ui.meno, ui.priezvisko, ui.prezyvka, ui.Funkcia, ui.ulica, ui.Mesto,
            ui.psc,  ui.telefon,    ui.email,    ui.web,     ui.Mobil};
}
