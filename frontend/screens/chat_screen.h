// The lobby's chat: the chat log as a scrolling list of "writer: text" lines, one tick
// box per other human player to choose who receives the next line, and the entry of that
// line. A line typed here is never longer than a chat message can carry, so every line
// that is logged is also sent. Lines from other machines are only ever list rows.
#pragma once

#include "frontend/shell/front_end_screen.h"
#include "session/players.h"

struct CheckBox;
struct FramedBox;
struct ListBox;
struct SpriteSet;
struct TextEntry;

inline constexpr int CHAT_SCREEN_LINE_MAX = 98;  // characters; a chat message's text limit
inline constexpr int CHAT_SCREEN_RECIPIENTS = MAX_PLAYERS - 1;

class ChatScreen : public FrontEndScreen {
public:
    explicit ChatScreen(const ScreenDescriptor& descriptor);
    ~ChatScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    uint16_t topRow = 20;
    SpriteSet* nameSprites = nullptr;   // "namesel"
    SpriteSet* multiSprites = nullptr;  // "multisel"
    SpriteSet* statsSprites = nullptr;  // "stats"
    ListBox* chatList = nullptr;
    FramedBox* entryBox = nullptr;
    TextEntry* chatEntry = nullptr;
    CheckBox* recipientBoxes[CHAT_SCREEN_RECIPIENTS] = {};
    uint32_t humanCount = 0;  // 1..4
    int recipientSlots[CHAT_SCREEN_RECIPIENTS] = {-1, -1, -1};
    int listRows = 0;

    // 1 when a box is ticked, so the entry is shown and takes keys.
    int AnyTicked() const;

private:
    void RebuildList();
    void FreeParts();
};
