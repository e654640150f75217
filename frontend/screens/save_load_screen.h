// The save and load screen: saved games and golfer files of the DATA folder listed
// newest first, a preview of the file under the pointer, and load, save and delete
// answered in the screen's own prompt area. Every file is touched through the saves
// layer, whose loads check a file whole before changing anything. A loaded game in
// progress asks the shell to start it; a loaded roster and settings file goes back to
// the first screen.
#pragma once

#include "frontend/screens/save_load_prompt.h"
#include "frontend/shell/front_end_screen.h"
#include "platform/display/sprite_sets.h"
#include "session/saves/save_files.h"
#include "session/saves/save_listing.h"

#include <cstdint>

struct FramedBox;
struct ListBox;
struct OptionSelector;
struct Spinner;
struct TextButton;
struct TextEntry;
struct TextPanel;

inline constexpr int SAVE_NAME_TEXT_SIZE = 21;  // at most 20 characters

// The proposed description of a new save: "GAME NAME" or the golfer's name fitted to 140
// pixels of FONT9, padded with spaces to 20 characters.
void DefaultSaveName(int games, int golfer, char out[SAVE_NAME_TEXT_SIZE]);

// The four label-value lines of a preview of the listed kind over the file's first bytes
// (at least the kind's preview size); the values are text taken as it stands.
struct SavePreviewLines {
    std::string labels[4], values[4];
};
SavePreviewLines SavePreviewFor(uint8_t kind, const uint8_t* bytes);
// Bytes a preview of the listed kind reads.
int SavePreviewSize(uint8_t kind);

class SaveLoadScreen : public FrontEndScreen {
public:
    explicit SaveLoadScreen(const ScreenDescriptor& descriptor);
    ~SaveLoadScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    int Action() const;
    // 1 when games are listed, 0 for player files.
    int ListedGames() const;
    int IsNewSaveChosen() const;
    void ListSaveFiles();
    void SetDefaultSaveName();
    // Reads listing entry index into the preview; a file that does not open or reads short
    // leaves no preview.
    void LoadSavePreview(int index);

    OwnedPointer listing;
    int listCount = 0;
    uint8_t previewBytes[COMPETITION_FILE_SIZE] = {};
    int previewIndex = -1;   // listing entry whose bytes previewBytes holds; -1 none
    int previewRow = -1;     // list row shown in the preview title
    char saveName[SAVE_NAME_TEXT_SIZE] = {};
    char chosenFile[SAVE_NAME_SIZE] = {};
    int chosenIndex = -1;
    int promptShown = 0;
    int nameConfirmed = 0;
    uint8_t resultCode = 0;
    int resultShown = 0;
    int listEmpty = 1;
    int refusedThisFrame = 0;
    int lastHoveredRow = -1;

    SpriteSet* selectorSprites = nullptr;  // "multisel"
    SpriteSet* statsSprites = nullptr;     // "stats"
    SpriteSet* digitSprites = nullptr;     // "playrnum"
    SpriteSet* panelSprites = nullptr;     // "namesel"
    OptionSelector* actionSelector = nullptr;
    OptionSelector* kindSelector = nullptr;
    OptionSelector* deleteKindSelector = nullptr;
    ListBox* fileList = nullptr;
    Spinner* playerSpinner = nullptr;
    TextPanel* namePanel = nullptr;
    TextEntry* nameEntry = nullptr;
    TextButton* yesButton = nullptr;
    TextButton* noButton = nullptr;
    TextButton* okButton = nullptr;
    FramedBox* previewArea = nullptr;
    FramedBox* promptArea = nullptr;

private:
    void FreeParts();
    int Player() const;
    int FileOfRow(int row) const;
    void ShowPlayerName();
    void ClosePrompt();
    void UpdateBrowsing(char* hint, int hintLength);
    void UpdatePrompt();
    void DrawSavePrompt();
    void DrawSavePreview();
};
