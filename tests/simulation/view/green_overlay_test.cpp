// The green grid, the contour lines and the ball trail as handed to the library.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "session/game_options.h"
#include "session/game_setup.h"
#include "simulation/view/camera.h"
#include "simulation/view/green_overlay.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/hole_map.h"
#include "simulation/physics/shot_records.h"
#include "tests/fixtures/play_view.h"
#include "tests/fixtures/recording_library.h"
#include "tests/fixtures/test_hole.h"

namespace {

constexpr int16_t BALL_X = 14000, BALL_Z = 14000;

// The ball lies on a square of lie 4 surrounded by lie 5, on a slope that rises with x alone, so a
// vertex's height reveals its x. The line colour 77 is only a marker to recognise in the recorded
// segments.
class GreenOverlayTest : public ::testing::Test {
protected:
    TestHole hole;
    RecordingLibrary library;
    std::vector<ContourPoint> points;
    std::vector<ContourSegment> segments;
    ContourSet contours{};

    void SetUp() override
    {
        ResetPlayViewGlobals();
        hole.FillLie(5);
        hole.SetLieRect(13000, 13000, 15000, 15000, 4);
        hole.SetHeight([](double x, double) { return x / 100.0; });
        hole.Load(14000, 10000);
        TheBallPosition = {BALL_X, 0, BALL_Z};
        CameraTarget = {BALL_X, BALL_Z};
        GridLineColour = 77;
    }

    // Point i is (i, 2i, 3i), so a coordinate tells which point was handed over. Segment ends stay
    // below 900 and below the point count, so the cap of 950 points drops none of them. The set
    // points into the two vectors, and they must not be resized while it is in use.
    void MakeContours(int pointCount, int segmentCount)
    {
        points.resize(pointCount);
        segments.resize(segmentCount);
        for (int i = 0; i < pointCount; ++i)
            points[i] = {i, 2 * i, 3 * i};
        for (int i = 0; i < segmentCount; ++i)
            segments[i] = {static_cast<uint16_t>(i % 900 % pointCount), static_cast<uint16_t>((i + 1) % 900 % pointCount)};
        contours = {static_cast<uint16_t>(segmentCount), static_cast<uint16_t>(pointCount), segments.data(),
                    points.data()};
        CurrentContourSet = &contours;
    }

    // Tells grid and contours apart by the number of vertices, which works as long as a test's
    // contour set has a different size.
    std::string Handed()
    {
        if (library.Count("SetLines_") == 0)
            return "nothing";
        return library.Calls("SetLines_")[0].args[0] == GRID_VERTEX_COUNT ? "grid" : "contours";
    }
};

// Runs straight north from the ball. Even 200 points 100 apart end at z -5900, which still fits in
// 16 bits.
std::vector<TrajectoryPoint> StraightPath(int n, int16_t step)
{
    std::vector<TrajectoryPoint> path(n);
    for (int i = 0; i < n; ++i)
        path[i] = {static_cast<int16_t>(BALL_X), 0, static_cast<int16_t>(BALL_Z - step * i)};
    return path;
}

// Horizontal distance only, so a slope between the two edges does not count.
float Width(const WorldVertex& right, const WorldVertex& left)
{
    return std::hypot(right.x - left.x, right.z - left.z);
}

}  // namespace

// Bit 0 of the mode turns the overlay on off the green and bit 1 turns it on when the ball is on
// it, so mode 3 does both. Contours replace the grid only on the green: off it, the grid is drawn
// even with contours chosen.
TEST_F(GreenOverlayTest, GridModeByLie)
{
    MakeContours(4, 4);
    struct {
        int16_t ballX;  // 14000 on the green, 20000 off it
        uint8_t gridMode;
        int16_t contours;
        const char* handed;
    } cases[] = {
        {14000, 0, 0, "nothing"}, {14000, 1, 0, "nothing"}, {14000, 2, 0, "grid"}, {14000, 2, 1, "contours"},
        {14000, 3, 1, "contours"}, {20000, 1, 1, "grid"},  {20000, 2, 0, "nothing"}, {20000, 3, 1, "grid"},
    };
    for (auto c : cases) {
        library.Clear();
        TheBallPosition.x = c.ballX;
        GridMode = c.gridMode;
        GameOptions.gridContours = c.contours;
        UpdateGreenOverlay();
        EXPECT_EQ(Handed(), c.handed) << c.ballX << " mode " << int(c.gridMode) << " contours " << c.contours;
    }
    GridMode = 3;
    ShowGreenOverlay = 0;
    library.Clear();
    UpdateGreenOverlay();
    EXPECT_EQ(Handed(), "nothing");
}

TEST_F(GreenOverlayTest, GridPointsAndSegments)
{
    CameraYaw16 = 0;  // looking toward +z: ahead is +z, the step across is -x
    GridMode = 1;
    // The ball is off the green while the target stays on it, so this also shows that the grid is
    // laid around the target and not the ball.
    TheBallPosition.x = 20000;
    CameraTarget = {BALL_X, BALL_Z};
    UpdateGreenOverlay();
    ASSERT_EQ(library.lineVertices.size(), 324u);
    // Takes hole coordinates and converts them as the overlay should. The height is truncated
    // twice, first x and then the result: x 14824 gives 148.
    auto check = [&](int index, float x, float z) {
        const WorldVertex& v = library.lineVertices[index];
        EXPECT_FLOAT_EQ(v.x, x * 8192.0f / 440.0f) << index;
        EXPECT_FLOAT_EQ(v.z, 524288.0f - z * 8192.0f / 440.0f) << index;
        EXPECT_FLOAT_EQ(v.h, std::trunc(std::trunc(x) / 100.0) * 8192.0f / 440.0f) << index;
    };
    // Row r and column c lie at x 14000 + (8 - c) * 103 and z 14000 + (r - 1) * 103. The 18 by 18
    // points are therefore not centred: 8 steps on one side and 9 on the other, one row behind and
    // 16 ahead.
    check(0, 14000 + 8 * 103, 14000 - 103);
    check(17, 14000 + 8 * 103 - 17 * 103, 14000 - 103);
    check(18 * 17, 14000 + 8 * 103, 14000 - 103 + 17 * 103);
    check(323, 14000 - 9 * 103, 14000 + 16 * 103);

    // Each segment is two point indices and a colour. First come 18 rows of 17 segments across,
    // numbers 0 to 305, then 17 rows of 18 segments running ahead, 306 to 611.
    ASSERT_EQ(library.lineSegments.size(), 612u * 3);
    auto segment = [&](int i) {
        return std::vector<uint32_t>(library.lineSegments.begin() + 3 * i, library.lineSegments.begin() + 3 * i + 3);
    };
    EXPECT_EQ(segment(0), (std::vector<uint32_t>{0, 1, 77}));
    EXPECT_EQ(segment(305), (std::vector<uint32_t>{18 * 17 + 16, 18 * 17 + 17, 77}));
    EXPECT_EQ(segment(306), (std::vector<uint32_t>{0, 18, 77}));
    EXPECT_EQ(segment(611), (std::vector<uint32_t>{18 * 16 + 17, 18 * 17 + 17, 77}));
}

// At a quarter turn the rows advance along x alone, so the first points of the first and last rows
// share their z.
TEST_F(GreenOverlayTest, GridTurnsWithTheView)
{
    CameraYaw16 = 16384;  // a camera east of its target looks west: ahead is -x
    BuildGreenGrid();
    const WorldVertex& first = LineVertices[0];
    const WorldVertex& ahead = LineVertices[18 * 17];
    EXPECT_LT(ahead.x, first.x);
    EXPECT_FLOAT_EQ(ahead.z, first.z);
}

// Points and segments are each cut to 950, and the remaining segments must refer only to points
// that were handed over.
TEST_F(GreenOverlayTest, ContourSetsAreHeldTo950)
{
    MakeContours(1000, 1000);
    SetContourLines();
    auto args = library.Calls("SetLines_").at(0).args;
    EXPECT_EQ(args[0], 950);
    EXPECT_EQ(args[1], 950);
    EXPECT_FLOAT_EQ(library.lineVertices[949].x, 949);
    EXPECT_FLOAT_EQ(library.lineVertices[949].z, 2 * 949);
    EXPECT_FLOAT_EQ(library.lineVertices[949].h, 3 * 949);
    for (size_t i = 0; i < library.lineSegments.size(); i += 3) {
        EXPECT_LT(library.lineSegments[i], 950u);
        EXPECT_LT(library.lineSegments[i + 1], 950u);
        EXPECT_EQ(library.lineSegments[i + 2], 77u);
    }
    // The last segment kept starts at point 49, so the order of the segments has not changed.
    EXPECT_EQ(library.lineSegments[3 * 949], 949u % 900);
}

TEST_F(GreenOverlayTest, ContourSegmentsPastTheHandedPointsAreDropped)
{
    MakeContours(960, 10);
    // Of 960 points only 0 to 949 are handed over. Index 950 is the first one missing, and one
    // such end is enough to drop a segment, so 8 of the 10 remain.
    segments[3] = {949, 950};
    segments[7] = {955, 2};
    SetContourLines();
    auto args = library.Calls("SetLines_").at(0).args;
    EXPECT_EQ(args[0], 950);
    EXPECT_EQ(args[1], 8);
    // With no contour set nothing may be handed over.
    CurrentContourSet = nullptr;
    library.Clear();
    SetContourLines();
    EXPECT_EQ(library.Count("SetLines_"), 0);
}

// Each pair of neighbouring samples makes one quadrilateral, up to 48, so 49 points already reach
// the limit.
TEST_F(GreenOverlayTest, TrailQuadrilateralCounts)
{
    struct {
        int points;
        int quads;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {10, 9}, {49, 48}, {200, 48}};
    for (auto c : cases) {
        library.Clear();
        // At least one point is built, so that the case of 0 points still passes a valid pointer.
        const auto path = StraightPath(std::max(c.points, 1), 100);
        DrawBallTrail(path.data(), c.points, 0);
        EXPECT_EQ(library.Count("PlacePolyInWorld_"), c.quads) << c.points;
    }
}

TEST_F(GreenOverlayTest, TrailAtRestPlacesNothing)
{
    std::vector<TrajectoryPoint> path(30, TrajectoryPoint{BALL_X, 0, BALL_Z});
    DrawBallTrail(path.data(), 30, 1);
    EXPECT_EQ(library.Count("PlacePolyInWorld_"), 0);
}

TEST_F(GreenOverlayTest, TrailNarrowsToItsEnd)
{
    const auto path = StraightPath(200, 50);
    DrawBallTrail(path.data(), 200, 2);
    ASSERT_EQ(library.polys.size(), 48u);
    const auto& first = library.polys.front();
    const auto& last = library.polys.back();
    // Corners 0 and 1 form the edge at the later sample, corners 3 and 2 the edge at the earlier
    // one. The full width is about 476.6 library units, and the tail goes down to 95.3 at k = 47
    // and 47.7 at k = 48.
    EXPECT_NEAR(Width(first[0], first[1]), 2 * 65536.0 / 275, 0.1);
    EXPECT_NEAR(Width(last[0], last[1]), 2 * 65536.0 / 2750, 0.1);   // the sample of k = 48
    EXPECT_NEAR(Width(last[3], last[2]), 2 * 65536.0 * 2 / 2750, 0.1);  // k = 47
    const auto args = library.Calls("PlacePolyInWorld_")[0].args;
    EXPECT_EQ(args, (std::vector<float>{4, float(OverlayColours[2]), 0, 1, 11}));
    EXPECT_EQ(first[0].colour[0], 0);
    EXPECT_EQ(first[0].colour[1], 255);
}

TEST_F(GreenOverlayTest, TrailWithEqualFirstPointsHasNoNaN)
{
    auto path = StraightPath(10, 100);
    // Two equal points leave no direction to set the edge across, and dividing by that zero length
    // would give NaN.
    path[1] = path[0];
    DrawBallTrail(path.data(), 10, 3);
    EXPECT_GT(library.polys.size(), 0u);
    for (const auto& quad : library.polys)
        for (const WorldVertex& v : quad) {
            EXPECT_TRUE(std::isfinite(v.x));
            EXPECT_TRUE(std::isfinite(v.z));
        }
    // The first sample had no direction: its edge has no width.
    EXPECT_FLOAT_EQ(Width(library.polys[0][3], library.polys[0][2]), 0.0f);
}

TEST_F(GreenOverlayTest, TrailShadedByHeightExceptPutting)
{
    // Row 1 belongs to trail colour 1 and entry 9 is the top step of its ramp. The value 901 sets
    // it apart from the plain colour.
    OverlayRampColours[1][9] = 901;
    GameOptions.ballTrailOn = 1;
    hole.SetHeight([](double, double) { return 0.0; });
    auto path = StraightPath(3, 100);
    for (auto& p : path)
        p.height = 999;  // at the top of every cell's height range
    DrawBallTrail(path.data(), 3, 1);
    ASSERT_GT(library.Count("PlacePolyInWorld_"), 0);
    EXPECT_EQ(library.Calls("PlacePolyInWorld_")[0].args[1], 901);
    library.Clear();
    // When putting, the same path takes the plain colour, although its height has not changed.
    TheShotSettings.putting = 1;
    DrawBallTrail(path.data(), 3, 1);
    EXPECT_EQ(library.Calls("PlacePolyInWorld_")[0].args[1], float(OverlayColours[1]));
}
