#include "tools/holerun/screen_lines.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ingame_ui/flow/panel_runs.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/turn/club_select_panel.h"
#include "ingame_ui/turn/in_game_options.h"
#include "ingame_ui/turn/option_panels.h"
#include "ingame_ui/turn/turn_menu.h"
#include "ingame_ui/turn/wind_edit_panel.h"
#include "platform/game_clock.h"
#include "platform/library_entries.h"
#include "session/players.h"
#include "simulation/physics/launch.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/wind.h"
#include "simulation/shot/shot_player.h"

namespace {

std::string FlagList(const GolfFlags& flags)
{
    std::string text;
    for (int i = 0; i < GOLF_FLAG_COUNT; ++i)
        text += (i ? "," : "") + std::to_string(flags.values[i]);
    return text;
}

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
    if (current) {
        std::printf("panel %d current at %u\n", id, GetGameTime());
        return;
    }
    if (id == PANEL_CLUB_SELECT) {
        const PlayerRecord* player = ShotPlayer();
        std::printf("panel 3 left club slot %d id %d type %d\n", player ? player->clubSlot : -1,
                    static_cast<int>(CurrentPlayerClub()), static_cast<int>(TheShotSettings.shotType));
    } else if (id == PANEL_GAME_OPTIONS || id == PANEL_GRAPHICS_OPTIONS) {
        const OptionsPanel* options = static_cast<const OptionsPanel*>(panel);
        std::printf("panel %d left flags %s committed %d\n", id, FlagList(options->workingFlags).c_str(),
                    options->committed);
    } else if (id == PANEL_WIND_EDIT) {
        std::printf("panel 20 left wind direction %d strength %d\n", TheWindState.baseDirection,
                    TheWindState.baseStrength);
    }
}

void OnOption(int option, int result)
{
    std::printf("option %d result %d\n", option, result);
}

bool g_on = false;

}  // namespace

void ScreenLinesPanelRun(const PanelRun& run)
{
    if (g_on && std::strcmp(run.name, "Optimise") == 0 && LibraryEntries.GetGolfFlags_)
        std::printf("optimise flags %s\n", FlagList(LibraryEntries.GetGolfFlags_()).c_str());
}

void SetScreenLines(bool on)
{
    g_on = on;
    TurnPanelObserver = on ? OnPanel : nullptr;
    ApplyOptionObserver = on ? OnOption : nullptr;
}
