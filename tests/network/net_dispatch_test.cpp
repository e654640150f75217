#include "network/net_dispatch.h"

#include "ingame_ui/kit/ui_frame.h"
#include "network/game_messages.h"
#include "network/message_log.h"
#include "network/network.h"
#include "platform/core/little_endian.h"
#include "session/game_options.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/course/course_list.h"
#include "platform/display/library_entries.h"
#include "tests/fixtures/test_display.h"
#include "tests/network/net_game_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using NetDispatch = NetGameTest;

// Counts the receives; its message count may fail.
class CountingTransport : public FakeTransport {
public:
    using FakeTransport::FakeTransport;
    HostResult Receive(uint32_t* from, uint32_t* to, uint32_t flags, void* data, uint32_t* size) override
    {
        ++receives;
        return FakeTransport::Receive(from, to, flags, data, size);
    }
    HostResult GetMessageCount(uint32_t player, uint32_t* count) override
    {
        if (countFails)
            return E_FAIL_RESULT;
        return FakeTransport::GetMessageCount(player, count);
    }
    int receives = 0;
    bool countFails = false;
};

CountingTransport* UseCountingTransport(NetDispatch& test)
{
    auto counting = std::make_unique<CountingTransport>(test.network, LocalId());
    CountingTransport* raw = counting.get();
    test.transport = std::move(counting);
    test.connection.directPlay2 = raw;
    return raw;
}

TEST_F(NetDispatch, AnEmptyQueueIsNeverReceivedFrom)
{
    CountingTransport* counting = UseCountingTransport(*this);
    EXPECT_EQ(PollNetwork().event, NETEV_NONE);
    EXPECT_EQ(PollNetworkUntilHandled(), NETEV_NONE);
    EXPECT_EQ(PollNetworkEvent(), NETEV_NONE);
    EXPECT_EQ(counting->receives, 0);
}

TEST_F(NetDispatch, AFailingCountIsANetworkErrorNotAStart)
{
    CountingTransport* counting = UseCountingTransport(*this);
    counting->countFails = true;
    EXPECT_EQ(PollNetwork().event, NETEV_NETWORK_ERROR);
    EXPECT_EQ(PollNetworkUntilHandled(), NETEV_NETWORK_ERROR);
}

// Start and network error while the current player is remote become "go on".
TEST_F(NetDispatch, PollNetworkEventTurnsStartAndErrorIntoRemoteGo)
{
    BecomeGuest();
    struct {
        int current;
        bool fail;
        int expected;
    } cases[] = {{0, false, NETEV_REMOTE_GO}, {1, false, NETEV_START_GAME},
                 {0, true, NETEV_REMOTE_GO},  {1, true, NETEV_NETWORK_ERROR}};
    for (auto c : cases) {
        CountingTransport* counting = UseCountingTransport(*this);
        CurrentPlayer = static_cast<int16_t>(c.current);
        counting->countFails = c.fail;
        if (!c.fail)
            Arrive(1, {NETMSG_START_GAME});
        EXPECT_EQ(PollNetworkEvent(), c.expected) << c.current << " " << c.fail;
    }
    LocalNetPlayer = nullptr;
    EXPECT_EQ(PollNetworkEvent(), NETEV_NONE);
    LocalNetPlayer = local;
}

TEST_F(NetDispatch, AFloodWithoutEventsIsTakenSixtyFourAtATime)
{
    BecomeGuest();
    for (int i = 0; i < 100; ++i)
        Arrive(1, {NETMSG_SKINS_STATE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(PollNetworkUntilHandled(), NETEV_NONE);
    uint32_t count = 0;
    ASSERT_EQ(transport->GetMessageCount(LocalId(), &count), DP_OK);
    EXPECT_EQ(count, 36u);
    EXPECT_EQ(PollNetworkEvent(), NETEV_NONE);
    ASSERT_EQ(transport->GetMessageCount(LocalId(), &count), DP_OK);
    EXPECT_EQ(count, 0u);
}

TEST_F(NetDispatch, ADestroyedPlayerBecomesAComputerPlayer)
{
    NoteNetGameUnderWay(1);  // a loss in the lobby keeps the seat a human one
    Players[1].netFlags = NET_RECORD_PRESENT | NET_SLOT_TAKEN;
    ArriveDestroy(2, {1});
    EXPECT_EQ(PollNetwork().event, NETEV_PLAYER_LOST);
    EXPECT_EQ(Players[1].flags & PLAYER_HUMAN, 0);
    EXPECT_EQ(Players[1].netFlags, 0);
    EXPECT_EQ(IsPlayerLocal(1), 1) << "the host plays it now";

    // Without data, or with a slot of no player, nothing changes.
    const PlayerRecord before = Players[0];
    ArriveDestroy(3, {});
    EXPECT_EQ(PollNetwork().event, NETEV_PLAYER_LOST);
    ArriveDestroy(3, {NET_PLAYER_NO_SLOT});
    EXPECT_EQ(PollNetwork().event, NETEV_PLAYER_LOST);
    EXPECT_EQ(std::memcmp(&before, &Players[0], sizeof before), 0);
}

int g_sessionLostTold = 0;

TEST_F(NetDispatch, SessionLostAndBecomingHost)
{
    BecomeGuest();
    g_sessionLostTold = 0;
    NetSessionLostObserver = [] { ++g_sessionLostTold; };
    network.PushSystem(LocalId(), {0x31, 0, 0, 0});
    EXPECT_EQ(PollNetwork().event, NETEV_SESSION_LOST);
    NetSessionLostObserver = nullptr;
    EXPECT_EQ(g_sessionLostTold, 1) << "wherever it is polled, the lost session is told";
    EXPECT_EQ(QuitGameRequested, 1);
    network.PushSystem(LocalId(), {0x01, 0x01, 0, 0});
    EXPECT_EQ(PollNetwork().event, NETEV_BECAME_HOST);
    EXPECT_EQ(IsHost, 1);
}

TEST_F(NetDispatch, IsPlayerLocalTable)
{
    struct {
        bool host;
        int player;
        uint8_t flags;
        uint8_t golfer;
        bool own;
        uint8_t netFlags;
        int expected;
    } cases[] = {
        {true, 1, PLAYER_HUMAN, 85, false, 0, 0},                  // another machine's human
        {true, 1, PLAYER_HUMAN, 85, false, NET_RECORD_PRESENT, 0}, // present, but not ours
        {true, 1, PLAYER_HUMAN, 85, true, NET_RECORD_PRESENT, 1},  // ours and present
        {true, 1, PLAYER_HUMAN, 85, true, 0, 0},                   // ours, not yet present
        {true, 1, PLAYER_HUMAN, 12, false, 0, 1},                  // a built-in golfer: the host's
        {true, 1, 0, 85, false, 0, 1},                             // a computer: the host's
        {false, 1, 0, 85, false, 0, 0},                            // a computer on a guest
        {false, 1, PLAYER_HUMAN, 12, false, 0, 0},
    };
    for (auto c : cases) {
        IsHost = c.host ? 1 : 0;
        Players[c.player].flags = c.flags;
        Players[c.player].golfer = c.golfer;
        Players[c.player].netPlayer = c.own ? local : nullptr;
        Players[c.player].netFlags = c.netFlags;
        EXPECT_EQ(IsPlayerLocal(c.player), c.expected)
            << c.host << " " << int(c.flags) << " " << int(c.golfer) << " " << c.own << " " << int(c.netFlags);
    }
    LocalNetPlayer = nullptr;
    EXPECT_EQ(IsPlayerLocal(1), 1) << "outside network games";
    LocalNetPlayer = local;
}

TEST_F(NetDispatch, MachineOfPlayerIsTheOneHoldingTheSlot)
{
    EXPECT_EQ(MachineOfPlayer(0), 1u);
    EXPECT_EQ(MachineOfPlayer(1), 2u);
    EXPECT_EQ(MachineOfPlayer(2), 1u) << "nobody's: the host";
    network.playerData[3] = {1};
    EXPECT_EQ(MachineOfPlayer(1), 2u) << "the host believes its own assignment, not a claim";
    BecomeGuest();
    network.playerData[2] = {1};
    EXPECT_EQ(MachineOfPlayer(1), 2u) << "a guest plays its own slot, whoever else claims it";
    EXPECT_EQ(MachineOfPlayer(0), 1u);
    EXPECT_EQ(HostMachine(), 1u);
    EXPECT_EQ(FindLocalPlayer(), 1);

    // Another guest claiming the computer player the host's records show: the host's.
    network.playerData[3] = {2};
    EXPECT_EQ(SlotOfMachine(3), NET_PLAYER_NO_SLOT);
    EXPECT_EQ(MachineOfPlayer(2), 1u);
    const int refused = RefusedMessageCountForTest();
    std::vector<uint8_t> record(50, 0);
    record[0] = NETMSG_PLAYER_RECORD;
    record[1] = 2;
    record[5 + PR_GOLFER] = 3;
    record[5 + PR_CLUB_SLOT] = FIRST_BAG_SLOT;
    Arrive(3, record);
    EXPECT_EQ(PollNetwork().event, NETEV_NONE);
    EXPECT_EQ(RefusedMessageCountForTest(), refused + 1) << "its record for that slot is not taken";
    // A human slot it claims stands (nothing here tells whose it is).
    Players[2].flags = PLAYER_HUMAN;
    Players[2].golfer = 86;
    EXPECT_EQ(SlotOfMachine(3), 2);
}

TEST_F(NetDispatch, TheRecordsBarrierOnAHostAloneReturnsAtOnce)
{
    HumanPlayerCount = 1;
    PlayerCount = 2;
    Players[1].flags = 0;
    EXPECT_EQ(WaitForPlayerRecords(), 1);
    int allReady = 0;
    for (const auto& [to, bytes] : TakeSent())
        allReady += bytes[0] == NETMSG_ALL_READY;
    EXPECT_EQ(allReady, 2);
}

TEST_F(NetDispatch, AGuestPassesTheReadyBarrierOnlyOnAllReady)
{
    BecomeGuest();
    Arrive(1, {NETMSG_TURN_DONE});
    Arrive(1, {NETMSG_ALL_READY});
    Arrive(1, {NETMSG_TURN_DONE});
    EXPECT_EQ(WaitForPlayersReady(1), NETEV_NONE);
    EXPECT_EQ(PollNetwork().event, NETEV_TURN_DONE) << "what came after the barrier waits";
    EXPECT_EQ(PollNetwork().event, NETEV_NONE);
}

// Our count of barriers passed (type 50): a host that went may have released a barrier on
// some machines only. The new host's count releases a guest still held in that barrier,
// never a later one, and the guest answers with its own count.
TEST_F(NetDispatch, TheHostsCountOfBarriersReleasesAGuestHeldInOneItPassed)
{
    constexpr uint8_t BARRIERS_PASSED = 50;
    BecomeGuest();
    Arrive(1, {BARRIERS_PASSED, 5, 0, 0, 0});
    Arrive(1, {NETMSG_TURN_DONE});
    SetUiFrameInterruptAfter(40);
    EXPECT_EQ(WaitForPlayersReady(1), NETEV_NONE);
    EXPECT_LT(UiFrameCalls(), 40) << "released by the count";
    int answers = 0;
    for (const auto& [to, bytes] : TakeSent())
        answers += bytes.size() == 5 && bytes[0] == BARRIERS_PASSED && to == 1 ? 1 : 0;
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(PollNetwork().event, NETEV_TURN_DONE) << "what came after the count waits";
    // The count said 5, but this machine was in its first barrier: the second still waits.
    SetUiFrameInterruptAfter(20);
    (void)WaitForPlayerRecords();
    EXPECT_GE(UiFrameCalls(), 20) << "the second barrier waited for the host";
    SetUiFrameInterruptAfter(-1);
}

// A count from a guest never releases a guest; the new host's own count goes to everyone.
TEST_F(NetDispatch, OnlyTheHostsCountReleasesAGuestAndANewHostSendsItsOwn)
{
    constexpr uint8_t BARRIERS_PASSED = 50;
    BecomeGuest();
    Arrive(3, {BARRIERS_PASSED, 1, 0, 0, 0});
    SetUiFrameInterruptAfter(20);
    (void)WaitForPlayersReady(1);
    EXPECT_GE(UiFrameCalls(), 20) << "a guest's count is no host's";
    SetUiFrameInterruptAfter(-1);
    (void)TakeSent();
    network.players = {2, 3};
    network.PushSystem(LocalId(), {0x01, 0x01, 0, 0});
    EXPECT_EQ(PollNetwork().event, NETEV_BECAME_HOST);
    int counts = 0;
    for (const auto& [to, bytes] : TakeSent())
        counts += bytes.size() == 5 && bytes[0] == BARRIERS_PASSED ? 1 : 0;
    EXPECT_GE(counts, 1);
}

// The calls a barrier's frame makes into the library, and the test that answers it.
std::vector<std::string> g_frameCalls;
NetDispatch* g_framing = nullptr;

// Outside a turn the barrier's frame is black through the library: a display-sized window
// off the screen, then one quad over the whole screen in the library's black.
TEST_F(NetDispatch, ABarrierFrameOutsideATurnIsTheLibrarysBlackQuad)
{
    TestDisplay display(640, 480, 16);
    const LibraryEntryTable saved = LibraryEntries;
    g_frameCalls.clear();
    g_framing = this;
    LibraryEntries.GetNearestColourRender_ = [](int r, int g, int b, int) {
        g_frameCalls.push_back("colour " + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b));
        return 77;
    };
    LibraryEntries.AddDisplayWindow_ = [](int w, int h, int x, int y, float zoom, float aspect, float cx, float cz,
                                          float ch, int heading, int pitch) {
        char line[160];
        std::snprintf(line, sizeof line, "window %d %d %d %d %g %g %g %g %g %d %d", w, h, x, y, zoom, aspect, cx, cz,
                      ch, heading, pitch);
        g_frameCalls.push_back(line);
    };
    LibraryEntries.Begin3D_ = [] { g_frameCalls.push_back("begin3d"); };
    LibraryEntries.DrawPoly_ = [](const ScreenVertex* v, int count, int colour, const uint8_t* glass, int mode) {
        std::string line = "poly " + std::to_string(count) + " colour " + std::to_string(colour) +
                           (glass ? " glass" : "") + " mode " + std::to_string(mode);
        for (int i = 0; i < count; ++i)
            line += " " + std::to_string(static_cast<int>(v[i].x)) + "," + std::to_string(static_cast<int>(v[i].y));
        g_frameCalls.push_back(line);
    };
    LibraryEntries.End3D_ = [] {
        g_frameCalls.push_back("end3d");
        // The host's answer comes once a frame is drawn.
        g_framing->Arrive(1, {NETMSG_ALL_READY});
    };
    BecomeGuest();
    TurnInProgress = 0;
    // A frame drawn without the library would leave the host's answer unsent.
    SetUiFrameInterruptAfter(50);
    EXPECT_EQ(WaitForPlayersReady(0), NETEV_NONE);
    SetUiFrameInterruptAfter(-1);
    LibraryEntries = saved;
    g_framing = nullptr;
    EXPECT_EQ(g_frameCalls, (std::vector<std::string>{"colour 0,0,0", "window 640 480 640 640 1 1 0 0 0 0 0",
                                                      "begin3d", "poly 4 colour 77 mode 0 0,0 640,0 640,480 0,480",
                                                      "end3d"}));
}

// A machine lost inside a barrier: its record is the host's now and the host goes on.
TEST_F(NetDispatch, APlayerLostInsideEitherBarrierLetsTheHostPass)
{
    NoteNetGameUnderWay(1);  // a loss in the lobby keeps the seat a human one
    SetUiFrameInterruptAfter(50);
    ArriveDestroy(2, {1});
    EXPECT_EQ(WaitForPlayerRecords(), 1);
    EXPECT_LT(UiFrameCalls(), 50);

    TearDown();
    SetUp();
    NoteNetGameUnderWay(1);
    SetUiFrameInterruptAfter(50);
    ArriveDestroy(2, {1});
    EXPECT_EQ(WaitForPlayersReady(1), NETEV_NONE);
    EXPECT_LT(UiFrameCalls(), 50);
    SetUiFrameInterruptAfter(-1);
}

// The host lost: the guest becomes host, takes the host's records over and passes.
TEST_F(NetDispatch, TheHostLostInsideTheRecordsBarrier)
{
    NoteNetGameUnderWay(1);  // a loss in the lobby keeps the seat a human one
    BecomeGuest();
    SetUiFrameInterruptAfter(50);
    network.players = {2, 3};
    Players[0].flags = 0;
    ArriveDestroy(1, {0});
    network.PushSystem(LocalId(), {0x01, 0x01, 0, 0});
    EXPECT_EQ(WaitForPlayerRecords(), 1);
    EXPECT_EQ(IsHost, 1);
    SetUiFrameInterruptAfter(-1);
}

// After the host leaves, machine 2 (slot 1) becomes host; machine 3 claims a slot. Only a
// human slot of a guest that nobody else holds is believed; the old host's slot is lost.
TEST_F(NetDispatch, ANewHostBelievesOnlyAGuestsOwnHumanSlot)
{
    NoteNetGameUnderWay(1);  // a loss in the lobby keeps the seat a human one
    struct {
        const char* name;
        uint8_t claim;
        bool believed;
        int refusals;  // counted at the migration
    } rows[] = {
        {"the new host's own slot", 1, false, 1},
        {"the departed host's slot", 0, false, 1},
        {"a computer player's slot (never taken as a claim)", 3, false, 0},
        {"a guest's human slot", 2, true, 0},
    };
    for (const auto& row : rows) {
        TearDown();
        SetUp();
        NoteNetGameUnderWay(1);
        BecomeGuest();
        HumanPlayerCount = 3;
        Players[2].flags = PLAYER_HUMAN;
        Players[2].golfer = 86;
        Players[3].golfer = 4;
        PlayerCount = 4;
        network.playerData[3] = {row.claim};
        EXPECT_EQ(PollNetwork().event, NETEV_NONE) << row.name;
        network.players = {2, 3};
        const int refused = RefusedMessageCountForTest();
        network.PushSystem(LocalId(), {0x01, 0x01, 0, 0});
        EXPECT_EQ(PollNetwork().event, NETEV_BECAME_HOST) << row.name;
        EXPECT_EQ(RefusedMessageCountForTest(), refused + row.refusals) << row.name;
        EXPECT_EQ(SlotOfMachine(3), row.believed ? row.claim : NET_PLAYER_NO_SLOT) << row.name;
        // The old host's DESTROY still hands its slot to this machine as a computer player.
        ArriveDestroy(1, {0});
        EXPECT_EQ(PollNetwork().event, NETEV_PLAYER_LOST) << row.name;
        EXPECT_EQ(Players[0].flags & PLAYER_HUMAN, 0) << row.name;
        EXPECT_EQ(Players[1].flags & PLAYER_HUMAN, PLAYER_HUMAN) << row.name;
        // A record for this machine's own slot from machine 3 is refused.
        std::vector<uint8_t> record(50, 0);
        record[0] = NETMSG_PLAYER_RECORD;
        record[1] = 1;
        record[5 + PR_GOLFER] = 85;
        record[5 + PR_FLAGS] = PLAYER_HUMAN;
        record[5 + PR_CLUB_SLOT] = FIRST_BAG_SLOT;
        const PlayerRecord own = Players[1];
        Arrive(3, record);
        EXPECT_EQ(PollNetwork().event, NETEV_NONE) << row.name;
        EXPECT_EQ(std::memcmp(&own, &Players[1], sizeof own), 0) << row.name;
    }
}

// Two guests claiming one slot after a migration: neither is believed.
TEST_F(NetDispatch, ANewHostBelievesNoSlotClaimedTwice)
{
    NoteNetGameUnderWay(1);  // a loss in the lobby keeps the seat a human one
    BecomeGuest();
    network.players = {1, 2, 3, 4};
    HumanPlayerCount = 3;
    Players[2].flags = PLAYER_HUMAN;
    Players[2].golfer = 86;
    network.playerData[3] = {2};
    network.playerData[4] = {2};
    AddNetPeer(connection.currentSession, 4);
    EXPECT_EQ(PollNetwork().event, NETEV_NONE);
    network.players = {2, 3, 4};
    network.PushSystem(LocalId(), {0x01, 0x01, 0, 0});
    EXPECT_EQ(PollNetwork().event, NETEV_BECAME_HOST);
    EXPECT_EQ(SlotOfMachine(3), NET_PLAYER_NO_SLOT);
    EXPECT_EQ(SlotOfMachine(4), NET_PLAYER_NO_SLOT);
}

// A guest hands a slot to the computer only when the leaving machine was seen to hold it.
TEST_F(NetDispatch, AGuestBelievesALossOnlyOfTheSlotTheMachineHeld)
{
    NoteNetGameUnderWay(1);  // a loss in the lobby keeps the seat a human one
    struct {
        const char* name;
        uint8_t held;     // machine 3's player data while it plays
        uint8_t claimed;  // what its DESTROY names
        int lost;         // the slot turned into a computer player, -1 none
    } rows[] = {
        {"a machine without a slot naming the host's", NET_PLAYER_NO_SLOT, 0, -1},
        {"a machine without a slot naming this one's", NET_PLAYER_NO_SLOT, 1, -1},
        {"a machine naming another human slot", NET_PLAYER_NO_SLOT, 2, -1},
        {"a machine naming its own slot", 2, 2, 2},
    };
    for (const auto& row : rows) {
        TearDown();
        SetUp();
        NoteNetGameUnderWay(1);
        BecomeGuest();
        HumanPlayerCount = 3;
        Players[2].flags = PLAYER_HUMAN;
        Players[2].golfer = 86;
        network.playerData[3] = {row.held};
        EXPECT_EQ(PollNetwork().event, NETEV_NONE) << row.name;
        network.players = {1, 2};
        ArriveDestroy(3, {row.claimed});
        EXPECT_EQ(PollNetwork().event, NETEV_PLAYER_LOST) << row.name;
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(Players[slot].flags & PLAYER_HUMAN, slot == row.lost ? 0 : PLAYER_HUMAN)
                << row.name << " slot " << slot;
    }
}

TEST_F(NetDispatch, LeavingFallsBackToOneLocalPlayer)
{
    BecomeGuest();
    GolferRoster[85].seasonMoney = 77;
    CreateMessageLog();
    EndNetworkGame();
    EXPECT_EQ(LocalNetPlayer, nullptr);
    EXPECT_EQ(IsHost, 1);
    EXPECT_EQ(HumanPlayerCount, 1);
    EXPECT_EQ(PlayerCount, 1);
    EXPECT_EQ(GameOptions.ComputerPlayerCount, 0);
    EXPECT_EQ(GolferRoster[84].seasonMoney, 77u);
    EXPECT_EQ(GolferRoster[84].namePhrase, 1084) << "84 keeps its phrase word";
    EXPECT_EQ(Players[1].netPlayer, nullptr);
    EXPECT_EQ(Players[0].netFlags, 0);
    EXPECT_EQ(ChatLog, nullptr);
    EXPECT_EQ(connection.currentSession, nullptr);
    local = nullptr;  // freed with its player
}

}  // namespace
