// The listing of saved games and golfer files for the file screens and the save panel:
// the valid files of a stem, newest first, with their descriptions. The listing's
// records stay in the holder (first pointer) until its next listing or its end.
#pragma once

#include <cstdint>

struct OwnedPointer;

inline constexpr int SAVE_NAME_SIZE = 50;

// Kind bytes of a listed file.
enum SaveListKind : uint8_t {
    SAVE_LIST_GOLFER = 0,
    SAVE_LIST_COMPETITION = 1,  // 13281 bytes
    SAVE_LIST_GAME = 2,         // 11958 bytes
    SAVE_LIST_ROSTER = 3,       // 11589 bytes
};

// One listed file (72 bytes).
struct SaveDescription {
    char description[21];            // at most 20 characters and the NUL
    char fileName[SAVE_NAME_SIZE];   // without the folder, NUL-terminated
    uint8_t kind;                    // SaveListKind
};
static_assert(sizeof(SaveDescription) == 72);

// Scratch record of a listing.
struct SaveFileEntry {
    uint32_t size;
    char fileName[SAVE_NAME_SIZE];
    int64_t creationTime;
};

// 1 when "DATA\" + name is exactly 13281, 11958, 11589 or 208 bytes long and reads whole.
[[nodiscard]] int IsValidSaveFile(OwnedPointer* holder, const char* name);

// Lists the files of the pattern ("DATA\GMDATA.*" or "DATA\PLDATA.*"): only names of the
// stem, a point and 1 to 8 hexadecimal digits, only the sizes of the list's kind,
// newest first (equal times: the higher number first). Returns a block from MemNew
// (free it with MemFree): *count text pointers followed by the descriptions they point
// to; null with *count 0 when nothing is listed (when no file matches the pattern at
// all, the holder's records stay).
[[nodiscard]] char** EnumerateSaveFiles(OwnedPointer* holder, const char* pattern, int* count, int games);

// Replaces the holder's records with one per entry of the holder's scratch listing.
void ReadSaveDescriptions(OwnedPointer* holder, int count, int games);

[[nodiscard]] char** ListGameSaves(OwnedPointer* holder, int* count);
[[nodiscard]] char** ListPlayerSaves(OwnedPointer* holder, int* count);

// The file name (at most 20 characters and the NUL) of entry index of a new listing of
// the kind's files (games for 0, 5, 6; golfer files for 1..4); empty when there is no
// such entry. outName holds at least 21 bytes.
void GetSavedFileName(OwnedPointer* holder, int kind, int index, char* outName);

// The holder's records of its last listing (count as that listing gave it).
const SaveDescription* ListedSaves(const OwnedPointer* holder);
