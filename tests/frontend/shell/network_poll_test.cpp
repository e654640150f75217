// The front end's network handler: each event the lobby poll can hand out, on the screens
// where it matters. The events are fed to the poll as a message would give them.
#include "frontend/shell/default_options.h"
#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/front_end_screen.h"
#include "network/game_messages.h"
#include "network/message_log.h"
#include "network/net_dispatch.h"
#include "network/net_wrapper.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "host/net_transport.h"
#include "network/net_packets.h"
#include "network/network.h"
#include "session/game_options.h"
#include "tests/fixtures/fake_net_game.h"
#include "tests/fixtures/net_peer.h"
#include "tests/frontend/shell/shell_fixture.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class NetworkPollTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        char pattern[] = "/tmp/birdwood-network-poll-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        Build(false);
        ResetGameMessagesForTest();
        net.Start();
        IsHost = 0;
        CreateMessageLog();
        std::strcpy(GolferRoster[84].name, "HOSTER");
        Players[0].golfer = 84;
        NetworkJoined = 1;
    }

    void TearDown() override
    {
        DestroyChatLog();
        net.Stop();
        ResetGameMessagesForTest();
        ShellTest::TearDown();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

    void Poll(int event)
    {
        FeedNetworkEventForTest(event);
        FrontEndNetworkPoll(&shell);
    }

    FakeNetGame net;
    std::filesystem::path folder, previous;
};

TEST_F(NetworkPollTest, AStartLeavesToPlayFromAWaitingScreenAndFromChat)
{
    struct {
        FrontEndScreen* FrontEndShell::*screen;
        uint32_t continueAllowed;
        bool leaves;
    } cases[] = {{&FrontEndShell::networkGuestScreen, 0, true},
                 {&FrontEndShell::chatScreen, 1, true},
                 {&FrontEndShell::gameTypeScreen, 1, false}};
    for (auto c : cases) {
        FrontEndScreen* screen = shell.*c.screen;
        shell.currentScreen = screen;
        screen->continueAllowed = c.continueAllowed;
        shell.leaveRequested = 0;
        Poll(NETEV_START_GAME);
        EXPECT_EQ(shell.leaveRequested, c.leaves ? 1u : 0u) << static_cast<int>(screen->type);
        if (c.leaves)
            EXPECT_EQ(screen->continueAllowed, 1u);
    }
}

TEST_F(NetworkPollTest, ALostSessionOrANewHostEndsNetworkPlay)
{
    for (int event : {NETEV_SESSION_LOST, NETEV_BECAME_HOST}) {
        NetworkJoined = 1;
        NetworkSwitch = 1;
        NetworkLeft = 0;
        std::strcpy(shell.noticeText, "HOSTER: HELLO");
        Poll(event);
        EXPECT_EQ(NetworkJoined, 0u) << event;
        EXPECT_EQ(NetworkSwitch, 0u) << event;
        EXPECT_EQ(NetworkLeft, 1u) << event;
        EXPECT_STREQ(shell.noticeText, "") << event;
        EXPECT_EQ(LocalNetPlayer, nullptr) << event;
        net.Stop();
        net.Start();
        IsHost = 0;
    }
}

TEST_F(NetworkPollTest, ASetUpDoneAsksForTheSetUpAgain)
{
    const int before = NetSendCountsForTest().requestSetup;
    Poll(NETEV_SETUP_DONE);
    EXPECT_EQ(NetSendCountsForTest().requestSetup, before + 1);
}

TEST_F(NetworkPollTest, AChatLineFillsTheNoticeBoundedAndAsItStands)
{
    const std::string line = "%s%n" + std::string(94, 'Z');
    MessageLogAdd(ChatLog, 0, line.c_str());
    Poll(NETEV_CHAT);
    EXPECT_EQ(std::string(shell.noticeText), "HOSTER: " + line);
    EXPECT_LT(std::strlen(shell.noticeText), NOTICE_TEXT_SIZE);
}

// The bar's area past its end and the rows under it, after drawing the shell.
std::vector<uint32_t> PastTheNoticeBar(FrontEndShell* shell, const TestDisplay* display)
{
    DrawFrontEndShell(shell);
    const std::vector<uint32_t> colours = display->Colours();
    std::vector<uint32_t> past;
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 640; x++)
            if (x >= 540 || y >= 16)
                past.push_back(colours[static_cast<size_t>((y * 640) + x)]);
    return past;
}

TEST_F(NetworkPollTest, ALongNoticeIsDrawnOnlyInsideItsBar)
{
    std::strcpy(shell.noticeText, "H");
    const std::vector<uint32_t> shortLine = PastTheNoticeBar(&shell, screen.get());
    const std::string line = "HOSTER: " + std::string(MESSAGE_LOG_LINE_MAX, 'W');
    std::strcpy(shell.noticeText, line.c_str());
    EXPECT_EQ(PastTheNoticeBar(&shell, screen.get()), shortLine);
}

}  // namespace

namespace {

// This machine joins a session that a net_peer machine hosts and plays slot 0 of.
class NetworkPollPeerTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Build(false);
        UseFreeNetPort();
        ResetGameMessagesForTest();
        DPSESSIONDESC2 desc;
        desc.flags = NET_GAME_SESSION_FLAGS;
        MakeAppGuid(&desc.application, NET_APPLICATION_NAME);
        desc.maxPlayers = 2;
        desc.name = "LINKS";
        ASSERT_EQ(host.transport->Open(&desc, DPOPEN_CREATE), DP_OK);
        ASSERT_EQ(host.Create("HOST", "HOST", {0}), DP_OK);

        ASSERT_EQ(InitNetwork(), 0);
        ASSERT_EQ(OpenServiceProvider(NetworkConnection, NetworkConnection->providers), 0);
        DPSESSIONDESC2 filter;
        MakeAppGuid(&filter.application, NET_APPLICATION_NAME);
        EnumSessions(NetworkConnection, &filter);
        ASSERT_NE(NetworkConnection->selectedProvider->sessions, nullptr);
        ASSERT_NE(JoinSession(NetworkConnection, NetworkConnection->selectedProvider->sessions), nullptr);
        LocalNetPlayer = CreatePlayer(NetworkConnection, "GUEST", "GUEST");
        ASSERT_NE(LocalNetPlayer, nullptr);
        const uint8_t slot = 1;
        (void)SetPlayerData(LocalNetPlayer->id, &slot, 1, NET_DATA_GUARANTEED);
        IsHost = 0;
        HumanPlayerCount = 2;
        std::strcpy(GolferRoster[84].name, "HOSTER");
        Players[0].golfer = 84;
        Players[0].flags = PLAYER_HUMAN;
        Players[1].golfer = 85;
        Players[1].flags = PLAYER_HUMAN;
        Players[1].netPlayer = LocalNetPlayer;
        Players[1].netFlags = NET_RECORD_PRESENT;
        CreateMessageLog();
        NetworkJoined = 1;
        ASSERT_TRUE(host.WaitForSystem(DPSYS_CREATEPLAYERORGROUP));
    }

    void TearDown() override
    {
        EndNetworkGame();
        ShutdownNetwork();
        DestroyChatLog();
        IsHost = 1;
        NetworkJoined = NetworkLeft = NetworkSwitch = 0;
        ResetGameMessagesForTest();
        ShellTest::TearDown();
    }

    NetPeerMachine host;
};

TEST_F(NetworkPollPeerTest, TheHostsLineOfNinetyEightReachesTheNotice)
{
    const std::string text(98, 'Q');
    std::vector<uint8_t> m(9 + text.size() + 1, 0);
    m[0] = NETMSG_CHAT;
    m[5] = 1;  // to slot 1, from slot 0
    std::memcpy(m.data() + 9, text.c_str(), text.size() + 1);
    // The host's own packet layer, as its game would send.
    NetConnection hostSide;
    hostSide.directPlay2 = host.transport.get();
    hostSide.currentSession = InitNetSession(nullptr);
    AddNetPeer(hostSide.currentSession, LocalNetPlayer->id);
    EXPECT_EQ(NetSend(&hostSide, host.player, LocalNetPlayer->id, DPSEND_GUARANTEED, m.data(),
                      static_cast<uint32_t>(m.size())),
              DP_OK);
    for (int pass = 0; pass < 300 && !shell.noticeText[0]; pass++) {
        FrontEndNetworkPoll(&shell);
        HostNetWait(10);
    }
    EXPECT_EQ(std::string(shell.noticeText), "HOSTER: " + text);
    FreeNetSession(hostSide.currentSession);
    hostSide.currentSession = nullptr;
    hostSide.directPlay2 = nullptr;
}

}  // namespace
