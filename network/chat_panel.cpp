/*
 * Lays out, fills and runs a panel in which a player reads the chat log, ticks recipients and
 * types a line. Open builds the lists and the entry, Activate restores the unfinished line and
 * settles who can be ticked, Update feeds them input, and Draw shows them. A confirmed line goes
 * into ChatLog, back through FillChatLog into the rows, and once per ticked recipient to
 * NetSendChatLine. Deactivate has to run before Close, because it reads the entry that Close
 * deletes. Item labels point into the panel's own name and text arrays, which must outlive the
 * lists.
 */
#include "network/chat_panel.h"

#include "frontend/controls/text_entry.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/panel_layout.h"
#include "network/net_dispatch.h"
#include "network/game_messages.h"
#include "network/session_messages.h"
#include "platform/display/display.h"
#include "platform/display/fonts.h"
#include "platform/core/input.h"
#include "session/golfer_roster.h"

#include <algorithm>
#include <cstring>

ChatPanel TheChatPanel;
char SavedChatInput[CHAT_PANEL_LINE_MAX + 1] = "";

namespace {

void CopyCut(char* to, size_t size, const char* from)
{
    // Cuts at size - 1 characters to leave room for the terminator: a 60-character text in a
    // 50-byte buffer keeps 49. Null gives an empty string, and size must be at least 1.
    const size_t length = from ? strnlen(from, size - 1) : 0;
    if (length)
        std::memcpy(to, from, length);
    to[length] = '\0';
}

void CopyGolferName(char* to, int golfer)
{
    // A golfer out of range, such as the -1 FillChatLog passes for an unknown sender, gets an
    // empty name. The target must hold GOLFER_NAME_SIZE bytes.
    if (golfer < 0 || golfer >= ROSTER_SIZE) {
        to[0] = '\0';
        return;
    }
    std::memcpy(to, GolferRoster[golfer].name, GOLFER_NAME_SIZE);
    to[GOLFER_NAME_SIZE - 1] = '\0';
}

void ToggleTick(MenuItem* item)
{
    item->flags ^= MENU_ITEM_CHECKED;
}

MenuList* NewList(MenuItem* items)
{
    MenuList* list = new MenuList;
    MenuListInit(list, -1, items);
    MenuListSetArrows(list, InGameSprite(FRAME_ARROW_UP), InGameSprite(FRAME_ARROW_DOWN));
    MenuListSetFonts(list, GameFonts[3], GameFonts[5], GameFonts[4]);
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

MenuItem* NewItems()
{
    MenuItem* items = new (std::nothrow) MenuItem[CHAT_PANEL_ROWS + 1];
    if (!items)
        return nullptr;
    for (int r = 0; r <= CHAT_PANEL_ROWS; r++)
        items[r] = MenuItem{0, 0, -1, r < CHAT_PANEL_ROWS ? MENU_BLANK : MENU_END, "", 0, nullptr};
    return items;
}

// The keys that went down this frame, in the order they were pressed, at most 20.
void TypePresses(TextEntry* entry, const InputState* input)
{
    int order[CHAT_PANEL_KEYS_MAX];
    std::fill(std::begin(order), std::end(order), -1);
    for (int key = 0; key < 256; ++key) {
        const KeyState& k = input->keys[key];
        // Each pressed key is filed at its place: if key 72 has pressOrder 0 and key 65 has 1, 72
        // is typed first though the scan met 65 earlier. Presses after the twentieth are dropped.
        if ((k.state & KEY_PRESSED) && k.pressOrder < CHAT_PANEL_KEYS_MAX)
            order[k.pressOrder] = key;
    }
    const int presses = std::min<int>(input->pressesLastFrame, CHAT_PANEL_KEYS_MAX);
    for (int i = 0; i < presses; ++i)
        if (order[i] >= 0)
            TextEntryHandleKey(entry, order[i]);
}

}  // namespace

void ClearChatInput()
{
    SavedChatInput[0] = '\0';
}

ChatPanel::~ChatPanel()
{
    FreeParts();
}

void ChatPanel::FreeParts()
{
    for (MenuList*& list : recipientLists)
        FreeList(list);
    // Update and Draw loop up to this count without null checks, so it must be 0 whenever the
    // lists are gone.
    recipientCount = 0;
    if (entry) {
        TextEntryDestroy(entry);
        delete entry;
        entry = nullptr;
    }
    FreeList(numberList);
    FreeList(nameList);
    FreeList(textList);
    delete[] numberItems;
    delete[] nameItems;
    delete[] textItems;
    numberItems = nameItems = textItems = nullptr;
}

void ChatPanel::Open()
{
    PanelInit(this);
    // Opening again without a Close would otherwise leak the earlier lists and entry.
    FreeParts();

    // A count beyond the records would index past them.
    recipientCount = std::clamp<int>(PlayerCount, 0, MAX_PLAYERS);
    recipientRowHeight = 0;
    for (int i = 0; i < recipientCount; i++) {
        CopyGolferName(recipientNames[i], Players[i].golfer);
        recipientItems[i][0] = MenuItem{static_cast<int8_t>(i), MENU_ITEM_CHECKED, -1, MENU_TEXT, recipientNames[i], 0,
                                        ToggleTick};
        recipientItems[i][1] = MenuItem{0, 0, -1, MENU_END, nullptr, 0, nullptr};
        MenuList* list = NewList(recipientItems[i]);
        // The alignment is a two-bit field, so both bits are cleared before 2 is put in.
        list->flags = static_cast<uint16_t>(list->flags & ~(MENU_LIST_STRIPS | MENU_LIST_HIGHLIGHT |
                                                            (3u << MENU_LIST_ITEM_ALIGN_SHIFT)));
        list->flags = static_cast<uint16_t>(list->flags | MENU_LIST_CHECKS | (2u << MENU_LIST_ITEM_ALIGN_SHIFT));
        recipientLists[i] = list;
        recipientRowHeight = std::max(recipientRowHeight, MenuListTotalHeight(list));
    }

    if (ChatLog) {
        numberItems = NewItems();
        nameItems = NewItems();
        textItems = NewItems();
        // The columns come as a set: if one array is missing, all three go and their lists stay
        // null, which the rest of the panel takes as no log columns.
        if (!numberItems || !nameItems || !textItems) {
            delete[] numberItems;
            delete[] nameItems;
            delete[] textItems;
            numberItems = nameItems = textItems = nullptr;
        } else {
            for (int r = 0; r < CHAT_PANEL_ROWS; r++) {
                numberItems[r].type = MENU_VALUE;
                numberItems[r].value = r + 1;
            }
            numberList = NewList(numberItems);
            nameList = NewList(nameItems);
            textList = NewList(textItems);
            numberList->flags &= static_cast<uint16_t>(~MENU_LIST_HIGHLIGHT);
            nameList->flags &= static_cast<uint16_t>(~(MENU_LIST_HIGHLIGHT | MENU_LIST_STRIPS));
            textList->flags &= static_cast<uint16_t>(~(MENU_LIST_HIGHLIGHT | MENU_LIST_STRIPS));
        }
    }
    FillChatLog(this);

    // Recipients stand two to a row, so three or four players need a second row.
    const int rows = PlayerCount > 2 ? 2 : 1;
    const int lineHeight = LineOf(3);
    // The entry prints its line 16 pixels below its top, as the front end's entries
    // stand: its row is at least that high, so that the line stands inside the row and
    // not on the row below it.
    const int entryHeight = std::max(lineHeight, 16);
    const int numberHeight = numberList ? MenuListTotalHeight(numberList) : 0;
    w = TheDisplay ? TheDisplay->width : 640;
    h = UiLayout[LineTwoOffset] + numberHeight + UiLayout[TextMarginY] + (recipientRowHeight * rows) + entryHeight;
    mode = PanelModeMenu;
    flags = static_cast<uint16_t>((flags & 0xF000) | 0x0C03);
    PanelFitToScreen(this);
    PanelAddNormalButton(this);

    // Taken from h after the fit, so the log takes up the difference if the fit changed it. With h
    // unchanged the result is numberHeight less one TextMarginY.
    const int logHeight = h - UiLayout[LineTwoOffset] - (recipientRowHeight * rows) - entryHeight -
                          (2 * UiLayout[TextMarginY]);
    if (numberList) {
        const int numberWidth = MenuListMaxWidth(numberList);
        // The name takes a quarter of what the number column and three margins leave, the text the
        // rest less a fourth margin. With w 640, margins of 10 and numbers 20 wide, the name gets
        // 590 / 4 = 147 and the text 640 - 40 - 20 - 147 = 433.
        const int nameWidth = (w - (3 * UiLayout[TextMarginX]) - numberWidth) / 4;
        const int textWidth = w - (4 * UiLayout[TextMarginX]) - numberWidth - nameWidth;
        const int numberX = x + UiLayout[TextMarginX];
        const int nameX = numberX + numberWidth + UiLayout[TextMarginX];
        const int textX = nameX + nameWidth + UiLayout[TextMarginX];
        const int top = y + UiLayout[LineTwoOffset];
        MenuListSetRect(numberList, numberX, top, numberWidth, logHeight);
        MenuListSetRect(nameList, nameX, top, nameWidth, logHeight);
        MenuListSetRect(textList, textX, top, textWidth, logHeight);
        for (MenuList* list : {numberList, nameList, textList})
            MenuListEnd(list);
    }

    const int centre = x + (w / 2);
    const int recipientTop = y + UiLayout[LineTwoOffset] + logHeight;
    for (int i = 0; i < recipientCount; i++) {
        MenuList* list = recipientLists[i];
        const int width = std::min(MenuListMaxWidth(list), (w / 2) - UiLayout[TextMarginY]);
        // Even recipients end at the centre line, odd ones begin half a margin right of it;
        // recipients 2 and 3 use the second row.
        const int listX = (i % 2 == 0) ? (centre - width) : (centre + (UiLayout[TextMarginX] / 2));
        const int listY = recipientTop + ((i / 2) * recipientRowHeight);
        MenuListSetRect(list, listX, listY, width, recipientRowHeight);
    }

    TextEntryRecord record{};
    record.x = static_cast<int16_t>(centre);
    record.y = static_cast<int16_t>(recipientTop + (recipientRowHeight * rows));
    // Held at 0 or more because a negative width would wrap to a large one in the unsigned field.
    record.width = static_cast<uint16_t>(std::max(0, w - (2 * UiLayout[TextMarginX])));
    record.height = static_cast<uint16_t>(entryHeight);
    record.hoverFont = record.focusedFont = record.pressedFont = record.normalFont = GameFonts[3];
    record.maxLength = CHAT_PANEL_LINE_MAX + 1;
    record.maxWidth = CHAT_PANEL_LINE_WIDTH;
    entry = new TextEntry;
    if (!TextEntryCreate(entry, &record)) {
        // The code that uses the entry checks it for null, so the log can still be read without
        // one.
        delete entry;
        entry = nullptr;
    }
}

void ChatPanel::Close()
{
    FreeParts();
    PanelFreeWidgets(this);
}

void ChatPanel::Activate()
{
    // Presses from before the panel became active must not be typed into the entry.
    ClearInput();
    if (entry)
        TextEntryReset(entry, SavedChatInput);
    RefreshChatRecipients(this);
}

void ChatPanel::Deactivate()
{
    if (entry)
        CopyCut(SavedChatInput, sizeof SavedChatInput, TextEntryGetText(entry));
}

void RefreshChatRecipients(ChatPanel* panel)
{
    for (int i = 0; i < panel->recipientCount; i++) {
        MenuItem& item = panel->recipientItems[i][0];
        // The disabled flag is worked out afresh on each call, but a tick taken from a computer or
        // local player is not given back.
        item.flags &= static_cast<uint8_t>(~MENU_ITEM_DISABLED);
        if (!(Players[i].flags & PLAYER_HUMAN) || IsPlayerLocal(i))
            item.flags = static_cast<uint8_t>((item.flags | MENU_ITEM_DISABLED) & ~MENU_ITEM_CHECKED);
    }
}

void FillChatLog(ChatPanel* panel)
{
    if (!panel->numberItems || !panel->nameItems || !panel->textItems)
        return;
    const int local = FindLocalPlayer();
    for (int r = 0; r < CHAT_PANEL_ROWS; r++) {
        MenuItem& name = panel->nameItems[r];
        MenuItem& text = panel->textItems[r];
        name.type = text.type = MENU_BLANK;
        name.flags = text.flags = 0;
        name.label = text.label = "";
        // Index 0 fills the bottom row and higher indexes the rows above; an index without a line
        // leaves its row blank.
        const MessageLogEntry* line = MessageLogGet(ChatLog, static_cast<uint32_t>(CHAT_PANEL_ROWS - 1 - r));
        if (!line || !line->text)
            continue;
        CopyGolferName(panel->rowNames[r], line->sender < MAX_PLAYERS ? Players[line->sender].golfer : -1);
        CopyCut(panel->rowTexts[r], sizeof panel->rowTexts[r], line->text);
        name.type = text.type = MENU_TEXT;
        name.label = panel->rowNames[r];
        text.label = panel->rowTexts[r];
        if (line->sender == local)
            name.flags = text.flags = MENU_ITEM_CHECKED;
    }
}

int ChatPanel::Update(const InputState* input)
{
    if (input && numberList) {
        MenuListHandleInput(numberList, input);
        for (MenuList* list : {nameList, textList}) {
            // The number list alone takes the input; the other two copy its position so that the
            // three columns scroll as one.
            list->firstVisible = numberList->firstVisible;
            list->selected = numberList->selected;
        }
    }
    // Recipients see input just while the left mouse button is held, pressed or released, so
    // typing alone does not reach the ticks.
    if (input && (input->keys[1].state & (KEY_HELD | KEY_PRESSED | KEY_RELEASED)))
        for (int i = 0; i < recipientCount; i++)
            MenuListHandleInput(recipientLists[i], input);
    if (input && entry && (input->summary & INPUT_KEY_PRESSED))
        TypePresses(entry, input);

    if (entry && TextEntryIsConfirmed(entry)) {
        const int sender = FindLocalPlayer();
        char text[CHAT_PANEL_LINE_MAX + 1];
        CopyCut(text, sizeof text, TextEntryGetText(entry));
        if (ChatLog) {
            MessageLogAdd(ChatLog, static_cast<uint8_t>(sender), text);
            FillChatLog(this);
        }
        // The sender's own copy was logged above, as local players cannot be ticked. Each tick
        // makes one message with its own recipient number; NetSendChatLine sends it to the whole
        // session, and ReceiveChat drops it where that player is not local.
        for (int i = 0; i < recipientCount; i++)
            if (recipientItems[i][0].flags & MENU_ITEM_CHECKED)
                NetSendChatLine(i, sender, text);
        TextEntryReset(entry, "");
    }
    return PanelUpdateDefault(this, input);
}

void ChatPanel::Draw()
{
    DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
    SelectGameFont(-1, 0, 0);
    SetTextAlignment(1);
    PrintStringAt(InGameText(38, 9), x + (w / 2), y + UiLayout[TitleOffset]);
    for (MenuList* list : {numberList, nameList, textList})
        if (list)
            MenuListLayoutAndDraw(list, 1);
    if (entry)
        TextEntryDraw(entry);
    for (int i = 0; i < recipientCount; i++)
        MenuListLayoutAndDraw(recipientLists[i], 1);
    PanelDrawWidgets(this);
}
