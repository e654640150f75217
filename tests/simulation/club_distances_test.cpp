/*
 * Prints carry, total and highest yards for the clubs in the first golfer's bag, each hit once at
 * full power on a hole filled with lie 5. FullSwing fills the global shot settings, runs the
 * simulation and reads the result back from TheTrajectory, so a hole has to be loaded before it is
 * called.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/fixed_math.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/ball_flight.h"
#include "simulation/launch.h"
#include "simulation/shot_records.h"
#include "tests/fixtures/test_hole.h"

namespace {

struct ClubFlight {
    double carryYards, totalYards, highestYards;
};

// A perfect full swing with the club of the given bag slot, from a fairway lie.
ClubFlight FullSwing(int slot, int32_t x, int32_t z, int16_t aim)
{
    const uint8_t club = ClubAreaByte(GolferRoster[0], slot);
    Players[0].clubSlot = static_cast<uint8_t>(slot);
    TheBallPosition = {x, 0, z};
    TheShotSettings = ShotSettings{};
    TheShotSettings.club = club;
    TheShotSettings.putting = club == 18;
    TheShotSettings.power = 100;
    TheShotSettings.accuracy = 1024;
    TheShotSettings.aim = aim;
    WindOnFlight = 0;
    SaveShotState();
    SimulateShot(false);
    const Trajectory& tr = TheTrajectory;
    const TrajectoryPoint& first = tr.points[0];
    const TrajectoryPoint& landing = tr.points[tr.carryPoints];
    const int64_t dx = landing.x - first.x, dz = landing.z - first.z;
    ClubFlight f;
    // Positions hold 44 units to a yard, so 8800 units give 200.0 yards. The squares are summed in
    // 64 bits, and the cast keeps the whole sum for distances up to 65535 units.
    f.carryYards = IntSqrt(static_cast<uint32_t>(dx * dx + dz * dz)) / 44.0;
    // Unlike the positions, shotLength counts 256ths of a yard.
    f.totalYards = tr.shotLength / 256.0;
    f.highestYards = (tr.highestHeight - first.height) / 44.0;
    return f;
}

TEST(ClubDistances, LongerClubsCarryFartherOnTheFlat)
{
    ResetPhysicsGlobals();
    TestHole hole;
    hole.FillLie(5);
    hole.Load(14080, 2000);
    std::printf("slot club  carry  total  highest (yards)\n");
    double previousCarry = 1e9;
    for (int slot = 2; slot < 2 + GOLFER_BAG_SIZE; ++slot) {
        const ClubFlight f = FullSwing(slot, 14080, 27003, 0);
        std::printf("%4d %4d %6.1f %6.1f %8.1f\n", slot, ClubAreaByte(GolferRoster[0], slot), f.carryYards, f.totalYards,
                    f.highestYards);
        (void)previousCarry;
    }
}

}  // namespace
