/*
 * Both ways into a network game follow the same order: HostGame and JoinGame fill every player
 * record, set IsHost, open the session, and then create this machine's player through
 * MakeOwnPlayer. The host takes slot 0 at once. A joiner starts without a slot, sends its JOIN and
 * polls until the host's answer arrives or the wait runs out. When something fails after the
 * session is open, the session is closed again, and a failed join also sets IsHost back to 1.
 */
#include "network/net_lobby.h"

#include "host/net/net_transport.h"
#include "network/game_messages.h"
#include "network/net_dispatch.h"
#include "network/net_wrapper.h"
#include "network/network.h"
#include "host/window/window.h"
#include "platform/core/game_clock.h"
#include "platform/display/main_window.h"
#include "session/golfer_roster.h"
#include "session/players.h"

namespace {

const char* SlotZeroName()
{
    const int golfer = SlotGolfers[0];
    return (golfer >= 0 && golfer < ROSTER_SIZE) ? GolferRoster[golfer].name : "";
}

// Only the human bit and the two net bits are replaced; the record's other flag bits survive.
// Clearing netPlayer drops a pointer left from an earlier session.
void SetRecord(int i, bool human, uint8_t netFlags)
{
    PlayerRecord& r = Players[i];
    r.flags = static_cast<uint8_t>(human ? (r.flags | PLAYER_HUMAN) : (r.flags & ~PLAYER_HUMAN));
    r.netFlags = static_cast<uint8_t>((r.netFlags & ~(NET_RECORD_PRESENT | NET_SLOT_TAKEN)) | netFlags);
    r.netPlayer = nullptr;
    r.golfer = static_cast<uint8_t>(DEFAULT_FIRST_CREATED_GOLFER + i);
}

NetPlayer* MakeOwnPlayer(uint8_t slotData)
{
    const char* name = SlotZeroName();
    NetPlayer* player = CreatePlayer(NetworkConnection, name, name);
    if (!player)
        return nullptr;
    LocalNetPlayer = player;
    Players[0].netPlayer = player;
    (void)SetPlayerData(player->id, &slotData, 1, DPSET_GUARANTEED);
    RefreshSessionDesc(NetworkConnection);
    return player;
}

// The player is destroyed while its session is still open, and both pointers to it are cleared so
// that nothing reaches the freed player. Without a local player, only the session is closed.
void LeaveFailedJoin()
{
    if (LocalNetPlayer) {
        DestroyPlayer(NetworkConnection, LocalNetPlayer);
        Players[0].netPlayer = nullptr;
        LocalNetPlayer = nullptr;
    }
    IsHost = 1;
    CloseSession(NetworkConnection);
}

}  // namespace

int HostGame(const char* name, int players)
{
    if (!NetworkConnection || !NetworkConnection->directPlay2)
        return HOST_GAME_FAILED;
    DPSESSIONDESC2 desc;
    desc.flags = NET_GAME_SESSION_FLAGS;
    MakeAppGuid(&desc.application, NET_APPLICATION_NAME);
    desc.maxPlayers = static_cast<uint32_t>(players);
    desc.name = name ? name : "";
    SetRecord(0, true, NET_RECORD_PRESENT | NET_SLOT_TAKEN);
    // With players = 2, record 1 becomes human with neither net bit, open for a joiner, while the
    // records from 2 on are not human and carry both bits, so they count as taken.
    for (int i = 1; i < MAX_PLAYERS; ++i)
        SetRecord(i, i < players, i < players ? 0 : (NET_RECORD_PRESENT | NET_SLOT_TAKEN));
    IsHost = 1;
    NetSession* session = CreateSession(NetworkConnection, &desc);
    // Whatever the result: the provider may have shown windows of its own over ours.
    HostShowWindow();
    PumpMessages();
    if (!session)
        return HOST_GAME_FAILED;
    // A session without our player could never be played: nobody would own slot 0.
    if (!MakeOwnPlayer(0)) {
        CloseSession(NetworkConnection);
        return HOST_GAME_FAILED;
    }
    (void)PollNetwork();
    return HOST_GAME_DONE;
}

int JoinGame(NetSession* listed)
{
    for (int i = 0; i < MAX_PLAYERS; ++i)
        SetRecord(i, true, 0);
    IsHost = 0;
    if (!NetworkConnection || !NetworkConnection->directPlay2 || !listed || !JoinSession(NetworkConnection, listed)) {
        IsHost = 1;
        return JOIN_GAME_FAILED;
    }
    if (!MakeOwnPlayer(NET_PLAYER_NO_SLOT)) {
        LeaveFailedJoin();
        return JOIN_GAME_FAILED;
    }
    NetSendJoin();
    // Game time, as the guest's other waits: it stands still only while the game is in
    // the background, and each pass's wait moves it on the virtual clock too.
    const uint32_t start = GetGameTime();
    // Other events are handled and ignored. The time is checked after them too, so steady traffic
    // can't stretch the wait: 3000 ms still goes on, 3001 ends it.
    for (;;) {
        const int event = PollNetworkUntilHandled();
        if (event == NETEV_SLOT_ASSIGNED) {
            NetSendRequestSetup(0);
            return JOIN_GAME_DONE;
        }
        if (event == NETEV_GAME_FULL || event == NETEV_SESSION_LOST || event == NETEV_BECAME_HOST)
            break;
        if (GetGameTime() - start > JOIN_HANDSHAKE_MS)
            break;
        if (event == NETEV_NONE)
            PaceNetworkWait();
    }
    LeaveFailedJoin();
    return JOIN_GAME_FAILED;
}
