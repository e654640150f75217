// The icon screens' script (tests/frontend/scripts/icon_screens.txt) run through
// holerun's front-end mode on a copy of the sample install: the golfer, bag and saves set
// up there hold in the game it starts, a saved game resumes as `--load` resumes it, and
// the player and game files it saved are in DATA afterwards.
#include "tests/holerun/runner_processes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pictures for a person to look at: the golfer as set up, her bag in the club list at her
// first turn, the resumed hole, her file loaded, the season loaded, the records row.
constexpr Snap RUN_SNAPS[] = {
    {"# CLUBS", "fe-run-golfer"},
    {"4000 keydown ESCAPE", "fe-run-club-list"},
    {"# the quit menu at the first turn", "fe-run-first-turn"},
    {"# the quit menu at the resumed turn", "fe-run-resumed"},
    {"# OK: the player is loaded", "fe-run-player-loaded"},
    {"# RECORDS", "fe-run-season"},
    {"# QUIT", "fe-run-records"},
};

std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The save files (GMDATA.n, PLDATA.n) of a DATA folder and their sizes.
std::map<std::string, uintmax_t> SaveFiles(const std::string& data)
{
    std::map<std::string, uintmax_t> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("GMDATA.", 0) == 0 || name.rfind("PLDATA.", 0) == 0)
            files[name] = entry.file_size();
    }
    return files;
}

class IconScreensRunTest : public HolerunProcesses {
protected:
    // The private install's saves made again one by one in name order, each newer than the
    // one before: the lists show them newest first, as in the sample install the script's
    // rows count on (a plain copy makes them in whatever order the folder lists them).
    void SavesInNameOrder()
    {
        const std::map<std::string, uintmax_t> saves = SaveFiles(install + "/DATA");
        for (const auto& [name, size] : saves) {
            const fs::path mine = fs::path(install) / "DATA" / name;
            fs::remove(mine);
            fs::copy_file(fs::path(build) / "install" / "DATA" / name, mine);
        }
    }
};

TEST_F(IconScreensRunTest, TheScriptSetsUpPlaysResumesAndLoadsAsAPlayerWould)
{
    UsePrivateInstall();
    SavesInNameOrder();
    const RunnerOutput loaded = Run("--load GMDATA.0 --fixed --quick", 300);
    const std::vector<std::string> resumedByLoad = loaded.Block("resumed");
    ASSERT_GT(resumedByLoad.size(), 1u) << loaded.output;
    const std::map<std::string, uintmax_t> before = SaveFiles(install + "/DATA");

    const char* source = std::getenv("BIRDWOOD_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string text = ReadWhole(std::string(source) + "/tests/frontend/scripts/icon_screens.txt");
    ASSERT_FALSE(text.empty());
    const std::string script = folder + "/icon-screens.txt";
    std::ofstream(script, std::ios::binary) << WithSnaps(text, RUN_SNAPS);
    const std::string pictures = folder + "/pictures";
    environment += " BIRDWOOD_INPUT='" + script + "' BIRDWOOD_TEST_FRAMES='" + pictures + "'";
    const RunnerOutput run = Run("--front-end --fixed", 300);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // Her game: the name, the build's model, the bag and the looks the screens set.
    const std::vector<std::string> games = run.Starting("game");
    ASSERT_EQ(games.size(), 2u) << run.output;
    EXPECT_NE(games[0].find(" resumed 0"), std::string::npos) << games[0];
    const std::vector<std::string> golfers = run.Starting("golfer");
    ASSERT_FALSE(golfers.empty()) << run.output;
    const std::string& ann = golfers[0];
    EXPECT_EQ(ann.rfind("golfer slot 0 index 84 model 0 bag 0,4,6,7,8,9,10,11,12,13,14,15,16,18 looks ", 0), 0u)
        << ann;
    const std::string name = " name ANN BIRDIE";
    EXPECT_TRUE(ann.size() > name.size() && ann.compare(ann.size() - name.size(), name.size(), name) == 0) << ann;

    // The sample stroke game resumes as --load resumes it.
    EXPECT_NE(games[1].find(" resumed 1"), std::string::npos) << games[1];
    EXPECT_EQ(run.Block("resumed"), resumedByLoad) << run.output;

    // A new player file with her name and a new game file (the settings) with its description.
    std::map<std::string, uintmax_t> added;
    for (const auto& [file, size] : SaveFiles(install + "/DATA"))
        if (!before.count(file))
            added[file] = size;
    ASSERT_EQ(added.size(), 2u) << run.output;
    std::string player, game;
    for (const auto& [file, size] : added) {
        if (file.rfind("PLDATA.", 0) == 0) {
            EXPECT_EQ(size, 208u) << file;
            player = ReadWhole(install + "/DATA/" + file);
        } else {
            EXPECT_EQ(size, 11589u) << file;
            game = ReadWhole(install + "/DATA/" + file);
        }
    }
    EXPECT_NE(player.find("ANN BIRDIE"), std::string::npos);
    EXPECT_NE(game.find("FIRST ROUND"), std::string::npos);

    ExpectPictures(pictures, RUN_SNAPS, std::size(RUN_SNAPS));
}

TEST_F(IconScreensRunTest, AFrontEndThatNeverCameUpIsAFailedRun)
{
    // The script does not parse, so the program gets no window and the front end never runs.
    const std::string script = folder + "/broken.txt";
    std::ofstream(script, std::ios::binary) << "soon mousemove 1 1\n";
    environment += " BIRDWOOD_INPUT='" + script + "'";
    const RunnerOutput run = Run("--front-end --fixed", 60);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("the front end did not start"), std::string::npos) << run.output;
}

}  // namespace
