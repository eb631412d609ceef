#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>

// Closes a modal dialog that nobody answers: a test whose command opens another window than
// it expects, or opens it after the answer was due, fails at once instead of waiting for
// its timeout. What it closed is kept for the test's cleanup to report.
class StrazcaModalnych {
public:
    explicit StrazcaModalnych(int lehotaMs = 3000) : lehotaMs_(lehotaMs) {
        QObject::connect(&casovac_, &QTimer::timeout, [this] { Skontroluj(); });
        casovac_.start(50);
    }

    // The dialogs closed for having waited too long, "objectName: title" each.
    QStringList zatvorene;

private:
    void Skontroluj() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog != sledovany_) {
            sledovany_ = dialog;
            otvoreny_.start();
            return;
        }
        if (dialog && otvoreny_.elapsed() > lehotaMs_) {
            zatvorene << dialog->objectName() + ": " + dialog->windowTitle();
            dialog->reject();
        }
    }

    int lehotaMs_;
    QTimer casovac_;
    QPointer<QDialog> sledovany_;
    QElapsedTimer otvoreny_;
};
