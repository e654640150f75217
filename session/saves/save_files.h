// Saved data in the folder "DATA\" below the current folder: the settings file, the
// saved games ("DATA\GMDATA.n", told apart by their size) and the golfer files
// ("DATA\PLDATA.n"). Loads check a file whole before they change anything; saves
// write a temporary file beside the old one, sync it and rename it over it, so a crash
// or a full disk never costs the old file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct OwnedPointer;

// Kinds of saved data: 1..4 are the golfer files of player slots 1..4.
enum SaveKind : int {
    SAVE_KIND_ROSTER = 0,       // the roster block only: the settings file or a roster
    SAVE_KIND_FIRST_GOLFER = 1,
    SAVE_KIND_LAST_GOLFER = 4,
    SAVE_KIND_GAME = 5,         // a game in progress
    SAVE_KIND_COMPETITION = 6,  // a competition in progress
};

// Results of the operations below.
enum SaveResult : int {
    SAVE_DONE = 1,
    SAVE_WRITE_FAILED = 2,
    SAVE_NOT_FOUND = 3,
    SAVE_DELETE_FAILED = 4,
    SAVE_DISK_FULL = 5,
    SAVE_REFUSED = 6,  // the file was read but is not one this kind can take; nothing changed
};

inline constexpr int32_t ROSTER_FILE_SIZE = 11589;
inline constexpr int32_t GAME_FILE_SIZE = 11958;
inline constexpr int32_t COMPETITION_FILE_SIZE = 13281;
inline constexpr int32_t GOLFER_FILE_SIZE = 208;

inline constexpr char GAME_FILE_STEM[] = "DATA\\GMDATA";
inline constexpr char GOLFER_FILE_STEM[] = "DATA\\PLDATA";

// Size of the file at a Windows-style path, or -1 when there is none.
int32_t GetFileSizeByName(OwnedPointer* holder, const char* path);

// 1 when the name is one a file of DATA may have: not empty, no folder in it.
[[nodiscard]] int IsPlainFileName(const char* name);

// The loaders of the file kinds, over the file's bytes. Each checks the whole file and
// either refuses it (SAVE_REFUSED, the reason for the player in *why, nothing changed)
// or unpacks it (SAVE_DONE). A game file of 11958 or 13281 bytes sets ResumingSave; of
// 11958 it ends any tour or championship that ran before.
[[nodiscard]] int LoadGameFileBytes(const uint8_t* data, size_t size, std::string* why);
[[nodiscard]] int LoadGolferFileBytes(int slot, const uint8_t* data, size_t size, std::string* why);

// Reads "DATA\" + name as the kind (0, 5, 6: any game file by its size; 1..4: a golfer
// file into that slot). SAVE_NOT_FOUND when it cannot be opened (or the name is not a
// plain file name); SAVE_DONE with *outSize the file's size when it was unpacked;
// SAVE_REFUSED with *outSize 0 and the reason in *why otherwise. The settings file
// is only ever read as settings. The holder is not touched.
[[nodiscard]] int LoadDataFile(OwnedPointer* holder, int kind, const char* name, int32_t* outSize,
                               std::string* why = nullptr);

// Reads at most size bytes from the start of "DATA\" + name into out, for a preview:
// the count read, or -1 when the file cannot be opened or read (or the name is not a
// plain file name). Nothing is checked or unpacked.
[[nodiscard]] int32_t ReadDataFileStart(const char* name, uint8_t* out, size_t size);

// The bytes a save of the kind writes now (empty for a golfer slot without a created
// golfer): the blocks, the description (at most 20 characters) and, for kind 0, up to
// 5 bytes of screen path.
std::vector<uint8_t> SaveFileBytes(int kind, const char* description, const uint8_t* screenPath,
                                   int screenPathLength);

// Writes the current state as a file of the kind to "DATA\" + name, or, with newFile
// set, to the next free "DATA\GMDATA.n" (game kinds) or "DATA\PLDATA.n" (golfer kinds);
// *writtenName (when given) receives the name written. Makes "DATA" when it is
// missing. SAVE_DONE; SAVE_DISK_FULL when the disk cannot hold the file;
// SAVE_WRITE_FAILED for anything else (free space unknown, a golfer slot without a
// created golfer, a name with a folder in it, a failed write). On every failure the
// old file stays as it was.
[[nodiscard]] int SaveDataFile(OwnedPointer* holder, int kind, const char* name, int newFile,
                               const char* description, const uint8_t* screenPath, int screenPathLength,
                               std::string* writtenName = nullptr);

// SaveDataFile without a screen path.
[[nodiscard]] int WriteDataFile(OwnedPointer* holder, int kind, const char* name, int newFile,
                                const char* description, std::string* writtenName = nullptr);

// The entry the file screens, the network set-up screens and the save panel use.
[[nodiscard]] int SaveGameOrPlayerFile(OwnedPointer* holder, int kind, const char* name, int newFile,
                                       const char* description, std::string* writtenName = nullptr);

// The kind the in-game save panel writes now: a competition during a tour or
// championship event, else a game in progress.
int CurrentGameSaveKind();

// Removes "DATA\" + name: SAVE_DONE or SAVE_DELETE_FAILED.
[[nodiscard]] int DeleteDataFile(OwnedPointer* holder, const char* name);

// Appends to the stem the first extension (".0", ".1", ... ".A", in capital hexadecimal)
// that names no file.
void NextFreeFileNumber(OwnedPointer* holder, std::string& stem);

// For tests: the next save stops after writing its temporary file, as a crash would.
void InterruptNextSaveBeforeRenameForTest();
