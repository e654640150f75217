/*
 * Checks a fixed-size byte queue whose contents can also be read as zero-terminated text. Bytes
 * are pushed, then the count, the raw buffer and the pointers from the two lookups are compared.
 */
#include "platform/core/byte_queue.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Destroys the queue at the end of each test, even one that has already destroyed it itself.
struct Queue {
    ByteQueue q{};
    explicit Queue(uint16_t capacity) { ByteQueueCreate(&q, capacity); }
    ~Queue() { ByteQueueDestroy(&q); }
};

// A capacity of 50 holds 49 bytes and a final zero. The 50th push zeroes the whole buffer and is
// itself lost; the next one starts again at the front.
TEST(ByteQueue, FullQueueEmptiesAndDropsThePush)
{
    Queue queue(50);
    for (int i = 0; i < 49; i++)
        ByteQueuePush(&queue.q, static_cast<uint8_t>('A' + (i % 26)));
    EXPECT_EQ(ByteQueueCount(&queue.q), 49);
    EXPECT_EQ(*ByteQueuePeekBack(&queue.q, 1), 'A' + (48 % 26));
    EXPECT_EQ(queue.q.buffer[49], 0);

    ByteQueuePush(&queue.q, 'Z');
    EXPECT_EQ(ByteQueueCount(&queue.q), 0);
    for (int i = 0; i < 50; i++)
        EXPECT_EQ(queue.q.buffer[i], 0) << i;
    ByteQueuePush(&queue.q, 'Q');
    EXPECT_STREQ(reinterpret_cast<char*>(queue.q.buffer), "Q");
}

TEST(ByteQueue, PeekBackAndAtStayInsideTheText)
{
    Queue queue(50);
    ByteQueuePush(&queue.q, 'A');
    ByteQueuePush(&queue.q, 'B');
    EXPECT_EQ(*ByteQueuePeekBack(&queue.q, 1), 'B');
    EXPECT_STREQ(reinterpret_cast<char*>(ByteQueuePeekBack(&queue.q, 2)), "AB");
    EXPECT_EQ(*ByteQueuePeekBack(&queue.q, 0), 0);
    ByteQueuePush(&queue.q, 'C');

    // With "ABC" stored, peeking back 1 gives offset 3 - 1 = 2. Counts outside 1 to 3 give the
    // start of the buffer.
    struct {
        int n;
        int expectedOffset;
    } const peeks[] = {{1, 2}, {3, 0}, {4, 0}, {200, 0}, {-1, 0}};
    for (auto c : peeks)
        EXPECT_EQ(ByteQueuePeekBack(&queue.q, c.n) - queue.q.buffer, c.expectedOffset) << c.n;
    struct {
        int i;
        int expectedOffset;
    } const ats[] = {{0, 0}, {2, 2}, {3, 0}, {5, 0}, {-2, 0}};
    for (auto c : ats)
        EXPECT_EQ(ByteQueueAt(&queue.q, c.i) - queue.q.buffer, c.expectedOffset) << c.i;
}

TEST(ByteQueue, ClearZeroFillsAndDestroyForgets)
{
    Queue queue(8);
    for (char c : std::string("WXYZ"))
        ByteQueuePush(&queue.q, static_cast<uint8_t>(c));
    ByteQueueClear(&queue.q);
    EXPECT_EQ(ByteQueueCount(&queue.q), 0);
    EXPECT_EQ(std::memcmp(queue.q.buffer, "\0\0\0\0\0\0\0\0", 8), 0);
    ByteQueueDestroy(&queue.q);
    EXPECT_EQ(queue.q.buffer, nullptr);
    // A push after the destroy must do nothing, as there is no buffer.
    ByteQueuePush(&queue.q, 'A');
    EXPECT_EQ(ByteQueueCount(&queue.q), 0);
}

}  // namespace
