/*
 * Runs the lobby chat on top of the shared player table, chat log and typed-key queue. Enter
 * builds one recipient box fewer than there are humans, the entry line and the list. Each Update
 * first matches boxes to player slots, then rebuilds the list from the log, feeds typed keys to
 * the entry, sends a confirmed line and last handles clicks on the boxes. A box's state and its
 * entry in recipientSlots together decide whether it can receive, so both are set before anything
 * is sent.
 */
#include "frontend/screens/chat_screen.h"

#include "frontend/controls/list_box.h"
#include "frontend/controls/text_entry.h"
#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"
#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/screen_parts.h"
#include "network/game_messages.h"
#include "network/message_log.h"
#include "network/net_dispatch.h"
#include "platform/core/byte_queue.h"
#include "platform/display/fonts.h"
#include "platform/text/name_fitting.h"
#include "session/game_options.h"
#include "session/golfer_roster.h"
#include "session/players.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char WAITING[] = "WAITING...";

// The focused states count too, so a box that is waiting for a player still shows a hint.
bool HoveredOrPressed(const HotSpot* control)
{
    return control && (control->state == CONTROL_HOVER || control->state == CONTROL_PRESSED ||
                       control->state == CONTROL_FOCUSED_HOVER || control->state == CONTROL_FOCUSED_PRESSED);
}

const char* GolferName(int slot, int width)
{
    const int golfer = Players[slot].golfer;
    if (golfer >= ROSTER_SIZE)
        return "";
    char name[GOLFER_NAME_SIZE];
    std::memcpy(name, GolferRoster[golfer].name, GOLFER_NAME_SIZE);
    // Forces an end on the copy, even for a name that fills its whole field.
    name[GOLFER_NAME_SIZE - 1] = '\0';
    // FONT9 is selected before the name is fitted and stays selected afterwards.
    SetFont(FrontEndFonts[FONT9]);
    const char* fitted = AbbreviateName(name, static_cast<uint16_t>(width));
    return fitted ? fitted : "";
}

// Cuts a line to the list's row field, in every font a row is drawn with.
void CutToRow(const ListBox* box, const char* line, char* out, size_t outSize)
{
    // The caller's font is put back at the end, since the loop changes the current one.
    Font* const font = GetFont();
    const int width = box->width - box->textX;
    CopyControlText(out, outSize, line);
    // Each pass cuts the result of the pass before, so the final text fits in the widest of the
    // fonts. With the width of 428 and textX of 5 that Enter asks for, the limit is 423.
    for (Font* rowFont : {box->rowNormalFont, box->rowHoverFont, box->rowFocusedFont, box->rowPressedFont}) {
        if (!rowFont)
            continue;
        char cut[MESSAGE_LOG_LINE_MAX + 1];
        SetFont(rowFont);
        CutTextToWidth(out, width, cut, sizeof cut);
        CopyControlText(out, outSize, cut);
    }
    SetFont(font);
}

}  // namespace

ChatScreen::ChatScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}

ChatScreen::~ChatScreen()
{
    FreeParts();
}

void ChatScreen::FreeParts()
{
    DestroyScreenControl(chatList, ListBoxDestroy);
    DestroyScreenControl(entryBox, FramedBoxDestroy);
    DestroyScreenControl(chatEntry, TextEntryDestroy);
    // Taken by reference, so the array's own slot is passed on and not a copy.
    for (CheckBox*& box : recipientBoxes)
        DestroyScreenControl(box, CheckBoxDestroy);
    FreeScreenSprites(nameSprites);
    FreeScreenSprites(statsSprites);
    FreeScreenSprites(multiSprites);
}

// Update unticks boxes without a present player, so a tick normally stands for someone who can
// receive.
int ChatScreen::AnyTicked() const
{
    for (const CheckBox* box : recipientBoxes)
        if (box && CheckBoxIsChecked(box))
            return 1;
    return 0;
}

void ChatScreen::Enter()
{
    LoadScreenBackdrop(this);
    // The boxes stand for the other humans; a count out of range would index past them.
    humanCount = static_cast<uint32_t>(std::clamp<int>(HumanPlayerCount, 1, MAX_PLAYERS));
    // Humans and computer players together are held to the table size: 3 humans and 2 computer
    // players give 4, not 5.
    PlayerCount = static_cast<int16_t>(
        std::clamp(HumanPlayerCount + GameOptions.ComputerPlayerCount, 1, MAX_PLAYERS));
    nameSprites = LoadScreenSprites("namesel");
    statsSprites = LoadScreenSprites("stats");
    multiSprites = LoadScreenSprites("multisel");

    // Four humans give boxes at y 262, 285 and 308; a single human gives none.
    for (uint32_t k = 0; k + 1 < humanCount; k++) {
        CheckBoxRecord r{};
        r.x = 40;
        r.y = static_cast<int16_t>(262 + (23 * k));
        r.width = 140;
        r.height = 21;
        CopyControlText(r.hint, sizeof r.hint, FrontEndText(12, 62));
        CopyControlText(r.caption, sizeof r.caption, FrontEndText(12, 61));
        r.tickHoverFrame = 14;
        r.tickedFrame = 15;
        r.tickedHoverFrame = 10;
        r.fourthFrame = 2;
        recipientBoxes[k] = MakeScreenControl<CheckBox>(r, CheckBoxCreate);
        // -1 means no player yet, which makes Update tick the box when one is present.
        recipientSlots[k] = -1;
    }

    FramedBoxRecord b{};
    b.x = 185;
    b.y = 262;
    b.width = 350;
    b.rows = 2;
    b.topLeftFrame = 2;
    b.topRightFrame = 4;
    b.edgeFrame = 3;
    b.bottomLeftFrame = 6;
    b.bottomRightFrame = 5;
    entryBox = MakeScreenControl<FramedBox>(b, FramedBoxCreate);

    TextEntryRecord e{};
    // The middle of the frame plus 4: 185 + 175 + 4 = 364.
    e.x = static_cast<int16_t>(185 + (350 / 2) + 4);
    e.y = static_cast<int16_t>(262 + 18);
    e.width = 250;
    e.height = 21;
    SetControlFonts(e, FrontEndFonts[FONT7], FrontEndFonts[FONT10], FrontEndFonts[FONT5], FrontEndFonts[FONT9]);
    e.leftEndFrame = 13;
    e.rightEndFrame = 15;
    e.middleFrame = 14;
    // 99, the same size as the buffer that Update copies the confirmed line into.
    e.maxLength = CHAT_SCREEN_LINE_MAX + 1;
    e.maxWidth = 340;
    chatEntry = MakeScreenControl<TextEntry>(e, TextEntryCreate);
    if (chatEntry)
        TextEntryReset(chatEntry, "");

    ListBoxRecord l{};
    l.x = 75;
    l.y = 119;
    l.width = 428;
    CopyControlText(l.hint, sizeof l.hint, FrontEndText(0, 50));
    SetControlFonts(l, FrontEndFonts[FONT7], FrontEndFonts[FONT10], FrontEndFonts[FONT5], FrontEndFonts[FONT9]);
    l.visibleRows = 5;
    l.textX = 5;
    l.numbered = 0;
    l.topFrame = 16;
    l.bottomFrame = 17;
    l.upNormalFrame = 4;
    l.upPressedFrame = 2;
    l.upHoverFrame = 3;
    l.downNormalFrame = 7;
    l.downPressedFrame = 9;
    l.downHoverFrame = 8;
    l.upX = 194;
    l.upY = 0;
    l.downX = 210;
    l.downY = 118;
    // The lambda fits ListBoxCreate to the two arguments MakeScreenControl expects. The list
    // starts empty and RebuildList fills it.
    chatList = MakeScreenControl<ListBox>(l, [](ListBox* box, const ListBoxRecord* record) {
        return ListBoxCreate(box, record, nullptr, 0);
    });

    RebuildList();
    // The rows are in place before the top row is set; Update keeps the same order.
    topRow = 20;
    ListBoxSetTopRow(chatList, topRow);
    // Drops keys typed before the screen opened, so they do not land in the entry.
    ByteQueueClear(&TypedKeys);
}

void ChatScreen::RebuildList()
{
    if (!chatList)
        return;
    const uint32_t capacity = ChatLog ? ChatLog->capacity : CHAT_LOG_CAPACITY;
    // Held to CHAT_LOG_CAPACITY because the line arrays below have that fixed size.
    const int rows = static_cast<int>(std::min<uint32_t>(capacity, CHAT_LOG_CAPACITY));
    char lines[CHAT_LOG_CAPACITY][MESSAGE_LOG_LINE_MAX + 1];
    const char* texts[CHAT_LOG_CAPACITY];
    for (int r = 0; r < rows; r++) {
        lines[r][0] = '\0';
        // Reverses the log's order: row 0 takes entry rows - 1 and the last row takes entry 0. An
        // empty entry still gives a blank row, so the row count does not depend on how many lines
        // were written.
        const MessageLogEntry* entry = MessageLogGet(ChatLog, static_cast<uint32_t>(rows - 1 - r));
        if (entry && entry->text) {
            char line[MESSAGE_LOG_LINE_MAX + 1];
            FormatChatLine(entry->text, line, sizeof line, entry->sender);
            CutToRow(chatList, line, lines[r], sizeof lines[r]);
        }
        texts[r] = lines[r];
    }
    (void)ListBoxRebuild(chatList, texts, rows);
    listRows = rows;
}

void ChatScreen::Update(char* hint, int hintLength)
{
    for (PlayerRecord& record : Players)
        if (record.golfer >= DEFAULT_FIRST_CREATED_GOLFER && !(record.netFlags & NET_RECORD_PRESENT))
            record.flags |= PLAYER_HUMAN;

    const int local = FindLocalPlayer();
    int k = 0;
    // Boxes follow slot order with the local player left out: if slot 1 is local among four, boxes
    // 0, 1 and 2 stand for slots 0, 2 and 3. The bound on k keeps the index inside the array even
    // if no slot is local.
    for (int slot = 0; slot < static_cast<int>(humanCount) && k < CHAT_SCREEN_RECIPIENTS; slot++) {
        if (slot == local)
            continue;
        CheckBox* box = recipientBoxes[k];
        if (box && (Players[slot].netFlags & NET_RECORD_PRESENT)) {
            CheckBoxSetCaption(box, GolferName(slot, 100));
            ControlSetNormal(box);
            // Ticked only on the change from -1, so a box the player unticks later stays unticked.
            if (recipientSlots[k] == -1)
                CheckBoxSetChecked(box, 1);  // a player who has just arrived receives by default
            recipientSlots[k] = slot;
        } else if (box) {
            CheckBoxSetCaption(box, WAITING);
            // The focused state marks the box as unavailable: it fails the InNormalFamily test
            // when sending and selects the other hint. Setting the slot to -1 lets the next
            // arrival be ticked again.
            ControlSetFocused(box);
            CheckBoxSetChecked(box, 0);
            recipientSlots[k] = -1;
        }
        k++;
    }

    RebuildList();
    // topRow carries the scroll position over the rebuild, and is read back after ListBoxUpdate
    // has handled any scrolling.
    ListBoxSetTopRow(chatList, topRow);
    ListBoxUpdate(chatList);
    if (chatList)
        topRow = static_cast<uint16_t>(std::max<int>(0, chatList->topRow));

    // Keys reach the entry only while someone is ticked. The queue is emptied either way, so keys
    // typed with no recipient do not appear later.
    if (chatEntry && AnyTicked())
        for (int i = 0; i < ByteQueueCount(&TypedKeys); i++)
            TextEntryHandleKey(chatEntry, *ByteQueueAt(&TypedKeys, i));
    ByteQueueClear(&TypedKeys);

    if (chatEntry && TextEntryIsConfirmed(chatEntry)) {
        char text[CHAT_SCREEN_LINE_MAX + 1];
        CopyControlText(text, sizeof text, TextEntryGetText(chatEntry));
        // The writer's own line goes into the local log here, once, however many recipients it
        // has.
        if (ChatLog)
            MessageLogAdd(ChatLog, static_cast<uint8_t>(local), text);
        for (int b = 0; b < CHAT_SCREEN_RECIPIENTS; b++) {
            CheckBox* box = recipientBoxes[b];
            // Clicks are handled further down, so the ticks used here are those left by the
            // previous frame.
            if (box && recipientSlots[b] >= 0 && CheckBoxIsChecked(box) && InNormalFamily(box->state))
                NetSendChatLine(recipientSlots[b], local, text);
        }
        TextEntryReset(chatEntry, "");
    }

    for (CheckBox* box : recipientBoxes) {
        if (!box)
            continue;
        CheckBoxUpdateWithCaption(box);
        if (HoveredOrPressed(box))
            CopyHint(hint, hintLength, FrontEndText(0, InNormalFamily(box->state) ? 51 : 52));
    }
    // Comes last, so the list's hint is the one copied last when its state qualifies.
    if (HoveredOrPressed(chatList))
        CopyHint(hint, hintLength, FrontEndText(0, 50));
}

void ChatScreen::Draw()
{
    ListBoxDraw(chatList, nameSprites);
    if (entryBox)
        FramedBoxDraw(entryBox, statsSprites);
    // The entry line is drawn under the same condition that lets it take keys; its frame stays
    // visible without it.
    if (chatEntry && AnyTicked())
        TextEntryDrawFramed(chatEntry, nameSprites);
    for (const CheckBox* box : recipientBoxes)
        if (box)
            CheckBoxDrawFilled(box, multiSprites);
    SetFont(FrontEndFonts[FONTSW]);
    // Alignment 1 goes with the x at the middle of the box. It is set back to 0 so that later text
    // is not affected.
    SetTextAlignment(1);
    if (entryBox)
        PrintStringAt(FrontEndText(0, 48), entryBox->x + (entryBox->width / 2), entryBox->y + 11);
    if (chatList)
        PrintStringAt(FrontEndText(0, 47), chatList->x + 328, chatList->y + 23);
    SetTextAlignment(0);
}

// The chat log is not freed here, so the next Enter can list the earlier lines again.
void ChatScreen::Leave()
{
    FreeParts();
}
