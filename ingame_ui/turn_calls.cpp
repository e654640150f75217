/*
 * Supplies the turn code with a replaceable table of functions: real ones for simulation, view and
 * sound, and empty ones for the message hook, chat and input sounds. Small adapters fit some calls
 * to the table, and ResetTurnCalls restores every entry at once.
 */
#include "ingame_ui/turn_calls.h"

#include "media/commentary.h"
#include "media/session_sounds.h"
#include "media/sound_manager.h"
#include "network/network.h"
#include "network/session_messages.h"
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

// Passes on just the event of the poll's result; the rest is dropped.
int PollNetworkEvent()
{
    return PollNetwork().event;
}

// Standing in until network play is built: no message hook.
void NoMessageHook()
{
}

// Standing in until the chat panel is built: no chat log.
void NoChatLog()
{
}

// The int is left unwritten, so a caller can't rely on it after a null answer.
const char* NoChatLine(int*)
{
    return nullptr;
}

// Standing in until the commentary and menu sounds are built: silence.
void NoInputSound(const InputState*)
{
}

void SetInTurnFlag(int active)
{
    // Any nonzero argument is stored as 1.
    InTurnFlag = active ? 1 : 0;
}

// Copies the camera's position and angles as they are at the call, so it has to run again after
// the camera moves.
void ListenerAtCamera()
{
    SetSoundListener(CameraPosition.x, CameraPosition.height, CameraPosition.z, TheCamera.pitch, TheCamera.yaw,
                     TheCamera.roll);
}

void RunPrediction()
{
    RunShotPrediction();
}

// Order must match the members of TurnCalls. NoInputSound fills two neighbouring slots.
const TurnCalls REAL_CALLS = {
    IsPlayerLocal,
    PollNetworkEvent,
    NoMessageHook,
    NoChatLog,
    NoChatLine,
    NoInputSound,
    NoInputSound,
    ChooseHoleIntroCommentary,
    StopSpeech,
    ListenerAtCamera,
    UpdateAmbience,
    SetInTurnFlag,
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
