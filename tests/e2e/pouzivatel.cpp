/*
 * Starts a private X server and, if asked, a window manager on it, then acts as a user there by
 * running small command-line tools one at a time. VirtualnyDisplej owns the two long-lived
 * processes: its Spusti must succeed first, because the display name it stores is what the keymap
 * change and the window manager start use. Pouzivatel holds only an environment with DISPLAY set,
 * and its methods go through its own Spusti, which blocks until the tool ends. Windows are known
 * by the id that xdotool prints, and waiting means asking again until a deadline passes.
 */
#include "pouzivatel.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <algorithm>

namespace {

// Milliseconds slept between two looks in the waiting loops; the tools run for each look add their
// own time.
constexpr int krokCakania = 100;

// Either trace is enough: a lock file left behind without a server also makes the number count as
// taken.
bool ObsadenyDisplej(int cislo) {
    return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(cislo)) ||
           QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(cislo));
}

// The process id an X server writes into its display's lock file.
qint64 VlastnikDispleja(int cislo) {
    // The number in the file is padded with spaces and ends in a newline, hence trimmed(). A
    // missing or unreadable file and a text that is not a number both give -1, which matches no
    // started process.
    QFile zamok(QStringLiteral("/tmp/.X%1-lock").arg(cislo));
    if (!zamok.open(QIODevice::ReadOnly))
        return -1;
    bool cislo_ok = false;
    const qint64 pid = zamok.readAll().trimmed().toLongLong(&cislo_ok);
    return cislo_ok ? pid : -1;
}

} // namespace

bool Bezi(QProcess& proces) {
    // A zero timeout picks up an exit that has already happened and does not block.
    proces.waitForFinished(0);
    return proces.state() != QProcess::NotRunning;
}

VirtualnyDisplej::~VirtualnyDisplej() {
    Zastav();
}

bool VirtualnyDisplej::Spusti(QString& dovod) {
    // Set in advance for the case that the loop skips every number. It is not cleared on success,
    // so a caller must go by the return value and not by an empty `dovod`.
    dovod = QStringLiteral("every display :90..:120 is taken");
    for (int cislo = 90; cislo <= 120; ++cislo) {
        if (ObsadenyDisplej(cislo))
            continue;
        const QString nazov = QStringLiteral(":%1").arg(cislo);
        UkonciSRodicom(xvfb_);
        // Puts error output into the same stream, so that readAll() below can say why the server
        // ended.
        xvfb_.setProcessChannelMode(QProcess::MergedChannels);
        // Each tool is a short-lived client, and an X server by default resets itself when its
        // last client leaves. Without -noreset the keys added by PridajSlovenskePismena could be
        // lost between two tools.
        xvfb_.start(QStringLiteral("Xvfb"), {nazov, QStringLiteral("-screen"), QStringLiteral("0"),
                                             QStringLiteral("1280x1024x24"), QStringLiteral("-dpi"),
                                             QStringLiteral("96"), QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!xvfb_.waitForStarted(5000)) {
            dovod = QStringLiteral("Xvfb does not start: ") + xvfb_.errorString();
            return false;
        }
        // Ready once the display's lock names this Xvfb and a client can connect; an Xvfb
        // that lost a race for the display to another one exits.
        Pouzivatel skusobny(nazov);
        // Checked only between tries; one try can itself last up to Spusti's own time limits, so
        // the whole wait may exceed 10 s.
        QDeadlineTimer koniec(10000);
        while (!koniec.hasExpired() && Bezi(xvfb_)) {
            // The owner is compared first, so that xdotool is not run against another server that
            // won the same display number.
            if (VlastnikDispleja(cislo) == xvfb_.processId() &&
                skusobny.Spusti(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")})
                        .kod == 0) {
                nazov_ = nazov;
                return true;
            }
            QThread::msleep(krokCakania);
        }
        // A server that still runs but answers nobody ends the search with a failure; one that
        // exited by itself only moves the loop on to the next number.
        if (Bezi(xvfb_)) {
            xvfb_.kill();
            xvfb_.waitForFinished(5000);
            dovod = QStringLiteral("Xvfb on %1 accepted no client within 10 s").arg(nazov);
            return false;
        }
        // Kept as the final reason if no later number works: when Xvfb on :92 ended and :93 to
        // :120 are taken, the caller reads about :92.
        dovod = QStringLiteral("Xvfb on %1 ended: %2")
                    .arg(nazov, QString::fromLocal8Bit(xvfb_.readAll()).trimmed());
    }
    return false;
}

bool VirtualnyDisplej::PridajSlovenskePismena() const {
    static const char* const pismena[] = {
        "aacute Aacute", "adiaeresis Adiaeresis", "ccaron Ccaron",           "dcaron Dcaron",
        "eacute Eacute", "iacute Iacute",         "lacute Lacute",           "lcaron Lcaron",
        "ncaron Ncaron", "oacute Oacute",         "ocircumflex Ocircumflex", "racute Racute",
        "scaron Scaron", "tcaron Tcaron",         "uacute Uacute",           "yacute Yacute",
        "zcaron Zcaron"};
    // Keycodes 231 and up carry media keys that nothing here presses.
    QStringList argumenty;
    // The 17 pairs take keycodes 231 to 247, below the X limit of 255. In each pair the first name
    // is the plain key and the second the key with Shift, so "ccaron Ccaron" on 233 gives č and Č.
    int klaves = 231;
    for (const char* dvojica : pismena)
        argumenty << QStringLiteral("-e")
                  << QStringLiteral("keycode %1 = %2").arg(klaves++).arg(QLatin1String(dvojica));
    return Pouzivatel(nazov_).Spusti(QStringLiteral("xmodmap"), argumenty).kod == 0;
}

bool VirtualnyDisplej::SpustiSpravcu(const QString& spravca, QString& dovod) {
    Pouzivatel pouzivatel(nazov_);
    UkonciSRodicom(spravca_);
    spravca_.setProcessEnvironment(pouzivatel.Prostredie());
    spravca_.setProcessChannelMode(QProcess::MergedChannels);
    spravca_.start(spravca, {});
    if (!spravca_.waitForStarted(5000)) {
        dovod = spravca + QStringLiteral(" does not start: ") + spravca_.errorString();
        return false;
    }
    // A window manager announces itself on the root window once it manages the screen.
    QDeadlineTimer koniec(10000);
    // Stops early when the manager exits, so its printed output reaches `dovod` without waiting
    // out the 10 s. A manager that still runs after a failure is left for Zastav to end.
    while (!koniec.hasExpired() && Bezi(spravca_)) {
        // The printed text decides: xprop writes "window id # ..." only when the property exists.
        if (pouzivatel
                .Spusti(QStringLiteral("xprop"),
                        {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .vystup.contains("window id"))
            return true;
        QThread::msleep(krokCakania);
    }
    dovod = spravca + QStringLiteral(" did not take the screen: ") +
            QString::fromLocal8Bit(spravca_.readAll()).trimmed();
    return false;
}

// The window manager goes first because it is a client of the X server and would lose its
// connection if the server ended before it. Each process gets 5 s to end politely before it is
// killed. Calling this again once both have ended does nothing, so the destructor may follow an
// explicit call.
void VirtualnyDisplej::Zastav() {
    if (spravca_.state() != QProcess::NotRunning) {
        spravca_.terminate();
        if (!spravca_.waitForFinished(5000))
            spravca_.kill();
        // Collects the exit after kill(); if terminate() was enough, it returns at once.
        spravca_.waitForFinished(5000);
    }
    if (xvfb_.state() == QProcess::NotRunning)
        return;
    xvfb_.terminate();
    if (!xvfb_.waitForFinished(5000)) {
        xvfb_.kill();
        xvfb_.waitForFinished(5000);
    }
    nazov_.clear();
}

Pouzivatel::Pouzivatel(const QString& displej)
    : prostredie_(QProcessEnvironment::systemEnvironment()) {
    prostredie_.insert(QStringLiteral("DISPLAY"), displej);
}

// Runs one tool to its end. A tool that cannot start or exceeds 10 s gives `kod` -1 and no output;
// one that crashes keeps -1 too, but its output is returned.
Vysledok Pouzivatel::Spusti(const QString& program, const QStringList& argumenty) const {
    QProcess proces;
    UkonciSRodicom(proces);
    proces.setProcessEnvironment(prostredie_);
    proces.setStandardInputFile(QProcess::nullDevice());
    // Keeps warnings off the caller's terminal and out of `vystup`, which the callers parse.
    proces.setStandardErrorFile(QProcess::nullDevice());
    proces.start(program, argumenty);
    Vysledok vysledok;
    if (!proces.waitForFinished(10000)) {
        proces.kill();
        proces.waitForFinished(5000);
        return vysledok;
    }
    vysledok.vystup = proces.readAllStandardOutput();
    if (proces.exitStatus() == QProcess::NormalExit)
        vysledok.kod = proces.exitCode();
    return vysledok;
}

// The pattern "." needs at least one character, so windows without a caption are left out.
// Captions are asked for one by one after the search, so the list is not a single moment's
// picture.
QList<Okno> Pouzivatel::ViditelneOkna() const {
    QList<Okno> okna;
    const auto zoznam = Spusti(QStringLiteral("xdotool"),
                               {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                QStringLiteral("--name"), QStringLiteral(".")});
    for (const QByteArray& id : zoznam.vystup.split('\n')) {
        if (id.trimmed().isEmpty())
            continue;
        const auto nazov = Spusti(QStringLiteral("xdotool"),
                                  {QStringLiteral("getwindowname"), QString::fromLatin1(id)});
        // A window can close between the search and this question; it is then skipped.
        if (nazov.kod != 0)
            continue;
        QByteArray text = nazov.vystup;
        // Removes only the newline xdotool adds. Trimming would change captions with spaces at the
        // ends, and CakajOkno compares them exactly.
        if (text.endsWith('\n'))
            text.chop(1);
        okna.append({QString::fromLatin1(id.trimmed()), QString::fromUtf8(text)});
    }
    return okna;
}

QString Pouzivatel::PopisOkien() const {
    QStringList popis;
    for (const Okno& okno : ViditelneOkna()) {
        const QRect g = Geometria(okno);
        popis.append(QStringLiteral("%1 '%2'%3 %4,%5 %6x%7")
                         .arg(okno.id, okno.nazov, JeDialog(okno) ? QStringLiteral(" dialog") : "")
                         .arg(g.x())
                         .arg(g.y())
                         .arg(g.width())
                         .arg(g.height()));
    }
    return popis.isEmpty() ? QStringLiteral("no visible window") : popis.join(QStringLiteral("; "));
}

// A window without the property, or one already gone, counts as not a dialog.
bool Pouzivatel::JeDialog(const Okno& okno) const {
    const auto typ = Spusti(QStringLiteral("xprop"), {QStringLiteral("-id"), okno.id,
                                                      QStringLiteral("_NET_WM_WINDOW_TYPE")});
    return typ.vystup.contains("_NET_WM_WINDOW_TYPE_DIALOG");
}

QString Pouzivatel::Vlastnost(const Okno& okno, const QString& nazov) const {
    const auto vystup =
        Spusti(QStringLiteral("xprop"), {QStringLiteral("-id"), okno.id, nazov}).vystup;
    // xprop prints "NAME(TYPE) = value", so everything after the first '=' is the value. A
    // property reported as not found has no '=' and gives an empty string.
    const qsizetype zaciatok = vystup.indexOf('=');
    return zaciatok < 0 ? QString() : QString::fromUtf8(vystup.mid(zaciatok + 1)).simplified();
}

QRect Pouzivatel::Geometria(const Okno& okno) const {
    // xwininfo, as xdotool counts a window manager's frame twice into the place.
    const auto vystup = Spusti(QStringLiteral("xwininfo"), {QStringLiteral("-id"), okno.id}).vystup;
    int x = 0, y = 0, sirka = 0, vyska = 0;
    for (QByteArray riadok : vystup.split('\n')) {
        riadok = riadok.trimmed();
        // "Absolute upper-left X:  326" gives 326; lines whose value is not a number give 0 and
        // match no label below. If xwininfo fails, the result is 0,0 with size 0x0.
        const auto hodnota = riadok.mid(riadok.indexOf(':') + 1).trimmed().toInt();
        if (riadok.startsWith("Absolute upper-left X:"))
            x = hodnota;
        else if (riadok.startsWith("Absolute upper-left Y:"))
            y = hodnota;
        else if (riadok.startsWith("Width:"))
            sirka = hodnota;
        else if (riadok.startsWith("Height:"))
            vyska = hodnota;
    }
    return {x, y, sirka, vyska};
}

// Looks at least once, so `ms` of 0 asks whether the window is there right now. The kind matters
// because the main window and its message boxes can share one caption; the caption is compared
// first, as JeDialog starts another program.
std::optional<Okno> Pouzivatel::CakajOkno(const QString& nazov, Druh druh, int ms) const {
    QDeadlineTimer koniec(ms);
    do {
        for (const Okno& okno : ViditelneOkna()) {
            if (okno.nazov != nazov)
                continue;
            if (JeDialog(okno) == (druh == Druh::Dialog))
                return okno;
        }
        QThread::msleep(krokCakania);
    } while (!koniec.hasExpired());
    return std::nullopt;
}

bool Pouzivatel::CakajZatvorenie(const Okno& okno, int ms) const {
    QDeadlineTimer koniec(ms);
    do {
        const auto okna = ViditelneOkna();
        // Compared by id, since another window may carry the same caption. A window that is merely
        // hidden counts as closed too.
        if (std::none_of(okna.begin(), okna.end(), [&](const Okno& o) { return o.id == okno.id; }))
            return true;
        QThread::msleep(krokCakania);
    } while (!koniec.hasExpired());
    return false;
}

bool Pouzivatel::CakajGeometriu(const Okno& okno, const QRect& geometria, int ms) const {
    QDeadlineTimer koniec(ms);
    do {
        if (Geometria(okno) == geometria)
            return true;
        QThread::msleep(krokCakania);
    } while (!koniec.hasExpired());
    return false;
}

// windowfocus sets the X input focus directly and so works without a window manager. Call it
// before Klavesy or Pis, whose keys go to whichever window has the focus.
void Pouzivatel::Zameraj(const Okno& okno) const {
    Spusti(QStringLiteral("xdotool"),
           {QStringLiteral("windowfocus"), QStringLiteral("--sync"), okno.id});
}

// Each entry is one key or chord such as "alt+k", pressed in order by a single xdotool run. The
// whole list must fit into the 10 s Spusti allows, or the rest is cut off.
void Pouzivatel::Klavesy(const QStringList& klavesy) const {
    Spusti(QStringLiteral("xdotool"),
           QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("120")} +
               klavesy);
    // The program handles the last key before the next look at the screen.
    QThread::msleep(200);
}

// At 30 ms a character, Spusti's 10 s limit leaves room for roughly 330 characters.
void Pouzivatel::Pis(const QString& text) const {
    Spusti(QStringLiteral("xdotool"),
           {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

void Pouzivatel::Klik(QPoint bod, int pocet) const {
    // A pointer that is already there sends no motion, and a window mapped under it since
    // does not take the press; come from a pixel away.
    Spusti(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                       QString::number(bod.x() - 1), QString::number(bod.y() - 1)});
    // Moving and clicking in one run leaves no gap between them. Presses 60 ms apart count as one
    // multiple click, so `pocet` 2 is a double click and 3 a triple.
    Spusti(QStringLiteral("xdotool"),
           {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(bod.x()),
            QString::number(bod.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
            QString::number(pocet), QStringLiteral("--delay"), QStringLiteral("60"),
            QStringLiteral("1")});
    QThread::msleep(200);
}

// Does not wait for the window to follow; use CakajGeometriu before relying on the new place.
void Pouzivatel::Presun(const Okno& okno, const QRect& geometria) const {
    Spusti(QStringLiteral("xdotool"),
           {QStringLiteral("windowmove"), okno.id, QString::number(geometria.x()),
            QString::number(geometria.y()), QStringLiteral("windowsize"), okno.id,
            QString::number(geometria.width()), QString::number(geometria.height())});
}

// An empty result means either an empty selection or a failure, such as no owner or a `typ` the
// owner does not offer.
QByteArray Pouzivatel::Vyber(const QString& vyber, const QString& typ) const {
    QStringList argumenty{QStringLiteral("-selection"), vyber, QStringLiteral("-o")};
    if (!typ.isEmpty())
        argumenty << QStringLiteral("-t") << typ;
    const auto vysledok = Spusti(QStringLiteral("xclip"), argumenty);
    return vysledok.kod == 0 ? vysledok.vystup : QByteArray();
}

void Pouzivatel::VycistiVyber(const QString& vyber) const {
    // xclip stays behind as the owner of an empty selection until the program takes it.
    Spusti(QStringLiteral("xclip"),
           {QStringLiteral("-selection"), vyber, QStringLiteral("-i"), QProcess::nullDevice()});
}

// The selection is emptied first, so any text found comes from these clicks and not from an
// earlier selection. Between two tries lie Klik's 200 ms and the 400 ms here, at least 600 ms
// together.
QString Pouzivatel::TextPodKliknutim(const QList<QPoint>& body) const {
    VycistiVyber(QStringLiteral("primary"));
    for (const QPoint& bod : body) {
        Klik(bod, 3);
        const QByteArray text = Vyber(QStringLiteral("primary"));
        if (!text.isEmpty())
            return QString::fromUtf8(text);
        // Far enough in time that the next try does not continue this multiple click.
        QThread::msleep(400);
    }
    return {};
}

// A failed capture gives no data and therefore a null image, which the caller has to check for.
QImage Pouzivatel::Obrazovka() const {
    const auto snimka =
        Spusti(QStringLiteral("import"),
               {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    return QImage::fromData(snimka.vystup, "PNG");
}

bool Pouzivatel::Snimka(const QString& subor) const {
    return Spusti(QStringLiteral("import"),
                  {QStringLiteral("-window"), QStringLiteral("root"), subor})
               .kod == 0;
}
