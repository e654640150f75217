// The controls the settings screens build from "multisel": option selectors of front-end
// texts, check boxes and volume sliders, each with the screens' frames and fonts.
#pragma once

#include <cstdint>

struct CheckBox;
struct OptionSelector;
struct Slider;
struct Spinner;

// One option of a selector: front-end text section.entry stands for value.
struct SettingsOption {
    int section, entry;
    int32_t value;
};

// A 40-pixel selector labelled and hinted by front-end texts, offering the options.
OptionSelector* MakeSettingsSelector(int x, int y, int width, int labelSection, int labelEntry, int hintSection,
                                     int hintEntry, const SettingsOption* options, int count);
// A 185 x 21 check box captioned and hinted by front-end texts.
CheckBox* MakeSettingsCheckBox(int x, int y, int captionSection, int captionEntry, int hintSection, int hintEntry);
// A 160 x 45 slider over minimum..maximum on the 111-pixel track.
Slider* MakeSettingsSlider(int x, int y, int captionSection, int captionEntry, int hintSection, int hintEntry,
                           int minimum, int maximum);

// A 72 x 50 player spinner of "playrnum" digits over 1..maximum, at 1.
Spinner* MakePlayerSpinner(int x, int y, const char* hint, int maximum);

// Makes the check box inactive (focused look) or active again; nothing for null.
void SetCheckBoxActive(CheckBox* box, bool active);
// The same for a selector.
void SetSelectorActive(OptionSelector* selector, bool active);
