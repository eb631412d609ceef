/*
 * Shows what an import will do and lets the person confirm it, after asking where the columns of
 * unrecognised CSV files go. Spusti collects one step for each distinct header; each press of
 * Dalej stores the targets of the step on show and moves on, and the last one has the caller's
 * function make a new plan, which replaces the caller's own. Without steps the summary comes at
 * once. Vypln then sets the counts, the details and the import button, and the last two are
 * renewed whenever the choice about contacts already stored changes. The plan belongs to the
 * caller and is pointed to only while the window runs.
 */
#include "importk.h"
#include "ui_importk.h"

#include "nastavenia.h"
#include "okna.h"
#include "plan_importu.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTableWidget>

#include <algorithm>

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QString Miesto(const std::string& subor, int riadok) {
    return QStringLiteral("%1, riadok %2").arg(Text(subor)).arg(riadok);
}

// The lines of the details: everything that will not reach the store, by kind.
QStringList Podrobnosti(const PlanImportu& plan, bool ajDuplicitne) {
    QStringList riadky;
    // Starts a section: a blank line parts it from the one before, but the first section gets
    // none, so the details never begin with an empty line.
    const auto oddiel = [&](const QString& nadpis, qsizetype pocet) {
        if (!riadky.isEmpty())
            riadky << QString();
        riadky << QStringLiteral("%1 (%2):").arg(nadpis).arg(pocet);
    };
    if (!plan.odmietnute.empty()) {
        oddiel(QStringLiteral("Nedajú sa uložiť"), static_cast<qsizetype>(plan.odmietnute.size()));
        // The three texts go into one arg() call, which fills all the places in a single pass; a
        // "%2" inside a contact's name therefore stays as it is and is not taken for a place to
        // fill.
        for (const OdmietnutyKontakt& o : plan.odmietnute)
            riadky << QStringLiteral("  %1 – %2 (%3)")
                          .arg(Text(o.nazov), Text(o.dovod), Miesto(o.subor, o.riadok));
    }
    if (!plan.necitatelne.empty()) {
        oddiel(QStringLiteral("Karty, ktoré sa nedajú prečítať"),
               static_cast<qsizetype>(plan.necitatelne.size()));
        for (const NecitatelnaKarta& n : plan.necitatelne)
            riadky << QStringLiteral("  %1: %2").arg(Miesto(n.subor, n.riadok), Text(n.dovod));
    }
    if (!plan.upozornenia.empty()) {
        oddiel(QStringLiteral("Skontrolujte, či sa prečítali správne"),
               static_cast<qsizetype>(plan.upozornenia.size()));
        for (const UpozornenieImportu& u : plan.upozornenia)
            riadky << QStringLiteral("  %1: %2").arg(Miesto(u.subor, u.riadok), Text(u.text));
    }
    // Two causes share this heading, so its count is their sum: one faulty file and two with
    // unassigned columns give "(3)".
    if (!plan.chybneSubory.empty() || !plan.naPriradenie.empty()) {
        oddiel(QStringLiteral("Súbory, z ktorých sa nič neprenesie"),
               static_cast<qsizetype>(plan.chybneSubory.size() + plan.naPriradenie.size()));
        for (const ChybnySubor& c : plan.chybneSubory)
            riadky << QStringLiteral("  %1: %2").arg(Text(c.subor), Text(c.dovod));
        for (const CsvNaPriradenie& c : plan.naPriradenie)
            riadky << QStringLiteral("  %1: stĺpce súboru CSV sa nepriradili.").arg(Text(c.subor));
    }
    if (!plan.opakovane.empty()) {
        oddiel(QStringLiteral("Karty, ktoré sa opakujú a spoja sa s prvou"),
               static_cast<qsizetype>(plan.opakovane.size()));
        // o.polozka is the index in plan.polozky of the item that the repeated card joins; the
        // place of the first occurrence is looked up there.
        for (const OpakovanaKarta& o : plan.opakovane) {
            riadky << QStringLiteral("  %1 – opakuje sa v súbore (%2; prvýkrát %3)")
                          .arg(Text(o.nazov), Miesto(o.subor, o.riadok),
                               Miesto(plan.polozky.SuborPolozky(o.polozka),
                                      plan.polozky.RiadokPolozky(o.polozka)));
        }
    }
    if (!plan.priblizne.empty()) {
        oddiel(QStringLiteral("Uložia sa v tvare, aký záznam kontaktu dokáže obsahovať; presný "
                              "text zostane s kartou kontaktu"),
               static_cast<qsizetype>(plan.priblizne.size()));
        for (const PribliznyKontakt& p : plan.priblizne)
            riadky << QStringLiteral("  %1 → %2 (%3)")
                          .arg(Text(p.presne), Text(p.priblizne), Miesto(p.subor, p.riadok));
    }
    // Listed only while contacts already in the store are left out: once they are added too, their
    // differing data is written with them and nothing is lost. The toggle of that choice therefore
    // has to write the details again.
    if (!ajDuplicitne) {
        // Each item is made only when it is listed: a plan keeps its items compact.
        qsizetype pocet = 0;
        for (std::size_t i = 0; i < plan.polozky.size(); ++i)
            pocet += plan.polozky.SInymiUdajmiPolozky(i) ? 1 : 0;
        // The heading carries the count and stands above the items, hence one pass to count and a
        // second to list.
        if (pocet > 0) {
            oddiel(QStringLiteral("Už sú v adresári, ale s údajmi, ktoré v ňom nie sú"), pocet);
            for (std::size_t i = 0; i < plan.polozky.size(); ++i)
                if (plan.polozky.SInymiUdajmiPolozky(i)) {
                    const PolozkaImportu p = plan.polozky[i];
                    riadky << QStringLiteral("  %1 (%2)")
                                  .arg(Text(NazovKontaktu(p.kontakt)), Miesto(p.subor, p.riadok));
                }
        }
    }
    if (!plan.nezachovane.empty()) {
        oddiel(QStringLiteral("Údaje, ktoré sa nezachovajú"),
               static_cast<qsizetype>(plan.nezachovane.size()));
        for (const NezachovaneUdaje& n : plan.nezachovane)
            riadky << QStringLiteral("  %1: %2").arg(Text(n.druh)).arg(n.pocet);
    }
    if (plan.prazdnych > 0) {
        if (!riadky.isEmpty())
            riadky << QString();
        riadky << QStringLiteral("Prázdne karty, ktoré sa preskočia: %1").arg(plan.prazdnych);
    }
    if (plan.neprecitanychVAdresari > 0) {
        if (!riadky.isEmpty())
            riadky << QString();
        riadky << QStringLiteral("Kontakty adresára, ktoré sa nedajú prečítať, a preto sa s nimi "
                                 "karty neporovnali: %1. Karta, ktorá opakuje niektorý z nich, "
                                 "sa pridá ako nový kontakt.")
                      .arg(plan.neprecitanychVAdresari);
    }
    // Still empty means that no section above had anything to tell, so the person reads that
    // instead of a blank box.
    if (riadky.isEmpty())
        riadky << QStringLiteral("Nič – všetky kontakty sa prenesú celé.");
    return riadky;
}

// The targets a column can have, as the person reads them: the fields by their captions in
// the contact windows, in record-file order, then the two that are no field.
constexpr const char* NazvyCielov[PocetCielovStlpca] = {
    "Meno",    "Priezvisko", "Prezývka",    "Funkcia",         "Ulica, č.domu", "Mesto",      "PSČ",
    "Telefón", "E-mail",     "Stránka WWW", "Mobilný telefón", "Ďalšie údaje",  "Nepreniesť",
};

constexpr int StlpecHlavicky = 0;
constexpr int StlpecUkazok = 1;
constexpr int StlpecCiela = 2;

// Item i shows NazvyCielov[i] and carries i as its data, which Dalej casts back to CielStlpca. The
// captions must therefore keep the order of the enum's values; a target added or moved in one
// place only would send columns to the wrong field. The same order lets the guess be selected by
// its value as an index.
QComboBox* VolbaCiela(const QString& hlavicka, CielStlpca odhad) {
    auto* volba = new QComboBox;
    volba->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int i = 0; i < PocetCielovStlpca; ++i)
        volba->addItem(QString::fromUtf8(NazvyCielov[i]), i);
    volba->setCurrentIndex(static_cast<int>(odhad));
    // The box stands in a table cell without a label of its own, so a screen reader needs the
    // column's name from here.
    volba->setAccessibleName(QStringLiteral("Preniesť stĺpec „%1“ do").arg(hlavicka));
    return volba;
}

} // namespace

TImportKontaktov::TImportKontaktov(QWidget* rodic)
    : QDialog(rodic), ui(std::make_unique<Ui::TImportKontaktov>()) {
    ui->setupUi(this);
    importovat_ =
        ui->Tlacidla->addButton(QStringLiteral("Importovať"), QDialogButtonBox::AcceptRole);
    // An ActionRole button makes the button box emit neither accepted nor rejected, so pressing it
    // leaves the window open; its click is connected on its own below.
    dalej_ = ui->Tlacidla->addButton(QStringLiteral("Ďalej"), QDialogButtonBox::ActionRole);
    zrusit_ = ui->Tlacidla->addButton(QStringLiteral("Zrušiť"), QDialogButtonBox::RejectRole);
    connect(dalej_, &QPushButton::clicked, this, &TImportKontaktov::Dalej);
    connect(ui->Tlacidla, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->Tlacidla, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->AjDuplicitne, &QCheckBox::toggled, this, [this] {
        VypisPodrobnosti();
        PovolImport();
    });
    QHeaderView& hlavicka = *ui->Priradenie->horizontalHeader();
    hlavicka.setSectionResizeMode(StlpecHlavicky, QHeaderView::ResizeToContents);
    hlavicka.setSectionResizeMode(StlpecUkazok, QHeaderView::Stretch);
    // As wide as a choice shows its longest target.
    hlavicka.setSectionResizeMode(StlpecCiela, QHeaderView::Fixed);
    hlavicka.setSectionsClickable(false);
}

TImportKontaktov::~TImportKontaktov() = default;

bool TImportKontaktov::AjDuplicitne() const {
    return ui->AjDuplicitne->isChecked();
}

void TImportKontaktov::Vypln(const PlanImportu& plan) {
    novych_ = plan.PocetNovych();
    duplicitnych_ = plan.PocetDuplicitnych();
    ui->Pridaju->setText(QStringLiteral("Pridá sa kontaktov: %1").arg(novych_));
    ui->Duplicitne->setText(
        QStringLiteral("Už sú v adresári a preskočia sa: %1").arg(duplicitnych_));
    ui->AjDuplicitne->setEnabled(duplicitnych_ > 0);
    // The same window can be shown again with the box still ticked from last time. Unticking it
    // would then run the toggled handler on top of the two calls below, while an unticked box
    // would send no signal at all; blocking the signal makes the refresh happen exactly once in
    // both cases.
    const QSignalBlocker bezOznamu(ui->AjDuplicitne);
    ui->AjDuplicitne->setChecked(false);
    VypisPodrobnosti();
    PovolImport();
}

// The text depends on both the plan and the tick box, so it is built anew each time. plan_ is null
// outside Spusti, and then the old text simply stays.
void TImportKontaktov::VypisPodrobnosti() {
    if (plan_)
        ui->Podrobnosti->setPlainText(Podrobnosti(*plan_, AjDuplicitne()).join(u'\n'));
}

// Import is possible when something would be written: with 0 new contacts and 3 already stored the
// button is off until the box is ticked, and off again when it is unticked. The focus goes to the
// button that makes sense now, so it also leaves the tick box after each toggle.
void TImportKontaktov::PovolImport() {
    importovat_->setEnabled(novych_ > 0 || (AjDuplicitne() && duplicitnych_ > 0));
    (importovat_->isEnabled() ? importovat_ : zrusit_)->setFocus();
}

void TImportKontaktov::UkazPriradenie() {
    const CsvNaPriradenie& csv = *kroky_[krok_];
    const StlpceNaPriradenie& stlpce = csv.stlpce;
    QString nadpis = QStringLiteral("Súbor „%1“ má stĺpce, ktoré Tobrel nepozná. Skontrolujte, "
                                    "kam sa prenesie každý z nich, a zmeňte, čo nesedí.")
                         .arg(Text(csv.subor));
    if (kroky_.size() > 1)
        nadpis += QStringLiteral(" (Súbor %1 z %2.)").arg(krok_ + 1).arg(kroky_.size());
    ui->PriradenieNadpis->setText(nadpis);
    QTableWidget& tabulka = *ui->Priradenie;
    tabulka.clearContents();
    tabulka.setRowCount(static_cast<int>(stlpce.hlavicky.size()));
    // hlavicky, ukazky and odhad run in parallel: index i is the same CSV column in each, and
    // becomes table row i. The table takes ownership of the items and boxes given to it, so none
    // is deleted here.
    for (std::size_t i = 0; i < stlpce.hlavicky.size(); ++i) {
        const int riadok = static_cast<int>(i);
        const QString hlavicka = Text(stlpce.hlavicky[i]);
        tabulka.setItem(riadok, StlpecHlavicky, new QTableWidgetItem(hlavicka));
        QStringList ukazky;
        for (const std::string& ukazka : stlpce.ukazky[i])
            ukazky << Text(ukazka);
        // The cell joins the sample values on one line; the tooltip gives them one below the
        // other, for when the column is too narrow.
        auto* polozka = new QTableWidgetItem(ukazky.join(QStringLiteral(" · ")));
        polozka->setToolTip(ukazky.join(u'\n'));
        tabulka.setItem(riadok, StlpecUkazok, polozka);
        tabulka.setCellWidget(riadok, StlpecCiela, VolbaCiela(hlavicka, stlpce.odhad[i]));
    }
    // Every box holds the same targets, so the width the first one asks for suits all rows. A
    // header without columns has no first box, hence the test here and before the focus is set.
    if (tabulka.rowCount() > 0)
        tabulka.setColumnWidth(StlpecCiela, tabulka.cellWidget(0, StlpecCiela)->sizeHint().width());
    tabulka.resizeRowsToContents();
    tabulka.scrollToTop();
    ui->Kroky->setCurrentWidget(ui->StranaPriradenia);
    importovat_->hide();
    dalej_->show();
    dalej_->setDefault(true);
    if (tabulka.rowCount() > 0)
        tabulka.cellWidget(0, StlpecCiela)->setFocus();
}

// Takes the targets from the table, one for each row in the order of the header, which is how they
// match the header's columns. This has to come first, because showing the next step fills the same
// table anew.
void TImportKontaktov::Dalej() {
    PriradenieStlpcov priradenie{kroky_[krok_]->stlpce.hlavicky, {}};
    for (int riadok = 0; riadok < ui->Priradenie->rowCount(); ++riadok) {
        const auto* volba =
            static_cast<QComboBox*>(ui->Priradenie->cellWidget(riadok, StlpecCiela));
        priradenie.ciele.push_back(static_cast<CielStlpca>(volba->currentData().toInt()));
    }
    priradenia_.push_back(std::move(priradenie));
    // With two headers the first press makes krok_ 1 and shows the second step; the next press
    // makes it 2, equal to the size, and goes on to the plan.
    if (++krok_ < kroky_.size()) {
        UkazPriradenie();
        return;
    }
    // The pointers lead into plan_->naPriradenie, which the assignment below replaces, so they are
    // dropped before they could dangle.
    kroky_.clear();
    // All choices go in together, not just the last one. Without a plan the window closes as if
    // cancelled and Spusti returns false; the caller's plan is then left as it was.
    std::optional<PlanImportu> plan = preplanuj_(priradenia_);
    if (!plan) {
        reject();
        return;
    }
    *plan_ = std::move(*plan);
    ui->Kroky->setCurrentWidget(ui->StranaSuhrnu);
    dalej_->setDefault(false);
    dalej_->hide();
    importovat_->show();
    Vypln(*plan_);
}

bool TImportKontaktov::Spusti(PlanImportu& plan, const Preplanovanie& preplanuj) {
    plan_ = &plan;
    preplanuj_ = preplanuj;
    priradenia_.clear();
    kroky_.clear();
    krok_ = 0;
    // Files with the same header are asked about once, and the first of them supplies the samples;
    // the choice is kept by header, so it can serve the others too. Without `preplanuj` nothing
    // could use the answers, so no step is shown and such files stay listed in the details. The
    // pointers need plan.naPriradenie to stay unchanged while the steps run.
    if (preplanuj_)
        for (const CsvNaPriradenie& csv : plan.naPriradenie)
            if (std::none_of(kroky_.begin(), kroky_.end(), [&](const CsvNaPriradenie* k) {
                    return k->stlpce.hlavicky == csv.stlpce.hlavicky;
                }))
                kroky_.push_back(&csv);
    if (kroky_.empty()) {
        ui->Kroky->setCurrentWidget(ui->StranaSuhrnu);
        dalej_->setDefault(false);
        dalej_->hide();
        importovat_->show();
        Vypln(plan);
    } else {
        UkazPriradenie();
        // Room for the three columns of the step.
        resize(std::max(width(), 640), std::max(height(), 420));
    }
    // Centred only now, as the step above may have enlarged the window.
    CentrujNaObrazovke(*this);
    const bool importovat = exec() == QDialog::Accepted;
    // The pointer and the function may refer to the caller's locals, so neither outlives the call.
    // priradenia_ stays for the caller to read through Priradenia().
    plan_ = nullptr;
    preplanuj_ = {};
    return importovat;
}
