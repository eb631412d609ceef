#include "vlast.h"
#include "ui_vlast.h"

#include "adresy.h"
#include "okna.h"
#include "sklad.h"
#include "texts.h"
#include "vcard_zapis.h"
#include "vystup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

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
    NastavOdkaz(*ui->Web, [this] { WebClick(); });

    // Each field's one context-menu item and its handler, which copies that field.
    struct Kopirovanie {
        QLineEdit* pole;
        QAction* akcia;
        void (TVlastnosti::*obsluha)();
    };
    const Kopirovanie kopirovania[] = {
        {ui->Meno, ui->Koprova1, &TVlastnosti::Koprova1Click},
        {ui->Priezvisko, ui->Koprova2, &TVlastnosti::Koprova2Click},
        {ui->Prezyvka, ui->Koprova3, &TVlastnosti::Koprova3Click},
        {ui->Funkcia, ui->Koprova4, &TVlastnosti::Koprova4Click},
        {ui->Ulica, ui->Koprova5, &TVlastnosti::Koprova5Click},
        {ui->Mesto, ui->Koprova6, &TVlastnosti::Koprova6Click},
        {ui->Psc, ui->Koprova7, &TVlastnosti::Koprova7Click},
        {ui->Telefon, ui->Koprova8, &TVlastnosti::Koprova8Click},
        {ui->Email, ui->Koprova9, &TVlastnosti::Koprova9Click},
        {ui->Web, ui->Koprova10, &TVlastnosti::Koprova10Click},
        {ui->mobil, ui->koprova11, &TVlastnosti::koprova11Click},
    };
    for (const auto& [pole, akcia, obsluha] : kopirovania) {
        pole->addAction(akcia);
        connect(akcia, &QAction::triggered, this, obsluha);
    }
    PripravOdkazyKontaktu();
    connect(ui->Button2, &QPushButton::clicked, this, &TVlastnosti::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TVlastnosti::~TVlastnosti() = default;

void TVlastnosti::PripravOdkazyKontaktu() {
    // The contact's own page and mail, each in a group of its own after the field's copy.
    const auto pridajDoPonuky = [this](QLineEdit& pole, QAction*& akcia, const char* meno,
                                       const QString& text, void (TVlastnosti::*obsluha)()) {
        auto* oddelovac = new QAction(this);
        oddelovac->setSeparator(true);
        pole.addAction(oddelovac);
        akcia = new QAction(text, this);
        akcia->setObjectName(QString::fromLatin1(meno));
        pole.addAction(akcia);
        connect(akcia, &QAction::triggered, this, obsluha);
    };
    pridajDoPonuky(*ui->Web, otvoritStranku_, "OtvoritStranku1",
                   QStringLiteral("&Otvoriť stránku kontaktu"), &TVlastnosti::OtvoritStrankuClick);
    pridajDoPonuky(*ui->Email, napisatEmail_, "NapisatEmail1", QStringLiteral("&Napísať e-mail"),
                   &TVlastnosti::EmailClick);
    NastavOdkaz(*ui->Email, [this] { EmailClick(); });
}

void TVlastnosti::UkazOdkazyKontaktu() {
    const bool email = !OdkazNaEmail(ui->Email->text()).isEmpty();
    UkazAkoOdkaz(*ui->Email, email);
    napisatEmail_->setEnabled(email);
    otvoritStranku_->setEnabled(!OdkazNaStranku(ui->Web->text()).isEmpty());
}

void TVlastnosti::Spusti(Sklad& sklad, int n) {
    if (sklad.PocetKontaktov() == 0 || !sklad.KontaktExistuje(n))
        return;
    const Kontakt& k = sklad.OtvorKontakt(n);
    cislo_ = n;
    polia_.Vypln(k);
    setWindowTitle(QString::fromStdString(TitulokVlastnosti(k)));
    UkazOdkazyKontaktu();
    CentrujNaObrazovke(*this);
    ui->Button1->setFocus();
    exec();
}

void TVlastnosti::KopirujPole(const QLineEdit& pole) {
    QGuiApplication::clipboard()->setMimeData(NovyTextSchranky(pole.text()));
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
    QMimeData* data = NovyTextSchranky(QString::fromStdString(SpojRiadky(KartaKontaktu(kontakt))));
    data->setData(QString::fromLatin1(MimeVcard),
                  QByteArray::fromStdString(KartaVcard(kontakt, cislo_, VerziaVcard::V30)));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TVlastnosti::WebClick() {
    OtvorStrankuVyrobcu(hostitel_, this, QString::fromLatin1(WebVlastnosti));
}

void TVlastnosti::OtvoritStrankuClick() {
    if (const QUrl odkaz = OdkazNaStranku(ui->Web->text()); !odkaz.isEmpty())
        OtvorOdkazKontaktu(hostitel_, this, odkaz);
}

void TVlastnosti::EmailClick() {
    if (const QUrl odkaz = OdkazNaEmail(ui->Email->text()); !odkaz.isEmpty())
        OtvorOdkazKontaktu(hostitel_, this, odkaz);
}
