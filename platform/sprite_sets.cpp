#include "platform/sprite_sets.h"

#include "platform/memory.h"

OwnedPointer::~OwnedPointer()
{
    if (first)
        MemFree(first);
}
