// Laying out and sampling procedural holes. Lies are decided per block centre; the
// rough's severity per cell, so that only cells crossed by a feature's edge need a
// ground tile of their own.
#include "tools/sampledata/hole_design.h"

#include <algorithm>
#include <cmath>

namespace {

// A map cell is 440 / 44 = 10 yards across and a block 55 units, or 1.25 yards. Distances given in
// yards are multiplied by YARD where they appear, so whatever is stored in a design is in game
// units.
constexpr double YARD = 44.0;
constexpr double CELL = 440.0;
constexpr double BLOCK = CELL / DESIGN_BLOCKS_PER_CELL;
constexpr double PI = 3.14159265358979323846;

double Distance(DesignPoint a, DesignPoint b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// 1 at or inside `inner`, 0 at or beyond `outer`, smooth between.
double Falloff(double d, double inner, double outer)
{
    // The two early returns also keep the division below from meeting inner == outer, since one of
    // them then applies. Halfway between the radii the result is 0.5; a quarter of the way it is
    // 0.84375, so the blend leaves both ends with no crease.
    if (d <= inner)
        return 1.0;
    if (d >= outer)
        return 0.0;
    const double t = (d - inner) / (outer - inner);
    return 1.0 - (t * t * (3.0 - (2.0 * t)));
}

struct RouteProjection {
    double distance;  // from the centre line
    double along;     // distance along the line of the nearest point
};

// Projects p on each leg in turn and keeps the nearest result; on a tie the earlier leg stands. A
// route with fewer than two points leaves the distance at 1e18, so nothing counts as near the
// line.
RouteProjection ProjectOnRoute(const HoleDesign& design, DesignPoint p)
{
    RouteProjection best{1e18, 0.0};
    double travelled = 0.0;
    for (size_t i = 0; i + 1 < design.route.size(); ++i) {
        const DesignPoint a = design.route[i];
        const DesignPoint b = design.route[i + 1];
        const double dx = b.x - a.x;
        const double dz = b.z - a.z;
        const double length = std::hypot(dx, dz);
        // A leg of no length is measured from its start, which avoids dividing by zero. The clamp
        // below makes points past either end measure to the end point, so the fairway gets round
        // ends and round outer corners.
        double t = length > 0 ? (((p.x - a.x) * dx) + ((p.z - a.z) * dz)) / (length * length) : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double d = std::hypot(p.x - (a.x + (t * dx)), p.z - (a.z + (t * dz)));
        if (d < best.distance)
            best = {d, travelled + (t * length)};
        // Added after the comparison, so that `along` counts the full earlier legs plus the part
        // of this one: with legs of 4400 and 8800 units, a quarter into the second gives 4400 +
        // 2200 = 6600.
        travelled += length;
    }
    return best;
}

double RouteLength(const HoleDesign& design)
{
    double length = 0.0;
    for (size_t i = 0; i + 1 < design.route.size(); ++i)
        length += Distance(design.route[i], design.route[i + 1]);
    return length;
}

double LandHeight(const HoleDesign& design, double x, double z)
{
    // The two waves together stay within 1.4 times the amplitude. With the values MakeHoleDesign
    // sets (base 300, amplitude under 170) the land stays between about 62 and 538 units before
    // greens, ponds and bunkers alter it.
    const double a = design.hillAmplitude;
    const double phase = design.hillPhase;
    return design.baseHeight + (a * std::sin((x / 4200.0) + phase) * std::cos((z / 5300.0) - (phase * 0.7)))
           + (0.4 * a * std::sin(((x + z) / 2300.0) + (2.0 * phase)));
}

bool InBorder(double x, double z)
{
    // The open ground is cells 2 to 61, from 880 up to but not including 27280 units. The cast
    // truncates toward zero, but small negative positions still give cell 0 and so count as
    // border.
    const int tx = static_cast<int>(x / CELL);
    const int tz = static_cast<int>(z / CELL);
    return tx < DESIGN_BORDER_CELLS || tz < DESIGN_BORDER_CELLS || tx >= DESIGN_CELLS - DESIGN_BORDER_CELLS
           || tz >= DESIGN_CELLS - DESIGN_BORDER_CELLS;
}

// Direction of the first leg, for the tee boxes.
DesignPoint TeeDirection(const HoleDesign& design)
{
    // Without a usable first leg the boxes face -z, the direction heading 0 has in Along.
    if (design.route.size() < 2)
        return {0.0, -1.0};
    const double dx = design.route[1].x - design.route[0].x;
    const double dz = design.route[1].z - design.route[0].z;
    const double length = std::hypot(dx, dz);
    return length > 0 ? DesignPoint{dx / length, dz / length} : DesignPoint{0.0, -1.0};
}

bool OnTeeBox(const HoleDesign& design, DesignPoint tee, double x, double z)
{
    // Rotates the offset from the tee into the first leg's frame, giving a box 20 yards long and
    // 14 wide that is turned with the line of play. Both tees take the first leg's direction,
    // whichever leg they stand on.
    const DesignPoint d = TeeDirection(design);
    const double along = ((x - tee.x) * d.x) + ((z - tee.z) * d.z);
    const double across = ((x - tee.x) * -d.z) + ((z - tee.z) * d.x);
    return std::fabs(along) <= 10 * YARD && std::fabs(across) <= 7 * YARD;
}

// A small fixed generator, so that every run writes the same holes.
struct Lcg {
    uint32_t state;
    double Next()
    {
        // Unsigned overflow wraps, which is part of the generator. The lowest 8 bits, the least
        // random ones, are dropped, and the next 16 give steps of 1/65536 from 0 up to but not
        // including 1. Adding, removing or moving a call to Next changes each later draw of the
        // same hole.
        state = (state * 1103515245u) + 12345u;
        return static_cast<double>((state >> 8) & 0xFFFF) / 65536.0;
    }
};

DesignPoint Along(DesignPoint from, double headingDegrees, double distance)
{
    const double r = headingDegrees * PI / 180.0;
    return {from.x + (std::sin(r) * distance), from.z - (std::cos(r) * distance)};
}

// The point at distance s along the route, and the heading there.
DesignPoint RoutePoint(const HoleDesign& design, double s, DesignPoint* direction)
{
    for (size_t i = 0; i + 1 < design.route.size(); ++i) {
        const DesignPoint a = design.route[i];
        const DesignPoint b = design.route[i + 1];
        const double length = Distance(a, b);
        // The last leg takes whatever distance is left, so an s beyond the route ends at its final
        // point through the clamp below, and a negative s gives the start. `direction` may be
        // null, and it is left as it was when the route has no leg.
        if (s <= length || i + 2 == design.route.size()) {
            const double t = length > 0 ? std::clamp(s / length, 0.0, 1.0) : 0.0;
            if (direction)
                *direction = length > 0 ? DesignPoint{(b.x - a.x) / length, (b.z - a.z) / length} : DesignPoint{0, -1};
            return {a.x + ((b.x - a.x) * t), a.z + ((b.z - a.z) * t)};
        }
        s -= length;
    }
    return design.route.empty() ? DesignPoint{0, 0} : design.route.back();
}

}  // namespace

namespace {

// The lie of the features at (x, z), or -1 where the rough lies.
int FeatureLie(const HoleDesign& design, double x, double z)
{
    // The order of the tests is the order of precedence: border, tees, green, patches, fairway,
    // apron. A greenside bunker that reaches inside the green's radius is therefore cut off at the
    // green's edge.
    if (InBorder(x, z))
        return 2;
    if (OnTeeBox(design, design.proTee, x, z) || OnTeeBox(design, design.amateurTee, x, z))
        return 5;
    const DesignPoint p{x, z};
    const double toGreen = Distance(p, design.green);
    if (toGreen < design.greenRadius)
        return 4;
    // Walks backwards and stops at the first hit, so that a later patch covers an earlier one.
    for (auto patch = design.patches.rbegin(); patch != design.patches.rend(); ++patch)
        if (Distance(p, patch->centre) < patch->radius)
            return patch->lie;
    // A half width of 0 means no fairway at all. Where there is one, ground nearer the tee than
    // fairwayStart falls through and usually becomes rough.
    if (design.fairwayHalfWidth > 0) {
        const RouteProjection onRoute = ProjectOnRoute(design, p);
        if (onRoute.along >= design.fairwayStart && onRoute.distance < design.fairwayHalfWidth)
            return design.fairwayLie;
    }
    if (toGreen < design.greenRadius + (4 * YARD))
        return design.fairwayLie;  // the apron
    return -1;
}

// Rough grows thicker away from the line, decided for the whole cell.
int CellRough(const HoleDesign& design, int tx, int tz)
{
    // For a par 4 with a half width of 17 yards, a cell is 0 when its centre is under 29 yards
    // from the line, 1 under 53 yards, and 2 beyond. A par 3 has no fairway, so the 12-yard
    // minimum gives limits of 24 and 48 yards.
    const DesignPoint centre{(tx + 0.5) * CELL, (tz + 0.5) * CELL};
    const double corridor = std::max(design.fairwayHalfWidth, 12 * YARD);
    const double fromLine = ProjectOnRoute(design, centre).distance;
    if (fromLine < corridor + (12 * YARD))
        return 0;
    if (fromLine < corridor + (36 * YARD))
        return 1;
    return 2;
}

}  // namespace

int DesignLieAt(const HoleDesign& design, double x, double z)
{
    // The -1 from FeatureLie is what lets the rough in; rough lies are 0 to 2, so the sign alone
    // tells the cases apart.
    const int lie = FeatureLie(design, x, z);
    return lie >= 0 ? lie : CellRough(design, static_cast<int>(std::floor(x / CELL)), static_cast<int>(std::floor(z / CELL)));
}

double DesignHeightAt(const HoleDesign& design, double x, double z)
{
    // Starts from the plain land and pulls h toward one feature after another by a weight from 0
    // to 1. Each step works on the height the previous one left, so where features overlap the
    // order green, tees, patches decides the result.
    double h = LandHeight(design, x, z);
    const DesignPoint p{x, z};
    // The green: a tilted plane raised above the land, blending into it.
    const double greenLand = LandHeight(design, design.green.x, design.green.z);
    const double toGreen = Distance(p, design.green);
    // The factors 0.6 and 0.8 form a unit vector, so greenTilt is the change from centre to edge
    // along the slope: a tilt of 30 puts one edge 30 units up and the opposite one 30 down. The
    // minimum of 1.0 guards against a radius of 0.
    const double plane = greenLand + design.greenRise
                         + (design.greenTilt * (((x - design.green.x) * 0.6) + ((z - design.green.z) * 0.8))
                            / std::max(design.greenRadius, 1.0));
    // The full weight reaches 5 yards past the green, so the 4-yard apron lies on the same plane.
    // The blend is 25 yards (1100 units) wide, and wider once the rise passes 440 units, so that a
    // high green does not get a steep bank.
    const double greenWeight = Falloff(toGreen, design.greenRadius + (5 * YARD),
                                       design.greenRadius + (5 * YARD) + std::max(25 * YARD, design.greenRise * 2.5));
    h += (plane - h) * greenWeight;
    // Tee pads stand a little proud of the land.
    for (DesignPoint tee : {design.proTee, design.amateurTee}) {
        // The level part reaches 12 yards from the tee, which covers the 20 by 14 yard box except
        // for its extreme corners. On a par 3 the tees are 15 yards apart, so the pads overlap and
        // the amateur one, applied last, prevails near its centre.
        const double weight = Falloff(Distance(p, tee), 12 * YARD, 20 * YARD);
        h += ((LandHeight(design, tee.x, tee.z) + 15.0) - h) * weight;
    }
    // Ponds lie in hollows with a flat surface; bunkers are shallow pits.
    for (const DesignPatch& patch : design.patches) {
        const double d = Distance(p, patch.centre);
        // A pond sets the height, 40 units below the land at its centre, so its surface is flat
        // however the ground slopes; its banks take 8 yards outside the radius.
        if (patch.lie == 3) {
            const double surface = LandHeight(design, patch.centre.x, patch.centre.z) - 40.0;
            h += (surface - h) * Falloff(d, patch.radius, patch.radius + (8 * YARD));
        } else {
            // A bunker subtracts instead, so its floor follows the slope it lies on. It is 18
            // units deep out to 0.6 of the radius and rises to nothing at the edge.
            h -= 18.0 * Falloff(d, patch.radius * 0.6, patch.radius);
        }
    }
    return h;
}

RealisedHole RealiseHole(const HoleDesign& design)
{
    RealisedHole hole;
    const int blockSide = DESIGN_CELLS * DESIGN_BLOCKS_PER_CELL;
    hole.lies.resize(static_cast<size_t>(blockSide) * blockSide);
    // Worked out once per cell, so that the 64 blocks of a cell share one rough level and a cell
    // without features has a single ground type.
    std::vector<int> rough(DESIGN_CELLS * DESIGN_CELLS);
    for (int tz = 0; tz < DESIGN_CELLS; ++tz)
        for (int tx = 0; tx < DESIGN_CELLS; ++tx)
            rough[(tz * DESIGN_CELLS) + tx] = CellRough(design, tx, tz);
    for (int bz = 0; bz < blockSide; ++bz) {
        for (int bx = 0; bx < blockSide; ++bx) {
            const int lie = FeatureLie(design, (bx + 0.5) * BLOCK, (bz + 0.5) * BLOCK);
            // Whole-number division turns block coordinates into cell coordinates: block (13, 9)
            // in x and z lies in cell (1, 1), index 65.
            const int cell = ((bz / DESIGN_BLOCKS_PER_CELL) * DESIGN_CELLS) + (bx / DESIGN_BLOCKS_PER_CELL);
            hole.lies[(static_cast<size_t>(bz) * blockSide) + bx] = static_cast<uint8_t>(lie >= 0 ? lie : rough[cell]);
        }
    }
    // One more vertex than there are steps, 257 a side, so that the far edges of the map have
    // heights too.
    const int vertexSide = (DESIGN_CELLS * DESIGN_SAMPLES_PER_CELL) + 1;
    const double step = CELL / DESIGN_SAMPLES_PER_CELL;
    hole.heights.resize(static_cast<size_t>(vertexSide) * vertexSide);
    for (int r = 0; r < vertexSide; ++r)
        for (int c = 0; c < vertexSide; ++c)
            hole.heights[(static_cast<size_t>(r) * vertexSide) + c] = DesignHeightAt(design, c * step, r * step);
    hole.blocked.resize(DESIGN_CELLS * DESIGN_CELLS);
    hole.ambient.resize(DESIGN_CELLS * DESIGN_CELLS);
    for (int tz = 0; tz < DESIGN_CELLS; ++tz) {
        for (int tx = 0; tx < DESIGN_CELLS; ++tx) {
            const DesignPoint centre{(tx + 0.5) * CELL, (tz + 0.5) * CELL};
            const size_t i = (static_cast<size_t>(tz) * DESIGN_CELLS) + tx;
            hole.blocked[i] = InBorder(centre.x, centre.z) ? 1 : 0;
            // Louder near water, quieter at the edge of the grounds.
            int level = 128;
            for (const DesignPatch& patch : design.patches)
                if (patch.lie == 3 && Distance(centre, patch.centre) < patch.radius + (3 * CELL))
                    level = 208;
            // Tested after the water, so a border cell keeps 64 even when a pond is close.
            if (hole.blocked[i])
                level = 64;
            hole.ambient[i] = static_cast<uint8_t>(level);
        }
    }
    return hole;
}

int DesignYards(const HoleDesign& design)
{
    // Rounding the corners of the route to whole units changes a leg by at most about 1.4 units,
    // small against the 22 units of half a yard.
    return static_cast<int>(std::lround(RouteLength(design) / YARD));
}

bool MakeHoleDesign(const HolePlan& plan, HoleDesign* design, std::string* error)
{
    // Built in a local and moved to *design only at the end, so a plan that does not fit leaves
    // the caller's design untouched. turnBy needs an entry for each one in turnAt, and the turnAt
    // fractions are expected in rising order.
    HoleDesign d;
    // The multiplication wraps and spreads neighbouring seeds apart; seed 0 starts from state 7.
    Lcg random{plan.seed * 2654435761u + 7u};
    d.par = plan.par;
    d.fairwayLie = plan.fairwayLie;
    const double length = plan.yards * YARD;

    // The centre line, from a tee at the origin.
    double heading = plan.heading;
    DesignPoint at{0.0, 0.0};
    d.route.push_back(at);
    double done = 0.0;
    for (size_t i = 0; i < plan.turnAt.size(); ++i) {
        // Each leg runs from the previous turn to this one, and the heading changes only after its
        // corner is placed. Turns at 0.4 and 0.7 give legs of 0.4, 0.3 and, from the push after
        // the loop, 0.3 of the length.
        at = Along(at, heading, (plan.turnAt[i] - done) * length);
        d.route.push_back(at);
        done = plan.turnAt[i];
        heading += plan.turnBy[i];
    }
    d.route.push_back(Along(at, heading, (1.0 - done) * length));

    // Centre it on the map, with room around for rough and trees.
    const double margin = 35 * YARD;
    double minX = 1e18, maxX = -1e18, minZ = 1e18, maxZ = -1e18;
    for (DesignPoint p : d.route) {
        minX = std::min(minX, p.x - margin);
        maxX = std::max(maxX, p.x + margin);
        minZ = std::min(minZ, p.z - margin);
        maxZ = std::max(maxZ, p.z + margin);
    }
    // One cell inside the border on each side leaves 25520 units, or 580 yards. Less the two
    // 35-yard margins, the line may span 510 yards along each axis: a straight 520-yard hole fails
    // at heading 0 but fits at 45 degrees, where it spans about 368.
    const double low = (DESIGN_BORDER_CELLS + 1) * CELL;
    const double high = (DESIGN_CELLS - DESIGN_BORDER_CELLS - 1) * CELL;
    if (maxX - minX > high - low || maxZ - minZ > high - low) {
        if (error)
            *error = "hole of " + std::to_string(plan.yards) + " yards does not fit the map";
        return false;
    }
    // Moves the middle of the bounding box to the middle of the map. This must come before
    // anything is placed, as the tees, green, patches and targets are all derived from the shifted
    // route.
    const double shiftX = ((low + high) / 2.0) - ((minX + maxX) / 2.0);
    const double shiftZ = ((low + high) / 2.0) - ((minZ + maxZ) / 2.0);
    for (DesignPoint& p : d.route) {
        p.x = std::round(p.x + shiftX);
        p.z = std::round(p.z + shiftZ);
    }

    d.proTee = d.route.front();
    DesignPoint teeDirection{};
    d.amateurTee = RoutePoint(d, (plan.par == 3 ? 15 : 28) * YARD, &teeDirection);
    d.amateurTee = {std::round(d.amateurTee.x), std::round(d.amateurTee.z)};
    d.green = d.route.back();
    d.greenRadius = (plan.par == 3 ? 13 : plan.par == 4 ? 15 : 16) * YARD;
    d.greenRise = plan.greenRise;
    // The draws for tilt, amplitude, phase and wind come in this fixed order; swapping two of
    // these lines changes the hole.
    d.greenTilt = 20.0 + (random.Next() * 30.0);
    d.fairwayHalfWidth = plan.par == 3 ? 0.0 : (plan.par == 5 ? 19 : 17) * YARD;
    d.fairwayStart = plan.par == 3 ? 0.0 : 110 * YARD;
    d.baseHeight = 300.0;
    d.hillAmplitude = 90.0 + (random.Next() * 80.0);
    d.hillPhase = random.Next() * 6.0;
    // Next gives multiples of 1/65536 below 1, so this is a whole number from 0 to 65535.
    d.windDirection = static_cast<int32_t>(random.Next() * 65536.0);
    d.ambience = static_cast<uint8_t>(plan.seed % 4);

    // Pins spread over the green, away from its edge.
    for (int i = 0; i < plan.pinCount; ++i) {
        // The first pin sits at the centre and the others at 0.55 of the radius, evenly spaced
        // with up to one radian added to each. The first still uses up a draw.
        const double angle = ((2.0 * PI * i) / plan.pinCount) + random.Next();
        const double r = (i == 0 ? 0.0 : 0.55) * d.greenRadius;
        d.pins.push_back({std::round(d.green.x + (std::cos(angle) * r)), std::round(d.green.z + (std::sin(angle) * r))});
    }

    // Water.
    DesignPoint direction{};
    if (plan.water == HolePlan::CARRY) {
        const DesignPoint c = RoutePoint(d, plan.waterAt * length, &direction);
        // The second pond lies 25 yards to the left of the first and overlaps it, widening the
        // water on that side.
        d.patches.push_back({c, 30 * YARD, 3});
        d.patches.push_back({{c.x + (direction.z * 25 * YARD), c.z - (direction.x * 25 * YARD)}, 24 * YARD, 3});
        // The fairway resumes 6 yards past the far edge of the 30-yard pond, unless its usual
        // start is already farther on. With water at 0.4 of 400 yards it begins at 196 yards.
        d.fairwayStart = std::max(d.fairwayStart, (plan.waterAt * length) + (36 * YARD));
    } else if (plan.water == HolePlan::SIDE) {
        const DesignPoint c = RoutePoint(d, plan.waterAt * length, &direction);
        // With a radius of 24 yards this leaves 2 yards between fairway and water. The three ponds
        // stand 30 yards apart along the right of the line, close enough to join into one.
        const double off = d.fairwayHalfWidth + (26 * YARD);
        for (int k = -1; k <= 1; ++k) {
            const DesignPoint p{c.x + (direction.x * k * 30 * YARD) - (direction.z * off),
                                c.z + (direction.z * k * 30 * YARD) + (direction.x * off)};
            d.patches.push_back({p, 24 * YARD, 3});
        }
    } else if (plan.water == HolePlan::FRONT_OF_GREEN) {
        // The pond's centre is 24 yards short of the green and its radius 17, so 7 yards of ground
        // remain before the putting surface.
        const DesignPoint c = RoutePoint(d, length - d.greenRadius - (24 * YARD), &direction);
        d.patches.push_back({c, 17 * YARD, 3});
        d.patches.push_back({{c.x + (direction.z * 16 * YARD), c.z - (direction.x * 16 * YARD)}, 14 * YARD, 3});
    }

    // Bunkers: two or three by the green, one or two in the driving zone.
    RoutePoint(d, length - d.greenRadius, &direction);
    const DesignPoint side{-direction.z, direction.x};
    const double greenside = d.greenRadius + (5 * YARD);
    d.patches.push_back({{d.green.x + (side.x * greenside), d.green.z + (side.z * greenside)}, 7 * YARD, 7});
    // Left of the green and short of it. The factors 0.8 and 0.6 keep it at the same distance from
    // the centre as the first bunker.
    d.patches.push_back({{d.green.x - (side.x * greenside * 0.8) - (direction.x * greenside * 0.6),
                          d.green.z - (side.z * greenside * 0.8) - (direction.z * greenside * 0.6)},
                         6 * YARD, 8});
    if (plan.par == 3)
        d.patches.push_back({{d.green.x + (direction.x * greenside), d.green.z + (direction.z * greenside)},
                             5 * YARD, 9});
    if (plan.par >= 4) {
        // Takes 245 yards, or 60 percent of the length on holes under about 408 yards, so that
        // short par 4s keep the bunker well before the green.
        const double s = std::min(245.0 * YARD, length * 0.6);
        const DesignPoint c = RoutePoint(d, s, &direction);
        // The centre is a yard outside the fairway, so the 8-yard bunker bites 7 yards into its
        // right edge; the one for par 5s takes 8 yards on the left.
        const double off = d.fairwayHalfWidth + (1 * YARD);
        d.patches.push_back({{c.x - (direction.z * off), c.z + (direction.x * off)}, 8 * YARD, 6});
        if (plan.par == 5) {
            const DesignPoint c2 = RoutePoint(d, length - (110 * YARD), &direction);
            d.patches.push_back({{c2.x + (direction.z * off), c2.z - (direction.x * off)}, 9 * YARD, 6});
        }
    }

    // Waypoints: the corners of the line, the middle of long legs, and the green.
    for (size_t i = 1; i < d.route.size(); ++i) {
        // The midpoint of a leg over 320 yards goes in before the leg's end to keep playing order.
        // The tee is not a waypoint, and the last one is the green's centre.
        const double leg = Distance(d.route[i - 1], d.route[i]);
        if (leg > 320 * YARD)
            d.waypoints.push_back({std::round((d.route[i - 1].x + d.route[i].x) / 2.0),
                                   std::round((d.route[i - 1].z + d.route[i].z) / 2.0)});
        d.waypoints.push_back(d.route[i]);
    }

    // Targets along the line for the target challenge.
    for (int i = 0; i < plan.targetCount; ++i) {
        // Spreads the targets from 45 percent of the length to the green: four of them fall at
        // 0.45, 0.63, 0.82 and 1. The minimum of 1 keeps a single target from dividing by zero and
        // puts it at 0.45.
        const double s = length * (0.45 + ((0.55 * i) / std::max(1, plan.targetCount - 1)));
        DesignPoint p = RoutePoint(d, s, &direction);
        // Cycles through 8 yards left, on the line and 8 yards right.
        const double off = ((i % 3) - 1) * 8 * YARD;
        d.targets.push_back({std::round(p.x - (direction.z * off)), std::round(p.z + (direction.x * off))});
    }

    // Trees, bushes and rocks in the rough, clear of the line of play.
    for (int attempt = 0; attempt < 600 && d.objects.size() < 90; ++attempt) {
        // Braces evaluate their items from left to right, so x is drawn before z; ordinary
        // function arguments would not promise that order. The tree sizes below rely on the same
        // rule.
        const DesignPoint p{std::round(low + (random.Next() * (high - low))),
                            std::round(low + (random.Next() * (high - low)))};
        const RouteProjection onRoute = ProjectOnRoute(d, p);
        // On a par 4 this leaves a band from 27 to 70 yards from the line. The lie test at the end
        // rejects tees, sand, water and fairway, as rough does not go above 2.
        if (onRoute.distance < std::max(d.fairwayHalfWidth, 12 * YARD) + (10 * YARD)
            || onRoute.distance > 70 * YARD || Distance(p, d.green) < d.greenRadius + (22 * YARD)
            || Distance(p, d.proTee) < 18 * YARD || DesignLieAt(d, p.x, p.z) > 2)
            continue;
        bool clear = true;
        for (const DesignPatch& patch : d.patches)
            clear = clear && Distance(p, patch.centre) > patch.radius + (6 * YARD);
        for (const DesignObject& other : d.objects)
            clear = clear && Distance(p, other.at) > 7 * YARD;
        if (!clear)
            continue;
        // Drawn only for accepted points, and a tree draws twice more, so changing a placement
        // rule shifts all the objects after it. The shares are 75 percent trees, 18 percent bushes
        // and 7 percent rocks.
        const double pick = random.Next();
        if (pick < 0.75)
            d.objects.push_back({p, 0, static_cast<int32_t>(450 + (random.Next() * 350)),
                                 static_cast<int32_t>(110 + (random.Next() * 90))});
        else if (pick < 0.93)
            d.objects.push_back({p, 1, 90, 70});
        else
            d.objects.push_back({p, 3, 60, 50});
    }
    *design = std::move(d);
    return true;
}
