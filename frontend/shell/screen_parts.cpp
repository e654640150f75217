/*
 * Supplies the building blocks with which screens fill control records, fetch texts and sprites,
 * and pass hints on. The record makers start from zeroed records and return them by value, so a
 * caller can adjust fields before creating the control. Text and hint helpers tolerate missing
 * input, while a sprite set that was loaded stays with the caller until FreeScreenSprites.
 */
#include "frontend/shell/screen_parts.h"

#include "frontend/controls/buttons.h"
#include "frontend/controls/list_box.h"
#include "frontend/shell/front_end_texts.h"
#include "frontend/controls/prompt_box.h"
#include "platform/display/fonts.h"
#include "platform/display/sprite_sets.h"

const char* FrontEndText(int section, int entry)
{
    // The range tests come first so that neither table is indexed out of bounds; a bad index or a
    // null entry gives "", which callers can print without a test.
    if (section < 0 || section >= FRONT_END_TEXT_SECTIONS || entry < 0 || entry >= FrontEndTextCounts[section] ||
        !FrontEndTexts[section] || !FrontEndTexts[section][entry])
        return "";
    return FrontEndTexts[section][entry];
}

// The holder serves only for the load; the set outlives it and is the caller's to free.
SpriteSet* LoadScreenSprites(const char* name)
{
    SpriteSetHolder holder{};
    SpriteSetHolderLoad(&holder, name);
    SpriteSetHolderDestroy(&holder);
    return holder.set;
}

void FreeScreenSprites(SpriteSet*& set)
{
    FreeSpriteSet(set);
    // Nulling the caller's own pointer keeps it from pointing at a freed set.
    set = nullptr;
}

void SetControlFonts(TextButtonRecord& record, Font* hover, Font* focused, Font* pressed, Font* normal)
{
    record.hoverFont = hover;
    record.focusedFont = focused;
    record.pressedFont = pressed;
    record.normalFont = normal;
}

void SetSmallControlFonts(TextButtonRecord& record)
{
    SetControlFonts(record, FrontEndFonts[FONT7], FrontEndFonts[FONT11], FrontEndFonts[FONT5], FrontEndFonts[FONT9]);
}

ListBoxRecord StatsListRecord(int x, int y, const char* hint, int visibleRows)
{
    ListBoxRecord list{};
    list.x = static_cast<int16_t>(x);
    list.y = static_cast<int16_t>(y);
    list.width = 185;
    CopyControlText(list.hint, sizeof list.hint, hint);
    SetSmallControlFonts(list);
    list.upNormalFrame = 7;
    list.upPressedFrame = 8;
    list.upHoverFrame = 9;
    list.upX = 74;
    list.upY = 0;
    list.downNormalFrame = 10;
    list.downPressedFrame = 11;
    list.downHoverFrame = 12;
    list.downX = 74;
    // The foot arrow moves down 16 for each row: 8 rows give 128 + 58 - 20 = 166.
    list.downY = static_cast<uint16_t>(((16 * visibleRows) + 58) - 20);
    list.visibleRows = static_cast<decltype(list.visibleRows)>(visibleRows);
    list.textX = 45;
    list.numbered = 1;
    list.numberX = 10;
    return list;
}

void CopyHint(char* hint, int hintLength, const char* text)
{
    if (hint && hintLength > 0)
        CopyControlText(hint, static_cast<size_t>(hintLength), text);
}

// The result tells whether the pointer is on the control, so it is true even when there is no
// buffer to copy into.
bool PassControlHint(const HotSpot* control, char* hint, int hintLength)
{
    if (!control)
        return false;
    switch (control->state) {
    case CONTROL_HOVER:
    case CONTROL_PRESSED:
    case CONTROL_FOCUSED_HOVER:
    case CONTROL_FOCUSED_PRESSED:
        if (hint && hintLength > 0)
            CopyControlText(hint, static_cast<size_t>(hintLength), control->hint);
        return true;
    default: return false;
    }
}

int TextWidthIn(Font* font, const char* text)
{
    if (!font)
        return 0;
    // The font stays selected afterwards, so a caller that prints next must select its own.
    SetFont(font);
    return GetTextWidth(text);
}

PromptBoxRecord PromptRecord(int x, int width, uint8_t kind)
{
    PromptBoxRecord r{};
    r.x = static_cast<int16_t>(x);
    r.y = 150;
    r.width = static_cast<uint16_t>(width);
    r.rows = 6;
    r.topLeftFrame = 2;
    r.topRightFrame = 4;
    r.edgeFrame = 3;
    r.bottomLeftFrame = 6;
    r.bottomRightFrame = 5;
    r.hoverFont = FrontEndFonts[FONT7];
    r.focusedFont = FrontEndFonts[FONT11];
    r.pressedFont = FrontEndFonts[FONT5];
    r.normalFont = FrontEndFonts[FONT9];
    r.kind = kind;
    return r;
}
