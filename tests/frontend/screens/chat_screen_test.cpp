// The lobby's chat screen inside the shell over a fake network: this machine plays slot 0,
// slot 1 is the other human. What it sends is read back from the fake transport.
#include "frontend/screens/chat_screen.h"

#include "frontend/controls/list_box.h"
#include "frontend/controls/text_entry.h"
#include "frontend/controls/value_controls.h"
#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/screen_parts.h"
#include "host/window/virtual_keys.h"
#include "network/message_log.h"
#include "platform/core/byte_queue.h"
#include "platform/display/fonts.h"
#include "session/game_options.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "tests/fixtures/fake_net_game.h"
#include "tests/fixtures/test_frames.h"
#include "tests/frontend/screens/setup_screens_fixture.h"

#include <cstring>
#include <string>

namespace {

// Runs the chat screen frame by frame and follows a line of text through the entry, ChatLog and
// the fake transport. SetUp makes a session of two humans and gives the second a golfer but no
// record flag, so a test that wants a recipient sets Players[1].netFlags itself. The log exists
// before the screen is entered, which lets tests fill it first and see what entry makes of it.
// Typed text goes through the shared TypedKeys queue and takes effect only when a frame runs.
// TearDown takes the screen down before the log and the network it works on.
class ChatScreenTest : public SetupScreensTest {
protected:
    void SetUp() override
    {
        SetupScreensTest::SetUp();
        net.Start();
        CreateMessageLog();
        std::strcpy(GolferRoster[84].name, "HOSTER");
        std::strcpy(GolferRoster[85].name, "GUESTER");
        HumanPlayerCount = 2;
        GameOptions.ComputerPlayerCount = 0;
        Players[0].golfer = 84;
        Players[0].flags = PLAYER_HUMAN;
        Players[0].netPlayer = net.local;
        Players[0].netFlags = NET_RECORD_PRESENT;
        Players[1].golfer = 85;
    }

    void TearDown() override
    {
        SetupScreensTest::TearDown();
        DestroyChatLog();
        net.Stop();
    }

    ChatScreen* Screen() { return static_cast<ChatScreen*>(shell.chatScreen); }

    void Enter()
    {
        Build(false);
        EnterScreen(shell.chatScreen);
        Frame();
    }

    // Keys straight into the typed-key queue, a frame for each group of 40.
    void TypeText(const std::string& text)
    {
        // For 99 characters, frames run after the 40th and the 80th, and the closing frame handles
        // the last 19.
        for (size_t i = 0; i < text.size(); i++) {
            ByteQueuePush(&TypedKeys, static_cast<uint8_t>(text[i]));
            if (i % 40 == 39)
                Frame();
        }
        Frame();
    }

    // A list not yet built, a row at or past count and a row without text all give an empty
    // string, so comparing with "" does not tell them apart. The cast is there because Screen() is
    // not const.
    std::string Row(int r) const
    {
        const ListBox* list = const_cast<ChatScreenTest*>(this)->Screen()->chatList;
        return list && r < list->count && list->rows[r].text ? list->rows[r].text : "";
    }

    std::string EntryText() { return Screen()->chatEntry ? Screen()->chatEntry->text : ""; }

    FakeNetGame net;
};

TEST_F(ChatScreenTest, TheBoxWaitsForTheOtherRecordThenTicksItself)
{
    Enter();
    CheckBox* box = Screen()->recipientBoxes[0];
    ASSERT_NE(box, nullptr);
    // With two humans there is one possible recipient, so the second place stays null.
    EXPECT_EQ(Screen()->recipientBoxes[1], nullptr);
    EXPECT_STREQ(box->caption->text, "WAITING...");
    EXPECT_FALSE(CheckBoxIsChecked(box));
    EXPECT_FALSE(InNormalFamily(box->state));
    // A box whose player has no record yet maps to slot -1, so nothing can be sent through it.
    EXPECT_EQ(Screen()->recipientSlots[0], -1);

    // Keys typed with nobody to receive them are dropped.
    TypeText("LOST");
    EXPECT_EQ(EntryText(), "");

    // The record arrives while the screen is open. One frame has to rename the box, tick it and
    // map it to slot 1.
    Players[1].netFlags = NET_RECORD_PRESENT;
    Frame();
    EXPECT_STREQ(box->caption->text, "GUESTER");
    EXPECT_TRUE(CheckBoxIsChecked(box));
    EXPECT_EQ(Screen()->recipientSlots[0], 1);
    TypeText("HI");
    EXPECT_EQ(EntryText(), "HI");
}

TEST_F(ChatScreenTest, UntickedKeysAreDroppedAndTheEntryIsNotShown)
{
    Players[1].netFlags = NET_RECORD_PRESENT;
    Enter();
    ASSERT_TRUE(Screen()->AnyTicked());
    // Unticked after entry, because the box ticked itself when the record was seen. The frames
    // inside TypeText must not tick it again.
    CheckBoxSetChecked(Screen()->recipientBoxes[0], 0);
    EXPECT_FALSE(Screen()->AnyTicked());
    TypeText("AB");
    EXPECT_EQ(EntryText(), "");
}

TEST_F(ChatScreenTest, ALineOfNinetyEightIsSentAndANinetyNinthCannotBeTyped)
{
    Players[1].netFlags = NET_RECORD_PRESENT;
    Enter();
    const std::string line(CHAT_SCREEN_LINE_MAX, 'I');
    // The test's fixed-width font is wider than the game's; the limit in characters is the point here.
    ASSERT_NE(Screen()->chatEntry, nullptr);
    // Zero lifts the limit in pixels, leaving the character count to stop the 99th key.
    Screen()->chatEntry->maxWidth = 0;
    TypeText(line + "I");
    EXPECT_EQ(EntryText().size(), line.size());
    // Return travels through the same queue as the letters, so it is handled after them.
    TypeText(std::string(1, static_cast<char>(HOST_KEY_RETURN)));

    const std::vector<SentChatLine> sent = net.SentChat(2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, line);
    EXPECT_EQ(sent[0].sender, 0);
    EXPECT_EQ(sent[0].recipient, 1);
    // Sending also puts the line in the local log and empties the entry for the next one.
    ASSERT_NE(MessageLogGet(ChatLog, 0), nullptr);
    EXPECT_EQ(std::string(MessageLogGet(ChatLog, 0)->text), line);
    EXPECT_EQ(EntryText(), "");
}

TEST_F(ChatScreenTest, TheNewestFiveShowAtEntryAndTheScrollStaysWhileLinesArrive)
{
    for (int i = 0; i < 20; i++)
        MessageLogAdd(ChatLog, 1, ("LINE " + std::to_string(i)).c_str());
    Enter();
    ASSERT_EQ(Screen()->chatList->count, 20);
    // Five of the 20 rows show at once, so the view that ends on the newest row starts at 20 - 5 =
    // 15.
    EXPECT_EQ(Screen()->chatList->topRow, 15);
    EXPECT_EQ(Row(19), "GUESTER: LINE 19");
    EXPECT_EQ(Row(0), "GUESTER: LINE 0");

    // The scroll position is set on the screen, and the next frame carries it to the list.
    Screen()->topRow = 10;
    Frame();
    MessageLogAdd(ChatLog, 1, "LINE 20");
    Frame();
    EXPECT_EQ(Screen()->chatList->topRow, 10);
    // The list stays at 20 rows: the 21st line takes row 19 and the others move up by one.
    EXPECT_EQ(Row(19), "GUESTER: LINE 20");

    Players[1].netFlags = NET_RECORD_PRESENT;
    MessageLogAdd(ChatLog, 0, "HELLO FROM THE HOST");
    Screen()->topRow = 20;
    Frame();
    TypeText("SEE YOU");
    EXPECT_TRUE(SaveTestFrame("fe-chat", screen->Colours(), 640, 480));
}

TEST_F(ChatScreenTest, ArrivedTextIsShownAsItStands)
{
    MessageLogAdd(ChatLog, 1, "%s%n%x");
    Enter();
    // The text holds conversion marks, so this row is right only if it was never used as a format.
    // A single line still sits in the bottom row, with blank rows above it.
    EXPECT_EQ(Row(19), "GUESTER: %s%n%x");
    EXPECT_EQ(Row(18), "");
}

TEST_F(ChatScreenTest, ALongLineIsCutToTheRowInEveryRowFont)
{
    const std::string text(CHAT_SCREEN_LINE_MAX, 'W');
    MessageLogAdd(ChatLog, 1, text.c_str());
    Enter();
    const ListBox* list = Screen()->chatList;
    ASSERT_NE(list, nullptr);
    const std::string row = Row(19);
    const std::string full = "GUESTER: " + text;
    ASSERT_FALSE(row.empty());
    EXPECT_LT(row.size(), full.size());
    // The row must be a true prefix of the full line, name included, with nothing added at the
    // cut.
    EXPECT_EQ(full.compare(0, row.size(), row), 0);
    // A row changes font with its state, so the cut has to fit the widest of the four within the
    // room right of textX.
    for (Font* font : {list->rowNormalFont, list->rowHoverFont, list->rowFocusedFont, list->rowPressedFont})
        EXPECT_LE(TextWidthIn(font, row.c_str()), list->width - list->textX);
}

TEST_F(ChatScreenTest, TheCountsAreHeldToOneToFour)
{
    // Humans are held first and computers fill what is left: 2 and 9 give 2 humans and 2
    // computers, 4 players in all, with one box for the other human. A computer count of -5 adds
    // nothing.
    struct {
        int humans, computers;
        uint32_t held;
        int boxes;
        int players;  // PlayerCount, which the session's loops index by
    } cases[] = {{0, 0, 1, 0, 1}, {1, 0, 1, 0, 1}, {4, 0, 4, 3, 4}, {9, 0, 4, 3, 4}, {2, 9, 2, 1, 4}, {1, -5, 1, 0, 1}};
    for (auto c : cases) {
        HumanPlayerCount = static_cast<int16_t>(c.humans);
        GameOptions.ComputerPlayerCount = static_cast<int16_t>(c.computers);
        Enter();
        EXPECT_EQ(Screen()->humanCount, c.held) << c.humans;
        EXPECT_EQ(PlayerCount, c.players) << c.humans << " " << c.computers;
        int boxes = 0;
        for (CheckBox* box : Screen()->recipientBoxes)
            boxes += box ? 1 : 0;
        EXPECT_EQ(boxes, c.boxes) << c.humans;
        current->Leave();
        current = nullptr;
        // The qualified calls renew the shell alone, so the log, network and roster names from
        // SetUp carry over to the next case.
        ShellTest::TearDown();
        ShellTest::SetUp();
    }
}

}  // namespace
