#pragma once

#include "zoznam.h"

#include <QCollator>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The order of the list by one column in Slovak collation ("ch" after "h", "č" after
// "c"), empty values last, equal ones by number. "Meno" sorts by surname, then first name.
// The sort key of a contact is made when it is first needed. The different keys are kept
// in their order, and each contact keeps the rank of its key among them until it changes,
// so that a sort compares ranks, not keys; the list tells of every change, and the ranks
// follow their contacts through the numbers a delete shifts.
class TriedenieKontaktov : private PozorovatelZoznamu {
public:
    explicit TriedenieKontaktov(ZoznamKontaktov& zoznam);
    ~TriedenieKontaktov() override;
    TriedenieKontaktov(const TriedenieKontaktov&) = delete;
    TriedenieKontaktov& operator=(const TriedenieKontaktov&) = delete;

    int Stlpec() const { return stlpec_; }
    // A column of the list, 1 to 5; the keys of another column are dropped.
    void NastavStlpec(int stlpec);
    void Zorad(std::vector<int>& cisla, bool zostupne);

private:
    void PoNahradeni(int n) override;
    void PoOdstraneni(const Precislovanie& precislovanie) override;
    void PoPrestavbe() override;
    // Every key dropped, to be made again at the next sort.
    void ZahodKluce();

    enum class Trieda : std::uint8_t { Hodnota, LenMeno, Prazdna };
    static constexpr std::uint32_t BezKluca = UINT32_MAX;
    // Where a contact stands: its key's rank among kluce_, or BezKluca until it is made.
    struct Miesto {
        std::uint32_t poradie = BezKluca;
        Trieda trieda = Trieda::Prazdna;
    };
    struct NovyKluc;

    // What contact n's key is made of, and its class.
    std::pair<Trieda, QString> TextKluca(int n) const;
    // Keys made for the contacts, sorted on several threads when they are many.
    void VytvorKluce(const std::vector<int>& cisla,
                     std::vector<std::vector<QCollatorSortKey>>& kluce,
                     std::vector<NovyKluc>& nove);
    // The contacts' keys made and merged into kluce_, every rank renumbered to match.
    void ZaradKluce(const std::vector<int>& cisla);
    QCollator& Kolator();

    ZoznamKontaktov& zoznam_;
    // Made at the first sort: loading the collation costs the start more than the
    // whole window.
    std::optional<QCollator> kolator_;
    int stlpec_ = 1;
    // Each different key once, in order; keys no contact has any more are dropped when
    // new ones come.
    std::vector<QCollatorSortKey> kluce_;
    // By contact number; the contacts past its end have no key yet.
    std::vector<Miesto> miesta_;
};
