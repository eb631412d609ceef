#pragma once

#include "about.h"
#include "del1.h"
#include "delete.h"
#include "edit.h"
#include "prev.h"
#include "pridajk.h"
#include "telo.h"
#include "vlast.h"

#include <QStringList>

#include <filesystem>
#include <optional>

class Hostitel;
class Sklad;

// The dialogs of the main window's commands, each made once, at its first use, and owned
// here; a dialog no command has asked for yet costs the start nothing. The main window is
// their parent on the screen only: they must go before it, so whatever holds them is made
// after it.
class DialogyProgramu {
public:
    DialogyProgramu(Hostitel& hostitel, THlavneOkno& hlavneOkno);

    // The dialogs as the main window's commands use them.
    DialogyHlavnehoOkna Pozicaj();

    TAboutBox& AboutBox();
    TDelJeden& DelJeden();
    TDelKontakt& DelKontakt();
    TEditovanie& Editovanie();
    TPreview& Preview();
    TAddKontakt& AddKontakt();
    TVlastnosti& Vlastnosti();

private:
    Hostitel& hostitel_;
    THlavneOkno& hlavneOkno_;
    std::optional<TAboutBox> aboutBox_;
    std::optional<TDelJeden> delJeden_;
    std::optional<TDelKontakt> delKontakt_;
    std::optional<TEditovanie> editovanie_;
    std::optional<TPreview> preview_;
    std::optional<TAddKontakt> addKontakt_;
    std::optional<TVlastnosti> vlastnosti_;
};

// Every window of the program, owned here and each made once: the main window first (its
// FormCreate runs then), each dialog at its first use after it. All live until the program ends, so
// the dialogs keep their fields' text between showings.
class VsetkyOknaProgramu {
public:
    VsetkyOknaProgramu(Sklad& sklad, Hostitel& hostitel);
    ~VsetkyOknaProgramu();

    // True when the start found no "config.cfg": no dialog is lent and nothing is shown.
    bool KoniecProgramu() const { return HlavneOkno.KoniecProgramu(); }

    // Lends the main window its dialogs and shows it, which builds the contact list.
    void Zobraz();

    THlavneOkno HlavneOkno;

private:
    Hostitel& hostitel_;
    // After the main window, so that the dialogs go first.
    std::optional<DialogyProgramu> dialogy_;
};

// The program's run in the working folder `koren`: the folder's lock first, then the windows
// and the event loop. A folder that cannot be locked is told why and left untouched: a
// second program there would clean up what the first is writing and number its contacts
// after a count that is no longer true. `subory` (absolute paths) are to be imported: the
// window opens their summary once it shows; when another program holds the folder, they
// are handed to it and this start ends quietly. Returns the program's exit status.
int SpustiProgram(Hostitel& hostitel, const std::filesystem::path& koren,
                  const QStringList& subory = {});
