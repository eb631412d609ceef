#pragma once

#include "hladanie.h"
#include "zoznam.h"

#include <QCollator>

#include <optional>
#include <vector>

// The order of the list by one column in Slovak collation ("ch" after "h", "č" after
// "c"), empty values last, equal ones by number. "Meno" sorts by surname, then first name.
// The sort key of a contact is made when it is first needed and kept until the contact
// changes; the index tells of every change.
class TriedenieKontaktov : public PozorovatelIndexu {
public:
    TriedenieKontaktov(const ZoznamKontaktov& zoznam, const IndexHladania& index);

    int Stlpec() const { return stlpec_; }
    // A column of the list, 1 to 5; the keys of another column are dropped.
    void NastavStlpec(int stlpec);
    void Zorad(std::vector<int>& cisla, bool zostupne);

    void KontaktPridany() override;
    void KontaktZmeneny(int n) override;
    void KontaktOdstraneny(int n) override;
    void KontaktyPosunute(int prvy, int posledny) override;
    void IndexPrestavany() override;

private:
    enum class Trieda : unsigned char { Hodnota, LenMeno, Prazdna };
    struct Kluc {
        Trieda trieda;
        QCollatorSortKey kluc;
    };

    Kluc VytvorKluc(int n);

    const ZoznamKontaktov& zoznam_;
    const IndexHladania& index_;
    // Made at the first sort: loading the collation costs the start more than the
    // whole window.
    std::optional<QCollator> kolator_;
    int stlpec_ = 1;
    std::vector<std::optional<Kluc>> kluce_;
};
