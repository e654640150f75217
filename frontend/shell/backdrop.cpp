/*
 * Holds one sprite set and draws its first frame, falling back to a plain fill when there is no
 * set or it has no frames.
 */
#include "frontend/shell/backdrop.h"

#include "platform/display/drawing.h"
#include "platform/display/sprite_sets.h"

SpriteSet* CurrentBackdrop = nullptr;

void LoadBackdrop(const char* name)
{
    FreeBackdrop();
    CurrentBackdrop = LoadSpriteSet(name);
}

void DrawBackdrop()
{
    if (CurrentBackdrop && CurrentBackdrop->frameCount > 0) {
        DrawSprite(&CurrentBackdrop->frames[0], 0, 0);
        return;
    }
    DrawRect rect{0, 0, 320, 200};
    FillRectangle(&rect, 0);
}

void FreeBackdrop()
{
    if (!CurrentBackdrop)
        return;
    FreeSpriteSet(CurrentBackdrop);
    // Cleared so a repeated call frees nothing twice.
    CurrentBackdrop = nullptr;
}
