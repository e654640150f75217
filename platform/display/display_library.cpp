/*
 * Loads the display libraries, gathers their driver records into one shared block and routes calls
 * to the library of the selected driver. LoadDisplayLibraries must succeed first; it sorts the
 * records, and from then on a driver is named by its index in the sorted table. SelectDriver binds
 * that record's module into LibraryEntries and powers it up, after which modes can be selected.
 * DriverPoweredUp is the shared test for whether entries may be called, and UnloadDisplayLibraries
 * returns everything to the unloaded state.
 */
#include "platform/display/display_library.h"

#include "host/system/dynamic_library.h"
#include "host/system/files.h"
#include "host/window/window.h"
#include "media/sound/sample_library.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/core/game_clock.h"
#include "platform/display/library_entries.h"
#include "platform/display/library_host_services.h"
#include "platform/core/processor.h"
#include "platform/display/sprite_sets.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

LibraryBlock* TheLibraryBlock = nullptr;
int PowerUpWord = 0;

namespace {

constexpr char REQUIRED_DLL[] = "SCENEDD.DLL";
constexpr char HARDWARE_DLL[] = "SCENE3DFX.DLL";

// One library of the last load. A null module means it failed to open, was turned down or has been
// closed; the slot stays so that LoadedDisplayLibraries can still name it.
struct DllSlot {
    std::string name;
    HostLibrary* module = nullptr;
};

// The block is large; it lives on the heap for the life of the program.
LibraryBlock& Block()
{
    static std::unique_ptr<LibraryBlock> block = std::make_unique<LibraryBlock>();
    return *block;
}

char DllPath[LIBRARY_PATH_SIZE];
char DataPath[LIBRARY_PATH_SIZE];
std::vector<DllSlot> DllList;
int DllCount = 0;
HostLibrary* CurrentModule = nullptr;
int LibrariesLoaded = 0;
bool DebugLogIsFile = false;

std::string UpperCase(std::string text)
{
    // toupper is defined only for values of unsigned char and EOF, so a negative char has to be
    // converted first.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Upper-cased name of a driver record, read within its field.
std::string DriverKey(const DriverEntry& driver)
{
    return UpperCase(std::string(driver.name, strnlen(driver.name, sizeof driver.name)));
}

// Both parts are needed: LibrariesLoaded is 0 until a load has fully succeeded, and currentDriver
// is -1 while none is selected.
int DriverPoweredUp()
{
    return LibrariesLoaded && Block().currentDriver >= 0;
}

void PowerDownDriver()
{
    // The entry is null when no library has been bound, so it is tested before the call.
    if (LibraryEntries.PowerDown_)
        LibraryEntries.PowerDown_();
    Block().currentDriver = -1;
    PowerUpWord = 0;
    Block().libraryState = -1;
}

void CopyFolder(char* destination, const char* path)
{
    std::snprintf(destination, LIBRARY_PATH_SIZE, "%s", path ? path : "");
}

void UploadPathsIfUp()
{
    if (!DriverPoweredUp())
        return;
    // The composite file is closed under the old paths before the new ones go to the library.
    LibraryEntries.CloseCompositeFile_();
    LibraryEntries.UploadPaths_(DataPath, DllPath);
}

// The records a library appended, kept inside their arrays whatever it claims.
void CheckNewDrivers(LibraryBlock& block, int before, HostLibrary* module)
{
    // A library may report any count. If there were 2 records and it leaves 1, the count returns
    // to 2 and no record is taken as new.
    if (block.driverCount < before)
        block.driverCount = before;
    if (block.driverCount > LIBRARY_MAX_DRIVERS)
        block.driverCount = LIBRARY_MAX_DRIVERS;
    for (int i = before; i < block.driverCount; ++i) {
        DriverEntry& driver = block.drivers[i];
        // SelectDriver later binds from this module, so each record carries its own through the
        // sort.
        driver.module = module;
        // Forcing a final NUL keeps later string reads of both names within their fields.
        driver.name[LIBRARY_DRIVER_NAME_SIZE - 1] = 0;
        driver.logoName[LIBRARY_LOGO_NAME_SIZE - 1] = 0;
        driver.modeCount = std::clamp(driver.modeCount, 0, LIBRARY_MAX_MODES);
    }
}

void OpenDebugLog(LibraryBlock& block)
{
    block.debugLog = nullptr;
    bool wanted = false;
    for (int i = 0; i < block.driverCount; ++i)
        wanted = wanted || block.drivers[i].wantsDebugLog != 0;
    // Without a driver that asks for a log, debugLog stays null and no file is created.
    if (!wanted)
        return;
    FILE* log = HostOpenFile("DEBUG.TXT", "w");
    // Remembers whether the log is a real file, so that CloseDebugLog does not close stderr when
    // the file could not be opened.
    DebugLogIsFile = log != nullptr;
    if (!log)
        log = stderr;
    std::fputs("3D Library Initialised\n\n\n", log);
    std::fflush(log);
    block.debugLog = log;
}

void CloseDebugLog(LibraryBlock& block)
{
    if (block.debugLog && DebugLogIsFile)
        std::fclose(block.debugLog);
    block.debugLog = nullptr;
    DebugLogIsFile = false;
}

}  // namespace

LibraryBlock& ProgramLibraryBlock()
{
    return Block();
}

void CopyCommandLineForLibrary(const char* commandLine)
{
    char* out = Block().commandLine;
    std::memset(out, 0, LIBRARY_COMMAND_LINE_SIZE);
    // The text starts at index 1 behind a space, so "-Win /8" becomes two spaces, "win", two
    // spaces and "8".
    out[0] = ' ';
    const char* in = commandLine ? commandLine : "";
    for (int i = 0; i < 254 && in[i]; ++i)
        out[1 + i] = static_cast<char>(std::tolower(static_cast<unsigned char>(in[i])));
    // Zero bytes count as separators too, so the unused tail is padded with spaces and the only
    // terminator is the one at index 255.
    for (int i = 0; i < 255; ++i) {
        const char c = out[i];
        if (c == 0 || c == '\r' || c == '\n' || c == '-' || c == '/')
            out[i] = ' ';
    }
    out[255] = 0;
}

void SetDllPath(const char* path)
{
    CopyFolder(DllPath, path);
    UploadPathsIfUp();
}

void SetDataPath(const char* path)
{
    CopyFolder(DataPath, path);
    UploadPathsIfUp();
}

const char* GetDllPath()
{
    return DllPath;
}

const char* GetDataPath()
{
    return DataPath;
}

std::vector<std::string> OrderDisplayLibraries(const std::vector<std::string>& listing)
{
    std::string required;
    std::string hardware;
    for (const std::string& name : listing) {
        // Only the comparison is upper-cased; the result keeps the spelling of the listing, which
        // is then used to open the file. With duplicates the first one wins.
        const std::string upper = UpperCase(name);
        if (upper == REQUIRED_DLL && required.empty())
            required = name;
        else if (upper == HARDWARE_DLL && hardware.empty())
            hardware = name;
    }
    if (required.empty())
        return {};
    if (hardware.empty())
        return {required};
    return {hardware, required};
}

std::vector<LoadedDll> LoadedDisplayLibraries()
{
    std::vector<LoadedDll> result;
    for (const DllSlot& slot : DllList)
        result.push_back({slot.name, slot.module != nullptr});
    return result;
}

void SortDrivers(LibraryBlock* block)
{
    const int count = std::clamp(block->driverCount, 0, LIBRARY_MAX_DRIVERS);
    // Whole records move, module pointer included. Indexes taken before the sort no longer name
    // the same driver, so drivers are selected only after it.
    std::stable_sort(block->drivers, block->drivers + count, [](const DriverEntry& a, const DriverEntry& b) {
        if (a.type != b.type)
            return a.type < b.type;
        return DriverKey(a) < DriverKey(b);
    });
}

// Offers each library two calls: PreInitialise_, where 0 turns the library down, and Analyse_,
// which may append driver records to the block. A library that adds none is closed again.
// TheLibraryBlock is set only at the end, so the functions that test it see either no block or a
// complete one.
LibraryBlock* LoadDisplayLibraries(int window)
{
    LibraryBlock& block = Block();
    char path[LIBRARY_PATH_SIZE + 32];
    // The file is opened only to prove that the data folder is there; nothing is read from it.
    std::snprintf(path, sizeof path, "%smodels.gss", DataPath);
    FILE* models = HostOpenFile(path, "rb");
    if (!models)
        return nullptr;
    std::fclose(models);

    block.processorType = static_cast<int32_t>(ProcessorClass);
    block.driverCount = 0;
    block.hostServices = &LibraryHostServices();

    std::snprintf(path, sizeof path, "%s*.dll", DllPath);
    const std::vector<std::string> listing = HostListFiles(path);
    if (listing.empty())
        return nullptr;
    block.currentDriver = -1;
    block.libraryState = -1;
    PowerUpWord = 0;
    DllCount = static_cast<int>(std::min<size_t>(listing.size(), DLL_LIST_SIZE));
    const std::vector<std::string> order = OrderDisplayLibraries(listing);
    if (order.empty())
        return nullptr;

    // Clearing the list forgets the module handles without closing them, so an earlier load has to
    // be unloaded before this point.
    DllList.clear();
    for (const std::string& name : order) {
        DllSlot slot;
        slot.name = name;
        std::snprintf(path, sizeof path, "%s%s", DllPath, name.c_str());
        slot.module = HostOpenLibrary(HostResolvePath(path).c_str());
        if (!slot.module) {
            DllList.push_back(slot);
            // The optional hardware library may be broken; the required one is still tried.
            if (UpperCase(name) == HARDWARE_DLL)
                continue;
            break;
        }
        using PreInitialiseFunction = int (*)(LibraryBlock*);
        using AnalyseFunction = int (*)(int, LibraryBlock*);
        auto preInitialise = reinterpret_cast<PreInitialiseFunction>(HostFindLibraryEntry(slot.module, "PreInitialise_"));
        if (!preInitialise || preInitialise(&block) == 0) {
            HostCloseLibrary(slot.module);
            slot.module = nullptr;
            DllList.push_back(slot);
            continue;
        }
        // The count is brought into range before Analyse_ runs, since it marks where the library's
        // own records begin.
        const int before = std::clamp(block.driverCount, 0, LIBRARY_MAX_DRIVERS);
        block.driverCount = before;
        auto analyse = reinterpret_cast<AnalyseFunction>(HostFindLibraryEntry(slot.module, "Analyse_"));
        if (analyse)
            analyse(window, &block);
        CheckNewDrivers(block, before, slot.module);
        if (block.driverCount == before) {
            HostCloseLibrary(slot.module);
            slot.module = nullptr;
        }
        DllList.push_back(slot);
    }
    if (block.driverCount == 0) {
        // Nothing usable was loaded: the block would offer no driver to select.
        UnloadDisplayLibraries();
        return nullptr;
    }
    SortDrivers(&block);
    // The log can be decided only now, because the wish for it is stored in the collected records.
    OpenDebugLog(block);
    LibrariesLoaded = 1;
    TheLibraryBlock = &block;
    return &block;
}

void BindDisplayLibrary()
{
    // A library without every entry cannot be driven: the program ends at once.
#define LIBRARY_BIND_ENTRY(name)                                                                 \
    LibraryEntries.name = reinterpret_cast<decltype(LibraryEntries.name)>(                      \
        HostFindLibraryEntry(CurrentModule, #name));                                             \
    if (!LibraryEntries.name)                                                                    \
        std::exit(1);
    // The macro uses each name both as the member of LibraryEntries and as the export to look up,
    // so the two must be spelled alike.
    LIBRARY_ENTRY_NAMES(LIBRARY_BIND_ENTRY)
    LIBRARY_BIND_ENTRY(DestroyGolfer_)
#undef LIBRARY_BIND_ENTRY
}

int SelectDriver(int index)
{
    LibraryBlock& block = Block();
    if (index < 0 || index >= block.driverCount || index >= LIBRARY_MAX_DRIVERS)
        return 0;
    // The old driver is powered down while its entries are still bound; after BindDisplayLibrary,
    // PowerDown_ would belong to the new library.
    if (block.currentDriver >= 0 && index != block.currentDriver)
        PowerDownDriver();
    // Selecting the current driver again skips binding and power-up and only resets libraryState.
    if (index != block.currentDriver) {
        block.currentDriver = index;
        CurrentModule = block.drivers[index].module;
        if (!CurrentModule)
            std::exit(1);
        BindDisplayLibrary();
        LibraryEntries.PowerUp_(DataPath, DllPath, &block, &PowerUpWord);
    }
    block.libraryState = -1;
    return 1;
}

int SelectDriverMode(int window, int mode)
{
    LibraryBlock& block = Block();
    if (!DriverPoweredUp() || block.currentDriver >= LIBRARY_MAX_DRIVERS)
        return 0;
    const DriverEntry& driver = block.drivers[block.currentDriver];
    // Mode -1 is let through because ChangeDisplayMode passes it for a windowed display.
    if (mode < -1 || mode >= driver.modeCount)
        return 0;
    return LibraryEntries.SelectDriverMode_(window, mode);
}

int FindDefaultDriver()
{
    if (!TheLibraryBlock)
        return 0;
    const LibraryBlock& block = *TheLibraryBlock;
    const int count = std::clamp(block.driverCount, 0, LIBRARY_MAX_DRIVERS);
    for (int i = 0; i < count; ++i)
        if (block.drivers[i].type == DRIVER_TYPE_DEFAULT)
            return i;
    return 0;
}

int SetDisplayDriver(int index)
{
    if (TheDisplay && TheDisplay->driverIndex == index)
        return 0;
    // The surface pointers and the palette are dropped before the library they came from can be
    // powered down by SelectDriver. CreateDisplayRecord then resets the record for the new driver.
    ReleaseDisplay();
    if (!SelectDriver(index))
        return 1;
    if (!CreateDisplayRecord(index))
        return 1;
    LibraryEntries.SoundFunctions_(LoadSampleLibrary, FreeSampleLibrary, PlaySample);
    return 0;
}

void ShowDriverLogos()
{
    const LibraryBlock& block = Block();
    const int count = std::clamp(block.driverCount, 0, LIBRARY_MAX_DRIVERS);
    for (int i = 0; i < count; ++i) {
        const DriverEntry& driver = block.drivers[i];
        if (!driver.hasLogo)
            continue;
        SpriteSet* logo = LoadSpriteSet(driver.logoName);
        if (!logo)
            continue;
        const uint32_t start = GetGameTime();
        do {
            // The same picture every frame: a frame nobody sees is presented without it.
            if (logo->frameCount > 0 && HostNextFrameSeen())
                DrawSprite(logo->frames, 0, 0);
            PresentFrame();
        } while (GetGameTime() - start < static_cast<uint32_t>(DRIVER_LOGO_MS));
        FreeSpriteSet(logo);
    }
}

void UnloadDisplayLibraries()
{
    LibraryBlock& block = Block();
    // PowerDown_ lives inside one of the modules closed below, so it has to be called first.
    if (DriverPoweredUp())
        PowerDownDriver();
    for (DllSlot& slot : DllList) {
        if (slot.module)
            HostCloseLibrary(slot.module);
        slot.module = nullptr;
    }
    CloseDebugLog(block);
    CurrentModule = nullptr;
    ResetLibraryEntries();
    LibrariesLoaded = 0;
    TheLibraryBlock = nullptr;
}

int DisplayLibraryReady()
{
    return DriverPoweredUp();
}

extern "C" void TestFunc_()
{
}

void ResetDisplayLibraryForTest()
{
    UnloadDisplayLibraries();
    DllList.clear();
    DllCount = 0;
    DllPath[0] = 0;
    DataPath[0] = 0;
    // The unload above still needs the module list and the block, so both are reset only after it.
    Block() = LibraryBlock{};
    Block().currentDriver = -1;
    PowerUpWord = 0;
}
