/*
 * Keeps two static panels and a pointer to the one on show, so at most one notice is open. Opening
 * measures and places the box; drawing looks the texts up again but keeps that size, and does
 * nothing once closing has cleared the pointer.
 */
#include "ingame_ui/flow/two_line_notice.h"

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "platform/display/fonts.h"

namespace {

OutOfBoundsPanel OutOfBoundsNotice;
WaterDropPanel WaterDropNotice;
TwoLineNotice* ShownNotice = nullptr;

}  // namespace

void TwoLineNotice::Open()
{
    PanelInit(this);
    SelectGameFont(-1, 0, 0);
    const int w1 = GetTextWidth(InGameText(29, line1));
    const int w2 = GetTextWidth(InGameText(29, line2));
    w = (w1 > w2 ? w1 : w2) + (2 * UiLayout[TextMarginX]);
    h = 5 * UiLayout[TextMarginY];
    flags = static_cast<uint16_t>((flags & ~PANEL_STYLE_MASK) | BOX_FRAME | BOX_CENTRE | PanelFlagMenuHotKeys |
                                  PanelFlagSlideMenu);
    PanelFitToScreen(this);
    // Must follow PanelFitToScreen, since it replaces the height on screen that the fitting chose.
    y = 3 * UiLayout[TextMarginY];
}

void TwoLineNotice::Draw()
{
    DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
    SelectGameFont(-1, 0, 0);
    SetTextAlignment(1);
    PrintStringAt(InGameText(29, line1), x + (w / 2), y + (2 * UiLayout[TextMarginY]));
    // With TextMarginY 15 the lines start at y + 30 and y + 52 (52.5 cut down), in a box 75 high.
    PrintStringAt(InGameText(29, line2), x + (w / 2), y + static_cast<int>(3.5 * UiLayout[TextMarginY]));
    PanelDrawWidgets(this);
}

void OpenTwoLineNotice(int kind)
{
    CloseTwoLineNotice();
    ShownNotice = kind == 0 ? static_cast<TwoLineNotice*>(&OutOfBoundsNotice) : &WaterDropNotice;
    ShownNotice->Open();
}

void DrawTwoLineNotice()
{
    if (ShownNotice)
        ShownNotice->Draw();
}

void CloseTwoLineNotice()
{
    if (ShownNotice)
        ShownNotice->Close();
    ShownNotice = nullptr;
}

const TwoLineNotice* OpenNotice()
{
    return ShownNotice;
}
