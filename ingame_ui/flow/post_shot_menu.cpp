/*
 * Runs the screen after a stroke and supplies the small menu that it is built on. PostShotMenu has
 * Offer list the ids the rules allow, FlowMenuBuild copies those rows from PostShotItems, and each
 * frame FlowMenuPick turns input into an id that leads to PlayAgain, TakeGimme, Replay or a plain
 * continue. AssignLabels must run before FlowMenuBuild, since the rows are copied with their
 * labels. A choice ends the menu but not the screen, which goes on drawing until the golfer, the
 * commentary and the clock allow it to close.
 */
#include "ingame_ui/flow/post_shot_menu.h"

#include "ingame_ui/flow/flow_calls.h"
#include "ingame_ui/flow/hole_results.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/ui_frame.h"
#include "ingame_ui/kit/ui_keys.h"
#include "ingame_ui/kit/widgets.h"
#include "ingame_ui/turn/hud_builders.h"
#include "ingame_ui/turn/turn_menu.h"
#include "network/network.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/core/fixed_math.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/core/input_waits.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/shot_records.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/shot/play_shot.h"
#include "simulation/swing/aiming.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/view/camera.h"
#include "simulation/view/green_overlay.h"
#include "simulation/view/world_view.h"

// FlowMenuBuild uses an id as the index into this table, so each row must stand at the position of
// its own id, and the end row must stay last.
MenuItem PostShotItems[POST_SHOT_ITEM_COUNT] = {
    {POST_SHOT_CONTINUE, 0, -1, MENU_TEXT, "TMP Continue", 0, nullptr},
    {POST_SHOT_REHIT, 0, -1, MENU_TEXT, "TMP Rehit", 0, nullptr},
    {POST_SHOT_DROP, 0, -1, MENU_TEXT, "TMP Drop", 0, nullptr},
    {POST_SHOT_REPLAY, 0, -1, MENU_TEXT, "TMP Replay", 0, nullptr},
    {POST_SHOT_SAVE, 0, -1, MENU_TEXT, "TMP Save", 0, nullptr},
    {POST_SHOT_MULLIGAN, 0, -1, MENU_TEXT, "TMP Mulligan", 0, nullptr},
    {POST_SHOT_GIMMIE, 0, -1, MENU_TEXT, "TMP Gimmie", 0, nullptr},
    {POST_SHOT_WALK_ABOUT, 0, -1, MENU_TEXT, "TMP Walk About", 0, nullptr},
    {POST_SHOT_FLYBY, 0, -1, MENU_TEXT, "TMP Flyby", 0, nullptr},
    {-1, 0, -1, MENU_END, nullptr, 0, nullptr},
};

namespace {

constexpr uint8_t MENU_BOX_STYLE = BOX_FRAME | BOX_CENTRE;
constexpr int LIE_TEE_SPOT = -1;
constexpr int MULLIGAN_RULE_NEVER = 0;
constexpr int MULLIGAN_RULE_TEE = 1;
constexpr int MULLIGAN_RULE_COUNTED = 2;
constexpr int MULLIGAN_RULE_ALWAYS = 3;

bool HoledOut(const PlayerRecord& player)
{
    // The hole state is a field of several bits, so it is masked and compared whole; testing a
    // single bit could match another state.
    return (player.flags & PLAYER_HOLE_STATE_MASK) == PLAYER_FINISHED;
}

void MarkHoled(PlayerRecord& player)
{
    player.flags = static_cast<uint8_t>((player.flags & ~PLAYER_HOLE_STATE_MASK) | PLAYER_FINISHED);
}

void AssignLabels()
{
    // Pairs of text section and entry, in the order of the item ids: row 5, {15, 3}, labels
    // POST_SHOT_MULLIGAN. A new item needs a row here at the same index.
    static const int TEXTS[][2] = {{14, 14}, {29, 33}, {29, 34}, {15, 1}, {11, 11},
                                   {15, 3},  {15, 2},  {24, 2},  {24, 1}};
    // The bound stops short of the end row, whose label stays null.
    for (int i = 0; i < POST_SHOT_ITEM_COUNT - 1; i++)
        PostShotItems[i].label = InGameText(TEXTS[i][0], TEXTS[i][1]);
}

bool MulliganAllowed(const PlayerRecord& player)
{
    switch (player.mulliganRule) {
    case MULLIGAN_RULE_TEE:
        // The first trajectory point is where the stroke started, so this asks whether it was
        // played from the tee, wherever the ball lies now.
        return LieAt(TheTrajectory.points[0].x, TheTrajectory.points[0].z) == LIE_TEE_SPOT;
    case MULLIGAN_RULE_COUNTED:
        // With 2 allowed, the choice is offered at 0 and 1 used and withheld at 2. PlayAgain does
        // the counting.
        return player.mulligansUsed < player.mulligansAllowed;
    case MULLIGAN_RULE_ALWAYS:
        return true;
    case MULLIGAN_RULE_NEVER:
    default:
        return false;
    }
}

int Offer(const PlayerRecord& player, int* ids)
{
    int n = 0;
    // The first id is also what dismissing the menu chooses, so the order matters: rehit for a
    // ball in the water, continue otherwise. At most five ids are written, well within the
    // caller's array.
    if (BallInWater) {
        ids[n++] = POST_SHOT_REHIT;
        ids[n++] = POST_SHOT_DROP;
    } else {
        ids[n++] = POST_SHOT_CONTINUE;
    }
    ids[n++] = POST_SHOT_REPLAY;
    if (GimmeState == GIMME_OFFERED)
        ids[n++] = POST_SHOT_GIMMIE;
    if (MulligansOn == 1 && !HoledOut(player) && MulliganAllowed(player))
        ids[n++] = POST_SHOT_MULLIGAN;
    return n;
}

int32_t DroppedBallDistance()
{
    // The differences are widened to 64 bits so that their squares cannot overflow, and the sum is
    // capped at the largest value IntSqrt can be given. For dx 300 and dz 400 the root is 500, and
    // 500 * 2560 / 440 gives 2909.
    const int64_t dx = static_cast<int64_t>(TheBallPosition.x) - PinPosition.x;
    const int64_t dz = static_cast<int64_t>(TheBallPosition.z) - PinPosition.z;
    const int64_t square = (dx * dx) + (dz * dz);
    const uint32_t root = IntSqrt(square > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<uint32_t>(square));
    return static_cast<int32_t>((static_cast<int64_t>(root) * 2560) / 440);
}

// Rehit, drop and mulligan: the ball goes back before the stroke (or to the drop) and
// the stroke is taken back as the choice says.
void PlayAgain(int choice, int c)
{
    FlowCalls& calls = TheFlowCalls;
    PlayerRecord& player = Players[c];
    ShotReplayPending = 1;
    // The state is restored before the switch, because the cases read the lie from
    // TheShotSettings, and the drop then places the ball from there.
    RestoreShotState();
    // The strokes to take back: rehit and drop leave it at 0, so those strokes still count.
    int n = 0;
    bool dropped = false;
    switch (choice) {
    case POST_SHOT_REHIT:
        calls.sendSignal(NETMSG_REHIT);
        player.lie = TheShotSettings.ballLieState;
        player.ballX = static_cast<int16_t>(PreStrokeX);
        player.ballY = static_cast<int16_t>(PreStrokeY);
        break;
    case POST_SHOT_DROP:
        // A drop clears the pending mark set above; rehit and mulligan leave it at 1.
        ShotReplayPending = 0;
        calls.sendSignal(NETMSG_DROP);
        calls.placeBallManually();
        player.lie = TheShotSettings.ballLieState;
        player.ballX = static_cast<int16_t>(TheBallPosition.x);
        // The record's ballY holds the course's z coordinate, not a height. The lie and position
        // are read after placeBallManually, which may have changed them.
        player.ballY = static_cast<int16_t>(TheBallPosition.z);
        PinDistance256 = DroppedBallDistance();
        dropped = true;
        break;
    default:
        calls.sendSignal(NETMSG_MULLIGAN);
        // A mulligan takes back 2 after water or out of bounds, so a count of 5 becomes 3;
        // otherwise it becomes 4.
        n = (BallInWater || ShotOutOfBounds) ? 2 : 1;
        player.lie = TheShotSettings.ballLieState;
        player.ballX = static_cast<int16_t>(PreStrokeX);
        player.ballY = static_cast<int16_t>(PreStrokeY);
        player.mulligansUsed = static_cast<uint8_t>(player.mulligansUsed + 1);
        break;
    }
    // The aim starts again as at a new turn: the restored aim is the saved one and the
    // golfer's aim heading, and the held-key words of the aiming input are cleared.
    PinAim = TheShotSettings.aim;
    AimAtPinRequest = 0;
    (void)HandleAimInput(nullptr);
    // A drop is played from where it lies: its own distance stays, not the one of
    // before the stroke. The record's distance orders the next players and is what the
    // turn shows; the distance of before the stroke would put the dropped ball back
    // where the stroke began.
    const int32_t distance = dropped ? PinDistance256 : PreStrokeDistance;
    if (GameType == GameTypeFoursomes) {
        // The side's two players sit at neighbouring indexes: c & 2 maps 0 and 1 to 0, and 2 and 3
        // to 2. They share one ball, so distance, position and lie are written to both.
        PlayerRecord& first = Players[c & 2];
        PlayerRecord& second = Players[(c & 2) + 1];
        first.distance = distance;
        second.distance = distance;
        first.strokes -= n;
        // The count is copied, not reduced a second time, so both records of the side end equal.
        second.strokes = first.strokes;
        PlayerRecord& partner = (c & 1) ? first : second;
        partner.ballX = player.ballX;
        partner.ballY = player.ballY;
        // The partner may play this ball next: it lies as the player's does.
        partner.lie = player.lie;
    } else {
        player.strokes -= n;
        player.distance = distance;
    }
}

void TakeGimme(int c)
{
    // In foursomes the side holes out together, so both records are marked. The stroke count is
    // not touched here; PostShotMenu's result of 1 tells its caller that a gimme was taken.
    if (GameType == GameTypeFoursomes) {
        MarkHoled(Players[c & 2]);
        MarkHoled(Players[(c & 2) + 1]);
    } else {
        MarkHoled(Players[c]);
    }
    TheBallPosition = {PinPosition.x, PinPosition.height, PinPosition.z};
    PinDistance256 = 0;
    GimmeState = GIMME_TAKEN;
    TheFlowCalls.sendSignal(NETMSG_GIMMIE);
}

// The shot shown again in the view chosen; the camera comes back where it was.
void Replay()
{
    FlowCalls& calls = TheFlowCalls;
    // The camera is saved before the menu runs and put back on both paths, even when no view was
    // chosen.
    CameraRecord saved{};
    CopyCamera(&saved);
    calls.idleCommentary(nullptr);
    if (calls.runReplayMenu() == 1) {
        // The mark is up only while playShot runs, so code under it can tell a repeat from a real
        // stroke.
        ShotShownAgain = 1;
        calls.playShot(0);
        ShotShownAgain = 0;
        calls.setupShotCamera(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z), -1, 1);
        calls.recomputeCamera();
        calls.updateGolferAction(nullptr);
        calls.idleCommentary(nullptr);
    }
    TheCamera = saved;
}

}  // namespace

void FlowMenuBuild(FlowMenu* menu, const int* ids, int count)
{
    menu->count = 0;
    // The count stops at nine to leave room for the end row, and ids outside 0..8 are skipped.
    for (int i = 0; i < count && menu->count < POST_SHOT_ITEM_COUNT - 1; i++) {
        if (ids[i] >= 0 && ids[i] < POST_SHOT_ITEM_COUNT - 1)
            menu->items[menu->count++] = PostShotItems[ids[i]];
    }
    menu->items[menu->count] = PostShotItems[POST_SHOT_ITEM_COUNT - 1];
    MenuList* list = &menu->list;
    MenuListInit(list, menu->count, menu->items);
    MenuListSetFonts(list, GameFonts[3], GameFonts[5], nullptr);
    MenuListSetArrows(list, InGameSprite(FRAME_ARROW_UP), InGameSprite(FRAME_ARROW_DOWN));
    const int listWidth = MenuListMaxWidth(list);
    const int screenW = TheDisplay ? TheDisplay->width : 0;
    menu->w = listWidth + (2 * UiLayout[TextMarginX]);
    // The box is placed from the right edge: on a screen 640 wide with MarginX 10 and a box of
    // 120, x is 510. A missing display counts as width 0.
    menu->x = screenW - UiLayout[MarginX] - menu->w;
    menu->y = UiLayout[MarginY];
    menu->h = MenuListTotalHeight(list);
    list->flags = static_cast<uint16_t>(list->flags | MENU_LIST_HIGHLIGHT);
    MenuListSetRect(list, menu->x + UiLayout[TextMarginX], menu->y, listWidth, menu->h);
}

void FlowMenuDraw(FlowMenu* menu)
{
    DrawFramedBox(menu->x, menu->y, menu->w, menu->h, MENU_BOX_STYLE);
    MenuListLayoutAndDraw(&menu->list, 1);
}

int FlowMenuPick(FlowMenu* menu, const InputState* input)
{
    if (!MenuListHandleInput(&menu->list, input))
        return POST_SHOT_NONE;
    TheFlowCalls.playMenuSound(input);
    const int16_t selected = MenuListGetSelected(&menu->list);
    // The selection is checked against the count before it is used as an index, so the end row is
    // never returned as a choice.
    return (selected >= 0 && selected < menu->count) ? static_cast<int>(menu->items[selected].id) : static_cast<int>(POST_SHOT_NONE);
}

bool FlowMenuDismissed(const FlowMenu* menu, const InputState* input)
{
    // A press inside the box does not dismiss, which leaves clicks on the rows to the list.
    return KeyWentDown(input, HOST_KEY_ESCAPE) ||
           (KeyWentDown(input, HOST_KEY_MOUSE_LEFT) &&
            !PointInFramedBox(input->mouseX, input->mouseY, menu->x, menu->y, menu->w, menu->h, MENU_BOX_STYLE));
}

int FlowMenuChoice(FlowMenu* menu, const InputState* input)
{
    // The list handles the input first even when the menu is being dismissed, and dismissal then
    // overrides its pick. An empty menu has no first item to fall back on, so its pick stands.
    const int choice = FlowMenuPick(menu, input);
    return (menu->count > 0 && FlowMenuDismissed(menu, input)) ? menu->items[0].id : choice;
}

void FlowMenuDestroy(FlowMenu* menu)
{
    MenuListDestroy(&menu->list);
}

int PostShotMenu()
{
    if (CurrentPlayer < 0 || CurrentPlayer >= MAX_PLAYERS)
        return 0;
    const int c = CurrentPlayer;
    PlayerRecord& player = Players[c];
    if (HoledOut(player)) {
        ShowStrokeHoleResult();
        return 0;
    }
    FlowCalls& calls = TheFlowCalls;
    AssignLabels();
    WidgetGroup* hud = BuildPostShotHud();
    uint32_t start = GetGameTime();
    ClearViewInput();
    // The request to show the meter holds for one screen and is used up here.
    if (ShowMeterAfterShot) {
        ShowSwingMeter();
        ShowMeterAfterShot = 0;
    } else {
        HideSwingMeter();
    }
    TrailAllowed = 0;
    ShowGreenOverlay = 0;
    GroundClearanceEachFrame = 0;
    BallVisible = 1;
    calls.showMouseCursor(1);
    const bool human = (player.flags & PLAYER_HUMAN) != 0;
    if (!human) {
        calls.showMouseCursor(0);
        // The start moves into the future, and the exit test below waits for it: begun at 10000, a
        // computer's screen cannot close by itself before 11500.
        start += POST_SHOT_COMPUTER_MS;
    }
    // An earlier offer is withdrawn before the new test. The division drops the fraction, so a
    // distance of 511 gives 1 and is offered, while 512 gives 2 and is not. This must precede
    // Offer, which reads GimmeState.
    if (GimmeState >= GIMME_ON) {
        GimmeState = GIMME_ON;
        if (!ShotOutOfBounds && (player.distance / 256) <= 1)
            GimmeState = GIMME_OFFERED;
    }
    calls.idleCommentary(nullptr);
    calls.updateGolferAction(nullptr);

    int ids[POST_SHOT_ITEM_COUNT];
    const int count = Offer(player, ids);
    if (BallInWater)
        BallVisible = 0;
    FlowMenu menu;
    FlowMenuBuild(&menu, ids, count);
    NoteScreenOpened("postshot", c, ids, count);

    int result = 0;
    bool done = false;
    for (;;) {
        Begin2DDrawing();
        calls.drawGameView(0);
        SetTextAlignment(0);
        if ((TourMode || ChampionshipMode) && player.golfer < ROSTER_SIZE) {
            GolferProfile& golfer = GolferRoster[player.golfer];
            const int32_t yards = player.lastShotLength / 256;
            // This repeats each frame without harm, since only a longer shot is stored. The cap
            // comes before the narrowing cast, or 70000 would be kept as 4464.
            if (yards > golfer.longestDrive)
                golfer.longestDrive = static_cast<uint16_t>(yards > 0xFFFF ? 0xFFFF : yards);
        }
        WidgetGroupDrawAll(hud);
        if (!done && human)
            FlowMenuDraw(&menu);
        End2DDrawing();
        PresentFrame();
        calls.setSoundListenerAtCamera();
        calls.updateAmbience();
        calls.updateWind();

        if (!done) {
            const InputState* input = ReadInputFor("the post-shot menu");
            // The menu acts only on frames where RunUiFrame returns 0; on others no choice is
            // made, not even a computer's.
            if (RunUiFrame(input) == 0) {
                // A computer continues, or drops when in the water, on the first such frame; the
                // exit test keeps its screen up afterwards.
                int choice = POST_SHOT_CONTINUE;
                if (human)
                    choice = FlowMenuPick(&menu, input);
                else if (BallInWater)
                    choice = POST_SHOT_DROP;
                if (FlowMenuDismissed(&menu, input))
                    choice = ids[0];
                if (choice != POST_SHOT_NONE)
                    NoteChoice("postshot", choice);
                switch (choice) {
                case POST_SHOT_CONTINUE:
                    BallInWater = 0;
                    ShotOutOfBounds = 0;
                    done = true;
                    break;
                case POST_SHOT_REPLAY:
                    // Replay leaves done unset, so the menu is offered again afterwards.
                    Replay();
                    break;
                case POST_SHOT_REHIT:
                case POST_SHOT_DROP:
                case POST_SHOT_MULLIGAN:
                    PlayAgain(choice, c);
                    done = true;
                    break;
                case POST_SHOT_GIMMIE:
                    TakeGimme(c);
                    result = 1;
                    done = true;
                    break;
                default:
                    break;
                }
            }
        }
        if (done)
            calls.showMouseCursor(0);
        // A quit request leaves at once, without waiting for the golfer, the commentary or the
        // clock.
        if (QuitGameRequested)
            break;
        // The time difference is read as signed, so a start still ahead gives a negative value,
        // and the test survives the clock wrapping round.
        if (done && !calls.isGolferAnimating() && calls.getCommentaryState() == 1 &&
            static_cast<int32_t>(GetGameTime() - start) >= 0)
            break;
    }

    FlowMenuDestroy(&menu);
    BallVisible = 1;
    // The group is owned here: its widgets are destroyed first, then the group itself.
    if (hud) {
        WidgetGroupDestroyAll(hud);
        delete hud;
    }
    return result;
}
