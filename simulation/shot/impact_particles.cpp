/*
 * Throws up a burst of 50 particles where the ball strikes and flies them with the ball's own
 * flight code. A start fills the shared burst from a table of kinds, the playback point of the
 * trajectory and random speeds. Each step then loads one live particle at a time into
 * TheBallFlight, runs FlightStep and copies the position back, so a burst and a ball cannot be
 * computed in that state at once. Drawing only reads the world positions the last step left.
 */
#include "simulation/shot/impact_particles.h"

#include "platform/core/fixed_math.h"
#include "platform/display/library_entries.h"
#include "platform/core/random.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"

ImpactBurst TheImpactBurst;

namespace {

// Speed and elevation are drawn as base plus a random remainder below range, so 768 with range
// 1792 gives 768 to 2559. The ranges must stay above zero because they are divisors.
struct BurstKind {
    int r, g, b;
    int32_t speedBase, speedRange;
    int32_t elevationBase, elevationRange;
    int32_t spread;
};

// Kinds 1..6.
const BurstKind BURST_KINDS[6] = {
    {176, 176, 255, 768, 1792, 11264, 4096, 3072},
    {16, 64, 16, 768, 1792, 4096, 10240, 512},
    {128, 64, 64, 6400, 512, 768, 512, 64},
    {208, 176, 160, 512, 2560, 2048, 4096, 2560},
    {208, 192, 160, 768, 1792, 4096, 4096, 768},
    {208, 192, 160, 1024, 2560, 4096, 4096, 768},
};

// The flight's height in game units above its base, truncated half by half as the ball's own.
int32_t FlightHeightUnits(int32_t height)
{
    // Takes a 16.16 height in yards, at 44 game units to the yard. 0x18000, one and a half yards,
    // gives 22 from the fraction and 44 from the whole part, 66 in all.
    return (((height & 0xFFFF) * 440) >> 16) / 10 + ((height >> 16) * 440) / 10;
}

}  // namespace

void StartImpactParticles(uint8_t kind)
{
    ImpactBurst& burst = TheImpactBurst;
    burst.active = 1;
    // A kind outside 1 to 6 also ends a burst that is still flying, since active is cleared before
    // the return.
    if (kind == 0 || kind > 6) {
        burst.active = 0;
        return;
    }
    const BurstKind& k = BURST_KINDS[kind - 1];
    burst.colour = LibraryEntries.GetNearestColourRender_ ? LibraryEntries.GetNearestColourRender_(k.r, k.g, k.b, -3) : 0;

    int index = TheTrajectory.playbackIndex;
    // A playback index outside the path falls back to its first point.
    if (index < 0 || index >= TRAJECTORY_MAX_POINTS)
        index = 0;
    const TrajectoryPoint& at = TheTrajectory.points[index];
    BallFlightState& f = TheBallFlight;
    for (int i = 0; i < IMPACT_PARTICLE_COUNT; ++i) {
        ImpactParticle& p = burst.particles[i];
        // Fans the particles evenly round the shot's aim. With spread 3072 the first flies at aim
        // - 1536 and the last, i = 49, at aim + 1474.
        p.aim = static_cast<int16_t>(TheShotSettings.aim - k.spread / 2 + (i * k.spread) / 50);
        p.live = 1;
        p.launchSpeed = k.speedBase + (Random() & 0xFFFF) % k.speedRange;
        // Game units to 16.16 yards: 440 units become 655360, which is 10 yards. The 64-bit cast
        // keeps the shift from overflowing once a coordinate passes 32767.
        f.launchX = static_cast<int32_t>(((static_cast<int64_t>(at.x) << 16) / 440) * 10);
        f.launchZ = static_cast<int32_t>(((static_cast<int64_t>(at.z) << 16) / 440) * 10);
        f.baseGround = static_cast<int16_t>(GroundHeightIfLoaded(at.x, at.z));
        f.heading = HeadingFromAim(p.aim);
        const int32_t elevation = k.elevationBase + (Random() & 0xFFFF) % k.elevationRange;
        f.launchSpeed = static_cast<float>(p.launchSpeed);
        f.speed = static_cast<int32_t>((static_cast<int64_t>(Cos16(elevation)) * p.launchSpeed) / 12800);
        p.baseGround = f.baseGround;
        p.speed = f.speed;
        p.positionX = f.launchX;
        p.positionZ = f.launchZ;
        p.headingCos = Cos16(f.heading);
        p.headingSin = Sin16(f.heading);
        p.verticalFactor = static_cast<int16_t>(Sin16(elevation) >> 4);
        p.worldX = at.x;
        p.worldHeight = at.height;
        p.worldZ = at.z;
    }
    burst.liveCount = IMPACT_PARTICLE_COUNT;
    f.time = 0;
}

void StepImpactParticles()
{
    ImpactBurst& burst = TheImpactBurst;
    if (!burst.active)
        return;
    BallFlightState& f = TheBallFlight;
    f.time += 8;
    int live = 0;
    for (ImpactParticle& p : burst.particles) {
        if (!p.live)
            continue;
        // FlightStep works on shared state, so all that differs between particles is loaded before
        // the call. The shot's aim is part of this and keeps the value of the last live particle
        // after the loop.
        f.positionX = p.positionX;
        f.positionZ = p.positionZ;
        f.baseGround = p.baseGround;
        f.launchSpeed = static_cast<float>(p.launchSpeed);
        f.speed = p.speed;
        f.verticalFactor = p.verticalFactor;
        f.headingCos = p.headingCos;
        f.headingSin = p.headingSin;
        TheShotSettings.aim = p.aim;
        f.bounceCount = 1;
        FlightStep();
        f.time -= 4;  // every particle of a frame flies at the same time
        PackedToWorld(p.worldX, p.worldZ, f.positionX, f.positionZ);
        p.worldHeight = p.baseGround + FlightHeightUnits(f.flightHeight);
        // A particle dies once it is below the ground where it is now, not where it started;
        // exactly at ground height it still lives.
        if (p.worldHeight < GroundHeightIfLoaded(p.worldX, p.worldZ))
            p.live = 0;
        else
            ++live;
        p.positionX = f.positionX;
        p.positionZ = f.positionZ;
    }
    burst.liveCount = live;
    // Once the last particle has come down, later steps and draws return at once.
    if (live == 0)
        burst.active = 0;
}

void DrawImpactParticles()
{
    const ImpactBurst& burst = TheImpactBurst;
    if (!burst.active || !LibraryEntries.PlacePolyInWorld_)
        return;
    for (const ImpactParticle& p : burst.particles) {
        if (!p.live)
            continue;
        WorldVertex v{};
        // The library's world has 8192 units to 440 game units, and its z axis runs the other way:
        // z = 0 maps to 524288 and z = 440 to 516096.
        v.x = static_cast<float>(static_cast<int64_t>(p.worldX) << 13) / 440.0f;
        v.z = 524288.0f - static_cast<float>(static_cast<int64_t>(p.worldZ) << 13) / 440.0f;
        v.h = static_cast<float>(static_cast<int64_t>(p.worldHeight) << 13) / 440.0f;
        LibraryEntries.PlacePolyInWorld_(&v, 1, burst.colour, nullptr, 0, 1, -3);
    }
}

void StopImpactParticles()
{
    // The particles' live flags may stay set, because stepping and drawing both test active first.
    TheImpactBurst.active = 0;
}

void ResetImpactParticles()
{
    TheImpactBurst = ImpactBurst{};
}
