/*
 * Builds and runs a modal message with all three buttons made up front, so that a later
 * PromptBoxShow can switch between OK and YES/NO without allocating. Showing copies the texts and
 * size into the box, while the owner's shown flag decides whether update and draw do anything.
 * Update works through the shared ControlInput.enabled: it opens input for its own buttons, then
 * closes it for controls updated later in the frame. The prompt therefore has to be updated before
 * the controls it holds back.
 */
#include "frontend/controls/prompt_box.h"

#include "frontend/shell/front_end_texts.h"
#include "platform/display/fonts.h"

namespace {

// Centres the button on centreX by its text width in the normal font: centre 320 and width 41 give
// x = 320 - 20 = 300. Without a normal font the width is 0. Gives null when either the part or its
// contents cannot be allocated.
TextButton* NewPromptButton(const PromptBoxRecord* record, const char* text, int centreX, int y)
{
    TextButtonRecord button{};
    button.hoverFont = record->hoverFont;
    button.focusedFont = record->focusedFont;
    button.pressedFont = record->pressedFont;
    button.normalFont = record->normalFont;
    CopyControlText(button.text, sizeof button.text, text);
    Font* const font = GetFont();
    SetFont(record->normalFont);
    const int width = record->normalFont ? GetTextWidth(button.text) : 0;
    SetFont(font);
    button.x = static_cast<int16_t>(centreX - (width / 2));
    button.y = static_cast<int16_t>(y);
    button.width = static_cast<uint16_t>(width);
    button.height = 12;
    TextButton* control = NewControlPart<TextButton>();
    if (control && TextButtonCreate(control, &button))
        return control;
    FreeControlPart(control);
    return nullptr;
}

// Takes the pointer by reference and clears it, so a second call does nothing.
void FreePromptButton(TextButton*& button)
{
    if (!button)
        return;
    TextButtonDestroy(button);
    FreeControlPart(button);
    button = nullptr;
}

}  // namespace

PromptBox* PromptBoxCreate(PromptBox* box, const PromptBoxRecord* record)
{
    if (!FramedBoxCreate(box, record))
        return nullptr;
    box->shown = 0;
    box->hoverFont = record->hoverFont;
    box->focusedFont = record->focusedFont;
    box->pressedFont = record->pressedFont;
    box->normalFont = record->normalFont;
    const int centreX = box->x + (box->width / 2);
    // Uses the height that FramedBoxCreate left, before PromptBoxShow sets its own. A box at x 100
    // and 200 wide has its centre at 200, with YES centred on 150 and NO on 250.
    const int buttonY = box->y + box->height - 25;
    box->yesButton = NewPromptButton(record, FrontEndTexts[12][25], centreX - 50, buttonY);
    box->noButton = NewPromptButton(record, FrontEndTexts[12][26], centreX + 50, buttonY);
    box->okButton = NewPromptButton(record, FrontEndTexts[12][33], centreX, buttonY);
    // All three pointers are assigned before this test, so PromptBoxDestroy finds either a button
    // or null in each.
    if (!box->yesButton || !box->noButton || !box->okButton) {
        PromptBoxDestroy(box);
        return nullptr;
    }
    PromptBoxShow(box, record);
    return box;
}

void PromptBoxShow(PromptBox* box, const PromptBoxRecord* record)
{
    if (!box || !record)
        return;
    int lines = record->lineCount;
    // A count of 0 becomes 1 and 12 becomes 10; the loop below empties the unused lines, so no
    // text of an earlier message remains.
    if (lines < 1)
        lines = 1;
    if (lines > PROMPT_LINE_COUNT)
        lines = PROMPT_LINE_COUNT;
    box->lineCount = static_cast<uint8_t>(lines);
    for (int i = 0; i < PROMPT_LINE_COUNT; i++)
        CopyControlText(box->lines[i], PROMPT_LINE_SIZE, i < lines ? record->lines[i] : "");
    box->kind = record->kind;
    box->width = record->width;
    box->rows = record->rows;
    box->height = static_cast<uint16_t>(20 + (15 * record->rows));
    // Comes after the new width and height are stored, so the rectangle is handled with the new
    // size in place.
    ControlMove(box, record->x, record->y);
}

void PromptBoxUpdate(PromptBox* box)
{
    if (!box || !box->shown) {
        // A hidden or null prompt opens input again, which is what frees the other controls after
        // the owner clears shown.
        ControlInput.enabled = 1;
        return;
    }
    // The previous update may have left input closed, and then the prompt's own buttons would not
    // react.
    ControlInput.enabled = 1;
    if (box->kind == PROMPT_OK) {
        TextButtonUpdate(box->okButton);
    } else {
        TextButtonUpdate(box->yesButton);
        TextButtonUpdate(box->noButton);
    }
    // Only the buttons of this kind count: the others keep whatever state they had when a
    // prompt of the other kind was last shown.
    auto hovered = [](const TextButton* button) { return button && button->state == CONTROL_HOVER; };
    const bool onButton = box->kind == PROMPT_OK ? hovered(box->okButton)
                                                 : (hovered(box->yesButton) || hovered(box->noButton));
    // A button in the pressed state does not count as hovered, so input is closed for later
    // controls in that frame.
    ControlInput.enabled = onButton ? 1 : 0;
}

void PromptBoxDraw(const PromptBox* box, const SpriteSet* set)
{
    if (!box || !box->shown)
        return;
    FramedBoxDraw(box, set);
    const TextOwnerScope owner("prompt box", box->x, box->y, box->width, box->height);
    SetTextAlignment(1);
    const int centreX = box->x + (box->width / 2);
    for (int i = 0; i < box->lineCount; i++) {
        Font* font = i == 0 ? box->pressedFont : box->normalFont;
        SetFont(font);
        if (font)
            PrintStringAt(box->lines[i], centreX, box->y + 25 + (16 * i));
    }
    SetTextAlignment(0);
    if (box->kind == PROMPT_OK) {
        TextButtonDraw(box->okButton);
    } else {
        TextButtonDraw(box->yesButton);
        TextButtonDraw(box->noButton);
    }
}

void PromptBoxDestroy(PromptBox* box)
{
    if (!box)
        return;
    FreePromptButton(box->yesButton);
    FreePromptButton(box->noButton);
    FreePromptButton(box->okButton);
    FramedBoxDestroy(box);
}
