// holerun's front-end mode: the real front end under the sample's input script sets the
// game up, the game plays as the switches ask, and the front end comes back and quits.
#include "tests/holerun/runner_processes.h"
#include "tools/sampledata/tour_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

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

TEST_F(FrontEndModeTest, AGameLoadedOnTheSaveScreenResumesAsTheLoadSwitchResumesIt)
{
    UsePrivateInstall();
    // SAVE, the sample stroke game (GMDATA.0, the list's third row), yes; the game is left
    // from its quit menu, then QUIT, yes.
    struct {
        int ms;
        const char* event;
    } lines[] = {
        {2500, "mousemove 600 265"}, {2600, "mousedown 1"}, {2700, "mouseup 1"},
        {3500, "mousemove 129 200"}, {3600, "mousedown 1"}, {3700, "mouseup 1"},
        {4500, "keydown Y"},         {4600, "keyup Y"},     {6000, "close"},
        {9500, "keydown G"},         {9600, "keyup G"},     {12500, "keydown G"},
        {12600, "keyup G"},          {15500, "keydown G"},  {15600, "keyup G"},
        {25500, "mousemove 10 447"}, {25600, "mousedown 1"}, {25700, "mouseup 1"},
        {26500, "keydown Y"},        {26600, "keyup Y"},    {57000, "close"},
    };
    const std::string script = folder + "/load.txt";
    {
        std::ofstream out(script);
        for (const auto& line : lines)
            out << (line.ms + static_cast<int>(TOUR_FRONT_END_START_MS)) << " " << line.event << "\n";
    }
    const RunnerOutput loaded = Run("--load GMDATA.0 --quick --seed 3", 300);
    environment += " BIRDWOOD_INPUT='" + script + "'";
    const RunnerOutput run = Run("--front-end --quick --seed 3", 300);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.Starting("game").size(), 1u) << run.output;
    EXPECT_NE(run.Starting("game")[0].find(" resumed 1"), std::string::npos) << run.output;
    const std::vector<std::string> resumed = run.Block("resumed");
    ASSERT_FALSE(resumed.empty()) << run.output;
    EXPECT_EQ(resumed, loaded.Block("resumed")) << loaded.output;
    EXPECT_EQ(run.Starting("golfer").size(), static_cast<size_t>(resumed.size() - 1)) << run.output;
}

TEST_F(FrontEndModeTest, TheGameComesFromTheFrontEndAlone)
{
    EXPECT_EQ(Run("--front-end --game stroke --golfers 0").exitCode, 2);
    EXPECT_EQ(Run("--front-end --golfers 0").exitCode, 2);
}

}  // namespace
