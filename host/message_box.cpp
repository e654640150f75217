/*
 * Reports a message to standard error and, when the log variable names a file, appends it there,
 * then shows an SDL box if that backend is in use. The written copies come first, because the SDL
 * call does not return until the box is closed.
 */
#include "host/message_box.h"

#include "host/backend.h"
#include "host/environment.h"
#include "host/window_local.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <string>

void HostAppendMessageLog(const char* caption, const char* text)
{
    const char* path = std::getenv(HOST_ENV_MESSAGES);
    // An unset or empty variable turns the log off.
    if (!path || !*path)
        return;
    const std::string line = std::string("[") + (caption ? caption : "") + "]\n" + (text ? text : "") + "\n";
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
    // Null strings become empty here, since fprintf's %s needs a real string.
    if (!caption)
        caption = "";
    if (!text)
        text = "";
    std::fprintf(stderr, "[%s]\n%s\n", caption, text);
    std::fflush(stderr);
    HostAppendMessageLog(caption, text);
    if (CurrentHostBackend() == HostBackend::SDL) {
        // Without a display the box cannot be shown; standard error already has it.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, SdlMainWindowForMessageBox());
    }
}
