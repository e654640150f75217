/*
 * Draws come from the test script while it lasts and otherwise from the generator's single shared
 * state.
 */
#include "platform/core/random.h"

#include "host/system/clock.h"

#include <cstddef>
#include <vector>

namespace {
uint32_t g_state = 1;
std::vector<int> g_script;
std::size_t g_scriptNext = 0;
}

void SeedRandom()
{
    g_state = HostTickCount();
}

int Random()
{
    // Scripted draws leave g_state untouched, so the generator later resumes exactly where it
    // stood.
    if (g_scriptNext < g_script.size())
        return g_script[g_scriptNext++] & 0x7FFF;
    // Unsigned arithmetic wraps modulo 2^32; the number is bits 16 to 30 of the new state.
    g_state = (g_state * 1103515245u) + 12345u;
    // From state 1 the new state is 1103527590 and the draw is 16838.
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

void ScriptRandomForTest(const int* values, int count)
{
    g_script.assign(values, values + (count > 0 ? count : 0));
    g_scriptNext = 0;
}

int ScriptedRandomLeft()
{
    return static_cast<int>(g_script.size() - g_scriptNext);
}
