/*
 * Runs the built hostip program through the shell and compares its output with what
 * GetHostNameAndAddress finds in the test process on the same machine. No fake is installed, so
 * the result depends on the machine, and both outcomes are accepted as long as output, error
 * stream and message log agree with it. A found address is also checked against gethostname and
 * the system's own address lists.
 */
#include "hostip/address_dialog.h"

#include "host/net/host_address.h"
#include "temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {
// Drops the \r of each \r\n pair and searches on from the same position, now the \n: "a\r\nb"
// becomes "a\nb". A \r without a \n stays.
std::string WithLinuxLineBreaks(std::string text)
{
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

// std::to_string gets each byte as an int, so 200 gives "200" and not a character.
std::string FormatIp(const HostIpv4Address& ip)
{
    return std::to_string(ip.bytes[0]) + "." + std::to_string(ip.bytes[1]) + "." + std::to_string(ip.bytes[2]) +
           "." + std::to_string(ip.bytes[3]);
}
}

using HostipProgramTest = TempFolderTest;

// The built program under the null host shows what the same lookups give on this machine.
TEST_F(HostipProgramTest, ShowsThisMachinesNameAndAddress)
{
    const char* buildDir = std::getenv("BIRDWOOD_BUILD_DIR");
    ASSERT_NE(buildDir, nullptr) << "run through ctest";
    const std::filesystem::path program = std::filesystem::path(buildDir) / "hostip";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;

    const std::filesystem::path out = folder / "out";
    const std::filesystem::path err = folder / "err";
    // The child gets its backend from the environment, because the choice made in SetUp holds for
    // the test process alone. The quotes keep paths with spaces in one piece.
    const std::string command = "BIRDWOOD_HOST=null BIRDWOOD_MESSAGES='" + messageLog.string() + "' '" +
                                program.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::string address, hostName;
    const int result = GetHostNameAndAddress(address, hostName);
    if (result == HOSTIP_OK) {
        const std::string shown = "[hostip]\n" + WithLinuxLineBreaks(FormatAddressText(hostName, address)) + "\n";
        EXPECT_EQ(ReadFile(out), shown);
        EXPECT_EQ(ReadFile(messageLog), shown);
        EXPECT_EQ(ReadFile(err), "");

        // Checked against the system itself, not only against our own choice.
        char name[256] = {};
        // One byte less than the buffer, so the last zero remains and the name is terminated even
        // if it was cut.
        ASSERT_EQ(gethostname(name, sizeof name - 1), 0);
        EXPECT_EQ(hostName, name);
        EXPECT_NE(address.rfind("127.", 0), 0u) << address;
        std::vector<HostIpv4Address> lookup, interfaces;
        (void)HostLookupIpv4(name, lookup);
        (void)HostInterfaceIpv4(interfaces);
        // Either source may have supplied the address, so both lists are joined. A failed call
        // above just adds nothing.
        lookup.insert(lookup.end(), interfaces.begin(), interfaces.end());
        EXPECT_TRUE(std::any_of(lookup.begin(), lookup.end(),
                                [&](const HostIpv4Address& ip) { return FormatIp(ip) == address; }))
            << address << " is none of this machine's addresses";
    } else {
        // Without an address the box goes to the error stream and the log, and standard output
        // stays empty.
        const std::string box = "[Error]\nCan't find your IP address\nConnect to the Internet and try again.\n";
        EXPECT_EQ(ReadFile(out), "");
        EXPECT_EQ(ReadFile(err), box);
        EXPECT_EQ(ReadFile(messageLog), box);
    }
}
