/*
 * Brings machines together into one network game and prints what happens to the session while it
 * is played. The host opens a provider, makes the session, polls until its human seats are filled
 * and sends the start; the guest looks for a session, joins it and answers set-up messages until
 * the start arrives. Both install the observers through ReportNetwork and set g_inGame last, which
 * turns on the hooks for strokes, turns and send counts. StopNetworkReport undoes all of it.
 */
#include "tools/holerun/net_mode.h"
#include "tools/holerun/stall_guard.h"

#include "host/system/clock.h"
#include "host/system/environment.h"
#include "host/net/net_discovery.h"
#include "host/net/net_session.h"
#include "host/net/net_transport.h"
#include "network/game_messages.h"
#include "network/message_log.h"
#include "network/net_dispatch.h"
#include "network/net_lobby.h"
#include "network/net_packets.h"
#include "network/net_wrapper.h"
#include "session/players.h"
#include "session/session_driver.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr uint32_t HOST_WAIT_MS = 60000;
constexpr uint32_t JOIN_LOOK_MS = 10000;
constexpr uint32_t POLL_WAIT_MS = 10;
constexpr int DIE_SEND_GRACE_MS = 200;  // real time, for the sends a killed run made

bool g_inGame = false;
// Latched by OnSessionLost and read through NetworkSessionLost. It stays set until
// StopNetworkReport.
bool g_sessionLost = false;

void OnPlayerLost(int slot, int golfer)
{
    std::printf("network player lost slot %d golfer %d\n", slot, golfer);
    // Flushed at once because a run ended by SIGKILL loses whatever stdio still holds.
    std::fflush(stdout);
}

void OnBecameHost()
{
    std::printf("network became host\n");
    std::fflush(stdout);
}

void OnSessionLost()
{
    g_sessionLost = true;
    std::printf("network session lost\n");
    std::fflush(stdout);
}

// A stalled network game: who this machine takes to hold each seat, and what it has of it.
void ReportSeats()
{
    // 0 stands for a machine without a local network player, so the report also works before or
    // after a session.
    const uint32_t own = LocalNetPlayer ? LocalNetPlayer->id : 0;
    std::fprintf(stderr, "stalled: machine %u%s, player %d's turn\n", own, IsHost ? " (host)" : "",
                 static_cast<int>(CurrentPlayer));
    for (int p = 0; p < MAX_PLAYERS; ++p) {
        const PlayerRecord& r = Players[p];
        std::fprintf(stderr, "stalled: seat %d machine %u local %d golfer %d human %d present %d taken %d\n", p,
                     MachineOfPlayer(p), IsPlayerLocal(p), static_cast<int>(r.golfer), (r.flags & PLAYER_HUMAN) ? 1 : 0,
                     (r.netFlags & NET_RECORD_PRESENT) ? 1 : 0, (r.netFlags & NET_SLOT_TAKEN) ? 1 : 0);
    }
}

// The lines of a network game, from the lobby on.
void ReportNetwork()
{
    SetStallReport(ReportSeats);
    SetStallRealTimeFloor(STALL_NETWORK_REAL_MS);
    NetPlayerLostObserver = OnPlayerLost;
    NetBecameHostObserver = OnBecameHost;
    NetSessionLostObserver = OnSessionLost;
}

// Returns false so that a front end can print its reason and give up in one statement.
bool Fail(const char* why)
{
    std::fprintf(stderr, "holerun: %s\n", why);
    return false;
}

bool OpenProvider()
{
    // The first provider in the list is the one used. The message log is created only once that
    // provider has opened.
    if (!NetworkConnection || !NetworkConnection->providers)
        return Fail("no network provider");
    if (OpenServiceProvider(NetworkConnection, NetworkConnection->providers) != 0)
        return Fail("the network provider does not open");
    CreateMessageLog();
    return true;
}

// The humans are taken to sit in the first seats: with 2 humans, seats 0 and 1 must be present.
// The count is capped at the table's size, and no humans at all counts as everyone present.
bool EveryHumanPresent(int humans)
{
    for (int i = 0; i < humans && i < MAX_PLAYERS; ++i)
        if (!(Players[i].netFlags & NET_RECORD_PRESENT))
            return false;
    return true;
}

}  // namespace

int TakeNetSwitch(const std::string& s, const char* next, NetModeSwitches& switches, int* used)
{
    if (s == "--die-after-own-stroke") {
        *used = 0;
        switches.dieAfterOwnStroke = true;
        return 1;
    }
    if (s == "--sends") {
        *used = 0;
        switches.sends = true;
        return 1;
    }
    if (s == "--cut-after-own-stroke") {
        *used = 0;
        switches.cutAfterOwnStroke = true;
        return 1;
    }
    if (s == "--die-at-own-turn") {
        *used = 1;
        // atoi gives 0 for text without a number, so such a value is refused along with those
        // below 1.
        if (!next || std::atoi(next) < 1)
            return -1;
        switches.dieAtOwnTurn = std::atoi(next);
        return 1;
    }
    if (s != "--host" && s != "--join")
        return 0;
    *used = 1;
    if (!next || !*next)
        return -1;
    (s == "--host" ? switches.host : switches.join) = next;
    return 1;
}

bool WantsNetJoin(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--join") == 0)
            return true;
    return false;
}

bool HostNetworkGame(const NetModeSwitches& switches, int humans)
{
    if (!OpenProvider())
        return false;
    // Copied before HostGame, so that the golfers chosen for this run can be put back into the
    // slots after it.
    const int16_t slots[MAX_PLAYERS] = {SlotGolfers[0], SlotGolfers[1], SlotGolfers[2], SlotGolfers[3]};
    if (HostGame(switches.host.c_str(), humans) != HOST_GAME_DONE)
        return Fail("the session could not be made");
    // The records of the slots the run asks for: its humans wait for their machines.
    for (int i = 0; i < MAX_PLAYERS; ++i)
        SlotGolfers[i] = slots[i];
    std::printf("network hosted %s port %d\n", switches.host.c_str(), static_cast<int>(NetGamePort()));
    std::fflush(stdout);
    ReportNetwork();
    const uint32_t start = HostTickCount();
    while (!EveryHumanPresent(humans)) {
        // The unsigned difference stays right when the tick count wraps: from 4294967290 to 10 is
        // 16 ms.
        if (HostTickCount() - start > HOST_WAIT_MS)
            return Fail("no player joined");
        // Sleeps only when a poll found nothing, so queued messages are handled one after another
        // without a pause.
        if (PollNetwork().event == NETEV_NONE)
            HostNetWait(POLL_WAIT_MS);
    }
    NetSendStartGame();
    g_inGame = true;
    return true;
}

bool JoinNetworkGame(const NetModeSwitches& switches)
{
    // Set before the provider opens and the search begins, so the address is in place for both.
    // The last argument replaces a value already in the environment.
    setenv(HOST_ENV_NET_HOSTS, switches.join.c_str(), 1);
    if (!OpenProvider())
        return false;
    DPSESSIONDESC2 filter;
    MakeAppGuid(&filter.application, NET_APPLICATION_NAME);
    NetSession* found = nullptr;
    const uint32_t start = HostTickCount();
    while (!found) {
        EnumSessions(NetworkConnection, &filter);
        // Each pass asks again and takes the head of the session list. No selected provider counts
        // as nothing found yet.
        found = NetworkConnection->selectedProvider ? NetworkConnection->selectedProvider->sessions : nullptr;
        // The time limit applies only to a pass that found nothing, so a session that turns up in
        // a late pass is still joined.
        if (!found && HostTickCount() - start > JOIN_LOOK_MS)
            return Fail(("no session found at " + switches.join).c_str());
        if (!found)
            HostNetWait(POLL_WAIT_MS);
    }
    // Copied out before JoinGame, so the line printed afterwards does not depend on the found
    // session record still being there.
    const std::string name = found->desc.name;
    if (JoinGame(found) != JOIN_GAME_DONE)
        return Fail("the session was full or did not answer");
    std::printf("network joined %s slot %d\n", name.c_str(), FindLocalPlayer());
    std::fflush(stdout);
    ReportNetwork();
    // As the lobby polls: each SETUP_DONE asks again, START_GAME plays. A network that
    // keeps failing gives no event to wait for: the wait ends after the host's own.
    const uint32_t joined = HostTickCount();
    for (;;) {
        const int event = PollNetworkUntilHandled();
        if (event == NETEV_START_GAME)
            break;
        if (event == NETEV_SETUP_DONE)
            NetSendRequestSetup(0);
        if (event == NETEV_SESSION_LOST)
            return Fail("network session lost");
        if (event == NETEV_BECAME_HOST)
            return Fail("the host left before the game started");
        // Checked on each pass, even one that brought an event, so a host that keeps sending
        // set-up messages but does not start cannot hold the guest here for ever.
        if (HostTickCount() - joined > HOST_WAIT_MS)
            return Fail("the host did not start the game");
        // Only a pass that found nothing waits: a lobby with messages queued is drained at once.
        if (event == NETEV_NONE || event == NETEV_NETWORK_ERROR)
            HostNetWait(POLL_WAIT_MS);
    }
    g_inGame = true;
    return true;
}

bool InNetworkGame()
{
    return g_inGame;
}

void NetStrokePrinted(const NetModeSwitches& switches, int player)
{
    if (g_inGame && switches.cutAfterOwnStroke && IsPlayerLocal(player))
        HostNetCutOffForTest(1);
    if (g_inGame && switches.dieAfterOwnStroke && IsPlayerLocal(player)) {
        // SIGKILL cannot be caught and runs no exit handlers, so the stroke line has to be written
        // out first.
        std::fflush(stdout);
        // The network sends on its own thread a few milliseconds later: let the shot go
        // out first, or the others never see the stroke this run printed.
        std::this_thread::sleep_for(std::chrono::milliseconds(DIE_SEND_GRACE_MS));
        raise(SIGKILL);
    }
}

void NetTurnStarting(const NetModeSwitches& switches)
{
    static int ownTurns = 0;
    const int c = CurrentPlayer;
    // The range check comes before CurrentPlayer is used as an index. Turns of computer players on
    // this machine are not counted, nor are those of players elsewhere.
    if (!g_inGame || switches.dieAtOwnTurn <= 0 || c < 0 || c >= MAX_PLAYERS || !IsPlayerLocal(c) ||
        !(Players[c].flags & PLAYER_HUMAN))
        return;
    // With a value of 2, the first own turn raises the count to 1 and is played; the second makes
    // it 2 and ends the process.
    if (++ownTurns == switches.dieAtOwnTurn) {
        std::fflush(stdout);
        raise(SIGKILL);
    }
}

void PrintNetSends(const NetModeSwitches& switches)
{
    if (!g_inGame || !switches.sends)
        return;
    const NetSentCounts sent = NetSentSoFar();
    std::printf("network sent messages %u busiest %u packets %u busiest %u\n", sent.messages, sent.busiestMessages,
                sent.layerPackets, sent.busiestLayer);
    std::fflush(stdout);
}

bool NetworkSessionLost()
{
    return g_sessionLost;
}

void StopNetworkReport()
{
    // The counterpart of ReportNetwork. Clearing the observers and both flags keeps a later game
    // in the same process from printing network lines or looking lost.
    SetStallReport(nullptr);
    SetStallRealTimeFloor(0);
    NetPlayerLostObserver = nullptr;
    NetBecameHostObserver = nullptr;
    NetSessionLostObserver = nullptr;
    g_inGame = false;
    g_sessionLost = false;
}
