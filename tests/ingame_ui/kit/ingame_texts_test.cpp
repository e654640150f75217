// The in-game texts as the interface reads them, and the sample install's English file.
#include "ingame_ui/kit/ingame_texts.h"
#include "platform/text/string_tables.h"
#include "tests/fixtures/graphics_install.h"
#include "tools/sampledata/language_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The language table and the bound texts are globals. They are reset after each test, so a file
// loaded by one test does not show through in the next.
class InGameTextsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ResetLanguageStringsForTest();
        ResetInGameTextsForTest();
    }
};

TEST_F(InGameTextsTest, ALongerSectionFillsItsArrayAndNoMore)
{
    GraphicsInstall files("texts-long", false);
    // Sections 0 to 3 stay without strings; only 4 and 5 are filled below.
    TextSections sections(6);
    // Thirty strings for an array of 16: entries 0 to 15 are kept and 16 to 29 must not be written
    // past its end.
    for (int i = 0; i < 30; i++)
        sections[4].push_back("View " + std::to_string(i));
    sections[5] = {"Five"};
    // The file has to be in place before LoadLanguageStrings, which reads it from the install.
    files.Write("LANGUAGE\\ENGLISH.STL", BuildStringTableFile(sections));
    LoadLanguageStrings();
    ASSERT_NE(LanguageTable, nullptr);
    EXPECT_STREQ(InGameText(4, 15), "View 15");
    EXPECT_STREQ(InGameText(4, 16), "");  // past the array of 16
    EXPECT_STREQ(InGameText(5, 0), "Five");
    EXPECT_STREQ(InGameText(5, 1), "");   // the section's built-in empty text
    EXPECT_STREQ(InGameText(3, 0), "tmp 3.0");  // a missing section keeps its placeholders
}

TEST_F(InGameTextsTest, WithoutAFileTheUnboundSectionsReadAsEmpty)
{
    GraphicsInstall files("texts-none", false);
    LoadLanguageStrings();
    EXPECT_EQ(LanguageTable, nullptr);
    for (int section : {14, 15, 16, 17}) {
        // The slot itself holds null, yet InGameText answers with an empty string, so its callers
        // get text they can use without a null check.
        ASSERT_EQ(InGameTexts[section][0], nullptr);
        EXPECT_STREQ(InGameText(section, 0), "") << section;
        // The count gives the last valid entry, so both ends of the section are read.
        EXPECT_STREQ(InGameText(section, InGameTextCounts[section] - 1), "") << section;
    }
    EXPECT_STREQ(InGameText(7, 0), "");    // no array bound to the section
    EXPECT_STREQ(InGameText(41, 0), "");
    EXPECT_STREQ(InGameText(-1, 0), "");
    // Section 27 has six entries, 0 to 5: -1 and 6 lie just outside and read as empty, while 5
    // gives its placeholder, named after section and entry.
    EXPECT_STREQ(InGameText(27, -1), "");
    EXPECT_STREQ(InGameText(27, 6), "");
    EXPECT_STREQ(InGameText(27, 5), "tmp 27.5");
}

TEST_F(InGameTextsTest, TheSampleFileNamesWhatThePanelsRead)
{
    GraphicsInstall files("texts-sample");
    LoadLanguageStrings();
    ASSERT_NE(LanguageTable, nullptr);
    // Sections 1 and 40 share one club order, so the same entry gives the long and the short name:
    // 5 is "6 Wood" and "6W", 15 is "Sand Wedge" and "SW", 18 is "Putter" and "Pt". Reordering one
    // section alone would pair the wrong names.
    struct {
        int section, entry;
        const char* text;
    } cases[] = {
        {34, 0, "OK"},           {34, 1, "Camera Position"}, {34, 19, "Quit"},       {34, 24, "Chat"},
        {27, 0, "Yes"},          {27, 1, "No"},              {27, 2, "Leave the game?"},
        {27, 3, "Leave the Game"}, {27, 4, "Leave the Program"}, {27, 5, "Carry On"},
        {1, 0, "Driver"},        {1, 1, "2 Wood"},           {1, 5, "6 Wood"},       {1, 6, "1 Iron"},
        {1, 14, "9 Iron"},       {1, 15, "Sand Wedge"},      {1, 16, "Pitching Wedge"}, {1, 17, "Lob Wedge"},
        {1, 18, "Putter"},       {40, 5, "6W"},              {40, 15, "SW"},         {40, 18, "Pt"},
        {33, 0, "Normal"},       {33, 3, "Long Chip and Run"}, {33, 11, "Splash Shot"},
        {10, 0, "Tee"},          {10, 5, "Green"},           {10, 6, "Fairway"},     {10, 4, "Water"},
        {8, 8, "Sitting Up"},    {8, 9, "Plugged"},
        {14, 7, "Par"},          {14, 8, "Hole"},            {14, 9, "Distance"},    {14, 10, "Sudden Death"},
        {14, 19, "Result"},      {14, 26, "Height"},         {14, 27, "Stroke"},     {14, 30, "Practice Distance"},
        {20, 11, "Level"},       {23, 0, "Even"},            {23, 1, "Won"},         {23, 2, "Up"},
        {23, 3, "Down"},         {29, 16, "Last Shot"},      {29, 17, "Sudden Death"}, {29, 28, "Out of Bounds"},
        {29, 29, "Select a new position"}, {29, 30, "Ball Position"}, {29, 31, "Ball in the Water"},
        {36, 6, "Missed"},       {36, 7, "Inner Zone"},      {36, 8, "Outer Zone"},  {36, 9, "Target"},
        {36, 13, "%d balls to play"}, {11, 0, "Mulligans"},
    };
    for (auto c : cases)
        EXPECT_STREQ(InGameText(c.section, c.entry), c.text) << c.section << "." << c.entry;
    // Section 34 is indexed by panel number. Entries 23 and 25 are passed over because PanelTable
    // holds no panel at those numbers.
    for (int panel = 0; panel < 26; panel++)
        if (panel != 23 && panel != 25)
            EXPECT_STRNE(InGameText(34, panel), "") << panel;
}

TEST(SampleLanguageFiles, BothFilesNameTheClubsAlike)
{
    const TextSections& game = InGameEnglishTexts();
    const TextSections& front = FrontEndEnglishTexts();
    // The loop reads up to entry 27 + 18 = 45, so the section must hold at least 46 strings before
    // it is indexed.
    ASSERT_GE(front[3].size(), 46u);
    for (size_t club = 0; club < 19; club++) {
        // The clubs are section 3 in the front end's texts and section 1 in the game's, with the
        // same entry numbers in both.
        EXPECT_EQ(front[3][club], game[1][club]) << club;
        // The club screen's description of each club is a text of its own.
        EXPECT_FALSE(front[3][27 + club].empty()) << club;
        // For club 0 this compares entry 27 with entry 0: a description that merely repeated the
        // name would fail.
        EXPECT_NE(front[3][27 + club], front[3][club]) << club;
    }
}

}  // namespace
