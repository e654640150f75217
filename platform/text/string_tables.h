// String tables: language files of texts in numbered sections, and the binding lists
// that copy a table's string addresses into the program's arrays of texts.
//
// The file is kept whole in one block; the section and string tables are built beside
// it, after every count and offset has been checked against the file's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct StringSection {
    uint32_t count;        // strings in the section
    const char** strings;  // count addresses into the table's block
};

struct StringTable {
    uint8_t* block;            // the file as read
    uint32_t blockSize;        // bytes in block
    uint32_t sectionCount;     // S
    StringSection* sections;   // S sections
    const char** strings;      // every string address, section after section
};

enum StringBindingKind : uint8_t {
    BIND_ONE_STRING = 0,
    BIND_SECTION = 1,
    BIND_END = 2,
};

struct StringBinding {
    uint8_t kind;              // StringBindingKind
    int16_t section;
    int16_t index;             // one string: its index; a section: the most strings to copy
    const char** destination;  // one string pointer, or the first element of an array
    uint16_t capacity;         // pointers the destination holds; nothing beyond is written
};

constexpr StringBinding BindOneString(int16_t section, int16_t index, const char** destination)
{
    return StringBinding{BIND_ONE_STRING, section, index, destination, 1};
}

template <size_t N>
constexpr StringBinding BindSection(int16_t section, int16_t limit, const char* (&array)[N])
{
    static_assert(N <= 0xFFFF);
    return StringBinding{BIND_SECTION, section, limit, array, static_cast<uint16_t>(N)};
}

constexpr StringBinding BindEnd()
{
    return StringBinding{BIND_END, -1, -1, nullptr, 0};
}

// Builds a table over a file already read: takes the block (freed with the table) on
// success. Null when a count or offset lies outside the block or a string has no end;
// *error (when given) then says what, and the block stays the caller's.
[[nodiscard]] StringTable* ParseStringTable(uint8_t* block, uint32_t size, const char** error);

// Text root + name + ".STL". Null when the file is missing or empty (nothing reported),
// or damaged (reported in a message box).
[[nodiscard]] StringTable* LoadStringTable(const char* name);

// The address of a string; null when the section or index is outside the table.
const char* GetTableString(const StringTable* table, int section, int index);

// Frees the table; nothing for null.
void FreeStringTable(StringTable* table);

// Copies string addresses into the bindings' destinations, in order, up to the first
// entry with a negative section or index, a null destination or kind BIND_END. Entries
// naming what the table lacks are skipped. Nothing when either is null. Bindings from
// LanguageTable are undone when it is freed.
void BindStrings(const StringTable* table, const StringBinding* bindings);

// A text used as a format: after binding, a text whose conversions differ from the
// expected ones ("d", "dd", "s" ...) is replaced by the fallback, so that a damaged or
// hostile file can never make a format read arguments that are not there.
struct FormatText {
    const char** slot;
    const char* conversions;  // the conversion letters in order, "%%" not counted
    const char* fallback;     // has exactly those conversions
};

// The conversion letters of a text in order ("%5.2f %s" gives "fs"); "%%" gives none.
// A conversion with a '*' width or precision, a length modifier, "%n" or a lone '%' at
// the end gives FORMAT_REFUSED, which no expected conversion holds.
inline constexpr char FORMAT_REFUSED = '!';
std::string FormatConversions(const char* text);

// Puts the fallback in every slot whose text does not have its conversions.
void KeepFormatsSafe(const FormatText* formats, int count);

// The one loaded table of language texts (in-game or front end), or null.
extern StringTable* LanguageTable;

// 0 "LANGUAGE\ENGLISH", 1 "LANGUAGE\FRENCH", 2 "LANGUAGE\GERMAN": the in-game file.
extern uint8_t LanguageIndex;

// Frees the loaded texts, loads the in-game file LanguageIndex selects and binds it.
void LoadLanguageStrings();

// Frees LanguageTable; every text bound from it goes back to its built-in value.
void FreeLanguageStrings();

// For tests: frees the language table and sets LanguageIndex back to 0.
void ResetLanguageStringsForTest();
