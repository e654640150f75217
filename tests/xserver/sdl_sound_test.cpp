// The built game's sound under the sdl backend: SDL's disk driver stands in for the
// speakers, and the file it writes holds the click of CONTINUE after xdotool clicks it;
// with -nosound no device opens.
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/install_registry.h"
#include "tests/fixtures/sample_install_copy.h"
#include "tests/fixtures/x_server.h"
#include "tools/sampledata/pictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int RUN_TIMEOUT_MS = 120000;

// The loudest 16-bit sample of the raw file in dBFS; -200 for none.
double RawPeakDb(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    int peak = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const int16_t v = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    return peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -200.0;
}

class SdlSound : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = XServerToolsMissing();
        if (!missing.empty())
            GTEST_SKIP() << missing;
        if (TestBuildDir().empty() || !fs::exists(TestBuildDir() + "/install/birdwood"))
            GTEST_SKIP() << "no sample install in " << TestBuildDir() << " (make test writes it)";
        ASSERT_TRUE(x.Start()) << x.error;
        game = install.folder + "/game";
        ASSERT_TRUE(CopySampleInstall(install, game));
        audio = install.folder + "/audio.raw";
    }
    std::vector<std::string> Environment() const
    {
        return {"BIRDWOOD_HOST=sdl", "BIRDWOOD_REGISTRY=" + install.registryFile,
                "BIRDWOOD_MESSAGES=" + install.messageLog, "DISPLAY=" + x.display, "SDL_AUDIODRIVER=disk",
                "SDL_DISKAUDIOFILE=" + audio};
    }
    // Waits until the front end's icon column is on the screen (frames scaled by 1.6).
    bool FrontEndShown(ChildProcess& run)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(RUN_TIMEOUT_MS);
        while (run.Running() && std::chrono::steady_clock::now() < until) {
            uint32_t rgb = 0;
            if (x.ReadScreenPixel(620 * 8 / 5 + 1, 200 * 8 / 5 + 1, &rgb) &&
                FrameColour(rgb) == FrameColour(BACK_ICON_COLUMN))
                return true;
            PauseMs(20);
        }
        return false;
    }

    XServer x;
    TestInstall install{"sdl-sound"};
    std::string game, audio;
};

}  // namespace

TEST_F(SdlSound, TheDeviceOpensAndPlaysTheClickOfContinue)
{
    ChildProcess run;
    ASSERT_TRUE(run.Start({game + "/birdwood", "-nointro"}, Environment(), game, install.folder + "/output"));
    ASSERT_TRUE(FrontEndShown(run)) << "the front end never showed";
    const double before = RawPeakDb(audio);
    // Before the click only the menu music plays, its peaks near -14 dBFS.
    EXPECT_LT(before, -10.0) << "the front end has only its music before the click";
    EXPECT_EQ(x.Xdotool({"mousemove", std::to_string(320 * 8 / 5), std::to_string(392 * 8 / 5)}), 0);
    PauseMs(300);
    EXPECT_EQ(x.Xdotool({"click", "1"}), 0);
    // The disk driver writes as a device plays: give it a second.
    double after = -200;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (after < -6.0 && std::chrono::steady_clock::now() < until) {
        PauseMs(100);
        after = RawPeakDb(audio);
    }
    EXPECT_GE(after, -6.0) << "no click in " << audio;
    run.Kill();
}

TEST_F(SdlSound, WithoutSoundNoDeviceOpens)
{
    ChildProcess run;
    ASSERT_TRUE(run.Start({game + "/birdwood", "-nosound", "-nointro"}, Environment(), game, install.folder + "/output"));
    ASSERT_TRUE(FrontEndShown(run)) << "the front end never showed";
    PauseMs(500);
    EXPECT_FALSE(fs::exists(audio));
    run.Kill();
}
