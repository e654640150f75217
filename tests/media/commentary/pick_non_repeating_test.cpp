#include "media/commentary/commentary.h"
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <vector>

namespace {

// A history as the callers start it: 255, then zeros.
struct History {
    explicit History(int size) : bytes(size, 0) { bytes[0] = 255; }
    std::vector<uint8_t> bytes;
};

TEST(PickNonRepeating, NeverRepeatsWithinItsWindow)
{
    struct {
        int lo, hi;
    } ranges[] = {{0, 17}, {0, 8}, {2, 8}, {0, 2}, {7, 14}, {0, 20}};
    for (auto r : ranges) {
        SetRandomState(2026);
        const int n = r.hi - r.lo + 1;
        History h(18 > n ? 18 : n);
        std::deque<int> recent;
        for (int call = 0; call < 400; ++call) {
            const int v = PickNonRepeating(r.lo, r.hi, h.bytes.data());
            ASSERT_GE(v, r.lo);
            ASSERT_LE(v, r.hi);
            for (int earlier : recent)
                ASSERT_NE(v, earlier) << r.lo << ".." << r.hi << " call " << call;
            recent.push_back(v);
            if (static_cast<int>(recent.size()) > n - 2)
                recent.pop_front();
        }
    }
}

TEST(PickNonRepeating, FollowsTheDrawsAndShiftsTheHistory)
{
    // With no recent value in the way the pick is lo + Random() mod the range.
    SetRandomState(99);
    const int first = Random() % 18;
    SetRandomState(99);
    History h(18);
    std::memset(h.bytes.data(), 200, 18);
    EXPECT_EQ(PickNonRepeating(0, 17, h.bytes.data()), first);
    // Sixteen bytes remembered: the pick goes to byte 15, the rest moved down by one.
    EXPECT_EQ(h.bytes[15], first);
    EXPECT_EQ(h.bytes[14], 200);
    EXPECT_EQ(h.bytes[16], 200);  // outside the window: untouched
    EXPECT_EQ(h.bytes[17], 200);
}

TEST(PickNonRepeating, FreshHistoryAvoidsZeroForItsFirstPicks)
{
    // The zeros of a fresh history count as recent picks of 0.
    for (uint32_t seed : {1u, 5u, 1234u, 777777u}) {
        SetRandomState(seed);
        History h(12);
        for (int call = 0; call < 7; ++call)
            EXPECT_NE(PickNonRepeating(0, 8, h.bytes.data()), 0) << seed << " call " << call;
    }
}

TEST(PickNonRepeating, SmallRangesCheckNothing)
{
    // Two values: the same one may come twice in a row; it is kept in byte 0.
    SetRandomState(3);
    uint8_t h[2] = {255, 0};
    bool repeated = false;
    int last = -1;
    for (int call = 0; call < 64; ++call) {
        const int v = PickNonRepeating(0, 1, h);
        EXPECT_EQ(h[0], v);
        EXPECT_EQ(h[1], 0);
        repeated = repeated || v == last;
        last = v;
    }
    EXPECT_TRUE(repeated);
    // One value: always it, and the history keeps it.
    uint8_t one[1] = {255};
    EXPECT_EQ(PickNonRepeating(5, 5, one), 5);
    EXPECT_EQ(one[0], 5);
    // Three values never give the previous one again.
    uint8_t three[1] = {255};
    last = PickNonRepeating(0, 2, three);
    for (int call = 0; call < 64; ++call) {
        const int v = PickNonRepeating(0, 2, three);
        EXPECT_NE(v, last);
        last = v;
    }
}

}  // namespace
