/*
 * Carries out the import of contacts, from files picked in a dialog or dropped on a list.
 * ImportujSubory reads the stored contacts, makes a plan against them, has the summary window
 * confirm it and only then writes to the store, with progress that can be cancelled. The import is
 * all or nothing: after an error or a cancel, VratImport takes the added contacts off the end
 * again and tells how that went. It relies on new contacts being appended, so that the count
 * before the import marks where they begin.
 */
#include "prikazy_vymeny.h"

#include "chyba_suboru.h"
#include "hostitel.h"
#include "importk.h"
#include "nastavenia.h"
#include "plan_importu.h"
#include "sklad.h"
#include "ulozenie.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr const char* SpravaMaloPamateImport = "Na import nie je dosť pamäte.";

// Null data and addresses that are not local files give an empty list, which eventFilter takes as
// a drag that is not for the import.
QStringList LokalneSubory(const QMimeData* data) {
    QStringList subory;
    if (data)
        for (const QUrl& adresa : data->urls())
            if (adresa.isLocalFile())
                subory << adresa.toLocalFile();
    return subory;
}

// Where the contacts of an import stand that a failed removal left: numbers od .. po.
QString ZostatokImportu(int od, int po) {
    // An end below the start is an empty range: with 10 contacts before the import and all added
    // ones removed, od is 11 and po is 10.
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
    : QObject(okno), sklad_(sklad), hostitel_(hostitel), okno_(okno),
      priecinok_(sklad.Koren(), hostitel) {}

PrikazyVymeny::~PrikazyVymeny() = default;

void PrikazyVymeny::Importuj() {
    const QStringList subory = hostitel_.OtvoritSubory(
        okno_, QStringLiteral("Importovať kontakty"),
        {QStringLiteral("Kontakty (*.vcf *.vcard *.csv)"), QStringLiteral("vCard (*.vcf *.vcard)"),
         QStringLiteral("CSV (*.csv)"), QStringLiteral("Všetky súbory (*)")},
        priecinok_.Zaciatocny());
    if (subory.isEmpty())
        return;
    priecinok_.Zapamataj(okno_, subory.constFirst());
    ImportujSubory(subory);
}

// A failure while reading or first planning is thrown to the caller, so calls from an event or a
// timer need a guard such as VykonajBezpecne. Once the summary is confirmed, failures are told
// here.
void PrikazyVymeny::ImportujSubory(const QStringList& subory) {
    const Nastavenia nastavenia(sklad_.Koren());
    std::vector<PriradenieStlpcov> zapamatane;
    try {
        zapamatane = nastavenia.NacitajPriradeniaStlpcov();
    } catch (const ChybaSuboru& chyba) {
        // The import goes on; the person chooses the columns again.
        hostitel_.Chyba(okno_, SpravaChyby(chyba));
    }
    std::vector<Kontakt> existujuce;
    std::vector<std::filesystem::path> cesty;
    int neprecitane = 0;
    // Plans the import with the remembered choices and `zvolene`, which come first.
    const auto naplanuj = [&](const std::vector<PriradenieStlpcov>& zvolene) {
        // Finds the targets for a header that matches exactly, column for column and in the same
        // order. What was just chosen in the window wins over a remembered choice for the same
        // header; nullopt means that neither list knows it.
        const auto priradenia = [&](const std::vector<std::string>& hlavicky)
            -> std::optional<std::vector<CielStlpca>> {
            for (const std::vector<PriradenieStlpcov>* zoznam :
                 {&zvolene, &std::as_const(zapamatane)}) {
                const auto it =
                    std::find_if(zoznam->begin(), zoznam->end(), [&](const PriradenieStlpcov& p) {
                        return p.hlavicky == hlavicky;
                    });
                if (it != zoznam->end())
                    return it->ciele;
            }
            return std::nullopt;
        };
        try {
            const ZaneprazdnenyUkazovatel ukazovatel;
            // Reads existujuce and cesty, which are filled only below, so the lambda must not be
            // called before that. A second plan reads the files again but compares with the same
            // contacts, without another pass through the store.
            PlanImportu plan =
                ZostavPlan(std::span<const std::filesystem::path>(cesty), existujuce,
                           NajvacsiSuborPrePamat(hostitel_.CelkovaPamat()), priradenia);
            // The store is read once, so the count of contacts that could not be read has to be
            // put into every plan made.
            plan.neprecitanychVAdresari = neprecitane;
            return plan;
        } catch (const std::bad_alloc&) {
            throw ChybaPrikazu(SpravaMaloPamateImport);
        }
    };
    try {
        const ZaneprazdnenyUkazovatel ukazovatel;
        existujuce.reserve(static_cast<std::size_t>(sklad_.PocetKontaktov()));
        neprecitane =
            sklad_.CitajKontakty([&](Kontakt&& k) { existujuce.push_back(std::move(k)); });
        for (const QString& subor : subory)
            cesty.push_back(CestaSuboru(subor));
    } catch (const std::bad_alloc&) {
        throw ChybaPrikazu(SpravaMaloPamateImport);
    }
    PlanImportu plan = naplanuj({});
    // Made at the first import and kept for later ones, with okno_ as its parent and owner.
    if (!suhrn_)
        suhrn_ = new TImportKontaktov(okno_);
    // Called from the summary window's button: a failure is told here, never thrown into
    // Qt's event loop.
    const auto preplanuj =
        [&](const std::vector<PriradenieStlpcov>& zvolene) -> std::optional<PlanImportu> {
        try {
            return naplanuj(zvolene);
        } catch (const std::exception& chyba) {
            hostitel_.Chyba(okno_, SpravaChyby(chyba));
            return std::nullopt;
        }
    };
    if (!suhrn_->Spusti(plan, preplanuj))
        return;
    // Choices are remembered only after the import was confirmed. Failing to save one is told but
    // stops nothing, as the plan already contains it.
    for (const PriradenieStlpcov& priradenie : suhrn_->Priradenia())
        try {
            nastavenia.UlozPriradenieStlpcov(priradenie);
        } catch (const ChybaSuboru& chyba) {
            hostitel_.Chyba(okno_, SpravaChyby(chyba));
        }
    // Contacts and cards are asked for with the same choice and must stay in step, the card at
    // index i belonging to contact i. A contact without a card therefore gets an empty text rather
    // than being skipped.
    const std::vector<Kontakt> kontakty = plan.NaZapis(suhrn_->AjDuplicitne());
    std::vector<std::string> karty;
    karty.reserve(kontakty.size());
    for (const ZachovanaKarta& karta : plan.KartyNaZapis(suhrn_->AjDuplicitne()))
        karty.push_back(karta.JePrazdna() ? std::string() : TextZachovanejKarty(karta));

    PriebehPrace priebeh(okno_, QStringLiteral("Import kontaktov"),
                         QStringLiteral("Pridávajú sa kontakty..."),
                         static_cast<int>(kontakty.size()), oneskoreniePriebehu_);
    // Taken before the first write, as the mark for both outcomes: with 120 contacts before and 30
    // added, the new ones are 121 to 150, and a rollback removes those 30.
    const int pred = sklad_.PocetKontaktov();
    std::optional<QString> chyba;
    int pridane = 0;
    try {
        pridane = sklad_.PridajKontakty(kontakty, karty, [&](int hotovo) {
            priebeh.setValue(hotovo);
            return !priebeh.wasCanceled();
        });
    } catch (const std::exception& c) {
        // Kept rather than passed on, because the contacts already added have to be removed before
        // the person is told.
        chyba = SpravaChyby(c);
    }
    // A cancel that came with the last batch is a cancel too: the person asked for it.
    const bool zrusene = priebeh.wasCanceled();
    priebeh.reset();
    if (chyba || zrusene) {
        VratImport(pred, chyba);
        return;
    }
    if (pridane > 0)
        emit Importovane(pred + 1, pridane);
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
            chybaOdstranenia = SpravaChyby(c);
        }
    }
    // A cancel that was fully undone is what the person asked for, so it is an information;
    // everything else below is shown as an error.
    if (!chyba && !chybaOdstranenia) {
        hostitel_.Informacia(okno_, QStringLiteral("Import sa zrušil; adresár je ako pred ním."));
        return;
    }
    // Joins the cause with what became of the added contacts. If 30 were added after 120 and the
    // removal fails with 125 in the store, the message names contacts 121 to 125, five in all.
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

// In a scroll area the drag events arrive at the viewport, not at the view itself, so both the
// permission and the filter belong there.
void PrikazyVymeny::PrijimajPretiahnute(QAbstractItemView& zoznam) {
    zoznam.viewport()->setAcceptDrops(true);
    zoznam.viewport()->installEventFilter(this);
}

bool PrikazyVymeny::eventFilter(QObject* objekt, QEvent* udalost) {
    const auto typ = udalost->type();
    if (typ != QEvent::DragEnter && typ != QEvent::DragMove && typ != QEvent::Drop)
        return QObject::eventFilter(objekt, udalost);
    // The cast holds for all three types, as Qt's drag enter and drag move events derive from
    // QDropEvent.
    auto* pustenie = static_cast<QDropEvent*>(udalost);
    const QStringList subory = LokalneSubory(pustenie->mimeData());
    // Drags without local files are left to the list's own handling.
    if (subory.isEmpty())
        return QObject::eventFilter(objekt, udalost);
    // Enter and move are accepted as well as the drop, since Qt delivers no drop where the drag
    // was refused.
    pustenie->acceptProposedAction();
    // The file list is captured by value because the event and its data are gone when the timer
    // fires. With `this` as the context, the call is dropped if the object is destroyed first.
    if (typ == QEvent::Drop)
        // After the drop has ended, so that the source is not held by the summary window.
        QTimer::singleShot(0, this, [this, subory] {
            VykonajBezpecne(hostitel_, okno_, [&] { ImportujSubory(subory); });
        });
    return true;
}
