// Whole games of computer golfers through holerun's game mode on the sample install:
// each game type ends with the session over and the rules' totals, the same seed gives
// the same bytes in another process and another seed another game. The games play front
// nines of two golfers with the fixed camera, each in its own process at once.
#include "tests/holerun/runner_processes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

class GameModeTest : public HolerunProcesses {};

TEST_F(GameModeTest, StrokePlayFrontNineIsTheSameEveryTimeFromTheSameSeed)
{
    const std::vector<RunnerOutput> runs = Runs({"--game stroke --golfers 0,15 --nine 1 --seed 11 --strokes --fixed",
                                                "--game stroke --golfers 0,15 --nine 1 --seed 11 --strokes --fixed",
                                                "--game stroke --golfers 0,15 --nine 1 --seed 12 --strokes --fixed"});
    const RunnerOutput& first = runs[0];
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<std::string> holes = first.Starting("hole");
    ASSERT_EQ(holes.size(), 9u) << first.output;
    for (size_t h = 0; h < holes.size(); ++h)
        EXPECT_EQ(Value(holes[h], "hole"), static_cast<int>(h) + 1) << holes[h];
    EXPECT_EQ(first.lines.back(), "session over");
    EXPECT_FALSE(first.Starting("stroke").empty());

    // Each player's score is the strokes of the nine against its par.
    int par = 0;
    int strokes[2] = {};
    for (const std::string& hole : holes) {
        par += Value(hole, "par");
        std::istringstream in(hole.substr(hole.find(" strokes ") + 9));
        int a = 0, b = 0;
        in >> a >> b;
        strokes[0] += a;
        strokes[1] += b;
    }
    const std::vector<std::string> totals = first.Starting("total");
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(Value(totals[0], "score"), strokes[0] - par);
    EXPECT_EQ(Value(totals[1], "score"), strokes[1] - par);

    EXPECT_EQ(runs[1].output, first.output);
    EXPECT_EQ(runs[2].exitCode, 0) << runs[2].output;
    EXPECT_NE(runs[2].output, first.output);
}

TEST_F(GameModeTest, BadArgumentsAreRefused)
{
    EXPECT_EQ(Run("--game golf --golfers 0").exitCode, 2);
    EXPECT_EQ(Run("--game stroke").exitCode, 2);
    EXPECT_EQ(Run("--game stroke --golfers 0,1,2,3,4").exitCode, 2);
    EXPECT_EQ(Run("--game stroke --golfers 0,88").exitCode, 2);
    EXPECT_EQ(Run("--game stroke --golfers 0 --nine 3").exitCode, 2);
}

}  // namespace
