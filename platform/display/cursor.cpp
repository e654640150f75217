/*
 * Keeps the current cursor frame in the display record and blits it, clipped, onto a surface the
 * caller supplies. The sprite set hangs on TheInput while TheDisplay only points at one of its
 * frames, so the pointer is cleared before the set is freed. ClipCursorRects works out the visible
 * part for DrawCursor. The position conversions share one test of the display flags and add or
 * subtract the window's client origin.
 */
#include "platform/display/cursor.h"

#include "host/window/surface.h"
#include "host/window/window.h"
#include "platform/display/display.h"
#include "platform/core/input.h"
#include "platform/display/sprite_images.h"
#include "platform/display/sprite_sets.h"

namespace {

bool HasClientOffset()
{
    return TheDisplay && !(TheDisplay->flags & (FullScreen | NoFrame));
}

}  // namespace

void ShowMouseCursor(int show)
{
    if (!TheDisplay)
        return;
    // A value other than 0 and 1 leaves the flag as it was.
    if (show == 1)
        TheDisplay->flags &= ~static_cast<uint32_t>(CursorHidden);
    else if (show == 0)
        TheDisplay->flags |= CursorHidden;
}

void SetCursorImage(SpriteFrame* frame)
{
    if (TheDisplay && TheDisplay->backBuffer)
        TheDisplay->cursorFrame = frame;
}

void SetInputCursorImage(SpriteFrame* frame)
{
    SetCursorImage(frame);
}

void FreeCursorImage()
{
    if (TheDisplay)
        TheDisplay->cursorFrame = nullptr;
    if (TheInput && TheInput->cursorSprites) {
        FreeSpriteSet(TheInput->cursorSprites);
        TheInput->cursorSprites = nullptr;
    }
}

void ReloadCursorImage()
{
    FreeCursorImage();
    if (!TheInput)
        return;
    TheInput->cursorSprites = LoadSpriteSet("gfx2\\mouse");
    if (TheInput->cursorSprites && TheInput->cursorSprites->frameCount > 0)
        SetCursorImage(&TheInput->cursorSprites->frames[0]);
}

int ClipCursorRects(int x, int y, int w, int h, const SpriteRect& source, int clipRight, int clipBottom,
                    SpriteRect* from, SpriteRect* to)
{
    *from = SpriteRect{source.left, source.top, source.left + w, source.top + h};
    *to = SpriteRect{x, y, x + w, y + h};
    // Cut on every side, so nothing is written outside the target.
    if (to->left < 0) {
        // to->left is negative here, so the subtraction moves the source edge right: x = -5 with
        // source.left 0 gives from.left 5 and to.left 0.
        from->left -= to->left;
        to->left = 0;
    }
    if (to->top < 0) {
        from->top -= to->top;
        to->top = 0;
    }
    if (to->right > clipRight) {
        // With x = 630, w = 32 and clipRight = 640 the right edge is 662, so both rectangles lose
        // 22 columns and 10 remain.
        from->right -= to->right - clipRight;
        to->right = clipRight;
    }
    if (to->bottom > clipBottom) {
        from->bottom -= to->bottom - clipBottom;
        to->bottom = clipBottom;
    }
    // A frame wholly outside ends with its edges crossed or equal: x = 700 with clipRight 640
    // leaves left 700 and right 640.
    return (to->right > to->left && to->bottom > to->top) ? 1 : 0;
}

void DrawCursor(HostSurface* target, int x, int y, int clipRight, int clipBottom)
{
    if (!TheDisplay || !target || !TheDisplay->cursorFrame)
        return;
    const SpriteFrame* frame = TheDisplay->cursorFrame;
    if (!frame->bitmap || !frame->bitmap->surface)
        return;
    if (!PrepareKeyedSource(frame))
        return;
    SpriteRect from, to;
    if (!ClipCursorRects(x, y, frame->width, frame->height, frame->source, clipRight, clipBottom, &from, &to))
        return;
    const HostRect source{from.left, from.top, from.right, from.bottom};
    // The blit is repeated only while RecoverSurfaceError reports success, at most
    // SURFACE_RETRY_LIMIT times after the first try.
    for (int tries = 0;; tries++) {
        if (!frame->bitmap->surface)
            return;
        const HostResult r = HostBltFast(target, to.left, to.top, frame->bitmap->surface, &source,
                                         HOST_BLTFAST_SRCCOLORKEY);
        if (r == DD_OK || tries >= SURFACE_RETRY_LIMIT || !RecoverSurfaceError(frame, r))
            return;
    }
}

void ClipCursorToScreen()
{
}

void UnclipCursor()
{
}

void ClientToScreenPos(int* x, int* y)
{
    if (!HasClientOffset())
        return;
    int ox = 0, oy = 0;
    HostGetClientOrigin(&ox, &oy);
    *x += ox;
    *y += oy;
}

void ScreenToClientPos(int* x, int* y)
{
    if (!HasClientOffset())
        return;
    int ox = 0, oy = 0;
    HostGetClientOrigin(&ox, &oy);
    *x -= ox;
    *y -= oy;
}
