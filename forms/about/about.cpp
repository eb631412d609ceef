/*
 * Fills a modal window with the version, the maker's web address and the memory size. The
 * constructor sets what stays the same, while Zobraz asks the host for the memory anew before each
 * showing. A click on the address goes through the host as well.
 */
#include "about.h"
#include "ui_about.h"

#include "adresy.h"
#include "hostitel.h"
#include "okna.h"
#include "texts.h"
#include "verzia.h"

#include <QLocale>

#include <cmath>

QString TextPamate(quint64 bajty, const QString& oddelovac) {
    // Halves round up: 1536 bytes are 1.5 and give "2 kB", while 511 bytes round to zero and leave
    // the digits empty.
    const auto kilobajty = static_cast<quint64>(std::llround(static_cast<double>(bajty) / 1024.0));
    const QString cislice =
        kilobajty == 0 ? QString()
                       : QString::fromStdString(CisloVSkupinach(static_cast<long long>(kilobajty),
                                                                oddelovac.toStdString()));
    return cislice + QStringLiteral(" kB");
}

TAboutBox::TAboutBox(Hostitel& hostitel, QWidget* rodic)
    : QDialog(rodic), ui(std::make_unique<Ui::TAboutBox>()), hostitel_(hostitel) {
    ui->setupUi(this);
    NastavPevneOkno(*this, TlacidlaOkna::Zavriet);
    ui->Label1->setText(QStringLiteral("Tobrel  ") + QLatin1String(VerziaTobrelu));
    ui->Label4->setText(QString::fromLatin1(WebVyrobcu));
    NastavOdkaz(*ui->Label4, [this] { Label4Click(); });
    // Only the address itself is the link, not the empty room after it.
    ui->Label4->adjustSize();
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBox::~TAboutBox() = default;

void TAboutBox::Zobraz() {
    ui->DostupnaPamat->setText(
        TextPamate(hostitel_.CelkovaPamat(), QLocale::system().groupSeparator()));
    CentrujNaObrazovke(*this);
    exec();
}

void TAboutBox::Label4Click() {
    OtvorStrankuVyrobcu(hostitel_, this, QString::fromLatin1(WebVyrobcu));
}
