#pragma once

#include "nastavenia.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct CsvNaPriradenie;
struct PlanImportu;
class QPushButton;

namespace Ui {
class TImportKontaktov;
}

// The summary of an import before anything is written: how many contacts will be added,
// how many are already in the store (with the choice to add them anyway), which cannot be
// stored and why, which cards could not be read, which repeat another and go into it, and
// which kinds of data are not kept. A CSV file of columns the importer does not know comes
// first: a step of its own lists each column with its first values and where it goes, as
// guessed, for the person to change.
class TImportKontaktov : public QDialog {
    Q_OBJECT

public:
    // The plan made again with the targets chosen for the CSV headers; nothing when it
    // could not be made, which the function has told.
    using Preplanovanie =
        std::function<std::optional<PlanImportu>(const std::vector<PriradenieStlpcov>&)>;

    explicit TImportKontaktov(QWidget* rodic = nullptr);
    ~TImportKontaktov() override;

    // Shows the plan modally, after one step for each CSV header of plan.naPriradenie,
    // when it has any, whose choice `preplanuj` turns into the plan then shown in place of
    // `plan` (the window closes when it cannot); true when the user chose "Importovať".
    bool Spusti(PlanImportu& plan, const Preplanovanie& preplanuj = {});
    // The targets chosen in the steps of the last Spusti, one for each header.
    const std::vector<PriradenieStlpcov>& Priradenia() const { return priradenia_; }
    // Whether the contacts already in the store are to be added too.
    bool AjDuplicitne() const;

private:
    void Vypln(const PlanImportu& plan);
    void UkazPriradenie();
    // The targets of the step shown; then the next step, or the plan made with them all.
    void Dalej();
    // The details as the choice to add the contacts already in the store leaves them.
    void VypisPodrobnosti();
    void PovolImport();

    std::unique_ptr<Ui::TImportKontaktov> ui;
    QPushButton* importovat_ = nullptr;
    QPushButton* dalej_ = nullptr;
    QPushButton* zrusit_ = nullptr;
    PlanImportu* plan_ = nullptr; // while shown
    Preplanovanie preplanuj_;
    // The CSV headers to choose for, each once, and the one shown.
    std::vector<const CsvNaPriradenie*> kroky_;
    std::size_t krok_ = 0;
    std::vector<PriradenieStlpcov> priradenia_;
    int novych_ = 0;
    int duplicitnych_ = 0;
};
