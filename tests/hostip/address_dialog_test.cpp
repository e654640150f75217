/*
 * Checks which IPv4 address is chosen for a machine and how the tool shows it, with a fake machine
 * in place of the real one. The tests install a HostAddressFake and then call
 * GetHostNameAndAddress for its result code and strings, HostipMain for the printed and logged
 * text, or the lookup itself. The fake is state shared by the whole process, so it is installed
 * before the call and reset in TearDown. The expected choice is the first lookup answer outside
 * 127.x.x.x, and failing that the first such interface address.
 */
#include "hostip/address_dialog.h"

#include "host/net/host_address.h"
#include "temp_folder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
// The complete message log after a failure, caption line included. It is compared whole, so a
// second box or a stray line fails the test too.
const char ERROR_LOG[] = "[Error]\nCan't find your IP address\nConnect to the Internet and try again.\n";

HostIpv4Address Ip(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    return HostIpv4Address{{a, b, c, d}};
}

// A machine named clubhouse with the given lookup answers and interface addresses, both in the
// order they are reported. Failure flags are left alone; a test that wants a failure sets one on
// the returned copy before installing it.
HostAddressFake Machine(std::vector<HostIpv4Address> lookup, std::vector<HostIpv4Address> interfaces)
{
    HostAddressFake fake;
    fake.hostName = "clubhouse";
    fake.lookupAnswers = std::move(lookup);
    fake.interfaceAddresses = std::move(interfaces);
    return fake;
}

class AddressToolTest : public TempFolderTest {
protected:
    void TearDown() override
    {
        // Reset here so that a later test in the same process does not inherit this machine.
        ResetHostAddressFakeForTest();
        TempFolderTest::TearDown();
    }

    // Runs the whole tool; returns what it printed on standard output.
    std::string RunTool()
    {
        testing::internal::CaptureStdout();
        // Zero is expected even when no address is found, since the failure tests run through here
        // as well. EXPECT rather than ASSERT lets the function go on and end the capture.
        EXPECT_EQ(HostipMain(), 0);
        return testing::internal::GetCapturedStdout();
    }
};
}

TEST_F(AddressToolTest, PicksTheFirstUsableAddress)
{
    struct Case {
        const char* what;
        HostAddressFake machine;
        const char* address;
    } cases[] = {
        {"first of several answers", Machine({Ip(10, 0, 0, 5), Ip(192, 168, 1, 9)}, {Ip(172, 16, 0, 1)}), "10.0.0.5"},
        {"loopback answer skipped for a later answer", Machine({Ip(127, 0, 1, 1), Ip(10, 9, 8, 7)}, {Ip(172, 16, 0, 1)}),
         "10.9.8.7"},
        {"only loopback answers: first usable interface",
         Machine({Ip(127, 0, 1, 1), Ip(127, 0, 0, 1)}, {Ip(127, 0, 0, 1), Ip(192, 168, 1, 20), Ip(10, 1, 1, 1)}),
         "192.168.1.20"},
        {"any 127.x.x.x is loopback", Machine({Ip(127, 200, 3, 4)}, {Ip(127, 255, 255, 254), Ip(10, 2, 3, 4)}),
         "10.2.3.4"},
        {"no answers at all: an interface", Machine({}, {Ip(10, 0, 0, 2)}), "10.0.0.2"},
        {"bytes above 127 are unsigned", Machine({Ip(200, 255, 128, 1)}, {}), "200.255.128.1"},
        {"128.x and 126.x are not loopback", Machine({Ip(127, 0, 0, 1), Ip(128, 0, 0, 1)}, {Ip(126, 0, 0, 1)}),
         "128.0.0.1"},
    };
    for (const Case& c : cases) {
        SetHostAddressFakeForTest(c.machine);
        std::string address, hostName;
        EXPECT_EQ(GetHostNameAndAddress(address, hostName), HOSTIP_OK) << c.what;
        EXPECT_EQ(address, c.address) << c.what;
        EXPECT_EQ(hostName, "clubhouse") << c.what;
    }
}

TEST_F(AddressToolTest, FailedLookupStillFindsAnInterfaceAddress)
{
    HostAddressFake machine = Machine({Ip(10, 0, 0, 5)}, {Ip(127, 0, 0, 1), Ip(10, 0, 0, 2)});
    machine.lookupFails = 1;
    SetHostAddressFakeForTest(machine);
    std::string address, hostName;
    EXPECT_EQ(GetHostNameAndAddress(address, hostName), HOSTIP_OK);
    EXPECT_EQ(address, "10.0.0.2");
}

TEST_F(AddressToolTest, ResultCodesOfTheFailures)
{
    // Usable addresses are present on purpose: an unreadable name must end the search with its own
    // code, whatever the addresses are.
    HostAddressFake noName = Machine({Ip(10, 0, 0, 5)}, {Ip(10, 0, 0, 2)});
    noName.nameFails = 1;
    HostAddressFake onlyLoopback = Machine({Ip(127, 0, 1, 1)}, {Ip(127, 0, 0, 1)});
    HostAddressFake nothingAnswers = Machine({}, {});
    nothingAnswers.lookupFails = 1;
    nothingAnswers.interfacesFail = 1;
    // The interface list has a good address that must not be returned, because reading the
    // interfaces fails.
    HostAddressFake loopbackAndNoInterfaces = Machine({Ip(127, 0, 0, 1)}, {Ip(10, 0, 0, 2)});
    loopbackAndNoInterfaces.interfacesFail = 1;
    struct Case {
        const char* what;
        HostAddressFake machine;
        int result;
        const char* hostName;
    } cases[] = {
        {"name unreadable", noName, HOSTIP_NO_HOST_NAME, "untouched"},
        {"only loopback", onlyLoopback, HOSTIP_NO_ADDRESS, "clubhouse"},
        {"lookup and interfaces fail", nothingAnswers, HOSTIP_NO_ADDRESS, "clubhouse"},
        {"loopback answer, interfaces unreadable", loopbackAndNoInterfaces, HOSTIP_NO_ADDRESS, "clubhouse"},
    };
    for (const Case& c : cases) {
        SetHostAddressFakeForTest(c.machine);
        // The marker shows what a failure leaves alone: the address keeps it in all four cases,
        // while the name is replaced as soon as it has been read, even if no address follows.
        std::string address = "untouched", hostName = "untouched";
        EXPECT_EQ(GetHostNameAndAddress(address, hostName), c.result) << c.what;
        EXPECT_EQ(address, "untouched") << c.what;
        EXPECT_EQ(hostName, c.hostName) << c.what;
    }
}

TEST_F(AddressToolTest, ShowsTheNameAndAddressInTheDialog)
{
    SetHostAddressFakeForTest(Machine({Ip(127, 0, 1, 1)}, {Ip(127, 0, 0, 1), Ip(192, 168, 4, 33)}));
    // The same text is expected on standard output and in the log: caption in brackets, then the
    // dialog's lines with plain \n breaks.
    const std::string shown = "[hostip]\n\nYou are: clubhouse\n\nIP address: 192.168.4.33\n";
    EXPECT_EQ(RunTool(), shown);
    EXPECT_EQ(ReadFile(messageLog), shown);
}

TEST_F(AddressToolTest, HostNameIsShownAsDataNotAsAFormat)
{
    HostAddressFake machine = Machine({Ip(10, 0, 0, 1)}, {});
    // Used as a format, this name would read arguments that were never passed, %n would write
    // through one, and %% would shrink to a single %. The expected text keeps all eight
    // characters.
    machine.hostName = "%s%n%x%%";
    SetHostAddressFakeForTest(machine);
    EXPECT_EQ(RunTool(), "[hostip]\n\nYou are: %s%n%x%%\n\nIP address: 10.0.0.1\n");
}

TEST_F(AddressToolTest, FailuresShowTheErrorBoxAndNeverTheDialog)
{
    HostAddressFake noName = Machine({Ip(10, 0, 0, 5)}, {Ip(10, 0, 0, 2)});
    noName.nameFails = 1;
    HostAddressFake onlyLoopback = Machine({Ip(127, 0, 1, 1)}, {Ip(127, 0, 0, 1)});
    for (const HostAddressFake& machine : {noName, onlyLoopback}) {
        SetHostAddressFakeForTest(machine);
        // Starts each machine without a log, so the comparison covers this run alone. Removing a
        // file that does not exist is no error, which the first pass relies on.
        std::filesystem::remove(messageLog);
        EXPECT_EQ(RunTool(), "");
        EXPECT_EQ(ReadFile(messageLog), ERROR_LOG);
    }
}

TEST_F(AddressToolTest, LookupIsOfTheNameThatWasRead)
{
    // The fake answers only for its own host name; a lookup of anything else fails.
    HostAddressFake machine = Machine({Ip(10, 0, 0, 5)}, {});
    SetHostAddressFakeForTest(machine);
    std::vector<HostIpv4Address> answers;
    // The failed lookup must leave the list empty; the single entry counted below then comes from
    // the second call.
    EXPECT_EQ(HostLookupIpv4("elsewhere", answers), 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(HostLookupIpv4("clubhouse", answers), 1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].bytes[0], 10);
}
