/*
 * Palettes are shared by counting references: creation gives the caller one, each attachment to a
 * surface takes another, and the last drop deletes the palette. A creator may thus release a
 * palette that a surface still shows.
 */
#include "host/window/palette.h"

#include "host/window/surface_local.h"

#include <cstring>

void HostDropPaletteReference(HostPalette* palette)
{
    // Created (1) and attached once (2), a palette survives its release (1) and goes when detached
    // (0).
    if (palette && --palette->references <= 0)
        delete palette;
}

HostResult HostCreatePalette(HostDrawDevice* device, const HostPaletteEntry* entries256, HostPalette** palette)
{
    if (!palette)
        return DDERR_INVALIDPARAMS;
    *palette = nullptr;
    // The output is already null here, so a refused device leaves no stale pointer.
    if (!device || device->destroyed)
        return DDERR_INVALIDOBJECT;
    HostPalette* made = new HostPalette{};
    if (entries256)
        std::memcpy(made->entries, entries256, sizeof made->entries);
    made->references = 1;
    *palette = made;
    return DD_OK;
}

HostResult HostReleasePalette(HostPalette* palette)
{
    HostDropPaletteReference(palette);
    return DD_OK;
}

static bool EntryRangeValid(int start, int count)
{
    // Subtracting avoids overflow in start + count: start 250 allows up to 6 entries, start 256
    // only 0.
    return start >= 0 && count >= 0 && start <= 256 && count <= 256 - start;
}

HostResult HostSetPaletteEntries(HostPalette* palette, int start, int count, const HostPaletteEntry* entries)
{
    // Null entries pass when count is 0, and the copy is then skipped.
    if (!palette || (!entries && count > 0) || !EntryRangeValid(start, count))
        return DDERR_INVALIDPARAMS;
    if (count > 0)
        std::memcpy(palette->entries + start, entries, sizeof(HostPaletteEntry) * count);
    return DD_OK;
}

HostResult HostGetPaletteEntries(HostPalette* palette, int start, int count, HostPaletteEntry* entries)
{
    if (!palette || (!entries && count > 0) || !EntryRangeValid(start, count))
        return DDERR_INVALIDPARAMS;
    if (count > 0)
        std::memcpy(entries, palette->entries + start, sizeof(HostPaletteEntry) * count);
    return DD_OK;
}

HostResult HostAttachPalette(HostSurface* surface, HostPalette* palette)
{
    if (!surface)
        return DDERR_INVALIDPARAMS;
    if (surface->bitsPerPixel != 8)
        return DDERR_NOTPALETTIZED;
    // Attaching the same palette again must not count it twice.
    if (palette == surface->palette)
        return DD_OK;
    if (palette)
        ++palette->references;
    HostDropPaletteReference(surface->palette);
    surface->palette = palette;
    return DD_OK;
}

HostResult HostGetSurfacePalette(HostSurface* surface, HostPalette** palette)
{
    if (!surface || !palette)
        return DDERR_INVALIDPARAMS;
    *palette = surface->palette;
    // With nothing attached the caller gets null as well as the error; no reference is added.
    return surface->palette ? DD_OK : DDERR_NOPALETTEATTACHED;
}
