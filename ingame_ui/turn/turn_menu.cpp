/*
 * Runs one turn, from building its menu to the result byte handed back to the caller. A
 * constructor fills the item array for its kind of turn and opens panels, the finishing step
 * builds the list, slide menu and HUD, and the run loop draws, reads input and polls the network
 * until done is set; destruction then closes the panels and frees what was built. At most one
 * panel is current, and TurnMenuSwitchPanel makes the change by deactivating the old one before
 * activating the new. Input passes from the slide menu to the HUD to the current panel until one
 * takes it.
 */
#include "ingame_ui/turn/turn_menu.h"

#include "host/window/virtual_keys.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/turn/hud_builders.h"
#include "ingame_ui/turn/hud_widgets.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/kit/slide_menu.h"
#include "ingame_ui/turn/stroke_keys.h"
#include "ingame_ui/turn/turn_calls.h"
#include "ingame_ui/kit/ui_keys.h"
#include "ingame_ui/kit/widgets.h"
#include "network/network.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/core/input_waits.h"
#include "platform/display/main_window.h"
#include "platform/core/memory.h"
#include "platform/text/name_fitting.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/view/green_overlay.h"
#include "simulation/shot/play_shot.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/shot_records.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/course/terrain_query.h"
#include "simulation/view/world_view.h"

#include <cstdio>
#include <cstring>

// Set by both constructors and cleared by TurnMenuDestroy, so it is null outside a turn and users
// must check it.
TurnMenu* CurrentTurnMenu;
uint8_t ShowMeterAfterShot;
MenuList* OptionsMenuList;
// May be null. It is called with 0 after a panel's Deactivate and with 1 after a panel's Activate.
void (*TurnPanelObserver)(const Panel* panel, int current);

MenuItem TurnMenuItems[TURN_MENU_ITEMS];
MenuItem RemoteTurnMenuItems[REMOTE_TURN_MENU_ITEMS];

namespace {

// What a human's turn waits for: the menu, or the panel of it that is current.
const char* TurnWaitName(const TurnMenu* menu, char* out, size_t size)
{
    // With no current panel, or with the default one, the loop does not run and the plain name is
    // returned. Otherwise the name is written into out, so the caller's buffer must outlive the
    // returned pointer.
    for (int id = 0; menu->current && menu->current != menu->defaultPanel && id < PANEL_COUNT; ++id) {
        if (PanelTable[id] == menu->current) {
            std::snprintf(out, size, "the turn menu's panel %d", id);
            return out;
        }
    }
    return "the turn menu";
}

// A number here is at once the index into PanelTable, the id of the menu item and the index of its
// label text, so changing one means changing all three.
enum TurnPanelId : int {
    AIM = 0,
    CAMERA_POSITION = 1,
    FLIGHT_CAMERA = 2,
    CLUB_SELECT = 3,
    GAME_OPTIONS = 4,
    GRAPHICS_OPTIONS = 5,
    SAVE = 6,
    CARD = 7,
    HOLE_INFO = 8,
    LEADERBOARD = 9,
    MATCH_BOARD = 10,
    ARC_MOVE = 11,
    CAMERA_MOVE = 12,
    WATCH = 13,
    REPLAY_CAMERA = 14,
    TAKE_SHOT = 15,
    SWING_SHOT = 16,
    PRACTICE = 17,
    SWING_PRACTICE = 18,
    QUIT_MENU = 19,
    WIND_EDIT = 20,
    SCORE_CARD = 22,
    CHAT = 24,
};

constexpr int LIE_GREEN = 4;
constexpr int ANIMATION_GROUP_MOUSE_SWING = 21;
constexpr int MESSAGE_MAX = 255;

// The panels a turn may have open, in the order a turn closes them.
constexpr int CLOSE_ORDER[] = {
    SWING_PRACTICE, SWING_SHOT, PRACTICE, TAKE_SHOT, LEADERBOARD, MATCH_BOARD, ARC_MOVE, CAMERA_MOVE,
    CAMERA_POSITION, FLIGHT_CAMERA, REPLAY_CAMERA, CLUB_SELECT, GAME_OPTIONS, GRAPHICS_OPTIONS, HOLE_INFO,
    QUIT_MENU, AIM, WATCH, WIND_EDIT, SCORE_CARD, CHAT, SAVE, CARD,
};

Panel* PanelOf(int id)
{
    return (id >= 0 && id < PANEL_COUNT) ? PanelTable[id] : nullptr;
}

void OpenById(int id)
{
    PanelOpen(PanelOf(id));
}

// Decides which pair of practice and shot panels a human turn offers; without a golfer the swing
// meter's pair is used.
bool UsesMouseSwing()
{
    const GolferProfile* golfer = ShotGolfer();
    return golfer && golfer->swingMethod >= 2;
}

bool TurnPlayerLocal()
{
    return TheTurnCalls.isPlayerLocal(CurrentPlayer) != 0;
}

bool TurnPlayerHuman()
{
    const PlayerRecord* player = ShotPlayer();
    return player && (player->flags & PLAYER_HUMAN);
}

void FreeMessage(TurnMenu* menu)
{
    MemFree(menu->message);
    menu->message = nullptr;
}

// Appends items to an array of a known capacity, always leaving room for the end item.
struct ItemWriter {
    MenuItem* items;
    int capacity;
    int count = 0;

    void Add(int id, int hotKey, uint8_t type = MENU_TEXT)
    {
        // One slot is held back for End: a capacity of 3 takes two items and puts the end item at
        // index 2. Further items are dropped without notice.
        if (count >= capacity - 1)
            return;
        items[count++] = {static_cast<int8_t>(id), 0, static_cast<int16_t>(hotKey), type, nullptr, 0,
                          OpenPanelCallback};
    }

    void End()
    {
        items[count] = {0, 0, -1, MENU_END, nullptr, 0, nullptr};
    }
};

// The items both kinds of turn share, from item 1 to item 9 or 10, each opening its
// panel right after it.
void AddSharedItems(ItemWriter& out, bool local)
{
    // A fixed camera has no camera items, although their panels are still opened by
    // TurnMenuFinishBuild.
    if (!FixedCameraMode) {
        out.Add(CAMERA_POSITION, '1');
        out.Add(FLIGHT_CAMERA, '2');
    }
    // The club can be chosen only for a player of this machine, and not while the ball lies on the
    // green.
    if (local && LieAt(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z)) != LIE_GREEN)
        out.Add(CLUB_SELECT, '3');
    if (local)
        out.Add(GAME_OPTIONS, '4');
    out.Add(GRAPHICS_OPTIONS, '5');
    // A network game offers chat in the place where a local game offers saving.
    if (LocalNetPlayer) {
        out.Add(CHAT, 'M');
        OpenById(CHAT);
    } else {
        out.Add(SAVE, 'S');
        OpenById(SAVE);
    }
    if (OnTargetCourse()) {
        out.Add(WIND_EDIT, '6');
        OpenById(WIND_EDIT);
        out.Add(SCORE_CARD, '7');
        OpenById(SCORE_CARD);
    }
    if (GameType == GameTypeStrokePlay) {
        out.Add(CARD, '7');
        OpenById(CARD);
    }
    out.Add(HOLE_INFO, '8');
    OpenById(HOLE_INFO);
    if (ChampionshipMode || TourMode) {
        // Stroke play ranks the field on the leaderboard; other game types show the match board.
        const int board = GameType == GameTypeStrokePlay ? LEADERBOARD : MATCH_BOARD;
        out.Add(board, '9');
        OpenById(board);
    }
}

void AddClosingItems(ItemWriter& out, int escapeId)
{
    out.Add(QUIT_MENU, 'Q');
    OpenById(QUIT_MENU);
    // Escape's item carries the turn's default panel, AIM or WATCH, so choosing it leads back
    // there from another panel.
    out.Add(escapeId, HOST_KEY_ESCAPE, MENU_TITLE);
    out.End();
    OpenById(AIM);
    OpenById(WATCH);
}

void DrawWorldFrame()
{
    // Shows the world alone in mode 0, without HUD, panel or slide menu.
    Begin2DDrawing();
    TheTurnCalls.drawGameView(0);
    End2DDrawing();
    PresentFrame();
}

// The hidden keys of a local game: Ctrl+Break with one of F1 to F8 held sets the
// strokes of the hole to that key's place and ends the turn as a played stroke.
void CheckStrokeKeys(TurnMenu* menu, const InputState* input)
{
    static const int STROKE_KEYS[] = {HOST_KEY_F1,     HOST_KEY_F1 + 1, HOST_KEY_F1 + 2, HOST_KEY_F1 + 3,
                                      HOST_KEY_F1 + 4, HOST_KEY_F1 + 5, HOST_KEY_F1 + 6, HOST_KEY_F1 + 7,
                                      HOST_KEY_END};
    if (LocalNetPlayer || !StrokeKeysEnabled || !KeyWentDown(input, HOST_KEY_CANCEL))
        return;
    PlayerRecord* player = ShotPlayer();
    if (!player)
        return;
    // The index itself is stored as the stroke count: F1 stores 0 and F4 stores 3. The lowest held
    // key wins, and the last entry only ends the scan.
    for (int i = 0; STROKE_KEYS[i] != HOST_KEY_END; i++) {
        if (KeyIsHeld(input, STROKE_KEYS[i])) {
            player->strokes = i;
            player->distance = 0;
            menu->done = 1;
            menu->result = TURN_STROKE;
            return;
        }
    }
}

void ActOnNetworkEvent(TurnMenu* menu, int event)
{
    switch (event) {
    case 0:   // nothing
    case 5:   // a player was lost
    case 8:   // set-up done
    case 15:  // the game is full
    case 16:  // a slot was assigned
    case 19:  // this machine became the host
        break;
    case 18:  // chat
        // The log is filled before the newest line is fetched for the message.
        TheTurnCalls.fillChatLog();
        TurnMenuShowLatestChat(menu);
        break;
    case TURN_REMOTE_SHOT:
        TheTurnCalls.onNetMessageSent();
        ShotShownAgain = 1;
        TheTurnCalls.playShot(0);
        // Left set: the session shows the received shot again from it.
        ShotShownAgain = 1;
        menu->done = 1;
        menu->result = TURN_REMOTE_SHOT;
        break;
    default:
        // Other events end the turn, and their number becomes its result for the caller to act on.
        menu->done = 1;
        menu->result = static_cast<uint8_t>(event);
        break;
    }
}

// A computer player of this machine in a turn menu (one that took over a lost
// network player's slot) shoots at once.
void ComputerTakesOver(TurnMenu* menu)
{
    // The shot is prepared in full before it is played, since this player has given no input to
    // aim or to set the meter.
    TheTurnCalls.previewShot();
    TheTurnCalls.moveCameraToShot();
    TheTurnCalls.resetSwingMeter();
    ShotShownAgain = 0;
    TheTurnCalls.playShot(1);
    ShotShownAgain = 0;
    menu->done = 1;
    // A ShotResult of 2 is reported as an aborted turn, anything else as a played stroke.
    menu->result = ShotResult == 2 ? TURN_ABORTED : TURN_STROKE;
}

uint8_t RunTurnWith(void (*construct)(TurnMenu*))
{
    // The menu lives on this stack frame while CurrentTurnMenu points at it, so it must be
    // destroyed before returning.
    TurnMenu menu{};
    construct(&menu);
    TheTurnCalls.showMouseCursor(1);
    const uint8_t result = TurnMenuRun(&menu);
    TurnMenuDestroy(&menu);
    return result;
}

}  // namespace

void TurnMenuConstruct(TurnMenu* menu)
{
    CurrentTurnMenu = menu;
    menu->defaultPanel = PanelTable[AIM];
    ItemWriter out{TurnMenuItems, TURN_MENU_ITEMS};
    AddSharedItems(out, true);
    // The two pairs share the hot keys P and T, so only the pair matching the golfer's swing
    // method is listed and opened.
    if (UsesMouseSwing()) {
        TheTurnCalls.requestAnimationGroup(ANIMATION_GROUP_MOUSE_SWING);
        out.Add(SWING_PRACTICE, 'P');
        OpenById(SWING_PRACTICE);
        out.Add(SWING_SHOT, 'T');
        OpenById(SWING_SHOT);
    } else {
        out.Add(PRACTICE, 'P');
        OpenById(PRACTICE);
        out.Add(TAKE_SHOT, 'T');
        OpenById(TAKE_SHOT);
    }
    AddClosingItems(out, AIM);
    TurnMenuFinishBuild(menu, TurnMenuItems);
}

void TurnMenuRemote(TurnMenu* menu)
{
    CurrentTurnMenu = menu;
    menu->defaultPanel = PanelTable[WATCH];
    ItemWriter out{RemoteTurnMenuItems, REMOTE_TURN_MENU_ITEMS};
    // Watching does not rule out a player of this machine; such a player still gets the club and
    // game option items. No practice or shot item is added in this kind of turn.
    AddSharedItems(out, TurnPlayerLocal());
    AddClosingItems(out, WATCH);
    TurnMenuFinishBuild(menu, RemoteTurnMenuItems);
}

void TurnMenuFinishBuild(TurnMenu* menu, MenuItem* items)
{
    // The labels come from the text table by item id. The walk relies on the end item that
    // AddClosingItems wrote.
    for (MenuItem* item = items; item->type != MENU_END; item++)
        item->label = InGameText(34, item->id);
    menu->done = 0;
    menu->result = 0;
    menu->viewMode = 0;
    menu->list = new MenuList;
    MenuListInit(menu->list, -1, items);
    MenuListSetFonts(menu->list, GameFonts[3], GameFonts[5], GameFonts[4]);
    MenuListSetArrows(menu->list, InGameSprite(FRAME_ARROW_UP), InGameSprite(FRAME_ARROW_DOWN));
    menu->current = nullptr;
    menu->message = nullptr;
    menu->slide = new SlideMenu;
    // A height of 399 takes the small tab, 400 the normal one; without a display the normal one is
    // used.
    const bool small = TheDisplay && TheDisplay->height < 400;
    SlideMenuInit(menu->slide, menu->list, InGameSprite(small ? FRAME_SLIDE_TAB_SMALL : FRAME_SLIDE_TAB));
    // AddSharedItems and the constructors do not open these panels, and some of them have no menu
    // item at all.
    for (int id : {CAMERA_POSITION, FLIGHT_CAMERA, REPLAY_CAMERA, GAME_OPTIONS, GRAPHICS_OPTIONS, CLUB_SELECT,
                   ARC_MOVE, CAMERA_MOVE})
        OpenById(id);
    // The HUD must exist before the first switch, because TurnMenuSwitchPanel ticks it.
    menu->hud = BuildTurnHud();
    TurnMenuSwitchPanel(menu, menu->defaultPanel);
}

void TurnMenuDestroy(TurnMenu* menu)
{
    // The check matters: asking for null when nothing is current counts as choosing the same panel
    // again, which would activate the default panel during teardown.
    if (menu->current)
        TurnMenuSwitchPanel(menu, nullptr);
    menu->current = nullptr;
    FreeMessage(menu);
    // By what each panel knows of itself, not by the game's state now: a network game
    // lost mid-turn must not leave a panel of this turn open into the next.
    for (int id : CLOSE_ORDER)
        PanelClose(PanelOf(id));
    delete menu->slide;
    if (menu->list)
        MenuListDestroy(menu->list);
    delete menu->list;
    if (menu->hud)
        WidgetGroupDestroyAll(menu->hud);
    delete menu->hud;
    menu->slide = nullptr;
    menu->list = nullptr;
    menu->hud = nullptr;
    // Cleared only if it still names this menu, so destroying an older menu cannot unset a newer
    // one.
    if (CurrentTurnMenu == menu)
        CurrentTurnMenu = nullptr;
}

uint8_t TurnMenuRun(TurnMenu* menu)
{
    TurnCalls& calls = TheTurnCalls;
    AimAtPinRequest = 0;
    // The meter is kept hidden while the shot is set up, and its former visibility is put back
    // once the camera has moved.
    const uint8_t meterWasVisible = SwingMeter.meterVisible;
    SwingMeter.meterVisible = 0;
    calls.previewShot();
    calls.handleAimInput(nullptr);
    calls.runShotPrediction();
    calls.classifyShotResult();
    calls.updateGolferAction(nullptr);
    calls.startGolferAction(GOLFER_TAKE_STANCE);
    calls.chooseHoleIntroCommentary(0);
    calls.moveCameraToShot();
    SwingMeter.meterVisible = meterWasVisible;
    // Taken after the aim set-up, so the meter starts from the power that set-up arrived at.
    TheShotSettings.meterPower = TheShotSettings.power;
    calls.resetSwingMeter();

    DrawWorldFrame();

    HoleMapActive = 1;
    ShowTrail = 1;
    ShowMeterAfterShot = 0;
    calls.idleCommentary(nullptr);
    calls.handleAimInput(nullptr);
    TrailAllowed = 1;
    ShowGreenOverlay = 1;

    while (!menu->done) {
        TurnMenuPresentFrame(menu);

        calls.setSoundListenerAtCamera();
        calls.updateAmbience();
        // The wind stands still while the view is frozen for a swing.
        if (menu->viewMode == 0)
            calls.updateWind();

        // A human of this machine is waited for; any other player's turn goes on by itself.
        const bool waits = TurnPlayerLocal() && TurnPlayerHuman();
        // Holds the wait's name for the ReadInputFor call below, so it must stay in scope until
        // that returns.
        char waitName[INPUT_WAIT_NAME_MAX + 1];
        const InputState* input = waits ? ReadInputFor(TurnWaitName(menu, waitName, sizeof waitName)) : ReadInput();
        calls.updateGolferAction(input);
        calls.idleCommentary(input);
        calls.playMenuSound(input);
        TurnMenuHandleInput(menu, input);

        CheckStrokeKeys(menu, input);
        // Once a key or panel has ended the turn the network is not polled, so a late event cannot
        // overwrite the result.
        if (!menu->done)
            ActOnNetworkEvent(menu, calls.pollNetworkEvent());
        // Quitting leaves result as it was, which is 0 unless something has set it.
        if (QuitGameRequested)
            menu->done = 1;
        // Checked after the network event, because losing a player may have handed the turn to the
        // computer.
        if (!menu->done && TurnPlayerLocal() && !TurnPlayerHuman())
            ComputerTakesOver(menu);
    }

    HideSwingMeter();
    HoleMapActive = 0;
    ShowTrail = 0;
    return menu->result;
}

void TurnMenuDraw(TurnMenu* menu)
{
    const bool hidden = !menu->slide || menu->slide->state == SLIDE_HIDDEN;
    // While the slide menu shows, the world is drawn in mode 0 even if the turn's view is frozen.
    TheTurnCalls.drawGameView(hidden ? menu->viewMode : 0);
    WidgetGroupDrawAll(menu->hud);
    if (menu->current)
        menu->current->Draw();
    if (menu->slide)
        SlideMenuDraw(menu->slide);
    if (!menu->message)
        return;
    SelectGameFont(-7, 0, 0);
    SetTextAlignment(1);
    const int screenW = TheDisplay ? TheDisplay->width : 0;
    const int lineHeight = GetLineHeight();
    // A text 200 wide with a margin of 4 gives a box of 208, which starts at 216 on a screen 640
    // wide.
    const int w = GetTextWidth(menu->message) + (2 * UiLayout[WidgetMargin]);
    // With a spacing of 3 and a line height of 12 the message starts at 18; in a skins game it
    // moves down by 15 to 33.
    int top = (2 * UiLayout[HudSpacing]) + lineHeight;
    // Skins games show the money under the stroke line.
    if (GameType == GameTypeSkins)
        top += lineHeight + UiLayout[HudSpacing];
    DrawFramedBox((screenW / 2) - (w / 2), top, w, lineHeight, BOX_PLAIN);
    PrintStringAt(menu->message, screenW / 2, top);
    SetTextAlignment(0);
    // Expiry is tested after drawing, so the text is shown once more on the frame that frees it.
    // Without drawing, a message does not expire.
    if (GetGameTime() - menu->messageTime > TURN_MESSAGE_MS)
        FreeMessage(menu);
}

void TurnMenuPresentFrame(TurnMenu* menu)
{
    Begin2DDrawing();
    TurnMenuDraw(menu);
    End2DDrawing();
    PresentFrame();
}

void TurnMenuHandleInput(TurnMenu* menu, const InputState* input)
{
    if (!menu->slide)
        return;
    // Becomes non-zero as soon as one stage takes the input, and the later stages are then
    // skipped.
    int handled = 0;
    if (TheAppWindow && (TheAppWindow->requestFlags & REQUEST_ALT_F4)) {
        SlideMenuHide(menu->slide);
        TurnMenuOpenPanel(CurrentTurnMenu, QUIT_MENU);
        // The request is cleared so that it opens the quit menu once and not again on the next
        // pass.
        TheAppWindow->requestFlags &= ~REQUEST_ALT_F4;
        handled = 1;
    }
    Panel* panel = menu->current;
    if (!handled) {
        // The panel's flags decide how much of the slide menu answers: the whole menu with or
        // without hot keys, or hot keys alone. With no panel current, both work.
        if (panel && (panel->flags & PanelFlagSlideMenu))
            handled = SlideMenuUpdate(menu->slide, input, (panel->flags & PanelFlagMenuHotKeys) ? 1 : 0);
        else if (panel && (panel->flags & PanelFlagMenuHotKeys))
            handled = SlideMenuHotKeys(menu->slide, input);
        else if (!panel)
            handled = SlideMenuUpdate(menu->slide, input, 1);
    }
    // Read again because a hot key or menu item may have switched panels through
    // OpenPanelCallback.
    panel = menu->current;
    if (!handled) {
        if (!panel) {
            handled = WidgetGroupInput(menu->hud, input);
        } else if ((panel->flags & PanelFlagHudInputOutside) && input &&
                   !PointInFramedBox(input->mouseX, input->mouseY, panel->x, panel->y, panel->w, panel->h,
                                     static_cast<uint8_t>(panel->flags & PANEL_STYLE_MASK))) {
            // The HUD behind an open panel gets input only when the mouse is outside the panel's
            // framed box, so a click on the panel does not also press a button beneath it.
            handled = WidgetGroupInput(menu->hud, input);
        }
    }
    panel = menu->current;
    if (!handled && panel) {
        const int r = panel->Update(input);
        // A return of 0 means the panel is finished; Escape leaves it whatever it returned.
        if (r == 0 || KeyWentDown(input, HOST_KEY_ESCAPE)) {
            TurnMenuSwitchPanel(menu, menu->defaultPanel);
        } else if ((panel->flags & PanelFlagMenuHotKeys) && panel != PanelTable[GAME_OPTIONS] && TurnPlayerLocal() &&
                   OptionsMenuList) {
            // The options' hot keys also work from other panels that allow hot keys, but not while
            // the options panel is current or on another machine's turn.
            MenuListHotKeys(OptionsMenuList, input);
        }
    }
    // The HUD ticks even when the input was already taken.
    WidgetGroupTickAll(menu->hud);
}

void TurnMenuSwitchPanel(TurnMenu* menu, Panel* panel)
{
    // The old panel is still menu->current during its Deactivate, and the new one already is
    // during its Activate.
    if (menu->current) {
        menu->current->Deactivate();
        if (TurnPanelObserver)
            TurnPanelObserver(menu->current, 0);
    }
    // Choosing the current panel again closes it: P pressed during practice leads back to the
    // default panel. If that panel is the default one, it is deactivated and activated anew.
    menu->current = panel != menu->current ? panel : menu->defaultPanel;
    WidgetGroupTickAll(menu->hud);
    if (menu->current) {
        menu->current->Activate();
        if (TurnPanelObserver)
            TurnPanelObserver(menu->current, 1);
    }
}

int TurnMenuOpenPanel(TurnMenu* menu, int id)
{
    // The id must be in this turn's list as well as in the table, so a panel that this kind of
    // turn does not offer is refused with 0.
    if (!menu || !menu->list || !PanelOf(id) || !MenuListFindItem(menu->list, id))
        return 0;
    TurnMenuSwitchPanel(menu, PanelTable[id]);
    return 1;
}

uint8_t TurnMenuPanelMode(const TurnMenu* menu)
{
    return (menu && menu->current) ? menu->current->mode : 0;
}

void TurnMenuShowLatestChat(TurnMenu* menu)
{
    // The old message goes first, so it disappears even when there is no new line to show.
    FreeMessage(menu);
    int sender = -1;
    const char* text = TheTurnCalls.newestChatLine(&sender);
    if (!text)
        return;
    SelectGameFont(-7, 0, 0);
    char line[MESSAGE_MAX + 1];
    // The sender is a peer's number: only a player of the session has a name to show.
    if (sender >= 0 && sender < PlayerCount && sender < MAX_PLAYERS && Players[sender].golfer < ROSTER_SIZE) {
        const int screenW = TheDisplay ? TheDisplay->width : 0;
        // The name gets what the text leaves of four fifths of the screen: at 640 wide that is
        // 512, so a text of 400 leaves 112.
        int room = ((screenW * 4) / 5) - GetTextWidth(text);
        // A long text makes the room negative, which would wrap to a large width in the 16-bit
        // cast below.
        if (room < 0)
            room = 0;
        const char* name = AbbreviateName(GolferRoster[Players[sender].golfer].name, static_cast<uint16_t>(room));
        std::snprintf(line, sizeof line, "%s: %s", name ? name : "", text);
    } else {
        std::snprintf(line, sizeof line, "%s", text);
    }
    // The line was cut to at most 255 characters, so the copy is bounded. If the allocation fails,
    // message stays null and nothing is drawn.
    const size_t n = std::strlen(line);
    menu->message = static_cast<char*>(MemNew(static_cast<uint32_t>(n + 1)));
    if (menu->message)
        std::memcpy(menu->message, line, n + 1);
    menu->messageTime = GetGameTime();
}

void OpenPanelCallback(MenuItem* item)
{
    // Items come from the list itself, so unlike TurnMenuOpenPanel this does not look the id up
    // there again.
    if (!item || !CurrentTurnMenu || !PanelOf(item->id))
        return;
    TurnMenuSwitchPanel(CurrentTurnMenu, PanelTable[item->id]);
}

uint8_t RunHumanTurn()
{
    // Blocks until the turn is over; the returned byte is a TURN_ value, a network event's number,
    // or 0 if nothing set a result.
    return RunTurnWith(TurnMenuConstruct);
}

uint8_t RunRemoteTurn()
{
    return RunTurnWith(TurnMenuRemote);
}
