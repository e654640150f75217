// The running tour event or championship: field, pairs and their cursors, leaderboard,
// cut, knock-out bracket, prizes, ranking list, rounds and stages. One global record.
#pragma once

#include <cstdint>

inline constexpr int FIELD_CAPACITY = 64;
inline constexpr int RANKED_GOLFERS = 88;

struct FieldEntry {
    int8_t golfer;   // roster index; -1 = empty
    uint8_t holes;   // holes completed this round; 0xFF not started, 0xFE missed the cut
    int16_t score;   // event score against par
};

struct LeaderboardEntry {
    int16_t golfer;
    int16_t score;
    int16_t holes;   // -1 not started, -2 missed the cut
};

// The created-professional count lives with the roster's other golfer counters.
struct CompetitionRecord {
    uint32_t PrizeTable[FIELD_CAPACITY];  // dollars per leaderboard place
    int8_t TourEvent;                     // 0..3; -1 the invitational
    uint8_t ChampionshipStage;            // 0 or 1
    uint8_t PlayoffHoles;
    int16_t MatchResults[8][2];
    int16_t BracketWinners[16];
    int16_t FieldSize;
    int16_t LastFieldEntry;
    int16_t PlayingPair;
    int16_t FirstHumanPair;
    int16_t LastHumanTurn;
    int16_t TeeWindow;
    int16_t PairsLeftInCycle;
    uint8_t CutMade;
    LeaderboardEntry Leaderboard[FIELD_CAPACITY];
    int16_t RankingList[RANKED_GOLFERS];  // golfer indices in ranking order
    int16_t PlayoffBaseScore;
    uint8_t PlayoffDecided;
    int16_t CompetitionRound;
    uint8_t SavedPlayerCount;
    uint8_t CompetitionStage;
    int16_t PreviousRoundScore[RANKED_GOLFERS];
    int16_t CutCount;
    uint8_t StrokeScoring;
    int16_t ScoreRows[15][10];
    FieldEntry Field[FIELD_CAPACITY];
};

extern CompetitionRecord CompetitionState;

// Set when an event starts and whenever the day period moves on.
extern uint8_t WeatherChanged;

// For tests: every field zero.
void ResetCompetitionState();
