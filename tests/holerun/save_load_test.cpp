// holerun's --save-at and --load on the sample install: a game saved at the start of a
// turn, then resumed in another process at that turn, same player, same balls, and
// played to its end.
#include "tests/holerun/runner_processes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The saves go to a private install, so that parallel tests never take one another's
// file numbers.
class SaveLoadRun : public HolerunProcesses {
protected:
    std::string saved;

    void SetUp() override
    {
        HolerunProcesses::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            UsePrivateInstall();
    }
};

std::string Word(const std::string& line, int n)
{
    std::istringstream in(line);
    std::string w;
    for (int i = 0; i <= n && in >> w; ++i) {
    }
    return w;
}

// The player lines without the distance, which the resumed hole works out again.
std::vector<std::string> Balls(std::vector<std::string> block)
{
    block.erase(block.begin());
    for (std::string& line : block)
        line = line.substr(0, line.find(" distance "));
    return block;
}

}  // namespace

TEST_F(SaveLoadRun, AStrokeGameSavedMidNineResumesAtTheSavedTurn)
{
    const RunnerOutput first = Run("--game stroke --golfers 3,17 --nine 1 --seed 1 --fixed --save-at 48");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<std::string> save = first.Block("saved");
    ASSERT_EQ(save.size(), 3u) << first.output;
    saved = Word(save[0], 1);
    ASSERT_EQ(saved.rfind("GMDATA.", 0), 0u) << save[0];
    EXPECT_EQ(Word(save[0], 3), "5") << "kind 5, a game in progress";
    EXPECT_TRUE(fs::exists(install + "/DATA/" + saved));

    const RunnerOutput second = Run("--load " + saved + " --fixed");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::vector<std::string> resumed = second.Block("resumed");
    ASSERT_EQ(resumed.size(), 3u) << second.output;
    // The same course, hole and player, and every ball where it was.
    const std::string at = save[0].substr(save[0].find(" course "));
    EXPECT_EQ(resumed[0], "resumed" + at);
    EXPECT_EQ(Balls(resumed), Balls(save));
    EXPECT_EQ(second.lines.back(), "session over");
    // The nine goes on from the saved hole to its end.
    const int hole = std::stoi(Word(save[0], 10));
    int holes = 0;
    for (const std::string& line : second.lines) {
        if (line.rfind("hole ", 0) == 0) {
            EXPECT_EQ(std::stoi(Word(line, 1)), hole + holes) << line;
            ++holes;
        }
    }
    EXPECT_EQ(hole + holes - 1, 9) << second.output;

    EXPECT_EQ(Run("--load GMDATA.FFFF --fixed").exitCode, 1);
    EXPECT_EQ(Run("--load ../registry --fixed").exitCode, 2);
    EXPECT_EQ(Run("--load " + saved + " --game stroke --golfers 3").exitCode, 2);
}

// A target-challenge game keeps its players and counters: the second player resumes on
// the tee with the first player's ball where it came to rest. Practice plays created
// golfers, whose turns --auto plays as a computer player's.
TEST_F(SaveLoadRun, ATargetChallengeGameResumesWithItsPlayers)
{
    const RunnerOutput first = Run("--game practice --course 7 --golfers 3,17 --seed 1 --fixed --auto --save-at 1");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<std::string> save = first.Block("saved");
    ASSERT_EQ(save.size(), 3u) << first.output;
    saved = Word(save[0], 1);
    EXPECT_EQ(save[0].substr(save[0].find(" course ")), " course 7 hole 1 player 1");

    const RunnerOutput second = Run("--load " + saved + " --fixed --auto");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::vector<std::string> resumed = second.Block("resumed");
    ASSERT_EQ(resumed.size(), 3u) << second.output;
    EXPECT_EQ(resumed[0], "resumed course 7 hole 1 player 1");
    EXPECT_EQ(Balls(resumed), Balls(save));
    EXPECT_EQ(second.lines.back(), "session over");
}

// A tour event saved in its first round (kind 6) resumes at the saved turn, and the
// event goes on through its boards and cut to its final standing. The strokes are the
// runner's quick stand-ins, so the whole event takes seconds.
TEST_F(SaveLoadRun, ATourEventResumesInItsRoundAndEnds)
{
    const RunnerOutput first = Run("--game tour --event 0 --golfers 84 --quick --seed 1 --save-at 30");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<std::string> save = first.Block("saved");
    ASSERT_EQ(save.size(), 3u) << first.output;
    saved = Word(save[0], 1);
    EXPECT_EQ(Word(save[0], 3), "6") << "kind 6, a competition in progress";

    const RunnerOutput second = Run("--load " + saved + " --quick");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::vector<std::string> resumed = second.Block("resumed");
    ASSERT_EQ(resumed.size(), 3u) << second.output;
    EXPECT_EQ(resumed[0], "resumed" + save[0].substr(save[0].find(" course ")));
    EXPECT_EQ(Balls(resumed), Balls(save));
    bool board = false, final = false;
    for (const std::string& line : second.lines) {
        board = board || line == "board round 1 places 48";
        final = final || line.rfind("final place 1 ", 0) == 0;
    }
    EXPECT_TRUE(board) << second.output;
    EXPECT_TRUE(final) << second.output;
    EXPECT_EQ(second.lines.back(), "session over");
}
