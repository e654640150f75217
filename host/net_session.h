// The ENet session behind NetTransport: a star of ENet connections around the host, which
// keeps the membership, relays between guests and answers discovery on its socket. One
// service thread per open session is ENet's only caller.
#pragma once

#include "host/net_transport.h"

// The ENet transport; null when ENet cannot start.
std::unique_ptr<NetTransport> CreateEnetTransport();
