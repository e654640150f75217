// The host's player selection with a guest that is another machine of this process
// (net_peer) over a real loopback session: its golfer comes when its record arrives, it
// waits again when the guest leaves, and quitting ends the network game.
#include "frontend/controls/prompt_box.h"
#include "frontend/controls/text_panels.h"
#include "frontend/screens/player_select_screen.h"
#include "frontend/shell/default_options.h"
#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/screen_parts.h"
#include "host/net/net_transport.h"
#include "network/game_messages.h"
#include "network/message_log.h"
#include "network/net_dispatch.h"
#include "network/net_lobby.h"
#include "network/net_packets.h"
#include "network/net_wrapper.h"
#include "network/network.h"
#include "platform/display/fonts.h"
#include "platform/text/name_fitting.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/player_slots.h"
#include "session/players.h"
#include "session/saves/save_files.h"
#include "tests/fixtures/net_peer.h"
#include "tests/fixtures/text_layout.h"
#include "tests/frontend/screens/network_screens_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class PlayerSelectHostTest : public NetworkScreensTest {
protected:
    void SetUp() override
    {
        NetworkScreensTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(OpenServiceProvider(NetworkConnection, NetworkConnection->providers), 0);

        // As the network screen hosts: a stroke game for two machines.
        GameType = GameTypeStrokePlay;
        HumanPlayerCount = 2;
        CreateMessageLog();
        ASSERT_EQ(HostGame("LINKS", 2), HOST_GAME_DONE);
        AssignGolfersToSlots();
        PlayerCount = 2;
        NetworkHosting = 1;
        Build(false);
        EnterScreen(shell.playerSelectScreens[GameTypeStrokePlay]);
        HostFrame();
    }

    void TearDown() override
    {
        guestSide.directPlay2 = nullptr;
        FreeNetSession(guestSide.currentSession);
        guestSide.currentSession = nullptr;
        NetworkScreensTest::TearDown();
    }

    PlayerSelectScreen* Screen() { return static_cast<PlayerSelectScreen*>(current); }

    // One frame of the loop: the network poll first.
    void HostFrame()
    {
        FrontEndNetworkPoll(&shell);
        Frame();
    }

    // Frames until done() holds, waiting a little on the network between them.
    bool FramesUntil(const std::function<bool()>& done)
    {
        for (int pass = 0; pass < 300; pass++) {
            if (done())
                return true;
            HostFrame();
            HostNetWait(10);
        }
        return done();
    }

    std::string Label(int slot)
    {
        const TextPanel* panel = Screen()->slotPanels[slot];
        return panel && panel->label && panel->label->text ? panel->label->text : "";
    }

    std::string GolferLabel(int slot)
    {
        SetFont(FrontEndFonts[FONT9]);
        return AbbreviateName(GolferRoster[GameOptions.OptionSlotGolfers[slot]].name, 140);
    }

    // The guest machine joins and asks for a slot, as its game would.
    void GuestJoins()
    {
        DPSESSIONDESC2 filter;
        MakeAppGuid(&filter.application, NET_APPLICATION_NAME);
        std::vector<DPSESSIONDESC2> listed;
        (void)guest.transport->EnumSessions(
            &filter, 0,
            [](const DPSESSIONDESC2* desc, uint32_t*, uint32_t flags, void* context) {
                if (!(flags & DPESC_TIMEDOUT) && desc)
                    static_cast<std::vector<DPSESSIONDESC2>*>(context)->push_back(*desc);
                return 1;
            },
            &listed, 0);
        ASSERT_EQ(listed.size(), 1u);
        ASSERT_EQ(guest.transport->Open(&listed.front(), DPOPEN_JOIN), DP_OK);
        ASSERT_EQ(guest.Create("GUEST", "GUEST"), DP_OK);
        guestSide.directPlay2 = guest.transport.get();
        guestSide.currentSession = InitNetSession(nullptr);
        AddNetPeer(guestSide.currentSession, LocalNetPlayer->id);
        GuestSends({NETMSG_JOIN});
        ASSERT_TRUE(FramesUntil([] { return (Players[1].netFlags & NET_SLOT_TAKEN) != 0; })) << "no slot assigned";
    }

    void GuestSends(const std::vector<uint8_t>& m)
    {
        ASSERT_EQ(NetSend(&guestSide, guest.player, LocalNetPlayer->id, DPSEND_GUARANTEED, m.data(),
                          static_cast<uint32_t>(m.size())),
                  DP_OK);
    }

    // The guest's record of slot 1, as its machine holds it once the slot is its own.
    void GuestSendsRecord()
    {
        std::vector<uint8_t> m(50, 0);
        m[0] = NETMSG_PLAYER_RECORD;
        m[1] = 1;
        PlayerRecord record = Players[1];
        record.netFlags = NET_RECORD_PRESENT | NET_SLOT_TAKEN;
        PackPlayerRecord(record, m.data() + 5);
        GuestSends(m);
    }

    // Opens the quit question by its panel, as a player does.
    void AskToQuit()
    {
        const TextPanel* quit = Screen()->quitPanel;
        ClickAt(quit->x + (quit->width / 2), quit->y + 10);
    }

    // A click at the centre of the label as the screen draws it now.
    void ClickLabel(const std::string& label)
    {
        int x = -1, y = -1;
        {
            TextLayoutRecording recording;
            current->Draw();
            for (const LayoutText& t : recording.texts)
                if (t.text == label) {
                    x = (t.left + t.right) / 2;
                    y = (t.top + t.bottom) / 2;
                }
        }
        ASSERT_GE(x, 0) << label << " is not drawn";
        ClickAt(x, y);
    }

    NetPeerMachine guest;
    NetConnection guestSide;
};

TEST_F(PlayerSelectHostTest, ContinueWaitsForTheGuestsRecordAndALeaverWaitsAgain)
{
    EXPECT_EQ(Screen()->continueAllowed, 0u);
    EXPECT_EQ(Label(1), FrontEndText(15, 19));

    GuestJoins();
    for (int i = 0; i < 5; i++)
        HostFrame();
    EXPECT_EQ(Screen()->continueAllowed, 0u) << "a slot without its record";
    EXPECT_EQ(Label(1), FrontEndText(15, 19));

    GuestSendsRecord();
    ASSERT_TRUE(FramesUntil([this] { return Screen()->continueAllowed == 1; })) << "the record never counted";
    EXPECT_EQ(Label(1), GolferLabel(1));

    // The guest leaves: its player goes.
    ASSERT_EQ(guest.transport->DestroyPlayer(guest.player), DP_OK);
    ASSERT_TRUE(FramesUntil([this] { return Screen()->continueAllowed == 0; })) << "the leaver still counts";
    EXPECT_EQ(Label(1), FrontEndText(15, 19));
    EXPECT_EQ(NetworkHosting, 1u) << "the host stays in its game";
}

TEST_F(PlayerSelectHostTest, QuittingEndsTheNetworkGameAndReadsTheSettingsBack)
{
    GuestJoins();
    // The settings saved before this game; a change made since is undone by quitting.
    GameOptions.mulliganOption = 3;
    OwnedPointer holder;
    ASSERT_EQ(SaveGameOrPlayerFile(&holder, SAVE_KIND_ROSTER, "OPTIONS.DEF", 0, "Default"), SAVE_DONE);
    GameOptions.mulliganOption = 7;

    const TextPanel* quit = Screen()->quitPanel;
    ClickAt(quit->x + (quit->width / 2), quit->y + 10);
    ASSERT_EQ(Screen()->promptBox->shown, 1u);
    Type('Y');
    EXPECT_EQ(NetworkLeft, 1u);
    EXPECT_EQ(GameOptions.mulliganOption, 3) << "the settings from before the game";
    EXPECT_EQ(NetworkConnection->currentSession, nullptr) << "the session is closed";
    EXPECT_TRUE(guest.WaitFor([this] {
        for (const NetPeerMessage& m : guest.got)
            if (m.from == 0 && (m.SystemType() == DPSYS_SESSIONLOST || m.SystemType() == DPSYS_DESTROYPLAYERORGROUP))
                return true;
        return false;
    })) << "the guest hears the host go";
}

// The quit question's answers, by a click at the middle of each word as drawn: NO
// closes it and keeps the game as N does, YES ends the network game as Y does.
TEST_F(PlayerSelectHostTest, AClickOnEachDrawnAnswerOfTheQuitQuestionDoesWhatItsKeyDoes)
{
    const std::string yes = Screen()->promptBox->yesButton->text;
    const std::string no = Screen()->promptBox->noButton->text;
    for (bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "click" : "key");
        AskToQuit();
        ASSERT_EQ(Screen()->promptBox->shown, 1u);
        if (byClick)
            ClickLabel(no);
        else
            Type('N');
        EXPECT_EQ(Screen()->promptBox->shown, 0u) << no;
        EXPECT_EQ(NetworkLeft, 0u) << no;
        EXPECT_NE(NetworkConnection->currentSession, nullptr) << no;
    }
    AskToQuit();
    ASSERT_EQ(Screen()->promptBox->shown, 1u);
    ClickLabel(yes);
    EXPECT_EQ(NetworkLeft, 1u) << yes;
    EXPECT_EQ(NetworkConnection->currentSession, nullptr) << yes;
}

}  // namespace
