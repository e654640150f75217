/*
 * Fills the 88 golfer profiles, ranks them and restores the start-up state. BuildGolferRoster ties
 * the player records to the created golfers, makes the built-in golfers, gives the last four
 * entries their defaults through InitGolferProfile, overrides a few looks and ends with
 * RankGolfers. Classes, handicaps and looks come from one shared random sequence, so adding,
 * dropping or moving a draw changes the golfers made after it. The building loops use fixed bounds
 * while RankGolfers takes its range from the four counters, so these must add up to 88 for the
 * whole roster to be ranked.
 */
#include "session/golfer_roster.h"

#include "platform/text/language_texts.h"
#include "session/competition/competition_state.h"
#include "session/golfer_names.h"
#include "session/players.h"
#include "session/rule_helpers.h"

#include <cstring>
#include <initializer_list>

GolferProfile GolferRoster[ROSTER_SIZE];
int16_t BuiltInProCount = 60;
int16_t BuiltInAmateurCount = 24;
int16_t CreatedAmateurCount = 4;
int16_t CreatedProCount = 0;

const uint8_t DEFAULT_CLUB_AREA[CLUB_AREA_SIZE] = {1, 16, 0, 2, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18};

namespace {

constexpr int PRO_COUNT = 60;
// One of ten entries is picked, so the repeats are weights: class 0 comes up in 30% of draws,
// class 1 in 50% and class 2 in 20%.
constexpr uint8_t PRO_CLASSES[10] = {0, 0, 0, 1, 1, 1, 1, 1, 2, 2};
constexpr uint8_t AMATEUR_CLASSES[10] = {2, 2, 3, 3, 3, 3, 3, 4, 4, 4};
constexpr int8_t HANDICAPS_CLASS4[9] = {26, 24, 22, 20, 17, 14, 11, 10, 10};
constexpr int8_t HANDICAPS_CLASS3[9] = {10, 8, 6, 5, 4, 3, 2, 1, 0};
constexpr int8_t HANDICAPS_CLASS2[6] = {0, 0, 0, 1, 2, 3};
constexpr int8_t HANDICAPS_CLASS1[6] = {0, 0, 0, 0, 0, 0};
constexpr float NEW_PRACTICE_SETTING = 0.12f;

// Uses one random draw for classes 1 and up and none for lower classes, which get 1. The bounds 9
// and 6 must match the table lengths. For class 2, three of the six entries are 0, so half of
// those amateurs play off scratch and are ranked by money, like the professionals.
int8_t AmateurHandicap(int playerClass)
{
    if (playerClass >= 4)
        return HANDICAPS_CLASS4[RandomBelow(9)];
    if (playerClass == 3)
        return HANDICAPS_CLASS3[RandomBelow(9)];
    if (playerClass == 2)
        return HANDICAPS_CLASS2[RandomBelow(6)];
    if (playerClass == 1)
        return HANDICAPS_CLASS1[RandomBelow(6)];
    return 1;
}

void SetClubArea(GolferProfile& g)
{
    g.caddieOn = DEFAULT_CLUB_AREA[0];
    g.shortGameClub = DEFAULT_CLUB_AREA[1];
    // The first two table bytes are the caddie and short-game settings, so the bag starts at
    // offset 2 and can take at most the 14 bytes left.
    std::memcpy(g.bag, DEFAULT_CLUB_AREA + 2, GOLFER_BAG_SIZE);
}

void ClearStatistics(GolferProfile& g, int index)
{
    for (auto field : GOLFER_STATISTICS)
        g.*field = 0;
    // Ranks count from 1, so roster index 0 gets previous rank 1 and index 83 gets 84.
    g.previousRank = static_cast<uint16_t>(index + 1);
}

// The four draws of a new golfer's looks, in their order; looks 2, 3, 5, 6 are kept.
void DrawLooks(GolferProfile& g)
{
    // The tone is 2 or 3. The same four entries are the ones SetFaceLooks writes, so a later call
    // there replaces this draw without disturbing the random sequence.
    const uint32_t tone = static_cast<uint32_t>(2 + RandomBelow(2));
    g.looks[0] = g.looks[7] = g.looks[10] = g.looks[11] = tone;
    const uint32_t a = static_cast<uint32_t>(RandomBelow(8));
    g.looks[1] = g.looks[13] = a;
    g.looks[4] = static_cast<uint32_t>(RandomBelow(8));
    const uint32_t b = static_cast<uint32_t>(RandomBelow(8));
    g.looks[8] = g.looks[9] = g.looks[12] = b;
    g.looks[14] = 0;
    g.looks[15] = 0;
}

void SetModelIndex(GolferProfile& g, int model)
{
    // The model takes two bits above the texture set: model 3 becomes 12, model 1 becomes 4. The
    // other bits survive, so this may run before or after the texture set is chosen.
    g.textureBits = static_cast<uint8_t>((g.textureBits & ~TEXTURE_MODEL_MASK) | ((model & 3) << 2));
}

void SetFaceLooks(GolferProfile& g, uint32_t value)
{
    g.looks[0] = g.looks[7] = g.looks[10] = g.looks[11] = value;
}

void MakeBuiltInGolfer(int i, int professional)
{
    GolferProfile& g = GolferRoster[i];
    std::strncpy(g.name, BuiltInGolferNames[i], GOLFER_NAME_SIZE - 1);
    // strncpy adds no terminator when the name fills the space it is given.
    g.name[GOLFER_NAME_SIZE - 1] = '\0';
    // The first draw for each built-in golfer. It must precede the handicap, which depends on the
    // class. A professional uses six draws through RandomBelow (class, texture, four looks) and an
    // amateur seven, the handicap being the extra one.
    g.playerClass = professional ? PRO_CLASSES[RandomBelow(10)] : AMATEUR_CLASSES[RandomBelow(10)];
    g.seasonMoney = 0;
    g.careerMoney = 0;
    g.category = professional ? CATEGORY_PROFESSIONAL : CATEGORY_AMATEUR;
    g.lookBits = static_cast<uint8_t>((g.lookBits & LOOK_STATUS_MASK) | LOOK_MALE);
    g.handicap = professional ? 0 : AmateurHandicap(g.playerClass);
    SetClubArea(g);
    // Five outcomes folded onto four texture sets: set 0 comes up twice as often.
    g.textureBits = static_cast<uint8_t>((g.textureBits & ~TEXTURE_SET_MASK) | (RandomBelow(5) & 3));
    std::memset(g.holeScores, 0, sizeof g.holeScores);
    ClearStatistics(g, i);
    g.namePhrase = BuiltInNamePhrase(i);
    DrawLooks(g);
    SetModelIndex(g, 3);
    g.viewScript = DEFAULT_VIEW_SCRIPT;
}

}  // namespace

int FirstCreatedGolfer()
{
    return BuiltInProCount + BuiltInAmateurCount;
}

void InitGolferProfile(int index)
{
    // Created golfers are numbered 0 to 3 from the fixed index 84, not from the counters. The
    // number picks both the default name and the name phrase: index 86 gives 2.
    const int created = index - DEFAULT_FIRST_CREATED_GOLFER;
    if (created < 0 || created >= CREATED_GOLFER_COUNT)
        return;
    GolferProfile& g = GolferRoster[index];
    const char** names = FrontEndTexts[FRONT_END_SECTION_GOLFER_NAMES];
    // The text table or the single entry may be null, and strncpy must not be given a null source.
    const char* name = (names && names[created]) ? names[created] : "";
    std::strncpy(g.name, name, GOLFER_NAME_SIZE - 1);
    g.name[GOLFER_NAME_SIZE - 1] = '\0';
    g.playerClass = 0;
    g.handicap = 28;
    g.category = CATEGORY_AMATEUR;
    g.seasonMoney = 0;
    g.careerMoney = 0;
    g.lookBits = static_cast<uint8_t>((g.lookBits & LOOK_STATUS_MASK) | LOOK_MALE);
    g.textureBits = static_cast<uint8_t>((g.textureBits & ~TEXTURE_SET_MASK) | 2);
    // Last place until RankGolfers next runs; this function does not rank by itself.
    g.rank = ROSTER_SIZE;
    SetClubArea(g);
    std::memset(g.holeScores, 0, sizeof g.holeScores);
    ClearStatistics(g, index);
    g.practiceSetting = NEW_PRACTICE_SETTING;
    g.namePhrase = static_cast<uint16_t>(created);
    DrawLooks(g);
    g.viewScript = DEFAULT_VIEW_SCRIPT;
    SetModelIndex(g, 3);
    g.swingMethod = 0;
}

void BuildGolferRoster()
{
    // All four records become human and point at golfers 84 to 87, whatever the number of humans.
    // The pointer and its presence bit are cleared together so that they agree.
    for (int i = 0; i < MAX_PLAYERS; ++i) {
        Players[i].flags |= PLAYER_HUMAN;
        Players[i].netPlayer = nullptr;
        Players[i].netFlags &= static_cast<uint8_t>(~NET_RECORD_PRESENT);
        Players[i].golfer = static_cast<uint8_t>(DEFAULT_FIRST_CREATED_GOLFER + i);
    }
    for (int i = 0; i < PRO_COUNT; ++i)
        MakeBuiltInGolfer(i, 1);
    for (int i = PRO_COUNT; i < DEFAULT_FIRST_CREATED_GOLFER; ++i)
        MakeBuiltInGolfer(i, 0);
    for (int i = DEFAULT_FIRST_CREATED_GOLFER; i < ROSTER_SIZE; ++i)
        InitGolferProfile(i);

    // A few built-in golfers have looks of their own.
    SetModelIndex(GolferRoster[0], 1);
    SetModelIndex(GolferRoster[7], 2);
    SetFaceLooks(GolferRoster[7], 0);
    SetModelIndex(GolferRoster[14], 0);
    SetFaceLooks(GolferRoster[14], 1);
    GolferRoster[14].looks[4] = 1;
    SetFaceLooks(GolferRoster[20], 1);
    for (int i : {38, 43, 50, 60, 72, 74})
        SetFaceLooks(GolferRoster[i], 0);

    // Gives the list valid indices over its whole length; RankGolfers then rewrites only the part
    // that its counters cover.
    for (int i = 0; i < RANKED_GOLFERS; ++i)
        CompetitionState.RankingList[i] = static_cast<int16_t>(i);
    RankGolfers();
}

// Orders by handicap, lowest first. Golfers level at 0 are ordered by money, highest first, and
// those level above 0 by average score, lowest first. On a fresh roster the created golfers' 28
// exceeds the amateurs' highest 26, so they take ranks 85 to 88.
void RankGolfers()
{
    int n = BuiltInProCount + CreatedProCount + BuiltInAmateurCount + CreatedAmateurCount;
    // The counters come from files; never rank past the roster.
    if (n > ROSTER_SIZE)
        n = ROSTER_SIZE;
    if (n < 0)
        n = 0;
    int16_t* list = CompetitionState.RankingList;
    // Starting from index order makes the result independent of the previous ranking. Only strict
    // comparisons exchange neighbours, so full ties stay in index order.
    for (int i = 0; i < n; ++i)
        list[i] = static_cast<int16_t>(i);
    // A bubble sort: each pass carries the worst remaining golfer to the end, so n passes are
    // enough. For 88 golfers that is 88 x 87 = 7656 comparisons.
    for (int pass = 0; pass < n; ++pass) {
        for (int j = 0; j < n - 1; ++j) {
            const GolferProfile& a = GolferRoster[list[j]];
            const GolferProfile& b = GolferRoster[list[j + 1]];
            // The money sum is taken modulo 2^32 and compared as a signed value.
            const int32_t moneyA = static_cast<int32_t>(a.seasonMoney + a.careerMoney);
            const int32_t moneyB = static_cast<int32_t>(b.seasonMoney + b.careerMoney);
            const int16_t averageA = static_cast<int16_t>(a.averageScore);
            const int16_t averageB = static_cast<int16_t>(b.averageScore);
            const bool exchange = (a.handicap > b.handicap) ||
                                  ((a.handicap == 0) && (b.handicap == 0) && (moneyA < moneyB)) ||
                                  ((a.handicap == b.handicap) && (a.handicap > 0) && (averageA > averageB));
            if (exchange) {
                const int16_t t = list[j];
                list[j] = list[j + 1];
                list[j + 1] = t;
            }
        }
    }
    // Turns the list round: the list maps place to golfer, and rank maps golfer to place, from 1.
    // Golfers at index n and beyond keep their old rank.
    for (int p = 0; p < n; ++p)
        GolferRoster[list[p]].rank = static_cast<uint8_t>(p + 1);
}

// Leaves the ranking list and the player records alone; only the profiles and counters go back.
void ResetGolferRoster()
{
    for (GolferProfile& g : GolferRoster)
        g = GolferProfile{};
    BuiltInProCount = 60;
    BuiltInAmateurCount = 24;
    CreatedAmateurCount = 4;
    CreatedProCount = 0;
}
