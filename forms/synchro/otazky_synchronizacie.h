#pragma once

#include <QString>
#include <QUrl>

#include <optional>

class Hostitel;
class QWidget;

// What the sync asks the person and how it reads the server's address.

// The address typed in the window "Synchronizácia" as the URL the sync uses: a bare host
// or host and path goes over https. Nothing, with the reason in `chyba`, for an address
// that is no http or https URL, and for plain http to any but this computer, as the
// password would cross the network readable.
std::optional<QUrl> AdresaServera(const QString& text, QString& chyba);

// The server of an address as its certificates are trusted: "host:port".
QString ServerAdresy(const QUrl& adresa);

// Under what the secret store keeps the password of `pouzivatel` at `adresa`.
QString KlucHesla(const QString& adresa, const QString& pouzivatel);

// "Synchronizácia by odstránila 1 250 kontaktov na serveri. Pokračovať?", or "v adresári"
// for the contacts here; "Nie" is the default. True to go on.
bool PotvrdOdstranenie(Hostitel& hostitel, QWidget* okno, int pocet, bool naServeri);

// Whether to trust a certificate the system does not, naming the server and the
// certificate's SHA-256 fingerprint; "Nie" is the default.
bool PotvrdCertifikat(Hostitel& hostitel, QWidget* okno, const QString& server,
                      const QString& odtlacok);

struct UcetSynchronizacie;
struct UcetServera;

// The account as the sync takes it: the certificates trusted for the servers of its address
// and of its address book, none of another server.
UcetServera UcetNaSynchronizaciu(const UcetSynchronizacie& ucet);
