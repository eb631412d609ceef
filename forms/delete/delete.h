#pragma once

#include "potvrdenie.h"

#include <QSize>

#include <memory>

namespace Ui {
class TDelKontakt;
}

// The confirmation asked before the whole store is emptied.
class TDelKontakt : public TPotvrdenie {
    Q_OBJECT

public:
    explicit TDelKontakt(QWidget* rodic = nullptr);
    ~TDelKontakt() override;

    // Asks before all `pocet` contacts are deleted. While a search hides `skryte` of them,
    // a line under the question names how many go and how many the list does not show,
    // the window grows to hold it, and "Nie" is the answer Enter gives; with nothing
    // hidden it is the plain question with "Áno" focused.
    bool Potvrdene(int pocet, int skryte);

private:
    void UkazSkryte(int pocet, int skryte);

    std::unique_ptr<Ui::TDelKontakt> ui;
    // The window and the buttons' top edge without the line.
    QSize velkost_;
    int tlacidlaHore_ = 0;
};
