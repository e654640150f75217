/*
 * Picks one IPv4 address of this machine that is not loopback and shows it with the host name in a
 * text dialog. HostipMain drives the run: GetHostNameAndAddress fills both strings,
 * FormatAddressText turns them into the dialog's text, and a failed search leads to an error box
 * instead. The name lookup is tried first, and the interfaces are asked when it yields nothing
 * usable.
 */
#include "hostip/address_dialog.h"

#include "host/net/host_address.h"
#include "host/window/message_box.h"
#include "host/window/text_dialog.h"

#include <cstdio>
#include <vector>

namespace {
const char ADDRESS_TEXT_FORMAT[] = "\r\nYou are: %s\r\n\r\nIP address: %s";
const char DIALOG_CAPTION[] = "hostip";
const char OK_BUTTON_TEXT[] = "Ok";
const char ERROR_CAPTION[] = "Error";
const char ERROR_TEXT[] = "Can't find your IP address\nConnect to the Internet and try again.";

int IsLoopback(const HostIpv4Address& address)
{
    return address.bytes[0] == 127;
}

// The result points into the caller's vector, so that vector must stay alive and unchanged while
// the pointer is used.
const HostIpv4Address* FirstUsable(const std::vector<HostIpv4Address>& addresses)
{
    for (const HostIpv4Address& address : addresses)
        if (!IsLoopback(address))
            return &address;
    return nullptr;
}

std::string FormatAddress(const HostIpv4Address& address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", static_cast<int>(address.bytes[0]),
                  static_cast<int>(address.bytes[1]), static_cast<int>(address.bytes[2]),
                  static_cast<int>(address.bytes[3]));
    return text;
}
}

int GetHostNameAndAddress(std::string& address, std::string& hostName)
{
    std::string name;
    if (!HostGetHostName(name))
        return HOSTIP_NO_HOST_NAME;
    hostName = name;

    std::vector<HostIpv4Address> answers;
    // A failed lookup is no reason to give up: the interfaces may still have an address.
    (void)HostLookupIpv4(name.c_str(), answers);
    const HostIpv4Address* usable = FirstUsable(answers);
    std::vector<HostIpv4Address> interfaces;
    if (!usable && HostInterfaceIpv4(interfaces))
        usable = FirstUsable(interfaces);
    if (!usable)
        return HOSTIP_NO_ADDRESS;
    address = FormatAddress(*usable);
    return HOSTIP_OK;
}

std::string FormatAddressText(const std::string& hostName, const std::string& address)
{
    const int length = std::snprintf(nullptr, 0, ADDRESS_TEXT_FORMAT, hostName.c_str(), address.c_str());
    // The second snprintf also writes a terminator, hence one byte more than the measured length;
    // the resize below cuts it off again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), ADDRESS_TEXT_FORMAT, hostName.c_str(), address.c_str());
    text.resize(static_cast<size_t>(length));
    return text;
}

int HostipMain()
{
    std::string address;
    std::string hostName;
    // Both failure results are negative, so either one leads to the same box.
    if (GetHostNameAndAddress(address, hostName) < 0) {
        HostMessageBox(ERROR_CAPTION, ERROR_TEXT);
        return 0;
    }
    const std::string text = FormatAddressText(hostName, address);
    HostTextDialog(DIALOG_CAPTION, text.c_str(), OK_BUTTON_TEXT);
    return 0;
}
