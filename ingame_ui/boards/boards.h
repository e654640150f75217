// The boards a player can look at during a turn, which the competition flow also runs
// between rounds: the stroke-play leaderboard, the match board of a knock-out round and
// the target-challenge score card. Each is a column board built by Open and freed by
// Close; the turn menu keeps static ones as panels 9, 10 and 22.
#pragma once

#include <cstdint>

#include "ingame_ui/boards/column_board.h"
#include "ingame_ui/kit/panel.h"

// Place, name, score to par and holes of every leaderboard entry shown; the players of
// the playing pair highlighted; after round 2 of a tour event, once the field's last
// entry has finished, the rows past the coming cut marked.
class LeaderboardPanel : public ColumnBoardPanel {
public:
    // The board's columns: place, name, score, holes.
    void Open() override;
    void Draw() override;
};

inline constexpr int MATCH_TEXT_SIZE = 64;  // bytes of text per match

// Each match of the round: its two golfers, the leader's state and the holes played.
class MatchBoardPanel : public ColumnBoardPanel {
public:
    // The board's columns: names, results, holes.
    ~MatchBoardPanel() override;
    void Open() override;
    void Close() override;
    void Draw() override;

    int32_t holesColumnX = 0;
    int32_t scoreColumnX = 0;
    char* texts = nullptr;    // MATCH_TEXT_SIZE bytes per match, owned
};

// Per club of the current player's bag: shots, misses, outer and inner zone landings.
class ScoreCardPanel : public ColumnBoardPanel {
public:
    // The board's columns: clubs, shots, misses, outer, inner.
    void Open() override;
    void Activate() override;
    void Draw() override;

    int32_t columnOffset[5] = {};
    const char* heading[5] = {};
};

// Writes the current player's target counters (inner, outer, missed per bag slot) into
// the card's number rows.
void ScoreCardFillValues(ScoreCardPanel* panel);

// The rows of the leaderboard of the current state (field size, round, cut) and the
// matches of the match board.
int LeaderboardRows();
int MatchBoardMatches();
