/*
 * Keeps the shot counters in one heap block, a header with the record count followed by the
 * records. Callers hold the address of the first record, and lookups and the free step back from
 * it to the header. Creation must therefore come before either.
 */
#include "session/target_stats.h"

#include <cstring>

#include "platform/core/memory.h"

TargetStats** TargetStatsHolder = nullptr;

namespace {

// The array carries its length in front of it, so that every reader can check a player
// index against it while the holder stays one pointer.
struct ArrayHeader {
    int32_t count;
    int32_t spare;
};

// Valid only for a non-null pointer made by CreateTargetStats; any other address has no header
// before it.
ArrayHeader* HeaderOf(const TargetStats* array)
{
    return reinterpret_cast<ArrayHeader*>(const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(array))) - 1;
}

}  // namespace

TargetStats** CreateTargetStats(TargetStats** holder, int count)
{
    if (!holder)
        return holder;
    *holder = nullptr;
    if (count <= 0)
        return holder;
    // For 4 players this is 8 + 4 * 42 = 176 bytes.
    const uint32_t size = static_cast<uint32_t>(sizeof(ArrayHeader) + (sizeof(TargetStats) * static_cast<uint32_t>(count)));
    auto* header = static_cast<ArrayHeader*>(MemNew(size));
    if (!header)
        return holder;
    std::memset(header, 0, size);
    header->count = count;
    *holder = reinterpret_cast<TargetStats*>(header + 1);
    return holder;
}

TargetStats** DestroyTargetStats(TargetStats** holder)
{
    if (holder && *holder) {
        // The allocation began at the header, so MemFree needs that address.
        MemFree(HeaderOf(*holder));
        *holder = nullptr;
    }
    return holder;
}

int TargetStatsCount(const TargetStats* array)
{
    return array ? HeaderOf(array)->count : 0;
}

TargetStats* TargetStatsOfPlayer(int player)
{
    if (!TargetStatsHolder || !*TargetStatsHolder)
        return nullptr;
    if (player < 0 || player >= TargetStatsCount(*TargetStatsHolder))
        return nullptr;
    return &(*TargetStatsHolder)[player];
}

void ResetTargetStats()
{
    if (TargetStatsHolder) {
        // The array goes first because its address is stored in the holder's block.
        DestroyTargetStats(TargetStatsHolder);
        MemFree(TargetStatsHolder);
        TargetStatsHolder = nullptr;
    }
}
