#include "vlast.h"
#include "ui_vlast.h"

#include "adresy.h"
#include "okna.h"
#include "sklad.h"
#include "texts.h"
#include "trvala_karta.h"
#include "udaje_karty.h"
#include "vcard_citanie.h"
#include "vcard_zapis.h"
#include "vystup.h"

#include <QBuffer>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Builds the form and hands out its fields in record-file order.
std::array<QLineEdit*, PocetPoliKontaktu> PostavFormular(Ui::TVlastnosti& ui, QDialog* dialog) {
    ui.setupUi(dialog);
    return {ui.Meno, ui.Priezvisko, ui.Prezyvka, ui.Funkcia, ui.Ulica, ui.Mesto,
            ui.Psc,  ui.Telefon,    ui.Email,    ui.Web,     ui.mobil};
}

// The section's labels are this wide and wrap; the photo is shown at most this big.
constexpr int SirkaPopisu = 96;
constexpr QSize VelkostFotografie(96, 96);
// A value that does not fit one line gets a box of lines, this many at most before it
// scrolls.
constexpr int NajviacRiadkov = 6;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Gives the box its one context-menu item "Kopírovať", which puts what `obsah` gives on the
// clipboard.
void PridajKopirovanie(QWidget& pole, std::function<QMimeData*()> obsah) {
    pole.setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* akcia = new QAction(QStringLiteral("Kopírovať"), &pole);
    akcia->setObjectName(QStringLiteral("Kopirovat") + pole.objectName());
    pole.addAction(akcia);
    QObject::connect(akcia, &QAction::triggered, &pole, [obsah = std::move(obsah)] {
        QGuiApplication::clipboard()->setMimeData(obsah());
    });
}

// The rows of the section being filled: a label on the left, a read-only box beside it,
// in the tab order after the buttons.
class RiadkyUdajov {
public:
    // `sirka` is the width of the rows, a vertical scroll bar's room taken away.
    RiadkyUdajov(QWidget& udaje, QWidget* predchodca, int sirka)
        : mriezka_(new QGridLayout(&udaje)), predchodca_(predchodca) {
        mriezka_->setContentsMargins(0, 0, 4, 0);
        mriezka_->setHorizontalSpacing(8);
        mriezka_->setVerticalSpacing(3);
        mriezka_->setColumnStretch(1, 1);
        // A few items stay at the top, not spread over the section.
        mriezka_->setAlignment(Qt::AlignTop);
        sirkaPola_ = sirka - mriezka_->contentsMargins().right() - SirkaPopisu -
                     mriezka_->horizontalSpacing();
    }

    void Pridaj(const QString& nazov, const QString& hodnota) {
        const QString meno = QStringLiteral("Udaj%1").arg(++udaj_);
        QWidget* pole;
        int vrchTextu;
        if (JedenRiadok(hodnota)) {
            pole = RiadkovePole(hodnota);
            vrchTextu = (pole->sizeHint().height() - pole->fontMetrics().height()) / 2;
        } else {
            auto* viac = ViacriadkovePole(hodnota);
            vrchTextu = int(viac->document()->documentMargin());
            pole = viac;
        }
        pole->setObjectName(meno);
        pole->setAccessibleName(nazov);
        NastavPozadieOkna(*pole);
        PridajKopirovanie(*pole, [hodnota] { return NovyTextSchranky(hodnota); });
        Umiestni(nazov, pole, Qt::AlignTop, vrchTextu);
    }

    // The photo as a picture fitted to its box; bytes that are no picture say so instead.
    void PridajFotografiu(const std::string& bajty) {
        const QByteArray data = QByteArray::fromStdString(bajty);
        QBuffer citany;
        citany.setData(data);
        citany.open(QIODevice::ReadOnly);
        QImageReader citac(&citany);
        // A large picture is read at the size shown, where its format allows.
        if (const QSize velkost = citac.size(); velkost.width() > VelkostFotografie.width() ||
                                                velkost.height() > VelkostFotografie.height())
            citac.setScaledSize(
                velkost.scaled(VelkostFotografie, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        const QImage obrazok = citac.read();

        auto* fotografia = new QLabel;
        fotografia->setObjectName(QStringLiteral("Fotografia"));
        fotografia->setAccessibleName(QStringLiteral("Fotografia"));
        fotografia->setFocusPolicy(Qt::TabFocus);
        if (obrazok.isNull()) {
            fotografia->setTextFormat(Qt::PlainText);
            fotografia->setWordWrap(true);
            fotografia->setText(QStringLiteral("Fotografiu sa nepodarilo zobraziť."));
        } else {
            const QImage ukazany = obrazok.size().boundedTo(VelkostFotografie) == obrazok.size()
                                       ? obrazok
                                       : obrazok.scaled(VelkostFotografie, Qt::KeepAspectRatio,
                                                        Qt::SmoothTransformation);
            fotografia->setPixmap(QPixmap::fromImage(ukazany));
            fotografia->setFixedSize(ukazany.size());
            PridajKopirovanie(*fotografia, [data] {
                auto* obsah = new QMimeData;
                obsah->setImageData(QImage::fromData(data));
                return obsah;
            });
        }
        Umiestni(QStringLiteral("Fotografia"), fotografia, Qt::AlignTop | Qt::AlignLeft, 0);
    }

    // A sentence over the whole section, in place of the items.
    void PridajOznam(const QString& text) {
        auto* oznam = new QLabel(text);
        oznam->setTextFormat(Qt::PlainText);
        oznam->setWordWrap(true);
        mriezka_->addWidget(oznam, riadok_++, 0, 1, 2);
    }

private:
    bool JedenRiadok(const QString& hodnota) const {
        return !hodnota.contains(u'\n') && !hodnota.contains(u'\r') &&
               QFontMetrics(mriezka_->parentWidget()->font()).horizontalAdvance(hodnota) <=
                   sirkaPola_;
    }

    QLineEdit* RiadkovePole(const QString& hodnota) {
        auto* pole = new QLineEdit(hodnota);
        pole->setReadOnly(true);
        pole->setFrame(false);
        pole->setCursorPosition(0);
        return pole;
    }

    // Long values and those of several lines (a note) wrap, and scroll past a few lines.
    QTextEdit* ViacriadkovePole(const QString& hodnota) {
        auto* pole = new QTextEdit;
        pole->setAcceptRichText(false);
        pole->setPlainText(hodnota);
        pole->setReadOnly(true);
        pole->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        pole->setTabChangesFocus(true);
        pole->setFrameShape(QFrame::NoFrame);
        pole->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        pole->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // As high as the text laid out in the column, but no higher than a few lines.
        QTextDocument text;
        text.setDefaultFont(pole->font());
        text.setDefaultTextOption(pole->document()->defaultTextOption());
        text.setDocumentMargin(pole->document()->documentMargin());
        text.setPlainText(hodnota);
        text.setTextWidth(sirkaPola_);
        const int okraj = 2 * int(text.documentMargin());
        const int najviac = NajviacRiadkov * pole->fontMetrics().lineSpacing() + okraj;
        pole->setFixedHeight(std::min(int(std::ceil(text.size().height())), najviac));
        return pole;
    }

    // The label's first line level with the box's text, which starts `vrchTextu` below
    // the box's top.
    void Umiestni(const QString& nazov, QWidget* pole, Qt::Alignment zarovnanie, int vrchTextu) {
        auto* popis = new QLabel(nazov + u':');
        popis->setTextFormat(Qt::PlainText);
        popis->setWordWrap(true);
        popis->setFixedWidth(SirkaPopisu);
        popis->setBuddy(pole);
        popis->setContentsMargins(0, std::max(vrchTextu, 0), 0, 0);
        mriezka_->addWidget(popis, riadok_, 0, Qt::AlignTop);
        mriezka_->addWidget(pole, riadok_, 1, zarovnanie);
        ++riadok_;
        QWidget::setTabOrder(predchodca_, pole);
        predchodca_ = pole;
    }

    QGridLayout* mriezka_;
    QWidget* predchodca_;
    int sirkaPola_ = 0;
    int riadok_ = 0;
    int udaj_ = 0;
};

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
    velkostBezUdajov_ = size();
    ui->DalsieUdaje->hide();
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

void TVlastnosti::Spusti(Sklad& sklad, int n, const std::optional<std::string>& ulozenaKarta) {
    if (sklad.PocetKontaktov() == 0 || !sklad.KontaktExistuje(n))
        return;
    const Kontakt& k = sklad.OtvorKontakt(n);
    sklad_ = &sklad;
    cislo_ = n;
    polia_.Vypln(k);
    setWindowTitle(QString::fromStdString(TitulokVlastnosti(k)));
    UkazOdkazyKontaktu();
    UkazDalsieUdaje(ulozenaKarta);
    CentrujNaObrazovke(*this);
    ui->Button1->setFocus();
    exec();
}

void TVlastnosti::UkazDalsieUdaje(const std::optional<std::string>& ulozenaKarta) {
    std::optional<UdajeKarty> udaje;
    if (ulozenaKarta) {
        ObsahSuboru obsah = CitajVcard(*ulozenaKarta);
        if (!obsah.karty.empty())
            udaje = UdajeNaUkazanie(obsah.karty.front());
    }
    const bool ukazat = ulozenaKarta && (!udaje || !udaje->Prazdne());
    ui->DalsieUdaje->setVisible(ukazat);
    if (!ukazat) {
        // The items of the contact shown before go with it.
        delete ui->ZoznamUdajov->takeWidget();
        setFixedSize(velkostBezUdajov_);
        return;
    }

    // The section's right margin is its top one.
    const QRect sekcia = ui->DalsieUdaje->geometry();
    setFixedSize(sekcia.right() + 1 + sekcia.top(), velkostBezUdajov_.height());

    // Replaces the items of the contact shown before, and starts at the top. The rows go in
    // once it is in the window, so that their tab order can follow the buttons.
    auto* obsah = new QWidget;
    obsah->setObjectName(QStringLiteral("Udaje"));
    ui->ZoznamUdajov->setWidget(obsah);
    RiadkyUdajov riadky(*obsah, ui->Button1,
                        ui->ZoznamUdajov->width() -
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    if (!udaje) {
        riadky.PridajOznam(QStringLiteral("Ďalšie údaje kontaktu sa nepodarilo prečítať."));
    } else {
        if (udaje->fotografia)
            riadky.PridajFotografiu(*udaje->fotografia);
        for (const UdajKarty& udaj : udaje->udaje)
            riadky.Pridaj(Q(udaj.nazov), Q(udaj.hodnota));
    }
}

void TVlastnosti::KopirujPole(const QLineEdit& pole) {
    QGuiApplication::clipboard()->setMimeData(NovyTextSchranky(pole.text()));
}

void TVlastnosti::Button2Click() {
    const Kontakt kontakt = polia_.Precitaj();
    QMimeData* data = NovyTextSchranky(QString::fromStdString(SpojRiadky(KartaKontaktu(kontakt))));
    data->setData(
        QString::fromLatin1(MimeVcard),
        QByteArray::fromStdString(KartaVcard(kontakt, cislo_, VerziaVcard::V30,
                                             KartaKontaktuNaVystup(*sklad_, cislo_).karta)));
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
