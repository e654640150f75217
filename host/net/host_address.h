// The machine's network identity: its host name, the IPv4 addresses a lookup of a name
// answers, and the IPv4 addresses of its interfaces that are up. Tests replace all three
// answers with a fake (SetHostAddressFakeForTest), so no test depends on the network.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One IPv4 address, its bytes in the order they are written ("a.b.c.d").
struct HostIpv4Address {
    uint8_t bytes[4];
};

// Reads the host name; 1 on success, 0 when it cannot be read (name left untouched).
[[nodiscard]] int HostGetHostName(std::string& name);

// Looks up the IPv4 addresses of a name, in the order the resolver gives them; 1 on an
// answer, 0 when the name cannot be resolved (addresses left empty).
[[nodiscard]] int HostLookupIpv4(const char* name, std::vector<HostIpv4Address>& addresses);

// The IPv4 addresses of the interfaces that are up, in the system's order; 1 on
// success, 0 when the interfaces cannot be read (addresses left empty).
[[nodiscard]] int HostInterfaceIpv4(std::vector<HostIpv4Address>& addresses);

// What the fake answers. The fake lookup answers only for hostName, as a real one would.
struct HostAddressFake {
    int nameFails = 0;
    std::string hostName;
    int lookupFails = 0;
    std::vector<HostIpv4Address> lookupAnswers;
    int interfacesFail = 0;
    std::vector<HostIpv4Address> interfaceAddresses;
};

// For tests: answer from the fake until ResetHostAddressFakeForTest.
void SetHostAddressFakeForTest(const HostAddressFake& fake);
void ResetHostAddressFakeForTest();
