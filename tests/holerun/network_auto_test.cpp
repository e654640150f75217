// --auto in a network game: each machine plays its own human's turns through the
// computer's aim, and the record stays human. The front nine, hosted and joined: both
// machines print the same card, and every hole is played as the computer plays it.
#include "tests/fixtures/net_peer.h"
#include "tests/holerun/runner_processes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class NetworkAutoTest : public HolerunProcesses {};

std::vector<std::string> CardLines(const RunnerOutput& run)
{
    std::vector<std::string> out;
    for (const std::string& line : run.lines)
        for (const char* word : {"stroke ", "hole ", "total ", "result "})
            if (line.rfind(word, 0) == 0)
                out.push_back(line);
    return out;
}

// The first line where the two cards part, for a failure a reader can act on.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    for (size_t i = 0; i < a.size() || i < b.size(); ++i) {
        const std::string left = i < a.size() ? a[i] : "(none)";
        const std::string right = i < b.size() ? b[i] : "(none)";
        if (left != right)
            return "line " + std::to_string(i) + ": guest \"" + left + "\", host \"" + right + "\"";
    }
    return "";
}

TEST_F(NetworkAutoTest, EachMachinesHumanPlaysTheFrontNineAsTheComputerAims)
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
        Runs({"--game stroke --nine 1 --golfers 84,85 --host Links --auto --strokes --seed 3 --fixed",
              "--join 127.0.0.1 --auto --strokes --seed 4 --fixed"},
             240);
    const RunnerOutput& host = runs[0];
    const RunnerOutput& guest = runs[1];
    ASSERT_EQ(host.exitCode, 0) << host.output;
    ASSERT_EQ(guest.exitCode, 0) << guest.output;
    EXPECT_EQ(host.lines.back(), "session over");
    EXPECT_EQ(guest.lines.back(), "session over");
    const std::vector<std::string> guestCard = CardLines(guest);
    const std::vector<std::string> hostCard = CardLines(host);
    EXPECT_EQ(guestCard, hostCard) << FirstDifference(guestCard, hostCard);
    const std::vector<std::string> holes = host.Starting("hole");
    ASSERT_EQ(holes.size(), 9u) << host.output;
    // The computer's aim searches the power over the whole shot, roll and all; a human's
    // swing search would stop at the landing and leave balls long or short, hole after
    // hole (8 and 10 strokes on a par 5).
    for (const std::string& line : holes) {
        const long par = Value(line, "par");
        const long first = Value(line, "strokes");
        const size_t last = line.rfind(' ');
        ASSERT_NE(last, std::string::npos) << line;
        const long second = std::stol(line.substr(last + 1));
        EXPECT_LE(first, par + 1) << line;
        EXPECT_LE(second, par + 1) << line;
    }
}

}  // namespace
