// A human player who touches nothing in the turn menu hears the commentator: holerun runs
// the game headless with its sound in a WAV file, and the weather remark's recording and
// then the wind remark's are found in it by their library bytes.
#include "tests/holerun/runner_processes.h"

#include "host/sound/wav_file.h"
#include "media/commentary/commentary.h"
#include "tests/fixtures/speech_wav.h"
#include "tests/fixtures/test_frames.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

struct Heard {
    long frame = -1;
    int sample = -1;
    const char* library = nullptr;
};

// The earliest of the phrases heard from `fromFrame` on, in either voice.
Heard Earliest(const WavData& wav, const std::string& root, const std::vector<std::pair<int, int>>& phrases,
               long fromFrame)
{
    Heard best;
    for (const char* library : {"SFX/COMM/VOXONE", "SFX/COMM/VOXTWO"}) {
        std::set<std::vector<uint8_t>> tried;  // numbers sharing a recording are looked for once
        for (const auto& [category, phrase] : phrases) {
            const int sample = static_cast<int>(PhraseCategoryTable[category].first) + phrase;
            const std::vector<uint8_t> pcm = SpeechSamplePcm(root, library, sample);
            if (pcm.empty() || !tried.insert(pcm).second)
                continue;
            const long at = FindRecording(wav, pcm, fromFrame);
            if (at >= 0 && (best.frame < 0 || at < best.frame))
                best = {at, sample, library};
        }
    }
    return best;
}

class IdleCommentaryHeard : public HolerunProcesses {};

}  // namespace

TEST_F(IdleCommentaryHeard, TheWeatherRemarkThenTheWind)
{
    const char* source = std::getenv("BIRDWOOD_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string wavPath = folder + "/idle.wav";
    environment = "BIRDWOOD_SOUND='" + wavPath + "' BIRDWOOD_INPUT='" + source +
                  "/tests/media/commentary/scripts/idle.txt'";
    const RunnerOutput run = Run("--game stroke --golfers 84", 600);
    ASSERT_NE(run.exitCode, RUN_KILLED) << run.output;
    ASSERT_FALSE(run.lines.empty()) << run.output;
    EXPECT_EQ(run.lines.back(), "session left");

    WavData wav;
    ASSERT_EQ(WavRead(wavPath.c_str(), &wav), 1);
    ASSERT_EQ(wav.rate, 22050u);
    const std::string root = install + "/";
    // Fine weather (categories 20 and 5), light rain and heavy rain (38).
    const Heard weather = Earliest(wav, root,
                                   {{20, 0}, {20, 1}, {20, 3}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {38, 0},
                                    {38, 1}, {38, 2}},
                                   0);
    ASSERT_GE(weather.frame, 0) << "no weather remark in the WAV";
    const Heard wind = Earliest(wav, root, {{1, 0}, {1, 1}, {1, 2}}, weather.frame + 1);
    ASSERT_GE(wind.frame, 0) << "no wind remark after the weather remark at frame " << weather.frame;
    EXPECT_STREQ(wind.library, weather.library);
    // The remark waits for 21 s without a key in the turn menu, which starts about 8 s in.
    EXPECT_GT(weather.frame, 25L * static_cast<long>(wav.rate));
    std::printf("weather sample %d of %s at frame %ld (%.3f s), wind sample %d at frame %ld (%.3f s)\n",
                weather.sample, weather.library, weather.frame, static_cast<double>(weather.frame) / wav.rate,
                wind.sample, wind.frame, static_cast<double>(wind.frame) / wav.rate);

    const std::string frames = TestFramesFolder();
    if (!frames.empty())
        std::filesystem::copy_file(wavPath, frames + "/sound-idle.wav",
                                   std::filesystem::copy_options::overwrite_existing);
}
