// The two modes that run before start-up and read keys as the keyboard holds them now,
// whether or not a window of the game exists: the main window made and destroyed again
// and again, and the display driver selected again and again.
#include "platform/test_modes/test_modes.h"

#include "host/system/clock.h"
#include "host/window/virtual_keys.h"
#include "host/window/window.h"
#include "platform/display/display_library.h"
#include "platform/display/main_window.h"

namespace {

// Each pass of the pump loops sleeps a little, so a script's later keys come due and a
// real machine is not kept busy.
constexpr uint32_t PUMP_PASS_MS = 10;

void PumpUntilHeld(int key)
{
    while (!HostIsKeyHeld(key)) {
        PumpMessages();
        HostSleep(PUMP_PASS_MS);
    }
}

} // namespace

void RunWindowTest(int instance, int previousInstance, const char* commandLine, int showCommand)
{
    for (;;) {
        if (HostIsKeyHeld(HOST_KEY_ESCAPE))
            break;
        // A window that cannot be made has shown its box: trying again would only repeat it.
        if (!CreateMainWindow(instance, previousInstance, commandLine, showCommand))
            break;
        // Shown, so that it has the keyboard.
        HostShowWindow();
        PumpUntilHeld(HOST_KEY_F2);
        DestroyMainWindow();
        // Without a window no key would arrive: a key window stands in until F1.
        if (!HostOpenKeyWindow(WINDOW_TEST_KEY_WINDOW_TITLE))
            break;
        PumpUntilHeld(HOST_KEY_F1);
    }
    HostCloseKeyWindow();
}

void RunDriverCycleTest(int instance, int previousInstance, const char* commandLine, int showCommand)
{
    if (!CreateMainWindow(instance, previousInstance, commandLine, showCommand))
        return;
    HostShowWindow();
    SetDllPath(".\\GolfData\\");
    SetDataPath(".\\GolfData\\");
    TheLibraryBlock = LoadDisplayLibraries(TheAppWindow->window);
    if (TheLibraryBlock) {
        while (!HostIsKeyHeld(HOST_KEY_ESCAPE)) {
            PumpMessages();
            (void)SelectDriver(FindDefaultDriver());
            HostSleep(PUMP_PASS_MS);
        }
    }
    // Nothing of the library or the window outlives the test.
    UnloadDisplayLibraries();
    DestroyMainWindow();
}
