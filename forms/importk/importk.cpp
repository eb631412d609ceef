#include "importk.h"
#include "ui_importk.h"

#include "okna.h"
#include "plan_importu.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>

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
    const auto oddiel = [&](const QString& nadpis, qsizetype pocet) {
        if (!riadky.isEmpty())
            riadky << QString();
        riadky << QStringLiteral("%1 (%2):").arg(nadpis).arg(pocet);
    };
    if (!plan.odmietnute.empty()) {
        oddiel(QStringLiteral("Nedajú sa uložiť"), static_cast<qsizetype>(plan.odmietnute.size()));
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
    if (!plan.chybneSubory.empty()) {
        oddiel(QStringLiteral("Súbory, z ktorých sa nič neprenesie"),
               static_cast<qsizetype>(plan.chybneSubory.size()));
        for (const ChybnySubor& c : plan.chybneSubory)
            riadky << QStringLiteral("  %1: %2").arg(Text(c.subor), Text(c.dovod));
    }
    if (!plan.opakovane.empty()) {
        oddiel(QStringLiteral("Karty, ktoré sa opakujú a spoja sa s prvou"),
               static_cast<qsizetype>(plan.opakovane.size()));
        for (const OpakovanaKarta& o : plan.opakovane) {
            const PolozkaImportu& prva = plan.polozky[o.polozka];
            riadky << QStringLiteral("  %1 – opakuje sa v súbore (%2; prvýkrát %3)")
                          .arg(Text(o.nazov), Miesto(o.subor, o.riadok),
                               Miesto(prva.subor, prva.riadok));
        }
    }
    if (!ajDuplicitne) {
        const auto sInymiUdajmi = [](const PolozkaImportu& p) { return p.sInymiUdajmi; };
        if (const auto pocet =
                std::count_if(plan.polozky.begin(), plan.polozky.end(), sInymiUdajmi);
            pocet > 0) {
            oddiel(QStringLiteral("Už sú v adresári, ale s údajmi, ktoré v ňom nie sú"),
                   static_cast<qsizetype>(pocet));
            for (const PolozkaImportu& p : plan.polozky)
                if (p.sInymiUdajmi)
                    riadky << QStringLiteral("  %1 (%2)")
                                  .arg(Text(NazovKontaktu(p.kontakt)), Miesto(p.subor, p.riadok));
        }
    }
    if (!plan.nezachovane.empty()) {
        oddiel(QStringLiteral("Údaje, pre ktoré Tobrel nemá pole"),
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
    if (riadky.isEmpty())
        riadky << QStringLiteral("Nič – všetky kontakty sa prenesú celé.");
    return riadky;
}

} // namespace

TImportKontaktov::TImportKontaktov(QWidget* rodic)
    : QDialog(rodic), ui(std::make_unique<Ui::TImportKontaktov>()) {
    ui->setupUi(this);
    importovat_ =
        ui->Tlacidla->addButton(QStringLiteral("Importovať"), QDialogButtonBox::AcceptRole);
    ui->Tlacidla->addButton(QStringLiteral("Zrušiť"), QDialogButtonBox::RejectRole);
    connect(ui->Tlacidla, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->Tlacidla, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->AjDuplicitne, &QCheckBox::toggled, this, [this] {
        VypisPodrobnosti();
        PovolImport();
    });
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
    const QSignalBlocker bezOznamu(ui->AjDuplicitne);
    ui->AjDuplicitne->setChecked(false);
    VypisPodrobnosti();
    PovolImport();
}

void TImportKontaktov::VypisPodrobnosti() {
    if (plan_)
        ui->Podrobnosti->setPlainText(Podrobnosti(*plan_, AjDuplicitne()).join(u'\n'));
}

void TImportKontaktov::PovolImport() {
    importovat_->setEnabled(novych_ > 0 || (AjDuplicitne() && duplicitnych_ > 0));
    (importovat_->isEnabled() ? importovat_ : ui->Tlacidla->buttons().constLast())->setFocus();
}

bool TImportKontaktov::Spusti(const PlanImportu& plan) {
    plan_ = &plan;
    Vypln(plan);
    CentrujNaObrazovke(*this);
    const bool importovat = exec() == QDialog::Accepted;
    plan_ = nullptr;
    return importovat;
}
