// holerun's --save-at and --load on the sample install: a game saved at the start of a
// turn, then resumed in another process at that turn, same player, same balls, and
// played to its end.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunnerOutput {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::string output;

    // The first line starting with the word, and the lines up to the next that does not
    // start with "player".
    std::vector<std::string> Block(const std::string& word) const
    {
        std::vector<std::string> block;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind(word + " ", 0) != 0)
                continue;
            block.push_back(lines[i]);
            for (size_t k = i + 1; k < lines.size() && lines[k].rfind("player ", 0) == 0; ++k)
                block.push_back(lines[k]);
            break;
        }
        return block;
    }
};

class SaveLoadRun : public ::testing::Test {
protected:
    std::string build, registry, saved;

    void SetUp() override
    {
        const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
        build = dir ? dir : "";
        if (build.empty() || !fs::exists(build + "/install/holerun") || !fs::exists(build + "/registry"))
            GTEST_SKIP() << "no sample install in " << build << " (make test writes it)";
        // A registry of its own, so that its instance lock lets other tests' runs go on.
        registry = (fs::temp_directory_path() / ("save-load-registry-" + std::to_string(getpid()))).string();
        fs::copy_file(build + "/registry", registry, fs::copy_options::overwrite_existing);
    }
    void TearDown() override
    {
        std::error_code ignored;
        if (!registry.empty())
            fs::remove(registry, ignored);
        if (!saved.empty())
            fs::remove(build + "/install/DATA/" + saved, ignored);
    }

    RunnerOutput Holerun(const std::string& arguments)
    {
        const std::string command = "cd '" + build + "/install' && BIRDWOOD_REGISTRY='" + registry +
                                    "' BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual ./holerun " + arguments +
                                    " 2>&1; echo \"exit $?\"";
        RunnerOutput run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return run;
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            std::string line = buffer;
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            if (line.rfind("exit ", 0) == 0) {
                run.exitCode = std::stoi(line.substr(5));
                continue;
            }
            run.output += line + "\n";
            run.lines.push_back(line);
        }
        pclose(pipe);
        return run;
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
    const RunnerOutput first = Holerun("--game stroke --golfers 3,17 --nine 1 --seed 1 --fixed --save-at 48");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<std::string> save = first.Block("saved");
    ASSERT_EQ(save.size(), 3u) << first.output;
    saved = Word(save[0], 1);
    ASSERT_EQ(saved.rfind("GMDATA.", 0), 0u) << save[0];
    EXPECT_EQ(Word(save[0], 3), "5") << "kind 5, a game in progress";
    EXPECT_TRUE(fs::exists(build + "/install/DATA/" + saved));

    const RunnerOutput second = Holerun("--load " + saved + " --fixed");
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

    EXPECT_EQ(Holerun("--load GMDATA.FFFF --fixed").exitCode, 1);
    EXPECT_EQ(Holerun("--load ../registry --fixed").exitCode, 2);
    EXPECT_EQ(Holerun("--load " + saved + " --game stroke --golfers 3").exitCode, 2);
}

// A target-challenge game keeps its players and counters: the second player resumes on
// the tee with the first player's ball where it came to rest. Practice plays created
// golfers, whose turns --auto plays as a computer player's.
TEST_F(SaveLoadRun, ATargetChallengeGameResumesWithItsPlayers)
{
    const RunnerOutput first = Holerun("--game practice --course 7 --golfers 3,17 --seed 1 --fixed --auto --save-at 1");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<std::string> save = first.Block("saved");
    ASSERT_EQ(save.size(), 3u) << first.output;
    saved = Word(save[0], 1);
    EXPECT_EQ(save[0].substr(save[0].find(" course ")), " course 7 hole 1 player 1");

    const RunnerOutput second = Holerun("--load " + saved + " --fixed --auto");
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
    const RunnerOutput first = Holerun("--game tour --event 0 --golfers 84 --quick --seed 1 --save-at 30");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<std::string> save = first.Block("saved");
    ASSERT_EQ(save.size(), 3u) << first.output;
    saved = Word(save[0], 1);
    EXPECT_EQ(Word(save[0], 3), "6") << "kind 6, a competition in progress";

    const RunnerOutput second = Holerun("--load " + saved + " --quick");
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
