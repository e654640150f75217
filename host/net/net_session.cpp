/*
 * Runs a game session over ENet as a star: guests connect to one host, which numbers the players,
 * relays messages between guests and reports changes. Calls from the game change state under lock_
 * and post work to a service thread, which handles the ENet traffic while it runs; arrivals become
 * inbox_ entries that Receive hands out in order. When a host is lost and the session allows it,
 * the remaining player's machine with the lowest join order takes over and the others reconnect to
 * it. Join looks up the address in g_listed, so a session must have been listed first.
 */
#include "host/net/net_session.h"

#include "host/system/clock.h"
#include "host/system/environment.h"
#include "host/net/net_discovery.h"
#include "host/net/net_wire.h"

#include <enet/enet.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <thread>

const NetGuid HOST_NET_PROVIDER_GUID = {{0x62, 0x69, 0x72, 0x64, 0x77, 0x6F, 0x6F, 0x64, 0x2D, 0x75, 0x64, 0x70, 0x2D,
                                        0x6E, 0x65, 0x74}};

namespace {

// A plain pointer without a lock: set it before another thread can create a transport.
NetTransportFactory g_factory = nullptr;
std::atomic<int> g_unavailable{0};
// Atomic because a test changes it while service threads read it on each pass and for arriving
// datagrams.
std::atomic<int> g_cutOff{0};

// Messages of every open session wake HostNetWait.
std::mutex g_waitLock;
std::condition_variable g_waitSignal;
// Counts messages queued by all sessions of the process, under g_waitLock. A waiter compares it
// with the value it saw earlier, so an arrival between its last check and its wait is not missed.
uint64_t g_arrivals = 0;

// Raises the count under the lock and notifies after releasing it, so a woken waiter does not run
// into a held mutex. Enqueue calls this while holding lock_, so code that holds g_waitLock must
// not take lock_.
void SignalArrival()
{
    {
        std::lock_guard<std::mutex> hold(g_waitLock);
        g_arrivals++;
    }
    g_waitSignal.notify_all();
}

// 1,048,576 bytes. It limits what one machine may have waiting on the host, relays included, and
// what a guest holds from its host; ENet gets the same number for its own waiting data.
constexpr size_t NET_MACHINE_QUEUE_MAX = 1u << 20;
constexpr uint32_t NET_PEER_TIMEOUT_MIN_MS = 5000;
constexpr uint32_t NET_PEER_TIMEOUT_MAX_MS = 10000;
constexpr uint32_t NET_JOIN_WAIT_MS = 5000;
// Longer than NET_PEER_TIMEOUT_MAX_MS: machines notice a silent host at different moments, and one
// that notices late must still find the window open.
constexpr uint32_t NET_REJOIN_MS = 15000;
constexpr uint32_t NET_REJOIN_RETRY_MS = 250;
// The byte alone does not make a datagram a wake: Intercept also checks that it came from this
// session's own wake socket.
constexpr uint8_t NET_WAKE_BYTE = 0x57;
// A machine that leaves says so in its goodbye: only a machine that went silent may still
// play on somewhere.
constexpr uint32_t NET_LEAVING_DATA = 1;
// "Are you still in this session?" to a machine taken for lost, and its answer: a magic,
// the kind and the session's instance. The answer is no larger than the question.
constexpr uint8_t NET_SPLIT_MAGIC[5] = {'B', 'W', 'S', 'P', 'L'};
constexpr uint8_t NET_SPLIT_ASK = 1;
constexpr uint8_t NET_SPLIT_ANSWER = 2;
// Five bytes of magic, one of kind and sixteen of instance: 22 in all. Intercept compares this
// exact length before HearSplit reads at fixed offsets.
constexpr size_t NET_SPLIT_SIZE = 5 + 1 + 16;
constexpr size_t NET_LOST_MAX = 8;
constexpr size_t NET_DEPARTED_MAX = 64;
constexpr uint32_t NET_SPLIT_ASK_EVERY_MS = 100;
// A machine left alone asks this often while it plays on: the machines it lost may end
// their game, and stop answering, before it ends its own.
constexpr uint32_t NET_ALONE_ASK_EVERY_MS = 500;
constexpr uint32_t NET_VIRTUAL_WAIT_CAP_MS = 2000;
constexpr uint32_t NET_SERVICE_MS = 2;
// How long leaving waits for its last messages and goodbyes to be taken.
constexpr int NET_CLOSE_WAIT_MS = 1000;
constexpr size_t NET_CHANNELS = 2;
constexpr uint32_t NET_MAX_PEERS = NET_WIRE_MAX_PLAYERS;
// Where a silenced peer's sends go when there is no wake socket: nothing listens there.
constexpr uint16_t NET_DISCARD_PORT = 9;

// The sessions this process listed last: where each instance answered from.
std::mutex g_listedLock;
// Keyed by the raw bytes of the instance. A newer answer replaces the address and entries are not
// taken out, so an entry does not prove that the session still runs.
std::map<std::string, NetAddress> g_listed;

std::string GuidKey(const NetGuid& guid)
{
    return std::string(reinterpret_cast<const char*>(guid.bytes), sizeof guid.bytes);
}

std::once_flag g_enetOnce;
bool g_enetReady = false;

// Starts ENet once for the process. The result is kept, so a failed start is reported to later
// callers without another try.
bool StartEnet()
{
    std::call_once(g_enetOnce, [] { g_enetReady = enet_initialize() == 0; });
    return g_enetReady;
}

// The real time a wait took moves the virtual clock by as much, up to a cap.
void ChargeVirtualClock(std::chrono::steady_clock::time_point since, uint32_t cap)
{
    if (!HostClockIsVirtual())
        return;
    // The cap keeps a slow wait from moving the game's time too far: with a cap of 2000, a wait of
    // 3200 ms charges 2000 and one of 40 ms charges 40.
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since);
    HostSleep(std::min<uint32_t>(static_cast<uint32_t>(waited.count()), cap));
}

// A player as this machine knows it. On a guest the peer is null for every member; on a host that
// took over it stays null for a guest until that guest has come back.
struct Member {
    NetWireMember wire;
    ENetPeer* peer = nullptr;   // host: the machine's connection; null for the host's own
};

// A message waiting for Receive. source serves as a key for finding whose byte count to lower and
// is not followed, because the connection may be gone by the time the game reads the message.
struct Inbound {
    uint32_t from = 0;
    std::vector<uint8_t> bytes;
    ENetPeer* source = nullptr;   // the connection it came through (null: made here)
    uint32_t hostOrder = 0;       // the host as it stood when the message was queued
};

// Bytes of one machine's messages the host relays that the target has not yet taken.
// ENet frees a relayed packet on the service thread, sometimes under lock_ (a peer reset),
// and after the machine may be gone: hence an atomic the packet shares.
using RelayCount = std::shared_ptr<std::atomic<size_t>>;

// Rides in a relayed packet's userData and tells RelayPacketFreed which count to lower, and by how
// much. It shares ownership of the count, so the Machine may be erased first.
struct RelayTicket {
    RelayCount count;
    size_t size = 0;
};

// ENet calls this when it lets a packet go, whether delivered or dropped, so relayed bytes are
// given back on both ways out. It takes no lock, since the caller may already hold lock_.
void RelayPacketFreed(ENetPacket* packet)
{
    auto* ticket = static_cast<RelayTicket*>(packet->userData);
    packet->userData = nullptr;
    if (!ticket)
        return;
    ticket->count->fetch_sub(ticket->size);
    delete ticket;
}

// A connection to the host, entered when ENet reports it. welcomed stays false until its HELLO is
// accepted; before that it gets no broadcasts and cannot create a player.
struct Machine {
    ENetPeer* peer = nullptr;
    uint32_t order = 0;
    bool welcomed = false;
    // Raised in Enqueue and lowered in Receive.
    size_t queued = 0;   // bytes of its messages waiting here
    RelayCount relayed = std::make_shared<std::atomic<size_t>>(0);
    // When it connected: a machine that has not said hello within NET_HELLO_WAIT_MS holds a
    // place for nobody and is let go.
    std::chrono::steady_clock::time_point connected = std::chrono::steady_clock::now();
};
constexpr uint32_t NET_HELLO_WAIT_MS = 5000;


// lock_ is not recursive. Methods that run under it append to posted_ themselves, because Post
// would take it again. Pointers from FindMember and FindMachine point into vectors, so they hold
// only until the vector changes or the lock is released.
class EnetSession : public NetTransport {
public:
    // Closing joins the service thread, which would otherwise go on using a destroyed object.
    // After an earlier Close this does nothing.
    ~EnetSession() override { Close(); }

    HostResult GetCaps(DPCAPS* caps, uint32_t) override
    {
        if (!caps)
            return DPERR_INVALIDPARAMS;
        std::lock_guard<std::mutex> hold(lock_);
        *caps = DPCAPS{};
        caps->size = 40;
        // A guest can become the host during a session, so the flag is worked out from hosting_ on
        // each call.
        caps->flags = DPCAPS_GUARANTEEDOPTIMIZED | (hosting_ ? DPCAPS_ISHOST : 0);
        caps->maxBufferSize = NET_GAME_PAYLOAD_MAX;
        caps->maxPlayers = 4;
        caps->maxLocalPlayers = 1;
        caps->timeout = NET_PEER_TIMEOUT_MIN_MS;
        return DP_OK;
    }

    // Blocks for the discovery time, then reports each session found. The addresses go into
    // g_listed before the first callback, so Join and EnumPlayers can look them up from then on.
    // No lock is held during callbacks. A callback that returns 0 ends the listing at once,
    // without the closing call.
    HostResult EnumSessions(const DPSESSIONDESC2* filter, uint32_t, NetEnumSessionsCallback callback, void* context,
                            uint32_t) override
    {
        if (!callback)
            return DPERR_INVALIDPARAMS;
        NetDiscoveryQuery query;
        query.kind = NET_DISCOVER_SESSIONS;
        if (filter)
            query.guid = filter->application;
        std::vector<NetFoundSession> found;
        NetDiscover(query, NetDiscoveryTargets(), NET_DISCOVERY_MS, found);
        {
            std::lock_guard<std::mutex> hold(g_listedLock);
            for (const auto& f : found)
                g_listed[GuidKey(f.answer.instance)] = f.address;
        }
        for (const auto& f : found) {
            DPSESSIONDESC2 desc;
            desc.flags = f.answer.flags;
            desc.instance = f.answer.instance;
            desc.application = f.answer.application;
            desc.maxPlayers = f.answer.maxPlayers;
            desc.currentPlayers = f.answer.currentPlayers;
            desc.name = f.answer.name;
            uint32_t timeout = 0;
            if (!callback(&desc, &timeout, 0, context))
                return DP_OK;
        }
        uint32_t timeout = 0;
        // The closing call has no session and carries DPESC_TIMEDOUT, which tells the caller that
        // the list is complete.
        callback(nullptr, &timeout, DPESC_TIMEDOUT, context);
        return DP_OK;
    }

    HostResult Open(const DPSESSIONDESC2* desc, uint32_t flags) override
    {
        if (!desc)
            return DPERR_INVALIDPARAMS;
        if (open_)
            return DPERR_GENERIC;
        // Create is tested first, so it wins when both flags are set.
        if (flags & DPOPEN_CREATE)
            return Create(*desc);
        if (flags & DPOPEN_JOIN)
            return Join(*desc);
        return DPERR_INVALIDPARAMS;
    }

    HostResult Close() override
    {
        if (!open_)
            return DP_OK;
        // A plain disconnect drops what is still queued, and overtakes reliable data on the
        // wire: the last messages before leaving would be lost. Later lets them go first.
        Post([this] {
            // Set before the first disconnect: Handle then treats the disconnections that follow
            // as our own leaving and neither loses players nor takes over the host's role.
            closing_ = true;
            for (size_t i = 0; i < host_->peerCount; i++)
                if (host_->peers[i].state == ENET_PEER_STATE_CONNECTED)
                    enet_peer_disconnect_later(&host_->peers[i], NET_LEAVING_DATA);
            enet_host_flush(host_);
        });
        StopService(true);
        return DP_OK;
    }

    HostResult GetSessionDesc(DPSESSIONDESC2* desc, uint32_t* size) override
    {
        if (!size)
            return DPERR_INVALIDPARAMS;
        std::lock_guard<std::mutex> hold(lock_);
        if (!open_)
            return DPERR_NOCONNECTION;
        // The text lengths include their terminators: a name of 4 characters and an empty password
        // need 80 + 5 + 1 = 86. A caller may pass a null desc to learn this size first.
        const uint32_t needed = 80 + static_cast<uint32_t>(desc_.name.size() + 1 + desc_.password.size() + 1);
        if (!desc || *size < needed) {
            *size = needed;
            return DPERR_BUFFERTOOSMALL;
        }
        *desc = desc_;
        // The count is taken from members_ at the moment of the call; the one stored in desc_ is
        // not kept up to date.
        desc->currentPlayers = static_cast<uint32_t>(members_.size());
        return DP_OK;
    }

    // Lists the players of a session seen earlier, by asking its host again, or of the open
    // session. Both ways fill a local copy first, so the callback runs without lock_ and may call
    // back into this object.
    HostResult EnumPlayers(const NetGuid* instance, NetEnumPlayersCallback callback, void* context,
                           uint32_t flags) override
    {
        if (!callback)
            return DPERR_INVALIDPARAMS;
        std::vector<NetWireMember> list;
        if (instance && (flags & DPENUMPLAYERS_SESSION)) {
            NetAddress where;
            {
                std::lock_guard<std::mutex> hold(g_listedLock);
                const auto at = g_listed.find(GuidKey(*instance));
                if (at == g_listed.end())
                    return DPERR_NOSESSIONS;
                where = at->second;
            }
            NetDiscoveryQuery query;
            query.kind = NET_DISCOVER_PLAYERS;
            query.guid = *instance;
            std::vector<NetFoundSession> found;
            NetDiscover(query, {where}, NET_DISCOVERY_MS, found);
            // No answer in time is reported like an unlisted session: the host may have gone since
            // it was listed.
            if (found.empty())
                return DPERR_NOSESSIONS;
            list = found.front().answer.players;
        } else {
            std::lock_guard<std::mutex> hold(lock_);
            if (!open_)
                return DPERR_NOCONNECTION;
            for (const auto& m : members_)
                list.push_back(m.wire);
        }
        for (const auto& m : list) {
            DPNAME name;
            // These pointers lead into the local list and hold only for the length of the
            // callback.
            name.shortName = m.hasShort ? m.shortName.c_str() : nullptr;
            name.longName = m.hasLong ? m.longName.c_str() : nullptr;
            if (!callback(m.id, DPPLAYERTYPE_PLAYER, &name, 0, context))
                break;
        }
        return DP_OK;
    }

    // Adds this machine's one player. A host numbers it itself and tells its guests. A guest sends
    // a request and blocks until FromHost sets createAnswer_, the session closes or
    // NET_JOIN_WAIT_MS passes; without an answer it returns DPERR_CANTCREATEPLAYER.
    HostResult CreatePlayer(uint32_t* id, const DPNAME* name, const void* data, uint32_t dataSize,
                            uint32_t) override
    {
        if (!id || dataSize > NET_PLAYER_DATA_MAX || (dataSize && !data))
            return DPERR_INVALIDPARAMS;
        NetWireMember wire;
        if (name && name->shortName) {
            wire.hasShort = true;
            wire.shortName = PrintableNetText(name->shortName, std::strlen(name->shortName), NET_NAME_MAX_BYTES);
        }
        if (name && name->longName) {
            wire.hasLong = true;
            wire.longName = PrintableNetText(name->longName, std::strlen(name->longName), NET_NAME_MAX_BYTES);
        }
        if (dataSize)
            wire.data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + dataSize);
        std::unique_lock<std::mutex> hold(lock_);
        if (!open_)
            return DPERR_NOCONNECTION;
        if (localId_ != 0)
            return DPERR_CANTADDPLAYER;
        if (hosting_) {
            if (members_.size() >= desc_.maxPlayers)
                return DPERR_CANTADDPLAYER;
            wire.id = nextId_++;
            // The machine that created the session has join order 0; guests are numbered from 1.
            wire.order = 0;
            wire.addressHost = selfAddress_.host;
            wire.addressPort = selfAddress_.port;
            members_.push_back({wire, nullptr});
            localId_ = wire.id;
            *id = wire.id;
            // Released before Post, which takes lock_ itself.
            hold.unlock();
            NetEnvelope added;
            added.kind = NET_ENV_PLAYER_ADDED;
            added.members = {wire};
            Post([this, added] { Broadcast(added, nullptr); });
            return DP_OK;
        }
        // Cleared before the request goes out, so an answer to an earlier request cannot end this
        // wait.
        createAnswer_ = 0;
        NetEnvelope request;
        request.kind = NET_ENV_CREATE_PLAYER;
        request.members = {wire};
        hold.unlock();
        Post([this, request] { SendTo(hostPeer_, request, 0); });
        hold.lock();
        const auto start = std::chrono::steady_clock::now();
        // wait_for gives up lock_ while it waits, which lets the service thread store the answer.
        answered_.wait_for(hold, std::chrono::milliseconds(NET_JOIN_WAIT_MS),
                           [this] { return createAnswer_ != 0 || !open_; });
        hold.unlock();
        ChargeVirtualClock(start, NET_VIRTUAL_WAIT_CAP_MS);
        hold.lock();
        if (createAnswer_ == 1) {
            *id = localId_;
            return DP_OK;
        }
        return createAnswer_ == 2 ? createRefusal_ : DPERR_CANTCREATEPLAYER;
    }

    HostResult DestroyPlayer(uint32_t id) override
    {
        std::unique_lock<std::mutex> hold(lock_);
        if (!open_)
            return DPERR_NOCONNECTION;
        if (id != 0 && id != localId_ && hosting_) {
            // The host lets a guest's machine go (one that broke the game's rules): its
            // players are lost to everyone, as when it leaves.
            Member* member = FindMember(id);
            if (!member || !member->peer)
                return DPERR_INVALIDPLAYER;
            ENetPeer* peer = member->peer;
            // Disconnecting is left to the service thread, which owns the ENet host. The machine
            // is looked up again there, because it may have left before the work runs.
            posted_.push_back([this, peer] {
                std::lock_guard<std::mutex> again(lock_);
                if (FindMachine(peer))
                    DropFlooder(peer);
            });
            return DP_OK;
        }
        if (id == 0 || id != localId_)
            return DPERR_INVALIDPLAYER;
        Member gone;
        RemoveMember(id, &gone);
        // Cleared under the same lock as the removal, so Send refuses this player from here on and
        // CreatePlayer may be called again.
        localId_ = 0;
        const bool hosting = hosting_;
        hold.unlock();
        NetEnvelope e;
        if (hosting) {
            e.kind = NET_ENV_PLAYER_REMOVED;
            e.id = id;
            Post([this, e] { Broadcast(e, nullptr); });
        } else {
            e.kind = NET_ENV_DESTROY_PLAYER;
            e.id = id;
            Post([this, e] { SendTo(hostPeer_, e, 0); });
        }
        return DP_OK;
    }

    // Replaces a player's data here, then sends it on. A host may set it for any member and tells
    // all its guests; a guest may set only its own and tells the host, which passes it on.
    HostResult SetPlayerData(uint32_t id, const void* data, uint32_t size, uint32_t) override
    {
        if (size > NET_PLAYER_DATA_MAX || (size && !data))
            return DPERR_INVALIDPARAMS;
        std::unique_lock<std::mutex> hold(lock_);
        if (!open_)
            return DPERR_NOCONNECTION;
        Member* member = FindMember(id);
        if (!member || (!hosting_ && id != localId_))
            return DPERR_INVALIDPLAYER;
        member->wire.data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        NetEnvelope e;
        e.kind = NET_ENV_SET_DATA;
        e.id = id;
        // The posted work gets its own copy, as the member may change or leave before it is sent.
        e.data = member->wire.data;
        const bool hosting = hosting_;
        hold.unlock();
        if (hosting)
            Post([this, e] { Broadcast(e, nullptr); });
        else
            Post([this, e] { SendTo(hostPeer_, e, 0); });
        return DP_OK;
    }

    HostResult GetPlayerData(uint32_t id, void* data, uint32_t* size, uint32_t) override
    {
        if (!size)
            return DPERR_INVALIDPARAMS;
        std::lock_guard<std::mutex> hold(lock_);
        // A player who has left can still be read here until the game takes its DESTROY message.
        const NetWireMember* member = FindVisibleWire(id);
        if (!open_ || !member)
            return DPERR_INVALIDPLAYER;
        const uint32_t needed = static_cast<uint32_t>(member->data.size());
        // Passing null or too small a buffer returns the needed size. Empty data succeeds even
        // with a null buffer.
        if (needed && (!data || *size < needed)) {
            *size = needed;
            return DPERR_BUFFERTOOSMALL;
        }
        if (needed)
            std::memcpy(data, member->data.data(), needed);
        *size = needed;
        return DP_OK;
    }

    // Queues one message for another player; DP_OK means it was accepted, not delivered. A host
    // sends straight to the target's connection, while a guest sends to the host, which relays
    // when the target is another guest.
    HostResult Send(uint32_t from, uint32_t to, uint32_t flags, const void* data, uint32_t size) override
    {
        if (size > NET_GAME_PAYLOAD_MAX || (size && !data))
            return DPERR_INVALIDPARAMS;
        std::unique_lock<std::mutex> hold(lock_);
        if (!open_)
            return DPERR_NOCONNECTION;
        if (from == 0 || from != localId_)
            return DPERR_INVALIDPLAYER;
        const Member* target = FindMember(to);
        if (!target || to == from)
            return DPERR_INVALIDPLAYER;
        NetEnvelope e;
        e.kind = NET_ENV_GAME;
        e.from = from;
        e.to = to;
        // Copied here, so the caller may reuse its buffer as soon as this returns.
        e.payload.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        // Channel 0 is sent reliably and channel 1 is not. The channel also tells a relaying host
        // which of the two the sender chose.
        const int channel = (flags & DPSEND_GUARANTEED) ? 0 : 1;
        const bool hosting = hosting_;
        // The host picks the connection now, under lock_. A guest leaves hostPeer_ to be read on
        // the service thread, because reconnecting replaces it there.
        ENetPeer* via = hosting ? target->peer : nullptr;
        hold.unlock();
        Post([this, e, channel, via, hosting] { SendTo(hosting ? via : hostPeer_, e, channel); });
        return DP_OK;
    }

    // Hands out the oldest message. If the buffer is too small the message stays queued and its
    // size is returned, so the same message can be asked for again. Taking one also gives its
    // bytes back to the sender's allowance and moves the session view to the time it was queued.
    HostResult Receive(uint32_t* from, uint32_t* to, uint32_t, void* data, uint32_t* size) override
    {
        if (!from || !to || !size)
            return DPERR_INVALIDPARAMS;
        std::lock_guard<std::mutex> hold(lock_);
        if (inbox_.empty())
            return DPERR_NOMESSAGES;
        Inbound& message = inbox_.front();
        const uint32_t length = static_cast<uint32_t>(message.bytes.size());
        if (!data || *size < length) {
            *size = length;
            return DPERR_BUFFERTOOSMALL;
        }
        if (length)
            std::memcpy(data, message.bytes.data(), length);
        *size = length;
        *from = message.from;
        *to = localId_;
        // ENet reuses its peer slots, so an old message can match a newer machine whose count is
        // lower. std::min then stops the unsigned count from wrapping below zero.
        if (Machine* machine = FindMachine(message.source))
            machine->queued -= std::min(machine->queued, message.bytes.size());
        else if (message.source)
            fromHostQueued_ -= std::min(fromHostQueued_, message.bytes.size());
        shownHostOrder_ = message.hostOrder;
        // The length test covers the read at offset 8, where EnqueueDestroy puts the player's
        // number. From here on the player can no longer be looked up.
        if (message.from == DPID_SYSMSG && length >= NET_SYS_DESTROY_SIZE &&
            ReadLe32(message.bytes.data()) == DPSYS_DESTROYPLAYERORGROUP)
            ForgetDeparted(ReadLe32(message.bytes.data() + 8));
        inbox_.pop_front();
        return DP_OK;
    }

    HostResult GetMessageCount(uint32_t, uint32_t* count) override
    {
        if (!count)
            return DPERR_INVALIDPARAMS;
        std::lock_guard<std::mutex> hold(lock_);
        *count = static_cast<uint32_t>(inbox_.size());
        // Everything queued has been taken: the session is seen as it stands.
        if (inbox_.empty())
            shownHostOrder_ = hostOrder_;
        return DP_OK;
    }

    // Finds the host as the game should see it now. Suppose order 1 takes over from order 0: until
    // the first message queued after the change is taken, this still gives the player of order 0,
    // found in departed_ if it has already been removed. The result is 0 when that machine has no
    // player.
    HostResult SessionHostPlayer(uint32_t* id) override
    {
        if (!id)
            return DPERR_INVALIDPARAMS;
        std::lock_guard<std::mutex> hold(lock_);
        *id = 0;
        for (const auto& m : members_)
            if (m.wire.order == shownHostOrder_)
                *id = m.wire.id;
        for (const auto& m : departed_)
            if (*id == 0 && m.order == shownHostOrder_)
                *id = m.id;
        return DP_OK;
    }

    // Blocks until a lost machine is known to play on (1) or the time runs out (0). With waitMs
    // 250 it asks at about 0, 100 and 200 ms and gives up at about 300. With 0 it reports what is
    // already known and sends nothing.
    int SplitFromLostMachines(uint32_t waitMs) override
    {
        std::vector<NetAddress> lost;
        std::vector<uint8_t> ask;
        {
            std::lock_guard<std::mutex> hold(lock_);
            // Not alone: others are here, or were and said goodbye as they ended the game.
            if (!open_ || lost_.empty() || members_.size() > 1 || companionLeft_)
                return 0;
            if (splitSeen_)
                return 1;
            // Copied under lock_, since the service thread may add to lost_ while this call
            // sleeps.
            lost = lost_;
            ask = SplitDatagram(NET_SPLIT_ASK);
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        for (;;) {
            {
                std::lock_guard<std::mutex> hold(lock_);
                if (splitSeen_)
                    return 1;
            }
            if (std::chrono::steady_clock::now() >= until)
                return 0;
            // Asked again in each round because a datagram may be lost. It is posted because the
            // socket belongs to the service thread.
            Post([this, lost, ask] {
                for (const auto& where : lost)
                    if (NetAddressAllowed(where))
                        (void)NetSendDatagram(static_cast<int>(host_->socket), where, ask.data(), ask.size());
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(NET_SPLIT_ASK_EVERY_MS));
        }
    }

    // Test seams.
    void SendRaw(std::vector<uint8_t> bytes)
    {
        // Bytes go out just as given, without WriteNetEnvelope, so a test can send the host
        // something damaged.
        Post([this, bytes] {
            if (!hostPeer_)
                return;
            ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
            if (packet && enet_peer_send(hostPeer_, 0, packet) < 0)
                enet_packet_destroy(packet);
        });
    }
    // Ends the session without a goodbye, so the other machines see only silence until their
    // connections time out.
    void Abandon() { StopService(false); }
    uint16_t BoundPort()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return open_ ? selfAddress_.port : 0;
    }

private:
    // State shared by the game thread and the service thread, under lock_.
    std::mutex lock_;
    std::condition_variable answered_;
    bool open_ = false;
    bool hosting_ = false;
    // Set when this machine takes over from a lost host. Such a session no longer answers
    // discovery queries, and its guests may claim their old players while the window is open.
    bool migrated_ = false;
    DPSESSIONDESC2 desc_;
    std::vector<Member> members_;
    std::vector<Machine> machines_;   // host: its guests
    // Starts at 1 because 0 stands for no player. Guests keep it up to date too, since any of them
    // may have to hand out numbers later.
    uint32_t nextId_ = 1;
    uint32_t localId_ = 0;
    // The host gives out join orders as machines are welcomed. ownOrder_ is this machine's,
    // hostOrder_ belongs to whoever hosts now, and nextOrder_ is for the next newcomer. A machine
    // keeps its order through a takeover, so all machines choose the same successor.
    uint32_t ownOrder_ = 0;
    uint32_t hostOrder_ = 0;
    uint32_t nextOrder_ = 1;
    std::deque<Inbound> inbox_;
    // The game reads the session as it stood when the message it last took was queued: a
    // machine that left stays a member until its DESTROY is taken, and the host changes
    // with the first message queued after the change. Otherwise a message a machine sent
    // just before it left would be judged against a session it is no longer in.
    std::vector<NetWireMember> departed_;
    uint32_t shownHostOrder_ = 0;
    // Guest: bytes from the host waiting in inbox_, the counterpart of Machine::queued.
    size_t fromHostQueued_ = 0;
    int joinAnswer_ = 0;          // 1 welcomed, 2 refused
    HostResult joinRefusal_ = DPERR_GENERIC;
    int createAnswer_ = 0;        // 1 created, 2 refused
    HostResult createRefusal_ = DPERR_CANTCREATEPLAYER;
    // Used as a flag: 1 while a new host waits for guests to come back, 0 otherwise. The time
    // itself is in rejoinUntil_.
    uint32_t rejoinDeadline_ = 0;
    NetAddress selfAddress_;
    // Work for the service thread, run in the order it was added. ENet hosts are not thread-safe,
    // so the game thread sends by leaving work here.
    std::vector<std::function<void()>> posted_;

    // Owned by the service thread once it runs.
    ENetHost* host_ = nullptr;
    ENetPeer* hostPeer_ = nullptr;   // a guest's connection to the host
    std::thread service_;
    std::atomic<bool> stop_{false};
    // closing_ is set once goodbyes are being sent, closed_ once no peer is left connected.
    // StopService waits for the second.
    std::atomic<bool> closing_{false};
    std::atomic<bool> closed_{false};
    // A guest stops trying to reach the new host at this time; a new host stops waiting for its
    // guests at this time.
    std::chrono::steady_clock::time_point rejoinUntil_;
    // Hosting: since when each of the host's places has held a connection request that has
    // not completed (ENet would keep it for its own timeout of about 30 s).
    std::chrono::steady_clock::time_point halfOpenSince_[NET_MAX_PEERS] = {};
    bool halfOpen_[NET_MAX_PEERS] = {};
    std::chrono::steady_clock::time_point retryAt_;
    NetAddress rejoinAddress_;
    bool rejoining_ = false;

    // The session whose Serve runs on this thread, null on other threads. It leads the static
    // Intercept to its session and tells Post whether a wake is needed.
    static thread_local EnetSession* serving_;
    // Atomic with servicePort_ because WakeService reads both without lock_.
    std::atomic<int> wakeSocket_{-1};
    std::atomic<uint16_t> servicePort_{0};
    uint16_t wakePort_ = 0;
    int dropPercent_ = 0;           // service thread only
    std::vector<NetAddress> lost_;  // under lock_: machines that went silent, where they were
    std::vector<ENetAddress> silencedFrom_;  // service thread: cut off, each peer's real address
    bool splitSeen_ = false;        // under lock_
    std::chrono::steady_clock::time_point nextAloneAsk_;  // under lock_
    bool companionLeft_ = false;    // under lock_: a machine left this one with a goodbye
    std::minstd_rand dropRandom_;

    // Hands work to the service thread; a session that is not open drops it. Must not be called
    // with lock_ held.
    void Post(std::function<void()> work)
    {
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (!open_)
                return;
            posted_.push_back(std::move(work));
        }
        // On the service thread itself no wake is needed, since Serve looks at posted_ again on
        // its next pass.
        if (serving_ != this)
            WakeService();
    }

    // The service thread sleeps in ENet's wait on its socket between passes: one byte from
    // our own wake socket ends that wait, so that work posted by the game (a send) goes out
    // at once rather than at the next pass.
    // Under lock_.
    void NoteLost(const ENetAddress& address)
    {
        // An address is kept once, and once NET_LOST_MAX are held a new one is left out.
        const NetAddress where{address.host, address.port};
        for (const auto& a : lost_)
            if (a.host == where.host && a.port == where.port)
                return;
        if (lost_.size() < NET_LOST_MAX)
            lost_.push_back(where);
    }

    // Layout: magic at 0, kind at 5, instance from 6 to 21. Needs lock_, as it reads desc_.
    std::vector<uint8_t> SplitDatagram(uint8_t kind)
    {
        std::vector<uint8_t> b(NET_SPLIT_SIZE, 0);
        std::memcpy(b.data(), NET_SPLIT_MAGIC, sizeof NET_SPLIT_MAGIC);
        b[5] = kind;
        std::memcpy(b.data() + 6, desc_.instance.bytes, 16);
        return b;
    }

    // Service thread. A question for our session means the asker took us for lost and
    // played on: the session has split, whoever asked. An answer counts only from a
    // machine we lost.
    void HearSplit(const uint8_t* b, const NetAddress& from)
    {
        // Built under lock_ and sent after it is released. It stays empty unless a question for
        // our session came in, and so also decides whether anything is sent.
        std::vector<uint8_t> answer;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (!open_ || std::memcmp(b + 6, desc_.instance.bytes, 16) != 0)
                return;
            if (b[5] == NET_SPLIT_ASK) {
                splitSeen_ = true;
                answer = SplitDatagram(NET_SPLIT_ANSWER);
            } else if (b[5] == NET_SPLIT_ANSWER) {
                for (const auto& a : lost_)
                    if (a.host == from.host && a.port == from.port)
                        splitSeen_ = true;
            }
        }
        if (!answer.empty() && NetAddressAllowed(from))
            (void)NetSendDatagram(static_cast<int>(host_->socket), from, answer.data(), answer.size());
    }

    // The test seam for a lossy network: on loopback only, BIRDWOOD_NET_DROP percent of what
    // arrives is dropped as if the wire had lost it.
    bool DropsThis()
    {
        if (dropPercent_ == 0)
            return false;
        // With 30 percent, remainders 0 to 29 of 100 drop the datagram.
        return static_cast<int>(dropRandom_() % 100) < dropPercent_;
    }

    void ReadDropSeam()
    {
        dropPercent_ = 0;
        const char* drop = std::getenv(HOST_ENV_NET_DROP);
        if (!drop || !NetLoopbackOnly())
            return;
        const int percent = std::atoi(drop);
        // Held to 0 through 90, so a value of 100 still lets about one datagram in ten through.
        // Text that is not a number gives 0.
        dropPercent_ = percent < 0 ? 0 : (percent > 90 ? 90 : percent);
        dropRandom_.seed(std::random_device{}());
    }

    // Without a wake socket this does nothing, and posted work goes out on the next pass instead,
    // after about NET_SERVICE_MS. A lost wake costs the same short delay.
    void WakeService()
    {
        const int wake = wakeSocket_.load();
        const uint16_t port = servicePort_.load();
        if (wake < 0 || port == 0)
            return;
        const uint8_t byte = NET_WAKE_BYTE;
        (void)NetSendDatagram(wake, {htonl(INADDR_LOOPBACK), port}, &byte, 1);
    }

    // Opens a loopback socket on a port picked by the system. Failure is not fatal, because the
    // wake only shortens a wait.
    void OpenWakeSocket()
    {
        const int wake = socket(AF_INET, SOCK_DGRAM, 0);
        if (wake < 0)
            return;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(wake, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            getsockname(wake, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            close(wake);
            return;
        }
        // Read back so that Intercept can recognise our own wakes by their sender, and so that
        // BlackHole has a port to aim at.
        wakePort_ = ntohs(address.sin_port);
        servicePort_ = selfAddress_.port;
        wakeSocket_ = wake;
    }

    void CloseWakeSocket()
    {
        // The exchange hands the descriptor to one caller, so a second call finds -1 and closes
        // nothing.
        const int wake = wakeSocket_.exchange(-1);
        servicePort_ = 0;
        if (wake >= 0)
            close(wake);
    }

    // Needs lock_. The number 0 matches nobody, so callers may pass an unset id.
    Member* FindMember(uint32_t id)
    {
        for (auto& m : members_)
            if (m.wire.id == id && id != 0)
                return &m;
        return nullptr;
    }

    // Like FindMember, but also finds players who have left and whose DESTROY the game has not yet
    // taken. Sending uses FindMember instead, so a departed player can be read but not written to.
    const NetWireMember* FindVisibleWire(uint32_t id) const
    {
        for (const auto& m : members_)
            if (m.wire.id == id && id != 0)
                return &m.wire;
        for (const auto& m : departed_)
            if (m.id == id && id != 0)
                return &m;
        return nullptr;
    }

    void ForgetDeparted(uint32_t id)
    {
        departed_.erase(std::remove_if(departed_.begin(), departed_.end(),
                                       [id](const NetWireMember& m) { return m.id == id; }),
                        departed_.end());
    }

    static uint32_t ReadLe32(const uint8_t* b)
    {
        // Byte 0 is the lowest: 05 01 00 00 reads as 261. Put32 writes the same order.
        return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
               (static_cast<uint32_t>(b[3]) << 24);
    }

    // Needs lock_. A null peer matches nothing, which matters because messages made here and the
    // host's own player have one.
    Machine* FindMachine(ENetPeer* peer)
    {
        if (!peer)
            return nullptr;
        for (auto& m : machines_)
            if (m.peer == peer)
                return &m;
        return nullptr;
    }

    void RemoveMember(uint32_t id, Member* out)
    {
        for (auto it = members_.begin(); it != members_.end(); ++it)
            if (it->wire.id == id) {
                // Copied out before the erase. When the number is unknown, out is left as it was.
                if (out)
                    *out = *it;
                members_.erase(it);
                return;
            }
    }

    // Creates the ENet host; port 0 lets the system choose one. It runs before the service thread
    // starts, so it may set selfAddress_ without lock_.
    ENetHost* MakeHost(uint16_t port)
    {
        ENetAddress address{NetLoopbackOnly() ? htonl(INADDR_LOOPBACK) : ENET_HOST_ANY, port};
        ENetHost* host = enet_host_create(&address, NET_MAX_PEERS, NET_CHANNELS, 0, 0);
        if (!host)
            return nullptr;
        // ENet turns broadcasting on for a new host, so loopback-only mode turns it off again.
        if (NetLoopbackOnly())
            enet_socket_set_option(host->socket, ENET_SOCKOPT_BROADCAST, 0);
        // ENet itself then refuses packets larger than an envelope may be, before they reach
        // ReadNetEnvelope.
        host->maximumPacketSize = NET_ENVELOPE_MAX;
        host->maximumWaitingData = NET_MACHINE_QUEUE_MAX;
        // Discovery, wake and split datagrams share the game port with ENet's traffic and are
        // picked out there.
        host->intercept = Intercept;
        ENetAddress bound{};
        // The port is read back because 0 may have been asked for. WakeService sends to it, and
        // the host's own player entry carries it.
        if (enet_socket_get_address(host->socket, &bound) == 0)
            selfAddress_ = {address.host, bound.port};
        return host;
    }

    // Opens the game port and starts hosting. The fields are set without lock_ because the service
    // thread does not run yet; StartService must stay last.
    HostResult Create(const DPSESSIONDESC2& desc)
    {
        if (!StartEnet())
            return DPERR_UNAVAILABLE;
        host_ = MakeHost(NetGamePort());
        if (!host_)
            return DPERR_GENERIC;
        desc_ = desc;
        desc_.name = PrintableNetText(desc.name.c_str(), desc.name.size(), NET_NAME_MAX_BYTES);
        // A count of 0 or one above the wire's limit becomes that limit.
        if (desc_.maxPlayers == 0 || desc_.maxPlayers > NET_WIRE_MAX_PLAYERS)
            desc_.maxPlayers = NET_WIRE_MAX_PLAYERS;
        std::random_device random;
        // A fresh random instance tells this session from others of the same application. A HELLO
        // must repeat it to be let in.
        for (auto& b : desc_.instance.bytes)
            b = static_cast<uint8_t>(random());
        hosting_ = true;
        ownOrder_ = 0;
        hostOrder_ = 0;
        open_ = true;
        StartService();
        return DP_OK;
    }

    // Connects to a session listed earlier and blocks until the host welcomes or refuses this
    // machine or NET_JOIN_WAIT_MS passes. The player itself is created afterwards, with
    // CreatePlayer.
    HostResult Join(const DPSESSIONDESC2& desc)
    {
        if (!StartEnet())
            return DPERR_UNAVAILABLE;
        NetAddress where;
        {
            std::lock_guard<std::mutex> hold(g_listedLock);
            const auto at = g_listed.find(GuidKey(desc.instance));
            if (at == g_listed.end())
                return DPERR_NOSESSIONS;
            where = at->second;
        }
        // A guest takes any free port and keeps this ENet host when it reconnects after a
        // takeover. The new host compares its address and port with those the old host had noted.
        host_ = MakeHost(0);
        if (!host_)
            return DPERR_GENERIC;
        desc_ = desc;
        hosting_ = false;
        joinAnswer_ = 0;
        open_ = true;
        // Done before the thread starts, so that Handle can tell the host's connection from others
        // by comparing with hostPeer_.
        hostPeer_ = Connect(where);
        if (!hostPeer_) {
            open_ = false;
            // No thread has been started on this way out, so the ENet host is destroyed here
            // directly.
            enet_host_destroy(host_);
            host_ = nullptr;
            return DPERR_NOCONNECTION;
        }
        StartService();
        std::unique_lock<std::mutex> hold(lock_);
        const auto start = std::chrono::steady_clock::now();
        answered_.wait_for(hold, std::chrono::milliseconds(NET_JOIN_WAIT_MS), [this] { return joinAnswer_ != 0; });
        // Copied before StopService, so the result rests on what was known when the wait ended.
        const int answer = joinAnswer_;
        const HostResult refusal = joinRefusal_;
        hold.unlock();
        ChargeVirtualClock(start, NET_VIRTUAL_WAIT_CAP_MS);
        if (answer == 1)
            return DP_OK;
        StopService(false);
        return answer == 2 ? refusal : DPERR_NOCONNECTION;
    }

    // The one place a connection is made: the gate decides first.
    ENetPeer* Connect(const NetAddress& where)
    {
        if (!NetAddressAllowed(where))
            return nullptr;
        ENetAddress address{where.host, where.port};
        // The wire version travels as ENet's connect data, and the other side turns a different
        // version away before any envelope is exchanged.
        ENetPeer* peer = enet_host_connect(host_, &address, NET_CHANNELS, NET_WIRE_VERSION);
        if (peer)
            enet_peer_timeout(peer, 0, NET_PEER_TIMEOUT_MIN_MS, NET_PEER_TIMEOUT_MAX_MS);
        return peer;
    }

    // The wake socket is opened before the thread exists because wakePort_ is a plain field that
    // the thread reads.
    void StartService()
    {
        ReadDropSeam();
        OpenWakeSocket();
        stop_ = false;
        service_ = std::thread([this] { Serve(); });
    }

    // Ends the service thread; graceful lets the last posted work (goodbyes) go out.
    void StopService(bool graceful)
    {
        if (service_.joinable()) {
            if (graceful) {
                std::unique_lock<std::mutex> hold(lock_);
                const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(NET_CLOSE_WAIT_MS);
                // lock_ is let go for each short sleep, since Serve needs it to take posted_. The
                // time limit ends the wait when a peer does not acknowledge.
                while ((!posted_.empty() || (closing_ && !closed_)) && std::chrono::steady_clock::now() < until) {
                    hold.unlock();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    hold.lock();
                }
            }
            stop_ = true;
            // Joined before the ENet host is destroyed, because the thread uses it, and without
            // lock_, because the thread may need it to finish its pass.
            service_.join();
        }
        CloseWakeSocket();
        std::lock_guard<std::mutex> hold(lock_);
        if (host_) {
            if (graceful)
                enet_host_flush(host_);
            enet_host_destroy(host_);
        }
        host_ = nullptr;
        hostPeer_ = nullptr;
        open_ = false;
        hosting_ = false;
        closing_ = false;
        closed_ = false;
        members_.clear();
        machines_.clear();
        inbox_.clear();
        departed_.clear();
        shownHostOrder_ = 0;
        lost_.clear();
        splitSeen_ = false;
        nextAloneAsk_ = {};
        companionLeft_ = false;
        posted_.clear();
        localId_ = 0;
        // Wakes a CreatePlayer that is still waiting: its condition also ends when open_ is false.
        answered_.notify_all();
    }

    // The service thread's loop. Each pass runs the posted work, lets ENet send and receive,
    // handles the events and then checks the deadlines. lock_ is not held around ENet's service
    // call, because Intercept takes it.
    void Serve()
    {
        serving_ = this;
        while (!stop_) {
            std::vector<std::function<void()>> work;
            {
                std::lock_guard<std::mutex> hold(lock_);
                // Swapped out so the work runs without lock_, which Broadcast and others take.
                // Work added meanwhile waits for the next pass.
                work.swap(posted_);
            }
            for (auto& w : work)
                w();
            // Comes before ENet's service call, so packets queued by the work above also go
            // nowhere.
            if (g_cutOff.load() && NetLoopbackOnly())
                SilencePeers();
            ENetEvent event;
            // Waits up to NET_SERVICE_MS for a first event; the inner loop then takes events ENet
            // has already queued without waiting again.
            int got = enet_host_service(host_, &event, NET_SERVICE_MS);
            while (got > 0) {
                Handle(event);
                got = enet_host_check_events(host_, &event);
            }
            CheckRejoins();
            if (closing_ && !closed_ && !AnyPeerConnected())
                closed_ = true;
        }
        serving_ = nullptr;
    }

    // Service thread. A machine cut off for a test sends nothing more, as a real cut would
    // have it: every peer's address is turned to our own wake socket, which never reads,
    // so what ENet sends goes nowhere. The real addresses are kept for the question whether
    // the session split, which still goes out.
    ENetAddress BlackHole() const
    {
        ENetAddress hole;
        // Without a wake port the discard port is used, so the result is a usable address in
        // either case.
        hole.host = htonl(INADDR_LOOPBACK);
        hole.port = wakePort_ ? wakePort_ : NET_DISCARD_PORT;
        return hole;
    }

    void SilencePeers()
    {
        const ENetAddress hole = BlackHole();
        silencedFrom_.resize(host_->peerCount);
        for (size_t i = 0; i < host_->peerCount; i++) {
            ENetPeer* peer = &host_->peers[i];
            // Runs on every pass to catch new connections. Peers already turned are skipped, or
            // the stored real address would be overwritten with the hole.
            if (peer->state == ENET_PEER_STATE_DISCONNECTED ||
                (peer->address.host == hole.host && peer->address.port == hole.port))
                continue;
            silencedFrom_[i] = peer->address;
            peer->address = hole;
        }
    }

    // Where a peer really is, also once it is silenced.
    ENetAddress PeerAddress(const ENetPeer* peer) const
    {
        const ENetAddress hole = BlackHole();
        // ENet keeps its peers in one array, so the pointer difference is the index that
        // SilencePeers used.
        const size_t i = static_cast<size_t>(peer - host_->peers);
        if (peer->address.host == hole.host && peer->address.port == hole.port && i < silencedFrom_.size())
            return silencedFrom_[i];
        return peer->address;
    }

    // Service thread: while closing, the goodbyes are out once no peer is left connected.
    bool AnyPeerConnected() const
    {
        for (size_t i = 0; i < host_->peerCount; i++) {
            // A zombie has finished disconnecting and only waits for its event to be handed out,
            // so it does not hold up the closing.
            const ENetPeerState state = host_->peers[i].state;
            if (state != ENET_PEER_STATE_DISCONNECTED && state != ENET_PEER_STATE_ZOMBIE)
                return true;
        }
        return false;
    }

    // relayed: the sending machine's count of relayed bytes, which holds size until ENet
    // lets the packet go (taken by the target, or dropped with it).
    void SendTo(ENetPeer* peer, const NetEnvelope& e, int channel, const RelayCount& relayed = nullptr,
                size_t size = 0)
    {
        // Runs some time after it was posted, so the connection may have gone by now. The relayed
        // bytes are given back on each early return; otherwise they would count against the sender
        // for as long as it stays.
        if (!peer || peer->state != ENET_PEER_STATE_CONNECTED) {
            if (relayed)
                relayed->fetch_sub(size);
            return;
        }
        const std::vector<uint8_t> bytes = WriteNetEnvelope(e);
        // ENet copies the bytes into the packet, so the local vector may go.
        ENetPacket* packet =
            enet_packet_create(bytes.data(), bytes.size(), channel == 0 ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (!packet) {
            if (relayed)
                relayed->fetch_sub(size);
            return;
        }
        if (relayed) {
            packet->userData = new RelayTicket{relayed, size};
            packet->freeCallback = RelayPacketFreed;
        }
        // On success ENet owns the packet. On failure we free it, and that runs RelayPacketFreed,
        // so the count is not lowered here as well.
        if (enet_peer_send(peer, static_cast<enet_uint8>(channel), packet) < 0)
            enet_packet_destroy(packet);
    }

    // Host: to every welcomed guest but one.
    void Broadcast(const NetEnvelope& e, ENetPeer* except)
    {
        // The peers are collected under lock_ and served after it is released. Must not be called
        // with lock_ held; callers that hold it post the call.
        std::vector<ENetPeer*> peers;
        {
            std::lock_guard<std::mutex> hold(lock_);
            for (const auto& m : machines_)
                if (m.welcomed && m.peer != except)
                    peers.push_back(m.peer);
        }
        for (ENetPeer* p : peers)
            SendTo(p, e, 0);
    }

    // Under lock_: what a machine has waiting here, for this machine or on its way to another.
    static size_t HeldFor(const Machine& machine)
    {
        return machine.queued + machine.relayed->load();
    }

    // Under lock_. A machine that floods the host is dropped; its players leave.
    void DropFlooder(ENetPeer* source)
    {
        // What was sent to it before (the host's word why it goes) leaves first: a
        // disconnection at once throws away what is still queued.
        enet_host_flush(host_);
        // ENet reports no event for a disconnection made this way, so LoseMachine has to be called
        // here.
        enet_peer_disconnect_now(source, 0);
        LoseMachine(source);
    }

    // Under lock_.
    void Enqueue(uint32_t from, std::vector<uint8_t> bytes, ENetPeer* source)
    {
        // Adds a message to the inbox and charges it to the connection it came through. A sender
        // over its limit is cut off and the message dropped. This can erase the sender's Machine
        // and Member, so callers must not use pointers to them afterwards.
        if (Machine* machine = FindMachine(source)) {
            machine->queued += bytes.size();
            if (HeldFor(*machine) > NET_MACHINE_QUEUE_MAX) {
                DropFlooder(source);
                return;
            }
        } else if (source && !hosting_) {
            // A guest has one source to limit, its host. Going over the limit ends the session for
            // this machine.
            fromHostQueued_ += bytes.size();
            if (fromHostQueued_ > NET_MACHINE_QUEUE_MAX) {
                LoseSession();
                return;
            }
        }
        // Stamped with the host of this moment, which Receive later shows to the game. Messages
        // made here have a null source and count against nobody, so reports of a dropped machine
        // cannot drop another.
        inbox_.push_back({from, std::move(bytes), source, hostOrder_});
        SignalArrival();
    }

    static void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
    {
        // Lowest byte first: 261 is written as 05 01 00 00.
        for (int i = 0; i < 4; i++)
            b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }

    // Builds the system message for a new player: fixed fields, then the player's data. The offset
    // field is 0 when there is no data, so a reader can tell the two cases apart.
    void EnqueueCreate(const NetWireMember& m, ENetPeer* source)
    {
        std::vector<uint8_t> b(NET_SYS_CREATE_SIZE + m.data.size(), 0);
        Put32(b, 0, DPSYS_CREATEPLAYERORGROUP);
        Put32(b, 4, DPPLAYERTYPE_PLAYER);
        Put32(b, 8, m.id);
        // Callers add the player to members_ first, so this count includes the newcomer.
        Put32(b, 12, static_cast<uint32_t>(members_.size()));
        Put32(b, 16, m.data.empty() ? 0 : NET_SYS_CREATE_SIZE);
        Put32(b, 20, static_cast<uint32_t>(m.data.size()));
        Put32(b, 24, 16);
        std::copy(m.data.begin(), m.data.end(), b.begin() + NET_SYS_CREATE_SIZE);
        Enqueue(DPID_SYSMSG, std::move(b), source);
    }

    // Tells the game that a player left and keeps a copy in departed_ until that message is taken.
    // Callers remove the player from members_ first and pass a copy, as the member itself is gone
    // by then.
    void EnqueueDestroy(const NetWireMember& m)
    {
        std::vector<uint8_t> b(NET_SYS_DESTROY_SIZE + m.data.size(), 0);
        Put32(b, 0, DPSYS_DESTROYPLAYERORGROUP);
        Put32(b, 4, DPPLAYERTYPE_PLAYER);
        Put32(b, 8, m.id);
        Put32(b, 20, m.data.empty() ? 0 : NET_SYS_DESTROY_SIZE);
        Put32(b, 24, static_cast<uint32_t>(m.data.size()));
        std::copy(m.data.begin(), m.data.end(), b.begin() + NET_SYS_DESTROY_SIZE);
        // Keeps one entry per number, so a single taken DESTROY clears it.
        ForgetDeparted(m.id);
        // Machines that come and go faster than the game reads cannot grow this: the oldest
        // goes first.
        if (departed_.size() >= NET_DEPARTED_MAX)
            departed_.erase(departed_.begin());
        departed_.push_back(m);
        Enqueue(DPID_SYSMSG, std::move(b), nullptr);
    }

    // Same shape as the create message, with the offset and size at 12 and 16. A guest's own
    // change is not reported back to it.
    void EnqueueSetData(const NetWireMember& m, ENetPeer* source)
    {
        std::vector<uint8_t> b(NET_SYS_SETDATA_SIZE + m.data.size(), 0);
        Put32(b, 0, DPSYS_SETPLAYERORGROUPDATA);
        Put32(b, 4, DPPLAYERTYPE_PLAYER);
        Put32(b, 8, m.id);
        Put32(b, 12, m.data.empty() ? 0 : NET_SYS_SETDATA_SIZE);
        Put32(b, 16, static_cast<uint32_t>(m.data.size()));
        std::copy(m.data.begin(), m.data.end(), b.begin() + NET_SYS_SETDATA_SIZE);
        Enqueue(DPID_SYSMSG, std::move(b), source);
    }

    void EnqueuePlain(uint32_t type)
    {
        std::vector<uint8_t> b(NET_SYS_PLAIN_SIZE, 0);
        Put32(b, 0, type);
        Enqueue(DPID_SYSMSG, std::move(b), nullptr);
    }

    // Under lock_: the host forgets a machine and tells the others about its players.
    void LoseMachine(ENetPeer* peer)
    {
        // peer must not be null: the host's own player and guests not yet back have a null peer
        // and would all be removed. A machine that had no player leaves without any message.
        std::vector<NetWireMember> gone;
        for (auto it = members_.begin(); it != members_.end();) {
            if (it->peer == peer) {
                gone.push_back(it->wire);
                it = members_.erase(it);
            } else {
                ++it;
            }
        }
        machines_.erase(std::remove_if(machines_.begin(), machines_.end(), [&](const Machine& m) { return m.peer == peer; }),
                        machines_.end());
        for (const auto& m : gone) {
            EnqueueDestroy(m);
            NetEnvelope e;
            e.kind = NET_ENV_PLAYER_REMOVED;
            e.id = m.id;
            // Put into posted_ directly because lock_ is held. The machine is already out of
            // machines_, so the broadcast passes it by.
            posted_.push_back([this, e] { Broadcast(e, nullptr); });
        }
    }

    // Under lock_.
    void LoseSession()
    {
        // A reset raises no event and tells the other side nothing, so HostLost does not run and
        // no takeover begins.
        if (hostPeer_)
            enet_peer_reset(hostPeer_);
        hostPeer_ = nullptr;
        EnqueuePlain(DPSYS_SESSIONLOST);
    }

    // ENet calls this for each datagram it receives, before reading it. Returning 1 means it was
    // dealt with here, 0 leaves it to ENet. The handlers take lock_, so ENet must not be made to
    // receive while it is held.
    static int Intercept(ENetHost* host, ENetEvent* event)
    {
        EnetSession* self = serving_;
        if (!self)
            return 0;
        if (host->receivedDataLength == 1 && host->receivedData[0] == NET_WAKE_BYTE &&
            host->receivedAddress.host == htonl(INADDR_LOOPBACK) && host->receivedAddress.port == self->wakePort_) {
            // An event without a packet ends ENet's wait; Handle passes it over.
            if (event) {
                event->type = ENET_EVENT_TYPE_RECEIVE;
                event->peer = nullptr;
                event->packet = nullptr;
                event->channelID = 0;
                event->data = 0;
            }
            return 1;
        }
        const bool split = host->receivedDataLength == NET_SPLIT_SIZE &&
                           std::memcmp(host->receivedData, NET_SPLIT_MAGIC, sizeof NET_SPLIT_MAGIC) == 0;
        // A machine cut off for a test loses its session's traffic both ways (SilencePeers
        // stops what it sends), not the question whether the session split: the two sides
        // can still reach each other, as they do when a lossy network times their
        // connection out.
        if (g_cutOff.load() && NetLoopbackOnly() && !split)
            return 1;
        // Comes after the wake test, so simulated loss does not slow down our own wakes.
        if (self->DropsThis())
            return 1;
        if (split) {
            self->HearSplit(host->receivedData, {host->receivedAddress.host, host->receivedAddress.port});
            return 1;
        }
        if (!IsNetQuery(host->receivedData, host->receivedDataLength))
            return 0;
        NetDiscoveryQuery query;
        if (!ReadNetQuery(host->receivedData, host->receivedDataLength, query)) {
            NetCountDamaged();
            return 1;
        }
        self->AnswerQuery(query, {host->receivedAddress.host, host->receivedAddress.port},
                          host->receivedDataLength);
        return 1;
    }

    // Answers a discovery query while this machine hosts the session it created. A query for
    // sessions must name our application and one for players our instance; others get no reply.
    void AnswerQuery(const NetDiscoveryQuery& query, const NetAddress& asker, size_t querySize)
    {
        NetDiscoveryAnswer answer;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (!hosting_ || migrated_)
                return;
            answer.kind = query.kind;
            answer.instance = desc_.instance;
            if (query.kind == NET_DISCOVER_SESSIONS) {
                if (!(query.guid == desc_.application))
                    return;
                answer.application = desc_.application;
                answer.flags = desc_.flags;
                answer.maxPlayers = desc_.maxPlayers;
                answer.currentPlayers = static_cast<uint32_t>(members_.size());
                answer.name = desc_.name;
            } else {
                if (!(query.guid == desc_.instance))
                    return;
                for (const auto& m : members_)
                    answer.players.push_back(m.wire);
            }
        }
        // Written and sent after lock_ is released; answer holds its own copies of the names and
        // players.
        const std::vector<uint8_t> bytes = WriteNetAnswer(answer);
        // An answer never outgrows its query, so a forged sender gains nothing.
        if (bytes.size() <= querySize)
            (void)NetSendDatagram(static_cast<int>(host_->socket), asker, bytes.data(), bytes.size());
    }

    void Handle(const ENetEvent& event)
    {
        switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
            // Set for connections made by the other side as well, so both ends notice silence
            // within the same limits.
            enet_peer_timeout(event.peer, 0, NET_PEER_TIMEOUT_MIN_MS, NET_PEER_TIMEOUT_MAX_MS);
            if (event.peer == hostPeer_) {
                NetEnvelope hello;
                hello.kind = NET_ENV_HELLO;
                std::lock_guard<std::mutex> hold(lock_);
                hello.instance = desc_.instance;
                // 0 asks for a new place. A player number asks the new host to give that player
                // back.
                hello.rejoinId = rejoining_ ? localId_ : 0;
                const std::vector<uint8_t> bytes = WriteNetEnvelope(hello);
                ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
                if (packet && enet_peer_send(hostPeer_, 0, packet) < 0)
                    enet_packet_destroy(packet);
            } else {
                std::lock_guard<std::mutex> hold(lock_);
                // A guest also turns connections away. One that is about to become the host does
                // so until it notices the loss, and those it refused try again later.
                if (!hosting_ || event.data != NET_WIRE_VERSION) {
                    enet_peer_disconnect_now(event.peer, 0);
                    return;
                }
                Machine machine;
                machine.peer = event.peer;
                // Entered before its HELLO, so CheckRejoins can drop a connection that stays
                // silent.
                machines_.push_back(machine);
            }
            break;
        case ENET_EVENT_TYPE_DISCONNECT: {
            std::lock_guard<std::mutex> hold(lock_);
            // event.data is the number the other side gave when disconnecting, and 0 after a
            // timeout. That is how a goodbye is told from silence below.
            if (closing_) {
                // Our own leaving: nobody is lost, no host is taken over.
                if (event.peer == hostPeer_)
                    hostPeer_ = nullptr;
            } else if (event.peer == hostPeer_) {
                if (!rejoining_ && joinAnswer_ == 1 && event.data != NET_LEAVING_DATA)
                    NoteLost(PeerAddress(event.peer));
                if (joinAnswer_ == 1 && event.data == NET_LEAVING_DATA)
                    companionLeft_ = true;
                hostPeer_ = nullptr;
                // The machine taking over may not have seen the old host go yet, and turns
                // us away until it has: we ask again until the rejoin window closes.
                if (rejoining_ && std::chrono::steady_clock::now() < rejoinUntil_)
                    retryAt_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(NET_REJOIN_RETRY_MS);
                else
                    HostLost();
            } else if (hosting_) {
                // Looked up before LoseMachine, which erases the entry.
                const Machine* machine = FindMachine(event.peer);
                if (machine && machine->welcomed && event.data != NET_LEAVING_DATA)
                    NoteLost(PeerAddress(event.peer));
                if (machine && machine->welcomed && event.data == NET_LEAVING_DATA)
                    companionLeft_ = true;
                LoseMachine(event.peer);
            }
            break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
            if (!event.packet)
                return;   // a wake
            NetEnvelope e;
            const bool ok = ReadNetEnvelope(event.packet->data, event.packet->dataLength, e) == 1;
            enet_packet_destroy(event.packet);
            std::lock_guard<std::mutex> hold(lock_);
            if (!ok) {
                NetCountDamaged();
                return;
            }
            // What a guest receives from another connection than its host's is dropped.
            if (event.peer == hostPeer_)
                FromHost(e);
            else if (hosting_)
                FromGuest(event.peer, e, event.channelID);
            break;
        }
        default:
            break;
        }
    }

    // Posts an envelope while lock_ is held; Post would take the lock again. Work goes out in
    // order, so an answer added first is sent first.
    void SendLocked(ENetPeer* peer, const NetEnvelope& e)
    {
        posted_.push_back([this, peer, e] { SendTo(peer, e, 0); });
    }

    // Host, under lock_. channel: the one the envelope came on; a relay keeps it, and so
    // the sender's choice of guaranteed or not.
    void FromGuest(ENetPeer* peer, const NetEnvelope& e, int channel)
    {
        Machine* machine = FindMachine(peer);
        if (!machine)
            return;
        // Found through the connection and not through a number in the envelope, so a guest can
        // act only for its own player.
        Member* own = nullptr;
        for (auto& m : members_)
            if (m.peer == peer)
                own = &m;
        switch (e.kind) {
        case NET_ENV_HELLO: {
            // A second HELLO is ignored; it would use up another order number.
            if (machine->welcomed)
                return;
            NetEnvelope answer;
            if (e.version != NET_WIRE_VERSION || !(e.instance == desc_.instance)) {
                answer.kind = NET_ENV_REFUSE;
                answer.result = static_cast<uint32_t>(DPERR_INVALIDPARAMS);
            } else if (e.rejoinId != 0) {
                Member* back = FindMember(e.rejoinId);
                // Only a guest of the old host may take its player back, only in the window
                // after the migration and only from the address the old host knew it by: the
                // instance and the player numbers were no secret.
                const bool windowOpen = migrated_ && rejoinDeadline_ && std::chrono::steady_clock::now() < rejoinUntil_;
                if (!back || back->peer || back->wire.id == localId_ || !windowOpen ||
                    peer->address.host != back->wire.addressHost || peer->address.port != back->wire.addressPort) {
                    answer.kind = NET_ENV_REFUSE;
                    answer.result = static_cast<uint32_t>(DPERR_INVALIDPLAYER);
                } else {
                    // Ends the wait for this player: once the window closes, CheckRejoins removes
                    // those whose peer is still null. The machine gets its old order back, so the
                    // line of succession does not change.
                    back->peer = peer;
                    machine->order = back->wire.order;
                }
            } else if (members_.size() >= desc_.maxPlayers) {
                // Players are counted, not machines, so the limit is tested again when this
                // machine creates its player.
                answer.kind = NET_ENV_REFUSE;
                answer.result = static_cast<uint32_t>(DPERR_CANTADDPLAYER);
            } else {
                machine->order = nextOrder_++;
            }
            if (answer.kind == NET_ENV_REFUSE) {
                SendLocked(peer, answer);
                // Posted after the refusal, and a later disconnect lets queued packets go first,
                // so the guest learns why before the connection ends.
                posted_.push_back([peer] { enet_peer_disconnect_later(peer, 0); });
                return;
            }
            machine->welcomed = true;
            answer.kind = NET_ENV_WELCOME;
            answer.instance = desc_.instance;
            answer.sessionFlags = desc_.flags;
            answer.maxPlayers = desc_.maxPlayers;
            answer.sessionName = desc_.name;
            answer.order = machine->order;
            // Passed on so that this guest, should it host one day, goes on numbering where we
            // stopped.
            answer.nextId = nextId_;
            for (const auto& m : members_)
                answer.members.push_back(m.wire);
            SendLocked(peer, answer);
            return;
        }
        case NET_ENV_CREATE_PLAYER: {
            if (!machine->welcomed || e.members.empty())
                return;
            NetEnvelope answer;
            // One player for each connection, and the session's limit once more, since others may
            // have joined after the WELCOME.
            if (own || members_.size() >= desc_.maxPlayers) {
                answer.kind = NET_ENV_CREATE_REFUSED;
                answer.result = static_cast<uint32_t>(DPERR_CANTADDPLAYER);
                SendLocked(peer, answer);
                return;
            }
            NetWireMember m = e.members[0];
            // Number, order and address are set here whatever the guest sent; its names and data
            // are kept. The address is the one seen on this connection, which the others use to
            // reach this machine if it takes over.
            m.id = nextId_++;
            m.order = machine->order;
            m.addressHost = peer->address.host;
            m.addressPort = peer->address.port;
            members_.push_back({m, peer});
            EnqueueCreate(m, nullptr);
            answer.kind = NET_ENV_PLAYER_ADDED;
            answer.members = {m};
            // Marks the copy for the requester, whose CreatePlayer waits for it. The others get
            // the same player unmarked.
            answer.yours = 1;
            SendLocked(peer, answer);
            answer.yours = 0;
            posted_.push_back([this, answer, peer] { Broadcast(answer, peer); });
            return;
        }
        case NET_ENV_DESTROY_PLAYER: {
            if (!own || own->wire.id != e.id) {
                NetCountDamaged();
                return;
            }
            // Copied because RemoveMember erases the entry that own points to.
            const NetWireMember gone = own->wire;
            RemoveMember(e.id, nullptr);
            companionLeft_ = true;
            EnqueueDestroy(gone);
            NetEnvelope removed;
            removed.kind = NET_ENV_PLAYER_REMOVED;
            removed.id = gone.id;
            posted_.push_back([this, removed, peer] { Broadcast(removed, peer); });
            return;
        }
        case NET_ENV_SET_DATA: {
            if (!own || own->wire.id != e.id) {
                NetCountDamaged();
                return;
            }
            own->wire.data = e.data;
            // own must not be used after this call: Enqueue may drop the sender for having too
            // much waiting.
            EnqueueSetData(own->wire, peer);
            posted_.push_back([this, e, peer] { Broadcast(e, peer); });
            return;
        }
        case NET_ENV_GAME: {
            // Every message carries the number of its connection's player; a claim to be
            // anyone else is dropped.
            if (!own || own->wire.id != e.from) {
                NetCountDamaged();
                return;
            }
            Member* target = FindMember(e.to);
            if (!target) {
                NetCountDamaged();
                return;
            }
            if (target->wire.id == localId_) {
                Enqueue(e.from, e.payload, peer);
                return;
            }
            // A target that has not come back after a takeover has no connection, and a message
            // for it is dropped.
            if (FindMachine(target->peer)) {
                // A relay waits here until the target takes it, and counts against the
                // sender's limit as what waits for this machine does.
                const size_t size = e.payload.size();
                // With 1,048,000 bytes held, another 1,000 make 1,049,000, which is over
                // 1,048,576, so the sender is dropped.
                if (HeldFor(*machine) + size > NET_MACHINE_QUEUE_MAX) {
                    DropFlooder(peer);
                    return;
                }
                // Counted now, before the work runs, so that a burst within one pass meets the
                // limit too. SendTo or RelayPacketFreed takes it off again.
                machine->relayed->fetch_add(size);
                ENetPeer* to = target->peer;
                const int kept = channel == 0 ? 0 : 1;
                const RelayCount relayed = machine->relayed;
                posted_.push_back([this, e, to, kept, relayed, size] { SendTo(to, e, kept, relayed, size); });
            }
            return;
        }
        default:
            NetCountDamaged();
            return;
        }
    }

    // Guest, under lock_.
    void FromHost(const NetEnvelope& e)
    {
        switch (e.kind) {
        case NET_ENV_WELCOME: {
            if (!(e.instance == desc_.instance)) {
                NetCountDamaged();
                return;
            }
            // After a takeover the guest keeps its list, its own player and its order. Only
            // players the new host does not name are removed, and the game is told of each.
            if (rejoining_) {
                nextId_ = std::max(nextId_, e.nextId);
                // The members the new host no longer has left with the old one.
                std::vector<NetWireMember> gone;
                for (const auto& m : members_) {
                    bool kept = false;
                    for (const auto& n : e.members)
                        kept = kept || n.id == m.wire.id;
                    if (!kept)
                        gone.push_back(m.wire);
                }
                for (const auto& m : gone) {
                    RemoveMember(m.id, nullptr);
                    EnqueueDestroy(m);
                }
                rejoining_ = false;
                return;
            }
            desc_.flags = e.sessionFlags;
            desc_.maxPlayers = e.maxPlayers;
            desc_.name = e.sessionName;
            ownOrder_ = e.order;
            // Numbers are never given twice, whoever hosts later.
            nextId_ = std::max(nextId_, e.nextId);
            // A first welcome replaces the list without queuing messages; the game reads these
            // players with EnumPlayers.
            members_.clear();
            for (const auto& m : e.members)
                members_.push_back({m, nullptr});
            // If the host says 5 but a member has number 7, the next number becomes 8.
            for (const auto& m : members_)
                nextId_ = std::max(nextId_, m.wire.id + 1);
            joinAnswer_ = 1;
            answered_.notify_all();
            return;
        }
        case NET_ENV_REFUSE:
            joinAnswer_ = 2;
            joinRefusal_ = static_cast<HostResult>(e.result);
            answered_.notify_all();
            return;
        case NET_ENV_PLAYER_ADDED: {
            const NetWireMember& m = e.members[0];
            if (FindMember(m.id)) {
                NetCountDamaged();
                return;
            }
            members_.push_back({m, nullptr});
            nextId_ = std::max(nextId_, m.id + 1);
            // Our own player is reported through CreatePlayer's return and not as a message.
            // Another's is queued as a CREATE, after it has joined members_ and so is counted.
            if (e.yours) {
                localId_ = m.id;
                createAnswer_ = 1;
                answered_.notify_all();
            } else {
                EnqueueCreate(m, hostPeer_);
            }
            return;
        }
        case NET_ENV_CREATE_REFUSED:
            createAnswer_ = 2;
            createRefusal_ = static_cast<HostResult>(e.result);
            answered_.notify_all();
            return;
        case NET_ENV_PLAYER_REMOVED: {
            Member gone;
            // The host cannot remove our own player this way; a machine it lets go is disconnected
            // instead.
            if (!FindMember(e.id) || e.id == localId_) {
                NetCountDamaged();
                return;
            }
            RemoveMember(e.id, &gone);
            // The host's own player gone by its word: it is leaving, not lost.
            if (gone.wire.order == hostOrder_)
                companionLeft_ = true;
            EnqueueDestroy(gone.wire);
            return;
        }
        case NET_ENV_SET_DATA: {
            Member* m = FindMember(e.id);
            if (!m) {
                NetCountDamaged();
                return;
            }
            m->wire.data = e.data;
            // The host can set our player's data as well. The new value is stored, but the game
            // gets no message about its own player.
            if (e.id != localId_)
                EnqueueSetData(m->wire, hostPeer_);
            return;
        }
        case NET_ENV_GAME:
            // Only for this machine, and only from a player whose CREATE came first.
            if (e.to != localId_ || localId_ == 0 || !FindMember(e.from)) {
                NetCountDamaged();
                return;
            }
            Enqueue(e.from, e.payload, hostPeer_);
            return;
        default:
            NetCountDamaged();
            return;
        }
    }

    // Guest, under lock_: the connection to the host is gone.
    void HostLost()
    {
        // The connection ended before a welcome, so this is a failed join and not a lost session.
        // A refusal already received keeps its own reason.
        if (joinAnswer_ != 1) {
            if (joinAnswer_ == 0)
                joinRefusal_ = DPERR_NOCONNECTION;
            joinAnswer_ = 2;
            answered_.notify_all();
            return;
        }
        // Copied because the removals below shift members_.
        std::vector<NetWireMember> oldHost;
        for (const auto& m : members_)
            if (m.wire.order == hostOrder_)
                oldHost.push_back(m.wire);
        // Without the migration flag nobody may take over. A guest that was still reconnecting
        // gives up here instead of choosing another successor.
        if (!(desc_.flags & DPSESSION_MIGRATEHOST) || rejoining_) {
            rejoining_ = false;
            EnqueuePlain(DPSYS_SESSIONLOST);
            return;
        }
        // The machine that joined first among those left takes over.
        uint32_t next = UINT32_MAX;
        const NetWireMember* successor = nullptr;
        // With the host at order 0 and players at 1, 2 and 3, order 1 is chosen. Each machine
        // works this out for itself and reaches the same result, so nothing has to be agreed.
        // Machines without a player are not considered.
        for (const auto& m : members_)
            if (m.wire.order != hostOrder_ && m.wire.order < next) {
                next = m.wire.order;
                successor = &m.wire;
            }
        if (next == UINT32_MAX || (next != ownOrder_ && !successor)) {
            EnqueuePlain(DPSYS_SESSIONLOST);
            return;
        }
        const NetAddress successorAddress{successor->addressHost, successor->addressPort};
        // Set before anything is queued below, so the HOST message already carries the new host.
        hostOrder_ = next;
        if (next == ownOrder_) {
            hosting_ = true;
            migrated_ = true;
            // Goes past the highest order in use: own order 1 with others at 2 and 3 gives 4.
            nextOrder_ = ownOrder_ + 1;
            for (const auto& m : members_)
                nextOrder_ = std::max(nextOrder_, m.wire.order + 1);
            // Queued before the old host's DESTROY, so the game knows it is the host when it
            // handles that departure.
            EnqueuePlain(DPSYS_HOST);
            for (const auto& m : oldHost) {
                RemoveMember(m.id, nullptr);
                EnqueueDestroy(m);
            }
            // Guests that do not come back within the time lose their players.
            rejoinUntil_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(NET_REJOIN_MS);
            // As a guest this machine stored a null peer for its members. That now marks the ones
            // still to come back, until their HELLO sets it.
            rejoinDeadline_ = 1;
            return;
        }
        rejoining_ = true;
        rejoinUntil_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(NET_REJOIN_MS);
        rejoinAddress_ = successorAddress;
        // Due at once, so CheckRejoins makes the first attempt in this same pass.
        retryAt_ = std::chrono::steady_clock::now();
    }

    // Service thread, lock held: a connection request that has not completed within
    // NET_HELLO_WAIT_MS holds a place for nobody; the place is freed for the next joiner.
    void DropHalfOpen(std::chrono::steady_clock::time_point now)
    {
        for (size_t i = 0; i < host_->peerCount && i < NET_MAX_PEERS; i++) {
            ENetPeer* peer = &host_->peers[i];
            // Our own outgoing connection is left alone. A slot in any other state has its mark
            // cleared, so its next request is timed from the start.
            if (peer == hostPeer_ || peer->state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) {
                halfOpen_[i] = false;
                continue;
            }
            // The first sight only notes the time: a request seen at 1000 ms is reset at the first
            // check from 6000 ms on.
            if (!halfOpen_[i]) {
                halfOpen_[i] = true;
                halfOpenSince_[i] = now;
            } else if (now - halfOpenSince_[i] >= std::chrono::milliseconds(NET_HELLO_WAIT_MS)) {
                halfOpen_[i] = false;
                enet_peer_reset(peer);
            }
        }
    }

    // Service thread, under lock_: alone without a goodbye, ask the machines lost whether
    // they play on without us.
    void AskLostWhileAlone(std::chrono::steady_clock::time_point now)
    {
        // Having another player here, a goodbye or a split already seen each make the question
        // pointless.
        if (!open_ || lost_.empty() || members_.size() > 1 || companionLeft_ || splitSeen_ || now < nextAloneAsk_)
            return;
        nextAloneAsk_ = now + std::chrono::milliseconds(NET_ALONE_ASK_EVERY_MS);
        const std::vector<uint8_t> ask = SplitDatagram(NET_SPLIT_ASK);
        for (const auto& where : lost_)
            if (NetAddressAllowed(where))
                (void)NetSendDatagram(static_cast<int>(host_->socket), where, ask.data(), ask.size());
    }

    // Service thread: migration deadlines.
    void CheckRejoins()
    {
        // Serve calls this after each pass, so these deadlines are met to within a few
        // milliseconds.
        std::lock_guard<std::mutex> hold(lock_);
        const auto now = std::chrono::steady_clock::now();
        AskLostWhileAlone(now);
        // Tries again every NET_REJOIN_RETRY_MS while there is no connection: 15000 / 250 allows
        // about 60 attempts. One in progress is left to finish, as hostPeer_ is then set.
        if (rejoining_ && !hostPeer_ && now < rejoinUntil_ && now >= retryAt_) {
            hostPeer_ = Connect(rejoinAddress_);
            retryAt_ = now + std::chrono::milliseconds(NET_REJOIN_RETRY_MS);
        }
        if (hosting_) {
            // Collected first because DropFlooder erases from machines_, which would upset the
            // loop. An unwelcomed machine has no player, so nobody else is told.
            std::vector<ENetPeer*> silent;
            for (const Machine& m : machines_)
                if (!m.welcomed && now - m.connected >= std::chrono::milliseconds(NET_HELLO_WAIT_MS))
                    silent.push_back(m.peer);
            for (ENetPeer* peer : silent)
                DropFlooder(peer);
            DropHalfOpen(now);
        }
        if (rejoining_ && now >= rejoinUntil_) {
            rejoining_ = false;
            // An attempt may still be under way; resetting it raises no event that would bring
            // HostLost in as well.
            if (hostPeer_)
                enet_peer_reset(hostPeer_);
            hostPeer_ = nullptr;
            EnqueuePlain(DPSYS_SESSIONLOST);
        }
        if (hosting_ && rejoinDeadline_ && now >= rejoinUntil_) {
            // Cleared so this runs once for each takeover. It also makes later claims to an old
            // player fail.
            rejoinDeadline_ = 0;
            std::vector<NetWireMember> gone;
            // No connection and not our own player: these guests did not come back in time.
            for (const auto& m : members_)
                if (!m.peer && m.wire.id != localId_)
                    gone.push_back(m.wire);
            for (const auto& m : gone) {
                RemoveMember(m.id, nullptr);
                EnqueueDestroy(m);
                NetEnvelope e;
                e.kind = NET_ENV_PLAYER_REMOVED;
                e.id = m.id;
                posted_.push_back([this, e] { Broadcast(e, nullptr); });
            }
        }
    }
};

thread_local EnetSession* EnetSession::serving_ = nullptr;

}  // namespace

// There is one provider, so the callback runs once; a null callback is ignored.
void HostNetEnumerateProviders(void (*callback)(const NetGuid* guid, const char* name, void* context), void* context)
{
    if (callback)
        callback(&HOST_NET_PROVIDER_GUID, HOST_NET_PROVIDER_NAME, context);
}

// Returns null when ENet cannot be started, which HostNetCreateTransport reports as unavailable.
std::unique_ptr<NetTransport> CreateEnetTransport()
{
    if (!StartEnet())
        return nullptr;
    return std::make_unique<EnetSession>();
}

HostResult HostNetCreateTransport(const NetGuid& provider, std::unique_ptr<NetTransport>& out)
{
    // Emptied first, so a failure does not leave the caller with an earlier transport.
    out.reset();
    if (!(provider == HOST_NET_PROVIDER_GUID))
        return DPERR_INVALIDPARAMS;
    if (g_unavailable.load())
        return DPERR_UNAVAILABLE;
    // A factory set by a test takes the place of ENet, and its null result is reported in the same
    // way.
    out = g_factory ? g_factory() : CreateEnetTransport();
    return out ? DP_OK : DPERR_UNAVAILABLE;
}

void HostNetWait(uint32_t milliseconds)
{
    // Waits for arrivals after this call begins. A caller that looks at its queue first should
    // read HostNetArrivals before looking and use HostNetWaitAfter, or a message in between is
    // slept through.
    HostNetWaitAfter(HostNetArrivals(), milliseconds);
}

uint64_t HostNetArrivals()
{
    std::lock_guard<std::mutex> hold(g_waitLock);
    return g_arrivals;
}

// Returns when the count differs from seen or the time is up. If seen is 7 and a message has
// already made it 8, it returns at once. The count covers all sessions, so the caller must still
// look at its own.
void HostNetWaitAfter(uint64_t seen, uint32_t milliseconds)
{
    const auto start = std::chrono::steady_clock::now();
    {
        std::unique_lock<std::mutex> hold(g_waitLock);
        g_waitSignal.wait_for(hold, std::chrono::milliseconds(milliseconds), [seen] { return g_arrivals != seen; });
    }
    // Charges the real time spent, at most what was asked for, after g_waitLock is released.
    ChargeVirtualClock(start, milliseconds);
}

void SetNetTransportFactoryForTest(NetTransportFactory factory)
{
    g_factory = factory;
}

void SetNetUnavailableForTest(int unavailable)
{
    g_unavailable.store(unavailable ? 1 : 0);
}

void HostNetSendRawForTest(NetTransport* transport, const std::vector<uint8_t>& bytes)
{
    // The cast gives null for a null pointer or for a transport from a test's factory, and the
    // call then does nothing.
    if (auto* session = dynamic_cast<EnetSession*>(transport))
        session->SendRaw(bytes);
}

void HostNetCutOffForTest(int cut)
{
    g_cutOff.store(cut ? 1 : 0);
}

void HostNetAbandonForTest(NetTransport* transport)
{
    if (auto* session = dynamic_cast<EnetSession*>(transport))
        session->Abandon();
}

uint16_t HostNetBoundPortForTest(NetTransport* transport)
{
    auto* session = dynamic_cast<EnetSession*>(transport);
    return session ? session->BoundPort() : 0;
}

void HostNetListForTest(const NetGuid& instance, uint32_t host, uint16_t port)
{
    // Enters an address as if discovery had found it, so a test can join without a query. host is
    // in network byte order, as in NetAddress.
    std::lock_guard<std::mutex> hold(g_listedLock);
    g_listed[GuidKey(instance)] = {host, port};
}
