/*
 * Checks the packet layer that delivers messages once and in order over a network that loses,
 * repeats and reorders packets. Two Machine objects share one FakeNetwork: Send stores and
 * transmits a numbered packet, and Drain on the other side receives it and sends back
 * acknowledgements or resend requests. Those answers take effect only when the first machine is
 * drained in turn, so tests alternate the two Drain calls. Other tests work on a peer's ring
 * directly, push raw bytes into a queue, or move the virtual clock to make packets old enough to
 * probe.
 */
#include "network/net_packets.h"

#include "host/system/clock.h"
#include "network/net_wrapper.h"
#include "platform/core/little_endian.h"
#include "tests/fixtures/fake_transport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Two machines on one fake network: A plays player 1, B player 2; each knows both peers.
struct Machine {
    // The session lists the machine's own player as a peer too, which lets the broadcast tests
    // show that it is skipped.
    Machine(FakeNetwork& network, uint32_t id) : transport(network, id)
    {
        connection.directPlay2 = &transport;
        connection.currentSession = InitNetSession(nullptr);
        AddNetPeer(connection.currentSession, 1);
        AddNetPeer(connection.currentSession, 2);
    }
    ~Machine()
    {
        FreeNetSession(connection.currentSession);
        connection.currentSession = nullptr;
        connection.directPlay2 = nullptr;
    }
    FakeTransport transport;
    NetConnection connection;

    NetPeer* Peer(uint32_t id) { return FindNetPeer(connection.currentSession, id); }
    HostResult Send(const std::string& text, uint32_t to)
    {
        return NetSend(&connection, transport.LocalPlayer(), to, DPSEND_GUARANTEED, text.data(),
                       static_cast<uint32_t>(text.size()));
    }
    // Receives until the queue is empty; the delivered texts in order.
    std::vector<std::string> Drain(uint32_t capacity = 256)
    {
        std::vector<std::string> got;
        for (;;) {
            std::vector<uint8_t> buffer(capacity);
            uint32_t from = 0, to = 0, size = capacity;
            // Acknowledgements and requests are handled inside this call and never show up as
            // text. Any result other than DP_OK or DPERR_NOMESSAGES is passed over, so tests that
            // check failures call NetReceive themselves.
            const HostResult result = NetReceive(&connection, &from, &to, DPRECEIVE_ALL, buffer.data(), &size);
            if (result == DPERR_NOMESSAGES)
                return got;
            if (result == DP_OK)
                got.emplace_back(reinterpret_cast<char*>(buffer.data()), size);
        }
    }
};

struct NetPackets : ::testing::Test {
    void SetUp() override
    {
        // The virtual clock moves on by 1 ms with each read, so two packets stored one after the
        // other get different time stamps.
        SetVirtualClockForTest(1);
        network.players = {1, 2};
    }
    void TearDown() override { ResetClockForTest(); }
    // Declared before the machines because their transports refer to it: members are built in this
    // order and destroyed in reverse.
    FakeNetwork network{7};
    Machine a{network, 1};
    Machine b{network, 2};
};

// Builds a packet without data, for pushing straight into a queue as if the other machine had sent
// it.
std::vector<uint8_t> Control(uint8_t type, uint32_t sequence, uint32_t stamp = 0)
{
    NetPacket packet;
    packet.type = type;
    packet.sequence = sequence;
    packet.timeStamp = stamp;
    return WriteNetPacket(packet);
}

// What one machine sent, as (type, sequence) of each packet.
std::vector<std::pair<int, uint32_t>> Sent(const FakeTransport& transport, size_t from = 0)
{
    // Passing an earlier sent.size() as from leaves out the traffic before that point. Each packet
    // must also parse, or the calling test fails.
    std::vector<std::pair<int, uint32_t>> out;
    for (size_t i = from; i < transport.sent.size(); i++) {
        NetPacket packet;
        EXPECT_EQ(ReadNetPacket(transport.sent[i].bytes.data(), static_cast<uint32_t>(transport.sent[i].bytes.size()),
                                packet),
                  1);
        out.emplace_back(packet.type, packet.sequence);
    }
    return out;
}

}  // namespace

TEST_F(NetPackets, WireLayoutIsFieldByField)
{
    NetPacket packet;
    packet.type = NetPacketData;
    packet.sequence = 0x01020304;
    packet.timeStamp = 0x0A0B0C0D;
    packet.data = {0xAA, 0xBB};
    const std::vector<uint8_t> bytes = WriteNetPacket(packet);
    // Numbers are little-endian: type at byte 0, sequence at 1, total size at 5, time stamp at 9,
    // data length at 13, data from 17, then four zero bytes. Here 17 + 2 + 4 gives the total of
    // 23.
    const std::vector<uint8_t> expected = {0,    0x04, 0x03, 0x02, 0x01, 23,   0, 0, 0, 0x0D, 0x0C, 0x0B,
                                           0x0A, 2,    0,    0,    0,    0xAA, 0xBB, 0, 0, 0, 0};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(Control(NetPacketAck, 5, 9).size(), NET_PACKET_CONTROL_SIZE);
}

TEST_F(NetPackets, RingSlotsOneThenZero)
{
    NetPeer* peer = a.Peer(2);
    ASSERT_NE(peer, nullptr);
    for (int i = 0; i < 40; i++) {
        // A packet without data still takes a sequence number and a slot.
        NetPacket* stored = StoreOutgoingPacket(peer, nullptr, 0);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->sequence, static_cast<uint32_t>(i));
        if (i == 0) {
            EXPECT_EQ(peer->lastWritten, 1u) << "the first packet lands in slot 1";
        }
        // Freeing each packet before the next is stored keeps the ring from filling, so the
        // position goes round without the ring growing.
        FreeStoredPackets(peer, stored->sequence);
    }
    EXPECT_EQ(peer->lastWritten, 0u) << "the 40th lands in slot 0";
    EXPECT_EQ(peer->ringCapacity, NET_PEER_RING_START) << "acknowledged slots are reused";
}

TEST_F(NetPackets, FullRingGrowsAndKeepsEveryPacket)
{
    NetPeer* peer = a.Peer(2);
    for (int i = 0; i < 100; i++)
        ASSERT_NE(StoreOutgoingPacket(peer, nullptr, 0), nullptr);
    EXPECT_EQ(peer->ringCapacity, 160u);
    EXPECT_EQ(CountStoredPackets(peer), 100u);
    // Growing must carry over the packets already waiting, so sequences from before each growth
    // are looked up as well as the latest.
    for (uint32_t s = 0; s < 100; s++)
        EXPECT_NE(FindStoredPacket(peer, s), nullptr) << s;
}

TEST_F(NetPackets, RingStopsGrowingAtItsLimit)
{
    NetPeer* peer = a.Peer(2);
    // Sequences run from 0 to NET_PEER_RING_MAX + 9. A full ring at its limit still accepts a
    // packet and gives up the oldest, so 0 to 9 are gone and 10 is the first one left.
    for (uint32_t i = 0; i < NET_PEER_RING_MAX + 10; i++)
        ASSERT_NE(StoreOutgoingPacket(peer, nullptr, 0), nullptr);
    EXPECT_EQ(peer->ringCapacity, NET_PEER_RING_MAX);
    EXPECT_EQ(CountStoredPackets(peer), NET_PEER_RING_MAX);
    EXPECT_EQ(FindStoredPacket(peer, 9), nullptr) << "the oldest went";
    EXPECT_NE(FindStoredPacket(peer, 10), nullptr);
}

TEST_F(NetPackets, BroadcastWithOnlyTheOwnPeerSendsNothing)
{
    RemoveNetPeer(a.connection.currentSession, 2);
    // Receiver 0 means everyone. With player 2 removed only the sender's own peer is left, so the
    // call fails and must not store a packet that nobody would acknowledge.
    EXPECT_EQ(a.Send("x", 0), E_FAIL_RESULT);
    EXPECT_TRUE(a.transport.sent.empty());
    EXPECT_EQ(CountStoredPackets(a.Peer(1)), 0u);
}

TEST_F(NetPackets, NoSessionOrTransportRefuses)
{
    NetConnection empty;
    uint32_t from = 0, to = 0, size = 4;
    uint8_t buffer[4];
    EXPECT_EQ(NetSend(&empty, 1, 2, 1, "x", 1), E_FAIL_RESULT);
    EXPECT_EQ(NetReceive(&empty, &from, &to, 1, buffer, &size), E_FAIL_RESULT);
}

TEST_F(NetPackets, LostPacketIsAskedForAndTheRestAfterTheProbe)
{
    // Without reordering the queue keeps the order of sending, so the second entry is certain to
    // be packet 1.
    network.reorderWithin = 0;
    for (const char* text : {"p0", "p1", "p2", "p3"})
        ASSERT_EQ(a.Send(text, 2), DP_OK);
    // Packet 1 is lost on the way.
    auto& queue = network.queues[2];
    ASSERT_EQ(queue.size(), 4u);
    queue.erase(queue.begin() + 1);

    const size_t before = b.transport.sent.size();
    // The receiver keeps nothing that arrives early. After packet 0 it expects 1, so 2 and 3 are
    // thrown away and the sender has to transmit them again later.
    EXPECT_EQ(b.Drain(), std::vector<std::string>{"p0"});
    const std::vector<std::pair<int, uint32_t>> answers = {
        {NetPacketAck, 0}, {NetPacketResendRequest, 1}, {NetPacketResendRequest, 1}};
    EXPECT_EQ(Sent(b.transport, before), answers) << "2 and 3 each ask for 1 and are dropped";

    // Each of the two requests makes A send packet 1 again, so two copies are now on their way to
    // B.
    EXPECT_EQ(a.Drain(), std::vector<std::string>{}) << "the ack and the two requests";
    EXPECT_EQ(b.Drain(), std::vector<std::string>{"p1"}) << "the second resend is a duplicate";
    (void)a.Drain();
    // The acknowledgements just drained freed packet 1. Nothing has told A that 2 and 3 were
    // dropped, so only their age can bring them back.
    EXPECT_EQ(CountStoredPackets(a.Peer(2)), 2u) << "2 and 3 wait for their probe";

    // Probe at exactly 1000 ms: nothing; at 1001: both.
    const uint32_t stamp = FindStoredPacket(a.Peer(2), 2)->timeStamp;
    ASSERT_EQ(FindStoredPacket(a.Peer(2), 3)->timeStamp, stamp + 1) << "one clock read later";
    // The next clock read returns one more than the value set here, hence the - 1. The probe then
    // sees packet 2 at exactly 1000 ms, and the limit must be exceeded.
    SetVirtualTicksForTest(stamp + 1000 - 1);
    const size_t mark = a.transport.sent.size();
    ProbeAllPeers(&a.transport, a.connection.currentSession, 1);
    EXPECT_EQ(a.transport.sent.size(), mark) << "exactly 1000 ms old is not probed";
    // Now packet 2 is 1001 ms old and is probed, while packet 3, stamped 1 ms later, is exactly
    // 1000 ms old and has to wait.
    SetVirtualTicksForTest(stamp + 1001 - 1);
    ProbeAllPeers(&a.transport, a.connection.currentSession, 1);
    EXPECT_EQ(Sent(a.transport, mark), (std::vector<std::pair<int, uint32_t>>{{NetPacketProbe, 2}}));
    EXPECT_EQ(FindStoredPacket(a.Peer(2), 2)->timeStamp, stamp + 1001) << "the time stamp restarts";
    // One millisecond later packet 3 reaches 1001 ms. Packet 2 got a new stamp when it was probed,
    // so its age is only 1 ms.
    SetVirtualTicksForTest(stamp + 1002 - 1);
    ProbeAllPeers(&a.transport, a.connection.currentSession, 1);
    EXPECT_EQ(Sent(a.transport, mark),
              (std::vector<std::pair<int, uint32_t>>{{NetPacketProbe, 2}, {NetPacketProbe, 3}}))
        << "2 is not probed again within its second";

    // A probe carries no data. B answers that it lacks the packets, and A sends them again when it
    // is drained.
    EXPECT_TRUE(b.Drain().empty()) << "probes only ask";
    (void)a.Drain();
    EXPECT_EQ(b.Drain(), std::vector<std::string>({"p2", "p3"}));
    (void)a.Drain();
    // Both counters name the next sequence, so after packets 0 to 3 they stand at 4.
    EXPECT_EQ(a.Peer(2)->nextSendSequence, 4u);
    EXPECT_EQ(b.Peer(1)->nextExpectedSequence, 4u);
    EXPECT_EQ(CountStoredPackets(a.Peer(2)), 0u);
}

TEST_F(NetPackets, DuplicateIsAckedAgainNotDelivered)
{
    ASSERT_EQ(a.Send("once", 2), DP_OK);
    // The copy has the same sequence number. It must be acknowledged again because the first
    // acknowledgement may have been lost, and the sender holds its packet until one arrives.
    network.queues[2].push_back(network.queues[2].front());
    const size_t before = b.transport.sent.size();
    EXPECT_EQ(b.Drain(), std::vector<std::string>{"once"});
    const std::vector<std::pair<int, uint32_t>> acks = {{NetPacketAck, 0}, {NetPacketAck, 0}};
    EXPECT_EQ(Sent(b.transport, before), acks);
}

TEST_F(NetPackets, ProbeForADeliveredPacketIsAckedAgain)
{
    network.queues[2].push_back({1, 2, Control(NetPacketData, 0)});
    // Replaces the bytes pushed above with a packet that has data. A default NetPacket is a data
    // packet with sequence 0, the one B expects first.
    network.queues[2].back().bytes = WriteNetPacket([] {
        NetPacket p;
        p.data = {'z'};
        return p;
    }());
    EXPECT_EQ(b.Drain().size(), 1u);
    // Stands for a sender whose acknowledgement was lost. B has already delivered packet 0, so it
    // must answer with an acknowledgement; a resend request would fetch data it no longer needs.
    network.queues[2].push_back({1, 2, Control(NetPacketProbe, 0, 77)});
    const size_t before = b.transport.sent.size();
    (void)b.Drain();
    const std::vector<std::pair<int, uint32_t>> ack = {{NetPacketAck, 0}};
    EXPECT_EQ(Sent(b.transport, before), ack);
}

TEST_F(NetPackets, AckFreesEveryCopyOfItsSequence)
{
    NetPeer* peer = a.Peer(2);
    StoreOutgoingPacket(peer, nullptr, 0);
    // Winding the counter back makes the next packet take sequence 0 again, so two stored packets
    // share one number and a single acknowledgement has to free both.
    peer->nextSendSequence = 0;
    StoreOutgoingPacket(peer, nullptr, 0);
    ASSERT_EQ(CountStoredPackets(peer), 2u);
    network.queues[1].push_back({2, 1, Control(NetPacketAck, 0)});
    (void)a.Drain();
    EXPECT_EQ(CountStoredPackets(peer), 0u);
}

TEST_F(NetPackets, DataLongerThanTheBufferIsCut)
{
    ASSERT_EQ(a.Send("abcdefgh", 2), DP_OK);
    // The call still succeeds and gives the first three bytes. The other five are lost: Drain
    // reads on until the queue is empty and gets no second text.
    EXPECT_EQ(b.Drain(3), std::vector<std::string>{"abc"});
}

TEST_F(NetPackets, RepeatedCreateAddsOnePeer)
{
    std::vector<uint8_t> create(NET_SYS_CREATE_SIZE, 0);
    WriteU32(&create[0], DPSYS_CREATEPLAYERORGROUP);
    WriteU32(&create[4], DPPLAYERTYPE_PLAYER);
    WriteU32(&create[8], 5);
    network.PushSystem(1, create);
    network.PushSystem(1, create);
    network.players.push_back(5);
    (void)a.Drain();
    int peers = 0;
    for (NetPeer* p = a.connection.currentSession->peers; p; p = p->next)
        peers += (p->id == 5) ? 1 : 0;
    EXPECT_EQ(peers, 1);
    // Counts the peers from the outside as well: player 1 is skipped, so 2 and 5 get one copy
    // each. A second peer for 5 would make it three.
    ASSERT_EQ(a.Send("x", 0), DP_OK);
    EXPECT_EQ(a.transport.sent.size(), 2u) << "one copy each to 2 and 5";
}

TEST_F(NetPackets, SystemMessagesAreCopiedWithTheirData)
{
    // DESTROY of player 2 with a local block "L" and a remote block "RR" behind it.
    std::vector<uint8_t> destroy(NET_SYS_DESTROY_SIZE + 3, 0);
    WriteU32(&destroy[0], DPSYS_DESTROYPLAYERORGROUP);
    WriteU32(&destroy[4], DPPLAYERTYPE_PLAYER);
    WriteU32(&destroy[8], 2);
    // The fixed part is 28 bytes. The local block sits at 28 with length 1, and the remote block
    // at 29 with length 2, which makes 31 bytes in all.
    WriteU32(&destroy[12], 28);
    WriteU32(&destroy[16], 1);
    WriteU32(&destroy[20], 29);
    WriteU32(&destroy[24], 2);
    destroy[28] = 'L';
    destroy[29] = 'R';
    destroy[30] = 'R';
    // 64 bytes hold the whole message. With 30 the last byte is cut and the remote length drops
    // from 2 to 1, so a reader stays inside the buffer. 27 is less than the fixed part, and the
    // call fails.
    struct Case {
        uint32_t capacity;
        HostResult result;
        uint32_t size;
        uint32_t remoteSize;
    } cases[] = {{64, DP_OK, 31, 2}, {30, DP_OK, 30, 1}, {27, DPERR_BUFFERTOOSMALL, 0, 0}};
    for (const Case& c : cases) {
        network.PushSystem(1, destroy);
        std::vector<uint8_t> buffer(c.capacity, 0xEE);
        // from starts at 9 so that the check for 0, the sender of system messages, cannot pass by
        // accident.
        uint32_t from = 9, to = 0, size = c.capacity;
        EXPECT_EQ(NetReceive(&a.connection, &from, &to, 1, buffer.data(), &size), c.result) << c.capacity;
        if (c.result != DP_OK)
            continue;
        EXPECT_EQ(from, 0u);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(ReadU32(&buffer[20]), 29u);
        EXPECT_EQ(ReadU32(&buffer[24]), c.remoteSize);
        EXPECT_EQ(buffer[28], 'L');
    }
    // The first message already removed the peer, so the later ones also show that a destroy for a
    // player without a peer is harmless.
    EXPECT_EQ(a.Peer(2), nullptr) << "the destroyed player's peer went";
    // The message is taken off the queue even when the call fails, so a caller cannot fetch it
    // again with a larger buffer.
    EXPECT_TRUE(network.queues[1].empty()) << "a fixed part that does not fit is dropped";
}

TEST_F(NetPackets, MalformedAndStrayPacketsAreDroppedAndKeepNothing)
{
    auto data = [](uint32_t sequence, std::vector<uint8_t> payload) {
        NetPacket p;
        p.sequence = sequence;
        p.data = std::move(payload);
        return WriteNetPacket(p);
    };
    std::vector<uint8_t> claimsMore = data(0, {1, 2});
    // Byte 13 holds the data length: the packet claims 200 bytes but carries 2.
    WriteU32(&claimsMore[13], 200);
    std::vector<uint8_t> wrongTotal = data(0, {1, 2});
    // Byte 5 holds the total size: 22 is one less than the 23 bytes that arrive.
    WriteU32(&wrongTotal[5], 22);
    std::vector<uint8_t> longControl = Control(NetPacketAck, 0);
    longControl.push_back(0);
    std::vector<uint8_t> badType = Control(NetPacketAck, 0);
    badType[0] = 4;
    struct Case {
        const char* name;
        uint32_t from;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"short", 1, std::vector<uint8_t>(20, 0)},
        {"dataLength past the end", 1, claimsMore},
        {"totalSize not what arrived", 1, wrongTotal},
        {"control packet with data", 1, longControl},
        {"unknown type", 1, badType},
        {"unknown sender", 9, data(0, {1})},
        {"sequence 0xFFFFFFFF", 1, data(0xFFFFFFFFu, {1})},
    };
    for (const Case& c : cases) {
        network.queues[2].push_back({c.from, 2, c.bytes});
        uint8_t buffer[64];
        uint32_t from = 0, to = 0, size = sizeof buffer;
        // Received one at a time because Drain would skip the failure that is checked here.
        EXPECT_EQ(NetReceive(&b.connection, &from, &to, 1, buffer, &size), E_FAIL_RESULT) << c.name;
    }
    // The expected sequence must stay at 0, or the real first packet from player 1 would later be
    // taken for a duplicate.
    EXPECT_EQ(b.Peer(1)->nextExpectedSequence, 0u);
    EXPECT_EQ(CountStoredPackets(b.Peer(1)), 0u);
    EXPECT_EQ(FindNetPeer(b.connection.currentSession, 9), nullptr);
}

TEST_F(NetPackets, SoakWithLossDuplicatesAndReordering)
{
    network.dropRate = 0.20;
    network.duplicateRate = 0.05;
    network.reorderWithin = 3;
    // The fixed seed gives the same message lengths on every run.
    std::mt19937 sizes(3);
    std::vector<std::string> toB, toA;
    auto text = [&](char tag, int i) {
        const int length = std::uniform_int_distribution<int>(1, 191)(sizes);
        std::string s(static_cast<size_t>(length), tag);
        // The limit keeps the number inside the string: at most five digits, fewer for short
        // texts. Length 3 allows four bytes with the terminator, so message 42 begins "000". From
        // length 6 on the terminator is part of the text, so texts are compared by their full
        // length.
        std::snprintf(s.data(), s.size() + 1 > 6 ? 6 : s.size() + 1, "%05d", i);
        s.resize(static_cast<size_t>(length), tag);
        return s;
    };
    for (int i = 0; i < 2000; i++) {
        toB.push_back(text('b', i));
        toA.push_back(text('a', i));
    }
    std::vector<std::string> gotA, gotB;
    size_t sentA = 0, sentB = 0;
    // The cap on rounds turns a stalled exchange into a failed comparison below instead of an
    // endless loop.
    for (int round = 0; round < 20000 && (gotA.size() < toA.size() || gotB.size() < toB.size()); round++) {
        // A few messages on the way at a time, as a game sends them; the soak stays cheap
        // under the sanitizers.
        for (int k = 0; k < 4 && sentB < toB.size() && CountStoredPackets(a.Peer(2)) < 12; k++)
            (void)a.Send(toB[sentB++], 2);
        for (int k = 0; k < 4 && sentA < toA.size() && CountStoredPackets(b.Peer(1)) < 12; k++)
            (void)b.Send(toA[sentA++], 1);
        for (const std::string& s : b.Drain())
            gotB.push_back(s);
        for (const std::string& s : a.Drain())
            gotA.push_back(s);
        // Four rounds make 1200 ms, so a packet that stays unacknowledged passes the 1000 ms limit
        // and can be probed.
        AdvanceVirtualClockForTest(300);
        // The counts are thrown away; the calls matter only for what they do to the connections.
        uint32_t count = 0;
        (void)NetMessageCount(&a.connection, 1, &count);
        (void)NetMessageCount(&b.connection, 2, &count);
    }
    EXPECT_EQ(gotB, toB);
    EXPECT_EQ(gotA, toA);
    // Everything has been delivered by now, but a lost acknowledgement can leave a packet stored
    // at its sender. With a perfect network these last rounds must clear both rings.
    network.dropRate = 0;
    network.duplicateRate = 0;
    network.reorderWithin = 0;
    for (int round = 0; round < 4; round++) {
        // More than the 1000 ms limit, so each round makes every packet still stored old enough
        // for a probe.
        AdvanceVirtualClockForTest(1100);
        uint32_t count = 0;
        (void)NetMessageCount(&a.connection, 1, &count);
        (void)NetMessageCount(&b.connection, 2, &count);
        (void)a.Drain();
        (void)b.Drain();
    }
    EXPECT_EQ(CountStoredPackets(a.Peer(2)), 0u);
    EXPECT_EQ(CountStoredPackets(b.Peer(1)), 0u);
}

// The tests that bound what a machine sends read these: game messages apart from the
// layer's acknowledgements, a broadcast once per receiver, each busiest in one second.
TEST_F(NetPackets, SentCountsKeepMessagesApartFromTheLayersPackets)
{
    // The counts belong to the whole process and not to a connection, so those left by earlier
    // tests are cleared first.
    ResetNetSentCounts();
    SetVirtualTicksForTest(5000);
    ASSERT_EQ(a.Send("one", 2), DP_OK);
    ASSERT_EQ(a.Send("two", 2), DP_OK);
    // 1500 ms after the first two, so no single second holds all three messages and the busiest
    // one has 2. B's three acknowledgements all go out in the Drain below, within one second.
    SetVirtualTicksForTest(6500);
    ASSERT_EQ(a.Send("three", 2), DP_OK);
    EXPECT_EQ(b.Drain().size(), 3u);
    NetSentCounts sent = NetSentSoFar();
    // Both machines count in this one process: A's three messages, B's three acknowledgements.
    EXPECT_EQ(sent.messages, 3u);
    EXPECT_EQ(sent.busiestMessages, 2u);
    EXPECT_EQ(sent.layerPackets, 3u);
    EXPECT_EQ(sent.busiestLayer, 3u);
    ResetNetSentCounts();
    // The counts come back as a copy, so they must be read again to see the reset.
    sent = NetSentSoFar();
    EXPECT_EQ(sent.messages + sent.busiestMessages + sent.layerPackets + sent.busiestLayer, 0u);
}
