/*
 * Keeps the front-end texts as one fixed pointer array per section and ties each array to its
 * loader binding, so loading replaces pointers in place while readers go through FrontEndTexts. A
 * static initialiser first gives every entry a placeholder, which leaves no null pointers before a
 * language file is read. The array lengths, FrontEndTextCounts and the bindings describe the same
 * sections and must change together.
 */
#include "frontend/shell/front_end_texts.h"

#include <cstdio>
#include <string>

namespace {
const char* g_section0[53];
const char* g_section1[8];
const char* g_section2[5];
const char* g_section3[47];
const char* g_section4[14];
const char* g_section5[2];
const char* g_section6[31];
const char* g_section7[67];
const char* g_section8[4];
const char* g_section9[10];
const char* g_section10[33];
const char* g_section11[14];
const char* g_section12[64];
const char* g_section13[10];
const char* g_section14[58];
const char* g_section15[25];
const char* g_section16[2];
const char* g_section17[4];

// Placeholder storage: entry E of a section reads "tmp E+1".
std::string g_placeholders[FRONT_END_TEXT_SECTIONS][67];

// The created golfers' names until the file gives theirs.
const char* const DEFAULT_GOLFER_NAMES[4] = {"Player 1", "Player 2", "Player 3", "Player 4"};

}  // namespace

const char** FrontEndTexts[FRONT_END_TEXT_SECTIONS] = {
    g_section0, g_section1, g_section2, g_section3, g_section4, g_section5, g_section6, g_section7, g_section8, g_section9, g_section10, g_section11, g_section12, g_section13, g_section14, g_section15, g_section16, g_section17,
};

// Each count must equal its array's length, because FillBuiltIns writes that many pointers. The
// largest, 67 for section 7, is also the row width of g_placeholders, so a longer section needs
// that raised too.
const uint16_t FrontEndTextCounts[FRONT_END_TEXT_SECTIONS] = {53, 8, 5, 47, 14, 2, 31, 67, 4, 10, 33, 14, 64, 10, 58, 25, 2, 4};

const StringBinding FrontEndTextBindings[] = {
    BindSection(2, 99, g_section2),
    BindSection(1, 99, g_section1),
    BindSection(0, 99, g_section0),
    BindSection(3, 99, g_section3),
    BindSection(4, 99, g_section4),
    BindSection(5, 99, g_section5),
    BindSection(6, 99, g_section6),
    BindSection(7, 99, g_section7),
    BindSection(8, 99, g_section8),
    BindSection(9, 99, g_section9),
    BindSection(10, 99, g_section10),
    BindSection(11, 99, g_section11),
    BindSection(12, 99, g_section12),
    BindSection(13, 99, g_section13),
    BindSection(14, 99, g_section14),
    BindSection(15, 99, g_section15),
    BindSection(16, 99, g_section16),
    BindSection(17, 99, g_section17),
    BindEnd(),
};

namespace {

void FillBuiltIns()
{
    for (int s = 0; s < FRONT_END_TEXT_SECTIONS; s++) {
        for (int e = 0; e < FrontEndTextCounts[s]; e++) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "tmp %d", e + 1);
            g_placeholders[s][e] = buffer;
            // The pointer is taken after the assignment and stays valid because the string has
            // static storage.
            FrontEndTexts[s][e] = g_placeholders[s][e].c_str();
        }
    }
    // Replaces "tmp 1" to "tmp 4" in section 8.
    for (int e = 0; e < 4; e++)
        g_section8[e] = DEFAULT_GOLFER_NAMES[e];
    // The placeholders of the format texts keep the conversions their callers pass.
    g_section0[9] = "tmp %s";
    g_section15[14] = "tmp %s %d %d";
    g_section15[15] = "tmp %s";
}

// Runs during static initialisation, after g_placeholders is constructed because that is defined
// earlier in this file.
const bool g_filled = (FillBuiltIns(), true);

}  // namespace

// Each entry holds the address of the pointer, not the text, so it follows whatever is loaded
// there.
const FormatText FrontEndFormatTexts[FRONT_END_FORMAT_TEXT_COUNT] = {
    {&g_section0[9], "s", "tmp %s"},
    {&g_section15[14], "sdd", "tmp %s %d %d"},
    {&g_section15[15], "s", "tmp %s"},
};

void ResetFrontEndTextsForTest()
{
    (void)g_filled;
    FillBuiltIns();
}
