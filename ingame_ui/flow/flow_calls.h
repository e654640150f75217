// The neighbours the screens between turns reach: commentary, sound, network senders,
// golfer, camera, the shot shown again, the ball drop, the replay menu, the fly-by, free
// look and the hole map. Real by default; tests put recording fakes in their place.
// An observer (null by default) hears each screen open, each choice and each camera
// panel made current and left.
#pragma once

#include <cstdint>

struct InputState;

struct FlowCalls {
    // Commentary.
    void (*idleCommentary)(const InputState* input);
    int (*getCommentaryState)();  // 1 idle
    void (*setCommentator)(int commentator);
    void (*playRoundIntroCommentary)();
    void (*chooseHoleIntroCommentary)(int flag);
    void (*playScoreCommentary)();
    void (*playEndOfHoleCommentary)();
    // Sound.
    void (*playMenuSound)(const InputState* input);
    void (*restartAmbientTimers)();
    void (*setSoundListenerAtCamera)();
    void (*updateAmbience)();
    // Network.
    int (*isPlayerLocal)(int player);
    void (*sendSignal)(uint8_t type);
    void (*sendAllPlayers)();
    void (*sendRoundState)();
    void (*sendSkinsState)(uint32_t dpid);
    void (*sendCourseHole)(uint32_t dpid);
    void (*sendShowHoleResult)();
    void (*sendShowMatchResult)();
    // Golfer.
    int (*updateGolferAction)(const InputState* input);
    void (*startGolferAction)(int action);
    int (*isGolferAnimating)();
    // Camera and view.
    void (*setupShotCamera)(int16_t x, int16_t z, int16_t code, uint8_t flags);
    void (*recomputeCamera)();
    void (*holeFlyBy)();
    void (*freeLookCamera)();
    void (*updateHoleMap)();
    void (*updateWind)();
    void (*drawGameView)(int mode);
    void (*showMouseCursor)(int show);
    // Shot.
    void (*playShot)(int takeSwing);
    void (*placeBallManually)();
    uint8_t (*runReplayMenu)();
};

extern FlowCalls TheFlowCalls;

// The real neighbours again.
void ResetFlowCalls();

// What the observer hears; every call may be null.
struct FlowObserver {
    // A screen opened for a player with the ids of its items (none for a computer's
    // screen that shows no menu).
    void (*screenOpened)(const char* screen, int player, const int* ids, int count);
    // The id a screen carried out.
    void (*choiceMade)(const char* screen, int id);
    // A camera panel (1, 2 or 14) made current (1) or left (0).
    void (*cameraPanel)(int panel, int current);
};

// The observer (copied); null for none.
void SetFlowObserver(const FlowObserver* observer);

// For the screens and panels: tell the observer.
void NoteScreenOpened(const char* screen, int player, const int* ids, int count);
void NoteChoice(const char* screen, int id);
void NoteCameraPanel(int panel, int current);
