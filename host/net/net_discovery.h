// Finding sessions: our own query datagrams to the game port of the broadcast address, the
// loopback address and BIRDWOOD_NET_HOSTS, and the answers gathered for a while. Also the
// one gate every datagram and connection of the network passes: under
// BIRDWOOD_NET_LOOPBACK=1 nothing leaves 127.0.0.0/8, whoever named the address.
#pragma once

#include "host/net/net_wire.h"

#include <cstdint>
#include <vector>

inline constexpr uint16_t NET_DEFAULT_PORT = 28510;
inline constexpr uint32_t NET_DISCOVERY_MS = 500;

struct NetAddress {
    uint32_t host = 0;   // network byte order, as ENet keeps it
    uint16_t port = 0;
};

// 1 under BIRDWOOD_NET_LOOPBACK=1.
int NetLoopbackOnly();
// BIRDWOOD_NET_PORT, else the default.
uint16_t NetGamePort();
// 1 when address may be reached; a refusal is counted.
int NetAddressAllowed(const NetAddress& address);
uint32_t NetRefusedCountForTest();

// Where queries go: 255.255.255.255, 127.0.0.1 and each BIRDWOOD_NET_HOSTS entry, on the
// game port.
std::vector<NetAddress> NetDiscoveryTargets();

struct NetFoundSession {
    NetDiscoveryAnswer answer;
    NetAddress address;   // where the answer came from
};

// Sends query to every target and gathers answers of its kind for milliseconds of real
// time (the virtual clock moves by as much); at most NET_DISCOVERY_MAX_SESSIONS, one per
// instance. Damaged answers are dropped and counted.
void NetDiscover(const NetDiscoveryQuery& query, const std::vector<NetAddress>& targets, uint32_t milliseconds,
                 std::vector<NetFoundSession>& found);

// The one place a datagram leaves: refused (0) outside the gate. socket is an ENetSocket.
int NetSendDatagram(int socket, const NetAddress& address, const uint8_t* bytes, size_t size);

// Counts of damaged datagrams and envelopes dropped in this process.
uint32_t NetDamagedCountForTest();
void NetCountDamaged();
