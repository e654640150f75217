// Three and four holerun processes play one network game of the front nine on the sample
// install: one hosts with a human slot for each guest, the others join. Every machine ends
// with the session over and the same strokes, holes, totals and result. A machine lost
// mid-game (the host, a guest after its shot, a guest in its own turn before it shoots):
// the machines left take its player over and play the nine out under one host, all on the
// same card. A host cut off the network that plays on alone ends with the session lost. The screens that wait for a person are answered by a script pressing Escape.
#include "tests/fixtures/net_peer.h"
#include "tests/holerun/runner_processes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Each process's time limit, in seconds: a game takes a few seconds, one that loses a
// machine also waits for the time-out that tells of the loss and for the hand-over; under
// the sanitizers the game runs several times slower.
constexpr int RUN_LIMIT = 300;

struct MachinesCase {
    const char* name;
    int machines;
    int seed;
    int killed;          // the run that goes (0 the host), -1 none
    const char* how;     // its switch: killed, or cut off the network and playing on
};

bool IsCut(const MachinesCase& c)
{
    return std::string(c.how).rfind("--cut", 0) == 0;
}

void PrintTo(const MachinesCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string Golfers(int machines)
{
    std::string out = "84";
    for (int i = 1; i < machines; ++i)
        out += "," + std::to_string(84 + i);
    return out;
}

std::vector<std::string> GameLines(const RunnerOutput& run)
{
    std::vector<std::string> out;
    for (const std::string& line : run.lines)
        for (const char* word : {"stroke ", "hole ", "total ", "result "})
            if (line.rfind(word, 0) == 0)
                out.push_back(line);
    return out;
}

int Count(const RunnerOutput& run, const std::string& line)
{
    int n = 0;
    for (const std::string& l : run.lines)
        n += l == line ? 1 : 0;
    return n;
}

class NetworkMachinesTest : public HolerunProcesses, public ::testing::WithParamInterface<MachinesCase> {
protected:
    std::vector<RunnerOutput> Play(const MachinesCase& c)
    {
        const std::string escape = folder + "/escape.txt";
        {
            std::ofstream out(escape);
            for (int s = 1; s <= 3600; ++s)
                out << (s * 1000) << " keydown ESCAPE\n" << ((s * 1000) + 20) << " keyup ESCAPE\n";
        }
        const uint16_t port = UseFreeNetPort();
        environment = "BIRDWOOD_NET_LOOPBACK=1 BIRDWOOD_NET_PORT=" + std::to_string(port) + " BIRDWOOD_INPUT='" +
                      escape + "'";
        std::vector<std::string> arguments;
        for (int i = 0; i < c.machines; ++i) {
            std::string a = i == 0 ? "--game stroke --golfers " + Golfers(c.machines) + " --nine 1 --host Links"
                                   : std::string("--join 127.0.0.1");
            a += " --auto --strokes --fixed --seed " + std::to_string(c.seed + i);
            if (i == c.killed)
                a += std::string(" ") + c.how;
            arguments.push_back(a);
        }
        return Runs(arguments, RUN_LIMIT);
    }
};

TEST_P(NetworkMachinesTest, EveryMachineLeftEndsOnTheHostsCard)
{
    const MachinesCase& c = GetParam();
    const std::vector<RunnerOutput> runs = Play(c);
    std::string all;
    for (size_t i = 0; i < runs.size(); ++i)
        all += "--- run " + std::to_string(i) + " exit " + std::to_string(runs[i].exitCode) + "\n" + runs[i].output;
    int first = -1;
    int newHosts = 0;
    for (int i = 0; i < c.machines; ++i) {
        const RunnerOutput& run = runs[i];
        if (i == c.killed && IsCut(c)) {
            // Cut off, it played on alone: the others, asked, play on without it.
            EXPECT_EQ(run.exitCode, 1) << all;
            EXPECT_EQ(Count(run, "network session lost"), 1) << all;
            EXPECT_EQ(Count(run, "session over"), 0) << all;
            continue;
        }
        if (i == c.killed) {
            EXPECT_EQ(run.exitCode, RUN_KILLED) << all;
            continue;
        }
        ASSERT_EQ(run.exitCode, 0) << "run " << i << "\n" << all;
        ASSERT_FALSE(run.lines.empty()) << all;
        EXPECT_EQ(run.lines.back(), "session over") << "run " << i << "\n" << all;
        EXPECT_EQ(run.Starting("hole").size(), 9u) << "run " << i << "\n" << all;
        EXPECT_EQ(run.Starting("total").size(), static_cast<size_t>(c.machines)) << "run " << i << "\n" << all;
        newHosts += Count(run, "network became host");
        if (first < 0)
            first = i;
        else
            EXPECT_EQ(GameLines(run), GameLines(runs[first])) << "runs " << first << " and " << i << "\n" << all;
    }
    // A host that went hands the game to exactly one machine; a guest that went to nobody.
    // The machines left may end one after another: what the last hears once the host has
    // gone after the last hole is not counted.
    int newHostsInPlay = 0;
    for (int i = 0; i < c.machines; ++i) {
        if (i == c.killed)
            continue;
        for (const std::string& line : runs[i].lines) {
            if (line.rfind("total ", 0) == 0)
                break;
            newHostsInPlay += line == "network became host" ? 1 : 0;
        }
    }
    EXPECT_EQ(newHostsInPlay, c.killed == 0 ? 1 : 0) << all;
    EXPECT_LE(newHosts, c.machines - 1) << all;
    if (c.killed >= 0) {
        // A guest's slot is the order its join reached the host, not its run's number.
        int slot = 0;
        if (c.killed > 0) {
            const std::vector<std::string> joined = runs[c.killed].Starting("network joined");
            ASSERT_EQ(joined.size(), 1u) << all;
            slot = static_cast<int>(Value(joined[0], "slot"));
        }
        const std::string lost = "network player lost slot " + std::to_string(slot) + " golfer " +
                                 std::to_string(84 + slot);
        for (int i = 0; i < c.machines; ++i) {
            if (i == c.killed)
                continue;
            EXPECT_EQ(Count(runs[i], lost), 1) << "run " << i << " hears of the loss\n" << all;
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<MachinesCase>& info)
{
    return info.param.name;
}

const MachinesCase CASES[] = {
    {"ThreeMachines", 3, 11, -1, ""},
    {"ThreeMachinesAnotherSeed", 3, 23, -1, ""},
    {"FourMachines", 4, 31, -1, ""},
    {"ThreeHostKilledAfterItsFirstStroke", 3, 41, 0, "--die-after-own-stroke"},
    {"FourHostKilledAtItsFourthTurn", 4, 43, 0, "--die-at-own-turn 4"},
    {"ThreeGuestKilledAfterItsFirstStroke", 3, 51, 2, "--die-after-own-stroke"},
    {"FourGuestKilledAtItsSixthTurn", 4, 53, 1, "--die-at-own-turn 6"},
    {"ThreeGuestKilledInItsFirstTurnBeforeItsShot", 3, 61, 1, "--die-at-own-turn 1"},
    {"ThreeGuestKilledInItsEighthTurnBeforeItsShot", 3, 63, 2, "--die-at-own-turn 8"},
    {"ThreeHostCutOffAfterItsFirstStroke", 3, 71, 0, "--cut-after-own-stroke"},
};

INSTANTIATE_TEST_SUITE_P(Games, NetworkMachinesTest, ::testing::ValuesIn(CASES), CaseName);

}  // namespace
