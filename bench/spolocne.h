#pragma once

// What the benchmarks share: failing, a folder of their own, the rounds every figure is
// taken from, and how its minimum, median and verdict are printed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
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

// The whole of a benchmark run as `program [folder]`: its stores in a temporary folder
// under `folder` (the system's temporary folder by default), removed at the end; a note
// in a build that is not Release; a failure told with the program's name.
inline int SpustiMeranie(int argc, char** argv,
                         const std::function<void(const std::filesystem::path&)>& meraj) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [folder for the temporary stores]\n", argv[0]);
        return 2;
    }
    try {
        const DocasnyPriecinok pracovny(argc == 2 ? std::filesystem::path(argv[1])
                                                  : std::filesystem::temp_directory_path());
#ifndef NDEBUG
        std::printf("note: not a Release build, the figures do not show the program's speed\n");
#endif
        meraj(pracovny.Cesta());
    } catch (const std::exception& chyba) {
        std::fprintf(stderr, "%s: %s\n", std::filesystem::path(argv[0]).filename().c_str(),
                     chyba.what());
        return 1;
    }
    return 0;
}

using Milisekundy = std::chrono::duration<double, std::milli>;

// How long the action took, in milliseconds of the monotonic clock.
inline double Zmeraj(const std::function<void()>& akcia) {
    const auto zaciatok = std::chrono::steady_clock::now();
    akcia();
    return Milisekundy(std::chrono::steady_clock::now() - zaciatok).count();
}

// Every figure is taken from at least this many rounds: the machine is shared, and one
// round tells little.
constexpr int NajmenejKol = 5;

// One kind's figures, one per round.
struct Merania {
    std::vector<double> hodnoty;

    double Min() const {
        if (hodnoty.empty())
            Zlyhaj("a figure without rounds");
        return *std::min_element(hodnoty.begin(), hodnoty.end());
    }
    double Median() const {
        if (hodnoty.empty())
            Zlyhaj("a figure without rounds");
        std::vector<double> zoradene = hodnoty;
        std::sort(zoradene.begin(), zoradene.end());
        const std::size_t stred = zoradene.size() / 2;
        return zoradene.size() % 2 != 0 ? zoradene[stred]
                                        : (zoradene[stred - 1] + zoradene[stred]) / 2;
    }
};

// Whether the first round of each kind only warms the caches and is not counted.
enum class Zahriatie { Ano, Nie };

// The kinds measured alternately, `kola` rounds: round r starts with kind r modulo their
// number, so that none is always the one that runs after another. Each call returns its
// figure. Interleaved, a slow spell of the machine falls on every kind alike.
inline std::vector<Merania> MerajStridavo(int kola,
                                          const std::vector<std::function<double()>>& druhy,
                                          Zahriatie zahriatie = Zahriatie::Ano) {
    if (kola < NajmenejKol)
        Zlyhaj("fewer rounds than every figure needs");
    std::vector<Merania> merania(druhy.size());
    const int prve = zahriatie == Zahriatie::Ano ? -1 : 0;
    for (int kolo = prve; kolo < kola; ++kolo)
        for (std::size_t j = 0; j < druhy.size(); ++j) {
            const std::size_t d = (j + static_cast<std::size_t>(std::max(kolo, 0))) % druhy.size();
            const double hodnota = druhy[d]();
            if (kolo >= 0)
                merania[d].hodnoty.push_back(hodnota);
        }
    return merania;
}

inline std::string Trvanie(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, ms >= 100 ? "%.0f ms" : "%.1f ms", ms);
    return text;
}

inline std::string Pomer(double pomer) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", pomer);
    return text;
}

inline std::string Bajty(double bajty) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f B", bajty);
    return text;
}

// How every figure is shown: its minimum and its median over the rounds.
inline std::string MinAMedian(const Merania& m, std::string (*jednotka)(double) = Trvanie) {
    return "min " + jednotka(m.Min()) + ", median " + jednotka(m.Median());
}

// The verdict of one goal; every goal is a bound from above.
inline const char* Verdikt(double hodnota, double ciel) {
    return hodnota <= ciel ? "ok" : "over";
}

// One goal that is a ratio to a baseline doing the same work, on one line:
//   what: min .., median ..; baseline: min .., median ..; ratio R (of the minimums r),
//   goal <= G: ok
// The ratio of the medians is the one the goal holds for.
inline void VypisPomer(const std::string& co, const Merania& meranie, const std::string& zaklad,
                       const Merania& zakladMerania, double ciel) {
    const double pomer = meranie.Median() / zakladMerania.Median();
    std::printf("%s: %s; %s: %s; ratio %.2f (of the minimums %.2f), goal <= %.2f: %s\n", co.c_str(),
                MinAMedian(meranie).c_str(), zaklad.c_str(), MinAMedian(zakladMerania).c_str(),
                pomer, meranie.Min() / zakladMerania.Min(), ciel, Verdikt(pomer, ciel));
    std::fflush(stdout);
}

// One goal that is a bound on the figure itself (a time, bytes), on one line:
//   what: min .., median .., goal <= G: ok
// The median is the figure the goal holds for.
inline void VypisCiel(const std::string& co, const Merania& meranie, double ciel,
                      std::string (*jednotka)(double) = Trvanie) {
    std::printf("%s: %s, goal <= %s: %s\n", co.c_str(), MinAMedian(meranie, jednotka).c_str(),
                jednotka(ciel).c_str(), Verdikt(meranie.Median(), ciel));
    std::fflush(stdout);
}

// A figure beside the goals that is no goal of its own, indented under them.
inline void VypisPorovnanie(const std::string& co, const Merania& meranie,
                            std::string (*jednotka)(double) = Trvanie) {
    std::printf("    for comparison, %s: %s\n", co.c_str(), MinAMedian(meranie, jednotka).c_str());
    std::fflush(stdout);
}

// Bytes the heap hands out at the moment, small and mapped blocks alike; 0 under an
// allocator that keeps no statistics (a sanitizer's).
inline std::size_t HaldaVPouziti() {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The most memory this process has held resident, in bytes: its VmHWM. Not getrusage's
// figure, which a child takes over from its parent at the exec.
inline long long NajviacPamate() {
    std::ifstream stav("/proc/self/status");
    std::string riadok;
    while (std::getline(stav, riadok))
        if (riadok.starts_with("VmHWM:"))
            return std::stoll(riadok.substr(6)) * 1024;
    Zlyhaj("cannot read the process's memory");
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
