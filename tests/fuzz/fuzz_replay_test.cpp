// Every fuzz target run over its seeds, damaged copies of them and every saved
// reproducer, so that a fault once found stays mended (under the sanitizers in the
// sanitizer build). No fuzzing here: the inputs are fixed.
#include "fuzz/fuzz_target.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Damaged copies of a seed: cut short, single bytes changed, and 32-bit fields set to
// the extremes a hostile file would hold; the same copies on every run.
std::vector<FuzzInput> DamagedCopies(const FuzzInput& seed)
{
    std::vector<FuzzInput> copies;
    const size_t n = seed.size();
    for (size_t cut : {size_t{0}, size_t{1}, n / 3, n / 2, n > 0 ? n - 1 : 0})
        if (cut < n)
            copies.emplace_back(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(cut));
    if (n == 0)
        return copies;
    uint32_t state = 0x2545F491u ^ static_cast<uint32_t>(n);
    const auto next = [&state] {
        state = (state * 1664525u) + 1013904223u;
        return state >> 8;
    };
    // Most fields sit near the start (headers, counts): half the changes land there.
    const auto place = [&](size_t width) {
        const size_t span = n > width ? n - width + 1 : 1;
        const size_t front = span < 256 ? span : 256;
        return static_cast<size_t>(next() % ((next() & 1) ? front : span));
    };
    for (int i = 0; i < 24; ++i) {
        FuzzInput copy = seed;
        copy[place(1)] ^= static_cast<uint8_t>((next() & 0xFF) | 1);
        copies.push_back(std::move(copy));
    }
    const uint32_t extremes[] = {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0x00010000u};
    for (int i = 0; i < 24 && n >= 4; ++i) {
        FuzzInput copy = seed;
        const size_t at = place(4);
        const uint32_t value = extremes[next() % 4];
        for (int b = 0; b < 4; ++b)
            copy[at + b] = static_cast<uint8_t>(value >> (8 * b));
        copies.push_back(std::move(copy));
    }
    return copies;
}

std::vector<FuzzInput> Reproducers(const std::string& target)
{
    std::vector<FuzzInput> files;
    const char* source = std::getenv("BIRDWOOD_SOURCE_DIR");
    if (!source)
        return files;
    const fs::path folder = fs::path(source) / "fuzz" / "reproducers" / target;
    if (!fs::is_directory(folder))
        return files;
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != "README")
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

class FuzzReplay : public ::testing::TestWithParam<std::string> {
protected:
    const FuzzTarget& Target() const { return *FindFuzzTarget(GetParam()); }
    void Run(const FuzzInput& input) const
    {
        // The target owns no input buffer: hand it an exact copy, as libFuzzer does.
        const std::vector<uint8_t> bytes(input);
        EXPECT_EQ(Target().run(bytes.data(), bytes.size()), 0);
    }
};

TEST_P(FuzzReplay, SeedsFromTheSampleWritersAndTheirDamagedCopies)
{
    const std::vector<FuzzInput> seeds = Target().seeds();
    ASSERT_FALSE(seeds.empty()) << "the sample writers give no seed";
    for (const FuzzInput& seed : seeds) {
        Run(seed);
        for (const FuzzInput& copy : DamagedCopies(seed))
            Run(copy);
    }
}

TEST_P(FuzzReplay, EverySavedReproducer)
{
    for (const FuzzInput& input : Reproducers(GetParam()))
        Run(input);
}

std::vector<std::string> TargetNames()
{
    std::vector<std::string> names;
    for (const FuzzTarget& target : FuzzTargets())
        names.emplace_back(target.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(TargetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
