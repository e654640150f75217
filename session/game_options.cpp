/*
 * Keeps the user settings in one global record and fills it at start-up in two layers: fixed
 * defaults first, then the settings file over them. Between the two, the front-end texts are
 * loaded and the slots and roster are built. OPTION_WORDS lets code that stores settings reach
 * each 16-bit word by index instead of by field name.
 */
#include "session/game_options.h"

#include "host/window/message_box.h"
#include "platform/display/display_modes.h"
#include "session/front_end_texts.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/player_slots.h"
#include "session/players.h"
#include "session/saves/settings_file.h"
#include "simulation/course/course_list.h"

#include <string>

GameOptionsRecord GameOptions;

// A position here is a position in stored data, so moving an entry would load existing files into
// the wrong fields: weatherKind stands at 8 and mulliganOption at 13, matching their OPTION_WORD
// constants.
int16_t GameOptionsRecord::* const OPTION_WORDS[OPTION_WORD_COUNT] = {
    &GameOptionsRecord::crowdVolume,        &GameOptionsRecord::speechVolume,
    &GameOptionsRecord::spareVolume,        &GameOptionsRecord::effectsVolume,
    &GameOptionsRecord::movieVolume,        &GameOptionsRecord::soundSelectorA,
    &GameOptionsRecord::soundSelectorB,     &GameOptionsRecord::effectsOn,
    &GameOptionsRecord::weatherKind,        &GameOptionsRecord::windOption,
    &GameOptionsRecord::ballTrailOn,        &GameOptionsRecord::windometerOption,
    &GameOptionsRecord::gimmeOption,        &GameOptionsRecord::mulliganOption,
    &GameOptionsRecord::proArcOption,       &GameOptionsRecord::gridBits,
    &GameOptionsRecord::mapOn,              &GameOptionsRecord::spareWord,
    &GameOptionsRecord::commentator,        &GameOptionsRecord::gridContours,
    &GameOptionsRecord::computerShotsShown, &GameOptionsRecord::swingSelector,
    &GameOptionsRecord::gameDisplayMode,    &GameOptionsRecord::gameDisplayDriver,
    &GameOptionsRecord::spareWord2,         &GameOptionsRecord::targetBalls,
    &GameOptionsRecord::targetShots,        &GameOptionsRecord::practiceRepeats,
    &GameOptionsRecord::optimisePrompt,     &GameOptionsRecord::practiceReturn,
    &GameOptionsRecord::pairingMode,        &GameOptionsRecord::softwareFixedCamera,
    &GameOptionsRecord::frontEndSelectorA,  &GameOptionsRecord::frontEndSelectorB,
    &GameOptionsRecord::swingAnimation,
};

void SetOptionDefaults()
{
    GameOptionsRecord& o = GameOptions;
    o.crowdVolume = 255;
    o.speechVolume = 255;
    o.spareVolume = 255;
    o.effectsVolume = 255;
    o.movieVolume = 2500;
    o.soundSelectorA = 4;
    o.soundSelectorB = 1;
    o.effectsOn = 1;
    o.weatherKind = 0;
    o.windOption = 0;
    o.ballTrailOn = 0;
    o.windometerOption = 1;
    o.gimmeOption = 1;
    o.mulliganOption = 1;
    o.proArcOption = 1;
    o.gridBits = 0;
    o.mapOn = 1;
    o.spareWord = 0;
    o.commentator = 0;
    o.gridContours = 1;
    o.computerShotsShown = 1;
    o.swingSelector = 0;
    // The driver comes first because the mode is looked up for the driver just stored.
    o.gameDisplayDriver = static_cast<int16_t>(GetGameDriver());
    o.gameDisplayMode = static_cast<int16_t>(GetGameMode(o.gameDisplayDriver));
    o.targetBalls = 0;
    o.practiceRepeats = 5;
    o.optimisePrompt = 1;
    o.practiceReturn = 0;
    o.pairingMode = 1;
    o.softwareFixedCamera = 0;
    o.frontEndSelectorA = 0;
    o.frontEndSelectorB = 0;
    o.swingAnimation = 1;
    o.GameDisplayFailed = 0;
    o.ComputerPlayerCount = 0;
    for (int16_t& slot : o.OptionSlotGolfers)
        slot = EMPTY_SLOT;
    for (uint8_t& b : o.spare)
        b = 0;
    o.SkinBase = 50;
    o.SkinValue = 50;
    // These four globals live outside the record, so ResetGameOptions leaves them as they are.
    CourseNumber = 1;
    HoleNumber = 0;
    NineSelection = 0;
    GameType = GameTypePractice;
}

void SetDefaultOptions()
{
    SetOptionDefaults();
    LoadFrontEndTexts();
    AssignGolfersToSlots();
    BuildGolferRoster();
    std::string refusal;
    const SettingsLoad loaded = LoadSettingsFile(&refusal);
    // Comes after the load, so a file that was read turns the prompt off even if it stored 1. A
    // refused file brings up its reason instead, and any other result is silent.
    if (loaded == SettingsLoad::READ)
        GameOptions.optimisePrompt = 0;
    else if (loaded == SettingsLoad::REFUSED)
        HostMessageBox("Quarvel Golf Error", refusal.c_str());
}

// Zero is not the default state: the player slots become 0, a roster index, rather than
// EMPTY_SLOT, and the volumes become 0 rather than 255.
void ResetGameOptions()
{
    GameOptions = GameOptionsRecord{};
}
