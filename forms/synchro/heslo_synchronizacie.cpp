/*
 * Keeps passwords by key in a memory map and passes them to the desktop's secret store through
 * asynchronous QtKeychain jobs. Nacitaj answers from memory first and asks the store only for an
 * unknown key; Uloz and Zabudni change memory at once and then start a job. A read that times out,
 * or a read or write that fails, sets uloziskoChyba_, which is not cleared again, and from then on
 * memory alone is used.
 */
#include "heslo_synchronizacie.h"

#include <qt6keychain/keychain.h>

#include <QTimer>

#include <memory>
#include <utility>

namespace {

// Entries are filed under this name, so changing it would leave passwords already stored out of
// reach.
const QString SluzbaUloziska = QStringLiteral("Tobrel");

} // namespace

HesloSynchronizacie::HesloSynchronizacie(QObject* rodic) : QObject(rodic) {}

void HesloSynchronizacie::Nacitaj(const QString& kluc, Vysledok hotovo) {
    if (std::optional<QString> heslo = Zapamatane(kluc); heslo || uloziskoChyba_) {
        // Even a known answer waits for the event loop, so the callback does not run inside the
        // caller's own call.
        QTimer::singleShot(0, this, [hotovo = std::move(hotovo), heslo] { hotovo(heslo); });
        return;
    }
    auto* uloha = new QKeychain::ReadPasswordJob(SluzbaUloziska, this);
    // Without this refusal QtKeychain could fall back to storing the password unencrypted.
    uloha->setInsecureFallback(false);
    uloha->setKey(kluc);
    // The answer or the time limit, whichever comes first; the other is then ignored.
    auto odpoved = std::make_shared<Vysledok>(std::move(hotovo));
    auto* limit = new QTimer(this);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, this, [this, odpoved, limit, kluc] {
        // A store that stays silent is given up for the run. The answer is then what memory holds:
        // a password given through Uloz during the wait, or nothing.
        uloziskoChyba_ = true;
        limit->deleteLater();
        if (const Vysledok hotovo = std::exchange(*odpoved, {}))
            hotovo(Zapamatane(kluc));
    });
    connect(uloha, &QKeychain::Job::finished, this,
            [this, odpoved, limit, kluc](QKeychain::Job* j) {
                limit->stop();
                limit->deleteLater();
                const Vysledok hotovo = std::exchange(*odpoved, {});
                if (!hotovo)
                    return;
                std::optional<QString> heslo;
                const auto* citanie = static_cast<QKeychain::ReadPasswordJob*>(j);
                // A missing entry is a normal answer: the password stays empty and the store still
                // counts as working.
                if (j->error() == QKeychain::NoError)
                    heslo = citanie->textData();
                else if (j->error() != QKeychain::EntryNotFound)
                    uloziskoChyba_ = true;
                // A password given meanwhile is newer than the one the store held.
                if (const std::optional<QString> zapamatane = Zapamatane(kluc))
                    heslo = zapamatane;
                hotovo(heslo);
            });
    limit->start(LimitUloziska);
    uloha->start();
}

std::optional<QString> HesloSynchronizacie::Zapamatane(const QString& kluc) const {
    if (const auto najdene = pamat_.find(kluc); najdene != pamat_.end())
        return najdene->second;
    return std::nullopt;
}

void HesloSynchronizacie::Uloz(const QString& kluc, const QString& heslo) {
    // Memory comes first, so a Nacitaj right after this finds the new password whatever becomes of
    // the job.
    pamat_[kluc] = heslo;
    if (uloziskoChyba_)
        return;
    auto* uloha = new QKeychain::WritePasswordJob(SluzbaUloziska, this);
    uloha->setInsecureFallback(false);
    uloha->setKey(kluc);
    uloha->setTextData(heslo);
    connect(uloha, &QKeychain::Job::finished, this, [this](QKeychain::Job* j) {
        if (j->error() != QKeychain::NoError)
            uloziskoChyba_ = true;
    });
    uloha->start();
}

void HesloSynchronizacie::Zabudni(const QString& kluc) {
    pamat_.erase(kluc);
    if (uloziskoChyba_)
        return;
    auto* uloha = new QKeychain::DeletePasswordJob(SluzbaUloziska, this);
    uloha->setInsecureFallback(false);
    uloha->setKey(kluc);
    uloha->start();
}
