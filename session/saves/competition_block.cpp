/*
 * Moves a tour or championship event between CompetitionState and the fixed bytes of a save.
 * Packing and unpacking walk the same offsets in mirror image, so a change to one needs the same
 * change in the other and in the validator. Validation reads the raw bytes and touches no game
 * state, so a refused block leaves the running event as it was. Unpacking then fills the state and
 * rebuilds two things from it: the match-play hole counts in the roster and the base score of a
 * stroke-play playoff.
 */
#include "session/saves/competition_block.h"

#include "platform/core/little_endian.h"
#include "session/saves/block_checks.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"

#include <cstring>

namespace {

constexpr int LAST_STAGE = 5;
constexpr int LAST_ROUND = 4;
// Two marks above the real hole counts. Read as signed bytes they are -1 and -2, the two negative
// values the leaderboard check lets through.
constexpr int HOLES_NOT_STARTED = 0xFF;
constexpr int HOLES_MISSED_CUT = 0xFE;
constexpr int MATCH_PAIRS = 8;

// Entries lie back to back, so entry 3 starts at byte 12. The index is not checked here; the
// callers stay below FIELD_CAPACITY.
const uint8_t* FieldAt(const uint8_t* b, int i)
{
    return b + CB_FIELD + (i * FIELD_ENTRY_SIZE);
}

// Entry 3 starts at 512 + 18 = byte 530.
const uint8_t* LeaderAt(const uint8_t* b, int i)
{
    return b + CB_LEADERBOARD + (i * LEADERBOARD_ENTRY_SIZE);
}

// An entry without a golfer holds -1 and passes, so code that uses the number as an index has to
// test for it first.
bool ValidGolferOrNone(int golfer)
{
    return golfer >= -1 && golfer < ROSTER_SIZE;
}

// In a tour game the answer comes from the event table, so the state behind EventTableIndex must
// already be that of the loaded game when unpacking asks.
bool MatchPlayEvent()
{
    if (GameType == GameTypeMatchPlay)
        return true;
    return GameType == GameTypeTour && EventFormatTable[EventTableIndex()] == GameTypeMatchPlay;
}

}  // namespace

// Narrows the values to bytes and nibbles without looking at them, so the state is expected to lie
// within the ranges the validator accepts. A golfer of -1 is stored as 0xFF and comes back as -1
// through the signed read.
void PackCompetitionBlock(uint8_t* b)
{
    const CompetitionRecord& c = CompetitionState;
    for (int i = 0; i < FIELD_CAPACITY; ++i) {
        uint8_t* f = b + CB_FIELD + (i * FIELD_ENTRY_SIZE);
        f[0] = static_cast<uint8_t>(c.Field[i].golfer);
        f[1] = c.Field[i].holes;
        WriteI16(f + 2, c.Field[i].score);
        // The prizes share this loop because their table has as many entries as the field; prize 2
        // lands at 256 + 8 = 264.
        WriteU32(b + CB_PRIZES + (4 * i), c.PrizeTable[i]);
        uint8_t* l = b + CB_LEADERBOARD + (i * LEADERBOARD_ENTRY_SIZE);
        WriteI16(l, c.Leaderboard[i].golfer);
        WriteI16(l + 2, c.Leaderboard[i].score);
        WriteI16(l + 4, c.Leaderboard[i].holes);
    }
    for (int i = 0; i < RANKED_GOLFERS; ++i) {
        WriteI16(b + CB_RANKING + (2 * i), c.RankingList[i]);
        WriteI16(b + CB_PREVIOUS_ROUND + (2 * i), c.PreviousRoundScore[i]);
    }
    // Pair 3, side 1 goes 12 + 2 = 14 bytes past the offset, which is the validator's flat index
    // 7.
    for (int p = 0; p < MATCH_PAIRS; ++p)
        for (int side = 0; side < 2; ++side)
            WriteI16(b + CB_MATCH_RESULTS + (4 * p) + (2 * side), c.MatchResults[p][side]);
    for (int i = 0; i < 16; ++i)
        WriteI16(b + CB_BRACKET_WINNERS + (2 * i), c.BracketWinners[i]);
    // A championship gives 0x01 and a tour event 0x10.
    b[CB_MODES] = static_cast<uint8_t>((ChampionshipMode & 0x0F) | ((TourMode & 0x0F) << 4));
    // Stage 3 in round 2 is stored as 0x23.
    b[CB_STAGE_AND_ROUND] = static_cast<uint8_t>((c.CompetitionStage & 0x0F) | ((c.CompetitionRound & 0x0F) << 4));
    b[CB_FIELD_SIZE] = static_cast<uint8_t>(c.FieldSize);
    b[CB_FIRST_HUMAN_PAIR] = static_cast<uint8_t>(c.FirstHumanPair);
    b[CB_LAST_HUMAN_TURN] = static_cast<uint8_t>(c.LastHumanTurn);
    b[CB_PLAYING_PAIR] = static_cast<uint8_t>(c.PlayingPair);
    b[CB_TEE_WINDOW] = static_cast<uint8_t>(c.TeeWindow);
    b[CB_PAIRS_LEFT] = static_cast<uint8_t>(c.PairsLeftInCycle);
    b[CB_CUT_COUNT] = static_cast<uint8_t>(c.CutCount);
    b[CB_LAST_FIELD_ENTRY] = static_cast<uint8_t>(c.LastFieldEntry);
    b[CB_CUT_MADE] = c.CutMade;
}

// The counters are checked before the lists because later checks lean on them: the pair limits and
// the split between field and parked golfers use the field size once it is known to be even and in
// range. The first failure ends the run, so the reason names one value.
int ValidateCompetitionBlock(const uint8_t* b, std::string* why)
{
    // Exactly one mode must be 1. The bytes 0x01 and 0x10 pass; 0x00 and 0x11 are refused.
    const int championship = SignedNibble(b[CB_MODES]);
    const int tour = SignedNibble(b[CB_MODES] >> 4);
    if (!((championship == 1 && tour == 0) || (championship == 0 && tour == 1)))
        return RefuseValue(why, "the event is neither a tour event nor a championship (modes %d)", b[CB_MODES]);
    const int stage = b[CB_STAGE_AND_ROUND] & 0x0F;
    if (stage < 1 || stage > LAST_STAGE)
        return RefuseValue(why, "the event stage %d is not 1 to 5", stage);
    const int round = b[CB_STAGE_AND_ROUND] >> 4;
    if (round < 1 || round > LAST_ROUND)
        return RefuseValue(why, "the event round %d is not 1 to 4", round);
    const int fieldSize = static_cast<int8_t>(b[CB_FIELD_SIZE]);
    if (fieldSize < 2 || fieldSize > FIELD_CAPACITY || (fieldSize % 2) != 0)
        return RefuseValue(why, "the field size %d is not an even number from 2 to 64", fieldSize);
    const int cutCount = static_cast<int8_t>(b[CB_CUT_COUNT]);
    if (cutCount < 0 || cutCount > fieldSize)
        return RefuseValue(why, "the number of golfers past the cut %d is larger than the field", cutCount);
    // Golfers play in pairs, so a field of 64 allows the pair numbers 0 to 31.
    const int pairs = fieldSize / 2;
    const int playing = static_cast<int8_t>(b[CB_PLAYING_PAIR]);
    if (playing < 0 || playing >= pairs)
        return RefuseValue(why, "the playing pair %d is not in the field", playing);
    const int firstHuman = static_cast<int8_t>(b[CB_FIRST_HUMAN_PAIR]);
    if (firstHuman < 0 || firstHuman >= pairs)
        return RefuseValue(why, "the first human pair %d is not in the field", firstHuman);
    const int lastHuman = static_cast<int8_t>(b[CB_LAST_HUMAN_TURN]);
    if (lastHuman < -1 || lastHuman >= pairs)
        return RefuseValue(why, "the last human turn %d is not in the field", lastHuman);
    // Measured against the capacity and not the field size, since the list goes on above the field
    // with the parked losers.
    const int lastEntry = static_cast<int8_t>(b[CB_LAST_FIELD_ENTRY]);
    if (lastEntry < -1 || lastEntry >= FIELD_CAPACITY)
        return RefuseValue(why, "the last field entry %d is not -1 to 63", lastEntry);

    // The field's own entries and the losers parked above them are two lists: the
    // semi-final losers play for third from entries 0 and 1 and stay parked as well.
    bool inField[ROSTER_SIZE] = {};
    bool parked[ROSTER_SIZE] = {};
    for (int i = 0; i < FIELD_CAPACITY; ++i) {
        const uint8_t* f = FieldAt(b, i);
        const int golfer = static_cast<int8_t>(f[0]);
        if (!ValidGolferOrNone(golfer))
            return RefuseValue(why, "a field golfer %d does not exist", golfer);
        // Empty entries may repeat, and -1 cannot index the marks.
        if (golfer >= 0) {
            // With a field of 4, golfer 9 in entries 1 and 3 is refused. In entries 1 and 6 he
            // passes, because the second one is marked in the other list.
            bool* seen = i < fieldSize ? inField : parked;
            if (seen[golfer])
                return RefuseValue(why, "the golfer %d is twice in the field", golfer);
            seen[golfer] = true;
        }
        // The byte is read unsigned, so the marks arrive as 254 and 255 and need their own
        // exceptions; 19 to 253 are refused.
        const int holes = f[1];
        if (holes > HOLE_COUNT && holes != HOLES_NOT_STARTED && holes != HOLES_MISSED_CUT)
            return RefuseValue(why, "a field golfer's holes played %d is not 0 to 18", holes);
        const uint8_t* l = LeaderAt(b, i);
        const int leader = ReadI16(l);
        if (!ValidGolferOrNone(leader))
            return RefuseValue(why, "a leaderboard golfer %d does not exist", leader);
        const int leaderHoles = ReadI16(l + 4);
        if (leaderHoles < -2 || leaderHoles > HOLE_COUNT)
            return RefuseValue(why, "a leaderboard entry's holes played %d is not -2 to 18", leaderHoles);
    }
    // With as many entries as ranked golfers, each in range and none repeated, the list must be a
    // full permutation: no golfer can be missing from it.
    bool ranked[RANKED_GOLFERS] = {};
    for (int i = 0; i < RANKED_GOLFERS; ++i) {
        const int golfer = ReadI16(b + CB_RANKING + (2 * i));
        if (golfer < 0 || golfer >= RANKED_GOLFERS || ranked[golfer])
            return RefuseValue(why, "the ranking list holds the golfer %d twice or out of range", golfer);
        ranked[golfer] = true;
    }
    // Both tables hold 16 values, so one index serves them. For the results it equals pair times 2
    // plus side.
    for (int i = 0; i < 2 * MATCH_PAIRS; ++i) {
        const int holes = ReadI16(b + CB_MATCH_RESULTS + (2 * i));
        if (holes < 0 || holes > HOLE_COUNT)
            return RefuseValue(why, "a match result %d is not 0 to 18 holes", holes);
        const int winner = ReadI16(b + CB_BRACKET_WINNERS + (2 * i));
        if (!ValidGolferOrNone(winner))
            return RefuseValue(why, "a match winner %d does not exist", winner);
    }
    return 1;
}

// Golfer numbers read here index the roster and the previous scores further down with no upper
// check, which is why the block has to be validated first.
void UnpackCompetitionBlock(const uint8_t* b)
{
    CompetitionRecord& c = CompetitionState;
    for (int i = 0; i < FIELD_CAPACITY; ++i) {
        const uint8_t* f = FieldAt(b, i);
        c.Field[i].golfer = static_cast<int8_t>(f[0]);
        c.Field[i].holes = f[1];
        c.Field[i].score = ReadI16(f + 2);
        c.PrizeTable[i] = ReadU32(b + CB_PRIZES + (4 * i));
        const uint8_t* l = LeaderAt(b, i);
        c.Leaderboard[i].golfer = ReadI16(l);
        c.Leaderboard[i].score = ReadI16(l + 2);
        c.Leaderboard[i].holes = ReadI16(l + 4);
    }
    for (int i = 0; i < RANKED_GOLFERS; ++i) {
        c.RankingList[i] = ReadI16(b + CB_RANKING + (2 * i));
        c.PreviousRoundScore[i] = ReadI16(b + CB_PREVIOUS_ROUND + (2 * i));
    }
    for (int p = 0; p < MATCH_PAIRS; ++p)
        for (int side = 0; side < 2; ++side)
            c.MatchResults[p][side] = ReadI16(b + CB_MATCH_RESULTS + (4 * p) + (2 * side));
    for (int i = 0; i < 16; ++i)
        c.BracketWinners[i] = ReadI16(b + CB_BRACKET_WINNERS + (2 * i));
    ChampionshipMode = static_cast<uint8_t>(SignedNibble(b[CB_MODES]));
    TourMode = static_cast<uint8_t>(SignedNibble(b[CB_MODES] >> 4));
    c.CompetitionStage = static_cast<uint8_t>(b[CB_STAGE_AND_ROUND] & 0x0F);
    c.CompetitionRound = static_cast<int16_t>(b[CB_STAGE_AND_ROUND] >> 4);
    // The signed casts bring a stored 0xFF back as -1, a value LastHumanTurn and LastFieldEntry
    // may hold.
    c.FieldSize = static_cast<int8_t>(b[CB_FIELD_SIZE]);
    c.FirstHumanPair = static_cast<int8_t>(b[CB_FIRST_HUMAN_PAIR]);
    c.LastHumanTurn = static_cast<int8_t>(b[CB_LAST_HUMAN_TURN]);
    c.PlayingPair = static_cast<int8_t>(b[CB_PLAYING_PAIR]);
    c.TeeWindow = static_cast<int8_t>(b[CB_TEE_WINDOW]);
    c.PairsLeftInCycle = static_cast<int8_t>(b[CB_PAIRS_LEFT]);
    c.CutCount = static_cast<int8_t>(b[CB_CUT_COUNT]);
    c.LastFieldEntry = static_cast<int8_t>(b[CB_LAST_FIELD_ENTRY]);
    c.CutMade = static_cast<uint8_t>(static_cast<int8_t>(b[CB_CUT_MADE]));

    // The profiles and PlayoffHoles are not in this block, so this part works on what was restored
    // before it. In a match-play event the playoff branch is not reached.
    if (MatchPlayEvent()) {
        // The holes each side has won are held as one count in the first hole byte.
        for (int i = 0; i < c.FieldSize; ++i) {
            const int golfer = c.Field[i].golfer;
            if (golfer < 0)
                continue;
            GolferProfile& g = GolferRoster[golfer];
            // Clearing first makes the count the only content: a score of 3 leaves 3 followed by
            // zeros, and a score of 0 or less leaves zeros throughout.
            std::memset(g.holeScores, 0, sizeof g.holeScores);
            if (c.Field[i].score > 0)
                g.holeScores[0] = static_cast<uint8_t>(c.Field[i].score);
        }
    } else if (c.PlayoffHoles != 0) {
        // The base score of a stroke-play playoff is not saved. The leaders' previous
        // round score is the total they tied on, which the playoff never changes.
        const int leader = c.Field[0].golfer;
        // Without a golfer in the first entry there is no score to look up, and PlayoffBaseScore
        // keeps its value.
        if (leader >= 0) {
            // The scores are indexed by golfer number, not by place in the field. A championship
            // adds the handicap: a stored -6 with a handicap of 4 gives a base of -2.
            int base = c.PreviousRoundScore[leader];
            if (ChampionshipMode)
                base += GolferRoster[leader].handicap;
            c.PlayoffBaseScore = static_cast<int16_t>(base);
        }
    }
}
