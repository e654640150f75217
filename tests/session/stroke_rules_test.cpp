/*
 * Tests of the rules that run from a single stroke to the end of a round: booking the shot,
 * penalties, finishing players, choosing who plays next, deciding the hole, scoring it and closing
 * the round. The tests set the game's globals by hand, make a stroke or call a rule directly, then
 * compare player records, roster entries and competition state. Calls to screens and field steps
 * are recorded by name, so Calls() also checks their order. Table tests that run SetUp again for a
 * row do so because those globals would otherwise carry over. Player i is paired with roster entry
 * 84 + i unless a test seats someone else.
 */
#include "tests/session/rules_fixture.h"

#include "session/competition/competition_state.h"
#include "session/competition/field_simulation.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/target_stats.h"
#include "platform/core/memory.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/shot/play_shot.h"
#include "simulation/physics/shot_records.h"

#include <cstring>

namespace {

// Clears four records whatever the count, so a slot beyond PlayerCount holds no strokes or flags
// from an earlier row. The distance of 400 * 256 = 102400 is far from 0, so nobody starts as
// holed. Score, lie and club slot are left alone; a test that tees up twice must clear those
// itself.
void Tee(int count)
{
    PlayerCount = static_cast<int16_t>(count);
    for (int i = 0; i < 4; ++i) {
        Players[i].strokes = 0;
        Players[i].flags = 0;
        Players[i].distance = 400 * 256;
    }
}

bool IsFinished(int i)
{
    // The hole state is a masked part of flags, so the whole part is compared and the other bits
    // do not matter.
    return (Players[i].flags & PLAYER_HOLE_STATE_MASK) == PLAYER_FINISHED;
}

using StrokeRules = RulesTest;

TEST_F(StrokeRules, HoledOnlyAtDistanceZeroOrLess)
{
    // The rows sit on both sides of the limit: 1 is still out, 0 is in, and a negative distance
    // counts as in too.
    struct {
        int32_t distance;
        bool holed;
    } cases[] = {{1, false}, {256, false}, {0, true}, {-5, true}};
    for (auto c : cases) {
        GameType = GameTypeStrokePlay;
        Tee(1);
        CurrentPlayer = 0;
        // Stroke returns 1 when the shot ends the hole. With a single player that is the same
        // moment as holing out, so one expected value serves both checks.
        const int complete = Stroke({c.distance});
        EXPECT_EQ(IsFinished(0), c.holed) << c.distance;
        EXPECT_EQ(complete, c.holed ? 1 : 0) << c.distance;
    }
}

// Calls RecordStroke directly, so the booking is checked without the turn and hole logic. The
// position and distance before the shot must survive in the PreStroke globals and
// previousDistance, while the record itself takes the new ones.
TEST_F(StrokeRules, StrokeBooksBallDistancesAndLength)
{
    GameType = GameTypeStrokePlay;
    Tee(2);
    CurrentPlayer = 1;
    Players[1].ballX = 11;
    Players[1].ballY = 22;
    Players[1].distance = 5000;
    // The ground position is the first and third component, so ballY must come out as 2345 and not
    // as the 0 in the middle.
    TheBallPosition = {1234, 0, 2345};
    PinDistance256 = 700;
    TheTrajectory.shotLength = 4300;
    AfterShotLieState = 2;
    RecordStroke();
    EXPECT_EQ(PreStrokeX, 11);
    EXPECT_EQ(PreStrokeY, 22);
    EXPECT_EQ(PreStrokeDistance, 5000);
    EXPECT_EQ(Players[1].ballX, 1234);
    EXPECT_EQ(Players[1].ballY, 2345);
    EXPECT_EQ(Players[1].lie, 2);
    EXPECT_EQ(Players[1].previousDistance, 5000);
    EXPECT_EQ(Players[1].distance, 700);
    EXPECT_EQ(Players[1].lastShotLength, 4300);
    EXPECT_EQ(Players[1].strokes, 1);
}

// A penalty adds one stroke to the shot's own, 1 + 1 = 2. Water and out of bounds together still
// add one, not two. In foursomes the partner's record must show the same count, because the side
// plays one ball.
TEST_F(StrokeRules, WaterAndOutOfBoundsPenalties)
{
    struct {
        uint8_t type;
        int8_t course;
        bool water, outOfBounds;
        int strokes;
    } cases[] = {
        {GameTypeStrokePlay, COURSE_KIND_NORMAL, false, false, 1},
        {GameTypeStrokePlay, COURSE_KIND_NORMAL, true, false, 2},
        {GameTypeStrokePlay, COURSE_KIND_NORMAL, false, true, 2},
        {GameTypeStrokePlay, COURSE_KIND_NORMAL, true, true, 2},
        {GameTypePractice, COURSE_KIND_TARGET, false, true, 1},  // no penalty on the target course
        {GameTypePractice, COURSE_KIND_TARGET, true, false, 2},
        {GameTypeMatchPlay, COURSE_KIND_NORMAL, false, true, 2},
        {GameTypeFoursomes, COURSE_KIND_NORMAL, true, false, 2},
        {GameTypeFoursomes, COURSE_KIND_NORMAL, false, true, 2},
        {GameTypeFoursomes, COURSE_KIND_NORMAL, false, false, 1},
    };
    for (auto c : cases) {
        SetUp();
        GameType = c.type;
        UseCourse(c.course);
        // Ten shots keep a target row, which books one or two strokes, well short of the count
        // that finishes a player.
        GameOptions.targetShots = 10;
        // Foursomes needs four records, since players 0 and 1 form one side and 2 and 3 the other.
        Tee(c.type == GameTypeFoursomes ? 4 : 2);
        CurrentPlayer = 0;
        Stroke({3000, c.water, c.outOfBounds});
        EXPECT_EQ(Players[0].strokes, c.strokes) << int(c.type) << " " << c.water << c.outOfBounds;
        if (c.type == GameTypeFoursomes) {
            EXPECT_EQ(Players[1].strokes, c.strokes);
        }
    }
}

// Player 0 holes out with stroke 3 + 1 = 4. Player 1 has already played 4 without holing, so 5 is
// the best left and the rules finish that player with the extra stroke booked. Player 2 stands on
// 3 and can still reach 4, so the hole stays open and the turn goes there.
TEST_F(StrokeRules, SkinsFinishesWhoeverHasPlayedAsManyStrokes)
{
    GameType = GameTypeSkins;
    Tee(3);
    Players[1].strokes = 4;
    Players[1].distance = 900;
    Players[2].strokes = 3;
    Players[2].distance = 700;
    Players[0].strokes = 3;
    CurrentPlayer = 0;
    EXPECT_EQ(Stroke({0}), 0);  // player 2 can still halve with a 4
    EXPECT_EQ(Players[0].strokes, 4);
    EXPECT_TRUE(IsFinished(1));
    EXPECT_EQ(Players[1].strokes, 5);  // one more stroke each
    EXPECT_FALSE(IsFinished(2));
    EXPECT_EQ(Players[2].strokes, 3);
    EXPECT_EQ(CurrentPlayer, 2);
}

TEST_F(StrokeRules, MatchHoleDecidedOnlyWhenTheOtherCannotHalve)
{
    GameType = GameTypeMatchPlay;
    // A holes in 4 while B has played 4: A wins at once.
    Tee(2);
    Players[0].strokes = 3;
    Players[1].strokes = 4;
    CurrentPlayer = 0;
    EXPECT_EQ(Stroke({0}), 1);
    EXPECT_EQ(HoleWinner, 0);
    EXPECT_EQ(Players[0].score, 1);
    // B is finished without having holed, because 4 strokes played means 5 at best against A's 4.
    EXPECT_TRUE(IsFinished(1));

    // With B on 3 play goes on, and B halves with a 4.
    Tee(2);
    // Tee leaves scores alone, so the point won in the first half is taken back here; the checks
    // at the end expect 0 for both.
    Players[0].score = 0;
    Players[0].strokes = 3;
    Players[1].strokes = 3;
    CurrentPlayer = 0;
    EXPECT_EQ(Stroke({0}), 0);
    // HoleWinner is -1 both while the hole is open and after a halve. The return value of Stroke
    // tells the two apart: 0 here, 1 after B's ball is in.
    EXPECT_EQ(HoleWinner, -1);
    EXPECT_EQ(CurrentPlayer, 1);
    EXPECT_EQ(Stroke({0}), 1);
    EXPECT_EQ(HoleWinner, -1);
    EXPECT_EQ(Players[0].score, 0);
    EXPECT_EQ(Players[1].score, 0);
}

// DecideMatchHole returns 1 when the hole is settled and 0 while it is open, and leaves the
// winner's player index, not a side number, in HoleWinner. An unfinished player counts as able to
// hole with the next stroke: with a best of 4, someone on 3 keeps the hole open and someone on 4
// or more does not. In fourball the better ball of a side counts, so partners level on 4 win
// together instead of halving.
TEST_F(StrokeRules, DecideMatchHoleCases)
{
    struct {
        const char* what;
        uint8_t type;
        int count;
        int strokes[4];
        bool finished[4];
        int result;
        int winner;
    } cases[] = {
        {"nobody finished", GameTypeMatchPlay, 2, {3, 3}, {false, false}, 0, -1},
        {"one finished, others behind", GameTypeMatchPlay, 2, {4, 5}, {true, false}, 1, 0},
        {"two finished equal", GameTypeSkins, 3, {4, 4, 5}, {true, true, false}, 1, -1},
        {"skins one best", GameTypeSkins, 3, {5, 4, 4}, {true, true, false}, 1, 1},
        {"skins an unfinished player can still win", GameTypeSkins, 3, {4, 9, 3}, {true, false, false}, 0, -1},
        {"fourball both sides' best halve", GameTypeFourball, 4, {4, 5, 6, 4}, {true, true, true, true}, 1, -1},
        {"fourball partners both best: side A", GameTypeFourball, 4, {4, 4, 5, 5}, {true, true, false, false}, 1, 0},
        {"fourball side B best", GameTypeFourball, 4, {5, 5, 6, 4}, {true, true, false, true}, 1, 3},
        {"foursomes side A ahead", GameTypeFoursomes, 4, {4, 4, 4, 4}, {true, true, false, false}, 1, 0},
        {"foursomes side A behind", GameTypeFoursomes, 4, {5, 5, 4, 4}, {true, true, false, false}, 0, -1},
        {"foursomes equal halve", GameTypeFoursomes, 4, {4, 4, 4, 4}, {true, true, true, true}, 1, -1},
        {"foursomes side B", GameTypeFoursomes, 4, {5, 5, 4, 4}, {false, false, true, true}, 1, 2},
    };
    for (const auto& c : cases) {
        SetUp();
        GameType = c.type;
        Tee(c.count);
        // In foursomes the recorded winner depends on who is current. With player 0 current, a win
        // for side B is recorded as player 2, the first of that side.
        CurrentPlayer = 0;
        for (int i = 0; i < c.count; ++i) {
            Players[i].strokes = c.strokes[i];
            // Finished players get the flag directly, without a holed ball, so the decision must
            // rest on flags and strokes and not on distances.
            Players[i].flags = c.finished[i] ? PLAYER_FINISHED : 0;
        }
        EXPECT_EQ(DecideMatchHole(), c.result) << c.what;
        EXPECT_EQ(HoleWinner, c.winner) << c.what;
    }
}

// In foursomes the recorded winner is the current player when that player belongs to the winning
// side, and otherwise the side's first player. The point goes to the side's first record in both
// cases, so HoleWinner can be 1 while Players[0] scores.
TEST_F(StrokeRules, FoursomesWinnerRecordedIsTheCurrentPlayerOfTheWinningSide)
{
    GameType = GameTypeFoursomes;
    Tee(4);
    for (int i = 0; i < 4; ++i)
        Players[i].strokes = 4;
    // Side B is still out on 4 and can reach 5 at best, which settles the hole for side A.
    Players[0].flags = Players[1].flags = PLAYER_FINISHED;
    CurrentPlayer = 1;
    EXPECT_EQ(DecideMatchHole(), 1);
    EXPECT_EQ(HoleWinner, 1);
    EXPECT_EQ(SideALast, 1);
    EXPECT_EQ(Players[0].score, 1);
    CurrentPlayer = 3;
    Players[0].score = 0;
    // Side B is put back to unfinished, so the second call decides the same position and differs
    // only in the current player.
    Players[2].flags = Players[3].flags = 0;
    EXPECT_EQ(DecideMatchHole(), 1);
    // SideALast held 1 before this call, yet the result is player 0: the fallback is the first of
    // the side, not its last shooter.
    EXPECT_EQ(HoleWinner, 0);  // the current player is on the other side
}

// The winner gets tee order 0 and the other player an order built from the strokes. A holed ball
// gives the strokes themselves, 5 to 5; a ball still out gives strokes + 63, so 1 becomes 64 and
// 63 becomes 126. Both stop at 127, because 200 in a signed byte would read as -56 and sort ahead
// of the winner.
TEST_F(StrokeRules, HonourOutsideStrokePlayHeldAtTheTopOfAByte)
{
    struct {
        int strokes;
        int32_t distance;
        int order;
    } cases[] = {{1, 500, 64}, {63, 500, 126}, {64, 500, 127}, {65, 500, 127}, {200, 500, 127},
                 {5, 0, 5}, {127, 0, 127}, {128, 0, 127}, {200, 0, 127}};
    for (auto c : cases) {
        GameType = GameTypeMatchPlay;
        Tee(2);
        Players[0].strokes = 3;
        Players[0].distance = 0;
        Players[1].strokes = c.strokes;
        Players[1].distance = c.distance;
        SetHonour(0);
        EXPECT_EQ(GolferRoster[84].teeOrder, 0);
        EXPECT_EQ(GolferRoster[85].teeOrder, c.order) << c.strokes << " " << c.distance;
        // The winner still tees off first at the next hole.
        HoleNumber = 1;
        // Asked on hole index 1, because on index 0 FirstPlayerOnTee answers player 0 whatever the
        // tee orders are, and the check would prove nothing.
        EXPECT_EQ(FirstPlayerOnTee(), 0) << c.strokes;
        HoleNumber = 0;
    }
    // Nobody won: nothing changes.
    GolferRoster[84].teeOrder = 9;
    // In match play a winner of -1 leaves the orders as they were. In stroke play the same
    // argument sorts the players by strokes, as the next test shows.
    SetHonour(-1);
    EXPECT_EQ(GolferRoster[84].teeOrder, 9);
}

TEST_F(StrokeRules, StrokePlayHonourSortsByStrokesTiesKeepTheirOrder)
{
    GameType = GameTypeStrokePlay;
    Tee(4);
    const int strokes[4] = {5, 4, 5, 4};
    // Players 1 and 3 tie on 4 strokes with old orders 3 and 2. Sorting ties by index would put
    // player 1 first, so this row shows that the old tee order breaks the tie.
    const int8_t before[4] = {0, 3, 1, 2};
    for (int i = 0; i < 4; ++i) {
        Players[i].strokes = strokes[i];
        GolferRoster[84 + i].teeOrder = before[i];
    }
    SetHonour(-1);
    // 4 strokes: players 1 and 3, player 3 teed off before 1; then 5: players 0, 2.
    EXPECT_EQ(GolferRoster[87].teeOrder, 0);
    EXPECT_EQ(GolferRoster[85].teeOrder, 1);
    EXPECT_EQ(GolferRoster[84].teeOrder, 2);
    EXPECT_EQ(GolferRoster[86].teeOrder, 3);
}

TEST_F(StrokeRules, FirstPlayerOnTee)
{
    // Hole index 0 gives player 0 and ignores the orders. Later holes take the lowest order, and a
    // tie goes to the lower index: orders 3, 1, 1, 2 give player 1, and 7, 4, 3, 3 give player 2.
    struct {
        int hole;
        int8_t orders[4];
        int first;
    } cases[] = {{0, {3, 1, 0, 2}, 0}, {5, {3, 1, 1, 2}, 1}, {5, {4, 5, 6, 7}, 0},
                 {5, {7, 4, 3, 3}, 2}, {9, {0, 0, 0, 0}, 0}};
    for (auto c : cases) {
        Tee(4);
        HoleNumber = static_cast<uint8_t>(c.hole);
        for (int i = 0; i < 4; ++i)
            GolferRoster[84 + i].teeOrder = c.orders[i];
        EXPECT_EQ(FirstPlayerOnTee(), c.first) << c.hole;
    }
}

// A player with no strokes goes first, by lowest tee order and, on a tie, by lower index. Once
// everyone has teed off the farthest ball plays, and there a tie goes to the higher index. The two
// ties run in opposite directions, so the comparisons cannot be merged without changing who plays.
// In the match row player 2 is farthest at 900 but has 4 strokes against a finished 3, so player 1
// plays from 800.
TEST_F(StrokeRules, ChooseNextPlayerTeeFirstThenFarthest)
{
    struct {
        const char* what;
        uint8_t type;
        int strokes[4];
        int32_t distances[4];
        bool finished[4];
        int8_t orders[4];
        int next;
    } cases[] = {
        {"on the tee, lowest tee order", GameTypeStrokePlay, {1, 0, 0, 0}, {900, 99, 99, 99}, {}, {0, 2, 1, 1}, 2},
        {"farthest", GameTypeStrokePlay, {1, 1, 2, 1}, {900, 1200, 500, 1100}, {}, {}, 1},
        {"distance tie to the higher index", GameTypeStrokePlay, {1, 1, 1, 1}, {900, 1200, 500, 1200}, {}, {}, 3},
        {"finished players skipped", GameTypeStrokePlay, {3, 1, 2, 4}, {0, 800, 900, 0}, {true, false, false, true}, {}, 2},
        {"match play: not past the best finished", GameTypeMatchPlay, {3, 2, 4, 0}, {0, 800, 900, 0},
         {true, false, false, false}, {}, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        GameType = c.type;
        // In the match row index 3 has no strokes and would look like a player waiting on the tee;
        // a count of 3 keeps that record out of the choice.
        Tee(c.type == GameTypeMatchPlay ? 3 : 4);
        CurrentPlayer = 0;
        for (int i = 0; i < 4; ++i) {
            Players[i].strokes = c.strokes[i];
            Players[i].distance = c.distances[i];
            Players[i].flags = c.finished[i] ? PLAYER_FINISHED : 0;
            // An empty braces entry in the table fills with zeros, so those rows have equal tee
            // orders.
            GolferRoster[84 + i].teeOrder = c.orders[i];
        }
        ChooseNextPlayer();
        EXPECT_EQ(CurrentPlayer, c.next) << c.what;
    }
}

// With no candidate the search must leave CurrentPlayer as it is, since the value is used as an
// index into Players.
TEST_F(StrokeRules, ChooseNextPlayerWithNobodyLeftKeepsTheCurrentPlayer)
{
    GameType = GameTypeStrokePlay;
    Tee(3);
    for (int i = 0; i < 3; ++i) {
        Players[i].strokes = 4;
        Players[i].flags = PLAYER_FINISHED;
    }
    CurrentPlayer = 2;
    ChooseNextPlayer();
    EXPECT_EQ(CurrentPlayer, 2);
}

// The shot into water books 1 + 1 = 2 strokes and the gimme a third, with no second penalty
// although the water and out-of-bounds marks came with the same shot. The gimme counts as a stroke
// of length 0, so the 5000 of the real shot does not stay in lastShotLength.
TEST_F(StrokeRules, GimmeIsOneStrokeAndNothingElse)
{
    GameType = GameTypeStrokePlay;
    Tee(2);
    CurrentPlayer = 0;
    GimmeState = GIMME_ON;
    // The after-shot menu counts the ball in, as the real one does.
    onPostShotMenu = [] {
        // Stands in for the menu's part of the gimme: within 256 it finishes the player and marks
        // the gimme as taken. Adding the stroke is left to the rules, which is what the test
        // counts.
        if (GimmeState == GIMME_ON && Players[CurrentPlayer].distance <= 256) {
            PlayerRecord& p = Players[CurrentPlayer];
            p.flags |= PLAYER_FINISHED;
            p.distance = 0;
            GimmeState = GIMME_TAKEN;
        }
    };
    postShotAnswers = {1};
    EXPECT_EQ(Stroke({200, true, true, 5000}), 0);  // a ball in water, then a gimme
    EXPECT_EQ(Players[0].strokes, 3);                 // 1 + its penalty, then the gimme's one
    EXPECT_EQ(Players[0].lastShotLength, 0);
    EXPECT_EQ(Players[0].distance, 0);
    EXPECT_TRUE(IsFinished(0));
    // The rules turn the taken state back to on, so a later ball on this hole can be given as
    // well.
    EXPECT_EQ(GimmeState, GIMME_ON);
    // Player 1 has not teed off yet, so the hole is open, Stroke returned 0 and the turn moves on.
    EXPECT_EQ(CurrentPlayer, 1);
    const std::vector<std::string> expected = {"PostShotMenu", "ShowStrokeHoleResult"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(StrokeRules, FourballGimmeThatSettlesTheHoleEndsIt)
{
    // Player 0 is given a 4 while everyone else has played 4 without holing: side A has
    // won, though player 0's partner is still out.
    GameType = GameTypeFourball;
    Tee(4);
    for (int i = 1; i < 4; ++i) {
        Players[i].strokes = 4;
        Players[i].distance = 3000;
    }
    // Two strokes, the shot and the gimme make 4. The other three stand on 4 with the ball still
    // out, so 5 is their best and nobody can match it.
    Players[0].strokes = 2;
    Players[0].distance = 5000;
    CurrentPlayer = 0;
    GimmeState = GIMME_ON;
    onPostShotMenu = [] {
        if (GimmeState == GIMME_ON && Players[CurrentPlayer].distance <= 256) {
            PlayerRecord& p = Players[CurrentPlayer];
            p.flags |= PLAYER_FINISHED;
            p.distance = 0;
            GimmeState = GIMME_TAKEN;
        }
    };
    postShotAnswers = {1};
    // The hole has to be decided again after the gimme is booked: the shot alone leaves player 0
    // at 3 and not holed, which settles nothing.
    EXPECT_EQ(Stroke({100}), 1);
    EXPECT_EQ(Players[0].strokes, 4);
    EXPECT_EQ(HoleWinner, 0);
    EXPECT_EQ(Players[0].score, 1);
    EXPECT_EQ(Players[2].score, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(IsFinished(i)) << i;
    // Ending the hole also hands out the honour, so the winner's tee order is 0.
    EXPECT_EQ(GolferRoster[84].teeOrder, 0);
}

TEST_F(StrokeRules, ReplayPendingKeepsThePlayer)
{
    GameType = GameTypeStrokePlay;
    Tee(2);
    CurrentPlayer = 0;
    // Player 1 has no strokes and lies far out, so both the tee rule and the distance rule would
    // pass the turn on. Staying with player 0 can therefore come only from the pending replay.
    Players[1].distance = 99999;
    ShotReplayPending = 1;
    Stroke({500});
    EXPECT_EQ(CurrentPlayer, 0);
}

// In a two-player playoff the golfer who has lost the hole is charged one extra stroke, a single
// time, and plays on to hole out. In the first row player 0 holes in 2; player 1 reaches 2, is
// raised to 3, then needs two more shots for 5. Charging again at the later shots would give more
// than 5. When player 1 wins, the first two leaderboard entries change places.
TEST_F(StrokeRules, PlayoffHoleIsDecidedOnce)
{
    struct Order {
        const char* what;
        std::vector<std::pair<int, int32_t>> strokes;  // player, distance after
        int strokes0, strokes1;
        bool oneLeads;
    } orders[] = {
        // 0 holes in 2; 1, level on 2, gets the extra stroke once and needs two more.
        {"0 finishes first", {{0, 900}, {1, 900}, {0, 0}, {1, 400}, {1, 200}, {1, 0}}, 2, 5, false},
        // 1 holes in 2; 0, on 2, gets the extra stroke once and plays on; 1 leads.
        {"1 finishes first", {{0, 900}, {1, 900}, {1, 0}, {0, 400}, {0, 200}, {0, 0}}, 5, 2, true},
        // 0 holes in 3, then 1 holes in 2: 0 gets the extra stroke, 1 leads.
        {"both finish, 1 fewer", {{0, 900}, {1, 900}, {0, 500}, {0, 0}, {1, 0}}, 4, 2, true},
        // 0 holes in 2 with 1 on 1; 1 holes in 2: level, nothing applied.
        {"both finish level", {{0, 900}, {0, 0}, {1, 900}, {1, 0}}, 2, 2, false},
    };
    for (const auto& o : orders) {
        SetUp();
        GameType = GameTypeStrokePlay;
        ChampionshipMode = 1;
        // A playoff count of 1 puts the stroke rules into a playoff hole; the same field is
        // expected back at 0 once the playoff is decided.
        CompetitionState.PlayoffHoles = 1;
        CompetitionState.Leaderboard[0].golfer = 84;
        CompetitionState.Leaderboard[1].golfer = 85;
        Tee(2);
        for (auto [player, distance] : o.strokes) {
            // A stroke for a player who is already out would still add to the count, so such an
            // entry is passed over.
            if (IsFinished(player))
                continue;
            // The row dictates who plays, not the turn rules, because the order in which the two
            // finish is what is being varied.
            CurrentPlayer = static_cast<int16_t>(player);
            Stroke({distance});
        }
        EXPECT_EQ(Players[0].strokes, o.strokes0) << o.what;
        EXPECT_EQ(Players[1].strokes, o.strokes1) << o.what;
        EXPECT_EQ(CompetitionState.Leaderboard[0].golfer, o.oneLeads ? 85 : 84) << o.what;
        EXPECT_EQ(PlayoffHoleDecided, o.strokes0 != o.strokes1 ? 1 : 0) << o.what;
        // The playoff ends on unequal strokes.
        EndOfHoleScoring();
        EXPECT_EQ(CompetitionState.PlayoffHoles, o.strokes0 != o.strokes1 ? 0 : 1) << o.what;
        EXPECT_EQ(CompetitionState.PlayoffDecided, o.strokes0 != o.strokes1 ? 1 : 0) << o.what;
        // Scoring clears the mark after a level hole and a decided one alike, so the next hole
        // starts without it.
        EXPECT_EQ(PlayoffHoleDecided, 0);
    }
}

// A club has three counters, starting at (slot - 2) * 3. Zone 1 takes the first, zone 2 the second
// and other zones the third: slot 4 in zone 7 gives 6 + 2 = 8, and slot 15 in zone 0 gives 39 + 2
// = 41, the highest index used. Slots 1 and 16 lie just outside the counted range and must change
// nothing.
TEST_F(StrokeRules, TargetCourseCountsPerClubAndFinishesOnTheShotCount)
{
    GameType = GameTypePractice;
    UseCourse(COURSE_KIND_TARGET);
    GameOptions.targetShots = 3;
    Tee(2);
    // The holder is a separately allocated pointer that CreateTargetStats fills with an array for
    // two players.
    TargetStatsHolder = CreateTargetStats(static_cast<TargetStats**>(MemNew(sizeof(TargetStats*))), 2);
    ASSERT_NE(TargetStatsOfPlayer(1), nullptr);
    // Static, so the lambda below can read the zone without a capture.
    static int zone;
    StrokeRuleCallsForTest().targetZoneHit = [](int32_t, int32_t) { return zone; };
    struct {
        int player;
        int clubSlot;
        int zone;
        int counter;  // -1: nothing counted
    } shots[] = {{0, 2, 2, 1}, {1, 2, 1, 0}, {0, 15, 0, 41}, {1, 4, 7, 8}, {0, 16, 1, -1}, {1, 1, 1, -1}};
    for (auto s : shots) {
        CurrentPlayer = static_cast<int16_t>(s.player);
        Players[s.player].clubSlot = static_cast<uint8_t>(s.clubSlot);
        zone = s.zone;
        // Copied by value before the shot, so the loop can check that one counter went up by one
        // and the rest stayed put.
        TargetStats before = *TargetStatsOfPlayer(s.player);
        Stroke({3000});
        const TargetStats& after = *TargetStatsOfPlayer(s.player);
        for (int k = 0; k < TARGET_STATS_COUNTERS; ++k)
            EXPECT_EQ(after.counters[k], before.counters[k] + (k == s.counter ? 1 : 0))
                << "slot " << s.clubSlot << " counter " << k;
    }
    // Three shots each: finished, and play passes round in turn.
    EXPECT_TRUE(IsFinished(0));
    EXPECT_TRUE(IsFinished(1));
    EXPECT_EQ(Players[0].strokes, 3);
    // The four shots that leave a player short of three are followed by the menu; the last shot of
    // each player shows the score card instead.
    const std::vector<std::string> cards = {"PostShotMenu", "PostShotMenu", "PostShotMenu", "PostShotMenu",
                                            "RunScoreCardPanel", "RunScoreCardPanel"};
    EXPECT_EQ(Calls(), cards);
}

// The counters need a holder, an array in it and an entry for the player. Taking away one of these
// at a time must skip the counting and still book the stroke.
TEST_F(StrokeRules, TargetCountersNeverWrittenOutsideThePlayersArray)
{
    GameType = GameTypePractice;
    UseCourse(COURSE_KIND_TARGET);
    GameOptions.targetShots = 9;
    Tee(3);
    StrokeRuleCallsForTest().targetZoneHit = [](int32_t, int32_t) { return 1; };
    // No holder at all, a holder whose array failed, and an array of one for three players.
    CurrentPlayer = 0;
    Stroke({3000});
    TargetStatsHolder = static_cast<TargetStats**>(MemNew(sizeof(TargetStats*)));
    // Asking for no players leaves the holder in place with a null array, the same state as a
    // failed allocation.
    CreateTargetStats(TargetStatsHolder, 0);
    EXPECT_EQ(*TargetStatsHolder, nullptr);
    CurrentPlayer = 1;
    Stroke({3000});
    CreateTargetStats(TargetStatsHolder, 1);
    CurrentPlayer = 2;
    // Slot 2 with zone 1 would count into counter 0, so this shot is skipped purely because player
    // 2 lies past the array of one.
    Players[2].clubSlot = 2;
    Stroke({3000});
    EXPECT_EQ(TargetStatsOfPlayer(2), nullptr);
    // Player 0 owns the whole array and made no counted shot, so a non-zero value here would be
    // another player's shot landing in the wrong entry.
    for (uint8_t v : TargetStatsOfPlayer(0)->counters)
        EXPECT_EQ(v, 0);
    // The finished test still applies.
    EXPECT_EQ(Players[2].strokes, 1);
}

// Runs the same hole outside and inside a competition. The hole score and the running total change
// both times; the career counter moves only in the second. One stroke is a hole in one even on a
// par 4, where three under would otherwise be an albatross, and a 9 on a par 3 still falls under
// double bogeys.
TEST_F(StrokeRules, StatisticsOnlyInCompetitions)
{
    struct {
        int par;
        int strokes;
        uint16_t GolferProfile::* counted;
    } cases[] = {
        {3, 1, &GolferProfile::holesInOne},  {4, 1, &GolferProfile::holesInOne},
        {5, 2, &GolferProfile::albatrosses}, {5, 3, &GolferProfile::eagles},
        {4, 3, &GolferProfile::birdies},     {4, 4, &GolferProfile::pars},
        {4, 5, &GolferProfile::bogeys},      {4, 6, &GolferProfile::doubleBogeys},
        {3, 9, &GolferProfile::doubleBogeys},
    };
    for (auto c : cases) {
        for (int competition = 0; competition < 2; ++competition) {
            SetUp();
            GameType = GameTypeStrokePlay;
            // The loop value doubles as the tour switch: 0 is a plain game, 1 a competition.
            TourMode = static_cast<uint8_t>(competition);
            HoleNumber = 4;
            SetPar(4, c.par);
            UseCourse(COURSE_KIND_NORMAL);
            Tee(1);
            Players[0].strokes = c.strokes;
            Players[0].score = 2;
            GolferProfile before = GolferRoster[84];
            EndOfHoleScoring();
            const GolferProfile& after = GolferRoster[84];
            EXPECT_EQ(after.holeScores[4], c.strokes);
            // The total starts at 2 so that adding to it can be told from overwriting it: 9
            // strokes on a par 3 give 2 + 9 - 3 = 8.
            EXPECT_EQ(Players[0].score, 2 + c.strokes - c.par);
            // Goes through the whole table of statistics, so a count that lands in a second or
            // wrong field shows up too.
            for (int s = 0; s < GOLFER_STATISTICS_COUNT; ++s) {
                auto field = GOLFER_STATISTICS[s];
                const int expected = before.*field + ((competition && field == c.counted) ? 1 : 0);
                EXPECT_EQ(after.*field, expected) << "par " << c.par << " strokes " << c.strokes << " stat " << s;
            }
        }
    }
}

// Pair 3 owns field entries 6 and 7, that is 2 * pair and the one after. Side A leads 9 with 9 to
// play after hole index 8, which is not enough; after index 9 it is 10 with 8 to play and the
// match ends.
TEST_F(StrokeRules, TourMatchStepsWithTheFieldRecorded)
{
    GameType = GameTypeMatchPlay;
    TourMode = 1;
    Tee(2);
    CompetitionState.PlayingPair = 3;
    FieldEntry* field = CompetitionState.Field;
    // The entry starts with holes at 0xFF and must read 1 after the first hole, so this value
    // means no hole played yet and is not counted up from.
    field[6] = {84, 0xFF, 0};
    field[7] = {85, 0xFF, 0};
    // Side A wins holes 0 to 9 and the match 10 and 8 at hole index 9.
    for (int hole = 0; hole < 10; ++hole) {
        HoleNumber = static_cast<uint8_t>(hole);
        HoleWinner = 0;
        EndOfHoleScoring();
        // A match that ends early jumps to 18 holes, which marks the pair as done for the round
        // although 10 were played.
        EXPECT_EQ(field[6].holes, hole == 9 ? 18 : hole + 1);
        EXPECT_EQ(field[6].score, hole + 1);
        EXPECT_EQ(field[7].score, 0);
    }
    EXPECT_EQ(HoleNumber, 9);  // competitions move on through the session
    EXPECT_EQ(CompetitionState.MatchResults[3][0], 10);
    EXPECT_EQ(CompetitionState.MatchResults[3][1], 0);
    std::vector<std::string> expected(10, "AdvanceFieldAfterHole");
    // The result panel comes before the last field step, so the players see their result before
    // the rest of the field moves on.
    expected.insert(expected.end() - 1, "RunMatchResultPanel 0");
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(CompetitionState.PlayoffHoles, 0);

    ClearCalls();
    EXPECT_EQ(FinishRound(), 0);  // stage 0: the session goes on
    const std::vector<std::string> board = {"RunMatchBoard 1"};
    EXPECT_EQ(Calls(), board);
}

// Holes won are kept as 1 in the winner's holeScores, and the match score is their sum. Eight each
// and two halved holes leave the match square after 18, which starts an extra hole and raises the
// playoff count to 1.
TEST_F(StrokeRules, TourMatchAllSquareAfterEighteenGoesToExtraHoles)
{
    GameType = GameTypeMatchPlay;
    TourMode = 1;
    Tee(2);
    CompetitionState.PlayingPair = 0;
    CompetitionState.Field[0] = {84, 17, 0};
    CompetitionState.Field[1] = {85, 17, 0};
    for (int h = 0; h < 17; ++h)
        GolferRoster[84 + (h % 2)].holeScores[h] = (h < 16) ? 1 : 0;  // 8 each, hole 16 halved
    HoleNumber = 17;
    HoleWinner = -1;
    EndOfHoleScoring();
    EXPECT_EQ(CompetitionState.Field[0].holes, 18);
    EXPECT_EQ(CompetitionState.PlayoffHoles, 1);
    // Kept to show that a halved extra hole leads on to a different one instead of repeating this.
    const int extraHole = HoleNumber;
    const std::vector<std::string> first = {"StartPlayoffHole", "AdvanceFieldAfterHole"};
    EXPECT_EQ(Calls(), first);
    EXPECT_EQ(FinishRound(), 0);  // a match-play playoff goes on

    // The first extra hole: halved, another one; then side B wins it and the match.
    ClearCalls();
    Players[0].strokes = Players[1].strokes = 4;
    HoleWinner = -1;
    EndOfHoleScoring();
    EXPECT_EQ(CompetitionState.PlayoffHoles, 2);
    EXPECT_NE(HoleNumber, extraHole);
    Players[0].strokes = 5;
    HoleWinner = 1;
    EndOfHoleScoring();
    // A match won on extra holes is written as 18 to 0, so the result records who won and not the
    // margin.
    EXPECT_EQ(CompetitionState.MatchResults[0][1], 18);
    EXPECT_EQ(CompetitionState.MatchResults[0][0], 0);
    EXPECT_EQ(CompetitionState.PlayoffHoles, 0);
    // No field steps on a halved extra hole; the deciding one hands on to the field.
    const std::vector<std::string> extras = {"StartPlayoffHole", "AdvanceFieldAfterHole"};
    EXPECT_EQ(Calls(), extras);
}

TEST_F(StrokeRules, TheExtraHoleThatDecidesATourMatchEndsTheRound)
{
    // A knock-out round of sixteen: every other pair has played its 18, the human pair
    // is all square after its 18 and on an extra hole. A hole won against a ball not
    // yet holed can leave both with the same strokes; a won hole must end the match and
    // the round, not replay the extra hole as one of the 18 over the holes won there.
    const struct {
        int strokesA;
        int strokesB;
        int8_t winner;
        int16_t resultA;
        int16_t resultB;
        uint8_t playoffHoles;
        uint8_t roundFinished;
    } cases[] = {
        {4, 4, -1, 0, 0, 2, 0},  // halved: another extra hole
        {5, 4, 1, 0, 18, 0, 1},
        {4, 4, 0, 18, 0, 0, 1},  // side A holed in 4, side B had played 4
        {4, 4, 1, 0, 18, 0, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        // The real field step replaces the recorded one here, because the test looks at whether
        // the round ends as well as the match.
        StrokeRuleCallsForTest().advanceFieldAfterHole = AdvanceFieldAfterHole;
        GameType = GameTypeMatchPlay;
        TourMode = 1;
        Tee(2);
        CompetitionState.FieldSize = 16;
        CompetitionState.PlayingPair = 0;
        CompetitionState.FirstHumanPair = 0;
        CompetitionState.LastHumanTurn = 0;
        CompetitionState.TeeWindow = 8;
        CompetitionState.Field[0] = {84, 18, 9};
        CompetitionState.Field[1] = {0, 18, 9};
        for (int e = 2; e < 16; ++e)
            CompetitionState.Field[e] = {static_cast<int16_t>(e), 18, 0};
        for (int h = 0; h < 18; ++h)
            GolferRoster[(h % 2) == 0 ? 84 : 0].holeScores[h] = 1;  // nine holes each
        CompetitionState.PlayoffHoles = 1;
        HoleNumber = 6;
        // The opponent is roster entry 0 and not the usual 85, so the player records must be
        // seated to agree with the two field entries of the pair.
        Players[0].golfer = 84;
        Players[1].golfer = 0;
        Players[0].strokes = static_cast<int16_t>(c.strokesA);
        Players[1].strokes = static_cast<int16_t>(c.strokesB);
        HoleWinner = c.winner;
        ClearCalls();
        // The third and fourth rows have 4 strokes on both sides and differ in HoleWinner alone,
        // so the result has to follow the hole's winner and not a comparison of strokes.
        EndOfHoleScoring();
        EXPECT_EQ(CompetitionState.MatchResults[0][0], c.resultA) << c.strokesA << c.strokesB << int(c.winner);
        EXPECT_EQ(CompetitionState.MatchResults[0][1], c.resultB) << c.strokesA << c.strokesB << int(c.winner);
        EXPECT_EQ(CompetitionState.PlayoffHoles, c.playoffHoles) << c.strokesA << c.strokesB << int(c.winner);
        EXPECT_EQ(RoundFinished, c.roundFinished) << c.strokesA << c.strokesB << int(c.winner);
        EXPECT_EQ(CompetitionState.Field[0].holes, 18);
        if (c.roundFinished) {
            ClearCalls();
            EXPECT_EQ(FinishRound(), 0);  // stage 0: the session goes on
            EXPECT_EQ(Calls(), std::vector<std::string>{"RunMatchBoard 1"});
        }
    }
}

// Pair 12 maps to field entries 24 and 25. Those entries, the panel and the field step must work
// as usual while the write to the results is left out.
TEST_F(StrokeRules, TourMatchOfAPairPastTheBracketWritesNoResult)
{
    // A stroke-play field has 32 pairs, the knock-out results room for 8: a pair number
    // left over in a saved game must not write a result into what follows them.
    GameType = GameTypeMatchPlay;
    TourMode = 1;
    Tee(2);
    CompetitionState.PlayingPair = 12;
    CompetitionState.Field[24] = {84, 17, 0};
    CompetitionState.Field[25] = {85, 17, 0};
    for (int h = 0; h < 17; ++h)
        GolferRoster[84].holeScores[h] = 1;
    HoleNumber = 17;
    HoleWinner = 0;
    CompetitionRecord before;
    // Copied as raw bytes, because the memcmp at the end would also see differences in padding.
    std::memcpy(&before, &CompetitionState, sizeof(before));
    EndOfHoleScoring();
    EXPECT_EQ(CompetitionState.Field[24].holes, 18);
    // Seventeen holes already won and the one just played make 18.
    EXPECT_EQ(CompetitionState.Field[24].score, 18);
    const std::vector<std::string> calls = {"RunMatchResultPanel 0", "AdvanceFieldAfterHole"};
    EXPECT_EQ(Calls(), calls);
    // Then an extra hole of a squared match on that pair.
    CompetitionState.Field[24].score = CompetitionState.Field[25].score;
    CompetitionState.PlayoffHoles = 1;
    HoleWinner = 1;
    EndOfHoleScoring();
    // The pair's own entries and the playoff count may change, so their new values go into the
    // snapshot. The rest of the record must then match byte for byte.
    std::memcpy(&before.Field[24], &CompetitionState.Field[24], 2 * sizeof(FieldEntry));
    before.PlayoffHoles = CompetitionState.PlayoffHoles;
    EXPECT_EQ(std::memcmp(&before, &CompetitionState, sizeof(before)), 0);
}

// The stage picks what follows the board. Stroke play makes the cut at stage 4 and checks for a
// playoff at stage 2; match play lets the bracket play out without humans at stages 4 and 5. Stage
// 1 ends the session only if SessionOver was already set, as its two rows show.
TEST_F(StrokeRules, CompetitionRoundEndsByStage)
{
    struct {
        uint8_t type;
        uint8_t stage;
        uint8_t sessionOverBefore;
        int result;
        std::vector<std::string> calls;
    } cases[] = {
        {GameTypeStrokePlay, 5, 0, 1, {"BuildLeaderboard", "RunLeaderboard 1", "UpdateRoundStatistics"}},
        {GameTypeStrokePlay, 4, 0, 1, {"BuildLeaderboard", "RunLeaderboard 1", "UpdateRoundStatistics", "MakeCut"}},
        {GameTypeStrokePlay, 2, 0, 1,
         {"BuildLeaderboard", "RunLeaderboard 1", "UpdateRoundStatistics", "CheckStrokePlayoff"}},
        {GameTypeStrokePlay, 1, 0, 0, {"BuildLeaderboard", "RunLeaderboard 1", "UpdateRoundStatistics"}},
        {GameTypeStrokePlay, 1, 1, 1, {"BuildLeaderboard", "RunLeaderboard 1", "UpdateRoundStatistics"}},
        {GameTypeMatchPlay, 5, 0, 1, {"RunMatchBoard 1", "FinishBracketWithoutHumans"}},
        {GameTypeMatchPlay, 4, 0, 1, {"RunMatchBoard 1", "FinishBracketWithoutHumans"}},
        {GameTypeMatchPlay, 3, 0, 1, {"RunMatchBoard 1"}},
        {GameTypeMatchPlay, 2, 0, 1, {"RunMatchBoard 1"}},
    };
    for (const auto& c : cases) {
        SetUp();
        GameType = c.type;
        TourMode = 1;
        CompetitionState.CompetitionStage = c.stage;
        SessionOver = c.sessionOverBefore;
        RoundFinished = 1;
        EXPECT_EQ(FinishRound(), c.result) << int(c.type) << " stage " << int(c.stage);
        // FinishRound uses up the round-finished mark, otherwise the next round would begin as
        // already over.
        EXPECT_EQ(RoundFinished, 0);
        EXPECT_EQ(Calls(), c.calls) << int(c.type) << " stage " << int(c.stage);
    }
}

TEST_F(StrokeRules, CutThatEndsTheEventShowsTheLeaderboardAgain)
{
    GameType = GameTypeStrokePlay;
    ChampionshipMode = 1;
    CompetitionState.CompetitionStage = 4;
    // Replaces the recorded cut, so MakeCut is missing from the expected calls. Setting
    // RoundFinished is how a cut reports that the event ended, and FinishRound answers it by
    // building and showing the board a second time.
    StrokeRuleCallsForTest().makeCut = [] { RoundFinished = 1; };
    EXPECT_EQ(FinishRound(), 1);
    const std::vector<std::string> expected = {"BuildLeaderboard", "RunLeaderboard 1", "UpdateRoundStatistics",
                                               "BuildLeaderboard", "RunLeaderboard 1"};
    EXPECT_EQ(Calls(), expected);
}

// Pair 1 owns field entries 2 and 3. The one at 0xFF goes to 1 hole and the one at 4 goes to 5.
// Scores follow the players' totals against par 4: 0 + 3 - 4 = -1 and -2 + 6 - 4 = 0.
TEST_F(StrokeRules, StrokePlayCompetitionHoleAdvancesTheField)
{
    GameType = GameTypeStrokePlay;
    TourMode = 1;
    Tee(2);
    CompetitionState.PlayingPair = 1;
    CompetitionState.Field[2] = {84, 0xFF, 0};
    CompetitionState.Field[3] = {85, 4, -2};
    HoleNumber = 0;
    SetPar(0, 4);
    Players[0].strokes = 3;
    Players[1].strokes = 6;
    Players[1].score = -2;
    EndOfHoleScoring();
    EXPECT_EQ(CompetitionState.Field[2].holes, 1);
    EXPECT_EQ(CompetitionState.Field[3].holes, 5);
    EXPECT_EQ(CompetitionState.Field[2].score, -1);
    EXPECT_EQ(CompetitionState.Field[3].score, 0);
    // The hole number stays put here, because in a competition the field step, merely recorded in
    // this test, comes between the scoring and the next hole.
    EXPECT_EQ(HoleNumber, 0);
    EXPECT_EQ(RoundFinished, 0);
    const std::vector<std::string> expected = {"AdvanceFieldAfterHole"};
    EXPECT_EQ(Calls(), expected);
}

}  // namespace

namespace {

// A match is over when the lead is greater than the holes left. After hole index 13 four holes
// remain, so a lead of 5 ends it and a lead of 4 does not; after index 12 five remain and 5 is not
// enough. With the front nine chosen the end is index 8, so index 4 also leaves four. On the last
// hole a level score finishes as a halve.
TEST_F(StrokeRules, MatchEndsWhenTheLeadPassesTheHolesLeft)
{
    struct {
        uint8_t type;
        uint8_t nine;
        int hole;      // hole index just played
        int a, b;      // holes won by the two sides
        bool finished;
        int winner;
    } cases[] = {
        {GameTypeMatchPlay, 0, 13, 5, 0, true, 0},   // 5 and 4
        {GameTypeMatchPlay, 0, 13, 4, 0, false, -1},
        {GameTypeMatchPlay, 0, 12, 5, 0, false, -1},
        {GameTypeMatchPlay, 1, 4, 5, 0, true, 0},    // front nine: 5 and 4 as well
        {GameTypeMatchPlay, 1, 4, 4, 0, false, -1},
        {GameTypeMatchPlay, 2, 13, 0, 5, true, 1},   // back nine
        {GameTypeMatchPlay, 0, 17, 3, 3, true, -1},  // halved
        {GameTypeMatchPlay, 0, 17, 3, 4, true, 1},
        {GameTypeFourball, 0, 14, 4, 0, true, 0},
        {GameTypeFoursomes, 0, 15, 1, 4, true, 2},
        {GameTypeFoursomes, 1, 8, 1, 1, true, -1},
    };
    for (auto c : cases) {
        SetUp();
        GameType = c.type;
        NineSelection = c.nine;
        HoleNumber = static_cast<uint8_t>(c.hole);
        const bool pairs = c.type != GameTypeMatchPlay;
        PlayerCount = pairs ? 4 : 2;
        Players[0].score = static_cast<int16_t>(c.a);
        // A side's holes are kept with its first player, index 1 in singles and index 2 with
        // partners.
        Players[pairs ? 2 : 1].score = static_cast<int16_t>(c.b);
        // Starts as a win for player 0 on the hole, so a finished row shows that scoring replaces
        // it with the winner of the match.
        HoleWinner = 0;
        EndOfHoleScoring();
        EXPECT_EQ(HoleNumber, c.hole + 1);
        EXPECT_EQ(RoundFinished != 0, c.finished) << int(c.type) << " hole " << c.hole;
        if (c.finished) {
            EXPECT_EQ(HoleWinner, c.winner) << int(c.type) << " hole " << c.hole;
        }
    }
}

// A round with a winner ends the session. Without one, match games and skins go to an extra hole,
// while stroke play and skins with a single player simply end. A win after 3 extra holes also sets
// PlayoffDecided and clears the count.
TEST_F(StrokeRules, FinishRoundOfAPlainGame)
{
    struct {
        uint8_t type;
        int players;
        int8_t winner;
        uint8_t playoffHoles;
        int result;
        uint8_t playoffDecided;
        bool extraHole;
    } cases[] = {
        {GameTypeStrokePlay, 4, -1, 0, 1, 0, false},
        {GameTypeMatchPlay, 2, -1, 0, 0, 0, true},
        {GameTypeMatchPlay, 2, 1, 0, 1, 0, false},
        {GameTypeMatchPlay, 2, 0, 3, 1, 1, false},  // an extra hole was won
        {GameTypeSkins, 1, -1, 0, 1, 0, false},     // one player: nobody to play off against
        {GameTypeSkins, 3, -1, 0, 0, 0, true},
        {GameTypeFourball, 4, -1, 2, 0, 0, true},
        {GameTypeFoursomes, 4, 2, 0, 1, 0, false},
    };
    for (auto c : cases) {
        SetUp();
        GameType = c.type;
        PlayerCount = static_cast<int16_t>(c.players);
        HoleWinner = c.winner;
        CompetitionState.PlayoffHoles = c.playoffHoles;
        RoundFinished = 1;
        SessionOver = 0;
        EXPECT_EQ(FinishRound(), c.result) << int(c.type);
        // Cleared even when play goes on, so the extra hole does not start as a finished round.
        EXPECT_EQ(RoundFinished, 0);
        EXPECT_EQ(SessionOver, c.result) << int(c.type);
        EXPECT_EQ(CompetitionState.PlayoffDecided, c.playoffDecided) << int(c.type);
        if (c.extraHole) {
            EXPECT_EQ(CompetitionState.PlayoffHoles, c.playoffHoles + 1) << int(c.type);
            EXPECT_EQ(Calls(), std::vector<std::string>{"StartPlayoffHole"});
        } else if (c.result == 1) {
            EXPECT_EQ(CompetitionState.PlayoffHoles, 0) << int(c.type);
            EXPECT_TRUE(Calls().empty());
        }
    }
}

}  // namespace

namespace {

// Everything a look at the rules could write.
struct RulesWorld {
    PlayerRecord players[MAX_PLAYERS];
    int16_t current;
    uint8_t sideA, sideB;
    int8_t holeWinner;
    uint32_t pot, lastSkin;
};

RulesWorld World()
{
    RulesWorld w{};
    // Copies the full array as bytes, including records beyond PlayerCount, so a stray write there
    // is noticed.
    std::memcpy(w.players, Players, sizeof w.players);
    w.current = CurrentPlayer;
    w.sideA = SideALast;
    w.sideB = SideBLast;
    w.holeWinner = HoleWinner;
    w.pot = SkinsPot;
    w.lastSkin = LastSkinWon;
    return w;
}

bool SameWorld(const RulesWorld& a, const RulesWorld& b)
{
    // The player records are compared as bytes, which catches a change in a field this test does
    // not name. The rest is compared member by member, so padding between the small members does
    // not matter.
    return std::memcmp(a.players, b.players, sizeof a.players) == 0 && a.current == b.current &&
           a.sideA == b.sideA && a.sideB == b.sideB && a.holeWinner == b.holeWinner && a.pot == b.pot &&
           a.lastSkin == b.lastSkin;
}

// Another machine works out the turn's end from the records alone: after every stroke of a
// whole hole of each game type, its look at the records names the player the rules chose
// and leaves the foursomes sides as they did, finds the hole over exactly when the rules
// ended it (and still after the hole's scoring), and changes nothing it looks at.
TEST_F(StrokeRules, ALookAtTheRecordsDecidesAsTheRulesDid)
{
    struct Row {
        const char* name;
        uint8_t game;
        int players;
        HoleScript script;
    } rows[] = {
        {"stroke play", GameTypeStrokePlay, 3, {HolesIn(4, 100), HolesIn(5, 900), HolesIn(3, 500)}},
        {"practice", GameTypePractice, 2, {HolesIn(3, 300), HolesIn(4, 200)}},
        {"match play halved", GameTypeMatchPlay, 2, {HolesIn(4, 100), HolesIn(4, 700)}},
        {"match play won", GameTypeMatchPlay, 2, {HolesIn(5, 100), HolesIn(3, 700)}},
        {"skins closed out", GameTypeSkins, 3, {HolesIn(4, 100), HolesIn(5, 700), HolesIn(4, 400)}},
        {"fourball", GameTypeFourball, 4, {HolesIn(5, 100), HolesIn(4, 700), HolesIn(6, 400), HolesIn(4, 50)}},
        {"foursomes", GameTypeFoursomes, 4, {HolesIn(4, 100), {}, HolesIn(5, 700), {}}},
    };
    for (const Row& row : rows) {
        // A row installs a hook and plays a whole hole, so the fixture is taken down fully before
        // it is set up again.
        TearDown();
        SetUp();
        GameType = row.game;
        Tee(row.players);
        // The sides start at different places, the first player of A and the second of B, so
        // mixing up the two sides gives a wrong name.
        SideALast = 0;
        SideBLast = 3;
        SkinsPot = 300;
        GameOptions.SkinValue = 300;
        int shooter = -1;
        uint8_t sidesBefore[2] = {};
        int strokes = 0;
        // Runs just before a stroke, when the rules have finished with the one before it, and
        // checks that earlier stroke. The first time there is no earlier shooter and only the
        // starting values are noted.
        beforeStroke = [&] {
            if (shooter >= 0) {
                const RulesWorld before = World();
                EXPECT_EQ(HoleOverOnRecords(), 0) << row.name << " stroke " << strokes;
                // Working copies of the sides as they stood before the earlier stroke.
                // NextPlayerOnRecords updates them, and they must end up equal to what the rules
                // left in SideALast and SideBLast.
                uint8_t sideA = sidesBefore[0];
                uint8_t sideB = sidesBefore[1];
                EXPECT_EQ(NextPlayerOnRecords(shooter, false, sideA, sideB), CurrentPlayer)
                    << row.name << " stroke " << strokes;
                EXPECT_EQ(sideA, SideALast) << row.name << " stroke " << strokes;
                EXPECT_EQ(sideB, SideBLast) << row.name << " stroke " << strokes;
                // With the second argument true the turn stays with the shooter, whoever would
                // otherwise be next.
                EXPECT_EQ(NextPlayerOnRecords(shooter, true, sideA, sideB), shooter) << row.name;
                EXPECT_TRUE(SameWorld(before, World())) << row.name << " stroke " << strokes;
            }
            shooter = CurrentPlayer;
            sidesBefore[0] = SideALast;
            sidesBefore[1] = SideBLast;
            ++strokes;
        };
        PlayHole(row.script);
        // No stroke follows the last one, so the hook cannot check it; the end of the hole is
        // looked at here, before and after scoring.
        const RulesWorld ended = World();
        EXPECT_EQ(HoleOverOnRecords(), 1) << row.name;
        EXPECT_TRUE(SameWorld(ended, World())) << row.name;
        EndOfHoleScoring();
        EXPECT_EQ(HoleOverOnRecords(), 1) << row.name << ", scored";
        // The hook refers to locals of this loop pass, so it must be dropped before they go out of
        // scope.
        beforeStroke = nullptr;
    }
}

}  // namespace
