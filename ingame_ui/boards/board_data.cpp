/*
 * Reads the competition state, roster and player table with indices and counts checked first, so a
 * bad index gives -1, an empty name or false instead of a read outside the array. The results
 * chain: a field entry or player gives a golfer, and the golfer gives a name.
 */
#include "ingame_ui/boards/board_data.h"

#include "ingame_ui/kit/ingame_texts.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"

int BoardFieldSize()
{
    const int size = CompetitionState.FieldSize;
    return size < 0 ? 0 : (size > FIELD_CAPACITY ? FIELD_CAPACITY : size);
}

int BoardRound()
{
    // At least 1, because LeaderboardRows and MatchBoardMatches divide by it.
    return CompetitionState.CompetitionRound < 1 ? 1 : CompetitionState.CompetitionRound;
}

bool BoardGolferValid(int golfer)
{
    return golfer >= 0 && golfer < ROSTER_SIZE;
}

const char* BoardGolferName(int golfer)
{
    return BoardGolferValid(golfer) ? GolferRoster[golfer].name : "";
}

int BoardFieldGolfer(int entry)
{
    return entry >= 0 && entry < FIELD_CAPACITY ? CompetitionState.Field[entry].golfer : -1;
}

int BoardPlayerGolfer(int player)
{
    const int count = PlayerCount < MAX_PLAYERS ? PlayerCount : MAX_PLAYERS;
    return player >= 0 && player < count ? Players[player].golfer : -1;
}

const char* BoardEventName()
{
    if (TourMode)
        return InGameText(6, EventTableIndex());
    return InGameText(18, CompetitionState.ChampionshipStage);
}
