#pragma once

#include <QDialog>

#include <memory>

struct PlanImportu;
class QPushButton;

namespace Ui {
class TImportKontaktov;
}

// The summary of an import before anything is written: how many contacts will be added,
// how many are already in the store (with the choice to add them anyway), which cannot be
// stored and why, which cards could not be read, which repeat another and go into it, and
// which kinds of data are not kept.
class TImportKontaktov : public QDialog {
    Q_OBJECT

public:
    explicit TImportKontaktov(QWidget* rodic = nullptr);
    ~TImportKontaktov() override;

    // Shows the plan modally; true when the user chose "Importovať".
    bool Spusti(const PlanImportu& plan);
    // Whether the contacts already in the store are to be added too.
    bool AjDuplicitne() const;

private:
    void Vypln(const PlanImportu& plan);
    // The details as the choice to add the contacts already in the store leaves them.
    void VypisPodrobnosti();
    void PovolImport();

    std::unique_ptr<Ui::TImportKontaktov> ui;
    QPushButton* importovat_ = nullptr;
    const PlanImportu* plan_ = nullptr; // while shown
    int novych_ = 0;
    int duplicitnych_ = 0;
};
