// Whole tour events and a championship event through holerun's game mode on the sample
// install, the human pair's strokes played as stubs (no shot search): each event
// reaches its end and leaves the next event, every stroke-play golfer played four
// rounds or missed the cut after two, each place was paid its prize, and every
// simulated round lies between 20 under and 30 over par.
#include "tests/holerun/runner_processes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class CompetitionModeTest : public HolerunProcesses {};

void ExpectEveryPlacePaidItsPrize(const RunnerOutput& run, size_t places)
{
    const std::vector<std::string> finals = run.Starting("final");
    EXPECT_EQ(finals.size(), places) << run.output;
    for (const std::string& line : finals)
        EXPECT_EQ(Value(line, "paid"), Value(line, "prize")) << line;
}

}  // namespace

TEST_F(CompetitionModeTest, StrokePlayMatchPlayAndChampionshipEventsReachTheirEnd)
{
    const std::vector<RunnerOutput> runs = Runs({"--game tour --event 0 --golfers 84 --quick --seed 1",
                                               "--game tour --event 2 --golfers 84 --quick --seed 1",
                                               "--game championship --stage 0 --golfers 84,85 --quick --seed 1",
                                               "--game tour --event 0 --golfers 84 --quick --seed 1"});
    for (const RunnerOutput& run : runs) {
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.lines.back(), "session over");
    }
    EXPECT_EQ(runs[3].output, runs[0].output) << "the same seed plays the same event";

    // Stroke play: the event moved on; four rounds each, or two and the cut missed.
    const RunnerOutput& stroke = runs[0];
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
    const RunnerOutput& match = runs[1];
    EXPECT_EQ(Value(match.Starting("event")[0], "tourevent"), 3);
    EXPECT_FALSE(match.Starting("bracket").empty());
    EXPECT_GE(match.Starting("matchboard").size(), 4u);
    ExpectEveryPlacePaidItsPrize(match, 16);
    long purse = 0;
    for (const std::string& line : match.Starting("final"))
        purse += Value(line, "prize");
    EXPECT_LE(purse, 305000);

    // The championship: one round, the next stage, no prize money, new handicaps.
    const RunnerOutput& championship = runs[2];
    EXPECT_EQ(Value(championship.Starting("event")[0], "championshipstage"), 1);
    EXPECT_EQ(championship.Starting("board").size(), 1u);
    ExpectEveryPlacePaidItsPrize(championship, 22);
    EXPECT_EQ(championship.Starting("human").size(), 2u);
    for (const std::string& line : championship.Starting("rounds"))
        EXPECT_EQ(Value(line, "played"), 1) << line;
}
