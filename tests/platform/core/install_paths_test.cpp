/*
 * Checks how the two data roots are read from the install key and how each kind of data is given
 * one of them. ReadInstallPaths either succeeds, setting CdPath and HdPath and keeping the key
 * open in the window record, or fails with one message and leaves nothing set. GetDataRoot and
 * QueryRegistryString then work from that open key until CloseInstallKey ends it. Each test writes
 * its own registry values first, and the fixture supplies the record that holds the key.
 */
#include "host/system/files.h"
#include "platform/core/install_paths.h"
#include "platform/display/main_window.h"
#include "platform/core/memory.h"
#include "tests/fixtures/install_registry.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

const char NOT_INSTALLED[] = "Not Installed Correctly\nPlease install from the Quarvel Golf 2 CD-ROM to your hard drive";

// A window record to hold the key, as CreateMainWindow would have made it.
class InstallPathsTest : public ::testing::Test {
protected:
    TestInstall install{"paths"};
    AppWindow record{};

    void SetUp() override { TheAppWindow = &record; }
    void TearDown() override
    {
        LockCdDrive(0);
        // The key is reached through TheAppWindow, so it has to be closed before that pointer is
        // cleared.
        CloseInstallKey();
        TheAppWindow = nullptr;
        ResetFileSeamsForTest();
    }

    // Runs the read itself and checks that a failure leaves nothing half done: no root set, no key
    // open and exactly one message shown.
    void ExpectRefused()
    {
        EXPECT_NE(ReadInstallPaths(), 0);
        EXPECT_EQ(CdPath, nullptr);
        EXPECT_EQ(HdPath, nullptr);
        EXPECT_FALSE(record.installKey.open);
        const auto messages = install.Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].caption, "Quarvel Golf 2 (Version F1.5)");
        EXPECT_EQ(messages[0].text, NOT_INSTALLED);
    }
};

TEST_F(InstallPathsTest, ReadsBothRootsAndKeepsTheKeyOpen)
{
    install.WriteInstallKey();
    ASSERT_EQ(ReadInstallPaths(), 0);
    EXPECT_STREQ(CdPath, install.cdRoot.c_str());
    EXPECT_STREQ(HdPath, install.hdRoot.c_str());
    EXPECT_TRUE(record.installKey.open);
    EXPECT_TRUE(install.Messages().empty());
    // Closing the key also drops both roots, so pointers taken from CdPath or HdPath must not be
    // used after this.
    CloseInstallKey();
    EXPECT_EQ(CdPath, nullptr);
    EXPECT_EQ(HdPath, nullptr);
    EXPECT_FALSE(record.installKey.open);
}

TEST_F(InstallPathsTest, MissingKeyIsRefused)
{
    ExpectRefused();
}

TEST_F(InstallPathsTest, MissingOrWronglyTypedRootIsRefused)
{
    struct Case {
        const char* name;
        RegistryType type;
    } const cases[] = {
        {"CDPath", RegistryType::EXPANDABLE_STRING},
        {"CDPath", RegistryType::BINARY},
        {"HDPath", RegistryType::EXPANDABLE_STRING},
    };
    for (const Case& c : cases) {
        // A new install for each case keeps the other root good and starts the message list empty,
        // so the count of 1 belongs to this case alone.
        TestInstall fresh{"paths-type"};
        fresh.WriteInstallKey();
        const std::string text = "/somewhere/";
        // The size includes the terminating zero, 11 + 1 = 12 bytes, so the type is the only thing
        // wrong with the value.
        fresh.WriteValue(c.name, c.type, text.c_str(), static_cast<uint32_t>(text.size() + 1));
        EXPECT_NE(ReadInstallPaths(), 0) << c.name;
        EXPECT_EQ(CdPath, nullptr);
        EXPECT_EQ(HdPath, nullptr);
        ASSERT_EQ(fresh.Messages().size(), 1u) << c.name;
        EXPECT_EQ(fresh.Messages()[0].text, NOT_INSTALLED);
    }
}

TEST_F(InstallPathsTest, KeyWithoutHdPathIsRefused)
{
    install.WriteString("CDPath", install.cdRoot);
    ExpectRefused();
}

TEST_F(InstallPathsTest, HdPathOnACdIsRefused)
{
    install.WriteInstallKey();
    // The key is complete here; the only ground for refusal is that the hard disk root seems to
    // lie on a CD.
    SetIsOnCdForTest(1);
    ExpectRefused();
}

TEST_F(InstallPathsTest, RootTooLongForThePathBuffersIsRefused)
{
    install.WriteInstallKey();
    // A slash and MAX_DATA_ROOT_LENGTH letters come to one character over the limit.
    install.WriteString("CDPath", "/" + std::string(MAX_DATA_ROOT_LENGTH, 'c'));
    ExpectRefused();
}

TEST_F(InstallPathsTest, RootOfTheLongestLengthIsAccepted)
{
    install.WriteInstallKey();
    // Two slashes and MAX_DATA_ROOT_LENGTH - 2 letters make exactly the limit, which is still
    // allowed.
    const std::string longest = "/" + std::string(MAX_DATA_ROOT_LENGTH - 2, 'c') + "/";
    install.WriteString("CDPath", longest);
    ASSERT_EQ(ReadInstallPaths(), 0);
    EXPECT_EQ(std::strlen(CdPath), static_cast<size_t>(MAX_DATA_ROOT_LENGTH));
}

TEST_F(InstallPathsTest, StringWithoutTerminatorCannotOverrun)
{
    install.WriteInstallKey();
    // Just the four letters are stored, with no zero after them, so the query must add the
    // terminator itself.
    install.WriteValue("Unterminated", RegistryType::STRING, "ABCD", 4);
    ASSERT_EQ(ReadInstallPaths(), 0);
    char* text = QueryRegistryString(&record.installKey, "Unterminated");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "ABCD");
    // The caller owns the returned string and gives it back with MemFree.
    MemFree(text);
}

TEST_F(InstallPathsTest, QueryRegistryStringRefusesWhatIsNoString)
{
    install.WriteInstallKey();
    const uint32_t number = 7;
    install.WriteValue("Number", RegistryType::NUMBER32, &number, 4);
    install.WriteValue("Expand", RegistryType::EXPANDABLE_STRING, "x", 2);
    ASSERT_EQ(ReadInstallPaths(), 0);
    EXPECT_EQ(QueryRegistryString(&record.installKey, "Number"), nullptr);
    EXPECT_EQ(QueryRegistryString(&record.installKey, "Expand"), nullptr);
    EXPECT_EQ(QueryRegistryString(&record.installKey, "Missing"), nullptr);
    EXPECT_EQ(QueryRegistryString(&record.installKey, nullptr), nullptr);
    EXPECT_EQ(QueryRegistryString(nullptr, "CDPath"), nullptr);
    // A key that was never opened is refused in the same way as a null one.
    RegistryKey closed;
    EXPECT_EQ(QueryRegistryString(&closed, "CDPath"), nullptr);
}

TEST_F(InstallPathsTest, DataRootOfEveryKind)
{
    install.WriteInstallKey();
    install.WriteString("PathSFX", "hd");     // only "HD" exactly picks the hard disk
    install.WriteString("PathAVI", "CD");
    install.WriteString("PathText", "HD ");
    ASSERT_EQ(ReadInstallPaths(), 0);
    // The values \"hd\", \"CD\" and \"HD \" all fail the exact match and give the CD root, as do
    // the unknown kinds 9 and -1. The comparison is of pointers, so GetDataRoot must return CdPath
    // or HdPath itself and not a copy.
    struct Case {
        int kind;
        const char* root;
    } const cases[] = {
        {DATA_CD, CdPath},      {DATA_HD, HdPath},     {DATA_GFX2, HdPath}, {DATA_GOLFDATA, HdPath},
        {DATA_COURSES, HdPath}, {DATA_SFX, CdPath},    {DATA_AVI, CdPath},  {DATA_TEXT, CdPath},
        {9, CdPath},            {-1, CdPath},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDataRoot(c.kind), c.root) << c.kind;
}

TEST_F(InstallPathsTest, MissingKindValueGivesTheCdRootAndIsReadAnew)
{
    install.WriteString("CDPath", install.cdRoot);
    install.WriteString("HDPath", install.hdRoot);
    ASSERT_EQ(ReadInstallPaths(), 0);
    // PathComm does not exist yet, and a missing value counts as the CD root rather than as an
    // error.
    EXPECT_EQ(GetDataRoot(DATA_COMM), CdPath);
    // Written meanwhile (as `setup` may do): the next call sees it.
    install.WriteString("PathComm", "HD");
    EXPECT_EQ(GetDataRoot(DATA_COMM), HdPath);
}

TEST_F(InstallPathsTest, CdDoorOnAHardDiskIsNeverLocked)
{
    install.WriteInstallKey();
    ASSERT_EQ(ReadInstallPaths(), 0);
    LockCdDrive(1);
    // Locking twice must be as harmless as locking once; a handle of 0 means that no drive is
    // held.
    LockCdDrive(1);
    EXPECT_EQ(CdDriveHandle, 0);
    LockCdDrive(0);
    EXPECT_EQ(CdDriveHandle, 0);
}

TEST(InstallPathsWithoutKey, DataRootIsNullBeforeReading)
{
    // Without the fixture no roots have been read, so the answer is null, and the lock below must
    // cope with having no path.
    EXPECT_EQ(GetDataRoot(DATA_HD), nullptr);
    EXPECT_EQ(GetDataRoot(DATA_GFX2), nullptr);
    LockCdDrive(1);
    EXPECT_EQ(CdDriveHandle, 0);
}

} // namespace
