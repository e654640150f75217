/*
 * Implements the replay view list and the one-line boxes on top of the common panel functions.
 * Open measures the contents, fits the box to the screen and only then places what depends on its
 * position; Draw repeats from those stored values. The replay list reports its result through the
 * global ReplayViewScriptIndex, written by the items' callback while Update handles input.
 */
#include "ingame_ui/flow/message_panels.h"

#include <cstring>

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/menu_list.h"
#include "platform/display/fonts.h"
#include "simulation/shot/play_shot.h"

namespace {

constexpr int ITEM_ALIGN_CENTRED = 2;
constexpr int HOT_KEY_FIRST_VIEW = 0x31;  // '1'
constexpr int TEXT_MAX = 255;
constexpr uint16_t NOTICE_FLAGS = 0xD03;  // frame style 3, hot keys, no UI pump, slide menu

const char* TextOrEmpty(const char* text)
{
    return text ? text : "";
}

}  // namespace

// Close leaves both pointers null, so destroying a panel that was already closed frees neither of
// them twice.
ReplayMenuPanel::~ReplayMenuPanel()
{
    ReplayMenuPanel::Close();
}

void ReplayMenuPanel::Open()
{
    PanelInit(this);
    // Reset before the list appears, so leaving without a choice reads as REPLAY_VIEW_NONE and not
    // as an earlier view.
    ReplayViewScriptIndex = REPLAY_VIEW_NONE;
    delete[] items;
    items = new MenuItem[REPLAY_VIEW_COUNT + 1];
    // View 0 gets id 12 and the key '1'; the last view, 14, gets id 26, which still fits the
    // signed 8-bit id.
    for (int i = 0; i < REPLAY_VIEW_COUNT; i++) {
        items[i] = {static_cast<int8_t>(REPLAY_VIEW_FIRST_ID + i), 0, static_cast<int16_t>(HOT_KEY_FIRST_VIEW + i),
                    MENU_TEXT, InGameText(4, i), 0, ReplayViewChosen};
    }
    // The end item closes the list, which is why the array has one element more than there are
    // views.
    items[REPLAY_VIEW_COUNT] = {-1, 0, -1, MENU_END, nullptr, 0, nullptr};
    if (list)
        MenuListDestroy(list);
    delete list;
    list = new MenuList;
    MenuListInit(list, -1, items);
    MenuListSetFonts(list, GameFonts[3], GameFonts[5], GameFonts[4]);
    MenuListSetArrows(list, InGameSprite(FRAME_ARROW_UP), InGameSprite(FRAME_ARROW_DOWN));
    // Clears the two-bit alignment field before setting it, so the list's other flags keep their
    // values.
    list->flags = static_cast<uint16_t>((list->flags & ~(3u << MENU_LIST_ITEM_ALIGN_SHIFT)) |
                                        (ITEM_ALIGN_CENTRED << MENU_LIST_ITEM_ALIGN_SHIFT));
    // The list needs its items and fonts by now, since its total height goes into the box's. The
    // width comes from the title alone.
    h = UiLayout[LineTwoOffset] + UiLayout[TextMarginY] + MenuListTotalHeight(list);
    SelectGameFont(-1, 0, 0);
    w = GetTextWidth(InGameText(14, 20)) + (2 * UiLayout[TextMarginX]);
    mode = PanelModeMenu;
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
    // Set last, because the rectangle is derived from the position and size that PanelFitToScreen
    // has settled.
    MenuListSetRect(list, x + UiLayout[TextMarginX], y + UiLayout[LineTwoOffset], w - (2 * UiLayout[TextMarginX]),
                    h - UiLayout[LineTwoOffset] - UiLayout[TextMarginY]);
}

void ReplayMenuPanel::Close()
{
    if (list)
        MenuListDestroy(list);
    delete list;
    list = nullptr;
    delete[] items;
    items = nullptr;
    Panel::Close();
}

void ReplayMenuPanel::Draw()
{
    DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
    SelectGameFont(-1, 0, 0);
    SetTextAlignment(1);
    PrintStringAt(InGameText(14, 20), x + (w / 2), y + UiLayout[TitleOffset]);
    SetTextAlignment(0);
    if (list)
        MenuListLayoutAndDraw(list, 1);
    PanelDrawWidgets(this);
}

// The list gets the input first; only what it does not handle reaches the panel's default update.
int ReplayMenuPanel::Update(const InputState* input)
{
    if (list && MenuListHandleInput(list, input))
        return 0;
    return PanelUpdateDefault(this, input);
}

// Stores the item's id, 12 to 26, not the view's index from 0.
void ReplayViewChosen(MenuItem* item)
{
    if (item)
        ReplayViewScriptIndex = static_cast<uint8_t>(item->id);
}

void MessagePanelFitText(MessagePanel* panel)
{
    SelectGameFont(-1, 0, 0);
    panel->w = GetTextWidth(TextOrEmpty(panel->text)) + (2 * UiLayout[TextMarginX]);
    panel->h = GetLineHeight() + UiLayout[TextMarginY];
    panel->mode = PanelModeMenu;
    // Keeps the top four bits and replaces the lower twelve: flags of 0x5123 become 0x5D03.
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
    // A text wider than the box (which the screen holds) is cut at the box's edges.
    char line[TEXT_MAX + 1];
    std::strncpy(line, TextOrEmpty(text), TEXT_MAX);
    // strncpy writes no terminator when the text has 255 characters or more, so it is set here.
    line[TEXT_MAX] = '\0';
    SetTextPos(x + (w / 2), y + GetLineHeight());
    DrawTextAligned(line, w);
    SetTextAlignment(0);
    PanelDrawWidgets(this);
}

void OptimisingPanel::Open()
{
    PanelInit(this);
    text = InGameText(35, 6);
    MessagePanelFitText(this);
    // Takes off the margin that MessagePanelFitText added to the line height. The box has already
    // been placed, so its y stays that of the taller one.
    h -= UiLayout[TextMarginY];
}

// The panel keeps only the pointer, so the text has to stay valid until RunPanel returns.
void RunMessagePanel(const char* text)
{
    MessagePanel panel;
    panel.text = text;
    RunPanel(&panel);
}
