/*
 * Adds a second-line panel to an option selector, driven by the measured width of the current
 * option text. Create places the panel once; update lets the base selector handle input, then
 * adjusts the height and the hit rectangle on top of its result. Draw measures the text again for
 * itself, so the panel frame follows the text directly, while the height changes only on an arrow
 * press.
 */
#include "frontend/controls/selector_panel.h"

#include "platform/display/fonts.h"

namespace {

// 1 when the current option text needs two lines: wider than width - 22 in the value font.
bool NeedsTwoLines(const SelectorPanel* selector)
{
    Font* const font = GetFont();
    SetFont(FrontEndFonts[FONT5]);
    // The limit is exclusive: at width 200, a text of 178 pixels stays on one line and one of 179
    // needs two. A missing font measures as 0.
    const int width = FrontEndFonts[FONT5] ? GetTextWidth(OptionSelectorCurrentText(selector)) : 0;
    SetFont(font);
    return width > selector->width - 22;
}

// Starts from baseHeight each time, so repeated calls do not add up: a base of 30 gives 30 or 50.
void Resize(SelectorPanel* selector)
{
    selector->height = static_cast<uint16_t>(selector->baseHeight + (NeedsTwoLines(selector) ? 20 : 0));
}

// The rectangle reaches 20 pixels below the height, over the panel; the selector's own
// layout in every update would otherwise cut it back.
void RebuildRect(SelectorPanel* selector)
{
    HitRectInit(selector->rect, selector->x, selector->y, selector->width, selector->height + 20, 0);
}

}  // namespace

SelectorPanel* SelectorPanelCreate(SelectorPanel* selector, const SelectorPanelRecord* record,
                                   const char* const* texts, const int32_t* values, int count)
{
    if (!selector || !record)
        return nullptr;
    // Set before anything can fail, so a failed create leaves no stray panel pointer.
    selector->panel = nullptr;
    if (!OptionSelectorCreate(selector, &record->selector, texts, values, count))
        return nullptr;
    selector->baseHeight = record->selector.height;
    TextPanelRecord panel = record->panel;
    // A selector at (100, 60) and 200 wide puts its panel at (122, 100) with width 178, the same
    // width that NeedsTwoLines tests against. Only the local copy of the record is changed.
    panel.x = static_cast<int16_t>(record->selector.x + 22);
    panel.y = static_cast<int16_t>(record->selector.y + 40);
    panel.width = static_cast<uint16_t>(record->selector.width - 22);
    TextPanel* control = NewControlPart<TextPanel>();
    if (!control || !TextPanelCreate(control, &panel)) {
        FreeControlPart(control);
        OptionSelectorDestroy(selector);
        return nullptr;
    }
    selector->panel = control;
    Resize(selector);
    RebuildRect(selector);
    return selector;
}

void SelectorPanelUpdate(SelectorPanel* selector)
{
    if (!selector)
        return;
    OptionSelectorUpdate(selector);
    const bool stepped = (selector->arrows.left && selector->arrows.left->state == CONTROL_PRESSED) ||
                         (selector->arrows.right && selector->arrows.right->state == CONTROL_PRESSED);
    if (stepped)
        Resize(selector);
    // Needed in every update, not just after a step, because the base update has just laid out the
    // rectangle without the extra 20 pixels.
    RebuildRect(selector);
}

void SelectorPanelDraw(SelectorPanel* selector, const SpriteSet* set, const SpriteSet* frameSet)
{
    if (!selector)
        return;
    // The panel frame goes first so that the selector is drawn over it.
    if (NeedsTwoLines(selector))
        TextPanelDrawFrame(selector->panel, frameSet);
    OptionSelectorDraw(selector, set);
}

void SelectorPanelDestroy(SelectorPanel* selector)
{
    if (!selector)
        return;
    if (selector->panel) {
        TextPanelDestroy(selector->panel);
        FreeControlPart(selector->panel);
        selector->panel = nullptr;
    }
    OptionSelectorDestroy(selector);
}
