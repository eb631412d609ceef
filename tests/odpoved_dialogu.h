#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

// Acts on the next modal dialog from inside its event loop, once it is shown; a dialog the
// step leaves open is closed, so that a failed check cannot hang the test.
class Odpoved {
public:
    explicit Odpoved(std::function<void(QDialog&)> krok) : krok_(std::move(krok)) {
        casovac_.setInterval(10);
        QObject::connect(&casovac_, &QTimer::timeout, &casovac_, [this] {
            auto* okno = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!okno || !okno->isVisible())
                return;
            casovac_.stop();
            otvorene_ = true;
            krok_(*okno);
            if (okno->isVisible()) {
                okno->reject();
                QFAIL("the dialog was left open");
            }
        });
        casovac_.start();
    }
    bool Otvorene() const { return otvorene_; }

private:
    std::function<void(QDialog&)> krok_;
    QTimer casovac_;
    bool otvorene_ = false;
};
