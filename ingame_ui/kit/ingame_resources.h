// The in-game sprite set, the eight in-game fonts and the layout constants every panel,
// widget and menu is drawn and measured with; loaded, and scaled to the screen, when the
// game display is entered. A frame the set does not hold, or a font that did not load,
// draws nothing and measures 0.
#pragma once

#include <cstdint>

struct SpriteFrame;
struct SpriteSet;

// "GFX2\INGAME\InGame", or null when not loaded.
extern SpriteSet* InGameSprites;

// Frames of InGameSprites the interface relies on.
enum InGameFrame : int {
    FRAME_WINDOW_TOP_LEFT = 10,  // 10..17: the view window's frame
    FRAME_WINDOW_TOP = 11,
    FRAME_WINDOW_TOP_RIGHT = 12,
    FRAME_WINDOW_LEFT = 13,
    FRAME_WINDOW_RIGHT = 14,
    FRAME_WINDOW_BOTTOM_LEFT = 15,
    FRAME_WINDOW_BOTTOM = 16,
    FRAME_WINDOW_BOTTOM_RIGHT = 17,
    FRAME_BOX_SET_A = 60,  // nine pieces: top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right
    FRAME_BOX_SET_B = 69,
    FRAME_SLIDE_TAB = 78,
    FRAME_SLIDE_TAB_SMALL = 79,  // screens less than 400 pixels high
    FRAME_ARROW_UP = 80,
    FRAME_ARROW_DOWN = 81,
    FRAME_PLAIN_FACE = 83,
    FRAME_HOVER = 95,
    FRAME_SHADOW = 104,
    FRAME_OVERLAY = 106,
};

// The frame of InGameSprites, or null when the set is not loaded or is too short.
SpriteFrame* InGameSprite(int index);
// Its width and height; 0 for a missing frame.
int InGameSpriteWidth(int index);
int InGameSpriteHeight(int index);

// UiLayout: eleven values, 1, 1, 30, 30, 15, 35, 50, 10, 10, 5, 15 before the first
// LoadInGameFonts; they keep their last values after FreeInGameFonts.
enum UiLayoutElement : int {
    ScaleX,
    ScaleY,
    MarginX,          // horizontal screen margin of panels
    MarginY,          // vertical screen margin of panels
    TitleOffset,      // a panel's title line below its top
    LineTwoOffset,
    LineThreeOffset,
    TextMarginX,
    TextMarginY,
    WidgetMargin,     // text inset of text widgets
    HudSpacing,
    UI_LAYOUT_COUNT,
};
extern int32_t UiLayout[UI_LAYOUT_COUNT];

// Frees any loaded set, then loads "GFX2\INGAME\InGame" (a failure is reported by the
// loader; the set stays null).
void LoadInGameSprites();
void FreeInGameSprites();

// For the screen's width: the texture sheets ("InGame\InGmTH00" or "InGame\InGmTe00" as
// texture 1, written into InGameTextureTable's first entry, and "InGame\InGmMe00"), the
// eight fonts into GameFonts ("Hi" files from 640 pixels on), the text scale and UiLayout.
void LoadInGameFonts();
// Text scale back to 1 x 1 and the eight fonts freed; the sheets stay loaded.
void FreeInGameFonts();

// The frame at (x, y) with its colour key; nothing for a missing frame.
void DrawInGameSprite(int x, int y, int frame);

// For tests: no set, no fonts in GameFonts (none freed), UiLayout at its first values.
void ResetInGameResourcesForTest();
