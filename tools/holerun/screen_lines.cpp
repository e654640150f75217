/*
 * Prints a line for what the player sees and chooses: panels opened and left, options applied,
 * screens shown, choices made and replays played. SetScreenLines hooks these functions into the
 * turn panels, the option code and the flow, and unhooks them again. When a panel is left, OnPanel
 * reads the game's state to show what the panel changed. TrajectoryChecksum stands apart from the
 * hooks and can be called with the lines off.
 */
#include "tools/holerun/screen_lines.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/window/input_script.h"
#include "ingame_ui/flow/flow_calls.h"
#include "ingame_ui/flow/panel_runs.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/turn/club_select_panel.h"
#include "ingame_ui/turn/in_game_options.h"
#include "ingame_ui/turn/option_panels.h"
#include "ingame_ui/turn/turn_menu.h"
#include "ingame_ui/turn/wind_edit_panel.h"
#include "platform/core/game_clock.h"
#include "platform/display/library_entries.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/physics/launch.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/wind.h"
#include "simulation/shot/play_shot.h"
#include "simulation/shot/shot_player.h"
#include "simulation/view/camera.h"

namespace {

std::string FlagList(const GolfFlags& flags)
{
    std::string text;
    for (int i = 0; i < GOLF_FLAG_COUNT; ++i)
        text += (i ? "," : "") + std::to_string(flags.values[i]);
    return text;
}

// Finds the panel by its address in PanelTable; -1 for one that is not there, which then matches
// none of the cases in OnPanel.
int IdOf(const Panel* panel)
{
    for (int id = 0; id < PANEL_COUNT; ++id)
        if (PanelTable[id] == panel)
            return id;
    return -1;
}

void OnPanel(const Panel* panel, int current)
{
    const int id = IdOf(panel);
    // Becoming current prints the same line for any panel. Leaving prints a line only for the
    // panels named below, each with the values it edits.
    if (current) {
        std::printf("panel %d current at %u\n", id, GetGameTime());
        return;
    }
    if (id == PANEL_CLUB_SELECT) {
        const PlayerRecord* player = ShotPlayer();
        std::printf("panel 3 left club slot %d id %d type %d\n", player ? player->clubSlot : -1,
                    static_cast<int>(CurrentPlayerClub()), static_cast<int>(TheShotSettings.shotType));
    } else if (id == PANEL_GAME_OPTIONS || id == PANEL_GRAPHICS_OPTIONS) {
        // The cast relies on the id: both ids belong to options panels. The flags are the panel's
        // working copy, so "committed" is needed to tell whether they were kept.
        const OptionsPanel* options = static_cast<const OptionsPanel*>(panel);
        std::printf("panel %d left flags %s committed %d\n", id, FlagList(options->workingFlags).c_str(),
                    options->committed);
    } else if (id == 1) {
        std::printf("panel 1 left camera %d\n", CurrentCameraMode);
    } else if (id == 2) {
        const PlayerRecord* player = ShotPlayer();
        // The golfer index is checked before the roster is read; -1 means no valid golfer. Two
        // different numbers on the line mean the view in use is not the golfer's own.
        const int golfer = (player && player->golfer < ROSTER_SIZE) ? GolferRoster[player->golfer].viewScript : -1;
        std::printf("panel 2 left view %d golfer-view %d\n", ViewScriptIndex, golfer);
    } else if (id == 14) {
        std::printf("panel 14 left view %d\n", ReplayViewScriptIndex);
    } else if (id == PANEL_WIND_EDIT) {
        std::printf("panel 20 left wind direction %d strength %d\n", TheWindState.baseDirection,
                    TheWindState.baseStrength);
    }
}

void OnOption(int option, int result)
{
    std::printf("option %d result %d\n", option, result);
}

// The input script's clock, which is what a script is written against; -1 without one.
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
    // An empty list prints as "-", so the line keeps the same number of words for a script that
    // splits it.
    std::printf("screen %s player %d items %s at %ld\n", screen, player, items.empty() ? "-" : items.c_str(),
                ScriptTime());
}

void OnChoice(const char* screen, int id)
{
    std::printf("choice %s id %d at %ld\n", screen, id, ScriptTime());
}

void PlayShotAndReport(int takeSwing)
{
    // Read before PlayShot, so a change to the flag during the shot cannot alter what is reported.
    // An ordinary shot prints nothing here.
    const bool again = ShotShownAgain != 0;
    PlayShot(takeSwing);
    if (again) {
        std::printf("replay view %d points %d checksum %08x\n", ReplayViewScriptIndex, TheTrajectory.count,
                    TrajectoryChecksum());
    }
}

bool g_on = false;

}  // namespace

void ScreenLinesPanelRun(const PanelRun& run)
{
    // Only the "Optimise" run gives a line, and only when the library entry that returns the flags
    // is set, since it is called through a pointer.
    if (g_on && std::strcmp(run.name, "Optimise") == 0 && LibraryEntries.GetGolfFlags_)
        std::printf("optimise flags %s\n", FlagList(LibraryEntries.GetGolfFlags_()).c_str());
}

void SetScreenLines(bool on)
{
    g_on = on;
    TurnPanelObserver = on ? OnPanel : nullptr;
    ApplyOptionObserver = on ? OnOption : nullptr;
    // The camera panels' lines come with the other panels' above.
    const FlowObserver observer{OnScreen, OnChoice, nullptr};
    SetFlowObserver(on ? &observer : nullptr);
    // Replays are reported by putting PlayShotAndReport in place of the flow's own call. Turning
    // the lines off resets the whole call table, including calls replaced elsewhere.
    if (on)
        TheFlowCalls.playShot = PlayShotAndReport;
    else
        ResetFlowCalls();
}

// An FNV-1a hash taken over whole 16-bit values instead of bytes, so the order of points and of x,
// height and z matters. A path without points gives the starting value, printed as 811c9dc5.
uint32_t TrajectoryChecksum()
{
    uint32_t sum = 2166136261u;
    // The second limit keeps the loop inside the points array if count is larger than it.
    for (int i = 0; i < TheTrajectory.count && i < TRAJECTORY_MAX_POINTS; ++i) {
        const TrajectoryPoint& p = TheTrajectory.points[i];
        for (int16_t v : {p.x, p.height, p.z}) {
            // The cast stops sign extension: -1 goes in as 0000ffff, not ffffffff.
            sum ^= static_cast<uint16_t>(v);
            sum *= 16777619u;
        }
    }
    return sum;
}
