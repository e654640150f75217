// The boxes of the in-game interface: the nine-piece framed box (with centre fill and
// shadow, or a plain shaded box), the point test that matches it, and the thin frame of
// the television view windows. All are drawn from InGameSprites; a missing piece draws
// nothing and measures 0.
#pragma once

#include <cstdint>

// Style bits of a framed box.
enum FramedBoxStyle : uint8_t {
    BOX_FRAME = 0x01,   // the nine-piece frame's edges and corners
    BOX_CENTRE = 0x02,  // the centre piece over the box
    BOX_SET_B = 0x04,   // set B; the rectangle is then the box's outer size
    BOX_PLAIN = 0x08,   // shadow and plain face only; every other bit ignored
    BOX_SHADOW = 0x10,
};

// Set A's frame lies outside (x, y, w, h); set B's inside.
void DrawFramedBox(int x, int y, int w, int h, uint8_t style);

// 1 when (px, py) lies in the box, edges included; with BOX_FRAME the box first grows by
// the view window's edge pieces.
int PointInFramedBox(int px, int py, int x, int y, int w, int h, uint8_t style);

// The view window's frame round (x, y, w, h): edges of 4- and 1-pixel steps, corners.
void DrawSpriteWindow(int x, int y, int w, int h);
