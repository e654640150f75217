/*
 * Checks how ApplyGameSetup turns the front end's choices into the state of a round. A test puts
 * the game type, player counts, slot arrays and options into session globals, calls
 * ApplyGameSetup, and reads back the Players records, the counts and the mode flags. Those globals
 * outlive a case, so several loops call the fixture's SetUp again for the next one. Demo games
 * draw golfers at random, so their expected values come from running the generator from the same
 * seed beforehand. Network sends go through a recorder into g_sent.
 */
#include "network/network.h"
#include "platform/core/random.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "simulation/physics/ball_flight.h"
#include "simulation/course/course_list.h"
#include "tests/session/session_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GameSetup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSessionState();
        ResetNetworkForTest();
        GameOptions.gimmeOption = 1;
        GameOptions.mulliganOption = 4;
        GameOptions.proArcOption = 1;
        GameOptions.mapOn = 1;
        GameOptions.gridBits = 3;
    }
    // The network tests install a recorder and point LocalNetPlayer at an object on their own
    // stack, so the network is reset after a test as well as before it.
    void TearDown() override { ResetNetworkForTest(); }

    static void Slots(std::initializer_list<int16_t> slots, std::initializer_list<int16_t> optionSlots)
    {
        int i = 0;
        for (int16_t s : slots)
            SlotGolfers[i++] = s;
        i = 0;
        for (int16_t s : optionSlots)
            GameOptions.OptionSlotGolfers[i++] = s;
    }
};

// Entries of golfers and human from playerCount upwards are never compared, so the values there
// are filler.
struct SetupCase {
    const char* what;
    uint8_t gameType;
    int16_t humans, computers;
    int16_t slots[4];
    int16_t optionSlots[4];
    int16_t playerCount;
    uint8_t golfers[4];
    bool human[4];
    uint8_t typeAfter;
    uint8_t tourMode, championshipMode;
};

TEST_F(GameSetup, PlayersByGameTypeHumansAndComputers)
{
    // Fourball and foursomes read optionSlots and the other types read slots, except practice,
    // which reads neither. A slot without a golfer (97, -3 or 200 here) gives 84 plus the slot's
    // index, so {84, 97, -3, 200} becomes 84, 85, 86, 87. The player count is humans plus
    // computers held between one and four: 3 + 2 gives 4 and 0 + 0 gives 1. Golfers 84 to 87 come
    // out human, lower numbers do not.
    const SetupCase cases[] = {
        {"practice ignores the slots", GameTypePractice, 3, 0, {5, 6, 7, 97}, {8, 9, 10, 97},
         3, {84, 85, 86, 0}, {true, true, true, false}, GameTypePractice, 0, 0},
        {"stroke play with a computer", GameTypeStrokePlay, 1, 1, {84, 12, 97, 97}, {84, 40, 97, 97},
         2, {84, 12, 0, 0}, {true, false, false, false}, GameTypeStrokePlay, 0, 0},
        {"match play", GameTypeMatchPlay, 2, 0, {84, 85, 97, 97}, {84, 85, 97, 97},
         2, {84, 85, 0, 0}, {true, true, false, false}, GameTypeMatchPlay, 0, 0},
        {"skins", GameTypeSkins, 1, 1, {84, 30, 97, 97}, {84, 31, 97, 97},
         2, {84, 30, 0, 0}, {true, false, false, false}, GameTypeSkins, 0, 0},
        {"fourball takes the option slots", GameTypeFourball, 2, 2, {84, 85, 1, 2}, {85, 3, 84, 70},
         4, {85, 3, 84, 70}, {true, false, true, false}, GameTypeFourball, 0, 0},
        {"foursomes takes the option slots", GameTypeFoursomes, 1, 3, {84, 1, 2, 3}, {4, 84, 5, 6},
         4, {4, 84, 5, 6}, {false, true, false, false}, GameTypeFoursomes, 0, 0},
        {"championship becomes stroke play", GameTypeChampionship, 2, 0, {84, 85, 97, 97}, {97, 97, 97, 97},
         2, {84, 85, 0, 0}, {true, true, false, false}, GameTypeStrokePlay, 0, 1},
        {"tour becomes stroke play", GameTypeTour, 1, 0, {84, 97, 97, 97}, {97, 97, 97, 97},
         1, {84, 0, 0, 0}, {true, false, false, false}, GameTypeStrokePlay, 1, 0},
        {"five players are held to four", GameTypeStrokePlay, 3, 2, {84, 85, 86, 10}, {97, 97, 97, 97},
         4, {84, 85, 86, 10}, {true, true, true, false}, GameTypeStrokePlay, 0, 0},
        {"an empty slot gets its created golfer", GameTypeStrokePlay, 2, 0, {84, 97, 97, 97}, {97, 97, 97, 97},
         2, {84, 85, 0, 0}, {true, true, false, false}, GameTypeStrokePlay, 0, 0},
        {"an empty option slot in a pair game", GameTypeFourball, 4, 0, {84, 85, 86, 87}, {84, 97, -3, 200},
         4, {84, 85, 86, 87}, {true, true, true, true}, GameTypeFourball, 0, 0},
        {"no players at all is one", GameTypeStrokePlay, 0, 0, {97, 97, 97, 97}, {97, 97, 97, 97},
         1, {84, 0, 0, 0}, {true, false, false, false}, GameTypeStrokePlay, 0, 0},
    };
    for (const SetupCase& c : cases) {
        SetUp();
        TourMode = 1;  // a set-up always starts outside the competitions
        ChampionshipMode = 1;
        GameType = c.gameType;
        HumanPlayerCount = c.humans;
        GameOptions.ComputerPlayerCount = c.computers;
        for (int i = 0; i < 4; ++i) {
            SlotGolfers[i] = c.slots[i];
            GameOptions.OptionSlotGolfers[i] = c.optionSlots[i];
            // Stale values that the set-up has to overwrite: no row expects golfer 0, and the
            // human flag starts clear on records 0 and 2 and set on 1 and 3, so both setting and
            // clearing it are exercised.
            Players[i].golfer = 0;
            Players[i].flags = (i % 2) ? PLAYER_HUMAN : 0;
        }
        ApplyGameSetup();
        EXPECT_EQ(PlayerCount, c.playerCount) << c.what;
        for (int i = 0; i < c.playerCount; ++i) {
            EXPECT_EQ(Players[i].golfer, c.golfers[i]) << c.what << " player " << i;
            EXPECT_EQ((Players[i].flags & PLAYER_HUMAN) != 0, c.human[i]) << c.what << " player " << i;
        }
        // Championship and tour are rewritten to stroke play, so afterwards the two mode flags are
        // what tells them apart. Both flags were preset to 1: the other types must clear both, and
        // these two must clear the one that is not theirs.
        EXPECT_EQ(GameType, c.typeAfter) << c.what;
        EXPECT_EQ(TourMode, c.tourMode) << c.what;
        EXPECT_EQ(ChampionshipMode, c.championshipMode) << c.what;
    }
}

TEST_F(GameSetup, RuleCopiesAndTheArcOption)
{
    // In these rows a non-zero option shows the arc, but only the value 1 also turns the mode on:
    // 2 and -1 give shown 1 and mode 0.
    struct {
        int16_t proArcOption;
        uint8_t shown, mode;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 1, 0}, {-1, 1, 0}};
    for (auto c : cases) {
        GameType = GameTypeStrokePlay;
        HumanPlayerCount = 1;
        SlotGolfers[0] = 84;
        GameOptions.proArcOption = c.proArcOption;
        GameOptions.gimmeOption = 1;
        GameOptions.mulliganOption = 4;
        GameOptions.mapOn = 0x101;
        GameOptions.gridBits = 2;
        ProArcMode = 7;
        ApplyGameSetup();
        EXPECT_EQ(ProArcShown, c.shown) << c.proArcOption;
        EXPECT_EQ(ProArcMode, c.mode) << c.proArcOption;
        EXPECT_EQ(GimmeState, 1);
        EXPECT_EQ(MulligansOn, 4);
        EXPECT_EQ(MapOn, 1);  // the low byte
        EXPECT_EQ(GridMode, 2);
    }
}

TEST_F(GameSetup, DemoPracticeDrawsOneComputerGolfer)
{
    GameType = GameTypePractice;
    DemoMode = 1;
    HumanPlayerCount = 3;
    Players[0].flags = PLAYER_HUMAN;
    SetRandomState(12345);
    // This must match the first draw ApplyGameSetup takes once the seed is put back; an extra draw
    // ahead of it would change the golfer. The remainder by 84 stays in 0 to 83, below the created
    // golfers.
    const int expected = Random() % 84;
    SetRandomState(12345);
    ApplyGameSetup();
    EXPECT_EQ(PlayerCount, 1);
    EXPECT_EQ(HumanPlayerCount, 1);
    EXPECT_EQ(Players[0].golfer, expected);
    EXPECT_EQ(GameOptions.OptionSlotGolfers[0], expected);
    EXPECT_EQ(Players[0].flags & PLAYER_HUMAN, 0);
    EXPECT_EQ(GameOptions.commentator, 2);
}

TEST_F(GameSetup, DemoGameDrawsOneGolferFromEachQuarter)
{
    for (uint32_t seed : {1u, 77u, 4242u, 99991u}) {
        SetUp();
        GameType = GameTypeSkins;
        DemoMode = 1;
        HumanPlayerCount = 1;
        GameOptions.ComputerPlayerCount = 1;
        SlotGolfers[0] = 84;
        SlotGolfers[1] = 3;
        CourseNumber = 4;
        SetRandomState(seed);
        int expected[4];
        // Each k takes one draw, in order, from its own block of 21: 0-20, 21-41, 42-62 and 63-83.
        // A draw of 30 for k = 2 gives 30 % 21 = 9, plus 42, golfer 51. The blocks do not overlap,
        // so the four golfers differ.
        for (int k = 0; k < 4; ++k)
            expected[k] = (Random() % 21) + (21 * k);
        SetRandomState(seed);
        ApplyGameSetup();
        EXPECT_EQ(PlayerCount, 4);
        // The count becomes four although none of these golfers carries PLAYER_HUMAN, so in a demo
        // it does not tell how many people play.
        EXPECT_EQ(HumanPlayerCount, 4);
        EXPECT_EQ(GameOptions.commentator, 2);
        EXPECT_EQ(CourseNumber, 1);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Players[k].golfer, expected[k]) << seed;
            EXPECT_GE(Players[k].golfer, 21 * k);
            EXPECT_LE(Players[k].golfer, (21 * k) + 20);
            EXPECT_EQ(GameOptions.OptionSlotGolfers[k], expected[k]);
            EXPECT_EQ(Players[k].flags & PLAYER_HUMAN, 0);
        }
    }
}

struct SentData {
    uint32_t id;
    std::vector<uint8_t> bytes;
    uint32_t flags;
};
// Global because the recorder is a plain function with no context argument. It keeps growing, so a
// test clears it before relying on its size or indices.
std::vector<SentData> g_sent;

void RecordPlayerData(uint32_t id, const uint8_t* data, uint32_t size, uint32_t flags)
{
    g_sent.push_back({id, std::vector<uint8_t>(data, data + size), flags});
}

TEST_F(GameSetup, NetworkPlayersTravelWithTheirGolfers)
{
    NetPlayer local{501, {}, nullptr};
    NetPlayer a{501, {}, nullptr}, b{502, {}, nullptr};
    for (uint8_t type : {GameTypeFourball, GameTypeFoursomes}) {
        SetUp();
        g_sent.clear();
        SetPlayerDataRecorderForTest(RecordPlayerData);
        LocalNetPlayer = &local;
        GameType = type;
        HumanPlayerCount = 2;
        GameOptions.ComputerPlayerCount = 2;
        // On the front end golfer 84 (machine a) was in slot 0 and 85 (machine b) in slot 1.
        Players[0].golfer = 84;
        Players[0].netPlayer = &a;
        Players[1].golfer = 85;
        Players[1].netPlayer = &b;
        Players[2].golfer = 10;
        Players[3].golfer = 11;
        // Golfer 84 moved to slot 2.
        Slots({84, 85, 10, 11}, {10, 85, 84, 11});
        // Network players follow golfers, not record indices. Golfer 84 sits in record 0 with a
        // and must take a along to record 2, while record 0 gets golfer 10 and no network player.
        // The old pairs must therefore stay readable until all four records are matched.
        ApplyGameSetup();
        EXPECT_EQ(Players[0].golfer, 10);
        EXPECT_EQ(Players[0].netPlayer, nullptr);
        EXPECT_EQ(Players[1].netPlayer, &b);
        EXPECT_EQ(Players[2].golfer, 84);
        EXPECT_EQ(Players[2].netPlayer, &a);
        EXPECT_EQ(Players[3].netPlayer, nullptr);
        ASSERT_EQ(g_sent.size(), 2u);
        EXPECT_EQ(g_sent[0].id, 502u);
        // The payload is one byte, the new slot index. Sends go out in slot order: 85 in slot 1 to
        // id 502, then 84 in slot 2 to id 501.
        EXPECT_EQ(g_sent[0].bytes, std::vector<uint8_t>{1});
        EXPECT_EQ(g_sent[1].id, 501u);
        EXPECT_EQ(g_sent[1].bytes, std::vector<uint8_t>{2});
        EXPECT_EQ(g_sent[1].flags, NET_DATA_GUARANTEED);
    }
}

TEST_F(GameSetup, NoSlotDataWithoutALocalNetworkPlayerOrOutsidePairGames)
{
    NetPlayer a{7, {}, nullptr};
    g_sent.clear();
    SetPlayerDataRecorderForTest(RecordPlayerData);
    // Without a local player the records still carry their network players.
    GameType = GameTypeFourball;
    HumanPlayerCount = 4;
    Players[3].golfer = 84;
    Players[3].netPlayer = &a;
    Slots({84, 85, 86, 87}, {84, 85, 86, 87});
    ApplyGameSetup();
    EXPECT_EQ(Players[0].netPlayer, &a);
    EXPECT_TRUE(g_sent.empty());

    // Stroke play keeps each record's network player where it was.
    SetUp();
    SetPlayerDataRecorderForTest(RecordPlayerData);
    NetPlayer local{9, {}, nullptr};
    LocalNetPlayer = &local;
    GameType = GameTypeStrokePlay;
    HumanPlayerCount = 2;
    Players[1].netPlayer = &a;
    Slots({85, 84, 97, 97}, {85, 84, 97, 97});
    ApplyGameSetup();
    // Outside the pair games the network player stays with the record index, whichever golfer the
    // slot now holds.
    EXPECT_EQ(Players[1].netPlayer, &a);
    EXPECT_EQ(Players[1].golfer, 84);
    EXPECT_TRUE(g_sent.empty());
}

}  // namespace
