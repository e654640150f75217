// Procedural holes: one description per hole, from which the game's cells, lies and
// heights and the display library's terrain are all made, so that they agree.
// Positions are game units (440 per map cell; the hole spans 64 cells).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int DESIGN_CELLS = 64;
constexpr int DESIGN_BLOCKS_PER_CELL = 8;   // ground types are constant in blocks of 55 units
constexpr int DESIGN_SAMPLES_PER_CELL = 4;  // height vertices every 110 units
constexpr int DESIGN_BORDER_CELLS = 2;      // blocked ring around the hole

struct DesignPoint {
    double x;
    double z;
};

// A round patch of one lie: bunkers (6..9) and ponds (3).
struct DesignPatch {
    DesignPoint centre;
    double radius;
    int lie;
};

struct DesignObject {
    DesignPoint at;
    uint8_t kind;  // 0 tree, 1 bush, 3 rock
    int32_t top;
    int32_t radius;
};

struct HoleDesign {
    int par = 4;
    DesignPoint proTee{};
    DesignPoint amateurTee{};
    std::vector<DesignPoint> route;  // centre line from the professionals' tee to the green
    double fairwayStart = 0;         // distance along the route where the fairway begins
    double fairwayHalfWidth = 0;     // 0: no fairway (a par 3)
    int fairwayLie = 5;              // 5, 10 or 14
    DesignPoint green{};
    double greenRadius = 0;
    double greenRise = 0;            // height of the green above the land around it
    double greenTilt = 0;            // height change across the green's radius
    std::vector<DesignPoint> pins;
    std::vector<DesignPatch> patches;  // later patches over earlier ones
    std::vector<DesignObject> objects;
    std::vector<DesignPoint> waypoints;  // in playing order
    std::vector<DesignPoint> targets;
    double baseHeight = 0;
    double hillAmplitude = 0;
    double hillPhase = 0;
    int32_t windDirection = 0;  // Angle16
    uint8_t ambience = 0;       // 0..3
};

// The hole as sampled on its grids.
struct RealisedHole {
    std::vector<uint8_t> lies;     // (64 * 8)^2 ground types of the blocks, row by row in z
    std::vector<double> heights;   // (64 * 4 + 1)^2 vertex heights, game units, row by row in z
    std::vector<uint8_t> blocked;  // 64 * 64 cells
    std::vector<uint8_t> ambient;  // 64 * 64 cells
};

// Ground type of the block holding the point (x, z) under the description.
int DesignLieAt(const HoleDesign& design, double x, double z);
// Height of the land at (x, z), game units.
double DesignHeightAt(const HoleDesign& design, double x, double z);
RealisedHole RealiseHole(const HoleDesign& design);

// Length of the route in yards, rounded: the length a course list gives the hole.
int DesignYards(const HoleDesign& design);

// A compact plan of a hole; MakeHoleDesign lays it out on the map.
struct HolePlan {
    int par;
    int yards;                 // length of the centre line
    double heading;            // degrees; 0 plays toward -z, 90 toward +x
    std::vector<double> turnAt;      // fractions of the length where the line turns
    std::vector<double> turnBy;      // degrees, + to the right
    enum Water { NONE, CARRY, SIDE, FRONT_OF_GREEN } water;
    double waterAt;            // fraction of the length
    double greenRise;          // game units
    int fairwayLie;
    int pinCount;
    int targetCount;           // target points along the line (the target course)
    uint32_t seed;
};

// Lays a plan out, centred on the map; false (with *error) when it does not fit.
[[nodiscard]] bool MakeHoleDesign(const HolePlan& plan, HoleDesign* design, std::string* error);
