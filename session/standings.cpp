#include "session/standings.h"

#include "ingame_ui/session_panels.h"
#include "media/session_sounds.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"

namespace {

constexpr int16_t NO_SCORE = 255;

bool InCompetition()
{
    return TourMode || ChampionshipMode;
}

}  // namespace

// Standing in until the competitions are built: the leaderboard keeps the field's order.
void SortLeaderboard()
{
}

// Standing in until the competitions are built: no statistics change.
void UpdateRoundStatistics()
{
}

// Standing in until the competitions are built: no panel, and the event ends.
void ShowCompetitionRoundResults() {}
int FinishCompetitionEventRound()
{
    return SessionOver;
}

void ShowEndOfRoundResults()
{
    if (InCompetition()) {
        ShowCompetitionRoundResults();
        return;
    }
    PlayEndOfRoundCommentary();
    // Each player in turn decides, so the last one that qualifies stays the winner.
    const int count = PlayerCount < 0 ? 0 : (PlayerCount > MAX_PLAYERS ? MAX_PLAYERS : PlayerCount);
    if (GameType == GameTypeSkins || (GameType == GameTypeStrokePlay && count >= 2)) {
        for (int i = 0; i < count; ++i) {
            HoleWinner = -1;
            const bool wins =
                GameType == GameTypeSkins ? Players[i].skinsMoney > 0 : Players[i].score < NO_SCORE;
            if (wins)
                HoleWinner = static_cast<int8_t>(i);
        }
    }
    RunFinalResultPanel();
}

int FinishCompetitionRound()
{
    if (InCompetition())
        return FinishCompetitionEventRound();
    RoundFinished = 0;
    return SessionOver;
}
