// The program's entry: the command line decides between the version box, a test mode and
// the game; a machine with too little memory is refused; the platform comes up in a fixed
// order through InitSystem and goes down through ShutdownSystem on every path that ran it.
#pragma once

#include <cstdint>

struct FrontEndShell;

// Switches are found by a plain, case-sensitive substring search of the whole command line
// (without the program name). Always returns 0.
int WinMain(int instance, int previousInstance, const char* commandLine, int showCommand);

// 0 when every part came up; 1 after the failing part's box and ShutdownSystem.
[[nodiscard]] int InitSystem(int instance, int previousInstance, const char* commandLine, int showCommand);

// Takes every part down, input first and memory last; safe when some never came up.
void ShutdownSystem();

// The least free memory the game starts with.
constexpr uint32_t MIN_FREE_MEMORY = 16777216;

// For tests: what WinMain runs for each switch and for the game.
struct EntryModes {
    void (*windowTest)(int, int, const char*, int);
    void (*driverCycleTest)(int, int, const char*, int);
    void (*cdLockTest)();
    void (*displayModeTest)();
    void (*plugScreen)(FrontEndShell*, int);
    void (*golferViewer)();
    void (*randomRectTest)();
    void (*networkTest)();
    void (*speechTest)();
    void (*spriteTest)();
    void (*fontTest)();
    void (*inputTest)();
    void (*runGame)(const char*);
};
EntryModes& EntryModesForTest();

// For tests: the InitSystem step that fails as if its part could not come up (the part
// itself is not started).
enum class StartupStep { NONE, MEMORY, SOUND, GRAPHICS, INPUT, NETWORK };
void SetStartupFailureForTest(StartupStep step);

// For tests: the real modes and no failing step again.
void ResetEntryForTest();
