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
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>

#include <filesystem>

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

} // namespace

PrikazyVymeny::PrikazyVymeny(Sklad& sklad, Hostitel& hostitel, QWidget* okno)
    : QObject(okno), sklad_(sklad), hostitel_(hostitel), okno_(okno) {}

PrikazyVymeny::~PrikazyVymeny() = default;

void PrikazyVymeny::Importuj() {
    const QStringList subory = hostitel_.OtvoritSubory(
        okno_, QStringLiteral("Importovať kontakty"),
        {QStringLiteral("Kontakty (*.vcf *.vcard *.csv)"), QStringLiteral("vCard (*.vcf *.vcard)"),
         QStringLiteral("CSV (*.csv)"), QStringLiteral("Všetky súbory (*)")});
    if (!subory.isEmpty())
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
    priebeh.setMinimumDuration(1000);
    priebeh.setAutoReset(false);
    priebeh.setValue(0);
    bool zrusene = false;
    const int pridane = sklad_.PridajKontakty(kontakty, [&](int hotovo) {
        priebeh.setValue(hotovo);
        zrusene = priebeh.wasCanceled() && hotovo < static_cast<int>(kontakty.size());
        return !zrusene;
    });
    priebeh.reset();
    hostitel_.Informacia(
        okno_, zrusene ? QStringLiteral("Import sa zrušil. Pridané kontakty: %1.").arg(pridane)
                       : QStringLiteral("Pridané kontakty: %1.").arg(pridane));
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

void PrikazyVymeny::ExportujKontakty(const std::vector<int>& cisla) {
    if (cisla.empty())
        return;
    QString filter;
    QString nazov = hostitel_.UlozitAkoTyp(okno_, QStringLiteral("Exportovať do vCard"),
                                           {QStringLiteral("vCard 3.0 (*.vcf)"),
                                            QStringLiteral("vCard 4.0 (*.vcf)"),
                                            QStringLiteral("vCard 2.1 (*.vcf)")},
                                           filter);
    if (nazov.isEmpty())
        return;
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
