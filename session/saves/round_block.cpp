/*
 * Carries a round in progress between the session's globals and the fixed bytes of a saved game.
 * Packing masks each global into its byte or nibble, validation reads the bytes and the course
 * list without changing the game, and unpacking writes the globals back. The kind of the course
 * decides what the score area holds: target counters or hole scores. Unpacking uses CourseNumber,
 * HoleNumber, PlayerCount and the golfer roster, none of which are in this block, so the roster
 * block has to be restored before it.
 */
#include "session/saves/round_block.h"

#include "media/commentary/speech_streamer.h"
#include "platform/core/little_endian.h"
#include "platform/core/memory.h"
#include "session/saves/block_checks.h"
#include "session/saves/record_checks.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/roster_block.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "session/target_stats.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/weather.h"

#include <cstring>

namespace {

// The nibble could hold 0 to 15; validation refuses 3 and above.
constexpr int LAST_NINE_SELECTION = 2;
// One limit serves both the wetness and the wind class.
constexpr int LAST_WEATHER_CLASS = 2;

// Record 3 starts at 12 + 3 * 45 = 147 and ends just before 192, where the hole scores begin. The
// index is not checked here; callers stay below MAX_PLAYERS.
uint8_t* PlayerAt(uint8_t* block, int i)
{
    return block + RD_PLAYERS + (i * PLAYER_RECORD_SIZE);
}

const uint8_t* PlayerAt(const uint8_t* block, int i)
{
    return block + RD_PLAYERS + (i * PLAYER_RECORD_SIZE);
}

// Each value is cut to its low four bits without a range check: Nibbles(3, 1) gives 0x13, but 18
// would be stored as 2.
uint8_t Nibbles(int low, int high)
{
    return static_cast<uint8_t>((low & 0x0F) | ((high & 0x0F) << 4));
}

// The holder is a pointer to a pointer, and it can exist while it holds no counters, so both
// levels are tested.
bool TargetStatsPresent()
{
    return TargetStatsHolder && *TargetStatsHolder;
}

// Signed nibbles of 8 and more are negative: a stored count is held at 7.
int StoredPlayoffHoles(int holes)
{
    // A count of 9 is stored as 7, because the bits 1001 would read back as a negative number.
    return holes > SAVED_PLAYOFF_HOLES_MAX ? SAVED_PLAYOFF_HOLES_MAX : holes;
}

// Files written before the count was held may carry 8..15; they mean a long playoff.
int RestoredPlayoffHoles(int nibble)
{
    // Bit 3 is set in 8 to 15 alone, so 9 becomes 7 while 5 stays 5.
    return (nibble & 0x08) ? SAVED_PLAYOFF_HOLES_MAX : nibble;
}

// A restored player has no live network partner, so the pointer and the two presence bits are
// cleared whatever the file says. The other bits of netFlags are kept.
void RestorePlayerRecord(const uint8_t* in, PlayerRecord& record)
{
    UnpackPlayerRecord(in, record);
    record.netPlayer = nullptr;
    record.netFlags = static_cast<uint8_t>(record.netFlags & ~(NET_RECORD_PRESENT | NET_SLOT_TAKEN));
}

}  // namespace

// A missing course list also gives the normal kind, so this result cannot tell whether a course is
// installed. ValidateRoundBlock looks the course up itself before it relies on the kind.
int CourseKindOf(int courseNumber)
{
    const Course* course = Courses ? CourseListFind(Courses, static_cast<uint32_t>(courseNumber)) : nullptr;
    return course ? static_cast<int>(course->kind) : static_cast<int>(COURSE_KIND_NORMAL);
}

// Two bytes are read before they are written, the day period and the rule flags, so the buffer
// must be initialised before the call.
void PackRoundBlock(uint8_t* b)
{
    WriteU32(b + RD_SKINS_POT, SkinsPot);
    WriteU32(b + RD_SKIN_VALUE, GameOptions.SkinValue);
    WriteU32(b + RD_SKIN_BASE, GameOptions.SkinBase);
    // One decision governs both the layout of the score area and RULE_FLAG_TARGET_PLAYERS below,
    // so the two agree within a file.
    const bool targets = TargetStatsPresent() && CourseKindOf(CourseNumber) == COURSE_KIND_TARGET;
    // The records go in on a target course too, so a resumed target game has its players.
    for (int i = 0; i < MAX_PLAYERS; ++i) {
        uint8_t* r = PlayerAt(b, i);
        PackPlayerRecord(Players[i], r);
        // An address means nothing in a later run of the program, so it does not go into the file.
        WriteU32(r + PR_NET_PLAYER, 0);
        r[PR_NET_FLAGS] = static_cast<uint8_t>(r[PR_NET_FLAGS] & ~(NET_RECORD_PRESENT | NET_SLOT_TAKEN));
    }
    if (targets) {
        // Four players with 42 counters each take 168 bytes, which fills the area from 192 up to
        // 360 exactly. Hole scores need only the first 72 of them.
        for (int i = 0; i < PlayerCount && i < MAX_PLAYERS; ++i) {
            const TargetStats* stats = TargetStatsOfPlayer(i);
            if (stats)
                std::memcpy(b + RD_HOLE_SCORES + (i * TARGET_STATS_COUNTERS), stats->counters, TARGET_STATS_COUNTERS);
        }
    } else {
        // Only the players' golfers: an unused record names golfer 0, whose scores are not its.
        for (int i = 0; i < PlayerCount && i < MAX_PLAYERS; ++i) {
            // The golfer number indexes the roster; one past its end is skipped and its 18 bytes
            // keep what the buffer held.
            const int golfer = Players[i].golfer;
            if (golfer < ROSTER_SIZE)
                std::memcpy(b + RD_HOLE_SCORES + (i * HOLE_COUNT), GolferRoster[golfer].holeScores, HOLE_COUNT);
        }
    }
    b[RD_PIN_AND_NINES] = Nibbles(PinIndex, NineSelection);
    b[RD_DAY_PERIOD] = static_cast<uint8_t>((b[RD_DAY_PERIOD] & 0x0F) | ((DayPeriod & 0x0F) << 4));
    b[RD_PLAYOFF] = Nibbles(StoredPlayoffHoles(CompetitionState.PlayoffHoles), CompetitionState.PlayoffDecided);
    b[RD_WETNESS_AND_WIND] = Nibbles(Wetness, WindClass);
    b[RD_WEATHER_PATTERN] = static_cast<uint8_t>(WeatherPattern);
    b[RD_RESERVED] = RoundReservedByte;
    b[RD_WEATHER_AND_PLAYER] = Nibbles(WeatherChanged, CurrentPlayer);
    // Only "gimmes on" is kept: a gimme offered when the game was saved is offered again.
    b[RD_VIEW_FLAGS] = static_cast<uint8_t>((ProArcShown & 0x0F) | ((GridMode & 0x03) << 4) | ((MapOn & 0x01) << 6) |
                                            ((GimmeState != GIMME_OFF) ? 0x80 : 0));
    // The five known flags start from zero, so one left in the buffer cannot survive; the top
    // three bits are kept.
    uint8_t rules = static_cast<uint8_t>(b[RD_RULE_FLAGS] & 0xE0);
    if (MulligansOn)
        rules |= RULE_FLAG_MULLIGANS;
    if (CompetitionState.StrokeScoring)
        rules |= RULE_FLAG_STROKE_SCORING;
    if (ProArcMode)
        rules |= RULE_FLAG_PRO_ARC_MODE;
    if (CommentaryEnabled)
        rules |= RULE_FLAG_COMMENTARY;
    if (targets)
        rules |= RULE_FLAG_TARGET_PLAYERS;
    b[RD_RULE_FLAGS] = rules;
}

// The player count and the course are read from the roster bytes, not from the globals, because
// nothing has been unpacked yet. The checks stop at the first bad value, and later ones build on
// earlier ones: the player count bounds the current player, and the course must be found before
// its kind is asked.
int ValidateRoundBlock(const uint8_t* roster, const uint8_t* b, std::string* why)
{
    const int playerCount = SignedNibble(roster[RB_TYPE_AND_PLAYERS] >> 4);
    if (playerCount < 1 || playerCount > MAX_PLAYERS)
        return RefuseValue(why, "the player count %d of a game in progress is not 1 to 4", playerCount);
    // Players count from 0, so with two players only 0 and 1 pass.
    const int current = SignedNibble(b[RD_WEATHER_AND_PLAYER] >> 4);
    if (current < 0 || current >= playerCount)
        return RefuseValue(why, "the current player %d is not one of the players", current);
    const int courseNumber = roster[RB_COURSE_NUMBER];
    // Resuming makes the course current, which ends the program for a course not installed.
    if (!Courses || !CourseListFind(Courses, static_cast<uint32_t>(courseNumber)))
        return RefuseValue(why, "the course number %d is not installed", courseNumber);
    // On a target course without the flag the records are not checked, since UnpackRoundBlock does
    // not read them either.
    const bool target = CourseKindOf(courseNumber) == COURSE_KIND_TARGET;
    if (!target || (b[RD_RULE_FLAGS] & RULE_FLAG_TARGET_PLAYERS)) {
        // All four records are checked even in a game for two, because unpacking restores all
        // four.
        for (int i = 0; i < MAX_PLAYERS; ++i)
            if (!PlayerRecordBytesValid(PlayerAt(b, i), why))
                return 0;
    }
    const int nines = b[RD_PIN_AND_NINES] >> 4;
    if (nines > LAST_NINE_SELECTION)
        return RefuseValue(why, "the choice of nines %d is not 0 to 2", nines);
    // The byte is read as signed, so 0xFF is -1 and fails the lower bound.
    const int pattern = static_cast<int8_t>(b[RD_WEATHER_PATTERN]);
    if (pattern < 0 || pattern >= WEATHER_PATTERN_COUNT)
        return RefuseValue(why, "the weather pattern %d is not 0 to 11", pattern);
    const int period = SignedNibble(b[RD_DAY_PERIOD] >> 4);
    if (period < 1 || period > 3)
        return RefuseValue(why, "the time of day %d is not 1 to 3", period);
    const int wetness = SignedNibble(b[RD_WETNESS_AND_WIND]);
    if (wetness < 0 || wetness > LAST_WEATHER_CLASS)
        return RefuseValue(why, "the wetness %d is not 0 to 2", wetness);
    const int wind = SignedNibble(b[RD_WETNESS_AND_WIND] >> 4);
    if (wind < 0 || wind > LAST_WEATHER_CLASS)
        return RefuseValue(why, "the wind class %d is not 0 to 2", wind);
    return 1;
}

void UnpackRoundBlock(const uint8_t* b)
{
    RoundFinished = 0;
    SkinsPot = ReadU32(b + RD_SKINS_POT);
    GameOptions.SkinValue = ReadU32(b + RD_SKIN_VALUE);
    GameOptions.SkinBase = ReadU32(b + RD_SKIN_BASE);
    PinIndex = static_cast<uint8_t>(b[RD_PIN_AND_NINES] & 0x0F);
    NineSelection = static_cast<uint8_t>(b[RD_PIN_AND_NINES] >> 4);
    CurrentPlayer = static_cast<int16_t>(SignedNibble(b[RD_WEATHER_AND_PLAYER] >> 4));
    DayPeriod = static_cast<uint8_t>(SignedNibble(b[RD_DAY_PERIOD] >> 4));
    Wetness = static_cast<uint8_t>(SignedNibble(b[RD_WETNESS_AND_WIND]));
    WindClass = static_cast<uint8_t>(SignedNibble(b[RD_WETNESS_AND_WIND] >> 4));
    CompetitionState.PlayoffHoles = static_cast<uint8_t>(RestoredPlayoffHoles(b[RD_PLAYOFF] & 0x0F));
    WeatherChanged = static_cast<uint8_t>(SignedNibble(b[RD_WEATHER_AND_PLAYER]));
    CompetitionState.PlayoffDecided = static_cast<uint8_t>(SignedNibble(b[RD_PLAYOFF] >> 4));
    WeatherPattern = static_cast<int8_t>(b[RD_WEATHER_PATTERN]);
    RoundReservedByte = b[RD_RESERVED];
    // A byte of 0xE1 gives ProArcShown 1, GridMode 2, the map on and gimmes on.
    const uint8_t view = b[RD_VIEW_FLAGS];
    ProArcShown = static_cast<uint8_t>(view & 0x0F);
    GridMode = static_cast<uint8_t>((view >> 4) & 0x03);
    MapOn = static_cast<uint8_t>((view >> 6) & 0x01);
    GimmeState = (view & 0x80) ? GIMME_ON : GIMME_OFF;
    const uint8_t rules = b[RD_RULE_FLAGS];
    MulligansOn = (rules & RULE_FLAG_MULLIGANS) ? 1 : 0;
    CompetitionState.StrokeScoring = (rules & RULE_FLAG_STROKE_SCORING) ? 1 : 0;
    ProArcMode = (rules & RULE_FLAG_PRO_ARC_MODE) ? 1 : 0;
    CommentaryEnabled = (rules & RULE_FLAG_COMMENTARY) ? 1 : 0;

    EnableSpeech(CommentaryEnabled);
    SelectCourseHole(CourseNumber, HoleNumber);

    if (CourseKindOf(CourseNumber) == COURSE_KIND_TARGET) {
        // A new holder is set to null so that DestroyTargetStats is not handed an uninitialised
        // pointer.
        if (!TargetStatsHolder) {
            TargetStatsHolder = static_cast<TargetStats**>(MemNew(sizeof(TargetStats*)));
            if (TargetStatsHolder)
                *TargetStatsHolder = nullptr;
        }
        // Counters of an earlier game go first; the new set is made for the player count of this
        // file.
        DestroyTargetStats(TargetStatsHolder);
        CreateTargetStats(TargetStatsHolder, PlayerCount);
        for (int i = 0; i < PlayerCount; ++i) {
            TargetStats* stats = TargetStatsOfPlayer(i);
            if (stats)
                std::memcpy(stats->counters, b + RD_HOLE_SCORES + (i * TARGET_STATS_COUNTERS), TARGET_STATS_COUNTERS);
        }
        // An older target file has no records, so Players is then left as it was.
        if (rules & RULE_FLAG_TARGET_PLAYERS)
            for (int i = 0; i < MAX_PLAYERS; ++i)
                RestorePlayerRecord(PlayerAt(b, i), Players[i]);
        // The score area holds counters here. Read as hole scores, player 1's would start at 192 +
        // 18 = 210, inside player 0's counters.
        return;
    }
    // Counters of an earlier target game would be saved in place of this game's scores.
    DestroyTargetStats(TargetStatsHolder);
    for (int i = 0; i < MAX_PLAYERS; ++i)
        RestorePlayerRecord(PlayerAt(b, i), Players[i]);
    // The records must be restored before this loop, since each player's golfer number picks the
    // roster entry that receives the scores. Player 2's scores come from 192 + 36 = 228.
    for (int i = 0; i < PlayerCount; ++i)
        std::memcpy(GolferRoster[Players[i].golfer].holeScores, b + RD_HOLE_SCORES + (i * HOLE_COUNT), HOLE_COUNT);
}
