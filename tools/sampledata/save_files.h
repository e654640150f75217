// The sample install's saves, built byte by byte from the file layouts (not by the
// game's packers): a stroke game of two in the middle of hole 3 of Birdwood Links
// ("DATA\GMDATA.0"), round 2 of tour event 0 ("DATA\GMDATA.1") and a golfer file
// ("DATA\PLDATA.0"), and a season's records of every golfer, roster only
// ("DATA\GMDATA.2", "Sample season").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int SAMPLE_GAME_SIZE = 11958;
inline constexpr int SAMPLE_COMPETITION_SIZE = 13281;
inline constexpr int SAMPLE_GOLFER_FILE_SIZE = 208;

std::vector<uint8_t> SampleGameSaveBytes();
std::vector<uint8_t> SampleTourSaveBytes();
std::vector<uint8_t> SampleGolferFileBytes();
// The roster and settings after a season: each built-in golfer with statistics of his
// own (wins within events; averages and best rounds against par, some under), money,
// handicaps and ranks in ranking order.
std::vector<uint8_t> SampleSeasonBytes();

// Writes the four files into the install's "DATA" folder.
[[nodiscard]] bool WriteSampleSaves(const std::string& installFolder, std::string* error);
