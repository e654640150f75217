// Writing the settings file: temporary file and rename, the free-space rule, names.
#include "tests/session/session_state.h"

#include "host/system/files.h"
#include "platform/core/random.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/player_slots.h"
#include "session/players.h"
#include "session/saves/roster_block.h"
#include "session/saves/save_files.h"
#include "session/saves/settings_file.h"
#include "simulation/course/course_list.h"
#include "tools/sampledata/install_skeleton.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// vector.
std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Longer than the five bytes the saves pass on; the 99 and 98 at the end must never reach a file.
const uint8_t SCREEN_PATH[] = {11, 12, 13, 8, 3, 99, 98};

// Runs each test in a temporary current folder. The folder is a member, so it exists before SetUp
// asks for the default options, which also look for a settings file.
class SaveFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ResetSessionState();
        SetDefaultOptions();
    }
    // The pretended free space and the interrupted save are not part of the fixture, so they must
    // be undone or they could reach the next test.
    void TearDown() override { ResetFileSeamsForTest(); }

    int SaveSettings(const char* description = "Default")
    {
        return SaveDataFile(nullptr, SAVE_KIND_ROSTER, "OPTIONS.DEF", 0, description, SCREEN_PATH, 5);
    }
    fs::path Settings() const { return folder_.Data() / "OPTIONS.DEF"; }

    TemporaryCurrentFolder folder_;
};

}  // namespace

TEST_F(SaveFiles, SettingsFileHoldsTheRosterBlockDescriptionAndScreenPath)
{
    ASSERT_EQ(SaveSettings(), SAVE_DONE);
    const std::vector<uint8_t> bytes = ReadBytes(Settings());
    ASSERT_EQ(bytes.size(), 11589u);
    // Builds the expected file independently: a zeroed block, the packed state, then the
    // description and the path. Bytes that none of these write must therefore be zero in the file
    // as well.
    std::vector<uint8_t> expected(ROSTER_BLOCK_SIZE, 0);
    PackRosterBlock(expected.data());
    std::memcpy(&expected[RB_DESCRIPTION], "Default", 7);
    std::memcpy(&expected[RB_SCREEN_PATH], SCREEN_PATH, 5);
    EXPECT_EQ(bytes, expected);
    // Only the settings file is left: no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Data()), fs::directory_iterator()), 1);
}

TEST_F(SaveFiles, DescriptionKeepsItsNulAndScreenPathItsFiveBytes)
{
    // The field holds 20 characters and a NUL. The second text has 21 characters and loses its
    // last one, so the terminator always fits.
    struct { const char* description; const char* stored; } cases[] = {
        {"Twenty characters ok", "Twenty characters ok"},
        {"Twenty-one characters", "Twenty-one character"},
        {"", ""},
    };
    for (auto c : cases) {
        ASSERT_EQ(SaveSettings(c.description), SAVE_DONE);
        const std::vector<uint8_t> bytes = ReadBytes(Settings());
        EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[RB_DESCRIPTION]), c.stored);
        EXPECT_EQ(bytes[RB_DESCRIPTION + 20], 0);
        EXPECT_EQ(bytes[RB_HOLE_NUMBER], HoleNumber) << "a long path never runs into the next field";
    }
    // A path shorter than the field is padded with zeros, even though the file it replaces had
    // five other bytes there.
    const uint8_t shortPath[] = {4, 5};
    ASSERT_EQ(SaveDataFile(nullptr, SAVE_KIND_ROSTER, "OPTIONS.DEF", 0, "x", shortPath, 2), SAVE_DONE);
    const std::vector<uint8_t> bytes = ReadBytes(Settings());
    const uint8_t expected[5] = {4, 5, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&bytes[RB_SCREEN_PATH], expected, 5), 0);
}

TEST_F(SaveFiles, FreeSpaceMustHoldTheWholeFile)
{
    ASSERT_EQ(SaveSettings(), SAVE_DONE);
    const std::vector<uint8_t> old = ReadBytes(Settings());
    // A changed option makes the new file differ from the old, so the comparisons can tell whether
    // it was written.
    GameOptions.crowdVolume = 3;
    // One byte less than the file needs. The next limit, 11589, is exactly enough and must be
    // accepted.
    SetFreeDiskSpaceForTest(11588);
    EXPECT_EQ(SaveSettings(), SAVE_DISK_FULL);
    EXPECT_EQ(ReadBytes(Settings()), old) << "a full disk leaves the old file whole";
    SetFreeDiskSpaceForTest(11589);
    EXPECT_EQ(SaveSettings(), SAVE_DONE);
    EXPECT_NE(ReadBytes(Settings()), old);
}

TEST_F(SaveFiles, InterruptedSaveLeavesTheOldSettingsWhole)
{
    GameOptions.crowdVolume = 111;
    ASSERT_EQ(SaveSettings(), SAVE_DONE);
    const std::vector<uint8_t> old = ReadBytes(Settings());
    GameOptions.crowdVolume = 222;
    // Stops the next save after the temporary file is written but before it takes the settings
    // file's name, as a crash at that point would.
    InterruptNextSaveBeforeRenameForTest();
    EXPECT_EQ(SaveSettings(), SAVE_WRITE_FAILED);
    EXPECT_EQ(ReadBytes(Settings()), old);
    // The next start reads the old settings; the stray temporary file is not taken.
    ResetSessionState();
    // The reset has wiped the options from memory, so the 111 checked next can only come from the
    // old file.
    SetDefaultOptions();
    EXPECT_EQ(GameOptions.crowdVolume, 111);
    EXPECT_EQ(folder_.Messages(), "");
}

TEST_F(SaveFiles, WriteFailuresAreReported)
{
    fs::remove_all(folder_.Data());
    EXPECT_EQ(SaveSettings(), SAVE_DONE) << "a missing DATA folder is made";
    EXPECT_EQ(fs::file_size(Settings()), 11589u);
    fs::remove(Settings());
    // A folder with the settings file's name cannot be replaced by a file, so the save fails at
    // its last step. The loop below checks that the temporary file was cleared away even then.
    fs::create_directories(folder_.Data() / "OPTIONS.DEF");
    EXPECT_EQ(SaveSettings(), SAVE_WRITE_FAILED) << "a folder in the file's place";
    EXPECT_TRUE(fs::is_directory(folder_.Data() / "OPTIONS.DEF"));
    for (const auto& entry : fs::directory_iterator(folder_.Data()))
        EXPECT_EQ(entry.path().filename(), "OPTIONS.DEF") << "no temporary file is left";
}

TEST_F(SaveFiles, NewFilesTakeTheLowestFreeNumber)
{
    // Without a name, and with the fourth argument 1, the save picks a numbered name itself. The
    // null path with length 0 is allowed.
    EXPECT_EQ(SaveDataFile(nullptr, SAVE_KIND_ROSTER, nullptr, 1, "first", nullptr, 0), SAVE_DONE);
    EXPECT_TRUE(fs::exists(folder_.Data() / "GMDATA.0"));
    // Takes the numbers 1 to 9 beside the existing 0, so the next save has to go on to the letter
    // A.
    for (int n = 1; n <= 9; ++n)
        std::ofstream(folder_.Data() / ("GMDATA." + std::to_string(n))) << "x";
    EXPECT_EQ(SaveDataFile(nullptr, SAVE_KIND_ROSTER, nullptr, 1, "eleventh", nullptr, 0), SAVE_DONE);
    EXPECT_EQ(fs::file_size(folder_.Data() / "GMDATA.A"), 11589u);
    // The stem is changed in place: the first free suffix is appended, here B because A has just
    // been written.
    std::string stem = "DATA\\GMDATA";
    NextFreeFileNumber(nullptr, stem);
    EXPECT_EQ(stem, "DATA\\GMDATA.B");
}

TEST_F(SaveFiles, DeleteAndSizeByName)
{
    ASSERT_EQ(SaveSettings(), SAVE_DONE);
    // The size is asked with the DATA folder in the name, while deleting takes the bare file name.
    // A missing file has size -1, and deleting it a second time is reported as a failure.
    EXPECT_EQ(GetFileSizeByName(nullptr, "DATA\\OPTIONS.DEF"), 11589);
    EXPECT_EQ(DeleteDataFile(nullptr, "OPTIONS.DEF"), SAVE_DONE);
    EXPECT_EQ(GetFileSizeByName(nullptr, "DATA\\OPTIONS.DEF"), -1);
    EXPECT_EQ(DeleteDataFile(nullptr, "OPTIONS.DEF"), SAVE_DELETE_FAILED);
}

// The settings saved from a changed options block and roster come back unchanged at
// the next start of the sample install.
TEST(SettingsRoundTrip, SampleInstallReadsBackEveryStoredField)
{
    // The install that make test wrote, else one made here from the skeleton's folders.
    fs::path install;
    if (const char* build = std::getenv("BIRDWOOD_BUILD_DIR"))
        install = fs::path(build) / "install";
    // Set only when no built install is found. It also keeps the made folders alive until the end
    // of the test and tells later checks that they hold no courses.
    std::unique_ptr<TemporaryCurrentFolder> own;
    if (install.empty() || !fs::exists(install / "DATA")) {
        own = std::make_unique<TemporaryCurrentFolder>();
        for (const std::string& sub : InstallFolders())
            fs::create_directories(own->Path() / "install" / sub);
        install = own->Path() / "install";
    }
    TemporaryCurrentFolder folder(install);
    // A start of the program: the course list is built before the settings are read.
    const std::string root = folder.Path().string() + "/";
    // Stands for a restart: everything in memory is cleared and the course list built again, so
    // what survives must come from disk.
    auto newRun = [&] {
        ResetSessionState();
        BuildCourseListFrom(root.c_str());
    };

    newRun();
    if (!own) {
        ASSERT_NE(Courses, nullptr) << "the sample install has courses";
    }
    // The second run uses another seed, so a value drawn at random instead of read from the file
    // would be unlikely to match.
    SetRandomState(99);
    SetDefaultOptions();
    ASSERT_EQ(GameOptions.optimisePrompt, 1);

    // Change something in every part of the block.
    GameType = GameTypeFourball;
    HumanPlayerCount = 2;
    AssignGolfersToSlots();
    PlayerCount = 4;
    // Cycles through 0, 1 and 2 so that neighbouring words differ. Individual options are set
    // after this loop, or it would overwrite them.
    for (int i = 0; i < OPTION_WORD_COUNT; ++i)
        GameOptions.*OPTION_WORDS[i] = static_cast<int16_t>(i % 3);
    GameOptions.movieVolume = 1200;
    CourseNumber = 2;
    HoleNumber = 11;
    CompetitionState.TourEvent = 2;
    CompetitionState.ChampionshipStage = 1;
    for (int i = 0; i < ROSTER_SIZE; ++i) {
        GolferProfile& g = GolferRoster[i];
        g.seasonMoney = 1000u * static_cast<uint32_t>(i);
        // The top bit is set, so a conversion through a signed or shorter number would show.
        g.careerMoney = 0x80000000u + static_cast<uint32_t>(i);
        g.averageScore = static_cast<uint16_t>(70 + (i % 9));
        g.rounds = static_cast<uint16_t>(i);
        g.handicap = static_cast<int8_t>(i % 29);
        g.playerClass = static_cast<uint8_t>(i % 5);
        g.teeOrder = static_cast<int8_t>(-(i % 4));
        // The product wraps at 256: golfer 7 gets 259 - 256 = 3. This spreads many bit patterns
        // over the roster.
        g.lookBits = static_cast<uint8_t>(i * 37);
        g.textureBits = static_cast<uint8_t>(i & 0x0F);
        g.looks[15] = static_cast<uint32_t>(i * 1001);
        g.practiceSetting = 0.5f + static_cast<float>(i);
    }
    GolferRoster[85].category = CATEGORY_PROFESSIONAL;
    std::strcpy(GolferRoster[86].name, "Changed Name");
    GolferRoster[87].bag[3] = CLUB_NONE;
    GolferRoster[87].shortGameClub = 15;
    GolferRoster[87].caddieOn = 0;
    GolferRoster[84].viewScript = 4;
    GolferRoster[84].swingMethod = 3;
    GolferRoster[86].textureBits = 0x05;
    // Set again because the loop over the option words has overwritten it.
    GameOptions.optimisePrompt = 1;
    ASSERT_EQ(SaveDataFile(nullptr, SAVE_KIND_ROSTER, SETTINGS_FILE_NAME, 0, "Default", SCREEN_PATH, 5), SAVE_DONE);
    // The reference is packed from memory, not read from the file, so an error in writing the file
    // cannot hide in both sides of the comparison.
    std::vector<uint8_t> saved(ROSTER_BLOCK_SIZE, 0);
    PackRosterBlock(saved.data());
    const GolferProfile createdBefore = GolferRoster[86];

    // A new run: everything back at its start value, then the start-up settings.
    newRun();
    SetRandomState(12345);
    SetDefaultOptions();
    std::vector<uint8_t> loaded(ROSTER_BLOCK_SIZE, 0);
    PackRosterBlock(loaded.data());

    // This option does not return as it was saved: it was 1 and is 0 after the start. It is put
    // back to 1 before packing again, so that the comparison covers all the other bytes.
    EXPECT_EQ(GameOptions.optimisePrompt, 0);
    GameOptions.optimisePrompt = 1;
    PackRosterBlock(loaded.data());
    // Compared byte by byte, so a failure names the first offset that differs.
    for (int offset = 0; offset < ROSTER_BLOCK_SIZE; ++offset)
        ASSERT_EQ(loaded[offset], saved[offset]) << "stored byte " << offset << " changed";
    EXPECT_EQ(GameType, GameTypeFourball);
    EXPECT_EQ(HumanPlayerCount, 2);
    // Only golfer 85 was made a professional; the other three created golfers stay amateurs.
    EXPECT_EQ(CreatedProCount, 1);
    EXPECT_EQ(CreatedAmateurCount, 3);
    EXPECT_STREQ(GolferRoster[86].name, "Changed Name");
    EXPECT_EQ(GolferRoster[86].textureBits, createdBefore.textureBits & 0x0F);
    EXPECT_FLOAT_EQ(GolferRoster[50].practiceSetting, 50.5f);
    EXPECT_EQ(folder.Messages(), "");
}
