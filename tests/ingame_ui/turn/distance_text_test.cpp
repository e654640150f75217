// Distances as shown: the stretched scale below 100 yards, the unit by size, the
// caller's buffer size, and the demo caption.
#include "ingame_ui/turn/distance_text.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/flow/ingame_view.h"
#include "session/game_setup.h"
#include "session/session_driver.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using namespace ingame_test;

TEST(MapDisplayDistance, MeetsAtTheSeamsAndStretchesTheMiddle)
{
    // Values are in 1/256 yard. Up to 2560 they are halved, negatives included, so 2559 gives
    // 1279. From 25600 on they are unchanged. Between the two, the result climbs from 1280 to
    // 25600 without a jump at either end.
    struct {
        int32_t v, shown;
    } cases[] = {
        {0, 0},         {-1024, -512},  {2559, 1279},   {2560, 1280},   {6197, 5119},
        {6198, 5120},   {25599, 25599}, {25600, 25600}, {100000, 100000}, {INT_MIN, INT_MIN / 2},
    };
    for (auto c : cases)
        EXPECT_EQ(MapDisplayDistance(c.v), c.shown) << c.v;
}

class FormatDistanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetInGameTextsForTest();
        static const char* units[] = {"yards", "feet", "inches"};
        for (int i = 0; i < 3; i++)
            InGameTexts[19][i] = units[i];
    }
    void TearDown() override { ResetInGameTextsForTest(); }
};

TEST_F(FormatDistanceTest, PicksTheUnitBySize)
{
    // The unit follows the stretched value, and fractions are dropped. 512 becomes 256, one yard,
    // shown as 36 inches. 6197 becomes 5119, just under 20 yards, shown as 59 feet, while 6198
    // becomes 5120 and switches to yards.
    struct {
        int32_t v;
        const char* text;
    } cases[] = {
        {512, "36 inches"},  {514, "3 feet"},     {2560, "15 feet"},    {6197, "59 feet"},
        {6198, "20 yards"},  {25599, "99 yards"}, {25600, "100 yards"}, {0, "0 inches"},
        {-1024, "-72 inches"},
    };
    for (auto c : cases) {
        char buffer[32];
        FormatDistance(c.v, buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer), c.text) << c.v;
    }
}

TEST_F(FormatDistanceTest, WritesNoMoreThanTheBufferHolds)
{
    char buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    // A size of 5 leaves room for four characters and the terminator, so buffer[5] must stay
    // untouched. With size 0 not even a terminator may be written, which is why the '1' survives.
    FormatDistance(25600, buffer, 5);
    EXPECT_EQ(std::string(buffer), "100 ");
    EXPECT_EQ(buffer[5], 'x');
    FormatDistance(25600, buffer, 0);
    EXPECT_EQ(buffer[0], '1');
    FormatDistance(25600, nullptr, 10);
}

class DemoCaptionTest : public InGameUiTest {};

TEST_F(DemoCaptionTest, OnlyInTheDemoAndNotOnceTheGameIsLeft)
{
    DrawDemoCaption();
    EXPECT_TRUE(Quads.empty());
    DemoMode = 1;
    DrawDemoCaption();
    EXPECT_GT(GlyphsOf(0), 0);
    // The box's bottom edge at 60 pixels, centred.
    bool face = false;
    for (const Quad& q : Quads)
        if (FrameAt(q) == FRAME_PLAIN_FACE) {
            face = true;
            EXPECT_EQ(q.y1, 60);
            // Centred on a 640-pixel screen. An odd width cannot split evenly and leans left by
            // one: a box 101 wide from 269 to 370 sums to 639.
            EXPECT_EQ(q.x0 + q.x1, 640 - ((q.x1 - q.x0) % 2));
        }
    EXPECT_TRUE(face);
    ClearRecords();
    // DemoMode is still 1 here, so the quit request alone hides the caption.
    QuitGameRequested = 1;
    DrawDemoCaption();
    EXPECT_TRUE(Quads.empty());
}

}  // namespace
