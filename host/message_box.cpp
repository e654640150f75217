#include "host/message_box.h"

#include "host/backend.h"
#include "host/environment.h"
#include "host/window_local.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {
void AppendEscaped(std::string& out, const char* text)
{
    for (const char* p = text ? text : ""; *p; ++p) {
        switch (*p) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += *p; break;
        }
    }
}

std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        switch (next) {
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: out += next; break;
        }
    }
    return out;
}
}

void HostAppendMessageLog(const char* caption, const char* text)
{
    const char* path = std::getenv(HOST_ENV_MESSAGES);
    if (!path || !*path)
        return;
    std::string line;
    AppendEscaped(line, caption);
    line += '\t';
    AppendEscaped(line, text);
    line += '\n';
    if (FILE* log = std::fopen(path, "ab")) {
        if (std::fwrite(line.data(), 1, line.size(), log) != line.size())
            std::fprintf(stderr, "birdwood: cannot write the message log %s\n", path);
        std::fclose(log);
    } else {
        std::fprintf(stderr, "birdwood: cannot open the message log %s\n", path);
    }
}

std::vector<HostLoggedMessage> HostReadMessageLog(const char* path)
{
    std::vector<HostLoggedMessage> messages;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        messages.push_back({Unescape(line.substr(0, tab)), Unescape(line.substr(tab + 1))});
    }
    return messages;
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
    if (CurrentHostBackend() == HostBackend::SDL) {
        // Without a display the box cannot be shown; standard error already has it.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, SdlMainWindowForMessageBox());
    }
}
