#include "ingame_ui/turn_calls.h"

#include "media/commentary.h"
#include "media/sound_manager.h"
#include "network/network.h"
#include "platform/cursor.h"
#include "simulation/aiming.h"
#include "simulation/camera.h"
#include "simulation/golfer_actions.h"
#include "simulation/golfer_models.h"
#include "simulation/play_shot.h"
#include "simulation/shot_search.h"
#include "simulation/swing_meter.h"
#include "simulation/wind.h"
#include "simulation/world_view.h"

namespace {

// Standing in until network play is built: nothing arrives.
int NoNetworkEvent()
{
    return 0;
}

// Standing in until network play is built: no message hook.
void NoMessageHook()
{
}

// Standing in until the chat panel is built: no chat log.
void NoChatLog()
{
}

const char* NoChatLine(int*)
{
    return nullptr;
}

// Standing in until the commentary and menu sounds are built: silence.
void NoInputSound(const InputState*)
{
}

void NoIntroCommentary(int)
{
}

// Standing in until the ambience keeps its turn flag: nothing to set.
void NoAmbienceFlag(int)
{
}

void ListenerAtCamera()
{
    SetSoundListener(CameraPosition.x, CameraPosition.height, CameraPosition.z, TheCamera.pitch, TheCamera.yaw,
                     TheCamera.roll);
}

void RunPrediction()
{
    RunShotPrediction();
}

const TurnCalls REAL_CALLS = {
    IsPlayerLocal,
    NoNetworkEvent,
    NoMessageHook,
    NoChatLog,
    NoChatLine,
    NoInputSound,
    NoInputSound,
    NoIntroCommentary,
    StopSpeech,
    ListenerAtCamera,
    UpdateAmbience,
    NoAmbienceFlag,
    PreviewShot,
    HandleAimInput,
    RunPrediction,
    ClassifyShotResult,
    UpdateGolferAction,
    StartGolferAction,
    RequestAnimationGroup,
    MoveCameraToShot,
    ResetSwingMeter,
    PlayShot,
    UpdateWind,
    DrawGameView,
    ShowMouseCursor,
};

}  // namespace

TurnCalls TheTurnCalls = REAL_CALLS;

void ResetTurnCalls()
{
    TheTurnCalls = REAL_CALLS;
}
