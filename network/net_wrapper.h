// The session wrapper: every use of the network transport goes through here. It lists the
// providers at start, opens the one the user picks, lists one application's sessions,
// creates or joins a session, creates and destroys this machine's player, and keeps its
// own copies of what the transport hands out, in singly linked lists, newest first.
#pragma once

#include "host/net/net_transport.h"

#include <cstdint>
#include <memory>

struct NetPeer;

// A player of the current or a listed session.
struct NetPlayer {
    uint32_t id = 0;        // DPID; stays the first field
    DPNAME name;            // own copies of both names (null when none was given)
    NetPlayer* next = nullptr;
};

struct NetSession {
    NetPeer* peers = nullptr;
    NetPlayer* players = nullptr;
    DPSESSIONDESC2 desc;
    NetSession* next = nullptr;
};

struct NetProvider {
    NetSession* sessions = nullptr;  // from the last enumeration
    NetGuid guid;
    char* name = nullptr;            // own copy
    DPCAPS caps;                     // read when the provider is opened
    NetProvider* next = nullptr;
};

struct NetConnection {
    std::unique_ptr<NetTransport> directPlay;  // the provider's transport; null while none is open
    NetTransport* directPlay2 = nullptr;       // the interface every call goes through; null alike
    NetProvider* providers = nullptr;
    NetProvider* selectedProvider = nullptr;
    NetSession* currentSession = nullptr;
};

extern NetConnection* NetworkConnection;
// This machine's player; null outside network games.
extern NetPlayer* LocalNetPlayer;
// 1 on the host and whenever no network game runs.
extern uint8_t IsHost;

// The game's conventions on every machine.
inline constexpr char NET_APPLICATION_NAME[] = "QUARVELTWO";
inline constexpr uint32_t NET_GAME_SESSION_FLAGS = DPSESSION_MIGRATEHOST | DPSESSION_KEEPALIVE;
inline constexpr uint32_t NET_PLAYER_DATA_SIZE = 1;
inline constexpr uint8_t NET_PLAYER_NO_SLOT = 0xFF;

// 0, or 1 when the connection record cannot be made.
[[nodiscard]] int InitNetwork();
void ShutdownNetwork();
void EnumServiceProviders(NetConnection* connection);

// 0 opened; 1 failed (everything closed again); 2 the provider is not available.
[[nodiscard]] uint8_t OpenServiceProvider(NetConnection* connection, NetProvider* provider);
// Closes the session, ends the transport and deselects the provider.
void CloseServiceProvider(NetConnection* connection);

void EnumSessions(NetConnection* connection, const DPSESSIONDESC2* filter);
// The new current session, or null.
NetSession* CreateSession(NetConnection* connection, const DPSESSIONDESC2* desc);
// The current session: the joined one, or null on failure.
NetSession* JoinSession(NetConnection* connection, NetSession* listed);
void CloseSession(NetConnection* connection);
void RefreshSessionDesc(NetConnection* connection);
void EnumCurrentPlayers(NetConnection* connection);
// The players of a listed session this machine has not joined.
void EnumSessionPlayers(NetSession* listed);
// 1 when id is a player of the current session; 1 for DPID 0; 0 without a transport.
int IsPlayerInSession(NetConnection* connection, uint32_t id);

// The new player (owned by the caller; DestroyPlayer frees it), or null.
NetPlayer* CreatePlayer(NetConnection* connection, const char* shortName, const char* longName);
// Frees the player once the transport has destroyed it.
void DestroyPlayer(NetConnection* connection, NetPlayer* player);

// An all-zero identity holding the first (at most 16) characters of name.
void MakeAppGuid(NetGuid* guid, const char* name);
void CopySessionDesc(DPSESSIONDESC2* destination, const DPSESSIONDESC2* source);

NetSession* InitNetSession(const DPSESSIONDESC2* desc);
void FreeNetSession(NetSession* session);
NetPlayer* InitNetPlayer(uint32_t id, const DPNAME* name);
void FreeNetPlayer(NetPlayer* player);
NetProvider* InitNetProvider(const NetGuid* guid, const char* name);
void FreeNetProvider(NetProvider* provider);
void AddNetSession(NetSession** list, NetSession* session);
void AddNetPlayer(NetPlayer** list, NetPlayer* player);
void AddNetProvider(NetProvider** list, NetProvider* provider);
NetConnection* InitNetConnection();
void FreeNetConnection(NetConnection* connection);

// Display names; an unknown code gives "OK".
const char* GetSystemMessageName(uint32_t type);
const char* GetDirectPlayErrorName(HostResult code);
const char* NetGetSystemMessageName(NetConnection* connection, uint32_t type);
const char* NetGetErrorName(NetConnection* connection, HostResult code);
