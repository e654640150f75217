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

// The event tables, indexed by TourEvent + 1 (the invitational first).
inline constexpr int EVENT_TABLE_SIZE = 5;
inline constexpr int EVENTS_PER_SEASON = 4;
inline constexpr int CHAMPIONSHIP_EVENTS = 2;
inline constexpr int8_t INVITATIONAL_EVENT = -1;
extern const uint8_t EventFormatTable[EVENT_TABLE_SIZE];      // game type: 1 stroke play, 2 match play
extern const int16_t EventFieldSizeTable[EVENT_TABLE_SIZE];   // golfers
extern const uint32_t EventPurseTable[EVENT_TABLE_SIZE];      // dollars
extern const char* const EventPurseTexts[EVENT_TABLE_SIZE];

// Prize divisors of places 1 to 16; every later place divides by 17.
inline constexpr int PLACE_DIVISORS = 16;
extern const uint8_t PlaceDivisorTable[PLACE_DIVISORS];
int PlaceDivisor(int place);  // place counted from 1

// The course of each hole of the invitational.
extern const uint8_t InvitationalCourseTable[18];

// The row of the event tables for the current TourEvent; a TourEvent outside -1..3
// (from a damaged file) reads as event 0.
int EventTableIndex();

// A created golfer: one of the human players', never a computer golfer of a field.
bool IsCreatedGolfer(int golfer);

// Set when an event starts and whenever the day period moves on.
extern uint8_t WeatherChanged;

// For tests: every field zero.
void ResetCompetitionState();
