// The key window that keeps the keyboard while no main window exists.
#include "host/window/virtual_keys.h"
#include "tests/host/window/window_test_support.h"

namespace {

class KeyWindow : public NullHostTest {
protected:
    int KeysDown(int key)
    {
        int count = 0;
        for (const HostEvent& e : Drain())
            if (e.kind == HostEventKind::KEY_DOWN && e.key == key)
                ++count;
        return count;
    }
};

TEST_F(KeyWindow, TheScriptGoesOnThroughTheKeyWindowAndTheNextMainWindow)
{
    env.Set("BIRDWOOD_INPUT", folder.Write("input.txt", "0 keydown A\n100 keydown F2\n200 keydown F1\n300 keydown B\n"));
    ASSERT_EQ(HostCreateWindow("t", 640, 480, HostWindowMode::WINDOWED), 1);
    HostPumpEvents();
    EXPECT_EQ(KeysDown('A'), 1);
    AdvanceVirtualClockForTest(100);
    HostPumpEvents();
    EXPECT_EQ(KeysDown(HOST_KEY_F2), 1);
    HostDestroyWindow();

    ASSERT_EQ(HostOpenKeyWindow("keys"), 1);
    EXPECT_EQ(HostKeyWindowOpen(), 1);
    EXPECT_EQ(HostWindowExists(), 0);
    // Held keys start empty; the script's later keys arrive while no main window exists.
    EXPECT_EQ(HostIsKeyHeld('A'), 0);
    AdvanceVirtualClockForTest(100);
    EXPECT_EQ(HostIsKeyHeld(HOST_KEY_F1), 1);
    EXPECT_EQ(KeysDown(HOST_KEY_F1), 1);

    // The main window takes the keyboard over and goes on with the script, not from its start.
    ASSERT_EQ(HostCreateWindow("t", 640, 480, HostWindowMode::WINDOWED), 1);
    EXPECT_EQ(HostKeyWindowOpen(), 0);
    AdvanceVirtualClockForTest(100);
    HostPumpEvents();
    const std::vector<HostEvent> events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, 'B');
}

TEST_F(KeyWindow, OnlyWithoutAMainWindowAndClosingItForgetsTheScript)
{
    env.Set("BIRDWOOD_INPUT", folder.Write("input.txt", "0 keydown A\n"));
    ASSERT_EQ(HostCreateWindow("t", 640, 480, HostWindowMode::WINDOWED), 1);
    EXPECT_EQ(HostOpenKeyWindow("keys"), 0);
    HostDestroyWindow();
    ASSERT_EQ(HostOpenKeyWindow("keys"), 1);
    HostPumpEvents();
    EXPECT_EQ(KeysDown('A'), 1);
    HostCloseKeyWindow();
    EXPECT_EQ(HostKeyWindowOpen(), 0);
    EXPECT_EQ(HostIsKeyHeld('A'), 0);
    // Closed without a main window to hand over to: the next window starts its script again.
    ASSERT_EQ(HostCreateWindow("t", 640, 480, HostWindowMode::WINDOWED), 1);
    HostPumpEvents();
    EXPECT_EQ(KeysDown('A'), 1);
}

} // namespace
