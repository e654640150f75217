/*
 * Checks which bag slot AutoSelectClub picks for a lie, a distance and a player, and how
 * SetupClubForShot carries the club in that slot into the shot. Both work on globals: the player's
 * slot, the golfer's bag and TheShotSettings. Slots start at 2, so bag index 0 is slot 2 and the
 * putter at index 13 of the full bag is slot 15. Each test fills the bag first, because the roster
 * keeps its clubs between tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "session/golfer_profile.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/swing/club_choice.h"
#include "simulation/physics/launch.h"
#include "simulation/physics/shot_records.h"
#include "tests/fixtures/test_hole.h"
#include "tests/simulation/golfers/golfer_calls.h"

namespace {

constexpr uint8_t E = CLUB_NONE;

class ClubChoice : public ::testing::Test {
protected:
    TestHole hole;

    void SetUp() override
    {
        ResetPhysicsGlobals();
        BindGolferRecorders();
        hole.FillLie(0);
        hole.Load(14000, 6000);
        TheBallPosition = {14000, 0, 26000};
    }

    // Writes every bag place, with CLUB_NONE after the given clubs, so nothing from an earlier bag
    // can be chosen. Clubs beyond GOLFER_BAG_SIZE are ignored.
    static void Bag(std::vector<uint8_t> clubs)
    {
        GolferProfile& g = GolferRoster[Players[0].golfer];
        for (int i = 0; i < GOLFER_BAG_SIZE; ++i)
            g.bag[i] = i < static_cast<int>(clubs.size()) ? clubs[i] : E;
    }
};

const std::vector<uint8_t> FULL_BAG = {0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18};

}  // namespace

TEST_F(ClubChoice, CaddieTable)
{
    struct Case {
        const char* what;
        int lie;
        int32_t distance;  // 1/256 yard
        uint8_t caddie;
        bool human;
        int32_t strokes;
        std::vector<uint8_t> bag;
        uint8_t startSlot;
        int slot;          // expected clubSlot
        uint8_t putting;
    };
    // Apart from the two cases with the caddie off, the starting slot differs from the expected
    // one, so a call that left the slot alone would fail. To read a row, subtract 2 from the slot:
    // in "fairway 229" slot 5 is index 3 of the full bag, club 6, while one yard more gives slot
    // 2, club 0. The 25830 of "rough 100.9 yards" is 100 * 256 + 230 and still counts as 100
    // yards.
    const std::vector<Case> cases = {
        {"green, putter in bag", 4, 20 * 256, 0, true, 0, FULL_BAG, 5, 15, 1},
        {"green, no putter: last reaching 140", 4, 20 * 256, 1, true, 0, {0, 14, 6, 13, 12}, 2, 6, 1},
        {"caddie off keeps the slot", 0, 150 * 256, 0, true, 0, FULL_BAG, 6, 6, 0},
        {"caddie off on the putter", 0, 150 * 256, 0, true, 0, FULL_BAG, 15, 15, 1},
        {"rough 100 yards", 1, 100 * 256, 1, true, 0, {0, 16, 11, 7}, 2, 3, 0},
        {"rough 100.9 yards", 2, 25830, 1, true, 0, {0, 16, 11, 7}, 2, 3, 0},
        {"rough 150 yards", 1, 150 * 256, 1, true, 0, {0, 16, 11, 7}, 2, 4, 0},
        {"rough 250 yards", 1, 250 * 256, 1, true, 0, {0, 16, 11, 7}, 2, 5, 0},
        {"computer, rough 90 yards, 7 strokes", 1, 90 * 256, 1, false, 7, {0, 16, 11, 7}, 2, 5, 0},
        {"computer, rough 90 yards, 5 strokes", 1, 90 * 256, 1, false, 5, {0, 16, 11, 7}, 2, 3, 0},
        {"computer, rough 90 yards, 3 strokes", 1, 90 * 256, 1, false, 3, {0, 16, 11, 7}, 2, 3, 0},
        {"sand", 7, 60 * 256, 1, true, 0, FULL_BAG, 2, 14, 0},
        {"fairway 229", 0, 229 * 256, 1, true, 0, FULL_BAG, 2, 5, 0},
        {"fairway 230", 0, 230 * 256, 1, true, 0, FULL_BAG, 5, 2, 0},
        {"fairway 49", 0, 49 * 256, 1, true, 0, {0, 16}, 2, 3, 0},
        {"no club reaches: slot 2", 0, 229 * 256, 1, true, 0, {16, 17, 18}, 4, 2, 0},
        {"no club reaches, slot 2 empty", 0, 229 * 256, 1, true, 0, {E, E, 17, 18}, 2, 4, 0},
        {"ids above 18 are empty", 0, 229 * 256, 1, true, 0, {200, 6}, 2, 3, 0},
        {"the wanted id hidden above 18", 0, 229 * 256, 1, true, 0, {6 + 0x80, 7, 14}, 2, 3, 0},
    };
    for (const Case& c : cases) {
        hole.FillLie(c.lie);
        hole.Load(14000, 6000);
        GolferProfile& g = GolferRoster[Players[0].golfer];
        g.caddieOn = c.caddie;
        Bag(c.bag);
        Players[0].distance = c.distance;
        Players[0].flags = c.human ? PLAYER_HUMAN : 0;
        Players[0].strokes = c.strokes;
        Players[0].clubSlot = c.startSlot;
        // Putting and shot type start from known values, so a putting of 1 must come from this
        // call and the 3 must have been cleared by it.
        TheShotSettings.putting = 0;
        TheShotSettings.shotType = 3;
        AutoSelectClub();
        EXPECT_EQ(Players[0].clubSlot, c.slot) << c.what;
        EXPECT_EQ(TheShotSettings.putting, c.putting) << c.what;
        EXPECT_EQ(TheShotSettings.shotType, 0) << c.what;
    }
}

TEST_F(ClubChoice, SlotOutsideTheBagReadsAsTheFirst)
{
    Bag({9, 10});
    EXPECT_EQ(ClubInSlot(0), 9);
    // 16 is one past the last slot and 0 is below the first; both read bag index 0. Slot 4 is
    // inside the bag but empty, so it answers CLUB_NONE and does not fall back.
    EXPECT_EQ(ClubInSlot(16), 9);
    EXPECT_EQ(ClubInSlot(3), 10);
    EXPECT_EQ(ClubInSlot(4), E);
}

TEST_F(ClubChoice, SetupLeavesTheShotRestoredWithTheNewClub)
{
    Bag({0, 18});
    TheShotSettings.club = 0;
    TheShotSettings.power = 80;
    TheShotSettings.aim = 100;
    // The save comes before the slot changes, so the saved shot still holds club 0.
    // SetupClubForShot must bring back its power and aim but not its club.
    SaveShotState();
    Players[0].clubSlot = 3;
    SetupClubForShot();
    EXPECT_EQ(TheShotSettings.club, 18);
    EXPECT_EQ(TheShotSettings.putting, 1);
    // The saved shot takes the new club as well; otherwise the next restore would bring back club
    // 0.
    EXPECT_EQ(TheSavedShotState.club, 18);
    EXPECT_EQ(TheShotSettings.power, 80);
    EXPECT_EQ(TheShotSettings.aim, 100);
    // A trajectory with points shows that the prediction was run for the new club.
    EXPECT_GT(TheTrajectory.count, 0);
    // An empty slot: the shot keeps its own club.
    Players[0].clubSlot = 4;
    SetupClubForShot();
    EXPECT_EQ(TheShotSettings.club, 18);
    Players[0].clubSlot = 2;
    SetupClubForShot();
    EXPECT_EQ(TheShotSettings.club, 0);
    // Going from the putter back to club 0 must clear both putting and the ball's rolling state,
    // or the shot would still be handled as a putt.
    EXPECT_EQ(TheShotSettings.putting, 0);
    EXPECT_EQ(TheBallFlight.rolling, 0);
}
