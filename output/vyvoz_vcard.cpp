#include "vyvoz_vcard.h"

#include "hostitel.h"
#include "operacie_suborov.h"
#include "sklad.h"
#include "ulozenie.h"
#include "vcard_zapis.h"

#include <QDir>
#include <QFile>

#include <string>

namespace {

VerziaVcard VerziaFiltra(const QString& filter) {
    if (filter.startsWith(QStringLiteral("vCard 4.0")))
        return VerziaVcard::V40;
    if (filter.startsWith(QStringLiteral("vCard 2.1")))
        return VerziaVcard::V21;
    return VerziaVcard::V30;
}

constexpr qsizetype NajdlhsiNazovSuboru = 255;

// A name as a file name on any common system: no folder separator, none of the characters
// Windows refuses, no control characters, no leading dot that would hide it, no trailing
// dots or spaces, and short enough with `pripona` for every file system.
QString BezpecnyNazovSuboru(QString nazov, const QString& pripona) {
    for (QChar& znak : nazov)
        if (znak.unicode() < 0x20 || znak.unicode() == 0x7F ||
            QStringView(u"/\\:*?\"<>|").contains(znak))
            znak = u'_';
    // Every character takes a byte at least, so a longer name is cut first. The names come
    // from the store, whose characters are all in the Basic Multilingual Plane.
    nazov.truncate(NajdlhsiNazovSuboru);
    while (QFile::encodeName(nazov + pripona).size() > NajdlhsiNazovSuboru)
        nazov.chop(1);
    const auto okraj = [](QChar znak) { return znak.isSpace() || znak == u'.'; };
    while (!nazov.isEmpty() && okraj(nazov.back()))
        nazov.chop(1);
    while (!nazov.isEmpty() && okraj(nazov.front()))
        nazov.remove(0, 1);
    return nazov;
}

} // namespace

VyvozVcard::VyvozVcard(Sklad& sklad, Hostitel& hostitel)
    : sklad_(sklad), hostitel_(hostitel), priecinok_(sklad.Koren(), hostitel) {}

void VyvozVcard::ExportujVybrany(QWidget* okno, int n) {
    if (sklad_.KontaktNaVyber(n))
        ExportujKontakty(okno, {n});
}

void VyvozVcard::ExportujVsetky(QWidget* okno) {
    std::vector<int> cisla;
    for (int n = 1; n <= sklad_.PocetKontaktov(); ++n)
        cisla.push_back(n);
    if (!cisla.empty())
        ExportujKontakty(okno, cisla);
}

QString VyvozVcard::NavrhNazvu(const std::vector<int>& cisla) {
    const QString pripona = QStringLiteral(".vcf");
    QString nazov;
    if (cisla.size() == 1) {
        const Kontakt& k = sklad_.OtvorKontakt(cisla.front());
        nazov = BezpecnyNazovSuboru(QString::fromStdString(k.meno + " " + k.priezvisko), pripona);
        if (nazov.isEmpty())
            nazov = BezpecnyNazovSuboru(QString::fromStdString(k.prezyvka), pripona);
    }
    return (nazov.isEmpty() ? QStringLiteral("Kontakty") : nazov) + pripona;
}

void VyvozVcard::ExportujKontakty(QWidget* okno, const std::vector<int>& cisla) {
    if (cisla.empty())
        return;
    QString filter;
    QString nazov = hostitel_.UlozitAkoTyp(
        okno, QStringLiteral("Exportovať do vCard"),
        {QStringLiteral("vCard 3.0 (*.vcf)"), QStringLiteral("vCard 4.0 (*.vcf)"),
         QStringLiteral("vCard 2.1 (*.vcf)")},
        QDir(priecinok_.Zaciatocny()).filePath(NavrhNazvu(cisla)), filter);
    if (nazov.isEmpty())
        return;
    priecinok_.Zapamataj(okno, nazov);
    const auto cesta = CielUlozenia(hostitel_, okno, nazov, QStringLiteral(".vcf"));
    if (!cesta)
        return;

    const VerziaVcard verzia = VerziaFiltra(filter);
    std::string text;
    {
        const ZaneprazdnenyUkazovatel ukazovatel;
        for (const int n : cisla)
            text += KartaVcard(sklad_.OtvorKontakt(n), n, verzia);
    }
    ZapisSuborAtomicky(*cesta, text);
    hostitel_.Informacia(okno, QStringLiteral("Exportované kontakty: %1 (súbor %2)")
                                   .arg(cisla.size())
                                   .arg(QFile::decodeName(cesta->c_str())));
}
