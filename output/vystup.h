#pragma once

#include <QPrinter>
#include <QTextDocument>

#include <span>
#include <string>

class Hostitel;
class QMimeData;
class QString;
class QWidget;
class Sklad;

// Clipboard data that holds `text` whole, for the caller to add further formats to and
// hand to the clipboard. Qt's X11 clipboard offers a "text/plain" format also as the old
// targets STRING and TEXT, which carry Latin-1 and turn every Slovak letter into "?"; this
// data offers the text only as UTF-8, under "text/plain;charset=utf-8" and UTF8_STRING,
// and still gives it to a reader in the program that asks for "text/plain".
QMimeData* NovyTextSchranky(const QString& text);

// The commands that take contacts out of the program: the clipboard, a text file and the
// printer. The program keeps one, so the printer chosen in printer setup is the one later
// printing uses. Each command applies its guard first and returns silently when it fails;
// a file failure raises ChybaSuboru, which the caller's VykonajBezpecne shows.
class VystupKontaktov {
public:
    static constexpr int NajviacStranBezOtazky = 50;

    VystupKontaktov(Sklad& sklad, Hostitel& hostitel);

    // Puts the card of contact n on the clipboard, as plain text and as rich text (plain
    // HTML without fonts, so that it takes the look of the text it is pasted into), and the
    // contact as a vCard 3.0 (text/vcard).
    void KopirujKontakt(int n);
    // Saves the card of contact n in a text file the user names.
    void UlozAkoText(QWidget* okno, int n);
    // Prints the card of contact n after the print dialog.
    void TlacKontakt(QWidget* okno, int n);
    // Prints every contact of the store after the print dialog.
    void TlacDatabazu(QWidget* okno);
    // The printer setup dialog for the program's printer.
    void NastavenieTlace(QWidget* okno);

    // The program's printer, as the last print or printer setup dialog left it.
    QPrinter& Tlaciaren() { return tlaciaren_; }
    // The hidden buffer the card and the whole-store document pass through on their way to
    // the printer; empty between commands.
    const QTextDocument& Schranka() const { return schranka_; }

private:
    void NaplnSchranku(std::span<const std::string> riadky);
    // Prints the buffer on the program's printer; a print of more pages than a user
    // would send by mistake is asked about first.
    void VytlacSchranku(QWidget* okno);

    Sklad& sklad_;
    Hostitel& hostitel_;
    QPrinter tlaciaren_;
    QTextDocument schranka_;
};
