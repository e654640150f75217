// Headless runs that must end: every one plays on or ends with its exit code and one last
// line saying why. --auto plays every human of the machine on every screen (a fourball
// hole's winner becomes current after another player's stroke and its result waits for
// nobody), a network pair needs no script, the target course plays its shots, and a run
// whose script has ended while a screen waits for a person, or that no longer moves at
// all, says what it waited for. A run that hangs is killed at the time limit and fails.
#include "tests/fixtures/net_peer.h"
#include "tests/holerun/runner_processes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int TIME_LIMIT = 600;
#else
constexpr int TIME_LIMIT = 120;
#endif

// Passes the hole introduction, then nothing: the turn that follows waits.
constexpr const char* PAST_THE_INTRO = "0 wait intro\n500 keydown RETURN\n540 keyup RETURN\n";
// On the first tee: the slide-in menu, the hole information, Escape, then Q opens the quit menu.
constexpr const char* TO_THE_QUIT_MENU =
    "6000 keydown RETURN\n6040 keyup RETURN\n11000 keydown ALT\n11040 keyup ALT\n12000 keydown 8\n"
    "12040 keyup 8\n12800 keydown ESCAPE\n12840 keyup ESCAPE\n13500 keydown Q\n13540 keyup Q\n";

// Space once the hole is shown, then nothing: the swing meter waits for its press.
constexpr const char* SPACE_ON_THE_HOLE = "20000 keydown SPACE\n20040 keyup SPACE\n";

struct EndingRun {
    const char* arguments;
    const char* script;  // null: no BIRDWOOD_INPUT; "" an empty script
    int exitCode;
    const char* lastLine;
    int strokeLines;     // -1: not counted
};

const EndingRun RUNS[] = {
    {"--game fourball --golfers 84,3,17,30 --nine 1 --auto --seed 7 --fixed", nullptr, 0, "session over", -1},
    {"--game fourball --golfers 84,3,17,30 --nine 1 --auto --seed 1 --fixed", nullptr, 0, "session over", -1},
    {"--game fourball --golfers 3,84,85,30 --nine 1 --auto --seed 2 --fixed", nullptr, 0, "session over", -1},
    {"--game foursomes --golfers 84,85,17,30 --nine 1 --auto --seed 7 --fixed", nullptr, 0, "session over", -1},
    {"--game foursomes --golfers 84,85,17,30 --nine 1 --auto --seed 1 --fixed", nullptr, 0, "session over", -1},
    {"--game foursomes --golfers 3,17,84,85 --nine 1 --auto --seed 2 --fixed", nullptr, 0, "session over", -1},
    // The practice screen's default count of target shots, and a count of its own.
    {"--game practice --course 7 --golfers 84 --auto --strokes --fixed", nullptr, 0, "session over", 25},
    {"--game practice --course 7 --golfers 84 --auto --strokes --fixed --targets 3", nullptr, 0, "session over", 3},
    {"--game stroke --golfers 84,3 --strokes --fixed --auto-shots", PAST_THE_INTRO, 1,
     "input ended first: waiting for the post-shot menu", 0},
    {"--game stroke --golfers 84 --strokes --fixed", PAST_THE_INTRO, 1, "input ended first: waiting for the turn menu",
     0},
    {"--game stroke --golfers 84 --strokes --fixed", TO_THE_QUIT_MENU, 1,
     "input ended first: waiting for the turn menu's panel 19", 0},
    {"--game stroke --golfers 84 --fixed", "", 1, "input ended first: waiting for the hole introduction", -1},
    {"--course 1 --hole 1 --shot", "", 1, "input ended first: waiting for Space on the hole", -1},
    {"--course 1 --hole 1 --human --method 1 --swing", SPACE_ON_THE_HOLE, 1,
     "input ended first: waiting for the swing meter", -1},
    // Nobody scripts the human: the last guard names the wait.
    {"--game stroke --golfers 84 --fixed", nullptr, 1, "stalled: waiting for the hole introduction", -1},
};

class RunsEndTest : public HolerunProcesses {};

TEST_F(RunsEndTest, EachRunEndsWithItsExitCodeAndLastLine)
{
    for (size_t i = 0; i < std::size(RUNS); ++i) {
        const EndingRun& r = RUNS[i];
        std::string words;
        if (r.script) {
            const std::string script = folder + "/script-" + std::to_string(i) + ".txt";
            std::ofstream(script, std::ios::binary) << r.script;
            words = "BIRDWOOD_INPUT='" + script + "'";
        }
        runEnvironment = {words};
        const RunnerOutput run = Run(r.arguments, TIME_LIMIT);
        SCOPED_TRACE(std::string(r.arguments) + (r.script ? " with a script" : ""));
        ASSERT_NE(run.exitCode, RUN_KILLED) << "did not end within " << TIME_LIMIT << " s\n" << run.output;
        EXPECT_EQ(run.exitCode, r.exitCode) << run.output;
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines.back(), r.lastLine) << run.output;
        if (r.strokeLines >= 0)
            EXPECT_EQ(static_cast<int>(run.Starting("stroke").size()), r.strokeLines) << run.output;
    }
}

std::vector<std::string> CardLines(const RunnerOutput& run)
{
    std::vector<std::string> out;
    for (const std::string& line : run.lines)
        for (const char* word : {"stroke ", "hole "})
            if (line.rfind(word, 0) == 0)
                out.push_back(line);
    return out;
}

TEST_F(RunsEndTest, ANetworkPairWithoutAScriptPlaysItsNine)
{
    const uint16_t port = UseFreeNetPort();
    environment = "BIRDWOOD_NET_LOOPBACK=1 BIRDWOOD_NET_PORT=" + std::to_string(port);
    const std::vector<RunnerOutput> runs =
        Runs({"--game stroke --nine 1 --golfers 84,85 --host Pair --auto --strokes --seed 3 --fixed",
              "--join 127.0.0.1 --auto --strokes --seed 4 --fixed"},
             TIME_LIMIT);
    const RunnerOutput& host = runs[0];
    const RunnerOutput& guest = runs[1];
    ASSERT_NE(host.exitCode, RUN_KILLED) << host.output;
    ASSERT_NE(guest.exitCode, RUN_KILLED) << guest.output;
    EXPECT_EQ(host.exitCode, 0) << host.output;
    EXPECT_EQ(guest.exitCode, 0) << guest.output;
    ASSERT_FALSE(host.lines.empty());
    ASSERT_FALSE(guest.lines.empty());
    EXPECT_EQ(host.lines.back(), "session over");
    EXPECT_EQ(guest.lines.back(), "session over");
    // The guest played every stroke and hole the host played, and no more.
    ASSERT_EQ(host.Starting("hole").size(), 9u) << host.output;
    EXPECT_EQ(CardLines(guest), CardLines(host)) << guest.output;
}

}  // namespace

// The records the host sends while its --auto step runs carry the human bits as the game
// holds them: on the guest the host's human holes out as a human, and that hole result
// waits for this machine's Continue, which its ended script never gives.
TEST_F(RunsEndTest, ANetworkGuestWithAnEndedScriptWaitsAtTheHostHumansHoleResult)
{
    const uint16_t port = UseFreeNetPort();
    environment = "BIRDWOOD_NET_LOOPBACK=1 BIRDWOOD_NET_PORT=" + std::to_string(port);
    const std::string script = folder + "/ended.txt";
    std::ofstream(script, std::ios::binary) << "# nothing\n";
    runEnvironment = {"", "BIRDWOOD_INPUT='" + script + "'"};
    const std::vector<RunnerOutput> runs =
        Runs({"--game stroke --nine 1 --golfers 84,85 --host Pair --auto --strokes --seed 3 --fixed",
              "--join 127.0.0.1 --auto --strokes --seed 4 --fixed"},
             TIME_LIMIT);
    const RunnerOutput& guest = runs[1];
    ASSERT_NE(runs[0].exitCode, RUN_KILLED) << runs[0].output;
    ASSERT_NE(guest.exitCode, RUN_KILLED) << guest.output;
    EXPECT_EQ(guest.exitCode, 1) << guest.output;
    ASSERT_FALSE(guest.lines.empty());
    EXPECT_EQ(guest.lines.back(), "input ended first: waiting for the hole result") << guest.output;
    EXPECT_TRUE(guest.Starting("hole").empty()) << "it waited in the first hole\n" << guest.output;
}
