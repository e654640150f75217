/*
 * Sets up the rounds of a competition: it chooses the field, puts it into pairs, fills the prize
 * table and plays ahead for the pairs in front of the human one. The shared state is
 * CompetitionState, where entries 2p and 2p + 1 of Field form pair p, so moving an entry changes
 * who plays whom. SetupCompetitionRound picks the path from the game type and stage. A new event
 * runs field, pairing and round start in that order, since each works on the entry order left by
 * the one before. The human pair is then copied into Players 0 and 1 for play.
 */
#include "session/competition/competition_rounds.h"

#include <utility>

#include "ingame_ui/flow/panel_runs.h"
#include "session/competition/competition_state.h"
#include "session/competition/cut_bracket_playoff.h"
#include "session/competition/field_simulation.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/rule_helpers.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/weather.h"

namespace {

// Held in an entry's holes field in place of a count of holes played.
constexpr uint8_t NOT_STARTED = 0xFF;
// Also held in holes. StartFieldRound keeps this mark while CutMade is set, and PairField does not
// draw an entry that carries it.
constexpr uint8_t MISSED_CUT = 0xFE;
constexpr int PAIRING_TRIES = 500;
constexpr int INVITATIONAL_BY_RANKING = 8;
constexpr uint8_t LOOK_PAIR_BITS = 0xC0;

// Also filters out the -1 of an empty entry, so it has to pass before a golfer number indexes
// GolferRoster.
bool ValidGolfer(int golfer)
{
    return golfer >= 0 && golfer < ROSTER_SIZE;
}

int FieldSize()
{
    const int size = CompetitionState.FieldSize;
    if (size < 0)
        return 0;
    return size > FIELD_CAPACITY ? FIELD_CAPACITY : size;
}

// Does no range check: the caller keeps pair below half of FIELD_CAPACITY.
bool PairHoldsCreated(int pair)
{
    return IsCreatedGolfer(CompetitionState.Field[2 * pair].golfer) ||
           IsCreatedGolfer(CompetitionState.Field[(2 * pair) + 1].golfer);
}

// The field being chosen: the next free entry and which golfers are in it.
struct FieldChoice {
    // BuildCompetitionField marks the created golfers here before anyone joins, so the ranking and
    // random fills pass over them.
    bool taken[ROSTER_SIZE] = {};
    int next = 0;

    bool CanJoin(int golfer) const { return ValidGolfer(golfer) && !taken[golfer]; }
    // Checks neither the golfer nor the room left; callers test CanJoin and their own limit first.
    void Join(int golfer)
    {
        CompetitionState.Field[next++].golfer = static_cast<int8_t>(golfer);
        taken[golfer] = true;
    }
};

// Writes the entries without CanJoin, which would refuse created golfers because they are already
// marked taken. The humans therefore come first in the field until PairField moves them.
void AddHumans(FieldChoice& choice)
{
    int humans = HumanPlayerCount;
    if (humans < 1)
        humans = 1;
    if (humans > MAX_PLAYERS)
        humans = MAX_PLAYERS;
    for (int i = 0; i < humans; ++i) {
        const int golfer = Players[i].golfer;
        if (ValidGolfer(golfer)) {
            CompetitionState.Field[choice.next++].golfer = static_cast<int8_t>(golfer);
            choice.taken[golfer] = true;
        }
    }
}

// Fills entries from the ranking list in order, from place `from`, up to `until` entries.
void JoinInRankingOrder(FieldChoice& choice, int from, int until)
{
    // The limit is the total number of entries, humans included: with one human in and until at 8,
    // seven golfers are added.
    for (int place = from < 0 ? 0 : from; place < RANKED_GOLFERS && choice.next < until; ++place) {
        const int golfer = CompetitionState.RankingList[place];
        if (choice.CanJoin(golfer))
            choice.Join(golfer);
    }
}

void JoinAtRandom(FieldChoice& choice, int size)
{
    int range = BuiltInProCount;
    if (range > RANKED_GOLFERS)
        range = RANKED_GOLFERS;
    int free = 0;
    for (int place = 0; place < range; ++place) {
        if (choice.CanJoin(CompetitionState.RankingList[place]))
            ++free;
    }
    // Too few of the top places can still join (a roster from a file): the field is
    // completed from the whole list in ranking order instead of drawing for ever.
    if (free < size - choice.next) {
        JoinInRankingOrder(choice, 0, size);
        return;
    }
    // Draws of a golfer already in are repeated, and the count above ensures that enough places
    // can still join. With an empty range this loop is not entered: free is 0, so either the
    // fallback ran or the field was already full.
    while (choice.next < size) {
        const int golfer = CompetitionState.RankingList[RandomBelow(range)];
        if (choice.CanJoin(golfer))
            choice.Join(golfer);
    }
}

// Copies the playing pair's golfers and scores into Players 0 and 1 and sets PLAYER_HUMAN to match
// whether the golfer is a created one. A pair number out of range leaves the players as they were.
void LoadPairPlayers()
{
    const int pair = CompetitionState.PlayingPair;
    if (pair < 0 || pair >= FIELD_CAPACITY / 2)
        return;
    for (int side = 0; side < 2; ++side) {
        const FieldEntry& entry = CompetitionState.Field[(2 * pair) + side];
        PlayerRecord& player = Players[side];
        if (ValidGolfer(entry.golfer))
            player.golfer = static_cast<uint8_t>(entry.golfer);
        player.score = entry.score;
        if (IsCreatedGolfer(entry.golfer))
            player.flags = static_cast<uint8_t>(player.flags | PLAYER_HUMAN);
        else
            player.flags = static_cast<uint8_t>(player.flags & ~PLAYER_HUMAN);
    }
}

// The holes field is not swapped, so a MISSED_CUT mark stays with its place in the field and does
// not travel with the golfer.
void ExchangeEntries(FieldEntry& a, FieldEntry& b)
{
    std::swap(a.golfer, b.golfer);
    std::swap(a.score, b.score);
}

// Limits where a human pair may be moved. In match play 8 pairs give 8 in round 1 and 4 in round
// 2; in stroke play the range shrinks to the pairs inside the cut after round 2.
int PairDrawRange(int pairs)
{
    const CompetitionRecord& c = CompetitionState;
    if (GameType == GameTypeMatchPlay)
        return c.CompetitionRound > 0 ? pairs / c.CompetitionRound : pairs;
    if (c.CompetitionRound <= 2)
        return pairs;
    return c.CutCount / 2;
}

// GameType has to be settled before PairField, whose draw range depends on it. StartFieldRound
// follows the pairing because it finds the human pair by position, and the players are loaded last
// because they need the PlayingPair it sets.
void SetUpNewEvent()
{
    CompetitionRecord& c = CompetitionState;
    WeatherChanged = 1;
    MulligansOn = 0;
    c.CompetitionRound = 1;
    if (TourMode) {
        ProArcMode = 0;
        GameType = EventFormatTable[EventTableIndex()];
        c.StrokeScoring = 0;
        c.CompetitionStage = 5;
    } else {
        GameType = GameTypeStrokePlay;
        c.StrokeScoring = 1;
        c.CompetitionStage = 2;
    }
    WeatherPattern = static_cast<int16_t>(RandomBelow(WEATHER_PATTERN_COUNT));
    ApplyWeatherState();
    CurrentCourse = CourseListFind(Courses, CourseNumber);
    CurrentHoleSlot = CourseGetHoleSlot(CurrentCourse, HoleNumber);
    CopyStageScoreTable(1);
    BuildCompetitionField();
    RunTourEventPanel();
    PairField();
    StartFieldRound();
    if (GameType == GameTypeStrokePlay) {
        BuildLeaderboard();
        RunLeaderboard(0);
        GimmeState = GIMME_OFF;
    } else {
        RunMatchBoard(0);
    }
    LoadHumanPairPlayers();
}

// Outside the tour this just reloads the players. On the tour, a playoff skips the weather, score
// table and new pairing but still passes through StartFieldRound to find the human pair again.
void SetUpLaterStrokeRound()
{
    const CompetitionRecord& c = CompetitionState;
    if (TourMode) {
        if (!c.PlayoffHoles) {
            ApplyWeatherState();
            if (c.CompetitionStage == 4) {
                CopyStageScoreTable(2);
                PairField();
            } else {
                CopyStageScoreTable(1);
                FieldFromLeaderboard(1);
            }
        }
        StartFieldRound();
    }
    LoadHumanPairPlayers();
    if (TourMode) {
        BuildLeaderboard();
        RunLeaderboard(0);
    }
}

}  // namespace

// Returns 1 when the round was handled here and 0 for other game types or modes, where nothing is
// changed.
int SetupCompetitionRound()
{
    const int stage = CompetitionState.CompetitionStage;
    const bool laterRound = stage >= 2 && stage <= 4;
    if (GameType == GameTypeStrokePlay && (TourMode || ChampionshipMode)) {
        if (laterRound)
            SetUpLaterStrokeRound();
        else
            SetUpNewEvent();
        return 1;
    }
    // A new tour event enters through the stroke play branch above, where SetUpNewEvent may switch
    // GameType to match play; its later rounds then arrive here.
    if (GameType == GameTypeMatchPlay && TourMode) {
        if (laterRound) {
            ApplyWeatherState();
            // Comes before StartFieldRound, which resets BracketWinners and MatchResults.
            BuildNextBracketRound(1);
            StartFieldRound();
            LoadHumanPairPlayers();
            RunMatchBoard(0);
        } else {
            LoadHumanPairPlayers();
        }
        return 1;
    }
    return 0;
}

// Empties the whole field, enters the humans and then fills up with other golfers. FieldSize and
// CutCount start out equal.
void BuildCompetitionField()
{
    CompetitionRecord& c = CompetitionState;
    c.CutMade = 0;
    c.PlayoffDecided = 0;
    for (FieldEntry& entry : c.Field)
        entry = {-1, NOT_STARTED, 0};
    for (int16_t& score : c.PreviousRoundScore)
        score = 0;
    FieldChoice choice;
    for (int g = 0; g < ROSTER_SIZE; ++g)
        choice.taken[g] = IsCreatedGolfer(g);
    AddHumans(choice);

    if (TourMode) {
        const int index = EventTableIndex();
        c.FieldSize = c.CutCount = EventFieldSizeTable[index];
        // Match play fields are filled by ranking, which leaves the random draw nothing to do
        // unless the list runs short. The invitational takes 8 entries this way, humans included,
        // and draws the rest; stroke play events draw everyone but the humans.
        if (EventFormatTable[index] == GameTypeMatchPlay) {
            const int until = c.TourEvent == INVITATIONAL_EVENT ? INVITATIONAL_BY_RANKING : c.FieldSize;
            JoinInRankingOrder(choice, 0, until);
        }
        JoinAtRandom(choice, c.FieldSize);
        BuildPrizeTable();
        return;
    }

    int size = BuiltInAmateurCount - 2;
    if (size > FIELD_CAPACITY)
        size = FIELD_CAPACITY;
    // The humans already entered are kept even when the amateur count gives a smaller field.
    if (size < choice.next)
        size = choice.next;
    JoinInRankingOrder(choice, BuiltInProCount + CreatedProCount, size);
    // Too few amateurs left to fill it: the field is what could be filled, kept even.
    if (choice.next < size) {
        // With 31 entries filled the size becomes 30, and the loop clears the odd last one.
        size = choice.next - (choice.next % 2);
        for (int i = size; i < FIELD_CAPACITY; ++i)
            c.Field[i] = {-1, NOT_STARTED, 0};
    }
    c.FieldSize = c.CutCount = static_cast<int16_t>(size);
}

// Each place gets a share of what the places before it left over. With a purse of 1000 and
// divisors 5 and 10, first gets 200 and second gets 800 / 10 = 80. PlaceDivisor must not return 0
// for a place in the loop.
void BuildPrizeTable()
{
    uint32_t* table = CompetitionState.PrizeTable;
    for (int i = 0; i < FIELD_CAPACITY; ++i)
        table[i] = 0;
    const int index = EventTableIndex();
    uint32_t rest = EventPurseTable[index];
    const bool matchPlay = EventFormatTable[index] == GameTypeMatchPlay;
    const int places = matchPlay ? 4 : FIELD_CAPACITY;
    uint32_t previous = 0;
    for (int place = 1; place <= places; ++place) {
        rest -= previous;
        table[place - 1] = rest / static_cast<uint32_t>(PlaceDivisor(place));
        previous = table[place - 1];
    }
    rest -= previous;
    if (!matchPlay) {
        // The undivided remainder goes to the winner, so the table adds up to the whole purse.
        table[0] += rest;
        return;
    }
    // Half of the remainder goes to places 5 to 8 and half to 9 to 16: 8000 gives 4 times 1000 and
    // 8 times 500. What the divisions round off is not paid out.
    const uint32_t quarterFinal = (rest / 2) / 4;
    const uint32_t firstRound = (4 * quarterFinal) / 8;
    for (int place = 5; place <= 8; ++place)
        table[place - 1] = quarterFinal;
    for (int place = 9; place <= 16; ++place)
        table[place - 1] = firstRound;
}

// Mode 1 moves a pair holding a human as a unit, so two humans stay together; mode 2 scatters the
// humans and splits pairs of two. A single human gets mode 2 whatever the option says, and other
// modes keep the field order.
void PairField()
{
    CompetitionRecord& c = CompetitionState;
    const int n = FieldSize();
    const int pairs = n / 2;
    const int mode = HumanPlayerCount == 1 ? 2 : GameOptions.pairingMode;
    if (mode == 1 || mode == 2) {
        if (mode == 2) {
            for (int i = 0; i < n; ++i) {
                if (!IsCreatedGolfer(c.Field[i].golfer) || c.Field[i].holes == MISSED_CUT)
                    continue;
                int j = RandomBelow(n);
                // Ends because entry i itself has not missed the cut and can be drawn; drawing it
                // leaves the golfer in place.
                while (c.Field[j].holes == MISSED_CUT)
                    j = RandomBelow(n);
                ExchangeEntries(c.Field[i], c.Field[j]);
            }
        }
        const int range = PairDrawRange(pairs);
        for (int p = 0; p < pairs; ++p) {
            FieldEntry& a = c.Field[2 * p];
            FieldEntry& b = c.Field[(2 * p) + 1];
            if (IsCreatedGolfer(b.golfer) && !IsCreatedGolfer(a.golfer))
                ExchangeEntries(a, b);
            const bool bothHuman = IsCreatedGolfer(a.golfer) && IsCreatedGolfer(b.golfer);
            const bool move = mode == 1 ? PairHoldsCreated(p) : bothHuman;
            if (!move)
                continue;
            // The target must be a pair without a created golfer, which also rules out p itself.
            // The limit on tries ends the search when there is no such pair, and the pair then
            // stays put.
            for (int tries = 0; tries < PAIRING_TRIES; ++tries) {
                const int j = RandomBelow(range);
                if (j < 0 || j >= pairs || PairHoldsCreated(j))
                    continue;
                // Mode 2 swaps just the first golfer, which is what separates two humans.
                ExchangeEntries(c.Field[2 * p], c.Field[2 * j]);
                if (mode == 1)
                    ExchangeEntries(c.Field[(2 * p) + 1], c.Field[(2 * j) + 1]);
                break;
            }
        }
        for (int p = 0; p < pairs; ++p) {
            const FieldEntry& a = c.Field[2 * p];
            const FieldEntry& b = c.Field[(2 * p) + 1];
            const bool humanA = IsCreatedGolfer(a.golfer);
            const bool humanB = IsCreatedGolfer(b.golfer);
            if (humanA == humanB || !ValidGolfer(a.golfer) || !ValidGolfer(b.golfer))
                continue;
            const GolferProfile& human = GolferRoster[humanA ? a.golfer : b.golfer];
            GolferProfile& computer = GolferRoster[humanA ? b.golfer : a.golfer];
            // Copies the top two look bits from the human to the computer partner: 0x85 and 0x4A
            // give 0x8A. This changes the roster itself, not just the field entry.
            computer.lookBits = static_cast<uint8_t>((computer.lookBits & ~LOOK_PAIR_BITS) | (human.lookBits & LOOK_PAIR_BITS));
        }
    }
    c.LastFieldEntry = static_cast<int16_t>(n - 1);
    RunPairingsPanel();
}

void StartFieldRound()
{
    CompetitionRecord& c = CompetitionState;
    const int n = FieldSize();
    c.PairsLeftInCycle = 0;
    c.TeeWindow = 0;
    for (int16_t& winner : c.BracketWinners)
        winner = -1;
    for (auto& result : c.MatchResults)
        result[0] = result[1] = 0;
    // A playoff keeps the hole scores and holes counts of the round already played.
    if (!c.PlayoffHoles) {
        for (int i = 0; i < n; ++i) {
            FieldEntry& entry = c.Field[i];
            if (ValidGolfer(entry.golfer)) {
                for (uint8_t& hole : GolferRoster[entry.golfer].holeScores)
                    hole = 0;
            }
            if (!(c.CutMade && entry.holes == MISSED_CUT))
                entry.holes = NOT_STARTED;
        }
    }
    // After the cut the human pair is sought among the leading CutCount / 2 pairs.
    int pairs = (c.CutMade ? c.CutCount : n) / 2;
    if (pairs > n / 2)
        pairs = n / 2;
    // Stays 0 when no human pair is found, so nothing is simulated and PlayingPair keeps its
    // earlier value.
    int human = 0;
    for (int p = 0; p < pairs; ++p) {
        const FieldEntry& a = c.Field[2 * p];
        const FieldEntry& b = c.Field[(2 * p) + 1];
        if (PairHoldsCreated(p) && a.holes != MISSED_CUT && b.holes != MISSED_CUT) {
            human = p;
            c.PlayingPair = c.FirstHumanPair = c.LastHumanTurn = static_cast<int16_t>(p);
            break;
        }
    }
    if (c.PlayoffHoles)
        return;
    const int ahead = human < HOLE_COUNT ? human : HOLE_COUNT;
    // Pairs in front have teed off earlier and are further on. With the human pair at 3, pairs 2,
    // 1 and 0 play hole 1, then 1 and 0 play hole 2, then 0 plays hole 3. HOLE_COUNT caps the
    // lead.
    for (int k = 1; k <= ahead; ++k) {
        for (int p = human - k; p >= 0; --p) {
            c.Field[2 * p].holes = static_cast<uint8_t>(k);
            c.Field[(2 * p) + 1].holes = static_cast<uint8_t>(k);
            SimulatePairHole(p);
        }
    }
}

// Needs the PlayingPair set by StartFieldRound. In a playoff the scores are zeroed after loading,
// since LoadPairPlayers has just copied the round totals in.
void LoadHumanPairPlayers()
{
    PlayerCount = 2;
    LoadPairPlayers();
    if (CompetitionState.PlayoffHoles) {
        Players[0].score = 0;
        Players[1].score = 0;
        CompetitionState.Leaderboard[0].score = 0;
        CompetitionState.Leaderboard[1].score = 0;
    }
}

void SwitchToPlayingPair()
{
    const int pair = CompetitionState.PlayingPair;
    if (pair < 0 || pair >= FIELD_CAPACITY / 2)
        return;
    const uint8_t holes = CompetitionState.Field[2 * pair].holes;
    // A pair that has not teed off (0xFF) plays the first hole.
    HoleNumber = (holes == NOT_STARTED || holes > HOLE_COUNT) ? 0 : holes;
    // Has to follow the new HoleNumber, which indexes the course table.
    ApplyInvitationalCourse();
    LoadPairPlayers();
}

// The invitational takes its course hole by hole from a table. A finished pair leaves HoleNumber
// at HOLE_COUNT, which the check keeps out of the lookup.
void ApplyInvitationalCourse()
{
    if (TourMode && CompetitionState.TourEvent == INVITATIONAL_EVENT && HoleNumber < HOLE_COUNT)
        CourseNumber = InvitationalCourseTable[HoleNumber];
}
