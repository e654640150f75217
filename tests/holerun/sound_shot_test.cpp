// One tee shot heard: holerun plays it with its sound written to a WAV file, and the
// strike and the ball's first bounce lie in the file where the run says they sound.
#include "tests/holerun/runner_processes.h"

#include "host/sound/wav_file.h"
#include "tests/fixtures/test_frames.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The first frame at or after ms past the level (dBFS) on either side, in ms; -1 none.
double Onset(const WavData& wav, double fromMs, double db)
{
    const double threshold = 32768.0 * std::pow(10.0, db / 20.0);
    const size_t frames = wav.samples.size() / 2;
    for (size_t i = static_cast<size_t>(std::max(0.0, fromMs) * wav.rate / 1000.0); i < frames; ++i)
        if (std::abs(wav.samples[2 * i]) > threshold || std::abs(wav.samples[(2 * i) + 1]) > threshold)
            return (static_cast<double>(i) * 1000.0) / wav.rate;
    return -1;
}

class SoundShot : public HolerunProcesses {};

}  // namespace

TEST_F(SoundShot, TheStrikeAndTheFirstBounceSoundWhenTheFlightShowsThem)
{
    const char* source = std::getenv("BIRDWOOD_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string wavPath = folder + "/shot.wav";
    environment = "BIRDWOOD_SOUND='" + wavPath + "' BIRDWOOD_INPUT='" + source +
                  "/tests/simulation/shot/scripts/space.txt'";
    const RunnerOutput run = Run("--course 1 --hole 1 --shot", 600);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> impact = run.Starting("sound");
    ASSERT_EQ(impact.size(), 1u) << run.output;
    const long t = Value(impact[0], "impact");
    long firstKey = -1;
    for (const std::string& line : run.Starting("effect")) {
        const long sample = Value(line, "sample");
        const long key = Value(line, "key");
        if (sample >= 0 && sample <= 20 && (firstKey < 0 || key < firstKey))
            firstKey = key;
    }
    ASSERT_GE(firstKey, 0) << run.output;

    WavData wav;
    ASSERT_EQ(WavRead(wavPath.c_str(), &wav), 1);
    ASSERT_EQ(wav.rate, 22050u);
    const double strike = Onset(wav, static_cast<double>(t) - 100, -6);
    EXPECT_NEAR(strike, static_cast<double>(t), 20.0) << "impact " << t;
    const double due = static_cast<double>(t) + (50.0 * firstKey);
    const double bounce = Onset(wav, due - 200, -20);
    EXPECT_GE(bounce, due) << "key " << firstKey;
    EXPECT_LE(bounce, due + 40) << "key " << firstKey;
    // Before the strike only the soft ambience sounds.
    EXPECT_NEAR(Onset(wav, 0, -20), strike, 1.0);

    const std::string frames = TestFramesFolder();
    if (!frames.empty())
        std::filesystem::copy_file(wavPath, frames + "/sound-shot.wav",
                                   std::filesystem::copy_options::overwrite_existing);
    RecordProperty("impact", std::to_string(t));
    RecordProperty("key", std::to_string(firstKey));
    std::printf("impact %ld key %ld strike onset %.1f ms bounce onset %.1f ms\n", t, firstKey, strike, bounce);
}
