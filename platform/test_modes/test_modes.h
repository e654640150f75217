// The command-line test modes: each runs a small test screen instead of the game and
// returns when its ending key comes; the program then ends.
#pragma once

#include <cstdint>

// Run before start-up, with the arguments of WinMain. "-window": the main window is made
// and destroyed as F2 and F1 go, until Escape is held as a new window would be made.
// "-gs_modes": the default driver is selected again and again until Escape is held.
void RunWindowTest(int instance, int previousInstance, const char* commandLine, int showCommand);
// The title of the host's key window while "-window" has no main window.
inline constexpr char WINDOW_TEST_KEY_WINDOW_TITLE[] =
    "Quarvel Golf 2 window test: F1 brings the window back; Escape held as F1 goes down ends the test";
void RunDriverCycleTest(int instance, int previousInstance, const char* commandLine, int showCommand);

// Run after start-up; each ends on Escape pressed unless said otherwise.
void RunCdLockTest();       // the CD door locked while empty frames are shown
void RunDisplayModeTest();  // start and in-game display in turn, each frame; also ends when one fails
void RunGolferViewer();     // the library's golfer animations, group by group
void RunRandomRectTest();   // 1024 grey dots a frame in the top-left 256 by 256 pixels
void RunNetworkTest();      // providers, sessions of "NetDemo", a ping-pong session screen
void RunSpeechTest();       // the speech queue; plays any sample of VOXONE or VOXTWO by section
void RunSpriteTest();       // a sprite set's frames in a moving grid; ends while a KeyMask key is held
void RunFontTest();         // the three "Hi" fonts at two scales; ends with Page Down held alone
void RunInputTest();        // the input record of every key

// For tests: the two display switches of "-modes" (0 on success, as SetStartDisplay and
// SetGameDisplay answer).
struct DisplaySwitchCalls {
    int (*start)();
    int (*game)();
};
DisplaySwitchCalls& DisplaySwitchesForTest();
void ResetTestModesForTest();
