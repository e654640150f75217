// Small pieces every menu screen uses to build and take down its controls: front-end
// texts by section and entry, sprite sets through the retrying holder, control records
// from the game's heap, and their release.
#pragma once

#include "frontend/controls/hot_spot.h"

struct Font;
struct ListBoxRecord;
struct PromptBoxRecord;
struct SpriteSet;
struct TextButtonRecord;

// Front-end text S.E; "" for an entry the language file did not give.
const char* FrontEndText(int section, int entry);

// Loads the set with the retrying holder; null when it cannot be loaded.
SpriteSet* LoadScreenSprites(const char* name);
void FreeScreenSprites(SpriteSet*& set);

// The four fonts of a text control in the screens' usual order.
void SetControlFonts(TextButtonRecord& record, Font* hover, Font* focused, Font* pressed, Font* normal);
// FONT7 hover, FONT11 focused, FONT5 pressed, FONT9 normal.
void SetSmallControlFonts(TextButtonRecord& record);

// A six-row prompt box at height 150 in the screens' frames (2 to 6) and small fonts, with
// no lines yet.
PromptBoxRecord PromptRecord(int x, int width, uint8_t kind);

// A numbered list 185 wide at (x, y) in small fonts, with the "stats" sheet's arrows (up 7 to
// 9 at the top, down 10 to 12 at its foot), rows indented 45 and numbers at 10.
ListBoxRecord StatsListRecord(int x, int y, const char* hint, int visibleRows);

// Copies the control's hint into hint (at most hintLength - 1 characters) when it is
// hovered or pressed, in either family; nothing for null. True when it did.
bool PassControlHint(const HotSpot* control, char* hint, int hintLength);
// Puts text on the hint line a screen's update fills; nothing without a line.
void CopyHint(char* hint, int hintLength, const char* text);
inline bool PassSelectorHint(const HotSpot* selector, char* hint, int hintLength)
{
    return PassControlHint(selector, hint, hintLength);
}

// Width of text in the font, which it selects; 0 without the font.
int TextWidthIn(Font* font, const char* text);

// A control record of the family created from the construction record; null (nothing
// kept) when memory runs out.
template <typename T, typename R, typename Create>
T* MakeScreenControl(const R& record, Create create)
{
    T* control = NewControlPart<T>();
    if (control && !create(control, &record)) {
        FreeControlPart(control);
        return nullptr;
    }
    return control;
}

// Destroys and frees the control and nulls the pointer; nothing for null.
template <typename T>
void DestroyScreenControl(T*& control, void (*destroy)(T*))
{
    if (control) {
        destroy(control);
        FreeControlPart(control);
    }
    control = nullptr;
}
