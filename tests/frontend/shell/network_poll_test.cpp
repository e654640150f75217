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
#include "tests/fixtures/fake_net_game.h"
#include "tests/frontend/shell/shell_fixture.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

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

}  // namespace
