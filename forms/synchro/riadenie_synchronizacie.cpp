/*
 * Takes a sync from the request to its end and lets no second one start meanwhile. The menu and
 * the timer both enter through Spusti, which reads the account, gets the password from the store
 * or the person and hands both to the hook; Skoncila ends the run, or starts it again with a new
 * password when the server refused the last one. bezi_ is set from before the password lookup
 * until Skoncila, or until the run is given up for want of a password or because the account
 * changed. The questions of a running sync go through windows made at first use and kept.
 */
#include "riadenie_synchronizacie.h"

#include "heslo_synchronizacie.h"
#include "hostitel.h"
#include "konflikty.h"
#include "otazky_synchronizacie.h"
#include "prvasynch.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

QString Server(const UcetServera& ucet) {
    return QUrl(ucet.adresa).host();
}

} // namespace

// The main window is the parent of this object, which in turn is the parent of its timers, so they
// all end with the window. The automatic timer is only set up here; NastavAutomaticku starts it.
RiadenieSynchronizacie::RiadenieSynchronizacie(const Nastavenia& nastavenia, Hostitel& hostitel,
                                               QWidget& okno)
    : QObject(&okno), nastavenia_(nastavenia), hostitel_(hostitel), okno_(okno),
      heslo_(new HesloSynchronizacie(this)), automaticka_(new QTimer(this)),
      oneskoreniePriebehu_(new QTimer(this)), hodiny_([] { return QTime::currentTime(); }) {
    automaticka_->setInterval(InterwalAutomatickej);
    connect(automaticka_, &QTimer::timeout, this, [this] { Spusti(false); });
    oneskoreniePriebehu_->setSingleShot(true);
    connect(oneskoreniePriebehu_, &QTimer::timeout, this, &RiadenieSynchronizacie::UkazPriebeh);
}

RiadenieSynchronizacie::~RiadenieSynchronizacie() = default;

void RiadenieSynchronizacie::NastavStav(const QString& text) {
    // The text is kept as well as sent, so Stav can give it to a caller that missed the signal.
    stav_ = text;
    emit StavZmeneny(text);
}

void RiadenieSynchronizacie::Synchronizuj() {
    Spusti(true);
}

void RiadenieSynchronizacie::Zacni() {
    // This comes first, because NastavAutomaticku starts the timer only once zacate_ is set.
    zacate_ = true;
    NastavAutomaticku();
    // The timer first fires after a whole interval, so the sync at start is run directly.
    if (automaticka_->isActive())
        Spusti(false);
}

void RiadenieSynchronizacie::NastavAutomaticku() {
    std::optional<UcetSynchronizacie> ucet;
    VykonajBezpecne(hostitel_, &okno_, [&] { ucet = nastavenia_.NacitajUcet(); });
    // A timer already running is left alone, so saving the account does not put off the next sync.
    // When no account could be read, the timer stops.
    if (zacate_ && ucet && ucet->automaticky) {
        if (!automaticka_->isActive())
            automaticka_->start();
    } else {
        automaticka_->stop();
    }
}

void RiadenieSynchronizacie::Spusti(bool rucne) {
    // Asking by hand during a run brings up its progress window at once; the timer's request is
    // simply dropped.
    if (bezi_) {
        if (rucne)
            UkazPriebeh();
        return;
    }
    // An automatic sync waits while the person works in a window of their own.
    if (!rucne && (hesloOdmietnute_ || QApplication::activeModalWidget()))
        return;
    if (!haky_.spusti) {
        NastavStav(QStringLiteral("Synchronizácia sa nedá spustiť."));
        return;
    }
    std::optional<UcetSynchronizacie> ucet;
    VykonajBezpecne(hostitel_, &okno_, [&] { ucet = nastavenia_.NacitajUcet(); });
    if (!ucet) {
        if (rucne)
            UpravUcet();
        return;
    }
    // Set before the password is looked up, as the answer may come later and a second request must
    // not start another run meanwhile. The fields below are reset so that nothing of the last run
    // carries over.
    bezi_ = true;
    rucne_ = rucne;
    zrusena_ = false;
    oznamy_.clear();
    ucet_ = UcetNaSynchronizaciu(*ucet);
    NastavStav(QStringLiteral("Synchronizuje sa..."));
    const QString kluc = KlucHesla(ucet_->adresa, ucet_->pouzivatel);
    heslo_->Nacitaj(kluc, [this, kluc](const std::optional<QString>& ulozene) {
        // The account may have been changed or ended while the store looked for the password.
        std::optional<UcetSynchronizacie> teraz;
        VykonajBezpecne(hostitel_, &okno_, [&] { teraz = nastavenia_.NacitajUcet(); });
        // UcetNaSynchronizaciu does not carry over `automaticky`, so switching that alone does not
        // end the run.
        if (!teraz || UcetNaSynchronizaciu(*teraz) != *ucet_) {
            bezi_ = false;
            NastavStav(QString());
            return;
        }
        std::optional<QString> heslo = ulozene;
        if (!heslo) {
            heslo = OpytajHeslo(*ucet_, false);
            if (!heslo) {
                bezi_ = false;
                // Cancelling here in an automatic run silences the later ones. A manual run that
                // gets its password, or saving the account, lets them go on.
                if (!rucne_)
                    hesloOdmietnute_ = true;
                NastavStav(QStringLiteral("Synchronizácia sa nespustila, lebo chýba heslo."));
                return;
            }
            // Stored before the server has seen it; if the server refuses it, Skoncila asks again
            // and stores the new one under the same key.
            heslo_->Uloz(kluc, *heslo);
        }
        if (rucne_)
            hesloOdmietnute_ = false;
        SpustiS(*ucet_, *heslo);
    });
}

void RiadenieSynchronizacie::SpustiS(const UcetServera& ucet, const QString& heslo) {
    // Started before the hook, so that a Skoncila called from within the hook already finds the
    // timer to stop.
    oneskoreniePriebehu_->start(oneskorenie_);
    haky_.spusti(ucet, heslo);
}

std::optional<QString> RiadenieSynchronizacie::OpytajHeslo(const UcetServera& ucet, bool znova) {
    QInputDialog otazka(&okno_);
    otazka.setObjectName(QStringLiteral("HesloSynchronizacie"));
    otazka.setWindowTitle(QStringLiteral("Synchronizácia"));
    otazka.setLabelText(
        znova ? QStringLiteral("Server %1 heslo neprijal. Zadajte heslo používateľa „%2“ znova:")
                    .arg(Server(ucet), ucet.pouzivatel)
              : QStringLiteral("Heslo používateľa „%2“ na serveri %1:")
                    .arg(Server(ucet), ucet.pouzivatel));
    otazka.setTextEchoMode(QLineEdit::Password);
    otazka.setOkButtonText(QStringLiteral("OK"));
    otazka.setCancelButtonText(QStringLiteral("Zrušiť"));
    // An empty password is treated like a cancelled question.
    if (otazka.exec() != QDialog::Accepted || otazka.textValue().isEmpty())
        return std::nullopt;
    return otazka.textValue();
}

void RiadenieSynchronizacie::UkazPriebeh() {
    // The window is of use only during a run, so a late call does nothing.
    if (!bezi_)
        return;
    if (!priebeh_) {
        // The range 0 to 0 shows a busy bar until Priebeh brings real numbers.
        priebeh_ = new QProgressDialog(QStringLiteral("Synchronizuje sa..."),
                                       QStringLiteral("Zrušiť"), 0, 0, &okno_);
        priebeh_->setObjectName(QStringLiteral("PriebehSynchronizacie"));
        priebeh_->setWindowTitle(QStringLiteral("Synchronizácia"));
        priebeh_->setWindowModality(Qt::NonModal);
        priebeh_->setMinimumWidth(320);
        // Otherwise the dialog would reset and hide itself on reaching its maximum, while the sync
        // may still be at work; Skoncila hides it instead.
        priebeh_->setAutoClose(false);
        priebeh_->setAutoReset(false);
        connect(priebeh_, &QProgressDialog::canceled, this, [this] {
            if (!bezi_)
                return;
            // This only asks for the stop: bezi_ stays set until the sync reports its end through
            // Skoncila.
            zrusena_ = true;
            NastavStav(QStringLiteral("Synchronizácia sa ruší..."));
            if (haky_.zrus)
                haky_.zrus();
        });
    }
    priebeh_->show();
    priebeh_->raise();
}

void RiadenieSynchronizacie::Priebeh(int hotovo, int spolu) {
    if (!priebeh_ || !bezi_)
        return;
    priebeh_->setMaximum(std::max(spolu, 0));
    // The value is kept within the range: 12 of 10 shows as 10. A negative total counts as 0,
    // which also keeps the upper bound of clamp from falling below its lower one.
    priebeh_->setValue(std::clamp(hotovo, 0, std::max(spolu, 0)));
}

void RiadenieSynchronizacie::Oznam(const QString& text) {
    oznamy_ << text;
}

void RiadenieSynchronizacie::Skoncila(bool uspech, const QString& sprava, bool chybneHeslo) {
    if (!bezi_)
        return;
    // Cleared before any window opens below, so UkazPriebeh cannot bring the progress window back
    // for a run that has ended.
    bezi_ = false;
    oneskoreniePriebehu_->stop();
    if (priebeh_) {
        priebeh_->reset();
        priebeh_->hide();
        // Back to the busy bar, so the next run does not open with the total of this one.
        priebeh_->setMaximum(0);
    }
    // The list is emptied before the message shows, so no notice is told twice.
    const QStringList oznamy = std::exchange(oznamy_, {});
    if (!oznamy.isEmpty())
        hostitel_.Informacia(&okno_, oznamy.join(u'\n'));
    // With a new password the run goes again on the same ucet_, with certificates trusted
    // meanwhile, and rucne_ stays as it was. This repeats until the server takes the password or
    // the person cancels, after which automatic syncs stay quiet.
    if (chybneHeslo && ucet_) {
        NastavStav(sprava);
        const std::optional<QString> heslo = OpytajHeslo(*ucet_, true);
        if (!heslo) {
            hesloOdmietnute_ = true;
            return;
        }
        heslo_->Uloz(KlucHesla(ucet_->adresa, ucet_->pouzivatel), *heslo);
        hesloOdmietnute_ = false;
        bezi_ = true;
        NastavStav(QStringLiteral("Synchronizuje sa..."));
        SpustiS(*ucet_, *heslo);
        return;
    }
    if (uspech) {
        NastavStav(
            QStringLiteral("Synchronizované %1").arg(hodiny_().toString(QStringLiteral("hh:mm"))));
        return;
    }
    NastavStav(sprava);
    // A failed automatic sync is told in the status line alone; a message box is for a sync
    // started by hand and not cancelled.
    if (rucne_ && !zrusena_)
        hostitel_.Chyba(&okno_, sprava);
}

void RiadenieSynchronizacie::UpravUcet() {
    if (!ucetOkno_)
        ucetOkno_ = new TSynchronizacia(nastavenia_, hostitel_, *heslo_, &okno_);
    switch (ucetOkno_->Spusti(haky_.najdiAdresare)) {
    case TSynchronizacia::Vysledok::Zrusene:
        return;
    case TSynchronizacia::Vysledok::Ulozene:
        hesloOdmietnute_ = false;
        break;
    case TSynchronizacia::Vysledok::Odpojene:
        // The running sync is asked to stop before the hook forgets what was kept of the server's
        // cards.
        if (bezi_ && haky_.zrus)
            haky_.zrus();
        if (haky_.odpoj)
            haky_.odpoj();
        NastavStav(QString());
        break;
    }
    // Reached after saving or unlinking, as either may change whether the timer should run; a
    // cancelled window has returned above.
    NastavAutomaticku();
}

bool RiadenieSynchronizacie::PotvrdPrvuSynchronizaciu(const PlanPrvejSynchronizacie& plan) {
    if (!planOkno_)
        planOkno_ = new TPrvaSynchronizacia(&okno_);
    return planOkno_->Spusti(plan, ucet_ ? Server(*ucet_) : QString());
}

std::optional<std::vector<PlatnaHodnota>>
RiadenieSynchronizacie::VyberHodnoty(const std::vector<RozdielnaHodnota>& hodnoty) {
    if (!hodnotyOkno_)
        hodnotyOkno_ = new TRozdielneHodnoty(&okno_);
    return hodnotyOkno_->Spusti(hodnoty);
}

bool RiadenieSynchronizacie::PotvrdOdstranenie(int pocet, bool naServeri) {
    // The leading :: picks the free function; the bare name would find this method.
    return ::PotvrdOdstranenie(hostitel_, &okno_, pocet, naServeri);
}

bool RiadenieSynchronizacie::DoverujCertifikatu(const QString& server, const QString& odtlacok) {
    // The person sees the same normalised form that is stored. A fingerprint that cannot be
    // normalised is answered with no, without a question.
    const std::optional<std::string> normalizovany = NormalizovanyOdtlacok(odtlacok.toStdString());
    if (!normalizovany ||
        !PotvrdCertifikat(hostitel_, &okno_, server, QString::fromStdString(*normalizovany)))
        return false;
    // The account of the run gets the fingerprint too, so a second try after a refused password
    // already has it.
    if (ucet_)
        ucet_->doverovaneOdtlacky << QString::fromStdString(*normalizovany);
    VykonajBezpecne(hostitel_, &okno_, [&] {
        // The stored account is read anew and added to, as ucet_ holds only part of it. A pair of
        // server and fingerprint already there is not stored twice.
        std::optional<UcetSynchronizacie> ucet = nastavenia_.NacitajUcet();
        if (!ucet)
            return;
        const DoverovanyCertifikat certifikat{server.toStdString(), *normalizovany};
        if (std::find(ucet->doverovane.begin(), ucet->doverovane.end(), certifikat) !=
            ucet->doverovane.end())
            return;
        ucet->doverovane.push_back(certifikat);
        nastavenia_.UlozUcet(*ucet);
    });
    return true;
}
