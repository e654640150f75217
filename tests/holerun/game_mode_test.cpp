// Whole games of computer golfers through holerun's game mode on the sample install:
// each game type ends with the session over and the rules' totals, the same seed gives
// the same bytes in another process and another seed another game. The games play front
// nines of two golfers with the fixed camera, each in its own process at once.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct GameResult {
    int exitCode = -1;
    std::string output;
    std::vector<std::string> lines;

    std::vector<std::string> Starting(const std::string& word) const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.rfind(word + " ", 0) == 0)
                found.push_back(line);
        return found;
    }
};

class GameModeTest : public ::testing::Test {
protected:
    std::string build, folder;

    void SetUp() override
    {
        const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
        build = dir ? dir : "";
        if (build.empty() || !fs::exists(build + "/install/holerun") || !fs::exists(build + "/registry"))
            GTEST_SKIP() << "no sample install in " << build << " (make test writes it)";
        std::string pattern = (fs::temp_directory_path() / "holerun-game-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        if (!folder.empty())
            fs::remove_all(folder, ignored);
    }

    // Runs the games at once, each in its own process with its own copy of the registry
    // (and so its own instance lock); the results in the same order.
    std::vector<GameResult> Games(const std::vector<std::string>& arguments)
    {
        std::vector<FILE*> pipes;
        for (const std::string& a : arguments) {
            const std::string registry = folder + "/registry-" + std::to_string(pipes.size());
            fs::copy_file(build + "/registry", registry, fs::copy_options::overwrite_existing);
            const std::string command = "cd '" + build + "/install' && BIRDWOOD_REGISTRY='" + registry +
                                        "' BIRDWOOD_HOST=null BIRDWOOD_CLOCK=virtual ./holerun " + a +
                                        " 2>&1; echo \"exit $?\"";
            pipes.push_back(popen(command.c_str(), "r"));
        }
        std::vector<GameResult> results(arguments.size());
        for (size_t i = 0; i < pipes.size(); ++i) {
            if (!pipes[i])
                continue;
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipes[i])) {
                std::string line = buffer;
                if (!line.empty() && line.back() == '\n')
                    line.pop_back();
                if (line.rfind("exit ", 0) == 0) {
                    results[i].exitCode = std::stoi(line.substr(5));
                    continue;
                }
                results[i].output += line + "\n";
                results[i].lines.push_back(line);
            }
            pclose(pipes[i]);
        }
        return results;
    }

    GameResult Game(const std::string& arguments) { return Games({arguments})[0]; }
};

int Field(const std::string& line, const std::string& word)
{
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        if (w == word && in >> w)
            return std::stoi(w);
    return -1000;
}

TEST_F(GameModeTest, StrokePlayFrontNineIsTheSameEveryTimeFromTheSameSeed)
{
    const std::vector<GameResult> runs = Games({"--game stroke --golfers 0,15 --nine 1 --seed 11 --strokes --fixed",
                                                "--game stroke --golfers 0,15 --nine 1 --seed 11 --strokes --fixed",
                                                "--game stroke --golfers 0,15 --nine 1 --seed 12 --strokes --fixed"});
    const GameResult& first = runs[0];
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::vector<std::string> holes = first.Starting("hole");
    ASSERT_EQ(holes.size(), 9u) << first.output;
    for (size_t h = 0; h < holes.size(); ++h)
        EXPECT_EQ(Field(holes[h], "hole"), static_cast<int>(h) + 1) << holes[h];
    EXPECT_EQ(first.lines.back(), "session over");
    EXPECT_FALSE(first.Starting("stroke").empty());

    // Each player's score is the strokes of the nine against its par.
    int par = 0;
    int strokes[2] = {};
    for (const std::string& hole : holes) {
        par += Field(hole, "par");
        std::istringstream in(hole.substr(hole.find(" strokes ") + 9));
        int a = 0, b = 0;
        in >> a >> b;
        strokes[0] += a;
        strokes[1] += b;
    }
    const std::vector<std::string> totals = first.Starting("total");
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(Field(totals[0], "score"), strokes[0] - par);
    EXPECT_EQ(Field(totals[1], "score"), strokes[1] - par);

    EXPECT_EQ(runs[1].output, first.output);
    EXPECT_EQ(runs[2].exitCode, 0) << runs[2].output;
    EXPECT_NE(runs[2].output, first.output);
}

TEST_F(GameModeTest, BadArgumentsAreRefused)
{
    EXPECT_EQ(Game("--game golf --golfers 0").exitCode, 2);
    EXPECT_EQ(Game("--game stroke").exitCode, 2);
    EXPECT_EQ(Game("--game stroke --golfers 0,1,2,3,4").exitCode, 2);
    EXPECT_EQ(Game("--game stroke --golfers 0,88").exitCode, 2);
    EXPECT_EQ(Game("--game stroke --golfers 0 --nine 3").exitCode, 2);
}

}  // namespace
