/*
 * Runs several machines in one process, each a NetPeerMachine with its own transport, and plays
 * sessions between them over loopback: joining, relayed messages, a change of host, refusals and
 * damaged input. A test usually brings the machines up with Start, causes one event, then waits
 * for the system message that reports it. Messages taken gather in each machine's got, so tests
 * that check an exact list clear it first. The damaged and refused counters keep counting across
 * tests, so they are compared with a value read just before.
 */
#include "host/net/net_session.h"

#include "host/net/net_discovery.h"
#include "host/net/net_wire.h"
#include "tests/fixtures/net_peer.h"

#include <gtest/gtest.h>

#include <enet/enet.h>

#include <arpa/inet.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// What most sessions here are made with; the test of a lost session passes DPSESSION_KEEPALIVE
// alone.
constexpr uint32_t MIGRATE = DPSESSION_MIGRATEHOST | DPSESSION_KEEPALIVE;

// Gives each test a free port and insists on loopback mode, which has to be in the environment
// before the program starts. A failed check in SetUp keeps the test body from running.
struct HostSessions : ::testing::Test {
    void SetUp() override
    {
        ASSERT_STREQ(std::getenv("BIRDWOOD_NET_LOOPBACK"), "1");
        port = UseFreeNetPort();
        ASSERT_NE(port, 0);
    }
    // One test sets this list of hosts; left in place, it would change discovery for the tests
    // after it in the same process.
    void TearDown() override { unsetenv("BIRDWOOD_NET_HOSTS"); }
    uint16_t port = 0;

    // The host with its player, and guests joined with theirs, in that order.
    void Start(NetPeerMachine& host, std::initializer_list<NetPeerMachine*> guests, uint32_t flags = MIGRATE)
    {
        ASSERT_EQ(host.Host("Golf", flags, 4), DP_OK);
        ASSERT_EQ(host.Create("hs", "host long", {0}), DP_OK);
        for (NetPeerMachine* g : guests) {
            ASSERT_EQ(g->JoinFirst(), DP_OK);
            ASSERT_EQ(g->Create("gs", "guest long", {0xFF}), DP_OK);
            // The next guest joins only after the host has heard of this one, so players are
            // created in the order of the list. All of got is searched, since the CREATE need not
            // be the latest message.
            ASSERT_TRUE(host.WaitFor([&] {
                for (const auto& m : host.got)
                    if (m.SystemType() == DPSYS_CREATEPLAYERORGROUP && m.SystemPlayer() == g->player)
                        return true;
                return false;
            }));
        }
    }
};

// Players as "short/long". With an instance it asks about a listed session that the transport has
// not joined; with null, about the transport's own session.
std::vector<std::string> PlayerNames(NetTransport* transport, const NetGuid* instance)
{
    std::vector<std::string> names;
    (void)transport->EnumPlayers(
        instance,
        [](uint32_t, uint32_t, const DPNAME* name, uint32_t, void* context) {
            // The lambda captures nothing, so that it can serve as a plain callback, and the
            // vector reaches it through context. Returning 1 asks for the next player.
            static_cast<std::vector<std::string>*>(context)->push_back(std::string(name->shortName) + "/" +
                                                                       name->longName);
            return 1;
        },
        &names, instance ? DPENUMPLAYERS_SESSION : 0);
    return names;
}

}  // namespace

// Follows one session from listing to a player's removal. The steps build on each other: players
// are numbered in order of creation, host 1, A 2 and B 3, and the literal ids below depend on it.
TEST_F(HostSessions, ListingJoiningAndMessagesThroughTheHost)
{
    NetPeerMachine host, a, b;
    ASSERT_EQ(host.Host("Golf", MIGRATE, 4), DP_OK);
    ASSERT_EQ(host.Create("hs", "host long", {0}), DP_OK);

    // Listing: name, counts and, for a session not joined, its players' names.
    const std::vector<DPSESSIONDESC2> listed = a.List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "Golf");
    EXPECT_EQ(listed[0].currentPlayers, 1u);
    EXPECT_EQ(listed[0].maxPlayers, 4u);
    EXPECT_EQ(listed[0].flags, MIGRATE);
    // A has not joined yet, so this answer has to come from the host.
    EXPECT_EQ(PlayerNames(a.transport.get(), &listed[0].instance), std::vector<std::string>{"hs/host long"});

    // Join and CreatePlayer: the host hears of A; A gets nothing for the host it listed.
    ASSERT_EQ(a.transport->Open(&listed[0], DPOPEN_JOIN), DP_OK);
    ASSERT_EQ(a.Create("as", "a long", {0xFF}), DP_OK);
    EXPECT_EQ(host.player, 1u);
    EXPECT_EQ(a.player, 2u);
    ASSERT_TRUE(host.WaitForSystem(DPSYS_CREATEPLAYERORGROUP));
    EXPECT_EQ(host.got.back().SystemPlayer(), 2u);
    // The record is followed by the single byte 0xFF that A passed to Create.
    EXPECT_EQ(host.got.back().bytes.size(), NET_SYS_CREATE_SIZE + 1) << "the player's data behind the record";
    EXPECT_EQ(host.got.back().bytes[NET_SYS_CREATE_SIZE], 0xFF);

    ASSERT_EQ(b.JoinFirst(), DP_OK);
    ASSERT_EQ(b.Create("bs", "b long"), DP_OK);
    ASSERT_TRUE(a.WaitForSystem(DPSYS_CREATEPLAYERORGROUP));
    EXPECT_EQ(a.got.back().SystemPlayer(), 3u);
    EXPECT_EQ(PlayerNames(b.transport.get(), nullptr).size(), 3u);
    uint32_t hostPlayer = 0;
    ASSERT_EQ(b.transport->SessionHostPlayer(&hostPlayer), DP_OK);
    EXPECT_EQ(hostPlayer, 1u);

    // A to B through the host, B to the host.
    ASSERT_EQ(a.SendText(3, "to b"), DP_OK);
    ASSERT_TRUE(b.WaitForText("to b"));
    EXPECT_EQ(b.got.back().from, 2u);
    ASSERT_EQ(b.SendText(1, "to host"), DP_OK);
    ASSERT_TRUE(host.WaitForText("to host"));
    EXPECT_EQ(b.SystemTypes(), std::vector<uint32_t>{}) << "no CREATE for players B listed or its own";

    // A message claiming another sender is dropped and counted.
    const uint32_t damaged = NetDamagedCountForTest();
    // Sent over A's connection, but naming B's player 3 as sender where A owns player 2.
    NetEnvelope forged;
    forged.kind = NET_ENV_GAME;
    forged.from = 3;
    forged.to = 1;
    forged.payload = {'x'};
    HostNetSendRawForTest(a.transport.get(), WriteNetEnvelope(forged));
    // A marker sent behind the forged message: once it has arrived, the forged one has been dealt
    // with, and the entry before it in got must still be B's "to host".
    ASSERT_EQ(a.SendText(1, "after"), DP_OK);
    ASSERT_TRUE(host.WaitForText("after"));
    EXPECT_EQ(host.got[host.got.size() - 2].Text(), "to host") << "nothing between";
    EXPECT_EQ(NetDamagedCountForTest(), damaged + 1);

    // SetPlayerData reaches the others.
    const uint8_t slot = 2;
    // Replaces the 0xFF from Create with 2; the change is checked in B's message and in the host's
    // own copy.
    ASSERT_EQ(a.transport->SetPlayerData(2, &slot, 1, DPSET_GUARANTEED), DP_OK);
    EXPECT_EQ(a.transport->SetPlayerData(3, &slot, 1, DPSET_GUARANTEED), DPERR_INVALIDPLAYER) << "not its own";
    ASSERT_TRUE(b.WaitForSystem(DPSYS_SETPLAYERORGROUPDATA));
    EXPECT_EQ(b.got.back().bytes.size(), NET_SYS_SETDATA_SIZE + 1);
    EXPECT_EQ(b.got.back().bytes.back(), 2);
    // The host takes the notice before its copy of the data is read.
    ASSERT_TRUE(host.WaitForSystem(DPSYS_SETPLAYERORGROUPDATA));
    uint8_t data = 0;
    uint32_t size = 1;
    EXPECT_EQ(host.transport->GetPlayerData(2, &data, &size, 0), DP_OK);
    EXPECT_EQ(data, 2);

    // DestroyPlayer: the others get DESTROY with the data.
    EXPECT_EQ(b.transport->DestroyPlayer(2), DPERR_INVALIDPLAYER) << "only its own";
    ASSERT_EQ(b.transport->DestroyPlayer(3), DP_OK);
    ASSERT_TRUE(a.WaitForSystem(DPSYS_DESTROYPLAYERORGROUP));
    EXPECT_EQ(a.got.back().SystemPlayer(), 3u);
    ASSERT_TRUE(host.WaitForSystem(DPSYS_DESTROYPLAYERORGROUP));
    // Once the DESTROY is taken the id is unknown, so the lookup fails without needing a buffer.
    EXPECT_EQ(host.transport->GetPlayerData(3, nullptr, &size, 0), DPERR_INVALIDPLAYER);
}

TEST_F(HostSessions, AGuestGoneWithoutAWordIsDestroyed)
{
    NetPeerMachine host, a;
    Start(host, {&a});
    const uint32_t gone = a.player;
    // Unlike Close, this announces nothing, so the host can only notice by the silence; hence the
    // wait of 11 seconds.
    HostNetAbandonForTest(a.transport.get());
    ASSERT_TRUE(host.WaitForSystem(DPSYS_DESTROYPLAYERORGROUP, 11000)) << "within the time-out";
    EXPECT_EQ(host.got.back().SystemPlayer(), gone);
    // The one byte of data given in Start still comes with the DESTROY.
    EXPECT_EQ(host.got.back().bytes.size(), NET_SYS_DESTROY_SIZE + 1) << "with its data";
}

// Guests join in the order A, B, so A must become host and B must follow it there.
TEST_F(HostSessions, TheFirstJoinerTakesOverFromALeavingHost)
{
    NetPeerMachine host, a, b;
    Start(host, {&a, &b});
    // B's CREATE has to be taken before the lists are cleared; arriving later, it would spoil the
    // exact list expected below.
    ASSERT_TRUE(a.WaitForSystem(DPSYS_CREATEPLAYERORGROUP)) << "B's";
    a.got.clear();
    b.got.clear();
    ASSERT_EQ(host.transport->Close(), DP_OK);

    ASSERT_TRUE(a.WaitForSystem(DPSYS_DESTROYPLAYERORGROUP));
    // The new host learns of its role before the old host's player goes. B, which does not become
    // host, gets the DESTROY alone.
    EXPECT_EQ(a.SystemTypes(), (std::vector<uint32_t>{DPSYS_HOST, DPSYS_DESTROYPLAYERORGROUP}));
    EXPECT_EQ(a.got.back().SystemPlayer(), 1u);
    ASSERT_TRUE(b.WaitForSystem(DPSYS_DESTROYPLAYERORGROUP, 16000));
    EXPECT_EQ(b.SystemTypes(), std::vector<uint32_t>{DPSYS_DESTROYPLAYERORGROUP});
    uint32_t hostPlayer = 0;
    ASSERT_EQ(b.transport->SessionHostPlayer(&hostPlayer), DP_OK);
    EXPECT_EQ(hostPlayer, a.player);

    // Texts in both directions show that B really is connected to A, not just told of the new
    // host.
    ASSERT_EQ(b.SendText(a.player, "b to a"), DP_OK);
    ASSERT_TRUE(a.WaitForText("b to a"));
    ASSERT_EQ(a.SendText(b.player, "a to b"), DP_OK);
    ASSERT_TRUE(b.WaitForText("a to b"));
    EXPECT_TRUE(a.List().empty()) << "a migrated session is not listed";
}

// The host's last message is read in the session it was sent in: until its DESTROY is
// taken the host is still a member and still the host, though the guest's session moved on
// when the host left.
TEST_F(HostSessions, AMachinesLastMessageIsReadInTheSessionItWasSentIn)
{
    NetPeerMachine host, a;
    Start(host, {&a});
    // Takes and forgets whatever is already queued, so that the count below can be exactly three.
    a.Collect();
    a.got.clear();
    const uint32_t gone = host.player;
    ASSERT_EQ(host.SendText(a.player, "last words"), DP_OK);
    ASSERT_EQ(host.transport->Close(), DP_OK);
    // The text, the new host's notice and the old host's DESTROY, all queued.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    uint32_t count = 0;
    // Counts without taking anything, because taking a message is what moves A's view of the
    // session on. Polls every 5 ms for at most 10 seconds.
    while (count < 3 && std::chrono::steady_clock::now() < until) {
        ASSERT_EQ(a.transport->GetMessageCount(a.player, &count), DP_OK);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(count, 3u);
    // Takes exactly one message; size goes in as the room available and comes back as the length.
    auto take = [&](uint32_t* from) {
        std::vector<uint8_t> bytes(4000);
        uint32_t to = 0, size = static_cast<uint32_t>(bytes.size());
        EXPECT_EQ(a.transport->Receive(from, &to, DPRECEIVE_ALL, bytes.data(), &size), DP_OK);
        bytes.resize(size);
        return bytes;
    };
    // Asks for the host as A sees it after the messages taken so far, so it is called between
    // takes.
    auto hostNow = [&] {
        uint32_t id = 0;
        EXPECT_EQ(a.transport->SessionHostPlayer(&id), DP_OK);
        return id;
    };
    // A player counts as a member as long as its data can be read; the host's is one byte, so four
    // are room enough.
    auto member = [&](uint32_t id) {
        uint8_t data[4];
        uint32_t size = sizeof data;
        return a.transport->GetPlayerData(id, data, &size, 0) == DP_OK;
    };
    uint32_t from = 0;
    EXPECT_EQ(take(&from), (std::vector<uint8_t>{'l', 'a', 's', 't', ' ', 'w', 'o', 'r', 'd', 's'}));
    EXPECT_EQ(from, gone);
    EXPECT_EQ(hostNow(), gone) << "the sender was the host when it sent";
    EXPECT_TRUE(member(gone));
    std::vector<uint8_t> next = take(&from);
    ASSERT_GE(next.size(), 4u);
    // The type starts the message with its low byte first, so only that byte is compared.
    EXPECT_EQ(next[0], DPSYS_HOST & 0xFF);
    EXPECT_EQ(hostNow(), a.player);
    EXPECT_TRUE(member(gone)) << "until its DESTROY is taken";
    next = take(&from);
    ASSERT_GE(next.size(), 4u);
    EXPECT_EQ(next[0], DPSYS_DESTROYPLAYERORGROUP);
    EXPECT_FALSE(member(gone));
}

// After a migration the new host keeps a vanished guest's player for its return; a machine
// at another address that names that player is refused all the same.
TEST_F(HostSessions, AnImpostorClaimingAPlayerAfterAMigrationIsRefused)
{
    NetPeerMachine host, a, b;
    Start(host, {&a, &b});
    ASSERT_TRUE(a.WaitForSystem(DPSYS_CREATEPLAYERORGROUP)) << "B's";
    // The instance is needed for the forged hello, and it must be fetched now: a migrated session
    // is no longer listed.
    const std::vector<DPSESSIONDESC2> listed = a.List();
    ASSERT_EQ(listed.size(), 1u);
    // B falls silent before the host leaves, so it does not come back to A and its player stays
    // open to be claimed.
    HostNetAbandonForTest(b.transport.get());
    a.got.clear();
    ASSERT_EQ(host.transport->Close(), DP_OK);
    // Until A has become host there is nobody to answer the impostor.
    ASSERT_TRUE(a.WaitForSystem(DPSYS_HOST));
    const uint16_t aPort = HostNetBoundPortForTest(a.transport.get());
    ASSERT_NE(aPort, 0);

    // A bare ENet client with one peer, two channels and no bandwidth limit, so the test can write
    // the hello itself.
    ENetHost* impostor = enet_host_create(nullptr, 1, 2, 0, 0);
    ASSERT_NE(impostor, nullptr);
    ENetAddress address{};
    // ENet takes the address in network byte order but the port in the machine's own.
    address.host = htonl(INADDR_LOOPBACK);
    address.port = aPort;
    ENetPeer* peer = enet_host_connect(impostor, &address, 2, NET_WIRE_VERSION);
    ASSERT_NE(peer, nullptr);
    NetEnvelope answer;
    bool connected = false, answered = false;
    // Each round empties A's queue and then waits up to 10 ms for an event, so with no answer the
    // loop gives up after about 3 seconds.
    for (int i = 0; i < 300 && !answered; i++) {
        a.Collect();
        ENetEvent event;
        while (!answered && enet_host_service(impostor, &event, 10) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                connected = true;
                NetEnvelope hello;
                hello.kind = NET_ENV_HELLO;
                hello.instance = listed[0].instance;
                // Claims B's player as its own, as a returning guest would.
                hello.rejoinId = b.player;
                const std::vector<uint8_t> bytes = WriteNetEnvelope(hello);
                // This only queues the packet; the next enet_host_service sends it, and ENet then
                // owns it.
                enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                // A well-formed envelope ends both loops; its contents are checked after the
                // clean-up.
                answered = ReadNetEnvelope(event.packet->data, event.packet->dataLength, answer) == 1;
                // A received packet belongs to the receiver and has to be freed here.
                enet_packet_destroy(event.packet);
            }
        }
    }
    // Released before the checks, since a failed ASSERT leaves the test at once.
    enet_peer_reset(peer);
    enet_host_destroy(impostor);
    ASSERT_TRUE(connected);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer.kind, NET_ENV_REFUSE);
    EXPECT_EQ(answer.result, static_cast<uint32_t>(DPERR_INVALIDPLAYER));
}

// Without DPSESSION_MIGRATEHOST nobody takes over: A gets SESSIONLOST alone, with no DESTROY for
// the host's player.
TEST_F(HostSessions, WithoutTheMigrateFlagTheSessionIsLost)
{
    NetPeerMachine host, a;
    Start(host, {&a}, DPSESSION_KEEPALIVE);
    a.got.clear();
    ASSERT_EQ(host.transport->Close(), DP_OK);
    ASSERT_TRUE(a.WaitForSystem(DPSYS_SESSIONLOST));
    EXPECT_EQ(a.SystemTypes(), std::vector<uint32_t>{DPSYS_SESSIONLOST});
}

TEST_F(HostSessions, AFullSessionAndASecondPlayerAreRefused)
{
    NetPeerMachine host, a, b;
    // Two places, which the host and A fill, so B is refused on joining, before it can create a
    // player.
    ASSERT_EQ(host.Host("Golf", MIGRATE, 2), DP_OK);
    ASSERT_EQ(host.Create("hs", "hl"), DP_OK);
    EXPECT_EQ(host.Create("h2", "h2"), DPERR_CANTADDPLAYER) << "one player per machine";
    ASSERT_EQ(a.JoinFirst(), DP_OK);
    ASSERT_EQ(a.Create("as", "al"), DP_OK);
    EXPECT_EQ(a.Create("a2", "a2"), DPERR_CANTADDPLAYER);
    EXPECT_EQ(b.JoinFirst(), DPERR_CANTADDPLAYER) << "past max players";
}

TEST_F(HostSessions, OutsideAddressesAreRefusedAtTheSendPoint)
{
    setenv("BIRDWOOD_NET_HOSTS", "10.1.2.3,127.0.0.1,bad name", 1);
    const std::vector<NetAddress> targets = NetDiscoveryTargets();
    ASSERT_EQ(targets.size(), 4u) << "broadcast, loopback and two good entries";
    const uint32_t refused = NetRefusedCountForTest();
    NetPeerMachine a;
    (void)a.List();
    EXPECT_EQ(NetRefusedCountForTest(), refused + 2) << "the broadcast and 10.1.2.3";
    // A join to a session listed at an outside address goes nowhere.
    NetGuid outside;
    outside.bytes[0] = 0x0A;
    in_addr far{};
    ASSERT_EQ(inet_pton(AF_INET, "10.9.8.7", &far), 1);
    HostNetListForTest(outside, far.s_addr, port);
    DPSESSIONDESC2 desc;
    desc.instance = outside;
    const uint32_t beforeJoin = NetRefusedCountForTest();
    EXPECT_EQ(a.transport->Open(&desc, DPOPEN_JOIN), DPERR_NOCONNECTION);
    EXPECT_EQ(NetRefusedCountForTest(), beforeJoin + 1);
    struct {
        const char* address;
        int allowed;
    } cases[] = {{"127.0.0.1", 1}, {"127.9.9.9", 1}, {"10.0.0.1", 0}, {"255.255.255.255", 0}, {"128.0.0.1", 0}};
    for (const auto& c : cases) {
        in_addr parsed{};
        ASSERT_EQ(inet_pton(AF_INET, c.address, &parsed), 1);
        EXPECT_EQ(NetAddressAllowed({parsed.s_addr, port}), c.allowed) << c.address;
    }
}

// Each damaged item starts from a valid one with a single thing wrong, or is a few bytes made by
// hand. First come datagrams to the discovery port, then envelopes over A's connection.
TEST_F(HostSessions, DamagedDatagramsAndEnvelopesAreDroppedAndCounted)
{
    NetPeerMachine host, a;
    Start(host, {&a});
    std::vector<uint8_t> query = WriteNetQuery({NET_DISCOVER_SESSIONS, NetPeerMachine::Application()});
    std::vector<uint8_t> shortQuery(query.begin(), query.begin() + 100);
    std::vector<uint8_t> longQuery = query;
    longQuery.push_back(0);
    std::vector<uint8_t> badKind = query;
    // Kind and version are altered in place, so these two keep the right length and must be
    // refused for their contents.
    badKind[6] = 9;
    std::vector<uint8_t> badVersion = query;
    badVersion[4] = 7;
    ENetSocket s = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    ASSERT_NE(s, ENET_SOCKET_NULL);
    const uint32_t before = NetDamagedCountForTest();
    for (const auto* datagram : {&shortQuery, &longQuery, &badKind, &badVersion})
        ASSERT_EQ(NetSendDatagram(static_cast<int>(s), {htonl(INADDR_LOOPBACK), port}, datagram->data(),
                                  datagram->size()),
                  1);
    enet_socket_destroy(s);
    // Datagrams arrive in their own time, so the host waits for the count to rise by four.
    ASSERT_TRUE(host.WaitFor([&] { return NetDamagedCountForTest() >= before + 4; }));

    NetEnvelope create;
    create.kind = NET_ENV_PLAYER_ADDED;
    create.members.resize(1);
    create.members[0].id = 9;
    std::vector<uint8_t> badCount = WriteNetEnvelope(create);
    badCount.back() = 0;
    // Offset 5 lies behind the kind byte and the four-byte id.
    badCount[1 + 4] = 200;   // a short name longer than any
    NetEnvelope game;
    game.kind = NET_ENV_GAME;
    game.from = a.player;
    game.to = 1;
    // Filled to exactly the largest payload, so the one byte added below takes it past the limit.
    game.payload.assign(NET_GAME_PAYLOAD_MAX, 1);
    std::vector<uint8_t> longGame = WriteNetEnvelope(game);
    longGame.push_back(1);
    std::vector<uint8_t> unknownKind = {77, 1, 2, 3};
    // Ends partway through the player id.
    std::vector<uint8_t> shortSet = {NET_ENV_SET_DATA, 2, 0};
    NetEnvelope setData;
    setData.kind = NET_ENV_SET_DATA;
    setData.id = a.player;
    setData.data = {1, 2};
    std::vector<uint8_t> dataPastEnd = WriteNetEnvelope(setData);
    // The length of the data: it claims 60 bytes where only two follow.
    dataPastEnd[5] = 60;
    const uint32_t middle = NetDamagedCountForTest();
    for (const auto* envelope : {&badCount, &longGame, &unknownKind, &shortSet, &dataPastEnd})
        HostNetSendRawForTest(a.transport.get(), *envelope);
    // Sent last on the same connection: its arrival shows that A was not dropped for the damaged
    // envelopes before it.
    ASSERT_EQ(a.SendText(1, "still here"), DP_OK);
    ASSERT_TRUE(host.WaitForText("still here"));
    EXPECT_TRUE(host.WaitFor([&] { return NetDamagedCountForTest() >= middle + 5; }));
    EXPECT_EQ(host.got.back().Text(), "still here");
    // The latest system message is still A's CREATE from Start, so neither the false player nor
    // the false data was reported.
    EXPECT_EQ(host.SystemTypes().back(), DPSYS_CREATEPLAYERORGROUP) << "nothing else came through";
}

TEST_F(HostSessions, AMachineFloodingTheHostIsDropped)
{
    NetPeerMachine host, a;
    Start(host, {&a});
    host.got.clear();
    // 300 blocks of 4000 bytes make 1,200,000, past the 1,048,576 of 1 MiB; the 263rd block
    // crosses it.
    const std::string block(4000, 'f');
    for (int i = 0; i < 300; i++)
        ASSERT_EQ(a.SendText(1, block), DP_OK);
    // Nothing is read meanwhile: more than 1 MiB waits from one machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    // Only now does the host start taking messages: first the blocks it kept, then the DESTROY for
    // A.
    ASSERT_TRUE(host.WaitForSystem(DPSYS_DESTROYPLAYERORGROUP));
    EXPECT_EQ(host.got.back().SystemPlayer(), a.player);
    EXPECT_LT(host.got.size(), 300u) << "what came past the limit was not kept";
}

// What the host relays to a guest that takes nothing waits on the host as well: it counts
// against the sender's limit, and the flooding sender is dropped long before the silent
// guest's time-out.
TEST_F(HostSessions, AMachineFloodingAnotherGuestThroughTheHostIsDropped)
{
    NetPeerMachine host, a, b;
    Start(host, {&a, &b});
    ASSERT_TRUE(a.WaitForSystem(DPSYS_CREATEPLAYERORGROUP)) << "B's";
    // B stays a member but takes nothing more, so what A sends it piles up on the host.
    HostNetAbandonForTest(b.transport.get());
    host.got.clear();
    const std::string block(4000, 'r');
    // 1,600,000 bytes in all, well past the limit.
    for (int i = 0; i < 400; i++)
        ASSERT_EQ(a.SendText(b.player, block), DP_OK);
    // The wait is far shorter than the 11 seconds allowed for a silent guest, so the DESTROY must
    // be for A and not for B.
    ASSERT_TRUE(host.WaitForSystem(DPSYS_DESTROYPLAYERORGROUP, 4000)) << "before B's time-out";
    EXPECT_EQ(host.got.back().SystemPlayer(), a.player);
}

// Connection requests that never complete (the VERIFY never acknowledged) fill every place
// of the host; each is let go after the hello wait, and a real joiner gets in then.
TEST_F(HostSessions, ConnectionRequestsThatNeverCompleteFreeTheirPlaces)
{
    NetPeerMachine host, late;
    ASSERT_EQ(host.Host("Golf", MIGRATE, 4), DP_OK);
    ASSERT_EQ(host.Create("hs", "host long", {0}), DP_OK);
    const uint16_t hostPort = HostNetBoundPortForTest(host.transport.get());
    ASSERT_NE(hostPort, 0);
    std::vector<ENetHost*> stalled;
    // As many clients as the wire allows players, not the session's four, because it is the host's
    // connection places that have to run out.
    for (size_t i = 0; i < NET_WIRE_MAX_PLAYERS; i++) {
        ENetHost* client = enet_host_create(nullptr, 1, 2, 0, 0);
        ASSERT_NE(client, nullptr);
        ENetAddress address{};
        address.host = htonl(INADDR_LOOPBACK);
        address.port = hostPort;
        ASSERT_NE(enet_host_connect(client, &address, 2, NET_WIRE_VERSION), nullptr);
        enet_host_flush(client);  // the request goes; its answer is never read
        // Kept open until the late join is over, so that the places are freed by the host's own
        // wait and not by the clients going away.
        stalled.push_back(client);
    }
    // Longer than the host waits for a hello, so that every stalled request has run out.
    std::this_thread::sleep_for(std::chrono::milliseconds(6000));
    host.Collect();
    // The result is kept and checked only after the clients are destroyed, so a failed join does
    // not leave them open.
    const HostResult joined = late.JoinFirst();
    for (ENetHost* client : stalled)
        enet_host_destroy(client);
    ASSERT_EQ(joined, DP_OK);
    EXPECT_EQ(late.Create("ls", "late long", {0xFF}), DP_OK);
}
