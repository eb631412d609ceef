#pragma once

#include "kontakt.h"

#include <array>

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
