// Which golfer each front-end slot gets, by game type and number of humans.
#include "tests/session/session_state.h"

#include "platform/core/random.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/player_slots.h"
#include "session/players.h"

#include <gtest/gtest.h>

namespace {

// A slot's expectation: an exact golfer, or any golfer of a band [low, high].
struct SlotExpectation {
    int low;
    int high;
};
constexpr SlotExpectation Exactly(int golfer) { return {golfer, golfer}; }
constexpr SlotExpectation Band(int low, int high) { return {low, high}; }
constexpr SlotExpectation EMPTY = {97, 97};

struct SlotCase {
    int gameType;
    int humans;
    SlotExpectation slots[4];
    int computers;
};

// In these rows pair games are filled up to four with computer players, match play and skins up to
// two, and the other named types get none. Pair games split the built-in golfers 0 to 83 into one
// equal band per computer player, 28 each for three or 42 each for two, so no golfer is drawn
// twice. Type 9 has no name here and is handled like a pair game.
const SlotCase SLOT_CASES[] = {
    {GameTypePractice, 1, {Exactly(84), EMPTY, EMPTY, EMPTY}, 0},
    {GameTypePractice, 4, {Exactly(84), Exactly(85), Exactly(86), Exactly(87)}, 0},
    {GameTypeStrokePlay, 2, {Exactly(84), Exactly(85), EMPTY, EMPTY}, 0},
    {GameTypeStrokePlay, 3, {Exactly(84), Exactly(85), Exactly(86), EMPTY}, 0},
    {GameTypeChampionship, 2, {Exactly(84), Exactly(85), EMPTY, EMPTY}, 0},
    {GameTypeTour, 1, {Exactly(84), EMPTY, EMPTY, EMPTY}, 0},
    {GameTypeMatchPlay, 1, {Exactly(84), Band(0, 83), EMPTY, EMPTY}, 1},
    {GameTypeMatchPlay, 2, {Exactly(84), Exactly(85), EMPTY, EMPTY}, 0},
    // A match has two sides: more humans never make the computer count negative.
    {GameTypeMatchPlay, 3, {Exactly(84), Exactly(85), EMPTY, EMPTY}, 0},
    {GameTypeMatchPlay, 4, {Exactly(84), Exactly(85), EMPTY, EMPTY}, 0},
    {GameTypeSkins, 1, {Exactly(84), Band(0, 83), EMPTY, EMPTY}, 1},
    {GameTypeSkins, 2, {Exactly(84), Exactly(85), EMPTY, EMPTY}, 0},
    {GameTypeSkins, 4, {Exactly(84), Exactly(85), Exactly(86), Exactly(87)}, 0},
    {GameTypeFourball, 1, {Exactly(84), Band(0, 27), Band(28, 55), Band(56, 83)}, 3},
    {GameTypeFourball, 2, {Exactly(84), Exactly(85), Band(0, 41), Band(42, 83)}, 2},
    {GameTypeFourball, 3, {Exactly(84), Exactly(85), Exactly(86), Band(0, 83)}, 1},
    {GameTypeFourball, 4, {Exactly(84), Exactly(85), Exactly(86), Exactly(87)}, 0},
    {GameTypeFoursomes, 1, {Exactly(84), Band(0, 27), Band(28, 55), Band(56, 83)}, 3},
    {GameTypeFoursomes, 2, {Exactly(84), Exactly(85), Band(0, 41), Band(42, 83)}, 2},
    {9, 2, {Exactly(84), Exactly(85), Band(0, 41), Band(42, 83)}, 2},
};

}  // namespace

TEST(AssignGolfersToSlots, ByGameTypeAndHumans)
{
    for (const SlotCase& c : SLOT_CASES) {
        // Many seeds, so a band edge that is never reached would still show.
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            ResetSessionState();
            SetRandomState(seed * 7919u);
            GameType = static_cast<uint8_t>(c.gameType);
            HumanPlayerCount = static_cast<int16_t>(c.humans);
            for (int k = 0; k < 4; ++k) {
                // 5 is neither 97 nor a created golfer, so an exact or empty slot that was left
                // unwritten fails the check.
                SlotGolfers[k] = 5;
                GameOptions.OptionSlotGolfers[k] = 5;
            }
            AssignGolfersToSlots();
            for (int k = 0; k < 4; ++k) {
                const int golfer = SlotGolfers[k];
                // These checks are fatal: the first miss ends the whole test, and its message
                // names the type, humans and slot instead of repeating over the remaining seeds.
                ASSERT_GE(golfer, c.slots[k].low) << "type " << c.gameType << ", humans " << c.humans << ", slot " << k;
                ASSERT_LE(golfer, c.slots[k].high) << "type " << c.gameType << ", humans " << c.humans << ", slot " << k;
                ASSERT_EQ(GameOptions.OptionSlotGolfers[k], golfer) << "both slot arrays agree";
            }
            ASSERT_EQ(GameOptions.ComputerPlayerCount, c.computers) << "type " << c.gameType << ", humans " << c.humans;
        }
    }
}

// Range checks alone would still pass if a band were one golfer too narrow, say with a remainder
// by 27 in place of 28. Requiring both ends of each band to turn up at least once catches that.
TEST(AssignGolfersToSlots, FourballBandsAreAllReached)
{
    bool seenLow[3] = {}, seenHigh[3] = {};
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        ResetSessionState();
        SetRandomState(seed);
        GameType = GameTypeFourball;
        HumanPlayerCount = 1;
        AssignGolfersToSlots();
        for (int s = 1; s < 4; ++s) {
            // Slot s draws from band s - 1: for s = 2 the ends are 28 and 2 * 28 - 1 = 55. The |=
            // keeps a hit from an earlier seed.
            seenLow[s - 1] |= SlotGolfers[s] == (s - 1) * 28;
            seenHigh[s - 1] |= SlotGolfers[s] == (s * 28) - 1;
        }
    }
    for (int b = 0; b < 3; ++b) {
        EXPECT_TRUE(seenLow[b]) << b;
        EXPECT_TRUE(seenHigh[b]) << b;
    }
}

TEST(AssignGolfersToSlots, ModeFlags)
{
    // Both flags start at 1. Championship and tour leave both alone, so a tour keeps even
    // ChampionshipMode, while the other types clear both. Narrowing them to the one flag that fits
    // the type is left to ApplyGameSetup.
    struct { int gameType; int flagsAfter; } cases[] = {
        {GameTypePractice, 0}, {GameTypeStrokePlay, 0}, {GameTypeMatchPlay, 0}, {GameTypeSkins, 0},
        {GameTypeFourball, 0}, {GameTypeFoursomes, 0}, {GameTypeChampionship, 1}, {GameTypeTour, 1},
    };
    for (auto c : cases) {
        ResetSessionState();
        GameType = static_cast<uint8_t>(c.gameType);
        TourMode = 1;
        ChampionshipMode = 1;
        AssignGolfersToSlots();
        EXPECT_EQ(TourMode, c.flagsAfter) << c.gameType;
        EXPECT_EQ(ChampionshipMode, c.flagsAfter) << c.gameType;
    }
}
