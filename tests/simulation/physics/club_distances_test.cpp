// A perfect full swing with each club of a professional's bag from the fairway of the
// sample practice hole, without wind: carry, total and highest point, printed as a table
// beside the carry the computer golfers expect of the club (the first class's row).
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/fixed_math.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/launch.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/shot/waypoints.h"
#include "tests/fixtures/sample_hole.h"
#include "tests/fixtures/test_hole.h"

namespace {

struct ClubFlight {
    double carryYards, totalYards, highestYards;
    int lieAtStart;
};

const char* const CLUB_NAMES[19] = {"driver", "wood 2", "wood 3", "wood 4", "wood 5", "wood 6", "iron 1",
                                     "iron 2", "iron 3", "iron 4", "iron 5", "iron 6", "iron 7", "iron 8",
                                     "iron 9", "sand wedge", "pitching wedge", "lob wedge", "putter"};

ClubFlight FullSwing(int slot, GroundSpot from)
{
    const uint8_t club = ClubAreaByte(GolferRoster[0], slot);
    Players[0].clubSlot = static_cast<uint8_t>(slot);
    TheBallPosition = {from.x, GroundHeight(from.x, from.z), from.z};
    TheShotSettings = ShotSettings{};
    TheShotSettings.club = club;
    TheShotSettings.putting = club == 18;
    TheShotSettings.power = 100;
    TheShotSettings.accuracy = 1024;
    TheShotSettings.aim =
        static_cast<int16_t>((VectorAngle(IntVector{PinPosition.x - from.x, 0, PinPosition.z - from.z}) & 0xFFFF) >> 4);
    WindOnFlight = 0;
    SlopeOnRoll = 1;
    SaveShotState();
    SimulateShot(false);
    const Trajectory& tr = TheTrajectory;
    const TrajectoryPoint& first = tr.points[0];
    const TrajectoryPoint& landing = tr.points[tr.carryPoints];
    const int64_t dx = landing.x - first.x, dz = landing.z - first.z;
    ClubFlight f;
    f.carryYards = IntSqrt(static_cast<uint32_t>(dx * dx + dz * dz)) / 44.0;
    f.totalYards = tr.shotLength / 256.0;
    f.highestYards = (tr.highestHeight - first.height) / 44.0;
    f.lieAtStart = LieAt(static_cast<int16_t>(from.x), static_cast<int16_t>(from.z));
    return f;
}

TEST(ClubDistances, ProfessionalBagOnThePracticeHole)
{
    ResetPhysicsGlobals();
    ASSERT_TRUE(LoadSampleHole(COURSE_KIND_PRACTICE, 0));
    const GroundSpot fairway = FirstSpotOfLie(5, 20);
    ASSERT_EQ(LieAt(static_cast<int16_t>(fairway.x), static_cast<int16_t>(fairway.z)), 5);

    std::printf("club             carry   total  highest   reach  (yards)\n");
    int compared = 0;
    for (int slot = 2; slot < 2 + GOLFER_BAG_SIZE; ++slot) {
        const uint8_t club = ClubAreaByte(GolferRoster[0], slot);
        const ClubFlight f = FullSwing(slot, fairway);
        EXPECT_EQ(f.lieAtStart, 5);
        const int reach = CLUB_CARRY_YARDS[0][club];
        std::printf("%-15s %6.1f  %6.1f  %7.1f  %6d\n", CLUB_NAMES[club], f.carryYards, f.totalYards, f.highestYards,
                    reach);
        EXPECT_GE(f.totalYards, f.carryYards - 1) << CLUB_NAMES[club];
        if (club == CLUB_ID_PUTTER)
            continue;  // a putt has no carry
        // The computer golfers choose clubs by this table: a flight that moves away from
        // it makes them choose wrong. Every club of the bag is within 8 yards of it.
        EXPECT_NEAR(f.carryYards, reach, 9.0) << CLUB_NAMES[club];
        compared += 1;
    }
    EXPECT_EQ(compared, GOLFER_BAG_SIZE - 1);
    UnloadSampleHole();
}

}  // namespace
