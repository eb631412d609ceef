#include "potvrdenie.h"

#include "okna.h"

#include <QPushButton>
#include <QShortcut>

TPotvrdenie::TPotvrdenie(QWidget* rodic) : QDialog(rodic) {}

void TPotvrdenie::Priprav(QPushButton& ano, QPushButton& nie) {
    ano_ = &ano;
    NastavPevneOkno(*this, TlacidlaOkna::Zavriet);
    move(269, 227);
    connect(&ano, &QPushButton::clicked, this, &QDialog::accept);
    connect(&nie, &QPushButton::clicked, this, &QDialog::reject);
    // A plain N answers too, not only Alt+N, as nothing in the window takes letters.
    connect(new QShortcut(QKeySequence(Qt::Key_N), this), &QShortcut::activated, &nie,
            &QPushButton::click);
}

bool TPotvrdenie::Potvrdene() {
    ano_->setFocus();
    return exec() == QDialog::Accepted;
}
