// The turn menu's chat panel over a small network: this machine hosts and plays slot 0,
// slot 1 is a remote human, slot 2 a computer player and slot 3 a player who was lost.
// What the panel sends is read back from the fake transport.
#include "network/chat_panel.h"

#include "frontend/controls/text_entry.h"
#include "host/window/virtual_keys.h"
#include "network/game_messages.h"
#include "network/message_log.h"
#include "network/net_dispatch.h"
#include "network/network.h"
#include "network/session_messages.h"
#include "platform/core/input.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "tests/fixtures/fake_net_game.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ingame_test;

// Tests drive the panel with key presses passed through its Update, then look at three places: the
// panel's own items, ChatLog and the lines recorded by net. The network, players, roster and typed
// text are globals, so they are reset on both sides of each test.
class ChatPanelTest : public InGameUiTest {
protected:
    void SetUp() override
    {
        InGameUiTest::SetUp();
        ResetPlayers();
        ResetGolferRoster();
        ResetNetworkForTest();
        ResetNetDispatchForTest();
        net.Start();
        const char* names[4] = {"HOSTER", "GUESTER", "ROBOT", "LOSTONE"};
        for (int i = 0; i < 4; i++)
            std::strcpy(GolferRoster[84 + i].name, names[i]);
        PlayerCount = 4;
        // Golfers 84 to 87 carry the names copied above, so a label such as "GUESTER" shows that
        // the panel went from slot to golfer to name.
        for (int i = 0; i < 4; i++)
            Players[i].golfer = static_cast<uint8_t>(84 + i);
        Players[0].flags = PLAYER_HUMAN;
        // Only slot 0 is tied to the local network player. Slot 1 is human without that tie, which
        // is what makes it the remote one.
        Players[0].netPlayer = net.local;
        Players[0].netFlags = NET_RECORD_PRESENT;
        Players[1].flags = PLAYER_HUMAN;
        Players[2].golfer = 3;  // a built-in golfer: a computer player
        Players[3].flags = 0;   // taken over by the host when it was lost
        // Typed text outlives the panel, so a line left by an earlier test would otherwise appear
        // in this one's entry.
        ClearChatInput();
        CreateMessageLog();
        panel = static_cast<ChatPanel*>(PanelTable[24]);
    }

    void TearDown() override
    {
        // Tests that closed the panel themselves skip this. An open panel is deactivated before it
        // is closed, the reverse of OpenAndActivate.
        if (panel->isOpen) {
            panel->Deactivate();
            PanelClose(panel);
        }
        ClearChatInput();
        DestroyChatLog();
        net.Stop();
        ResetNetDispatchForTest();
        ResetPlayers();
        ResetGolferRoster();
        InGameUiTest::TearDown();
    }

    void OpenAndActivate()
    {
        PanelOpen(panel);
        panel->Activate();
    }

    // All the given keys go down in the same frame and the panel is updated once. The release and
    // the second frame let the next call count as a new press, which repeated keys such as two
    // spaces or fifty M's depend on.
    void Keys(std::initializer_list<int> keys)
    {
        for (int k : keys)
            Press(k);
        panel->Update(Frame());
        for (int k : keys)
            Release(k);
        Frame();
    }

    std::vector<SentChatLine> Sent() const { return net.SentChat(2); }

    // A missing entry reads as empty text, so a test that must know the entry exists asserts that
    // separately.
    std::string EntryText() const { return panel->entry ? panel->entry->text : ""; }
    static std::string Label(const MenuItem& item) { return item.label ? item.label : ""; }

    FakeNetGame net;
    ChatPanel* panel = nullptr;
};

TEST_F(ChatPanelTest, TheTwentyFirstLinePushesTheOldestOutOfTheTopRow)
{
    // Twenty lines exactly fill the twenty rows, with the oldest in row 0 and the newest in row
    // 19.
    for (int i = 0; i < 20; i++)
        MessageLogAdd(ChatLog, 1, ("LINE " + std::to_string(i)).c_str());
    OpenAndActivate();
    ASSERT_NE(panel->textItems, nullptr);
    EXPECT_EQ(Label(panel->textItems[0]), "LINE 0");
    EXPECT_EQ(Label(panel->textItems[19]), "LINE 19");
    EXPECT_EQ(Label(panel->nameItems[19]), "GUESTER");

    MessageLogAdd(ChatLog, 1, "LINE 20");
    FillChatLog(panel);
    EXPECT_EQ(Label(panel->textItems[0]), "LINE 1");
    EXPECT_EQ(Label(panel->textItems[19]), "LINE 20");
    EXPECT_EQ(panel->textItems[19].type, MENU_TEXT);
    EXPECT_EQ(panel->numberItems[19].value, 20);
}

TEST_F(ChatPanelTest, EmptyRowsAreBlankAndTheLocalLinesAreMarked)
{
    // The log fills the rows from the bottom. Two lines land in rows 18 and 19, leaving 0 to 17
    // blank, and only the one from player 0, this machine, is checked, in both its name and its
    // text.
    MessageLogAdd(ChatLog, 1, "FROM THE GUEST");
    MessageLogAdd(ChatLog, 0, "FROM HERE");
    OpenAndActivate();
    EXPECT_EQ(panel->textItems[0].type, MENU_BLANK);
    EXPECT_EQ(panel->nameItems[17].type, MENU_BLANK);
    EXPECT_EQ(Label(panel->textItems[18]), "FROM THE GUEST");
    EXPECT_EQ(panel->textItems[18].flags & MENU_ITEM_CHECKED, 0);
    EXPECT_EQ(Label(panel->nameItems[19]), "HOSTER");
    EXPECT_NE(panel->nameItems[19].flags & MENU_ITEM_CHECKED, 0);
    EXPECT_NE(panel->textItems[19].flags & MENU_ITEM_CHECKED, 0);
}

TEST_F(ChatPanelTest, OnlyTheRemoteHumanCanBeTicked)
{
    OpenAndActivate();
    ASSERT_EQ(panel->recipientCount, 4);
    // The remote human starts out ticked, so a line reaches that player without any choice being
    // made. The other three are both unticked and disabled.
    struct {
        int slot;
        bool ticked, disabled;
    } cases[] = {{0, false, true}, {1, true, false}, {2, false, true}, {3, false, true}};
    for (auto c : cases) {
        const uint8_t flags = panel->recipientItems[c.slot][0].flags;
        EXPECT_EQ((flags & MENU_ITEM_CHECKED) != 0, c.ticked) << c.slot;
        EXPECT_EQ((flags & MENU_ITEM_DISABLED) != 0, c.disabled) << c.slot;
    }
    EXPECT_EQ(Label(panel->recipientItems[1][0]), "GUESTER");
}

TEST_F(ChatPanelTest, EnterSendsTheLineToTheTickedAndLogsIt)
{
    OpenAndActivate();
    Keys({'H'});
    Keys({'I'});
    Keys({HOST_KEY_RETURN});
    const std::vector<SentChatLine> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sender, 0);
    EXPECT_EQ(sent[0].recipient, 1);
    EXPECT_EQ(sent[0].text, "HI");
    // Index 0 is the newest line of the log, as the "Y" sent further down shows by taking the
    // place of "HI" there.
    const MessageLogEntry* line = MessageLogGet(ChatLog, 0);
    ASSERT_NE(line, nullptr);
    EXPECT_STREQ(line->text, "HI");
    EXPECT_EQ(Label(panel->textItems[19]), "HI");
    EXPECT_EQ(EntryText(), "");

    // Unticked, the line is still logged but goes to nobody.
    panel->recipientItems[1][0].flags &= static_cast<uint8_t>(~MENU_ITEM_CHECKED);
    Keys({'Y'});
    Keys({HOST_KEY_RETURN});
    // The record of sent lines adds up over the test, so a count still at 1 means that "Y" was not
    // sent.
    EXPECT_EQ(Sent().size(), 1u);
    ASSERT_NE(MessageLogGet(ChatLog, 0), nullptr);
    EXPECT_STREQ(MessageLogGet(ChatLog, 0)->text, "Y");
}

TEST_F(ChatPanelTest, EnterOnBlanksSendsNothing)
{
    OpenAndActivate();
    Keys({HOST_KEY_SPACE});
    Keys({HOST_KEY_SPACE});
    Keys({HOST_KEY_RETURN});
    EXPECT_TRUE(Sent().empty());
    // A null at index 0 means that the log is empty: a line of nothing but spaces is neither sent
    // nor logged.
    EXPECT_EQ(MessageLogGet(ChatLog, 0), nullptr);
}

TEST_F(ChatPanelTest, TheTextStaysAcrossOpeningsAndANewGameStartsEmpty)
{
    OpenAndActivate();
    Keys({'G'});
    Keys({'O'});
    panel->Deactivate();
    PanelClose(panel);
    OpenAndActivate();
    EXPECT_EQ(EntryText(), "GO");
    panel->Deactivate();
    PanelClose(panel);

    // Closing alone keeps "GO". It takes this call to discard the unfinished line.
    ClearChatInput();
    OpenAndActivate();
    EXPECT_EQ(EntryText(), "");
}

TEST_F(ChatPanelTest, TheEntryTakesFortyNineCharactersAndKeepsThemAcrossOpenings)
{
    OpenAndActivate();
    ASSERT_NE(panel->entry, nullptr);
    EXPECT_EQ(panel->entry->maxWidth, 240);
    // The test font is wider than the game's; the limit in characters is the point here.
    panel->entry->maxWidth = 0;
    // The fiftieth press is dropped without disturbing the 49 characters before it.
    for (int i = 0; i < 50; i++)
        Keys({'M'});
    const std::string typed(49, 'M');
    EXPECT_EQ(EntryText(), typed);
    panel->Deactivate();
    PanelClose(panel);
    OpenAndActivate();
    EXPECT_EQ(EntryText(), typed);
}

TEST_F(ChatPanelTest, ThreeOrFourPlayersStandInTwoRowsEvenSlotsOnTheLeft)
{
    OpenAndActivate();
    const int centre = panel->x + (panel->w / 2);
    const int rowHeight = panel->recipientRowHeight;
    ASSERT_GT(rowHeight, 0);
    for (int i = 0; i < 4; i++) {
        const MenuList* list = panel->recipientLists[i];
        if (i % 2 == 0)
            EXPECT_EQ(list->x + list->w, centre) << i;
        else
            EXPECT_GT(list->x, centre) << i;
        // Compares each list with the top one of its own column. Slot 3 is in column 3 % 2 = 1 and
        // row 3 / 2 = 1, so it stands one row height below slot 1.
        EXPECT_EQ(list->y, panel->recipientLists[i % 2]->y + ((i / 2) * rowHeight)) << i;
    }
    const int fourHigh = panel->h;
    panel->Deactivate();
    PanelClose(panel);

    PlayerCount = 2;
    OpenAndActivate();
    EXPECT_EQ(panel->recipientCount, 2);
    EXPECT_EQ(panel->recipientLists[2], nullptr);
    // Two players need one row instead of two, so the panel loses exactly one row height.
    EXPECT_EQ(panel->h, fourHigh - rowHeight);
}

TEST_F(ChatPanelTest, ASessionCountPastTheRecordsMakesNoMoreThanFourRecipients)
{
    // Nine is more than the four player records set up here, so the panel must cap the count
    // rather than follow it.
    PlayerCount = 9;
    OpenAndActivate();
    EXPECT_EQ(panel->recipientCount, 4);
}

}  // namespace
