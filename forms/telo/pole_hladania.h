#pragma once

#include <QLineEdit>
#include <QList>

class QAction;

// The search box above the list. Escape and the down arrow are the list's business, told
// by signals; the keys of the window's commands act from the box as from anywhere in the
// window, never as the box's own editing keys (Ctrl+Ins copies a contact, not the text).
class PoleHladania : public QLineEdit {
    Q_OBJECT

public:
    explicit PoleHladania(QWidget* rodic = nullptr);

    // The commands whose keys pass through the box; their keys are read at each key, so
    // they are set in one place, on the commands.
    void PrepustajKlavesy(QList<const QAction*> akcie) { prepustene_ = std::move(akcie); }

signals:
    // Cancel (Escape): the search is to be given up.
    void StlacenyEscape();
    // The next line (the down arrow): the list is to take the keyboard.
    void StlacenaSipkaNadol();

protected:
    bool event(QEvent* udalost) override;

private:
    bool KlavesPrikazu(const QKeyEvent& klaves) const;

    QList<const QAction*> prepustene_;
};
