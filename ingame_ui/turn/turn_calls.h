// The neighbours a turn reaches: network, chat, sound, speech, aiming, golfer, camera,
// shot and world-view calls. Real by default; tests put recording fakes in their place.
#pragma once

#include <cstdint>

struct InputState;

struct TurnCalls {
    // Network and chat.
    int (*isPlayerLocal)(int player);
    int (*pollNetworkEvent)();  // a NetEvent; 0 when nothing happened
    void (*onNetMessageSent)();
    void (*fillChatLog)();
    // The newest chat line and its sender's player number, or null when there is none.
    const char* (*newestChatLine)(int* sender);
    // Sound and speech.
    void (*idleCommentary)(const InputState* input);
    void (*playMenuSound)(const InputState* input);
    void (*chooseHoleIntroCommentary)(int flag);
    void (*stopSpeech)();
    void (*setSoundListenerAtCamera)();
    void (*updateAmbience)();
    void (*setAmbienceActive)(int active);
    // Aim, golfer, camera and shot.
    void (*previewShot)();
    int (*handleAimInput)(const InputState* input);
    void (*runShotPrediction)();
    void (*classifyShotResult)();
    int (*updateGolferAction)(const InputState* input);
    void (*startGolferAction)(int action);
    void (*requestAnimationGroup)(int group);
    void (*moveCameraToShot)();
    void (*resetSwingMeter)();
    void (*playShot)(int takeSwing);
    void (*updateWind)();
    void (*drawGameView)(int mode);
    void (*showMouseCursor)(int show);
};

extern TurnCalls TheTurnCalls;

// The real neighbours again.
void ResetTurnCalls();
