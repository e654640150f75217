// Real X input sent with xdotool to the sdl window reaches the game's input record and
// window record as the null host's input script delivers the same input.
#include "host/window/virtual_keys.h"
#include "platform/display/display.h"
#include "platform/core/input.h"
#include "platform/display/main_window.h"
#include "tests/xserver/sdl_host_fixture.h"

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

using sdl_test::SdlHostTest;

constexpr const char WINDOW_TITLE[] = "input under X";
constexpr int SETTLE_FRAMES = 20;

struct InputStep {
    const char* what;
    std::vector<std::string> xdotool;  // "WINDOW" stands for the window's id
    const char* script;                // the same input as null-host script events
    bool (*reached)(const InputState& in, const AppWindow& window);  // the frame that took it
};

const InputStep STEPS[] = {
    {"mouse move", {"mousemove", "--window", "WINDOW", "100", "80"}, "mousemove 100 80",
     [](const InputState& in, const AppWindow&) { return in.mouseX == 100 && in.mouseY == 80; }},
    {"key press", {"keydown", "a"}, "keydown A",
     [](const InputState& in, const AppWindow&) { return in.keys['A'].state == (KEY_PRESSED | KEY_HELD); }},
    {"key release", {"keyup", "a"}, "keyup A",
     [](const InputState& in, const AppWindow&) { return in.keys['A'].state == KEY_RELEASED; }},
    {"left button press", {"mousedown", "1"}, "mousedown 1",
     [](const InputState& in, const AppWindow&) {
         return in.keys[HOST_KEY_MOUSE_LEFT].state == (KEY_PRESSED | KEY_HELD);
     }},
    {"left button release", {"mouseup", "1"}, "mouseup 1",
     [](const InputState& in, const AppWindow&) { return in.keys[HOST_KEY_MOUSE_LEFT].state == KEY_RELEASED; }},
    {"right button press", {"mousedown", "3"}, "mousedown 2",
     [](const InputState& in, const AppWindow&) {
         return in.keys[HOST_KEY_MOUSE_RIGHT].state == (KEY_PRESSED | KEY_HELD);
     }},
    {"right button release", {"mouseup", "3"}, "mouseup 2",
     [](const InputState& in, const AppWindow&) { return in.keys[HOST_KEY_MOUSE_RIGHT].state == KEY_RELEASED; }},
    {"second mouse move", {"mousemove", "--window", "WINDOW", "639", "0"}, "mousemove 639 0",
     [](const InputState& in, const AppWindow&) { return in.mouseX == 639 && in.mouseY == 0; }},
    // With no window manager on the server, Alt+F4 reaches the window as keys, which the
    // game takes as the close request it stands for.
    {"Alt+F4", {"key", "alt+F4"}, "keydown ALT\nkeydown F4\nkeyup F4\nkeyup ALT",
     [](const InputState&, const AppWindow& window) { return (window.requestFlags & REQUEST_ALT_F4) != 0; }},
};
constexpr size_t STEP_COUNT = sizeof STEPS / sizeof STEPS[0];

// What the game holds once a step's input has settled.
struct Settled {
    uint8_t held[256];
    int32_t mouseX, mouseY;
    uint32_t requestFlags;
    bool operator==(const Settled& other) const
    {
        return std::memcmp(held, other.held, sizeof held) == 0 && mouseX == other.mouseX &&
               mouseY == other.mouseY && requestFlags == other.requestFlags;
    }
};

Settled Settle(const AppWindow& window)
{
    for (int i = 0; i < SETTLE_FRAMES; ++i) {
        ReadInput();
        if (CurrentHostBackend() == HostBackend::SDL)
            PauseMs(5);
    }
    Settled settled{};
    for (int key = 0; key < 256; ++key)
        settled.held[key] = TheInput->keys[key].state;
    settled.mouseX = TheInput->mouseX;
    settled.mouseY = TheInput->mouseY;
    settled.requestFlags = window.requestFlags;
    return settled;
}

std::string Describe(const Settled& s)
{
    std::string text = "mouse " + std::to_string(s.mouseX) + "," + std::to_string(s.mouseY) + " requests " +
                       std::to_string(s.requestFlags) + " keys";
    for (int key = 0; key < 256; ++key)
        if (s.held[key])
            text += " " + std::to_string(key) + ":" + std::to_string(s.held[key]);
    return text;
}

class SdlInput : public SdlHostTest {
protected:
    void TearDown() override
    {
        ShutdownInput();
        ShutdownGraphics();
        TheAppWindow = nullptr;
        SdlHostTest::TearDown();
    }

    // The game's window, display and input records over a fresh host window.
    void OpenWindow()
    {
        ShutdownInput();
        record = AppWindow{};
        TheAppWindow = &record;
        ASSERT_EQ(HostCreateWindow(WINDOW_TITLE, 640, 480, HostWindowMode::WINDOWED), 1) << HostWindowError();
        record.window = 1;
        ASSERT_NE(CreateDisplayRecord(0), nullptr);
        ASSERT_EQ(InitInput(), 0);
        HostShowWindow();
    }

    AppWindow record{};
};

TEST_F(SdlInput, KeysButtonsMovesAndAltF4ReachTheGameAsTheNullHostsScriptDeliversThem)
{
    // The null host first, each step a second after the last.
    const std::string script = x.folder + "/input.txt";
    {
        std::ofstream out(script);
        for (size_t i = 0; i < STEP_COUNT; ++i) {
            std::stringstream lines(STEPS[i].script);
            std::string line;
            while (std::getline(lines, line))
                out << 1000 * (i + 1) << " " << line << "\n";
        }
    }
    UseBackend(HostBackend::NULL_HOST);
    setenv("BIRDWOOD_INPUT", script.c_str(), 1);
    OpenWindow();
    unsetenv("BIRDWOOD_INPUT");
    ReadInput();  // the script's time 0
    std::vector<Settled> expected;
    for (const InputStep& step : STEPS) {
        HostSleep(1000);
        ReadInput();
        EXPECT_TRUE(step.reached(*TheInput, record)) << "null host: " << step.what;
        expected.push_back(Settle(record));
    }
    ShutdownInput();
    ShutdownGraphics();

    // Then the same input from the X server to the sdl window.
    UseBackend(HostBackend::SDL);
    OpenWindow();
    const std::string window = FocusedWindow(WINDOW_TITLE);
    ASSERT_FALSE(window.empty()) << "the window never showed";
    Settle(record);  // the focus change resets the input
    for (size_t i = 0; i < STEP_COUNT; ++i) {
        const InputStep& step = STEPS[i];
        std::vector<std::string> arguments = step.xdotool;
        for (std::string& argument : arguments)
            if (argument == "WINDOW")
                argument = window;
        ASSERT_EQ(x.Xdotool(arguments), 0) << step.what;
        EXPECT_TRUE(FramesUntil([] { ReadInput(); }, [&] { return step.reached(*TheInput, record); }))
            << "sdl: " << step.what << " never reached the game";
        const Settled got = Settle(record);
        EXPECT_TRUE(got == expected[i]) << step.what << "\n  sdl:  " << Describe(got)
                                        << "\n  null: " << Describe(expected[i]);
    }
}

}  // namespace
