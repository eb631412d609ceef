/*
 * Edits the stored account in a modal window and lists the address books found on its server.
 * Spusti fills the fields, runs the window and returns vysledok_, which Uloz and Odpoj change only
 * once the settings are written. A search goes from Vyskusaj, through the password store if no
 * password is typed, to Hladaj and then Ukaz, and its answers may arrive late. Each search
 * therefore remembers the value of hladanie_ it started with, and an answer whose number is no
 * longer current is dropped.
 */
#include "synchro.h"
#include "ui_synchro.h"

#include "heslo_synchronizacie.h"
#include "hostitel.h"
#include "okna.h"
#include "otazky_synchronizacie.h"

#include <QListWidgetItem>
#include <QPointer>
#include <QPushButton>

namespace {

// Each row keeps the exact URL under this role, as the text it shows is a readable form and not
// fit for saving.
constexpr int RolaUrl = Qt::UserRole;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The address as the person reads it: the host's own letters, no percent codes.
QString CitatelnaAdresa(const std::string& adresa) {
    return QUrl(Text(adresa)).toString();
}

} // namespace

TSynchronizacia::TSynchronizacia(const Nastavenia& nastavenia, Hostitel& hostitel,
                                 HesloSynchronizacie& heslo, QWidget* rodic)
    : QDialog(rodic), ui(std::make_unique<Ui::TSynchronizacia>()), nastavenia_(nastavenia),
      hostitel_(hostitel), heslo_(heslo) {
    ui->setupUi(this);
    // The reset role triggers neither accepted nor rejected, so this button is wired by its own
    // click below.
    odpojit_ = ui->Tlacidla->addButton(QStringLiteral("&Odpojiť"), QDialogButtonBox::ResetRole);
    odpojit_->setObjectName(QStringLiteral("Odpojit"));
    // Without this the button would become the default one when focused, and Enter would unlink
    // instead of confirming with OK.
    odpojit_->setAutoDefault(false);
    ok_ = ui->Tlacidla->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("Ok"));
    ok_->setDefault(true);
    QPushButton* zrusit =
        ui->Tlacidla->addButton(QStringLiteral("Zrušiť"), QDialogButtonBox::RejectRole);
    zrusit->setObjectName(QStringLiteral("Zrusit"));
    zrusit->setAutoDefault(false);
    // OK leads to Uloz and not straight to accept, so the window stays open when a field is wrong
    // or saving fails.
    connect(ui->Tlacidla, &QDialogButtonBox::accepted, this, &TSynchronizacia::Uloz);
    connect(ui->Tlacidla, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(odpojit_, &QPushButton::clicked, this, &TSynchronizacia::Odpoj);
    connect(ui->Vyskusat, &QPushButton::clicked, this, &TSynchronizacia::Vyskusaj);
    // The address books listed belong to the address and the user they were found for.
    for (QLineEdit* pole : {ui->Adresa, ui->Pouzivatel})
        connect(pole, &QLineEdit::textEdited, this, [this] {
            // textEdited comes from typing and not from setText, so filling the fields in Spusti
            // does not clear the list. The new number drops a search under way, whose answer would
            // have enabled the button again, so that is done here.
            ++hladanie_;
            ui->Adresare->clear();
            ui->Vyskusat->setEnabled(static_cast<bool>(najdi_));
        });
}

TSynchronizacia::~TSynchronizacia() = default;

TSynchronizacia::Vysledok TSynchronizacia::Spusti(const HladanieAdresarov& najdi) {
    najdi_ = najdi;
    ++hladanie_;
    // This result stands unless Uloz or Odpoj replaces it, so every other way of closing counts as
    // cancelled.
    vysledok_ = Vysledok::Zrusene;
    ulozeny_.reset();
    VykonajBezpecne(hostitel_, parentWidget(), [this] { ulozeny_ = nastavenia_.NacitajUcet(); });
    const UcetSynchronizacie ucet = ulozeny_.value_or(UcetSynchronizacie{});
    ui->Adresa->setText(CitatelnaAdresa(ucet.adresa));
    ui->Pouzivatel->setText(Text(ucet.pouzivatel));
    ui->Heslo->clear();
    // The stored password is not put in the field; the hint tells that leaving it blank keeps it.
    ui->Heslo->setPlaceholderText(ulozeny_ ? QStringLiteral("bez zmeny") : QString());
    ui->Adresare->clear();
    // The saved address book is listed and selected without asking the server, so OK keeps it even
    // when no search was made.
    if (!ucet.adresar.empty()) {
        auto* polozka = new QListWidgetItem(CitatelnaAdresa(ucet.adresar), ui->Adresare);
        polozka->setData(RolaUrl, Text(ucet.adresar));
        ui->Adresare->setCurrentItem(polozka);
    }
    ui->Automaticky->setChecked(ucet.automaticky);
    ui->Vysledok->clear();
    ui->Vyskusat->setEnabled(static_cast<bool>(najdi_));
    odpojit_->setEnabled(ulozeny_.has_value());
    ui->Adresa->setFocus();
    CentrujNaObrazovke(*this);
    exec();
    // Answers still on their way are dropped, the hook is let go, and the typed password does not
    // stay in the hidden window.
    ++hladanie_;
    najdi_ = {};
    ui->Heslo->clear();
    return vysledok_;
}

void TSynchronizacia::Oznam(const QString& text) {
    ui->Vysledok->setText(text);
}

// Stops at the first wrong field, tells the reason and puts the focus there. Both the search and
// the saving go through this, so they accept the same input.
std::optional<UcetSynchronizacie> TSynchronizacia::UcetZPoli() {
    QString chyba;
    const std::optional<QUrl> adresa = AdresaServera(ui->Adresa->text(), chyba);
    if (!adresa) {
        Oznam(chyba);
        ui->Adresa->setFocus();
        return std::nullopt;
    }
    const QString pouzivatel = ui->Pouzivatel->text().trimmed();
    if (pouzivatel.isEmpty()) {
        Oznam(QStringLiteral("Zadajte používateľa."));
        ui->Pouzivatel->setFocus();
        return std::nullopt;
    }
    UcetSynchronizacie ucet;
    // The window does not show the trusted certificates, so they are copied over or saving would
    // lose them. Those of other servers may stay, as UcetNaSynchronizaciu picks the ones that fit.
    if (ulozeny_)
        ucet.doverovane = ulozeny_->doverovane;
    ucet.adresa = adresa->toString(QUrl::FullyEncoded).toStdString();
    ucet.pouzivatel = pouzivatel.toStdString();
    // With no row selected the address book stays empty, which is accepted.
    if (const QListWidgetItem* adresar = ui->Adresare->currentItem())
        ucet.adresar = adresar->data(RolaUrl).toString().toStdString();
    ucet.automaticky = ui->Automaticky->isChecked();
    return ucet;
}

void TSynchronizacia::Vyskusaj() {
    const std::optional<UcetSynchronizacie> ucet = UcetZPoli();
    if (!ucet || !najdi_)
        return;
    const UcetServera server = UcetNaSynchronizaciu(*ucet);
    // A typed password is tried as it is and not stored; only Uloz stores it.
    if (!ui->Heslo->text().isEmpty()) {
        Hladaj(server, ui->Heslo->text());
        return;
    }
    const int hladanie = ++hladanie_;
    ui->Vyskusat->setEnabled(false);
    heslo_.Nacitaj(KlucHesla(server.adresa, server.pouzivatel),
                   [okno = QPointer(this), hladanie, server](const std::optional<QString>& heslo) {
                       if (!okno || okno->hladanie_ != hladanie)
                           return;
                       // Enabled first, so the person can try again when no password was found;
                       // Hladaj disables it again for the search itself.
                       okno->ui->Vyskusat->setEnabled(true);
                       if (!heslo) {
                           okno->Oznam(QStringLiteral("Zadajte heslo."));
                           okno->ui->Heslo->setFocus();
                           return;
                       }
                       okno->Hladaj(server, *heslo);
                   });
}

void TSynchronizacia::Hladaj(const UcetServera& ucet, const QString& heslo) {
    // Takes a number of its own, so a newer search makes the answer of this one stale.
    const int hladanie = ++hladanie_;
    ui->Vyskusat->setEnabled(false);
    Oznam(QStringLiteral("Hľadajú sa adresáre na serveri %1...").arg(QUrl(ucet.adresa).host()));
    najdi_(ucet, heslo,
           [okno = QPointer(this), hladanie](const std::vector<NajdenyAdresar>& adresare,
                                             const QString& chyba) {
               if (okno && okno->hladanie_ == hladanie)
                   okno->Ukaz(adresare, chyba);
           });
}

void TSynchronizacia::Ukaz(const std::vector<NajdenyAdresar>& adresare, const QString& chyba) {
    ui->Vyskusat->setEnabled(true);
    // Read before the list is cleared, as clearing deletes the rows.
    const QString vybrany = ui->Adresare->currentItem()
                                ? ui->Adresare->currentItem()->data(RolaUrl).toString()
                                : QString();
    // After an error the list stays as it was, with its selection.
    if (!chyba.isEmpty()) {
        Oznam(chyba);
        return;
    }
    ui->Adresare->clear();
    for (const NajdenyAdresar& adresar : adresare) {
        const QString url = QUrl(adresar.url).toString();
        auto* polozka = new QListWidgetItem(
            adresar.nazov.isEmpty() ? url : QStringLiteral("%1 (%2)").arg(adresar.nazov, url),
            ui->Adresare);
        polozka->setData(RolaUrl, adresar.url);
        polozka->setToolTip(url);
        // The first row is selected to begin with and gives way to the earlier choice if that
        // turns up: with a, b and b chosen before, a is selected and then b. If b is gone, a
        // stays.
        if (adresar.url == vybrany || ui->Adresare->count() == 1)
            ui->Adresare->setCurrentItem(polozka);
    }
    if (adresare.empty())
        Oznam(QStringLiteral("Na serveri sa nenašiel žiadny adresár."));
    else if (adresare.size() == 1)
        Oznam(QStringLiteral("Na serveri je jeden adresár."));
    else
        Oznam(QStringLiteral("Na serveri sú adresáre: %1. Vyberte ten, ktorý sa má "
                             "synchronizovať.")
                  .arg(adresare.size()));
}

void TSynchronizacia::Uloz() {
    const std::optional<UcetSynchronizacie> ucet = UcetZPoli();
    if (!ucet)
        return;
    bool ulozene = false;
    VykonajBezpecne(hostitel_, this, [&] {
        nastavenia_.UlozUcet(*ucet);
        // Reached only when UlozUcet did not throw; otherwise the window stays open and the stored
        // passwords are left untouched.
        ulozene = true;
    });
    if (!ulozene)
        return;
    const QString kluc = KlucHesla(Text(ucet->adresa), Text(ucet->pouzivatel));
    if (ulozeny_) {
        const QString predosly = KlucHesla(Text(ulozeny_->adresa), Text(ulozeny_->pouzivatel));
        // A changed address or user gives a new key, under which the old password would no longer
        // be looked for, so it is removed.
        if (predosly != kluc)
            heslo_.Zabudni(predosly);
    }
    // An empty field leaves the store alone: under the same key the old password still holds, and
    // under a new one without a password the next sync asks for it.
    if (!ui->Heslo->text().isEmpty())
        heslo_.Uloz(kluc, ui->Heslo->text());
    vysledok_ = Vysledok::Ulozene;
    accept();
}

void TSynchronizacia::Odpoj() {
    if (!ulozeny_ ||
        !hostitel_.Otazka(this, QStringLiteral("Odpojiť adresár od servera %1? Kontakty v adresári "
                                               "zostanú, len sa prestanú synchronizovať.")
                                    .arg(QUrl(Text(ulozeny_->adresa)).host())))
        return;
    bool odpojene = false;
    VykonajBezpecne(hostitel_, this, [&] {
        nastavenia_.OdstranUcet();
        odpojene = true;
    });
    if (!odpojene)
        return;
    // The password goes only after the account is removed, so a failed removal leaves both in
    // place. ulozeny_ still holds the address and user needed for the key.
    heslo_.Zabudni(KlucHesla(Text(ulozeny_->adresa), Text(ulozeny_->pouzivatel)));
    vysledok_ = Vysledok::Odpojene;
    accept();
}
