#include "platform/random.h"

#include "host/clock.h"

namespace {
uint32_t g_state = 1;
}

void SeedRandom()
{
    g_state = HostTickCount();
}

int Random()
{
    // Unsigned arithmetic wraps modulo 2^32; the number is bits 16 to 30 of the new state.
    g_state = (g_state * 1103515245u) + 12345u;
    return static_cast<int>((g_state >> 16) & 0x7FFFu);
}

void SetRandomState(uint32_t state)
{
    g_state = state;
}

uint32_t GetRandomState()
{
    return g_state;
}
