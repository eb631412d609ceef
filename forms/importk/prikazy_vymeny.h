#pragma once

#include "priecinok_dialogov.h"
#include "ulozenie.h"

#include <QObject>
#include <QStringList>

#include <optional>

class Hostitel;
class QAbstractItemView;
class Sklad;
class TImportKontaktov;

// Contacts from other programs: the import of vCard and CSV files chosen in the open
// dialog or dropped on the list. The dialog starts in the folder used last, as the export's
// does. A file failure raises ChybaSuboru for the caller's VykonajBezpecne; a drop, which
// Qt delivers, is handled safely here.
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

    // Files dropped on the list are imported.
    void PrijimajPretiahnute(QAbstractItemView& zoznam);

signals:
    // An import added contacts prvy .. prvy + pocet - 1 and kept them.
    void Importovane(int prvy, int pocet);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    // Takes back what the import added since the store held `pred` contacts, after a
    // cancel or after the failure `chyba`, and tells the outcome.
    void VratImport(int pred, const std::optional<QString>& chyba);

    Sklad& sklad_;
    Hostitel& hostitel_;
    QWidget* okno_;
    PriecinokDialogov priecinok_;
    TImportKontaktov* suhrn_ = nullptr;
    int oneskoreniePriebehu_ = OneskoreniePriebehu;
};
