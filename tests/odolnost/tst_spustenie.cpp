// The program's start where the folder's lock cannot be made, through zlyhania.cpp: a disk
// without a free inode (ENOSPC), a read-only file system (EROFS), a failing disk (EIO) and
// a spent quota (EDQUOT). The program says why and ends before it reads, cleans up or
// writes anything: not even the temporary files another program is writing go.
#include "program.h"
#include "subory.h"
#include "testovaci_hostitel.h"
#include "zamok_priecinka.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

class TestSpustenie : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    TestovaciHostitel hostitel_;

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void cleanup() { hostitel_.Overenie(); }

    void bezZamku_data() {
        QTest::addColumn<int>("chyba");
        QTest::addColumn<QString>("sprava");
        const QString nedaSa = QStringLiteral("Priečinok sa nedá uzamknúť: ");
        QTest::newRow("no free inode") << ENOSPC << nedaSa + "na disku nie je voľné miesto.";
        QTest::newRow("read-only") << EROFS << nedaSa + "súborový systém je iba na čítanie.";
        QTest::newRow("i/o error") << EIO << nedaSa + "chyba vstupu alebo výstupu.";
        QTest::newRow("quota") << EDQUOT << nedaSa + "kvóta diskového priestoru je vyčerpaná.";
    }
    void bezZamku() {
        QFETCH(int, chyba);
        QFETCH(QString, sprava);
        const fs::path koren = fs::path(dir_.path().toStdString()) / QTest::currentDataTag();
        VytvorPrazdnySklad(koren);
        fs::create_directory(koren / "Nastavenia");
        // What another program on the folder is writing at this moment.
        Zapis(koren / ".tobrel-config.cfg-4194304-0", "1\r\n");
        Zapis(koren / "Kontakty/.tobrel-kon1.jdb-4194304-1", "Ján\r\n");
        Zapis(koren / "Nastavenia/.tobrel-01.cfg-4194304-2", "0\r\n");
        const Snimka pred = Obsah(koren);

        // Should the start get past the lock, its event loop must not keep the test.
        QTimer koniec;
        koniec.setSingleShot(true);
        connect(&koniec, &QTimer::timeout, qApp, &QCoreApplication::quit);
        koniec.start(0);
        const std::string porucha = std::to_string(chyba) + "|" + (koren / SuborZamku).string();
        ::setenv("TOBREL_OPEN_ZLYHA", porucha.c_str(), 1);
        const int stav = SpustiProgram(hostitel_, koren);
        ::unsetenv("TOBREL_OPEN_ZLYHA");

        QCOMPARE(stav, 1);
        QCOMPARE(hostitel_.vyzvy.size(), 1);
        QCOMPARE(hostitel_.Texty(TestovaciHostitel::Druh::Informacia), QStringList{sprava});
        QCOMPARE(Obsah(koren), pred);
    }
};

QTEST_MAIN(TestSpustenie)
#include "tst_spustenie.moc"
