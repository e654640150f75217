#include "ingame_ui/flow/message_panels.h"

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "platform/fonts.h"

namespace {

constexpr uint16_t NOTICE_FLAGS = 0xD03;  // frame style 3, hot keys, no UI pump, slide menu

}  // namespace

void MessagePanelFitText(MessagePanel* panel)
{
    SelectGameFont(-1, 0, 0);
    panel->w = GetTextWidth(panel->text ? panel->text : "") + (2 * UiLayout[TextMarginX]);
    panel->h = GetLineHeight() + UiLayout[TextMarginY];
    panel->mode = PanelModeMenu;
    panel->flags = static_cast<uint16_t>((panel->flags & 0xF000) | NOTICE_FLAGS);
    PanelFitToScreen(panel);
}

void MessagePanel::Open()
{
    PanelInit(this);
    mode = PanelModeMenu;
    MessagePanelFitText(this);
    PanelAddNormalButton(this);
}

void MessagePanel::Draw()
{
    DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
    SelectGameFont(-1, 0, 0);
    SetTextAlignment(1);
    PrintStringAt(text ? text : "", x + (w / 2), y + GetLineHeight());
    PanelDrawWidgets(this);
}

void OptimisingPanel::Open()
{
    PanelInit(this);
    text = InGameText(35, 6);
    MessagePanelFitText(this);
    h -= UiLayout[TextMarginY];
}
