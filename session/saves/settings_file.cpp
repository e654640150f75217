/*
 * Reads the settings through LoadDataFile once the size fits, and sorts the outcome into missing,
 * read or refused; only a refusal produces a text for the player.
 */
#include "session/saves/settings_file.h"

#include "platform/display/sprite_sets.h"
#include "session/saves/save_files.h"

#include <cstdint>
#include <cstdio>

SettingsLoad LoadSettingsFile(std::string* why)
{
    const std::string path = std::string("DATA\\") + SETTINGS_FILE_NAME;
    OwnedPointer holder;
    const int32_t size = GetFileSizeByName(&holder, path.c_str());
    if (size < 0)
        return SettingsLoad::MISSING;
    std::string reason;
    // Tested before loading so that the reason can name the size found, such as 11958.
    if (size != ROSTER_FILE_SIZE) {
        char text[200];
        std::snprintf(text, sizeof text, "%s (%d bytes) is not a settings file.", path.c_str(),
                      static_cast<int>(size));
        reason = text;
    } else {
        int32_t read = 0;
        const int result = LoadDataFile(&holder, SAVE_KIND_ROSTER, SETTINGS_FILE_NAME, &read, &reason);
        // The file can disappear after its size was taken.
        if (result == SAVE_NOT_FOUND)
            return SettingsLoad::MISSING;
        if (result == SAVE_DONE)
            return SettingsLoad::READ;
    }
    if (why)
        *why = reason + "\nThe default settings are used.";
    return SettingsLoad::REFUSED;
}
