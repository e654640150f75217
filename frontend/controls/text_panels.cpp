/*
 * Creates, updates, draws and destroys three composite controls, each layered on a hot spot that
 * holds position, size and state. Creation fills the hot spot from a record, then builds the child
 * parts; if a part fails, what was built is undone and null is returned. An update refreshes the
 * hot spot first, because its state then decides the label's font or whether the arrows may step
 * the value. Children hold absolute screen positions, so whoever moves a text panel has to move
 * its label too.
 */
#include "frontend/controls/text_panels.h"

#include "platform/display/fonts.h"

TextPanel* TextPanelCreate(TextPanel* panel, const TextPanelRecord* record)
{
    if (!HotSpotCreate(panel, record))
        return nullptr;
    panel->label = nullptr;
    panel->showFrame = 1;
    panel->leftEndFrame = record->leftEndFrame;
    panel->rightEndFrame = record->rightEndFrame;
    panel->middleFrame = record->middleFrame;
    // This copies only the TextButtonRecord part of the record, so the label inherits fonts and
    // text while position, height, id and hint are replaced below.
    TextButtonRecord label = *record;
    // The label's x is the panel's middle, not its left edge: x 100 and width 200 give 200. This
    // relies on TextPanelDraw selecting alignment 1.
    label.x = static_cast<int16_t>(record->x + (record->width / 2));
    label.y = static_cast<int16_t>(record->y + 4);
    label.height = 12;
    label.id = 0;
    label.hint[0] = '\0';
    TextButton* button = NewControlPart<TextButton>();
    if (!button || !TextButtonCreate(button, &label)) {
        FreeControlPart(button);
        HotSpotDestroy(panel);
        return nullptr;
    }
    panel->label = button;
    return panel;
}

void TextPanelUpdate(TextPanel* panel)
{
    if (!panel || !panel->label)
        return;
    HotSpotUpdate(panel);
    TextButton* label = panel->label;
    // The label is never updated as a control of its own; it borrows the panel's state to choose a
    // font. Outside the normal family it keeps the font it last had.
    if (InNormalFamily(panel->state))
        label->currentFont = TextButtonFontFor(label, panel->state);
    ControlMove(label, panel->x + (panel->width / 2), panel->y + 4);
}

void TextPanelDrawFrame(const TextPanel* panel, const SpriteSet* set)
{
    if (!panel)
        return;
    const int x = panel->x, y = panel->y, width = panel->width;
    DrawControlFrame(set, panel->leftEndFrame, x, y);
    // The two ends take 12 pixels each and a middle tile 20. Width 100 leaves 76, so n is 3 and r
    // is 16: tiles go at x + 12, 32 and 52, and the last at x + 68, overlapping its neighbour by 4
    // to end at x + 88, where the right end starts.
    const int n = (width - 24) / 20, r = (width - 24) % 20;
    for (int i = 0; i < n; i++)
        DrawControlFrame(set, panel->middleFrame, x + 12 + (20 * i), y);
    if (r > 0)
        DrawControlFrame(set, panel->middleFrame, x + 12 + (20 * n) - (20 - r), y);
    DrawControlFrame(set, panel->rightEndFrame, x + width - 12, y);
}

void TextPanelDraw(const TextPanel* panel, const SpriteSet* set)
{
    if (!panel)
        return;
    if (panel->showFrame == 1)
        TextPanelDrawFrame(panel, set);
    const TextOwnerScope owner("text panel", panel->x, panel->y, panel->width, panel->height);
    SetTextAlignment(1);
    TextButtonDraw(panel->label);
    // Alignment is shared by all text drawing, so it is put back to 0 for whatever prints next.
    SetTextAlignment(0);
}

void TextPanelMove(TextPanel* panel, int x, int y)
{
    if (!panel)
        return;
    ControlMove(panel, x, y);
    ControlMove(panel->label, x + (panel->width / 2), y + 4);
}

void TextPanelSetText(TextPanel* panel, const char* text)
{
    if (!panel)
        return;
    TextButtonSetText(panel->label, text);
    ControlMove(panel->label, panel->x + (panel->width / 2), panel->y + 4);
}

void TextPanelDestroy(TextPanel* panel)
{
    if (!panel)
        return;
    if (panel->label) {
        TextButtonDestroy(panel->label);
        FreeControlPart(panel->label);
        panel->label = nullptr;
    }
    HotSpotDestroy(panel);
}

Spinner* SpinnerCreate(Spinner* spinner, const SpinnerRecord* record)
{
    if (!HotSpotCreate(spinner, record))
        return nullptr;
    spinner->arrows = ArrowPair{};
    spinner->backgroundFrame = record->backgroundFrame;
    spinner->firstDigitFrame = record->firstDigitFrame;
    spinner->maximum = 4;
    spinner->minimum = 1;
    spinner->value = 1;
    ArrowPairRecord arrows{};
    // Only the common ControlRecord part is copied, which passes the spinner's hint on to the
    // arrows; position and size are then overwritten. A spinner at (10, 20) gets its down arrow at
    // (59, 45) and its up arrow at (59, 20).
    static_cast<ControlRecord&>(arrows) = *record;
    arrows.x = static_cast<int16_t>(record->x + 49);
    arrows.y = static_cast<int16_t>(record->y + 25);
    arrows.width = 26;
    arrows.height = 21;
    arrows.leftHoverFrame = record->downHoverFrame;
    arrows.leftPressedFrame = record->downPressedFrame;
    arrows.leftNormalFrame = record->downNormalFrame;
    arrows.leftFocusedFrame = record->downFocusedFrame;
    arrows.rightHoverFrame = record->upHoverFrame;
    arrows.rightPressedFrame = record->upPressedFrame;
    arrows.rightNormalFrame = record->upNormalFrame;
    arrows.rightFocusedFrame = record->upFocusedFrame;
    arrows.rightX = static_cast<int16_t>(record->x + 49);
    arrows.rightY = record->y;
    if (!ArrowPairCreate(&spinner->arrows, &arrows)) {
        HotSpotDestroy(spinner);
        return nullptr;
    }
    return spinner;
}

void SpinnerUpdate(Spinner* spinner)
{
    if (!spinner)
        return;
    HotSpotUpdate(spinner);
    ArrowPairUpdate(&spinner->arrows);
    // The arrows are updated in every state, but their presses change the value only while the
    // spinner is in the normal family.
    if (InNormalFamily(spinner->state)) {
        // Byte arithmetic: below 0 wraps to 255, which the maximum then takes.
        if (spinner->arrows.left && spinner->arrows.left->state == CONTROL_PRESSED)
            spinner->value = static_cast<uint8_t>(spinner->value - 1);
        if (spinner->arrows.right && spinner->arrows.right->state == CONTROL_PRESSED)
            spinner->value = static_cast<uint8_t>(spinner->value + 1);
    }
    // With the range 1 to 4, stepping down from 1 gives 0 and is raised back to 1, and stepping up
    // from 4 gives 5 and is cut to 4. With a minimum of 0, stepping down from 0 lands on the
    // maximum. The minimum is tested last, so it wins if the two limits cross.
    if (spinner->value > spinner->maximum)
        spinner->value = spinner->maximum;
    if (spinner->value < spinner->minimum)
        spinner->value = spinner->minimum;
}

void SpinnerDraw(const Spinner* spinner, const SpriteSet* set)
{
    if (!spinner)
        return;
    ArrowPairDraw(&spinner->arrows, set);
    DrawControlFrame(set, spinner->backgroundFrame, spinner->x, spinner->y);
    // A value of 0 names the frame below the first digit; ControlFrame refuses frames the
    // set does not hold.
    const int frame = spinner->firstDigitFrame + spinner->value - 1;
    // Value 1 shows firstDigitFrame and value 3 the frame two after it. Only a first frame of 0
    // with a value of 0 gives -1, which must not reach the unsigned cast.
    if (frame >= 0)
        DrawControlFrame(set, static_cast<unsigned>(frame), spinner->x + 27, spinner->y + 3);
}

void SpinnerFocusArrows(Spinner* spinner)
{
    if (!spinner)
        return;
    ControlSetFocused(spinner);
    ArrowPairSetFocused(&spinner->arrows);
}

void SpinnerUnfocusArrows(Spinner* spinner)
{
    if (!spinner)
        return;
    ControlSetNormal(spinner);
    ArrowPairSetNormal(&spinner->arrows);
}

int SpinnerGetValue(const Spinner* spinner)
{
    return spinner ? spinner->value : 0;
}

void SpinnerSetValue(Spinner* spinner, int value)
{
    // Keeps the low byte only, so 256 becomes 0 and -1 becomes 255. The range is not applied until
    // the next SpinnerUpdate; a draw or read before that sees the raw value.
    if (spinner)
        spinner->value = static_cast<uint8_t>(value);
}

void SpinnerSetMaximum(Spinner* spinner, int value)
{
    if (spinner)
        spinner->maximum = static_cast<uint8_t>(value);
}

void SpinnerSetMinimum(Spinner* spinner, int value)
{
    if (spinner)
        spinner->minimum = static_cast<uint8_t>(value);
}

void SpinnerDestroy(Spinner* spinner)
{
    if (!spinner)
        return;
    ArrowPairDestroy(&spinner->arrows);
    HotSpotDestroy(spinner);
}

namespace {

FramedBox* CreateBox(FramedBox* box, const FramedBoxRecord* record, int width, int height)
{
    if (!HotSpotCreate(box, record))
        return nullptr;
    box->topLeftFrame = record->topLeftFrame;
    box->topRightFrame = record->topRightFrame;
    box->edgeFrame = record->edgeFrame;
    box->bottomLeftFrame = record->bottomLeftFrame;
    box->bottomRightFrame = record->bottomRightFrame;
    box->columns = record->columns;
    box->rows = record->rows;
    // The computed size replaces the one the hot spot was created with, and the box is then placed
    // again with that size stored.
    box->width = static_cast<uint16_t>(width);
    box->height = static_cast<uint16_t>(height);
    ControlMove(box, record->x, record->y);
    return box;
}

}  // namespace

FramedBox* FramedBoxCreate(FramedBox* box, const FramedBoxRecord* record)
{
    if (!record)
        return nullptr;
    // The record is read here, before CreateBox runs, hence the null test above. Three rows give a
    // height of 65; the width is the record's own.
    return CreateBox(box, record, record->width, 20 + (15 * record->rows));
}

FramedBox* FramedBoxCreateGrid(FramedBox* box, const FramedBoxRecord* record)
{
    if (!record)
        return nullptr;
    // Two columns and four rows give 139 x 64; the record's width and height are not used for the
    // final size.
    return CreateBox(box, record, 77 + (31 * record->columns), 16 * record->rows);
}

void FramedBoxDraw(const FramedBox* box, const SpriteSet* set)
{
    if (!box)
        return;
    const int x = box->x, y = box->y, w = box->width, h = box->height;
    ReportTextBox("framed box", x, y, w, h);
    DrawControlFrame(set, box->topLeftFrame, x, y);
    DrawControlFrame(set, box->topRightFrame, x + w - 10, y);
    const int tiles = (w - 20) / 10;
    for (int i = 0; i < tiles; i++) {
        DrawControlFrame(set, box->edgeFrame, x + 10 + (10 * i), y);
        DrawControlFrame(set, box->edgeFrame, x + 10 + (10 * i), y + h - 10);
    }
    // A width that is not a multiple of 10 gets one more tile, flush with the right corner.
    if (w > 20 && (w - 20) % 10 != 0) {
        DrawControlFrame(set, box->edgeFrame, x + w - 20, y);
        DrawControlFrame(set, box->edgeFrame, x + w - 20, y + h - 10);
    }
    // The fill spans the full width but leaves out the top and bottom 10 pixels, where the edge
    // tiles and corners lie.
    FillPanel(x, y + 10, x + w, y + h - 10);
    DrawControlFrame(set, box->bottomLeftFrame, x, y + h - 10);
    DrawControlFrame(set, box->bottomRightFrame, x + w - 10, y + h - 10);
}

void FramedBoxUpdate(FramedBox* box)
{
    HotSpotUpdate(box);
}

void FramedBoxGridUpdate(FramedBox* box)
{
    HotSpotUpdate(box);
}

void FramedBoxDestroy(FramedBox* box)
{
    HotSpotDestroy(box);
}
