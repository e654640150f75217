#include "host/clock.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
const auto g_start = std::chrono::steady_clock::now();
}

uint32_t HostTickCount()
{
    const auto elapsed = std::chrono::steady_clock::now() - g_start;
    // Start above 0: a pause begun at the very first tick must not read as "running".
    return 1000u + static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void HostSleep(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int HostClockIsVirtual()
{
    const char* clock = std::getenv("BIRDWOOD_CLOCK");
    return clock && std::strcmp(clock, "virtual") == 0;
}
