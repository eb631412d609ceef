#pragma once

#include <QStyledItemDelegate>

// The number column is drawn as a fixed cell, never as part of the selection; the data
// cells have no grid and no focus frame, so a selected row reads as one bar.
class KreslenieBuniek : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& moznosti,
               const QModelIndex& index) const override;
};
