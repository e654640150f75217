// The score card of one player at a time: name, score against par (and the net score
// where handicaps count) and each hole's number, par and strokes for both nines, the
// strokes coloured against par. The arrows or Left and Right step through the players.
#pragma once

#include "ingame_ui/kit/panel.h"

#include <cstdint>

struct SpriteFrame;

inline constexpr int PANEL_CARD = 7;

struct PanelRect {
    int32_t x, y, w, h;
};

class CardPanel : public Panel {
public:
    void Open() override;
    // Starts at the current player.
    void Activate() override;
    void Draw() override;
    int Update(const InputState* input) override;

    PanelRect leftArrow{};
    PanelRect rightArrow{};
    const SpriteFrame* leftSprite = nullptr;   // in-game frame 98
    const SpriteFrame* rightSprite = nullptr;  // frame 99
    int32_t shownPlayer = 0;                   // index into Players
};

// The card's score line: "+4" or the even word; with withNet the net score follows as
// " (-8)" or " (" the even word ")".
void FormatCardScore(char* out, int size, int score, bool withNet, int net);
