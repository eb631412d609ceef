// The contact field text box: what typing and pasting let into a field.
#include "klavesnica.h"
#include "pole.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QToolTip>

namespace {

// The text goes through the shared clipboard and Ctrl+V, so it reaches the field by its own paste
// handling and not by setText(). The clipboard keeps it afterwards; the next call overwrites it.
void Vloz(QWidget* ovladac, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(ovladac, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// Each test function builds a fresh PoleKontaktu, so no text or cursor carries over from row to
// row. What outlives a row is the clipboard, which Vloz() refills, and the tool tip, which
// oznamOdmietnutych() hides first. Text arrives by paste, by keys and by setText(), and the same
// rules are checked on each way in.
class TestPole : public QObject {
    Q_OBJECT

private slots:
    // A row holds the field's text and cursor before the paste, the clipboard, then the text and
    // cursor expected after it. Cursor positions count UTF-16 units, as QString does.
    void vlozenie_data() {
        QTest::addColumn<QString>("povodny");
        QTest::addColumn<int>("kurzor");
        QTest::addColumn<QString>("schranka");
        QTest::addColumn<QString>("ocakavany");
        QTest::addColumn<int>("ocakavanyKurzor");

        // The pair CR LF gives one space, not two: 8 characters, the space and 13 more put the
        // cursor at 22.
        QTest::newRow("CR LF is one space") << "" << 0 << "Hlavná 5\r\n010 01 Žilina"
                                            << "Hlavná 5 010 01 Žilina" << 22;
        QTest::newRow("lone CR and lone LF") << "" << 0 << "a\rb\nc"
                                             << "a b c" << 5;
        // Breaks are not merged: two CR LF pairs leave two spaces, so the cursor stands at 1 + 2 +
        // 1 = 4.
        QTest::newRow("each break of a blank line") << "" << 0 << "a\r\n\r\nb"
                                                    << "a  b" << 4;
        QTest::newRow("Unicode line and paragraph separators")
            << "" << 0 << QString::fromUtf8("a\u2028b\u2029c") << "a b c" << 5;
        // Nothing is trimmed at the end; the closing CR LF also turns into a space, 3 + 1 = 4.
        QTest::newRow("line end after the last line") << "" << 0 << "Ján\r\n"
                                                      << "Ján " << 4;
        QTest::newRow("tab stays") << "" << 0 << "Ján\tNovák"
                                   << "Ján\tNovák" << 9;
        // Unlike a line end, 0x1A goes without a space in its place: 3 + 5 = 8.
        QTest::newRow("0x1A would end the file") << "" << 0 << "Ján\x1ANovák"
                                                 << "JánNovák" << 8;
        // They are stored and read back as they are, like the code page's undefined bytes.
        QTest::newRow("other control characters stay") << "" << 0
                                                       << QString::fromUtf8("a\x01"
                                                                            "b\x7F"
                                                                            "c\u0081"
                                                                            "d\u0098"
                                                                            "e")
                                                       << QString::fromUtf8("a\x01"
                                                                            "b\x7F"
                                                                            "c\u0081"
                                                                            "d\u0098"
                                                                            "e")
                                                       << 9;
        // The emoji is a surrogate pair and both halves must go. The three spaces around the two
        // refused characters stay, so the result is 3 + 3 + 5 = 11 long.
        QTest::newRow("characters code page 1250 lacks")
            << "" << 0 << QString::fromUtf8("Ján Ж 😀 Novák") << "Ján   Novák" << 11;
        QTest::newRow("what code page 1250 holds stays")
            << "" << 0 << QString::fromUtf8("€ „Žluťoučký“ – Łódź ő ű §")
            << QString::fromUtf8("€ „Žluťoučký“ – Łódź ő ű §") << 26;
        QTest::newRow("text that looks like markup") << "" << 0 << "<b>&amp;\"x\"</b>"
                                                     << "<b>&amp;\"x\"</b>" << 15;
        // The raw paste is 7 units long but only "x yz" goes in, so the cursor must move by 4,
        // from 1 to 5. Counting the raw length would put it past the end of the text.
        QTest::newRow("into the middle, cursor after the mended paste")
            << "AB" << 1 << QString::fromUtf8("x\r\ny\x1AЖz") << "Ax yzB" << 5;
    }

    void vlozenie() {
        QFETCH(QString, povodny);
        QFETCH(int, kurzor);
        QFETCH(QString, schranka);
        QFETCH(QString, ocakavany);
        QFETCH(int, ocakavanyKurzor);

        PoleKontaktu pole;
        pole.setText(povodny);
        // The position is set after the text, because it refers to the text the field holds by
        // then and setting the text may move the cursor.
        pole.setCursorPosition(kurzor);
        Vloz(&pole, schranka);
        QCOMPARE(pole.text(), ocakavany);
        QCOMPARE(pole.cursorPosition(), ocakavanyKurzor);
    }

    void pisanie_data() {
        QTest::addColumn<QString>("napisane");
        QTest::addColumn<QString>("ocakavany");

        QTest::newRow("Slovak letters") << QString::fromUtf8("Ľudovít Štúr, Žilina")
                                        << QString::fromUtf8("Ľudovít Štúr, Žilina");
        QTest::newRow("a letter code page 1250 lacks")
            << QString::fromUtf8("Jaк") << QString::fromUtf8("Ja");
        // Outside the BMP one character is two QChars; neither half may be left between "a" and
        // "b".
        QTest::newRow("a character outside the BMP")
            << QString::fromUtf8("a😀b") << QString::fromUtf8("ab");
        // A typed separator is turned into a space as a pasted one is, not refused like the letter
        // above.
        QTest::newRow("a typed line separator")
            << QString::fromUtf8("a\u2028b") << QString::fromUtf8("a b");
    }

    void pisanie() {
        QFETCH(QString, napisane);
        QFETCH(QString, ocakavany);

        PoleKontaktu pole;
        Napis(&pole, napisane);
        QCOMPARE(pole.text(), ocakavany);
    }

    void oznamOdmietnutych_data() {
        QTest::addColumn<bool>("vlozene"); // pasted; else typed
        QTest::addColumn<QString>("vstup");
        QTest::addColumn<QString>("ocakavany");
        QTest::addColumn<QString>("oznam"); // empty: none

        // The notice is this opening followed by the refused characters in order of first
        // appearance, with a space between them.
        const QString uvod = QString::fromUtf8("Tieto znaky sa nedajú uložiť: ");
        // With every character refused the field stays empty, and the notice still names all
        // three.
        QTest::newRow("a pasted name in Chinese")
            << true << QString::fromUtf8("王小明") << "" << uvod + QString::fromUtf8("王 小 明");
        QTest::newRow("a pasted emoji") << true << QString::fromUtf8("Emoji😀Test") << "EmojiTest"
                                        << uvod + QString::fromUtf8("😀");
        // Ж is refused three times but named once, while the digits between go in.
        QTest::newRow("each refused character once")
            << true << QString::fromUtf8("Ж1Ж2Ж") << "12" << uvod + QString::fromUtf8("Ж");
        // The literal is split because "b" is a hex digit and would otherwise be read as part of
        // the \x escape.
        QTest::newRow("0x1A by its code") << true
                                          << "a\x1A"
                                             "b"
                                          << "ab" << uvod + "U+001A";
        // The heart is two code points: the sign itself can be shown, but the selector U+FE0F has
        // no shape of its own and is given by number. The space before them stays in the field.
        QTest::newRow("a variation selector by its code")
            << true << QString::fromUtf8("Mamka ❤️") << "Mamka "
            << uvod + QString::fromUtf8("❤ U+FE0F");
        QTest::newRow("a typed letter")
            << false << QString::fromUtf8("Jaк") << "Ja" << uvod + QString::fromUtf8("к");
        // Turning CR LF into a space changes the text but refuses nothing, so no notice may
        // appear.
        QTest::newRow("what the code page holds tells nothing")
            << true << QString::fromUtf8("Ján\r\nNovák €") << QString::fromUtf8("Ján Novák €")
            << "";
    }

    // The refused characters are named at once at the field, not silently dropped.
    void oznamOdmietnutych() {
        QFETCH(bool, vlozene);
        QFETCH(QString, vstup);
        QFETCH(QString, ocakavany);
        QFETCH(QString, oznam);

        // The tool tip belongs to the whole application, so one left from the row before would
        // spoil the check that none is visible.
        QToolTip::hideText();
        PoleKontaktu pole;
        pole.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pole));
        if (vlozene)
            Vloz(&pole, vstup);
        else
            Napis(&pole, vstup);
        QCOMPARE(pole.text(), ocakavany);
        if (oznam.isEmpty()) {
            QVERIFY(!QToolTip::isVisible());
        } else {
            // The tip may come up a little after the input, so this polls until it is visible; its
            // text is read only then.
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), oznam);
        }
    }

    // A record read back with bare LFs puts them into one field; shown for editing, they
    // become what a save can store.
    void textOdProgramu() {
        PoleKontaktu pole;
        pole.setText("a\nb\nc");
        QCOMPARE(pole.text(), QString("a b c"));
    }

    void bezObmedzeniaDlzky() {
        PoleKontaktu pole;
        // A plain QLineEdit cuts its text at 32767 characters by default. This paste makes 200001,
        // and the typed "z" must still fit after it.
        const QString dlhy(100000, u'x');
        Vloz(&pole, dlhy + "\n" + dlhy);
        Napis(&pole, "z");
        QCOMPARE(pole.text(), dlhy + " " + dlhy + "z");
    }
};

QTEST_MAIN(TestPole)
#include "tst_pole.moc"
