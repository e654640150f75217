/*
 * Shared helpers for the menu screens: text lookup, sprite sets, control fonts and text measuring.
 */
#include "frontend/screen_parts.h"

#include "frontend/buttons.h"
#include "frontend/front_end_texts.h"
#include "platform/fonts.h"
#include "platform/sprite_sets.h"

// A section or entry out of range, or a null table slot, gives "", so callers can copy the result
// unchecked.
const char* FrontEndText(int section, int entry)
{
    if (section < 0 || section >= FRONT_END_TEXT_SECTIONS || entry < 0 || entry >= FrontEndTextCounts[section] ||
        !FrontEndTexts[section] || !FrontEndTexts[section][entry])
        return "";
    return FrontEndTexts[section][entry];
}

SpriteSet* LoadScreenSprites(const char* name)
{
    SpriteSetHolder holder{};
    SpriteSetHolderLoad(&holder, name);
    SpriteSetHolderDestroy(&holder);
    // The caller owns the set and gives it back through FreeScreenSprites.
    return holder.set;
}

void FreeScreenSprites(SpriteSet*& set)
{
    FreeSpriteSet(set);
    // Cleared so that a second Leave cannot free the same set again.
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

int TextWidthIn(Font* font, const char* text)
{
    if (!font)
        return 0;
    // The font stays selected after the call.
    SetFont(font);
    return GetTextWidth(text);
}
