#pragma once

#include <QChar>
#include <QString>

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

// A count as the windows write it, the groups of three digits set apart ("1 250"); a
// no-break space keeps a number on one line where the text wraps.
QString CisloSMedzerami(qint64 cislo, QChar medzera = u' ');
