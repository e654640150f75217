// The checks a player record or a golfer profile passes before the game keeps it,
// alike for a saved game and for a record another machine sends.
#pragma once

#include <cstdint>
#include <string>

// 1 when the 45 bytes of a player record hold a golfer, club slot (0..15), lie, camera
// mode and mulligan rule the game can use; else 0 with the reason in *why when given.
[[nodiscard]] int PlayerRecordBytesValid(const uint8_t* record, std::string* why);

// 1 when the 186 bytes of a golfer profile hold a name ending within its 18 bytes, a
// short-game club and bag clubs that exist, a class, handicap, view script and swing
// method in range; else 0 with the reason in *why when given.
[[nodiscard]] int GolferProfileBytesValid(const uint8_t* profile, std::string* why);
