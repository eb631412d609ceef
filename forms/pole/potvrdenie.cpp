/*
 * Runs a modal yes or no question for windows that build their own form. Priprav stores and wires
 * the two buttons and must come before Potvrdene or Opytaj, which use the stored pointers.
 */
#include "potvrdenie.h"

#include "okna.h"

#include <QPushButton>
#include <QShortcut>

TPotvrdenie::TPotvrdenie(QWidget* rodic) : QDialog(rodic) {}

void TPotvrdenie::Priprav(QPushButton& ano, QPushButton& nie) {
    ano_ = &ano;
    nie_ = &nie;
    NastavPevneOkno(*this, TlacidlaOkna::Zavriet);
    move(269, 227);
    connect(&ano, &QPushButton::clicked, this, &QDialog::accept);
    connect(&nie, &QPushButton::clicked, this, &QDialog::reject);
    // A plain N answers too, not only Alt+N, as nothing in the window takes letters.
    connect(new QShortcut(QKeySequence(Qt::Key_N), this), &QShortcut::activated, &nie,
            &QPushButton::click);
}

bool TPotvrdenie::Potvrdene() {
    return Opytaj(*ano_);
}

bool TPotvrdenie::Opytaj(QPushButton& predvolene) {
    // Both buttons are set on each call, so a default left by an earlier question does not linger.
    for (QPushButton* tlacidlo : {ano_, nie_})
        tlacidlo->setDefault(tlacidlo == &predvolene);
    predvolene.setFocus();
    return exec() == QDialog::Accepted;
}
