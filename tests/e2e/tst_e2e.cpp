// The built program in a private X server, driven as a person drives it: keys, menu
// accelerators, clicks at the controls' places, the clipboard. After each step the files on
// disk are compared byte for byte and a screenshot goes to the output folder.
#include "pouzivatel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>
#include <optional>

// A helper that failed has already recorded why; the step stops there.
#define KROK(prikaz)                                                                               \
    do {                                                                                           \
        prikaz;                                                                                    \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

namespace {

const QString titulok = QStringLiteral("Tobrel 3.0");
// The system's Python, which has the AT-SPI bindings the screen reader stand-in uses.
constexpr char python[] = "/usr/bin/python3";
constexpr int vyskaRiadku = 17;
constexpr int vyskaHladania = 21;
constexpr int sirkaStlpca0 = 25;

// Fields in the order of the record file.
struct Osoba {
    QString meno, priezvisko, prezyvka, funkcia, ulica, mesto, psc, telefon, email, web, mobil;
};

const Osoba jan{"Ján",    "Novák",       "Janko",        "riaditeľ",        "Hlavná 5",    "Žilina",
                "010 01", "041/5551234", "jan@novak.sk", "http://novak.sk", "0905 123 456"};
const Osoba maria{"Mária",          "Kováčová",        "Majka",       "účtovníčka",
                  "Štúrova 12",     "Košice",          "040 01",      "055/6221100",
                  "maria@kovac.sk", "http://kovac.sk", "0911 222 333"};
const Osoba peter{"Peter",           "Ďurica",           "Ďuro",        "vodič",
                  "Nábrežie 3",      "Poprad",           "058 01",      "052/7731111",
                  "peter@durica.sk", "http://durica.sk", "0944 555 666"};

// Code page 1250 of the letters the contacts above use; written out here so that the files
// are checked against bytes, not against the program's own converter.
QByteArray Cp1250(const QString& text) {
    static const QMap<QChar, char> horne{
        {u'á', '\xe1'}, {u'ä', '\xe4'}, {u'č', '\xe8'}, {u'ď', '\xef'}, {u'é', '\xe9'},
        {u'í', '\xed'}, {u'ľ', '\xbe'}, {u'ň', '\xf2'}, {u'ó', '\xf3'}, {u'ô', '\xf4'},
        {u'š', '\x9a'}, {u'ť', '\x9d'}, {u'ú', '\xfa'}, {u'ý', '\xfd'}, {u'ž', '\x9e'},
        {u'Ď', '\xcf'}, {u'Š', '\x8a'}, {u'Ž', '\x8e'}};
    QByteArray bajty;
    for (const QChar znak : text) {
        if (znak.unicode() < 0x80)
            bajty.append(char(znak.unicode()));
        else if (horne.contains(znak))
            bajty.append(horne.value(znak));
        else
            qFatal("no code page 1250 byte listed for U+%04X", znak.unicode());
    }
    return bajty;
}

QByteArray Riadky(const QStringList& riadky) {
    QByteArray bajty;
    for (const QString& riadok : riadky)
        bajty += Cp1250(riadok) + "\r\n";
    return bajty;
}

QByteArray Zaznam(const Osoba& o) {
    return Riadky({o.meno, o.priezvisko, o.prezyvka, o.funkcia, o.ulica, o.mesto, o.psc, o.telefon,
                   o.email, o.web, o.mobil});
}

QString Karta(const Osoba& o) {
    return QStringList{"Meno: " + o.meno + " " + o.priezvisko,
                       "Prezývka: " + o.prezyvka,
                       "Funkcia: " + o.funkcia,
                       "Adresa: " + o.ulica + ", " + o.psc + " " + o.mesto,
                       "Telefón: " + o.telefon,
                       "Mobil: " + o.mobil,
                       "E-mail: " + o.email,
                       "Web: " + o.web}
        .join(QStringLiteral("\r\n"));
}

QString Suhrn(const Osoba& o) {
    return o.meno + " " + o.priezvisko + ", " + o.ulica + ", " + o.psc + " " + o.mesto;
}

// Polls until `podmienka` holds; the program may still be handling the last key.
template <class Podmienka> bool Cakaj(Podmienka podmienka, int ms = 5000) {
    QDeadlineTimer koniec(ms);
    while (!podmienka()) {
        if (koniec.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return true;
}

// The selection highlight is the only strongly coloured thing in the list; text, grid and
// background are grey.
bool Saturovany(QRgb bod) {
    const int r = qRed(bod), g = qGreen(bod), b = qBlue(bod);
    return std::max({r, g, b}) - std::min({r, g, b}) > 60;
}

QString Popis(const QRect& g) {
    return QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
}

} // namespace

class TestE2e : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void prvySpustenie();
    void chybajuciPocet();
    void pridanieKontaktov();
    void editovanie();
    void odstranenieJedneho();
    void odstranenieVsetkych();
    void kopirovanie();
    void panelAStavovyRiadok();
    void ulozeniePozicie();
    void obnovenieSChybajucimZaznamom();
    void citacObrazovky();
    void altVPonukeTlacit();
    void spravcaOkien();
    void jedenProgramNaPriecinok();
    void hladanieAOdstranenie();
    void suboryZPlochy();

private:
    QString Cesta(const QString& relativna) const { return praca_ + "/" + relativna; }
    QByteArray Citaj(const QString& relativna) const;
    void Zapis(const QString& relativna, const QByteArray& obsah) const;
    // Every file of the working folder with its bytes.
    QMap<QString, QByteArray> Obsah() const;
    // The file, or the whole folder but the trash, once it holds what is expected.
    void CakajSubor(const QString& relativna, const QByteArray& obsah) const;
    void CakajObsah(const QMap<QString, QByteArray>& obsah) const;
    // The records in the trash, by their names there, whatever delete put them there.
    QMultiMap<QString, QByteArray> ObsahKosa() const;
    void CakajSchranku(const QString& text) const;
    void PripravOkno() const;
    void PripravSklad(const QList<Osoba>& osoby) const;

    // The built program as a user starts it in the working folder, not yet started.
    void Proces(std::unique_ptr<QProcess>& program);
    void SpustiProces();
    // The launcher, as the desktop starts it, from the folder `odkial`.
    void SpustiSpustac(std::unique_ptr<QProcess>& program, const QString& odkial,
                       const QStringList& argumenty);
    void CakajHlavneOkno();
    void Spusti();
    void Skonci();
    void Snimka(const QString& nazov);

    // The information box that must come next: its text, then Return.
    void Sprava(const QString& text);
    void ZiadnaSprava(int ms);
    std::optional<Okno> Dialog(const QString& nazov);
    // Opens a main-menu item by its menu's accelerator and the item's place below the first.
    void Menu(const QString& klavesa, int nizsie);
    void Klavesy(const QStringList& klavesy);

    // Top of the highlighted row, relative to the main window, read from the screen.
    std::optional<int> VrchVyberu() const;
    void CakajVyber(int vrch);
    QPoint Riadok(int n) const;
    void VyberRiadok(int n);

    void Pridaj(const Osoba& o, bool prvyRaz, bool tlacidlom);
    // What the window manager offers for a fixed modal window, and that minimising it
    // brings it back at once with the main window.
    void OverPevneOkno(const Okno& okno);
    bool Normalne(const Okno& okno) const;

    // A private session bus, through which the program offers itself to screen readers.
    void SpustiZbernicu();
    // What the screen reader stand-in reads with these arguments, once it reads that.
    void CakajCitanie(const QStringList& argumenty, const QStringList& ocakavane);

    std::unique_ptr<VirtualnyDisplej> displej_;
    // The window manager the run is under; empty for the bare X server.
    QString spravca_;
    std::unique_ptr<Pouzivatel> pouzivatel_;
    QString snimky_;
    int poradieSnimky_ = 0;

    std::unique_ptr<QTemporaryDir> docasny_;
    QString praca_;
    std::unique_ptr<QProcess> program_;
    std::unique_ptr<QProcess> zbernica_;
    QString adresaZbernice_;
    Okno hlavne_;
    QRect geometria_;
    int vrchRiadku1_ = 0;
};

QByteArray TestE2e::Citaj(const QString& relativna) const {
    QFile subor(Cesta(relativna));
    if (!subor.open(QIODevice::ReadOnly))
        return "<missing>";
    return subor.readAll();
}

void TestE2e::Zapis(const QString& relativna, const QByteArray& obsah) const {
    QFile subor(Cesta(relativna));
    QVERIFY(subor.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(subor.write(obsah), obsah.size());
}

QMap<QString, QByteArray> TestE2e::Obsah() const {
    QMap<QString, QByteArray> obsah;
    QDirIterator prechod(praca_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (prechod.hasNext()) {
        const QString cesta = prechod.next();
        // The running program's lock is not part of the store.
        if (prechod.fileName() == QLatin1String(".tobrel.lock"))
            continue;
        obsah.insert(QDir(praca_).relativeFilePath(cesta),
                     Citaj(QDir(praca_).relativeFilePath(cesta)));
    }
    return obsah;
}

void TestE2e::CakajSubor(const QString& relativna, const QByteArray& obsah) const {
    Cakaj([&] { return Citaj(relativna) == obsah; });
    QCOMPARE(Citaj(relativna), obsah);
}

void TestE2e::CakajObsah(const QMap<QString, QByteArray>& obsah) const {
    const auto mimoKosa = [this] {
        QMap<QString, QByteArray> subory = Obsah();
        subory.removeIf([](const auto& subor) { return subor.key().startsWith("Odstranene/"); });
        return subory;
    };
    Cakaj([&] { return mimoKosa() == obsah; });
    QCOMPARE(mimoKosa(), obsah);
}

QMultiMap<QString, QByteArray> TestE2e::ObsahKosa() const {
    QMultiMap<QString, QByteArray> kos;
    const QMap<QString, QByteArray> subory = Obsah();
    for (auto it = subory.begin(); it != subory.end(); ++it)
        if (it.key().startsWith("Odstranene/") && it.key().endsWith(".jdb"))
            kos.insert(QFileInfo(it.key()).fileName(), it.value());
    return kos;
}

void TestE2e::CakajSchranku(const QString& text) const {
    const auto schranka = [&] {
        return QString::fromUtf8(pouzivatel_->Vyber(QStringLiteral("clipboard")));
    };
    Cakaj([&] { return schranka() == text; });
    QCOMPARE(schranka(), text);
}

void TestE2e::PripravOkno() const {
    Zapis("Nastavenia/window.cfg", "326\r\n270\r\n628\r\n484\r\n");
}

void TestE2e::PripravSklad(const QList<Osoba>& osoby) const {
    Zapis("config.cfg", QByteArray::number(osoby.size()) + "\r\n");
    for (int i = 0; i < osoby.size(); ++i)
        Zapis(QStringLiteral("Kontakty/kon%1.jdb").arg(i + 1), Zaznam(osoby[i]));
}

void TestE2e::initTestCase() {
    spravca_ = qEnvironmentVariable("TOBREL_E2E_SPRAVCA");
    // Runs under a window manager and without one may go at the same time.
    snimky_ = QStringLiteral(TOBREL_E2E_SNIMKY) + (spravca_.isEmpty() ? QString() : "-" + spravca_);
    QDir(snimky_).removeRecursively();
    QVERIFY(QDir().mkpath(snimky_));
    QVERIFY2(QFile::exists(QStringLiteral(TOBREL_PROGRAM)), TOBREL_PROGRAM " has not been built");

    const bool ci = qEnvironmentVariable("CI") == QLatin1String("true");
    QStringList nastroje{"Xvfb", "xdotool", "xclip", "xprop", "xmodmap", "import"};
    if (!spravca_.isEmpty())
        nastroje << spravca_;
    QString dovod;
    for (const QString& nastroj : nastroje)
        if (dovod.isEmpty() && QStandardPaths::findExecutable(nastroj).isEmpty())
            dovod = QStringLiteral("%1 is not installed").arg(nastroj);
    if (dovod.isEmpty()) {
        displej_ = std::make_unique<VirtualnyDisplej>();
        if (displej_->Spusti(dovod))
            dovod.clear();
    }
    if (!dovod.isEmpty()) {
        if (ci)
            QFAIL(qPrintable(QStringLiteral("no X server for the end-to-end test under CI: ") +
                             dovod));
        QSKIP(qPrintable(QStringLiteral("end-to-end test skipped: %1").arg(dovod)));
    }
    QVERIFY2(displej_->PridajSlovenskePismena(), "xmodmap could not extend the keymap");
    if (!spravca_.isEmpty())
        QVERIFY2(displej_->SpustiSpravcu(spravca_, dovod), qPrintable(dovod));
    pouzivatel_ = std::make_unique<Pouzivatel>(displej_->Nazov());
    qInfo("X server on %s%s", qPrintable(displej_->Nazov()),
          qPrintable(spravca_.isEmpty() ? QString() : " under " + spravca_));
}

void TestE2e::cleanupTestCase() {
    if (!pouzivatel_)
        return;
    displej_->Zastav();
    qInfo("screenshots in %s", qPrintable(snimky_));
}

void TestE2e::init() {
    docasny_ = std::make_unique<QTemporaryDir>();
    QVERIFY(docasny_->isValid());
    praca_ = docasny_->filePath(QStringLiteral("praca"));
    QVERIFY(QDir().mkpath(praca_));
    // What is installed beside the program: the count file and the two empty folders.
    QVERIFY(QFile::copy(QStringLiteral(TOBREL_INSTALL "/config.cfg"), Cesta("config.cfg")));
    QVERIFY(QDir().mkpath(Cesta("Kontakty")));
    QVERIFY(QDir().mkpath(Cesta("Nastavenia")));
    QCOMPARE(Citaj("config.cfg"), QByteArray("0\r\n"));
}

void TestE2e::cleanup() {
    if (program_) {
        if (Bezi(*program_)) {
            program_->kill();
            program_->waitForFinished(5000);
        }
        if (QTest::currentTestFailed()) {
            QFile zaznam(docasny_->filePath(QStringLiteral("tobrel.log")));
            if (zaznam.open(QIODevice::ReadOnly))
                qWarning("tobrel printed:\n%s", zaznam.readAll().constData());
        }
    }
    program_.reset();
    if (zbernica_) {
        zbernica_->terminate();
        zbernica_->waitForFinished(5000);
    }
    zbernica_.reset();
    adresaZbernice_.clear();
    docasny_.reset();
}

void TestE2e::Proces(std::unique_ptr<QProcess>& program) {
    program = std::make_unique<QProcess>();
    UkonciSRodicom(*program);
    QProcessEnvironment prostredie = pouzivatel_->Prostredie();
    prostredie.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    prostredie.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    for (const char* premenna : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                                 "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME"})
        prostredie.remove(QString::fromLatin1(premenna));
    if (!adresaZbernice_.isEmpty()) {
        prostredie.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresaZbernice_);
        prostredie.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    }
    // Whatever the program or Qt keep per user stays in the test's folder.
    for (const char* premenna :
         {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
        const QString priecinok = docasny_->filePath(QString::fromLatin1(premenna));
        QVERIFY(QDir().mkpath(priecinok));
        QFile::setPermissions(priecinok, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        prostredie.insert(QString::fromLatin1(premenna), priecinok);
    }
    program->setProcessEnvironment(prostredie);
    program->setWorkingDirectory(praca_);
    program->setStandardInputFile(QProcess::nullDevice());
    program->setProcessChannelMode(QProcess::MergedChannels);
    program->setStandardOutputFile(docasny_->filePath(QStringLiteral("tobrel.log")),
                                   QIODevice::Append);
}

void TestE2e::SpustiProces() {
    KROK(Proces(program_));
    program_->start(QStringLiteral(TOBREL_PROGRAM), {});
    QVERIFY2(program_->waitForStarted(10000), qPrintable(program_->errorString()));
}

void TestE2e::SpustiSpustac(std::unique_ptr<QProcess>& program, const QString& odkial,
                            const QStringList& argumenty) {
    KROK(Proces(program));
    program->setWorkingDirectory(odkial);
    QProcessEnvironment prostredie = program->processEnvironment();
    prostredie.insert(QStringLiteral("TOBREL_VZOR"), QStringLiteral(TOBREL_INSTALL "/config.cfg"));
    program->setProcessEnvironment(prostredie);
    program->start(QStringLiteral(TOBREL_SPUSTAC), argumenty);
    QVERIFY2(program->waitForStarted(10000), qPrintable(program->errorString()));
}

void TestE2e::CakajHlavneOkno() {
    QDeadlineTimer koniec(10000);
    std::optional<Okno> hlavne;
    while (!hlavne && !koniec.hasExpired()) {
        QVERIFY2(Bezi(*program_), qPrintable(QStringLiteral("the program ended with %1%2")
                                                 .arg(program_->exitCode())
                                                 .arg(program_->exitStatus() == QProcess::CrashExit
                                                          ? QStringLiteral(" (crashed)")
                                                          : QString())));
        for (const Okno& okno : pouzivatel_->ViditelneOkna()) {
            if (okno.nazov != titulok)
                continue;
            if (pouzivatel_->JeDialog(okno)) {
                const QRect g = pouzivatel_->Geometria(okno);
                Snimka(QStringLiteral("necakana-sprava"));
                QFAIL(qPrintable(
                    "a message box came up: " +
                    pouzivatel_->TextPodKliknutim({g.topLeft() + QPoint(g.width() / 2, 16)})));
            }
            hlavne = okno;
        }
        if (!hlavne)
            QThread::msleep(100);
    }
    QVERIFY2(hlavne, qPrintable("no main window: " + pouzivatel_->PopisOkien()));
    hlavne_ = *hlavne;
    geometria_ = pouzivatel_->Geometria(hlavne_);

    // Row 1 is selected at start; its highlight shows where the rows are.
    std::optional<int> vrch;
    for (QDeadlineTimer cakanie(5000); !vrch && !cakanie.hasExpired();)
        vrch = VrchVyberu();
    Snimka(QStringLiteral("start"));
    QVERIFY2(vrch, "no highlighted row in the contact list after start");
    vrchRiadku1_ = *vrch;
}

void TestE2e::Spusti() {
    KROK(SpustiProces());
    KROK(CakajHlavneOkno());
}

void TestE2e::Skonci() {
    // Kontakty, then the item with the accelerator k: "Skončiť".
    pouzivatel_->Zameraj(hlavne_);
    pouzivatel_->Klavesy({QStringLiteral("alt+k"), QStringLiteral("k")});
    QVERIFY2(program_->waitForFinished(10000), "the program did not end after Skončiť");
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_->exitCode(), 0);
}

void TestE2e::Snimka(const QString& nazov) {
    const QString subor = QStringLiteral("%1/%2-%3-%4.png")
                              .arg(snimky_)
                              .arg(++poradieSnimky_, 3, 10, QLatin1Char('0'))
                              .arg(QString::fromLatin1(QTest::currentTestFunction()), nazov);
    if (!pouzivatel_->Snimka(subor))
        qWarning("no screenshot %s", qPrintable(subor));
}

void TestE2e::Sprava(const QString& text) {
    const auto box = pouzivatel_->CakajOkno(titulok, Pouzivatel::Druh::Dialog);
    QVERIFY2(box,
             qPrintable(
                 QStringLiteral("no message box \"%1\": %2").arg(text, pouzivatel_->PopisOkien())));
    const QRect g = pouzivatel_->Geometria(*box);
    Snimka(QStringLiteral("sprava"));
    // The text sits above the OK button; the first line is a few pixels below the top.
    QList<QPoint> body;
    for (const int y : {16, 10, 22, 28})
        if (y < g.height() - 40)
            for (const int x : {g.width() / 2, g.width() / 3})
                body.append(g.topLeft() + QPoint(x, y));
    QCOMPARE(pouzivatel_->TextPodKliknutim(body), text);
    pouzivatel_->Zameraj(*box);
    pouzivatel_->Klavesy({QStringLiteral("Return")});
    QVERIFY2(pouzivatel_->CakajZatvorenie(*box), "Return did not close the message box");
}

void TestE2e::ZiadnaSprava(int ms) {
    const auto box = pouzivatel_->CakajOkno(titulok, Pouzivatel::Druh::Dialog, ms);
    if (box) {
        const QRect g = pouzivatel_->Geometria(*box);
        Snimka(QStringLiteral("necakana-sprava"));
        QFAIL(qPrintable("unexpected message box: " +
                         pouzivatel_->TextPodKliknutim({g.topLeft() + QPoint(g.width() / 2, 16)})));
    }
}

std::optional<Okno> TestE2e::Dialog(const QString& nazov) {
    auto okno = pouzivatel_->CakajOkno(nazov, Pouzivatel::Druh::Dialog);
    if (!okno)
        qWarning("no window \"%s\": %s", qPrintable(nazov), qPrintable(pouzivatel_->PopisOkien()));
    return okno;
}

void TestE2e::Menu(const QString& klavesa, int nizsie) {
    QStringList klavesy{klavesa};
    for (int i = 0; i < nizsie; ++i)
        klavesy.append(QStringLiteral("Down"));
    klavesy.append(QStringLiteral("Return"));
    Klavesy(klavesy);
}

void TestE2e::Klavesy(const QStringList& klavesy) {
    pouzivatel_->Zameraj(hlavne_);
    pouzivatel_->Klavesy(klavesy);
}

std::optional<int> TestE2e::VrchVyberu() const {
    const QImage obrazovka = pouzivatel_->Obrazovka();
    if (obrazovka.isNull())
        return std::nullopt;
    // Two places no cell text reaches: the right end of column 1 and the window's right edge.
    std::optional<int> vrch;
    for (const int x : {sirkaStlpca0 + 113 - 6, geometria_.width() - 12}) {
        std::optional<int> zaciatok;
        for (int y = 0; y < geometria_.height(); ++y) {
            const QPoint bod = geometria_.topLeft() + QPoint(x, y);
            if (!obrazovka.rect().contains(bod))
                break;
            if (Saturovany(obrazovka.pixel(bod))) {
                if (!zaciatok)
                    zaciatok = y;
            } else if (zaciatok) {
                if (y - *zaciatok >= vyskaRiadku - 4)
                    break;
                zaciatok.reset();
            }
        }
        if (!zaciatok || (vrch && *vrch != *zaciatok))
            return std::nullopt;
        vrch = zaciatok;
    }
    return vrch;
}

void TestE2e::CakajVyber(int vrch) {
    std::optional<int> najdeny;
    for (QDeadlineTimer koniec(5000); !koniec.hasExpired();) {
        najdeny = VrchVyberu();
        if (najdeny == vrch)
            return;
        QThread::msleep(100);
    }
    QFAIL(qPrintable(QStringLiteral("highlighted row at %1, expected at %2 (row 1 at %3)")
                         .arg(najdeny ? QString::number(*najdeny) : QStringLiteral("none"))
                         .arg(vrch)
                         .arg(vrchRiadku1_)));
}

QPoint TestE2e::Riadok(int n) const {
    return geometria_.topLeft() +
           QPoint(sirkaStlpca0 + 40, vrchRiadku1_ + (n - 1) * vyskaRiadku + vyskaRiadku / 2);
}

void TestE2e::VyberRiadok(int n) {
    pouzivatel_->Zameraj(hlavne_);
    pouzivatel_->Klik(Riadok(n));
    CakajVyber(vrchRiadku1_ + (n - 1) * vyskaRiadku);
}

void TestE2e::Pridaj(const Osoba& o, bool prvyRaz, bool tlacidlom) {
    if (tlacidlom) {
        // "Pridať", the first toolbar button, 59 by 40, right under the menu bar; the
        // toolbar is 42 high, then the 8-pixel bar, the search box and the header row
        // above row 1.
        const int vrchPanela = vrchRiadku1_ - vyskaRiadku - vyskaHladania - 8 - 42;
        pouzivatel_->Zameraj(hlavne_);
        pouzivatel_->Klik(geometria_.topLeft() + QPoint(30, vrchPanela + 21));
    } else {
        Menu(QStringLiteral("alt+k"), 0);
    }
    const auto dialog = Dialog(QStringLiteral("Pridať kontakt"));
    QVERIFY(dialog);
    const QRect g = pouzivatel_->Geometria(*dialog);
    QCOMPARE(g.size(), QSize(518, 343));
    // The fields sit in the group box at (16, 40).
    const auto pole = [&](int x, int y) { return g.topLeft() + QPoint(16 + x + 12, 40 + y + 10); };
    const QPoint suhrn = g.topLeft() + QPoint(16 + 12, 8 + 10);
    if (!prvyRaz) {
        // The last add emptied the fields.
        QCOMPARE(pouzivatel_->TextPodKliknutim({pole(80, 200)}), QStringLiteral("@"));
        QCOMPARE(pouzivatel_->TextPodKliknutim({pole(304, 200)}), QStringLiteral("http://"));
        QCOMPARE(pouzivatel_->TextPodKliknutim({suhrn}), QStringLiteral(" , ,  "));
        pouzivatel_->Klik(pole(80, 96));
    }
    pouzivatel_->Zameraj(*dialog);
    // The keyboard focus starts in the street; Tab follows the dialog's tab order.
    const QStringList hodnoty{o.ulica, o.mesto,      o.psc,      o.telefon, o.email, o.web,
                              o.meno,  o.priezvisko, o.prezyvka, o.funkcia, o.mobil};
    for (int i = 0; i < hodnoty.size(); ++i) {
        if (i > 0)
            pouzivatel_->Klavesy({QStringLiteral("Tab")});
        pouzivatel_->Pis(hodnoty[i]);
    }
    // The summary follows the last key typed.
    QString zobrazeny;
    Cakaj([&] { return (zobrazeny = pouzivatel_->TextPodKliknutim({suhrn})) == Suhrn(o); });
    Snimka(QStringLiteral("vyplneny"));
    QCOMPARE(zobrazeny, Suhrn(o));
    pouzivatel_->Klik(g.topLeft() + QPoint(248 + 37, 304 + 12));
    QVERIFY2(pouzivatel_->CakajZatvorenie(*dialog), "\"Pridať kontakt\" did not close the dialog");
}

// First start: no window.cfg yet. Two messages, then the file with the centred geometry;
// the second start reads it back and asks nothing.
void TestE2e::prvySpustenie() {
    KROK(SpustiProces());
    KROK(Sprava(QStringLiteral("Súbor CONFIG.CFG nenájdený!")));
    KROK(Sprava(QStringLiteral("Vytváram štandardnú konfiguráciu...")));
    KROK(CakajHlavneOkno());
    KROK(CakajSubor("Nastavenia/window.cfg", QByteArray("326\r\n270\r\n628\r\n484\r\n")));
    QCOMPARE(geometria_, QRect(326, 270, 628, 484));
    KROK(Skonci());

    const auto pred = Obsah();
    KROK(Spusti());
    KROK(ZiadnaSprava(1500));
    QCOMPARE(geometria_, QRect(326, 270, 628, 484));
    KROK(Skonci());
    QCOMPARE(Obsah(), pred);
}

// Without config.cfg the program says so twice and ends before its main window shows.
void TestE2e::chybajuciPocet() {
    KROK(PripravOkno());
    QVERIFY(QFile::remove(Cesta("config.cfg")));
    const auto pred = Obsah();
    KROK(SpustiProces());
    KROK(Sprava(QStringLiteral("Súbor \"config.cfg\" sa nedá otvoriť!")));
    QVERIFY(!pouzivatel_->CakajOkno(titulok, Pouzivatel::Druh::Hlavne, 0));
    KROK(Sprava(QStringLiteral("Koniec programu")));
    QVERIFY2(program_->waitForFinished(10000), "the program did not end");
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QVERIFY2(program_->exitCode() != 0, "the program ended with exit status 0");
    QVERIFY(!pouzivatel_->CakajOkno(titulok, Pouzivatel::Druh::Hlavne, 0));
    QCOMPARE(Obsah(), pred);
}

// Three contacts typed into the add dialog, the first two from the menu and the toolbar.
void TestE2e::pridanieKontaktov() {
    KROK(PripravOkno());
    KROK(Spusti());
    const QList<Osoba> osoby{jan, maria, peter};
    for (int i = 0; i < osoby.size(); ++i) {
        KROK(Pridaj(osoby[i], i == 0, i == 1));
        KROK(CakajSubor("config.cfg", QByteArray::number(i + 1) + "\r\n"));
        for (int j = 0; j <= i; ++j)
            KROK(CakajSubor(QStringLiteral("Kontakty/kon%1.jdb").arg(j + 1), Zaznam(osoby[j])));
        QCOMPARE(Obsah().size(), 2 + i + 1);
        Snimka(QStringLiteral("pridany"));
    }
    // Rows 1..3 and the trailing empty row can be selected.
    KROK(VyberRiadok(4));
    Snimka(QStringLiteral("zoznam"));
    KROK(Skonci());
}

// A double click edits the row; "Uložiť zmeny" rewrites only that record, "Zrušiť" nothing.
void TestE2e::editovanie() {
    KROK(PripravOkno());
    KROK(PripravSklad({jan, maria, peter}));
    KROK(Spusti());
    const auto pred = Obsah();

    pouzivatel_->Zameraj(hlavne_);
    pouzivatel_->Klik(Riadok(2), 2);
    auto dialog = Dialog(QStringLiteral("Editovanie - Mária Kováčová"));
    QVERIFY(dialog);
    QRect g = pouzivatel_->Geometria(*dialog);
    QCOMPARE(g.size(), QSize(498, 317));
    const auto pole = [&](int x, int y) { return g.topLeft() + QPoint(x + 12, y + 10); };
    QCOMPARE(pouzivatel_->TextPodKliknutim({pole(80, 40)}), maria.meno);
    pouzivatel_->Klik(pole(80, 144));
    pouzivatel_->Klavesy({QStringLiteral("ctrl+a")});
    pouzivatel_->Pis(QStringLiteral("Prešov"));
    Snimka(QStringLiteral("zmeneny"));
    pouzivatel_->Klik(g.topLeft() + QPoint(224 + 37, 280 + 12));
    QVERIFY(pouzivatel_->CakajZatvorenie(*dialog));
    Osoba zmenena = maria;
    zmenena.mesto = QStringLiteral("Prešov");
    auto po = pred;
    po["Kontakty/kon2.jdb"] = Zaznam(zmenena);
    KROK(CakajObsah(po));
    Snimka(QStringLiteral("ulozeny"));

    // Again, with a new town, closed with "Zrušiť": the question before the typed town is
    // thrown away keeps the dialog open on Enter, and closes it on yes.
    pouzivatel_->Zameraj(hlavne_);
    pouzivatel_->Klik(Riadok(2), 2);
    dialog = Dialog(QStringLiteral("Editovanie - Mária Kováčová"));
    QVERIFY(dialog);
    g = pouzivatel_->Geometria(*dialog);
    QCOMPARE(pouzivatel_->TextPodKliknutim({pole(80, 144)}), zmenena.mesto);
    pouzivatel_->Klavesy({QStringLiteral("ctrl+a")});
    pouzivatel_->Pis(QStringLiteral("Bardejov"));
    const QPoint zrusit = g.topLeft() + QPoint(400 + 37, 280 + 12);
    pouzivatel_->Klik(zrusit);
    KROK(Sprava(QStringLiteral("Zahodiť neuložené zmeny kontaktu?")));
    QVERIFY(!pouzivatel_->CakajZatvorenie(*dialog, 1000));
    QCOMPARE(pouzivatel_->TextPodKliknutim({pole(80, 144)}), QStringLiteral("Bardejov"));
    pouzivatel_->Klik(zrusit);
    const auto otazka = pouzivatel_->CakajOkno(titulok, Pouzivatel::Druh::Dialog);
    QVERIFY2(otazka, qPrintable(pouzivatel_->PopisOkien()));
    pouzivatel_->Zameraj(*otazka);
    pouzivatel_->Klavesy({QStringLiteral("shift+Tab"), QStringLiteral("Return")});
    QVERIFY(pouzivatel_->CakajZatvorenie(*dialog));
    Snimka(QStringLiteral("zruseny"));
    KROK(CakajObsah(po));
    KROK(Skonci());
}

// Ctrl+Del on row 2 of 3, Enter in the confirmation: the third record moves down.
void TestE2e::odstranenieJedneho() {
    KROK(PripravOkno());
    KROK(PripravSklad({jan, maria, peter}));
    KROK(Spusti());
    KROK(VyberRiadok(2));
    Klavesy({QStringLiteral("ctrl+Delete")});
    const auto oznam = Dialog(QStringLiteral("Oznam"));
    QVERIFY(oznam);
    QCOMPARE(pouzivatel_->Geometria(*oznam), QRect(269, 227, 318, 114));
    Snimka(QStringLiteral("oznam"));
    pouzivatel_->Zameraj(*oznam);
    pouzivatel_->Klavesy({QStringLiteral("Return")});
    QVERIFY(pouzivatel_->CakajZatvorenie(*oznam));
    const QMap<QString, QByteArray> po{{"config.cfg", "2\r\n"},
                                       {"Nastavenia/window.cfg", Citaj("Nastavenia/window.cfg")},
                                       {"Kontakty/kon1.jdb", Zaznam(jan)},
                                       {"Kontakty/kon2.jdb", Zaznam(peter)}};
    KROK(CakajObsah(po));
    QCOMPARE(ObsahKosa(), (QMultiMap<QString, QByteArray>{{"kon2.jdb", Zaznam(maria)}}));
    Snimka(QStringLiteral("odstraneny"));

    // Row 3 is now the trailing empty row: Ctrl+Del there asks nothing.
    KROK(VyberRiadok(3));
    Klavesy({QStringLiteral("ctrl+Delete")});
    QVERIFY(!pouzivatel_->CakajOkno(QStringLiteral("Oznam"), Pouzivatel::Druh::Dialog, 1500));
    KROK(CakajObsah(po));

    // Ctrl+Z brings Mária back at her number, and the trash is empty again.
    Klavesy({QStringLiteral("ctrl+z")});
    KROK(CakajObsah({{"config.cfg", "3\r\n"},
                     {"Nastavenia/window.cfg", Citaj("Nastavenia/window.cfg")},
                     {"Kontakty/kon1.jdb", Zaznam(jan)},
                     {"Kontakty/kon2.jdb", Zaznam(maria)},
                     {"Kontakty/kon3.jdb", Zaznam(peter)}}));
    QVERIFY(ObsahKosa().isEmpty());
    KROK(Skonci());
}

// "Odstrániť všetky": N answers no, Enter yes; a record above the count stays on disk.
void TestE2e::odstranenieVsetkych() {
    KROK(PripravOkno());
    KROK(PripravSklad({jan, maria, peter}));
    KROK(Zapis("Kontakty/kon4.jdb", Zaznam(jan)));
    // The stray record above the count is offered at start; declined on Enter, it stays.
    KROK(SpustiProces());
    KROK(Sprava(QStringLiteral(
        "V priečinku je viac kontaktov (4), ako uvádza config.cfg (3). Opraviť počet?")));
    KROK(CakajHlavneOkno());
    const auto pred = Obsah();

    Menu(QStringLiteral("alt+k"), 4);
    auto oznam = Dialog(QStringLiteral("Oznam"));
    QVERIFY(oznam);
    QCOMPARE(pouzivatel_->Geometria(*oznam), QRect(269, 227, 318, 110));
    Snimka(QStringLiteral("oznam"));
    pouzivatel_->Zameraj(*oznam);
    pouzivatel_->Klavesy({QStringLiteral("n")});
    QVERIFY2(pouzivatel_->CakajZatvorenie(*oznam), "N did not answer the confirmation");
    QCOMPARE(Obsah(), pred);

    Menu(QStringLiteral("alt+k"), 4);
    oznam = Dialog(QStringLiteral("Oznam"));
    QVERIFY(oznam);
    pouzivatel_->Zameraj(*oznam);
    pouzivatel_->Klavesy({QStringLiteral("Return")});
    QVERIFY(pouzivatel_->CakajZatvorenie(*oznam));
    const QMap<QString, QByteArray> po{{"config.cfg", "0\r\n"},
                                       {"Nastavenia/window.cfg", Citaj("Nastavenia/window.cfg")},
                                       {"Kontakty/kon4.jdb", Zaznam(jan)}};
    KROK(CakajObsah(po));
    QCOMPARE(ObsahKosa(), (QMultiMap<QString, QByteArray>{{"kon1.jdb", Zaznam(jan)},
                                                          {"kon2.jdb", Zaznam(maria)},
                                                          {"kon3.jdb", Zaznam(peter)}}));
    Snimka(QStringLiteral("prazdny"));
    KROK(Skonci());
}

// Ctrl+Ins puts the selected contact's card on the clipboard, as text and as rich text.
void TestE2e::kopirovanie() {
    KROK(PripravOkno());
    KROK(PripravSklad({jan, maria, peter}));
    KROK(Spusti());
    const auto pred = Obsah();
    const QString schranka = QStringLiteral("clipboard");

    KROK(VyberRiadok(3));
    Klavesy({QStringLiteral("ctrl+Insert")});
    KROK(CakajSchranku(Karta(peter)));
    const QByteArray typy = pouzivatel_->Vyber(schranka, QStringLiteral("TARGETS"));
    const QList<QByteArray> ciele = typy.split('\n');
    QVERIFY2(ciele.contains("text/html") && ciele.contains("text/vcard"), typy.constData());
    // Only targets that carry "Ď" whole: none that a reader takes as Latin-1.
    for (const char* latinka : {"STRING", "TEXT", "COMPOUND_TEXT", "text/plain"})
        QVERIFY2(!ciele.contains(latinka), typy.constData());
    for (const char* ciel : {"UTF8_STRING", "text/plain;charset=utf-8"}) {
        QVERIFY2(ciele.contains(ciel), typy.constData());
        QCOMPARE(QString::fromUtf8(pouzivatel_->Vyber(schranka, QLatin1String(ciel))),
                 Karta(peter));
    }
    const QString html =
        QString::fromUtf8(pouzivatel_->Vyber(schranka, QStringLiteral("text/html")));
    QVERIFY2(html.contains("Meno: Peter Ďurica") && html.contains("Web: http://durica.sk"),
             qPrintable(html));
    // Plain HTML: pasted into a word processor, it takes the font of the text around it.
    QVERIFY2(!html.contains("font") && !html.contains("style"), qPrintable(html));

    KROK(VyberRiadok(1));
    Klavesy({QStringLiteral("ctrl+Insert")});
    KROK(CakajSchranku(Karta(jan)));

    // The trailing empty row holds no contact: the clipboard keeps the last card.
    KROK(VyberRiadok(4));
    Klavesy({QStringLiteral("ctrl+Insert")});
    // Keys are handled in order: once Up has moved the highlight, Ctrl+Ins is done.
    Klavesy({QStringLiteral("Up")});
    KROK(CakajVyber(vrchRiadku1_ + 2 * vyskaRiadku));
    QCOMPARE(QString::fromUtf8(pouzivatel_->Vyber(schranka)), Karta(jan));
    Snimka(QStringLiteral("skopirovany"));
    // Each copy gave its contact a UID, kept with its card; nothing else changed.
    auto po = Obsah();
    const QStringList karty = po.keys().filter(QRegularExpression(QStringLiteral("^Karty/")));
    QCOMPARE(karty, (QStringList{"Karty/kon1.vcf", "Karty/kon3.vcf", "Karty/poradie.txt"}));
    for (const QString& karta : karty)
        po.remove(karta);
    QCOMPARE(po, pred);
    KROK(Skonci());
}

// The two view items of "Nastavenia" write 01.cfg and 02.cfg; the next start applies them.
void TestE2e::panelAStavovyRiadok() {
    KROK(PripravOkno());
    KROK(Spusti());
    const int sPanelom = vrchRiadku1_;

    Menu(QStringLiteral("alt+n"), 0);
    KROK(CakajSubor("Nastavenia/01.cfg", QByteArray("0\r\n")));
    Snimka(QStringLiteral("bez-stavoveho-riadku"));
    Menu(QStringLiteral("alt+n"), 0);
    KROK(CakajSubor("Nastavenia/01.cfg", QByteArray("1\r\n")));
    Snimka(QStringLiteral("so-stavovym-riadkom"));

    // Hiding the toolbar gives its 42 pixels to the list; the thin bar below it stays.
    Menu(QStringLiteral("alt+n"), 1);
    KROK(CakajSubor("Nastavenia/02.cfg", QByteArray("0\r\n")));
    KROK(CakajVyber(sPanelom - 42));
    Snimka(QStringLiteral("bez-panela"));
    Menu(QStringLiteral("alt+n"), 0);
    KROK(CakajSubor("Nastavenia/01.cfg", QByteArray("0\r\n")));
    KROK(Skonci());

    KROK(Spusti());
    QCOMPARE(vrchRiadku1_, sPanelom - 42);
    Snimka(QStringLiteral("skryte-po-starte"));
    Menu(QStringLiteral("alt+n"), 1);
    KROK(CakajSubor("Nastavenia/02.cfg", QByteArray("1\r\n")));
    KROK(CakajVyber(sPanelom));
    Menu(QStringLiteral("alt+n"), 0);
    KROK(CakajSubor("Nastavenia/01.cfg", QByteArray("1\r\n")));
    Snimka(QStringLiteral("zobrazene"));
    KROK(Skonci());
}

// "Uložiť pozíciu a veľkosť okna" writes the window's place and size; the next start uses them.
void TestE2e::ulozeniePozicie() {
    KROK(PripravOkno());
    KROK(Spusti());
    const QRect nova(200, 120, 700, 520);
    pouzivatel_->Presun(hlavne_, nova);
    QVERIFY2(pouzivatel_->CakajGeometriu(hlavne_, nova),
             qPrintable("the window is at " + Popis(pouzivatel_->Geometria(hlavne_))));
    // The program has handled the move once it has handled a command sent after it:
    // the status line hidden and shown again.
    Menu(QStringLiteral("alt+n"), 0);
    KROK(CakajSubor("Nastavenia/01.cfg", QByteArray("0\r\n")));
    Menu(QStringLiteral("alt+n"), 0);
    KROK(CakajSubor("Nastavenia/01.cfg", QByteArray("1\r\n")));
    QCOMPARE(Citaj("Nastavenia/window.cfg"), QByteArray("326\r\n270\r\n628\r\n484\r\n"));
    Menu(QStringLiteral("alt+n"), 2);
    KROK(CakajSubor("Nastavenia/window.cfg", QByteArray("200\r\n120\r\n700\r\n520\r\n")));
    Snimka(QStringLiteral("presunute"));
    KROK(Skonci());

    KROK(Spusti());
    QCOMPARE(geometria_, nova);
    KROK(Skonci());
}

// F5 after the last record file was deleted by hand: one message, one row fewer, and the
// count file follows.
void TestE2e::obnovenieSChybajucimZaznamom() {
    KROK(PripravOkno());
    KROK(PripravSklad({jan, maria, peter}));
    KROK(Spusti());
    QVERIFY(QFile::remove(Cesta("Kontakty/kon3.jdb")));
    Klavesy({QStringLiteral("F5")});
    KROK(Sprava(QStringLiteral("Chyba pri čítaní z disku.")));
    KROK(CakajSubor("config.cfg", QByteArray("2\r\n")));
    KROK(CakajSubor("Kontakty/kon1.jdb", Zaznam(jan)));
    KROK(CakajSubor("Kontakty/kon2.jdb", Zaznam(maria)));

    // Header, rows 1 and 2, the trailing empty row: Ctrl+End lands on row 3.
    KROK(VyberRiadok(1));
    Klavesy({QStringLiteral("ctrl+End")});
    KROK(CakajVyber(vrchRiadku1_ + 2 * vyskaRiadku));
    Snimka(QStringLiteral("obnoveny"));

    const auto pred = Obsah();
    Klavesy({QStringLiteral("F5")});
    KROK(ZiadnaSprava(1500));
    // Keys are handled in order: once Up has moved the highlight, F5 is done.
    Klavesy({QStringLiteral("Up")});
    KROK(CakajVyber(vrchRiadku1_ + vyskaRiadku));
    QCOMPARE(Obsah(), pred);
    KROK(Skonci());
}

void TestE2e::SpustiZbernicu() {
    const bool ci = qEnvironmentVariable("CI") == QLatin1String("true");
    QString dovod;
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        dovod = QStringLiteral("dbus-daemon is not installed");
    else if (QProcess::execute(QString::fromLatin1(python),
                               {QStringLiteral("-c"), QStringLiteral("import pyatspi")}) != 0)
        dovod = QStringLiteral("python3-pyatspi is not installed");
    if (!dovod.isEmpty()) {
        if (ci)
            QFAIL(qPrintable(dovod));
        QSKIP(qPrintable(dovod));
    }
    zbernica_ = std::make_unique<QProcess>();
    UkonciSRodicom(*zbernica_);
    zbernica_->setStandardInputFile(QProcess::nullDevice());
    zbernica_->setStandardErrorFile(QProcess::nullDevice());
    zbernica_->start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--print-address=1")});
    QVERIFY2(zbernica_->waitForReadyRead(10000), "dbus-daemon printed no address");
    adresaZbernice_ = QString::fromUtf8(zbernica_->readLine()).trimmed();
    QVERIFY(!adresaZbernice_.isEmpty());
}

void TestE2e::CakajCitanie(const QStringList& argumenty, const QStringList& ocakavane) {
    QProcessEnvironment prostredie = pouzivatel_->Prostredie();
    prostredie.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresaZbernice_);
    QStringList precitane;
    const auto citaj = [&] {
        QProcess citac;
        UkonciSRodicom(citac);
        citac.setProcessEnvironment(prostredie);
        citac.setStandardInputFile(QProcess::nullDevice());
        citac.start(QString::fromLatin1(python),
                    QStringList{QStringLiteral(TOBREL_CITAC)} + argumenty);
        if (!citac.waitForFinished(10000))
            citac.kill();
        precitane =
            QString::fromUtf8(citac.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        return precitane == ocakavane;
    };
    Cakaj(citaj, 15000);
    QCOMPARE(precitane, ocakavane);
}

// Read through AT-SPI as a screen reader reads it: the down arrow lands on the next
// contact, whose row is announced as its number, name and the rest of the row; the add
// dialog's fields are named by their labels and described by their hints.
void TestE2e::citacObrazovky() {
    KROK(SpustiZbernicu());
    KROK(PripravOkno());
    KROK(PripravSklad({jan, maria}));
    KROK(Spusti());

    Klavesy({QStringLiteral("Down")});
    KROK(CakajCitanie({QStringLiteral("fokus")},
                      {"table cell|Mária Kováčová||2. Mária Kováčová, Majka, Košice, "
                       "055/6221100, maria@kovac.sk"}));

    Menu(QStringLiteral("alt+k"), 0);
    const auto dialog = Dialog(QStringLiteral("Pridať kontakt"));
    QVERIFY(dialog);
    KROK(CakajCitanie({QStringLiteral("fokus")},
                      {QStringLiteral("text|Ulica, č.domu|Sem napíšte bydlisko|")}));
    KROK(CakajCitanie({QStringLiteral("polia"), QStringLiteral("Pridať kontakt")},
                      {"Súhrn adresy|", "Meno|Sem napíšte meno",
                       "Priezvisko|Sem napíšte priezvisko", "Prezývka|Sem napíšte prezývku",
                       "Funkcia|Sem napíšte funkciu", "Ulica, č.domu|Sem napíšte bydlisko",
                       "Mesto|Sem napíšte mesto", "PSČ|Sem napíšte PSČ",
                       "Telefón|Sem napíšte telefón", "Mobilný telefón|Sem napíšte telefón",
                       "E-mail|Sem napíšte elektronickú adresu", "Stránka WWW|Sem napíšte URL"}));
    Snimka(QStringLiteral("pridanie"));
    pouzivatel_->Zameraj(*dialog);
    pouzivatel_->Klavesy({QStringLiteral("Escape")});
    QVERIFY2(pouzivatel_->CakajZatvorenie(*dialog), "Escape did not close the add dialog");
    KROK(Skonci());
}

// Alt+K inside Kontakty › Tlačiť switches to Kontakty; it must not reach "Skončiť".
void TestE2e::altVPonukeTlacit() {
    KROK(PripravOkno());
    KROK(PripravSklad({jan}));
    KROK(Spusti());
    const auto pred = Obsah();
    // Tlačiť is the eighth item of Kontakty, below the separator.
    QStringList klavesy{QStringLiteral("alt+k")};
    for (int i = 0; i < 7; ++i)
        klavesy << QStringLiteral("Down");
    klavesy << QStringLiteral("Right");
    Klavesy(klavesy);
    Snimka(QStringLiteral("tlacit"));
    pouzivatel_->Klavesy({QStringLiteral("alt+k")});
    QVERIFY2(!program_->waitForFinished(1500), "Alt+K in the Tlačiť submenu ended the program");
    Snimka(QStringLiteral("po-alt-k"));
    pouzivatel_->Klavesy(
        {QStringLiteral("Escape"), QStringLiteral("Escape"), QStringLiteral("Escape")});
    QVERIFY(Bezi(*program_));
    QCOMPARE(Obsah(), pred);
    KROK(Skonci());
}

bool TestE2e::Normalne(const Okno& okno) const {
    return pouzivatel_
        ->Spusti(QStringLiteral("xprop"),
                 {QStringLiteral("-id"), okno.id, QStringLiteral("WM_STATE")})
        .vystup.contains("window state: Normal");
}

void TestE2e::OverPevneOkno(const Okno& okno) {
    // The ask: the Motif hints Qt derives from the window's flags name no minimise and no
    // maximise (functions 0x08 and 0x10, decorations 0x20 and 0x40), and not "all" (0x01).
    const QStringList motif =
        pouzivatel_->Vlastnost(okno, QStringLiteral("_MOTIF_WM_HINTS")).split(QStringLiteral(", "));
    QVERIFY2(motif.size() >= 3, qPrintable(okno.nazov + ": no Motif hints"));
    const uint funkcie = motif[1].toUInt(nullptr, 16);
    const uint ozdoby = motif[2].toUInt(nullptr, 16);
    QVERIFY2((funkcie & 0x19) == 0 && (ozdoby & 0x61) == 0,
             qPrintable(okno.nazov + ": Motif hints " + motif.join(QStringLiteral(", "))));
    // What the window manager then offers: closing, and no maximising of a fixed size.
    const QString akcie = pouzivatel_->Vlastnost(okno, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"));
    QVERIFY2(akcie.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")) &&
                 !akcie.contains(QStringLiteral("MAXIMIZE")),
             qPrintable(okno.nazov + ": " + akcie));

    // Minimised anyway (openbox keeps its minimise button), the window comes back at once,
    // and the main window with it.
    pouzivatel_->Spusti(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), okno.id});
    const bool spat = Cakaj([&] { return Normalne(okno) && Normalne(hlavne_); });
    Snimka(QStringLiteral("po-minimalizacii"));
    QVERIFY2(spat, qPrintable(okno.nazov + " stayed minimised: " + pouzivatel_->PopisOkien()));
    QVERIFY(pouzivatel_->CakajOkno(okno.nazov, Pouzivatel::Druh::Dialog, 2000));
}

// Under a window manager the fixed modal windows offer a close box only, and none can be
// minimised away from the main window: the edit dialog, a confirmation and a message box.
void TestE2e::spravcaOkien() {
    if (spravca_.isEmpty())
        QSKIP("needs a window manager");
    KROK(PripravOkno());
    KROK(PripravSklad({jan, maria, peter}));
    KROK(Spusti());

    pouzivatel_->Zameraj(hlavne_);
    pouzivatel_->Klik(Riadok(2), 2);
    const auto editovanie = Dialog(QStringLiteral("Editovanie - Mária Kováčová"));
    QVERIFY(editovanie);
    Snimka(QStringLiteral("editovanie"));
    KROK(OverPevneOkno(*editovanie));
    pouzivatel_->Zameraj(*editovanie);
    pouzivatel_->Klavesy({QStringLiteral("Escape")});
    QVERIFY(pouzivatel_->CakajZatvorenie(*editovanie));

    KROK(VyberRiadok(2));
    Klavesy({QStringLiteral("ctrl+Delete")});
    const auto oznam = Dialog(QStringLiteral("Oznam"));
    QVERIFY(oznam);
    Snimka(QStringLiteral("oznam"));
    KROK(OverPevneOkno(*oznam));
    pouzivatel_->Zameraj(*oznam);
    pouzivatel_->Klavesy({QStringLiteral("Escape")});
    QVERIFY(pouzivatel_->CakajZatvorenie(*oznam));

    QVERIFY(QFile::remove(Cesta("Kontakty/kon3.jdb")));
    Klavesy({QStringLiteral("F5")});
    const auto box = pouzivatel_->CakajOkno(titulok, Pouzivatel::Druh::Dialog);
    QVERIFY2(box, qPrintable(pouzivatel_->PopisOkien()));
    Snimka(QStringLiteral("sprava"));
    KROK(OverPevneOkno(*box));
    KROK(Sprava(QStringLiteral("Chyba pri čítaní z disku.")));
    KROK(Skonci());
}

// One running program per folder: a second start says so and ends without touching a file,
// not even the temporary file the first one may be writing; a killed program's lock is
// taken over by the next start, which then cleans up.
void TestE2e::jedenProgramNaPriecinok() {
    KROK(PripravOkno());
    KROK(PripravSklad({jan, maria}));
    KROK(Spusti());
    const QString docasny = QStringLiteral(".tobrel-config.cfg-1-0");
    KROK(Zapis(docasny, "3"));
    const auto pred = Obsah();
    const QByteArray zamok = Citaj(QStringLiteral(".tobrel.lock"));
    QVERIFY(zamok != "<missing>");

    std::unique_ptr<QProcess> druhy;
    KROK(Proces(druhy));
    druhy->start(QStringLiteral(TOBREL_PROGRAM), {});
    QVERIFY2(druhy->waitForStarted(10000), qPrintable(druhy->errorString()));
    KROK(Sprava(QStringLiteral("Tobrel už beží s týmto priečinkom.")));
    QVERIFY2(druhy->waitForFinished(10000), "the second program did not end");
    QCOMPARE(druhy->exitStatus(), QProcess::NormalExit);
    QVERIFY2(druhy->exitCode() != 0, "the second program ended with exit status 0");
    QCOMPARE(Obsah(), pred);
    QCOMPARE(Citaj(QStringLiteral(".tobrel.lock")), zamok);
    QVERIFY(Bezi(*program_));

    program_->kill();
    QVERIFY(program_->waitForFinished(5000));
    QVERIFY(QFile::exists(Cesta(QStringLiteral(".tobrel.lock"))));
    KROK(Spusti());
    QVERIFY(!QFile::exists(Cesta(docasny)));
    KROK(Skonci());
    QVERIFY(!QFile::exists(Cesta(QStringLiteral(".tobrel.lock"))));
}

// A contact file opened from the desktop reaches the program on its folder: a start with
// files opens their import summary once its window shows and its start-up messages are
// answered; a later start with files hands them to the program already running there,
// which comes to the front with their summary, and ends at once without a message. File
// names are the launcher's, relative to where it started.
void TestE2e::suboryZPlochy() {
    KROK(PripravSklad({jan, maria}));
    // Listed once the window shows: the last of the start-up messages.
    KROK(Zapis(QStringLiteral("Kontakty/KON1.JDB"), Zaznam(peter)));
    const QString karty = docasny_->filePath(QStringLiteral("karty"));
    QVERIFY(QDir().mkpath(karty));
    QFile vcard(karty + QStringLiteral("/peter.vcf"));
    QVERIFY(vcard.open(QIODevice::WriteOnly));
    vcard.write(
        QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Ďurica;Peter;;;\r\nFN:Peter Ďurica\r\n"
                       "NICKNAME:Ďuro\r\nTITLE:vodič\r\nADR;TYPE=HOME:;;Nábrežie 3;Poprad;;058 "
                       "01;\r\nTEL;TYPE=VOICE:052/7731111\r\nTEL;TYPE=CELL:0944 555 666\r\n"
                       "EMAIL:peter@durica.sk\r\nURL:http://durica.sk\r\nEND:VCARD\r\n")
            .toUtf8());
    vcard.close();
    QFile poznamky(karty + QStringLiteral("/poznamky.txt"));
    QVERIFY(poznamky.open(QIODevice::WriteOnly));
    poznamky.write("Zavolat Petrovi.\n");
    poznamky.close();

    // A first start with a file that holds no contact.
    KROK(SpustiSpustac(program_, karty, {praca_, QStringLiteral("poznamky.txt")}));
    const auto prva = pouzivatel_->CakajOkno(titulok, Pouzivatel::Druh::Dialog);
    QVERIFY2(prva, qPrintable(pouzivatel_->PopisOkien()));
    // While its first message waits, a second start hands a vCard over and ends.
    std::unique_ptr<QProcess> druhy;
    KROK(SpustiSpustac(druhy, karty, {praca_, QStringLiteral("peter.vcf")}));
    QVERIFY2(druhy->waitForFinished(20000), "the second start did not end");
    QCOMPARE(druhy->exitStatus(), QProcess::NormalExit);
    QCOMPARE(druhy->exitCode(), 0);
    KROK(Sprava(QStringLiteral("Súbor CONFIG.CFG nenájdený!")));
    KROK(Sprava(QStringLiteral("Vytváram štandardnú konfiguráciu...")));
    const auto vedla = pouzivatel_->CakajOkno(titulok, Pouzivatel::Druh::Dialog);
    QVERIFY2(vedla, qPrintable(pouzivatel_->PopisOkien()));
    QVERIFY(pouzivatel_->CakajOkno(titulok, Pouzivatel::Druh::Hlavne, 0));
    const QString import = QStringLiteral("Import kontaktov");
    QVERIFY2(!pouzivatel_->CakajOkno(import, Pouzivatel::Druh::Dialog, 1000),
             "the import summary came before the start-up messages were answered");
    pouzivatel_->Zameraj(*vedla);
    pouzivatel_->Klavesy({QStringLiteral("Return")});
    QVERIFY(pouzivatel_->CakajZatvorenie(*vedla));

    // The file without a contact first: nothing to import, so Return means "Zrušiť".
    const auto pred = Obsah();
    auto suhrn = Dialog(import);
    QVERIFY(suhrn);
    Snimka(QStringLiteral("suhrn-bez-kontaktov"));
    pouzivatel_->Zameraj(*suhrn);
    pouzivatel_->Klavesy({QStringLiteral("Return")});
    QVERIFY(pouzivatel_->CakajZatvorenie(*suhrn));
    KROK(ZiadnaSprava(500));
    QCOMPARE(Obsah(), pred);
    // Then the vCard the second start handed over.
    suhrn = Dialog(import);
    QVERIFY(suhrn);
    Snimka(QStringLiteral("suhrn-odovzdany"));
    pouzivatel_->Zameraj(*suhrn);
    pouzivatel_->Klavesy({QStringLiteral("Return")});
    QVERIFY(pouzivatel_->CakajZatvorenie(*suhrn));
    KROK(Sprava(QStringLiteral("Pridané kontakty: 1.")));
    KROK(CakajSubor(QStringLiteral("config.cfg"), "3\r\n"));
    QCOMPARE(Citaj(QStringLiteral("Kontakty/kon3.jdb")), Zaznam(peter));

    // The running program comes to the front for files handed over, also from minimised.
    const auto hlavne = pouzivatel_->CakajOkno(titulok, Pouzivatel::Druh::Hlavne, 0);
    QVERIFY(hlavne);
    hlavne_ = *hlavne;
    if (!spravca_.isEmpty()) {
        pouzivatel_->Spusti(QStringLiteral("xdotool"),
                            {QStringLiteral("windowminimize"), hlavne_.id});
        QVERIFY2(Cakaj([&] { return !Normalne(hlavne_); }), "the main window did not minimise");
    }
    KROK(SpustiSpustac(druhy, karty, {praca_, karty + QStringLiteral("/peter.vcf")}));
    QVERIFY2(druhy->waitForFinished(20000), "the third start did not end");
    QCOMPARE(druhy->exitCode(), 0);
    suhrn = Dialog(import);
    QVERIFY(suhrn);
    // Only a window manager keeps the windows' state.
    QVERIFY2(spravca_.isEmpty() || Normalne(hlavne_), "the main window stayed minimised");
    Snimka(QStringLiteral("suhrn-do-popredia"));
    pouzivatel_->Zameraj(*suhrn);
    pouzivatel_->Klavesy({QStringLiteral("Escape")});
    QVERIFY(pouzivatel_->CakajZatvorenie(*suhrn));
    KROK(ZiadnaSprava(500));
    QCOMPARE(Citaj(QStringLiteral("config.cfg")), QByteArray("3\r\n"));
    KROK(Skonci());
}

QTEST_GUILESS_MAIN(TestE2e)
#include "tst_e2e.moc"

// A query typed without its diacritics finds the third contact alone; Ctrl+Del deletes that
// contact, not the first one, whose row the found contact now takes.
void TestE2e::hladanieAOdstranenie() {
    KROK(PripravOkno());
    KROK(PripravSklad({jan, maria, peter}));
    KROK(Spusti());
    Klavesy({QStringLiteral("ctrl+f")});
    pouzivatel_->Pis(QStringLiteral("durica"));
    QThread::msleep(300);
    Snimka(QStringLiteral("najdeny"));
    Klavesy({QStringLiteral("ctrl+Insert")});
    KROK(CakajSchranku(Karta(peter)));
    // Row 2 is the trailing empty row: the query shows one contact.
    KROK(VyberRiadok(2));
    Klavesy({QStringLiteral("ctrl+Insert")});
    QThread::msleep(300);
    QCOMPARE(QString::fromUtf8(pouzivatel_->Vyber(QStringLiteral("clipboard"))), Karta(peter));
    KROK(VyberRiadok(1));

    Klavesy({QStringLiteral("ctrl+Delete")});
    const auto oznam = Dialog(QStringLiteral("Oznam"));
    QVERIFY(oznam);
    pouzivatel_->Zameraj(*oznam);
    pouzivatel_->Klavesy({QStringLiteral("Return")});
    QVERIFY(pouzivatel_->CakajZatvorenie(*oznam));
    QThread::msleep(300);
    Snimka(QStringLiteral("odstraneny"));
    // The copy gave Peter a card, which went with him; what the store left of the
    // numbering stays beside the cards.
    const QMap<QString, QByteArray> po{{"config.cfg", "2\r\n"},
                                       {"Nastavenia/window.cfg", Citaj("Nastavenia/window.cfg")},
                                       {"Kontakty/kon1.jdb", Zaznam(jan)},
                                       {"Kontakty/kon2.jdb", Zaznam(maria)},
                                       {"Karty/poradie.txt", Citaj("Karty/poradie.txt")}};
    KROK(CakajObsah(po));

    // Escape empties the box and shows every contact again; row 2 is Mária.
    Klavesy({QStringLiteral("ctrl+f"), QStringLiteral("Escape")});
    KROK(VyberRiadok(2));
    Klavesy({QStringLiteral("ctrl+Insert")});
    KROK(CakajSchranku(Karta(maria)));
    KROK(Skonci());
}
