// Ball physics: the whole path of one shot from launch to rest, computed before anything
// is shown, in integer and 16.16 fixed-point yards with floats only at bounces, so that
// every machine of a network game computes the same path from the same shot state.
#pragma once

#include <cstdint>

// What a run includes.
extern int32_t PredictionMode;    // 1 outside real runs; 0 around a real run: cup, rebound, flagstick
extern uint8_t TrackPinDistance;  // 1: the distance to the pin follows every step
extern uint8_t WindOnFlight;      // 1: the wind drift acts on the flight
extern uint8_t SlopeOnRoll;       // 1: the slope drift acts on the rolling ball
extern uint8_t ProArcMode;        // 1: the on-screen prediction includes the slope drift

constexpr int SIMULATION_MAX_STEPS = 1995;

struct LieConstants {
    int32_t rollResistance;
    int32_t restitutionPercent;
    int32_t friction;          // of 165
    int32_t spinKeptPercent;   // at the first bounce
    int32_t bounceSample;
};

struct ShotTypeBounce {
    int32_t speedPercent;      // first bounce
    int32_t elevationPercent;  // first bounce
    int32_t runPercent;        // first bounce
    int32_t rollSpeedPercent;  // when the roll starts
};

// By lie + 1 (the tee spot -1 first).
extern const LieConstants LIE_CONSTANTS[17];
extern const ShotTypeBounce SHOT_TYPE_BOUNCE[12];
extern const int32_t WEATHER_ROLL_PERCENT[3];
extern const int32_t WEATHER_RESTITUTION_PERCENT[3];

// Computes the whole path into TheTrajectory, starting with RestoreShotState and
// SetupLaunch, so the caller sets and saves the shot settings first. With predictionRun
// set it stops at the first landing, exactly on the ground, and restores the settings.
void SimulateShot(bool predictionRun);

// The step routines over TheBallFlight; FlightStep also serves the impact particles.
void FlightStep();
void RollStep();
void BounceBall();

// Volume of the bounce sound after that many bounces: it fades and stays at 0.
int32_t BounceVolume(int bounceCount);

// The lie state of a ball put down at rest on the ground at (x, z), as a roll leaves it:
// BALL_LIE_SAND in a bunker, else BALL_LIE_NORMAL.
uint8_t RestingLieState(int32_t x, int32_t z);

// The ground normal (length 4096) of the cell triangle under (x, z), game units.
void GroundNormalAt(int32_t x, int32_t z, int32_t normal[3]);

// For tests: the flags as at program start.
void ResetBallFlightFlags();
