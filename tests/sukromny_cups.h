#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

// A CUPS scheduler of the test's own, with two printers that print to /dev/null, "Kancelaria"
// the default; only this process is pointed at it, through CUPS_SERVER. The system's
// scheduler is never started.
class SukromnyCups {
public:
    ~SukromnyCups() {
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(5000))
                cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
    }

    // False with the reason when the scheduler did not come up.
    bool Spusti(QString& dovod) {
        const QString program =
            QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
        if (program.isEmpty() || !priecinok_.isValid()) {
            dovod = QStringLiteral("cupsd is not installed");
            return false;
        }
        const QString koren = priecinok_.path();
        for (const char* podpriecinok : {"cache", "state", "spool", "log", "tmp"})
            QDir(koren).mkpath(QString::fromLatin1(podpriecinok));
        soket_ = koren + QStringLiteral("/cups.sock");
        const auto zapis = [&](const char* nazov, const QString& obsah) {
            QFile subor(koren + u'/' + QLatin1String(nazov));
            return subor.open(QIODevice::WriteOnly) && subor.write(obsah.toUtf8()) >= 0;
        };
        const QString tlaciaren = QStringLiteral("Info %1\nDeviceURI file:///dev/null\nState Idle\n"
                                                 "Accepting Yes\n");
        if (!zapis("cupsd.conf", QStringLiteral("Listen %1\nBrowsing No\nLogLevel warn\n"
                                                "<Location />\nOrder allow,deny\nAllow all\n"
                                                "</Location>\n")
                                     .arg(soket_)) ||
            !zapis("cups-files.conf",
                   QStringLiteral("FileDevice Yes\nServerRoot %1\nCacheDir %1/cache\n"
                                  "StateDir %1/state\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                  "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                  "PageLog %1/log/page_log\n")
                       .arg(koren)) ||
            !zapis("printers.conf", QStringLiteral("<DefaultPrinter Kancelaria>\n") +
                                        tlaciaren.arg("Kancelaria") +
                                        QStringLiteral("</DefaultPrinter>\n<Printer Chodba>\n") +
                                        tlaciaren.arg("Chodba") + QStringLiteral("</Printer>\n"))) {
            dovod = QStringLiteral("cannot write the scheduler's configuration");
            return false;
        }
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.start(program, {QStringLiteral("-f"), QStringLiteral("-c"), koren + "/cupsd.conf",
                               QStringLiteral("-s"), koren + "/cups-files.conf"});
        QDeadlineTimer koniec(20000);
        while (!QFile::exists(soket_) && cupsd_.state() != QProcess::NotRunning &&
               !koniec.hasExpired())
            cupsd_.waitForFinished(100);
        if (!QFile::exists(soket_)) {
            dovod = QStringLiteral("cupsd did not start: ") + QString::fromUtf8(cupsd_.readAll());
            return false;
        }
        qputenv("CUPS_SERVER", QFile::encodeName(soket_));
        return true;
    }

private:
    QTemporaryDir priecinok_;
    QProcess cupsd_;
    QString soket_;
};
