// The game session driver: the game itself, from the first tee to the last green. It
// sets up each round and hole, hands each turn to the player whose turn it is, has the
// stroke judged by the rules, walks the golfers, shows the hole and round results, and
// in a network game is where the machines meet at every step.
#pragma once

#include <cstdint>

#include "network/session_messages.h"

// The game is left (quit menu, demo key, lost network session); ends every loop.
extern uint8_t QuitGameRequested;
// Commentary is on for this session.
extern uint8_t CommentaryEnabled;
// The pin position of the day, read as signed: 0xFF (not chosen) at the start of a new
// game, then chosen at the first hole and kept for every hole of the game.
extern uint8_t PinIndex;

// Ends the round loop: the session is over.
extern uint8_t SessionOver;
// Ends the hole loop.
extern uint8_t HoleLoopDone;
// Ends the turn loop: the hole is over.
extern uint8_t TurnLoopDone;
// A saved game in progress was loaded: the session resumes where it was saved.
extern uint8_t ResumingSave;
// A hole is set up and its view can be drawn.
extern uint8_t TurnInProgress;
// The hole's introduction screen has not been shown yet.
extern uint8_t HoleIntroPending;

// The last turn ended with a rehit or a mulligan: the same player plays again.
extern int16_t ShotReplayPending;

// Foursomes: the player of side A (0 or 1) and of side B (2 or 3) who played last.
extern uint8_t SideALast;
extern uint8_t SideBLast;

// The byte the saved round keeps for the session; 2 once a turn has started.
extern uint8_t RoundReservedByte;

// By mulliganOption (0..5): the players' mulligan rule and the mulligans allowed.
extern const uint8_t MulliganRuleTable[6];
extern const uint8_t MulligansAllowedTable[6];

// Runs the session until it ends or the game is left.
void PlayGameSession();

// The score-row set (1..3) a competition round plays with, as the round's set-up makes it
// active: set 2 for round 2 of a tour stroke-play event, set 1 for every other round.
int ScoreRowSetForRound();

// What the observer hears after each recorded stroke.
struct StrokeReport {
    int player;             // who played it
    int hole;               // HoleNumber when it was played
    uint8_t club;           // the club it was played with
    uint8_t inWater;        // as the shot left the ball, before the rules and the menu
    uint8_t outOfBounds;
    uint8_t holeComplete;   // the rules found the hole complete
    int8_t holeWinner;      // on a completing stroke, the hole's winner before the hole's scoring (-1 halved)
};

// Optional calls for tests and the runner; every one may be null.
struct SessionObserver {
    void* context;
    // Each turn, right before the player plays (the state a saved game of that turn holds).
    void (*turnStarting)(void* context);
    void (*strokeRecorded)(void* context, const StrokeReport& report);
    // After the hole's scoring, with the index of the hole just played.
    void (*holeScored)(void* context, int hole);
    void (*roundEnded)(void* context);
    void (*sessionReturned)(void* context);
};

// The observer the session calls (copied); null for none.
void SetSessionObserver(const SessionObserver* observer);

// The network calls of the session, real by default; tests replace them with a recording
// fake (a host with a remote player, a scripted poll).
struct SessionNetworkCalls {
    void (*sendWeather)();
    void (*sendSkinsState)(uint32_t dpid);
    void (*sendGameSetup)(uint32_t dpid);
    void (*sendCourseHole)(uint32_t dpid);
    void (*sendPinPosition)(int32_t x, int32_t height, int32_t z);
    void (*sendCurrentPlayer)(int player);
    void (*sendAllPlayers)();
    void (*sendRoundState)();
    void (*sendSignal)(uint8_t type);
    void (*sendWalkToBall)(int player);
    void (*sendWalkToWaitingSpot)(int player);
    void (*sendWalkOffGreen)(int player);
    void (*refreshSessionDesc)(NetConnection* connection);
    int (*waitForPlayerRecords)();
    int (*waitForPlayersReady)(int query);
    NetEventReport (*pollNetwork)();
    int (*isPlayerLocal)(int player);
    int (*isHost)();
    NetConnection* (*networkConnection)();
    uint32_t (*machineOfPlayer)(int player);
    uint32_t (*hostMachine)();
    int (*checkSessionSplit)();
};
SessionNetworkCalls& SessionNetworkCallsForTest();

// For tests: the neighbours whose order the session's steps decide, real by default.
struct SessionDriverCalls {
    int (*runPlayerTurn)();
    void (*holeIntroScreen)();
    void (*showMatchHoleResult)(int local);
    void (*showStrokeHoleResult)();
    void (*runMessagePanel)(const char* text);
    void (*runCardPanel)();
    void (*askOptimiseAtStart)();
    void (*setupRound)();
    void (*switchToNextHole)();
    int (*recordStroke)();
    void (*endOfHoleScoring)();
    int (*finishRound)();
    void (*showEndOfRoundResults)();
    int (*finishCompetitionRound)();
    void (*runLeaderboard)(int flag);
    void (*runMatchBoard)(int flag);
    void (*walkGolferToBall)(int player);
    void (*walkGolferToWaitingSpot)(int player);
    void (*walkGolferOffGreen)(int player);
    void (*stopGolferWalking)(int player);
    // One frame of the play view while another machine plays: cursor hidden, the view drawn
    // and presented.
    void (*presentPlayView)();
};
SessionDriverCalls& SessionDriverCallsForTest();

// For tests: the values at program start, the real neighbours and no observer.
void ResetSessionDriverGlobals();
