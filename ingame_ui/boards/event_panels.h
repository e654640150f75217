// The competition's boards between rounds: the draw of the next round (tee times or
// bracket labels, a championship's handicaps), the golfers removed by the cut, and the
// event's final table with its prize money. Each is run once by its wrapper.
#pragma once

#include "ingame_ui/boards/column_board.h"
#include "ingame_ui/kit/panel.h"

inline constexpr int PAIR_LABEL_SIZE = 32;  // bytes of a pair's label
inline constexpr int TEE_TIME_PAIRS = 32;   // 8:00 to 15:45

// Writes pair k's tee time, "8:00" plus 15 minutes a pair.
void FormatTeeTime(char* buffer, int size, int pair);
// The pairs the draw shows for the current round.
int PairingsPairs();
// Pair k's label in the draw: its tee time, or in the knock-out rounds of the tour's
// match-play event its bracket label ("" for a pair without one).
void PairLabel(char* buffer, int size, int pair);

class PairingsPanel : public ColumnBoardPanel {
public:
    // The board's columns: label, names, score.
    ~PairingsPanel() override;
    void Open() override;
    void Close() override;
    void Draw() override;

    char* labels = nullptr;   // PAIR_LABEL_SIZE bytes per pair, owned
};

class MissedCutPanel : public ColumnBoardPanel {
public:
    // The board's columns: place, name, score.
    void Open() override;
    void Draw() override;
};

class EventResultPanel : public ColumnBoardPanel {
public:
    // The board's columns: place, name, score, prize.
    void Open() override;
    void Draw() override;

    int32_t scoreColumnX = 0;
};
