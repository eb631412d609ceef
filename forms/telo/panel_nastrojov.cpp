#include "panel_nastrojov.h"

#include <QPainter>

PanelNastrojov::PanelNastrojov(QWidget* rodic) : QToolBar(rodic) {}

void PanelNastrojov::paintEvent(QPaintEvent* udalost) {
    QToolBar::paintEvent(udalost);
    // Each edge is a shadow line outside a light one, so it reads as a groove.
    const QRect r = rect();
    QPainter kreslic(this);
    kreslic.setPen(palette().color(QPalette::Dark));
    kreslic.drawLine(r.topLeft(), r.bottomLeft());
    kreslic.drawLine(r.topLeft(), r.topRight());
    kreslic.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom());
    kreslic.setPen(palette().color(QPalette::Light));
    kreslic.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom());
    kreslic.drawLine(r.left() + 1, r.top() + 1, r.right() - 2, r.top() + 1);
    kreslic.drawLine(r.topRight(), r.bottomRight());
}
