/*
 * Checks the sample English text table by section and entry number: entries in use must hold real
 * words, some must hold exact strings, titles must fit their length, and percent signs may stand
 * only in the texts named as formats. Lookups by number go through Text, whose at() throws on a
 * bad index, so a table that is too short fails the test instead of being read past its end.
 */
#include "frontend/shell/front_end_texts.h"
#include "tools/sampledata/language_files.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace {

// The sample "LANGUAGE\ENG" as the writer builds it.
const std::string& Text(int section, int entry)
{
    return FrontEndEnglishTexts().at(section).at(entry);
}

// Filler is a word or two and a number ("Course 5", "Save and Load 12").
bool IsFiller(const std::string& text)
{
    // Static, so the pattern is compiled once. "Player 1" would match it too, which is why section
    // 8 is compared with exact strings instead.
    static const std::regex filler("^[A-Za-z ]+ [0-9]+$");
    return std::regex_match(text, filler);
}

TEST(SampleFrontEndTexts, EveryEntryWithARoleHasARealText)
{
    struct Range {
        // Both ends are inclusive: {10, 5, 22} covers 18 entries. Gaps such as 10.4 are left
        // unchecked.
        int section, first, last;
    } const ranges[] = {
        {0, 0, 52}, {1, 0, 7}, {2, 0, 4}, {5, 0, 1}, {9, 0, 9}, {16, 0, 1}, {17, 0, 3},
        {10, 0, 3}, {10, 5, 22}, {10, 26, 32}, {3, 21, 21}, {12, 25, 26}, {12, 33, 33}, {12, 55, 56},
        {15, 9, 9}, {15, 19, 19}, {15, 22, 22},
    };
    for (const Range& r : ranges) {
        for (int e = r.first; e <= r.last; e++) {
            const std::string& t = Text(r.section, e);
            EXPECT_FALSE(t.empty()) << r.section << "." << e;
            EXPECT_FALSE(IsFiller(t)) << r.section << "." << e << " " << t;
        }
    }
    // The created golfers' default names.
    for (int e = 0; e < 4; e++)
        EXPECT_EQ(Text(8, e), "Player " + std::to_string(e + 1));
    // Every section as long as its array.
    for (int s = 0; s < FRONT_END_TEXT_SECTIONS; s++)
        EXPECT_EQ(FrontEndEnglishTexts().at(s).size(), FrontEndTextCounts[s]) << s;
}

TEST(SampleFrontEndTexts, CaptionsTitlesAndOptionValues)
{
    struct {
        int section, entry;
        const char* text;
    } const fixed[] = {
        {12, 25, "YES"},      {12, 26, "NO"},        {12, 33, "OK"},        {0, 10, "CONTINUE"},
        {0, 12, "QUIT"},      {0, 14, "PLAY"},       {0, 39, "QUIT GAME"},  {5, 0, "OFF"},
        {5, 1, "ON"},         {10, 19, "25 SHOTS"},  {10, 20, "50 SHOTS"},  {10, 21, "75 SHOTS"},
        {10, 22, "100 SHOTS"}, {10, 28, "5 REPEATS"}, {10, 32, "25 REPEATS"}, {10, 10, "18 HOLES"},
        {10, 11, "FRONT NINE"}, {10, 12, "BACK NINE"}, {1, 1, "STROKE PLAY"}, {1, 7, "TOUR"},
    };
    for (auto f : fixed)
        EXPECT_EQ(Text(f.section, f.entry), f.text) << f.section << "." << f.entry;
    // Titles: capitals, at most 19 characters.
    const std::pair<int, int> titles[] = {{0, 18}, {0, 19}, {0, 20}, {0, 21}, {0, 22}, {0, 23}, {0, 24},
                                          {0, 25}, {0, 26}, {0, 27}, {0, 28}, {0, 29}, {0, 45}, {2, 0},
                                          {10, 16}, {16, 0}, {17, 0}};
    for (auto [s, e] : titles) {
        const std::string& t = Text(s, e);
        EXPECT_LE(t.size(), 19u) << s << "." << e;
        // Only a to z are refused, so digits, spaces and punctuation may stand in a title.
        for (char c : t)
            EXPECT_FALSE(c >= 'a' && c <= 'z') << s << "." << e << " " << t;
    }
    // Prompt lines and captions in capitals.
    for (int e : {32, 33, 36, 37, 38, 39, 41, 42, 43, 47, 48})
        for (char c : Text(0, e))
            EXPECT_FALSE(c >= 'a' && c <= 'z') << "0." << e;
}

TEST(SampleFrontEndTexts, OnlyTheFormatTextsHoldPercent)
{
    const std::string& history = Text(0, 9);
    // Equal positions mean the first "%s" is also the last percent sign, so there is no second
    // conversion. Two failed searches would be equal as well, hence the next check.
    EXPECT_EQ(history.find("%s"), history.rfind('%'));
    EXPECT_NE(history.find("%s"), std::string::npos);
    const TextSections& texts = FrontEndEnglishTexts();
    for (size_t s = 0; s < texts.size(); s++)
        for (size_t e = 0; e < texts[s].size(); e++) {
            const bool format = (s == 0 && e == 9) || (s == 15 && (e == 14 || e == 15));
            if (!format)
                EXPECT_EQ(texts[s][e].find('%'), std::string::npos) << s << "." << e;
        }
}

}  // namespace
