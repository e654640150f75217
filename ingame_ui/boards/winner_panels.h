// The end of a competition event (and of the self-running demo): the winner at the pin
// of the last hole beside the trophy table, crowds on four sides, the commentator naming
// winner and event, the event's name in a strip at the top and the winner's name in a
// box at the bottom. Open replaces the game's golfer models with the winner's; Close
// removes only the table.
#pragma once

#include <cstdint>

#include "ingame_ui/kit/panel.h"

class WinnerPanel : public Panel {
public:
    void Open() override;
    void Close() override;
    int Update(const InputState* input) override;

    int32_t lowerBoxX = 0, lowerBoxY = 0, lowerBoxW = 0, lowerBoxH = 0;
    int32_t lowerBoxStyle = 2;
    int32_t winner = -1;  // the winning golfer
    bool scene = false;   // the trophy scene is set up (a hole is loaded)

protected:
    void ShowScene(int px, int pz);
    // The strip, the bottom box with the winner, the event's name given.
    void DrawWith(const char* eventName);
};

// A tour event's winner, and the demo's.
class ProWinnerPanel : public WinnerPanel {
public:
    void Draw() override;
};

// A championship event's winner.
class AmateurWinnerPanel : public WinnerPanel {
public:
    void Draw() override;
};

// The winner: the golfer of leaderboard place 1, or player 0's when that is no golfer;
// -1 when neither is a golfer of the roster (no model is made for it).
int EventWinner();

// Queues the commentary naming the winner and the event.
void WinnerSpeech(WinnerPanel* panel);
