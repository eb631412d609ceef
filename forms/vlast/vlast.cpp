#include "vlast.h"
#include "ui_vlast.h"

#include "adresy.h"
#include "okna.h"
#include "sklad.h"
#include "texts.h"
#include "vcard_zapis.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>

namespace {

// Builds the form and hands out its fields in record-file order.
std::array<QLineEdit*, PocetPoliKontaktu> PostavFormular(Ui::TVlastnosti& ui, QDialog* dialog) {
    ui.setupUi(dialog);
    return {ui.Meno, ui.Priezvisko, ui.Prezyvka, ui.Funkcia, ui.Ulica, ui.Mesto,
            ui.Psc,  ui.Telefon,    ui.Email,    ui.Web,     ui.mobil};
}

} // namespace

TVlastnosti::TVlastnosti(Hostitel& hostitel, QWidget* rodic)
    : QDialog(rodic), ui(std::make_unique<Ui::TVlastnosti>()), polia_(PostavFormular(*ui, this)),
      hostitel_(hostitel) {
    NastavPevneOkno(*this, TlacidlaOkna::ZavrietAMinimalizovat);
    for (QLineEdit* pole : {ui->Meno, ui->Priezvisko, ui->Prezyvka, ui->Funkcia, ui->Ulica,
                            ui->Mesto, ui->Psc, ui->Telefon, ui->mobil, ui->Email, ui->Web})
        NastavPozadieOkna(*pole);
    NastavVzhladOdkazu(*ui->Web);
    ui->Web->installEventFilter(this);
    ui->Button1->setFocus();

    const std::pair<QLineEdit*, QAction*> ponuky[] = {
        {ui->Meno, ui->Koprova1},    {ui->Priezvisko, ui->Koprova2}, {ui->Prezyvka, ui->Koprova3},
        {ui->Funkcia, ui->Koprova4}, {ui->Ulica, ui->Koprova5},      {ui->Mesto, ui->Koprova6},
        {ui->Psc, ui->Koprova7},     {ui->Telefon, ui->Koprova8},    {ui->Email, ui->Koprova9},
        {ui->Web, ui->Koprova10},    {ui->mobil, ui->koprova11},
    };
    for (const auto& [pole, akcia] : ponuky)
        pole->addAction(akcia);
    connect(ui->Koprova1, &QAction::triggered, this, &TVlastnosti::Koprova1Click);
    connect(ui->Koprova2, &QAction::triggered, this, &TVlastnosti::Koprova2Click);
    connect(ui->Koprova3, &QAction::triggered, this, &TVlastnosti::Koprova3Click);
    connect(ui->Koprova4, &QAction::triggered, this, &TVlastnosti::Koprova4Click);
    connect(ui->Koprova5, &QAction::triggered, this, &TVlastnosti::Koprova5Click);
    connect(ui->Koprova6, &QAction::triggered, this, &TVlastnosti::Koprova6Click);
    connect(ui->Koprova7, &QAction::triggered, this, &TVlastnosti::Koprova7Click);
    connect(ui->Koprova8, &QAction::triggered, this, &TVlastnosti::Koprova8Click);
    connect(ui->Koprova9, &QAction::triggered, this, &TVlastnosti::Koprova9Click);
    connect(ui->Koprova10, &QAction::triggered, this, &TVlastnosti::Koprova10Click);
    connect(ui->koprova11, &QAction::triggered, this, &TVlastnosti::koprova11Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TVlastnosti::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TVlastnosti::~TVlastnosti() = default;

void TVlastnosti::Spusti(Sklad& sklad, int n) {
    if (sklad.PocetKontaktov() == 0 || !sklad.KontaktExistuje(n))
        return;
    const Kontakt& k = sklad.OtvorKontakt(n);
    cislo_ = n;
    polia_.Vypln(k);
    setWindowTitle(QString::fromStdString(TitulokVlastnosti(k)));
    CentrujNaObrazovke(*this);
    exec();
}

bool TVlastnosti::eventFilter(QObject* objekt, QEvent* udalost) {
    if (objekt == ui->Web && udalost->type() == QEvent::MouseButtonRelease) {
        const auto* mys = static_cast<QMouseEvent*>(udalost);
        if (mys->button() == Qt::LeftButton && ui->Web->rect().contains(mys->position().toPoint()))
            WebClick();
    }
    return QDialog::eventFilter(objekt, udalost);
}

void TVlastnosti::KopirujPole(const QLineEdit& pole) {
    QGuiApplication::clipboard()->setText(pole.text());
}

void TVlastnosti::Koprova1Click() {
    KopirujPole(*ui->Meno);
}
void TVlastnosti::Koprova2Click() {
    KopirujPole(*ui->Priezvisko);
}
void TVlastnosti::Koprova3Click() {
    KopirujPole(*ui->Prezyvka);
}
void TVlastnosti::Koprova4Click() {
    KopirujPole(*ui->Funkcia);
}
void TVlastnosti::Koprova5Click() {
    KopirujPole(*ui->Ulica);
}
void TVlastnosti::Koprova6Click() {
    KopirujPole(*ui->Mesto);
}
void TVlastnosti::Koprova7Click() {
    KopirujPole(*ui->Psc);
}
void TVlastnosti::Koprova8Click() {
    KopirujPole(*ui->Telefon);
}
void TVlastnosti::Koprova9Click() {
    KopirujPole(*ui->Email);
}
void TVlastnosti::Koprova10Click() {
    KopirujPole(*ui->Web);
}
void TVlastnosti::koprova11Click() {
    KopirujPole(*ui->mobil);
}

void TVlastnosti::Button2Click() {
    const Kontakt kontakt = polia_.Precitaj();
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(SpojRiadky(KartaKontaktu(kontakt))));
    data->setData(QString::fromLatin1(MimeVcard),
                  QByteArray::fromStdString(KartaVcard(kontakt, cislo_, VerziaVcard::V30)));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TVlastnosti::WebClick() {
    OtvorStrankuVyrobcu(hostitel_, this, QString::fromLatin1(WebVlastnosti));
}
