#include "network/net_lobby.h"

#include "host/net_transport.h"
#include "network/game_messages.h"
#include "network/net_dispatch.h"
#include "network/net_wrapper.h"
#include "network/network.h"
#include "platform/game_clock.h"
#include "host/window.h"
#include "platform/main_window.h"
#include "session/golfer_roster.h"
#include "session/players.h"

#include <cstring>

namespace {

// The golfer name of the first front-end slot, ended.
void FirstSlotName(char (&name)[GOLFER_NAME_SIZE])
{
    name[0] = '\0';
    const int golfer = SlotGolfers[0];
    if (golfer < 0 || golfer >= ROSTER_SIZE)
        return;
    std::memcpy(name, GolferRoster[golfer].name, GOLFER_NAME_SIZE);
    name[GOLFER_NAME_SIZE - 1] = '\0';
}

NetPlayer* CreateLocalPlayer()
{
    char name[GOLFER_NAME_SIZE];
    FirstSlotName(name);
    NetPlayer* player = CreatePlayer(NetworkConnection, name, name);
    if (player) {
        LocalNetPlayer = player;
        Players[0].netPlayer = player;
    }
    return player;
}

}  // namespace

NetSession* ListedSession(int row)
{
    if (!NetworkConnection || !NetworkConnection->selectedProvider || row < 0)
        return nullptr;
    NetSession* session = NetworkConnection->selectedProvider->sessions;
    for (int i = 0; session && i < row; i++)
        session = session->next;
    return session;
}

int ListedSessionCount()
{
    int n = 0;
    while (ListedSession(n))
        n++;
    return n;
}

int HostGame(int maxPlayers, const char* name)
{
    DPSESSIONDESC2 desc;
    desc.flags = NET_GAME_SESSION_FLAGS;
    MakeAppGuid(&desc.application, NET_APPLICATION_NAME);
    desc.maxPlayers = static_cast<uint32_t>(maxPlayers);
    desc.name = name ? name : "";

    for (int i = 0; i < MAX_PLAYERS; i++) {
        PlayerRecord& record = Players[i];
        record.netPlayer = nullptr;
        record.golfer = static_cast<uint8_t>(DEFAULT_FIRST_CREATED_GOLFER + i);
        if (i == 0 || i >= maxPlayers) {
            record.flags = static_cast<uint8_t>(i == 0 ? (record.flags | PLAYER_HUMAN) : (record.flags & ~PLAYER_HUMAN));
            record.netFlags = static_cast<uint8_t>(record.netFlags | NET_RECORD_PRESENT | NET_SLOT_TAKEN);
        } else {
            record.flags |= PLAYER_HUMAN;
            record.netFlags = static_cast<uint8_t>(record.netFlags & ~(NET_RECORD_PRESENT | NET_SLOT_TAKEN));
        }
    }

    IsHost = 1;
    NetSession* session = NetworkConnection ? CreateSession(NetworkConnection, &desc) : nullptr;
    HostShowWindow();
    PumpMessages();
    if (!session)
        return 1;
    // A session nobody plays in cannot be hosted.
    NetPlayer* player = CreateLocalPlayer();
    if (!player)
        return 1;
    const uint8_t data = 0;
    (void)SetPlayerData(player->id, &data, NET_PLAYER_DATA_SIZE, NET_DATA_GUARANTEED);
    RefreshSessionDesc(NetworkConnection);
    (void)PollNetwork();
    return 0;
}

int JoinGame(int row)
{
    for (int i = 0; i < MAX_PLAYERS; i++) {
        PlayerRecord& record = Players[i];
        record.flags |= PLAYER_HUMAN;
        record.netFlags = static_cast<uint8_t>(record.netFlags & ~(NET_RECORD_PRESENT | NET_SLOT_TAKEN));
        record.netPlayer = nullptr;
        record.golfer = static_cast<uint8_t>(DEFAULT_FIRST_CREATED_GOLFER + i);
    }
    IsHost = 0;

    bool joined = false;
    NetSession* listed = ListedSession(row);
    if (listed && JoinSession(NetworkConnection, listed) && CreateLocalPlayer()) {
        const uint8_t data = NET_PLAYER_NO_SLOT;
        (void)SetPlayerData(LocalNetPlayer->id, &data, NET_PLAYER_DATA_SIZE, NET_DATA_GUARANTEED);
        RefreshSessionDesc(NetworkConnection);
        NetSendJoin();
        const uint32_t start = GetGameTime();
        for (;;) {
            const uint32_t now = GetGameTime();
            const int event = PollNetworkUntilHandled();
            if (event == NETEV_SLOT_ASSIGNED) {
                NetSendRequestSetup(0);
                joined = true;
                break;
            }
            if (event == NETEV_GAME_FULL || event == NETEV_SESSION_LOST || event == NETEV_BECAME_HOST)
                break;
            if (now - start > JOIN_HANDSHAKE_MS)
                break;
            // Give the host's answer time to arrive; a busy poll would spin the whole wait.
            HostNetWait(LOBBY_WAIT_MS);
        }
    }
    if (joined)
        return 0;
    if (LocalNetPlayer) {
        DestroyPlayer(NetworkConnection, LocalNetPlayer);
        Players[0].netPlayer = nullptr;
        LocalNetPlayer = nullptr;
    }
    IsHost = 1;
    if (NetworkConnection)
        CloseSession(NetworkConnection);
    return 3;
}
