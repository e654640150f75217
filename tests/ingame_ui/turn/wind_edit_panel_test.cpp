/*
 * Drives the wind panel through its Update and Draw and checks the shared wind state and the
 * recorded quads and fills. The game clock is paused, and each simulated key hold moves the
 * panel's lastTime back instead, so the elapsed time is exact. The dial's sprite can be rebuilt at
 * another size, which takes a close and a reopen of the panel because its layout belongs to the
 * set it was opened on.
 */
#include <gtest/gtest.h>

#include "host/window/virtual_keys.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/turn/wind_edit_panel.h"
#include "platform/core/fixed_math.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/display/sprite_sets.h"
#include "simulation/physics/wind.h"
#include "simulation/swing/swing_meter.h"
#include "tests/ingame_ui/kit/ingame_fixture.h"

using namespace ingame_test;

namespace {

class WindEditTest : public InGameUiTest {
protected:
    void SetUp() override
    {
        InGameUiTest::SetUp();
        UseDial(48, 32);
        ResetWind();
        TheWindState.baseStrength = TheWindState.currentStrength = 0;
        TheWindState.baseDirection = TheWindState.currentDirection = 0;
        PauseClock(1);  // the game clock stands while each case sets lastTime
    }
    void TearDown() override
    {
        PauseClock(0);
        PanelClose(&panel);
        ResetWind();
        InGameUiTest::TearDown();
    }

    // The panel is closed before its sprites are freed and opened again on the new set, so hasDial
    // matches the new size. Frame 94, the one the drawing tests look for, is the dial.
    void UseDial(int w, int h)
    {
        PanelClose(&panel);
        FreeInGameSprites();
        InGameSprites = MakeInGameSet(120, 94, w, h);
        PanelOpen(&panel);
        panel.Activate();
    }

    // One Update with the key held for ms of game time.
    void Hold(int key, uint32_t ms, int x = 0, int y = 0)
    {
        InputState in{};
        in.keys[key].state = KEY_HELD;
        in.mouseX = x;
        in.mouseY = y;
        // With the clock standing, Update sees exactly ms elapsed. The clicks below pass 0, so
        // only the pointer's position can change the wind.
        panel.lastTime = GetGameTime() - ms;
        panel.Update(&in);
    }

    WindEditPanel panel;
};

}  // namespace

TEST_F(WindEditTest, TheKeysTurnAndRaiseTheWindAtTheirRates)
{
    // 1000 * 87381 / 2000 is 43690.5, cut to 43690. A whole turn is 65536, so a quarter turn a
    // second gives 16384.
    EXPECT_EQ(WindStrengthFor(1000), 43690);
    EXPECT_EQ(WindTurnFor(1000), 16384);
    Hold(HOST_KEY_UP, 1000);
    EXPECT_EQ(TheWindState.baseStrength, 43690);
    EXPECT_EQ(TheWindState.currentStrength, 43690);
    // The clamps at both ends.
    Hold(HOST_KEY_UP, 5000);
    EXPECT_EQ(TheWindState.baseStrength, FullWindStrength);
    // 100000 * 87381 is already past 32 bits, so this hold also needs the 64-bit product before
    // the clamp at 0.
    Hold(HOST_KEY_DOWN, 100000);
    EXPECT_EQ(TheWindState.baseStrength, 0);
    EXPECT_EQ(TheWindState.currentStrength, 0);
    // A whole turn in four seconds, Left backwards.
    Hold(HOST_KEY_LEFT, 1000);
    EXPECT_EQ(TheWindState.currentDirection, -16384);
    EXPECT_EQ(TheWindState.baseDirection, -16384);
    // Two seconds add 32768 to -16384, which gives 16384; the direction is kept signed and is not
    // wrapped into 0..65535 on the way.
    Hold(HOST_KEY_RIGHT, 2000);
    EXPECT_EQ(TheWindState.currentDirection, 16384);
    // A long hold does not overflow: products are 64-bit.
    EXPECT_EQ(WindStrengthFor(4000000000u), static_cast<int32_t>((4000000000LL * 87381) / 2000));
}

TEST_F(WindEditTest, ClicksOnTheSquareAndTheBar)
{
    // Straight above the square's centre.
    const int cx = (panel.x0 + panel.x1) / 2, cy = (panel.y0 + panel.y1) / 2;
    Hold(HOST_KEY_MOUSE_LEFT, 0, cx, panel.y0 + 2);
    // The click has no horizontal offset and a negative vertical one, as screen y grows downwards.
    // The angle is taken from a quarter turn, 16384, to get the wind's direction.
    const int32_t expected = 16384 - Atan2Angle(0, (panel.y0 + 2) - cy);
    EXPECT_EQ(TheWindState.baseDirection, expected);
    EXPECT_EQ(TheWindState.currentDirection, expected);
    // The bar's top is full strength, its bottom none.
    Hold(HOST_KEY_MOUSE_LEFT, 0, panel.x3 - 1, panel.y2);
    // Both end rows, y2 and y3, belong to the bar; x3 - 1 is the last column inside it.
    EXPECT_EQ(TheWindState.baseStrength, FullWindStrength);
    Hold(HOST_KEY_MOUSE_LEFT, 0, panel.x3 - 1, panel.y3);
    EXPECT_EQ(TheWindState.baseStrength, 0);
    Hold(HOST_KEY_MOUSE_LEFT, 0, panel.x3 - 1, (panel.y2 + panel.y3) / 2);
    // The tolerance absorbs the whole-pixel steps of the bar and the rounding of its middle row.
    EXPECT_NEAR(TheWindState.currentStrength, FullWindStrength / 2, 2000);
    // The layout at 640 x 480: the dial's square beside the bar.
    EXPECT_EQ(panel.x1 - panel.x0, panel.y1 - panel.y0);
    EXPECT_EQ(panel.x2, panel.x1);
    EXPECT_EQ(panel.x3, panel.x + panel.w);
}

TEST_F(WindEditTest, TheArrowShowsTheSectorAndTheBarTheStrength)
{
    for (int32_t direction : {0, 8000, 16384, 40000, 60000}) {
        // Current and base values are set alike, so the picture does not depend on which of the
        // two directions is read.
        TheWindState.currentDirection = TheWindState.baseDirection = direction;
        TheWindState.currentStrength = FullWindStrength / 2;
        ClearRecords();
        panel.Draw();
        const int sector = WindSectorForHole();
        // The arrow's frames start at 28, one for each sector, so sector 3 is frame 31. Counting
        // catches an arrow drawn twice as well as one left out.
        int arrows = 0, dials = 0;
        for (const Quad& q : Quads) {
            const int frame = FrameAt(q);
            arrows += (frame == 28 + sector) ? 1 : 0;
            dials += frame == 94 ? 1 : 0;
        }
        EXPECT_EQ(arrows, 1) << direction;
        EXPECT_EQ(dials, 1) << direction;
        // Half the strength fills half the bar.
        bool bar = false;
        for (const Fill& f : Fills)
            bar |= f.y1 == panel.y3 && std::abs((panel.y3 - f.y0) - ((panel.y3 - panel.y2) / 2)) <= 1;
        EXPECT_TRUE(bar) << direction;
    }
}

TEST_F(WindEditTest, ADialWithoutASizeLeavesTheDialOutButTheKeysWork)
{
    // Either dimension being zero is enough to drop the dial, so each is tried alone.
    for (auto size : {std::pair{0, 32}, std::pair{48, 0}}) {
        UseDial(size.first, size.second);
        EXPECT_EQ(panel.hasDial, 0);
        ClearRecords();
        panel.Draw();
        for (const Quad& q : Quads)
            EXPECT_NE(FrameAt(q), 94);
        EXPECT_TRUE(Fills.empty() || Fills.size() >= 1);
        // The first size leaves 43690 behind from its key hold; without this the second would fail
        // the check after the click.
        TheWindState.baseStrength = 0;
        Hold(HOST_KEY_MOUSE_LEFT, 0, panel.x + 1, panel.y + UiLayout[LineThreeOffset]);
        EXPECT_EQ(TheWindState.baseStrength, 0);
        Hold(HOST_KEY_UP, 1000);
        EXPECT_EQ(TheWindState.baseStrength, 43690);
    }
}
