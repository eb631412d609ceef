#pragma once

#include "kos.h"

#include <QDialog>

#include <vector>

class Hostitel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class Sklad;

// Kontakty › Odstránené kontakty...: the contacts kept in the trash, the last deleted
// first, searched as the main list is; the chosen ones are brought back at the end of the
// list or removed for good.
class TOdstraneneKontakty : public QDialog {
    Q_OBJECT

public:
    TOdstraneneKontakty(Kos& kos, Hostitel& hostitel, QWidget* rodic);

    // Reads the trash and shows the window until it is closed.
    void Spusti();

private:
    void Nacitaj();
    void Zobraz();
    std::vector<OdstranenyKontakt> Vybrane() const;
    void Obnov();
    void OdstranNatrvalo();

    Kos& kos_;
    Hostitel& hostitel_;
    std::vector<OdstranenyKontakt> obsah_;
    // What the search looks at in each of them.
    std::vector<ZaznamHladania> zaznamy_;
    QLineEdit* hladanie_;
    QTreeWidget* zoznam_;
    QLabel* velkost_;
    QPushButton* obnovit_;
    QPushButton* odstranit_;
};

// "Odstránené kontakty zaberajú 1,5 MB."
QString TextVelkostiKosa(std::uintmax_t bajty);
