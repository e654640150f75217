// Sprite sets and the small owner of heap blocks the save-file operations take.
#pragma once

#include <cstdint>

struct SpriteFrame;

// Standing in until the sprite sets are built: a loaded set and its frames.
struct SpriteSet {
    uint16_t frameCount;
    SpriteFrame* frames;
};

// Graphics root + name + ".DSL"; null when it cannot be loaded.
[[nodiscard]] SpriteSet* LoadSpriteSet(const char* name);
// Releases the set; nothing for null.
void FreeSpriteSet(SpriteSet* set);
// Draws a frame at its own size with its top-left corner at (x, y), without colour key.
void DrawSprite(const SpriteFrame* frame, int x, int y);

// Two heap pointers; the first is freed with MemFree when the holder goes.
struct OwnedPointer {
    void* first = nullptr;
    void* second = nullptr;
    OwnedPointer() = default;
    ~OwnedPointer();
    OwnedPointer(const OwnedPointer&) = delete;
    OwnedPointer& operator=(const OwnedPointer&) = delete;
};
