// The particles thrown up where the ball strikes the ground: a splash in water, a cloud
// of sand. They reuse the ball's flight step and are drawn as one-point world polygons.
#pragma once

#include <cstdint>

struct ImpactParticle {
    int16_t live;            // 1 while the particle flies
    int16_t aim;             // 4096 per turn
    int16_t baseGround;      // ground height at the launch point
    int16_t verticalFactor;  // Sin16(elevation) >> 4
    int32_t headingCos, headingSin;  // 16.16
    int32_t launchSpeed;
    int32_t speed;           // horizontal
    int32_t positionX, positionZ;    // 16.16 yards
    int32_t worldX, worldHeight, worldZ;  // game units, for drawing
};

constexpr int IMPACT_PARTICLE_COUNT = 50;

// Kinds of burst: 0 and anything above 6 start nothing.
constexpr uint8_t IMPACT_WATER = 1;
constexpr uint8_t IMPACT_SAND = 4;

struct ImpactBurst {
    ImpactParticle particles[IMPACT_PARTICLE_COUNT];
    uint8_t active;
    int32_t liveCount;
    int32_t colour;  // the library's value for the kind's colour
};

extern ImpactBurst TheImpactBurst;

// Starts a burst of the kind at the trajectory point at the playback index, spread round
// the shot's aim; a new burst replaces the old one. Overwrites the working flight state.
void StartImpactParticles(uint8_t kind);

// One step of every live particle; once per presented frame.
void StepImpactParticles();

// Places the live particles in the world; once per drawn frame inside the 3D bracket.
void DrawImpactParticles();

// Ends the burst at once.
void StopImpactParticles();

// For tests: no burst.
void ResetImpactParticles();
