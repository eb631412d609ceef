#pragma once

#include "nastavenia.h"
#include "typy_synchronizacie.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Hostitel;
class HesloSynchronizacie;
class QPushButton;

namespace Ui {
class TSynchronizacia;
}

// Finds the address books the account may use and answers, once, with them or with the
// reason none was found. It may answer before it returns.
using NajdiAdresare =
    std::function<void(const UcetServera& ucet, const QString& heslo,
                       const std::function<void(const std::vector<NajdenyAdresar>& adresare,
                                                const QString& chyba)>& odpoved)>;

// The window "Synchronizácia": the server's address, the user and the password, the address
// books found on the server to choose one, the automatic sync; "Odpojiť" ends the link and
// leaves the contacts as they are. The account goes to the settings, the password to the
// secret store.
class TSynchronizacia : public QDialog {
    Q_OBJECT

public:
    enum class Vysledok { Zrusene, Ulozene, Odpojene };

    TSynchronizacia(const Nastavenia& nastavenia, Hostitel& hostitel, HesloSynchronizacie& heslo,
                    QWidget* rodic = nullptr);
    ~TSynchronizacia() override;

    // Shows the account kept now, modally; "Vyskúšať" asks `najdi`, and is disabled without it.
    Vysledok Spusti(const NajdiAdresare& najdi);

private:
    void Vyskusaj();
    void Hladaj(const UcetServera& ucet, const QString& heslo);
    void Ukaz(const std::vector<NajdenyAdresar>& adresare, const QString& chyba);
    void Uloz();
    void Odpoj();
    // The account the fields describe; nothing, with the reason shown, when they are not
    // filled in right.
    std::optional<UcetSynchronizacie> UcetZPoli();
    void Oznam(const QString& text);

    std::unique_ptr<Ui::TSynchronizacia> ui;
    Nastavenia nastavenia_;
    Hostitel& hostitel_;
    HesloSynchronizacie& heslo_;
    NajdiAdresare najdi_;
    std::optional<UcetSynchronizacie> ulozeny_;
    // Counts the searches, so that the answer to one the person left is ignored.
    int hladanie_ = 0;
    Vysledok vysledok_ = Vysledok::Zrusene;
    QPushButton* ok_ = nullptr;
    QPushButton* odpojit_ = nullptr;
};
