/*
 * Spusti writes what the chosen server needs into a temporary folder, starts the process and waits
 * for its address book before handing the Server over. Poziadaj serves both as the readiness probe
 * and as the client call of a test; it blocks in a local event loop, so a Qt application must
 * exist. The port number is picked first, because the server's settings and the URL in `adresar`
 * must agree on it.
 */
#pragma once

// Real CardDAV servers for tests and benchmarks: Radicale with a login or Xandikos, each on
// a free loopback port with a folder of its own, stopped when the object goes; and plain
// requests to them, as a phone makes.
#include "ukonci_s_rodicom.h"
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace carddav {

inline const QString Heslo = "tajne-heslo";

// Port 0 lets the system choose; the listener closes on return, so the server can bind that
// number.
inline int VolnyPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// `kod` is 0 when no HTTP answer came, such as a refused connection, so polling simply sees "not
// 207".
struct Odpoved {
    int kod = 0;
    QByteArray telo;
};

// The phone: plain requests to the server.
inline Odpoved Poziadaj(const QByteArray& metoda, const QUrl& url, const QByteArray& telo = {},
                        const QByteArray& typ = "text/vcard") {
    QNetworkAccessManager siet;
    QNetworkRequest p(url);
    p.setRawHeader("Authorization", "Basic " + ("jana:" + Heslo).toUtf8().toBase64());
    p.setHeader(QNetworkRequest::ContentTypeHeader, typ);
    if (metoda == "PROPFIND" || metoda == "REPORT")
        p.setRawHeader("Depth", "1");
    QNetworkReply* r = siet.sendCustomRequest(p, metoda, telo);
    QEventLoop slucka;
    QObject::connect(r, &QNetworkReply::finished, &slucka, &QEventLoop::quit);
    slucka.exec();
    Odpoved o{r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), r->readAll()};
    // The body is already copied into `o`; the reply goes before `siet`, its parent.
    delete r;
    return o;
}

// One server process with its folder; stopped when it goes.
struct Server {
    // Declared before `proces`, so it is destroyed after it: the folder outlives the process using
    // it.
    QTemporaryDir priecinok;
    QProcess proces;
    QUrl adresar;

    ~Server() {
        proces.terminate();
        if (!proces.waitForFinished(5000))
            proces.kill();
        proces.waitForFinished();
    }

    bool Bezi() {
        // 100 tries with 100 ms pauses: about 10 s, plus the time of the requests.
        for (int i = 0; i < 100; ++i) {
            if (Poziadaj("PROPFIND", adresar).kod == 207)
                return true;
            QTest::qWait(100);
        }
        return false;
    }
};

inline std::unique_ptr<Server> Spusti(const QString& druh) {
    auto s = std::make_unique<Server>();
    UkonciSRodicom(s->proces);
    const int port = VolnyPort();
    const QString koren = s->priecinok.path();
    if (druh == "radicale") {
        QFile heslo(koren + "/users");
        heslo.open(QIODevice::WriteOnly);
        heslo.write(("jana:" + Heslo + "\n").toUtf8());
        heslo.close();
        QFile konfig(koren + "/config");
        konfig.open(QIODevice::WriteOnly);
        // The first arg() fills %1 with the port, the second fills both %2 with the folder.
        konfig.write(QString("[server]\nhosts = 127.0.0.1:%1\n[auth]\ntype = htpasswd\n"
                             "htpasswd_filename = %2/users\nhtpasswd_encryption = plain\n"
                             "[storage]\nfilesystem_folder = %2/data\n[rights]\ntype = owner_only\n"
                             "[logging]\nlevel = warning\n")
                         .arg(port)
                         .arg(koren)
                         .toUtf8());
        konfig.close();
        s->proces.start("radicale", {"--config", koren + "/config"});
        s->adresar = QUrl(QString("http://127.0.0.1:%1/jana/kontakty/").arg(port));
        QUrl principal(QString("http://127.0.0.1:%1/jana/").arg(port));
        // The principal is polled, as the address book does not exist until the MKCOL below.
        for (int i = 0; i < 100 && Poziadaj("PROPFIND", principal).kod != 207; ++i)
            QTest::qWait(100);
        Poziadaj("MKCOL", s->adresar,
                 "<?xml version=\"1.0\"?><d:mkcol xmlns:d=\"DAV:\" "
                 "xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:set><d:prop><d:resourcetype>"
                 "<d:collection/><c:addressbook/></d:resourcetype></d:prop></d:set></d:mkcol>",
                 "application/xml");
    } else {
        s->proces.start("xandikos", {"-d", koren, "--defaults", "-l", "127.0.0.1", "-p",
                                     QString::number(port)});
        s->adresar = QUrl(QString("http://127.0.0.1:%1/user/contacts/addressbook/").arg(port));
    }
    // On null, `s` is destroyed here, which stops the process and removes its folder.
    if (!s->Bezi())
        return nullptr;
    return s;
}

} // namespace carddav
