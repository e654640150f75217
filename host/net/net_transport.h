// Network sessions as the game was written against them: one service provider, sessions
// found by application, players with names and data, guaranteed and plain messages, and
// the system messages about players that come and go, a new host and a lost session.
// The ENet session (net_session.cpp) and the tests' fakes implement NetTransport.
#pragma once

#include "host/system/result_codes.h"

#include <cstdint>
#include <memory>
#include <string>

struct NetGuid {
    uint8_t bytes[16] = {};
};
bool operator==(const NetGuid& a, const NetGuid& b);
bool IsZeroGuid(const NetGuid& guid);

// Session description.
struct DPSESSIONDESC2 {
    uint32_t size = 80;
    uint32_t flags = 0;            // DPSESSION_*
    NetGuid instance;              // this session; zero when creating
    NetGuid application;           // the game's identity; sessions are listed by it
    uint32_t maxPlayers = 0;
    uint32_t currentPlayers = 0;
    std::string name;
    std::string password;
    uint32_t reserved1 = 0;
    uint32_t reserved2 = 0;
    uint32_t user1 = 0;
    uint32_t user2 = 0;
    uint32_t user3 = 0;
    uint32_t user4 = 0;
};

// A player's names as a caller hands them over: either may be null.
struct DPNAME {
    uint32_t size = 16;
    uint32_t flags = 0;
    const char* shortName = nullptr;
    const char* longName = nullptr;
};

// The provider's capabilities: ten u32 (40 bytes where the game was written).
struct DPCAPS {
    uint32_t size = 40;
    uint32_t flags = 0;          // DPCAPS_*
    uint32_t maxBufferSize = 0;
    uint32_t maxQueueSize = 0;
    uint32_t maxPlayers = 0;
    uint32_t hundredBaud = 0;
    uint32_t latency = 0;
    uint32_t maxLocalPlayers = 0;
    uint32_t headerLength = 0;
    uint32_t timeout = 0;
};

inline constexpr uint32_t DPCAPS_ISHOST = 0x02;
inline constexpr uint32_t DPCAPS_GUARANTEEDOPTIMIZED = 0x40;

inline constexpr uint32_t DPSESSION_MIGRATEHOST = 0x04;
inline constexpr uint32_t DPSESSION_KEEPALIVE = 0x40;

inline constexpr uint32_t DPOPEN_JOIN = 0x01;
inline constexpr uint32_t DPOPEN_CREATE = 0x02;
inline constexpr uint32_t DPESC_TIMEDOUT = 0x01;
inline constexpr uint32_t DPENUMPLAYERS_SESSION = 0x10;
inline constexpr uint32_t DPGETCAPS_GUARANTEED = 0x01;
inline constexpr uint32_t DPSEND_GUARANTEED = 0x01;
inline constexpr uint32_t DPRECEIVE_ALL = 0x01;
inline constexpr uint32_t DPSET_GUARANTEED = 0x01;
inline constexpr uint32_t DPPLAYERTYPE_PLAYER = 1;
inline constexpr uint32_t DPID_SYSMSG = 0;
inline constexpr uint32_t DPID_ALLPLAYERS = 0;

// System message types (the first u32 of a message from DPID 0).
inline constexpr uint32_t DPSYS_ADDPLAYERTOGROUP = 0x007;
inline constexpr uint32_t DPSYS_CREATEPLAYERORGROUP = 0x003;
inline constexpr uint32_t DPSYS_DELETEPLAYERFROMGROUP = 0x021;
inline constexpr uint32_t DPSYS_DESTROYPLAYERORGROUP = 0x005;
inline constexpr uint32_t DPSYS_HOST = 0x101;
inline constexpr uint32_t DPSYS_SESSIONLOST = 0x031;
inline constexpr uint32_t DPSYS_SETPLAYERORGROUPDATA = 0x102;
inline constexpr uint32_t DPSYS_SETPLAYERORGROUPNAME = 0x103;

// System messages: little-endian u32 fields; a data slot holds the data's offset from the
// message's start and the data follows the fixed part. Names are never carried.
//   CREATE  (40 bytes): type, player type, id, current players, data offset, data size,
//                       a 16-byte name record (size 16, flags 0, two zero name slots).
//   DESTROY (28 bytes): type, player type, id, local data offset, local size,
//                       remote data offset, remote size.
//   SETDATA (20 bytes): type, player type, id, data offset, data size.
//   HOST, SESSIONLOST (4 bytes): type.
inline constexpr uint32_t NET_SYS_CREATE_SIZE = 40;
inline constexpr uint32_t NET_SYS_DESTROY_SIZE = 28;
inline constexpr uint32_t NET_SYS_SETDATA_SIZE = 20;
inline constexpr uint32_t NET_SYS_PLAIN_SIZE = 4;

// Enumeration callbacks return 1 to go on, 0 to stop.
using NetEnumSessionsCallback = int (*)(const DPSESSIONDESC2* desc, uint32_t* timeout, uint32_t flags, void* context);
using NetEnumPlayersCallback = int (*)(uint32_t id, uint32_t playerType, const DPNAME* name, uint32_t flags,
                                       void* context);

class NetTransport {
public:
    virtual ~NetTransport() = default;

    virtual HostResult GetCaps(DPCAPS* caps, uint32_t flags) = 0;
    // Synchronous: every session of filter's application found, then one last call
    // with DPESC_TIMEDOUT and a null description.
    virtual HostResult EnumSessions(const DPSESSIONDESC2* filter, uint32_t timeout, NetEnumSessionsCallback callback,
                                    void* context, uint32_t flags) = 0;
    // DPOPEN_CREATE hosts desc; DPOPEN_JOIN joins the session of desc's instance.
    virtual HostResult Open(const DPSESSIONDESC2* desc, uint32_t flags) = 0;
    virtual HostResult Close() = 0;
    // DPERR_BUFFERTOOSMALL with the size needed in size when desc is null or size short.
    virtual HostResult GetSessionDesc(DPSESSIONDESC2* desc, uint32_t* size) = 0;
    // Instance null: the open session's players; else, with DPENUMPLAYERS_SESSION, those
    // of a listed session.
    virtual HostResult EnumPlayers(const NetGuid* instance, NetEnumPlayersCallback callback, void* context,
                                   uint32_t flags) = 0;
    virtual HostResult CreatePlayer(uint32_t* id, const DPNAME* name, const void* data, uint32_t dataSize,
                                    uint32_t flags) = 0;
    virtual HostResult DestroyPlayer(uint32_t id) = 0;
    virtual HostResult SetPlayerData(uint32_t id, const void* data, uint32_t size, uint32_t flags) = 0;
    // DPERR_BUFFERTOOSMALL with the size in size when data is null or too small.
    virtual HostResult GetPlayerData(uint32_t id, void* data, uint32_t* size, uint32_t flags) = 0;
    virtual HostResult Send(uint32_t from, uint32_t to, uint32_t flags, const void* data, uint32_t size) = 0;
    // DPERR_NOMESSAGES when none waits; DPERR_BUFFERTOOSMALL with the size needed (the
    // message stays). A system message comes from DPID_SYSMSG.
    virtual HostResult Receive(uint32_t* from, uint32_t* to, uint32_t flags, void* data, uint32_t* size) = 0;
    // Messages waiting for the player, system messages included.
    virtual HostResult GetMessageCount(uint32_t player, uint32_t* count) = 0;
    // The DPID of the host machine's player; 0 while it has none.
    virtual HostResult SessionHostPlayer(uint32_t* id) = 0;
    // 1 when this machine is alone in its session (nobody is left, and nobody left it
    // with a goodbye) and a machine it lost there plays on without it (the two sides each
    // took the other for gone): asks the machines lost for up to waitMs of real time. 0
    // otherwise, at once when this machine is not alone or lost nobody.
    virtual int SplitFromLostMachines(uint32_t waitMs)
    {
        (void)waitMs;
        return 0;
    }
};

// The one provider: its identity and name.
extern const NetGuid HOST_NET_PROVIDER_GUID;
inline constexpr char HOST_NET_PROVIDER_NAME[] = "Internet TCP/IP Connection For DirectPlay";

// Calls callback(guid, name, context) once per provider.
void HostNetEnumerateProviders(void (*callback)(const NetGuid* guid, const char* name, void* context), void* context);

// A transport of the provider in out; DPERR_UNAVAILABLE when the network cannot start,
// DPERR_INVALIDPARAMS for an unknown provider.
[[nodiscard]] HostResult HostNetCreateTransport(const NetGuid& provider, std::unique_ptr<NetTransport>& out);

// Waits up to milliseconds of real time for a message of any open session; the virtual
// clock moves by the time waited.
void HostNetWait(uint32_t milliseconds);
// A count of the messages queued in every open session so far; HostNetWaitAfter returns at
// once when one came after that count was read. Read it before looking at the queues, and
// a message that arrives between the look and the wait cannot be slept through.
uint64_t HostNetArrivals();
void HostNetWaitAfter(uint64_t seen, uint32_t milliseconds);

// For tests: transports come from factory (null: the ENet session again); unavailable
// makes every creation answer DPERR_UNAVAILABLE.
using NetTransportFactory = std::unique_ptr<NetTransport> (*)();
void SetNetTransportFactoryForTest(NetTransportFactory factory);
void SetNetUnavailableForTest(int unavailable);
