// The neighbours the shot sequence reaches: network, sound, speech, golfer, quit menu
// and simulation calls. Real by default; tests put recording fakes in their place.
#pragma once

#include <cstdint>

struct InputState;

struct ShotCalls {
    // Network.
    int (*isPlayerLocal)(int player);
    void (*netSendPlayerRecord)();
    void (*netSendGolferProfile)();
    void (*packShotState)(uint8_t* block);
    void (*netSendShot)(const uint8_t* block);
    // Sound effects.
    void (*clearEffectQueue)();
    void (*sendEffectQueue)();
    void (*flushEffects)(int point);
    void (*playEffect)(int sample, int volume, int pan);
    void (*playEffect3D)(int sample, int volume, int x, int z);
    void (*playMenuSound)(const InputState* input);
    // Commentary.
    void (*fillShotAnalysis)(int which);
    void (*chooseShotCommentary)();
    void (*idleCommentary)(const InputState* input);  // null: the wait starts again
    void (*setCommentator)(int commentator);
    void (*setPhraseCategory)(int category);
    void (*sayPhrase)(int phrase);
    int (*getCommentaryState)();
    void (*stopSpeech)();
    // Golfers.
    void (*startGolferAction)(int action);
    int (*updateGolferAction)(const InputState* input);
    void (*stopGolferAnimation)();
    void (*pauseWalkingGolfers)(int pause);
    void (*pauseGolf)(int pause);
    // Swing, aim and flight.
    void (*takeSwing)(int method);
    int (*computerAim)();
    void (*simulateShot)(bool predictionRun);
    void (*watchBallFlight)();
    // In-game interface.
    void (*runQuitMenu)();
    int (*runUiFrame)(const InputState* input);
};

extern ShotCalls TheShotCalls;

// The real neighbours again.
void ResetShotCalls();

// The two-line notices of a flight: the ball out of bounds and the water drop.
constexpr int SHOT_NOTICE_OUT_OF_BOUNDS = 0;
constexpr int SHOT_NOTICE_WATER_DROP = 1;
