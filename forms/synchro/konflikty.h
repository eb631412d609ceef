#pragma once

#include "typy_synchronizacie.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QPushButton;

namespace Ui {
class TRozdielneHodnoty;
}

// The fields a sync found changed here and on the server, each to another value: one row a
// field with both values side by side, and the person chooses which holds on both sides.
class TRozdielneHodnoty : public QDialog {
    Q_OBJECT

public:
    explicit TRozdielneHodnoty(QWidget* rodic = nullptr);
    ~TRozdielneHodnoty() override;

    // Shows the fields modally; the value chosen for each, in their order, or nothing when
    // the person cancelled. "OK" waits until every field has its choice.
    std::optional<std::vector<PlatnaHodnota>> Spusti(const std::vector<RozdielnaHodnota>& hodnoty);

private:
    void VyberVsetky(PlatnaHodnota strana);
    void PovolOk();

    std::unique_ptr<Ui::TRozdielneHodnoty> ui;
    std::vector<QButtonGroup*> volby_;
    QPushButton* ok_ = nullptr;
};
