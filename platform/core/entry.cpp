/*
 * Turns the command line into one run of the program: a version box, a test mode or the game.
 * Three words are handled before any subsystem starts; the rest need InitSystem to have brought up
 * memory, window, sound, graphics, input and network, in that order. The modes are called through
 * a table of function pointers that tests can replace, and tests can also make a chosen startup
 * step fail. ShutdownSystem takes everything down, at the normal end as well as after a failed
 * start.
 */
#include "platform/core/entry.h"

#include "frontend/shell/front_end_shell.h"
#include "host/window/message_box.h"
#include "media/sound/sound.h"
#include "network/network.h"
#include "platform/display/display.h"
#include "platform/core/input.h"
#include "platform/core/install_paths.h"
#include "platform/display/main_window.h"
#include "platform/core/memory.h"
#include "platform/core/outer_loop.h"
#include "platform/core/random.h"
#include "platform/test_modes/test_modes.h"

#include <cstdio>
#include <cstring>

namespace {

const EntryModes REAL_MODES = {
    RunWindowTest,     RunDriverCycleTest, RunCdLockTest, RunDisplayModeTest, ShowPlugScreen,
    RunGolferViewer,   RunRandomRectTest,  RunNetworkTest, RunSpeechTest,     RunSpriteTest,
    RunFontTest,       RunInputTest,       RunGame,
};

EntryModes g_modes = REAL_MODES;
StartupStep g_failingStep = StartupStep::NONE;

constexpr char ERROR_CAPTION[] = "Quarvel Golf Error";

// Finds the word anywhere in the line, even inside a longer one: "-text" is also found in
// "-textures".
bool Has(const char* commandLine, const char* word)
{
    return commandLine && std::strstr(commandLine, word) != nullptr;
}

bool Fails(StartupStep step)
{
    return g_failingStep == step;
}

// Gives the plug screen the shell it needs, so that it fits the argument-free signature of the
// test table.
void ShowPlug()
{
    FrontEndShell shell{};
    CreateFrontEndShell(&shell);
    g_modes.plugScreen(&shell, 0);
    DestroyFrontEndShell(&shell);
}

// Always returns 1, so InitSystem can report, clean up and fail in one statement. flipFirst is set
// from the graphics step on, when the display may already cover the box.
int FailStartup(const char* text, bool flipFirst)
{
    if (flipFirst)
        FlipToGdi();
    HostMessageBox(ERROR_CAPTION, text);
    ShutdownSystem();
    return 1;
}

} // namespace

int WinMain(int instance, int previousInstance, const char* commandLine, int showCommand)
{
    bool done = false;
    if (Has(commandLine, "-version")) {
        char text[160];
        std::snprintf(text, sizeof text, "Quarvel Golf 2\nVersion: %s\nCompiled: %s %s\n", VERSION_LABEL, __TIME__,
                      __DATE__);
        HostMessageBox("Quarvel Golf 2", text);
        done = true;
    }
    if (!done && Has(commandLine, "-gs_modes")) {
        g_modes.driverCycleTest(instance, previousInstance, commandLine, showCommand);
        done = true;
    }
    if (!done && Has(commandLine, "-window")) {
        g_modes.windowTest(instance, previousInstance, commandLine, showCommand);
        done = true;
    }
    if (!done) {
        const uint32_t freeMemory = GetFreeMemory();
        if (freeMemory < MIN_FREE_MEMORY) {
            char text[256];
            // The division rounds down: 12.9 MB free is shown as 12.
            std::snprintf(text, sizeof text,
                          "This application needs at least 16Mb of free memory.\nThere is only %dMb of free "
                          "memory.\nPlease free up some memory by closing down all other applications.",
                          static_cast<int>(freeMemory / 1048576u));
            HostMessageBox("Quarvel Golf: Memory Resourses", text);
            done = true;
        }
    }
    if (done)
        return 0;
    // A failed start has already cleaned up after itself, so nothing is shut down here.
    if (InitSystem(instance, previousInstance, commandLine, showCommand) != 0)
        return 0;

    // The order matters because words match as substrings: "-textures" must stand before "-text",
    // or the font test would run for both. The pointers are read from g_modes here, so
    // replacements made by a test take effect.
    struct {
        const char* word;
        void (*run)();
    } const tests[] = {
        {"-cdlock", g_modes.cdLockTest},   {"-modes", g_modes.displayModeTest}, {"-plug", ShowPlug},
        {"-golfer", g_modes.golferViewer}, {"-random", g_modes.randomRectTest}, {"-network", g_modes.networkTest},
        {"-comm", g_modes.speechTest},     {"-textures", g_modes.spriteTest},   {"-text", g_modes.fontTest},
        {"-input", g_modes.inputTest},
    };
    // Only the first match in table order runs, wherever the words stand on the command line.
    for (const auto& test : tests) {
        if (!done && Has(commandLine, test.word)) {
            test.run();
            done = true;
        }
    }
    if (!done)
        g_modes.runGame(commandLine);
    ShutdownSystem();
    return 0;
}

int InitSystem(int instance, int previousInstance, const char* commandLine, int showCommand)
{
    SeedRandom();
    // A simulated failure short-circuits, so the real initialiser of that step is not called; the
    // steps below follow the same pattern.
    if (Fails(StartupStep::MEMORY) || InitMemory() != 0)
        return FailStartup("Memory Init. Error", false);
    // Another copy runs, or the install paths are missing (their own box is shown).
    if (!CreateMainWindow(instance, previousInstance, commandLine, showCommand)) {
        ShutdownSystem();
        return 1;
    }
    // With "-nosound" the sound system is not started and counts as started.
    if (!Has(commandLine, "-nosound") && (Fails(StartupStep::SOUND) || InitSound() != 0))
        return FailStartup("Sound Init. Error", false);
    TheDisplay = Fails(StartupStep::GRAPHICS) ? nullptr : InitGraphics(commandLine);
    if (!TheDisplay)
        return FailStartup("Graphics Init. Error", true);
    if (Fails(StartupStep::INPUT) || InitInput() != 0)
        return FailStartup("Keyboard Init. Error", true);
    if (Fails(StartupStep::NETWORK) || InitNetwork() != 0)
        return FailStartup("Network Init. Error", true);
    return 0;
}

// Also runs after a partial startup, so each call must cope with a subsystem that never started.
// Memory closes last because it was opened first.
void ShutdownSystem()
{
    ShutdownInput();
    ShutdownNetwork();
    ShutdownGraphics();
    ShutdownSound();
    DestroyMainWindow();
    CloseMemory();
}

// Hands out the live table and not a copy, so a test's changes last until ResetEntryForTest.
EntryModes& EntryModesForTest()
{
    return g_modes;
}

void SetStartupFailureForTest(StartupStep step)
{
    g_failingStep = step;
}

void ResetEntryForTest()
{
    g_modes = REAL_MODES;
    g_failingStep = StartupStep::NONE;
}
