/*
 * Draws the first column by hand as a raised button that looks the same whether or not its row is
 * selected, and leaves the other columns to the standard delegate with the focus state cleared.
 */
#include "kreslenie_buniek.h"

#include <QPainter>

void KreslenieBuniek::paint(QPainter* painter, const QStyleOptionViewItem& moznosti,
                            const QModelIndex& index) const {
    QStyleOptionViewItem volby = moznosti;
    volby.state &= ~QStyle::State_HasFocus;
    if (index.column() != 0) {
        QStyledItemDelegate::paint(painter, volby, index);
        return;
    }
    const QRect r = volby.rect;
    const QPalette& paleta = volby.palette;
    painter->save();
    painter->fillRect(r, paleta.button());
    painter->setPen(paleta.light().color());
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.topLeft(), r.bottomLeft());
    // The dark edges come after the light ones, so the two corners they share end up dark.
    painter->setPen(paleta.dark().color());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->setPen(paleta.buttonText().color());
    painter->setFont(volby.font);
    painter->drawText(r.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data().toString());
    painter->restore();
}
