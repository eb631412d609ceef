#pragma once

#include "triedenie.h"
#include "zoznam.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <optional>
#include <vector>

// The contact list as a Qt model. The list's header row is the view's header, so model
// row r is list row r + 1. Every change of the list is passed on as it happens. The list
// keeps its rows and moves texts between them, so rows come and go only at the end and
// everything else is a change of texts: the view's selection stays on the row number the
// user chose.
//
// While a query or a sort is chosen the rows show the contacts found, in the chosen order,
// each with its own number, and the empty row last. Every change of the store then
// searches and sorts again, as one reset.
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

    void NastavDotaz(const QString& text);
    // Column 1 to 5, or 0 for the store's order.
    void NastavTriedenie(int stlpec, bool zostupne);
    int StlpecTriedenia() const { return stlpecTriedenia_; }
    bool Zostupne() const { return zostupne_; }

    // Whether the rows show a query's or a sort's contacts rather than the store's rows.
    bool Vyber() const { return hlada_ || stlpecTriedenia_ != 0; }
    bool Hlada() const { return hlada_; }
    int PocetNajdenych() const { return static_cast<int>(cisla_.size()); }
    // The contacts a query found, in the order the rows show them; none without a query.
    std::vector<int> NajdeneKontakty() const { return hlada_ ? cisla_ : std::vector<int>(); }

    // The contact number a row shows; 0 for the empty last row.
    int CisloKontaktu(int riadok) const;
    // The highest contact number the rows show; 0 when they show none.
    int NajvyssieCislo() const;
    // The row showing contact n, or -1.
    int RiadokKontaktu(int n) const;

    // Where the selection is, kept here through every change of the rows: the row the user
    // chose last and the contact on it. While a query or a sort is chosen the contact is
    // followed through deletes below it, and is 0 once it is deleted; a new query forgets
    // the row.
    void ZapamatajVyber(int riadok);
    // The row the selection goes back to after a reset: the contact's row while the rows
    // show it, else the row chosen last as far as the rows reach, also through the empty
    // list a refresh passes on its way. The contact on that row is followed from then on.
    int NajdiVyber();

private:
    void PoPridani(int prvy, int posledny) override;
    void PoNahradeni(int n) override;
    void PoOdstraneni(const Precislovanie& precislovanie) override;
    void PredPrestavbou() override;
    void PoPrestavbe() override;

    // A contact's row as a screen reader reads it out on the row's header: the number, the
    // name and the other texts that are not empty, "2. Mária Kováčová, Majka, Košice".
    QString PopisRiadku(int n) const;

    // The model rows the list holds now, its header row left out.
    int PocetVZozname() const { return zoznam_.PocetRiadkov() - 1; }
    void OznamZmenuTextov(int prvy, int posledny);
    // Contacts prvy .. posledny show other texts: searched and sorted again while the rows
    // show a choice, else announced as they are.
    void KontaktyZmenene(int prvy, int posledny);
    // The contacts found and sorted again after a change of the store, as one reset.
    void VyberZnova();
    void Zorad();

    ZoznamKontaktov& zoznam_;
    // The number of rows as last announced to the views; the list has already changed
    // when it tells.
    int pocetRiadkov_;
    HladanieKontaktov hladanie_;
    // Told of each change of the list before this model, which sorts with its keys.
    TriedenieKontaktov triedenie_;
    bool hlada_ = false;
    int stlpecTriedenia_ = 0;
    bool zostupne_ = false;
    std::vector<int> cisla_;
    // Every contact in the chosen order, as of one state of the list.
    struct Poradie {
        std::vector<int> cisla;
        std::uint64_t verzia;
        int stlpec;
        bool zostupne;
    };
    std::optional<Poradie> poradie_;
    int vybranyRiadok_ = 0;
    int sledovany_ = 0;
};
