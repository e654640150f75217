/*
 * Builds the slope grid or the contour lines and hands them to the display library, and draws the
 * ball's trail as a ribbon. UpdateGreenOverlay takes the grid centre from CameraTarget, and
 * SetGreenLines picks which set of lines fills LineVertices and LineSegments. Grid and contours
 * share those two buffers, so filling one overwrites the other. DrawBallTrail stands apart: it
 * keeps nothing between calls and sends each quadrilateral as soon as its two edges are known.
 */
#include "simulation/view/green_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/fixed_math.h"
#include "platform/display/library_entries.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "simulation/view/camera.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/hole_map.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"

WorldVertex LineVertices[LINE_BUFFER_SIZE];
LineSegment LineSegments[LINE_BUFFER_SIZE];
uint8_t ShowGreenOverlay = 1;
uint8_t ShowTrail = 0;
uint8_t TrailAllowed = 1;

namespace {

constexpr int LIE_GREEN = 4;
constexpr int TRAIL_SAMPLES = 50;

struct GridCentre {
    int16_t x, z;
};

GridCentre Centre;

// WorldVertex takes x, z and then the height, while the arguments here come as x, height, z.
WorldVertex TrailVertex(float x, float h, float z)
{
    return WorldVertex{x, z, h, {0, 255, 255, 255}};
}

struct LibraryPoint {
    float x, h, z;
};

// Scales game units by 8192 / 440 and mirrors z: a z of 440 becomes 524288 - 8192 = 516096.
// BuildGreenGrid uses the same mapping, and the two must agree for trail and grid to lie on the
// same ground.
LibraryPoint ToLibrary(const TrajectoryPoint& p)
{
    return {p.x * 8192.0f / 440.0f, p.height * 8192.0f / 440.0f, 524288.0f - p.z * 8192.0f / 440.0f};
}

}  // namespace

void UpdateGreenOverlay()
{
    if (GridMode == 0 || !ShowGreenOverlay)
        return;
    Centre = {static_cast<int16_t>(CameraTarget.x), static_cast<int16_t>(CameraTarget.z)};
    if (LieAt(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z)) == LIE_GREEN) {
        // On the green the value 2 in GridMode asks for the overlay, elsewhere the value 1 does.
        // Contours are chosen only on the green; off it the grid is the one choice.
        if (GridMode & 2)
            SetGreenLines(GameOptions.gridContours ? 1 : 0);
    } else if (GridMode & 1) {
        SetGreenLines(0);
    }
}

void SetGreenLines(int kind)
{
    if (kind == 0) {
        BuildGreenGrid();
        SetGridLines();
    } else if (kind == 1) {
        SetContourLines();
    }
}

void BuildGreenGrid()
{
    const int32_t a = CameraYaw16;
    // The shifts leave whole game units. (ss, cc) is the step from one row to the next, and (-cc,
    // ss), at right angles to it, the step within a row.
    const float ss = static_cast<float>(((-Sin16(a)) >> 8) * 103 >> 8);
    const float cc = static_cast<float>((Cos16(a) >> 8) * 103 >> 8);
    // Chosen so that row 1, point 8 falls on Centre: x0 + ss - 8 * cc is Centre.x and z0 + cc + 8
    // * ss is Centre.z. One row lies on one side of the centre and 16 on the other.
    const float x0 = Centre.x - ss + 8 * cc;
    const float z0 = Centre.z - 8 * ss - cc;
    for (int i = 0; i < GRID_SIDE; ++i) {
        float px = x0 + ss * i;
        float pz = z0 + cc * i;
        for (int j = 0; j < GRID_SIDE; ++j) {
            const int32_t ground = GroundHeight(static_cast<int32_t>(px), static_cast<int32_t>(pz));
            LineVertices[GRID_SIDE * i + j] =
                WorldVertex{px * 8192.0f / 440.0f, 524288.0f - pz * 8192.0f / 440.0f, ground * 8192.0f / 440.0f, {}};
            px -= cc;
            pz += ss;
        }
    }
}

// Numbers the point of row i and column j as 18 * i + j, which must match the order in which
// BuildGreenGrid stores them. Each pair of loops adds 18 * 17 = 306 segments.
void SetGridLines()
{
    int n = 0;
    for (uint32_t i = 0; i < GRID_SIDE; ++i)
        for (uint32_t j = 0; j + 1 < GRID_SIDE; ++j)
            LineSegments[n++] = {GRID_SIDE * i + j, GRID_SIDE * i + j + 1, static_cast<uint32_t>(GridLineColour)};
    for (uint32_t j = 0; j < GRID_SIDE; ++j)
        for (uint32_t i = 0; i + 1 < GRID_SIDE; ++i)
            LineSegments[n++] = {GRID_SIDE * i + j, GRID_SIDE * (i + 1) + j, static_cast<uint32_t>(GridLineColour)};
    LibraryEntries.SetLines_(LineVertices, GRID_VERTEX_COUNT, LineSegments, GRID_SEGMENT_COUNT);
}

void SetContourLines()
{
    const ContourSet* set = CurrentContourSet;
    if (!set)
        return;
    const int points = std::min<int>(set->pointCount, LINE_BUFFER_SIZE);
    for (int i = 0; i < points; ++i) {
        const ContourPoint& p = set->points[i];
        // Contour points go over as stored, without the scaling that grid points get.
        LineVertices[i] = WorldVertex{static_cast<float>(p.x), static_cast<float>(p.z), static_cast<float>(p.height), {}};
    }
    // A segment naming a point that was not handed over would send the library past
    // the end of the points.
    int segments = 0;
    for (int i = 0; i < set->segmentCount && segments < LINE_BUFFER_SIZE; ++i) {
        const ContourSegment& s = set->segments[i];
        if (s.first >= points || s.second >= points)
            continue;
        LineSegments[segments++] = {s.first, s.second, static_cast<uint32_t>(GridLineColour)};
    }
    LibraryEntries.SetLines_(LineVertices, points, LineSegments, segments);
}

// Tests neither ShowTrail nor TrailAllowed, so the caller has to.
void DrawBallTrail(const TrajectoryPoint* trajectory, int count, int resultClass)
{
    if (count <= 0)
        return;
    const int c = std::clamp(resultClass, 0, 3);
    int colour = OverlayColours[c];
    const uint8_t* glass = OverlayGlass[c].entries;
    const TrajectoryPoint& p0 = trajectory[0];
    const TrajectoryPoint& p1 = trajectory[count > 1 ? 1 : 0];
    // The point one step before the path, along its first step.
    const int32_t beforeX = 2 * p0.x - p1.x, beforeZ = 2 * p0.z - p1.z;
    LibraryPoint v{beforeX * 8192.0f / 440.0f, GroundHeightIfLoaded(p0.x, p0.z) * 8192.0f / 440.0f,
                   524288.0f - beforeZ * 8192.0f / 440.0f};
    int previousIndex = -1;
    WorldVertex previousLeft = TrailVertex(v.x, v.h, v.z), previousRight = previousLeft;
    const bool shaded = GameOptions.ballTrailOn != 0 && !TheShotSettings.putting;
    for (int k = 0; k < TRAIL_SAMPLES; ++k) {
        // Spreads the samples over the path, reaching the last point at k = 48. With 10 points, k
        // = 0 to 5 give index 0 and k = 6 gives 54 / 48 = 1; the repeats are skipped below.
        const int idx = std::min<int>(static_cast<int>((static_cast<uint32_t>(k) * (count - 1)) / 48), count - 1);
        if (idx <= previousIndex)
            continue;
        const TrajectoryPoint& p = trajectory[idx];
        const LibraryPoint a = ToLibrary(p);
        if (shaded) {
            // A relative height of 128 gives 1280 >> 8 = shade 5; the clamp keeps heights beyond
            // the cell within the ten shades.
            const int s = std::clamp((RelativeHeightInCell(p.x, p.z, p.height) * 10) >> 8, 0, 9);
            colour = OverlayRampColours[c][s];
            glass = OverlayRampGlass[c][s].entries;
        }
        const float dx = a.x - v.x, dz = a.z - v.z;
        const float length = std::sqrt(dx * dx + dz * dz);
        // Coinciding points have no direction: the ribbon has no width there.
        float nx = 0.0f, nz = 0.0f;
        if (length > 0.0f) {
            // The step turned by a right angle and stretched to 65536, so dividing by 275 puts
            // each edge about 238 library units from the path.
            nx = dz / (length / 65536.0f);
            nz = -dx / (length / 65536.0f);
        }
        float wx, wz;
        if (k <= 40) {
            wx = nx / 275.0f;
            wz = nz / 275.0f;
        } else {
            // Narrows the tail: k = 45 leaves 4 tenths of the full width, k = 48 one tenth.
            wx = nx * (49 - k) / 2750.0f;
            wz = nz * (49 - k) / 2750.0f;
        }
        const WorldVertex right = TrailVertex(a.x + wx, a.h, a.z + wz);
        const WorldVertex left = TrailVertex(a.x - wx, a.h, a.z - wz);
        // The first sample only supplies an edge to start from. v stays at the point before the
        // path, so the next sample takes its direction from there.
        if (previousIndex < 0) {
            previousIndex = idx;
            previousRight = right;
            previousLeft = left;
            continue;
        }
        // Leaves v and the previous edge alone, so the next distinct sample joins on to the last
        // edge kept.
        if (a.x == v.x && a.z == v.z)
            continue;
        previousIndex = idx;
        const WorldVertex quad[4] = {right, left, previousLeft, previousRight};
        LibraryEntries.PlacePolyInWorld_(quad, 4, colour, glass, 0, 1, 11);
        previousRight = right;
        previousLeft = left;
        v = a;
    }
}

void ResetGreenOverlayGlobals()
{
    // The line buffers are not cleared, as SetGreenLines refills what it hands over.
    ShowGreenOverlay = 1;
    ShowTrail = 0;
    TrailAllowed = 1;
    Centre = {};
}
