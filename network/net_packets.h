// The reliable packet layer: every game message between machines goes through here. Each
// data packet carries a sequence number per sender and receiver; the receiver delivers in
// order and acknowledges, asks again for the first missing packet, and the sender keeps
// every unacknowledged packet and probes for it after a second. System messages pass
// through unnumbered and keep the peer list in step with the session's players.
//
// Wire (little-endian, packed): type u8, sequence u32, totalSize u32, timeStamp u32,
// dataLength u32, the data, four reserved zero bytes. Control packets are 21 bytes.
#pragma once

#include "host/system/result_codes.h"

#include <cstdint>
#include <memory>
#include <vector>

struct NetConnection;
struct NetSession;
class NetTransport;

enum NetPacketType : uint8_t {
    NetPacketData = 0,
    NetPacketResendRequest = 1,
    NetPacketAck = 2,
    NetPacketProbe = 3,
};

inline constexpr uint32_t NET_PACKET_HEADER_SIZE = 17;
inline constexpr uint32_t NET_PACKET_CONTROL_SIZE = 21;
inline constexpr uint32_t NET_PACKET_PROBE_AFTER_MS = 1000;
inline constexpr uint32_t NET_PEER_RING_START = 40;
// A ring full of unacknowledged packets doubles up to this; then the oldest goes.
inline constexpr uint32_t NET_PEER_RING_MAX = 4096;

struct NetPacket {
    uint8_t type = NetPacketData;
    uint32_t sequence = 0;
    uint32_t totalSize = NET_PACKET_CONTROL_SIZE;  // 21 + dataLength
    uint32_t timeStamp = 0;                        // ms, HostTickCount
    uint32_t dataLength = 0;
    std::vector<uint8_t> data;                     // dataLength bytes
};

// The packet's totalSize bytes as they go on the wire.
std::vector<uint8_t> WriteNetPacket(const NetPacket& packet);
// 1 when bytes are one well-formed packet: at least 21 bytes, totalSize the bytes given,
// dataLength totalSize - 21, a known type, control packets exactly 21 bytes. 0 otherwise.
[[nodiscard]] int ReadNetPacket(const uint8_t* bytes, uint32_t size, NetPacket& packet);

struct NetPeer {
    uint32_t nextExpectedSequence = 0;
    uint32_t nextSendSequence = 0;
    uint32_t ringCapacity = NET_PEER_RING_START;
    uint32_t lastWritten = 0;                       // slot index; the first packet goes to slot 1
    std::vector<std::unique_ptr<NetPacket>> ring;   // ringCapacity slots
    uint32_t id = 0;                                // the player's DPID
    NetPeer* next = nullptr;
};

NetPeer* AddNetPeer(NetSession* session, uint32_t id);
NetPeer* FindNetPeer(NetSession* session, uint32_t id);
void RemoveNetPeer(NetSession* session, uint32_t id);
// Frees the peer and every peer behind it.
void FreeNetPeer(NetPeer* peer);

// The stored packet (owned by the ring), or null.
NetPacket* StoreOutgoingPacket(NetPeer* peer, const uint8_t* data, uint32_t length);
NetPacket* FindStoredPacket(NetPeer* peer, uint32_t sequence);
void FreeStoredPackets(NetPeer* peer, uint32_t sequence);
// Stored packets of the peer (for tests and the soak).
uint32_t CountStoredPackets(const NetPeer* peer);

// What this machine has sent since the reset: one game message per receiving machine (a
// broadcast counts once for each), apart from the layer's own packets (acknowledgements,
// resend requests, probes and the resends they ask for); each also in its busiest second
// of the host clock.
struct NetSentCounts {
    uint32_t messages = 0;
    uint32_t busiestMessages = 0;
    uint32_t layerPackets = 0;
    uint32_t busiestLayer = 0;
};
NetSentCounts NetSentSoFar();
void ResetNetSentCounts();

HostResult DPlaySend(NetTransport* transport, uint32_t from, uint32_t to, uint32_t flags, const void* bytes,
                     uint32_t size);
HostResult DPlayReceive(NetTransport* transport, uint32_t* from, uint32_t* to, uint32_t flags, void* buffer,
                        uint32_t* size);

// One game message from the local player from to to, or to every peer when to is 0.
HostResult NetSend(NetConnection* connection, uint32_t from, uint32_t to, uint32_t flags, const void* data,
                   uint32_t length);
// One delivered message: a system message (from 0) or the data of one in-order packet.
// size: in, the buffer's capacity; out, the bytes written. E_FAIL when what arrived was
// for the layer itself, damaged or from no known player.
HostResult NetReceive(NetConnection* connection, uint32_t* from, uint32_t* to, uint32_t flags, void* buffer,
                      uint32_t* size);
// The transport's count for the player, then the probes; the layer's clock.
HostResult NetMessageCount(NetConnection* connection, uint32_t player, uint32_t* count);

void ProbePeer(NetTransport* transport, NetPeer* peer, uint32_t from, uint32_t now);
void ProbeAllPeers(NetTransport* transport, NetSession* session, uint32_t from);
