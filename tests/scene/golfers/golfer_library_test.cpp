// The library's golfers: clips on the golfer clock, neutral answers, the golfer file and
// its damage, and figures drawn into a window.
#include "host/system/clock.h"
#include "scene/golfers/golfer_format.h"
#include "scene/golfers/golfers.h"
#include "scene/terrain/terrain.h"
#include "simulation/course/hole_map.h"
#include "tests/fixtures/test_frames.h"
#include "tests/scene/core/scene_fixture.h"
#include "tools/sampledata/course_writer.h"
#include "tools/sampledata/golfer_models.h"
#include "tools/sampledata/scene_files.h"

#include <cmath>
#include <cstring>

namespace {

class GolferLibraryTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        SetVirtualClockForTest(1);
        folder.Write("GOLFDATA/models.gss", BuildModelsFile());
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        ResetClockForTest();
    }

    // The club end of a clip's frame, as the library hands it out.
    static std::vector<float> ClubAt(int model, int group, int clip, int frame)
    {
        float a = 0, b = 0, c = 0;
        GetModelEndOfClubOffset_(model, group, clip, frame, &a, &b, &c);
        return {a, b, c};
    }
    static std::vector<float> ClubNow(int model)
    {
        float a = 0, b = 0, c = 0;
        GetEndOfClubOffset_(model, &a, &b, &c);
        return {a, b, c};
    }
};

TEST_F(GolferLibraryTest, AClipPlaysOnceAtItsGroupsRateAndPauseFreezesTheClock)
{
    const int group = LoadAnimationGroup_("GOLFER", 0);
    const int model = CreateGolfer_(0);
    ASSERT_GE(group, 0);
    ASSERT_GE(model, 0);
    const int frames = AnimationFrames_(group, 0);
    ASSERT_EQ(frames, 24);  // 0.8 s at 30 frames a second
    SetVirtualTicksForTest(5000);
    ResetGolfTimer_();
    StartGolferAnimation_(model, group, 0, 1, 0x12, 1);
    SetVirtualTicksForTest(5000 + 780);
    EXPECT_EQ(GolferAnimationPlaying_(model), 1);
    SetVirtualTicksForTest(5000 + 810);
    EXPECT_EQ(GolferAnimationPlaying_(model), 0) << "the clip ends by the clock, nothing drawn";
    // Held on its last frame with the final flag set.
    EXPECT_EQ(ClubNow(model), ClubAt(model, group, 0, frames - 1));

    // A pause freezes the clock; resuming goes on where it stopped.
    SetVirtualTicksForTest(20000);
    ResetGolfTimer_();
    StartGolferAnimation_(model, group, 0, 1, 0x12, 0);
    SetVirtualTicksForTest(20000 + 400);
    PauseGolf_(1);
    const uint32_t frozen = GolferClock();
    SetVirtualTicksForTest(20000 + 60000);
    EXPECT_EQ(GolferClock(), frozen);
    EXPECT_EQ(GolferAnimationPlaying_(model), 1);
    PauseGolf_(0);
    SetVirtualTicksForTest(20000 + 60000 + 380);
    EXPECT_EQ(GolferAnimationPlaying_(model), 1);
    SetVirtualTicksForTest(20000 + 60000 + 420);
    EXPECT_EQ(GolferAnimationPlaying_(model), 0);
    // Without the final flag a finished clip shows frame 0.
    EXPECT_EQ(ClubNow(model), ClubAt(model, group, 0, 0));

    // ResetGolfTimer_ restarts what plays.
    SetVirtualTicksForTest(90000);
    StartGolferAnimation_(model, group, 0, 1, 0x12, 1);
    SetVirtualTicksForTest(90000 + 700);
    ResetGolfTimer_();
    SetVirtualTicksForTest(90000 + 700 + 700);
    EXPECT_EQ(GolferAnimationPlaying_(model), 1);
}

TEST_F(GolferLibraryTest, SetGolferFrameShowsOneClampedFrameStopped)
{
    const int group = LoadAnimationGroup_("NS", 1);
    const int model = CreateGolfer_(4);
    const int last = AnimationFrames_(group, 0) - 1;
    ASSERT_GT(last, 10);
    struct Case {
        int asked, shown;
    } cases[] = {{-5, 0}, {0, 0}, {7, 7}, {last, last}, {last + 1000, last}};
    for (const Case& c : cases) {
        SetGolferFrame_(model, group, 0, c.asked);
        EXPECT_EQ(GolferAnimationPlaying_(model), 0);
        EXPECT_EQ(ClubNow(model), ClubAt(model, group, 0, c.shown)) << c.asked;
    }
}

TEST_F(GolferLibraryTest, UnknownHandlesClipsAndRemovedGroupsGetNeutralAnswers)
{
    const int group = LoadAnimationGroup_("TW", 1);
    const int model = CreateGolfer_(1);
    const int gone = CreateGolfer_(2);
    DestroyGolfer_(gone);
    const std::vector<float> zero{0, 0, 0};
    for (int handle : {-1, 12345, gone}) {
        StartGolferAnimation_(handle, group, 0, 1, 0x12, 1);
        EXPECT_EQ(GolferAnimationPlaying_(handle), 0);
        EXPECT_EQ(ClubNow(handle), zero);
        EXPECT_EQ(LoadGolferTextureSet_(handle, nullptr), -1);
        SetGolferPosition_(handle, 1, 2, 3, 2.0f);
        WaterGolfer_(handle, 1.0f, 1);
    }
    EXPECT_EQ(AnimationFrames_(12345, 0), 0);
    EXPECT_EQ(AnimationFrames_(group, 10), 0) << "TW has clips 0..9";
    EXPECT_EQ(ClubAt(model, group, 10, 0), zero);
    // A clip the group lacks plays nothing.
    StartGolferAnimation_(model, group, 10, 1, 0x12, 1);
    EXPECT_EQ(GolferAnimationPlaying_(model), 0);
    // Removing the group a model plays leaves it on its rest pose.
    StartGolferAnimation_(model, group, 3, 1, 0x12, 1);
    EXPECT_EQ(GolferAnimationPlaying_(model), 1);
    RemoveAnimationGroup_(group);
    EXPECT_EQ(GolferAnimationPlaying_(model), 0);
    EXPECT_EQ(AnimationFrames_(group, 3), 0);
    EXPECT_EQ(ClubAt(model, group, 3, 0), zero);
    std::vector<PlacedFigure> figures;
    CollectFigures(&figures);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].frame, GolferRestFrame());
    float a = 1, b = 1, c = 1;
    GetLowestHandOffset_(group, 3, &a, &b, &c);
    EXPECT_EQ(std::vector<float>({a, b, c}), zero);
    RemoveAnimationGroup_(group);  // twice: nothing happens
}

TEST_F(GolferLibraryTest, GroupsAndStaticModelsAreFoundWithoutRegardToCase)
{
    const int lower = LoadAnimationGroup_("gw", 1);
    ASSERT_GE(lower, 0);
    EXPECT_EQ(AnimationFrames_(lower, 9) > 0, true);
    const int ds = LoadAnimationGroup_("ds", 1);
    EXPECT_GT(AnimationFrames_(ds, 13), 0) << "DS holds the larger count";
    EXPECT_EQ(AnimationFrames_(ds, 14), 0);
    const int at = LoadAnimationGroup_("At", 1);
    EXPECT_GT(AnimationFrames_(at, 7), 0);
    EXPECT_LT(LoadAnimationGroup_("NOSUCH", 1), 0);
    const int table = CreateStaticModel_("TABLE");
    EXPECT_GE(table, 0);
    EXPECT_LT(CreateStaticModel_("Chair"), 0);
    // Golfers and static models share one handle space.
    const int golfer = CreateGolfer_(0);
    EXPECT_NE(golfer, table);
    SetGolferPosition_(table, 1000.0f, 2000.0f, 0x1000, 30.0f);
    EXPECT_EQ(GolferAnimationPlaying_(table), 0);
    DestroyGolfer_(table);  // a golfer entry does not destroy a static model
    std::vector<PlacedFigure> figures;
    CollectFigures(&figures);
    EXPECT_EQ(figures.size(), 2u);
    DestroyStaticModel_(table);
    CollectFigures(&figures);
    EXPECT_EQ(figures.size(), 1u);
    // Every model number 0 to 12 makes a figure; the 8-bit twins draw the same build.
    for (int m = 0; m <= 12; ++m)
        EXPECT_GE(CreateGolfer_(m), 0) << m;
    EXPECT_LT(CreateGolfer_(13), 0);
}

// A small file of one model, one static model and one group of two clips.
std::vector<uint8_t> TinyModelsFile()
{
    const int frames[2] = {1, 2};
    const size_t directory = GSS_HEADER_SIZE + GSS_MODEL_SIZE + GSS_STATIC_SIZE + GSS_GROUP_SIZE;
    const size_t data = 8 + (3 * GSS_FRAME_FLOATS * 4);
    std::vector<uint8_t> b(directory + data, 0);
    auto u32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto f32 = [&](size_t at, float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        u32(at, bits);
    };
    std::memcpy(b.data(), GSS_MAGIC, 4);
    u32(4, 1);
    u32(8, 1);
    u32(12, 1);
    u32(16, 0);
    f32(20, 1.0f);
    f32(24, 1.0f);
    std::memcpy(&b[32], "Table", 5);
    f32(32 + 20, 30.0f);
    const size_t g = 32 + GSS_STATIC_SIZE;
    std::memcpy(&b[g], "GOLFER", 6);
    f32(g + 16, 30.0f);
    u32(g + 20, 2);
    u32(g + 24, static_cast<uint32_t>(directory));
    u32(g + 28, static_cast<uint32_t>(data));
    u32(directory, frames[0]);
    u32(directory + 4, frames[1]);
    for (int k = 0; k < 3 * GSS_FRAME_FLOATS; ++k)
        f32(directory + 8 + (4 * k), static_cast<float>(k % 50));
    return b;
}

TEST_F(GolferLibraryTest, ADamagedFileAtAnyLengthLoadsNothingAndIsToldOnce)
{
    const std::vector<uint8_t> whole = TinyModelsFile();
    for (size_t length = 0; length <= whole.size(); ++length) {
        folder.Write("GOLFDATA/models.gss", std::vector<uint8_t>(whole.begin(), whole.begin() + length));
        ResetSceneGolfers();
        testing::internal::CaptureStderr();
        const int model = CreateGolfer_(0);
        const int group = LoadAnimationGroup_("golfer", 1);
        const int table = CreateStaticModel_("Table");
        const std::string told = testing::internal::GetCapturedStderr();
        if (length == whole.size()) {
            EXPECT_GE(model, 0);
            EXPECT_EQ(AnimationFrames_(group, 1), 2);
            EXPECT_GE(table, 0);
            EXPECT_TRUE(told.empty()) << told;
        } else {
            EXPECT_LT(model, 0) << length;
            EXPECT_EQ(group, -1) << length;
            EXPECT_LT(table, 0) << length;
            size_t lines = 0;
            for (size_t at = told.find("scene: models"); at != std::string::npos; at = told.find("scene: models", at + 1))
                ++lines;
            EXPECT_EQ(lines, 1u) << length << ": " << told;
        }
    }
}

// A group loaded again shows the same frames, also once the first load is removed; a file
// read afresh shows its own.
TEST_F(GolferLibraryTest, AGroupLoadedAgainShowsTheFramesOfTheFileAsRead)
{
    const int model = CreateGolfer_(0);
    const int first = LoadAnimationGroup_("GOLFER", 1);
    ASSERT_GE(first, 0);
    const int frames = AnimationFrames_(first, 1);
    ASSERT_GT(frames, 2);
    std::vector<std::vector<float>> shown;
    for (int frame = 0; frame < frames; ++frame)
        shown.push_back(ClubAt(model, first, 1, frame));
    const int again = LoadAnimationGroup_("golfer", 1);
    ASSERT_GE(again, 0);
    EXPECT_NE(again, first);
    RemoveAnimationGroup_(first);
    EXPECT_EQ(AnimationFrames_(first, 1), 0);
    ASSERT_EQ(AnimationFrames_(again, 1), frames);
    for (int frame = 0; frame < frames; ++frame)
        EXPECT_EQ(ClubAt(model, again, 1, frame), shown[static_cast<size_t>(frame)]) << frame;

    folder.Write("GOLFDATA/models.gss", TinyModelsFile());
    ResetSceneGolfers();
    const int fresh = LoadAnimationGroup_("GOLFER", 1);
    ASSERT_GE(fresh, 0);
    EXPECT_EQ(AnimationFrames_(fresh, 0), 1);
    EXPECT_EQ(AnimationFrames_(fresh, 1), 2);
}

TEST_F(GolferLibraryTest, DamagedValuesAreRefused)
{
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const size_t g = GSS_HEADER_SIZE + GSS_MODEL_SIZE + GSS_STATIC_SIZE;
    const size_t data = g + GSS_GROUP_SIZE;
    const Case cases[] = {
        {"magic", 0, 0x31535347},          {"group count", 12, 5},
        {"clip count", g + 20, 0},         {"clip count too big", g + 20, 100000},
        {"offset", g + 24, 3},             {"size", g + 28, 12},
        {"frame count 0", data, 0},        {"frame not a number", data + 8, 0x7FC00000},
        {"rate 0", g + 16, 0},             {"build 0", GSS_HEADER_SIZE + 4, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = TinyModelsFile();
        for (int i = 0; i < 4; ++i)
            bytes[c.at + i] = static_cast<uint8_t>(c.value >> (8 * i));
        folder.Write("GOLFDATA/models.gss", bytes);
        ResetSceneGolfers();
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadAnimationGroup_("GOLFER", 1), -1) << c.what;
        EXPECT_LT(CreateGolfer_(0), 0) << c.what;
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(GolferLibraryTest, TheSampleFileHoldsEveryGroupWithItsClips)
{
    for (const SampleGroup& group : SampleAnimationGroups()) {
        const int handle = LoadAnimationGroup_(group.name, 1);
        ASSERT_GE(handle, 0) << group.name;
        for (int clip = 0; clip < group.clips; ++clip) {
            const std::vector<float> frames = SampleClipFrames(group.name, clip);
            ASSERT_FALSE(frames.empty()) << group.name << " " << clip;
            EXPECT_EQ(AnimationFrames_(handle, clip) * GSS_FRAME_FLOATS, static_cast<int>(frames.size()));
        }
        EXPECT_EQ(AnimationFrames_(handle, group.clips), 0) << group.name;
        RemoveAnimationGroup_(handle);
    }
}

TEST_F(GolferLibraryTest, FiguresAreDrawnAloneIntoTheWindowAndWaterHidesTheirFeet)
{
    ASSERT_TRUE(SetMode(640, 480, 16));
    const int group = LoadAnimationGroup_("GOLFER", 1);
    const int model = CreateGolfer_(0);
    ASSERT_EQ(LoadGolferTextureSet_(model, nullptr), 0);
    SetGolferFrame_(model, group, 1, 0);
    // The golfer viewer's camera on a golfer at (14500, 10000) facing it.
    SetGolferPosition_(model, 14500.0f, 10000.0f, 0, 2.0f);
    auto frame = [&] {
        Begin2D_();
        ClearBackBuffer_();
        AddDisplayWindow_(400, 300, 120, 90, 1.0f, 1.0f, 14500.0f, 14500.0f, 900.0f, 12288, 0);
        DisplayGolfers_();
        End2D_();
        return Picture();
    };
    const std::vector<uint32_t> dressed = frame();
    int rowsWithFigure = 0, lowRows = 0;
    for (int y = 90; y < 390; ++y) {
        bool any = false;
        for (int x = 120; x < 520; ++x)
            any = any || dressed[(y * 640) + x] != dressed[(95 * 640) + 125];
        rowsWithFigure += any ? 1 : 0;
        lowRows += (any && y > 300) ? 1 : 0;
    }
    EXPECT_GT(rowsWithFigure, 60) << "a figure of some height stands in the window";
    WaterGolfer_(model, 600.0f, 1);
    const std::vector<uint32_t> wet = frame();
    int wetLowRows = 0;
    for (int y = 300; y < 390; ++y) {
        bool any = false;
        for (int x = 120; x < 520; ++x)
            any = any || wet[(y * 640) + x] != wet[(95 * 640) + 125];
        wetLowRows += any ? 1 : 0;
    }
    EXPECT_LT(wetLowRows, lowRows) << "below the water's height nothing is drawn";
}

}  // namespace

namespace {

TEST_F(GolferLibraryTest, TreeHideLeavesOutTheTreesWithinTenYardsOfThatGolfer)
{
    const int model = CreateGolfer_(0);
    SetGolferPositionWithZ_(model, 100000.0f, 200000.0f, 0.0f, 0, 2.0f);
    const SceneObject near{0, 100000.0f + 8000.0f, 200000.0f, 2000.0f, 300.0f};
    const SceneObject far{0, 100000.0f + 8300.0f, 200000.0f, 2000.0f, 300.0f};
    const SceneObject bush{1, 100000.0f + 100.0f, 200000.0f, 500.0f, 300.0f};
    // An eye 50000 away along Z: none of them stands on its line to the golfer.
    const SceneVector eye{100000.0f, 150000.0f, 1500.0f};
    EXPECT_FALSE(SceneTreeHidden(near, eye));
    GolferTreeHide_(model);
    EXPECT_TRUE(SceneTreeHidden(near, eye));
    EXPECT_FALSE(SceneTreeHidden(far, eye));
    EXPECT_FALSE(SceneTreeHidden(bush, eye));
    const int before = SceneTreeHideKey();
    GolferTreeHide_(-1);
    EXPECT_FALSE(SceneTreeHidden(near, eye));
    EXPECT_NE(SceneTreeHideKey(), before) << "the still picture is drawn again";
    GolferTreeHide_(12345);
    EXPECT_FALSE(SceneTreeHidden(near, eye));
}

}  // namespace

namespace {

// The line rule alone, with no hole loaded (the ground at height 0): an eye at the origin
// of Z looking toward a golfer 20000 away.
TEST_F(GolferLibraryTest, TreeHideLeavesOutWhatStandsBetweenTheEyeAndThatGolfer)
{
    const int model = CreateGolfer_(0);
    SetGolferPositionWithZ_(model, 30000.0f, 120000.0f, 0.0f, 0, 2.0f);
    GolferTreeHide_(model);
    const SceneVector eye{30000.0f, 100000.0f, 1500.0f};
    struct Case {
        const char* name;
        SceneObject object;
        bool hidden;
    } cases[] = {
        {"a tree on the line", {0, 30000.0f, 106000.0f, 12000.0f, 2400.0f}, true},
        {"a bush on the line", {1, 30000.0f, 106000.0f, 2000.0f, 900.0f}, true},
        {"a tree beside the line, its crown reaching it", {0, 33000.0f, 106000.0f, 12000.0f, 2400.0f}, true},
        {"a tree clear of the line", {0, 34000.0f, 106000.0f, 12000.0f, 2400.0f}, false},
        {"a tree beyond the golfer, out of the ten yards", {0, 30000.0f, 130000.0f, 12000.0f, 2400.0f}, false},
        {"a tree behind the eye", {0, 30000.0f, 96000.0f, 12000.0f, 2400.0f}, false},
        {"a crown round the eye", {0, 30000.0f, 99000.0f, 12000.0f, 2400.0f}, true},
        {"a rock under the line of sight", {2, 30000.0f, 103000.0f, 300.0f, 400.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneTreeHidden(c.object, eye), c.hidden) << c.name;
    GolferTreeHide_(-1);
    EXPECT_FALSE(SceneTreeHidden(cases[0].object, eye)) << "only while a golfer is named";
}

// Game units of a library distance.
int32_t GameUnits(double library)
{
    return static_cast<int32_t>(std::lround((library * 440.0) / 8192.0));
}

// A flat hole of rough with one tree standing between the camera and the golfer, far
// enough from the golfer that only the line of sight can hide it.
TEST_F(GolferLibraryTest, AGolferBehindATreeIsSeenOnceTheTreesBeforeHimAreHidden)
{
    ASSERT_TRUE(SetMode(640, 480, 16));
    constexpr float DEPTH = 524288.0f;  // library Z of depth 0
    const int side = (8 * 4) + 1;
    const std::vector<double> heights(static_cast<size_t>(side) * side, 0.0);
    const std::vector<uint8_t> types(64 * 64, 1);
    // Top 650 and radius 130 game units: 12100 and 2420 in the library.
    const std::vector<HoleObject> objects = {{0, 650, 130, 0, GameUnits(32768), GameUnits(9000)}};
    LoadTerrain(TerrainBytes(8, 4, 8, heights, types, objects));
    const int group = LoadAnimationGroup_("GOLFER", 1);
    const int model = CreateGolfer_(0);
    ASSERT_GE(model, 0);
    ASSERT_EQ(LoadGolferTextureSet_(model, nullptr), 0);
    SetGolferFrame_(model, group, 1, 0);
    SetGolferPosition_(model, 32768.0f, DEPTH - 22000.0f, 0, 2.0f);
    // The eye 2000 deep, looking down the map past the tree to the golfer.
    auto frame = [&](bool golfer) {
        // Without him he stands at the same place at no size, so the same objects are hidden.
        SetGolferPosition_(model, 32768.0f, DEPTH - 22000.0f, 0, golfer ? 2.0f : 0.0f);
        Begin2D_();
        SetDisplayWindow_(640, 480, 0, 0, 1.0f, 1.0f, 32768, DEPTH - 2000, 1500, 12288, 16384 - 300);
        Begin3D_();
        DisplayCurrentHole_();
        End3D_();
        End2D_();
        return Picture();
    };
    // Pixels where the golfer shows: the frame with him against the frame without him.
    auto golferPixels = [&](const char* name) {
        const std::vector<uint32_t> with = frame(true);
        const std::vector<uint32_t> without = frame(false);
        EXPECT_TRUE(SaveTestFrame(name, with, 640, 480));
        int n = 0;
        for (size_t i = 0; i < with.size(); ++i)
            n += with[i] != without[i] ? 1 : 0;
        return n;
    };
    (void)frame(true);  // the view set, so that points project
    float sx = 0, sy = 0, d = 0;
    ConvertToScreen_(32768.0f, DEPTH - 9000.0f, 6000.0f, &sx, &sy, &d);
    ASSERT_GT(d, 0.0f);
    ASSERT_NEAR(sx, 320.0f, 5.0f) << "the tree stands in the middle of the view";

    GolferTreeHide_(-1);
    const int behindTheTree = golferPixels("golfer_behind_tree_shown");
    SetGolferPosition_(model, 32768.0f, DEPTH - 22000.0f, 0, 2.0f);
    GolferTreeHide_(model);
    const int treeHidden = golferPixels("golfer_behind_tree_hidden");
    EXPECT_LT(behindTheTree, 20) << "the canopy covers the golfer";
    EXPECT_GT(treeHidden, 150) << "the golfer's figure is seen";

    // The turn names the golfer before he is placed at the ball: named at his waiting
    // spot, away to the side where no line to him crosses the tree, he is still seen once
    // he stands behind it.
    SetGolferPosition_(model, 32768.0f + 30000.0f, DEPTH - 22000.0f, 0, 2.0f);
    GolferTreeHide_(model);
    const int namedElsewhere = golferPixels("golfer_behind_tree_named_elsewhere");
    EXPECT_GT(namedElsewhere, 150) << "the hide follows the golfer to where he stands";
    GolferTreeHide_(-1);
}

}  // namespace
