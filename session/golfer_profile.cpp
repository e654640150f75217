/*
 * Converts a golfer between the in-memory struct and its file record one field at a time at fixed
 * offsets, so the struct's padding stays out of the file. Pack and Unpack mirror each other and
 * share the offsets and the statistics table; a field changed in one must change in the other. The
 * club-area functions reach the caddie flag, short-game club and bag through a single slot number.
 */
#include "session/golfer_profile.h"

#include "platform/core/little_endian.h"

#include <bit>
#include <limits>
#include <cstring>

// The bit casts below give the stored float format only where float is a 32-bit IEEE type, so
// other platforms stop at compile time.
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559, "files store IEEE floats");

// Entry i is stored at byte 27 + 2 * i: bestRound, entry 16, lies at 59, and the last, entry 21,
// fills 69 and 70, right before the caddie flag at 71.
uint16_t GolferProfile::* const GOLFER_STATISTICS[GOLFER_STATISTICS_COUNT] = {
    &GolferProfile::seasons,          &GolferProfile::tourEvents,
    &GolferProfile::tourWins,         &GolferProfile::championshipSeasons,
    &GolferProfile::championshipEvents, &GolferProfile::championshipWins,
    &GolferProfile::longestDrive,     &GolferProfile::totalScore,
    &GolferProfile::averageScore,     &GolferProfile::albatrosses,
    &GolferProfile::eagles,           &GolferProfile::birdies,
    &GolferProfile::pars,             &GolferProfile::bogeys,
    &GolferProfile::doubleBogeys,     &GolferProfile::holesInOne,
    &GolferProfile::bestRound,        &GolferProfile::previousRank,
    &GolferProfile::previousHandicap, &GolferProfile::rounds,
    &GolferProfile::handicapRating,   &GolferProfile::rankRating,
};

uint32_t FloatBits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

float FloatFromBits(uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

uint8_t ClubAreaByte(const GolferProfile& g, int slot)
{
    if (slot == 0)
        return g.caddieOn;
    if (slot == 1)
        return g.shortGameClub;
    // Slot 2 is bag[0] and slot 15 is bag[13]; the lower bound also turns negative slots away.
    if (slot >= FIRST_BAG_SLOT && slot < CLUB_AREA_SLOTS)
        return g.bag[slot - FIRST_BAG_SLOT];
    // An empty bag slot holds this value too, so the result alone does not tell the two cases
    // apart.
    return CLUB_NONE;
}

void SetClubAreaByte(GolferProfile& g, int slot, uint8_t value)
{
    if (slot == 0)
        g.caddieOn = value;
    else if (slot == 1)
        g.shortGameClub = value;
    else if (slot >= FIRST_BAG_SLOT && slot < CLUB_AREA_SLOTS)
        g.bag[slot - FIRST_BAG_SLOT] = value;
}

void PackGolferProfile(const GolferProfile& g, uint8_t* out)
{
    WriteU32(out + GP_SEASON_MONEY, g.seasonMoney);
    WriteU32(out + GP_CAREER_MONEY, g.careerMoney);
    std::memcpy(out + GP_NAME, g.name, GOLFER_NAME_SIZE);
    out[GP_CATEGORY] = g.category;
    for (int i = 0; i < GOLFER_STATISTICS_COUNT; ++i)
        WriteU16(out + GP_STATISTICS + (2 * i), g.*GOLFER_STATISTICS[i]);
    out[GP_CADDIE_ON] = g.caddieOn;
    out[GP_SHORT_GAME_CLUB] = g.shortGameClub;
    std::memcpy(out + GP_BAG, g.bag, GOLFER_BAG_SIZE);
    std::memcpy(out + GP_SPARE, g.spare, sizeof g.spare);
    out[GP_RANK] = g.rank;
    out[GP_PLAYER_CLASS] = g.playerClass;
    // The cast keeps the bit pattern: a signed -1 would go out as 255 and return as -1 through the
    // int8_t cast in Unpack. teeOrder works the same way.
    out[GP_HANDICAP] = static_cast<uint8_t>(g.handicap);
    out[GP_VIEW_SCRIPT] = g.viewScript;
    out[GP_SWING_METHOD] = g.swingMethod;
    std::memcpy(out + GP_HOLE_SCORES, g.holeScores, HOLE_COUNT);
    out[GP_LOOK_BITS] = g.lookBits;
    out[GP_TEXTURE_BITS] = g.textureBits;
    out[GP_TEE_ORDER] = static_cast<uint8_t>(g.teeOrder);
    WriteU16(out + GP_NAME_PHRASE, g.namePhrase);
    // Sixteen values of 4 bytes from 118: the last starts at 178, so they end just before the
    // practice setting at 182, whose 4 bytes complete the 186.
    for (int i = 0; i < GOLFER_LOOK_COUNT; ++i)
        WriteU32(out + GP_LOOKS + (4 * i), g.looks[i]);
    WriteU32(out + GP_PRACTICE_SETTING, FloatBits(g.practiceSetting));
}

// No length is passed, so the caller must supply all 186 bytes. Apart from the name's last byte,
// values are taken exactly as stored.
void UnpackGolferProfile(const uint8_t* in, GolferProfile& g)
{
    g.seasonMoney = ReadU32(in + GP_SEASON_MONEY);
    g.careerMoney = ReadU32(in + GP_CAREER_MONEY);
    std::memcpy(g.name, in + GP_NAME, GOLFER_NAME_SIZE);
    // Names are printed; one from a file must not run past its field.
    g.name[GOLFER_NAME_SIZE - 1] = '\0';
    g.category = in[GP_CATEGORY];
    for (int i = 0; i < GOLFER_STATISTICS_COUNT; ++i)
        g.*GOLFER_STATISTICS[i] = ReadU16(in + GP_STATISTICS + (2 * i));
    g.caddieOn = in[GP_CADDIE_ON];
    g.shortGameClub = in[GP_SHORT_GAME_CLUB];
    std::memcpy(g.bag, in + GP_BAG, GOLFER_BAG_SIZE);
    std::memcpy(g.spare, in + GP_SPARE, sizeof g.spare);
    g.rank = in[GP_RANK];
    g.playerClass = in[GP_PLAYER_CLASS];
    g.handicap = static_cast<int8_t>(in[GP_HANDICAP]);
    g.viewScript = in[GP_VIEW_SCRIPT];
    g.swingMethod = in[GP_SWING_METHOD];
    std::memcpy(g.holeScores, in + GP_HOLE_SCORES, HOLE_COUNT);
    g.lookBits = in[GP_LOOK_BITS];
    g.textureBits = in[GP_TEXTURE_BITS];
    g.teeOrder = static_cast<int8_t>(in[GP_TEE_ORDER]);
    g.namePhrase = ReadU16(in + GP_NAME_PHRASE);
    for (int i = 0; i < GOLFER_LOOK_COUNT; ++i)
        g.looks[i] = ReadU32(in + GP_LOOKS + (4 * i));
    g.practiceSetting = FloatFromBits(ReadU32(in + GP_PRACTICE_SETTING));
}
