/*
 * Host events are pushed through the message pump, and the tests check what they leave in the
 * window record's request flags, the key states and the display's flags. Deliver queues one event
 * and pumps it at once. Key presses and releases show up in the key states only after Frame, while
 * request flags and activation take effect during the pump itself. Two tests also call
 * MainWindowProc directly for messages that they do not send as host events. The record, TheInput
 * and TheDisplay are shared state, so loops inside a test clear them between cases.
 */
#include "host/system/clock.h"
#include "host/window/virtual_keys.h"
#include "host/window/window.h"
#include "platform/display/display.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/display/main_window.h"
#include "tests/fixtures/input_window.h"

#include <gtest/gtest.h>

namespace {

// The defaults make a plain first press. systemKey marks a key that comes with Alt, and repeat
// marks one produced by holding the key down.
HostEvent Key(HostEventKind kind, int key, int systemKey = 0, int repeat = 0)
{
    HostEvent event;
    event.kind = kind;
    event.key = key;
    event.systemKey = systemKey;
    event.repeat = repeat;
    return event;
}

HostEvent Activate(int active)
{
    HostEvent event;
    event.kind = HostEventKind::ACTIVATE;
    event.active = active;
    return event;
}

// The start-up state without the install key: the table needs nothing else.
class MessageTableTest : public InputWindowTest {
protected:
    void Deliver(const HostEvent& event)
    {
        HostPushEventForTest(event);
        PumpMessages();
    }
    // Takes one frame of the pending events.
    void Frame() { UpdateKeyStates(); }
    // Returns a reference into the live table, so each use sees the state as of the last pump or
    // frame.
    const KeyState& K(int key) const { return TheInput->keys[key]; }
};

TEST_F(MessageTableTest, CloseRequestIsAltF4AndNeverClosesTheWindow)
{
    // Closing only raises the same request flag as Alt+F4; the window still exists afterwards and
    // the record still says so.
    HostEvent close;
    close.kind = HostEventKind::CLOSE;
    Deliver(close);
    EXPECT_EQ(record.requestFlags, REQUEST_ALT_F4);
    EXPECT_EQ(HostWindowExists(), 1);
    EXPECT_EQ(record.window, 1);
}

TEST_F(MessageTableTest, KeysWithAltFollowTheTable)
{
    struct Case {
        int key;
        uint32_t flags;  // request flags afterwards
        bool altDown;    // the Alt key recorded as pressed
    } const cases[] = {
        {HOST_KEY_F4, REQUEST_ALT_F4, false},
        {HOST_KEY_F10, 0, false},
        {HOST_KEY_RETURN, 0, false},
        {'X', 0, true},
        {HOST_KEY_ALT, 0, true},
    };
    for (const Case& c : cases) {
        // Flags and key states outlast a case, so without these two resets an Alt press from one
        // row would show up in the next.
        record.requestFlags = 0;
        ResetInput();
        Deliver(Key(HostEventKind::KEY_DOWN, c.key, 1));
        Frame();
        EXPECT_EQ(record.requestFlags, c.flags) << c.key;
        EXPECT_EQ((K(HOST_KEY_ALT).state & KEY_PRESSED) != 0, c.altDown) << c.key;
        // The key itself is never recorded, only Alt.
        if (c.key != HOST_KEY_ALT) {
            EXPECT_EQ(K(c.key).state, 0) << c.key;
        }
    }
}

TEST_F(MessageTableTest, AltKeyUpReleasesAltExceptForF4)
{
    // Any key pressed with Alt marks Alt itself as held, which gives the releases below something
    // to act on.
    Deliver(Key(HostEventKind::KEY_DOWN, 'X', 1));
    Frame();
    Deliver(Key(HostEventKind::KEY_UP, HOST_KEY_F4, 1));
    Frame();
    EXPECT_TRUE(K(HOST_KEY_ALT).state & KEY_HELD);
    // Releasing X releases Alt, although the event names a different key.
    Deliver(Key(HostEventKind::KEY_UP, 'X', 1));
    Frame();
    EXPECT_FALSE(K(HOST_KEY_ALT).state & KEY_HELD);
    EXPECT_TRUE(K(HOST_KEY_ALT).state & KEY_RELEASED);
}

TEST_F(MessageTableTest, AltKeysDoNothingWithoutAWindowRecord)
{
    // Only the pointer is cleared. The record can still be read to show that no request was
    // raised.
    TheAppWindow = nullptr;
    Deliver(Key(HostEventKind::KEY_DOWN, HOST_KEY_F4, 1));
    Deliver(Key(HostEventKind::KEY_DOWN, 'X', 1));
    Frame();
    EXPECT_EQ(record.requestFlags, 0u);
    EXPECT_EQ(K(HOST_KEY_ALT).state, 0);
}

TEST_F(MessageTableTest, AutoRepeatGivesOnePressPerRepeat)
{
    Deliver(Key(HostEventKind::KEY_DOWN, 'A'));
    Deliver(Key(HostEventKind::KEY_DOWN, 'A', 0, 1));
    Deliver(Key(HostEventKind::KEY_DOWN, 'A', 0, 1));
    Frame();
    // The first press and two repeats arrived before one frame, and each counts as a press.
    EXPECT_EQ(TheInput->pressesLastFrame, 3);
    EXPECT_TRUE(K('A').state & KEY_PRESSED);
    Deliver(Key(HostEventKind::KEY_DOWN, 'A', 0, 1));
    // A frame with nothing but a repeat still reports the key as newly pressed, although it was
    // never released.
    Frame();
    EXPECT_EQ(TheInput->pressesLastFrame, 1);
    EXPECT_TRUE(K('A').state & KEY_PRESSED);
}

TEST_F(MessageTableTest, PlainKeysAndMouseButtonsBecomeKeyEvents)
{
    Deliver(Key(HostEventKind::KEY_DOWN, HOST_KEY_MOUSE_LEFT));
    Deliver(Key(HostEventKind::KEY_DOWN, HOST_KEY_MOUSE_RIGHT));
    Deliver(Key(HostEventKind::KEY_DOWN, HOST_KEY_ESCAPE));
    Frame();
    // Mouse buttons use the same table as keys, in slots 1 and 2.
    EXPECT_EQ(K(1).state, KEY_HELD | KEY_PRESSED);
    EXPECT_EQ(K(2).state, KEY_HELD | KEY_PRESSED);
    EXPECT_EQ(K(HOST_KEY_ESCAPE).state, KEY_HELD | KEY_PRESSED);
    // The right button was the second of the three presses, so the order counts from 0.
    EXPECT_EQ(K(2).pressOrder, 1);
    Deliver(Key(HostEventKind::KEY_UP, HOST_KEY_ESCAPE));
    Frame();
    EXPECT_EQ(K(HOST_KEY_ESCAPE).state, KEY_RELEASED);
}

TEST_F(MessageTableTest, DeactivationReleasesButtonsPausesAndMinimises)
{
    Deliver(Key(HostEventKind::KEY_DOWN, HOST_KEY_MOUSE_LEFT));
    Frame();
    ASSERT_TRUE(K(1).state & KEY_HELD);

    Deliver(Activate(0));
    // No Frame has run since the deactivation, so the button is released by the message itself.
    EXPECT_FALSE(K(1).state & KEY_HELD);
    EXPECT_TRUE(TheDisplay->flags & Inactive);
    EXPECT_NE(TheDisplay->pauseStart, 0u);
    EXPECT_EQ(HostWindowIsMinimised(), 1);
    const uint32_t frozen = GetGameTime();
    // The clock moves on by 3000 while the game time has to stand still.
    AdvanceVirtualClockForTest(3000);
    EXPECT_EQ(GetGameTime(), frozen);

    Deliver(Activate(1));
    EXPECT_FALSE(TheDisplay->flags & Inactive);
    EXPECT_EQ(TheDisplay->pauseStart, 0u);
    EXPECT_EQ(HostWindowIsMinimised(), 0);
    // Resumed at the time it was paused.
    EXPECT_LT(GetGameTime() - frozen, 10u);
}

TEST_F(MessageTableTest, ActivationBringsTheWindowBackInTheDisplaysMode)
{
    // The flag is set by hand, so the mode checked below must come from the display's flags when
    // the window is activated again.
    TheDisplay->flags |= FullScreen;
    Deliver(Activate(0));
    Deliver(Activate(1));
    EXPECT_EQ(HostCurrentWindowMode(), HostWindowMode::FULL_SCREEN_DESKTOP);
    EXPECT_EQ(HostWindowIsVisible(), 1);

    // The cast makes the complement an unsigned mask that clears this one bit and keeps the
    // others.
    TheDisplay->flags &= ~static_cast<uint32_t>(FullScreen);
    Deliver(Activate(0));
    Deliver(Activate(1));
    EXPECT_EQ(HostCurrentWindowMode(), HostWindowMode::WINDOWED);
    int width = 0;
    int height = 0;
    HostGetClientSize(&width, &height);
    EXPECT_EQ(width, TheDisplay->width);
    EXPECT_EQ(height, TheDisplay->height);
}

TEST_F(MessageTableTest, EnablingFollowsActivation)
{
    EXPECT_EQ(MainWindowProc(WindowMessage::ENABLE, 0, 0), 0);
    EXPECT_TRUE(TheDisplay->flags & Inactive);
    EXPECT_EQ(MainWindowProc(WindowMessage::ENABLE, 1, 0), 0);
    EXPECT_FALSE(TheDisplay->flags & Inactive);
}

TEST_F(MessageTableTest, ScreenSaverIsRefused)
{
    HostEvent saver;
    saver.kind = HostEventKind::SCREEN_SAVER;
    Deliver(saver);
    // The saver is refused both as a host event and as a system command, and the monitor power
    // command is refused in the same way.
    EXPECT_EQ(MainWindowProc(WindowMessage::SYS_COMMAND, WINDOW_COMMAND_SCREEN_SAVE, 0), 0);
    EXPECT_EQ(MainWindowProc(WindowMessage::SYS_COMMAND, WINDOW_COMMAND_MONITOR_POWER, 0), 0);
    EXPECT_EQ(record.requestFlags, 0u);
    EXPECT_FALSE(TheDisplay->flags & Inactive);
}

} // namespace
