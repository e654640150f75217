// Whole tour events and a championship event through holerun's game mode on the sample
// install, the human pair's strokes played as stubs (no shot search): each event
// reaches its end and leaves the next event, every stroke-play golfer played four
// rounds or missed the cut after two, each place was paid its prize, and every
// simulated round lies between 20 under and 30 over par.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct EventRun {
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

// The value after `word` in a line of word-value pairs (the n-th such word).
long Value(const std::string& line, const std::string& word, int n = 0)
{
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        if (w == word && in >> w) {
            if (n-- == 0)
                return std::stol(w);
        }
    }
    return -100000;
}

class CompetitionModeTest : public ::testing::Test {
protected:
    std::string build, folder;

    void SetUp() override
    {
        const char* dir = std::getenv("BIRDWOOD_BUILD_DIR");
        build = dir ? dir : "";
        if (build.empty() || !fs::exists(build + "/install/holerun") || !fs::exists(build + "/registry"))
            GTEST_SKIP() << "no sample install in " << build << " (make test writes it)";
        std::string pattern = (fs::temp_directory_path() / "holerun-event-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        if (!folder.empty())
            fs::remove_all(folder, ignored);
    }

    // The events at once, each in its own process with its own registry.
    std::vector<EventRun> Events(const std::vector<std::string>& arguments)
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
        std::vector<EventRun> runs(arguments.size());
        for (size_t i = 0; i < pipes.size(); ++i) {
            if (!pipes[i])
                continue;
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipes[i])) {
                std::string line = buffer;
                if (!line.empty() && line.back() == '\n')
                    line.pop_back();
                if (line.rfind("exit ", 0) == 0) {
                    runs[i].exitCode = std::stoi(line.substr(5));
                    continue;
                }
                runs[i].output += line + "\n";
                runs[i].lines.push_back(line);
            }
            pclose(pipes[i]);
        }
        return runs;
    }
};

void ExpectEveryPlacePaidItsPrize(const EventRun& run, size_t places)
{
    const std::vector<std::string> finals = run.Starting("final");
    EXPECT_EQ(finals.size(), places) << run.output;
    for (const std::string& line : finals)
        EXPECT_EQ(Value(line, "paid"), Value(line, "prize")) << line;
}

}  // namespace

TEST_F(CompetitionModeTest, StrokePlayMatchPlayAndChampionshipEventsReachTheirEnd)
{
    const std::vector<EventRun> runs = Events({"--game tour --event 0 --golfers 84 --quick --seed 1",
                                               "--game tour --event 2 --golfers 84 --quick --seed 1",
                                               "--game championship --stage 0 --golfers 84,85 --quick --seed 1",
                                               "--game tour --event 0 --golfers 84 --quick --seed 1"});
    for (const EventRun& run : runs) {
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.lines.back(), "session over");
    }
    EXPECT_EQ(runs[3].output, runs[0].output) << "the same seed plays the same event";

    // Stroke play: the event moved on; four rounds each, or two and the cut missed.
    const EventRun& stroke = runs[0];
    ASSERT_EQ(stroke.Starting("event").size(), 1u);
    EXPECT_EQ(Value(stroke.Starting("event")[0], "tourevent"), 1);
    std::set<long> missed;
    for (const std::string& line : stroke.Starting("missed"))
        missed.insert(Value(line, "golfer"));
    ASSERT_EQ(stroke.Starting("cut").size(), 1u);
    EXPECT_EQ(static_cast<long>(missed.size()), 48 - Value(stroke.Starting("cut")[0], "count"));
    const std::vector<std::string> rounds = stroke.Starting("rounds");
    EXPECT_EQ(rounds.size(), 48u);
    for (const std::string& line : rounds) {
        const long golfer = Value(line, "golfer");
        EXPECT_EQ(Value(line, "played"), missed.count(golfer) ? 2 : 4) << line;
    }
    ExpectEveryPlacePaidItsPrize(stroke, 48);
    // The simulated rounds, board by board.
    int simulated = 0;
    for (const std::string& line : stroke.Starting("place")) {
        if (Value(line, "golfer") >= 84 || Value(line, "holes") != 18)
            continue;
        EXPECT_GE(Value(line, "round"), -20) << line;
        EXPECT_LE(Value(line, "round"), 30) << line;
        ++simulated;
    }
    EXPECT_GE(simulated, 47 * 2);

    // Match play: the next event, a bracket each round, sixteen places paid.
    const EventRun& match = runs[1];
    EXPECT_EQ(Value(match.Starting("event")[0], "tourevent"), 3);
    EXPECT_FALSE(match.Starting("bracket").empty());
    EXPECT_GE(match.Starting("matchboard").size(), 4u);
    ExpectEveryPlacePaidItsPrize(match, 16);
    long purse = 0;
    for (const std::string& line : match.Starting("final"))
        purse += Value(line, "prize");
    EXPECT_LE(purse, 305000);

    // The championship: one round, the next stage, no prize money, new handicaps.
    const EventRun& championship = runs[2];
    EXPECT_EQ(Value(championship.Starting("event")[0], "championshipstage"), 1);
    EXPECT_EQ(championship.Starting("board").size(), 1u);
    ExpectEveryPlacePaidItsPrize(championship, 22);
    EXPECT_EQ(championship.Starting("human").size(), 2u);
    for (const std::string& line : championship.Starting("rounds"))
        EXPECT_EQ(Value(line, "played"), 1) << line;
}
