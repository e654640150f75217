// Stands in until the host surfaces and the library's entries land: bitmaps get no
// image, draws draw nothing after their checks.
#include "platform/sprite_images.h"

#include "platform/display.h"
#include "platform/sprite_sets.h"

namespace {

// Every draw's common checks: a display that is up and active, a frame with an image.
bool CanDraw(const SpriteFrame* frame)
{
    if (!TheDisplay || !frame || (TheDisplay->flags & Inactive) || !frame->bitmap)
        return false;
    return TheDisplay->backBuffer ? frame->bitmap->surface != nullptr : frame->bitmap->textureId != 0;
}

}  // namespace

void LoadSpriteBitmap(SpriteBitmap* bitmap)
{
    bitmap->surface = nullptr;
    bitmap->textureId = 0;
}

void ReleaseSpriteBitmap(SpriteBitmap* bitmap)
{
    bitmap->surface = nullptr;
    bitmap->textureId = 0;
}

int RestoreSpriteBitmap(SpriteBitmap* bitmap)
{
    return bitmap ? 0 : 1;
}

int RecoverSurfaceError(const SpriteFrame* /*frame*/, int32_t /*result*/)
{
    return 0;
}

void DrawSprite(const SpriteFrame* frame, int /*x*/, int /*y*/)
{
    (void)CanDraw(frame);
}

void DrawSpriteKeyed(const SpriteFrame* frame, int /*x*/, int /*y*/)
{
    (void)CanDraw(frame);
}

void DrawSpriteStretched(const SpriteFrame* frame, int /*x*/, int /*y*/, int /*w*/, int /*h*/)
{
    (void)CanDraw(frame);
}

void DrawSpriteStretchedKeyed(const SpriteFrame* frame, int /*x*/, int /*y*/, int /*w*/, int /*h*/)
{
    (void)CanDraw(frame);
}
