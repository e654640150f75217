/*
 * Ties the flow screens to the functions they call through one table of pointers, and passes their
 * notices to an optional observer. The screens call through TheFlowCalls, which starts as a copy
 * of REAL_CALLS; entries may be replaced one by one, and ResetFlowCalls copies the whole table
 * back. The observer is kept apart from the table, so a reset leaves it in place.
 */
#include "ingame_ui/flow/flow_calls.h"

#include "ingame_ui/flow/hole_map_overlay.h"
#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/flow/panel_runs.h"
#include "media/commentary/commentary.h"
#include "media/commentary/event_commentary.h"
#include "media/sound/session_sounds.h"
#include "media/sound/sound_manager.h"
#include "network/network.h"
#include "network/session_messages.h"
#include "platform/display/cursor.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/physics/wind.h"
#include "simulation/shot/ball_drop.h"
#include "simulation/shot/play_shot.h"
#include "simulation/view/camera.h"
#include "simulation/view/hole_flyby.h"
#include "simulation/view/world_view.h"

namespace {

void ListenerAtCamera()
{
    SetSoundListener(CameraPosition.x, CameraPosition.height, CameraPosition.z, TheCamera.pitch, TheCamera.yaw,
                     TheCamera.roll);
}

// Gives the 0 or 1 that the table's int signature needs.
int GolferAnimating()
{
    return IsGolferAnimating() ? 1 : 0;
}

// Filled by position, so the order must match the members of FlowCalls. Swapping two entries of
// one type, such as IdleCommentary and PlayMenuSound, would still compile.
const FlowCalls REAL_CALLS = {
    IdleCommentary,
    GetCommentaryState,
    SetCommentator,
    PlayRoundIntroCommentary,
    ChooseHoleIntroCommentary,
    PlayScoreCommentary,
    PlayEndOfHoleCommentary,
    PlayMenuSound,
    RestartAmbientTimers,
    ListenerAtCamera,
    UpdateAmbience,
    IsPlayerLocal,
    NetSendSignal,
    NetSendAllPlayers,
    NetSendRoundState,
    NetSendSkinsState,
    NetSendCourseHole,
    NetSendShowHoleResult,
    NetSendShowMatchResult,
    UpdateGolferAction,
    StartGolferAction,
    GolferAnimating,
    SetupShotCamera,
    RecomputeCamera,
    HoleFlyBy,
    FreeLookCamera,
    UpdateHoleMap,
    UpdateWind,
    DrawGameView,
    ShowMouseCursor,
    PlayShot,
    PlaceBallManually,
    RunReplayMenu,
};

FlowObserver g_observer{};

}  // namespace

FlowCalls TheFlowCalls = REAL_CALLS;

void ResetFlowCalls()
{
    TheFlowCalls = REAL_CALLS;
}

void SetFlowObserver(const FlowObserver* observer)
{
    // Null stores an observer with no callbacks; the Note functions test each callback before
    // calling it.
    g_observer = observer ? *observer : FlowObserver{};
}

void NoteScreenOpened(const char* screen, int player, const int* ids, int count)
{
    if (g_observer.screenOpened)
        g_observer.screenOpened(screen, player, ids, count);
}

void NoteChoice(const char* screen, int id)
{
    if (g_observer.choiceMade)
        g_observer.choiceMade(screen, id);
}

void NoteCameraPanel(int panel, int current)
{
    if (g_observer.cameraPanel)
        g_observer.cameraPanel(panel, current);
}
