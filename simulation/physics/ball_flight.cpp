/*
 * Computes the whole path of a shot, step by step, before it is shown. SimulateShot prepares the
 * launch, then repeats one step until the ball stops, is holed, is blocked or runs out of steps: a
 * flight or roll step moves the packed position, the terrain there is read, and the point is
 * stored in TheTrajectory. Landings go to BounceBall, which sets up the next flight or starts the
 * roll. The steps pass their state through TheBallFlight, TheTrajectory and TheShotSettings, so
 * two runs cannot overlap, and a flight or roll step relies on what the step before it left there.
 */
#include "simulation/physics/ball_flight.h"

#include <cmath>
#include <cstdlib>

#include "media/sound/effects.h"
#include "platform/core/fixed_math.h"
#include "simulation/physics/cup_collision.h"
#include "simulation/physics/launch.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_cache.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/weather.h"

// At 0 SimulateShot tests the cup and rebounds from objects; at other values it does neither. This
// is separate from the predictionRun argument, which ends the path at the first landing.
int32_t PredictionMode = 1;
// When set, distanceToPin follows the ball at each step and so ends as the distance from the last
// point.
uint8_t TrackPinDistance;
uint8_t WindOnFlight;
uint8_t SlopeOnRoll;
uint8_t ProArcMode;

// Indexed by lie + 1, so lie -1 is entry 0 and water, lie 3, is entry 4. RollResistancesNow relies
// on the same order.
const LieConstants LIE_CONSTANTS[17] = {
    {40, 48, 80, 100, 8},    // -1 the tee spot
    {3000, 40, 60, 20, 8},   // 0
    {5000, 35, 35, 10, 8},   // 1
    {7000, 30, 20, 0, 8},    // 2
    {0, 0, 20, 0, 12},       // 3 water: the roll step stops the ball
    {40, 48, 90, 100, 8},    // 4
    {60, 48, 80, 70, 8},     // 5
    {4000, 0, 0, 0, 8},      // 6
    {4000, 0, 0, 0, 8},      // 7
    {6000, 0, 0, 0, 8},      // 8
    {9000, 0, 0, 0, 8},      // 9
    {30, 60, 95, 80, 9},     // 10
    {40, 30, 80, 80, 9},     // 11
    {60, 20, 75, 80, 9},     // 12
    {80, 10, 60, 80, 9},     // 13
    {35, 50, 90, 90, 9},     // 14
    {40, 80, 40, 100, 0},    // 15
};

// Indexed by ShotTypeIndex. The speed, elevation and run percentages act on the first bounce only;
// the roll speed percentage acts when BounceBall ends the hops and starts the roll.
const ShotTypeBounce SHOT_TYPE_BOUNCE[12] = {
    {100, 100, 0, 200},   {100, 100, 0, 200}, {50, 20, 0, 200},      {100, 100, 75, 300},
    {100, 100, 75, 300},  {25, 100, -52, 100}, {100, 100, 0, 200},   {100, 100, 0, 200},
    {100, 100, 0, 200},   {75, 100, -150, 200}, {100, 100, -99, 100}, {100, 100, -100, 200},
};

// Scales the roll resistance of every lie: at index 1 a resistance of 40 becomes 160.
const int32_t WEATHER_ROLL_PERCENT[3] = {100, 400, 700};
// Applied on top of the lie's own restitution: 40 percent at index 2 leaves 20 percent of the
// speed into the ground.
const int32_t WEATHER_RESTITUTION_PERCENT[3] = {100, 75, 50};

namespace {

constexpr int32_t WATER_LIE = 3;
constexpr int32_t WATER_SAMPLE = 12;
constexpr int32_t ROLL_STOP_SPEED = 1000;
constexpr int32_t ROLL_WINDOW_STEPS = 20;

const LieConstants& LieTable(int lie)
{
    const int index = lie + 1;
    return LIE_CONSTANTS[(index >= 0 && index < 17) ? index : 3];  // an unknown lie reads as rough 2
}

bool IsSand(int lie) { return lie >= 6 && lie <= 9; }

int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

int LieAtPoint(int32_t x, int32_t z)
{
    return LieAt(static_cast<int16_t>(x), static_cast<int16_t>(z));
}

// Must follow a change of f.heading made outside the roll window code, because the flight and roll
// steps read only the stored cosine and sine.
void SetHeadingTrig(BallFlightState& f)
{
    f.headingCos = Cos16(f.heading);
    f.headingSin = Sin16(f.heading);
}

// The rolling direction of the last roll window (VectorAngle reads x and z only).
struct RollHeading {
    // False until the first roll step, so that step derives the direction whatever the window
    // delta is.
    bool known = false;
    int32_t deltaX = 0, deltaZ = 0;
    int32_t angle = 0, heading = 0, headingCos = 0, headingSin = 0;
};

// Unit vectors here have 4096 as one, so the caller divides the result by 4096 to get game units.
int32_t Dot(const IntVector& a, int32_t x, int32_t y, int32_t z)
{
    return a.x * x + a.y * y + a.z * z;
}

}  // namespace

// Each bounce takes off about 16: the first plays at 240, the sixteenth at 3, and from the
// seventeenth on the volume is 0.
int32_t BounceVolume(int bounceCount)
{
    // Held at 0: after many bounces the volume must not wrap back to loud.
    const int32_t volume = 255 - (bounceCount * 63) / 4;
    return volume > 0 ? volume : 0;
}

void GroundNormalAt(int32_t x, int32_t z, int32_t normal[3])
{
    const GroundSlope slope = GroundSlopeAt(x, z);
    normal[0] = slope.normal[0];
    normal[1] = slope.normal[1];
    normal[2] = slope.normal[2];
}

// Height is worked out afresh from the launch values and the time, not added up, so launchSpeed,
// verticalFactor and gravity must stay fixed during a flight and time must start at 0. The ground
// position, by contrast, is accumulated step by step.
void FlightStep()
{
    BallFlightState& f = TheBallFlight;
    const int64_t t = f.time;
    const int64_t s = static_cast<int64_t>(f.launchSpeed);
    const int64_t v = f.verticalFactor;
    const int64_t g = f.gravity;
    // 64 bits: the gravity term 4 g t t leaves 32 bits after about 180 steps.
    int64_t height = ((((s * v) >> 10) * t) >> 4) - ((4 * g * t * t) >> 10);
    // The same launch rises half as high after a bounce as on the first flight. The result is
    // packed with whole units in the high half, as SimulateShot splits it.
    height = (f.bounceCount == 0) ? height * 16 : height * 8;  // << 4 on the first flight, << 3 after
    f.flightHeight = static_cast<int32_t>(height);

    // Drag grows with the square of the speed: at 120000, slowed is 10000 and the step loses 1525.
    const int64_t slowed = f.speed / 12;
    f.speed = static_cast<int32_t>(f.speed - ((slowed * slowed) >> 16));

    // At time 0 the ball stays put, so the first point of a flight is its launch point. The wind
    // and spin weight below is also 0 then.
    if (t != 0) {
        f.positionX += static_cast<int32_t>((static_cast<int64_t>(f.headingCos) * (f.speed >> 8)) >> 7);
        f.positionZ += static_cast<int32_t>((static_cast<int64_t>(f.headingSin) * (f.speed >> 8)) >> 7);
    }

    if (f.bounceCount == 0) {
        // Wind and side spin build up with time: the weight is 49 at t = 384, 99 at 768 and 100
        // from then on. After the first bounce neither acts.
        const int64_t w = (t > 768) ? 100 : ((t * 33) >> 8);
        if (WindOnFlight) {
            f.positionX += static_cast<int32_t>((f.windX * w) >> 8);
            f.positionZ += static_cast<int32_t>((f.windZ * w) >> 8);
        }
        f.positionX += static_cast<int32_t>((f.sideSpinX * w) >> 6);
        f.positionZ += static_cast<int32_t>((f.sideSpinZ * w) >> 6);
    }
    f.time += 4;
}

namespace {

// The roll resistance of each lie under the weather, by lie + 1 as LIE_CONSTANTS: the
// same for every roll step of a run.
struct RollResistances {
    int32_t byLie[17];
};

// Computed once per run and handed to each roll step, which saves a weather lookup and a division
// per step.
RollResistances RollResistancesNow()
{
    RollResistances r;
    const int32_t percent = WEATHER_ROLL_PERCENT[WeatherOptionIndex()];
    for (int i = 0; i < 17; ++i)
        r.byLie[i] = (LIE_CONSTANTS[i].rollResistance * percent) / 100;
    return r;
}

// RollStep with what it reads of the ground at the previous point.
void RollStepOn(const RollTerrain& ground, const RollResistances& resistances)
{
    BallFlightState& f = TheBallFlight;
    f.slopeDriftX = ground.driftX;
    f.slopeDriftZ = ground.driftZ;
    // Cleared at each roll step so that a pull left from an earlier one cannot hold off the stop
    // test in SimulateShot.
    f.lipPull = 0;

    const int64_t speed = f.speed;
    // Loses a thirtieth of speed squared over 65536: at 65536 the step takes off 2184 and leaves
    // 63352. The lie's resistance comes off afterwards.
    f.speed = static_cast<int32_t>(speed - (((speed * speed) / 65536) * 50) / 1500);

    const int lie = ground.lie;
    if (lie == WATER_LIE) {
        f.speed = 0;
        // With the speed at 0, a resistance above lipPull lets the stop test end the run in this
        // same step. A resistance of 0 would not, as the test asks for strictly less.
        f.rollResistance = 1000;
        QueueEffect3D(WATER_SAMPLE, TheTrajectory.count - 2, 255, f.previousX, f.previousHeight, f.previousZ);
    } else {
        // A ball that BounceBall marked as plugged keeps that state while it rolls on in sand.
        if (IsSand(lie) && TheShotSettings.ballLieState != BALL_LIE_PLUGGED)
            TheShotSettings.ballLieState = BALL_LIE_SAND;
        const int index = lie + 1;
        f.rollResistance = resistances.byLie[(index >= 0 && index < 17) ? index : 3];  // as LieTable
        // Held at 0, because a negative speed would send the ball backwards along its heading.
        f.speed = (f.speed > f.rollResistance) ? f.speed - f.rollResistance : 0;
    }

    // The first step of a putt does not move the ball, so point 0 of the path is where it lay.
    // FlightStep does the same through its time.
    if (TheTrajectory.count != 0) {
        f.positionX += static_cast<int32_t>((static_cast<int64_t>(f.headingCos) * (f.speed >> 8)) >> 7);
        f.positionZ += static_cast<int32_t>((static_cast<int64_t>(f.headingSin) * (f.speed >> 8)) >> 7);
        if (SlopeOnRoll) {
            f.positionX += f.slopeDriftX;
            f.positionZ += f.slopeDriftZ;
        }
    }
    // From now on the stop test weighs lipPull against rollResistance; until this is set, low
    // speed alone ends a roll.
    f.rollValuesSet = 1;
    f.time += 4;
}

}  // namespace

// One roll step with the terrain and weather looked up on the spot. SimulateShot calls RollStepOn
// directly to reuse what it already holds.
void RollStep()
{
    const BallFlightState& f = TheBallFlight;
    RollStepOn(RollTerrainAt(f.previousX, f.previousZ), RollResistancesNow());
}

// Judges by the ground alone, so it never answers BALL_LIE_PLUGGED, which depends on how the ball
// landed.
uint8_t RestingLieState(int32_t x, int32_t z)
{
    return IsSand(LieAtPoint(x, z)) ? BALL_LIE_SAND : BALL_LIE_NORMAL;
}

// Turns the last step's movement into a new launch. The movement is split into a part along the
// slope and a part along its normal, each is damped, and their sum gives the new speed, elevation
// and aim. The caller must already have raised bounceCount and set f.ground and the step deltas
// for the landing point.
void BounceBall()
{
    BallFlightState& f = TheBallFlight;
    const ShotSettings& shot = TheShotSettings;
    // SimulateShot has already moved previousX and previousZ on to this step's point, so this is
    // the lie the ball lands on.
    const int lie = LieAtPoint(f.previousX, f.previousZ);
    f.current.height = f.ground.height;
    // Bounces 1 and 2 are damped hops; from the third on the ball goes over to rolling.
    const bool late = f.bounceCount > 2;

    if (IsSand(lie))
        TheShotSettings.ballLieState = late ? BALL_LIE_SAND : BALL_LIE_PLUGGED;
    else
        TheShotSettings.ballLieState = BALL_LIE_NORMAL;

    int32_t nv[3];
    GroundNormalAt(f.previousX, f.previousZ, nv);
    const IntVector n{nv[0], nv[1], nv[2]};
    IntVector u, across, acrossUnit, back, t;
    FixedNormalise(IntVector{f.stepDeltaX, f.stepDeltaHeight, f.stepDeltaZ}, u);
    // Crossing twice with the normal gives a direction in the surface along the line of travel.
    // Its sign does not matter, since vt is measured along t and later multiplied by t again.
    FixedCrossProduct(n, u, across);
    FixedNormalise(across, acrossUnit);
    FixedCrossProduct(n, acrossUnit, back);
    FixedNormalise(back, t);

    float vt = static_cast<float>(Dot(t, f.stepDeltaX, f.stepDeltaHeight, f.stepDeltaZ)) / 4096.0f;
    float vn = static_cast<float>(Dot(n, f.stepDeltaX, f.stepDeltaHeight, f.stepDeltaZ)) / 4096.0f;

    const LieConstants& ground = LieTable(lie);
    const ShotTypeBounce& type = SHOT_TYPE_BOUNCE[ShotTypeIndex()];
    // 64 bits: a hook/slice from a peer or a saved game may be any 32-bit value.
    const int64_t hook = shot.hookSlice < 0 ? -static_cast<int64_t>(shot.hookSlice) : shot.hookSlice;
    const bool first = f.bounceCount == 1;
    if (!late) {
        if (first) {
            // The run added along the slope shrinks with hook or slice and is gone at 150. With
            // 100 percent run and 80 percent spin kept, b is 80 for a straight shot and 40 at a
            // hook of 75, so vt grows by 80 or 40 percent.
            int64_t b = (type.runPercent * ground.spinKeptPercent) / 100;
            b = ((150 - hook) * b) / 150;
            vt = vt + (static_cast<float>(b) * vt) / 100.0f;
        }
        vn = (static_cast<float>(ground.restitutionPercent) * vn) / 100.0f;
        vn = (vn * static_cast<float>(WEATHER_RESTITUTION_PERCENT[WeatherOptionIndex()])) / 100.0f;
        // A friction of 80 keeps 80/165, a little under half, of the speed along the slope.
        vt = (static_cast<float>(ground.friction) * vt) / 165.0f;
    }

    IntVector w{
        static_cast<int32_t>((static_cast<float>(t.x) * vt) / 4096.0f) + static_cast<int32_t>((static_cast<float>(n.x) * vn) / 4096.0f),
        static_cast<int32_t>((static_cast<float>(t.y) * vt) / 4096.0f) + static_cast<int32_t>((static_cast<float>(n.y) * vn) / 4096.0f),
        static_cast<int32_t>((static_cast<float>(t.z) * vt) / 4096.0f) + static_cast<int32_t>((static_cast<float>(n.z) * vn) / 4096.0f),
    };
    const double lengthSquared = static_cast<double>(w.x) * w.x + static_cast<double>(w.y) * w.y + static_cast<double>(w.z) * w.z;
    // Converts movement per step into launch speed, a factor of about 101.8: 50 units per step
    // give about 5091.
    f.launchSpeed = static_cast<float>((((std::sqrt(lengthSquared) * 89.6) * 50) * 10) / 440);
    IntVector wn;
    FixedNormalise(w, wn);

    TheBallPosition = {f.ground.x, f.ground.height, f.ground.z};
    // Packs game units into the scale of positionX, whole units in the high half: 440 becomes 10
    // << 16. PackedToWorld turns it back in SimulateShot.
    f.launchX = static_cast<int32_t>(((static_cast<int64_t>(f.ground.x) << 16) / 440) * 10);
    f.launchZ = static_cast<int32_t>(((static_cast<int64_t>(f.ground.z) << 16) / 440) * 10);
    f.time = 0;
    f.baseGround = f.ground.height;

    const int32_t horizontal = IntSqrt(static_cast<uint32_t>(wn.x * wn.x + wn.z * wn.z));
    // vn is damped but not reversed, so on flat ground w still points down; taking the size of the
    // slope is what sends the ball up again. Movement with no horizontal part would divide by zero
    // and gets elevation 0.
    f.elevation = (horizontal == 0) ? 0 : (FixedArcTan(Abs((wn.y << 12) / horizontal)) << 4);

    if (first) {
        f.launchSpeed = (f.launchSpeed * static_cast<float>(type.speedPercent)) / 100.0f;
        f.elevation = (f.elevation * type.elevationPercent) / 100;
        // A negative run percentage has already slowed vt above and does not act a second time
        // here.
        if (type.runPercent > 0)
            f.launchSpeed += (f.launchSpeed * static_cast<float>(type.runPercent)) / 100.0f;
    }
    // Steep bounces fall faster: gravity rises evenly from 1024 at 5460 to 2048 at a quarter turn,
    // 16384, and is 1536 at 10922. At or below 5460 it keeps the value it had.
    if (f.elevation > 5460)
        f.gravity = static_cast<int16_t>(1024 + ((f.elevation - 5460) * 1024) / 10924);

    // The aim has 12 bits, so the heading derived from it drops the low four bits of the angle.
    TheShotSettings.aim = static_cast<int16_t>((VectorAngle(wn) & 0xFFFF) >> 4);
    f.heading = HeadingFromAim(TheShotSettings.aim);
    SetHeadingTrig(f);

    // Uses the speed and elevation after the shot type has changed them, so this has to stay below
    // that block.
    f.speed = static_cast<int32_t>((static_cast<float>(Cos16(f.elevation)) * f.launchSpeed) / 256.0f) / 50;
    f.positionX = f.launchX;
    f.positionZ = f.launchZ;
    f.verticalFactor = Sin16(f.elevation) >> 4;

    // By the factor above, 256 is about 2.5 units per step: too slow for another hop.
    if (f.launchSpeed < 256.0f) {
        // Rolling with the roll values set and zero, so this step cannot stop the ball.
        f.rolling = 1;
        f.rollValuesSet = 1;
        f.lipPull = 0;
        f.rollResistance = 0;
    } else {
        f.rolling = 0;
    }

    if (late) {
        f.rolling = 1;
        f.gravity = 1024;
        // The next roll step brings this to 0 and takes a new window at once. Flight steps leave
        // the window origin alone, so the direction then runs from that older origin to the ball.
        f.windowCounter = 1;
        // Hook or slice shortens the roll: with a roll speed of 200 percent, a straight shot
        // doubles its speed and a hook of 75 leaves it as it was.
        const int64_t percent = ((150 - hook) * type.rollSpeedPercent) / 150;
        f.speed = static_cast<int32_t>((f.speed * percent) / 100);
    }
}

// With predictionRun the path ends where it first meets the ground and the shot state is restored
// afterwards; otherwise it goes on through bounces and roll. At least one point is stored either
// way.
void SimulateShot(bool predictionRun)
{
    Trajectory& tr = TheTrajectory;
    BallFlightState& f = TheBallFlight;

    tr.holedMarker = 0;
    tr.hopMarker = 0;
    tr.lipMarker = 0;
    tr.writeIndex = 0;
    tr.count = 0;
    // Also the limit of the search: a ball that never comes nearer than this keeps index 0.
    tr.nearestApproach = 28160;
    tr.nearestIndex = 0;
    tr.collisionKind = 0;
    tr.highestHeight = -32767;
    // A putt never lands: its carry must not be the last shot's.
    tr.carryPoints = 0;

    RestoreShotState();
    SetupLaunch();
    // A putt rolls from its launch and never writes a flight height: it has none.
    f.flightHeight = 0;

    const int32_t ballX = TheBallPosition.x;
    const int32_t ballZ = TheBallPosition.z;
    const int32_t ballGround = GroundHeightIfLoaded(ballX, ballZ);
    f.previousX = ballX;
    f.previousHeight = ballGround;
    f.previousZ = ballZ;
    f.windowOriginX = ballX;
    f.windowOriginHeight = ballGround;
    f.windowOriginZ = ballZ;
    // Gives a putt a direction along the launch heading until the first window of 20 steps has
    // passed.
    f.windowDeltaX = static_cast<int32_t>((static_cast<int64_t>(Cos16(f.heading)) * 440) >> 16);
    f.windowDeltaHeight = 0;
    f.windowDeltaZ = static_cast<int32_t>((static_cast<int64_t>(Sin16(f.heading)) * 440) >> 16);
    f.windowCounter = ROLL_WINDOW_STEPS;

    f.hitGuard = 1;
    f.hitPointX = ballX;
    f.hitPointZ = ballZ;
    f.lastHitObject = nullptr;
    // Counts steps since the launch or the last landing. The landing test needs more than 1, so a
    // ball just leaving the ground is not taken to land again.
    int32_t stepCounter = 0;
    RollHeading rollHeading;
    // Paired with ReleaseTerrainCache after the loop. The loop ends only through done, so the
    // release is always reached; an early return would skip it.
    HoldTerrainCache();
    // Neither the weather nor the other golfers change while the path is computed.
    const RollResistances resistances = RollResistancesNow();
    GolferSpots golfers;
    FindGolferSpots(golfers);
    // What the next roll step reads at the point of this step, found with its cell.
    bool nextRollKnown = false;
    RollTerrain nextRoll{};
    int32_t stepX = 0, stepZ = 0;

    bool done = false;
    while (!done) {
        // The step's point is most often the last one moved on by the last step's delta:
        // its terrain is fetched while the step computes. Only a hint: the sum wraps.
        PrefetchStepTerrain(static_cast<int32_t>(static_cast<uint32_t>(f.previousX) + static_cast<uint32_t>(f.stepDeltaX)),
                            static_cast<int32_t>(static_cast<uint32_t>(f.previousZ) + static_cast<uint32_t>(f.stepDeltaZ)));
        if (f.rolling) {
            // The terrain found last step serves only if the ball is still at exactly that point;
            // otherwise it is looked up again.
            if (nextRollKnown && f.previousX == stepX && f.previousZ == stepZ)
                RollStepOn(nextRoll, resistances);
            else
                RollStepOn(RollTerrainAt(f.previousX, f.previousZ), resistances);
        } else {
            FlightStep();
        }

        int32_t x, z;
        PackedToWorld(x, z, f.positionX, f.positionZ);
        // Each half truncated on its own: that sum is what every machine computes.
        const int32_t height = f.baseGround + (((f.flightHeight & 0xFFFF) * 440) >> 16) / 10 +
                               ((f.flightHeight >> 16) * 440) / 10;
        if (height > tr.highestHeight) {
            tr.highestHeight = static_cast<int16_t>(height);
            tr.highestIndex = tr.count;
        }
        const StepTerrain terrain = StepTerrainAt(x, z, f.rolling ? &nextRoll : nullptr);
        nextRollKnown = terrain.cached && f.rolling;
        stepX = x;
        stepZ = z;
        if (terrain.blocked) {
            tr.collisionKind = 2;
            done = true;
        }

        const int32_t groundHeight = terrain.height;
        f.ground = {static_cast<int16_t>(x), static_cast<int16_t>(groundHeight), static_cast<int16_t>(z)};
        // Both copies from the one value: reading the point back whole from f.current, just
        // written as three halfwords, would stall on every step.
        const TrajectoryPoint point{static_cast<int16_t>(x), static_cast<int16_t>(f.rolling ? groundHeight : height),
                                    static_cast<int16_t>(z)};
        f.current = point;
        tr.points[tr.writeIndex] = point;

        // Taken before the previous point is overwritten; BounceBall uses these deltas as the
        // speed of impact.
        f.stepDeltaX = f.current.x - f.previousX;
        f.stepDeltaHeight = f.current.height - f.previousHeight;
        f.stepDeltaZ = f.current.z - f.previousZ;
        f.previousX = f.current.x;
        f.previousHeight = f.current.height;
        f.previousZ = f.current.z;

        bool holed = false;
        if (PredictionMode == 0) {
            holed = CupTest() == CupResult::HOLED;
            // Lowering the marker to 1 makes this happen once per hop. The counter restarts at 1,
            // so the landing test is off for this step and on again from the next.
            if (tr.hopMarker == 2) {
                tr.hopMarker = 1;
                stepCounter = 1;
            }
            if (holed)
                done = true;
        }

        if (f.rolling) {
            f.windowCounter -= 1;
            if (f.windowCounter == 0) {
                f.windowCounter = ROLL_WINDOW_STEPS;
                f.windowDeltaX = f.current.x - f.windowOriginX;
                f.windowDeltaHeight = f.current.height - f.windowOriginHeight;
                f.windowDeltaZ = f.current.z - f.windowOriginZ;
                f.windowOriginX = f.current.x;
                f.windowOriginHeight = f.current.height;
                f.windowOriginZ = f.current.z;
            }
            // The window changes every 20 steps: its direction and trigonometry are
            // derived again only then.
            if (!rollHeading.known || rollHeading.deltaX != f.windowDeltaX || rollHeading.deltaZ != f.windowDeltaZ) {
                rollHeading.known = true;
                rollHeading.deltaX = f.windowDeltaX;
                rollHeading.deltaZ = f.windowDeltaZ;
                rollHeading.angle = VectorAngle(IntVector{f.windowDeltaX, f.windowDeltaHeight, f.windowDeltaZ}) & 0xFFFF;
                // The heading lies a quarter turn behind the angle: 0x4000 becomes 0.
                rollHeading.heading = (rollHeading.angle + 0xC000) & 0xFFFF;
                rollHeading.headingCos = Cos16(rollHeading.heading);
                rollHeading.headingSin = Sin16(rollHeading.heading);
            }
            const int32_t a = rollHeading.angle;
            f.heading = rollHeading.heading;
            f.headingCos = rollHeading.headingCos;
            f.headingSin = rollHeading.headingSin;
            // Signed here, unlike in BounceBall: an angle of 0xC000 gives -1024, there 3072, which
            // are equal modulo 4096.
            TheShotSettings.aim = static_cast<int16_t>(static_cast<int16_t>(a) >> 4);
        }

        // A holed ball is at rest in the cup: its point neither lands nor hits anything.
        if (!holed) {
            if (stepCounter > 1 && !f.rolling && groundHeight > f.current.height) {
                if (predictionRun) {
                    const TrajectoryPoint p = tr.points[tr.writeIndex - 1];
                    // The share of the last step at which the ball met the ground: falling from
                    // 120 to 80 over ground at 90 gives 0.75. If the step was level, the division
                    // gives infinity, which the clamp turns into 1.
                    float r = static_cast<float>(groundHeight - p.height) / static_cast<float>(f.current.height - p.height);
                    r = r < -1.0f ? -1.0f : (r > 1.0f ? 1.0f : r);
                    f.current.x = static_cast<int16_t>(static_cast<int32_t>(p.x + r * static_cast<float>(f.current.x - p.x)));
                    f.current.height = static_cast<int16_t>(
                        static_cast<int32_t>(p.height + r * static_cast<float>(f.current.height - p.height)));
                    f.current.z = static_cast<int16_t>(static_cast<int32_t>(p.z + r * static_cast<float>(f.current.z - p.z)));
                    tr.points[tr.writeIndex] = f.current;
                    done = true;
                } else {
                    if (f.bounceCount == 0)
                        tr.carryPoints = static_cast<int16_t>(stepCounter);
                    // Raised before the call, because BounceBall takes 1 as the first bounce.
                    f.bounceCount += 1;
                    BounceBall();
                    // BounceBall has lifted the point to the ground, so the stored copy is written
                    // again.
                    tr.points[tr.writeIndex] = f.current;
                    QueueEffect3D(LieTable(LieAtPoint(f.current.x, f.current.z)).bounceSample, tr.count - 2,
                                  BounceVolume(f.bounceCount), f.current.x, f.current.height, f.current.z);
                    f.time = 0;
                    stepCounter = 0;
                }
            }

            const bool samePoint = f.current.x == x && f.current.z == z;
            // The terrain's answer about nearby objects holds only for the point it was asked for.
            // If the ball has been moved since, or the terrain was not cached, -1 is passed
            // instead.
            const int objectsNear = (samePoint && terrain.cached) ? (terrain.objectsNear ? 1 : 0) : -1;
            const int32_t hit = CollideWithObjectsAt(golfers, objectsNear);
            if (hit != 0 && PredictionMode == 0)
                ReboundFromObject(hit);
        }

        // A slow ball rolls on while lipPull is at least as strong as the resistance, as when both
        // are 0 right after BounceBall.
        if (f.rolling && Abs(f.speed) <= ROLL_STOP_SPEED && (!f.rollValuesSet || f.lipPull < f.rollResistance))
            done = true;

        const int64_t dx = static_cast<int64_t>(PinPosition.x) - f.current.x;
        const int64_t dz = static_cast<int64_t>(PinPosition.z) - f.current.z;
        const int32_t d = IntSqrt(static_cast<uint32_t>(dx * dx + dz * dz));
        // Strictly less, so of several equally near points the first is kept.
        if (d < tr.nearestApproach) {
            tr.nearestApproach = d;
            tr.nearestIndex = tr.count;
        }
        if (TrackPinDistance)
            tr.distanceToPin = d;

        tr.count += 1;
        stepCounter += 1;
        tr.writeIndex += 1;
        if (tr.count >= SIMULATION_MAX_STEPS)
            done = true;
    }
    ReleaseTerrainCache();

    // Restored before the landing is written to TheSavedShotState below, so the prediction's
    // landing point is kept there.
    if (predictionRun)
        RestoreShotState();
    const TrajectoryPoint& first = tr.points[0];
    const TrajectoryPoint& last = tr.points[tr.count - 1];
    tr.landingX = last.x;
    tr.landingZ = last.z;
    tr.landingHeight = GroundHeightIfLoaded(last.x, last.z);
    TheSavedShotState.landingX = tr.landingX;
    TheSavedShotState.landingZ = tr.landingZ;
    const int64_t lx = static_cast<int64_t>(first.x) - last.x;
    const int64_t lz = static_cast<int64_t>(first.z) - last.z;
    // Straight distance from first to last point, not the length of the path, scaled by 2560/440:
    // 1100 units give 6400.
    tr.shotLength = static_cast<int32_t>((static_cast<int64_t>(IntSqrt(static_cast<uint32_t>(lx * lx + lz * lz))) * 2560) / 440);
}

// Back to the values at program start: no cup test or rebounds, no wind and no slope drift.
void ResetBallFlightFlags()
{
    PredictionMode = 1;
    TrackPinDistance = 0;
    WindOnFlight = 0;
    SlopeOnRoll = 0;
    ProArcMode = 0;
}
