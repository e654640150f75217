// Plain run-time heap blocks; the module keeps no state of its own beyond a test seam.
#include "platform/core/memory.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "host/system/files.h"
#include "host/system/machine_memory.h"

namespace {
bool FreeMemoryFaked = false;
uint64_t FakedFreeMemory = 0;
int MemNewFailureIndex = -1;
}

int InitMemory()
{
    return 0;
}

void CloseMemory()
{
}

void* MemAlloc(uint32_t size)
{
    if (size == 0)
        return nullptr;
    return std::malloc(size);
}

void* MemNew(uint32_t size)
{
    if (MemNewFailureIndex >= 0 && MemNewFailureIndex-- == 0)
        return nullptr;
    return MemAlloc(size);
}

void FailMemNewForTest(int index)
{
    MemNewFailureIndex = index;
}

void MemFree(void* block)
{
    std::free(block);
}

void FreeFileData(void* block)
{
    MemFree(block);
}

void* LoadFile(const char* path, uint32_t* bytesRead)
{
    if (bytesRead)
        *bytesRead = 0;
    FILE* file = HostOpenFile(path, "rb");
    if (!file)
        return nullptr;
    void* block = nullptr;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        size = std::ftell(file);
    // A file too large for a u32 block would be cut short: refuse it rather than lie.
    if (size > 0 && static_cast<unsigned long>(size) <= std::numeric_limits<uint32_t>::max()
        && std::fseek(file, 0, SEEK_SET) == 0) {
        const uint32_t wanted = static_cast<uint32_t>(size);
        block = MemNew(wanted);
        // The callers parse what they get: a short read is a failed load, not a smaller file.
        if (block && std::fread(block, 1, wanted, file) != wanted) {
            MemFree(block);
            block = nullptr;
        }
        if (block && bytesRead)
            *bytesRead = wanted;
    }
    std::fclose(file);
    return block;
}

uint32_t GetFreeMemory()
{
    const uint64_t bytes = FreeMemoryFaked ? FakedFreeMemory : HostAvailableMemory();
    if (bytes > std::numeric_limits<uint32_t>::max())
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(bytes);
}

void SetFreeMemoryForTest(uint64_t bytes)
{
    FreeMemoryFaked = true;
    FakedFreeMemory = bytes;
}

void ResetFreeMemoryForTest()
{
    FreeMemoryFaked = false;
    FakedFreeMemory = 0;
}
