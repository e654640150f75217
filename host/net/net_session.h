// The ENet session behind NetTransport: a star of ENet connections around the host, which
// keeps the membership, relays between guests and answers discovery on its socket. One
// service thread per open session is ENet's only caller.
#pragma once

#include "host/net/net_transport.h"

#include <cstdint>
#include <vector>

// The ENet transport; null when ENet cannot start.
std::unique_ptr<NetTransport> CreateEnetTransport();

// For tests: a crafted envelope to the host as it stands; leaving without a word (the
// others find out by the time-out).
void HostNetSendRawForTest(NetTransport* transport, const std::vector<uint8_t>& bytes);
void HostNetAbandonForTest(NetTransport* transport);
// For tests, on loopback only: every session of this process drops all its connections'
// traffic that arrives from now on (1) or hears it again (0), as a machine whose
// connections time out while it runs on.
void HostNetCutOffForTest(int cut);
// For tests: the port the session's own connections use; 0 when it is not open.
uint16_t HostNetBoundPortForTest(NetTransport* transport);
// For tests: a session instance as if a search had found it at that address (network
// byte order).
void HostNetListForTest(const NetGuid& instance, uint32_t host, uint16_t port);
