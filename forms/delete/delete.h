#pragma once

#include "potvrdenie.h"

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

private:
    std::unique_ptr<Ui::TDelKontakt> ui;
};
