#include "adresy.h"

#include "hostitel.h"

#include <QUrl>
#include <QWidget>

void OtvorStrankuVyrobcu(Hostitel& hostitel, QWidget* rodic, const QString& adresa) {
    if (!hostitel.OtvorAdresu(QUrl(adresa)))
        hostitel.Chyba(rodic, QStringLiteral("Nastala chyba "));
}

void NastavVzhladOdkazu(QWidget& ovladac) {
    QPalette paleta = ovladac.palette();
    paleta.setColor(QPalette::WindowText, Qt::blue);
    paleta.setColor(QPalette::Text, Qt::blue);
    ovladac.setPalette(paleta);
    QFont pismo = ovladac.font();
    pismo.setUnderline(true);
    ovladac.setFont(pismo);
    ovladac.setCursor(Qt::PointingHandCursor);
}
