/*
 * Implements the controls that hold a setting: a selector stepping through a list, a tick box, a
 * check box joining a tick box to a caption, and a slider. Each is a hot spot that owns its child
 * parts and is driven by an update, which turns pointer state into a new value, and a draw, which
 * shows the stored value. Creation clears the owned pointers before building the parts, because
 * its failure path calls the same destroy function as normal use. Parents place their children in
 * absolute coordinates, and the selector and check box do so again on every update. The draws
 * share one global font and alignment, which they set before printing.
 */
#include "frontend/controls/value_controls.h"

#include "frontend/shell/front_end_texts.h"
#include "platform/display/fonts.h"

#include <cstring>

namespace {

// The front-end font of a slot; null while the front-end fonts are not loaded.
Font* FrontFont(int slot)
{
    return FrontEndFonts[slot];
}

// The text or "" for null.
const char* TextOrEmpty(const char* text)
{
    return text ? text : "";
}

// One block holding count pointers and the strings they point at (each cut to 255
// characters); null when memory runs out or count is 0.
char** CopyOptionTexts(const char* const* texts, int count)
{
    if (count <= 0)
        return nullptr;
    // The first pass adds up the size: the pointer table plus each string with its terminator.
    // "ON" and "OFF" need 3 + 4 bytes after two pointers. A null array or entry counts as an empty
    // string of 1 byte.
    size_t bytes = sizeof(char*) * static_cast<size_t>(count);
    for (int i = 0; i < count; i++) {
        const size_t length = std::strlen(TextOrEmpty(texts ? texts[i] : nullptr));
        bytes += (length < CONTROL_TEXT_SIZE ? length : CONTROL_TEXT_SIZE - 1) + 1;
    }
    char** block = static_cast<char**>(MemNew(static_cast<uint32_t>(bytes)));
    if (!block)
        return nullptr;
    // The strings start right behind the pointer table, so a single MemFree of the block releases
    // everything.
    char* strings = reinterpret_cast<char*>(block + count);
    for (int i = 0; i < count; i++) {
        const char* text = TextOrEmpty(texts ? texts[i] : nullptr);
        size_t length = std::strlen(text);
        // This cut must match the one in the sizing pass; otherwise the copies would run past the
        // end of the block.
        if (length > CONTROL_TEXT_SIZE - 1)
            length = CONTROL_TEXT_SIZE - 1;
        block[i] = strings;
        CopyControlText(strings, length + 1, text);
        strings += length + 1;
    }
    return block;
}

}  // namespace

OptionSelector* OptionSelectorCreate(OptionSelector* selector, const OptionSelectorRecord* record,
                                     const char* const* texts, const int32_t* values, int count)
{
    if (!HotSpotCreate(selector, record))
        return nullptr;
    // Everything the destroy function touches is set before the first step that can fail, since a
    // half-built selector is handed to it below.
    selector->arrows = ArrowPair{};
    selector->label = nullptr;
    selector->values = nullptr;
    selector->texts = nullptr;
    selector->showValue = 1;
    selector->changed = 0;
    selector->leftEndFrame = record->leftEndFrame;
    selector->rightEndFrame = record->rightEndFrame;
    selector->middleFrame = record->middleFrame;
    // Width 256 gives a label width of 200; the other 56 pixels leave room for the right end and
    // the arrows.
    selector->labelWidth = static_cast<uint16_t>(record->width - 56);
    // The fonts are looked up once, here. A slot that is null now stays null in this selector, and
    // OptionSelectorDraw then leaves out the text that needs it.
    selector->normalFont = FrontFont(FONT9);
    selector->hoverFont = FrontFont(FONT7);
    selector->valueFont = FrontFont(FONT5);
    selector->focusedFont = FrontFont(FONT11);
    selector->currentFont = selector->normalFont;
    if (count < 0)
        count = 0;
    if (count > 0xFFFF)
        count = 0xFFFF;
    selector->count = static_cast<uint16_t>(count);
    // The capacity records how many entries the arrays hold and does not change afterwards, while
    // count may be lowered and raised again by OptionSelectorSetCount.
    selector->capacity = static_cast<uint16_t>(count);
    selector->index = 0;

    char label[OPTION_LABEL_SIZE];
    CopyControlText(label, sizeof label, record->label);
    selector->label = NewControlText(label);
    bool ok = selector->label != nullptr;
    // A selector without options is valid: both arrays stay null and creation goes on.
    if (ok && count > 0) {
        selector->values = static_cast<int32_t*>(MemNew(static_cast<uint32_t>(sizeof(int32_t) * count)));
        selector->texts = CopyOptionTexts(texts, count);
        ok = selector->values && selector->texts;
        // The values are filled even if the text copy failed, which does no harm because the
        // selector is then destroyed. A null values array gives each option the value 0.
        if (selector->values)
            for (int i = 0; i < count; i++)
                selector->values[i] = values ? values[i] : 0;
    }
    ArrowPairRecord arrows{};
    // Both arrows start at the selector's own corner; the OptionSelectorLayout call at the end
    // moves them to their real places.
    arrows.x = record->x;
    arrows.y = record->y;
    arrows.width = 9;
    arrows.height = 10;
    arrows.leftHoverFrame = record->leftHoverFrame;
    arrows.leftPressedFrame = record->leftPressedFrame;
    arrows.leftNormalFrame = record->leftNormalFrame;
    arrows.leftFocusedFrame = record->leftFocusedFrame;
    arrows.rightHoverFrame = record->rightHoverFrame;
    arrows.rightPressedFrame = record->rightPressedFrame;
    arrows.rightNormalFrame = record->rightNormalFrame;
    arrows.rightFocusedFrame = record->rightFocusedFrame;
    arrows.rightX = record->x;
    arrows.rightY = record->y;
    if (!ok || !ArrowPairCreate(&selector->arrows, &arrows)) {
        OptionSelectorDestroy(selector);
        return nullptr;
    }
    OptionSelectorLayout(selector, selector->x, selector->y);
    return selector;
}

void OptionSelectorLayout(OptionSelector* selector, int x, int y)
{
    if (!selector)
        return;
    ControlMove(selector, x, y);
    // With x 10 and label width 200 the left arrow goes to 217 and the right one to 231. The
    // arrows are 9 wide, which leaves 5 pixels between them.
    const int leftX = x + selector->labelWidth + 7;
    ControlMove(selector->arrows.left, leftX, y + 4);
    ControlMove(selector->arrows.right, leftX + 14, y + 4);
}

void OptionSelectorUpdate(OptionSelector* selector)
{
    if (!selector)
        return;
    HotSpotUpdate(selector);
    // The flag lasts for one update only, so the owner has to read it before the next call.
    selector->changed = 0;
    if (InNormalFamily(selector->state)) {
        // The focused branch below latches the arrows, so they are set back to normal before they
        // are run; without this they would still carry the focus state.
        ArrowPairSetNormal(&selector->arrows);
        ArrowPairUpdate(&selector->arrows);
        // The left arrow wins if both are pressed. A press changes the index but leaves the font
        // as it was.
        if (selector->arrows.left && selector->arrows.left->state == CONTROL_PRESSED) {
            selector->index--;
            selector->changed = 1;
        } else if (selector->arrows.right && selector->arrows.right->state == CONTROL_PRESSED) {
            selector->index++;
            selector->changed = 1;
        } else if (selector->state == CONTROL_HOVER) {
            selector->currentFont = selector->hoverFont;
        } else if (selector->state != CONTROL_PRESSED) {
            selector->currentFont = selector->normalFont;
        }
    } else {
        selector->currentFont = selector->focusedFont;
        // The arrows are latched and not run; they show their focused frames.
        ArrowPairSetFocused(&selector->arrows);
        selector->arrows.leftCurrentFrame = selector->arrows.leftFocusedFrame;
        selector->arrows.rightCurrentFrame = selector->arrows.rightFocusedFrame;
    }
    // Without options the index stays 0.
    if (selector->count == 0)
        selector->index = 0;
    else if (selector->index < 0)
        selector->index = selector->count - 1;
    else if (selector->index > selector->count - 1)
        selector->index = 0;
    // The arrows are placed again each time, so they follow a selector whose x or y was changed
    // directly.
    OptionSelectorLayout(selector, selector->x, selector->y);
}

const char* OptionSelectorCurrentText(const OptionSelector* selector)
{
    // The bound is the capacity, not the count. After the count is lowered the index may be beyond
    // it until the next update, but it still points into the copied table.
    if (!selector || selector->count == 0 || !selector->texts || selector->index < 0 ||
        selector->index >= selector->capacity)
        return "";
    return selector->texts[selector->index];
}

void OptionSelectorDraw(OptionSelector* selector, const SpriteSet* set)
{
    if (!selector)
        return;
    const int x = selector->x, y = selector->y;
    const TextOwnerScope owner("option selector", x, y, selector->width, selector->height);
    DrawControlFrame(set, selector->leftEndFrame, x, y);
    // Label width 200 gives ten tiles, from x + 29 to x + 209, and a remainder below 20 gets no
    // tile. The right end is drawn afterwards at x + 200, on top of the last one.
    for (int i = 0; i < selector->labelWidth / 20; i++)
        DrawControlFrame(set, selector->middleFrame, x + 29 + (20 * i), y);
    DrawControlFrame(set, selector->rightEndFrame, x + selector->labelWidth, y);
    ArrowPairDraw(&selector->arrows, set);

    SetTextAlignment(0);
    SetFont(selector->currentFont);
    if (selector->currentFont)
        PrintStringAt(TextOrEmpty(selector->label), x + 8, y + 16);

    if (selector->showValue != 1 || selector->count == 0)
        return;
    Font* font = InNormalFamily(selector->state) ? selector->valueFont : selector->focusedFont;
    // The font must be selected before the text is measured, because GetTextWidth works with the
    // current font.
    SetFont(font);
    if (!font)
        return;
    SetTextAlignment(1);
    // Width 256 centres the value at x + 139 and allows 234 pixels for a line.
    const int valueX = x + 14 + ((selector->width - 5) / 2);
    const int limit = selector->width - 22;
    const char* text = OptionSelectorCurrentText(selector);
    if (GetTextWidth(text) < limit) {
        PrintStringAt(text, valueX, y + 36);
    } else {
        // Words move from the end of line 1 to the front of line 2 until line 1 fits.
        char line1[CONTROL_TEXT_SIZE], line2[CONTROL_TEXT_SIZE] = "";
        CopyControlText(line1, sizeof line1, text);
        while (GetTextWidth(line1) > limit) {
            char* space = std::strrchr(line1, ' ');
            if (!space)
                break;
            char moved[CONTROL_TEXT_SIZE];
            CopyControlText(moved, sizeof moved, space);
            const size_t used = std::strlen(moved);
            CopyControlText(moved + used, sizeof moved - used, line2);
            CopyControlText(line2, sizeof line2, moved);
            *space = '\0';
        }
        PrintStringAt(line1, valueX, y + 36);
        PrintStringAt(line2, valueX, y + 56);
    }
    SetTextAlignment(0);
}

int32_t OptionSelectorGetValue(const OptionSelector* selector)
{
    // An empty selector or an index outside the arrays returns 0, which a caller can't tell from
    // an option whose value is 0.
    if (!selector || selector->count == 0 || !selector->values || selector->index < 0 ||
        selector->index >= selector->capacity)
        return 0;
    return selector->values[selector->index];
}

void OptionSelectorSelectValue(OptionSelector* selector, int32_t value)
{
    if (!selector || !selector->values)
        return;
    // The first match wins when values repeat, and only the first count entries are searched. An
    // unknown value leaves the selection alone, and the changed flag is not touched in either
    // case.
    for (int i = 0; i < selector->count; i++) {
        if (selector->values[i] == value) {
            selector->index = i;
            return;
        }
    }
}

void OptionSelectorSetCount(OptionSelector* selector, int n)
{
    if (!selector)
        return;
    if (n < 0)
        n = 0;
    // The arrays are never enlarged, so the capacity is the upper limit. The index is not
    // corrected here but in the next OptionSelectorUpdate.
    if (n > selector->capacity)
        n = selector->capacity;
    selector->count = static_cast<uint16_t>(n);
}

void OptionSelectorDestroy(OptionSelector* selector)
{
    if (!selector)
        return;
    MemFree(selector->values);
    FreeControlText(selector->label);
    // This releases the strings as well, since CopyOptionTexts put them in the same block as the
    // pointers.
    MemFree(selector->texts);
    selector->values = nullptr;
    selector->label = nullptr;
    selector->texts = nullptr;
    ArrowPairDestroy(&selector->arrows);
    HotSpotDestroy(selector);
}

TickBox* TickBoxCreate(TickBox* tick, const TickBoxRecord* record)
{
    if (!HotSpotCreate(tick, record))
        return nullptr;
    tick->hoverFrame = record->hoverFrame;
    tick->tickedFrame = record->tickedFrame;
    tick->tickedHoverFrame = record->tickedHoverFrame;
    // Frame 0 means that TickBoxDraw draws nothing beneath the tick.
    tick->backgroundFrame = 0;
    tick->ticked = 0;
    return tick;
}

void TickBoxUpdate(TickBox* tick)
{
    if (!tick)
        return;
    HotSpotUpdate(tick);
    // Outside the normal family the tick and the last background frame stay as they are.
    if (!InNormalFamily(tick->state))
        return;
    if (tick->state == CONTROL_HOVER) {
        // A ticked box needs no hover background, because TickBoxDraw picks tickedHoverFrame for
        // the tick itself.
        tick->backgroundFrame = tick->ticked ? 0 : tick->hoverFrame;
    } else if (tick->state == CONTROL_PRESSED) {
        // The tick flips on every update that finds the box pressed, so it relies on a click being
        // reported as pressed in a single update.
        tick->ticked = tick->ticked ? 0 : 1;
        tick->backgroundFrame = tick->tickedFrame;
    } else {
        tick->backgroundFrame = 0;
    }
}

void TickBoxDraw(const TickBox* tick, const SpriteSet* set)
{
    if (!tick)
        return;
    if (tick->backgroundFrame != 0)
        DrawControlFrame(set, tick->backgroundFrame, tick->x, tick->y);
    if (tick->ticked)
        DrawControlFrame(set, tick->state == CONTROL_HOVER ? tick->tickedHoverFrame : tick->tickedFrame, tick->x,
                         tick->y);
}

void TickBoxDestroy(TickBox* tick)
{
    HotSpotDestroy(tick);
}

CheckBox* CheckBoxCreate(CheckBox* box, const CheckBoxRecord* record)
{
    if (!HotSpotCreate(box, record))
        return nullptr;
    box->caption = nullptr;
    box->tick = nullptr;
    box->fourthFrame = record->fourthFrame;
    // The box's own hit area leaves out the 28 pixels on the left where the tick box sits. At x
    // 100 and width 200 it runs from 128 to 300.
    HitRectInit(box->rect, record->x + 28, record->y, record->width - 28, record->height, record->id);

    TextButtonRecord caption{};
    caption.x = static_cast<int16_t>(record->x + 28);
    caption.y = static_cast<int16_t>(record->y + 4);
    caption.width = record->width;
    caption.height = 12;
    caption.hoverFont = FrontFont(FONT7);
    caption.focusedFont = FrontFont(FONT11);
    caption.pressedFont = FrontFont(FONT5);
    caption.normalFont = FrontFont(FONT9);
    CopyControlText(caption.text, sizeof caption.text, record->caption);
    TickBoxRecord tick{};
    tick.x = record->x;
    tick.y = record->y;
    tick.width = 15;
    tick.height = 18;
    CopyControlText(tick.hint, sizeof tick.hint, FrontEndTexts[3][21]);
    tick.hoverFrame = record->tickHoverFrame;
    tick.tickedFrame = record->tickedFrame;
    tick.tickedHoverFrame = record->tickedHoverFrame;

    TextButton* captionButton = NewControlPart<TextButton>();
    // A part is stored in the box only once it was fully created; otherwise its memory is freed at
    // once. CheckBoxDestroy can therefore treat each non-null pointer as a finished part.
    if (captionButton && TextButtonCreate(captionButton, &caption))
        box->caption = captionButton;
    else
        FreeControlPart(captionButton);
    TickBox* tickBox = NewControlPart<TickBox>();
    if (tickBox && TickBoxCreate(tickBox, &tick))
        box->tick = tickBox;
    else
        FreeControlPart(tickBox);
    if (!box->caption || !box->tick) {
        CheckBoxDestroy(box);
        return nullptr;
    }
    return box;
}

void CheckBoxUpdate(CheckBox* box)
{
    if (!box || !box->caption || !box->tick)
        return;
    HotSpotUpdate(box);
    TextButton* caption = box->caption;
    if (InNormalFamily(box->state)) {
        // The tick box tests the pointer itself and may flip its tick here, before the two states
        // are combined.
        TickBoxUpdate(box->tick);
        uint8_t state = CONTROL_NORMAL;
        // The stronger state of the two parts wins, pressed before hover before normal, so
        // pointing at the tick also lights up the caption. The result is written back to the box,
        // where the owner can read a click on either part.
        if (box->state == CONTROL_PRESSED || box->tick->state == CONTROL_PRESSED)
            state = CONTROL_PRESSED;
        else if (box->state == CONTROL_HOVER || box->tick->state == CONTROL_HOVER)
            state = CONTROL_HOVER;
        box->state = state;
        // The caption is not updated as a control; it just takes the combined state and the font
        // that goes with it.
        caption->state = state;
        caption->currentFont = TextButtonFontFor(caption, state);
    } else {
        caption->currentFont = caption->focusedFont;
    }
    ControlMove(caption, box->x + 28, box->y + 4);
    ControlMove(box->tick, box->x, box->y);
}

void CheckBoxUpdateWithCaption(CheckBox* box)
{
    if (!box || !box->caption || !box->tick)
        return;
    // Clicking the caption also changes the tick with this function, while CheckBoxUpdate alone
    // reacts only to the tick box. The old tick is kept to see whether the update has flipped it
    // already: from 0, a click on the tick gives 1 and is left alone, while a click on the caption
    // leaves 0 and is set to 1 below.
    const uint8_t before = box->tick->ticked;
    CheckBoxUpdate(box);
    if (box->caption->state == CONTROL_PRESSED) {
        // Whichever part was clicked, the frame toggles the tick exactly once.
        if (box->tick->ticked == before)
            box->tick->ticked = before ? 0 : 1;
        box->state = CONTROL_PRESSED;
    }
}

void CheckBoxDraw(const CheckBox* box, const SpriteSet* set)
{
    if (!box)
        return;
    TextButtonDraw(box->caption);
    TickBoxDraw(box->tick, set);
}

void CheckBoxDrawFilled(const CheckBox* box, const SpriteSet* set)
{
    if (!box)
        return;
    DrawControlFrame(set, 18, box->x, box->y);
    DrawControlFrame(set, 20, box->x + box->width - 15, box->y);
    FillPanel(box->x + 30, box->y, box->x + box->width - 15, box->y + box->height);
    // The check box comes last so that the caption and tick lie on top of the end frames and the
    // fill.
    CheckBoxDraw(box, set);
}

int CheckBoxIsChecked(const CheckBox* box)
{
    return (box && box->tick && box->tick->ticked) ? 1 : 0;
}

void CheckBoxSetChecked(CheckBox* box, int flag)
{
    // Only a flag of exactly 1 sets the tick; any other number, such as 2 or -1, clears it.
    if (box && box->tick)
        box->tick->ticked = flag == 1 ? 1 : 0;
}

void CheckBoxSetCaption(CheckBox* box, const char* text)
{
    if (box)
        TextButtonSetText(box->caption, text);
}

void CheckBoxDestroy(CheckBox* box)
{
    if (!box)
        return;
    // CheckBoxCreate also calls this when just one part could be made, so each part is tested
    // separately.
    if (box->caption) {
        TextButtonDestroy(box->caption);
        FreeControlPart(box->caption);
        box->caption = nullptr;
    }
    if (box->tick) {
        TickBoxDestroy(box->tick);
        FreeControlPart(box->tick);
        box->tick = nullptr;
    }
    HotSpotDestroy(box);
}

namespace {

HotSpot* NewSliderArrow(int x, int y)
{
    HotSpot* arrow = NewControlPart<HotSpot>();
    if (!arrow)
        return nullptr;
    ControlRecord record{};
    record.x = static_cast<int16_t>(x);
    record.y = static_cast<int16_t>(y);
    record.width = 15;
    record.height = 23;
    if (!HotSpotCreate(arrow, &record)) {
        FreeControlPart(arrow);
        return nullptr;
    }
    arrow->pressTrigger = 1;
    return arrow;
}

// The pointer is taken by reference so that the slider's own field is cleared, not a local copy.
void FreeSliderPart(HotSpot*& part)
{
    HotSpotDestroy(part);
    FreeControlPart(part);
    part = nullptr;
}

}  // namespace

Slider* SliderCreate(Slider* slider, const SliderRecord* record)
{
    if (!HotSpotCreate(slider, record))
        return nullptr;
    slider->caption = nullptr;
    slider->leftArrow = nullptr;
    slider->rightArrow = nullptr;
    slider->holdTrigger = 1;
    slider->backgroundFrame = record->backgroundFrame;
    slider->knobFrame = record->knobFrame;
    slider->fillFrame = record->fillFrame;
    slider->minimum = record->minimum;
    slider->maximum = record->maximum;
    slider->dragging = 0;
    slider->trackLength = record->trackLength;
    slider->trackX = record->trackX;
    slider->trackY = record->trackY;
    slider->position = 0;

    // The caption takes its fonts and text from the slider's record; id and hint are blanked so
    // that they belong to the slider alone.
    TextButtonRecord caption = *record;
    caption.x = static_cast<int16_t>(record->x + 15);
    caption.y = static_cast<int16_t>(record->y + 4);
    caption.width = 120;
    caption.height = 12;
    caption.id = 0;
    caption.hint[0] = '\0';
    TextButton* button = NewControlPart<TextButton>();
    if (button && TextButtonCreate(button, &caption))
        slider->caption = button;
    else
        FreeControlPart(button);
    // The arrows are bare hit areas of 15 x 23; SliderDraw draws nothing of its own for them.
    slider->leftArrow = NewSliderArrow(record->x + 11, record->y + 22);
    slider->rightArrow = NewSliderArrow(record->x + 146, record->y + 22);
    if (!slider->caption || !slider->leftArrow || !slider->rightArrow) {
        SliderDestroy(slider);
        return nullptr;
    }
    return slider;
}

void SliderUpdate(Slider* slider)
{
    if (!slider || !slider->caption || !slider->leftArrow || !slider->rightArrow)
        return;
    // The pointer is made relative to the slider, the same coordinates in which trackX and trackY
    // are given.
    const int dx = ControlInput.pointerX - slider->x;
    const int dy = ControlInput.pointerY - slider->y;
    const int trackX = slider->trackX, trackY = slider->trackY, length = slider->trackLength;
    TextButton* caption = slider->caption;
    caption->currentFont = caption->normalFont;
    HotSpotUpdate(slider);
    // A drag begins only with a press on the track itself and then continues without that test. It
    // ends when the button is up with no press pending, or when the slider falls back to its
    // normal state.
    if (slider->state == CONTROL_NORMAL)
        slider->dragging = 0;
    else if (dx > trackX && dy > trackY && (dx - trackX) < length && slider->state == CONTROL_PRESSED)
        slider->dragging = 1;
    else if (ControlInput.pressEvent == 0 && ControlInput.leftHeld == 0)
        slider->dragging = 0;
    HotSpotUpdate(slider->leftArrow);
    HotSpotUpdate(slider->rightArrow);
    // Working in an int lets the position leave the track for a moment and be limited before it is
    // stored in 16 bits.
    int position = slider->position;
    if (slider->dragging) {
        // The drag band reaches 20 pixels past both ends of the track.
        if (dx > trackX - 20 && dy > trackY && (dx - trackX) < length + 20)
            position = dx - trackX;
    } else if (slider->leftArrow->state == CONTROL_PRESSED) {
        position--;
    } else if (slider->rightArrow->state == CONTROL_PRESSED) {
        position++;
    }
    caption->currentFont =
        (slider->state == CONTROL_HOVER || slider->state == CONTROL_PRESSED) ? caption->hoverFont : caption->normalFont;
    // The upper limit is applied first, so a track of length 0 yields -1 and then 0 instead of a
    // negative position.
    if (position > length - 1)
        position = length - 1;
    if (position < 0)
        position = 0;
    slider->position = static_cast<int16_t>(position);
}

void SliderDraw(const Slider* slider, const SpriteSet* set)
{
    if (!slider || !slider->caption)
        return;
    const int x = slider->x, y = slider->y;
    const TextOwnerScope owner("slider", x, y, slider->width, slider->height);
    DrawControlFrame(set, slider->backgroundFrame, x, y);
    // Fill pieces are laid 4 pixels apart up to the knob: position 10 draws them at offsets 0, 4
    // and 8, and positions 0 and 1 draw none. The knob follows, so it covers the end of the fill.
    for (int i = 0; i < slider->position - 1; i += 4)
        DrawControlFrame(set, slider->fillFrame, x + slider->trackX + i - 6, y + slider->trackY + 2);
    DrawControlFrame(set, slider->knobFrame, x + slider->trackX + slider->position - 6, y + slider->trackY + 1);
    SetTextAlignment(0);
    TextButtonDraw(slider->caption);
    // The test is on the value, not the position. With a range of 0 to 10 on a track of 100,
    // positions 0 to 9 all truncate to 0 and show this text.
    if (SliderGetValue(slider) == 0) {
        SetFont(slider->caption->pressedFont);
        if (slider->caption->pressedFont) {
            SetTextAlignment(1);
            PrintStringAt(FrontEndTexts[5][0], x + 90, y + 38);
        }
    }
    SetTextAlignment(0);
}

int SliderGetValue(const Slider* slider)
{
    // A track of length 0 would divide by zero below.
    if (!slider || slider->trackLength == 0)
        return 0;
    const double span = static_cast<double>(slider->maximum) - static_cast<double>(slider->minimum);
    // For a range of 0 to 100 and a track of 120, position 60 gives 50. The fraction is dropped,
    // so several neighbouring positions may share a value, or values may be skipped on a short
    // track.
    return static_cast<int>((span * slider->position) / slider->trackLength);
}

void SliderSetValue(Slider* slider, int value)
{
    if (!slider)
        return;
    if (value < slider->minimum)
        value = slider->minimum;
    if (value > slider->maximum)
        value = slider->maximum;
    const int span = slider->maximum - slider->minimum;
    // An empty or reversed range has no scale to divide by, so the knob goes to the start.
    if (span <= 0) {
        slider->position = 0;
        return;
    }
    // The position is truncated as well, so a value may read back lower than it was set: with a
    // range of 0 to 100 on a track of 30, 49 is stored as 14 and read as 46.
    slider->position = static_cast<int16_t>((static_cast<double>(value) * slider->trackLength) / span);
}

void SliderDestroy(Slider* slider)
{
    if (!slider)
        return;
    // SliderCreate calls this after a partial failure too, when the caption may be null.
    if (slider->caption) {
        TextButtonDestroy(slider->caption);
        FreeControlPart(slider->caption);
        slider->caption = nullptr;
    }
    FreeSliderPart(slider->leftArrow);
    FreeSliderPart(slider->rightArrow);
    HotSpotDestroy(slider);
}
