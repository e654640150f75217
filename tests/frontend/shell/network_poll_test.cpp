// The front end's network handler: each event the lobby poll can hand out, on the screens
// where it matters, from real messages of a host machine.
#include "frontend/shell/default_options.h"
#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/front_end_screen.h"
#include "network/game_messages.h"
#include "network/message_log.h"
#include "network/net_dispatch.h"
#include "network/net_wrapper.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "host/net/net_transport.h"
#include "network/net_packets.h"
#include "network/network.h"
#include "session/game_options.h"
#include "tests/fixtures/peer_hosted_game.h"
#include "tests/frontend/shell/shell_fixture.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// This machine joined as slot 1 to a session that a net_peer machine hosts and plays slot
// 0 of; each test's events come from real messages of that host.
class NetworkPollTest : public ShellTest {
protected:
    // The order matters: the working folder changes before the shell is built, and the session
    // starts before LocalNetPlayer is copied into slot 1. Build(false) clears the stub maker, so
    // these tests run on the shell's own screens.
    void SetUp() override
    {
        ShellTest::SetUp();
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/birdwood-network-poll-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        Build(false);
        ResetGameMessagesForTest();
        ASSERT_TRUE(net.Start());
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
    }

    void TearDown() override
    {
        net.Stop();
        DestroyChatLog();
        NetworkJoined = NetworkLeft = NetworkSwitch = 0;
        ResetGameMessagesForTest();
        ShellTest::TearDown();
        // The old working folder is restored before the temporary one is removed, so the process
        // is never left in a deleted folder.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

    // The handler once a frame until done() (at most about 5 s of real time).
    bool PollUntil(const std::function<bool()>& done)
    {
        // 500 passes of 10 ms make the 5 s. The condition is tested after each poll, so an event
        // handled in the last pass still counts.
        for (int pass = 0; pass < 500; pass++) {
            FrontEndNetworkPoll(&shell);
            if (done())
                return true;
            HostNetWait(10);
        }
        return false;
    }

    PeerHostedGame net;
    std::filesystem::path folder, previous;
};

TEST_F(NetworkPollTest, AStartLeavesToPlayFromAWaitingScreenAndFromChat)
{
    // The guest screen starts with continueAllowed 0 and must end with 1; chat starts with 1 and
    // keeps it. The game type screen must ignore the start, so leaveRequested stays 0 there.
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
        // Without this the notice of the previous row would end the wait at once.
        shell.noticeText[0] = '\0';
        ASSERT_TRUE(net.Send({NETMSG_START_GAME}));
        // A chat line after it: once its notice shows, the start has been handled.
        ASSERT_TRUE(net.SendChat("AFTER"));
        EXPECT_TRUE(PollUntil([&] { return shell.noticeText[0] != '\0'; }));
        EXPECT_EQ(shell.leaveRequested, c.leaves ? 1u : 0u) << static_cast<int>(screen->type);
        if (c.leaves)
            EXPECT_EQ(screen->continueAllowed, 1u);
    }
}

TEST_F(NetworkPollTest, ALostSessionEndsNetworkPlay)
{
    NetworkSwitch = 1;
    // The switch and the notice start out set, so the checks below show that the handler cleared
    // them and not that they were empty all along.
    std::strcpy(shell.noticeText, "HOSTER: HELLO");
    net.Flood();
    EXPECT_TRUE(PollUntil([] { return NetworkJoined == 0; }));
    EXPECT_EQ(NetworkSwitch, 0u);
    EXPECT_EQ(NetworkLeft, 1u);
    EXPECT_STREQ(shell.noticeText, "");
    EXPECT_EQ(shell.promptShown, SHELL_PROMPT_NETWORK_LOST);
    EXPECT_EQ(LocalNetPlayer, nullptr);
}

TEST_F(NetworkPollTest, BecomingHostEndsAJoinedMachinesNetworkPlay)
{
    NetworkSwitch = 1;
    std::strcpy(shell.noticeText, "HOSTER: HELLO");
    net.Leave();
    EXPECT_TRUE(PollUntil([] { return NetworkJoined == 0; }));
    EXPECT_EQ(NetworkSwitch, 0u);
    EXPECT_EQ(NetworkLeft, 1u);
    EXPECT_STREQ(shell.noticeText, "");
    EXPECT_EQ(LocalNetPlayer, nullptr);
}

TEST_F(NetworkPollTest, BecomingHostLeavesAMachineThatDidNotJoinInNetworkPlay)
{
    // Undoes the fixture's joined state. Everything else is as in the test before, so the
    // different outcome depends on this flag alone.
    NetworkJoined = 0;
    net.Leave();
    EXPECT_TRUE(PollUntil([] { return IsHost == 1; }));
    EXPECT_EQ(NetworkLeft, 0u) << "only a joined machine loses its session here";
    EXPECT_NE(LocalNetPlayer, nullptr);
}

TEST_F(NetworkPollTest, ASetUpDoneAsksForTheSetUpAgain)
{
    (void)net.Received();
    // The counter is compared with its value before the send, so requests made earlier do not
    // matter.
    const int before = NetSendCountsForTest().requestSetup;
    ASSERT_TRUE(net.Send({NETMSG_SETUP_DONE}));
    EXPECT_TRUE(PollUntil([&] { return NetSendCountsForTest().requestSetup == before + 1; }));
    EXPECT_TRUE(net.WaitForReceived(NETMSG_REQUEST_SETUP)) << "the host hears the request";
}

TEST_F(NetworkPollTest, AChatLineFillsTheNoticeBoundedAndAsItStands)
{
    // The longest line a message carries, with conversions in it that are only text.
    const std::string line = "%s%n" + std::string(94, 'Z');
    ASSERT_TRUE(net.SendChat(line));
    EXPECT_TRUE(PollUntil([&] { return shell.noticeText[0] != '\0'; }));
    // The line is 4 + 94 = 98 characters, and "HOSTER: " adds 8, so the notice holds 106. Used as
    // a format, the text would not come back unchanged.
    EXPECT_EQ(std::string(shell.noticeText), "HOSTER: " + line);
    EXPECT_LT(std::strlen(shell.noticeText), NOTICE_TEXT_SIZE);
}

TEST_F(NetworkPollTest, TheHostsLineOfNinetyEightReachesTheNotice)
{
    const std::string text(98, 'Q');
    ASSERT_TRUE(net.SendChat(text));
    EXPECT_TRUE(PollUntil([&] { return shell.noticeText[0] != '\0'; }));
    EXPECT_EQ(std::string(shell.noticeText), "HOSTER: " + text);
}

// The bar's area past its end and the rows under it, after drawing the shell.
std::vector<uint32_t> PastTheNoticeBar(FrontEndShell* shell, const TestDisplay* display)
{
    // Collects from the top 24 rows all pixels outside the 540 x 16 bar: 16 rows of 100 and 8 rows
    // of 640, 6720 in all. The index y * 640 + x relies on the fixture's display width.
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
    // The one-letter notice gives the reference picture. If the long line spilled to the right or
    // below, at least one of these pixels would differ from it.
    const std::vector<uint32_t> shortLine = PastTheNoticeBar(&shell, screen.get());
    const std::string line = "HOSTER: " + std::string(MESSAGE_LOG_LINE_MAX, 'W');
    std::strcpy(shell.noticeText, line.c_str());
    EXPECT_EQ(PastTheNoticeBar(&shell, screen.get()), shortLine);
}

}  // namespace
