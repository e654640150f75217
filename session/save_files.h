// Saved data in the folder "DATA\" below the current folder: the settings file and the
// game files, told apart by their size. Loads check a file whole before they change
// anything; saves write a temporary file beside the old one and rename it over it, so
// a crash or a full disk never costs the old file.
#pragma once

#include <cstdint>
#include <string>

struct OwnedPointer;

// Kinds of saved data.
enum SaveKind : int {
    SAVE_KIND_ROSTER = 0,       // the roster block only: the settings file or a roster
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

// Size of the file at a Windows-style path, or -1 when there is none.
int32_t GetFileSizeByName(OwnedPointer* holder, const char* path);

// Reads "DATA\" + name. SAVE_NOT_FOUND when it cannot be opened; SAVE_DONE with
// *outSize the file's size when it was read and unpacked; SAVE_REFUSED with *outSize 0
// and the reason in *why when the file is short, of a size this build cannot read, or
// holds values outside what the game can index. The holder is not touched.
[[nodiscard]] int LoadDataFile(OwnedPointer* holder, int kind, const char* name, int32_t* outSize,
                               std::string* why = nullptr);

// Writes the current state as a file of the kind to "DATA\" + name, or, with newFile
// set, to the next free "DATA\GMDATA.n". The description (at most 20 characters) and
// up to 5 bytes of screen path go into the file. A SaveResult; the roster kind is the
// one written here, other kinds give SAVE_WRITE_FAILED.
[[nodiscard]] int SaveDataFile(OwnedPointer* holder, int kind, const char* name, int newFile,
                               const char* description, const uint8_t* screenPath, int screenPathLength);

// SaveDataFile without a screen path.
[[nodiscard]] int WriteDataFile(OwnedPointer* holder, int kind, const char* name, int newFile,
                                const char* description);

// Removes "DATA\" + name: SAVE_DONE or SAVE_DELETE_FAILED.
[[nodiscard]] int DeleteDataFile(OwnedPointer* holder, const char* name);

// Appends to the stem the first extension (".0", ".1", ... ".A", in capital hexadecimal)
// that names no file.
void NextFreeFileNumber(OwnedPointer* holder, std::string& stem);

// One listed save file.
struct SaveDescription {
    char description[21];
    char fileName[50];  // inside "DATA\", no folder
    uint8_t kind;       // 0 golfer file; 1, 2, 3 game files
};

// Lists "DATA\PLDATA.*" newest first: the holder's first pointer becomes the array of
// *count SaveDescription records; the result is one MemFree block of *count string
// pointers followed by the descriptions; null with *count 0 when there is none.
// Standing in until saved player files are built: finds no files.
[[nodiscard]] char** ListPlayerSaves(OwnedPointer* holder, int* count);

// For tests: the next save stops after writing its temporary file, as a crash would.
void InterruptNextSaveBeforeRenameForTest();
