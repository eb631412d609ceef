/*
 * Sorts the search box's keys: those of the window's commands are left to their shortcuts, Escape
 * and the down arrow become signals, and other events keep the line edit's own handling.
 */
#include "pole_hladania.h"

#include <QAction>
#include <QKeyEvent>

PoleHladania::PoleHladania(QWidget* rodic) : QLineEdit(rodic) {}

bool PoleHladania::KlavesPrikazu(const QKeyEvent& klaves) const {
    const QKeySequence stlaceny(klaves.keyCombination());
    // Bare pointers: the actions must live as long as they stay in this list.
    for (const QAction* akcia : prepustene_)
        if (akcia->shortcuts().contains(stlaceny))
            return true;
    return false;
}

bool PoleHladania::event(QEvent* udalost) {
    const QEvent::Type typ = udalost->type();
    if (typ != QEvent::KeyPress && typ != QEvent::ShortcutOverride)
        return QLineEdit::event(udalost);
    const auto& klaves = *static_cast<QKeyEvent*>(udalost);
    // Kept from the box when the window asks who takes the key, so its shortcut does.
    if (KlavesPrikazu(klaves)) {
        // The event stays unaccepted; accepting it would deliver the key to the box as an ordinary
        // press.
        if (typ == QEvent::ShortcutOverride)
            return true;
        return QLineEdit::event(udalost);
    }
    if (typ == QEvent::KeyPress && klaves.matches(QKeySequence::Cancel)) {
        emit StlacenyEscape();
        return true;
    }
    if (typ == QEvent::KeyPress && klaves.matches(QKeySequence::MoveToNextLine)) {
        emit StlacenaSipkaNadol();
        return true;
    }
    return QLineEdit::event(udalost);
}
