// The records behind the handles of surface.h and palette.h, shared by their two sources.
// Only host/ sources include this.
#pragma once

#include "host/window/palette.h"
#include "host/window/surface.h"

#include <mutex>
#include <vector>

struct HostPalette {
    HostPaletteEntry entries[256];
    int references;  // the creator's and one per surface it is attached to
};

struct HostDrawDevice {
    int width;
    int height;
    int bitsPerPixel;
    int videoMemory;
    bool destroyed;
    int busyBlits;
    HostSurface* primary;
    // A worker may make a surface (a movie's frame) while the main thread makes or frees
    // others: every change and walk of the list holds the lock.
    std::mutex surfacesLock;
    std::vector<HostSurface*> surfaces;  // every surface not yet released
};

struct HostSurface {
    HostDrawDevice* device;
    int width;
    int height;
    int bitsPerPixel;
    int32_t pitch;
    uint32_t caps;
    std::vector<uint8_t> pixels;
    bool lost;
    bool locked;
    bool hasKey;
    uint32_t keyLow;
    uint32_t keyHigh;
    HostPalette* palette;
    HostSurface* backBuffer;  // of a primary surface
    HostSurface* primary;     // of a back buffer
};

// Drops one reference of a palette, freeing it with the last.
void HostDropPaletteReference(HostPalette* palette);
