#include "platform/sprite_sets.h"

#include "platform/memory.h"

OwnedPointer::~OwnedPointer()
{
    if (first)
        MemFree(first);
}

// Standing in until the sprite sets are built: no set loads.
SpriteSet* LoadSpriteSet(const char*)
{
    return nullptr;
}

// Standing in: no set was ever loaded.
void FreeSpriteSet(SpriteSet*)
{
}

// Standing in: nothing is drawn.
void DrawSprite(const SpriteFrame*, int, int)
{
}
