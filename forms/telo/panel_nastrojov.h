#pragma once

#include <QToolBar>

// The main toolbar, with the etched edge lines on its left, top and right that set it off
// from the menu bar and the window's sides.
class PanelNastrojov : public QToolBar {
    Q_OBJECT

public:
    explicit PanelNastrojov(QWidget* rodic = nullptr);

protected:
    void paintEvent(QPaintEvent* udalost) override;
};
