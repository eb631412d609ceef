/*
 * Lists the trash in a dialog, filters it by a typed query, and restores or permanently deletes
 * the selected contacts. Nacitaj reads the trash into obsah_ with a search record for each contact
 * in zaznamy_, and Zobraz draws the rows from those two without reading again. Each row carries
 * its index into obsah_, which Vybrane uses to turn the selection back into contacts for Obnov and
 * OdstranNatrvalo. Both then read the trash again, which rebuilds the rows with fresh indices.
 */
#include "odstranene_kontakty.h"

#include "hladanie.h"
#include "hostitel.h"
#include "karty.h"
#include "okna.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// Below 1024 bytes the count stands whole; from there on the size is in kB or MB with one decimal:
// 1023 gives "1023 B", 1536 gives "1,5 kB".
QString TextVelkostiKosa(std::uintmax_t bajty) {
    const auto desatiny = [](double hodnota) {
        // QString::number writes a dot whatever the locale, while Slovak uses a decimal comma.
        return QString::number(hodnota, 'f', 1).replace(u'.', u',');
    };
    QString velkost;
    if (bajty < 1024)
        velkost = QStringLiteral("%1 B").arg(bajty);
    else if (bajty < 1024 * 1024)
        velkost = desatiny(static_cast<double>(bajty) / 1024) + QStringLiteral(" kB");
    else
        velkost = desatiny(static_cast<double>(bajty) / (1024 * 1024)) + QStringLiteral(" MB");
    return QStringLiteral("Odstránené kontakty zaberajú %1.").arg(velkost);
}

TOdstraneneKontakty::TOdstraneneKontakty(Kos& kos, Hostitel& hostitel, QWidget* rodic)
    : QDialog(rodic), kos_(kos), hostitel_(hostitel), hladanie_(new QLineEdit(this)),
      zoznam_(new QTreeWidget(this)), velkost_(new QLabel(this)),
      obnovit_(new QPushButton(QStringLiteral("&Obnoviť"), this)),
      odstranit_(new QPushButton(QStringLiteral("Odstrániť &natrvalo"), this)) {
    setObjectName(QStringLiteral("TOdstraneneKontakty"));
    setWindowTitle(QStringLiteral("Odstránené kontakty"));
    resize(560, 360);
    hladanie_->setObjectName(QStringLiteral("Hladanie"));
    hladanie_->setPlaceholderText(QStringLiteral("Hľadať"));
    hladanie_->setAccessibleName(QStringLiteral("Hľadať"));
    hladanie_->setClearButtonEnabled(true);
    zoznam_->setObjectName(QStringLiteral("Zoznam"));
    zoznam_->setAccessibleName(QStringLiteral("Odstránené kontakty"));
    zoznam_->setRootIsDecorated(false);
    zoznam_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    zoznam_->setHeaderLabels({QStringLiteral("Meno"), QStringLiteral("Mesto"),
                              QStringLiteral("Telefón"), QStringLiteral("Odstránený")});
    zoznam_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    velkost_->setObjectName(QStringLiteral("Velkost"));
    obnovit_->setObjectName(QStringLiteral("Obnovit"));
    odstranit_->setObjectName(QStringLiteral("OdstranitNatrvalo"));
    auto* zavriet = new QPushButton(QStringLiteral("&Zavrieť"), this);
    zavriet->setObjectName(QStringLiteral("Zavriet"));

    auto* tlacidla = new QHBoxLayout;
    tlacidla->addWidget(velkost_, 1);
    tlacidla->addWidget(obnovit_);
    tlacidla->addWidget(odstranit_);
    tlacidla->addWidget(zavriet);
    auto* rozlozenie = new QVBoxLayout(this);
    rozlozenie->addWidget(hladanie_);
    rozlozenie->addWidget(zoznam_, 1);
    rozlozenie->addLayout(tlacidla);

    connect(hladanie_, &QLineEdit::textChanged, this,
            [this] { VykonajBezpecne(hostitel_, this, [this] { Zobraz(); }); });
    connect(zoznam_, &QTreeWidget::itemSelectionChanged, this, [this] {
        const bool vybrane = !zoznam_->selectedItems().isEmpty();
        obnovit_->setEnabled(vybrane);
        odstranit_->setEnabled(vybrane);
    });
    connect(obnovit_, &QPushButton::clicked, this,
            [this] { VykonajBezpecne(hostitel_, this, [this] { Obnov(); }); });
    connect(odstranit_, &QPushButton::clicked, this,
            [this] { VykonajBezpecne(hostitel_, this, [this] { OdstranNatrvalo(); }); });
    connect(zavriet, &QPushButton::clicked, this, &QDialog::accept);
}

// A query left from the last showing is cleared first, so the window opens on the whole trash.
// Clearing it fires textChanged, which draws the old contents until Nacitaj replaces them.
void TOdstraneneKontakty::Spusti() {
    hladanie_->clear();
    VykonajBezpecne(hostitel_, this, [this] { Nacitaj(); });
    zoznam_->setFocus(Qt::OtherFocusReason);
    exec();
}

void TOdstraneneKontakty::Nacitaj() {
    // Emptied before the read, so that when Obsah throws the guard finds no old contacts to draw.
    obsah_.clear();
    zaznamy_.clear();
    // Shown empty when the trash cannot be read, with the failure told.
    const auto zobraz = qScopeGuard([this] { Zobraz(); });
    obsah_ = kos_.Obsah();
    zaznamy_.reserve(obsah_.size());
    for (const OdstranenyKontakt& o : obsah_)
        zaznamy_.push_back(ZaznamSKartou(o.kontakt, o.karta));
}

void TOdstraneneKontakty::Zobraz() {
    zoznam_->clear();
    const Dotaz dotaz = RozoberDotaz(hladanie_->text().toStdString());
    std::uintmax_t bajty = 0;
    QList<QTreeWidgetItem*> polozky;
    for (std::size_t i = 0; i < obsah_.size(); ++i) {
        const OdstranenyKontakt& o = obsah_[i];
        // Counted before the filter, so the label gives the size of the whole trash whatever the
        // query.
        bajty += o.velkost;
        if (!dotaz.Prazdny() && !Zodpoveda(zaznamy_[i], dotaz))
            continue;
        const Kontakt& k = o.kontakt;
        // The space goes in only when both names are filled in, so a contact with just one has no
        // stray blank.
        const QString meno =
            Text(k.meno.empty() || k.priezvisko.empty() ? k.meno + k.priezvisko
                                                        : k.meno + " " + k.priezvisko);
        auto* polozka = new QTreeWidgetItem(
            {meno, Text(k.mesto), Text(k.telefon),
             QDateTime::fromSecsSinceEpoch(o.kedy).toString(QStringLiteral("d. M. yyyy H:mm"))});
        // The row number would not do here, as a query skips contacts: when only contacts 1 and 4
        // match, rows 0 and 1 carry 1 and 4.
        polozka->setData(0, Qt::UserRole, static_cast<qulonglong>(i));
        polozky << polozka;
    }
    zoznam_->addTopLevelItems(polozky);
    // Making the first row current also selects it, so the buttons work at once.
    if (!polozky.isEmpty())
        zoznam_->setCurrentItem(polozky.front());
    velkost_->setText(TextVelkostiKosa(bajty));
    // Set here too, because a list that starts empty sends no selection signal and the buttons,
    // created enabled, would stay so.
    obnovit_->setEnabled(!zoznam_->selectedItems().isEmpty());
    odstranit_->setEnabled(!zoznam_->selectedItems().isEmpty());
}

// Returns copies, which stay valid when Nacitaj empties obsah_. Contacts the query hides have no
// row and so are left out.
std::vector<OdstranenyKontakt> TOdstraneneKontakty::Vybrane() const {
    std::vector<OdstranenyKontakt> vybrane;
    // In the order shown, whatever order they were chosen in.
    for (int r = 0; r < zoznam_->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* polozka = zoznam_->topLevelItem(r);
        if (polozka->isSelected())
            vybrane.push_back(obsah_[polozka->data(0, Qt::UserRole).toULongLong()]);
    }
    return vybrane;
}

void TOdstraneneKontakty::Obnov() {
    const auto vybrane = Vybrane();
    if (vybrane.empty())
        return;
    // Reloads on the way out even if the restore throws partway, so the list shows what the trash
    // holds by then.
    const auto nacitaj = qScopeGuard([this] { Nacitaj(); });
    kos_.Obnov(vybrane);
}

void TOdstraneneKontakty::OdstranNatrvalo() {
    const auto vybrane = Vybrane();
    if (vybrane.empty())
        return;
    const QString otazka =
        vybrane.size() == 1
            ? QStringLiteral("Odstrániť kontakt %1 natrvalo? Už sa nebude dať obnoviť.")
                  .arg(zoznam_->selectedItems().front()->text(0))
            : QStringLiteral("Odstrániť natrvalo vybrané kontakty (%1)? Už sa nebudú dať obnoviť.")
                  .arg(CisloSMedzerami(static_cast<qint64>(vybrane.size())));
    if (!hostitel_.Otazka(this, otazka))
        return;
    // Set only after the consent, so a refusal leaves the rows and the selection as they were.
    const auto nacitaj = qScopeGuard([this] { Nacitaj(); });
    kos_.OdstranNatrvalo(vybrane);
}
