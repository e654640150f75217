#include <gtest/gtest.h>

#include "host/window/virtual_keys.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/turn/aim_panels.h"
#include "ingame_ui/turn/club_select_panel.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/physics/shot_records.h"
#include "tests/ingame_ui/turn/turn_panels_fixture.h"

using namespace turn_panels_test;

namespace {

class ClubPanelTest : public TurnPanelsTest {
protected:
    void SetUp() override
    {
        TurnPanelsTest::SetUp();
        SetBag({0, 2, 4, 8, 10, 12, 14, 15, 16, 18});
    }

    // Gives the golfer this bag and rebuilds the panel's lists from it.
    void SetBag(std::initializer_list<int> clubs)
    {
        GolferProfile& g = GolferRoster[0];
        for (uint8_t& b : g.bag)
            b = CLUB_NONE;
        int i = 0;
        for (int c : clubs)
            g.bag[i++] = static_cast<uint8_t>(c);
        Players[0].clubSlot = FIRST_BAG_SLOT;
        TheShotSettings.shotType = 0;
        PanelClose(PanelTable[PANEL_CLUB_SELECT]);
        PanelOpen(PanelTable[PANEL_CLUB_SELECT]);
    }

    ClubSelectPanel* Club() { return static_cast<ClubSelectPanel*>(PanelTable[PANEL_CLUB_SELECT]); }

    // The shot types enabled now.
    std::vector<int> Enabled()
    {
        std::vector<int> out;
        for (int i = 0; i < ShotTypeList->count; ++i)
            if (!(ShotTypeList->items[i].flags & MENU_ITEM_DISABLED))
                out.push_back(ShotTypeList->items[i].id);
        return out;
    }

    void ChooseClubAt(int bagPosition)
    {
        MenuItem* item = MenuListFindItem(ClubList, bagPosition + FIRST_BAG_SLOT);
        ASSERT_NE(item, nullptr);
        OnClubItem(item);
    }
};

}  // namespace

TEST_F(ClubPanelTest, TheBagGivesOneItemPerClubUpToTheFirstEmptyOrForeignByte)
{
    ASSERT_NE(ClubList, nullptr);
    ASSERT_EQ(ClubList->count, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ClubItems[i].id, i + 2) << i;
    EXPECT_EQ(ClubItems[10].type, MENU_END);
    // The putter, tenth in the bag, is slot 11 and named by text 1.18.
    EXPECT_STREQ(ClubItems[9].label, InGameText(1, 18));
    EXPECT_EQ(ShotTypeList->count, 12);
    EXPECT_STREQ(ShotTypeItems[11].label, InGameText(33, 11));

    // A byte above 18 ends the list as an empty one does.
    SetBag({0, 4, 19, 8});
    EXPECT_EQ(ClubList->count, 2);
    SetBag({0, 4, 0xFF, 8});
    EXPECT_EQ(ClubList->count, 2);
    SetBag({});
    EXPECT_EQ(ClubList->count, 0);
}

TEST_F(ClubPanelTest, TheClubAndTheLieDecideTheEnabledTypes)
{
    struct Case {
        int bagPosition;  // of the bag {0, 2, 4, 8, 10, 12, 14, 15, 16, 18}
        int lie;
        std::vector<int> enabled;
    } cases[] = {
        {9, 0, {0}},                                  // the putter
        {0, -1, {0, 1}},                              // the driver on the tee spot
        {7, 6, {0, 10, 11}},                          // the sand wedge in a bunker
        {7, 1, {0, 1, 3, 4, 6, 8, 10, 11}},           // ... in the light rough: no 5 and 9
        {7, 3, {}},                                   // lie 3 allows nothing
        {7, 15, {0, 1}},
        {4, 0, {0, 1, 2, 3}},                         // iron 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bagPosition * 100 + c.lie);
        BallLie = c.lie;
        Players[0].clubSlot = static_cast<uint8_t>(c.bagPosition + FIRST_BAG_SLOT);
        ClubSelectMarkCurrent();
        EXPECT_EQ(Enabled(), c.enabled);
        // The club's item is the one checked.
        for (int i = 0; i < ClubList->count; ++i)
            EXPECT_EQ((ClubItems[i].flags & MENU_ITEM_CHECKED) != 0, i == c.bagPosition) << i;
    }
    // A slot naming no club (from a file or a peer) checks nothing and leaves the normal shot.
    BallLie = 0;
    Players[0].clubSlot = 200;
    ClubSelectMarkCurrent();
    EXPECT_EQ(Enabled(), std::vector<int>{0});
    for (int i = 0; i < ClubList->count; ++i)
        EXPECT_EQ(ClubItems[i].flags & MENU_ITEM_CHECKED, 0) << i;
}

TEST_F(ClubPanelTest, AClubThatForbidsTheTypeResetsItToNormal)
{
    Enter(PANEL_CLUB_SELECT);
    Players[0].clubSlot = 9;  // the sand wedge
    TheShotSettings.shotType = 6;
    ChooseClubAt(4);  // iron 5 allows no high lob
    EXPECT_EQ(Players[0].clubSlot, 6);
    EXPECT_EQ(TheShotSettings.shotType, 0);
    EXPECT_EQ(Club()->chosenClubSlot, 6);
    EXPECT_EQ(Club()->chosenShotType, 0);
    EXPECT_TRUE(ShotTypeItems[0].flags & MENU_ITEM_CHECKED);
    EXPECT_EQ((std::vector<std::string>{"restoreShotState", "setupClubForShot"}), Calls);
    // A club that allows it keeps it.
    TheShotSettings.shotType = 1;
    Club()->chosenShotType = -1;
    ChooseClubAt(0);
    EXPECT_EQ(TheShotSettings.shotType, 1);
    EXPECT_EQ(Club()->chosenShotType, -1);
}

TEST_F(ClubPanelTest, TheColumnMovesByArrowsAndByThePointer)
{
    Enter(PANEL_CLUB_SELECT);
    EXPECT_EQ(ActiveClubColumn, 0);
    EXPECT_TRUE(ClubList->flags & MENU_LIST_HIGHLIGHT);
    EXPECT_FALSE(ShotTypeList->flags & MENU_LIST_HIGHLIGHT);
    PressKey(HOST_KEY_RIGHT);
    EXPECT_EQ(ActiveClubColumn, 1);
    EXPECT_FALSE(ClubList->flags & MENU_LIST_HIGHLIGHT);
    EXPECT_TRUE(ShotTypeList->flags & MENU_LIST_HIGHLIGHT);
    // Down and Return in the active column choose the low punch.
    PressKey(HOST_KEY_DOWN);
    PressKey(HOST_KEY_RETURN);
    EXPECT_EQ(TheShotSettings.shotType, 1);
    EXPECT_EQ(Players[0].clubSlot, FIRST_BAG_SLOT);
    PressKey(HOST_KEY_LEFT);
    EXPECT_EQ(ActiveClubColumn, 0);
    // The pointer moving over the shot list makes it active, over the clubs the clubs.
    InputState in = At(ShotTypeList->x + 2, ShotTypeList->y + 2);
    in.summary = INPUT_MOUSE_MOVED;
    Step(&in);
    EXPECT_EQ(ActiveClubColumn, 1);
    in = At(ClubList->x + 2, ClubList->y + 2);
    in.summary = INPUT_MOUSE_MOVED;
    Step(&in);
    EXPECT_EQ(ActiveClubColumn, 0);
    // Still: a pointer that did not move changes nothing.
    in = At(ShotTypeList->x + 2, ShotTypeList->y + 2);
    Step(&in);
    EXPECT_EQ(ActiveClubColumn, 0);
}

TEST_F(ClubPanelTest, LeavingSaysAndSendsWhatWasChosen)
{
    const std::vector<std::string> none;
    struct Case {
        int club;        // -1 none chosen
        int type;        // -1 none chosen
        int commentary;  // GetCommentaryState
        std::vector<std::string> calls;
    } cases[] = {
        {-1, -1, 1, none},
        {-1, 1, 1, {"netSendShotState"}},
        // Wood 3: the generic remark, on this machine only.
        {2, -1, 1,
         {"setCommentator(-1)", "netSendCurrentCommentator", "setPhraseCategory(2)", "sayPhrase(38)",
          "netSendShotState"}},
        // The driver: the name first.
        {0, -1, 1,
         {"setCommentator(-1)", "netSendCurrentCommentator", "netSendPhraseCategory(18)", "netSendSayPlayerName(0)",
          "netSendPhraseCategory(2)", "netSendSayPhrase(51)", "setPhraseCategory(18)", "sayPlayerName(0)",
          "setPhraseCategory(2)", "sayPhrase(51)", "netSendShotState"}},
        // Wood 4: the name after the remark.
        {3, 0, 1,
         {"setCommentator(-1)", "netSendCurrentCommentator", "netSendPhraseCategory(2)", "netSendSayPhrase(54)",
          "netSendPhraseCategory(19)", "netSendSayPlayerName(0)", "setPhraseCategory(2)", "sayPhrase(54)",
          "setPhraseCategory(19)", "sayPlayerName(0)", "netSendShotState"}},
        // While the commentator talks: no remark.
        {0, -1, 3, {"netSendShotState"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.club * 100 + c.type);
        SetBag({c.club < 0 ? 0 : c.club});
        Enter(PANEL_CLUB_SELECT);
        CommentaryState = c.commentary;
        if (c.club >= 0)
            Club()->chosenClubSlot = FIRST_BAG_SLOT;
        if (c.type >= 0)
            Club()->chosenShotType = c.type;
        Calls.clear();
        Enter(PANEL_AIM);
        EXPECT_EQ(Calls, c.calls);
    }
    // The remark tables keep their rows: every club has a kind, a phrase and an order.
    EXPECT_EQ(ClubRemarkPhrase[18], 50);
    EXPECT_EQ(ClubRemarkNameOrder[12], 2);
    EXPECT_EQ(ClubRemarkKind[12], 0);
}

TEST_F(ClubPanelTest, EveryActivateForgetsTheLastVisitsChoice)
{
    Enter(PANEL_CLUB_SELECT);
    ChooseClubAt(1);
    Enter(PANEL_AIM);
    Calls.clear();
    Enter(PANEL_CLUB_SELECT);
    EXPECT_EQ(Club()->chosenClubSlot, -1);
    EXPECT_EQ(Club()->chosenShotType, -1);
    Enter(PANEL_AIM);
    EXPECT_TRUE(Calls.empty());
}
