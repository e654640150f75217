// The neighbours the turn's own panels reach (club choice, options, prompts): commentary,
// network senders, the shot set-up and the option follow-ups. Real by default; tests put
// recording fakes in their place.
#pragma once

#include <cstdint>

struct GolfFlags;

struct TurnPanelCalls {
    // Commentary.
    int (*getCommentaryState)();
    void (*setCommentator)(int commentator);
    void (*setPhraseCategory)(int category);
    void (*sayPhrase)(int phrase);
    void (*sayPlayerName)(int golfer);
    // Network senders; each does nothing outside a network game.
    void (*netSendCurrentCommentator)();
    void (*netSendPhraseCategory)(int category);
    void (*netSendSayPhrase)(int phrase);
    void (*netSendSayPlayerName)(int golfer);
    void (*netSendShotState)();
    void (*netSendGameSetup)(uint32_t dpid);
    void (*netSendApplyOption)(int option);
    // The shot.
    int (*lieAtBall)();
    void (*restoreShotState)();
    void (*setupClubForShot)();
    int (*chooseSwingGroup)();
    void (*runShotPrediction)();
    void (*classifyShotResult)();
    // Option follow-ups.
    void (*enableSpeech)(int on);
    void (*enableEffects)(int on);
    void (*setStaticView)(int on);
    int (*hasSoundSystem)();
    void (*saveDriverOptions)(int driver, const GolfFlags* flags);
};

extern TurnPanelCalls TheTurnPanelCalls;

// The real neighbours again.
void ResetTurnPanelCalls();
