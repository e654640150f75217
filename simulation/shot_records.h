// Shot records: where the ball lies and the precomputed path of the last simulated
// shot. Single global records of the game, written by the ball physics and read by the
// presentation, the rules and the terrain queries. Positions in game units
// (44 per yard, 440 per map cell).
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

extern BallPosition TheBallPosition;
extern Trajectory TheTrajectory;

// Zeroes the shot records, as at program start.
void ResetShotRecords();
