#pragma once

#include "polia_formulara.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>

class Hostitel;
class QAction;
class QLineEdit;
class Sklad;

namespace Ui {
class TVlastnosti;
}

// The properties dialog: one contact shown read-only, with copies of the card or of any
// one field to the clipboard. A contact whose whole card is kept beside its record also
// shows what else the card says, read-only, in the section "Ďalšie údaje" to the right of
// the fields, each item with its own "Kopírovať".
class TVlastnosti : public QDialog {
    Q_OBJECT

public:
    explicit TVlastnosti(Hostitel& hostitel, QWidget* rodic = nullptr);
    ~TVlastnosti() override;

    // The properties command for contact n: nothing when the store is empty or the record
    // file of n is missing; otherwise shows the contact modally with the focus on "OK".
    // Writes nothing. `ulozenaKarta` is the contact's kept card as vCard text; with one
    // that says anything to show, the window grows to the right by "Ďalšie údaje", and
    // without one it is the window of the eleven fields alone. A kept card that cannot be
    // read says so in the section.
    void Spusti(Sklad& sklad, int n, const std::optional<std::string>& ulozenaKarta = std::nullopt);

private slots:
    // The card of the shown fields: eight lines joined by CR LF, and the contact as a
    // vCard 3.0 (text/vcard) with its kept card and UID.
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
    void UkazDalsieUdaje(const std::optional<std::string>& ulozenaKarta);
    void PripravOdkazyKontaktu();
    // The e-mail address drawn as a link, and both items enabled, when they are links.
    void UkazOdkazyKontaktu();

    std::unique_ptr<Ui::TVlastnosti> ui;
    PoliaFormulara polia_;
    Hostitel& hostitel_;
    // The store and number of the contact shown, for its vCard with its kept card.
    Sklad* sklad_ = nullptr;
    int cislo_ = 0;
    QAction* otvoritStranku_ = nullptr;
    QAction* napisatEmail_ = nullptr;
    // The client size the form gives, which the window has without the section.
    QSize velkostBezUdajov_;
};
