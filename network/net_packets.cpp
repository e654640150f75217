/*
 * Adds ordering, acknowledgement and resending on top of the transport, with separate sequence
 * numbers and a ring of sent packets for each peer. NetSend stores a packet in the peer's ring
 * before sending it, and the packet normally stays there until that peer's ack frees it.
 * NetReceive takes one transport message: a system message keeps the session's peer list up to
 * date, while a peer's packet is delivered, answered or used to clear the ring. NetMessageCount
 * also probes for packets that have waited too long, so recovery of a lost last packet depends on
 * it being called regularly.
 */
#include "network/net_packets.h"

#include "network/net_wrapper.h"
#include "platform/core/little_endian.h"

#include "host/system/clock.h"
#include "host/net/net_transport.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// A transport that keeps asking for more than this is not believed.
constexpr uint32_t NET_RECEIVE_MAX = 1u << 20;

// What this machine sent, for the tests that bound it: game messages apart from the
// layer's own packets, in all and in the busiest second of the host clock (peeked, so that
// counting moves no virtual clock).
NetSentCounts g_sent;
uint32_t g_sentSecond = 0;
uint32_t g_messagesThisSecond = 0;
uint32_t g_layerThisSecond = 0;

// Seconds are whole thousands of the tick count: ticks 1999 and 2000 fall into different seconds
// and start new counts. The counter is raised before it is compared, so the current send is part
// of the busiest figure.
void CountSent(bool message)
{
    const uint32_t second = HostPeekTickCount() / 1000;
    if (second != g_sentSecond) {
        g_sentSecond = second;
        g_messagesThisSecond = 0;
        g_layerThisSecond = 0;
    }
    if (message) {
        g_sent.messages++;
        g_sent.busiestMessages = std::max(g_sent.busiestMessages, ++g_messagesThisSecond);
    } else {
        g_sent.layerPackets++;
        g_sent.busiestLayer = std::max(g_sent.busiestLayer, ++g_layerThisSecond);
    }
}

// The packet's data stays empty, and its length fields need no values here because WriteNetPacket
// works them out from the data.
NetPacket ControlPacket(uint8_t type, uint32_t sequence, uint32_t timeStamp)
{
    NetPacket packet;
    packet.type = type;
    packet.sequence = sequence;
    packet.timeStamp = timeStamp;
    return packet;
}

// Used for control packets and for data packets sent again, so a resend counts as layer traffic
// and not as a second game message. It stores nothing in the ring.
HostResult SendPacket(NetTransport* transport, uint32_t from, uint32_t to, const NetPacket& packet)
{
    const std::vector<uint8_t> bytes = WriteNetPacket(packet);
    const HostResult result =
        DPlaySend(transport, from, to, DPSEND_GUARANTEED, bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (result == DP_OK)
        CountSent(false);
    return result;
}

// The packet enters the ring before the transport is tried. If the send fails, its sequence number
// is already used, but the stored copy can still be probed for and resent. The sender's own peer
// is refused before anything is stored.
HostResult SendToPeer(NetTransport* transport, NetPeer* peer, uint32_t from, uint32_t flags, const uint8_t* data,
                      uint32_t length)
{
    if (peer->id == from)
        return E_FAIL_RESULT;
    NetPacket* packet = StoreOutgoingPacket(peer, data, length);
    if (!packet)
        return E_FAIL_RESULT;
    const std::vector<uint8_t> bytes = WriteNetPacket(*packet);
    const HostResult result = DPlaySend(transport, from, peer->id, flags, bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (result == DP_OK)
        CountSent(true);
    return result;
}

// A broadcast stores and numbers a separate packet for each peer, because sequence numbers run per
// peer. With nobody else in the session the result stays E_FAIL_RESULT.
HostResult SendToPeers(NetTransport* transport, NetSession* session, uint32_t from, uint32_t to, uint32_t flags,
                       const uint8_t* data, uint32_t length)
{
    if (to != DPID_ALLPLAYERS) {
        NetPeer* peer = FindNetPeer(session, to);
        return peer ? SendToPeer(transport, peer, from, flags, data, length) : E_FAIL_RESULT;
    }
    // The own peer is passed over, not counted: a broadcast that reached everybody else
    // succeeded, wherever the own peer stands in the list.
    HostResult result = E_FAIL_RESULT;
    for (NetPeer* peer = session->peers; peer; peer = peer->next)
        if (peer->id != from)
            result = SendToPeer(transport, peer, from, flags, data, length);
    return result;
}

// The acknowledgement of a data packet, a resend request or a probe's answer.
HostResult HandlePeerPacket(NetTransport* transport, NetPeer* peer, uint32_t from, uint32_t to,
                            const uint8_t* bytes, uint32_t received, uint8_t* buffer, uint32_t* size)
{
    NetPacket packet;
    if (!ReadNetPacket(bytes, received, packet))
        return E_FAIL_RESULT;
    switch (packet.type) {
    case NetPacketData:
        // Packets are delivered strictly in order and early ones are not kept. With 5 expected,
        // packet 7 is dropped and 5 is asked for; packet 4 is acknowledged again but not delivered
        // twice; packet 5 is acknowledged and delivered, and 6 is expected next. A dropped 7 stays
        // in the sender's ring and comes again through a later probe.
        if (packet.sequence > peer->nextExpectedSequence) {
            (void)SendPacket(transport, to, from, ControlPacket(NetPacketResendRequest, peer->nextExpectedSequence, 0));
            return E_FAIL_RESULT;
        }
        (void)SendPacket(transport, to, from, ControlPacket(NetPacketAck, packet.sequence, packet.timeStamp));
        if (packet.sequence < peer->nextExpectedSequence)
            return E_FAIL_RESULT;
        // From here the packet counts as delivered. What doesn't fit the caller's buffer is cut
        // off and won't come again, since the ack has already been sent, so the buffer must hold
        // the largest game message.
        peer->nextExpectedSequence++;
        {
            const uint32_t copied = std::min(packet.dataLength, *size);
            if (copied)
                std::memcpy(buffer, packet.data.data(), copied);
            *size = copied;
        }
        return DP_OK;
    case NetPacketResendRequest:
        // The resent packet keeps its original sequence number, so the receiver can put it in its
        // place. If it is no longer stored, the request gets no answer.
        if (NetPacket* stored = FindStoredPacket(peer, packet.sequence))
            (void)SendPacket(transport, to, from, *stored);
        return E_FAIL_RESULT;
    case NetPacketAck:
        FreeStoredPackets(peer, packet.sequence);
        // Control packets end in E_FAIL_RESULT even when handled, because they bring nothing for
        // the game. A caller must therefore not read that result as an empty queue or a broken
        // connection.
        return E_FAIL_RESULT;
    case NetPacketProbe:
        // A probe for a packet already delivered means its ack was lost: ack it again, or
        // the sender probes it for ever.
        if (packet.sequence >= peer->nextExpectedSequence)
            (void)SendPacket(transport, to, from, ControlPacket(NetPacketResendRequest, packet.sequence, 0));
        else
            (void)SendPacket(transport, to, from, ControlPacket(NetPacketAck, packet.sequence, packet.timeStamp));
        return E_FAIL_RESULT;
    default:
        return E_FAIL_RESULT;
    }
}

struct SystemLayout {
    uint32_t fixedSize;
    int slots;              // data slots (offset, size pairs)
    uint32_t firstSlot;     // offset of the first pair
};

// Each pair is an offset followed by a size, 8 bytes in all. The destroy message has its pairs at
// 12 and 20, so the second size is read at 24. Types not named here are copied as their plain
// fixed part, without data blocks.
SystemLayout LayoutOf(uint32_t type)
{
    switch (type) {
    case DPSYS_CREATEPLAYERORGROUP:
        return {NET_SYS_CREATE_SIZE, 1, 16};
    case DPSYS_DESTROYPLAYERORGROUP:
        return {NET_SYS_DESTROY_SIZE, 2, 12};
    case DPSYS_SETPLAYERORGROUPDATA:
        return {NET_SYS_SETDATA_SIZE, 1, 12};
    default:
        return {NET_SYS_PLAIN_SIZE, 0, 0};
    }
}

// Copies a system message: its fixed part, then each data block right behind it, cut to
// what the buffer holds, every size field telling what was copied.
HostResult CopySystemMessage(NetSession* session, const uint8_t* message, uint32_t length, uint8_t* buffer,
                             uint32_t* size)
{
    if (length < NET_SYS_PLAIN_SIZE)
        return E_FAIL_RESULT;
    const uint32_t type = ReadU32(message);
    const SystemLayout layout = LayoutOf(type);
    if (length < layout.fixedSize)
        return E_FAIL_RESULT;
    // This is decided before anything is written, so a buffer too small for the fixed part leaves
    // the buffer and the peer list as they were.
    if (*size < layout.fixedSize)
        return DPERR_BUFFERTOOSMALL;
    std::memcpy(buffer, message, layout.fixedSize);
    uint32_t at = layout.fixedSize;
    for (int slot = 0; slot < layout.slots; slot++) {
        const uint32_t field = layout.firstSlot + (8 * slot);
        const uint32_t offset = ReadU32(message + field);
        uint32_t dataSize = ReadU32(message + field + 4);
        // Subtracting from length avoids the overflow that offset + dataSize could have. With
        // length 60, offset 56 and size 8, only 4 bytes remain, so the block is treated as empty
        // and the rest of the message is still used.
        if (offset > length || dataSize > length - offset)
            dataSize = 0;
        // The subtraction can't go below zero: at starts at the fixed size, which fits the buffer,
        // and grows only by what was copied within the space left.
        const uint32_t copied = std::min(dataSize, *size - at);
        if (copied)
            std::memcpy(buffer + at, message + offset, copied);
        // Offsets are rewritten to point into the caller's buffer, where the blocks lie close
        // together. An empty block gets offset 0, so readers must look at the size first.
        WriteU32(buffer + field, copied ? at : 0);
        WriteU32(buffer + field + 4, copied);
        at += copied;
    }
    if (type == DPSYS_CREATEPLAYERORGROUP) {
        // The name record travels without names.
        WriteU32(buffer + 24, 16);
        WriteU32(buffer + 28, 0);
        WriteU32(buffer + 32, 0);
        WriteU32(buffer + 36, 0);
    }
    *size = at;
    // The peer list changes here, as the message is copied, before the caller acts on it. Groups
    // use the same message types and are passed over. A create message for a known player keeps
    // the existing peer, since a fresh one would lose its sequence numbers and unacknowledged
    // packets.
    if (type == DPSYS_CREATEPLAYERORGROUP || type == DPSYS_DESTROYPLAYERORGROUP) {
        const uint32_t playerType = ReadU32(message + 4);
        const uint32_t id = ReadU32(message + 8);
        if (playerType == DPPLAYERTYPE_PLAYER) {
            if (type == DPSYS_DESTROYPLAYERORGROUP)
                RemoveNetPeer(session, id);
            else if (!FindNetPeer(session, id))
                AddNetPeer(session, id);
        }
    }
    return DP_OK;
}

}  // namespace

// Both length fields come from packet.data, not from the packet's own totalSize and dataLength.
// The data is written at NET_PACKET_HEADER_SIZE into a buffer of NET_PACKET_CONTROL_SIZE + length
// bytes, so the header size must not exceed the control size.
std::vector<uint8_t> WriteNetPacket(const NetPacket& packet)
{
    const uint32_t length = static_cast<uint32_t>(packet.data.size());
    std::vector<uint8_t> bytes(NET_PACKET_CONTROL_SIZE + length, 0);
    bytes[0] = packet.type;
    WriteU32(&bytes[1], packet.sequence);
    WriteU32(&bytes[5], NET_PACKET_CONTROL_SIZE + length);
    WriteU32(&bytes[9], packet.timeStamp);
    WriteU32(&bytes[13], length);
    if (length)
        std::memcpy(&bytes[NET_PACKET_HEADER_SIZE], packet.data.data(), length);
    return bytes;
}

// Both length fields must agree with the size that actually arrived, and packets other than data
// packets may carry no data. All checks come before the first assignment, so a refused packet
// leaves the output untouched. The type check relies on NetPacketProbe being the highest type.
int ReadNetPacket(const uint8_t* bytes, uint32_t size, NetPacket& packet)
{
    if (!bytes || size < NET_PACKET_CONTROL_SIZE)
        return 0;
    const uint8_t type = bytes[0];
    const uint32_t totalSize = ReadU32(bytes + 5);
    const uint32_t dataLength = ReadU32(bytes + 13);
    if (type > NetPacketProbe || totalSize != size || dataLength != size - NET_PACKET_CONTROL_SIZE)
        return 0;
    if (type != NetPacketData && size != NET_PACKET_CONTROL_SIZE)
        return 0;
    packet.type = type;
    packet.sequence = ReadU32(bytes + 1);
    packet.totalSize = totalSize;
    packet.timeStamp = ReadU32(bytes + 9);
    packet.dataLength = dataLength;
    packet.data.assign(bytes + NET_PACKET_HEADER_SIZE, bytes + NET_PACKET_HEADER_SIZE + dataLength);
    return 1;
}

// The new peer goes to the front of the list and belongs to it until removed. Duplicates are not
// looked for, so callers check with FindNetPeer first. The ring is given its full size here
// because StoreOutgoingPacket refuses a peer whose ring and capacity differ.
NetPeer* AddNetPeer(NetSession* session, uint32_t id)
{
    if (!session)
        return nullptr;
    auto* peer = new (std::nothrow) NetPeer;
    if (!peer)
        return nullptr;
    peer->ring.resize(peer->ringCapacity);
    peer->id = id;
    peer->next = session->peers;
    session->peers = peer;
    return peer;
}

NetPeer* FindNetPeer(NetSession* session, uint32_t id)
{
    if (!session)
        return nullptr;
    for (NetPeer* peer = session->peers; peer; peer = peer->next)
        if (peer->id == id)
            return peer;
    return nullptr;
}

void RemoveNetPeer(NetSession* session, uint32_t id)
{
    if (!session)
        return;
    // Working on the link instead of the peer lets the first entry be removed like any other. The
    // walk goes on after a match, so every entry with this id goes.
    NetPeer** link = &session->peers;
    while (*link) {
        NetPeer* peer = *link;
        if (peer->id == id) {
            *link = peer->next;
            // FreeNetPeer frees the whole chain from its argument on; without this cut, the peers
            // behind this one would be freed while still in the session's list.
            peer->next = nullptr;
            FreeNetPeer(peer);
        } else {
            link = &peer->next;
        }
    }
}

void FreeNetPeer(NetPeer* peer)
{
    while (peer) {
        NetPeer* next = peer->next;
        delete peer;
        peer = next;
    }
}

// The returned packet is still owned by the ring. Growing the ring moves only the owning pointers,
// so the packet itself stays where it is until it is freed or its slot is used again.
NetPacket* StoreOutgoingPacket(NetPeer* peer, const uint8_t* data, uint32_t length)
{
    if (!peer || peer->ring.size() != peer->ringCapacity || peer->ringCapacity == 0)
        return nullptr;
    uint32_t slot = (peer->lastWritten + 1) % peer->ringCapacity;
    if (peer->ring[slot] && peer->ringCapacity < NET_PEER_RING_MAX) {
        // Full of unacknowledged packets: a freed one could never be resent, so the ring
        // grows, the new slots going in right after the last written one.
        const uint32_t added = std::min(peer->ringCapacity, NET_PEER_RING_MAX - peer->ringCapacity);
        std::vector<std::unique_ptr<NetPacket>> grown(peer->ringCapacity + added);
        // With capacity 4, last written slot 1 and 4 slots added, packets 0 and 1 stay, 2 and 3
        // move to 6 and 7, and 2 to 5 are free. The next slot is still 2, and the packets keep
        // their order around the ring.
        for (uint32_t i = 0; i < peer->ringCapacity; i++)
            grown[(i < slot) ? i : (i + added)] = std::move(peer->ring[i]);
        peer->ring = std::move(grown);
        peer->ringCapacity += added;
    }
    std::unique_ptr<NetPacket> packet(new (std::nothrow) NetPacket);
    // Once the ring has reached NET_PEER_RING_MAX it grows no more, and the oldest packet gives up
    // its slot here even if it was never acknowledged.
    peer->ring[slot].reset();
    peer->lastWritten = slot;
    if (!packet)
        return nullptr;
    packet->type = NetPacketData;
    // The number is taken only once the packet exists. A failed allocation therefore leaves no gap
    // in the sequence, which the receiver would otherwise keep asking to have filled.
    packet->sequence = peer->nextSendSequence++;
    packet->totalSize = NET_PACKET_CONTROL_SIZE + length;
    packet->timeStamp = HostTickCount();
    packet->dataLength = length;
    if (length)
        packet->data.assign(data, data + length);
    peer->ring[slot] = std::move(packet);
    return peer->ring[slot].get();
}

NetPacket* FindStoredPacket(NetPeer* peer, uint32_t sequence)
{
    if (!peer)
        return nullptr;
    for (auto& slot : peer->ring)
        if (slot && slot->sequence == sequence)
            return slot.get();
    return nullptr;
}

// An ack covers just its own sequence number: an ack for 8 leaves an unacknowledged 7 stored.
void FreeStoredPackets(NetPeer* peer, uint32_t sequence)
{
    if (!peer)
        return;
    for (auto& slot : peer->ring)
        if (slot && slot->sequence == sequence)
            slot.reset();
}

NetSentCounts NetSentSoFar()
{
    return g_sent;
}

void ResetNetSentCounts()
{
    g_sent = {};
    g_sentSecond = 0;
    g_messagesThisSecond = 0;
    g_layerThisSecond = 0;
}

uint32_t CountStoredPackets(const NetPeer* peer)
{
    if (!peer)
        return 0;
    return static_cast<uint32_t>(std::count_if(peer->ring.begin(), peer->ring.end(), [](const auto& p) { return !!p; }));
}

HostResult DPlaySend(NetTransport* transport, uint32_t from, uint32_t to, uint32_t flags, const void* bytes,
                     uint32_t size)
{
    if (!transport || to == from)
        return E_FAIL_RESULT;
    // Asking for the player's data without a buffer tests whether the player exists. DP_OK and
    // DPERR_BUFFERTOOSMALL both mean that it does; any other result is returned and nothing is
    // sent.
    uint32_t dataSize = 0;
    const HostResult exists = transport->GetPlayerData(to, nullptr, &dataSize, 0);
    if (exists != DP_OK && exists != DPERR_BUFFERTOOSMALL)
        return exists;
    return transport->Send(from, to, flags, bytes, size);
}

HostResult DPlayReceive(NetTransport* transport, uint32_t* from, uint32_t* to, uint32_t flags, void* buffer,
                        uint32_t* size)
{
    if (!transport)
        return E_FAIL_RESULT;
    return transport->Receive(from, to, flags, buffer, size);
}

HostResult NetSend(NetConnection* connection, uint32_t from, uint32_t to, uint32_t flags, const void* data,
                   uint32_t length)
{
    if (!connection || !connection->currentSession || !connection->directPlay2)
        return E_FAIL_RESULT;
    if (length && !data)
        return E_FAIL_RESULT;
    return SendToPeers(connection->directPlay2, connection->currentSession, from, to, flags,
                       static_cast<const uint8_t*>(data), length);
}

// On entry size holds the room in buffer, and on success the bytes written to it.
HostResult NetReceive(NetConnection* connection, uint32_t* from, uint32_t* to, uint32_t flags, void* buffer,
                      uint32_t* size)
{
    if (!connection || !connection->currentSession || !connection->directPlay2 || !from || !to || !size ||
        (*size && !buffer))
        return E_FAIL_RESULT;
    NetTransport* transport = connection->directPlay2;
    std::vector<uint8_t> message(NET_PACKET_CONTROL_SIZE);
    uint32_t received = 0;
    for (;;) {
        received = static_cast<uint32_t>(message.size());
        const HostResult result = DPlayReceive(transport, from, to, flags, message.data(), &received);
        if (result == DP_OK)
            break;
        if (result != DPERR_BUFFERTOOSMALL)
            return result;
        // A retry makes sense only with a larger buffer; a size that is no larger would repeat the
        // same call for ever. The upper bound keeps a wrong size from causing a huge allocation.
        if (received <= message.size() || received > NET_RECEIVE_MAX)
            return E_FAIL_RESULT;
        message.assign(received, 0);
    }
    if (received > message.size())
        return E_FAIL_RESULT;
    // Whatever the transport says, a message here is for this machine's player.
    if (LocalNetPlayer)
        *to = LocalNetPlayer->id;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    if (*from == DPID_SYSMSG)
        return CopySystemMessage(connection->currentSession, message.data(), received, out, size);
    // Without a peer there is no expected sequence number to check against, so the packet is
    // dropped without an ack.
    NetPeer* peer = FindNetPeer(connection->currentSession, *from);
    if (!peer)
        return E_FAIL_RESULT;
    return HandlePeerPacket(transport, peer, *from, *to, message.data(), received, out, size);
}

HostResult NetMessageCount(NetConnection* connection, uint32_t player, uint32_t* count)
{
    if (!connection || !connection->directPlay2 || !count)
        return E_FAIL_RESULT;
    // Probing runs even when the count fails, and the result tells only about the count.
    const HostResult result = connection->directPlay2->GetMessageCount(player, count);
    if (connection->currentSession)
        ProbeAllPeers(connection->directPlay2, connection->currentSession, player);
    return result;
}

// Finds losses that no later packet reveals, such as that of the last one sent. Resetting the time
// stamp limits each packet to one probe per waiting period. The unsigned difference survives the
// tick counter's wrap: now = 5 and a stamp of 0xFFFFFFFB give 10 ms.
void ProbePeer(NetTransport* transport, NetPeer* peer, uint32_t from, uint32_t now)
{
    for (auto& slot : peer->ring) {
        if (!slot || static_cast<uint32_t>(now - slot->timeStamp) <= NET_PACKET_PROBE_AFTER_MS)
            continue;
        (void)SendPacket(transport, from, peer->id, ControlPacket(NetPacketProbe, slot->sequence, now));
        slot->timeStamp = now;
    }
}

void ProbeAllPeers(NetTransport* transport, NetSession* session, uint32_t from)
{
    if (!session)
        return;
    const uint32_t now = HostTickCount();
    for (NetPeer* peer = session->peers; peer; peer = peer->next)
        ProbePeer(transport, peer, from, now);
}
