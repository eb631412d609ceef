#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <vector>

class QNetworkReply;

// One <response> of a WebDAV multistatus answer, with what the client asks for.
struct OdpovedZdroja {
    QString href;   // the path as the server wrote it, percent-decoded
    int stav = 200; // the response's own status (404: deleted in a sync-collection)
    QString etag;
    QByteArray karta; // address-data
    QString nazov;    // displayname
    bool jeAdresar = false;
    QString principal;      // current-user-principal
    QString domovAdresarov; // addressbook-home-set
};

struct Multistatus {
    std::vector<OdpovedZdroja> odpovede;
    QString token; // sync-token
};

// The host is this computer, the only one a password goes to over plain http.
bool JeLoopback(const QString& host);

// Reads a 207 answer; false when it is no multistatus.
bool CitajMultistatus(const QByteArray& xml, Multistatus& vysledok);

// What one request came to: the HTTP status (0 when none came) and a Slovak message
// naming the server for every failure.
struct VysledokPoziadavky {
    int kod = 0;
    QString chyba;
    QByteArray telo;
    QString etag;
    // A sync-collection refused for its token (403 valid-sync-token), not offered, or
    // failed otherwise but for the login.
    bool neplatnyToken = false;
    bool chybneHeslo = false;
    // Where a 3xx answer sends the request.
    QUrl presmerovanie;
    // The untrusted certificate's SHA-256 fingerprint, hex, when the connection was refused
    // for it.
    QString odtlacok;

    bool Uspech() const { return chyba.isEmpty(); }
};

// A thin CardDAV client on Qt Network. Requests are asynchronous; each answer goes to its
// callback on the thread of the manager. The password is sent only over https or to a
// loopback address, never logged nor put into a message.
class KlientCardDav : public QObject {
    Q_OBJECT
public:
    using Spatne = std::function<void(const VysledokPoziadavky&)>;

    KlientCardDav(QString pouzivatel, QString heslo, QStringList doverovaneOdtlacky,
                  QObject* rodic = nullptr);
    // Requests still running end without their callbacks.
    ~KlientCardDav() override;

    // Empty when a password may go to `url`, else why not.
    static QString ChybaAdresy(const QUrl& url);

    void Propfind(const QUrl& url, int hlbka, const QByteArray& telo, Spatne hotovo);
    void Report(const QUrl& url, const QByteArray& telo, Spatne hotovo);
    void Put(const QUrl& url, const QByteArray& karta, const QString& etag, Spatne hotovo);
    void Delete(const QUrl& url, const QString& etag, Spatne hotovo);
    // Ends every request still running; their callbacks are not called.
    void Zrus();

    static QByteArray TeloSyncCollection(const QString& token);
    static QByteArray TeloEtagov();
    static QByteArray TeloMultiget(const QStringList& hrefy);

private:
    void Posli(QNetworkReply* odpoved, Spatne hotovo, bool syncCollection);
    QNetworkRequest Poziadavka(const QUrl& url) const;

    QNetworkAccessManager siet_;
    QString pouzivatel_;
    QString heslo_;
    QStringList doverovane_;
    QList<QNetworkReply*> bezia_;
};
