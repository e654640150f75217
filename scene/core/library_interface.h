// What the game and its 3D display library share: the block the game hands the library
// at start-up (with the host's services, so that the library links neither the game nor
// SDL), the driver and mode records the library fills, the rendering switches, and the
// vertex records of the drawing entries. Fields keep the order the game's interface
// gives them; pointers are full width.
#pragma once

#include "host/system/result_codes.h"

#include <cstdint>
#include <cstdio>

struct HostDrawDevice;
struct HostSurface;
struct HostPalette;
struct HostPaletteEntry;
struct HostRect;
struct HostLibrary;

inline constexpr int LIBRARY_MAX_DRIVERS = 20;
inline constexpr int LIBRARY_MAX_MODES = 51;
inline constexpr int LIBRARY_DRIVER_NAME_SIZE = 84;
inline constexpr int LIBRARY_LOGO_NAME_SIZE = 64;
inline constexpr int LIBRARY_COMMAND_LINE_SIZE = 256;
inline constexpr int32_t DRIVER_TYPE_DEFAULT = 300;  // the default front-end driver

// The 19 rendering switches exchanged with the library (76 bytes, passed by value).
inline constexpr int GOLF_FLAG_COUNT = 19;
// Each switch's place in the block. Values 0 off, 1 on; look-ahead a step 1..6; in a
// driver's default block -1 marks a switch the driver does not offer.
enum GolfFlagIndex : int {
    GOLF_FLAG_LOOK_AHEAD = 0,
    GOLF_FLAG_GROUND_GOURAUD = 1,
    GOLF_FLAG_WINDY_TREES = 2,
    GOLF_FLAG_FOGGING = 3,
    GOLF_FLAG_TREE_SHADOWS = 4,
    GOLF_FLAG_TRANSLUCENT_WATER = 5,
    GOLF_FLAG_TREE_REFLECTIONS = 6,
    GOLF_FLAG_TREE_RIPPLE = 7,
    GOLF_FLAG_HORIZON_RIPPLE = 8,
    GOLF_FLAG_OVERHEAD_MAP = 9,
    GOLF_FLAG_GOLFER_GOURAUD = 10,
    GOLF_FLAG_GOLFER_SHADOW = 11,
    GOLF_FLAG_RAIN = 12,
    GOLF_FLAG_TRANSLUCENT_TREES = 13,
    GOLF_FLAG_GROUND_FILTER = 14,
    GOLF_FLAG_TREE_FILTERING = 15,
    GOLF_FLAG_GOLFER_FILTERING = 16,
    GOLF_FLAG_GOLFER_FILTERING_2 = 17,
    GOLF_FLAG_VIDEO_MEMORY = 18,
};
struct GolfFlags {
    int32_t values[GOLF_FLAG_COUNT];
};
static_assert(sizeof(GolfFlags) == 76);

struct DriverModeEntry {
    uint32_t width;
    uint32_t height;
    uint32_t bitsPerPixel;
    uint32_t reserved0;  // not read by the game
    uint32_t reserved1;  // not read by the game
    uint32_t windowedCapable;  // nonzero: the mode may run in a window
};

struct DriverEntry {
    char name[LIBRARY_DRIVER_NAME_SIZE];  // NUL-terminated; the key of the registry values
    int32_t type;                         // DRIVER_TYPE_DEFAULT marks the default driver
    int32_t reserved;
    int32_t modeCount;                    // 0..LIBRARY_MAX_MODES
    DriverModeEntry modes[LIBRARY_MAX_MODES];
    GolfFlags defaultOptions;             // elements below 0: the switch is not offered
    int32_t viewLayoutStep;
    int32_t colourDepth;                  // of the textures: up to 8 "gfx2.8\", else "gfx2.16\"
    int32_t askOptimise;
    int32_t wantsDebugLog;
    int32_t redrawWholeView;
    int32_t hasLogo;
    char logoName[LIBRARY_LOGO_NAME_SIZE];  // sprite set of the logo shown at start-up
    HostLibrary* module;                  // written by the game: the library that described it
};

// The host's services, placed in the block by the game before PreInitialise_. Every
// call the library makes to the machine goes through them.
struct SceneHostServices {
    uint32_t size;  // sizeof(SceneHostServices) of the game that filled it

    // Drawing devices, surfaces and palettes (host/window/surface.h, host/window/palette.h).
    HostDrawDevice* (*createDrawDevice)(int width, int height, int bitsPerPixel);
    void (*destroyDrawDevice)(HostDrawDevice* device);
    void (*setDeviceVideoMemory)(HostDrawDevice* device, int on);
    HostResult (*createScreenSurfaces)(HostDrawDevice* device, HostSurface** primary, HostSurface** backBuffer);
    HostResult (*releaseSurface)(HostSurface* surface);
    HostResult (*lockSurface)(HostSurface* surface, void** pixels, int32_t* pitch);
    HostResult (*unlockSurface)(HostSurface* surface);
    HostResult (*isSurfaceLost)(HostSurface* surface);
    HostResult (*restoreSurface)(HostSurface* surface);
    HostResult (*blt)(HostSurface* dest, const HostRect* destRect, HostSurface* src, const HostRect* srcRect,
                      uint32_t flags, uint32_t fillColour);
    HostResult (*createPalette)(HostDrawDevice* device, const HostPaletteEntry* entries256, HostPalette** palette);
    HostResult (*releasePalette)(HostPalette* palette);
    HostResult (*getPaletteEntries)(HostPalette* palette, int start, int count, HostPaletteEntry* entries);
    HostResult (*attachPalette)(HostSurface* surface, HostPalette* palette);
    HostResult (*getSurfacePalette)(HostSurface* surface, HostPalette** palette);
    HostResult (*presentSurface)(HostSurface* surface);

    // The main window: client size and mode (0 windowed, 1 full screen over the desktop,
    // frames scaled), showing it, and the cursor's position in client pixels.
    int (*setWindowMode)(int clientWidth, int clientHeight, int fullScreen);
    void (*getClientSize)(int* width, int* height);
    void (*showWindow)();
    void (*getCursorClientPosition)(int* x, int* y);

    // Files by Windows-style path, resolved as the game resolves them; the clock.
    FILE* (*openFile)(const char* windowsPath, const char* mode);
    uint32_t (*tickCount)();

    // 1 when the frame being built will be seen. The library draws nothing into a frame
    // nobody sees, but moves every state the game reads back as if it had.
    int (*frameWillBeShown)();
};

// The block the game owns and hands to PreInitialise_, Analyse_ and PowerUp_.
struct LibraryBlock {
    const SceneHostServices* hostServices;  // set by the game before PreInitialise_
    int32_t libraryState;                   // the game sets -1 on loading, driver selection, unloading
    int32_t driverCount;                    // records filled so far; Analyse_ appends
    DriverEntry drivers[LIBRARY_MAX_DRIVERS];
    int32_t currentDriver;                  // powered-up driver, -1 when none
    FILE* debugLog;                         // DEBUG.TXT or null
    int32_t processorType;                  // the processor class
    char commandLine[LIBRARY_COMMAND_LINE_SIZE];  // " " + the switches, lower case
};

// Out-record of GetLibraryGlobals_: where the library keeps its drawing device, primary
// surface and back buffer.
struct LibraryGlobals {
    HostDrawDevice** directDraw;
    HostSurface** primarySurface;
    HostSurface** backBuffer;
};

// A textured quad's corner: screen position and texel position (pixels of the texture).
struct TexturedVertex {
    float x;
    float y;
    float u;
    float v;
};

// A 2D polygon's corner in screen pixels.
struct ScreenVertex {
    float x;
    float y;
};

// A point of the world in library units, and the colour ints the game fills (0, 255, 255, 255).
struct WorldVertex {
    float x;
    float z;
    float h;
    int32_t colour[4];
};

// The sound functions the game hands over with SoundFunctions_. A sample library begins
// with its head, all of it the library reads: the count and the table of its records.
struct SampleLibrary;
struct SampleRecord;
struct HostSoundBuffer;
struct SampleLibraryHead {
    uint32_t count;
    SampleRecord* const* records;
};
using LoadSampleLibraryFunction = SampleLibrary* (*)(const char* name);
using FreeSampleLibraryFunction = void (*)(SampleLibrary* library);
// record, an ignored argument, loop flag, volume 0..255, pan -127..127 -> playing buffer or null.
using PlaySampleFunction = HostSoundBuffer* (*)(SampleRecord* record, int ignored, int loop, int volume, int pan);

// Texture ids the game chooses are 0..LIBRARY_MAX_TEXTURES - 1.
inline constexpr int LIBRARY_MAX_TEXTURES = 64;

// A translucency table of SetGlassColour_ (256 bytes the library fills).
inline constexpr int LIBRARY_GLASS_TABLE_SIZE = 256;

// The ".RAW" texture file of this library: "SRAW", u16 width, u16 height, u16 bits (8 or
// 16), u16 0; then for 16 bits width * height 5-6-5 pixels, for 8 bits a palette of 256
// red, green, blue bytes and width * height indices; little-endian, rows top first.
inline constexpr char RAW_TEXTURE_MAGIC[4] = {'S', 'R', 'A', 'W'};
inline constexpr int RAW_TEXTURE_HEADER_SIZE = 12;
inline constexpr int RAW_TEXTURE_MAX_SIDE = 2048;
