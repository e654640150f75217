/*
 * Formats the trajectory's shot length on opening, sizes a box to the wider of label and value,
 * and prints both centred.
 */
#include "ingame_ui/turn/practice_distance.h"

#include "ingame_ui/turn/distance_text.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "platform/display/fonts.h"
#include "simulation/physics/shot_records.h"

namespace {

int WidthIn(int font, const char* text)
{
    // Font 0 is selected as -1 and font 3 as -4, the same numbers Draw uses, so the measured
    // widths match.
    SelectGameFont(-1 - font, 0, 0);
    return GetTextWidth(text);
}

}  // namespace

void PracticeDistancePanel::Open()
{
    PanelInit(this);
    label = InGameText(14, 30);
    // The text is fixed here, so a new length shows only after another Open.
    FormatDistance(TheTrajectory.shotLength, value, sizeof value);
    const int labelWidth = WidthIn(0, label);
    const int valueWidth = WidthIn(3, value);
    w = (labelWidth > valueWidth ? labelWidth : valueWidth) + (2 * UiLayout[TextMarginX]);
    h = UiLayout[LineTwoOffset];
    PanelFitToScreen(this);
    // Replaces the height on screen that PanelFitToScreen chose.
    y = UiLayout[MarginY];
}

void PracticeDistancePanel::Draw()
{
    DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
    const int cx = x + (w / 2);
    SetTextAlignment(1);
    SelectGameFont(-1, 0, 0);
    PrintStringAt(label, cx, y + UiLayout[TitleOffset]);
    SelectGameFont(-4, 0, 0);
    PrintStringAt(value, cx, y + UiLayout[LineTwoOffset]);
}
