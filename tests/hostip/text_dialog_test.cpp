/*
 * Checks the text dialog on the null backend: caption and text go to standard output, and to the
 * message log when the environment names one.
 */
#include "host/window/text_dialog.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

using TextDialogTest = TempFolderTest;

TEST_F(TextDialogTest, NullBackendPrintsAndLogsTheTextAsLines)
{
    testing::internal::CaptureStdout();
    // Mixed \r\n and \n breaks must all come out as \n, the %s must stay as it is, and the
    // button's label is not printed.
    HostTextDialog("hostip", "\r\nfirst\r\n\r\nsecond %s\nthird", "Ok");
    const std::string shown = "[hostip]\n\nfirst\n\nsecond %s\nthird\n";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), shown);
    EXPECT_EQ(ReadFile(messageLog), shown);
}

TEST_F(TextDialogTest, WithoutAMessageLogOnlyPrints)
{
    // Undoes what SetUp set, so messageLog must never come into being.
    unsetenv("BIRDWOOD_MESSAGES");
    testing::internal::CaptureStdout();
    HostTextDialog("hostip", "text", "Ok");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[hostip]\ntext\n");
    EXPECT_FALSE(std::filesystem::exists(messageLog));
}
