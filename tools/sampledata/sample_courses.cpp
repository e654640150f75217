/*
 * Lays out the sample courses and writes them as game files. Plans come from a hand-made table or
 * a seeded generator, and each becomes a HoleDesign; the finished set is built once and shared
 * through SampleCourses(). WriteSampleCourses walks that set and has BuildHoleFiles turn each
 * design into a hole map and a terrain file. The holes of a course place their cells in one
 * GroundTileLibrary, so its bytes are written after the course's last hole. An empty route is
 * taken as a design that did not fit and stops the writing.
 */
#include "tools/sampledata/sample_courses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "scene/terrain/terrain_format.h"

namespace {

// Side of a map cell in world units, used to find an object's cell: x 900 gives 900 / 440, cut to
// column 2.
constexpr double CELL = 440.0;

// The 18 holes of the sample course: par, yards, heading, turns, water, green rise.
std::vector<HolePlan> CoursePlans()
{
    using W = HolePlan;
    // Values follow the member order of HolePlan: the fourth row is par 5, 520 yards, heading 200,
    // a turn of 35 at 0.55, side water at 0.35, no rise, lie 10, four pins, no targets, seed 4. A
    // negative turn bends left.
    return {
        {4, 380, 0, {}, {}, W::NONE, 0, 0, 5, 4, 0, 1},
        {4, 410, 20, {0.6}, {-40}, W::NONE, 0, 0, 5, 4, 0, 2},          // dogleg left
        {3, 165, 90, {}, {}, W::NONE, 0, 300, 5, 4, 0, 3},              // elevated green
        {5, 520, 200, {0.55}, {35}, W::SIDE, 0.35, 0, 10, 4, 0, 4},     // dogleg right, water beside
        {4, 360, 300, {}, {}, W::CARRY, 0.22, 0, 5, 4, 0, 5},           // carry over water
        {3, 190, 45, {}, {}, W::FRONT_OF_GREEN, 0, 60, 14, 4, 0, 6},
        {4, 430, 150, {0.62}, {30}, W::NONE, 0, 0, 5, 4, 0, 7},         // dogleg right
        {5, 540, 40, {0.4, 0.75}, {-25, 35}, W::NONE, 0, 0, 10, 4, 0, 8},  // double dogleg
        {4, 400, 240, {}, {}, W::SIDE, 0.55, 0, 5, 4, 0, 9},
        {4, 390, 330, {0.58}, {-38}, W::NONE, 0, 0, 14, 4, 0, 10},      // dogleg left
        {3, 150, 120, {}, {}, W::NONE, 0, 260, 5, 4, 0, 11},            // elevated green
        {5, 500, 60, {}, {}, W::CARRY, 0.12, 0, 10, 4, 0, 12},
        {4, 340, 180, {0.5}, {30}, W::NONE, 0, 0, 5, 4, 0, 13},
        {4, 420, 270, {}, {}, W::NONE, 0, 0, 14, 4, 0, 14},
        {3, 210, 200, {}, {}, W::FRONT_OF_GREEN, 0, 0, 5, 4, 0, 15},    // carry to the green
        {5, 530, 140, {0.6}, {-30}, W::NONE, 0, 0, 10, 4, 0, 16},
        {4, 370, 20, {}, {}, W::SIDE, 0.6, 0, 5, 4, 0, 17},
        {4, 440, 160, {0.55}, {32}, W::SIDE, 0.75, 0, 14, 4, 0, 18},    // dogleg right with water
    };
}

// Makes the plan exactly as given, with no second try. A failure is printed and the design still
// returned; WriteSampleCourses later looks at its route.
HoleDesign Design(const HolePlan& plan)
{
    HoleDesign design;
    std::string error;
    if (!MakeHoleDesign(plan, &design, &error))
        std::fprintf(stderr, "sampledata: %s\n", error.c_str());
    return design;
}

CourseEntry Entry(uint8_t number, int8_t kind, const char* folder, const char* name, const char* extra)
{
    CourseEntry entry;
    entry.number = number;
    entry.kind = kind;
    entry.folder = folder;
    entry.name = name;
    entry.extraText = extra;
    return entry;
}

// The other normal courses: their pars hole by hole and the character of their holes.
struct CourseStyle {
    uint8_t number;
    const char* folder;
    const char* name;
    int pars[18];
    double waterShare;   // of the holes, about
    double doglegShare;
    int fairwayLie;
    // Starts the generator and also numbers the holes: 200 gives them seeds 201 to 218, clear of
    // the next course's 301 to 318.
    uint32_t seed;
};

const CourseStyle OTHER_COURSES[] = {
    {2, "HERON", "Heron Marsh", {4, 5, 3, 4, 4, 3, 5, 4, 4, 4, 3, 5, 4, 4, 3, 4, 5, 4}, 0.6, 0.35, 5, 200},
    {3, "KESTREL", "Kestrel Downs", {4, 4, 3, 5, 4, 4, 3, 4, 4, 5, 4, 3, 4, 4, 4, 3, 4, 5}, 0.25, 0.5, 10, 300},
    {4, "PINECRST", "Pinecrest Ridge", {4, 3, 4, 4, 5, 4, 3, 4, 4, 4, 4, 3, 4, 5, 4, 3, 4, 4}, 0.2, 0.6, 14, 400},
    {5, "SALTMRSH", "Saltmarsh Dunes", {5, 4, 4, 3, 4, 4, 5, 3, 4, 4, 3, 4, 5, 4, 4, 3, 4, 5}, 0.45, 0.3, 5, 500},
    {8, "WILLOWBK", "Willowbrook Park", {4, 4, 4, 3, 5, 4, 4, 3, 4, 4, 5, 3, 4, 4, 3, 4, 4, 4}, 0.35, 0.45, 10, 800},
};

// A small fixed generator, so that every run lays out the same holes.
struct PlanRandom {
    uint32_t state;
    // Steps the 32-bit state, which may wrap, and turns bits 8 to 23 into a fraction from 0 to
    // just below 1. Seed 200 gives 60789 / 65536, about 0.928.
    double Next()
    {
        state = (state * 1103515245u) + 12345u;
        return static_cast<double>((state >> 8) & 0xFFFF) / 65536.0;
    }
    double Between(double low, double high) { return low + ((high - low) * Next()); }
};

// The draws come in a fixed order, some only under a condition, so adding, removing or moving one
// changes what is drawn after it for the rest of the course.
std::vector<HolePlan> StylePlans(const CourseStyle& style)
{
    PlanRandom random{style.seed};
    std::vector<HolePlan> plans;
    double heading = random.Between(0, 360);
    for (int h = 0; h < 18; ++h) {
        HolePlan plan{};
        plan.par = style.pars[h];
        plan.yards = static_cast<int>(plan.par == 3   ? random.Between(140, 215)
                                      : plan.par == 4 ? random.Between(335, 450)
                                                      : random.Between(485, 550));
        // Each hole turns 70 to 200 degrees on from the last, wrapped at 360: 330 and 100 give 70.
        // Only the plan's copy is rounded.
        heading = std::fmod(heading + random.Between(70, 200), 360.0);
        plan.heading = std::round(heading);
        // A par 3 fails the first test and uses up no draw here, so the pars also shape the
        // sequence.
        if (plan.par > 3 && random.Next() < style.doglegShare) {
            const double side = random.Next() < 0.5 ? -1 : 1;
            if (plan.par == 5 && random.Next() < 0.4) {
                plan.turnAt = {0.4, 0.72};
                // The second turn goes against the first, such as -25 then 30. Braces evaluate
                // left to right, which fixes the order of the two draws.
                plan.turnBy = {side * random.Between(20, 30), -side * random.Between(25, 35)};
            } else {
                plan.turnAt = {random.Between(0.5, 0.62)};
                plan.turnBy = {side * random.Between(25, 40)};
            }
        }
        plan.water = HolePlan::NONE;
        if (random.Next() < style.waterShare) {
            if (plan.par == 3)
                plan.water = HolePlan::FRONT_OF_GREEN;
            else if (random.Next() < 0.4) {
                plan.water = HolePlan::CARRY;
                plan.waterAt = random.Between(0.12, 0.24);
            } else {
                plan.water = HolePlan::SIDE;
                plan.waterAt = random.Between(0.35, 0.7);
            }
        }
        plan.greenRise = plan.par == 3 && random.Next() < 0.4 ? random.Between(150, 300) : 0;
        plan.fairwayLie = style.fairwayLie;
        plan.pinCount = 4;
        plan.targetCount = 0;
        plan.seed = style.seed + static_cast<uint32_t>(h) + 1;
        plans.push_back(plan);
    }
    return plans;
}

// A plan that does not fit the map loses its turns, then length, until it does.
HoleDesign FittedDesign(HolePlan plan)
{
    HoleDesign design;
    std::string error;
    if (MakeHoleDesign(plan, &design, &error))
        return design;
    plan.turnAt.clear();
    plan.turnBy.clear();
    // The straight hole is tried at full length first, then 20 yards shorter each time. From 165
    // yards the tries are 165, 145 and 125; 105 ends the loop untried. If none fits, the last
    // try's design is returned.
    while (plan.yards > 120 && !MakeHoleDesign(plan, &design, &error))
        plan.yards -= 20;
    return design;
}

SampleCourse NormalCourse(uint8_t number, const char* folder, const char* name, int libraryCourse,
                          const std::vector<HolePlan>& plans, bool fit)
{
    SampleCourse course;
    course.entry = Entry(number, 0, folder, name, "Birdwood Golf Club");
    for (size_t i = 0; i < plans.size(); ++i) {
        SampleHole hole{static_cast<int>(i + 1), libraryCourse, static_cast<int>(i + 1),
                        fit ? FittedDesign(plans[i]) : Design(plans[i])};
        // Par and yards come from the design, not the plan, because fitting may have shortened the
        // hole. They must be read before the hole is moved away.
        course.entry.slots.push_back({static_cast<int16_t>(hole.design.par), static_cast<int16_t>(DesignYards(hole.design))});
        course.holes.push_back(std::move(hole));
    }
    return course;
}

std::vector<SampleCourse> MakeSampleCourses()
{
    std::vector<SampleCourse> courses;
    courses.push_back(NormalCourse(1, "BIRDWOOD", "Birdwood Links", 1, CoursePlans(), false));
    for (const CourseStyle& style : OTHER_COURSES)
        courses.push_back(NormalCourse(style.number, style.folder, style.name, style.number, StylePlans(style), true));

    // Every hole of the practice course plays hole 5, library course 0.
    SampleCourse practice;
    practice.entry = Entry(SAMPLE_PRACTICE_COURSE, 1, "PRACTICE", "Practice Ground", "Birdwood Golf Club");
    SampleHole range{5, 0, 5, Design({4, 400, 0, {}, {}, HolePlan::SIDE, 0.5, 0, 5, 6, 0, 21})};
    // The 18 slots repeat the figures of the one stored hole, so they are filled before it is
    // moved into the course.
    for (int i = 0; i < 18; ++i)
        practice.entry.slots.push_back({static_cast<int16_t>(range.design.par), static_cast<int16_t>(DesignYards(range.design))});
    practice.holes.push_back(std::move(range));
    courses.push_back(std::move(practice));

    // Every hole of the target course plays hole 2, library course 0.
    SampleCourse targets;
    targets.entry = Entry(SAMPLE_TARGET_COURSE, 2, "TARGETS", "Target Challenge", "Birdwood Golf Club");
    HolePlan targetPlan{4, 300, 90, {}, {}, HolePlan::NONE, 0, 0, 10, 4, 7, 22};
    SampleHole field{2, 0, 2, Design(targetPlan)};
    for (int i = 0; i < 18; ++i)
        targets.entry.slots.push_back({static_cast<int16_t>(field.design.par), static_cast<int16_t>(DesignYards(field.design))});
    targets.holes.push_back(std::move(field));
    courses.push_back(std::move(targets));
    return courses;
}

// Contour lines of the land around a pin: iso-height segments on a 16 by 16 grid.
HoleMapContent::Contour PinContours(const HoleDesign& design, DesignPoint pin)
{
    // Sixteen squares of 55 units span 880, so the grid reaches 440 to each side of the pin and
    // needs 17 heights a side.
    constexpr int N = 16;
    constexpr double STEP = 55.0;
    double heights[N + 1][N + 1];
    const double originX = pin.x - ((N / 2) * STEP);
    const double originZ = pin.z - ((N / 2) * STEP);
    double low = 1e18, high = -1e18;
    for (int r = 0; r <= N; ++r)
        for (int c = 0; c <= N; ++c) {
            heights[r][c] = DesignHeightAt(design, originX + (c * STEP), originZ + (r * STEP));
            low = std::min(low, heights[r][c]);
            high = std::max(high, heights[r][c]);
        }
    HoleMapContent::Contour set;
    // Aims at about eight levels, no closer than 2 units apart. Heights from 10 to 50 give a
    // spacing of 5 and levels 12.5, 17.5 and so on to 47.5. Level ground yields no lines.
    const double spacing = std::max(2.0, (high - low) / 8.0);
    for (double level = (std::floor(low / spacing) + 0.5) * spacing; level < high; level += spacing) {
        for (int r = 0; r < N; ++r) {
            for (int c = 0; c < N; ++c) {
                // Crossings of the level on the square's four edges, in order.
                const double corner[4] = {heights[r][c], heights[r][c + 1], heights[r + 1][c + 1], heights[r + 1][c]};
                const double cx[4] = {0, 1, 1, 0};
                const double cz[4] = {0, 0, 1, 1};
                std::vector<ContourPoint> crossings;
                for (int e = 0; e < 4; ++e) {
                    const double a = corner[e] - level;
                    const double b = corner[(e + 1) % 4] - level;
                    // A corner exactly on the level counts as above it. So a square has 0, 2 or 4
                    // crossings, and past this test a and b differ, which keeps the division from
                    // being by zero.
                    if ((a < 0) == (b < 0))
                        continue;
                    // Share of the edge before the crossing: heights 10 and 14 with level 13 give
                    // -3 / -4, or 0.75.
                    const double t = a / (a - b);
                    const double x = originX + ((c + cx[e] + ((cx[(e + 1) % 4] - cx[e]) * t)) * STEP);
                    const double z = originZ + ((r + cz[e] + ((cz[(e + 1) % 4] - cz[e]) * t)) * STEP);
                    crossings.push_back({static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(z)),
                                         static_cast<int32_t>(std::lround(level))});
                }
                // Crossings are joined two by two in edge order, so four make two segments. Once
                // 900 points are held, further segments are dropped; levels are taken upward, so
                // the higher ones go first.
                for (size_t k = 0; k + 1 < crossings.size() && set.points.size() + 2 <= 900; k += 2) {
                    const uint16_t first = static_cast<uint16_t>(set.points.size());
                    set.points.push_back(crossings[k]);
                    set.points.push_back(crossings[k + 1]);
                    set.segments.push_back({first, static_cast<uint16_t>(first + 1)});
                }
            }
        }
    }
    return set;
}

WaypointRecord Record(DesignPoint p)
{
    return {static_cast<int32_t>(std::lround(p.x)), static_cast<int32_t>(std::lround(p.z))};
}

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid and later
// calls do no work.
const std::vector<SampleCourse>& SampleCourses()
{
    static const std::vector<SampleCourse> courses = MakeSampleCourses();
    return courses;
}

// Also adds to the shared library: the map's cells refer to tiles placed there, so map and library
// file must be written from the same run.
HoleFiles BuildHoleFiles(const HoleDesign& design, GroundTileLibrary* tiles)
{
    const RealisedHole real = RealiseHole(design);
    HoleFiles files;
    HoleMapContent& map = files.map;
    const int blockSide = DESIGN_CELLS * DESIGN_BLOCKS_PER_CELL;
    const int vertexSide = (DESIGN_CELLS * DESIGN_SAMPLES_PER_CELL) + 1;

    // Objects grouped by the cell that holds them.
    std::vector<DesignObject> objects = design.objects;
    // Numbers cells row by row, like index below. Objects must lie within the map, or the scan
    // over the cells cannot match them.
    auto cellOf = [](const DesignObject& o) {
        return (static_cast<int>(o.at.z / CELL) * DESIGN_CELLS) + static_cast<int>(o.at.x / CELL);
    };
    // Grouping lets a cell name its objects by a first index and a count; the stable sort keeps
    // the design's order within a cell.
    std::stable_sort(objects.begin(), objects.end(),
                     [&](const DesignObject& a, const DesignObject& b) { return cellOf(a) < cellOf(b); });
    for (const DesignObject& o : objects)
        map.objects.push_back({o.kind, o.top, o.radius, 0, static_cast<int32_t>(std::lround(o.at.x)),
                               static_cast<int32_t>(std::lround(o.at.z))});

    map.cells.resize(DESIGN_CELLS * DESIGN_CELLS);
    size_t nextObject = 0;
    for (int tz = 0; tz < DESIGN_CELLS; ++tz) {
        for (int tx = 0; tx < DESIGN_CELLS; ++tx) {
            const int index = (tz * DESIGN_CELLS) + tx;
            std::vector<uint8_t> blocks(DESIGN_BLOCKS_PER_CELL * DESIGN_BLOCKS_PER_CELL);
            for (int bz = 0; bz < DESIGN_BLOCKS_PER_CELL; ++bz)
                for (int bx = 0; bx < DESIGN_BLOCKS_PER_CELL; ++bx)
                    blocks[(bz * DESIGN_BLOCKS_PER_CELL) + bx] =
                        real.lies[((static_cast<size_t>(tz) * DESIGN_BLOCKS_PER_CELL + bz) * blockSide)
                                  + (tx * DESIGN_BLOCKS_PER_CELL) + bx];
            const GroundTileLibrary::Placement placed = tiles->Place(blocks);
            // The cell's height range holds every height the terrain gives inside it.
            double low = 1e18, high = -1e18;
            for (int r = 0; r <= DESIGN_SAMPLES_PER_CELL; ++r)
                for (int c = 0; c <= DESIGN_SAMPLES_PER_CELL; ++c) {
                    const double h = real.heights[(static_cast<size_t>(tz * DESIGN_SAMPLES_PER_CELL + r) * vertexSide)
                                                  + (tx * DESIGN_SAMPLES_PER_CELL) + c];
                    low = std::min(low, h);
                    high = std::max(high, h);
                }
            MapTile cell{};
            // Taken two samples in from the cell's low corner on both axes, so a cell needs at
            // least two samples a side.
            cell.baseHeight = static_cast<int32_t>(std::lround(
                real.heights[(static_cast<size_t>(tz * DESIGN_SAMPLES_PER_CELL + 2) * vertexSide)
                             + (tx * DESIGN_SAMPLES_PER_CELL) + 2]));
            cell.groundTile = placed.tile;
            cell.swap = placed.swap;
            cell.flipZ = placed.flipZ;
            cell.flipX = placed.flipX;
            cell.blocked = real.blocked[index];
            cell.ambientLevel = real.ambient[index];
            // The cursor works because cells are visited in sorted order. With objects in cells 3,
            // 3 and 7, cell 3 gets first 0 and count 2, cell 4 first 2 and count 0, cell 7 first 2
            // and count 1.
            cell.firstObject = static_cast<int16_t>(nextObject);
            while (nextObject < objects.size() && cellOf(objects[nextObject]) == index)
                ++nextObject;
            cell.objectCountInCell = static_cast<int16_t>(nextObject - cell.firstObject);
            // Rounded outward and widened by 2: a low of 10.4 is stored as 8, a high of 17.2 as
            // 20.
            cell.lowHeight = static_cast<int32_t>(std::floor(low)) - 2;
            cell.highHeight = static_cast<int32_t>(std::ceil(high)) + 2;
            cell.spare2 = 100;
            map.cells[index] = cell;
        }
    }

    map.tees.push_back({1, static_cast<int32_t>(std::lround(design.proTee.x)), static_cast<int32_t>(std::lround(design.proTee.z))});
    map.tees.push_back({0, static_cast<int32_t>(std::lround(design.amateurTee.x)),
                        static_cast<int32_t>(std::lround(design.amateurTee.z))});
    for (DesignPoint pin : design.pins) {
        const WaypointRecord p = Record(pin);
        map.pins.push_back({p.x, p.z});
        // Pushed together with its pin, so that both have the same index.
        map.contours.push_back(PinContours(design, pin));
    }
    for (DesignPoint p : design.waypoints)
        map.waypoints.push_back(Record(p));
    for (DesignPoint p : design.targets)
        map.targets.push_back(Record(p));
    map.windDirection = design.windDirection;
    map.ambience = design.ambience;
    // Needs the finished object list. Heights and lies are the arrays the cells were filled from,
    // so map and terrain agree.
    files.terrain = TerrainBytes(DESIGN_CELLS, DESIGN_SAMPLES_PER_CELL, DESIGN_BLOCKS_PER_CELL, real.heights, real.lies,
                                 map.objects);
    return files;
}

bool WriteSampleCourses(const std::string& installFolder, std::string* error)
{
    const std::string root = installFolder + "/";
    std::vector<CourseEntry> entries;
    for (const SampleCourse& course : SampleCourses()) {
        entries.push_back(course.entry);
        // A fresh library for each course, since the tile numbers in its maps refer to its own
        // "detect.gnd".
        GroundTileLibrary tiles;
        for (const SampleHole& hole : course.holes) {
            if (hole.design.route.empty()) {
                if (error)
                    *error = "a sample hole of " + course.entry.name + " does not fit its map";
                return false;
            }
            const HoleFiles files = BuildHoleFiles(hole.design, &tiles);
            char mapName[32];
            std::snprintf(mapName, sizeof mapName, "/hole%02d.MAP", hole.mapNumber);
            char terrainName[32];
            // Course 1, hole 5 gives C01H05.TER. The courses share this folder, so the two numbers
            // must keep names apart: practice and target both use course 0, with holes 5 and 2.
            std::snprintf(terrainName, sizeof terrainName, "C%02dH%02d.TER", hole.libraryCourse, hole.libraryHole);
            if (!WriteBytes(root + course.entry.folder + mapName, HoleMapBytes(files.map), error)
                || !WriteBytes(root + "GOLFDATA/TERRAIN/" + terrainName, files.terrain, error))
                return false;
        }
        if (!WriteBytes(root + course.entry.folder + "/detect.gnd", tiles.Bytes(), error))
            return false;
    }
    // Written last, once the files of the listed courses are in place. Entries keep the order of
    // SampleCourses(): 1 to 5, 8, 6, 7.
    return WriteBytes(root + "DATA/COURSES.DAT", CourseListBytes(entries), error);
}
