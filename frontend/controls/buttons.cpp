/*
 * Builds the simple controls on top of the hot spot and turns its state into what is shown: a
 * sprite frame or a font. A create function sets up the hot spot first and then copies the looks
 * from the record; an update runs HotSpotUpdate and then picks the current frame or font, which
 * drawing uses later. Drawing therefore shows the state as of the last update. The caller owns the
 * control block itself: the destroy functions release what hangs from it, such as the hit
 * rectangle, the links and a label's text.
 */
#include "frontend/controls/buttons.h"

#include "platform/display/fonts.h"

ImageButton* ImageButtonCreate(ImageButton* control, const ImageButtonRecord* record)
{
    if (!HotSpotCreate(control, record))
        return nullptr;
    control->hoverFrame = record->hoverFrame;
    control->focusedFrame = record->focusedFrame;
    control->pressedFrame = record->pressedFrame;
    control->normalFrame = record->normalFrame;
    // Starts on the normal frame, so the button can be drawn before its first update.
    control->currentFrame = record->normalFrame;
    return control;
}

void ImageButtonUpdate(ImageButton* control)
{
    if (!control)
        return;
    // Must come first: the frame below is chosen from the state this call sets.
    HotSpotUpdate(control);
    // The family is tested before the single states, so a focused button keeps its focused frame
    // even while hovered or pressed.
    if (!InNormalFamily(control->state))
        control->currentFrame = control->focusedFrame;
    else if (control->state == CONTROL_PRESSED)
        control->currentFrame = control->pressedFrame;
    else if (control->state == CONTROL_HOVER)
        control->currentFrame = control->hoverFrame;
    else
        control->currentFrame = control->normalFrame;
}

void ImageButtonDestroy(ImageButton* control)
{
    HotSpotDestroy(control);
}

// Leaves the three frame fields unwritten; the owner has to set them before it reads them.
PlainHotSpot* PlainHotSpotCreate(PlainHotSpot* control, const ControlRecord* record)
{
    if (!HotSpotCreate(control, record))
        return nullptr;
    control->screen = nullptr;
    return control;
}

void PlainHotSpotDestroy(PlainHotSpot* control)
{
    HotSpotDestroy(control);
}

ListHotSpot* ListHotSpotCreate(ListHotSpot* control, const ListHotSpotRecord* record)
{
    if (!HotSpotCreate(control, record))
        return nullptr;
    control->normalFrame = record->normalFrame;
    control->hoverFrame = record->hoverFrame;
    control->pressedFrame = record->pressedFrame;
    control->currentFrame = record->normalFrame;
    return control;
}

void ListHotSpotUpdate(ListHotSpot* control)
{
    if (!control)
        return;
    HotSpotUpdate(control);
    // There is no closing else: a state outside these three leaves currentFrame as it was.
    if (control->state == CONTROL_NORMAL)
        control->currentFrame = control->normalFrame;
    else if (control->state == CONTROL_HOVER)
        control->currentFrame = control->hoverFrame;
    else if (control->state == CONTROL_PRESSED)
        control->currentFrame = control->pressedFrame;
}

void ListHotSpotDraw(const ListHotSpot* control, const SpriteSet* set)
{
    if (control)
        DrawControlFrame(set, control->currentFrame, control->x, control->y);
}

void ListHotSpotDestroy(ListHotSpot* control)
{
    HotSpotDestroy(control);
}

TextButton* TextButtonCreate(TextButton* control, const TextButtonRecord* record)
{
    if (!HotSpotCreate(control, record))
        return nullptr;
    control->text = NewControlText(record->text);
    // The hot spot already holds its rectangle and links here, so they are released before the
    // failure is reported.
    if (!control->text) {
        HotSpotDestroy(control);
        return nullptr;
    }
    control->hoverFont = record->hoverFont;
    control->focusedFont = record->focusedFont;
    control->pressedFont = record->pressedFont;
    control->normalFont = record->normalFont;
    control->currentFont = record->normalFont;
    return control;
}

// Takes the state as an argument instead of reading the control's own, so a caller can ask for the
// font of another state.
Font* TextButtonFontFor(const TextButton* control, uint8_t state)
{
    if (!InNormalFamily(state))
        return control->focusedFont;
    if (state == CONTROL_PRESSED)
        return control->pressedFont;
    if (state == CONTROL_HOVER)
        return control->hoverFont;
    return control->normalFont;
}

void TextButtonUpdate(TextButton* control)
{
    if (!control)
        return;
    HotSpotUpdate(control);
    control->currentFont = TextButtonFontFor(control, control->state);
}

void TextButtonDraw(const TextButton* control)
{
    if (!control)
        return;
    // Called before the null check, so SetFont receives a null font too.
    SetFont(control->currentFont);
    if (!control->currentFont)
        return;
    // A label printed centred or right-aligned stands on its x: so does its box.
    const int left = control->x - (textAlignment == 1 ? control->width / 2 : textAlignment == 2 ? control->width : 0);
    // For a control at x 300 that is 100 wide, the box starts at 250 with alignment 1, at 200 with
    // alignment 2 and at 300 otherwise. The text itself is still printed at x, since the alignment
    // shifts it.
    const TextOwnerScope owner("button", left, control->y, control->width, control->height);
    PrintStringAt(control->text ? control->text : "", control->x, control->y + control->height);
}

void TextButtonSetText(TextButton* control, const char* text)
{
    if (!control)
        return;
    // Copied before the old text is freed, so a failed allocation changes nothing and text may
    // even point into the current label.
    char* copy = NewControlText(text);
    if (!copy)
        return;
    FreeControlText(control->text);
    control->text = copy;
}

void TextButtonDestroy(TextButton* control)
{
    if (!control)
        return;
    FreeControlText(control->text);
    control->text = nullptr;
    HotSpotDestroy(control);
}

namespace {

// Makes one arrow from the pair's shared header, replacing just the position. Returns null with
// nothing left allocated when either step fails.
HotSpot* NewArrow(const ControlRecord* record, int x, int y)
{
    HotSpot* arrow = NewControlPart<HotSpot>();
    if (!arrow)
        return nullptr;
    // A copy, because the record is const and serves both arrows; size, id and hint stay the same
    // for the two.
    ControlRecord header = *record;
    header.x = static_cast<int16_t>(x);
    header.y = static_cast<int16_t>(y);
    if (!HotSpotCreate(arrow, &header)) {
        // HotSpotCreate has already released its own parts on failure, so the block alone remains
        // to be freed.
        FreeControlPart(arrow);
        return nullptr;
    }
    return arrow;
}

// Takes the pointer by reference so that the pair's own field becomes null. The arrow's parts go
// before the arrow, since HotSpotDestroy reads them through it.
void FreeArrow(HotSpot*& arrow)
{
    HotSpotDestroy(arrow);
    FreeControlPart(arrow);
    arrow = nullptr;
}

// The four frames share one type, so the compiler cannot catch swapped arguments: the order is
// focused, pressed, hover, normal.
uint16_t ArrowFrame(uint8_t state, uint16_t focused, uint16_t pressed, uint16_t hover, uint16_t normal)
{
    if (!InNormalFamily(state))
        return focused;
    if (state == CONTROL_PRESSED)
        return pressed;
    if (state == CONTROL_HOVER)
        return hover;
    return normal;
}

}  // namespace

ArrowPair* ArrowPairCreate(ArrowPair* pair, const ArrowPairRecord* record)
{
    if (!pair || !record)
        return nullptr;
    pair->leftHoverFrame = record->leftHoverFrame;
    pair->leftPressedFrame = record->leftPressedFrame;
    pair->leftNormalFrame = record->leftNormalFrame;
    pair->leftFocusedFrame = record->leftFocusedFrame;
    pair->rightHoverFrame = record->rightHoverFrame;
    pair->rightPressedFrame = record->rightPressedFrame;
    pair->rightNormalFrame = record->rightNormalFrame;
    pair->rightFocusedFrame = record->rightFocusedFrame;
    pair->leftCurrentFrame = record->leftNormalFrame;
    pair->rightCurrentFrame = record->rightNormalFrame;
    pair->left = NewArrow(record, record->x, record->y);
    pair->right = NewArrow(record, record->rightX, record->rightY);
    // Both arrows are attempted before this check, so one may exist without the other;
    // ArrowPairDestroy copes with the null one.
    if (!pair->left || !pair->right) {
        ArrowPairDestroy(pair);
        return nullptr;
    }
    return pair;
}

void ArrowPairUpdate(ArrowPair* pair)
{
    if (!pair || !pair->left || !pair->right)
        return;
    // The arrows are updated separately, so one can show its hover frame while the other stays
    // normal.
    HotSpotUpdate(pair->left);
    pair->leftCurrentFrame = ArrowFrame(pair->left->state, pair->leftFocusedFrame, pair->leftPressedFrame,
                                        pair->leftHoverFrame, pair->leftNormalFrame);
    HotSpotUpdate(pair->right);
    pair->rightCurrentFrame = ArrowFrame(pair->right->state, pair->rightFocusedFrame, pair->rightPressedFrame,
                                         pair->rightHoverFrame, pair->rightNormalFrame);
}

void ArrowPairDraw(const ArrowPair* pair, const SpriteSet* set)
{
    if (!pair || !pair->left || !pair->right)
        return;
    DrawControlFrame(set, pair->leftCurrentFrame, pair->left->x, pair->left->y);
    DrawControlFrame(set, pair->rightCurrentFrame, pair->right->x, pair->right->y);
}

// Changes the states alone; the frames drawn follow at the next ArrowPairUpdate.
void ArrowPairSetNormal(ArrowPair* pair)
{
    if (!pair)
        return;
    ControlSetNormal(pair->left);
    ControlSetNormal(pair->right);
}

void ArrowPairSetFocused(ArrowPair* pair)
{
    if (!pair)
        return;
    ControlSetFocused(pair->left);
    ControlSetFocused(pair->right);
}

void ArrowPairDestroy(ArrowPair* pair)
{
    if (!pair)
        return;
    FreeArrow(pair->left);
    FreeArrow(pair->right);
}
