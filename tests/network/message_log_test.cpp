/*
 * Pins down a fixed-capacity message log read newest first, and the shared ChatLog pointer, which
 * a create call fills and a destroy call resets to null.
 */
#include "network/message_log.h"

#include <gtest/gtest.h>

#include <string>

TEST(MessageLog, TwentyOneLinesIntoTwenty)
{
    MessageLog* log = InitMessageLog(20);
    ASSERT_NE(log, nullptr);
    for (int i = 1; i <= 21; i++)
        MessageLogAdd(log, static_cast<uint8_t>(i % 4), ("line " + std::to_string(i)).c_str());
    ASSERT_NE(MessageLogGet(log, 0), nullptr);
    EXPECT_STREQ(MessageLogGet(log, 0)->text, "line 21");
    // The newest line was added with i = 21, and 21 % 4 = 1.
    EXPECT_EQ(MessageLogGet(log, 0)->sender, 1);
    EXPECT_STREQ(MessageLogGet(log, 19)->text, "line 2");
    EXPECT_EQ(MessageLogGet(log, 20), nullptr) << "index 20 is outside";
    FreeMessageLog(log);
}

TEST(MessageLog, NullLogEmptySlotsAndLongLines)
{
    EXPECT_EQ(MessageLogGet(nullptr, 0), nullptr);
    MessageLogAdd(nullptr, 0, "nothing");
    MessageLog* log = InitMessageLog(3);
    EXPECT_EQ(MessageLogGet(log, 0), nullptr);
    MessageLogAdd(log, 2, std::string(400, 'x').c_str());
    MessageLogAdd(log, 3, nullptr);
    // A null text still takes a slot, moving the 400-character line, cut to the maximum, to index
    // 1.
    EXPECT_EQ(MessageLogGet(log, 0)->text, nullptr);
    EXPECT_EQ(std::string(MessageLogGet(log, 1)->text).size(), MESSAGE_LOG_LINE_MAX);
    // Within capacity, but only two of three slots are filled.
    EXPECT_EQ(MessageLogGet(log, 2), nullptr);
    FreeMessageLog(log);
}

TEST(MessageLog, CreatingTwiceKeepsTheFirstLog)
{
    CreateMessageLog();
    MessageLog* first = ChatLog;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->capacity, CHAT_LOG_CAPACITY);
    MessageLogAdd(ChatLog, 1, "hello");
    CreateMessageLog();
    EXPECT_EQ(ChatLog, first);
    // The surviving line shows the second create did not empty the log either.
    EXPECT_STREQ(MessageLogGet(ChatLog, 0)->text, "hello");
    DestroyChatLog();
    EXPECT_EQ(ChatLog, nullptr);
}
