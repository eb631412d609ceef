#pragma once

// The baselines' plain system calls on record files: reading them whole on several
// threads, as the list build reads them, and writing them with a sync each.

#include "spolocne.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace surove {

// One record file kon<i>.jdb (or of another ending) opened, read whole and closed; its size.
inline std::size_t CitajSubor(const std::string& predpona, std::int64_t i,
                              const char* pripona = "jdb") {
    char cesta[4096];
    char blok[16384];
    std::snprintf(cesta, sizeof cesta, "%s%lld.%s", predpona.c_str(), static_cast<long long>(i),
                  pripona);
    const int fd = ::open(cesta, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Zlyhaj(std::string("cannot open ") + cesta);
    std::size_t spolu = 0;
    ssize_t precitane;
    while ((precitane = ::read(fd, blok, sizeof blok)) > 0)
        spolu += static_cast<std::size_t>(precitane);
    ::close(fd);
    if (precitane < 0)
        Zlyhaj(std::string("cannot read ") + cesta);
    return spolu;
}

// Records 1 .. pocet of the folder opened, read whole and closed by `vlakna` threads that
// take the files in blocks of 32, in no particular order; the bytes read. With `karty`,
// the card kon<i>.vcf of each odd i there too.
inline std::size_t CitajSubory(const std::filesystem::path& priecinok, int pocet, unsigned vlakna,
                               const std::filesystem::path& karty = {}) {
    const std::string predpona = (priecinok / "kon").string();
    const std::string predponaKariet = (karty / "kon").string();
    const auto citaj = [&](std::int64_t i) {
        std::size_t bajty = CitajSubor(predpona, i);
        if (!karty.empty() && i % 2 == 1)
            bajty += CitajSubor(predponaKariet, i, "vcf");
        return bajty;
    };
    if (vlakna <= 1) {
        std::size_t spolu = 0;
        for (int i = 1; i <= pocet; ++i)
            spolu += citaj(i);
        return spolu;
    }
    std::atomic<std::int64_t> dalsi{1};
    std::atomic<std::size_t> spolu{0};
    std::atomic<bool> zlyhalo{false};
    {
        std::vector<std::jthread> citace;
        for (unsigned v = 0; v < vlakna; ++v)
            citace.emplace_back([&] {
                try {
                    std::size_t moje = 0;
                    for (;;) {
                        const std::int64_t od = dalsi.fetch_add(32);
                        if (od > pocet)
                            break;
                        for (std::int64_t i = od; i < od + 32 && i <= pocet; ++i)
                            moje += citaj(i);
                    }
                    spolu += moje;
                } catch (const std::exception&) {
                    zlyhalo = true;
                }
            });
    }
    if (zlyhalo)
        Zlyhaj("the parallel raw read failed");
    return spolu;
}

// A new file written and synced, as the store writes each record.
inline void ZapisSoSynchronizaciou(const std::filesystem::path& cesta, const std::string& obsah) {
    const int fd = ::open(cesta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, obsah.data(), obsah.size()) != static_cast<ssize_t>(obsah.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0)
        Zlyhaj("cannot write " + cesta.string());
}

} // namespace surove
