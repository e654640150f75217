#include "tools/holerun/screen_lines.h"

#include <cstdio>
#include <string>

#include "host/input_script.h"
#include "ingame_ui/flow/flow_calls.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/physics/shot_records.h"
#include "simulation/shot/play_shot.h"
#include "simulation/view/camera.h"

namespace {

// The input script's clock, which is what a script is written against.
long ScriptTime()
{
    uint32_t ms = 0;
    return HostInputScriptClock(&ms) ? static_cast<long>(ms) : -1;
}

void OnScreen(const char* screen, int player, const int* ids, int count)
{
    std::string items;
    for (int i = 0; i < count; i++)
        items += (i ? "," : "") + std::to_string(ids[i]);
    std::printf("screen %s player %d items %s at %ld\n", screen, player, items.empty() ? "-" : items.c_str(),
                ScriptTime());
}

void OnChoice(const char* screen, int id)
{
    std::printf("choice %s id %d at %ld\n", screen, id, ScriptTime());
}

void OnCameraPanel(int panel, int current)
{
    if (current) {
        std::printf("panel %d current at %ld\n", panel, ScriptTime());
        return;
    }
    const int c = CurrentPlayer >= 0 && CurrentPlayer < MAX_PLAYERS ? CurrentPlayer : 0;
    const int golfer = Players[c].golfer < ROSTER_SIZE ? GolferRoster[Players[c].golfer].viewScript : -1;
    if (panel == 1)
        std::printf("panel 1 left camera %d\n", CurrentCameraMode);
    else if (panel == 2)
        std::printf("panel 2 left view %d golfer-view %d\n", ViewScriptIndex, golfer);
    else
        std::printf("panel %d left view %d\n", panel, ReplayViewScriptIndex);
}

void PlayShotAndReport(int takeSwing)
{
    const bool again = ShotShownAgain != 0;
    PlayShot(takeSwing);
    if (again) {
        std::printf("replay view %d points %d checksum %08x\n", ReplayViewScriptIndex, TheTrajectory.count,
                    TrajectoryChecksum());
    }
}

}  // namespace

uint32_t TrajectoryChecksum()
{
    uint32_t sum = 2166136261u;
    for (int i = 0; i < TheTrajectory.count && i < TRAJECTORY_MAX_POINTS; ++i) {
        const TrajectoryPoint& p = TheTrajectory.points[i];
        for (int16_t v : {p.x, p.height, p.z}) {
            sum ^= static_cast<uint16_t>(v);
            sum *= 16777619u;
        }
    }
    return sum;
}

void StartScreenLines()
{
    const FlowObserver observer{OnScreen, OnChoice, OnCameraPanel};
    SetFlowObserver(&observer);
    TheFlowCalls.playShot = PlayShotAndReport;
}

void StopScreenLines()
{
    SetFlowObserver(nullptr);
    ResetFlowCalls();
}
