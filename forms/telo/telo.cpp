#include "telo.h"

#include "about.h"
#include "adresy.h"
#include "aplikacia.h"
#include "del1.h"
#include "delete.h"
#include "edit.h"
#include "hostitel.h"
#include "model_zoznamu.h"
#include "prev.h"
#include "pridajk.h"
#include "prikazy_vymeny.h"
#include "sklad.h"
#include "ui_telo.h"
#include "vlast.h"
#include "vystup.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int VyskaPanela = 42;
constexpr int SirkaTlacidla = 59;
constexpr int VyskaTlacidla = 40;
constexpr int SirkaOddelovaca = 8;
constexpr int VyskaPrazdnehoPanela = 8;
constexpr int VyskaStavovehoRiadku = 19;
constexpr int VyskaRiadku = 17;
constexpr int SirkaCisla = 25;
constexpr int PosledyStlpec = 5;
const QPoint MiestoPonukyTlace(247, 82);
const QPoint MiestoNavrhu(269, 177);

// The number column is drawn as a fixed cell, never as part of the selection; the data
// cells have no grid and no focus frame, so a selected row reads as one bar.
class KreslenieBuniek : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& moznosti,
               const QModelIndex& index) const override {
        QStyleOptionViewItem volby = moznosti;
        volby.state &= ~QStyle::State_HasFocus;
        if (index.column() != 0) {
            QStyledItemDelegate::paint(painter, volby, index);
            return;
        }
        const QRect r = volby.rect;
        const QPalette& paleta = volby.palette;
        painter->save();
        painter->fillRect(r, paleta.button());
        painter->setPen(paleta.light().color());
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.topLeft(), r.bottomLeft());
        painter->setPen(paleta.dark().color());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->setPen(paleta.buttonText().color());
        painter->setFont(volby.font);
        painter->drawText(r.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
        painter->restore();
    }
};

// Gives the separators of a menu or toolbar their names, in order.
void PomenujOddelovace(const QWidget& nositel, std::initializer_list<const char*> mena) {
    auto meno = mena.begin();
    for (QAction* akcia : nositel.actions())
        if (akcia->isSeparator() && meno != mena.end())
            akcia->setObjectName(QString::fromLatin1(*meno++));
}

} // namespace

THlavneOkno::THlavneOkno(Sklad& sklad, Hostitel& hostitel, QWidget* rodic)
    : QMainWindow(rodic), ui(std::make_unique<Ui::HlavneOkno>()), sklad_(sklad),
      hostitel_(hostitel), nastavenia_(sklad.Koren()) {
    PripravObrazky();
    ui->setupUi(this);
    move(MiestoNavrhu);
    ramOkna_ = QRect(MiestoNavrhu, size());
    PripravPanel();
    PripravPonuky();
    PripravZoznam();
    Pripoj();
    sklad_.NastavOznamovanie([this](const std::string& text) {
        hostitel_.Informacia(this, QString::fromStdString(text));
    });
    FormCreate();
}

THlavneOkno::~THlavneOkno() {
    sklad_.NastavOznamovanie(nullptr);
}

void THlavneOkno::PripravPanel() {
    ui->ToolBar->setFixedHeight(VyskaPanela);
    PomenujOddelovace(*ui->ToolBar, {"ToolButton7", "ToolButton6"});
    for (QAction* akcia : ui->ToolBar->actions()) {
        QWidget* tlacidlo = ui->ToolBar->widgetForAction(akcia);
        if (akcia->isSeparator())
            tlacidlo->setFixedWidth(SirkaOddelovaca);
        else
            tlacidlo->setFixedSize(SirkaTlacidla, VyskaTlacidla);
    }
    ui->ToolBar2->setFixedHeight(VyskaPrazdnehoPanela);
    ui->DolnyPanel->setFixedHeight(VyskaStavovehoRiadku);
}

void THlavneOkno::PripravPonuky() {
    PomenujOddelovace(*ui->Kontakty1, {"N4", "N3", "N5"});
    PomenujOddelovace(*ui->Edit1, {"N7"});
    PomenujOddelovace(*ui->Nastavenia1, {"N10", "N6"});

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    PopupMenu->addActions({ui->Koprova1, ui->Odstrni1, ui->Tlai1, ui->Editova1});
    PopupMenu->addSeparator();
    PopupMenu->addAction(ui->Uloiakotext2);
    PopupMenu->addSeparator();
    PopupMenu->addAction(ui->Vlastnosti2);
    PomenujOddelovace(*PopupMenu, {"N1", "N2"});

    PopupPrint = new QMenu(this);
    PopupPrint->setObjectName(QStringLiteral("PopupPrint"));
    PopupPrint->addActions({ui->Vybrankontakt1, ui->Celdatabza2});
    PopupPrint->addSeparator();
    PopupPrint->addAction(ui->Nhad2);
    PomenujOddelovace(*PopupPrint, {"N8"});
}

void THlavneOkno::PripravZoznam() {
    QTableView& zoznam = *ui->Zoznam;
    model_ = new ModelZoznamu(sklad_.Zoznam(), this);
    zoznam.setModel(model_);
    zoznam.setItemDelegate(new KreslenieBuniek(&zoznam));
    zoznam.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    zoznam.horizontalHeader()->setFixedHeight(VyskaRiadku);
    zoznam.horizontalHeader()->setSectionsClickable(false);
    zoznam.installEventFilter(this);
    zoznam.viewport()->installEventFilter(this);

    // The row the user chose survives a rebuild as far as the new list reaches, also
    // through the empty list a refresh passes on its way.
    connect(zoznam.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& aktualny) {
                if (!obnovujemVyber_ && aktualny.isValid())
                    vybranyRiadok_ = aktualny.row();
            });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        obnovujemVyber_ = true;
        ui->Zoznam->selectionModel()->setCurrentIndex(
            model_->index(std::min(vybranyRiadok_, model_->rowCount() - 1), 1),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        obnovujemVyber_ = false;
    });
    zoznam.selectionModel()->setCurrentIndex(
        model_->index(0, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void THlavneOkno::Pripoj() {
    const auto spoj = [this](QAction* akcia, void (THlavneOkno::*obsluha)()) {
        connect(akcia, &QAction::triggered, this, obsluha);
    };
    spoj(ui->Pridaniekontaktu1, &THlavneOkno::Pridaniekontaktu1Click);
    spoj(ui->Editovakonatkt1, &THlavneOkno::ZoznamDblClick);
    spoj(ui->Koprovakontakt1, &THlavneOkno::Koprovakontakt1Click);
    spoj(ui->Vymazakontakt1, &THlavneOkno::Vymazakontakt1Click);
    spoj(ui->Vymazavetkykontakty1, &THlavneOkno::Vymazavetkykontakty1Click);
    spoj(ui->Uloiakotext1, &THlavneOkno::Uloiakotext1Click);
    spoj(ui->Nastavenietlae1, &THlavneOkno::Nastavenietlae1Click);
    spoj(ui->Object1, &THlavneOkno::Object1Click);
    spoj(ui->Celdatabza1, &THlavneOkno::Celdatabza1Click);
    spoj(ui->Nhad1, &THlavneOkno::Nhad1Click);
    spoj(ui->Vlastnosti1, &THlavneOkno::Vlastnosti1Click);
    spoj(ui->Skoni1, &THlavneOkno::Skoni1Click);
    spoj(ui->ZobrazDolu, &THlavneOkno::ZobrazDoluClick);
    spoj(ui->ZobrPanely, &THlavneOkno::ZobrPanelyClick);
    spoj(ui->Uloipozciuokna1, &THlavneOkno::Uloipozciuokna1Click);
    spoj(ui->Obnovi1, &THlavneOkno::Obnovi1Click);
    spoj(ui->TARVIKsoftwarevsietiWWW1, &THlavneOkno::TARVIKsoftwarevsietiWWW1Click);
    spoj(ui->OprogrameTobrel1, &THlavneOkno::OprogrameTobrel1Click);

    spoj(ui->ToolButton1, &THlavneOkno::Pridaniekontaktu1Click);
    spoj(ui->ToolButton2, &THlavneOkno::ZoznamDblClick);
    spoj(ui->ToolButton3, &THlavneOkno::Koprovakontakt1Click);
    spoj(ui->ToolButton4, &THlavneOkno::Vymazakontakt1Click);
    spoj(ui->ToolButton5, &THlavneOkno::ToolButton5Click);
    spoj(ui->ToolButton9, &THlavneOkno::Vlastnosti1Click);
    spoj(ui->ToolButton8, &THlavneOkno::Obnovi1Click);

    spoj(ui->Koprova1, &THlavneOkno::Koprovakontakt1Click);
    spoj(ui->Odstrni1, &THlavneOkno::Vymazakontakt1Click);
    spoj(ui->Tlai1, &THlavneOkno::Object1Click);
    spoj(ui->Editova1, &THlavneOkno::ZoznamDblClick);
    spoj(ui->Uloiakotext2, &THlavneOkno::Uloiakotext1Click);
    spoj(ui->Vlastnosti2, &THlavneOkno::Vlastnosti1Click);

    spoj(ui->Vybrankontakt1, &THlavneOkno::Object1Click);
    spoj(ui->Celdatabza2, &THlavneOkno::Celdatabza1Click);
    spoj(ui->Nhad2, &THlavneOkno::Nhad1Click);

    connect(ui->Zoznam, &QAbstractItemView::doubleClicked, this, &THlavneOkno::ZoznamDblClick);
    connect(ui->Zoznam, &QWidget::customContextMenuRequested, this, [this](const QPoint& miesto) {
        PopupMenu->popup(ui->Zoznam->viewport()->mapToGlobal(miesto));
    });

    QWidget* tlacidloTlace = ui->ToolBar->widgetForAction(ui->ToolButton5);
    tlacidloTlace->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tlacidloTlace, &QWidget::customContextMenuRequested, this,
            [this, tlacidloTlace](const QPoint& miesto) {
                PopupPrint->popup(tlacidloTlace->mapToGlobal(miesto));
            });

    // Contacts in and out of other programs: the import, files dropped on the list, and the
    // export of the selected contact or of the whole store.
    auto* vymena = new PrikazyVymeny(sklad_, hostitel_, this);
    vymena->PrijimajPretiahnute(*ui->Zoznam);
    const auto vymenou = [this, vymena](QAction* akcia, auto prikaz) {
        connect(akcia, &QAction::triggered, this, [this, vymena, prikaz] {
            VykonajBezpecne(hostitel_, this, [&] { prikaz(*vymena); });
        });
    };
    vymenou(ui->Importovatkontakty1, [](PrikazyVymeny& v) { v.Importuj(); });
    vymenou(ui->Exportvybrany1, [this](PrikazyVymeny& v) { v.ExportujVybrany(VybranyRiadok()); });
    vymenou(ui->Exportvsetky1, [](PrikazyVymeny& v) { v.ExportujVsetky(); });
}

VystupKontaktov& THlavneOkno::Vystup() {
    if (!vystup_)
        vystup_ = std::make_unique<VystupKontaktov>(sklad_, hostitel_);
    return *vystup_;
}

int THlavneOkno::VybranyRiadok() const {
    const QModelIndex aktualny = ui->Zoznam->currentIndex();
    return aktualny.isValid() ? aktualny.row() + 1 : 0;
}

void THlavneOkno::FormCreate() {
    VykonajBezpecne(hostitel_, this, [this] {
        nastavenia_.OdstranDocasneSubory();

        if (nastavenia_.OknoExistuje()) {
            const PolohaOkna poloha = nastavenia_.NacitajOkno();
            // A damaged file must not ask for a window larger than all screens together.
            const QSize najviac = QGuiApplication::primaryScreen()->virtualSize();
            ramOkna_ = QRect(poloha.vlavo, poloha.hore, std::min(poloha.sirka, najviac.width()),
                             std::min(poloha.vyska, najviac.height()));
            move(ramOkna_.topLeft());
            resize(ramOkna_.size());
        } else {
            hostitel_.Informacia(this, QStringLiteral("Súbor CONFIG.CFG nenájdený!"));
            hostitel_.Informacia(this, QStringLiteral("Vytváram štandardnú konfiguráciu..."));
            const QSize obrazovka = QGuiApplication::primaryScreen()->size();
            const PolohaOkna poloha = StandardnaPoloha(obrazovka.width(), obrazovka.height(),
                                                       ramOkna_.width(), ramOkna_.height());
            nastavenia_.UlozOkno(poloha);
            ramOkna_.moveTo(poloha.vlavo, poloha.hore);
            move(ramOkna_.topLeft());
        }

        ui->Zoznam->horizontalHeader()->resizeSection(0, SirkaCisla);

        sklad_.NastavPocetKontaktov(0);
        if (!sklad_.PocetExistuje()) {
            hostitel_.Informacia(this, QString::fromUtf8(SpravaChybaPoctu));
            hostitel_.Informacia(this, QStringLiteral("Koniec programu"));
            koniecProgramu_ = true;
            return;
        }
        sklad_.NastavPocetKontaktov(sklad_.NacitajPocet());

        if (!nastavenia_.StavovyRiadokZobrazeny()) {
            ui->DolnyPanel->hide();
            ui->ZobrazDolu->setChecked(false);
        }
        if (!nastavenia_.PanelZobrazeny()) {
            ui->ToolBar->hide();
            ui->ZobrPanely->setChecked(false);
        }
    });
}

void THlavneOkno::FormShow() {
    VykonajBezpecne(hostitel_, this, [this] { sklad_.NacitajZoznam(); });
}

void THlavneOkno::FormResize() {
    VykonajBezpecne(hostitel_, this, [this] {
        // The width inside the frame and the scroll bar: the last column ends at the list's
        // visible right edge, so no horizontal scroll bar is needed while the columns fit.
        QHeaderView& hlavicka = *ui->Zoznam->horizontalHeader();
        int zvysok = ui->Zoznam->viewport()->width();
        for (int stlpec = 0; stlpec < PosledyStlpec; ++stlpec)
            zvysok -= hlavicka.sectionSize(stlpec);
        if (zvysok > 0)
            hlavicka.resizeSection(PosledyStlpec, zvysok);
    });
}

void THlavneOkno::showEvent(QShowEvent* udalost) {
    QMainWindow::showEvent(udalost);
    if (zobrazene_)
        return;
    zobrazene_ = true;
    PrisposobRamu();
    FormShow();
}

bool THlavneOkno::event(QEvent* udalost) {
    const bool vysledok = QMainWindow::event(udalost);
    switch (udalost->type()) {
    case QEvent::Move:
    case QEvent::WindowActivate:
    case QEvent::Paint:
        if (zobrazene_)
            PrisposobRamu();
        break;
    default:
        break;
    }
    return vysledok;
}

void THlavneOkno::PrisposobRamu() {
    // The stored place and size are the outer frame's. The window manager's frame is known
    // only some moments after the first showing, and a window placed before it may have
    // had its inner corner put at the stored place.
    if (ramPrisposobeny_)
        return;
    const QSize ramec = frameGeometry().size() - size();
    if (ramec.isNull())
        return;
    ramPrisposobeny_ = true;
    move(ramOkna_.topLeft());
    resize(ramOkna_.size() - ramec);
}

bool THlavneOkno::eventFilter(QObject* objekt, QEvent* udalost) {
    // The list fills the window's width, so its resize is the window's; the layout has
    // placed it by then, which the window's own resize event cannot rely on. The visible
    // part also narrows when the vertical scroll bar appears.
    if (objekt == ui->Zoznam->viewport() && udalost->type() == QEvent::Resize)
        FormResize();
    // A right click opens the context menu on the row chosen before; it must not move the
    // selection the way a view moves it on any mouse press.
    if (objekt == ui->Zoznam->viewport()) {
        switch (udalost->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(udalost)->button() == Qt::RightButton)
                return true;
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(objekt, udalost);
}

QMenu* THlavneOkno::createPopupMenu() {
    // The bars are shown and hidden only through the Nastavenia menu; the thin bar never.
    return nullptr;
}

void THlavneOkno::ZobrazDoluClick() {
    VykonajBezpecne(hostitel_, this, [this] {
        const bool zobrazeny = ui->ZobrazDolu->isChecked();
        ui->DolnyPanel->setVisible(zobrazeny);
        nastavenia_.UlozStavovyRiadok(zobrazeny);
    });
}

void THlavneOkno::ZobrPanelyClick() {
    VykonajBezpecne(hostitel_, this, [this] {
        const bool zobrazeny = ui->ZobrPanely->isChecked();
        ui->ToolBar->setVisible(zobrazeny);
        nastavenia_.UlozPanel(zobrazeny);
    });
}

void THlavneOkno::Uloipozciuokna1Click() {
    VykonajBezpecne(hostitel_, this, [this] {
        const QRect ramec = frameGeometry();
        nastavenia_.UlozOkno({ramec.x(), ramec.y(), ramec.width(), ramec.height()});
    });
}

void THlavneOkno::Obnovi1Click() {
    VykonajBezpecne(hostitel_, this, [this] { sklad_.Obnov(); });
}

void THlavneOkno::Skoni1Click() {
    VykonajBezpecne(hostitel_, this, [this] { close(); });
}

void THlavneOkno::ToolButton5Click() {
    VykonajBezpecne(hostitel_, this, [this] { PopupPrint->popup(pos() + MiestoPonukyTlace); });
}

// The commands on contacts, their texts and the dialogs.

void THlavneOkno::Pridaniekontaktu1Click() {
    VykonajBezpecne(hostitel_, this, [this] { okna_.AddKontakt->Spusti(sklad_); });
}

void THlavneOkno::ZoznamDblClick() {
    VykonajBezpecne(hostitel_, this, [this] { okna_.Editovanie->Spusti(sklad_, VybranyRiadok()); });
}

void THlavneOkno::Vlastnosti1Click() {
    VykonajBezpecne(hostitel_, this, [this] { okna_.Vlastnosti->Spusti(sklad_, VybranyRiadok()); });
}

void THlavneOkno::Koprovakontakt1Click() {
    VykonajBezpecne(hostitel_, this, [this] { Vystup().KopirujKontakt(VybranyRiadok()); });
}

void THlavneOkno::Vymazakontakt1Click() {
    VykonajBezpecne(hostitel_, this, [this] {
        const int n = VybranyRiadok();
        if (!sklad_.KontaktExistuje(n) || !okna_.DelJeden->Potvrdene())
            return;
        sklad_.OdstranKontakt(n);
    });
}

void THlavneOkno::Vymazavetkykontakty1Click() {
    VykonajBezpecne(hostitel_, this, [this] {
        if (okna_.DelKontakt->Potvrdene())
            sklad_.OdstranVsetky();
    });
}

void THlavneOkno::Uloiakotext1Click() {
    VykonajBezpecne(hostitel_, this, [this] { Vystup().UlozAkoText(this, VybranyRiadok()); });
}

void THlavneOkno::Object1Click() {
    VykonajBezpecne(hostitel_, this, [this] { Vystup().TlacKontakt(this, VybranyRiadok()); });
}

void THlavneOkno::Celdatabza1Click() {
    VykonajBezpecne(hostitel_, this, [this] { Vystup().TlacDatabazu(this); });
}

void THlavneOkno::Nhad1Click() {
    VykonajBezpecne(hostitel_, this, [this] { okna_.Preview->Nahlad(sklad_, VybranyRiadok()); });
}

void THlavneOkno::Nastavenietlae1Click() {
    VykonajBezpecne(hostitel_, this, [this] { Vystup().NastavenieTlace(this); });
}

void THlavneOkno::OprogrameTobrel1Click() {
    VykonajBezpecne(hostitel_, this, [this] { okna_.AboutBox->Zobraz(); });
}

void THlavneOkno::TARVIKsoftwarevsietiWWW1Click() {
    VykonajBezpecne(hostitel_, this, [this] {
        OtvorStrankuVyrobcu(hostitel_, this, QString::fromUtf8(WebVyrobcu));
    });
}
