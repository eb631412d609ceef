#pragma once

#include "nastavenia.h"
#include "synchro.h"
#include "typy_synchronizacie.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>
#include <vector>

class HesloSynchronizacie;
class Hostitel;
class QProgressDialog;
class QTimer;
class QWidget;
class TPrvaSynchronizacia;
class TRozdielneHodnoty;

// What the sync does, given to the windows as functions, so that they work without it.
struct HakySynchronizacie {
    // Starts a sync in the background; it ends with Skoncila.
    std::function<void(const UcetServera& ucet, const QString& heslo)> spusti;
    // Asks the sync under way to stop; it ends with Skoncila.
    std::function<void()> zrus;
    NajdiAdresare najdiAdresare;
    // The link has ended: what the sync kept of the server's cards is forgotten.
    std::function<void()> odpoj;
};

// The sync as the main window offers it: Kontakty › "Synchronizovať", Nastavenia ›
// "Synchronizácia...", the status line telling how it goes, a progress window with
// "Zrušiť" for a long sync, the automatic sync at start and every 15 minutes, the password
// asked where the secret store does not hold it, and the questions the sync puts to the
// person while it runs.
class RiadenieSynchronizacie : public QObject {
    Q_OBJECT

public:
    static constexpr int InterwalAutomatickej = 15 * 60 * 1000;
    // How long a sync works before its progress window shows, in milliseconds.
    static constexpr int OneskorenieOkna = 2000;

    RiadenieSynchronizacie(const Nastavenia& nastavenia, Hostitel& hostitel, QWidget& okno);
    ~RiadenieSynchronizacie() override;

    void NastavHaky(HakySynchronizacie haky) { haky_ = std::move(haky); }
    // Tests show the progress window at once and set the time the status line tells.
    void NastavOneskorenieOkna(int milisekundy) { oneskorenie_ = milisekundy; }
    void NastavHodiny(std::function<QTime()> hodiny) { hodiny_ = std::move(hodiny); }

    // Kontakty › Synchronizovať: a sync now; without an account, the window to set one.
    void Synchronizuj();
    // Nastavenia › Synchronizácia...
    void UpravUcet();
    // Once the main window shows and its start is done: the automatic sync begins.
    void Zacni();
    bool Bezi() const { return bezi_; }
    QString Stav() const { return stav_; }
    HesloSynchronizacie& Heslo() { return *heslo_; }

    // What the sync reports as it runs.
    void Priebeh(int hotovo, int spolu);
    void Skoncila(bool uspech, const QString& sprava, bool chybneHeslo);
    // A notice for the person, such as a contact deleted here that came back changed; all
    // of one sync are told together at its end.
    void Oznam(const QString& text);

    // What the sync asks while it runs; each shows its window modally and returns the
    // answer.
    bool PotvrdPrvuSynchronizaciu(const PlanPrvejSynchronizacie& plan);
    std::optional<std::vector<PlatnaHodnota>>
    VyberHodnoty(const std::vector<RozdielnaHodnota>& hodnoty);
    bool PotvrdOdstranenie(int pocet, bool naServeri);
    // True when the person trusts the certificate; it is then kept with the account for
    // `server` ("host:port"), so the sync is not asked again.
    bool DoverujCertifikatu(const QString& server, const QString& odtlacok);

signals:
    void StavZmeneny(const QString& text);

private:
    void Spusti(bool rucne);
    void SpustiS(const UcetServera& ucet, const QString& heslo);
    // Asks for the password; nothing when the person cancelled.
    std::optional<QString> OpytajHeslo(const UcetServera& ucet, bool znova);
    void NastavStav(const QString& text);
    void NastavAutomaticku();
    void UkazPriebeh();

    Nastavenia nastavenia_;
    Hostitel& hostitel_;
    QWidget& okno_;
    HakySynchronizacie haky_;
    HesloSynchronizacie* heslo_;
    TSynchronizacia* ucetOkno_ = nullptr;
    TPrvaSynchronizacia* planOkno_ = nullptr;
    TRozdielneHodnoty* hodnotyOkno_ = nullptr;
    QProgressDialog* priebeh_ = nullptr;
    QTimer* automaticka_;
    QTimer* oneskoreniePriebehu_;
    std::function<QTime()> hodiny_;
    int oneskorenie_ = OneskorenieOkna;
    QString stav_;
    QStringList oznamy_;
    std::optional<UcetServera> ucet_;
    // A sync, or the wait for its password, is under way.
    bool bezi_ = false;
    bool rucne_ = false;
    // The person asked the sync under way to stop, so its end is no failure to tell.
    bool zrusena_ = false;
    bool zacate_ = false;
    // The person cancelled the question for the password: the automatic sync asks no more
    // in this run.
    bool hesloOdmietnute_ = false;
};
