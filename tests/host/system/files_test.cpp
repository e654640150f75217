/*
 * Checks the host's file calls, which take Windows paths and find the matching names on a
 * case-sensitive Linux tree. Each test gets its own small tree under /tmp, spells paths with
 * backslashes and other case, and compares the result with the real names on disk. Listing,
 * opening, renaming, deleting, disk questions, creation times and syncs are all driven with such
 * paths. Seams replace answers a test can't bring about, such as a full disk or a failed sync;
 * they outlive a single call, so they are reset before and after each test.
 */
#include "host/system/files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A small install with the game's mixed spellings:
//   Game/GFX2/InGame.pal  Game/gfx2.8/  Game/Data/{COURSE1.DAT,course2.dat,Notes.txt,Sub.DAT/}
//   Game/Case/{README,readme}
class HostFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // A writable array and not a pointer to a literal, because mkdtemp puts the chosen name
        // over the X's in place.
        char pattern[] = "/tmp/files_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "Game" / "GFX2");
        fs::create_directories(root_ / "Game" / "gfx2.8");
        // A folder whose name fits *.DAT, so that the listing tests can show folders are left out.
        fs::create_directories(root_ / "Game" / "Data" / "Sub.DAT");
        fs::create_directories(root_ / "Game" / "Case");
        // Files come after their folders, since opening a stream for writing does not create the
        // folders above it.
        Touch("Game/GFX2/InGame.pal", "JASC-PAL");
        Touch("Game/Data/COURSE1.DAT", "1");
        Touch("Game/Data/course2.dat", "2");
        Touch("Game/Data/Notes.txt", "n");
        Touch("Game/Case/README", "upper");
        Touch("Game/Case/readme", "lower");
        ResetFileSeamsForTest();
    }
    void TearDown() override
    {
        ResetFileSeamsForTest();
        fs::remove_all(root_);
    }

    void Touch(const char* relative, const char* text)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the text is on disk when Touch returns.
        std::ofstream(root_ / relative) << text;
    }

    // The root in Windows style, with a trailing backslash, as the install key holds it.
    std::string W(const char* windowsRelative) const { return root_.string() + "\\" + windowsRelative; }
    std::string L(const char* linuxRelative) const { return root_.string() + "/" + linuxRelative; }

    fs::path root_;
};

TEST_F(HostFiles, ResolvesWindowsPathsAgainstTheTree)
{
    // For Readme neither file matches exactly, and README wins because 'R' (0x52) sorts before 'r'
    // (0x72). Where a part is missing, the folders before it still take their real spelling: DATA
    // becomes Data, while New\Slot1.SAV only has its separator turned.
    struct {
        const char* windows;
        const char* linux;
    } cases[] = {
        {"Game\\GFX2\\InGame.pal", "Game/GFX2/InGame.pal"},     // exact
        {"game\\gfx2\\INGAME.PAL", "Game/GFX2/InGame.pal"},     // every component by case
        {"GAME\\GFX2.8\\", "Game/gfx2.8/"},                     // trailing separator kept
        {"Game\\Case\\readme", "Game/Case/readme"},             // exact match wins
        {"Game\\Case\\README", "Game/Case/README"},
        {"Game\\Case\\Readme", "Game/Case/README"},             // else the first in byte order
        {"Game\\\\DATA\\course1.dat", "Game/Data/COURSE1.DAT"}, // doubled separator
        {"Game\\DATA\\New\\Slot1.SAV", "Game/Data/New/Slot1.SAV"},  // missing parts as written
        {"Game\\data\\NEW.sav", "Game/Data/NEW.sav"},
        {"game/gfx2\\ingame.pal", "Game/GFX2/InGame.pal"},      // mixed separators
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostResolvePath(W(c.windows).c_str()), L(c.linux)) << c.windows;
}

TEST_F(HostFiles, ResolvesRelativePathsFromTheCurrentFolder)
{
    const fs::path before = fs::current_path();
    fs::current_path(root_ / "Game");
    // A relative path stays relative: the answer gets no root in front, and a leading dot, as in
    // the next case, is kept.
    EXPECT_EQ(HostResolvePath("data\\COURSE2.DAT"), "Data/course2.dat");
    EXPECT_EQ(HostResolvePath(".\\gfx2\\ingame.pal"), "./GFX2/InGame.pal");
    EXPECT_EQ(HostResolvePath("LANGUAGE\\ENG"), "LANGUAGE/ENG");
    EXPECT_EQ(HostListFiles("DATA\\*.dat"), (std::vector<std::string>{"COURSE1.DAT", "course2.dat"}));
    // Put back before TearDown removes the tree, or the process would stand in a deleted folder.
    fs::current_path(before);
}

TEST_F(HostFiles, ListsFilesByPatternWithoutRegardToCase)
{
    // Names come in byte order, so Notes.txt ('N', 0x4E) stands before course2.dat ('c', 0x63). In
    // C*2.* the star takes "ourse", and COURSE1.DAT falls out for want of a 2. No match and a
    // missing folder both give an empty list.
    struct {
        const char* pattern;
        std::vector<std::string> names;
    } cases[] = {
        {"game\\DATA\\*.DAT", {"COURSE1.DAT", "course2.dat"}},  // folders are not listed
        {"Game\\Data\\*.dat", {"COURSE1.DAT", "course2.dat"}},
        {"Game\\Data\\C*2.*", {"course2.dat"}},
        {"Game\\Data\\course?.DAT", {"COURSE1.DAT", "course2.dat"}},
        {"Game\\Data\\*", {"COURSE1.DAT", "Notes.txt", "course2.dat"}},
        {"Game\\Data\\notes.TXT", {"Notes.txt"}},
        {"Game\\Data\\*.sav", {}},
        {"Game\\Missing\\*.DAT", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostListFiles(W(c.pattern).c_str()), c.names) << c.pattern;
}

TEST_F(HostFiles, OpensCreatesRenamesAndDeletesThroughTheResolver)
{
    FILE* pal = HostOpenFile(W("GAME\\gfx2\\ingame.pal").c_str(), "rb");
    ASSERT_NE(pal, nullptr);
    // One byte more than is read, and zeroed, so the eight bytes end as a string for the
    // comparison below.
    char text[9] = {};
    EXPECT_EQ(std::fread(text, 1, 8, pal), 8u);
    std::fclose(pal);
    EXPECT_STREQ(text, "JASC-PAL");

    // A new file goes into the existing folder of another case, under its own name.
    FILE* save = HostOpenFile(W("GAME\\DATA\\GMDATA").c_str(), "wb");
    ASSERT_NE(save, nullptr);
    std::fclose(save);
    EXPECT_TRUE(fs::is_regular_file(root_ / "Game" / "Data" / "GMDATA"));

    EXPECT_EQ(HostFileExists(W("game\\data\\gmdata").c_str()), 1);
    EXPECT_EQ(HostFileExists(W("game\\data\\sub.dat").c_str()), 0) << "a folder is not a file";
    EXPECT_EQ(HostFileExists(W("game\\data\\none").c_str()), 0);

    // The old name is matched without regard to case; the new one keeps its own spelling, PLDATA,
    // inside the existing Data folder.
    EXPECT_EQ(HostRenameFile(W("game\\data\\gmdata").c_str(), W("GAME\\DATA\\PLDATA").c_str()), 1);
    EXPECT_TRUE(fs::is_regular_file(root_ / "Game" / "Data" / "PLDATA"));
    EXPECT_EQ(HostDeleteFile(W("game\\data\\pldata").c_str()), 1);
    EXPECT_FALSE(fs::exists(root_ / "Game" / "Data" / "PLDATA"));
    // The file is gone by now, so a second delete reports 0, and opening it to read gives null.
    EXPECT_EQ(HostDeleteFile(W("game\\data\\pldata").c_str()), 0);
    EXPECT_EQ(HostOpenFile(W("game\\data\\pldata").c_str(), "rb"), nullptr);
}

TEST_F(HostFiles, DiskQuestionsAndTheirSeams)
{
    // A real temporary folder: some space, and not a CD; a missing file asks its folder.
    EXPECT_GT(HostFreeDiskSpace(W("Game\\DATA\\").c_str()), 0u);
    // Three parts are missing here, so the answer has to come from Game, the nearest folder that
    // exists.
    EXPECT_GT(HostFreeDiskSpace(W("Game\\NoSuch\\Deeper\\file").c_str()), 0u);
    EXPECT_EQ(HostIsOnCd(W("Game\\").c_str()), 0);

    // The ull makes the product 64 bits wide. It is 5368709120, which a 32-bit value would cut
    // down to 1073741824.
    const uint64_t fiveGigabytes = 5ull * 1024 * 1024 * 1024;  // beyond 32 bits
    SetFreeDiskSpaceForTest(fiveGigabytes);
    SetIsOnCdForTest(1);
    EXPECT_EQ(HostFreeDiskSpace(W("Game\\").c_str()), fiveGigabytes);
    EXPECT_EQ(HostIsOnCd(W("Game\\").c_str()), 1);
    // Zero counts as a set answer, a full disk, and does not switch the seam off; only the reset
    // below brings the real disk back.
    SetFreeDiskSpaceForTest(0);
    SetIsOnCdForTest(0);
    EXPECT_EQ(HostFreeDiskSpace(W("Game\\").c_str()), 0u);
    EXPECT_EQ(HostIsOnCd(W("Game\\").c_str()), 0);

    ResetFileSeamsForTest();
    EXPECT_GT(HostFreeDiskSpace(W("Game\\").c_str()), 0u);

    // The question that can fail.
    uint64_t bytes = 0;
    // The return value tells whether the question worked and the count goes through the pointer,
    // so a full disk can be told from a failed query.
    EXPECT_EQ(HostQueryFreeDiskSpace(W("Game\\DATA\\").c_str(), &bytes), 1);
    EXPECT_GT(bytes, 0u);
    SetFreeDiskSpaceForTest(77);
    EXPECT_EQ(HostQueryFreeDiskSpace(W("Game\\").c_str(), &bytes), 1);
    EXPECT_EQ(bytes, 77u);
    // Failure wins over the 77 still set from above.
    SetFreeDiskSpaceQueryFailsForTest();
    EXPECT_EQ(HostQueryFreeDiskSpace(W("Game\\").c_str(), &bytes), 0);
}

TEST_F(HostFiles, CreationTimesFoldersAndSyncs)
{
    // Birth time where the file system keeps one, else the last write: never before the
    // file was made, and the same answer each time.
    const int64_t before = static_cast<int64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::system_clock::now().time_since_epoch()).count()) - 2000000000;
    Touch("Game/Data/new.sav", "x");
    int64_t made = 0;
    ASSERT_EQ(HostFileCreationTime(W("Game\\data\\NEW.SAV").c_str(), &made), 1);
    // The limit was taken two seconds (2000000000 ns) early, which leaves room for file times
    // coarser than the system clock.
    EXPECT_GT(made, before);
    int64_t again = 0;
    ASSERT_EQ(HostFileCreationTime(W("Game\\Data\\new.sav").c_str(), &again), 1);
    EXPECT_EQ(again, made);
    EXPECT_EQ(HostFileCreationTime(W("Game\\Data\\none.sav").c_str(), &again), 0);
    // Set under one spelling and asked for under another, so the seam has to hold for the file and
    // not for the exact text of the path.
    SetFileCreationTimeForTest(W("Game\\Data\\new.sav").c_str(), 42);
    ASSERT_EQ(HostFileCreationTime(W("Game\\DATA\\NEW.SAV").c_str(), &again), 1);
    EXPECT_EQ(again, 42);

    // A folder made once; one that exists already is fine.
    EXPECT_EQ(HostMakeFolder(W("Game\\Saves").c_str()), 1);
    EXPECT_TRUE(fs::is_directory(root_ / "Game" / "Saves"));
    // The other case finds the Saves folder just made, which counts as success.
    EXPECT_EQ(HostMakeFolder(W("Game\\saves").c_str()), 1);
    EXPECT_EQ(HostMakeFolder(W("Game\\Data\\Notes.txt").c_str()), 0) << "a file in the way";

    EXPECT_EQ(HostSyncFolder(W("Game\\DATA").c_str()), 1);
    EXPECT_EQ(HostSyncFolder(W("Game\\Nowhere").c_str()), 0);
    FILE* file = HostOpenFile(W("Game\\Data\\synced.sav").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("data", file);
    EXPECT_EQ(HostSyncFile(file), 1);
    // One switch makes both the file sync and the folder sync fail, though each has just worked on
    // the same file and folder.
    SetSyncFailsForTest(1);
    EXPECT_EQ(HostSyncFile(file), 0);
    EXPECT_EQ(HostSyncFolder(W("Game\\DATA").c_str()), 0);
    // A failed sync leaves the stream open, so it still has to be closed here.
    std::fclose(file);
}

}  // namespace
