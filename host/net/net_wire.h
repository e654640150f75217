// What the ENet session puts on the wire: the envelopes between a guest and the host,
// and the discovery datagrams on the game port. Little-endian, field by field; every
// reader checks every field and takes nothing it cannot bound.
#pragma once

#include "host/net/net_transport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr uint16_t NET_WIRE_VERSION = 1;
inline constexpr size_t NET_NAME_MAX_BYTES = 63;
inline constexpr size_t NET_PLAYER_DATA_MAX = 64;
inline constexpr size_t NET_WIRE_MAX_PLAYERS = 8;
inline constexpr size_t NET_GAME_PAYLOAD_MAX = 4096;
// The largest envelope: a game message with its header.
inline constexpr size_t NET_ENVELOPE_MAX = NET_GAME_PAYLOAD_MAX + 16;
inline constexpr size_t NET_QUERY_SIZE = 1200;
inline constexpr size_t NET_DISCOVERY_MAX_SESSIONS = 64;

// A player as the host knows it: names, data, and its machine's address and join order.
struct NetWireMember {
    uint32_t id = 0;
    bool hasShort = false;
    bool hasLong = false;
    std::string shortName;   // at most 63 bytes, printable
    std::string longName;
    std::vector<uint8_t> data;   // at most 64 bytes
    uint32_t addressHost = 0;    // the machine's address as the host sees it (network order)
    uint16_t addressPort = 0;
    uint32_t order = 0;          // the machine's join order; 0 is the host's
};

enum NetEnvelopeKind : uint8_t {
    NET_ENV_HELLO = 1,            // guest: version, instance, rejoinId (0 on a first join)
    NET_ENV_WELCOME = 2,          // host: session flags, max players, name, members, order, nextId
    NET_ENV_REFUSE = 3,           // host: result
    NET_ENV_CREATE_PLAYER = 4,    // guest: members[0] (names and data)
    NET_ENV_PLAYER_ADDED = 5,     // host: members[0]; yours 1 for the creating machine
    NET_ENV_CREATE_REFUSED = 6,   // host: result
    NET_ENV_DESTROY_PLAYER = 7,   // guest: id
    NET_ENV_PLAYER_REMOVED = 8,   // host: id
    NET_ENV_SET_DATA = 9,         // either: id, data
    NET_ENV_GAME = 10,            // either: from, to, payload
};

struct NetEnvelope {
    uint8_t kind = 0;
    uint16_t version = NET_WIRE_VERSION;
    NetGuid instance;
    uint32_t rejoinId = 0;
    uint32_t result = 0;
    uint32_t sessionFlags = 0;
    uint32_t maxPlayers = 0;
    uint32_t order = 0;           // WELCOME: the joiner's own join order
    uint32_t nextId = 0;          // WELCOME: the number the next player will get
    std::string sessionName;
    std::vector<NetWireMember> members;
    uint8_t yours = 0;
    uint32_t id = 0;
    std::vector<uint8_t> data;
    uint32_t from = 0;
    uint32_t to = 0;
    std::vector<uint8_t> payload;
};

std::vector<uint8_t> WriteNetEnvelope(const NetEnvelope& envelope);
// 1 when bytes are one well-formed envelope, else 0 (envelope unspecified).
[[nodiscard]] int ReadNetEnvelope(const uint8_t* bytes, size_t size, NetEnvelope& envelope);

enum NetDiscoveryKind : uint8_t {
    NET_DISCOVER_SESSIONS = 1,   // guid: the application
    NET_DISCOVER_PLAYERS = 2,    // guid: the session's instance
};

struct NetDiscoveryQuery {
    uint8_t kind = NET_DISCOVER_SESSIONS;
    NetGuid guid;
};

struct NetDiscoveryAnswer {
    uint8_t kind = NET_DISCOVER_SESSIONS;
    NetGuid instance;
    NetGuid application;
    uint32_t flags = 0;
    uint32_t maxPlayers = 0;
    uint32_t currentPlayers = 0;
    std::string name;
    std::vector<NetWireMember> players;   // NET_DISCOVER_PLAYERS: id and names only
};

// A query padded to NET_QUERY_SIZE bytes.
std::vector<uint8_t> WriteNetQuery(const NetDiscoveryQuery& query);
std::vector<uint8_t> WriteNetAnswer(const NetDiscoveryAnswer& answer);
// 1 when the bytes start with the query's (answer's) mark; then ok says whether the
// whole datagram was well formed.
[[nodiscard]] int IsNetQuery(const uint8_t* bytes, size_t size);
[[nodiscard]] int ReadNetQuery(const uint8_t* bytes, size_t size, NetDiscoveryQuery& query);
[[nodiscard]] int ReadNetAnswer(const uint8_t* bytes, size_t size, NetDiscoveryAnswer& answer);

// Text from another machine: at most max bytes, every byte outside ' '..'~' made '?'.
std::string PrintableNetText(const char* text, size_t length, size_t max);
