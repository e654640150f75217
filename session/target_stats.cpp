#include "session/target_stats.h"

#include "platform/memory.h"

TargetStats** TargetStatsHolder = nullptr;

// Standing in until target statistics are built: frees what a holder holds.
TargetStats** DestroyTargetStats(TargetStats** holder)
{
    if (holder) {
        MemFree(*holder);
        *holder = nullptr;
    }
    return holder;
}
