/*
 * Puts a message on standard error and in the log first, then, on the SDL backend, holds the
 * caller in a real box. The text is therefore already out while the box waits, and the pointer
 * state changed for it is put back afterwards.
 */
#include "host/window/message_box.h"

#include "host/system/backend.h"
#include "host/system/environment.h"
#include "host/window/window_local.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <string>

void HostAppendMessageLog(const char* caption, const char* text)
{
    const char* path = std::getenv(HOST_ENV_MESSAGES);
    if (!path || !*path)
        return;
    // A null caption or text counts as empty: null with "Hi" gives "[]", then "Hi".
    const std::string line = std::string("[") + (caption ? caption : "") + "]\n" + (text ? text : "") + "\n";
    // Binary append keeps the line feeds as given and leaves earlier messages in place.
    if (FILE* log = std::fopen(path, "ab")) {
        if (std::fwrite(line.data(), 1, line.size(), log) != line.size())
            std::fprintf(stderr, "birdwood: cannot write the message log %s\n", path);
        std::fclose(log);
    } else {
        std::fprintf(stderr, "birdwood: cannot open the message log %s\n", path);
    }
}

void HostMessageBox(const char* caption, const char* text)
{
    if (!caption)
        caption = "";
    if (!text)
        text = "";
    std::fprintf(stderr, "[%s]\n%s\n", caption, text);
    std::fflush(stderr);
    HostAppendMessageLog(caption, text);
    if (CurrentHostBackend() != HostBackend::SDL)
        return;
    // A grabbed, hidden pointer could not reach the box's button: free it for the box.
    const bool video = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    // With video not started, these defaults make the steps before and after the box do nothing.
    const SDL_bool relative = video ? SDL_GetRelativeMouseMode() : SDL_FALSE;
    const int cursor = video ? SDL_ShowCursor(SDL_QUERY) : SDL_ENABLE;
    if (relative)
        SDL_SetRelativeMouseMode(SDL_FALSE);
    if (cursor != SDL_ENABLE)
        SDL_ShowCursor(SDL_ENABLE);
    // Without a display the box cannot be shown; standard error already has it.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, SdlMainWindowForMessageBox());
    if (cursor != SDL_ENABLE)
        SDL_ShowCursor(cursor);
    if (relative)
        SDL_SetRelativeMouseMode(SDL_TRUE);
}
