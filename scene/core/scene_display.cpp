// The display side of the library: accepting the game's block, describing the one
// software driver, powering it up and down, setting its modes on the host's window and
// surfaces, the rendering switches and the frame bracket.
#include "scene/core/scene_entries.h"
#include "scene/golfers/golfers.h"
#include "scene/core/scene_local.h"

#include "host/window/palette.h"
#include "host/window/surface.h"
#include "scene/terrain/hole_scene.h"
#include "scene/core/scene_frame.h"
#include "scene/core/scene_optimise.h"
#include "scene/core/scene_view.h"
#include "scene/terrain/scene_weather.h"
#include "scene/objects/world_items.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The state the library's functions share. PreInitialise_ and PowerUp_ set block and host,
// SelectDriverMode_ makes the device and surfaces, and the lock functions return 0 while host or
// backBuffer is null.
SceneState Scene;

namespace {

// Counts locks made for drawing and clears of the back buffer; SceneTouchTarget leaves it alone.
uint32_t DrawCount = 0;

constexpr char DRIVER_NAME[] = "Scene Software Renderer";
constexpr char DRIVER_LOGO[] = "gfx2\\SCENELOG";
constexpr int WINDOW_MAX_SIDE = 4096;

struct ModeSize {
    uint32_t width;
    uint32_t height;
};
// The order fixes the mode numbers. SceneFillDriver makes two modes of each size, 8 bits then 16,
// so 800 x 600 at 16 bits is 1 * 2 + 1 = mode 3.
constexpr ModeSize MODE_SIZES[] = {{640, 480}, {800, 600}, {1024, 768}};

// The switches this software renderer offers: no reflections or ripples in the water, no
// texture filtering, no translucent trees.
constexpr GolfFlags DEFAULT_OPTIONS = {{
    3,   // look-ahead step
    1,   // ground shading
    1,   // windy trees
    1,   // fogging
    1,   // tree shadows
    1,   // translucent water
    -1,  // tree reflections: not offered
    -1,  // tree ripple: not offered
    -1,  // horizon ripple: not offered
    1,   // overhead map
    1,   // golfer shading
    1,   // golfer shadow
    1,   // rain
    -1,  // translucent trees: not offered
    -1,  // ground filtering: not offered
    -1,  // tree filtering: not offered
    -1,  // golfer filtering: not offered
    -1,  // second golfer filtering: not offered
    0,   // video memory
}};

}  // namespace

const GolfFlags& SceneDefaultOptions()
{
    return DEFAULT_OPTIONS;
}

namespace {

constexpr int SCENE_SOUND_CHIME = 0;

void FreeSceneSounds()
{
    if (Scene.sounds && Scene.freeSampleLibrary)
        Scene.freeSampleLibrary(Scene.sounds);
    Scene.sounds = nullptr;
}

// Does nothing when no sounds are loaded, no play function was given or the number is not below
// the count in the head. The sample plays once, at full volume and centred.
void PlaySceneSound(int sample)
{
    const auto* head = reinterpret_cast<const SampleLibraryHead*>(Scene.sounds);
    if (!head || !Scene.playSample || sample < 0 || static_cast<uint32_t>(sample) >= head->count)
        return;
    (void)Scene.playSample(head->records[sample], 0, 0, 255, 0);
}

// Lets go of the palette and surfaces before the device that made them, then clears the fields, so
// a second call finds nothing to release. MakeScreen also uses it to undo a half-made screen.
void ReleaseScreen()
{
    const SceneHostServices* host = Scene.host;
    if (!host)
        return;
    if (Scene.primary)
        (void)host->releaseSurface(Scene.primary);
    if (Scene.palette)
        (void)host->releasePalette(Scene.palette);
    if (Scene.device)
        host->destroyDrawDevice(Scene.device);
    Scene.primary = nullptr;
    Scene.backBuffer = nullptr;
    Scene.palette = nullptr;
    Scene.device = nullptr;
    Scene.width = 0;
    Scene.height = 0;
    Scene.bitsPerPixel = 0;
}

// The palette of the library's own 8-bit displays: a 6 x 6 x 6 colour cube, then the
// shades a course is mostly made of (grass from rough to green, sky) and a few greys.
void MakeLibraryPalette(HostPaletteEntry entries[256])
{
    // The cube takes 216 entries and the ramps 12 + 12 + 8 + 8 = 40, which fills the 256 exactly;
    // a longer ramp must take its entries from another, or i runs past the array. The cube's
    // colour r, g, b lies at 36r + 6g + b.
    int i = 0;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                entries[i++] = {static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51),
                                static_cast<uint8_t>(b * 51), 0};
    // Dividing by count - 1 makes both end colours exact and needs a count of at least 2. The
    // first ramp's red goes from 30 to 80 over 12 entries, so its second is 30 + 50 / 11 = 34.
    const auto ramp = [&](int count, int r0, int g0, int b0, int r1, int g1, int b1) {
        for (int k = 0; k < count; ++k)
            entries[i++] = {static_cast<uint8_t>(r0 + (((r1 - r0) * k) / (count - 1))),
                            static_cast<uint8_t>(g0 + (((g1 - g0) * k) / (count - 1))),
                            static_cast<uint8_t>(b0 + (((b1 - b0) * k) / (count - 1))), 0};
    };
    ramp(12, 30, 70, 22, 80, 150, 62);     // rough and fairway
    ramp(12, 84, 166, 64, 150, 230, 100);  // fairway to green
    ramp(8, 60, 112, 200, 200, 216, 236);  // sky
    ramp(8, 24, 24, 24, 232, 232, 232);    // greys
}

// Null when no driver is chosen or its number is outside the filled records. Both limits are
// tested because driverCount comes from the game's block and could exceed the array.
const DriverEntry* CurrentDriver()
{
    LibraryBlock* block = Scene.block;
    if (!block || block->currentDriver < 0 || block->currentDriver >= LIBRARY_MAX_DRIVERS ||
        block->currentDriver >= block->driverCount)
        return nullptr;
    return &block->drivers[block->currentDriver];
}

// Expects Scene to hold no screen, since it overwrites the fields without releasing them;
// SelectDriverMode_ calls ReleaseScreen first.
int MakeScreen(int width, int height, int bitsPerPixel)
{
    const SceneHostServices* host = Scene.host;
    HostDrawDevice* device = host->createDrawDevice(width, height, bitsPerPixel);
    if (!device)
        return 0;
    host->setDeviceVideoMemory(device, Scene.videoMemory);
    HostSurface* primary = nullptr;
    HostSurface* back = nullptr;
    if (host->createScreenSurfaces(device, &primary, &back) != DD_OK) {
        // Scene does not hold this device yet, so ReleaseScreen could not destroy it.
        host->destroyDrawDevice(device);
        return 0;
    }
    Scene.device = device;
    Scene.primary = primary;
    Scene.backBuffer = back;
    Scene.width = width;
    Scene.height = height;
    Scene.bitsPerPixel = bitsPerPixel;
    // The fields are set by now, so ReleaseScreen can undo everything if the palette fails. A
    // 16-bit pixel holds its colour itself and needs no palette.
    if (bitsPerPixel == 8) {
        HostPaletteEntry entries[256];
        MakeLibraryPalette(entries);
        if (host->createPalette(device, entries, &Scene.palette) != DD_OK ||
            host->attachPalette(primary, Scene.palette) != DD_OK ||
            host->attachPalette(back, Scene.palette) != DD_OK) {
            ReleaseScreen();
            return 0;
        }
    }
    return 1;
}

// A small arrow of our own, drawn while the library's cursor is on: 'X' white, 'o' black.
constexpr const char* CURSOR_SHAPE[] = {
    "o",          "oo",         "oXo",       "oXXo",       "oXXXo",     "oXXXXo",
    "oXXXXXo",    "oXXXXXXo",   "oXXXXooo",  "oXXoXo",     "oXo oXo",   "oo  oXo",
    "o    oXo",   "     oo",
};
constexpr int CURSOR_HEIGHT = sizeof(CURSOR_SHAPE) / sizeof(CURSOR_SHAPE[0]);
constexpr int CURSOR_WIDTH = 8;

struct SavedPixel {
    int x;
    int y;
    uint32_t value;
};

// Draws the arrow at the cursor and returns what it covered, to be put back after presenting.
std::vector<SavedPixel> DrawCursor()
{
    std::vector<SavedPixel> saved;
    SceneTarget target;
    if (!SceneLockTarget(&target))
        return saved;
    int cx = 0;
    int cy = 0;
    Scene.host->getCursorClientPosition(&cx, &cy);
    const uint32_t white = static_cast<uint32_t>(GetNearestColourRender_(255, 255, 255, 0));
    const uint32_t black = static_cast<uint32_t>(GetNearestColourRender_(0, 0, 0, 0));
    for (int row = 0; row < CURSOR_HEIGHT; ++row) {
        // Rows differ in length, so the NUL ends a short row before the full width is reached.
        for (int column = 0; column < CURSOR_WIDTH && CURSOR_SHAPE[row][column]; ++column) {
            const char c = CURSOR_SHAPE[row][column];
            const int x = cx + column;
            const int y = cy + row;
            // Blanks and pixels off the back buffer are neither saved nor drawn, so the arrow is
            // clipped at the edges.
            if (c == ' ' || x < 0 || y < 0 || x >= target.width || y >= target.height)
                continue;
            saved.push_back({x, y, SceneReadPixel(target, x, y)});
            SceneWritePixel(target, x, y, c == 'X' ? white : black);
        }
    }
    SceneUnlockTarget();
    return saved;
}

// Takes a new lock because the surface is unlocked for presenting in between. An empty list takes
// none, so DrawCount does not move.
void RestoreUnderCursor(const std::vector<SavedPixel>& saved)
{
    SceneTarget target;
    if (saved.empty() || !SceneLockTarget(&target))
        return;
    for (const SavedPixel& pixel : saved)
        SceneWritePixel(target, pixel.x, pixel.y, pixel.value);
    SceneUnlockTarget();
}

}  // namespace

const SceneHostServices* SceneHost()
{
    return Scene.host;
}

// A missing host or service counts as seen, so that drawing goes ahead.
bool SceneFrameSeen()
{
    return !Scene.host || !Scene.host->frameWillBeShown || Scene.host->frameWillBeShown() != 0;
}

uint32_t SceneDrawCount()
{
    return DrawCount;
}

namespace {

// Locks the back buffer, restoring the screen pair first when it was lost.
HostResult LockBackBuffer(void** pixels, int32_t* pitch)
{
    // There is one retry only: when the restore fails or the surface is lost again, the caller
    // gets the error.
    HostResult result = Scene.host->lockSurface(Scene.backBuffer, pixels, pitch);
    if (result == DDERR_SURFACELOST && Scene.host->restoreSurface(Scene.primary) == DD_OK)
        result = Scene.host->lockSurface(Scene.backBuffer, pixels, pitch);
    return result;
}

}  // namespace

// Stands in for drawing in a frame nobody sees: the lock still restores a lost screen pair, but no
// pixel changes.
int SceneTouchTarget()
{
    if (!Scene.host || !Scene.backBuffer)
        return 0;
    void* pixels = nullptr;
    int32_t pitch = 0;
    if (LockBackBuffer(&pixels, &pitch) != DD_OK)
        return 0;
    SceneUnlockTarget();
    return 1;
}

// On 1 the back buffer stays locked until SceneUnlockTarget, and the pixels may be used only until
// then. On 0 nothing is locked and target is left as it was.
int SceneLockTarget(SceneTarget* target)
{
    if (!Scene.host || !Scene.backBuffer)
        return 0;
    void* pixels = nullptr;
    int32_t pitch = 0;
    if (LockBackBuffer(&pixels, &pitch) != DD_OK)
        return 0;
    ++DrawCount;
    target->pixels = static_cast<uint8_t*>(pixels);
    target->pitch = pitch;
    target->width = Scene.width;
    target->height = Scene.height;
    target->bitsPerPixel = Scene.bitsPerPixel;
    return 1;
}

void SceneUnlockTarget()
{
    if (Scene.host && Scene.backBuffer)
        (void)Scene.host->unlockSurface(Scene.backBuffer);
}

// Checks no bounds: x and y must lie inside the target. An 8-bit pixel is a palette index; a
// 16-bit one goes through memcpy, which asks for no alignment. pitch is counted in bytes.
uint32_t SceneReadPixel(const SceneTarget& t, int x, int y)
{
    const uint8_t* row = t.pixels + static_cast<size_t>(y) * t.pitch;
    if (t.bitsPerPixel == 8)
        return row[x];
    uint16_t value;
    std::memcpy(&value, row + x * 2, 2);
    return value;
}

// Keeps only the low 8 or 16 bits, so value must already be in the target's own pixel format. The
// bounds are the caller's to check, as DrawCursor does.
void SceneWritePixel(const SceneTarget& t, int x, int y, uint32_t value)
{
    uint8_t* row = t.pixels + static_cast<size_t>(y) * t.pitch;
    if (t.bitsPerPixel == 8) {
        row[x] = static_cast<uint8_t>(value);
        return;
    }
    const uint16_t wide = static_cast<uint16_t>(value);
    std::memcpy(row + x * 2, &wide, 2);
}

// Packs red, green and blue from the high byte down: 51, 102, 153 becomes 0x336699. On failure the
// whole array is set to black, so rgb is filled either way.
int SceneReadPalette(uint32_t rgb[256])
{
    HostPalette* palette = nullptr;
    HostPaletteEntry entries[256];
    if (!Scene.host || !Scene.primary || Scene.host->getSurfacePalette(Scene.primary, &palette) != DD_OK ||
        Scene.host->getPaletteEntries(palette, 0, 256, entries) != DD_OK) {
        for (int i = 0; i < 256; ++i)
            rgb[i] = 0;
        return 0;
    }
    for (int i = 0; i < 256; ++i)
        rgb[i] = (uint32_t{entries[i].red} << 16) | (uint32_t{entries[i].green} << 8) | entries[i].blue;
    return 1;
}

// The distance is the sum of the three channel differences, and on a tie the lowest index wins. In
// the library's own palette 60, 100, 50 picks entry 49 (51, 102, 51) at distance 9 + 2 + 1 = 12.
int SceneNearestIndex(const uint32_t rgb[256], int red, int green, int blue)
{
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int r = static_cast<int>((rgb[i] >> 16) & 0xFF);
        const int g = static_cast<int>((rgb[i] >> 8) & 0xFF);
        const int b = static_cast<int>(rgb[i] & 0xFF);
        const int distance = std::abs(red - r) + std::abs(green - g) + std::abs(blue - b);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return best;
}

void SceneFillDriver(DriverEntry* driver)
{
    *driver = DriverEntry{};
    std::snprintf(driver->name, sizeof driver->name, "%s", DRIVER_NAME);
    driver->type = DRIVER_TYPE_DEFAULT;
    int count = 0;
    for (const ModeSize& size : MODE_SIZES) {
        for (uint32_t bits : {8u, 16u}) {
            DriverModeEntry& mode = driver->modes[count++];
            mode.width = size.width;
            mode.height = size.height;
            mode.bitsPerPixel = bits;
            mode.windowedCapable = 1;
        }
    }
    // Three sizes by two depths give 6; the product must not exceed LIBRARY_MAX_MODES, the length
    // of modes.
    driver->modeCount = count;
    driver->defaultOptions = DEFAULT_OPTIONS;
    driver->viewLayoutStep = 1;
    driver->colourDepth = 16;
    driver->askOptimise = 0;
    driver->wantsDebugLog = 0;
    driver->redrawWholeView = 1;
    driver->hasLogo = 1;
    std::snprintf(driver->logoName, sizeof driver->logoName, "%s", DRIVER_LOGO);
    driver->module = nullptr;
}

extern "C" {

// Must succeed before Analyse_, which accepts only the block kept here. The size test refuses a
// services record shorter than this library expects, whose last functions would be read from
// beyond its end.
int PreInitialise_(LibraryBlock* block)
{
    // Without the host's services this library cannot draw or read anything.
    if (!block || !block->hostServices || block->hostServices->size < sizeof(SceneHostServices))
        return 0;
    Scene.block = block;
    Scene.host = block->hostServices;
    return 1;
}

// Appends at driverCount, so records already in the block are kept; a full table of 20 is refused.
int Analyse_(int /*window*/, LibraryBlock* block)
{
    if (!block || block != Scene.block || block->driverCount < 0 || block->driverCount >= LIBRARY_MAX_DRIVERS)
        return 0;
    SceneFillDriver(&block->drivers[block->driverCount]);
    ++block->driverCount;
    return 1;
}

// currentDriver has to be set in the block before the call, or the switches come from
// DEFAULT_OPTIONS instead of the driver's record. No screen is made here; that is left to
// SelectDriverMode_.
int PowerUp_(const char* dataPath, const char* dllPath, LibraryBlock* block, int* /*powerUpWord*/)
{
    if (!block || !block->hostServices)
        return 0;
    Scene.block = block;
    Scene.host = block->hostServices;
    Scene.powered = 1;
    Scene.active = 1;
    const DriverEntry* driver = CurrentDriver();
    Scene.flags = driver ? driver->defaultOptions : DEFAULT_OPTIONS;
    // Tested as above 0, not as nonzero, because -1 marks a switch that is not offered.
    Scene.videoMemory = Scene.flags.values[GOLF_FLAG_VIDEO_MEMORY] > 0 ? 1 : 0;
    SceneSetFileOpener(Scene.host->openFile);
    UploadPaths_(dataPath, dllPath);
    return 1;
}

// The releases need host and the sound functions, so both stay set. As block and host are kept,
// the cleared powered is what makes SelectDriverMode_ refuse until the next PowerUp_.
void PowerDown_()
{
    FreeSceneSounds();
    UnloadHole_();
    ResetSceneFrame();
    SceneFreeTextures();
    ReleaseScreen();
    Scene.powered = 0;
    Scene.in2D = 0;
    Scene.in3D = 0;
    Scene.softwareCursor = 0;
    ResetSceneOptimise();
}

void UploadPaths_(const char* dataPath, const char* dllPath)
{
    SceneSetDataFolder(dataPath ? dataPath : "");
    std::snprintf(Scene.dllFolder, sizeof Scene.dllFolder, "%s", dllPath ? dllPath : "");
}

// Real: this library reads its files whole and keeps no composite file open.
void CloseCompositeFile_()
{
}

// Mode -1 is a 16-bit window of the present client size; 0 and up pick one of the driver's modes,
// full screen. The request is checked before ReleaseScreen, so a bad one leaves the old screen in
// place, while a failure after it leaves no screen at all.
int SelectDriverMode_(int /*window*/, int mode)
{
    const DriverEntry* driver = CurrentDriver();
    if (!Scene.powered || !Scene.host || !driver)
        return 0;
    int width = 0;
    int height = 0;
    int bits = 0;
    int fullScreen = 0;
    if (mode == -1) {
        // A window: its client area, as the game sized it for the display, is the back buffer.
        Scene.host->getClientSize(&width, &height);
        bits = 16;
    } else if (mode >= 0 && mode < driver->modeCount && mode < LIBRARY_MAX_MODES) {
        width = static_cast<int>(driver->modes[mode].width);
        height = static_cast<int>(driver->modes[mode].height);
        bits = static_cast<int>(driver->modes[mode].bitsPerPixel);
        fullScreen = 1;
    } else {
        return 0;
    }
    if (width <= 0 || height <= 0 || width > WINDOW_MAX_SIDE || height > WINDOW_MAX_SIDE || (bits != 8 && bits != 16))
        return 0;
    ReleaseScreen();
    // Full screen covers the desktop with the mode's frames scaled up; the monitor keeps its mode.
    if (!Scene.host->setWindowMode(width, height, fullScreen))
        return 0;
    if (!MakeScreen(width, height, bits))
        return 0;
    Scene.windowed = fullScreen ? 0 : 1;
    Scene.host->showWindow();
    ClearBackBuffer_();
    return 1;
}

// The choice is kept even without a device: MakeScreen passes it to the next one.
void UseVideoMemory_(int on)
{
    Scene.videoMemory = on ? 1 : 0;
    if (Scene.host && Scene.device)
        Scene.host->setDeviceVideoMemory(Scene.device, Scene.videoMemory);
}

// Gives the addresses of the fields, not their values, so the game sees the new device and
// surfaces after a mode change, and nulls after ReleaseScreen.
void GetLibraryGlobals_(LibraryGlobals* globals)
{
    if (!globals)
        return;
    globals->directDraw = &Scene.device;
    globals->primarySurface = &Scene.primary;
    globals->backBuffer = &Scene.backBuffer;
}

void SoundFunctions_(LoadSampleLibraryFunction load, FreeSampleLibraryFunction free, PlaySampleFunction play)
{
    // Comes before the pointers change, so the old sounds go back through the free function that
    // was given with their load function.
    FreeSceneSounds();
    Scene.loadSampleLibrary = load;
    Scene.freeSampleLibrary = free;
    Scene.playSample = play;
    if (load)
        Scene.sounds = load("SFX\\SCENE");
}

void Activate3D_()
{
    Scene.active = 1;
}

void Deactivate3D_()
{
    Scene.active = 0;
}

void doexit_(const char* text, int code)
{
    if (text)
        std::fputs(text, stderr);
    std::fflush(nullptr);
    std::exit(code);
}

void SetGolfFlags_(GolfFlags flags)
{
    Scene.flags = flags;
}

GolfFlags GetGolfFlags_()
{
    return Scene.flags;
}

// Cheats are bits that add up. -1 clears them and is tested first, because as bits it would set
// every one. The chime needs something new: with 1 set, 3 gives 3 and a chime, and 3 again is
// silent.
void GolfActivateCheat_(int cheat)
{
    const int before = Scene.cheats;
    Scene.cheats = cheat == -1 ? 0 : (Scene.cheats | cheat);
    if (Scene.cheats != before && cheat != -1)
        PlaySceneSound(SCENE_SOUND_CHIME);
}

void Begin2D_()
{
    Scene.in2D = 1;
    ClearSceneWindows();
}

void End2D_()
{
    Scene.in2D = 0;
}

// ClearFrameItems runs at both ends of the bracket, so what it clears neither comes in from before
// nor stays after.
void Begin3D_()
{
    Scene.in3D = 1;
    ClearFrameItems();
}

void End3D_()
{
    Scene.in3D = 0;
    ClearFrameItems();
}

void ClearBackBuffer_()
{
    if (Scene.host && Scene.backBuffer && SceneFrameSeen()) {
        ++DrawCount;
        (void)Scene.host->blt(Scene.backBuffer, nullptr, nullptr, nullptr, HOST_BLT_COLORFILL | HOST_BLT_WAIT, 0);
    }
}

// The arrow goes into the back buffer just before presenting and comes out just after, so later
// drawing finds the pixels without it.
void CopyToScreen_(int /*window*/)
{
    if (!Scene.host || !Scene.backBuffer)
        return;
    std::vector<SavedPixel> saved;
    if (Scene.softwareCursor) {
        if (SceneFrameSeen())
            saved = DrawCursor();
        else
            (void)SceneTouchTarget();
    }
    (void)Scene.host->presentSurface(Scene.backBuffer);
    RestoreUnderCursor(saved);
    ClearSceneWindows();
    SceneFramePresented();
}

void EnableSoftwareCursor_(int /*window*/)
{
    Scene.softwareCursor = 1;
}

void DisableSoftwareCursor_()
{
    Scene.softwareCursor = 0;
}

// PowerDown_ must come first: it needs host to release the screen and freeSampleLibrary to free
// the sounds, and both are nulled below.
void ResetSceneLibraryForTest()
{
    PowerDown_();
    ResetSceneViews();
    ResetSceneWeather();
    ResetSceneGolfers();
    Scene.block = nullptr;
    Scene.host = nullptr;
    Scene.flags = GolfFlags{};
    Scene.loadSampleLibrary = nullptr;
    Scene.freeSampleLibrary = nullptr;
    Scene.playSample = nullptr;
    Scene.active = 1;
    Scene.cheats = 0;
    Scene.videoMemory = 0;
    Scene.windowed = 0;
    Scene.dllFolder[0] = 0;
    DrawCount = 0;
}

}  // extern "C"
