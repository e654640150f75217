// The golfer file: one created golfer, the tour event and championship stage it has
// reached and a description, in a fixed 208-byte layout. A golfer file is read into
// and written from the created golfer of a player slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr int PLAYER_FILE_SIZE = 208;
inline constexpr int PF_PROFILE = 0;             // the GolferProfile's 186 bytes
inline constexpr int PF_EVENT_AND_STAGE = 186;   // bits 4-7 TourEvent (signed), 0-3 ChampionshipStage
inline constexpr int PF_DESCRIPTION = 187;       // 21 bytes, NUL-terminated

// The roster index of slot 1..4's golfer when it is a created golfer, else -1.
int CreatedGolferOfSlot(int slot);

// Fills the 208 bytes from slot 1..4's golfer and the current event; the description
// is cut to 20 characters. 0 when the slot holds no created golfer (nothing written).
[[nodiscard]] int PackPlayerFile(int slot, const char* description, uint8_t* buffer);

// 1 when the bytes are a golfer file that slot 1..4 can take; else 0 with the reason.
[[nodiscard]] int ValidatePlayerFile(int slot, const uint8_t* data, size_t size, std::string* why);

// Reads a validated file into the slot's golfer. TourEvent and ChampionshipStage rise
// to the file's values, never fall; the created golfers are recounted by category.
void UnpackPlayerFile(int slot, const uint8_t* data);
