#pragma once

// Typing as the window tests do it.

#include <QString>
#include <QTest>
#include <QWidget>

// Types text one character (one code point) per key press, as a keyboard would.
inline void Napis(QWidget* ovladac, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype dlzka = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, ovladac, Qt::Key_unknown, text.mid(i, dlzka),
                            Qt::NoModifier);
        i += dlzka - 1;
    }
}
