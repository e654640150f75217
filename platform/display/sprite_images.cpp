// The images of sprite bitmaps. On the front-end display each bitmap is a surface of the
// library's drawing device, loaded from its image file; on the in-game display it is a
// texture id of the library. Lost surfaces are restored and reloaded from their files;
// every retry is bounded, so a surface that never comes back ends the draw.
#include "platform/display/sprite_images.h"

#include "host/window/bmp.h"
#include "host/system/clock.h"
#include "host/window/message_box.h"
#include "host/window/palette.h"
#include "host/window/surface.h"
#include "platform/display/display.h"
#include "platform/display/display_modes.h"
#include "platform/display/drawing.h"
#include "platform/core/install_paths.h"
#include "platform/display/library_entries.h"
#include "platform/core/little_endian.h"
#include "platform/display/main_window.h"
#include "platform/display/sprite_sets.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// In library mode texture id 0 is a sheet like any other (names the texture list does
// not hold fall back to it), so only a front-end bitmap can lack its image.
bool CanDraw(const SpriteFrame* frame)
{
    if (!TheDisplay || !frame || (TheDisplay->flags & Inactive) || !frame->bitmap)
        return false;
    return !TheDisplay->backBuffer || frame->bitmap->surface != nullptr;
}

void Report(const char* caption, const std::string& text)
{
    FlipToGdi();
    HostMessageBox(caption, text.c_str());
}

// Graphics root + the depth's folder + name + ".BMP"; empty when it does not fit.
std::string ImagePath(const char* name)
{
    const char* root = GetDataRoot(DATA_GFX2);
    const char* dir = GetGfxDir();
    if (!root || !dir || !name)
        return std::string();
    char path[PATH_BUFFER_SIZE];
    if (std::snprintf(path, sizeof path, "%s%s%s.BMP", root, dir, name) >= static_cast<int>(sizeof path))
        return std::string();
    return path;
}

uint32_t Pack565(const uint8_t* rgb)
{
    return HostPack565(rgb[0], rgb[1], rgb[2]);
}

// The image onto the surface at (0, 0): indices stay indices on a palette surface,
// 5-6-5 pixels stay pixels; across depths the colours go through the image's colour
// table or the display's palette.
void CopyImage(const HostImage& image, HostSurface* surface)
{
    HostSurfaceDesc desc{};
    if (HostGetSurfaceDesc(surface, &desc) != DD_OK)
        return;
    void* pixels = nullptr;
    int32_t pitch = 0;
    if (HostLockSurface(surface, &pixels, &pitch) != DD_OK) {
        Report("ERROR Screen", "Cannot Get DC for surface to lock it down");
        return;
    }
    const int w = image.width < desc.width ? image.width : desc.width;
    const int h = image.height < desc.height ? image.height : desc.height;
    const bool eightBitSurface = desc.pixelFormat.rgbBitCount == 8;
    for (int y = 0; y < h; y++) {
        uint8_t* row = static_cast<uint8_t*>(pixels) + (static_cast<size_t>(y) * pitch);
        for (int x = 0; x < w; x++) {
            const size_t at = (static_cast<size_t>(y) * image.width) + x;
            if (eightBitSurface) {
                if (image.bitsPerPixel == 8) {
                    row[x] = image.indices[at];
                } else {
                    const uint16_t p = image.pixels[at];
                    const int r = ((p >> 11) & 0x1F) << 3, g = ((p >> 5) & 0x3F) << 2, b = (p & 0x1F) << 3;
                    row[x] = static_cast<uint8_t>(
                        TheDisplay ? NearestPaletteIndex(TheDisplay->paletteEntries, r, g, b) : 0);
                }
            } else {
                const uint16_t p = image.bitsPerPixel == 16 ? image.pixels[at]
                                                            : static_cast<uint16_t>(Pack565(image.colours[image.indices[at]]));
                WriteU16(row + (x * 2), p);
            }
        }
    }
    (void)HostUnlockSurface(surface);
}

// Reads the bitmap's image file; reports with the given message format on failure.
bool ReadImage(const SpriteBitmap* bitmap, HostImage* image, const char* format)
{
    const std::string path = ImagePath(bitmap->name);
    if (!path.empty() && HostReadBmp(path.c_str(), image, nullptr) == HostBmpResult::OK)
        return true;
    char text[PATH_BUFFER_SIZE + 64];
    std::snprintf(text, sizeof text, format, path.empty() ? bitmap->name : path.c_str());
    Report("ERROR: Load Bitmap", text);
    return false;
}

}  // namespace

uint32_t FindInGameTextureId(const char* name)
{
    const TextureListEntry* entry = name ? FindTextureId(name, InGameTextureTable) : nullptr;
    return entry ? static_cast<uint32_t>(entry->id) : 0;
}

void CopyBitmapToSurface(const HostImage& image, SpriteBitmap* bitmap)
{
    if (!bitmap->surface)
        return;
    if (HostRestoreSurface(bitmap->surface) == DD_OK || HostIsSurfaceLost(bitmap->surface) == DD_OK)
        CopyImage(image, bitmap->surface);
}

void LoadSpriteBitmap(SpriteBitmap* bitmap)
{
    bitmap->surface = nullptr;
    bitmap->textureId = 0;
    if (!TheDisplay)
        return;
    if (!TheDisplay->directDraw) {
        bitmap->textureId = FindInGameTextureId(bitmap->name);
        return;
    }
    HostImage image;
    if (!ReadImage(bitmap, &image, "Cannot Load Bitmap File Resource '%s'"))
        return;
    const bool canBlit = (TheDisplay->driverCaps.caps & HOST_CAPS_BLT) != 0;
    HostSurface* surface = nullptr;
    if (HostCreateOffscreenSurface(TheDisplay->directDraw, image.width, image.height,
                                   canBlit ? 0 : HOST_SURFACE_SYSTEM_MEMORY, &surface) != DD_OK || !surface) {
        Report("ERROR: Load Bitmap", std::string("Cannot Create Surface for \n") + bitmap->name);
        return;
    }
    bitmap->surface = surface;
    CopyBitmapToSurface(image, bitmap);
}

void ReleaseSpriteBitmap(SpriteBitmap* bitmap)
{
    // Surfaces go whatever display is up now: they outlive their device until released.
    if (bitmap->surface)
        (void)HostReleaseSurface(bitmap->surface);
    bitmap->surface = nullptr;
    bitmap->textureId = 0;
}

int RestoreSpriteBitmap(SpriteBitmap* bitmap)
{
    if (!bitmap || !bitmap->surface)
        return 1;
    const HostResult result = HostRestoreSurface(bitmap->surface);
    if (result == DD_OK) {
        HostImage image;
        if (!ReadImage(bitmap, &image, "Cannot Load Bitmap '%s' to Restore Image")) {
            // Reported once: without its file the bitmap has no image any more, and the
            // draws that meet it do nothing rather than ask again every frame.
            ReleaseSpriteBitmap(bitmap);
            return 1;
        }
        CopyBitmapToSurface(image, bitmap);
        return 0;
    }
    if (result == DDERR_UNSUPPORTED || result == DDERR_WRONGMODE || result == DDERR_IMPLICITLYCREATED) {
        ReleaseSpriteBitmap(bitmap);
        LoadSpriteBitmap(bitmap);
        return 0;
    }
    return 1;
}

int RecoverSurfaceError(const SpriteFrame* frame, int32_t result)
{
    if (result == DD_OK || !TheDisplay || (TheDisplay->flags & Inactive))
        return 0;
    if (result == DDERR_SURFACELOST || result == DDERR_WRONGMODE) {
        PumpMessages();
        HostSleep(5);
        if (TheDisplay->primarySurface && HostIsSurfaceLost(TheDisplay->primarySurface) != DD_OK &&
            HostRestoreSurface(TheDisplay->primarySurface) == DD_OK && TheDisplay->backBuffer)
            (void)HostRestoreSurface(TheDisplay->backBuffer);
        if (frame && frame->bitmap)
            RestoreSpriteBitmap(frame->bitmap);
        return 1;
    }
    if (result == DDERR_SURFACEBUSY || result == DDERR_WASSTILLDRAWING)
        return 1;
    if (result == DDERR_UNSUPPORTED) {
        Report("ERROR: Load Bitmap", "Unsupported Operartion");
        return 0;
    }
    return 0;
}

int PrepareKeyedSource(const SpriteFrame* frame)
{
    HostSurface* surface = frame->bitmap->surface;
    for (int tries = 0; HostIsSurfaceLost(surface) != DD_OK; tries++) {
        if (tries >= SURFACE_RETRY_LIMIT || !RecoverSurfaceError(frame, DDERR_SURFACELOST))
            return 0;
        surface = frame->bitmap->surface;
        if (!surface)
            return 0;
    }
    for (int tries = 0;; tries++) {
        const HostResult r = HostSetColorKey(surface, frame->colourKey, frame->colourKey);
        if (r == DD_OK)
            return 1;
        if (tries >= SURFACE_RETRY_LIMIT || !RecoverSurfaceError(frame, r))
            return 0;
    }
}

namespace {

// Front end, own size: cut at the display edges, then copied without waiting; a busy
// blitter or a lost surface is met by a bounded number of retries.
void DrawOwnSize(const SpriteFrame* frame, int x, int y, bool keyed)
{
    if (keyed && !PrepareKeyedSource(frame))
        return;
    SpriteRect cut = frame->source;
    ClipBltRect(x, y, &cut);
    if (cut.right <= cut.left || cut.bottom <= cut.top)
        return;
    const HostRect source{cut.left, cut.top, cut.right, cut.bottom};
    const int dx = x > 0 ? x : 0;
    const int dy = y > 0 ? y : 0;
    for (int tries = 0;; tries++) {
        if (!frame->bitmap->surface)
            return;
        const HostResult r = HostBltFast(TheDisplay->backBuffer, dx, dy, frame->bitmap->surface, &source,
                                         keyed ? HOST_BLTFAST_SRCCOLORKEY : HOST_BLTFAST_NOCOLORKEY);
        if (r == DD_OK || tries >= SURFACE_RETRY_LIMIT || !RecoverSurfaceError(frame, r))
            return;
    }
}

void DrawStretched(const SpriteFrame* frame, int x, int y, int w, int h, bool keyed)
{
    if (keyed && !PrepareKeyedSource(frame))
        return;
    // The far corner in wide arithmetic, so that no size a caller passes overflows it.
    const int64_t right = static_cast<int64_t>(x) + w;
    const int64_t bottom = static_cast<int64_t>(y) + h;
    if (right < INT32_MIN || bottom < INT32_MIN)
        return;
    const HostRect dest{x, y, static_cast<int32_t>(right < TheDisplay->width ? right : TheDisplay->width - 1),
                        static_cast<int32_t>(bottom < TheDisplay->height ? bottom : TheDisplay->height - 1)};
    const HostRect source{frame->source.left, frame->source.top, frame->source.right, frame->source.bottom};
    for (int tries = 0;; tries++) {
        if (!frame->bitmap->surface)
            return;
        const HostResult r = HostBlt(TheDisplay->backBuffer, &dest, frame->bitmap->surface, &source,
                                     keyed ? HOST_BLT_KEYSRC : 0, 0);
        if (r == DD_OK || tries >= SURFACE_RETRY_LIMIT || !RecoverSurfaceError(frame, r))
            return;
    }
}

void DrawThroughLibrary(const SpriteFrame* frame, int x, int y, int dw, int dh, bool keyed)
{
    const float left = static_cast<float>(frame->source.left);
    const float top = static_cast<float>(frame->source.top);
    const float u1 = left + static_cast<float>(frame->width);
    const float v1 = top + static_cast<float>(frame->height);
    const float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    const float x1 = x0 + static_cast<float>(dw), y1 = y0 + static_cast<float>(dh);
    const TexturedVertex vertices[4] = {
        {x0, y0, left, top}, {x1, y0, u1, top}, {x1, y1, u1, v1}, {x0, y1, left, v1}};
    if (LibraryEntries.DrawXTexture_)
        LibraryEntries.DrawXTexture_(vertices, 4, static_cast<int>(frame->bitmap->textureId), keyed ? 1 : 0);
}

}  // namespace

void DrawSprite(const SpriteFrame* frame, int x, int y)
{
    if (!CanDraw(frame))
        return;
    if (TheDisplay->backBuffer)
        DrawOwnSize(frame, x, y, false);
    else
        DrawThroughLibrary(frame, x, y, frame->width, frame->height, false);
}

void DrawSpriteKeyed(const SpriteFrame* frame, int x, int y)
{
    if (!CanDraw(frame))
        return;
    if (TheDisplay->backBuffer)
        DrawOwnSize(frame, x, y, true);
    else
        DrawThroughLibrary(frame, x, y, frame->width, frame->height, true);
}

void DrawSpriteStretched(const SpriteFrame* frame, int x, int y, int w, int h)
{
    if (!CanDraw(frame))
        return;
    if (TheDisplay->backBuffer)
        DrawStretched(frame, x, y, w, h, false);
    else
        DrawThroughLibrary(frame, x, y, w, h, false);
}

void DrawSpriteStretchedKeyed(const SpriteFrame* frame, int x, int y, int w, int h)
{
    if (!CanDraw(frame))
        return;
    if (TheDisplay->backBuffer)
        DrawStretched(frame, x, y, w, h, true);
    else
        DrawThroughLibrary(frame, x, y, w, h, true);
}
