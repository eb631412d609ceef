// Replays every file of the fuzz corpus through the fuzz target, in a fixed order, so that
// the properties hold for the seeds on every test run and without clang.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prehraj_korpus <corpus folder>\n");
        return 2;
    }
    std::vector<std::filesystem::path> subory;
    for (const auto& polozka : std::filesystem::recursive_directory_iterator(argv[1]))
        if (polozka.is_regular_file())
            subory.push_back(polozka.path());
    std::sort(subory.begin(), subory.end());
    for (const auto& cesta : subory) {
        std::ifstream subor(cesta, std::ios::binary);
        const std::string obsah{std::istreambuf_iterator<char>(subor), {}};
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(obsah.data()), obsah.size());
    }
    std::printf("replayed %zu inputs of %s\n", subory.size(), argv[1]);
    return subory.empty() ? 1 : 0;
}
