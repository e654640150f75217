// The sample install's sounds: their levels as the mix expects them, attacks at once,
// seamless loops, and libraries the game's reader takes whole.
#include "media/sound/sample_library.h"
#include "tools/sampledata/sound_files.h"
#include "tools/sampledata/sound_synthesis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

float PeakDb(const Wave& w, size_t from, size_t to)
{
    float peak = 0;
    for (size_t i = from; i < std::min(to, w.size()); ++i)
        peak = std::max(peak, std::fabs(w[i]));
    return peak > 0 ? 20.0f * std::log10(peak) : -200.0f;
}

// The step across the loop's join against the largest step inside it.
float JoinStep(const Wave& w)
{
    float largest = 0;
    for (size_t i = 1; i < w.size(); ++i)
        largest = std::max(largest, std::fabs(w[i] - w[i - 1]));
    return std::fabs(w.front() - w.back()) / largest;
}

}  // namespace

TEST(SampleSounds, EffectsCrowdsAndAmbienceHaveTheirLevels)
{
    const uint32_t rate = 22050;
    for (int i = 0; i < 43; ++i) {
        const Wave w = GlobalSound(i, rate);
        ASSERT_FALSE(w.empty()) << i;
        const float peak = WavePeakDb(w);
        if (i >= 21 && i <= 29) {
            EXPECT_NEAR(peak, -10.0f, 2.0f) << "crowd " << i;
        } else if (i == 32 || i >= 34) {
            EXPECT_LE(peak, -26.0f) << "ambient " << i;
        } else if (i != 30) {
            EXPECT_GE(peak, -3.01f) << i;
            EXPECT_LE(peak, -0.99f) << i;
            // The attack is in the first millisecond: the strike and the bounces line up
            // with the frames they are played in.
            EXPECT_GT(PeakDb(w, 0, rate / 1000), peak - 12.0f) << i;
        }
        if (GlobalSoundLoops(i))
            EXPECT_LT(JoinStep(w), 0.5f) << "loop " << i;
    }
    for (int i = 0; i < 8; ++i)
        for (CourseBird bird : {CourseBird::GULL, CourseBird::SKYLARK, CourseBird::WOOD_PIGEON})
            EXPECT_LE(WavePeakDb(AmbientSound(i, bird, i == 7 ? 11025 : rate)), -26.0f) << i;
    EXPECT_LT(JoinStep(AmbientSound(7, CourseBird::GULL, 11025)), 0.5f);
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(WavePeakDb(MenuSound(i, rate)), -3.01f) << i;
    EXPECT_GE(WavePeakDb(SceneChime(11025)), -3.01f);
    // Made from fixed seeds: the same every time.
    EXPECT_EQ(GlobalSound(25, rate), GlobalSound(25, rate));
}

TEST(SampleSounds, TheInstallsLibrariesReadWhole)
{
    const std::string root = (std::filesystem::temp_directory_path() / ("sounds-" + std::to_string(getpid()))).string();
    std::string error;
    ASSERT_TRUE(WriteSampleSounds(root, &error)) << error;
    struct {
        const char* name;
        uint32_t count;
        uint16_t bits;
        uint32_t lastRate;
    } cases[] = {{"SFX\\MENU", 4, 8, 22050},      {"SFX\\FeLOCAL", 2, 16, 22050}, {"SFX\\GLOBAL", 43, 16, 22050},
                 {"SFX\\SCENE", 1, 16, 11025},    {"HERON\\AMBSFX", 8, 16, 11025}, {"KESTREL\\AMBSFX", 8, 16, 11025},
                 {"BIRDWOOD\\AMBSFX", 8, 16, 11025}};
    for (auto c : cases) {
        int missing = 0;
        SampleLibrary* lib = ReadSampleLibraryFile((root + "/").c_str(), c.name, &missing, &error);
        ASSERT_NE(lib, nullptr) << c.name << ": " << error;
        EXPECT_EQ(lib->head.count, c.count) << c.name;
        EXPECT_EQ(lib->table[0].format.bitsPerSample, c.bits) << c.name;
        EXPECT_EQ(lib->table[0].desc.flags, 0xE0u) << c.name;
        EXPECT_EQ(lib->table[c.count - 1].format.samplesPerSec, c.lastRate) << c.name;
        FreeSampleLibraryFile(lib);
    }
    // Each course has its own bird in the shared data file.
    int missing = 0;
    SampleLibrary* heron = ReadSampleLibraryFile((root + "/").c_str(), "HERON\\AMBSFX", &missing, &error);
    SampleLibrary* kestrel = ReadSampleLibraryFile((root + "/").c_str(), "KESTREL\\AMBSFX", &missing, &error);
    ASSERT_TRUE(heron && kestrel);
    EXPECT_STREQ(heron->dataFile, "SFX\\AMBSFX.SMP");
    EXPECT_NE(heron->table[3].offset, kestrel->table[3].offset);
    EXPECT_EQ(heron->table[2].offset, kestrel->table[2].offset);
    FreeSampleLibraryFile(heron);
    FreeSampleLibraryFile(kestrel);
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}
