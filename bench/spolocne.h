#pragma once

// What the benchmarks share: failing, a folder of their own, the median and how a time
// is printed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <unistd.h>
#include <vector>

// A benchmark's failure: it stops the run with the reason.
[[noreturn]] inline void Zlyhaj(const std::string& text) {
    throw std::runtime_error(text);
}

// A new folder under `rodic` for one run, removed with everything in it at the end.
class DocasnyPriecinok {
public:
    explicit DocasnyPriecinok(const std::filesystem::path& rodic) {
        std::string vzor = (rodic / "tobrel-bench-XXXXXX").string();
        if (::mkdtemp(vzor.data()) == nullptr)
            Zlyhaj("cannot create a folder in " + rodic.string());
        cesta_ = vzor;
    }
    DocasnyPriecinok(const DocasnyPriecinok&) = delete;
    DocasnyPriecinok& operator=(const DocasnyPriecinok&) = delete;
    ~DocasnyPriecinok() {
        std::error_code chyba;
        std::filesystem::remove_all(cesta_, chyba);
    }
    const std::filesystem::path& Cesta() const { return cesta_; }

private:
    std::filesystem::path cesta_;
};

using Milisekundy = std::chrono::duration<double, std::milli>;

// How long the action took, in milliseconds of the monotonic clock.
inline double Zmeraj(const std::function<void()>& akcia) {
    const auto zaciatok = std::chrono::steady_clock::now();
    akcia();
    return Milisekundy(std::chrono::steady_clock::now() - zaciatok).count();
}

inline double Median(std::vector<double> hodnoty) {
    std::sort(hodnoty.begin(), hodnoty.end());
    return hodnoty[hodnoty.size() / 2];
}

inline std::string Trvanie(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, ms >= 100 ? "%.0f ms" : "%.1f ms", ms);
    return text;
}

// Empties the page cache, so that the next read comes from the disk; false when this
// process may not (it needs root).
inline bool ZahodVyrovnavaciuPamat() {
    ::sync();
    const int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool zahodene = ::write(fd, "3\n", 2) == 2;
    ::close(fd);
    return zahodene;
}
