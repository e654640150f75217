// The player selection screen on the host of a network game: which players have joined,
// who left, and quitting the network game.
#include "frontend/screens/player_select_screen.h"

#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/screen_parts.h"
#include "frontend/controls/text_panels.h"
#include "network/network.h"
#include "platform/display/fonts.h"
#include "platform/text/name_fitting.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/save_files.h"

#include <algorithm>

namespace {

bool Present(int p)
{
    return (Players[p].netFlags & NET_RECORD_PRESENT) != 0;
}

// Bounds the loops over Players and the slot arrays: a sum above MAX_PLAYERS is cut to it, and a
// negative sum becomes 0, so the loops do nothing.
int PlayersInGame()
{
    return std::clamp(HumanPlayerCount + GameOptions.ComputerPlayerCount, 0, MAX_PLAYERS);
}

}  // namespace

// Stroke play takes player p's golfer from slot p and passes over empty slots. The other types
// first set slots 1 to n - 1 back to waiting, then write names over them, finding a human's slot
// by golfer because the slots can be rotated.
void PlayerSelectScreen::ShowPlayerSlots()
{
    const int n = PlayersInGame();
    auto showName = [this](int slot) {
        if (slot < 0 || slot >= slotCount)
            return;
        const int golfer = GameOptions.OptionSlotGolfers[slot];
        SetFont(FrontEndFonts[FONT9]);
        const char* name = golfer >= 0 && golfer < ROSTER_SIZE ? AbbreviateName(GolferRoster[golfer].name, 140) : "";
        TextPanelSetText(slotPanels[slot], name ? name : "");
    };
    auto showWaiting = [this](int slot) {
        if (slot >= 0 && slot < slotCount)
            TextPanelSetText(slotPanels[slot], FrontEndText(15, 19));
    };
    // A golfer that no slot holds gives -1, which showName ignores.
    auto slotOf = [](int golfer) {
        for (int k = 0; k < MAX_PLAYERS; k++)
            if (GameOptions.OptionSlotGolfers[k] == golfer)
                return k;
        return -1;
    };

    if (GameType == GameTypeStrokePlay) {
        for (int p = 1; p < n; p++) {
            if (GameOptions.OptionSlotGolfers[p] == EMPTY_SLOT)
                continue;
            if (Present(p)) {
                showName(p);
                presentMarkers[p] = static_cast<int8_t>(p);
            } else {
                showWaiting(p);
            }
        }
        return;
    }
    for (int slot = 1; slot < n; slot++) {
        showWaiting(slot);
        presentMarkers[slot] = -1;
    }
    // Kept across the loop so that two computer players don't show the same slot. With created
    // golfers in slots 0 and 1 and built-in ones in 2 and 3, player 2 shows slot 2 and player 3
    // shows slot 3.
    int nextComputerSlot = 0;
    for (int p = 0; p < n; p++) {
        if (p < HumanPlayerCount) {
            Players[p].flags |= PLAYER_HUMAN;
            if (Present(p)) {
                showName(slotOf(Players[p].golfer));
                presentMarkers[p] = static_cast<int8_t>(p);
            }
            continue;
        }
        // Each computer player shows the next slot that holds a built-in golfer.
        while (nextComputerSlot < n && (GameOptions.OptionSlotGolfers[nextComputerSlot] < 0 ||
                                        GameOptions.OptionSlotGolfers[nextComputerSlot] >= FirstCreatedGolfer()))
            nextComputerSlot++;
        if (nextComputerSlot < n)
            showName(nextComputerSlot++);
    }
}

void PlayerSelectScreen::RefreshJoinedPlayers()
{
    const uint8_t count = CountLocalPlayerRecords();
    // An unchanged count ends the call here, so the panels aren't rewritten on every frame.
    if (count == presentCount)
        return;
    for (int p = 0; p < PlayersInGame(); p++) {
        if (!Present(p))
            continue;
        if (p < HumanPlayerCount || (Players[p].flags & PLAYER_HUMAN)) {
            presentMarkers[p] = static_cast<int8_t>(p);
            ShowPlayerSlots();
        }
    }
    presentCount = count;
}

void PlayerSelectScreen::DropLeftPlayers()
{
    for (int p = 0; p < PlayersInGame(); p++) {
        // A marker of 0 or more with no record behind it means the player was shown and has left.
        // Setting it to -1 makes the label change once, not on every frame.
        if (presentMarkers[p] < 0 || Present(p))
            continue;
        presentMarkers[p] = -1;
        for (int slot = 0; slot < slotCount; slot++)
            if (GameOptions.OptionSlotGolfers[slot] == Players[p].golfer) {
                TextPanelSetText(slotPanels[slot], FrontEndText(15, 19));
                break;
            }
    }
    // Stored after the drops, so the next RefreshJoinedPlayers compares against the records that
    // remain.
    presentCount = CountLocalPlayerRecords();
}

void PlayerSelectScreen::QuitNetworkGameConfirmed()
{
    EndNetworkGame();
    NetworkLeft = 1;
    // The load's result is discarded: if OPTIONS.DEF can't be loaded, the network game has ended
    // all the same.
    OwnedPointer holder;
    int32_t size = 0;
    (void)LoadDataFile(&holder, SAVE_KIND_ROSTER, "OPTIONS.DEF", &size);
}
