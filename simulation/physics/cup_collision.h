// The tests the ball physics makes at every step: the cup (holed, hop over the cup,
// the pull of the lip), objects on the hole (the hole map's objects, the flagstick and
// the other players' golfers) with the rebound after a hit, and, once a flight has been
// shown, whether the ball lies in water. The cup and the rebound act in real runs only.
#pragma once

#include <cstdint>

#include "session/players.h"
#include "simulation/course/hole_map.h"
#include "simulation/physics/shot_records.h"

// Cup constants, game units and physics speeds.
constexpr int32_t CUP_HOLED_RADIUS = 5;
constexpr int32_t CUP_LIP_RADIUS = 10;
constexpr int32_t CUP_DROP_SPEED = 15000;
constexpr int32_t CUP_FAST_HOP_SPEED = 19000;

// Objects of the simulation itself.
constexpr uint8_t OBJECT_KIND_TREE = 0;
constexpr uint8_t OBJECT_KIND_FLAGSTICK = 4;
constexpr uint8_t OBJECT_KIND_GOLFER = 7;

// Where player n's golfer stands; false when the player has no walking golfer. The
// walking golfers answer by default; tests put their own golfers here.
using GolferSpotQuery = bool (*)(int player, int32_t& x, int32_t& z);
extern GolferSpotQuery OtherGolferSpot;

// What the cup did to the ball in one step.
enum class CupResult { NONE, LIP, HOPPED, HOLED };

// The cup test of one step of a real run, after the current point is written.
CupResult CupTest();

// Distance (truncated) from the pin to the nearest point of the segment current..previous;
// the point's own distance when both are the same.
int32_t PinDistanceToSegment(const TrajectoryPoint& current, const TrajectoryPoint& previous);

// Lifts a rolling ball over the cup; nothing for a ball in the air.
void HopOverCup();

// Tests the golfers, the flagstick and the objects of the 3 by 3 cells around the ball;
// 0 for no hit, else the hit value of the first object hit.
int32_t CollideWithObjects();

// The other players' golfers where OtherGolferSpot puts them, in player order. Nobody
// walks while a run of the physics computes its path, so a run asks once.
struct GolferSpots {
    int count;
    int32_t x[MAX_PLAYERS], z[MAX_PLAYERS];
};
void FindGolferSpots(GolferSpots& spots);

// CollideWithObjects with the golfers found before and, unless objectsNear is -1, what
// ObjectsNearCell answers for the ball's cell (0 or 1).
int32_t CollideWithObjectsAt(const GolferSpots& spots, int objectsNear);

// 0 for no hit, else q = (distance << 8) / radius, with 0x8000 added when q < 64.
int32_t CollideWithObject(const HoleObject& object);

// Starts a new flight from the hit point (real runs only).
void ReboundFromObject(int32_t hit);

// After a shown flight: a ball lying in water is in water and no longer drawn.
void CheckBallInWater();

// The simulation's own objects, placed by the collision test (for tests).
const HoleObject& FlagstickObject();
const HoleObject& GolferObject();
