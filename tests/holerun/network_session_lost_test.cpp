// A guest whose session is lost in the middle of a game: this test process hosts a
// session that cannot pass to another machine, lets a holerun guest join and start the
// game, and leaves once the guest has reached its first barrier. The guest prints the
// loss, ends the game as left and exits 1 with the reason.
#include "host/net/net_transport.h"
#include "network/game_messages.h"
#include "network/net_dispatch.h"
#include "network/net_wrapper.h"
#include "network/network.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "tests/fixtures/net_peer.h"
#include "tests/holerun/runner_processes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

class NetworkSessionLostTest : public HolerunProcesses {
protected:
    void SetUp() override
    {
        HolerunProcesses::SetUp();
        ResetPlayers();
        ResetGolferRoster();
        ResetGameOptions();
        ResetGameSetupGlobals();
        ResetGameMessagesForTest();
        ResetNetworkForTest();
    }
    void TearDown() override
    {
        EndNetworkGame();
        ShutdownNetwork();
        ResetPlayers();
        ResetGameOptions();
        ResetGameSetupGlobals();
        ResetGameMessagesForTest();
        ResetNetworkForTest();
        HolerunProcesses::TearDown();
    }

    // This process's host polls until done() (60 s of real time at most).
    static bool HostPollsUntil(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            if (PollNetwork().event == NETEV_NONE)
                HostNetWait(10);
        }
        return true;
    }
};

TEST_F(NetworkSessionLostTest, AGuestLosingItsSessionMidGameSaysSoAndEndsTheGameAsLeft)
{
    const std::string script = folder + "/escape.txt";
    {
        std::ofstream out(script);
        for (int s = 1; s <= 600; ++s)
            out << (s * 1000) << " keydown ESCAPE\n" << ((s * 1000) + 20) << " keyup ESCAPE\n";
    }
    const uint16_t port = UseFreeNetPort();
    environment = "BIRDWOOD_NET_LOOPBACK=1 BIRDWOOD_NET_PORT=" + std::to_string(port) + " BIRDWOOD_INPUT='" + script +
                  "'";

    // A practice hole for two humans; the session keeps no host when this one leaves.
    ASSERT_EQ(InitNetwork(), 0);
    ASSERT_EQ(OpenServiceProvider(NetworkConnection, NetworkConnection->providers), 0);
    DPSESSIONDESC2 desc;
    desc.flags = DPSESSION_KEEPALIVE;
    MakeAppGuid(&desc.application, NET_APPLICATION_NAME);
    desc.maxPlayers = 2;
    desc.name = "Links";
    ASSERT_NE(CreateSession(NetworkConnection, &desc), nullptr);
    LocalNetPlayer = CreatePlayer(NetworkConnection, "HOST", "HOST");
    ASSERT_NE(LocalNetPlayer, nullptr);
    const uint8_t slot = 0;
    (void)SetPlayerData(LocalNetPlayer->id, &slot, 1, NET_DATA_GUARANTEED);
    IsHost = 1;
    GameType = GameTypePractice;
    HoleNumber = 1;
    HumanPlayerCount = 2;
    GameOptions.ComputerPlayerCount = 0;
    PlayerCount = 2;
    for (int i = 0; i < MAX_PLAYERS; ++i) {
        const int16_t golfer = i < 2 ? static_cast<int16_t>(DEFAULT_FIRST_CREATED_GOLFER + i) : EMPTY_SLOT;
        SlotGolfers[i] = golfer;
        GameOptions.OptionSlotGolfers[i] = golfer;
        Players[i].flags = PLAYER_HUMAN;
        Players[i].golfer = static_cast<uint8_t>(DEFAULT_FIRST_CREATED_GOLFER + i);
        Players[i].netFlags = i < 2 ? 0 : (NET_RECORD_PRESENT | NET_SLOT_TAKEN);
    }
    Players[0].netPlayer = LocalNetPlayer;
    Players[0].netFlags = NET_RECORD_PRESENT | NET_SLOT_TAKEN;

    RunnerOutput guest;
    std::thread run([&] { guest = Run("--join 127.0.0.1 --auto --strokes --seed 4 --fixed", 120); });
    const bool joined = HostPollsUntil([] { return (Players[1].netFlags & NET_RECORD_PRESENT) != 0; });
    if (joined) {
        NetSendStartGame();
        // The guest's records come again at its first barrier, inside the game.
        Players[1].netFlags = static_cast<uint8_t>(Players[1].netFlags & ~NET_RECORD_PRESENT);
        EXPECT_TRUE(HostPollsUntil([] { return (Players[1].netFlags & NET_RECORD_PRESENT) != 0; }));
    }
    // Leaving network play: this player goes, then the session.
    EndNetworkGame();
    run.join();
    ASSERT_TRUE(joined) << guest.output;
    EXPECT_EQ(guest.exitCode, 1) << guest.output;
    EXPECT_EQ(std::count(guest.lines.begin(), guest.lines.end(), "network session lost"), 1) << guest.output;
    const auto lost = std::find(guest.lines.begin(), guest.lines.end(), "network session lost");
    const auto left = std::find(guest.lines.begin(), guest.lines.end(), "session left");
    EXPECT_NE(left, guest.lines.end()) << guest.output;
    EXPECT_LT(lost, left) << "the loss is told before the game ends";
    EXPECT_NE(guest.output.find("holerun: network session lost\n"), std::string::npos) << guest.output;
}

}  // namespace
