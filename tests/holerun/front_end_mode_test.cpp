// holerun's front-end mode: the real front end under the sample's input script sets the
// game up, the game plays as the switches ask, and the front end comes back and quits.
#include "tests/holerun/runner_processes.h"
#include "tools/sampledata/tour_script.h"

#include <gtest/gtest.h>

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

TEST_F(FrontEndModeTest, TheGameComesFromTheFrontEndAlone)
{
    EXPECT_EQ(Run("--front-end --game stroke --golfers 0").exitCode, 2);
    EXPECT_EQ(Run("--front-end --golfers 0").exitCode, 2);
}

}  // namespace
