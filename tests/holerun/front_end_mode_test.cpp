// holerun's front-end mode: the real front end under the sample's input script sets the
// game up, the game plays as the switches ask, and the front end comes back and quits.
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/movie_sound_wav.h"
#include "tests/holerun/runner_processes.h"
#include "tools/sampledata/tour_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace {

// One timed line of an input script, from the front end's start.
struct ScriptLine {
    int ms;
    const char* event;
};

class FrontEndModeTest : public HolerunProcesses {
protected:
    // The lines, then a game left from its quit menu and QUIT, yes, from `leaveAt` on, as
    // the script of the runs to come.
    void UseScript(const std::vector<ScriptLine>& lines, int leaveAt)
    {
        std::vector<ScriptLine> all = lines;
        const ScriptLine leave[] = {
            {0, "close"},           {3500, "keydown G"},  {3600, "keyup G"},   {6500, "keydown G"},
            {6600, "keyup G"},      {9500, "keydown G"},  {9600, "keyup G"},   {19500, "mousemove 10 447"},
            {19600, "mousedown 1"}, {19700, "mouseup 1"}, {20500, "keydown Y"}, {20600, "keyup Y"},
            {51000, "close"},
        };
        for (const ScriptLine& line : leave)
            all.push_back({leaveAt + line.ms, line.event});
        const std::string script = folder + "/script.txt";
        std::ofstream out(script);
        for (const ScriptLine& line : all)
            out << (line.ms + static_cast<int>(TOUR_FRONT_END_START_MS)) << " " << line.event << "\n";
        environment += " BIRDWOOD_INPUT='" + script + "'";
    }
};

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

TEST_F(FrontEndModeTest, AGameLoadedOnTheSaveScreenResumesAsTheLoadSwitchResumesIt)
{
    UsePrivateInstall();
    const RunnerOutput loaded = Run("--load GMDATA.0 --quick --seed 3", 300);
    // SAVE, the sample stroke game (GMDATA.0, the list's third row), yes.
    UseScript({{2500, "mousemove 600 265"}, {2600, "mousedown 1"}, {2700, "mouseup 1"},
               {3500, "mousemove 129 200"}, {3600, "mousedown 1"}, {3700, "mouseup 1"},
               {4500, "keydown Y"}, {4600, "keyup Y"}},
              6000);
    const RunnerOutput run = Run("--front-end --quick --seed 3", 300);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.Starting("game").size(), 1u) << run.output;
    EXPECT_NE(run.Starting("game")[0].find(" resumed 1"), std::string::npos) << run.output;
    const std::vector<std::string> resumed = run.Block("resumed");
    ASSERT_FALSE(resumed.empty()) << run.output;
    EXPECT_EQ(resumed, loaded.Block("resumed")) << loaded.output;
    EXPECT_EQ(run.Starting("golfer").size(), static_cast<size_t>(resumed.size() - 1)) << run.output;
}

TEST_F(FrontEndModeTest, TheBagChosenOnTheClubsScreenIsTheNextGames)
{
    UsePrivateInstall();
    // CLUBS: 3 Wood off, 1 Iron on; CONTINUE; stroke play, CONTINUE, CONTINUE, PLAY.
    UseScript({{2500, "mousemove 600 140"},  {2600, "mousedown 1"}, {2700, "mouseup 1"},
               {3500, "mousemove 152 179"},  {3600, "mousedown 1"}, {3700, "mouseup 1"},
               {4500, "mousemove 271 135"},  {4600, "mousedown 1"}, {4700, "mouseup 1"},
               {5600, "mousemove 320 392"},  {5700, "mousedown 1"}, {5800, "mouseup 1"},
               {6800, "mousemove 320 137"},  {6900, "mousedown 1"}, {7000, "mouseup 1"},
               {7500, "mousemove 320 392"},  {7600, "mousedown 1"}, {7700, "mouseup 1"},
               {8700, "mousemove 320 392"},  {8800, "mousedown 1"}, {8900, "mouseup 1"},
               {13600, "mousemove 320 392"}, {13700, "mousedown 1"}, {13800, "mouseup 1"}},
              14500);
    const RunnerOutput run = Run("--front-end --quick --seed 3", 300);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.Starting("game").size(), 1u) << run.output;
    EXPECT_NE(run.Starting("game")[0].find(" resumed 0"), std::string::npos) << run.output;
    const std::vector<std::string> golfers = run.Starting("golfer");
    ASSERT_EQ(golfers.size(), 1u) << run.output;
    EXPECT_EQ(golfers[0].rfind("golfer slot 0 index 84 ", 0), 0u) << golfers[0];
    EXPECT_NE(golfers[0].find(" bag 0,4,6,7,8,9,10,11,12,13,14,15,16,18 "), std::string::npos) << golfers[0];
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

// The time of the first line holding `text` after the first line holding `after`; -1 when
// there is none.
long ScriptTime(const std::string& script, const std::string& after, const std::string& text)
{
    const size_t from = script.find(after);
    if (from == std::string::npos)
        return -1;
    const size_t at = script.find(text, from + after.size());
    if (at == std::string::npos)
        return -1;
    const size_t line = script.rfind('\n', at);
    return std::stol(script.substr(line == std::string::npos ? 0 : line + 1));
}

// The value of a string in the registry file's text; empty when it is not there.
std::string RegistryString(const std::string& registry, const std::string& name)
{
    const std::string head = "\"" + name + "\" string ";
    const size_t at = registry.find(head);
    if (at == std::string::npos)
        return "";
    const size_t open = registry.find('"', at + head.size());
    const size_t close = open == std::string::npos ? open : registry.find('"', open + 1);
    return close == std::string::npos ? "" : registry.substr(open + 1, close - open - 1);
}

// The game's frames among those saved: the front end's are 640 x 480, and from the first
// frame of another size to the last every one is the game's, of the mode it was given.
void ExpectGameFrames(const std::string& folder, int width, int height)
{
    const std::vector<std::string> files = FrameFiles(folder);
    std::vector<int> game;
    for (size_t i = 0; i < files.size(); i++) {
        HostImage frame;
        ASSERT_TRUE(ReadFrameFile(files[i], &frame)) << files[i];
        if (frame.width != 640 || frame.height != 480) {
            EXPECT_EQ(frame.width, width) << files[i];
            EXPECT_EQ(frame.height, height) << files[i];
            game.push_back(static_cast<int>(i));
        }
    }
    ASSERT_GE(game.size(), 2u) << "the game's frames were saved";
    EXPECT_EQ(game.back() - game.front() + 1, static_cast<int>(game.size())) << "no front-end frame inside the game";
}

// Between the two times (ms of the host clock, where the device opened) the mix holds the
// menu music alone, at `volume` (hundredths of a dB) below the file, for at least `least` ms
// between the controls' clicks.
void ExpectMenuMusic(const std::string& wavPath, const std::string& moviePath, int volume, long fromMs, long toMs,
                     long least)
{
    WavData wav;
    ASSERT_TRUE(WavRead(wavPath.c_str(), &wav)) << wavPath;
    ASSERT_EQ(wav.channels, 2);
    const std::vector<int16_t> track = MovieSoundSamples(moviePath);
    ASSERT_FALSE(track.empty()) << moviePath;
    const double gain = std::pow(10.0, static_cast<double>(volume) / 2000.0);
    const long rate = static_cast<long>(wav.rate);
    // The mixer truncates each scaled sample: within one of the exact product.
    const TrackStretch heard = LongestTrackStretch(wav, track, gain, (fromMs * rate) / 1000, (toMs * rate) / 1000, 1.5);
    EXPECT_GE(heard.length, (least * rate) / 1000) << "music at " << volume << " from frame " << heard.start;
    // Music, not a silence that any gain would match.
    double loudness = 0;
    for (long i = 0; i < heard.length; i++)
        loudness += std::fabs(gain * track[static_cast<size_t>((heard.offset + i) % static_cast<long>(track.size()))]);
    EXPECT_GT(loudness / std::max(1L, heard.length), 100.0);
}

TEST_F(FrontEndModeTest, TheSettingsTourKeepsEveryChoice)
{
    UsePrivateInstall();
    const std::string script = folder + "/settings-tour.txt";
    std::ofstream(script, std::ios::binary) << WithSnaps(SettingsTourScript(), TOUR_SNAPS);
    const std::string pictures = folder + "/pictures";
    // Without a sound device the audio icon stays shut. A few frames are kept for their size.
    environment += " BIRDWOOD_INPUT='" + script + "' BIRDWOOD_SOUND='" + folder + "/tour.wav' BIRDWOOD_TEST_FRAMES='" +
                   pictures + "' BIRDWOOD_FRAMES='" + folder + "/frames' BIRDWOOD_FRAMES_EVERY=250";
    const RunnerOutput run = Run("--front-end --auto --quick --seed 11", 300);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectPictures(pictures, TOUR_SNAPS, std::size(TOUR_SNAPS));
    ExpectGameFrames(folder + "/frames", 800, 600);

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
    // From the knob's release to the display icon, the music at its new volume.
    const std::string tour = SettingsTourScript();
    ExpectMenuMusic(folder + "/tour.wav", install + "/SFX/MMENU/INTRO/menusnd.AVI", OptionWord(options, 11464 + 8) - 2500,
                    ScriptTime(tour, "# the music knob", "mouseup 1"), ScriptTime(tour, "# speakers", "# display icon"),
                    300);

    const std::string registry = FileText(folder + "/registry-0");
    EXPECT_NE(registry.find("\"DDResGame\" string 11 \"800x600x16\""), std::string::npos) << registry;
    EXPECT_NE(registry.find("\"DDResStart\" string 10 \"640x480x8\""), std::string::npos) << registry;
    // The game driver's block, its element 3 (fogging) unticked.
    const std::string driver = RegistryString(registry, "DDDriverGame");
    ASSERT_FALSE(driver.empty()) << registry;
    const size_t block = registry.find("\"DDOptions: " + driver + "\" binary ");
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
