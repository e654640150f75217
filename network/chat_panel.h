// The chat panel of the turn menu in a network game: the chat log in three columns
// (row number, writer, text, oldest at the top), one tick per player of the session to
// choose who receives the next line, and the entry of that line. Lines from other
// machines are only ever drawn as item labels, never read as formats.
#pragma once

#include "ingame_ui/kit/menu_list.h"
#include "ingame_ui/kit/panel.h"
#include "network/message_log.h"
#include "session/golfer_profile.h"
#include "session/players.h"

struct TextEntry;

inline constexpr int CHAT_PANEL_ROWS = static_cast<int>(CHAT_LOG_CAPACITY);
inline constexpr int CHAT_PANEL_LINE_MAX = 49;     // characters of a line typed here
inline constexpr int CHAT_PANEL_LINE_WIDTH = 240;  // pixels
inline constexpr int CHAT_PANEL_KEYS_MAX = 20;     // keys taken in one frame

class ChatPanel : public Panel {
public:
    ~ChatPanel() override;
    void Open() override;
    void Close() override;
    void Activate() override;
    void Deactivate() override;
    void Draw() override;
    int Update(const InputState* input) override;

    // Null while the log columns are left out.
    MenuItem* numberItems = nullptr;  // CHAT_PANEL_ROWS + 1 each, the last an end item
    MenuItem* nameItems = nullptr;
    MenuItem* textItems = nullptr;
    MenuList* numberList = nullptr;
    MenuList* nameList = nullptr;
    MenuList* textList = nullptr;
    MenuItem recipientItems[MAX_PLAYERS][2] = {};  // a check item and an end item
    MenuList* recipientLists[MAX_PLAYERS] = {};    // one per player of the session
    int recipientCount = 0;                        // players of the session, 0..4
    int recipientRowHeight = 0;
    TextEntry* entry = nullptr;
    char recipientNames[MAX_PLAYERS][GOLFER_NAME_SIZE] = {};
    char rowNames[CHAT_PANEL_ROWS][GOLFER_NAME_SIZE] = {};
    char rowTexts[CHAT_PANEL_ROWS][MESSAGE_LOG_LINE_MAX + 1] = {};

private:
    void FreeParts();
};

// The turn menu's chat panel.
extern ChatPanel TheChatPanel;

// The entry's text while the panel is not active.
extern char SavedChatInput[CHAT_PANEL_LINE_MAX + 1];

// Refills the writer and text columns from ChatLog; nothing while the columns are missing.
void FillChatLog(ChatPanel* panel);
// The recipients at activation: only remote human players can be ticked; their ticks stay.
void RefreshChatRecipients(ChatPanel* panel);
