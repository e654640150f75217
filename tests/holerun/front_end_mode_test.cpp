// holerun's front-end mode: the real front end under the sample's input script sets the
// game up, the game plays as the switches ask, and the front end comes back and quits.
#include "tests/holerun/runner_processes.h"
#include "tools/sampledata/tour_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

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

TEST_F(FrontEndModeTest, TheGameComesFromTheFrontEndAlone)
{
    EXPECT_EQ(Run("--front-end --game stroke --golfers 0").exitCode, 2);
    EXPECT_EQ(Run("--front-end --golfers 0").exitCode, 2);
}

}  // namespace
