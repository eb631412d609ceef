#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TDelKontakt;
}

// The confirmation asked before the whole store is emptied.
class TDelKontakt : public QDialog {
    Q_OBJECT

public:
    explicit TDelKontakt(QWidget* rodic = nullptr);
    ~TDelKontakt() override;

    // Asks modally; true only for "Áno". "Nie", its key N, Escape and the close box say no.
    bool Potvrdene();

private:
    std::unique_ptr<Ui::TDelKontakt> ui;
};
