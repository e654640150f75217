// holerun --auto on the sample install: a human player's turns are played as a computer
// player's, and their strokes are booked as a computer's too. A human's ball in the water
// is then dropped as a computer's is; left to the human's drop it would wait for keys
// that no one presses, and the run would never end, hence the time limit.
#include "tests/holerun/runner_processes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The hole takes some 3 s here; the sanitizers make it many times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int TIME_LIMIT = 180;
#else
constexpr int TIME_LIMIT = 30;
#endif

class AutoPlayTest : public HolerunProcesses {};

TEST_F(AutoPlayTest, AHumanBallInTheWaterIsDroppedAndTheHoleEnds)
{
    // Hole 15 is a par 3 over water to the green; from this seed the tee shot finds it.
    const RunnerOutput run = Run("--game practice --golfers 84 --hole 15 --auto --seed 65 --strokes --fixed", TIME_LIMIT);
    ASSERT_NE(run.exitCode, RUN_KILLED) << "the hole did not end within " << TIME_LIMIT
                                        << " s: the ball in the water waits to be dropped\n"
                                        << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::vector<std::string> strokes = run.Starting("stroke");
    ASSERT_GE(strokes.size(), 2u) << run.output;
    const std::string& tee = strokes.front();
    ASSERT_EQ(Value(tee, "water"), 1) << "the seed no longer puts the tee shot in the water: " << tee;
    EXPECT_EQ(Value(tee, "strokes"), 2) << "the stroke and its penalty: " << tee;
    EXPECT_GT(Value(tee, "distance"), 0) << "dropped, not holed: " << tee;
    EXPECT_EQ(Value(tee, "finished"), 0) << tee;
    EXPECT_EQ(Value(strokes.back(), "finished"), 1) << strokes.back();

    const std::vector<std::string> holes = run.Starting("hole");
    ASSERT_EQ(holes.size(), 1u) << run.output;
    EXPECT_EQ(Value(holes[0], "hole"), 15);
    EXPECT_EQ(Value(holes[0], "strokes"), Value(strokes.back(), "strokes")) << holes[0];
    EXPECT_EQ(run.lines.back(), "session over");
}

}  // namespace
