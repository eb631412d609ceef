#pragma once

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// What the title bar of a fixed-size dialog offers besides its caption.
enum class TlacidlaOkna { Zavriet, ZavrietAMinimalizovat };

// A dialog of fixed client size (the size its form gives) with only the given title-bar
// buttons.
void NastavPevneOkno(QDialog& dialog, TlacidlaOkna tlacidla);

// Places the window in the middle of its screen.
void CentrujNaObrazovke(QWidget& okno);

// A read-only box drawn in the dialog's background colour, so that it reads as text.
void NastavPozadieOkna(QLineEdit& pole);

// The two delete confirmations: at their fixed screen place, "Áno" answers yes, "Nie" and
// its key N answer no.
void PripravPotvrdenie(QDialog& dialog, QPushButton& ano, QPushButton& nie);

// Shows the confirmation modally; true only when "Áno" closed it. The focus is put on
// "Áno" at every opening, so that Enter always means yes there.
bool Potvrd(QDialog& dialog, QPushButton& ano);
