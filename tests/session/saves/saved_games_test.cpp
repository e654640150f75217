// Saved games, competitions and golfer files: the layouts byte by byte, the loaders'
// checks, the safe writes and the listing.
#include "ingame_ui/flow/panel_runs.h"
#include "tests/session/session_state.h"

#include "host/system/files.h"
#include "platform/core/little_endian.h"
#include "platform/core/memory.h"
#include "platform/display/sprite_sets.h"
#include "session/saves/competition_block.h"
#include "session/competition/competition_state.h"
#include "session/competition/cut_bracket_playoff.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/saves/player_file.h"
#include "session/players.h"
#include "session/saves/roster_block.h"
#include "session/saves/round_block.h"
#include "session/saves/save_files.h"
#include "session/saves/save_listing.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "session/target_stats.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/weather.h"
#include "tools/sampledata/save_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// InstallCourses lists these two numbers and SetGameInProgress stores the first in CourseNumber.
// The tests need one course of each kind, because a target course changes what the round block
// holds after the player records.
constexpr int NORMAL_COURSE = 1;
constexpr int TARGET_COURSE = 3;

// A path that can't be opened gives an empty vector, so a missing file shows up as a failed
// comparison or size check in the calling test.
Bytes ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncation matters because some tests write the same name several times with different lengths.
// Without it a shorter image would keep the tail of the longer one and the size checks would see
// the wrong length.
void WriteBytes(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The list is raw memory until CourseListInit has run, so the courses can only be added after it.
// A load looks up the saved course number here, which is why NewRun installs the list before a
// file is read.
void InstallCourses()
{
    Courses = static_cast<CourseList*>(MemNew(sizeof(CourseList)));
    CourseListInit(Courses);
    CourseListAdd(Courses, CreateCourse("ONE", "One", "", COURSE_KIND_NORMAL, NORMAL_COURSE, 18));
    CourseListAdd(Courses, CreateCourse("TARGETS", "Targets", "", COURSE_KIND_TARGET, TARGET_COURSE, 18));
}

// Everything at its start value, as when the program starts, with two courses listed.
void NewRun()
{
    // The reset comes first so that the two courses are added to fresh state. Tests call NewRun
    // between saving and loading, so a value that matches afterwards must have come from the file.
    ResetSessionState();
    InstallCourses();
}

// A stroke game of two in the middle of hole 5; every value distinct.
void SetGameInProgress()
{
    GameType = GameTypeStrokePlay;
    PlayerCount = 2;
    HumanPlayerCount = 1;
    // Slot 1 holds golfer 84, one of the created golfers, so golfer files can be loaded into it.
    // Golfer 3 is built in and serves only as the opponent.
    SlotGolfers[0] = 84;
    SlotGolfers[1] = 3;
    CourseNumber = NORMAL_COURSE;
    // HoleNumber counts from zero, so 4 is the fifth hole. It agrees with the scores below, which
    // fill holes 0 to 3 and leave the rest at zero.
    HoleNumber = 4;
    // The initializer follows the order of the record's fields: score -2, waypoint 3, ball
    // 1234,-2345, lie 1, three distances, skins money 75, golfer 84, club slot 7, 2 strokes, and
    // so on. Later tests check several of these by number, so a change here must be carried over
    // to them.
    const PlayerRecord first{-2, 3, 1234, -2345, 1, 256 * 150, 256 * 40, 256 * 110, 75, 84, 7, 2, 4,
                             PLAYER_HUMAN | PLAYER_SHOW_SHOT, 2, 3, 1, nullptr, 0x80, {}};
    // The second player carries two network bits on purpose. GameInProgressComesBackWhole expects
    // them to be zero after a load, which shows that network state isn't restored from a file.
    const PlayerRecord second{1, 1, -400, 900, 0, 256 * 420, 256 * 260, 256 * 230, 25, 3, 2, 1, 0, 0,
                              1, 0, 0, nullptr, NET_RECORD_PRESENT | NET_SLOT_TAKEN, {}};
    Players[0] = first;
    Players[1] = second;
    // Golfer 84 gets 3, 4, 5, 6 and golfer 3 gets 5, 4, 3, 2. Opposite directions make swapped
    // players or shifted holes visible, and hole index 3 of golfer 84 is checked later as 6.
    for (int h = 0; h < HOLE_COUNT; ++h) {
        GolferRoster[84].holeScores[h] = static_cast<uint8_t>(h < 4 ? 3 + h : 0);
        GolferRoster[3].holeScores[h] = static_cast<uint8_t>(h < 4 ? 5 - h : 0);
    }
    // The numbers from here on are nonzero, so a field that a load left at zero would differ from
    // the saved state. The skins values are set even though this is stroke play, because the round
    // block stores them for this game type too.
    SkinsPot = 300;
    GameOptions.SkinValue = 100;
    GameOptions.SkinBase = 50;
    PinIndex = 2;
    NineSelection = 1;
    DayPeriod = 2;
    Wetness = 1;
    WindClass = 2;
    WeatherPattern = 7;
    RoundReservedByte = 2;
    WeatherChanged = 1;
    CurrentPlayer = 1;
    ProArcShown = 1;
    GridMode = 2;
    MapOn = 1;
    GimmeState = GIMME_ON;
    MulligansOn = 1;
    CompetitionState.StrokeScoring = 1;
    ProArcMode = 1;
    CommentaryEnabled = 1;
}

// Round 2 of tour event 0 (stroke play, 48 golfers); the human plays in pair 3.
void SetTourEventInProgress()
{
    // The tour state is laid over the ordinary game, so both players, their scores and the weather
    // are already valid and only the competition fields are added.
    SetGameInProgress();
    PlayerCount = 2;
    TourMode = 1;
    ChampionshipMode = 0;
    CompetitionState.TourEvent = 0;
    CompetitionRecord& c = CompetitionState;
    c.FieldSize = 48;
    // All entries are first made empty, with golfer -1 and holes 0xFF in the field and -1 on the
    // leaderboard. The loop after this fills entries 0 to 47 and leaves the others in that empty
    // form.
    for (int i = 0; i < FIELD_CAPACITY; ++i) {
        c.Field[i] = {-1, 0xFF, 0};
        c.Leaderboard[i] = {-1, 0, -1};
        c.PrizeTable[i] = 100000u - (1000u * static_cast<uint32_t>(i));
    }
    for (int i = 0; i < 48; ++i) {
        // A pair is two neighbouring entries, so pair 3 is entries 6 and 7, which get golfers 84
        // and 3. The others get i + 10, from 10 to 57, so no golfer appears twice, which the
        // loader would refuse.
        const int golfer = (i == 6) ? 84 : (i == 7 ? 3 : i + 10);
        c.Field[i] = {static_cast<int8_t>(golfer), static_cast<uint8_t>(i < 6 ? 5 : 4), static_cast<int16_t>((i % 7) - 3)};
        // The two records order their fields differently: Field is golfer, holes, score, while
        // Leaderboard is golfer, score, holes. Both get the same score, from -3 to 3, and the
        // first six golfers are one hole ahead.
        c.Leaderboard[i] = {static_cast<int16_t>(golfer), static_cast<int16_t>((i % 7) - 3), static_cast<int16_t>(i < 6 ? 5 : 4)};
    }
    // The ranking runs backwards from 87 to 0, so each golfer number occurs exactly once, as the
    // loader demands. PreviousRoundScore is indexed by golfer number and not by field entry, with
    // values from -5 to 5.
    for (int i = 0; i < RANKED_GOLFERS; ++i) {
        c.RankingList[i] = static_cast<int16_t>(RANKED_GOLFERS - 1 - i);
        c.PreviousRoundScore[i] = static_cast<int16_t>((i % 11) - 5);
    }
    for (int i = 0; i < 16; ++i)
        c.BracketWinners[i] = -1;
    c.CompetitionStage = 4;
    c.CompetitionRound = 2;
    // The human pair is also the one now playing. With 48 golfers the pairs run from 0 to 23, so 3
    // is well inside the range that the loader checks.
    c.FirstHumanPair = 3;
    c.LastHumanTurn = 2;
    c.PlayingPair = 3;
    c.TeeWindow = 2;
    c.PairsLeftInCycle = 1;
    // The cut may not be larger than the field, so 48 is the highest value that loads here. The
    // last used entry is then 47.
    c.CutCount = 48;
    c.LastFieldEntry = 47;
    c.CutMade = 0;
}

// Builds a complete file image from the current globals. The description is the same each time, so
// two images are equal exactly when the saved parts of the state are equal, and tests compare them
// to show that nothing changed.
Bytes PackedState(int kind)
{
    return SaveFileBytes(kind, "state", nullptr, 0);
}

// Each test gets its own fixture object and so its own temporary current folder. The folder exists
// before SetUp runs and outlives TearDown, which keeps the relative DATA names valid for the whole
// test.
class SavedGames : public testing::Test {
protected:
    void SetUp() override
    {
        SetPanelRunAnswer(1);
        NewRun();
    }
    void TearDown() override
    {
        SetPanelRunAnswer(0);
        // Simulated disk space, sync failures and creation times are global. They must be cleared
        // here even when a test stops early at a failed ASSERT, or they would leak into the next
        // test.
        ResetFileSeamsForTest();
        ResetTargetStats();
    }
    fs::path Data(const char* name) const { return folder_.Data() / name; }

    TemporaryCurrentFolder folder_;
};

}  // namespace

// The round block built by hand from the layout: every field where it belongs, and a
// block read in is written back byte for byte.
TEST_F(SavedGames, RoundBlockLayoutFieldByField)
{
    SetGameInProgress();
    Bytes file(GAME_FILE_SIZE, 0);
    // The roster block is packed from memory and only the round block is built by hand. The loader
    // checks the whole file, so the part in front must already be valid, with a listed course and
    // a known game type.
    PackRosterBlock(file.data());
    uint8_t* b = &file[ROSTER_BLOCK_SIZE];
    WriteU32(b + 0, 0x01020304);
    WriteU32(b + 4, 0x05060708);
    WriteU32(b + 8, 0x090A0B0C);
    for (int i = 0; i < 4; ++i) {
        // Four records of 45 bytes start at offset 12 and end at 12 + 180 = 192, where the hole
        // scores begin. The index is worked into nearly every value, so a record read with the
        // wrong stride gives wrong numbers.
        uint8_t* r = b + 12 + (45 * i);
        WriteI16(r + 0, static_cast<int16_t>(-10 - i));
        WriteI16(r + 2, static_cast<int16_t>(20 + i));
        WriteI16(r + 4, static_cast<int16_t>(-3000 - i));
        WriteI16(r + 6, static_cast<int16_t>(4000 + i));
        // Several fields go up to their highest accepted value: lie 2, club slot 15, camera mode
        // 14 and mulligan rule 3. One more in any of them is refused, as the range test shows.
        r[8] = static_cast<uint8_t>(i % 3);
        WriteI32(r + 9, 100000 + i);
        WriteI32(r + 13, 200000 + i);
        WriteI32(r + 17, 300000 + i);
        WriteI32(r + 21, -50 - i);
        r[25] = static_cast<uint8_t>(40 + i);
        r[26] = static_cast<uint8_t>(12 + i);
        WriteI32(r + 27, 5 + i);
        r[31] = static_cast<uint8_t>(11 + i);
        r[32] = static_cast<uint8_t>(0x41 + i);
        r[33] = static_cast<uint8_t>(i);
        r[34] = static_cast<uint8_t>(7 + i);
        r[35] = static_cast<uint8_t>(1 + i);
        r[40] = 0x84;  // bits 0-1 clear, as the writer leaves them
        // Each player has 18 score bytes, numbered 1 to 72 across the four players. They fill 192
        // to 263; the area goes on to 359 because a target game puts 4 times 42 counters in the
        // same place.
        for (int h = 0; h < 18; ++h)
            b[192 + (18 * i) + h] = static_cast<uint8_t>((i * 18) + h + 1);
    }
    // From here bytes are split into halves. In 0x2F the low half is the pin, 15, and the high
    // half the nines, 2; in 0x31 further down the low half is the weather change and the high half
    // player 3.
    b[360] = 0x2F;  // pin 15 (0xFF saved in four bits), back nine
    b[361] = 0x30;  // evening
    b[362] = 0x15;  // five playoff holes, decided
    b[363] = 0x12;  // wet, wind class 1
    b[364] = 11;
    b[365] = 0x5A;
    b[366] = 0x31;  // weather changed, player 3
    b[367] = 0xF1;  // pro arc 1, grid 3, map, gimmes
    // Four one-bit rules are set together: mulligans, stroke scoring, pro arc mode and commentary.
    // The target-player flag, which belongs to the same byte, stays clear, so the bytes at 192 are
    // read as hole scores.
    b[368] = 0x0F;
    PlayerCount = 4;
    // The roster block was packed while there were two players, so its count is patched to four in
    // the high half of the byte. Without this the loader would refuse current player 3, which must
    // be below the count.
    file[RB_TYPE_AND_PLAYERS] = static_cast<uint8_t>((GameType & 0x0F) | (4 << 4));

    // Clears what SetGameInProgress left behind, so the expectations below can only be met by
    // bytes read from the file.
    NewRun();
    ASSERT_EQ(LoadGameFileBytes(file.data(), file.size(), nullptr), SAVE_DONE);
    EXPECT_EQ(SkinsPot, 0x01020304u);
    EXPECT_EQ(GameOptions.SkinValue, 0x05060708u);
    EXPECT_EQ(GameOptions.SkinBase, 0x090A0B0Cu);
    for (int i = 0; i < 4; ++i) {
        const PlayerRecord& p = Players[i];
        EXPECT_EQ(p.score, -10 - i);
        EXPECT_EQ(p.waypointIndex, 20 + i);
        EXPECT_EQ(p.ballX, -3000 - i);
        EXPECT_EQ(p.ballY, 4000 + i);
        EXPECT_EQ(p.lie, i % 3);
        EXPECT_EQ(p.previousDistance, 100000 + i);
        EXPECT_EQ(p.distance, 200000 + i);
        EXPECT_EQ(p.lastShotLength, 300000 + i);
        EXPECT_EQ(p.skinsMoney, -50 - i);
        EXPECT_EQ(p.golfer, 40 + i);
        EXPECT_EQ(p.clubSlot, 12 + i);
        EXPECT_EQ(p.strokes, 5 + i);
        EXPECT_EQ(p.cameraMode, 11 + i);
        EXPECT_EQ(p.flags, 0x41 + i);
        EXPECT_EQ(p.mulliganRule, i);
        EXPECT_EQ(p.mulligansAllowed, 7 + i);
        EXPECT_EQ(p.mulligansUsed, 1 + i);
        EXPECT_EQ(p.netPlayer, nullptr);
        // The eighteenth hole is the last byte of each player's row: 18 for the first player and
        // 72 for the fourth. A row of the wrong length would miss it.
        EXPECT_EQ(GolferRoster[40 + i].holeScores[17], (i * 18) + 18);
    }
    EXPECT_EQ(PinIndex, 15);
    EXPECT_EQ(NineSelection, 2);
    EXPECT_EQ(DayPeriod, 3);
    EXPECT_EQ(CompetitionState.PlayoffHoles, 5);
    EXPECT_EQ(CompetitionState.PlayoffDecided, 1);
    EXPECT_EQ(Wetness, 2);
    EXPECT_EQ(WindClass, 1);
    EXPECT_EQ(WeatherPattern, 11);
    EXPECT_EQ(RoundReservedByte, 0x5A);
    EXPECT_EQ(WeatherChanged, 1);
    EXPECT_EQ(CurrentPlayer, 3);
    EXPECT_EQ(ProArcShown, 1);
    EXPECT_EQ(GridMode, 3);
    EXPECT_EQ(MapOn, 1);
    EXPECT_EQ(GimmeState, GIMME_ON);
    EXPECT_EQ(MulligansOn, 1);
    EXPECT_EQ(CompetitionState.StrokeScoring, 1);
    EXPECT_EQ(ProArcMode, 1);
    EXPECT_EQ(CommentaryEnabled, 1);
    // A successful game load marks the session as resumed and selects the listed course with the
    // saved number. Refused loads must leave this flag at zero, as the truncation test checks.
    EXPECT_EQ(ResumingSave, 1);
    EXPECT_EQ(CurrentCourse->number, static_cast<uint32_t>(NORMAL_COURSE));

    // Only the round block is compared; the roster block fills the front of the buffer. The
    // comparison also covers bytes that have no expectation above, so a field that was dropped or
    // moved still shows.
    Bytes again(GAME_FILE_SIZE, 0);
    PackRosterBlock(again.data());
    PackRoundBlock(&again[ROSTER_BLOCK_SIZE]);
    for (int i = 0; i < ROUND_BLOCK_SIZE; ++i)
        ASSERT_EQ(again[ROSTER_BLOCK_SIZE + i], file[ROSTER_BLOCK_SIZE + i]) << "round block byte " << i;
}

TEST_F(SavedGames, CompetitionBlockLayoutFieldByField)
{
    SetTourEventInProgress();
    Bytes file = PackedState(SAVE_KIND_COMPETITION);
    // The pointer stays good because the vector isn't resized afterwards. The block is zeroed
    // first, so nothing written by the packer can stand in for a field that is missing from the
    // hand-made layout.
    uint8_t* b = &file[ROSTER_BLOCK_SIZE + ROUND_BLOCK_SIZE];
    std::memset(b, 0, COMPETITION_BLOCK_SIZE);
    // The arrays follow each other without gaps: 64 field entries of 4 bytes from 0, 64 prizes of
    // 4 from 256, 64 leaderboard entries of 6 from 512, then 88 rankings from 896 and 88 previous
    // scores from 1072, of 2 bytes each.
    for (int i = 0; i < 64; ++i) {
        // Entries 0 to 31 hold golfers 50 to 81 and the leaderboard lists the same golfers from 81
        // down. The unused entries alternate between 0xFF and 0xFE as their holes value, so both
        // must survive the trip.
        const bool in = i < 32;
        b[4 * i] = static_cast<uint8_t>(in ? i + 50 : 0xFF);
        b[(4 * i) + 1] = static_cast<uint8_t>(in ? (i % 19) : (i % 2 ? 0xFE : 0xFF));
        WriteI16(b + (4 * i) + 2, static_cast<int16_t>(i - 20));
        WriteU32(b + 256 + (4 * i), 0xA0000000u + static_cast<uint32_t>(i));
        WriteI16(b + 512 + (6 * i), static_cast<int16_t>(in ? 81 - i : -1));
        WriteI16(b + 512 + (6 * i) + 2, static_cast<int16_t>(-i));
        // This gives -2 to 18, the full range that a leaderboard holes value may have; -3 and 19
        // lie outside it.
        WriteI16(b + 512 + (6 * i) + 4, static_cast<int16_t>((i % 21) - 2));
    }
    // Stepping by 5 modulo 88 gives a shuffled list that still names each golfer once: entry 3 is
    // 15 and entry 18 is 90 - 88 = 2. A repeated number would make the loader refuse the file.
    for (int i = 0; i < 88; ++i) {
        WriteI16(b + 896 + (2 * i), static_cast<int16_t>((i * 5) % 88));  // 5 and 88 share no factor
        WriteI16(b + 1072 + (2 * i), static_cast<int16_t>(-i));
    }
    for (int i = 0; i < 16; ++i) {
        // The sixteen results are read as eight pairs. Value i + 2 means that pair 0 ends with 3
        // and pair 7 with 17, which is how the checks below tell the two indexes apart.
        WriteI16(b + 1248 + (2 * i), static_cast<int16_t>(i + 2));
        WriteI16(b + 1280 + (2 * i), static_cast<int16_t>(i % 2 ? -1 : 60 + i));
    }
    b[1312] = 0x01;  // championship
    // The low half is the stage and the high half the round, so 0x32 is stage 2 of round 3.
    b[1313] = 0x32;  // stage 2, round 3
    b[1314] = 32;
    b[1315] = 5;
    b[1316] = 0xFF;  // -1
    // A field of 32 has pairs 0 to 15, so this is the last pair that loads.
    b[1317] = 15;
    b[1318] = 3;
    b[1319] = 0xFE;
    b[1320] = 30;
    b[1321] = 31;
    b[1322] = 1;
    file[ROSTER_BLOCK_SIZE + RD_PLAYOFF] = 0;

    NewRun();
    ASSERT_EQ(LoadGameFileBytes(file.data(), file.size(), nullptr), SAVE_DONE);
    const CompetitionRecord& c = CompetitionState;
    EXPECT_EQ(c.Field[3].golfer, 53);
    EXPECT_EQ(c.Field[3].holes, 3);
    // Entry 3 was written as 3 - 20. A negative score checks that the two bytes are read with
    // their sign.
    EXPECT_EQ(c.Field[3].score, -17);
    EXPECT_EQ(c.Field[33].golfer, -1);
    // The golfer byte is read as signed, so 0xFF becomes -1, but the holes byte is unsigned and
    // stays 0xFE.
    EXPECT_EQ(c.Field[33].holes, 0xFE);
    // The top bit is set in these prizes, so a signed or narrower read would not give back
    // 0xA000003F.
    EXPECT_EQ(c.PrizeTable[63], 0xA000003Fu);
    EXPECT_EQ(c.Leaderboard[2].golfer, 79);
    EXPECT_EQ(c.Leaderboard[2].score, -2);
    EXPECT_EQ(c.Leaderboard[1].holes, -1);
    EXPECT_EQ(c.RankingList[3], 15);
    EXPECT_EQ(c.PreviousRoundScore[87], -87);
    EXPECT_EQ(c.MatchResults[0][1], 3);
    EXPECT_EQ(c.MatchResults[7][1], 17);
    EXPECT_EQ(c.BracketWinners[14], 74);
    EXPECT_EQ(ChampionshipMode, 1);
    EXPECT_EQ(TourMode, 0);
    EXPECT_EQ(c.CompetitionStage, 2);
    EXPECT_EQ(c.CompetitionRound, 3);
    EXPECT_EQ(c.FieldSize, 32);
    EXPECT_EQ(c.FirstHumanPair, 5);
    EXPECT_EQ(c.LastHumanTurn, -1);
    EXPECT_EQ(c.PlayingPair, 15);
    EXPECT_EQ(c.TeeWindow, 3);
    EXPECT_EQ(c.PairsLeftInCycle, -2);
    EXPECT_EQ(c.CutCount, 30);
    EXPECT_EQ(c.LastFieldEntry, 31);
    EXPECT_EQ(c.CutMade, 1);

    Bytes again(COMPETITION_BLOCK_SIZE, 0);
    PackCompetitionBlock(again.data());
    EXPECT_EQ(std::memcmp(again.data(), b, COMPETITION_BLOCK_SIZE), 0);
}

TEST_F(SavedGames, MatchPlayHolesWonAreHeldAsOneCount)
{
    SetTourEventInProgress();
    for (GameTypeValue type : {GameTypeMatchPlay, GameTypeTour}) {
        GameType = type;
        // Event 2 is played as match play, so the tour game type must take the same path as plain
        // match play. Both passes of the loop expect the same result.
        CompetitionState.TourEvent = 2;  // a match-play event
        // One entry is ahead and one is behind, to cover both signs. In match play the loader puts
        // a positive field score into the golfer's first hole score and turns a negative one into
        // 0.
        CompetitionState.Field[0].score = 3;
        CompetitionState.Field[1].score = -1;
        const Bytes file = PackedState(SAVE_KIND_COMPETITION);
        NewRun();
        ASSERT_EQ(LoadGameFileBytes(file.data(), file.size(), nullptr), SAVE_DONE);
        const GolferProfile& winner = GolferRoster[CompetitionState.Field[0].golfer];
        const GolferProfile& loser = GolferRoster[CompetitionState.Field[1].golfer];
        EXPECT_EQ(winner.holeScores[0], 3);
        EXPECT_EQ(loser.holeScores[0], 0);
        // Golfer 84 had 3, 4, 5 and 6 on the first holes when the file was made. Holes after the
        // first must be zero, or adding up the row would count more holes than were won.
        for (int h = 1; h < HOLE_COUNT; ++h)
            EXPECT_EQ(GolferRoster[84].holeScores[h], 0) << "hole " << h;
        // NewRun cleared the event inside the loop, so it is set up again for the next game type.
        SetTourEventInProgress();
    }
}

// Before the final of a knock-out event the semi-final losers play for third from
// entries 0 and 1 while they stay parked among the losers: a save then loads.
TEST_F(SavedGames, AKnockOutFinalComesBackWithItsParkedLosers)
{
    SetTourEventInProgress();
    GameType = GameTypeMatchPlay;
    CompetitionState.TourEvent = 2;
    CompetitionRecord& c = CompetitionState;
    c.FieldSize = c.CutCount = 16;
    for (int i = 0; i < FIELD_CAPACITY; ++i)
        c.Field[i] = {-1, 0xFF, 0};
    // Eight first-round and four quarter-final losers make twelve, golfers 20 to 31, stored from
    // entry 63 down to 52. The next free places for losers are therefore 51 and 50.
    for (int i = 0; i < 12; ++i)  // first-round and quarter-final losers, parked from the top
        c.Field[63 - i] = {static_cast<int8_t>(20 + i), 0xFF, 0};
    const int8_t semiFinalists[] = {84, 10, 11, 12};
    for (int i = 0; i < 4; ++i)
        c.Field[i] = {semiFinalists[i], 0xFF, 0};
    for (int16_t& winner : c.BracketWinners)
        winner = -1;
    // The semi-final pairs are 84 against 10 and 11 against 12. With 84 and 11 as winners, 10 and
    // 12 are left to play for third place.
    c.BracketWinners[0] = 84;
    c.BracketWinners[1] = 11;
    c.CompetitionStage = 2;
    // Building the next round parks the two losers at 51 and 50 and also places them in entries 0
    // and 1. The final moves to entries 2 and 3, so golfer 10 is afterwards found at both 1 and
    // 51.
    BuildNextBracketRound(0);
    ASSERT_EQ(c.Field[0].golfer, c.Field[50].golfer) << "the third-place match is played by parked golfers";
    // Pair 1 is entries 2 and 3, the final, which matches the two player records set just below.
    c.PlayingPair = c.FirstHumanPair = c.LastHumanTurn = 1;
    Players[0].golfer = 84;
    Players[1].golfer = 11;
    const Bytes file = PackedState(SAVE_KIND_COMPETITION);

    NewRun();
    std::string why;
    ASSERT_EQ(LoadGameFileBytes(file.data(), file.size(), &why), SAVE_DONE) << why;
    EXPECT_EQ(CompetitionState.Field[2].golfer, 84);
    EXPECT_EQ(CompetitionState.Field[1].golfer, 10);
    EXPECT_EQ(CompetitionState.Field[51].golfer, 10);
    const Bytes again = PackedState(SAVE_KIND_COMPETITION);
    EXPECT_EQ(std::memcmp(&again[ROSTER_BLOCK_SIZE + ROUND_BLOCK_SIZE], &file[ROSTER_BLOCK_SIZE + ROUND_BLOCK_SIZE],
                          COMPETITION_BLOCK_SIZE),
              0);

    // Twice among the field's own entries, or twice among the parked ones, is damage.
    for (int twice : {3, 40}) {
        // Entry 3 gets the golfer of entry 0, a repeat inside the field of 16. Entry 40 gets the
        // golfer of entry 62, a repeat among the parked ones. Only a repeat across the two groups
        // is allowed, as the load above shows.
        Bytes damaged = file;
        const int entry = twice < 16 ? 0 : 62;
        damaged[ROSTER_BLOCK_SIZE + ROUND_BLOCK_SIZE + CB_FIELD + (4 * twice)] =
            file[ROSTER_BLOCK_SIZE + ROUND_BLOCK_SIZE + CB_FIELD + (4 * entry)];
        EXPECT_EQ(LoadGameFileBytes(damaged.data(), damaged.size(), &why), SAVE_REFUSED) << twice;
        EXPECT_NE(why.find("twice"), std::string::npos) << why;
    }
}

TEST_F(SavedGames, GolferFileLayoutAndTheEventNibbles)
{
    Bytes file(PLAYER_FILE_SIZE, 0);
    WriteU32(&file[0], 123456);
    WriteU32(&file[4], 7890123);
    // The name fills 17 of its 18 bytes and the last stays zero as the terminator. It is the
    // longest name that fits.
    std::memcpy(&file[8], "Seventeen letters", 17);
    file[26] = CATEGORY_PROFESSIONAL;
    // Twenty-two two-byte values run from offset 27 to 70. The last one, 1000 + 21, is the rank
    // rating checked below, so a shift anywhere in the run is noticed.
    for (int s = 0; s < 22; ++s)
        WriteU16(&file[27 + (2 * s)], static_cast<uint16_t>(1000 + s));
    file[71] = 1;
    file[72] = 15;
    // Fourteen bag places hold clubs 1 to 14, except place 5, which is 0xFF. That value is
    // accepted in the bag but refused for the short-game club.
    for (int s = 0; s < 14; ++s)
        file[73 + s] = static_cast<uint8_t>(s == 5 ? 0xFF : s + 1);
    file[90] = 42;
    file[91] = 2;
    file[92] = 9;
    file[93] = 27;
    file[94] = 3;
    for (int h = 0; h < 18; ++h)
        file[95 + h] = static_cast<uint8_t>(h + 2);
    file[113] = 0x9F;
    file[114] = 0x0D;
    file[115] = 2;
    WriteU16(&file[116], 3);
    for (int k = 0; k < 16; ++k)
        WriteU32(&file[118 + (4 * k)], 0x01010101u * static_cast<uint32_t>(k));
    WriteU32(&file[182], FloatBits(0.25f));
    // Here the tour event is the high half and the championship event the low half, the other way
    // round from the roster block. The half 0xF is signed and reads as -1.
    file[186] = 0xF1;  // the invitational next, championship event 1
    std::memcpy(&file[187], "Twenty characters ok", 20);

    // Slots count from 1 while SlotGolfers counts from 0, so slot 2 is index 1 and the file goes
    // into golfer 85.
    SlotGolfers[1] = 85;
    CompetitionState.TourEvent = -1;
    CompetitionState.ChampionshipStage = 0;
    ASSERT_EQ(LoadGolferFileBytes(2, file.data(), file.size(), nullptr), SAVE_DONE);
    const GolferProfile& g = GolferRoster[85];
    EXPECT_EQ(g.seasonMoney, 123456u);
    EXPECT_EQ(g.careerMoney, 7890123u);
    EXPECT_STREQ(g.name, "Seventeen letters");
    EXPECT_EQ(g.rankRating, 1021);
    EXPECT_EQ(g.bag[5], 0xFF);
    EXPECT_EQ(g.handicap, 9);
    EXPECT_EQ(g.viewScript, 27);
    EXPECT_EQ(g.swingMethod, 3);
    EXPECT_EQ(g.holeScores[17], 19);
    EXPECT_EQ(g.lookBits, 0x9F);
    EXPECT_EQ(g.namePhrase, 3);
    EXPECT_FLOAT_EQ(g.practiceSetting, 0.25f);
    EXPECT_EQ(CompetitionState.TourEvent, -1);
    EXPECT_EQ(CompetitionState.ChampionshipStage, 1);
    // The loaded category turns one of the four created golfers into a professional, which leaves
    // three amateurs. The counts have to be rebuilt after a load because the file replaces the
    // category.
    EXPECT_EQ(CreatedProCount, 1) << "the created golfers are counted again by category";
    EXPECT_EQ(CreatedAmateurCount, 3);

    Bytes again(PLAYER_FILE_SIZE, 0);
    ASSERT_TRUE(PackPlayerFile(2, "Twenty characters ok", again.data()));
    EXPECT_EQ(again, file);

    // Loading never lowers the event or the stage.
    CompetitionState.TourEvent = 2;
    // 0x10 holds tour event 1 and championship event 0, both below what is in memory, so 2 and 1
    // stay. 0x30 further down holds tour event 3, which is higher and is taken over.
    file[186] = 0x10;
    ASSERT_EQ(LoadGolferFileBytes(2, file.data(), file.size(), nullptr), SAVE_DONE);
    EXPECT_EQ(CompetitionState.TourEvent, 2);
    EXPECT_EQ(CompetitionState.ChampionshipStage, 1);
    file[186] = 0x30;
    ASSERT_EQ(LoadGolferFileBytes(2, file.data(), file.size(), nullptr), SAVE_DONE);
    EXPECT_EQ(CompetitionState.TourEvent, 3);

    // A name without its NUL ends at 17 characters.
    std::memset(&file[8], 'x', 18);
    ASSERT_EQ(LoadGolferFileBytes(2, file.data(), file.size(), nullptr), SAVE_DONE);
    EXPECT_EQ(std::strlen(GolferRoster[85].name), 17u);
}

TEST_F(SavedGames, GolferFilesOnlyGoIntoACreatedGolfer)
{
    Bytes file(PLAYER_FILE_SIZE, 0);
    SlotGolfers[0] = 84;
    ASSERT_TRUE(PackPlayerFile(1, "mine", file.data()));
    const GolferProfile builtIn = GolferRoster[5];
    // The first three cases have a valid slot with a wrong golfer: past the roster, built in, and
    // none. The last two have a good golfer with a slot outside 1 to 4, so each case fails for one
    // reason only.
    struct { int slotGolfer; int slot; } cases[] = {{97, 1}, {5, 1}, {-1, 1}, {84, 0}, {84, 5}};
    for (auto c : cases) {
        SlotGolfers[0] = static_cast<int16_t>(c.slotGolfer);
        std::string why;
        EXPECT_EQ(LoadGolferFileBytes(c.slot, file.data(), file.size(), &why), SAVE_REFUSED) << c.slotGolfer;
        EXPECT_NE(why, "");
        Bytes out(PLAYER_FILE_SIZE, 0);
        EXPECT_FALSE(PackPlayerFile(c.slot, "x", out.data()));
    }
    // A built-in golfer must not be touched by the refused load, so the whole record is compared
    // with the copy made before.
    EXPECT_EQ(std::memcmp(&GolferRoster[5], &builtIn, sizeof builtIn), 0);

    SlotGolfers[0] = 97;
    // The golfer is checked before anything is created, so a refused save leaves no empty file
    // behind to take up a number.
    EXPECT_EQ(WriteDataFile(nullptr, 1, nullptr, 1, "nobody"), SAVE_WRITE_FAILED);
    EXPECT_FALSE(fs::exists(Data("PLDATA.0")));
    SlotGolfers[0] = 86;
    std::strcpy(GolferRoster[86].name, "Saved Golfer");
    std::string written;
    ASSERT_EQ(WriteDataFile(nullptr, 1, nullptr, 1, "golfer", &written), SAVE_DONE);
    EXPECT_EQ(written, "PLDATA.0");
    std::strcpy(GolferRoster[86].name, "Changed");
    // A value that no file size can have shows that the loader really wrote the size.
    int32_t size = -5;
    ASSERT_EQ(LoadDataFile(nullptr, 1, "PLDATA.0", &size), SAVE_DONE);
    EXPECT_EQ(size, 208);
    EXPECT_STREQ(GolferRoster[86].name, "Saved Golfer");
}

// A game saved, every global back at its start, the file loaded: the same state.
TEST_F(SavedGames, GameInProgressComesBackWhole)
{
    for (int kind : {SAVE_KIND_GAME, SAVE_KIND_COMPETITION}) {
        NewRun();
        if (kind == SAVE_KIND_GAME)
            SetGameInProgress();
        else
            SetTourEventInProgress();
        const Bytes before = PackedState(kind);
        std::string name;
        ASSERT_EQ(SaveGameOrPlayerFile(nullptr, kind, nullptr, 1, "holerun", &name), SAVE_DONE);

        NewRun();
        int32_t size = 0;
        std::string why;
        // The roster kind is passed for every file under the game stem. The loader tells roster,
        // game and competition files apart by their size, and the size it returns says which one
        // was loaded.
        ASSERT_EQ(LoadDataFile(nullptr, SAVE_KIND_ROSTER, name.c_str(), &size, &why), SAVE_DONE) << why;
        EXPECT_EQ(size, kind == SAVE_KIND_GAME ? GAME_FILE_SIZE : COMPETITION_FILE_SIZE);
        EXPECT_EQ(ResumingSave, 1);
        // Packing the loaded state again and comparing it covers everything that is saved. The
        // single values below guard against a packer and a loader that are wrong in the same way.
        EXPECT_EQ(PackedState(kind), before);
        EXPECT_EQ(CurrentPlayer, 1);
        EXPECT_EQ(Players[0].ballX, 1234);
        EXPECT_EQ(Players[0].ballY, -2345);
        EXPECT_EQ(Players[0].strokes, 2);
        EXPECT_EQ(Players[0].clubSlot, 7);
        EXPECT_EQ(Players[1].netFlags, 0) << "the network bits are not the file's";
        EXPECT_EQ(GolferRoster[84].holeScores[3], 6);
        EXPECT_EQ(HoleNumber, 4);
        EXPECT_EQ(TourMode, kind == SAVE_KIND_COMPETITION ? 1 : 0);
        EXPECT_EQ(CompetitionState.CompetitionRound, kind == SAVE_KIND_COMPETITION ? 2 : 0);
    }
}

TEST_F(SavedGames, MendedFieldsOfTheRoundBlock)
{
    // The pin not yet chosen (0xFF) is kept in four bits.
    SetGameInProgress();
    PinIndex = 0xFF;
    Bytes file = PackedState(SAVE_KIND_GAME);
    // Pin 0xFF keeps only its low four bits, 15, and the nines value 1 is in the high half, which
    // gives 0x1F.
    EXPECT_EQ(file[ROSTER_BLOCK_SIZE + RD_PIN_AND_NINES], 0x1F);
    ASSERT_EQ(LoadGameFileBytes(file.data(), file.size(), nullptr), SAVE_DONE);
    EXPECT_EQ(PinIndex, 15);

    // A gimme offered when the game was saved: gimmes are on after the load.
    NewRun();
    SetGameInProgress();
    GimmeState = GIMME_OFFERED;
    file = PackedState(SAVE_KIND_GAME);
    NewRun();
    ASSERT_EQ(LoadGameFileBytes(file.data(), file.size(), nullptr), SAVE_DONE);
    EXPECT_EQ(GimmeState, GIMME_ON);

    // Playoff holes past what four signed bits hold.
    struct { int holes; int stored; int back; } playoffs[] = {{0, 0, 0}, {7, 7, 7}, {8, 7, 7}, {16, 7, 7}, {200, 7, 7}};
    for (auto p : playoffs) {
        NewRun();
        SetGameInProgress();
        CompetitionState.PlayoffHoles = static_cast<uint8_t>(p.holes);
        file = PackedState(SAVE_KIND_GAME);
        EXPECT_EQ(file[ROSTER_BLOCK_SIZE + RD_PLAYOFF] & 0x0F, p.stored) << p.holes;
        NewRun();
        ASSERT_EQ(LoadGameFileBytes(file.data(), file.size(), nullptr), SAVE_DONE);
        EXPECT_EQ(CompetitionState.PlayoffHoles, p.back) << p.holes;
    }
    // An older file with 8..15 stored.
    file[ROSTER_BLOCK_SIZE + RD_PLAYOFF] = 0x0B;
    ASSERT_EQ(LoadGameFileBytes(file.data(), file.size(), nullptr), SAVE_DONE);
    EXPECT_EQ(CompetitionState.PlayoffHoles, 7);

    // A plain game loaded after a tour event is not played as one.
    TourMode = 1;
    ChampionshipMode = 1;
    ASSERT_EQ(LoadGameFileBytes(file.data(), file.size(), nullptr), SAVE_DONE);
    EXPECT_EQ(TourMode, 0);
    EXPECT_EQ(ChampionshipMode, 0);
}

TEST_F(SavedGames, TargetGameKeepsItsPlayersAndCounters)
{
    SetGameInProgress();
    CourseNumber = TARGET_COURSE;
    // The holder is a pointer to a pointer. It is allocated and cleared before CreateTargetStats
    // fills it, and TearDown releases the statistics through ResetTargetStats.
    TargetStatsHolder = static_cast<TargetStats**>(MemNew(sizeof(TargetStats*)));
    *TargetStatsHolder = nullptr;
    CreateTargetStats(TargetStatsHolder, PlayerCount);
    // Each player has 42 counters, so 0 and 41 are the first and the last. The second player's
    // last counter is at 42 + 41 = 83 from the start of the area, which a wrong row length would
    // miss.
    TargetStatsOfPlayer(0)->counters[0] = 5;
    TargetStatsOfPlayer(1)->counters[41] = 9;
    const Bytes file = PackedState(SAVE_KIND_GAME);
    const uint8_t* round = &file[ROSTER_BLOCK_SIZE];
    EXPECT_EQ(round[RD_RULE_FLAGS] & RULE_FLAG_TARGET_PLAYERS, RULE_FLAG_TARGET_PLAYERS);
    EXPECT_EQ(round[RD_HOLE_SCORES], 5);
    EXPECT_EQ(round[RD_HOLE_SCORES + 42 + 41], 9);
    EXPECT_EQ(round[RD_PLAYERS + int{PR_GOLFER}], 84) << "the records are written on a target course too";

    NewRun();
    ASSERT_EQ(LoadGameFileBytes(file.data(), file.size(), nullptr), SAVE_DONE);
    ASSERT_NE(TargetStatsOfPlayer(1), nullptr);
    EXPECT_EQ(TargetStatsCount(*TargetStatsHolder), 2);
    EXPECT_EQ(TargetStatsOfPlayer(0)->counters[0], 5);
    EXPECT_EQ(TargetStatsOfPlayer(1)->counters[41], 9);
    EXPECT_EQ(Players[0].ballX, 1234);
    EXPECT_EQ(Players[1].strokes, 1);
    EXPECT_EQ(PackedState(SAVE_KIND_GAME), file);

    // A file written before the records were kept leaves the records in memory.
    Bytes older = file;
    older[ROSTER_BLOCK_SIZE + RD_RULE_FLAGS] &= static_cast<uint8_t>(~RULE_FLAG_TARGET_PLAYERS);
    older[ROSTER_BLOCK_SIZE + RD_PLAYERS + int{PR_GOLFER}] = 0xEE;  // not read, so not checked
    // The file holds 1234 for this field. If 77 is still there after the load, the records were
    // skipped, while the counters were read as usual.
    Players[0].ballX = 77;
    ASSERT_EQ(LoadGameFileBytes(older.data(), older.size(), nullptr), SAVE_DONE);
    EXPECT_EQ(Players[0].ballX, 77);
    EXPECT_EQ(TargetStatsOfPlayer(0)->counters[0], 5);

    // A normal game loaded afterwards saves hole scores again, not the old counters.
    NewRun();
    SetGameInProgress();
    const Bytes plain = PackedState(SAVE_KIND_GAME);
    // Loading the target game first and the plain one second leaves old counters to be cleared. If
    // they stayed, the next save would write them over the 18 hole scores, which use the same
    // bytes.
    ASSERT_EQ(LoadGameFileBytes(file.data(), file.size(), nullptr), SAVE_DONE);
    ASSERT_EQ(LoadGameFileBytes(plain.data(), plain.size(), nullptr), SAVE_DONE);
    EXPECT_EQ(TargetStatsOfPlayer(0), nullptr);
    EXPECT_EQ(PackedState(SAVE_KIND_GAME), plain);
}

TEST_F(SavedGames, StrokePlayoffBaseScoreComesBackFromThePreviousRound)
{
    for (int championship : {0, 1}) {
        NewRun();
        SetTourEventInProgress();
        TourMode = static_cast<uint8_t>(championship ? 0 : 1);
        ChampionshipMode = static_cast<uint8_t>(championship);
        CompetitionState.PlayoffHoles = 2;
        // The leader is field entry 0, golfer 10. His golfer number, not his place in the field,
        // is the index into PreviousRoundScore.
        const int leader = CompetitionState.Field[0].golfer;
        CompetitionState.PreviousRoundScore[leader] = -9;
        GolferRoster[leader].handicap = 4;
        // The base score is worked out again on loading. A tour event takes the previous round
        // score, -9; a championship adds the handicap, -9 + 4 = -5.
        CompetitionState.PlayoffBaseScore = championship ? -5 : -9;
        const Bytes file = PackedState(SAVE_KIND_COMPETITION);
        NewRun();
        ASSERT_EQ(LoadGameFileBytes(file.data(), file.size(), nullptr), SAVE_DONE);
        EXPECT_EQ(CompetitionState.PlayoffBaseScore, championship ? -5 : -9);
    }
}

// Every shorter file and one byte longer: refused, and nothing changes.
TEST_F(SavedGames, TruncatedAndLongerFilesAreRefusedWithNothingChanged)
{
    SetTourEventInProgress();
    const Bytes files[] = {PackedState(SAVE_KIND_ROSTER), PackedState(SAVE_KIND_GAME),
                           PackedState(SAVE_KIND_COMPETITION)};
    // The state in memory is made different from the files, so a loader that copied even part of a
    // refused file would change the comparison at the end.
    NewRun();
    SetGameInProgress();
    GolferRoster[84].handicap = 3;
    const Bytes state = PackedState(SAVE_KIND_COMPETITION);
    for (const Bytes& file : files) {
        // The three kinds share their beginning, so cutting a longer file at the length of a
        // shorter kind leaves a valid file of that kind. Those lengths must be skipped here.
        for (size_t n = 0; n < file.size(); ++n) {
            if (n == static_cast<size_t>(ROSTER_FILE_SIZE) || n == static_cast<size_t>(GAME_FILE_SIZE))
                continue;  // the shorter kinds themselves
            ASSERT_EQ(LoadGameFileBytes(file.data(), n, nullptr), SAVE_REFUSED) << n;
        }
        Bytes longer = file;
        longer.push_back(0);
        EXPECT_EQ(LoadGameFileBytes(longer.data(), longer.size(), nullptr), SAVE_REFUSED);
    }
    // The buffer is one byte larger than a golfer file, so the length one too long can be tried
    // without reading past the end.
    Bytes golfer(PLAYER_FILE_SIZE + 1, 0);
    SlotGolfers[0] = 84;
    ASSERT_TRUE(PackPlayerFile(1, "g", golfer.data()));
    for (size_t n = 0; n <= golfer.size(); ++n) {
        if (n != static_cast<size_t>(PLAYER_FILE_SIZE)) {
            ASSERT_EQ(LoadGolferFileBytes(1, golfer.data(), n, nullptr), SAVE_REFUSED) << n;
        }
    }
    EXPECT_EQ(PackedState(SAVE_KIND_COMPETITION), state);
    EXPECT_EQ(ResumingSave, 0);

    // Through the file: the out size becomes 0 and the reason says why.
    WriteBytes(Data("GMDATA.0"), Bytes(files[2].begin(), files[2].end() - 1));
    int32_t size = 999;
    std::string why;
    EXPECT_EQ(LoadDataFile(nullptr, SAVE_KIND_ROSTER, "GMDATA.0", &size, &why), SAVE_REFUSED);
    EXPECT_EQ(size, 0);
    EXPECT_NE(why.find("13280 bytes"), std::string::npos) << why;
    Bytes longer = files[2];
    longer.push_back(7);
    WriteBytes(Data("GMDATA.0"), longer);
    EXPECT_EQ(LoadDataFile(nullptr, SAVE_KIND_ROSTER, "GMDATA.0", &size, &why), SAVE_REFUSED);
    EXPECT_NE(why.find("13282 bytes"), std::string::npos) << why;
    EXPECT_EQ(PackedState(SAVE_KIND_COMPETITION), state);

    // The settings file is only ever read as settings.
    WriteBytes(Data("OPTIONS.DEF"), files[1]);
    // A game image under the settings name is refused although its content would load under a game
    // name. A roster image under the same name is accepted.
    EXPECT_EQ(LoadDataFile(nullptr, SAVE_KIND_ROSTER, "OPTIONS.DEF", &size, &why), SAVE_REFUSED);
    EXPECT_EQ(ResumingSave, 0);
    WriteBytes(Data("OPTIONS.DEF"), files[0]);
    EXPECT_EQ(LoadDataFile(nullptr, SAVE_KIND_ROSTER, "OPTIONS.DEF", &size, &why), SAVE_DONE);
}

// One value out of range refuses the whole file and names the value.
TEST_F(SavedGames, EachCheckedValueOutOfRangeIsRefused)
{
    SetTourEventInProgress();
    const Bytes good = PackedState(SAVE_KIND_COMPETITION);
    constexpr int R = ROSTER_BLOCK_SIZE;
    constexpr int C = ROSTER_BLOCK_SIZE + ROUND_BLOCK_SIZE;
    struct Case { int offset; int value; const char* named; };
    // The limits depend on the good file: two players, a field of 48 and so pairs 0 to 23. Golfer
    // 10 is already entry 0, and ranking 0 is already the last place. For the waypoint only the
    // high byte changes, so the 1 below it gives 0xFF01, which is -255. A changed setup may make
    // some of these values valid.
    const Case cases[] = {
        {RB_EVENT_AND_STAGE, 0x04, "tour event 4"},
        {RB_EVENT_AND_STAGE, 0x20, "championship event 2"},
        {RB_EVENT_AND_STAGE, 0x0E, "tour event -2"},
        {RB_CREATED_VIEW_SCRIPTS + 1, 28, "view script 28"},
        {RB_CREATED_SWING_METHODS + 3, 4, "swing method 4"},
        {RB_TYPE_AND_PLAYERS, 0x01, "player count 0"},
        {R + RD_WEATHER_AND_PLAYER, 0x21, "current player 2"},
        {R + RD_WEATHER_AND_PLAYER, 0xF1, "current player -1"},
        {R + RD_PLAYERS + int{PR_GOLFER}, 88, "golfer 88"},
        {R + RD_PLAYERS + 45 + PR_WAYPOINT_INDEX + 1, 0xFF, "waypoint -255"},
        {R + RD_PLAYERS + (3 * 45) + PR_CLUB_SLOT, 16, "club slot 16"},
        {R + RD_PLAYERS + 45 + PR_LIE, 3, "lie 3"},
        {R + RD_PLAYERS + int{PR_CAMERA_MODE}, 15, "camera mode 15"},
        {R + RD_PLAYERS + (2 * 45) + PR_MULLIGAN_RULE, 4, "mulligan rule 4"},
        {R + RD_PIN_AND_NINES, 0x32, "nines 3"},
        {R + RD_WEATHER_PATTERN, 12, "weather pattern 12"},
        {R + RD_WEATHER_PATTERN, 0xFF, "weather pattern -1"},
        {R + RD_DAY_PERIOD, 0x00, "time of day 0"},
        {R + RD_DAY_PERIOD, 0x40, "time of day 4"},
        {R + RD_WETNESS_AND_WIND, 0x23, "wetness 3"},
        {R + RD_WETNESS_AND_WIND, 0x31, "wind class 3"},
        {C + CB_MODES, 0x11, "modes 17"},
        {C + CB_MODES, 0x00, "modes 0"},
        {C + CB_STAGE_AND_ROUND, 0x20, "stage 0"},
        {C + CB_STAGE_AND_ROUND, 0x26, "stage 6"},
        {C + CB_STAGE_AND_ROUND, 0x54, "round 5"},
        {C + CB_STAGE_AND_ROUND, 0x04, "round 0"},
        {C + CB_FIELD_SIZE, 47, "field size 47"},
        {C + CB_FIELD_SIZE, 66, "field size 66"},
        {C + CB_FIELD_SIZE, 0, "field size 0"},
        {C + CB_CUT_COUNT, 49, "cut 49"},
        {C + CB_CUT_COUNT, 0xFF, "cut -1"},
        {C + CB_PLAYING_PAIR, 24, "playing pair 24"},
        {C + CB_FIRST_HUMAN_PAIR, 0xFF, "first human pair -1"},
        {C + CB_LAST_HUMAN_TURN, 24, "last human turn 24"},
        {C + CB_LAST_HUMAN_TURN, 0xFE, "last human turn -2"},
        {C + CB_LAST_FIELD_ENTRY, 64, "last field entry 64"},
        {C + CB_FIELD + (4 * 5), 88, "field golfer 88"},
        {C + CB_FIELD + (4 * 5), 0xFE, "field golfer -2"},
        {C + CB_FIELD + (4 * 5), 10, "golfer 10 is twice"},
        {C + CB_FIELD + (4 * 9) + 1, 19, "holes played 19"},
        {C + CB_LEADERBOARD + (6 * 2), 88, "leaderboard golfer 88"},
        {C + CB_LEADERBOARD + (6 * 2) + 4, 0xFD, "holes played -3"},
        {C + CB_RANKING + (2 * 7), 0, "golfer 0 twice"},
        {C + CB_RANKING + (2 * 7), 88, "golfer 88"},
        {C + CB_MATCH_RESULTS + 6, 19, "match result 19"},
        {C + CB_MATCH_RESULTS + 6, 0xFF, "match result -1"},
        {C + CB_BRACKET_WINNERS + 4, 88, "match winner 88"},
    };
    NewRun();
    const Bytes state = PackedState(SAVE_KIND_COMPETITION);
    for (const Case& c : cases) {
        Bytes file = good;
        file[c.offset] = static_cast<uint8_t>(c.value);
        // Two-byte fields: the high byte follows the sign.
        if (c.offset >= C + CB_LEADERBOARD && c.offset < C + CB_MODES)
            file[c.offset + 1] = (c.value & 0x80) ? 0xFF : 0x00;
        std::string why;
        EXPECT_EQ(LoadGameFileBytes(file.data(), file.size(), &why), SAVE_REFUSED) << c.named;
        // The reason names the value.
        const std::string named = c.named;
        // Takes the text from the first sign or digit, then up to the next blank: "golfer 10 is
        // twice" gives 10. The wording of a reason may change as long as it contains the number.
        const std::string number = named.substr(named.find_first_of("-0123456789"));
        EXPECT_NE(why.find(number.substr(0, number.find(' '))), std::string::npos) << c.named << ": " << why;
    }
    EXPECT_EQ(PackedState(SAVE_KIND_COMPETITION), state) << "nothing changed";

    SlotGolfers[0] = 84;
    Bytes golfer(PLAYER_FILE_SIZE, 0);
    ASSERT_TRUE(PackPlayerFile(1, "g", golfer.data()));
    // The event byte again has its halves the other way round from the roster block: 0x40 is tour
    // event 4 here, while 0x04 is used for that above.
    const Case golferCases[] = {
        {GP_HANDICAP, 29, "handicap 29"}, {GP_HANDICAP, 0xFF, "handicap -1"}, {GP_PLAYER_CLASS, 5, "class 5"},
        {GP_SHORT_GAME_CLUB, 19, "club 19"}, {GP_SHORT_GAME_CLUB, 0xFF, "club 255"}, {GP_BAG + 13, 19, "club 19"},
        {GP_VIEW_SCRIPT, 28, "view script 28"}, {GP_SWING_METHOD, 4, "swing method 4"},
        {PF_EVENT_AND_STAGE, 0x40, "tour event 4"}, {PF_EVENT_AND_STAGE, 0xE0, "tour event -2"},
        {PF_EVENT_AND_STAGE, 0x02, "championship event 2"},
    };
    const GolferProfile before = GolferRoster[84];
    for (const Case& c : golferCases) {
        Bytes file = golfer;
        file[c.offset] = static_cast<uint8_t>(c.value);
        std::string why;
        EXPECT_EQ(LoadGolferFileBytes(1, file.data(), file.size(), &why), SAVE_REFUSED) << c.named;
        EXPECT_NE(why, "") << c.named;
    }
    EXPECT_EQ(std::memcmp(&GolferRoster[84], &before, sizeof before), 0);
}

TEST_F(SavedGames, NumberingOverwriteAndDelete)
{
    SetGameInProgress();
    // One byte is not a valid save, but the name is still taken. With 0 to 9 in use the next
    // number is 10, written in hexadecimal as A.
    for (int n = 0; n <= 9; ++n)
        WriteBytes(Data(("GMDATA." + std::to_string(n)).c_str()), Bytes{1});
    std::string name;
    ASSERT_EQ(SaveGameOrPlayerFile(nullptr, SAVE_KIND_GAME, nullptr, 1, "eleventh", &name), SAVE_DONE);
    EXPECT_EQ(name, "GMDATA.A");
    EXPECT_EQ(fs::file_size(Data("GMDATA.A")), 11958u);

    // Too little space for the whole file: the old one stays byte for byte.
    const Bytes old = ReadBytes(Data("GMDATA.A"));
    SetTourEventInProgress();
    // A competition file has 13281 bytes, so this is one byte short and 13281 further down is just
    // enough. A failed query is reported as a write failure and not as a full disk.
    SetFreeDiskSpaceForTest(13280);
    EXPECT_EQ(SaveGameOrPlayerFile(nullptr, SAVE_KIND_COMPETITION, "GMDATA.A", 0, "over"), SAVE_DISK_FULL);
    EXPECT_EQ(ReadBytes(Data("GMDATA.A")), old);
    SetFreeDiskSpaceQueryFailsForTest();
    EXPECT_EQ(SaveGameOrPlayerFile(nullptr, SAVE_KIND_COMPETITION, "GMDATA.A", 0, "over"), SAVE_WRITE_FAILED);
    EXPECT_EQ(ReadBytes(Data("GMDATA.A")), old);
    ResetFileSeamsForTest();
    SetFreeDiskSpaceForTest(13281);
    ASSERT_EQ(SaveGameOrPlayerFile(nullptr, SAVE_KIND_COMPETITION, "GMDATA.A", 0, "over"), SAVE_DONE);
    EXPECT_EQ(ReadBytes(Data("GMDATA.A")), SaveFileBytes(SAVE_KIND_COMPETITION, "over", nullptr, 0));

    EXPECT_EQ(DeleteDataFile(nullptr, "GMDATA.A"), SAVE_DONE);
    EXPECT_FALSE(fs::exists(Data("GMDATA.A")));
    // Names with a folder in them, or none at all, are refused.
    for (const char* bad : {static_cast<const char*>(""), "..\\GMDATA.0", "sub/GMDATA.0", "..", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(LoadDataFile(nullptr, SAVE_KIND_ROSTER, bad, nullptr), SAVE_NOT_FOUND);
        EXPECT_EQ(SaveGameOrPlayerFile(nullptr, SAVE_KIND_GAME, bad, 0, "x"), SAVE_WRITE_FAILED);
        EXPECT_EQ(DeleteDataFile(nullptr, bad), SAVE_DELETE_FAILED);
    }
    // A real file is put where the bad name points. Without it the delete could fail just because
    // there was nothing to delete.
    WriteBytes(folder_.Path() / "GMDATA.0", Bytes{1});
    EXPECT_EQ(DeleteDataFile(nullptr, "..\\GMDATA.0"), SAVE_DELETE_FAILED);
    EXPECT_TRUE(fs::exists(folder_.Path() / "GMDATA.0"));
}

TEST_F(SavedGames, AFailedOrInterruptedWriteKeepsTheOldFileAndListsNothingNew)
{
    SetGameInProgress();
    ASSERT_EQ(SaveGameOrPlayerFile(nullptr, SAVE_KIND_GAME, nullptr, 1, "first"), SAVE_DONE);
    const Bytes old = ReadBytes(Data("GMDATA.0"));
    // Changes the state so that the new image differs from the first one. If a failed save had
    // replaced the file, the comparison with the old bytes would show it.
    CurrentPlayer = 0;
    SetSyncFailsForTest(1);
    EXPECT_EQ(SaveGameOrPlayerFile(nullptr, SAVE_KIND_GAME, "GMDATA.0", 0, "second"), SAVE_WRITE_FAILED);
    EXPECT_EQ(SaveGameOrPlayerFile(nullptr, SAVE_KIND_GAME, nullptr, 1, "third"), SAVE_WRITE_FAILED);
    SetSyncFailsForTest(0);
    // This stops the save between writing the temporary file and renaming it. The old file still
    // has its name and content at that point, and the leftover must not match the pattern that the
    // listing accepts.
    InterruptNextSaveBeforeRenameForTest();
    EXPECT_EQ(SaveGameOrPlayerFile(nullptr, SAVE_KIND_GAME, "GMDATA.0", 0, "fourth"), SAVE_WRITE_FAILED);
    EXPECT_EQ(ReadBytes(Data("GMDATA.0")), old);
    OwnedPointer holder;
    int count = 0;
    char** list = ListGameSaves(&holder, &count);
    ASSERT_EQ(count, 1) << "the stray temporary file is not listed";
    EXPECT_STREQ(list[0], "first");
    MemFree(list);

    // A missing DATA folder is made.
    fs::remove_all(folder_.Data());
    EXPECT_EQ(SaveGameOrPlayerFile(nullptr, SAVE_KIND_GAME, nullptr, 1, "new"), SAVE_DONE);
    EXPECT_EQ(fs::file_size(Data("GMDATA.0")), 11958u);
}

TEST_F(SavedGames, ListingTakesOnlyItsStemAndSizesNewestFirst)
{
    SetTourEventInProgress();
    const Bytes competition = SaveFileBytes(SAVE_KIND_COMPETITION, "competition", nullptr, 0);
    // Twenty characters is the longest description that is kept whole, so this checks that the
    // listing doesn't cut the last one.
    const Bytes game = SaveFileBytes(SAVE_KIND_GAME, "Exactly twenty chars", nullptr, 0);
    const Bytes roster = SaveFileBytes(SAVE_KIND_ROSTER, "roster", nullptr, 0);
    SlotGolfers[0] = 84;
    const Bytes golfer = SaveFileBytes(1, "golfer", nullptr, 0);
    WriteBytes(Data("GMDATA.0"), competition);
    WriteBytes(Data("GMDATA.1"), game);
    // Lower case and two hexadecimal digits are both valid, and the listing keeps the name as it
    // is spelled on disk.
    WriteBytes(Data("gmdata.1f"), roster);
    WriteBytes(Data("GMDATA.2"), golfer);             // a golfer file under the game stem
    WriteBytes(Data("GMDATA.BAK"), game);             // not hexadecimal
    WriteBytes(Data("GMDATA.1.OLD"), game);
    WriteBytes(Data("GMDATA.123456789"), game);       // nine digits
    WriteBytes(Data("GMDATA."), game);
    WriteBytes(Data("GMDATAX.3"), game);
    WriteBytes(Data("PLDATA.0"), golfer);
    WriteBytes(Data("PLDATA.1"), game);               // a game under the golfer stem
    Bytes unterminated = game;
    // With no terminator in the field the listing must stop by itself after 20 characters. The
    // expected text below is exactly 20 letters long.
    std::memset(&unterminated[RB_DESCRIPTION], 'Z', DESCRIPTION_SIZE);
    WriteBytes(Data("GMDATA.5"), unterminated);
    // The times give the order 5, then the two files at 300, then 1. The tie is settled by number,
    // and hexadecimal 1f is 31, so it comes before 0.
    SetFileCreationTimeForTest("DATA\\GMDATA.0", 300);
    SetFileCreationTimeForTest("DATA\\GMDATA.1", 100);
    SetFileCreationTimeForTest("DATA\\gmdata.1f", 300);
    SetFileCreationTimeForTest("DATA\\GMDATA.5", 500);

    OwnedPointer holder;
    int count = 0;
    char** list = ListGameSaves(&holder, &count);
    // Only four of the files under the game stem qualify. The golfer file has the right name but
    // the wrong size, and the others have a wrong stem or an ending that isn't one to eight
    // hexadecimal digits.
    ASSERT_EQ(count, 4);
    EXPECT_STREQ(list[0], "ZZZZZZZZZZZZZZZZZZZZ");
    EXPECT_STREQ(list[1], "roster") << "equal times: the higher number first";
    EXPECT_STREQ(list[2], "competition");
    EXPECT_STREQ(list[3], "Exactly twenty chars");
    const SaveDescription* records = ListedSaves(&holder);
    EXPECT_STREQ(records[1].fileName, "gmdata.1f");
    EXPECT_EQ(records[0].kind, SAVE_LIST_GAME);
    EXPECT_EQ(records[1].kind, SAVE_LIST_ROSTER);
    EXPECT_EQ(records[2].kind, SAVE_LIST_COMPETITION);
    // The list of texts is the caller's to free, while the records stay with the holder.
    // GetSavedFileName can therefore still look up names through the holder after this.
    MemFree(list);

    char name[21];
    GetSavedFileName(&holder, SAVE_KIND_COMPETITION, 2, name);
    EXPECT_STREQ(name, "GMDATA.0");
    // An index outside the list must clear the buffer. The old text is put in first, so a call
    // that wrote nothing would be caught.
    for (int index : {-1, 4, 1000}) {
        std::strcpy(name, "stale");
        GetSavedFileName(&holder, SAVE_KIND_GAME, index, name);
        EXPECT_STREQ(name, "") << index;
    }

    // The same holder is used again and now describes golfer files, so game names must be looked
    // up before this call.
    list = ListPlayerSaves(&holder, &count);
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(list[0], "golfer");
    EXPECT_EQ(ListedSaves(&holder)[0].kind, SAVE_LIST_GOLFER);
    MemFree(list);
    GetSavedFileName(&holder, 2, 0, name);
    EXPECT_STREQ(name, "PLDATA.0");

    fs::remove(Data("PLDATA.0"));
    list = ListPlayerSaves(&holder, &count);
    // With nothing to list the result is a null pointer and not an empty array, and the count is
    // set back to 0.
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(count, 0);
}

namespace {

// Tells the kinds apart by their length alone, as the loader does. Any other size falls through to
// "roster", so it should be called only with a size that a successful load returned.
const char* ListKindName(int size)
{
    return size == COMPETITION_FILE_SIZE ? "competition in progress"
           : size == GAME_FILE_SIZE      ? "game in progress"
           : size == GOLFER_FILE_SIZE    ? "golfer file"
                                         : "roster";
}

// Apart from its arguments it prints from the globals, so it must run right after the load and
// before another file replaces them. The hole is shown counted from 1, the players from 0.
void PrintLoadedGame(const char* name, int32_t size, const char* description)
{
    std::printf("%s: %s \"%s\", course %d hole %d, %d players, player %d to play\n", name, ListKindName(size),
                description, CourseNumber, HoleNumber + 1, PlayerCount, CurrentPlayer);
    for (int i = 0; i < PlayerCount; ++i) {
        const PlayerRecord& p = Players[i];
        std::printf("  player %d: %s (golfer %d), score %d, %d strokes on the hole, ball %d,%d\n", i,
                    GolferRoster[p.golfer].name, p.golfer, p.score, p.strokes, p.ballX, p.ballY);
    }
    if (size == COMPETITION_FILE_SIZE)
        std::printf("  %s event %d, round %d, stage %d, field of %d, leader golfer %d at %d\n",
                    TourMode ? "tour" : "championship", CompetitionState.TourEvent, CompetitionState.CompetitionRound,
                    CompetitionState.CompetitionStage, CompetitionState.FieldSize, CompetitionState.Leaderboard[0].golfer,
                    CompetitionState.Leaderboard[0].score);
}

}  // namespace

// The saves of the sample install load, and the loaded state saves back to the same bytes.
TEST(SampleSaveFiles, LoadAndSaveBackByteForByte)
{
    fs::path install;
    // An unset variable leaves the path empty, and the test then runs on samples made in memory.
    // It works the same way with or without a built install.
    if (const char* build = std::getenv("BIRDWOOD_BUILD_DIR"))
        install = fs::path(build) / "install";
    const bool haveInstall = !install.empty() && fs::exists(install / "DATA" / "GMDATA.1");
    TemporaryCurrentFolder folder(haveInstall ? install : fs::path());
    ResetSessionState();
    // The reset comes first because the names are built into the fresh roster. PrintLoadedGame
    // needs them for golfers whose names don't come from the save.
    BuildGolferRoster();  // the built-in golfers' names
    if (haveInstall) {
        const std::string root = folder.Path().string() + "/";
        BuildCourseListFrom(root.c_str());
    } else {
        InstallCourses();
        WriteBytes(folder.Data() / "GMDATA.0", SampleGameSaveBytes());
        WriteBytes(folder.Data() / "GMDATA.1", SampleTourSaveBytes());
        WriteBytes(folder.Data() / "PLDATA.0", SampleGolferFileBytes());
    }
    ASSERT_NE(Courses, nullptr);

    for (const char* name : {"GMDATA.0", "GMDATA.1"}) {
        const Bytes file = ReadBytes(folder.Data() / name);
        int32_t size = 0;
        std::string why;
        ASSERT_EQ(LoadDataFile(nullptr, SAVE_KIND_ROSTER, name, &size, &why), SAVE_DONE) << name << ": " << why;
        ASSERT_EQ(static_cast<size_t>(size), file.size());
        EXPECT_EQ(ResumingSave, 1);
        // Points into the file bytes, so it is valid only while they exist. The description isn't
        // part of the session state and must be passed back in, or the two images would differ in
        // that field.
        const char* description = reinterpret_cast<const char*>(&file[RB_DESCRIPTION]);
        PrintLoadedGame(name, size, description);
        const int kind = size == COMPETITION_FILE_SIZE ? SAVE_KIND_COMPETITION : SAVE_KIND_GAME;
        const Bytes again = SaveFileBytes(kind, description, nullptr, 0);
        ASSERT_EQ(again.size(), file.size());
        for (size_t i = 0; i < file.size(); ++i)
            ASSERT_EQ(again[i], file[i]) << name << " byte " << i;
        // Cleared so that the next file has to set the flag itself.
        ResumingSave = 0;
    }
    // These describe GMDATA.1, the tour save, which was loaded last. The order of the names in the
    // loop matters for them.
    EXPECT_EQ(TourMode, 1);
    EXPECT_EQ(CompetitionState.CompetitionRound, 2);
    EXPECT_EQ(CompetitionState.TourEvent, 0);

    const Bytes golfer = ReadBytes(folder.Data() / "PLDATA.0");
    int32_t size = 0;
    ASSERT_EQ(LoadDataFile(nullptr, 1, "PLDATA.0", &size), SAVE_DONE);
    EXPECT_EQ(size, GOLFER_FILE_SIZE);
    const char* description = reinterpret_cast<const char*>(&golfer[PF_DESCRIPTION]);
    // The slot still holds the golfer from the save loaded before. It must be a created golfer, or
    // the golfer file would have been refused.
    const GolferProfile& g = GolferRoster[SlotGolfers[0]];
    std::printf("PLDATA.0: golfer file \"%s\": %s, handicap %d, rank %d, tour event %d reached\n", description, g.name,
                g.handicap, g.rank, CompetitionState.TourEvent);
    EXPECT_EQ(SaveFileBytes(1, description, nullptr, 0), golfer);

    OwnedPointer holder;
    int count = 0;
    char** list = ListGameSaves(&holder, &count);
    // An install may hold further saves, so only the two that were loaded above are required.
    EXPECT_GE(count, 2);
    MemFree(list);
}
