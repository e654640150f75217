// The one block of user settings: volumes and commentator, rules and aids, weather,
// display choice, practice and target settings, swing settings, skins money and the
// player slots. Its 35 words keep their order and width: saved games and the settings
// file store them by position (see OPTION_WORDS).
#pragma once

#include <cstdint>

inline constexpr int OPTION_WORD_COUNT = 35;

struct GameOptionsRecord {
    int16_t crowdVolume;         // 0..255
    int16_t speechVolume;        // 0..255; 0 also silences the fly-by
    int16_t spareVolume;         // 0..255, no effect
    int16_t effectsVolume;       // 0..255
    int16_t movieVolume;         // 0 pauses front-end movies; else volume - 2500 in 1/100 dB
    int16_t soundSelectorA;      // sound screen only
    int16_t soundSelectorB;      // sound screen only
    int16_t effectsOn;           // sound effects 1 on, 0 off
    int16_t weatherKind;         // weather option 0..2
    int16_t windOption;          // wind option 0..2
    int16_t ballTrailOn;         // shade the ball trail by height
    int16_t windometerOption;    // wind panel with the swing meter
    int16_t gimmeOption;         // nonzero: gimmes offered
    int16_t mulliganOption;      // 0..5
    int16_t proArcOption;        // 0 no arc; 1 arc following the slope; other: arc only
    int16_t gridBits;            // bit 0 grid away from the green, bit 1 on it
    int16_t mapOn;               // overhead hole map
    int16_t spareWord;           // not saved
    int16_t commentator;         // 0 or 1, 2 either at random, 3 none
    int16_t gridContours;        // contour lines in the green grid
    int16_t computerShotsShown;  // 1 shown, 0 played unseen
    int16_t swingSelector;       // swing options screen only
    int16_t gameDisplayMode;     // in-game display mode
    int16_t gameDisplayDriver;   // in-game display driver
    int16_t spareWord2;          // stored, read by nothing else
    int16_t targetBalls;         // target screens' setting
    int16_t targetShots;         // strokes per player on a target course
    int16_t practiceRepeats;     // practice-course repeats, counted down by the session
    int16_t optimisePrompt;      // ask whether the 3D library should optimise
    int16_t practiceReturn;      // front-end return flag; not saved
    int16_t pairingMode;         // how competition pairs are formed
    int16_t softwareFixedCamera; // fixed camera on the default display driver
    int16_t frontEndSelectorA;   // front-end screen only
    int16_t frontEndSelectorB;   // front-end screen only
    int16_t swingAnimation;      // animate the golfer during a mouse swing
    uint32_t GameDisplayFailed;  // the in-game display could not be set up; not saved
    int16_t ComputerPlayerCount; // computer opponents
    int16_t OptionSlotGolfers[4];// golfer of each player slot, 97 empty
    uint8_t spare[4];
    uint32_t SkinBase;           // dollars, skin of an ordinary hole
    uint32_t SkinValue;          // dollars, skin of the current hole
};

extern GameOptionsRecord GameOptions;

// The 35 words in their stored order.
extern int16_t GameOptionsRecord::* const OPTION_WORDS[OPTION_WORD_COUNT];

// Positions (from 0) of the words that loading checks or treats apart.
inline constexpr int OPTION_WORD_WEATHER_KIND = 8;
inline constexpr int OPTION_WORD_WIND = 9;
inline constexpr int OPTION_WORD_MULLIGAN = 13;
inline constexpr int OPTION_WORD_SPARE = 17;
inline constexpr int OPTION_WORD_COMMENTATOR = 18;
inline constexpr int OPTION_WORD_PRACTICE_RETURN = 29;

// Every word and field at its default; the display choice from the display modes.
void SetOptionDefaults();

// Start-up settings: defaults, the front-end texts, the slots and the roster, then
// the settings file over them. A refused settings file is reported in a message box.
void SetDefaultOptions();

// For tests: every field zero.
void ResetGameOptions();
