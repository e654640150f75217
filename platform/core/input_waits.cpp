/*
 * Tracks one wait at a time through shared state: its name, when it began and when it was last
 * read for. ReadInputFor refreshes that state around ReadInput, then checks whether the wait can
 * still be answered.
 */
#include "platform/core/input_waits.h"

#include "host/system/clock.h"
#include "host/window/input_script.h"
#include "platform/core/input.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

char g_name[INPUT_WAIT_NAME_MAX + 1] = "";
bool g_waiting = false;
uint32_t g_since = 0;
uint32_t g_last = 0;

// The script has nothing left and the wait has outlasted it: nobody will answer.
void EndIfNobodyAnswers()
{
    uint32_t ended = 0;
    if (!HostInputScriptEnded(&ended))
        return;
    // The limit counts from the later tick, and the unsigned difference keeps this right when
    // ticks wrap. With g_since 5000 and ended 8000 the difference wraps past 0x80000000, so 8000
    // is taken.
    const uint32_t from = (g_since - ended) < 0x80000000u ? g_since : ended;
    if (HostPeekTickCount() - from < INPUT_ENDED_WAIT_MS)
        return;
    std::fflush(stdout);
    std::fprintf(stderr, "input ended first: waiting for %s\n", g_name);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

InputState* ReadInputFor(const char* what)
{
    // ReadInput ends every wait; this one goes on.
    const bool waiting = g_waiting;
    InputState* input = ReadInput();
    g_waiting = waiting;
    const char* name = what ? what : "a player";
    // Only the stored length is compared: a longer name, cut when stored, would otherwise look new
    // at each read and restart the time.
    if (!g_waiting || std::strncmp(g_name, name, INPUT_WAIT_NAME_MAX) != 0) {
        std::snprintf(g_name, sizeof g_name, "%s", name);
        g_since = HostPeekTickCount();
        g_waiting = true;
    }
    g_last = HostPeekTickCount();
    EndIfNobodyAnswers();
    return input;
}

void EndInputWait()
{
    g_waiting = false;
}

const char* InputWaitName(uint32_t* last)
{
    if (!g_waiting)
        return nullptr;
    if (last)
        *last = g_last;
    return g_name;
}
