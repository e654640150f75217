/*
 * Provides a bounded random draw, the leaderboard rebuild and the choice of the active score rows,
 * the last two working on the shared CompetitionState.
 */
#include "session/rule_helpers.h"

#include <cstdint>
#include <cstring>

#include "platform/core/random.h"
#include "session/competition/competition_state.h"
#include "session/competition/field_simulation.h"
#include "session/competition/standings.h"

int RandomBelow(int n)
{
    const int16_t bound = static_cast<int16_t>(n);
    // Drawn before the zero test, so every call advances the random sequence by one, even with a
    // bound of 0.
    const int value = Random();
    if (bound == 0)
        return 0;
    return value % bound;
}

void BuildLeaderboard()
{
    for (int i = 0; i < FIELD_CAPACITY; ++i) {
        const FieldEntry& entry = CompetitionState.Field[i];
        LeaderboardEntry& place = CompetitionState.Leaderboard[i];
        place.golfer = entry.golfer;
        place.score = entry.score;
        place.holes = static_cast<int8_t>(entry.holes);
    }
    SortLeaderboard();
}

int CopyStageScoreTable(int k)
{
    if (k >= 1 && k <= SCORE_ROW_SETS) {
        static_assert(sizeof(CompetitionState.ScoreRows) == sizeof(ScoreRowSets[0]));
        // k counts from 1 and the array from 0, so set 1 is element 0.
        std::memcpy(CompetitionState.ScoreRows, ScoreRowSets[k - 1], sizeof(CompetitionState.ScoreRows));
    }
    return 0;
}
