// The notices that end a match, a round or a game: a tour match's result, the final
// result of a stroke, skins, match-play, fourball or foursomes game, the end of a tour
// round, and the end of a competition for the human players. Each runs once.
#pragma once

#include <cstdint>

#include "ingame_ui/kit/panel.h"

inline constexpr int RESULT_TEXT_SIZE = 128;
inline constexpr int RESULT_ROW_SIZE = 32;

class MatchResultPanel : public Panel {
public:
    void Open() override;
    void Draw() override;

    const char* title = "";
    char winnerText[RESULT_TEXT_SIZE] = {};
    const char* winnerName = "";
    char loserText[RESULT_TEXT_SIZE] = {};
    const char* loserName = "";
    int32_t winner = 0;  // side 0 or 1
};

// Makes the panel the result of the match won by side `winner` (0 or 1; another value
// reads as 0).
void MatchResultPanelInit(MatchResultPanel* panel, int winner);

class ScoreResultPanel : public Panel {
public:
    void Open() override;
    void Draw() override;

    char scoreText[4][RESULT_ROW_SIZE] = {};
    char moneyText[4][RESULT_ROW_SIZE] = {};
    int32_t nameWidth = 0, moneyWidth = 0, scoreWidth = 0;
};

class MatchPlayResultPanel : public Panel {
public:
    void Open() override;
    void Draw() override;

    char title[RESULT_TEXT_SIZE] = {};
    char line1[RESULT_TEXT_SIZE] = {};
    char line2[RESULT_TEXT_SIZE] = {};
    bool halved = false;
};

class PairsResultPanel : public Panel {
public:
    void Open() override;
    void Draw() override;

    char title[RESULT_TEXT_SIZE] = {};
    char name1[RESULT_TEXT_SIZE] = {};
    char name2[RESULT_TEXT_SIZE] = {};
    char resultText[RESULT_TEXT_SIZE] = {};
    char middleText[RESULT_TEXT_SIZE] = {};
    char name3[RESULT_TEXT_SIZE] = {};
    char name4[RESULT_TEXT_SIZE] = {};
    char runnersUpText[RESULT_TEXT_SIZE] = {};
};

class DayCompletedPanel : public Panel {
public:
    void Open() override;
    void Draw() override;

    const char* text = "";
};

class CompetitionOverPanel : public Panel {
public:
    void Open() override;
    void Draw() override;
};

// The wording of a finished match-play or pairs game won by margin d: the play-off
// wording once when PlayoffDecided is set (which it clears), else won by d when the
// round is over, else won d and the holes left.
void FinalMatchWording(char* buffer, int size, int d);
