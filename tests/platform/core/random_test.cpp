#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Random, KnownFirstValuesFromStateOne)
{
    SetRandomState(1);
    // state 1 -> 1103527590 -> bits 16..30.
    EXPECT_EQ(Random(), 16838);
    // The next state follows from the previous one alone, modulo 2^32.
    EXPECT_EQ(GetRandomState(), 1103527590u);
    const uint32_t next = (1103527590u * 1103515245u) + 12345u;
    EXPECT_EQ(Random(), static_cast<int>((next >> 16) & 0x7FFF));
}

TEST(Random, SameSeedSameSequenceAndRange)
{
    SetRandomState(0xDEADBEEF);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        first.push_back(Random());
        ASSERT_GE(first.back(), 0);
        ASSERT_LE(first.back(), 32767);
    }
    SetRandomState(0xDEADBEEF);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(Random(), first[i]) << i;
}

TEST(Random, SeedComesFromTheClock)
{
    SetRandomState(0);
    SeedRandom();
    // The host's tick count never reads 0, so a seeded generator never keeps state 0.
    EXPECT_NE(GetRandomState(), 0u);
}
