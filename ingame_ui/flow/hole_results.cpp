/*
 * Runs the two end-of-hole screens through one shared sequence: set the cursor, tell the other
 * machines, prepare the view, set the labels, start the commentary, then enter RunResultLoop. The
 * loop receives the drawing function for its banner or box as an argument, so the screens differ
 * only in that function and in the calls made before the loop. Commentary and golfer action are
 * started before the loop because its exit waits for both to settle. Player, winner and game type
 * are read from the session's globals while drawing.
 */
#include "ingame_ui/flow/hole_results.h"

#include <cstdio>
#include <cstring>

#include "ingame_ui/flow/flow_calls.h"
#include "ingame_ui/flow/post_shot_menu.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/ui_frame.h"
#include "ingame_ui/turn/turn_menu.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/core/input_waits.h"
#include "platform/text/name_fitting.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/shot_records.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/shot/play_shot.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/view/camera.h"
#include "simulation/view/green_overlay.h"
#include "simulation/view/world_view.h"

namespace {

constexpr uint8_t BANNER_STYLE = BOX_FRAME | BOX_CENTRE;
constexpr int TEXT_MAX = 256;  // 255 characters and the terminator
constexpr int RESULT_BOX_MAX_WIDTH = 250;

// Null when CurrentPlayer lies outside the table; callers have to test for it.
PlayerRecord* Current()
{
    return (CurrentPlayer >= 0 && CurrentPlayer < MAX_PLAYERS) ? &Players[CurrentPlayer] : nullptr;
}

// No valid player counts as a computer, so the screen then closes by its deadline instead of
// waiting for a menu choice.
bool CurrentHuman()
{
    const PlayerRecord* player = Current();
    return player && (player->flags & PLAYER_HUMAN);
}

int ScreenWidth()
{
    return TheDisplay ? TheDisplay->width : 0;
}

// Steps 2 and 4 of both screens: the cursor, the meter, the shot-shown bit, the views.
void OpenResultScreen()
{
    FlowCalls& calls = TheFlowCalls;
    calls.showMouseCursor(1);
    if (!CurrentHuman())
        calls.showMouseCursor(0);
}

// ShowMeterAfterShot is a one-time request: it is cleared once honoured, so the next result screen
// hides the meter unless it is set again.
void PrepareView()
{
    if (ShowMeterAfterShot) {
        ShowSwingMeter();
        ShowMeterAfterShot = 0;
    } else {
        HideSwingMeter();
    }
    if (PlayerRecord* player = Current())
        player->flags = static_cast<uint8_t>(player->flags | PLAYER_SHOW_SHOT);
    TrailAllowed = 0;
    ShowGreenOverlay = 0;
    GroundClearanceEachFrame = 0;
}

// Offers the replay views and plays the shot again only when the menu returns 1. ShotShownAgain is
// set just around playShot, so that call can tell a replay from a real shot. Afterwards the camera
// is set up at the ball again, because the result screen carries on from there.
void ReplayFromResult()
{
    FlowCalls& calls = TheFlowCalls;
    calls.idleCommentary(nullptr);
    if (calls.runReplayMenu() == 1) {
        ShotShownAgain = 1;
        calls.playShot(0);
        ShotShownAgain = 0;
        calls.setupShotCamera(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z), -1, 1);
    }
    calls.idleCommentary(nullptr);
    calls.updateGolferAction(nullptr);
}

// The frame loop both screens share; the banner is drawn by the caller's function.
void RunResultLoop(const char* screen, uint32_t deadline, void (*drawBanner)(const FlowMenu& menu, bool human))
{
    FlowCalls& calls = TheFlowCalls;
    const int ids[] = {POST_SHOT_CONTINUE, POST_SHOT_REPLAY};
    FlowMenu menu;
    FlowMenuBuild(&menu, ids, 2);
    // Read once, so a screen that opened with a menu keeps waiting for its choice until it closes.
    const bool human = CurrentHuman();
    const char* waitName = std::strcmp(screen, "matchresult") == 0 ? "the match result" : "the hole result";
    NoteScreenOpened(screen, CurrentPlayer, ids, 2);
    // Once set, done stays set: the menu is no longer drawn and input is no longer read, but
    // frames go on until the golfer and the commentary have finished.
    bool done = false;
    for (;;) {
        Begin2DDrawing();
        calls.drawGameView(0);
        if (!done && human)
            FlowMenuDraw(&menu);
        drawBanner(menu, human);
        SetTextAlignment(0);
        End2DDrawing();
        PresentFrame();
        calls.setSoundListenerAtCamera();
        calls.updateAmbience();
        calls.updateWind();
        if (!done && human) {
            const InputState* input = ReadInputFor(waitName);
            // The menu sees the input only when RunUiFrame returns 0.
            if (RunUiFrame(input) == 0) {
                const int choice = FlowMenuChoice(&menu, input);
                calls.playMenuSound(input);
                if (choice != POST_SHOT_NONE)
                    NoteChoice(screen, choice);
                if (choice == POST_SHOT_CONTINUE)
                    done = true;
                else if (choice == POST_SHOT_REPLAY)
                    ReplayFromResult();
            }
        } else if (!human && static_cast<int32_t>(GetGameTime() - deadline) > 0) {
            // The condition above takes the signed difference, so it survives the clock wrapping
            // round: with a deadline of 1000 just after the wrap, a time of 0xFFFFFFF0 still
            // counts as earlier, and 1001 is the first time that closes the screen.
            done = true;
        }
        if (done)
            calls.showMouseCursor(0);
        // Quitting leaves at once. A finished screen also needs the golfer to be still and the
        // commentary state to be 1.
        if (QuitGameRequested || (done && !calls.isGolferAnimating() && calls.getCommentaryState() == 1))
            break;
    }
    FlowMenuDestroy(&menu);
    HideSwingMeter();
    // No overlay stays on either screen buffer.
    for (int i = 0; i < 2; i++) {
        Begin2DDrawing();
        calls.drawGameView(0);
        End2DDrawing();
        PresentFrame();
    }
}

// For a human the banner is centred in the space left of the menu, for a computer on the whole
// screen. With a text 100 wide, MarginX 20 and menu.x 500, the human's box is 110 wide around x =
// 240; a computer's would be 140 wide around the middle. A missing player or hole slot counts as 0
// strokes or par 0.
void DrawScoreBanner(const FlowMenu& menu, bool human)
{
    const PlayerRecord* player = Current();
    const int par = CurrentHoleSlot ? CurrentHoleSlot->par : 0;
    char text[TEXT_MAX];
    FormatScoreBanner(text, sizeof text, player ? player->strokes : 0, par);
    SelectGameFont(-1, 0, 0);
    const int tw = GetTextWidth(text);
    const int lineHeight = GetLineHeight();
    int bw, centre;
    if (human) {
        bw = tw + (UiLayout[MarginX] / 2);
        centre = (menu.x - UiLayout[MarginX]) / 2;
    } else {
        bw = tw + (2 * UiLayout[MarginX]);
        centre = ScreenWidth() / 2;
    }
    const int x = centre - (bw / 2);
    DrawFramedBox(x, UiLayout[MarginY], bw, lineHeight, BANNER_STYLE);
    SetTextAlignment(1);
    PrintStringAt(text, x + (bw / 2), UiLayout[MarginY] + lineHeight);
}

// A name of the player's golfer fitted to the width; "" for a player or golfer the
// session does not hold (a saved game's or a peer's winner).
const char* FittedName(int player, int width)
{
    if (player < 0 || player >= PlayerCount || player >= MAX_PLAYERS || Players[player].golfer >= ROSTER_SIZE)
        return "";
    // A negative width becomes 0 first, since the cast to 16 bits would turn -1 into 65535.
    const char* name = AbbreviateName(GolferRoster[Players[player].golfer].name,
                                      static_cast<uint16_t>(width > 0 ? width : 0));
    return name ? name : "";
}

bool PairGame()
{
    return GameType == GameTypeFourball || GameType == GameTypeFoursomes;
}

// The winner as the box shows it: -1 halved, also for a winner the session cannot hold.
int ShownWinner()
{
    const int winner = HoleWinner;
    if (winner < 0 || winner >= PlayerCount || winner >= MAX_PLAYERS)
        return -1;
    return winner;
}

// The test on GameType relies on the match games having consecutive values from match play to
// foursomes; other types draw nothing. The box is placed beside the menu for a human, as in
// DrawScoreBanner.
void DrawMatchBox(const FlowMenu& menu, bool human)
{
    if (GameType < GameTypeMatchPlay || GameType > GameTypeFoursomes)
        return;
    const int screenW = ScreenWidth();
    const int marginX = UiLayout[MarginX];
    int bw, centre;
    if (human) {
        bw = screenW - menu.w - (4 * marginX);
        centre = (menu.x - UiLayout[TextMarginX]) / 2;
    } else {
        bw = screenW - (4 * marginX);
        centre = screenW / 2;
    }
    // The cap comes before x is derived, so a narrowed box stays centred: a centre of 240 and a
    // width cut from 480 to 250 give x = 115.
    if (bw > RESULT_BOX_MAX_WIDTH)
        bw = RESULT_BOX_MAX_WIDTH;
    const int x = centre - (bw / 2);
    const int top = UiLayout[MarginY];
    const int l = UiLayout[TextMarginY];
    const int winner = ShownWinner();
    // The line count has to match what is printed below: one line for a halved hole, name and
    // caption for match play. Skins need a third line for the amount, and pair games one for the
    // second name.
    int lines = 1;
    if (winner >= 0)
        lines = GameType == GameTypeMatchPlay ? 2 : 3;
    DrawFramedBox(x, top, bw, lines * l, BANNER_STYLE);
    SetTextAlignment(1);
    const int cx = x + (bw / 2);
    // Names are fitted to less than the box's width, so a long one does not touch the frame.
    const int nameWidth = bw - UiLayout[TextMarginX];
    if (winner < 0) {
        SelectGameFont(-1, 0, 0);
        PrintStringAt(InGameText(14, 18), cx, top + l);
    } else if (!PairGame()) {
        SelectGameFont(-1, 0, 0);
        PrintStringAt(FittedName(winner, nameWidth), cx, top + l);
        SelectGameFont(-4, 0, 0);
        PrintStringAt(InGameText(14, 16), cx, top + (2 * l));
        if (GameType == GameTypeSkins) {
            char money[TEXT_MAX];
            std::snprintf(money, sizeof money, "$%ld", static_cast<long>(LastSkinWon));
            PrintStringAt(money, cx, top + (3 * l));
        }
    } else {
        // Players 0 and 1 form one side, 2 and 3 the other. A winner of 3 therefore gives first =
        // 2, and players 2 and 3 are named.
        const int first = winner <= 1 ? 0 : 2;
        SelectGameFont(-1, 0, 0);
        PrintStringAt(FittedName(first, nameWidth), cx, top + l);
        PrintStringAt(FittedName(first + 1, nameWidth), cx, top + (2 * l));
        SelectGameFont(-4, 0, 0);
        PrintStringAt(InGameText(14, 17), cx, top + (3 * l));
    }
}

// The item table is shared, so both screens write their labels before the loop builds its menu.
// The save label is set as well, although the loop offers only Continue and Replay.
void SetResultLabels()
{
    PostShotItems[POST_SHOT_CONTINUE].label = InGameText(14, 14);
    PostShotItems[POST_SHOT_REPLAY].label = InGameText(15, 1);
    PostShotItems[POST_SHOT_SAVE].label = InGameText(11, 11);
}

}  // namespace

// A single stroke is tested first, because on a par 4 it would otherwise count as three under and
// give entry 3. Differences without a case go by their sign: 5 strokes on a par 4 give entry 6,
// and 4 strokes give entry 7.
int ScoreNameEntry(int strokes, int par)
{
    if (strokes == 1)
        return 0;
    switch (strokes - par) {
    case -3:
        return 3;
    case -2:
        return 2;
    case -1:
        return 1;
    case 2:
        return 4;
    case 3:
        return 5;
    default:
        return (strokes - par) > 0 ? 6 : 7;
    }
}

// A null buffer or a size of 0 writes nothing; otherwise snprintf cuts the text to fit and
// terminates it.
void FormatScoreBanner(char* out, size_t size, int strokes, int par)
{
    if (!out || size == 0)
        return;
    const int entry = ScoreNameEntry(strokes, par);
    const char* name = InGameText(16, entry);
    if (entry == 0)
        std::snprintf(out, size, "%s", name);
    else
        std::snprintf(out, size, "%s %d", name, strokes);
}

// Shows nothing when a gimme was taken and the hole already has a winner, in the demo, or while
// quitting.
void ShowStrokeHoleResult()
{
    if ((GimmeState == GIMME_TAKEN && HoleWinner >= 0) || DemoMode || QuitGameRequested)
        return;
    FlowCalls& calls = TheFlowCalls;
    OpenResultScreen();
    // Only the machine that owns the current player sends, so the others receive the result once.
    if (calls.isPlayerLocal(CurrentPlayer)) {
        calls.sendAllPlayers();
        calls.sendRoundState();
        calls.sendShowHoleResult();
    }
    PrepareView();
    SetResultLabels();
    calls.playScoreCommentary();
    ClearViewInput();
    calls.idleCommentary(nullptr);
    calls.updateGolferAction(nullptr);
    // Taken just before the loop, so time spent sending or starting the commentary does not
    // shorten a computer's screen. Starting at 10000, it may close after 13000.
    const uint32_t deadline = GetGameTime() + HOLE_RESULT_COMPUTER_MS;
    RunResultLoop("holeresult", deadline, DrawScoreBanner);
}

// Only the exact value 1 for local sends the state to the other machines; with any other value the
// screen is just shown here.
void ShowMatchHoleResult(int local)
{
    if (DemoMode || QuitGameRequested)
        return;
    FlowCalls& calls = TheFlowCalls;
    OpenResultScreen();
    if (local == 1) {
        calls.sendAllPlayers();
        calls.sendSkinsState(0);
        calls.sendRoundState();
        calls.sendCourseHole(0);
        calls.sendShowMatchResult();
    }
    PrepareView();
    // This screen hides the ball, while the stroke result leaves BallVisible as it was.
    BallVisible = 0;
    SetResultLabels();
    calls.playEndOfHoleCommentary();
    const uint32_t deadline = GetGameTime() + HOLE_RESULT_COMPUTER_MS;
    ClearViewInput();
    calls.updateGolferAction(nullptr);
    calls.idleCommentary(nullptr);
    RunResultLoop("matchresult", deadline, DrawMatchBox);
}
