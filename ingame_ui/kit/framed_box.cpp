/*
 * Builds boxes and window frames out of sprite pieces and tests points against them. DrawFramedBox
 * picks a set of nine pieces, measures its edges and draws shadow, centre, edges and corners in
 * that order, so later pieces cover earlier ones. It also hands the box's face to SetTextOwner, so
 * a box has to be drawn before its texts.
 */
#include "ingame_ui/kit/framed_box.h"

#include "ingame_ui/kit/ingame_resources.h"
#include "platform/display/fonts.h"
#include "platform/display/sprite_sets.h"

namespace {

// Offsets added to a set's first frame, so their order must match the order of the frames in the
// sprite set.
enum Piece { TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTRE, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT };

void Stretched(int frame, int x, int y, int w, int h)
{
    const SpriteFrame* sprite = InGameSprite(frame);
    if (sprite)
        DrawSpriteStretched(sprite, x, y, w, h);
}

void StretchedKeyed(int frame, int x, int y, int w, int h)
{
    const SpriteFrame* sprite = InGameSprite(frame);
    if (sprite)
        DrawSpriteStretchedKeyed(sprite, x, y, w, h);
}

}  // namespace

void DrawFramedBox(int x, int y, int w, int h, uint8_t style)
{
    if (!InGameSprites)
        return;
    // The texts drawn after a box are its own until the next box (a widget gives its
    // owner back when it is drawn): its face, inside the frame.
    if (style & BOX_PLAIN) {
        (void)SetTextOwner("box", x, y, w, h);
        Stretched(FRAME_SHADOW, x + 2, y + 2, w, h);
        Stretched(FRAME_PLAIN_FACE, x, y, w, h);
        return;
    }
    const int set = (style & BOX_SET_B) ? FRAME_BOX_SET_B : FRAME_BOX_SET_A;
    const int wL = InGameSpriteWidth(set + LEFT);
    const int wR = InGameSpriteWidth(set + RIGHT);
    const int hT = InGameSpriteHeight(set + TOP);
    const int hB = InGameSpriteHeight(set + BOTTOM);
    // Shrinks the rectangle so that the edges drawn outside it end at the size asked for: w 100
    // with side pieces of 5 becomes x + 5 and w 90.
    if (style & BOX_SET_B) {
        x += wL;
        w -= wL + wR;
        y += hT;
        h -= hT + hB;
    }
    (void)SetTextOwner("box", x, y, w, h);
    if (style & BOX_SHADOW)
        Stretched(FRAME_SHADOW, x + 2, y + 2, w, h);
    if (style & BOX_CENTRE)
        StretchedKeyed(set + CENTRE, x, y, w, h);
    if (style & BOX_FRAME) {
        StretchedKeyed(set + TOP, x, y - hT, w, hT);
        StretchedKeyed(set + BOTTOM, x, y + h, w, hB);
        StretchedKeyed(set + LEFT, x - wL, y, wL, h);
        StretchedKeyed(set + RIGHT, x + w, y, wR, h);
        // Each corner's outer edges line up with the outer edges of the strips.
        DrawInGameSprite(x - wL, y - hT, set + TOP_LEFT);
        // With x 10, w 100, a right strip of 5 and a corner 8 wide, the corner starts at 107 and
        // ends at 115, as the strip does.
        DrawInGameSprite(x + w + wR - InGameSpriteWidth(set + TOP_RIGHT), y - hT, set + TOP_RIGHT);
        DrawInGameSprite(x - wL, y + h + hB - InGameSpriteHeight(set + BOTTOM_LEFT), set + BOTTOM_LEFT);
        DrawInGameSprite(x + w + wR - InGameSpriteWidth(set + BOTTOM_RIGHT),
                         y + h + hB - InGameSpriteHeight(set + BOTTOM_RIGHT), set + BOTTOM_RIGHT);
    }
}

int PointInFramedBox(int px, int py, int x, int y, int w, int h, uint8_t style)
{
    if (style & BOX_FRAME) {
        x -= InGameSpriteWidth(FRAME_WINDOW_LEFT);
        // The width grows by both sides because x has already moved left: x 10 and w 20 with
        // pieces of 4 become 6 and 28, so px from 6 to 34 counts as inside.
        w += InGameSpriteWidth(FRAME_WINDOW_LEFT) + InGameSpriteWidth(FRAME_WINDOW_RIGHT);
        y -= InGameSpriteHeight(FRAME_WINDOW_TOP);
        h += InGameSpriteHeight(FRAME_WINDOW_TOP) + InGameSpriteHeight(FRAME_WINDOW_BOTTOM);
    }
    return (x <= px && px <= x + w && y <= py && py <= y + h) ? 1 : 0;
}

void DrawSpriteWindow(int x, int y, int w, int h)
{
    // Steps of 4 pixels that reach the right corner whatever the remainder: w 104 gives 22 pieces
    // ending at x + 96, where the corner starts. For w 101, also 22, the corner starts at x + 93
    // and covers the overlap, so corners are drawn last.
    const int across = (w - 13) / 4;
    for (int k = 0; k < across; k++) {
        DrawInGameSprite(x + 8 + (4 * k), y - 5, FRAME_WINDOW_TOP);
        DrawInGameSprite(x + 8 + (4 * k), y + h, FRAME_WINDOW_BOTTOM);
    }
    const int down = h - 14;
    for (int k = 0; k < down; k++) {
        DrawInGameSprite(x - 5, y + 7 + k, FRAME_WINDOW_LEFT);
        DrawInGameSprite(x + w, y + 7 + k, FRAME_WINDOW_RIGHT);
    }
    DrawInGameSprite(x - 5, y - 5, FRAME_WINDOW_TOP_LEFT);
    DrawInGameSprite(x + w - 8, y - 5, FRAME_WINDOW_TOP_RIGHT);
    DrawInGameSprite(x - 5, y + h - 8, FRAME_WINDOW_BOTTOM_LEFT);
    DrawInGameSprite(x + w - 8, y + h - 8, FRAME_WINDOW_BOTTOM_RIGHT);
}
