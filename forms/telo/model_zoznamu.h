#pragma once

#include "zoznam.h"

#include <QAbstractTableModel>

// The contact list as a Qt model. The list's header row is the view's header, so model
// row r is list row r + 1. Every change of the list is passed on as it happens. The list
// keeps its rows and moves texts between them, so rows come and go only at the end and
// everything else is a change of texts: the view's selection stays on the row number the
// user chose.
class ModelZoznamu : public QAbstractTableModel, private PozorovatelZoznamu {
    Q_OBJECT

public:
    explicit ModelZoznamu(ZoznamKontaktov& zoznam, QObject* rodic = nullptr);
    ~ModelZoznamu() override;

    int rowCount(const QModelIndex& rodic = {}) const override;
    int columnCount(const QModelIndex& rodic = {}) const override;
    QVariant data(const QModelIndex& index, int rola = Qt::DisplayRole) const override;
    QVariant headerData(int sekcia, Qt::Orientation smer,
                        int rola = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void PredPridanimRiadku(int riadok) override;
    void PoPridaniRiadku() override;
    void PredOdstranenimRiadku(int riadok) override;
    void PoOdstraneniRiadku() override;
    void RiadkyZmenene(int prvy, int posledny) override;
    void PredPrestavbou() override;
    void PoPrestavbe() override;

    // A row as a screen reader reads it out on the row's header: the number, the name
    // and the other texts that are not empty, "2. Mária Kováčová, Majka, Košice".
    QString PopisRiadku(int riadok) const;

    // The model rows the list holds now, its header row left out.
    int PocetVZozname() const { return zoznam_.PocetRiadkov() - 1; }
    void OznamZmenuTextov(int prvy, int posledny);

    ZoznamKontaktov& zoznam_;
    // The number of rows as last announced to the views; the list has already changed
    // when it tells.
    int pocetRiadkov_;
};
