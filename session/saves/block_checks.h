// The refusal of a damaged block: the reason, naming the value, for the player.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Puts the reason (a printf format with one %d) in *why when given; returns 0.
inline int RefuseValue(std::string* why, const char* format, int value)
{
    if (why) {
        char text[160];
        std::snprintf(text, sizeof text, format, value);
        *why = text;
    }
    return 0;
}

// Ranges of the golfer values that index tables.
inline constexpr int MAX_HANDICAP = 28;
inline constexpr int MAX_PLAYER_CLASS = 4;
inline constexpr int LAST_CLUB_ID = 18;
inline constexpr int LAST_VIEW_SCRIPT = 27;
inline constexpr int LAST_SWING_METHOD = 3;
inline constexpr uint8_t NO_CLUB = 0xFF;  // an empty bag slot

inline bool ValidClubId(int club, bool emptyAllowed)
{
    return (club >= 0 && club <= LAST_CLUB_ID) || (emptyAllowed && club == NO_CLUB);
}
