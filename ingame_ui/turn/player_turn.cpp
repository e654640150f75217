/*
 * Picks how the current player's turn is played: a player of another machine goes to
 * RunRemoteTurn, a human to RunHumanTurn, and the rest to the fixed sequence in PlayComputerShot.
 * RunPlayerTurnAsComputer enters that sequence directly, without asking who or where the player
 * is. The steps go through TheTurnCalls, and ShotResult decides the turn's result.
 */
#include "ingame_ui/turn/player_turn.h"

#include "ingame_ui/turn/turn_calls.h"
#include "ingame_ui/turn/turn_menu.h"
#include "session/players.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/shot/play_shot.h"
#include "simulation/view/world_view.h"

namespace {

constexpr int16_t SHOT_ABORTED = 2;

// The automatic shot of a computer player of this machine.
int PlayComputerShot()
{
    TurnCalls& calls = TheTurnCalls;
    calls.showMouseCursor(0);
    AimAtPinRequest = 0;
    calls.previewShot();
    calls.handleAimInput(nullptr);
    calls.runShotPrediction();
    calls.updateGolferAction(nullptr);
    calls.startGolferAction(GOLFER_TAKE_STANCE);
    calls.chooseHoleIntroCommentary(0);
    calls.moveCameraToShot();
    calls.resetSwingMeter();
    ShotShownAgain = 0;
    calls.playShot(1);
    ShotShownAgain = 0;
    // Read after playShot; any result but 2 counts as a stroke.
    return ShotResult == SHOT_ABORTED ? TURN_ABORTED : TURN_STROKE;
}

}  // namespace

int RunPlayerTurn()
{
    TheTurnCalls.setAmbienceActive(1);
    TheTurnCalls.stopSpeech();
    // A number out of range falls back to player 0, keeping the index into Players valid.
    const int c = CurrentPlayer >= 0 && CurrentPlayer < MAX_PLAYERS ? CurrentPlayer : 0;
    if (!TheTurnCalls.isPlayerLocal(c))
        return RunRemoteTurn();
    if (Players[c].flags & PLAYER_HUMAN)
        return RunHumanTurn();
    return PlayComputerShot();
}

int RunPlayerTurnAsComputer()
{
    TheTurnCalls.setAmbienceActive(1);
    TheTurnCalls.stopSpeech();
    return PlayComputerShot();
}
