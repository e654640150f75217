// Palettes of 256 colours for the palette surfaces of host/window/surface.h. A palette surface
// shows, and is presented through, the palette attached to it; the system-palette steps
// of a desktop with 256 colours have no meaning here.
#pragma once

#include "host/system/result_codes.h"

#include <cstdint>

struct HostDrawDevice;
struct HostSurface;
struct HostPalette;

// Palettes of 256 entries; a surface shows (and is presented through) its attached palette.
struct HostPaletteEntry {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t flags;
};
[[nodiscard]] HostResult HostCreatePalette(HostDrawDevice* device, const HostPaletteEntry* entries256,
                                           HostPalette** palette);
[[nodiscard]] HostResult HostReleasePalette(HostPalette* palette);  // accepts null
[[nodiscard]] HostResult HostSetPaletteEntries(HostPalette* palette, int start, int count,
                                               const HostPaletteEntry* entries);
[[nodiscard]] HostResult HostGetPaletteEntries(HostPalette* palette, int start, int count, HostPaletteEntry* entries);
// Attaches (null detaches) a palette to a palette surface (DDERR_NOTPALETTIZED otherwise).
[[nodiscard]] HostResult HostAttachPalette(HostSurface* surface, HostPalette* palette);
// The attached palette, or DDERR_NOPALETTEATTACHED. The caller does not release it.
[[nodiscard]] HostResult HostGetSurfacePalette(HostSurface* surface, HostPalette** palette);

