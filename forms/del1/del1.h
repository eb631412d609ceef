#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TDelJeden;
}

// The confirmation asked before the selected contact is deleted.
class TDelJeden : public QDialog {
    Q_OBJECT

public:
    explicit TDelJeden(QWidget* rodic = nullptr);
    ~TDelJeden() override;

    // Asks modally; true only for "Áno". "Nie", its key N, Escape and the close box say no.
    bool Potvrdene();

private:
    std::unique_ptr<Ui::TDelJeden> ui;
};
