/*
 * Fills the table through which a turn reaches the other systems, and can restore it after entries
 * have been replaced. Some entries are the systems' own functions; small wrappers adapt the rest
 * to the table's signatures by supplying the chat panel, the chat log or the camera's position.
 */
#include "ingame_ui/turn/turn_calls.h"

#include "media/commentary/commentary.h"
#include "media/commentary/event_commentary.h"
#include "media/sound/session_sounds.h"
#include "media/sound/sound_manager.h"
#include "network/chat_panel.h"
#include "network/message_log.h"
#include "network/network.h"
#include "network/session_messages.h"
#include "platform/display/cursor.h"
#include "session/players.h"
#include "simulation/swing/aiming.h"
#include "simulation/view/camera.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/shot/play_shot.h"
#include "simulation/physics/shot_search.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/physics/wind.h"
#include "simulation/view/world_view.h"

namespace {

void FillTurnChatLog()
{
    FillChatLog(&TheChatPanel);
}

// The chat log's newest line and its writer's slot; null when there is none.
const char* NewestChatLine(int* sender)
{
    // Index 0 is the newest entry. The returned text still belongs to the log, and sender is left
    // untouched when null is returned.
    const MessageLogEntry* line = MessageLogGet(ChatLog, 0);
    if (!line || !line->text)
        return nullptr;
    if (sender)
        *sender = line->sender;
    return line->text;
}

// Watching another machine's turn: an empty poll waits a little for its messages.
int PollNetworkPaced()
{
    const int event = PollNetworkEvent();
    if (event == NETEV_NONE && !IsPlayerLocal(CurrentPlayer))
        PaceNetworkWait();
    return event;
}

void SetInTurnFlag(int active)
{
    InTurnFlag = active ? 1 : 0;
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

// The entries are matched to the fields of TurnCalls by position alone. Several neighbours share a
// signature, so two swapped entries would still compile; keep both orders in step.
const TurnCalls REAL_CALLS = {
    IsPlayerLocal,
    PollNetworkPaced,
    OnNetMessageSent,
    FillTurnChatLog,
    NewestChatLine,
    IdleCommentary,
    PlayMenuSound,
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

// A copy, so replacing entries here leaves REAL_CALLS intact for the reset.
TurnCalls TheTurnCalls = REAL_CALLS;

void ResetTurnCalls()
{
    TheTurnCalls = REAL_CALLS;
}
