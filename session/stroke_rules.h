// The rules of golf as the game plays them: every stroke booked with its penalties,
// a ball holed only at distance 0, the next player, the honour, and each game type's
// hole and round results (stroke play against par, holes won in match play, fourball
// and foursomes, skins money with carried-over pots, extra holes for a halved game,
// the target challenge's counts per club). The session driver calls RecordStroke
// after every stroke played on this machine, EndOfHoleScoring when a hole is
// complete and FinishRound when the round is.
#pragma once

#include <cstdint>

// The current player's ball and distance before the stroke, for a rehit or a mulligan.
extern int32_t PreStrokeX;
extern int32_t PreStrokeY;
extern int32_t PreStrokeDistance;  // 1/256 yard

// During a hole the player who won it (in pair games the player whose side is meant);
// at the end of a match round the winning side (0 or 1; sides 0 or 2 in pair games);
// -1 when none or halved.
extern int8_t HoleWinner;

// The round is over (last hole played, or a match decided early).
extern uint8_t RoundFinished;

// Skins: what the next skin wins (this hole's value and everything carried over), and
// the amount of the last skin won; dollars.
extern uint32_t SkinsPot;
extern uint32_t LastSkinWon;

// Skins: the two holes (0-based) from which the skin is worth double and triple, by
// NineSelection (eighteen holes, front nine, back nine).
extern const uint8_t SkinsValueHoles[3][2];

// A playoff hole has been decided: its extra stroke and leaderboard exchange are made
// once. Cleared by EndOfHoleScoring and StartPlayoffHole.
extern uint8_t PlayoffHoleDecided;

// Books the current player's stroke from what the shot handed over; 1 when the hole is
// complete, else 0.
int RecordStroke();

// After a booked stroke: the result screen or the after-shot menu, the end of the hole,
// the honour or the next player. 1 when the hole is complete.
int AfterStroke();

// Writes CurrentPlayer: the next player to play. Nobody eligible leaves it as it is.
void ChooseNextPlayer();

// For a machine that checks the turn another machine played: what the rules decide from
// the records as they are now. Nothing is changed; the rules run on this machine's records
// and put everything they touch back.
// 1 when the hole is over as AfterStroke finds it: everyone finished in stroke play and
// practice, the hole won or halved in the match games.
int HoleOverOnRecords();
// The player to play after shooter's stroke: the shooter again when it plays that stroke
// again (replay: a mulligan or a rehit), else ChooseNextPlayer's choice with shooter as the
// current player. sideA and sideB (the foursomes sides' last players) go in as the turn
// began and come out as the choice leaves them.
int NextPlayerOnRecords(int shooter, bool replay, uint8_t& sideA, uint8_t& sideB);

// Match play, skins, fourball and foursomes: 1 when the hole is decided (won or
// halved), with the winner in HoleWinner (-1 halved).
int DecideMatchHole();

// Writes every player's golfer teeOrder for the next tee; winner is a player or -1.
void SetHonour(int winner);

// The player who tees off first on this hole.
int FirstPlayerOnTee();

// The hole is complete: scores, statistics, holes won, skins values, the competition
// field, the next hole, an early end of a match.
void EndOfHoleScoring();

// 1 when the last hole of the nine or eighteen chosen has been scored and the hole number
// has moved past it (ordinary games only: competitions, practice, target courses and
// playoffs count their holes otherwise).
int RoundPlayedOut();

// The round is complete: boards, competition steps, extra holes. Returns SessionOver
// (nonzero: the session's round sequence ends).
int FinishRound();

// For tests: the neighbours the rules hand over to (panels, terrain, competition
// steps), real by default and replaceable by recording ones.
struct StrokeRuleCalls {
    int (*postShotMenu)();
    void (*showStrokeHoleResult)();
    void (*runScoreCardPanel)();
    void (*runMatchResultPanel)(int side);
    void (*runLeaderboard)(int flag);
    void (*runMatchBoard)(int flag);
    int (*targetZoneHit)(int32_t x, int32_t z);
    void (*advanceFieldAfterHole)();
    void (*makeCut)();
    void (*checkStrokePlayoff)();
    void (*finishBracketWithoutHumans)();
    void (*updateRoundStatistics)();
    void (*buildLeaderboard)();
    void (*startPlayoffHole)();
};
StrokeRuleCalls& StrokeRuleCallsForTest();

// For tests: the globals at their start values and the real neighbours again.
void ResetStrokeRules();
