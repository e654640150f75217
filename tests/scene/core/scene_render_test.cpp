// The renderer through the library's entries on a small made-up hole: flat rough with a
// pond in front of the camera, a ridge across the view behind it, a tree beside the
// pond and one far down the line.
#include "host/system/clock.h"
#include "host/window/window.h"
#include "scene/core/scene_frame.h"
#include "scene/core/scene_local.h"
#include "scene/core/scene_view.h"
#include "scene/terrain/terrain_draw.h"
#include "scene/terrain/terrain_format.h"
#include "scene/objects/world_items.h"
#include "tests/fixtures/file_stamps.h"
#include "tests/scene/core/hole_views.h"
#include "tests/scene/core/scene_fixture.h"
#include "tools/sampledata/course_writer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

namespace {

constexpr float DEPTH = 524288.0f;  // library Z of depth 0

uint32_t RgbTo565(uint32_t rgb)
{
    return (((rgb >> 19) & 0x1F) << 11) | (((rgb >> 10) & 0x3F) << 5) | ((rgb >> 3) & 0x1F);
}

// Game units of a library distance.
int32_t Game(double library)
{
    return static_cast<int32_t>(std::lround((library * 440.0) / 8192.0));
}

std::vector<uint8_t> TestLand()
{
    const int side = (8 * 4) + 1;
    std::vector<double> heights(static_cast<size_t>(side) * side, 0.0);
    for (int r = 10; r <= 13; ++r)  // a ridge 20000 to 28000 deep
        for (int c = 0; c < side; ++c)
            heights[(static_cast<size_t>(r) * side) + c] = 100.0;
    std::vector<uint8_t> types(64 * 64, 1);
    for (int row = 8; row < 14; ++row)  // the pond, 8000 to 14000 deep
        for (int column = 25; column < 39; ++column)
            types[(row * 64) + column] = 3;
    std::vector<HoleObject> objects = {
        {0, 650, 130, 0, Game(28000), Game(12000)},
        {0, 650, 150, 0, Game(32768), Game(200000)},
    };
    return TerrainBytes(8, 4, 8, heights, types, objects);
}

class SceneRenderTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        ASSERT_TRUE(SetMode(640, 480, 16));
        LoadTerrain(TestLand());
        ASSERT_NE(SceneLoadedTerrain(), nullptr);
        defaults = GetGolfFlags_();
    }

    // The eye at X 32768, 2000 deep, looking down the map (toward more depth).
    void Look(int width = 640, int height = 480, int x = 0, int y = 0, int replace = 1, float eyeH = 1500.0f,
              int pitch = 16384 - 300)
    {
        if (replace)
            SetDisplayWindow_(width, height, x, y, 1.0f, 1.0f, 32768, DEPTH - 2000, eyeH, 12288, pitch);
        else
            AddDisplayWindow_(width, height, x, y, 1.0f, 1.0f, 32768, DEPTH - 2000, eyeH, 12288, pitch);
    }

    std::vector<uint8_t> Frame(const std::function<void()>& place = [] {})
    {
        Begin2D_();
        Look();
        Begin3D_();
        place();
        DisplayCurrentHole_();
        End3D_();
        End2D_();
        return RawPicture();
    }

    std::vector<uint32_t> FramePicture()
    {
        (void)Frame();
        return Picture();
    }

    // Starts the frame count and the host's clock again, as a fresh library would.
    static void RestartTime()
    {
        ResetSceneFrame();
        ResetClockForTest();
        SetVirtualClockForTest(1);
    }

    uint32_t PixelOf(const std::vector<uint8_t>& raw, int x, int y) const
    {
        uint16_t v;
        std::memcpy(&v, raw.data() + (((static_cast<size_t>(y) * 640) + x) * 2), 2);
        return v;
    }

    struct Spot {
        int x, y;
        float depth;
    };
    Spot Project(float x, float depth, float h)
    {
        float sx, sy, d;
        ConvertToScreen_(x, DEPTH - depth, h, &sx, &sy, &d);
        return {static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy)), d};
    }

    static int Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            n += a[i] != b[i] ? 1 : 0;
        return n;
    }

    GolfFlags defaults{};
};

TEST_F(SceneRenderTest, TheSameFrameTwiceIsTheSameBytes)
{
    EnableBalloons_(0);
    const auto place = [] { SetFlagPosition_(30000, DEPTH - 12000, 0); };
    const std::vector<uint8_t> first = Frame(place);
    const std::vector<uint8_t> second = Frame(place);
    EXPECT_EQ(Differences(first, second), 0);
}

TEST_F(SceneRenderTest, AWindowTouchesNothingOutsideIt)
{
    for (auto rect : {std::array<int, 4>{200, 150, 100, 80}, std::array<int, 4>{300, 200, 500, 400}}) {
        ClearBackBuffer_();
        Begin2D_();
        Look(rect[0], rect[1], rect[2], rect[3], 0);
        DisplayCurrentHole_();
        const std::vector<uint32_t> picture = Picture();
        int outsideChanged = 0, insideBlack = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                const bool inside = x >= rect[2] && x < rect[2] + rect[0] && y >= rect[3] && y < rect[3] + rect[1];
                const uint32_t c = picture[(y * 640) + x];
                outsideChanged += (!inside && c != 0) ? 1 : 0;
                insideBlack += (inside && c == 0) ? 1 : 0;
            }
        EXPECT_EQ(outsideChanged, 0) << rect[2];
        EXPECT_EQ(insideBlack, 0) << rect[2];
    }
}

TEST_F(SceneRenderTest, TwoCamerasInOneFrameEachDrawTheirOwnView)
{
    // The left view alone, then with a second camera beside it: the left half is the same.
    Begin2D_();
    Look(320, 480, 0, 0, 0);
    DisplayCurrentHole_();
    const std::vector<uint32_t> alone = Picture();
    ClearBackBuffer_();
    Begin2D_();
    Look(320, 480, 0, 0, 0);
    AddDisplayWindow_(320, 480, 320, 0, 1.0f, 1.0f, 32768, DEPTH - 2000, 1500, 12288 - 4096, 16384 - 300);
    EXPECT_EQ(SceneWindowCount(), 2);
    DisplayCurrentHole_();
    const std::vector<uint32_t> both = Picture();
    int leftDiffers = 0, rightDiffers = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool differs = both[(y * 640) + x] != alone[(y * 640) + x];
            (x < 320 ? leftDiffers : rightDiffers) += differs ? 1 : 0;
        }
    EXPECT_EQ(leftDiffers, 0);
    EXPECT_GT(rightDiffers, 100000);
}

TEST_F(SceneRenderTest, ASpriteBehindTheRidgeIsHidden)
{
    Look();
    const Spot near = Project(32768, 12000, 300);
    const Spot far = Project(32768, 40000, 300);
    ASSERT_GT(far.depth, 0.0f);
    ASSERT_TRUE(far.x >= 0 && far.x < 640 && far.y >= 0 && far.y < 480);
    const uint32_t white = 0xFFFF;
    const std::vector<uint8_t> picture = Frame([] {
        PlaceSpriteInWorld_(32768, DEPTH - 12000, 0, 600, 600, 0, 0);
        PlaceSpriteInWorld_(32768, DEPTH - 40000, 0, 600, 600, 0, 0);
    });
    EXPECT_EQ(PixelOf(picture, near.x, near.y), white);
    EXPECT_NE(PixelOf(picture, far.x, far.y), white);
    // Sprites last for the frame they were placed in.
    const std::vector<uint8_t> next = Frame();
    EXPECT_NE(PixelOf(next, near.x, near.y), white);
}

TEST_F(SceneRenderTest, SpritesKeepTheirLeastSizeAndMarkersTheirColours)
{
    Look();
    const Spot far = Project(32768, 16000, 0);
    // A ball far smaller than a pixel still shows as two.
    const std::vector<uint8_t> ball = Frame([] { PlaceSpriteInWorld_(32768, DEPTH - 16000, 0, 1, 1, 0, 0); });
    int white = 0;
    for (int y = far.y - 3; y <= far.y + 2; ++y)
        for (int x = far.x - 2; x <= far.x + 2; ++x)
            white += PixelOf(ball, x, y) == 0xFFFF ? 1 : 0;
    EXPECT_GE(white, 2);
    // The four players' markers differ from each other.
    std::vector<uint32_t> seen;
    for (int value = 18; value <= 21; ++value) {
        const std::vector<uint8_t> marker =
            Frame([value] { PlaceSpriteInWorld_(32768, DEPTH - 16000, 0, 1365, 1365, 2, value); });
        seen.push_back(PixelOf(marker, far.x, far.y));
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

TEST_F(SceneRenderTest, LinesLastOneFrameAndIgnoreSegmentsPastTheCount)
{
    Look();
    const Spot middle = Project(32768, 16000, 0);
    const WorldVertex points[2] = {{31000, DEPTH - 16000, 0, {0, 255, 255, 255}},
                                   {34500, DEPTH - 16000, 0, {0, 255, 255, 255}}};
    const uint32_t segments[2][3] = {{0, 1, 0xF800}, {0, 7, 0x001F}};
    const std::vector<uint8_t> with = Frame([&] { SetLines_(points, 2, segments, 2); });
    bool red = false, blue = false;
    for (int y = middle.y - 1; y <= middle.y + 1; ++y) {
        red = red || PixelOf(with, middle.x, y) == 0xF800;
        for (int x = 0; x < 640; ++x)
            blue = blue || PixelOf(with, x, y) == 0x001F;
    }
    EXPECT_TRUE(red);
    EXPECT_FALSE(blue);
    const std::vector<uint8_t> without = Frame();
    for (int y = middle.y - 1; y <= middle.y + 1; ++y)
        EXPECT_NE(PixelOf(without, middle.x, y), 0xF800u);
    // Hostile counts and points are dropped, not drawn.
    const WorldVertex bad[1] = {{std::numeric_limits<float>::quiet_NaN(), 0, 0, {0, 255, 255, 255}}};
    const uint32_t badSegment[1][3] = {{0, 0, 0xF800}};
    (void)Frame([&] {
        SetLines_(bad, 1, badSegment, 1);
        SetLines_(points, -5, segments, 100000);
        PlacePolyInWorld_(bad, 1, 0xF800, nullptr, 0, 1, 11);
        PlaceSpriteInWorld_(std::numeric_limits<float>::infinity(), 0, 0, 128, 128, 0, 0);
        SetFlagPosition_(std::numeric_limits<float>::quiet_NaN(), 0, 0);
    });
    EXPECT_EQ(WorldItemCount(), 0);
}

TEST_F(SceneRenderTest, TheFlagStandsOrShowsOnlyTheCupAndNeverShrinksAway)
{
    Look();
    const Spot pole = Project(32768, 12000, 900);
    const std::vector<uint8_t> standing = Frame([] { SetFlagPosition_(32768, DEPTH - 12000, 0); });
    EXPECT_EQ(PixelOf(standing, pole.x, pole.y) & 0xE79C, 0xE79Cu);  // near white
    const std::vector<uint8_t> out = Frame([] { SetFlagPosition_(32768, DEPTH - 12000, 1); });
    EXPECT_NE(PixelOf(out, pole.x, pole.y) & 0xE79C, 0xE79Cu);
    // The flag stays where it was put until moved or removed.
    const std::vector<uint8_t> kept = Frame();
    EXPECT_EQ(Differences(kept, out), 0);
    RemoveFlag_();
    EXPECT_EQ(WorldItemCount(), 0);

    // From high up, half a map away, it is still 2% of the window tall.
    const auto far = [this] {
        Begin2D_();
        Look(640, 480, 0, 0, 1, 30000.0f, 16384 - 250);
        Begin3D_();
        SetFlagPosition_(32768, DEPTH - 400000, 0);
        DisplayCurrentHole_();
        End3D_();
        return Picture();
    };
    const std::vector<uint32_t> picture = far();
    Look(640, 480, 0, 0, 1, 30000.0f, 16384 - 250);
    const Spot base = Project(32768, 400000, 0);
    int rows = 0;
    for (int y = base.y - 30; y <= base.y; ++y) {
        bool flag = false;
        for (int x = base.x - 1; x <= base.x + 10; ++x) {
            const uint32_t c = picture[(y * 640) + x];
            flag = flag || (Red(c) > 200 && Green(c) > 200 && Blue(c) > 200) || (Red(c) > 180 && Green(c) < 80);
        }
        rows += flag ? 1 : 0;
    }
    EXPECT_GE(rows, 9);
}

TEST_F(SceneRenderTest, FogGrowsWithDistanceUntilItIsSwitchedOff)
{
    EnableBalloons_(0);
    Look();
    const Spot near = Project(32768, 5000, 0);
    const Spot far = Project(32768, 16000, 0);
    const std::vector<uint32_t> clear = FramePicture();
    SetFogging_(255, 0, 0, 255, 255, 255, 0.0f, 20000.0f);
    const std::vector<uint32_t> foggy = FramePicture();
    const auto redness = [](uint32_t c) { return Red(c) - Green(c); };
    const int nearGain = redness(foggy[(near.y * 640) + near.x]) - redness(clear[(near.y * 640) + near.x]);
    const int farGain = redness(foggy[(far.y * 640) + far.x]) - redness(clear[(far.y * 640) + far.x]);
    EXPECT_GT(nearGain, 0);
    EXPECT_GT(farGain, nearGain);
    EXPECT_GT(Red(foggy[(120 * 640) + 320]), Red(clear[(120 * 640) + 320]));  // the sky near the horizon too
    GolfFlags flags = defaults;
    flags.values[3] = 0;
    SetGolfFlags_(flags);
    EXPECT_EQ(FramePicture(), clear);
    SetGolfFlags_(defaults);
    NoFogging_();
    EXPECT_EQ(FramePicture(), clear);
}

TEST_F(SceneRenderTest, RainStreaksFollowTheLevelAndTheFrameCount)
{
    EnableBalloons_(0);
    GolfFlags noRain = defaults;
    noRain.values[12] = 0;
    const auto streaks = [&](int level) {
        SetRain_(level);
        SetGolfFlags_(noRain);
        const std::vector<uint8_t> without = Frame();
        SetGolfFlags_(defaults);
        return Differences(without, Frame());
    };
    const int drizzle = streaks(2);
    const int pouring = streaks(10);
    EXPECT_GT(drizzle, 0);
    EXPECT_GT(pouring, 3 * drizzle);
    EXPECT_EQ(streaks(0), 0);
    SetRain_(10);
    const std::vector<uint8_t> storm = Frame();
    EXPECT_EQ(Differences(storm, Frame()), 0);  // the same frame count: the same streaks
    CopyToScreen_(1);
    EXPECT_GT(Differences(storm, Frame()), 0);  // the next frame's streaks fall elsewhere
}

// Every switch the driver offers changes the picture, in a scene where it has something
// to do; the golfer switches wait for golfers.
TEST_F(SceneRenderTest, EachOfferedSwitchChangesThePicture)
{
    const DriverEntry& driver = block->drivers[0];
    for (int i : {6, 7, 8, 13, 14, 15, 16, 17})
        EXPECT_EQ(driver.defaultOptions.values[i], -1) << i;
    EnableBalloons_(0);
    SetWindStrength_(10, 0);
    SetRain_(6);
    SetFogging_(200, 200, 200, 200, 200, 200, 0.0f, 60000.0f);
    SetMapPosition_(160, 240, 0, 120, 32768, DEPTH - 32768, 4096, 8.0f);
    const int golfers[] = {10, 11, GOLF_FLAG_VIDEO_MEMORY};
    for (int i = 0; i < GOLF_FLAG_COUNT; ++i) {
        if (driver.defaultOptions.values[i] < 0 || std::find(std::begin(golfers), std::end(golfers), i) != std::end(golfers))
            continue;
        GolfFlags on = defaults, off = defaults;
        if (i == 0) {
            on.values[0] = 6;
            off.values[0] = 1;
        } else {
            on.values[i] = 1;
            off.values[i] = 0;
        }
        // The same frame count and the same clock for both pictures.
        SetGolfFlags_(on);
        const uint32_t frames = SceneFramesPresented();
        const std::vector<uint8_t> a = Frame();
        SetGolfFlags_(off);
        ASSERT_EQ(SceneFramesPresented(), frames);
        const std::vector<uint8_t> b = Frame();
        EXPECT_GT(Differences(a, b), 0) << "switch " << i;
    }
}

TEST_F(SceneRenderTest, TheSunLightsTheSlopesFacingIt)
{
    EnableBalloons_(0);
    Look();
    const Spot slope = Project(32768, 19000, 800);  // the ridge's face toward the eye
    const std::vector<uint32_t> fromBehind = FramePicture();
    SetGroundLightDirection_(0.0f, 1.0f, 1.0f);  // up and toward +Z: onto that face
    const std::vector<uint32_t> toward = FramePicture();
    const uint32_t a = fromBehind[(slope.y * 640) + slope.x], b = toward[(slope.y * 640) + slope.x];
    EXPECT_GT(Green(b), Green(a));
    SetGroundLightDirection_(0.0f, 0.0f, 0.0f);  // no direction: ignored
    EXPECT_EQ(FramePicture(), toward);
}

// The library keeps the holes it has prepared: a hole loaded again is not read or built
// again, and everything read back from it, drawn frames included, is what a fresh
// preparation gives, also after the sun and the water switch changed while it was away.
TEST_F(SceneRenderTest, AHoleLoadedAgainIsTheHoleReadAfresh)
{
    namespace fs = std::filesystem;
    EnableBalloons_(0);
    // A terrain file changed in the last seconds could change again unseen: only older ones are kept.
    const auto age = [this](const std::string& name) {
        fs::last_write_time(folder.Root() + "GOLFDATA/TERRAIN/" + name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    std::vector<uint8_t> other = TestLand();
    other[TERRAIN_HEADER_SIZE + 40] ^= 0x40;  // one height of the second hole differs
    folder.Write("GOLFDATA/TERRAIN/C01H02.TER", other);
    age("C01H01.TER");
    age("C01H02.TER");
    const auto heights = [] {
        std::vector<float> h;
        for (float x = -1000; x < 70000; x += 2345)
            for (float d = -1000; d < 70000; d += 3456)
                h.push_back(GroundZ_(x, DEPTH - d));
        return h;
    };
    const auto objects = [] {
        std::vector<float> o;
        for (const SceneObject& object : SceneLoadedTerrain()->objects)
            o.insert(o.end(), {static_cast<float>(object.kind), object.x, object.z, object.top, object.radius});
        return o;
    };

    LoadAHole_(1, 1, 1);
    const SceneHoleCacheStats start = SceneHoleCache();
    const std::vector<uint8_t> first = Frame();
    const std::vector<float> firstHeights = heights();
    const std::vector<float> firstObjects = objects();
    LoadAHole_(1, 2, 1);
    EXPECT_NE(heights(), firstHeights);
    (void)Frame();
    LoadAHole_(1, 1, 1);
    EXPECT_EQ(SceneHoleCache().reads, start.reads + 1) << "only the second hole was read";
    EXPECT_EQ(SceneHoleCache().hits, start.hits + 1);
    EXPECT_EQ(SceneLoadedCourse(), 1);
    EXPECT_EQ(SceneLoadedHole(), 1);
    EXPECT_EQ(heights(), firstHeights);
    EXPECT_EQ(objects(), firstObjects);
    EXPECT_EQ(Frame(), first);

    // Away on the second hole, the sun turns and the water is seen through.
    LoadAHole_(1, 2, 1);
    SetGroundLightDirection_(0.0f, 1.0f, 1.0f);
    GolfFlags flags = GetGolfFlags_();
    flags.values[GOLF_FLAG_TRANSLUCENT_WATER] = 1;
    SetGolfFlags_(flags);
    LoadAHole_(1, 1, 1);
    EXPECT_EQ(SceneHoleCache().hits, start.hits + 3);
    const std::vector<uint8_t> kept = Frame();
    EXPECT_GT(Differences(kept, first), 0);
    ResetSceneHole();
    SceneSetDataFolder((folder.Root() + "GOLFDATA\\").c_str());
    LoadAHole_(1, 1, 1);
    EXPECT_EQ(SceneHoleCache().hits, 0u);
    EXPECT_EQ(Frame(), kept) << "the kept hole is drawn as one read afresh";
}

TEST_F(SceneRenderTest, ATerrainFileWrittenAgainIsReadAgain)
{
    namespace fs = std::filesystem;
    const std::string file = folder.Root() + "GOLFDATA/TERRAIN/C01H01.TER";
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(file, hourAgo);
    LoadAHole_(1, 1, 1);
    const SceneHoleCacheStats start = SceneHoleCache();
    const float before = GroundZ_(32768, DEPTH - 22000);  // on the ridge
    // The same size, written again with its old time put back (as a copy that keeps times
    // leaves it): the ridge gone.
    std::vector<uint8_t> flat = TestLand();
    for (size_t i = TERRAIN_HEADER_SIZE; i < TERRAIN_HEADER_SIZE + (33 * 33 * 4); i += 4)
        std::memset(&flat[i], 0, 4);
    WaitPastStatusChangeTick();
    folder.Write("GOLFDATA/TERRAIN/C01H01.TER", flat);
    fs::last_write_time(file, hourAgo);
    LoadAHole_(1, 1, 1);
    EXPECT_EQ(SceneHoleCache().reads, start.reads + 1);
    EXPECT_NE(GroundZ_(32768, DEPTH - 22000), before);
    EXPECT_EQ(GroundZ_(32768, DEPTH - 22000), 0.0f);
    // A file just written is read each time: its time cannot yet tell it from the next.
    folder.Write("GOLFDATA/TERRAIN/C01H01.TER", TestLand());
    LoadAHole_(1, 1, 1);
    LoadAHole_(1, 1, 1);
    EXPECT_EQ(SceneHoleCache().reads, start.reads + 3);
    EXPECT_EQ(GroundZ_(32768, DEPTH - 22000), before);
}

TEST_F(SceneRenderTest, PolygonsAreDepthTestedAndSeenThroughTheirGlass)
{
    EnableBalloons_(0);
    Look();
    const Spot middle = Project(32768, 16000, 0);
    const Spot behind = Project(32768, 40000, 600);
    const std::vector<uint32_t> plain = FramePicture();
    uint8_t glass[256];
    SetGlassColour_(255, 0, 0, 128, glass);
    const WorldVertex quad[4] = {{31000, DEPTH - 15000, 30, {0, 255, 255, 255}},
                                 {34500, DEPTH - 15000, 30, {0, 255, 255, 255}},
                                 {34500, DEPTH - 17000, 30, {0, 255, 255, 255}},
                                 {31000, DEPTH - 17000, 30, {0, 255, 255, 255}}};
    const WorldVertex hidden[3] = {{32000, DEPTH - 40000, 600, {0, 255, 255, 255}},
                                   {33500, DEPTH - 40000, 600, {0, 255, 255, 255}},
                                   {32768, DEPTH - 40000, 1600, {0, 255, 255, 255}}};
    (void)Frame([&] {
        PlacePolyInWorld_(quad, 4, 0x07E0, glass, 0, 1, 11);
        PlacePolyInWorld_(hidden, 3, 0x07E0, nullptr, 0, 1, 11);
    });
    const std::vector<uint32_t> seen = Picture();
    const uint32_t below = plain[(middle.y * 640) + middle.x], through = seen[(middle.y * 640) + middle.x];
    EXPECT_GT(Red(through), Red(below) + 60);
    EXPECT_LT(Red(through), 250);
    EXPECT_GT(Green(through), 20) << "half the ground still shows";
    EXPECT_EQ(seen[(behind.y * 640) + behind.x], plain[(behind.y * 640) + behind.x]) << "behind the ridge";
}

TEST_F(SceneRenderTest, TheStaticViewGivesTheBytesOfFullFrames)
{
    SetRain_(4);
    SetWindStrength_(6, 1000);
    const auto place = [](int k) {
        return [k] {
            PlaceSpriteInWorld_(32768 + (k * 300.0f), DEPTH - 9000, 0, 400, 400, 0, 0);
            SetFlagPosition_(33000, DEPTH - 15000, 0);
        };
    };
    std::vector<std::vector<uint8_t>> full;
    RestartTime();
    for (int k = 0; k < 3; ++k) {
        full.push_back(Frame(place(k)));
        CopyToScreen_(1);
    }
    // The same frames again with the static view, from the same frame count and clock.
    RestartTime();
    NewStaticViewMode_(32768, DEPTH - 9000, 0, 1);
    for (int k = 0; k < 3; ++k) {
        const std::vector<uint8_t> kept = Frame(place(k));
        EXPECT_EQ(SceneLastFrameReusedStill(), k > 0 ? 1 : 0) << k;
        EXPECT_EQ(Differences(kept, full[k]), 0) << k;
        CopyToScreen_(1);
    }
    NewStaticViewMode_(0, 0, 0, 0);
    (void)Frame();
    EXPECT_EQ(SceneLastFrameReusedStill(), 0);
}

TEST_F(SceneRenderTest, TheOverheadMapInvertsAndSaysWhenNothingIsUnderThePointer)
{
    const float upp = 524288.0f / 240.0f;  // scale 1: the height spans the map
    struct {
        int angle;
        float dx, dy;     // pixels from the window's centre
        float ex, ez;     // expected library units from the map's centre
    } cases[] = {
        {4096, 10, 0, 10 * upp, 0},  {4096, 0, -10, 0, 10 * upp},  // +X right, +Z up
        {0, 0, -10, 10 * upp, 0},    {0, 10, 0, 0, -10 * upp},     // library direction 0 up
        {8192, 0, -20, -20 * upp, 0},
    };
    const float cx = 200000, cz = DEPTH - 300000;
    for (const auto& c : cases) {
        SetMapPosition_(160, 240, 0, 120, cx, cz, c.angle, 1.0f);
        float x = 0, z = 0;
        GetWorldMapPosition_(80 + c.dx, 240 + c.dy, &x, &z);
        EXPECT_NEAR(x, cx + c.ex, 1.0f) << c.angle << " " << c.dx << "," << c.dy;
        EXPECT_NEAR(z, cz + c.ez, 1.0f) << c.angle << " " << c.dx << "," << c.dy;
    }
    float x = 0, z = 0;
    GetWorldMapPosition_(200, 240, &x, &z);  // outside the map's window
    EXPECT_EQ(x, -1.0f);
    SetMapPosition_(160, 240, 0, 120, 10000, DEPTH - 10000, 4096, 1.0f);
    GetWorldMapPosition_(10, 130, &x, &z);  // in the window, off the hole's map
    EXPECT_EQ(x, -1.0f);
    EXPECT_EQ(z, -1.0f);
    GetWorldMapPosition_(80, 240, &x, &z);
    EXPECT_NEAR(x, 10000, 1.0f);
    DisableMap_();
    GetWorldMapPosition_(80, 240, &x, &z);
    EXPECT_EQ(x, -1.0f);
    GolfFlags flags = defaults;
    flags.values[9] = 0;
    SetGolfFlags_(flags);
    SetMapPosition_(160, 240, 0, 120, 10000, DEPTH - 10000, 4096, 1.0f);
    GetWorldMapPosition_(80, 240, &x, &z);
    EXPECT_EQ(x, -1.0f);
}

TEST_F(SceneRenderTest, TheMapShowsTheGroundTypesAndTakesItsMarksAtOnce)
{
    // Scale 8 over the made-up hole: the pond's middle under the window's centre.
    SetMapPosition_(160, 240, 0, 120, 32768, DEPTH - 11000, 4096, 8.0f);
    const std::vector<uint8_t> map = Frame();
    const uint32_t pond = Picture()[(240 * 640) + 80];
    EXPECT_GT(Blue(pond), Green(pond)) << "the pond";
    EXPECT_EQ(PixelOf(map, 80, 240), RgbTo565(TerrainMapColour(32768, DEPTH - 11000)));
    const WorldVertex at[2] = {{32768, DEPTH - 11000, 0, {0, 255, 255, 255}}, {0, 0, 0, {0, 255, 255, 255}}};
    DrawMapPoly_(at, 2, 0xF800, nullptr, -3);
    EXPECT_EQ(PixelOf(RawPicture(), 80, 240), 0xF800u);
    DrawMapPoly_(at, 2, -1, nullptr, -3);
    EXPECT_EQ(PixelOf(RawPicture(), 80, 240), 0xFFFFu);
    DisableMap_();
    const std::vector<uint8_t> before = RawPicture();
    DrawMapPoly_(at, 1, 0x07E0, nullptr, -3);
    EXPECT_EQ(Differences(RawPicture(), before), 0);
    const std::vector<uint8_t> gone = Frame();
    EXPECT_NE(PixelOf(gone, 80, 240), PixelOf(map, 80, 240));
}

}  // namespace

// Frames nobody sees: the camera, the still picture, the map, the rain's frame count and
// the clock move as if they were drawn, so the first frame seen after them is the one a
// run that saw every frame draws.
namespace {

class UnseenFrameTest : public SceneRenderTest {
protected:
    void SetUp() override
    {
        // A frames folder of the caller's would make every frame seen.
        if (const char* frames = std::getenv("BIRDWOOD_FRAMES"))
            savedFrames = frames;
        unsetenv("BIRDWOOD_FRAMES");
        HostReadFrameEnvironmentForTest();
        SceneRenderTest::SetUp();
    }
    void TearDown() override
    {
        SceneRenderTest::TearDown();
        if (!savedFrames.empty())
            setenv("BIRDWOOD_FRAMES", savedFrames.c_str(), 1);
        HostReadFrameEnvironmentForTest();
    }
    std::string savedFrames;

    // Frame k of a short flight: the camera pans for three frames and then holds (so a
    // run seeing every frame reuses its still picture), a sprite moves, the map is on,
    // a 2D panel lies over the view. Returns the back buffer when the frame was seen.
    std::vector<uint8_t> FlightFrame(int k, bool seen)
    {
        HostSetEveryFrameSeenForTest(seen ? 1 : 0);
        ClearBackBuffer_();
        Begin2D_();
        const int pan = k < 3 ? k : 3;
        SetDisplayWindow_(640, 480, 0, 0, 1.0f, 1.0f, 32768 + (pan * 400), DEPTH - 2000, 1500.0f, 12288,
                          16384 - 300);
        Begin3D_();
        PlaceSpriteInWorld_(32768 + (k * 300.0f), DEPTH - 9000, 0, 400, 400, 0, 0);
        SetFlagPosition_(33000, DEPTH - 15000, 0);
        SetMapPosition_(160, 240, 0, 120, 32768, DEPTH - 11000, 4096, 8.0f);
        DisplayCurrentHole_();
        const WorldVertex mark[1] = {{32768 + (k * 500.0f), DEPTH - 11000, 0, {0, 255, 255, 255}}};
        DrawMapPoly_(mark, 1, 0xF800, nullptr, -3);
        const ScreenVertex panel[2] = {{400, 20}, {620, 60}};
        DrawPoly_(panel, 2, 3, nullptr, 0x10117);
        End3D_();
        End2D_();
        std::vector<uint8_t> picture = seen ? RawPicture() : std::vector<uint8_t>{};
        CopyToScreen_(1);
        HostSetEveryFrameSeenForTest(1);
        return picture;
    }

    void StartFlight()
    {
        RestartTime();
        SetRain_(4);
        SetWindStrength_(6, 1000);
        NewStaticViewMode_(32768, DEPTH - 9000, 0, 1);
    }
};

TEST_F(UnseenFrameTest, TheFirstSeenFrameIsTheOneEveryFrameDrawn)
{
    constexpr int FRAMES = 7;
    StartFlight();
    std::vector<std::vector<uint8_t>> all;
    for (int k = 0; k < FRAMES; ++k)
        all.push_back(FlightFrame(k, true));
    const uint32_t clockAfterAll = HostTickCount();

    // Seen only at frames 2 (mid-pan) and 6 (the held camera, whose still picture the
    // other run saved frames ago).
    for (int seenEvery : {3, 7}) {
        StartFlight();
        for (int k = 0; k < FRAMES; ++k) {
            const bool seen = ((k + 1) % seenEvery) == 0;
            const std::vector<uint8_t> picture = FlightFrame(k, seen);
            if (seen)
                EXPECT_EQ(Differences(picture, all[k]), 0) << "frame " << k << " seen every " << seenEvery;
        }
        EXPECT_EQ(HostTickCount(), clockAfterAll) << "unseen frames read the clock as drawn ones";
        EXPECT_EQ(SceneFramesPresented(), static_cast<uint32_t>(FRAMES));
    }
}

TEST_F(UnseenFrameTest, NothingIsRasterisedButTheStateMoves)
{
    StartFlight();
    EnableSoftwareCursor_(1);
    (void)FlightFrame(0, true);
    float seenX = 0, seenY = 0, seenDepth = 0, mapX = 0, mapZ = 0;
    SetDisplayWindow_(640, 480, 0, 0, 1.0f, 1.0f, 32768, DEPTH - 2000, 1500.0f, 12288, 16384 - 300);
    ConvertToScreen_(32768, DEPTH - 9000, 0, &seenX, &seenY, &seenDepth);
    GetWorldMapPosition_(80, 240, &mapX, &mapZ);
    const std::vector<uint8_t> before = RawPicture();
    const uint32_t draws = SceneDrawCount();
    const uint32_t frames = HostPresentedFrameCount();

    (void)FlightFrame(0, false);
    EXPECT_EQ(SceneDrawCount(), draws) << "an unseen frame locks and clears nothing";
    EXPECT_EQ(Differences(RawPicture(), before), 0);
    EXPECT_EQ(HostPresentedFrameCount(), frames + 1);
    EXPECT_EQ(SceneFramesPresented(), 2u);
    // The game's questions get the answers of a drawn frame.
    float x = 0, y = 0, depth = 0, mx = 0, mz = 0;
    SetDisplayWindow_(640, 480, 0, 0, 1.0f, 1.0f, 32768, DEPTH - 2000, 1500.0f, 12288, 16384 - 300);
    ConvertToScreen_(32768, DEPTH - 9000, 0, &x, &y, &depth);
    GetWorldMapPosition_(80, 240, &mx, &mz);
    EXPECT_EQ(x, seenX);
    EXPECT_EQ(y, seenY);
    EXPECT_EQ(depth, seenDepth);
    EXPECT_EQ(mx, mapX);
    EXPECT_EQ(mz, mapZ);

    // A screen lost meanwhile is restored as drawing would restore it, and the frame is
    // presented and counted.
    LibraryGlobals globals{};
    GetLibraryGlobals_(&globals);
    HostLoseAllSurfacesForTest(*globals.directDraw);
    (void)FlightFrame(1, false);
    EXPECT_EQ(HostPresentedFrameCount(), frames + 2);
    EXPECT_EQ(HostIsSurfaceLost(BackBuffer()), DD_OK);
    DisableSoftwareCursor_();
}

}  // namespace
