#include "host/message_box.h"

#include "host/backend.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>

void HostAppendMessageLog(const char* caption, const char* text)
{
    const char* path = std::getenv("BIRDWOOD_MESSAGES");
    if (!path || !*path)
        return;
    if (FILE* log = std::fopen(path, "ab")) {
        std::fprintf(log, "[%s]\n%s\n", caption, text);
        std::fclose(log);
    }
}

void HostMessageBox(const char* caption, const char* text)
{
    std::fprintf(stderr, "[%s]\n%s\n", caption, text);
    HostAppendMessageLog(caption, text);
    if (CurrentHostBackend() == HostBackend::SDL)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr);
}
