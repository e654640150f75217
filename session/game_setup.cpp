#include "session/game_setup.h"

#include "network/network.h"
#include "session/game_options.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/rule_helpers.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/course/course_list.h"

uint8_t GameType = GameTypePractice;
uint8_t TourMode = 0;
uint8_t ChampionshipMode = 0;
uint8_t DemoMode = 0;
uint8_t NineSelection = 0;

int16_t GimmeState = GIMME_OFF;
int16_t MulligansOn = 0;
uint8_t ProArcShown = 0;
uint8_t MapOn = 0;
uint8_t GridMode = 0;

namespace {

inline constexpr int16_t COMMENTATOR_EITHER = 2;

// Player i's own created golfer. A roster loaded from a file may move the first
// created golfer; one that would fall outside the roster takes the default place.
int CreatedGolferFor(int i)
{
    const int golfer = FirstCreatedGolfer() + i;
    if (golfer >= 0 && golfer < ROSTER_SIZE)
        return golfer;
    return DEFAULT_FIRST_CREATED_GOLFER + i;
}

// Slots come from the settings file, a saved game or a peer: an empty slot (97) or
// any other value outside the roster must not index it.
int SlotGolferFor(int i, int16_t slot)
{
    if (slot >= 0 && slot < ROSTER_SIZE)
        return slot;
    return CreatedGolferFor(i);
}

void SetHumanBit(PlayerRecord& player)
{
    if (player.golfer >= FirstCreatedGolfer())
        player.flags |= PLAYER_HUMAN;
    else
        player.flags &= static_cast<uint8_t>(~PLAYER_HUMAN);
}

void ApplyPractice()
{
    if (!DemoMode) {
        for (int i = 0; i < PlayerCount; ++i) {
            Players[i].golfer = static_cast<uint8_t>(CreatedGolferFor(i));
            Players[i].flags |= PLAYER_HUMAN;
        }
        return;
    }
    GameOptions.commentator = COMMENTATOR_EITHER;
    // A random built-in golfer.
    GameOptions.OptionSlotGolfers[0] = static_cast<int16_t>(RandomBelow(FirstCreatedGolfer()));
    PlayerCount = 1;
    Players[0].golfer = static_cast<uint8_t>(SlotGolferFor(0, GameOptions.OptionSlotGolfers[0]));
    Players[0].flags &= static_cast<uint8_t>(~PLAYER_HUMAN);
    HumanPlayerCount = 1;
}

void ApplyDemoField()
{
    PlayerCount = MAX_PLAYERS;
    for (PlayerRecord& player : Players)
        player.flags &= static_cast<uint8_t>(~PLAYER_HUMAN);
    // One golfer from each quarter of the built-in golfers.
    const int band = FirstCreatedGolfer() / MAX_PLAYERS;
    for (int k = 0; k < MAX_PLAYERS; ++k) {
        const int golfer = RandomBelow(band) + (band * k);
        Players[k].golfer = static_cast<uint8_t>(golfer);
        GameOptions.OptionSlotGolfers[k] = static_cast<int16_t>(golfer);
    }
    HumanPlayerCount = MAX_PLAYERS;
    GameOptions.commentator = COMMENTATOR_EITHER;
    CourseNumber = 1;
}

void ApplyPlayers()
{
    const bool pairGame = GameType == GameTypeFourball || GameType == GameTypeFoursomes;

    // Every search runs before any record is rewritten: a golfer that changed slot on
    // the front end is still found in the record it had.
    NetPlayer* found[MAX_PLAYERS] = {};
    for (int i = 0; i < PlayerCount; ++i) {
        const int golfer = SlotGolferFor(i, GameOptions.OptionSlotGolfers[i]);
        for (int j = MAX_PLAYERS - 1; j >= 0; --j) {
            if (Players[j].golfer == golfer) {
                found[i] = Players[j].netPlayer;
                break;
            }
        }
    }

    for (int i = 0; i < PlayerCount; ++i) {
        PlayerRecord& player = Players[i];
        if (pairGame) {
            player.golfer = static_cast<uint8_t>(SlotGolferFor(i, GameOptions.OptionSlotGolfers[i]));
            player.netPlayer = found[i];
            if (LocalNetPlayer && player.netPlayer) {
                // Every machine learns the slot its player now plays.
                const uint8_t slot = static_cast<uint8_t>(i);
                (void)SetPlayerData(player.netPlayer->id, &slot, 1, NET_DATA_GUARANTEED);
            }
        } else {
            player.golfer = static_cast<uint8_t>(SlotGolferFor(i, SlotGolfers[i]));
        }
        SetHumanBit(player);
    }

    if (GameType == GameTypeChampionship) {
        GameType = GameTypeStrokePlay;
        ChampionshipMode = 1;
    } else if (GameType == GameTypeTour) {
        GameType = GameTypeStrokePlay;
        TourMode = 1;
    }

    if (DemoMode)
        ApplyDemoField();
}

}  // namespace

void ApplyGameSetup()
{
    int count = HumanPlayerCount + GameOptions.ComputerPlayerCount;
    if (count < 1)
        count = 1;
    if (count > MAX_PLAYERS)
        count = MAX_PLAYERS;
    PlayerCount = static_cast<int16_t>(count);

    GimmeState = GameOptions.gimmeOption;
    MulligansOn = GameOptions.mulliganOption;
    if (GameOptions.proArcOption == 0) {
        ProArcShown = 0;
        ProArcMode = 0;
    } else {
        ProArcShown = 1;
        ProArcMode = GameOptions.proArcOption == 1 ? 1 : 0;
    }
    MapOn = static_cast<uint8_t>(GameOptions.mapOn);
    GridMode = static_cast<uint8_t>(GameOptions.gridBits);
    TourMode = 0;
    ChampionshipMode = 0;

    if (GameType == GameTypePractice)
        ApplyPractice();
    else
        ApplyPlayers();
}

void ResetGameSetupGlobals()
{
    GameType = GameTypePractice;
    TourMode = 0;
    ChampionshipMode = 0;
    DemoMode = 0;
    NineSelection = 0;
    GimmeState = GIMME_OFF;
    MulligansOn = 0;
    ProArcShown = 0;
    MapOn = 0;
    GridMode = 0;
}
