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

    // Each field's one context-menu item, which copies that field.
    const std::pair<QLineEdit*, QAction*> kopirovania[] = {
        {ui->Meno, ui->Koprova1},    {ui->Priezvisko, ui->Koprova2}, {ui->Prezyvka, ui->Koprova3},
        {ui->Funkcia, ui->Koprova4}, {ui->Ulica, ui->Koprova5},      {ui->Mesto, ui->Koprova6},
        {ui->Psc, ui->Koprova7},     {ui->Telefon, ui->Koprova8},    {ui->Email, ui->Koprova9},
        {ui->Web, ui->Koprova10},    {ui->mobil, ui->koprova11},
    };
    for (const auto& [pole, akcia] : kopirovania) {
        pole->addAction(akcia);
        connect(akcia, &QAction::triggered, this, [pole = pole] { KopirujPole(*pole); });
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
