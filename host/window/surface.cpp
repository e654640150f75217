/*
 * Keeps drawing surfaces as byte buffers in memory and does fills, copies, bitmap loads and RGB
 * conversion on them in software. A device lists its surfaces under surfacesLock: NewSurface adds
 * to the list, FreeSurface takes off it, and the device is deleted once it is both destroyed and
 * out of surfaces. A blit first checks surface state, rectangles and the busy counter, because
 * Copy, Fill and the pixel helpers check no bounds themselves. Presenting and reading out both
 * pick a palette and then go through ToRgbPixels, which handles either depth.
 */
#include "host/window/surface.h"

#include "host/window/surface_local.h"
#include "host/window/window.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Bounds each side, so at 16 bits a row is at most 16384 bytes and a whole buffer at most
// 134217728 bytes, which fits in 32 bits.
constexpr int MAX_SURFACE_SIDE = 8192;
// A figure for the caps report only; creating surfaces takes nothing off it.
constexpr uint32_t VIDEO_MEMORY_BYTES = 16u * 1024u * 1024u;

bool DepthSupported(int bitsPerPixel)
{
    return bitsPerPixel == 8 || bitsPerPixel == 16;
}

// Checks nothing: callers have already bounded the size. The depth comes from the device, so
// surfaces of one device share a pixel format.
HostSurface* NewSurface(HostDrawDevice* device, int width, int height, uint32_t caps)
{
    HostSurface* surface = new HostSurface{};
    surface->device = device;
    surface->width = width;
    surface->height = height;
    surface->bitsPerPixel = device->bitsPerPixel;
    // Rows are packed without padding: 640 pixels at 16 bits give a pitch of 1280 bytes.
    surface->pitch = width * (device->bitsPerPixel / 8);
    surface->caps = caps;
    surface->pixels.assign(static_cast<size_t>(surface->pitch) * static_cast<size_t>(height), 0);
    // The lock covers only the list, which other threads may be changing; nobody else can know the
    // new surface yet, so it is built outside.
    std::lock_guard<std::mutex> hold(device->surfacesLock);
    device->surfaces.push_back(surface);
    return surface;
}

// The device goes with its last surface once destroyed; the lock is let go before that.
void FreeDeviceIfDone(HostDrawDevice* device)
{
    // Decided under the lock but acted on after it: deleting inside the block would destroy the
    // mutex that the guard still has to unlock.
    bool done;
    {
        std::lock_guard<std::mutex> hold(device->surfacesLock);
        done = device->destroyed && device->surfaces.empty();
    }
    if (done)
        delete device;
}

// Takes the surface off the device's list, clears what refers to it, then frees it. The device
// pointer is saved first because it is needed after the delete, and FreeDeviceIfDone comes last
// because it may delete the device.
void FreeSurface(HostSurface* surface)
{
    HostDrawDevice* device = surface->device;
    {
        std::lock_guard<std::mutex> hold(device->surfacesLock);
        auto& list = device->surfaces;
        list.erase(std::remove(list.begin(), list.end(), surface), list.end());
    }
    // Lets a new screen pair be created later, and keeps the palette fallback of the RGB
    // conversions from reading a freed surface.
    if (device->primary == surface)
        device->primary = nullptr;
    HostDropPaletteReference(surface->palette);
    delete surface;
    FreeDeviceIfDone(device);
}

HostRect WholeOf(const HostSurface* surface)
{
    return HostRect{0, 0, surface->width, surface->height};
}

// The strict comparisons refuse empty and inverted rectangles, while right and bottom may equal
// the size because they are exclusive. On a surface 640 wide, left 639 with right 640 passes and
// 640 with 640 does not. Nothing is subtracted, so extreme values cannot overflow.
bool RectInside(const HostRect& rect, const HostSurface* surface)
{
    return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
           rect.right <= surface->width && rect.bottom <= surface->height;
}

// A surface that can take part in a blit now, or the reason it cannot.
HostResult Usable(const HostSurface* surface)
{
    // Loss is tested first, so a surface that is both lost and locked answers as lost.
    if (surface->lost)
        return DDERR_SURFACELOST;
    if (surface->locked)
        return DDERR_SURFACEBUSY;
    return DD_OK;
}

// Answers a blit without the wait flag while a test keeps the blitter busy.
bool BlitterBusy(HostDrawDevice* device, bool wait)
{
    // A waiting blit goes through without using up the count.
    if (wait || device->busyBlits <= 0)
        return false;
    // With a count of 2, the next two blits without the wait flag are refused and the third is
    // drawn.
    --device->busyBlits;
    return true;
}

// Gives the raw stored value, a palette index or a 5-6-5 pixel. The coordinates must already lie
// inside the surface.
uint32_t PixelAt(const HostSurface* surface, int x, int y)
{
    const uint8_t* row = surface->pixels.data() + static_cast<size_t>(y) * surface->pitch;
    if (surface->bitsPerPixel == 8)
        return row[x];
    uint16_t value;
    // Copying the bytes reads a 16-bit value from the byte buffer without relying on alignment or
    // on pointer casts.
    std::memcpy(&value, row + x * 2, 2);
    return value;
}

// Counterpart of PixelAt: bits above the surface's depth are cut off, and the coordinates are not
// checked.
void PutPixel(HostSurface* surface, int x, int y, uint32_t value)
{
    uint8_t* row = surface->pixels.data() + static_cast<size_t>(y) * surface->pitch;
    if (surface->bitsPerPixel == 8) {
        row[x] = static_cast<uint8_t>(value);
        return;
    }
    const uint16_t pixel = static_cast<uint16_t>(value);
    std::memcpy(row + x * 2, &pixel, 2);
}

// Half-and-half of two 5-6-5 pixels, channel by channel.
uint16_t BlendHalf(uint32_t a, uint32_t b)
{
    // Each channel is summed apart so a carry cannot spill into its neighbour, and odd sums round
    // down. White 0xFFFF over black gives red 15, green 31 and blue 15, which is 0x7BEF.
    const uint32_t red = (((a >> 11) & 0x1F) + ((b >> 11) & 0x1F)) >> 1;
    const uint32_t green = (((a >> 5) & 0x3F) + ((b >> 5) & 0x3F)) >> 1;
    const uint32_t blue = ((a & 0x1F) + (b & 0x1F)) >> 1;
    return static_cast<uint16_t>((red << 11) | (green << 5) | blue);
}

HostResult Fill(HostSurface* dest, const HostRect& rect, uint32_t flags, uint32_t colour)
{
    const bool half = (flags & HOST_BLT_ALPHA_HALF) != 0;
    // Averaging two palette indices would give the index of some unrelated colour, so blending is
    // kept to 5-6-5.
    if (half && dest->bitsPerPixel != 16)
        return DDERR_UNSUPPORTED;
    // Reduces the colour to the surface's depth before blending or storing: 0x12345 becomes 0x2345
    // at 16 bits and 0x45 at 8.
    const uint32_t mask = dest->bitsPerPixel == 8 ? 0xFFu : 0xFFFFu;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            PutPixel(dest, x, y, half ? BlendHalf(PixelAt(dest, x, y), colour & mask) : (colour & mask));
    return DD_OK;
}

// Copies src's rectangle into dest's, scaled by nearest pixel when the sizes differ. The
// source is read from a copy, so a blit within one surface may overlap itself.
// The copy of one size between two surfaces (CheckSource gives them one pixel size), row
// by row: the front end's screens are such blits, every frame.
template <typename Pixel>
void CopySameSize(HostSurface* dest, const HostRect& d, const HostSurface* src, const HostRect& s, bool keyed)
{
    const int width = s.right - s.left;
    const int height = s.bottom - s.top;
    for (int y = 0; y < height; ++y) {
        // The pitch steps over whole rows in bytes, while the left edge is counted in pixels and
        // so is scaled by the pixel size.
        const uint8_t* from = src->pixels.data() + (static_cast<size_t>(s.top + y) * src->pitch) + (s.left * sizeof(Pixel));
        uint8_t* to = dest->pixels.data() + (static_cast<size_t>(d.top + y) * dest->pitch) + (d.left * sizeof(Pixel));
        if (!keyed) {
            // memcpy needs regions that do not overlap; Copy ensures this by coming here only for
            // two different surfaces.
            std::memcpy(to, from, static_cast<size_t>(width) * sizeof(Pixel));
            continue;
        }
        for (int x = 0; x < width; ++x) {
            Pixel value;
            std::memcpy(&value, from + (x * sizeof(Pixel)), sizeof(Pixel));
            // The whole stored value is compared, not its colour channels, and both ends are
            // inside the key. With keyLow above keyHigh nothing matches, so every pixel is copied.
            if (value >= src->keyLow && value <= src->keyHigh)
                continue;
            std::memcpy(to + (x * sizeof(Pixel)), &value, sizeof(Pixel));
        }
    }
}

// Relies on the callers for rectangles inside both surfaces and for equal depths, since values are
// moved without conversion. Unmirrored copies of equal size between two surfaces take the row
// path; the rest go pixel by pixel through a temporary copy of the source.
void Copy(HostSurface* dest, const HostRect& d, const HostSurface* src, const HostRect& s, bool keyed, bool mirror)
{
    const int srcWidth = s.right - s.left;
    const int srcHeight = s.bottom - s.top;
    // A surface copied onto itself must not take this path, because its rows may overlap.
    if (src != dest && !mirror && d.right - d.left == srcWidth && d.bottom - d.top == srcHeight
        && src->bitsPerPixel == dest->bitsPerPixel) {
        if (src->bitsPerPixel == 8)
            CopySameSize<uint8_t>(dest, d, src, s, keyed);
        else
            CopySameSize<uint16_t>(dest, d, src, s, keyed);
        return;
    }
    // Holds the source rectangle alone, so it is indexed from 0 with srcWidth as its row length,
    // whatever the surface's pitch.
    std::vector<uint32_t> source(static_cast<size_t>(srcWidth) * static_cast<size_t>(srcHeight));
    for (int y = 0; y < srcHeight; ++y)
        for (int x = 0; x < srcWidth; ++x)
            source[static_cast<size_t>(y) * srcWidth + x] = PixelAt(src, s.left + x, s.top + y);
    const int destWidth = d.right - d.left;
    const int destHeight = d.bottom - d.top;
    for (int y = 0; y < destHeight; ++y) {
        // Rounds down, and since y stays below destHeight the result stays below srcHeight.
        // Stretching 4 rows to 8, destination row 5 reads 5 * 4 / 8 = row 2 and the last row, 7,
        // reads row 3.
        int sy = static_cast<int>((static_cast<int64_t>(y) * srcHeight) / destHeight);
        // Flipped after scaling, within the source rectangle: of 4 rows, row 0 becomes 3 and row 3
        // becomes 0.
        if (mirror)
            sy = srcHeight - 1 - sy;
        for (int x = 0; x < destWidth; ++x) {
            const int sx = static_cast<int>((static_cast<int64_t>(x) * srcWidth) / destWidth);
            const uint32_t value = source[static_cast<size_t>(sy) * srcWidth + sx];
            // The key belongs to the source. A skipped pixel leaves what the destination already
            // held.
            if (keyed && value >= src->keyLow && value <= src->keyHigh)
                continue;
            PutPixel(dest, d.left + x, d.top + y, value);
        }
    }
}

// Shared by both kinds of blit; dest is read only for its depth. The first failing test decides
// the answer, so a lost source is reported before a wrong format or an absent key.
HostResult CheckSource(const HostSurface* dest, const HostSurface* src, bool keyed)
{
    if (!src)
        return DDERR_INVALIDPARAMS;
    if (HostResult usable = Usable(src); usable != DD_OK)
        return usable;
    if (src->bitsPerPixel != dest->bitsPerPixel)
        return DDERR_INVALIDPIXELFORMAT;
    if (keyed && !src->hasKey)
        return DDERR_NOCOLORKEY;
    return DD_OK;
}

// A 5-6-5 value as 8-bit red, green and blue, each widened by its own top bits.
inline uint32_t Rgb565(uint32_t value)
{
    const uint32_t red = (value >> 11) & 0x1F;
    const uint32_t green = (value >> 5) & 0x3F;
    const uint32_t blue = value & 0x1F;
    // Repeating the top bits below makes the full range reachable: 31 becomes 248 | 7 = 255 rather
    // than 248, 16 becomes 132, and 0 stays 0.
    return (((red << 3) | (red >> 2)) << 16) | (((green << 2) | (green >> 4)) << 8) | ((blue << 3) | (blue >> 2));
}

// The palette matters only at 8 bits; a 5-6-5 value carries its own colour.
uint32_t ToRgb(const HostSurface* surface, uint32_t value, const HostPalette* palette)
{
    if (surface->bitsPerPixel == 16)
        return Rgb565(value);
    if (!palette)
        return 0;
    const HostPaletteEntry& entry = palette->entries[value & 0xFF];
    return (uint32_t{entry.red} << 16) | (uint32_t{entry.green} << 8) | entry.blue;
}

// A row of 5-6-5 values as RGB, eight at a time where the machine has SSE2, with the
// same widening as Rgb565 in every 16-bit lane.
void Rgb565Row(const uint8_t* row, int width, uint32_t* out)
{
    // Shared by both loops: the second takes up where the first stopped. For a width of 21 the
    // wide loop handles pixels 0 to 15 and the plain one 16 to 20; without SSE2 the plain loop
    // does them all.
    int x = 0;
#if defined(__SSE2__)
    const __m128i five = _mm_set1_epi16(0x1F);
    const __m128i six = _mm_set1_epi16(0x3F);
    // Going on only while eight whole pixels remain keeps the 16-byte load and both stores inside
    // the row.
    for (; x + 8 <= width; x += 8) {
        // The unaligned load is needed because rows are packed and may start at an address that is
        // not a multiple of 16.
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + (x * 2)));
        const __m128i r5 = _mm_and_si128(_mm_srli_epi16(v, 11), five);
        const __m128i g6 = _mm_and_si128(_mm_srli_epi16(v, 5), six);
        const __m128i b5 = _mm_and_si128(v, five);
        const __m128i r8 = _mm_or_si128(_mm_slli_epi16(r5, 3), _mm_srli_epi16(r5, 2));
        const __m128i g8 = _mm_or_si128(_mm_slli_epi16(g6, 2), _mm_srli_epi16(g6, 4));
        const __m128i b8 = _mm_or_si128(_mm_slli_epi16(b5, 3), _mm_srli_epi16(b5, 2));
        // Blue in the low byte and green above it, red in the next halfword: 0x00RRGGBB.
        const __m128i gb = _mm_or_si128(b8, _mm_slli_epi16(g8, 8));
        // Interleaving the two halfwords of each pixel yields 32-bit values: the low half gives
        // pixels 0 to 3 and the high half pixels 4 to 7.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_unpacklo_epi16(gb, r8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 4), _mm_unpackhi_epi16(gb, r8));
    }
#endif
    for (; x < width; ++x) {
        uint16_t value;
        std::memcpy(&value, row + (x * 2), 2);
        out[x] = Rgb565(value);
    }
}

// Writes width * height values with no gap between rows, so the caller must supply at least that
// much room. Surface state is left to the callers to check.
void ToRgbPixels(const HostSurface* surface, const HostPalette* palette, uint32_t* pixels)
{
    // Every seen frame passes here: the colours of a palette once, a 5-6-5 row in one go.
    uint32_t colours[256];
    // Resolving the 256 indices once turns each pixel into a plain table read. At 16 bits the
    // table stays unset and is not read.
    if (surface->bitsPerPixel == 8) {
        for (uint32_t v = 0; v < 256; ++v)
            colours[v] = ToRgb(surface, v, palette);
    }
    for (int y = 0; y < surface->height; ++y) {
        const uint8_t* row = surface->pixels.data() + (static_cast<size_t>(y) * surface->pitch);
        uint32_t* out = pixels + (static_cast<size_t>(y) * surface->width);
        if (surface->bitsPerPixel == 8) {
            for (int x = 0; x < surface->width; ++x)
                out[x] = colours[row[x]];
            continue;
        }
        Rgb565Row(row, surface->width, out);
    }
}

}  // namespace

HostDrawDevice* HostCreateDrawDevice(int width, int height, int bitsPerPixel)
{
    if (width <= 0 || height <= 0 || width > MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE ||
        !DepthSupported(bitsPerPixel))
        return nullptr;
    HostDrawDevice* device = new HostDrawDevice{};
    device->width = width;
    device->height = height;
    device->bitsPerPixel = bitsPerPixel;
    return device;
}

// A device with no surfaces is freed here at once. Otherwise it stays allocated, because its
// surfaces still point to it, and FreeSurface deletes it with the last of them.
void HostDestroyDrawDevice(HostDrawDevice* device)
{
    // A second call while remaining surfaces keep the device alive does nothing.
    if (!device || device->destroyed)
        return;
    {
        std::lock_guard<std::mutex> hold(device->surfacesLock);
        device->destroyed = true;
        for (HostSurface* surface : device->surfaces)
            surface->lost = true;
    }
    FreeDeviceIfDone(device);
}

// Affects later caps queries and the default placement of later surfaces; surfaces already made
// keep their caps.
void HostSetDeviceVideoMemory(HostDrawDevice* device, int on)
{
    if (device)
        device->videoMemory = on ? 1 : 0;
}

HostResult HostGetDeviceCaps(HostDrawDevice* device, HostCaps* hardware, HostCaps* emulation)
{
    // Either record may be left out, but not both.
    if (!device || device->destroyed || (!hardware && !emulation))
        return DDERR_INVALIDPARAMS;
    // The palette bit is reported at 8 bits and the alpha bit at 16, in step with Fill, which
    // blends only 16-bit surfaces.
    const uint32_t blitting = HOST_CAPS_BLT | HOST_CAPS_BLTSTRETCH | HOST_CAPS_COLORKEY | HOST_CAPS_BLTCOLORFILL |
                              HOST_CAPS_CANBLTSYSMEM | (device->bitsPerPixel == 8 ? HOST_CAPS_PALETTE : 0u) |
                              (device->bitsPerPixel == 16 ? HOST_CAPS_ALPHA : 0u);
    if (hardware) {
        *hardware = HostCaps{};
        // With video memory off, the hardware record stays zero except for the palette bit at 8
        // bits.
        if (device->videoMemory) {
            hardware->caps = blitting;
            hardware->colourKeyCaps = 1;
            hardware->videoMemoryTotal = VIDEO_MEMORY_BYTES;
            hardware->videoMemoryFree = VIDEO_MEMORY_BYTES;
        } else if (device->bitsPerPixel == 8) {
            hardware->caps = HOST_CAPS_PALETTE;
        }
    }
    if (emulation) {
        *emulation = HostCaps{};
        emulation->caps = blitting;
        emulation->colourKeyCaps = 1;
    }
    return DD_OK;
}

void HostGetDeviceMode(HostDrawDevice* device, int* width, int* height, int* bitsPerPixel)
{
    if (width)
        *width = device ? device->width : 0;
    if (height)
        *height = device ? device->height : 0;
    if (bitsPerPixel)
        *bitsPerPixel = device ? device->bitsPerPixel : 0;
}

HostResult HostFlipToGdiSurface(HostDrawDevice* device)
{
    return device ? DD_OK : DDERR_INVALIDOBJECT;
}

// Once both pointers are known to be usable they are set to null, so a later failure leaves no
// stale surface in them.
HostResult HostCreateScreenSurfaces(HostDrawDevice* device, HostSurface** primary, HostSurface** backBuffer)
{
    if (!primary || !backBuffer)
        return DDERR_INVALIDPARAMS;
    *primary = nullptr;
    *backBuffer = nullptr;
    if (!device || device->destroyed)
        return DDERR_INVALIDOBJECT;
    // Lasts until the pair is released, when FreeSurface clears the device's primary and a new
    // pair may be made.
    if (device->primary)
        return DDERR_PRIMARYSURFACEALREADYEXISTS;
    // The screen pair is marked as video memory even when the device's video memory setting is
    // off.
    const uint32_t memory = HOST_SURFACE_VIDEO_MEMORY;
    HostSurface* front = NewSurface(device, device->width, device->height, HOST_SURFACE_PRIMARY | memory);
    HostSurface* back = NewSurface(device, device->width, device->height, HOST_SURFACE_BACK_BUFFER | memory);
    // The links serve both ways: release and restore reach the back buffer from the front, while
    // the back buffer's link marks it as not releasable alone and leads to the screen's palette.
    front->backBuffer = back;
    back->primary = front;
    device->primary = front;
    *primary = front;
    *backBuffer = back;
    return DD_OK;
}

HostResult HostCreateOffscreenSurface(HostDrawDevice* device, int width, int height, uint32_t memory,
                                      HostSurface** surface)
{
    if (!surface)
        return DDERR_INVALIDPARAMS;
    *surface = nullptr;
    if (!device || device->destroyed)
        return DDERR_INVALIDOBJECT;
    if (width <= 0 || height <= 0)
        return DDERR_INVALIDPARAMS;
    if (width > MAX_SURFACE_SIDE)
        return DDERR_TOOBIGWIDTH;
    if (height > MAX_SURFACE_SIDE)
        return DDERR_TOOBIGHEIGHT;
    // Setting both memory bits at once is refused as well, since only an exact match passes.
    if (memory != 0 && memory != HOST_SURFACE_SYSTEM_MEMORY && memory != HOST_SURFACE_VIDEO_MEMORY)
        return DDERR_INVALIDCAPS;
    // The choice is recorded in the caps alone; the pixels live in the same kind of buffer either
    // way.
    if (memory == 0)
        memory = device->videoMemory ? HOST_SURFACE_VIDEO_MEMORY : HOST_SURFACE_SYSTEM_MEMORY;
    *surface = NewSurface(device, width, height, HOST_SURFACE_OFFSCREEN | memory);
    return DD_OK;
}

HostResult HostReleaseSurface(HostSurface* surface)
{
    if (!surface)
        return DD_OK;
    if (surface->primary)
        return DDERR_IMPLICITLYCREATED;
    // The back buffer goes first, while the front still holds the pointer to it. The front is
    // still on the device's list then, so a destroyed device cannot be freed between the two
    // calls.
    if (surface->backBuffer)
        FreeSurface(surface->backBuffer);
    FreeSurface(surface);
    return DD_OK;
}

// Answers for lost and locked surfaces too, as it reads no pixels.
HostResult HostGetSurfaceDesc(HostSurface* surface, HostSurfaceDesc* desc)
{
    if (!surface || !desc)
        return DDERR_INVALIDPARAMS;
    *desc = HostSurfaceDesc{};
    desc->width = surface->width;
    desc->height = surface->height;
    desc->pitch = surface->pitch;
    desc->caps = surface->caps;
    return HostGetPixelFormat(surface, &desc->pixelFormat);
}

HostResult HostGetPixelFormat(HostSurface* surface, HostPixelFormat* format)
{
    if (!surface || !format)
        return DDERR_INVALIDPARAMS;
    *format = HostPixelFormat{};
    format->size = sizeof(HostPixelFormat);
    format->rgbBitCount = static_cast<uint32_t>(surface->bitsPerPixel);
    // The colour masks stay zero at 8 bits, where a pixel is an index; at 16 bits they name the 5,
    // 6 and 5 bits of red, green and blue.
    if (surface->bitsPerPixel == 8) {
        format->flags = HOST_PF_RGB | HOST_PF_PALETTEINDEXED8;
    } else {
        format->flags = HOST_PF_RGB;
        format->redMask = 0xF800;
        format->greenMask = 0x07E0;
        format->blueMask = 0x001F;
    }
    return DD_OK;
}

// Hands out the surface's own buffer, not a copy, so writes show at once. The caller must step
// rows by the returned pitch, and must not use the pointer after the surface is released.
HostResult HostLockSurface(HostSurface* surface, void** pixels, int32_t* pitch)
{
    if (!surface || !pixels || !pitch)
        return DDERR_INVALIDPARAMS;
    *pixels = nullptr;
    if (HostResult usable = Usable(surface); usable != DD_OK)
        return usable;
    surface->locked = true;
    *pixels = surface->pixels.data();
    *pitch = surface->pitch;
    return DD_OK;
}

HostResult HostUnlockSurface(HostSurface* surface)
{
    if (!surface)
        return DDERR_INVALIDPARAMS;
    // Loss is not tested here, so a surface lost while locked can still be unlocked.
    if (!surface->locked)
        return DDERR_NOTLOCKED;
    surface->locked = false;
    return DD_OK;
}

HostResult HostIsSurfaceLost(HostSurface* surface)
{
    if (!surface)
        return DDERR_INVALIDPARAMS;
    return surface->lost ? DDERR_SURFACELOST : DD_OK;
}

HostResult HostRestoreSurface(HostSurface* surface)
{
    if (!surface)
        return DDERR_INVALIDPARAMS;
    // Reading the device is valid even after its destruction, because it is not freed while a
    // surface of it remains.
    if (surface->device->destroyed || surface->bitsPerPixel != surface->device->bitsPerPixel)
        return DDERR_WRONGMODE;
    // A back buffer comes back with its primary surface.
    if (surface->primary && surface->primary->lost)
        return DDERR_IMPLICITLYCREATED;
    // A surface that is not lost keeps its pixels and any lock it has.
    if (!surface->lost)
        return DD_OK;
    surface->lost = false;
    // A lock taken before the loss ends here, so a later unlock answers DDERR_NOTLOCKED.
    surface->locked = false;
    std::fill(surface->pixels.begin(), surface->pixels.end(), 0);
    if (surface->backBuffer && surface->backBuffer->lost) {
        surface->backBuffer->lost = false;
        std::fill(surface->backBuffer->pixels.begin(), surface->backBuffer->pixels.end(), 0);
    }
    return DD_OK;
}

// The bounds are raw pixel values, indices at 8 bits and 5-6-5 at 16, and replace any earlier key.
// Their order is not checked; the key has no effect until a blit asks for it.
HostResult HostSetColorKey(HostSurface* surface, uint32_t low, uint32_t high)
{
    if (!surface)
        return DDERR_INVALIDPARAMS;
    if (surface->lost)
        return DDERR_SURFACELOST;
    surface->hasKey = true;
    surface->keyLow = low;
    surface->keyHigh = high;
    return DD_OK;
}

HostResult HostGetColorKey(HostSurface* surface, uint32_t* low, uint32_t* high)
{
    if (!surface || !low || !high)
        return DDERR_INVALIDPARAMS;
    // Unlike setting a key, reading one also works while the surface is lost.
    if (!surface->hasKey)
        return DDERR_NOCOLORKEY;
    *low = surface->keyLow;
    *high = surface->keyHigh;
    return DD_OK;
}

HostResult HostBlt(HostSurface* dest, const HostRect* destRect, HostSurface* src, const HostRect* srcRect,
                   uint32_t flags, uint32_t fillColour)
{
    if (!dest)
        return DDERR_INVALIDPARAMS;
    if (HostResult usable = Usable(dest); usable != DD_OK)
        return usable;
    const HostRect d = destRect ? *destRect : WholeOf(dest);
    if (!RectInside(d, dest))
        return DDERR_INVALIDRECT;
    // Handled before any look at the source, so a fill ignores src and srcRect.
    if (flags & HOST_BLT_COLORFILL) {
        if (BlitterBusy(dest->device, (flags & HOST_BLT_WAIT) != 0))
            return DDERR_WASSTILLDRAWING;
        return Fill(dest, d, flags, fillColour);
    }
    const bool keyed = (flags & HOST_BLT_KEYSRC) != 0;
    if (HostResult checked = CheckSource(dest, src, keyed); checked != DD_OK)
        return checked;
    const HostRect s = srcRect ? *srcRect : WholeOf(src);
    if (!RectInside(s, src))
        return DDERR_INVALIDRECT;
    // Tested after the checks above, so a blit refused by them does not use up the busy count.
    if (BlitterBusy(dest->device, (flags & HOST_BLT_WAIT) != 0))
        return DDERR_WASSTILLDRAWING;
    Copy(dest, d, src, s, keyed, (flags & HOST_BLT_MIRROR_UP_DOWN) != 0);
    return DD_OK;
}

HostResult HostBltFast(HostSurface* dest, int32_t x, int32_t y, HostSurface* src, const HostRect* srcRect,
                       uint32_t flags)
{
    if (!dest)
        return DDERR_INVALIDPARAMS;
    if (HostResult usable = Usable(dest); usable != DD_OK)
        return usable;
    const bool keyed = (flags & HOST_BLTFAST_SRCCOLORKEY) != 0;
    if (HostResult checked = CheckSource(dest, src, keyed); checked != DD_OK)
        return checked;
    const HostRect s = srcRect ? *srcRect : WholeOf(src);
    if (!RectInside(s, src))
        return DDERR_INVALIDRECT;
    // Summed in 64 bits because x and y come unchecked from the caller: 2147483647 plus a width of
    // 640 would overflow 32 bits and could pass the test below.
    const int64_t right = int64_t{x} + (s.right - s.left);
    const int64_t bottom = int64_t{y} + (s.bottom - s.top);
    // Nothing is clipped: a source 100 wide placed at x 600 on a surface 640 wide ends at 700, so
    // the whole blit is refused.
    if (x < 0 || y < 0 || right > dest->width || bottom > dest->height)
        return DDERR_INVALIDRECT;
    if (BlitterBusy(dest->device, (flags & HOST_BLTFAST_WAIT) != 0))
        return DDERR_WASSTILLDRAWING;
    // Both ends are now known to fit the surface, so narrowing loses nothing. The rectangle has
    // the source's size, so Copy does not scale.
    const HostRect d{x, y, static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
    Copy(dest, d, src, s, keyed, false);
    return DD_OK;
}

// Converts row by row straight into the surface, after checks that settle every size and format
// question before the first write.
HostResult HostCopyDibToSurface(HostSurface* surface, int32_t width, int32_t height, const uint8_t* bits,
                                uint32_t stride, int bitCount, const HostPaletteEntry* colours)
{
    if (!surface || !bits || width < 1 || height < 1)
        return DDERR_INVALIDPARAMS;
    if (HostResult usable = Usable(surface); usable != DD_OK)
        return usable;
    // A smaller bitmap is allowed and leaves the rest of the surface as it was.
    if (width > surface->width || height > surface->height)
        return DDERR_INVALIDRECT;
    if (bitCount != 8 && bitCount != 16 && bitCount != 24)
        return DDERR_INVALIDPARAMS;
    if (bitCount > 8 && surface->bitsPerPixel == 8)
        return DDERR_UNSUPPORTED;
    if (bitCount == 8 && surface->bitsPerPixel == 16 && !colours)
        return DDERR_INVALIDPARAMS;
    // Larger strides are fine and cover row padding: a 24-bit row of 5 pixels needs 15 bytes and
    // is often stored in 16.
    if (stride < static_cast<uint32_t>(width) * static_cast<uint32_t>(bitCount / 8))
        return DDERR_INVALIDPARAMS;
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* in = bits + static_cast<size_t>(row) * stride;
        // Turns the bottom-up rows over within the bitmap's own height: of 3 rows, the first one
        // read lands on row 2 and the last on row 0.
        uint8_t* line = surface->pixels.data() + static_cast<size_t>(height - 1 - row) * surface->pitch;
        // Only 8-bit bitmaps get this far with an 8-bit surface, so the indices are copied
        // unchanged and colours is not used.
        if (surface->bitsPerPixel == 8) {
            std::memcpy(line, in, static_cast<size_t>(width));
            continue;
        }
        uint16_t* out = reinterpret_cast<uint16_t*>(line);
        for (int32_t x = 0; x < width; ++x) {
            uint32_t red;
            uint32_t green;
            uint32_t blue;
            if (bitCount == 8) {
                const HostPaletteEntry& e = colours[in[x]];
                red = e.red;
                green = e.green;
                blue = e.blue;
            } else if (bitCount == 16) {
                // Built from single bytes, low byte first, so bits may start at any address.
                const uint32_t v = uint32_t{in[x * 2]} | (uint32_t{in[x * 2 + 1]} << 8);
                // Each 5-bit channel is moved to the top of 8 bits so that all three formats share
                // the packing below. White 0x7FFF gives 248 three times and is stored as 0xFFDF,
                // since green gets 62.
                red = ((v >> 10) & 0x1F) << 3;
                green = ((v >> 5) & 0x1F) << 3;
                blue = (v & 0x1F) << 3;
            } else {
                // 24-bit pixels are stored blue first.
                blue = in[x * 3];
                green = in[x * 3 + 1];
                red = in[x * 3 + 2];
            }
            // The low bits are dropped, not rounded: red 200, green 100 and blue 50 become 25, 25
            // and 6, stored as 0xCB26.
            out[x] = static_cast<uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
        }
    }
    return DD_OK;
}

HostResult HostSurfaceToRgb(HostSurface* surface, uint32_t* pixels, int capacity)
{
    if (!surface || !pixels)
        return DDERR_INVALIDPARAMS;
    // Capacity counts pixels, not bytes. The comparison is signed, so a negative capacity is
    // refused too.
    if (static_cast<int64_t>(capacity) < int64_t{surface->width} * surface->height)
        return DDERR_INVALIDPARAMS;
    if (surface->lost)
        return DDERR_SURFACELOST;
    // Here a surface's own palette comes first even for a back buffer, whereas presenting prefers
    // the screen's.
    const HostPalette* palette = surface->palette;
    if (!palette && surface->device->primary)
        palette = surface->device->primary->palette;
    ToRgbPixels(surface, palette, pixels);
    return DD_OK;
}

HostResult HostPresentSurface(HostSurface* surface)
{
    if (!surface)
        return DDERR_INVALIDPARAMS;
    // Turning every pixel into RGB is most of a headless frame's cost: only a frame
    // someone sees is converted.
    if (!HostNextFrameSeen()) {
        // Tested on this path as well, so a lost surface gets the same answer whether or not the
        // frame is seen.
        if (surface->lost)
            return DDERR_SURFACELOST;
        return HostPresentUnseenFrame(surface->width, surface->height) ? DD_OK : DDERR_GENERIC;
    }
    if (surface->lost)
        return DDERR_SURFACELOST;
    // A back buffer shows through its screen's palette, as the screen it is flipped to.
    const HostPalette* palette = surface->palette;
    // Only a screen that has a palette overrides; otherwise the back buffer's own one stays in
    // use.
    if (surface->primary && surface->primary->palette)
        palette = surface->primary->palette;
    if (!palette && surface->device->primary)
        palette = surface->device->primary->palette;
    // Kept from frame to frame: every pixel is written, so it is neither freed nor cleared.
    thread_local std::vector<uint32_t> rgb;
    // The vector reallocates only when a frame outgrows its capacity, and being per thread it
    // needs no lock.
    rgb.resize(static_cast<size_t>(surface->width) * static_cast<size_t>(surface->height));
    ToRgbPixels(surface, palette, rgb.data());
    return HostPresentFrame(rgb.data(), surface->width, surface->height) ? DD_OK : DDERR_GENERIC;
}

// A primary surface takes its back buffer along; given a back buffer, only that one is lost.
void HostLoseSurfaceForTest(HostSurface* surface)
{
    if (!surface)
        return;
    surface->lost = true;
    if (surface->backBuffer)
        surface->backBuffer->lost = true;
}

// The device is not marked destroyed, so these surfaces can be restored, unlike those left by
// HostDestroyDrawDevice.
void HostLoseAllSurfacesForTest(HostDrawDevice* device)
{
    if (!device)
        return;
    std::lock_guard<std::mutex> hold(device->surfacesLock);
    for (HostSurface* surface : device->surfaces)
        surface->lost = true;
}

// The count belongs to the device, so blits to any of its surfaces draw on it. A negative count is
// stored as 0, meaning not busy.
void HostSetBlitterBusyForTest(HostDrawDevice* device, int count)
{
    if (device)
        device->busyBlits = count < 0 ? 0 : count;
}
