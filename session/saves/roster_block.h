// The roster block: the first (often only) block of every game file, the settings
// file included. It carries the golfer database, the options, the player slots and
// the selection of course and hole in a fixed 11589-byte little-endian layout.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int ROSTER_BLOCK_SIZE = 11589;

enum RosterBlockOffset : int {
    RB_TYPE_AND_PLAYERS = 0,       // bits 0-3 GameType, 4-7 PlayerCount
    RB_AMATEUR_COUNT = 1,
    RB_PRO_COUNT = 2,
    RB_EVENT_AND_STAGE = 3,        // bits 0-3 TourEvent (signed), 4-7 ChampionshipStage
    RB_RESERVED_BYTES = 4,         // 1 per created golfer
    RB_RESERVED_BLOCKS = 8,        // 8 per created golfer
    RB_GOLFERS = 40,               // 88 records of 128 bytes
    RB_CREATED_NAMES = 11304,      // 4 x 18
    RB_CREATED_CLUBS = 11376,      // 4 x 19: caddie, short-game club, bag, 3 spare
    RB_CREATED_MODELS = 11452,     // textureBits bits 2-3 as 0..3
    RB_CREATED_VIEW_SCRIPTS = 11456,
    RB_CREATED_SWING_METHODS = 11460,
    RB_OPTION_WORDS = 11464,       // 35 words
    RB_COMPUTER_PLAYERS = 11538,
    RB_OPTION_SLOT_GOLFERS = 11540,
    RB_SLOT_GOLFERS = 11548,
    RB_RESERVED_WORDS = 11556,     // 2 words
    RB_HUMAN_PLAYERS = 11560,
    RB_DESCRIPTION = 11561,        // 21 bytes, written by the caller
    RB_HOLE_NUMBER = 11582,
    RB_COURSE_NUMBER = 11583,
    RB_SCREEN_PATH = 11584,        // 5 bytes, written by the caller
};

inline constexpr int GOLFER_RECORD_SIZE = 128;
inline constexpr int CREATED_CLUB_BYTES = 19;
inline constexpr int DESCRIPTION_SIZE = 21;  // at most 20 characters and the NUL
inline constexpr int SCREEN_PATH_SIZE = 5;

// Fills every field except the description and the screen path; unused bits and
// bytes keep what the buffer held.
void PackRosterBlock(uint8_t* buffer);

// 1 when every value of the block lies within what the game can index; else 0 with
// the reason, in words for the player, in *why (when given). A game in progress may be
// one of computer golfers alone (minimumHumans 0); settings always have a human player.
[[nodiscard]] int ValidateRosterBlock(const uint8_t* block, std::string* why, int minimumHumans = 1);

// Restores roster, counts, options, slots, course and hole. The block must have
// passed ValidateRosterBlock.
void UnpackRosterBlock(const uint8_t* block);

// For tests: forget the reserved bytes kept from the last load.
void ResetRosterBlockReserved();
