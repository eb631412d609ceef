#pragma once

#include <QDialog>

class QPushButton;

// What the two delete confirmations share: their fixed screen place, "Áno" that answers
// yes, and "Nie" with its key N that answer no. Each builds its own form.
class TPotvrdenie : public QDialog {
    Q_OBJECT

public:
    // Asks modally; true only for "Áno". "Nie", its key N, Escape and the close box say no.
    // The focus is put on "Áno" at every opening, so that Enter always means yes there.
    bool Potvrdene();

protected:
    explicit TPotvrdenie(QWidget* rodic);
    // Wires the buttons once the window's form is built.
    void Priprav(QPushButton& ano, QPushButton& nie);
    // Asks modally with `predvolene`, one of the two buttons, focused and default, so that
    // Enter answers with it; true only for "Áno".
    bool Opytaj(QPushButton& predvolene);

private:
    QPushButton* ano_ = nullptr;
    QPushButton* nie_ = nullptr;
};
