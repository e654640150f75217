#include "ingame_ui/player_turn.h"

#include "ingame_ui/ui_frame.h"
#include "media/commentary.h"
#include "media/session_sounds.h"
#include "network/network.h"
#include "platform/cursor.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/aiming.h"
#include "simulation/camera.h"
#include "simulation/golfer_actions.h"
#include "simulation/play_shot.h"
#include "simulation/shot_search.h"
#include "simulation/swing_meter.h"
#include "simulation/world_view.h"

namespace {

constexpr int16_t SHOT_ABORTED = 2;

// The automatic shot: prepared as the turn menu prepares a human's, then played.
int PlayPreparedShot()
{
    ShowMouseCursor(0);
    AimAtPinRequest = 0;
    PreviewShot();
    HandleAimInput(nullptr);
    RunShotPrediction();
    UpdateGolferAction(nullptr);
    StartGolferAction(GOLFER_TAKE_STANCE);
    ChooseHoleIntroCommentary(0);
    MoveCameraToShot();
    ResetSwingMeter();
    ShotShownAgain = 0;
    PlayShot(1);
    ShotShownAgain = 0;
    return ShotResult == SHOT_ABORTED ? TURN_ABORTED : TURN_STROKE;
}

}  // namespace

int RunPlayerTurn()
{
    InTurnFlag = 1;
    StopSpeech();
    const int c = CurrentPlayer >= 0 && CurrentPlayer < MAX_PLAYERS ? CurrentPlayer : 0;
    if (!IsPlayerLocal(c)) {
        // Standing in until the turn menu is built: no remote player exists before
        // network play.
        return TURN_REMOTE_GO;
    }
    if (Players[c].flags & PLAYER_HUMAN) {
        // Standing in until the turn menu is built: one frame of the in-game pump (so the
        // quit menu after Alt+F4 can leave the game), then the same shot, its swing read
        // by PlayShot from the golfer's swing method and the input.
        if (RunUiFrame(nullptr) && QuitGameRequested)
            return TURN_ABORTED;
        return PlayPreparedShot();
    }
    return PlayPreparedShot();
}
