/*
 * Plays the holes of the computer golfers by random draw and keeps the pairs of a round moving
 * around the human ones. AdvancePairHole counts a hole up and has SimulatePairHole draw a result
 * for both sides. After a human pair's hole, AdvanceFieldAfterHole moves other pairs on and picks
 * the human pair that plays next; once none can play, it finishes the round.
 * SimulateRemainingRounds plays whole rounds without a human turn. The cursors in CompetitionState
 * carry the walk from one call to the next, so an interrupted walk can resume.
 */
#include "session/competition/field_simulation.h"

#include <initializer_list>

#include "session/competition/competition_rounds.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/rule_helpers.h"
#include "session/competition/standings.h"
#include "session/stroke_rules.h"
#include "platform/core/random.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/weather.h"

// Results against par, ten equally likely ones per row; the row index is 5 * grade + class. In set
// 3 the first row adds up to -6, which is -0.6 a hole or about 11 under par over 18 holes, while
// the last row of set 1 adds up to +6.
const int16_t ScoreRowSets[SCORE_ROW_SETS][SCORE_ROWS][SCORE_ROW_RESULTS] = {
    {   // set 1
        { 0,  0,  0,  0, -1,  0,  1,  0,  0,  0},  // grade 0, class 0
        { 0,  0, -1,  0,  0,  0,  0,  1,  0,  0},  // grade 0, class 1
        { 0,  0, -1,  0,  0,  1,  0,  0,  1,  0},  // grade 0, class 2
        { 0,  0, -1,  0,  0,  0,  0,  1,  0,  1},  // grade 0, class 3
        { 0,  0,  0,  0, -1,  0,  0,  1,  0,  2},  // grade 0, class 4
        { 0, -1,  0,  0,  1,  0,  0,  1,  0,  0},  // grade 1, class 0
        { 0,  0,  0, -1,  0,  0,  0,  1,  0,  1},  // grade 1, class 1
        { 0, -1,  0,  1,  0,  0,  0,  0,  1,  0},  // grade 1, class 2
        { 0, -1,  0,  1,  0,  0,  1,  0,  0,  0},  // grade 1, class 3
        { 0,  1,  0,  0,  0,  0,  1,  0, -1,  0},  // grade 1, class 4
        { 1, -1,  0,  1,  0,  1,  0,  2,  0,  0},  // grade 2, class 0
        { 1,  0,  1,  0, -1,  0,  2,  0,  0,  0},  // grade 2, class 1
        { 1,  1,  0,  0,  0,  0,  0,  0,  0,  0},  // grade 2, class 2
        { 1,  1,  1,  0,  0,  1,  0,  0,  2,  0},  // grade 2, class 3
        { 1,  0,  2,  0,  1,  0,  0,  2,  0,  0},  // grade 2, class 4
    },
    {   // set 2
        { 0, -2,  0,  0, -1,  0,  0,  1,  0,  1},  // grade 0, class 0
        { 0,  0, -1,  0,  0,  1,  0,  1,  0, -1},  // grade 0, class 1
        { 0,  0, -1,  0,  0,  0,  0,  0,  1,  0},  // grade 0, class 2
        { 0,  0, -1,  0,  0,  0,  0,  1,  0,  1},  // grade 0, class 3
        { 0,  0,  0,  0, -1,  0,  0,  1,  0,  2},  // grade 0, class 4
        { 0, -1,  0,  0,  0,  0,  0,  1,  0,  0},  // grade 1, class 0
        { 0,  0,  0, -1,  0,  0,  0,  1,  0,  0},  // grade 1, class 1
        { 0, -1,  0,  1,  0, -1,  0,  0,  1,  0},  // grade 1, class 2
        { 0, -1,  0,  1,  0,  0,  1,  0,  0,  0},  // grade 1, class 3
        { 0,  1,  0,  0,  0,  0,  2,  0,  0,  0},  // grade 1, class 4
        { 0, -1,  0,  1,  0,  0,  0,  2,  0,  0},  // grade 2, class 0
        { 0,  0,  1,  0, -1,  0,  2,  0,  0,  0},  // grade 2, class 1
        { 0,  1,  0,  0,  2,  0,  0,  0,  0,  0},  // grade 2, class 2
        { 0,  1,  1,  0,  0,  1,  0,  0,  2,  0},  // grade 2, class 3
        { 0,  0,  2,  0,  1,  0,  0,  2,  0,  0},  // grade 2, class 4
    },
    {   // set 3
        { 0, -1,  0, -1,  0, -1,  0, -1,  0, -2},  // grade 0, class 0
        { 0, -1,  0,  0, -1,  0,  0, -1,  0, -2},  // grade 0, class 1
        { 0,  0, -1,  0,  0,  0, -1,  0,  1,  0},  // grade 0, class 2
        { 0, -1,  0,  0,  1,  0,  0, -1,  0,  0},  // grade 0, class 3
        { 0,  0, -1,  0,  2,  0,  1,  0,  0,  0},  // grade 0, class 4
        { 0, -1,  0, -1,  0, -2,  0,  0, -1,  0},  // grade 1, class 0
        { 0,  0, -1,  0,  0,  1,  0,  0, -2,  0},  // grade 1, class 1
        { 0, -1,  0,  1,  0,  1,  0, -1,  0,  0},  // grade 1, class 2
        { 0,  1,  0, -1,  0,  0,  0,  0,  0,  0},  // grade 1, class 3
        { 0, -1,  0,  1,  0,  0,  1,  0,  0,  0},  // grade 1, class 4
        { 0,  0,  1,  0,  0,  0, -1,  0,  1,  0},  // grade 2, class 0
        { 0, -1,  0,  0,  1,  0,  0, -1,  0,  1},  // grade 2, class 1
        { 0,  1,  0,  0,  0,  0, -1,  0,  0,  0},  // grade 2, class 2
        { 0,  2,  0, -1,  0,  0,  0,  1,  0,  0},  // grade 2, class 3
        { 0,  2,  0,  0,  2,  0,  0,  0,  1,  0},  // grade 2, class 4
    },
};

const uint8_t WeatherConditionTable[12][4] = {
    {0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 1}, {3, 1, 0, 0}, {4, 0, 1, 1}, {5, 0, 1, 1},
    {6, 1, 1, 0}, {7, 1, 1, 0}, {8, 1, 1, 1}, {9, 1, 1, 1}, {10, 2, 1, 1}, {11, 1, 2, 2},
};
// In ascending order, because shorter holes draw from the front of the table only.
const int16_t DriveLengthTable[8] = {180, 200, 210, 230, 250, 270, 290, 305};
// Keeps side A's result until side B has drawn, when MarkMatchHole compares the two.
int16_t MatchResultSlots[2] = {0, 0};

namespace {

constexpr uint8_t NOT_STARTED = 0xFF;
constexpr uint8_t MISSED_CUT = 0xFE;
constexpr int SIDE_A = 0;
constexpr int SIDE_B = 1;
constexpr int MATCH_PAIRS = 8;
constexpr int FALLBACK_PAR = 4;  // a hole missing from the course list plays as a par 4

const FieldSimulationCalls REAL_CALLS = {SimulatePairHole, SwitchToPlayingPair};
FieldSimulationCalls g_calls = REAL_CALLS;

int Pairs()
{
    int size = CompetitionState.FieldSize;
    if (size < 0)
        size = 0;
    if (size > FIELD_CAPACITY)
        size = FIELD_CAPACITY;
    return size / 2;
}

FieldEntry& Entry(int pair, int side)
{
    return CompetitionState.Field[(2 * pair) + side];
}

bool ValidGolfer(int golfer)
{
    return golfer >= 0 && golfer < ROSTER_SIZE;
}

// An unusable pattern or period reads as pattern 0, period 1. A grade of 3 or more becomes 0,
// which keeps the score row within 0 to 14.
int ConditionGrade()
{
    int pattern = WeatherPattern;
    int period = DayPeriod;
    if (pattern < 0 || pattern >= WEATHER_PATTERN_COUNT || period < 1 || period > 3) {
        pattern = 0;
        period = 1;
    }
    const int grade = WeatherConditionTable[pattern][period];
    return grade >= 3 ? 0 : grade;
}

// The par of hole index `hole` as the simulated golfer plays it: in the invitational
// the hole's own course.
int ParOf(int hole)
{
    // The hole counts from 0 here, while the simulation functions number holes from 1.
    int course = CourseNumber;
    if (TourMode && CompetitionState.TourEvent == INVITATIONAL_EVENT && hole >= 0 && hole < HOLE_COUNT)
        course = InvitationalCourseTable[hole];
    const HoleSlot* slot = hole >= 0 ? CourseGetHoleSlot(CourseListFind(Courses, static_cast<uint32_t>(course)), static_cast<uint32_t>(hole)) : nullptr;
    return slot ? slot->par : FALLBACK_PAR;
}

int HolesWon(int golfer, int played)
{
    if (!ValidGolfer(golfer))
        return 0;
    if (played > HOLE_COUNT)
        played = HOLE_COUNT;
    int won = 0;
    for (int h = 0; h < played; ++h)
        won += GolferRoster[golfer].holeScores[h];
    return won;
}

int HolesPlayed(const FieldEntry& entry)
{
    return entry.holes == NOT_STARTED ? 0 : entry.holes;
}

// Side B has drawn: this pair's two results of this hole decide it and may end the match.
void MarkMatchHole(int hole, int pair)
{
    const FieldEntry& a = Entry(pair, SIDE_A);
    const FieldEntry& b = Entry(pair, SIDE_B);
    const int16_t resultA = MatchResultSlots[SIDE_A];
    const int16_t resultB = MatchResultSlots[SIDE_B];
    // The lower result wins the hole; equal results give both sides 0, a halved hole.
    if (hole >= 1 && hole <= HOLE_COUNT) {
        if (ValidGolfer(a.golfer))
            GolferRoster[a.golfer].holeScores[hole - 1] = resultA < resultB ? 1 : 0;
        if (ValidGolfer(b.golfer))
            GolferRoster[b.golfer].holeScores[hole - 1] = resultB < resultA ? 1 : 0;
    }
    // The counts already include this hole, because AdvancePairHole raises them before the draw.
    // With 16 played and 6 holes won against 3, the lead of 3 beats the 2 left, so 16 is stored as
    // side A's result.
    const int holesA = HolesPlayed(a);
    const int holesB = HolesPlayed(b);
    const int wonA = HolesWon(a.golfer, holesA);
    const int wonB = HolesWon(b.golfer, holesA);
    int16_t* results = CompetitionState.MatchResults[pair];
    if (wonA - wonB > HOLE_COUNT - holesA)
        results[SIDE_A] = static_cast<int16_t>(holesA);
    if (wonB - wonA > HOLE_COUNT - holesB)
        results[SIDE_B] = static_cast<int16_t>(holesB);
    // A simulated match does not stay level: when neither side has a result after the last hole, a
    // random one gets 18.
    if (hole == HOLE_COUNT && results[SIDE_A] == 0 && results[SIDE_B] == 0)
        results[Random() % 2] = HOLE_COUNT;
}

void Advance(int pair)
{
    if (!PairHasHuman(pair))
        AdvancePairHole(pair);
}

// PlayingPair has to be set first, as the switch loads the pair it names.
void SwitchTo(int pair)
{
    CompetitionState.PlayingPair = static_cast<int16_t>(pair);
    g_calls.switchToPlayingPair();
}

void GrowTeeWindow(int pairs)
{
    if (CompetitionState.PlayingPair + CompetitionState.TeeWindow < pairs)
        CompetitionState.TeeWindow = static_cast<int16_t>(CompetitionState.TeeWindow + 1);
}

// The first human pair that can still play, or -1.
int HumanPairStillPlaying(int pairs)
{
    for (int p = 0; p < pairs; ++p) {
        if (PairHasHuman(p) && PairCanPlay(p))
            return p;
    }
    return -1;
}

// No human pair behind the window can reach it this cycle: the field moves on hole by
// hole until that pair tees off, and it leads the human pairs from then on.
void BringOnLaterHumanPair(int human)
{
    CompetitionRecord& c = CompetitionState;
    // With first human pair 2, a window of 1 and pair 5 to bring on, the first step moves pair 3
    // and the second moves pairs 3 and 4. Pair 3 gains two holes and pair 4 one, which keeps them
    // spaced out ahead of pair 5.
    while (human > c.FirstHumanPair + c.TeeWindow) {
        c.TeeWindow = static_cast<int16_t>(c.TeeWindow + 1);
        for (int d = c.FirstHumanPair + 1; d <= c.FirstHumanPair + c.TeeWindow - 1; ++d) {
            if (PairCanPlay(d))
                Advance(d);
        }
    }
    c.FirstHumanPair = static_cast<int16_t>(human);
    c.LastHumanTurn = static_cast<int16_t>(human);
    c.TeeWindow = 1;
    c.PairsLeftInCycle = 0;
    SwitchTo(human);
}

}  // namespace

bool PairHasHuman(int pair)
{
    if (pair < 0 || pair >= Pairs())
        return false;
    return IsCreatedGolfer(Entry(pair, SIDE_A).golfer) || IsCreatedGolfer(Entry(pair, SIDE_B).golfer);
}

bool PairCanPlay(int pair)
{
    if (pair < 0 || pair >= Pairs())
        return false;
    const FieldEntry& a = Entry(pair, SIDE_A);
    // Side A speaks for the pair, since both hole counts move together. 0xFF has to be let through
    // separately, because it would fail the comparison with 18.
    return a.golfer != -1 && a.holes != MISSED_CUT && (a.holes == NOT_STARTED || a.holes < HOLE_COUNT);
}

int SimulateGolferHoleScore(int playerClass, int golfer, int hole, int pair)
{
    const int grade = ConditionGrade();
    const int row = (playerClass > 4 ? 4 : (playerClass < 0 ? 0 : playerClass)) + (5 * grade);
    int result = CompetitionState.ScoreRows[row][RandomBelow(SCORE_ROW_RESULTS)];
    const int par = ParOf(hole - 1);
    GolferProfile* profile = ValidGolfer(golfer) ? &GolferRoster[golfer] : nullptr;
    const bool inHole = hole >= 1 && hole <= HOLE_COUNT;

    if (TourMode || ChampionshipMode) {
        // A par 3 draws from the first two lengths, a par 4 from five and a par 5 from all eight.
        // With the 0 to 9 added, a par 3 drive is 180 to 189 or 200 to 209.
        const int n = par >= 5 ? 8 : (par == 4 ? 5 : 2);
        // Two draws, length first: kept in two statements so their order is fixed.
        const int length = DriveLengthTable[RandomBelow(n)];
        const int drive = length + RandomBelow(10);
        if (profile && drive >= profile->longestDrive)
            profile->longestDrive = static_cast<uint16_t>(drive);
    }

    if (GameType == GameTypeMatchPlay) {
        if (pair < 0 || pair >= MATCH_PAIRS)
            return result;
        const int16_t* results = CompetitionState.MatchResults[pair];
        // Once the match is decided, further draws leave the hole bytes and the match result as
        // they are.
        if (results[SIDE_A] != 0 || results[SIDE_B] != 0)
            return result;
        // Side A must be drawn before side B, because B's draw settles the hole.
        if (golfer == Entry(pair, SIDE_A).golfer) {
            MatchResultSlots[SIDE_A] = static_cast<int16_t>(result);
        } else {
            MatchResultSlots[SIDE_B] = static_cast<int16_t>(result);
            MarkMatchHole(hole, pair);
        }
        return result;
    }

    if (GameType == GameTypeStrokePlay) {
        bool holeInOne = false;
        // The draw would mean one stroke or fewer. It becomes two strokes, and in one case of 64 a
        // hole in one: on a par 3 a drawn -2 turns into -1, or stays -2 with that chance.
        if (result <= 1 - par) {
            result = 2 - par;
            if ((Random() & 63) == 0) {
                result -= 1;
                holeInOne = true;
                if (profile)
                    profile->holesInOne = static_cast<uint16_t>(profile->holesInOne + 1);
            }
        }
        // In stroke play this byte holds the strokes; in match play the same byte holds 1 for a
        // hole won and 0 otherwise.
        if (profile && inHole)
            profile->holeScores[hole - 1] = static_cast<uint8_t>(par + result);
        // A hole in one counts as that and nothing else, as a played one does.
        if (profile && !holeInOne) {
            uint16_t* counter = nullptr;
            switch (result) {
            case -3: counter = &profile->albatrosses; break;
            case -2: counter = &profile->eagles; break;
            case -1: counter = &profile->birdies; break;
            case 0: counter = &profile->pars; break;
            case 1: counter = &profile->bogeys; break;
            case 2: counter = &profile->doubleBogeys; break;
            default: break;
            }
            if (counter)
                *counter = static_cast<uint16_t>(*counter + 1);
        }
    }
    return result;
}

void SimulatePairHole(int pair)
{
    const int pairs = Pairs();
    if (pair < 0 || pair >= pairs)
        return;
    FieldEntry& a = Entry(pair, SIDE_A);
    FieldEntry& b = Entry(pair, SIDE_B);
    // The day moves on when the first pair reaches hole 9 and again when the last pair does. This
    // comes before the draws, so hole 9 itself is already scored with the new DayPeriod.
    if (pair == 0 && a.holes == 9) {
        DayPeriod = 2;
        WeatherChanged = 1;
    }
    if (pair == pairs - 1 && a.holes == 9) {
        DayPeriod = 3;
        WeatherChanged = 1;
    }
    for (FieldEntry* side : {&a, &b}) {
        if (!ValidGolfer(side->golfer))
            continue;
        const int result = SimulateGolferHoleScore(GolferRoster[side->golfer].playerClass, side->golfer, side->holes, pair);
        if (GameType != GameTypeMatchPlay)
            side->score = static_cast<int16_t>(side->score + result);
    }
    // In match play a side's score is its holes won, as it is for the human pair.
    if (GameType == GameTypeMatchPlay) {
        // Counted afresh from the hole bytes instead of being added up, so simulating a hole
        // cannot count an earlier win twice.
        const int played = HolesPlayed(a);
        a.score = static_cast<int16_t>(HolesWon(a.golfer, played));
        b.score = static_cast<int16_t>(HolesWon(b.golfer, played));
    }
}

void AdvancePairHole(int pair)
{
    if (!PairCanPlay(pair))
        return;
    FieldEntry& a = Entry(pair, SIDE_A);
    FieldEntry& b = Entry(pair, SIDE_B);
    // The count goes up before the draw, as the simulation takes it for the number of the hole
    // being played. 0xFF needs its own case, because adding 1 would wrap it to 0.
    if (a.holes == 0 || a.holes == NOT_STARTED) {
        a.holes = 1;
        b.holes = 1;
    } else {
        a.holes = static_cast<uint8_t>(a.holes + 1);
        b.holes = static_cast<uint8_t>(b.holes + 1);
    }
    g_calls.simulatePairHole(pair);
}

// A cycle starts at the first human pair and goes back through the pairs in the tee window. On
// meeting another human pair it stops, keeps the number of pairs still to move in PairsLeftInCycle
// and resumes behind that pair at the next call. Pair numbers past the field do no harm here,
// because PairHasHuman and PairCanPlay are false for them.
void AdvanceFieldAfterHole()
{
    CompetitionRecord& c = CompetitionState;
    const int pairs = Pairs();
    RoundFinished = 0;
    bool switched = false;

    // A walk that has switched the session to a human pair ends there: that pair plays
    // its hole before the walk goes on.
    if (c.LastHumanTurn == c.FirstHumanPair) {
        GrowTeeWindow(pairs);
        // A new cycle. With 8 pairs, pair 2 the only human one and a window of 1, the window has
        // just grown to 2, so pair 3 moves on and the turn then returns to pair 2.
        for (int d = c.FirstHumanPair + 1; d < c.PlayingPair + c.TeeWindow; ++d) {
            if (!PairHasHuman(d)) {
                Advance(d);
            } else if (PairCanPlay(d)) {
                c.LastHumanTurn = static_cast<int16_t>(d);
                // The pairs of the window still behind d: first pair 2, window 5 and d = 4 leave
                // 2, which are pairs 5 and 6.
                c.PairsLeftInCycle = static_cast<int16_t>(c.FirstHumanPair + c.TeeWindow - d - 1);
                SwitchTo(d);
                switched = true;
                break;
            }
        }
    } else {
        // Each step uses up one pair of the interrupted walk, even a human pair that has finished.
        for (int d = c.LastHumanTurn + 1; c.PairsLeftInCycle > 0; ++d) {
            c.PairsLeftInCycle = static_cast<int16_t>(c.PairsLeftInCycle - 1);
            if (!PairHasHuman(d)) {
                Advance(d);
            } else if (PairCanPlay(d)) {
                c.LastHumanTurn = static_cast<int16_t>(d);
                SwitchTo(d);
                switched = true;
                break;
            }
        }
    }

    if (!switched && c.PairsLeftInCycle <= 0) {
        for (int b = c.FirstHumanPair; b <= c.PlayingPair + c.TeeWindow; ++b) {
            if (!PairHasHuman(b)) {
                Advance(b);
            } else if (PairCanPlay(b)) {
                if (b == c.FirstHumanPair) {
                    c.LastHumanTurn = c.FirstHumanPair;
                    SwitchTo(b);
                } else {
                    c.PlayingPair = static_cast<int16_t>(b);
                    GrowTeeWindow(pairs);
                    c.LastHumanTurn = -1;
                    c.PairsLeftInCycle = static_cast<int16_t>(c.FirstHumanPair + c.TeeWindow - b);
                    SwitchTo(b);
                }
                switched = true;
                break;
            }
        }
    }

    if (!switched) {
        const int human = HumanPairStillPlaying(pairs);
        if (human >= 0) {
            BringOnLaterHumanPair(human);
            switched = true;
        }
    }

    if (!switched) {
        // No human pair can play any more, so the others go on one hole per pass. Each pair stops
        // at 18, which ends the loop.
        bool moved = true;
        while (moved) {
            moved = false;
            for (int p = 0; p < pairs; ++p) {
                if (PairCanPlay(p)) {
                    AdvancePairHole(p);
                    moved = true;
                }
            }
        }
        RoundFinished = 1;
        return;
    }

    // The pairs ahead move once per cycle, when the turn is with the first human pair. A human
    // pair among them has finished, so AdvancePairHole leaves it alone.
    if (c.PlayingPair == c.FirstHumanPair) {
        for (int p = 0; p < c.FirstHumanPair; ++p)
            AdvancePairHole(p);
    }
}

void SimulateRemainingRounds(int rounds, int entries)
{
    if (entries > FIELD_CAPACITY)
        entries = FIELD_CAPACITY;
    for (int r = 0; r < rounds; ++r) {
        // Eighteen passes make a full round from 0 or 0xFF; a pair already under way stops at 18
        // and sits out the passes left.
        for (int pass = 0; pass < HOLE_COUNT; ++pass) {
            for (int p = 0; p < entries / 2; ++p)
                AdvancePairHole(p);
        }
        if ((TourMode || ChampionshipMode) && GameType == GameTypeStrokePlay) {
            BuildLeaderboard();
            UpdateRoundStatistics();
        }
        // A count of 18 would keep the pair from playing the next round, so it goes back to 0.
        for (int i = 0; i < entries; ++i) {
            if (CompetitionState.Field[i].holes == HOLE_COUNT)
                CompetitionState.Field[i].holes = 0;
        }
    }
    // After the last round the cleared counts return to 18, so the entries read as finished.
    for (int i = 0; i < entries; ++i) {
        if (CompetitionState.Field[i].holes == 0)
            CompetitionState.Field[i].holes = HOLE_COUNT;
    }
}

// Gives the live table itself, so a replaced call stays in use until ResetFieldSimulation.
FieldSimulationCalls& FieldSimulationCallsForTest()
{
    return g_calls;
}

void ResetFieldSimulation()
{
    MatchResultSlots[SIDE_A] = 0;
    MatchResultSlots[SIDE_B] = 0;
    g_calls = REAL_CALLS;
}
