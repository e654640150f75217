// Shot records: where the ball lies, the controls of the coming shot, the packed copy
// that lets every search and replay start again from the same shot, the physics state
// of the ball while a shot is computed, and the precomputed path of the last simulated
// shot. Single global records of the game, written by the ball physics, the aiming and
// the swing, read by the presentation, the rules and the terrain queries.
// Positions in game units (44 per yard, 440 per map cell); the physics keeps its own
// positions in 16.16 fixed-point yards (65536 = one yard).
#pragma once

#include <cstdint>

// Where the ball lies; the start of every shot, set from the end of the path at rest.
struct BallPosition {
    int32_t x;
    int32_t height;  // the ground height there
    int32_t z;
};

struct TrajectoryPoint {
    int16_t x;
    int16_t height;
    int16_t z;
};

// 1995 simulated steps, and the holed point of a ball that drops on the last one.
constexpr int TRAJECTORY_MAX_POINTS = 1996;

struct Trajectory {
    TrajectoryPoint points[TRAJECTORY_MAX_POINTS];
    int16_t count;              // points written
    int32_t writeIndex;         // point being written while simulating
    int16_t playbackIndex;      // point shown by the presentation
    int16_t carryPoints;        // points of the first flight, up to the first ground contact
    int16_t highestHeight;      // highest point of the flight (starts at -32767)
    int16_t highestIndex;
    int32_t nearestApproach;    // smallest horizontal distance to the pin (starts at 28160)
    int32_t nearestIndex;
    int32_t distanceToPin;      // game units
    int32_t landingX;           // the last point, height from the ground there
    int32_t landingHeight;
    int32_t landingZ;
    int32_t shotLength;         // 1/256 yard, first point to last
    int16_t holedMarker;        // step at which the ball dropped, 0 = not holed
    uint8_t hopMarker;          // 1: lipped out and hopped over the cup
    uint8_t lipMarker;          // 1: passed through the lip zone
    uint8_t collisionKind;      // first object hit: 0 none, 1 soft, 2 hard
    uint8_t resultClass;        // 0 on line, 1 off line, 2 soft hit, 3 hard hit
};

// Club ids of ShotSettings::club.
constexpr uint8_t CLUB_DRIVER = 0;
constexpr uint8_t CLUB_SAND_WEDGE = 15;
constexpr uint8_t CLUB_ID_PUTTER = 18;
constexpr int CLUB_COUNT = 19;
constexpr int SHOT_TYPE_COUNT = 12;

// Ball lie states.
constexpr uint8_t BALL_LIE_NORMAL = 0;
constexpr uint8_t BALL_LIE_SAND = 1;
constexpr uint8_t BALL_LIE_PLUGGED = 2;

// The controls of the coming shot.
struct ShotSettings {
    int16_t aim;           // 0..4095, 4096 per turn; (sin a, -cos a) on the ground
    int32_t power;         // 0..100 percent (the swing may give up to 110 before a restore)
    int32_t meterPower;    // copy of power shown by the swing meter
    int32_t hookSlice;     // swing error, signed; 0 = straight
    uint8_t spinState;     // 0 none, 1 or 2 a shaped shot
    int32_t spinAmount;    // 0..256 strength of the shape
    uint8_t putting;       // 1 when the club is the putter
    uint8_t club;          // 0 driver, 1..5 woods 2-6, 6..14 irons 1-9, 15 SW, 16 PW, 17 LW, 18 putter
    int32_t shotType;      // 0..11
    int16_t accuracy;      // 1024 perfect
    uint8_t ballLieState;  // BALL_LIE_*
    uint8_t spinChanged;   // 1 in a frame in which the aiming input changed the spin
};

// The packed copy of a shot. In memory a plain record; on the wire and in the saved
// shot block it is SAVED_SHOT_STATE_SIZE bytes, fields back to back, little-endian.
struct SavedShotState {
    int32_t ballX, ballHeight, ballZ;
    int32_t landingX, landingZ;
    int32_t aimWide;              // the 16-bit aim, sign-extended
    int32_t elevation;            // Angle16
    int32_t windBaseDirection;
    int32_t windFlightStrength;
    uint8_t club;
    int32_t hookSlice;
    int16_t heading;              // launch heading
    uint8_t spinState;
    int32_t power;
    int16_t aim;
    uint8_t ballLieState;
};

constexpr int SAVED_SHOT_STATE_SIZE = 51;

// Writes and reads the 51 packed bytes field by field.
void PackSavedShotState(const SavedShotState& state, uint8_t* out);
void UnpackSavedShotState(const uint8_t* in, SavedShotState& state);

// A simulation-owned object the ball can hit (the flagstick, a golfer) or one of the
// hole map's objects; the collision reads these fields only.
struct HoleObject;

// The working state of the ball physics, shared with the impact particles that reuse
// the flight step.
struct BallFlightState {
    int32_t launchX, launchZ;     // 16.16 yards: origin of the current flight or roll
    int16_t baseGround;           // game units: ground height at the launch origin
    int32_t positionX, positionZ; // 16.16 yards
    int32_t flightHeight;         // 16.16 yards above base ground
    int32_t time;                 // +4 a step; 0 at launch, after a bounce and a rebound
    int32_t speed;                // horizontal speed, never negative
    float launchSpeed;            // at launch or after the last bounce
    int32_t verticalFactor;       // Sin16(elevation) >> 4
    int32_t elevation;            // Angle16
    int32_t heading;              // Angle16
    int32_t headingCos, headingSin;  // 16.16
    int16_t gravity;              // 1024 normally, more for steep launches
    int32_t sideSpinX, sideSpinZ; // sideways drift per unit of time weight
    int32_t sideStrength;         // working value of the shot shape
    int32_t windX, windZ;         // wind drift for the flight
    uint8_t rolling;              // 1 while the ball rolls
    uint8_t bounceCount;
    int32_t previousX, previousHeight, previousZ;     // game units: the point before this one
    int32_t stepDeltaX, stepDeltaHeight, stepDeltaZ;  // this point minus the previous one
    int32_t windowOriginX, windowOriginHeight, windowOriginZ;
    int32_t windowDeltaX, windowDeltaHeight, windowDeltaZ;
    uint8_t windowCounter;        // the rolling direction is re-derived every 20 steps
    TrajectoryPoint current;      // the point being written
    TrajectoryPoint ground;       // the same x, z with the ground height
    int32_t slopeDriftX, slopeDriftZ;  // slope drift of the roll step
    int32_t lipPull;              // pull of the cup lip this step (0 outside the lip zone)
    int32_t rollResistance;       // deceleration of the roll on the current lie
    uint8_t rollValuesSet;        // 1 once lip pull and roll resistance are set in this run
    const HoleObject* lastHitObject;
    int32_t hitPointX, hitPointZ; // where the ball hit or was launched
    uint8_t hitGuard;             // no collisions until 440 units from the hit point
};

extern BallPosition TheBallPosition;
extern Trajectory TheTrajectory;
extern ShotSettings TheShotSettings;
extern SavedShotState TheSavedShotState;
extern BallFlightState TheBallFlight;

// Heading of a 12-bit aim: the aim plus three quarters of a turn, as an Angle16.
inline int32_t HeadingFromAim(int32_t aim) { return ((aim + 0xC00) & 0xFFF) << 4; }

// Copies ball, landing point, aim, elevation, wind, club, hook/slice, heading, spin
// state, power and lie state into TheSavedShotState.
void SaveShotState();

// What a swing and the wind can produce: the swing's accuracy lies within 549..1499,
// which gives a hook/slice of at most 150 either way, through either error curve; a
// spin amount lies within 0..256; the strongest wind (0x10000 with its gusts of a
// quarter) stays below twice its base strength.
constexpr int32_t SWING_MAX_HOOK_SLICE = 150;
constexpr int32_t SPIN_AMOUNT_FULL = 256;
constexpr int32_t WIND_MAX_FLIGHT_STRENGTH = 0x20000;

// Copies every field back, the aim last from its 16-bit copy; clamps power to 0..100
// and sets putting exactly for the putter. Spin amount and shot type keep their values.
// A record from a saved game or a peer is trusted no further than the game's own: the
// ball is held to the hole's area (InHoleArea) and its height and landing point to 16
// bits, the hook/slice to +-SWING_MAX_HOOK_SLICE, the spin amount to 0..256 and the
// wind to 0..WIND_MAX_FLIGHT_STRENGTH.
void RestoreShotState();

// Zeroes the shot records, as at program start.
void ResetShotRecords();
