/*
 * Loads, saves, sizes and deletes data files below the DATA folder. A load checks the size, reads
 * the whole file and validates it before UnpackRosterBlock changes the game state. A save packs
 * the state into a buffer, and WriteWhole puts it in a temporary file that takes the target's name
 * only once it is complete. Results are SaveResult codes in which success is 1, so they must be
 * compared with SAVE_DONE and not tested for nonzero.
 */
#include "session/save_files.h"

#include "host/files.h"
#include "session/roster_block.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

const char DATA_FOLDER[] = "DATA\\";
const char GAME_STEM[] = "DATA\\GMDATA";

bool g_interruptBeforeRename = false;

std::string DataPath(const char* name)
{
    return std::string(DATA_FOLDER) + name;
}

// The temporary file sits beside the target under a name no listing or load matches.
std::string TemporaryPathFor(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    const size_t nameStart = (slash == std::string::npos) ? 0 : slash + 1;
    return path.substr(0, nameStart) + "~" + path.substr(nameStart) + ".tmp";
}

int Refuse(std::string* why, int32_t* outSize, const std::string& reason)
{
    if (why)
        *why = reason;
    if (outSize)
        *outSize = 0;
    return SAVE_REFUSED;
}

int WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const uint64_t needed = bytes.size();
    // The full size is needed even when replacing a file, because old and new exist side by side
    // until the rename.
    if (HostFreeDiskSpace(path.c_str()) < needed)
        return SAVE_DISK_FULL;
    const std::string temporary = TemporaryPathFor(path);
    FILE* file = HostOpenFile(temporary.c_str(), "wb");
    if (!file)
        return SAVE_WRITE_FAILED;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The call stands before the && here and in the next two steps, so it runs even after an
    // earlier failure. In the last one this makes sure that the file is closed.
    written = (std::fflush(file) == 0) && written;
    // On the disk before it takes the old file's place.
    written = (fsync(fileno(file)) == 0) && written;
    written = (std::fclose(file) == 0) && written;
    if (!written) {
        (void)HostDeleteFile(temporary.c_str());
        return SAVE_WRITE_FAILED;
    }
    if (g_interruptBeforeRename) {
        // Works once, and leaves the temporary file behind as a real crash would; the target is
        // untouched.
        g_interruptBeforeRename = false;
        return SAVE_WRITE_FAILED;
    }
    if (!HostRenameFile(temporary.c_str(), path.c_str())) {
        (void)HostDeleteFile(temporary.c_str());
        return SAVE_WRITE_FAILED;
    }
    return SAVE_DONE;
}

// Clears the field first, so a shorter text leaves no old bytes behind it. A longer one is cut at
// size, and a terminator remains only if the caller keeps room for it.
void CopyText(uint8_t* field, int size, const char* text, int length)
{
    std::memset(field, 0, static_cast<size_t>(size));
    if (!text)
        return;
    for (int i = 0; i < length && i < size; ++i)
        field[i] = static_cast<uint8_t>(text[i]);
}

}  // namespace

int32_t GetFileSizeByName(OwnedPointer*, const char* path)
{
    if (!HostFileExists(path))
        return -1;
    FILE* file = HostOpenFile(path, "rb");
    if (!file)
        return -1;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    std::fclose(file);
    // A failed seek or tell also ends as -1, as does a size that does not fit 32 bits.
    return (size < 0 || size > INT32_MAX) ? -1 : static_cast<int32_t>(size);
}

int LoadDataFile(OwnedPointer* holder, int kind, const char* name, int32_t* outSize, std::string* why)
{
    const std::string path = DataPath(name);
    // Opened once just to tell a missing file from an unsuitable one. On SAVE_NOT_FOUND neither
    // *outSize nor *why is written.
    FILE* file = HostOpenFile(path.c_str(), "rb");
    if (!file)
        return SAVE_NOT_FOUND;
    std::fclose(file);
    const int32_t size = GetFileSizeByName(holder, path.c_str());
    if (kind != SAVE_KIND_ROSTER && kind != SAVE_KIND_GAME && kind != SAVE_KIND_COMPETITION)
        return Refuse(why, outSize, path + " is not a game file this build can read.");
    // Every accepted kind needs exactly 11589 bytes. This also stops a size of -1 before it is
    // converted to an unsigned buffer length.
    if (size != ROSTER_FILE_SIZE) {
        char text[160];
        std::snprintf(text, sizeof text, "%s (%d bytes) is not a settings or roster file.", path.c_str(),
                      static_cast<int>(size));
        return Refuse(why, outSize, text);
    }

    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file = HostOpenFile(path.c_str(), "rb");
    const bool read = file && std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file)
        std::fclose(file);
    if (!read)
        return Refuse(why, outSize, path + " could not be read whole.");
    std::string reason;
    // Must come before the unpacking, so that a refused file leaves the current roster as it was.
    if (!ValidateRosterBlock(bytes.data(), &reason))
        return Refuse(why, outSize, path + " is damaged: " + reason + ".");
    UnpackRosterBlock(bytes.data());
    if (outSize)
        *outSize = size;
    return SAVE_DONE;
}

int SaveDataFile(OwnedPointer* holder, int kind, const char* name, int newFile, const char* description,
                 const uint8_t* screenPath, int screenPathLength)
{
    // Refused before a path is built or the disk is touched.
    if (kind != SAVE_KIND_ROSTER)
        return SAVE_WRITE_FAILED;
    std::string path;
    // With newFile set, name is not used.
    if (newFile) {
        path = GAME_STEM;
        NextFreeFileNumber(holder, path);
    } else {
        path = DataPath(name);
    }
    std::vector<uint8_t> bytes(ROSTER_FILE_SIZE, 0);
    // Packed first, so that the description and screen path written next are not overwritten by
    // it.
    PackRosterBlock(bytes.data());
    const int descriptionLength = description ? static_cast<int>(std::strlen(description)) : 0;
    // At most 20 characters: the field always keeps its NUL.
    CopyText(&bytes[RB_DESCRIPTION], DESCRIPTION_SIZE - 1, description, descriptionLength);
    CopyText(&bytes[RB_SCREEN_PATH], SCREEN_PATH_SIZE, reinterpret_cast<const char*>(screenPath),
             screenPath ? screenPathLength : 0);
    return WriteWhole(path, bytes);
}

int WriteDataFile(OwnedPointer* holder, int kind, const char* name, int newFile, const char* description)
{
    return SaveDataFile(holder, kind, name, newFile, description, nullptr, 0);
}

int DeleteDataFile(OwnedPointer*, const char* name)
{
    return HostDeleteFile(DataPath(name).c_str()) ? SAVE_DONE : SAVE_DELETE_FAILED;
}

// Takes the lowest free number, so gaps are filled: with .0, .1 and .3 present the result is .2,
// and after .9 comes .A. The name is only chosen, not reserved, since no file is created here.
void NextFreeFileNumber(OwnedPointer*, std::string& stem)
{
    for (unsigned number = 0;; ++number) {
        char extension[16];
        std::snprintf(extension, sizeof extension, ".%X", number);
        if (!HostFileExists((stem + extension).c_str())) {
            stem += extension;
            return;
        }
    }
}

// The flag is used up only by a save that reaches the rename; one that fails earlier leaves it set
// for the next.
void InterruptNextSaveBeforeRenameForTest()
{
    g_interruptBeforeRename = true;
}

char** ListPlayerSaves(OwnedPointer*, int* count)
{
    if (count)
        *count = 0;
    return nullptr;
}
