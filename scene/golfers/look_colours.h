// The colours a golfer's look values are drawn in, each with the name the golfer set-up
// screen shows for it. The library dresses its figures from these tables and the
// sample-data tool writes the screen's colour texts from them, so a name always says
// what is drawn. Header only: the tool reads it without linking the library.
#pragma once

#include <cstdint>

#include "scene/golfers/golfer_format.h"

struct NamedColour {
    const char* name;
    uint32_t rgb;  // 0xRRGGBB
};

inline constexpr int SKIN_TONE_COUNT = 4;
inline constexpr int CLOTH_COLOUR_COUNT = 8;
inline constexpr int HAIR_COLOUR_COUNT = 8;

inline constexpr NamedColour SKIN_TONES[SKIN_TONE_COUNT] = {
    {"FAIR", 0xF0C8A0}, {"LIGHT", 0xD8A878}, {"TANNED", 0xA87850}, {"DARK", 0x6E4A30},
};
inline constexpr NamedColour CLOTH_COLOURS[CLOTH_COLOUR_COUNT] = {
    {"WHITE", 0xF4F4F4}, {"BLACK", 0x202830}, {"RED", 0xC02828},  {"BLUE", 0x2850B8},
    {"GREEN", 0x30A040}, {"YELLOW", 0xE8C830}, {"GREY", 0x8C8C8C}, {"PURPLE", 0x9060B0},
};
// Hair follows the skin or the cap value and has no text of its own.
inline constexpr uint32_t HAIR_COLOURS[HAIR_COLOUR_COUNT] = {0x302010, 0x5A3A1A, 0xC8A050, 0x181818,
                                                            0x905020, 0xA0A0A0, 0x6A4020, 0xE0D090};

// Skin parts (face, hands, arms, neck) take a tone; every other part but hair a cloth colour.
constexpr bool LookIsSkin(int part)
{
    return part == LOOK_FACE || part == LOOK_HANDS || part == LOOK_ARMS || part == LOOK_NECK;
}

// Where a part's value 0 falls in its table: each part starts at its own colour, so that a
// golfer of zero looks is not all white.
constexpr uint32_t LookColourStart(int part)
{
    if (part == LOOK_SHIRT || part == LOOK_SLEEVES)
        return 3;
    if (part == LOOK_TROUSERS || part == LOOK_SHOES)
        return 1;
    return 0;
}

// The named colour of a look value of a skin or cloth part (not hair).
constexpr const NamedColour& LookNamedColour(int part, uint32_t value)
{
    value += LookColourStart(part);
    return LookIsSkin(part) ? SKIN_TONES[value % SKIN_TONE_COUNT] : CLOTH_COLOURS[value % CLOTH_COLOUR_COUNT];
}

// The colour a part is drawn in for a look value.
constexpr uint32_t LookColour(int part, uint32_t value)
{
    if (part == LOOK_HAIR)
        return HAIR_COLOURS[(value + LookColourStart(part)) % HAIR_COLOUR_COUNT];
    return LookNamedColour(part, value).rgb;
}
