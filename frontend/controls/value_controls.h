// The controls that hold a value: the option selector (a label and option texts with
// values, stepped by two arrows with wrap-around), the check box (a caption and a tick
// box) and the slider (a caption, a track with a dragged knob, two step arrows).
#pragma once

#include "frontend/controls/buttons.h"

inline constexpr size_t OPTION_LABEL_SIZE = 50;

struct OptionSelectorRecord : ControlRecord {
    char label[OPTION_LABEL_SIZE];
    uint16_t leftEndFrame, rightEndFrame, middleFrame;
    uint16_t leftHoverFrame, leftPressedFrame, leftNormalFrame, leftFocusedFrame;
    uint16_t rightHoverFrame, rightPressedFrame, rightNormalFrame, rightFocusedFrame;
};

struct OptionSelector : HotSpot {
    uint32_t showValue;  // 1 at creation; cleared by owners that draw the value themselves
    uint32_t changed;    // 1 in a frame in which an arrow stepped the index
    ArrowPair arrows;    // 9 x 10 each, no hint
    uint16_t leftEndFrame, rightEndFrame, middleFrame;
    uint16_t labelWidth;  // width - 56
    char* label;          // owned
    Font* normalFont;     // FONT9
    Font* hoverFont;      // FONT7
    Font* valueFont;      // FONT5
    Font* focusedFont;    // FONT11
    Font* currentFont;
    uint16_t count;       // options offered
    uint16_t capacity;    // options given at creation; count never exceeds it
    int32_t index;
    int32_t* values;      // owned, capacity entries
    char** texts;         // owned: the pointers and the strings in one block
};

// Copies the options (texts cut to 255 characters) and lays the selector out at its x, y.
[[nodiscard]] OptionSelector* OptionSelectorCreate(OptionSelector* selector, const OptionSelectorRecord* record,
                                                   const char* const* texts, const int32_t* values, int count);
void OptionSelectorLayout(OptionSelector* selector, int x, int y);
void OptionSelectorUpdate(OptionSelector* selector);
void OptionSelectorDraw(OptionSelector* selector, const SpriteSet* set);
// values[index]; 0 without options.
int32_t OptionSelectorGetValue(const OptionSelector* selector);
// The first option with the value; the index stays when none has it.
void OptionSelectorSelectValue(OptionSelector* selector, int32_t value);
// Offers the first n options (held within the count given at creation); the next update
// brings the index back into range.
void OptionSelectorSetCount(OptionSelector* selector, int n);
void OptionSelectorDestroy(OptionSelector* selector);
// The current option's text ("" without options).
const char* OptionSelectorCurrentText(const OptionSelector* selector);

struct TickBox : HotSpot {
    uint16_t hoverFrame, tickedFrame, tickedHoverFrame;
    uint16_t backgroundFrame;  // 0: nothing drawn under the tick
    uint8_t ticked;
};

struct TickBoxRecord : ControlRecord {
    uint16_t hoverFrame, tickedFrame, tickedHoverFrame;
};

[[nodiscard]] TickBox* TickBoxCreate(TickBox* tick, const TickBoxRecord* record);
void TickBoxUpdate(TickBox* tick);
void TickBoxDraw(const TickBox* tick, const SpriteSet* set);
void TickBoxDestroy(TickBox* tick);

struct CheckBoxRecord : ControlRecord {
    uint16_t tickHoverFrame, tickedFrame, tickedHoverFrame;
    uint16_t fourthFrame;  // kept, not used
    char caption[CONTROL_TEXT_SIZE];
};

// The box's own rectangle covers the caption area, x + 28 to x + width.
struct CheckBox : HotSpot {
    uint16_t fourthFrame;
    TextButton* caption;  // owned, at (x + 28, y + 4)
    TickBox* tick;        // owned, at (x, y)
};

[[nodiscard]] CheckBox* CheckBoxCreate(CheckBox* box, const CheckBoxRecord* record);
// A click on the tick toggles it; a click on the caption only reports 8.
void CheckBoxUpdate(CheckBox* box);
// As CheckBoxUpdate, and a click on the caption toggles the tick too: one toggle a frame.
void CheckBoxUpdateWithCaption(CheckBox* box);
void CheckBoxDraw(const CheckBox* box, const SpriteSet* set);
// Frames 18 and 20 and the panel colour behind the caption, then the box.
void CheckBoxDrawFilled(const CheckBox* box, const SpriteSet* set);
int CheckBoxIsChecked(const CheckBox* box);
void CheckBoxSetChecked(CheckBox* box, int flag);
void CheckBoxSetCaption(CheckBox* box, const char* text);
void CheckBoxDestroy(CheckBox* box);

struct SliderRecord : TextButtonRecord {
    uint16_t backgroundFrame, knobFrame, fillFrame;
    uint16_t minimum, maximum;
    uint16_t trackLength;
    uint16_t trackX, trackY;  // track start relative to the slider's x, y
};

struct Slider : HotSpot {
    uint16_t backgroundFrame, knobFrame, fillFrame;
    uint16_t minimum, maximum;
    uint32_t dragging;
    uint16_t trackLength;
    TextButton* caption;  // owned, at (x + 15, y + 4), 120 x 12
    uint16_t trackX, trackY;
    int16_t position;     // knob offset along the track, 0 .. trackLength - 1
    HotSpot* leftArrow;   // owned, invisible, at (x + 11, y + 22), 15 x 23
    HotSpot* rightArrow;  // owned, at (x + 146, y + 22)
};

[[nodiscard]] Slider* SliderCreate(Slider* slider, const SliderRecord* record);
void SliderUpdate(Slider* slider);
void SliderDraw(const Slider* slider, const SpriteSet* set);
// trunc((maximum - minimum) x position / trackLength).
int SliderGetValue(const Slider* slider);
void SliderSetValue(Slider* slider, int value);
void SliderDestroy(Slider* slider);
