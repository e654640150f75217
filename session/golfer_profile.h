// One golfer of the player database: money, name, statistics, the club area (caddie
// flag, short-game club, a bag of 14 clubs), rank, class, handicap, the television
// view script, the swing method, the round's hole scores, the model and texture bits
// and the 16 look values. Golfer files carry the record byte for byte in a fixed
// 186-byte little-endian layout, read and written through Pack/UnpackGolferProfile.
#pragma once

#include <cstdint>

inline constexpr int GOLFER_PROFILE_SIZE = 186;
inline constexpr int GOLFER_NAME_SIZE = 18;     // at most 17 characters and the NUL
inline constexpr int GOLFER_BAG_SIZE = 14;
inline constexpr int GOLFER_STATISTICS_COUNT = 22;
inline constexpr int GOLFER_LOOK_COUNT = 16;
inline constexpr int HOLE_COUNT = 18;

inline constexpr uint8_t CATEGORY_PROFESSIONAL = 2;
inline constexpr uint8_t CATEGORY_AMATEUR = 0;

inline constexpr uint8_t CLUB_PUTTER = 18;       // club ids are 0..18
inline constexpr uint8_t CLUB_PITCHING_WEDGE = 16;
inline constexpr uint8_t CLUB_NONE = 0xFF;       // an empty bag slot

// Bits of lookBits and textureBits.
inline constexpr uint8_t LOOK_STATUS_MASK = 0x0F;    // signed 4-bit status value
inline constexpr uint8_t LOOK_MALE = 0x10;           // bits 4-5: 0 = female model, else male
inline constexpr uint8_t LOOK_BIT5 = 0x20;
inline constexpr uint8_t LOOK_VARIANT_MASK = 0xC0;   // model variant
inline constexpr uint8_t TEXTURE_SET_MASK = 0x03;
inline constexpr uint8_t TEXTURE_MODEL_MASK = 0x0C;  // model number index, bits 2-3

struct GolferProfile {
    uint32_t seasonMoney;     // dollars, current season
    uint32_t careerMoney;     // dollars, earlier seasons
    char name[GOLFER_NAME_SIZE];
    uint8_t category;         // CATEGORY_PROFESSIONAL or CATEGORY_AMATEUR
    // Statistics: 22 words in this order (see GOLFER_STATISTICS).
    uint16_t seasons;
    uint16_t tourEvents;
    uint16_t tourWins;
    uint16_t championshipSeasons;
    uint16_t championshipEvents;
    uint16_t championshipWins;
    uint16_t longestDrive;    // yards
    uint16_t totalScore;      // sum of round scores (signed in use)
    uint16_t averageScore;    // signed in use
    uint16_t albatrosses;
    uint16_t eagles;
    uint16_t birdies;
    uint16_t pars;
    uint16_t bogeys;
    uint16_t doubleBogeys;
    uint16_t holesInOne;
    uint16_t bestRound;       // signed in use
    uint16_t previousRank;
    uint16_t previousHandicap;
    uint16_t rounds;
    uint16_t handicapRating;
    uint16_t rankRating;
    // The club area: 16 bytes from caddieOn, then 3 spare bytes.
    uint8_t caddieOn;         // 1 = automatic club choice
    uint8_t shortGameClub;    // club id; 16 for a new profile
    uint8_t bag[GOLFER_BAG_SIZE];  // club ids 0..18, CLUB_NONE = empty
    uint8_t spare[3];
    uint8_t rank;             // 1..88
    uint8_t playerClass;      // strength 0..4 (professionals 0..2, amateurs 2..4)
    int8_t handicap;          // 0..28
    uint8_t viewScript;       // television view script of the flight; 11 by default
    uint8_t swingMethod;      // 0, 1 swing meter; 2, 3 mouse swing
    uint8_t holeScores[HOLE_COUNT];
    uint8_t lookBits;         // LOOK_* bits
    uint8_t textureBits;      // TEXTURE_* bits
    int8_t teeOrder;          // lowest plays first
    uint16_t namePhrase;      // commentary phrase of the golfer's name
    uint32_t looks[GOLFER_LOOK_COUNT];  // first 15 go to the 3D library with the model
    float practiceSetting;    // edited on the practice panels; 0.12 for a new golfer
};

// The statistics words in their stored order.
extern uint16_t GolferProfile::* const GOLFER_STATISTICS[GOLFER_STATISTICS_COUNT];

// Field offsets of the 186-byte layout.
enum GolferProfileOffset : int {
    GP_SEASON_MONEY = 0,
    GP_CAREER_MONEY = 4,
    GP_NAME = 8,
    GP_CATEGORY = 26,
    GP_STATISTICS = 27,
    GP_CADDIE_ON = 71,
    GP_SHORT_GAME_CLUB = 72,
    GP_BAG = 73,
    GP_SPARE = 87,
    GP_RANK = 90,
    GP_PLAYER_CLASS = 91,
    GP_HANDICAP = 92,
    GP_VIEW_SCRIPT = 93,
    GP_SWING_METHOD = 94,
    GP_HOLE_SCORES = 95,
    GP_LOOK_BITS = 113,
    GP_TEXTURE_BITS = 114,
    GP_TEE_ORDER = 115,
    GP_NAME_PHRASE = 116,
    GP_LOOKS = 118,
    GP_PRACTICE_SETTING = 182,
};

// Slots of the club area: 0 caddieOn, 1 shortGameClub, 2..15 the bag.
inline constexpr int CLUB_AREA_SLOTS = 16;
inline constexpr int FIRST_BAG_SLOT = 2;

// The byte at a club-area slot (a player's clubSlot); CLUB_NONE outside 0..15.
uint8_t ClubAreaByte(const GolferProfile& golfer, int slot);

// Writes the byte at a club-area slot; slots outside 0..15 are ignored.
void SetClubAreaByte(GolferProfile& golfer, int slot, uint8_t value);

// Writes the profile's 186 bytes.
void PackGolferProfile(const GolferProfile& golfer, uint8_t* out);

// Reads 186 bytes into the profile; the name always ends in a NUL.
void UnpackGolferProfile(const uint8_t* in, GolferProfile& golfer);

// 32-bit float as its IEEE bits, the way files store it.
uint32_t FloatBits(float value);
float FloatFromBits(uint32_t bits);
