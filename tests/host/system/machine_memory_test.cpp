/*
 * Checks that available memory is worked out from text lines in kB, and that the running machine
 * reports more than zero.
 */
#include "host/system/machine_memory.h"

#include <gtest/gtest.h>

namespace {

TEST(MachineMemory, AvailablePlusFreeSwap)
{
    struct {
        const char* text;
        uint64_t bytes;
    } cases[] = {
        {"MemTotal: 8000 kB\nMemFree: 100 kB\nMemAvailable: 3000 kB\nSwapTotal: 9 kB\nSwapFree: 5 kB\n",
         3005ull * 1024},
        {"MemAvailable:    7 kB\n", 7ull * 1024},
        {"MemFree: 40 kB\nSwapFree: 2 kB\n", 42ull * 1024},  // kernels without MemAvailable
        {"MemAvailable: 33554432 kB\nSwapFree: 33554432 kB\n", 64ull << 30},
        {"nothing useful\n", 0},
        {"", 0},
    };
    // In the first row 3000 kB available plus 5 kB of free swap makes 3005 * 1024 bytes; MemFree
    // is left out because MemAvailable is there.
    for (auto c : cases)
        EXPECT_EQ(ParseAvailableMemory(c.text), c.bytes) << c.text;
    EXPECT_EQ(ParseAvailableMemory(nullptr), 0u);
}

TEST(MachineMemory, ThisMachineAnswers)
{
    EXPECT_GT(HostAvailableMemory(), 0u);
}

}  // namespace
