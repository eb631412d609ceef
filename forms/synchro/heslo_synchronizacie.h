#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <optional>

// The password of the sync account: kept in the desktop's secret store (Secret Service or
// KWallet, through QtKeychain); where none answers, in memory for this run only. It is never
// written to a file, a log or a message. Every answer comes later, from the event loop, also
// when no store answers at all.
class HesloSynchronizacie : public QObject {
    Q_OBJECT

public:
    using Vysledok = std::function<void(const std::optional<QString>&)>;

    // How long the secret store may take to answer before it counts as missing for the rest
    // of the run, in milliseconds: time enough to unlock a wallet, and the sync still never
    // waits on a store that does not answer.
    static constexpr int LimitUloziska = 30000;

    explicit HesloSynchronizacie(QObject* rodic = nullptr);

    // The password kept under `kluc`, or nothing when none is known.
    void Nacitaj(const QString& kluc, Vysledok hotovo);
    // Held in memory at once, and given to the secret store where one answers.
    void Uloz(const QString& kluc, const QString& heslo);
    // Forgotten here and removed from the secret store.
    void Zabudni(const QString& kluc);

    // The store has failed to answer in this run, so passwords live in memory alone.
    bool UloziskoChyba() const { return uloziskoChyba_; }

private:
    std::optional<QString> Zapamatane(const QString& kluc) const;

    std::map<QString, QString> pamat_;
    bool uloziskoChyba_ = false;
};
