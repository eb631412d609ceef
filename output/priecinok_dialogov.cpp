/*
 * Reads the stored folder afresh for each dialog and checks it on disk, then writes it back only
 * when a chosen file lies elsewhere.
 */
#include "priecinok_dialogov.h"

#include "hostitel.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

PriecinokDialogov::PriecinokDialogov(const std::filesystem::path& koren, Hostitel& hostitel)
    : nastavenia_(koren), hostitel_(hostitel) {}

QString PriecinokDialogov::Zaciatocny() const {
    if (const auto posledny = nastavenia_.NacitajPriecinokSuborov()) {
        const QString priecinok = QString::fromStdString(*posledny);
        if (QFileInfo(priecinok).isDir())
            return priecinok;
    }
    const QString dokumenty = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!dokumenty.isEmpty() && QFileInfo(dokumenty).isDir())
        return dokumenty;
    return QDir::homePath();
}

void PriecinokDialogov::Zapamataj(QWidget* okno, const QString& subor) {
    // For "/home/a/b.vcf" this gives "/home/a"; the file itself need not exist yet.
    const std::string priecinok = QFileInfo(subor).absolutePath().toStdString();
    // The read is guarded too. With nothing stored, the empty optional differs from any string, so
    // the first folder is saved.
    VykonajBezpecne(hostitel_, okno, [&] {
        if (nastavenia_.NacitajPriecinokSuborov() != priecinok)
            nastavenia_.UlozPriecinokSuborov(priecinok);
    });
}
