// The player selection screens inside the shell: the slot layouts, picking and
// removing opponents, the replace warning and its notices, the tour rule, the partner
// button, the network host's view and stroke play's leave.
#include "frontend/shell/code_words.h"
#include "frontend/controls/list_box.h"
#include "frontend/screens/player_select_screen.h"
#include "frontend/controls/prompt_box.h"
#include "frontend/shell/screen_parts.h"
#include "frontend/controls/text_panels.h"
#include "host/window/virtual_keys.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/player_slots.h"
#include "session/players.h"
#include "session/saves/save_files.h"
#include "tests/fixtures/fake_net_game.h"
#include "tests/frontend/screens/setup_screens_fixture.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int ROW_X = 180 + 95 + 3;
// The list's corner is at 180, 200 and its rows start 30 below that, 16 pixels each; the 6 puts
// the point inside the row. RowY(0) is 236 and RowY(2) is 268. Rows count from the top one shown,
// not from the start of the list.
int RowY(int visibleRow)
{
    return 200 + 30 + (16 * visibleRow) + 6;
}

class PlayerSelectTest : public SetupScreensTest {
protected:
    PlayerSelectScreen* Screen() { return static_cast<PlayerSelectScreen*>(current); }
    // The screen of the game type, entered after the slots were filled for it.
    void Enter(uint8_t type, int humans, bool assign = true)
    {
        // Type and number of humans come first, since filling the slots depends on them. With
        // assign false the slots stay as the test filled them.
        GameType = type;
        HumanPlayerCount = static_cast<int16_t>(humans);
        if (assign)
            AssignGolfersToSlots();
        Build(false);
        EnterScreen(shell.playerSelectScreens[type]);
        Frame();
    }
    void ClickSlot(int j)
    {
        const TextPanel* panel = Screen()->slotPanels[j];
        ClickAt(panel->x + 80, panel->y + 10);
    }
    // Shows the list row of ranking position r and clicks it.
    void ClickRank(int r)
    {
        // The list may stop short of r when r is near its end, so the row actually at the top is
        // read back and the click goes r - top rows below it.
        ListBoxSetTopRow(Screen()->golferList, r);
        const int top = Screen()->golferList->topRow;
        ClickAt(ROW_X, RowY(r - top));
    }
    std::string Label(int j) const
    {
        const TextPanel* panel = static_cast<const PlayerSelectScreen*>(current)->slotPanels[j];
        return panel && panel->label && panel->label->text ? panel->label->text : "";
    }
    int RankOf(int golfer) const
    {
        // A golfer's position in RankingList is also its row in the list of opponents, so the
        // result can go straight to ClickRank. -1 means not ranked.
        for (int k = 0; k < RANKED_GOLFERS; k++)
            if (CompetitionState.RankingList[k] == golfer)
                return k;
        return -1;
    }
    std::string PromptLine(int i) { return Screen()->promptBox->lines[i]; }
};

TEST_F(PlayerSelectTest, TheSlotLayoutsForOneToFourSlots)
{
    // The place of a slot changes with the count: with three slots, slot 1 is to the right of slot
    // 0; with four it is below it, because four are filled column by column. Practice has no
    // computer players here, so the slots equal the humans.
    struct {
        int humans;
        int corners[4][2];
    } cases[] = {
        {1, {{238, 119}}},
        {2, {{121, 119}, {339, 119}}},
        {3, {{121, 119}, {339, 119}, {223, 160}}},
        {4, {{121, 119}, {121, 160}, {339, 119}, {339, 160}}},
    };
    Build(false);
    for (const auto& c : cases) {
        GameType = GameTypePractice;
        HumanPlayerCount = static_cast<int16_t>(c.humans);
        AssignGolfersToSlots();
        EnterScreen(shell.playerSelectScreens[GameTypePractice]);
        ASSERT_EQ(Screen()->slotCount, c.humans);
        for (int j = 0; j < c.humans; j++) {
            EXPECT_EQ(Screen()->slotPanels[j]->x, c.corners[j][0]) << c.humans << " slot " << j;
            EXPECT_EQ(Screen()->slotPanels[j]->y, c.corners[j][1]) << c.humans << " slot " << j;
            EXPECT_EQ(Screen()->slotPanels[j]->width, 160);
        }
        current->Leave();
        current = nullptr;
    }
}

TEST_F(PlayerSelectTest, ASettingsFileClaimingTooManyPlayersStillShowsFourSlots)
{
    GameType = GameTypeSkins;
    HumanPlayerCount = 3;
    // 3 humans and 4 computer players claim 7 slots, which is held to 4. Further down, 3 and -9
    // make -6, which is held to 1.
    GameOptions.ComputerPlayerCount = 4;
    Build(false);
    EnterScreen(shell.playerSelectScreens[GameTypeSkins]);
    EXPECT_EQ(Screen()->slotCount, 4);
    Frame();
    GameOptions.ComputerPlayerCount = -9;
    current->Leave();
    EnterScreen(shell.playerSelectScreens[GameTypeSkins]);
    EXPECT_EQ(Screen()->slotCount, 1);
}

TEST_F(PlayerSelectTest, InStrokePlayAPickFillsAnEmptySlotAndTheSameGolferEmptiesIt)
{
    Enter(GameTypeStrokePlay, 1);
    ASSERT_EQ(Screen()->slotCount, 4);
    EXPECT_EQ(Label(2), FrontEndText(9, 7));
    ClickSlot(2);
    ASSERT_EQ(Screen()->chosenSlot, 2);
    ASSERT_EQ(Screen()->golferList->count, RANKED_GOLFERS) << "an empty slot offers the ranked golfers";
    const int best = CompetitionState.RankingList[0];
    // A pick writes the golfer to SlotGolfers and to the options' copy, counts one more computer
    // player and clears the chosen slot, so the next pick needs its slot clicked first.
    ClickRank(0);
    EXPECT_EQ(SlotGolfers[2], best);
    EXPECT_EQ(GameOptions.OptionSlotGolfers[2], best);
    EXPECT_EQ(GameOptions.ComputerPlayerCount, 1);
    EXPECT_EQ(Label(2), GolferRoster[best].name);
    EXPECT_EQ(Screen()->chosenSlot, -1);
    EXPECT_FALSE(InNormalFamily(Screen()->golferList->state)) << "the list rests until a slot is chosen";

    ClickSlot(2);
    EXPECT_EQ(Screen()->golferList->topRow, 0) << "the list opens at the slot's golfer";
    // Picking the golfer that the slot already holds works as a switch: both copies go back to
    // EMPTY_SLOT and the count goes from 1 to 0.
    ClickRank(0);
    EXPECT_EQ(SlotGolfers[2], EMPTY_SLOT);
    EXPECT_EQ(GameOptions.OptionSlotGolfers[2], EMPTY_SLOT);
    EXPECT_EQ(GameOptions.ComputerPlayerCount, 0);
    EXPECT_EQ(Label(2), FrontEndText(9, 7));
}

TEST_F(PlayerSelectTest, AGolferInAnotherSlotOrACreatedGolferCannotBePicked)
{
    Enter(GameTypeStrokePlay, 1);
    const int best = CompetitionState.RankingList[0];
    ClickSlot(1);
    ClickRank(0);
    ASSERT_EQ(SlotGolfers[1], best);
    ClickSlot(2);
    // Row 0 is the golfer that slot 1 has just taken. The refusal leaves slot 2 empty and the
    // count at 1.
    ClickRank(0);
    EXPECT_EQ(SlotGolfers[2], EMPTY_SLOT) << "already in slot 1";
    EXPECT_EQ(GameOptions.ComputerPlayerCount, 1);
    // Clears the choice by hand, so the click on slot 3 starts with no slot chosen.
    Screen()->chosenSlot = -1;
    ClickSlot(3);
    // Golfer 86 is a created one. It is ranked and so has a row to click, but the pick has to be
    // refused.
    const int created = RankOf(86);
    ASSERT_GE(created, 0);
    ClickRank(created);
    EXPECT_EQ(SlotGolfers[3], EMPTY_SLOT) << "created golfers are never opponents";
    EXPECT_EQ(GameOptions.OptionSlotGolfers[3], EMPTY_SLOT);
}

TEST_F(PlayerSelectTest, InOtherGameTypesThePickReplacesTheOpponentInBothCopies)
{
    Enter(GameTypeSkins, 1);
    ASSERT_EQ(Screen()->slotCount, 2);
    const int old = GameOptions.OptionSlotGolfers[1];
    ASSERT_LT(old, 84);
    int row = 0;
    // Looks for the highest-ranked golfer that can show a change: the one already in the slot
    // would not, and a created one, 84 or above, would be refused.
    while (CompetitionState.RankingList[row] == old || CompetitionState.RankingList[row] >= 84)
        row++;
    const int picked = CompetitionState.RankingList[row];
    ClickSlot(1);
    ClickRank(row);
    EXPECT_EQ(SlotGolfers[1], picked);
    EXPECT_EQ(GameOptions.OptionSlotGolfers[1], picked);
    EXPECT_EQ(GameOptions.ComputerPlayerCount, 1);
    EXPECT_EQ(Label(1), GolferRoster[picked].name);
    // In stroke play this second pick would empty the slot; here the opponent has to stay.
    ClickSlot(1);
    ClickRank(row);
    EXPECT_EQ(SlotGolfers[1], picked) << "picking the same golfer again changes nothing here";
}

TEST_F(PlayerSelectTest, ANewPlayerAfterYesAndNothingAfterNo)
{
    Enter(GameTypeStrokePlay, 1);
    // Golfer 84 is the one in the human's slot. Its name and handicap are marked so that both
    // outcomes show: N has to keep them, Y has to put in the default name and a handicap of 28.
    std::strcpy(GolferRoster[84].name, "EDITED");
    GolferRoster[84].handicap = 3;
    ClickSlot(0);
    ASSERT_EQ(Screen()->golferList->count, 1) << "no saved player: the new-player row alone";
    ClickRank(0);
    ASSERT_EQ(Screen()->promptMode, 1u);
    EXPECT_EQ(Screen()->continueAllowed, 0u);
    EXPECT_EQ(PromptLine(0), "WARNING");
    EXPECT_EQ(PromptLine(1), "THIS WILL REPLACE THE CURRENT PLAYER.");
    EXPECT_EQ(PromptLine(3), "ARE YOU SURE?");
    Type('N');
    EXPECT_EQ(Screen()->promptMode, 0u);
    EXPECT_EQ(Screen()->continueAllowed, 1u);
    EXPECT_STREQ(GolferRoster[84].name, "EDITED");
    EXPECT_EQ(GolferRoster[84].handicap, 3);

    ClickSlot(0);
    ClickRank(0);
    Type('Y');
    EXPECT_STREQ(GolferRoster[84].name, FrontEndText(8, 0));
    EXPECT_EQ(GolferRoster[84].handicap, 28);
    EXPECT_EQ(Screen()->replaceResult, 1);
    EXPECT_EQ(PromptLine(2), FrontEndText(12, 56));
    // After Y the same box turns into a notice with the result, and the screen stays in prompt
    // mode until O or Return closes it.
    EXPECT_EQ(Screen()->promptBox->kind, PROMPT_OK);
    EXPECT_EQ(Label(0), FrontEndText(8, 0));
    Type('Y');
    EXPECT_EQ(Screen()->promptMode, 1u) << "Y does not close a notice";
    Type('O');
    EXPECT_EQ(Screen()->promptMode, 0u);
    EXPECT_EQ(Screen()->promptBox->shown, 0u);
    EXPECT_EQ(Screen()->continueAllowed, 1u);
}

TEST_F(PlayerSelectTest, ASavedPlayerFileLoadsIntoTheGolferAndADamagedOneDoesNot)
{
    // The files go below the current folder: the test's own.
    const std::string old = std::filesystem::current_path().string();
    std::filesystem::create_directories(files->install.folder + "/run/DATA");
    std::filesystem::current_path(files->install.folder + "/run");
    GameType = GameTypeStrokePlay;
    HumanPlayerCount = 1;
    AssignGolfersToSlots();
    // Golfer 84 is written as it stands at each call, hence the changes between the two: 12 goes
    // into the good file and 99 into the one to be refused. Afterwards the golfer gets other
    // values, so that a load can be seen.
    std::strcpy(GolferRoster[84].name, "SAVED ONE");
    GolferRoster[84].handicap = 12;
    ASSERT_EQ(WriteDataFile(nullptr, 1, nullptr, 1, "SAVED ONE"), SAVE_DONE);
    GolferRoster[84].handicap = 99;  // past what a golfer can have: the file is refused
    ASSERT_EQ(WriteDataFile(nullptr, 1, nullptr, 1, "BROKEN"), SAVE_DONE);
    std::strcpy(GolferRoster[84].name, "EDITED");
    GolferRoster[84].handicap = 5;

    Enter(GameTypeStrokePlay, 1, false);
    ClickSlot(0);
    const ListBox* list = Screen()->golferList;
    ASSERT_EQ(list->count, 3);
    EXPECT_STREQ(list->rows[0].text, FrontEndText(12, 55));
    // The test does not count on the order of the two files in the listing. They are rows 1 and 2,
    // so 3 - saved is the other one: saved 2 gives 1.
    const int saved = std::strcmp(list->rows[1].text, "SAVED ONE") == 0 ? 1 : 2;
    EXPECT_STREQ(list->rows[3 - saved].text, "BROKEN");
    ClickRank(saved);
    Type('Y');
    EXPECT_STREQ(GolferRoster[84].name, "SAVED ONE");
    EXPECT_EQ(GolferRoster[84].handicap, 12);
    EXPECT_EQ(PromptLine(2), FrontEndText(12, 56));
    EXPECT_EQ(Label(0), "SAVED ONE");
    Type('O');

    ClickSlot(0);
    ClickRank(3 - saved);
    Type('Y');
    EXPECT_EQ(PromptLine(2), PLAYER_FILE_LOAD_FAILED);
    EXPECT_EQ(GolferRoster[84].handicap, 12) << "the golfer stays as it was";
    Type('O');
    EXPECT_EQ(Screen()->promptMode, 0u);
    // The screen is left while the working folder is still the test's own, and the old folder is
    // put back after that.
    current->Leave();
    current = nullptr;
    std::filesystem::current_path(old);
}

TEST_F(PlayerSelectTest, AFileRowWithoutAListingEntryShowsTheFailedLoad)
{
    Enter(GameTypeStrokePlay, 1);
    std::strcpy(GolferRoster[84].name, "EDITED");
    ClickSlot(0);
    // A row the listing never gave: nothing can be loaded from it.
    const char* rows[2] = {"NEW PLAYER", "OLD FILE"};
    // The rows are put straight into the control, so row 1 has no entry in the screen's own
    // listing of files. The pick has to end in the failure notice and leave the golfer alone.
    ASSERT_TRUE(ListBoxRebuild(Screen()->golferList, rows, 2));
    ClickRank(1);
    Type('Y');
    EXPECT_EQ(Screen()->promptMode, 1u);
    EXPECT_NE(Screen()->replaceResult, 1);
    EXPECT_EQ(PromptLine(2), PLAYER_FILE_LOAD_FAILED);
    EXPECT_EQ(Screen()->promptBox->kind, PROMPT_OK);
    EXPECT_STREQ(GolferRoster[84].name, "EDITED") << "the golfer stays as it was";
    Type(HOST_KEY_RETURN);
    EXPECT_EQ(Screen()->promptMode, 0u);
    EXPECT_EQ(Screen()->continueAllowed, 1u);
}

TEST_F(PlayerSelectTest, TheTourWantsProfessionalsAndTheSecondCodeWordMakesThem)
{
    // An amateur bars CONTINUE in a tour game. The code word changes the golfer's category, and
    // the screen has to pick that up in a later frame, without being entered again.
    GolferRoster[84].category = CATEGORY_AMATEUR;
    Enter(GameTypeTour, 1);
    EXPECT_EQ(Label(0), FrontEndText(9, 4));
    EXPECT_STREQ(Screen()->slotPanels[0]->hint, FrontEndText(9, 5));
    EXPECT_EQ(Screen()->continueAllowed, 0u);
    current->barsLocked = 1;
    for (char c : std::string("QUILLBANTER")) {
        // A letter is pressed and released over two frames before it is checked, so the double L
        // comes as two presses.
        Key(c, true);
        Frame();
        Key(c, false);
        Frame();
        CodeWordCheck(&shell);
    }
    Frame();
    EXPECT_EQ(GolferRoster[84].category, CATEGORY_PROFESSIONAL);
    EXPECT_EQ(Screen()->continueAllowed, 1u);
}

TEST_F(PlayerSelectTest, ThreePressesOfThePartnerButtonRestoreTheSlots)
{
    Enter(GameTypeFourball, 1);
    ASSERT_EQ(Screen()->slotCount, 4);
    const int16_t first[4] = {GameOptions.OptionSlotGolfers[0], GameOptions.OptionSlotGolfers[1],
                              GameOptions.OptionSlotGolfers[2], GameOptions.OptionSlotGolfers[3]};
    int16_t slots[4];
    std::memcpy(slots, SlotGolfers, sizeof slots);
    ClickSlot(1);
    ASSERT_EQ(Screen()->chosenSlot, 1);
    // The choice moves with its golfer: 1 goes to 2, 2 to 3 and 3 back to 1. Slot 0 stands still,
    // so the cycle is three long and the third press restores the start.
    const int expectedChosen[3] = {2, 3, 1};
    for (int press = 0; press < 3; press++) {
        ClickAt(293 + 20, 129 + 20);
        EXPECT_EQ(GameOptions.OptionSlotGolfers[0], first[0]) << "slot 0 never moves";
        EXPECT_EQ(Screen()->chosenSlot, expectedChosen[press]);
    }
    EXPECT_EQ(std::memcmp(GameOptions.OptionSlotGolfers, first, sizeof first), 0);
    EXPECT_EQ(std::memcmp(SlotGolfers, slots, sizeof slots), 0) << "the game's slots are not rotated";
}

TEST_F(PlayerSelectTest, OneRotationMovesEachPartnerOnAndRelabels)
{
    Enter(GameTypeFoursomes, 2);
    // With a, b and c in slots 1 to 3, one press gives c, a, b: each moves on one place and the
    // last comes round to slot 1.
    const int16_t a = GameOptions.OptionSlotGolfers[1], b = GameOptions.OptionSlotGolfers[2],
                  c = GameOptions.OptionSlotGolfers[3];
    ClickAt(293 + 20, 129 + 20);
    EXPECT_EQ(GameOptions.OptionSlotGolfers[1], c);
    EXPECT_EQ(GameOptions.OptionSlotGolfers[2], a);
    EXPECT_EQ(GameOptions.OptionSlotGolfers[3], b);
    EXPECT_EQ(Label(2), FrontEndText(8, 1)) << "the second human's golfer moved to slot 2";
}

TEST_F(PlayerSelectTest, OnAHostContinueWaitsForEveryRecordAndALeaverWaitsAgain)
{
    // The records are set by hand instead of coming from a guest, and the screen reads them again
    // in each frame. NET_RECORD_PRESENT decides both the label and the marker of slot 1, with 1
    // for present and -1 for awaited, and CONTINUE needs it for both humans.
    NetworkHosting = 1;
    Players[0].golfer = 84;
    Players[1].golfer = 85;
    Players[0].netFlags = NET_RECORD_PRESENT;
    Enter(GameTypeMatchPlay, 2);
    EXPECT_EQ(Screen()->continueAllowed, 0u);
    EXPECT_EQ(Label(1), FrontEndText(15, 19));
    EXPECT_TRUE(Players[1].flags & PLAYER_HUMAN);

    Players[1].netFlags = NET_RECORD_PRESENT;
    Frame();
    EXPECT_EQ(Screen()->continueAllowed, 1u);
    EXPECT_EQ(Label(1), FrontEndText(8, 1));
    EXPECT_EQ(Screen()->presentMarkers[1], 1);

    Players[1].netFlags = 0;
    Frame();
    EXPECT_EQ(Screen()->continueAllowed, 0u);
    EXPECT_EQ(Label(1), FrontEndText(15, 19));
    EXPECT_EQ(Screen()->presentMarkers[1], -1);
}

TEST_F(PlayerSelectTest, AHostEnteringTakesOneMessageFromTheNetwork)
{
    FakeNetGame net;
    net.Start();
    NetworkHosting = 1;
    // Two damaged messages from machine 2: neither yields an event, so a drain would take both.
    for (int i = 0; i < 2; i++)
        net.network.Deliver(FakeMessage{2, 1, {0x01}}, false);
    GameType = GameTypeMatchPlay;
    HumanPlayerCount = 2;
    AssignGolfersToSlots();
    Build(false);
    EnterScreen(shell.playerSelectScreens[GameTypeMatchPlay]);
    // Two were queued, so one left means that one was taken; 0 would mean a drained queue, and 2
    // that entering did not poll at all.
    EXPECT_EQ(net.network.queues[1].size(), 1u);
    EXPECT_EQ(Screen()->continueAllowed, 0u);
    NetworkHosting = 0;
    net.Stop();
}

TEST_F(PlayerSelectTest, TheHostsQuitQuestionEndsTheNetworkGame)
{
    NetworkHosting = 1;
    Players[0].netFlags = NET_RECORD_PRESENT;
    Enter(GameTypeSkins, 1);
    const TextPanel* quit = Screen()->quitPanel;
    ClickAt(quit->x + (quit->width / 2), quit->y + 10);
    ASSERT_EQ(Screen()->promptBox->shown, 1u);
    EXPECT_EQ(PromptLine(0), "QUIT NETWORK GAME");
    EXPECT_EQ(PromptLine(2), "ALL CONNECTED PLAYERS WILL BE DROPPED");
    // N has to close the box and leave NetworkLeft at 0, and the same panel then opens the
    // question again for Y.
    Type('N');
    EXPECT_EQ(Screen()->promptBox->shown, 0u);
    EXPECT_EQ(NetworkLeft, 0u);
    ClickAt(quit->x + (quit->width / 2), quit->y + 10);
    Type('Y');
    EXPECT_EQ(NetworkLeft, 1u);
    EXPECT_EQ(Screen()->promptBox->shown, 0u);
}

TEST_F(PlayerSelectTest, StrokePlaysLeaveMovesTheEmptySlotsToTheEnd)
{
    Enter(GameTypeStrokePlay, 1);
    ClickSlot(3);
    // The slots are now 84, empty, empty, best. Leaving has to close the gap to 84, best, empty,
    // empty, while the options' copy keeps best in slot 3.
    ClickRank(0);
    const int best = CompetitionState.RankingList[0];
    ASSERT_EQ(SlotGolfers[3], best);
    current->Leave();
    current = nullptr;
    EXPECT_EQ(SlotGolfers[0], 84);
    EXPECT_EQ(SlotGolfers[1], best);
    EXPECT_EQ(SlotGolfers[2], EMPTY_SLOT);
    EXPECT_EQ(SlotGolfers[3], EMPTY_SLOT);
    EXPECT_EQ(GameOptions.OptionSlotGolfers[3], best) << "the panels' copy keeps its order";
}

TEST_F(PlayerSelectTest, TheEmptyListNoticeIsDrawnOnlyWithoutRows)
{
    Enter(GameTypeStrokePlay, 1);
    // The notice is centred on the list's first row; a row without text leaves it bare.
    auto inkAtCentre = [this]() {
        // The picture is stored row by row, 640 pixels to a row, so a pixel is at y * 640 + x. Ink
        // is whatever differs from the pixel at 184, 236, near the left end of the first row. The
        // box searched is 120 pixels wide and 14 high.
        const std::vector<uint32_t> shown = screen->Colours();
        auto at = [&shown](int x, int y) { return shown[(static_cast<size_t>(y) * 640) + x]; };
        int ink = 0;
        for (int y = 200 + 30; y < 200 + 44; y++)
            for (int x = 180 + 80; x < 180 + 200; x++)
                ink += at(x, y) != at(180 + 4, 200 + 36);
        return ink;
    };
    // A row with empty text still counts as a row, so the notice has to stay away; with no rows at
    // all it has to appear. A Frame comes between each rebuild and the count, so that the picture
    // shows the new list.
    const char* blank[1] = {""};
    ASSERT_TRUE(ListBoxRebuild(Screen()->golferList, blank, 1));
    Frame();
    EXPECT_EQ(inkAtCentre(), 0);
    ASSERT_TRUE(ListBoxRebuild(Screen()->golferList, nullptr, 0));
    Frame();
    EXPECT_GT(inkAtCentre(), 0);
}

}  // namespace
