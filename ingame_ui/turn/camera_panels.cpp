/*
 * Builds and runs three check lists that choose the aiming camera, the flight view and the replay
 * view. Each Open labels a static item table, lays a list over it through OpenList and sizes the
 * panel last, because the width is measured from the labels. A chosen row reaches its callback,
 * which stores the row's id in the matching global setting and moves the check mark. The marks
 * live in the static tables, so the callbacks can change them without an open list.
 */
#include "ingame_ui/turn/camera_panels.h"

#include <algorithm>

#include "ingame_ui/flow/flow_calls.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/kit/panel_layout.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/menu_list.h"
#include "platform/display/fonts.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "simulation/shot/play_shot.h"
#include "simulation/view/camera.h"

namespace {

// Number of rows in FlightCameraItems without the end item; it bounds ViewScriptIndex before that
// is used as an index.
constexpr int VIEW_SCRIPTS = 12;

// The label starts as null and is filled by AssignSection when the panel opens.
MenuItem Item(int id, MenuItemCallback callback)
{
    return {static_cast<int8_t>(id), 0, -1, MENU_TEXT, nullptr, 0, callback};
}

// The loops over the tables stop on the MENU_END type, so each table must finish with this item.
constexpr MenuItem END_ITEM = {-1, 0, -1, MENU_END, nullptr, 0, nullptr};

// Gives null instead of a record outside Players when CurrentPlayer names nobody, so callers must
// test the result.
PlayerRecord* TurnPlayer()
{
    return (CurrentPlayer >= 0 && CurrentPlayer < MAX_PLAYERS) ? &Players[CurrentPlayer] : nullptr;
}

GolferProfile* TurnGolfer()
{
    PlayerRecord* player = TurnPlayer();
    return (player && player->golfer < ROSTER_SIZE) ? &GolferRoster[player->golfer] : nullptr;
}

void Check(MenuItem* item)
{
    item->flags = static_cast<uint8_t>(item->flags | MENU_ITEM_CHECKED);
}

// The list's marks, cleared over its table (the list may not be open).
void ClearMarks(MenuItem* items)
{
    for (MenuItem* item = items; item->type != MENU_END; item++)
        item->flags = static_cast<uint8_t>(item->flags & ~MENU_ITEM_CHECKED);
}

// Labels go by row position, not by item id. In the replay table, row 5 has id 18 but takes text
// entry 5 of its section, so moving a row means moving its text too.
void AssignSection(MenuItem* items, int section)
{
    for (int i = 0; items[i].type != MENU_END; i++)
        items[i].label = InGameText(section, i);
}

}  // namespace

// The ids are camera modes passed to SetCameraMode. Mode 12 has no row, so row 12 carries id 13
// and row 13 carries id 14; rows must be found by id, not by position.
MenuItem CameraPositionItems[CAMERA_POSITION_ITEM_COUNT] = {
    Item(0, OnCameraPositionItem),  Item(1, OnCameraPositionItem),  Item(2, OnCameraPositionItem),
    Item(3, OnCameraPositionItem),  Item(4, OnCameraPositionItem),  Item(5, OnCameraPositionItem),
    Item(6, OnCameraPositionItem),  Item(7, OnCameraPositionItem),  Item(8, OnCameraPositionItem),
    Item(9, OnCameraPositionItem),  Item(10, OnCameraPositionItem), Item(11, OnCameraPositionItem),
    Item(13, OnCameraPositionItem), Item(14, OnCameraPositionItem), END_ITEM,
};

// Here ids and row positions must stay equal, since FlightCameraPanel::Open indexes the table with
// the stored view number.
MenuItem FlightCameraItems[FLIGHT_CAMERA_ITEM_COUNT] = {
    Item(0, OnFlightCameraItem), Item(1, OnFlightCameraItem), Item(2, OnFlightCameraItem),
    Item(3, OnFlightCameraItem), Item(4, OnFlightCameraItem), Item(5, OnFlightCameraItem),
    Item(6, OnFlightCameraItem), Item(7, OnFlightCameraItem), Item(8, OnFlightCameraItem),
    Item(9, OnFlightCameraItem), Item(10, OnFlightCameraItem), Item(11, OnFlightCameraItem),
    END_ITEM,
};

// Into-camera pan (17) comes after into-camera reverse (18) in this list.
MenuItem ReplayCameraItems[REPLAY_CAMERA_ITEM_COUNT] = {
    Item(12, OnReplayCameraItem), Item(13, OnReplayCameraItem), Item(14, OnReplayCameraItem),
    Item(15, OnReplayCameraItem), Item(16, OnReplayCameraItem), Item(18, OnReplayCameraItem),
    Item(17, OnReplayCameraItem), Item(19, OnReplayCameraItem), Item(20, OnReplayCameraItem),
    Item(21, OnReplayCameraItem), Item(22, OnReplayCameraItem), Item(23, OnReplayCameraItem),
    Item(24, OnReplayCameraItem), Item(25, OnReplayCameraItem), Item(26, OnReplayCameraItem),
    END_ITEM,
};

MenuList* CameraPositionList = nullptr;
MenuList* FlightCameraList = nullptr;
MenuList* ReplayCameraList = nullptr;

void CameraListPanel::Activate()
{
    Panel::Activate();
    NoteCameraPanel(panelId, 1);
}

void CameraListPanel::Deactivate()
{
    Panel::Deactivate();
    NoteCameraPanel(panelId, 0);
}

// An earlier list is destroyed first, so opening again without Close does not leak it. The address
// of the global is remembered for Close to reset. With disabledFont set, disabled rows are drawn
// in GameFonts[4]; otherwise they look like the ordinary rows.
void CameraListPanel::OpenList(MenuItem* items, MenuList** listGlobal, bool disabledFont)
{
    if (list)
        MenuListDestroy(list);
    delete list;
    list = new MenuList;
    global = listGlobal;
    *global = list;
    MenuListInit(list, -1, items);
    list->flags = static_cast<uint16_t>(list->flags | MENU_LIST_CHECKS);
    MenuListSetArrows(list, InGameSprite(FRAME_ARROW_UP), InGameSprite(FRAME_ARROW_DOWN));
    MenuListSetFonts(list, GameFonts[3], GameFonts[5], disabledFont ? GameFonts[4] : GameFonts[3]);
}

// The global is cleared along with the member because both point at the same list, and the global
// would otherwise dangle. Before any OpenList both pointers are null and only the widgets are
// freed.
void CameraListPanel::Close()
{
    if (list)
        MenuListDestroy(list);
    delete list;
    list = nullptr;
    if (global)
        *global = nullptr;
    PanelFreeWidgets(this);
}

// Alignment 1 centres the title on the panel's middle; it is put back to 0 afterwards because the
// setting is shared by later text.
void CameraListPanel::Draw()
{
    DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
    SelectGameFont(-1, 0, 0);
    SetTextAlignment(1);
    PrintStringAt(InGameText(14, titleEntry), x + (w / 2), y + UiLayout[TitleOffset]);
    SetTextAlignment(0);
    if (list)
        MenuListLayoutAndDraw(list, 1);
    PanelDrawWidgets(this);
}

int CameraListPanel::Update(const InputState* input)
{
    if (list)
        MenuListHandleInput(list, input);
    return PanelUpdateDefault(this, input);
}

namespace {

// Size, fit, the Normal button and the list's rectangle, after the marks.
void FitCameraPanel(Panel* panel, MenuList* list, const char* title)
{
    // The list's rectangle is taken from the panel after PanelFitToScreen, so it follows any
    // change of place or size. With a side margin of 10, a list 100 wide and a title 140 wide, the
    // panel asks for 160 and the list gets 140 if the fit changes nothing.
    panel->h = UiLayout[LineTwoOffset] + UiLayout[TextMarginY] + MenuListTotalHeight(list);
    // The title is counted too: a list narrower than its title would leave the title
    // running over the frame on both sides.
    panel->w = std::max(MenuListMaxWidth(list), TextWidthIn(0, title)) + (2 * UiLayout[TextMarginX]);
    panel->mode = PanelModeMenu;
    PanelFitToScreen(panel);
    PanelAddNormalButton(panel);
    MenuListSetRect(list, panel->x + UiLayout[TextMarginX], panel->y + UiLayout[LineTwoOffset],
                    panel->w - (2 * UiLayout[TextMarginX]),
                    panel->h - UiLayout[LineTwoOffset] - UiLayout[TextMarginY]);
}

}  // namespace

// Courses of the target kind take their camera names from another text section; with no current
// course the ordinary section is used. Only the mark is set here, through MarkCameraPositionItem,
// so opening the panel does not change the camera.
void CameraPositionPanel::Open()
{
    PanelInit(this);
    const bool target = CurrentCourse && CurrentCourse->kind == COURSE_KIND_TARGET;
    AssignSection(CameraPositionItems, target ? 37 : 3);
    OpenList(CameraPositionItems, &CameraPositionList, false);
    MarkCameraPositionItem(CurrentCameraMode);
    FitCameraPanel(this, list, InGameText(14, titleEntry));
}

void CameraPositionPanel::Draw()
{
    MarkCameraPositionItem(CurrentCameraMode);
    CameraListPanel::Draw();
}

void FlightCameraPanel::Open()
{
    PanelInit(this);
    AssignSection(FlightCameraItems, 2);
    OpenList(FlightCameraItems, &FlightCameraList, true);
    // A view from a golfer file or a peer that names no item marks the first one.
    const int index = ViewScriptIndex < VIEW_SCRIPTS ? ViewScriptIndex : 0;
    // Going through the callback refreshes the disabled rows and also applies the result. If view
    // 5 is stored while the camera is fixed, merely opening the panel changes the stored view to
    // 0, in the golfer's record as well.
    OnFlightCameraItem(&FlightCameraItems[index]);
    FitCameraPanel(this, list, InGameText(14, titleEntry));
}

void ReplayCameraPanel::Open()
{
    PanelInit(this);
    AssignSection(ReplayCameraItems, 4);
    OpenList(ReplayCameraItems, &ReplayCameraList, false);
    FitCameraPanel(this, list, InGameText(14, titleEntry));
}

// The record takes CurrentCameraMode after the call to SetCameraMode, so it keeps the mode in
// force rather than the id asked for. Without a valid current player the camera still changes but
// nothing is recorded.
void OnCameraPositionItem(MenuItem* item)
{
    if (!item)
        return;
    ClearMarks(CameraPositionItems);
    SetCameraMode(static_cast<uint8_t>(item->id));
    if (PlayerRecord* player = TurnPlayer())
        player->cameraMode = CurrentCameraMode;
    Check(item);
}

// The green variant has no row of its own and is shown on the plain behind-golfer row. A mode that
// matches no row leaves the whole list unchecked.
void MarkCameraPositionItem(int mode)
{
    if (mode == CAMERA_BEHIND_GOLFER_GREEN)
        mode = CAMERA_BEHIND_GOLFER;
    ClearMarks(CameraPositionItems);
    for (MenuItem* item = CameraPositionItems; item->type != MENU_END; item++) {
        if (item->id == mode)
            Check(item);
    }
}

void OnFlightCameraItem(MenuItem* item)
{
    if (!item)
        return;
    ClearMarks(FlightCameraItems);
    // The disabled marks are renewed before the chosen item is tested, so the test below reflects
    // the present FixedCameraMode and not the state at the last choice. With a fixed camera, item
    // 4 becomes row 0 while item 9 is kept.
    for (MenuItem* each = FlightCameraItems; each->type != MENU_END; each++) {
        each->flags = static_cast<uint8_t>(each->flags & ~MENU_ITEM_DISABLED);
        if (FixedCameraMode && each->id >= 1 && each->id <= 8)
            each->flags = static_cast<uint8_t>(each->flags | MENU_ITEM_DISABLED);
    }
    MenuItem* choice = (item->flags & MENU_ITEM_DISABLED) ? &FlightCameraItems[0] : item;
    ViewScriptIndex = static_cast<uint8_t>(choice->id);
    if (GolferProfile* golfer = TurnGolfer())
        golfer->viewScript = static_cast<uint8_t>(choice->id);
    Check(choice);
}

// Unlike the flight view, this choice is kept only in the global and is not written to the golfer.
void OnReplayCameraItem(MenuItem* item)
{
    if (!item)
        return;
    ReplayViewScriptIndex = static_cast<uint8_t>(item->id);
    ClearMarks(ReplayCameraItems);
    Check(item);
}
