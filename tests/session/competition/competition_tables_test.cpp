// The competition's tables: the events, the prize money of every event, the score
// rows of the simulated golfers and the condition grades of the weather.
#include "tests/session/competition/competition_fixture.h"

#include "session/competition/competition_rounds.h"
#include "session/competition/competition_state.h"
#include "session/competition/field_simulation.h"
#include "session/game_setup.h"
#include "session/rule_helpers.h"
#include "simulation/physics/weather.h"

#include <numeric>

namespace {

// One expected row: set counts from 1 to 3, grade from 0 to 2 and playerClass from 0 to 4, which
// makes 45 rows.
struct ScoreRow {
    int set, grade, playerClass;
    // Indexed by the last random draw, 0 to 9.
    int results[10];
};

// The rows in order of set, grade and class.
const ScoreRow SCORE_ROWS_BY_SET[45] = {
    {1, 0, 0, { 0,  0,  0,  0, -1,  0,  1,  0,  0,  0}},
    {1, 0, 1, { 0,  0, -1,  0,  0,  0,  0,  1,  0,  0}},
    {1, 0, 2, { 0,  0, -1,  0,  0,  1,  0,  0,  1,  0}},
    {1, 0, 3, { 0,  0, -1,  0,  0,  0,  0,  1,  0,  1}},
    {1, 0, 4, { 0,  0,  0,  0, -1,  0,  0,  1,  0,  2}},
    {1, 1, 0, { 0, -1,  0,  0,  1,  0,  0,  1,  0,  0}},
    {1, 1, 1, { 0,  0,  0, -1,  0,  0,  0,  1,  0,  1}},
    {1, 1, 2, { 0, -1,  0,  1,  0,  0,  0,  0,  1,  0}},
    {1, 1, 3, { 0, -1,  0,  1,  0,  0,  1,  0,  0,  0}},
    {1, 1, 4, { 0,  1,  0,  0,  0,  0,  1,  0, -1,  0}},
    {1, 2, 0, { 1, -1,  0,  1,  0,  1,  0,  2,  0,  0}},
    {1, 2, 1, { 1,  0,  1,  0, -1,  0,  2,  0,  0,  0}},
    {1, 2, 2, { 1,  1,  0,  0,  0,  0,  0,  0,  0,  0}},
    {1, 2, 3, { 1,  1,  1,  0,  0,  1,  0,  0,  2,  0}},
    {1, 2, 4, { 1,  0,  2,  0,  1,  0,  0,  2,  0,  0}},
    {2, 0, 0, { 0, -2,  0,  0, -1,  0,  0,  1,  0,  1}},
    {2, 0, 1, { 0,  0, -1,  0,  0,  1,  0,  1,  0, -1}},
    {2, 0, 2, { 0,  0, -1,  0,  0,  0,  0,  0,  1,  0}},
    {2, 0, 3, { 0,  0, -1,  0,  0,  0,  0,  1,  0,  1}},
    {2, 0, 4, { 0,  0,  0,  0, -1,  0,  0,  1,  0,  2}},
    {2, 1, 0, { 0, -1,  0,  0,  0,  0,  0,  1,  0,  0}},
    {2, 1, 1, { 0,  0,  0, -1,  0,  0,  0,  1,  0,  0}},
    {2, 1, 2, { 0, -1,  0,  1,  0, -1,  0,  0,  1,  0}},
    {2, 1, 3, { 0, -1,  0,  1,  0,  0,  1,  0,  0,  0}},
    {2, 1, 4, { 0,  1,  0,  0,  0,  0,  2,  0,  0,  0}},
    {2, 2, 0, { 0, -1,  0,  1,  0,  0,  0,  2,  0,  0}},
    {2, 2, 1, { 0,  0,  1,  0, -1,  0,  2,  0,  0,  0}},
    {2, 2, 2, { 0,  1,  0,  0,  2,  0,  0,  0,  0,  0}},
    {2, 2, 3, { 0,  1,  1,  0,  0,  1,  0,  0,  2,  0}},
    {2, 2, 4, { 0,  0,  2,  0,  1,  0,  0,  2,  0,  0}},
    {3, 0, 0, { 0, -1,  0, -1,  0, -1,  0, -1,  0, -2}},
    {3, 0, 1, { 0, -1,  0,  0, -1,  0,  0, -1,  0, -2}},
    {3, 0, 2, { 0,  0, -1,  0,  0,  0, -1,  0,  1,  0}},
    {3, 0, 3, { 0, -1,  0,  0,  1,  0,  0, -1,  0,  0}},
    {3, 0, 4, { 0,  0, -1,  0,  2,  0,  1,  0,  0,  0}},
    {3, 1, 0, { 0, -1,  0, -1,  0, -2,  0,  0, -1,  0}},
    {3, 1, 1, { 0,  0, -1,  0,  0,  1,  0,  0, -2,  0}},
    {3, 1, 2, { 0, -1,  0,  1,  0,  1,  0, -1,  0,  0}},
    {3, 1, 3, { 0,  1,  0, -1,  0,  0,  0,  0,  0,  0}},
    {3, 1, 4, { 0, -1,  0,  1,  0,  0,  1,  0,  0,  0}},
    {3, 2, 0, { 0,  0,  1,  0,  0,  0, -1,  0,  1,  0}},
    {3, 2, 1, { 0, -1,  0,  0,  1,  0,  0, -1,  0,  1}},
    {3, 2, 2, { 0,  1,  0,  0,  0,  0, -1,  0,  0,  0}},
    {3, 2, 3, { 0,  2,  0, -1,  0,  0,  0,  1,  0,  0}},
    {3, 2, 4, { 0,  2,  0,  0,  2,  0,  0,  0,  1,  0}},
};

using CompetitionTables = CompetitionTest;

// Adds up all the places of the table, including those beyond the field's size.
uint32_t PrizeSum()
{
    return std::accumulate(std::begin(CompetitionState.PrizeTable), std::end(CompetitionState.PrizeTable), 0u);
}

}  // namespace

TEST_F(CompetitionTables, EventTablesByTourEventPlusOne)
{
    // The tables start with the invitational, event -1, so each row is found at event + 1.
    struct {
        int event;
        uint8_t format;
        int16_t fieldSize;
        uint32_t purse;
        const char* purseText;
    } cases[] = {
        {-1, GameTypeMatchPlay, 16, 4000, "$4000"},
        {0, GameTypeStrokePlay, 48, 256000, "$256,000"},
        {1, GameTypeStrokePlay, 44, 225000, "$225,000"},
        {2, GameTypeMatchPlay, 16, 305000, "$305,000"},
        {3, GameTypeStrokePlay, 32, 1000000, "$1,000,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        CompetitionState.TourEvent = static_cast<int8_t>(c.event);
        const int i = EventTableIndex();
        EXPECT_EQ(i, c.event + 1);
        EXPECT_EQ(EventFormatTable[i], c.format);
        EXPECT_EQ(EventFieldSizeTable[i], c.fieldSize);
        EXPECT_EQ(EventPurseTable[i], c.purse);
        EXPECT_STREQ(EventPurseTexts[i], c.purseText);
    }
    // A damaged event number reads as event 0 rather than outside the tables.
    for (int bad : {-8, -2, 4, 7}) {
        CompetitionState.TourEvent = static_cast<int8_t>(bad);
        EXPECT_EQ(EventTableIndex(), 1) << bad;
    }
    // From place 2 the divisor is the place plus one, up to 17 at place 16, where it stops
    // growing. Place 1 shares the 3 of place 2.
    const int divisors[] = {3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 17, 17};
    for (int place = 1; place <= 18; ++place)
        EXPECT_EQ(PlaceDivisor(place), divisors[place - 1]) << place;
    EXPECT_EQ(PlaceDivisor(64), 17);
    // The invitational's course for each hole, 0-based: hole 0 is played on course 5 and hole 10
    // on course 8.
    const uint8_t courses[18] = {5, 1, 3, 4, 2, 1, 5, 4, 1, 3, 8, 5, 2, 3, 4, 8, 2, 5};
    for (int h = 0; h < 18; ++h) {
        StartTour(-1, 1);
        HoleNumber = static_cast<uint8_t>(h);
        ApplyInvitationalCourse();
        EXPECT_EQ(CourseNumber, courses[h]) << h;
    }
    // HoleNumber is still 17 here, a hole the invitational plays on course 5, so a change made for
    // an ordinary event would show.
    CourseNumber = 1;
    StartTour(0, 1);
    ApplyInvitationalCourse();
    EXPECT_EQ(CourseNumber, 1);
}

TEST_F(CompetitionTables, StrokePlayPrizeTablesAddUpToThePurse)
{
    for (int event : {0, 1, 3}) {
        SCOPED_TRACE(event);
        StartTour(event, 1);
        BuildPrizeTable();
        // The divisions round down and leave a rest, yet the table must give out the whole purse.
        EXPECT_EQ(PrizeSum(), EventPurseTable[event + 1]);
        // Equal neighbours are allowed; only a later place paid more than the one before it is
        // wrong.
        for (int place = 2; place < 64; ++place)
            EXPECT_LE(CompetitionState.PrizeTable[place], CompetitionState.PrizeTable[place - 1]) << place;
        EXPECT_GT(CompetitionState.PrizeTable[63], 0u);
    }
    StartTour(0, 1);
    BuildPrizeTable();
    // Each place takes what is left divided by its divisor: after 256000 / 3 = 85333, the second
    // gets 170667 / 3 = 56889 and the third 113778 / 4 = 28444. The winner's 86435 is his 85333
    // plus the 1102 that remains once all places are paid.
    const uint32_t first[] = {86435, 56889, 28444, 17066, 11378, 8127};
    for (int place = 0; place < 6; ++place)
        EXPECT_EQ(CompetitionState.PrizeTable[place], first[place]) << place;
}

TEST_F(CompetitionTables, MatchPlayPrizeTables)
{
    StartTour(2, 1);
    BuildPrizeTable();
    // The first four places follow the stroke-play divisors 3, 3, 4 and 5, which leaves 81334 of
    // the 305000. Half of that, 40667, is shared by the four losers of the quarter-finals: 10166
    // each.
    std::vector<uint32_t> expected = {101666, 67778, 33889, 20333, 10166, 10166, 10166, 10166};
    // The eight losers of the first round share the same amount again, taken from the rounded
    // prizes: 4 * 10166 / 8 = 5083.
    expected.insert(expected.end(), 8, 5083);
    expected.insert(expected.end(), 48, 0);
    // The expected list has 8 + 8 + 48 = 64 values, so the comparison covers the whole table,
    // unpaid places too.
    EXPECT_EQ(std::vector<uint32_t>(std::begin(CompetitionState.PrizeTable), std::end(CompetitionState.PrizeTable)), expected);

    // The invitational by the same formula from its $4000.
    StartTour(-1, 1);
    BuildPrizeTable();
    uint32_t rest = 4000;
    uint32_t previous = 0;
    const uint32_t divisors[] = {3, 3, 4, 5};
    // Gives 1333, 889, 444 and 266. The prize is taken off at the start of the next turn, so the
    // last one is still to be subtracted after the loop.
    for (int place = 0; place < 4; ++place) {
        rest -= previous;
        previous = rest / divisors[place];
        EXPECT_EQ(CompetitionState.PrizeTable[place], previous) << place;
    }
    rest -= previous;
    // 1068 is left: half is 534, and a quarter of that rounds down to 133. The places from 9 to 16
    // then get 532 / 8 = 66.
    const uint32_t quarterFinal = (rest / 2) / 4;
    for (int place = 4; place < 8; ++place)
        EXPECT_EQ(CompetitionState.PrizeTable[place], quarterFinal);
    for (int place = 8; place < 16; ++place)
        EXPECT_EQ(CompetitionState.PrizeTable[place], (4 * quarterFinal) / 8);
    for (int place = 16; place < 64; ++place)
        EXPECT_EQ(CompetitionState.PrizeTable[place], 0u);
}

TEST_F(CompetitionTables, AllFourHundredAndFiftyScoreRowValues)
{
    int checked = 0;
    for (const ScoreRow& row : SCORE_ROWS_BY_SET) {
        // The 15 rows of a set lie grade by grade with five classes in each: grade 2 and class 3
        // is row 13.
        const int r = row.playerClass + (5 * row.grade);
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(ScoreRowSets[row.set - 1][r][k], row.results[k]) << row.set << " " << row.grade << " " << row.playerClass << " " << k;
            ++checked;
        }
        // The set number counts from 1 here, while ScoreRowSets is indexed from 0. The copy must
        // put each row at the same index r, because the simulation reads the copied rows.
        CopyStageScoreTable(row.set);
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(CompetitionState.ScoreRows[r][k], row.results[k]);
    }
    // Guards the test itself: 45 rows of 10 values must really have been compared.
    EXPECT_EQ(checked, 450);
}

TEST_F(CompetitionTables, ConditionGradesChooseTheRow)
{
    // One line for each weather pattern, with the grades for periods 1, 2 and 3. Column 0 of the
    // real table repeats the pattern's number, so the period can be used as the column directly.
    const int grades[12][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 1}, {0, 1, 1},
                               {1, 1, 0}, {1, 1, 0}, {1, 1, 1}, {1, 1, 1}, {2, 1, 1}, {1, 2, 2}};
    for (int pattern = 0; pattern < 12; ++pattern) {
        EXPECT_EQ(WeatherConditionTable[pattern][0], pattern);
        for (int period = 1; period <= 3; ++period)
            EXPECT_EQ(WeatherConditionTable[pattern][period], grades[pattern][period - 1]);
    }
    // Outside a competition and in practice only the row draw is made: a row numbered
    // by its place shows which row was read.
    TourMode = 0;
    GameType = GameTypePractice;
    for (int r = 0; r < 15; ++r) {
        for (int k = 0; k < 10; ++k)
            CompetitionState.ScoreRows[r][k] = static_cast<int16_t>((10 * r) + k);
    }
    // The row is 5 * grade + class. Pattern 10 in period 1 has grade 2, so class 3 reads row 13;
    // class 200 is held at 4 and reads row 14. For a bad period the pattern falls back too:
    // pattern 11 in period 1 has grade 1 and would give class 2 row 7, but the expected row is 2.
    struct {
        int pattern, period, playerClass, row;
    } cases[] = {
        {0, 1, 0, 0},  {10, 1, 3, 13}, {11, 2, 2, 12}, {3, 1, 1, 6}, {3, 2, 1, 1},
        {8, 3, 9, 9},    // classes above 4 use the class-4 rows
        {10, 1, 200, 14},
        {13, 1, 2, 2},   // a pattern outside the table reads as pattern 0, period 1
        {11, 0, 2, 2},   // and so does a period outside 1..3
        {11, 4, 1, 1},
    };
    for (const auto& c : cases) {
        WeatherPattern = static_cast<int16_t>(c.pattern);
        DayPeriod = static_cast<uint8_t>(c.period);
        // The single scripted draw picks column 7, so a result of 137 means row 13. Scripting it
        // afresh for each case keeps the cases independent.
        Script({7});
        EXPECT_EQ(SimulateGolferHoleScore(c.playerClass, 0, 1, 0), (10 * c.row) + 7)
            << c.pattern << " " << c.period << " " << c.playerClass;
    }
}
