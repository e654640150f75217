// What the machine says about its memory.
#pragma once

#include <cstdint>

// Available physical memory plus free swap, in bytes; 0 when the machine will not say.
uint64_t HostAvailableMemory();

// The same figure from the text of /proc/meminfo ("MemAvailable" + "SwapFree", in kB);
// 0 when neither line is there.
uint64_t ParseAvailableMemory(const char* meminfoText);
