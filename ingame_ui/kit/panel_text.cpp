/*
 * Measures and draws panel texts in a chosen game font, selecting that font first because
 * measuring and printing both work on the current selection.
 */
#include "ingame_ui/kit/panel_text.h"

#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/panel.h"
#include "platform/fonts.h"

namespace {

void Select(int font)
{
    SelectGameFont(static_cast<int8_t>(-(font + 1)), 0, 0);
}

}  // namespace

PanelMetrics CurrentPanelMetrics()
{
    return {UiLayout[TitleOffset], UiLayout[LineTwoOffset], UiLayout[LineThreeOffset], UiLayout[TextMarginX],
            UiLayout[TextMarginY]};
}

int FontLineHeight(int font)
{
    Select(font);
    return GetLineHeight();
}

int FontTextWidth(int font, const char* text)
{
    // Null leaves before the selection, so the previous font stays current in that case.
    if (!text)
        return 0;
    Select(font);
    return GetTextWidth(text);
}

int PanelCentreX(const Panel* panel)
{
    return panel->x + (panel->w / 2);
}

void DrawPanelText(const char* text, int font, int x, int y, int align)
{
    if (!text)
        return;
    Select(font);
    SetTextAlignment(align);
    PrintStringAt(text, x, y);
    // Alignment outlasts the print, so later texts that set none would otherwise come out centred
    // or right-aligned.
    SetTextAlignment(TEXT_LEFT);
}
