#include "host/window/text_dialog.h"

#include "host/system/backend.h"
#include "host/window/message_box.h"

#include <SDL.h>
#include <cstdio>
#include <string>

namespace {
std::string WithLinuxLineBreaks(const char* text)
{
    std::string lines;
    for (const char* c = text; *c; ++c)
        if (!(c[0] == '\r' && c[1] == '\n'))
            lines += *c;
    return lines;
}

// 1 when the window was shown and closed, 0 when no window could be made.
int ShowSdlDialog(const char* caption, const char* text, const char* buttonText)
{
    SDL_MessageBoxButtonData button = {};
    // Neither the Enter nor the Escape default: only the button or the close box end it.
    button.flags = 0;
    button.buttonid = 1;
    button.text = buttonText;
    SDL_MessageBoxData dialog = {};
    dialog.flags = SDL_MESSAGEBOX_INFORMATION;
    dialog.title = caption;
    dialog.message = text;
    dialog.numbuttons = 1;
    dialog.buttons = &button;
    int pressed = 0;
    return SDL_ShowMessageBox(&dialog, &pressed) == 0;
}
}

void HostTextDialog(const char* caption, const char* text, const char* buttonText)
{
    const std::string lines = WithLinuxLineBreaks(text);
    HostAppendMessageLog(caption, lines.c_str());
    if (CurrentHostBackend() == HostBackend::SDL && ShowSdlDialog(caption, lines.c_str(), buttonText))
        return;
    // No window (null backend, or none could be opened): the text must still reach the user.
    std::fprintf(stdout, "[%s]\n%s\n", caption, lines.c_str());
    std::fflush(stdout);
}
