// The wind editor of a target-challenge course: the direction set by a click on the
// dial's square or turned by Left and Right, the strength by a click on the bar or
// raised and lowered by Up and Down. Changes take effect at once and stay on this machine.
#pragma once

#include "ingame_ui/kit/panel.h"

#include <cstdint>

struct SpriteFrame;

inline constexpr int PANEL_WIND_EDIT = 20;
// The strength at the top of the bar: 4/3 in 16.16.
inline constexpr int32_t FullWindStrength = 87381;

class WindEditPanel : public Panel {
public:
    void Open() override;
    void Activate() override;
    void Deactivate() override {}
    void Draw() override;
    int Update(const InputState* input) override;

    const SpriteFrame* dial = nullptr;  // in-game frame 94
    uint32_t lastTime = 0;              // game ms of the previous Update
    uint32_t barColour = 0;
    int32_t dialX = 0, dialY = 0, dialW = 0, dialH = 0;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the arrow square
    int32_t x2 = 0, y2 = 0, x3 = 0, y3 = 0;  // the strength bar
    uint8_t hasDial = 0;                     // the dial frame has a size: square and bar exist
};

// The wind after `ms` of a held key: a whole turn in 4 s, the whole scale in 2 s.
int32_t WindTurnFor(uint32_t ms);
int32_t WindStrengthFor(uint32_t ms);
