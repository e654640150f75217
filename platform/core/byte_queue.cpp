/*
 * Appends bytes to one heap buffer and keeps at least its last byte zero, so the contents can be
 * read as a C string at any time.
 */
#include "platform/core/byte_queue.h"

#include "platform/core/memory.h"

#include <cstring>

ByteQueue* ByteQueueCreate(ByteQueue* queue, uint16_t capacity)
{
    queue->capacity = capacity;
    queue->count = 0;
    queue->buffer = static_cast<uint8_t*>(MemNew(capacity));
    // Capacity 0 marks a queue without a buffer; pushes to it are ignored.
    if (!queue->buffer)
        queue->capacity = 0;
    else
        std::memset(queue->buffer, 0, capacity);
    return queue;
}

ByteQueue* ByteQueueDestroy(ByteQueue* queue)
{
    MemFree(queue->buffer);
    queue->buffer = nullptr;
    queue->capacity = 0;
    queue->count = 0;
    return queue;
}

void ByteQueuePush(ByteQueue* queue, uint8_t byte)
{
    if (!queue->buffer)
        return;
    // Keeps one byte back for the terminator: with capacity 4 three bytes fit, and the fourth push
    // empties the queue.
    if (queue->count + 1 < queue->capacity) {
        queue->buffer[queue->count] = byte;
        queue->count++;
        return;
    }
    ByteQueueClear(queue);
}

uint8_t* ByteQueuePeekBack(ByteQueue* queue, int n)
{
    if (n < 0 || n >= queue->count)
        return queue->buffer;
    // With 5 bytes held, n = 1 gives index 4, the newest.
    return queue->buffer + (queue->count - n);
}

uint8_t* ByteQueueAt(ByteQueue* queue, int i)
{
    if (i < 0 || i >= queue->count)
        return queue->buffer;
    return queue->buffer + i;
}

uint16_t ByteQueueCount(const ByteQueue* queue)
{
    return queue->count;
}

void ByteQueueClear(ByteQueue* queue)
{
    if (queue->buffer)
        std::memset(queue->buffer, 0, queue->capacity);
    queue->count = 0;
}
