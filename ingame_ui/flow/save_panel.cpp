/*
 * Takes the player from the list of saves to a written file in steps: rows, description, yes or
 * no, message. Activate builds the rows, a chosen row's callback starts the typing, Update turns a
 * confirmed text entry into the question, and the question's callback writes the game. The fields
 * state, confirming and result decide together what is drawn, updated and laid out, so a change to
 * them is followed by SavePanelLayout. Menu callbacks get only an item and find the panel through
 * ActiveSavePanel, so Open has to come before Activate.
 */
#include "ingame_ui/flow/save_panel.h"

#include <algorithm>
#include <cstring>

#include "frontend/controls/text_entry.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/kit/panel_layout.h"
#include "platform/display/fonts.h"
#include "platform/core/input.h"
#include "platform/core/memory.h"
#include "session/saves/save_files.h"
#include "session/saves/save_listing.h"

// The TMP labels last only until SaveConfirmPanel::Open puts in texts 27.0 and 27.1, in row order.
// The id carries the answer: anything but 0 writes the game.
MenuItem SaveConfirmItems[SAVE_CONFIRM_ITEM_COUNT] = {
    {1, 0, 'Y', MENU_TEXT, "TMP Yes", 0, OnSaveConfirmChoice},
    {0, 0, 'N', MENU_TEXT, "TMP No", 0, OnSaveConfirmChoice},
    {0, 0, -1, MENU_END, nullptr, 0, nullptr},
};

SavePanel* ActiveSavePanel = nullptr;

namespace {

constexpr uint16_t STYLE_3 = BOX_FRAME | BOX_CENTRE;

void SetStyle3(Panel* panel)
{
    panel->flags = static_cast<uint16_t>((panel->flags & ~PANEL_STYLE_MASK) | STYLE_3);
}

// Cuts the text to fit and terminates it: a size of 15 keeps at most 14 characters. A null source
// gives an empty string. The size must be at least 1, or size - 1 wraps round.
void CopyCut(char* to, size_t size, const char* from)
{
    const size_t length = from ? strnlen(from, size - 1) : 0;
    if (length)
        std::memcpy(to, from, length);
    to[length] = '\0';
}

MenuList* NewList(MenuItem* items)
{
    MenuList* list = new MenuList;
    MenuListInit(list, -1, items);
    MenuListSetFonts(list, GameFonts[3], GameFonts[5], GameFonts[4]);
    MenuListSetArrows(list, InGameSprite(FRAME_ARROW_UP), InGameSprite(FRAME_ARROW_DOWN));
    return list;
}

void FreeList(MenuList*& list)
{
    if (!list)
        return;
    MenuListDestroy(list);
    delete list;
    list = nullptr;
}

// The keys that went down this frame, in the order they were pressed: a press whose
// order does not fit the table is dropped, and so is an order no key holds.
void TypePresses(TextEntry* entry, const InputState* input)
{
    int table[SAVE_PANEL_PRESS_TABLE];
    std::fill(std::begin(table), std::end(table), -1);
    for (int key = 0; key < 256; ++key) {
        const KeyState& k = input->keys[key];
        // Keys are scanned by code, but the table puts them back in press order: key 66 pressed
        // first (order 0) and key 65 second (order 1) are typed as 66, 65.
        if ((k.state & KEY_PRESSED) && k.pressOrder < SAVE_PANEL_PRESS_TABLE)
            table[k.pressOrder] = key;
    }
    const int presses = std::min<int>(input->pressesLastFrame, SAVE_PANEL_PRESS_TABLE);
    for (int i = 0; i < presses; ++i)
        if (table[i] >= 0)
            TextEntryHandleKey(entry, table[i]);
}

}  // namespace

const char* SaveResultText(int result)
{
    if (result == SAVE_DONE)
        return InGameText(39, 5);
    if (result == SAVE_DISK_FULL)
        return InGameText(39, 4);
    // A code the table does not name is a failure too, never an empty title.
    return InGameText(39, 3);
}

SaveConfirmPanel::~SaveConfirmPanel()
{
    FreeList(list);
}

void SaveConfirmPanel::Open()
{
    PanelInit(this);
    const char* const labels[] = {InGameText(27, 0), InGameText(27, 1)};
    MenuItemsAssignLabels(SaveConfirmItems, labels);
    title = InGameText(39, 7);
    FreeList(list);
    list = NewList(SaveConfirmItems);
    // The item alignment takes two bits, so the mask 3 clears the old value before 2 goes in; an
    // OR alone would turn a 1 into 3.
    list->flags = static_cast<uint16_t>((list->flags & ~(3u << MENU_LIST_ITEM_ALIGN_SHIFT)) |
                                        (2u << MENU_LIST_ITEM_ALIGN_SHIFT));
    const PanelMetrics m = CurrentPanelMetrics();
    h = m.l2 + m.my + MenuListTotalHeight(list);
    w = std::max(MenuListMaxWidth(list), TextWidthIn(0, title)) + (2 * m.mx);
    flags = static_cast<uint16_t>(flags | PanelFlagMenuHotKeys | PanelFlagSlideMenu);
    SetStyle3(this);
    PanelFitToScreen(this);
    // Comes after PanelFitToScreen, so that the list follows the panel's final x and y.
    MenuListSetRect(list, x + m.mx, y + m.l2, w - (2 * m.mx), h - m.l2 - m.my);
}

void SaveConfirmPanel::Close()
{
    FreeList(list);
    PanelFreeWidgets(this);
}

void SaveConfirmPanel::Draw()
{
    DrawPanelBox(this);
    PrintIn(0, ALIGN_CENTRE, title, PanelCentreX(this), y + CurrentPanelMetrics().to);
    if (list)
        MenuListLayoutAndDraw(list, 1);
    PanelDrawWidgets(this);
}

int SaveConfirmPanel::Update(const InputState* input)
{
    // The list's return value is not needed: an answer reaches the save panel through
    // OnSaveConfirmChoice.
    if (list)
        (void)MenuListHandleInput(list, input);
    return PanelUpdateDefault(this, input);
}

SavePanel::~SavePanel()
{
    FreeList(list);
    delete[] items;
    MemFree(saves);
    if (entry) {
        TextEntryDestroy(entry);
        delete entry;
    }
    // Another panel opened later may already have taken the pointer, and must keep it.
    if (ActiveSavePanel == this)
        ActiveSavePanel = nullptr;
}

void SavePanel::Open()
{
    PanelInit(this);
    ActiveSavePanel = this;
    flags = static_cast<uint16_t>((flags | PanelFlagMenuHotKeys | PanelFlagSlideMenu) &
                                  ~(PanelFlagHudInputOutside | PanelFlagNoUiPump));
    mode = PanelModeMenu;
    // Row 0's label points at this buffer, so it has to stay in place as long as the items do.
    CopyCut(newSaveLabel, sizeof newSaveLabel, InGameText(39, 0));
    FreeList(list);

    TextEntryRecord record{};
    record.x = 0;
    record.y = 0;
    record.width = 100;
    record.height = 21;
    record.id = 0;
    // One font for all four, so the cursor keeps the text's colour.
    record.hoverFont = record.focusedFont = record.pressedFont = record.normalFont = GameFonts[3];
    record.leftEndFrame = 13;
    record.rightEndFrame = 15;
    record.middleFrame = 14;
    record.maxLength = SAVE_PANEL_DESCRIPTION_SIZE;
    record.maxWidth = static_cast<uint16_t>(TextWidthIn(3, "MMMMMMMMM"));
    if (entry) {
        TextEntryDestroy(entry);
        delete entry;
    }
    entry = new TextEntry;
    if (!TextEntryCreate(entry, &record)) {
        delete entry;
        entry = nullptr;
    }
    PanelOpen(&confirm);
}

void SavePanel::Close()
{
    if (entry) {
        TextEntryDestroy(entry);
        delete entry;
        entry = nullptr;
    }
    PanelClose(&confirm);
    PanelFreeWidgets(this);
}

// The order matters: the items must exist before a list is made over them, and SavePanelLayout
// comes last because it reads state and result and measures the list.
void SavePanel::Activate()
{
    state = SAVE_PANEL_LIST;
    confirming = 0;
    SavePanelBuildItems(this);
    result = 0;
    FreeList(list);
    list = NewList(items);
    MenuListClearMarks(list);
    SavePanelLayout(this);
}

// Frees in order of dependence: the list runs over items, and the items' labels point into saves.
// The next Activate lists the files again.
void SavePanel::Deactivate()
{
    FreeList(list);
    MemFree(saves);
    saves = nullptr;
    delete[] items;
    items = nullptr;
}

void SavePanelBuildItems(SavePanel* panel)
{
    MemFree(panel->saves);
    delete[] panel->items;
    int count = 0;
    panel->saves = ListGameSaves(&panel->listing, &count);
    panel->saveCount = panel->saves ? std::max(0, count) : 0;
    const int n = panel->saveCount;
    // Room for the new-save row and the end item: 3 saves give 5 items, with item 0 the new save,
    // 1 to 3 the listed ones and 4 the end.
    panel->items = new MenuItem[static_cast<size_t>(n) + 2];
    for (int i = 0; i <= n; ++i) {
        MenuItem& item = panel->items[i];
        // Ids are bytes and wrap past 127: the callback goes by the row's place instead.
        item.id = static_cast<int8_t>(i);
        item.flags = 0;
        item.hotKey = -1;
        item.type = MENU_TEXT;
        item.label = i == 0 ? panel->newSaveLabel : panel->saves[i - 1];
        item.value = 0;
        item.callback = OnSaveSlotChosen;
    }
    panel->items[n + 1] = MenuItem{0, 0, -1, MENU_END, nullptr, 0, nullptr};
}

// Lays the panel out for naming, for the rows (result 0) or for the message. While the question is
// up, state is the list and result is 0, so the panel takes the rows' size although Draw shows the
// question.
void SavePanelLayout(SavePanel* panel)
{
    const PanelMetrics m = CurrentPanelMetrics();
    const int l0 = LineOf(0);
    if (panel->state == SAVE_PANEL_NAMING) {
        panel->title = InGameText(39, 1);
        panel->w = std::max(TextWidthIn(0, panel->title), TextWidthIn(3, "MMMMMMMMMMMMMMMMMMMM")) + (2 * m.mx);
        panel->h = m.l2 + l0;
        SetStyle3(panel);
        PanelFitToScreen(panel);
        PanelDeleteWidgetGroup(panel);
        TextEntryMove(panel->entry, panel->x + (panel->w / 2), panel->y + m.l2 - LineOf(3));
    } else if (panel->result == 0) {
        panel->title = InGameText(39, 2);
        const int rows = panel->list ? MenuListTotalHeight(panel->list) : 0;
        const int widest = panel->list ? MenuListMaxWidth(panel->list) : 0;
        // One margin more than the rows need: with my 10, l2 30 and rows 80, h is 130 and the list
        // below gets 90.
        panel->h = (2 * m.my) + m.l2 + rows;
        panel->w = std::max(widest, TextWidthIn(0, panel->title)) + (2 * m.mx);
        SetStyle3(panel);
        PanelFitToScreen(panel);
        PanelAddNormalButton(panel);
        if (panel->list)
            MenuListSetRect(panel->list, panel->x + m.mx, panel->y + m.l2, panel->w - (2 * m.mx),
                            panel->h - m.my - m.l2);
    } else {
        panel->title = SaveResultText(panel->result);
        panel->h = l0 + m.my;
        panel->w = TextWidthIn(0, panel->title) + (2 * m.mx);
        SetStyle3(panel);
        PanelFitToScreen(panel);
        PanelAddNormalButton(panel);
    }
}

void SavePanel::Draw()
{
    const int cx = PanelCentreX(this);
    if (state == SAVE_PANEL_NAMING) {
        DrawPanelBox(this);
        PrintIn(0, ALIGN_CENTRE, title, cx, y + CurrentPanelMetrics().to);
        if (entry)
            TextEntryDraw(entry);
        PanelDrawWidgets(this);
    } else if (confirming) {
        confirm.Draw();
    } else {
        DrawPanelBox(this);
        PrintIn(0, ALIGN_CENTRE, title, cx, y + LineOf(0));
        if (result == 0 && list)
            MenuListLayoutAndDraw(list, 1);
        PanelDrawWidgets(this);
    }
}

int SavePanel::Update(const InputState* input)
{
    if (state == SAVE_PANEL_LIST && confirming) {
        (void)confirm.Update(input);
        return PanelUpdateDefault(this, input);
    }
    if (state == SAVE_PANEL_LIST && result == 0) {
        if (list && MenuListHandleInput(list, input))
            return 1;
        return PanelUpdateDefault(this, input);
    }
    if (state == SAVE_PANEL_LIST) {
        if (input && (input->summary & INPUT_KEY_PRESSED))
            return 0;
        return PanelUpdateDefault(this, input);
    }
    if (input && entry && (input->summary & INPUT_KEY_PRESSED))
        TypePresses(entry, input);
    // Tested after the presses are typed, so a key that confirms the text counts in the same
    // frame. The question is the list state with confirming set, and SaveGameNow later uses the
    // copied description, not the entry.
    if (entry && TextEntryIsConfirmed(entry)) {
        confirming = 1;
        state = SAVE_PANEL_LIST;
        CopyCut(description, sizeof description, TextEntryGetText(entry));
        SavePanelLayout(this);
    }
    return PanelUpdateDefault(this, input);
}

void OnSaveSlotChosen(MenuItem* item)
{
    SavePanel* panel = ActiveSavePanel;
    if (!panel || !item || !panel->items)
        return;
    // The row comes from the item's address because ids wrap: row 130 has id -126. Row 0 is the
    // new save, row k is saves[k - 1], and the end item at saveCount + 1 is refused.
    const long row = item - panel->items;
    if (row < 0 || row > panel->saveCount)
        return;
    panel->flags = static_cast<uint16_t>(panel->flags & ~PanelFlagMenuHotKeys);
    panel->state = SAVE_PANEL_NAMING;
    panel->slot = static_cast<int32_t>(row);
    TextEntryReset(panel->entry, row == 0 ? "  " : panel->saves[row - 1]);
    SavePanelLayout(panel);
}

void OnSaveConfirmChoice(MenuItem* item)
{
    SavePanel* panel = ActiveSavePanel;
    if (!panel || !item)
        return;
    if (item->id != 0)
        SaveGameNow(panel);
    // After a yes, SaveGameNow has set result and the layout gives the message; after a no, result
    // is still 0 and the rows come back.
    panel->confirming = 0;
    SavePanelLayout(panel);
}

void SaveGameNow(SavePanel* panel, std::string* writtenName)
{
    const int kind = CurrentGameSaveKind();
    // Stands unless a save is tried: a slot out of range or a missing listing ends in the failure
    // message with nothing written.
    int code = SAVE_WRITE_FAILED;
    if (panel->slot == 0) {
        code = SaveGameOrPlayerFile(&panel->listing, kind, nullptr, 1, panel->description, writtenName);
    } else if (panel->slot >= 1 && panel->slot <= panel->saveCount && ListedSaves(&panel->listing)) {
        // The file the row was listed from, not a fresh listing's: a file added or
        // removed since never turns the chosen row into another save.
        char name[SAVE_NAME_SIZE];
        // Slot k is record k - 1. The local copy keeps the name apart from the listing, which the
        // same call is also given.
        CopyCut(name, sizeof name, ListedSaves(&panel->listing)[panel->slot - 1].fileName);
        code = SaveGameOrPlayerFile(&panel->listing, kind, name, 0, panel->description, writtenName);
    }
    // The code must fit a byte and must not be 0, which would bring back the rows instead of a
    // message.
    panel->result = static_cast<uint8_t>(code);
    SavePanelLayout(panel);
}
