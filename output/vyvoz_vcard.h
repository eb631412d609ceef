#pragma once

#include "priecinok_dialogov.h"
#include "vcard_zapis.h"

#include <QString>

#include <string>
#include <vector>

class Hostitel;
class QWidget;
class Sklad;

// The text of an export: the cards of the contacts in their order, each with its UID,
// those that get one now saved together (KartyKontaktovNaVystup).
struct TextVyvozu {
    std::string text;
    std::vector<int> vynechane; // the contacts whose record or card cannot be read
    int sRiadiacimi = 0;        // contacts with control characters a vCard cannot carry
    int bezUlozenehoUid = 0;    // contacts whose new UID could not be saved
};
TextVyvozu TextVyvozuVcard(Sklad& sklad, const std::vector<int>& cisla, VerziaVcard verzia);

// The export of contacts to a vCard file (3.0, 4.0 or 2.1) the user names: the selected
// contact, the contacts the search found, or every contact. The dialog starts in the folder
// used last and suggests "Kontakty.vcf", or the contact's name for one contact; a message
// then says how many went to which file. A file failure raises ChybaSuboru for the caller's
// VykonajBezpecne.
class VyvozVcard {
public:
    VyvozVcard(Sklad& sklad, Hostitel& hostitel);

    void ExportujVybrany(QWidget* okno, int n);
    // The contacts in their order. One whose record cannot be read is left out and named
    // in the message; when none can be read nothing is written.
    void ExportujKontakty(QWidget* okno, const std::vector<int>& cisla);
    void ExportujVsetky(QWidget* okno);

private:
    // The file name the export suggests for these contacts.
    QString NavrhNazvu(const std::vector<int>& cisla);

    Sklad& sklad_;
    Hostitel& hostitel_;
    PriecinokDialogov priecinok_;
};
