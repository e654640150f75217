/*
 * Answers three questions about this machine's network identity, from the system or from one
 * shared fake when a test has set it. Each query looks at g_fake first and returns without a
 * system call when it holds a value, so setting or resetting it switches all three together. The
 * two list queries clear their output before anything can fail, which is why a failed call leaves
 * no old addresses behind. g_fake has no lock, so it must not change while another thread is
 * asking.
 */
#include "host/net/host_address.h"

#include <arpa/inet.h>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {
std::optional<HostAddressFake> g_fake;

// Works for AF_INET addresses only, as the cast assumes that layout; both callers test the family
// first.
HostIpv4Address FromSocketAddress(const sockaddr* address)
{
    // s_addr is in network order, so its bytes in memory are already "a.b.c.d".
    const in_addr& ip = reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
    HostIpv4Address result;
    std::memcpy(result.bytes, &ip.s_addr, 4);
    return result;
}
}

int HostGetHostName(std::string& name)
{
    if (g_fake) {
        if (g_fake->nameFails)
            return 0;
        name = g_fake->hostName;
        return 1;
    }
    // gethostname need not terminate a truncated name: keep a zero at the end ourselves.
    char buffer[256] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return 0;
    name = buffer;
    return 1;
}

int HostLookupIpv4(const char* name, std::vector<HostIpv4Address>& addresses)
{
    addresses.clear();
    if (g_fake) {
        if (g_fake->lookupFails || g_fake->hostName != name)
            return 0;
        addresses = g_fake->lookupAnswers;
        return 1;
    }
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    // One socket type, else every address comes back once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* answers = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &answers) != 0)
        return 0;
    for (const addrinfo* answer = answers; answer; answer = answer->ai_next)
        if (answer->ai_family == AF_INET && answer->ai_addr)
            addresses.push_back(FromSocketAddress(answer->ai_addr));
    freeaddrinfo(answers);
    return 1;
}

int HostInterfaceIpv4(std::vector<HostIpv4Address>& addresses)
{
    addresses.clear();
    if (g_fake) {
        if (g_fake->interfacesFail)
            return 0;
        addresses = g_fake->interfaceAddresses;
        return 1;
    }
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return 0;
    // An interface can be listed without an address, so ifa_addr is tested before its family is
    // read.
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next)
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET && (entry->ifa_flags & IFF_UP))
            addresses.push_back(FromSocketAddress(entry->ifa_addr));
    freeifaddrs(interfaces);
    return 1;
}

void SetHostAddressFakeForTest(const HostAddressFake& fake)
{
    g_fake = fake;
}

void ResetHostAddressFakeForTest()
{
    g_fake.reset();
}
