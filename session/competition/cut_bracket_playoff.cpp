/*
 * Takes a competition from one round to the next by rewriting CompetitionState.Field from the
 * leaderboard or from BracketWinners, which must be up to date first. Stroke play goes through
 * MakeCut after round 2, FieldFromLeaderboard before the later rounds and CheckStrokePlayoff at
 * the end; match play forms its new pairs in BuildNextBracketRound. When no created golfer is
 * left, PlayerCount is 0 while the remaining rounds are simulated and is then put back.
 */
#include "session/competition/cut_bracket_playoff.h"

#include <cstring>

#include "ingame_ui/flow/panel_runs.h"
#include "media/commentary/commentary.h"
#include "session/competition/competition_rounds.h"
#include "session/competition/competition_state.h"
#include "session/competition/field_simulation.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"

uint8_t MatchPlayoffHistory[PLAYOFF_HISTORY_SIZE] = {255};
uint8_t StrokePlayoffHistory[PLAYOFF_HISTORY_SIZE] = {255};

namespace {

constexpr uint8_t NOT_STARTED = 0xFF;
constexpr uint8_t MISSED_CUT = 0xFE;

int FieldSize()
{
    const int size = CompetitionState.FieldSize;
    if (size < 0)
        return 0;
    return size > FIELD_CAPACITY ? FIELD_CAPACITY : size;
}

bool ValidGolfer(int golfer)
{
    return golfer >= 0 && golfer < ROSTER_SIZE;
}

// In a championship the leaderboard is net and the field gross; this is the difference between
// them, and 0 in other modes.
int HandicapOf(int golfer)
{
    return (ChampionshipMode && ValidGolfer(golfer)) ? GolferRoster[golfer].handicap : 0;
}

bool IsBracketWinner(int golfer)
{
    for (int16_t winner : CompetitionState.BracketWinners) {
        if (winner == golfer)
            return true;
    }
    return false;
}

// The highest empty field entry at or above `lowest`, or -1.
int HighestEmptyEntry(int lowest)
{
    for (int i = FIELD_CAPACITY - 1; i >= lowest; --i) {
        if (CompetitionState.Field[i].golfer == -1)
            return i;
    }
    return -1;
}

void PickPlayoffHole()
{
    HoleNumber = static_cast<uint8_t>(PickNonRepeating(0, 17, StrokePlayoffHistory) % HOLE_COUNT);
}

}  // namespace

// Starts with half the field and adds one for each later score equal to the score at the moving
// line. Each addition flips odd, and an odd number of them is rounded up: a field of 48 starts at
// 24, three additions give 27, and the result is 28, so the pairs stay complete.
int ComingCutCount()
{
    const CompetitionRecord& c = CompetitionState;
    const int n = FieldSize();
    int count = n / 2;
    bool odd = false;
    for (int k = (n / 2) + 1; k < n; ++k) {
        // The tie is measured against the first golfer outside the line as it stands.
        if (count < FIELD_CAPACITY && c.Leaderboard[k].score == c.Leaderboard[count].score) {
            ++count;
            odd = !odd;
        }
    }
    if (odd)
        ++count;
    return count;
}

// The leaderboard must already be in order, since its place j becomes field entry j and the places
// from CutCount on are marked as having missed the cut.
void MakeCut()
{
    CompetitionRecord& c = CompetitionState;
    const int n = FieldSize();
    c.CutCount = static_cast<int16_t>(ComingCutCount());
    c.CutMade = 1;
    for (int j = 0; j < n; ++j) {
        FieldEntry& entry = c.Field[j];
        entry.golfer = static_cast<int8_t>(c.Leaderboard[j].golfer);
        entry.score = c.Leaderboard[j].score;
        entry.holes = j < c.CutCount ? NOT_STARTED : MISSED_CUT;
    }
    RunMissedCutPanel();
    for (int j = 0; j < c.CutCount && j < n; ++j) {
        if (IsCreatedGolfer(c.Field[j].golfer))
            return;
    }
    RunCompetitionOverPanel();
    c.SavedPlayerCount = static_cast<uint8_t>(PlayerCount);
    PlayerCount = 0;
    // Needs the MISSED_CUT marks set above to find the last entry that plays. It leaves the hole
    // counts alone, and up to that entry they are all NOT_STARTED.
    FieldFromLeaderboard(0);
    SimulateRemainingRounds(2, c.CutCount);
    RoundFinished = 1;
    c.CompetitionStage = 1;
    c.CompetitionRound = 4;
    PlayerCount = c.SavedPlayerCount;
}

void FieldFromLeaderboard(int showPanel)
{
    CompetitionRecord& c = CompetitionState;
    int last = -1;
    for (int i = FieldSize() - 1; i >= 0; --i) {
        if (c.Field[i].holes != MISSED_CUT) {
            last = i;
            break;
        }
    }
    c.LastFieldEntry = static_cast<int16_t>(last);
    // The leader goes to the highest playing entry: with last = 23, place 0 lands in entry 23 and
    // place 23 in entry 0.
    for (int i = 0; i <= last; ++i) {
        FieldEntry& entry = c.Field[last - i];
        entry.golfer = static_cast<int8_t>(c.Leaderboard[i].golfer);
        entry.score = c.Leaderboard[i].score;
    }
    if (showPanel)
        RunPairingsPanel();
}

void CheckStrokePlayoff()
{
    CompetitionRecord& c = CompetitionState;
    if (c.PlayoffDecided)
        return;
    // A halved playoff hole: the same two play another hole; the tie is not counted
    // again (their leaderboard scores are 0 while they play off).
    if (c.PlayoffHoles) {
        c.PlayoffHoles = static_cast<uint8_t>(c.PlayoffHoles + 1);
        CurrentPlayer = 0;
        PickPlayoffHole();
        return;
    }
    const int n = FieldSize();
    int tied = n > 0 ? 1 : 0;
    while (tied < n && c.Leaderboard[tied].score == c.Leaderboard[0].score)
        ++tied;
    if (tied != 2 || (!IsCreatedGolfer(c.Leaderboard[0].golfer) && !IsCreatedGolfer(c.Leaderboard[1].golfer))) {
        c.PlayoffHoles = 0;
        return;
    }
    // Copied before LoadHumanPairPlayers runs, because that sets the first two leaderboard scores
    // to 0 for the playoff.
    for (int i = 0; i < FIELD_CAPACITY; ++i) {
        const LeaderboardEntry& place = c.Leaderboard[i];
        FieldEntry& entry = c.Field[i];
        entry.golfer = static_cast<int8_t>(place.golfer);
        entry.score = static_cast<int16_t>(place.score + HandicapOf(place.golfer));
        entry.holes = static_cast<uint8_t>(place.holes);
    }
    c.PlayoffBaseScore = c.Field[0].score;
    CurrentPlayer = 0;
    c.PlayoffHoles = 1;
    PickPlayoffHole();
    // The two leaders, now pair 0, play the playoff hole as the session's players.
    c.PlayingPair = 0;
    LoadHumanPairPlayers();
}

void RestorePlayoffTotals()
{
    CompetitionRecord& c = CompetitionState;
    if (!c.PlayoffDecided || GameType != GameTypeStrokePlay || !(TourMode || ChampionshipMode))
        return;
    for (int place = 0; place < 2; ++place) {
        const int golfer = c.Leaderboard[place].golfer;
        if (!ValidGolfer(golfer))
            continue;
        const int16_t total = c.PreviousRoundScore[golfer];
        c.Leaderboard[place].score = total;
        // The two may stand in another order in the field than on the leaderboard, so the entry is
        // found by its golfer. A net total of -5 with handicap 4 goes back as -1.
        for (int i = 0; i < 2; ++i) {
            if (c.Field[i].golfer == golfer)
                c.Field[i].score = static_cast<int16_t>(total + HandicapOf(golfer));
        }
    }
}

void BuildNextBracketRound(int showPanel)
{
    CompetitionRecord& c = CompetitionState;
    const int n = FieldSize();
    // The losers are moved out first, because the winners then overwrite the low entries. Parking
    // fills downwards from entry 63: with a field of 16 the round 1 losers take 63 to 56, the next
    // four 55 to 52 and the semi-final losers 51 and 50.
    for (int i = 0; i < n; ++i) {
        const int golfer = c.Field[i].golfer;
        if (golfer == -1 || IsBracketWinner(golfer))
            continue;
        const int parking = HighestEmptyEntry(n);
        if (parking >= 0)
            c.Field[parking] = {static_cast<int8_t>(golfer), NOT_STARTED, 0};
    }
    int count = 0;
    // The slots follow the order of the matches, so the winners of matches 0 and 1 meet in pair 0.
    for (int16_t winner : c.BracketWinners) {
        if (winner != -1 && count < n)
            c.Field[count++] = {static_cast<int8_t>(winner), NOT_STARTED, 0};
    }
    if (c.CompetitionStage == 2 && count + 2 <= n) {
        // The finalists move to pair 1 before pair 0 is overwritten; BuildMatchPlayStandings
        // counts on finding the final there.
        c.Field[2] = c.Field[0];
        c.Field[3] = c.Field[1];
        // The semi-final losers, parked just above the highest empty entry, play for third.
        const int empty = HighestEmptyEntry(n);
        if (empty >= 0 && empty + 2 < FIELD_CAPACITY) {
            c.Field[0] = {c.Field[empty + 1].golfer, NOT_STARTED, 0};
            c.Field[1] = {c.Field[empty + 2].golfer, NOT_STARTED, 0};
        }
        count += 2;
    }
    c.LastFieldEntry = static_cast<int16_t>(count - 1);
    for (int i = count; i < n; ++i)
        c.Field[i] = {-1, NOT_STARTED, 0};
    if (showPanel)
        RunPairingsPanel();
}

void FinishBracketWithoutHumans()
{
    CompetitionRecord& c = CompetitionState;
    for (int16_t winner : c.BracketWinners) {
        if (IsCreatedGolfer(winner))
            return;
    }
    RunCompetitionOverPanel();
    c.SavedPlayerCount = static_cast<uint8_t>(PlayerCount);
    PlayerCount = 0;
    c.PlayoffDecided = 0;
    // Each pass builds its pairs from the winners of the round before. The last pass runs with
    // CompetitionStage 2, which brings the final and the match for third place.
    do {
        c.CompetitionRound = static_cast<int16_t>(c.CompetitionRound + 1);
        c.CompetitionStage = static_cast<uint8_t>(c.CompetitionStage - 1);
        BuildNextBracketRound(0);
        StartFieldRound();
        SimulateRemainingRounds(1, c.FieldSize);
        RunMatchBoard(1);
    } while (c.CompetitionStage > 2);
    c.CompetitionRound = 4;
    RoundFinished = 1;
    c.CompetitionStage = 1;
    PlayerCount = c.SavedPlayerCount;
}

void StartPlayoffHole()
{
    HoleNumber = static_cast<uint8_t>(PickNonRepeating(0, 17, MatchPlayoffHistory));
    if (CompetitionState.PlayoffHoles == 0)
        CompetitionState.PlayoffHoles = 1;
    else
        CompetitionState.PlayoffHoles = static_cast<uint8_t>(CompetitionState.PlayoffHoles + 1);
    PlayoffHoleDecided = 0;
}

void ResetPlayoffHistories()
{
    std::memset(MatchPlayoffHistory, 0, sizeof(MatchPlayoffHistory));
    MatchPlayoffHistory[0] = 255;
    std::memset(StrokePlayoffHistory, 0, sizeof(StrokePlayoffHistory));
    StrokePlayoffHistory[0] = 255;
}
