/*
 * Runs a two-column panel where a club and a kind of shot are picked together. Open builds both
 * item tables, then the lists over them, then the marks, and finally the size. The item callbacks
 * are free functions that find the panel through OpenPanel; they change the player's club slot or
 * TheShotSettings, refresh the marks and set the club up again. The panel notes what was chosen
 * since Activate, and Deactivate uses those notes to decide on a spoken remark and on sending the
 * shot state. The lists are globals, so one panel owns them at a time.
 */
#include "ingame_ui/turn/club_select_panel.h"

#include <algorithm>

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/kit/panel_layout.h"
#include "ingame_ui/kit/ui_keys.h"
#include "ingame_ui/turn/turn_calls.h"
#include "ingame_ui/turn/turn_panel_calls.h"
#include "platform/display/display.h"
#include "platform/display/fonts.h"
#include "session/golfer_profile.h"
#include "session/players.h"
#include "simulation/physics/launch.h"
#include "simulation/physics/shot_records.h"
#include "simulation/shot/shot_player.h"

MenuItem ClubItems[CLUB_ITEM_COUNT];
MenuItem ShotTypeItems[SHOT_TYPE_ITEM_COUNT];
MenuList* ClubList;
MenuList* ShotTypeList;
uint8_t ActiveClubColumn;

// The three remark tables are indexed by ClubRow() and must keep the same order, with an entry for
// each row of the club table. The phrase and name order are read only where the kind is not 0.
const uint8_t ClubRemarkKind[19] = {1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 0, 0, 1, 0, 0, 1, 1};
const uint8_t ClubRemarkPhrase[19] = {51, 52, 53, 54, 55, 57, 39, 40, 41, 42, 43, 44, 45, 46, 47, 49, 48, 56, 50};
const uint8_t ClubRemarkNameOrder[19] = {0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 1, 0, 2, 1, 0, 0, 1, 0, 0};

namespace {

constexpr int REMARK_CATEGORY = 2;
constexpr int NAME_FIRST_CATEGORY = 18;
constexpr int NAME_AFTER_CATEGORY = 19;
constexpr int GENERIC_REMARK = 38;
constexpr int COMMENTARY_IDLE = 1;

// The current player's club as a table row; -1 for none (an empty or foreign slot).
int ClubRow()
{
    const uint8_t club = CurrentPlayerClub();
    return club < CLUB_TABLE_ROWS ? club : -1;
}

// Shot types the club allows; a slot without a valid club allows the normal shot only.
bool ClubAllows(int club, int type)
{
    if (club < 0)
        return type == 0;
    return ShotTypeAllowedByClub[club][type] != 0;
}

// The table is shifted by one so that lie -1 has a row: lie -1 reads row 0 and lie 3 reads row 4.
// A lie outside the table forbids all kinds of shot.
bool LieAllows(int lie, int type)
{
    if (lie < -1 || lie >= LIE_TABLE_ROWS - 1)
        return false;
    return ShotTypeAllowedByLie[lie + 1][type] != 0;
}

// The range of the type is checked first because both helpers index their tables with it
// unchecked.
bool TypeAllowed(int club, int lie, int type)
{
    return type >= 0 && type < SHOT_TYPE_COUNT && ClubAllows(club, type) && LieAllows(lie, type);
}

void SetHighlight(MenuList* list, bool on)
{
    if (!list)
        return;
    if (on)
        list->flags = static_cast<uint16_t>(list->flags | MENU_LIST_HIGHLIGHT);
    else
        list->flags = static_cast<uint16_t>(list->flags & ~MENU_LIST_HIGHLIGHT);
}

// Setting both highlights together keeps one column at most lit, matching ActiveClubColumn, which
// Update reads to route input.
void MakeColumnActive(int column)
{
    ActiveClubColumn = static_cast<uint8_t>(column);
    SetHighlight(ClubList, column == 0);
    SetHighlight(ShotTypeList, column == 1);
}

// Item ids are club slots, not bag positions: with the first slot at 2, bag position 3 gets id 5.
// The id can therefore go straight into clubSlot and be compared with it. Without a golfer the
// list is just the end item.
void BuildClubItems(const GolferProfile* golfer)
{
    int count = 0;
    if (golfer) {
        for (; count < GOLFER_BAG_SIZE; ++count) {
            const uint8_t club = golfer->bag[count];
            // A byte that names no club ends the list as an empty position does.
            if (club >= CLUB_TABLE_ROWS)
                break;
            ClubItems[count] = {static_cast<int8_t>(count + FIRST_BAG_SLOT), 0, -1, MENU_TEXT, InGameText(1, club), 0,
                                OnClubItem};
        }
    }
    // Written right after the last club, so rows left from a longer bag on an earlier opening are
    // cut off.
    ClubItems[count] = {-1, 0, -1, MENU_END, nullptr, 0, nullptr};
}

void BuildShotTypeItems()
{
    for (int t = 0; t < SHOT_TYPE_COUNT; ++t)
        ShotTypeItems[t] = {static_cast<int8_t>(t), 0, -1, MENU_TEXT, InGameText(33, t), 0, OnShotTypeItem};
    ShotTypeItems[SHOT_TYPE_COUNT] = {-1, 0, -1, MENU_END, nullptr, 0, nullptr};
}

MenuList* MakeList(MenuItem* items, Font* disabledFont)
{
    MenuList* list = new MenuList;
    MenuListInit(list, -1, items);
    MenuListSetFonts(list, GameFonts[3], GameFonts[5], disabledFont);
    MenuListSetArrows(list, InGameSprite(FRAME_ARROW_UP), InGameSprite(FRAME_ARROW_DOWN));
    list->flags = static_cast<uint16_t>(list->flags | MENU_LIST_CHECKS);
    return list;
}

// Takes the pointer by reference so that the global itself becomes null and the null tests
// elsewhere stay valid. A null list is accepted.
void FreeList(MenuList*& list)
{
    if (list)
        MenuListDestroy(list);
    delete list;
    list = nullptr;
}

// The panel that owns the two global lists. The callbacks receive only an item, so they use this
// to record the choice in the panel.
ClubSelectPanel* OpenPanel;

}  // namespace

// Either list may be missing and is then skipped. The loops only add flags, so the marks have to
// be cleared before each pass. Without a player no club is checked.
void ClubSelectMarkCurrent()
{
    const int club = ClubRow();
    const int lie = TheTurnPanelCalls.lieAtBall();
    const PlayerRecord* player = ShotPlayer();
    if (ShotTypeList) {
        MenuListClearMarks(ShotTypeList);
        for (int i = 0; i < ShotTypeList->count; ++i) {
            MenuItem& item = ShotTypeList->items[i];
            if (!TypeAllowed(club, lie, item.id))
                item.flags = static_cast<uint8_t>(item.flags | MENU_ITEM_DISABLED);
            if (item.id == TheShotSettings.shotType)
                item.flags = static_cast<uint8_t>(item.flags | MENU_ITEM_CHECKED);
        }
    }
    if (ClubList) {
        MenuListClearMarks(ClubList);
        for (int i = 0; i < ClubList->count; ++i) {
            MenuItem& item = ClubList->items[i];
            if (player && item.id == player->clubSlot)
                item.flags = static_cast<uint8_t>(item.flags | MENU_ITEM_CHECKED);
        }
    }
}

void OnClubItem(MenuItem* item)
{
    PlayerRecord* player = ShotPlayer();
    if (!item || !player)
        return;
    TurnPanelCalls& calls = TheTurnPanelCalls;
    const int lie = calls.lieAtBall();
    calls.restoreShotState();
    // The slot is written before ClubRow() is asked below, so that the shot type is tested against
    // the new club and not the old one.
    player->clubSlot = static_cast<uint8_t>(item->id);
    if (OpenPanel)
        OpenPanel->chosenClubSlot = item->id;
    // A shot type that the new club or the lie forbids falls back to 0, the normal shot. The
    // fallback is noted as a choice too. It must come before the marks and setupClubForShot, which
    // both work from the final pair.
    if (!TypeAllowed(ClubRow(), lie, TheShotSettings.shotType)) {
        TheShotSettings.shotType = 0;
        if (OpenPanel)
            OpenPanel->chosenShotType = 0;
    }
    ClubSelectMarkCurrent();
    calls.setupClubForShot();
}

// Follows the same order as OnClubItem: restore, store the choice, mark, then set up the club. It
// needs no player, since the type lives in TheShotSettings.
void OnShotTypeItem(MenuItem* item)
{
    if (!item)
        return;
    TheTurnPanelCalls.restoreShotState();
    TheShotSettings.shotType = item->id;
    if (OpenPanel)
        OpenPanel->chosenShotType = item->id;
    ClubSelectMarkCurrent();
    TheTurnPanelCalls.setupClubForShot();
}

// Frees the lists only if this panel still owns them; another panel opened later would otherwise
// lose its lists here.
ClubSelectPanel::~ClubSelectPanel()
{
    if (OpenPanel == this) {
        FreeList(ClubList);
        FreeList(ShotTypeList);
        OpenPanel = nullptr;
    }
}

void ClubSelectPanel::Open()
{
    PanelInit(this);
    // Lists from an earlier opening go first, since the globals are about to be overwritten and
    // the old lists would leak.
    FreeList(ClubList);
    FreeList(ShotTypeList);
    OpenPanel = this;
    BuildClubItems(ShotGolfer());
    BuildShotTypeItems();
    ClubList = MakeList(ClubItems, GameFonts[3]);
    ShotTypeList = MakeList(ShotTypeItems, GameFonts[4]);
    MakeColumnActive(0);
    ClubSelectMarkCurrent();

    const int mx = UiLayout[TextMarginX];
    const int my = UiLayout[TextMarginY];
    const int line2 = UiLayout[LineTwoOffset];
    // Each column is at least as wide as its heading, and the panel as its title: the
    // lists alone leave the headings and the title past the frame.
    const int cw = std::max(MenuListMaxWidth(ClubList), TextWidthIn(0, InGameText(14, 4)));
    const int sw = std::max(MenuListMaxWidth(ShotTypeList), TextWidthIn(0, InGameText(14, 5)));
    const int clubHeight = MenuListTotalHeight(ClubList);
    const int shotHeight = MenuListTotalHeight(ShotTypeList);
    // The taller list sets the height. With lists of 120 and 160, a margin of 8 and a second line
    // at 30, the panel asks for 160 + 16 + 30 = 206, and listHeight below comes back to 160 if the
    // fit changes nothing.
    h = (clubHeight > shotHeight ? clubHeight : shotHeight) + (2 * my) + line2;
    // Three margins: left, between the columns and right. With columns of 90 and 110 and a margin
    // of 10 this gives 230; the shot list then starts at x + 110 and is 230 - 90 - 30 = 110 wide.
    w = std::max(cw + sw + (3 * mx), TextWidthIn(0, InGameText(14, 4)) + (2 * mx));
    mode = PanelModeMenu;
    flags = static_cast<uint16_t>((flags & ~PANEL_STYLE_MASK) | BOX_FRAME | BOX_CENTRE | PanelFlagMenuHotKeys |
                                  PanelFlagSlideMenu);
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
    const int listHeight = h - line2 - (2 * my);
    MenuListSetRect(ClubList, x + mx, y + line2 + my, cw, listHeight);
    MenuListSetRect(ShotTypeList, x + (2 * mx) + cw, y + line2 + my, w - cw - (3 * mx), listHeight);
    TheTurnCalls.requestAnimationGroup(TheTurnPanelCalls.chooseSwingGroup());
}

void ClubSelectPanel::Close()
{
    FreeList(ClubList);
    FreeList(ShotTypeList);
    if (OpenPanel == this)
        OpenPanel = nullptr;
    PanelFreeWidgets(this);
}

// Forgetting the earlier choices here means Deactivate reacts only to what was picked during this
// stay. The marks are renewed because the lie or the shot may have changed since Open.
void ClubSelectPanel::Activate()
{
    ClubSelectMarkCurrent();
    chosenClubSlot = -1;
    chosenShotType = -1;
}

void ClubSelectPanel::Deactivate()
{
    TurnPanelCalls& calls = TheTurnPanelCalls;
    // Asked for again on leaving, because the swing group picked in Open may no longer fit the
    // club or shot type.
    TheTurnCalls.requestAnimationGroup(calls.chooseSwingGroup());
    const PlayerRecord* player = ShotPlayer();
    const int club = ClubRow();
    // The remark needs a club picked during this stay, a valid club row and an idle commentary;
    // otherwise it is skipped without being queued.
    if (chosenClubSlot > -1 && club >= 0 && calls.getCommentaryState() == COMMENTARY_IDLE) {
        const int golferIndex = player ? player->golfer : -1;
        calls.setCommentator(-1);
        calls.netSendCurrentCommentator();
        if (ClubRemarkKind[club] == 0) {
            calls.setPhraseCategory(REMARK_CATEGORY);
            calls.sayPhrase(GENERIC_REMARK);
        } else {
            const int phrase = ClubRemarkPhrase[club];
            // A category is set before each name or phrase, as the two come from different ones.
            // The messages to the other machines go out before the local speech, in the same
            // spoken order. Club row 0 says the name and then phrase 51; row 3 says phrase 54 and
            // then the name.
            switch (ClubRemarkNameOrder[club]) {
            case 0:
                calls.netSendPhraseCategory(NAME_FIRST_CATEGORY);
                calls.netSendSayPlayerName(golferIndex);
                calls.netSendPhraseCategory(REMARK_CATEGORY);
                calls.netSendSayPhrase(phrase);
                calls.setPhraseCategory(NAME_FIRST_CATEGORY);
                calls.sayPlayerName(golferIndex);
                calls.setPhraseCategory(REMARK_CATEGORY);
                calls.sayPhrase(phrase);
                break;
            case 1:
                calls.netSendPhraseCategory(REMARK_CATEGORY);
                calls.netSendSayPhrase(phrase);
                calls.netSendPhraseCategory(NAME_AFTER_CATEGORY);
                calls.netSendSayPlayerName(golferIndex);
                calls.setPhraseCategory(REMARK_CATEGORY);
                calls.sayPhrase(phrase);
                calls.setPhraseCategory(NAME_AFTER_CATEGORY);
                calls.sayPlayerName(golferIndex);
                break;
            case 2:
                calls.netSendPhraseCategory(REMARK_CATEGORY);
                calls.netSendSayPhrase(phrase);
                calls.setPhraseCategory(REMARK_CATEGORY);
                calls.sayPhrase(phrase);
                break;
            default:
                break;
            }
        }
    }
    // Separate from the remark, so a change of shot type alone, or a club picked while the
    // commentary was busy, is still sent.
    if (chosenClubSlot != -1 || chosenShotType != -1)
        calls.netSendShotState();
}

void ClubSelectPanel::Draw()
{
    DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
    SelectGameFont(-1, 0, 0);
    SetTextAlignment(1);
    PrintStringAt(InGameText(14, 4), x + (w / 2), y + UiLayout[TitleOffset]);
    SetTextAlignment(0);
    PrintStringAt(InGameText(14, 4), x + UiLayout[TextMarginX], y + UiLayout[LineTwoOffset]);
    // The shot type heading stands over its own column, not at the screen's centre,
    // where a narrow club column would leave it past the frame.
    PrintStringAt(InGameText(14, 5), ShotTypeList ? ShotTypeList->x : x + (w / 2) + UiLayout[TextMarginX],
                  y + UiLayout[LineTwoOffset]);
    if (ClubList)
        MenuListLayoutAndDraw(ClubList, 1);
    if (ShotTypeList)
        MenuListLayoutAndDraw(ShotTypeList, 1);
    PanelDrawWidgets(this);
}

int ClubSelectPanel::Update(const InputState* input)
{
    // With two columns, left and right both simply switch to the other one.
    if (KeyWentDown(input, HOST_KEY_LEFT) || KeyWentDown(input, HOST_KEY_RIGHT))
        MakeColumnActive((ActiveClubColumn + 1) % 2);
    // The column follows the pointer only when the mouse moves or is clicked; a pointer resting
    // over one list does not undo a switch made with the keys.
    if (input && ((input->summary & INPUT_MOUSE_MOVED) || KeyWentDown(input, HOST_KEY_MOUSE_LEFT) ||
                  KeyWentDown(input, HOST_KEY_MOUSE_RIGHT))) {
        if (ClubList && MenuListPointInside(ClubList, input))
            MakeColumnActive(0);
        else if (ShotTypeList && MenuListPointInside(ShotTypeList, input))
            MakeColumnActive(1);
    }
    // Chosen after the column changes above, so a click on the inactive column is handled by the
    // list under the pointer in the same update. The other list gets no input.
    MenuList* active = ActiveClubColumn == 0 ? ClubList : ShotTypeList;
    if (active)
        (void)MenuListHandleInput(active, input);
    return PanelUpdateDefault(this, input);
}
