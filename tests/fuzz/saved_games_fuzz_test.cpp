// The saved-game and golfer-file loaders fed tens of thousands of mutated copies of the
// sample saves, the same copies on every run: bit flips, boundary values at every
// offset the loaders check, runs of random bytes and truncations. The targets abort on
// a crash, on a refused file that changed something, and on an accepted file whose
// state holds a value out of range.
#include "fuzz/fuzz_target.h"
#include "session/saves/competition_block.h"
#include "session/saves/player_file.h"
#include "session/players.h"
#include "session/saves/roster_block.h"
#include "session/saves/round_block.h"
#include "session/golfer_profile.h"
#include "tools/sampledata/save_files.h"
#include "tools/sampledata/settings_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int COPIES_PER_SEED = 12000;

struct Mutator {
    uint32_t state;
    uint32_t Next()
    {
        state = (state * 1664525u) + 1013904223u;
        return state >> 8;
    }
};

// Offsets of every value a game file's loader checks (the first byte of wider fields).
std::vector<size_t> CheckedGameOffsets(size_t size)
{
    std::vector<size_t> at = {RB_TYPE_AND_PLAYERS, RB_AMATEUR_COUNT, RB_PRO_COUNT, RB_EVENT_AND_STAGE,
                              RB_HUMAN_PLAYERS, RB_HOLE_NUMBER, RB_COURSE_NUMBER};
    for (int c = 0; c < 4; ++c) {
        at.push_back(RB_CREATED_VIEW_SCRIPTS + c);
        at.push_back(RB_CREATED_SWING_METHODS + c);
        at.push_back(RB_CREATED_CLUBS + (19 * c) + 1);
        at.push_back(RB_CREATED_CLUBS + (19 * c) + 2 + c);
        at.push_back(RB_OPTION_SLOT_GOLFERS + (2 * c));
        at.push_back(RB_SLOT_GOLFERS + (2 * c));
    }
    for (int g = 0; g < 88; g += 7) {
        at.push_back(RB_GOLFERS + (128 * g) + 56);
        at.push_back(RB_GOLFERS + (128 * g) + 57);
    }
    if (size >= static_cast<size_t>(ROSTER_BLOCK_SIZE + ROUND_BLOCK_SIZE)) {
        const size_t r = ROSTER_BLOCK_SIZE;
        for (int p = 0; p < 4; ++p) {
            for (int f : {PR_GOLFER, PR_CLUB_SLOT, PR_LIE, PR_CAMERA_MODE, PR_MULLIGAN_RULE})
                at.push_back(r + RD_PLAYERS + (45 * p) + f);
            at.push_back(r + RD_PLAYERS + (45 * p) + PR_WAYPOINT_INDEX + 1);  // the sign byte
        }
        for (int f : {RD_PIN_AND_NINES, RD_DAY_PERIOD, RD_PLAYOFF, RD_WETNESS_AND_WIND, RD_WEATHER_PATTERN,
                      RD_WEATHER_AND_PLAYER, RD_VIEW_FLAGS, RD_RULE_FLAGS})
            at.push_back(r + f);
    }
    if (size >= static_cast<size_t>(ROSTER_BLOCK_SIZE + ROUND_BLOCK_SIZE + COMPETITION_BLOCK_SIZE)) {
        const size_t c = ROSTER_BLOCK_SIZE + ROUND_BLOCK_SIZE;
        for (int f = CB_MODES; f < COMPETITION_BLOCK_SIZE; ++f)
            at.push_back(c + f);
        for (int i = 0; i < 64; i += 3) {
            at.push_back(c + CB_FIELD + (4 * i));
            at.push_back(c + CB_FIELD + (4 * i) + 1);
            at.push_back(c + CB_LEADERBOARD + (6 * i));
            at.push_back(c + CB_LEADERBOARD + (6 * i) + 4);
        }
        for (int i = 0; i < 88; i += 5)
            at.push_back(c + CB_RANKING + (2 * i));
        for (int i = 0; i < 16; ++i) {
            at.push_back(c + CB_MATCH_RESULTS + (2 * i));
            at.push_back(c + CB_BRACKET_WINNERS + (2 * i));
        }
    }
    return at;
}

std::vector<size_t> CheckedGolferOffsets()
{
    std::vector<size_t> at = {GP_HANDICAP, GP_PLAYER_CLASS, GP_SHORT_GAME_CLUB, GP_VIEW_SCRIPT, GP_SWING_METHOD,
                              GP_CATEGORY, PF_EVENT_AND_STAGE, GP_NAME + 17, PF_DESCRIPTION + 20};
    for (int s = 0; s < GOLFER_BAG_SIZE; ++s)
        at.push_back(GP_BAG + s);
    return at;
}

// The n-th mutated copy of a seed: one kind of damage, chosen in turn.
FuzzInput Mutated(const FuzzInput& seed, const std::vector<size_t>& checked, Mutator& m, int n)
{
    static const uint8_t BOUNDARIES[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x07, 0x08, 0x0F, 0x10, 0x11, 0x12,
                                         0x13, 0x1B, 0x1C, 0x1D, 0x3F, 0x40, 0x41, 0x57, 0x58, 0x61, 0x7F, 0x80,
                                         0xF0, 0xFD, 0xFE, 0xFF};
    FuzzInput copy = seed;
    switch (n % 5) {
    case 0:  // bit flips
        for (uint32_t k = 1 + (m.Next() % 4); k > 0; --k)
            copy[m.Next() % copy.size()] ^= static_cast<uint8_t>(1u << (m.Next() % 8));
        break;
    case 1:  // a boundary value at a checked offset, sometimes the sign byte as well
    case 2: {
        const size_t at = checked[m.Next() % checked.size()];
        copy[at] = BOUNDARIES[m.Next() % sizeof BOUNDARIES];
        if ((m.Next() & 1) && at + 1 < copy.size())
            copy[at + 1] = (copy[at] & 0x80) ? 0xFF : 0x00;
        break;
    }
    case 3: {  // a run of random bytes
        const size_t at = m.Next() % copy.size();
        for (size_t k = m.Next() % 64; k > 0 && at + k < copy.size(); --k)
            copy[at + k] = static_cast<uint8_t>(m.Next());
        break;
    }
    default:  // a truncation, or a byte more
        if (m.Next() % 8 == 0)
            copy.push_back(static_cast<uint8_t>(m.Next()));
        else
            copy.resize(m.Next() % copy.size());
        break;
    }
    return copy;
}

}  // namespace

TEST(SavedGamesFuzz, MutatedSavesAreRefusedWholeOrLoadInRange)
{
    const FuzzTarget* game = FindFuzzTarget("saved_game");
    const FuzzTarget* golfer = FindFuzzTarget("golfer_file");
    ASSERT_NE(game, nullptr);
    ASSERT_NE(golfer, nullptr);
    struct Seed {
        const char* name;
        FuzzInput bytes;
        const FuzzTarget* target;
    };
    const Seed seeds[] = {
        {"roster", SampleSettingsBytes(SampleSettings{}), game},
        {"game in progress", SampleGameSaveBytes(), game},
        {"competition", SampleTourSaveBytes(), game},
        {"golfer file", SampleGolferFileBytes(), golfer},
    };
    Mutator m{20261219u};
    long fed = 0;
    for (const Seed& seed : seeds) {
        const std::vector<size_t> checked =
            seed.target == golfer ? CheckedGolferOffsets() : CheckedGameOffsets(seed.bytes.size());
        ASSERT_EQ(seed.target->run(seed.bytes.data(), seed.bytes.size()), 0);
        for (int n = 0; n < COPIES_PER_SEED; ++n) {
            const FuzzInput copy = Mutated(seed.bytes, checked, m, n);
            ASSERT_EQ(seed.target->run(copy.data(), copy.size()), 0);
            ++fed;
        }
        std::printf("%s: %d mutated copies fed\n", seed.name, COPIES_PER_SEED);
    }
    std::printf("saved-game loaders fed %ld files\n", fed);
}
