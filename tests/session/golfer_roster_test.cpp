// The roster as start-up builds it, and its ranking.
#include "tests/session/session_state.h"

#include "platform/core/random.h"
#include "session/competition/competition_state.h"
#include "session/golfer_names.h"
#include "session/golfer_roster.h"
#include "session/players.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

const uint8_t DEFAULT_BAG[14] = {0, 2, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18};

// What one golfer's draws must give, replayed from the generator in the order the
// roster draws them.
struct ExpectedDraws {
    int playerClass = -1;
    int handicap = -1;
    int textureSet = -1;
    // Where the draws land in looks: tone in 0, 7, 10 and 11, a in 1 and 13, look4 in 4, and b in
    // 8, 9 and 12.
    uint32_t tone, a, look4, b;
};

// Rebuilds the expected values by making the same draws from the same seed. Order and number
// matter: golfers 0 to 59 take six draws, 60 to 83 take seven because of the handicap, and 84 to
// 87 take just the four look draws. One draw added, dropped or moved in BuildGolferRoster shifts
// the values of the golfers after it.
std::vector<ExpectedDraws> ReplayRosterDraws(uint32_t seed)
{
    // Repeated entries are weights: of the ten remainders, three give a professional class 0, five
    // give class 1 and two give class 2.
    const int proClasses[10] = {0, 0, 0, 1, 1, 1, 1, 1, 2, 2};
    const int amateurClasses[10] = {2, 2, 3, 3, 3, 3, 3, 4, 4, 4};
    const int class4[9] = {26, 24, 22, 20, 17, 14, 11, 10, 10};
    const int class3[9] = {10, 8, 6, 5, 4, 3, 2, 1, 0};
    const int class2[6] = {0, 0, 0, 1, 2, 3};
    SetRandomState(seed);
    std::vector<ExpectedDraws> out(88);
    for (int i = 0; i < 88; ++i) {
        ExpectedDraws& e = out[i];
        if (i < 60) {
            e.playerClass = proClasses[Random() % 10];
            e.handicap = 0;
        } else if (i < 84) {
            e.playerClass = amateurClasses[Random() % 10];
            // The class just drawn picks the handicap table, and with it the modulus. Each branch
            // takes exactly one draw, so the sequence stays aligned whichever class came up.
            if (e.playerClass == 4)
                e.handicap = class4[Random() % 9];
            else if (e.playerClass == 3)
                e.handicap = class3[Random() % 9];
            else
                e.handicap = class2[Random() % 6];
        } else {
            e.playerClass = 0;
            e.handicap = 28;
        }
        // Random() % 5 gives 0 to 4 and the mask turns 4 into 0, so set 0 comes from two of the
        // five remainders and sets 1 to 3 from one each. Created golfers get set 2 without a draw.
        e.textureSet = (i < 84) ? ((Random() % 5) & 3) : 2;
        e.tone = static_cast<uint32_t>(2 + (Random() % 2));
        e.a = static_cast<uint32_t>(Random() % 8);
        e.look4 = static_cast<uint32_t>(Random() % 8);
        e.b = static_cast<uint32_t>(Random() % 8);
    }
    return out;
}

class Roster : public testing::Test {
protected:
    void SetUp() override
    {
        ResetSessionState();
        // The seed goes in after the reset and just before the build, whose draws depend on it.
        // DrawsComeInTheirOrderFromTheSeed replays the same number, so change both together.
        SetRandomState(20261219);
        BuildGolferRoster();
    }
};

}  // namespace

TEST_F(Roster, CategoriesHandicapsAndClubArea)
{
    // The roster falls into three blocks: professionals at 0 to 59, built-in amateurs at 60 to 83
    // and created golfers at 84 to 87. They agree with the counts checked at the end, 60 + 24 + 4
    // = 88.
    for (int i = 0; i < 88; ++i) {
        const GolferProfile& g = GolferRoster[i];
        SCOPED_TRACE(i);
        if (i < 60) {
            EXPECT_EQ(g.category, CATEGORY_PROFESSIONAL);
            EXPECT_EQ(g.handicap, 0);
            EXPECT_LE(g.playerClass, 2);
        } else if (i < 84) {
            EXPECT_EQ(g.category, CATEGORY_AMATEUR);
            EXPECT_GE(g.playerClass, 2);
            EXPECT_LE(g.playerClass, 4);
        } else {
            EXPECT_EQ(g.category, CATEGORY_AMATEUR);
            EXPECT_EQ(g.handicap, 28);
            EXPECT_EQ(g.playerClass, 0);
            EXPECT_FLOAT_EQ(g.practiceSetting, 0.12f);
            EXPECT_EQ(g.namePhrase, i - 84);
        }
        EXPECT_EQ(g.caddieOn, 1);
        EXPECT_EQ(g.shortGameClub, 16);
        EXPECT_EQ(std::memcmp(g.bag, DEFAULT_BAG, sizeof DEFAULT_BAG), 0);
        EXPECT_EQ(g.seasonMoney, 0u);
        EXPECT_EQ(g.careerMoney, 0u);
        EXPECT_EQ(g.previousRank, i + 1);
        EXPECT_EQ(g.rounds, 0);
        EXPECT_EQ(g.viewScript, 11);
        EXPECT_EQ(g.lookBits, LOOK_MALE);
        EXPECT_EQ(g.looks[14], 0u);
        EXPECT_EQ(g.looks[15], 0u);
    }
    EXPECT_EQ(BuiltInProCount, 60);
    EXPECT_EQ(BuiltInAmateurCount, 24);
    EXPECT_EQ(CreatedAmateurCount, 4);
    EXPECT_EQ(CreatedProCount, 0);
}

TEST_F(Roster, NamesAndNamePhrases)
{
    // The pairs are the two ends of five index runs, and both ends of a run share an offset: +176
    // for 0 to 31, -28 for 32 to 63, +4 for 64 to 73, -38 for 74 to 83 and -84 for the created
    // golfers. Golfer 63, for example, gets 63 - 28 = 35.
    struct { int golfer; int phrase; } cases[] = {
        {0, 176}, {31, 207}, {32, 4}, {63, 35}, {64, 68}, {73, 77}, {74, 36}, {83, 45}, {84, 0}, {87, 3},
    };
    for (auto c : cases)
        EXPECT_EQ(GolferRoster[c.golfer].namePhrase, c.phrase) << c.golfer;
    for (int i = 0; i < 84; ++i) {
        EXPECT_STREQ(GolferRoster[i].name, BuiltInGolferNames[i]);
        EXPECT_LE(std::strlen(BuiltInGolferNames[i]), 17u);
    }
    // The created golfers take the front-end texts' default names.
    EXPECT_STREQ(GolferRoster[84].name, "Player 1");
    EXPECT_STREQ(GolferRoster[87].name, "Player 4");
}

TEST_F(Roster, DrawsComeInTheirOrderFromTheSeed)
{
    const std::vector<ExpectedDraws> expected = ReplayRosterDraws(20261219);
    for (int i = 0; i < 88; ++i) {
        const GolferProfile& g = GolferRoster[i];
        const ExpectedDraws& e = expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(g.playerClass, e.playerClass);
        EXPECT_EQ(g.handicap, e.handicap);
        EXPECT_EQ(g.textureBits & TEXTURE_SET_MASK, e.textureSet);
        EXPECT_EQ(g.looks[1], e.a);
        EXPECT_EQ(g.looks[13], e.a);
        EXPECT_EQ(g.looks[8], e.b);
        EXPECT_EQ(g.looks[9], e.b);
        EXPECT_EQ(g.looks[12], e.b);
        if (i != 14) {
            EXPECT_EQ(g.looks[4], e.look4);
        }
        // These nine have a fixed face in looks 0, 7, 10 and 11. Their tone is still drawn and
        // then not used; skipping that draw would put the golfers after them out of step with the
        // replay.
        const bool ownFace = i == 7 || i == 14 || i == 20 || i == 38 || i == 43 || i == 50 || i == 60 ||
                             i == 72 || i == 74;
        if (!ownFace) {
            for (int look : {0, 7, 10, 11})
                EXPECT_EQ(g.looks[look], e.tone) << "look " << look;
        }
        // Looks the roster never draws stay as they were.
        for (int look : {2, 3, 5, 6})
            EXPECT_EQ(g.looks[look], 0u);
    }
}

TEST_F(Roster, TheFixedLooksOfNamedGolfers)
{
    // A face of -1 means the face is not checked here. The fixed faces are 0 or 1, values the
    // random tone (2 or 3) never gives.
    struct { int golfer; int model; int face; } cases[] = {
        {0, 1, -1}, {7, 2, 0}, {14, 0, 1}, {20, 3, 1}, {38, 3, 0}, {43, 3, 0},
        {50, 3, 0}, {60, 3, 0}, {72, 3, 0}, {74, 3, 0}, {1, 3, -1}, {85, 3, -1},
    };
    for (auto c : cases) {
        const GolferProfile& g = GolferRoster[c.golfer];
        SCOPED_TRACE(c.golfer);
        // Bits 2 and 3 hold the model, above the texture set in bits 0 and 1: a created golfer's
        // 14 splits into model 3 and set 2.
        EXPECT_EQ((g.textureBits >> 2) & 3, c.model);
        if (c.face >= 0) {
            for (int look : {0, 7, 10, 11})
                EXPECT_EQ(g.looks[look], static_cast<uint32_t>(c.face)) << "look " << look;
        }
    }
    EXPECT_EQ(GolferRoster[14].looks[4], 1u);
}

TEST_F(Roster, PlayersPointAtTheCreatedGolfers)
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Players[i].golfer, 84 + i);
        EXPECT_TRUE(Players[i].flags & PLAYER_HUMAN);
        EXPECT_EQ(Players[i].netPlayer, nullptr);
        EXPECT_FALSE(Players[i].netFlags & NET_RECORD_PRESENT);
    }
}

TEST_F(Roster, FreshRosterRanksProfessionalsFirstThenAmateursByHandicap)
{
    const int16_t* list = CompetitionState.RankingList;
    // All money is zero at this point, so a scratch amateur ties with the professionals; ties keep
    // index order, which leaves 0 to 59 in front.
    for (int p = 0; p < 60; ++p)
        EXPECT_EQ(list[p], p) << "professionals keep their index order";
    for (int p = 60; p < 87; ++p)
        EXPECT_LE(GolferRoster[list[p]].handicap, GolferRoster[list[p + 1]].handicap) << p;
    for (int p = 0; p < 88; ++p)
        EXPECT_EQ(GolferRoster[list[p]].rank, p + 1);
    // The created golfers, handicap 28, come last in index order.
    EXPECT_EQ(list[84], 84);
    EXPECT_EQ(list[87], 87);
}

TEST_F(Roster, InitGolferProfileMakesACreatedGolferNew)
{
    GolferProfile& g = GolferRoster[85];
    g.seasonMoney = 5000;
    g.handicap = 3;
    g.rank = 2;
    g.rounds = 40;
    g.swingMethod = 2;
    g.looks[2] = 9;
    std::strcpy(g.name, "Somebody");
    InitGolferProfile(85);
    EXPECT_STREQ(g.name, "Player 2");
    EXPECT_EQ(g.seasonMoney, 0u);
    EXPECT_EQ(g.handicap, 28);
    // The rank goes to last place, while previousRank goes to the index plus one, 85 + 1 = 86.
    EXPECT_EQ(g.rank, 88);
    EXPECT_EQ(g.rounds, 0);
    EXPECT_EQ(g.previousRank, 86);
    EXPECT_EQ(g.swingMethod, 0);
    EXPECT_EQ(g.textureBits, (3 << 2) | 2);
    EXPECT_EQ(g.looks[2], 9u) << "looks 2, 3, 5, 6 are kept";
    // A built-in golfer is never made new.
    const GolferProfile before = GolferRoster[10];
    InitGolferProfile(10);
    EXPECT_EQ(std::memcmp(&before, &GolferRoster[10], sizeof before), 0);
}

namespace {

// The order column lists golfer indices from first place down. Columns given as {} are zero for
// all three golfers, so they cannot decide the row.
struct RankCase {
    const char* rule;
    int8_t handicap[3];
    uint32_t season[3];
    uint32_t career[3];
    uint16_t average[3];
    int16_t order[3];
};

}  // namespace

TEST(RankGolfers, TieRulesAndSignedComparisons)
{
    // Handicap decides first, lowest in front. At handicap 0 a tie goes to the higher season plus
    // career money; at an equal handicap above 0 it goes to the lower average score; what is left
    // keeps index order. The odd values test width and sign: 0x80000000 counts as -2147483648 and
    // ranks below 0, 0xFFFFFFFF + 2 wraps to 1 and beats 0, and an average of 0xFFFF counts as -1
    // and ranks ahead of 0.
    const RankCase cases[] = {
        {"higher handicap goes down", {5, 2, 9}, {}, {}, {}, {1, 0, 2}},
        {"handicaps compare signed", {-1, 0, 1}, {}, {}, {}, {0, 1, 2}},
        {"scratch golfers by money", {0, 0, 0}, {100, 300, 200}, {}, {}, {1, 2, 0}},
        {"money is season plus career", {0, 0, 0}, {100, 50, 0}, {0, 100, 0}, {}, {1, 0, 2}},
        {"money compares as signed 32 bits", {0, 0, 0}, {0x80000000u, 5, 0}, {}, {}, {1, 2, 0}},
        {"money sum wraps", {0, 0, 0}, {0xFFFFFFFFu, 0, 0}, {2, 0, 0}, {}, {0, 1, 2}},
        {"equal handicaps by average", {10, 10, 10}, {}, {}, {80, 75, 90}, {1, 0, 2}},
        {"averages compare signed", {10, 10, 10}, {}, {}, {0xFFFF, 5, 0}, {0, 2, 1}},
        {"scratch golfers ignore the average", {0, 0, 0}, {}, {}, {90, 70, 80}, {0, 1, 2}},
        {"handicapped golfers ignore money", {4, 4, 4}, {0, 500, 900}, {}, {}, {0, 1, 2}},
        {"complete ties keep their order", {3, 3, 3}, {7, 7, 7}, {}, {70, 70, 70}, {0, 1, 2}},
    };
    for (const RankCase& c : cases) {
        ResetSessionState();
        // Only three golfers take part.
        BuiltInProCount = 3;
        BuiltInAmateurCount = 0;
        CreatedAmateurCount = 0;
        CreatedProCount = 0;
        for (int i = 0; i < 3; ++i) {
            GolferRoster[i].handicap = c.handicap[i];
            GolferRoster[i].seasonMoney = c.season[i];
            GolferRoster[i].careerMoney = c.career[i];
            GolferRoster[i].averageScore = c.average[i];
        }
        // The four counts add up to three, so golfer 3 lies just past the ranked range; its 99
        // must survive the call.
        GolferRoster[3].rank = 99;
        RankGolfers();
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(CompetitionState.RankingList[p], c.order[p]) << c.rule << ", place " << p;
            EXPECT_EQ(GolferRoster[c.order[p]].rank, p + 1) << c.rule;
        }
        EXPECT_EQ(GolferRoster[3].rank, 99) << "golfers past the count are not ranked";
    }
}

TEST(RosterDraws, FirstGolferFromStateOne)
{
    ResetSessionState();
    // ReplayRosterDraws calls the same generator, so its expectations would follow a change there.
    // The literal draws here pin the generator's sequence as well as the roster's use of it.
    SetRandomState(1);
    BuildGolferRoster();
    // Draws 16838, 5758, 10113, 17515, 31051, 5627: class, texture set, then the looks.
    const GolferProfile& g = GolferRoster[0];
    // Remainder 8 picks the ninth entry of the professional class table, which is 2.
    EXPECT_EQ(g.playerClass, 2);                 // 16838 % 10 = 8
    EXPECT_EQ(g.textureBits & 3, 3);             // (5758 % 5) & 3
    EXPECT_EQ(g.looks[0], 3u);                   // 2 + 10113 % 2
    EXPECT_EQ(g.looks[1], 3u);                   // 17515 % 8
    EXPECT_EQ(g.looks[4], 3u);                   // 31051 % 8
    EXPECT_EQ(g.looks[8], 3u);                   // 5627 % 8
    EXPECT_EQ(g.textureBits >> 2, 1) << "golfer 0's own model";
}
