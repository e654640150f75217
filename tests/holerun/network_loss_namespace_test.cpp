// Two holerun processes play a network game across a real lossy link: two network
// namespaces of the test's own joined by a veth pair, each dropping 30 % of the UDP that
// arrives over it (an nftables rule). Only inside those namespaces is the loopback-only
// rule lifted: the runs see nothing but each other. The game ends on both machines with
// the same card, or neither ends it as played: never two games that both claim a normal
// end. Needs root, nft and network namespaces; skipped with the reason otherwise.
#include "tests/holerun/runner_processes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int RUN_LIMIT = 300;
constexpr int LOSS_PERCENT = 30;

bool Shell(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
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

bool Has(const RunnerOutput& run, const std::string& line)
{
    for (const std::string& l : run.lines)
        if (l == line)
            return true;
    return false;
}

class NetworkLossNamespaceTest : public HolerunProcesses, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        HolerunProcesses::SetUp();
        if (IsSkipped())
            return;
        if (geteuid() != 0)
            GTEST_SKIP() << "network namespaces need root";
        if (!Shell("command -v nft") || !Shell("command -v ip"))
            GTEST_SKIP() << "nft or ip is not installed";
        const std::string id = std::to_string(getpid() % 100000);
        a = "bw" + id + "a";
        b = "bw" + id + "b";
        const std::string link = "ip link add " + a + " type veth peer name " + b;
        if (!Shell("ip netns add " + a) || !Shell("ip netns add " + b) || !Shell(link) ||
            !Shell("ip link set " + a + " netns " + a) || !Shell("ip link set " + b + " netns " + b)) {
            Remove();
            GTEST_SKIP() << "network namespaces cannot be made here";
        }
        bool ready = true;
        for (const auto& [ns, address] : {std::pair{a, HOST_ADDRESS}, std::pair{b, GUEST_ADDRESS}}) {
            const std::string in = "ip netns exec " + ns + " ";
            ready = ready && Shell("ip -n " + ns + " addr add " + std::string(address) + "/24 dev " + ns) &&
                    Shell("ip -n " + ns + " link set " + ns + " up") && Shell("ip -n " + ns + " link set lo up") &&
                    Shell(in + "nft add table inet birdwood") &&
                    Shell(in + "nft 'add chain inet birdwood in { type filter hook input priority 0 ; }'") &&
                    Shell(in + "nft add rule inet birdwood in iifname " + ns + " meta l4proto udp numgen random mod 100 '<' " +
                          std::to_string(LOSS_PERCENT) + " drop");
        }
        if (!ready) {
            Remove();
            GTEST_SKIP() << "the namespaces' link or loss rule cannot be set up";
        }
    }

    void TearDown() override
    {
        Remove();
        HolerunProcesses::TearDown();
    }

    void Remove()
    {
        // The veth pair goes with its namespaces.
        if (!a.empty())
            Shell("ip netns del " + a);
        if (!b.empty())
            Shell("ip netns del " + b);
    }

    static constexpr const char* HOST_ADDRESS = "10.213.7.1";
    static constexpr const char* GUEST_ADDRESS = "10.213.7.2";
    std::string a;
    std::string b;
};

TEST_P(NetworkLossNamespaceTest, AGameEndsOnOneCardOrIsLostOnBoth)
{
    const int seed = GetParam();
    const std::string escape = folder + "/escape.txt";
    {
        std::ofstream out(escape);
        for (int s = 1; s <= 3600; ++s)
            out << (s * 1000) << " keydown ESCAPE\n" << ((s * 1000) + 20) << " keyup ESCAPE\n";
    }
    environment = "BIRDWOOD_NET_PORT=47311 BIRDWOOD_INPUT='" + escape + "'";
    // The test's own main sets the loopback rule; inside the namespaces it is lifted.
    runEnvironment = {"ip netns exec " + a + " env -u BIRDWOOD_NET_LOOPBACK",
                      "ip netns exec " + b + " env -u BIRDWOOD_NET_LOOPBACK"};
    const std::vector<RunnerOutput> runs =
        Runs({"--game stroke --golfers 84,85 --nine 1 --host Links --auto --strokes --fixed --seed " +
                  std::to_string(seed),
              std::string("--join ") + HOST_ADDRESS + " --auto --strokes --fixed --seed " + std::to_string(seed + 1)},
             RUN_LIMIT);
    const RunnerOutput& host = runs[0];
    const RunnerOutput& guest = runs[1];
    ASSERT_NE(host.exitCode, RUN_KILLED) << host.output;
    ASSERT_NE(guest.exitCode, RUN_KILLED) << guest.output;
    const bool hostEnded = host.exitCode == 0 && Has(host, "session over");
    const bool guestEnded = guest.exitCode == 0 && Has(guest, "session over");
    EXPECT_EQ(hostEnded, guestEnded) << host.output << guest.output;
    if (hostEnded && guestEnded) {
        EXPECT_EQ(GameLines(guest), GameLines(host)) << host.output << guest.output;
    }
    // A machine that did not end the game says why: the session lost, or no game to join.
    for (const RunnerOutput* run : {&host, &guest}) {
        if (run->exitCode != 0) {
            EXPECT_EQ(run->exitCode, 1) << run->output;
            EXPECT_FALSE(Has(*run, "session over")) << run->output;
        }
    }
    RecordProperty("outcome", hostEnded ? "ended" : "lost");
}

INSTANTIATE_TEST_SUITE_P(Seeds, NetworkLossNamespaceTest, ::testing::Values(3, 17));

}  // namespace
