// The in-game save panel (panel 6): the saved games newest first under a row for a new
// save; a chosen row asks for a description, typed into a text entry that starts with
// that save's description; Enter asks yes or no; yes writes the game (a new file, or
// over the chosen one) and shows how it went. Nothing is written unless the answer is
// yes, and a failed save keeps the old file.
#pragma once

#include <cstdint>
#include <string>

#include "ingame_ui/kit/panel.h"
#include "platform/display/sprite_sets.h"

struct MenuItem;
struct MenuList;
struct TextEntry;

// The yes/no question of the save panel, embedded in it and laid out once at its Open.
class SaveConfirmPanel : public Panel {
public:
    ~SaveConfirmPanel() override;
    void Open() override;
    void Close() override;
    void Activate() override {}
    void Deactivate() override {}
    void Draw() override;
    int Update(const InputState* input) override;

    const char* title = nullptr;  // in-game text 39.7
    MenuList* list = nullptr;     // owned, over SaveConfirmItems
};

// Y (id 1) yes, N (id 0) no, the end item.
inline constexpr int SAVE_CONFIRM_ITEM_COUNT = 3;
extern MenuItem SaveConfirmItems[SAVE_CONFIRM_ITEM_COUNT];

enum SavePanelState : int32_t {
    SAVE_PANEL_LIST = 0,    // the rows, the question, or the result's message
    SAVE_PANEL_NAMING = 1,  // the description is typed
};

inline constexpr int SAVE_NEW_LABEL_SIZE = 15;   // at most 14 characters and the NUL
inline constexpr int SAVE_PANEL_DESCRIPTION_SIZE = 21;
// Presses of one frame the naming step takes, in press order.
inline constexpr int SAVE_PANEL_PRESS_TABLE = 20;

class SavePanel : public Panel {
public:
    ~SavePanel() override;
    void Open() override;
    void Close() override;
    void Activate() override;
    void Deactivate() override;
    void Draw() override;
    int Update(const InputState* input) override;

    const char* title = nullptr;
    char** saves = nullptr;            // owned block of ListGameSaves (MemFree)
    int32_t saveCount = 0;             // rows after the new-save row
    OwnedPointer listing;              // the records the rows were listed from
    char newSaveLabel[SAVE_NEW_LABEL_SIZE] = "";
    MenuList* list = nullptr;          // owned, from Activate to Deactivate
    MenuItem* items = nullptr;         // owned, saveCount + 2
    SaveConfirmPanel confirm;
    int32_t state = SAVE_PANEL_LIST;
    int32_t confirming = 0;
    char description[SAVE_PANEL_DESCRIPTION_SIZE] = "";
    uint8_t result = 0;                // 0 none since Activate, else the save's result
    int32_t slot = 0;                  // 0 a new save, k the k-th listed save
    TextEntry* entry = nullptr;        // owned
};

// The panel whose Open ran last; the row and question callbacks reach it through this.
extern SavePanel* ActiveSavePanel;

void SavePanelLayout(SavePanel* panel);
void SavePanelBuildItems(SavePanel* panel);
// Writes the game (kind 6 in a tour or championship, else 5) as a new file for slot 0,
// else over the file the slot's row was listed from, keeps the result and lays the
// panel out for its message. *writtenName (when given) receives the file's name.
void SaveGameNow(SavePanel* panel, std::string* writtenName = nullptr);
void OnSaveSlotChosen(MenuItem* item);
void OnSaveConfirmChoice(MenuItem* item);

// The message of a save's result: 39.5 written, 39.4 disk full, 39.3 anything else.
const char* SaveResultText(int result);
