// holerun's front-end mode: the real front end under the sample's input script sets the
// game up, the game plays as the switches ask, and the front end comes back and quits.
#include "tests/fixtures/frame_files.h"
#include "tests/holerun/runner_processes.h"
#include "tools/sampledata/tour_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

class FrontEndModeTest : public HolerunProcesses {};

TEST_F(FrontEndModeTest, TheFrontEndStartsTheGameAndComesBackAfterIt)
{
    // QUIT saves the settings: into a private install, not the sample's.
    UsePrivateInstall();
    environment += " BIRDWOOD_INPUT='" + install + "/" + HEADLESS_TOUR_FILE + "'";
    const RunnerOutput run = Run("--front-end --auto --quick --seed 11", 300);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The tour's game of three is left from its quit menu; QUIT then ends the front end.
    EXPECT_EQ(run.Starting("total").size(), 3u) << run.output;
    EXPECT_EQ(run.lines.back(), "session left");
}

std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int OptionWord(const std::string& file, size_t offset)
{
    if (offset + 2 > file.size())
        return -100000;
    return static_cast<int16_t>(static_cast<uint8_t>(file[offset]) | (static_cast<uint8_t>(file[offset + 1]) << 8));
}

struct Snap {
    const char* leavingLine;  // a text of the line that leaves the screen
    const char* picture;
};

// The script with a picture of each screen as it is left: each snap goes 50 ms before the
// first line, after the previous snap, that holds its text.
template <size_t N>
std::string WithSnaps(const std::string& script, const Snap (&snaps)[N])
{
    std::string out;
    size_t next = 0;
    size_t start = 0;
    while (start < script.size()) {
        const size_t end = script.find('\n', start);
        const std::string line = script.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
        start = end == std::string::npos ? script.size() : end + 1;
        if (next < N && line.find(snaps[next].leavingLine) != std::string::npos) {
            out += std::to_string(std::stol(line) - 50) + " snap " + snaps[next].picture + "\n";
            next++;
        }
        out += line;
    }
    EXPECT_EQ(next, N) << "every snap found its line";
    return out;
}

constexpr Snap TOUR_SNAPS[] = {
    {"# weather icon", "fe-swing"},
    {"# audio icon", "fe-weather"},
    {"# display icon", "fe-audio"},
    {"# game options icon", "fe-display"},
    {"# CONTINUE: back to player selection", "fe-game-options"},
    // The stake's CONTINUE: the first plain one after the game options.
    {"# CONTINUE\n", "fe-skins-stake"},
};
constexpr Snap LOOK_SNAPS[] = {
    {"# the weather icon", "fe-swing-again"},     {"# the audio icon", "fe-weather-again"},
    {"# the display icon", "fe-audio-again"},     {"# the game options icon", "fe-display-again"},
    {"# QUIT", "fe-game-options-again"},
};

void ExpectPictures(const std::string& folder, const Snap* snaps, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        const std::string picture = folder + "/" + snaps[i].picture + ".bmp";
        EXPECT_TRUE(std::filesystem::exists(picture)) << snaps[i].picture;
        EXPECT_TRUE(KeepTestFrame(picture, snaps[i].picture)) << snaps[i].picture;
    }
}

TEST_F(FrontEndModeTest, TheSettingsTourKeepsEveryChoice)
{
    UsePrivateInstall();
    const std::string script = folder + "/settings-tour.txt";
    std::ofstream(script, std::ios::binary) << WithSnaps(SettingsTourScript(), TOUR_SNAPS);
    const std::string pictures = folder + "/pictures";
    // Without a sound device the audio icon stays shut.
    environment += " BIRDWOOD_INPUT='" + script + "' BIRDWOOD_SOUND='" + folder + "/tour.wav' BIRDWOOD_TEST_FRAMES='" +
                   pictures + "'";
    const RunnerOutput run = Run("--front-end --auto --quick --seed 11", 300);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectPictures(pictures, TOUR_SNAPS, std::size(TOUR_SNAPS));

    // The $200 stake reaches the skins pot.
    const std::vector<std::string> holes = run.Starting("hole");
    ASSERT_FALSE(holes.empty()) << run.output;
    long largest = 0;
    for (const std::string& line : holes) {
        const long pot = Value(line, "pot");
        const long money = Value(line, "money");
        EXPECT_EQ(pot % 200, 0) << line;
        EXPECT_EQ(money % 200, 0) << line;
        largest = std::max({largest, pot, money});
    }
    EXPECT_GT(largest, 0) << run.output;

    const std::string options = FileText(install + "/DATA/OPTIONS.DEF");
    // Offsets of the words in the settings file: 11464 + 2 x the word's place.
    const struct {
        const char* word;
        int place;
        int low, high;
    } words[] = {
        {"weatherKind", 8, 2, 2},     {"windOption", 9, 2, 2},       {"gimmeOption", 12, 0, 0},
        {"commentator", 18, 3, 3},    {"computerShotsShown", 20, 0, 0}, {"soundSelectorA", 5, 2, 2},
        {"movieVolume", 4, 1000, 1500}, {"swingAnimation", 34, 0, 0},  {"optimisePrompt", 28, 1, 1},
        {"gameDisplayMode", 22, 3, 3},  // 800x600x16 among the sample driver's modes
    };
    for (const auto& w : words) {
        const int value = OptionWord(options, 11464 + (2 * static_cast<size_t>(w.place)));
        EXPECT_GE(value, w.low) << w.word;
        EXPECT_LE(value, w.high) << w.word;
    }
    EXPECT_EQ(OptionWord(options, 11460), 2) << "golfer 84's swing method: the mouse swing";

    const std::string registry = FileText(folder + "/registry-0");
    EXPECT_NE(registry.find("\"DDResGame\" string 11 \"800x600x16\""), std::string::npos) << registry;
    EXPECT_NE(registry.find("\"DDResStart\" string 10 \"640x480x8\""), std::string::npos) << registry;
    // Fogging, the driver block's element 3, unticked.
    const size_t block = registry.find("\"DDOptions: ");
    ASSERT_NE(block, std::string::npos) << registry;
    const size_t data = registry.find(' ', registry.find("binary", block) + 7);
    ASSERT_NE(data, std::string::npos);
    EXPECT_EQ(registry.substr(data + 1 + (3 * 8), 8), "00000000") << registry.substr(block, 200);

    // The game itself, started again on the same settings, shows them on each screen (its
    // menus now in 8-bit colours) and quits.
    const std::string look = folder + "/settings-look.txt";
    std::ofstream(look, std::ios::binary) << WithSnaps(SettingsLookScript(), LOOK_SNAPS);
    const std::string command = "cd '" + install + "' && BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual BIRDWOOD_NET_LOOPBACK=1 "
                                "BIRDWOOD_REGISTRY='" + folder + "/registry-0' BIRDWOOD_INPUT='" + look +
                                "' BIRDWOOD_SOUND='" + folder + "/look.wav' BIRDWOOD_TEST_FRAMES='" + pictures +
                                "' timeout 120 ./birdwood -nointro >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ExpectPictures(pictures, LOOK_SNAPS, std::size(LOOK_SNAPS));
    const std::string again = FileText(install + "/DATA/OPTIONS.DEF");
    for (const auto& w : words) {
        // Leaving the display screen with nothing changed asks for no optimising.
        if (std::string(w.word) == "optimisePrompt")
            continue;
        EXPECT_EQ(OptionWord(again, 11464 + (2 * static_cast<size_t>(w.place))),
                  OptionWord(options, 11464 + (2 * static_cast<size_t>(w.place))))
            << w.word << " after the look";
    }
}

TEST_F(FrontEndModeTest, TheGameComesFromTheFrontEndAlone)
{
    EXPECT_EQ(Run("--front-end --game stroke --golfers 0").exitCode, 2);
    EXPECT_EQ(Run("--front-end --golfers 0").exitCode, 2);
}

}  // namespace
