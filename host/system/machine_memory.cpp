// Linux reports memory in /proc/meminfo; "MemAvailable" already counts the page cache
// that can be reclaimed, which is what a program can still get.
#include "host/system/machine_memory.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// The kB figure of the line "name: value kB", or -1 when the line is missing.
long long ReadField(const char* text, const char* name)
{
    const size_t nameLength = std::strlen(name);
    for (const char* line = text; line && *line;) {
        if (std::strncmp(line, name, nameLength) == 0 && line[nameLength] == ':') {
            long long value = 0;
            if (std::sscanf(line + nameLength + 1, "%lld", &value) == 1 && value >= 0)
                return value;
            return -1;
        }
        line = std::strchr(line, '\n');
        if (line)
            ++line;
    }
    return -1;
}
}

uint64_t ParseAvailableMemory(const char* meminfoText)
{
    if (!meminfoText)
        return 0;
    long long available = ReadField(meminfoText, "MemAvailable");
    if (available < 0)
        available = ReadField(meminfoText, "MemFree");
    const long long swap = ReadField(meminfoText, "SwapFree");
    uint64_t kilobytes = 0;
    if (available > 0)
        kilobytes += static_cast<uint64_t>(available);
    if (swap > 0)
        kilobytes += static_cast<uint64_t>(swap);
    return kilobytes * 1024u;
}

uint64_t HostAvailableMemory()
{
    FILE* file = std::fopen("/proc/meminfo", "r");
    if (!file)
        return 0;
    std::string text;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    std::fclose(file);
    return ParseAvailableMemory(text.c_str());
}
