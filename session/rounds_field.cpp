/*
 * Prepares the scoring state at the top of a round and carries the game from one hole to the next.
 * SetupRound lets the competition code act first and sets up a plain game only when that declines.
 */
#include "session/rounds_field.h"

#include "frontend/shell/backdrop.h"
#include "ingame_ui/flow/panel_runs.h"
#include "media/commentary/commentary.h"
#include "session/competition/competition_rounds.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/stroke_rules.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/hole_start.h"

#include <cstring>

void SetupRound()
{
    // A nonzero result means the competition has prepared the round, so the plain settings below
    // must not overwrite its stage and scoring.
    if (SetupCompetitionRound())
        return;
    CompetitionState.CompetitionStage = 1;
    CompetitionState.StrokeScoring = GameType == GameTypeStrokePlay ? 1 : 0;
    if (GameType == GameTypeSkins)
        SkinsPot = GameOptions.SkinBase;
    for (const PlayerRecord& player : Players)
        if (player.golfer < ROSTER_SIZE)
            std::memset(GolferRoster[player.golfer].holeScores, 0, sizeof GolferRoster[player.golfer].holeScores);
}

void SwitchToNextHole()
{
    FreeBackdrop();
    CloseSpeech();
    UnloadHole();
    RemoveGolferAnimations();
    if (!DemoMode)
        ShowEventLoadingPanel();
    // Comes last because the old hole and its animations must be gone before the next is prepared.
    PrepareHole();
}
