// The player selection screens: one slot panel per player of the game and a list. A
// slot of a human's created golfer takes a saved player file or a fresh player; a slot
// of a computer opponent (or, in stroke play, an empty slot) takes any built-in golfer
// in ranking order. Pairs games rotate the partners; the tour wants professionals; a
// network host sees who has joined and may quit the network game.
//
// The panels show the options' copy of the slot golfers; the list's chosen row is read
// against the listing it was built from.
#pragma once

#include "frontend/shell/front_end_screen.h"
#include "platform/display/sprite_sets.h"

#include <cstdint>

struct ListBox;
struct ListHotSpot;
struct PromptBox;
struct SpriteSet;
struct TextPanel;

inline constexpr int PLAYER_SLOTS = 4;

class PlayerSelectScreen : public FrontEndScreen {
public:
    ~PlayerSelectScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    // The network host's view of the joining and leaving players.
    void ShowPlayerSlots();
    void RefreshJoinedPlayers();
    void DropLeftPlayers();
    void QuitNetworkGameConfirmed();
    void ShowQuitNetworkQuestion();

    void RotateTeamSlots(char* hint, int hintLength);
    void UpdateSlotPanels(char* hint, int hintLength);
    void UpdateGolferList(char* hint, int hintLength);
    // Rows: a new player, then the saved player files newest first.
    void ListPlayerFiles();
    // Rows: the 88 golfers in ranking order.
    void ListRosterGolfers();
    bool IsGolferInSlots(int row) const;
    // Counts the human slots playing a professional; the others show the amateur notice.
    int CountQualifiedPlayers();

    SpriteSet* panelSprites = nullptr;  // "namesel"
    SpriteSet* boxSprites = nullptr;    // "stats"
    uint32_t promptMode = 0;            // 1 while the replace warning or its notice is up
    OwnedPointer playerFiles;           // the listing the file rows were built from
    int playerFileCount = 0;            // its entries; -1 while the list shows golfers
    uint8_t slotCount = 1;              // 1..4
    uint32_t teamMode = 0;              // 1 in pairs games
    int8_t presentMarkers[PLAYER_SLOTS] = {0, -1, -1, -1};
    uint8_t presentCount = 0;
    int16_t chosenSlot = -1;
    TextPanel* quitPanel = nullptr;
    TextPanel* slotPanels[PLAYER_SLOTS] = {};
    ListHotSpot* teamButton = nullptr;
    struct Corner {
        int16_t x, y;
    };
    Corner slotLayout[PLAYER_SLOTS][PLAYER_SLOTS] = {};
    uint32_t listRepeatTime = 0;
    ListBox* golferList = nullptr;
    PromptBox* promptBox = nullptr;
    uint8_t replaceResult = 0;  // 0 warning up; 1 done; else the failed load's result

protected:
    PlayerSelectScreen(const ScreenDescriptor& descriptor, uint8_t slots, uint32_t pairs);
    bool StrokePlay() const;

private:
    void UpdatePrompt();
    void ReplacePlayer();
    void ShowReplacePrompt(int which);
    void SetSlotLabel(int slot, int width);
    void SetList(const char* const* rows, int count);
    void FreeParts();
};

class PracticePlayerSelectScreen : public PlayerSelectScreen {
public:
    explicit PracticePlayerSelectScreen(const ScreenDescriptor& d) : PlayerSelectScreen(d, 1, 0) {}
};

class StrokePlayerSelectScreen : public PlayerSelectScreen {
public:
    explicit StrokePlayerSelectScreen(const ScreenDescriptor& d) : PlayerSelectScreen(d, 4, 0) {}
    // Moves the empty slots of SlotGolfers to the end.
    void Leave() override;
};

class MatchPlayerSelectScreen : public PlayerSelectScreen {
public:
    explicit MatchPlayerSelectScreen(const ScreenDescriptor& d) : PlayerSelectScreen(d, 2, 0) {}
};

class SkinsPlayerSelectScreen : public PlayerSelectScreen {
public:
    explicit SkinsPlayerSelectScreen(const ScreenDescriptor& d) : PlayerSelectScreen(d, 2, 0) {}
};

class PairsPlayerSelectScreen : public PlayerSelectScreen {
public:
    explicit PairsPlayerSelectScreen(const ScreenDescriptor& d) : PlayerSelectScreen(d, 4, 1) {}
};

// In the tour every human golfer must be a professional before CONTINUE works.
class CompetitionPlayerSelectScreen : public PlayerSelectScreen {
public:
    explicit CompetitionPlayerSelectScreen(const ScreenDescriptor& d) : PlayerSelectScreen(d, 4, 0) {}
    void Enter() override;
    void Update(char* hint, int hintLength) override;
};

// The replace prompt's line for a player file that did not load.
inline constexpr char PLAYER_FILE_LOAD_FAILED[] = "THE PLAYER FILE COULD NOT BE LOADED.";
