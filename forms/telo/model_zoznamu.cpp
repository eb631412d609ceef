#include "model_zoznamu.h"

#include <QStringList>

ModelZoznamu::ModelZoznamu(ZoznamKontaktov& zoznam, QObject* rodic)
    : QAbstractTableModel(rodic), zoznam_(zoznam), pocetRiadkov_(PocetVZozname()) {
    zoznam_.NastavPozorovatela(this);
}

ModelZoznamu::~ModelZoznamu() {
    zoznam_.NastavPozorovatela(nullptr);
}

int ModelZoznamu::rowCount(const QModelIndex& rodic) const {
    return rodic.isValid() ? 0 : pocetRiadkov_;
}

int ModelZoznamu::columnCount(const QModelIndex& rodic) const {
    return rodic.isValid() ? 0 : ZoznamKontaktov::PocetStlpcov;
}

QVariant ModelZoznamu::data(const QModelIndex& index, int rola) const {
    if (rola != Qt::DisplayRole || !index.isValid())
        return {};
    return QString::fromStdString(zoznam_.Text(index.row() + 1, index.column()));
}

QVariant ModelZoznamu::headerData(int sekcia, Qt::Orientation smer, int rola) const {
    if (smer == Qt::Vertical)
        return rola == Qt::AccessibleTextRole && sekcia >= 0 && sekcia < pocetRiadkov_
                   ? PopisRiadku(sekcia + 1)
                   : QVariant();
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

void ModelZoznamu::OznamZmenuTextov(int prvy, int posledny) {
    if (prvy <= posledny)
        emit dataChanged(index(prvy, 0), index(posledny, ZoznamKontaktov::PocetStlpcov - 1),
                         {Qt::DisplayRole});
}

// The rows kept have taken their new texts by the time the list tells its new length, so
// they are announced first; the count then changes at the end of the model.
void ModelZoznamu::PredPridanimRiadku(int) {}

void ModelZoznamu::PoPridaniRiadku() {
    OznamZmenuTextov(0, pocetRiadkov_ - 1);
    beginInsertRows({}, pocetRiadkov_, PocetVZozname() - 1);
    pocetRiadkov_ = PocetVZozname();
    endInsertRows();
}

void ModelZoznamu::PredOdstranenimRiadku(int) {}

void ModelZoznamu::PoOdstraneniRiadku() {
    OznamZmenuTextov(0, PocetVZozname() - 1);
    beginRemoveRows({}, PocetVZozname(), pocetRiadkov_ - 1);
    pocetRiadkov_ = PocetVZozname();
    endRemoveRows();
}

void ModelZoznamu::RiadkyZmenene(int prvy, int posledny) {
    OznamZmenuTextov(prvy - 1, posledny - 1);
}

void ModelZoznamu::PredPrestavbou() {
    beginResetModel();
}

void ModelZoznamu::PoPrestavbe() {
    pocetRiadkov_ = PocetVZozname();
    endResetModel();
}
