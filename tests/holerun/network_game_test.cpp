// Two holerun processes play one network game of the front nine on the sample install:
// one hosts with a slot for the guest's human, the other joins. The whole game: both
// print the same strokes, holes, totals and result, and end with the session over. A
// machine lost mid-game: the one left plays its player on as a computer player to the
// end, whether the guest or the host went. The screens that wait for a person are
// answered by a script pressing Escape. No frames are saved.
#include "tests/fixtures/net_peer.h"
#include "tests/holerun/runner_processes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Each process's time limit, in seconds: a run takes a few seconds, one that loses a
// machine also waits for the time-out that tells of the loss (5 to 10 s); under the
// sanitizers the game runs several times slower.
constexpr int RUN_LIMIT = 300;

const char* const HOST = "--game stroke --golfers 84,85 --nine 1 --host Links --strokes --seed 3 --fixed";
const char* const GUEST = "--join 127.0.0.1 --auto --strokes --seed 4 --fixed";

class NetworkGameTest : public HolerunProcesses {
protected:
    // The runs' port, and the script that presses Escape once a second for an hour of
    // game time, unless the host has a script of its own.
    void UseNetwork(const std::string& hostScript = "")
    {
        const std::string escape = folder + "/escape.txt";
        {
            std::ofstream out(escape);
            for (int s = 1; s <= 3600; ++s)
                out << (s * 1000) << " keydown ESCAPE\n" << ((s * 1000) + 20) << " keyup ESCAPE\n";
        }
        const uint16_t port = UseFreeNetPort();
        environment = "BIRDWOOD_NET_LOOPBACK=1 BIRDWOOD_NET_PORT=" + std::to_string(port);
        runEnvironment = {"BIRDWOOD_INPUT='" + (hostScript.empty() ? escape : hostScript) + "'",
                          "BIRDWOOD_INPUT='" + escape + "'"};
    }

    // The host and the guest at once.
    std::vector<RunnerOutput> Play(const std::string& host, const std::string& guest)
    {
        return Runs({host, guest}, RUN_LIMIT);
    }
};

std::vector<std::string> GameLines(const RunnerOutput& run)
{
    std::vector<std::string> out;
    for (const std::string& line : run.lines)
        for (const char* word : {"stroke ", "hole ", "total ", "result "})
            if (line.rfind(word, 0) == 0)
                out.push_back(line);
    return out;
}

// The player's scores of the front nine from its total line; empty when there is none.
std::vector<long> FrontNineScores(const RunnerOutput& run, int player)
{
    std::vector<long> scores;
    const std::vector<std::string> totals = run.Starting("total player " + std::to_string(player));
    if (totals.size() != 1)
        return scores;
    const size_t at = totals[0].find(" holes ");
    if (at == std::string::npos)
        return scores;
    std::string rest = totals[0].substr(at + 7) + ",";
    for (size_t comma; scores.size() < 9 && (comma = rest.find(',')) != std::string::npos; rest.erase(0, comma + 1))
        scores.push_back(std::stol(rest.substr(0, comma)));
    return scores;
}

// The network lines until the last hole is scored.
std::vector<std::string> NetworkLinesInPlay(const RunnerOutput& run)
{
    std::vector<std::string> out;
    for (const std::string& line : run.lines) {
        if (line.rfind("hole 9 ", 0) == 0 || line.rfind("total ", 0) == 0)
            break;
        if (line.rfind("network ", 0) == 0)
            out.push_back(line);
    }
    return out;
}

bool Has(const RunnerOutput& run, const std::string& line)
{
    for (const std::string& l : run.lines)
        if (l == line)
            return true;
    return false;
}

TEST_F(NetworkGameTest, AHostAndAGuestPlayTheFrontNineAndPrintTheSameCard)
{
    UseNetwork();
    const std::vector<RunnerOutput> runs = Play(std::string(HOST) + " --auto", GUEST);
    const RunnerOutput& host = runs[0];
    const RunnerOutput& guest = runs[1];
    ASSERT_EQ(host.exitCode, 0) << host.output;
    ASSERT_EQ(guest.exitCode, 0) << guest.output;
    EXPECT_EQ(NetworkLinesInPlay(host), std::vector<std::string>{"network hosted Links port " +
                                                                 environment.substr(environment.rfind('=') + 1)})
        << host.output;
    // The host may leave before the guest has: what the guest hears then comes after the
    // last hole.
    EXPECT_EQ(NetworkLinesInPlay(guest), std::vector<std::string>{"network joined Links slot 1"}) << guest.output;
    EXPECT_EQ(host.lines.back(), "session over");
    EXPECT_EQ(guest.lines.back(), "session over");
    EXPECT_EQ(host.Starting("hole").size(), 9u) << host.output;
    EXPECT_EQ(host.Starting("total").size(), 2u) << host.output;
    EXPECT_EQ(GameLines(guest), GameLines(host));
}

// A match: the machine that watched the last hole's final stroke names the hole's winner as
// the one that played it does, though the turn's report carries the match's result by then.
TEST_F(NetworkGameTest, AHostAndAGuestPlayAMatchAndPrintTheSameHoles)
{
    UseNetwork();
    const std::vector<RunnerOutput> runs =
        Play("--game match --golfers 84,85 --nine 1 --host Links --strokes --seed 3 --fixed --auto", GUEST);
    const RunnerOutput& host = runs[0];
    const RunnerOutput& guest = runs[1];
    ASSERT_EQ(host.exitCode, 0) << host.output;
    ASSERT_EQ(guest.exitCode, 0) << guest.output;
    // A match may end before the ninth, when one side leads by more holes than are left.
    EXPECT_FALSE(host.Starting("hole").empty()) << host.output;
    EXPECT_EQ(host.lines.back(), "session over");
    EXPECT_EQ(guest.lines.back(), "session over");
    EXPECT_EQ(guest.Starting("hole"), host.Starting("hole"));
    EXPECT_EQ(guest.Starting("result"), host.Starting("result"));
    EXPECT_EQ(GameLines(guest), GameLines(host));
}

// Honest machines refuse nothing: a whole game of every type, host and guest, leaves no
// refusal in either's output (a field's range, a sender's right, a size), and both print
// the same card.
TEST_F(NetworkGameTest, AWholeGameOfEveryTypeRefusesNothing)
{
    struct {
        const char* game;
        const char* golfers;
    } games[] = {{"stroke", "84,85"},       {"match", "84,85"},         {"skins", "84,85,3"},
                 {"fourball", "84,85,3,17"}, {"foursomes", "84,85,3,17"}};
    for (const auto& g : games) {
        UseNetwork();
        const std::string host = std::string("--game ") + g.game + " --golfers " + g.golfers +
                                 " --nine 1 --host Links --strokes --seed 3 --fixed --auto";
        const std::vector<RunnerOutput> runs = Play(host, GUEST);
        for (const RunnerOutput& run : runs) {
            EXPECT_EQ(run.exitCode, 0) << g.game << "\n" << run.output;
            EXPECT_EQ(run.output.find("network: refused"), std::string::npos) << g.game << "\n" << run.output;
            EXPECT_EQ(run.lines.empty() ? "" : run.lines.back(), "session over") << g.game;
        }
        EXPECT_EQ(GameLines(runs[1]), GameLines(runs[0])) << g.game;
    }
}

// The guest's machine goes right after its first stroke, before it reports the turn: the
// host hears of it mid-hole, takes the player over and plays the nine out.
TEST_F(NetworkGameTest, AGuestKilledMidHoleLeavesItsPlayerToTheHost)
{
    UseNetwork();
    const std::vector<RunnerOutput> runs = Play(std::string(HOST) + " --auto", std::string(GUEST) + " --die-after-own-stroke");
    const RunnerOutput& host = runs[0];
    const RunnerOutput& guest = runs[1];
    ASSERT_EQ(guest.exitCode, RUN_KILLED) << guest.output;
    ASSERT_EQ(host.exitCode, 0) << host.output;
    const std::vector<std::string> lostStroke = guest.Starting("stroke hole 1 player 1");
    ASSERT_EQ(lostStroke.size(), 1u) << guest.output;
    EXPECT_TRUE(Has(host, "network player lost slot 1 golfer 85")) << host.output;
    // The shot the guest played before it went counts where it came to rest, and the host
    // plays on from there.
    const std::vector<std::string> hostStrokes = host.Starting("stroke hole 1 player 1");
    ASSERT_GE(hostStrokes.size(), 2u) << host.output;
    EXPECT_EQ(hostStrokes[0], lostStroke[0]) << host.output;
    EXPECT_EQ(Value(hostStrokes[1], "strokes"), 2) << host.output;
    EXPECT_EQ(host.lines.back(), "session over") << host.output;
    EXPECT_EQ(host.Starting("hole").size(), 9u) << host.output;
    // Player 1 played on: strokes of it after the loss, and a score on every hole.
    const std::vector<std::string> after = host.After("network player lost");
    int laterStrokes = 0;
    for (const std::string& line : after)
        laterStrokes += line.rfind("stroke hole ", 0) == 0 && Value(line, "player") == 1 ? 1 : 0;
    EXPECT_GE(laterStrokes, 9) << host.output;
    const std::vector<long> scores = FrontNineScores(host, 1);
    ASSERT_EQ(scores.size(), 9u) << host.output;
    for (long score : scores)
        EXPECT_GT(score, 0) << host.output;
}

// The host's machine goes right after its first stroke: the guest becomes the host, takes
// the old host's player over as a computer player, books that stroke where the ball came
// to rest and plays the nine out.
TEST_F(NetworkGameTest, AHostKilledMidHoleHandsTheGameToTheGuest)
{
    UseNetwork();
    const std::vector<RunnerOutput> runs = Play(std::string(HOST) + " --auto --die-after-own-stroke", GUEST);
    const RunnerOutput& host = runs[0];
    const RunnerOutput& guest = runs[1];
    ASSERT_EQ(host.exitCode, RUN_KILLED) << host.output;
    ASSERT_EQ(guest.exitCode, 0) << guest.output;
    EXPECT_TRUE(Has(guest, "network became host")) << guest.output;
    EXPECT_TRUE(Has(guest, "network player lost slot 0 golfer 84")) << guest.output;
    EXPECT_EQ(guest.lines.back(), "session over") << guest.output;
    EXPECT_EQ(guest.Starting("hole").size(), 9u) << guest.output;
    const std::vector<long> scores = FrontNineScores(guest, 0);
    ASSERT_EQ(scores.size(), 9u) << guest.output;
    for (long score : scores)
        EXPECT_GT(score, 0) << guest.output;
    const std::vector<std::string> lostStroke = host.Starting("stroke");
    ASSERT_EQ(lostStroke.size(), 1u) << host.output;
    const std::vector<std::string> guestStrokes = guest.Starting("stroke hole 1 player 0");
    ASSERT_GE(guestStrokes.size(), 2u) << guest.output;
    EXPECT_EQ(guestStrokes[0], lostStroke[0]) << guest.output;
    EXPECT_EQ(Value(guestStrokes[1], "strokes"), 2) << guest.output;
}

// A person hosting plays the first tee shot, then leaves the game at the next turn: the
// guest becomes the host and plays both players to the end.
TEST_F(NetworkGameTest, AHostThatLeavesHandsTheGameToTheGuest)
{
    // The tee shot of tests/ingame_ui/turn/scripts/meter_shot.txt, its times counted from
    // the turn's mark.
    const std::string script = folder + "/leave.txt";
    std::ofstream(script) << "0 wait intro\n"
                             "1000 keydown ESCAPE\n1040 keyup ESCAPE\n"
                             "1040 wait turn\n"
                             "1000 mousemove 300 300\n1100 keydown LEFT\n1600 keyup LEFT\n"
                             "2000 mousemove 557 423\n2100 mousedown 1\n2140 mouseup 1\n"
                             "2500 keydown RETURN\n2540 keyup RETURN\n"
                             "3000 mousedown 1\n3040 mouseup 1\n3440 mousedown 1\n3480 mouseup 1\n"
                             "3480 wait stroke\n"
                             "1000 keydown ESCAPE\n1040 keyup ESCAPE\n"
                             "1040 wait turn\n"
                             "1000 keydown Q\n1040 keyup Q\n1500 keydown G\n1540 keyup G\n";
    UseNetwork(script);
    const std::vector<RunnerOutput> runs = Play(HOST, GUEST);
    const RunnerOutput& host = runs[0];
    const RunnerOutput& guest = runs[1];
    ASSERT_EQ(guest.exitCode, 0) << guest.output << host.output;
    EXPECT_EQ(host.lines.back(), "session left") << host.output;
    EXPECT_TRUE(Has(guest, "network became host")) << guest.output;
    EXPECT_TRUE(Has(guest, "network player lost slot 0 golfer 84")) << guest.output;
    EXPECT_EQ(guest.lines.back(), "session over") << guest.output;
    EXPECT_EQ(guest.Starting("hole").size(), 9u) << guest.output;
    const std::vector<std::string> hostStrokes = host.Starting("stroke");
    ASSERT_FALSE(hostStrokes.empty()) << host.output;
    EXPECT_EQ(Value(hostStrokes[0], "player"), 0) << host.output;
    EXPECT_EQ(guest.Starting("stroke")[0], hostStrokes[0]);
}

// Each machine's session drops a tenth of what arrives: the game ends on both machines with
// the same card, or both report the session lost; never two games that both end as played.
TEST_F(NetworkGameTest, AGameUnderLossEndsOnOneCardOrIsLostOnBoth)
{
    UseNetwork();
    environment += " BIRDWOOD_NET_DROP=10";
    const std::vector<RunnerOutput> runs = Play(std::string(HOST) + " --auto", GUEST);
    const RunnerOutput& host = runs[0];
    const RunnerOutput& guest = runs[1];
    ASSERT_NE(host.exitCode, RUN_KILLED) << host.output;
    ASSERT_NE(guest.exitCode, RUN_KILLED) << guest.output;
    if (host.exitCode == 0 || guest.exitCode == 0) {
        ASSERT_EQ(host.exitCode, 0) << host.output << guest.output;
        ASSERT_EQ(guest.exitCode, 0) << host.output << guest.output;
        EXPECT_EQ(GameLines(guest), GameLines(host));
    } else {
        EXPECT_TRUE(Has(host, "network session lost")) << host.output;
        EXPECT_TRUE(Has(guest, "network session lost")) << guest.output;
    }
}

// The guest's connection goes dead after its first stroke while both play on: each takes
// the other for lost and plays the nine alone, then each finds the other still there. Two
// games were played, and neither ends as played: both report the session lost.
TEST_F(NetworkGameTest, ASplitSessionIsLostOnBothMachines)
{
    UseNetwork();
    const std::vector<RunnerOutput> runs =
        Play(std::string(HOST) + " --auto", std::string(GUEST) + " --cut-after-own-stroke");
    const RunnerOutput& host = runs[0];
    const RunnerOutput& guest = runs[1];
    EXPECT_EQ(host.exitCode, 1) << host.output;
    EXPECT_EQ(guest.exitCode, 1) << guest.output;
    for (const RunnerOutput* run : {&host, &guest}) {
        EXPECT_TRUE(Has(*run, "network session lost")) << run->output;
        EXPECT_FALSE(Has(*run, "session over")) << run->output;
        EXPECT_TRUE(Has(*run, "session left")) << run->output;
    }
}

TEST_F(NetworkGameTest, ASwitchOfTheWrongKindIsRefused)
{
    EXPECT_EQ(Run("--join 127.0.0.1 --game stroke").exitCode, 2);
    EXPECT_EQ(Run("--join 127.0.0.1 --golfers 84").exitCode, 2);
    EXPECT_EQ(Run("--join").exitCode, 2);
    EXPECT_EQ(Run("--game stroke --golfers 84 --host").exitCode, 2);
    // A host's humans are 84, 85... in slot order, then its computer golfers.
    for (const char* golfers : {"84,3,85", "85,84", "85", "3,84"}) {
        const RunnerOutput run = Run(std::string("--game stroke --host birdie --golfers ") + golfers);
        EXPECT_EQ(run.exitCode, 2) << golfers;
        EXPECT_NE(run.output.find("slot order"), std::string::npos) << golfers << run.output;
    }
}

}  // namespace
