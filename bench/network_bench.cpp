// Round trips of a 50-byte guaranteed message through the session wrapper and the
// reliable layer on loopback: to another process that echoes it, directly (host and
// guest) and between two guests through a host in a third process. And a request of the
// game's own through its waits: the hosting machine's ready barrier asks, a guest sitting
// in its barrier answers, the host tells it all are ready (the null host, virtual clock).
// The median of the round trips is the figure (counter "median_ms").
#include <benchmark/benchmark.h>

#include "host/system/clock.h"
#include "host/net/net_discovery.h"
#include "network/net_dispatch.h"
#include "network/net_lobby.h"
#include "network/net_packets.h"
#include "network/net_wrapper.h"
#include "platform/core/little_endian.h"
#include "session/players.h"
#include "session/session_driver.h"

#include <arpa/inet.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t MESSAGE_BYTES = 50;

DPSESSIONDESC2 BenchSession()
{
    DPSESSIONDESC2 desc;
    desc.flags = DPSESSION_MIGRATEHOST | DPSESSION_KEEPALIVE;
    MakeAppGuid(&desc.application, "NetBench");
    desc.maxPlayers = 4;
    desc.name = "Bench";
    return desc;
}

void FreePort()
{
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    setenv("BIRDWOOD_NET_PORT", std::to_string(ntohs(address.sin_port)).c_str(), 1);
}

bool Open()
{
    return InitNetwork() == 0 && OpenServiceProvider(NetworkConnection, NetworkConnection->providers) == 0;
}

bool Host()
{
    const DPSESSIONDESC2 desc = BenchSession();
    if (!Open() || !CreateSession(NetworkConnection, &desc))
        return false;
    LocalNetPlayer = CreatePlayer(NetworkConnection, "host", "host");
    return LocalNetPlayer != nullptr;
}

bool Join()
{
    if (!Open())
        return false;
    const DPSESSIONDESC2 filter = BenchSession();
    for (int attempt = 0; attempt < 40; attempt++) {
        EnumSessions(NetworkConnection, &filter);
        if (NetSession* listed = NetworkConnection->selectedProvider->sessions)
            if (JoinSession(NetworkConnection, listed)) {
                LocalNetPlayer = CreatePlayer(NetworkConnection, "guest", "guest");
                return LocalNetPlayer != nullptr;
            }
    }
    return false;
}

// One message for the local player, or from 0 with an empty text when none came.
bool Take(uint32_t* from, std::vector<uint8_t>& bytes)
{
    uint32_t count = 0;
    if (NetMessageCount(NetworkConnection, LocalNetPlayer->id, &count) != DP_OK || count == 0) {
        HostNetWait(1);
        return false;
    }
    bytes.assign(4000, 0);
    uint32_t to = 0, size = 4000;
    if (NetReceive(NetworkConnection, from, &to, DPRECEIVE_ALL, bytes.data(), &size) != DP_OK)
        return false;
    bytes.resize(size);
    return true;
}

// A child process that hosts (and only relays) or joins and echoes every game message
// back to its sender; it ends when its session does.
pid_t StartChild(bool host, bool echo)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    if (!(host ? Host() : Join()))
        _exit(1);
    for (;;) {
        uint32_t from = 0;
        std::vector<uint8_t> bytes;
        if (!Take(&from, bytes))
            continue;
        if (from == 0 && bytes.size() >= 4 && ReadU32(bytes.data()) == DPSYS_SESSIONLOST)
            _exit(0);
        if (from != 0 && echo)
            (void)NetSend(NetworkConnection, LocalNetPlayer->id, from, DPSEND_GUARANTEED, bytes.data(),
                          static_cast<uint32_t>(bytes.size()));
    }
}

// The echoing player: the other player that is not the session's host, or the host.
uint32_t EchoPlayer(bool throughHost)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        EnumCurrentPlayers(NetworkConnection);
        uint32_t host = 0;
        (void)NetworkConnection->directPlay2->SessionHostPlayer(&host);
        for (NetPlayer* p = NetworkConnection->currentSession->players; p; p = p->next)
            if (p->id != LocalNetPlayer->id && (throughHost ? p->id != host : true))
                return p->id;
        uint32_t from = 0;
        std::vector<uint8_t> bytes;
        (void)Take(&from, bytes);
    }
    return 0;
}

void RoundTrips(benchmark::State& state, bool relayed)
{
    setenv("BIRDWOOD_NET_LOOPBACK", "1", 1);
    FreePort();
    std::vector<pid_t> children;
    if (relayed) {
        children.push_back(StartChild(true, false));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        children.push_back(StartChild(false, true));
        if (!Join()) {
            state.SkipWithError("cannot join");
            return;
        }
    } else {
        children.push_back(StartChild(false, true));
        if (!Host()) {
            state.SkipWithError("cannot host");
            return;
        }
    }
    const uint32_t echo = EchoPlayer(relayed);
    if (echo == 0) {
        state.SkipWithError("no echoing player");
    } else {
        std::vector<double> trips;
        std::vector<uint8_t> message(MESSAGE_BYTES, 0x5A);
        uint32_t serial = 0;
        for (auto _ : state) {
            WriteU32(message.data(), ++serial);
            const auto start = std::chrono::steady_clock::now();
            (void)NetSend(NetworkConnection, LocalNetPlayer->id, echo, DPSEND_GUARANTEED, message.data(),
                          MESSAGE_BYTES);
            for (;;) {
                uint32_t from = 0;
                std::vector<uint8_t> bytes;
                if (Take(&from, bytes) && from == echo && bytes.size() == MESSAGE_BYTES && ReadU32(bytes.data()) == serial)
                    break;
            }
            trips.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(trips.begin(), trips.end());
        if (!trips.empty())
            state.counters["median_ms"] = trips[trips.size() / 2];
    }
    DestroyPlayer(NetworkConnection, LocalNetPlayer);
    LocalNetPlayer = nullptr;
    ShutdownNetwork();
    for (pid_t child : children) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

// The game's lobby on both sides: the host waits for the guest's slot; the guest (a child
// process) sits in the ready barrier again and again until its session ends.
void GameRequestTrips(benchmark::State& state)
{
    setenv("BIRDWOOD_NET_LOOPBACK", "1", 1);
    setenv("BIRDWOOD_HOST", "null", 1);
    setenv("BIRDWOOD_CLOCK", "virtual", 1);
    FreePort();
    HumanPlayerCount = 2;
    PlayerCount = 2;
    const pid_t child = fork();
    if (child == 0) {
        if (!Open())
            _exit(1);
        DPSESSIONDESC2 filter;
        MakeAppGuid(&filter.application, NET_APPLICATION_NAME);
        for (int attempt = 0; attempt < 40 && !NetworkConnection->selectedProvider->sessions; attempt++)
            EnumSessions(NetworkConnection, &filter);
        NetSession* found = NetworkConnection->selectedProvider->sessions;
        if (!found || JoinGame(found) != JOIN_GAME_DONE)
            _exit(1);
        while (!QuitGameRequested)
            (void)WaitForPlayersReady(0);
        _exit(0);
    }
    HumanPlayerCount = 2;
    PlayerCount = 2;
    if (!Open() || HostGame("Bench", 2) != HOST_GAME_DONE) {
        state.SkipWithError("cannot host");
    } else {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(Players[1].netFlags & NET_RECORD_PRESENT) && std::chrono::steady_clock::now() < until)
            if (PollNetwork().event == NETEV_NONE)
                HostNetWait(1);
        if (!(Players[1].netFlags & NET_RECORD_PRESENT)) {
            state.SkipWithError("no guest joined");
        } else {
            std::vector<double> trips;
            for (auto _ : state) {
                const auto start = std::chrono::steady_clock::now();
                (void)WaitForPlayersReady(1);
                trips.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
            std::sort(trips.begin(), trips.end());
            if (!trips.empty())
                state.counters["median_ms"] = trips[trips.size() / 2];
        }
    }
    EndNetworkGame();
    ShutdownNetwork();
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

void BM_GameRequestThroughTheHostingMachine(benchmark::State& state)
{
    GameRequestTrips(state);
}

void BM_RoundTripDirect(benchmark::State& state)
{
    RoundTrips(state, false);
}

void BM_RoundTripThroughTheHost(benchmark::State& state)
{
    RoundTrips(state, true);
}

}  // namespace

BENCHMARK(BM_RoundTripDirect)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoundTripThroughTheHost)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameRequestThroughTheHostingMachine)->Iterations(200)->Unit(benchmark::kMillisecond);
