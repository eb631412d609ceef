#pragma once

#include <QObject>

class QWidget;

// Brings a minimised modal window back together with the windows it belongs to, raised and
// active.
void ObnovModalne(QWidget& modalne);

// A modal window is never minimised away from its owner: alone it leaves the owner blocked
// with nothing to answer, and a window manager that minimises the owner along may leave
// nothing on the screen to come back to. A modal window without a minimise box comes back
// at once; one that offers the box takes its owner along and comes back with it. Installed
// on the application, it watches every window.
class StrazModalnychOkien : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    static void Zosulad(QWidget& zmenene);
};
