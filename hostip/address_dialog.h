// The host-name and address tool: one dialog that tells the player this machine's host
// name and IPv4 address, so they can tell it to the player who joins their network game.
#pragma once

#include <string>

// Results of GetHostNameAndAddress.
enum : int {
    HOSTIP_OK = 0,
    HOSTIP_NO_HOST_NAME = -1,  // the host name cannot be read; nothing is written
    HOSTIP_NO_ADDRESS = -2,    // no address another machine could reach; the name is written
};

// Reads the host name and finds an address for it, "a.b.c.d". Loopback answers of the
// name lookup are skipped (no other player can reach them); when the lookup gives no
// other, the first non-loopback address of the machine's interfaces is taken.
[[nodiscard]] int GetHostNameAndAddress(std::string& address, std::string& hostName);

// The dialog's text for a host name and address (both shown as data).
std::string FormatAddressText(const std::string& hostName, const std::string& address);

// Runs the tool: the dialog with the name and address, or the error box when there is
// none. Returns 0 whatever happened.
int HostipMain();
