#include "network/net_lobby.h"

#include "host/system/clock.h"
#include "host/system/timers.h"
#include "host/window/window.h"
#include "network/game_messages.h"
#include "network/network.h"
#include "platform/display/display.h"
#include "platform/core/game_clock.h"
#include "session/players.h"
#include "tests/network/net_game_fixture.h"

namespace {

// A transport whose player creation fails.
class NoPlayerTransport : public FakeTransport {
public:
    using FakeTransport::FakeTransport;
    HostResult CreatePlayer(uint32_t*, const DPNAME*, const void*, uint32_t, uint32_t) override
    {
        return E_FAIL_RESULT;
    }
};

// This machine before hosting or joining: a provider open, no session, no player.
struct NetLobby : NetGameTest {
    void SetUp() override
    {
        NetGameTest::SetUp();
        FreeNetSession(connection.currentSession);
        connection.currentSession = nullptr;
        LocalNetPlayer = nullptr;
        FreeNetPlayer(local);
        local = nullptr;
        network.players = {1, 2};
        network.nextId = 5;
        DPSESSIONDESC2 desc;
        desc.name = "Links";
        listed = InitNetSession(&desc);
        // The joiner's wait runs on game time, which needs the display record.
        TheDisplay = &display;
    }
    void TearDown() override
    {
        TheDisplay = nullptr;
        FreeNetSession(listed);
        // The player the lobby made is the game's to free.
        local = LocalNetPlayer;
        NetGameTest::TearDown();
    }
    NetSession* listed = nullptr;
    Display display{};
};

TEST_F(NetLobby, HostingMakesTheSessionAndSlotZerosPlayer)
{
    ASSERT_EQ(HostGame("Links", 2), HOST_GAME_DONE);
    ASSERT_NE(LocalNetPlayer, nullptr);
    EXPECT_EQ(Players[0].netPlayer, LocalNetPlayer);
    EXPECT_EQ(Players[0].netFlags, NET_RECORD_PRESENT | NET_SLOT_TAKEN);
    EXPECT_EQ(Players[1].flags & PLAYER_HUMAN, PLAYER_HUMAN);
    EXPECT_EQ(Players[1].netFlags, 0) << "free for a joiner";
    EXPECT_EQ(Players[2].flags & PLAYER_HUMAN, 0);
    EXPECT_EQ(Players[3].golfer, 87);
    EXPECT_EQ(network.playerData[LocalNetPlayer->id], std::vector<uint8_t>{0});
    EXPECT_EQ(IsHost, 1);
}

TEST_F(NetLobby, AHostWithoutItsPlayerFailsAndClosesTheSession)
{
    auto failing = std::make_unique<NoPlayerTransport>(network, 0);
    connection.directPlay2 = failing.get();
    transport = std::move(failing);
    EXPECT_EQ(HostGame("Links", 2), HOST_GAME_FAILED);
    EXPECT_EQ(LocalNetPlayer, nullptr);
    EXPECT_EQ(connection.currentSession, nullptr);
}

TEST_F(NetLobby, HostingShowsTheWindowWhateverTheResult)
{
    ASSERT_EQ(HostCreateWindow("lobby", 640, 480, HostWindowMode::WINDOWED), 1);
    for (const HostResult open : {E_FAIL_RESULT, DP_OK}) {
        transport->openResult = open;
        // Minimised, with the activation of an earlier show already taken.
        HostShowWindow();
        HostPumpEvents();
        for (HostEvent event; HostPollEvent(&event);) {
        }
        HostMinimiseWindow();
        EXPECT_EQ(HostGame("Links", 2), open == DP_OK ? HOST_GAME_DONE : HOST_GAME_FAILED);
        EXPECT_EQ(HostWindowIsMinimised(), 0) << open;
        EXPECT_EQ(HostWindowIsVisible(), 1) << open;
    }
    HostDestroyWindow();
    ResetWindowForTest();
}

TEST_F(NetLobby, AJoinWaitsForItsSlotThenAsksForTheSetUp)
{
    // The host's answer, already on its way to the player this machine will make (id 5).
    network.players = {1, 2, 5};
    AddNetPeer(remotes[1]->connection.currentSession, 5);
    remotes[1]->Send(5, {NETMSG_ASSIGN_SLOT, 1});
    ASSERT_EQ(JoinGame(listed), JOIN_GAME_DONE);
    EXPECT_EQ(IsHost, 0);
    EXPECT_EQ(Players[1].netPlayer, LocalNetPlayer);
    EXPECT_EQ(network.playerData[5], std::vector<uint8_t>{1});
    bool join = false, setup = false;
    for (const auto& [to, bytes] : TakeSent()) {
        join |= bytes[0] == NETMSG_JOIN;
        setup |= bytes[0] == NETMSG_REQUEST_SETUP;
    }
    EXPECT_TRUE(join);
    EXPECT_TRUE(setup);
}

TEST_F(NetLobby, AFullGameOrNoAnswerFailsTheJoin)
{
    network.players = {1, 2, 5};
    AddNetPeer(remotes[1]->connection.currentSession, 5);
    remotes[1]->Send(5, {NETMSG_GAME_FULL});
    EXPECT_EQ(JoinGame(listed), JOIN_GAME_FAILED);
    EXPECT_EQ(LocalNetPlayer, nullptr);
    EXPECT_EQ(IsHost, 1);
    EXPECT_EQ(connection.currentSession, nullptr);

    // Nobody answers: the handshake gives up after its time of game time.
    const uint32_t start = GetGameTime();
    EXPECT_EQ(JoinGame(listed), JOIN_GAME_FAILED);
    EXPECT_GE(GetGameTime() - start, JOIN_HANDSHAKE_MS);
}

// Game time stands still for the first 2000 ms of host time after the timer starts, as
// while the game is in the background.
struct PauseForAWhile {
    uint32_t start = 0;
    bool resumed = false;
    static void Tick(void* user)
    {
        auto* self = static_cast<PauseForAWhile*>(user);
        if (self->start == 0) {
            self->start = HostPeekTickCount();
            PauseClock(1);
        } else if (!self->resumed && HostPeekTickCount() - self->start >= 2000) {
            PauseClock(0);
            self->resumed = true;
        }
    }
};

TEST_F(NetLobby, TheJoinWaitsThreeSecondsOfGameTime)
{
    network.players = {1, 2, 5};
    AddNetPeer(remotes[1]->connection.currentSession, 5);
    PauseForAWhile pause;
    HostTimer* timer = HostStartTimer(5, PauseForAWhile::Tick, &pause);
    ASSERT_NE(timer, nullptr);
    const uint32_t game = GetGameTime();
    const uint32_t host = HostPeekTickCount();
    EXPECT_EQ(JoinGame(listed), JOIN_GAME_FAILED);
    HostStopTimer(timer);
    EXPECT_TRUE(pause.resumed);
    EXPECT_GE(GetGameTime() - game, JOIN_HANDSHAKE_MS);
    EXPECT_GE(HostPeekTickCount() - host, JOIN_HANDSHAKE_MS + 2000);
}

}  // namespace
