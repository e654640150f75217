/*
 * Holds the play view still for a swing and releases it afterwards. The freeze lives in the
 * current turn's viewMode, which the turn loop hands to the world drawing and which also stops the
 * wind updates while it is not zero.
 */
#include "ingame_ui/turn/swing_view.h"

#include "ingame_ui/turn/turn_menu.h"
#include "platform/display/library_entries.h"
#include "session/game_options.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/golfers/walking_golfers.h"
#include "simulation/view/world_view.h"

namespace {

constexpr uint8_t VIEW_LIVE = 0;
constexpr uint8_t VIEW_FROZEN = 2;

void SetViewMode(uint8_t mode)
{
    if (CurrentTurnMenu)
        CurrentTurnMenu->viewMode = mode;
}

}  // namespace

void FreezeViewForSwing()
{
    LibraryEntries.PauseGolf_(1);
    PauseWalkingGolfers(1);
    // Both screen buffers hold the turn as it stands; a swing outside a turn shows the play view.
    for (int i = 0; i < 2; ++i) {
        if (CurrentTurnMenu)
            TurnMenuPresentFrame(CurrentTurnMenu);
        else
            DrawAndPresentPlayView();
    }
    // The library's pause covers just the two presents above; the walking golfers stay paused
    // until ResumeViewAfterSwing.
    LibraryEntries.PauseGolf_(0);
    if (GameOptions.swingAnimation == 0 && !DriverRedrawsWholeView()) {
        SetViewMode(VIEW_FROZEN);
        SetSwingometerTiming();
    } else {
        SetViewMode(VIEW_LIVE);
    }
}

void ResumeViewAfterSwing()
{
    LibraryEntries.SwingometerTime_(0, 0, 0, 0, 0);
    LibraryEntries.PauseGolf_(0);
    PauseWalkingGolfers(0);
    SetViewMode(VIEW_LIVE);
}
