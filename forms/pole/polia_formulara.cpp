/*
 * Copies a contact to and from the text boxes by walking the boxes and the member pointers of
 * PoliaKontaktu with one index, so both must keep the same order.
 */
#include "polia_formulara.h"

#include <QLineEdit>

Kontakt PoliaFormulara::Precitaj() const {
    Kontakt k;
    for (std::size_t i = 0; i < polia_.size(); ++i)
        k.*PoliaKontaktu[i] = polia_[i]->text().toStdString();
    return k;
}

void PoliaFormulara::Vypln(const Kontakt& k) const {
    for (std::size_t i = 0; i < polia_.size(); ++i) {
        polia_[i]->setText(QString::fromStdString(k.*PoliaKontaktu[i]));
        polia_[i]->setCursorPosition(0);
    }
}

void PoliaFormulara::Vynuluj() const {
    Kontakt k;
    k.email = "@";
    k.web = "http://";
    Vypln(k);
}
