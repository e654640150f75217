/*
 * These tests build string table files in memory or in an install folder and follow their texts
 * from parsing, through binding, to the arrays the program reads. ParseStringTable checks a block,
 * GetTableString looks up a text, and BindStrings copies pointers into slots that already hold
 * built-in texts. The language tests run the same path with LoadLanguageStrings and
 * LoadFrontEndTexts and expect the built-in texts back once the table is freed. The last tests
 * cover the comparison of format conversions that decides whether a text may replace a built-in
 * one. The text arrays are global, so a fixture resets them after each test.
 */
#include "frontend/shell/front_end_texts.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "platform/core/little_endian.h"
#include "platform/core/memory.h"
#include "platform/text/string_tables.h"
#include "session/front_end_texts.h"
#include "tests/fixtures/graphics_install.h"
#include "tests/fixtures/memory_block.h"
#include "tools/sampledata/language_files.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// On success the table owns the block and FreeStringTable releases both. On failure the block
// still belongs to the caller, so it is freed here.
StringTable* Parse(const std::vector<uint8_t>& bytes, const char** error = nullptr)
{
    uint8_t* block = MemoryBlockOf(bytes);
    StringTable* table = ParseStringTable(block, static_cast<uint32_t>(bytes.size()), error);
    if (!table)
        MemFree(block);
    return table;
}

// Three sections with 2, 0 and 4 strings; the empty one in the middle shows that a section without
// strings does not upset those after it.
const TextSections SMALL = {{"zero", "one"}, {}, {"a", "b", "c", "d"}};

TEST(StringTable, GoodFileGivesEverySectionAndString)
{
    StringTable* table = Parse(BuildStringTableFile(SMALL));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->sectionCount, 3u);
    EXPECT_EQ(table->sections[1].count, 0u);
    EXPECT_STREQ(GetTableString(table, 0, 1), "one");
    EXPECT_STREQ(GetTableString(table, 2, 3), "d");
    // An index equal to the count, a section equal to the section count and a negative section all
    // give null.
    EXPECT_EQ(GetTableString(table, 2, 4), nullptr);
    EXPECT_EQ(GetTableString(table, 3, 0), nullptr);
    EXPECT_EQ(GetTableString(table, -1, 0), nullptr);
    FreeStringTable(table);
}

TEST(StringTable, EveryTruncationFailsCleanly)
{
    const std::vector<uint8_t> bytes = BuildStringTableFile(SMALL);
    // Each shorter prefix, from 0 bytes to one byte less than the whole, has to be refused with an
    // error text.
    for (size_t size = 0; size < bytes.size(); size++) {
        const char* error = nullptr;
        StringTable* table = Parse(std::vector<uint8_t>(bytes.begin(), bytes.begin() + size), &error);
        EXPECT_EQ(table, nullptr) << size;
        EXPECT_NE(error, nullptr) << size;
        FreeStringTable(table);
    }
}

TEST(StringTable, DamagedCountsAndOffsetsAreRefused)
{
    const std::vector<uint8_t> good = BuildStringTableFile(SMALL);
    // The positions follow the layout for three sections: 8 bytes of header, three section records
    // of 8 bytes, then the offsets from byte 32. So 8 + 16 is the count of the third section and 8
    // + 24 + 4 is the second offset. At 8 bytes a record, 0x20000000 sections come to 2^32 bytes,
    // which is 0 in 32-bit arithmetic.
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    } const cases[] = {
        {"section count", 0, 0x20000000},
        {"string count", 8 + 16, 0xFFFFFFF0},
        {"offset past the data", 8 + 24 + 4, 1000},
        {"offset at the very end", 8 + 24 + 4, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        WriteU32(bytes.data() + c.at, c.value);
        const char* error = nullptr;
        EXPECT_EQ(Parse(bytes, &error), nullptr) << c.what;
        EXPECT_NE(error, nullptr) << c.what;
    }
    // A last string without its terminator.
    std::vector<uint8_t> bytes = good;
    // The file ends with the terminator of the last string, so replacing that byte would let the
    // string run past the block.
    bytes.back() = 'x';
    EXPECT_EQ(Parse(bytes), nullptr);
}

TEST(StringTable, EmptyTableLoadsAndBindsNothing)
{
    StringTable* table = Parse(BuildStringTableFile({}));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->sectionCount, 0u);
    const char* slot = "built in";
    const char* array[2] = {"x", "y"};
    // Both kinds of binding name section 0, which an empty table does not have, so the slots keep
    // what they held.
    const StringBinding bindings[] = {BindOneString(0, 0, &slot), BindSection(0, 2, array), BindEnd()};
    BindStrings(table, bindings);
    EXPECT_STREQ(slot, "built in");
    EXPECT_STREQ(array[0], "x");
    FreeStringTable(table);
}

TEST(BindStrings, StopAndSkipRules)
{
    StringTable* table = Parse(BuildStringTableFile(SMALL));
    ASSERT_NE(table, nullptr);
    const char* one = "1";
    const char* beyondSection = "2";
    const char* beyondIndex = "3";
    const char* afterStop = "4";
    const char* array[6] = {"p0", "p1", "p2", "p3", "p4", "p5"};
    const char* shortArray[3] = {"s0", "s1", "s2"};
    // A valid binding with only its kind changed. If it were applied, afterStop would become
    // "zero".
    StringBinding oddKind = BindOneString(0, 0, &afterStop);
    oddKind.kind = 7;
    const StringBinding bindings[] = {
        BindOneString(0, 1, &one),
        BindOneString(9, 0, &beyondSection),  // skipped, the list goes on
        BindOneString(0, 2, &beyondIndex),    // skipped
        oddKind,                              // other kinds are skipped
        BindSection(2, 99, array),            // 4 strings into 6 slots
        BindSection(2, 99, shortArray),       // a section longer than its array
        BindOneString(0, -1, &afterStop),     // a negative index ends the list
        BindOneString(0, 0, &afterStop),
        BindEnd(),
    };
    BindStrings(table, bindings);
    EXPECT_STREQ(one, "one");
    EXPECT_STREQ(beyondSection, "2");
    EXPECT_STREQ(beyondIndex, "3");
    EXPECT_STREQ(afterStop, "4");
    // Section 2 has four strings, so slots 4 and 5 keep their old texts although the limit of 99
    // would allow more.
    const char* expected[6] = {"a", "b", "c", "d", "p4", "p5"};
    for (int i = 0; i < 6; i++)
        EXPECT_STREQ(array[i], expected[i]) << i;
    // The third slot receives the third string and the fourth string is dropped, since the array
    // has no room for it.
    EXPECT_STREQ(shortArray[2], "c");

    // The section limit is honoured too, and a null destination ends the list.
    const char* limited[4] = {"l0", "l1", "l2", "l3"};
    // The limit of 2 stops after "b". The null destination then ends the list before afterStop can
    // be bound.
    const StringBinding more[] = {BindSection(2, 2, limited), {BIND_ONE_STRING, 0, 0, nullptr, 1},
                                  BindOneString(0, 0, &afterStop), BindEnd()};
    BindStrings(table, more);
    EXPECT_STREQ(limited[1], "b");
    EXPECT_STREQ(limited[2], "l2");
    EXPECT_STREQ(afterStop, "4");
    // A null table and a null list are both accepted.
    BindStrings(nullptr, more);
    BindStrings(table, nullptr);
    FreeStringTable(table);
}

class LanguageTexts : public ::testing::Test {
protected:
    void TearDown() override
    {
        ResetLanguageStringsForTest();
        ResetInGameTextsForTest();
        ResetFrontEndTextsForTest();
    }
};

TEST_F(LanguageTexts, SampleEnglishFillsEveryBoundArray)
{
    GraphicsInstall files("language");
    // Copied into a string, because loading changes the pointer in the array.
    const std::string placeholder = InGameTexts[1][0];
    EXPECT_EQ(placeholder, "tmp 1.0");
    // Some entries have no built-in text at all, so null is a valid state before loading.
    EXPECT_EQ(InGameTexts[14][0], nullptr);
    LoadLanguageStrings();
    ASSERT_NE(LanguageTable, nullptr);
    EXPECT_STREQ(InGameTexts[1][0], "Driver");
    EXPECT_STREQ(InGameTexts[1][18], "Putter");
    EXPECT_STREQ(InGameTexts[28][13], "Won %d Up");
    for (int s = 0; s < IN_GAME_TEXT_SECTIONS; s++) {
        for (int e = 0; e < InGameTextCounts[s]; e++) {
            ASSERT_NE(InGameTexts[s][e], nullptr) << s << "." << e;
            // rfind with position 0 matches only at the very start, so this asks whether the text
            // still begins with the placeholder prefix.
            EXPECT_NE(std::string(InGameTexts[s][e]).rfind("tmp ", 0), 0u) << s << "." << e;
        }
    }
    // Freed: the arrays point at their built-in texts again, never into the freed block.
    FreeLanguageStrings();
    EXPECT_EQ(LanguageTable, nullptr);
    EXPECT_STREQ(InGameTexts[1][0], "tmp 1.0");
    EXPECT_EQ(InGameTexts[14][0], nullptr);
    // Not every built-in text is a placeholder; this one is a real sentence.
    EXPECT_STREQ(InGameTexts[32][0], "The above are the lowest ranked");
}

TEST_F(LanguageTexts, FrontEndTextsReplaceTheInGameOnes)
{
    GraphicsInstall files("frontend-texts");
    LoadLanguageStrings();
    EXPECT_STREQ(InGameTexts[19][0], "yards");
    LoadFrontEndTexts();
    // Loading the front-end texts puts the in-game arrays back to their built-in texts, so only
    // one of the two sets is bound at a time.
    EXPECT_STREQ(InGameTexts[19][0], "tmp 19.0");
    EXPECT_STREQ(FrontEndTexts[1][7], "TOUR");
    EXPECT_STREQ(FrontEndTexts[12][25], "YES");
    EXPECT_STREQ(FrontEndTexts[0][9], "Back to %s");
    for (int s = 0; s < FRONT_END_TEXT_SECTIONS; s++)
        for (int e = 0; e < FrontEndTextCounts[s]; e++)
            EXPECT_NE(std::string(FrontEndTexts[s][e]).rfind("tmp ", 0), 0u) << s << "." << e;
    // The same call also restores the front-end arrays.
    FreeLanguageStrings();
    EXPECT_STREQ(FrontEndTexts[1][7], "tmp 8");
    EXPECT_STREQ(FrontEndTexts[8][0], "Player 1");
}

TEST_F(LanguageTexts, MissingFileKeepsPlaceholdersSilently)
{
    GraphicsInstall files("no-language", false);
    LoadLanguageStrings();
    EXPECT_EQ(LanguageTable, nullptr);
    EXPECT_STREQ(InGameTexts[27][0], "tmp 27.0");
    EXPECT_TRUE(files.install.Messages().empty());
    // Another language index without a file ends the same way, with no table.
    LanguageIndex = 3;
    LoadLanguageStrings();
    EXPECT_EQ(LanguageTable, nullptr);
}

TEST_F(LanguageTexts, DamagedFileIsReportedAndBindsNothing)
{
    GraphicsInstall files("bad-language", false);
    std::vector<uint8_t> bytes = BuildStringTableFile(InGameEnglishTexts());
    // Half a file fails the parser's checks, so unlike a missing file it produces a message, and
    // nothing from the intact half is bound.
    bytes.resize(bytes.size() / 2);
    files.Write("LANGUAGE\\ENGLISH.STL", bytes);
    LoadLanguageStrings();
    EXPECT_EQ(LanguageTable, nullptr);
    EXPECT_STREQ(InGameTexts[27][0], "tmp 27.0");
    const auto messages = files.install.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].caption, "ERROR: Load Text");
    EXPECT_NE(messages[0].text.find("ENGLISH.STL"), std::string::npos);
}

}  // namespace

namespace {

TEST(FormatTexts, ConversionsOfAText)
{
    // The result has one letter for each argument a text would read. Flags, width and precision
    // are dropped, so "%-5.2f|%+04d" gives "fd", and "%%" adds nothing because it reads no
    // argument. An exclamation mark stands for a conversion that is refused.
    struct {
        const char* text;
        const char* conversions;
    } const cases[] = {
        {"Won by %d", "d"},   {"Won %d & %d", "dd"}, {"100%% sure %s", "s"}, {"%-5.2f|%+04d", "fd"},
        {"plain", ""},        {"%s  %d/%d", "sdd"},  {"% #08.3x", "x"},
        // What would read arguments other than the ones passed is refused.
        {"%.*s", "!"},        {"%*d", "!"},          {"%ls", "!"},           {"%lld", "!"},
        {"%hhd", "!"},        {"%zu", "!"},          {"%jd", "!"},           {"%Lf", "!"},
        {"%n", "!"},          {"%5n", "!"},          {"ends in %", "!"},     {"%d %5", "d!"},
    };
    for (auto c : cases)
        EXPECT_EQ(FormatConversions(c.text), c.conversions) << c.text;
    EXPECT_EQ(FormatConversions(nullptr), "");
}

TEST_F(LanguageTexts, FormatTextsWithOtherConversionsAreNotBound)
{
    GraphicsInstall files("hostile-language", false);
    TextSections sections = InGameEnglishTexts();
    // Each text is compared with the built-in one in its slot. Slot 28.14 expects two numbers and
    // "Won %d and %d" gives "dd" as well, so the different wording does not matter.
    sections[28][13] = "Won by %s%s%n";   // would read arguments that are not there
    sections[28][14] = "Won %d and %d";   // same conversions: kept
    sections[36][13] = "no number";       // fewer: refused as well
    sections[36][14] = "%lld";            // a length modifier: refused
    files.Write("LANGUAGE\\ENGLISH.STL", BuildStringTableFile(sections));
    LoadLanguageStrings();
    // Refusal works text by text: the table still loads, and the neighbouring entry 28.15 is bound
    // as usual.
    ASSERT_NE(LanguageTable, nullptr);
    EXPECT_STREQ(InGameTexts[28][13], "tmp Won by %d");
    EXPECT_STREQ(InGameTexts[28][14], "Won %d and %d");
    EXPECT_STREQ(InGameTexts[36][13], "tmp %d");
    EXPECT_STREQ(InGameTexts[36][14], "tmp %d");
    EXPECT_STREQ(InGameTexts[28][15], "Runner Up %s");
    FreeLanguageStrings();
    EXPECT_STREQ(InGameTexts[28][14], "tmp Won %d & %d");

    TextSections front = FrontEndEnglishTexts();
    // The built-in text takes a string and two numbers, so a number followed by a string does not
    // match it.
    front[15][14] = "%d %s";
    front[0][9] = "Back to %.*s";
    files.Write("LANGUAGE\\ENG.STL", BuildStringTableFile(front));
    LoadFrontEndTexts();
    EXPECT_STREQ(FrontEndTexts[15][14], "tmp %s %d %d");
    EXPECT_STREQ(FrontEndTexts[0][9], "tmp %s");
}

}  // namespace
