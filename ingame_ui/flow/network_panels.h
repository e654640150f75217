// The panels of a network game: the status of the players the barriers wait for, drawn
// each frame over the view without input, and the notice that a player was lost.
#pragma once

#include "ingame_ui/kit/panel.h"

#include <cstdint>

class PlayerStatusPanel : public Panel {
public:
    // Sized to the title, the subtitle and the widest name with its status; no widgets.
    void Open() override;
    // The title, the subtitle and each listed player's name with "Status: Waiting" or
    // "Status: Ready", read afresh.
    void Draw() override;

    int32_t statusWidth = 0;  // pixels of the status column
};

// 1 when player i is listed: every player of the session but those this machine plays as
// humans (and, on a guest, every one it plays).
int PlayerStatusListed(int i);

class NetworkMessagePanel : public Panel {
public:
    // "Network Message", "Player Lost" and line3, centred, with the Normal button.
    void Open() override;
    void Draw() override;

    const char* title = nullptr;  // not owned
    const char* line2 = nullptr;
    const char* line3 = nullptr;  // set with NetworkMessagePanelSetText before Open
};

void NetworkMessagePanelSetText(NetworkMessagePanel* panel, const char* text);
