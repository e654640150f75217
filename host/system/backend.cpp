/*
 * Picks the host backend from the environment at the first question and caches it, so a later
 * change of the variables has no effect; a backend forced by a test fills the same cache.
 */
#include "host/system/backend.h"

#include "host/system/environment.h"

#include <cstdlib>
#include <cstring>

namespace {
bool g_decided = false;
HostBackend g_backend = HostBackend::NULL_HOST;
}

HostBackend CurrentHostBackend()
{
    if (!g_decided) {
        // The match is exact: any other text, such as "SDL", falls through to the display check.
        const char* wanted = std::getenv(HOST_ENV_BACKEND);
        if (wanted && std::strcmp(wanted, "null") == 0)
            g_backend = HostBackend::NULL_HOST;
        else if (wanted && std::strcmp(wanted, "sdl") == 0)
            g_backend = HostBackend::SDL;
        else
            g_backend = (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) ? HostBackend::SDL
                                                                                   : HostBackend::NULL_HOST;
        g_decided = true;
    }
    return g_backend;
}

void SetHostBackendForTest(HostBackend backend)
{
    g_backend = backend;
    g_decided = true;
}
