// Sprite sets: frames cut from bitmaps, listed in a ".DSL" file. On the front-end
// display each bitmap is an image file loaded onto a surface of its own; on the in-game
// display it is a texture the 3D library already holds, named by its texture id.
//
// The file is kept whole in one block; frame and bitmap records are built beside it,
// after every count, name and index has been checked against the file's size.
#pragma once

#include <cstdint>

struct HostSurface;

struct SpriteRect {
    int32_t left, top, right, bottom;  // right and bottom exclusive
};

struct SpriteBitmap {
    const char* name;      // in the set's block
    HostSurface* surface;  // front-end display: the image, or null when it did not load
    uint32_t textureId;    // in-game display: the library's texture, 0 when unknown
};

struct SpriteFrame {
    SpriteBitmap* bitmap;
    SpriteRect source;   // the frame's rectangle in its bitmap
    uint32_t colourKey;  // pixel value the keyed draws leave out
    uint16_t width;      // drawn size
    uint16_t height;
};

struct SpriteSet {
    uint8_t* block;       // the file as read
    uint32_t blockSize;
    uint16_t frameCount;  // F
    uint16_t bitmapCount; // B
    SpriteFrame* frames;
    SpriteBitmap* bitmaps;
};

// Sizes of the file's records.
inline constexpr uint32_t SPRITE_SET_HEADER_SIZE = 12;
inline constexpr uint32_t SPRITE_FRAME_RECORD_SIZE = 28;
inline constexpr uint32_t SPRITE_BITMAP_RECORD_SIZE = 8;

// Builds the records over a file already read, without loading any image: takes the
// block (freed with the set) on success. Null when a record, a name or a frame's bitmap
// index lies outside the file, or a frame's rectangle is inverted, negative or beyond
// the largest bitmap; *error then says what, and the block stays the caller's.
inline constexpr int32_t SPRITE_MAX_BITMAP_SIDE = 65535;
[[nodiscard]] SpriteSet* ParseSpriteSet(uint8_t* block, uint32_t size, const char** error);

// Graphics root + name + ".DSL", with every bitmap's image loaded for the display that
// is up. Null (after a message box) when the file cannot be opened or is damaged, a
// frame lying outside its bitmap's image included.
[[nodiscard]] SpriteSet* LoadSpriteSet(const char* name);

// Releases the bitmaps' surfaces, then the set; nothing for null.
void FreeSpriteSet(SpriteSet* set);

// Gives one bitmap its image: the library's texture id on the in-game display, else
// the image file loaded onto a new surface. A bitmap that fails to load has no surface.
void LoadSpriteBitmap(SpriteBitmap* bitmap);

// Draws a frame at its own size with its top-left corner at (x, y), without / with its
// colour key; the stretched draws fit it into w by h pixels. Nothing without a display,
// for a null frame, while inactive, or when the bitmap or its image is missing.
void DrawSprite(const SpriteFrame* frame, int x, int y);
void DrawSpriteKeyed(const SpriteFrame* frame, int x, int y);
void DrawSpriteStretched(const SpriteFrame* frame, int x, int y, int w, int h);
void DrawSpriteStretchedKeyed(const SpriteFrame* frame, int x, int y, int w, int h);

// Cuts the source rectangle so that a blit of it at (x, y) stays on the display; a
// rectangle wholly off the display becomes empty.
void ClipBltRect(int x, int y, SpriteRect* source);

// Loads "GFX2\" + name (at most 79 characters in all), trying again after each failure
// up to SPRITE_SET_LOAD_TRIES times; null (after a message box) when it never loads.
inline constexpr int SPRITE_SET_LOAD_TRIES = 3;
inline constexpr int SPRITE_SET_HOLDER_NAME_SIZE = 80;
struct SpriteSetHolder {
    SpriteSet* set;
};
SpriteSetHolder* SpriteSetHolderLoad(SpriteSetHolder* holder, const char* name);
// Does nothing: the owner frees the set with FreeSpriteSet.
void SpriteSetHolderDestroy(SpriteSetHolder* holder);

// Loads "GFX2\" + name as the current front-end backdrop; a name too long is refused.
struct BackdropLoader {
    int unused;
};
BackdropLoader* BackdropLoaderLoad(BackdropLoader* loader, const char* name);
void BackdropLoaderDestroy(BackdropLoader* loader);

// Two heap pointers; the first is freed with MemFree when the holder goes.
struct OwnedPointer {
    void* first = nullptr;
    void* second = nullptr;
    OwnedPointer() = default;
    ~OwnedPointer();
    OwnedPointer(const OwnedPointer&) = delete;
    OwnedPointer& operator=(const OwnedPointer&) = delete;
};
void OwnedPointerInit(OwnedPointer* holder);
void OwnedPointerFree(OwnedPointer* holder);
