#include "prikazy_vymeny.h"

#include "hostitel.h"
#include "importk.h"
#include "operacie_suborov.h"
#include "plan_importu.h"
#include "sklad.h"
#include "ulozenie.h"
#include "vcard_zapis.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <optional>

namespace {

QStringList LokalneSubory(const QMimeData* data) {
    QStringList subory;
    if (data)
        for (const QUrl& adresa : data->urls())
            if (adresa.isLocalFile())
                subory << adresa.toLocalFile();
    return subory;
}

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

// Where the contacts of an import stand that a failed removal left: numbers od .. po.
QString ZostatokImportu(int od, int po) {
    if (po < od)
        return QStringLiteral("Z tohto importu nezostal v adresári žiadny kontakt.");
    if (po == od)
        return QStringLiteral("Z tohto importu zostal v adresári kontakt %1.").arg(od);
    return QStringLiteral("Z tohto importu zostali v adresári kontakty %1 až %2 (%3).")
        .arg(od)
        .arg(po)
        .arg(po - od + 1);
}

} // namespace

PrikazyVymeny::PrikazyVymeny(Sklad& sklad, Hostitel& hostitel, QWidget* okno)
    : QObject(okno), sklad_(sklad), hostitel_(hostitel), okno_(okno), nastavenia_(sklad.Koren()) {}

PrikazyVymeny::~PrikazyVymeny() = default;

QString PrikazyVymeny::ZaciatocnyPriecinok() const {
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

void PrikazyVymeny::ZapamatajPriecinok(const QString& subor) {
    const std::string priecinok = QFileInfo(subor).absolutePath().toStdString();
    // A failure to keep it is told; the command goes on, as it needs no kept folder.
    VykonajBezpecne(hostitel_, okno_, [&] {
        if (nastavenia_.NacitajPriecinokSuborov() != priecinok)
            nastavenia_.UlozPriecinokSuborov(priecinok);
    });
}

void PrikazyVymeny::Importuj() {
    const QStringList subory = hostitel_.OtvoritSubory(
        okno_, QStringLiteral("Importovať kontakty"),
        {QStringLiteral("Kontakty (*.vcf *.vcard *.csv)"), QStringLiteral("vCard (*.vcf *.vcard)"),
         QStringLiteral("CSV (*.csv)"), QStringLiteral("Všetky súbory (*)")},
        ZaciatocnyPriecinok());
    if (subory.isEmpty())
        return;
    ZapamatajPriecinok(subory.constFirst());
    ImportujSubory(subory);
}

void PrikazyVymeny::ImportujSubory(const QStringList& subory) {
    PlanImportu plan;
    {
        const ZaneprazdnenyUkazovatel ukazovatel;
        std::vector<Kontakt> existujuce;
        for (int n = 1; n <= sklad_.PocetKontaktov(); ++n)
            if (sklad_.KontaktExistuje(n))
                existujuce.push_back(sklad_.OtvorKontakt(n));
        std::vector<std::filesystem::path> cesty;
        for (const QString& subor : subory)
            cesty.push_back(CestaSuboru(subor));
        plan = ZostavPlan(std::span<const std::filesystem::path>(cesty), existujuce);
    }
    if (!suhrn_)
        suhrn_ = new TImportKontaktov(okno_);
    if (!suhrn_->Spusti(plan))
        return;
    const std::vector<Kontakt> kontakty = plan.NaZapis(suhrn_->AjDuplicitne());

    QProgressDialog priebeh(QStringLiteral("Pridávajú sa kontakty..."), QStringLiteral("Zrušiť"), 0,
                            static_cast<int>(kontakty.size()), okno_);
    priebeh.setWindowTitle(QStringLiteral("Import kontaktov"));
    priebeh.setMinimumWidth(320);
    priebeh.setWindowModality(Qt::WindowModal);
    priebeh.setMinimumDuration(oneskoreniePriebehu_);
    priebeh.setAutoReset(false);
    priebeh.setValue(0);
    const int pred = sklad_.PocetKontaktov();
    std::optional<QString> chyba;
    int pridane = 0;
    try {
        pridane = sklad_.PridajKontakty(kontakty, [&](int hotovo) {
            priebeh.setValue(hotovo);
            return !priebeh.wasCanceled();
        });
    } catch (const std::exception& c) {
        chyba = QString::fromStdString(c.what());
    }
    // A cancel that came with the last batch is a cancel too: the person asked for it.
    const bool zrusene = priebeh.wasCanceled();
    priebeh.reset();
    if (chyba || zrusene)
        VratImport(pred, chyba);
    else
        hostitel_.Informacia(okno_, QStringLiteral("Pridané kontakty: %1.").arg(pridane));
}

void PrikazyVymeny::VratImport(int pred, const std::optional<QString>& chyba) {
    // The store counts what was added even when the writing stopped inside a batch.
    const int pridane = sklad_.PocetKontaktov() - pred;
    std::optional<QString> chybaOdstranenia;
    if (pridane > 0) {
        const ZaneprazdnenyUkazovatel ukazovatel;
        try {
            sklad_.OdstranPosledne(pridane);
        } catch (const std::exception& c) {
            chybaOdstranenia = QString::fromStdString(c.what());
        }
    }
    if (!chyba && !chybaOdstranenia) {
        hostitel_.Informacia(okno_, QStringLiteral("Import sa zrušil; adresár je ako pred ním."));
        return;
    }
    QString sprava = chyba ? *chyba + QStringLiteral("\nImport sa nedokončil.")
                           : QStringLiteral("Import sa zrušil.");
    if (chybaOdstranenia)
        sprava +=
            QStringLiteral(" Pridané kontakty: %1; pri ich odstraňovaní nastala chyba:\n%2\n%3")
                .arg(pridane)
                .arg(*chybaOdstranenia, ZostatokImportu(pred + 1, sklad_.PocetKontaktov()));
    else if (pridane > 0)
        sprava += QStringLiteral(" Pridané kontakty: %1; znova sa odstránili a adresár je ako "
                                 "pred ním.")
                      .arg(pridane);
    else
        sprava += QStringLiteral(" Nepridal sa žiadny kontakt; adresár je ako pred ním.");
    hostitel_.Chyba(okno_, sprava);
}

void PrikazyVymeny::ExportujVybrany(int n) {
    if (sklad_.KontaktNaVyber(n))
        ExportujKontakty({n});
}

void PrikazyVymeny::ExportujVsetky() {
    std::vector<int> cisla;
    for (int n = 1; n <= sklad_.PocetKontaktov(); ++n)
        cisla.push_back(n);
    if (!cisla.empty())
        ExportujKontakty(cisla);
}

QString PrikazyVymeny::NavrhNazvu(const std::vector<int>& cisla) {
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

void PrikazyVymeny::ExportujKontakty(const std::vector<int>& cisla) {
    if (cisla.empty())
        return;
    QString filter;
    QString nazov = hostitel_.UlozitAkoTyp(
        okno_, QStringLiteral("Exportovať do vCard"),
        {QStringLiteral("vCard 3.0 (*.vcf)"), QStringLiteral("vCard 4.0 (*.vcf)"),
         QStringLiteral("vCard 2.1 (*.vcf)")},
        QDir(ZaciatocnyPriecinok()).filePath(NavrhNazvu(cisla)), filter);
    if (nazov.isEmpty())
        return;
    ZapamatajPriecinok(nazov);
    const auto cesta = CielUlozenia(hostitel_, okno_, nazov, QStringLiteral(".vcf"));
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
    hostitel_.Informacia(okno_, QStringLiteral("Exportované kontakty: %1 (súbor %2)")
                                    .arg(cisla.size())
                                    .arg(QFile::decodeName(cesta->c_str())));
}

void PrikazyVymeny::PrijimajPretiahnute(QAbstractItemView& zoznam) {
    zoznam.viewport()->setAcceptDrops(true);
    zoznam.viewport()->installEventFilter(this);
}

bool PrikazyVymeny::eventFilter(QObject* objekt, QEvent* udalost) {
    const auto typ = udalost->type();
    if (typ != QEvent::DragEnter && typ != QEvent::DragMove && typ != QEvent::Drop)
        return QObject::eventFilter(objekt, udalost);
    auto* pustenie = static_cast<QDropEvent*>(udalost);
    const QStringList subory = LokalneSubory(pustenie->mimeData());
    if (subory.isEmpty())
        return QObject::eventFilter(objekt, udalost);
    pustenie->acceptProposedAction();
    if (typ == QEvent::Drop)
        // After the drop has ended, so that the source is not held by the summary window.
        QTimer::singleShot(0, this, [this, subory] {
            VykonajBezpecne(hostitel_, okno_, [&] { ImportujSubory(subory); });
        });
    return true;
}
