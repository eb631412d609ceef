/*
 * Talks to a CardDAV server without blocking and reads its XML answers. Propfind, Report, Put and
 * Delete each build a request with Poziadavka, which adds the login, and hand the reply to Posli;
 * that turns its end into one VysledokPoziadavky for the caller's callback. The replies still
 * running are kept in bezia_, which lets Zrus drop them without a callback. The Telo functions
 * make request bodies, and CitajMultistatus takes apart the answers to them; the caller connects
 * the two. Redirects are reported, not followed.
 */
#include "klient_carddav.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>
#include <QXmlStreamReader>

#include <memory>

namespace {

// This limits silence, not the whole transfer: Qt aborts a request when no bytes move for this
// long.
constexpr int CasNaOdpoved = 60'000; // ms

QString Server(const QUrl& url) {
    return url.host();
}

QString ChybaSiete(QNetworkReply::NetworkError chyba, const QString& server) {
    switch (chyba) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return QString("So serverom %1 sa nedá spojiť.").arg(server);
    case QNetworkReply::HostNotFoundError:
        return QString("Server %1 sa nenašiel.").arg(server);
    // An aborted request ends with OperationCanceledError. Zrus disconnects a reply before
    // aborting it, so a request cancelled there is not reported as a slow server.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QString("Server %1 neodpovedal včas.").arg(server);
    case QNetworkReply::SslHandshakeFailedError:
        return QString("So serverom %1 sa nedá bezpečne spojiť.").arg(server);
    default:
        return QString("So serverom %1 sa nedá spojiť.").arg(server);
    }
}

QString ChybaHttp(int kod, const QString& server) {
    if (kod == 401)
        return QString("Server %1 neprijal meno alebo heslo.").arg(server);
    if (kod == 403)
        return QString("Server %1 nedovolil prístup k adresáru.").arg(server);
    if (kod == 404)
        return QString("Adresár sa na serveri %1 nenašiel.").arg(server);
    // The answer when the If-Match or If-None-Match condition set by Put or Delete does not hold.
    if (kod == 412)
        return QString("Kontakt sa na serveri %1 medzitým zmenil.").arg(server);
    if (kod >= 500)
        return QString("Server %1 hlási chybu (%2); zmeny ostali uložené a pošlú sa pri "
                       "ďalšej synchronizácii.")
            .arg(server)
            .arg(kod);
    // Redirects get this sentence too, since Posli asks for a text for every status outside 2xx.
    return QString("Server %1 odpovedal chybou %2.").arg(server).arg(kod);
}

} // namespace

// Appends to `vysledok` without clearing it, and does so as it reads: when the XML breaks off
// halfway the result is false, but the responses read before that are already in it.
bool CitajMultistatus(const QByteArray& xml, Multistatus& vysledok) {
    QXmlStreamReader r(xml);
    const QString Dav = QStringLiteral("DAV:");
    const QString Card = QStringLiteral("urn:ietf:params:xml:ns:carddav");
    // Tells a well-formed document of another kind from a multistatus; without that element the
    // result is false.
    bool multistatus = false;
    OdpovedZdroja odpoved;
    // A propstat that gives no status counts as successful.
    int stavPropstat = 200;
    // The status usually follows the properties it applies to, so they wait here until the
    // propstat ends and are then merged into `odpoved` or dropped.
    OdpovedZdroja vlastnosti; // of the propstat being read
    bool vPropstat = false;
    // An <href> may name the response itself, the user's principal or the home of the address
    // books. This holds which property is open; empty means the response.
    QString rodic; // the property whose <href> is read
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto ns = r.namespaceUri();
            const auto meno = r.name();
            if (ns == Dav && meno == u"multistatus") {
                multistatus = true;
            } else if (ns == Dav && meno == u"response") {
                odpoved = OdpovedZdroja{};
            } else if (ns == Dav && meno == u"propstat") {
                vlastnosti = OdpovedZdroja{};
                stavPropstat = 200;
                vPropstat = true;
            } else if (ns == Dav && meno == u"href") {
                // Paths are kept percent-decoded, "/a%20b.vcf" as "/a b.vcf"; TeloMultiget encodes
                // them again.
                const QString href =
                    QUrl::fromPercentEncoding(r.readElementText().trimmed().toUtf8());
                if (rodic == "principal")
                    vlastnosti.principal = href;
                else if (rodic == "domov")
                    vlastnosti.domovAdresarov = href;
                else if (rodic.isEmpty())
                    odpoved.href = href;
            } else if (ns == Dav && meno == u"status") {
                // "HTTP/1.1 404 Not Found" gives 404. A line without a second word gives 0, which
                // for a propstat counts as failed.
                const QStringList casti = r.readElementText().trimmed().split(' ');
                const int kod = casti.size() > 1 ? casti[1].toInt() : 0;
                // A status outside any propstat speaks of the whole resource, as when a
                // sync-collection answer reports a removed member with 404.
                if (vPropstat)
                    stavPropstat = kod;
                else
                    odpoved.stav = kod;
            } else if (ns == Dav && meno == u"getetag") {
                vlastnosti.etag = r.readElementText().trimmed();
            } else if (ns == Dav && meno == u"displayname") {
                vlastnosti.nazov = r.readElementText().trimmed();
            } else if (ns == Card && meno == u"addressbook") {
                // The element's presence is the whole information: it stands empty inside the
                // resource type.
                vlastnosti.jeAdresar = true;
            } else if (ns == Card && meno == u"address-data") {
                vlastnosti.karta = r.readElementText().toUtf8();
            } else if (ns == Dav && meno == u"current-user-principal") {
                rodic = "principal";
            } else if (ns == Card && meno == u"addressbook-home-set") {
                rodic = "domov";
            } else if (ns == Dav && meno == u"sync-token") {
                // Asked of every member by a PROPFIND, which only the collection has.
                if (QString token = r.readElementText().trimmed(); !token.isEmpty())
                    vysledok.token = token;
            }
        } else if (r.isEndElement()) {
            const auto ns = r.namespaceUri();
            const auto meno = r.name();
            if ((ns == Dav && meno == u"current-user-principal") ||
                (ns == Card && meno == u"addressbook-home-set")) {
                rodic.clear();
            } else if (ns == Dav && meno == u"propstat") {
                vPropstat = false;
                // A propstat with 404 lists the properties the server does not have, so nothing
                // from it may reach the response.
                if (stavPropstat / 100 != 2)
                    continue;
                // Only values that are there are taken over, so a second successful propstat does
                // not wipe what an earlier one gave.
                if (!vlastnosti.etag.isEmpty())
                    odpoved.etag = vlastnosti.etag;
                if (!vlastnosti.karta.isEmpty())
                    odpoved.karta = vlastnosti.karta;
                if (!vlastnosti.nazov.isEmpty())
                    odpoved.nazov = vlastnosti.nazov;
                odpoved.jeAdresar = odpoved.jeAdresar || vlastnosti.jeAdresar;
                if (!vlastnosti.principal.isEmpty())
                    odpoved.principal = vlastnosti.principal;
                if (!vlastnosti.domovAdresarov.isEmpty())
                    odpoved.domovAdresarov = vlastnosti.domovAdresarov;
            } else if (ns == Dav && meno == u"response") {
                vysledok.odpovede.push_back(odpoved);
            }
        }
    }
    return multistatus && !r.hasError();
}

KlientCardDav::KlientCardDav(QString pouzivatel, QString heslo, QStringList doverovaneOdtlacky,
                             QObject* rodic)
    : QObject(rodic), pouzivatel_(std::move(pouzivatel)), heslo_(std::move(heslo)),
      doverovane_(std::move(doverovaneOdtlacky)) {
    // "AB:CD:12" becomes "abcd12", the form in which Posli computes a certificate's fingerprint;
    // without this the two would not match.
    for (QString& o : doverovane_)
        o = o.toLower().remove(':');
    // Every request carries the login itself; no cached one is offered to a redirect.
    siet_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

// Requests still running are cut off while the members their handlers use still exist.
KlientCardDav::~KlientCardDav() {
    Zrus();
}

// An empty result means the address is accepted: https to any host, plain http only to this
// computer. Poziadavka relies on the same test before it adds the password.
QString KlientCardDav::ChybaAdresy(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return QString("Adresa servera „%1“ nie je platná.").arg(url.toString());
    if (url.scheme() == "https")
        return {};
    if (url.scheme() == "http" && JeLoopback(url.host()))
        return {};
    if (url.scheme() == "http")
        return QString("Server %1 nemá zabezpečené spojenie (https); heslo sa mu neposiela.")
            .arg(url.host());
    return QString("Adresa servera „%1“ nie je platná.").arg(url.toString());
}

bool JeLoopback(const QString& host) {
    if (host.compare("localhost", Qt::CaseInsensitive) == 0)
        return true;
    // Only a literal address is parsed here; no name is looked up. A host name gives a null
    // address, so one that merely resolves to this computer does not count.
    const QHostAddress adresa(host);
    return !adresa.isNull() && adresa.isLoopback();
}

QNetworkRequest KlientCardDav::Poziadavka(const QUrl& url) const {
    QNetworkRequest p(url);
    p.setTransferTimeout(CasNaOdpoved);
    p.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A request to an address ChybaAdresy refuses is still made, but carries no login. For user
    // "a" and password "b" the header ends in the Base64 of "a:b", "YTpi".
    if (ChybaAdresy(url).isEmpty())
        p.setRawHeader("Authorization",
                       "Basic " + (pouzivatel_ + ':' + heslo_).toUtf8().toBase64());
    return p;
}

// Takes over the reply: it is listed in bezia_ until it finishes and then deleted. `hotovo` is
// called when the reply finishes, whether it succeeded or not, but not after Zrus.
void KlientCardDav::Posli(QNetworkReply* odpoved, Spatne hotovo, bool syncCollection) {
    bezia_.append(odpoved);
    // Shared by the two handlers below: the first notes the fingerprint of a certificate that was
    // not accepted, the second reports it.
    auto odtlacok = std::make_shared<QString>();
    connect(odpoved, &QNetworkReply::sslErrors, odpoved,
            [this, odpoved, odtlacok](const QList<QSslError>& chyby) {
                const QSslCertificate certifikat = odpoved->sslConfiguration().peerCertificate();
                const QString sha =
                    QString::fromLatin1(certifikat.digest(QCryptographicHash::Sha256).toHex());
                // A fingerprint on the list lets this one reply go on despite the errors. Qt heeds
                // ignoreSslErrors only if it is called before this handler returns; otherwise the
                // handshake fails and the reply finishes without a status.
                if (!certifikat.isNull() && doverovane_.contains(sha))
                    odpoved->ignoreSslErrors(chyby);
                else
                    *odtlacok = sha;
            });
    connect(odpoved, &QNetworkReply::finished, this,
            [this, odpoved, hotovo, syncCollection, odtlacok] {
                // Taken off the list before the callback runs, so a callback that calls Zrus does
                // not abort this finished reply.
                bezia_.removeOne(odpoved);
                // The reply is still emitting its signal, so it may be deleted only later; until
                // then its headers and body can be read.
                odpoved->deleteLater();
                VysledokPoziadavky v;
                const QString server = Server(odpoved->url());
                v.kod = odpoved->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                v.telo = odpoved->readAll();
                v.etag = QString::fromUtf8(odpoved->rawHeader("ETag"));
                // Location may be relative: "/dav/" keeps the scheme and host of the request. A
                // redirect also gets an error text below, so a caller that follows it has to look
                // at `presmerovanie` first.
                if (v.kod / 100 == 3)
                    v.presmerovanie = odpoved->url().resolved(
                        QUrl(QString::fromUtf8(odpoved->rawHeader("Location"))));
                // Zero means no HTTP status arrived at all. A refused certificate is told before
                // the general network error, which would not say why. `neplatnyToken` is not set
                // here: an outage says nothing about the token.
                if (v.kod == 0) {
                    if (!odtlacok->isEmpty()) {
                        v.odtlacok = *odtlacok;
                        v.chyba = QString("Certifikát servera %1 nie je dôveryhodný (SHA-256: %2).")
                                      .arg(server, *odtlacok);
                    } else {
                        v.chyba = ChybaSiete(odpoved->error(), server);
                    }
                } else if (v.kod / 100 != 2) {
                    v.chyba = ChybaHttp(v.kod, server);
                    v.chybneHeslo = v.kod == 401;
                    // An expired token (403 valid-sync-token), a server without the report, or
                    // one that fails on an unknown token: the ETags of a PROPFIND tell instead.
                    if (syncCollection && v.kod != 401)
                        v.neplatnyToken = true;
                }
                // The callback comes last, when the result is complete, so it may start the next
                // request at once.
                hotovo(v);
            });
}

void KlientCardDav::Propfind(const QUrl& url, int hlbka, const QByteArray& telo, Spatne hotovo) {
    QNetworkRequest p = Poziadavka(url);
    // Depth 0 asks about the address alone, 1 about its direct members as well.
    p.setRawHeader("Depth", QByteArray::number(hlbka));
    p.setHeader(QNetworkRequest::ContentTypeHeader, "application/xml; charset=utf-8");
    Posli(siet_.sendCustomRequest(p, "PROPFIND", telo), std::move(hotovo), false);
}

void KlientCardDav::Report(const QUrl& url, const QByteArray& telo, Spatne hotovo) {
    QNetworkRequest p = Poziadavka(url);
    // The body decides the kind of report. A sync-collection is sent with depth 0, its reach being
    // given by the sync-level inside, and it alone lets Posli set `neplatnyToken`.
    p.setRawHeader("Depth", telo.contains("sync-collection") ? "0" : "1");
    p.setHeader(QNetworkRequest::ContentTypeHeader, "application/xml; charset=utf-8");
    Posli(siet_.sendCustomRequest(p, "REPORT", telo), std::move(hotovo),
          telo.contains("sync-collection"));
}

void KlientCardDav::Put(const QUrl& url, const QByteArray& karta, const QString& etag,
                        Spatne hotovo) {
    QNetworkRequest p = Poziadavka(url);
    p.setHeader(QNetworkRequest::ContentTypeHeader, "text/vcard; charset=utf-8");
    // Without an ETag the card is only created, and the server refuses if something already stands
    // at the address. With one it replaces just that version. The ETag goes out as it is, so it
    // must keep the quotes the server gave it.
    if (etag.isEmpty())
        p.setRawHeader("If-None-Match", "*");
    else
        p.setRawHeader("If-Match", etag.toUtf8());
    Posli(siet_.put(p, karta), std::move(hotovo), false);
}

void KlientCardDav::Delete(const QUrl& url, const QString& etag, Spatne hotovo) {
    QNetworkRequest p = Poziadavka(url);
    // Without an ETag the delete is unconditional, whatever version the server holds.
    if (!etag.isEmpty())
        p.setRawHeader("If-Match", etag.toUtf8());
    Posli(siet_.deleteResource(p), std::move(hotovo), false);
}

void KlientCardDav::Zrus() {
    // The list is copied and emptied first, so nothing done during the loop can change what it
    // walks over.
    const auto bezia = bezia_;
    bezia_.clear();
    for (QNetworkReply* r : bezia) {
        // Must come before abort(), which emits finished at once and would run the caller's
        // callback. With that handler cut off, the deletion it would have done is done here.
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

// Asks what changed since `token`; by the standard an empty one asks for all members. Only ETags
// are requested, so the cards themselves need a multiget afterwards.
QByteArray KlientCardDav::TeloSyncCollection(const QString& token) {
    QByteArray telo = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>";
    // The token is the server's own text and may hold characters such as "&", which would break
    // the XML unescaped.
    telo += token.toHtmlEscaped().toUtf8();
    telo += "</d:sync-token><d:sync-level>1</d:sync-level>"
            "<d:prop><d:getetag/></d:prop></d:sync-collection>";
    return telo;
}

// Lists the ETags without needing a token, for when a sync-collection is of no use. It asks for
// the sync-token too, from which a later sync-collection can go on.
QByteArray KlientCardDav::TeloEtagov() {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:getetag/><d:sync-token/>"
           "<d:resourcetype/></d:prop></d:propfind>";
}

QByteArray KlientCardDav::TeloMultiget(const QStringList& hrefy) {
    QByteArray telo = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<c:addressbook-multiget xmlns:d=\"DAV:\" "
                      "xmlns:c=\"urn:ietf:params:xml:ns:carddav\">"
                      "<d:prop><d:getetag/><c:address-data/></d:prop>";
    // Expects decoded paths, as CitajMultistatus gives them. The slash is left alone so that "/a
    // b.vcf" becomes "/a%20b.vcf" and stays a path.
    for (const QString& h : hrefy)
        telo += "<d:href>" +
                QString::fromUtf8(QUrl::toPercentEncoding(h, "/")).toHtmlEscaped().toUtf8() +
                "</d:href>";
    telo += "</c:addressbook-multiget>";
    return telo;
}
