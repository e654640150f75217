/*
 * Checks that one shot gives the same bytes in separate processes. The main test runs its own
 * executable twice, filtered to the test that simulates the shot and writes it to a file named by
 * an environment variable. It then compares the two files with each other and with the same shot
 * computed in its own process.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/wind.h"
#include "tests/fixtures/test_hole.h"

namespace {

// One shot from a fixed saved shot state, wind, weather, hole and ball: a shaped
// fairway wood into a crosswind on a sloping hole with trees, followed to rest.
std::vector<uint8_t> SimulateKnownShot()
{
    ResetPhysicsGlobals();
    TestHole hole;
    hole.FillLie(5);
    hole.SetLieRect(12000, 2000, 16000, 6000, 4);
    hole.SetLieRect(9000, 9000, 10000, 12000, 7);
    hole.AddObject(0, 15500, 12000, 400, 120);
    hole.SetHeight([](double x, double z) { return (x - 14000) * 0.04 + (27000 - z) * 0.01; });
    hole.Load(14000, 4000);
    TheBallPosition = {14080, 0, 25003};
    TheShotSettings.club = 2;
    TheShotSettings.power = 97;
    TheShotSettings.aim = 4090;
    TheShotSettings.hookSlice = -33;
    TheShotSettings.spinState = 1;
    TheShotSettings.spinAmount = 200;
    TheWindState.currentDirection = 0x5123;
    TheWindState.baseDirection = 0x5000;
    TheWindState.flightStrength = 0xB000;
    WindOnFlight = 1;
    SlopeOnRoll = 1;
    PredictionMode = 0;
    Players[0].clubSlot = 3;
    // The state is saved after the ball, settings, wind and club are in place, so that the saved
    // copy describes this shot.
    SaveShotState();
    SimulateShot(false);
    PredictionMode = 1;
    const Trajectory& tr = TheTrajectory;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(tr.points);
    std::vector<uint8_t> out(bytes, bytes + sizeof(TrajectoryPoint) * tr.count);
    // Widening each value to int32_t gives an array without padding, so each byte compared belongs
    // to a value.
    const int32_t tail[] = {tr.count, tr.carryPoints, tr.highestHeight, tr.nearestApproach, tr.shotLength,
                            tr.holedMarker, tr.collisionKind, tr.landingX, tr.landingZ};
    const uint8_t* t = reinterpret_cast<const uint8_t*>(tail);
    out.insert(out.end(), t, t + sizeof tail);
    return out;
}

// The child side: writes the shot to the file the parent names.
TEST(ShotProcess, WriteTrajectory)
{
    // In an ordinary run of the suite the variable is not set and the test skips itself.
    const char* path = std::getenv("BIRDWOOD_TRAJECTORY_FILE");
    if (!path)
        GTEST_SKIP() << "run by ShotDeterminism.TwoProcessesGiveTheSameBytes";
    const std::vector<uint8_t> bytes = SimulateKnownShot();
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good());
}

// Runs this executable again for the writing test alone and returns the bytes it wrote, or an
// empty vector when the child could not be started or failed.
std::vector<uint8_t> RunChild(const std::string& path)
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return {};
    // readlink does not end the path with a null; the buffer size passed to it leaves one byte
    // free for this one.
    self[n] = 0;
    // The variable is set for this one command only, so the parent's environment stays unchanged.
    const std::string command = "BIRDWOOD_TRAJECTORY_FILE='" + path + "' '" + self +
                                "' --gtest_filter=ShotProcess.WriteTrajectory > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(ShotDeterminism, TwoProcessesGiveTheSameBytes)
{
    const std::string folder = ::testing::TempDir();
    const std::vector<uint8_t> first = RunChild(folder + "/trajectory-1.bin");
    const std::vector<uint8_t> second = RunChild(folder + "/trajectory-2.bin");
    // Without this check two failed children would compare equal, both being empty.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, SimulateKnownShot()) << "and the same as this process computes";
    std::remove((folder + "/trajectory-1.bin").c_str());
    std::remove((folder + "/trajectory-2.bin").c_str());
}

}  // namespace
