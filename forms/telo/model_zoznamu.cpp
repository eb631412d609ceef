#include "model_zoznamu.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

ModelZoznamu::ModelZoznamu(ZoznamKontaktov& zoznam, QObject* rodic)
    : QAbstractTableModel(rodic), zoznam_(zoznam), pocetRiadkov_(PocetVZozname()),
      triedenie_(zoznam) {
    zoznam_.PridajPozorovatela(this);
}

ModelZoznamu::~ModelZoznamu() {
    zoznam_.OdoberPozorovatela(this);
}

int ModelZoznamu::rowCount(const QModelIndex& rodic) const {
    if (rodic.isValid())
        return 0;
    return Vyber() ? PocetNajdenych() + 1 : pocetRiadkov_;
}

int ModelZoznamu::columnCount(const QModelIndex& rodic) const {
    return rodic.isValid() ? 0 : ZoznamKontaktov::PocetStlpcov;
}

QVariant ModelZoznamu::data(const QModelIndex& index, int rola) const {
    if (rola != Qt::DisplayRole || !index.isValid())
        return {};
    // Row 0 of the list is its header; the empty last row shows nothing.
    const int riadok = Vyber() ? CisloKontaktu(index.row()) : index.row() + 1;
    if (riadok == 0)
        return QString();
    return QString::fromStdString(zoznam_.Text(riadok, index.column()));
}

QVariant ModelZoznamu::headerData(int sekcia, Qt::Orientation smer, int rola) const {
    if (smer == Qt::Vertical) {
        const int n = CisloKontaktu(sekcia);
        return rola == Qt::AccessibleTextRole && n > 0 ? PopisRiadku(n) : QVariant();
    }
    if (sekcia < 0 || sekcia >= ZoznamKontaktov::PocetStlpcov)
        return {};
    if (rola == Qt::DisplayRole)
        return QString::fromStdString(zoznam_.Text(0, sekcia));
    if (rola == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QString ModelZoznamu::PopisRiadku(int riadok) const {
    QStringList texty;
    for (int stlpec = 1; stlpec < ZoznamKontaktov::PocetStlpcov; ++stlpec) {
        const QString text = QString::fromStdString(zoznam_.Text(riadok, stlpec)).trimmed();
        if (!text.isEmpty())
            texty << text;
    }
    const QString cislo = QString::fromStdString(zoznam_.Text(riadok, 0));
    return texty.isEmpty() ? cislo : cislo + u' ' + texty.join(QStringLiteral(", "));
}

Qt::ItemFlags ModelZoznamu::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ModelZoznamu::NastavDotaz(const QString& text) {
    // The selection keeps its contact when the query still finds it, else goes to the
    // first found row.
    vybranyRiadok_ = 0;
    beginResetModel();
    hladanie_.Hladaj(zoznam_, text.toStdString());
    hlada_ = !hladanie_.AktualnyDotaz().Prazdny();
    Zorad();
    endResetModel();
}

void ModelZoznamu::NastavTriedenie(int stlpec, bool zostupne) {
    beginResetModel();
    stlpecTriedenia_ = stlpec;
    zostupne_ = zostupne;
    Zorad();
    endResetModel();
}

void ModelZoznamu::Zorad() {
    pocetRiadkov_ = PocetVZozname();
    if (!Vyber()) {
        cisla_.clear();
        return;
    }
    const std::vector<int>& najdene = hladanie_.Najdene(zoznam_);
    if (stlpecTriedenia_ == 0) {
        cisla_ = najdene;
        return;
    }
    // The whole store is sorted once per change of the store or of the order; a query
    // then only picks its contacts out of that order.
    const int pocet = zoznam_.PocetKontaktovychRiadkov();
    if (!poradie_ || poradie_->verzia != zoznam_.Verzia() ||
        poradie_->stlpec != stlpecTriedenia_ || poradie_->zostupne != zostupne_) {
        std::vector<int> vsetky(static_cast<std::size_t>(pocet));
        std::iota(vsetky.begin(), vsetky.end(), 1);
        triedenie_.NastavStlpec(stlpecTriedenia_);
        triedenie_.Zorad(vsetky, zostupne_);
        poradie_ = Poradie{std::move(vsetky), zoznam_.Verzia(), stlpecTriedenia_, zostupne_};
    }
    if (!hlada_) {
        cisla_ = poradie_->cisla;
        return;
    }
    std::vector<char> najdeny(static_cast<std::size_t>(pocet) + 1);
    for (const int n : najdene)
        najdeny[static_cast<std::size_t>(n)] = 1;
    cisla_.clear();
    for (const int n : poradie_->cisla)
        if (najdeny[static_cast<std::size_t>(n)])
            cisla_.push_back(n);
}

void ModelZoznamu::VyberZnova() {
    beginResetModel();
    Zorad();
    endResetModel();
}

int ModelZoznamu::CisloKontaktu(int riadok) const {
    if (riadok < 0)
        return 0;
    if (Vyber())
        return riadok < PocetNajdenych() ? cisla_[static_cast<std::size_t>(riadok)] : 0;
    return riadok + 1 < pocetRiadkov_ ? riadok + 1 : 0;
}

int ModelZoznamu::NajvyssieCislo() const {
    if (!Vyber())
        return pocetRiadkov_ - 1;
    return cisla_.empty() ? 0 : *std::max_element(cisla_.begin(), cisla_.end());
}

int ModelZoznamu::RiadokKontaktu(int n) const {
    if (n < 1)
        return -1;
    if (!Vyber())
        return n < pocetRiadkov_ ? n - 1 : -1;
    const auto it = std::find(cisla_.begin(), cisla_.end(), n);
    return it == cisla_.end() ? -1 : static_cast<int>(it - cisla_.begin());
}

void ModelZoznamu::ZapamatajVyber(int riadok) {
    vybranyRiadok_ = riadok;
    sledovany_ = CisloKontaktu(riadok);
}

int ModelZoznamu::NajdiVyber() {
    int riadok = RiadokKontaktu(sledovany_);
    if (riadok < 0)
        riadok = std::min(vybranyRiadok_, rowCount() - 1);
    else
        vybranyRiadok_ = riadok;
    if (const int n = CisloKontaktu(riadok))
        sledovany_ = n;
    return riadok;
}

void ModelZoznamu::OznamZmenuTextov(int prvy, int posledny) {
    if (prvy <= posledny)
        emit dataChanged(index(prvy, 0), index(posledny, ZoznamKontaktov::PocetStlpcov - 1),
                         {Qt::DisplayRole});
}

void ModelZoznamu::KontaktyZmenene(int prvy, int posledny) {
    if (Vyber())
        VyberZnova();
    else
        OznamZmenuTextov(prvy - 1, posledny - 1);
}

// The rows kept have taken their new texts by the time the list tells its new length, so
// they are announced first; the count then changes at the end of the model. While a
// query or a sort is chosen, every change searches and sorts again.
void ModelZoznamu::PoPridani(int prvy, int posledny) {
    if (!Vyber()) {
        OznamZmenuTextov(0, pocetRiadkov_ - 1);
        beginInsertRows({}, pocetRiadkov_, PocetVZozname() - 1);
        pocetRiadkov_ = PocetVZozname();
        endInsertRows();
    }
    KontaktyZmenene(prvy, posledny);
}

void ModelZoznamu::PoNahradeni(int n) {
    KontaktyZmenene(n, n);
}

// The selected contact is followed while the rows show a choice of them, since then every
// change is a reset that finds it again. A delete carried through takes the last row; the
// former last contact's row is the empty one then.
void ModelZoznamu::PoOdstraneni(const Precislovanie& precislovanie) {
    if (Vyber()) {
        sledovany_ = precislovanie.NoveCislo(sledovany_);
    } else if (precislovanie.dokoncene) {
        OznamZmenuTextov(0, PocetVZozname() - 1);
        beginRemoveRows({}, PocetVZozname(), pocetRiadkov_ - 1);
        pocetRiadkov_ = PocetVZozname();
        endRemoveRows();
    }
    KontaktyZmenene(precislovanie.odstraneny, precislovanie.posledny);
}

void ModelZoznamu::PredPrestavbou() {
    beginResetModel();
}

void ModelZoznamu::PoPrestavbe() {
    Zorad();
    endResetModel();
}
