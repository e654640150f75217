// The headless tour heard: the built game writes its sound to a WAV file, and each
// release of the script's mouse button has its click, each CONTINUE its swish and the
// tick after it, the same in two runs.
#include "host/sound/wav_file.h"
#include "tests/fixtures/install_registry.h"
#include "tests/fixtures/test_frames.h"
#include "tools/sampledata/tour_script.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string BuildDir()
{
    const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
    return dir ? dir : "";
}

double Onset(const WavData& wav, double fromMs, double db)
{
    const double threshold = 32768.0 * std::pow(10.0, db / 20.0);
    for (size_t i = static_cast<size_t>(std::max(0.0, fromMs) * wav.rate / 1000.0); i < wav.samples.size() / 2; ++i)
        if (std::abs(wav.samples[2 * i]) > threshold || std::abs(wav.samples[(2 * i) + 1]) > threshold)
            return (static_cast<double>(i) * 1000.0) / wav.rate;
    return -1;
}

double PeakDb(const WavData& wav, double fromMs, double toMs)
{
    int peak = 1;
    for (size_t i = static_cast<size_t>(fromMs * wav.rate / 1000.0);
         i < static_cast<size_t>(toMs * wav.rate / 1000.0) && (2 * i) + 1 < wav.samples.size(); ++i)
        peak = std::max({peak, std::abs(static_cast<int>(wav.samples[2 * i])),
                         std::abs(static_cast<int>(wav.samples[(2 * i) + 1]))});
    return 20.0 * std::log10(peak / 32768.0);
}

// The script's mouse-button releases and the comment on the move before each.
struct Release {
    int ms;
    std::string what;
};

std::vector<Release> Releases()
{
    std::vector<Release> releases;
    std::istringstream script(HeadlessTourScript());
    std::string line, lastMove;
    while (std::getline(script, line)) {
        if (line.find("mousemove") != std::string::npos)
            lastMove = line.substr(line.find('#') == std::string::npos ? line.size() : line.find('#'));
        if (line.find("mouseup 1") != std::string::npos)
            releases.push_back({std::stoi(line), lastMove});
    }
    return releases;
}

class FrontEndSound : public ::testing::Test {
protected:
    TestInstall install{"front-end-sound"};

    void SetUp() override
    {
        const std::string sample = BuildDir() + "/install";
        if (BuildDir().empty() || !fs::exists(sample + "/" + HEADLESS_TOUR_FILE) || !fs::exists(BuildDir() + "/registry"))
            GTEST_SKIP() << "no sample install in " << BuildDir() << " (make test writes it)";
        fs::create_directories(install.folder + "/DATA");
    }
    // One tour into the file; the exit code.
    int Tour(const std::string& wav)
    {
        fs::copy_file(BuildDir() + "/registry", install.registryFile, fs::copy_options::overwrite_existing);
        fs::remove(install.folder + "/DATA/OPTIONS.DEF");
        const std::string command = "cd '" + install.folder +
                                    "' && BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual BIRDWOOD_INPUT='" + BuildDir() +
                                    "/install/" + HEADLESS_TOUR_FILE + "' BIRDWOOD_SOUND='" + wav +
                                    "' BIRDWOOD_REGISTRY='" + install.registryFile + "' '" + BuildDir() +
                                    "/birdwood' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

std::vector<uint8_t> Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(FrontEndSound, EveryReleaseClicksAndEveryContinueSwishesAndTicks)
{
    const std::string first = install.folder + "/tour1.wav";
    const std::string second = install.folder + "/tour2.wav";
    ASSERT_EQ(Tour(first), 0);
    ASSERT_EQ(Tour(second), 0);
    EXPECT_EQ(Bytes(first), Bytes(second)) << "two runs sound the same";

    WavData wav;
    ASSERT_EQ(WavRead(first.c_str(), &wav), 1);
    double least = 1e9, most = -1e9;
    int continues = 0;
    for (const Release& r : Releases()) {
        const double click = Onset(wav, r.ms - 50, -10);
        ASSERT_GE(click, 0) << r.ms << r.what;
        least = std::min(least, click - r.ms);
        most = std::max(most, click - r.ms);
        if (r.what.find("CONTINUE") == std::string::npos)
            continue;
        ++continues;
        // The swish outlasts the click; the tick comes half a second later.
        EXPECT_GT(PeakDb(wav, click + 80, click + 250), -12.0) << r.ms;
        const double tick = Onset(wav, click + 300, -10);
        EXPECT_GE(tick - click, 500.0) << r.ms;
        EXPECT_LE(tick - click, 540.0) << r.ms;
    }
    EXPECT_EQ(continues, 2);
    // A front-end frame is the clock's 20 ms frame step and the reads inside it (the
    // logo movie's clock among them): some 26 ms.
    EXPECT_LE(most - least, 30.0) << "every click comes as long after its release, within a frame";
    EXPECT_GE(least, 0.0);

    const std::string frames = TestFramesFolder();
    if (!frames.empty())
        fs::copy_file(first, frames + "/sound-tour.wav", fs::copy_options::overwrite_existing);
}
