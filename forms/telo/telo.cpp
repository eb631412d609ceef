#include "telo.h"

#include "about.h"
#include "adresy.h"
#include "chyba_suboru.h"
#include "del1.h"
#include "delete.h"
#include "dupl.h"
#include "edit.h"
#include "hostitel.h"
#include "kreslenie_buniek.h"
#include "model_zoznamu.h"
#include "odstranene_kontakty.h"
#include "okna.h"
#include "pole_hladania.h"
#include "prev.h"
#include "pridajk.h"
#include "prikazy_vymeny.h"
#include "riadenie_synchronizacie.h"
#include "sklad.h"
#include "straz_modalnych_okien.h"
#include "ui_telo.h"
#include "ulozenie.h"
#include "vlast.h"
#include "vystup.h"
#include "vyvoz_vcard.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

constexpr int VyskaPanela = 42;
constexpr int SirkaTlacidla = 59;
constexpr int VyskaTlacidla = 40;
constexpr int SirkaOddelovaca = 8;
constexpr int VyskaPrazdnehoPanela = 8;
constexpr int VyskaStavovehoRiadku = 19;
constexpr int VyskaRiadku = 17;
constexpr int VyskaHladania = 21;
constexpr int SirkaCisla = 25;
// The number is drawn 2 pixels from the cell's left edge, before its 1-pixel right line.
constexpr int OkrajeCisla = 4;
constexpr int PoslednyStlpec = 5;
const QPoint MiestoPonukyTlace(247, 82);
const QPoint MiestoNavrhu(269, 177);
// How long a note of what a command did stays on the status line, in milliseconds.
constexpr int TrvanieOznamu = 6000;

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
      hostitel_(hostitel), nastavenia_(sklad.Koren()), premenovanie_(sklad, hostitel, *this),
      vyvoz_(sklad, hostitel), kos_(sklad), vymena_(new PrikazyVymeny(sklad, hostitel, this)),
      synchronizacia_(new RiadenieSynchronizacie(nastavenia_, hostitel, *this)),
      oneskoreniePriebehu_(OneskoreniePriebehu), cakanieNaImport_(new QTimer(this)) {
    ui->setupUi(this);
    move(MiestoNavrhu);
    ramOkna_ = QRect(MiestoNavrhu, size());
    PripravPanel();
    PripravPonuky();
    PripravZoznam();
    qApp->installEventFilter(new StrazModalnychOkien(this));
    Pripoj();
    NastavKlavesy();
    PripravHladanie();
    PripravSynchronizaciu();
    sklad_.NastavOznamovanie([this](const std::string& text) {
        hostitel_.Informacia(this, QString::fromStdString(text));
    });
    // Files received while the window is busy wait for it, looked at every moment.
    cakanieNaImport_->setInterval(100);
    connect(cakanieNaImport_, &QTimer::timeout, this, &THlavneOkno::ImportujPrijate);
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

    for (QMenu* ponuka : {ui->Kontakty1, ui->Edit1, ui->Nastavenia1, ui->Pomocnk1})
        ponuka->installEventFilter(this);
}

bool THlavneOkno::PrepniPonuku(const QKeyEvent& klaves) {
    if (klaves.modifiers() != Qt::AltModifier || klaves.text().isEmpty())
        return false;
    // Inside the "Tlačiť" submenu Qt would take Alt+K for the "Skončiť" item of the menu
    // around it and end the program.
    const QKeySequence skratka(QKeyCombination(Qt::AltModifier, Qt::Key(klaves.key())));
    for (QAction* akcia : ui->MainMenu1->actions()) {
        if (QKeySequence::mnemonic(akcia->text()) != skratka)
            continue;
        if (ui->MainMenu1->activeAction() == akcia)
            akcia->menu()->setActiveAction(nullptr);
        ui->MainMenu1->setActiveAction(akcia);
        break;
    }
    return true;
}

void THlavneOkno::PripravZoznam() {
    QTableView& zoznam = *ui->Zoznam;
    model_ = new ModelZoznamu(sklad_.Zoznam(), this);
    zoznam.setModel(model_);
    zoznam.setItemDelegate(new KreslenieBuniek(&zoznam));
    zoznam.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    zoznam.horizontalHeader()->setFixedHeight(VyskaRiadku);
    zoznam.installEventFilter(this);
    zoznam.viewport()->installEventFilter(this);

    // The model keeps the row the user chose, so that the selection survives every reset.
    connect(zoznam.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& aktualny) {
                if (!obnovujemVyber_ && aktualny.isValid())
                    model_->ZapamatajVyber(aktualny.row());
            });
    connect(model_, &QAbstractItemModel::modelReset, this, &THlavneOkno::ObnovVyber);
    zoznam.selectionModel()->setCurrentIndex(
        model_->index(0, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    // A click below the last row, a Ctrl+click on the selected row or a drag over no row
    // empty the view's selection while its current row stays: the commands would act on a
    // row the user no longer sees.
    connect(zoznam.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &THlavneOkno::DrzVyber);
    connect(zoznam.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &THlavneOkno::DrzVyber);

    sirkaCisla_ = SirkaCisla;
    connect(model_, &QAbstractItemModel::rowsInserted, this, &THlavneOkno::PrisposobStlpecCisla);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &THlavneOkno::PrisposobStlpecCisla);
    connect(model_, &QAbstractItemModel::modelReset, this, &THlavneOkno::PrisposobStlpecCisla);
}

void THlavneOkno::DrzVyber() {
    QItemSelectionModel& vyber = *ui->Zoznam->selectionModel();
    const QModelIndex aktualny = vyber.currentIndex();
    if (obnovujemVyber_ || !aktualny.isValid() || vyber.isRowSelected(aktualny.row()))
        return;
    vyber.select(aktualny, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void THlavneOkno::PrisposobStlpecCisla() {
    // The highest number is the widest: digits are equally wide. A cut number would read as
    // another contact's.
    const int najvyssie = model_->NajvyssieCislo();
    const QString cislo =
        najvyssie > 0 ? QString::fromStdString(sklad_.Zoznam().Text(najvyssie, 0)) : QString();
    const int sirka =
        std::max(SirkaCisla, ui->Zoznam->fontMetrics().horizontalAdvance(cislo) + OkrajeCisla);
    if (sirka == sirkaCisla_)
        return;
    sirkaCisla_ = sirka;
    ui->Zoznam->horizontalHeader()->resizeSection(0, sirka);
    FormResize();
}

void THlavneOkno::Pripoj() {
    // Each handler with every menu item, toolbar button, context-menu item and print-popup
    // item that runs it; all run inside the one error guard.
    struct Prikaz {
        void (THlavneOkno::*obsluha)();
        QList<QAction*> akcie;
    };
    const Prikaz prikazy[] = {
        {&THlavneOkno::Pridaniekontaktu1Click, {ui->Pridaniekontaktu1, ui->ToolButton1}},
        {&THlavneOkno::ZoznamDblClick, {ui->Editovakonatkt1, ui->ToolButton2, ui->Editova1}},
        {&THlavneOkno::Koprovakontakt1Click, {ui->Koprovakontakt1, ui->ToolButton3, ui->Koprova1}},
        {&THlavneOkno::Vymazakontakt1Click, {ui->Vymazakontakt1, ui->ToolButton4, ui->Odstrni1}},
        {&THlavneOkno::Vymazavetkykontakty1Click, {ui->Vymazavetkykontakty1}},
        {&THlavneOkno::Uloiakotext1Click, {ui->Uloiakotext1, ui->Uloiakotext2}},
        {&THlavneOkno::Nastavenietlae1Click, {ui->Nastavenietlae1}},
        {&THlavneOkno::Object1Click, {ui->Object1, ui->Tlai1, ui->Vybrankontakt1}},
        {&THlavneOkno::Celdatabza1Click, {ui->Celdatabza1, ui->Celdatabza2}},
        {&THlavneOkno::Nhad1Click, {ui->Nhad1, ui->Nhad2}},
        {&THlavneOkno::Vlastnosti1Click, {ui->Vlastnosti1, ui->ToolButton9, ui->Vlastnosti2}},
        {&THlavneOkno::Skoni1Click, {ui->Skoni1}},
        {&THlavneOkno::ZobrazDoluClick, {ui->ZobrazDolu}},
        {&THlavneOkno::ZobrPanelyClick, {ui->ZobrPanely}},
        {&THlavneOkno::Uloipozciuokna1Click, {ui->Uloipozciuokna1}},
        {&THlavneOkno::Obnovi1Click, {ui->Obnovi1, ui->ToolButton8}},
        {&THlavneOkno::ToolButton5Click, {ui->ToolButton5}},
        {&THlavneOkno::TARVIKsoftwarevsietiWWW1Click, {ui->TARVIKsoftwarevsietiWWW1}},
        {&THlavneOkno::OprogrameTobrel1Click, {ui->OprogrameTobrel1}},
        {&THlavneOkno::Hladat1Click, {ui->Hladat1}},
        {&THlavneOkno::Importovatkontakty1Click, {ui->Importovatkontakty1}},
        {&THlavneOkno::Exportvybrany1Click, {ui->Exportvybrany1}},
        {&THlavneOkno::Exportnajdene1Click, {ui->Exportnajdene1}},
        {&THlavneOkno::Exportvsetky1Click, {ui->Exportvsetky1}},
        {&THlavneOkno::Najstduplicitne1Click, {ui->Najstduplicitne1}},
        {&THlavneOkno::Spat1Click, {ui->Spat1}},
        {&THlavneOkno::Odstranene1Click, {ui->Odstranene1}},
        {&THlavneOkno::Synchronizovat1Click, {ui->Synchronizovat1}},
        {&THlavneOkno::Synchronizacia1Click, {ui->Synchronizacia1}},
    };
    for (const auto& [obsluha, akcie] : prikazy)
        for (QAction* akcia : akcie)
            connect(akcia, &QAction::triggered, this,
                    [this, obsluha = obsluha] { Vykonaj(obsluha); });

    connect(ui->Zoznam, &QAbstractItemView::doubleClicked, this,
            [this] { Vykonaj(&THlavneOkno::ZoznamDblClick); });
    connect(ui->Zoznam, &QWidget::customContextMenuRequested, this, [this](const QPoint& miesto) {
        PopupMenu->popup(ui->Zoznam->viewport()->mapToGlobal(miesto));
    });

    QWidget* tlacidloTlace = ui->ToolBar->widgetForAction(ui->ToolButton5);
    tlacidloTlace->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tlacidloTlace, &QWidget::customContextMenuRequested, this,
            [this, tlacidloTlace](const QPoint& miesto) {
                PopupPrint->popup(tlacidloTlace->mapToGlobal(miesto));
            });

    // Files dropped on the list are imported.
    vymena_->PrijimajPretiahnute(*ui->Zoznam);
    connect(vymena_, &PrikazyVymeny::Importovane, this, [this](int prvy, int pocet) {
        VykonajBezpecne(hostitel_, this, [&] { kos_.ZaznamenajImport(prvy, pocet); });
        ObnovSpat();
    });
}

void THlavneOkno::NastavKlavesy() {
    // Every key of the window's commands is set here, and each acts from anywhere in the
    // window: the search box lets them all through.
    QList<QKeySequence> hladat = QKeySequence::keyBindings(QKeySequence::Find);
    if (!hladat.contains(QKeySequence(Qt::CTRL | Qt::Key_F)))
        hladat.prepend(QKeySequence(Qt::CTRL | Qt::Key_F));
    const std::pair<QAction*, QList<QKeySequence>> klavesy[] = {
        {ui->Koprovakontakt1, {QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {ui->Vymazakontakt1, {QKeySequence(Qt::CTRL | Qt::Key_Delete)}},
        {ui->Obnovi1, {QKeySequence(Qt::Key_F5)}},
        {ui->Hladat1, hladat},
        {ui->Spat1, {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {ui->Synchronizovat1, {QKeySequence(Qt::Key_F9)}},
    };
    QList<const QAction*> akcie;
    for (const auto& [akcia, klavesyAkcie] : klavesy) {
        akcia->setShortcuts(klavesyAkcie);
        akcie << akcia;
    }
    ui->Hladanie->PrepustajKlavesy(akcie);
}

void THlavneOkno::Vykonaj(void (THlavneOkno::*obsluha)()) {
    ++rozpracovane_;
    VykonajBezpecne(hostitel_, this, [this, obsluha] { (this->*obsluha)(); });
    --rozpracovane_;
    ObnovSpat();
}

VystupKontaktov& THlavneOkno::Vystup() {
    if (!vystup_)
        vystup_ = std::make_unique<VystupKontaktov>(sklad_, hostitel_);
    return *vystup_;
}

int THlavneOkno::VybranyRiadok() const {
    // The highlighted row, so that a command never acts on a row the user cannot see.
    const QModelIndexList riadky = ui->Zoznam->selectionModel()->selectedRows();
    if (riadky.size() != 1)
        return 0;
    const int n = model_->CisloKontaktu(riadky.front().row());
    return n > 0 ? n : sklad_.Zoznam().PocetKontaktovychRiadkov() + 1;
}

void THlavneOkno::FormCreate() {
    // The names a folder copied from Windows spells otherwise are put right first, before
    // anything reads the store by its right names or repairs its count. While they stay,
    // nothing of the folder is read or written: the window takes its default place.
    nazvySpravne_ = premenovanie_.OpravNazvy(true);
    if (!nazvySpravne_) {
        const QSize obrazovka = QGuiApplication::primaryScreen()->size();
        const PolohaOkna stred = StandardnaPoloha(obrazovka.width(), obrazovka.height(),
                                                  ramOkna_.width(), ramOkna_.height());
        ramOkna_.moveTo(stred.vlavo, stred.hore);
        move(ramOkna_.topLeft());
        ui->Zoznam->horizontalHeader()->resizeSection(0, SirkaCisla);
        return;
    }
    VykonajBezpecne(hostitel_, this, [this] { nastavenia_.OdstranDocasneSubory(); });

    // Each setting fails on its own, with its message and its default: a damaged settings
    // file must not keep the contacts from being read.
    VykonajBezpecne(hostitel_, this, [this] { NastavPolohuOkna(); });

    ui->Zoznam->horizontalHeader()->resizeSection(0, SirkaCisla);

    sklad_.NastavPocetKontaktov(0);
    if (!sklad_.PocetExistuje()) {
        hostitel_.Informacia(this, QString::fromUtf8(SpravaChybaPoctu));
        hostitel_.Informacia(this, QStringLiteral("Koniec programu"));
        koniecProgramu_ = true;
        return;
    }
    VykonajBezpecne(hostitel_, this, [this] { sklad_.NacitajPocetKontaktov(); });
    // An error in the count file itself ends the start-up steps.
    if (!sklad_.PocetZnamy())
        return;

    VykonajBezpecne(hostitel_, this, [this] {
        if (!nastavenia_.StavovyRiadokZobrazeny()) {
            ui->DolnyPanel->hide();
            ui->ZobrazDolu->setChecked(false);
        }
    });
    VykonajBezpecne(hostitel_, this, [this] {
        if (!nastavenia_.PanelZobrazeny()) {
            ui->ToolBar->hide();
            ui->ZobrPanely->setChecked(false);
        }
        Zorad(nastavenia_.NacitajTriedenie());
    });
}

void THlavneOkno::NastavPolohuOkna() {
    const QSize obrazovka = QGuiApplication::primaryScreen()->size();
    const PolohaOkna stred = StandardnaPoloha(obrazovka.width(), obrazovka.height(),
                                              ramOkna_.width(), ramOkna_.height());
    if (!nastavenia_.OknoExistuje()) {
        hostitel_.Informacia(this, QStringLiteral("Súbor CONFIG.CFG nenájdený!"));
        hostitel_.Informacia(this, QStringLiteral("Vytváram štandardnú konfiguráciu..."));
        // Centred also when the file cannot be made.
        ramOkna_.moveTo(stred.vlavo, stred.hore);
        move(ramOkna_.topLeft());
        nastavenia_.UlozOkno(stred);
        return;
    }
    PolohaOkna poloha;
    try {
        poloha = nastavenia_.NacitajOkno(stred);
    } catch (const ChybaSuboru&) {
        // Centred, the place a damaged file is written anew with.
        ramOkna_.moveTo(stred.vlavo, stred.hore);
        move(ramOkna_.topLeft());
        throw;
    }
    // A damaged file must not ask for a window larger than all screens together.
    const QSize najviac = QGuiApplication::primaryScreen()->virtualSize();
    ramOkna_ = QRect(poloha.vlavo, poloha.hore, std::min(poloha.sirka, najviac.width()),
                     std::min(poloha.vyska, najviac.height()));
    move(ramOkna_.topLeft());
    resize(ramOkna_.size());
}

void THlavneOkno::FormShow() {
    if (nazvySpravne_) {
        VykonajBezpecne(hostitel_, this, [this] { sklad_.NacitajZoznam(); });
        PonukniSkryteKontakty();
    }
    ObnovSpat();
    premenovanie_.HladajNazvyVedlaSpravnych([this] {
        startDokonceny_ = true;
        if (nazvySpravne_)
            synchronizacia_->Zacni();
    });
}

void THlavneOkno::PonukniSkryteKontakty() {
    // After the list build's own notices: they may have lowered the count.
    VykonajBezpecne(hostitel_, this, [this] {
        const int pocet = sklad_.PocetKontaktov();
        const int najvyssi = sklad_.NajvyssiZaznamNadPoctom();
        if (najvyssi <= pocet)
            return;
        const QString otazka =
            QStringLiteral("V priečinku je viac kontaktov (%1), ako uvádza config.cfg (%2). "
                           "Opraviť počet?")
                .arg(CisloSMedzerami(najvyssi), CisloSMedzerami(pocet));
        if (hostitel_.Otazka(this, otazka))
            sklad_.ZvysPocet(najvyssi);
    });
}

void THlavneOkno::FormResize() {
    VykonajBezpecne(hostitel_, this, [this] {
        // The width inside the frame and the scroll bar: the last column ends at the list's
        // visible right edge, so no horizontal scroll bar is needed while the columns fit.
        QHeaderView& hlavicka = *ui->Zoznam->horizontalHeader();
        int zvysok = ui->Zoznam->viewport()->width();
        for (int stlpec = 0; stlpec < PoslednyStlpec; ++stlpec)
            zvysok -= hlavicka.sectionSize(stlpec);
        if (zvysok > 0)
            hlavicka.resizeSection(PoslednyStlpec, zvysok);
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
    if (udalost->type() == QEvent::KeyPress && qobject_cast<QMenu*>(objekt) &&
        PrepniPonuku(*static_cast<QKeyEvent*>(udalost)))
        return true;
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
    const bool zobrazeny = ui->ZobrazDolu->isChecked();
    ui->DolnyPanel->setVisible(zobrazeny);
    nastavenia_.UlozStavovyRiadok(zobrazeny);
}

void THlavneOkno::ZobrPanelyClick() {
    const bool zobrazeny = ui->ZobrPanely->isChecked();
    ui->ToolBar->setVisible(zobrazeny);
    nastavenia_.UlozPanel(zobrazeny);
}

void THlavneOkno::Uloipozciuokna1Click() {
    const QRect ramec = frameGeometry();
    nastavenia_.UlozOkno({ramec.x(), ramec.y(), ramec.width(), ramec.height()});
}

void THlavneOkno::Obnovi1Click() {
    if (!premenovanie_.OpravNazvy(false))
        return;
    VykonajBezpecne(hostitel_, this, [this] { sklad_.Obnov(); });
    PonukniSkryteKontakty();
}

void THlavneOkno::Skoni1Click() {
    close();
}

void THlavneOkno::ToolButton5Click() {
    PopupPrint->popup(pos() + MiestoPonukyTlace);
}

// The commands on contacts, their texts and the dialogs.

void THlavneOkno::Pridaniekontaktu1Click() {
    okna_.value().AddKontakt().Spusti(sklad_, hostitel_);
}

void THlavneOkno::ZoznamDblClick() {
    okna_.value().Editovanie().Spusti(sklad_, hostitel_, VybranyRiadok(), &kos_);
}

void THlavneOkno::Vlastnosti1Click() {
    const int n = VybranyRiadok();
    okna_.value().Vlastnosti().Spusti(
        sklad_, n, sklad_.KontaktNaVyber(n) ? sklad_.CitajKartu(n) : std::nullopt);
}

void THlavneOkno::Koprovakontakt1Click() {
    Vystup().KopirujKontakt(VybranyRiadok());
}

void THlavneOkno::Vymazakontakt1Click() {
    const int n = VybranyRiadok();
    if (!sklad_.KontaktNaVyber(n) || !okna_.value().DelJeden().Potvrdene())
        return;
    kos_.OdstranKontakt(n);
    // A contact without a name is told without one.
    const QString meno =
        kos_.Kroky().empty() ? QString() : QString::fromStdString(kos_.Kroky().back().meno);
    ui->DolnyPanel->showMessage(QStringLiteral("Kontakt %1bol odstránený. Ctrl+Z ho vráti.")
                                    .arg(meno.isEmpty() ? QString() : meno + u' '),
                                TrvanieOznamu);
}

void THlavneOkno::Vymazavetkykontakty1Click() {
    // Every contact goes, also those a search keeps from the list; the question says so.
    const int pocet = sklad_.PocetKontaktov();
    const int skryte = model_->Hlada() ? std::max(0, pocet - model_->PocetNajdenych()) : 0;
    if (!okna_.value().DelKontakt().Potvrdene(pocet, skryte))
        return;
    // Every record is a file to remove: a large store takes seconds.
    PriebehPrace priebeh(this, QStringLiteral("Odstránenie kontaktov"),
                         QStringLiteral("Odstraňujú sa kontakty..."), sklad_.PocetKontaktov(),
                         oneskoreniePriebehu_);
    kos_.OdstranVsetky([&](int odstranene) {
        priebeh.setValue(odstranene);
        return !priebeh.wasCanceled();
    });
    priebeh.reset();
    if (sklad_.PocetKontaktov() > 0)
        hostitel_.Informacia(
            this, QStringLiteral("Odstraňovanie sa zrušilo; v adresári zostalo kontaktov: %1.")
                      .arg(sklad_.PocetKontaktov()));
}

void THlavneOkno::NastavOneskoreniePriebehu(int milisekundy) {
    oneskoreniePriebehu_ = milisekundy;
    vymena_->NastavOneskoreniePriebehu(milisekundy);
}

void THlavneOkno::PrijmiSubory(const QStringList& subory) {
    prijateSubory_.append(subory);
    if (zobrazene_)
        DoPopredia();
    cakanieNaImport_->start();
}

void THlavneOkno::DoPopredia() {
    if (QWidget* modalne = QApplication::activeModalWidget()) {
        ObnovModalne(*modalne);
        return;
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void THlavneOkno::ImportujPrijate() {
    if (prijateSubory_.isEmpty()) {
        cakanieNaImport_->stop();
        return;
    }
    // An import inside another command could change the store under it, and a summary
    // inside an open dialog would hide behind it.
    if (!zobrazene_ || !startDokonceny_ || rozpracovane_ > 0 || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget())
        return;
    const QStringList subory = prijateSubory_.takeFirst();
    ++rozpracovane_;
    VykonajBezpecne(hostitel_, this, [&] { vymena_->ImportujSubory(subory); });
    --rozpracovane_;
}

void THlavneOkno::Uloiakotext1Click() {
    Vystup().UlozAkoText(this, VybranyRiadok());
}

void THlavneOkno::Object1Click() {
    Vystup().TlacKontakt(this, VybranyRiadok());
}

void THlavneOkno::Celdatabza1Click() {
    Vystup().TlacDatabazu(this);
}

void THlavneOkno::Nhad1Click() {
    okna_.value().Preview().Nahlad(sklad_, VybranyRiadok());
}

void THlavneOkno::Nastavenietlae1Click() {
    Vystup().NastavenieTlace(this);
}

void THlavneOkno::OprogrameTobrel1Click() {
    okna_.value().AboutBox().Zobraz();
}

void THlavneOkno::TARVIKsoftwarevsietiWWW1Click() {
    OtvorStrankuVyrobcu(hostitel_, this, QString::fromUtf8(WebVyrobcu));
}

// Search and sort: the box above the list, the header's clicks and what the status line
// tells of them.

void THlavneOkno::PripravHladanie() {
    // "Hľadať" goes in a group of its own after the commands on one contact.
    QAction* oddelovac = ui->Kontakty1->findChild<QAction*>(QStringLiteral("N4"));
    QAction* pred = ui->Kontakty1->insertSeparator(oddelovac);
    pred->setObjectName(QStringLiteral("N11"));
    ui->Kontakty1->insertAction(oddelovac, ui->Hladat1);
    // "Späť" and the trash in a group of their own after it.
    QAction* predSpat = ui->Kontakty1->insertSeparator(oddelovac);
    predSpat->setObjectName(QStringLiteral("N14"));
    ui->Kontakty1->insertActions(oddelovac, {ui->Spat1, ui->Odstranene1});

    ui->Hladanie->setFixedHeight(VyskaHladania);
    ui->Hladanie->setAccessibleName(QStringLiteral("Hľadať"));
    // The list has the keyboard at the start, so that the arrow keys move its selection.
    ui->Zoznam->setFocus(Qt::OtherFocusReason);
    connect(ui->Hladanie, &QLineEdit::textChanged, this, &THlavneOkno::HladanieZmenene);
    connect(ui->Hladanie, &PoleHladania::StlacenyEscape, this, [this] {
        ui->Hladanie->clear();
        ui->Zoznam->setFocus(Qt::OtherFocusReason);
    });
    connect(ui->Hladanie, &PoleHladania::StlacenaSipkaNadol, this, [this] {
        ui->Zoznam->setFocus(Qt::OtherFocusReason);
        ui->Zoznam->setCurrentIndex(model_->index(0, 1));
    });

    Najdene = new QLabel(ui->DolnyPanel);
    Najdene->setObjectName(QStringLiteral("Najdene"));
    ui->DolnyPanel->addPermanentWidget(Najdene);

    QHeaderView& hlavicka = *ui->Zoznam->horizontalHeader();
    hlavicka.setSectionsClickable(true);
    connect(&hlavicka, &QHeaderView::sectionClicked, this, &THlavneOkno::HlavickaClick);
}

void THlavneOkno::Hladat1Click() {
    ui->Hladanie->setFocus(Qt::ShortcutFocusReason);
    ui->Hladanie->selectAll();
}

void THlavneOkno::HladanieZmenene(const QString& text) {
    VykonajBezpecne(hostitel_, this, [this, &text] {
        model_->NastavDotaz(text);
        ui->Exportnajdene1->setEnabled(model_->Hlada());
    });
}

void THlavneOkno::Importovatkontakty1Click() {
    vymena_->Importuj();
}

void THlavneOkno::Exportvybrany1Click() {
    vyvoz_.ExportujVybrany(this, VybranyRiadok());
}

void THlavneOkno::Exportnajdene1Click() {
    vyvoz_.ExportujKontakty(this, model_->NajdeneKontakty());
}

void THlavneOkno::Exportvsetky1Click() {
    vyvoz_.ExportujVsetky(this);
}

void THlavneOkno::Najstduplicitne1Click() {
    if (!duplicity_)
        duplicity_ = new TDuplicitneKontakty(sklad_, hostitel_, this, &kos_);
    duplicity_->Spusti();
}

void THlavneOkno::Spat1Click() {
    if (!nazvySpravne_ || kos_.Kroky().empty())
        return;
    if (!kos_.Spat())
        hostitel_.Informacia(this, QString::fromUtf8(SpravaNeplatnyKrok));
}

void THlavneOkno::Odstranene1Click() {
    if (!nazvySpravne_)
        return;
    if (!odstranene_)
        odstranene_ = new TOdstraneneKontakty(kos_, hostitel_, this);
    odstranene_->Spusti();
}

void THlavneOkno::ObnovSpat() {
    // While names spelled otherwise stay, nothing of the folder is read.
    if (!nazvySpravne_ || koniecProgramu_) {
        ui->Spat1->setEnabled(false);
        return;
    }
    QString co;
    VykonajBezpecne(hostitel_, this, [&] {
        if (kos_.Kroky().empty())
            return;
        const KrokSpat& krok = kos_.Kroky().back();
        switch (krok.druh) {
        case KrokSpat::Druh::Odstranenie:
            co = QStringLiteral("odstránenie kontaktu %1")
                     .arg(QString::fromStdString(krok.meno))
                     .trimmed();
            break;
        case KrokSpat::Druh::OdstranenieVsetkych:
            co = (krok.cislo == 1 ? QStringLiteral("odstránenie všetkých kontaktov (%1)")
                                  : QStringLiteral("odstránenie kontaktov (%1)"))
                     .arg(CisloSMedzerami(krok.pocet));
            break;
        case KrokSpat::Druh::Uprava:
            co = QStringLiteral("úprava kontaktu %1")
                     .arg(QString::fromStdString(krok.meno))
                     .trimmed();
            break;
        case KrokSpat::Druh::Zlucenie:
            co = QStringLiteral("zlúčenie kontaktov do %1").arg(QString::fromStdString(krok.meno));
            break;
        case KrokSpat::Druh::Import:
            co = (krok.pocet == 1 ? QStringLiteral("import %1 kontaktu")
                                  : QStringLiteral("import %1 kontaktov"))
                     .arg(CisloSMedzerami(krok.pocet));
            break;
        }
    });
    // A name's "&" is no accelerator.
    co.replace(u'&', QStringLiteral("&&"));
    ui->Spat1->setText(co.isEmpty() ? QStringLiteral("S&päť") : QStringLiteral("S&päť: ") + co);
    ui->Spat1->setEnabled(!co.isEmpty());
}

void THlavneOkno::PripravSynchronizaciu() {
    // "Synchronizovať" between the commands on many contacts and "Skončiť", the account
    // after the settings of the window, each in a group of its own.
    ui->Kontakty1->insertAction(ui->Skoni1, ui->Synchronizovat1);
    ui->Kontakty1->insertSeparator(ui->Skoni1)->setObjectName(QStringLiteral("N12"));
    ui->Nastavenia1->addSeparator()->setObjectName(QStringLiteral("N13"));
    ui->Nastavenia1->addAction(ui->Synchronizacia1);

    // Beside the count of found contacts, where the status tips of the list and the menus
    // do not cover it.
    auto* stav = new QLabel(ui->DolnyPanel);
    stav->setObjectName(QStringLiteral("StavSynchronizacie"));
    ui->DolnyPanel->insertPermanentWidget(0, stav);
    connect(synchronizacia_, &RiadenieSynchronizacie::StavZmeneny, stav, &QLabel::setText);
}

void THlavneOkno::Synchronizovat1Click() {
    synchronizacia_->Synchronizuj();
}

void THlavneOkno::Synchronizacia1Click() {
    synchronizacia_->UpravUcet();
}

void THlavneOkno::HlavickaClick(int stlpec) {
    VykonajBezpecne(hostitel_, this, [this, stlpec] {
        Triedenie triedenie{stlpec, false};
        if (stlpec == 0)
            triedenie = {};
        else if (stlpec == model_->StlpecTriedenia())
            triedenie.zostupne = !model_->Zostupne();
        Zorad(triedenie);
        nastavenia_.UlozTriedenie(triedenie);
    });
}

void THlavneOkno::Zorad(const Triedenie& triedenie) {
    model_->NastavTriedenie(triedenie.stlpec, triedenie.zostupne);
    // The header shows the order the model keeps.
    QHeaderView& hlavicka = *ui->Zoznam->horizontalHeader();
    hlavicka.setSortIndicatorShown(model_->StlpecTriedenia() != 0);
    hlavicka.setSortIndicator(model_->StlpecTriedenia(),
                              model_->Zostupne() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void THlavneOkno::ObnovVyber() {
    const int riadok = model_->NajdiVyber();
    obnovujemVyber_ = true;
    ui->Zoznam->selectionModel()->setCurrentIndex(
        model_->index(riadok, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    obnovujemVyber_ = false;
    ZobrazNajdene();
}

void THlavneOkno::ZobrazNajdene() {
    // "Nájdené: 3 z 1 250".
    Najdene->setText(model_->Hlada()
                         ? QStringLiteral("Nájdené: %1 z %2")
                               .arg(CisloSMedzerami(model_->PocetNajdenych()),
                                    CisloSMedzerami(sklad_.Zoznam().PocetKontaktovychRiadkov()))
                         : QString());
}
