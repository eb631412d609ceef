#pragma once

#include "telo.h"

#include <filesystem>
#include <memory>

class Hostitel;
class Sklad;

// Every window of the program, owned here and each made exactly once: the main window first (its
// FormCreate runs then), the dialogs after it in their fixed order. All live until the
// program ends, so the dialogs keep their fields' text between showings.
class VsetkyOknaProgramu {
public:
    VsetkyOknaProgramu(Sklad& sklad, Hostitel& hostitel);
    ~VsetkyOknaProgramu();

    // True when the start found no "config.cfg": no dialog is made and nothing is shown.
    bool KoniecProgramu() const { return HlavneOkno.KoniecProgramu(); }

    // Makes the dialogs and shows the main window, which builds the contact list.
    void Zobraz();

    THlavneOkno HlavneOkno;

private:
    Hostitel& hostitel_;
    std::unique_ptr<TAboutBox> AboutBox;
    std::unique_ptr<TDelJeden> DelJeden;
    std::unique_ptr<TDelKontakt> DelKontakt;
    std::unique_ptr<TEditovanie> Editovanie;
    std::unique_ptr<TPreview> Preview;
    std::unique_ptr<TAddKontakt> AddKontakt;
    std::unique_ptr<TVlastnosti> Vlastnosti;
};

// The program's run in the working folder `koren`: the folder's lock first, then the windows
// and the event loop. A folder that cannot be locked is told why and left untouched: a
// second program there would clean up what the first is writing and number its contacts
// after a count that is no longer true. Returns the program's exit status.
int SpustiProgram(Hostitel& hostitel, const std::filesystem::path& koren);
