/*
 * Checks the text form of a message box: the caption in brackets, then the text, written to
 * standard error and, when an environment variable names a log file, appended there too. Each test
 * captures standard error around its calls, so the capture has to be ended before anything is
 * compared.
 */
#include "host/window/message_box.h"

#include "host/system/environment.h"
#include "tests/host/window/window_test_support.h"

#include <sstream>

using HostMessages = NullHostTest;

namespace {
std::string ReadAll(const std::string& path)
{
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
    // The percent sign has to come out unchanged, which it would not if the text were used as a
    // format string.
    HostMessageBox("Second", "100% done");
    const std::string errors = testing::internal::GetCapturedStderr();

    const std::string expected = "[Quarvel Golf Error]\n"
                                 "Not Installed Correctly\n"
                                 "Please install from the Quarvel Golf 2 CD-ROM to your hard drive\n"
                                 "[Second]\n"
                                 "100% done\n";
    EXPECT_EQ(ReadAll(log), expected);
    EXPECT_EQ(errors, expected);
}

TEST_F(HostMessages, LogKeepsEarlierRunsAndEmptyTexts)
{
    const std::string log = folder.Write("messages.log", "[Old]\nbox from before\n");
    env.Set(HOST_ENV_MESSAGES, log);
    testing::internal::CaptureStderr();
    HostMessageBox("", "");
    HostMessageBox(nullptr, nullptr);
    testing::internal::GetCapturedStderr();
    // Null and empty strings give the same record, "[]" and an empty text line, added behind what
    // the file already held.
    EXPECT_EQ(ReadAll(log), "[Old]\nbox from before\n[]\n\n[]\n\n");
}

TEST_F(HostMessages, UnwritableLogIsSaidAndTheBoxStillShows)
{
    env.Set(HOST_ENV_MESSAGES, folder.File("no-such-folder/messages.log"));
    testing::internal::CaptureStderr();
    HostMessageBox("Caption", "Text");
    const std::string errors = testing::internal::GetCapturedStderr();
    // Searched for rather than compared whole, because the complaint about the log shares the
    // stream with the box.
    EXPECT_NE(errors.find("[Caption]\nText\n"), std::string::npos);
    EXPECT_NE(errors.find("cannot open the message log"), std::string::npos);
}

TEST_F(HostMessages, WithoutALogNothingIsWritten)
{
    testing::internal::CaptureStderr();
    HostMessageBox("Caption", "Text");
    testing::internal::GetCapturedStderr();
    // The whole folder is checked, so a log under any name would show.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}
