#include "platform/sprite_sets.h"

#include "platform/little_endian.h"
#include "platform/memory.h"

#include <cstring>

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
    const uint64_t bitmapsAt = SPRITE_SET_HEADER_SIZE + (static_cast<uint64_t>(frameCount) * SPRITE_FRAME_RECORD_SIZE);
    const uint64_t namesAt = bitmapsAt + (static_cast<uint64_t>(bitmapCount) * SPRITE_BITMAP_RECORD_SIZE);
    if (namesAt > size)
        return fail("frame or bitmap records beyond the end of the file");
    for (uint32_t f = 0; f < frameCount; f++) {
        const uint32_t index = ReadU32(block + SPRITE_SET_HEADER_SIZE + (f * SPRITE_FRAME_RECORD_SIZE));
        if (index >= bitmapCount)
            return fail("a frame names a bitmap the file does not have");
    }
    // Each name must end inside the block.
    uint64_t at = namesAt;
    for (uint32_t b = 0; b < bitmapCount; b++) {
        const void* end = at < size ? std::memchr(block + at, 0, size - at) : nullptr;
        if (!end)
            return fail("bitmap names beyond the end of the file");
        at = static_cast<uint64_t>(static_cast<const uint8_t*>(end) - block) + 1;
    }

    SpriteSet* set = new SpriteSet{};
    set->frameCount = frameCount;
    set->bitmapCount = bitmapCount;
    set->frames = new SpriteFrame[frameCount > 0 ? frameCount : 1]{};
    set->bitmaps = new SpriteBitmap[bitmapCount > 0 ? bitmapCount : 1]{};
    const char* name = reinterpret_cast<const char*>(block + namesAt);
    for (uint32_t b = 0; b < bitmapCount; b++) {
        // The file's surface value means nothing here: images are loaded afresh.
        set->bitmaps[b] = SpriteBitmap{name, nullptr, 0};
        name += std::strlen(name) + 1;
    }
    for (uint32_t f = 0; f < frameCount; f++) {
        const uint8_t* r = block + SPRITE_SET_HEADER_SIZE + (f * SPRITE_FRAME_RECORD_SIZE);
        SpriteFrame& frame = set->frames[f];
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

void OwnedPointerInit(OwnedPointer* holder)
{
    holder->first = nullptr;
}

void OwnedPointerFree(OwnedPointer* holder)
{
    if (holder->first)
        MemFree(holder->first);
    holder->first = nullptr;
}
