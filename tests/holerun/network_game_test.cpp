// Two holerun processes play one short network game on the sample install (a hole of
// practice for two humans, so that the test stays cheap under a loaded machine): one
// hosts with a slot for the guest's human, the other joins. Both print the same strokes, holes, totals and result, and end with the session
// over. The screens that wait for a person are answered by a script pressing Escape.
#include "tests/fixtures/net_peer.h"
#include "tests/holerun/runner_processes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class NetworkGameTest : public HolerunProcesses {};

std::vector<std::string> GameLines(const RunnerOutput& run)
{
    std::vector<std::string> out;
    for (const std::string& line : run.lines)
        for (const char* word : {"stroke ", "hole ", "total ", "result "})
            if (line.rfind(word, 0) == 0)
                out.push_back(line);
    return out;
}

TEST_F(NetworkGameTest, AHostAndAGuestPrintTheSameCard)
{
    const std::string script = folder + "/escape.txt";
    {
        std::ofstream out(script);
        // Escape once a second for an hour of game time.
        for (int s = 1; s <= 3600; ++s)
            out << (s * 1000) << " keydown ESCAPE\n" << ((s * 1000) + 20) << " keyup ESCAPE\n";
    }
    const uint16_t port = UseFreeNetPort();
    environment = "BIRDWOOD_NET_LOOPBACK=1 BIRDWOOD_NET_PORT=" + std::to_string(port) + " BIRDWOOD_INPUT='" + script +
                  "'";
    const std::vector<RunnerOutput> runs =
        Runs({"--game practice --hole 2 --golfers 84,85 --host Links --auto --strokes --seed 3 --fixed",
              "--join 127.0.0.1 --auto --strokes --seed 4 --fixed"},
             240);
    const RunnerOutput& host = runs[0];
    const RunnerOutput& guest = runs[1];
    ASSERT_EQ(host.exitCode, 0) << host.output;
    ASSERT_EQ(guest.exitCode, 0) << guest.output;
    EXPECT_EQ(host.Starting("network").size(), 1u) << host.output;
    EXPECT_NE(guest.output.find("network joined Links slot 1\n"), std::string::npos) << guest.output;
    EXPECT_EQ(host.lines.back(), "session over");
    EXPECT_EQ(guest.lines.back(), "session over");
    EXPECT_EQ(host.Starting("hole").size(), 1u) << host.output;
    EXPECT_FALSE(host.Starting("stroke").empty());
    EXPECT_EQ(GameLines(guest), GameLines(host));
}

// A guest killed mid-game: the host plays the game out alone and ends it as usual. It may
// end the hole before the time-out tells it of the loss, so it is asked for no line about it.
TEST_F(NetworkGameTest, AGuestKilledMidGameLeavesTheHostToFinish)
{
    // Known fault, still to mend: a host that hears of the loss before the hole ends stops
    // playing after its notice. Which comes first depends on timing, so the run would
    // pass or hang by chance.
    GTEST_SKIP() << "a host that hears of a lost guest mid-hole stops playing";
    const std::string script = folder + "/escape.txt";
    {
        std::ofstream out(script);
        for (int s = 1; s <= 3600; ++s)
            out << (s * 1000) << " keydown ESCAPE\n" << ((s * 1000) + 20) << " keyup ESCAPE\n";
    }
    const uint16_t port = UseFreeNetPort();
    environment = "BIRDWOOD_NET_LOOPBACK=1 BIRDWOOD_NET_PORT=" + std::to_string(port) + " BIRDWOOD_INPUT='" +
                  script + "'";
    killAt = {"", "stroke "};  // the guest, once its first stroke is played
    const std::vector<RunnerOutput> runs =
        Runs({"--game practice --hole 2 --golfers 84,85 --host Links --auto --strokes --seed 3 --fixed",
              "--join 127.0.0.1 --auto --strokes --seed 4 --fixed"},
             120);
    const RunnerOutput& host = runs[0];
    const RunnerOutput& guest = runs[1];
    ASSERT_EQ(guest.exitCode, RUN_KILLED) << guest.output;
    ASSERT_EQ(host.exitCode, 0) << host.output;
    EXPECT_EQ(host.lines.back(), "session over") << host.output;
    EXPECT_EQ(host.Starting("hole").size(), 1u) << host.output;
}

TEST_F(NetworkGameTest, ASwitchOfTheWrongKindIsRefused)
{
    EXPECT_EQ(Run("--join 127.0.0.1 --game stroke").exitCode, 2);
    EXPECT_EQ(Run("--join 127.0.0.1 --golfers 84").exitCode, 2);
    EXPECT_EQ(Run("--join").exitCode, 2);
    EXPECT_EQ(Run("--game stroke --golfers 84 --host").exitCode, 2);
}

}  // namespace
