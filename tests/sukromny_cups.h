#pragma once

// A CUPS scheduler of the test's own: its configuration, spool and socket in a temporary
// folder, and two queues: the default, that writes each job as a PDF file there, and a
// second one that prints to nowhere, to choose between. Once started, this process is
// pointed at it through CUPS_SERVER; the machine's own scheduler and queues are never
// touched.

#include "ukonci_s_rodicom.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class SukromnyCups {
public:
    static constexpr char Fronta[] = "Kancelaria";
    static constexpr char DruhaFronta[] = "Chodba";
    static constexpr char Ppd[] = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";

    SukromnyCups() = default;
    SukromnyCups(const SukromnyCups&) = delete;
    SukromnyCups& operator=(const SukromnyCups&) = delete;
    ~SukromnyCups() {
        if (cupsd_.state() == QProcess::NotRunning)
            return;
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000))
            cupsd_.kill();
        cupsd_.waitForFinished(10000);
    }

    // Whether the machine has the scheduler and the tool that makes queues.
    static bool Dostupny() { return !Program("cupsd").isEmpty() && !Program("lpadmin").isEmpty(); }

    // Starts the scheduler, makes the queues and points this process at it; an empty text,
    // or what went wrong.
    QString Spusti() {
        if (!dir_.isValid())
            return QStringLiteral("no temporary folder");
        for (const char* priecinok : {"spool", "cache", "state", "tmp", "log", "vystup"})
            QDir(dir_.path()).mkpath(QString::fromLatin1(priecinok));
        // The scheduler writes the jobs as a user of its own when it runs as root.
        QFile::setPermissions(Cesta("vystup"), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadOther |
                                                   QFile::WriteOther | QFile::ExeOther);
        Zapis("cupsd.conf", "Listen " + Socket() +
                                "\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
        Zapis("cups-files.conf", "ServerRoot " + dir_.path() + "\nRequestRoot " + Cesta("spool") +
                                     "\nCacheDir " + Cesta("cache") + "\nStateDir " +
                                     Cesta("state") + "\nTempDir " + Cesta("tmp") + "\nErrorLog " +
                                     Cesta("log/error_log") + "\nAccessLog " +
                                     Cesta("log/access_log") + "\nPageLog " +
                                     Cesta("log/page_log") + "\nFileDevice Yes\n");
        cupsd_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        UkonciSRodicom(cupsd_);
        cupsd_.start(Program("cupsd"),
                     {"-f", "-c", Cesta("cupsd.conf"), "-s", Cesta("cups-files.conf")});
        if (!cupsd_.waitForStarted())
            return "cupsd did not start: " + cupsd_.errorString();
        const QDeadlineTimer lehota(30000);
        while (!QFile::exists(Socket())) {
            if (lehota.hasExpired() || cupsd_.state() == QProcess::NotRunning)
                return "cupsd made no socket; see " + Cesta("log/error_log");
            QTest::qWait(20);
        }
        // The queues get the PPD file itself: naming a driver needs cups-driverd, which
        // not every cups-daemon package carries.
        if (const QString chyba =
                Spravuj({"-p", Fronta, "-E", "-v", "file://" + Vystup(), "-P", Ppd});
            !chyba.isEmpty())
            return chyba;
        if (const QString chyba =
                Spravuj({"-p", DruhaFronta, "-E", "-v", "file:///dev/null", "-P", Ppd});
            !chyba.isEmpty())
            return chyba;
        if (const QString chyba = Spravuj({"-d", Fronta}); !chyba.isEmpty())
            return chyba;
        qputenv("CUPS_SERVER", QFile::encodeName(Socket()));
        return {};
    }

    QString Socket() const { return Cesta("cups.sock"); }
    // The file the queue writes every job to.
    QString Vystup() const { return Cesta("vystup/tlac.pdf"); }

private:
    static QString Program(const char* meno) {
        const QString nazov = QString::fromLatin1(meno);
        const QString vCeste = QStandardPaths::findExecutable(nazov);
        return vCeste.isEmpty()
                   ? QStandardPaths::findExecutable(nazov, {"/usr/sbin", "/usr/local/sbin"})
                   : vCeste;
    }

    QString Cesta(const char* meno) const { return dir_.filePath(QString::fromLatin1(meno)); }

    void Zapis(const char* meno, const QString& text) const {
        QFile subor(Cesta(meno));
        if (subor.open(QIODevice::WriteOnly))
            subor.write(text.toUtf8());
    }

    QString Spravuj(QStringList argumenty) const {
        argumenty.prepend(Socket());
        argumenty.prepend(QStringLiteral("-h"));
        QProcess lpadmin;
        lpadmin.start(Program("lpadmin"), argumenty);
        if (!lpadmin.waitForFinished(30000) || lpadmin.exitCode() != 0)
            return "lpadmin " + argumenty.join(u' ') +
                   " failed: " + QString::fromUtf8(lpadmin.readAllStandardError());
        return {};
    }

    QTemporaryDir dir_;
    QProcess cupsd_;
};
