/*
 * Turns the scores of a competition into standings, prizes, golfer statistics, rankings and
 * handicaps, and closes rounds and events. Everything works in place on the shared
 * CompetitionState and GolferRoster, where leaderboard and ranking entries refer to golfers by
 * roster index. SortLeaderboard has to order the field first, because prize sharing and the choice
 * of the winner rely on that order. FinishCompetitionRound then either moves a tour on to its next
 * round or closes the event: statistics first, then handicaps and rankings, then the event
 * counters and the golfer counts.
 */
#include "session/competition/standings.h"

#include <cstring>
#include <initializer_list>
#include <utility>

#include "ingame_ui/flow/panel_runs.h"
#include "media/commentary/event_commentary.h"
#include "session/competition/competition_state.h"
#include "session/competition/cut_bracket_playoff.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/rule_helpers.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"

const uint8_t RatingTable[RATING_STEPS] = {80, 75, 70, 60, 55, 45, 35, 20, 10, 0};

namespace {

// MISSED_CUT and NOT_STARTED are stored in an entry's holes in place of a hole count, so holes
// must be tested for them before it is used as a number.
constexpr int16_t MISSED_CUT = -2;
constexpr int16_t NOT_STARTED = -1;
constexpr int HANDICAP_MAX = 28;

// The stored size is clamped to 0..FIELD_CAPACITY, so loops over the field stay inside the
// leaderboard whatever the state holds.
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

// Null when the entry's golfer index lies outside the roster; callers skip such entries. The place
// itself is not checked, so it must already be a valid leaderboard index.
GolferProfile* GolferAt(int place)
{
    const int golfer = CompetitionState.Leaderboard[place].golfer;
    return ValidGolfer(golfer) ? &GolferRoster[golfer] : nullptr;
}

// The statistics words that hold signed values.
int16_t Signed(uint16_t value)
{
    return static_cast<int16_t>(value);
}

// Counterpart of Signed: a negative value is kept as its 16-bit pattern, so -3 is stored as 65533
// and Signed reads -3 back.
uint16_t Word(int value)
{
    return static_cast<uint16_t>(static_cast<int16_t>(value));
}

int Strokes(int golfer, int lastHoles)
{
    int sum = 0;
    for (int h = HOLE_COUNT - lastHoles; h < HOLE_COUNT; ++h)
        sum += GolferRoster[golfer].holeScores[h];
    return sum;
}

// Season and career money are added in 64 bits so that the sum cannot wrap. Season money joins
// career money only when the season closes, so nothing is counted twice.
uint64_t Money(int golfer)
{
    const GolferProfile& g = GolferRoster[golfer];
    return static_cast<uint64_t>(g.seasonMoney) + g.careerMoney;
}

// Number of leading ranking places that belong to professionals, limited to the length of the
// list.
int ProfessionalPlaces()
{
    const int pros = BuiltInProCount + CreatedProCount;
    if (pros < 0)
        return 0;
    return pros > RANKED_GOLFERS ? RANKED_GOLFERS : pros;
}

bool RankingGolfersValid()
{
    for (int16_t golfer : CompetitionState.RankingList) {
        if (!ValidGolfer(golfer))
            return false;
    }
    return true;
}

int RatingOf(int step)
{
    if (step < 0)
        step = 0;
    if (step >= RATING_STEPS)
        step = RATING_STEPS - 1;
    return RatingTable[step];
}

// Halves handicaps up to 12 and takes a third of higher ones, dropping the fraction: 12 gives step
// 6, 28 gives step 9.
int HandicapStep(int handicap)
{
    return handicap > 12 ? handicap / 3 : handicap / 2;
}

// Rebuilds the four counts from the categories instead of adjusting them, with the first created
// golfer as the dividing index. Any category other than professional counts as amateur.
void RecountGolfers()
{
    const int first = FirstCreatedGolfer();
    int builtInPros = 0;
    int builtInAmateurs = 0;
    int createdPros = 0;
    int createdAmateurs = 0;
    for (int g = 0; g < ROSTER_SIZE; ++g) {
        const bool pro = GolferRoster[g].category == CATEGORY_PROFESSIONAL;
        if (g < first)
            (pro ? builtInPros : builtInAmateurs) += 1;
        else
            (pro ? createdPros : createdAmateurs) += 1;
    }
    BuiltInProCount = static_cast<int16_t>(builtInPros);
    BuiltInAmateurCount = static_cast<int16_t>(builtInAmateurs);
    CreatedProCount = static_cast<int16_t>(createdPros);
    CreatedAmateurCount = static_cast<int16_t>(createdAmateurs);
    for (int g = first < 0 ? 0 : first; g < ROSTER_SIZE; ++g) {
        GolferProfile& golfer = GolferRoster[g];
        // A golfer whose status bits are all set keeps them; for the others only the status bits
        // are rewritten and the rest of lookBits stays.
        if ((golfer.lookBits & LOOK_STATUS_MASK) == LOOK_STATUS_MASK)
            continue;
        const uint8_t status = golfer.category == CATEGORY_PROFESSIONAL ? 0 : 1;
        golfer.lookBits = static_cast<uint8_t>((golfer.lookBits & ~LOOK_STATUS_MASK) | status);
    }
}

// Average and total over the event, as the event result leaves them.
void CloseStrokePlayStatistics()
{
    for (int place = 0; place < FieldSize(); ++place) {
        GolferProfile* golfer = GolferAt(place);
        if (!golfer)
            continue;
        if (golfer->averageScore == 255)
            golfer->averageScore = 0;
        // Without a counted round there is nothing to divide by: the best round stands in as the
        // average, and this event's score is not added to the total.
        if (golfer->rounds == 0) {
            golfer->totalScore = 0;
            golfer->rounds = 1;
            golfer->averageScore = golfer->bestRound;
            continue;
        }
        int score = CompetitionState.Leaderboard[place].score;
        // Championship leaderboard scores have the handicap taken off by SortLeaderboard; adding
        // it back gives the score actually played.
        if (ChampionshipMode)
            score += golfer->handicap;
        golfer->totalScore = Word(Signed(golfer->totalScore) + score);
        // The division truncates toward zero, so a total of -7 over 2 rounds gives an average of
        // -3.
        golfer->averageScore = Word(Signed(golfer->totalScore) / static_cast<int>(golfer->rounds));
    }
}

// Adds one to the chosen counter of each valid golfer on the leaderboard, including those who
// missed the cut.
void CountOnLeaderboard(uint16_t GolferProfile::* counter)
{
    for (int place = 0; place < FieldSize(); ++place) {
        if (GolferProfile* golfer = GolferAt(place))
            golfer->*counter = static_cast<uint16_t>(golfer->*counter + 1);
    }
}

// Credits the golfer in place 0 with the win and moves TourEvent on. seasonOver is set only by the
// last regular event, and FinishCompetitionRound then moves the season money.
void CloseTourEvent(bool& seasonOver)
{
    if (GolferProfile* winner = GolferAt(0))
        winner->tourWins = static_cast<uint16_t>(winner->tourWins + 1);
    if (CompetitionState.TourEvent == EVENTS_PER_SEASON - 1) {
        RunRankingsPanel();
        RunTourCompletedPanel();
        CountOnLeaderboard(&GolferProfile::seasons);
        // Reads the ranking list as UpdateRankingsAndHandicaps has just sorted it: a created
        // golfer in the first eight leads to the invitational, otherwise the next season starts at
        // event 0.
        CompetitionState.TourEvent = HumanInRankingTop8() ? INVITATIONAL_EVENT : 0;
        seasonOver = true;
    } else if (CompetitionState.TourEvent < EVENTS_PER_SEASON - 1) {
        CompetitionState.TourEvent = static_cast<int8_t>(CompetitionState.TourEvent + 1);
    } else {
        CompetitionState.TourEvent = 0;
    }
}

void CloseChampionshipEvent()
{
    if (GolferProfile* winner = GolferAt(0))
        winner->championshipWins = static_cast<uint16_t>(winner->championshipWins + 1);
    if (CompetitionState.ChampionshipStage >= CHAMPIONSHIP_EVENTS - 1) {
        CompetitionState.ChampionshipStage = 0;
        CountOnLeaderboard(&GolferProfile::championshipSeasons);
    } else {
        CompetitionState.ChampionshipStage = 1;
    }
    // Handicaps were already updated for this event, so a created amateur who has just reached 0
    // is found here. The panel runs once, however many qualify.
    for (int g = FirstCreatedGolfer(); g < ROSTER_SIZE; ++g) {
        if (g >= 0 && GolferRoster[g].category == CATEGORY_AMATEUR && GolferRoster[g].handicap == 0) {
            RunTourUpdatePanel();
            break;
        }
    }
}

}  // namespace

// Orders by lowest score, then by most holes played, then puts created golfers ahead of built-in
// ones. Each later stage exchanges only entries the earlier stages left level, so it cannot undo
// them.
void SortLeaderboard()
{
    LeaderboardEntry* board = CompetitionState.Leaderboard;
    const int n = FieldSize();
    // Entries that missed the cut keep their place. Since only neighbours are exchanged, no other
    // entry moves past them.
    auto still = [&](int place) { return board[place].holes == MISSED_CUT; };
    if (ChampionshipMode) {
        // Changes the stored score: 5 with a handicap of 8 becomes -3. The scores must come in
        // without the handicap taken off, since a second call would subtract it again.
        for (int place = 0; place < n; ++place) {
            if (ValidGolfer(board[place].golfer))
                board[place].score = static_cast<int16_t>(board[place].score - GolferRoster[board[place].golfer].handicap);
        }
    }
    for (int i = 1; i < n; ++i) {
        for (int j = n - 1; j >= i; --j) {
            if (!still(j - 1) && !still(j) && board[j - 1].score > board[j].score)
                std::swap(board[j - 1], board[j]);
        }
    }
    // At equal scores, an entry with 14 holes played goes ahead of one with 10.
    for (int pass = 0; pass < n; ++pass) {
        for (int b = 0; b + 1 < n; ++b) {
            if (!still(b) && !still(b + 1) && board[b].score == board[b + 1].score && board[b + 1].holes > board[b].holes)
                std::swap(board[b], board[b + 1]);
        }
    }
    for (int pass = 0; pass < n; ++pass) {
        for (int b = 0; b + 1 < n; ++b) {
            if (still(b) || still(b + 1) || board[b].score != board[b + 1].score || board[b].holes != board[b + 1].holes)
                continue;
            // Two created golfers still level are separated by CountBack; two built-in ones keep
            // their present order.
            const bool firstCreated = IsCreatedGolfer(board[b].golfer);
            const bool secondCreated = IsCreatedGolfer(board[b + 1].golfer);
            const bool exchange = (secondCreated && !firstCreated) ||
                                  (firstCreated && secondCreated && CountBack(board[b].golfer, board[b + 1].golfer) == 1);
            if (exchange)
                std::swap(board[b], board[b + 1]);
        }
    }
}

// Returns 1 when b belongs ahead of a, otherwise 0. The last nine holes decide first, then the
// last six, then the last three: 37 strokes for a against 36 for b gives 1 at once.
int CountBack(int a, int b)
{
    if (!ValidGolfer(a) || !ValidGolfer(b))
        return 0;
    for (int k : {9, 6, 3}) {
        const int sumA = Strokes(a, k);
        const int sumB = Strokes(b, k);
        if (sumA != sumB)
            return sumA > sumB ? 1 : 0;
    }
    // Still level, so the names decide alphabetically. Identical names give 0, which keeps the
    // order and prevents endless exchanging.
    const char* nameA = GolferRoster[a].name;
    const char* nameB = GolferRoster[b].name;
    return std::strncmp(nameA, nameB, GOLFER_NAME_SIZE) > 0 ? 1 : 0;
}

// Works out the round from the running event score less the score remembered after the previous
// round: -5 now and -2 before make a round of -3.
void UpdateRoundStatistics()
{
    for (int place = 0; place < FieldSize(); ++place) {
        const LeaderboardEntry& entry = CompetitionState.Leaderboard[place];
        GolferProfile* golfer = GolferAt(place);
        // Only golfers who played the round: not those who have not started, nor
        // those who missed the cut.
        if (!golfer || entry.holes == NOT_STARTED || entry.holes == MISSED_CUT)
            continue;
        golfer->rounds = static_cast<uint16_t>(golfer->rounds + 1);
        int16_t& previous = CompetitionState.PreviousRoundScore[entry.golfer];
        int round = entry.score - previous;
        if (ChampionshipMode)
            round += golfer->handicap;
        const bool firstSeason = golfer->seasons == 0 && golfer->championshipSeasons == 0;
        if (round < Signed(golfer->bestRound) || firstSeason)
            golfer->bestRound = Word(round);
        // Remembered for the next round's difference, so this function must run exactly once per
        // round; a second run would count another round for the golfer.
        previous = entry.score;
    }
}

// Golfers with equal scores share the prizes of the places they occupy: prizes of 100 and 60 for
// two tied places pay 80 each, with any fraction dropped. A place outside the table pays 0.
uint32_t PrizeForPosition(int place)
{
    if (place < 0 || place >= FIELD_CAPACITY)
        return 0;
    const uint32_t* table = CompetitionState.PrizeTable;
    if (GameType == GameTypeMatchPlay)
        return table[place];
    // A decided playoff has settled the first two places, so each keeps its own prize even at
    // equal scores, and sharing starts from the third.
    const int start = CompetitionState.PlayoffDecided ? 2 : 0;
    if (place < start)
        return table[place];
    const int n = FieldSize();
    const int16_t score = CompetitionState.Leaderboard[place].score;
    int first = start;
    while (first < n && CompetitionState.Leaderboard[first].score != score)
        ++first;
    // No field entry from start on has this score, as can happen for a place beyond the field; the
    // plain table prize is used and a division by zero avoided.
    if (first >= n)
        return table[place];
    uint64_t sum = 0;
    int count = 0;
    for (int k = first; k < n && CompetitionState.Leaderboard[k].score == score; ++k) {
        sum += table[k];
        ++count;
    }
    return static_cast<uint32_t>(sum / static_cast<uint64_t>(count));
}

// Puts professionals ahead of all others, then sorts one part by mode: the amateurs in a
// championship, the professionals by money on tour. Ranks are then renumbered from 1.
void SortRankingList()
{
    int16_t* list = CompetitionState.RankingList;
    // A list from a damaged file is left as it is rather than read outside the roster.
    if (!RankingGolfersValid())
        return;
    for (int pass = 0; pass < RANKED_GOLFERS - 1; ++pass) {
        for (int j = 0; j + 1 < RANKED_GOLFERS; ++j) {
            if (GolferRoster[list[j]].category != CATEGORY_PROFESSIONAL &&
                GolferRoster[list[j + 1]].category == CATEGORY_PROFESSIONAL)
                std::swap(list[j], list[j + 1]);
        }
    }
    const int pros = ProfessionalPlaces();
    if (ChampionshipMode) {
        const int passes = BuiltInAmateurCount + CreatedAmateurCount;
        for (int pass = 0; pass < passes; ++pass) {
            for (int j = pros; j + 1 < RANKED_GOLFERS; ++j) {
                const GolferProfile& x = GolferRoster[list[j]];
                const GolferProfile& y = GolferRoster[list[j + 1]];
                const int16_t averageX = Signed(x.averageScore);
                const int16_t averageY = Signed(y.averageScore);
                // A higher handicap moves down only if its average is not the better one: handicap
                // 10 with average 4 drops behind 8 with 4, but with average 3 it stays ahead.
                if ((x.handicap > y.handicap && averageX >= averageY) || (x.handicap == y.handicap && averageX > averageY))
                    std::swap(list[j], list[j + 1]);
            }
        }
    } else if (TourMode) {
        // As many passes as the professional part has places: the money list ends sorted.
        for (int pass = 0; pass < pros; ++pass) {
            for (int j = 0; j + 1 < pros; ++j) {
                if (Money(list[j]) < Money(list[j + 1]))
                    std::swap(list[j], list[j + 1]);
            }
        }
    }
    for (int place = 0; place < RANKED_GOLFERS; ++place) {
        GolferProfile& golfer = GolferRoster[list[place]];
        golfer.rank = static_cast<uint8_t>(place + 1);
        golfer.previousRank = golfer.rank;
        golfer.previousHandicap = Word(golfer.handicap);
    }
}

void UpdateRankingsAndHandicaps()
{
    const int n = FieldSize();
    if (ChampionshipMode && GameType == GameTypeStrokePlay) {
        for (int place = 0; place < n; ++place) {
            GolferProfile* golfer = GolferAt(place);
            if (!golfer)
                continue;
            const int score = CompetitionState.Leaderboard[place].score;
            // The divisor follows the handicap held before the event, and fractions are dropped:
            // 10 with a score of 5 becomes 12, 18 with -7 becomes 16.
            int handicap = golfer->handicap + (golfer->handicap > 12 ? score / 3 : score / 2);
            if (handicap < 0)
                handicap = 0;
            if (handicap > HANDICAP_MAX)
                handicap = HANDICAP_MAX;
            golfer->handicap = static_cast<int8_t>(handicap);
        }
    }
    // Must follow the handicap changes, which the championship order depends on, and precede the
    // ratings, which read the new rank.
    SortRankingList();
    for (int place = 0; place < n; ++place) {
        GolferProfile* golfer = GolferAt(place);
        if (!golfer)
            continue;
        // Ten ranks share a step, so rank 25 is step 2 with a base of 70, before the random part
        // is added.
        golfer->rankRating = static_cast<uint16_t>(RatingOf(golfer->rank / 10) + RandomBelow(9));
        golfer->handicapRating = static_cast<uint16_t>(RatingOf(HandicapStep(golfer->handicap)) + RandomBelow(9));
    }
}

int HumanInRankingTop8()
{
    for (int place = 0; place < 8; ++place) {
        if (IsCreatedGolfer(CompetitionState.RankingList[place]))
            return 1;
    }
    return 0;
}

void ShowEndOfRoundResults()
{
    if (DemoMode || GameType == GameTypePractice)
        return;
    if (TourMode || ChampionshipMode) {
        RestorePlayoffTotals();
        if (TourMode && GameType == GameTypeMatchPlay) {
            // The winner of the deciding match is written to leaderboard place 0, where
            // CloseTourEvent looks for him. Only the golfer changes; the entry's score and holes
            // stay.
            if (CompetitionState.MatchResults[1][0] != 0)
                CompetitionState.Leaderboard[0].golfer = CompetitionState.Field[2].golfer;
            else if (CompetitionState.MatchResults[1][1] != 0)
                CompetitionState.Leaderboard[0].golfer = CompetitionState.Field[3].golfer;
        }
        if (CompetitionState.CompetitionRound >= 4 || ChampionshipMode)
            RunFinalResultPanel();
        else
            RunDayCompletedPanel();
        return;
    }
    const bool skins = GameType == GameTypeSkins;
    if (skins || (GameType == GameTypeStrokePlay && PlayerCount >= 2)) {
        const int count = PlayerCount > MAX_PLAYERS ? MAX_PLAYERS : PlayerCount;
        for (int i = 0; i < count; ++i) {
            HoleWinner = -1;
            if ((skins && Players[i].skinsMoney > 0) || (!skins && Players[i].score < 255))
                HoleWinner = static_cast<int8_t>(i);
        }
    }
    PlayEndOfRoundCommentary();
    RunFinalResultPanel();
}

// Returns 0 when another tour round follows, leaving RoundFinished untouched; otherwise clears
// RoundFinished and returns SessionOver.
int FinishCompetitionRound()
{
    if (!TourMode && !ChampionshipMode) {
        RoundFinished = 0;
        return SessionOver;
    }
    if (TourMode && !ChampionshipMode && CompetitionState.CompetitionRound < 4) {
        CompetitionState.CompetitionRound = static_cast<int16_t>(CompetitionState.CompetitionRound + 1);
        CompetitionState.CompetitionStage = static_cast<uint8_t>(CompetitionState.CompetitionStage - 1);
        SessionOver = 0;
        return 0;
    }
    if (TourMode) {
        RunEventResultPanel();
        CountOnLeaderboard(&GolferProfile::tourEvents);
    } else {
        CountOnLeaderboard(&GolferProfile::championshipEvents);
    }
    // Has to run before the handicaps change, because it adds back the same handicap that was
    // taken off the leaderboard scores.
    if (GameType == GameTypeStrokePlay)
        CloseStrokePlayStatistics();
    UpdateRankingsAndHandicaps();
    bool seasonOver = false;
    if (TourMode)
        CloseTourEvent(seasonOver);
    else
        CloseChampionshipEvent();
    RecountGolfers();
    if (seasonOver) {
        // Covers the whole roster, not just this field. The ranking was sorted earlier on season
        // plus career money, a sum this transfer leaves unchanged.
        for (GolferProfile& golfer : GolferRoster) {
            golfer.careerMoney += golfer.seasonMoney;
            golfer.seasonMoney = 0;
        }
    }
    RoundFinished = 0;
    return SessionOver;
}
