// Replays a libFuzzer entry point without libFuzzer: every file of the seed
// corpus given on the command line, then a fixed series of pseudo-random
// mutations of those seeds. Deterministic, so a failure is reproducible.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

// Each argument is a directory, and only regular files at its top level are read. A directory that
// cannot be listed sets ec and adds nothing instead of throwing.
std::vector<std::vector<uint8_t>> LoadCorpus(int argc, char **argv)
{
    std::vector<std::vector<uint8_t>> seeds;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        for (const auto &entry : std::filesystem::directory_iterator(argv[i], ec)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    // With no seeds at all, one empty input is added. This gives the mutation loop a starting
    // point and keeps seeds.size() from being zero in the modulo below.
    if (seeds.empty())
        seeds.emplace_back();
    return seeds;
}

} // namespace

int main(int argc, char **argv)
{
    const auto seeds = LoadCorpus(argc, argv);
    for (const auto &seed : seeds)
        LLVMFuzzerTestOneInput(seed.data(), seed.size());

    // The fixed seed makes every run produce the same series of mutations.
    std::mt19937 rng(12345);
    constexpr int kRounds = 4000;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<uint8_t> input = seeds[rng() % seeds.size()];
        // Each round applies between 1 and 8 edits to a copy of one seed.
        const int edits = 1 + int(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            switch (rng() % 4) {
            case 0: // flip a byte
                if (!input.empty())
                    input[rng() % input.size()] = uint8_t(rng());
                break;
            case 1: // insert a byte
                // The position may equal size(), so a byte can also be appended at the end.
                input.insert(input.begin() + (input.empty() ? 0 : rng() % (input.size() + 1)), uint8_t(rng()));
                break;
            case 2: // cut the tail
                if (!input.empty())
                    input.resize(rng() % input.size());
                break;
            default: // duplicate a slice
                if (!input.empty()) {
                    const size_t from = rng() % input.size();
                    // The slice is 1 to 64 bytes long, clipped at the end of the input.
                    const size_t len = std::min<size_t>(input.size() - from, 1 + rng() % 64);
                    // Copied out first because inserting a range of a vector into that same vector
                    // would use iterators the insert invalidates.
                    std::vector<uint8_t> slice(input.begin() + from, input.begin() + from + len);
                    input.insert(input.begin() + rng() % (input.size() + 1), slice.begin(), slice.end());
                }
                break;
            }
        }
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("replayed %zu seeds and %d mutations\n", seeds.size(), kRounds);
    return 0;
}
