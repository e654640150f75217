/*
 * Sets up and clears away an in-memory game of three machines. SetUp resets the game's globals,
 * then attaches this machine's connection and three RemoteMachine objects to one FakeNetwork.
 * Messages from a remote pass through NetSend, so they arrive as numbered packets; ArriveDestroy
 * bypasses that and queues a system message directly. TakeSent reads the local transport's record
 * from sentMark on, so a second call reports only newer traffic.
 */
#include "tests/network/net_game_fixture.h"

#include "host/system/clock.h"
#include "network/game_messages.h"
#include "network/message_log.h"
#include "network/network.h"
#include "platform/core/little_endian.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"

RemoteMachine::RemoteMachine(FakeNetwork& network, uint32_t id) : transport(network, id)
{
    connection.directPlay2 = &transport;
    connection.currentSession = InitNetSession(nullptr);
    // The list includes the machine's own id; a broadcast skips that peer.
    for (uint32_t peer = 1; peer <= 3; ++peer)
        AddNetPeer(connection.currentSession, peer);
}

RemoteMachine::~RemoteMachine()
{
    FreeNetSession(connection.currentSession);
    connection.currentSession = nullptr;
    // The connection only borrows the transport, a member of this object, so the pointer is
    // cleared and not freed.
    connection.directPlay2 = nullptr;
}

void RemoteMachine::Send(uint32_t to, const std::vector<uint8_t>& bytes)
{
    (void)NetSend(&connection, transport.LocalPlayer(), to, DPSEND_GUARANTEED, bytes.data(),
                  static_cast<uint32_t>(bytes.size()));
}

std::vector<std::vector<uint8_t>> RemoteMachine::Drain()
{
    std::vector<std::vector<uint8_t>> got;
    for (;;) {
        std::vector<uint8_t> buffer(4000);
        // size is the buffer's capacity going in and the message's length coming out.
        uint32_t from = 0, to = 0, size = 4000;
        const HostResult result = NetReceive(&connection, &from, &to, DPRECEIVE_ALL, buffer.data(), &size);
        // Only an empty queue ends the loop. Other failures, such as a malformed packet, are
        // skipped and the next message is read.
        if (result == DPERR_NOMESSAGES)
            return got;
        if (result == DP_OK && from != 0) {
            buffer.resize(size);
            got.push_back(buffer);
        }
    }
}

// Gives 0 when there is no local player. NetSend treats receiver 0 as a broadcast, so Arrive needs
// LocalNetPlayer to be set.
uint32_t LocalId()
{
    return LocalNetPlayer ? LocalNetPlayer->id : 0;
}

void NetGameTest::SetUp()
{
    SetVirtualClockForTest(1);
    ResetPlayers();
    ResetGolferRoster();
    ResetGameOptions();
    ResetGameSetupGlobals();
    ResetStrokeRules();
    ResetSessionDriverGlobals();
    ResetGameMessagesForTest();
    ResetNetworkForTest();
    network = FakeNetwork{5};
    network.players = {1, 2, 3};
    network.playerData[1] = {0};
    network.playerData[2] = {1};
    network.playerData[3] = {NET_PLAYER_NO_SLOT};
    NoteSlotAssigned(1, 2);
    transport = std::make_unique<FakeTransport>(network, 1);
    connection.directPlay2 = transport.get();
    connection.currentSession = InitNetSession(nullptr);
    for (uint32_t id = 1; id <= 3; ++id) {
        AddNetPeer(connection.currentSession, id);
        // Id 1 gets a remote too, although this machine starts as player 1: after BecomeGuest,
        // remotes[1] can speak for the host.
        remotes[id] = std::make_unique<RemoteMachine>(network, id);
    }
    NetworkConnection = &connection;
    local = InitNetPlayer(1, nullptr);
    LocalNetPlayer = local;
    IsHost = 1;

    HumanPlayerCount = 2;
    GameOptions.ComputerPlayerCount = 1;
    PlayerCount = 3;
    for (int g = 0; g < ROSTER_SIZE; ++g) {
        GolferRoster[g].shortGameClub = 16;
        for (int s = 0; s < GOLFER_BAG_SIZE; ++s)
            GolferRoster[g].bag[s] = static_cast<uint8_t>(s);
        GolferRoster[g].namePhrase = static_cast<uint16_t>(1000 + g);
    }
    Players[0].flags = PLAYER_HUMAN;
    Players[0].golfer = 84;
    Players[0].netPlayer = local;
    Players[0].netFlags = NET_RECORD_PRESENT;
    Players[1].flags = PLAYER_HUMAN;
    Players[1].golfer = 85;
    Players[2].golfer = 3;
    for (PlayerRecord& p : Players)
        p.clubSlot = FIRST_BAG_SLOT;
    sentMark = 0;
}

void NetGameTest::TearDown()
{
    ResetNetworkForTest();
    NetworkConnection = nullptr;
    // Frees local, not LocalNetPlayer, so a test that replaces the player must point local at the
    // new one first.
    FreeNetPlayer(local);
    local = nullptr;
    FreeNetSession(connection.currentSession);
    connection.currentSession = nullptr;
    connection.directPlay2 = nullptr;
    IsHost = 1;
    DestroyChatLog();
    FreeCourseList();
    ResetPlayers();
    ResetGameOptions();
    ResetGameMessagesForTest();
    ResetClockForTest();
}

// Changes the ids in place. Transport, session and NetPlayer stay the same objects, and the peer
// list already covers ids 1 to 3.
void NetGameTest::BecomeGuest()
{
    transport->SetLocalPlayer(2);
    local->id = 2;
    IsHost = 0;
    Players[0].netPlayer = nullptr;
    Players[0].netFlags = 0;
    Players[1].netPlayer = local;
    Players[1].netFlags = NET_RECORD_PRESENT;
}

std::vector<std::pair<uint32_t, std::vector<uint8_t>>> NetGameTest::TakeSent()
{
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> out;
    for (size_t i = sentMark; i < transport->sent.size(); ++i) {
        const FakeMessage& m = transport->sent[i];
        NetPacket packet;
        // Acknowledgements and other control packets are left out, and the header is stripped. A
        // broadcast gives one entry per receiver.
        if (ReadNetPacket(m.bytes.data(), static_cast<uint32_t>(m.bytes.size()), packet) &&
            packet.type == NetPacketData)
            out.emplace_back(m.to, packet.data);
    }
    sentMark = transport->sent.size();
    return out;
}

void NetGameTest::Arrive(uint32_t from, const std::vector<uint8_t>& bytes)
{
    // from must be 1 to 3, since remotes[0] is null.
    remotes[from]->Send(LocalId(), bytes);
}

void NetGameTest::ArriveDestroy(uint32_t id, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> m(NET_SYS_DESTROY_SIZE, 0);
    WriteU32(m.data(), DPSYS_DESTROYPLAYERORGROUP);
    WriteU32(m.data() + 4, DPPLAYERTYPE_PLAYER);
    WriteU32(m.data() + 8, id);
    // The remote block follows the fixed part at once because the local offset and size at bytes
    // 12 and 16 stay zero. One byte of data gives offset 28 and size 1.
    WriteU32(m.data() + 20, NET_SYS_DESTROY_SIZE);
    WriteU32(m.data() + 24, static_cast<uint32_t>(data.size()));
    m.insert(m.end(), data.begin(), data.end());
    network.PushSystem(LocalId(), m);
}
