#pragma once

#include <utility>

// Runs its action when the scope ends, however it ends: a return or an exception.
template <class Akcia> class PriKonci {
public:
    explicit PriKonci(Akcia akcia) : akcia_(std::move(akcia)) {}
    ~PriKonci() { akcia_(); }
    PriKonci(const PriKonci&) = delete;
    PriKonci& operator=(const PriKonci&) = delete;

private:
    Akcia akcia_;
};
