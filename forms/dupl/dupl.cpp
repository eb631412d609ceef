/*
 * Lets the user go through groups of probably identical contacts and merge each, mark it as no
 * duplicate or skip it. Spusti loads the pairs already marked, searches the store and opens the
 * window only if a group was found. `kontakty_` mirrors the store with contact n at index n - 1,
 * `skupiny_` runs parallel to the rows of the list, and `volby_` holds the choices for the group
 * on show. Before a merge the group is compared with the store again, and after it the mirror and
 * the numbers are adjusted without another search.
 */
#include "dupl.h"
#include "kos.h"
#include "ui_dupl.h"

#include "chyba_suboru.h"
#include "hostitel.h"
#include "operacie_suborov.h"
#include "sklad.h"
#include "ulozenie.h"
#include "zachovana_karta.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStringList>
#include <QTableWidgetItem>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// The fields' names in record-file order, as the contact dialogs label them.
const std::array<const char*, PocetPoliKontaktu> NazvyPoli = {
    "Meno", "Priezvisko", "Prezývka", "Funkcia",     "Ulica, č.domu",   "Mesto",
    "PSČ",  "Telefón",    "E-mail",   "Stránka WWW", "Mobilný telefón",
};

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The field's position in PoliaKontaktu serves as the index into NazvyPoli, so the two arrays must
// keep the same order. `pole` must be one of PoliaKontaktu; otherwise the index would lie past the
// end.
QString NazovPola(std::string Kontakt::*pole) {
    const auto miesto = std::find(PoliaKontaktu.begin(), PoliaKontaktu.end(), pole);
    return QString::fromUtf8(NazvyPoli[static_cast<std::size_t>(miesto - PoliaKontaktu.begin())]);
}

// A value of a field the merge does not keep, as a property of the kept contact's card:
// a telephone, an e-mail or a web page of its kind, any other as a note naming its field.
Vlastnost VlastnostNevybranej(std::string Kontakt::*pole, const std::string& hodnota) {
    Vlastnost v;
    v.hodnoty = {hodnota};
    if (pole == &Kontakt::telefon || pole == &Kontakt::mobil) {
        v.nazov = "TEL";
        v.typy = {pole == &Kontakt::mobil ? "cell" : "voice"};
    } else if (pole == &Kontakt::email) {
        v.nazov = "EMAIL";
    } else if (pole == &Kontakt::web) {
        v.nazov = "URL";
    } else {
        // The note carries the field's label, as the bare value would not tell where it came from:
        // a town left out becomes "Mesto: Nitra".
        v.nazov = "NOTE";
        v.hodnoty = {NazovPola(pole).toStdString() + ": " + hodnota};
    }
    return v;
}

// The whole card of the merged contact: the cards of the group's contacts made one, the
// lowest number's first, and every value the merge does not keep in the fields; nothing
// where none of them has a card and every value is kept.
std::optional<std::string> ZjednotenaKarta(const Sklad& sklad, const std::vector<int>& cisla,
                                           const PlanZlucenia& plan) {
    ZachovanaKarta spolu;
    // Contacts without a card are passed over, and the order of `cisla` decides whose card comes
    // first.
    for (const int n : cisla)
        if (const std::optional<std::string> text = sklad.CitajKartu(n))
            ZlucKarty(spolu, CitajZachovanuKartu(*text));
    ZachovanaKarta nevybrane;
    for (const auto& [pole, hodnota] : plan.nevybrane)
        nevybrane.vlastnosti.push_back(VlastnostNevybranej(pole, hodnota));
    // The values left out are joined after all the cards, in the same way as one more card.
    ZlucKarty(spolu, std::move(nevybrane));
    if (spolu.JePrazdna())
        return std::nullopt;
    return TextZachovanejKarty(spolu);
}

// simplified() removes the space left over when either name is missing; with both empty, contact 7
// reads "7: (bez mena)".
QString MenoKontaktu(const Kontakt& k, int n) {
    const QString meno = (Text(k.meno) + ' ' + Text(k.priezvisko)).simplified();
    return QStringLiteral("%1: %2").arg(n).arg(meno.isEmpty() ? QStringLiteral("(bez mena)")
                                                              : meno);
}

QString Cisla(const std::vector<int>& cisla) {
    QStringList texty;
    for (const int n : cisla)
        texty << QString::number(n);
    return texty.join(QStringLiteral(", "));
}

} // namespace

TDuplicitneKontakty::TDuplicitneKontakty(Sklad& sklad, Hostitel& hostitel, QWidget* rodic, Kos* kos)
    : QDialog(rodic), ui(std::make_unique<Ui::TDuplicitneKontakty>()), sklad_(sklad),
      hostitel_(hostitel), kos_(kos), nastavenia_(sklad.Koren()) {
    ui->setupUi(this);
    ui->Porovnanie->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(ui->Skupiny, &QListWidget::currentRowChanged, this,
            [this] { VykonajBezpecne(hostitel_, this, [this] { ZobrazSkupinu(); }); });
    connect(ui->Zlucit, &QPushButton::clicked, this,
            [this] { VykonajBezpecne(hostitel_, this, [this] { ZlucitClick(); }); });
    connect(ui->NieDuplicita, &QPushButton::clicked, this,
            [this] { VykonajBezpecne(hostitel_, this, [this] { NieDuplicitaClick(); }); });
    // Needs no VykonajBezpecne of its own: it only moves the current row, and the redraw that
    // follows comes through the wrapped currentRowChanged handler.
    connect(ui->Preskocit, &QPushButton::clicked, this, [this] { PreskocitClick(); });
    connect(ui->Zavriet, &QPushButton::clicked, this, &QDialog::accept);
}

TDuplicitneKontakty::~TDuplicitneKontakty() = default;

void TDuplicitneKontakty::Spusti() {
    // Reset on each run, so a file that has become readable again lifts the block on saving.
    nieNeprecitane_ = false;
    try {
        nie_ = nastavenia_.NacitajNieDuplicity();
    } catch (const ChybaSuboru& chyba) {
        // The search still runs without the marked pairs, so groups marked earlier may show up
        // again. The flag makes NieDuplicitaClick refuse to save, since saving would replace the
        // unread pairs with only the new ones.
        nie_.clear();
        nieNeprecitane_ = true;
        hostitel_.Chyba(parentWidget(), SpravaChyby(chyba));
    }
    Vyhladaj();
    if (skupiny_.empty()) {
        hostitel_.Informacia(parentWidget(), QStringLiteral("Duplicitné kontakty sa nenašli."));
        return;
    }
    VyplnSkupiny();
    exec();
    // A large store's contacts are not kept while the window is closed.
    kontakty_ = {};
    skupiny_ = {};
    volby_ = {};
    ui->Skupiny->clear();
}

void TDuplicitneKontakty::Vyhladaj() {
    const ZaneprazdnenyUkazovatel ukazovatel;
    // A slot is made for each number before reading. A contact that cannot be read leaves its slot
    // as an empty Kontakt, so the later ones keep their places: if 3 of 5 fails, contact 4 is
    // still at index 3.
    kontakty_.assign(static_cast<std::size_t>(std::max(0, sklad_.PocetKontaktov())), Kontakt{});
    const int neprecitane = sklad_.CitajCislovaneKontakty(
        [this](int n, Kontakt&& k) { kontakty_[static_cast<std::size_t>(n - 1)] = std::move(k); });
    // Needs both `kontakty_` and `nie_` filled; the numbers in the resulting groups refer to this
    // very state of `kontakty_`.
    skupiny_ = NajdiDuplicity(kontakty_, nie_);
    if (neprecitane > 0)
        hostitel_.Informacia(
            isVisible() ? this : parentWidget(),
            QStringLiteral("Niektoré kontakty sa nedajú prečítať, a tie sa medzi duplicitnými "
                           "nehľadali: %1.")
                .arg(neprecitane));
}

QString TDuplicitneKontakty::PopisSkupiny(const SkupinaDuplicit& skupina) const {
    QStringList mena;
    for (const int n : skupina.cisla)
        mena << MenoKontaktu(kontakty_[static_cast<std::size_t>(n - 1)], n);
    return QStringLiteral("%1 – %2").arg(mena.join(QStringLiteral(", ")), Text(skupina.dovod));
}

void TDuplicitneKontakty::VyplnSkupiny() {
    ui->Skupiny->clear();
    for (const SkupinaDuplicit& skupina : skupiny_)
        ui->Skupiny->addItem(PopisSkupiny(skupina));
    // Row -1 means no selection, which ZobrazSkupinu shows as the state with no group left.
    ui->Skupiny->setCurrentRow(skupiny_.empty() ? -1 : 0);
    // Called directly because currentRowChanged comes only when the row really changes; an empty
    // list staying at -1 would otherwise leave the old comparison and enabled buttons.
    ZobrazSkupinu();
}

// Copies the contacts in the order of the group's numbers, so position s here matches `cisla[s]`
// and table column s. A row must be selected.
std::vector<Kontakt> TDuplicitneKontakty::KontaktySkupiny() const {
    std::vector<Kontakt> kontakty;
    for (const int n : skupiny_[static_cast<std::size_t>(ui->Skupiny->currentRow())].cisla)
        kontakty.push_back(kontakty_[static_cast<std::size_t>(n - 1)]);
    return kontakty;
}

void TDuplicitneKontakty::ZobrazSkupinu() {
    QTableWidget& tabulka = *ui->Porovnanie;
    tabulka.clear();
    // The old choices go before the row is examined, so none of them outlives its group when there
    // is nothing to show.
    volby_.clear();
    const int riadok = ui->Skupiny->currentRow();
    // The upper bound matters as well as -1, because the list and `skupiny_` are changed in
    // separate steps.
    const bool skupina = riadok >= 0 && riadok < static_cast<int>(skupiny_.size());
    for (QPushButton* tlacidlo : {ui->Zlucit, ui->NieDuplicita, ui->Preskocit})
        tlacidlo->setEnabled(skupina);
    if (!skupina) {
        tabulka.setRowCount(0);
        tabulka.setColumnCount(0);
        ui->Nevybrane->clear();
        ui->Upozornenie->setText(QStringLiteral("Ďalšie duplicitné kontakty nie sú."));
        return;
    }
    const std::vector<int>& cisla = skupiny_[static_cast<std::size_t>(riadok)].cisla;
    const std::vector<Kontakt> kontakty = KontaktySkupiny();
    // The loop below takes `volby_[p]` as the choice for field p, so there must be one for each
    // field, in record order.
    volby_ = VolbyZlucenia(kontakty);
    const int stlpcov = static_cast<int>(kontakty.size());
    tabulka.setRowCount(PocetPoliKontaktu);
    // One column for each contact and a last one, at index `stlpcov`, for the value that stays.
    tabulka.setColumnCount(stlpcov + 1);
    QStringList hlavicka;
    for (const int n : cisla)
        hlavicka << QStringLiteral("Kontakt %1").arg(n);
    hlavicka << QStringLiteral("Zostane");
    tabulka.setHorizontalHeaderLabels(hlavicka);
    QStringList polia;
    for (const char* nazov : NazvyPoli)
        polia << QString::fromUtf8(nazov);
    tabulka.setVerticalHeaderLabels(polia);

    for (int p = 0; p < PocetPoliKontaktu; ++p) {
        VolbaPola& volba = volby_[static_cast<std::size_t>(p)];
        for (int s = 0; s < stlpcov; ++s) {
            auto* bunka =
                new QTableWidgetItem(Text(kontakty[static_cast<std::size_t>(s)].*volba.pole));
            // Bold marks the whole row of a field whose values differ, the same rows that get a
            // combo box.
            if (volba.Rozne()) {
                QFont pismo = bunka->font();
                pismo.setBold(true);
                bunka->setFont(pismo);
            }
            tabulka.setItem(p, s, bunka);
        }
        // Nothing to choose here: the single value is shown as it is, or an empty cell if no
        // contact has one.
        if (!volba.Rozne()) {
            tabulka.setItem(
                p, stlpcov,
                new QTableWidgetItem(volba.hodnoty.empty() ? QString() : Text(volba.hodnoty[0])));
            continue;
        }
        auto* vyber = new QComboBox(&tabulka);
        vyber->setObjectName(QStringLiteral("Vyber%1").arg(p));
        vyber->setAccessibleName(
            QStringLiteral("%1, čo zostane")
                .arg(QString::fromUtf8(NazvyPoli[static_cast<std::size_t>(p)])));
        for (const std::string& hodnota : volba.hodnoty)
            vyber->addItem(Text(hodnota));
        // Set before the signal is connected, so that filling the box does not run the handler
        // while the table is still being built.
        vyber->setCurrentIndex(volba.vybrana);
        // Captures the field's index and not the reference `volba`, which would dangle once
        // `volby_` is refilled for another group. The box's index can be stored directly, as its
        // items were added in the order of `volba.hodnoty`.
        connect(vyber, &QComboBox::currentIndexChanged, this, [this, p](int index) {
            volby_[static_cast<std::size_t>(p)].vybrana = index;
            UkazVyber();
        });
        tabulka.setCellWidget(p, stlpcov, vyber);
    }
    // The first number is the contact that stays and the rest are deleted; the group must not be
    // empty.
    std::vector<int> ostatne(cisla.begin() + 1, cisla.end());
    ui->Upozornenie->setText(
        QStringLiteral("„Zlúčiť“ ponechá kontakt %1 s hodnotami zo stĺpca „Zostane“ a %2 %3 "
                       "odstráni; kontakty za nimi sa prečíslujú. %4")
            .arg(cisla.front())
            .arg(ostatne.size() == 1 ? QStringLiteral("kontakt") : QStringLiteral("kontakty"),
                 Cisla(ostatne),
                 kos_ ? QStringLiteral("Zlúčenie vráti Kontakty › Späť (Ctrl+Z).")
                      : QStringLiteral("Zlúčenie sa nedá vrátiť.")));
    UkazVyber();
}

// Builds the plan afresh from `volby_` at each change of choice and only displays it; ZlucitClick
// builds its own from the same choices.
void TDuplicitneKontakty::UkazVyber() {
    const PlanZlucenia plan = ZostavZlucenie(volby_);
    if (plan.nevybrane.empty()) {
        ui->Nevybrane->setText(QStringLiteral("Zlúčením sa nestratí žiadna hodnota."));
        return;
    }
    QStringList hodnoty;
    for (const auto& [pole, hodnota] : plan.nevybrane)
        hodnoty << QStringLiteral("%1 „%2“").arg(NazovPola(pole), Text(hodnota));
    ui->Nevybrane->setText(
        QStringLiteral("Tieto hodnoty zostanú v ďalších údajoch zlúčeného kontaktu: %1.")
            .arg(hodnoty.join(QStringLiteral(", "))));
}

// Returns true only if the store still holds what the window shows. On any difference it searches
// again and returns false, so the user sees the new state before anything is merged.
bool TDuplicitneKontakty::OverSkupinu() {
    const SkupinaDuplicit& skupina = skupiny_[static_cast<std::size_t>(ui->Skupiny->currentRow())];
    // A different count means the numbers may have shifted, so the contacts are not compared one
    // by one at all.
    bool rovnake = sklad_.PocetKontaktov() == static_cast<int>(kontakty_.size());
    for (const int n : skupina.cisla) {
        if (!rovnake)
            break;
        std::error_code kod;
        const auto velkost = std::filesystem::file_size(sklad_.CestaKontaktu(n), kod);
        // An oversized record would compare as equal, since both readings stop at the same limit,
        // so its size is checked separately. If the size cannot be found out, the comparison below
        // decides.
        if (!kod && velkost > NajvacsiSubor) {
            hostitel_.Informacia(
                this, QStringLiteral("Záznam kontaktu %1 je väčší ako 1 MB a prečítal sa len jeho "
                                     "začiatok; zlúčením by sa zvyšok stratil, preto sa skupina "
                                     "nezlúči.")
                          .arg(n));
            return false;
        }
        // KontaktNaVyber comes first, so OtvorKontakt is not called for a number it turns down.
        rovnake = sklad_.KontaktNaVyber(n) &&
                  sklad_.OtvorKontakt(n) == kontakty_[static_cast<std::size_t>(n - 1)];
    }
    if (rovnake)
        return true;
    hostitel_.Informacia(this, QStringLiteral("Kontakty sa medzitým zmenili, preto sa duplicitné "
                                              "vyhľadali znova. Skontrolujte skupinu a zlúčte ju "
                                              "ešte raz."));
    // Replaces `skupiny_`, which ends the life of the reference `skupina`; it must not be used
    // from here on.
    Vyhladaj();
    VyplnSkupiny();
    return false;
}

void TDuplicitneKontakty::ZlucitClick() {
    const int riadok = ui->Skupiny->currentRow();
    // The row is tested first because OverSkupinu uses it as an index. When that returns false the
    // list may have been refilled, so `riadok` would no longer name the same group.
    if (riadok < 0 || !OverSkupinu())
        return;
    // A copy, because the renumbering below changes the numbers inside `skupiny_` while it still
    // reads this list.
    const std::vector<int> cisla = skupiny_[static_cast<std::size_t>(riadok)].cisla;
    const PlanZlucenia plan = ZostavZlucenie(volby_);
    try {
        // The joined card is put together before the merge, while the cards of the contacts to be
        // deleted can still be read.
        const auto karta = ZjednotenaKarta(sklad_, cisla, plan);
        // With a `kos_` the merge can be taken back, as the warning above the button promises;
        // without one the store is changed directly.
        if (kos_)
            kos_->ZlucKontakty(cisla, plan.zluceny, karta);
        else
            ZlucKontakty(sklad_, cisla, plan.zluceny, karta);
    } catch (const std::exception& chyba) {
        // What the store holds now is read again: some of the steps may have been made.
        hostitel_.Chyba(this, SpravaChyby(chyba));
        Vyhladaj();
        VyplnSkupiny();
        return;
    }
    // The merged contact takes the place of the group's first number, which keeps its position.
    kontakty_[static_cast<std::size_t>(cisla.front() - 1)] = plan.zluceny;
    // Goes from the highest number down and stops before the first, so each removal leaves the
    // lower indexes valid: for 2, 5 and 7 it erases index 6, then 4. This relies on the numbers
    // being in ascending order.
    for (auto it = cisla.rbegin(); it + 1 != cisla.rend(); ++it)
        kontakty_.erase(kontakty_.begin() + (*it - 1));
    // The numbers above each deleted one moved down by one.
    for (SkupinaDuplicit& skupina : skupiny_)
        for (int& n : skupina.cisla)
            n -= static_cast<int>(std::count_if(cisla.begin() + 1, cisla.end(),
                                                [n](int odstranene) { return odstranene < n; }));
    for (int i = 0; i < ui->Skupiny->count(); ++i)
        ui->Skupiny->item(i)->setText(PopisSkupiny(skupiny_[static_cast<std::size_t>(i)]));
    OdoberSkupinu();
}

void TDuplicitneKontakty::NieDuplicitaClick() {
    if (nieNeprecitane_) {
        hostitel_.Chyba(this, QString::fromUtf8(SpravaPoskodeneNieDuplicity));
        return;
    }
    const std::vector<Kontakt> kontakty = KontaktySkupiny();
    // The marks are kept as fingerprints of the contents, since contact numbers shift with each
    // merge.
    std::vector<std::string> odtlacky;
    for (const Kontakt& k : kontakty)
        odtlacky.push_back(OdtlacokKontaktu(k));
    NieDuplicity nove = nie_;
    // Each pair within the group is marked once: three contacts give the pairs 0-1, 0-2 and 1-2.
    for (std::size_t i = 0; i < odtlacky.size(); ++i)
        for (std::size_t j = i + 1; j < odtlacky.size(); ++j)
            nove.insert(ParOdtlackov(odtlacky[i], odtlacky[j]));
    // Saved before `nie_` takes the new set, so if saving throws, the marks in memory and the
    // group on show stay as they were.
    nastavenia_.UlozNieDuplicity(nove);
    nie_ = std::move(nove);
    OdoberSkupinu();
}

void TDuplicitneKontakty::PreskocitClick() {
    const int pocet = ui->Skupiny->count();
    // Wraps from the last group to the first: with three groups, row 2 leads to row 0. A lone
    // group stays where it is.
    if (pocet > 0)
        ui->Skupiny->setCurrentRow((ui->Skupiny->currentRow() + 1) % pocet);
}

void TDuplicitneKontakty::OdoberSkupinu() {
    const int riadok = ui->Skupiny->currentRow();
    // Removed at the same index as the list row below, which keeps the two parallel.
    skupiny_.erase(skupiny_.begin() + riadok);
    {
        // Taking the item out and setting the row would each report a row change; with signals
        // blocked, the group is redrawn once, by the call at the end.
        const QSignalBlocker ticho(ui->Skupiny);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete ui->Skupiny->takeItem(riadok);
        // The next group moves up into the same row. Removing the last of three, row 2, selects
        // row 1; removing the only one gives -1, no selection.
        ui->Skupiny->setCurrentRow(std::min(riadok, ui->Skupiny->count() - 1));
    }
    ZobrazSkupinu();
}
