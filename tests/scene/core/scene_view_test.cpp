#include "scene/core/scene_view.h"

#include "platform/core/fixed_math.h"
#include "scene/terrain/terrain_format.h"
#include "tests/scene/core/scene_fixture.h"
#include "tools/sampledata/course_writer.h"

#include <cmath>
#include <limits>

namespace {

constexpr float TAN30 = 0.57735027f;

// 8 cells of rolling land, 4 height samples and 8 ground blocks per cell.
std::vector<uint8_t> RollingTerrain()
{
    const int side = (8 * 4) + 1;
    std::vector<double> heights;
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            heights.push_back(200.0 + (120.0 * std::sin(c * 0.31) * std::cos(r * 0.23)));
    std::vector<uint8_t> types(64 * 64, 5);
    return TerrainBytes(8, 4, 8, heights, types);
}

class SceneViewTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        ASSERT_TRUE(SetMode(640, 480, 16));
    }
    // A full-screen window looking from the eye.
    void Look(float x, float z, float h, int heading, int pitch, float zoom = 1.0f)
    {
        SetDisplayWindow_(640, 480, 0, 0, zoom, 1.0f, x, z, h, heading, pitch);
    }
    struct Screen {
        float x, y, depth;
    };
    Screen Project(float x, float z, float h)
    {
        Screen s{};
        ConvertToScreen_(x, z, h, &s.x, &s.y, &s.depth);
        return s;
    }
};

TEST_F(SceneViewTest, ProjectsByHeadingPitchAndZoom)
{
    const float d = 1000.0f;
    struct {
        int heading, pitch;
        float zoom;
        float x, z, h;  // world point, eye at the origin
        float sx, sy, depth;
    } cases[] = {
        {0, 0, 1.0f, d, 0, 0, 320, 240, d},                       // straight ahead along +X
        {0, 0, 1.0f, d, -d * TAN30, 0, 640, 240, d},              // right edge: the right of +X is -Z
        {0, 0, 1.0f, d, d * TAN30, 0, 0, 240, d},                 // left edge
        {0, 0, 1.0f, d, 0, d * TAN30 * 0.75f, 320, 0, d},         // square pixels: top edge
        {0, 0, 2.0f, d, -d * TAN30 * 0.5f, 0, 640, 240, d},       // zoom 2 halves the field
        {4096, 0, 1.0f, 0, d, 0, 320, 240, d},                    // a quarter turn looks along +Z
        {4096, 0, 1.0f, d * TAN30, d, 0, 640, 240, d},            // ... with +X on its right
        {8192, 0, 1.0f, -d, 0, 0, 320, 240, d},                   // half a turn looks along -X
        {2048, 0, 1.0f, d, d, 0, 320, 240, d * std::sqrt(2.0f)},  // an eighth of a turn
        {0, 2048, 1.0f, d, 0, d, 320, 240, d * std::sqrt(2.0f)},  // pitch up 45 degrees
        {0, 16384 - 2048, 1.0f, d, 0, -d, 320, 240, d * std::sqrt(2.0f)},  // 8192 and above look down
        {0, 0, 1.0f, -d, 0, 0, 320, 240, -d},                     // behind: negative depth
    };
    for (const auto& c : cases) {
        Look(0, 0, 0, c.heading, c.pitch, c.zoom);
        const Screen s = Project(c.x, c.z, c.h);
        EXPECT_NEAR(s.x, c.sx, 0.05f) << c.heading << " " << c.pitch << " " << c.x << "," << c.z << "," << c.h;
        EXPECT_NEAR(s.y, c.sy, 0.05f) << c.heading << " " << c.pitch << " " << c.x << "," << c.z << "," << c.h;
        EXPECT_NEAR(s.depth, c.depth, 0.05f) << c.heading << " " << c.pitch;
    }
    // A window of its own: its centre is the window's, wherever the screen is.
    SetDisplayWindow_(200, 100, 100, 50, 1.0f, 1.0f, 0, 0, 0, 0, 0);
    const Screen s = Project(d, -d * TAN30, 0);
    EXPECT_NEAR(s.x, 300, 0.05f);
    EXPECT_NEAR(s.y, 100, 0.05f);
}

// The camera the game places (12-bit yaw, standing on the yaw's side of its target and
// looking back at it, pitch positive looking down), handed over with its formulas.
TEST_F(SceneViewTest, AGameCameraSeesItsTargetOnTheCentreColumn)
{
    const int32_t targetX = 14000, targetZ = 15000, targetHeight = 300;
    const int32_t distance = 400;
    for (int yaw = 0; yaw < 4096; yaw += 512) {
        const int32_t x = targetX + ((Sin16(static_cast<Angle16>(yaw * 16)) * distance) >> 15);
        const int32_t z = targetZ - ((Cos16(static_cast<Angle16>(yaw * 16)) * distance) >> 15);
        const int32_t height = targetHeight + 350;
        const int32_t pitch16 = 100 * 16;  // a little down
        const int heading = (-((yaw * 16) + 16384)) >> 2 & 0x3FFF;
        const int pitch = (-pitch16) >> 2 & 0x3FFF;
        SetDisplayWindow_(640, 480, 0, 0, 1.0f, 1.0f, static_cast<float>((x * 8192) / 440),
                          static_cast<float>(524288 - ((z * 8192) / 440)), static_cast<float>((height * 8192) / 440),
                          heading, pitch);
        const Screen target = Project(static_cast<float>(targetX * 8192.0 / 440.0),
                                      static_cast<float>(524288 - (targetZ * 8192.0 / 440.0)),
                                      static_cast<float>(targetHeight * 8192.0 / 440.0));
        EXPECT_NEAR(target.x, 320.0f, 1.0f) << "yaw " << yaw;
        EXPECT_GT(target.depth, 0.0f) << "yaw " << yaw;
        EXPECT_GT(target.y, 240.0f) << "yaw " << yaw << ": below the eye, so below the centre";
        EXPECT_LT(target.y, 480.0f) << "yaw " << yaw;
    }
}

// The game truncates the results to 32-bit integers, so they must stay within that range:
// a point in the eye's plane lands far off the screen on its own side, an absurd one is
// not projected.
TEST_F(SceneViewTest, ProjectionsStayWithinWhatTheGameTruncates)
{
    Look(0, 0, 0, 0, 0);
    const float limit = 2147483520.0f;  // the largest float below 2^31
    struct {
        float x, z, h;
        int side;  // sign of the screen x
    } cases[] = {
        {0, -500000, 0, 1}, {0, 500000, 0, -1}, {0.0005f, -1e6f, 0, 1}, {-0.0005f, 1e6f, 3e5f, -1},
    };
    for (const auto& c : cases) {
        const Screen s = Project(c.x, c.z, c.h);
        EXPECT_TRUE(std::fabs(s.x) < limit && std::fabs(s.y) < limit && std::fabs(s.depth) < limit) << c.z;
        EXPECT_GT(s.x * c.side, 640.0f) << c.z;
    }
    const Screen absurd = Project(3e38f, 0, 0);
    EXPECT_EQ(absurd.x, 0.0f);
    EXPECT_LT(absurd.depth, 0.0f);
}

TEST_F(SceneViewTest, PickingInvertsTheProjectionAndFindsNoGroundInTheSky)
{
    LoadTerrain(RollingTerrain());
    ASSERT_NE(SceneLoadedTerrain(), nullptr);
    const float eyeX = 4000, eyeZ = 524288 - 4000;
    const float eyeH = 15000;
    const int heading = 16384 - 2048;  // toward +X and -Z, over the map
    Look(eyeX, eyeZ, eyeH, heading, 16384 - 1365);
    struct {
        float x, depth;
    } points[] = {{12000, 12000}, {20000, 14000}, {30000, 20000}, {14000, 30000}, {40000, 36000}};
    for (auto p : points) {
        const float z = 524288 - p.depth;
        const float h = GroundZ_(p.x, z);
        const Screen s = Project(p.x, z, h);
        ASSERT_GT(s.depth, 0.0f);
        ASSERT_TRUE(s.x >= 0 && s.x < 640 && s.y >= 0 && s.y < 480) << p.x << "," << p.depth;
        float x = 0, back = 0;
        ScreenToWorld_(s.x, s.y, &x, &back);
        // One game unit is 18.6 library units.
        EXPECT_NEAR(x, p.x, 18.6f) << p.x << "," << p.depth;
        EXPECT_NEAR(back, z, 18.6f) << p.x << "," << p.depth;
    }
    // Level, the top row looks into the sky.
    Look(eyeX, eyeZ, eyeH, heading, 0);
    float x = 0, z = 0;
    ScreenToWorld_(320, 0, &x, &z);
    EXPECT_EQ(x, -1.0f);
    EXPECT_EQ(z, -1.0f);
    // The bottom row meets the ground, and off the map the land goes on.
    ScreenToWorld_(320, 479, &x, &z);
    EXPECT_NE(x, -1.0f);
    ScreenToWorld_(std::numeric_limits<float>::quiet_NaN(), 10, &x, &z);
    EXPECT_EQ(x, -1.0f);
}

TEST_F(SceneViewTest, TheWindowListBelongsToTheFrameAndTheProjectionStays)
{
    EXPECT_EQ(SceneProjectionView(), nullptr);
    float sx = 0, sy = 0, depth = 0;
    ConvertToScreen_(1, 2, 3, &sx, &sy, &depth);
    EXPECT_LT(depth, 0.0f);
    float x = 0, z = 0;
    ScreenToWorld_(320, 240, &x, &z);
    EXPECT_EQ(x, -1.0f);

    for (int i = 0; i < 3; ++i)
        AddDisplayWindow_(320, 240, i * 10, 0, 1.0f, 1.0f, 0, 0, 0, 0, 0);
    EXPECT_EQ(SceneWindowCount(), 3);
    SetDisplayWindow_(320, 240, 320, 240, 1.0f, 1.0f, 0, 0, 0, 0, 0);
    EXPECT_EQ(SceneWindowCount(), 1);
    for (int i = 0; i < 20; ++i)
        AddDisplayWindow_(100, 100, 0, 0, 1.0f, 1.0f, 0, 0, 0, 0, 0);
    EXPECT_EQ(SceneWindowCount(), SCENE_MAX_WINDOWS);

    SetDisplayWindow_(640, 480, 0, 0, 1.0f, 1.0f, 0, 0, 0, 0, 0);
    Begin2D_();
    EXPECT_EQ(SceneWindowCount(), 0);
    Screen s = Project(1000, 0, 0);
    EXPECT_NEAR(s.x, 320.0f, 0.01f);
    AddDisplayWindow_(640, 480, 0, 0, 1.0f, 1.0f, 0, 0, 0, 0, 0);
    CopyToScreen_(1);
    EXPECT_EQ(SceneWindowCount(), 0);
    ResetDisplayWindows_();
    EXPECT_EQ(SceneWindowCount(), 0);
    EXPECT_NE(SceneProjectionView(), nullptr);
}

TEST_F(SceneViewTest, BadWindowsAndCamerasAreDroppedAndBadZoomsAreOne)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct {
        const char* what;
        int width, height, x, y;
        float cameraX, cameraH;
    } dropped[] = {
        {"no width", 0, 100, 0, 0, 0, 0},           {"negative height", 100, -5, 0, 0, 0, 0},
        {"right of the screen", 100, 100, 640, 0, 0, 0}, {"above the screen", 100, 100, 0, -100, 0, 0},
        {"huge", 100000, 100, 0, 0, 0, 0},          {"not a number", 100, 100, 0, 0, nan, 0},
        {"infinite", 100, 100, 0, 0, 0, inf},       {"absurd", 100, 100, 0, 0, 1e30f, 0},
    };
    for (const auto& c : dropped) {
        SetDisplayWindow_(640, 480, 0, 0, 1.0f, 1.0f, 0, 0, 0, 0, 0);
        SetDisplayWindow_(c.width, c.height, c.x, c.y, 1.0f, 1.0f, c.cameraX, 0, c.cameraH, 0, 0);
        EXPECT_EQ(SceneWindowCount(), 1) << c.what;
        EXPECT_EQ(SceneWindow(0).width, 640) << c.what;
        EXPECT_EQ(SceneProjectionView()->width, 640) << c.what;
    }
    // A window partly off the screen is drawn clipped and projects as given.
    SetDisplayWindow_(400, 300, 400, 300, 1.0f, 1.0f, 0, 0, 0, 0, 0);
    ASSERT_EQ(SceneWindowCount(), 1);
    EXPECT_EQ(SceneWindow(0).clipRight, 640);
    EXPECT_EQ(SceneWindow(0).clipBottom, 480);
    EXPECT_NEAR(Project(1000, 0, 0).x, 600.0f, 0.01f);
    for (float zoom : {0.0f, -2.0f, nan, -inf}) {
        Look(0, 0, 0, 0, 0, zoom);
        EXPECT_NEAR(Project(1000, -1000 * TAN30, 0).x, 640.0f, 0.05f) << zoom;
    }
}

}  // namespace
