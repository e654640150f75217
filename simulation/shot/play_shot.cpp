/*
 * Takes one shot from swing or computer aim to the shown flight. A shot of a remote player, or one
 * shown again, restores the saved shot state and goes straight to the flight. A local shot is
 * aimed, saved, simulated, analysed and sent before it is shown. The work goes through the
 * TheShotCalls table, and the order of those calls matters because later ones use what earlier
 * ones leave in globals.
 */
#include "simulation/shot/play_shot.h"

#include "ingame_ui/turn/hud_builders.h"
#include "ingame_ui/kit/widgets.h"
#include "media/commentary/shot_commentary.h"
#include "platform/display/drawing.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "simulation/physics/launch.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/golfer_profile.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/view/green_overlay.h"
#include "simulation/shot/shot_calls.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/shot_records.h"
#include "simulation/view/world_view.h"

uint8_t ShotShownAgain;
int16_t ShotResult;
uint8_t ViewScriptIndex;
uint8_t SavedViewScriptIndex;
uint8_t ReplayViewScriptIndex;
uint8_t AfterShotLieState;

namespace {

// Presents one complete frame; a null HUD leaves just the game view.
void DrawHudFrame(const WidgetGroup* hud)
{
    Begin2DDrawing();
    DrawGameView(0);
    if (hud)
        WidgetGroupDrawAll(hud);
    End2DDrawing();
    PresentFrame();
}

// The widgets are destroyed before the group that holds them is deleted. Null is accepted.
void FreeHud(WidgetGroup* hud)
{
    if (hud)
        WidgetGroupDestroyAll(hud);
    delete hud;
}

}  // namespace

void PlayShot(int takeSwing)
{
    ShotCalls& calls = TheShotCalls;
    AimAtPinRequest = 0;
    ShowGreenOverlay = 0;
    ShowTrail = 0;
    // Copied before a shown shot replaces the script with the replay one below.
    SavedViewScriptIndex = ViewScriptIndex;
    ShotResult = 0;

    const PlayerRecord* player = ShotPlayer();
    const GolferProfile* golfer = ShotGolfer();
    const bool showOnly = !calls.isPlayerLocal(CurrentPlayer) || ShotShownAgain;
    const bool human = player && (player->flags & PLAYER_HUMAN);

    if (showOnly) {
        ViewScriptIndex = ReplayViewScriptIndex;
        RestoreShotState();
    } else {
        if (human) {
            calls.fillShotAnalysis(0);
            if (takeSwing)
                calls.takeSwing(golfer ? golfer->swingMethod : 0);
            AimAtPinRequest = 0;
        } else {
            WidgetGroup* hud = BuildPlayHud();
            // Set before the aim is computed, so game time that passes during it counts towards
            // the wait: a start at 10000 ends at 12000.
            const uint32_t deadline = GetGameTime() + COMPUTER_SHOT_WAIT_MS;
            calls.pauseWalkingGolfers(1);
            calls.pauseGolf(1);
            DrawHudFrame(hud);
            // A nonzero result aborts the shot. Both pauses are lifted and the HUD freed here, as
            // the return skips the rest of the function, the flight included.
            if (calls.computerAim()) {
                calls.pauseWalkingGolfers(0);
                calls.pauseGolf(0);
                ShotResult = 2;
                FreeHud(hud);
                return;
            }
            calls.pauseWalkingGolfers(0);
            calls.pauseGolf(0);
            // At least one frame is drawn before a key press, the deadline or a quit request ends
            // the wait.
            for (;;) {
                DrawHudFrame(hud);
                const InputState* input = ReadInput();
                if ((input && (input->summary & INPUT_KEY_PRESSED)) || GetGameTime() >= deadline || QuitGameRequested)
                    break;
            }
            FreeHud(hud);
        }

        if (QuitGameRequested) {
            // Nothing was computed or sent: the turn must not count a stroke.
            ShotResult = 2;
        } else {
            // Must come before the simulation, so that the saved state is the one the shot starts
            // from.
            SaveShotState();
            calls.clearEffectQueue();
            WindOnFlight = 1;
            SlopeOnRoll = 1;
            const int par = CurrentHolePar();
            // A computer player more than four strokes over par plays without wind or slope. On a
            // par 4 this begins at 9 strokes; 8 still gets both. ProArcMode is set again from the
            // options after the simulation.
            if (!human && player && player->strokes - par > 4) {
                WindOnFlight = 0;
                SlopeOnRoll = 0;
                ProArcMode = 0;
            }
            calls.netSendPlayerRecord();
            calls.netSendGolferProfile();
            uint8_t block[SHOT_STATE_BLOCK_SIZE] = {};
            // Packed before the simulation, so the message holds the state the shot was launched
            // from, not the one it ended in.
            calls.packShotState(block);
            // Prediction is off just for this real run of the shot and is switched on again after
            // it.
            PredictionMode = 0;
            TrackPinDistance = 1;
            calls.simulateShot(false);
            // The unused first byte of the shot's block carries a computer putt's drawn error.
            block[0] = static_cast<uint8_t>(LastPuttLaunchError);
            AfterShotLieState = TheShotSettings.ballLieState;
            TrackPinDistance = 0;
            PredictionMode = 1;
            ProArcMode = (GameOptions.proArcOption == 1 && !TourMode) ? 1 : 0;
            // The commentary is chosen from the finished analysis and must be in place before
            // netSendShot, which packs it into the message.
            calls.fillShotAnalysis(1);
            calls.chooseShotCommentary();
            calls.sendEffectQueue();
            calls.netSendShot(block);
        }
    }
    // A quit skips the flight, but the golfer and commentary updates below still run.
    if (!QuitGameRequested)
        calls.watchBallFlight();
    calls.updateGolferAction(nullptr);
    calls.idleCommentary(nullptr);
}

void ResetPlayShotGlobals()
{
    ShotShownAgain = 0;
    ShotResult = 0;
    ViewScriptIndex = 0;
    SavedViewScriptIndex = 0;
    ReplayViewScriptIndex = 0;
    AfterShotLieState = 0;
}
