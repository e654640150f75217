/*
 * Applies one numbered option to the running game and passes the change on. OnOptionItem takes a
 * menu row, ApplyOption checks the number and informs the observer, and Apply makes the change.
 * The result of Apply decides whether OnOptionItem sends anything over the network. Several
 * options are kept twice, in a running global and in GameOptions or a panel's working flags, and
 * such copies must change together.
 */
#include "ingame_ui/turn/in_game_options.h"

#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/turn/hud_widgets.h"
#include "ingame_ui/turn/option_panels.h"
#include "ingame_ui/turn/turn_menu.h"
#include "ingame_ui/turn/turn_panel_calls.h"
#include "scene/core/library_interface.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_profile.h"
#include "session/session_driver.h"
#include "session/target_stats.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/shot/shot_player.h"
#include "simulation/swing/swing_meter.h"

// The steps 1 to 6 that LookAheadStep can return select 180 to 490; the entries at both ends are
// 0.
const int16_t LookAheadYards[8] = {0, 180, 240, 300, 370, 430, 490, 0};
// May be null. It is called after the option is applied, and also for a number out of range, with
// result 0.
void (*ApplyOptionObserver)(int option, int result);

namespace {

constexpr int LOOK_AHEAD_LAST = 6;
constexpr int PANEL_OPTIMISE_PROMPT = 21;

bool Competition()
{
    return TourMode || ChampionshipMode;
}

int16_t Flip(int16_t word)
{
    // Changes the lowest bit only: 0 and 1 swap, and 3 becomes 2.
    return static_cast<int16_t>(word ^ 1);
}

void ToggleFlag(OptionsPanel* panel, int element)
{
    if (!panel)
        return;
    panel->workingFlags.values[element] ^= 1;
    panel->flagsChanged = 1;
}

void PredictAgain()
{
    TheTurnPanelCalls.runShotPrediction();
    TheTurnPanelCalls.classifyShotResult();
}

// Returns 1 when the change is to be sent to the other machines. A 0 does not mean that nothing
// changed: it covers refused options and those that stay on this machine.
int Apply(int n)
{
    switch (n) {
    case OptMulligans:
        if (Competition() || OnTargetCourse())
            return 0;
        MulligansOn = (MulligansOn & 1) ? 0 : 1;
        return 1;
    case OptGimmes:
        if (Competition() || OnTargetCourse())
            return 0;
        GimmeState = GimmeState < 1 ? 1 : 0;
        GameOptions.gimmeOption = GimmeState;
        return 1;
    case OptShowComputerShots:
        GameOptions.computerShotsShown = Flip(GameOptions.computerShotsShown);
        return 0;
    case OptCommentary:
        if (OnTargetCourse())
            return 0;
        CommentaryEnabled = (CommentaryEnabled & 1) ? 0 : 1;
        TheTurnPanelCalls.enableSpeech(CommentaryEnabled);
        return 0;
    case OptSoundEffects:
        GameOptions.effectsOn = (GameOptions.effectsOn & 1) ? 0 : 1;
        TheTurnPanelCalls.enableEffects(GameOptions.effectsOn);
        return 0;
    case OptWindometer:
        GameOptions.windometerOption = GameOptions.windometerOption == 0 ? 1 : 0;
        // The swing meter has its own copy of the setting, so both are written.
        SwingMeter.windometerOn = static_cast<uint8_t>(GameOptions.windometerOption);
        return 0;
    case OptShotArc:
        ProArcShown = static_cast<uint8_t>(ProArcShown ^ 1);
        PredictAgain();
        return 1;
    case OptProArc:
        // The arc's mode can be switched only while the arc is shown, and not in tour mode.
        if (TourMode || !ProArcShown)
            return 0;
        ProArcMode = (ProArcMode & 1) ? 0 : 1;
        GameOptions.proArcOption = ProArcMode;
        PredictAgain();
        return 1;
    case OptWindArc:
        GameOptions.ballTrailOn = Flip(GameOptions.ballTrailOn);
        return 1;
    case OptHoleMap: {
        MapOn = MapOn == 1 ? 0 : 1;
        GameOptions.mapOn = MapOn;
        // The panel's working flag mirrors the map setting. Without a panel the two other copies
        // still change.
        if (OptionsPanel* panel = GameOptionsPanelObject()) {
            panel->workingFlags.values[GOLF_FLAG_OVERHEAD_MAP] = MapOn;
            panel->flagsChanged = 1;
        }
        return 1;
    }
    case OptCaddie:
        if (GolferProfile* golfer = ShotGolfer())
            golfer->caddieOn = golfer->caddieOn == 1 ? 0 : 1;
        return 0;
    case OptFairwayGrid:
    case OptGreenGrid:
        // The fairway grid is bit 1 and the green grid bit 2, switched independently: from 1, the
        // green option gives 3, and a second press gives 1 again.
        GridMode = static_cast<uint8_t>(GridMode ^ (n == OptFairwayGrid ? 1 : 2));
        GameOptions.gridBits = GridMode;
        return 1;
    case OptGridContours:
        GameOptions.gridContours = Flip(GameOptions.gridContours);
        return 1;
    case OptSwingAnimation:
        GameOptions.swingAnimation = Flip(GameOptions.swingAnimation);
        return 0;
    case OptLookAhead:
        if (OptionsPanel* panel = GraphicsOptionsPanelObject()) {
            const int32_t value = panel->workingFlags.values[GOLF_FLAG_LOOK_AHEAD];
            // A value from outside (registry, library) that is no step starts again at 1.
            const int32_t next = (value >= 1 && value < LOOK_AHEAD_LAST) ? value + 1 : 1;
            // The steps go round: 5 becomes 6, and 6 becomes 1.
            panel->workingFlags.values[GOLF_FLAG_LOOK_AHEAD] = next;
            panel->flagsChanged = 1;
        }
        return 0;
    case OptOptimise:
        // Between turns, or from another machine, there is no menu to switch.
        if (CurrentTurnMenu)
            TurnMenuSwitchPanel(CurrentTurnMenu, PanelTable[PANEL_OPTIMISE_PROMPT]);
        return 0;
    case OptFixedCamera:
        FixedCameraMode = static_cast<uint8_t>(FixedCameraMode ^ 1);
        // Only switching the mode off resets the static view; switching it on just sets the flag.
        if (FixedCameraMode == 0)
            TheTurnPanelCalls.setStaticView(0);
        return 0;
    default:
        break;
    }
    // This range and the next map to the panel's flags by a fixed shift, 15 here and 14 for the
    // golfer options. They depend on the order of the option numbers, so inserting one inside a
    // range moves the flags of those after it.
    if (n >= OptGroundGouraud && n <= OptHorizonRipple) {
        ToggleFlag(GraphicsOptionsPanelObject(), n - 15);
        return 0;
    }
    if (n >= OptGolferGouraud && n <= OptGolferFiltering2) {
        ToggleFlag(GraphicsOptionsPanelObject(), n - 14);
        return 0;
    }
    return 0;
}

}  // namespace

int LookAheadStep(int32_t value)
{
    return (value >= 1 && value <= LOOK_AHEAD_LAST) ? value : 1;
}

int ApplyOption(int option)
{
    const int result = (option >= 0 && option < IN_GAME_OPTION_COUNT) ? Apply(option) : 0;
    if (ApplyOptionObserver)
        ApplyOptionObserver(option, result);
    return result;
}

void OnOptionItem(MenuItem* item)
{
    // The list's hot keys fire on disabled rows too; an option whose row was disabled at
    // the last draw is refused here.
    if (!item || (item->flags & MENU_ITEM_DISABLED))
        return;
    // Sending happens here and not in ApplyOption, so a direct call of ApplyOption sends nothing.
    // The game setup goes out before the option number.
    if (ApplyOption(item->id) == 1) {
        TheTurnPanelCalls.netSendGameSetup(0);
        TheTurnPanelCalls.netSendApplyOption(item->id);
    }
}
