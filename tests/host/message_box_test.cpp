/*
 * Drives HostMessageBox with standard error captured and checks both places a box goes: standard
 * error, unescaped, and the log named by HOST_ENV_MESSAGES, one line per box. The log variable has
 * to be set before the first box. HostReadMessageLog then reads the file back, so writing and
 * reading are held to the same format.
 */
#include "host/message_box.h"

#include "host/environment.h"
#include "tests/host/window_test_support.h"

#include <sstream>

using HostMessages = NullHostTest;

namespace {
std::string ReadAll(const std::string& path)
{
    // Binary, so the bytes compare exactly as written; a file that cannot be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}

TEST_F(HostMessages, BoxLandsOnStandardErrorAndInTheLog)
{
    const std::string log = folder.File("messages.log");
    env.Set(HOST_ENV_MESSAGES, log);
    testing::internal::CaptureStderr();
    HostMessageBox("Quarvel Golf Error",
                   "Not Installed Correctly\nPlease install from the Quarvel Golf 2 CD-ROM to your hard drive");
    // A tab also separates caption from text in the log, and a backslash starts an escape, so both
    // must come back unchanged.
    HostMessageBox("Second", "tab\there, back\\slash");
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_NE(errors.find("Quarvel Golf Error"), std::string::npos);
    EXPECT_NE(errors.find("Not Installed Correctly\nPlease install"), std::string::npos);

    // One line per box, escapes as documented.
    EXPECT_EQ(ReadAll(log), "Quarvel Golf Error\tNot Installed Correctly\\nPlease install from the Quarvel Golf 2 "
                            "CD-ROM to your hard drive\n"
                            "Second\ttab\\there, back\\\\slash\n");

    const auto messages = HostReadMessageLog(log.c_str());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].caption, "Quarvel Golf Error");
    EXPECT_EQ(messages[0].text,
              "Not Installed Correctly\nPlease install from the Quarvel Golf 2 CD-ROM to your hard drive");
    EXPECT_EQ(messages[1].caption, "Second");
    EXPECT_EQ(messages[1].text, "tab\there, back\\slash");
}

TEST_F(HostMessages, LogKeepsEarlierRunsAndEmptyTexts)
{
    // One entry is there beforehand, so three after two boxes shows that the log is appended to.
    const std::string log = folder.Write("messages.log", "Old\tbox from before\n");
    env.Set(HOST_ENV_MESSAGES, log);
    testing::internal::CaptureStderr();
    HostMessageBox("", "");
    // Null caption and text are logged as empty ones.
    HostMessageBox(nullptr, nullptr);
    testing::internal::GetCapturedStderr();
    const auto messages = HostReadMessageLog(log.c_str());
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].text, "box from before");
    EXPECT_EQ(messages[1].caption, "");
    EXPECT_EQ(messages[2].text, "");
}

TEST_F(HostMessages, UnwritableLogIsSaidAndTheBoxStillShows)
{
    // The parent folder does not exist, so opening the log fails.
    env.Set(HOST_ENV_MESSAGES, folder.File("no-such-folder/messages.log"));
    testing::internal::CaptureStderr();
    HostMessageBox("Caption", "Text");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Text"), std::string::npos);
    EXPECT_NE(errors.find("cannot open the message log"), std::string::npos);
}

TEST_F(HostMessages, WithoutALogNothingIsWritten)
{
    testing::internal::CaptureStderr();
    HostMessageBox("Caption", "Text");
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    // A log that does not exist reads as no messages.
    EXPECT_TRUE(HostReadMessageLog(folder.File("missing").c_str()).empty());
}
