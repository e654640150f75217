/*
 * Loads sprite sets, checks them and cuts their rectangles for drawing. ParseSpriteSet validates a
 * whole file block and builds the frame and bitmap tables from it; LoadSpriteSet then has each
 * bitmap's image loaded and checks the frames against the real image sizes. Bitmap names point
 * into the block, so the set keeps the block until FreeSpriteSet. ClipBltRect trims a source
 * rectangle to the display, and the holder and backdrop functions add a folder prefix to a name
 * before loading.
 */
#include "platform/display/sprite_sets.h"

#include "frontend/shell/backdrop.h"
#include "host/system/files.h"
#include "host/window/message_box.h"
#include "host/window/surface.h"
#include "platform/display/display.h"
#include "platform/core/install_paths.h"
#include "platform/core/little_endian.h"
#include "platform/core/memory.h"
#include "platform/display/sprite_images.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Inside a bitmap of the given size, corners in order (an empty frame is allowed).
bool FrameFits(const SpriteRect& r, int64_t width, int64_t height)
{
    // Right and bottom may equal the size: a frame from 0 to 64 fits a bitmap 64 wide.
    return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom && r.right <= width &&
           r.bottom <= height;
}

// Every frame of a bitmap whose image is loaded lies inside that image.
bool FramesFitTheirImages(const SpriteSet* set)
{
    for (uint32_t f = 0; f < set->frameCount; f++) {
        const SpriteFrame& frame = set->frames[f];
        HostSurfaceDesc desc{};
        // Bitmaps without a surface, as on the in-game display or after a failed image load, have
        // no size to compare with and are passed over.
        if (!frame.bitmap->surface || HostGetSurfaceDesc(frame.bitmap->surface, &desc) != DD_OK)
            continue;
        if (!FrameFits(frame.source, desc.width, desc.height))
            return false;
    }
    return true;
}

int64_t Clamp(int64_t value, int64_t low, int64_t high)
{
    return value < low ? low : (value > high ? high : value);
}

}  // namespace

// On success the set takes over the block; on null the block still belongs to the caller. Every
// check comes before the first allocation, so a failure has nothing to undo. The block holds the
// header, the frame records, the bitmap records and then the zero-terminated names.
SpriteSet* ParseSpriteSet(uint8_t* block, uint32_t size, const char** error)
{
    auto fail = [&](const char* reason) -> SpriteSet* {
        if (error)
            *error = reason;
        return nullptr;
    };
    if (!block || size < SPRITE_SET_HEADER_SIZE)
        return fail("shorter than its header");
    const uint16_t frameCount = ReadU16(block);
    const uint16_t bitmapCount = ReadU16(block + 2);
    // The offsets are summed in 64 bits, so they cannot wrap and slip under the size test.
    const uint64_t bitmapsAt = SPRITE_SET_HEADER_SIZE + (static_cast<uint64_t>(frameCount) * SPRITE_FRAME_RECORD_SIZE);
    const uint64_t namesAt = bitmapsAt + (static_cast<uint64_t>(bitmapCount) * SPRITE_BITMAP_RECORD_SIZE);
    if (namesAt > size)
        return fail("frame or bitmap records beyond the end of the file");
    for (uint32_t f = 0; f < frameCount; f++) {
        const uint8_t* r = block + SPRITE_SET_HEADER_SIZE + (f * SPRITE_FRAME_RECORD_SIZE);
        // The index is used unchecked when the frames are built below. With no bitmaps, any frame
        // at all is refused.
        if (ReadU32(r) >= bitmapCount)
            return fail("a frame names a bitmap the file does not have");
        // Only the general size limit can be tested here, as no image is loaded yet;
        // FramesFitTheirImages makes the exact test later.
        const SpriteRect source{ReadI32(r + 4), ReadI32(r + 8), ReadI32(r + 12), ReadI32(r + 16)};
        if (!FrameFits(source, SPRITE_MAX_BITMAP_SIDE, SPRITE_MAX_BITMAP_SIDE))
            return fail("a frame lies outside its bitmap");
    }
    // Each name must end inside the block.
    uint64_t at = namesAt;
    for (uint32_t b = 0; b < bitmapCount; b++) {
        const void* end = at < size ? std::memchr(block + at, 0, size - at) : nullptr;
        if (!end)
            return fail("bitmap names beyond the end of the file");
        // Moves just past the terminator. With names "A" and "BC" at 100 in a block of 105 bytes,
        // this goes to 102 and then 105; a third name would fail, since 105 is no longer below the
        // size.
        at = static_cast<uint64_t>(static_cast<const uint8_t*>(end) - block) + 1;
    }

    SpriteSet* set = new SpriteSet{};
    set->frameCount = frameCount;
    set->bitmapCount = bitmapCount;
    set->frames = new SpriteFrame[frameCount > 0 ? frameCount : 1]{};
    set->bitmaps = new SpriteBitmap[bitmapCount > 0 ? bitmapCount : 1]{};
    // The loop above proved a terminator for each name, so strlen below stays inside the block.
    const char* name = reinterpret_cast<const char*>(block + namesAt);
    for (uint32_t b = 0; b < bitmapCount; b++) {
        // The file's surface value means nothing here: images are loaded afresh.
        set->bitmaps[b] = SpriteBitmap{name, nullptr, 0};
        name += std::strlen(name) + 1;
    }
    for (uint32_t f = 0; f < frameCount; f++) {
        const uint8_t* r = block + SPRITE_SET_HEADER_SIZE + (f * SPRITE_FRAME_RECORD_SIZE);
        SpriteFrame& frame = set->frames[f];
        // Frames share bitmaps by pointing into the set's array, which must therefore stay where
        // it is while the set lives.
        frame.bitmap = &set->bitmaps[ReadU32(r)];
        frame.source = SpriteRect{ReadI32(r + 4), ReadI32(r + 8), ReadI32(r + 12), ReadI32(r + 16)};
        frame.colourKey = ReadU32(r + 20);
        frame.width = ReadU16(r + 24);
        frame.height = ReadU16(r + 26);
    }
    set->block = block;
    set->blockSize = size;
    return set;
}

OwnedPointer::~OwnedPointer()
{
    OwnedPointerFree(this);
}

// Overwrites the pointer without freeing it, so it suits only a holder that owns nothing yet.
void OwnedPointerInit(OwnedPointer* holder)
{
    holder->first = nullptr;
}

void OwnedPointerFree(OwnedPointer* holder)
{
    if (holder->first)
        MemFree(holder->first);
    // Clearing makes a second call harmless, such as the destructor's after an explicit free.
    holder->first = nullptr;
}

SpriteSet* LoadSpriteSet(const char* name)
{
    const char* root = GetDataRoot(DATA_GFX2);
    if (!name || !root)
        return nullptr;
    char path[PATH_BUFFER_SIZE];
    // snprintf returns the length it wanted, so a path that would be cut short is treated like a
    // missing file.
    const bool fits = std::snprintf(path, sizeof path, "%s%s.DSL", root, name) < static_cast<int>(sizeof path);
    if (!fits || !HostFileExists(path)) {
        FlipToGdi();
        char text[PATH_BUFFER_SIZE + 32];
        std::snprintf(text, sizeof text, "Cannot Open File '%s'", name);
        HostMessageBox("ERROR: Load Bitmap", text);
        return nullptr;
    }
    uint32_t size = 0;
    uint8_t* block = static_cast<uint8_t*>(LoadFile(path, &size));
    // Stands when no block was read; ParseSpriteSet replaces it with its own reason when it
    // refuses one.
    const char* error = "the file is empty or cannot be read";
    SpriteSet* set = block ? ParseSpriteSet(block, size, &error) : nullptr;
    if (!set) {
        FreeFileData(block);
        FlipToGdi();
        const std::string text = std::string("Damaged Sprite File '") + name + "': " + error;
        HostMessageBox("ERROR: Load Bitmap", text.c_str());
        return nullptr;
    }
    // An image that fails to load does not fail the set: its bitmap just stays without a surface.
    for (uint32_t b = 0; b < set->bitmapCount; b++)
        LoadSpriteBitmap(&set->bitmaps[b]);
    if (!FramesFitTheirImages(set)) {
        // The set owns the block by now, so this frees it too, together with the surfaces already
        // made.
        FreeSpriteSet(set);
        FlipToGdi();
        const std::string text = std::string("Damaged Sprite File '") + name + "': a frame lies outside its bitmap";
        HostMessageBox("ERROR: Load Bitmap", text.c_str());
        return nullptr;
    }
    return set;
}

void FreeSpriteSet(SpriteSet* set)
{
    if (!set)
        return;
    // Surfaces are released first, while the bitmap array that points to them still exists.
    for (uint32_t b = 0; b < set->bitmapCount; b++)
        ReleaseSpriteBitmap(&set->bitmaps[b]);
    FreeFileData(set->block);
    delete[] set->frames;
    delete[] set->bitmaps;
    delete set;
}

// Only the source rectangle changes; the caller must itself draw at 0 where x or y is negative. On
// a display 640 wide, a source from 0 to 64 at x = -10 becomes 10 to 64, and at x = 600 it becomes
// 0 to 40.
void ClipBltRect(int x, int y, SpriteRect* source)
{
    if (!TheDisplay || !source)
        return;
    // Wide arithmetic: no position or rectangle a caller passes can overflow it. A cut
    // that leaves nothing gives an empty rectangle at the left or top.
    int64_t left = source->left;
    int64_t top = source->top;
    int64_t right = source->right;
    int64_t bottom = source->bottom;
    // Taken before any cut, because the right and bottom tests below pair the full size with the
    // uncut position.
    const int64_t w = right - left;
    const int64_t h = bottom - top;
    if (x < 0)
        left -= x;
    if (y < 0)
        top -= y;
    if (static_cast<int64_t>(x) + w > TheDisplay->width)
        right -= (static_cast<int64_t>(x) + w) - TheDisplay->width;
    if (static_cast<int64_t>(y) + h > TheDisplay->height)
        bottom -= (static_cast<int64_t>(y) + h) - TheDisplay->height;
    left = Clamp(left, INT32_MIN, INT32_MAX);
    top = Clamp(top, INT32_MIN, INT32_MAX);
    source->left = static_cast<int32_t>(left);
    source->top = static_cast<int32_t>(top);
    // The lower bound is the new left edge, so a sprite wholly off the display ends up empty, not
    // inverted: at x = -100 a source from 0 to 64 gives left 100 and right 100.
    source->right = static_cast<int32_t>(Clamp(right, left, INT32_MAX));
    source->bottom = static_cast<int32_t>(Clamp(bottom, top, INT32_MAX));
}

// Returns the holder even on failure, so callers have to look at holder->set, which is then null.
SpriteSetHolder* SpriteSetHolderLoad(SpriteSetHolder* holder, const char* name)
{
    holder->set = nullptr;
    char full[SPRITE_SET_HOLDER_NAME_SIZE];
    if (!name || std::snprintf(full, sizeof full, "GFX2\\%s", name) >= static_cast<int>(sizeof full)) {
        FlipToGdi();
        HostMessageBox("ERROR: Load Bitmap", "Sprite set name too long");
        return holder;
    }
    // Each failure has been reported by the loader; a file missing for good ends the tries.
    for (int attempt = 0; attempt < SPRITE_SET_LOAD_TRIES && !holder->set; attempt++)
        holder->set = LoadSpriteSet(full);
    if (!holder->set) {
        FlipToGdi();
        const std::string text = std::string("Cannot Load Sprite Set '") + full + "'";
        HostMessageBox("ERROR: Load Bitmap", text.c_str());
    }
    return holder;
}

// Frees nothing: a loaded set outlives its holder until FreeSpriteSet is called on it.
void SpriteSetHolderDestroy(SpriteSetHolder* /*holder*/)
{
}

// Stores nothing in the loader, which is handed back whether or not the name fitted.
BackdropLoader* BackdropLoaderLoad(BackdropLoader* loader, const char* name)
{
    char full[SPRITE_SET_HOLDER_NAME_SIZE];
    if (!name || std::snprintf(full, sizeof full, "GFX2\\%s", name) >= static_cast<int>(sizeof full)) {
        FlipToGdi();
        HostMessageBox("ERROR: Load Bitmap", "Backdrop name too long");
        return loader;
    }
    LoadBackdrop(full);
    return loader;
}

void BackdropLoaderDestroy(BackdropLoader* /*loader*/)
{
}
