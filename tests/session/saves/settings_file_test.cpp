// Start-up settings: the defaults, and the settings file read over them.
#include "tests/session/session_state.h"

#include "platform/core/little_endian.h"
#include "platform/core/memory.h"
#include "platform/core/random.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/roster_block.h"
#include "session/saves/save_files.h"
#include "simulation/course/course_list.h"
#include "tools/sampledata/settings_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The generator is put back to this one value before each start-up, so anything drawn from it
// comes out the same, and the blocks of two start-ups can be compared byte for byte.
constexpr uint32_t SEED = 4242;

// GoogleTest builds a new fixture for each test, so a settings file written by one test is not
// there for the next. Within a test the file stays until it is written again.
class Settings : public testing::Test {
protected:
    void SetUp() override { ResetSessionState(); }

    // The same file that LoadDataFile reaches by its bare name, since the folder is the current
    // one while the fixture lives.
    std::string SettingsPath() const { return (folder_.Data() / "OPTIONS.DEF").string(); }

    void WriteSettings(const std::vector<uint8_t>& bytes)
    {
        // A fatal assertion needs a void function and leaves only this helper, so the calling test
        // still runs on after a failed write.
        ASSERT_TRUE(WriteSampleFile(SettingsPath(), bytes));
    }

    // The whole stored state, as a block, after a start-up from a fresh process state.
    std::vector<uint8_t> StartUp()
    {
        // The order matters: the reset drops what an earlier pass left, the seed must be in place
        // before the defaults are set, and SetDefaultOptions also reads the settings file if there
        // is one. Packing comes last, to capture the result of both.
        ResetSessionState();
        SetRandomState(SEED);
        SetDefaultOptions();
        // Zero-filled, so a byte the packing does not write is equal in every block and cannot
        // upset a comparison.
        std::vector<uint8_t> state(ROSTER_BLOCK_SIZE, 0);
        PackRosterBlock(state.data());
        return state;
    }

    TemporaryCurrentFolder folder_;
};

}  // namespace

TEST_F(Settings, DefaultsWithoutASettingsFile)
{
    // These four start away from the values expected below (course 1, hole 0, nine 0, game type
    // 0), so the checks do not pass on values that merely stayed put.
    GameType = GameTypeSkins;
    CourseNumber = 5;
    HoleNumber = 7;
    NineSelection = 2;
    StartUp();
    const GameOptionsRecord& o = GameOptions;
    // The values are copied as the table is built, so it has to come after StartUp. The name is
    // there for the failure text, as the loop would otherwise print only two numbers.
    struct { const char* name; int value; int expected; } words[] = {
        {"crowdVolume", o.crowdVolume, 255},       {"speechVolume", o.speechVolume, 255},
        {"spareVolume", o.spareVolume, 255},       {"effectsVolume", o.effectsVolume, 255},
        {"movieVolume", o.movieVolume, 2500},      {"soundSelectorA", o.soundSelectorA, 4},
        {"soundSelectorB", o.soundSelectorB, 1},   {"effectsOn", o.effectsOn, 1},
        {"weatherKind", o.weatherKind, 0},         {"windOption", o.windOption, 0},
        {"ballTrailOn", o.ballTrailOn, 0},         {"windometerOption", o.windometerOption, 1},
        {"gimmeOption", o.gimmeOption, 1},         {"mulliganOption", o.mulliganOption, 1},
        {"proArcOption", o.proArcOption, 1},       {"gridBits", o.gridBits, 0},
        {"mapOn", o.mapOn, 1},                     {"spareWord", o.spareWord, 0},
        {"commentator", o.commentator, 0},         {"gridContours", o.gridContours, 1},
        {"computerShotsShown", o.computerShotsShown, 1}, {"swingSelector", o.swingSelector, 0},
        {"gameDisplayDriver", o.gameDisplayDriver, 0},   {"gameDisplayMode", o.gameDisplayMode, -1},
        {"targetBalls", o.targetBalls, 0},         {"practiceRepeats", o.practiceRepeats, 5},
        {"optimisePrompt", o.optimisePrompt, 1},   {"practiceReturn", o.practiceReturn, 0},
        {"pairingMode", o.pairingMode, 1},         {"softwareFixedCamera", o.softwareFixedCamera, 0},
        {"frontEndSelectorA", o.frontEndSelectorA, 0}, {"frontEndSelectorB", o.frontEndSelectorB, 0},
        {"swingAnimation", o.swingAnimation, 1},   {"ComputerPlayerCount", o.ComputerPlayerCount, 0},
        {"SkinBase", static_cast<int>(o.SkinBase), 50}, {"SkinValue", static_cast<int>(o.SkinValue), 50},
        {"GameDisplayFailed", static_cast<int>(o.GameDisplayFailed), 0},
        {"CourseNumber", CourseNumber, 1},         {"HoleNumber", HoleNumber, 0},
        {"NineSelection", NineSelection, 0},       {"GameType", GameType, 0},
    };
    for (auto w : words)
        EXPECT_EQ(w.value, w.expected) << w.name;
    // Practice with one human: the human's own golfer, the rest empty.
    EXPECT_EQ(SlotGolfers[0], 84);
    // The slots are kept twice, in SlotGolfers and in the options record, and both copies must
    // agree. 97 marks an empty slot.
    EXPECT_EQ(GameOptions.OptionSlotGolfers[0], 84);
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(SlotGolfers[k], 97);
        EXPECT_EQ(GameOptions.OptionSlotGolfers[k], 97);
    }
    EXPECT_STREQ(GolferRoster[84].name, "Player 1");
    // A missing file is a normal first start, so it must not produce a message.
    EXPECT_EQ(folder_.Messages(), "");
}

TEST_F(Settings, AReadableFileOverwritesTheDefaultsAndClearsThePrompt)
{
    SampleSettings s;
    s.gameType = GameTypeMatchPlay;
    s.humanPlayers = 2;
    s.courseNumber = 2;
    s.holeNumber = 4;
    s.optionWords[0] = 100;   // crowdVolume
    // Stored as 1, which is also the default, so the 0 expected below can only come from the
    // start-up clearing it after a successful read. The other tests use this as their sign of
    // whether a file was taken.
    s.optionWords[28] = 1;    // optimisePrompt as stored
    s.optionSlots[1] = 85;
    s.slots[1] = 85;
    // Created golfers follow the 84 built-in ones, so created name 0 ends up in roster entry 84.
    s.createdNames[0] = "Morwenna";
    WriteSettings(SampleSettingsBytes(s));
    StartUp();
    EXPECT_EQ(GameOptions.crowdVolume, 100);
    EXPECT_EQ(GameOptions.optimisePrompt, 0) << "read settings never prompt again";
    EXPECT_EQ(GameType, GameTypeMatchPlay);
    EXPECT_EQ(HumanPlayerCount, 2);
    EXPECT_EQ(CourseNumber, 2);
    EXPECT_EQ(HoleNumber, 4);
    EXPECT_EQ(SlotGolfers[1], 85);
    EXPECT_STREQ(GolferRoster[84].name, "Morwenna");
    EXPECT_EQ(GolferRoster[70].handicap, 12);
    EXPECT_EQ(folder_.Messages(), "");
}

TEST_F(Settings, FilesOfOtherSizesAreRefusedWholeAndTheDefaultsStand)
{
    // Taken before any file is written, so this block holds the pure defaults that every refused
    // file must lead back to.
    const std::vector<uint8_t> defaults = StartUp();
    const std::vector<uint8_t> good = SampleSettingsBytes(SampleSettings{});
    // The right size is 11589 bytes. The cases take one byte either side of it, and the sizes of
    // other kinds of file.
    struct { const char* what; size_t size; } cases[] = {
        {"empty", 0}, {"damaged short file", 100}, {"one byte short", 11588}, {"one byte long", 11590},
        {"a game in progress", 11958}, {"a competition in progress", 13281}, {"a golfer file", 208},
    };
    for (auto c : cases) {
        std::vector<uint8_t> bytes = good;
        // Cuts the valid bytes short or pads them with zeros, so the length is what makes each
        // file wrong.
        bytes.resize(c.size, 0);
        WriteSettings(bytes);
        EXPECT_EQ(StartUp(), defaults) << c.what;
        EXPECT_EQ(GameOptions.optimisePrompt, 1) << c.what;
    }
    // Messages gather over the whole loop, so the text for the 11958-byte case is still found
    // after the later cases.
    const std::string messages = folder_.Messages();
    EXPECT_NE(messages.find("OPTIONS.DEF (11958 bytes) is not a settings file"), std::string::npos) << messages;
    EXPECT_NE(messages.find("The default settings are used."), std::string::npos) << messages;
}

namespace {

// One change to an otherwise valid file: value is written at offset, counted from the start of the
// file, and reason is text the refusal message must contain. Value is an int so that both -1 and
// 0xFF can be given; it is narrowed when written.
struct Patch {
    const char* what;
    int offset;
    int size;  // 1 or 2 bytes
    int value;
    const char* reason;
};

// Skips the first 19-byte record and two bytes of the second. The byte just before the bag, at
// CREATED_BAG - 1, is the short-game club.
const int CREATED_BAG = SAMPLE_CREATED_CLUBS_OFFSET + 19 + 2;  // second created golfer's bag
// Within a golfer record the tables below use byte 56 for the class and byte 57 for the handicap.
const int GOLFER_10 = SAMPLE_GOLFERS_OFFSET + (10 * SAMPLE_GOLFER_RECORD_SIZE);
const int GOLFER_70 = SAMPLE_GOLFERS_OFFSET + (70 * SAMPLE_GOLFER_RECORD_SIZE);
const int GOLFER_87 = SAMPLE_GOLFERS_OFFSET + (87 * SAMPLE_GOLFER_RECORD_SIZE);
// Option words take two bytes each, so word 13, the mulligan option, is at WORD + 26.
const int WORD = SAMPLE_OPTION_WORDS_OFFSET;

// Byte 0 holds two values: the game type in the low four bits and a signed player count in the
// high four, so 0x50 is count 5 and 0xF0 is count -1. Bytes 1 and 2 must add up to 84: the sample
// has 24 and 60, so 25 gives 85 and -1 gives 59. The hole byte is read as unsigned (255), the
// handicap byte as signed (0xFF is -1).
const Patch REFUSED_VALUES[] = {
    {"game type 8", 0, 1, 0x08, "game type 8"},
    {"player count 5", 0, 1, 0x50, "player count 5"},
    {"player count -1", 0, 1, 0xF0, "player count -1"},
    {"amateur count 25", 1, 1, 25, "add up to 85"},
    {"amateur count -1", 1, 1, 0xFF, "add up to 59"},
    {"professional count 61", 2, 1, 61, "add up to 85"},
    {"no humans", 11560, 1, 0, "human players 0"},
    {"five humans", 11560, 1, 5, "human players 5"},
    {"four computers beside a human", 11538, 2, 4, "computer players 4"},
    {"computers -1", 11538, 2, -1, "computer players -1"},
    {"option slot golfer 88", 11540 + 2, 2, 88, "golfer 88"},
    {"option slot golfer -1", 11540 + 6, 2, -1, "golfer -1"},
    {"slot golfer 96", 11548, 2, 96, "golfer 96"},
    {"slot golfer 98", 11548 + 4, 2, 98, "golfer 98"},
    {"hole 18", 11582, 1, 18, "hole number 18"},
    {"hole 255", 11582, 1, 255, "hole number 255"},
    {"course 0", 11583, 1, 0, "course number 0"},
    {"mulligan option 6", WORD + (2 * 13), 2, 6, "mulligan option 6"},
    {"mulligan option -1", WORD + (2 * 13), 2, -1, "mulligan option -1"},
    {"weather option 3", WORD + (2 * 8), 2, 3, "weather option 3"},
    {"wind option 3", WORD + (2 * 9), 2, 3, "weather option 3"},
    {"wind option -1", WORD + (2 * 9), 2, -1, "weather option -1"},
    {"handicap 29", GOLFER_10 + 57, 1, 29, "handicap 29"},
    {"handicap -1", GOLFER_70 + 57, 1, 0xFF, "handicap -1"},
    {"class 5", GOLFER_87 + 56, 1, 5, "class 5"},
    {"bag club 19", CREATED_BAG + 3, 1, 19, "club 19"},
    {"bag club 0xFE", CREATED_BAG + 13, 1, 0xFE, "club 254"},
    {"short-game club 0xFF", CREATED_BAG - 1, 1, 0xFF, "short-game club 255"},
};

}  // namespace

TEST_F(Settings, EachValuePastItsArrayRefusesTheWholeFile)
{
    const std::vector<uint8_t> defaults = StartUp();
    for (const Patch& p : REFUSED_VALUES) {
        SampleSettings s;
        s.optionWords[0] = 17;  // a value the defaults do not have
        std::vector<uint8_t> bytes = SampleSettingsBytes(s);
        // A two-byte field needs both bytes written: -1 must become 0xFFFF, as a lone 0xFF would
        // leave the other byte at its sample value.
        if (p.size == 1)
            bytes[p.offset] = static_cast<uint8_t>(p.value);
        else
            WriteI16(&bytes[p.offset], static_cast<int16_t>(p.value));
        WriteSettings(bytes);
        // Comparing the whole block shows that nothing was stored before the bad value was met,
        // wherever in the file it lies.
        EXPECT_EQ(StartUp(), defaults) << p.what;
        EXPECT_EQ(GameOptions.crowdVolume, 255) << p.what;
        EXPECT_EQ(GameOptions.optimisePrompt, 1) << p.what;
        const std::string messages = folder_.Messages();
        EXPECT_NE(messages.find(p.reason), std::string::npos) << p.what << "\n" << messages;
    }
}

TEST_F(Settings, ValuesAtTheEdgesAreTaken)
{
    // Most rows sit just inside a limit whose other side is refused above: hole 17 against 18,
    // handicap 28 against 29, golfer 87 against 88. 0xFF is an empty place in the bag, though it
    // is refused as the short-game club.
    const Patch accepted[] = {
        {"empty slot", 11548 + 2, 2, 97, ""},   {"last golfer", 11540 + 2, 2, 87, ""},
        {"hole 17", 11582, 1, 17, ""},          {"four humans", 11560, 1, 4, ""},
        {"mulligans 5", WORD + (2 * 13), 2, 5, ""}, {"handicap 28", GOLFER_70 + 57, 1, 28, ""},
        {"class 4", GOLFER_70 + 56, 1, 4, ""},  {"putter", CREATED_BAG, 1, 18, ""},
        {"empty bag slot", CREATED_BAG + 1, 1, 0xFF, ""},
        {"split 70 and 14", 1, 1, 14, ""},
    };
    for (const Patch& p : accepted) {
        std::vector<uint8_t> bytes = SampleSettingsBytes(SampleSettings{});
        if (p.size == 1)
            bytes[p.offset] = static_cast<uint8_t>(p.value);
        else
            WriteI16(&bytes[p.offset], static_cast<int16_t>(p.value));
        // The row at offset 1 sets that count to 14, so the other must become 70 to keep the sum
        // at 84; with the sample's 60 it would be 74 and the file would be refused.
        if (p.offset == 1)
            bytes[2] = 70;
        WriteSettings(bytes);
        StartUp();
        EXPECT_EQ(GameOptions.optimisePrompt, 0) << p.what << " was refused";
    }
    EXPECT_EQ(folder_.Messages(), "");
}

TEST_F(Settings, LoadDataFileResults)
{
    // An arbitrary starting value, so that an untouched size can be told from one set to 0.
    int32_t size = 77;
    EXPECT_EQ(LoadDataFile(nullptr, SAVE_KIND_ROSTER, "OPTIONS.DEF", &size), SAVE_NOT_FOUND);
    EXPECT_EQ(size, 77) << "a missing file changes nothing";
    WriteSettings(SampleSettingsBytes(SampleSettings{}));
    // The lower-case name must find the file written in capitals.
    EXPECT_EQ(LoadDataFile(nullptr, SAVE_KIND_ROSTER, "options.def", &size), SAVE_DONE);
    EXPECT_EQ(size, 11589);
    std::vector<uint8_t> bytes = SampleSettingsBytes(SampleSettings{});
    bytes[11560] = 9;
    WriteSettings(bytes);
    std::string why;
    // Differs from the 9 in the file, so finding 3 afterwards shows that the refused load stored
    // nothing.
    HumanPlayerCount = 3;
    EXPECT_EQ(LoadDataFile(nullptr, SAVE_KIND_ROSTER, "OPTIONS.DEF", &size, &why), SAVE_REFUSED);
    // Unlike a missing file, a refused one sets the size to 0.
    EXPECT_EQ(size, 0);
    EXPECT_EQ(HumanPlayerCount, 3);
    EXPECT_NE(why.find("human players 9"), std::string::npos) << why;
}

TEST_F(Settings, CourseAndHoleMustBeInTheCourseList)
{
    // Course 1 with 18 holes and course 5 with 3.
    Courses = static_cast<CourseList*>(MemNew(sizeof(CourseList)));
    // The list is raw memory from MemNew, so it must be initialised before courses are added.
    CourseListInit(Courses);
    CourseListAdd(Courses, CreateCourse("ONE", "One", "", COURSE_KIND_NORMAL, 1, 18));
    CourseListAdd(Courses, CreateCourse("FIVE", "Five", "", COURSE_KIND_PRACTICE, 5, 3));
    // Holes count from 0, so 18 holes end at 17 and 3 holes end at 2. Course 2 lies between the
    // installed numbers 1 and 5, which shows that the list is searched and not just its range
    // checked.
    struct { int course; int hole; bool taken; const char* reason; } cases[] = {
        {1, 17, true, ""},
        {5, 2, true, ""},
        {2, 0, false, "course number 2 is not installed"},
        {0, 0, false, "course number 0 is not installed"},
        {5, 3, false, "hole number 3 is past the course's last hole"},
    };
    for (auto c : cases) {
        SampleSettings s;
        s.courseNumber = c.course;
        s.holeNumber = c.hole;
        WriteSettings(SampleSettingsBytes(s));
        // A start-up keeps the course list: it is built before the settings are read.
        GameOptions = GameOptionsRecord{};
        SetRandomState(SEED);
        SetDefaultOptions();
        EXPECT_EQ(GameOptions.optimisePrompt, c.taken ? 0 : 1) << c.course << "/" << c.hole;
        // The course and hole are not reset between passes. After 5/2 is taken, the refused 2/0
        // must bring them back to 1 and 0, not leave the earlier pair standing.
        EXPECT_EQ(CourseNumber, c.taken ? c.course : 1) << c.course << "/" << c.hole;
        EXPECT_EQ(HoleNumber, c.taken ? c.hole : 0) << c.course << "/" << c.hole;
        if (!c.taken) {
            EXPECT_NE(folder_.Messages().find(c.reason), std::string::npos) << c.reason << "\n" << folder_.Messages();
        }
    }
}
