/*
 * Decides which golfer plays in each of the four slots and how many computer players join.
 * AssignGolfersToSlots empties the slots, then fills them by game type, humans first from the
 * first created golfer upward. Opponents are drawn below that index, so HumanPlayerCount, GameType
 * and the roster counters must be set before the call.
 */
#include "session/player_slots.h"

#include "platform/core/random.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"

namespace {

// The slots are held twice, in the session and in the options; writing both here keeps them equal.
void SetSlot(int slot, int golfer)
{
    SlotGolfers[slot] = static_cast<int16_t>(golfer);
    GameOptions.OptionSlotGolfers[slot] = static_cast<int16_t>(golfer);
}

void HumansTakeTheirGolfers(int first)
{
    for (int k = 0; k < HumanPlayerCount && k < MAX_PLAYERS; ++k)
        SetSlot(k, first + k);
}

}  // namespace

void AssignGolfersToSlots()
{
    for (int k = 0; k < MAX_PLAYERS; ++k)
        SetSlot(k, EMPTY_SLOT);
    GameOptions.ComputerPlayerCount = 0;
    const int first = FirstCreatedGolfer();

    switch (GameType) {
    case GameTypePractice:
    case GameTypeStrokePlay:
        TourMode = 0;
        ChampionshipMode = 0;
        HumansTakeTheirGolfers(first);
        break;
    // These two types leave TourMode and ChampionshipMode as the caller set them; the other cases
    // clear both.
    case GameTypeChampionship:
    case GameTypeTour:
        HumansTakeTheirGolfers(first);
        break;
    case GameTypeMatchPlay:
        TourMode = 0;
        ChampionshipMode = 0;
        SetSlot(0, first);
        if (HumanPlayerCount == 1)
            SetSlot(1, Random() % first);
        else
            SetSlot(1, first + 1);
        // A match has two sides: three or four humans leave no computer player.
        GameOptions.ComputerPlayerCount = static_cast<int16_t>(HumanPlayerCount < 2 ? 2 - HumanPlayerCount : 0);
        break;
    case GameTypeSkins:
        TourMode = 0;
        ChampionshipMode = 0;
        HumansTakeTheirGolfers(first);
        if (HumanPlayerCount == 1) {
            SetSlot(1, Random() % first);
            GameOptions.ComputerPlayerCount = 1;
        }
        break;
    default:
        TourMode = 0;
        ChampionshipMode = 0;
        HumansTakeTheirGolfers(first);
        // Four humans leave no slot to fill, and the test also keeps the divisor below from being
        // 0.
        if (HumanPlayerCount >= 0 && HumanPlayerCount < MAX_PLAYERS) {
            const int computers = MAX_PLAYERS - HumanPlayerCount;
            GameOptions.ComputerPlayerCount = static_cast<int16_t>(computers);
            // Disjoint bands of the built-in golfers, so no opponent is drawn twice.
            const int band = first / computers;
            for (int s = HumanPlayerCount; s < MAX_PLAYERS; ++s)
                SetSlot(s, (Random() % band) + ((s - HumanPlayerCount) * band));
        }
        break;
    }
}
