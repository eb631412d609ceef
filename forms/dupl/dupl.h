#pragma once

#include "duplicity.h"
#include "kontakt.h"
#include "nastavenia.h"

#include <QDialog>

#include <memory>
#include <vector>

class Hostitel;
class Kos;
class Sklad;

namespace Ui {
class TDuplicitneKontakty;
}

// "Duplicitné kontakty": the groups of contacts that are probably one person, strongest
// first, each with why. The selected group's contacts stand side by side, field by field;
// where they differ, the person chooses the value that stays. "Zlúčiť" keeps the lowest
// number with the chosen values and deletes the others, "Nie je to duplicita" remembers
// the group's pairs so that they are not offered again, "Preskočiť" goes to the next group.
class TDuplicitneKontakty : public QDialog {
    Q_OBJECT

public:
    // With `kos`, a merge is a step that Späť undoes, and the contacts merged away go to
    // the trash.
    TDuplicitneKontakty(Sklad& sklad, Hostitel& hostitel, QWidget* rodic = nullptr,
                        Kos* kos = nullptr);
    ~TDuplicitneKontakty() override;

    // Reads the store, finds the groups and shows them modally until "Zavrieť". No button
    // is the default one: Enter merges nothing.
    void Spusti();

private:
    // Reads every contact and finds the groups anew.
    void Vyhladaj();
    void VyplnSkupiny();
    // A group in the list: its contacts' numbers and names, and why.
    QString PopisSkupiny(const SkupinaDuplicit& skupina) const;
    void ZobrazSkupinu();
    // The values the person chose, and what they leave out, under the table.
    void UkazVyber();
    std::vector<Kontakt> KontaktySkupiny() const;
    // The group's contacts as they are in the store now: false, with the groups found
    // anew, when a contact is not what the window shows.
    bool OverSkupinu();

    void ZlucitClick();
    void NieDuplicitaClick();
    void PreskocitClick();
    // Takes the current group out of the list and shows the next one.
    void OdoberSkupinu();

    std::unique_ptr<Ui::TDuplicitneKontakty> ui;
    Sklad& sklad_;
    Hostitel& hostitel_;
    Kos* kos_;
    Nastavenia nastavenia_;
    // The contacts as read, contact n at index n - 1; an unread one is empty.
    std::vector<Kontakt> kontakty_;
    std::vector<SkupinaDuplicit> skupiny_;
    NieDuplicity nie_;
    // The pairs' file could not be read: it is not written either, so that it stays whole.
    bool nieNeprecitane_ = false;
    // The fields of the shown group with the value chosen for each.
    std::vector<VolbaPola> volby_;
};
