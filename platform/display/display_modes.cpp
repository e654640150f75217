/*
 * Chooses a driver and mode for the front end or the game, applies them, and keeps the choices and
 * driver options in the registry. SetStartDisplay and SetGameDisplay share one path: the stored
 * driver is looked up by name, SetDisplayDriver powers it up, a stored or fall-back mode is found,
 * and ApplyDisplayMode wraps ChangeDisplayMode with cursor, palette and message handling. Lookups
 * go through Driver and Mode, which return null for an index outside the loaded tables. Registry
 * access needs the install key of the main window; without it, defaults apply and saves do
 * nothing.
 */
#include "platform/display/display_modes.h"

#include "host/window/message_box.h"
#include "host/window/surface.h"
#include "host/window/virtual_keys.h"
#include "host/window/window.h"
#include "platform/display/cursor.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/drawing.h"
#include "platform/core/game_clock.h"
#include "platform/core/install_paths.h"
#include "platform/display/library_entries.h"
#include "platform/display/main_window.h"
#include "platform/display/palette.h"
#include "platform/core/processor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// The null name ends the table; LoadTextureList and FindTextureId both walk until they meet it.
TextureListEntry InGameTextureTable[3] = {{"InGame\\InGmTe00", 1}, {"InGame\\InGmMe00", 0}, {nullptr, 0}};

namespace {

constexpr char VALUE_DRIVER_START[] = "DDDriverStart";
constexpr char VALUE_DRIVER_GAME[] = "DDDriverGame";
constexpr char VALUE_RES_START[] = "DDResStart";
constexpr char VALUE_RES_GAME[] = "DDResGame";
constexpr char VALUE_HW_ACCEL[] = "DDHWAccn";
constexpr int STRING_VALUE_CAPACITY = 256;

struct ModeChoice {
    int width;
    int height;
    int bits;
};
// The in-game fall-backs: every 16-bit mode of the list before any 8-bit one.
constexpr ModeChoice GAME_MODE_FALLBACKS[] = {{512, 384, 16}, {640, 400, 16}, {640, 480, 16}, {512, 384, 8},
                                              {640, 400, 8},  {640, 480, 8},  {320, 200, 16}, {320, 200, 8}};

int DriverCount()
{
    // The clamp keeps loops over the drivers inside the fixed array, and a missing block counts as
    // no drivers.
    return TheLibraryBlock ? std::clamp(TheLibraryBlock->driverCount, 0, LIBRARY_MAX_DRIVERS) : 0;
}

const DriverEntry* Driver(int index)
{
    if (index < 0 || index >= DriverCount())
        return nullptr;
    return &TheLibraryBlock->drivers[index];
}

// Null for a bad driver as well as a bad mode, so one call checks both indexes. A mode of -1, the
// answer of the searches that found nothing, also ends here as null.
const DriverModeEntry* Mode(int driver, int mode)
{
    const DriverEntry* entry = Driver(driver);
    if (!entry || mode < 0 || mode >= std::clamp(entry->modeCount, 0, LIBRARY_MAX_MODES))
        return nullptr;
    return &entry->modes[mode];
}

std::string DriverName(const DriverEntry& driver)
{
    return std::string(driver.name, strnlen(driver.name, sizeof driver.name));
}

std::string OptionsValueName(const DriverEntry& driver)
{
    // Options are stored per driver name, so each driver gets its own value and a changed name no
    // longer finds the old one.
    return "DDOptions: " + DriverName(driver);
}

const RegistryKey* InstallKey()
{
    return TheAppWindow && TheAppWindow->installKey.open ? &TheAppWindow->installKey : nullptr;
}

void WriteString(const RegistryKey& key, const char* name, const std::string& text)
{
    (void)RegistrySetValue(key, name, RegistryType::STRING, text.c_str(), static_cast<uint32_t>(text.size() + 1));
}

// Index of the mode stored under valueName, or -1 when there is no key, no value or no such mode
// for this driver. Callers take -1 as the sign to try their fall-backs.
int ChosenMode(const char* valueName, int driver)
{
    const RegistryKey* key = InstallKey();
    if (!key)
        return -1;
    int width = 0;
    int height = 0;
    int bits = 0;
    ReadResolutionValue(*key, valueName, &width, &height, &bits);
    // A missing value reads as 0x0x0, which names no mode.
    if (width == 0 && height == 0 && bits == 0)
        return -1;
    const int index = FindMode(driver, width, height, bits);
    // FindMode takes a driver beyond the table as driver 0; the stored mode is this driver's only.
    return Driver(driver) ? index : -1;
}

// Calls the window procedure directly, so the size handling has run by the time this returns. The
// message carries no dimensions: its last parameter is 0.
void SendSize()
{
    (void)MainWindowProc(WindowMessage::SIZE, WINDOW_SIZE_RESTORED, 0);
}

}  // namespace

// Fills the options with the driver's defaults first and replaces them only by a complete stored
// value. They are therefore usable even when the result is 0, which means that nothing stored was
// taken; an unknown driver yields zeroed options.
int LoadDriverOptions(const RegistryKey& key, int driver, GolfFlags* options)
{
    const DriverEntry* entry = Driver(driver);
    if (!options)
        return 0;
    *options = entry ? entry->defaultOptions : GolfFlags{};
    if (!entry)
        return 0;
    GolfFlags stored{};
    uint32_t size = sizeof stored;
    RegistryType type{};
    // A value of another type or length does not fit GolfFlags and is ignored, leaving the
    // defaults in place.
    if (RegistryQueryValue(key, OptionsValueName(*entry).c_str(), &type, &stored, &size) != RegistryResult::OK ||
        size != sizeof stored || type != RegistryType::BINARY)
        return 0;
    *options = stored;
    // For the default driver the separate one-byte value overrides the video memory flag of the
    // stored options. It is read only after those were accepted.
    if (driver == FindDefaultDriver()) {
        uint8_t accel = 0;
        uint32_t accelSize = 1;
        if (RegistryQueryValue(key, VALUE_HW_ACCEL, &type, &accel, &accelSize) == RegistryResult::OK &&
            accelSize == 1 && type == RegistryType::BINARY)
            options->values[GOLF_FLAG_VIDEO_MEMORY] = accel;
    }
    return 1;
}

GolfFlags GetDriverOptions(int driver)
{
    GolfFlags options{};
    const RegistryKey* key = InstallKey();
    if (key) {
        (void)LoadDriverOptions(*key, driver, &options);
    } else if (const DriverEntry* entry = Driver(driver)) {
        options = entry->defaultOptions;
    }
    return options;
}

void WriteDriverOptions(const RegistryKey& key, int driver, const GolfFlags& options)
{
    const DriverEntry* entry = Driver(driver);
    if (!entry)
        return;
    (void)RegistrySetValue(key, OptionsValueName(*entry).c_str(), RegistryType::BINARY, &options, sizeof options);
    if (driver == FindDefaultDriver()) {
        // Only the low byte is stored, so a flag of 1 is kept as 1 while 256 would be written as
        // 0.
        const uint8_t accel = static_cast<uint8_t>(options.values[GOLF_FLAG_VIDEO_MEMORY] & 0xFF);
        (void)RegistrySetValue(key, VALUE_HW_ACCEL, RegistryType::BINARY, &accel, 1);
    }
}

void SaveDriverOptions(int driver, const GolfFlags* options)
{
    const RegistryKey* key = InstallKey();
    if (options && key)
        WriteDriverOptions(*key, driver, *options);
}

int FindDriverByRegistryName(const RegistryKey& key, const char* valueName)
{
    char buffer[STRING_VALUE_CAPACITY + 1] = {};
    // The size passed leaves out the extra byte of the buffer, which keeps room for the terminator
    // written below.
    uint32_t size = STRING_VALUE_CAPACITY;
    if (RegistryQueryValue(key, valueName, nullptr, buffer, &size) != RegistryResult::OK)
        return -1;
    // Registry strings may be stored without a closing NUL, so one is added at the returned
    // length: a full 256-byte value gets it at index 256.
    buffer[std::min<uint32_t>(size, STRING_VALUE_CAPACITY)] = 0;
    for (int i = 0; i < DriverCount(); ++i)
        if (DriverName(TheLibraryBlock->drivers[i]) == buffer)
            return i;
    return -1;
}

void ReadResolutionValue(const RegistryKey& key, const char* valueName, int* width, int* height, int* bits)
{
    *width = 0;
    *height = 0;
    *bits = 0;
    char buffer[STRING_VALUE_CAPACITY + 1] = {};
    uint32_t size = STRING_VALUE_CAPACITY;
    if (RegistryQueryValue(key, valueName, nullptr, buffer, &size) != RegistryResult::OK)
        return;
    buffer[std::min<uint32_t>(size, STRING_VALUE_CAPACITY)] = 0;
    int w = 0;
    int h = 0;
    int b = 0;
    // Parts are taken from the left as far as they parse: "640x480" gives 640, 480 and 0, and text
    // that does not start with a number gives all zeros.
    const int read = std::sscanf(buffer, "%dx%dx%d", &w, &h, &b);
    if (read >= 1)
        *width = w;
    if (read >= 2)
        *height = h;
    if (read >= 3)
        *bits = b;
}

void WriteResolutionValue(const RegistryKey& key, const char* valueName, int width, int height, int bits)
{
    char text[64];
    std::snprintf(text, sizeof text, "%dx%dx%d", width, height, bits);
    WriteString(key, valueName, text);
}

void WriteDriverNameValue(const RegistryKey& key, const char* valueName, int driver)
{
    if (const DriverEntry* entry = Driver(driver))
        WriteString(key, valueName, DriverName(*entry));
}

static void SaveDisplay(const char* driverValue, const char* resolutionValue, int driver, int mode)
{
    const RegistryKey* key = InstallKey();
    const DriverModeEntry* entry = Mode(driver, mode);
    // The driver name and resolution belong together, so nothing is written unless the key is open
    // and the mode exists.
    if (!key || !entry)
        return;
    WriteDriverNameValue(*key, driverValue, driver);
    WriteResolutionValue(*key, resolutionValue, static_cast<int>(entry->width), static_cast<int>(entry->height),
                         static_cast<int>(entry->bitsPerPixel));
}

void SaveGameDisplay(int driver, int mode)
{
    SaveDisplay(VALUE_DRIVER_GAME, VALUE_RES_GAME, driver, mode);
}

void SaveStartDisplay(int driver, int mode)
{
    SaveDisplay(VALUE_DRIVER_START, VALUE_RES_START, driver, mode);
}

int FindMode(int driver, int width, int height, int bits)
{
    // An index outside the table is searched as driver 0. Callers that mean one particular driver
    // must check the index themselves, as ChosenMode does.
    if (driver < 0 || driver >= DriverCount())
        driver = 0;
    const DriverEntry* entry = Driver(driver);
    if (!entry)
        return -1;
    const int count = std::clamp(entry->modeCount, 0, LIBRARY_MAX_MODES);
    for (int i = 0; i < count; ++i) {
        const DriverModeEntry& mode = entry->modes[i];
        if (static_cast<int>(mode.width) == width && static_cast<int>(mode.height) == height &&
            static_cast<int>(mode.bitsPerPixel) == bits)
            return i;
    }
    return -1;
}

int GetGameDriver()
{
    const RegistryKey* key = InstallKey();
    const int driver = key ? FindDriverByRegistryName(*key, VALUE_DRIVER_GAME) : -1;
    // A driver that is not stored or no longer present becomes index 0 here, while GetStartDriver
    // falls back to FindDefaultDriver.
    return driver >= 0 ? driver : 0;
}

int GetStartDriver()
{
    const RegistryKey* key = InstallKey();
    const int driver = key ? FindDriverByRegistryName(*key, VALUE_DRIVER_START) : -1;
    return driver >= 0 ? driver : FindDefaultDriver();
}

int GetGameMode(int driver)
{
    const int stored = ChosenMode(VALUE_RES_GAME, driver);
    if (stored >= 0)
        return stored;
    // The order of the table decides: a driver offering only 640x480x8 and 640x480x16 gets the
    // 16-bit mode, which comes third in the list. With no match the result is -1.
    for (const ModeChoice& choice : GAME_MODE_FALLBACKS) {
        const int mode = FindMode(driver, choice.width, choice.height, choice.bits);
        if (mode >= 0)
            return mode;
    }
    return -1;
}

int GetStartMode(int driver)
{
    const int stored = ChosenMode(VALUE_RES_START, driver);
    if (stored >= 0)
        return stored;
    // A slow processor skips the 16-bit choice and goes straight to 640x480x8.
    if (!IsSlowProcessor()) {
        const int mode = FindMode(driver, 640, 480, 16);
        if (mode >= 0)
            return mode;
    }
    return FindMode(driver, 640, 480, 8);
}

// Switches the library to the mode and brings the display record into line; returns 0 on success
// and 1 on failure. Flags, size and depth are written before the library call, the driver and mode
// indexes only after it succeeds. ApplyDisplayMode is the caller that adds the steps around it.
int ChangeDisplayMode(int driver, int mode, int windowed, int frontEnd)
{
    // Without a mode record there is nothing to take a size or a window capability from.
    const DriverModeEntry* m = Mode(driver, mode);
    if (!TheDisplay || !m)
        return 1;
    Display& display = *TheDisplay;
    int result = 0;
    // A request for a window is dropped when the mode cannot run in one, and the display becomes
    // full-screen.
    if (!m->windowedCapable)
        windowed = 0;
    // The library gets -1 for a window, while modeIndex below still records the mode that supplied
    // the size.
    const int libraryMode = windowed ? -1 : mode;

    // Bits 0 to 22 are rebuilt from nothing; bit 23 survives, so the ModeChanging set by
    // ApplyDisplayMode stays on throughout.
    display.flags = (display.flags & ~((1u << 23) - 1u)) | LibrarySurfaces;
    if (windowed) {
        display.flags |= Windowed;
    } else {
        // The full-screen display covers the desktop, so the whole screen is the mode's area.
        ClipCursorToScreen();
        display.flags |= FullScreen | NoFrame;
    }
    display.width = static_cast<uint16_t>(m->width);
    display.height = static_cast<uint16_t>(m->height);
    display.bitsPerPixel = static_cast<uint8_t>(m->bitsPerPixel);
    if (windowed)
        SendSize();
    // The old pointers are cleared before the library changes mode, so code reached during the
    // change finds none.
    display.primarySurface = nullptr;
    display.backBuffer = nullptr;
    display.directDraw = nullptr;

    const GolfFlags options = GetDriverOptions(driver);
    // The video memory preference is handed over before the mode is selected.
    LibraryEntries.UseVideoMemory_(options.values[GOLF_FLAG_VIDEO_MEMORY]);
    if (SelectDriverMode(TheAppWindow ? TheAppWindow->window : 0, libraryMode) == 0) {
        result = 1;
    } else {
        ClipCursorToScreen();
        if (windowed) {
            display.flags &= ~static_cast<uint32_t>(FullScreen);
            SendSize();
        }
        // Only the front end borrows the surfaces. For the game they stay null, which turns
        // SetCursorImage, ReadPixelFormat and FlipToGdi into no-ops.
        if (frontEnd) {
            LibraryGlobals globals{};
            LibraryEntries.GetLibraryGlobals_(&globals);
            // Each global is a pointer to the library's own variable, so it is tested before being
            // followed.
            if (globals.directDraw)
                display.directDraw = *globals.directDraw;
            if (globals.primarySurface)
                display.primarySurface = *globals.primarySurface;
            if (globals.backBuffer)
                display.backBuffer = *globals.backBuffer;
        }
        display.driverIndex = static_cast<uint8_t>(driver);
        display.modeIndex = static_cast<uint16_t>(mode);
        if (display.directDraw) {
            if (HostGetDeviceCaps(display.directDraw, &display.driverCaps, &display.emulationCaps) != DD_OK) {
                FlipToGdi();
                HostMessageBox("ERROR: Get Caps", "Cannot Obtain Driver and HEL caps");
                result = 1;
            }
            HostPixelFormat format{};
            // The depth of the actual back buffer replaces that of the mode: an 8-bit mode with a
            // 16-bit back buffer is recorded as 16.
            if (display.backBuffer && HostGetPixelFormat(display.backBuffer, &format) == DD_OK)
                display.bitsPerPixel = static_cast<uint8_t>(format.rgbBitCount);
        }
    }
    HostShowWindow();
    return result;
}

int ApplyDisplayMode(int driver, int mode, int windowed, int frontEnd)
{
    if (!TheDisplay)
        return 1;
    // The flag covers the whole change, including the message pumping below, and is cleared on
    // success and failure alike.
    TheDisplay->flags |= ModeChanging;
    // The cursor goes first, because afterwards SetCursorImage may ignore calls: it needs a back
    // buffer. Loading a new cursor is left to the caller.
    FreeCursorImage();
    if (driver != TheDisplay->driverIndex)
        SetCursorImage(nullptr);
    (void)RestoreSystemPalette();
    const int result = ChangeDisplayMode(driver, mode, windowed, frontEnd);
    if (result == 0) {
        LibraryEntries.SetGolfFlags_(GetDriverOptions(driver));
        // This has to follow the mode change, which supplies the back buffer whose format is read.
        ReadPixelFormat();
        ShowMouseCursor(0);
        for (int i = 0; i < 3; ++i)
            PresentAndClear();
    }
    PumpMessages();
    // The record is tested again because handling messages can run code that takes it down.
    if (TheDisplay)
        TheDisplay->flags &= ~static_cast<uint32_t>(ModeChanging);
    return result;
}

// Common path of both displays; frontEnd picks the registry values, the fall-back modes and
// whether surfaces are borrowed. A mode of -1 needs no check here, since ChangeDisplayMode finds
// no record for it and returns 1.
static int SetDisplay(int frontEnd)
{
    const int driver = frontEnd ? GetStartDriver() : GetGameDriver();
    int result = SetDisplayDriver(driver);
    if (result == 0) {
        const int mode = frontEnd ? GetStartMode(driver) : GetGameMode(driver);
        // Holding Control while the display is being set asks for a window.
        const int windowed = HostIsKeyHeld(HOST_KEY_CONTROL) ? 1 : 0;
        result = ApplyDisplayMode(driver, mode, windowed, frontEnd);
    }
    // Runs whether or not the display came up.
    PauseClock(0);
    return result;
}

int SetStartDisplay()
{
    return SetDisplay(1);
}

int SetGameDisplay()
{
    return SetDisplay(0);
}

const char* GetDriverGfxDir()
{
    if (!TheLibraryBlock)
        return nullptr;
    // A display without a loaded driver (none yet, or a refused mode) takes the 16-bit folder.
    const DriverEntry* entry = TheDisplay ? Driver(TheDisplay->driverIndex) : nullptr;
    if (entry && entry->colourDepth <= 8)
        return "gfx2.8\\";
    return "gfx2.16\\";
}

void LoadTextureList(const TextureListEntry* list)
{
    if (!list || !DisplayLibraryReady())
        return;
    const char* folder = GetDriverGfxDir();
    for (const TextureListEntry* entry = list; entry->name; ++entry) {
        char path[LIBRARY_PATH_SIZE + 128];
        // The parts join as data root, depth folder, entry name and extension, so the first
        // in-game entry ends in "gfx2.16\InGame\InGmTe00.RAW" on a 16-bit driver.
        std::snprintf(path, sizeof path, "%s%s%s.RAW", GetDataRoot(DATA_GFX2), folder ? folder : "", entry->name);
        (void)LibraryEntries.LoadXTexture_(entry->id, path, 0);
    }
}

// Returns the entry rather than its id, so that null can mean not found: 0 is a valid id in
// InGameTextureTable. Names must match exactly, folder and case included.
const TextureListEntry* FindTextureId(const char* name, const TextureListEntry* table)
{
    if (!name || !table)
        return nullptr;
    for (const TextureListEntry* entry = table; entry->name; ++entry)
        if (std::strcmp(entry->name, name) == 0)
            return entry;
    return nullptr;
}
