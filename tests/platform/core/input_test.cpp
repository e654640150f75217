/*
 * Feeds made-up host events to the input code and checks the record it builds for each frame.
 * Events wait in the host queue, the message pump gathers them into the pending fields of
 * TheInput, and ReadInput turns those into the key states, press order, press count and summary of
 * one frame. Tests therefore push first and read afterwards, and a second read with nothing pushed
 * shows what lasts longer than a frame. The mouse tests add the client origin and relative mode,
 * and the last test checks the cursor clipping by itself.
 */
#include "host/system/clock.h"
#include "host/window/virtual_keys.h"
#include "host/window/window.h"
#include "platform/display/cursor.h"
#include "platform/display/display.h"
#include "platform/core/input.h"
#include "platform/display/main_window.h"
#include "platform/display/sprite_sets.h"
#include "tests/fixtures/input_window.h"

#include <gtest/gtest.h>

namespace {

// Mouse buttons go through here as well, since they are keys with codes of their own. A repeat of
// 1 marks an auto-repeat rather than a first press.
HostEvent Key(HostEventKind kind, int key, int repeat = 0)
{
    HostEvent event;
    event.kind = kind;
    event.key = key;
    event.repeat = repeat;
    return event;
}

HostEvent Move(int x, int y)
{
    HostEvent event;
    event.kind = HostEventKind::MOUSE_MOVE;
    event.x = x;
    event.y = y;
    return event;
}

// K returns a reference into the live record, so each use sees the state left by the latest read
// or reset.
class InputTest : public InputWindowTest {
protected:
    static void Push(const HostEvent& e) { HostPushEventForTest(e); }
    static const KeyState& K(int key) { return TheInput->keys[key]; }
};

TEST_F(InputTest, EdgesAndPressOrderOverTwoFrames)
{
    Push(Key(HostEventKind::KEY_DOWN, 'A'));
    Push(Key(HostEventKind::KEY_DOWN, 'B'));
    Push(Key(HostEventKind::KEY_UP, 'A'));
    Push(Key(HostEventKind::KEY_DOWN, HOST_KEY_MOUSE_LEFT));
    InputState* in = ReadInput();
    // The returned pointer is the shared record itself, which is why `in` can still be used after
    // the second ReadInput.
    ASSERT_EQ(in, TheInput);
    EXPECT_EQ(K('A').state, KEY_PRESSED | KEY_RELEASED);  // down and up between frames: not held
    EXPECT_EQ(K('B').state, KEY_PRESSED | KEY_HELD);
    EXPECT_EQ(K(HOST_KEY_MOUSE_LEFT).state, KEY_PRESSED | KEY_HELD);
    // Presses are numbered from 0 in order of arrival, over keys and mouse buttons together. The
    // release of A between them takes no number, so B gets 1 and the button 2.
    EXPECT_EQ(K('A').pressOrder, 0);
    EXPECT_EQ(K('B').pressOrder, 1);
    EXPECT_EQ(K(HOST_KEY_MOUSE_LEFT).pressOrder, 2);
    EXPECT_EQ(in->pressesLastFrame, 3);
    // The mask leaves just the three key bits, so other summary bits cannot upset the comparison.
    EXPECT_EQ(in->summary & 0x7, INPUT_KEY_PRESSED | INPUT_KEY_HELD | INPUT_KEY_RELEASED);

    Push(Key(HostEventKind::KEY_UP, 'B'));
    ReadInput();
    // Pressed and released are edges that last one frame. A had both in the first frame, so
    // nothing is left of it now.
    EXPECT_EQ(K('A').state, 0);
    EXPECT_EQ(K('B').state, KEY_RELEASED);
    EXPECT_EQ(K(HOST_KEY_MOUSE_LEFT).state, KEY_HELD);
    EXPECT_EQ(in->pressesLastFrame, 0);
    EXPECT_EQ(in->summary & 0x7, INPUT_KEY_HELD | INPUT_KEY_RELEASED);
}

// The frame's step looks at groups of keys whole: a key held alone in a quiet frame, and
// keys at the ends of the table beside a key with an event, keep their own states.
TEST_F(InputTest, HeldKeysWithoutEventsKeepTheSummaryAtBothEnds)
{
    // 0 and 255 are the ends of the table, while 7 and 8, and 15 and 16, lie on either side of a
    // multiple of eight.
    for (const int key : {0, 7, 8, 15, 16, 255}) {
        ResetInput();
        Push(Key(HostEventKind::KEY_DOWN, key));
        ReadInput();
        // This second read has no events, so the pressed edge goes and only the held bit stays.
        ReadInput();
        EXPECT_EQ(K(key).state, KEY_HELD) << key;
        EXPECT_EQ(TheInput->summary & 0x7, INPUT_KEY_HELD) << key;
        // Flipping the lowest bit keeps the neighbour in the table and in the same block of eight:
        // 0 gives 1, 7 gives 6 and 255 gives 254.
        const int neighbour = key ^ 1;
        Push(Key(HostEventKind::KEY_DOWN, neighbour));
        ReadInput();
        EXPECT_EQ(K(key).state, KEY_HELD) << key;
        EXPECT_EQ(K(neighbour).state, KEY_PRESSED | KEY_HELD) << key;
        EXPECT_EQ(TheInput->summary & 0x7, INPUT_KEY_PRESSED | INPUT_KEY_HELD) << key;
        Push(Key(HostEventKind::KEY_UP, key));
        Push(Key(HostEventKind::KEY_UP, neighbour));
        ReadInput();
        // The first read reports the releases and this one drops them, leaving the keys at 0.
        ReadInput();
        EXPECT_EQ(K(key).state, 0) << key;
        EXPECT_EQ(TheInput->summary & 0x7, 0) << key;
    }
}

TEST_F(InputTest, AutoRepeatIsAPressEachFrame)
{
    Push(Key(HostEventKind::KEY_DOWN, HOST_KEY_LEFT));
    ReadInput();
    for (int frame = 0; frame < 3; frame++) {
        // A repeat for a key already held sets the pressed bit again and counts as a press, so
        // each pass must give the same result.
        Push(Key(HostEventKind::KEY_DOWN, HOST_KEY_LEFT, 1));
        ReadInput();
        EXPECT_EQ(K(HOST_KEY_LEFT).state, KEY_PRESSED | KEY_HELD) << frame;
        EXPECT_EQ(TheInput->pressesLastFrame, 1) << frame;
    }
    ReadInput();
    EXPECT_EQ(K(HOST_KEY_LEFT).state, KEY_HELD);
}

TEST_F(InputTest, DeactivationReleasesAndFreezesTheRecord)
{
    Push(Key(HostEventKind::KEY_DOWN, HOST_KEY_MOUSE_RIGHT));
    Push(Key(HostEventKind::KEY_DOWN, 'Z'));
    ReadInput();
    HostEvent off;
    off.kind = HostEventKind::ACTIVATE;
    off.active = 0;
    Push(off);
    ReadInput();
    EXPECT_TRUE(TheDisplay->flags & Inactive);
    // The state is 0 and not KEY_RELEASED: losing activation drops held keys without reporting a
    // release edge.
    EXPECT_EQ(K(HOST_KEY_MOUSE_RIGHT).state, 0);
    EXPECT_EQ(K('Z').state, 0);
    // While inactive the record is handed back untouched; nothing is pumped.
    Push(Key(HostEventKind::KEY_DOWN, 'Q'));
    const uint8_t summary = TheInput->summary;
    EXPECT_EQ(ReadInput(), TheInput);
    EXPECT_EQ(K('Q').state, 0);
    EXPECT_EQ(TheInput->summary, summary);
}

TEST_F(InputTest, ClearInputForgetsKeysStillDown)
{
    Push(Key(HostEventKind::KEY_DOWN, 'W'));
    // The press is still waiting in the queue here. ClearInput has to use it up as well, or the
    // ReadInput below would find W pressed.
    ClearInput();
    EXPECT_EQ(K('W').state, 0);
    EXPECT_EQ(TheInput->summary & 0xF, 0);
    ReadInput();
    EXPECT_EQ(K('W').state, 0);
    // An auto-repeat is enough to bring a forgotten key back, with no new first press.
    Push(Key(HostEventKind::KEY_DOWN, 'W', 1));
    EXPECT_EQ(GetKeyMask(), static_cast<uint32_t>(KEYMASK_W));
}

TEST_F(InputTest, ResetKeepsTheOrderBytes)
{
    Push(Key(HostEventKind::KEY_DOWN, 'A'));
    Push(Key(HostEventKind::KEY_DOWN, 'B'));
    ReadInput();
    Push(Key(HostEventKind::KEY_DOWN, 'C'));
    PumpMessages();
    // Numbering starts again after each ReadInput, so C gets 0 although B already had 1 in the
    // frame before.
    ASSERT_EQ(K('C').pendingOrder, 0);
    Push(Key(HostEventKind::KEY_DOWN, 'D'));
    PumpMessages();
    // The reset clears states, pending events and counts but leaves both order bytes as they were,
    // so an order means something only beside a state that is set.
    ResetInput();
    EXPECT_EQ(K('B').pressOrder, 1);
    EXPECT_EQ(K('D').pendingOrder, 1);
    EXPECT_EQ(K('B').state, 0);
    EXPECT_EQ(K('D').pending, 0);
    EXPECT_EQ(TheInput->pendingPresses, 0);
    EXPECT_EQ(TheInput->pressesLastFrame, 0);
}

TEST_F(InputTest, KeyMasks)
{
    Push(Key(HostEventKind::KEY_DOWN, HOST_KEY_ESCAPE));
    // No ReadInput comes between the push and this call, so asking for the mask must itself take
    // the event from the queue.
    EXPECT_EQ(PollKeyMask(), 0x10000u);
    Push(Key(HostEventKind::KEY_DOWN, HOST_KEY_CONTROL));
    Push(Key(HostEventKind::KEY_DOWN, HOST_KEY_RIGHT));
    Push(Key(HostEventKind::KEY_DOWN, 'Q'));
    // Escape is still down from the first call, so its bit stays beside the three new ones, giving
    // 0x18808 in all.
    EXPECT_EQ(GetKeyMask(), 0x10000u | 0x800u | 0x8000u | 0x08u);
    EXPECT_EQ(GetConstantOne(), 1);
}

TEST_F(InputTest, MousePositionsAreClientPixels)
{
    SetNullClientOriginForTest(100, 50);
    Push(Move(40, 30));
    ReadInput();
    EXPECT_EQ(TheInput->mouseX, 40);
    EXPECT_EQ(TheInput->mouseY, 30);
    EXPECT_TRUE(TheInput->summary & INPUT_MOUSE_MOVED);
    ReadInput();
    EXPECT_FALSE(TheInput->summary & INPUT_MOUSE_MOVED);
    int x = 5, y = 6;
    ClientToScreenPos(&x, &y);
    // Client to screen adds the origin: 5 + 100 is 105 and 6 + 50 is 56.
    EXPECT_EQ(x, 105);
    EXPECT_EQ(y, 56);
    ScreenToClientPos(&x, &y);
    EXPECT_EQ(x, 5);
    // A full-screen display has no offset.
    TheDisplay->flags |= FullScreen;
    ClientToScreenPos(&x, &y);
    EXPECT_EQ(x, 5);
    TheDisplay->flags &= ~static_cast<uint32_t>(FullScreen);
    SetCursorPosClient(7, 8);
    HostGetCursorPosition(&x, &y);
    // The host cursor is kept in screen pixels, so client (7, 8) is read back as (107, 58).
    EXPECT_EQ(x, 107);
    EXPECT_EQ(y, 58);
}

TEST_F(InputTest, RelativeModeReadsMovementFromTheCentre)
{
    SetNullClientOriginForTest(10, 20);
    SetMouseMode(1);
    EXPECT_EQ(HostRelativeMouseMode(), 1);
    ResetInput();  // puts the cursor at the centre
    ReadInput();
    EXPECT_EQ(TheInput->deltaX, 0);
    EXPECT_EQ(TheInput->deltaY, 0);
    ReadInput();
    EXPECT_FALSE(TheInput->summary & INPUT_MOUSE_MOVED);

    Push(Move(330, 235));
    ReadInput();
    // Movement is measured from the centre of a 640 by 480 area: 330 - 320 is 10 and 235 - 240 is
    // -5.
    EXPECT_EQ(TheInput->deltaX, 10);
    EXPECT_EQ(TheInput->deltaY, -5);
    int x = 0, y = 0;
    HostGetCursorPosition(&x, &y);
    EXPECT_EQ(x, 10 + 320);  // put back to the centre
    EXPECT_EQ(y, 20 + 240);
    // Putting the cursor back must not itself count as movement, so a quiet frame reads 0 on both
    // axes.
    ReadInput();
    EXPECT_EQ(TheInput->deltaX, 0);
    EXPECT_EQ(TheInput->deltaY, 0);
    SetMouseMode(0);
    EXPECT_EQ(HostRelativeMouseMode(), 0);
}

TEST_F(InputTest, ResetZeroesTheDeltasEvenWithoutADisplay)
{
    SetMouseMode(1);
    Push(Move(330, 235));
    ReadInput();
    // The deltas must be nonzero first, or the zeros after the reset would prove nothing.
    ASSERT_EQ(TheInput->deltaX, 10);
    ASSERT_EQ(TheInput->deltaY, -5);
    // With the display gone there is no centre to put the cursor at, but the old
    // movement must not outlive the reset.
    ShutdownGraphics();
    ASSERT_EQ(TheDisplay, nullptr);
    ResetInput();
    EXPECT_EQ(TheInput->deltaX, 0);
    EXPECT_EQ(TheInput->deltaY, 0);
    SetMouseMode(0);
}

TEST(CursorRects, CutOnAllFourSides)
{
    const SpriteRect source{100, 50, 112, 69};
    // The cursor is 12 by 19. At (-4, -5) it loses 4 columns and 5 rows, so the source starts at
    // (104, 55) and 8 by 14 pixels land at (0, 0). At (635, 470) only 5 columns and 10 rows fit.
    // At x 640 the width left is 0, and at x -20 it is negative, so neither is visible.
    struct {
        int x, y;
        SpriteRect from, to;
        int visible;
    } const cases[] = {
        {10, 10, {100, 50, 112, 69}, {10, 10, 22, 29}, 1},
        {-4, -5, {104, 55, 112, 69}, {0, 0, 8, 14}, 1},
        {635, 470, {100, 50, 105, 60}, {635, 470, 640, 480}, 1},
        {640, 10, {100, 50, 100, 69}, {640, 10, 640, 29}, 0},
        {-20, 10, {120, 50, 112, 69}, {0, 10, -8, 29}, 0},
    };
    for (auto c : cases) {
        SpriteRect from, to;
        EXPECT_EQ(ClipCursorRects(c.x, c.y, 12, 19, source, 640, 480, &from, &to), c.visible) << c.x << "," << c.y;
        // For a cursor that is not visible only the return value counts; its rectangles are not
        // compared.
        if (!c.visible)
            continue;
        EXPECT_EQ(from.left, c.from.left);
        EXPECT_EQ(from.top, c.from.top);
        EXPECT_EQ(from.right, c.from.right);
        EXPECT_EQ(from.bottom, c.from.bottom);
        EXPECT_EQ(to.left, c.to.left);
        EXPECT_EQ(to.bottom, c.to.bottom);
    }
}

}  // namespace
