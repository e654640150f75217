/*
 * Holds the pointers behind every in-game text and gives each one a built-in value before any
 * language file is bound. One table, SECTION_ARRAYS, drives the fill, which runs during static
 * initialisation and again on a test reset. The binding list and the format list point at the same
 * arrays, so whatever is written through them is what InGameText returns next. InGameTexts,
 * InGameTextCounts and SECTION_ARRAYS describe the same arrays by hand and have to be changed
 * together.
 */
#include "ingame_ui/kit/ingame_texts.h"

#include <cstdio>
#include <string>

namespace {
// The number in each name is the section number. The arrays stay local to this file; other code
// reaches them through InGameTexts or the bindings.
const char* g_section0[5];
const char* g_section2[12];
const char* g_section3[15];
const char* g_section37[15];
const char* g_section4[16];
const char* g_section5[8];
const char* g_section6[5];
const char* g_section18[2];
const char* g_section8[10];
const char* g_section9[8];
const char* g_section10[17];
const char* g_section11[55];
const char* g_section12[12];
const char* g_section14[31];
const char* g_section17[400];
const char* g_section15[5];
const char* g_section16[8];
const char* g_section1[19];
const char* g_section20[21];
const char* g_section19[3];
const char* g_section22[55];
const char* g_section23[4];
const char* g_section24[3];
const char* g_section25[2];
const char* g_section26[2];
const char* g_section27[6];
const char* g_section28[18];
const char* g_section29[36];
const char* g_section30[1];
const char* g_section32[4];
const char* g_section33[12];
const char* g_section34[26];
const char* g_section35[7];
const char* g_section36[17];
const char* g_section38[41];
const char* g_section39[10];
const char* g_section40[19];

// How an array starts out before (and after) a language file is bound.
enum BuiltIn { PLACEHOLDERS, EMPTY, NONE, LIE_STATES, MISSED_CUT };

// The size bounds the fill loop, so it has to equal the length of the array it stands beside.
struct SectionArray {
    int section;
    const char** texts;
    uint16_t size;
    BuiltIn builtIn;
};

// The order follows the bindings below, not the section numbers (37 comes after 3), so look a row
// up by its first value and not by its position.
const SectionArray SECTION_ARRAYS[] = {
    {0, g_section0, 5, PLACEHOLDERS},
    {2, g_section2, 12, PLACEHOLDERS},
    {3, g_section3, 15, PLACEHOLDERS},
    {37, g_section37, 15, PLACEHOLDERS},
    {4, g_section4, 16, PLACEHOLDERS},
    {5, g_section5, 8, EMPTY},
    {6, g_section6, 5, EMPTY},
    {18, g_section18, 2, EMPTY},
    {8, g_section8, 10, LIE_STATES},
    {9, g_section9, 8, EMPTY},
    {10, g_section10, 17, PLACEHOLDERS},
    {11, g_section11, 55, EMPTY},
    {12, g_section12, 12, PLACEHOLDERS},
    {14, g_section14, 31, NONE},
    {17, g_section17, 400, NONE},
    {15, g_section15, 5, NONE},
    {16, g_section16, 8, NONE},
    {1, g_section1, 19, PLACEHOLDERS},
    {20, g_section20, 21, PLACEHOLDERS},
    {19, g_section19, 3, PLACEHOLDERS},
    {22, g_section22, 55, PLACEHOLDERS},
    {23, g_section23, 4, PLACEHOLDERS},
    {24, g_section24, 3, PLACEHOLDERS},
    {25, g_section25, 2, PLACEHOLDERS},
    {26, g_section26, 2, PLACEHOLDERS},
    {27, g_section27, 6, PLACEHOLDERS},
    {28, g_section28, 18, PLACEHOLDERS},
    {29, g_section29, 36, PLACEHOLDERS},
    {30, g_section30, 1, PLACEHOLDERS},
    {32, g_section32, 4, MISSED_CUT},
    {33, g_section33, 12, PLACEHOLDERS},
    {34, g_section34, 26, PLACEHOLDERS},
    {35, g_section35, 7, PLACEHOLDERS},
    {36, g_section36, 17, PLACEHOLDERS},
    {38, g_section38, 41, EMPTY},
    {39, g_section39, 10, EMPTY},
    {40, g_section40, 19, PLACEHOLDERS},
};

// The placeholders' own storage; "tmp S.E" shows which entry is meant.
std::string g_placeholders[IN_GAME_TEXT_SECTIONS][400];

// Indexed directly by entry number, so its length has to match the 4 entries of section 32.
const char* const MISSED_CUT_LINES[4] = {
    "The above are the lowest ranked",
    "and have been removed from the next",
    "days play. No singles or 3 balls are",
    "available on the PRO Tour.",
};

// Writes every slot of every array, so pointers left by an earlier binding are dropped as well.
void FillBuiltIns()
{
    for (const SectionArray& a : SECTION_ARRAYS) {
        for (int e = 0; e < a.size; e++) {
            const char* text = "";
            switch (a.builtIn) {
            case PLACEHOLDERS: {
                char buffer[32];
                // Section 4, entry 7 becomes "tmp 4.7". The text is copied into g_placeholders
                // because the slot keeps a pointer, and this buffer ends with the case.
                std::snprintf(buffer, sizeof buffer, "tmp %d.%d", a.section, e);
                g_placeholders[a.section][e] = buffer;
                text = g_placeholders[a.section][e].c_str();
                break;
            }
            case EMPTY:
                break;
            case NONE:
                // A direct read of these slots gives null, where an EMPTY slot gives "";
                // InGameText turns both into "".
                text = nullptr;
                break;
            case LIE_STATES:
                // Only the last two of the section's ten entries have words; entries 0 to 7 are
                // empty.
                text = e == 8 ? "tmp Sitting" : e == 9 ? "tmp Plugged" : "";
                break;
            case MISSED_CUT:
                text = MISSED_CUT_LINES[e];
                break;
            }
            a.texts[e] = text;
        }
    }
    // The entries used as formats keep their conversions even as placeholders.
    g_section28[13] = "tmp Won by %d";
    // Has to come after the loop, which has just put plain placeholders such as "tmp 28.14" here.
    // Those have no conversions, so a caller formatting with them would lose its numbers or name.
    g_section28[14] = "tmp Won %d & %d";
    g_section28[15] = "tmp Runner Up %s";
    g_section36[13] = "tmp %d";
    g_section36[14] = "tmp %d";
}

// The comma expression runs the fill as this file's statics are initialised. It has to stay below
// g_placeholders, because statics in one file are constructed in order of definition and the fill
// assigns to those strings.
const bool g_filled = (FillBuiltIns(), true);

}  // namespace

// Indexed by section number, so the nullptr rows at 7, 13, 21 and 31 have to stay to keep later
// sections in place.
const char** InGameTexts[IN_GAME_TEXT_SECTIONS] = {
    g_section0,
    g_section1,
    g_section2,
    g_section3,
    g_section4,
    g_section5,
    g_section6,
    nullptr,
    g_section8,
    g_section9,
    g_section10,
    g_section11,
    g_section12,
    nullptr,
    g_section14,
    g_section15,
    g_section16,
    g_section17,
    g_section18,
    g_section19,
    g_section20,
    nullptr,
    g_section22,
    g_section23,
    g_section24,
    g_section25,
    g_section26,
    g_section27,
    g_section28,
    g_section29,
    g_section30,
    nullptr,
    g_section32,
    g_section33,
    g_section34,
    g_section35,
    g_section36,
    g_section37,
    g_section38,
    g_section39,
    g_section40,
};

// Same index as InGameTexts: value 17 is 400, the length of g_section17. InGameText trusts these
// as its upper bound, so a count larger than its array would let it read past the end.
const uint16_t InGameTextCounts[IN_GAME_TEXT_SECTIONS] = {
    5, 19, 12, 15, 16, 8, 5, 0, 10, 8, 17, 55, 12, 0, 31, 5, 8, 400, 2, 3, 21, 0, 55, 4, 3, 2, 2, 6, 18, 36, 1, 0, 4, 12, 26, 7, 17, 15, 41, 10, 19,
};

// Each row names the array that receives a section's texts; BindEnd closes the list and has to
// remain last.
const StringBinding InGameTextBindings[] = {
    BindSection(0, 5, g_section0),
    BindSection(2, 12, g_section2),
    BindSection(3, 15, g_section3),
    BindSection(37, 15, g_section37),
    BindSection(4, 99, g_section4),
    BindSection(5, 8, g_section5),
    BindSection(6, 5, g_section6),
    BindSection(18, 2, g_section18),
    BindSection(8, 10, g_section8),
    BindSection(9, 8, g_section9),
    BindSection(10, 17, g_section10),
    BindSection(11, 55, g_section11),
    BindSection(12, 12, g_section12),
    BindSection(14, 31, g_section14),
    BindSection(17, 400, g_section17),
    BindSection(15, 5, g_section15),
    BindSection(16, 8, g_section16),
    BindSection(1, 19, g_section1),
    BindSection(20, 21, g_section20),
    BindSection(19, 3, g_section19),
    BindSection(22, 99, g_section22),
    BindSection(23, 99, g_section23),
    BindSection(24, 99, g_section24),
    BindSection(25, 99, g_section25),
    BindSection(26, 99, g_section26),
    BindSection(27, 99, g_section27),
    BindSection(28, 99, g_section28),
    BindSection(29, 99, g_section29),
    BindSection(30, 1, g_section30),
    BindSection(32, 4, g_section32),
    BindSection(33, 12, g_section33),
    BindSection(34, 99, g_section34),
    BindSection(35, 99, g_section35),
    BindSection(36, 99, g_section36),
    BindSection(38, 99, g_section38),
    BindSection(39, 10, g_section39),
    BindSection(40, 99, g_section40),
    BindEnd(),
};

// Each row pairs a slot with the conversions its text has to carry, in argument order: "dd" for
// the two numbers of 28.14, "s" for the one name of 28.15. The last column repeats the placeholder
// FillBuiltIns gives that slot, so change both together.
const FormatText InGameFormatTexts[IN_GAME_FORMAT_TEXT_COUNT] = {
    {&g_section28[13], "d", "tmp Won by %d"},
    {&g_section28[14], "dd", "tmp Won %d & %d"},
    {&g_section28[15], "s", "tmp Runner Up %s"},
    {&g_section36[13], "d", "tmp %d"},
    {&g_section36[14], "d", "tmp %d"},
};

const char* InGameText(int section, int entry)
{
    // The order matters: the section range is tested before the section indexes either table.
    // Section 7 stops at its null array, and entry 10 of section 8 stops at the count of 10.
    if (section < 0 || section >= IN_GAME_TEXT_SECTIONS || !InGameTexts[section] || entry < 0 ||
        entry >= InGameTextCounts[section])
        return "";
    // A slot can still be null here, as in sections 14 to 17 before binding, so callers get "" and
    // can pass the result straight to string functions.
    const char* text = InGameTexts[section][entry];
    return text ? text : "";
}

void ResetInGameTextsForTest()
{
    (void)g_filled;
    // The slots are refilled in place, so the addresses held by InGameTexts, the bindings and the
    // format list stay valid.
    FillBuiltIns();
}
