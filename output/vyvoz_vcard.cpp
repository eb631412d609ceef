#include "vyvoz_vcard.h"

#include "chyba_suboru.h"
#include "hostitel.h"
#include "operacie_suborov.h"
#include "sklad.h"
#include "trvala_karta.h"
#include "ulozenie.h"
#include "vcard_zapis.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <span>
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

// The contacts left out, by number: the first few, and how many more there are.
QString Vynechane(const std::vector<int>& cisla) {
    constexpr std::size_t Ukazanych = 10;
    QStringList ukazane;
    for (std::size_t i = 0; i < std::min(cisla.size(), Ukazanych); ++i)
        ukazane << QString::number(cisla[i]);
    QString text = ukazane.join(QStringLiteral(", "));
    if (cisla.size() > Ukazanych)
        text += QStringLiteral(" a ďalšie (%1)").arg(cisla.size() - Ukazanych);
    return cisla.size() == 1 ? QStringLiteral("Nečitateľný kontakt sa vynechal: %1.").arg(text)
                             : QStringLiteral("Nečitateľné kontakty sa vynechali: %1.").arg(text);
}

} // namespace

TextVyvozu TextVyvozuVcard(Sklad& sklad, const std::vector<int>& cisla, VerziaVcard verzia) {
    TextVyvozu vyvoz;
    // A hundred at a time, so that the UIDs given now are saved in batches with one folder
    // sync each, and no more than a hundred cards are held at once.
    constexpr std::size_t Davka = 100;
    for (std::size_t od = 0; od < cisla.size(); od += Davka) {
        const std::span<const int> davka =
            std::span(cisla).subspan(od, std::min(Davka, cisla.size() - od));
        const auto karty = KartyKontaktovNaVystup(sklad, davka);
        for (std::size_t i = 0; i < davka.size(); ++i) {
            const int n = davka[i];
            // One record that cannot be read must not keep the others from the file.
            if (!karty[i]) {
                vyvoz.vynechane.push_back(n);
                continue;
            }
            try {
                const Kontakt kontakt = sklad.OtvorKontakt(n);
                VcardKontaktu vcard = ZapisVcard(kontakt, n, verzia, karty[i]->karta);
                vyvoz.text += vcard.text;
                vyvoz.sRiadiacimi += vcard.bezRiadiacich ? 1 : 0;
                vyvoz.bezUlozenehoUid += karty[i]->uidNeulozeny ? 1 : 0;
            } catch (const ChybaSuboru&) {
                vyvoz.vynechane.push_back(n);
            }
        }
    }
    return vyvoz;
}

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
    TextVyvozu vyvoz;
    {
        const ZaneprazdnenyUkazovatel ukazovatel;
        vyvoz = TextVyvozuVcard(sklad_, cisla, verzia);
    }
    const QString subor = QFile::decodeName(cesta->c_str());
    if (vyvoz.vynechane.size() == cisla.size()) {
        // A file the user agreed to replace is kept rather than emptied.
        hostitel_.Chyba(okno, QStringLiteral("Žiadny kontakt sa nedal prečítať, preto sa súbor "
                                             "%1 nezapísal. %2")
                                  .arg(subor, Vynechane(vyvoz.vynechane)));
        return;
    }
    ZapisSuborAtomicky(*cesta, vyvoz.text);
    QStringList sprava{QStringLiteral("Exportované kontakty: %1 (súbor %2)")
                           .arg(cisla.size() - vyvoz.vynechane.size())
                           .arg(subor)};
    if (!vyvoz.vynechane.empty())
        sprava << Vynechane(vyvoz.vynechane);
    if (vyvoz.sRiadiacimi > 0)
        sprava << QStringLiteral("Kontakty s riadiacimi znakmi, ktoré vCard nemôže obsahovať: "
                                 "%1; znaky sa vynechali.")
                      .arg(vyvoz.sRiadiacimi);
    if (vyvoz.bezUlozenehoUid > 0)
        sprava << QStringLiteral("Trvalý identifikátor (UID) sa nepodarilo uložiť pri "
                                 "kontaktoch: %1; pri ďalšom exporte dostanú iný.")
                      .arg(vyvoz.bezUlozenehoUid);
    // The first sentence is the export's own and ends without a full stop when alone.
    hostitel_.Informacia(okno, sprava.size() == 1 ? sprava.front()
                                                  : sprava.front() + QStringLiteral(". ") +
                                                        sprava.sliced(1).join(QLatin1Char(' ')));
}
