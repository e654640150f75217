// The search for the fastest switches over a view of a small made-up hole (flat rough, a
// pond and a tree), timed by clocks the tests make.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "scene/raster/render_surface.h"
#include "scene/core/scene_optimise.h"
#include "tests/scene/core/scene_fixture.h"
#include "tools/sampledata/course_writer.h"

namespace {

std::vector<uint8_t> SmallLand()
{
    const int side = (8 * 4) + 1;
    const std::vector<double> heights(static_cast<size_t>(side) * side, 0.0);
    std::vector<uint8_t> types(64 * 64, 1);
    for (int row = 8; row < 14; ++row)
        for (int column = 25; column < 39; ++column)
            types[(row * 64) + column] = 3;
    const std::vector<HoleObject> objects = {{0, 650, 130, 0, 1500, 640}};
    return TerrainBytes(8, 4, 8, heights, types, objects);
}

uint32_t Ticks;
int Measured;                 // Optimising_ frames the observer saw
std::vector<int> Candidates;  // each candidate once, in order
uint32_t MsPerFrame;          // what the charging clock adds between the reads of one frame
bool ChargeLongLookAhead;     // charge only while the look-ahead is above 3
int Reads;

// Two reads per frame, before and after: the first moves nothing, the second charges it.
uint32_t ChargingClock()
{
    if ((Reads++ % 2) == 1) {
        const int lookAhead = GetGolfFlags_().values[GOLF_FLAG_LOOK_AHEAD];
        Ticks += (!ChargeLongLookAhead || lookAhead > 3) ? MsPerFrame : 1;
    }
    return Ticks;
}

// As the virtual clock: every read moves it by the same small step.
uint32_t ReadStepClock()
{
    return Ticks += 2;
}

void Observe(int candidate, const GolfFlags&)
{
    ++Measured;
    if (Candidates.empty() || Candidates.back() != candidate)
        Candidates.push_back(candidate);
}

class OptimiseTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        ASSERT_TRUE(SetMode(640, 480, 16));
        LoadTerrain(SmallLand());
        ASSERT_NE(SceneLoadedTerrain(), nullptr);
        // A quarter of the screen: the test frames stay cheap.
        SetDisplayWindow_(320, 240, 0, 0, 1.0f, 1.0f, 32768, 524288.0f - 2000, 1500, 12288, 16384 - 300);
        Ticks = 0;
        Reads = 0;
        Measured = 0;
        Candidates.clear();
        MsPerFrame = 60;
        ChargeLongLookAhead = false;
        SetOptimiseObserverForTest(Observe);
        // Rain and the map off, video memory on: the search must leave them so.
        GolfFlags start = GetGolfFlags_();
        start.values[GOLF_FLAG_RAIN] = 0;
        start.values[GOLF_FLAG_OVERHEAD_MAP] = 0;
        start.values[GOLF_FLAG_VIDEO_MEMORY] = 1;
        start.values[GOLF_FLAG_WINDY_TREES] = 0;
        start.values[GOLF_FLAG_LOOK_AHEAD] = 2;
        SetGolfFlags_(start);
    }
    void TearDown() override
    {
        SetOptimiseClockForTest(nullptr);
        SetOptimiseObserverForTest(nullptr);
        SceneFixture::TearDown();
    }

    // Runs one search to its end; the Optimising_ calls it took.
    int Search()
    {
        StartOptimise_();
        int calls = 1;
        while (Optimising_() != 0 && calls < 1000)
            ++calls;
        return calls;
    }

    static void ExpectUntouched(const GolfFlags& f)
    {
        EXPECT_EQ(f.values[GOLF_FLAG_RAIN], 0);
        EXPECT_EQ(f.values[GOLF_FLAG_OVERHEAD_MAP], 0);
        EXPECT_EQ(f.values[GOLF_FLAG_VIDEO_MEMORY], 1);
        for (int i : {6, 7, 8, 13, 14, 15, 16, 17})
            EXPECT_EQ(f.values[i], -1) << i;
    }
};

}  // namespace

TEST_F(OptimiseTest, AClockThatMovesOnlyByItsReadsKeepsEverythingOn)
{
    SetOptimiseClockForTest(ReadStepClock);
    EXPECT_EQ(Search(), OPTIMISE_FRAMES_PER_CANDIDATE);
    const GolfFlags first = GetGolfFlags_();
    EXPECT_EQ(first.values[GOLF_FLAG_LOOK_AHEAD], 6);
    for (int i : {1, 2, 3, 4, 5, 10, 11})
        EXPECT_EQ(first.values[i], 1) << i;
    ExpectUntouched(first);
    EXPECT_EQ(Candidates, std::vector<int>{0});
    // Alike the second time.
    (void)Search();
    const GolfFlags second = GetGolfFlags_();
    EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0);
}

TEST_F(OptimiseTest, AlwaysSlowFramesGiveUpEveryStepInOrder)
{
    SetOptimiseClockForTest(ChargingClock);
    const int calls = Search();
    EXPECT_EQ(calls, (OPTIMISE_STEP_COUNT + 1) * OPTIMISE_FRAMES_PER_CANDIDATE);
    EXPECT_EQ(Measured, calls);
    EXPECT_EQ(Candidates, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    const GolfFlags f = GetGolfFlags_();
    EXPECT_EQ(f.values[GOLF_FLAG_LOOK_AHEAD], 1);
    for (int i : {GOLF_FLAG_TREE_SHADOWS, GOLF_FLAG_GOLFER_SHADOW, GOLF_FLAG_WINDY_TREES, GOLF_FLAG_TRANSLUCENT_WATER,
                  GOLF_FLAG_GOLFER_GOURAUD, GOLF_FLAG_GROUND_GOURAUD})
        EXPECT_EQ(f.values[i], 0) << i;
    EXPECT_EQ(f.values[GOLF_FLAG_FOGGING], 1);  // never given up
    ExpectUntouched(f);
    // Finished: no more frames.
    EXPECT_EQ(Optimising_(), 0);
    EXPECT_EQ(Measured, calls);
}

TEST_F(OptimiseTest, OnlyALongLookAheadTooSlowStopsAtThree)
{
    SetOptimiseClockForTest(ChargingClock);
    ChargeLongLookAhead = true;
    EXPECT_EQ(Search(), 2 * OPTIMISE_FRAMES_PER_CANDIDATE);
    const GolfFlags f = GetGolfFlags_();
    EXPECT_EQ(f.values[GOLF_FLAG_LOOK_AHEAD], 3);
    for (int i : {1, 2, 3, 4, 5, 10, 11})
        EXPECT_EQ(f.values[i], 1) << i;
    ExpectUntouched(f);
}

TEST_F(OptimiseTest, AFrameAtTheBudgetIsFastEnough)
{
    SetOptimiseClockForTest(ChargingClock);
    MsPerFrame = OPTIMISE_FRAME_BUDGET_MS;
    EXPECT_EQ(Search(), OPTIMISE_FRAMES_PER_CANDIDATE);
    MsPerFrame = OPTIMISE_FRAME_BUDGET_MS + 1;
    EXPECT_GT(Search(), OPTIMISE_FRAMES_PER_CANDIDATE);
}

TEST_F(OptimiseTest, TheTestFramesLeaveTheBackBufferAlone)
{
    const std::vector<uint8_t> before = RawPicture();
    const size_t held = RenderSurfaceBytes();
    SetOptimiseClockForTest(ChargingClock);
    (void)Search();
    EXPECT_EQ(RawPicture(), before);
    // They were drawn into a target of the screen's size of their own.
    EXPECT_GE(RenderSurfaceBytes(), held + (640u * 480u * 2u));
    // Without a view there is nothing to draw, and the search still ends.
    ResetDisplayWindows_();
    EXPECT_LE(Search(), (OPTIMISE_STEP_COUNT + 1) * OPTIMISE_FRAMES_PER_CANDIDATE);
}
