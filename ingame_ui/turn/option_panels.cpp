/*
 * Lays out the two option lists from static item tables and works out each entry's check and
 * disabled marks afresh from the live game state before it draws. The entries share the callback
 * OnOptionItem, which makes the change; the next refresh reads the outcome back. Activate takes a
 * working copy of the library's switches and the driver's defaults, and Deactivate stores and
 * hands over that copy if flagsChanged was set in between. The graphics panel also opens and
 * closes the optimise prompt along with itself. Item tables and the look-ahead label are globals
 * that the open list points into.
 */
#include "ingame_ui/turn/option_panels.h"

#include <algorithm>

#include <cstdio>

#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/kit/panel_layout.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/turn/hud_widgets.h"
#include "ingame_ui/turn/in_game_options.h"
#include "ingame_ui/turn/turn_menu.h"
#include "ingame_ui/turn/turn_panel_calls.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/fonts.h"
#include "platform/display/library_entries.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_profile.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/course/course_list.h"
#include "simulation/course/hole_map.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/shot/shot_player.h"
#include "simulation/swing/swing_meter.h"

namespace {

// Must equal the constant of the same name in optimise_prompts.h, since both stand for one slot of
// PanelTable.
constexpr int PANEL_OPTIMISE_PROMPT = 21;
// Entries 0 to 14 of text section 11 go to the fifteen game options, so the graphics labels begin
// at 15.
constexpr int GRAPHICS_FIRST_LABEL = 15;

// A hotKey of -1 means no key. The id is narrowed to eight signed bits, so it must stay below 128.
constexpr MenuItem Text(int id, int hotKey = -1)
{
    return {static_cast<int8_t>(id), 0, static_cast<int16_t>(hotKey), MENU_TEXT, nullptr, 0, OnOptionItem};
}
constexpr MenuItem END_ITEM = {-1, 0, -1, MENU_END, nullptr, 0, nullptr};

bool AllPlayersHuman()
{
    // Clamped because it bounds an index into Players. With no players the loop does not run and
    // the answer is true.
    const int count = PlayerCount < 0 ? 0 : (PlayerCount > MAX_PLAYERS ? MAX_PLAYERS : PlayerCount);
    for (int i = 0; i < count; ++i)
        if (!(Players[i].flags & PLAYER_HUMAN))
            return false;
    return true;
}

// The display driver in use, -1 without one.
int DriverInUse()
{
    if (!TheDisplay || !TheLibraryBlock)
        return -1;
    const int driver = TheDisplay->driverIndex;
    // Callers use the result as an index into the driver array, so a number outside it is turned
    // into -1.
    if (driver < 0 || driver >= TheLibraryBlock->driverCount || driver >= LIBRARY_MAX_DRIVERS)
        return -1;
    return driver;
}

bool OnDefaultDriver()
{
    const int driver = DriverInUse();
    // The first test keeps -1, no driver in use, from ever counting as the default driver.
    return driver >= 0 && driver == FindDefaultDriver();
}

// Disabled and checked for one item id, by the table of the option states.
void ItemState(const OptionsPanel& p, int id, bool& disabled, bool& checked)
{
    // The caller passes both marks in as false and a case sets just those that apply, so a case
    // that never writes disabled leaves its entry selectable.
    const bool target = OnTargetCourse();
    const bool competition = TourMode || ChampionshipMode;
    const PlayerRecord* player = ShotPlayer();
    const GolferProfile* golfer = ShotGolfer();
    const int32_t* w = p.workingFlags.values;
    const int32_t* d = p.driverDefaults.values;
    switch (id) {
    case OptMulligans:
        disabled = (player && player->mulliganRule == 0) || target || competition;
        checked = MulligansOn >= 1;
        return;
    case OptGimmes:
        disabled = target || competition;
        checked = GimmeState >= 1;
        return;
    case OptShowComputerShots:
        // Locked only while it is on and no computer player takes part; when off, it can still be
        // turned on.
        disabled = GameOptions.computerShotsShown != 0 && AllPlayersHuman();
        checked = GameOptions.computerShotsShown != 0;
        return;
    case OptCommentary:
        // Being disabled does not clear the check: the entry goes on showing the stored setting.
        disabled = !TheTurnPanelCalls.hasSoundSystem() || target || (CurrentCourse && CurrentCourse->kind == 1) ||
                   GameOptions.speechVolume == 0;
        checked = (CommentaryEnabled & 1) != 0;
        return;
    case OptSoundEffects:
        disabled = !TheTurnPanelCalls.hasSoundSystem() || GameOptions.effectsVolume == 0;
        checked = GameOptions.effectsOn != 0;
        return;
    case OptWindometer:
        checked = SwingMeter.windometerOn != 0;
        return;
    case OptShotArc:
        checked = ProArcShown != 0;
        return;
    case OptProArc:
        // This entry and the next depend on ProArcShown, which the entry above shows as its check.
        disabled = ProArcShown == 0 || TourMode;
        // Inverted against the others: mode 0 is the checked state.
        checked = ProArcMode == 0;
        return;
    case OptWindArc:
        disabled = ProArcShown == 0;
        checked = GameOptions.ballTrailOn != 0;
        return;
    case OptHoleMap:
        checked = MapOn == 1;
        return;
    case OptCaddie:
        checked = golfer && golfer->caddieOn == 1;
        return;
    case OptFairwayGrid:
    case OptGreenGrid:
        disabled = target;
        // One bit per grid, 1 for the fairway and 2 for the green, so a GridMode of 3 checks both
        // entries.
        checked = (GridMode & (id == OptFairwayGrid ? 1 : 2)) != 0;
        return;
    case OptGridContours:
        // Contours need a loaded contour set, and with it either the green grid or a target
        // course.
        disabled = !(((GridMode & 2) || target) && CurrentContourSet);
        checked = GameOptions.gridContours != 0;
        return;
    case OptSwingAnimation:
        disabled = !golfer || golfer->swingMethod < 2;
        checked = GameOptions.swingAnimation != 0;
        return;
    // Neither has an on/off state: look-ahead shows its value in the label, and optimise is a
    // command.
    case OptLookAhead:
    case OptOptimise:
        return;
    case OptTreeReflections:
        // A default of -1 means that the driver does not offer the switch. Reflections also need
        // translucent water, and the tree ripple below needs both water and reflections.
        disabled = d[GOLF_FLAG_TREE_REFLECTIONS] == -1 || w[GOLF_FLAG_TRANSLUCENT_WATER] == 0;
        checked = w[GOLF_FLAG_TREE_REFLECTIONS] > 0;
        return;
    case OptTreeRipple:
        disabled = d[GOLF_FLAG_TREE_RIPPLE] == -1 || w[GOLF_FLAG_TRANSLUCENT_WATER] == 0 ||
                   w[GOLF_FLAG_TREE_REFLECTIONS] == 0;
        checked = w[GOLF_FLAG_TREE_RIPPLE] > 0;
        return;
    case OptHorizonRipple:
        disabled = d[GOLF_FLAG_HORIZON_RIPPLE] == -1 || w[GOLF_FLAG_TRANSLUCENT_WATER] == 0;
        checked = w[GOLF_FLAG_HORIZON_RIPPLE] > 0;
        return;
    case OptFixedCamera:
        disabled = !OnDefaultDriver();
        checked = GameOptions.softwareFixedCamera != 0;
        return;
    default:
        break;
    }
    // The remaining ids map to switches by a fixed offset: 16 to 20 become 1 to 5, and 24 to 31
    // become 10 to 17. Any other id keeps -1 and gets no marks.
    int element = -1;
    if (id >= OptGroundGouraud && id <= OptTranslucentWater)
        element = id - 15;
    else if (id >= OptGolferGouraud && id <= OptGolferFiltering2)
        element = id - 14;
    if (element >= 0) {
        disabled = d[element] == -1;
        // A switch the driver does not offer keeps -1: it is never shown as on.
        checked = w[element] > 0;
    }
}

void BuildLookAheadLabel(const OptionsPanel& panel)
{
    // LookAheadStep turns anything outside 1..6 into 1, which keeps the index off the table's
    // unused ends.
    const int step = LookAheadStep(panel.workingFlags.values[GOLF_FLAG_LOOK_AHEAD]);
    std::snprintf(LookAheadLabel, sizeof LookAheadLabel, "%s %d %s", InGameText(11, 15), LookAheadYards[step],
                  InGameText(19, 0));
}

// Takes the pointer by reference so that it can be nulled; a second call then does nothing.
void FreeList(MenuList*& list)
{
    if (list)
        MenuListDestroy(list);
    delete list;
    list = nullptr;
}

}  // namespace

// Labels are handed out by position, so the order here must follow the texts of section 11.
MenuItem GameOptionItems[GAME_OPTION_ITEM_COUNT] = {
    Text(0),      Text(1),  Text(2),      Text(3),      Text(4),      Text(5, 'W'), Text(6, 'A'), Text(7),
    Text(8),      Text(9, 'M'), Text(10), Text(11, 'F'), Text(12, 'G'), Text(13, 'C'), Text(14), END_ITEM,
};

// The order is that of the screen, not of the ids: 23 stands before 21 and 22. The blank item
// takes no label, so id 32 still gets label 32.
MenuItem GraphicsOptionItems[GRAPHICS_OPTION_ITEM_COUNT] = {
    Text(15), Text(16), Text(17), Text(18), Text(19), Text(20), Text(23), Text(21), Text(22), Text(24),
    Text(25), Text(26), Text(27), Text(28), Text(29), Text(30), Text(31),
    {-1, 0, -1, MENU_BLANK, nullptr, 0, nullptr},
    Text(32), END_ITEM,
};

// The look-ahead item points straight at this buffer, so it must live as long as the item table.
char LookAheadLabel[LOOK_AHEAD_LABEL_SIZE];

OptionsPanel* GameOptionsPanelObject()
{
    // The cast is unchecked: the slot must hold an OptionsPanel or null.
    return static_cast<OptionsPanel*>(PanelTable[PANEL_GAME_OPTIONS]);
}

OptionsPanel* GraphicsOptionsPanelObject()
{
    return static_cast<OptionsPanel*>(PanelTable[PANEL_GRAPHICS_OPTIONS]);
}

void RefreshOptionItemStates(OptionsPanel* panel)
{
    if (!panel || !panel->items)
        return;
    for (MenuItem* item = panel->items; item->type != MENU_END; ++item) {
        // Old marks go first, since the code below only ever adds them.
        item->flags = static_cast<uint8_t>(item->flags & ~(MENU_ITEM_CHECKED | MENU_ITEM_DISABLED));
        if (item->type != MENU_TEXT)
            continue;
        bool disabled = false, checked = false;
        ItemState(*panel, item->id, disabled, checked);
        if (disabled)
            item->flags = static_cast<uint8_t>(item->flags | MENU_ITEM_DISABLED);
        if (checked)
            item->flags = static_cast<uint8_t>(item->flags | MENU_ITEM_CHECKED);
        if (item->id == OptLookAhead) {
            BuildLookAheadLabel(*panel);
            item->label = LookAheadLabel;
        }
    }
}

OptionsPanel::~OptionsPanel()
{
    if (list)
        MenuListDestroy(list);
    delete list;
}

void OptionsPanel::OpenList(MenuItem* table, int firstLabel, int titleEntry)
{
    PanelInit(this);
    items = table;
    int label = firstLabel;
    // The counter advances on text items only, so a blank item does not shift the labels after it.
    for (MenuItem* item = items; item->type != MENU_END; ++item)
        if (item->type == MENU_TEXT)
            item->label = InGameText(11, label++);
    // The look-ahead label is rebuilt at every draw; it is built now too, so that the list
    // is measured with it.
    RefreshOptionItemStates(this);
    FreeList(list);
    list = new MenuList;
    MenuListInit(list, -1, items);
    MenuListSetFonts(list, GameFonts[3], GameFonts[5], GameFonts[4]);
    list->flags = static_cast<uint16_t>(list->flags | MENU_LIST_CHECKS | MENU_LIST_HIGHLIGHT);
    MenuListSetArrows(list, InGameSprite(FRAME_ARROW_UP), InGameSprite(FRAME_ARROW_DOWN));
    title = InGameText(34, titleEntry);
    const int mx = UiLayout[TextMarginX];
    const int line2 = UiLayout[LineTwoOffset];
    // The width takes the wider of list and title: list 180, title 220 and a margin of 10 give
    // 240. SelectGameFont is not called here, as TextWidthIn takes the font as an argument.
    h = line2 + UiLayout[TextMarginY] + MenuListTotalHeight(list);
    // The title is counted too: a list narrower than its title would leave the title
    // running over the frame on both sides.
    w = std::max(MenuListMaxWidth(list), TextWidthIn(0, title)) + (2 * mx);
    flags = static_cast<uint16_t>((flags & ~PANEL_STYLE_MASK) | BOX_FRAME | BOX_CENTRE | PanelFlagMenuHotKeys |
                                  PanelFlagSlideMenu);
    mode = PanelModeMenu;
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
    // Without a change by the fit, the rectangle's height comes out as exactly the list's total
    // height.
    MenuListSetRect(list, x + mx, y + line2, w - (2 * mx), h - line2 - UiLayout[TextMarginY]);
}

void OptionsPanel::Close()
{
    FreeList(list);
    PanelFreeWidgets(this);
}

void OptionsPanel::Activate()
{
    // Without this library entry the working copy keeps its earlier contents.
    if (LibraryEntries.GetGolfFlags_)
        workingFlags = LibraryEntries.GetGolfFlags_();
    const int driver = DriverInUse();
    // With no driver the defaults are replaced by an empty block, so those of an earlier driver
    // cannot linger.
    driverDefaults = driver >= 0 ? TheLibraryBlock->drivers[driver].defaultOptions : GolfFlags{};
    flagsChanged = 0;
}

void OptionsPanel::Deactivate()
{
    // Cleared before the early return, so that it speaks of this call and not an earlier one.
    committed = 0;
    if (!flagsChanged)
        return;
    const int driver = DriverInUse();
    // Without a driver nothing is stored, but the library still receives the switches.
    if (driver >= 0)
        TheTurnPanelCalls.saveDriverOptions(driver, &workingFlags);
    if (LibraryEntries.SetGolfFlags_)
        LibraryEntries.SetGolfFlags_(workingFlags);
    committed = 1;
}

void OptionsPanel::Draw()
{
    // Hot keys and other machines can change options while the panel is open. OnOptionItem also
    // refuses by the marks set here, so they must be fresh.
    RefreshOptionItemStates(this);
    DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
    SelectGameFont(-1, 0, 0);
    SetTextAlignment(1);
    PrintStringAt(title ? title : "", x + (w / 2), y + UiLayout[TitleOffset]);
    if (list)
        MenuListLayoutAndDraw(list, 1);
    PanelDrawWidgets(this);
}

int OptionsPanel::Update(const InputState* input)
{
    // The list's result is ignored because choosing an option leaves the panel open.
    if (list)
        (void)MenuListHandleInput(list, input);
    return PanelUpdateDefault(this, input);
}

void GameOptionsPanel::Open()
{
    // The panel number also serves as the title's entry in text section 34.
    OpenList(GameOptionItems, 0, PANEL_GAME_OPTIONS);
    // A second pointer to the same list; ownership stays with the panel.
    OptionsMenuList = list;
}

void GameOptionsPanel::Close()
{
    // Must come before the base Close, which frees the list and nulls the pointer compared here. A
    // list published by someone else is left alone.
    if (OptionsMenuList == list)
        OptionsMenuList = nullptr;
    OptionsPanel::Close();
}

void GraphicsOptionsPanel::Open()
{
    OpenList(GraphicsOptionItems, GRAPHICS_FIRST_LABEL, PANEL_GRAPHICS_OPTIONS);
    // Opened along with this panel, so the prompt has its list and size before it is switched to.
    PanelOpen(PanelTable[PANEL_OPTIMISE_PROMPT]);
}

void GraphicsOptionsPanel::Close()
{
    PanelClose(PanelTable[PANEL_OPTIMISE_PROMPT]);
    OptionsPanel::Close();
}
