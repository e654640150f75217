// The game's outer loop: the legal screen, the data of the whole run, the intro once, then
// front end and game sessions in turn until the player quits; the mode steps load and free
// what belongs to one world only (fonts, texts, sounds, cursor image, display, palette).
#pragma once

#include <cstdint>
#include <string>

struct FrontEndShell;
struct OwnedPointer;

// 1 once the intro step has run in this program run.
extern uint32_t IntroPlayed;

// Runs the whole game; the command line is searched only for "-nointro".
void RunGame(const char* commandLine);

void ShowLegalScreen();
int InitGameData();   // 0
int FreeGameData();   // 0
int EnterFrontEnd();  // 0
int LeaveFrontEnd();  // 0
// 0, or 1 when the in-game display cannot be set.
[[nodiscard]] int EnterInGame();
// 0, or 1 when the front-end display cannot be restored.
[[nodiscard]] int LeaveInGame();
void ShowLoadingScreen();
[[nodiscard]] int SetInGameDisplay();     // 0 ok, 1 failed
[[nodiscard]] int RestoreStartDisplay();  // 0 ok, 1 failed

// For tests: the neighbours the loop hands over to, replaceable by scripted ones.
struct OuterLoopCalls {
    int (*runFrontEnd)(FrontEndShell*, int);
    void (*playGameSession)();
    int (*setGameDisplay)();
    int (*setStartDisplay)();
    void (*playIntroMovie)();
    void (*playCreditsMovie)();
    int (*loadDataFile)(OwnedPointer*, int, const char*, int32_t*, std::string*);
};
OuterLoopCalls& OuterLoopCallsForTest();

// For tests: the real neighbours again and IntroPlayed 0.
void ResetOuterLoopForTest();
