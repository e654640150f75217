/*
 * Checks how the display libraries are picked from a folder, loaded, and turned into a sorted
 * table of drivers. The plain tests feed names, drivers and command lines straight to the helpers.
 * The fixture tests put copies of a real library, or garbage, into a temporary folder, call
 * LoadDisplayLibraries and then select a driver, which needs a loaded block first. TheLibraryBlock
 * and LibraryEntries are shared by the whole process, so the fixture resets the library state
 * around each test, and the sorting test puts its own pointer back.
 */
#include "tests/platform/display/display_fixture.h"

#include "platform/display/display_modes.h"

#include <cstring>
#include <vector>

namespace display_test {
namespace {

TEST(DisplayLibraryOrder, TheHardwareLibraryFirstThenTheRequiredOne)
{
    // The order holds names as the listing spells them, so "scene3dfx.dll" comes back in lower
    // case and can be opened on a disk that tells case apart.
    struct Case {
        std::vector<std::string> listing;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {{"SCENEDD.DLL"}, {"SCENEDD.DLL"}},
        {{"SCENE3DFX.DLL", "SCENEDD.DLL"}, {"SCENE3DFX.DLL", "SCENEDD.DLL"}},
        {{"SCENEDD.DLL", "scene3dfx.dll"}, {"scene3dfx.dll", "SCENEDD.DLL"}},  // found whatever its case
        {{"other.dll", "SceneDD.dll", "zz.dll"}, {"SceneDD.dll"}},            // only our two are loaded
        {{"SCENE3DFX.DLL"}, {}},                                             // the required one missing
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderDisplayLibraries(c.listing), c.order) << c.listing.size();
}

// Type counts first, so "x" (100) and "Zed" (200) lead. Among the 300s a comparison by case would
// put "BETA2" before "beta"; without case "beta" is a prefix of it and goes first.
TEST(DisplayLibraryDrivers, SortedByTypeThenNameWithoutCase)
{
    LibraryBlock block{};
    const struct {
        int type;
        const char* name;
    } drivers[] = {{300, "beta"}, {200, "Zed"}, {300, "Alpha"}, {300, "BETA2"}, {100, "x"}};
    for (const auto& d : drivers) {
        DriverEntry& entry = block.drivers[block.driverCount++];
        entry.type = d.type;
        std::snprintf(entry.name, sizeof entry.name, "%s", d.name);
    }
    SortDrivers(&block);
    const char* expected[] = {"x", "Zed", "Alpha", "beta", "BETA2"};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(block.drivers[i].name, expected[i]) << i;

    TheLibraryBlock = &block;
    // Three drivers have type 300 after sorting, at 2, 3 and 4, and the first wins. With none
    // left, or without a block, the answer is index 0.
    EXPECT_EQ(FindDefaultDriver(), 2);
    block.drivers[2].type = block.drivers[3].type = block.drivers[4].type = 301;
    EXPECT_EQ(FindDefaultDriver(), 0);
    // The block is a local variable, so the global must let go of it before the test returns.
    TheLibraryBlock = nullptr;
    EXPECT_EQ(FindDefaultDriver(), 0);
}

TEST(DisplayLibraryCommandLine, LowerCaseWordsWithoutSwitchMarks)
{
    CopyCommandLineForLibrary("-NoSound /Window\r\nx");
    const char* line = ProgramLibraryBlock().commandLine;
    // The 19 characters given become 20: the copy starts with a space of its own, then the "-"
    // turns into a second one. The "/", the carriage return and the line feed become spaces too.
    EXPECT_EQ(std::string(line, 20), "  nosound  window  x");
    for (int i = 20; i < 255; ++i)
        EXPECT_EQ(line[i], ' ') << i;  // the padding NULs became spaces
    EXPECT_EQ(line[255], 0);

    const std::string longLine(400, 'A');
    CopyCommandLineForLibrary(longLine.c_str());
    // Of 400 letters only those up to index 254 fit, and the last byte stays the terminator. The
    // pointer was taken before this copy, so the block's buffer must stay in place.
    EXPECT_EQ(line[254], 'a');
    EXPECT_EQ(line[255], 0);
}

TEST_F(DisplayTest, LoadsTheRequiredLibraryAlone)
{
    // The library alone isn't enough: without models.gss LoadDisplayLibraries gives null.
    WriteModels();
    CopyLibrary(SCENE_LIBRARY_FILE, "SCENEDD.DLL");
    LibraryBlock* block = LoadDisplayLibraries(1);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block, TheLibraryBlock);
    EXPECT_EQ(block->driverCount, 1);
    EXPECT_NE(block->drivers[0].module, nullptr);
    // Loading selects nothing: both fields stay at -1 until a driver is chosen.
    EXPECT_EQ(block->currentDriver, -1);
    EXPECT_EQ(block->libraryState, -1);
    EXPECT_EQ(block->debugLog, nullptr);
    const auto loaded = LoadedDisplayLibraries();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].name, "SCENEDD.DLL");
    EXPECT_TRUE(loaded[0].loaded);

    UnloadDisplayLibraries();
    EXPECT_FALSE(LoadedDisplayLibraries()[0].loaded);
    EXPECT_EQ(TheLibraryBlock, nullptr);
}

TEST_F(DisplayTest, TheHardwareLibraryIsLoadedFirst)
{
    WriteModels();
    CopyLibrary(SCENE_LIBRARY_FILE, "SCENEDD.DLL");
    // The same library under a second name. It was copied last but is loaded first, and each copy
    // adds one driver, hence a count of 2.
    CopyLibrary(SCENE_LIBRARY_FILE, "scene3dfx.dll");
    LibraryBlock* block = LoadDisplayLibraries(1);
    ASSERT_NE(block, nullptr);
    const auto loaded = LoadedDisplayLibraries();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].name, "scene3dfx.dll");
    EXPECT_EQ(loaded[1].name, "SCENEDD.DLL");
    EXPECT_TRUE(loaded[0].loaded && loaded[1].loaded);
    EXPECT_EQ(block->driverCount, 2);
}

TEST_F(DisplayTest, AHardwareLibraryThatFailsToLoadIsSkipped)
{
    WriteModels();
    CopyLibrary(SCENE_LIBRARY_FILE, "SCENEDD.DLL");
    WriteGarbage("SCENE3DFX.DLL");
    LibraryBlock* block = LoadDisplayLibraries(1);
    ASSERT_NE(block, nullptr);
    const auto loaded = LoadedDisplayLibraries();
    ASSERT_EQ(loaded.size(), 2u);
    // The failed library keeps its place in the list, so index 1 is still the required one, but it
    // adds no driver.
    EXPECT_FALSE(loaded[0].loaded);
    EXPECT_TRUE(loaded[1].loaded);
    EXPECT_EQ(block->driverCount, 1);
}

// Takes away one need at a time. The folder is changed between the calls, so each load must look
// at the disk afresh, and a failed one must not hinder the next.
TEST_F(DisplayTest, MissingDataOrRequiredLibraryLoadsNothing)
{
    CopyLibrary(SCENE_LIBRARY_FILE, "SCENEDD.DLL");
    EXPECT_EQ(LoadDisplayLibraries(1), nullptr);  // no models.gss
    WriteModels();
    fs::remove(golfData + "SCENEDD.DLL");
    CopyLibrary(SCENE_LIBRARY_FILE, "SCENE3DFX.DLL");
    EXPECT_EQ(LoadDisplayLibraries(1), nullptr);  // the required library missing
    fs::remove(golfData + "SCENE3DFX.DLL");
    EXPECT_EQ(LoadDisplayLibraries(1), nullptr);  // no library at all
    WriteGarbage("SCENEDD.DLL");
    EXPECT_EQ(LoadDisplayLibraries(1), nullptr);  // nothing that loads
    EXPECT_EQ(TheLibraryBlock, nullptr);
}

TEST_F(DisplayTest, AMissingEntryEndsTheProgramWithCodeOne)
{
    WriteModels();
    CopyLibrary(BROKEN_DISPLAY_LIBRARY, "SCENEDD.DLL");
    ASSERT_NE(LoadDisplayLibraries(1), nullptr);
    // Loading succeeds here, and the entries are looked up only when the driver is selected. The
    // exit happens in gtest's child process, so this one lives on.
    EXPECT_EXIT((void)SelectDriver(0), ::testing::ExitedWithCode(1), "");
}

TEST_F(DisplayTest, SelectingDriversAndTheirIndexes)
{
    WriteModels();
    CopyLibrary(SCENE_LIBRARY_FILE, "SCENEDD.DLL");
    ASSERT_NE(LoadDisplayLibraries(1), nullptr);
    // SelectDriver gives 1 for success and 0 for refusal, the reverse of SetDisplayDriver and
    // SetStartDisplay. With one driver, -1 and 1 are the indexes just outside the table.
    EXPECT_EQ(SelectDriver(-1), 0);
    EXPECT_EQ(SelectDriver(1), 0);
    EXPECT_FALSE(DisplayLibraryReady());
    ASSERT_EQ(SelectDriver(0), 1);
    EXPECT_TRUE(DisplayLibraryReady());
    EXPECT_EQ(TheLibraryBlock->currentDriver, 0);
    // One entry stands for the table here: filled by the selection, null again after unloading.
    EXPECT_NE(LibraryEntries.GroundZ_, nullptr);
    EXPECT_EQ(SelectDriver(0), 1);  // already up: nothing changes
    EXPECT_EQ(SelectDriverMode(1, -2), 0);
    // Mode indexes run from 0 to modeCount - 1, so the count itself is the first one too high.
    EXPECT_EQ(SelectDriverMode(1, TheLibraryBlock->drivers[0].modeCount), 0);

    UnloadDisplayLibraries();
    EXPECT_FALSE(DisplayLibraryReady());
    EXPECT_EQ(LibraryEntries.GroundZ_, nullptr);
}

TEST_F(DisplayTest, TheDriverAlreadyUpIsNotSetAgain)
{
    WriteModels();
    CopyLibrary(SCENE_LIBRARY_FILE, "SCENEDD.DLL");
    ASSERT_NE(LoadDisplayLibraries(1), nullptr);
    ASSERT_EQ(SetStartDisplay(), 0);
    ASSERT_NE(TheDisplay, nullptr);
    // Kept to compare: a driver set again would release this surface and lend another.
    HostSurface* back = TheDisplay->backBuffer;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(SetDisplayDriver(0), 0);
    EXPECT_EQ(TheDisplay->backBuffer, back);  // not released
    EXPECT_EQ(SetDisplayDriver(5), 1);        // not a driver
}

TEST_F(DisplayTest, DataPathBeforeLoadingIsOnlyKept)
{
    SetDataPath("C:\\elsewhere\\");
    EXPECT_STREQ(GetDataPath(), "C:\\elsewhere\\");
    SetDllPath("D:\\dlls\\");
    EXPECT_STREQ(GetDllPath(), "D:\\dlls\\");
}

}  // namespace
}  // namespace display_test
