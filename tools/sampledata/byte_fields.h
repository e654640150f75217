// Little-endian fields written at their offsets into a file being built in memory; the
// writer sizes the buffer first.
#pragma once

#include "platform/core/little_endian.h"

#include <cstddef>
#include <cstdint>
#include <vector>

inline void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v)
{
    WriteU16(&b[at], v);
}

inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    WriteU32(&b[at], v);
}
