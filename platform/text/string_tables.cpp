/*
 * Reads language files into tables of strings and points the program's text slots at them.
 * LoadLanguageStrings drives the whole path: it frees the old texts, loads and parses a file,
 * binds its strings to the slots, then puts a fallback wherever a format's conversions do not
 * match. The texts are not copied, so a bound slot points into the file's block. LanguageTable and
 * the list of bound slots therefore belong together, and the slots are restored before the block
 * is freed.
 */
#include "platform/text/string_tables.h"

#include "host/window/message_box.h"
#include "platform/core/install_paths.h"
#include "platform/core/little_endian.h"
#include "platform/core/memory.h"
#include "ingame_ui/kit/ingame_texts.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

StringTable* LanguageTable = nullptr;
uint8_t LanguageIndex = 0;

namespace {

const char* const LANGUAGE_FILES[] = {"LANGUAGE\\ENGLISH", "LANGUAGE\\FRENCH", "LANGUAGE\\GERMAN"};

struct BoundSlot {
    const char** slot;
    const char* builtIn;
};
// Slots written from LanguageTable with the values they held before, oldest first.
std::vector<BoundSlot> g_languageSlots;

// The old value is remembered only for LanguageTable, so a table must be stored there before its
// strings are bound, or freeing it would leave the slots pointing at freed memory.
void Bind(const StringTable* table, const char** slot, const char* text)
{
    if (table == LanguageTable)
        g_languageSlots.push_back({slot, *slot});
    *slot = text;
}

}  // namespace

// The file holds a section count at byte 0, 8-byte section records from byte 8 that begin with a
// string count, 4-byte offsets, then the text. Two sections of 3 and 1 strings put the offsets at
// 24 and the text at 40, so offset 0 means byte 40. The table is allocated only after every check,
// so a failure has nothing to free.
StringTable* ParseStringTable(uint8_t* block, uint32_t size, const char** error)
{
    const char* why = nullptr;
    auto fail = [&](const char* reason) -> StringTable* {
        why = reason;
        if (error)
            *error = why;
        return nullptr;
    };
    if (!block || size < 8)
        return fail("shorter than its header");
    const uint32_t sectionCount = ReadU32(block);
    // Worked out in 64 bits, since a damaged count times 8 could wrap round in 32 bits and pass
    // the check.
    const uint64_t offsetsStart = 8 + (static_cast<uint64_t>(sectionCount) * 8);
    if (offsetsStart > size)
        return fail("section count beyond the end of the file");
    uint64_t stringCount = 0;
    for (uint32_t s = 0; s < sectionCount; s++)
        stringCount += ReadU32(block + 8 + (static_cast<uint64_t>(s) * 8));
    const uint64_t dataStart = offsetsStart + (stringCount * 4);
    if (dataStart > size)
        return fail("string counts beyond the end of the file");
    // Every string must end inside the block: none may start after the last NUL.
    uint64_t lastNul = size;
    for (uint64_t i = size; i > dataStart; i--) {
        if (block[i - 1] == 0) {
            lastNul = i - 1;
            break;
        }
    }
    // lastNul still equal to size means that no NUL was found in the text, which fails a table
    // with strings.
    for (uint64_t i = 0; i < stringCount; i++) {
        const uint64_t at = dataStart + ReadU32(block + offsetsStart + (i * 4));
        if (lastNul == size || at > lastNul)
            return fail("a string offset beyond the end of the file");
    }

    StringTable* table = new StringTable{};
    table->sectionCount = sectionCount;
    table->sections = new StringSection[sectionCount > 0 ? sectionCount : 1];
    table->strings = new const char*[stringCount > 0 ? stringCount : 1];
    uint64_t next = 0;
    for (uint32_t s = 0; s < sectionCount; s++) {
        StringSection& section = table->sections[s];
        section.count = ReadU32(block + 8 + (static_cast<uint64_t>(s) * 8));
        section.strings = table->strings + next;
        next += section.count;
    }
    for (uint64_t i = 0; i < stringCount; i++)
        table->strings[i] = reinterpret_cast<const char*>(block + dataStart + ReadU32(block + offsetsStart + (i * 4)));
    table->block = block;
    table->blockSize = size;
    return table;
}

StringTable* LoadStringTable(const char* name)
{
    const char* root = GetDataRoot(DATA_TEXT);
    if (!name || !root)
        return nullptr;
    char path[PATH_BUFFER_SIZE];
    // snprintf returns the length it wanted, so a path that would be cut is refused rather than
    // opened under a wrong name.
    if (std::snprintf(path, sizeof path, "%s%s.STL", root, name) >= static_cast<int>(sizeof path))
        return nullptr;
    uint32_t size = 0;
    uint8_t* block = static_cast<uint8_t*>(LoadFile(path, &size));
    if (!block)
        return nullptr;
    const char* error = nullptr;
    StringTable* table = ParseStringTable(block, size, &error);
    if (!table) {
        // The parser takes the block only on success, so it is still ours to free.
        FreeFileData(block);
        const std::string text = std::string("Damaged Text File '") + path + "': " + error;
        HostMessageBox("ERROR: Load Text", text.c_str());
    }
    return table;
}

const char* GetTableString(const StringTable* table, int section, int index)
{
    if (!table || section < 0 || static_cast<uint32_t>(section) >= table->sectionCount)
        return nullptr;
    const StringSection& s = table->sections[section];
    if (index < 0 || static_cast<uint32_t>(index) >= s.count)
        return nullptr;
    return s.strings[index];
}

// The block goes too, so every string address taken from the table is dead afterwards.
void FreeStringTable(StringTable* table)
{
    if (!table)
        return;
    FreeFileData(table->block);
    delete[] table->sections;
    delete[] table->strings;
    delete table;
}

void BindStrings(const StringTable* table, const StringBinding* bindings)
{
    if (!table || !bindings)
        return;
    for (const StringBinding* b = bindings;; b++) {
        if (b->section < 0 || b->index < 0 || !b->destination || b->kind == BIND_END)
            return;
        if (static_cast<uint32_t>(b->section) >= table->sectionCount)
            continue;
        const StringSection& section = table->sections[b->section];
        if (b->kind == BIND_ONE_STRING) {
            if (static_cast<uint32_t>(b->index) < section.count && b->capacity >= 1)
                Bind(table, b->destination, section.strings[b->index]);
        } else if (b->kind == BIND_SECTION) {
            // The smallest of three limits wins: 10 strings in the section, an index of 6 and a
            // capacity of 4 write 4 slots.
            uint32_t n = section.count;
            if (n > static_cast<uint32_t>(b->index))
                n = static_cast<uint32_t>(b->index);
            if (n > b->capacity)
                n = b->capacity;
            for (uint32_t i = 0; i < n; i++)
                Bind(table, b->destination + i, section.strings[i]);
        }
    }
}

std::string FormatConversions(const char* text)
{
    std::string letters;
    if (!text)
        return letters;
    for (const char* p = text; *p; p++) {
        if (*p != '%')
            continue;
        p++;
        if (*p == '%')
            continue;
        // Flags and digit widths and precisions only: a '*' would read an int the game
        // does not pass, a length modifier would read another type than it passes.
        while (*p && std::strchr("-+ #0123456789.", *p))
            p++;
        // The end is tested first because strchr also finds the terminating NUL. "%ld" gives only
        // FORMAT_REFUSED: the loop steps past the l and then reads the d as plain text.
        if (!*p || *p == '*' || *p == 'n' || std::strchr("hlLqjzt", *p)) {
            letters += FORMAT_REFUSED;
            // Leaving here keeps the loop's own step from going past the NUL.
            if (!*p)
                break;
            continue;
        }
        letters += *p;
    }
    return letters;
}

// Order counts: "%s %d" gives "sd" and is replaced where "ds" is expected. A null text gives no
// letters, so it is replaced only when conversions are expected.
void KeepFormatsSafe(const FormatText* formats, int count)
{
    for (int i = 0; i < count; i++) {
        const FormatText& f = formats[i];
        if (f.slot && FormatConversions(*f.slot) != f.conversions)
            *f.slot = f.fallback;
    }
}

void FreeLanguageStrings()
{
    // Newest first, so a slot bound twice ends with its first, built-in value.
    for (auto it = g_languageSlots.rbegin(); it != g_languageSlots.rend(); ++it)
        *it->slot = it->builtIn;
    g_languageSlots.clear();
    if (!LanguageTable)
        return;
    FreeStringTable(LanguageTable);
    LanguageTable = nullptr;
}

void LoadLanguageStrings()
{
    FreeLanguageStrings();
    if (LanguageIndex < 3)
        LanguageTable = LoadStringTable(LANGUAGE_FILES[LanguageIndex]);
    // Without a table this does nothing and the built-in texts stay. The format check follows
    // because it judges what the slots hold after binding.
    BindStrings(LanguageTable, InGameTextBindings);
    KeepFormatsSafe(InGameFormatTexts, IN_GAME_FORMAT_TEXT_COUNT);
}

void ResetLanguageStringsForTest()
{
    FreeLanguageStrings();
    LanguageIndex = 0;
}
