// The golfer set-up screen: each human player names his created golfer and picks its
// build and four looks while a 3D preview of it turns. Every change goes straight into
// the roster; a build change recreates the preview model, a look change only reloads its
// textures. A slot without a created golfer edits nothing.
#pragma once

#include "frontend/screens/golfer_preview.h"
#include "frontend/shell/front_end_screen.h"

#include <cstdint>

struct GolferProfile;
struct OptionSelector;
struct Spinner;
struct SpriteSet;
struct TextEntry;
struct TextPanel;

inline constexpr int LOOK_SELECTOR_COUNT = 4;

// Writes a look selector's value (0 A, 1 B, 2 C, 3 D) into the looks it stands for.
void WriteLookSelection(GolferProfile& golfer, int selector, uint32_t value);
// Writes the build (0-3) into the texture bits.
void WriteGolferBuild(GolferProfile& golfer, int build);

class GolferSetupScreen : public FrontEndScreen {
public:
    explicit GolferSetupScreen(const ScreenDescriptor& descriptor);
    ~GolferSetupScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    // The roster index of the chosen player's created golfer, -1 when none.
    int ChosenGolfer() const;

    SpriteSet* selectorSprites = nullptr;  // "multisel"
    SpriteSet* panelSprites = nullptr;     // "namesel"
    SpriteSet* digitSprites = nullptr;     // "playrnum"
    Spinner* playerSpinner = nullptr;
    TextPanel* namePanel = nullptr;
    TextEntry* nameEntry = nullptr;
    OptionSelector* familySelector = nullptr;  // made and set, never drawn or updated
    OptionSelector* lookSelectors[LOOK_SELECTOR_COUNT] = {};  // A, B, C, D
    OptionSelector* buildSelector = nullptr;
    int32_t editingName = 0;
    GolferPreview preview;

private:
    void FreeParts();
    void ShowGolfer(int golfer);
    void SetActive(bool active, bool withPanel);
    void TakeName(int golfer);
};
