// The renderer's hold on the back buffer. The colour-to-index table is rebuilt only when
// the display's palette changes, so that 8-bit frames cost no more than 16-bit ones.
#include "scene/raster/render_surface.h"

namespace {

struct SurfaceStore {
    std::vector<float> depth;
    std::vector<uint8_t> toIndex;
    // The palette toIndex was built from; 8-bit surfaces also point at it to turn pixels back into
    // colours.
    uint32_t palette[256] = {};
    bool tableValid = false;
    bool locked = false;
    std::vector<uint8_t> scratch;  // a screen-sized target that is never shown
    bool scratchLocked = false;
};

SurfaceStore Store;

void RefreshIndexTable()
{
    uint32_t palette[256];
    SceneReadPalette(palette);
    if (Store.tableValid && std::memcmp(palette, Store.palette, sizeof palette) == 0)
        return;
    std::memcpy(Store.palette, palette, sizeof palette);
    Store.toIndex.resize(32768);
    for (int i = 0; i < 32768; ++i) {
        // Widens 5 bits to 8 so that the ends meet: 31 gives 255, 16 gives 131. The index layout,
        // with red in bits 10 to 14, must match RenderSurface::Pack.
        const int r = ((i >> 10) & 0x1F) * 255 / 31;
        const int g = ((i >> 5) & 0x1F) * 255 / 31;
        const int b = (i & 0x1F) * 255 / 31;
        Store.toIndex[i] = static_cast<uint8_t>(SceneNearestIndex(palette, r, g, b));
    }
    Store.tableValid = true;
}

}  // namespace

int BeginRender(RenderSurface* surface)
{
    *surface = RenderSurface{};
    // One lock covers both kinds of render, so a second begin is refused until EndRender.
    if (Store.locked || !SceneLockTarget(&surface->target))
        return 0;
    Store.locked = true;
    const size_t pixels = static_cast<size_t>(surface->target.width) * surface->target.height;
    // Zeros, meaning infinitely far, are written only when the pixel count changes; otherwise the
    // depths of the last render are still there.
    if (Store.depth.size() != pixels)
        Store.depth.assign(pixels, 0.0f);
    surface->depth = Store.depth.data();
    surface->bitsPerPixel = surface->target.bitsPerPixel == 8 ? 8 : 16;
    if (surface->bitsPerPixel == 8) {
        RefreshIndexTable();
        surface->toIndex = Store.toIndex.data();
        surface->palette = Store.palette;
    }
    return 1;
}

// Lends out memory of its own in place of the back buffer but shares the depth buffer, which is
// why the two kinds cannot be open together.
int BeginScratchRender(RenderSurface* surface)
{
    *surface = RenderSurface{};
    if (Store.locked || Scene.width <= 0 || Scene.height <= 0)
        return 0;
    const int bits = Scene.bitsPerPixel == 8 ? 8 : 16;
    const int32_t pitch = Scene.width * (bits / 8);
    const size_t pixels = static_cast<size_t>(Scene.width) * Scene.height;
    Store.scratch.resize(static_cast<size_t>(pitch) * Scene.height);
    surface->target.pixels = Store.scratch.data();
    surface->target.pitch = pitch;
    surface->target.width = Scene.width;
    surface->target.height = Scene.height;
    surface->target.bitsPerPixel = bits;
    Store.locked = true;
    // Tells EndRender that no back buffer was locked, so SceneUnlockTarget must not be called.
    Store.scratchLocked = true;
    if (Store.depth.size() != pixels)
        Store.depth.assign(pixels, 0.0f);
    surface->depth = Store.depth.data();
    surface->bitsPerPixel = bits;
    if (bits == 8) {
        RefreshIndexTable();
        surface->toIndex = Store.toIndex.data();
        surface->palette = Store.palette;
    }
    return 1;
}

void EndRender()
{
    if (!Store.locked)
        return;
    Store.locked = false;
    if (Store.scratchLocked)
        Store.scratchLocked = false;
    else
        SceneUnlockTarget();
}

uint32_t LibraryColourToRgb(int value)
{
    if (Scene.bitsPerPixel == 8) {
        if (!Store.tableValid)
            RefreshIndexTable();
        return Store.palette[value & 0xFF];
    }
    const uint32_t v = static_cast<uint32_t>(value) & 0xFFFF;
    const uint32_t r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, b = v & 0x1F;
    // Repeats the top bits in the freed low ones so that full strength stays full: 5-bit 31
    // becomes 248 | 7 = 255, and 16 becomes 132.
    return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}

size_t RenderSurfaceBytes()
{
    return (Store.depth.capacity() * sizeof(float)) + Store.toIndex.capacity() + Store.scratch.capacity();
}

void FreeRenderSurface()
{
    // Clears the lock flags without unlocking the target, so end any render first; depth and table
    // pointers in earlier surfaces go stale.
    Store = SurfaceStore{};
}
