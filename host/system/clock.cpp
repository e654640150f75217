#include "host/system/clock.h"

#include "host/system/backend.h"
#include "host/system/environment.h"
#include "host/system/timers.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
const auto g_start = std::chrono::steady_clock::now();

// -1: not decided yet; 0: real clock; 1: virtual clock.
std::atomic<int> g_mode{-1};
std::atomic<uint32_t> g_virtualTicks{HOST_VIRTUAL_START_TICKS};

bool VirtualClockOn()
{
    int mode = g_mode.load(std::memory_order_acquire);
    if (mode < 0) {
        const char* clock = std::getenv(HOST_ENV_CLOCK);
        const bool wanted = clock && std::strcmp(clock, "virtual") == 0;
        mode = (wanted && CurrentHostBackend() == HostBackend::NULL_HOST) ? 1 : 0;
        g_mode.store(mode, std::memory_order_release);
    }
    return mode == 1;
}

uint32_t AdvanceVirtual(uint32_t milliseconds)
{
    // Timers due on the way run at their own ticks first; then the clock goes on to the end.
    if (HostVirtualTimersExist()) {
        const uint32_t target = g_virtualTicks.load(std::memory_order_acquire) + milliseconds;
        HostRunVirtualTimers(target);
        uint32_t now = g_virtualTicks.load(std::memory_order_acquire);
        if (static_cast<int32_t>(target - now) > 0) {
            g_virtualTicks.store(target, std::memory_order_release);
            now = target;
        }
        if (now == 0)
            now = g_virtualTicks.fetch_add(1, std::memory_order_acq_rel) + 1;
        return now;
    }
    uint32_t now = g_virtualTicks.fetch_add(milliseconds, std::memory_order_acq_rel) + milliseconds;
    // After some 49 days of virtual time the counter wraps; 0 stays reserved for "never".
    if (now == 0)
        now = g_virtualTicks.fetch_add(1, std::memory_order_acq_rel) + 1;
    return now;
}
}

uint32_t HostTickCount()
{
    if (VirtualClockOn())
        return AdvanceVirtual(HOST_VIRTUAL_READ_STEP_MS);
    const auto elapsed = std::chrono::steady_clock::now() - g_start;
    // Start above 0: a pause begun at the very first tick must not read as "running".
    return 1000u + static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

uint32_t HostPeekTickCount()
{
    if (VirtualClockOn())
        return g_virtualTicks.load(std::memory_order_acquire);
    const auto elapsed = std::chrono::steady_clock::now() - g_start;
    return 1000u + static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void HostSleep(uint32_t milliseconds)
{
    if (VirtualClockOn()) {
        AdvanceVirtual(milliseconds);
        // Other threads waiting on the clock get their turn, as after a real sleep.
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int HostClockIsVirtual()
{
    return VirtualClockOn() ? 1 : 0;
}

void HostClockFramePresented()
{
    if (VirtualClockOn())
        AdvanceVirtual(HOST_VIRTUAL_FRAME_STEP_MS);
}

void HostMoveVirtualClockTo(uint32_t ticks)
{
    g_virtualTicks.store(ticks == 0 ? 1 : ticks, std::memory_order_release);
}

void SetVirtualClockForTest(int enabled)
{
    g_mode.store(enabled ? 1 : 0, std::memory_order_release);
}

void SetVirtualTicksForTest(uint32_t ticks)
{
    g_virtualTicks.store(ticks == 0 ? 1 : ticks, std::memory_order_release);
}

void AdvanceVirtualClockForTest(uint32_t milliseconds)
{
    AdvanceVirtual(milliseconds);
}

uint32_t PeekVirtualTicksForTest()
{
    return g_virtualTicks.load(std::memory_order_acquire);
}

void ResetClockForTest()
{
    g_mode.store(-1, std::memory_order_release);
    g_virtualTicks.store(HOST_VIRTUAL_START_TICKS, std::memory_order_release);
}
