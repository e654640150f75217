// The hole map overlay: the view prepared per hole (window, centre, the turn that puts
// the pin above the tee), the calls of each frame to a recording library, and real
// frames of the display library with the map turned for pins on every side.
#include "ingame_ui/flow/hole_map_overlay.h"

#include "ingame_ui/flow/ingame_view.h"
#include "platform/display/display.h"
#include "platform/display/library_entries.h"
#include "platform/core/memory.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "session/target_stats.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/shot_records.h"
#include "tests/fixtures/test_frames.h"
#include "tests/fixtures/test_hole.h"
#include "tests/scene/core/hole_views.h"
#include "tests/scene/core/scene_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// One record serves all three recorded entries, and each fills only its part: SetMapPosition the
// args, centre and angle, DrawMapPoly the vertices, colour, glass and mode, DisableMap the name
// alone. The rest keeps its defaults.
struct MapCall {
    std::string name;
    std::vector<WorldVertex> vertices;
    int colour = 0;
    // Only the address is kept; the tests compare it with the table they expect, not the contents.
    const uint8_t* glass = nullptr;
    int mode = 0;
    // Width, height, x and y of the map window, in that order.
    int args[4] = {};
    float centre[2] = {};
    int angle = 0;
};

// Calls in the order they were made, which the tests index directly. It is global because the
// lambdas that fill it capture nothing.
std::vector<MapCall> g_calls;

void RecordMapEntries()
{
    // Packs the three components as 0xRRGGBB instead of looking anything up, so expected colours
    // can be written as plain hex values.
    LibraryEntries.GetNearestColourRender_ = [](int r, int g, int b, int) { return (r << 16) | (g << 8) | b; };
    LibraryEntries.SetMapPosition_ = [](int w, int h, int x, int y, float cx, float cz, int angle, float) {
        MapCall c;
        c.name = "SetMapPosition";
        c.args[0] = w;
        c.args[1] = h;
        c.args[2] = x;
        c.args[3] = y;
        c.centre[0] = cx;
        c.centre[1] = cz;
        c.angle = angle;
        g_calls.push_back(c);
    };
    LibraryEntries.DisableMap_ = [] { g_calls.push_back(MapCall{"DisableMap"}); };
    LibraryEntries.DrawMapPoly_ = [](const WorldVertex* v, int count, int colour, const uint8_t* glass, int mode) {
        MapCall c;
        c.name = "DrawMapPoly";
        // Copies the vertices, since the pointer belongs to the caller and need not stay valid
        // after the call.
        c.vertices.assign(v, v + count);
        c.colour = colour;
        c.glass = glass;
        c.mode = mode;
        g_calls.push_back(c);
    };
}

// 440 game units make 8192 library units. The results are compared for exact equality, so the
// multiplication has to come before the division and both in float.
float LibX(int x)
{
    return (static_cast<float>(x) * 8192.0f) / 440.0f;
}

// As LibX, but the axis runs the other way: z 0 becomes 524288 and z 28160 (64 * 440) becomes 0.
float LibZ(int z)
{
    return 524288.0f - ((static_cast<float>(z) * 8192.0f) / 440.0f);
}

class HoleMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedDisplay = TheDisplay;
        display.width = 640;
        display.height = 480;
        TheDisplay = &display;
        // The reset comes before the recorders go in, so that it cannot take them out again.
        ResetLibraryEntries();
        RecordMapEntries();
        ResetHoleMapForTest();
        ResetPlayers();
        ResetShotRecords();
        ResetTerrainGlobals();
        ResetTargetStats();
        g_calls.clear();
        // Both flags must be set for the map to show; the tests that want it off clear one of
        // them.
        HoleMapActive = 1;
        MapOn = 1;
        ProArcShown = 1;
        // The pin lies straight toward -z from the tee, which gives the angle 4096 that the frame
        // test expects.
        TeeSpot = {14000, 20000};
        PinPosition = {14000, 0, 6000};
        TheBallPosition = {14000, 0, 20000};
    }

    void TearDown() override
    {
        HoleMapActive = 0;
        MapOn = 0;
        ResetTargetStats();
        ResetLibraryEntries();
        // The display installed in SetUp is a member of this object, so the saved pointer has to
        // return before the object goes.
        TheDisplay = savedDisplay;
    }

    // Having target stats is what makes the overlay treat the hole as a target course. TearDown
    // resets them, so the next test starts on an ordinary one.
    static void MakeTargetCourse()
    {
        TargetStatsHolder = CreateTargetStats(static_cast<TargetStats**>(MemNew(sizeof(TargetStats*))), 2);
        ASSERT_TRUE(TargetStatsHolder && *TargetStatsHolder);
    }

    Display display{};
    Display* savedDisplay = nullptr;
};

TEST_F(HoleMapTest, TheViewTurnsThePinUpAndCentresTheHole)
{
    // A full turn is 16384: east is 0, north 4096, west 8192 and south 12288, so north-east is
    // half a quarter, 2048.
    struct Case {
        const char* name;
        int dx, dz;  // pin minus tee, game units
        int angle;
    } cases[] = {
        {"pin north (-z)", 0, -14000, 4096},
        {"pin east (+x)", 9000, 0, 0},
        // A zero component counts as one unit, which tips these two just past the quarter
        // and the division toward zero keeps that unit.
        {"pin south (+z)", 0, 5000, 12289},
        {"pin west (-x)", -9000, 0, 8193},
        {"pin north-east", 7000, -7000, 2048},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the pin to the north the middle x is 14001, and 14001 * 8192 / 440 = 260673.16 is
        // cut to 260673. A centre that was rounded up or converted in another order could differ
        // by one.
        TeeSpot = {14001, 14003};
        PinPosition = {static_cast<int16_t>(14001 + c.dx), 0, static_cast<int16_t>(14003 + c.dz)};
        SetupHoleMap();
        EXPECT_EQ(HoleMapView.angle, c.angle);
        // The centre halves the sum in game units, then converts and cuts.
        const int mx = (14001 + PinPosition.x) / 2, mz = (14003 + PinPosition.z) / 2;
        EXPECT_EQ(HoleMapView.centreX, (mx * 8192) / 440);
        EXPECT_EQ(HoleMapView.centreZ, 524288 - ((mz * 8192) / 440));
        EXPECT_EQ(HoleMapView.scale, 1.0f);
    }
    // The turn of a vector just right of -z wraps into the 14-bit range.
    EXPECT_EQ(HoleMapAngle(1, -28000), 4096);

    // The window takes a quarter of the screen's width and half its height, at the left edge and a
    // quarter of the way down: 1024 x 768 gives 256 x 384 at y 192.
    struct Screen {
        int w, h, wantW, wantH, wantY;
    } screens[] = {{640, 480, 160, 240, 120}, {1024, 768, 256, 384, 192}};
    for (const Screen& s : screens) {
        display.width = static_cast<uint16_t>(s.w);
        display.height = static_cast<uint16_t>(s.h);
        SetupHoleMap();
        EXPECT_EQ(HoleMapView.width, s.wantW);
        EXPECT_EQ(HoleMapView.height, s.wantH);
        EXPECT_EQ(HoleMapView.x, 0);
        EXPECT_EQ(HoleMapView.y, s.wantY);
    }
    // Readable as red, green and blue because the recording lookup packs them that way. The first
    // two are the colours the frame test finds on the balls of players 0 and 1.
    EXPECT_EQ(HoleMapColours[0], 0xFFFF00);
    EXPECT_EQ(HoleMapColours[1], 0xFF0000);
    EXPECT_EQ(HoleMapColours[2], 0x00FFFF);
    EXPECT_EQ(HoleMapColours[3], 0xFF8000);
    EXPECT_EQ(HoleMapColours[4], 0xFFFFFF);
}

TEST_F(HoleMapTest, AProfessionalsTeeIsTheReferenceExceptOnATargetCourse)
{
    TestHole hole;
    hole.tees.push_back(TeeRecord{0, 2000, 2000});
    hole.tees.push_back(TeeRecord{1, 22000, 14000});  // east of the pin below
    hole.Load(14000, 14000);
    // The hole's own tee is south of the pin and the kind-1 tee east of it, so the angle alone
    // tells which was used. The middle x agrees: (22000 + 14000) / 2 = 18000.
    TeeSpot = {14000, 24000};
    PinPosition = {14000, 0, 14000};
    SetupHoleMap();
    EXPECT_EQ(HoleMapView.angle, 8193) << "from the kind-1 tee the pin lies west";
    EXPECT_EQ(HoleMapView.centreX, (18000 * 8192) / 440);

    // Nothing else changes before the second setup, so the switch back to TeeSpot comes from the
    // target stats alone. The middle z is then (24000 + 14000) / 2 = 19000.
    MakeTargetCourse();
    SetupHoleMap();
    EXPECT_EQ(HoleMapView.angle, 4096) << "the hole's own tee, south of the pin";
    EXPECT_EQ(HoleMapView.centreZ, 524288 - ((19000 * 8192) / 440));
}

TEST_F(HoleMapTest, AFrameShowsTeePinPathAndEveryBallInOrder)
{
    SetupHoleMap();
    PlayerCount = 2;
    CurrentPlayer = 1;
    // A player's ballY is the ground coordinate that other records call z; the checks below
    // compare it with LibZ.
    Players[0].ballX = 13000;
    Players[0].ballY = 15000;
    Players[1].ballX = 12000;
    Players[1].ballY = 17000;
    TheTrajectory.count = 3;
    // The class picks both the path's colour and its glass table, so entry 2 of each is expected
    // below.
    TheTrajectory.resultClass = 2;
    for (int i = 0; i < 3; ++i)
        TheTrajectory.points[i] = {static_cast<int16_t>(14000 + i * 100), 500, static_cast<int16_t>(20000 - i * 300)};
    OverlayColours[2] = 0x1234;

    UpdateHoleMap();
    DrawHoleMapMarkers();
    // One call places the map, two mark tee and pin, three draw the path and three the balls. The
    // fixed indices below rest on this count and order.
    ASSERT_EQ(g_calls.size(), 1u + 2u + 3u + 3u);
    const MapCall& place = g_calls[0];
    EXPECT_EQ(place.name, "SetMapPosition");
    EXPECT_EQ(place.args[0], 160);
    EXPECT_EQ(place.args[1], 240);
    EXPECT_EQ(place.args[2], 0);
    EXPECT_EQ(place.args[3], 120);
    EXPECT_EQ(place.angle, 4096);
    EXPECT_EQ(place.centre[0], static_cast<float>(HoleMapView.centreX));

    // Tee and pin: white points.
    for (int i : {1, 2}) {
        // A single vertex sets these marks apart from the balls, which share mode -3 but come with
        // two.
        EXPECT_EQ(g_calls[i].vertices.size(), 1u);
        EXPECT_EQ(g_calls[i].colour, 0xFFFFFF);
        EXPECT_EQ(g_calls[i].mode, -3);
        EXPECT_EQ(g_calls[i].glass, nullptr);
    }
    EXPECT_EQ(g_calls[1].vertices[0].x, LibX(14000));
    EXPECT_EQ(g_calls[1].vertices[0].z, LibZ(20000));
    EXPECT_EQ(g_calls[2].vertices[0].z, LibZ(6000));

    // The path: the first segment from point 0 to point 0, in the class's colour.
    for (int i = 3; i < 6; ++i) {
        const MapCall& c = g_calls[i];
        ASSERT_EQ(c.vertices.size(), 2u);
        EXPECT_EQ(c.colour, 0x1234);
        EXPECT_EQ(c.glass, OverlayGlass[2].entries);
        EXPECT_EQ(c.mode, -1);
        EXPECT_EQ(c.vertices[1].x, LibX(14000 + (i - 3) * 100));
        EXPECT_EQ(c.vertices[0].x, LibX(14000 + (i > 3 ? i - 4 : 0) * 100));
    }

    // Each ball in its player's colour, then the current ball: two vertices, both at it.
    const struct {
        // The last entry repeats player 1, the current player, in colour -1. Its place comes from
        // the player's record: TheBallPosition still lies on the tee at 14000, 20000.
        int colour, x, z;
    } balls[] = {{0xFFFF00, 13000, 15000}, {0xFF0000, 12000, 17000}, {-1, 12000, 17000}};
    for (int i = 0; i < 3; ++i) {
        const MapCall& c = g_calls[6 + i];
        SCOPED_TRACE(i);
        ASSERT_EQ(c.vertices.size(), 2u);
        EXPECT_EQ(c.colour, balls[i].colour);
        EXPECT_EQ(c.mode, -3);
        for (const WorldVertex& v : c.vertices) {
            EXPECT_EQ(v.x, LibX(balls[i].x));
            EXPECT_EQ(v.z, LibZ(balls[i].z));
        }
    }
}

TEST_F(HoleMapTest, ThePathStepsByATwentiethAndHalvesWithoutTheArc)
{
    // Without the arc the count is halved first; the step is then a twentieth of what is left, but
    // at least 1. So 100 points become 50, 50 / 20 gives step 2, and 25 segments follow; 39 become
    // 19 at step 1.
    struct Case {
        int count, arc, segments, step;
    } cases[] = {
        {19, 1, 19, 1},   // fewer than 20 points: every point
        {100, 1, 20, 5},  // 100 points at step 5
        {100, 0, 25, 2},  // without the arc only the first 50
        {39, 0, 19, 1},
        {1, 1, 1, 1},
        {0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count * 10 + c.arc);
        g_calls.clear();
        ProArcShown = static_cast<uint8_t>(c.arc);
        TheTrajectory.count = static_cast<int16_t>(c.count);
        TheTrajectory.resultClass = 9;  // damaged: read as class 3
        // x grows by one per point, so the x of a vertex reveals which point it was taken from.
        for (int i = 0; i < c.count; ++i)
            TheTrajectory.points[i] = {static_cast<int16_t>(1000 + i), 0, 2000};
        PlayerCount = 0;
        DrawHoleMapMarkers();
        std::vector<MapCall> path;
        // Mode -1 belongs to the path alone; tee, pin and balls are drawn with -3 and drop out
        // here.
        for (const MapCall& m : g_calls)
            if (m.mode == -1)
                path.push_back(m);
        ASSERT_EQ(static_cast<int>(path.size()), c.segments);
        for (size_t k = 0; k < path.size(); ++k) {
            EXPECT_EQ(path[k].vertices[1].x, LibX(1000 + static_cast<int>(k) * c.step));
            EXPECT_EQ(path[k].glass, OverlayGlass[3].entries);
        }
        // The case with no points has no first segment to look at.
        if (!path.empty())
            EXPECT_EQ(path[0].vertices[0].x, path[0].vertices[1].x);
    }
}

TEST_F(HoleMapTest, OnTheGreenWithTheOptionOffOrOutsideATurnTheMapIsOff)
{
    // One lie covers the whole hole and another the rectangle round the pin. The ball at z 6000
    // falls inside it and the ball at z 20000 outside, and that is the only difference between the
    // first two cases.
    TestHole hole;
    hole.FillLie(5);
    hole.SetLieRect(13200, 5280, 15400, 7040, 4);  // the green round the pin
    hole.Load(14000, 6000);
    SetupHoleMap();
    PlayerCount = 1;
    // Gives the marker drawing something to show, so that its silence in the hidden cases means
    // something.
    TheTrajectory.count = 10;
    struct Case {
        const char* name;
        uint8_t active, option;
        int32_t ballZ;
        bool shown;
    } cases[] = {
        {"on the fairway", 1, 1, 20000, true},
        {"on the green", 1, 1, 6000, false},
        {"option off", 1, 0, 20000, false},
        {"outside a turn", 0, 1, 20000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_calls.clear();
        HoleMapActive = c.active;
        MapOn = c.option;
        TheBallPosition = {14000, 0, c.ballZ};
        UpdateHoleMap();
        DrawHoleMapMarkers();
        // Checked before the first call is read, as an empty list has none. When the map is off,
        // DisableMap must be the only call, so the markers have to hold back by themselves.
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ(g_calls[0].name, c.shown ? "SetMapPosition" : "DisableMap");
        EXPECT_EQ(g_calls.size() > 1, c.shown);
    }
    // On a target course neither tee nor pin is marked.
    MakeTargetCourse();
    HoleMapActive = 1;
    MapOn = 1;
    TheBallPosition = {14000, 0, 20000};
    // With no path and one player, two calls remain: that player's ball and the current ball. Both
    // have two vertices, where a tee or pin mark would have one. UpdateHoleMap is not run, so no
    // placing call comes first.
    TheTrajectory.count = 0;
    g_calls.clear();
    DrawHoleMapMarkers();
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].vertices.size(), 2u);
}

// The real display library: the map of the sample hole, turned for a pin on each side
// of the tee.
class HoleMapFrames : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        ASSERT_TRUE(SetMode(640, 480, 16));
        LoadHoleOneAsTheGameDoes(folder.Root());
        // The flags are read, changed in one value and written back, so the others keep what the
        // scene fixture gave them.
        GolfFlags golf = GetGolfFlags_();
        golf.values[9] = 1;  // the overhead map
        SetGolfFlags_(golf);
        savedDisplay = TheDisplay;
        display.width = 640;
        display.height = 480;
        TheDisplay = &display;
        // The overlay's four entries go to the real library here instead of to recorders, so its
        // calls end up as pixels.
        ResetLibraryEntries();
        LibraryEntries.GetNearestColourRender_ = GetNearestColourRender_;
        LibraryEntries.SetMapPosition_ = SetMapPosition_;
        LibraryEntries.DisableMap_ = DisableMap_;
        LibraryEntries.DrawMapPoly_ = DrawMapPoly_;
        ResetPlayers();
        ResetShotRecords();
        ResetTargetStats();
        HoleMapActive = 1;
        MapOn = 1;
    }
    void TearDown() override
    {
        HoleMapActive = 0;
        MapOn = 0;
        ResetLibraryEntries();
        TheDisplay = savedDisplay;
        // The base goes last, after the overlay's flags, entries and display are undone.
        SceneFixture::TearDown();
    }

    // The centre of the pixels of exactly that colour inside the map window; false when
    // none has it.
    static bool Find(const std::vector<uint32_t>& p, uint32_t rgb, int* x, int* y, int* count)
    {
        long sx = 0, sy = 0, n = 0;
        // Rows 120 to 359 and columns 0 to 159 are the map window on a 640 x 480 screen.
        for (int yy = 120; yy < 360; ++yy)
            for (int xx = 0; xx < 160; ++xx)
                if ((p[static_cast<size_t>(yy) * 640 + xx] & 0xF8FCF8) == (rgb & 0xF8FCF8)) {
                    // The frame is drawn in 16-bit colour, so only the top 5, 6 and 5 bits of red,
                    // green and blue are compared; the lower bits may differ after conversion.
                    sx += xx;
                    sy += yy;
                    ++n;
                }
        *count = static_cast<int>(n);
        // The count is set even when nothing matched, but x and y are left as they were, and the
        // division by zero is avoided.
        if (n == 0)
            return false;
        *x = static_cast<int>(sx / n);
        *y = static_cast<int>(sy / n);
        return true;
    }

    Display display{};
    Display* savedDisplay = nullptr;
};

TEST_F(HoleMapFrames, ThePinStandsAboveTheTeeWhicheverWayTheHoleRuns)
{
    struct Case {
        const char* name;
        int dx, dz;
    } cases[] = {{"north", 0, -8000}, {"east", 8000, 0}, {"south", 0, 8000}, {"west", -8000, 0}};
    // Room for four maps of 160 x 240 side by side.
    std::vector<uint32_t> strip(static_cast<size_t>(640) * 240);
    int shot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tee and pin lie equally far on either side of 14080, so the hole's middle is the same in
        // each case. For north the tee is at z 18080 and the pin at 10080.
        TeeSpot = {static_cast<int16_t>(14080 - (c.dx / 2)), static_cast<int16_t>(14080 - (c.dz / 2))};
        PinPosition = {static_cast<int16_t>(14080 + (c.dx / 2)), 0, static_cast<int16_t>(14080 + (c.dz / 2))};
        PlayerCount = 2;
        CurrentPlayer = 0;
        Players[0].ballX = TeeSpot.x;
        Players[0].ballY = TeeSpot.z;
        // Player 1 halfway down the hole.
        Players[1].ballX = static_cast<int16_t>(14080);
        Players[1].ballY = static_cast<int16_t>(14080);
        TheBallPosition = {TeeSpot.x, 0, TeeSpot.z};
        // The view is worked out from tee and pin, so it has to follow their change in each case.
        // Within the frame the map is placed first, then the hole is drawn, and the markers come
        // last.
        SetupHoleMap();
        Begin3D_();
        UpdateHoleMap();
        DisplayCurrentHole_();
        DrawHoleMapMarkers();
        End3D_();
        const std::vector<uint32_t> p = Picture();
        // The pin's white point; the current ball's larger white marker covers the tee.
        int px = 0, py = 0, pn = 0, rx = 0, ry = 0, rn = 0;
        // White has to be present at all; which half it lies in is settled by the counts below.
        ASSERT_TRUE(Find(p, 0xFFFFFF, &px, &py, &pn));
        ASSERT_TRUE(Find(p, 0xFF0000, &rx, &ry, &rn));
        // Player 1 stands on the hole's middle, which must land in the window's middle whatever
        // the turn: 160 / 2 = 80 across and 120 + 240 / 2 = 240 down.
        EXPECT_NEAR(rx, 80, 3) << "player 1's red marker in the middle of the map";
        EXPECT_NEAR(ry, 240, 3);
        // White pixels: the pin's 3 x 3 near the top, the current ball's 5 x 5 near the bottom.
        int topWhite = 0, bottomWhite = 0;
        // Row 240 splits the window in two equal halves. The conditional yields the counter
        // itself, so the increment reaches the chosen one.
        for (int yy = 120; yy < 360; ++yy)
            for (int xx = 0; xx < 160; ++xx)
                if ((p[static_cast<size_t>(yy) * 640 + xx] & 0xF8FCF8) == 0xF8FCF8)
                    (yy < 240 ? topWhite : bottomWhite)++;
        // Exactly nine pixels means the pin's mark is alone in the upper half; a map turned the
        // wrong way would put the larger ball marker there. Below, at least 25 is enough, since
        // the tee's mark lies at the same spot as the ball.
        EXPECT_EQ(topWhite, 9) << "the pin above the centre";
        EXPECT_GE(bottomWhite, 25) << "the tee and the current ball below it";
        // Shifts the window's rows up by 120 and puts each case 160 columns further right, so the
        // fourth map fills columns 480 to 639.
        for (int yy = 0; yy < 240; ++yy)
            for (int xx = 0; xx < 160; ++xx)
                strip[static_cast<size_t>(yy) * 640 + (shot * 160) + xx] = p[static_cast<size_t>(yy + 120) * 640 + xx];
        ++shot;
    }
    // The picture shows the cases from left to right as north, east, south and west, each with its
    // pin at the top.
    EXPECT_TRUE(SaveTestFrame("ingame-hole-map", strip, 640, 240));
}

}  // namespace
