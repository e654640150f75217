// The golden paths: hundreds of shots and searches on the sample holes and on a few
// hand-made holes, each group reduced to one hash of every point of every path and
// every result field, compared with hashes recorded from the code as it stood before
// the physics kept any terrain cache or trigonometry table. Any changed bit of any
// path changes a hash. The groups also count what they went through (holed, lipped,
// hopped, trees, the flagstick, water, backspin, searches), so a hash cannot stay
// equal by no longer reaching a case.
//
// To record the table again (only for a deliberate change of the physics), run
//   BIRDWOOD_PRINT_GOLDEN=1 build/tests/test_simulation --gtest_filter='GoldenPaths.*'
// and paste the printed rows over GOLDEN below.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ingame_ui/kit/ui_frame.h"
#include "platform/core/fixed_math.h"
#include "platform/core/random.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/cup_collision.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/shot_search.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/wind.h"
#include "tests/fixtures/sample_hole.h"
#include "tests/fixtures/test_hole.h"

namespace {

struct Fnv {
    uint64_t value = 14695981039346656037ull;
    void Add(int64_t v)
    {
        for (int i = 0; i < 8; ++i) {
            value ^= static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
            value *= 1099511628211ull;
        }
    }
    void AddFloat(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Add(bits);
    }
};

// What the groups went through, summed over all of them.
struct Reached {
    int shots = 0, holed = 0, hopped = 0, lipped = 0, soft = 0, hard = 0, flagstick = 0, water = 0, bounced = 0,
        searches = 0;
};

Reached Seen;

// Every point and every result field of the path just simulated, and the state the
// run left in the physics and the shot settings.
void AddPath(Fnv& h)
{
    const Trajectory& tr = TheTrajectory;
    const BallFlightState& f = TheBallFlight;
    h.Add(tr.count);
    for (int i = 0; i < tr.count && i < TRAJECTORY_MAX_POINTS; ++i) {
        h.Add(tr.points[i].x);
        h.Add(tr.points[i].height);
        h.Add(tr.points[i].z);
    }
    const int64_t fields[] = {tr.carryPoints, tr.highestHeight, tr.highestIndex, tr.nearestApproach,
                              tr.nearestIndex, tr.distanceToPin, tr.landingX, tr.landingHeight, tr.landingZ,
                              tr.shotLength, tr.holedMarker, tr.hopMarker, tr.lipMarker, tr.collisionKind,
                              f.positionX, f.positionZ, f.flightHeight, f.time, f.speed, f.elevation, f.heading,
                              f.headingCos, f.headingSin, f.gravity, f.rolling, f.bounceCount, f.slopeDriftX,
                              f.slopeDriftZ, f.lipPull, f.rollResistance, f.windowDeltaX, f.windowDeltaZ,
                              TheShotSettings.aim, TheShotSettings.power, TheShotSettings.ballLieState,
                              TheSavedShotState.landingX, TheSavedShotState.landingZ};
    for (int64_t v : fields)
        h.Add(v);
    h.AddFloat(f.launchSpeed);

    Seen.shots += 1;
    Seen.holed += tr.holedMarker != 0;
    Seen.hopped += tr.hopMarker != 0;
    Seen.lipped += tr.lipMarker != 0;
    Seen.soft += tr.collisionKind == 1;
    Seen.hard += tr.collisionKind == 2;
    Seen.flagstick += f.lastHitObject == &FlagstickObject();
    Seen.bounced += f.bounceCount > 2;
    Seen.water += tr.count > 0 && LieAt(tr.points[tr.count - 1].x, tr.points[tr.count - 1].z) == 3;
}

// A small generator of its own, so the cases do not depend on the game's draws.
struct Cases {
    uint32_t state;
    int32_t Next(int32_t below)
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(below));
    }
};

int16_t AimAt(int32_t fromX, int32_t fromZ, int32_t toX, int32_t toZ)
{
    return static_cast<int16_t>((VectorAngle(IntVector{toX - fromX, 0, toZ - fromZ}) & 0xFFFF) >> 4);
}

void PlaceBall(int32_t x, int32_t z)
{
    TheBallPosition = {x, GroundHeight(x, z), z};
}

// The point `yards` from the pin toward the tee, `side` units to the side.
void BallShortOfPin(int yards, int side)
{
    const int64_t dx = TeeSpot.x - PinPosition.x, dz = TeeSpot.z - PinPosition.z;
    const int32_t length = IntSqrt(static_cast<uint32_t>(dx * dx + dz * dz));
    const int32_t x = static_cast<int32_t>(PinPosition.x + (dx * yards * 44) / length + (dz * side) / length);
    const int32_t z = static_cast<int32_t>(PinPosition.z + (dz * yards * 44) / length - (dx * side) / length);
    PlaceBall(x, z);
}

struct ShotCase {
    uint8_t club;
    int32_t power, aimOffset, hookSlice, shotType;
    uint8_t spinState;
    int32_t spinAmount;
    bool realRun;        // PredictionMode 0: cup, flagstick and rebounds act
    bool predictionRun;  // stop at the first landing
};

void Wind(Cases& c)
{
    TheWindState.baseDirection = c.Next(65536);
    TheWindState.currentDirection = TheWindState.baseDirection + c.Next(4096) - 2048;
    TheWindState.flightStrength = c.Next(0x14000);
    WindOnFlight = static_cast<uint8_t>(c.Next(4) != 0);
    SlopeOnRoll = static_cast<uint8_t>(c.Next(5) != 0);
}

void Simulate(Fnv& h, const ShotCase& s)
{
    TheShotSettings = ShotSettings{};
    TheShotSettings.club = s.club;
    TheShotSettings.putting = s.club == CLUB_ID_PUTTER;
    TheShotSettings.power = s.power;
    TheShotSettings.hookSlice = s.hookSlice;
    TheShotSettings.shotType = s.shotType;
    TheShotSettings.spinState = s.spinState;
    TheShotSettings.spinAmount = s.spinAmount;
    TheShotSettings.accuracy = 1024;
    TheShotSettings.aim = static_cast<int16_t>(
        (AimAt(TheBallPosition.x, TheBallPosition.z, PinPosition.x, PinPosition.z) + s.aimOffset) & 0xFFF);
    GolferRoster[0].bag[0] = s.club;
    Players[0].clubSlot = 2;
    PredictionMode = s.realRun ? 0 : 1;
    ShotHoled = 0;
    SaveShotState();
    SimulateShot(s.predictionRun);
    PredictionMode = 1;
    AddPath(h);
}

// Full shots from the tee, approaches with every shot type, chips and putts.
void PlayHoleShots(Fnv& h, uint32_t seed)
{
    Cases c{seed};
    const uint8_t teeClubs[] = {0, 2, 7, 12};
    for (uint8_t club : teeClubs) {
        for (int32_t power : {100, 85}) {
            PlaceBall(TeeSpot.x, TeeSpot.z);
            Wind(c);
            const int32_t spin = c.Next(3);
            Simulate(h, {club, power, c.Next(301) - 150, c.Next(121) - 60, 0, static_cast<uint8_t>(spin),
                         spin ? c.Next(257) : 0, c.Next(2) == 0, false});
            Simulate(h, {club, power, c.Next(101) - 50, 0, 0, 0, 0, false, true});
        }
    }
    const uint8_t approachClubs[] = {9, 12, 14, 15, 16, 17};
    for (int yards : {150, 100, 60, 30}) {
        for (int i = 0; i < 6; ++i) {
            BallShortOfPin(yards, c.Next(441) - 220);
            Wind(c);
            Simulate(h, {approachClubs[i], 40 + c.Next(61), c.Next(61) - 30, c.Next(41) - 20, c.Next(SHOT_TYPE_COUNT),
                         0, 0, c.Next(3) != 0, c.Next(4) == 0});
        }
    }
    for (int yards : {1, 3, 6, 10, 18}) {
        for (int i = 0; i < 6; ++i) {
            BallShortOfPin(yards, c.Next(89) - 44);
            Wind(c);
            Simulate(h, {CLUB_ID_PUTTER, 5 + c.Next(96), c.Next(31) - 15, c.Next(21) - 10, 0, 0, 0, c.Next(4) != 0,
                         false});
        }
    }
}

void SetComputer(uint8_t category)
{
    Players[0].flags = 0;
    Players[0].strokes = 0;
    GolferRoster[0].category = category;
    GolferRoster[0].swingMethod = 2;
    GolferRoster[0].playerClass = 1;
}

// The computer golfers' putting searches (the professional's aim bisection and the
// amateur's sweep) from fixed random states, and the power search of the caddie.
void PlayHoleSearches(Fnv& h, uint32_t seed)
{
    Cases c{seed};
    SetUiFrameInterruptAfter(-1);
    for (int yards : {4, 12}) {
        for (uint8_t category : {CATEGORY_PROFESSIONAL, CATEGORY_AMATEUR}) {
            BallShortOfPin(yards, c.Next(177) - 88);
            SetComputer(category);
            SetRandomState(seed + static_cast<uint32_t>(yards));
            TheShotSettings = ShotSettings{};
            TheShotSettings.club = CLUB_ID_PUTTER;
            TheShotSettings.putting = 1;
            TheShotSettings.power = 100;
            GolferRoster[0].bag[0] = CLUB_ID_PUTTER;
            WindOnFlight = 0;
            SaveShotState();
            h.Add(SearchShotAimAndPower(0));
            h.Add(TheShotSettings.aim);
            h.Add(TheShotSettings.power);
            AddPath(h);
            // The chosen putt played for real.
            SaveShotState();
            PredictionMode = 0;
            SimulateShot(false);
            PredictionMode = 1;
            AddPath(h);
            Seen.searches += 1;
        }
    }
    ResetPlayers();
    PlayerCount = 1;
    Players[0].flags = PLAYER_HUMAN;
    Players[0].clubSlot = 2;
    GolferRoster[0].category = CATEGORY_PROFESSIONAL;
    BallShortOfPin(110, c.Next(221) - 110);
    TheShotSettings = ShotSettings{};
    TheShotSettings.club = 12;
    TheShotSettings.power = 100;
    TheShotSettings.aim = AimAt(TheBallPosition.x, TheBallPosition.z, PinPosition.x, PinPosition.z);
    GolferRoster[0].bag[0] = 12;
    SaveShotState();
    h.Add(SearchShotPower(false));
    h.Add(TheShotSettings.power);
    AddPath(h);
    Seen.searches += 1;
}

std::string Hex(uint64_t v)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llxull", static_cast<unsigned long long>(v));
    return text;
}

struct Golden {
    const char* name;
    uint64_t hash;
};

// Recorded from the physics as it stood before its caches (see the top of the file).
const Golden GOLDEN[] = {
    {"course hole 1 shots", 0xd2cbd376eb6b0d6cull},
    {"course hole 1 searches", 0x8038ae5203de915cull},
    {"course hole 2 shots", 0xa52099c2b16844b0ull},
    {"course hole 3 shots", 0x7ff5963ea1f8ef6eull},
    {"course hole 4 shots", 0x9b69b137fb21d49aull},
    {"course hole 4 searches", 0x1af1e7713121aaecull},
    {"course hole 5 shots", 0x01a1e1e2f63f3389ull},
    {"course hole 6 shots", 0x276b28921f663be6ull},
    {"course hole 7 shots", 0x2aa96cbfd8ddddc9ull},
    {"course hole 7 searches", 0x00ad1025e6ecba64ull},
    {"course hole 8 shots", 0x9b9e103814e8d4f2ull},
    {"course hole 9 shots", 0xf6c09e08448bb9eaull},
    {"course hole 10 shots", 0x07d6aeb40aca65baull},
    {"course hole 10 searches", 0x635a930361fec399ull},
    {"course hole 11 shots", 0x0cfe0e4f330701afull},
    {"course hole 12 shots", 0x875893c859141908ull},
    {"course hole 13 shots", 0xdcda57718abaab5full},
    {"course hole 13 searches", 0xcf3fb2866cc127aeull},
    {"course hole 14 shots", 0x0dfdeeda0585f5eaull},
    {"course hole 15 shots", 0x886c828190a3fe4eull},
    {"course hole 16 shots", 0x563327bf8630093full},
    {"course hole 16 searches", 0x35dd856a8c195cc6ull},
    {"course hole 17 shots", 0x65303328bf4f82cfull},
    {"course hole 18 shots", 0x7ba41c1b7934bb69ull},
    {"practice hole 1 shots", 0x85abe25685a79f25ull},
    {"practice hole 1 searches", 0xb47ea48676fae874ull},
    {"target hole 1 shots", 0x78b0bb7df052e2e2ull},
    {"target hole 1 searches", 0x5d3cab8ee8bfcd24ull},
    {"hand-made hole", 0x9bda58f3dfe95820ull},
};

uint64_t Expected(const std::string& name)
{
    for (const Golden& g : GOLDEN)
        if (name == g.name)
            return g.hash;
    return 0;
}

void PrintReached()
{
    std::printf("shots %d holed %d hopped %d lipped %d soft %d hard %d flagstick %d water %d bounced %d searches %d\n",
                Seen.shots, Seen.holed, Seen.hopped, Seen.lipped, Seen.soft, Seen.hard, Seen.flagstick, Seen.water,
                Seen.bounced, Seen.searches);
}

void Check(const std::string& name, uint64_t hash)
{
    if (std::getenv("BIRDWOOD_PRINT_GOLDEN"))
        std::printf("    {\"%s\", %s},\n", name.c_str(), Hex(hash).c_str());
    EXPECT_EQ(Hex(hash), Hex(Expected(name))) << name;
}

TEST(GoldenPaths, SampleHoles)
{
    Seen = {};
    struct CourseHoles {
        int kind;
        uint32_t holes;
        const char* name;
    };
    for (const CourseHoles course : {CourseHoles{COURSE_KIND_NORMAL, 18, "course"},
                                     CourseHoles{COURSE_KIND_PRACTICE, 1, "practice"},
                                     CourseHoles{COURSE_KIND_TARGET, 1, "target"}}) {
        for (uint32_t hole = 0; hole < course.holes; ++hole) {
            ResetPhysicsGlobals();
            ASSERT_TRUE(LoadSampleHole(course.kind, hole)) << course.name << " " << hole;
            const uint32_t seed = 1000u * static_cast<uint32_t>(course.kind) + hole + 1;
            Fnv shots;
            PlayHoleShots(shots, seed);
            Check(std::string(course.name) + " hole " + std::to_string(hole + 1) + " shots", shots.value);
            if (hole % 3 == 0) {
                Fnv searches;
                PlayHoleSearches(searches, seed);
                Check(std::string(course.name) + " hole " + std::to_string(hole + 1) + " searches", searches.value);
            }
            UnloadSampleHole();
        }
    }
    PrintReached();
    EXPECT_GT(Seen.holed, 0);
    EXPECT_GT(Seen.hopped, 0);
    EXPECT_GT(Seen.lipped, 0);
    EXPECT_GT(Seen.soft, 0);
    EXPECT_GT(Seen.hard, 0);
    EXPECT_GT(Seen.flagstick, 0);
    EXPECT_GT(Seen.water, 0);
    EXPECT_GT(Seen.bounced, 0);
    EXPECT_EQ(Seen.searches, 40);
}

// Putts on a steady slope around a pin (drops, lip-outs and hops over the cup with and
// without the slope drift), full shots into sand and water.
TEST(GoldenPaths, HandMadeHole)
{
    Seen = {};
    ResetPhysicsGlobals();
    TestHole hole;
    hole.FillLie(5);
    hole.SetLieRect(12000, 3000, 16000, 7000, 4);
    hole.SetLieRect(4000, 14000, 9000, 18000, 3);
    hole.SetLieRect(18000, 9000, 20000, 11000, 7);
    hole.AddObject(0, 14000, 12000, 400, 120);
    hole.AddObject(0, 14300, 16000, 300, 90);
    hole.AddObject(3, 11000, 9000, 400, 100);
    hole.SetHeight([](double x, double z) { return (x - 14000) * 0.03 + (z - 4000) * 0.015; });
    hole.Load(14000, 5000);
    Fnv h;
    Cases c{77};
    for (int i = 0; i < 60; ++i) {
        PlaceBall(14000 + c.Next(1761) - 880, 5000 + 150 + c.Next(1320));
        SlopeOnRoll = static_cast<uint8_t>(c.Next(4) != 0);
        WindOnFlight = 0;
        Simulate(h, {CLUB_ID_PUTTER, 3 + c.Next(98), c.Next(13) - 6, 0, 0, 0, 0, true, false});
    }
    for (int i = 0; i < 40; ++i) {
        PlaceBall(14000 + c.Next(3001) - 1500, 7000 + c.Next(9000));
        Wind(c);
        const uint8_t clubs[] = {9, 12, 14, 15, 16, 17, 2, 0};
        Simulate(h, {clubs[c.Next(8)], 30 + c.Next(71), c.Next(41) - 20, c.Next(61) - 30, c.Next(SHOT_TYPE_COUNT), 0,
                     0, true, false});
    }
    for (int i = 0; i < 30; ++i) {
        PlaceBall(6000 + c.Next(4001), 22000 + c.Next(2000));
        Wind(c);
        TheBallPosition.height = GroundHeight(TheBallPosition.x, TheBallPosition.z);
        const int32_t aim = AimAt(TheBallPosition.x, TheBallPosition.z, 6500, 16000) -
                            AimAt(TheBallPosition.x, TheBallPosition.z, PinPosition.x, PinPosition.z);
        Simulate(h, {static_cast<uint8_t>(9 + c.Next(9)), 50 + c.Next(51), aim + c.Next(81) - 40, 0, 0, 0, 0,
                     c.Next(2) == 0, false});
    }
    Check("hand-made hole", h.value);
    PrintReached();
    EXPECT_GT(Seen.holed, 0);
    EXPECT_GT(Seen.hopped, 0);
    EXPECT_GT(Seen.lipped, 0);
    EXPECT_GT(Seen.water, 0);
}


}  // namespace
