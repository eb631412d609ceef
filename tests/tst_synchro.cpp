// The windows of the sync through the main window, with the sync itself played by the test:
// the account window finding address books and keeping the account without its password,
// the sync started by F9 and at start with the password asked once per run, the status
// line, the progress window and its "Zrušiť", the first sync's plan, the fields changed on
// both sides, the questions before mass deletion and before trusting a certificate.
#include "aplikacia.h"
#include "heslo_synchronizacie.h"
#include "nastavenia.h"
#include "odpoved_dialogu.h"
#include "otazky_synchronizacie.h"
#include "riadenie_synchronizacie.h"
#include "sklad.h"
#include "subory.h"
#include "telo.h"
#include "testovaci_hostitel.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

using Druh = TestovaciHostitel::Druh;

// The á has different bytes in UTF-8 and in a single-byte encoding, so a search for this password
// on disk has to try both forms.
const QString Heslo = QStringLiteral("tajné-Heslo-42");
// 32 bytes as upper-case pairs joined by colons, the form in which the certifikat test expects a
// fingerprint to be shown and stored.
const std::string Odtlacok = "0A:1B:2C:3D:4E:5F:60:71:82:93:A4:B5:C6:D7:E8:F9:0A:1B:2C:3D:4E:5F:"
                             "60:71:82:93:A4:B5:C6:D7:E8:F9";

// Looks through all descendants of `okno` for an object of type T with that object name, so a
// widget of another type under the same name counts as missing. A missing one ends the whole run
// through qFatal, which is why callers can use the reference without a check.
template <class T> T& Prvok(const QObject& okno, const char* meno) {
    T* prvok = okno.findChild<T*>(QString::fromLatin1(meno));
    if (!prvok)
        qFatal("no %s", meno);
    return *prvok;
}

// The sync as the test plays it: what it was started with, and how often it was asked to
// stop or to forget the link.
struct Synchronizacia {
    // Account and password of each start, in order. The tests read its size to learn whether a
    // sync began at all.
    std::vector<std::pair<UcetServera, QString>> spustenia;
    int zrusenia = 0;
    int odpojenia = 0;
    // The answer to a search for address books, together with `chybaHladania`. Set both before the
    // click that searches.
    std::vector<NajdenyAdresar> adresare;
    QString chybaHladania;
    std::vector<std::pair<UcetServera, QString>> hladania;

    // The hooks capture `this`, so this object has to stay at its address for as long as the
    // controller may call them. The search hook answers within the call itself, which lets a test
    // check the window straight after the click. Starting merely records: the test decides when
    // the sync ends by calling Skoncila.
    HakySynchronizacie Haky() {
        return {[this](const UcetServera& u, const QString& h) { spustenia.emplace_back(u, h); },
                [this] { ++zrusenia; },
                [this](const UcetServera& u, const QString& h, const auto& odpoved) {
                    hladania.emplace_back(u, h);
                    odpoved(adresare, chybaHladania);
                },
                [this] { ++odpojenia; }};
    }
};

// One running program on its own data folder: the store, a host that answers message boxes, the
// played sync and the main window.
struct Program {
    // The hooks and the clock are in place before the window is shown, so a sync that begins by
    // itself at start is already recorded in `sync`.
    explicit Program(const fs::path& koren) : sklad(koren), okno(sklad, hostitel) {
        hostitel.Vycisti();
        Riadenie().NastavHaky(sync.Haky());
        // A fixed time, so that the status after a successful sync can be compared as exactly
        // "Synchronizované 14:05".
        Riadenie().NastavHodiny([] { return QTime(14, 5); });
        okno.show();
    }
    RiadenieSynchronizacie& Riadenie() { return okno.Synchronizacia(); }
    QString Stav() { return Prvok<QLabel>(okno, "StavSynchronizacie").text(); }
    // Runs the command and `krok` in the dialog it opens; false when none opened.
    bool Prikaz(const char* akcia, const std::function<void(QDialog&)>& krok) {
        // Has to exist before the trigger: the dialog is opened and answered while trigger() is
        // still running. A check that fails inside `krok` returns from `krok` alone, and the
        // calling test goes on.
        Odpoved odpoved(krok);
        Prvok<QAction>(okno, akcia).trigger();
        return odpoved.Otvorene();
    }

    // The order of these members matters. The window is built last because it takes the store and
    // the host, and is destroyed first, while the store, the host and the hooks in `sync` still
    // exist.
    Sklad sklad;
    TestovaciHostitel hostitel;
    Synchronizacia sync;
    THlavneOkno okno;
};

// Answers the password question with `heslo`, checking that it names the user and server.
std::function<void(QDialog&)> ZadajHeslo(const QString& heslo, const QString& otazka) {
    // Both strings are captured by value because the returned function runs after this one has
    // ended. If the dialog is not a QInputDialog, the cast to a reference throws instead of going
    // on with a wrong type.
    return [heslo, otazka](QDialog& okno) {
        auto& vstup = dynamic_cast<QInputDialog&>(okno);
        QCOMPARE(vstup.labelText(), otazka);
        QCOMPARE(vstup.textEchoMode(), QLineEdit::Password);
        vstup.setTextValue(heslo);
        vstup.accept();
    };
}

// Whether any file under `priecinok` holds `text` in UTF-8 or in code page 1250.
bool NiekdeJe(const fs::path& priecinok, const QString& text) {
    const std::string utf8 = text.toStdString();
    // For á this gives the byte E1, which is also its byte in code page 1250, so the search works
    // for the password used here.
    const std::string latin = text.toLatin1().toStdString();
    // Goes into subfolders too. The iterator throws when the folder does not exist, so callers
    // pass one that does.
    for (const auto& polozka : fs::recursive_directory_iterator(priecinok)) {
        if (!polozka.is_regular_file())
            continue;
        const std::string obsah = Citaj(polozka.path());
        if (obsah.find(utf8) != std::string::npos || obsah.find(latin) != std::string::npos)
            return true;
    }
    return false;
}

// The account most tests save before the program starts. The last member, the trusted
// fingerprints, is empty, and certifikat adds to it to build what it expects.
UcetSynchronizacie Ucet(bool automaticky = false) {
    return {"https://dav.example.sk/",
            "jana",
            "https://dav.example.sk/jana/kontakty/",
            automaticky,
            {}};
}

} // namespace

Q_DECLARE_METATYPE(std::optional<QString>)

class TestSynchronizacia : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Data folder of the current test, a numbered subfolder of `dir_` set in init().
    fs::path koren_;
    // Held here and not in the test function, so that cleanup() can check the host and close the
    // window even when a failed check made the test return early.
    std::unique_ptr<Program> program_;

    // Whatever the program should find at start, such as a saved account or a contact, must be
    // written to `koren_` before this call.
    Program& Spusti() {
        program_ = std::make_unique<Program>(koren_);
        return *program_;
    }
    // Builds a new object for each call, so a check reads what was written to the folder and not
    // something the window still holds in memory.
    Nastavenia Nastavenia_() const { return Nastavenia(koren_); }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // No secret store answers in tests, whatever bus the session that runs them has.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        // Done once for all tests, on the application object that QTEST_MAIN has created.
        PripravAplikaciu(*qApp);
    }

    // Qt Test calls this before each test function and again for each data row, so rows do not
    // share a folder either.
    void init() {
        // Static, so the number keeps growing through the run: folders 1, 2, 3 and so on. An
        // account saved by one test is therefore not found by the next.
        static int poradie = 0;
        koren_ = fs::path(dir_.path().toStdString()) / std::to_string(++poradie);
        VytvorSkladProgramu(koren_);
    }

    // Runs after failed tests as well. The host belongs to the program, so it has to be checked
    // before the reset. Tests that start no program, such as adresaServera, leave the pointer
    // null.
    void cleanup() {
        if (program_)
            program_->hostitel.Overenie();
        program_.reset();
    }

    // In each row exactly one of `url` and `chyba` is empty: an address is either accepted in its
    // normal form or refused with a reason.
    void adresaServera_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url"); // empty: refused
        QTest::addColumn<QString>("chyba");
        // %1 takes the whole text as it was typed, while in the http message below it takes just
        // the host.
        const QString neplatna = QStringLiteral(
            "„%1“ nie je adresa servera. Zadajte napríklad https://dav.example.sk/.");
        const QString http =
            QStringLiteral("Cez nezabezpečené spojenie http sa heslo posiela len "
                           "na tento počítač. Zadajte adresu servera %1 s https://.");
        // Surrounding spaces are dropped, https is assumed when no scheme is given, and an empty
        // path becomes "/".
        QTest::newRow("bare host") << " dav.example.sk "
                                   << "https://dav.example.sk/"
                                   << "";
        QTest::newRow("host and path") << "dav.example.sk/jana/kontakty/"
                                       << "https://dav.example.sk/jana/kontakty/"
                                       << "";
        // The scheme is put in lower case and the port is kept. A path that is present stays as it
        // is: "/dav" gets no slash at its end.
        QTest::newRow("https with port") << "HTTPS://dav.example.sk:8443/dav"
                                         << "https://dav.example.sk:8443/dav"
                                         << "";
        QTest::newRow("http to loopback") << "http://127.0.0.1:5232/"
                                          << "http://127.0.0.1:5232/"
                                          << "";
        QTest::newRow("http to localhost") << "http://localhost:5232"
                                           << "http://localhost:5232/"
                                           << "";
        QTest::newRow("http to IPv6 loopback") << "http://[::1]:5232/"
                                               << "http://[::1]:5232/"
                                               << "";
        QTest::newRow("http elsewhere") << "http://dav.example.sk/"
                                        << "" << http.arg(QStringLiteral("dav.example.sk"));
        // The name merely begins like the loopback address and may belong to any machine, so
        // comparing the start of the host is not enough to allow http.
        QTest::newRow("http to a loopback-looking name")
            << "http://127.0.0.1.example.sk/"
            << "" << http.arg(QStringLiteral("127.0.0.1.example.sk"));
        QTest::newRow("other scheme")
            << "ftp://dav.example.sk/"
            << "" << neplatna.arg(QStringLiteral("ftp://dav.example.sk/"));
        // A name and password inside the address are refused, though the scheme and host are fine.
        // The user and the password have their own fields.
        QTest::newRow("user in the address")
            << "https://jana:x@dav.example.sk/"
            << "" << neplatna.arg(QStringLiteral("https://jana:x@dav.example.sk/"));
        // Blanks alone count as no input and get their own message, not the one that quotes the
        // text.
        QTest::newRow("empty") << "  "
                               << ""
                               << "Zadajte adresu servera.";
    }
    void adresaServera() {
        QFETCH(QString, text);
        QFETCH(QString, url);
        QFETCH(QString, chyba);
        QString dovod;
        const std::optional<QUrl> adresa = AdresaServera(text, dovod);
        // A refused address is turned into an empty string, so one comparison covers both kinds of
        // row. The next one also proves that no reason is left behind when the address is
        // accepted.
        QCOMPARE(adresa ? adresa->toString(QUrl::FullyEncoded) : QString(), url);
        QCOMPARE(dovod, chyba);
    }

    // Vyskúšať finds the address books with what the fields hold, one is chosen, and OK
    // keeps the account; the password reaches no file. Opened again, the window shows the
    // account and no password.
    void ucet() {
        Program& p = Spusti();
        p.sync.adresare = {{"https://dav.example.sk/jana/sukromne/", "Súkromné"},
                           {"https://dav.example.sk/jana/praca/", "Práca"}};
        QVERIFY(p.Prikaz("Synchronizacia1", [&](QDialog& okno) {
            QCOMPARE(okno.windowTitle(), QStringLiteral("Synchronizácia"));
            // With no account saved there is nothing to disconnect.
            QVERIFY(!Prvok<QPushButton>(okno, "Odpojit").isEnabled());
            Prvok<QLineEdit>(okno, "Adresa").setText(QStringLiteral("dav.example.sk"));
            Prvok<QLineEdit>(okno, "Pouzivatel").setText(QStringLiteral("jana"));
            Prvok<QLineEdit>(okno, "Heslo").setText(Heslo);
            QTest::mouseClick(&Prvok<QPushButton>(okno, "Vyskusat"), Qt::LeftButton);
            // The password was typed in, so no lookup is needed and the search has already
            // happened when the click returns. Further down, with the field empty, the test has to
            // wait for it.
            QCOMPARE(p.sync.hladania.size(), 1u);
            // The hook gets the completed address, not the bare host typed into the field.
            QCOMPARE(p.sync.hladania[0].first.adresa, QStringLiteral("https://dav.example.sk/"));
            QCOMPARE(p.sync.hladania[0].first.pouzivatel, QStringLiteral("jana"));
            QCOMPARE(p.sync.hladania[0].second, Heslo);
            QListWidget& adresare = Prvok<QListWidget>(okno, "Adresare");
            QCOMPARE(adresare.count(), 2);
            QCOMPARE(adresare.item(1)->text(),
                     QStringLiteral("Práca (https://dav.example.sk/jana/praca/)"));
            // Takes the second row, so that a window which always saved the first address book
            // would fail the comparison below.
            adresare.setCurrentRow(1);
            Prvok<QCheckBox>(okno, "Automaticky").setChecked(true);
            QTest::mouseClick(&Prvok<QPushButton>(okno, "Ok"), Qt::LeftButton);
        }));
        // Compares the whole stored account: the completed address, the user, the URL of the
        // chosen book without its display name, the automatic flag and no trusted fingerprints.
        QVERIFY(Nastavenia_().NacitajUcet() ==
                (UcetSynchronizacie{"https://dav.example.sk/",
                                    "jana",
                                    "https://dav.example.sk/jana/praca/",
                                    true,
                                    {}}));
        QVERIFY(!NiekdeJe(koren_, Heslo));
        // The private settings folder the test harness gives, where a store that fell back to
        // a plain file would put it.
        if (const QByteArray nastavenia = qgetenv("XDG_CONFIG_HOME"); !nastavenia.isEmpty())
            QVERIFY(!NiekdeJe(fs::path(nastavenia.toStdString()), Heslo));

        QVERIFY(p.Prikaz("Synchronizacia1", [&](QDialog& okno) {
            QCOMPARE(Prvok<QLineEdit>(okno, "Adresa").text(),
                     QStringLiteral("https://dav.example.sk/"));
            QCOMPARE(Prvok<QLineEdit>(okno, "Pouzivatel").text(), QStringLiteral("jana"));
            QVERIFY(Prvok<QLineEdit>(okno, "Heslo").text().isEmpty());
            // The URL is kept as the item's user data, apart from the text shown, so the saved
            // book can be selected again before any new search has supplied names.
            QCOMPARE(
                Prvok<QListWidget>(okno, "Adresare").currentItem()->data(Qt::UserRole).toString(),
                QStringLiteral("https://dav.example.sk/jana/praca/"));
            QVERIFY(Prvok<QCheckBox>(okno, "Automaticky").isChecked());
            // The password given before is used when the field stays empty.
            QTest::mouseClick(&Prvok<QPushButton>(okno, "Vyskusat"), Qt::LeftButton);
            // With the field empty the password comes from the password keeper, which answers
            // through the event loop, so the search does not follow the click at once.
            QTRY_COMPARE(p.sync.hladania.size(), 2u);
            QCOMPARE(p.sync.hladania[1].second, Heslo);
            QTest::mouseClick(&Prvok<QPushButton>(okno, "Zrusit"), Qt::LeftButton);
        }));
    }

    // What the window refuses keeps it open with the reason, and nothing is written: an
    // address that is no server, plain http elsewhere, no user, the server's own error, and
    // a user name the settings file cannot hold.
    void ucetOdmietnuty() {
        // One window goes through all the refusals. Each step repairs the field refused before it,
        // so that the next message can come from the next cause alone.
        Program& p = Spusti();
        p.sync.chybaHladania = QStringLiteral("Server dav.example.sk sa nenašiel.");
        QVERIFY(p.Prikaz("Synchronizacia1", [&](QDialog& okno) {
            QLabel& vysledok = Prvok<QLabel>(okno, "Vysledok");
            QLineEdit& adresa = Prvok<QLineEdit>(okno, "Adresa");
            QLineEdit& pouzivatel = Prvok<QLineEdit>(okno, "Pouzivatel");
            QPushButton& ok = Prvok<QPushButton>(okno, "Ok");
            adresa.setText(QStringLiteral("http://dav.example.sk/"));
            pouzivatel.setText(QStringLiteral("jana"));
            QTest::mouseClick(&ok, Qt::LeftButton);
            QVERIFY(vysledok.text().startsWith(QStringLiteral("Cez nezabezpečené spojenie http")));
            // The address is made valid before the user is cleared. Otherwise the http message
            // would come again and hide the check of the user.
            adresa.setText(QStringLiteral("dav.example.sk"));
            pouzivatel.clear();
            QTest::mouseClick(&ok, Qt::LeftButton);
            QCOMPARE(vysledok.text(), QStringLiteral("Zadajte používateľa."));
            pouzivatel.setText(QStringLiteral("jana"));
            Prvok<QLineEdit>(okno, "Heslo").setText(Heslo);
            QTest::mouseClick(&Prvok<QPushButton>(okno, "Vyskusat"), Qt::LeftButton);
            // The server's error appears word for word, and the list of address books stays empty.
            QCOMPARE(vysledok.text(), p.sync.chybaHladania);
            QCOMPARE(Prvok<QListWidget>(okno, "Adresare").count(), 0);
            // Cyrillic letters have no place in code page 1250, so the name passes the check for
            // an empty user and fails on saving. This refusal arrives in the host's error box, not
            // in the label.
            pouzivatel.setText(QStringLiteral("Юлия"));
            QTest::mouseClick(&ok, Qt::LeftButton);
            QVERIFY(okno.isVisible());
            const QStringList chyby = p.hostitel.Texty(Druh::Chyba);
            QCOMPARE(chyby.size(), 1);
            QVERIFY(chyby[0].startsWith(
                QStringLiteral("Znak „Ю“ sa nedá uložiť v kódovej stránke 1250.")));
            QTest::mouseClick(&Prvok<QPushButton>(okno, "Zrusit"), Qt::LeftButton);
        }));
        QVERIFY(!fs::exists(Nastavenia_().CestaUctu()));
        // The one search came from "Vyskusat"; the clicks on OK made none.
        QVERIFY(p.sync.hladania.size() == 1);
    }

    // Odpojiť asks first; "Nie" keeps the link, "Áno" forgets the account and what the sync
    // kept, and the contacts stay.
    void odpojenie() {
        // The account has to exist before the window opens, because "Odpojit" is disabled without
        // one.
        Nastavenia_().UlozUcet(Ucet());
        {
            Kontakt jana;
            jana.meno = "Jana";
            // A temporary store writes the contact and is gone before the program opens the same
            // folder.
            Sklad(koren_).PridajKontakt(jana);
        }
        Program& p = Spusti();
        const QString otazka =
            QStringLiteral("Odpojiť adresár od servera dav.example.sk? Kontakty "
                           "v adresári zostanú, len sa prestanú synchronizovať.");
        // "Nie" has to go first: it leaves the account in place for the second pass, whereas after
        // "Áno" there would be nothing left to disconnect.
        for (const bool odpojit : {false, true}) {
            p.hostitel.odpovedeOtazka.enqueue(odpojit);
            QVERIFY(p.Prikaz("Synchronizacia1", [&](QDialog& okno) {
                QTest::mouseClick(&Prvok<QPushButton>(okno, "Odpojit"), Qt::LeftButton);
                // After "Nie" the window is still open and must be closed here, or the command
                // would not return. If the window has closed itself, there is nothing to click.
                if (okno.isVisible())
                    QTest::mouseClick(&Prvok<QPushButton>(okno, "Zrusit"), Qt::LeftButton);
            }));
            QCOMPARE(p.hostitel.Texty(Druh::Otazka), QStringList{otazka});
            // Forgets the texts recorded so far, so that the second pass again sees exactly one
            // question.
            p.hostitel.Vycisti();
            QCOMPARE(Nastavenia_().NacitajUcet().has_value(), !odpojit);
            // The counter adds up over both passes: 0 after "Nie", 1 after "Áno".
            QCOMPARE(p.sync.odpojenia, odpojit ? 1 : 0);
        }
        QCOMPARE(p.sklad.PocetKontaktov(), 1);
    }

    // The password asked once per run; F9 starts the sync with the account and it, the
    // status line follows it, the notices of a sync come together at its end.
    void synchronizacia() {
        Nastavenia_().UlozUcet(Ucet());
        Program& p = Spusti();
        // Qt delivers a keyboard shortcut to the active window, so without this wait the F9 below
        // could get lost.
        QVERIFY(QTest::qWaitForWindowActive(&p.okno));
        {
            // Kept in a block of its own, so this responder is gone before the second sync, which
            // must ask nothing.
            Odpoved heslo(ZadajHeslo(Heslo, QStringLiteral("Heslo používateľa „jana“ na serveri "
                                                           "dav.example.sk:")));
            QTest::keyClick(&p.okno, Qt::Key_F9);
            // The sync starts after the password lookup has answered from the event loop and the
            // question has been filled in, hence the wait.
            QTRY_COMPARE(p.sync.spustenia.size(), 1u);
            QVERIFY(heslo.Otvorene());
        }
        QCOMPARE(p.sync.spustenia[0].first.adresa, QStringLiteral("https://dav.example.sk/"));
        QCOMPARE(p.sync.spustenia[0].first.adresar,
                 QStringLiteral("https://dav.example.sk/jana/kontakty/"));
        QCOMPARE(p.sync.spustenia[0].second, Heslo);
        QCOMPARE(p.Stav(), QStringLiteral("Synchronizuje sa..."));
        // The list's status tip, shown whenever the pointer is over it, leaves it in sight.
        p.okno.statusBar()->showMessage(QStringLiteral("Zoznam"));
        // A temporary message hides ordinary status bar widgets but not permanent ones, so the
        // label has to be added as a permanent widget.
        QVERIFY(Prvok<QLabel>(p.okno, "StavSynchronizacie").isVisible());
        // The first sync has not ended yet, so this command must be ignored and the count of
        // starts stays at 1.
        Prvok<QAction>(p.okno, "Synchronizovat1").trigger();
        QCOMPARE(p.sync.spustenia.size(), 1u);
        // Notices given during the sync are held back. Skoncila then shows them in one information
        // box, joined by a line break, so two notices make one text.
        p.Riadenie().Oznam(QStringLiteral("Kontakt Jana Malá bol tu odstránený, ale na serveri "
                                          "sa zmenil, preto sa vrátil."));
        p.Riadenie().Oznam(QStringLiteral("Druhý oznam."));
        // The arguments are success, the message for a failure, and whether the server refused the
        // password.
        p.Riadenie().Skoncila(true, {}, false);
        QCOMPARE(p.hostitel.Texty(Druh::Informacia),
                 QStringList{"Kontakt Jana Malá bol tu odstránený, ale na serveri sa zmenil, "
                             "preto sa vrátil.\nDruhý oznam."});
        QCOMPARE(p.Stav(), QStringLiteral("Synchronizované 14:05"));

        // Would close an unexpected password question so the test cannot hang on it. Its
        // Otvorene() then proves that none came.
        Odpoved ziadna([](QDialog& okno) { okno.reject(); });
        Prvok<QAction>(p.okno, "Synchronizovat1").trigger();
        QTRY_COMPARE(p.sync.spustenia.size(), 2u);
        QCOMPARE(p.sync.spustenia[1].second, Heslo);
        QVERIFY(!ziadna.Otvorene());
        QVERIFY(!NiekdeJe(koren_, Heslo));
    }

    // An account ended while the secret store looked for its password starts no sync and
    // asks for nothing.
    void ucetOdpojenyPocasHladaniaHesla() {
        Nastavenia_().UlozUcet(Ucet());
        Program& p = Spusti();
        Odpoved ziadna([](QDialog& okno) { okno.reject(); });
        Prvok<QAction>(p.okno, "Synchronizovat1").trigger();
        // Must follow the trigger directly, with no event loop in between. The lookup is then
        // under way but unanswered, and the account disappears in just that gap.
        Nastavenia_().OdstranUcet();
        // The controller counts as running while it waits for the password, so the end of this
        // state shows that the answer came and was dropped.
        QTRY_VERIFY(!p.Riadenie().Bezi());
        QVERIFY(!ziadna.Otvorene());
        QVERIFY(p.sync.spustenia.empty());
    }

    // A password the server refused is asked again and the sync runs with the new one; when
    // the person cancels, the sync does not start and says why.
    void chybneHeslo() {
        Nastavenia_().UlozUcet(Ucet());
        Program& p = Spusti();
        // Stored under the key made from the account's address and user, so the first start finds
        // it and asks nothing. A key that differed in either part would bring up the password
        // question.
        p.Riadenie().Heslo().Uloz(
            KlucHesla(QStringLiteral("https://dav.example.sk/"), QStringLiteral("jana")),
            QStringLiteral("stare"));
        Prvok<QAction>(p.okno, "Synchronizovat1").trigger();
        QTRY_COMPARE(p.sync.spustenia.size(), 1u);
        QCOMPARE(p.sync.spustenia[0].second, QStringLiteral("stare"));
        {
            Odpoved heslo(
                ZadajHeslo(Heslo, QStringLiteral("Server dav.example.sk heslo neprijal. "
                                                 "Zadajte heslo používateľa „jana“ znova:")));
            // The last argument reports a refused password. The controller asks again inside this
            // call and starts the sync at once with the new one, so the count below needs no
            // waiting.
            p.Riadenie().Skoncila(false, QStringLiteral("Server dav.example.sk neprijal heslo."),
                                  true);
            QVERIFY(heslo.Otvorene());
        }
        QCOMPARE(p.sync.spustenia.size(), 2u);
        QCOMPARE(p.sync.spustenia[1].second, Heslo);
        QCOMPARE(p.Stav(), QStringLiteral("Synchronizuje sa..."));
        {
            Odpoved zrusit([](QDialog& okno) { okno.reject(); });
            p.Riadenie().Skoncila(false, QStringLiteral("Server dav.example.sk neprijal heslo."),
                                  true);
            QVERIFY(zrusit.Otvorene());
        }
        // Still the two earlier starts: cancelling the question begins no third one, and the
        // reason passed to Skoncila stays in the status line.
        QCOMPARE(p.sync.spustenia.size(), 2u);
        QCOMPARE(p.Stav(), QStringLiteral("Server dav.example.sk neprijal heslo."));
        QVERIFY(!p.Riadenie().Bezi());
    }

    // A failure is told in the status line; a sync the person started also shows it in the
    // error box, the automatic one at start does not interrupt the person.
    void zlyhanie_data() {
        QTest::addColumn<bool>("automaticky");
        QTest::newRow("F9") << false;
        QTest::newRow("automatic at start") << true;
    }
    void zlyhanie() {
        QFETCH(bool, automaticky);
        Nastavenia_().UlozUcet(Ucet(automaticky));
        // Optional because one of the two rows needs it. Declared out here, the responder lives
        // until the end of the test instead of ending with the `if`.
        std::optional<Odpoved> heslo;
        if (automaticky)
            heslo.emplace(ZadajHeslo(Heslo, QStringLiteral("Heslo používateľa „jana“ na serveri "
                                                           "dav.example.sk:")));
        // In the automatic row this starts the sync without any command, so the responder for the
        // password question has to be ready beforehand.
        Program& p = Spusti();
        if (!automaticky) {
            // With the password already stored, the manual row meets no question and needs no
            // responder.
            p.Riadenie().Heslo().Uloz(
                KlucHesla(QStringLiteral("https://dav.example.sk/"), QStringLiteral("jana")),
                Heslo);
            Prvok<QAction>(p.okno, "Synchronizovat1").trigger();
        }
        QTRY_COMPARE(p.sync.spustenia.size(), 1u);
        QCOMPARE(p.sync.spustenia[0].second, Heslo);
        const QString sprava = QStringLiteral(
            "Server dav.example.sk neodpovedá. Zmeny sa odošlú pri ďalšej synchronizácii.");
        p.Riadenie().Skoncila(false, sprava, false);
        QCOMPARE(p.Stav(), sprava);
        // The status line shows the failure in both rows; the error box gets it when the person
        // started the sync.
        QCOMPARE(p.hostitel.Texty(Druh::Chyba), automaticky ? QStringList() : QStringList{sprava});
    }

    // A long sync shows its progress in a window that leaves the main window usable; its
    // "Zrušiť" asks the sync to stop, and a sync stopped so is no error to tell.
    void priebeh() {
        Nastavenia_().UlozUcet(Ucet());
        Program& p = Spusti();
        // No delay before the progress window, so that the test need not run a long sync to see
        // it.
        p.Riadenie().NastavOneskorenieOkna(0);
        p.Riadenie().Heslo().Uloz(
            KlucHesla(QStringLiteral("https://dav.example.sk/"), QStringLiteral("jana")), Heslo);
        Prvok<QAction>(p.okno, "Synchronizovat1").trigger();
        QTRY_COMPARE(p.sync.spustenia.size(), 1u);
        QProgressDialog* priebeh = nullptr;
        // The window is created after the start, so the search for it is repeated, and the pointer
        // is set inside the condition on each try.
        QTRY_VERIFY((priebeh = p.okno.findChild<QProgressDialog*>()) && priebeh->isVisible());
        QCOMPARE(priebeh->windowModality(), Qt::NonModal);
        p.Riadenie().Priebeh(250, 1000);
        QCOMPARE(priebeh->value(), 250);
        QCOMPARE(priebeh->maximum(), 1000);
        QPushButton* zrusit = priebeh->findChild<QPushButton*>();
        QCOMPARE(zrusit->text(), QStringLiteral("Zrušiť"));
        QTest::mouseClick(zrusit, Qt::LeftButton);
        // Cancelling merely asks the sync to stop. It goes on counting as running, with "ruší..."
        // in the status line, until Skoncila is called.
        QCOMPARE(p.sync.zrusenia, 1);
        QCOMPARE(p.Stav(), QStringLiteral("Synchronizácia sa ruší..."));
        // Reported as a failure, but since the person asked for the stop, the text goes to the
        // status line and no error box appears.
        p.Riadenie().Skoncila(false, QStringLiteral("Synchronizácia sa zrušila."), false);
        QVERIFY(!priebeh->isVisible());
        QCOMPARE(p.Stav(), QStringLiteral("Synchronizácia sa zrušila."));
        QVERIFY(p.hostitel.Texty(Druh::Chyba).isEmpty());
    }

    // The questions a running sync puts: the first sync's plan, the fields changed on both
    // sides, mass deletion, an untrusted certificate.
    void prvaSynchronizacia_data() {
        // The object name of the button to click, while the row is named after the text on it.
        QTest::addColumn<QString>("tlacidlo");
        QTest::addColumn<bool>("synchronizovat");
        QTest::newRow("Synchronizovať") << "Synchronizovat" << true;
        QTest::newRow("Zrušiť") << "Zrusit" << false;
    }
    void prvaSynchronizacia() {
        QFETCH(QString, tlacidlo);
        QFETCH(bool, synchronizovat);
        Program& p = Spusti();
        bool potvrdene = !synchronizovat;
        Odpoved odpoved([&](QDialog& okno) {
            QCOMPARE(okno.windowTitle(), QStringLiteral("Prvá synchronizácia"));
            QCOMPARE(Prvok<QLabel>(okno, "NaServer").text(),
                     QStringLiteral("Na server sa pridá: 1 250"));
            QCOMPARE(Prvok<QLabel>(okno, "DoAdresara").text(),
                     QStringLiteral("Do adresára sa pridá: 3"));
            QCOMPARE(Prvok<QLabel>(okno, "Prepoja").text(),
                     QStringLiteral("Rovnaké kontakty sa prepoja: 40"));
            // A count of zero is shown too; the line is not left out.
            QCOMPARE(
                Prvok<QLabel>(okno, "NajblizsiaPodoba").text(),
                QStringLiteral("Kontakty so znakmi, ktoré sa tu uložia v najbližšej podobe: 0"));
            QTest::mouseClick(&Prvok<QPushButton>(okno, qPrintable(tlacidlo)), Qt::LeftButton);
        });
        // Returns once the dialog is closed, so the responder above has to be set up first. The
        // numbers are, in order: added to the server, added to the address book, equal contacts
        // linked, and contacts stored in the nearest form.
        potvrdene = p.Riadenie().PotvrdPrvuSynchronizaciu({1250, 3, 40, 0});
        QVERIFY(odpoved.Otvorene());
        QCOMPARE(potvrdene, synchronizovat);
    }

    void rozdielneHodnoty() {
        Program& p = Spusti();
        // Each entry holds the contact, the field, the value here and the value on the server. Two
        // fields of one contact make two rows, chosen separately.
        const std::vector<RozdielnaHodnota> hodnoty{
            {"Jana Malá", "Telefón", "0905 111 222", "0905 333 444"},
            {"Jana Malá", "Mesto", "Nitra", ""},
            {"Peter Horváth", "E-mail", "peter@a.sk", "peter@b.sk"},
        };
        std::optional<std::vector<PlatnaHodnota>> vybrane;
        Odpoved odpoved([&](QDialog& okno) {
            QTableWidget& tabulka = Prvok<QTableWidget>(okno, "Hodnoty");
            QCOMPARE(tabulka.rowCount(), 3);
            QCOMPARE(tabulka.item(2, 0)->text(), QStringLiteral("Peter Horváth"));
            QCOMPARE(tabulka.item(2, 1)->text(), QStringLiteral("E-mail"));
            // Column 2 holds the button for the value here and column 3 the one for the server.
            // The cast is unchecked, so use it for these two columns alone.
            const auto volba = [&](int riadok, int stlpec) {
                return static_cast<QRadioButton*>(tabulka.cellWidget(riadok, stlpec));
            };
            // Row 1 has an empty town on the server; a placeholder stands in for it so that the
            // choice remains readable.
            QCOMPARE(volba(1, 3)->text(), QStringLiteral("(prázdne)"));
            QPushButton& ok = Prvok<QPushButton>(okno, "Ok");
            QVERIFY(!ok.isEnabled());
            QTest::mouseClick(&Prvok<QPushButton>(okno, "VsetkyZoServera"), Qt::LeftButton);
            QVERIFY(ok.isEnabled());
            // Changes the first row after all were set to the server, so the result is Tu,
            // NaServeri, NaServeri. A single row can still be corrected after the button for all.
            volba(0, 2)->click();
            QTest::mouseClick(&ok, Qt::LeftButton);
        });
        vybrane = p.Riadenie().VyberHodnoty(hodnoty);
        QVERIFY(odpoved.Otvorene());
        QVERIFY(vybrane == (std::vector<PlatnaHodnota>{PlatnaHodnota::Tu, PlatnaHodnota::NaServeri,
                                                       PlatnaHodnota::NaServeri}));

        Odpoved zrusit([](QDialog& okno) {
            // What the last sync chose is not offered again.
            QVERIFY(!Prvok<QPushButton>(okno, "Ok").isEnabled());
            QTest::mouseClick(&Prvok<QPushButton>(okno, "Zrusit"), Qt::LeftButton);
        });
        // Cancelling gives an empty optional, which a caller can tell apart from a list of
        // choices.
        QVERIFY(!p.Riadenie().VyberHodnoty(hodnoty));
        QVERIFY(zrusit.Otvorene());
    }

    // The rows cover the Slovak plural forms: 1 kontakt, 3 kontakty, 11 and 1250 kontaktov. Eleven
    // ends in 1 but does not take the singular, so the last digit cannot decide the form.
    void odstranenie_data() {
        QTest::addColumn<int>("pocet");
        QTest::addColumn<bool>("naServeri");
        QTest::addColumn<bool>("odpoved");
        QTest::addColumn<QString>("otazka");
        // The thousands are separated by a no-break space, which keeps the number on one line.
        QTest::newRow("many on the server")
            << 1250 << true << true
            << "Synchronizácia by odstránila 1\u00A0250 kontaktov na "
               "serveri. Pokračovať?";
        QTest::newRow("a few here") << 3 << false << false
                                    << "Synchronizácia by odstránila 3 kontakty v adresári. "
                                       "Pokračovať?";
        QTest::newRow("one here")
            << 1 << false << true
            << "Synchronizácia by odstránila 1 kontakt v adresári. Pokračovať?";
        QTest::newRow("eleven on the server") << 11 << true << false
                                              << "Synchronizácia by odstránila 11 kontaktov na "
                                                 "serveri. Pokračovať?";
    }
    void odstranenie() {
        QFETCH(int, pocet);
        QFETCH(bool, naServeri);
        QFETCH(bool, odpoved);
        QFETCH(QString, otazka);
        Program& p = Spusti();
        p.hostitel.odpovedeOtazka.enqueue(odpoved);
        // The method passes on the person's answer unchanged; the text of the question depends on
        // the count and on the side that would lose the contacts.
        QCOMPARE(p.Riadenie().PotvrdOdstranenie(pocet, naServeri), odpoved);
        QCOMPARE(p.hostitel.Texty(Druh::Otazka), QStringList{otazka});
    }

    // Trusted, the fingerprint is kept for that server and goes with the account to the
    // next sync; refused, nothing is kept. No fingerprint at all is never trusted.
    void certifikat_data() {
        QTest::addColumn<bool>("doverovat");
        QTest::newRow("trusted") << true;
        QTest::newRow("refused") << false;
    }
    void certifikat() {
        QFETCH(bool, doverovat);
        Nastavenia_().UlozUcet(Ucet());
        Program& p = Spusti();
        p.Riadenie().Heslo().Uloz(
            KlucHesla(QStringLiteral("https://dav.example.sk/"), QStringLiteral("jana")), Heslo);
        Prvok<QAction>(p.okno, "Synchronizovat1").trigger();
        QTRY_COMPARE(p.sync.spustenia.size(), 1u);
        // The same fingerprint as 64 lower-case digits without colons. The question and the stored
        // account must both show it in upper case with colons, so the method has to bring it to
        // one form.
        QString bezDvojbodiek = QString::fromStdString(Odtlacok).remove(u':').toLower();
        p.hostitel.odpovedeOtazka.enqueue(doverovat);
        QCOMPARE(
            p.Riadenie().DoverujCertifikatu(QStringLiteral("dav.example.sk:443"), bezDvojbodiek),
            doverovat);
        QCOMPARE(p.hostitel.Texty(Druh::Otazka),
                 QStringList{QStringLiteral("Server dav.example.sk:443 sa preukázal certifikátom, "
                                            "ktorému tento počítač nedôveruje. Odtlačok SHA-256 "
                                            "certifikátu:\n\n%1\n\nDôverovať mu aj naďalej? "
                                            "Odpovedzte Áno, len ak ste odtlačok overili u správcu "
                                            "servera.")
                                 .arg(QString::fromStdString(Odtlacok))});
        // Two bytes are no complete SHA-256 value, so the answer is no in both rows, and the
        // stored account compared below must hold nothing of it.
        QVERIFY(!p.Riadenie().DoverujCertifikatu(QStringLiteral("dav.example.sk:443"),
                                                 QStringLiteral("AB:CD")));
        UcetSynchronizacie ocakavany = Ucet();
        // The fingerprint is kept under host and port together. In the refused row the stored
        // account must equal the one saved at the beginning.
        if (doverovat)
            ocakavany.doverovane = {{"dav.example.sk:443", Odtlacok}};
        QVERIFY(Nastavenia_().NacitajUcet() == ocakavany);
        // The first sync has to end here, because a start during a running sync is ignored.
        p.Riadenie().Skoncila(true, {}, false);
        Prvok<QAction>(p.okno, "Synchronizovat1").trigger();
        QTRY_COMPARE(p.sync.spustenia.size(), 2u);
        // The account's address names no port, yet the entry for port 443 is passed on, that being
        // the default port of https.
        QCOMPARE(p.sync.spustenia[1].first.doverovaneOdtlacky,
                 doverovat ? QStringList{QString::fromStdString(Odtlacok)} : QStringList());
    }

    // With no secret store the password lives in memory; every answer comes from the event
    // loop, never before Nacitaj returns, and soon.
    void hesloBezUloziska() {
        HesloSynchronizacie heslo;
        const auto nacitaj = [&heslo](const QString& kluc) {
            // The outer optional tells whether an answer has come, the inner one whether a
            // password was found. A single optional could not tell "no answer yet" from "no
            // password".
            std::optional<std::optional<QString>> odpoved;
            heslo.Nacitaj(kluc, [&odpoved](const std::optional<QString>& h) { odpoved = h; });
            // The check macros leave a function with a plain `return;`, which a lambda returning a
            // value does not allow, so they are wrapped in lambdas without a result.
            [&] { QVERIFY(!odpoved); }();
            [&] {
                QTRY_VERIFY_WITH_TIMEOUT(odpoved.has_value(),
                                         2 * HesloSynchronizacie::LimitUloziska);
            }();
            // If the wait ran out, this text is returned instead of an empty value, so a missing
            // answer cannot pass for "no password".
            return odpoved.value_or(QStringLiteral("no answer"));
        };
        QCOMPARE(nacitaj(QStringLiteral("a")), std::nullopt);
        heslo.Uloz(QStringLiteral("a"), Heslo);
        QCOMPARE(nacitaj(QStringLiteral("a")), std::optional<QString>(Heslo));
        // A password stored under one key must not be found under another.
        QCOMPARE(nacitaj(QStringLiteral("b")), std::nullopt);
        heslo.Zabudni(QStringLiteral("a"));
        QCOMPARE(nacitaj(QStringLiteral("a")), std::nullopt);
    }
};

// The test class with Q_OBJECT is defined in this source file, so the moc output has to be
// included after it.
QTEST_MAIN(TestSynchronizacia)
#include "tst_synchro.moc"
