// An option selector with a framed panel drawn under it while the current option text
// needs two lines; the selector's rectangle grows by 20 pixels while it does.
#pragma once

#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"

struct SelectorPanelRecord {
    TextPanelRecord panel;  // x, y and width are filled by the create
    OptionSelectorRecord selector;
};

struct SelectorPanel : OptionSelector {
    TextPanel* panel;     // owned, at (x + 22, y + 40), width - 22, drawn only as a frame
    uint16_t baseHeight;  // the record's height
};

[[nodiscard]] SelectorPanel* SelectorPanelCreate(SelectorPanel* selector, const SelectorPanelRecord* record,
                                                 const char* const* texts, const int32_t* values, int count);
void SelectorPanelUpdate(SelectorPanel* selector);
// frameSet holds the panel's frames, set the selector's.
void SelectorPanelDraw(SelectorPanel* selector, const SpriteSet* set, const SpriteSet* frameSet);
void SelectorPanelDestroy(SelectorPanel* selector);
