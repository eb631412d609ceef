#pragma once

class QDialog;
class QWidget;

// What the title bar of a fixed-size dialog offers besides its caption.
enum class TlacidlaOkna { Zavriet, ZavrietAMinimalizovat };

// A dialog of fixed client size (the size its form gives) with only the given title-bar
// buttons.
void NastavPevneOkno(QDialog& dialog, TlacidlaOkna tlacidla);

// Places the window in the middle of its screen.
void CentrujNaObrazovke(QWidget& okno);

// A read-only box drawn in the dialog's background colour, so that it reads as text.
void NastavPozadieOkna(QWidget& pole);
