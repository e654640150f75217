// The simplest controls: a hot spot showing one sprite frame per state (ImageButton,
// ListHotSpot), a hot spot whose look its owner manages (PlainHotSpot), a line of text in
// one of four fonts by state (TextButton), and the pair of arrows that selectors,
// spinners and list boxes embed (ArrowPair).
#pragma once

#include "frontend/controls/hot_spot.h"

struct Font;
class FrontEndScreen;

struct ImageButtonRecord : ControlRecord {
    uint16_t hoverFrame, focusedFrame, pressedFrame, normalFrame;
};

struct ImageButton : HotSpot {
    uint16_t hoverFrame, focusedFrame, pressedFrame, normalFrame;
    uint16_t currentFrame;  // the owner draws this frame at (x, y)
};

[[nodiscard]] ImageButton* ImageButtonCreate(ImageButton* control, const ImageButtonRecord* record);
void ImageButtonUpdate(ImageButton* control);
void ImageButtonDestroy(ImageButton* control);

// The shell's history entries: it fills and draws the frames itself.
struct PlainHotSpot : HotSpot {
    uint16_t currentFrame, normalFrame, litFrame;
    FrontEndScreen* screen;  // null at creation
};

[[nodiscard]] PlainHotSpot* PlainHotSpotCreate(PlainHotSpot* control, const ControlRecord* record);
void PlainHotSpotDestroy(PlainHotSpot* control);

struct ListHotSpotRecord : ControlRecord {
    uint16_t normalFrame, hoverFrame, pressedFrame;
};

struct ListHotSpot : HotSpot {
    uint16_t normalFrame, hoverFrame, pressedFrame;
    uint16_t currentFrame;
};

[[nodiscard]] ListHotSpot* ListHotSpotCreate(ListHotSpot* control, const ListHotSpotRecord* record);
// In the focused family the frame stays what it last was.
void ListHotSpotUpdate(ListHotSpot* control);
void ListHotSpotDraw(const ListHotSpot* control, const SpriteSet* set);
void ListHotSpotDestroy(ListHotSpot* control);

// The TextButton block; text panels, sliders and list boxes begin their blocks with it.
struct TextButtonRecord : ControlRecord {
    Font* hoverFont;
    Font* focusedFont;
    Font* pressedFont;
    Font* normalFont;
    char text[CONTROL_TEXT_SIZE];
};

struct TextButton : HotSpot {
    Font* currentFont;
    Font* hoverFont;
    Font* normalFont;
    Font* pressedFont;
    Font* focusedFont;
    char* text;  // owned, at most 255 characters
};

[[nodiscard]] TextButton* TextButtonCreate(TextButton* control, const TextButtonRecord* record);
void TextButtonUpdate(TextButton* control);
// Prints the text in currentFont at (x, y + height), the baseline, with the current
// alignment.
void TextButtonDraw(const TextButton* control);
// Keeps a copy of the new text (the old one stays when memory runs out); the rectangle
// is unchanged.
void TextButtonSetText(TextButton* control, const char* text);
void TextButtonDestroy(TextButton* control);
// The font a TextButton shows in a state: focused in the focused family, pressed in 8,
// hover in 4, normal otherwise.
Font* TextButtonFontFor(const TextButton* control, uint8_t state);

struct ArrowPairRecord : ControlRecord {
    uint16_t leftHoverFrame, leftPressedFrame, leftNormalFrame, leftFocusedFrame;
    uint16_t rightHoverFrame, rightPressedFrame, rightNormalFrame, rightFocusedFrame;
    int16_t rightX, rightY;
};

// No hot spot of its own: two owned arrows of one size and hint.
struct ArrowPair {
    uint16_t leftHoverFrame, leftPressedFrame, leftNormalFrame, leftFocusedFrame;
    uint16_t rightHoverFrame, rightPressedFrame, rightNormalFrame, rightFocusedFrame;
    uint16_t rightCurrentFrame, leftCurrentFrame;
    HotSpot* left;   // at the header's (x, y)
    HotSpot* right;  // at (rightX, rightY)
};

[[nodiscard]] ArrowPair* ArrowPairCreate(ArrowPair* pair, const ArrowPairRecord* record);
void ArrowPairUpdate(ArrowPair* pair);
void ArrowPairDraw(const ArrowPair* pair, const SpriteSet* set);
void ArrowPairSetNormal(ArrowPair* pair);
void ArrowPairSetFocused(ArrowPair* pair);
void ArrowPairDestroy(ArrowPair* pair);
