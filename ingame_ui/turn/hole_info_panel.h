// The hole information panel of a turn (panel 8): the hole or the play-off, the game
// type, and the players with their distance to the pin and their strokes, read afresh
// every frame. Its rows follow the list kind: a plain list, two rows two lines apart
// (one versus line between them in match play), or two sides of two with the versus
// line between them.
#pragma once

#include "ingame_ui/kit/panel.h"

class HoleInfoPanel : public Panel {
public:
    void Open() override;
    void Draw() override;
};

// The list kind: GameType, but 0 for stroke play and skins without exactly two players.
int HoleInfoListKind();
