#include <gtest/gtest.h>

// Shot arithmetic depends on these: two's complement shifts and 32-bit int.
TEST(Build, ArithmeticAssumptions)
{
    EXPECT_EQ(-5 >> 1, -3);
    EXPECT_EQ(sizeof(int), 4u);
}
