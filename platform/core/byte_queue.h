// A small fixed-capacity byte buffer that always holds a zero-terminated text: the
// front end appends the keys typed each frame and screens read the newest ones.
#pragma once

#include <cstdint>

struct ByteQueue {
    uint8_t* buffer = nullptr;  // capacity bytes; from count on always 0
    uint16_t capacity = 0;      // bytes in buffer
    uint16_t count = 0;         // bytes held, at most capacity - 1
};

// Sets the capacity and allocates a zero-filled buffer (none for capacity 0); count 0.
ByteQueue* ByteQueueCreate(ByteQueue* queue, uint16_t capacity);

// Frees the buffer; the queue then holds nothing and has no room.
ByteQueue* ByteQueueDestroy(ByteQueue* queue);

// Appends the byte when there is room; a full queue is emptied and the byte dropped.
void ByteQueuePush(ByteQueue* queue, uint8_t byte);

// The byte at count - n (n = 1 the newest, 0 the terminating zero); the start of the
// buffer when n >= count.
uint8_t* ByteQueuePeekBack(ByteQueue* queue, int n);

// Byte i when i < count, else the start of the buffer.
uint8_t* ByteQueueAt(ByteQueue* queue, int i);

uint16_t ByteQueueCount(const ByteQueue* queue);

// Zero-fills the whole buffer; count 0.
void ByteQueueClear(ByteQueue* queue);
