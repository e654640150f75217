/*
 * Sends a query datagram to a list of addresses and gathers matching answers until a real-time
 * deadline passes. Settings come from the environment and are read again on each call. NetDiscover
 * sends through NetSendDatagram, which asks NetAddressAllowed first, so in loopback-only mode the
 * broadcast target is refused and counted instead of sent. The two counters are process-wide
 * atomics because several threads can raise them.
 */
#include "host/net/net_discovery.h"

#include "host/system/clock.h"
#include "host/system/environment.h"

#include <enet/enet.h>

#include <arpa/inet.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<uint32_t> g_refused{0};
std::atomic<uint32_t> g_damaged{0};

}  // namespace

int NetLoopbackOnly()
{
    const char* value = std::getenv(HOST_ENV_NET_LOOPBACK);
    return (value && std::strcmp(value, "1") == 0) ? 1 : 0;
}

uint16_t NetGamePort()
{
    const char* value = std::getenv(HOST_ENV_NET_PORT);
    if (!value || !*value)
        return NET_DEFAULT_PORT;
    char* end = nullptr;
    const long port = std::strtol(value, &end, 10);
    // The whole value must be a number in range: "28600x" stops strtol at the x and gives the
    // default, as do 0 and 65536.
    if (*end != '\0' || port < 1 || port > 65535)
        return NET_DEFAULT_PORT;
    return static_cast<uint16_t>(port);
}

int NetAddressAllowed(const NetAddress& address)
{
    if (!NetLoopbackOnly())
        return 1;
    // host is in network order and is swapped before its top byte is read: 0x7F000001 >> 24 is
    // 127.
    if ((ntohl(address.host) >> 24) == 127)
        return 1;
    g_refused++;
    return 0;
}

uint32_t NetRefusedCountForTest()
{
    return g_refused.load();
}

uint32_t NetDamagedCountForTest()
{
    return g_damaged.load();
}

void NetCountDamaged()
{
    g_damaged++;
}

std::vector<NetAddress> NetDiscoveryTargets()
{
    const uint16_t port = NetGamePort();
    std::vector<NetAddress> targets = {{htonl(INADDR_BROADCAST), port}, {htonl(INADDR_LOOPBACK), port}};
    if (const char* hosts = std::getenv(HOST_ENV_NET_HOSTS)) {
        std::string list = hosts;
        size_t start = 0;
        // Empty pieces are skipped. For "a,,b" (size 4) start goes 0, 2, 3, then 5, which ends the
        // loop.
        while (start <= list.size()) {
            size_t comma = list.find(',', start);
            if (comma == std::string::npos)
                comma = list.size();
            const std::string name = list.substr(start, comma - start);
            in_addr parsed{};
            if (!name.empty() && inet_pton(AF_INET, name.c_str(), &parsed) == 1)
                targets.push_back({parsed.s_addr, port});
            start = comma + 1;
        }
    }
    return targets;
}

int NetSendDatagram(int socket, const NetAddress& address, const uint8_t* bytes, size_t size)
{
    if (!NetAddressAllowed(address))
        return 0;
    ENetAddress to{address.host, address.port};
    ENetBuffer buffer;
    buffer.data = const_cast<uint8_t*>(bytes);
    buffer.dataLength = size;
    return enet_socket_send(static_cast<ENetSocket>(socket), &to, &buffer, 1) >= 0 ? 1 : 0;
}

void NetDiscover(const NetDiscoveryQuery& query, const std::vector<NetAddress>& targets, uint32_t milliseconds,
                 std::vector<NetFoundSession>& found)
{
    found.clear();
    ENetSocket socket = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    if (socket == ENET_SOCKET_NULL)
        return;
    ENetAddress bindAddress{NetLoopbackOnly() ? htonl(INADDR_LOOPBACK) : ENET_HOST_ANY, 0};
    if (enet_socket_bind(socket, &bindAddress) < 0) {
        enet_socket_destroy(socket);
        return;
    }
    enet_socket_set_option(socket, ENET_SOCKOPT_NONBLOCK, 1);
    enet_socket_set_option(socket, ENET_SOCKOPT_BROADCAST, NetLoopbackOnly() ? 0 : 1);
    const std::vector<uint8_t> bytes = WriteNetQuery(query);
    for (const NetAddress& target : targets)
        (void)NetSendDatagram(static_cast<int>(socket), target, bytes.data(), bytes.size());

    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::milliseconds(milliseconds);
    // The extra byte lets a datagram one byte longer than a query arrive with its real length
    // instead of being cut to NET_QUERY_SIZE.
    uint8_t datagram[NET_QUERY_SIZE + 1];
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= until)
            break;
        enet_uint32 wait = ENET_SOCKET_WAIT_RECEIVE;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count();
        // left is rounded down, so with 0.4 ms to go it is 0; adding 1 makes the call wait rather
        // than spin until the deadline.
        if (enet_socket_wait(socket, &wait, static_cast<enet_uint32>(left) + 1) < 0 ||
            !(wait & ENET_SOCKET_WAIT_RECEIVE))
            continue;
        ENetAddress from{};
        ENetBuffer buffer;
        buffer.data = datagram;
        buffer.dataLength = sizeof datagram;
        const int got = enet_socket_receive(socket, &from, &buffer, 1);
        if (got <= 0)
            continue;
        NetDiscoveryAnswer answer;
        // A reference, bound before answer is filled: the comparison below sees the guid that
        // ReadNetAnswer writes.
        const NetGuid& asked = (query.kind == NET_DISCOVER_SESSIONS) ? answer.application : answer.instance;
        if (!ReadNetAnswer(datagram, static_cast<size_t>(got), answer) || answer.kind != query.kind ||
            !(asked == query.guid)) {
            NetCountDamaged();
            continue;
        }
        bool known = false;
        for (const auto& f : found)
            known = known || f.answer.instance == answer.instance;
        if (!known && found.size() < NET_DISCOVERY_MAX_SESSIONS)
            found.push_back({answer, {from.host, from.port}});
    }
    enet_socket_destroy(socket);
    // The loop above runs on real time, so a virtual clock is charged the same span afterwards.
    if (HostClockIsVirtual())
        HostSleep(milliseconds);
}
