/*
 * Finds the numbered save files of a pattern, orders them and reads their descriptions.
 * EnumerateSaveFiles collects the entries in a scratch block at holder->second and sorts them;
 * ReadSaveDescriptions turns that block into records at holder->first. The description texts are
 * then packed into one block for the caller, in the same order as the records, so one index serves
 * both. The scratch block lives only while a listing runs, so ReadSaveDescriptions has entries to
 * read only when called from inside one.
 */
#include "session/saves/save_listing.h"

#include "host/system/files.h"
#include "host/system/name_case.h"
#include "platform/core/memory.h"
#include "platform/display/sprite_sets.h"
#include "session/saves/roster_block.h"
#include "session/saves/player_file.h"
#include "session/saves/save_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Eight digits reach at most FFFFFFFF, which fits int64_t as a positive number and leaves -1 free
// to mean "no number".
constexpr size_t MAX_NUMBER_DIGITS = 8;

// The scratch block of a running listing: its entry count, then the entries.
struct ListingScratch {
    int count;
    // Declared with one element but allocated with room for one entry per file name found, plus
    // this one.
    SaveFileEntry entries[1];
};

// IsValidSaveFile accepts all four sizes, so this test is what keeps a 208-byte GMDATA file out of
// the games list and a game file out of the golfer list.
bool SizeOfList(uint32_t size, bool games)
{
    if (!games)
        return size == static_cast<uint32_t>(GOLFER_FILE_SIZE);
    return size == static_cast<uint32_t>(ROSTER_FILE_SIZE) || size == static_cast<uint32_t>(GAME_FILE_SIZE) ||
           size == static_cast<uint32_t>(COMPETITION_FILE_SIZE);
}

// The file number of a name of the stem ("GMDATA.1F"), or -1 for any other name.
int64_t FileNumber(const std::string& name, const std::string& stemName)
{
    // The name must be longer than the stem and its point, so there is at least one digit:
    // "GMDATA." has 7 characters, 6 + 1, and is turned away.
    if (name.size() <= stemName.size() + 1 || !HostSameNameIgnoringCase(name.substr(0, stemName.size()), stemName))
        return -1;
    if (name[stemName.size()] != '.')
        return -1;
    const std::string digits = name.substr(stemName.size() + 1);
    if (digits.size() > MAX_NUMBER_DIGITS)
        return -1;
    int64_t number = 0;
    for (char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return -1;
        // Each digit shifts the number by one hexadecimal place, in either case: "1F" gives 1,
        // then 1 * 16 + 15 = 31.
        number = (number * 16) + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::toupper(c) - 'A' + 10));
    }
    return number;
}

// Whether a is listed before b: the newer first, at equal times the higher number.
bool ListedBefore(const SaveFileEntry& a, int64_t numberA, const SaveFileEntry& b, int64_t numberB)
{
    // The order is strict: "GMDATA.1" and "GMDATA.01" with equal times both have number 1, and
    // neither comes before the other. The sort needs this to come to an end.
    if (a.creationTime != b.creationTime)
        return a.creationTime > b.creationTime;
    return numberA > numberB;
}

// Cuts the name to size - 1 characters and ends it with a NUL; size must be at least 1, or the
// subtraction wraps around.
void CopyName(char* out, size_t size, const std::string& name)
{
    const size_t n = std::min(name.size(), size - 1);
    std::memcpy(out, name.data(), n);
    out[n] = '\0';
}

}  // namespace

// Judges a file by its size and by whether it can be read, not by its contents; those are checked
// when it is loaded.
int IsValidSaveFile(OwnedPointer*, const char* name)
{
    if (!IsPlainFileName(name))
        return 0;
    const std::string path = std::string("DATA\\") + name;
    const int32_t size = GetFileSizeByName(nullptr, path.c_str());
    if (size != ROSTER_FILE_SIZE && size != GAME_FILE_SIZE && size != COMPETITION_FILE_SIZE && size != GOLFER_FILE_SIZE)
        return 0;
    FILE* file = HostOpenFile(path.c_str(), "rb");
    if (!file)
        return 0;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    const bool read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    return read ? 1 : 0;
}

char** EnumerateSaveFiles(OwnedPointer* holder, const char* pattern, int* count, int games)
{
    *count = 0;
    if (!holder || !pattern)
        return nullptr;
    // The stem is the pattern before its ".*"; its folder is the listing's folder.
    std::string stem = pattern;
    // "DATA\GMDATA.*" becomes the stem "DATA\GMDATA", split below into the folder "DATA\" and the
    // stem name "GMDATA".
    const size_t star = stem.rfind(".*");
    if (star != std::string::npos)
        stem.erase(star);
    const size_t slash = stem.find_last_of('\\');
    const std::string stemName = (slash == std::string::npos) ? stem : stem.substr(slash + 1);
    const std::string folder = (slash == std::string::npos) ? std::string() : stem.substr(0, slash + 1);

    const std::vector<std::string> names = HostListFiles((stem + ".*").c_str());
    if (names.empty())
        return nullptr;
    // Room for every name found, so the loop below can append without a bounds check.
    const size_t scratchSize = sizeof(ListingScratch) + (sizeof(SaveFileEntry) * names.size());
    auto* scratch = static_cast<ListingScratch*>(MemNew(static_cast<uint32_t>(scratchSize)));
    if (!scratch)
        return nullptr;
    std::memset(scratch, 0, scratchSize);
    // ReadSaveDescriptions gets the entries through this pointer.
    holder->second = scratch;
    std::vector<int64_t> numbers;
    for (const std::string& name : names) {
        const int64_t number = FileNumber(name, stemName);
        if (number < 0 || name.size() >= SAVE_NAME_SIZE || !IsValidSaveFile(holder, name.c_str()))
            continue;
        const std::string path = folder + name;
        // Asked again because the check above returns only yes or no; the file may also have gone
        // since.
        const int32_t size = GetFileSizeByName(holder, path.c_str());
        if (size < 0 || !SizeOfList(static_cast<uint32_t>(size), games != 0))
            continue;
        SaveFileEntry& entry = scratch->entries[scratch->count];
        entry.size = static_cast<uint32_t>(size);
        CopyName(entry.fileName, sizeof entry.fileName, name);
        // Without a known time the entry sorts behind those with a positive one.
        if (!HostFileCreationTime(path.c_str(), &entry.creationTime))
            entry.creationTime = 0;
        // Runs parallel to the entries, so the sort must exchange both together.
        numbers.push_back(number);
        ++scratch->count;
    }
    // Neighbour exchanges until a pass exchanges none.
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (int i = 0; i + 1 < scratch->count; ++i) {
            if (ListedBefore(scratch->entries[i + 1], numbers[i + 1], scratch->entries[i], numbers[i])) {
                std::swap(scratch->entries[i], scratch->entries[i + 1]);
                std::swap(numbers[i], numbers[i + 1]);
                exchanged = true;
            }
        }
    }
    const int listed = scratch->count;
    char** block = nullptr;
    // Called even when nothing was listed, so that the records of the previous listing do not
    // outlive it.
    ReadSaveDescriptions(holder, listed, games);
    if (listed > 0) {
        const auto* records = static_cast<const SaveDescription*>(holder->first);
        if (records) {
            size_t textBytes = 0;
            for (int i = 0; i < listed; ++i)
                textBytes += std::strlen(records[i].description) + 1;
            // Pointers first, texts behind them, so one MemFree releases both. Descriptions "CUP"
            // and "" need two pointers and 4 + 1 = 5 bytes of text.
            const size_t pointers = sizeof(char*) * static_cast<size_t>(listed);
            block = static_cast<char**>(MemNew(static_cast<uint32_t>(pointers + textBytes)));
            if (block) {
                char* text = reinterpret_cast<char*>(block) + pointers;
                for (int i = 0; i < listed; ++i) {
                    const size_t n = std::strlen(records[i].description) + 1;
                    std::memcpy(text, records[i].description, n);
                    block[i] = text;
                    text += n;
                }
                *count = listed;
            }
        }
    }
    MemFree(scratch);
    holder->second = nullptr;
    return block;
}

void ReadSaveDescriptions(OwnedPointer* holder, int count, int games)
{
    if (!holder)
        return;
    // Done before the count is looked at, so an empty listing drops the old records too.
    OwnedPointerFree(holder);
    const auto* scratch = static_cast<const ListingScratch*>(holder->second);
    if (!scratch || count <= 0)
        return;
    count = std::min(count, scratch->count);
    const size_t size = sizeof(SaveDescription) * static_cast<size_t>(count);
    auto* records = static_cast<SaveDescription*>(MemNew(static_cast<uint32_t>(size)));
    if (!records)
        return;
    // Zeroed so that a file that cannot be opened or read in full keeps an empty description.
    std::memset(records, 0, size);
    for (int i = 0; i < count; ++i) {
        const SaveFileEntry& entry = scratch->entries[i];
        SaveDescription& record = records[i];
        CopyName(record.fileName, sizeof record.fileName, entry.fileName);
        size_t at = PF_DESCRIPTION;
        if (games) {
            at = RB_DESCRIPTION;
            // EnumerateSaveFiles has already filtered the sizes, so whatever is neither of the
            // first two is a roster of 11589 bytes.
            record.kind = entry.size == static_cast<uint32_t>(COMPETITION_FILE_SIZE) ? SAVE_LIST_COMPETITION
                          : entry.size == static_cast<uint32_t>(GAME_FILE_SIZE)      ? SAVE_LIST_GAME
                                                                                      : SAVE_LIST_ROSTER;
        } else {
            record.kind = SAVE_LIST_GOLFER;
        }
        // The description alone is read; a file that changed since it was counted shows none.
        const std::string path = std::string("DATA\\") + entry.fileName;
        if (FILE* file = HostOpenFile(path.c_str(), "rb")) {
            // Read into a buffer of its own, so a short read leaves no partial text in the record.
            char text[DESCRIPTION_SIZE] = {};
            if (std::fseek(file, static_cast<long>(at), SEEK_SET) == 0 &&
                std::fread(text, 1, sizeof text, file) == sizeof text) {
                text[DESCRIPTION_SIZE - 1] = '\0';
                std::memcpy(record.description, text, sizeof record.description);
            }
            std::fclose(file);
        }
        // EnumerateSaveFiles runs strlen over this field and relies on the NUL being there.
        record.description[sizeof record.description - 1] = '\0';
    }
    holder->first = records;
}

char** ListGameSaves(OwnedPointer* holder, int* count)
{
    return EnumerateSaveFiles(holder, "DATA\\GMDATA.*", count, 1);
}

char** ListPlayerSaves(OwnedPointer* holder, int* count)
{
    return EnumerateSaveFiles(holder, "DATA\\PLDATA.*", count, 0);
}

// Makes a new listing, so the index counts in the order of the files as they are now, and record
// pointers taken from ListedSaves earlier are no longer valid.
void GetSavedFileName(OwnedPointer* holder, int kind, int index, char* outName)
{
    outName[0] = '\0';
    if (!holder)
        return;
    int count = 0;
    const bool golfer = kind >= SAVE_KIND_FIRST_GOLFER && kind <= SAVE_KIND_LAST_GOLFER;
    char** block = golfer ? ListPlayerSaves(holder, &count) : ListGameSaves(holder, &count);
    const auto* records = static_cast<const SaveDescription*>(holder->first);
    // The longest listed name, such as "GMDATA.FFFFFFFF", has 15 characters and so is not cut.
    if (block && records && index >= 0 && index < count)
        CopyName(outName, DESCRIPTION_SIZE, records[index].fileName);
    // The names come from the holder's records; the text block is not needed any more.
    MemFree(block);
}

// The holder keeps ownership of the records, so the caller must not free them.
const SaveDescription* ListedSaves(const OwnedPointer* holder)
{
    return holder ? static_cast<const SaveDescription*>(holder->first) : nullptr;
}
