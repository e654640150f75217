// The base of every front-end menu screen, the descriptor the shell builds each screen
// from, and small helpers the screens and the shell share: the screen's backdrop, the
// surface caps asked before opening movies, the chat line, the count of player records
// present and the straight-line motion of the history animations.
#pragma once

#include <cstddef>
#include <cstdint>

struct FrontEndShell;
struct HostSurface;
struct TextPanel;

// Types 0 to 10 are the icon screens (icon-bar button i opens type i); 11 and above the
// flow screens that lead from the first screen to the game.
enum ScreenType : uint8_t {
    ScreenTypeSwing = 0,
    ScreenTypeWeather = 1,
    ScreenTypeClubs = 2,
    ScreenTypeRecords = 3,
    ScreenTypeNetwork = 4,
    ScreenTypeSaveLoad = 5,
    ScreenTypeAudio = 6,
    ScreenTypeDisplay = 7,
    ScreenTypeGameOptions = 8,
    ScreenTypeGolferSetup = 9,
    ScreenTypeChat = 10,
    ScreenTypeGameType = 11,
    ScreenTypePlayerSelect = 12,
    ScreenTypeCourseSelect = 13,
    ScreenTypeNetworkGuest = 14,
    ScreenTypeSkinsStake = 15,
};

inline constexpr int ICON_SCREEN_COUNT = 11;

// True for the flow screens (type 11 and above).
bool IsFlowScreenType(int type);

inline constexpr size_t SCREEN_BACKDROP_SIZE = 40;
inline constexpr size_t SCREEN_DESCRIPTOR_TITLE_SIZE = 22;
inline constexpr size_t SCREEN_TITLE_SIZE = 20;  // at most 19 characters

class FrontEndScreen;

// Filled on the stack by the shell; the screen copies it.
struct ScreenDescriptor {
    char backdrop[SCREEN_BACKDROP_SIZE];      // below "GFX2\"; empty: "BACK"
    char title[SCREEN_DESCRIPTOR_TITLE_SIZE];
    uint8_t type;                             // ScreenType
    uint16_t historyFrame;                    // "mficons" frame in the history bar and by the title
    uint16_t historyLitFrame;                 // the same, under the pointer
    FrontEndScreen* defaultNext;              // where CONTINUE leads; null for icon screens
    FrontEndScreen* next;                     // always null
    TextPanel* continuePanel;                 // the shell's CONTINUE, not owned
    FrontEndShell* shell;                     // the shell that owns the screen, not owned
};

// A menu screen. The shell creates every screen once and deletes them at its end; the
// loop calls Enter when a screen becomes current, Update and Draw once a frame and Leave
// when another takes over. A screen asks for another only by setting next.
class FrontEndScreen {
public:
    virtual ~FrontEndScreen();
    // Loads the backdrop, sprite sets and controls; reads the settings into the controls.
    virtual void Enter() = 0;
    // Draws the screen's controls over the backdrop, after Update.
    virtual void Draw() = 0;
    // Runs the controls and copies the hovered control's hint into hint (at most
    // hintLength - 1 characters); not called while the shell's prompt is shown.
    virtual void Update(char* hint, int hintLength) = 0;
    // Frees the controls and sprite sets and commits the choices.
    virtual void Leave() = 0;

    uint32_t backToFirst = 0;      // 1: back to the first screen, history emptied
    uint32_t continueAllowed = 1;  // 0: CONTINUE (PLAY) is shown focused and does not react
    uint32_t startRequest = 0;     // 1: the screen set a game up itself; leave to play
    uint32_t barsLocked = 0;       // 1: icon bar, history, QUIT and Escape do not react
    char backdropName[SCREEN_BACKDROP_SIZE];
    char title[SCREEN_TITLE_SIZE];
    FrontEndScreen* defaultNext;
    FrontEndScreen* next;          // set by anyone to ask for a change at the end of the frame
    uint8_t type;                  // ScreenType
    uint16_t historyFrame;
    uint16_t historyLitFrame;
    TextPanel* continuePanel;

    FrontEndScreen(const FrontEndScreen&) = delete;
    FrontEndScreen& operator=(const FrontEndScreen&) = delete;

protected:
    explicit FrontEndScreen(const ScreenDescriptor& descriptor);
};

// Loads "GFX2\" + the screen's backdrop name ("BACK" when empty) as the current backdrop;
// a picture that does not load leaves none.
void LoadScreenBackdrop(const FrontEndScreen* screen);

// The capability flags (HOST_SURFACE_*) of a surface; 0 for null.
uint32_t GetSurfaceCaps(HostSurface* surface);

// "name: text" into out (at most outSize - 1 characters) with the name of the player's
// golfer fitted to 75 pixels of FONT9, which it selects.
void FormatChatLine(const char* text, char* out, size_t outSize, int player);

// The players of the session whose records are present on this machine.
uint8_t CountLocalPlayerRecords();
bool AllPlayersPresent();

// A point moving along a straight line in a fixed number of steps at a fixed rate of
// game time.
struct LineMotion {
    int16_t targetX;
    int16_t dy, dx;
    float x, y;
    float slope, intercept;
    float step;
    uint16_t stepsLeft, steps;
    uint16_t rate;        // steps per second
    uint32_t startTime;   // game ms
    int16_t currentX, currentY;
};

void LineMotionInit(LineMotion* motion, int fromX, int fromY, int toX, int toY, int steps, int rate);
// Makes the steps now due; false once the motion had already ended.
bool LineMotionStep(LineMotion* motion);
