// The front end's manager: built for one front-end pass, it owns every screen and the
// parts around them (icon bar, history bar, title, hint line, CONTINUE or PLAY, QUIT,
// "?", the network notice line and its own prompt box), and runs the menu loop.
#pragma once

#include "frontend/shell/front_end_screen.h"
#include "platform/core/byte_queue.h"

#include <cstdint>

struct HostDrawDevice;
struct ImageButton;
struct MoviePlayer;
struct PlainHotSpot;
struct PromptBox;
struct SpriteSet;
struct TextButton;
struct TextPanel;

inline constexpr int SHELL_ICON_COUNT = 11;
inline constexpr int SHELL_CHAT_ICON = 10;
inline constexpr int HISTORY_SIZE = 5;
inline constexpr int PLAYER_SELECT_SCREEN_COUNT = 8;
inline constexpr int FRONT_END_SCREEN_COUNT = 26;
inline constexpr size_t NOTICE_TEXT_SIZE = 260;
inline constexpr size_t HINT_LINE_SIZE = 256;
inline constexpr uint32_t IDLE_DEMO_MS = 180000;
inline constexpr uint32_t CODE_WORD_NOTICE_MS = 500;

// Which prompt the shell's box shows (for its answers).
enum ShellPrompt : uint8_t {
    SHELL_PROMPT_NONE = 0,
    SHELL_PROMPT_QUIT = 1,
    SHELL_PROMPT_DISPLAY_FAILURE = 2,
    SHELL_PROMPT_NETWORK_LOST = 3,
};

struct FrontEndShell {
    uint32_t starting;      // PLAY was pressed: the music is not resumed
    uint32_t noticeShown;   // the icon bar is hidden until noticeDeadline
    char noticeText[NOTICE_TEXT_SIZE];  // the network notice line; empty: none
    MoviePlayer* logoMovie;
    MoviePlayer* musicMovie;  // null without a sound system

    FrontEndScreen* gameTypeScreen;
    FrontEndScreen* playerSelectScreens[PLAYER_SELECT_SCREEN_COUNT];  // by GameType
    FrontEndScreen* courseSelectScreen;
    FrontEndScreen* practiceCourseScreen;
    FrontEndScreen* roundCourseScreen;
    FrontEndScreen* skinsStakeScreen;
    FrontEndScreen* mixedCourseScreen;
    FrontEndScreen* weatherScreen;
    FrontEndScreen* clubSelectScreen;
    FrontEndScreen* gameOptionsScreen;
    FrontEndScreen* golferSetupScreen;
    FrontEndScreen* networkScreen;
    FrontEndScreen* recordsScreen;
    FrontEndScreen* saveLoadScreen;
    FrontEndScreen* displayScreen;
    FrontEndScreen* audioScreen;
    FrontEndScreen* swingScreen;
    FrontEndScreen* currentScreen;
    FrontEndScreen* networkGuestScreen;
    FrontEndScreen* chatScreen;

    uint32_t pressRepeatDeadline;  // game time before which no new press is taken
    uint32_t idleDeadline;         // game time at which the demo starts
    uint32_t noticeDeadline;

    SpriteSet* iconSprites;     // "opticon"
    SpriteSet* panelSprites;    // "namesel"
    SpriteSet* historySprites;  // "mficons"
    SpriteSet* boxSprites;      // "stats"

    PromptBox* promptBox;
    uint8_t promptShown;  // ShellPrompt of the box
    ImageButton* iconButtons[SHELL_ICON_COUNT];
    char hintLine[HINT_LINE_SIZE];

    uint16_t historyX, historyY, historyStep;
    uint8_t historyCount;
    PlainHotSpot* historyEntries[HISTORY_SIZE];
    uint16_t markerHomeX, markerHomeY;
    uint16_t markerX, markerY;

    TextPanel* continueButton;
    TextButton* quitButton;
    TextButton* helpButton;
    TextPanel* playButton;

    uint32_t quitRequested;   // the quit question was answered YES
    uint32_t leaveRequested;  // leave the front end to play
    uint8_t hintLineShown;    // "?" toggles it
    uint8_t firstFrameDone;   // the loop's first frame has run
    uint8_t continuePressed;  // CONTINUE was pressed this frame
};

// The DirectDraw device every front-end movie is opened with.
extern HostDrawDevice* MovieDirectDraw;
// The menu music's sound ring.
inline constexpr int MENU_MUSIC_CHUNKS = 6;
inline constexpr int MENU_MUSIC_CHUNK_MS = 500;
// The virtual-key codes typed, newest last (capacity 50).
extern ByteQueue TypedKeys;
// The front end's network state.
extern uint32_t NetworkSwitch;
extern uint32_t NetworkHosting;
extern uint32_t NetworkJoined;
extern uint32_t NetworkLeft;

// Builds the shell with its controls, screens and typed-key queue on the caller's storage.
void CreateFrontEndShell(FrontEndShell* shell);
// Destroys everything the shell owns.
void DestroyFrontEndShell(FrontEndShell* shell);

// The 26 screens in catalogue order; reads the settings file back after a network game,
// loads "BACK" and clears DemoMode.
void CreateFrontEndScreens(FrontEndShell* shell);
// The player selection, game type, course selection or skins stake screen of the type.
FrontEndScreen* FindScreenByType(FrontEndShell* shell, int type);
// The icon screen that icon i opens (0..10); null otherwise.
FrontEndScreen* IconScreen(FrontEndShell* shell, int type);

// The per-frame steps around the current screen.
void ReadFrontEndInput(FrontEndShell* shell);
void UpdateShellControls(FrontEndShell* shell);
void DrawFrontEndShell(FrontEndShell* shell);
// A whole frame of the current screen as the loop draws it, presented, with no input
// read and nothing updated: for a screen's own waits.
void DrawFrontEndFrame(FrontEndShell* shell);
// Pieces of that drawing, also drawn by the history animations.
void DrawHistoryEntries(const FrontEndShell* shell);
void DrawIconBar(FrontEndShell* shell);
void DrawShellTitle(const FrontEndShell* shell);
void DrawCentrePanel(const FrontEndShell* shell);

// Copies at most 255 characters into the hint line.
void SetHintText(FrontEndShell* shell, const char* text);

// Opening or closing a prompt empties the typed keys unless keepTypedKeys is set.
void AskQuitQuestion(FrontEndShell* shell, bool keepTypedKeys = false);
void ShowDisplayFailureNotice(FrontEndShell* shell);
void ShowNetworkLostNotice(FrontEndShell* shell);
bool PromptShown(const FrontEndShell* shell);
void HidePrompt(FrontEndShell* shell, bool keepTypedKeys = false);

// The history row (front_end_loop).
void PushHistory(FrontEndShell* shell);
void PopHistoryTo(FrontEndShell* shell, int n);
void ClearHistory(FrontEndShell* shell);
void UpdateHistoryOnChange(FrontEndShell* shell);
void AnimateHistoryPush(FrontEndShell* shell);
void AnimateHistoryPop(FrontEndShell* shell);
void UpdateHistoryBar(FrontEndShell* shell);

// Runs the front end: 1 to start a game, 0 to quit.
int RunFrontEnd(FrontEndShell* shell, int unused);
int RunFrontEndLoop(FrontEndShell* shell);

// Shows the promotional picture until a key or button or for at most 15 seconds.
void ShowPlugScreen(FrontEndShell* shell, int unused);

// For tests: the screens are made by this maker (null: the placeholder screens); index
// is the screen's place in the catalogue, 0 first.
using ScreenMaker = FrontEndScreen* (*)(const ScreenDescriptor& descriptor, int index);
void SetScreenMakerForTest(ScreenMaker maker);
// For tests: called at the start of every loop frame (null: none).
using FrontEndFrameHook = void (*)(FrontEndShell* shell);
void SetFrontEndFrameHookForTest(FrontEndFrameHook hook);
void CallFrontEndFrameHook(FrontEndShell* shell);
// For tests: the network words 0 and TypedKeys empty.
void ResetFrontEndShellGlobalsForTest();
