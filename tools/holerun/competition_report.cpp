/*
 * Turns the panels of a tour or championship event into printed lines. The start takes every
 * golfer's rounds and money as a baseline, the panel runs are matched by name while watching is
 * on, and the end prints what changed. All of it shares g_report, which also gathers the golfers
 * seen in the field and their last totals as boards go by. So the start must come before the event
 * changes the roster, and the end report before the next start wipes the baselines.
 */
#include "tools/holerun/competition_report.h"

#include <cstdio>
#include <cstring>

#include "ingame_ui/boards/event_panels.h"
#include "ingame_ui/boards/winner_panels.h"
#include "ingame_ui/flow/panel_runs.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/competition/event_results.h"
#include "session/competition/standings.h"
#include "session/players.h"
#include "simulation/course/course_list.h"

namespace {

// Baselines and running notes of one event, indexed by roster number. The inField marks are only
// added during an event, so a golfer who later leaves the field still gets a rounds line at the
// end.
struct Report {
    std::vector<int> humans;
    uint16_t roundsAtStart[ROSTER_SIZE] = {};
    uint32_t moneyAtStart[ROSTER_SIZE] = {};
    int lastTotal[ROSTER_SIZE] = {};
    bool inField[ROSTER_SIZE] = {};
    int boards = 0;
    bool active = false;
};

Report g_report;

// The field size held to 0..FIELD_CAPACITY, so that loops bounded by it stay inside the Field
// array.
int FieldSize()
{
    const int size = CompetitionState.FieldSize;
    return size < 0 ? 0 : (size > FIELD_CAPACITY ? FIELD_CAPACITY : size);
}

// Guards roster indexing: field and leaderboard slots can hold numbers that are no golfer.
bool Valid(int golfer)
{
    return golfer >= 0 && golfer < ROSTER_SIZE;
}

// Season and career money together; PrintFinal subtracts the starting sum from it to get what the
// event paid.
uint32_t Money(int golfer)
{
    return GolferRoster[golfer].seasonMoney + GolferRoster[golfer].careerMoney;
}

void NoteField()
{
    // Goes over the whole capacity, not just FieldSize(), and skips slots without a valid golfer.
    for (int i = 0; i < FIELD_CAPACITY; ++i) {
        const int golfer = CompetitionState.Field[i].golfer;
        if (Valid(golfer))
            g_report.inField[golfer] = true;
    }
}

// After a round: every place with its total and the round's score.
void PrintLeaderboard()
{
    NoteField();
    std::printf("board round %d places %d\n", CompetitionState.CompetitionRound, FieldSize());
    for (int k = 0; k < FieldSize(); ++k) {
        const LeaderboardEntry& place = CompetitionState.Leaderboard[k];
        if (!Valid(place.golfer))
            continue;
        // Scores are running totals, so the round is the difference from the last board: 142 after
        // 70 gives 72. Holes of -2 marks a place whose round prints as 0 and whose stored total
        // stays as it was.
        const int round = place.score - g_report.lastTotal[place.golfer];
        if (place.holes != -2)
            g_report.lastTotal[place.golfer] = place.score;
        std::printf("place %d golfer %d score %d round %d holes %d\n", k + 1, place.golfer, place.score,
                    place.holes == -2 ? 0 : round, place.holes);
    }
}

// Sums the first `played` hole entries, at most HOLE_COUNT; the sum is a count of wins as long as
// a won hole is stored as 1.
int HolesWon(int golfer, int played)
{
    int won = 0;
    for (int h = 0; h < played && h < HOLE_COUNT; ++h)
        won += GolferRoster[golfer].holeScores[h];
    return won;
}

int MatchesOfTheRound()
{
    // Round 0 counts as 1, which also avoids a division by zero. A field of 8 gives 4 matches in
    // round 1, 4 / 2 = 2 in round 2 and 4 / 3 = 1 in round 3.
    const int round = CompetitionState.CompetitionRound > 0 ? CompetitionState.CompetitionRound : 1;
    return (FieldSize() / 2) / round;
}

// The heading prints in any case, but ReportMatches adds its lines only in a match-play tour
// event.
void PrintMatchBoard()
{
    NoteField();
    std::printf("matchboard round %d matches %d\n", CompetitionState.CompetitionRound, MatchesOfTheRound());
    ReportMatches();
}

void PrintBracket()
{
    NoteField();
    std::printf("bracket round %d\n", CompetitionState.CompetitionRound);
    // Neighbouring field entries form a pair: entries 0 and 1, then 2 and 3. The whole field is
    // walked whatever the round, and an odd last entry is left out.
    for (int p = 0; p * 2 + 1 < FieldSize(); ++p) {
        const FieldEntry& a = CompetitionState.Field[2 * p];
        const FieldEntry& b = CompetitionState.Field[(2 * p) + 1];
        if (Valid(a.golfer))
            std::printf("pair %d golfer %d golfer %d\n", p, a.golfer, b.golfer);
    }
}

// Relies on the field's order: the entries from index CutCount on are the ones that missed.
void PrintCut()
{
    std::printf("cut count %d of %d\n", CompetitionState.CutCount, FieldSize());
    for (int i = CompetitionState.CutCount; i < FieldSize(); ++i) {
        const FieldEntry& e = CompetitionState.Field[i];
        if (Valid(e.golfer))
            std::printf("missed golfer %d score %d\n", e.golfer, e.score);
    }
}

// Prints the prize the position should bring beside the money the golfer really gained, so the two
// can be compared. Only a tour event has prizes: match play gives every place one, other events
// only the places above the cut. With a CutCount of 10, k = 9 (place 10) is the last with a prize.
void PrintFinal()
{
    const bool paidAll = GameType == GameTypeMatchPlay;
    for (int k = 0; k < FieldSize(); ++k) {
        const LeaderboardEntry& place = CompetitionState.Leaderboard[k];
        if (!Valid(place.golfer))
            continue;
        const bool paid = TourMode && (paidAll || k < CompetitionState.CutCount);
        const uint32_t prize = paid ? PrizeForPosition(k) : 0;
        std::printf("final place %d golfer %d score %d prize %u paid %u\n", k + 1, place.golfer,
                    paidAll ? 0 : place.score, prize, Money(place.golfer) - g_report.moneyAtStart[place.golfer]);
    }
}

// The event's start: its field by name, then the event line.
void PrintTourEvent()
{
    for (int k = 0; k < FieldSize(); ++k) {
        const int golfer = CompetitionState.Field[k].golfer;
        if (Valid(golfer))
            std::printf("golfer %d name %s\n", golfer, GolferRoster[golfer].name);
    }
    ComputeParTotals();
    // The event number means a tour event or a championship stage; the line's first value, 1 or 0,
    // tells which.
    const int event = TourMode ? CompetitionState.TourEvent : CompetitionState.ChampionshipStage;
    std::printf("tourevent tour %d event %d field %d course %d par %d\n", TourMode ? 1 : 0, event, FieldSize(),
                CourseNumber, static_cast<int>(FrontNinePar + BackNinePar));
}

// Each pair of the draw with its label, as the pairings panel shows it.
void PrintPairings()
{
    const int pairs = PairingsPairs();
    std::printf("pairings round %d pairs %d\n", CompetitionState.CompetitionRound, pairs);
    for (int p = 0; p < pairs; ++p) {
        char label[PAIR_LABEL_SIZE];
        PairLabel(label, sizeof label, p);
        std::printf("draw %d golfer %d golfer %d label %s\n", p, CompetitionState.Field[2 * p].golfer,
                    CompetitionState.Field[(2 * p) + 1].golfer, label);
    }
}

void PrintRankings()
{
    std::printf("rankings\n");
    int pros = BuiltInProCount + CreatedProCount;
    // Bounds the walk to the length of RankingList, whatever the two counts add up to.
    pros = pros < 0 ? 0 : (pros > RANKED_GOLFERS ? RANKED_GOLFERS : pros);
    for (int i = 0; i < pros; ++i) {
        const int g = CompetitionState.RankingList[i];
        // The rank printed is the one stored in the profile, not the position in the list.
        if (Valid(g) && GolferRoster[g].category == CATEGORY_PROFESSIONAL)
            std::printf("rank %d golfer %d money %u\n", GolferRoster[g].rank, g, GolferRoster[g].seasonMoney);
    }
}

void PrintTourUpdate()
{
    for (int g = 0; g < ROSTER_SIZE; ++g)
        if (PromotedAsScratchAmateur(g))
            std::printf("tourupdate golfer %d\n", g);
}

void PrintTourCompleted()
{
    std::printf("tourcompleted leader %d\n", CompetitionState.RankingList[0]);
    // Stops at SEASON_EXCHANGES even if the count is larger, as the golfers array is read by this
    // index.
    for (int k = 0; k < LastSeasonExchange.count && k < SEASON_EXCHANGES; ++k)
        std::printf("cancelled golfer %d\n", LastSeasonExchange.golfers[k]);
}

// Compares the text of the name, so a panel renamed elsewhere would lose its lines without any
// error.
bool Is(const PanelRun& run, const char* name)
{
    return std::strcmp(run.name, name) == 0;
}

}  // namespace

void ReportPanelRun(const PanelRun& run)
{
    if (!g_report.active)
        return;
    // Both boards also run with arg 0 at the start of a round; only arg 1, after a round, prints,
    // or each round would be reported twice.
    if (Is(run, "LeaderboardPanel") && run.arg == 1)
        PrintLeaderboard();
    else if (Is(run, "MatchBoardPanel") && run.arg == 1)
        PrintMatchBoard();
    else if (Is(run, "PairingsPanel")) {
        if (GameType == GameTypeMatchPlay)
            PrintBracket();
        PrintPairings();
    } else if (Is(run, "MissedCutPanel"))
        PrintCut();
    else if (Is(run, "CompetitionOverPanel"))
        std::printf("competition over round %d\n", CompetitionState.CompetitionRound);
    else if (Is(run, "EventResultPanel"))
        PrintFinal();
    else if (Is(run, "AmateurWinnerPanel")) {
        std::printf("winner golfer %d\n", EventWinner());
        PrintFinal();
    } else if (Is(run, "ProWinnerPanel"))
        std::printf("winner golfer %d\n", EventWinner());
    else if (Is(run, "TourEventPanel"))
        PrintTourEvent();
    else if (Is(run, "RankingsPanel"))
        PrintRankings();
    else if (Is(run, "TourUpdatePanel"))
        PrintTourUpdate();
    else if (Is(run, "TourCompletedPanel"))
        PrintTourCompleted();
    else if (Is(run, "MatchResultPanel")) {
        // The argument names the winning side, and anything but 1 counts as side 0; the loser is
        // then the other seat, 1 - side.
        const int side = run.arg == 1 ? 1 : 0;
        std::printf("matchresult side %d winner %d loser %d\n", side, Players[side].golfer, Players[1 - side].golfer);
    } else if (Is(run, "DayCompletedPanel"))
        std::printf("dayover round %d\n", CompetitionState.CompetitionRound);
}

// Does not look at the active flag, so it can also be called while the panels are not watched.
void ReportMatches()
{
    if (!TourMode || GameType != GameTypeMatchPlay)
        return;
    const int pairs = MatchesOfTheRound();
    // At most eight matches are read, even when the field would give more.
    for (int p = 0; p < pairs && p < 8; ++p) {
        const FieldEntry& a = CompetitionState.Field[2 * p];
        const FieldEntry& b = CompetitionState.Field[(2 * p) + 1];
        if (!Valid(a.golfer) || !Valid(b.golfer))
            continue;
        // 0xFF in holes stands for a match with no holes to count, so it prints as 0 played and
        // 0-0 won rather than 255.
        const int played = a.holes == 0xFF ? 0 : a.holes;
        std::printf("match %d golfer %d golfer %d holes %d won %d-%d result %d-%d\n", p, a.golfer, b.golfer, played,
                    HolesWon(a.golfer, played), HolesWon(b.golfer, played), CompetitionState.MatchResults[p][0],
                    CompetitionState.MatchResults[p][1]);
    }
}

void StartCompetitionReport(const std::vector<int>& humans, bool resumed)
{
    // Starts from an empty report, so no totals or field marks of an earlier event carry over.
    g_report = Report{};
    g_report.humans = humans;
    for (int g = 0; g < ROSTER_SIZE; ++g) {
        g_report.roundsAtStart[g] = GolferRoster[g].rounds;
        g_report.moneyAtStart[g] = Money(g);
    }
    // A fresh event's field is not noted yet: the entries may still be an earlier event's, and
    // their golfers would get rounds lines at the end. The boards note it later.
    if (resumed)
        NoteField();
    g_report.active = true;
}

// `hole` counts from 0 and prints from 1. The leader is whoever stands first on the leaderboard at
// that moment.
void ReportPlayoffHole(int hole)
{
    std::printf("playoff hole %d holes %d decided %d leader %d base %d\n", hole + 1, CompetitionState.PlayoffHoles,
                CompetitionState.PlayoffDecided, CompetitionState.Leaderboard[0].golfer, CompetitionState.PlayoffBaseScore);
}

void ReportCompetitionEnd()
{
    std::printf("event tourevent %d championshipstage %d\n", CompetitionState.TourEvent, CompetitionState.ChampionshipStage);
    for (int golfer : g_report.humans) {
        if (!Valid(golfer))
            continue;
        const GolferProfile& g = GolferRoster[golfer];
        std::printf("human golfer %d money %u career %u rank %d handicap %d category %d\n", golfer, g.seasonMoney,
                    g.careerMoney, g.rank, g.handicap, g.category);
    }
    for (int golfer = 0; golfer < ROSTER_SIZE; ++golfer) {
        // The roster's rounds counter runs across events, so the baseline is taken off: 12 at the
        // start and 16 now print as 4 played.
        if (g_report.inField[golfer])
            std::printf("rounds golfer %d played %d\n", golfer, GolferRoster[golfer].rounds - g_report.roundsAtStart[golfer]);
    }
}

void StopCompetitionReport()
{
    // Only the flag is cleared; baselines and field marks stay until the next start.
    g_report.active = false;
}
