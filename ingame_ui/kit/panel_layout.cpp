/*
 * Turns game font numbers into the font system's own and bundles selection with each measure or
 * print, so no helper relies on the font an earlier caller left behind. Layout values are read on
 * each call, not cached.
 */
#include "ingame_ui/kit/panel_layout.h"

#include <cstdarg>
#include <cstdio>

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/panel.h"
#include "platform/display/fonts.h"

void UseGameFont(int font)
{
    // The sign flip maps font 0 to -1 and font 7 to -8; the added 1 keeps font 0 from being passed
    // as plain 0.
    SelectGameFont(static_cast<int8_t>(-(font + 1)), 0, 0);
}

int LineOf(int font)
{
    UseGameFont(font);
    return GetLineHeight();
}

int TextWidthIn(int font, const char* text)
{
    UseGameFont(font);
    return GetTextWidth(text ? text : "");
}

void PrintIn(int font, int alignment, const char* text, int x, int y)
{
    UseGameFont(font);
    SetTextAlignment(alignment);
    PrintStringAt(text ? text : "", x, y);
}

PanelMetrics CurrentPanelMetrics()
{
    return {UiLayout[TitleOffset], UiLayout[LineTwoOffset], UiLayout[LineThreeOffset], UiLayout[TextMarginX],
            UiLayout[TextMarginY]};
}

void DrawPanelBox(const Panel* panel)
{
    DrawFramedBox(panel->x, panel->y, panel->w, panel->h, static_cast<uint8_t>(panel->flags & PANEL_STYLE_MASK));
}

int PanelCentreX(const Panel* panel)
{
    return panel->x + (panel->w / 2);
}

void FormatInto(char* buffer, size_t size, const char* format, ...)
{
    if (!buffer || size == 0)
        return;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, size, format, args);
    va_end(args);
    // A negative count means formatting failed and the buffer may hold anything, so it is made an
    // empty string.
    if (n < 0)
        buffer[0] = '\0';
}
