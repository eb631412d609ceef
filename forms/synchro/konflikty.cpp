/*
 * Lets the user choose, for each differing value, whether the one here or the one on the server
 * holds. Spusti rebuilds the table with one row and one button group for each difference, runs the
 * dialog and reads the choices back from the groups. volby_ keeps the groups in the order of the
 * input, so answer i belongs to difference i. Each toggle runs PovolOk, which keeps OK disabled
 * until every row has a choice.
 */
#include "konflikty.h"
#include "ui_konflikty.h"

#include "okna.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

constexpr int StlpecKontaktu = 0;
constexpr int StlpecPola = 1;
constexpr int StlpecTu = 2;
constexpr int StlpecServera = 3;

// An empty value gets a visible placeholder, as a radio button without text would be hard to tell
// apart. The accessible name carries the side, which otherwise only the column shows, and the
// tooltip gives the whole value where the column cuts it off.
QRadioButton* Volba(const QString& hodnota, const QString& strana) {
    auto* volba = new QRadioButton(hodnota.isEmpty() ? QStringLiteral("(prázdne)") : hodnota);
    volba->setAccessibleName(QStringLiteral("%1: %2").arg(strana, hodnota));
    volba->setToolTip(hodnota);
    return volba;
}

} // namespace

TRozdielneHodnoty::TRozdielneHodnoty(QWidget* rodic)
    : QDialog(rodic), ui(std::make_unique<Ui::TRozdielneHodnoty>()) {
    ui->setupUi(this);
    ok_ = ui->Tlacidla->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("Ok"));
    QPushButton* zrusit =
        ui->Tlacidla->addButton(QStringLiteral("Zrušiť"), QDialogButtonBox::RejectRole);
    zrusit->setObjectName(QStringLiteral("Zrusit"));
    connect(ui->Tlacidla, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->Tlacidla, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->VsetkyTu, &QPushButton::clicked, this, [this] { VyberVsetky(PlatnaHodnota::Tu); });
    connect(ui->VsetkyZoServera, &QPushButton::clicked, this,
            [this] { VyberVsetky(PlatnaHodnota::NaServeri); });
    QHeaderView& hlavicka = *ui->Hodnoty->horizontalHeader();
    hlavicka.setSectionResizeMode(StlpecKontaktu, QHeaderView::ResizeToContents);
    hlavicka.setSectionResizeMode(StlpecPola, QHeaderView::ResizeToContents);
    hlavicka.setSectionResizeMode(StlpecTu, QHeaderView::Stretch);
    hlavicka.setSectionResizeMode(StlpecServera, QHeaderView::Stretch);
    hlavicka.setSectionsClickable(false);
}

TRozdielneHodnoty::~TRozdielneHodnoty() = default;

std::optional<std::vector<PlatnaHodnota>>
TRozdielneHodnoty::Spusti(const std::vector<RozdielnaHodnota>& hodnoty) {
    // The groups belong to the dialog, not to the table, so clearing the table would leave those
    // of the previous showing alive.
    for (QButtonGroup* volba : volby_)
        delete volba;
    volby_.clear();
    QTableWidget& tabulka = *ui->Hodnoty;
    tabulka.clearContents();
    tabulka.setRowCount(static_cast<int>(hodnoty.size()));
    for (std::size_t i = 0; i < hodnoty.size(); ++i) {
        const RozdielnaHodnota& h = hodnoty[i];
        const int riadok = static_cast<int>(i);
        tabulka.setItem(riadok, StlpecKontaktu, new QTableWidgetItem(h.kontakt));
        tabulka.setItem(riadok, StlpecPola, new QTableWidgetItem(h.pole));
        // Radio buttons under one parent exclude each other, so without a group for each row the
        // whole table would allow a single choice.
        auto* skupina = new QButtonGroup(this);
        QRadioButton* tu = Volba(h.tu, QStringLiteral("Tu"));
        QRadioButton* naServeri = Volba(h.naServeri, QStringLiteral("Na serveri"));
        // The enum value serves as the button id and is cast back when the choices are read. It
        // must not be negative, as checkedId gives -1 when nothing is chosen.
        skupina->addButton(tu, static_cast<int>(PlatnaHodnota::Tu));
        skupina->addButton(naServeri, static_cast<int>(PlatnaHodnota::NaServeri));
        connect(skupina, &QButtonGroup::idToggled, this, &TRozdielneHodnoty::PovolOk);
        tabulka.setCellWidget(riadok, StlpecTu, tu);
        tabulka.setCellWidget(riadok, StlpecServera, naServeri);
        volby_.push_back(skupina);
    }
    tabulka.resizeRowsToContents();
    tabulka.scrollToTop();
    // No button has been toggled yet, so the state of OK is set by hand. With no differences it is
    // enabled, and accepting gives an empty list, which is distinct from the nullopt of a cancel.
    PovolOk();
    if (tabulka.rowCount() > 0)
        tabulka.cellWidget(0, StlpecTu)->setFocus();
    CentrujNaObrazovke(*this);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<PlatnaHodnota> vybrane;
    for (const QButtonGroup* volba : volby_)
        vybrane.push_back(static_cast<PlatnaHodnota>(volba->checkedId()));
    return vybrane;
}

// Checking one side unchecks the other in its group, so earlier single choices are overwritten.
// Rows can still be changed one by one afterwards.
void TRozdielneHodnoty::VyberVsetky(PlatnaHodnota strana) {
    for (QButtonGroup* volba : volby_)
        volba->button(static_cast<int>(strana))->setChecked(true);
}

// With three rows and two answered, the third group gives -1 and OK stays disabled.
void TRozdielneHodnoty::PovolOk() {
    ok_->setEnabled(std::all_of(volby_.begin(), volby_.end(),
                                [](const QButtonGroup* volba) { return volba->checkedId() >= 0; }));
}
