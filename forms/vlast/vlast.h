#pragma once

#include "polia_formulara.h"

#include <QDialog>

#include <memory>

class Hostitel;
class QAction;
class QLineEdit;
class Sklad;

namespace Ui {
class TVlastnosti;
}

// The properties dialog: one contact shown read-only, with copies of the card or of any
// one field to the clipboard.
class TVlastnosti : public QDialog {
    Q_OBJECT

public:
    explicit TVlastnosti(Hostitel& hostitel, QWidget* rodic = nullptr);
    ~TVlastnosti() override;

    // The properties command for contact n: nothing when the store is empty or the record
    // file of n is missing; otherwise shows the contact modally with the focus on "OK".
    // Writes nothing.
    void Spusti(Sklad& sklad, int n);

private slots:
    // The card of the shown fields: eight lines joined by CR LF, and the contact as a
    // vCard 3.0 (text/vcard).
    void Button2Click();
    // Opens the maker's page about this program, not the contact's own address.
    void WebClick();
    // Vlastnosti › Web › Otvoriť stránku kontaktu: the contact's own page in the browser
    void OtvoritStrankuClick();
    // A click on the e-mail address, or Vlastnosti › E- mail › Napísať e-mail: the mail
    // program with a message to it
    void EmailClick();

private:
    static void KopirujPole(const QLineEdit& pole);
    void PripravOdkazyKontaktu();
    // The e-mail address drawn as a link, and both items enabled, when they are links.
    void UkazOdkazyKontaktu();

    std::unique_ptr<Ui::TVlastnosti> ui;
    PoliaFormulara polia_;
    Hostitel& hostitel_;
    // The number of the contact shown, for the vCard of a contact without a name.
    int cislo_ = 0;
    QAction* otvoritStranku_ = nullptr;
    QAction* napisatEmail_ = nullptr;
};
