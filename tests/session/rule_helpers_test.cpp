/*
 * Checks the small helpers the rules lean on: building the leaderboard, choosing a score table,
 * the per-player target counters and the bounded random number. The tests write the global session
 * state directly, call one helper and read the globals back. The fixture therefore resets the
 * session before each test and the target counters after it.
 */
#include "platform/core/memory.h"
#include "platform/core/random.h"
#include "session/competition/competition_state.h"
#include "session/competition/field_simulation.h"
#include "session/rule_helpers.h"
#include "session/target_stats.h"
#include "tests/session/session_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

class RuleHelpers : public ::testing::Test {
protected:
    void SetUp() override { ResetSessionState(); }
    void TearDown() override { ResetTargetStats(); }
};

TEST_F(RuleHelpers, BuildLeaderboardCopiesAllSixtyFourEntries)
{
    FieldEntry* field = CompetitionState.Field;
    // An entry is golfer, holes, score. In the holes byte 0xFF and 0xFE are markers, not counts.
    for (int i = 0; i < FIELD_CAPACITY; ++i)
        field[i] = {-1, 0xFF, 0};  // empty
    field[0] = {12, 18, -7};
    field[1] = {84, 0xFF, 3};   // not started
    field[2] = {40, 0xFE, 11};  // missed the cut
    field[3] = {87, 9, -1};
    field[63] = {83, 0xFE, 200};
    // A value no field entry has, so a place the builder skipped would stand out.
    for (auto& place : CompetitionState.Leaderboard)
        place = {55, 55, 55};
    BuildLeaderboard();

    using Row = std::array<int, 3>;
    std::vector<Row> expected, built;
    for (int i = 0; i < FIELD_CAPACITY; ++i) {
        // The leaderboard keeps holes as a signed number: 0xFF becomes -1 and 0xFE becomes -2,
        // while real counts such as 18 pass unchanged.
        const int holes = field[i].holes == 0xFF ? -1 : field[i].holes == 0xFE ? -2 : field[i].holes;
        expected.push_back({field[i].golfer, field[i].score, holes});
        const LeaderboardEntry& place = CompetitionState.Leaderboard[i];
        built.push_back({place.golfer, place.score, place.holes});
    }
    // The sort may reorder the places; every entry is there, sign-extended.
    std::sort(expected.begin(), expected.end());
    std::sort(built.begin(), built.end());
    EXPECT_EQ(built, expected);
    // Five of the 64 entries were filled, which leaves 59 empty ones.
    EXPECT_EQ(std::count(built.begin(), built.end(), Row{-1, 0, -1}), 59);
}

TEST_F(RuleHelpers, CopyStageScoreTableOnlyForTheThreeSets)
{
    // Goes one step beyond the valid range 1 to 3 on both sides. For 0 and 4 the call still
    // answers 0 but must leave the rows at the 9 written beforehand.
    for (int k = 0; k <= 4; ++k) {
        for (auto& row : CompetitionState.ScoreRows)
            for (auto& v : row)
                v = 9;
        EXPECT_EQ(CopyStageScoreTable(k), 0) << k;
        for (int r = 0; r < SCORE_ROWS; ++r) {
            for (int j = 0; j < SCORE_ROW_RESULTS; ++j) {
                const int expected = (k >= 1 && k <= 3) ? ScoreRowSets[k - 1][r][j] : 9;
                ASSERT_EQ(CompetitionState.ScoreRows[r][j], expected) << k << " row " << r << " " << j;
            }
        }
    }
}

TEST_F(RuleHelpers, ScoreRowSetsSampleValues)
{
    // A few rows of each set, as the simulated golfers draw them (row = class + 5 * grade).
    const int16_t set1grade0class0[10] = {0, 0, 0, 0, -1, 0, 1, 0, 0, 0};
    // Grade 2 and class 4 give row 4 + 5 * 2 = 14.
    const int16_t set2grade2class4[10] = {0, 0, 2, 0, 1, 0, 0, 2, 0, 0};
    const int16_t set3grade0class0[10] = {0, -1, 0, -1, 0, -1, 0, -1, 0, -2};
    const int16_t set3grade2class4[10] = {0, 2, 0, 0, 2, 0, 0, 0, 1, 0};
    EXPECT_EQ(0, std::memcmp(ScoreRowSets[0][0], set1grade0class0, sizeof(set1grade0class0)));
    EXPECT_EQ(0, std::memcmp(ScoreRowSets[1][14], set2grade2class4, sizeof(set2grade2class4)));
    EXPECT_EQ(0, std::memcmp(ScoreRowSets[2][0], set3grade0class0, sizeof(set3grade0class0)));
    EXPECT_EQ(0, std::memcmp(ScoreRowSets[2][14], set3grade2class4, sizeof(set3grade2class4)));
}

TEST_F(RuleHelpers, TargetStatsCreatedZeroedAndFreed)
{
    // The lookups by player take no holder argument, so the test stores its holder in the global
    // they use.
    TargetStatsHolder = static_cast<TargetStats**>(MemNew(sizeof(TargetStats*)));
    *TargetStatsHolder = reinterpret_cast<TargetStats*>(0x1);  // whatever the block held
    EXPECT_EQ(CreateTargetStats(TargetStatsHolder, 4), TargetStatsHolder);
    ASSERT_NE(*TargetStatsHolder, nullptr);
    EXPECT_EQ(TargetStatsCount(*TargetStatsHolder), 4);
    for (int p = 0; p < 4; ++p) {
        ASSERT_NE(TargetStatsOfPlayer(p), nullptr);
        for (uint8_t v : TargetStatsOfPlayer(p)->counters)
            EXPECT_EQ(v, 0);
    }
    // With four players the valid numbers are 0 to 3; others answer null instead of reading beyond
    // the block.
    EXPECT_EQ(TargetStatsOfPlayer(4), nullptr);
    EXPECT_EQ(TargetStatsOfPlayer(-1), nullptr);
    EXPECT_EQ(DestroyTargetStats(TargetStatsHolder), TargetStatsHolder);
    EXPECT_EQ(*TargetStatsHolder, nullptr);
    EXPECT_EQ(TargetStatsOfPlayer(0), nullptr);
    // A destroy of nothing, and a holder that could not be allocated.
    EXPECT_EQ(DestroyTargetStats(TargetStatsHolder), TargetStatsHolder);
    EXPECT_EQ(CreateTargetStats(nullptr, 4), nullptr);
    EXPECT_EQ(DestroyTargetStats(nullptr), nullptr);
    // Destroying the statistics leaves the holder itself allocated, so it is freed here. The
    // global is then cleared so that TearDown does not find a freed block through it.
    MemFree(TargetStatsHolder);
    TargetStatsHolder = nullptr;
}

TEST_F(RuleHelpers, RandomBelowIsTheRemainder)
{
    for (int n : {1, 2, 10, 84, 32767}) {
        // Seeding twice with the same state makes both calls start from the same raw number.
        SetRandomState(31337);
        const int raw = Random();
        SetRandomState(31337);
        EXPECT_EQ(RandomBelow(n), raw % n) << n;
    }
    // A plain remainder by zero is undefined, so this bound has its own answer.
    EXPECT_EQ(RandomBelow(0), 0);
}

}  // namespace
