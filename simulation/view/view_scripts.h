// Television views: the flight shown in one to three windows, each running its own
// sequence of views from a fixed byte script, switching as the ball passes fractions of
// the path. The scripts, the window layouts, the window records, their build before a
// flight and the first camera of each window.
#pragma once

#include <cstdint>

constexpr int VIEW_SCRIPT_COUNT = 28;
constexpr int VIEW_SCRIPT_DEFAULT = 11;       // the automatic view; also read for an unknown index
constexpr int VIEW_SCRIPT_OUT_OF_BOUNDS = 27;  // out of bounds and water
constexpr int VIEW_WINDOW_MAX = 3;

// Script bytes: a layout byte per window (0xFF ends), bytes up to 0xFE, then (signed
// view type, switch percentage) pairs up to 0x81.
constexpr uint8_t VIEW_SCRIPT_END = 0xFF;
constexpr uint8_t VIEW_SCRIPT_PAIRS = 0xFE;
constexpr uint8_t VIEW_SCRIPT_WINDOW_END = 0x81;

constexpr uint8_t VIEW_TYPE_AUTOMATIC = 20;

struct ViewLayout {
    int16_t x, y, width, height;  // in a 320 by 240 screen
};

extern const ViewLayout ViewLayoutTable[9];
extern const uint8_t* const ViewScripts[VIEW_SCRIPT_COUNT];

struct ViewCameraState {
    int32_t x, y, z;  // x and z stored negated, as the camera record
    int32_t pitch, yaw;
    int32_t cameraHeight;
};

struct ViewWindow {
    int16_t x, y, width, height;  // screen pixels
    int32_t setupX, setupY, setupZ, setupPitch, setupYaw;
    ViewCameraState running;
    uint16_t setupCameraHeight;
    uint16_t viewStart;    // trajectory index where the window's first view began
    uint16_t switchPoint;  // trajectory index after which the next pair starts
    uint8_t viewType;
    uint8_t frameless;     // full-screen layout: no frames round the windows
    uint8_t keepRunningCamera;
    uint8_t groundClearance;
    uint8_t script;          // the script the indices below point into
    uint16_t currentEntry;   // index of the percentage byte of the current pair
    uint16_t scriptPosition; // index of the next pair
    uint8_t finished;
    uint8_t turning;         // the chase camera pans during the view
};

extern ViewWindow ViewWindows[VIEW_WINDOW_MAX];
extern uint8_t ViewWindowCount;
extern int16_t PanAmount;
extern int16_t PanStartPoint;
extern int16_t FirstBlockedPoint;  // -1 or the first path point in a blocked cell

// The script ViewScriptIndex names; 28 or more reads as the default.
const uint8_t* CurrentViewScript();
int EffectiveViewScript(int index);

// Builds the windows of ViewScriptIndex and places their first cameras.
void BuildViewWindows();

// Resolves the automatic view and the short-shot rule of type 17.
int PickViewType(int type);

// The first camera of window n for a view type, into TheCamera and the window.
void SetupViewCamera(int type, int n);

// Index in from..min(to, count)-1 of the highest point (the first on ties); from when
// none is above 0.
int HighestFlightPoint(int from, int to);

void StoreRunningCamera(int n);

// Moves the camera sideways until both ground points are on screen: at most 64 steps,
// after which the last position stays. The ball is restored either way.
void FindSideCameraSpot(int32_t px, int32_t pz, int32_t sx, int32_t sz, int32_t limit);

// The out-of-bounds test before a flight: a path ending in a blocked cell selects the
// out-of-bounds script and records its first blocked point.
void CheckFlightOutOfBounds();

// Sets one window; bit 0 of frame draws its frame.
void SetViewWindow(int x, int y, int width, int height, int frame);

// The driver's layout step, at least 1; the screen size, 640 x 480 without a display.
int ViewLayoutStep();
int ViewScreenWidth();
int ViewScreenHeight();

// Histories of the automatic view's two lists.
extern uint8_t ShortViewHistory[1];
extern uint8_t LongViewHistory[7];

// For tests: every window and global as at start.
void ResetViewScripts();
