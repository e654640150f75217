// The memory module: every heap block of the game's own records goes through these
// calls, which add nothing to the run-time heap (no headers, no counts, no messages).
// LoadFile reads a whole file into one such block.
#pragma once

#include <cstdint>

// Prepares nothing; 0 means success.
[[nodiscard]] int InitMemory();
// Releases nothing.
void CloseMemory();

// A new uninitialised block of at least size bytes; null for size 0 or when the heap
// cannot give it.
[[nodiscard]] void* MemAlloc(uint32_t size);
[[nodiscard]] void* MemNew(uint32_t size);
// Returns a block to the heap; null is ignored.
void MemFree(void* block);

// A new block holding the whole file (free it with FreeFileData or MemFree), and in
// *bytesRead (when given) the number of bytes read. Null, with 0 bytes read, for a file
// that cannot be opened, an empty file, one too large for a block, or a short read.
[[nodiscard]] void* LoadFile(const char* path, uint32_t* bytesRead = nullptr);
void FreeFileData(void* block);

// The machine's available memory plus free swap in bytes, held at the largest u32.
[[nodiscard]] uint32_t GetFreeMemory();

// For tests: pretend the machine has this much free (reset with ResetFreeMemoryForTest).
void SetFreeMemoryForTest(uint64_t bytes);
void ResetFreeMemoryForTest();
// For tests: the MemNew call `index` calls from now (0 the next) gives null; -1 none.
void FailMemNewForTest(int index);
