#include "setup/setup.h"

#include "host/system/registry.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

const char INSTALL_KEY_PATH[] = "SOFTWARE\\Tarnbeck Studios\\Quarvel Golf 2\\F1.5";

namespace {

// The game's program file, looked for in the current folder.
const char GAME_PROGRAM_FILE[] = "birdwood";

// Room for the current directory, its terminating zero included; with the backslash
// appended the install folder still fits a 256-byte buffer.
const size_t DIRECTORY_LIMIT = 255;

}  // namespace

int SetupMain()
{
    std::printf("\nQuarvel Golf 2 Registry Config\n\n");

    char directory[256] = {};
    if (!::getcwd(directory, DIRECTORY_LIMIT)) {
        // Going on would record a cut or empty folder that the game could not start from.
        if (errno == ERANGE)
            std::printf("ERROR: The current directory is longer than %zu characters.\n", DIRECTORY_LIMIT - 1);
        else
            std::printf("ERROR: Unable to read the current directory (%s).\n", std::strerror(errno));
        return 1;
    }

    FILE* program = std::fopen(GAME_PROGRAM_FILE, "rb");
    if (!program) {
        std::printf("ERROR: You must run SETUP from the directory where Quarvel Golf 2\n"
                    "       is installed into.\n");
        return 1;
    }
    std::fclose(program);

    RegistryKey key;
    const RegistryResult created = RegistryCreateKey(RegistryRoot::LOCAL_MACHINE, INSTALL_KEY_PATH, &key);
    if (created != RegistryResult::OK) {
        std::printf("ERROR: Unable to create registry key.\n");
        return 1;
    }

    // The directory holds at most 254 characters, so the backslash and the zero fit.
    char installFolder[256];
    const size_t directoryLength = std::strlen(directory);
    std::memcpy(installFolder, directory, directoryLength);
    installFolder[directoryLength] = '\\';
    installFolder[directoryLength + 1] = '\0';

    struct Entry {
        const char* name;
        const char* data;
    };
    const Entry entries[] = {
        {"CDPath", installFolder}, {"HDPath", installFolder}, {"PathAVI", "HD"},     {"PathText", "HD"},
        {"PathSFX", "HD"},         {"PathComm", "HD"},        {"PathGFX2", "HD"},    {"PathCourses", "HD"},
        {"PathGolfdata", "HD"},
    };
    for (const Entry& entry : entries) {
        const uint32_t length = static_cast<uint32_t>(std::strlen(entry.data) + 1);
        const RegistryResult written =
            RegistrySetValue(key, entry.name, RegistryType::STRING, entry.data, length);
        // Each write replaces the whole file: one that fails can leave the key without
        // the values the game needs, so say so instead of reporting success.
        if (written != RegistryResult::OK) {
            std::printf("ERROR: Unable to write registry value %s (%s) in %s.\n", entry.name,
                        RegistryResultText(written), RegistryFilePath().c_str());
            RegistryCloseKey(&key);
            return 1;
        }
    }

    RegistryCloseKey(&key);
    std::printf("Setup is complete! Enjoy...\n");
    return 0;
}
