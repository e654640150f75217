/*
 * Fills TheShotCalls, the table through which a shot reaches sound, network, commentary, golfers
 * and physics. Most entries are the real functions; small wrappers supply arguments the table's
 * callers do not pass, such as the current player or the chosen commentary. The table is filled
 * during static initialisation, and an entry replaced later stays until ResetShotCalls runs.
 */
#include "simulation/shot/shot_calls.h"

#include "ingame_ui/flow/quit_menu.h"
#include "ingame_ui/kit/ui_frame.h"
#include "media/commentary/commentary.h"
#include "media/commentary/shot_commentary.h"
#include "media/sound/sound_manager.h"
#include "network/network.h"
#include "platform/display/library_entries.h"
#include "session/players.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/golfers/walking_golfers.h"
#include "simulation/shot/play_shot.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/shot/waypoints.h"

namespace {

// The shooter's report before the shot: the current player's record and golfer.
void SendCurrentPlayerRecord()
{
    NetSendPlayerRecord(CurrentPlayer);
}

void SendCurrentGolferProfile()
{
    // The index is checked before it reaches Players; outside the range nothing is sent.
    if (CurrentPlayer >= 0 && CurrentPlayer < MAX_PLAYERS)
        NetSendGolferProfile(Players[CurrentPlayer].golfer);
}

void SendShot(const uint8_t* block)
{
    // Packs the commentary as it stands at the time of the call, so it has to be chosen first.
    uint8_t commentary[SHOT_COMMENTARY_SIZE];
    PackShotCommentary(TheShotCommentary, commentary);
    NetSendShot(commentary, block);
}

// Positional effects lie on the ground plane: the height is not heard.
void GroundEffect3D(int sample, int volume, int x, int z)
{
    PlayEffect3D(sample, volume, x, 0, z);
}

void LibraryPauseGolf(int pause)
{
    // Without the library's entry the pause request does nothing.
    if (LibraryEntries.PauseGolf_)
        LibraryEntries.PauseGolf_(pause);
}

}  // namespace

ShotCalls TheShotCalls;

void ResetShotCalls()
{
    // Entries are matched by position, so this list must follow the field order of ShotCalls.
    // Swapping two with the same signature, such as the two Send wrappers at the start, would
    // still compile.
    TheShotCalls = ShotCalls{
        IsPlayerLocal, SendCurrentPlayerRecord, SendCurrentGolferProfile, PackShotState, SendShot,
        ClearEffectQueue, SendEffectQueue, FlushEffects, PlayEffect, GroundEffect3D, PlayMenuSound,
        FillShotAnalysis, ChooseShotCommentary, IdleCommentary, SetCommentator, SetPhraseCategory, SayPhrase, GetCommentaryState, StopSpeech,
        StartGolferAction, UpdateGolferAction, StopCurrentAnimation, PauseWalkingGolfers, LibraryPauseGolf,
        TakeSwing, ComputerAim, SimulateShot, WatchBallFlight,
        RunQuitMenu, RunUiFrame,
    };
}

namespace {
// The constant exists to run the reset before main. It stands after TheShotCalls because a file's
// globals are initialised in order; initialisers in other files cannot rely on the table being
// filled.
const bool ShotCallsReady = [] {
    ResetShotCalls();
    return true;
}();
}  // namespace
