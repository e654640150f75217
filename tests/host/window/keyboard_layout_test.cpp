/*
 * Checks which key code, with its shift mark, the built-in US layout gives for a character, and
 * that a test function can replace that layout.
 */
#include "host/window/keyboard_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyboardLayout, UsKeysAnswerAsTheKeyScanDoes)
{
    // The low byte is the key and 0x100 marks shift, so 'A' is 0x141 and 'a' 0x41; -1 means no
    // key.
    struct {
        char character;
        int expected;
    } const cases[] = {
        {'?', 0x1BF}, {'&', 0x137}, {'$', 0x134}, {':', 0x1BA}, {'(', 0x139}, {')', 0x130},
        {'.', 0xBE},  {'\'', 0xDE}, {';', 0xBA},  {'A', 0x141}, {'a', 0x41},  {'7', 0x37},
        {' ', 0x20},  {'\t', -1},   {'\x80', -1}, {'\0', -1},
    };
    for (auto c : cases)
        EXPECT_EQ(HostKeyForCharacter(c.character), c.expected) << int(c.character);
}

TEST(KeyboardLayout, ATestLayoutTakesOverUntilCleared)
{
    SetKeyLayoutForTest([](char) -> int16_t { return 0x55; });
    EXPECT_EQ(HostKeyForCharacter('?'), 0x55);
    SetKeyLayoutForTest(nullptr);
    EXPECT_EQ(HostKeyForCharacter('?'), 0x1BF);
}

}  // namespace
