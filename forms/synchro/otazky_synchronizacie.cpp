/*
 * Turns what is typed or stored for an account into what the sync works with: a checked URL, a
 * "host:port" name for a server, a key for the password, and the account with just the
 * fingerprints of its own servers. It also words two yes-or-no questions that Hostitel puts to the
 * person. The functions keep no state. ServerAdresy links them, as UcetNaSynchronizaciu compares
 * its result with the server stored beside each fingerprint.
 */
#include "otazky_synchronizacie.h"

#include "hostitel.h"
#include "nastavenia.h"
#include "okna.h"
#include "typy_synchronizacie.h"

#include <QHostAddress>

namespace {

// "1 kontakt", "3 kontakty", "1 250 kontaktov", the number kept on one line.
QString PocetKontaktov(int pocet) {
    const QString cislo = CisloSMedzerami(pocet, QChar(0x00A0));
    if (pocet == 1)
        return QStringLiteral("%1 kontakt").arg(cislo);
    // Slovak counts 2 to 4 with one form and all the rest, 0 and 22 included, with another.
    if (pocet >= 2 && pocet <= 4)
        return QStringLiteral("%1 kontakty").arg(cislo);
    return QStringLiteral("%1 kontaktov").arg(cislo);
}

bool JeTentoPocitac(const QString& hostitel) {
    return hostitel.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 ||
           QHostAddress(hostitel).isLoopback();
}

} // namespace

std::optional<QUrl> AdresaServera(const QString& text, QString& chyba) {
    QString adresa = text.trimmed();
    if (adresa.isEmpty()) {
        chyba = QStringLiteral("Zadajte adresu servera.");
        return std::nullopt;
    }
    // Without a scheme QUrl would take "dav.example.sk/karty" for a relative path and find no
    // host, so https is put in front before parsing.
    if (!adresa.contains(QStringLiteral("://")))
        adresa.prepend(QStringLiteral("https://"));
    QUrl url(adresa, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    // A user name or password inside the address is refused too.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
        (schema != QStringLiteral("https") && schema != QStringLiteral("http"))) {
        chyba = QStringLiteral("„%1“ nie je adresa servera. Zadajte napríklad "
                               "https://dav.example.sk/.")
                    .arg(text.trimmed());
        return std::nullopt;
    }
    if (schema == QStringLiteral("http") && !JeTentoPocitac(url.host())) {
        chyba = QStringLiteral("Cez nezabezpečené spojenie http sa heslo posiela len na tento "
                               "počítač. Zadajte adresu servera %1 s https://.")
                    .arg(url.host());
        return std::nullopt;
    }
    url.setScheme(schema);
    if (url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    return url;
}

QString ServerAdresy(const QUrl& adresa) {
    const int predvoleny = adresa.scheme() == QStringLiteral("http") ? 80 : 443;
    return QStringLiteral("%1:%2").arg(adresa.host()).arg(adresa.port(predvoleny));
}

QString KlucHesla(const QString& adresa, const QString& pouzivatel) {
    QUrl kluc(adresa);
    kluc.setUserName(pouzivatel);
    return kluc.toString(QUrl::FullyEncoded);
}

bool PotvrdOdstranenie(Hostitel& hostitel, QWidget* okno, int pocet, bool naServeri) {
    return hostitel.Otazka(
        okno, QStringLiteral("Synchronizácia by odstránila %1 %2. Pokračovať?")
                  .arg(PocetKontaktov(pocet),
                       naServeri ? QStringLiteral("na serveri") : QStringLiteral("v adresári")));
}

bool PotvrdCertifikat(Hostitel& hostitel, QWidget* okno, const QString& server,
                      const QString& odtlacok) {
    return hostitel.Otazka(
        okno, QStringLiteral("Server %1 sa preukázal certifikátom, ktorému tento počítač "
                             "nedôveruje. Odtlačok SHA-256 certifikátu:\n\n%2\n\nDôverovať mu "
                             "aj naďalej? Odpovedzte Áno, len ak ste odtlačok overili u správcu "
                             "servera.")
                  .arg(server, odtlacok));
}

UcetServera UcetNaSynchronizaciu(const UcetSynchronizacie& ucet) {
    UcetServera server{QString::fromStdString(ucet.adresa),
                       QString::fromStdString(ucet.pouzivatel),
                       QString::fromStdString(ucet.adresar),
                       {}};
    // The address book may lie on another host or port than the address, so the fingerprints of
    // both servers are taken.
    QStringList servery{ServerAdresy(QUrl(server.adresa))};
    if (!server.adresar.isEmpty())
        servery << ServerAdresy(QUrl(server.adresar));
    for (const DoverovanyCertifikat& d : ucet.doverovane)
        if (servery.contains(QString::fromStdString(d.server)))
            server.doverovaneOdtlacky << QString::fromStdString(d.odtlacok);
    return server;
}
