#pragma once

#include "nastavenia.h"

#include <QObject>
#include <QStringList>

#include <optional>
#include <vector>

class Hostitel;
class QAbstractItemView;
class Sklad;
class TImportKontaktov;

// Contacts in and out of other programs: the import of vCard and CSV files chosen in the
// open dialog or dropped on the list, and the export of the selected contact or of the
// whole store as a vCard file. Both dialogs start in the folder used last (kept in
// "Nastavenia/04.cfg"), the first time in the documents folder or the home folder. A file
// failure raises ChybaSuboru for the caller's VykonajBezpecne; a drop, which Qt delivers,
// is handled safely here.
class PrikazyVymeny : public QObject {
    Q_OBJECT

public:
    PrikazyVymeny(Sklad& sklad, Hostitel& hostitel, QWidget* okno);
    ~PrikazyVymeny() override;

    // "Importovať kontakty...": the open dialog, then the import of the chosen files.
    void Importuj();
    // Reads the files, shows the summary and, when confirmed, adds the contacts after the
    // existing ones; an import of more than a second shows its progress with "Zrušiť".
    // A message then says how many were added. A cancel, or a failure part way, removes
    // again what the import added, and the message says so.
    void ImportujSubory(const QStringList& subory);
    // How long an import writes before its progress shows, in milliseconds; tests show it
    // at once.
    void NastavOneskoreniePriebehu(int milisekundy) { oneskoreniePriebehu_ = milisekundy; }

    // The selected contact n, the given contacts in their order, or every contact, to a
    // vCard file the user names; the dialog suggests "Kontakty.vcf", or the contact's name
    // for one contact, and a message then says how many went to which file.
    void ExportujVybrany(int n);
    void ExportujKontakty(const std::vector<int>& cisla);
    void ExportujVsetky();

    // Files dropped on the list are imported.
    void PrijimajPretiahnute(QAbstractItemView& zoznam);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    // The folder the dialogs start in: the one used last while it is there, else the
    // documents folder, else the home folder.
    QString ZaciatocnyPriecinok() const;
    // The folder of the file chosen becomes the one used last.
    void ZapamatajPriecinok(const QString& subor);
    // The file name the export suggests for these contacts.
    QString NavrhNazvu(const std::vector<int>& cisla);
    // Takes back what the import added since the store held `pred` contacts, after a
    // cancel or after the failure `chyba`, and tells the outcome.
    void VratImport(int pred, const std::optional<QString>& chyba);

    Sklad& sklad_;
    Hostitel& hostitel_;
    QWidget* okno_;
    Nastavenia nastavenia_;
    TImportKontaktov* suhrn_ = nullptr;
    int oneskoreniePriebehu_ = 1000;
};
