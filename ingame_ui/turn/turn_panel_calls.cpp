/*
 * Fills a table of function pointers with the real commentary, network, shot and option functions,
 * and keeps a writable copy in TheTurnPanelCalls. Code that calls through the copy gets whichever
 * functions were last stored there, until ResetTurnPanelCalls copies the constant table back.
 */
#include "ingame_ui/turn/turn_panel_calls.h"

#include "media/commentary/commentary.h"
#include "media/sound/sound.h"
#include "media/commentary/speech_streamer.h"
#include "media/sound/sound_switches.h"
#include "network/network.h"
#include "network/session_messages.h"
#include "platform/display/display_modes.h"
#include "simulation/course/terrain_query.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/shot_search.h"
#include "simulation/swing/aiming.h"
#include "simulation/swing/club_choice.h"
#include "simulation/view/camera.h"

namespace {

// Reads the ball position at the moment of the call, so the answer follows the ball without
// anything being stored here.
int LieAtBall()
{
    return static_cast<int>(LieAt(TheBallPosition.x, TheBallPosition.z));
}

void RunPrediction()
{
    RunShotPrediction();
}

// Entries match the struct's members by position. SetCommentator, SetPhraseCategory, SayPhrase and
// SayPlayerName share one signature, so swapping them would still compile and call the wrong one.
const TurnPanelCalls REAL_CALLS = {
    GetCommentaryState,
    SetCommentator,
    SetPhraseCategory,
    SayPhrase,
    SayPlayerName,
    NetSendCurrentCommentator,
    NetSendPhraseCategory,
    NetSendSayPhrase,
    NetSendSayPlayerName,
    NetSendShotState,
    NetSendGameSetup,
    NetSendApplyOption,
    LieAtBall,
    RestoreShotState,
    SetupClubForShot,
    ChooseSwingGroup,
    RunPrediction,
    ClassifyShotResult,
    EnableSpeech,
    EnableEffects,
    SetStaticView,
    HasSoundSystem,
    SaveDriverOptions,
};

}  // namespace

TurnPanelCalls TheTurnPanelCalls = REAL_CALLS;

void ResetTurnPanelCalls()
{
    TheTurnPanelCalls = REAL_CALLS;
}
