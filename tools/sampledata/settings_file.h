// The settings file "DATA\OPTIONS.DEF" (a roster-only game file of 11589 bytes),
// built byte by byte from a small description, so tests hold a file that the game's
// own packer did not write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SampleSettings {
    int gameType = 0;
    int playerCount = 0;
    int humanPlayers = 1;
    int courseNumber = 1;
    int holeNumber = 0;
    int16_t optionWords[35] = {255, 255, 255, 255, 2500, 4, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 0,
                               0,   1,   1,   0,   0,    -1, 0, 0, 0, 5, 1, 0, 1, 0, 0, 0, 1};
    int16_t computerPlayers = 0;
    int16_t optionSlots[4] = {84, 97, 97, 97};
    int16_t slots[4] = {84, 97, 97, 97};
    std::string createdNames[4] = {"Player 1", "Player 2", "Player 3", "Player 4"};
    std::string description = "Default";
};

// Byte offsets a test may patch.
inline constexpr int SAMPLE_SETTINGS_SIZE = 11589;
inline constexpr int SAMPLE_GOLFERS_OFFSET = 40;
inline constexpr int SAMPLE_GOLFER_RECORD_SIZE = 128;
inline constexpr int SAMPLE_CREATED_CLUBS_OFFSET = 11376;
inline constexpr int SAMPLE_OPTION_WORDS_OFFSET = 11464;

// The file's bytes: 60 professionals (handicap 0, class 1), 24 amateurs (handicap 12,
// class 3), 4 created golfers (handicap 28, the default bag), the given options and slots.
std::vector<uint8_t> SampleSettingsBytes(const SampleSettings& settings);

// Writes bytes to a Linux path; 1 on success.
[[nodiscard]] int WriteSampleFile(const std::string& path, const std::vector<uint8_t>& bytes);
