/*
 * Loads, saves, numbers and deletes the game's files in the DATA folder. A save settles its path,
 * builds the whole file in memory, writes it under a temporary name and then renames it over the
 * old file. A load reads the whole file, checks each block it contains and only then unpacks them
 * in file order, so a refused game file leaves the running game as it was. The length of a game
 * file, not the kind asked for, decides which blocks it holds.
 */
#include "session/saves/save_files.h"

#include "host/system/files.h"
#include "host/system/name_case.h"
#include "session/saves/competition_block.h"
#include "session/game_setup.h"
#include "session/saves/player_file.h"
#include "session/saves/roster_block.h"
#include "session/saves/round_block.h"
#include "session/session_driver.h"
#include "session/saves/settings_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// SaveDataFile cuts this many characters off a path to report the bare name, so the stems of new
// files must begin with the same folder.
const char DATA_FOLDER[] = "DATA\\";
const char DATA_FOLDER_NAME[] = "DATA";

bool g_interruptBeforeRename = false;

std::string DataPath(const char* name)
{
    return std::string(DATA_FOLDER) + name;
}

// A golfer kind is also the slot number: LoadDataFile and SaveFileBytes pass it on as the slot.
bool IsGolferKind(int kind)
{
    return kind >= SAVE_KIND_FIRST_GOLFER && kind <= SAVE_KIND_LAST_GOLFER;
}

bool IsGameKind(int kind)
{
    return kind == SAVE_KIND_ROSTER || kind == SAVE_KIND_GAME || kind == SAVE_KIND_COMPETITION;
}

// The temporary file sits beside the target under a name no listing or load matches.
std::string TemporaryPathFor(const std::string& path)
{
    // "DATA\GAME.1" becomes "DATA\~GAME.1.tmp". Keeping it in the same folder lets the rename
    // replace the target without copying between disks. A path without a backslash is taken as all
    // name.
    const size_t slash = path.find_last_of('\\');
    const size_t nameStart = (slash == std::string::npos) ? 0 : slash + 1;
    return path.substr(0, nameStart) + "~" + path.substr(nameStart) + ".tmp";
}

// Besides giving the reason, this zeroes the size, so a caller does not go on with an old one.
int Refuse(std::string* why, int32_t* outSize, const std::string& reason)
{
    if (why)
        *why = reason;
    if (outSize)
        *outSize = 0;
    return SAVE_REFUSED;
}

int RefuseBytes(std::string* why, const std::string& reason)
{
    if (why)
        *why = reason;
    return SAVE_REFUSED;
}

// The order is write, sync, close, rename. A failure before the rename leaves the old file
// untouched, and the player keeps the last good save.
int WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (!HostMakeFolder(DATA_FOLDER_NAME))
        return SAVE_WRITE_FAILED;
    uint64_t free = 0;
    if (!HostQueryFreeDiskSpace(path.c_str(), &free))
        return SAVE_WRITE_FAILED;
    // The new file is written beside the old one, so the disk must hold it whole.
    if (free < bytes.size())
        return SAVE_DISK_FULL;
    const std::string temporary = TemporaryPathFor(path);
    FILE* file = HostOpenFile(temporary.c_str(), "wb");
    if (!file)
        return SAVE_WRITE_FAILED;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // On the disk before it takes the old file's place.
    written = HostSyncFile(file) && written;
    // The call stands left of the && so that the file is closed even after a failed write. Closing
    // flushes what is still buffered and can fail itself, which counts as a failed save.
    written = (std::fclose(file) == 0) && written;
    if (!written) {
        (void)HostDeleteFile(temporary.c_str());
        return SAVE_WRITE_FAILED;
    }
    // Stands in for a crash at this point: the temporary file stays behind and the old file is not
    // replaced. The switch clears itself, so the following save runs normally.
    if (g_interruptBeforeRename) {
        g_interruptBeforeRename = false;
        return SAVE_WRITE_FAILED;
    }
    if (!HostRenameFile(temporary.c_str(), path.c_str())) {
        (void)HostDeleteFile(temporary.c_str());
        return SAVE_WRITE_FAILED;
    }
    // The rename itself reaches the disk with the folder. The file is whole and in its
    // place either way, so a folder that cannot be synced does not fail the save.
    (void)HostSyncFolder(DATA_FOLDER_NAME);
    return SAVE_DONE;
}

// The field is zeroed first, so a short text leaves no old bytes behind it. A text as long as the
// field fills it without a closing NUL, as a screen path of 5 bytes does; a null text gives all
// zeros.
void CopyText(uint8_t* field, int size, const char* text, int length)
{
    std::memset(field, 0, static_cast<size_t>(size));
    if (!text)
        return;
    for (int i = 0; i < length && i < size; ++i)
        field[i] = static_cast<uint8_t>(text[i]);
}

// Stops at 20 characters, so the last of the 21 bytes stays zero as the terminator. A description
// of 25 characters is cut to 20.
int DescriptionLength(const char* description)
{
    if (!description)
        return 0;
    int n = 0;
    while (n < DESCRIPTION_SIZE - 1 && description[n])
        ++n;
    return n;
}

}  // namespace

// A file that is missing, cannot be opened or measured, or is larger than INT32_MAX gives -1, so 0
// means an empty file.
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
    return (size < 0 || size > INT32_MAX) ? -1 : static_cast<int32_t>(size);
}

// DataPath only puts the folder in front of the name, so a separator, "." or ".." would point
// somewhere other than a file directly in that folder.
int IsPlainFileName(const char* name)
{
    if (!name || !name[0])
        return 0;
    if (std::strchr(name, '\\') || std::strchr(name, '/'))
        return 0;
    return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

// The blocks lie end to end: the round block starts at 11589 and the competition block at 11589 +
// 369 = 11958. A length that matches none of the three layouts is refused before a block is read.
int LoadGameFileBytes(const uint8_t* data, size_t size, std::string* why)
{
    const bool round = size == GAME_FILE_SIZE || size == COMPETITION_FILE_SIZE;
    const bool competition = size == COMPETITION_FILE_SIZE;
    if (size != ROSTER_FILE_SIZE && !round) {
        char text[96];
        std::snprintf(text, sizeof text, "a file of %zu bytes is not a saved game", size);
        return RefuseBytes(why, text);
    }
    std::string reason;
    if (!ValidateRosterBlock(data, &reason, round ? 0 : 1))
        return RefuseBytes(why, reason);
    const uint8_t* roundBlock = data + ROSTER_BLOCK_SIZE;
    if (round && !ValidateRoundBlock(data, roundBlock, &reason))
        return RefuseBytes(why, reason);
    const uint8_t* competitionBlock = roundBlock + ROUND_BLOCK_SIZE;
    if (competition && !ValidateCompetitionBlock(competitionBlock, &reason))
        return RefuseBytes(why, reason);

    // Nothing is refused from here on, so the globals are not left half restored by a bad block.
    // The roster goes first because UnpackRoundBlock uses the course, hole and player count it
    // sets.
    UnpackRosterBlock(data);
    if (round) {
        UnpackRoundBlock(roundBlock);
        ResumingSave = 1;
    }
    if (competition) {
        UnpackCompetitionBlock(competitionBlock);
    } else if (round) {
        // A plain game skips the set-up that would clear what an earlier event left.
        TourMode = 0;
        ChampionshipMode = 0;
    }
    return SAVE_DONE;
}

// The file is checked for this slot first, so a refusal changes nothing in it.
int LoadGolferFileBytes(int slot, const uint8_t* data, size_t size, std::string* why)
{
    std::string reason;
    if (!ValidatePlayerFile(slot, data, size, &reason))
        return RefuseBytes(why, reason);
    UnpackPlayerFile(slot, data);
    return SAVE_DONE;
}

// A bad name or a file that cannot be opened returns SAVE_NOT_FOUND and leaves *why and *outSize
// alone. The refusals after that fill both, the size with 0.
int LoadDataFile(OwnedPointer*, int kind, const char* name, int32_t* outSize, std::string* why)
{
    if (!IsPlainFileName(name))
        return SAVE_NOT_FOUND;
    const std::string path = DataPath(name);
    FILE* file = HostOpenFile(path.c_str(), "rb");
    if (!file)
        return SAVE_NOT_FOUND;
    // One byte more than the largest file, so that a longer one shows.
    std::vector<uint8_t> bytes(static_cast<size_t>(COMPETITION_FILE_SIZE) + 1);
    // A short read is normal, since most files are smaller than the buffer; ferror tells a real
    // failure from the end of the file. A game file of excessive length arrives as
    // COMPETITION_FILE_SIZE + 1 bytes and matches no layout.
    const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return Refuse(why, outSize, path + " could not be read.");
    // From here the vector's size is the length of the file, which the checks depend on.
    bytes.resize(read);

    std::string reason;
    int result = SAVE_REFUSED;
    if (IsGolferKind(kind)) {
        result = LoadGolferFileBytes(kind, bytes.data(), bytes.size(), &reason);
    } else if (!IsGameKind(kind)) {
        reason = "it is not a kind of file this game reads";
    } else if (HostSameNameIgnoringCase(name, SETTINGS_FILE_NAME) && read != static_cast<size_t>(ROSTER_FILE_SIZE)) {
        // The settings file never starts a saved game, whatever was copied over it.
        char text[96];
        std::snprintf(text, sizeof text, "a file of %zu bytes is not a settings file", read);
        reason = text;
    } else {
        result = LoadGameFileBytes(bytes.data(), bytes.size(), &reason);
    }
    // The reason is set in the middle of a sentence, which is why the reasons are written without
    // a capital or a full stop.
    if (result != SAVE_DONE)
        return Refuse(why, outSize, path + " is not loaded: " + reason + ".");
    if (outSize)
        *outSize = static_cast<int32_t>(read);
    return SAVE_DONE;
}

// The result can be less than the size asked for when the file is shorter, so the caller must
// compare it before using the bytes. Their contents are not checked.
int32_t ReadDataFileStart(const char* name, uint8_t* out, size_t size)
{
    if (!IsPlainFileName(name) || !out)
        return -1;
    FILE* file = HostOpenFile(DataPath(name).c_str(), "rb");
    if (!file)
        return -1;
    const size_t read = std::fread(out, 1, size, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? -1 : static_cast<int32_t>(read);
}

// An empty result means that the file could not be built, for an unknown kind or when
// PackPlayerFile fails. SaveDataFile then stops before it touches the disk.
std::vector<uint8_t> SaveFileBytes(int kind, const char* description, const uint8_t* screenPath,
                                   int screenPathLength)
{
    if (IsGolferKind(kind)) {
        std::vector<uint8_t> bytes(GOLFER_FILE_SIZE, 0);
        if (!PackPlayerFile(kind, description, bytes.data()))
            bytes.clear();
        return bytes;
    }
    size_t size = ROSTER_FILE_SIZE;
    if (kind == SAVE_KIND_GAME)
        size = GAME_FILE_SIZE;
    else if (kind == SAVE_KIND_COMPETITION)
        size = COMPETITION_FILE_SIZE;
    else if (kind != SAVE_KIND_ROSTER)
        return {};
    // The zeros matter: the pack functions keep unused bits as they find them, and PackRoundBlock
    // reads some bytes before writing them.
    std::vector<uint8_t> bytes(size, 0);
    PackRosterBlock(bytes.data());
    CopyText(&bytes[RB_DESCRIPTION], DESCRIPTION_SIZE, description, DescriptionLength(description));
    if (kind == SAVE_KIND_ROSTER)
        CopyText(&bytes[RB_SCREEN_PATH], SCREEN_PATH_SIZE, reinterpret_cast<const char*>(screenPath),
                 screenPath ? screenPathLength : 0);
    // The size chosen above decides which blocks follow, matching the way LoadGameFileBytes
    // recognises them.
    if (size > static_cast<size_t>(ROSTER_FILE_SIZE))
        PackRoundBlock(&bytes[ROSTER_BLOCK_SIZE]);
    if (size == static_cast<size_t>(COMPETITION_FILE_SIZE))
        PackCompetitionBlock(&bytes[ROSTER_BLOCK_SIZE + ROUND_BLOCK_SIZE]);
    return bytes;
}

// For a new file the name is ignored and a numbered one is made from the stem of its kind.
// *writtenName is set only when the save succeeds, so a caller must look at the result first.
int SaveDataFile(OwnedPointer* holder, int kind, const char* name, int newFile, const char* description,
                 const uint8_t* screenPath, int screenPathLength, std::string* writtenName)
{
    if (!IsGameKind(kind) && !IsGolferKind(kind))
        return SAVE_WRITE_FAILED;
    std::string path;
    if (newFile) {
        path = IsGolferKind(kind) ? GOLFER_FILE_STEM : GAME_FILE_STEM;
        NextFreeFileNumber(holder, path);
    } else {
        if (!IsPlainFileName(name))
            return SAVE_WRITE_FAILED;
        path = DataPath(name);
    }
    // The bytes are complete before WriteWhole opens a file, so a failure to build them leaves the
    // disk alone.
    const std::vector<uint8_t> bytes = SaveFileBytes(kind, description, screenPath, screenPathLength);
    if (bytes.empty())
        return SAVE_WRITE_FAILED;
    const int result = WriteWhole(path, bytes);
    if (result == SAVE_DONE && writtenName)
        *writtenName = path.substr(std::strlen(DATA_FOLDER));
    return result;
}

// Without a screen path, that field of a roster file is saved as zeros.
int WriteDataFile(OwnedPointer* holder, int kind, const char* name, int newFile, const char* description,
                  std::string* writtenName)
{
    return SaveDataFile(holder, kind, name, newFile, description, nullptr, 0, writtenName);
}

int SaveGameOrPlayerFile(OwnedPointer* holder, int kind, const char* name, int newFile, const char* description,
                         std::string* writtenName)
{
    return WriteDataFile(holder, kind, name, newFile, description, writtenName);
}

// Either mode alone makes it a competition file. LoadGameFileBytes clears both after a plain game,
// otherwise the next save of that game would take the wrong kind.
int CurrentGameSaveKind()
{
    return (TourMode || ChampionshipMode) ? SAVE_KIND_COMPETITION : SAVE_KIND_GAME;
}

// A refused name and a failed delete give the same result.
int DeleteDataFile(OwnedPointer*, const char* name)
{
    if (!IsPlainFileName(name))
        return SAVE_DELETE_FAILED;
    return HostDeleteFile(DataPath(name).c_str()) ? SAVE_DONE : SAVE_DELETE_FAILED;
}

// Takes the lowest free number, written in hexadecimal: 10 gives ".A" and 16 gives ".10". With
// ".0" and ".2" present, the gap ".1" is used. The name is only chosen, not reserved; the file
// appears when WriteWhole renames it into place.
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

// The switch stays set through a save that fails earlier, and acts on the first one that reaches
// the rename.
void InterruptNextSaveBeforeRenameForTest()
{
    g_interruptBeforeRename = true;
}
