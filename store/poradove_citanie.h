#pragma once

#include "pri_konci.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// Reading many small files costs the disk's latency once per file; several readers keep
// the disk busy while the caller still meets the results one by one, in order, exactly as
// a loop over the files would give them.

// Below this many files a second thread gains nothing.
inline constexpr int NajmenejNaParalelneCitanie = 256;

// The threads for `kusov` pieces of work each worth a thread of its own: as many as the
// machine's cores, at least 2 and at most 16, and no more than the pieces.
inline unsigned PocetVlakien(std::int64_t kusov) {
    if (kusov < 2)
        return 1;
    return static_cast<unsigned>(
        std::min<std::int64_t>(kusov, std::clamp(std::thread::hardware_concurrency(), 2u, 16u)));
}

// The reader threads for `pocet` files; one for a handful of files.
inline unsigned PocetCitacov(std::int64_t pocet) {
    return pocet < NajmenejNaParalelneCitanie ? 1 : PocetVlakien(pocet);
}

// How CitajPoradovo hands out the work and frees the results.
struct SposobCitania {
    // The numbers are handed out in blocks of this many: many for small quick reads, one
    // for a few large ones.
    std::int64_t velkostBloku = 32;
    // Who frees a result once the caller has used it. The caller, while the readers are
    // what all wait for (files read from the disk); the readers, where the caller is (much
    // made on the readers, little of it kept), which frees its time and keeps it out of
    // contention for the readers' heaps.
    bool uvolnujuCitace = false;
};

// Calls citaj(i) for i = 1 .. pocet on `vlakna` threads and pouzi(i, result) on the
// calling thread in ascending order of i, until pouzi returns false or i passes pocet.
// citaj must touch no state it shares with anything else. When citaj(i) throws, pouzi
// has been called for every number below i and the exception is rethrown here. The
// readers run at most a bounded window ahead of the caller, so a stop after a few files
// of a huge count reads only a few more. Nothing runs on other threads after the return.

template <class Vysledok>
void CitajPoradovo(std::int64_t pocet, unsigned vlakna,
                   const std::function<Vysledok(std::int64_t)>& citaj,
                   const std::function<bool(std::int64_t, Vysledok&&)>& pouzi,
                   SposobCitania sposob = {}) {
    const std::int64_t velkostBloku = sposob.velkostBloku;
    if (vlakna <= 1) {
        for (std::int64_t i = 1; i <= pocet; ++i)
            if (!pouzi(i, citaj(i)))
                return;
        return;
    }

    // A ring holds the blocks read ahead of the caller.
    const std::int64_t blokovVKruhu = 4 * static_cast<std::int64_t>(vlakna);
    const std::int64_t miestVKruhu = blokovVKruhu * velkostBloku;
    struct Miesto {
        std::optional<Vysledok> vysledok;
        std::exception_ptr chyba;
    };
    std::vector<Miesto> kruh(static_cast<std::size_t>(miestVKruhu));
    // The block number each ring place holds once it is read, -1 while it is not.
    std::vector<std::int64_t> hotovyBlok(static_cast<std::size_t>(blokovVKruhu), -1);

    std::mutex zamok;
    std::condition_variable precitane;
    std::condition_variable uvolnene;
    std::int64_t dalsiBlok = 0;
    std::int64_t prvyNepouzity = 0; // blocks below it have been used by the caller
    bool koniec = false;
    const std::int64_t blokov = (pocet + velkostBloku - 1) / velkostBloku;

    // Freed by the readers, the results the caller has used stay in the ring, and a reader
    // frees one as it takes its place again. At the end each reader frees its share of the
    // ring once all of them have stopped writing to it.
    std::int64_t spustenych = 0;
    std::int64_t zastavenych = 0;
    std::condition_variable zastavene;
    const auto uvolniKruh = [&](std::unique_lock<std::mutex>& z, std::int64_t cislo) {
        if (++zastavenych == spustenych)
            zastavene.notify_all();
        zastavene.wait(z, [&] { return zastavenych == spustenych; });
        z.unlock();
        for (auto m = static_cast<std::size_t>(cislo); m < kruh.size();
             m += static_cast<std::size_t>(spustenych))
            kruh[m].vysledok.reset();
    };
    const auto citac = [&](std::int64_t cislo) {
        for (;;) {
            std::int64_t blok;
            {
                std::unique_lock<std::mutex> z(zamok);
                uvolnene.wait(z, [&] {
                    return koniec ||
                           (dalsiBlok < blokov && dalsiBlok < prvyNepouzity + blokovVKruhu);
                });
                if (koniec) {
                    if (sposob.uvolnujuCitace)
                        uvolniKruh(z, cislo);
                    return;
                }
                blok = dalsiBlok++;
            }
            const std::int64_t od = blok * velkostBloku + 1;
            const std::int64_t po = std::min(od + velkostBloku - 1, pocet);
            for (std::int64_t i = od; i <= po; ++i) {
                Miesto& miesto = kruh[static_cast<std::size_t>((i - 1) % miestVKruhu)];
                try {
                    miesto.vysledok.emplace(citaj(i));
                } catch (...) {
                    miesto.chyba = std::current_exception();
                }
            }
            {
                std::lock_guard<std::mutex> z(zamok);
                hotovyBlok[static_cast<std::size_t>(blok % blokovVKruhu)] = blok;
            }
            precitane.notify_one();
        }
    };

    std::vector<std::jthread> citace;
    const auto zastav = [&] {
        {
            std::lock_guard<std::mutex> z(zamok);
            koniec = true;
        }
        uvolnene.notify_all();
        citace.clear(); // joins
    };
    const PriKonci zastavenie(zastav);

    const auto pocetVlakien = static_cast<std::int64_t>(vlakna);
    // Every reader is started before any can see the end.
    for (std::int64_t v = 0; v < std::min(pocetVlakien, blokov); ++v) {
        citace.emplace_back(citac, v);
        const std::lock_guard<std::mutex> z(zamok);
        ++spustenych;
    }

    for (std::int64_t blok = 0; blok < blokov; ++blok) {
        {
            std::unique_lock<std::mutex> z(zamok);
            precitane.wait(z, [&] {
                return hotovyBlok[static_cast<std::size_t>(blok % blokovVKruhu)] == blok;
            });
        }
        const std::int64_t od = blok * velkostBloku + 1;
        const std::int64_t po = std::min(od + velkostBloku - 1, pocet);
        for (std::int64_t i = od; i <= po; ++i) {
            Miesto& miesto = kruh[static_cast<std::size_t>((i - 1) % miestVKruhu)];
            if (miesto.chyba)
                std::rethrow_exception(std::exchange(miesto.chyba, nullptr));
            if (sposob.uvolnujuCitace) {
                if (!pouzi(i, std::move(*miesto.vysledok)))
                    return;
                continue;
            }
            Vysledok vysledok = std::move(*miesto.vysledok);
            miesto.vysledok.reset();
            if (!pouzi(i, std::move(vysledok)))
                return;
        }
        {
            std::lock_guard<std::mutex> z(zamok);
            prvyNepouzity = blok + 1;
        }
        // One block more may be read ahead: one reader is enough to take it.
        uvolnene.notify_one();
    }
}
