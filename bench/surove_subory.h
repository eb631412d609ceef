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

// One record file kon<i>.jdb opened, read whole and closed; its size.
inline std::size_t CitajSubor(const std::string& predpona, std::int64_t i) {
    char cesta[4096];
    char blok[16384];
    std::snprintf(cesta, sizeof cesta, "%s%lld.jdb", predpona.c_str(), static_cast<long long>(i));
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
// take the files in blocks of 32, in no particular order; the bytes read.
inline std::size_t CitajSubory(const std::filesystem::path& priecinok, int pocet, unsigned vlakna) {
    const std::string predpona = (priecinok / "kon").string();
    if (vlakna <= 1) {
        std::size_t spolu = 0;
        for (int i = 1; i <= pocet; ++i)
            spolu += CitajSubor(predpona, i);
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
                            moje += CitajSubor(predpona, i);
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
