#pragma once

#include "stav_synchronizacie.h"
#include "typy_synchronizacie.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class KlientCardDav;
class Sklad;
struct VysledokPoziadavky;

// Asked on the main thread; each may show a modal window. One not set answers no (and
// for vyberHodnoty: the values here).
struct Rozhodovanie {
    std::function<bool(const PlanPrvejSynchronizacie&)> potvrdPrvu;
    std::function<bool(int pocet, bool naServeri)> potvrdOdstranenie;
    // true: the value here; nothing: the person stopped the sync.
    std::function<std::optional<std::vector<bool>>(const std::vector<RozdielnaHodnota>&)>
        vyberHodnoty;
    // `server` is "host:port", as the trusted fingerprints are kept for it.
    std::function<bool(const QString& server, const QString& odtlacokSha256)> doverujCertifikatu;
};

// One sync of the store with the account's address book. It lives on the main thread: the
// network is asynchronous and the store is touched only there, between requests.
class Synchronizacia : public QObject {
    Q_OBJECT
public:
    Synchronizacia(Sklad& sklad, Rozhodovanie rozhodovanie, QObject* rodic = nullptr);
    ~Synchronizacia() override;

    void Spusti(const UcetServera& ucet, const QString& heslo);
    // Stops after the step the server is answering; what it confirmed is kept.
    void Zrus();
    bool Bezi() const { return bezi_; }

    // How many card requests run at once.
    static constexpr int Subezne = 4;
    static constexpr int VelkostDavky = 100;

signals:
    // Steps done of the phase now running (the cards fetched, then the steps taken).
    void Priebeh(qint64 hotovo, qint64 spolu);
    // `sprava`: "Synchronizované" (the status line adds the time), or what failed in Slovak,
    // naming the server; `chybneHeslo` after a 401, for the password to be asked again.
    void Skoncila(bool uspech, QString sprava, bool chybneHeslo);
    // A notice for the person: a deletion met a change, a card that could not be read.
    void Oznam(QString text);

private:
    struct Beh;

    void Kolo();
    void ZmenyNaServeri(const VysledokPoziadavky& v, bool uplny);
    void Stiahni();
    void Naplanuj();
    // Links whose step a kill may have cut, checked against both sides.
    void OverOdkazy(const std::vector<KontaktTu>& tu);
    void DalsiKrokNaServeri();
    void KrokyTu();
    void Koniec(bool uspech, QString sprava, bool chybneHeslo = false);
    void UlozStavBehu();
    void ZahodKlienta();

    Sklad& sklad_;
    Rozhodovanie rozhodovanie_;
    bool bezi_ = false;
    std::unique_ptr<Beh> beh_;
};

// Finds the address books of the account at `ucet.adresa`: the address itself when it is
// one, else through /.well-known/carddav, the current user's principal and its
// addressbook-home-set. `hotovo` gets them, or the message of what failed.
void NajdiAdresare(const UcetServera& ucet, const QString& heslo,
                   std::function<void(std::vector<NajdenyAdresar>, QString chyba)> hotovo,
                   QObject* kontext);
