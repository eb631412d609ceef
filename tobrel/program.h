#pragma once

#include "telo.h"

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
