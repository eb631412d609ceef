// The preview window, shown modally over a real store in a temporary folder and answered
// from a timer, as a person would close it.
#include "prev.h"
#include "sklad.h"
#include "texts.h"
#include "vzor.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

// Test data columns are kept as QVariant, so Kontakt must be a known metatype before addColumn()
// and QFETCH can use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Kontakt)

namespace {

// Tags, an entity, quotes and runs of spaces: text taken for HTML would lose its tags, show
// "&amp;" as "&" and collapse the spaces, and so differ from the expected lines.
Kontakt SoZnackami() {
    return {
        "<b>Ján</b>", "&amp; Novák",  "Jano",     "a  <i>b</i>   c",       "Hlavná 5",    "Žilina",
        "010 01",     "041 555 1234", "jan@x.sk", "<a href=\"x\">web</a>", "0905 123 456"};
}

// The expected lines come from NahladKontaktu(), so the tests check that the window shows those
// lines unchanged, not how they are worded.
QStringList Ocakavane(const Kontakt& k) {
    QStringList riadky;
    for (const auto& riadok : NahladKontaktu(k))
        riadky << QString::fromStdString(riadok);
    return riadky;
}

} // namespace

// init() builds a new folder, store, main window and preview for every row. The tests fill the
// store, open the preview through the helper Nahlad(), which also closes it, and then read the
// text with Riadky(), which works on the closed window too.
class TstNahlad : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Works in the folder of dir_, so it is declared after it and is destroyed before it.
    std::unique_ptr<Sklad> sklad_;
    // The main window the preview belongs to, on the screen with its frame.
    std::unique_ptr<QWidget> hlavne_;
    std::unique_ptr<TPreview> okno_;

    // The children are found by object name, so renaming them in the window makes this return null
    // and breaks the tests.
    QTextEdit* Text() const { return okno_->findChild<QTextEdit*>(QStringLiteral("RichEdit")); }
    QPushButton* Tlacidlo() const {
        return okno_->findChild<QPushButton*>(QStringLiteral("Button1"));
    }
    QStringList Riadky() const { return Text()->toPlainText().split(u'\n'); }

    // Previews contact n; returns whether the window came up modally, after closing it
    // with its OK button.
    bool Nahlad(int n, QRect* poloha = nullptr) {
        bool modalne = false;
        QTimer odpoved;
        odpoved.setSingleShot(true);
        // TPreview::Nahlad() blocks while the window is up, so the answer has to come from this
        // slot, run by the modal event loop. The timer is a local like the variables captured by
        // reference, so the slot cannot run after they are gone.
        connect(&odpoved, &QTimer::timeout, this, [&] {
            QWidget* aktivne = QApplication::activeModalWidget();
            modalne = aktivne == okno_.get() && okno_->isVisible();
            // The frame is read while the window is still open, before the click below closes it.
            if (poloha)
                *poloha = okno_->frameGeometry();
            // If some other modal window is up, it is closed instead; otherwise the blocking call
            // would hang the test, and the result stays false.
            if (modalne)
                QTest::mouseClick(Tlacidlo(), Qt::LeftButton);
            else if (aktivne)
                aktivne->close();
        });
        // Started before the blocking call: a timer of 0 ms fires as soon as an event loop runs.
        odpoved.start(0);
        okno_->Nahlad(*sklad_, n);
        // A preview its guard stopped returns at once; let the timer see that nothing is up.
        QCoreApplication::processEvents();
        return modalne;
    }

private slots:
    void initTestCase() {
        // As the program does at start-up.
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans")});
        // Set before init() creates the first window, so every window here is built with this
        // font.
        QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    }

    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        const fs::path koren = dir_->path().toStdString();
        fs::create_directories(koren / "Kontakty");
        // The folder and this file are in place before Sklad opens the folder. The stream is a
        // temporary, so the file is closed and written by the end of the statement.
        std::ofstream(koren / "config.cfg", std::ios::binary) << "0\r\n";
        sklad_ = std::make_unique<Sklad>(koren);
        hlavne_ = std::make_unique<QWidget>();
        hlavne_->show();
        QVERIFY(QTest::qWaitForWindowExposed(hlavne_.get()));
        okno_ = std::make_unique<TPreview>(hlavne_.get());
    }

    void cleanup() {
        // The preview goes before the main window it belongs to: a QWidget deletes its children,
        // and okno_ would then delete the same window again.
        okno_.reset();
        hlavne_.reset();
    }

    void podoba() {
        QCOMPARE(okno_->windowTitle(), QStringLiteral("Náhľad pred tlačou"));
        QCOMPARE(okno_->size(), QSize(358, 186));
        // Equal minimum and maximum sizes mean that the window cannot be resized.
        QCOMPARE(okno_->minimumSize(), okno_->maximumSize());
        const Qt::WindowFlags znaky = okno_->windowFlags();
        QVERIFY(znaky.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!znaky.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!znaky.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!znaky.testFlag(Qt::WindowContextHelpButtonHint));

        QCOMPARE(Text()->geometry(), QRect(8, 8, 257, 153));
        QVERIFY(Text()->isReadOnly());
        // The read-only text has the background of the window, not that of an input field.
        QCOMPARE(Text()->palette().color(QPalette::Base), okno_->palette().color(QPalette::Window));
        // Before any preview the text is already ten empty lines, that is nine line breaks;
        // straze() relies on this state.
        QCOMPARE(Riadky(), QStringList(10, QString()));

        QCOMPARE(Tlacidlo()->geometry(), QRect(275, 139, 75, 25));
        QCOMPARE(Tlacidlo()->text(), QStringLiteral("OK"));
        QCOMPARE(Tlacidlo()->statusTip(), QStringLiteral("Pridá medzi ostatné kontakty"));
    }

    void nahlad_data() {
        QTest::addColumn<Kontakt>("kontakt");
        QTest::newRow("plain") << Vzor(2);
        QTest::newRow("markup shows as it is") << SoZnackami();
    }

    void nahlad() {
        QFETCH(Kontakt, kontakt);
        // Another contact goes first, so the one under test is number 2 and a preview that ignored
        // n would show the wrong lines.
        sklad_->PridajKontakt(Vzor(1));
        sklad_->PridajKontakt(kontakt);

        QRect poloha;
        QVERIFY(Nahlad(2, &poloha));

        QVERIFY(!okno_->isVisible());
        // The text stays after the window closes.
        QCOMPARE(Riadky(), Ocakavane(kontakt));
        // The frame is centred already at the first showing, before the window has a frame
        // of its own.
        const QRect obrazovka = okno_->screen()->geometry();
        // QRect::center() rounds to whole pixels, so the centres may be one pixel apart along one
        // axis. The two distances are added, so one pixel on both axes already fails.
        QVERIFY2((poloha.center() - obrazovka.center()).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(poloha.x())
                                .arg(poloha.y())
                                .arg(poloha.width())
                                .arg(poloha.height())));
    }

    // The same window is used twice. The text of the first preview is still in it, so the second
    // must replace the lines and not add to them.
    void druhyNahlad() {
        sklad_->PridajKontakt(Vzor(1));
        sklad_->PridajKontakt(Vzor(2));

        QVERIFY(Nahlad(1));
        QVERIFY(Nahlad(2));

        QCOMPARE(Riadky(), Ocakavane(Vzor(2)));
    }

    void straze_data() {
        QTest::addColumn<int>("zaznamy"); // record files on disk
        QTest::addColumn<int>("pocet");
        QTest::addColumn<int>("n");
        QTest::newRow("trailing empty row") << 2 << 2 << 3;
        // The file of contact 3 exists, but the count ends at 2: the count decides, not what lies
        // on disk.
        QTest::newRow("record file past the count") << 3 << 2 << 3;
        // Here too a record file exists, but with a count of 0 even contact 1 is refused.
        QTest::newRow("no contacts") << 1 << 0 << 1;
        QTest::newRow("header row") << 2 << 2 << 0;
    }

    void straze() {
        QFETCH(int, zaznamy);
        QFETCH(int, pocet);
        QFETCH(int, n);
        for (int i = 1; i <= zaznamy; ++i)
            sklad_->PridajKontakt(Vzor(i));
        // Set after the records are added, so the row's count holds whatever adding did to it.
        sklad_->NastavPocetKontaktov(pocet);

        QVERIFY(!Nahlad(n));

        // A refused preview leaves the text as it was built, so the guard must act before any line
        // is written.
        QCOMPARE(Riadky(), QStringList(10, QString()));
    }
};

QTEST_MAIN(TstNahlad)
#include "tst_prev.moc"
