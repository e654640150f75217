/*
 * Keeps one connection record and, under it, linked lists of providers, sessions and players
 * copied from what the transport's enumeration callbacks report. Control runs from InitNetwork,
 * which lists the providers, to OpenServiceProvider, which creates a transport, and then to
 * listing, creating or joining a session. An enumeration passes the owning record as context, and
 * its callback links a new copy into that record. The current session is a record of its own,
 * apart from the listed ones, so listing sessions again leaves it alone. Teardown runs in the
 * order session, transport, provider list, connection.
 */
#include "network/net_wrapper.h"

#include "network/net_packets.h"

#include <cstring>
#include <new>

NetConnection* NetworkConnection = nullptr;
NetPlayer* LocalNetPlayer = nullptr;
uint8_t IsHost = 1;

namespace {

struct CodeName {
    uint32_t code;
    const char* text;
};

// The last entry of each name table is the fallback; its code is never compared.
const CodeName SystemMessageNames[] = {
    {DPSYS_ADDPLAYERTOGROUP, "ADDPLAYERTOGROUP"},
    {DPSYS_CREATEPLAYERORGROUP, "CREATEPLAYERORGROUP"},
    {DPSYS_DELETEPLAYERFROMGROUP, "DELETEPLAYERFROMGROUP"},
    {DPSYS_DESTROYPLAYERORGROUP, "DESTROYPLAYERORGROUP"},
    {DPSYS_HOST, "HOST"},
    {DPSYS_SESSIONLOST, "SESSIONLOST"},
    {DPSYS_SETPLAYERORGROUPDATA, "SETPLAYERORGROUPDATA"},
    {DPSYS_SETPLAYERORGROUPNAME, "SETPLAYERORGROUPNAME"},
    {0xFFFFFFFFu, "OK"},
};

const CodeName DirectPlayErrorNames[] = {
    {static_cast<uint32_t>(DPERR_INVALIDOBJECT), "INVALIDOBJECT"},
    {static_cast<uint32_t>(DPERR_INVALIDPARAMS), "INVALIDPARAMS"},
    {static_cast<uint32_t>(DPERR_INVALIDPLAYER), "INVALIDPLAYER"},
    {static_cast<uint32_t>(DPERR_NOSESSIONS), "NOSESSIONS"},
    {static_cast<uint32_t>(DPERR_EXCEPTION), "EXCEPTION"},
    {static_cast<uint32_t>(DPERR_GENERIC), "GENERIC"},
    {static_cast<uint32_t>(DPERR_UNSUPPORTED), "UNSUPPORTED"},
    {static_cast<uint32_t>(DPERR_CANTADDPLAYER), "CANTADDPLAYER"},
    {static_cast<uint32_t>(DPERR_CANTCREATEPLAYER), "CANTCREATEPLAYER"},
    {static_cast<uint32_t>(DPERR_NOCONNECTION), "NOCONNECTION"},
    {static_cast<uint32_t>(DPERR_BUFFERTOOSMALL), "BUFFERTOOSMALL"},
    {static_cast<uint32_t>(DPERR_NOMESSAGES), "NOMESSAGES"},
    {0, "OK"},
};

template <size_t N>
const char* FindName(const CodeName (&table)[N], uint32_t code)
{
    // Stops one short of the end, so a code without a match falls through to the last entry.
    for (size_t i = 0; i + 1 < N; i++)
        if (table[i].code == code)
            return table[i].text;
    return table[N - 1].text;
}

// Names may come from another machine: bounded, terminated and printable before any
// record holds them.
constexpr size_t NET_NAME_MAX = 63;

// The result is a new[] array that the owning record releases with delete[]; null text and a
// failed allocation both give null.
char* CopyName(const char* text)
{
    if (!text)
        return nullptr;
    // Reads at most 63 bytes, so a 100-character name is kept as its first 63 plus the terminator.
    const size_t length = strnlen(text, NET_NAME_MAX);
    char* copy = new (std::nothrow) char[length + 1];
    if (!copy)
        return nullptr;
    for (size_t i = 0; i < length; i++) {
        // Through unsigned char a byte such as 0xE9 compares as 233 and not as a negative number;
        // it lies outside 0x20 to 0x7E and becomes '?'.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        copy[i] = (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    copy[length] = '\0';
    return copy;
}

void OnEnumServiceProvider(const NetGuid* guid, const char* name, void* context)
{
    auto* connection = static_cast<NetConnection*>(context);
    if (NetProvider* provider = InitNetProvider(guid, name))
        AddNetProvider(&connection->providers, provider);
}

// Returning 0 on the timeout ends the enumeration; 1 asks for the next session, even when this one
// could not be copied.
int OnEnumSession(const DPSESSIONDESC2* desc, uint32_t*, uint32_t flags, void* context)
{
    if (flags & DPESC_TIMEDOUT)
        return 0;
    auto* provider = static_cast<NetProvider*>(context);
    if (desc)
        if (NetSession* session = InitNetSession(desc))
            AddNetSession(&provider->sessions, session);
    return 1;
}

int OnEnumPlayer(uint32_t id, uint32_t, const DPNAME* name, uint32_t, void* context)
{
    auto* session = static_cast<NetSession*>(context);
    if (NetPlayer* player = InitNetPlayer(id, name))
        AddNetPlayer(&session->players, player);
    // Player lists are rebuilt on each enumeration but peers are not: an existing peer must stay,
    // because it holds the sequence numbers and the unacknowledged packets.
    if (!FindNetPeer(session, id))
        AddNetPeer(session, id);
    return 1;
}

// The context is both question and answer: the wanted id goes in, and 0 comes out once it is met.
// Returning 0 stops the search.
int OnEnumPlayerFind(uint32_t id, uint32_t, const DPNAME*, uint32_t, void* context)
{
    auto* wanted = static_cast<uint32_t*>(context);
    if (id == *wanted) {
        *wanted = 0;
        return 0;
    }
    return 1;
}

// Takes the head by reference so that the owner's pointer is nulled together with the freed list.
void FreePlayerList(NetPlayer*& list)
{
    FreeNetPlayer(list);
    list = nullptr;
}

}  // namespace

bool operator==(const NetGuid& a, const NetGuid& b)
{
    return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}

bool IsZeroGuid(const NetGuid& guid)
{
    return guid == NetGuid{};
}

int InitNetwork()
{
    // A repeated call starts over with a fresh record; pointers taken from the old one are dead
    // afterwards.
    ShutdownNetwork();
    NetworkConnection = InitNetConnection();
    if (!NetworkConnection) {
        ShutdownNetwork();
        return 1;
    }
    EnumServiceProviders(NetworkConnection);
    return 0;
}

void ShutdownNetwork()
{
    // Without a connection this does nothing, so it can also run after a startup that never
    // reached the network.
    if (!NetworkConnection)
        return;
    FreeNetConnection(NetworkConnection);
    NetworkConnection = nullptr;
}

void EnumServiceProviders(NetConnection* connection)
{
    if (!connection)
        return;
    FreeNetProvider(connection->providers);
    connection->providers = nullptr;
    // The selection points into the list just freed, so it has to go as well.
    connection->selectedProvider = nullptr;
    HostNetEnumerateProviders(OnEnumServiceProvider, connection);
}

uint8_t OpenServiceProvider(NetConnection* connection, NetProvider* provider)
{
    if (!connection)
        return 1;
    // Whatever was open is closed before the provider is checked, so a null provider closes the
    // old one and still returns 1.
    CloseServiceProvider(connection);
    if (!provider)
        return 1;
    std::unique_ptr<NetTransport> transport;
    const HostResult created = HostNetCreateTransport(provider->guid, transport);
    if (created == DPERR_UNAVAILABLE)
        return 2;
    if (created != DP_OK || !transport)
        return 1;
    // directPlay owns the transport and directPlay2 only borrows it; the two must be set and
    // cleared together.
    connection->directPlay = std::move(transport);
    connection->directPlay2 = connection->directPlay.get();
    connection->selectedProvider = provider;
    provider->caps = DPCAPS{};
    // DirectPlay structures carry their own size, which must be filled in before the call that
    // reads them.
    provider->caps.size = 40;
    if (connection->directPlay2->GetCaps(&provider->caps, DPGETCAPS_GUARANTEED) != DP_OK) {
        CloseServiceProvider(connection);
        return 1;
    }
    return 0;
}

void CloseServiceProvider(NetConnection* connection)
{
    if (!connection)
        return;
    // Must come first, since CloseSession needs directPlay2. When it succeeds currentSession is
    // already null, and the free further down does nothing.
    CloseSession(connection);
    // Ending the transport ends its session whatever Close said; no pointer may outlive it.
    connection->directPlay2 = nullptr;
    connection->directPlay.reset();
    // A session whose Close failed has no transport left to close it later.
    FreeNetSession(connection->currentSession);
    connection->currentSession = nullptr;
    connection->selectedProvider = nullptr;
}

void EnumSessions(NetConnection* connection, const DPSESSIONDESC2* filter)
{
    if (!connection || !connection->selectedProvider || !connection->directPlay2)
        return;
    NetProvider* provider = connection->selectedProvider;
    // The sessions listed before die here, so JoinSession must be given a pointer from the latest
    // listing.
    FreeNetSession(provider->sessions);
    provider->sessions = nullptr;
    (void)connection->directPlay2->EnumSessions(filter, 0, OnEnumSession, provider, 0);
}

NetSession* CreateSession(NetConnection* connection, const DPSESSIONDESC2* desc)
{
    if (!connection || !connection->directPlay2 || !desc)
        return nullptr;
    if (connection->directPlay2->Open(desc, DPOPEN_CREATE) != DP_OK)
        return nullptr;
    // The new session starts with empty player and peer lists; CreatePlayer adds the local peer.
    // The connection owns the record and the caller only borrows it.
    connection->currentSession = InitNetSession(desc);
    return connection->currentSession;
}

NetSession* JoinSession(NetConnection* connection, NetSession* listed)
{
    if (!connection || !connection->directPlay2 || !listed)
        return nullptr;
    if (connection->directPlay2->Open(&listed->desc, DPOPEN_JOIN) != DP_OK) {
        connection->currentSession = nullptr;
        return nullptr;
    }
    // Copies the description, so the joined session outlives the listed record. Filling the
    // players right after also creates a peer for each one found.
    connection->currentSession = InitNetSession(&listed->desc);
    EnumCurrentPlayers(connection);
    return connection->currentSession;
}

void CloseSession(NetConnection* connection)
{
    if (!connection || !connection->currentSession || !connection->directPlay2)
        return;
    // When the transport refuses, the session stays current; CloseServiceProvider frees it later
    // in any case.
    if (connection->directPlay2->Close() != DP_OK)
        return;
    FreeNetSession(connection->currentSession);
    connection->currentSession = nullptr;
}

void RefreshSessionDesc(NetConnection* connection)
{
    if (!connection || !connection->currentSession || !connection->directPlay2)
        return;
    uint32_t size = 80;
    // The first call passes no buffer and only asks for the size, so "buffer too small" is the
    // expected answer and anything else ends the refresh. The old description stays in place
    // unless the second call succeeds.
    if (connection->directPlay2->GetSessionDesc(nullptr, &size) != DPERR_BUFFERTOOSMALL)
        return;
    DPSESSIONDESC2 desc;
    if (size < 80)
        size = 80;
    if (connection->directPlay2->GetSessionDesc(&desc, &size) == DP_OK)
        CopySessionDesc(&connection->currentSession->desc, &desc);
}

void EnumCurrentPlayers(NetConnection* connection)
{
    if (!connection || !connection->currentSession || !connection->directPlay2)
        return;
    NetSession* session = connection->currentSession;
    // Pointers into the old player list die here. The record CreatePlayer returned is not linked
    // into this list and survives.
    FreePlayerList(session->players);
    (void)connection->directPlay2->EnumPlayers(nullptr, OnEnumPlayer, session, 0);
}

// Takes the transport from the global connection, as only the listed session is passed. The
// instance identity tells the transport which session is meant.
void EnumSessionPlayers(NetSession* listed)
{
    if (!listed || !NetworkConnection || !NetworkConnection->directPlay2)
        return;
    FreePlayerList(listed->players);
    (void)NetworkConnection->directPlay2->EnumPlayers(&listed->desc.instance, OnEnumPlayer, listed,
                                                       DPENUMPLAYERS_SESSION);
}

int IsPlayerInSession(NetConnection* connection, uint32_t id)
{
    if (!connection || !connection->directPlay2)
        return 0;
    if (id == DPID_ALLPLAYERS)
        return 1;
    // For id 7 the context stays 7 when no player matches and becomes 0 when one does. DPID 0 was
    // answered above, so 0 can only mean found.
    uint32_t context = id;
    (void)connection->directPlay2->EnumPlayers(nullptr, OnEnumPlayerFind, &context, 0);
    return context == 0 ? 1 : 0;
}

NetPlayer* CreatePlayer(NetConnection* connection, const char* shortName, const char* longName)
{
    if (!connection || !connection->directPlay2)
        return nullptr;
    DPNAME name;
    // The structure only borrows the caller's strings; InitNetPlayer makes the bounded copies that
    // the record keeps.
    name.shortName = shortName;
    name.longName = longName;
    uint32_t id = 0;
    if (connection->directPlay2->CreatePlayer(&id, &name, nullptr, 0, 0) != DP_OK)
        return nullptr;
    NetPlayer* player = InitNetPlayer(id, &name);
    // The peer may already exist, for instance after an enumeration, and must not be added twice.
    if (player && connection->currentSession && !FindNetPeer(connection->currentSession, id))
        AddNetPeer(connection->currentSession, id);
    return player;
}

void DestroyPlayer(NetConnection* connection, NetPlayer* player)
{
    if (!player || player->id == 0 || !connection || !connection->directPlay2)
        return;
    if (connection->currentSession)
        RemoveNetPeer(connection->currentSession, player->id);
    // On failure the record is not freed and still belongs to the caller.
    if (connection->directPlay2->DestroyPlayer(player->id) != DP_OK)
        return;
    if (LocalNetPlayer == player)
        LocalNetPlayer = nullptr;
    // FreeNetPlayer frees the whole chain from the record on, so the link is cut to free this one
    // alone.
    player->next = nullptr;
    FreeNetPlayer(player);
}

void MakeAppGuid(NetGuid* guid, const char* name)
{
    if (!guid)
        return;
    *guid = NetGuid{};
    if (!name)
        return;
    // "QUARVELTWO" fills the first 10 bytes and leaves the rest zero, so the same name gives the
    // same identity on every machine. A name that fills all the bytes has no terminator.
    const size_t length = strnlen(name, sizeof guid->bytes);
    std::memcpy(guid->bytes, name, length);
}

void CopySessionDesc(DPSESSIONDESC2* destination, const DPSESSIONDESC2* source)
{
    if (!destination || !source || destination == source)
        return;
    *destination = *source;
}

NetSession* InitNetSession(const DPSESSIONDESC2* desc)
{
    auto* session = new (std::nothrow) NetSession;
    if (session && desc)
        CopySessionDesc(&session->desc, desc);
    return session;
}

// Frees this session and every one behind it, with their peers and players. A current session is
// never linked into a list, so for it the loop runs once.
void FreeNetSession(NetSession* session)
{
    while (session) {
        NetSession* next = session->next;
        FreeNetPeer(session->peers);
        FreeNetPlayer(session->players);
        delete session;
        session = next;
    }
}

NetPlayer* InitNetPlayer(uint32_t id, const DPNAME* name)
{
    auto* player = new (std::nothrow) NetPlayer;
    if (!player)
        return nullptr;
    player->id = id;
    if (name) {
        // A name that cannot be copied stays null and the player is still returned, so readers
        // must allow for null names.
        player->name.shortName = CopyName(name->shortName);
        player->name.longName = CopyName(name->longName);
    }
    return player;
}

void FreeNetPlayer(NetPlayer* player)
{
    while (player) {
        NetPlayer* next = player->next;
        delete[] player->name.shortName;
        delete[] player->name.longName;
        delete player;
        player = next;
    }
}

NetProvider* InitNetProvider(const NetGuid* guid, const char* name)
{
    auto* provider = new (std::nothrow) NetProvider;
    if (!provider)
        return nullptr;
    if (guid)
        provider->guid = *guid;
    provider->name = CopyName(name);
    return provider;
}

void FreeNetProvider(NetProvider* provider)
{
    while (provider) {
        NetProvider* next = provider->next;
        // Listed sessions belong to their provider and go with it.
        FreeNetSession(provider->sessions);
        delete[] provider->name;
        delete provider;
        provider = next;
    }
}

// Takes the address of the head pointer and links in front: adding A and then B gives B, A. The
// list owns the record from then on; the two functions below work alike.
void AddNetSession(NetSession** list, NetSession* session)
{
    if (!list || !session)
        return;
    session->next = *list;
    *list = session;
}

void AddNetPlayer(NetPlayer** list, NetPlayer* player)
{
    if (!list || !player)
        return;
    player->next = *list;
    *list = player;
}

void AddNetProvider(NetProvider** list, NetProvider* provider)
{
    if (!list || !provider)
        return;
    provider->next = *list;
    *list = provider;
}

NetConnection* InitNetConnection()
{
    return new (std::nothrow) NetConnection;
}

void FreeNetConnection(NetConnection* connection)
{
    if (!connection)
        return;
    // Closing first clears the selection before the provider it points to is freed.
    CloseServiceProvider(connection);
    FreeNetProvider(connection->providers);
    delete connection;
}

const char* GetSystemMessageName(uint32_t type)
{
    return FindName(SystemMessageNames, type);
}

const char* GetDirectPlayErrorName(HostResult code)
{
    // The table stores its codes through the same cast, so negative results compare equal.
    return FindName(DirectPlayErrorNames, static_cast<uint32_t>(code));
}

// The connection is ignored here and in the function below, so null will do.
const char* NetGetSystemMessageName(NetConnection*, uint32_t type)
{
    return GetSystemMessageName(type);
}

const char* NetGetErrorName(NetConnection*, HostResult code)
{
    return GetDirectPlayErrorName(code);
}
