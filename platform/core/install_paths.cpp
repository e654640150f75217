#include "platform/core/install_paths.h"

#include "host/system/cd_door.h"
#include "host/system/files.h"
#include "host/window/message_box.h"
#include "platform/display/main_window.h"
#include "platform/core/memory.h"

#include <cstdio>
#include <cstring>

char* CdPath = nullptr;
char* HdPath = nullptr;
int CdDriveHandle = 0;

namespace {

const char* KindValueName(int kind)
{
    switch (kind) {
    case DATA_GFX2: return "PathGFX2";
    case DATA_GOLFDATA: return "PathGolfData";
    case DATA_COURSES: return "PathCourses";
    case DATA_SFX: return "PathSFX";
    case DATA_COMM: return "PathComm";
    case DATA_AVI: return "PathAVI";
    case DATA_TEXT: return "PathText";
    default: return nullptr;
    }
}

HostCdDoor g_cdDoor;

} // namespace

char* QueryRegistryString(const RegistryKey* key, const char* valueName)
{
    if (!key || !key->open || !valueName)
        return nullptr;
    RegistryType type = RegistryType::BINARY;
    uint32_t size = 0;
    if (RegistryQueryValue(*key, valueName, &type, nullptr, &size) != RegistryResult::OK)
        return nullptr;
    if (type != RegistryType::STRING)
        return nullptr;
    // One byte more than the data: a value stored without its terminator still ends.
    char* text = static_cast<char*>(MemNew(size + 1));
    if (!text)
        return nullptr;
    uint32_t got = size;
    if (RegistryQueryValue(*key, valueName, &type, text, &got) != RegistryResult::OK ||
        type != RegistryType::STRING || got > size) {
        MemFree(text);
        return nullptr;
    }
    text[got] = '\0';
    return text;
}

int ReadInstallPaths()
{
    int failed = 1;
    if (TheAppWindow &&
        RegistryOpenKey(RegistryRoot::LOCAL_MACHINE, INSTALL_KEY, &TheAppWindow->installKey) ==
            RegistryResult::OK) {
        CdPath = QueryRegistryString(&TheAppWindow->installKey, "CDPath");
        HdPath = QueryRegistryString(&TheAppWindow->installKey, "HDPath");
        failed = !CdPath || !HdPath;
        // The game must be installed on a hard disk.
        if (HdPath && HostIsOnCd(HdPath))
            failed = 1;
        // Roots longer than the path buffers allow would be cut or overflow them later.
        if ((CdPath && std::strlen(CdPath) > MAX_DATA_ROOT_LENGTH) ||
            (HdPath && std::strlen(HdPath) > MAX_DATA_ROOT_LENGTH))
            failed = 1;
    }
    if (failed) {
        char caption[64];
        std::snprintf(caption, sizeof caption, "Quarvel Golf 2 (Version %s)", VERSION_LABEL);
        HostMessageBox(caption,
                       "Not Installed Correctly\nPlease install from the Quarvel Golf 2 CD-ROM to your hard drive");
        CloseInstallKey();
        return 1;
    }
    return 0;
}

const char* GetDataRoot(int kind)
{
    if (kind == DATA_HD)
        return HdPath;
    const char* valueName = KindValueName(kind);
    if (!valueName || !TheAppWindow)
        return CdPath;
    // Read anew on every call: `setup` may change the choice while the game runs.
    char* choice = QueryRegistryString(&TheAppWindow->installKey, valueName);
    const bool onHd = choice && std::strcmp(choice, "HD") == 0;
    MemFree(choice);
    return onHd ? HdPath : CdPath;
}

void CloseInstallKey()
{
    if (TheAppWindow)
        RegistryCloseKey(&TheAppWindow->installKey);
    MemFree(CdPath);
    MemFree(HdPath);
    CdPath = nullptr;
    HdPath = nullptr;
}

void LockCdDrive(int lock)
{
    if (lock) {
        if (CdDriveHandle || !CdPath)
            return;
        // Only a real drive with the CD root mounted on it is locked; anything else is
        // no CD to hold in, and never a reason to stop the game.
        if (HostLockCdDoor(HostResolvePath(CdPath).c_str(), &g_cdDoor))
            CdDriveHandle = 1;
    } else if (CdDriveHandle) {
        HostUnlockCdDoor(&g_cdDoor);
        CdDriveHandle = 0;
    }
}
