// Framed controls: the text panel (a framed button with a centred label: CONTINUE, QUIT,
// PLAY and most screen buttons), the spinner (a sprite digit stepped by two arrows within
// a range) and the framed box (a bordered box in the panel colour, also the base of the
// prompt box).
#pragma once

#include "frontend/controls/buttons.h"

struct TextPanelRecord : TextButtonRecord {
    uint16_t unused;
    uint16_t leftEndFrame, rightEndFrame, middleFrame;
};

struct TextPanel : HotSpot {
    uint32_t showFrame;  // 1 at creation; cleared for a label without frame
    uint16_t leftEndFrame, rightEndFrame, middleFrame;
    TextButton* label;   // owned, centred at (x + width / 2, y + 4), 12 high
};

[[nodiscard]] TextPanel* TextPanelCreate(TextPanel* panel, const TextPanelRecord* record);
void TextPanelUpdate(TextPanel* panel);
// The ends and as many middle tiles as cover the width (the last one flush with the
// right end).
void TextPanelDrawFrame(const TextPanel* panel, const SpriteSet* set);
void TextPanelDraw(const TextPanel* panel, const SpriteSet* set);
void TextPanelMove(TextPanel* panel, int x, int y);
void TextPanelSetText(TextPanel* panel, const char* text);
void TextPanelDestroy(TextPanel* panel);

struct SpinnerRecord : ControlRecord {
    // Down arrow (the pair's left) then up arrow (its right), in ArrowPair record order.
    uint16_t downHoverFrame, downPressedFrame, downNormalFrame, downFocusedFrame;
    uint16_t upHoverFrame, upPressedFrame, upNormalFrame, upFocusedFrame;
    uint16_t unused[2];
    uint16_t backgroundFrame, firstDigitFrame;
};

struct Spinner : HotSpot {
    uint16_t backgroundFrame, firstDigitFrame;
    uint8_t maximum;  // 4 at creation
    uint8_t minimum;  // 1
    uint8_t value;    // 1
    ArrowPair arrows; // down at (x + 49, y + 25), up at (x + 49, y), 26 x 21, the record's hint
};

[[nodiscard]] Spinner* SpinnerCreate(Spinner* spinner, const SpinnerRecord* record);
// Steps in byte arithmetic, then holds the value within minimum .. maximum.
void SpinnerUpdate(Spinner* spinner);
void SpinnerDraw(const Spinner* spinner, const SpriteSet* set);
void SpinnerFocusArrows(Spinner* spinner);
void SpinnerUnfocusArrows(Spinner* spinner);
int SpinnerGetValue(const Spinner* spinner);
void SpinnerSetValue(Spinner* spinner, int value);
void SpinnerSetMaximum(Spinner* spinner, int value);
void SpinnerSetMinimum(Spinner* spinner, int value);
void SpinnerDestroy(Spinner* spinner);

struct FramedBoxRecord : ControlRecord {
    uint16_t topLeftFrame, topRightFrame, edgeFrame, bottomLeftFrame, bottomRightFrame;
    uint16_t columns;  // grid form only
    uint16_t rows;
};

struct FramedBox : HotSpot {
    uint16_t topLeftFrame, topRightFrame, edgeFrame, bottomLeftFrame, bottomRightFrame;
    uint16_t columns, rows;
};

// Height 20 + 15 x rows.
[[nodiscard]] FramedBox* FramedBoxCreate(FramedBox* box, const FramedBoxRecord* record);
// Width 77 + 31 x columns, height 16 x rows; the owner draws it.
[[nodiscard]] FramedBox* FramedBoxCreateGrid(FramedBox* box, const FramedBoxRecord* record);
// Corners, edge tiles along top and bottom (one more flush with the right corner when
// the width is not a multiple of 10) and the panel colour between them.
void FramedBoxDraw(const FramedBox* box, const SpriteSet* set);
void FramedBoxUpdate(FramedBox* box);
void FramedBoxGridUpdate(FramedBox* box);
void FramedBoxDestroy(FramedBox* box);
