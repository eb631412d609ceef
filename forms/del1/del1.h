#pragma once

#include "potvrdenie.h"

#include <memory>

namespace Ui {
class TDelJeden;
}

// The confirmation asked before the selected contact is deleted.
class TDelJeden : public TPotvrdenie {
    Q_OBJECT

public:
    explicit TDelJeden(QWidget* rodic = nullptr);
    ~TDelJeden() override;

private:
    std::unique_ptr<Ui::TDelJeden> ui;
};
