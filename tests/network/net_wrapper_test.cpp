/*
 * Checks the network wrapper inside one process, with a fake transport in place of a real one. The
 * fixture installs a factory before InitNetwork, and each transport the factory makes works on the
 * fixture's FakeNetwork. Tests set the results a transport is to give, or the sessions it is to
 * list, then call the wrapper and look at the pointers and lists it leaves in NetworkConnection.
 * The name and GUID tests need no connection and run without the fixture.
 */
#include "network/net_wrapper.h"

#include "network/net_packets.h"
#include "tests/fixtures/fake_transport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// MakeFake takes no arguments, so the fixture and the tests hand it what it needs through these
// globals.
FakeNetwork* g_network = nullptr;
// Points at the newest transport without owning it; the wrapper holds the unique_ptr, so this is
// good only until the wrapper lets the transport go.
FakeTransport* g_last = nullptr;
// Both results are copied into a transport when it is made. Changing them later has no effect on
// one already open; that takes g_last.
HostResult g_openResult = DP_OK;
HostResult g_capsResult = DP_OK;

std::unique_ptr<NetTransport> MakeFake()
{
    auto transport = std::make_unique<FakeTransport>(*g_network, 0);
    transport->openResult = g_openResult;
    transport->capsResult = g_capsResult;
    g_last = transport.get();
    return transport;
}

struct NetWrapper : ::testing::Test {
    void SetUp() override
    {
        g_network = &network;
        g_openResult = DP_OK;
        g_capsResult = DP_OK;
        // The factory has to be in place before the wrapper can ask for a transport. TearDown goes
        // the other way: it shuts the network down first and only then removes the factory and the
        // network the fakes refer to.
        SetNetTransportFactoryForTest(MakeFake);
        ASSERT_EQ(InitNetwork(), 0);
    }
    void TearDown() override
    {
        ShutdownNetwork();
        SetNetTransportFactoryForTest(nullptr);
        // Cleared here as well, so a test that stops halfway does not leave the network
        // unavailable for the next one.
        SetNetUnavailableForTest(0);
        g_network = nullptr;
    }
    FakeNetwork network;
};

}  // namespace

TEST(NetWrapperNames, MakeAppGuid)
{
    struct {
        const char* name;
        const char* bytes;
        size_t length;
    } cases[] = {{"QUARVELTWO", "QUARVELTWO", 10},
                 {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", 16},
                 {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP", 16},
                 {"", "", 0}};
    for (const auto& c : cases) {
        NetGuid guid;
        // The fill pattern makes the padding visible: "QUARVELTWO" takes 10 bytes, and the 6 after
        // it must be written as zeros, not left at 0x55. A name of 20 letters is cut to its first
        // 16, with no room kept for a terminator.
        std::memset(guid.bytes, 0x55, sizeof guid.bytes);
        MakeAppGuid(&guid, c.name);
        EXPECT_EQ(std::memcmp(guid.bytes, c.bytes, c.length), 0) << c.name;
        for (size_t i = c.length; i < 16; i++)
            EXPECT_EQ(guid.bytes[i], 0) << c.name << " byte " << i;
    }
}

TEST(NetWrapperNames, TablesAndUnknownCodes)
{
    EXPECT_STREQ(GetSystemMessageName(DPSYS_HOST), "HOST");
    EXPECT_STREQ(GetSystemMessageName(0x31), "SESSIONLOST");
    // A code that is in neither table is named "OK", the same as 0, so the name alone does not
    // prove success.
    EXPECT_STREQ(GetSystemMessageName(12345), "OK");
    EXPECT_STREQ(GetDirectPlayErrorName(DPERR_NOMESSAGES), "NOMESSAGES");
    EXPECT_STREQ(GetDirectPlayErrorName(DPERR_BUFFERTOOSMALL), "BUFFERTOOSMALL");
    EXPECT_STREQ(GetDirectPlayErrorName(0x12345678), "OK");
    EXPECT_STREQ(GetDirectPlayErrorName(0), "OK");
    // Naming an error works without a connection.
    EXPECT_STREQ(NetGetErrorName(nullptr, E_FAIL_RESULT), "GENERIC");
}

TEST_F(NetWrapper, TheOneProviderIsListed)
{
    ASSERT_NE(NetworkConnection, nullptr);
    ASSERT_NE(NetworkConnection->providers, nullptr);
    EXPECT_STREQ(NetworkConnection->providers->name, HOST_NET_PROVIDER_NAME);
    EXPECT_EQ(NetworkConnection->providers->next, nullptr);
}

// The return value tells the failures apart: 2 when the network is unavailable, 1 when the
// transport's caps call fails or no provider is given. After the first two, the pointers must be
// null again, so a later open starts afresh.
TEST_F(NetWrapper, FailedOpensLeaveNothingOpen)
{
    NetProvider* provider = NetworkConnection->providers;
    SetNetUnavailableForTest(1);
    EXPECT_EQ(OpenServiceProvider(NetworkConnection, provider), 2);
    EXPECT_EQ(NetworkConnection->directPlay2, nullptr);
    EXPECT_EQ(NetworkConnection->selectedProvider, nullptr);
    SetNetUnavailableForTest(0);
    g_capsResult = E_FAIL_RESULT;
    EXPECT_EQ(OpenServiceProvider(NetworkConnection, provider), 1);
    EXPECT_EQ(NetworkConnection->directPlay2, nullptr);
    EXPECT_EQ(NetworkConnection->directPlay, nullptr);
    EXPECT_EQ(NetworkConnection->selectedProvider, nullptr);
    EXPECT_EQ(OpenServiceProvider(NetworkConnection, nullptr), 1);
}

// Opening fills in the provider's caps, and a created player can be found as a peer of the current
// session by its id.
TEST_F(NetWrapper, OpenCreateAndCloseEveryPointer)
{
    NetProvider* provider = NetworkConnection->providers;
    ASSERT_EQ(OpenServiceProvider(NetworkConnection, provider), 0);
    EXPECT_EQ(provider->caps.size, 40u);
    EXPECT_EQ(provider->caps.maxPlayers, 4u);
    DPSESSIONDESC2 desc;
    desc.flags = NET_GAME_SESSION_FLAGS;
    desc.name = "Golf";
    ASSERT_NE(CreateSession(NetworkConnection, &desc), nullptr);
    NetPlayer* player = CreatePlayer(NetworkConnection, "s", "l");
    ASSERT_NE(player, nullptr);
    EXPECT_NE(FindNetPeer(NetworkConnection->currentSession, player->id), nullptr);
    // A failing Close keeps the session; closing the provider still ends it all.
    g_last->closeResult = E_FAIL_RESULT;
    CloseSession(NetworkConnection);
    EXPECT_NE(NetworkConnection->currentSession, nullptr);
    // The player is destroyed while the session is still there, before the provider is closed.
    DestroyPlayer(NetworkConnection, player);
    CloseServiceProvider(NetworkConnection);
    EXPECT_EQ(NetworkConnection->directPlay2, nullptr);
    EXPECT_EQ(NetworkConnection->directPlay, nullptr);
    EXPECT_EQ(NetworkConnection->currentSession, nullptr);
}

TEST_F(NetWrapper, SessionsAreListedNewestFirstAndTheTimeOutAddsNothing)
{
    DPSESSIONDESC2 one, two, other;
    MakeAppGuid(&one.application, NET_APPLICATION_NAME);
    one.name = "one";
    two = one;
    two.name = "two";
    MakeAppGuid(&other.application, "NetDemo");
    // The fake offers "one", "other" and "two" in this order. The filter drops "other" for its
    // different GUID, and each match goes in front of the earlier ones, so the list reads "two",
    // "one" and then ends.
    network.sessions = {one, other, two};
    ASSERT_EQ(OpenServiceProvider(NetworkConnection, NetworkConnection->providers), 0);
    DPSESSIONDESC2 filter;
    MakeAppGuid(&filter.application, NET_APPLICATION_NAME);
    EnumSessions(NetworkConnection, &filter);
    NetSession* listed = NetworkConnection->selectedProvider->sessions;
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->desc.name, "two");
    ASSERT_NE(listed->next, nullptr);
    EXPECT_EQ(listed->next->desc.name, "one");
    EXPECT_EQ(listed->next->next, nullptr);
    // Joining returns the connection's own current session, which must be a separate record from
    // the listed one.
    ASSERT_EQ(JoinSession(NetworkConnection, listed), NetworkConnection->currentSession);
    EXPECT_EQ(NetworkConnection->currentSession->desc.name, "two");
    EXPECT_NE(NetworkConnection->currentSession, listed) << "a copy of the listed record";
}

TEST_F(NetWrapper, IsPlayerInSession)
{
    EXPECT_EQ(IsPlayerInSession(NetworkConnection, 0), 0) << "no transport";
    ASSERT_EQ(OpenServiceProvider(NetworkConnection, NetworkConnection->providers), 0);
    DPSESSIONDESC2 desc;
    ASSERT_NE(CreateSession(NetworkConnection, &desc), nullptr);
    // Id 0 counts as present while the session has no players, and the call counter shows that the
    // transport was not consulted for it. Without an open provider the same id gives 0.
    EXPECT_EQ(IsPlayerInSession(NetworkConnection, 0), 1) << "DPID 0 in an empty session";
    EXPECT_EQ(g_last->enumPlayersCalls, 0u) << "without asking";
    NetPlayer* a = CreatePlayer(NetworkConnection, "a", "a");
    NetPlayer* b = CreatePlayer(NetworkConnection, "b", "b");
    // The id is saved first because b is not to be read once DestroyPlayer has taken it.
    const uint32_t left = b->id;
    EXPECT_EQ(IsPlayerInSession(NetworkConnection, left), 1);
    DestroyPlayer(NetworkConnection, b);
    EXPECT_EQ(IsPlayerInSession(NetworkConnection, left), 0);
    EXPECT_EQ(IsPlayerInSession(NetworkConnection, a->id), 1);
    DestroyPlayer(NetworkConnection, a);
}

TEST_F(NetWrapper, ReceivedNamesAreBoundedAndPrintable)
{
    // 200 characters with an escape and a delete among them. The copy keeps 63, and each of the
    // two control characters becomes a question mark in its own place, so the positions of the
    // others do not shift.
    std::string hostile(200, 'n');
    hostile[3] = '\x1B';
    hostile[4] = '\x7F';
    DPNAME name;
    name.shortName = hostile.c_str();
    NetPlayer* player = InitNetPlayer(3, &name);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(std::strlen(player->name.shortName), 63u);
    EXPECT_EQ(player->name.shortName[3], '?');
    EXPECT_EQ(player->name.shortName[4], '?');
    // No long name was set, and none is made up for it.
    EXPECT_EQ(player->name.longName, nullptr);
    FreeNetPlayer(player);
}

TEST_F(NetWrapper, RefreshSessionDescCopiesTheTransportsDescription)
{
    ASSERT_EQ(OpenServiceProvider(NetworkConnection, NetworkConnection->providers), 0);
    DPSESSIONDESC2 desc;
    desc.name = "Golf";
    desc.maxPlayers = 4;
    ASSERT_NE(CreateSession(NetworkConnection, &desc), nullptr);
    // Only the wrapper's copy is changed, so "Golf" can come back only if the refresh really reads
    // the transport's description.
    NetworkConnection->currentSession->desc.name = "stale";
    RefreshSessionDesc(NetworkConnection);
    EXPECT_EQ(NetworkConnection->currentSession->desc.name, "Golf");
}
